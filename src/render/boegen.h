#pragma once
// Arcs, circles, ellipses and elliptic arcs in view pixels: the ellipse point
// (r1 cos t, r2 sin t) turned counter-clockwise by the rotation about the
// centre, y reversed for the screen; from angle a1 to a2 (degrees).

#include <QString>
#include <cstdint>

#include "platform/farbe.h"

namespace platform {
class Canvas;
}

namespace render {

void bogen_zeichnen(platform::Canvas& canvas, int16_t stift, double cx, double cy, double r1, double r2, float a1,
                    float a2, float drehung, int16_t stil, TColor farbe, const QString& schraffurname = QString(),
                    uint8_t rand = 0, TColor schraffurfarbe = 0, uint8_t transparenz = 0);

// The point of parameter t.
void bogenpunkt_berechnen(double cx, double cy, double r1, double r2, double t, float drehung, double& x, double& y);

} // namespace render
