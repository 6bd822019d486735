#pragma once
// Flattening of curves into chains of short chords: B-splines of a given
// order that the control points attract, and natural cubic splines through
// every control point. Control points are points 1..n of
// pw.polygonpunkte_x/_y (at most 1000; point n + 1 is set to point n).

#include <QPointF>
#include <cstdint>
#include <vector>

namespace model {

// Upper bounds of the chord count: the full one, and the drawer's lower one
// for the curve that follows the mouse while the spline tool runs.
constexpr int32_t kurvenschritte_voll = 1000;
constexpr int32_t kurvenschritte_vorschau = 100;

// The chain as the drawer walks it, first and last control point included;
// styles above 1 (patterns, symbols, fills) ask for the finest resolution.
// Empty for fewer than one control point.
std::vector<QPointF> kurve_abflachen(int32_t anzahl, int32_t ordnung, uint8_t interpolierend, int16_t stil,
                                     int32_t hoechstens = kurvenschritte_voll);

// The flattened curve for hit tests, selection boxes, intersections and
// export: the chain of style 0, ending before its last point for every
// earlier point that lies on the origin (as the drawer counts them).
std::vector<QPointF> kurve_berechnen(int32_t anzahl, int32_t ordnung, uint8_t interpolierend);

} // namespace model
