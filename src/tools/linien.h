#pragma once
// The line family: lines, crosses, rectangles, n-gons, circles, ellipses,
// arcs, Bézier curves, splines, polylines, parallelograms, cones, stars,
// guide lines and guide circles, the rotation of the coordinate system, and
// the macro's wait for a point (function 39). X, Y are view pixels.

#include "model/werkzeugfamilien.h"

namespace tools {

void linien_klick1(const model::Tklick& k);
void linien_klick2(const model::Tklick& k);
void linien_klick3(const model::Tklick& k);
void linien_klick4(const model::Tklick& k);
void linien_bewegung1(int x, int y);
void linien_bewegung2(int x, int y);
void linien_bewegung3(int x, int y);
void linien_bewegung4(int x, int y);
// The XOR preview of a stage for the preview position; a second call with
// the same state erases it.
void linien_vorschau1();
void linien_vorschau2();
void linien_vorschau3();
void linien_vorschau4();
// Ends the input: erases the previews, completes a spline or (with the entry
// panel's "Abbrechen") a polyline, answers a waiting macro; back to stage 1.
void linien_abbruch();
// Erases the previews of the set stages; the collected input stays.
void linien_loeschen();

// Enters the family's handlers in the dispatch table.
void linien_anmelden();

} // namespace tools
