#pragma once
// The window's commands as rows of a table: one row says what one menu item
// or button is called, where the binder adds it when the menus do not have
// it yet, which help topic it shows in the context-help mode, what it does
// and whether binding enables it. TFenster::befehle_binden connects a table;
// the window keeps every bound row, so the tests walk the same tables.

#include <QString>

#include <cstdint>
#include <functional>

namespace fenster {

// How a command meets the context-help mode.
enum class Thilfeart : uint8_t {
    menue, // shows the topic and ends the mode
    knopf, // shows the topic and leaves the mode on (undo, redo, the pointer bar's buttons)
};

// What binding does to the item's enabled state.
enum class Tfreigabe : uint8_t {
    bleibt, // as the menus built it; the command states decide later
    an,     // enabled now (with the submenu of the same name)
};

struct Tbefehl {
    QString name{}; // object name: aktion(name), the wiring test, the help mode
    // Menu the binder adds the item to, with caption and key; nullptr when
    // the menus already built it.
    const char* in = nullptr;
    QString text{};
    QString taste{};
    int hilfe = 0; // topic shown instead of the command in help mode; 0: none
    Thilfeart hilfeart = Thilfeart::menue;
    std::function<void()> arbeit{};
    Tfreigabe freigabe = Tfreigabe::bleibt;
    bool umschaltbar = false; // checkable
    bool sichtbar = true;     // hidden items still answer their keys
};

} // namespace fenster
