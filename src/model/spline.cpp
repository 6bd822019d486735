/*
 * Solves the tridiagonal system for a natural cubic spline once and stores four coefficients per
 * interval; evaluation then only picks a record and applies Horner's scheme.
 */
#include "model/spline.h"

#include <algorithm>
#include <cmath>

namespace model {

void spline_koeffizienten_berechnen(const std::vector<long double>& werte, std::vector<long double>& koeffizienten)
{
    const int m = int(werte.size()) - 1;
    const int n = std::max(m, 2);
    koeffizienten.assign(size_t(4 * n), 0.0L);
    if (m < 1) return;
    auto y = [&](int i) { return i <= m ? werte[size_t(i)] : werte[size_t(m)]; };
    if (m == 1) {
        // Two points give a straight line in record 0; record 1 stays zero.
        koeffizienten[0] = y(1);
        koeffizienten[1] = y(1) - y(0);
        return;
    }
    // z(i), half the second derivative at knot i; z(0) = z(n) = 0.
    std::vector<long double> z(size_t(n + 1), 0.0L), zs(size_t(n + 1), 0.0L), w(size_t(n + 1), 0.0L);
    // Right side of z(i-1) + 4 z(i) + z(i+1) = r(i).
    auto r = [&](int i) { return 3 * (y(i + 1) - 2 * y(i) + y(i - 1)); };
    // Forward elimination: the pivot p goes 4, 3.75 and so on, and w keeps its reciprocal for the
    // back substitution.
    long double p = 4;
    zs[1] = r(1) / 4;
    for (int i = 2; i <= n - 1; ++i) {
        w[size_t(i)] = 1 / p;
        p = 4 - w[size_t(i)];
        zs[size_t(i)] = (r(i) - zs[size_t(i - 1)]) / p;
    }
    z[size_t(n - 1)] = zs[size_t(n - 1)];
    for (int i = n - 2; i >= 1; --i) z[size_t(i)] = zs[size_t(i)] - w[size_t(i + 1)] * z[size_t(i + 1)];
    for (int k = 0; k < n; ++k) {
        long double* d = &koeffizienten[size_t(4 * k)];
        const long double c = z[size_t(k + 1)];
        const long double c_vor = k > 0 ? z[size_t(k)] : 0.0L;
        d[0] = y(k + 1);
        d[2] = c;
        d[3] = (c - c_vor) / 3;
        // Chosen so that t = -1 yields y(k). For values 0, 1, 0, record 0 is 1, 0, -1.5, -0.5.
        d[1] = k == 0 ? (2.0L / 3) * c + (y(1) - y(0)) : (2 * c + c_vor) / 3 + (y(k + 1) - y(k));
    }
}

long double spline_wert_berechnen(const std::vector<long double>& koeffizienten, long double x)
{
    const int n = int(koeffizienten.size() / 4);
    if (n == 0) return 0;
    int k = int(std::trunc(x));
    // At x = n the last record is used with t = 0, giving the last value.
    k = std::clamp(k, 0, n - 1);
    const long double t = x - k - 1;
    const long double* d = &koeffizienten[size_t(4 * k)];
    return ((d[3] * t + d[2]) * t + d[1]) * t + d[0];
}

} // namespace model
