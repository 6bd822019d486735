// The picture import commands and the fill panel's hatch and texture lists,
// driven through the main window.

#include "fenster_test.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QListWidget>
#include <QMimeData>
#include <QToolBar>
#include <cmath>
#include <memory>
#include <sys/stat.h>

#include "files/einstellungen.h"
#include "files/flaechenvorgaben.h"
#include "files/ini_zugriff.h"
#include "mainwindow/panel_einbau.h"
#include "mainwindow/panel_fuellungen.h"
#include "mainwindow/panel_werkzeugoptionen.h"
#include "model/anschluesse.h"
#include "model/auswahl.h"
#include "model/elementzugriff.h"
#include "model/objektspeicher.h"
#include "platform/canvas.h"
#include "platform/canvas_wmf.h"
#include "platform/oberflaeche.h"

using model::pw;

namespace {

class BilderUndFuellungen : public Fenstertest {
protected:
    // Two textures in the user's texture folder.
    void texturen_anlegen()
    {
        ASSERT_TRUE(QDir().mkpath(pfad(QStringLiteral("Texturen"))));
        QImage muster(16, 16, QImage::Format_RGB32);
        for (const char* n : {"Texturen/beton.png", "Texturen/ziegel.jpg"}) {
            muster.fill(Qt::gray);
            ASSERT_TRUE(muster.save(pfad(QString::fromLatin1(n))));
        }
    }
    // Two hatch patterns, "Beton" and "Ziegel", in the hatch folder.
    void schraffuren_anlegen()
    {
        for (const char* n : {"Beton", "Ziegel"})
            ASSERT_TRUE(QFile::copy(testdaten(QStringLiteral("render/dsc/Gut.DSC")),
                                    pw.schraffurordner + n + QStringLiteral("()") + pw.schraffurkennzahl + ".DSC"));
    }
    void fuellmodus(int item)
    {
        auto* opt = fenster::panels().optionen;
        opt->ComboBox1->setCurrentIndex(item);
        emit opt->ComboBox1->activated(item);
        QApplication::processEvents();
    }
    // A polygon of the given style over the view square at (x, y), in a
    // step of its own.
    static int32_t quadrat(int x, int y, int16_t stil)
    {
        model::schritt_beginnen();
        const double px[] = {0, 100, 100, 0, 0}, py[] = {0, 0, 100, 100, 0};
        for (int i = 0; i < 5; ++i) {
            pw.polygonpunkte_x[i + 1] = x + px[i];
            pw.polygonpunkte_y[i + 1] = y + py[i];
        }
        pw.polygonpunktanzahl = 5;
        const int16_t alt = pw.aktueller_linienstil;
        pw.aktueller_linienstil = stil;
        model::polygon_hinzufuegen(0);
        pw.aktueller_linienstil = alt;
        model::undoschritt_setzen(pw.einfuegeposition, pw.undoschritt);
        model::undotausch_setzen(pw.einfuegeposition, 0);
        return pw.einfuegeposition;
    }
    static int32_t linie(int x1, int y1, int x2, int y2)
    {
        model::schritt_beginnen();
        model::linie_hinzufuegen(0, x1, y1, x2, y2);
        model::undoschritt_setzen(pw.einfuegeposition, pw.undoschritt);
        model::undotausch_setzen(pw.einfuegeposition, 0);
        return pw.einfuegeposition;
    }
    // Drags entry `zeile` of a list over the drawing and drops it at (x, y)
    // as the desktop would; true when the surface took the drop.
    bool ablegen(const QMimeData& daten, int x, int y)
    {
        QWidget* z = fenster->Zeichenflaeche();
        QDragEnterEvent hinein(QPoint(x, y), Qt::CopyAction, &daten, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(z, &hinein);
        if (!hinein.isAccepted()) return false;
        QDropEvent fallen(QPointF(x, y), Qt::CopyAction, &daten, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(z, &fallen);
        return fallen.isAccepted() && fallen.dropAction() == Qt::CopyAction;
    }
    bool ablegen(bool textur, int zeile, int x, int y)
    {
        const std::unique_ptr<QMimeData> d(fenster::fuellung_ziehdaten(textur, zeile));
        return ablegen(*d, x, y);
    }
    // The current version of the square made at view x (an undo step moves it).
    static int32_t aktuell(int x)
    {
        const double welt = x * pw.zoomfaktor + pw.versatz_x;
        for (int32_t p = 1; p <= pw.einfuegeposition; ++p) {
            if (!model::objekt_aktuell(p) || model::objektart_lesen(p) != model::art_polygon) continue;
            if (std::abs(model::polygon_datensatz(p)->x[0] - welt) < 1e-6) return p;
        }
        return 0;
    }
    static QString schraffur(int32_t p)
    {
        const auto* b = model::schraffurblock(p);
        return b ? b->schraffurname : QStringLiteral("(keine Fläche)");
    }
    static int16_t textur(int32_t p)
    {
        const auto* b = model::schraffurblock(p);
        return b ? b->texturnummer : int16_t(-999);
    }
    static int16_t stil(int32_t p)
    {
        const auto* d = model::polygon_datensatz(p);
        return d ? d->linienstil : int16_t(-999);
    }
};

} // namespace

TEST(Schraffurliste, LangeNamenWerdenGekuerzt)
{
    const std::pair<const char*, const char*> faelle[] = {
        {"Mauerwerk beton", "Mauerw..beton"}, {"Dreizehn Zeic", "Dreizehn Zeic"}, {"Holz", "Holz"}};
    for (auto [name, kurz] : faelle) EXPECT_EQ(fenster::schraffurname_kurz(name), kurz) << name;
}

// The fill panel builds its lists when first shown: a selection made before
// (settings, a macro) and a refill asked meanwhile are what they show then.
TEST_F(BilderUndFuellungen, ListenBeimErstenZeigenMitDerVorherGesetztenWahl)
{
    ASSERT_NO_FATAL_FAILURE(texturen_anlegen());
    TFenster& f = bereit();
    ASSERT_EQ(f.findChild<QListWidget*>(QStringLiteral("schraffurlistbox")), nullptr) << "built before its first show";
    ASSERT_NO_FATAL_FAILURE(schraffuren_anlegen());
    files::TEinstellungsdatei(files::ini_dateiname())
        .ganz_schreiben(QStringLiteral("Schraffuren"), QStringLiteral("Standard"), 1);
    pw.texturauswahl = 1;
    platform::oberflaeche().schraffurliste_fuellen();
    EXPECT_EQ(f.findChild<QListWidget*>(QStringLiteral("schraffurlistbox")), nullptr) << "a refill builds nothing";

    fuellmodus(1); // hatched
    const auto& l = fenster::fuellungslisten();
    ASSERT_TRUE(l.schraffurlistbox && l.texturliste);
    EXPECT_TRUE(l.schraffurlistbox->isVisible());
    ASSERT_EQ(l.schraffurlistbox->count(), 2);
    EXPECT_EQ(l.schraffurlistbox->currentRow(), 1);
    EXPECT_EQ(model::anschluesse().schraffur_holen(), QStringLiteral("Ziegel()") + pw.schraffurkennzahl);
    fuellmodus(2); // textured
    EXPECT_TRUE(l.texturliste->isVisible());
    ASSERT_EQ(l.texturliste->count(), 2);
    EXPECT_EQ(l.texturliste->currentRow(), 1);
    EXPECT_EQ(pw.texturauswahl, 1);
}

// The texture folder read at start: a link to a pipe is not waited on, a
// picture is measured before it is decoded and left out when it is larger
// than a texture or than the folder has room for; the user is told which
// and why, and the list keeps small pictures while an area gets the whole.
TEST_F(BilderUndFuellungen, TexturordnerMitUnbrauchbarenBildernStartetUndNenntSie)
{
    ASSERT_TRUE(QDir().mkpath(pfad(QStringLiteral("Texturen"))));
    auto bild = [&](const char* name, int b, int h) {
        QImage muster(b, h, QImage::Format_RGB32);
        muster.fill(Qt::darkGreen);
        ASSERT_TRUE(muster.save(pfad(QStringLiteral("Texturen/") + QLatin1String(name)), "PNG"));
    };
    ASSERT_EQ(::mkfifo(QFile::encodeName(pfad("rohr")).constData(), 0600), 0);
    ASSERT_TRUE(QFile::link(pfad("rohr"), pfad("Texturen/a.png")));
    bild("b.png", 200, 16);  // 3,200 pixels: taken
    bild("c.png", 16, 300);  // 4,800 pixels: more than a texture may have
    bild("d.png", 16, 16);   // 256: taken
    bild("e.png", 40, 40);   // 1,600: the folder has no room left
    files::texturgrenzen = {.bild = 4000, .ordner = 4000};
    TFenster& f = bereit();
    std::vector<QString> genannt;
    for (const auto& m : meldungen)
        if (m.text.contains(QStringLiteral("Texturordner"))) genannt.push_back(m.text);
    ASSERT_EQ(genannt.size(), 1u);
    EXPECT_EQ(genannt[0], QStringLiteral("Aus dem Texturordner %1 wurden 3 Dateien nicht in die Texturliste "
                                         "übernommen:\n"
                                         "a.png: keine gewöhnliche Datei (ein Gerät, eine Pipe oder ein Socket)\n"
                                         "c.png: 16 × 300 Bildpunkte, mehr als die 4.000 einer Textur\n"
                                         "e.png: die Texturen des Ordners hätten zusammen mehr als 4.000 Bildpunkte")
                              .arg(QDir::toNativeSeparators(pw.texturordner)));
    ASSERT_EQ(pw.texturbibliothek.size(), 2u);
    EXPECT_TRUE(pw.texturbibliothek[0].endsWith(QStringLiteral("/b.png")));
    EXPECT_TRUE(pw.texturbibliothek[1].endsWith(QStringLiteral("/d.png")));
    ASSERT_EQ(pw.texturbibliothek_bilder.size(), 2u);
    EXPECT_LE(pw.texturbibliothek_bilder[0].width(), files::texturvorschau_kante);

    // The list shows both; a rectangle area drawn with the first (the current
    // entry) gets the whole picture.
    knopf("Toolbutton163");
    knopf("ToolButton63");
    fuellmodus(2);
    const auto& l = fenster::fuellungslisten();
    ASSERT_TRUE(l.texturliste);
    ASSERT_EQ(l.texturliste->count(), 2);
    ASSERT_EQ(pw.texturauswahl, 0);
    const int vorher = pw.texturanzahl;
    einzelklick(100, 100);
    einzelklick(200, 180);
    ASSERT_EQ(pw.texturanzahl, vorher + 1);
    EXPECT_EQ(pw.bildtexturbilder[size_t(vorher)].size(), QSize(200, 16));
    (void)f;
}

// A click in the hatch list or the texture list decides what the next
// hatched or textured area gets.
TEST_F(BilderUndFuellungen, ListenWaehlenSchraffurUndTextur)
{
    ASSERT_NO_FATAL_FAILURE(texturen_anlegen());
    TFenster& f = bereit();
    ASSERT_NO_FATAL_FAILURE(schraffuren_anlegen());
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
// The picture dialog opens on the filter the settings keep, and the filter
// chosen there is the one they keep after the program ends.
TEST_F(BilderUndFuellungen, BilddialogOeffnetMitDemGespeichertenFilter)
{
    QImage bild(30, 30, QImage::Format_RGB32);
    bild.fill(Qt::green);
    ASSERT_TRUE(bild.save(pfad(QStringLiteral("foto.png"))));
    const QString abschnitt = QStringLiteral("Skalierungs-Maßstab oder Blattformat einstellen");
    files::TEinstellungsdatei(files::ini_dateiname()).ganz_schreiben(abschnitt, QStringLiteral("Importfilter"), 5);
    TFenster& f = bereit();
    std::vector<int> vorgaben;
    int gewaehlt = 3;
    fenster::fensteranschluesse().bilddialog = [&](const QString& titel, const QString& filter, const QString&,
                                                   int& index) {
        EXPECT_EQ(titel, "Grafik importieren");
        EXPECT_TRUE(filter.contains(QStringLiteral("PNG-Dateien (*.png)")));
        vorgaben.push_back(index);
        index = gewaehlt;
        return pfad(QStringLiteral("foto.png"));
    };
    knopf("Bitmap2");
    gewaehlt = 2;
    knopf("Bitmap2");
    EXPECT_EQ(vorgaben, (std::vector<int>{5, 3}));
    f.Aufraeumen();
    EXPECT_EQ(files::TEinstellungsdatei(files::ini_dateiname()).ganz(abschnitt, QStringLiteral("Importfilter"), 0), 2);
}

TEST_F(BilderUndFuellungen, BildImportUndScanner)
{
    QImage bild(60, 30, QImage::Format_ARGB32);
    bild.fill(QColor(0, 0, 255, 128));
    ASSERT_TRUE(bild.save(pfad(QStringLiteral("logo.png"))));
    TFenster& f = bereit();
    QString antwort;
    fenster::fensteranschluesse().bilddialog = [&](const QString&, const QString& filter, const QString&, int&) {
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

// Dragging a hatch or a texture from the fill panel onto the drawing gives
// the area under the drop point that fill, as one undo step; a drop on a
// line or on empty paper changes nothing, and a selection made before is
// neither changed nor left behind.
TEST_F(BilderUndFuellungen, SchraffurUndTexturAufFlaecheZiehen)
{
    ASSERT_TRUE(QDir().mkpath(pfad(QStringLiteral("Texturen"))));
    QImage muster(16, 16, QImage::Format_RGB32);
    muster.fill(Qt::darkRed);
    ASSERT_TRUE(muster.save(pfad(QStringLiteral("Texturen/ziegel.png"))));
    ASSERT_TRUE(muster.save(pfad(QStringLiteral("Texturen/naturstein_grau1.png"))));
    bereit();
    ASSERT_NO_FATAL_FAILURE(schraffuren_anlegen());
    fuellmodus(1); // hatched: the hatch list shows
    auto& l = fenster::fuellungslisten();
    ASSERT_EQ(l.schraffurlistbox->count(), 2);
    EXPECT_TRUE(l.schraffurlistbox->dragEnabled());
    EXPECT_TRUE(fenster->Zeichenflaeche()->acceptDrops());

    quadrat(100, 100, -1);                           // filled area
    quadrat(300, 100, 1);                            // polygon outline
    const int32_t strich = linie(100, 300, 200, 300);
    const int32_t andere = quadrat(500, 100, -1);  // selected before the drop
    const int16_t stil_vorher = pw.aktueller_linienstil;
    const int16_t funktion_vorher = pw.funktionsnummer;
    const int32_t anzahl_vorher = pw.objektanzahl;
    const QString ziegel = QStringLiteral("Ziegel()") + pw.schraffurkennzahl;

    // Nothing under the point, a line: nothing changes, the drop is taken.
    struct Fall {
        const char* was;
        int x, y;
    };
    for (const Fall& f : {Fall{"leeres Papier", 150, 250}, Fall{"Linie", 150, 300}}) {
        SCOPED_TRACE(f.was);
        EXPECT_TRUE(ablegen(false, 1, f.x, f.y));
        EXPECT_EQ(pw.objektanzahl, anzahl_vorher);
        EXPECT_EQ(model::linie_datensatz(strich)->linienstil, 1);
        EXPECT_TRUE(schraffur(aktuell(100)).isEmpty());
        EXPECT_EQ(pw.auswahl_vorhanden, 0);
    }

    // Another area selected before: it keeps its fill and its mark goes.
    model::auswahlmarke_setzen(andere, 1);
    model::auswahl_auswerten();
    ASSERT_EQ(pw.auswahl_vorhanden, 1);
    EXPECT_TRUE(ablegen(false, 1, 150, 150));
    const int32_t f1 = aktuell(100);
    EXPECT_EQ(schraffur(f1), ziegel);
    EXPECT_EQ(stil(f1), -101);
    EXPECT_TRUE(schraffur(aktuell(500)).isEmpty());
    EXPECT_EQ(stil(aktuell(500)), -1);
    EXPECT_EQ(pw.auswahl_vorhanden, 0);
    for (int32_t p = 1; p <= pw.einfuegeposition; ++p) EXPECT_EQ(model::auswahlmarke_lesen(p), 0) << p;
    EXPECT_EQ(l.schraffurlistbox->currentRow(), 1);
    EXPECT_EQ(pw.aktueller_linienstil, stil_vorher);
    EXPECT_EQ(pw.funktionsnummer, funktion_vorher);
    EXPECT_EQ(pw.zeichnung_geaendert, 1);

    // A polygon outline becomes a hatched area, also when it was the one
    // selected (the click selection alone would unmark it).
    model::auswahlmarke_setzen(aktuell(300), 1);
    model::auswahl_auswerten();
    EXPECT_TRUE(ablegen(false, 0, 350, 100));
    EXPECT_EQ(pw.auswahl_vorhanden, 0);
    const int32_t u1 = aktuell(300);
    EXPECT_EQ(schraffur(u1), QStringLiteral("Beton()") + pw.schraffurkennzahl);
    EXPECT_EQ(stil(u1), -101);

    // One undo step per drop.
    fenster->aktion(QStringLiteral("Undo1"))->trigger();
    EXPECT_EQ(stil(aktuell(300)), 1);
    EXPECT_EQ(schraffur(aktuell(100)), ziegel);
    fenster->aktion(QStringLiteral("Undo1"))->trigger();
    EXPECT_TRUE(schraffur(aktuell(100)).isEmpty());
    EXPECT_EQ(stil(aktuell(100)), -1);

    // Textures: the list's entry while the fill mode is texture; in another
    // fill mode the drop takes the area's texture away.
    fuellmodus(2);
    ASSERT_EQ(l.texturliste->count(), 2);
    EXPECT_EQ(l.texturliste->item(0)->text(), "naturs..grau1");
    EXPECT_EQ(l.texturliste->item(1)->text(), "ziegel");
    EXPECT_TRUE(ablegen(true, 1, 150, 150));
    EXPECT_EQ(pw.texturauswahl, 1);
    const int32_t f2 = aktuell(100);
    EXPECT_EQ(textur(f2), 1);
    EXPECT_EQ(stil(f2), -1);
    ASSERT_EQ(pw.bildtexturnamen.size(), 1u);
    EXPECT_EQ(pw.bildtexturnamen[0], "ZIEGEL.PNG");
    pw.fuellmodus = 1;
    EXPECT_TRUE(ablegen(true, 1, 150, 150));
    EXPECT_EQ(textur(aktuell(100)), 0);

    // Data that name no entry, or come from elsewhere, are refused.
    const int32_t schritte = pw.objektanzahl;
    EXPECT_FALSE(ablegen(true, 5, 150, 150));
    EXPECT_FALSE(ablegen(false, -1, 150, 150));
    QMimeData fremd;
    fremd.setText(QStringLiteral("schraffur:0"));
    EXPECT_FALSE(ablegen(fremd, 150, 150));
    QMimeData kaputt;
    kaputt.setData(QStringLiteral("application/x-dralmin-fuellung"), "schraffur:x");
    EXPECT_FALSE(ablegen(kaputt, 150, 150));
    EXPECT_EQ(pw.objektanzahl, schritte);
}
