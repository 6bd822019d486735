/*
 * Maps Windows-style region calls onto QRegion; both rectangle functions pass through
 * gdi_rechteck, so creation and hit test treat swapped and excluded edges alike.
 */
#include "platform/region.h"

#include <QPolygon>
#include <algorithm>

namespace platform {

QRect gdi_rechteck(int links, int oben, int rechts, int unten)
{
    if (rechts < links) std::swap(links, rechts);
    if (unten < oben) std::swap(oben, unten);
    // Edges 10 and 2 are swapped to 2 and 10, giving width 8 and columns 2 to 9.
    return QRect(links, oben, rechts - links, unten - oben);
}

QRegion rechteckregion(int links, int oben, int rechts, int unten)
{
    return QRegion(gdi_rechteck(links, oben, rechts, unten));
}

QRegion polygonregion(const QPoint* punkte, int anzahl, Fuellmodus modus)
{
    if (!punkte || anzahl < 3) return QRegion();
    QPolygon p(anzahl);
    std::copy(punkte, punkte + anzahl, p.begin());
    return QRegion(p, modus == Fuellmodus::winding ? Qt::WindingFill : Qt::OddEvenFill);
}

bool punkt_in_region(const QRegion& region, int x, int y)
{
    return region.contains(QPoint(x, y));
}

bool rechteck_in_region(const QRegion& region, int links, int oben, int rechts, int unten)
{
    const QRect r = gdi_rechteck(links, oben, rechts, unten);
    // Any overlap is enough; the rectangle need not lie inside.
    return !r.isEmpty() && region.intersects(r);
}

} // namespace platform
