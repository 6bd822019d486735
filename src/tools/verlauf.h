#pragma once
// The gradient family: gradient areas (kind 6) whose outline is entered as a
// strip, rectangles, polygons, a spline, circles, an n-gon or two polygons.
// X, Y are view pixels.

#include <cstdint>

#include "model/werkzeugfamilien.h"

namespace tools {

void verlauf_klick1(const model::Tklick& k);
void verlauf_klick2(const model::Tklick& k);
void verlauf_klick3(const model::Tklick& k);
void verlauf_klick4(const model::Tklick& k);
void verlauf_bewegung1(int x, int y);
void verlauf_bewegung2(int x, int y);
void verlauf_bewegung3(int x, int y);
void verlauf_bewegung4(int x, int y);
void verlauf_vorschau1();
void verlauf_vorschau2();
void verlauf_vorschau3();
void verlauf_vorschau4();
// "Abbrechen": ends the first outline of 402, 403, 407 and completes 407's
// second; anything else drops the input.
void verlauf_abbruch();
void verlauf_loeschen();

// Transparency byte of track-bar position 0..20 (0 = opaque).
uint8_t verlaufstransparenz_byte(int position);
// Outline points that the collecting functions take at most (one slot of the
// buffer stays free for the cursor point of the rubber band).
int verlauf_punktgrenze();

void verlauf_anmelden();

} // namespace tools
