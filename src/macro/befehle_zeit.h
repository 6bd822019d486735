#pragma once
// Calls of the time, message and undo keywords up into the main window.

#include <functional>

namespace makro {

struct Tzeitanschluesse {
    // Undoes one step as the main window's undo button does. Default: the
    // model's undo and a redraw.
    std::function<void()> rueckgaengig;
    // Function key F2..F12 down now or pressed since the previous query of
    // that key (the query forgets the press). Default: no key.
    std::function<bool(int nummer)> funktionstaste;
};
Tzeitanschluesse& zeitanschluesse();

} // namespace makro
