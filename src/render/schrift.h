#pragma once
// The shared font state of every rotated text of the program, and the end
// symbols of dimension lines.
//
// schriftdaten is filled by schrift_einstellen in the layout of the Windows
// LOGFONT; the caller selects it into its canvas as schrifthandle, keeping
// the font it replaced in schrifthandle_alt, and selects that back after use.

#include <QString>
#include <cstdint>

#include "platform/canvas_schrift.h"

namespace platform {
class Canvas;
}

namespace render {

struct Tschriftzustand {
    platform::Logfont schriftdaten;
    platform::Logfont schrifthandle;
    platform::Logfont schrifthandle_alt;
};
extern Tschriftzustand schriftzustand;

// Clears schriftdaten and fills it: height -h (a character height), the
// width, escapement and orientation e (tenths of a degree), weight 700/400,
// italic, underline and strike-out 1 when their flag is 1, character set 0,
// output precision 0, clip precision 2, quality 2, pitch and family 2, the
// face name cut to 31 characters. Operation flags are not touched.
void schrift_einstellen(int32_t h, int32_t breite, int32_t e, uint8_t fett, uint8_t kursiv, uint8_t unterstrichen,
                        uint8_t durchgestrichen, const QString& name);

// Selects schriftdaten into the canvas as schrifthandle (the previous font
// goes to schrifthandle_alt) and back.
void schrift_waehlen(platform::Canvas& canvas);
void schrift_zurueck(platform::Canvas& canvas);

// One end symbol of a dimension line at the whole-pixel point (x, y):
// 0 arrow (tip at the point, base towards the angle), 1 oblique stroke,
// 2 circle, other kinds nothing. Drawn with the canvas's pen and brush colour.
void masslinienbegrenzung_zeichnen(platform::Canvas& canvas, uint8_t art, int32_t x, int32_t y, float winkel,
                                   float groesse, uint8_t gefuellt);

} // namespace render
