/*
 * Translates between a pattern section's one-byte code and the editor's ten ticks, and stores
 * simple dash rows in the shared program values. Clicks change the code, from which ticks and then
 * the offered columns are derived.
 */
#include "render/linienmuster_abschnitte.h"

#include "model/programmwerte.h"

#include <cmath>

namespace render {

std::array<bool, 11> abschnitt_haken(uint8_t v)
{
    std::array<bool, 11> h{};
    // Bit 0 has three meanings: alone a point, with bit 1 the short line, above 32 the filling. So
    // 33 ticks columns 7 and 10.
    h[1] = v == 1;
    h[2] = (v & 2) && (v & 1);
    h[3] = (v & 2) && !(v & 1);
    for (int c = 4; c <= 9; ++c) h[size_t(c)] = v & (1u << (c - 2));
    h[10] = (v & 1) && v > 32;
    return h;
}

uint8_t abschnitt_klicken(uint8_t v, int spalte)
{
    switch (spalte) {
    case 1:
    case 10:
        return uint8_t(v ^ 1);
    case 2:
        if (v == 2 || v == 1 || v == 0) return 3;
        if (v == 3) return 0;
        return v;
    case 3:
        if (v == 3 || v == 1) return 2;
        if (v & 2) return uint8_t(v - 2);
        v = uint8_t(v + 2);
        return uint8_t(v & ~1u);
    case 4:
    case 5:
    case 6:
        return uint8_t(v ^ (1u << (spalte - 2)));
    case 7:
    case 8:
    case 9: {
        const uint8_t b = uint8_t(1u << (spalte - 2));
        if (v == b + 1) return 0;
        if (v & b) return uint8_t(v & ~b);
        if (v == 1) return b;
        // The short line must go first, or its bit 0 would read as filling: 7 becomes 4, then 36
        // for column 7.
        if ((v & 3) == 3) v = uint8_t(v & ~3u);
        return uint8_t(v + b);
    }
    default:
        return v;
    }
}

std::array<bool, 11> abschnitt_freigaben(const std::array<bool, 11>& h)
{
    std::array<bool, 11> f{};
    f.fill(true);
    f[0] = false;
    const bool form = h[7] || h[8] || h[9];
    f[10] = form;
    bool andere = false;
    for (int c = 2; c <= 9; ++c) andere = andere || h[size_t(c)];
    f[1] = !andere;
    f[2] = !form;
    return f;
}

void strichlaengen_setzen(int muster, const std::array<double, 12>& laengen)
{
    if (muster < 1 || muster > 20) return;
    auto& pw = model::pw;
    const size_t zeile = size_t(muster + 11);
    double summe = 0;
    for (int j = 1; j <= 12; ++j) {
        double w = laengen[size_t(j - 1)];
        // One NaN or infinite length would otherwise spoil the row's total.
        if (!std::isfinite(w)) w = 0;
        w = std::round(w * 100) / 100;
        pw.strichmuster_laengen[zeile][size_t(j)] = w;
        summe += w;
    }
    pw.strichmuster_perioden[zeile].laenge = summe;
    pw.strichmuster_perioden[zeile].anzahl = 12;
}

} // namespace render
