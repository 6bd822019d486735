#pragma once
// Our own reader and player of Windows metafiles (placeable WMF and EMF) onto
// the canvas. The bytes come from outside (imported pictures, drawing files):
// every record size, count and offset is checked against the bytes; a broken
// record chain refuses the whole picture, a record too short for what it
// claims or of a kind we do not draw is skipped.
//
//   platform::metafile_abspielen(canvas, bytes, QRect(l, t, r - l, b - t));
//
// The picture's frame (the placeable header's box, or the window the
// metafile sets; the EMF's rclFrame) is stretched onto the target rectangle.
// Drawn: lines, polylines, polygons, rectangles, ellipses, arcs, text, pixel,
// stretched and plain DIB blits, pattern fills; pens, brushes and fonts as
// objects; window/viewport mapping, map modes, SaveDC/RestoreDC, clip
// rectangles and (EMF) the world transform. The canvas state is left as it
// was found.

#include <QByteArray>
#include <QImage>
#include <QRect>
#include <QSizeF>

namespace platform {

class Canvas;

enum class Metafileart { keine, wmf, emf };

struct Metafileinfo {
    Metafileart art = Metafileart::keine;
    QSizeF groesse_001mm;   // the physical size in hundredths of a millimetre (0 when unknown)
    QRectF rahmen;          // the logical frame (WMF: placeable box; EMF: rclFrame in 0.01 mm)
};

// What kind of metafile the bytes hold, and its size; art == keine when the
// record chain is broken or the header is not one.
Metafileinfo metafile_pruefen(const QByteArray& daten);

// Plays the metafile into the device rectangle `ziel` (mirrored when its
// width or height is negative). False when the bytes are no readable
// metafile; nothing is drawn then.
bool metafile_abspielen(Canvas& canvas, const QByteArray& daten, const QRect& ziel);

// A packed DIB (BITMAPINFOHEADER or BITMAPCOREHEADER, colour table, bits) as
// a picture; null when broken or larger than `max_pixel`.
QImage dib_lesen(const char* daten, qsizetype laenge, qint64 max_pixel = 64LL * 1024 * 1024);

} // namespace platform
