// Ruler tick spacing in several units and scales, ruler numbers and the grid.

#include "layers_views_print/lineal.h"
#include "model/programmwerte.h"
#include "platform/system.h"
#include "testumgebung.h"

#include <QImage>

using model::pw;

namespace {

// Adds nothing to Testumgebung but a suite name. The functions under test read the global pw, so
// inputs are set there before each call.
class FensterLineal : public Testumgebung {};

// Inputs for pw and the expected result. klein, halb and gross are pixels, schritt is the length
// in the chosen unit between two major ticks, and zoom is millimetres on paper per pixel.
struct Teilungsfall {
    const char* name;
    uint8_t einheit;
    double einheitenfaktor;
    double massstab;
    uint8_t massstaeblich;
    uint8_t dezimal;
    double zoom;
    double klein, halb, gross;
    long double schritt;
};

TEST_F(FensterLineal, TeilungInEinheitenUndMassstaeben)
{
    // First row: 1 m = 1000 mm is 10 mm on paper at 1:100, and 10 / 0.2 = 50 pixels. Fine ticks
    // take a tenth of the major spacing, or a sixteenth with inch fractions. The paper row ignores
    // its scale of 100, and the imperial rows get their lengths without einheitenfaktor, which is
    // 0 there.
    const Teilungsfall faelle[] = {
        // 1:100 in metres, one major step covering 1 m labelled in steps of 1.
        {"m 1:100", 3, 0.001, 100, 1, 1, 0.2, 5, 25, 50, 1},
        {"m 1:100 weit", 3, 0.001, 100, 1, 1, 1.0, 10, 50, 100, 10},
        {"mm Papier", 1, 1.0, 100, 0, 1, 1.0, 10, 50, 100, 100},
        {"cm 1:50", 2, 0.1, 50, 1, 1, 0.25, 8, 40, 80, 100},
        {"Zoll dezimal", 5, 0, 1, 0, 1, 1.0, 2.54, 12.7, 25.4, 1},
        {"Zoll Brueche", 5, 0, 1, 0, 0, 1.0, 50.8 / 16, 25.4, 50.8, 2},
        {"Fuss 1:100", 6, 0, 100, 1, 1, 0.5, 6.096, 30.48, 60.96, 10}, // 304.8 mm to the foot
        {"Yard 1:100", 7, 0, 100, 1, 1, 1.0, 9.144, 45.72, 91.44, 10},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        pw.einheit = f.einheit;
        pw.einheitenfaktor = f.einheitenfaktor;
        pw.massstab = f.massstab;
        pw.lineal_massstaeblich = f.massstaeblich;
        pw.bemassungseinstellungen.englisch_dezimal = f.dezimal;
        pw.zoomfaktor = f.zoom;
        const auto t = druck::linealteilung_berechnen();
        EXPECT_NEAR(t.fein, f.klein, 1e-9);
        EXPECT_NEAR(t.mittel, f.halb, 1e-9);
        EXPECT_NEAR(t.grob, f.gross, 1e-9);
        EXPECT_NEAR(double(t.schritt), double(f.schritt), 1e-9);
        // The call also stores its result globally, the fine spacing in pw and the major one in
        // linealwerte.
        EXPECT_DOUBLE_EQ(pw.linealteilung, t.fein);
        EXPECT_DOUBLE_EQ(druck::linealwerte.linealteilung_gross, t.grob);
    }
}

TEST_F(FensterLineal, MeilenSchaltenAbEinerEinheitInZehnerschritten)
{
    pw.einheit = 8;
    pw.bemassungseinstellungen.englisch_dezimal = 0;
    pw.lineal_massstaeblich = 0;
    pw.zoomfaktor = 1609344.0 / 100; // one statute mile = 100 pixels
    auto t = druck::linealteilung_berechnen();
    // 1/2048 mile = 0.0488 px: doubled until at least 36 px, i.e. 1/2 mile.
    EXPECT_NEAR(double(t.schritt), 0.5, 1e-12);
    EXPECT_NEAR(t.grob, 50, 1e-9);
    // Doubling on from 1 would stop at 4 miles = 40 pixels; the expected 10 miles = 100 pixels
    // shows the change to tens.
    pw.zoomfaktor = 1609344.0 / 10; // one mile = 10 pixels: 1, then tens
    t = druck::linealteilung_berechnen();
    EXPECT_NEAR(double(t.schritt), 10, 1e-12);
    EXPECT_NEAR(t.grob, 100, 1e-9);
}

TEST_F(FensterLineal, LinealzahlenFormate)
{
    pw.einheit = 3;
    EXPECT_EQ(druck::linealzahl(20, 10, false), "20");
    EXPECT_EQ(druck::linealzahl(0.125L, 0.5L, false), "0.12");
    // The last argument turns the sign: 2 is printed as -2, while zero gets no minus.
    EXPECT_EQ(druck::linealzahl(2, 1, true), "-2");
    EXPECT_EQ(druck::linealzahl(-0.0L, 1, true), "0");
    EXPECT_EQ(druck::linealzahl(1.23456L, 1, true), "-1.235");
    // Decimals use the comma from here on; the fraction texts below contain no separator.
    platform::dezimaltrennzeichen_erzwingen(',');
    EXPECT_EQ(druck::linealzahl(1.5L, 0.5L, false), "1,5");
    pw.einheit = 5;
    pw.bemassungseinstellungen.englisch_dezimal = 0;
    EXPECT_EQ(druck::linealzahl(2.5L, 0.5L, false), "2 1/2");
    EXPECT_EQ(druck::linealzahl(0.0625L, 1.0L / 16, false), "1/16");
    EXPECT_EQ(druck::linealzahl(0, 1, false), "0");
}

// Counts the pixels of one row that are exactly black, so a grey one does not count. zeile must
// lie inside the image.
int schwarze_spalten(const QImage& bild, int zeile)
{
    int n = 0;
    for (int x = 0; x < bild.width(); ++x)
        if (bild.pixelColor(x, zeile) == Qt::black) ++n;
    return n;
}

TEST_F(FensterLineal, StricheBeginnenAmNullpixelOhneUrsprung)
{
    pw.einheit = 1;
    pw.einheitenfaktor = 1;
    pw.lineal_massstaeblich = 0;
    pw.zoomfaktor = 1.0;
    pw.versatz_x = -100; // world x = 0 at ruler pixel 100 + 30
    pw.nullpunkt_x = 0;
    QImage bild(400, 25, QImage::Format_RGB32);
    bild.fill(Qt::white);
    druck::lineal_oben_zeichnen(bild, 30);
    // Minor ticks every 10 px from pixel 130; the bottom row shows all of them.
    const int unten = bild.height() - 1;
    EXPECT_EQ(bild.pixelColor(130, unten), QColor(Qt::black));
    EXPECT_EQ(bild.pixelColor(140, unten), QColor(Qt::black));
    EXPECT_NE(bild.pixelColor(120, unten), QColor(Qt::black));
    EXPECT_EQ(schwarze_spalten(bild, unten), 27); // 130, 140, ..., 390
    // With an origin elsewhere the marks fill the ruler from its left end.
    pw.nullpunkt_x = 3;
    // Without the refill the tick at 130 from the first pass would still be black.
    bild.fill(Qt::white);
    druck::lineal_oben_zeichnen(bild, 30);
    EXPECT_EQ(bild.pixelColor(3, unten), QColor(Qt::black));
    EXPECT_EQ(bild.pixelColor(133, unten), QColor(Qt::black));
    EXPECT_NE(bild.pixelColor(130, unten), QColor(Qt::black));
}

TEST_F(FensterLineal, RasterpunkteUndGrenzen)
{
    pw.zoomfaktor = 1.0;
    pw.rasterabstand_x = pw.rasterabstand_y = 10;
    pw.rasterursprung_x = 3, pw.rasterursprung_y = 4;
    QImage bild(50, 40, QImage::Format_RGB32);
    bild.fill(Qt::white);
    druck::rasterpunkte_zeichnen(bild);
    EXPECT_EQ(bild.pixelColor(3, 4), QColor(Qt::black));
    EXPECT_EQ(bild.pixelColor(13, 24), QColor(Qt::black));
    EXPECT_NE(bild.pixelColor(4, 4), QColor(Qt::black));
    int n = 0;
    for (int y = 0; y < 40; ++y) n += schwarze_spalten(bild, y);
    // Columns 3, 13, 23, 33, 43 and rows 4, 14, 24, 34: each grid point is a single pixel.
    EXPECT_EQ(n, 5 * 4);
    // 5 pixels or less: no grid at all.
    pw.rasterabstand_x = 5;
    bild.fill(Qt::white);
    druck::rasterpunkte_zeichnen(bild);
    n = 0;
    for (int y = 0; y < 40; ++y) n += schwarze_spalten(bild, y);
    EXPECT_EQ(n, 0);
}

TEST_F(FensterLineal, RasterwinkelWirdInDenBereichGebracht)
{
    pw.zoomfaktor = 1.0;
    pw.rasterabstand_x = pw.rasterabstand_y = 12;
    pw.rasterursprung_x = 20, pw.rasterursprung_y = 20;
    // Draws on a fresh image of fixed size, so results compare pixel for pixel. The angle stays
    // set in pw afterwards.
    auto bild_bei = [](float winkel) {
        pw.rasterwinkel = winkel;
        QImage b(80, 80, QImage::Format_RGB32);
        b.fill(Qt::white);
        druck::rasterpunkte_zeichnen(b);
        return b;
    };
    // 135 - 90 = 45: a grid with equal spacings looks the same after a quarter turn.
    EXPECT_EQ(bild_bei(135), bild_bei(45));
    EXPECT_NE(bild_bei(45), bild_bei(0));
    // 90 degrees is drawn rotated, not as 0: the points still lie on the grid
    // lines through the origin, but the pass differs only in rounding.
    const QImage neunzig = bild_bei(90);
    EXPECT_EQ(neunzig.pixelColor(20, 20), QColor(Qt::black));
    // Drawing leaves 90 as it is, so the upper bound itself belongs to the range.
    EXPECT_EQ(pw.rasterwinkel, 90.0f);
}

TEST_F(FensterLineal, BruchtexteGekuerzt)
{
    // The argument counts ten-thousandths: 12500 is 1.25 and becomes 1 1/4, while 7500 / 10000 is
    // reduced to 3/4.
    EXPECT_EQ(druck::laenge_als_bruch(0), "0");
    EXPECT_EQ(druck::laenge_als_bruch(30000), "3");
    EXPECT_EQ(druck::laenge_als_bruch(-7500), "-3/4");
    EXPECT_EQ(druck::laenge_als_bruch(12500), "1 1/4");
}

} // namespace
