#pragma once
// What the generated plans lack and a real plan has: walls that run across
// the whole building and rooms that take much of it. The clicks that select
// them redraw far more than a door or a piece of furniture; the click
// benchmarks meet them through these.

#include <QPointF>

#include <cstdint>
#include <vector>

namespace bench {

// How many elements lange_elemente_hinzufuegen adds.
constexpr int32_t lange_elemente_anzahl = 8;

// Adds, as one undo step on the current layer, in world units over the plan's
// box (x0, y0)-(x1, y1): four long walls (across, down, both diagonals; the
// second diagonal dashed with the widest pen), a room outline round nearly
// all of it, a filled room and a hatched room each a third of the box, and a
// long wall that turns three corners (a polygon line). They take the
// positions after the last one: added before the plan's own elements, they
// lie under all of them, as the walls of a plan drawn first do.
void lange_elemente_hinzufuegen(double x0, double y0, double x1, double y1);

// World points on the elements at positions `erste` to
// `erste + lange_elemente_anzahl - 1` that the click selection takes for that
// element (searched along its outline); an element with no such point is
// left out.
std::vector<QPointF> lange_elemente_klickpunkte(int32_t erste);

} // namespace bench
