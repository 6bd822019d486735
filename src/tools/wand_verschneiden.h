#pragma once
// The wall merge: rebuilds the outlines of every wall of one layer so that
// walls join cleanly at L, T and X junctions and openings are cut, and the
// merge of all layers asked for ("Wände berechnen", a layer change).
// Coordinates are world coordinates.

#include <cstdint>

#include "tools/werkzeug_eingabe.h"

namespace tools {

struct Tverschneidungswerte {
    uint8_t verschneidung_laeuft = 0;  // 1 while a merge runs
    // Layers whose walls are to be merged (1..64; entry 0 unused).
    uint8_t verschneidungsbedarf[65] = {};
};
extern Tverschneidungswerte verschneidungswerte;

// Passes 2 and 3 (crossings and overlaps) of one layer stop after this time.
constexpr uint32_t verschneidung_zeitbudget_ms = 2000;

// Coordinates outside this range are never equal and never on a line.
constexpr double verschneidung_koordinatengrenze = 200000;

// Two points coincide within a tenth of the wall thickness `dicke`.
bool punkte_gleich(double x1, double y1, double x2, double y2, double dicke);
// P lies within the bounding box of A-B (0.001 tolerance); callers pass
// points that lie on the line through A and B.
bool punkt_auf_linie(double px, double py, double ax, double ay, double bx, double by);
// V (c-d) lies on the line of U (a-b), parallel to it and within U's extent.
bool linien_ueberlappen(double ax, double ay, double bx, double by, double cx, double cy, double dx, double dy);

enum class Tverschneidungsergebnis {
    fertig,            // every pass ran to its end
    zeit_abgelaufen,   // crossings or overlaps stopped on the time budget
    fehler,            // stopped by a failure (message shown)
};

// Merges the walls of `ebene`. Runs passes 2 and 3 within the time budget;
// when it runs out, or on a failure, the user is told. Never leaves its cut
// lines behind, never touches another layer, keeps the selection by element.
// With `schritt` (the undo step that drew a wall) the changes to older walls
// belong to that step: undoing it gives them back as they were. Without it
// the outlines are rebuilt in place and keep the steps that made them.
Tverschneidungsergebnis waende_verschneiden(uint8_t ebene, int8_t schritt = 0);

// Merges every layer marked in verschneidungsbedarf that holds wall lines
// (also undone ones that redo can bring back), in ascending order, and clears
// all marks.
void waende_aller_ebenen_verschneiden();
// "Wände berechnen": all layers.
void waende_berechnen();
// Another layer became the active one: the layer left and the one entered.
void ebenenwechsel_verschneiden(uint8_t alt, uint8_t neu);

} // namespace tools
