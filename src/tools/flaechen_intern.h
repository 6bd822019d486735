#pragma once
// Shared pieces of the filled-element family's files.

#include <functional>
#include <vector>

#include "tools/werkzeug_eingabe.h"

namespace tools::flaechen_intern {

// The completion of every filled element: one undo step, the attributes
// (fill colour, negated line style) handed to the door call, then the fill
// attributes and the display. The position, or 0 when the door refused
// (nothing else is touched then).
int32_t flaeche_erzeugen(const std::function<int32_t(const model::Tattribute&)>& einfuegen, bool spline = false);
// A polygon area through the view points; the point buffer is emptied.
int32_t polygonflaeche_erzeugen(const std::vector<Tpunkt>& punkte);

} // namespace tools::flaechen_intern
