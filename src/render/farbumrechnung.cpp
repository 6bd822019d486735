/*
 * Converts colours between RGB bytes and the HLS scale in both directions, computing in doubles
 * from 0 to 1 and rounding at the end. The functions share no state and write their results
 * through the reference parameters. As the results are bytes and whole degrees, a round trip can
 * shift a channel slightly.
 */
#include "render/farbumrechnung.h"

#include <algorithm>
#include <cmath>

#include "platform/zahlen.h"

namespace render {

namespace {
uint8_t byte_runden(double v) { return uint8_t(std::clamp(platform::runden(v), 0, 255)); }
} // namespace

void rgb_in_hls_umrechnen(uint8_t rot, uint8_t gruen, uint8_t blau, uint16_t& farbton, uint8_t& helligkeit,
                          uint8_t& saettigung)
{
    const double r = rot / 255.0, g = gruen / 255.0, b = blau / 255.0;
    const double max = std::max({r, g, b});
    const double min = std::min({r, g, b});
    const double d = max - min;
    const double l = (max + min) / 2;
    double s = 0, h = 0;
    if (d != 0) {
        s = l > 0.5 ? d / (2 - max - min) : d / (max + min);
        const double rc = (max - r) / d, gc = (max - g) / d, bc = (max - b) / d;
        double sechstel;
        if (max == r)
            sechstel = g == min ? 1 + bc : 3 - gc;
        else if (max == g)
            sechstel = b == min ? 3 + rc : 5 - bc;
        else
            sechstel = r == min ? 5 + gc : 1 - rc;
        // Sixth 6 is the same hue as 0: pure blue gives 5 + gc = 6 and becomes 0, while pure red
        // gives 1 + bc = 2 and becomes 120.
        h = (sechstel >= 6 || !std::isfinite(sechstel)) ? 0 : sechstel * 60;
    }
    farbton = uint16_t(std::clamp(platform::runden(h), 0, 65535));
    helligkeit = byte_runden(l * 255);
    saettigung = byte_runden(s * 255);
}

void hls_in_rgb_umrechnen(uint16_t farbton, uint8_t helligkeit, uint8_t saettigung, uint8_t& rot, uint8_t& gruen,
                          uint8_t& blau)
{
    const double l = helligkeit / 255.0, s = saettigung / 255.0, h = farbton;
    const double m2 = l > 0.5 ? l + s - l * s : l + l * s;
    const double m1 = 2 * l - m2;
    if (!(s > 0)) {
        rot = gruen = blau = byte_runden(l * 255);
        return;
    }
    auto wert = [&](double a) {
        // One subtraction is enough for hues up to 360, as h + 240 then reaches at most 600.
        if (a > 360) a -= 360;
        if (a < 60) return m1 + (m2 - m1) * a / 60;
        if (a < 180) return m2;
        if (a < 240) return m1 + (m2 - m1) * (240 - a) / 60;
        return m1;
    };
    rot = byte_runden(wert(h) * 255);
    gruen = byte_runden(wert(h + 240) * 255);
    blau = byte_runden(wert(h + 120) * 255);
}

} // namespace render
