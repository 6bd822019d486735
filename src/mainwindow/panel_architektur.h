#pragma once
// The architecture tools' options on the bar "Architekturpanel": the wall
// thickness box with its standard sizes in the display unit, the reference
// side of a wall, plain or hatched walls with their background, the pens
// and line style of the running function and the wall module.

class QToolBar;
class TFenster;

namespace fenster {

// Adds the controls to the window's bar and connects them to the tools.
void architekturpanel_anlegen(TFenster& f);
// The bar "Architekturoptionen" with its controls: they are built the first
// time the architecture bar shows, or now when asked for before.
QToolBar* architekturoptionen();
// Fills the thickness box in the display unit (when the bar is shown).
void architekturpanel_fuellen();
// "Mauerseite wechseln": a wall on the left of its clicked line goes to the
// right and back; the bar and a wall being drawn follow.
void mauerseite_wechseln();

} // namespace fenster
