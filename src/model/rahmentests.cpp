/*
 * Quick tests of whether a shape may touch a rectangle, made by comparing its points or extent
 * with the four edges. A shape counts as hidden only when it lies wholly beyond one and the same
 * edge, so a positive answer can also come for a shape that just misses a corner. Smaller y is
 * further up, and a point exactly on an edge is not beyond it. The polygon test takes its points
 * from the shared buffers in pw, the others from their arguments.
 */
#include "model/rahmentests.h"

#include <algorithm>
#include <cmath>

#include "model/programmwerte.h"

namespace model {

// For the rectangle 0..100 in both directions, the line from (-50, 20) to (20, -50) passes outside
// the corner but still gives true, as no single edge has both ends beyond it.
bool strecke_sichtbar_pruefen(int32_t links, int32_t oben, int32_t rechts, int32_t unten, double x1, double y1,
                              double x2, double y2)
{
    if (y1 < oben && y2 < oben) return false;
    if (y1 > unten && y2 > unten) return false;
    if (x1 < links && x2 < links) return false;
    if (x1 > rechts && x2 > rechts) return false;
    return true;
}

// The two corners may come in either order, since both are compared with each edge.
bool gruppenrahmen_sichtbar_pruefen(int32_t links, int32_t oben, int32_t rechts, int32_t unten, double x1,
                                    double y1, double x2, double y2)
{
    return strecke_sichtbar_pruefen(links, oben, rechts, unten, x1, y1, x2, y2);
}

bool kreis_sichtbar_pruefen(int32_t links, int32_t oben, int32_t rechts, int32_t unten, double cx, double cy,
                            double rx, double ry)
{
    // The larger radius stands for both axes, which covers an ellipse at whatever angle. The
    // absolute value lets negative radii through.
    const double r = std::max(std::fabs(rx), std::fabs(ry));
    // Without this, a NaN would fail each comparison below and the negation would report the
    // circle as visible.
    if (!std::isfinite(r) || !std::isfinite(cx) || !std::isfinite(cy)) return false;
    return !(cy + r < oben || cy - r > unten || cx + r < links || cx - r > rechts);
}

bool polygon_sichtbar_pruefen(uint16_t anzahl, int32_t links, int32_t oben, int32_t rechts, int32_t unten)
{
    // Hidden only when every point lies beyond the same edge: points left of
    // the rectangle and above it may still join in an edge across its corner.
    bool alle_drueber = true, alle_drunter = true, alle_davor = true, alle_dahinter = true;
    const double* xs = pw.polygonpunkte_x.daten();
    const double* ys = pw.polygonpunkte_y.daten();
    // Entry 0 is unused, so a buffer of size 5 holds at most 4 points, even if anzahl says 10.
    const int n = std::min<int>(anzahl, int(std::min(pw.polygonpunkte_x.groesse(),
                                                      pw.polygonpunkte_y.groesse())) - 1);
    if (n < 1) return false;
    for (int i = 1; i <= n; ++i) {
        const double x = xs[i], y = ys[i];
        alle_drueber &= y < oben;
        alle_drunter &= y > unten;
        alle_davor &= x < links;
        alle_dahinter &= x > rechts;
        // Once no edge has all points so far beyond it, later points cannot change that. Reaching
        // the end of the loop therefore means that one edge has them all beyond it.
        if (!alle_drueber && !alle_drunter && !alle_davor && !alle_dahinter) return true;
    }
    return false;
}

bool viereck_sichtbar_pruefen(int32_t links, int32_t oben, int32_t rechts, int32_t unten, double x1, double y1,
                              double x2, double y2, double x3, double y3, double x4, double y4)
{
    if (y1 < oben && y2 < oben && y3 < oben && y4 < oben) return false;
    if (y1 > unten && y2 > unten && y3 > unten && y4 > unten) return false;
    if (x1 < links && x2 < links && x3 < links && x4 < links) return false;
    if (x1 > rechts && x2 > rechts && x3 > rechts && x4 > rechts) return false;
    return true;
}

// Answers the reverse of viereck_sichtbar_pruefen: true means outside. The edges are doubles here,
// so fractional bounds are compared without rounding.
bool parallelogramm_ausserhalb_pruefen(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                                       double y4, double links, double oben, double rechts, double unten)
{
    if (x1 < links && x2 < links && x3 < links && x4 < links) return true;
    if (x1 > rechts && x2 > rechts && x3 > rechts && x4 > rechts) return true;
    if (y1 < oben && y2 < oben && y3 < oben && y4 < oben) return true;
    if (y1 > unten && y2 > unten && y3 > unten && y4 > unten) return true;
    return false;
}

} // namespace model
