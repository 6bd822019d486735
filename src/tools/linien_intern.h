#pragma once
// Shared pieces of the line family's stage files.

#include <vector>

#include "tools/werkzeug_eingabe.h"

namespace tools::linien_intern {

// Axis of the coordinate system nearest to the direction from (x1, y1) to
// (x2, y2) for functions 7, 44, 45; the x axis for 800, the y axis for 801.
float achsrichtung(int funktion, double x1, double y1, double x2, double y2);
// Foot of the perpendicular from V onto the axis through P1 (rotated system).
Tpunkt achsfusspunkt(int funktion, double x1, double y1, double vx, double vy);
// Corners K3, K4 of the rectangle with the diagonal O - V whose sides follow
// the rotated axes.
void achsecken(double ox, double oy, double vx, double vy, Tpunkt& k3, Tpunkt& k4);

// The corners of a regular n-gon: centre, radius, angle of the first corner.
struct Tvieleck {
    Tpunkt mitte;
    double radius = 0;
    double startwinkel = 0;
};
Tvieleck vieleck_berechnen(int n, int definition, double x1, double y1, double x2, double y2);
// The n corners of that polygon, the first at the start angle.
std::vector<Tpunkt> vieleckecken(int n, int definition, double x1, double y1, double x2, double y2);
// Corners A..D of the rectangle with the diagonal p1 - p2, or with the centre
// p1 and the corner p2; the sides follow the rotated axes (the axis feet are
// left in klickpunkt3, klickpunkt4).
std::vector<Tpunkt> rechteckecken(bool mitte, double x1, double y1, double x2, double y2);

// Parallel of a polyline at distance d (pixels) with mitred corners: the
// corners of each segment, and for a closed line the closing segment last.
struct Tstrecke {
    Tpunkt a, b;
};
std::vector<Tstrecke> parallele(const std::vector<Tpunkt>& p, bool geschlossen, double d);

// Distance in pixels of parallel w of the multi-line settings.
double mehrfachabstand(int w);

// Groups the selected new elements (an empty group name unless told otherwise).
void gruppe_bilden(bool name_leeren);

// Elements of several lines by "Erzeugen als", corners in order, closed.
void umriss_erzeugen(const std::vector<Tpunkt>& ecken);

} // namespace tools::linien_intern
