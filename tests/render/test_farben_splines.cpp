/*
 * Checks the conversion between RGB and HLS and the spline helpers against worked values. The
 * colour tests compare fixed cases, then send a spread of colours there and back; the spline tests
 * build a coefficient vector and evaluate it at positions counted in value indices.
 */
#include "testumgebung.h"

#include <cmath>

#include "model/spline.h"
#include "render/farbumrechnung.h"

using namespace render;
using model::spline_koeffizienten_berechnen;
using model::spline_wert_berechnen;

TEST(Farbumrechnung, HueScaleIsTheProgramsOwn)
{
    // Hue is in degrees with blue at 0, red at 120 and green at 240; lightness and saturation span
    // 0 to 255. A grey has no hue of its own and must report 0.
    struct Fall {
        uint8_t r, g, b;
        uint16_t h;
        uint8_t l, s;
    } faelle[] = {
        {255, 0, 0, 120, 128, 255},   // 127.5 rounds to the even 128
        {0, 255, 0, 240, 128, 255},
        {0, 0, 255, 0, 128, 255},
        {255, 255, 0, 180, 128, 255},
        {255, 0, 255, 60, 128, 255},
        {0, 255, 255, 300, 128, 255},
        {77, 77, 77, 0, 77, 0},
        {0, 0, 0, 0, 0, 0},
        {255, 255, 255, 0, 255, 0},
    };
    for (const Fall& f : faelle) {
        uint16_t h;
        uint8_t l, s;
        rgb_in_hls_umrechnen(f.r, f.g, f.b, h, l, s);
        EXPECT_EQ(h, f.h) << int(f.r) << "," << int(f.g) << "," << int(f.b);
        EXPECT_EQ(l, f.l);
        EXPECT_EQ(s, f.s);
    }
}

TEST(Farbumrechnung, RoundTripAndGreys)
{
    uint8_t r, g, b;
    hls_in_rgb_umrechnen(200, 90, 0, r, g, b);
    EXPECT_EQ(r, 90);
    EXPECT_EQ(g, 90);
    EXPECT_EQ(b, 90);
    uint8_t r2, g2, b2;
    hls_in_rgb_umrechnen(360, 100, 200, r, g, b);
    hls_in_rgb_umrechnen(0, 100, 200, r2, g2, b2);
    EXPECT_EQ(r, r2);
    EXPECT_EQ(g, g2);
    EXPECT_EQ(b, b2);
    // 70001 is 1 * 65536 + 17 * 256 + 113, so each step moves all three channels and 240 colours
    // are tried. Whole degrees and bytes lose precision, hence the tolerance of 3.
    for (int c = 0; c < 256 * 256 * 256; c += 70001) {
        const uint8_t rr = uint8_t(c & 255), gg = uint8_t((c >> 8) & 255), bb = uint8_t(c >> 16);
        uint16_t h;
        uint8_t l, s;
        rgb_in_hls_umrechnen(rr, gg, bb, h, l, s);
        hls_in_rgb_umrechnen(h, l, s, r, g, b);
        EXPECT_NEAR(r, rr, 3);
        EXPECT_NEAR(g, gg, 3);
        EXPECT_NEAR(b, bb, 3);
    }
}

TEST(Splinehelfer, ThreeValuesGiveTheGivenCoefficients)
{
    std::vector<long double> k;
    spline_koeffizienten_berechnen({0, 1, 0}, k);
    ASSERT_EQ(k.size(), 8u);
    // Four coefficients per segment, constant first, in powers of the distance from the segment's
    // right end. At 0.5 that distance is -0.5: 1 - 1.5 * 0.25 + 0.5 * 0.125 = 0.6875.
    const long double erwartet[8] = {1, 0, -1.5, -0.5, 0, -1.5, 0, 0.5};
    for (int i = 0; i < 8; ++i) EXPECT_NEAR(double(k[size_t(i)]), double(erwartet[i]), 1e-15) << i;
    EXPECT_NEAR(double(spline_wert_berechnen(k, 0.5)), 0.6875, 1e-15);
    EXPECT_NEAR(double(spline_wert_berechnen(k, 1.5)), 0.6875, 1e-15);
}

TEST(Splinehelfer, PassesThroughEveryValueAndReproducesLines)
{
    const std::vector<long double> werte = {3, -2, 7.5, 7.5, 0, 11, -4};
    std::vector<long double> k;
    spline_koeffizienten_berechnen(werte, k);
    for (size_t i = 0; i + 1 < werte.size(); ++i)
        EXPECT_NEAR(double(spline_wert_berechnen(k, (long double)i)), double(werte[i]), 1e-12) << i;
    // The last value is approached from just below, since position 6 lies past the last half-open
    // segment.
    EXPECT_NEAR(double(spline_wert_berechnen(k, 6 - 1e-9L)), -4.0, 1e-6);

    std::vector<long double> gerade;
    for (int i = 0; i < 6; ++i) gerade.push_back(2 + 0.5L * i);
    spline_koeffizienten_berechnen(gerade, k);
    for (size_t j = 0; j < k.size(); j += 4) {
        EXPECT_NEAR(double(k[j + 2]), 0, 1e-15);
        EXPECT_NEAR(double(k[j + 3]), 0, 1e-15);
    }
    EXPECT_NEAR(double(spline_wert_berechnen(k, 2.25)), 3.125, 1e-15);

    spline_koeffizienten_berechnen({1, 5}, k); // two values: a straight segment on [0, 1)
    EXPECT_NEAR(double(spline_wert_berechnen(k, 0.25)), 2.0, 1e-15);
}
