#pragma once
// Raster pictures on a parallelogram (P0 top left, P1 top right, P2 bottom
// left, view pixels): an axis-parallel picture is stretched into its box, a
// turned, sheared or mirrored one goes through a scratch bitmap with a key
// colour for the outside; the printer gets device-independent bitmaps, in
// 128 x 128 tiles when it cannot take large ones. Alpha pictures (the opacity
// of every pixel in the red byte) are blended as (a * bild + (255 - a) *
// ziel) / 256.

#include <QImage>
#include <cstdint>

#include "platform/farbe.h"

namespace platform {
class Canvas;
}

namespace render {

// Bytes of one turned picture's scratch bitmap at most (3 per pixel); above
// it the picture is transferred at a lower resolution and stretched back.
constexpr double bildspeicher_budget = 7168000;

// Draws the picture of drawing position `position` (its layer, selection and
// alpha picture count). `flag` 1: the picture has a transparent colour, its
// bottom-left pixel. The picture may be changed (faded, cropped).
void bild_zeichnen(platform::Canvas& canvas, int32_t position, TColor transparente_farbe, uint8_t flag,
                   QImage& bild, double p0x, double p0y, double p1x, double p1y, double p2x, double p2y);

// Blends the picture with its top-left corner at (x, y) through the alpha
// picture (at least as large).
void bitmap_mit_alphakanal_zeichnen(platform::Canvas& canvas, int x, int y, const QImage& bild,
                                    const QImage& alpha);

// The picture as a 24-bit device-independent bitmap stretched into the page
// rectangle l, t, r, b of the printer canvas.
void bitmap_drucken(platform::Canvas& drucker, const QImage& bild, int l, int t, int r, int b);

} // namespace render
