// The construction family driven as the drawing surface drives it: the
// lines built on a reference line, on circles, the divisions and the
// bisector, guide-line variants, cancel and undo. Coordinates in the tables
// are view pixels (world = view * 2 + (100, 50)).

#include "werkzeugtest.h"

#include "model/elementzugriff.h"
#include "model/objektspeicher.h"
#include "tools/konstruktion.h"
#include "tools/werkzeug_anschluesse.h"
#include "tools/werkzeugwerte.h"

using namespace model;

namespace {

struct P {
    double x, y;
};
struct Strecke {
    P a, b;
};

class Konstruktion : public Werkzeugtest {
protected:
    void SetUp() override
    {
        Werkzeugtest::SetUp();
        familienart = Tfamilie::konstruktion;
        tools::konstruktion_anmelden();
        // The current sub-layer is the one shown and picked on layer 3.
        pw.aktuelle_unterebenen[3] = 2;
        pw.hilfslinienfarbe = 0x00FF00;
        pw.hilfslinienstil = 2;
        pw.hilfsgeraden = 0;
        pw.einheitenfaktor = 1;
        pw.ebenenmassstab[3] = 1;
    }

    static int32_t linie(P a, P b)
    {
        EXPECT_TRUE(linie_hinzufuegen(0x111111, a.x, a.y, b.x, b.y));
        return vorhanden();
    }
    static int32_t kreis(P m, double rx, double ry, float s = 0, float e = 360)
    {
        EXPECT_TRUE(bogen_hinzufuegen(0x111111, m.x, m.y, rx, ry, s, e, 0));
        return vorhanden();
    }
    // The lines added by the command, in view coordinates.
    static std::vector<Strecke> neue_linien(int32_t nach)
    {
        std::vector<Strecke> r;
        for (int32_t p : aktuelle()) {
            if (p <= nach || objektart_lesen(p) != art_linie) continue;
            double x1, y1, x2, y2;
            linienendpunkte_lesen(p, x1, y1, x2, y2);
            r.push_back({{(x1 - 100) / 2, (y1 - 50) / 2}, {(x2 - 100) / 2, (y2 - 50) / 2}});
        }
        return r;
    }
    static void gleich(const Strecke& ist, const Strecke& soll)
    {
        EXPECT_NEAR(ist.a.x, soll.a.x, 1e-9);
        EXPECT_NEAR(ist.a.y, soll.a.y, 1e-9);
        EXPECT_NEAR(ist.b.x, soll.b.x, 1e-9);
        EXPECT_NEAR(ist.b.y, soll.b.y, 1e-9);
    }
};

} // namespace

TEST_F(Konstruktion, LinesOnAReferenceLine)
{
    struct Fall {
        const char* name;
        int funktion;
        P ref_a, ref_b;
        std::vector<std::pair<int, int>> klicks;
        std::vector<Strecke> soll;
        bool hilfslinie;
    } faelle[] = {
        // The cursor slides on the perpendicular through the first click's foot.
        {"perpendicular", 200, {50, 100}, {250, 100}, {{100, 100}, {130, 60}}, {{{100, 60}, {100, 100}}}, false},
        {"perpendicular on a sloped line", 200, {0, 0}, {200, 200}, {{100, 100}, {60, 140}}, {{{60, 140}, {100, 100}}}, false},
        // 45 degrees: the line through (150, 40) meets y = 100 at 90; shifted by 10.
        {"line at an angle", 209, {50, 100}, {250, 100}, {{100, 100}, {150, 40}}, {{{160, 40}, {100, 100}}}, false},
        // Same length and direction as the reference, level with its first end.
        {"parallel through the cursor", 201, {50, 100}, {80, 100}, {{60, 100}, {150, 40}}, {{{50, 40}, {80, 40}}}, false},
        {"parallelogram", 204, {50, 100}, {150, 100}, {{60, 100}, {80, 60}},
         {{{50, 100}, {80, 60}}, {{80, 60}, {180, 60}}, {{180, 60}, {150, 100}}}, false},
        {"perpendicular guide segment", 803, {50, 100}, {250, 100}, {{100, 100}, {130, 60}}, {{{100, 60}, {100, 100}}}, true},
        // Third click: parallel to the reference, as long as the cursor's distance, towards it.
        {"parallel guide segment", 805, {50, 100}, {150, 100}, {{60, 100}, {80, 60}, {40, 90}},
         {{{80, 60}, {80 - std::hypot(40, 30), 60}}}, true},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        SetUp();
        pw.konstruktionswinkel = 45;
        const int32_t ref = linie(f.ref_a, f.ref_b);
        starten(f.funktion);
        for (auto [x, y] : f.klicks) klick(x, y);
        const auto l = neue_linien(ref);
        ASSERT_EQ(l.size(), f.soll.size());
        for (size_t i = 0; i < l.size(); ++i) gleich(l[i], f.soll[i]);
        for (int32_t p : aktuelle()) {
            if (p == ref) continue;
            const Tliniendaten* d = linie_datensatz(p);
            ASSERT_NE(d, nullptr);
            EXPECT_EQ(d->farbe, f.hilfslinie ? 0x00FF00u : 0x123456u);
            EXPECT_EQ(d->linienstil, f.hilfslinie ? 52 : 2);
            EXPECT_EQ(d->stift, f.hilfslinie ? 0 : 4);
            EXPECT_EQ(undoschritt_lesen(p), pw.undoschritt);
        }
        EXPECT_EQ(stufe(), 1);
        EXPECT_TRUE(bildschirm_leer());
        // One command, one undo step.
        schritt_zurueck();
        EXPECT_EQ(aktuelle(), std::vector<int32_t>{ref});
    }
}

TEST_F(Konstruktion, GuideLineModeBuildsInfiniteGuidesWithFewerClicks)
{
    pw.hilfsgeraden = 1;
    const int32_t ref = linie({50, 100}, {250, 100});
    starten(803);
    // Hovering over empty space shows nothing and a click there creates nothing.
    klick(100, 250);
    EXPECT_EQ(aktuelle().size(), 1u);
    klick(120, 100);
    auto l = neue_linien(ref);
    ASSERT_EQ(l.size(), 1u);
    gleich(l[0], {{120, 100}, {120, 0}});
    EXPECT_EQ(linie_datensatz(aktuelle()[1])->linienstil, 62);
    EXPECT_EQ(stufe(), 1);
    EXPECT_TRUE(bildschirm_leer());

    // 806, count 1, ratio 25: one infinite guide line at a quarter, second click.
    SetUp();
    pw.hilfsgeraden = 1;
    pw.hilfslinien_anzahl = 1;
    pw.hilfslinienteilung = 25;
    starten(806);
    klicks({{20, 100}, {100, 100}});
    l = neue_linien(0);
    ASSERT_EQ(l.size(), 1u);
    gleich(l[0], {{40, 100}, {40, 0}});
    EXPECT_EQ(stufe(), 1);
    EXPECT_TRUE(bildschirm_leer());
}

TEST_F(Konstruktion, FixedDistanceParallelsAndConcentricArcs)
{
    // 2.5 m at 1:100 are 25 mm world, 12.5 view pixels, on the cursor's side.
    pw.einheitenfaktor = 0.001;
    pw.ebenenmassstab[3] = 100;
    pw.konstruktionsabstand = 2.5 / 0.001 / 100;
    int32_t ref = linie({50, 100}, {150, 100});
    starten(208);
    klicks({{60, 100}, {120, 40}});
    auto l = neue_linien(ref);
    ASSERT_EQ(l.size(), 1u);
    gleich(l[0], {{50, 87.5}, {150, 87.5}});

    // An empty field asks; "A&bbrechen" creates nothing, a value is used and remembered.
    struct Frage {
        QString titel;
        double vorgabe;
    };
    std::vector<Frage> fragen;
    std::vector<std::pair<bool, double>> antworten_wert{{false, 0}, {true, 4}};
    auto anschliessen = [&] {
        tools::werkzeuganschluesse().wert_abfragen = [&](const QString& t, const QString&, const QString&, double& w,
                                                         double, double) {
            fragen.push_back({t, w});
            const auto a = antworten_wert[std::min(fragen.size(), antworten_wert.size()) - 1];
            if (a.first) w = a.second;
            return a.first;
        };
    };
    SetUp();
    anschliessen();
    pw.konstruktionsabstand = 0;
    ref = linie({50, 100}, {150, 100});
    starten(208);
    klicks({{60, 100}, {120, 140}});
    EXPECT_EQ(aktuelle().size(), 1u);
    klicks({{60, 100}, {120, 140}});
    l = neue_linien(ref);
    ASSERT_EQ(l.size(), 1u);
    gleich(l[0], {{50, 102}, {150, 102}});
    ASSERT_EQ(fragen.size(), 2u);
    EXPECT_EQ(fragen[0].titel, QStringLiteral("Abstand paralleler Linien"));
    EXPECT_TRUE(bildschirm_leer());

    // 213 on a circle of world radius 10 with distance 2: outside 12, inside 8,
    // 12 inside gives no arc.
    struct Fall {
        double abstand;
        int cursor_x;
        double radius_welt;
    } faelle[] = {{2, 120, 12}, {2, 102, 8}, {12, 102, 0}};
    for (const auto& f : faelle) {
        SetUp();
        pw.konstruktionsabstand = f.abstand;
        const int32_t k = kreis({100, 100}, 5, 5);
        const int8_t schritt = pw.undoschritt;
        starten(213);
        klicks({{105, 100}, {f.cursor_x, 100}});
        const auto a = aktuelle();
        if (f.radius_welt == 0) {
            EXPECT_EQ(a, std::vector<int32_t>{k});
            EXPECT_EQ(pw.undoschritt, schritt);
        } else {
            ASSERT_EQ(a.size(), 2u);
            const tbogendaten* b = bogen_datensatz(a[1]);
            EXPECT_NEAR(b->rx, f.radius_welt, 1e-9);
            EXPECT_NEAR(b->ry, f.radius_welt, 1e-9);
            EXPECT_DOUBLE_EQ(b->mx, wx(100));
        }
        EXPECT_TRUE(bildschirm_leer());
    }
}

TEST_F(Konstruktion, CirclesTangentsAndConcentricArcs)
{
    // Tangent from (150, 100) to the circle r 20 around (100, 100): cos = 0.4;
    // the tangent point nearer to the first click (on top) is taken.
    const int32_t k = kreis({100, 100}, 20, 20);
    starten(202);
    klicks({{100, 80}, {150, 100}});
    auto l = neue_linien(k);
    ASSERT_EQ(l.size(), 1u);
    gleich(l[0], {{150, 100}, {108, 100 - 20 * std::sqrt(1 - 0.16)}});
    // With the cursor inside the circle there is no tangent.
    klicks({{100, 80}, {105, 100}});
    EXPECT_EQ(neue_linien(k).size(), 1u);
    EXPECT_TRUE(bildschirm_leer());

    // An ellipse has no tangent here, but takes a concentric arc.
    SetUp();
    kreis({100, 100}, 20, 19.8);
    starten(202);
    klick(120, 100);
    EXPECT_EQ(stufe(), 1);
    starten(206);
    klick(120, 100);
    EXPECT_EQ(stufe(), 2);

    // 206: radius 10, cursor 15 from the centre: radius 15. An ellipse 20 x 10
    // with the cursor 5 from the centre would get a y radius below 0: no arc,
    // no undo step, the last element keeps its mark.
    struct Fall {
        double rx, ry;
        int cursor_x;
        double soll_rx, soll_ry;
    } faelle[] = {{10, 10, 115, 15, 15}, {20, 10, 105, 0, 0}};
    for (const auto& f : faelle) {
        SetUp();
        const int32_t b = kreis({100, 100}, f.rx, f.ry);
        // A later step before this command: an adder that refused must stamp nothing.
        schritt_beginnen();
        schritt_beginnen();
        undoschritt_setzen(b, 2);
        const int8_t schritt = pw.undoschritt;
        starten(206);
        klicks({{int(100 + f.rx), 100}, {f.cursor_x, 100}});
        const auto a = aktuelle();
        if (f.soll_rx == 0) {
            EXPECT_EQ(a, std::vector<int32_t>{b});
            EXPECT_EQ(undoschritt_lesen(b), 2);
            EXPECT_EQ(pw.undoschritt, schritt);
        } else {
            ASSERT_EQ(a.size(), 2u);
            EXPECT_NEAR(bogen_datensatz(a[1])->rx, 2 * f.soll_rx, 1e-9);
            EXPECT_NEAR(bogen_datensatz(a[1])->ry, 2 * f.soll_ry, 1e-9);
        }
        EXPECT_TRUE(bildschirm_leer());
    }
}

TEST_F(Konstruktion, TangentialArcAndTangentBetweenTwoCircles)
{
    const int32_t k1 = kreis({60, 100}, 10, 10);
    const int32_t k2 = kreis({160, 100}, 20, 20);
    starten(205);
    klicks({{70, 100}, {140, 100}});
    auto a = aktuelle();
    ASSERT_EQ(a.size(), 3u);
    const tbogendaten* b = bogen_datensatz(a[2]);
    // From (70, 100) to (140, 100): centre midway, radius 35 view.
    EXPECT_NEAR(b->mx, wx(105), 1e-9);
    EXPECT_NEAR(b->rx, 70, 1e-9);
    EXPECT_EQ(undoschritt_lesen(a[2]), pw.undoschritt);
    // The same circle twice gives nothing.
    klicks({{70, 100}, {70, 100}});
    EXPECT_EQ(aktuelle().size(), 3u);
    schritt_zurueck();
    EXPECT_EQ(aktuelle(), (std::vector<int32_t>{k1, k2}));
}

TEST_F(Konstruktion, DivisionLines)
{
    // Count 3 on a segment of 80: perpendiculars at 20, 40, 60; the second
    // click switches to 211, the third places three lines ending level with the cursor.
    pw.konstruktion_anzahl = 3;
    starten(210);
    klicks({{20, 100}, {100, 100}});
    EXPECT_EQ(pw.funktionsnummer, 211);
    EXPECT_EQ(stufe(), 2);
    klick(50, 70);
    const auto l = neue_linien(0);
    ASSERT_EQ(l.size(), 3u);
    for (int i = 0; i < 3; ++i) gleich(l[size_t(i)], {{40.0 + 20 * i, 70}, {40.0 + 20 * i, 100}});
    EXPECT_EQ(pw.funktionsnummer, 210);
    EXPECT_EQ(stufe(), 1);
    EXPECT_TRUE(bildschirm_leer());
    schritt_zurueck();
    EXPECT_TRUE(aktuelle().empty());

    // Count 0 creates nothing; cancel in the second step returns to 210.
    SetUp();
    pw.konstruktion_anzahl = 0;
    starten(210);
    klicks({{20, 100}, {100, 100}, {50, 70}});
    EXPECT_TRUE(aktuelle().empty());
    klicks({{20, 100}, {100, 100}});
    EXPECT_EQ(pw.funktionsnummer, 211);
    tools::konstruktion_abbruch();
    EXPECT_EQ(pw.funktionsnummer, 210);
    EXPECT_EQ(stufe(), 1);
    EXPECT_TRUE(bildschirm_leer());
}

TEST_F(Konstruktion, AngleBisector)
{
    struct Fall {
        const char* name;
        P a1, a2, b1, b2;
        std::pair<int, int> k1, k2;
        bool versatz_null; // world origin = view origin
        bool gefunden;
        double winkel;     // direction of the bisector
    } faelle[] = {
        {"right angle", {50, 100}, {150, 100}, {100, 50}, {100, 150}, {140, 100}, {100, 60}, false, true, 45},
        {"crossing at the world origin", {-50, 0}, {50, 0}, {0, -50}, {0, 50}, {40, 0}, {0, -40}, true, true, 45},
        {"parallel", {50, 100}, {150, 100}, {50, 120}, {150, 120}, {140, 100}, {100, 120}, false, false, 0},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        SetUp();
        if (f.versatz_null) pw.versatz_x = pw.versatz_y = 0;
        const int32_t l1 = linie(f.a1, f.a2), l2 = linie(f.b1, f.b2);
        starten(212);
        klick(f.k1.first, f.k1.second);
        EXPECT_EQ(tools::werkzeugwerte.messobjekt_position, l1);
        klick(f.k2.first, f.k2.second);
        if (!f.gefunden) {
            EXPECT_EQ(stufe(), 1);
            EXPECT_EQ(aktuelle().size(), 2u);
            EXPECT_EQ(pw.blinken_beenden, 1);
            continue;
        }
        ASSERT_EQ(stufe(), 3);
        const double ox = f.versatz_null ? 0 : 100, oy = f.versatz_null ? 0 : 100;
        const double c = std::cos(f.winkel * M_PI / 180), s = std::sin(f.winkel * M_PI / 180);
        // Start 50 from the vertex along the bisector, then 20 further.
        klick(int(std::lround(ox + 50 * c)), int(std::lround(oy - 50 * s)));
        klick(int(std::lround(ox + 80 * c)), int(std::lround(oy - 80 * s)));
        EXPECT_EQ(stufe(), 1);
        const double zoom = 2, vx = f.versatz_null ? 0 : 100, vy = f.versatz_null ? 0 : 50;
        double x1, y1, x2, y2;
        const auto a = aktuelle();
        ASSERT_EQ(a.size(), 3u);
        linienendpunkte_lesen(a[2], x1, y1, x2, y2);
        x1 = (x1 - vx) / zoom, y1 = (y1 - vy) / zoom, x2 = (x2 - vx) / zoom, y2 = (y2 - vy) / zoom;
        // Both ends on the bisector through the vertex.
        EXPECT_NEAR((x1 - ox) * s + (y1 - oy) * c, 0, 1e-9);
        EXPECT_NEAR((x2 - ox) * s + (y2 - oy) * c, 0, 1e-9);
        EXPECT_GT(std::hypot(x2 - x1, y2 - y1), 25);
        EXPECT_TRUE(bildschirm_leer());
        (void)l2;
    }
}

TEST_F(Konstruktion, CancelAndMissedPicksLeaveNothingBehind)
{
    const int32_t ref = linie({50, 100}, {250, 100});
    struct Fall {
        int funktion;
        std::pair<int, int> erster;
        int soll_stufe;
    } faelle[] = {{200, {100, 200}, 1}, {202, {100, 100}, 1}, {201, {100, 100}, 2}, {206, {100, 200}, 1}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.funktion);
        starten(f.funktion);
        klick(f.erster.first, f.erster.second);
        EXPECT_EQ(stufe(), f.soll_stufe);
        bewegen(130, 60);
        tools::konstruktion_abbruch();
        EXPECT_EQ(stufe(), 1);
        EXPECT_TRUE(bildschirm_leer());
        EXPECT_EQ(aktuelle(), std::vector<int32_t>{ref});
    }
}
