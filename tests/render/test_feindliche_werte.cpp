// Values from files that once froze a drawer or overflowed its pixel
// arithmetic: every drawer must finish, and draw what can be seen.

#include "rendertest.h"

#include <QFont>
#include <cmath>

#include "model/elementzugriff.h"
#include "platform/canvas_aufzeichnung.h"
#include "platform/canvas_schrift.h"
#include "model/objektspeicher.h"
#include "render/bilder.h"
#include "render/linien.h"
#include "render/schraffurdefinition.h"
#include "render/schraffurzeichner.h"
#include "render/schrift.h"

using namespace render;
using model::pw;

namespace {

class FeindlicheWerte : public Rendertest {
protected:
    void SetUp() override
    {
        Rendertest::SetUp();
        durchgang();
    }
};

// A period far below a pixel (as a hatch read before it was refused, or a
// huge drawing scale makes it) fills the area instead of freezing.
TEST_F(FeindlicheWerte, HatchWithPeriodBelowAPixelFillsTheArea)
{
    const double perioden[][2] = {{1e-9, 0}, {1e-300, 0}, {10, -9.9999999}, {5e-4, 0}};
    for (const auto& p : perioden) {
        neues_bild(200, 100);
        durchgang();
        TMBSchraffur s;
        s.richtungen[1].winkel = 0;
        s.richtungen[1].linien[1] = {1, p[0], 0, 0};
        s.richtungen[1].linien[2] = {p[1] != 0 ? uint8_t(1) : uint8_t(0), p[1], 0, 0};
        const double x[6] = {0, 20, 180, 180, 20, 20}, y[6] = {0, 20, 20, 80, 80, 20};
        for (int i = 1; i <= 5; ++i) {
            pw.polygonpunkte_x[i] = x[i];
            pw.polygonpunkte_y[i] = y[i];
        }
        schraffur_zeichnen(*canvas, s, 0, 5);
        EXPECT_TRUE(schwarz(100, 50)) << p[0] << " " << p[1];
        EXPECT_TRUE(schwarz(60, 30)) << p[0] << " " << p[1];
        EXPECT_TRUE(weiss(10, 50)) << p[0] << " " << p[1];
    }
}

// A symbol cell of 1e-30 mm is drawn as a cell of one pixel.
TEST_F(FeindlicheWerte, SymbolLineWithTinyCellDrawsCellsOfAPixel)
{
    pw.komplexmuster_fest[1] = 1;
    for (int i = 1; i <= 12; ++i) pw.komplexmuster_abschnitte[1][size_t(i)] = uint8_t(i % 4);
    auto zeichnen = [&](float laenge) {
        neues_bild(200, 100);
        durchgang();
        pw.komplexmuster_laenge[1] = laenge;
        linie_zeichnen(*canvas, 0, 0, 50, 190, 50, 12, 0);
        QString bild;
        for (int y = 45; y <= 55; ++y) bild += zeile(y, 0, 199);
        return bild;
    };
    const QString ein_pixel = zeichnen(1.0f); // half a cell = 0.5 pixels at zoom 1
    EXPECT_EQ(zeichnen(1e-30f), ein_pixel);
    EXPECT_EQ(zeichnen(-1e-30f), zeichnen(2.0f)); // none at all: the default of one
}

// A terminator of 1e30 pixels: bounded to a million pixels, and at a tip far
// outside no sum overflows.
TEST_F(FeindlicheWerte, HugeTerminatorStaysInRange)
{
    platform::Aufzeichnung a;
    canvas->aufzeichnung_setzen(&a);
    masslinienbegrenzung_zeichnen(*canvas, 0, 50, 50, 0, 1e30f, 2);
    masslinienbegrenzung_zeichnen(*canvas, 0, INT32_MAX - 2, INT32_MAX - 2, 45, 1e30f, 2);
    ASSERT_GE(a.beschreibungen().size(), 1);
    EXPECT_EQ(a.beschreibungen()[0], QStringLiteral("polygon 1000050,-249950 50,50 1000050,250050"));
}

// Pictures with corners far outside the view: nothing to draw, nothing overflows.
TEST_F(FeindlicheWerte, PictureCornersFarOutsideDrawNothing)
{
    QImage b(4, 4, QImage::Format_RGB32);
    b.fill(Qt::red);
    pw.undoschritt = 1;
    ASSERT_TRUE(model::bitmap_hinzufuegen(0, b, 10, 10, 14, 10, 10, 14, 1));
    stempeln();
    model::bitmap_alphakanal_setzen(1, b);
    const double weit = 1e11;
    bild_zeichnen(*canvas, 1, 0, 1, b, weit, weit, weit + 8, weit, weit, weit + 8);
    bild_zeichnen(*canvas, 1, 0, 1, b, -weit, -weit, weit, -weit, -weit, weit);
    bitmap_mit_alphakanal_zeichnen(*canvas, INT32_MAX - 1, INT32_MAX - 1, b, b);
    EXPECT_TRUE(weiss(5, 5));
}

// "Zoom to all" measures texts at ten times their size: a size from a file
// that would overflow the measure gives a finite box.
TEST_F(FeindlicheWerte, HugeTextSizeGivesAFiniteBox)
{
    platform::textmessung_ersetzen(std::make_shared<platform::Rastertextmessung>(0.5));
    model::text_hinzufuegen("abc", "Arial", 10, 20, 3e9f, 100, 0, 0, 0, 0, 0, 0, 0, 0);
    stempeln();
    const model::Ttextrahmen r = model::textrahmen_berechnen(pw.einfuegeposition);
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(std::isfinite(r.x[i]) && std::isfinite(r.y[i]));
}

// An alpha picture stretched far beyond the target (a corner at a huge
// coordinate): only its part on the target is built and blended, and that
// part shows.
TEST_F(FeindlicheWerte, AlphaPictureReachingFarOutIsBuiltOnlyOnTheTarget)
{
    QImage b(4, 4, QImage::Format_RGB32);
    b.fill(Qt::blue);
    QImage deckend(4, 4, QImage::Format_RGB32);
    deckend.fill(qRgb(255, 0, 0)); // the opacity sits in the red byte
    pw.undoschritt = 1;
    pw.transparenz_anzeigen = 1;
    ASSERT_TRUE(model::bitmap_hinzufuegen(0, b, 10, 10, 14, 10, 10, 14, 1));
    stempeln();
    model::bitmap_alphakanal_setzen(1, deckend);
    struct Fall {
        const char* name;
        double p0x, p0y, p1x, p1y, p2x, p2y;
    };
    const Fall faelle[] = {
        {"axis-parallel", -6000, -6000, 6000, -6000, -6000, 6000},
        {"sheared", -6000, -6000, 6000, -5000, -6000, 6000},
    };
    for (const Fall& f : faelle) {
        platform::Aufzeichnung a;
        platform::Canvas ohne_pixel(QSize(200, 100), platform::Zielart::sonstiges);
        ohne_pixel.aufzeichnung_setzen(&a);
        QImage kopie = b;
        bild_zeichnen(ohne_pixel, 1, 0, 1, kopie, f.p0x, f.p0y, f.p1x, f.p1y, f.p2x, f.p2y);
        ASSERT_EQ(a.anzahl(platform::Aufrufart::bild), 1) << f.name;
        const platform::Aufruf& bild_aufruf = *a.auswahl(platform::Aufrufart::bild)[0];
        EXPECT_LE(bild_aufruf.bildgroesse.width(), 200) << f.name;
        EXPECT_LE(bild_aufruf.bildgroesse.height(), 100) << f.name;

        bild.fill(Qt::white);
        kopie = b;
        bild_zeichnen(*canvas, 1, 0, 1, kopie, f.p0x, f.p0y, f.p1x, f.p1y, f.p2x, f.p2y);
        for (auto [x, y] : {std::pair{0, 0}, {100, 50}, {199, 99}}) {
            const QRgb p = bild.pixel(x, y);
            EXPECT_TRUE(qBlue(p) > 200 && qRed(p) < 50) << f.name << " " << x << "," << y;
        }
    }
}

} // namespace
