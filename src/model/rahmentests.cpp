#include "model/rahmentests.h"

#include <algorithm>
#include <cmath>

#include "model/programmwerte.h"

namespace model {

bool strecke_sichtbar_pruefen(int32_t links, int32_t oben, int32_t rechts, int32_t unten, double x1, double y1,
                              double x2, double y2)
{
    if (y1 < oben && y2 < oben) return false;
    if (y1 > unten && y2 > unten) return false;
    if (x1 < links && x2 < links) return false;
    if (x1 > rechts && x2 > rechts) return false;
    return true;
}

bool gruppenrahmen_sichtbar_pruefen(int32_t links, int32_t oben, int32_t rechts, int32_t unten, double x1,
                                    double y1, double x2, double y2)
{
    return strecke_sichtbar_pruefen(links, oben, rechts, unten, x1, y1, x2, y2);
}

bool kreis_sichtbar_pruefen(int32_t links, int32_t oben, int32_t rechts, int32_t unten, double cx, double cy,
                            double rx, double ry)
{
    const double r = std::max(std::fabs(rx), std::fabs(ry));
    if (!std::isfinite(r) || !std::isfinite(cx) || !std::isfinite(cy)) return false;
    return !(cy + r < oben || cy - r > unten || cx + r < links || cx - r > rechts);
}

bool polygon_sichtbar_pruefen(uint16_t anzahl, int32_t links, int32_t oben, int32_t rechts, int32_t unten)
{
    bool drueber = false, drunter = false, davor = false, dahinter = false;
    const double* xs = pw.polygonpunkte_x.daten();
    const double* ys = pw.polygonpunkte_y.daten();
    const int n = std::min<int>(anzahl, int(std::min(pw.polygonpunkte_x.groesse(),
                                                      pw.polygonpunkte_y.groesse())) - 1);
    for (int i = 1; i <= n; ++i) {
        const double x = xs[i], y = ys[i];
        const bool aussen_y = y < oben || y > unten;
        const bool aussen_x = x < links || x > rechts;
        if (!aussen_x && !aussen_y) return true;
        drueber |= y < oben;
        drunter |= y > unten;
        davor |= x < links;
        dahinter |= x > rechts;
    }
    return (drueber && drunter) || (davor && dahinter);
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
