#include "rendertest.h"

#include "render/linien.h"

using namespace render;
using model::pw;
using platform::Aufrufart;

class Linien : public Rendertest {};

TEST_F(Linien, SolidHairlineLeavesOutItsLastPixel)
{
    durchgang();
    linie_zeichnen(*canvas, 0, 10, 10, 20, 10, 1, 0);
    EXPECT_EQ(zeile(10, 8, 22), QStringLiteral("..##########..."));
}

TEST_F(Linien, ZeroLengthSegmentLeavesAOnePixelMarkInEveryStyle)
{
    durchgang();
    for (int16_t stil : {0, 1, 5, 35, 72, 95, 130}) {
        neues_bild(40, 20);
        durchgang();
        linie_zeichnen(*canvas, 0, 10.2, 10.3, 9.8, 9.9, stil, 0);
        EXPECT_EQ(nicht_weiss(), 1) << stil;
        EXPECT_TRUE(schwarz(10, 10)) << stil;
    }
}

TEST_F(Linien, DashRowInPenWidthsAtTheGivenPenWidth)
{
    // Pen 4 is 0.5 mm; at 0.1 mm per pixel it is 5 pixels wide. Row 3 is
    // 4 pen widths drawn, 3 left out: 4 * 0.5 mm = 20 pixels, then 15.
    neues_bild(200, 40);
    pw.sichtbar_stiftbreiten = 0; // one-pixel pen, pattern still in pen widths
    durchgang(0.1);
    linie_zeichnen(*canvas, 4, 0, 20, 150, 20, 3, 0);
    EXPECT_EQ(zeile(20, 0, 80), QStringLiteral("####################...............####################"
                                               "...............###########"));
}

TEST_F(Linien, DashPatternIsOnePolyPolylineCall)
{
    platform::Aufzeichnung a;
    canvas->aufzeichnung_setzen(&a);
    durchgang(0.1);
    linie_zeichnen(*canvas, 4, 0, 20, 150, 20, 3, 0);
    EXPECT_EQ(a.anzahl(Aufrufart::polypolylinie), 1);
    const auto* aufruf = a.auswahl(Aufrufart::polypolylinie)[0];
    EXPECT_EQ(aufruf->anzahlen.size(), 5u); // 0-20, 35-55, 70-90, 105-125, 140-150
    EXPECT_EQ(aufruf->punkte.back(), QPoint(150, 20));
    EXPECT_EQ(aufruf->stiftbreite, 5);
}

TEST_F(Linien, FinePatternCollapsesIntoASolidLine)
{
    // Row 4 (a dot every 4 pen widths): pen 0.1 mm at 1 mm per pixel gives a
    // longest segment of 0.4 pixels.
    platform::Aufzeichnung a;
    canvas->aufzeichnung_setzen(&a);
    durchgang(1.0);
    linie_zeichnen(*canvas, 0, 0, 5, 100, 5, 4, 0);
    EXPECT_EQ(a.anzahl(Aufrufart::polypolylinie), 0);
    EXPECT_EQ(a.anzahl(Aufrufart::polylinie), 1);
}

TEST_F(Linien, MillimetreRowsFollowTheStyle)
{
    // Style 71 is row 12, the first simple user pattern: set it to 3 mm / 2 mm.
    pw.strichmuster_perioden[12] = {5, 2};
    pw.strichmuster_laengen[12][1] = 3;
    pw.strichmuster_laengen[12][2] = 2;
    durchgang(0.5);
    linie_zeichnen(*canvas, 1, 0, 5, 40, 5, 71, 0);
    EXPECT_EQ(zeile(5, 0, 24), QStringLiteral("######....######....#####"));
    // Style 90 reads row 31.
    pw.strichmuster_perioden[31] = {10, 2};
    pw.strichmuster_laengen[31][1] = 1;
    pw.strichmuster_laengen[31][2] = 4;
    linie_zeichnen(*canvas, 1, 0, 50, 40, 50, 90, 0);
    EXPECT_EQ(zeile(50, 0, 21), QStringLiteral("##........##........##"));
}

TEST_F(Linien, HelpLinesUseOnePixelAndTheGdiStyles)
{
    platform::Aufzeichnung a;
    canvas->aufzeichnung_setzen(&a);
    durchgang(0.1);
    linie_zeichnen(*canvas, 6, 0, 5, 100, 5, 52, 0);
    ASSERT_EQ(a.anzahl(Aufrufart::polylinie), 1);
    const auto* l = a.auswahl(Aufrufart::polylinie)[0];
    EXPECT_EQ(l->stiftbreite, 1);
    EXPECT_EQ(l->stiftstil, platform::Stiftstil::strich);
    EXPECT_EQ(canvas->stiftstil(), platform::Stiftstil::durchgezogen);
}

TEST_F(Linien, BuiltInStyle91RepeatsAStrokeAndThreeDots)
{
    // Pen 0 at width 1: a = 2 pixels; positions every 4 pixels from t = 2.
    neues_bild(60, 20);
    durchgang();
    platform::Aufzeichnung a;
    canvas->aufzeichnung_setzen(&a);
    linie_zeichnen(*canvas, 0, 0, 10, 50, 10, 91, 0);
    // Cell 1 (0003): a stroke H+ -> H- of length a; cells 2 to 4 single dots;
    // the terminator costs no advance, so the stroke comes again after 4
    // positions (8a = 16 pixels).
    EXPECT_EQ(a.beschreibungen(true).mid(0, 8),
              QStringList({"bewegen 3,10", "linie 3,10 1,10", "bewegen 6,10", "linie 6,10 7,10", "bewegen 10,10",
                           "linie 10,10 11,10", "bewegen 14,10", "linie 14,10 15,10"}));
    EXPECT_EQ(a.beschreibungen(true)[8], QStringLiteral("bewegen 19,10"));
    EXPECT_EQ(a.beschreibungen(true)[9], QStringLiteral("linie 19,10 17,10"));
}

TEST_F(Linien, SymbolLineShorterThanTheCellDrawsNoSymbol)
{
    platform::Aufzeichnung a;
    canvas->aufzeichnung_setzen(&a);
    durchgang();
    linie_zeichnen(*canvas, 0, 10, 10, 11.5, 10, 95, 0);
    EXPECT_EQ(a.aufrufe.size(), 0u);
}

TEST_F(Linien, LineEndsOpenAndFilledArrowAtHalfSize)
{
    // Start 0x21 and end 0x22: open arrow at the start, filled at the end,
    // half size. Pen 6 at 0.1 mm/px is 10 pixels: s = 2 * 10 * 0.5 = 10.
    platform::Aufzeichnung a;
    canvas->aufzeichnung_setzen(&a);
    durchgang(0.1);
    linienenden_zeichnen(*canvas, 6, 20, 50, 120, 50, 0x21, 0x22, 0xFF);
    ASSERT_EQ(a.anzahl(Aufrufart::polylinie), 1);
    ASSERT_EQ(a.anzahl(Aufrufart::polygon), 1);
    EXPECT_EQ(a.auswahl(Aufrufart::polylinie)[0]->beschreibung(), QStringLiteral("polylinie 30,40 20,50 30,60"));
    EXPECT_EQ(a.auswahl(Aufrufart::polygon)[0]->beschreibung(), QStringLiteral("polygon 110,60 120,50 110,40"));
    EXPECT_EQ(a.auswahl(Aufrufart::polygon)[0]->pinselstil, platform::Pinselstil::voll);
    EXPECT_EQ(a.auswahl(Aufrufart::polylinie)[0]->stiftbreite, 10);
}

TEST_F(Linien, LineEndsKeepTheirSizeWithThePenWidthDisplayOff)
{
    platform::Aufzeichnung a;
    canvas->aufzeichnung_setzen(&a);
    pw.sichtbar_stiftbreiten = 0;
    durchgang(0.1);
    linienenden_zeichnen(*canvas, 6, 20, 50, 120, 50, 0x01, 0x00, 0);
    ASSERT_EQ(a.anzahl(Aufrufart::polylinie), 1);
    EXPECT_EQ(a.auswahl(Aufrufart::polylinie)[0]->beschreibung(), QStringLiteral("polylinie 40,30 20,50 40,70"));
    EXPECT_EQ(a.auswahl(Aufrufart::polylinie)[0]->stiftbreite, 1);
}

TEST_F(Linien, LongDashedLineFarOutsideIsDrawnOnlyWhereItShows)
{
    // A dashed line of ten million pixels: the visible part is the same as
    // that of a line starting at a whole number of periods before it.
    neues_bild(100, 20);
    durchgang(0.1);
    linie_zeichnen(*canvas, 4, -10000000, 10, 10000000, 10, 3, 0);
    const QString lang = zeile(10, 0, 99);
    neues_bild(100, 20);
    durchgang(0.1);
    // 10000000 = 285714 periods of 35 pixels and 10 pixels.
    linie_zeichnen(*canvas, 4, -35 * 100 - 10, 10, 200, 10, 3, 0);
    EXPECT_EQ(zeile(10, 0, 99), lang);
}

TEST_F(Linien, LongSymbolLineFarOutsideShowsTheSameCells)
{
    // Style 91 repeats every 16 pixels with the hairline (a = 2, four cells);
    // ten million pixels are a whole number of such cycles.
    neues_bild(100, 20);
    durchgang();
    linie_zeichnen(*canvas, 0, -10000000, 10, 100, 10, 91, 0);
    const QString lang = zeile(10, 0, 99);
    neues_bild(100, 20);
    durchgang();
    linie_zeichnen(*canvas, 0, -1600, 10, 100, 10, 91, 0);
    EXPECT_EQ(zeile(10, 0, 99), lang);
    EXPECT_TRUE(lang.contains('#'));
}
