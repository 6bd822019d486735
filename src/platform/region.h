#pragma once
// Regions in the Windows sense: rectangles given as (left, top, right,
// bottom) exclude their right column and bottom row; polygon regions are
// filled alternate (even-odd) or winding. Used for clipping and hit tests.

#include <QPoint>
#include <QRect>
#include <QRegion>

namespace platform {

enum class Fuellmodus { alternierend, winding }; // ALTERNATE, WINDING

// RECT (l, t, r, b) as a QRect: columns l..r-1, rows t..b-1. Swapped edges
// are put in order, as CreateRectRgn does.
QRect gdi_rechteck(int links, int oben, int rechts, int unten);

// CreateRectRgn.
QRegion rechteckregion(int links, int oben, int rechts, int unten);

// CreatePolygonRgn: the right and bottom edges are outside, as in GDI.
QRegion polygonregion(const QPoint* punkte, int anzahl, Fuellmodus modus);

// PtInRegion, RectInRegion (with a GDI rectangle).
bool punkt_in_region(const QRegion& region, int x, int y);
bool rechteck_in_region(const QRegion& region, int links, int oben, int rechts, int unten);

} // namespace platform
