#pragma once
// Finding the element under a point of the drawing surface: the click
// selection, the hit test of one element, the box of a dimension text, and
// the two primitives every element search uses. All distances are view
// pixels; view = (world - versatz) / zoomfaktor.

#include <cstdint>

namespace model {

// Click selection at view point (x, y): walks the drawing from its end,
// toggles the selected mark of the nearest hit (or of its whole outer group)
// and leaves the hits outside groups in trefferliste. pos is the element
// chosen (the group begin for a group), 0 when none. The running tool
// (laufende_funktion) narrows what a click may pick: only dimensions while
// adding dimensions, no group count while picking a colour, and more.
void objekt_an_punkt_auswaehlen(int32_t x, int32_t y, int32_t& pos, int16_t laufende_funktion);
// Is the element at pos hit at (x, y), given in absolute pixels (world / zoom)?
bool objekt_treffer_pruefen(int32_t x, int32_t y, int32_t pos);
// Point and segment in the same pixel space; sets trefferabstand.
bool strecke_treffer_pruefen(int32_t x, int32_t y, double x1, double y1, double x2, double y2);
// The first `anzahl` points of polygonpunkte (world) contain the view point?
bool punkt_im_polygon_pruefen(uint16_t anzahl, int32_t x, int32_t y);
// Box of the text of the dimension read last, as a closed five-point polygon
// (world) in polygonpunkte.
void bemassungstext_polygon_berechnen(uint8_t typ, double p1x, double p1y, double p2x, double p2y, double p3x,
                                      double p3y, double p4x, double p4y);

// World to view pixels, rounded.
int32_t sicht_x(double welt);
int32_t sicht_y(double welt);

} // namespace model
