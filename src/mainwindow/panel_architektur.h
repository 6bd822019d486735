#pragma once
// The architecture tools' options on the bar "Architekturpanel": the wall
// thickness box with its standard sizes in the display unit, the reference
// side of a wall and plain or hatched walls.

class TFenster;

namespace fenster {

// Adds the controls to the window's bar and connects them to the tools.
void architekturpanel_anlegen(TFenster& f);
// Fills the thickness box in the display unit (when the bar is shown).
void architekturpanel_fuellen();

} // namespace fenster
