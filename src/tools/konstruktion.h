#pragma once
// The construction family: perpendiculars, lines at an angle, parallels,
// parallelograms, tangents, concentric arcs, divisions and bisectors built
// on elements already in the drawing, as drawing lines (200-213) or guide
// lines (803-812). X, Y are view pixels.

#include "model/werkzeugfamilien.h"

namespace tools {

void konstruktion_klick1(const model::Tklick& k);
void konstruktion_klick2(const model::Tklick& k);
void konstruktion_klick3(const model::Tklick& k);
void konstruktion_klick4(const model::Tklick& k);
void konstruktion_bewegung1(int x, int y);
void konstruktion_bewegung2(int x, int y);
void konstruktion_bewegung3(int x, int y);
void konstruktion_bewegung4(int x, int y);
void konstruktion_vorschau1();
void konstruktion_vorschau2();
void konstruktion_vorschau3();
void konstruktion_vorschau4();
// "Abbrechen", leaving the function: erases the previews, back to stage 1;
// the second step of a division (211, 808) falls back to its first (210, 806).
void konstruktion_abbruch();
// TFenster.clr: erases the previews.
void konstruktion_loeschen();

void konstruktion_anmelden();

} // namespace tools
