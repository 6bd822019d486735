#pragma once
// A growing buffer for the shared point and text buffers. Tools, readers and
// macros write into these by index; an index past the end grows the buffer
// instead of overwriting foreign memory. Indexes are 1-based by convention
// (entry 0 exists and is unused).

#include <algorithm>
#include <cstddef>
#include <vector>

namespace model {

template <class T>
class Tpuffer {
public:
    // Largest index the buffer grows to; writes beyond land in a scratch cell
    // so that a broken count (from a file, say) cannot exhaust memory.
    static constexpr std::ptrdiff_t hoechster_index = (std::ptrdiff_t(1) << 25) - 1;

    explicit Tpuffer(std::ptrdiff_t eintraege = 0) : d(size_t(std::max<std::ptrdiff_t>(eintraege, 1))) {}

    T& operator[](std::ptrdiff_t i)
    {
        if (i < 0 || i > hoechster_index) {
            abfall = T{};
            return abfall;
        }
        if (size_t(i) >= d.size()) d.resize(std::max(size_t(i) + 1, d.size() * 2));
        return d[size_t(i)];
    }
    // Reading past the end gives an empty value and does not grow.
    T lesen(std::ptrdiff_t i) const { return (i >= 0 && size_t(i) < d.size()) ? d[size_t(i)] : T{}; }

    // Makes indexes 0..i valid (returns false when i is beyond the limit).
    bool platz_fuer(std::ptrdiff_t i)
    {
        if (i < 0 || i > hoechster_index) return false;
        if (size_t(i) >= d.size()) d.resize(std::max(size_t(i) + 1, d.size() * 2));
        return true;
    }
    std::ptrdiff_t groesse() const { return std::ptrdiff_t(d.size()); }
    T* daten() { return d.data(); }
    const T* daten() const { return d.data(); }

private:
    std::vector<T> d;
    T abfall{};
};

} // namespace model
