// The snap search: every kind of target, the rules that pick among several,
// the grid, the ruler steps, the angle grid and the wall module.

#include "fangtest.h"

#include <cmath>
#include <functional>

#include "model/bemassung.h"
#include "model/berechnungen.h"
#include "model/funktionen.h"
#include "picking/fang.h"
#include "picking/pickingwerte.h"
#include "model/elementzugriff.h"
#include "model/objektspeicher.h"
#include "picking/schnitt.h"
#include "picking/treffer.h"
#include "platform/zahlen.h"
#include "platform/system.h"
#include "platform/oberflaeche.h"

using model::pw;
using picking::fangpunkt_suchen;

namespace {

// A snap result in view pixels, the same units as the cursor passed in. Whether anything was
// actually found is not part of it; that stays in pw.fang_gefunden until the next search.
struct Ziel {
    double x, y;
};

// Both outputs start at 0, so a test that gets the cursor back knows the search wrote it there.
// Read pw.fang_gefunden straight after the call, because a second call replaces it.
Ziel suchen(int X, int Y)
{
    double x = 0, y = 0;
    fangpunkt_suchen(X, Y, x, y);
    return {x, y};
}

// One row of the table below. The drawing is held as a function because the rows are created
// before a fixture is set up; the test body runs it once the store is ready.
struct Fangfall {
    const char* name;
    std::function<void()> aufbauen;  // drawing and switches
    int X, Y;                        // cursor
    double x, y;                     // expected point
};

// The rows call the drawing helpers from lambdas outside any class, so those helpers have to stay
// public and static in Fangtest.
class Fangarten : public Fangtest, public ::testing::WithParamInterface<Fangfall> {};

} // namespace

TEST_P(Fangarten, FindetDasZielAmErwartetenPunkt)
{
    const Fangfall& f = GetParam();
    f.aufbauen();
    const Ziel z = suchen(f.X, f.Y);
    EXPECT_NEAR(z.x, f.x, 1e-6) << f.name;
    EXPECT_NEAR(z.y, f.y, 1e-6) << f.name;
    // The flag is checked besides the point, since a search without a target also returns a point,
    // namely the cursor.
    EXPECT_EQ(pw.fang_gefunden, 1) << f.name;
}

// The generated test names use only the index, because GoogleTest allows just letters, digits and
// underscores there. The readable case name, which may hold spaces and colons, appears in the
// failure message instead.
INSTANTIATE_TEST_SUITE_P(
    Ziele, Fangarten,
    ::testing::Values(
        Fangfall{"Endpunkt",
                 [] {
                     Fangtest::linie(100, 100, 200, 100);
                     pw.fangen_endpunkte = 1;
                 },
                 102, 103, 100, 100},
        Fangfall{"Linienmitte",
                 [] {
                     Fangtest::linie(100, 100, 200, 100);
                     pw.fangen_mittelpunkte = 1;
                 },
                 151, 102, 150, 100},
        Fangfall{"Linienkante",
                 [] {
                     Fangtest::linie(100, 100, 200, 100);
                     pw.fangen_kanten = 1;
                 },
                 130, 103, 130, 100},
        Fangfall{"Schraege Kante",
                 [] {
                     // The foot of the perpendicular from (152, 148) lies halfway along the
                     // diagonal: (52 + 48) / 200 = 0.5, which gives (150, 150), about 2.8 pixels
                     // from the cursor.
                     Fangtest::linie(100, 100, 200, 200);
                     pw.fangen_kanten = 1;
                 },
                 152, 148, 150, 150},
        Fangfall{"Kreismitte",
                 [] {
                     Fangtest::bogen(300, 200, 50, 0, 360);
                     pw.fangen_mittelpunkte = 1;
                 },
                 302, 201, 300, 200},
        Fangfall{"Quadrant oben",
                 [] {
                     Fangtest::bogen(300, 200, 50, 0, 360);
                     pw.fangen_quadranten = 1;
                 },
                 301, 152, 300, 150},
        Fangfall{"Bogenanfang",
                 [] {
                     // Angles run counterclockwise on a screen whose y grows downwards: 0 degrees
                     // is (350, 200) and 90 degrees is (300, 150), above the centre.
                     Fangtest::bogen(300, 200, 50, 0, 90);
                     pw.fangen_endpunkte = 1;
                 },
                 349, 202, 350, 200},
        Fangfall{"Bogenende",
                 [] {
                     Fangtest::bogen(300, 200, 50, 0, 90);
                     pw.fangen_endpunkte = 1;
                 },
                 302, 152, 300, 150},
        Fangfall{"Polygonecke",
                 [] {
                     Fangtest::polygon({{10, 10}, {60, 10}, {60, 40}});
                     pw.fangen_endpunkte = 1;
                 },
                 58, 38, 60, 40},
        Fangfall{"Polygonkantenmitte",
                 [] {
                     Fangtest::polygon({{10, 10}, {60, 10}, {60, 40}});
                     pw.fangen_mittelpunkte = 1;
                 },
                 36, 12, 35, 10},
        Fangfall{"Polygonkante",
                 [] {
                     Fangtest::polygon({{10, 10}, {60, 10}, {60, 40}});
                     pw.fangen_kanten = 1;
                 },
                 62, 25, 60, 25},
        Fangfall{"Bildecke gegenueber",
                 [] {
                     // A picture is given by three corners. The fourth follows from them as (160 +
                     // 100 - 100, 100 + 140 - 100) = (160, 140) and has to be a target too.
                     Fangtest::bild(100, 100, 160, 100, 100, 140);
                     pw.fangen_endpunkte = 1;
                 },
                 158, 141, 160, 140},
        Fangfall{"Bildseite",
                 [] {
                     // The side at y = 140 runs from the third given corner to the derived fourth
                     // one, so this edge also depends on the computed corner.
                     Fangtest::bild(100, 100, 160, 100, 100, 140);
                     pw.fangen_kanten = 1;
                 },
                 130, 143, 130, 140},
        Fangfall{"Bezier-Ende",
                 [] {
                     model::bezier_hinzufuegen(0, 10, 10, 30, 50, 60, 50, 80, 10);
                     Fangtest::stempeln();
                     pw.fangen_endpunkte = 1;
                 },
                 78, 12, 80, 10},
        Fangfall{"Hoehenkote: dritter Punkt auf der Hoehe des zweiten",
                 [] {
                     // The expected point is none of the four given ones: it takes x = 90 from the
                     // third and y = 20 from the second.
                     model::bemassung_hinzufuegen(12, 0, 10, 10, 50, 20, 90, 70, 120, 80, 0, 0);
                     Fangtest::stempeln();
                     pw.fangen_endpunkte = 1;
                 },
                 91, 22, 90, 20},
        Fangfall{"Nullpunkt ohne Schalter",
                 [] {
                     pw.nullpunkt_x = 40;
                     pw.nullpunkt_y = 30;
                     pw.rasterfang = 1;
                     // The wide spacing keeps the grid's own points far from the cursor, so that
                     // the hit at (40, 30) comes from the zero point.
                     pw.rasterabstand_x = pw.rasterabstand_y = 1000;
                 },
                 42, 31, 40, 30},
        Fangfall{"Bezugspunkt",
                 [] {
                     pw.referenzpunkt_x = 70;
                     pw.referenzpunkt_y = 80;
                     pw.fangen_endpunkte = 1;
                 },
                 73, 81, 70, 80},
        Fangfall{"Rasterpunkt",
                 [] {
                     pw.rasterfang = 1;
                     // Grid points are counted from this origin and not from zero: 23 = 3 + 20 and
                     // 24 = 4 + 20.
                     pw.rasterursprung_x = 3;
                     pw.rasterursprung_y = 4;
                 },
                 27, 21, 23, 24},
        Fangfall{"Auswahlrahmenmitte",
                 [] {
                     pw.funktionsnummer = model::fnr::markieren;
                     // The pointer function snaps here because a selection exists; without one it
                     // returns the raw cursor, as a later test shows. The target is the middle of
                     // the frame: (100 + 200) / 2 = 150 and (100 + 160) / 2 = 130.
                     pw.auswahl_vorhanden = 1;
                     pw.auswahlrahmen = {100, 100, 200, 160};
                     pw.fangen_endpunkte = 1;
                 },
                 151, 131, 150, 130}),
    [](const ::testing::TestParamInfo<Fangfall>& i) { return "Fall" + std::to_string(i.index); });

// The cursor stands 0.9 pixels outside the ring at 45 degrees. The result need not be the nearest
// degree, so the test asks only for the right radius, a whole-degree angle and a distance of at
// most 4, the radius of 5 less one.
TEST_F(Fangtest, KreiskanteGibtEinenGanzgradpunktAufDemKreisInReichweite)
{
    bogen(300, 200, 50, 0, 360);
    pw.fangen_kanten = 1;
    const Ziel z = suchen(336, 164);
    const double r = std::hypot(z.x - 300, z.y - 200);
    EXPECT_NEAR(r, 50, 1e-6);
    // The y difference is reversed because view y grows downwards while angles grow
    // counterclockwise. The tolerance on the angle is wider than the one on the radius.
    const double winkel = std::atan2(200 - z.y, z.x - 300) * 180 / M_PI;
    EXPECT_NEAR(winkel, std::round(winkel), 1e-3);
    EXPECT_LE(std::hypot(z.x - 336, z.y - 164), 4.0);
    // Away from the ring the edge offers nothing.
    const Ziel mitte = suchen(300, 200);
    EXPECT_EQ(pw.fang_gefunden, 0);
    EXPECT_EQ(mitte.x, 300);
}

// The edge of a circle offers its whole-degree points; those too far round
// from the cursor are passed over without computing them. Every cursor in a
// band round the ring must snap where taking every degree in turn snaps
// (the first within the radius, then any nearer than the radius less one):
// turned, zoomed and scrolled circles, arcs across zero, a small circle.
TEST_F(Fangtest, KreiskanteWieJederGradGeprueft)
{
    // Centre, radius and angles describe the arc in world units; zoom and scroll describe the view
    // it is searched in. Angles may be negative or exceed 360, which makes an arc run across zero.
    struct Fall {
        double mx, my, r;
        float a0, a1, drehung;
        double zoom, versatz_x, versatz_y;
    };
    const Fall faelle[] = {
        {300, 200, 50, 0, 360, 0, 1, 0, 0},      {300, 200, 50, 0, 360, 30, 1, 0, 0},
        {260, 220, 40, -60, 100, 200, 0.5, 40, -30}, {300, 200, 80, 10, 350, -75, 2, 150, 100},
        {300, 200, 4, 0, 360, 0, 1, 0, 0},       {300, 250, 120, 200, 380, 15, 1.5, 0, 0},
    };
    pw.fangen_kanten = 1;
    for (const Fall& f : faelle) {
        // Each case starts from an empty store, so that the arc of the case before cannot supply a
        // target.
        model::objektspeicher_initialisieren();
        model::schritte_zuruecksetzen();
        model::schritt_beginnen();
        // The arc is added under a neutral view, and the view of the case is set only afterwards,
        // so no case is built under the zoom left by the previous one.
        pw.zoomfaktor = 1;
        pw.versatz_x = pw.versatz_y = 0;
        model::bogen_hinzufuegen(0, f.mx, f.my, f.r, f.r, f.a0, f.a1, f.drehung);
        const int32_t b = stempeln();
        pw.zoomfaktor = f.zoom;
        pw.versatz_x = f.versatz_x;
        pw.versatz_y = f.versatz_y;
        // The reference walk uses the arc as the store returns it, not the table row, so it works
        // with the angles and radii actually stored.
        const model::tbogendaten g = model::bogen_lesen(b);
        SCOPED_TRACE(testing::Message() << "arc " << g.startwinkel << ".." << g.endwinkel << " turned " << g.drehwinkel
                                        << " zoom " << f.zoom);
        // Ring size and centre in view pixels. In the fourth case a radius of 80 at zoom 2 becomes
        // 40, and the centre becomes ((300 - 150) / 2, (200 - 100) / 2) = (75, 50).
        const double rs = g.rx / pw.zoomfaktor;
        const double cx = (g.mx - pw.versatz_x) / pw.zoomfaktor, cy = (g.my - pw.versatz_y) / pw.zoomfaktor;
        const double r = pw.fangradius;
        int gefunden = 0;
        // The scanned square reaches two pixels past the snap radius on every side, so cursors
        // that must not snap are compared as well.
        for (int Y = int(cy - rs - r - 2); Y <= int(cy + rs + r + 2); ++Y)
            for (int X = int(cx - rs - r - 2); X <= int(cx + rs + r + 2); ++X) {
                const double wx = X * pw.zoomfaktor + pw.versatz_x, wy = Y * pw.zoomfaktor + pw.versatz_y;
                // The cursor itself is the expected result until a degree point is accepted. The
                // huge start value lets the first point within the radius through.
                double ex = X, ey = Y, bester = 1e7;
                // The ring test comes first, as a cursor outside the ring's reach gets no edge
                // point. It works in world units, hence the conversion of X and Y.
                if (picking::kreisring_treffer_pruefen(g.mx, g.my, g.rx, g.ry, wx, wy)) {
                    int32_t t = platform::runden(g.startwinkel);
                    // The loop tests its end after the step, so an arc whose rounded start and end
                    // agree still offers one point. Otherwise the end degree is left out: a full
                    // circle from 0 to 360 is walked from 0 to 359.
                    do {
                        double px = 0, py = 0;
                        picking::bogenpunkt_berechnen(g.mx, g.my, g.rx, g.ry, g.drehwinkel, t, px, py);
                        const double vx = (px - pw.versatz_x) / pw.zoomfaktor, vy = (py - pw.versatz_y) / pw.zoomfaktor;
                        const double d = std::hypot(vx - X, vy - Y);
                        if (d < bester && d <= r) {
                            // The limit becomes the radius less one, not the distance just found.
                            // With radius 5, every later point closer than 4 therefore replaces
                            // the one before, and the last of them stays, even if an earlier one
                            // was nearer.
                            bester = r - 1;
                            ex = vx;
                            ey = vy;
                        }
                        ++t;
                    } while (t < platform::runden(g.endwinkel));
                }
                const Ziel z = suchen(X, Y);
                // Exact equality is intended: skipping degrees may save work but must not alter a
                // single bit of the result. ASSERT stops at the first differing cursor instead of
                // reporting the whole band.
                ASSERT_EQ(z.x, ex) << X << "," << Y;
                ASSERT_EQ(z.y, ey) << X << "," << Y;
                gefunden += pw.fang_gefunden;
            }
        // Guards against a case in which both sides agree merely because nothing ever snaps.
        EXPECT_GT(gefunden, 10);
    }
}

TEST_F(Fangtest, OhneZielInReichweiteBleibtDerCursor)
{
    linie(100, 100, 200, 100);
    alle_schalter(1);
    // The cursor is 80 pixels below the line, so even with the switches on the search has to hand
    // back the cursor unchanged.
    const Ziel z = suchen(150, 180);
    EXPECT_EQ(z.x, 150);
    EXPECT_EQ(z.y, 180);
    EXPECT_EQ(pw.fang_gefunden, 0);
}

TEST_F(Fangtest, RadiusGrenzeGehoertDazu)
{
    linie(100, 100, 200, 100);
    pw.fangen_endpunkte = 1;
    // The offsets 3 and 4 give a distance of exactly 5, which still counts. One pixel further, at
    // (104, 104), it is about 5.66 and the end point is out of reach.
    suchen(103, 104); // exactly 5 away
    EXPECT_EQ(pw.fang_gefunden, 1);
    suchen(104, 104);
    EXPECT_EQ(pw.fang_gefunden, 0);
}

TEST_F(Fangtest, KanteHaeltGegenEndpunktInRadiusMinusEinhalb)
{
    // The end point lies 4.5 pixels from the cursor: it would have to be nearer than r - 1.
    linie(100, 100, 200, 100);
    pw.fangen_kanten = pw.fangen_endpunkte = 1;
    const Ziel z = suchen(104, 102);
    EXPECT_NEAR(std::hypot(104 - 100, 102 - 100), 4.472, 1e-3);
    EXPECT_EQ(z.x, 104);
    EXPECT_EQ(z.y, 100);
    // A nearer end point replaces the edge.
    const Ziel n = suchen(101, 101);
    // The edge foot (101, 100) is only 1 pixel away and the end point 1.41, yet the end point
    // wins: it needs to be closer than 4, not closer than the edge.
    EXPECT_EQ(n.x, 100);
    EXPECT_EQ(n.y, 100);
}

// Both upper line ends are 2 pixels from the cursor. The line drawn first keeps the snap, so
// between end points an equal distance does not replace; the order of elements in the store
// decides.
TEST_F(Fangtest, GleicherAbstandBehaeltDasErsteZiel)
{
    linie(100, 100, 100, 50);
    linie(104, 100, 104, 150);
    pw.fangen_endpunkte = 1;
    const Ziel z = suchen(102, 100);
    EXPECT_EQ(z.x, 100);
}

TEST_F(Fangtest, GeloeschteRueckgaengigeUndGezogeneElementeSindKeineZiele)
{
    const int32_t a = linie(100, 100, 200, 100);
    pw.fangen_endpunkte = 1;
    model::undoschritt_setzen(a, -1);
    suchen(101, 101);
    EXPECT_EQ(pw.fang_gefunden, 0);
    // An element whose step lies after the current one belongs to an undone change and must be
    // ignored like the one marked -1 above.
    model::undoschritt_setzen(a, int8_t(pw.undoschritt + 1));
    suchen(101, 101);
    EXPECT_EQ(pw.fang_gefunden, 0);
    model::undoschritt_setzen(a, pw.undoschritt);
    // While a selection is being moved, its own elements must not attract the cursor. Selection
    // mark and function count together: with the line function the same marked line is a target
    // again.
    model::auswahlmarke_setzen(a, 1);
    pw.funktionsnummer = model::fnr::verschieben;
    suchen(101, 101);
    EXPECT_EQ(pw.fang_gefunden, 0);
    pw.funktionsnummer = model::fnr::linie;
    suchen(101, 101);
    EXPECT_EQ(pw.fang_gefunden, 1);
}

TEST_F(Fangtest, ZeigerOhneAuswahlGibtDenRohenCursor)
{
    linie(100, 100, 200, 100);
    alle_schalter(1);
    pw.lineal_sichtbar = 1;
    pw.linealteilung = 7;
    pw.winkelraster = 1;
    pw.funktionsnummer = model::fnr::markieren;
    const Ziel z = suchen(101, 103);
    EXPECT_EQ(z.x, 101);
    EXPECT_EQ(z.y, 103);
    // Editing a single object lifts the rule for the pointer: the same cursor, 3.2 pixels from the
    // line's end, now snaps to it.
    pw.einzelobjekt_bearbeitung = 1;
    const Ziel e = suchen(101, 103);
    EXPECT_EQ(e.x, 100);
}

TEST_F(Fangtest, GruppenZaehlenNurMitTrefferndemGruppenrahmen)
{
    model::gruppenanfang_hinzufuegen();
    const int32_t g = stempeln();
    const int32_t l = linie(100, 100, 200, 100);
    model::gruppenende_hinzufuegen();
    stempeln();
    auto* gd = model::gruppe_datensatz(g);
    ASSERT_NE(gd, nullptr);
    // The box is set by hand to the extent of the line. It has no height, and such a flat box must
    // still let its members be searched.
    gd->min_x = 100, gd->min_y = 100, gd->max_x = 200, gd->max_y = 100;
    pw.fangen_endpunkte = 1;
    suchen(101, 101);
    EXPECT_EQ(pw.fang_gefunden, 1);
    // A group box that misses the window hides the elements inside.
    gd->min_x = 500, gd->max_x = 600;
    suchen(101, 101);
    EXPECT_EQ(pw.fang_gefunden, 0);
    // The line itself has not moved and still lies under the cursor; only the box excludes it. It
    // must not be left with a search mark either.
    EXPECT_EQ(model::suchmarke_lesen(l), 0);
}

TEST_F(Fangtest, TexteSindNieZiele)
{
    model::text_hinzufuegen("Hallo", "Arial", 100, 100, 10, 100, 0, 0, 0, 0, 0, 0, 0, 0);
    stempeln();
    alle_schalter(1);
    suchen(100, 100);
    EXPECT_EQ(pw.fang_gefunden, 0);
}

TEST_F(Fangtest, VollkreisOhneEndpunkteUndQuadrantenAbStartwinkel)
{
    bogen(300, 200, 50, 30, 390);
    pw.fangen_endpunkte = 1;
    // The start point of a full circle is no end point.
    suchen(343, 175);
    EXPECT_EQ(pw.fang_gefunden, 0);
    pw.fangen_endpunkte = 0;
    pw.fangen_quadranten = 1;
    double qx = 0, qy = 0;
    // Quadrants are counted from the start angle: 30 + 90 = 120 degrees, about (275, 156.7). The
    // top of the circle at (300, 150) is over 25 pixels away and cannot be mistaken for it.
    picking::bogenpunkt_berechnen(300, 200, 50, 50, 0, 120, qx, qy);
    const Ziel z = suchen(int(std::lround(qx)), int(std::lround(qy)));
    EXPECT_NEAR(z.x, qx, 1e-9);
    EXPECT_NEAR(z.y, qy, 1e-9);
}

TEST_F(Fangtest, BogenVon30Bis200HatZweiQuadrantenpunkte)
{
    bogen(0, 0, 100, 30, 200);
    pw.fangen_quadranten = 1;
    int gefunden = 0;
    // The four candidates are the start angle plus multiples of 90. Only 30 and 120 lie on the
    // arc; 210 and 300 are past its end at 200.
    for (double t : {30.0, 120.0, 210.0, 300.0}) {
        double qx = 0, qy = 0;
        picking::bogenpunkt_berechnen(0, 0, 100, 100, 0, t, qx, qy);
        const Ziel z = suchen(int(std::lround(qx)), int(std::lround(qy)));
        if (pw.fang_gefunden && std::hypot(z.x - qx, z.y - qy) < 1e-9) ++gefunden;
    }
    EXPECT_EQ(gefunden, 2);
}

TEST_F(Fangtest, DurchgehendeHilfslinieEndetAmFensterrand)
{
    // Style 61 makes this a construction line that continues past its two points. With a slope of
    // 0.5 it meets the left window edge at (0, 50), which serves as its end point.
    linie(100, 100, 200, 150, 61);
    pw.fangen_endpunkte = 1;
    Ziel z = suchen(2, 51);
    EXPECT_NEAR(z.x, 0, 1e-9);
    EXPECT_NEAR(z.y, 50, 1e-9);
    pw.fangen_endpunkte = 0;
    pw.fangen_mittelpunkte = 1;
    // The middle is expected at (200, 150), not at (150, 125) halfway between the two given
    // points.
    z = suchen(199, 151);
    EXPECT_NEAR(z.x, 200, 1e-9);
    EXPECT_NEAR(z.y, 150, 1e-9);
}

TEST_F(Fangtest, PolylinieFaengtIhreEigenenPunkte)
{
    pw.funktionsnummer = model::fnr::polygonzug;
    pw.fangen_endpunkte = 1;
    // The points of the polyline being drawn are counted from index 1 and are not yet in the
    // store. Once another function is active, the same leftover values must no longer attract the
    // cursor.
    pw.polygonpunkte_x[1] = 40;
    pw.polygonpunkte_y[1] = 60;
    pw.polygonpunktanzahl = 1;
    const Ziel z = suchen(42, 62);
    EXPECT_EQ(z.x, 40);
    EXPECT_EQ(z.y, 60);
    pw.funktionsnummer = model::fnr::linie;
    suchen(42, 62);
    EXPECT_EQ(pw.fang_gefunden, 0);
}

TEST_F(Fangtest, HeftrandSeiteNachBlattformat)
{
    struct Fall {
        int breite, hoehe;
        uint8_t heftrand_links;
        bool links;
    };
    // The wide margin goes left or on top depending on the format. For 297 x 210 the flag moves it
    // from the top to the left; for the square sheet it stays on top although the flag is set.
    const Fall faelle[] = {{210, 297, 0, true},  {297, 210, 0, false}, {297, 210, 1, true},
                           {420, 297, 0, true},  {297, 420, 0, false}, {400, 400, 1, false}};
    for (const Fall& f : faelle) {
        pw.blatt_x = 10;
        pw.blatt_y = 20;
        pw.blattbreite = f.breite;
        pw.blatthoehe = f.hoehe;
        pw.heftrand_links = f.heftrand_links;
        const picking::Tblattrahmen r = picking::heftrahmen_berechnen();
        // The wide margin is 20 and the others 5: on the left that gives 10 + 20 = 30 and 20 + 5 =
        // 25, on top 10 + 5 = 15 and 20 + 20 = 40.
        EXPECT_EQ(r.links, f.links ? 30 : 15) << f.breite << "x" << f.hoehe;
        EXPECT_EQ(r.oben, f.links ? 25 : 40) << f.breite << "x" << f.hoehe;
        EXPECT_EQ(r.rechts, 10 + f.breite - 5);
        EXPECT_EQ(r.unten, 20 + f.hoehe - 5);
    }
}

TEST_F(Fangtest, BlattUndHeftrandSindZiele)
{
    pw.blattdarstellung = pw.blattrand = 1;
    pw.blatt_x = 10;
    pw.blatt_y = 20;
    pw.blattbreite = 297;
    pw.blatthoehe = 210;
    pw.fangen_quadranten = 1;
    // Corners whatever the switches.
    Ziel z = suchen(308, 228);
    EXPECT_EQ(z.x, 307);
    EXPECT_EQ(z.y, 230);
    // The frame corner: 5 mm in at the left, 20 mm at the top of an A4 oblong sheet.
    z = suchen(17, 42);
    EXPECT_EQ(z.x, 15);
    EXPECT_EQ(z.y, 40);
    // Edges with the edge switch.
    pw.fangen_kanten = 1;
    z = suchen(150, 22);
    EXPECT_EQ(z.x, 150);
    EXPECT_EQ(z.y, 20);
}

TEST_F(Fangtest, RasterfangGibtImmerEinenRasterpunkt)
{
    pw.rasterfang = 1;
    pw.rasterabstand_x = 10;
    pw.rasterabstand_y = 20;
    struct Fall {
        int X, Y;
        double x, y;
    };
    // Halves go away from the grid origin.
    for (const Fall& f : {Fall{14, 29, 10, 20}, Fall{15, 30, 20, 40}, Fall{-15, -30, -20, -40}, Fall{196, 251, 200, 260}}) {
        const Ziel z = suchen(f.X, f.Y);
        EXPECT_EQ(z.x, f.x) << f.X;
        EXPECT_EQ(z.y, f.y) << f.Y;
        EXPECT_EQ(pw.fang_gefunden, 1);
    }
    // A nearer element point wins.
    linie(102, 102, 150, 150);
    pw.fangen_endpunkte = 1;
    const Ziel z = suchen(103, 103);
    EXPECT_EQ(z.x, 102);
}

TEST_F(Fangtest, GedrehtesRasterLiegtAufDemGedrehtenGitter)
{
    pw.rasterfang = 1;
    pw.rasterabstand_x = pw.rasterabstand_y = 10;
    pw.rasterwinkel = 30;
    const Ziel z = suchen(57, 23);
    // Turned back by -30 degrees about the origin the point has whole multiples of 10.
    const double c = std::cos(-30 * M_PI / 180), s = std::sin(-30 * M_PI / 180);
    const double u = z.x * c + z.y * s, v = z.y * c - z.x * s;
    EXPECT_NEAR(u / 10, std::round(u / 10), 1e-9);
    EXPECT_NEAR(v / 10, std::round(v / 10), 1e-9);
    // The nearest node of a grid of 10 is at most half a diagonal away, about 7.1, so this bound
    // rejects a node from a distant cell.
    EXPECT_LT(std::hypot(z.x - 57, z.y - 23), 10);
}

TEST_F(Fangtest, LinealschritteOhneObjektsuche)
{
    pw.lineal_sichtbar = 1;
    pw.linealteilung = 250; // divided down to 2.5
    pw.nullpunkt_x = 1;
    pw.nullpunkt_y = 0;
    Ziel z = suchen(8, 6);
    // Steps are counted from the zero point: (8 - 1) / 2.5 = 2.8 rounds to 3, and 1 + 7.5 = 8.5.
    // In y, 6 / 2.5 = 2.4 rounds to 2 steps, or 5. The shift does not count as a found target.
    EXPECT_DOUBLE_EQ(z.x, 8.5);
    EXPECT_DOUBLE_EQ(z.y, 5);
    EXPECT_EQ(pw.fang_gefunden, 0);
    // Snapping off: no ruler steps.
    pw.fangen_aktiv = 0;
    z = suchen(8, 6);
    EXPECT_EQ(z.x, 8);
    EXPECT_EQ(z.y, 6);
}

TEST_F(Fangtest, WinkelrasterAbBezugspunkt)
{
    pw.winkelraster = 1;
    pw.winkelschritt = 15;
    pw.referenzpunkt_x = 100;
    pw.referenzpunkt_y = 100;
    Ziel z = suchen(200, 105);
    // The direction of 2.9 degrees turns to 0 while the distance from the reference point, about
    // 100.12, is kept. So x ends slightly beyond the cursor's 200.
    EXPECT_NEAR(z.x, 100 + std::hypot(100, 5), 1e-4);
    EXPECT_NEAR(z.y, 100, 1e-4);
    // 40 degrees lands on 45.
    z = suchen(100 + int(std::lround(100 * std::cos(40 * M_PI / 180))), 100 - int(std::lround(100 * std::sin(40 * M_PI / 180))));
    float a = 0;
    model::richtungswinkel_berechnen(a, 100, 100, z.x, z.y);
    EXPECT_NEAR(a, 45, 1e-3);
    // Still applied with snapping off.
    pw.fangen_aktiv = 0;
    z = suchen(200, 105);
    EXPECT_NEAR(z.y, 100, 1e-4);
    // With the length grid the distance goes to whole grid steps.
    pw.fangen_aktiv = 1;
    pw.laengenraster = 1;
    pw.rasterabstand_x = 10;
    z = suchen(200, 105);
    // The kept distance of 100.12 is rounded to 10 steps of 10, so x is now exactly 200.
    EXPECT_NEAR(z.x, 200, 1e-4);
}

TEST_F(Fangtest, WinkelrasterRastetAufGefangeneKante)
{
    linie(150, 0, 150, 300);
    pw.fangen_kanten = 1;
    pw.winkelraster = 1;
    pw.winkelraster_immer = 1;
    pw.winkelschritt = 45;
    pw.referenzpunkt_x = 100;
    pw.referenzpunkt_y = 100;
    // The edge foot (150, 140) turns to -45 degrees and is then put back on the edge.
    const Ziel z = suchen(152, 140);
    EXPECT_NEAR(z.x, 150, 1e-6);
    EXPECT_NEAR(z.y, 150, 1e-6);
}

TEST_F(Fangtest, MauermodulNachRichtmas)
{
    // Scale 1:100: 1.30 m real is 13 mm on paper; at zoom 0.1 that is 130 pixels.
    pw.zoomfaktor = 0.1;
    pw.massstab = 100;
    pw.funktionsnummer = model::fnr::wand;
    pw.klickstufe2 = 1;
    pw.referenzpunkt_x = 100; // view 100, 100
    pw.referenzpunkt_y = 100;
    pw.fangen_aktiv = 0;
    struct Fall {
        uint8_t richtmas;
        double laenge_m;
    };
    // The drawn 1.30 m becomes 1.25 m in mode 2, one centimetre less in mode 0 and one more in
    // mode 1. Mode 3 keeps x at the cursor; turning to 0 degrees with the length kept would give
    // 1.30015 m.
    for (const Fall& f : {Fall{0, 1.24}, Fall{1, 1.26}, Fall{2, 1.25}, Fall{3, 1.30}}) {
        picking::pickingwerte.richtmas = f.richtmas;
        const Ziel z = suchen(230, 102); // direction 0.9 degrees -> 0
        const double real_m = (z.x - 100) * pw.zoomfaktor * pw.massstab / 1000;
        EXPECT_NEAR(real_m, f.laenge_m, 1e-9) << int(f.richtmas);
        if (f.richtmas < 3) {
            EXPECT_NEAR(z.y, 100, 1e-9);
        }
    }
    picking::pickingwerte.richtmas = 2;
    // Ten pixels are 0.10 m of wall, too short for a step, so the point falls back onto the
    // reference point.
    const Ziel kurz = suchen(110, 100);
    EXPECT_NEAR(kurz.x, 100, 1e-9);
}

TEST_F(Fangtest, SchnittsucheGibtBeiCursorbewegungAuf)
{
    linie(80, 100, 120, 100);
    linie(100, 80, 100, 120);
    pw.fangen_schnitt_linien = 1;
    Ziel z = suchen(102, 102);
    EXPECT_EQ(z.x, 100);
    EXPECT_EQ(z.y, 100);
    // A slow clock and a cursor that has moved on: the search stops before the pair.
    uint32_t uhr = 0;
    // Every reading moves the clock on by 20, so time passes during the search without any real
    // waiting.
    platform::tickzaehler_ersetzen([&] { return uhr += 20; });
    int aufrufe = 0;
    // The first reading of the cursor gives the position to compare with; later ones are 50 pixels
    // away and look like a moving mouse.
    platform::oberflaeche().cursorposition = [&] { return ++aufrufe == 1 ? QPoint(0, 0) : QPoint(50, 0); };
    z = suchen(102, 102);
    EXPECT_EQ(z.x, 102);
    EXPECT_EQ(pw.fang_gefunden, 0);
    // Standing still it goes on.
    platform::oberflaeche().cursorposition = [] { return QPoint(3, 3); };
    z = suchen(102, 102);
    EXPECT_EQ(z.x, 100);
    // The replacement clock refers to a local variable and must be removed before the test
    // returns. The checks above are EXPECT, not ASSERT, so a failure cannot skip this line.
    platform::tickzaehler_ersetzen({});
}
