// Element searches of the tools: lines and polygon edges, other lines, wall
// faces, arcs, curves and polygons under a point.

#include "auswahltest.h"
#include "model/modellwerte.h"
#include "model/suche.h"

using namespace model;

namespace {

class Suche : public Auswahltest {
protected:
    void SetUp() override
    {
        Auswahltest::SetUp();
        ebenen_einrichten();
        // The distances in the tests below are chosen around this radius: hits lie within 5 view
        // units, misses beyond.
        pw.fangradius = 5;
    }
    static int32_t wand(double x1, double y1, double x2, double y2)
    {
        linie_art12_hinzufuegen(0, x1, y1, x2, y2);
        // The element is stamped as part of the current step, since searches are meant to see
        // current elements only.
        stempeln();
        return pw.einfuegeposition;
    }
};

TEST_F(Suche, LinienNachModus)
{
    // The value 62 sets this line apart: mode 0 passes over it although it is only 1 away, and
    // mode 1 finds it.
    const int32_t hilfs = linie(0, 0, 100, 0, 62);
    const int32_t poly = polygon({{0, 10}, {100, 10}, {100, 50}});
    int32_t pos = -1;
    linie_an_punkt_suchen(50, 1, 0, pos, pw.funktionsnummer);
    EXPECT_EQ(pos, 0);
    linie_an_punkt_suchen(50, 1, 1, pos, pw.funktionsnummer);
    EXPECT_EQ(pos, hilfs);
    linie_an_punkt_suchen(98, 30, 1, pos, pw.funktionsnummer);
    EXPECT_EQ(pos, poly);
    // The point (98, 30) is 2 away from the edge between the second and third corner, so the edge
    // number is 2.
    EXPECT_EQ(pw.polygonkante, 2);
    linie_an_punkt_suchen(98, 30, 0, pos, pw.funktionsnummer);
    EXPECT_EQ(pos, 0);
    EXPECT_EQ(model::modellwerte.erweiterte_suche, 0);
}

TEST_F(Suche, NaechsteLinieUnabhaengigVonDerReihenfolge)
{
    for (bool nah_zuerst : {true, false}) {
        objektspeicher_initialisieren();
        schritte_zuruecksetzen();
        schritt_beginnen();
        int32_t nah = 0;
        // The lines lie 2 and 3 away, both within the radius, so only the distance may decide and
        // not which was drawn first.
        if (nah_zuerst) nah = linie(0, 2, 100, 2);
        linie(0, -3, 100, -3);
        if (!nah_zuerst) nah = linie(0, 2, 100, 2);
        int32_t pos = 0;
        linie_an_punkt_suchen(50, 0, 0, pos, pw.funktionsnummer);
        EXPECT_EQ(pos, nah);
    }
}

TEST_F(Suche, GenauImFangradius)
{
    // World = view * zoom: a line at y 11 is 5.5 pixels from y 0 at zoom 2.
    pw.zoomfaktor = 2;
    const int32_t a = linie(0, 5, 100, 5);
    int32_t pos = 0;
    linie_an_punkt_suchen(50, 0, 0, pos, pw.funktionsnummer);
    EXPECT_EQ(pos, a);
    linie_datensatz(a)->y1 = linie_datensatz(a)->y2 = 11;
    linie_an_punkt_suchen(50, 0, 0, pos, pw.funktionsnummer);
    EXPECT_EQ(pos, 0);
    // The stored zoom of an earlier pick halves the distance.
    model::modellwerte.suchzoom = 4;
    // With the stored zoom 4 in place of 2, the distance becomes 11 / 4 = 2.75 and the line is in
    // reach again.
    model::modellwerte.suchzoom_verwenden = 1;
    linie_an_punkt_suchen(50, 0, 0, pos, pw.funktionsnummer);
    EXPECT_EQ(pos, a);
}

TEST_F(Suche, GesperrteNurMitModusEins)
{
    const int32_t b = bogen(50, 50, 20, 0, 360);
    fixiermarke_setzen(b, 1);
    int32_t pos = 0;
    bogen_an_punkt_suchen(70, 50, 0, pos, pw.funktionsnummer);
    EXPECT_EQ(pos, 0);
    bogen_an_punkt_suchen(70, 50, 1, pos, pw.funktionsnummer);
    EXPECT_EQ(pos, b);
}

TEST_F(Suche, AndereLinie)
{
    const int32_t a = linie(0, 0, 100, 0);
    int32_t pos = -1;
    // Line a lies exactly under the point but is the one excluded, so nothing is found until b
    // exists 3 away.
    andere_linie_an_punkt_suchen(50, 0, a, pos, pw.funktionsnummer);
    EXPECT_EQ(pos, 0);
    const int32_t b = linie(0, 3, 100, 3);
    andere_linie_an_punkt_suchen(50, 0, a, pos, pw.funktionsnummer);
    EXPECT_EQ(pos, b);
}

TEST_F(Suche, MauerlinienpaarSuchtDieAndereSeite)
{
    anfang();
    const int32_t weiter = wand(200, 0, 300, 0); // collinear continuation of the same face
    const int32_t innen = wand(0, 36.5, 100, 36.5);
    const int32_t aussen = wand(0, 0, 100, 0);
    ende();
    const int32_t fremd = wand(0, 20, 100, 20); // behind the group end: not searched
    (void)fremd;
    int32_t w = -1, p = -1;
    mauerlinienpaar_an_punkt_suchen(50, 1, w, p, pw.funktionsnummer);
    EXPECT_EQ(w, aussen);
    EXPECT_EQ(p, innen);
    EXPECT_DOUBLE_EQ(pw.klickpunkt3_y, 36.5);
    (void)weiter;

    mauerlinienpaar_an_punkt_suchen(250, 1, w, p, pw.funktionsnummer);
    EXPECT_EQ(w, weiter);
    // The inner face spans only x 0 to 100, yet it is the partner for a click at x 250 as well.
    EXPECT_EQ(p, innen);

    // The 77 shows that a miss sets the first result to 0 and leaves the second untouched, so a
    // caller must test the first before using the second.
    p = 77;
    mauerlinienpaar_an_punkt_suchen(500, 500, w, p, pw.funktionsnummer);
    EXPECT_EQ(w, 0);
    EXPECT_EQ(p, 77);
}

TEST_F(Suche, GefuellterKreisBisZumFangradiusAusserhalb)
{
    const int32_t k = bogen(100, 100, 20, 0, 360, -1);
    int32_t pos = 0;
    // The rim is at x 120: 100 and 119 lie inside, 124 is 4 outside and still caught, while 127 is
    // 7 outside.
    for (int32_t x : {100, 119, 124}) {
        bogen_an_punkt_suchen(x, 100, 0, pos, pw.funktionsnummer);
        EXPECT_EQ(pos, k) << x;
    }
    bogen_an_punkt_suchen(127, 100, 0, pos, pw.funktionsnummer);
    EXPECT_EQ(pos, 0);
}

TEST_F(Suche, KurvenUndPolygone)
{
    model::bezier_hinzufuegen(0, 0, 0, 30, 60, 70, 60, 100, 0);
    stempeln();
    const int32_t kurve = pw.einfuegeposition;
    const int32_t p1 = polygon({{200, 0}, {300, 0}, {300, 100}, {200, 100}});
    const int32_t p2 = polygon({{250, 50}, {350, 50}, {350, 150}, {250, 150}});
    int32_t pos = 0;
    kurve_an_punkt_suchen(0, 0, 0, pos, pw.funktionsnummer);
    EXPECT_EQ(pos, kurve);
    // At x 50 the curve has risen to y 45, so this point is 25 away from it.
    kurve_an_punkt_suchen(50, 20, 0, pos, pw.funktionsnummer);
    EXPECT_EQ(pos, 0);
    // This point lies in both squares and the one drawn later wins, whereas (210, 10) lies in the
    // first alone.
    polygon_an_punkt_suchen(275, 75, 0, pos, pw.funktionsnummer);
    EXPECT_EQ(pos, p2);
    polygon_an_punkt_suchen(210, 10, 0, pos, pw.funktionsnummer);
    EXPECT_EQ(pos, p1);
    polygon_an_punkt_suchen(400, 400, 0, pos, pw.funktionsnummer);
    EXPECT_EQ(pos, 0);
}

} // namespace
