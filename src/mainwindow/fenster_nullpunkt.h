#pragma once
// TFenster and the origin tools: the angle panel `kdrehpanel` of the
// origin bar, which turns the coordinate system (and the grid) at once.

class QToolBar;
class TFenster;

namespace fenster {

void nullpunktleiste_aufbauen(TFenster& f);
void nullpunkt_anschluesse_einrichten(TFenster& f);
// The origin bar with its angle panel, which the bar builds on its first
// show or here: whatever reads the panel asks here first.
QToolBar* nullpunktleiste(TFenster& f);

} // namespace fenster
