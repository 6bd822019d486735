#pragma once
// TFenster and the origin tools: the angle panel `kdrehpanel` of the
// origin bar, which turns the coordinate system (and the grid) at once.

class TFenster;

namespace fenster {

void nullpunktbefehle_verbinden(TFenster& f);

} // namespace fenster
