#pragma once
// The filled-element family: polygon and spline areas, rectangles, regular
// polygons, stars, parallelograms, cones, circles, ellipses, arcs, rings,
// ring segments, circle segments and Bézier areas. A filled element is an
// arc, polygon, Bézier or spline element with a negative line style whose
// hatch block carries the fill. X, Y are view pixels.

#include <QString>
#include <cstdint>

#include "model/werkzeugfamilien.h"

namespace tools {

void flaechen_klick1(const model::Tklick& k);
void flaechen_klick2(const model::Tklick& k);
void flaechen_klick3(const model::Tklick& k);
void flaechen_klick4(const model::Tklick& k);
void flaechen_bewegung1(int x, int y);
void flaechen_bewegung2(int x, int y);
void flaechen_bewegung3(int x, int y);
void flaechen_bewegung4(int x, int y);
void flaechen_vorschau1();
void flaechen_vorschau2();
void flaechen_vorschau3();
void flaechen_vorschau4();
// Escape (9, 35), "Abbrechen", leaving the function: erases the previews,
// completes a polygon or spline area unless the function is being left.
void flaechen_abbruch();
// TFenster.clr: erases the previews; the collected points stay.
void flaechen_loeschen();

// Gives the element the texture chosen in the texture panel (fill modes 5
// and 6), listing it among the drawing's textures on first use; otherwise no
// texture.
void textur_zuweisen(int32_t position);
// The name a texture is matched by: the file name without its extension (cut
// at the last dot, so ".jpeg" as well as ".png"), in capitals.
QString texturstamm(const QString& dateiname);

void flaechen_anmelden();

} // namespace tools
