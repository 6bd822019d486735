#pragma once
// The menu "Blätter", the sheet entries and the sheet navigation of the
// layer bar: new, edit, delete and activate sheets.

#include <cstdint>

class TFenster;

namespace fenster {

// Connects the sheet commands and fills the print job's sheet activation.
void blattbefehle_verbinden(TFenster& f);
// The sheet entries, arrows, number field and panel, and the print job's hook.
void blatt_anschluesse_einrichten(TFenster& f);
// Makes sheet n current as its menu entry does: check mark, centring, navigation, redraw.
void blatt_aktivieren(TFenster& f, int32_t n);
// Caption of the sheet entry n: name, five blanks, width " * " height.
void blattmenue_beschriften(TFenster& f, int32_t n);

} // namespace fenster
