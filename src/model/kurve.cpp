/*
 * Flattens the curve defined by points 1..n of the shared vertex buffer into a polyline, either as
 * a B-spline of order k or as a spline through the points. kurve_abflachen picks the step count,
 * samples the curve between its ends and puts the exact first and last points around the samples.
 * kurve_berechnen wraps it with a memory guard and trims the result. The buffer has to be filled
 * before either is called.
 */
#include "model/kurve.h"

#include <algorithm>
#include <cmath>

#include "model/berechnungen.h"
#include "model/modellwerte.h"
#include "model/programmwerte.h"
#include "model/spline.h"
#include "platform/waechter.h"
#include "platform/zahlen.h"

namespace model {

using platform::runden;

std::vector<QPointF> kurve_abflachen(int32_t n, int32_t k, uint8_t interpolierend, int16_t stil, int32_t hoechstens)
{
    std::vector<QPointF> kette;
    if (n < 1) return kette;
    n = std::min(n, 1000);
    auto& px = pw.polygonpunkte_x;
    auto& py = pw.polygonpunkte_y;
    // This overwrites slot n + 1, so the buffer needs room for one entry more than the curve has
    // points.
    px[n + 1] = px[n];
    py[n + 1] = py[n];

    int32_t m;
    if (!pw.kurvenschritte_genau) {
        m = n;
    } else {
        long long summe = 0;
        for (int32_t i = 1; i < n; ++i)
            summe += runden(std::hypot(px[i + 1] - px[i], py[i + 1] - py[i]));
        // Reduces the summed chord length to about an eighth, then applies the upper limit and
        // last the floor of 2n, which therefore wins. With n = 4, a length of 1000 gives 125
        // steps, while 40 gives 5 and is raised to 8.
        if (!modellwerte.volle_kurvenaufloesung) summe = (summe / 4) / 2;
        summe = std::min<long long>(summe, std::min(hoechstens, kurvenschritte_voll));
        summe = std::max<long long>(summe, 2LL * n);
        m = int32_t(summe);
    }
    // Overrides the computed step count, limits included.
    if (stil > 1) m = 1024;
    if (m < 1) m = 1;

    kette.reserve(size_t(m) + 2);
    kette.emplace_back(px[1], py[1]);

    if (!interpolierend) {
        // For k = 3 the range is n - 1, so the last sample would fall on the end and the break
        // drops it. With n = 4 and m = 8, dt is 0.375 and t runs from 0 to 2.625.
        const double dt = double(n - k + 2) / m;
        for (int32_t i = 0; i <= m; ++i) {
            const double t = i * dt;
            if (!(t < n - 1)) break;
            bspline_knoten_berechnen(n, k, t);
            bspline_basis_berechnen(n, k, t);
            double x = 0, y = 0;
            bspline_punkt_berechnen(n, k, t, x, y);
            // A result of exactly (0, 0) counts as no point, and repeats of the previous point are
            // dropped.
            if (x == 0 && y == 0) continue;
            if (x == kette.back().x() && y == kette.back().y()) continue;
            kette.emplace_back(x, y);
        }
    } else if (n > 2) {
        // Out of memory for the spline tables: the chain keeps what it has and ends at the last point.
        platform::waechter("model/kurve/kurve_abflachen", [&] {
            std::vector<long double> wx, wy;
            wx.resize(static_cast<size_t>(n));
            wy.resize(static_cast<size_t>(n));
            for (int32_t i = 0; i < n; ++i) {
                wx[size_t(i)] = px[i + 1];
                wy[size_t(i)] = py[i + 1];
            }
            std::vector<long double> kxs, kys;
            spline_koeffizienten_berechnen(wx, kxs);
            spline_koeffizienten_berechnen(wy, kys);
            // The parameter counts points: 0 is the first and n - 1 the last. Both ends are added
            // outside the loop, so n = 5 and m = 10 give 9 samples from 0.4 to 3.6.
            const double dt = double(n - 1) / m;
            for (int32_t i = 1;; ++i) {
                const double t = i * dt;
                if (!(t < n - 1)) break;
                kette.emplace_back(double(spline_wert_berechnen(kxs, t)), double(spline_wert_berechnen(kys, t)));
            }
        });
    }
    kette.emplace_back(px[n], py[n]);
    return kette;
}

std::vector<QPointF> kurve_berechnen(int32_t anzahl, int32_t ordnung, uint8_t interpolierend)
{
    // Out of memory while flattening: no chain, so nothing is drawn.
    return platform::waechter_wert("model/kurve/kurve_berechnen", std::vector<QPointF>{}, [&] {
        std::vector<QPointF> kette = kurve_abflachen(anzahl, ordnung, interpolierend, 0);
        // Without this return, the resize below would turn an empty chain into one holding a
        // single (0, 0) point.
        if (kette.empty()) return kette;
        size_t gezaehlt = 1;
        for (size_t i = 0; i + 1 < kette.size(); ++i)
            if (!(kette[i].x() == 0 && kette[i].y() == 0)) ++gezaehlt;
        kette.resize(gezaehlt);
        return kette;
    });
}

} // namespace model
