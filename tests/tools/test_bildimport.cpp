// Picture import: raster pictures and metafiles become elements at the sheet
// origin; alpha only from a PNG that has it; too large or unreadable files
// are refused with a message and change nothing.

#include "werkzeugtest.h"

#include <QFile>
#include <QImageWriter>
#include <QTemporaryDir>

#include "model/elementdaten.h"
#include "model/elementzugriff.h"
#include "model/funktionen.h"
#include "platform/canvas.h"
#include "platform/canvas_wmf.h"
#include "tools/bildimport.h"
#include <sys/stat.h>

using namespace model;
using tools::Bildimport;

namespace {

// Fixture with a temporary folder and a sheet of 297 x 210 at (10, 20), so the corner and the
// largest size of an imported element are known. A test writes a picture with datei or raw bytes
// with roh, imports it by path and reads the new element at pw.einfuegeposition.
class Bildimporttest : public Werkzeugtest {
protected:
    QTemporaryDir ordner;

    void SetUp() override
    {
        Werkzeugtest::SetUp();
        // The origin is neither zero nor equal in x and y: an import that ignored it or swapped
        // the axes would fail the checks in groesse.
        pw.blatt_x = 10;
        pw.blatt_y = 20;
        pw.blattbreite = 297;
        pw.blatthoehe = 210;
    }
    QString datei(const QString& name, const QImage& bild, int dpi = 0)
    {
        QImage b = bild;
        // Dots per metre from dots per inch: 300 / 0.0254 rounds to 11811. A new QImage starts
        // with a default resolution, so 0 is set explicitly when none is wanted.
        b.setDotsPerMeterX(dpi > 0 ? int(std::lround(dpi / 0.0254)) : 0);
        b.setDotsPerMeterY(dpi > 0 ? int(std::lround(dpi / 0.0254)) : 0);
        const QString pfad = ordner.filePath(name);
        // The suffix of the name picks the file format. ASSERT can't be used in a function that
        // returns a value, so the path is returned even after a failed save.
        EXPECT_TRUE(b.save(pfad)) << name.toStdString();
        return pfad;
    }
    // Writes the bytes as they are, whatever the suffix promises. The local QFile closes on
    // return, so the file is complete before the importer opens it.
    QString roh(const QString& name, const QByteArray& d)
    {
        const QString pfad = ordner.filePath(name);
        QFile f(pfad);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(d);
        return pfad;
    }
    // Width and height in world millimetres of the element at p.
    static QSizeF groesse(int32_t p)
    {
        // Pictures and metafiles keep their corners in different records, so the kind of element
        // picks the reader. p1 lies along x and p2 along y from p0, which must be the sheet
        // origin.
        const Tbildecken e = objektart_lesen(p) == art_metafile ? metafile_eckpunkte_lesen(p) : bitmap_eckpunkte_lesen(p);
        EXPECT_DOUBLE_EQ(e.p0x, 10);
        EXPECT_DOUBLE_EQ(e.p0y, 20);
        return {e.p1x - e.p0x, e.p2y - e.p0y};
    }
};

QImage bild(int b, int h, QImage::Format f, QColor farbe)
{
    QImage i(b, h, f);
    i.fill(farbe);
    return i;
}

} // namespace

// The cases expect three pixels per millimetre and then one common divisor if a side exceeds the
// sheet. 3000 x 1500 gives 1000 x 500 mm; 1000 / 297 is larger than 500 / 210, so the width
// decides. For 300 x 1500 the height decides and leaves 42 x 210. 3 x 3 stays at 1 mm and isn't
// enlarged.
TEST(Bildgroesse, DreiPixelJeMillimeterBisZumBlatt)
{
    struct Fall {
        int b, h;
        double mm_b, mm_h;
    } faelle[] = {
        {600, 300, 200, 100},          // fits the sheet
        {3000, 1500, 297, 148.5},      // f = 1000 / 297
        {300, 1500, 300 / 3.0 / (500 / 210.0), 210},
        {3, 3, 1, 1},
    };
    for (const auto& f : faelle) {
        const QSizeF g = tools::bildgroesse_ohne_aufloesung(f.b, f.h, 297, 210);
        EXPECT_NEAR(g.width(), f.mm_b, 1e-9) << f.b << "x" << f.h;
        EXPECT_NEAR(g.height(), f.mm_h, 1e-9) << f.b << "x" << f.h;
    }
}

TEST_F(Bildimporttest, RasterbilderUndAlpha)
{
    struct Fall {
        const char* name;
        QImage bild;
        int dpi;
        QSizeF mm;
        bool alpha;
    };
    // The photo carries 300 dpi, so its 300 pixels are one inch, 25.4 mm, and not the 100 mm of
    // the three-pixel rule.
    const std::vector<Fall> faelle = {
        {"durchsichtig.png", bild(600, 300, QImage::Format_ARGB32, QColor(255, 0, 0, 100)), 0, {200, 100}, true},
        {"deckend.png", bild(600, 300, QImage::Format_RGB32, Qt::red), 0, {200, 100}, false},
        {"foto.jpg", bild(300, 300, QImage::Format_RGB32, Qt::blue), 300, {25.4, 25.4}, false},
        {"plan.bmp", bild(3000, 1500, QImage::Format_RGB32, Qt::green), 0, {297, 148.5}, false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const QString pfad = datei(f.name, f.bild, f.dpi);
        const int32_t vorher = pw.objektanzahl;
        EXPECT_EQ(tools::bild_importieren(pfad), Bildimport::eingefuegt);
        ASSERT_EQ(pw.objektanzahl, vorher + 1);
        const int32_t p = pw.einfuegeposition;
        EXPECT_EQ(objektart_lesen(p), art_bild);
        const QSizeF g = groesse(p);
        EXPECT_NEAR(g.width(), f.mm.width(), 0.05);
        EXPECT_NEAR(g.height(), f.mm.height(), 0.05);
        EXPECT_EQ(bitmap_alphakanal_pruefen(p), f.alpha);
        if (f.alpha) {
            // The alpha channel comes back as a grey picture, so the fill's alpha of 100 is read
            // as grey 100.
            EXPECT_EQ(qGray(bitmap_alphakanal_lesen(p).pixel(5, 5)), 100);
        }
        EXPECT_EQ(pw.gewaehlte_position, p);
        EXPECT_EQ(pw.auswahl_vorhanden, 1);
        EXPECT_EQ(std::pair(undoschritt_lesen(p), int(bild_datensatz(p)->ebene)), std::pair(pw.undoschritt, 3));
    }
    // The importer remembers the folder of the picture, not its full path.
    EXPECT_EQ(tools::bildimportwerte.bildverzeichnis, ordner.path());
    EXPECT_TRUE(meldungen.empty());

    // With the fill tool on, the picture counts as one the tool made.
    pw.funktionsnummer = fnr::flaechen_fuellen;
    EXPECT_EQ(tools::bild_importieren(datei("fuellung.png", bild(30, 30, QImage::Format_RGB32, Qt::red))),
              Bildimport::eingefuegt);
    EXPECT_EQ(objektart_lesen(pw.einfuegeposition), art_fuellbild);
}

// The metafile's bytes are kept exactly; its size comes from its header.
TEST_F(Bildimporttest, MetafileUnveraendert)
{
    // The 4000 x 2000 given here come back below as 40 x 20 mm, a hundredth of a millimetre per
    // unit.
    platform::Canvas rec(std::make_unique<platform::WmfZiel>(400, 200, 4000, 2000), platform::Zielart::metafile);
    rec.rechteck(10, 10, 100, 100);
    const QByteArray wmf = platform::wmf_datei(rec);
    // The upper-case suffix must be recognised as a metafile too.
    EXPECT_EQ(tools::bild_importieren(roh("plan.WMF", wmf)), Bildimport::eingefuegt);
    const int32_t p = pw.einfuegeposition;
    ASSERT_EQ(objektart_lesen(p), art_metafile);
    EXPECT_EQ(metafile_datensatz(p)->bild, wmf);
    EXPECT_EQ(undoschritt_lesen(p), pw.undoschritt);
    const QSizeF g = groesse(p);
    EXPECT_NEAR(g.width(), 40, 0.01);
    EXPECT_NEAR(g.height(), 20, 0.01);
}

TEST_F(Bildimporttest, AbgewieseneDateien)
{
    struct Fall {
        const char* name;
        QByteArray daten;
        Bildimport ergebnis;
        bool meldung;
    };
    // A BMP header claiming 10000 x 10000 pixels of 24 bits: 300 MB, over the limit.
    QByteArray riesig("BM");
    // Appends the lowest byte first, as BMP needs: 10000 is 0x2710 and becomes 10 27 00 00.
    auto d32 = [&](uint32_t v) {
        for (int k = 0; k < 4; ++k) riesig.append(char((v >> (8 * k)) & 0xFF));
    };
    d32(54 + 12), d32(0), d32(54), d32(40), d32(10000), d32(10000);
    // The length is passed because the bytes contain zeros, at which a plain C string would end.
    riesig.append("\x01\x00\x18\x00", 4);
    for (int k = 0; k < 6; ++k) d32(0);
    // With these 12 bytes the file is 66 long, as its header says. The size limit must therefore
    // act on the claimed dimensions, not on the file's length.
    riesig.append(QByteArray(12, '\0'));
    const std::vector<Fall> faelle = {
        {"kaputt.png", QByteArray("kein Bild"), Bildimport::nicht_lesbar, true},
        {"kaputt.wmf", QByteArray("\xd7\xcd\xc6\x9a kein Metafile", 18), Bildimport::nicht_lesbar, true},
        {"riesig.bmp", riesig, Bildimport::zu_gross, true},
        {"zeichnung.svg", QByteArray("<svg/>"), Bildimport::nichts, false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // Messages pile up over the cases, and the count below is meant per case.
        meldungen.clear();
        const int32_t vorher = pw.objektanzahl;
        EXPECT_EQ(tools::bild_importieren(roh(f.name, f.daten)), f.ergebnis);
        EXPECT_EQ(pw.objektanzahl, vorher);
        EXPECT_EQ(meldungen.size(), f.meldung ? 1u : 0u);
        if (f.ergebnis == Bildimport::zu_gross && !meldungen.empty()) {
            EXPECT_TRUE(meldungen[0].text.startsWith("Die Bitmap ist zu groß"));
        }
    }    // A pipe named like a picture: refused at once instead of waiting for a writer.
    for (const char* name : {"pipe.png", "pipe.wmf"}) {
        SCOPED_TRACE(name);
        meldungen.clear();
        const QString pfad = ordner.filePath(QString::fromLatin1(name));
        // Opening a pipe to read normally blocks until someone writes, so an importer that just
        // opened it would hang the test instead of failing it.
        ASSERT_EQ(::mkfifo(QFile::encodeName(pfad).constData(), 0600), 0);
        EXPECT_EQ(tools::bild_importieren(pfad), Bildimport::nicht_lesbar);
        ASSERT_EQ(meldungen.size(), 1u);
        // The message names the file without its folder.
        EXPECT_EQ(meldungen[0].text, QStringLiteral("Die Datei \"%1\" kann nicht als Bild gelesen werden.").arg(name));
    }
}
