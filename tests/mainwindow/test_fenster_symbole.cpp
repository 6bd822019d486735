// Symbols through the real window: "&Laden..." of the "&Symbole" menu and a
// symbol dragged onto the drawing surface.

#include "fenster_test.h"
#include "symboldatei_test.h"
#include "files/symboldatei.h"
#include "mainwindow/fenster_symbole.h"
#include "text_symbols/forms/stueckliste_form.h"
#include "model/auswahl.h"
#include "model/bemassung.h"
#include "model/elementzugriff.h"
#include "model/objektspeicher.h"
#include "model/programmwerte.h"
#include "input/fensterwerte.h"
#include "model/funktionen.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QDockWidget>
#include <QFile>
#include <QImage>
#include <QListWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QMimeData>
#include <QMouseEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <cmath>
#include <functional>
#include <sys/stat.h>

using model::pw;

namespace {

// A catalogue symbol: signature, a 4 x 3 preview picture and one line.
QByteArray katalogsymbol(const QByteArray& signatur)
{
    QImage klein(4, 3, QImage::Format_RGB888);
    klein.fill(Qt::blue);
    QByteArray bmp;
    QBuffer b(&bmp);
    b.open(QIODevice::WriteOnly);
    klein.save(&b, "BMP");
    QByteArray d;
    auto wert = [&d](auto v) { d.append(reinterpret_cast<const char*>(&v), sizeof v); };
    d.append(char(signatur.size())).append(signatur);
    wert(int32_t(bmp.size()));
    d.append(bmp).append('\0');
    d.append('\0');
    d.append(QByteArray(240, '\1'));
    wert(100.0);
    d.append('R');
    for (double v : {0.0, 0.0, 40.0, 20.0}) wert(v);
    d.append('Z');
    return d;
}

class FensterSymbole : public Fenstertest {
protected:
    void SetUp() override
    {
        Fenstertest::SetUp();
        fenster::fensteranschluesse().oeffnendialog = [this](const QString& titel, const QString&, const QString&) {
            titel_gesehen.push_back(titel);
            return oeffnenziel;
        };
    }
    QString ablegen(const QString& name, const QByteArray& inhalt)
    {
        QFile f(pfad(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(inhalt);
        return pfad(name);
    }
    int aktuelle_linien() const
    {
        int n = 0;
        for (int32_t p = 1; p <= pw.objektanzahl; ++p)
            if (model::objekt_aktuell(p) && model::linie_datensatz(p)) ++n;
        return n;
    }
    const model::Tliniendaten* erste_linie() const
    {
        for (int32_t p = 1; p <= pw.objektanzahl; ++p)
            if (model::objekt_aktuell(p))
                if (auto* l = model::linie_datensatz(p)) return l;
        return nullptr;
    }
    // Drags `daten` over the drawing surface and drops it at (x, y) as the
    // desktop would; true when the surface took the drop.
    bool fallen_lassen(const QMimeData& daten, int x, int y)
    {
        QWidget* z = fenster->Zeichenflaeche();
        QDragEnterEvent hinein(QPoint(x, y), Qt::CopyAction, &daten, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(z, &hinein);
        if (!hinein.isAccepted()) return false;
        QDropEvent fallen(QPointF(x, y), Qt::CopyAction, &daten, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(z, &fallen);
        return fallen.isAccepted();
    }
    // Catalogue entry `zeile` pressed, dragged over the surface and released
    // at `ziel` (surface pixels), the list keeping the mouse meanwhile.
    void aus_dem_katalog_ziehen(QListWidget* liste, int zeile, QPointF ziel)
    {
        QWidget* v = liste->viewport();
        const QPoint auf = liste->visualItemRect(liste->item(zeile)).center();
        QMouseEvent druck(QEvent::MouseButtonPress, auf, v->mapToGlobal(auf), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(v, &druck);
        TZeichenflaeche* z = fenster->Zeichenflaeche();
        auto ueber = [&](QEvent::Type typ, QPointF lokal) {
            const QPointF global = z->mapToGlobal(lokal);
            const bool los = typ == QEvent::MouseButtonRelease;
            QMouseEvent e(typ, v->mapFromGlobal(global), global, los ? Qt::LeftButton : Qt::NoButton,
                          los ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(v, &e);
        };
        ueber(QEvent::MouseMove, ziel - QPointF(40, 30));
        ueber(QEvent::MouseMove, ziel);
        ueber(QEvent::MouseButtonRelease, ziel);
        QApplication::processEvents();
    }
    QString oeffnenziel;
    QStringList titel_gesehen;
};

TEST_F(FensterSymbole, LadenSetztSymbolAnsBlattUndPasstMassstabAn)
{
    TFenster& f = bereit();
    pw.massstab = 100;
    pw.ebenenmassstab[pw.aktuelle_ebene] = 100;
    oeffnenziel = ablegen(QStringLiteral("tisch.DRS"), liniensymbol(50));
    knopf("Laden1");
    ASSERT_EQ(titel_gesehen.size(), 1);
    EXPECT_EQ(titel_gesehen[0], QStringLiteral("Symbol laden"));
    EXPECT_TRUE(meldungen.empty());
    ASSERT_EQ(aktuelle_linien(), 1);
    const auto* l = erste_linie();
    // Drawn at 1:50 onto a 1:100 layer: half as large, its origin at the sheet's.
    EXPECT_DOUBLE_EQ(l->x1, pw.blatt_x);
    EXPECT_DOUBLE_EQ(l->y1, pw.blatt_y);
    EXPECT_DOUBLE_EQ(l->x2, pw.blatt_x + 20);
    EXPECT_DOUBLE_EQ(l->y2, pw.blatt_y + 10);
    EXPECT_EQ(pw.auswahl_vorhanden, 1);

    // One undo takes the symbol away.
    knopf("Undo1");
    EXPECT_EQ(aktuelle_linien(), 0);
    (void)f;
}

TEST_F(FensterSymbole, LadenOhneAnpassenAmBezugspunkt)
{
    bereit();
    fenster::symbolbedienung.symbol_anpassen = 0;
    pw.referenzpunkt_x = 100;
    pw.referenzpunkt_y = 50;
    oeffnenziel = ablegen(QStringLiteral("tisch.drs"), liniensymbol(50));
    knopf("Laden1");
    const auto* l = erste_linie();
    ASSERT_NE(l, nullptr);
    EXPECT_DOUBLE_EQ(l->x1, 100 * pw.zoomfaktor);
    EXPECT_DOUBLE_EQ(l->y1, 50 * pw.zoomfaktor);
    EXPECT_DOUBLE_EQ(l->x2 - l->x1, 40);
}

TEST_F(FensterSymbole, AbbruchFremdeUndDefekteDateienAendernNichts)
{
    bereit();
    struct Fall {
        QString ziel;
        const char* meldung; // part of the message, nullptr for none
    };
    // A file of an extension no reader takes is named, with the extensions
    // read, even when a symbol's bytes are in it.
    const char* endungen = ".DRS, .DET, .TMP, .SY1, .SY2, .SYM oder .WMF";
    const Fall faelle[] = {
        {QString(), nullptr},                                                              // cancelled
        {ablegen(QStringLiteral("katalog.drk"), liniensymbol(100)), endungen},                   // a catalogue file
        {ablegen(QStringLiteral("tisch.TXT"), liniensymbol(100)), "\"tisch.TXT\" wird nicht gelesen"},
        {ablegen(QStringLiteral("kaputt.DRS"), liniensymbol(100, false)), "defekt"},              // cut off
        {ablegen(QStringLiteral("fremd.DRS"), QByteArray("\x0dWostek_Detail")), "Falsches Dateiformat"},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.ziel.toStdString());
        meldungen.clear();
        const int32_t anzahl = pw.objektanzahl;
        oeffnenziel = fall.ziel;
        knopf("Laden1");
        EXPECT_EQ(pw.objektanzahl, anzahl);
        if (fall.meldung) {
            ASSERT_EQ(meldungen.size(), 1u);
            EXPECT_TRUE(meldungen[0].text.contains(QString::fromUtf8(fall.meldung))) << meldungen[0].text.toStdString();
        } else {
            EXPECT_TRUE(meldungen.empty());
        }
        EXPECT_EQ(pw.dateivorgang, 0);
    }
}

// Every symbol type has the same bound and the same checked open: a file
// larger than a symbol can be is refused unread, a pipe is not waited on, a
// device not read; the message names the cause and nothing changes.
TEST_F(FensterSymbole, UebergrosseUndUngewoehnlicheSymboldateienJederArtNennenDenGrund)
{
    bereit();
    const struct {
        const char* art;
        std::function<void(const QString&)> anlegen;
        const char* meldung;
    } arten[] = {
        {"groß",
         [](const QString& p) {
             QFile f(p);
             ASSERT_TRUE(f.open(QIODevice::WriteOnly));
             f.write(liniensymbol(100));
             ASSERT_TRUE(f.resize(files::symboldatei_hoechstgroesse + 1));
         },
         "Sie ist größer als 256 MB und damit keine Symboldatei."},
        {"Pipe", [](const QString& p) { ASSERT_EQ(::mkfifo(QFile::encodeName(p).constData(), 0600), 0); },
         "Sie ist keine gewöhnliche Datei"},
        {"Gerät", [](const QString& p) { ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), p)); },
         "Sie ist keine gewöhnliche Datei"},
    };
    for (const char* endung : {"DRS", "DET", "TMP", "SY1", "SY2", "SYM", "WMF"}) {
        for (const auto& a : arten) {
            SCOPED_TRACE(std::string(endung) + " " + a.art);
            const QString datei = pfad(QStringLiteral("%1.%2").arg(QString::fromUtf8(a.art), endung));
            a.anlegen(datei);
            meldungen.clear();
            const int32_t anzahl = pw.objektanzahl;
            oeffnenziel = datei;
            knopf("Laden1");
            EXPECT_EQ(pw.objektanzahl, anzahl);
            ASSERT_EQ(meldungen.size(), 1u);
            EXPECT_TRUE(meldungen[0].text.startsWith("Die Datei " + QDir::toNativeSeparators(datei) +
                                                     " kann nicht gelesen werden."))
                << meldungen[0].text.toStdString();
            EXPECT_TRUE(meldungen[0].text.contains(QString::fromUtf8(a.meldung))) << meldungen[0].text.toStdString();
            EXPECT_EQ(pw.dateivorgang, 0);
            QFile::remove(datei);
        }
    }
}

TEST_F(FensterSymbole, GezogenesSymbolHaengtAmZeigerUndLiegtNachDemKlick)
{
    TFenster& f = bereit();
    pw.massstab = 100;
    pw.ebenenmassstab[pw.aktuelle_ebene] = 0;
    fenster::symbolbedienung.einfuegepunkt_modus = 5; // corner of largest x and y
    fenster::fensterwerte.ziehsymbol_datei = ablegen(QStringLiteral("tuer.DRS"), liniensymbol(100));
    TZeichenflaeche* z = f.Zeichenflaeche();
    const QPointF lokal(300, 200);
    QMouseEvent ziehen(QEvent::MouseMove, lokal, z->mapToGlobal(lokal), Qt::NoButton, Qt::LeftButton,
                       Qt::NoModifier);
    QApplication::sendEvent(z, &ziehen);
    ASSERT_EQ(aktuelle_linien(), 1);
    EXPECT_EQ(pw.funktionsnummer, 119);
    // The grab point is the symbol's corner (40, 20), in view units.
    EXPECT_DOUBLE_EQ(pw.klickpunkt1_x, (40 - pw.versatz_x) / pw.zoomfaktor);
    EXPECT_DOUBLE_EQ(pw.klickpunkt1_y, (20 - pw.versatz_y) / pw.zoomfaktor);
    EXPECT_EQ(model::auswahlmarke_lesen(pw.einfuegeposition), 1);
}

TEST_F(FensterSymbole, DrehwinkelDrehtUmDenGreifpunkt)
{
    TFenster& f = bereit();
    pw.massstab = 100;
    pw.ebenenmassstab[pw.aktuelle_ebene] = 0;
    fenster::symbolbedienung.einfuegepunkt_modus = 2; // the symbol's origin
    fenster::symbolbedienung.symboldrehwinkel = 90;
    fenster::fensterwerte.ziehsymbol_datei = ablegen(QStringLiteral("tuer.DRS"), liniensymbol(100));
    TZeichenflaeche* z = f.Zeichenflaeche();
    const QPointF lokal(300, 200);
    QMouseEvent ziehen(QEvent::MouseMove, lokal, z->mapToGlobal(lokal), Qt::NoButton, Qt::LeftButton,
                       Qt::NoModifier);
    QApplication::sendEvent(z, &ziehen);
    const auto* l = erste_linie();
    ASSERT_NE(l, nullptr);
    // The origin stays; the far end turned a quarter.
    EXPECT_NEAR(l->x1, 0, 1e-9);
    EXPECT_NEAR(l->y1, 0, 1e-9);
    EXPECT_NEAR(std::hypot(l->x2, l->y2), std::hypot(40, 20), 1e-9);
    EXPECT_NEAR(std::fabs(l->x2), 20, 1e-9);
    EXPECT_NEAR(std::fabs(l->y2), 40, 1e-9);
}

TEST_F(FensterSymbole, KatalogListetSymboleUndLegtSieAufDieFlaeche)
{
    TFenster& f = bereit();
    pw.massstab = 100;
    pw.ebenenmassstab[pw.aktuelle_ebene] = 0;
    QDir(ordner.path()).mkpath(QStringLiteral("katalog"));
    fenster::fensterwerte.symbolverzeichnis = pfad(QStringLiteral("katalog/"));
    ablegen(QStringLiteral("katalog/Stuhl.DRS"), katalogsymbol("Dralmin500Sym"));
    ablegen(QStringLiteral("katalog/Badewanne_mit_Armatur.drs"), katalogsymbol("Dralmin850Sym"));
    ablegen(QStringLiteral("katalog/fremd.DRS"), katalogsymbol("Wostek Detail"));
    ablegen(QStringLiteral("katalog/alt.DRS"), liniensymbol(100)); // an empty preview: listed on white

    knopf("Symbolmanager1");
    auto* dock = f.findChild<QDockWidget*>(QStringLiteral("Detailpanel"));
    ASSERT_NE(dock, nullptr);
    EXPECT_TRUE(dock->isVisible());
    EXPECT_EQ(dock->windowTitle(), QStringLiteral(" Symbole"));
    auto* liste = dock->findChild<QListWidget*>(QStringLiteral("Symbollistbox"));
    ASSERT_NE(liste, nullptr);
    ASSERT_EQ(liste->count(), 3);
    EXPECT_EQ(liste->item(0)->text(), QStringLiteral("alt"));
    EXPECT_FALSE(liste->item(0)->icon().isNull());
    EXPECT_EQ(liste->item(1)->text(), QStringLiteral("Badewa..matur"));
    EXPECT_EQ(liste->item(2)->text(), QStringLiteral("Stuhl"));

    // Pressed on an entry and dragged onto the surface with the button held.
    liste->scrollToItem(liste->item(2));
    const QPoint auf = liste->visualItemRect(liste->item(2)).center();
    QMouseEvent druck(QEvent::MouseButtonPress, auf, liste->viewport()->mapToGlobal(auf), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(liste->viewport(), &druck);
    TZeichenflaeche* z = f.Zeichenflaeche();
    const QPointF ueber = z->mapToGlobal(QPointF(300, 200));
    QMouseEvent ziehen(QEvent::MouseMove, liste->viewport()->mapFromGlobal(ueber), ueber, Qt::NoButton,
                       Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(liste->viewport(), &ziehen);
    EXPECT_EQ(aktuelle_linien(), 1);
    EXPECT_EQ(pw.funktionsnummer, 119);

    // The delete button asks first; "Nein" keeps the file.
    auto* loeschen = dock->findChild<QToolButton*>(QStringLiteral("SpeedButton60"));
    ASSERT_NE(loeschen, nullptr);
    liste->setCurrentRow(2);
    ASSERT_TRUE(loeschen->isEnabled());
    antworten = {platform::Antwort::nein};
    loeschen->click();
    EXPECT_TRUE(QFile::exists(pfad(QStringLiteral("katalog/Stuhl.DRS"))));
    antworten = {platform::Antwort::ja};
    liste->setCurrentRow(2);
    loeschen->click();
    EXPECT_FALSE(QFile::exists(pfad(QStringLiteral("katalog/Stuhl.DRS"))));
    EXPECT_EQ(liste->count(), 2);
}

// Dragged from the catalogue and released over the drawing, a symbol lies
// where it was dropped: no further click, and the saved file has it there.
TEST_F(FensterSymbole, AusDemKatalogGezogenesSymbolLiegtAmAblagepunkt)
{
    TFenster& f = bereit();
    pw.fangen_aktiv = 0;
    pw.massstab = 100;
    pw.ebenenmassstab[pw.aktuelle_ebene] = 0;
    fenster::symbolbedienung.einfuegepunkt_modus = 2; // the symbol's origin
    QDir(ordner.path()).mkpath(QStringLiteral("katalog"));
    fenster::fensterwerte.symbolverzeichnis = pfad(QStringLiteral("katalog/"));
    ablegen(QStringLiteral("katalog/Stuhl.DRS"), katalogsymbol("Dralmin850Sym"));
    knopf("Symbolmanager1");
    auto* liste = f.findChild<QListWidget*>(QStringLiteral("Symbollistbox"));
    ASSERT_NE(liste, nullptr);
    ASSERT_EQ(liste->count(), 1);

    QWidget* v = liste->viewport();
    const QPoint auf = liste->visualItemRect(liste->item(0)).center();
    QMouseEvent druck(QEvent::MouseButtonPress, auf, v->mapToGlobal(auf), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(v, &druck);
    TZeichenflaeche* z = f.Zeichenflaeche();
    // The list keeps the mouse while its button is down: every event goes to it.
    auto ueber = [&](QEvent::Type typ, QPointF lokal) {
        const QPointF global = z->mapToGlobal(lokal);
        const bool los = typ == QEvent::MouseButtonRelease;
        QMouseEvent e(typ, v->mapFromGlobal(global), global, los ? Qt::LeftButton : Qt::NoButton,
                      los ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(v, &e);
    };
    ueber(QEvent::MouseMove, QPointF(300, 200));
    ASSERT_EQ(aktuelle_linien(), 1);
    ueber(QEvent::MouseMove, QPointF(340, 230));
    ueber(QEvent::MouseMove, QPointF(350, 250));
    ueber(QEvent::MouseButtonRelease, QPointF(350, 250));
    QApplication::processEvents();

    // Placed: no move waits for a click, and the symbol's origin is the drop point.
    EXPECT_FALSE(pw.funktionsnummer == model::fnr::verschieben && pw.klickstufe2 == 1);
    const double wx = 350 * pw.zoomfaktor + pw.versatz_x, wy = 250 * pw.zoomfaktor + pw.versatz_y;
    const auto* l = erste_linie();
    ASSERT_NE(l, nullptr);
    EXPECT_NEAR(l->x1, wx, 1e-6);
    EXPECT_NEAR(l->y1, wy, 1e-6);
    // A further click places nothing again.
    maus(QEvent::MouseMove, 400, 300);
    maus(QEvent::MouseButtonPress, 400, 300);
    maus(QEvent::MouseButtonRelease, 400, 300);
    EXPECT_NEAR(erste_linie()->x1, wx, 1e-6);

    speicherziel = pfad(QStringLiteral("mit_symbol.drz"));
    knopf("Sichernunter1");
    ASSERT_TRUE(QFile::exists(speicherziel));
    f.zeichnung_oeffnen(speicherziel);
    ASSERT_EQ(aktuelle_linien(), 1);
    EXPECT_NEAR(erste_linie()->x1, wx, 1e-6);
    EXPECT_NEAR(erste_linie()->y1, wy, 1e-6);
}

// A symbol file of loose lines, inserted by "&Laden..." and from the
// catalogue, is one group named after its file each time: the saved
// drawing holds no loose line of it and the bill of materials counts every
// insert.
TEST_F(FensterSymbole, EingefuegtesSymbolIstEineGruppeNachSeinerDatei)
{
    TFenster& f = bereit();
    pw.fangen_aktiv = 0;
    pw.massstab = 100;
    pw.ebenenmassstab[pw.aktuelle_ebene] = 0;
    QDir(ordner.path()).mkpath(QStringLiteral("katalog"));
    fenster::fensterwerte.symbolverzeichnis = pfad(QStringLiteral("katalog/"));
    oeffnenziel = ablegen(QStringLiteral("katalog/Tisch.DRS"), katalogsymbol("Dralmin850Sym"));

    knopf("Laden1");
    pw.referenzpunkt_x = 60;
    pw.referenzpunkt_y = 40;
    knopf("Laden1");
    knopf("Symbolmanager1");
    auto* liste = f.findChild<QListWidget*>(QStringLiteral("Symbollistbox"));
    ASSERT_NE(liste, nullptr);
    ASSERT_EQ(liste->count(), 1);
    aus_dem_katalog_ziehen(liste, 0, QPointF(350, 250));
    ASSERT_EQ(aktuelle_linien(), 3);

    speicherziel = pfad(QStringLiteral("drei_tische.drz"));
    knopf("Sichernunter1");
    ASSERT_TRUE(QFile::exists(speicherziel));
    f.zeichnung_oeffnen(speicherziel);
    QStringList gruppen; // top-level groups by name
    int lose = 0, tiefe = 0;
    for (int32_t p = 1; p <= pw.objektanzahl; ++p) {
        if (!model::objekt_aktuell(p)) continue;
        const auto art = model::objektart_lesen(p);
        if (art == model::art_gruppenanfang && tiefe++ == 0) gruppen << model::gruppenname_lesen(p);
        if (art == model::art_gruppenende) --tiefe;
        if (model::linie_datensatz(p) && tiefe == 0) ++lose;
    }
    EXPECT_EQ(lose, 0);
    EXPECT_EQ(gruppen, QStringList(3, QStringLiteral("Tisch.DRS")));

    knopf("Stckliste11");
    TStueckliste* sl = fenster::stueckliste_fenster(f);
    ASSERT_NE(sl, nullptr);
    QApplication::processEvents();
    auto* raster = sl->findChild<QTableWidget*>(QStringLiteral("StringGrid1"));
    ASSERT_NE(raster, nullptr);
    ASSERT_GE(raster->rowCount(), 2);
    ASSERT_TRUE(raster->item(1, 0) && raster->item(1, 1));
    EXPECT_EQ(raster->item(1, 0)->text(), QStringLiteral("3"));
    EXPECT_EQ(raster->item(1, 1)->text(), QStringLiteral("Tisch.DRS"));
}

TEST_F(FensterSymbole, BibliothekMerktOrdnerMitRechtsklick)
{
    TFenster& f = bereit();
    QDir(ordner.path()).mkpath(QStringLiteral("a"));
    QDir(ordner.path()).mkpath(QStringLiteral("b"));
    ablegen(QStringLiteral("b/Tisch.DRS"), katalogsymbol("Dralmin850Sym"));
    fenster::fensterwerte.symbolverzeichnis = pfad(QStringLiteral("b/"));
    knopf("Symbolmanager1");
    auto* vierte = f.findChild<QToolButton*>(QStringLiteral("SpeedButton65"));
    ASSERT_NE(vierte, nullptr);
    EXPECT_EQ(vierte->toolTip(), QStringLiteral("Vierte Symbolbibliothek"));
    emit vierte->customContextMenuRequested(QPoint(1, 1));
    EXPECT_EQ(vierte->toolTip(), pfad(QStringLiteral("b/")));
    fenster::fensterwerte.symbolverzeichnis = pfad(QStringLiteral("a/"));
    vierte->click();
    EXPECT_EQ(fenster::fensterwerte.symbolverzeichnis, pfad(QStringLiteral("b/")));
    auto* liste = f.findChild<QListWidget*>(QStringLiteral("Symbollistbox"));
    EXPECT_EQ(liste->count(), 1);
}

// A symbol's dimension leaves its texts before and after the number in the
// dimension settings, like its text style: the next dimension drawn with
// the mouse carries them.
TEST_F(FensterSymbole, BemassungDesSymbolsLaesstIhreTexteInDenEinstellungen)
{
    bereit();
    pw.masszahl_manuell = 0;
    // A symbol written from a dimension with "ca." before and "m" after its number.
    model::schritt_beginnen();
    ASSERT_TRUE(model::bemassung_hinzufuegen(2, 0, 10, 10, 50, 10, 10, 20, 50, 20, 0, 0));
    model::undoschritt_setzen(pw.einfuegeposition, pw.undoschritt);
    model::undotausch_setzen(pw.einfuegeposition, 0);
    model::bemassung_vortext_nachtext_setzen(pw.einfuegeposition, QStringLiteral("ca."), QStringLiteral("m"), 1, 1);
    model::auswahlmarke_setzen(pw.einfuegeposition, 1);
    pw.auswahl_vorhanden = 1;
    const QString datei = pfad(QStringLiteral("mass.DRS"));
    ASSERT_TRUE(files::symboldatei_speichern(datei));
    model::auswahl_aufheben_ohne_neuzeichnen();
    pw.vortext.clear();
    pw.nachtext = QStringLiteral("cm");
    pw.vortext_aktiv = 0;
    pw.nachtext_aktiv = 1;

    oeffnenziel = datei;
    knopf("Laden1");
    EXPECT_TRUE(meldungen.empty());
    knopf("Toolbutton167");
    knopf("ToolButton92");
    for (auto [x, y] : {std::pair{100, 300}, {400, 300}, {250, 390}}) {
        pw.fadenkreuz_ungueltig = 0;
        maus(QEvent::MouseMove, x, y);
        maus(QEvent::MouseButtonPress, x, y);
        maus(QEvent::MouseButtonRelease, x, y);
        QApplication::processEvents();
    }
    const model::tmessdaten* neu = model::bemassung_datensatz(pw.einfuegeposition);
    ASSERT_NE(neu, nullptr);
    EXPECT_EQ(neu->vortext, QStringLiteral("ca."));
    EXPECT_EQ(neu->nachtext, QStringLiteral("m"));
}

TEST_F(FensterSymbole, DrehenUndSpiegelnDerAuswahl)
{
    TFenster& f = bereit();
    pw.ebenenmassstab[pw.aktuelle_ebene] = 0;
    fenster::symbolbedienung.symbol_anpassen = 0;
    oeffnenziel = ablegen(QStringLiteral("tisch.DRS"), liniensymbol(100));
    knopf("Laden1");
    knopf("Symbolmanager1");
    const auto* l = erste_linie();
    ASSERT_NE(l, nullptr);
    const double mx = (l->x1 + l->x2) / 2, my = (l->y1 + l->y2) / 2;
    f.findChild<QToolButton*>(QStringLiteral("SpeedButton40"))->click();
    l = erste_linie();
    // Turned a quarter about the middle of its box: 20 wide, 40 high.
    EXPECT_NEAR(std::fabs(l->x2 - l->x1), 20, 1e-9);
    EXPECT_NEAR(std::fabs(l->y2 - l->y1), 40, 1e-9);
    EXPECT_NEAR((l->x1 + l->x2) / 2, mx, 1e-9);
    EXPECT_NEAR((l->y1 + l->y2) / 2, my, 1e-9);
    f.findChild<QToolButton*>(QStringLiteral("SpeedButton41"))->click();
    const double x1 = erste_linie()->x1;
    f.findChild<QToolButton*>(QStringLiteral("SpeedButton42"))->click();
    EXPECT_NEAR(erste_linie()->x1, 2 * mx - x1, 1e-9);
}

// Text dropped by another program: path, grab-point digit, angle. The
// symbol hangs at the pointer turned by the angle and lies where the next
// click puts it.
TEST_F(FensterSymbole, FremderSymboltextWirdAbgelegtUndGedreht)
{
    bereit();
    pw.massstab = 100;
    pw.ebenenmassstab[pw.aktuelle_ebene] = 0;
    const QString datei = ablegen(QStringLiteral("tuer.DRS"), liniensymbol(100));
    QMimeData daten;
    // Trailing blanks after the path, a comma as decimal separator.
    daten.setText(datei + QStringLiteral("  \r\n2\r\n90,0"));
    ASSERT_TRUE(fallen_lassen(daten, 300, 200));
    ASSERT_EQ(aktuelle_linien(), 1);
    EXPECT_EQ(pw.funktionsnummer, 119);
    EXPECT_EQ(model::auswahlmarke_lesen(pw.einfuegeposition), 1);
    // Held by its origin and turned a quarter about it.
    EXPECT_DOUBLE_EQ(pw.klickpunkt1_x, (0 - pw.versatz_x) / pw.zoomfaktor);
    EXPECT_DOUBLE_EQ(pw.klickpunkt1_y, (0 - pw.versatz_y) / pw.zoomfaktor);
    const auto* l = erste_linie();
    ASSERT_NE(l, nullptr);
    EXPECT_NEAR(std::fabs(l->x2 - l->x1), 20, 1e-9);
    EXPECT_NEAR(std::fabs(l->y2 - l->y1), 40, 1e-9);
    EXPECT_TRUE(fenster::fensterwerte.ziehsymbol_datei.isEmpty());
    // The next click puts the origin under the pointer.
    maus(QEvent::MouseMove, 320, 210);
    maus(QEvent::MouseButtonPress, 320, 210);
    maus(QEvent::MouseButtonRelease, 320, 210);
    l = erste_linie();
    ASSERT_NE(l, nullptr);
    EXPECT_NEAR(l->x1, 320 * pw.zoomfaktor + pw.versatz_x, 1e-6);
    EXPECT_NEAR(l->y1, 210 * pw.zoomfaktor + pw.versatz_y, 1e-6);
}

// Dropped text is outside input: what names no readable symbol file is
// refused before the drop and changes nothing.
TEST_F(FensterSymbole, FremderTextOhneSymboldateiWirdAbgewiesen)
{
    bereit();
    const QString heil = ablegen(QStringLiteral("tuer.DRS"), liniensymbol(100));
    const QString kaputt = ablegen(QStringLiteral("kaputt.DRS"), liniensymbol(100, false));
    const QString fremd = ablegen(QStringLiteral("notiz.txt"), QByteArray("Hallo"));
    const struct {
        QString text;
        bool angenommen;
    } faelle[] = {
        {QStringLiteral("Hallo Welt"), false},
        {pfad(QStringLiteral("fehlt.DRS")) + QStringLiteral("\n1\n0"), false},
        {fremd + QStringLiteral("\n1\n0"), false},
        {QStringLiteral("tuer.DRS\n1\n0"), false}, // relative: no file of ours
        {QFileInfo(heil).absolutePath(), false},       // a folder
        {kaputt + QStringLiteral("\n1\n0"), true},   // taken, but its reader refuses it
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.text.toStdString());
        meldungen.clear();
        const int32_t anzahl = pw.objektanzahl;
        pw.funktionsnummer = model::fnr::markieren;
        QMimeData daten;
        daten.setText(fall.text);
        EXPECT_EQ(fallen_lassen(daten, 300, 200), fall.angenommen);
        EXPECT_EQ(pw.objektanzahl, anzahl);
        EXPECT_EQ(pw.funktionsnummer, model::fnr::markieren);
        EXPECT_EQ(!meldungen.empty(), fall.angenommen);
        EXPECT_TRUE(fenster::fensterwerte.ziehsymbol_datei.isEmpty());
    }
}

} // namespace
