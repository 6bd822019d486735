#pragma once
// The main window's side of the macro drawing keywords: the hint panel and
// the pen and line-style boxes that SETPEN and SETDASH set.

class TFenster;

namespace fenster {

// Builds the hint panel "Hintpanel" over the drawing surface and fills the
// macro drawing hooks.
void makrozeichnen_anschliessen(TFenster& f);

} // namespace fenster
