#pragma once
// Hand-drawn lines and arcs (styles 10, 41, 42: a B-spline through jittered
// points) and the pattern-circle style 11 (a chain of overlapping circles
// filled with the 8 x 8 pattern "BITMAP_2").

#include <QImage>
#include <cstdint>

#include "platform/farbe.h"

namespace platform {
class Canvas;
}

namespace render {

void freihandlinie_zeichnen(platform::Canvas& canvas, uint8_t stift, double x1, double y1, double x2, double y2,
                            uint8_t stil, TColor farbe);
void freihandbogen_zeichnen(platform::Canvas& canvas, uint8_t stift, TColor farbe, uint8_t stil, double cx,
                            double cy, double r1, double r2, float start, float ende, float drehung);

void musterkreislinie_zeichnen(platform::Canvas& canvas, int32_t d, double x1, double y1, double x2, double y2);
void musterkreisbogen_zeichnen(platform::Canvas& canvas, int32_t d, double cx, double cy, double r1, double r2,
                               float start, float ende, float drehung);

// The pattern "BITMAP_2" (8 x 8, 32 bits).
const QImage& muster_bitmap2();

} // namespace render
