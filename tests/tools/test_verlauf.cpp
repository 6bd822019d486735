// The gradient family driven as the drawing surface drives it: the outline
// of every function, the gradient code and transparency byte, the two-polygon
// gradient, the point buffer's limit and undo. Table points are view pixels
// (world = view * 2 + (100, 50)).

#include "werkzeugtest.h"

#include "model/objektspeicher.h"
#include "tools/verlauf.h"
#include "tools/verlaufinformation.h"

using namespace model;

namespace {

class Verlauf : public Werkzeugtest {
protected:
    void SetUp() override
    {
        Werkzeugtest::SetUp();
        familienart = Tfamilie::verlauf;
        tools::verlauf_anmelden();
        // The current sub-layer is the one shown and picked on layer 3.
        pw.aktuelle_unterebenen[3] = 2;
        pw.flaechenfarbe = 0x00AA00;
        pw.verlauf_hls = 0;
        pw.verlauf_gegenuhrzeigersinn = 0;
        pw.verlaufstransparenz = 0;
        pw.verlauf_eckenanzahl = 6;
    }
    static void starten_leer(int f)
    {
        starten(f);
        pw.polygonpunktanzahl = 0;
    }
    static const Tpolygondaten* einziger_verlauf()
    {
        const auto a = aktuelle();
        EXPECT_EQ(a.size(), 1u);
        if (a.size() != 1 || objektart_lesen(a[0]) != art_verlauf) return nullptr;
        return polygon_datensatz(a[0]);
    }
    // Vertex i (0-based) in view coordinates.
    static std::pair<double, double> ecke(const Tpolygondaten& p, int i)
    {
        return {(p.x[size_t(i)] - 100) / 2, (p.y[size_t(i)] - 50) / 2};
    }
};

} // namespace

TEST_F(Verlauf, OutlinesOfTheFixedShapes)
{
    struct Fall {
        const char* name;
        int funktion;
        std::vector<std::pair<int, int>> klicks;
        std::vector<std::pair<double, double>> soll;
        uint8_t code;
    } faelle[] = {
        // Edge A-B, width from C: F = (130, 100).
        {"linear", 400, {{100, 100}, {160, 100}, {130, 140}},
         {{100, 100}, {160, 100}, {160, 140}, {100, 140}, {100, 100}}, 1},
        {"rectangular", 401, {{100, 100}, {200, 160}, {120, 110}, {180, 150}},
         {{100, 100}, {200, 100}, {200, 160}, {100, 160}, {120, 110}, {180, 110}, {180, 150}, {120, 150}}, 2},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        SetUp();
        starten_leer(f.funktion);
        for (auto [x, y] : f.klicks) klick(x, y);
        const Tpolygondaten* p = einziger_verlauf();
        ASSERT_NE(p, nullptr);
        ASSERT_EQ(p->anzahl, int(f.soll.size()));
        for (int i = 0; i < p->anzahl; ++i) {
            EXPECT_NEAR(ecke(*p, i).first, f.soll[size_t(i)].first, 1e-9);
            EXPECT_NEAR(ecke(*p, i).second, f.soll[size_t(i)].second, 1e-9);
        }
        EXPECT_EQ(p->verlaufsart, f.code);
        EXPECT_EQ(p->farbe, 0x123456u);
        EXPECT_EQ(p->farbe2, 0x00AA00u);
        EXPECT_EQ(p->ebene, 3);
        EXPECT_EQ(p->unterebene, 2);
        EXPECT_EQ(stufe(), 1);
        EXPECT_TRUE(bildschirm_leer());
        EXPECT_EQ(undoschritt_lesen(aktuelle()[0]), pw.undoschritt);
        schritt_zurueck();
        EXPECT_TRUE(aktuelle().empty());
    }
}

TEST_F(Verlauf, CirclesAndCorners)
{
    // 404: centre (100, 100), radius 50: 36 points from below the centre, then the centre.
    starten_leer(404);
    klicks({{100, 100}, {130, 140}});
    const Tpolygondaten* p = einziger_verlauf();
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(p->anzahl, 37);
    for (int k = 0; k < 36; ++k) {
        const double a = 10 * k * M_PI / 180;
        EXPECT_NEAR(ecke(*p, k).first, 100 + 50 * std::sin(a), 1e-9);
        EXPECT_NEAR(ecke(*p, k).second, 100 + 50 * std::cos(a), 1e-9);
    }
    EXPECT_NEAR(ecke(*p, 36).first, 100, 1e-9);
    EXPECT_EQ(p->verlaufsart, 5);
    EXPECT_TRUE(bildschirm_leer());

    // 405: two circles of 36 points each.
    SetUp();
    starten_leer(405);
    klicks({{100, 100}, {140, 100}, {110, 100}, {120, 100}});
    p = einziger_verlauf();
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(p->anzahl, 72);
    EXPECT_NEAR(ecke(*p, 0).second, 140, 1e-9);
    EXPECT_NEAR(ecke(*p, 36).first, 110, 1e-9);
    EXPECT_NEAR(ecke(*p, 36).second, 110, 1e-9);
    EXPECT_EQ(p->verlaufsart, 6);
    EXPECT_TRUE(bildschirm_leer());

    // 406 with 6 corners: 8 points, the first and the seventh coincide.
    SetUp();
    starten_leer(406);
    klicks({{100, 100}, {150, 100}});
    p = einziger_verlauf();
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(p->anzahl, 8);
    EXPECT_NEAR(ecke(*p, 0).first, ecke(*p, 6).first, 1e-9);
    EXPECT_NEAR(ecke(*p, 0).second, ecke(*p, 6).second, 1e-9);
    EXPECT_NEAR(ecke(*p, 1).first, 125, 1e-9);
    EXPECT_NEAR(ecke(*p, 1).second, 100 - 50 * std::sin(M_PI / 3), 1e-9);
    EXPECT_NEAR(ecke(*p, 7).first, 100, 1e-9);
    EXPECT_EQ(p->verlaufsart, 3);
    EXPECT_TRUE(bildschirm_leer());
}

TEST_F(Verlauf, CollectedOutlinesAndGradientCodes)
{
    struct Fall {
        const char* name;
        int funktion;
        uint8_t hls, gegen, transparenz;
        uint8_t soll_code, soll_transparenz;
    } faelle[] = {
        {"polygon RGB", 402, 0, 1, 0, 3, 0},
        {"polygon HLS", 402, 1, 0, 10, 53, 128},
        {"spline HLS counter-clockwise", 403, 1, 1, 2, 154, 230},
        {"spline RGB", 403, 0, 0, 20, 4, 1},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        SetUp();
        pw.verlauf_hls = f.hls;
        pw.verlauf_gegenuhrzeigersinn = f.gegen;
        pw.verlaufstransparenz = f.transparenz;
        starten_leer(f.funktion);
        // Three clicks, cancel, one more click: four points, the last click fourth.
        klicks({{100, 100}, {160, 100}, {160, 150}});
        tools::verlauf_abbruch();
        EXPECT_EQ(stufe(), 3);
        EXPECT_TRUE(aktuelle().empty());
        klick(110, 160);
        const Tpolygondaten* p = einziger_verlauf();
        ASSERT_NE(p, nullptr);
        ASSERT_EQ(p->anzahl, 4);
        EXPECT_NEAR(ecke(*p, 3).first, 110, 1e-9);
        EXPECT_NEAR(ecke(*p, 3).second, 160, 1e-9);
        EXPECT_EQ(p->verlaufsart, f.soll_code);
        EXPECT_EQ(p->schraffur.transparenz, f.soll_transparenz);
        EXPECT_TRUE(bildschirm_leer());
    }

    // 407: three clicks, cancel, two clicks, cancel: 3 + 3 points (the cancel
    // adds the cursor point); the record remembers 3. HLS counter-clockwise.
    SetUp();
    pw.verlauf_hls = 1;
    pw.verlauf_gegenuhrzeigersinn = 1;
    starten_leer(407);
    klicks({{100, 100}, {160, 100}, {160, 150}});
    tools::verlauf_abbruch();
    klicks({{120, 110}, {140, 110}});
    bewegen(140, 130);
    tools::verlauf_abbruch();
    const Tpolygondaten* p = einziger_verlauf();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->anzahl, 6);
    EXPECT_EQ(p->verlaufsparameter, 3);
    EXPECT_NEAR(ecke(*p, 5).second, 130, 1e-9);
    EXPECT_EQ(p->verlaufsart, 157);
    EXPECT_EQ(stufe(), 1);
    EXPECT_TRUE(bildschirm_leer());

    // A cancel in the middle of a fixed shape drops the input.
    SetUp();
    starten_leer(405);
    klicks({{100, 100}, {140, 100}});
    bewegen(120, 120);
    tools::verlauf_abbruch();
    EXPECT_EQ(stufe(), 1);
    EXPECT_TRUE(aktuelle().empty());
    EXPECT_TRUE(bildschirm_leer());
}

TEST_F(Verlauf, TransparencyBytes)
{
    const std::pair<int, int> faelle[] = {{0, 0}, {1, 243}, {2, 230}, {10, 128}, {20, 1}};
    for (auto [p, soll] : faelle) EXPECT_EQ(tools::verlaufstransparenz_byte(p), soll) << p;
}

TEST_F(Verlauf, ThePointBufferStopsAtItsLimit)
{
    // An outline just below the limit, as if clicked; the next click fills the
    // last slot, the one after is refused with a message and nothing is written.
    const int grenze = tools::verlauf_punktgrenze();
    ASSERT_LT(grenze, model::punktpuffergroesse);
    starten_leer(402);
    klick(10, 10);
    for (int i = 2; i < grenze; ++i) {
        pw.polygonpunkte_x[i] = 10 + i % 300;
        pw.polygonpunkte_y[i] = 10 + (i / 300) % 200;
    }
    pw.polygonpunktanzahl = grenze - 1;
    klick(200, 200);
    EXPECT_EQ(pw.polygonpunktanzahl, grenze);
    EXPECT_TRUE(meldungen.empty());
    const double rand = pw.polygonpunkte_x[grenze + 1];
    klick(210, 210);
    EXPECT_EQ(pw.polygonpunktanzahl, grenze);
    EXPECT_EQ(meldungen.size(), 1u);
    EXPECT_EQ(pw.polygonpunkte_x[grenze + 1], rand);
    tools::verlauf_abbruch();
    klick(220, 220);
    EXPECT_EQ(meldungen.size(), 2u);
    const Tpolygondaten* p = einziger_verlauf();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->anzahl, grenze);
    EXPECT_TRUE(bildschirm_leer());
}

TEST_F(Verlauf, PropertiesDialogWritesBackInOneUndoStep)
{
    const std::pair<int, int> prozente[] = {{100, 1}, {50, 128}, {1, 253}, {0, 0}};
    for (auto [p, soll] : prozente) EXPECT_EQ(tools::transparenz_aus_prozent(p), soll) << p;

    struct Fall {
        uint8_t hls, gegen;
        int prozent;
        uint8_t soll_code;
    } faelle[] = {{1, 1, 50, 153}, {0, 1, 0, 3}, {1, 0, 100, 53}};
    for (const auto& f : faelle) {
        SetUp();
        starten_leer(406);
        klicks({{100, 100}, {150, 100}});
        ASSERT_EQ(aktuelle().size(), 1u);
        const int32_t alt = aktuelle()[0];
        const int8_t schritt = pw.undoschritt;
        tools::Tverlaufinformation w;
        ASSERT_TRUE(tools::verlaufinformation_lesen(alt, w));
        EXPECT_EQ(w.art, 3);
        EXPECT_EQ(w.unterebene, 2);
        w.startfarbe = 0x0000FF;
        w.endfarbe = 0xFF0000;
        w.hls = f.hls;
        w.gegenuhrzeigersinn = f.gegen;
        w.prozent = f.prozent;
        w.unterebene = 5;
        tools::verlaufinformation_anwenden(w);
        EXPECT_EQ(pw.undoschritt, schritt + 1);
        EXPECT_EQ(pw.aktuelle_unterebene, 2);
        const Tpolygondaten* p = einziger_verlauf();
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->verlaufsart, f.soll_code);
        EXPECT_EQ(p->farbe, 0x0000FFu);
        EXPECT_EQ(p->farbe2, 0xFF0000u);
        EXPECT_EQ(p->schraffur.transparenz, tools::transparenz_aus_prozent(f.prozent));
        EXPECT_EQ(p->unterebene, 5);
        // Read back, the dialog shows what was written.
        tools::Tverlaufinformation z;
        ASSERT_TRUE(tools::verlaufinformation_lesen(aktuelle()[0], z));
        EXPECT_EQ(z.prozent, f.prozent);
        EXPECT_EQ(z.hls, f.hls);
        schritt_zurueck();
        p = einziger_verlauf();
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->verlaufsart, 3);
        EXPECT_EQ(p->farbe, 0x123456u);
        EXPECT_EQ(p->unterebene, 2);
    }
    // Not a gradient area: nothing to show.
    tools::Tverlaufinformation w;
    EXPECT_FALSE(tools::verlaufinformation_lesen(0, w));
}
