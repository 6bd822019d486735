#pragma once
// Dimension drawers, one per family of dimension types. The renderer loads
// the dimension with model::bemassung_lesen (its style lands in
// pw.bemassungswerte, its value text in pw.masstext, its manual text
// position in pw.bemassung_textpunkt_x/_y, already in view pixels) and calls
// the drawer of its type. Points are view pixels; `massstab` is the scale of
// the element's layer, `zoom` millimetres on paper per pixel.
//
// Every drawer keeps the display unit (einheit, einheitenfaktor,
// einheitenname) as it found it, also when a stored value text is not a
// number: then the drawer throws Tumwandlungsfehler and the renderer's guard
// leaves the dimension out.

#include <QString>
#include <cstdint>

#include "model/bemassungstext.h"
#include "platform/farbe.h"

namespace platform {
class Canvas;
}

namespace render {

// Types 0..6: length, horizontal, vertical, diameter and radius dimensions.
void streckenbemassung_zeichnen(platform::Canvas& canvas, uint8_t typ, double p1x, double p1y, double p2x,
                                double p2y, double p3x, double p3y, double p4x, double p4y, int8_t stift,
                                TColor farbe, double massstab, double zoom);
// Types 7..9: leader arrows with a horizontal text.
void masspfeil_zeichnen(platform::Canvas& canvas, uint8_t typ, double p1x, double p1y, double p2x, double p2y,
                        double p3x, double p3y, double p4x, double p4y, int8_t stift, TColor farbe, double massstab,
                        double zoom);
// Type 10: two legs and an arc at the vertex (the text position); p4x is the
// leg length in pixels.
void winkelbemassung_symbol_zeichnen(platform::Canvas& canvas, uint8_t typ, double p1x, double p1y, double p2x,
                                     double p2y, double p3x, double p3y, double p4x, double p4y, int8_t stift,
                                     TColor farbe, double massstab, double zoom);
// Type 11: arc length about the meeting point of the lines P1-P2 and P3-P4.
void bogenlaengenbemassung_zeichnen(platform::Canvas& canvas, uint8_t typ, double p1x, double p1y, double p2x,
                                    double p2y, double p3x, double p3y, double p4x, double p4y, int8_t stift,
                                    TColor farbe, double massstab, double zoom);
// Types 12 and 13: level marks (open and filled symbol). The reference mode
// (1 = a stored value is shown without adding the reference level) is read
// from renderzustand.kotenbezugsmodus.
void kotenbemassung_zeichnen(platform::Canvas& canvas, uint8_t typ, double p1x, double p1y, double p2x, double p2y,
                             double p3x, double p3y, double p4x, double p4y, int8_t stift, TColor farbe,
                             double massstab, double zoom);
// Type 14: angle between the legs P1-P2 and P1-P3 on an arc of radius |P1 P4|.
void winkelbemassung_bogen_zeichnen(platform::Canvas& canvas, uint8_t typ, double p1x, double p1y, double p2x,
                                    double p2y, double p3x, double p3y, double p4x, double p4y, int8_t stift,
                                    TColor farbe, double massstab, double zoom);

// Dispatch by type; types outside 0..14 draw nothing.
void bemassung_zeichnen(platform::Canvas& canvas, uint8_t typ, double p1x, double p1y, double p2x, double p2y,
                        double p3x, double p3y, double p4x, double p4y, int8_t stift, TColor farbe, double massstab,
                        double zoom);

// ---- Number texts shared by the drawers (exposed for tests) ----

using model::dezimaltrenner_tauschen;
using model::masswert_formatieren;
using model::zehntausendstel_formatieren;

} // namespace render
