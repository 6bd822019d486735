#pragma once
// The renderer's main loop: draws a range of drawing positions in drawing
// order onto any canvas (off-screen bitmap, drawing surface, printer,
// metafile, previews, scratch bitmaps), converting world millimetres to view
// pixels as (world - offset) / zoom, leaving out what the target cannot show,
// and handing every element to the drawer of its kind. A failing element is
// left out; nothing is reported to the user.

#include <cstdint>

#include "platform/farbe.h"

namespace platform {
class Canvas;
}

namespace render {

// first = last draws one element (no progress, scratch bitmap only for a
// transparent element); a whole drawing is 0 .. number of positions.
// links/oben/rechts/unten: the culling rectangle in pixels; zielbreite and
// zielhoehe the target size; massstab the drawing scale for dimensions whose
// layer has none.
void objekte_zeichnen(platform::Canvas& canvas, int32_t erste, int32_t letzte, int32_t versatz_x, int32_t versatz_y,
                      int32_t zielbreite, int32_t zielhoehe, int32_t links, int32_t oben, int32_t rechts,
                      int32_t unten, double zoom, double massstab);

// The file preview leaves out what cannot show at its size (elements below a
// fifth of a pixel, flow texts below a pixel high); false draws everything.
void vorschau_reduziert_zeichnen(bool ein);

// The pen widths of a pass (renderwerte.stiftpixelbreiten) for a zoom.
void stiftpixelbreiten_berechnen(double zoom);

// How far (pixels) pens, line ends and dash symbols reach beyond an
// element's geometry at a zoom; a redraw of part of the target must cover
// this much around what changed.
double reichweite_pixel(double zoom);

// The hatch display colour of an element (selection highlight, hatch or pen
// colour, greying of inactive layers).
void schraffuranzeigefarbe_ermitteln(int32_t position, TColor& farbe);

} // namespace render
