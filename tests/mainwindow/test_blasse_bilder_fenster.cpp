// Pictures on an inactive layer shown light grey in the running window: the
// colours on the drawing surface, and the stored picture left as it was.

#include "fenster_test.h"
#include "files/einstellungen.h"
#include "model/ebenen.h"
#include "model/elementzugriff.h"
#include "model/objektspeicher.h"
#include "model/programmwerte.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QSet>

using model::pw;

namespace {

class BlasseBilder : public Fenstertest {};

// A picture of coloured blocks on layer 2 while layer 1 is current, with
// "inactive layers grey" from the settings: every block shows its light
// grey (grey ÷ 2 rounded half to even, plus 127) and no block its own
// colour; made current again, the picture shows its colours.
TEST_F(BlasseBilder, PictureOnAnInactiveLayerShowsItsLightGrey)
{
    {
        QFile ini(files::ini_dateiname());
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[Graueinstellungen]\r\nPlanteile=1\r\n");
    }
    bereit();
    ASSERT_EQ(pw.inaktive_ebenen_grau, 1);
    struct Tblock {
        QRgb farbe;
        int hell;
    };
    const Tblock bloecke[] = {
        {qRgb(0, 0, 0), 127},       {qRgb(1, 1, 1), 127},     {qRgb(2, 2, 2), 128},   {qRgb(3, 3, 3), 129},
        {qRgb(5, 5, 5), 129},       {qRgb(128, 128, 128), 191}, {qRgb(253, 253, 253), 253},
        {qRgb(254, 254, 254), 254}, {qRgb(255, 255, 255), 255}, {qRgb(255, 0, 0), 165}, {qRgb(0, 255, 0), 202},
        {qRgb(0, 0, 255), 141},
    };
    constexpr int seite = 24;
    QImage bild(seite * int(std::size(bloecke)), seite, QImage::Format_RGB32);
    for (int i = 0; i < int(std::size(bloecke)); ++i)
        for (int y = 0; y < seite; ++y)
            for (int x = 0; x < seite; ++x) bild.setPixel(i * seite + x, y, bloecke[i].farbe);

    const int zwei = model::ebene_anlegen(QStringLiteral("Zwei"), {}, 0);
    ASSERT_GT(zwei, 1);
    pw.aktuelle_ebene = uint8_t(zwei);
    pw.aktuelle_unterebene = 1;
    const double z = pw.zoomfaktor;
    ASSERT_GT(z, 0);
    // Shown at its own size 20 pixels in from the surface's top left corner
    // (the adder takes world coordinates divided by the zoom).
    const double x0 = 20 + pw.versatz_x / z, y0 = 20 + pw.versatz_y / z;
    model::schritt_beginnen();
    ASSERT_TRUE(model::bitmap_hinzufuegen(0, bild, x0, y0, x0 + bild.width(), y0, x0, y0 + bild.height(), 0));
    const int32_t p = pw.einfuegeposition;
    model::undoschritt_setzen(p, pw.undoschritt);
    model::undotausch_setzen(p, 0);
    uint8_t ebene = 0;
    model::ebene_lesen(p, ebene);
    ASSERT_EQ(ebene, zwei);

    auto farben_auf_der_flaeche = [this] {
        pw.teilaufbau = 0;
        fenster->Figurzeichnen();
        QApplication::processEvents();
        const QImage f = fenster->Zeichenflaeche()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        QSet<QRgb> s;
        for (int y = 0; y < f.height(); ++y)
            for (int x = 0; x < f.width(); ++x) s.insert(f.pixel(x, y) & 0xFFFFFF);
        return s;
    };
    pw.aktuelle_ebene = 1;
    knopf("SpeedButton75"); // all layers shown
    ASSERT_EQ(pw.ebenenanzeigemodus, 1);
    QSet<QRgb> gesehen = farben_auf_der_flaeche();
    for (const auto& b : bloecke) {
        EXPECT_TRUE(gesehen.contains(qRgb(b.hell, b.hell, b.hell) & 0xFFFFFF)) << b.hell;
        if (qRed(b.farbe) != qGreen(b.farbe) || qGreen(b.farbe) != qBlue(b.farbe)) {
            EXPECT_FALSE(gesehen.contains(b.farbe & 0xFFFFFF)) << std::hex << b.farbe;
        }
    }
    // The stored picture keeps its colours: on the current layer they show.
    pw.aktuelle_ebene = uint8_t(zwei);
    gesehen = farben_auf_der_flaeche();
    for (QRgb f : {qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255)})
        EXPECT_TRUE(gesehen.contains(f & 0xFFFFFF)) << std::hex << f;
}

} // namespace
