#pragma once
// Shared pieces of the filled-element family's files.

#include <functional>

namespace tools::flaechen_intern {

// The completion sequence around the adder of every filled element: negated
// line style, one undo step, fill attributes, undo marks, display. False when
// the adder refused (nothing else is touched then).
bool flaeche_erzeugen(const std::function<bool()>& hinzufuegen, bool spline = false);
// The point buffer as a polygon area.
bool polygonflaeche_erzeugen();

} // namespace tools::flaechen_intern
