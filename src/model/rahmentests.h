#pragma once
// Quick tests whether a shape in view pixels can touch an axis-parallel
// rectangle (edges belong to it, y grows downwards). They may report a shape
// that misses as touching, never the reverse.

#include <cstdint>

namespace model {

bool strecke_sichtbar_pruefen(int32_t links, int32_t oben, int32_t rechts, int32_t unten, double x1, double y1,
                              double x2, double y2);
// Two opposite corners of a box; the same rule as for a segment.
bool gruppenrahmen_sichtbar_pruefen(int32_t links, int32_t oben, int32_t rechts, int32_t unten, double x1,
                                    double y1, double x2, double y2);
// An ellipse is tested as the circle of its larger radius.
bool kreis_sichtbar_pruefen(int32_t links, int32_t oben, int32_t rechts, int32_t unten, double cx, double cy,
                            double rx, double ry);
// Points 1..anzahl of pw.polygonpunkte_x/_y.
bool polygon_sichtbar_pruefen(uint16_t anzahl, int32_t links, int32_t oben, int32_t rechts, int32_t unten);
bool viereck_sichtbar_pruefen(int32_t links, int32_t oben, int32_t rechts, int32_t unten, double x1, double y1,
                              double x2, double y2, double x3, double y3, double x4, double y4);
// Inverted sense: true when all four corners lie beyond one side.
bool parallelogramm_ausserhalb_pruefen(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                                       double y4, double links, double oben, double rechts, double unten);

} // namespace model
