#pragma once
// The palette's picture tools (functions 450-456), a tool family of their
// own. The first click picks the raster picture under the cursor:
// - 452, 453, 454 mirror or turn its content at once;
// - 450 "Bitmap einpassen": two more clicks span the rectangle the picture
//   is fitted into, keeping its side ratio;
// - 451 "Bitmap beschneiden": the click is the first corner, a second one
//   the opposite corner of the part that is kept;
// - 455 "Bitmapinhalt maskieren" and 456 "Bitmap polygonal beschneiden":
//   the click is the first vertex of a polygon; further clicks add vertices
//   and a click on the first vertex (or Escape with three or more) closes
//   it. 455 gives the inside the transparency of the alpha slider, 456 clears
//   the outside and cuts the picture to the polygon's box.
// Vertices are view pixels in maskenpunkte_x / _y (1..polygonpunktanzahl).

#include <QPointF>
#include <cstdint>

#include "model/puffer.h"

namespace tools {

struct Tbildwerkzeugwerte {
    int32_t bild = 0;                             // picture being worked on
    QPointF ecke;                                 // first corner of 450 and 451, world
    model::Tpuffer<double> maskenpunkte_x{1025};  // vertex buffer of 455 and 456
    model::Tpuffer<double> maskenpunkte_y{1025};
    int maskenstufe = 20;                         // alpha slider 0..20, times 5 percent
};
extern Tbildwerkzeugwerte bildwerkzeugwerte;

// Alpha value the mask tool gives for a slider position (0 opaque, 20 clear).
int maskenalpha(int stufe);

void bildwerkzeug_klick1(int x, int y);
void bildwerkzeug_klick2(int x, int y);
void bildwerkzeug_klick3(int x, int y);
void bildwerkzeug_bewegung2(int x, int y);
void bildwerkzeug_bewegung3(int x, int y);
void bildwerkzeug_loeschen();
void bildwerkzeug_abbruch();

void bildwerkzeuge_anmelden();

} // namespace tools
