#pragma once
// Snapping to intersections between drawing elements: the searches look for
// the intersection nearest to the cursor among the candidates of the running
// snap search and give up once the cursor has moved on. The trim
// intersections and the chord geometry are in model/schnitt.h.

#include <cstdint>

namespace picking {

// Snap searches: (wx, wy) is the cursor's world point, b the best distance so
// far in world units. An intersection nearer than b and than the pick radius
// lowers b and is written to x, y in view units. Both look only at the
// candidates the snap search at (wx, wy) has just marked
// (fangzustand.kandidaten).
void schnittpunkte_linien_kreise_fangen(double& x, double& y, double wx, double wy, double& b);
void schnittpunkte_polygone_fangen(double& x, double& y, double wx, double wy, double& b);

// A point at angle t (degrees) on the ellipse with centre (cx, cy), radii
// rx, ry and rotation rho, in world units.
void bogenpunkt_berechnen(double cx, double cy, double rx, double ry, double rho, double t, double& x,
                          double& y);

} // namespace picking
