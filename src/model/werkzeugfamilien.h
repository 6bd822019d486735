#pragma once
// The stage handlers of the tool families. The drawing surface hands every
// press and move to the handler of the running function's family and click
// stage; the families fill their entries when the program starts (each
// family's `..._anmelden()`), tests call the handlers directly.

#include <array>
#include <cstdint>

namespace model {

// Handler of one click stage: mouse position in view pixels.
using Tstufenhandler = void (*)(int x, int y);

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
    anzahl
};

struct Twerkzeugfamilie {
    std::array<Tstufenhandler, 6> klick{};     // stages 1..5 (0 unused)
    std::array<Tstufenhandler, 6> bewegung{};  // stages 1..5 (0 unused)
    void (*abbruch)() = nullptr;               // Escape, abort button, leaving the surface
    // Erases the family's crosshair or rubber band and forgets the last
    // cursor position (TFenster.clr, at every function change).
    void (*loeschen)() = nullptr;
};

// The entry of one family; empty entries mean "no handler".
Twerkzeugfamilie& werkzeugfamilie(Tfamilie f);

} // namespace model
