#pragma once
// Flow texts: up to 255 lines with per-character styles (bold, italic,
// underline, strike-out, background, superscript, subscript), turned by the
// element's angle, aligned in the box, with placeholders of the drawing
// information, a 3D shadow and a colour gradient inside the glyphs. Lines and
// style strings are those of pw.fliesstext_zeilen / pw.fliesstext_formate.

#include <QString>
#include <cstdint>

#include "platform/farbe.h"

namespace platform {
class Canvas;
}

namespace render {

struct Tfliesstextrahmen {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0, x3 = 0, y3 = 0, x4 = 0, y4 = 0;
};

void fliesstext_zeichnen(platform::Canvas& canvas, uint8_t zeilenanzahl, double x, double y,
                         const Tfliesstextrahmen& rahmen, double boxbreite, uint8_t ausrichtung,
                         const QString& schriftname, float hoehe, float winkel, TColor farbe1, TColor farbe2,
                         uint8_t verlaufscode);

// The store position of the flow text drawn next (0: none). Its replaced
// lines, runs and widths are kept for the next redraw while the text, its
// styles, font, size and angle stay the same.
void fliesstext_element_setzen(int32_t position);
// Asks the processor ahead for the measures kept for the flow text at
// `position`, in three steps a walk takes a few elements apart (0: the
// table's entry, 1: the measures, 2: their lines); only hints.
void fliesstextmass_vorladen(int32_t position, int stufe);

// Width in pixels of line `zeile` with its styles, measured at twenty times
// the cell height for sub-pixel precision.
int32_t textbreite_berechnen(platform::Canvas& canvas, int zeile, const QString& schriftname, int32_t zellhoehe,
                             int32_t escapement);

// The style bits of a style character: "0".."9" give 0..9, other characters
// their code minus 55 when that lies in 10..128, else 0.
uint8_t textstil_aus_zeichen(QChar c);

// The drawing information's variable names (column 0) and meanings
// (column 2), rows 0..57.

} // namespace render
