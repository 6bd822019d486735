#pragma once
// While a file is read into the store, a failed growth throws std::bad_alloc
// to the reader instead of starting the emergency save: that would write the
// half-read store, not the user's drawing the reader has set aside.

namespace model {

class Tlesewachstum {
public:
    Tlesewachstum();
    ~Tlesewachstum();
    Tlesewachstum(const Tlesewachstum&) = delete;
    Tlesewachstum& operator=(const Tlesewachstum&) = delete;
};

} // namespace model
