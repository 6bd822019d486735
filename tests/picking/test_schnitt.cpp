// Intersections: the snap searches (nearest within reach, by switch) and the
// trim intersections of two given elements.

#include "fangtest.h"

#include <cmath>

#include "model/funktionen.h"
#include "model/schnitt.h"
#include "picking/fang.h"
#include "picking/schnitt.h"

using model::pw;
using namespace picking;
using model::schnittpunkte_bogen_bogen_berechnen;
using model::schnittpunkte_linie_bogen_berechnen;
using model::schnittpunkte_linie_kurve_berechnen;

namespace {

struct Ziel {
    double x, y;
};

// The returned point alone does not tell a hit from a miss; the tests read pw.fang_gefunden after
// the call for that.
Ziel suchen(int X, int Y)
{
    double x = 0, y = 0;
    fangpunkt_suchen(X, Y, x, y);
    return {x, y};
}

} // namespace

// Both cursors stand about 2.24 from the crossing they aim at (1 across, 2 down). The second
// search therefore fails because a gap of 1.5 is too long to bridge, not because the crossing is
// out of reach.
TEST_F(Fangtest, LinienschnittAuchKnappVerlaengert)
{
    linie(50, 100, 150, 100);
    linie(100, 100.8, 100, 180); // meets the first when extended by 0.8
    linie(200, 100, 300, 100);
    linie(250, 101.5, 250, 180); // by 1.5: no
    pw.fangen_schnitt_linien = 1;
    Ziel z = suchen(101, 102);
    EXPECT_NEAR(z.x, 100, 1e-9);
    EXPECT_NEAR(z.y, 100, 1e-9);
    EXPECT_EQ(pw.fang_gefunden, 1);
    suchen(251, 102);
    EXPECT_EQ(pw.fang_gefunden, 0);
}

// With the offset of -100 the crossing has the world coordinates (0, 0), while the result is
// expected at (100, 100) on the screen. Zero must count as an ordinary coordinate, not as a sign
// that nothing was found.
TEST_F(Fangtest, SchnittImWeltnullpunktGehtNichtVerloren)
{
    pw.versatz_x = -100;
    pw.versatz_y = -100;
    linie(50, 100, 150, 100); // world y = 0
    linie(100, 50, 100, 150); // world x = 0
    pw.fangen_schnitt_linien = 1;
    const Ziel z = suchen(102, 101);
    EXPECT_EQ(pw.fang_gefunden, 1);
    EXPECT_NEAR(z.x, 100, 1e-9);
    EXPECT_NEAR(z.y, 100, 1e-9);
}

// The first two cursors lie about 2.8 and 3.2 from a crossing; the third, near the centre, is
// about 30 from both.
TEST_F(Fangtest, LinieKreisNaechsterSchnittInReichweite)
{
    bogen(200, 150, 30, 0, 360);
    linie(100, 150, 300, 150);
    pw.fangen_schnitt_linie_kreis = 1;
    // Crossings at x = 170 and x = 230.
    Ziel z = suchen(168, 152);
    EXPECT_NEAR(z.x, 170, 0.01);
    EXPECT_NEAR(z.y, 150, 0.01);
    z = suchen(233, 149);
    EXPECT_NEAR(z.x, 230, 0.01);
    // Nothing within reach: the cursor, never a far crossing.
    z = suchen(200, 152);
    EXPECT_EQ(pw.fang_gefunden, 0);
    EXPECT_EQ(z.x, 200);
    // The arc found first, the line second: the same crossing.
    SetUp();
    // The same two elements are drawn again in the opposite order, and the switch is set anew
    // after the repeated SetUp, so only the order of the pair differs from the first search.
    linie(100, 150, 300, 150);
    bogen(200, 150, 30, 0, 360);
    pw.fangen_schnitt_linie_kreis = 1;
    z = suchen(168, 152);
    EXPECT_NEAR(z.x, 170, 0.01);
}

// The centres are 60 apart and the radii 50, so the crossings lie 30 along and sqrt(2500 - 900) =
// 40 to either side. The cursor is about 2.24 from the one at (130, 60).
TEST_F(Fangtest, ZweiKreiseSchneidenSich)
{
    bogen(100, 100, 50, 0, 360);
    bogen(160, 100, 50, 0, 360);
    // Crossings at (130, 100 -+ 40).
    pw.fangen_schnitt_kreise = 1;
    const Ziel z = suchen(131, 62);
    EXPECT_NEAR(z.x, 130, 0.05);
    EXPECT_NEAR(z.y, 60, 0.05);
    pw.fangen_schnitt_kreise = 0;
    // The line/circle switch must not stand in for the circle/circle switch, although a circle
    // takes part in both.
    pw.fangen_schnitt_linie_kreis = 1;
    suchen(131, 62);
    EXPECT_EQ(pw.fang_gefunden, 0);
}

// The first polygon's edge along y = 100 crosses the second's edge along x = 100 at (100, 100). A
// negative style makes a polygon filled, and the fills of both together decide which switch
// applies.
TEST_F(Fangtest, PolygonschnitteNachFuellungUndSchalter)
{
    struct Fall {
        int16_t stil1, stil2;
        uint8_t linien, linie_polygon, polygone;
        uint8_t erwartet;
    };
    // Each pairing has two rows: the first turns on just the responsible switch and expects a hit,
    // the second turns on just the other two and expects none.
    const Fall faelle[] = {
        {1, 1, 1, 0, 0, 1},   {1, 1, 0, 1, 1, 0},  // two unfilled: the line/line switch
        {-1, 1, 0, 1, 0, 1},  {-1, 1, 1, 0, 1, 0}, // filled and unfilled: the line/polygon switch
        {-1, -1, 0, 0, 1, 1}, {-1, -1, 1, 1, 0, 0}, // two filled: the polygon/polygon switch
    };
    for (const Fall& f : faelle) {
        SetUp();
        polygon({{50, 100}, {150, 100}, {150, 200}}, f.stil1);
        polygon({{100, 50}, {100, 150}, {20, 150}}, f.stil2);
        pw.fangen_schnitt_linien = f.linien;
        pw.fangen_schnitt_linie_polygon = f.linie_polygon;
        pw.fangen_schnitt_polygone = f.polygone;
        const Ziel z = suchen(102, 102);
        EXPECT_EQ(pw.fang_gefunden, f.erwartet) << f.stil1 << "/" << f.stil2;
        if (f.erwartet) {
            EXPECT_NEAR(z.x, 100, 1e-9);
            EXPECT_NEAR(z.y, 100, 1e-9);
        }
    }
}

TEST_F(Fangtest, LinieGegenPolygon)
{
    polygon({{50, 100}, {150, 100}, {150, 200}}, -1);
    linie(100, 50, 100, 150);
    pw.fangen_schnitt_linie_polygon = 1;
    const Ziel z = suchen(98, 103);
    EXPECT_EQ(pw.fang_gefunden, 1);
    EXPECT_NEAR(z.x, 100, 1e-9);
    EXPECT_NEAR(z.y, 100, 1e-9);
    // An unfilled polygon needs the line/line switch.
    SetUp();
    linie(100, 50, 100, 150);
    polygon({{50, 100}, {150, 100}, {150, 200}}, 1);
    pw.fangen_schnitt_linie_polygon = 1;
    suchen(98, 103);
    EXPECT_EQ(pw.fang_gefunden, 0);
    // Adding the line/line switch is the one change between the miss above and this hit, which
    // rules out geometry or reach as the cause.
    pw.fangen_schnitt_linien = 1;
    suchen(98, 103);
    EXPECT_EQ(pw.fang_gefunden, 1);
}

TEST_F(Fangtest, TrimmenLinieAnKreis)
{
    const int32_t kreis = bogen(200, 150, 30, 0, 360);
    const int32_t sekante = linie(100, 150, 300, 150);
    model::Tschnittpunkte s = schnittpunkte_linie_bogen_berechnen(sekante, kreis);
    ASSERT_EQ(s.anzahl, 2);
    // The test does not rely on which crossing comes back first, so the x values are sorted before
    // they are compared.
    const double xa = std::min(s.x1, s.x2);
    const double xb = std::max(s.x1, s.x2);
    EXPECT_NEAR(xa, 170, 0.05);
    EXPECT_NEAR(xb, 230, 0.05);
    EXPECT_NEAR(s.y1, 150, 0.05);
    EXPECT_NEAR(s.y2, 150, 0.05);
    // The calculation also leaves the circle's radius in the shared pw.radius_x.
    EXPECT_NEAR(pw.radius_x, 30, 1e-9);

    // A tangent touches: its grazing chord hits all lie at the touching point.
    const int32_t tangente = linie(100, 120, 300, 120);
    s = schnittpunkte_linie_bogen_berechnen(tangente, kreis);
    ASSERT_GE(s.anzahl, 1);
    EXPECT_NEAR(s.x1, 200, 1.5);
    EXPECT_NEAR(s.y1, 120, 0.05);
    if (s.anzahl == 2) {
        EXPECT_NEAR(s.x2, 200, 1.5);
    }

    // A line that misses.
    const int32_t vorbei = linie(100, 100, 300, 100);
    // The line at y = 100 runs 20 above the top of the circle at y = 120, so no chord can reach
    // it.
    s = schnittpunkte_linie_bogen_berechnen(vorbei, kreis);
    EXPECT_EQ(s.anzahl, 0);
}

TEST_F(Fangtest, TrimmenSteileSekanteGibtBeideKreuzungen)
{
    // A crossing near a half unit must not make a second point out of the
    // neighbouring chord of the same crossing.
    const int32_t kreis = bogen(100, 100, 40, 0, 360);
    for (double x : {89.12, 65.07, 106.325, 70.953}) {
        const int32_t l = linie(x, 0, x, 250);
        model::Tschnittpunkte s = schnittpunkte_linie_bogen_berechnen(l, kreis);
        ASSERT_EQ(s.anzahl, 2) << x;
        // Half the chord length follows from Pythagoras. For x = 89.12 it is sqrt(1600 - 118.37) =
        // 38.49, so the crossings lie at y = 61.51 and 138.49, and the two points must be 76.98
        // apart. Two points from the same crossing would fail here.
        const double h = std::sqrt(40 * 40 - (x - 100) * (x - 100));
        EXPECT_NEAR(std::fabs(s.y1 - s.y2), 2 * h, 0.1) << x;
    }
}

// The touching point is the world origin, so a result with both coordinates zero must still be
// counted.
TEST_F(Fangtest, TrimmenAmWeltnullpunkt)
{
    const int32_t kreis = bogen(0, 30, 30, 0, 360);
    const int32_t l = linie(-100, 0, 100, 0); // tangent at (0, 0)
    model::Tschnittpunkte s = schnittpunkte_linie_bogen_berechnen(l, kreis);
    ASSERT_GE(s.anzahl, 1);
    EXPECT_NEAR(s.x1, 0, 1.5);
    EXPECT_NEAR(s.y1, 0, 0.05);
}

TEST_F(Fangtest, TrimmenLinieAnPolygonUndSpline)
{
    const int32_t l = linie(0, 50, 300, 50);
    const int32_t p = polygon({{100, 0}, {100, 100}, {200, 100}, {200, 0}});
    model::Tschnittpunkte s = schnittpunkte_linie_kurve_berechnen(l, p);
    ASSERT_EQ(s.anzahl, 2);
    // Here the order matters too: the crossing at x = 100 is expected first.
    EXPECT_NEAR(s.x1, 100, 1e-9);
    EXPECT_NEAR(s.x2, 200, 1e-9);
    EXPECT_NEAR(s.y2, 50, 1e-9);

    // A Bézier arch from (100, 100) over y = 0 back to (200, 100) crosses y = 50 twice.
    model::bezier_hinzufuegen(0, 100, 100, 120, -30, 180, -30, 200, 100);
    const int32_t b = stempeln();
    s = schnittpunkte_linie_kurve_berechnen(l, b);
    ASSERT_EQ(s.anzahl, 2);
    EXPECT_NEAR(s.y1, 50, 1e-6);
    // The arch is symmetric about x = 150, where it reaches y = (100 - 90 - 90 + 100) / 8 = 2.5.
    // One crossing of y = 50 therefore lies on each side.
    EXPECT_LT(s.x1, 150);
    EXPECT_GT(s.x2, 150);
}

TEST_F(Fangtest, TrimmenKreisGegenKreis)
{
    const int32_t a = bogen(100, 100, 50, 0, 360);
    const int32_t b = bogen(160, 100, 50, 0, 360);
    model::Tschnittpunkte s = schnittpunkte_bogen_bogen_berechnen(a, b);
    ASSERT_GE(s.anzahl, 2);
    EXPECT_NEAR(s.x1, 130, 0.5);
    EXPECT_NEAR(s.x2, 130, 0.5);
    // Comparing the y values proves that the two points are the different crossings at y = 60 and
    // y = 140, not two chord hits at one of them.
    EXPECT_NEAR(std::fabs(s.y1 - s.y2), 80, 0.5);

    const int32_t fern = bogen(400, 100, 20, 0, 360);
    int verarbeitet = 0;
    // The hook counts its calls: the calculation for two arcs must let events be processed even
    // when it ends without a crossing.
    platform::oberflaeche().ereignisse_verarbeiten = [&] { ++verarbeitet; };
    s = schnittpunkte_bogen_bogen_berechnen(a, fern);
    EXPECT_EQ(s.anzahl, 0);
    EXPECT_GT(verarbeitet, 0);
}

// The line meets the full circle at x = 100 -+ sqrt(2500 - 400), about 54.2 and 145.8, both on the
// missing lower half. With the third argument true they count, and the end angle in pw is left at
// 360.
TEST_F(Fangtest, HalbkreisZaehltBeimTrimmenAlsVollkreis)
{
    const int32_t bogen_oben = bogen(100, 100, 50, 0, 180);
    const int32_t l = linie(0, 120, 300, 120); // below the centre: misses the upper half
    model::Tschnittpunkte s = schnittpunkte_linie_bogen_berechnen(l, bogen_oben);
    EXPECT_EQ(s.anzahl, 0);
    s = schnittpunkte_linie_bogen_berechnen(l, bogen_oben, true);
    EXPECT_EQ(s.anzahl, 2);
    EXPECT_EQ(pw.bogenwinkel[1], 360);
}
