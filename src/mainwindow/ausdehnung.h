#pragma once
// The extent of the drawing for "zoom to all": the box around every current,
// visible element (or every current element of the current layer), taken
// from the records; guide lines count with their stored end points.

namespace fenster {

bool objektausdehnung_berechnen(bool nur_aktuelle_ebene, double& x1, double& y1, double& x2, double& y2);

} // namespace fenster
