// Click selection and hit tests: nearest hit, areas against outlines, the
// hit list, groups, layers, dimension texts.

#include "auswahltest.h"
#include "model/auswahl.h"
#include "model/bemassung.h"
#include "model/objektspeicher.h"
#include "model/funktionen.h"
#include "model/modellwerte.h"
#include "model/treffer.h"
#include "platform/zahlen.h"

#include <cmath>

using namespace model;

namespace {

// Checks which element a click picks, which hits go into the list and what gets marked, activated
// or left alone. A click in view pixels goes through klick, which returns the position found, and
// liste then reads the hits that this click left in global state. Platform callbacks record
// highlighted elements and activated layers in the fixture, so a test can also prove that nothing
// was called. The arc and flow text tests compare many clicks with a plain calculation made in the
// test itself. Since a second click on an element unmarks it, tests that look at marks clear the
// selection between clicks.
class Treffer : public Auswahltest {
protected:
    // The pick radius of 5 is the basis of the distances used in the tests below. The callbacks
    // capture the fixture, so they are good for the running test and are set anew for the next
    // one.
    void SetUp() override
    {
        Auswahltest::SetUp();
        ebenen_einrichten();
        pw.fangradius = 5;
        platform::oberflaeche().objekt_zeichnen = [this](int p) { gezeichnet.push_back(p); };
        platform::oberflaeche().ebene_aktivieren = [this](int l) { aktivierte_ebene = l; };
        platform::oberflaeche().unterebene_aktivieren = [this](int s) { aktivierte_unterebene = s; };
    }
    std::vector<int> gezeichnet;
    int aktivierte_ebene = 0, aktivierte_unterebene = 0;

    // The hit counter is one higher than the number of hits, and the entries start at 1. A counter
    // of 1 therefore means an empty list.
    static std::vector<int32_t> liste()
    {
        std::vector<int32_t> r;
        for (int k = 1; k < pw.trefferanzahl; ++k) r.push_back(model::modellwerte.trefferliste[size_t(k)]);
        return r;
    }
    // Starts with -1 so that a search which writes no result can be told from one that finds
    // nothing and returns 0.
    static int32_t klick(int32_t x, int32_t y)
    {
        int32_t pos = -1;
        objekt_an_punkt_auswaehlen(x, y, pos, pw.funktionsnummer);
        return pos;
    }
};

TEST_F(Treffer, LeereZeichnung)
{
    // A leftover count from an earlier click. The search must reset it to 1 even when there is no
    // element to look at.
    pw.trefferanzahl = 7;
    EXPECT_EQ(klick(10, 10), 0);
    EXPECT_EQ(pw.trefferanzahl, 1);
    EXPECT_EQ(pw.nur_berechnen, 0);
}

// Tests the bare distance function for a segment from (0, 0) to (10, 0). The distance is left in a
// global value, which callers have to read before the next test overwrites it.
TEST_F(Treffer, StreckeNurZwischenDenEnden)
{
    struct Fall {
        int32_t x, y;
        bool treffer;
        double abstand;
    };
    // A distance of exactly 5 still counts, 6 does not. A miss leaves 10, twice the pick radius,
    // in place of the real distance. Points beyond the ends have little room: x 11 is accepted
    // with distance 0, x 12 and x -2 are not.
    for (const Fall& f : {Fall{5, 5, true, 5}, Fall{5, 6, false, 10}, Fall{0, 3, true, 3}, Fall{-2, 0, false, 10},
                          Fall{11, 0, true, 0}, Fall{12, 1, false, 10}}) {
        EXPECT_EQ(strecke_treffer_pruefen(f.x, f.y, 0, 0, 10, 0), f.treffer) << f.x << "," << f.y;
        EXPECT_DOUBLE_EQ(model::modellwerte.trefferabstand, f.abstand);
    }
}

TEST_F(Treffer, LinieImFangradiusWirdGelistetPolygonkanteNicht)
{
    const int32_t l = linie(0, 0, 100, 0);
    // The click is exactly 5 away from the line. That is enough both for the hit and for the list.
    EXPECT_EQ(klick(50, 5), l);
    EXPECT_EQ(liste(), (std::vector<int32_t>{l}));
    EXPECT_EQ(auswahlmarke_lesen(l), 1);
    EXPECT_EQ(gezeichnet, std::vector<int>{});  // markierungsmodus 3: nothing highlighted
    // The position is returned even though the click unmarks the line, so the return value alone
    // does not tell whether an element is now selected.
    EXPECT_EQ(klick(50, 5), l);                 // a second click toggles it off
    EXPECT_EQ(auswahlmarke_lesen(l), 0);
    EXPECT_EQ(klick(50, 6), 0);

    alles_abwaehlen();
    const int32_t p = polygon({{0, 100}, {100, 100}, {100, 200}});
    // At exactly 5 from the edge the polygon is picked but not listed; at 4 it is both. The limit
    // for the list is strict here, unlike for the line above.
    EXPECT_EQ(klick(50, 105), p);
    EXPECT_TRUE(liste().empty());
    EXPECT_EQ(klick(50, 104), p);
    EXPECT_EQ(liste(), (std::vector<int32_t>{p}));
}

TEST_F(Treffer, NaechsterTrefferUndBeiGleichstandDerObere)
{
    const int32_t a = linie(0, 0, 100, 0);
    const int32_t b = linie(0, 4, 100, 4);
    // Both lines are 2 away, and the one added later wins. The list runs from the top down, so b
    // stands before a. One pixel higher the distances are 1 and 3, and the nearer line wins
    // although it lies below.
    EXPECT_EQ(klick(50, 2), b);
    EXPECT_EQ(liste(), (std::vector<int32_t>{b, a}));
    alles_abwaehlen();
    EXPECT_EQ(klick(50, 1), a);
}

// A click inside a filled area has no distance to compare with an outline nearby. The line wins if
// it is 2 away and loses at 3, no matter which of the two lies on top.
TEST_F(Treffer, FlaecheGegenUmriss)
{
    struct Fall {
        bool flaeche_oben;
        int linienabstand;
        bool linie_gewinnt;
    };
    for (const Fall& f : {Fall{false, 3, false}, Fall{true, 3, false}, Fall{false, 2, true}, Fall{true, 2, true}}) {
        // Empties the drawing and its steps for each case. Elements left from the case before
        // would lie under the same click point and be picked too.
        objektspeicher_initialisieren();
        schritte_zuruecksetzen();
        schritt_beginnen();
        int32_t fl = 0, li = 0;
        // The negative style makes this a filled area, which can be hit anywhere inside.
        auto flaeche = [&] { fl = polygon({{0, 0}, {100, 0}, {100, 100}, {0, 100}}, -1); };
        auto strich = [&] { li = linie(0, 50 + f.linienabstand, 100, 50 + f.linienabstand); };
        if (f.flaeche_oben) {
            strich();
            flaeche();
        } else {
            flaeche();
            strich();
        }
        EXPECT_EQ(klick(50, 50), f.linie_gewinnt ? li : fl) << f.flaeche_oben << " " << f.linienabstand;
    }
}

TEST_F(Treffer, UeberlappendeFlaechenBeideGelistet)
{
    const int32_t a = polygon({{0, 0}, {100, 0}, {100, 100}, {0, 100}}, -1);
    const int32_t b = polygon({{50, 50}, {150, 50}, {150, 150}, {50, 150}}, -1);
    // The point lies in both squares. The upper one is picked, but the lower one must stay
    // reachable through the list.
    EXPECT_EQ(klick(75, 75), b);
    EXPECT_EQ(liste(), (std::vector<int32_t>{b, a}));
}

// A hit on a member of nested groups stands for the outermost group: its start is returned and the
// whole range up to its end is marked.
TEST_F(Treffer, GruppenGanzOderMitUmschaltEinzeln)
{
    const int32_t aussen = anfang();
    // This line is far from the click. It is expected to be selected just because it belongs to
    // the outer group.
    linie(0, 50, 10, 50);
    const int32_t innen = anfang();
    const int32_t m = linie(0, 0, 100, 0);
    const int32_t innen_ende = ende();
    const int32_t aussen_ende = ende();
    (void)innen;
    (void)innen_ende;
    EXPECT_EQ(klick(50, 1), aussen);
    // The expected selection holds the start and end records of both groups too, not just the
    // lines between them.
    std::vector<int32_t> alle;
    for (int32_t p = aussen; p <= aussen_ende; ++p) alle.push_back(p);
    EXPECT_EQ(gewaehlt(), alle);
    EXPECT_TRUE(liste().empty()); // inside a group

    alles_abwaehlen();
    // With single selection on, the same click returns the line itself, marks nothing else and
    // puts the line in the list.
    model::modellwerte.einzelauswahl = 1;
    EXPECT_EQ(klick(50, 1), m);
    EXPECT_EQ(gewaehlt(), (std::vector<int32_t>{m}));
    EXPECT_EQ(liste(), (std::vector<int32_t>{m}));
}

// An element on another layer is not selected by a plain click. Depending on a setting, the click
// switches to its layer and sublayer, and it still returns 0.
TEST_F(Treffer, AndereEbeneAktiviertStattZuWaehlen)
{
    pw.auswahl_sichtbare_unterebenen = 0;
    // Set to layer 2 while the line is added and then back to 1, so that the line lies outside the
    // current layer.
    pw.aktuelle_ebene = 2;
    const int32_t l = linie(0, 0, 100, 0);
    objekt_unterebene_setzen(l, 3);
    pw.aktuelle_ebene = 1;
    pw.funktionsnummer = model::fnr::markieren;
    pw.ebene_beim_anklicken_aktivieren = 0;
    EXPECT_EQ(klick(50, 0), 0);
    EXPECT_EQ(auswahlmarke_lesen(l), 0);
    // With the setting off, the callback must not have run: the recorded layer keeps its starting
    // value.
    EXPECT_EQ(aktivierte_ebene, 0);
    EXPECT_EQ(model::modellwerte.klickauswahl_aktiv, 0);

    pw.ebene_beim_anklicken_aktivieren = 1;
    EXPECT_EQ(klick(50, 0), 0);
    EXPECT_EQ(aktivierte_ebene, 2);
    EXPECT_EQ(aktivierte_unterebene, 3);
    // Besides calling the callback, the click stores the sublayer as the current one of layer 2.
    EXPECT_EQ(pw.aktuelle_unterebenen[2], 3);

    // After a special selection the click takes the whole layer.
    aktivierte_ebene = 0;
    // With this flag set the click marks the line although its layer is not current, and the layer
    // callback stays silent. The flag has to survive the click.
    model::modellwerte.sonderauswahl = 1;
    EXPECT_EQ(klick(50, 0), l);
    EXPECT_EQ(auswahlmarke_lesen(l), 1);
    EXPECT_EQ(model::modellwerte.sonderauswahl, 1);
    EXPECT_EQ(aktivierte_ebene, 0);
}

// In the first click stage of the property transfer an element is looked up without being marked;
// in the second stage the same click marks it.
TEST_F(Treffer, EigenschaftsuebertragungSuchtOhneZuMarkieren)
{
    const int32_t l = linie(0, 0, 100, 0);
    pw.funktionsnummer = model::fnr::eigenschaften_uebertragen;
    pw.klickstufe2 = 0;
    EXPECT_EQ(klick(50, 0), l);
    EXPECT_EQ(auswahlmarke_lesen(l), 0);
    pw.klickstufe2 = 1;
    EXPECT_EQ(klick(50, 0), l);
    EXPECT_EQ(auswahlmarke_lesen(l), 1);
}

TEST_F(Treffer, TrefferlisteHoechstensHundert)
{
    // All lines lie on top of each other, so a single click hits 120 elements, more than the list
    // takes.
    for (int i = 0; i < 120; ++i) linie(0, 0, 100, 0);
    klick(50, 0);
    // 100 hits plus 1, as the counter runs one ahead. The list is filled from the top, so it holds
    // positions 120 down to 21 and the lowest 20 are dropped.
    EXPECT_EQ(pw.trefferanzahl, 101);
    EXPECT_EQ(model::modellwerte.trefferliste[1], 120);
    EXPECT_EQ(model::modellwerte.trefferliste[100], 21);
    // The entry after the last hit must stay untouched, which shows that the limit is checked
    // before writing.
    EXPECT_EQ(model::modellwerte.trefferliste[101], 0);
}

TEST_F(Treffer, KreisumrissBisZumEndwinkel)
{
    const int32_t k = bogen(100, 100, 50, 0, 360);
    // Every 10 degrees round the circle, the last 10 before the end included.
    for (int w = 0; w < 360; w += 10) {
        alles_abwaehlen();
        // Clicks at 5, 15 and so on up to 355 degrees, the middle of each 10 degree piece. If the
        // last piece were left out, 355 would miss. Angles run counter-clockwise with y pointing
        // down, hence the minus sign for y.
        const int32_t x = platform::runden(100 + 50 * std::cos((w + 5) * M_PI / 180));
        const int32_t y = platform::runden(100 - 50 * std::sin((w + 5) * M_PI / 180));
        EXPECT_EQ(klick(x, y), k) << w;
    }
    // The centre is 50 away from the ring, and this circle has no fill that could be hit.
    EXPECT_EQ(klick(100, 100), 0);
}

// Arcs whose box holds the click but whose ring is far are passed over
// without sampling; every click near one of the sampled chords still finds
// the arc: at the chords' ends and middles and one pixel short of the pick
// radius across them, inside big arcs whose chords run far from the ring,
// zoomed, scrolled, turned and squeezed; the single-element test in
// absolute pixels at the ring.
TEST_F(Treffer, BogenNahUndFernSeinerSehnen)
{
    struct Fall {
        double mx, my, rx, ry;
        float a0, a1, drehung;
        double zoom, versatz_x;
    };
    // The cases vary what the quick rejection depends on: radii from 20 to 9000, full circles and
    // partial arcs, a range past 360, ellipses with a turn, and zoom factors from 0.1 to 50 with
    // and without scrolling.
    const Fall faelle[] = {
        {100, 100, 50, 50, 0, 360, 0, 1, 0},       {100, 100, 20, 20, 0, 360, 0, 0.1, 0},
        {0, 0, 2000, 2000, 0, 360, 0, 1, 0},
        {0, 0, 4000, 4000, 10, 350, 0, 10, 0},     {500, 300, 2000, 2000, 30, 120, 0, 1, 300},
        {120, 90, 60, 25, 0, 270, 30, 0.5, 40},    {5000, 5000, 9000, 9000, 0, 360, 15, 50, 4000},
        {200, 150, 80, 80, 200, 380, 0, 1.3, 0},
    };
    for (const Fall& f : faelle) {
        model::objektspeicher_initialisieren();
        model::schritte_zuruecksetzen();
        model::schritt_beginnen();
        // The view is set before the arc is added, because the arc is given in view pixels and is
        // stored according to the zoom and offset in force.
        pw.zoomfaktor = f.zoom;
        pw.versatz_x = f.versatz_x;
        pw.versatz_y = 0;
        // Given in view pixels.
        model::bogen_hinzufuegen(0, f.mx, f.my, f.rx, f.ry, f.a0, f.a1, f.drehung);
        stempeln();
        const int32_t b = pw.einfuegeposition;
        // Read back because the stored values differ from those given. With zoom 0.5, for example,
        // the chords must be computed from the stored radii and not from 60 and 25.
        const model::tbogendaten g = model::bogen_lesen(b);
        SCOPED_TRACE(testing::Message() << "arc r " << g.rx << "/" << g.ry << " zoom " << f.zoom);
        // Converts stored coordinates to view pixels without rounding. The vertical offset is left
        // out, as it is 0 in all cases here.
        auto sicht = [&](double wx, double wy) {
            return std::pair<double, double>{(wx - pw.versatz_x) / pw.zoomfaktor, wy / pw.zoomfaktor};
        };
        // The click selection samples 36 chords.
        const double schritt = (double(g.endwinkel) - g.startwinkel) / 36.0;
        int geprueft = 0;
        // Chord k runs from the start angle plus k steps to the next one. The range 200 to 380
        // gives steps of 5 degrees, a full circle steps of 10.
        for (int k = 0; k < 36; ++k) {
            double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
            model::bogenpunkt_berechnen(g.mx, g.my, g.rx, g.ry, g.drehwinkel, g.startwinkel + k * schritt, x0, y0);
            model::bogenpunkt_berechnen(g.mx, g.my, g.rx, g.ry, g.drehwinkel, g.startwinkel + (k + 1) * schritt, x1, y1);
            const auto [ax, ay] = sicht(x0, y0);
            const auto [bx, by] = sicht(x1, y1);
            const double l = std::hypot(bx - ax, by - ay);
            // Very short chords are left out: their direction is needed for the shift across, and
            // rounding to whole pixels would weigh too much on them.
            if (l < 3) continue;
            // Unit vector at right angles to the chord, so that quer is a distance in pixels.
            const double nx = -(by - ay) / l, ny = (bx - ax) / l;
            for (double t : {0.3, 0.5, 0.7})
                for (double quer : {-3.0, 0.0, 3.0}) {
                    // Three pixels across plus the rounding of the click, at most about 0.71,
                    // stays below the radius of 5. A miss here means that the arc or one of its
                    // chords was wrongly passed over.
                    const int32_t x = platform::runden(ax + t * (bx - ax) + quer * nx);
                    const int32_t y = platform::runden(ay + t * (by - ay) + quer * ny);
                    alles_abwaehlen();
                    EXPECT_EQ(klick(x, y), b) << "chord " << k << " at " << t << " across " << quer;
                    ++geprueft;
                }
            // The single-element test samples more finely: its ring points.
            EXPECT_TRUE(objekt_treffer_pruefen(platform::runden(ax + pw.versatz_x / pw.zoomfaktor), platform::runden(ay), b))
                << "ring point " << k;
        }
        // Makes sure the checks above ran at all; if every chord had been skipped as too short,
        // the case would pass without testing anything.
        EXPECT_GT(geprueft, 0);
        // The centre of a full-size ring, far from every chord, finds nothing.
        const auto [cx, cy] = sicht(g.mx, g.my);
        // Below this size the centre could come too close to the chords for a miss to be certain.
        // The smaller radius in view pixels decides, which matters for ellipses.
        if (std::min(g.rx, g.ry) / f.zoom > 20) {
            alles_abwaehlen();
            EXPECT_EQ(klick(platform::runden(cx), platform::runden(cy)), 0);
        }
    }
}

// The click selection passes over chords that cannot reach the click
// without computing them: every pixel in a band round the ring must give the
// hit and the listing that testing every chord in turn gives, for circles
// turned, zoomed and scrolled, arcs across zero and past a full turn, and the
// single-element test in absolute pixels.
TEST_F(Treffer, BogensehnenWieJedeSehneGeprueft)
{
    struct Fall {
        double mx, my, r;
        float a0, a1, drehung;
        double zoom, versatz_x, versatz_y;
    };
    const Fall faelle[] = {
        {100, 100, 40, 0, 360, 0, 1, 0, 0},       {100, 100, 40, 30, 300, 75, 1, 0, 0},
        {60, 80, 35, -90, 45, 200, 0.5, 30, -20}, {100, 100, 30, 200, 380, 0, 1.3, 0, 0},
        {90, 90, 50, 10, 350, -40, 2, 100, 50},   {100, 100, 6, 0, 360, 0, 1, 0, 0},
        {50, 60, 300, 80, 100, 10, 4, 0, 0},
    };
    for (const Fall& f : faelle) {
        model::objektspeicher_initialisieren();
        model::schritte_zuruecksetzen();
        model::schritt_beginnen();
        // Neutral view while adding, so the numbers in the table are stored unchanged. The zoom
        // and offset of the case are applied afterwards and affect the clicks alone.
        pw.zoomfaktor = 1;
        pw.versatz_x = pw.versatz_y = 0;
        model::bogen_hinzufuegen(0, f.mx, f.my, f.r, f.r, f.a0, f.a1, f.drehung);
        stempeln();
        const int32_t b = pw.einfuegeposition;
        pw.zoomfaktor = f.zoom;
        pw.versatz_x = f.versatz_x;
        pw.versatz_y = f.versatz_y;
        const model::tbogendaten g = model::bogen_lesen(b);
        SCOPED_TRACE(testing::Message() << "arc " << g.startwinkel << ".." << g.endwinkel << " turned " << g.drehwinkel
                                        << " zoom " << f.zoom);
        // Every chord in turn, the first within the radius decides (view or
        // absolute pixels; the single-element test counts strictly below it).
        auto sehnen = [&](double schritt, bool absolut, int32_t x, int32_t y, double& d) {
            // Absolute pixels divide by the zoom and ignore the scroll offset; view pixels take it
            // into account. Both are rounded, as the comparison has to hit the same pixel limits.
            auto px = [&](double w) { return absolut ? double(platform::runden(w / pw.zoomfaktor)) : double(sicht_x(w)); };
            auto py = [&](double w) { return absolut ? double(platform::runden(w / pw.zoomfaktor)) : double(sicht_y(w)); };
            double w = g.startwinkel, x0 = 0, y0 = 0, x1 = 0, y1 = 0;
            model::bogenpunkt_berechnen(g.mx, g.my, g.rx, g.ry, g.drehwinkel, w, x0, y0);
            for (;;) {
                // The last chord ends exactly at the end angle. For 0 to 360 in steps of 10, the
                // pass at 350 is the last, and the small tolerance keeps summed rounding errors
                // from adding a tiny extra chord. A step of 0 or less also ends the loop.
                const bool letzte = !(w + schritt < double(g.endwinkel) - 1e-9) || schritt <= 0;
                w = letzte ? double(g.endwinkel) : w + schritt;
                model::bogenpunkt_berechnen(g.mx, g.my, g.rx, g.ry, g.drehwinkel, w, x1, y1);
                // The order matters: the test for the segment sets the global distance, which the
                // second condition and the line below then read.
                if (strecke_treffer_pruefen(x, y, px(x0), py(y0), px(x1), py(y1)) &&
                    (!absolut || model::modellwerte.trefferabstand < pw.fangradius)) {
                    d = model::modellwerte.trefferabstand;
                    return true;
                }
                if (letzte) return false;
                // The end of this chord is the start of the next, so each point is computed once.
                x0 = x1, y0 = y1;
            }
        };
        const double schritt = (double(g.endwinkel) - g.startwinkel) / 36.0;
        const double rs = g.rx / pw.zoomfaktor;
        const double cx = (g.mx - pw.versatz_x) / pw.zoomfaktor, cy = (g.my - pw.versatz_y) / pw.zoomfaktor;
        int treffer = 0, geprueft = 0;
        // The scanned square reaches 8 pixels beyond the ring, more than the pick radius of 5, so
        // that misses outside are tested too.
        for (int32_t y = int32_t(cy - rs - 8); y <= int32_t(cy + rs + 8); ++y)
            for (int32_t x = int32_t(cx - rs - 8); x <= int32_t(cx + rs + 8); ++x) {
                const double abstand = std::hypot(x - cx, y - cy);
                // Leaves out pixels far from the ring to save time, but keeps those within 12 of
                // the centre, where a wrong hit would also be an error.
                if (std::abs(abstand - rs) > 9 && abstand > 12) continue;
                double d = 0;
                // The expected distance is copied into d before the click, because the click
                // overwrites the global one.
                const bool erwartet = sehnen(schritt, false, x, y, d);
                ASSERT_EQ(klick(x, y), erwartet ? b : 0) << x << "," << y;
                // A hit at exactly the pick radius is expected to be found but not listed.
                ASSERT_EQ(liste(), erwartet && d < pw.fangradius ? std::vector<int32_t>{b} : std::vector<int32_t>{})
                    << x << "," << y;
                // In absolute pixels, with the finer steps of the single test.
                const int32_t ax = x + platform::runden(pw.versatz_x / pw.zoomfaktor);
                // Turns the view pixel into an absolute one by adding the offset in pixels: with
                // offset 50 and zoom 2, 25 is added.
                const int32_t ay = y + platform::runden(pw.versatz_y / pw.zoomfaktor);
                ASSERT_EQ(objekt_treffer_pruefen(ax, ay, b),
                          sehnen(model::bogenschritt_berechnen(g.rx, g.ry), true, ax, ay, d))
                    << x << "," << y;
                treffer += erwartet;
                ++geprueft;
            }
        // Guards against an empty comparison. There must be a fair number of hits, and the next
        // line demands some misses as well.
        EXPECT_GT(treffer, 10);
        EXPECT_GT(geprueft, treffer);
    }
}

// A flow text is hit inside its frame only; the click selection passes over
// texts whose frame cannot reach the click without reading them. Every pixel
// round the text must give what the frame itself gives: turned, several
// lines, stored line spacing 0, zoomed and scrolled, and a placeholder whose
// frame takes the width of the name it shows, not the stored one.
TEST_F(Treffer, FliesstextNurInSeinemRahmen)
{
    struct Fall {
        const char* erste_zeile;
        uint8_t zeilen;
        double x, y;
        float breite, groesse, winkel;
        uint8_t zeilenabstand;
        double zoom, versatz_x, versatz_y;
    };
    // Line spacing 0 and a width of 0 are included on purpose. In the two placeholder cases the
    // stored width of 2 is far smaller than the frame, so a rejection based on the stored width
    // would miss clicks.
    const Fall faelle[] = {
        {"Raum", 1, 100, 100, 60, 2, 0, 0, 1, 0, 0},      {"Raum", 3, 100, 100, 40, 1.5f, 30, 150, 1, 0, 0},
        {"Flur", 2, 80, 120, 50, 2, 200, 0, 0.5, 20, -30}, {"Bad", 1, 100, 100, 0, 2, -45, 80, 2, 100, 40},
        {"$ProjName", 1, 100, 100, 2, 2, 0, 0, 1, 0, 0},  {"$ProjName", 1, 100, 100, 2, 2, 60, 0, 1, 0, 0},
    };
    for (const Fall& f : faelle) {
        model::objektspeicher_initialisieren();
        model::schritte_zuruecksetzen();
        model::schritt_beginnen();
        pw.zoomfaktor = 1;
        pw.versatz_x = pw.versatz_y = 0;
        // The lines are handed over in a global array that counts from 1. It has to be filled
        // before the text is added.
        for (int k = 1; k <= f.zeilen; ++k) pw.fliesstext_zeilen[k] = k == 1 ? QString(f.erste_zeile) : QString("Zeile");
        ASSERT_TRUE(fliesstext_hinzufuegen("Arial", f.zeilen, f.x, f.y, f.breite, f.groesse, f.winkel, 0, 0, 0, 0, 0, 0,
                                           f.zeilenabstand));
        stempeln();
        const int32_t p = pw.einfuegeposition;
        pw.zoomfaktor = f.zoom;
        pw.versatz_x = f.versatz_x;
        pw.versatz_y = f.versatz_y;
        SCOPED_TRACE(testing::Message() << f.erste_zeile << " turned " << f.winkel << " zoom " << f.zoom);
        // Computed after zoom and offset are set, so the frame belongs to the same view as the
        // clicks.
        const Ttextrahmen r = fliesstextrahmen_berechnen(p);
        // Start values far outside any frame in the table, so the first corner replaces them. The
        // result is the upright box round the turned frame in view pixels, widened by 6 for the
        // scan.
        double links = 1e9, rechts = -1e9, oben = 1e9, unten = -1e9;
        for (int i = 0; i < 4; ++i) {
            links = std::min(links, double(sicht_x(r.x[i])));
            rechts = std::max(rechts, double(sicht_x(r.x[i])));
            oben = std::min(oben, double(sicht_y(r.y[i])));
            unten = std::max(unten, double(sicht_y(r.y[i])));
        }
        int innen = 0;
        for (int32_t y = int32_t(oben) - 6; y <= int32_t(unten) + 6; ++y)
            for (int32_t x = int32_t(links) - 6; x <= int32_t(rechts) + 6; ++x) {
                // The corner arrays are global and are filled anew for each pixel, so the
                // comparison does not depend on what the click before left in them.
                for (int i = 0; i < 4; ++i) {
                    pw.polygonpunkte_x[i + 1] = r.x[i];
                    pw.polygonpunkte_y[i + 1] = r.y[i];
                }
                // The fifth point repeats the first and closes the outline, which is why 5 points
                // are passed and not 4.
                pw.polygonpunkte_x[5] = r.x[0];
                pw.polygonpunkte_y[5] = r.y[0];
                // Worked out before the click, while the arrays still hold this frame.
                const bool erwartet = punkt_im_polygon_pruefen(5, x, y);
                ASSERT_EQ(klick(x, y), erwartet ? p : 0) << x << "," << y;
                innen += erwartet;
            }
        // A text without width has no inside.
        if (f.breite > 0) {
            // Without this check, a frame that is never hit would agree with a click that never
            // finds anything.
            EXPECT_GT(innen, 20);
        }
    }
}

TEST_F(Treffer, BemassungstextWaehltDenText)
{
    pw.bemassungseinstellungen.texthoehe = 3.5f;
    ASSERT_TRUE(bemassung_hinzufuegen(1, 0, 0, 100, 200, 100, 0, 100, 200, 100, 0, 0));
    stempeln();
    const int32_t b = pw.einfuegeposition;
    // The text "20000" is 50 x 10 pixels, centred above the line: x 75..130, y 89..100.
    const int32_t pos = klick(100, 95);
    EXPECT_EQ(pos, b);
    // A click on the text remembers the dimension as the first chosen element, but does not mark
    // it. The text flag and the special selection carry the choice instead.
    EXPECT_EQ(pw.erstes_gewaehltes_element, b);
    EXPECT_EQ(auswahlmarke_lesen(b), 0);
    EXPECT_EQ(pw.bemassungstext_gewaehlt, 1);
    EXPECT_EQ(model::modellwerte.sonderauswahl, 1);
    EXPECT_EQ(pw.auswahl_vorhanden, 1);
    // The selection frame is that of the text, not of the whole dimension.
    EXPECT_NEAR(pw.auswahlrahmen.min_x, 75, 1e-9);
    EXPECT_NEAR(pw.auswahlrahmen.max_x, 130, 1e-9);
    // The outline of the text is stored closed, with entry 5 equal to entry 1.
    EXPECT_EQ(model::modellwerte.bemassungstext_rahmen_x[5], model::modellwerte.bemassungstext_rahmen_x[1]);

    // With Shift the text is not tested; the line toggles the dimension.
    pw.umschalt_klick = 1;
    // This point lies within the text but 6 away from the dimension line at y 100, beyond the
    // radius of 5, so nothing is found. One pixel below the line the dimension itself is marked,
    // and the text flag is cleared.
    EXPECT_EQ(klick(100, 94), 0);
    EXPECT_EQ(klick(100, 101), b);
    EXPECT_EQ(auswahlmarke_lesen(b), 1);
    EXPECT_EQ(pw.bemassungstext_gewaehlt, 0);
}

// The single-element test takes pixels counted from the drawing origin and not from the scrolled
// view. World 1000 to 1200 at zoom 2 is therefore 500 to 600.
TEST_F(Treffer, EinzelelementtestInAbsolutenPixeln)
{
    pw.versatz_x = 1000;
    pw.zoomfaktor = 2;
    const int32_t l = linie(0, 0, 100, 0); // world 1000..1200 at y 0
    const int32_t f = polygon({{0, 10}, {50, 10}, {50, 60}}); // outlined, tested by its inside
    EXPECT_TRUE(objekt_treffer_pruefen(550, 4, l));
    EXPECT_FALSE(objekt_treffer_pruefen(550, 5, l)); // strictly below the radius
    // 50 would be the middle of the line in view pixels; in absolute pixels it lies 450 before its
    // start.
    EXPECT_FALSE(objekt_treffer_pruefen(50, 0, l));
    // In absolute pixels the triangle has its corners at (500, 10), (550, 10) and (550, 60). The
    // point (545, 30) lies inside, while (505, 50) is beyond the slanted side, which is at y 15
    // there.
    EXPECT_TRUE(objekt_treffer_pruefen(545, 30, f));
    EXPECT_FALSE(objekt_treffer_pruefen(505, 50, f));
    // The flag for calculating without drawing must be off again after the test, or later drawing
    // calls would be affected.
    EXPECT_EQ(pw.nur_berechnen, 0);
}

} // namespace
