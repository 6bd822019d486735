#pragma once
// Filled, hatched, textured and transparent areas. The area is the closed
// polygon in points 1..anzahl of pw.polygonpunkte_x/_y, in view pixels of
// the canvas; it is clipped to the target in place.

#include <QImage>
#include <QString>
#include <cstdint>

#include "platform/farbe.h"

namespace platform {
class Canvas;
}

namespace render {

// stil < 0: a filled area whose outline style is |stil|; stil > 0 draws the
// outline only. farbe fills and colours the hatch lines; randfarbe is the
// colour of the outline (the element's hatch colour as displayed).
void flaeche_fuellen(platform::Canvas& canvas, uint16_t anzahl, int8_t stift, int16_t stil, TColor farbe,
                     const QString& schraffurname, uint8_t rand, TColor randfarbe, uint8_t transparenz);

// A quarter turn clockwise as seen on the screen (32-bit pictures): (x, y)
// moves to (height - 1 - y, x).
void bitmap_rechts_drehen(QImage& bild);

} // namespace render
