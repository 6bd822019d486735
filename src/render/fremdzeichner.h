#pragma once
// Drawers that the renderer calls but whose own units are built later:
// gradient kinds 2 to 7, transparent gradients, metafile pictures and the
// imperial length text. Until then they draw nothing (the element is
// left out, as any element that cannot be drawn). linearverlauf_zeichnen,
// which flow texts need for their gradient, is complete; bild_zeichnen draws
// pictures by a plain stretch or parallelogram transfer with the fading of
// inactive layers, without the cropping, memory budget and printer tiling of
// its full form.

#include <QByteArray>
#include <QImage>
#include <QString>
#include <cstdint>

#include "platform/farbe.h"

namespace platform {
class Canvas;
}

namespace render {

// ---- Pictures (corners in view pixels: P1 top-left, P2 top-right, P3 bottom-left) ----
void bild_zeichnen(platform::Canvas& canvas, int32_t position, TColor transparente_farbe, uint8_t flag,
                   QImage& bild, double p1x, double p1y, double p2x, double p2y, double p3x, double p3y);
// A metafile stretched into the rectangle l, t, r, b.
void metafile_zeichnen(platform::Canvas& canvas, const QByteArray& metafile, int l, int t, int r, int b);

// The imperial fraction text of a length given as value x 10000.
QString laenge_als_bruch_formatieren(int64_t laenge);

} // namespace render
