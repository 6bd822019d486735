#pragma once
// The style dialogs of the "&Optionen" menu and the fill panel: pens, user
// line patterns, freehand lines, hatches and textures, joined to their menu
// entries and to the hooks the logic calls them through.

class TFenster;

namespace fenster {

class Tschraffur_dlg;
class TTexturendialog;

void stildialoge_anschluesse_einrichten(TFenster& f);
void stildialoge_verbinden(TFenster& f);

// The hatch and texture dialogs: built at their first use, then kept for the
// run; null before a window connected them.
Tschraffur_dlg* schraffurdialog();
TTexturendialog* texturdialog();

} // namespace fenster
