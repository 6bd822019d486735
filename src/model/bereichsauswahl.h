#pragma once
// Selecting by area: window (what lies completely inside a frame, groups
// only whole, partly-selected marks for lines, polygons and curves that
// reach into it), crossing (what touches the frame, groups whole), the
// dimensions in a frame, and the fence polygon. Each only adds marks; the
// caller evaluates the selection and redraws. laufende_funktion is the
// running tool, for objekt_waehlbar.

#include <cstdint>

namespace model {

// Frame corners in view pixels.
void objekte_im_rechteck_auswaehlen(double x1, double y1, double x2, double y2, int16_t laufende_funktion);
void rechteck_schneidende_objekte_auswaehlen(double x1, double y1, double x2, double y2, int16_t laufende_funktion);
void bemassungen_im_rechteck_auswaehlen(double x1, double y1, double x2, double y2, int16_t laufende_funktion);
// The fence is polygonpunkte_x/_y (view pixels) with polygonpunktanzahl
// vertices; the four coordinates do not influence the result.
void objekte_im_polygon_auswaehlen(double x1, double y1, double x2, double y2, int16_t laufende_funktion);

} // namespace model
