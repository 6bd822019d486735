#pragma once
// The stage handlers of the tool families. The drawing surface hands every
// press and move to the handler of the running function's family and click
// stage; the families fill their entries when the program starts (each
// family's `..._anmelden()`), tests call the handlers directly.

#include "model/funktionen.h"

#include <array>
#include <cstdint>
#include <span>

namespace model {

// Handler of a cursor move in one stage: mouse position in view pixels.
using Tstufenhandler = void (*)(int x, int y);

// A press handed to a click stage: where the mouse went down and the stage's
// input point as the moves left it (snapped, constrained or typed).
struct Tklick {
    int x = 0, y = 0;      // mouse position, view pixels
    double px = 0, py = 0; // the stage's input point, view units
};
using Tklickhandler = void (*)(const Tklick& k);

enum class Tfamilie : uint8_t {
    linien,        // linien_       line elements and guide lines
    flaechen,      // flaechen_     filled elements
    pfeil,         // pfeil_        pointer tool
    werkzeug,      // werkzeug_     trim, fillet, chamfer, divide
    konstruktion,  // konstruktion_ constructions
    messen,        // messen_       dimensioning and measuring
    verlauf,       // verlauf_      gradients
    texte,         // texte_        texts
    architektur,   // architektur_  walls, rooms, openings, doors, windows
    bilder,        // bildwerkzeug_ raster pictures: fit, crop, mirror, turn, mask
    anzahl
};

struct Twerkzeugfamilie {
    std::array<Tklickhandler, 6> klick{};      // stages 1..5 (0 unused)
    std::array<Tstufenhandler, 6> bewegung{};  // stages 1..5 (0 unused)
    // Where the family keeps a stage's input point; none: klickpunkt1..4 of
    // pw (stage 5 has none there and takes the mouse position).
    void (*stufenpunkt)(int stufe, double& x, double& y) = nullptr;
    void (*abbruch)() = nullptr;               // Escape, abort button, leaving the surface
    // Erases the family's crosshair or rubber band and forgets the last
    // cursor position (TFenster.clr, at every function change).
    void (*loeschen)() = nullptr;
};

// The entry of one family; empty entries mean "no handler".
Twerkzeugfamilie& werkzeugfamilie(Tfamilie f);

// The press at (x, y) in click stage `stufe` (1..5) of family f, with the
// stage's input point read now, as the family's handler gets it.
Tklick stufenklick(Tfamilie f, int stufe, int x, int y);
// Hands that press to the family's handler of the stage; false when it has none.
bool klick_geben(Tfamilie f, int stufe, int x, int y);

// ---- Tool table ----

// A set of click stages: bit s stands for stage s (1..5).
template <class... S>
constexpr uint8_t stufen(S... s)
{
    return uint8_t(((1u << s) | ... | 0u));
}
constexpr bool in_stufen(uint8_t menge, int stufe) { return stufe >= 1 && stufe <= 5 && (menge >> stufe & 1); }

// One row of the tool table: the functions von..bis belong to one family;
// the stage sets say where the family's handlers run. The surface's
// dispatch, the typed coordinates and the cancel routes all read it.
struct Twerkzeug {
    fnr::Tfunktion von, bis;
    Tfamilie familie;
    uint8_t klick;            // stages whose press goes to the family
    uint8_t bewegung;         // stages whose move goes to the family
    uint8_t getippt;          // stages in which a typed point is pressed
    uint8_t vorschau;         // stages in which typing shows the move preview
    uint8_t vorschau_stufe3;  // of those, the stages whose preview runs the stage-3 move handler
    bool loeschen;            // clr calls the family's erase routine
    bool abbruch;             // funktionsabbruch (Escape, leaving) calls its cancel routine
    bool panelabbruch;        // the entry panel's cancel button calls its cancel routine
};

// All rows, ascending by number.
std::span<const Twerkzeug> werkzeugtabelle();
// The row of a function number, nullptr for numbers no family serves.
const Twerkzeug* werkzeugeintrag(int nummer);

} // namespace model
