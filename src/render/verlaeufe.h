#pragma once
// Gradient areas: bands of colour from colour 1 to colour 2, one filled
// polygon per band, each later (smaller) band over the earlier ones. The
// points are entries 1..anzahl of pw.polygonpunkte_x/_y in view pixels; the
// colours run in RGB, or in HLS while renderwerte.verlauf_hls (the hue the other way
// round the circle while renderwerte.verlauf_farbton_umkehren).
//
// Kinds: 1 linear (P1 start, P2 end, P3 a corner beside P2), 2 rectangle onto
// an inner rectangle (P1..P4 outer, P5..P8 inner), 3 and 5 outline P1..Pn-1
// onto the centre Pn, 4 the same as a closed spline, 6 an outer outline onto
// an inner one of equal length (36 + 36 or 121 + 121 points), 7 the polygon
// P1..Pa turning into the polygon Pa+1..Pn-1.

#include <cstdint>

#include "platform/farbe.h"

namespace platform {
class Canvas;
}

namespace render {

void linearverlauf_zeichnen(platform::Canvas& canvas, int32_t anzahl, TColor farbe1, TColor farbe2);
void rechteckverlauf_zeichnen(platform::Canvas& canvas, int32_t anzahl, TColor farbe1, TColor farbe2);
void polygonverlauf_zeichnen(platform::Canvas& canvas, int32_t anzahl, TColor farbe1, TColor farbe2);
void splineverlauf_zeichnen(platform::Canvas& canvas, int32_t anzahl, TColor farbe1, TColor farbe2);
void radialverlauf_zeichnen(platform::Canvas& canvas, int32_t anzahl, TColor farbe1, TColor farbe2);
void zweipolygonverlauf_zeichnen(platform::Canvas& canvas, int32_t anzahl, int32_t ecken, TColor farbe1,
                                 TColor farbe2);

// The drawer of a kind (1..7; others draw nothing). `parameter` is the
// corner count of the first polygon of kind 7.
void verlauf_zeichnen(platform::Canvas& canvas, uint8_t art, int32_t anzahl, int32_t parameter, TColor farbe1,
                      TColor farbe2);

// A transparent gradient: drawn onto the pass's gradient buffer (white
// background, the target's size) and every non-white pixel mixed into the
// target as (t * gradient + (255 - t) * target) / 256, rounded. Bitmap
// targets are mixed on their rows; other targets pixel by pixel through the
// canvas, where a device without readable pixels counts as white paper.
void verlauf_transparent_zeichnen(platform::Canvas& canvas, uint8_t art, int32_t anzahl, int32_t parameter,
                                  TColor farbe1, TColor farbe2, uint8_t transparenz);

} // namespace render
