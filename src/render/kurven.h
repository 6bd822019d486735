#pragma once
// Curves: B-splines of a given order that the control points attract, and
// natural cubic splines through every control point, drawn in a line style or
// filled, over the chain of model::kurve_abflachen; while pw.nur_berechnen is
// 1 nothing is drawn. Control points are points 1..n of pw.polygonpunkte_x/_y.

#include <QString>
#include <cstdint>

#include "platform/farbe.h"

namespace platform {
class Canvas;
}

namespace render {

void spline_zeichnen(platform::Canvas& canvas, int32_t anzahl, int32_t ordnung, int16_t stift, int16_t stil,
                     TColor farbe, const QString& schraffurname, uint8_t rand, TColor schraffurfarbe,
                     uint8_t transparenz, uint8_t interpolierend);
void splinekurve_zeichnen(platform::Canvas& canvas, int32_t anzahl, int32_t ordnung, int16_t stift, int16_t stil,
                          TColor farbe, const QString& schraffurname, uint8_t rand, TColor schraffurfarbe,
                          uint8_t transparenz, uint8_t interpolierend);
void bezier_zeichnen(platform::Canvas& canvas, int16_t stift, double x0, double y0, double x1, double y1, double x2,
                     double y2, double x3, double y3, int16_t stil, TColor farbe, const QString& schraffurname,
                     uint8_t rand, TColor schraffurfarbe, uint8_t transparenz);

} // namespace render
