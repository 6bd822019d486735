// The wall merge: outlines of L, T and X junctions and straight runs, acute
// corners, the point and overlap tests, the user's line styles, other layers,
// the time budget and the selection.

#include "werkzeugtest.h"

#include <algorithm>
#include <map>

#include "files/dateiwerte.h"
#include "model/auswahl.h"
#include "model/elementdaten.h"
#include "model/elementzugriff.h"
#include "model/funktionen.h"
#include "model/objektspeicher.h"
#include "platform/oberflaeche.h"
#include "platform/system.h"
#include "tools/architektur.h"
#include "tools/wand_verschneiden.h"
#include "waechter_erwartet.h"

using namespace model;
using tools::architekturwerte;
using tools::Tpunkt;

namespace {

struct Strecke {
    Tpunkt a, b;
};

// Half the thickness of a 365 mm wall at 1:100 in world units.
constexpr double h = 3.65 / 2;

class Verschneidung : public Werkzeugtest {
protected:
    void SetUp() override
    {
        Werkzeugtest::SetUp();
        familienart = Tfamilie::architektur;
        tools::architektur_anmelden();
        pw.massstab = 100;
        pw.einheitenfaktor = 1;
        pw.aktuelle_ebene = 1;
        architekturwerte.wandfeld = QStringLiteral("365");
        architekturwerte.bezugsseite = 0;
    }
    void TearDown() override
    {
        platform::tickzaehler_ersetzen({});
        Werkzeugtest::TearDown();
    }
    // One wall between two view points, drawn with the tool.
    void wand(int x1, int y1, int x2, int y2) const
    {
        starten(fnr::wand);
        klicks({{x1, y1}, {x2, y2}});
    }
    static std::vector<int32_t> positionen(Tobjektart art, int ebene = 1)
    {
        std::vector<int32_t> r;
        for (int32_t p = 1; p <= pw.objektanzahl; ++p) {
            uint8_t e = 0;
            ebene_lesen(p, e);
            if (objekt_aktuell(p) && objektart_lesen(p) == art && e == ebene) r.push_back(p);
        }
        return r;
    }
    static std::vector<Strecke> umrisse(int ebene = 1)
    {
        std::vector<Strecke> r;
        for (int32_t p : positionen(art_wandumriss, ebene)) {
            const Tliniendaten& l = *linie_datensatz(p);
            r.push_back({{l.x1, l.y1}, {l.x2, l.y2}});
        }
        return r;
    }
    static bool gleich(Tpunkt a, Tpunkt b) { return std::abs(a.x - b.x) < 1e-6 && std::abs(a.y - b.y) < 1e-6; }
    static bool gleich(const Strecke& s, const Strecke& t)
    {
        return (gleich(s.a, t.a) && gleich(s.b, t.b)) || (gleich(s.a, t.b) && gleich(s.b, t.a));
    }
    // The outline equals the expected set of segments, in any order and sense.
    static void umriss_pruefen(std::vector<Strecke> soll)
    {
        const auto ist = umrisse();
        EXPECT_EQ(ist.size(), soll.size());
        for (const Strecke& s : ist) {
            const auto it = std::find_if(soll.begin(), soll.end(), [&](const Strecke& t) { return gleich(s, t); });
            EXPECT_NE(it, soll.end()) << "unexpected outline (" << s.a.x << "," << s.a.y << ")-(" << s.b.x << ","
                                      << s.b.y << ")";
            if (it != soll.end()) soll.erase(it);
        }
        for (const Strecke& s : soll)
            ADD_FAILURE() << "missing outline (" << s.a.x << "," << s.a.y << ")-(" << s.b.x << "," << s.b.y << ")";
    }
    // A closed outline: every end point is shared by exactly two segments.
    static void geschlossen_pruefen()
    {
        const auto ist = umrisse();
        std::vector<Tpunkt> enden;
        for (const Strecke& s : ist) enden.insert(enden.end(), {s.a, s.b});
        for (Tpunkt p : enden) {
            const auto n = std::count_if(enden.begin(), enden.end(), [&](Tpunkt q) { return std::hypot(p.x - q.x, p.y - q.y) < 1e-6; });
            EXPECT_EQ(n, 2) << "open or branched outline at (" << p.x << "," << p.y << ")";
        }
    }
    static bool schnittlinien_da()
    {
        for (int32_t p = 1; p <= pw.objektanzahl; ++p)
            if (objektart_lesen(p) == art_wandumriss && linie_datensatz(p)->linienstil == 127) return true;
        return false;
    }
    static Strecke s(double x1, double y1, double x2, double y2) { return {{x1, y1}, {x2, y2}}; }
};

} // namespace

TEST_F(Verschneidung, PointAndLineTests)
{
    struct Gleich {
        double x1, y1, x2, y2, dicke;
        bool soll;
    } gleich[] = {{0, 0, 0.05, 0.05, 1, true}, {0, 0, 0.05, 0.05, 0.4, false}, {200000.5, 0, 200000.5, 0, 1, false},
                  {3, 3, 3, 3, 0, false}};
    for (const auto& f : gleich)
        EXPECT_EQ(tools::punkte_gleich(f.x1, f.y1, f.x2, f.y2, f.dicke), f.soll) << f.x1 << "," << f.dicke;

    struct Auf {
        double px, py, ax, ay, bx, by;
        bool soll;
    } auf[] = {{5, 0.0005, 0, 0, 10, 0, true}, {10.002, 0, 0, 0, 10, 0, false}, {5, 3, 0, 0, 10, 0, false},
               {2, 8, 0, 0, 10, 10, true}};
    for (const auto& f : auf)
        EXPECT_EQ(tools::punkt_auf_linie(f.px, f.py, f.ax, f.ay, f.bx, f.by), f.soll) << f.px << "," << f.py;

    // Lines on the axes and through (20, 20) are compared like any other.
    struct Lage {
        Strecke u, v;
        bool soll;
    } lage[] = {{s(0, 5, 100, 5), s(30, 5, 60, 5), true},      {s(0, 5, 100, 5), s(60, 5, 30, 5), true},
                {s(30, 5, 60, 5), s(0, 5, 100, 5), false},     {s(0, 0, 100, 0), s(30, 0, 60, 0), true},
                {s(0, 0, 40, 40), s(10, 10, 30, 30), true},    {s(0, 0, 40, 40), s(10, 10.01, 30, 30.01), false},
                {s(0, 5, 100, 5), s(30, 5.002, 60, 5.002), false}, {s(0, 5, 100, 5), s(30, 5, 60, 9), false},
                {s(0, 5, 100, 5), s(90, 5, 110, 5), false},    {s(0, 5, 100, 5), s(50, 5, 50.0001, 5), false}};
    for (const auto& f : lage)
        EXPECT_EQ(tools::linien_ueberlappen(f.u.a.x, f.u.a.y, f.u.b.x, f.u.b.y, f.v.a.x, f.v.a.y, f.v.b.x, f.v.b.y),
                  f.soll)
            << f.u.a.x << "," << f.u.a.y << " " << f.v.a.x << "," << f.v.a.y;
}

TEST_F(Verschneidung, SingleWallGetsFacesCapsAndASevenCornerFill)
{
    wand(100, 100, 200, 100);
    // View (100, 100) is world (300, 250); the wall runs to (500, 250).
    umriss_pruefen({s(300, 250 + h, 500, 250 + h), s(300, 250 - h, 500, 250 - h), s(300, 250 + h, 300, 250 - h),
                    s(500, 250 + h, 500, 250 - h)});
    const auto polygone = positionen(art_polygon);
    ASSERT_EQ(polygone.size(), 1u);
    const Tpolygondaten& d = *polygon_datensatz(polygone[0]);
    ASSERT_EQ(d.anzahl, 7);
    EXPECT_NEAR(d.x[2], 500, 1e-9);
    EXPECT_NEAR(d.y[2], 250, 1e-9);
    EXPECT_NEAR(d.x[5], 300, 1e-9);
    EXPECT_NEAR(d.x[6], d.x[0], 1e-12);
    EXPECT_FALSE(schnittlinien_da());
}

TEST_F(Verschneidung, CornerJoinsTheFacesWhicheverWayTheWallsRun)
{
    // The second wall starts or ends at the corner; the first runs either way.
    const std::array<int, 4> erste[] = {{100, 100, 200, 100}, {200, 100, 100, 100}};
    const std::array<int, 4> zweite[] = {{200, 100, 200, 200}, {200, 200, 200, 100}};
    for (const auto& w1 : erste)
        for (const auto& w2 : zweite) {
            SCOPED_TRACE(testing::Message() << w1[0] << "->" << w1[2] << " / " << w2[1] << "->" << w2[3]);
            SetUp();
            wand(w1[0], w1[1], w1[2], w1[3]);
            wand(w2[0], w2[1], w2[2], w2[3]);
            // Corner at world (500, 250): outer (500 + h, 250 - h), inner (500 - h, 250 + h).
            umriss_pruefen({s(300, 250 + h, 500 - h, 250 + h), s(300, 250 - h, 500 + h, 250 - h),
                            s(300, 250 + h, 300, 250 - h), s(500 - h, 250 + h, 500 - h, 450),
                            s(500 + h, 250 - h, 500 + h, 450), s(500 - h, 450, 500 + h, 450)});
            EXPECT_FALSE(schnittlinien_da());
            TearDown();
        }
}

TEST_F(Verschneidung, TeeOpensTheWallItMeetsInEitherOrder)
{
    for (bool stamm_zuerst : {true, false}) {
        SCOPED_TRACE(stamm_zuerst);
        SetUp();
        if (stamm_zuerst) wand(100, 100, 300, 100);
        wand(200, 100, 200, 200);
        if (!stamm_zuerst) wand(100, 100, 300, 100);
        umriss_pruefen({s(300, 250 + h, 500 - h, 250 + h), s(500 + h, 250 + h, 700, 250 + h),
                        s(300, 250 - h, 700, 250 - h), s(300, 250 + h, 300, 250 - h), s(700, 250 + h, 700, 250 - h),
                        s(500 - h, 250 + h, 500 - h, 450), s(500 + h, 250 + h, 500 + h, 450),
                        s(500 - h, 450, 500 + h, 450)});
        EXPECT_FALSE(schnittlinien_da());
        TearDown();
    }
}

TEST_F(Verschneidung, CrossingOpensBothWalls)
{
    wand(100, 150, 300, 150);
    wand(200, 50, 200, 250);
    // Centre at world (500, 350).
    umriss_pruefen({s(300, 350 + h, 500 - h, 350 + h), s(500 + h, 350 + h, 700, 350 + h),
                    s(300, 350 - h, 500 - h, 350 - h), s(500 + h, 350 - h, 700, 350 - h),
                    s(300, 350 + h, 300, 350 - h), s(700, 350 + h, 700, 350 - h),
                    s(500 - h, 150, 500 - h, 350 - h), s(500 - h, 350 + h, 500 - h, 550),
                    s(500 + h, 150, 500 + h, 350 - h), s(500 + h, 350 + h, 500 + h, 550),
                    s(500 - h, 150, 500 + h, 150), s(500 - h, 550, 500 + h, 550)});
    geschlossen_pruefen();
}

TEST_F(Verschneidung, StraightRunHasNoCapAtTheJoint)
{
    for (bool gegenlaeufig : {false, true}) {
        SCOPED_TRACE(gegenlaeufig);
        SetUp();
        wand(100, 100, 200, 100);
        if (gegenlaeufig)
            wand(300, 100, 200, 100);
        else
            wand(200, 100, 300, 100);
        umriss_pruefen({s(300, 250 + h, 500, 250 + h), s(500, 250 + h, 700, 250 + h), s(300, 250 - h, 500, 250 - h),
                        s(500, 250 - h, 700, 250 - h), s(300, 250 + h, 300, 250 - h),
                        s(700, 250 + h, 700, 250 - h)});
        TearDown();
    }
}

TEST_F(Verschneidung, CornersOfAnyAngleAndThicknessCloseTheOutline)
{
    const char* dicken[] = {"100", "240", "365"};
    // Angles between the walls; below about 29 degrees the corner is bevelled.
    const double winkel[] = {20, 35, 60, 90, 120, 150};
    for (const char* dicke : dicken)
        for (double w : winkel) {
            SCOPED_TRACE(testing::Message() << dicke << " mm, " << w << " degrees");
            SetUp();
            architekturwerte.wandfeld = QString::fromLatin1(dicke);
            const double r = (180 - w) * M_PI / 180;
            wand(100, 200, 200, 200);
            wand(200, 200, int(std::lround(200 + 100 * std::cos(r))), int(std::lround(200 - 100 * std::sin(r))));
            geschlossen_pruefen();
            EXPECT_FALSE(schnittlinien_da());
            // Two caps at the free ends, none at the corner; each wall adds its
            // half of the bevel.
            EXPECT_EQ(umrisse().size(), w < 29 ? 8u : 6u);
            TearDown();
        }
}

TEST_F(Verschneidung, EndAtAZeroCoordinateIsARealCorner)
{
    // Zoom 1 without offset: view and world agree; "Rechts" makes the
    // clicked lines the faces, so the inner corner lies on the origin.
    pw.zoomfaktor = 1;
    pw.versatz_x = pw.versatz_y = 0;
    architekturwerte.bezugsseite = 2;
    const double t = 3.65;
    wand(-100, 0, 0, 0);
    wand(0, 0, 0, 100);
    umriss_pruefen({s(-100, 0, 0, 0), s(-100, -t, t, -t), s(-100, 0, -100, -t), s(0, 0, 0, 100),
                    s(t, -t, t, 100), s(0, 100, t, 100)});
}

TEST_F(Verschneidung, UserLineStyleAboveCutStyleKeepsItsOutline)
{
    files::dateiwerte.wandstil = 150;
    wand(100, 100, 200, 100);
    wand(200, 100, 200, 200);
    const auto linien = positionen(art_wandumriss);
    ASSERT_EQ(linien.size(), 6u);
    for (int32_t p : linien) EXPECT_EQ(linie_datensatz(p)->linienstil, 150);
    geschlossen_pruefen();
}

TEST_F(Verschneidung, OtherLayersAreNeverTouched)
{
    pw.aktuelle_ebene = 2;
    wand(100, 100, 300, 100);
    // A wall outline line of a foreign drawing in the cut style on layer 3.
    pw.aktuelle_ebene = 3;
    pw.aktueller_linienstil = 127;
    ASSERT_TRUE(linie_art12_hinzufuegen(0, 10, 10, 60, 10));
    undoschritt_setzen(pw.einfuegeposition, pw.undoschritt);
    pw.aktueller_linienstil = 1;
    pw.aktuelle_ebene = 1;
    std::map<int, std::vector<Strecke>> vorher{{2, umrisse(2)}, {3, umrisse(3)}};
    // A T on layer 1 over the wall of layer 2: no junction across layers.
    wand(200, 50, 200, 100);
    for (auto& [ebene, linien] : vorher) {
        SCOPED_TRACE(ebene);
        const auto nachher = umrisse(ebene);
        ASSERT_EQ(nachher.size(), linien.size());
        for (size_t i = 0; i < linien.size(); ++i) EXPECT_TRUE(gleich(nachher[i], linien[i]));
    }
    EXPECT_EQ(umrisse(1).size(), 4u);
}

TEST_F(Verschneidung, GroupNamedLikeAWallWithoutItsPartsIsLeftAlone)
{
    // "Mauerlinien" around three wall lines and a plain line, no fill polygon.
    pw.gruppenname = QStringLiteral("Mauerlinien");
    schritt_beginnen();
    ASSERT_TRUE(gruppenanfang_hinzufuegen());
    for (double y : {10.0, 20.0, 15.0}) ASSERT_TRUE(linie_art11_hinzufuegen(0, 10, y, 80, y));
    ASSERT_TRUE(linie_hinzufuegen(0, 10, 40, 80, 40));
    ASSERT_TRUE(gruppenende_hinzufuegen());
    for (int32_t p = 1; p <= pw.objektanzahl; ++p) undoschritt_setzen(p, pw.undoschritt);
    const std::vector<Tobjektart> arten = {art_gruppenanfang, art_wandlinie, art_wandlinie, art_wandlinie, art_linie,
                                          art_gruppenende};
    EXPECT_EQ(tools::waende_verschneiden(1), tools::Tverschneidungsergebnis::fertig);
    ASSERT_EQ(pw.objektanzahl, 6);
    for (int32_t p = 1; p <= 6; ++p) EXPECT_EQ(objektart_lesen(p), arten[size_t(p - 1)]) << p;
    EXPECT_TRUE(meldungen.empty());
}

TEST_F(Verschneidung, BudgetRunOutIsReportedAndLeavesWholeOutlines)
{
    wand(100, 150, 300, 150);
    wand(200, 50, 200, 250);
    wand(250, 50, 250, 250);
    meldungen.clear();
    // Every reading of the clock is a second later.
    uint32_t jetzt = 0;
    platform::tickzaehler_ersetzen([&] { return jetzt += 1000; });
    EXPECT_EQ(tools::waende_verschneiden(1), tools::Tverschneidungsergebnis::zeit_abgelaufen);
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_EQ(meldungen[0].art, platform::Meldungsart::information);
    EXPECT_TRUE(meldung_enthaelt(QStringLiteral("Ebene 1")));
    EXPECT_FALSE(schnittlinien_da());
    // Each wall keeps its two faces and its two caps, unopened.
    EXPECT_EQ(umrisse().size(), 12u);
    EXPECT_EQ(tools::verschneidungswerte.verschneidung_laeuft, 0);

    // With time enough the same layer merges completely and quietly.
    platform::tickzaehler_ersetzen({});
    meldungen.clear();
    EXPECT_EQ(tools::waende_verschneiden(1), tools::Tverschneidungsergebnis::fertig);
    EXPECT_TRUE(meldungen.empty());
    geschlossen_pruefen();
}

TEST_F(Verschneidung, FailureIsReportedAndLeavesNoCutLines)
{
    Twaechter_erwartet erwartet("tools/wand_verschneiden/laufen");
    wand(100, 100, 200, 100);
    wand(200, 100, 200, 200);
    meldungen.clear();
    // The progress display fails once pass 1 has left its cut lines.
    platform::oberflaeche().fortschritt = [](int prozent) {
        if (prozent >= 60) throw std::runtime_error("Anzeige");
    };
    EXPECT_EQ(tools::waende_verschneiden(1), tools::Tverschneidungsergebnis::fehler);
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_EQ(meldungen[0].art, platform::Meldungsart::fehler);
    EXPECT_TRUE(meldung_enthaelt(QStringLiteral("Die Wände auf Ebene 1 konnten nicht komplett verschnitten werden.")));
    EXPECT_FALSE(schnittlinien_da());
    EXPECT_EQ(pw.aktuelle_ebene, 1);
    EXPECT_EQ(pw.einfuegeposition, pw.objektanzahl);
    EXPECT_EQ(tools::verschneidungswerte.verschneidung_laeuft, 0);
    // The next merge puts everything right.
    platform::oberflaeche().fortschritt = [](int) {};
    EXPECT_EQ(tools::waende_verschneiden(1), tools::Tverschneidungsergebnis::fertig);
    geschlossen_pruefen();
}

TEST_F(Verschneidung, SelectionFollowsTheElementsNotThePositions)
{
    wand(100, 100, 300, 100);
    // A plain line after the wall, and a second wall after it.
    schritt_beginnen();
    ASSERT_TRUE(linie_hinzufuegen(0, 20, 20, 60, 20));
    undoschritt_setzen(pw.einfuegeposition, pw.undoschritt);
    wand(200, 100, 200, 200);
    const auto linien = positionen(art_linie);
    ASSERT_EQ(linien.size(), 1u);
    const int32_t linie = linien[0];
    const auto gruppen = positionen(art_gruppenanfang);
    ASSERT_EQ(gruppen.size(), 2u);
    // The plain line and the whole second wall are selected.
    for (int32_t p = 1; p <= pw.objektanzahl; ++p) auswahlmarke_setzen(p, p == linie || p >= gruppen[1] ? 1 : 0);
    auswahl_auswerten();
    tools::waende_verschneiden(1);
    // The first wall's outline lost its cap and got an opening: positions moved.
    for (int32_t p = 1; p <= pw.objektanzahl; ++p) {
        const auto art = objektart_lesen(p);
        const bool ist_linie = art == art_linie;
        const bool in_zweiter = p >= positionen(art_gruppenanfang)[1];
        EXPECT_EQ(auswahlmarke_lesen(p), ist_linie || in_zweiter ? 1 : 0) << p << " kind " << int(art);
    }
    for (int32_t p = 1; p <= pw.objektanzahl; ++p)
        if (objektart_lesen(p) == art_linie) {
            EXPECT_NEAR(linie_datensatz(p)->x1, 20 * 2 + 100, 1e-9);
        }
    EXPECT_EQ(pw.auswahl_vorhanden, 1);
}

TEST_F(Verschneidung, MarkedLayersHoldingWallsAreMergedOnce)
{
    std::vector<int> gemerged;
    // A wall on layers 3 and 7; layer 5 holds only an outline line.
    for (int e : {7, 3}) {
        pw.aktuelle_ebene = uint8_t(e);
        wand(100, 50 * e, 200, 50 * e);
    }
    pw.aktuelle_ebene = 5;
    schritt_beginnen();
    ASSERT_TRUE(linie_art12_hinzufuegen(0, 10, 10, 60, 10));
    undoschritt_setzen(pw.einfuegeposition, pw.undoschritt);
    pw.aktuelle_ebene = 1;
    // Merging a layer rebuilds its outlines: count the layers whose caps came back.
    for (int e : {3, 7}) {
        const auto linien = positionen(art_wandumriss, e);
        for (int32_t p : linien) objektart_setzen(p, art_linie);
    }
    tools::ebenenwechsel_verschneiden(3, 5);
    EXPECT_EQ(umrisse(3).size(), 4u);
    EXPECT_EQ(umrisse(7).size(), 0u);
    EXPECT_EQ(umrisse(5).size(), 1u);
    tools::waende_berechnen();
    EXPECT_EQ(umrisse(7).size(), 4u);
    EXPECT_EQ(umrisse(5).size(), 1u);
    for (int e = 1; e <= 64; ++e) EXPECT_EQ(tools::verschneidungswerte.verschneidungsbedarf[e], 0) << e;
    (void)gemerged;
}
