// The sheet's drawing frame and fold marks as the surface draws them.

#include "layers_views_print/flaechenzeichen.h"
#include "model/programmwerte.h"
#include "platform/canvas.h"
#include "testumgebung.h"

#include <QColor>
#include <QImage>
#include <vector>

using model::pw;

namespace {

class Flaechenzeichen : public Testumgebung {
protected:
    // The sheet at zoom 1 with its corner at pixel (10, 10).
    QImage blatt(int breite, int hoehe, uint8_t heftrand = 0)
    {
        pw.zoomfaktor = 1;
        pw.versatz_x = pw.versatz_y = -10;
        pw.blatt_x = pw.blatt_y = 0;
        pw.blattbreite = breite;
        pw.blatthoehe = hoehe;
        pw.heftrand_links = heftrand;
        QImage bild(breite + 20, hoehe + 20, QImage::Format_RGB32);
        bild.fill(Qt::white);
        {
            platform::Canvas c(bild);
            druck::blattrahmen_zeichnen(c);
        }
        return bild;
    }
    static bool schwarz(const QImage& bild, int x, int y) { return bild.pixelColor(x, y) == QColor(Qt::black); }
};

TEST_F(Flaechenzeichen, FaltmarkenNachSeitenlaenge)
{
    struct Tfall {
        int laenge;
        std::vector<double> marken;
    };
    const Tfall faelle[] = {
        {297, {}},
        {320, {125, 230}},
        {420, {125, 230}},
        {594, {210, 402}},
        {841, {210, 400, 651, 525.5}},
        {1189, {210, 400, 590, 780, 999, 889.5}},
        {1330, {}},
    };
    for (const auto& f : faelle) EXPECT_EQ(druck::faltmarken(f.laenge), f.marken) << f.laenge;
}

TEST_F(Flaechenzeichen, HeftrandLiegtLinksOderOben)
{
    struct Tfall {
        int breite, hoehe;
        uint8_t heftrand;
        int links, oben; // margin of the frame in mm
    };
    const Tfall faelle[] = {
        {210, 297, 0, 20, 5}, // A4 upright
        {297, 210, 0, 5, 20}, // A4 across: the binding edge on top ...
        {297, 210, 1, 20, 5}, // ... unless it is asked for on the left
        {420, 297, 0, 20, 5}, // A3 across
        {297, 420, 0, 5, 20}, // A3 upright
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(testing::Message() << f.breite << "x" << f.hoehe << " " << int(f.heftrand));
        const QImage bild = blatt(f.breite, f.hoehe, f.heftrand);
        const int mitte_x = 10 + f.breite / 2 + 3, mitte_y = 10 + f.hoehe / 2 + 3;
        EXPECT_TRUE(schwarz(bild, 10 + f.links, mitte_y));
        EXPECT_FALSE(schwarz(bild, 10 + (f.links == 20 ? 5 : 20), mitte_y));
        EXPECT_TRUE(schwarz(bild, mitte_x, 10 + f.oben));
        EXPECT_FALSE(schwarz(bild, mitte_x, 10 + (f.oben == 20 ? 5 : 20)));
    }
}

TEST_F(Flaechenzeichen, FaltmarkenAnDenKanten)
{
    // A3 across: marks 5 mm long at 125 and 230 mm on the top and bottom edge.
    const QImage bild = blatt(420, 297);
    for (int x : {125, 230}) {
        EXPECT_TRUE(schwarz(bild, 10 + x, 12)) << x;
        EXPECT_TRUE(schwarz(bild, 10 + x, 10 + 297 - 2)) << x;
        EXPECT_FALSE(schwarz(bild, 10 + x, 10 + 100)) << x;
    }
    EXPECT_FALSE(schwarz(bild, 10 + 180, 12));
}

} // namespace
