// The running window as one program: every hook of every hook table is
// filled at start-up, every enabled command reaches an action, and the
// joined units work through the real controls (Escape, the entry panel,
// tool variants, leaving the surface, the undo buttons, the fill mode).

#include "fenster_test.h"
#include "mainwindow/befehlsbindung.h"
#include "input/eingabe.h"
#include "input/fensterwerte.h"
#include "input/flaeche.h"
#include "mainwindow/oberflaeche_qt.h"
#include "files/dateiwerte.h"
#include "files/zeichnungsdatei.h"
#include "forms/panel_anschluesse.h"
#include "forms/fspin.h"
#include "mainwindow/panel_attribute.h"
#include "mainwindow/panel_einbau.h"
#include "mainwindow/panel_text.h"
#include "mainwindow/panel_werkzeugoptionen.h"
#include "tools/werkzeugpalette.h"
#include "mainwindow/zeichenflaeche.h"
#include "model/attribute.h"
#include "model/berechnungen.h"
#include "model/elementzugriff.h"
#include "model/objektspeicher.h"
#include "model/modellwerte.h"
#include "model/programmwerte.h"
#include "model/werkzeugfamilien.h"
#include "platform/system.h"
#include "picking/koordinaten.h"
#include "picking/pickingwerte.h"
#include "platform/anschluss.h"
#include "platform/oberflaeche.h"
#include "platform/zwischenablage.h"
#include "tools/eingabeverteilung.h"
#include "tools/werkzeugwerte.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCheckBox>
#include <QComboBox>
#include <QMimeData>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QCursor>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPixmap>
#include <QProxyStyle>
#include <QRadioButton>
#include <QSlider>
#include <QStyleOption>
#include <QSet>
#include <QSignalBlocker>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <functional>
#include <utility>
#include <vector>

using model::pw;

namespace {

// ---- Hook tables ----

// Hooks still at their default after the window started, each because
// nothing in the program gives it a task.
const QSet<QString> offene_anschluesse = {};

// Hooks whose default already is the service itself (the window's own
// widgets or the desktop), so the window has nothing to put there.
const QSet<QString> standard_ist_dienst = {
    "fenster.beenden", "fenster.neustart", "fenster.speicherdialog", "fenster.oeffnendialog", "fenster.bilddialog",
    "fenster.exportdialog", "fenster.vor_stufe", "fenster.importanpassung", "fenster.caddialog",
    "eingabe.ticks", "eingabe.linke_taste_unten", "modell.textmass", "modell.hilfslinie_auf_fenster_beschneiden",
    "zeichnen.objekte_zeichnen",
    "panel.farbe_waehlen", "panel.datei_oeffnen", "panel.datei_speichern", "panel.texteingabe",
    "panel.rechte_maustaste_gedrueckt", "hilfe.webseite_oeffnen", "hilfe.modal_zeigen", "symbolfenster.modal",
    "bearbeitung.zahl_abfragen", "bearbeitung.dialog_ausfuehren", "druckdialog.druckdialog",
    "druckdialog.seite_einrichten", "druckdialog.ansichtsdrucker", "makromenue.makrodatei_waehlen",
    "makroeditor.oeffnen", "makroeditor.speichern",
    // Without a filler the wall tool reads the keyboard's Shift state itself.
    "architektur.umschalttaste",
    // The macro unit wraps it itself when it first enters its commands.
    "makro.fehler_vor_meldung",
    // The CAD import keeps every entity and has no clipping frame, so the
    // default "inside" is the import frame's whole answer.
    "modell.inviewport",
};

class Anbindung : public Fenstertest {
protected:
    void klick(int x, int y)
    {
        maus(QEvent::MouseMove, x - 1, y);
        maus(QEvent::MouseMove, x, y);
        maus(QEvent::MouseButtonPress, x, y);
        maus(QEvent::MouseButtonRelease, x, y);
    }
    void taste(int k)
    {
        QKeyEvent e(QEvent::KeyPress, k, Qt::NoModifier);
        QApplication::sendEvent(fenster->Zeichenflaeche(), &e);
    }
    QToolButton* werkzeugknopf(const char* name) const
    {
        for (QObject* o : fenster->aktion(QString::fromLatin1(name))->associatedObjects())
            if (auto* t = qobject_cast<QToolButton*>(o)) return t;
        return nullptr;
    }
    void rechtsklick(const char* name)
    {
        QToolButton* t = werkzeugknopf(name);
        ASSERT_NE(t, nullptr) << name;
        QMouseEvent e(QEvent::MouseButtonPress, QPointF(3, 3), t->mapToGlobal(QPointF(3, 3)), Qt::RightButton,
                      Qt::RightButton, Qt::NoModifier);
        QApplication::sendEvent(t, &e);
    }
    template <class W>
    W* kind(const char* name) const
    {
        return fenster->findChild<W*>(QString::fromLatin1(name));
    }
    void tippen(const char* feld, const QString& text)
    {
        auto* e = kind<QLineEdit>(feld);
        ASSERT_NE(e, nullptr) << feld;
        e->setFocus();
        e->setText(text);
    }
    void ok() { kind<QToolButton>("Button2")->click(); }
    int32_t elemente() const { return pw.einfuegeposition; }
};

TEST_F(Anbindung, KeinAnschlussBehaeltNachDemStartSeinenStandard)
{
    // The program's start-up before the window (main) and the window.
    const auto meldung = platform::oberflaeche().meldung;
    fenster::oberflaeche_grundlagen_einrichten();
    files::dateianschluesse_einrichten();
    platform::oberflaeche().meldung = meldung;
    bereit();
    QStringList unveraendert;
    QSet<QString> tabellen;
    for (const auto& t : platform::anschlusstabellen()) {
        const QString name = QString::fromLatin1(t.name);
        EXPECT_FALSE(tabellen.contains(name)) << "two tables named " << t.name;
        tabellen << name;
        std::vector<const char*> hooks;
        t.standardhaltende(hooks);
        for (const char* h : hooks) unveraendert << name + QLatin1Char('.') + QLatin1String(h);
    }
    QStringList nicht_gefuellt;
    for (const QString& h : unveraendert)
        if (!offene_anschluesse.contains(h) && !standard_ist_dienst.contains(h)) nicht_gefuellt << h;
    EXPECT_TRUE(nicht_gefuellt.isEmpty()) << "left at their default: " << nicht_gefuellt.join(", ").toStdString();
    // A hook listed as open that the window fills now leaves the list.
    QStringList schon_gefuellt;
    for (const QString& h : offene_anschluesse)
        if (!unveraendert.contains(h)) schon_gefuellt << h;
    EXPECT_TRUE(schon_gefuellt.isEmpty()) << "filled, remove from the open list: "
                                          << schon_gefuellt.join(", ").toStdString();
}

// Commands the program offers enabled although they have no action of their
// own: the window's own word for each is in the comment.
const QSet<QString> befehle_ohne_aktion = {
    // Measuring bar buttons that do nothing at all (the others are hidden).
    "ToolButton201",
    // Help menu: "Zeichnungsstatistik..." has no action.
    "Zeichnungsstatistik1",
};

TEST_F(Anbindung, JederAktiveBefehlErreichtEineAktion)
{
    TFenster& f = bereit();
    QStringList stumm;
    for (QAction* a : f.findChildren<QAction*>()) {
        if (!a->isEnabled() || a->isSeparator() || a->menu() || a->objectName().isEmpty()) continue;
        const QString name = a->objectName();
        if (befehle_ohne_aktion.contains(name)) continue;
        // "Farben bearbeiten": the 28 rows of its seven submenus have no action.
        if (name.startsWith(QLatin1String("Farben_"))) continue;
        bool wirkt = fenster::aktion_hat_handler(a);
        if (const auto* k = tools::werkzeugknopf(name)) {
            wirkt = false;
            for (int n : k->nummern)
                if (n != 0 && tools::funktion_verfuegbar(n)) wirkt = true;
        } else if (const auto* g = tools::werkzeuggruppe(name)) {
            wirkt = false;
            for (const auto& k : tools::werkzeugknoepfe())
                if (QLatin1String(k.gruppe) == QLatin1String(g->knopf))
                    for (int n : k.nummern)
                        if (n != 0 && tools::funktion_verfuegbar(n)) wirkt = true;
        }
        if (!wirkt) stumm << name;
    }
    EXPECT_TRUE(stumm.isEmpty()) << "enabled without action: " << stumm.join(", ").toStdString();
}

// The command tables: every row names an item of the window, once; a row
// with a task reaches it; in the context-help mode a row with a topic shows
// the topic instead, ending the mode, or keeping it where the row says so.
TEST_F(Anbindung, JedeZeileDerBefehlstabellenIstGebunden)
{
    TFenster& f = bereit();
    ASSERT_FALSE(f.befehlstabelle().empty());
    std::vector<int> themen;
    platform::oberflaeche().hilfe_zeigen = [&themen](int id) { themen.push_back(id); };
    QAction* hilfeknopf = f.aktion(QStringLiteral("ToolButton50"));
    ASSERT_NE(hilfeknopf, nullptr);
    QSet<QString> namen;
    for (const fenster::Tbefehl& z : f.befehlstabelle()) {
        const std::string name = z.name.toStdString();
        EXPECT_FALSE(namen.contains(z.name)) << "bound twice: " << name;
        namen << z.name;
        QAction* a = f.aktion(z.name);
        ASSERT_NE(a, nullptr) << name;
        if (z.arbeit) {
            EXPECT_TRUE(fenster::aktion_hat_handler(a)) << "no action: " << name;
        }
        if (z.freigabe == fenster::Tfreigabe::an && f.menue(z.name)) {
            EXPECT_TRUE(f.menue(z.name)->isEnabled()) << name;
        }
        if (z.hilfe == 0 || !z.arbeit) continue;
        const bool an = a->isEnabled();
        a->setEnabled(true);
        themen.clear();
        hilfeknopf->setChecked(true);
        // A task run by mistake would wait in its dialog: closing it lets the
        // fault show as a failure.
        QTimer schliessen;
        QObject::connect(&schliessen, &QTimer::timeout, [] {
            if (QWidget* w = QApplication::activeModalWidget()) w->close();
        });
        schliessen.start(50);
        a->trigger();
        schliessen.stop();
        EXPECT_EQ(themen, std::vector<int>{z.hilfe}) << name;
        EXPECT_EQ(f.hilfemodus_abfragen(), z.hilfeart == fenster::Thilfeart::knopf) << name;
        hilfeknopf->setChecked(false);
        a->setEnabled(an);
    }
}

// A row whose item does not exist yet is dropped without a word, and the
// disabled ones escape the test above: the items the bars, the status line
// and the user menus build must be there before their rows are bound.
TEST_F(Anbindung, GebauteKnoepfeUndEintraegeHabenIhreZeilen)
{
    TFenster& f = bereit();
    QSet<QString> gebunden;
    for (const fenster::Tbefehl& z : f.befehlstabelle())
        if (z.arbeit) gebunden << z.name;
    const char* const namen[] = {
        // the pointer bar's order, group and delete buttons
        "Toolbutton144", "toolbutton124", "Toolbutton134", "Toolbutton136", "Toolbutton137",
        // the layer bar's display modes, select and delete
        "SpeedButton74", "SpeedButton76", "SpeedButton77", "SpeedButton79", "SpeedButton46", "SpeedButton51",
        // the hidden frame cut-out's submenu, the user menus
        "Ausschneiden2", "Kopieren2", "NeueGruppeerstellen1", "DiesesMenentfernen5", "NeuesMenerstellen1",
        // the bitmap steps' submenus
        "N1013", "Breit1", "N101",
    };
    for (const char* n : namen) {
        EXPECT_NE(f.aktion(QLatin1String(n)), nullptr) << n;
        EXPECT_TRUE(gebunden.contains(QLatin1String(n))) << "no row: " << n;
    }
}

// With cartesian coordinates and sizes chosen in the menu, the status line
// follows a line being drawn: the point, then its length and direction.
TEST_F(Anbindung, StatuszeileFolgtDerLinie)
{
    bereit();
    knopf("kar1");
    if (pw.groessenangaben != 1) knopf("Grenangaben1");
    knopf("Toolbutton161");
    knopf("ToolButton119");
    klick(100, 100);
    maus(QEvent::MouseMove, 200, 50);
    const auto* zeile = fenster->findChild<QLabel*>(QStringLiteral("statusanzeige"));
    ASSERT_NE(zeile, nullptr);
    // The start view fits the whole sheet into the surface.
    QString soll = "  " + QString("X: 9.71 m").leftJustified(20);
    for (const char* feld : {"Y: 26.30 m", "Länge: 7.38 m", "Winkel: 26.57°", ""})
        soll += "   " + QString(feld).leftJustified(20);
    EXPECT_EQ(zeile->text(), soll) << zeile->text().toStdString();
}

TEST_F(Anbindung, EscapeBeendetSplineUndFlaechenUndVerwirftDenPolygonzug)
{
    struct Tfall {
        const char* gruppe;
        const char* knopf;
        int erzeugt;                 // elements Escape creates
        model::Tobjektart art;
    };
    const Tfall faelle[] = {
        {"Toolbutton161", "ToolButton85", 1, model::art_spline},   // spline: finished
        {"Toolbutton160", "ToolButton62", 1, model::art_polygon},  // polygon area: finished
        {"Toolbutton160", "ToolButton127", 1, model::art_spline},  // spline area: finished
        {"Toolbutton161", "ToolButton122", 0, model::art_polygon}, // polyline: dropped
    };
    bereit();
    for (const auto& fall : faelle) {
        knopf(fall.gruppe);
        knopf(fall.knopf);
        const int32_t vorher = elemente();
        klick(100, 100);
        klick(200, 120);
        klick(160, 220);
        maus(QEvent::MouseMove, 170, 230);
        taste(Qt::Key_Escape);
        EXPECT_EQ(elemente(), vorher + fall.erzeugt) << fall.knopf;
        if (fall.erzeugt) {
            EXPECT_EQ(model::objektart_lesen(elemente()), fall.art) << fall.knopf;
        }
        EXPECT_EQ(pw.klickstufe1, 1) << fall.knopf;
        // The next click starts a new element.
        const int32_t danach = elemente();
        klick(300, 300);
        EXPECT_EQ(elemente(), danach) << fall.knopf;
        taste(Qt::Key_Escape);
    }
}

// The right button ends every tool that collects points and keeps what was
// clicked, the polyline too: its segments run through the clicked points
// only, neither the rubber band's end nor the right click's point.
TEST_F(Anbindung, RechtsklickBeendetSammelndeWerkzeugeUndBehaeltDieEingabe)
{
    struct Tfall {
        const char* gruppe;
        const char* knopf;
        model::Tobjektart art;
        size_t erzeugt; // elements of that kind the right click creates
    };
    const Tfall faelle[] = {
        {"Toolbutton161", "ToolButton85", model::art_spline, 1},
        {"Toolbutton160", "ToolButton62", model::art_polygon, 1},
        {"Toolbutton160", "ToolButton127", model::art_spline, 1},
        {"Toolbutton161", "ToolButton122", model::art_linie, 2},
    };
    auto aktuelle = [](model::Tobjektart art) {
        std::vector<int32_t> r;
        for (int32_t p = 1; p <= pw.objektanzahl; ++p)
            if (model::objekt_aktuell(p) && model::objektart_lesen(p) == art) r.push_back(p);
        return r;
    };
    bereit();
    pw.fangen_aktiv = 0;
    ASSERT_FALSE(picking::koordinatenpanel.sichtbar);
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.knopf);
        knopf(fall.gruppe);
        knopf(fall.knopf);
        const size_t vorher = aktuelle(fall.art).size();
        klick(100, 100);
        klick(200, 120);
        klick(160, 220);
        maus(QEvent::MouseMove, 170, 230);
        maus(QEvent::MouseButtonPress, 170, 230, Qt::RightButton);
        maus(QEvent::MouseButtonRelease, 170, 230, Qt::RightButton);
        const auto neu = aktuelle(fall.art);
        ASSERT_EQ(neu.size(), vorher + fall.erzeugt);
        EXPECT_EQ(pw.klickstufe1, 1);
        if (fall.art == model::art_linie) {
            // The last segment ends at the last clicked point.
            double x1, y1, x2, y2;
            model::linienendpunkte_lesen(neu.back(), x1, y1, x2, y2);
            EXPECT_NEAR((x2 - pw.versatz_x) / pw.zoomfaktor, 160, 1e-6);
            EXPECT_NEAR((y2 - pw.versatz_y) / pw.zoomfaktor, 220, 1e-6);
        }
        // The next click starts a new element.
        const int32_t danach = elemente();
        klick(300, 300);
        EXPECT_EQ(elemente(), danach);
        taste(Qt::Key_Escape);
    }
}

TEST_F(Anbindung, EingabepanelPerKnopfPunkteTippenUndPolygonzugMitAbbrechen)
{
    bereit();
    QAction* k = fenster->aktion(QStringLiteral("ToolButton83"));
    ASSERT_NE(k, nullptr);
    EXPECT_FALSE(picking::koordinatenpanel.sichtbar);
    knopf("ToolButton83");
    EXPECT_TRUE(picking::koordinatenpanel.sichtbar);
    EXPECT_TRUE(k->isChecked());
    EXPECT_TRUE(kind<QWidget>("Koordinateneingabe")->isVisible());

    // A line from two typed points; the formula is evaluated.
    knopf("Toolbutton161");
    knopf("ToolButton119");
    ASSERT_EQ(pw.funktionsnummer, 1);
    const int32_t vorher = elemente();
    tippen("x1eingabe", QStringLiteral("100"));
    tippen("y1eingabe", QStringLiteral("50"));
    ok();
    EXPECT_EQ(pw.klickstufe2, 1);
    tippen("x2eingabe", QStringLiteral("2*20"));
    tippen("y2eingabe", QStringLiteral("0"));
    ok();
    ASSERT_EQ(elemente(), vorher + 1);
    EXPECT_EQ(model::objektart_lesen(elemente()), model::art_linie);

    // A polyline of three typed points, completed by "Abbrechen".
    knopf("ToolButton122");
    ASSERT_EQ(pw.funktionsnummer, 8);
    const int32_t vor_zug = elemente();
    tippen("x1eingabe", QStringLiteral("10"));
    tippen("y1eingabe", QStringLiteral("10"));
    ok();
    for (const char* x : {"30", "0"}) {
        tippen("x2eingabe", QString::fromLatin1(x));
        tippen("y2eingabe", QStringLiteral("25"));
        ok();
    }
    EXPECT_EQ(elemente(), vor_zug);
    kind<QToolButton>("BitBtn2")->click();
    ASSERT_GT(elemente(), vor_zug);
    EXPECT_EQ(pw.klickstufe1, 1);
    EXPECT_EQ(tools::werkzeugwerte.punkteingabe2, 0);

    // The button hides the panel again.
    knopf("ToolButton83");
    EXPECT_FALSE(picking::koordinatenpanel.sichtbar);
    EXPECT_FALSE(k->isChecked());
}

TEST_F(Anbindung, EingabepanelEntstehtBeimErstenZeigenMitDemStandDerEingabe)
{
    bereit();
    // Keys and mouse work do not need the panel before it is first shown.
    knopf("Toolbutton161");
    knopf("ToolButton119");
    ASSERT_EQ(pw.funktionsnummer, 1);
    for (int k : {Qt::Key_Return, Qt::Key_Escape}) taste(k);
    const int32_t vorher = elemente();
    klick(100, 100);
    maus(QEvent::MouseMove, 160, 130);
    ASSERT_EQ(pw.klickstufe2, 1);
    EXPECT_EQ(kind<QWidget>("Koordinateneingabe"), nullptr);
    TZeichenflaeche* z = fenster->Zeichenflaeche();
    const int hoehe = z->height();

    // Shown in the middle of the line, it takes the running stage from the
    // typed-entry state: the first point is done, the second one is typed.
    knopf("ToolButton83");
    auto* panel = kind<QWidget>("Koordinateneingabe");
    ASSERT_NE(panel, nullptr);
    QApplication::processEvents();
    EXPECT_TRUE(panel->isVisible());
    const auto& g2 = picking::koordinatenpanel.gruppen[2];
    EXPECT_EQ(kind<QLineEdit>("x2eingabe")->text(), g2.x.text);
    EXPECT_EQ(kind<QLineEdit>("y2eingabe")->text(), g2.y.text);
    EXPECT_FALSE(kind<QLineEdit>("x1eingabe")->isEnabled());
    EXPECT_TRUE(kind<QLineEdit>("x2eingabe")->isEnabled());
    EXPECT_EQ(panel->findChild<QLabel*>(QStringLiteral("Label19"))->text(), g2.x_beschriftung);
    // Below the scroll bar across the whole width, the surface giving way.
    EXPECT_EQ(z->height(), hoehe - panel->height());
    EXPECT_EQ(panel->width(), fenster->centralWidget()->width());
    EXPECT_EQ(panel->geometry().bottom(), fenster->centralWidget()->height() - 1);

    tippen("x2eingabe", QStringLiteral("40"));
    tippen("y2eingabe", QStringLiteral("0"));
    taste(Qt::Key_Return);
    ASSERT_EQ(elemente(), vorher + 1);
    EXPECT_EQ(model::objektart_lesen(elemente()), model::art_linie);

    knopf("ToolButton83");
    QApplication::processEvents();
    EXPECT_FALSE(panel->isVisible());
    EXPECT_EQ(z->height(), hoehe);
}

TEST_F(Anbindung, FormelnInZahlenfeldernWerdenBerechnet)
{
    bereit();
    const std::pair<QString, QString> faelle[] = {
        {"2*3", "6"}, {"SQRT(16)+1", "5"}, {"abc", "0"}, {"20000000", "10000000"}, {"(1+2)*1,5", "4.5"},
    };
    for (const auto& [text, erwartet] : faelle) {
        QString t = text;
        model::eingabefeld_pruefen(t, -10000000, 10000000);
        QString e = erwartet;
        e.replace(QLatin1Char('.'), platform::dezimaltrennzeichen());
        EXPECT_EQ(t, e) << text.toStdString();
    }
}

TEST_F(Anbindung, VarianteUeberKnopfGruppeUndRechtsklick)
{
    bereit();
    auto* opt = fenster::panels().optionen;
    ASSERT_NE(opt, nullptr);
    knopf("Toolbutton161");
    knopf("ToolButton28");
    EXPECT_EQ(pw.funktionsnummer, 2);
    auto* kreis = opt->gruppe(QStringLiteral("RadioGroup5"));
    EXPECT_TRUE(kreis->isVisible());
    EXPECT_FALSE(opt->gruppe(QStringLiteral("RadioGroup6"))->isVisible());
    // The right-click cycle through the circle's definitions.
    const int zyklus[] = {26, 15, 2};
    for (int n : zyklus) {
        rechtsklick("ToolButton28");
        EXPECT_EQ(pw.funktionsnummer, n);
    }
    // An item chosen in the shown group.
    kreis->findChildren<QRadioButton*>().at(1)->click();
    EXPECT_EQ(pw.funktionsnummer, 26);
    // The arc's group is hidden: a right click only steps its item, the
    // button then starts the new variant.
    rechtsklick("ToolButton33");
    EXPECT_EQ(pw.funktionsnummer, 26);
    knopf("ToolButton33");
    EXPECT_EQ(pw.funktionsnummer, 11);
    EXPECT_TRUE(opt->gruppe(QStringLiteral("RadioGroup6"))->isVisible());
    EXPECT_FALSE(kreis->isVisible());
}

TEST_F(Anbindung, LinienendenNurBeiDenLinienfunktionen)
{
    bereit();
    auto* at = fenster::panels().attribute;
    ASSERT_NE(at, nullptr);
    at->ComboBox27->setCurrentIndex(3);
    at->TrackBar5->setValue(-2);
    struct Tfall {
        const char* knopf;
        int anfang;
    };
    const Tfall faelle[] = {{"ToolButton119", 35}, {"ToolButton122", 0}, {"ToolButton204", 35}, {"ToolButton125", 0}};
    knopf("Toolbutton161");
    for (const auto& fall : faelle) {
        pw.linienanfang = 77;
        knopf(fall.knopf);
        EXPECT_EQ(pw.linienanfang, fall.anfang) << fall.knopf;
        EXPECT_EQ(at->ComboBox27->isVisible(), fall.anfang != 0) << fall.knopf;
    }
}

TEST_F(Anbindung, VerlassenBehaeltUndEckenzahlEntferntDasGummiband)
{
    bereit();
    knopf("Toolbutton161");
    knopf("ToolButton48");
    ASSERT_EQ(pw.funktionsnummer, 36);
    klick(150, 150);
    // The reference point stays; crosshair and rubber band come with the move.
    const QImage leer = fenster->Zeichenflaeche()->bild().copy();
    maus(QEvent::MouseMove, 200, 180);
    const QImage mit = fenster->Zeichenflaeche()->bild().copy();
    ASSERT_NE(mit, leer);
    // Leaving the surface in the second stage leaves the rubber band where it was.
    QEvent weg(QEvent::Leave);
    QApplication::sendEvent(fenster->Zeichenflaeche(), &weg);
    EXPECT_EQ(fenster->Zeichenflaeche()->bild(), mit);
    // Back in, a new corner count removes the old rubber band.
    maus(QEvent::MouseMove, 210, 190);
    ASSERT_NE(fenster->Zeichenflaeche()->bild(), leer);
    fenster::panels().optionen->feld(16)->setText(QStringLiteral("8"));
    EXPECT_EQ(pw.eckenzahl, 8);
    EXPECT_EQ(fenster->Zeichenflaeche()->bild(), leer);
}

TEST_F(Anbindung, UndoKnoepfeFolgenDemSpeicher)
{
    TFenster& f = bereit();
    QAction* zurueck = f.aktion(QStringLiteral("ToolButton21"));
    QAction* vor = f.aktion(QStringLiteral("ToolButton22"));
    knopf("Toolbutton161");
    knopf("ToolButton119");
    klick(100, 100);
    klick(200, 150);
    const int32_t gezeichnet = elemente();
    ASSERT_GT(gezeichnet, 0);
    f.Timer6Timer();
    EXPECT_TRUE(zurueck->isEnabled());
    EXPECT_FALSE(vor->isEnabled());
    // The button undoes the line; the next update offers redo only.
    zurueck->trigger();
    f.Timer6Timer();
    EXPECT_FALSE(zurueck->isEnabled());
    EXPECT_TRUE(vor->isEnabled());
    vor->trigger();
    f.Timer6Timer();
    EXPECT_TRUE(zurueck->isEnabled());
    EXPECT_FALSE(vor->isEnabled());
}

TEST_F(Anbindung, TransparenteFuellungUndUnbelegteWerkzeugeGrau)
{
    TFenster& f = bereit();
    knopf("Toolbutton160");
    knopf("ToolButton63");
    auto* opt = fenster::panels().optionen;
    opt->ComboBox1->setCurrentIndex(3);
    emit opt->ComboBox1->activated(3);
    EXPECT_EQ(pw.flaechen_transparent, 1);
    EXPECT_TRUE(opt->transparenzpanel->isVisible());
    // The bars may have moved the surface; Timer1 lets the crosshair follow again.
    QApplication::processEvents();
    pw.fadenkreuz_ungueltig = 0;
    klick(100, 100);
    klick(200, 160);
    ASSERT_GT(elemente(), 0);
    uint8_t transparenz = 0;
    model::transparenz_lesen(elemente(), transparenz);
    EXPECT_EQ(transparenz, 128);
    opt->ComboBox1->setCurrentIndex(0);
    emit opt->ComboBox1->activated(0);
    EXPECT_EQ(pw.flaechen_transparent, 0);
    // A tool button is usable exactly while its family is registered.
    QAction* fase = f.aktion(QStringLiteral("ToolButton94"));
    auto& familie = model::werkzeugfamilie(model::Tfamilie::werkzeug);
    const model::Twerkzeugfamilie gemerkt = familie;
    familie.klick[1] = nullptr;
    f.unverbundene_befehle_sperren();
    EXPECT_FALSE(fase->isEnabled());
    familie.klick[1] = [](const model::Tklick&) {};
    f.unverbundene_befehle_sperren();
    EXPECT_TRUE(fase->isEnabled());
    familie = gemerkt;
    EXPECT_TRUE(f.aktion(QStringLiteral("ToolButton119"))->isEnabled());
}

TEST_F(Anbindung, FangschalterUndF3)
{
    pw.fangen_buttons = {};
    pw.fangen_buttons[6] = 1; // "Fangen auf Kanten" from the settings
    TFenster& f = bereit();
    struct Tfall {
        const char* knopf;
        uint8_t model::Tprogrammwerte::*schalter;
        int index;
    };
    using P = model::Tprogrammwerte;
    const Tfall faelle[] = {
        {"ToolButton24", &P::fangen_endpunkte, 0},          {"ToolButton26", &P::fangen_quadranten, 2},
        {"ToolButton45", &P::fangen_schnitt_linie_kreis, 4}, {"ToolButton195", &P::fangen_schnitt_polygone, 8},
    };
    EXPECT_EQ(pw.fangen_kanten, pw.fangen_buttons[6]);
    EXPECT_EQ(f.aktion(QStringLiteral("ToolButton47"))->isChecked(), pw.fangen_buttons[6] == 1);
    for (const auto& fall : faelle) {
        const uint8_t vorher = pw.*(fall.schalter);
        knopf(fall.knopf);
        EXPECT_EQ(pw.*(fall.schalter), 1 - vorher) << fall.knopf;
        EXPECT_EQ(pw.fangen_buttons[size_t(fall.index)], 1 - vorher) << fall.knopf;
        knopf(fall.knopf);
        EXPECT_EQ(pw.*(fall.schalter), vorher) << fall.knopf;
    }
    // F3 turns snapping off: the buttons grey, the modes stay; again on.
    pw.fangen_aktiv = 1;
    pw.fangen_endpunkte = 1;
    f.aktion(QStringLiteral("Fangeneinaus1"))->trigger();
    EXPECT_EQ(pw.fangen_aktiv, 0);
    EXPECT_FALSE(f.aktion(QStringLiteral("ToolButton24"))->isEnabled());
    EXPECT_EQ(pw.fangen_endpunkte, 1);
    f.aktion(QStringLiteral("Fangeneinaus1"))->trigger();
    EXPECT_TRUE(f.aktion(QStringLiteral("ToolButton24"))->isEnabled());
    // Without a scope switch F3 cannot enable them.
    pw.fangen_afap = pw.fangen_sfap = pw.fangen_sfsp = 0;
    f.aktion(QStringLiteral("Fangeneinaus1"))->trigger();
    f.aktion(QStringLiteral("Fangeneinaus1"))->trigger();
    EXPECT_FALSE(f.aktion(QStringLiteral("ToolButton24"))->isEnabled());
}

} // namespace

TEST_F(Anbindung, VorgabeschraffurUndTexturErreichenDieFlaechenwerkzeuge)
{
    // A texture folder with one red and blue chequered picture.
    ASSERT_TRUE(QDir().mkpath(pfad(QStringLiteral("Texturen"))));
    QImage muster(16, 16, QImage::Format_RGB32);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) muster.setPixel(x, y, ((x / 4 + y / 4) % 2) ? qRgb(255, 0, 0) : qRgb(0, 0, 255));
    ASSERT_TRUE(muster.save(pfad(QStringLiteral("Texturen/karo.png"))));
    TFenster& f = bereit();
    ASSERT_EQ(pw.texturbibliothek.size(), 1u);
    EXPECT_EQ(pw.texturauswahl, 0);
    // One own hatch file in the hatch folder.
    const QString schraffur = QStringLiteral("Gut()") + pw.schraffurkennzahl;
    ASSERT_TRUE(QFile::copy(testdaten(QStringLiteral("render/dsc/Gut.DSC")),
                            pw.schraffurordner + schraffur + QStringLiteral(".DSC")));

    struct Tfall {
        int modus;       // item of the fill-mode box
        const char* name;
    };
    const Tfall faelle[] = {{0, "plain"}, {1, "hatch"}, {2, "texture"}};
    knopf("Toolbutton160");
    knopf("ToolButton62");
    auto* opt = fenster::panels().optionen;
    // Right of the origin's axis lines.
    int x = 130;
    std::vector<QRect> innen;
    std::vector<int32_t> flaechen;
    for (const auto& fall : faelle) {
        opt->ComboBox1->setCurrentIndex(fall.modus);
        emit opt->ComboBox1->activated(fall.modus);
        QApplication::processEvents();
        pw.fadenkreuz_ungueltig = 0;
        klick(x, 100);
        klick(x + 120, 100);
        klick(x + 120, 220);
        klick(x, 220);
        maus(QEvent::MouseMove, x + 1, 221);
        taste(Qt::Key_Escape);
        flaechen.push_back(elemente());
        innen.push_back(QRect(x + 30, 130, 60, 60));
        x += 140; // the fill lists at the right take their share of the width
    }
    EXPECT_TRUE(model::polygon_datensatz(flaechen[0])->schraffur.schraffurname.isEmpty());
    EXPECT_EQ(model::polygon_datensatz(flaechen[1])->schraffur.schraffurname, schraffur);
    EXPECT_EQ(model::polygon_datensatz(flaechen[2])->schraffur.texturnummer, 1);

    // Away from the areas, so that the crosshair crosses none of them.
    maus(QEvent::MouseMove, 900, 650);
    f.Figurzeichnen();
    const QImage bild = fenster->Zeichenflaeche()->bild().copy();
    auto farben = [&](const QRect& r) {
        QSet<QRgb> s;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x) s.insert(bild.pixel(x, y) & 0xFFFFFF);
        return s;
    };
    EXPECT_EQ(farben(innen[0]).size(), 1) << "a plain area is one colour";
    EXPECT_GE(farben(innen[1]).size(), 2) << "the hatch lines show";
    const QSet<QRgb> textur = farben(innen[2]);
    EXPECT_TRUE(textur.contains(0xFF0000) && textur.contains(0x0000FF)) << "the texture shows";
}

TEST_F(Anbindung, Timer6GibtEinfuegenUndArtbefehleNachInhaltFrei)
{
    TFenster& f = bereit();
    QApplication::clipboard()->clear();
    f.Timer6Timer();
    QAction* einfuegen = f.aktion(QStringLiteral("Einfgen1"));
    QAction* linien = f.aktion(QStringLiteral("Linien2"));
    QAction* polygone = f.aktion(QStringLiteral("Polygone1"));
    ASSERT_TRUE(einfuegen && linien && polygone);
    EXPECT_FALSE(einfuegen->isEnabled()) << "an empty clipboard offers nothing to paste";
    EXPECT_FALSE(linien->isEnabled()) << "an empty drawing has no lines to select";

    knopf("Toolbutton161");
    knopf("ToolButton119");
    klick(100, 100);
    klick(200, 150);
    auto* d = new QMimeData;
    d->setData(platform::clipformat_zeichnung_mime, QByteArray("x"));
    QApplication::clipboard()->setMimeData(d);
    f.Timer6Timer();
    EXPECT_TRUE(einfuegen->isEnabled());
    EXPECT_TRUE(f.aktion(QStringLiteral("ToolButton140"))->isEnabled());
    EXPECT_TRUE(linien->isEnabled());
    EXPECT_TRUE(f.aktion(QStringLiteral("Linien5"))->isEnabled());
    EXPECT_FALSE(polygone->isEnabled());
    // The only layer cannot be deleted: its command stays greyed.
    EXPECT_FALSE(f.aktion(QStringLiteral("AktuellenPlanteillschen1"))->isEnabled());
    linien->trigger();
    EXPECT_EQ(model::auswahlmarke_lesen(elemente()), 1) << "the enabled entry selects the line";
    QApplication::clipboard()->clear();
}

namespace {

// Pixels of one colour inside a rectangle of the surface's picture.
int pixel_in(const QImage& b, const QRect& r, QRgb farbe)
{
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (b.valid(x, y) && (b.pixel(x, y) & 0xFFFFFF) == (farbe & 0xFFFFFF)) ++n;
    return n;
}

} // namespace

struct Tblinkfall {
    const char* name;
    bool escape;    // Escape ends the tool, otherwise its second click
    bool blinken;   // blink setting on: erase and draw in turn
};

class Blinken : public Anbindung, public ::testing::WithParamInterface<Tblinkfall> {};

TEST_P(Blinken, BezugselementBlinktBisDasWerkzeugEndet)
{
    // The middle of a diagonal reference line, away from where the cursor rests.
    const QRect mitte(170, 170, 80, 80);
    const QRgb gruen = qRgb(0, 255, 0);
    const Tblinkfall fall = GetParam();
    {
        TFenster& f = bereit();
        pw.fangen_aktiv = 0;
        files::dateiwerte.blinkmodus = fall.blinken;
        files::dateiwerte.blinkfarbe = 65280;
        ASSERT_TRUE(model::linie_hinzufuegen(0, 100, 100, 300, 300));
        model::schritt_beginnen();
        model::undoschritt_setzen(pw.einfuegeposition, pw.undoschritt);
        model::undotausch_setzen(pw.einfuegeposition, 0);
        const int32_t bezug = pw.einfuegeposition;
        pw.teilaufbau = 0;
        f.Figurzeichnen();
        QTimer* t5 = f.timer(QStringLiteral("Timer5"));
        ASSERT_NE(t5, nullptr);
        EXPECT_FALSE(t5->isActive());
        // The test gives the ticks itself; the click's double-click wait
        // must not run the timer meanwhile.
        const QSignalBlocker ohne_ticks(t5);

        knopf("Toolbutton165");
        knopf("ToolButton116"); // angle bisector: its first line is highlighted
        ASSERT_EQ(pw.funktionsnummer, 212);
        klick(150, 150);
        maus(QEvent::MouseMove, 340, 60);
        ASSERT_EQ(tools::werkzeugwerte.messobjekt_position, bezug);
        EXPECT_TRUE(t5->isActive()) << "picking the reference starts the highlight";
        EXPECT_TRUE(fenster::zeichenanschluesse().blinktimer_aktiv());

        const QImage normal = f.Zeichenflaeche()->bild().copy();
        const int schwarz = pixel_in(normal, mitte, qRgb(0, 0, 0));
        ASSERT_GT(schwarz, 40) << "the line is drawn";
        f.Timer5Timer();
        const QImage erster = f.Zeichenflaeche()->bild().copy();
        if (!fall.blinken) {
            EXPECT_EQ(pixel_in(erster, mitte, gruen), schwarz) << "shown in the blink colour";
            f.Timer5Timer();
            EXPECT_EQ(pixel_in(f.Zeichenflaeche()->bild(), mitte, gruen), schwarz) << "and stays so";
        } else {
            EXPECT_EQ(pixel_in(erster, mitte, qRgb(0, 0, 0)), 0) << "erased for the short phase";
            EXPECT_EQ(t5->interval(), 50);
            f.Timer5Timer();
            EXPECT_EQ(pixel_in(f.Zeichenflaeche()->bild(), mitte, qRgb(0, 0, 0)), schwarz) << "drawn again";
            EXPECT_EQ(t5->interval(), 350);
            f.Timer5Timer();
        }

        if (fall.escape)
            taste(Qt::Key_Escape);
        else
            klick(340, 60);
        EXPECT_TRUE(t5->isActive()) << "the timer ends the highlight at its next tick";
        f.Timer5Timer();
        EXPECT_FALSE(t5->isActive());
        EXPECT_FALSE(fenster::zeichenanschluesse().blinktimer_aktiv());
        const QImage danach = f.Zeichenflaeche()->bild();
        EXPECT_EQ(pixel_in(danach, mitte, gruen), 0);
        EXPECT_EQ(danach.copy(mitte), normal.copy(mitte)) << "the line looks as before the pick";
        // Ticks after the end change nothing.
        f.Timer5Timer();
        EXPECT_EQ(f.Zeichenflaeche()->bild().copy(mitte), normal.copy(mitte));
    }
}

INSTANTIATE_TEST_SUITE_P(Faelle, Blinken,
                         ::testing::Values(Tblinkfall{"Escape", true, false}, Tblinkfall{"Klick", false, false},
                                           Tblinkfall{"Blinkmodus", true, true}),
                         [](const auto& i) { return std::string(i.param.name); });

TEST_F(Anbindung, Timer6GibtSymbolTuerUndTransparenzNachInhaltFrei)
{
    TFenster& f = bereit();
    pw.transparenz_anzeigen = 1;
    auto an = [&](const char* name) {
        QAction* a = f.aktion(QString::fromLatin1(name));
        return a && a->isEnabled();
    };
    // A group named after a symbol file, a door group and a transparent area.
    auto gruppe = [](const QString& name) {
        ASSERT_TRUE(model::gruppenanfang_hinzufuegen());
        const int32_t anfang = pw.einfuegeposition;
        ASSERT_NE(model::gruppe_datensatz(anfang), nullptr);
        model::gruppe_datensatz(anfang)->name = name;
        ASSERT_TRUE(model::linie_hinzufuegen(0, 100, 100, 200, 200));
        ASSERT_TRUE(model::gruppenende_hinzufuegen());
    };
    f.Timer6Timer();
    for (const char* n : {"Symbole2", "Symbole3", "Tren1", "Fenster1", "Wnde1", "Transparenzen1"})
        EXPECT_FALSE(an(n)) << n << " with an empty drawing";

    model::schritt_beginnen();
    gruppe(QStringLiteral("c:\\symbole\\tisch.sym"));
    gruppe(QString::fromUtf8("Tür"));
    for (int32_t p = 1; p <= pw.einfuegeposition; ++p) {
        model::undoschritt_setzen(p, pw.undoschritt);
        model::undotausch_setzen(p, 0);
    }
    f.Timer6Timer();
    EXPECT_TRUE(an("Symbole2"));
    EXPECT_TRUE(an("Symbole3"));
    // "Türe&n", "F&enster" and "&Wände" select nothing yet: out of sight
    // since the first activation, a door group offers none of them.
    for (const char* n : {"Tren1", "Fenster1", "Wnde1"})
        EXPECT_FALSE(f.aktion(QLatin1String(n))->isVisible() || an(n)) << n;
    EXPECT_FALSE(an("Transparenzen1")) << "nothing transparent yet";

    pw.polygonpunktanzahl = 5;
    const double ecken[5][2] = {{300, 300}, {400, 300}, {400, 380}, {300, 380}, {300, 300}};
    for (int i = 0; i < 5; ++i) pw.polygonpunkte_x[i + 1] = ecken[i][0], pw.polygonpunkte_y[i + 1] = ecken[i][1];
    pw.aktueller_linienstil = -1;
    ASSERT_TRUE(model::polygon_hinzufuegen(0x00C0C0));
    pw.aktueller_linienstil = 1;
    model::undoschritt_setzen(pw.einfuegeposition, pw.undoschritt);
    model::undotausch_setzen(pw.einfuegeposition, 0);
    model::transparenz_setzen(pw.einfuegeposition, 50);
    f.Timer6Timer();
    EXPECT_TRUE(an("Transparenzen1"));
    EXPECT_EQ(fenster::fensterwerte.transparenz_sichtbar, 1);
    // Transparency switched off in the display offers nothing.
    pw.transparenz_anzeigen = 0;
    f.Timer6Timer();
    EXPECT_FALSE(an("Transparenzen1"));
}

// The kind entries follow what is shown: a kind met only inside a hidden
// symbol group or only undone offers nothing, and the group's end lets the
// elements after it count again.
TEST_F(Anbindung, Timer6GibtArtenNurFuerGezeigteElementeFrei)
{
    TFenster& f = bereit();
    auto an = [&](const char* name) {
        QAction* a = f.aktion(QString::fromLatin1(name));
        return a && a->isEnabled();
    };
    auto stempeln = [] {
        model::undoschritt_setzen(pw.einfuegeposition, pw.undoschritt);
        model::undotausch_setzen(pw.einfuegeposition, 0);
    };
    model::schritt_beginnen();
    pw.sichtbar_symbole = 0;
    ASSERT_TRUE(model::gruppenanfang_hinzufuegen());
    stempeln();
    model::gruppe_datensatz(pw.einfuegeposition)->name = QStringLiteral("tisch.sym");
    pw.polygonpunktanzahl = 4;
    const double ecken[4][2] = {{300, 300}, {400, 300}, {400, 380}, {300, 300}};
    for (int i = 0; i < 4; ++i) pw.polygonpunkte_x[i + 1] = ecken[i][0], pw.polygonpunkte_y[i + 1] = ecken[i][1];
    ASSERT_TRUE(model::polygon_hinzufuegen(0));
    stempeln();
    ASSERT_TRUE(model::bogen_hinzufuegen(0, 350, 340, 20, 20, 0, 360, 0));
    stempeln();
    ASSERT_TRUE(model::gruppenende_hinzufuegen());
    stempeln();
    ASSERT_TRUE(model::linie_hinzufuegen(0, 100, 100, 200, 200));
    stempeln();
    ASSERT_TRUE(model::bogen_hinzufuegen(0, 150, 140, 20, 20, 0, 360, 0)); // never stamped: undone
    f.Timer6Timer();
    EXPECT_TRUE(an("Linien2"));
    EXPECT_FALSE(an("Polygone1")) << "only inside the hidden symbol";
    EXPECT_FALSE(an("KreiseEllipsen1")) << "hidden or undone";

    pw.sichtbar_symbole = 1;
    f.Timer6Timer();
    EXPECT_TRUE(an("Polygone1"));
    EXPECT_TRUE(an("KreiseEllipsen1"));
}

// A dimension's text box picked with the pointer is moved by typed
// coordinates: applying them keeps the picked box instead of dropping it.
TEST_F(Anbindung, GetippteKoordinatenBehaltenDenGewaehltenMasstext)
{
    bereit();
    knopf("Toolbutton167");
    knopf("ToolButton92");
    for (auto [x, y] : {std::pair{100, 300}, {400, 300}, {250, 390}}) {
        pw.fadenkreuz_ungueltig = 0;
        klick(x, y);
    }
    ASSERT_EQ(model::objektart_lesen(elemente()), model::art_bemassung);
    knopf("ToolButton83");
    knopf("Toolbutton9");
    // The text stands just above the dimension line.
    for (int y = 370; y < 390 && !pw.masstext_gewaehlt; ++y) {
        pw.fadenkreuz_ungueltig = 0;
        klick(250, y);
    }
    ASSERT_EQ(pw.masstext_gewaehlt, 1);
    const double links = picking::pickingwerte.masstext_ecken_x[1];

    // Press on the box at the reference point, release 20 units to the right.
    kind<QCheckBox>("CheckBox1")->setChecked(true);
    tippen("x1eingabe", QStringLiteral("0"));
    tippen("y1eingabe", QStringLiteral("0"));
    ok();
    ASSERT_EQ(pw.funktionsnummer, model::fnr::verschieben);
    kind<QCheckBox>("CheckBox4")->setChecked(true);
    tippen("x2eingabe", QStringLiteral("20"));
    tippen("y2eingabe", QStringLiteral("0"));
    ok();
    EXPECT_EQ(pw.masstext_gewaehlt, 1);
    EXPECT_EQ(pw.auswahl_vorhanden, 1);
    EXPECT_NEAR(picking::pickingwerte.masstext_ecken_x[1] - links, 20 / pw.einheitenfaktor / pw.massstab, 1e-6);
}

// Editing the text panel's angle box holds the window's Timer2 and lets it
// run again on leaving.
TEST_F(Anbindung, TextwinkelfeldHaeltTimer2An)
{
    bereit();
    QTimer* t = fenster->findChild<QTimer*>(QStringLiteral("Timer2"));
    ASSERT_NE(t, nullptr);
    auto* feld = static_cast<QWidget*>(fenster::textpanel()->TextwinkelCL);
    ASSERT_NE(feld, nullptr);
    t->start();
    QFocusEvent rein(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(feld, &rein);
    EXPECT_FALSE(t->isActive());
    QFocusEvent raus(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(feld, &raus);
    EXPECT_TRUE(t->isActive());
}

// The style the start sets up hands out the tool bars' overflow pictures
// from one copy: they are those of the plain style, in both directions and
// orientations, and a bar's overflow button shows them.
TEST(Leistenstil, UeberlaufbilderGleichenDenenDesStils)
{
    const auto meldung = platform::oberflaeche().meldung;
    fenster::oberflaeche_grundlagen_einrichten();
    platform::oberflaeche().meldung = meldung;
    auto* stil = qobject_cast<QProxyStyle*>(QApplication::style());
    ASSERT_NE(stil, nullptr);
    for (auto bild : {QStyle::SP_ToolBarHorizontalExtensionButton, QStyle::SP_ToolBarVerticalExtensionButton})
        for (auto richtung : {Qt::LeftToRight, Qt::RightToLeft}) {
            SCOPED_TRACE(int(bild) * 10 + int(richtung));
            QStyleOption opt;
            opt.direction = richtung;
            for (int zweimal = 0; zweimal < 2; ++zweimal) {
                const QIcon icon = stil->standardIcon(bild, &opt), einfach = stil->baseStyle()->standardIcon(bild, &opt);
                ASSERT_EQ(icon.availableSizes(), einfach.availableSizes());
                for (const QSize& s : einfach.availableSizes())
                    EXPECT_EQ(icon.pixmap(s).toImage(), einfach.pixmap(s).toImage());
            }
        }
    QToolBar leiste;
    leiste.addAction(QStringLiteral("A"));
    const auto* knopf = leiste.findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button"));
    ASSERT_NE(knopf, nullptr);
    QStyleOption opt;
    opt.initFrom(knopf);
    const QIcon einfach = stil->baseStyle()->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton, &opt);
    EXPECT_EQ(knopf->icon().pixmap(16).toImage(), einfach.pixmap(16).toImage());
}
