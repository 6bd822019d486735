/*
 * Checks how colour gradients are cut into bands and how transparent ones blend into their target.
 * The tests put outline points into the shared pw arrays, starting at index 1, and pass a drawing
 * function the matching count. They then judge either the polygon calls recorded from the canvas
 * or the pixels of the image. The last test goes through the stored drawing and the renderer
 * instead. Colours passed to the drawing functions carry red in the lowest byte, so 0x0000FF is
 * red and 0xFF0000 blue.
 */
#include "rendertest.h"

#include <cmath>

#include "model/elementzugriff.h"
#include "platform/zahlen.h"
#include "render/farbumrechnung.h"
#include "render/renderwerte.h"
#include "render/verlaeufe.h"

using namespace render;
using model::pw;
using platform::Aufrufart;

class Verlaeufe : public Rendertest {
protected:
    void SetUp() override
    {
        // The base set-up has to come first, because the next line already uses canvas; from then
        // on its drawing calls are recorded in a.
        Rendertest::SetUp();
        canvas->aufzeichnung_setzen(&a);
        durchgang();
    }
    // Fills the arrays from index 1, leaves index 0 alone and keeps the number of points in anzahl
    // for the drawing call. Points of an earlier, longer list stay behind the new ones, so only
    // anzahl tells where the outline ends.
    void punkte(std::initializer_list<QPointF> p)
    {
        int i = 0;
        for (const QPointF& q : p) {
            ++i;
            pw.polygonpunkte_x[i] = q.x();
            pw.polygonpunkte_y[i] = q.y();
        }
        anzahl = i;
    }
    // Gives pointers to recorded calls, so a list taken before a.leeren() has to be fetched again
    // afterwards.
    std::vector<const platform::Aufruf*> baender() const { return a.auswahl(Aufrufart::polygon); }
    static int farbton(TColor f)
    {
        uint16_t h;
        uint8_t l, s;
        // Hue, lightness and saturation come back through the last three arguments; only the hue
        // is needed here.
        rgb_in_hls_umrechnen(uint8_t(platform::rot(f)), uint8_t(platform::gruen(f)), uint8_t(platform::blau(f)), h, l,
                             s);
        return h;
    }
    platform::Aufzeichnung a;
    int32_t anzahl = 0;
};

TEST_F(Verlaeufe, LinearBandCountFollowsColourDifferenceAndLength)
{
    struct Fall {
        double laenge;
        TColor f1, f2;
        size_t baender;
    } faelle[] = {
        {100, 0x000000, 0xFFFFFF, 100}, {30, 0x000000, 0xFFFFFF, 30}, {100, 0x0000FF, 0x0000FF, 2},
        {100, 0x000000, 0x000040, 64},  {1, 0x000000, 0xFFFFFF, 2},
    };
    for (const auto& f : faelle) {
        a.leeren();
        // The first edge sets the direction and length of the gradient, the third point how far
        // the bands reach sideways. The band count is the colour difference capped by the length,
        // but at least 2: a difference of 0x40 over length 100 gives 64, black to white over 30
        // gives 30, and equal colours give 2.
        punkte({{10, 10}, {10 + f.laenge, 10}, {10 + f.laenge, 40}});
        linearverlauf_zeichnen(*canvas, anzahl, f.f1, f.f2);
        const auto b = baender();
        ASSERT_EQ(b.size(), f.baender) << f.laenge;
        EXPECT_EQ(b.front()->pinselfarbe, f.f1);
        EXPECT_EQ(b.front()->stiftfarbe, f.f1);
    }
}

TEST_F(Verlaeufe, LinearBandsTileTheStrip)
{
    punkte({{10, 10}, {110, 10}, {110, 40}});
    linearverlauf_zeichnen(*canvas, anzahl, 0x000000, 0xFFFFFF);
    const auto b = baender();
    ASSERT_EQ(b.size(), 100u);
    // A length of 100 in 100 bands makes each one unit wide, so band 99 starts at 10 + 99 = 109
    // and ends exactly on the edge at 110.
    EXPECT_EQ(b[0]->beschreibung(), "polygon 10,10 11,10 11,40 10,40");
    EXPECT_EQ(b[99]->beschreibung(), "polygon 109,10 110,10 110,40 109,40");
    // The last band has colour 1 plus 99 increments of 255 / 100.
    const int g = platform::runden(99 * 2.55f);
    EXPECT_EQ(b[99]->pinselfarbe, platform::farbe_rgb(g, g, g));
    EXPECT_EQ(b[0]->pinselstil, platform::Pinselstil::voll);
}

TEST_F(Verlaeufe, HlsHueRunsEitherWayRoundTheCircle)
{
    // Blue is hue 0, red 120 on the program's scale.
    punkte({{0, 10}, {200, 10}, {200, 40}});
    renderwerte.verlauf_hls = 1;
    // From hue 0 to 120 there are 120 steps of one degree, fewer than the length of 200, so band
    // 60 has hue 60.
    linearverlauf_zeichnen(*canvas, anzahl, 0xFF0000, 0x0000FF);
    auto b = baender();
    ASSERT_EQ(b.size(), 120u);
    EXPECT_EQ(farbton(b[60]->pinselfarbe), 60); // magenta
    a.leeren();
    render::renderwerte.verlauf_farbton_umkehren = 1;
    linearverlauf_zeichnen(*canvas, anzahl, 0xFF0000, 0x0000FF);
    b = baender();
    // 360 - 120 = 240 steps of one degree down from 360: cyan, green, yellow.
    ASSERT_EQ(b.size(), 200u); // capped by the length
    EXPECT_EQ(farbton(b[0]->pinselfarbe), 0);
    EXPECT_EQ(b[1]->pinselfarbe, b[0]->pinselfarbe); // below 0 the hue becomes 360: blue again
    // 240 degrees in 200 bands are 1.2 degrees a step. Band 1 is still at 360, so band 100 is near
    // 360 - 99 * 1.2 = 241 and band 199 near 360 - 198 * 1.2 = 122, which is what the tolerances
    // allow for.
    const int mitte = farbton(b[100]->pinselfarbe);
    EXPECT_NEAR(mitte, 240, 1); // green
    EXPECT_NEAR(farbton(b[199]->pinselfarbe), 120, 2);
}

TEST_F(Verlaeufe, HlsWithEqualHuesTurnsOnceRound)
{
    punkte({{0, 10}, {400, 10}, {400, 40}});
    renderwerte.verlauf_hls = 1;
    render::renderwerte.verlauf_farbton_umkehren = 1;
    // Equal hues would leave no difference to step through; here they count as a full circle of
    // 360 bands, which the length of 400 does not cap. Half a turn from 120 is 300 in either
    // direction.
    linearverlauf_zeichnen(*canvas, anzahl, 0x0000FF, 0x0000FF);
    const auto b = baender();
    ASSERT_EQ(b.size(), 360u);
    EXPECT_EQ(farbton(b[0]->pinselfarbe), 120);
    EXPECT_NEAR(farbton(b[180]->pinselfarbe), 300, 1); // half a turn on: cyan
}

TEST_F(Verlaeufe, PolygonBandCountFollowsTheOutlineSize)
{
    struct Fall {
        double seite;
        size_t baender;
    } faelle[] = {{1, 2}, {100, 100}, {1000, 255}};
    for (const auto& f : faelle) {
        a.leeren();
        // The fifth point is the centre the bands shrink towards; it is part of anzahl but not of
        // a band, hence 4 points in each recorded outline.
        punkte({{0, 0}, {f.seite, 0}, {f.seite, f.seite}, {0, f.seite}, {f.seite / 2, f.seite / 2}});
        polygonverlauf_zeichnen(*canvas, anzahl, 0x000000, 0xFFFFFF);
        const auto b = baender();
        ASSERT_EQ(b.size(), f.baender) << f.seite;
        EXPECT_EQ(b[0]->punkte.size(), 4u);
    }
    // The bands shrink onto the centre.
    const auto b = baender();
    // The recording still holds the last case, side 1000, as it is emptied only at the start of a
    // round. The corner is 500 from the centre on each axis, and 500 / 255 = 1.96 rounds to 2.
    EXPECT_EQ(b[1]->punkte[0], QPoint(2, 2)); // 1000 / 255 / 2 per step
}

TEST_F(Verlaeufe, RectangleBandsMoveOntoTheInnerRectangle)
{
    // Points 1 to 4 are the outer corners and 5 to 8 the inner ones in the same order, so each
    // outer corner moves to the inner corner four places on.
    punkte({{0, 0}, {100, 0}, {100, 100}, {0, 100}, {40, 40}, {60, 40}, {60, 60}, {40, 60}});
    rechteckverlauf_zeichnen(*canvas, anzahl, 0x000000, 0x0000FF);
    const auto b = baender();
    // 255 colour steps capped by the corner distance 40 * sqrt 2.
    ASSERT_EQ(b.size(), 57u);
    EXPECT_EQ(b[0]->beschreibung(), "polygon 0,0 100,0 100,100 0,100");
    const auto* letzt = b.back();
    // 40 * sqrt 2 = 56.6 rounds to 57 bands. With the first at 0, the last has made 56 of 57 steps
    // and lies at about 39.3, hence the tolerance of 1.
    EXPECT_NEAR(letzt->punkte[0].x(), 40, 1);
}

TEST_F(Verlaeufe, TwoPolygonsResampleAndEndOnTheSecond)
{
    // The first three points form the outer triangle, the next three the inner one; the argument 3
    // in the call marks where the first ends.
    punkte({{0, 0}, {90, 0}, {0, 90}, {30, 30}, {60, 30}, {30, 60}, {0, 0}});
    zweipolygonverlauf_zeichnen(*canvas, anzahl, 3, 0x000000, 0xFFFFFF);
    const auto b = baender();
    ASSERT_GE(b.size(), 3u);
    // Three sides of three points each plus the closing point make 10, and both outlines need the
    // same number so that points can be paired.
    for (const auto* band : b) EXPECT_EQ(band->punkte.size(), 10u);
    // The first band is the first triangle, every third point a corner.
    EXPECT_EQ(b.front()->punkte[0], QPoint(0, 0));
    EXPECT_EQ(b.front()->punkte[3], QPoint(90, 0));
    EXPECT_EQ(b.front()->punkte[6], QPoint(0, 90));
    // steps + 1 bands; the last one lies on the second triangle in colour 2.
    const auto* letzt = b.back();
    EXPECT_EQ(letzt->punkte[0], QPoint(30, 30));
    EXPECT_EQ(letzt->punkte[3], QPoint(60, 30));
    EXPECT_EQ(letzt->punkte[6], QPoint(30, 60));
    EXPECT_EQ(letzt->punkte[9], QPoint(30, 30));
    EXPECT_EQ(letzt->pinselfarbe, 0xFFFFFFu);
}

TEST_F(Verlaeufe, RadialWith242PointsDrawsOuterOutlineBands)
{
    for (uint8_t hls : {0, 1}) {
        a.leeren();
        renderwerte.verlauf_hls = hls;
        for (int i = 0; i < 121; ++i) {
            const double w = i * 3 * M_PI / 180;
            // 121 points three degrees apart cover 0 to 360, so the last repeats the first and
            // closes the outline. The outer circle goes to indices 1 to 121, the inner one to 122
            // to 242.
            pw.polygonpunkte_x[i + 1] = 100 + 90 * std::cos(w);
            pw.polygonpunkte_y[i + 1] = 100 + 90 * std::sin(w);
            pw.polygonpunkte_x[i + 122] = 100 + 10 * std::cos(w);
            pw.polygonpunkte_y[i + 122] = 100 + 10 * std::sin(w);
        }
        radialverlauf_zeichnen(*canvas, 242, 0x000000, 0x00FF00);
        const auto b = baender();
        // 255 green steps capped by the distance 80 of the outlines.
        ASSERT_EQ(b.size(), 80u) << int(hls);
        EXPECT_EQ(b[0]->punkte.size(), 121u);
    }
}

TEST_F(Verlaeufe, TransparentGradientMixesIntoBitmapsTheSameWayOnBothPaths)
{
    for (auto art : {platform::Zielart::hintergrundbitmap, platform::Zielart::sonstiges}) {
        neues_bild(40, 30, art);
        bild.fill(Qt::black);
        // The points span the strip from 5,5 to 25,20, not a triangle: 10,10 lies off the triangle
        // but is painted, while 2,2 and 30,10 lie outside the strip.
        punkte({{5, 5}, {25, 5}, {25, 20}});
        // Red to red at t = 255 over black: 255 * 255 / 256 gives 254.
        verlauf_transparent_zeichnen(*canvas, 1, anzahl, 0, 0x0000FF, 0x0000FF, 255);
        // qRgb keeps red in the high byte, unlike the colours passed to the drawing call; the mask
        // removes the alpha byte.
        EXPECT_EQ(farbe(10, 10), qRgb(254, 0, 0) & 0xFFFFFF) << int(art);
        EXPECT_EQ(farbe(2, 2), 0u);
        EXPECT_EQ(farbe(30, 10), 0u);
        // Half weight over white: (128 * 255 + 127 * 255) / 256.
        bild.fill(Qt::white);
        // Black contributes nothing, so only the share of the white ground stays: 127 * 255 / 256
        // = 126.5, rounded to 127.
        verlauf_transparent_zeichnen(*canvas, 1, anzahl, 0, 0x000000, 0x000000, 128);
        const int g = platform::runden(127 * 255 / 256.0);
        EXPECT_EQ(farbe(10, 10), qRgb(g, g, g) & 0xFFFFFF);
    }
}

TEST_F(Verlaeufe, TransparentWhiteBandsAndGradientsOffTheTargetChangeNothing)
{
    neues_bild(40, 30, platform::Zielart::hintergrundbitmap);
    bild.fill(Qt::black);
    punkte({{5, 5}, {25, 5}, {25, 20}});
    // Mixing white at 200 into black would give about 199, so a result of 0 shows that white bands
    // leave the target as it is.
    verlauf_transparent_zeichnen(*canvas, 1, anzahl, 0, 0xFFFFFF, 0xFFFFFF, 200);
    // Every coordinate is negative, so the whole strip lies off the image.
    punkte({{-50, -40}, {-10, -40}, {-10, -5}});
    verlauf_transparent_zeichnen(*canvas, 1, anzahl, 0, 0x0000FF, 0x0000FF, 200);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x) ASSERT_EQ(farbe(x, y), 0u) << x << "," << y;
}

TEST_F(Verlaeufe, PrinterMixesWithWhitePaper)
{
    QImage seite(40, 30, QImage::Format_RGB32);
    seite.fill(Qt::white);
    {
        // The inner block ends the life of this canvas before the pixels of the page are read.
        platform::Canvas drucker(static_cast<QPaintDevice&>(seite), platform::Geraeteeigenschaften::fuer_groesse(40, 30),
                                 platform::Zielart::drucker);
        punkte({{5, 5}, {25, 5}, {25, 20}});
        verlauf_transparent_zeichnen(drucker, 1, anzahl, 0, 0x000000, 0x000000, 128);
    }
    const int g = platform::runden(127 * 255 / 256.0);
    EXPECT_EQ(seite.pixel(10, 10) & 0xFFFFFF, qRgb(g, g, g) & 0xFFFFFF);
    EXPECT_EQ(seite.pixel(30, 25) & 0xFFFFFF, 0xFFFFFFu);
}

TEST_F(Verlaeufe, RendererDrawsStoredGradientsOpaqueAndTransparent)
{
    punkte({{10, 10}, {110, 10}, {110, 40}, {10, 40}, {10, 10}});
    pw.polygonpunktanzahl = 5;
    pw.undoschritt = 1;
    // The stored gradient takes its outline from pw, so points, point count and undo step must be
    // set before this call.
    ASSERT_TRUE(model::verlauf_hinzufuegen(1, 0x000000, 0xFFFFFF, 0, 0));
    stempeln();
    alles_zeichnen();
    EXPECT_EQ(farbe(10, 20), 0u);
    // x = 60 falls into band 50, and 50 * 2.55 = 127.5 rounds to 128.
    EXPECT_EQ(farbe(60, 20) & 0xFF, 128u);
    // Changing the stored record is enough, since the next full drawing reads it again; the ground
    // is made white first so that the mixture can be predicted.
    model::polygon_datensatz(1)->schraffur.transparenz = 128;
    bild.fill(Qt::white);
    alles_zeichnen();
    const int g = platform::runden(127 * 255 / 256.0);
    EXPECT_EQ(farbe(10, 20), qRgb(g, g, g) & 0xFFFFFF);
    EXPECT_EQ(farbe(150, 20), 0xFFFFFFu);
}
