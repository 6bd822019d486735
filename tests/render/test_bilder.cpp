#include "rendertest.h"

#include <cmath>
#include <tuple>
#include <vector>

#include "model/elementzugriff.h"
#include "render/bilder.h"

using namespace render;
using model::pw;
using platform::Aufrufart;

namespace {
QImage einfarbig(int w, int h, QColor f)
{
    QImage b(w, h, QImage::Format_RGB32);
    b.fill(f);
    return b;
}
} // namespace

class Bilder : public Rendertest {
protected:
    void SetUp() override
    {
        Rendertest::SetUp();
        durchgang();
    }
    platform::Aufzeichnung a;
};

TEST_F(Bilder, AxisParallelPictureIsStretchedIntoItsBox)
{
    canvas->aufzeichnung_setzen(&a);
    QImage b = einfarbig(4, 2, Qt::red);
    // Corners off an axis-parallel box by less than half a pixel still count as one.
    bild_zeichnen(*canvas, 0, 0, 0, b, 10.2, 10, 18, 10.3, 10, 14);
    ASSERT_EQ(a.anzahl(Aufrufart::bild), 1);
    EXPECT_EQ(a.auswahl(Aufrufart::bild)[0]->beschreibung(), "bild 10,10,18,14 4x2");
    EXPECT_EQ(farbe(12, 12), qRgb(255, 0, 0) & 0xFFFFFF);
    EXPECT_TRUE(weiss(18, 12));
    // A transparent picture leaves out the colour of its bottom-left pixel.
    a.leeren();
    b.setPixel(0, 1, qRgb(0, 255, 0));
    bild_zeichnen(*canvas, 0, 0, 1, b, 30, 10, 38, 10, 30, 14);
    EXPECT_EQ(a.auswahl(Aufrufart::bild)[0]->farbe, 0x00FF00u);
}

TEST_F(Bilder, MirroredOrTurnedPictureLeavesItsBoxOutsideUntouched)
{
    neues_bild(100, 100);
    // Turned by 45 degrees: a diamond in the box 20..80.
    QImage b = einfarbig(10, 10, Qt::blue);
    bild_zeichnen(*canvas, 0, 0, 0, b, 50, 20, 80, 50, 20, 50);
    EXPECT_EQ(farbe(50, 50), qRgb(0, 0, 255) & 0xFFFFFF);
    EXPECT_TRUE(weiss(25, 25)); // box corner, outside the diamond
    EXPECT_TRUE(weiss(75, 75));
    // Mirrored (P1 left of P0): the turned path, the picture still lands in place.
    neues_bild(100, 100);
    QImage c = einfarbig(10, 10, Qt::blue);
    for (int y = 0; y < 10; ++y) c.setPixel(0, y, qRgb(255, 0, 0));
    bild_zeichnen(*canvas, 0, 0, 0, c, 60, 20, 20, 20, 60, 60);
    EXPECT_EQ(farbe(58, 40), qRgb(255, 0, 0) & 0xFFFFFF); // the left column shows on the right
    EXPECT_EQ(farbe(30, 40), qRgb(0, 0, 255) & 0xFFFFFF);
}

TEST_F(Bilder, TransparentTurnedPictureLeavesOutItsKeyColour)
{
    neues_bild(100, 100);
    QImage b = einfarbig(10, 10, Qt::green);
    for (int x = 0; x < 10; ++x) b.setPixel(x, 9, qRgb(255, 255, 0));
    b.setPixel(5, 5, qRgb(255, 255, 0));
    bild_zeichnen(*canvas, 0, 0, 1, b, 50, 20, 80, 50, 20, 50);
    int gruen = 0, gelb = 0;
    fertig();
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x) {
            gruen += (bild.pixel(x, y) & 0xFFFFFF) == (qRgb(0, 255, 0) & 0xFFFFFF);
            gelb += (bild.pixel(x, y) & 0xFFFFFF) == (qRgb(255, 255, 0) & 0xFFFFFF);
        }
    EXPECT_GT(gruen, 300);
    EXPECT_EQ(gelb, 0);
}

TEST_F(Bilder, HugeTurnedPictureIsCroppedToTheTarget)
{
    neues_bild(100, 100);
    canvas->aufzeichnung_setzen(&a);
    QImage b = einfarbig(1000, 1000, Qt::blue);
    // A picture 100 times the target, turned slightly, its top-left corner in view.
    bild_zeichnen(*canvas, 0, 0, 0, b, 10, 10, 10010, 110, -90, 10010);
    // The right and bottom sides moved in by 98 % at most.
    EXPECT_EQ(b.width(), 20);
    EXPECT_EQ(b.height(), 20);
    ASSERT_EQ(a.anzahl(Aufrufart::bild), 1);
    const auto* z = a.auswahl(Aufrufart::bild)[0];
    EXPECT_LE(z->bildgroesse.width(), 250);
    EXPECT_EQ(farbe(50, 50), qRgb(0, 0, 255) & 0xFFFFFF);
}

TEST_F(Bilder, TurnedPictureAboveTheBudgetIsTransferredSmallerAndStretchedBack)
{
    platform::Canvas gross(QSize(3000, 3000), platform::Zielart::sonstiges);
    gross.aufzeichnung_setzen(&a);
    QImage b = einfarbig(20, 20, Qt::blue);
    // Turned by 45 degrees with 2000-pixel sides: a bounding box of 2829 squared.
    const double h = 2000 / std::sqrt(2.0);
    bild_zeichnen(gross, 0, 0, 0, b, 100 + h, 100, 100 + 2 * h, 100 + h, 100, 100 + h);
    ASSERT_EQ(a.anzahl(Aufrufart::bild), 1);
    const auto* z = a.auswahl(Aufrufart::bild)[0];
    EXPECT_LE(3.0 * z->bildgroesse.width() * z->bildgroesse.height(), bildspeicher_budget * 1.01);
    EXPECT_LT(z->bildgroesse.width(), z->kasten.breite());
    EXPECT_NEAR(z->kasten.breite(), 2829, 3);
    EXPECT_EQ(z->farbe, 0xFD8189u); // the key colour is left out
}

TEST_F(Bilder, PrinterGetsOnePieceOrTiles)
{
    QImage seite(400, 300, QImage::Format_RGB32);
    auto eig = platform::Geraeteeigenschaften::fuer_groesse(400, 300);
    QImage b = einfarbig(300, 200, Qt::blue);
    {
        platform::Canvas drucker(static_cast<QPaintDevice&>(seite), eig, platform::Zielart::drucker);
        drucker.aufzeichnung_setzen(&a);
        bild_zeichnen(drucker, 0, 0, 0, b, 10, 20, 160, 20, 10, 120);
    }
    ASSERT_EQ(a.anzahl(Aufrufart::bild), 1);
    EXPECT_EQ(a.auswahl(Aufrufart::bild)[0]->beschreibung(), "bild 10,20,160,120 300x200");
    a.leeren();
    eig.rasterfaehigkeiten = 0;
    {
        platform::Canvas drucker(static_cast<QPaintDevice&>(seite), eig, platform::Zielart::drucker);
        drucker.aufzeichnung_setzen(&a);
        bild_zeichnen(drucker, 0, 0, 0, b, 10, 20, 160, 20, 10, 120);
    }
    const auto kacheln = a.auswahl(Aufrufart::bild);
    ASSERT_EQ(kacheln.size(), 6u);
    // Half scale: 128 source pixels to 64 page pixels; the last tile 44 x 72.
    EXPECT_EQ(kacheln[0]->beschreibung(), "bild 10,20,74,84 128x128");
    EXPECT_EQ(kacheln[5]->beschreibung(), "bild 138,84,160,120 44x72");
}

TEST_F(Bilder, AlphaBlendingDividesBy256OnBothPaths)
{
    struct Fall {
        QColor bild, alpha, ziel;
        int erwartet;
    } faelle[] = {
        {Qt::blue, Qt::black, Qt::white, 254},   // opacity 0 keeps 255/256 of the target
        {Qt::white, Qt::white, Qt::black, 254},  // full opacity gives 255/256 of the picture
        {Qt::white, Qt::red, Qt::white, 254},
        {Qt::black, QColor(128, 0, 0), Qt::white, 127}, // 127 * 255 / 256 = 126.5039
    };
    for (auto art : {platform::Zielart::hintergrundbitmap, platform::Zielart::sonstiges})
        for (const auto& f : faelle) {
            neues_bild(20, 20, art);
            bild.fill(f.ziel);
            bitmap_mit_alphakanal_zeichnen(*canvas, 5, 5, einfarbig(4, 4, f.bild), einfarbig(4, 4, f.alpha));
            EXPECT_EQ(qGreen(farbe(6, 6)), f.erwartet) << int(art);
            EXPECT_EQ(farbe(10, 10), f.ziel.rgb() & 0xFFFFFF);
        }
}

TEST_F(Bilder, AlphaPictureBlendsOnlyThePartInsideTheBitmap)
{
    neues_bild(20, 20, platform::Zielart::hintergrundbitmap);
    bild.fill(Qt::black);
    QImage p = einfarbig(6, 6, Qt::white);
    p.setPixel(5, 5, qRgb(255, 0, 0));
    bitmap_mit_alphakanal_zeichnen(*canvas, -3, -3, p, einfarbig(6, 6, Qt::white));
    EXPECT_EQ(farbe(0, 0), qRgb(254, 254, 254) & 0xFFFFFF);
    EXPECT_EQ(farbe(2, 2), qRgb(254, 0, 0) & 0xFFFFFF);
    EXPECT_EQ(farbe(3, 3), 0u);
    bitmap_mit_alphakanal_zeichnen(*canvas, 25, 5, p, einfarbig(6, 6, Qt::white));
    fertig();
    int veraendert = 0;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x) veraendert += (bild.pixel(x, y) & 0xFFFFFF) != 0;
    EXPECT_EQ(veraendert, 9);
}

TEST_F(Bilder, ElementWithAlphaPictureIsBlendedWhenTransparencyIsShown)
{
    pw.undoschritt = 1;
    ASSERT_TRUE(model::bitmap_hinzufuegen(0, einfarbig(4, 4, Qt::black), 10, 10, 14, 10, 10, 14, 1));
    stempeln();
    QImage alpha = einfarbig(4, 4, QColor(128, 0, 0));
    model::bitmap_alphakanal_setzen(1, alpha);
    QImage b = einfarbig(4, 4, Qt::black);
    bild_zeichnen(*canvas, 1, 0, 1, b, 10, 10, 18, 10, 10, 18);
    EXPECT_EQ(qGreen(farbe(12, 12)), 127);
    pw.transparenz_anzeigen = 0;
    neues_bild(200, 100);
    b = einfarbig(4, 4, Qt::black);
    bild_zeichnen(*canvas, 1, 0, 1, b, 10, 10, 18, 10, 10, 18);
    // Without the alpha picture the bottom-left colour (black) is transparent.
    EXPECT_TRUE(weiss(12, 12));
}

// A corner far out (a source pixel stretched over billions of target
// pixels, as in a drawing whose picture corner lies kilometres away): only
// the part on the target is sampled, each target pixel from the source pixel
// under it, and nothing larger than the target is built.
TEST_F(Bilder, PictureReachingFarOutShowsTheRightPartAndBuildsOnlyThat)
{
    // 8 x 8: the last column red, the first row green, where they meet yellow, else blue.
    QImage b = einfarbig(8, 8, Qt::blue);
    for (int i = 0; i < 8; ++i) {
        b.setPixel(7, i, qRgb(255, 0, 0));
        b.setPixel(i, 0, qRgb(0, 255, 0));
    }
    b.setPixel(7, 0, qRgb(255, 255, 0));
    const QRgb rot = 0xFF0000, gruen = 0x00FF00, gelb = 0xFFFF00;
    struct Fall {
        const char* name;
        double p0x, p0y, p1x, p1y, p2x, p2y;
        std::vector<std::tuple<int, int, QRgb>> punkte; // 0: untouched
    };
    const Fall faelle[] = {
        // Mirrored: its left edge 3.3e11 pixels to the right, its right edge at x = 20;
        // the target shows the last column, its top row (10 px) yellow.
        {"mirrored, corner far right", 3.3e11, 10, 20, 10, 3.3e11, 90,
         {{100, 12, gelb}, {100, 50, rot}, {199, 89, rot}, {10, 50, 0}, {100, 95, 0}}},
        // Upside down: its bottom edge far above; the target shows the first row.
        {"flipped, corner far up", 20, 90, 180, 90, 20, -3.3e11,
         {{100, 50, gruen}, {170, 50, gelb}, {21, 1, gruen}, {190, 50, 0}, {100, 95, 0}}},
        // Turned a little, the far corners below and to the right.
        {"turned, corners far out", 20, 10, 4e10, 10 + 2e8, 20 - 2e8, 4e10,
         {{30, 20, gruen}, {100, 60, gruen}, {10, 50, 0}}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        neues_bild(200, 100);
        a.leeren();
        canvas->aufzeichnung_setzen(&a);
        QImage kopie = b;
        bild_zeichnen(*canvas, 0, 0, 0, kopie, f.p0x, f.p0y, f.p1x, f.p1y, f.p2x, f.p2y);
        ASSERT_GE(a.anzahl(Aufrufart::bild), 1);
        for (const auto* z : a.auswahl(Aufrufart::bild))
            EXPECT_LE(qint64(z->bildgroesse.width()) * z->bildgroesse.height(), 200 * 100);
        fertig();
        for (const auto& [x, y, soll] : f.punkte) {
            if (soll == 0)
                EXPECT_TRUE(weiss(x, y)) << x << "," << y;
            else
                EXPECT_EQ(farbe(x, y), soll) << x << "," << y;
        }
    }
}
