// The print entries, the picture import, the symbol catalogue and the
// coordinate-entry panel, walked through the running window.

#include "fenster_test.h"
#include "symboldatei_test.h"
#include "files/einstellungen.h"
#include "files/ini_zugriff.h"
#include "files/symboldatei.h"
#include "layers_views_print/ansichten.h"
#include "layers_views_print/druckauftrag.h"
#include "mainwindow/fenster_drucken.h"
#include "mainwindow/fenster_makros.h"
#include "forms/panel_anschluesse.h"
#include "mainwindow/fenster_symbole.h"
#include "model/auswahl.h"
#include "model/elementzugriff.h"
#include "model/funktionen.h"
#include "model/objektspeicher.h"
#include "model/programmwerte.h"
#include "model/werkzeugfamilien.h"
#include "picking/koordinaten.h"
#include "input/fensterwerte.h"
#include "mainwindow/zeichenflaeche.h"
#include "platform/canvas.h"
#include "platform/oberflaeche.h"
#include "platform/system.h"
#include "platform/canvas_wmf.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QDockWidget>
#include <QFile>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPrinter>
#include <QTimer>
#include <QToolButton>
#include <QWindow>
#include <algorithm>

// QtGui's own entry for a key from the window system (shortcut map included).
Q_GUI_EXPORT void qt_handleKeyEvent(QWindow* w, QEvent::Type t, int k, Qt::KeyboardModifiers mods,
                                    const QString& text = QString(), bool autorep = false, ushort count = 1);

using model::pw;

namespace {

class Kommandos : public Fenstertest {
protected:
    void TearDown() override
    {
        fenster::druckdialoganschluesse() = druckhooks;
        Fenstertest::TearDown();
    }
    QString ablegen(const QString& name, const QByteArray& inhalt)
    {
        QFile f(pfad(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(inhalt);
        return pfad(name);
    }
    template <class W>
    W* kind(const char* name) const
    {
        return fenster->findChild<W*>(QString::fromLatin1(name));
    }
    int aktuelle_elemente() const
    {
        int n = 0;
        for (int32_t p = 1; p <= pw.objektanzahl; ++p)
            if (model::objekt_aktuell(p)) ++n;
        return n;
    }
    fenster::Tdruckdialoganschluesse druckhooks = fenster::druckdialoganschluesse();
};

// In the context-help mode each print entry shows its topic and ends the
// mode: no print dialog, no page set-up, no settings dialog.
TEST_F(Kommandos, DruckeintraegeZeigenImHilfemodusNurIhrThema)
{
    TFenster& f = bereit();
    pw.ansichtsnamen[1] = QStringLiteral("Grundriss");
    druck::ansichtenanschluesse().menue_aktualisieren();
    std::vector<int> themen;
    platform::oberflaeche().hilfe_zeigen = [&themen](int id) { themen.push_back(id); };
    int dialoge = 0;
    auto& d = fenster::druckdialoganschluesse();
    d.druckdialog = [&dialoge](QPrinter&, fenster::Tdruckauswahl&) {
        ++dialoge;
        return false;
    };
    d.seite_einrichten = [&dialoge](QPrinter&) { ++dialoge; };
    d.ansichtsdrucker = [&dialoge](QPrinter&, int) {
        ++dialoge;
        return false;
    };
    // A modal dialog that opens anyway is counted and closed.
    QTimer wache;
    QObject::connect(&wache, &QTimer::timeout, [&dialoge] {
        if (auto* m = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            ++dialoge;
            m->reject();
        }
    });
    wache.start(0);
    // The hidden test entry has no topic: it opens its dialog in the help mode too.
    const struct {
        const char* eintrag;
        int thema; // 0: none, the command runs
    } zeilen[] = {
        {"Drucken1", 10112},          {"Angepastdrucken1", 10115}, {"Ansichtendrucken1", 10125},
        {"DruckerInstallation1", 10113}, {"Drucken2", 545},          {"ToolButton4", 10112},
        {"AlternativeDruckroutineeinschalten1", 0},
    };
    for (const auto& z : zeilen) {
        SCOPED_TRACE(z.eintrag);
        themen.clear();
        dialoge = 0;
        if (!f.hilfemodus_abfragen()) knopf("ToolButton50");
        ASSERT_TRUE(f.hilfemodus_abfragen());
        knopf(z.eintrag);
        QApplication::processEvents();
        EXPECT_EQ(themen, z.thema ? std::vector<int>{z.thema} : std::vector<int>{});
        EXPECT_EQ(dialoge, z.thema ? 0 : 1);
        EXPECT_EQ(f.hilfemodus_abfragen(), z.thema == 0);
    }
    if (f.hilfemodus_abfragen()) knopf("ToolButton50");
    // Out of the help mode the entries work again.
    dialoge = 0;
    knopf("Drucken1");
    EXPECT_EQ(dialoge, 1);
}

// The picture import gives the tool that ran before back after a raster
// picture and after a file it cannot read; after a metafile and after a file
// type that imports nothing the pointer stays.
TEST_F(Kommandos, BildimportGibtDasWerkzeugNachDerDateiZurueck)
{
    QImage bild(30, 20, QImage::Format_RGB32);
    bild.fill(Qt::green);
    ASSERT_TRUE(bild.save(pfad(QStringLiteral("gut.png"))));
    ablegen(QStringLiteral("kaputt.png"), QByteArray("\x89PNG\r\n\x1a\nnur der Kopf", 20));
    ablegen(QStringLiteral("kaputt.jpg"), QByteArray("kein Bild"));
    ablegen(QStringLiteral("kaputt.wmf"), QByteArray("auch kein Metafile"));
    ablegen(QStringLiteral("plan.svg"), QByteArray("<svg xmlns=\"http://www.w3.org/2000/svg\"/>"));
    TFenster& f = bereit();
    QString datei;
    fenster::fensteranschluesse().bilddialog = [&datei](const QString&, const QString&, const QString&, int&) {
        return datei;
    };
    const struct {
        const char* name;
        bool eingefuegt;
        int danach; // 0: the tool of before
        bool meldung;
    } zeilen[] = {
        {"gut.png", true, 0, false},
        {"kaputt.png", false, 0, true},
        {"kaputt.jpg", false, 0, true},
        {"kaputt.wmf", false, 0, true},
        {"plan.svg", false, model::fnr::markieren, false},
    };
    for (const auto& z : zeilen) {
        SCOPED_TRACE(z.name);
        datei = pfad(QString::fromLatin1(z.name));
        pw.funktionsnummer = model::fnr::linie;
        meldungen.clear();
        const int vorher = aktuelle_elemente();
        knopf("Bitmap2");
        EXPECT_EQ(aktuelle_elemente(), vorher + (z.eingefuegt ? 1 : 0));
        EXPECT_EQ(pw.funktionsnummer, z.danach ? z.danach : int(model::fnr::linie));
        EXPECT_EQ(pw.dateivorgang, 0);
        EXPECT_EQ(!meldungen.empty(), z.meldung);
        // The new picture is selected: the picture commands are offered.
        if (z.eingefuegt) {
            EXPECT_EQ(pw.auswahl_vorhanden, 1);
            for (const char* n : {"Invertieren1", "UmwandelninGraustufen1", "Al1", "WeicherRand1", "auflsungndern1"})
                EXPECT_TRUE(f.aktion(QLatin1String(n))->isEnabled()) << n;
        }
    }
}

// Tab in the coordinate-entry panel keeps the user in the group of the
// running stage: from the y field back to the x field of the group; from a
// field whose partner takes nothing, on to OK.
TEST_F(Kommandos, TabImEingabepanelBleibtInDerGruppeDerStufe)
{
    TFenster& f = bereit();
    pw.fangen_aktiv = 0;
    knopf("ToolButton83");
    ASSERT_TRUE(picking::koordinatenpanel.sichtbar);
    auto feld = [this](const char* name) { return kind<QLineEdit>(name); };
    auto ok = [&](const char* x, const char* y, const char* xw, const char* yw) {
        feld(x)->setText(QString::fromLatin1(xw));
        if (y) feld(y)->setText(QString::fromLatin1(yw));
        kind<QToolButton>("Button2")->click();
        QApplication::processEvents();
    };
    const struct {
        const char* was;
        const char* werkzeug;
        int stufe; // points applied before
        const char* feld;
        const char* ziel;
    } zeilen[] = {
        {"line, first point", "ToolButton119", 1, "y1eingabe", "x1eingabe"},
        {"line, second point", "ToolButton119", 2, "y2eingabe", "x2eingabe"},
        {"line, second point, x field", "ToolButton119", 2, "x2eingabe", "y2eingabe"},
        {"circle, radius only", "ToolButton28", 2, "x2eingabe", "Button2"},
        {"arc, start angle only", "ToolButton33", 3, "x3eingabe", "Button2"},
        {"arc, end angle only", "ToolButton33", 4, "y3eingabe", "Button2"},
    };
    for (const auto& z : zeilen) {
        SCOPED_TRACE(z.was);
        knopf("Toolbutton161");
        knopf(z.werkzeug);
        ASSERT_EQ(pw.klickstufe1, 1);
        if (z.stufe >= 2) ok("x1eingabe", "y1eingabe", "100", "100");
        if (z.stufe >= 3) ok("x2eingabe", nullptr, "30", "");
        if (z.stufe >= 4) {
            ok("x3eingabe", nullptr, "0", "");
            // The end angle is typed next.
            EXPECT_EQ(QApplication::focusWidget(), feld("y3eingabe"));
        }
        ASSERT_TRUE(feld(z.feld)->isEnabled());
        f.activateWindow();
        feld(z.feld)->setFocus(Qt::OtherFocusReason);
        QApplication::processEvents();
        ASSERT_EQ(QApplication::focusWidget(), feld(z.feld));
        QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        QApplication::sendEvent(feld(z.feld), &tab);
        QApplication::processEvents();
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        EXPECT_EQ(QApplication::focusWidget()->objectName().toStdString(), z.ziel);
        kind<QToolButton>("BitBtn2")->click();
        f.activateWindow();
    }
}

// Pressing an entry of the symbol catalogue ends the selection and lets
// "Anpassen" be ticked only for a symbol file, not for a metafile.
TEST_F(Kommandos, KatalogeintragHebtDieAuswahlAufUndSchaltetAnpassen)
{
    TFenster& f = bereit();
    QDir(ordner.path()).mkpath(QStringLiteral("katalog"));
    fenster::fensterwerte.symbolverzeichnis = pfad(QStringLiteral("katalog/"));
    ablegen(QStringLiteral("katalog/Stuhl.DRS"), liniensymbol(100));
    {
        platform::Canvas rec(std::make_unique<platform::WmfZiel>(400, 200, 4000, 2000), platform::Zielart::metafile);
        rec.rechteck(20, 20, 380, 180);
        ablegen(QStringLiteral("katalog/Tisch.wmf"), platform::wmf_datei(rec));
    }
    knopf("Symbolmanager1");
    auto* liste = kind<QListWidget>("Symbollistbox");
    auto* anpassen = kind<QCheckBox>("CheckBox2");
    ASSERT_TRUE(liste && anpassen);
    ASSERT_EQ(liste->count(), 2);
    model::schritt_beginnen();
    model::linie_hinzufuegen(0, pw.blatt_x + 10, pw.blatt_y + 10, pw.blatt_x + 50, pw.blatt_y + 50);
    model::undoschritt_setzen(pw.einfuegeposition, pw.undoschritt);
    model::auswahlmarke_setzen(pw.einfuegeposition, 1);
    model::auswahl_auswerten();
    ASSERT_EQ(pw.auswahl_vorhanden, 1);

    auto druecken = [&](int zeile) {
        QWidget* v = liste->viewport();
        liste->scrollToItem(liste->item(zeile));
        const QPoint auf = liste->visualItemRect(liste->item(zeile)).center();
        QMouseEvent druck(QEvent::MouseButtonPress, auf, v->mapToGlobal(auf), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(v, &druck);
        QMouseEvent los(QEvent::MouseButtonRelease, auf, v->mapToGlobal(auf), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
        QApplication::sendEvent(v, &los);
        QApplication::processEvents();
    };
    const struct {
        int zeile;
        const char* datei;
        bool anpassen;
    } zeilen[] = {{0, "Stuhl.DRS", true}, {1, "Tisch.wmf", false}, {0, "Stuhl.DRS", true}};
    for (const auto& z : zeilen) {
        SCOPED_TRACE(z.datei);
        druecken(z.zeile);
        EXPECT_EQ(pw.auswahl_vorhanden, 0);
        EXPECT_EQ(fenster::symbolbedienung.gewaehltes_symbol, pfad(QStringLiteral("katalog/") + z.datei));
        EXPECT_EQ(anpassen->isEnabled(), z.anpassen);
    }
    (void)f;
}

// A symbol dragged from the catalogue is brought to the layer's scale only
// while "Anpassen" is ticked.
TEST_F(Kommandos, GezogenesSymbolFolgtAnpassen)
{
    TFenster& f = bereit();
    pw.fangen_aktiv = 0;
    pw.massstab = 100;
    pw.ebenenmassstab[pw.aktuelle_ebene] = 100;
    fenster::symbolbedienung.einfuegepunkt_modus = 2;
    const QString datei = ablegen(QStringLiteral("tuer.DRS"), liniensymbol(50));
    const struct {
        bool anpassen;
        double breite;
    } zeilen[] = {{true, 20}, {false, 40}};
    for (const auto& z : zeilen) {
        SCOPED_TRACE(z.anpassen);
        fenster::symbolbedienung.symbol_anpassen = z.anpassen ? 1 : 0;
        fenster::fensterwerte.ziehsymbol_datei = datei;
        TZeichenflaeche* zf = f.Zeichenflaeche();
        const QPointF lokal(300, 200);
        QMouseEvent ziehen(QEvent::MouseMove, lokal, zf->mapToGlobal(lokal), Qt::NoButton, Qt::LeftButton,
                           Qt::NoModifier);
        QApplication::sendEvent(zf, &ziehen);
        fenster::fensterwerte.ziehsymbol_datei.clear();
        ASSERT_EQ(pw.auswahl_vorhanden, 1);
        model::auswahl_auswerten();
        EXPECT_NEAR(pw.auswahlrahmen.max_x - pw.auswahlrahmen.min_x, z.breite, 1e-6);
    }
}

// Pages of a PDF file, counted from its page objects.
int pdfseiten(const QString& pfad)
{
    QFile f(pfad);
    if (!f.open(QIODevice::ReadOnly)) return 0;
    const QByteArray d = f.readAll();
    int n = 0;
    for (qsizetype i = d.indexOf("/Type /Page"); i >= 0; i = d.indexOf("/Type /Page", i + 1))
        if (d.mid(i + 11, 1) != "s") ++n;
    return n;
}

// "&Drucken..." with three sheets and sheet 2 current: the dialog offers
// pages 1..3 preset to 2..2, or the selection when there is one; each range
// prints its sheets (the selection once) and sheet 2 is current afterwards,
// also after a cancelled dialog.
TEST_F(Kommandos, DruckbereichMitDreiBlaettern)
{
    TFenster& f = bereit();
    for (int n = 2; n <= 3; ++n) {
        pw.blaetter[size_t(n)] = pw.blaetter[1];
        pw.blattnamen[size_t(n)] = QStringLiteral("Blatt %1").arg(n);
    }
    pw.blattanzahl = 3;
    f.zeichnung_geladen();
    druck::druckanschluesse().blatt_aktivieren(2);
    ASSERT_EQ(pw.aktuelles_blatt, 2);
    model::schritt_beginnen();
    model::linie_hinzufuegen(0, pw.blatt_x + 20, pw.blatt_y + 20, pw.blatt_x + 150, pw.blatt_y + 100);
    model::undoschritt_setzen(pw.einfuegeposition, pw.undoschritt);
    const int32_t linie = pw.einfuegeposition;

    using B = fenster::Tdruckauswahl::Bereich;
    const struct {
        const char* was;
        bool auswahl;
        bool drucken; // false: the dialog is cancelled
        B bereich;
        int von, bis;
        int seiten;
    } zeilen[] = {
        {"all pages", false, true, B::alle, 0, 0, 3},
        {"pages 1 to 2", false, true, B::seiten, 1, 2, 2},
        {"preset pages", false, true, B::seiten, 2, 2, 1},
        {"the selection", true, true, B::auswahl, 0, 0, 1},
        {"cancelled", false, false, B::alle, 0, 0, 0},
    };
    for (const auto& z : zeilen) {
        SCOPED_TRACE(z.was);
        const QString ziel = pfad(QStringLiteral("druck_%1.pdf").arg(QString::fromLatin1(z.was)));
        model::auswahlmarke_setzen(linie, z.auswahl ? 1 : 0);
        model::auswahl_auswerten();
        fenster::Tdruckauswahl gesehen;
        fenster::druckdialoganschluesse().druckdialog = [&](QPrinter& drucker, fenster::Tdruckauswahl& wahl) {
            gesehen = wahl;
            drucker.setOutputFormat(QPrinter::PdfFormat);
            drucker.setOutputFileName(ziel);
            drucker.setResolution(72);
            wahl.bereich = z.bereich;
            if (z.bereich == B::seiten) {
                wahl.von = z.von;
                wahl.bis = z.bis;
            }
            return z.drucken;
        };
        knopf("Drucken1");
        EXPECT_EQ(gesehen.erste_seite, 1);
        EXPECT_EQ(gesehen.letzte_seite, 3);
        EXPECT_EQ(gesehen.auswahl_moeglich, z.auswahl);
        if (!z.auswahl) {
            EXPECT_EQ(gesehen.bereich, B::seiten);
            EXPECT_EQ(gesehen.von, 2);
            EXPECT_EQ(gesehen.bis, 2);
        }
        EXPECT_EQ(pdfseiten(ziel), z.seiten);
        if (z.drucken) {
            EXPECT_EQ(druck::druckwerte.auswahl_drucken, z.bereich == B::auswahl ? 1 : 0);
        }
        EXPECT_EQ(pw.aktuelles_blatt, 2);
    }
}

// The tool bar's "Drucken": a click opens the print dialog, the right button
// the printer set-up.
TEST_F(Kommandos, DruckknopfLinksDruckenRechtsEinrichten)
{
    TFenster& f = bereit();
    int druckdialoge = 0, einrichtungen = 0;
    auto& d = fenster::druckdialoganschluesse();
    d.druckdialog = [&druckdialoge](QPrinter&, fenster::Tdruckauswahl&) {
        ++druckdialoge;
        return false;
    };
    d.seite_einrichten = [&einrichtungen](QPrinter&) { ++einrichtungen; };
    QToolButton* knopf4 = nullptr;
    for (QObject* o : f.aktion(QStringLiteral("ToolButton4"))->associatedObjects())
        if (auto* t = qobject_cast<QToolButton*>(o); t && t->isVisible()) knopf4 = t;
    ASSERT_NE(knopf4, nullptr);
    klicken(knopf4);
    EXPECT_EQ(druckdialoge, 1);
    EXPECT_EQ(einrichtungen, 0);
    const QPointF mitte = QRectF(knopf4->rect()).center();
    QMouseEvent rechts(QEvent::MouseButtonPress, mitte, knopf4->mapToGlobal(mitte), Qt::RightButton, Qt::RightButton,
                       Qt::NoModifier);
    QApplication::sendEvent(knopf4, &rechts);
    QMouseEvent los(QEvent::MouseButtonRelease, mitte, knopf4->mapToGlobal(mitte), Qt::RightButton, Qt::NoButton,
                    Qt::NoModifier);
    QApplication::sendEvent(knopf4, &los);
    QApplication::processEvents();
    EXPECT_EQ(druckdialoge, 1);
    EXPECT_EQ(einrichtungen, 1);
}

// The picture, symbol and macro entries in the context-help mode: each shows
// its topic and opens no dialog; menu entries end the mode, the tool button
// of the coordinate entry leaves it on. "B&itmaps" > "&Importieren..." leaves
// the pointer chosen.
TEST_F(Kommandos, BilderSymboleUndMakrosImHilfemodus)
{
    TFenster& f = bereit();
    pw.autostartmakro = ablegen(QStringLiteral("start.mak"), QByteArray("\r\n"));
    f.makroeinstellungen_uebernehmen();
    std::vector<int> themen;
    platform::oberflaeche().hilfe_zeigen = [&themen](int id) { themen.push_back(id); };
    int dialoge = 0;
    auto& a = fenster::fensteranschluesse();
    a.bilddialog = [&dialoge](const QString&, const QString&, const QString&, int&) {
        ++dialoge;
        return QString();
    };
    a.oeffnendialog = [&dialoge](const QString&, const QString&, const QString&) {
        ++dialoge;
        return QString();
    };
    fenster::makromenueanschluesse().makrodatei_waehlen = [&dialoge](const QString&, const QString&) {
        ++dialoge;
        return QString();
    };
    const struct {
        const char* eintrag;
        int thema;
        bool endet; // the help mode ends
    } zeilen[] = {
        {"Bitmap2", 10106, true},
        {"DXFDateien1", 10106, true},
        {"DXFDWGalsBild1", 10124, true},
        {"Scannen1", 10108, true},
        {"Scannerauswhlen1", 10109, true},
        {"Laden1", 1, true},
        {"Makroausfhren1", 19995, true},
        {"AutostartMakros1", 19996, true},
        {"Autostartmakroentfernen1", 19993, true},
        {"NeuesMenerstellen1", 19998, true},
        {"ToolButton83", 3, false},
    };
    for (const auto& z : zeilen) {
        SCOPED_TRACE(z.eintrag);
        themen.clear();
        dialoge = 0;
        meldungen.clear();
        pw.funktionsnummer = model::fnr::linie;
        if (!f.hilfemodus_abfragen()) knopf("ToolButton50");
        knopf(z.eintrag);
        QApplication::processEvents();
        EXPECT_EQ(themen, std::vector<int>{z.thema});
        EXPECT_EQ(dialoge, 0);
        EXPECT_TRUE(meldungen.empty());
        EXPECT_EQ(f.hilfemodus_abfragen(), !z.endet);
        EXPECT_EQ(pw.autostartmakro.isEmpty(), false);
        EXPECT_FALSE(picking::koordinatenpanel.sichtbar);
        if (QString::fromLatin1(z.eintrag).startsWith(QLatin1String("Bitmap"))) {
            EXPECT_EQ(pw.funktionsnummer, model::fnr::markieren);
        }
    }

    // A user menu with a submenu and one macro entry; in the help mode its
    // items show their topics and change nothing.
    QStringList namen = {"Vorlagen", "Wände", "Wand 24"};
    fenster::panelanschluesse().texteingabe = [&namen](const QString&, const QString&, int) {
        return namen.isEmpty() ? QString() : namen.takeFirst();
    };
    fenster::makromenueanschluesse().makrodatei_waehlen = [&](const QString&, const QString&) {
        ++dialoge;
        return pw.autostartmakro;
    };
    knopf("NeuesMenerstellen1");
    knopf("NeueGruppeerstellen1");
    auto* neu = f.findChild<QAction*>(QStringLiteral("Makroeintrag_1_1_0"));
    ASSERT_NE(neu, nullptr);
    neu->trigger();
    auto* menue = f.findChild<QMenu*>(QStringLiteral("Makrogruppe_1_1"));
    ASSERT_NE(menue, nullptr);
    const int eintraege = int(menue->actions().size());
    ASSERT_NE(f.findChild<QAction*>(QStringLiteral("Makroeintrag_1_1_1")), nullptr);
    const struct {
        const char* eintrag;
        int thema;
    } menuezeilen[] = {
        {"DiesesMenentfernen1", 19992},
        {"NeueGruppeerstellen1", 19998},
        {"Makroeintrag_1_1_0", 19998},
        {"Makroeintrag_1_1_1", 19997},
    };
    for (const auto& z : menuezeilen) {
        SCOPED_TRACE(z.eintrag);
        themen.clear();
        dialoge = 0;
        meldungen.clear();
        if (!f.hilfemodus_abfragen()) knopf("ToolButton50");
        auto* a = f.findChild<QAction*>(QString::fromLatin1(z.eintrag));
        ASSERT_NE(a, nullptr);
        a->trigger();
        QApplication::processEvents();
        EXPECT_EQ(themen, std::vector<int>{z.thema});
        EXPECT_EQ(dialoge, 0);
        EXPECT_TRUE(meldungen.empty());
        EXPECT_FALSE(f.hilfemodus_abfragen());
    }
    EXPECT_EQ(f.aktion(QStringLiteral("DiesesMenentfernen1"))->text(), QStringLiteral("Dieses Menü entfernen"));
    EXPECT_EQ(int(menue->actions().size()), eintraege);
    EXPECT_EQ(f.findChild<QMenu*>(QStringLiteral("Makrogruppe_1_2")), nullptr);
}

// Keys of the coordinate entry as the window system delivers them: Return in
// a field applies it, so does an upper-case "Q" in the first x field (typed
// there as well), a lower-case one does not; Escape presses Cancel, which
// completes a polyline; F2 does nothing.
TEST_F(Kommandos, TastenDesEingabepanels)
{
    TFenster& f = bereit();
    pw.fangen_aktiv = 0;
    f.activateWindow();
    QApplication::processEvents();
    knopf("ToolButton83");
    auto feld = [this](const char* name) { return kind<QLineEdit>(name); };
    auto taste = [&f](int k, const QString& text = QString()) {
        qt_handleKeyEvent(f.windowHandle(), QEvent::KeyPress, k, Qt::NoModifier, text);
        qt_handleKeyEvent(f.windowHandle(), QEvent::KeyRelease, k, Qt::NoModifier, text);
        QApplication::processEvents();
    };
    auto in_feld = [&](const char* name, const char* text) {
        feld(name)->setFocus(Qt::OtherFocusReason);
        QApplication::processEvents();
        feld(name)->setText(QString::fromLatin1(text));
    };
    knopf("Toolbutton161");
    knopf("ToolButton119");
    ASSERT_EQ(pw.funktionsnummer, model::fnr::linie);

    // A lower-case q is only typed.
    in_feld("y1eingabe", "20");
    in_feld("x1eingabe", "10");
    taste(Qt::Key_Q, QStringLiteral("q"));
    EXPECT_EQ(pw.klickstufe1, 1);
    // Upper case applies the point.
    in_feld("x1eingabe", "10");
    taste(Qt::Key_Q, QStringLiteral("Q"));
    EXPECT_EQ(pw.klickstufe2, 1);
    // Return in the second group draws the line.
    const int vorher = aktuelle_elemente();
    in_feld("x2eingabe", "60");
    in_feld("y2eingabe", "20");
    taste(Qt::Key_Return);
    ASSERT_EQ(aktuelle_elemente(), vorher + 1);
    const auto* l = model::linie_datensatz(pw.einfuegeposition);
    ASSERT_NE(l, nullptr);
    // The second group takes a distance: 60 across, 20 along.
    EXPECT_NEAR((l->x2 - l->x1) / (l->y2 - l->y1), -3, 1e-9);

    // F2 changes nothing.
    const int elemente = aktuelle_elemente();
    const uint8_t stufe1 = pw.klickstufe1;
    taste(Qt::Key_F2);
    EXPECT_EQ(aktuelle_elemente(), elemente);
    EXPECT_EQ(pw.klickstufe1, stufe1);
    EXPECT_TRUE(picking::koordinatenpanel.sichtbar);

    // A polyline of three typed points; Escape completes it through Cancel.
    knopf("ToolButton122");
    ASSERT_EQ(pw.funktionsnummer, 8);
    const int vor_zug = aktuelle_elemente();
    auto linien = [] {
        int n = 0;
        for (int32_t p = 1; p <= pw.objektanzahl; ++p)
            if (model::objekt_aktuell(p) && model::objektart_lesen(p) == model::art_linie) ++n;
        return n;
    };
    const int linien_vorher = linien();
    in_feld("x1eingabe", "10");
    in_feld("y1eingabe", "10");
    taste(Qt::Key_Return);
    for (const char* x : {"30", "0"}) {
        in_feld("x2eingabe", x);
        in_feld("y2eingabe", "25");
        taste(Qt::Key_Return);
    }
    EXPECT_EQ(aktuelle_elemente(), vor_zug);
    taste(Qt::Key_Escape);
    EXPECT_EQ(linien(), linien_vorher + 2);
    EXPECT_EQ(pw.klickstufe1, 1);
    EXPECT_TRUE(picking::koordinatenpanel.sichtbar);

    // Hidden while the snap search is suspended, the panel gives it back.
    pw.grenzenlos = 1;
    knopf("ToolButton83");
    EXPECT_FALSE(kind<QWidget>("Koordinateneingabe")->isVisible());
    EXPECT_FALSE(f.aktion(QStringLiteral("ToolButton83"))->isChecked());
    EXPECT_EQ(pw.grenzenlos, 0);
    // Return now changes nothing.
    const int danach = aktuelle_elemente();
    f.Zeichenflaeche()->setFocus();
    taste(Qt::Key_Return);
    EXPECT_EQ(aktuelle_elemente(), danach);
}

// A field of the coordinate entry left with Tab holds the value of what was
// typed: a formula evaluated, a comma read as the decimal sign, the value
// kept within 10000000, written with the locale's decimal sign and tiny
// values with an exponent of two digits at least.
TEST_F(Kommandos, VerlassenesEingabefeldHaeltDenWert)
{
    TFenster& f = bereit();
    pw.fangen_aktiv = 0;
    knopf("ToolButton83");
    knopf("Toolbutton161");
    knopf("ToolButton119");
    auto* x1 = kind<QLineEdit>("x1eingabe");
    const std::pair<const char*, const char*> zeilen[] = {
        {"2*3", "6"},          {"12,5", "12.5"}, {"12.5", "12.5"},          {"-3/4", "-0.75"},
        {"20000000", "10000000"}, {"-2e8", "-10000000"}, {"(1+2)*1,5", "4.5"},
        // Fixed down to 0.00001; below in scientific form, the exponent with two digits at least.
        {"-3/100000", "-0.00003"}, {"1/100000", "0.00001"}, {"1/1000000", "1E-06"}, {"2,5/1E12", "2.5E-12"},
    };
    for (const auto& [getippt, erwartet] : zeilen) {
        SCOPED_TRACE(getippt);
        f.activateWindow();
        x1->setFocus(Qt::OtherFocusReason);
        QApplication::processEvents();
        // The field being typed in is aqua, white again once left.
        EXPECT_EQ(x1->palette().color(QPalette::Base), QColor(Qt::cyan));
        x1->setText(QString::fromLatin1(getippt));
        QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        QApplication::sendEvent(x1, &tab);
        QApplication::processEvents();
        EXPECT_NE(QApplication::focusWidget(), x1);
        EXPECT_EQ(x1->palette().color(QPalette::Base), QColor(Qt::white));
        QString e = QString::fromLatin1(erwartet);
        e.replace(QLatin1Char('.'), platform::dezimaltrennzeichen());
        EXPECT_EQ(x1->text().toStdString(), e.toStdString());
        EXPECT_EQ(picking::koordinatenpanel.gruppen[1].x.text.toStdString(), e.toStdString());
    }
}

// Ticking "polar" of the second group while its point is typed re-captions
// the group and puts the focus in its x field; unticking brings the plain
// captions back.
TEST_F(Kommandos, PolarImZweitenPunktSchreibtDieWerteUm)
{
    TFenster& f = bereit();
    pw.fangen_aktiv = 0;
    knopf("ToolButton83");
    knopf("Toolbutton161");
    knopf("ToolButton119");
    auto* x1 = kind<QLineEdit>("x1eingabe");
    auto* y1 = kind<QLineEdit>("y1eingabe");
    x1->setText(QStringLiteral("10"));
    y1->setText(QStringLiteral("10"));
    kind<QToolButton>("Button2")->click();
    ASSERT_EQ(pw.klickstufe2, 1);
    auto* x2 = kind<QLineEdit>("x2eingabe");
    auto* relativ = kind<QCheckBox>("CheckBox4");
    auto* polar = kind<QCheckBox>("CheckBox5");
    ASSERT_TRUE(relativ && polar);
    if (!relativ->isChecked()) klicken(relativ);
    ASSERT_TRUE(relativ->isChecked());
    f.activateWindow();
    klicken(polar);
    EXPECT_TRUE(polar->isChecked());
    EXPECT_EQ(kind<QLabel>("Label19")->text(), QStringLiteral("d:"));
    EXPECT_EQ(kind<QLabel>("Label20")->text(), QStringLiteral("phi:"));
    EXPECT_EQ(QApplication::focusWidget(), x2);
    klicken(polar);
    EXPECT_FALSE(polar->isChecked());
    EXPECT_EQ(kind<QLabel>("Label19")->text(), QStringLiteral("dx: "));
    EXPECT_EQ(QApplication::focusWidget(), x2);
}

// The snap buttons at start-up follow the settings: each down as its key in
// "FangenButtons" (up without one), enabled only while snapping is on and one
// scope switch is; the end of the program writes them back.
TEST_F(Kommandos, FangknoepfeAusDenEinstellungen)
{
    const char* const knoepfe[] = {"ToolButton24", "ToolButton25", "ToolButton26",  "ToolButton44", "ToolButton45",
                                   "ToolButton46", "ToolButton47", "ToolButton194", "ToolButton195"};
    using P = model::Tprogrammwerte;
    uint8_t P::* const schalter[] = {&P::fangen_endpunkte,           &P::fangen_mittelpunkte,     &P::fangen_quadranten,
                                     &P::fangen_schnitt_linien,      &P::fangen_schnitt_linie_kreis, &P::fangen_schnitt_kreise,
                                     &P::fangen_kanten,              &P::fangen_schnitt_linie_polygon,
                                     &P::fangen_schnitt_polygone};
    const struct {
        const char* was;
        std::vector<int> unten; // keys "Button<n>" written true; none: no section
        bool fangen, afap, sfap, sfsp;
        bool frei;
    } zeilen[] = {
        {"no section", {}, true, true, true, true, true},
        {"three down", {0, 3, 8}, true, true, false, false, true},
        {"snapping off", {6}, false, true, true, true, false},
        {"no scope switch", {1, 7}, true, false, false, false, false},
    };
    for (const auto& z : zeilen) {
        SCOPED_TRACE(z.was);
        QFile::remove(files::ini_dateiname());
        {
            files::TEinstellungsdatei d(files::ini_dateiname());
            for (int i : z.unten) d.schalter_schreiben(QStringLiteral("FangenButtons"), QStringLiteral("Button%1").arg(i), true);
            const QString a = QStringLiteral("Zeichenhilfen");
            d.schalter_schreiben(a, QStringLiteral("Fangaktiv"), z.fangen);
            d.schalter_schreiben(a, QStringLiteral("Fangen_afap"), z.afap);
            d.schalter_schreiben(a, QStringLiteral("Fangen_sfap"), z.sfap);
            d.schalter_schreiben(a, QStringLiteral("Fangen_sfsp"), z.sfsp);
        }
        TFenster& f = bereit();
        for (int i = 0; i < 9; ++i) {
            SCOPED_TRACE(knoepfe[i]);
            const bool unten = std::find(z.unten.begin(), z.unten.end(), i) != z.unten.end();
            QAction* a = f.aktion(QString::fromLatin1(knoepfe[i]));
            ASSERT_NE(a, nullptr);
            EXPECT_EQ(a->isChecked(), unten);
            EXPECT_EQ(pw.*schalter[i], unten ? 1 : 0);
            EXPECT_EQ(a->isEnabled(), z.frei);
        }
        // One more down, written at the end.
        if (z.frei) knopf("ToolButton25");
        f.Aufraeumen();
        fenster.reset();
        files::TEinstellungsdatei d(files::ini_dateiname());
        for (int i = 0; i < 9; ++i) {
            const bool unten = std::find(z.unten.begin(), z.unten.end(), i) != z.unten.end();
            EXPECT_EQ(d.schalter(QStringLiteral("FangenButtons"), QStringLiteral("Button%1").arg(i), !unten),
                      unten != (z.frei && i == 1))
                << knoepfe[i];
        }
    }
}

// A right click on a snap button changes nothing; in the help mode a click
// shows topic 507 and leaves the switch and the button as they were.
TEST_F(Kommandos, FangknopfRechtsUndImHilfemodus)
{
    TFenster& f = bereit();
    std::vector<int> themen;
    platform::oberflaeche().hilfe_zeigen = [&themen](int id) { themen.push_back(id); };
    QAction* a = f.aktion(QStringLiteral("ToolButton24"));
    ASSERT_TRUE(a && a->isEnabled());
    QToolButton* k = nullptr;
    for (QObject* o : a->associatedObjects())
        if (auto* t = qobject_cast<QToolButton*>(o); t && t->isVisible()) k = t;
    ASSERT_NE(k, nullptr);
    const uint8_t vorher = pw.fangen_endpunkte;
    const QPointF mitte = QRectF(k->rect()).center();
    for (QEvent::Type typ : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent e(typ, mitte, k->mapToGlobal(mitte), Qt::RightButton,
                      typ == QEvent::MouseButtonPress ? Qt::RightButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(k, &e);
    }
    QApplication::processEvents();
    EXPECT_EQ(pw.fangen_endpunkte, vorher);
    EXPECT_EQ(a->isChecked(), vorher == 1);
    EXPECT_TRUE(meldungen.empty());

    knopf("ToolButton50");
    klicken(k);
    EXPECT_EQ(themen, std::vector<int>{507});
    EXPECT_EQ(pw.fangen_endpunkte, vorher);
    EXPECT_EQ(a->isChecked(), vorher == 1);
    // Out of the help mode the click switches.
    if (f.hilfemodus_abfragen()) knopf("ToolButton50");
    klicken(k);
    EXPECT_EQ(pw.fangen_endpunkte, 1 - vorher);
    EXPECT_EQ(a->isChecked(), vorher == 0);
}

// Cancel of the coordinate entry ends the running function's input through
// the family that serves its number; numbers no family cancels this way
// (the pointer, the architecture tools) only lose their reference flags.
TEST_F(Kommandos, AbbrechenErreichtDieFamilieDerFunktion)
{
    bereit();
    knopf("ToolButton83");
    using model::Tfamilie;
    static std::vector<int> gerufen;
    const Tfamilie familien[] = {Tfamilie::linien,   Tfamilie::flaechen,     Tfamilie::pfeil,
                                 Tfamilie::werkzeug, Tfamilie::konstruktion, Tfamilie::messen,
                                 Tfamilie::verlauf,  Tfamilie::texte,        Tfamilie::architektur};
    std::vector<void (*)()> alt;
    for (Tfamilie fam : familien) alt.push_back(model::werkzeugfamilie(fam).abbruch);
    model::werkzeugfamilie(Tfamilie::linien).abbruch = [] { gerufen.push_back(int(Tfamilie::linien)); };
    model::werkzeugfamilie(Tfamilie::flaechen).abbruch = [] { gerufen.push_back(int(Tfamilie::flaechen)); };
    model::werkzeugfamilie(Tfamilie::pfeil).abbruch = [] { gerufen.push_back(int(Tfamilie::pfeil)); };
    model::werkzeugfamilie(Tfamilie::werkzeug).abbruch = [] { gerufen.push_back(int(Tfamilie::werkzeug)); };
    model::werkzeugfamilie(Tfamilie::konstruktion).abbruch = [] { gerufen.push_back(int(Tfamilie::konstruktion)); };
    model::werkzeugfamilie(Tfamilie::messen).abbruch = [] { gerufen.push_back(int(Tfamilie::messen)); };
    model::werkzeugfamilie(Tfamilie::verlauf).abbruch = [] { gerufen.push_back(int(Tfamilie::verlauf)); };
    model::werkzeugfamilie(Tfamilie::texte).abbruch = [] { gerufen.push_back(int(Tfamilie::texte)); };
    model::werkzeugfamilie(Tfamilie::architektur).abbruch = [] { gerufen.push_back(int(Tfamilie::architektur)); };
    const struct {
        int nummer;
        int familie; // -1: none
    } zeilen[] = {
        {1, int(Tfamilie::linien)},         {8, int(Tfamilie::linien)},        {11, int(Tfamilie::linien)},
        {9, int(Tfamilie::flaechen)},       {16, int(Tfamilie::flaechen)},     {52, int(Tfamilie::flaechen)},
        {101, int(Tfamilie::werkzeug)},     {121, int(Tfamilie::werkzeug)},    {107, int(Tfamilie::pfeil)},
        {119, int(Tfamilie::pfeil)},        {200, int(Tfamilie::konstruktion)}, {300, int(Tfamilie::messen)},
        {400, int(Tfamilie::verlauf)},      {500, int(Tfamilie::texte)},       {100, -1},
        {120, -1},                          {700, -1},                         {705, -1},
    };
    for (const auto& z : zeilen) {
        SCOPED_TRACE(z.nummer);
        gerufen.clear();
        pw.funktionsnummer = z.nummer;
        pw.referenz_geklickt1 = pw.referenz_geklickt2 = 1;
        kind<QToolButton>("BitBtn2")->click();
        EXPECT_EQ(gerufen, z.familie < 0 ? std::vector<int>{} : std::vector<int>{z.familie});
        EXPECT_EQ(pw.referenz_geklickt1, 0);
        EXPECT_EQ(pw.referenz_geklickt2, 0);
    }
    for (size_t i = 0; i < std::size(familien); ++i) model::werkzeugfamilie(familien[i]).abbruch = alt[i];
    pw.funktionsnummer = model::fnr::markieren;
}

// While a coordinate field is typed in, Delete edits its text and leaves the
// selected drawing alone; once the field is left, Delete removes the selection.
TEST_F(Kommandos, EntfInDerKoordinateneingabeBleibtImFeld)
{
    TFenster& f = bereit();
    f.activateWindow();
    QApplication::processEvents();
    knopf("ToolButton83");
    knopf("Toolbutton161");
    knopf("ToolButton119");
    model::schritt_beginnen();
    model::linie_hinzufuegen(0, pw.blatt_x + 10, pw.blatt_y + 10, pw.blatt_x + 50, pw.blatt_y + 50);
    model::undoschritt_setzen(pw.einfuegeposition, pw.undoschritt);
    const int32_t linie = pw.einfuegeposition;
    model::auswahlmarke_setzen(linie, 1);
    model::auswahl_auswerten();
    platform::oberflaeche().befehle_aktualisieren();
    auto entf = [&f] {
        qt_handleKeyEvent(f.windowHandle(), QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
        qt_handleKeyEvent(f.windowHandle(), QEvent::KeyRelease, Qt::Key_Delete, Qt::NoModifier);
        QApplication::processEvents();
    };
    auto* x1 = kind<QLineEdit>("x1eingabe");
    ASSERT_TRUE(x1->isEnabled());
    x1->setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), x1);
    x1->setText(QStringLiteral("123"));
    x1->setCursorPosition(0);
    entf();
    EXPECT_EQ(x1->text(), QStringLiteral("23"));
    EXPECT_TRUE(model::objekt_aktuell(linie));
    f.Zeichenflaeche()->setFocus();
    QApplication::processEvents();
    entf();
    EXPECT_FALSE(model::objekt_aktuell(linie));
}

// After OK the focus waits in the first field of the stage now running, or
// on the drawing when that stage takes the mouse only.
TEST_F(Kommandos, NachOkWartetDerFokusImNaechstenFeld)
{
    TFenster& f = bereit();
    pw.fangen_aktiv = 0;
    knopf("ToolButton83");
    auto feld = [this](const char* name) { return kind<QLineEdit>(name); };
    const struct {
        const char* was;
        const char* werkzeug;
        std::vector<std::pair<const char*, const char*>> eingaben; // field and text, OK after each pair of groups
        int oks;
        const char* ziel; // nullptr: the drawing
    } zeilen[] = {
        {"line, first point", "ToolButton119", {{"x1eingabe", "10"}, {"y1eingabe", "10"}}, 1, "x2eingabe"},
        {"circle, centre", "ToolButton28", {{"x1eingabe", "10"}, {"y1eingabe", "10"}}, 1, "x2eingabe"},
        {"arc, radius", "ToolButton33", {{"x1eingabe", "10"}, {"y1eingabe", "10"}, {"x2eingabe", "30"}}, 2, "x3eingabe"},
        {"Bézier curve, end point", "ToolButton82",
         {{"x1eingabe", "10"}, {"y1eingabe", "10"}, {"x2eingabe", "30"}, {"y2eingabe", "5"}}, 2, nullptr},
    };
    // OK clicked with the mouse while a y field still holds the focus applies the point.
    knopf("Toolbutton161");
    knopf("ToolButton119");
    f.activateWindow();
    feld("x1eingabe")->setText(QStringLiteral("10"));
    feld("y1eingabe")->setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
    feld("y1eingabe")->setText(QStringLiteral("5"));
    klicken(kind<QToolButton>("Button2"));
    EXPECT_EQ(pw.klickstufe2, 1);
    EXPECT_EQ(QApplication::focusWidget(), feld("x2eingabe"));
    kind<QToolButton>("BitBtn2")->click();

    for (const auto& z : zeilen) {
        SCOPED_TRACE(z.was);
        knopf("Toolbutton161");
        knopf(z.werkzeug);
        ASSERT_EQ(pw.klickstufe1, 1);
        f.activateWindow();
        size_t i = 0;
        for (int ok = 1; ok <= z.oks; ++ok) {
            const char gruppe = char('0' + ok);
            while (i < z.eingaben.size() && z.eingaben[i].first[1] == gruppe) {
                feld(z.eingaben[i].first)->setText(QString::fromLatin1(z.eingaben[i].second));
                ++i;
            }
            kind<QToolButton>("Button2")->click();
            QApplication::processEvents();
        }
        QWidget* erwartet = z.ziel ? static_cast<QWidget*>(feld(z.ziel)) : f.Zeichenflaeche();
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        EXPECT_EQ(QApplication::focusWidget()->objectName().toStdString(), erwartet->objectName().toStdString());
        kind<QToolButton>("BitBtn2")->click();
    }
}

// A 40 x 20 symbol dragged from the catalogue and released over the drawing
// lies with the chosen insertion point of its box on the drop point.
TEST_F(Kommandos, EinfuegepunktBeimAblegenAusDemKatalog)
{
    TFenster& f = bereit();
    pw.fangen_aktiv = 0;
    pw.massstab = 100;
    pw.ebenenmassstab[pw.aktuelle_ebene] = 0;
    QDir(ordner.path()).mkpath(QStringLiteral("katalog"));
    fenster::fensterwerte.symbolverzeichnis = pfad(QStringLiteral("katalog/"));
    ablegen(QStringLiteral("katalog/Tuer.DRS"), liniensymbol(100));
    knopf("Symbolmanager1");
    auto* liste = kind<QListWidget>("Symbollistbox");
    ASSERT_TRUE(liste && liste->count() == 1);
    TZeichenflaeche* z = f.Zeichenflaeche();
    const struct {
        const char* knopf;
        double fx, fy; // the point of the box on the drop point, as parts of width and height
    } zeilen[] = {
        {"SpeedButton52", 0.5, 0.5}, {"SpeedButton53", 0, 0}, {"SpeedButton54", 1, 0},
        {"SpeedButton55", 1, 1},     {"SpeedButton56", 0, 1},
    };
    for (const auto& zeile : zeilen) {
        SCOPED_TRACE(zeile.knopf);
        klicken(kind<QToolButton>(zeile.knopf));
        ASSERT_TRUE(kind<QToolButton>(zeile.knopf)->isChecked());
        QWidget* v = liste->viewport();
        const QPoint auf = liste->visualItemRect(liste->item(0)).center();
        QMouseEvent druck(QEvent::MouseButtonPress, auf, v->mapToGlobal(auf), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(v, &druck);
        auto ueber = [&](QEvent::Type typ, QPointF lokal) {
            const QPointF global = z->mapToGlobal(lokal);
            const bool los = typ == QEvent::MouseButtonRelease;
            QMouseEvent e(typ, v->mapFromGlobal(global), global, los ? Qt::LeftButton : Qt::NoButton,
                          los ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(v, &e);
        };
        ueber(QEvent::MouseMove, QPointF(300, 200));
        ueber(QEvent::MouseMove, QPointF(340, 230));
        ueber(QEvent::MouseMove, QPointF(350, 250));
        ueber(QEvent::MouseButtonRelease, QPointF(350, 250));
        QApplication::processEvents();
        const double wx = 350 * pw.zoomfaktor + pw.versatz_x, wy = 250 * pw.zoomfaktor + pw.versatz_y;
        model::auswahl_auswerten();
        ASSERT_EQ(pw.auswahl_vorhanden, 1);
        const auto& r = pw.auswahlrahmen;
        EXPECT_NEAR(r.max_x - r.min_x, 40, 1e-6);
        EXPECT_NEAR(r.max_y - r.min_y, 20, 1e-6);
        EXPECT_NEAR(r.min_x + zeile.fx * 40, wx, 1e-6);
        EXPECT_NEAR(r.min_y + zeile.fy * 20, wy, 1e-6);
    }
}

// "Symbolverzeichnis wählen": a file chosen in another folder makes that
// folder the catalogue's and lists it; a cancelled dialog keeps the folder.
TEST_F(Kommandos, SymbolverzeichnisWaehlen)
{
    TFenster& f = bereit();
    QDir(ordner.path()).mkpath(QStringLiteral("a"));
    QDir(ordner.path()).mkpath(QStringLiteral("b"));
    ablegen(QStringLiteral("a/Tisch.DRS"), liniensymbol(100));
    ablegen(QStringLiteral("b/Stuhl.DRS"), liniensymbol(100));
    ablegen(QStringLiteral("b/Bank.det"), liniensymbol(100));
    fenster::fensterwerte.symbolverzeichnis = pfad(QStringLiteral("a/"));
    knopf("Symbolmanager1");
    auto* liste = kind<QListWidget>("Symbollistbox");
    ASSERT_EQ(liste->count(), 1);
    QString antwort;
    QStringList titel;
    fenster::fensteranschluesse().oeffnendialog = [&](const QString& t, const QString&, const QString&) {
        titel << t;
        return antwort;
    };
    const struct {
        const char* gewaehlt; // nullptr: cancelled
        const char* ordner;
        int eintraege;
    } zeilen[] = {{nullptr, "a/", 1}, {"b/Stuhl.DRS", "b/", 2}, {nullptr, "b/", 2}, {"a/Tisch.DRS", "a/", 1}};
    for (const auto& z : zeilen) {
        SCOPED_TRACE(z.gewaehlt ? z.gewaehlt : "cancelled");
        antwort = z.gewaehlt ? pfad(QString::fromLatin1(z.gewaehlt)) : QString();
        klicken(kind<QToolButton>("SpeedButton32"));
        EXPECT_EQ(QDir(fenster::fensterwerte.symbolverzeichnis).canonicalPath(),
                  QDir(pfad(QString::fromLatin1(z.ordner))).canonicalPath());
        EXPECT_EQ(liste->count(), z.eintraege);
    }
    EXPECT_EQ(titel.value(0), QStringLiteral("Verzeichnis für Symbolkatalog wählen"));
    (void)f;
}

// The keys of the hidden snap menu as the window system delivers them: F7
// shows and hides the construction lines with their menu check and button,
// F3 turns snapping off and on, leaving the modes as they were.
TEST_F(Kommandos, TastenDesFangmenues)
{
    TFenster& f = bereit();
    f.activateWindow();
    QApplication::processEvents();
    auto taste = [&f](int k) {
        qt_handleKeyEvent(f.windowHandle(), QEvent::KeyPress, k, Qt::NoModifier);
        qt_handleKeyEvent(f.windowHandle(), QEvent::KeyRelease, k, Qt::NoModifier);
        QApplication::processEvents();
    };
    // The entries without an action are not offered.
    for (const char* n : {"NchstesObjektsuchen1", "Fangen2", "Raster2"}) {
        ASSERT_NE(f.aktion(QLatin1String(n)), nullptr) << n;
        EXPECT_FALSE(f.aktion(QLatin1String(n))->isEnabled()) << n;
    }
    f.Zeichenflaeche()->setFocus();
    pw.fangen_endpunkte = 1;
    for (int runde = 0; runde < 2; ++runde) {
        SCOPED_TRACE(runde);
        const uint8_t linien = pw.sichtbar_hilfslinien;
        taste(Qt::Key_F7);
        EXPECT_EQ(pw.sichtbar_hilfslinien, 1 - linien);
        EXPECT_EQ(f.aktion(QStringLiteral("Hilfslinien2"))->isChecked(), linien == 0);
        EXPECT_EQ(f.aktion(QStringLiteral("ToolButton12"))->isChecked(), linien == 0);
        const uint8_t fangen = pw.fangen_aktiv;
        taste(Qt::Key_F3);
        EXPECT_EQ(pw.fangen_aktiv, 1 - fangen);
        EXPECT_EQ(f.aktion(QStringLiteral("ToolButton24"))->isEnabled(), fangen == 0);
        EXPECT_EQ(pw.fangen_endpunkte, 1);
    }
}

// "DXF/DWG als Bild...": the extension picks the reader whatever its case; a
// typed name with an extension no reader takes imports nothing.
TEST_F(Kommandos, CadAlsBildNachDerEndung)
{
    bereit();
    const QByteArray hpgl = "IN;SP1;PU0,0;PD4000,0,4000,2000,0,2000,0,0;PU;";
    QString antwort;
    fenster::fensteranschluesse().oeffnendialog = [&antwort](const QString&, const QString&, const QString&) {
        return antwort;
    };
    const struct {
        const char* name;
        bool bild;
    } zeilen[] = {{"PLAN.HPGL2", true}, {"plan.plt", true}, {"plan.Gl2", true}, {"plan.xyz", false}};
    for (const auto& z : zeilen) {
        SCOPED_TRACE(z.name);
        antwort = ablegen(QString::fromLatin1(z.name), hpgl);
        const int vorher = aktuelle_elemente();
        knopf("DXFDWGalsBild1");
        EXPECT_EQ(aktuelle_elemente(), vorher + (z.bild ? 1 : 0));
        if (z.bild) {
            EXPECT_EQ(model::objektart_lesen(pw.einfuegeposition), model::art_metafile);
            EXPECT_EQ(model::auswahlmarke_lesen(pw.einfuegeposition), 1);
        }
        EXPECT_EQ(pw.dateivorgang, 0);
    }
}

// The catalogue lists the folder the settings name ("Standard_Symbole"), and
// a folder chosen during the run is the one the settings keep at the end.
TEST_F(Kommandos, KatalogordnerAusDenEinstellungenUndZurueck)
{
    QDir(ordner.path()).mkpath(QStringLiteral("a"));
    QDir(ordner.path()).mkpath(QStringLiteral("b"));
    ablegen(QStringLiteral("a/Tisch.DRS"), liniensymbol(100));
    ablegen(QStringLiteral("b/Stuhl.DRS"), liniensymbol(100));
    ablegen(QStringLiteral("b/Bank.DRS"), liniensymbol(100));
    const QString abschnitt = QStringLiteral("Standardpfade"), schluessel = QStringLiteral("Standard_Symbole");
    files::TEinstellungsdatei(files::ini_dateiname()).text_schreiben(abschnitt, schluessel, pfad(QStringLiteral("a/")));
    TFenster& f = bereit();
    knopf("Symbolmanager1");
    auto* liste = kind<QListWidget>("Symbollistbox");
    ASSERT_NE(liste, nullptr);
    ASSERT_EQ(liste->count(), 1);
    EXPECT_EQ(liste->item(0)->data(Qt::UserRole).toString(), pfad(QStringLiteral("a/Tisch.DRS")));

    fenster::fensteranschluesse().oeffnendialog = [this](const QString&, const QString&, const QString&) {
        return pfad(QStringLiteral("b/Stuhl.DRS"));
    };
    klicken(kind<QToolButton>("SpeedButton32"));
    ASSERT_EQ(liste->count(), 2);
    f.Aufraeumen();
    const QString gespeichert = files::TEinstellungsdatei(files::ini_dateiname()).text(abschnitt, schluessel, QString());
    EXPECT_EQ(QDir(gespeichert).canonicalPath(), QDir(pfad(QStringLiteral("b"))).canonicalPath());
}

} // namespace
