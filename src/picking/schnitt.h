#pragma once
// Intersections between drawing elements. The snap searches look for the
// intersection nearest to the cursor among the candidates of the running snap
// search and give up once the cursor has moved on; the trim routines give at
// most two intersections of two given elements. Arcs are walked as chains of
// short chords.

#include <cstdint>

namespace picking {

// Snap searches: (wx, wy) is the cursor's world point, b the best distance so
// far in world units. An intersection nearer than b and than the pick radius
// lowers b and is written to x, y in view units.
void schnittpunkte_linien_kreise_fangen(double& x, double& y, double wx, double wy, double& b);
void schnittpunkte_polygone_fangen(double& x, double& y, double wx, double wy, double& b);

// Trim intersections: up to two points in pw.schnittpunkt1_x/_y and
// pw.schnittpunkt2_x/_y (world), their number in pw.schnittpunktanzahl.
void schnittpunkte_linie_bogen_berechnen(int32_t linie, int32_t bogen);
void schnittpunkte_linie_kurve_berechnen(int32_t linie, int32_t kurve);
// Counts every crossing of the two chord chains; the first two are kept.
void schnittpunkte_bogen_bogen_berechnen(int32_t bogen1, int32_t bogen2);

// A point at angle t (degrees) on the ellipse with centre (cx, cy), radii
// rx, ry and rotation rho, in world units.
void bogenpunkt_berechnen(double cx, double cy, double rx, double ry, double rho, double t, double& x,
                          double& y);

} // namespace picking
