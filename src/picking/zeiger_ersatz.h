#pragma once
// Selection and edit services the pointer tool needs from the drawing model
// and from the snap search, in the least form the pointer tool relies on,
// until those units provide them. Lines, arcs, polygon kinds, Bézier curves,
// pictures, texts and dimensions are covered by their points and boxes.

#include <cstdint>

#include "model/programmwerte.h"

namespace picking::ersatz {

// World box of one element; false for kinds without geometry.
bool objektrahmen(int32_t p, model::Trechteck& r);
bool objekt_waehlbar(int32_t p);

// Click selection: the nearest selectable element within the pick radius,
// searched from the end of the drawing; its mark is toggled. 0 = none.
void objekt_an_punkt_auswaehlen(double x, double y, int32_t& position);
// True when the view point hits the element at p.
bool objekt_treffer_pruefen(double x, double y, int32_t p);

void auswahl_auswerten();
void objekte_im_rechteck_auswaehlen(double x1, double y1, double x2, double y2);
void rechteck_schneidende_objekte_auswaehlen(double x1, double y1, double x2, double y2);
void einzelobjektrahmen_berechnen();
void rahmen_erweitern(double x, double y);

void auswahl_verschieben(double dx, double dy);
void auswahl_skalieren(double sx, double sy);
void auswahl_duplizieren();
void auswahl_merken();
void auswahl_wiederherstellen();
void alle_objekte_auswaehlen();
void masstextposition_setzen(int32_t p, double x, double y);

// The elements whose points all lie inside the fence of view points held in
// polygonpunkte_x/_y (1..polygonpunktanzahl) are selected.
void objekte_im_polygon_auswaehlen();
// Mirrors the selection about the line through two world points.
void auswahl_spiegeln(double x1, double y1, double x2, double y2);
// Turns the selection about a world point, counter-clockwise on the screen.
void auswahl_drehen(double cx, double cy, double winkel);
// The selectable line (kinds 1, 12) nearest to a view point, 0 = none.
void linie_an_punkt_suchen(double x, double y, int32_t& position);
// Turns the selection so that the first picked line becomes parallel to the second.
void auswahl_parallel_drehen(double x, double y);

} // namespace picking::ersatz
