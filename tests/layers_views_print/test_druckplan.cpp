// Page layout, strips, cut marks, sheet border and fold marks of a print job.

#include "layers_views_print/druckplan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace druck;

namespace {

// A4 at 600 dpi with 100 dots of unprintable margin all round.
Tpapier a4_600()
{
    Tpapier p;
    p.dpi = 600;
    p.physbreite = 4961;
    p.physhoehe = 7016;
    p.druckbreite = 4761;
    p.druckhoehe = 6816;
    p.versatz_x = p.versatz_y = 100;
    return p;
}

// A square paper at 254 dpi (a tenth of a millimetre per dot): 1000 dots printable.
Tpapier quadrat_254()
{
    Tpapier p;
    p.dpi = 254;
    p.physbreite = p.physhoehe = 1100;
    p.druckbreite = p.druckhoehe = 1000;
    p.versatz_x = p.versatz_y = 50;
    return p;
}

} // namespace

TEST(Druckplan, SeitenlayoutFuerPapierMassstabUndRaender)
{
    struct Fall {
        const char* name;
        Tpapier papier;
        double w, h;
        int32_t bb, bh;
        bool angepasst, im_druckbereich;
        bool quer;
        int32_t quer_seiten, hoch_seiten;
        double versatz_x;
    };
    const double z600 = 25.4 / 600;
    const Fall faelle[] = {
        // The sheet fits the paper: one page, the sheet's origin on the paper's corner.
        {"A4 hoch auf A4", a4_600(), 210, 297, 210, 297, false, false, false, 1, 1, 100 * z600},
        // ... unless the page set-up put the sheet inside the printable area.
        {"A4 im Druckbereich", a4_600(), 210, 297, 210, 297, false, true, false, 1, 1, 0},
        // A3 landscape on A4: landscape 2 x 2 beats portrait 3 x 2.
        {"A3 quer auf A4", a4_600(), 420, 297, 420, 297, false, false, true, 2, 2, 0},
        // An exact multiple of the page width still adds a page; equal counts choose portrait.
        {"genau zwei Seiten breit", quadrat_254(), 200, 50, 200, 50, false, false, false, 3, 1, 0},
        // Just over the paper in both orientations with two pages each: portrait.
        {"300 x 200 auf A4", a4_600(), 300, 200, 300, 200, false, false, false, 2, 1, 0},
        // Fitted: one page whatever the size, landscape for a wide area.
        {"A0 angepasst", a4_600(), 1189, 841, 1189, 841, true, false, true, 1, 1, 0},
    };
    for (const Fall& f : faelle) {
        const Tseitenplan s = seiten_planen(f.w, f.h, f.bb, f.bh, f.angepasst, f.im_druckbereich, f.papier);
        EXPECT_EQ(s.quer, f.quer) << f.name;
        EXPECT_EQ(s.seiten_quer, f.quer_seiten) << f.name;
        EXPECT_EQ(s.seiten_hoch, f.hoch_seiten) << f.name;
        EXPECT_NEAR(s.seitenversatz_x, f.versatz_x, 1e-9) << f.name;
    }
    // Paper scale is one millimetre per millimetre; a fitted A0 on A4 scales by the tighter axis.
    EXPECT_DOUBLE_EQ(seiten_planen(210, 297, 210, 297, false, false, a4_600()).druckzoom, z600);
    const Tseitenplan a0 = seiten_planen(1189, 841, 1189, 841, true, false, a4_600());
    EXPECT_DOUBLE_EQ(a0.druckzoom, std::max((841 + 2) / 4761.0, (1189 + 2) / 6816.0));
    // A selection wider than high on a portrait sheet keeps the sheet's orientation.
    EXPECT_FALSE(seiten_planen(180, 20, 210, 297, false, false, a4_600()).quer);
    // The turned fit decides whether a changed orientation is put back.
    EXPECT_TRUE(seiten_planen(297, 210, 210, 297, false, false, a4_600()).passt_gedreht);
}

TEST(Druckplan, RasterstreifenNachSpeicherbudget)
{
    // A4 at 600 dpi, 64 MByte: 4296 rows, a whole 182 mm = 4299 dots, strips 0..2.
    EXPECT_EQ(streifenzeilen(4960, 1), 4296);
    const Tstreifen s = streifen_teilen(4296, 7016, 25.4 / 600);
    EXPECT_EQ(s.hoehe, 4299);
    EXPECT_EQ(s.weitere, 2);
    struct Fall {
        int budget;
        int32_t zeilen;
    };
    for (const Fall f : {Fall{0, 8 * 2150}, Fall{1, 4296}, Fall{2, 8 * 67}, Fall{3, 8 * 8}, Fall{7, 8 * 8}}) {
        EXPECT_EQ(streifenzeilen(4960, f.budget), f.zeilen) << f.budget;
        EXPECT_EQ(streifenzeilen(4960, f.budget) % 8, 0);
    }
    // A page far too wide for the budget never yields a negative or zero strip.
    EXPECT_GE(streifen_teilen(0, 100, 0.1).hoehe, 1);
}

TEST(Druckplan, SchnittmarkenNurAnKantenZuNachbarseiten)
{
    const double z = 25.4 / 600;  // 10 mm = 236 dots
    const int pb = 4761, ph = 6816;
    // Top-left page of 2 x 2: the right and bottom edges border neighbours.
    auto m = schnittmarken(1, 1, 2, 2, pb, ph, z);
    ASSERT_EQ(m.size(), 4u);
    EXPECT_EQ(m[0], QLine(pb - 1, 236, pb - 1, 1));
    EXPECT_EQ(m[1], QLine(1, ph - 1, 236, ph - 1));
    for (const QLine& l : m) EXPECT_EQ(std::abs(l.dx()) + std::abs(l.dy()), 235);
    // A middle page of 3 x 3 gets all eight; a single page none.
    EXPECT_EQ(schnittmarken(2, 2, 3, 3, pb, ph, z).size(), 8u);
    EXPECT_TRUE(schnittmarken(1, 1, 1, 1, pb, ph, z).empty());
    // Bottom-right page of 2 x 2: marks on the left and top edges only.
    for (const QLine& l : schnittmarken(2, 2, 2, 2, pb, ph, z))
        EXPECT_TRUE(l.x1() == 1 || l.y1() == 1) << l.x1() << "," << l.y1();
}

TEST(Druckplan, FaltpositionenNachBreite)
{
    struct Fall {
        double w;
        std::vector<float> pos;
    };
    const Fall faelle[] = {
        {1189, {210, 400, 590, 780, 999, 889.5f}},
        {841, {210, 400, 651, 525.5f}},
        {430, {210, 402}},
        {420, {125, 230}},
        {320, {125, 230}},
        {297, {}},
        {1330, {}},
    };
    for (const Fall& f : faelle) EXPECT_EQ(faltpositionen(f.w), f.pos) << f.w;
}

namespace {

Trandlage lage(double w, double h, bool heftrand = false)
{
    Trandlage l;
    l.breite = w;
    l.hoehe = h;
    l.blattbreite = int32_t(w);
    l.blatthoehe = int32_t(h);
    l.heftrand_links = heftrand;
    l.druckzoom = 0.1;
    l.papierhoehe_mm = 2000;
    return l;
}

// The x of every vertical fold stroke in millimetres (outline and frame left out).
std::vector<double> senkrechte_falten(const Tblattrand& r, double z)
{
    std::vector<double> x;
    for (size_t i = 8; i < r.linien.size(); ++i)
        if (r.linien[i].dx() == 0) x.push_back(r.linien[i].x1() * z);
    return x;
}
std::vector<double> waagerechte_falten(const Tblattrand& r, double z)
{
    std::vector<double> y;
    for (size_t i = 8; i < r.linien.size(); ++i)
        if (r.linien[i].dy() == 0) y.push_back(r.linien[i].y1() * z);
    return y;
}

} // namespace

TEST(Blattrand, HeftrandSeiteNachBlattform)
{
    struct Fall {
        double w, h;
        bool heftrand;
        bool links;
    };
    const Fall faelle[] = {
        {1189, 841, false, true}, {841, 1189, false, false}, {420, 297, false, true}, {210, 297, false, true},
        {297, 210, false, false}, {297, 210, true, true},   {250, 250, false, true}, {250, 250, true, false},
    };
    for (const Fall& f : faelle) {
        const Tblattrand r = blattrand_berechnen(lage(f.w, f.h, f.heftrand));
        EXPECT_EQ(r.heftrand_links, f.links) << f.w << " x " << f.h << " " << f.heftrand;
        // The frame's left line lies 20 mm in with the margin on the left, 5 mm otherwise.
        EXPECT_NEAR(r.linien[7].x1() * 0.1, f.links ? 20 : 5, 0.15) << f.w << " x " << f.h;
    }
}

TEST(Blattrand, UmrissRahmenUndFaltmarkenEinesA0)
{
    const Tblattrand r = blattrand_berechnen(lage(1189, 841));
    // 0.25 mm pen at 0.1 mm a dot: 2.5 rounds to 2; the outline stays inside the sheet by half of it.
    EXPECT_EQ(r.stiftbreite, 2);
    EXPECT_EQ(r.linien[0], QLine(1, 1, 11889, 1));
    EXPECT_EQ(r.linien[1], QLine(11889, 1, 11889, 8409));
    // Folds at 210, 400, 590, 780, 999, 889.5 (two strokes each); cross folds at 544 and 247.
    std::vector<double> x = senkrechte_falten(r, 0.1);
    std::vector<double> y = waagerechte_falten(r, 0.1);
    ASSERT_EQ(x.size(), 12u);
    ASSERT_EQ(y.size(), 4u);
    const double erwartet_x[] = {210, 400, 590, 780, 999, 889.5};
    for (int i = 0; i < 6; ++i) {
        EXPECT_NEAR(x[size_t(2 * i)], erwartet_x[i], 0.051);
        EXPECT_EQ(x[size_t(2 * i)], x[size_t(2 * i + 1)]);
    }
    EXPECT_NEAR(y[0], 544, 0.05);
    EXPECT_NEAR(y[2], 247, 0.05);
    // A fold stroke runs from the edge to the 5 mm line.
    const QLine oben = r.linien[8];
    EXPECT_NEAR(std::abs(oben.dy()) * 0.1, 5, 0.15);
    EXPECT_LT(oben.y1(), oben.y2());
}

TEST(Blattrand, KleineUndQuadratischeBlaetterOhneFalten)
{
    struct Fall {
        double w, h;
        size_t falten;  // fold strokes
    };
    for (const Fall f : {Fall{297, 210, 0}, Fall{210, 297, 0}, Fall{500, 500, 0}, Fall{420, 297, 4},
                         Fall{430, 300, 4}})
        EXPECT_EQ(blattrand_berechnen(lage(f.w, f.h)).linien.size(), 8 + f.falten) << f.w << " x " << f.h;
}

TEST(Blattrand, HochformatQuerfaltenVonDerPapierhoeheAus)
{
    // A0 portrait: folds along the height, cross folds from the right edge.
    Trandlage l = lage(841, 1189);
    std::vector<double> x = senkrechte_falten(blattrand_berechnen(l), 0.1);
    ASSERT_EQ(x.size(), 4u);
    EXPECT_NEAR(x[0], 544, 0.05);
    EXPECT_NEAR(x[2], 247, 0.05);
    // One page row on a paper lower than the sheet: the folds count from the paper's height.
    l.seiten_hoch = 1;
    l.papierhoehe_mm = 420;
    x = senkrechte_falten(blattrand_berechnen(l), 0.1);
    ASSERT_EQ(x.size(), 2u);
    EXPECT_NEAR(x[0], 123, 0.05);
}

TEST(Blattrand, GeteilteSeitenVerschiebenDenRand)
{
    Trandlage l = lage(1189, 841);
    const Tblattrand ganz = blattrand_berechnen(l);
    l.spaltenversatz = 5000;
    l.zeilenversatz = 3000;
    const Tblattrand teil = blattrand_berechnen(l);
    ASSERT_EQ(ganz.linien.size(), teil.linien.size());
    for (size_t i = 0; i < ganz.linien.size(); ++i) EXPECT_EQ(teil.linien[i], ganz.linien[i].translated(-5000, -3000));
    // The page offset moves it the other way, in millimetres.
    l = lage(1189, 841);
    l.seitenversatz_x = 4.2;
    EXPECT_EQ(blattrand_berechnen(l).linien[0].x1(), ganz.linien[0].x1() - 42);
}
