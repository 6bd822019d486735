/*
 * Exercises picture fading, dimension terminators, pattern circles, hand-drawn strokes and the
 * visibility tests on boxes. The drawing tests either attach a recorder to the canvas and compare
 * the calls it noted, or inspect the pixels that were set. The global pw is shared state: the
 * polygon buffers in it serve as input to the visibility tests and as output of the hand-drawn
 * arc, so a test has to fill or read them around the right call.
 */
#include "rendertest.h"

#include "model/rahmentests.h"
#include "platform/zufall.h"
#include "render/bildaufhellung.h"
#include "render/boegen.h"
#include "render/freihand.h"
#include "render/linien.h"
#include "render/schrift.h"

using namespace render;
using model::kreis_sichtbar_pruefen;
using model::parallelogramm_ausserhalb_pruefen;
using model::polygon_sichtbar_pruefen;
using model::strecke_sichtbar_pruefen;
using model::viereck_sichtbar_pruefen;
using model::pw;
using platform::Aufrufart;

class KleineZeichner : public Rendertest {};

TEST_F(KleineZeichner, PictureFadingMapsGreyToLight)
{
    QImage b(8, 1, QImage::Format_RGB32);
    // The result is 127 plus half the grey value. Pure red has grey 76 and gives 127 + 38 = 165;
    // blue has grey 29, whose half 14.5 goes to the even 14 and gives 141.
    const QRgb ein[8] = {qRgb(0, 0, 0),     qRgb(255, 255, 255), qRgb(255, 0, 0), qRgb(0, 255, 0),
                         qRgb(0, 0, 255),   qRgb(1, 1, 1),       qRgb(3, 3, 3),   qRgb(5, 5, 5)};
    // grey 1, 3 and 5: halves go to the even neighbour (0, 2, 2).
    const int aus[8] = {127, 255, 165, 202, 141, 127, 129, 129};
    for (int x = 0; x < 8; ++x) b.setPixel(x, 0, ein[x]);
    pw.dateivorgang = 1;
    bild_aufhellen(b);
    EXPECT_EQ(b.format(), QImage::Format_BGR888);
    for (int x = 0; x < 8; ++x) EXPECT_EQ(b.pixel(x, 0), qRgb(aus[x], aus[x], aus[x])) << x;
    EXPECT_EQ(pw.dateivorgang, 1); // a load in progress keeps its guard

    QImage palette(4, 4, QImage::Format_Indexed8);
    palette.setColorTable({qRgb(255, 0, 0)});
    palette.fill(0);
    bild_aufhellen(palette);
    EXPECT_EQ(palette.pixel(2, 2), qRgb(165, 165, 165));
    // An empty picture must pass through without touching the guard.
    QImage leer;
    bild_aufhellen(leer);
    EXPECT_EQ(pw.dateivorgang, 1);
}

TEST_F(KleineZeichner, DimensionTerminators)
{
    platform::Aufzeichnung a;
    canvas->aufzeichnung_setzen(&a);
    // The tip sits at the given point and the arrow opens towards the given angle. Length 20 puts
    // the base at x = 70, a quarter of the length to either side gives y = 45 and 55. With flag 0
    // the same shape comes out as a polyline that repeats its first point to close.
    masslinienbegrenzung_zeichnen(*canvas, 0, 50, 50, 0, 20, 2);
    masslinienbegrenzung_zeichnen(*canvas, 0, 50, 50, 180, 20, 0);
    masslinienbegrenzung_zeichnen(*canvas, 2, 50, 50, 0, 10, 2);
    masslinienbegrenzung_zeichnen(*canvas, 1, 50, 50, 0, 10, 0);
    masslinienbegrenzung_zeichnen(*canvas, 3, 50, 50, 0, 10, 1);
    const QStringList b = a.beschreibungen();
    // Five calls leave four records, so one of the last two kinds draws nothing here.
    ASSERT_EQ(b.size(), 4);
    EXPECT_EQ(b[0], QStringLiteral("polygon 70,45 50,50 70,55")); // filled with flag 2
    EXPECT_EQ(b[1], QStringLiteral("polylinie 30,55 50,50 30,45 30,55")); // mirrored about the tip
    EXPECT_EQ(b[2], QStringLiteral("ellipse 45,45,55,55"));
    EXPECT_EQ(a.auswahl(Aufrufart::ellipse)[0]->pinselstil, platform::Pinselstil::hohl); // only 1 fills a circle
    EXPECT_EQ(b[3], QStringLiteral("linie 46,54 54,46"));
}

TEST_F(KleineZeichner, PatternCirclesAlongALine)
{
    platform::Aufzeichnung a;
    canvas->aufzeichnung_setzen(&a);
    // Circles of diameter 4 are centred on the line every 2 pixels. The last centre is 10 + 8 =
    // 18, so that its right edge at 20 just meets the end of the line.
    musterkreislinie_zeichnen(*canvas, 4, 10, 50, 20, 50);
    const auto k = a.auswahl(Aufrufart::ellipse);
    ASSERT_EQ(k.size(), 5u); // t = 0, 2, 4, 6, 8
    EXPECT_EQ(k[0]->beschreibung(), QStringLiteral("ellipse 8,48,12,52"));
    EXPECT_EQ(k[4]->beschreibung(), QStringLiteral("ellipse 16,48,20,52"));
    EXPECT_EQ(k[0]->pinselstil, platform::Pinselstil::bild);
    EXPECT_EQ(k[0]->stiftstil, platform::Stiftstil::unsichtbar);
    // The stamping works with an invisible pen and a picture brush; both must be back to solid
    // afterwards, or later drawing would inherit them.
    EXPECT_EQ(canvas->stiftstil(), platform::Stiftstil::durchgezogen);
    EXPECT_EQ(canvas->pinselstil(), platform::Pinselstil::voll);
    a.leeren();
    musterkreislinie_zeichnen(*canvas, 1, 10, 50, 11, 50); // shorter than d, d at least 2
    ASSERT_EQ(a.anzahl(Aufrufart::ellipse), 1);
    EXPECT_EQ(a.auswahl(Aufrufart::ellipse)[0]->beschreibung(), QStringLiteral("ellipse 9,49,11,51"));
}

// A line reaching far beyond the target stamps only the circles near it, on
// the same grid as a line that ends just past the target.
TEST_F(KleineZeichner, PatternCirclesOfAVeryLongLineStopAtTheTarget)
{
    platform::Aufzeichnung a;
    canvas->aufzeichnung_setzen(&a);
    const int w = canvas->breite(), h = canvas->hoehe();
    auto sichtbare = [&] {
        QStringList r;
        for (const auto* e : a.auswahl(Aufrufart::ellipse)) {
            // The text after the blank is left, top, right, bottom. Only circles whose box touches
            // the target are compared, because the two lines may differ in how many they stamp
            // outside it.
            const QStringList z = e->beschreibung().section(QLatin1Char(' '), 1).split(QLatin1Char(','));
            if (z[2].toInt() >= 0 && z[0].toInt() <= w && z[3].toInt() >= 0 && z[1].toInt() <= h)
                r << e->beschreibung();
        }
        return r;
    };
    musterkreislinie_zeichnen(*canvas, 6, 10, 50, w + 40, 50);
    const QStringList kurz = sichtbare();
    a.leeren();
    // At a spacing of 3 pixels the whole line would need over 600 million circles, so a count
    // below 1000 shows that the part outside is skipped.
    musterkreislinie_zeichnen(*canvas, 6, 10, 50, 2e9, 50);
    EXPECT_LT(a.anzahl(Aufrufart::ellipse), 1000);
    EXPECT_EQ(sichtbare(), kurz);
    ASSERT_FALSE(kurz.isEmpty());
}

TEST_F(KleineZeichner, PatternCirclesAlongAnArc)
{
    platform::Aufzeichnung a;
    canvas->aufzeichnung_setzen(&a);
    // Radius 2: step 20 degrees; a span of 30 (at most 2K) gives one circle
    // at start + K and one at the end angle.
    musterkreisbogen_zeichnen(*canvas, 3, 100, 50, 2, 2, 0, 30, 0);
    const auto k = a.auswahl(Aufrufart::ellipse);
    // Both boxes round to the same pixels, so only the number of calls tells the two circles
    // apart. Unlike on a line, the arc point is the corner of the box and not its centre.
    ASSERT_EQ(k.size(), 2u);
    // Top-left corners on the arc: P(20) = (102, 49), P(30) = (102, 49) rounded.
    EXPECT_EQ(k[0]->beschreibung(), QStringLiteral("ellipse 102,49,105,52"));
    // Pattern "BITMAP_2": row 2 pixel 2 is (96, 96, 255).
    EXPECT_EQ(muster_bitmap2().pixel(1, 1), qRgb(96, 96, 255));
    EXPECT_EQ(muster_bitmap2().pixel(7, 7), qRgb(64, 64, 0));
}

TEST_F(KleineZeichner, HandDrawnLineHasItsControlPointsAndKeepsTheBuffers)
{
    durchgang(0.5);
    // A fixed seed makes the random wobble repeatable, which the pixel bounds below rely on.
    platform::zufall_saat_setzen(7);
    // Marker values: the stroke must leave the shared polygon buffer and its count as the caller
    // had them.
    pw.polygonpunkte_x[1] = 123;
    pw.polygonpunktanzahl = 9;
    linie_zeichnen(*canvas, 0, 20, 50, 120, 50, 41, 0);
    EXPECT_EQ(pw.polygonpunkte_x[1], 123.0);
    EXPECT_EQ(pw.polygonpunktanzahl, 9);
    EXPECT_GT(nicht_weiss(), 80);
    // The stroke stays near the line (amplitude 3, overshoot 5 mm = 10 px).
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 200; ++x)
            if (!weiss(x, y)) {
                EXPECT_GE(x, 8);
                EXPECT_LE(x, 135);
                EXPECT_GE(y, 44);
                EXPECT_LE(y, 53);
            }
}

TEST_F(KleineZeichner, HandDrawnArcLeavesItsPoints)
{
    durchgang(1);
    platform::zufall_saat_setzen(3);
    // An arc, unlike the line above, hands its points back through the shared buffer, so the count
    // is read right after each call.
    bogen_zeichnen(*canvas, 0, 100, 50, 40, 40, 0, 18, 0, 42, 0);
    EXPECT_EQ(pw.polygonpunktanzahl, 2); // start + 9 and the end
    bogen_zeichnen(*canvas, 0, 100, 50, 40, 40, 0, 360, 0, 42, 0);
    EXPECT_GT(pw.polygonpunktanzahl, 30);
}

TEST_F(KleineZeichner, BoxTests)
{
    EXPECT_TRUE(strecke_sichtbar_pruefen(0, 10, 100, 50, 20, 10, 80, 10));     // on the top edge
    EXPECT_FALSE(strecke_sichtbar_pruefen(0, 10, 100, 50, 20, 9.99, 80, 9.99)); // a hair above
    // Both ends lie outside, yet the diagonal crosses the box from (10, 10) to (50, 50).
    EXPECT_TRUE(strecke_sichtbar_pruefen(0, 10, 100, 50, -500, -500, 500, 500));
    // The larger radius by absolute value decides: 150 - 60 = 90 reaches into the box, while 150 -
    // 40 = 110 does not.
    EXPECT_TRUE(kreis_sichtbar_pruefen(0, 0, 100, 100, 150, 50, 10, -60)); // radius 60 counts
    EXPECT_FALSE(kreis_sichtbar_pruefen(0, 0, 100, 100, 150, 50, 10, 40));
    // Index 0 is padding, as the polygon buffer is read from 1. None of the four corners is inside
    // the box; its right side at x = 50 runs through it.
    const double px[5] = {0, -10, 50, 50, -10}, py[5] = {0, -20, -20, 200, 200};
    for (int i = 1; i <= 4; ++i) {
        pw.polygonpunkte_x[i] = px[i];
        pw.polygonpunkte_y[i] = py[i];
    }
    EXPECT_TRUE(polygon_sichtbar_pruefen(4, 0, 0, 100, 100)); // above and below
    // The cases from here on change single coordinates and build on the ones before, so their
    // order matters. This edge enters at (0, 10) and leaves at (1.25, 0).
    pw.polygonpunkte_x[1] = -5;
    pw.polygonpunkte_y[1] = 50;
    pw.polygonpunkte_x[2] = 5;
    pw.polygonpunkte_y[2] = -30;
    pw.polygonpunkte_x[3] = 30;
    pw.polygonpunkte_y[3] = -5;
    EXPECT_TRUE(polygon_sichtbar_pruefen(3, 0, 0, 100, 100)); // its edge from (-5, 50) to (5, -30) cuts the corner
    pw.polygonpunkte_x[2] = -1;
    EXPECT_FALSE(polygon_sichtbar_pruefen(2, 0, 0, 100, 100)); // both left of it
    pw.polygonpunkte_y[1] = -1;
    pw.polygonpunkte_x[2] = 30;
    EXPECT_FALSE(polygon_sichtbar_pruefen(3, 0, 0, 100, 100)); // all above it, some also left of it
    // This test answers the opposite question, true meaning outside, and takes the box last
    // instead of first.
    EXPECT_TRUE(parallelogramm_ausserhalb_pruefen(110, 0, 120, 0, 110, 10, 120, 10, 0, 0, 100, 100));
    EXPECT_FALSE(parallelogramm_ausserhalb_pruefen(90, 0, 120, 0, 90, 10, 120, 10, 0, 0, 100, 100));
    EXPECT_FALSE(viereck_sichtbar_pruefen(0, 0, 100, 100, -1, -1, -2, 5, -3, 50, -4, 90));
}
