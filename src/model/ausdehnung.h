#pragma once
// The extent of the drawing for "zoom to all": the box around every current
// element the caller counts (or every current element on the shown
// sub-layers of the current layer), taken from the records; guide lines
// count with their stored end points.

#include <cstdint>
#include <functional>

namespace model {

bool objektausdehnung_berechnen(bool nur_aktuelle_ebene, const std::function<bool(int32_t position)>& sichtbar,
                                double& x1, double& y1, double& x2, double& y2);

} // namespace model
