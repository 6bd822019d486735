#pragma once
// The window's menus as one table of rows in the order they appear. A row's
// level says where it goes: 0 is a menu of the menu bar, 1 an entry of the
// last menu of level 0, 2 an entry of the last submenu of level 1, and so
// on. TFenster::menues_aufbauen walks the table; the commands are bound to
// the entries later, by name (befehlstabelle.h).

#include <cstdint>
#include <span>

namespace fenster {

enum class Tmenueart : uint8_t {
    menue,   // a menu; its entries follow one level deeper
    eintrag, // an item
    trenner, // a separator; a named one is found by its name
    folge,   // items von..bis, or one for each of `woerter`: '#' in name,
             // caption and key stands for the number or the word
    liste,   // 64 items filled at run time, named after the row
};

// How an entry starts; the flags combine.
namespace menueflag {
inline constexpr uint8_t frei = 1;        // item enabled at once, not only when bound
inline constexpr uint8_t gesperrt = 2;    // menu disabled
inline constexpr uint8_t umschaltbar = 4; // checkable
inline constexpr uint8_t gesetzt = 8;     // checked
inline constexpr uint8_t verborgen = 16;  // hidden; the keys of hidden items still work
} // namespace menueflag

// The list of the window an item joins as well.
enum class Tmenueliste : uint8_t { keine, dateien, ebenen, unterebenen, blaetter };

struct Tmenuezeile {
    uint8_t ebene = 0;
    Tmenueart art = Tmenueart::eintrag;
    const char* name = "";  // object name: aktion(name), menue(name)
    const char* text = "";  // caption, UTF-8
    const char* taste = ""; // key in portable text, empty: none
    uint8_t flags = 0;
    Tmenueliste liste = Tmenueliste::keine;
    uint8_t von = 0, bis = 0;
    std::span<const char* const> woerter{};
};

inline constexpr int tiefste_menueebene = 3;

std::span<const Tmenuezeile> menuetabelle();

} // namespace fenster
