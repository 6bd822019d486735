// The picture import commands and the fill panel's hatch and texture lists,
// driven through the main window.

#include "fenster_test.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QListWidget>
#include <QToolBar>

#include "mainwindow/panel_einbau.h"
#include "mainwindow/panel_fuellungen.h"
#include "mainwindow/panel_werkzeugoptionen.h"
#include "model/anschluesse.h"
#include "model/objektspeicher.h"
#include "platform/canvas.h"
#include "platform/canvas_wmf.h"

using model::pw;

namespace {

class BilderUndFuellungen : public Fenstertest {
protected:
    void fuellmodus(int item)
    {
        auto* opt = fenster::panels().optionen;
        opt->ComboBox1->setCurrentIndex(item);
        emit opt->ComboBox1->activated(item);
        QApplication::processEvents();
    }
};

} // namespace

TEST(Schraffurliste, LangeNamenWerdenGekuerzt)
{
    const std::pair<const char*, const char*> faelle[] = {
        {"Mauerwerk beton", "Mauerw..beton"}, {"Dreizehn Zeic", "Dreizehn Zeic"}, {"Holz", "Holz"}};
    for (auto [name, kurz] : faelle) EXPECT_EQ(fenster::schraffurname_kurz(name), kurz) << name;
}

// A click in the hatch list or the texture list decides what the next
// hatched or textured area gets.
TEST_F(BilderUndFuellungen, ListenWaehlenSchraffurUndTextur)
{
    ASSERT_TRUE(QDir().mkpath(pfad(QStringLiteral("Texturen"))));
    QImage muster(16, 16, QImage::Format_RGB32);
    for (const char* n : {"Texturen/beton.png", "Texturen/ziegel.jpg"}) {
        muster.fill(Qt::gray);
        ASSERT_TRUE(muster.save(pfad(QString::fromLatin1(n))));
    }
    TFenster& f = bereit();
    for (const char* n : {"Beton", "Ziegel"})
        ASSERT_TRUE(QFile::copy(testdaten(QStringLiteral("render/dsc/Gut.DSC")),
                                pw.schraffurordner + n + QStringLiteral("()") + pw.schraffurkennzahl + ".DSC"));
    auto& l = fenster::fuellungslisten();
    ASSERT_NE(l.leiste, nullptr);
    EXPECT_FALSE(l.leiste->isVisible());

    fuellmodus(1); // hatched
    EXPECT_TRUE(l.leiste->isVisible());
    EXPECT_TRUE(l.schraffurlistbox->isVisible());
    EXPECT_FALSE(l.texturliste->isVisible());
    ASSERT_EQ(l.schraffurlistbox->count(), 2);
    EXPECT_EQ(l.schraffurlistbox->item(1)->text(), "Ziegel");
    // The picture shows the hatch's lines, not an empty box.
    const QImage bild = fenster::schraffurbild(QStringLiteral("Ziegel()") + pw.schraffurkennzahl, 96, 60);
    int schwarz = 0;
    for (int y = 2; y < 58; ++y)
        for (int x = 2; x < 94; ++x) schwarz += qGray(bild.pixel(x, y)) < 128;
    EXPECT_GT(schwarz, 20);
    l.schraffurlistbox->setCurrentRow(1);
    EXPECT_EQ(model::anschluesse().schraffur_holen(), QStringLiteral("Ziegel()") + pw.schraffurkennzahl);
    l.schraffurlistbox->setCurrentRow(0);
    EXPECT_EQ(model::anschluesse().schraffur_holen(), QStringLiteral("Beton()") + pw.schraffurkennzahl);

    fuellmodus(2); // textured
    EXPECT_TRUE(l.texturliste->isVisible());
    EXPECT_FALSE(l.schraffurlistbox->isVisible());
    ASSERT_EQ(l.texturliste->count(), 2);
    EXPECT_EQ(l.texturliste->currentRow(), 0);
    l.texturliste->setCurrentRow(1);
    EXPECT_EQ(pw.texturauswahl, 1);

    fuellmodus(0);
    EXPECT_FALSE(l.leiste->isVisible());
    (void)f;
}

// "B&itmaps" > "&Importieren...": the chosen picture becomes a selected
// element; Cancel changes nothing; the scanner entries say there is no driver.
TEST_F(BilderUndFuellungen, BildImportUndScanner)
{
    QImage bild(60, 30, QImage::Format_ARGB32);
    bild.fill(QColor(0, 0, 255, 128));
    ASSERT_TRUE(bild.save(pfad(QStringLiteral("logo.png"))));
    TFenster& f = bereit();
    QString antwort;
    fenster::fensteranschluesse().oeffnendialog = [&](const QString&, const QString& filter, const QString&) {
        EXPECT_TRUE(filter.contains("*.wmf"));
        return antwort;
    };
    const int32_t vorher = pw.objektanzahl;
    knopf("Bitmap2");
    EXPECT_EQ(pw.objektanzahl, vorher);
    antwort = pfad(QStringLiteral("logo.png"));
    pw.funktionsnummer = 16;
    knopf("Bitmap2");
    ASSERT_EQ(pw.objektanzahl, vorher + 1);
    EXPECT_EQ(model::objektart_lesen(pw.einfuegeposition), model::art_bild);
    EXPECT_EQ(pw.auswahl_vorhanden, 1);
    EXPECT_EQ(pw.funktionsnummer, 16); // a raster picture gives the tool back

    // A metafile: the pointer stays active, and the picture is drawn.
    {
        platform::Canvas rec(std::make_unique<platform::WmfZiel>(800, 400, 8000, 4000), platform::Zielart::metafile);
        rec.stift_setzen(platform::clRot, 8);
        rec.pinsel_setzen(platform::clGelb, platform::Pinselstil::diagkreuz);
        rec.rechteck(20, 20, 780, 380);
        rec.ellipse(100, 60, 700, 340);
        QFile d(pfad(QStringLiteral("plan.wmf")));
        ASSERT_TRUE(d.open(QIODevice::WriteOnly));
        d.write(platform::wmf_datei(rec));
    }
    antwort = pfad(QStringLiteral("plan.wmf"));
    pw.funktionsnummer = 16;
    knopf("Bitmap2");
    ASSERT_EQ(pw.objektanzahl, vorher + 2);
    EXPECT_EQ(model::objektart_lesen(pw.einfuegeposition), model::art_metafile);
    EXPECT_EQ(pw.funktionsnummer, 100);
    if (const QString ordner = qEnvironmentVariable("DRALMIN_BILDER"); !ordner.isEmpty()) {
        f.Figurzeichnen();
        QApplication::processEvents();
        f.grab().save(QDir(ordner).filePath(QStringLiteral("bilder_import.png")));
    }

    knopf("Scannen1");
    EXPECT_EQ(meldungen_mit(QStringLiteral("Twaintreiber ist nicht installiert.")), 1);
    knopf("Scannerauswhlen1");
    EXPECT_EQ(meldungen_mit(QStringLiteral("Kein TWAIN-Treiber installiert")), 1);
    (void)f;
}
