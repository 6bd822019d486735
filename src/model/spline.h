#pragma once
// Natural cubic splines at unit parameter spacing, computed separately for x
// and y of interpolating curves. Record k (four values a, b, c, d) describes
// the interval k .. k + 1 as a + b t + c t^2 + d t^3 with t = x - (k + 1).

#include <vector>

namespace model {

// values: y(0) .. y(m); the table gets 4 * max(m, 2) entries.
void spline_koeffizienten_berechnen(const std::vector<long double>& werte, std::vector<long double>& koeffizienten);
// The value at x, 0 <= x < number of intervals.
long double spline_wert_berechnen(const std::vector<long double>& koeffizienten, long double x);

} // namespace model
