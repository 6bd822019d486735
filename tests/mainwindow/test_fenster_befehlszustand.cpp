// Which commands the started window offers for what is selected: every
// entry and submenu of "Bearbeiten" and "Auswahl" and the buttons that act
// on the selection, for nothing selected, one element, several, a group, a
// locked element clicked and an open transform panel, with the selection
// made by clicks and the states set as the program sets them (the click's
// own update and the periodic tick). An entry the user can reach must do
// something; the submenus a selection enables open and work.

#include "maus_test.h"
#include "mainwindow/befehlsbindung.h"
#include "model/auswahl.h"
#include "model/elementzugriff.h"
#include "model/funktionen.h"
#include "model/gruppen.h"
#include "model/objektspeicher.h"
#include "model/programmwerte.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QMenu>
#include <QMenuBar>
#include <QElapsedTimer>
#include <functional>
#include <cmath>
#include <map>
#include <tuple>

using model::pw;

namespace {

class Befehlszustand : public Maustest {
protected:
    TFenster& bereit()
    {
        TFenster& f = Fenstertest::bereit();
        // No sheet edge to grab under the clicks; the view as the first paints leave it.
        pw.blattdarstellung = 0;
        warten_bis([] { return false; }, 100);
        return f;
    }
    // The adders take view points.
    // A line between two view points, current in a step of its own.
    static int32_t linie(QPoint a, QPoint b)
    {
        model::schritt_beginnen();
        model::linie_hinzufuegen(0, a.x(), a.y(), b.x(), b.y());
        model::undoschritt_setzen(pw.einfuegeposition, pw.undoschritt);
        model::undotausch_setzen(pw.einfuegeposition, 0);
        return pw.einfuegeposition;
    }
    static int32_t kreis(QPoint m, int r)
    {
        model::schritt_beginnen();
        model::bogen_hinzufuegen(0, m.x(), m.y(), r, r, 0, 360, 0);
        model::undoschritt_setzen(pw.einfuegeposition, pw.undoschritt);
        model::undotausch_setzen(pw.einfuegeposition, 0);
        return pw.einfuegeposition;
    }
    static std::vector<int32_t> markiert()
    {
        std::vector<int32_t> r;
        for (int32_t p = 1; p <= pw.einfuegeposition; ++p)
            if (model::objekt_aktuell(p) && model::auswahlmarke_lesen(p)) r.push_back(p);
        return r;
    }
    void zeiger() { knopf("Toolbutton9"); }

    // Whether the user can reach the action: it and every menu above it are enabled.
    bool erreichbar(const QAction* a) const
    {
        if (!a->isEnabled()) return false;
        for (QObject* o : a->associatedObjects()) {
            const auto* m = qobject_cast<const QMenu*>(o);
            if (!m) continue;
            if (!m->isEnabled() || !m->menuAction()->isEnabled()) return false;
            return erreichbar(m->menuAction());
        }
        return true;
    }
    // The entries of a menu and of its submenus, separators left out.
    static void eintraege(const QMenu* m, std::vector<QAction*>& alle)
    {
        for (QAction* a : m->actions()) {
            if (a->isSeparator()) continue;
            alle.push_back(a);
            if (a->menu()) eintraege(a->menu(), alle);
        }
    }

    static void mausklick(QWidget* w, QPoint p)
    {
        const QPointF global = w->mapToGlobal(QPointF(p));
        QMouseEvent bewegung(QEvent::MouseMove, QPointF(p), global, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(w, &bewegung);
        QMouseEvent druck(QEvent::MouseButtonPress, QPointF(p), global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(w, &druck);
        QMouseEvent los(QEvent::MouseButtonRelease, QPointF(p), global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(w, &los);
    }
    // Opens the window's menu `oben` and chooses the entries of `weg` in turn
    // by mouse clicks on the open menus, as the user does.
    void ueber_menue(const char* oben, std::initializer_list<const char*> weg)
    {
        QMenu* m = fenster->menue(QLatin1String(oben));
        ASSERT_TRUE(m) << oben;
        QMenuBar* leiste = fenster->menuBar();
        mausklick(leiste, leiste->actionGeometry(m->menuAction()).center());
        ASSERT_TRUE(warten_bis([m] { return m->isVisible(); })) << oben;
        for (const char* name : weg) {
            QAction* a = fenster->aktion(QLatin1String(name));
            ASSERT_TRUE(a) << name;
            ASSERT_TRUE(m->actions().contains(a)) << name;
            mausklick(m, m->actionGeometry(a).center());
            if (QMenu* unter = a->menu()) {
                ASSERT_TRUE(warten_bis([unter] { return unter->isVisible(); })) << name << " opens";
                m = unter;
            }
        }
        EXPECT_TRUE(warten_bis([m] { return !m->isVisible(); })) << "the chosen entry closes the menu";
        // The window is active again, as a desktop makes it when its menu
        // closes, and its timer has lifted the crosshair block of the change.
        warten_bis([] { return false; }, 100);
        fenster->activateWindow();
        EXPECT_TRUE(warten_bis([this] {
            return fenster->isActiveWindow() && fenster::fensterwerte.eingabebereitschaft == 1 &&
                   pw.fadenkreuz_ungueltig == 0;
        }));
    }

};

// Expected states: one letter per state (E enabled and reachable, D not),
// in the order of `zustaende` below.
struct Tsoll {
    const char* name;
    const char* soll;
};

// The summary table of the selection-dependent states, with what the
// commands do: an entry with no action, and a submenu none of whose entries
// has one, stays greyed; the select-by-kind rows follow the kinds drawn
// (lines here), the undo buttons the steps, paste the clipboard.
//                                      none, one, several, group, locked, panel
const Tsoll tabelle[] = {
    // "Bearbeiten"
    {"Undo1", "EEEEED"},
    {"Redo1", "DDDDDD"},
    {"Ausschneiden1", "DDDDDD"}, // no action
    {"Kopieren1", "DDDDDD"},     // no action
    {"Einfgen1", "DDDDDD"},      // empty clipboard
    {"Drehen1", "DEEEDD"},
    {"Spiegeln1", "DEEEDD"},
    {"MitKopie1", "DEEEDD"},
    {"OhneKopie1", "DEEEDD"},
    {"Duplizieren1", "DEEEDD"},
    {"DuplizierenaufalleEbenen1", "EEEEED"},
    {"MarkiertenBereich1", "DEEEDD"},
    {"Lschenaller1", "EEEEED"},
    {"Lschenallerdoppelten1", "DDDDDD"}, // rows without action
    {"Gruppieren2", "DDEDDD"},
    {"Gruppeauflsen2", "DDDEDD"},
    {"GruppeauflseninklUntergruppen2", "EEEEED"},
    {"Aufreihen1", "DDDDDD"}, // rows without action
    {"Ausrichten1", "DDEEDD"},
    {"Links1", "DDEEDD"},
    {"Oben1", "DDEEDD"},
    {"Rechts1", "DDEEDD"},
    {"Unten1", "DDEEDD"},
    {"horizontalzentriert1", "DDEEDD"},
    {"vertikalzentriert1", "DDEEDD"},
    {"UmMittelpunktzentriert1", "DDEEDD"},
    {"Ordnen1", "DEEEDD"},
    {"Nachvornebringen1", "DEEEDD"},
    {"Nachhintenbringen1", "DEEEDD"},
    {"Farbesuchen1", "EEEEED"},
    {"Farben1", "DDDDDD"}, // rows without action
    {"Eigenschaftenersetzen1", "DDDDDD"}, // no action
    {"Fixieren1", "DEEEDD"},
    {"Fixierunglsen1", "EEEEED"},
    {"Fixierungtemporrdeaktivieren1", "EEEEED"},
    {"AufgezogenenRahmenanzeigen1", "DDDDDD"}, // hidden
    {"VerschiebenteilmarkierterObjekte1", "DDDDDD"}, // hidden
    {"Rahmenheraustrennen1", "DDDDDD"}, // hidden
    {"Ausschneiden2", "DDDDDD"},
    {"Kopieren2", "DDDDDD"},
    {"Eigenschaftsuchen1", "DDDDDD"}, // hidden
    // "Auswahl"
    {"Alles1", "DDDDDD"},            // no action
    {"Auswahlaufheben1", "DDDDDD"},  // no action
    {"Auswahlumkehren1", "DDDDDD"},  // no action
    {"AktiverPlanteil1", "EEEEED"},
    {"AktiveEbene2", "DDDDDD"}, // hidden while the layer shows no sub-layers
    {"Gruppe1", "EEEEED"},
    {"Auswahlaller1", "EEEEED"},
    {"Auswahlaufhebenfralle1", "DEEEDD"},
    {"Auswahlaufhebenauerfralle1", "DEEEDD"},
    {"AuswahlnachEigenschaft1", "EEEEED"},
    {"AktuelleFarbe1", "EEEEED"},
    {"AktuellerStift1", "EEEEED"},
    {"AktuellerLinienstil1", "EEEEED"},
    {"Winkel1", "EEEEED"},
    // Entries of other menus that follow the selection.
    {"Texteigenschaften1", "DEEEDD"},
    {"Definieren1", "DEEEDD"},
    {"Texturen1", "DEEEDD"},
    // Buttons acting on the selection: the tool bar's and the pointer bar's.
    {"ToolButton138", "DDDDDD"}, // no action
    {"ToolButton139", "DDDDDD"}, // no action
    {"ToolButton140", "DDDDDD"}, // empty clipboard
    {"Toolbutton36", "DEEEDE"},
    {"Toolbutton72", "DEEEDE"},
    {"Toolbutton77", "DEEEDE"},
    {"Toolbutton146", "DEEEDE"},
    {"SpeedButton61", "DEEEDE"},
    {"Toolbutton144", "DEEEDE"},
    {"toolbutton124", "DEEEDE"},
    {"Toolbutton134", "DEEEDE"},
    {"Toolbutton136", "DEEEDE"},
    {"Toolbutton137", "DEEEDE"},
};

// The rows of the four kind submenus (select, delete, deselect, keep only)
// and the entries only the select submenu has; lines are the one kind drawn.
struct Tartzeile {
    const char* namen[4];
    bool gezeichnet;
};
const Tartzeile artzeilen[] = {
    {{"Vermaungen2", "Vermaungen1", "Bemaungen1", "Bemaungen2"}, false},
    {{"Bitmaps3", "Bitmaps2", "Bitmaps4", "Bitmaps5"}, false},
    {{"Flchen3", "Flchen2", "Flchen4", "Flchen5"}, false},
    {{"Freihandobjekte1", "Freihandobjekte2", "Freihandobjekte3", "Freihandobjekte4"}, false},
    {{"Fllungen1", "Fllungen2", "Fllungen3", "Fllungen4"}, false},
    {{"Hilfslinien4", "Hilfslinien3", "Hilfslinien1", "Hilfslinien5"}, false},
    {{"KreiseEllipsen1", "KreiseEllipsen2", "KreiseEllipsen3", "KreiseundEllipsen1"}, false},
    {{"Linien2", "Linien3", "Linien4", "Linien5"}, true},
    {{"Metafiles1", "Metafiles2", "Metafiles3", "Metafiles4"}, false},
    {{"Polygone1", "Polygone3", "Polygone2", "Polygone4"}, false},
    {{"Schraffuren3", "Schraffuren2", "Schraffuren4", "Schaffuren1"}, false},
    {{"SplinesBezierkurven1", "SplinesBezerkurven1", "SplinesBezerkurven2", "SplinesBzierkurven1"}, false},
    {{"Beschriftungen3", "Beschriftungen2", "Texte1", "Texte2"}, false},
    {{"Texturen2", "Texturen3", "Texturen4", "Texturen6"}, false},
    {{"Transparenzen1", "Transparenzen2", "Transparenzen3", "Transparenzen4"}, false},
    {{"Verlufe1", "Verlufe2", "Verlufe3", "Verlufe4"}, false},
    {{"Symbole2", "Symbole3", "Symbole4", nullptr}, false},
    {{"Fenster1", nullptr, nullptr, nullptr}, false},
    {{"Tren1", nullptr, nullptr, nullptr}, false},
    {{"Wnde1", nullptr, nullptr, nullptr}, false},
};

TEST_F(Befehlszustand, EveryEntryFollowsTheSelectionAsTheTableSays)
{
    QApplication::clipboard()->clear();
    TFenster& f = bereit();
    const QPoint a1(100, 100), a2(250, 100), b1(100, 160), b2(250, 160);
    const int32_t a = linie(a1, a2);
    const int32_t b = linie(b1, b2);
    // Two lines made one group, and a locked line.
    const int32_t g1 = linie({320, 100}, {470, 100});
    const int32_t g2 = linie({320, 160}, {470, 160});
    model::auswahlmarke_setzen(g1, 1);
    model::auswahlmarke_setzen(g2, 1);
    model::auswahl_auswerten();
    model::aenderungskopie_anlegen(pw.funktionsnummer);
    pw.gruppenname = QStringLiteral("unbenannte Gruppe");
    model::auswahl_gruppieren();
    model::auswahl_aufheben(pw.funktionsnummer);
    const int32_t l = linie({100, 260}, {250, 260});
    model::fixiermarke_setzen(l, 1);
    f.Figurzeichnen();
    zeiger();

    struct Tzustand {
        const char* name;
        std::function<void()> herstellen;
        std::function<void()> pruefen;
    };
    const Tzustand zustaende[] = {
        {"nothing selected", [&] { klick({560, 400}); }, [&] { EXPECT_TRUE(markiert().empty()); }},
        {"one element", [&] { klick({175, 100}); }, [&] { EXPECT_EQ(markiert(), std::vector<int32_t>{a}); }},
        {"several", [&] { ziehen({80, 80}, {270, 180}); },
         [&] { EXPECT_EQ(markiert(), (std::vector<int32_t>{a, b})); }},
        {"a group", [&] { klick({395, 100}); }, [&] { EXPECT_EQ(markiert().size(), 4u) << "begin, two lines, end"; }},
        {"a locked element", [&] { klick({175, 260}); }, [&] { EXPECT_TRUE(markiert().empty()); }},
        {"a transform panel", [&] {
             ziehen({80, 80}, {270, 180});
             knopf("Toolbutton36");
         },
         [&] { EXPECT_TRUE(f.panelmodus()); }},
    };

    std::vector<QAction*> alle;
    for (const char* m : {"Bearbeiten1", "Auswahl1"}) eintraege(f.menue(QLatin1String(m)), alle);
    // Each entry by its name (a submenu by its menu's), the buttons too.
    std::map<QString, QAction*> gefunden;
    auto name_von = [](const QAction* e) {
        return e->objectName().isEmpty() && e->menu() ? e->menu()->objectName() : e->objectName();
    };
    for (QAction* e : alle) gefunden[name_von(e)] = e;
    std::map<QString, std::string> soll;
    for (const Tsoll& s : tabelle) soll[QLatin1String(s.name)] = s.soll;
    for (const Tartzeile& z : artzeilen)
        for (int spalte = 0; spalte < 4; ++spalte) {
            if (!z.namen[spalte]) continue;
            std::string s;
            for (int i = 0; i < 6; ++i) {
                // The deselect and keep-only submenus open with a selection only; a
                // hidden row never shows.
                bool an = z.gezeichnet && i != 5;
                if (spalte >= 2) an = an && i >= 1 && i <= 3;
                s += an ? 'E' : 'D';
            }
            soll[QLatin1String(z.namen[spalte])] = s;
        }
    // Every entry of both menus has its row, and every row its entry.
    for (QAction* e : alle) {
        const QString name = name_von(e);
        if (name.startsWith(QLatin1String("Farben_"))) soll[name] = "DDDDDD"; // rows without action
        EXPECT_TRUE(soll.count(name)) << "no row for " << name.toStdString() << " \"" << e->text().toStdString()
                                      << "\"";
    }
    for (const auto& [name, s] : soll) {
        if (!gefunden.count(name)) gefunden[name] = f.aktion(name);
        EXPECT_TRUE(gefunden[name]) << name.toStdString();
    }

    for (size_t i = 0; i < std::size(zustaende); ++i) {
        const Tzustand& z = zustaende[i];
        SCOPED_TRACE(z.name);
        // Each state from nothing selected, as a click into the empty drawing leaves it.
        klick({560, 400});
        z.herstellen();
        z.pruefen();
        // The periodic update runs as its timer runs it.
        f.Timer6Timer();
        for (const auto& [name, s] : soll) {
            QAction* e = gefunden[name];
            if (!e) continue;
            EXPECT_EQ(erreichbar(e), s[i] == 'E') << name.toStdString() << " \"" << e->text().toStdString() << "\"";
            // Whatever the user can reach does something.
            if (erreichbar(e)) {
                EXPECT_TRUE(fenster::aktion_hat_handler(e)) << name.toStdString();
            }
        }
        if (f.panelmodus()) f.transformpanel_abbrechen();
    }
}

// The deselect, keep-only and mirror submenus that a selection enables work
// when chosen through the menus by mouse.
TEST_F(Befehlszustand, SubmenusOfTheSelectionWorkThroughTheMenu)
{
    TFenster& f = bereit();
    const int32_t a = linie({100, 100}, {250, 100});
    const int32_t k = kreis({400, 150}, 40);
    f.Figurzeichnen();
    zeiger();
    auto beide_waehlen = [&] {
        klick({560, 400});
        ziehen({80, 80}, {480, 230});
        ASSERT_EQ(markiert(), (std::vector<int32_t>{a, k}));
        f.Timer6Timer();
    };

    beide_waehlen();
    ueber_menue("Auswahl1", {"Auswahlaufhebenfralle1", "Linien4"});
    EXPECT_EQ(markiert(), std::vector<int32_t>{k}) << "the lines left the selection";

    beide_waehlen();
    ueber_menue("Auswahl1", {"Auswahlaufhebenauerfralle1", "KreiseundEllipsen1"});
    EXPECT_EQ(markiert(), std::vector<int32_t>{k}) << "only the circle stays";

    // Mirror without copy: the axis by two clicks, horizontal 50 pixels below the line.
    beide_waehlen();
    const double y_vorher = model::linie_datensatz(a)->y1;
    ueber_menue("Bearbeiten1", {"Spiegeln1", "OhneKopie1"});
    klick({50, 150});
    klick({300, 150});
    int32_t neu = 0;
    for (int32_t p = 1; p <= pw.einfuegeposition; ++p)
        if (model::objekt_aktuell(p) && model::objektart_lesen(p) == model::art_linie) neu = p;
    ASSERT_GT(neu, 0);
    const model::Tliniendaten* d = model::linie_datensatz(neu);
    EXPECT_NEAR(d->y1, y_vorher + 100 * pw.zoomfaktor, 1e-6);
    EXPECT_NEAR(d->y2, y_vorher + 100 * pw.zoomfaktor, 1e-6);
    EXPECT_NEAR(std::abs(d->x2 - d->x1), 150 * pw.zoomfaktor, 1e-6);
}

// A deselect that leaves nothing selected greys the selection commands, as
// a click into the empty does.
TEST_F(Befehlszustand, DeselectingTheLastElementsGreysTheSelectionCommands)
{
    TFenster& f = bereit();
    const int32_t a = linie({100, 100}, {250, 100});
    f.Figurzeichnen();
    zeiger();
    klick({560, 400});
    ziehen({80, 80}, {480, 230});
    ASSERT_EQ(markiert(), std::vector<int32_t>{a});
    f.Timer6Timer();
    ASSERT_TRUE(f.aktion(QStringLiteral("Auswahlaufhebenfralle1"))->isEnabled());
    ueber_menue("Auswahl1", {"Auswahlaufhebenfralle1", "Linien4"});
    EXPECT_TRUE(markiert().empty());
    for (const char* n : {"Auswahlaufhebenfralle1", "Auswahlaufhebenauerfralle1", "Spiegeln1"})
        EXPECT_FALSE(f.aktion(QLatin1String(n))->isEnabled()) << n;
}

// What a command could change: every position's kind and whether it is
// current, and the end points of the lines.
struct Tzeichnungsstand {
    std::vector<std::tuple<int, bool, double, double, double, double>> positionen;
    bool operator==(const Tzeichnungsstand&) const = default;
};
Tzeichnungsstand zeichnungsstand()
{
    Tzeichnungsstand z;
    for (int32_t p = 1; p <= pw.einfuegeposition; ++p) {
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        if (model::objektart_lesen(p) == model::art_linie) model::linienendpunkte_lesen(p, x1, y1, x2, y2);
        z.positionen.emplace_back(int(model::objektart_lesen(p)), model::objekt_aktuell(p), x1, y1, x2, y2);
    }
    return z;
}

// A rectangle is a group of four lines. Deselecting its lines by kind leaves
// nothing selected: no hidden group begin and end that delete would remove
// or a mirror would copy. Keeping only its lines keeps the four lines
// without their group: a mirrored copy is four loose lines, and the delete
// takes the lines and their group with them, never leaving an empty group.
TEST_F(Befehlszustand, RectangleDeselectedByKindLeavesNoHiddenGroupSelection)
{
    TFenster& f = bereit();
    knopf("Toolbutton161");
    knopf("ToolButton125");
    ASSERT_EQ(pw.funktionsnummer, model::fnr::rechteck);
    klick({100, 100});
    klick({250, 200});
    ASSERT_EQ(pw.einfuegeposition, 6);
    ASSERT_EQ(model::objektart_lesen(1), model::art_gruppenanfang);
    ASSERT_EQ(model::objektart_lesen(6), model::art_gruppenende);
    const std::vector<int32_t> linien{2, 3, 4, 5};
    const Tzeichnungsstand vorher = zeichnungsstand();
    zeiger();
    auto rechteck_waehlen = [&] {
        klick({560, 400});
        ziehen({80, 80}, {480, 230});
        ASSERT_EQ(markiert().size(), 6u);
        f.Timer6Timer();
    };
    auto zaehlen = [](model::Tobjektart art) {
        int n = 0;
        for (int32_t p = 1; p <= pw.einfuegeposition; ++p)
            n += model::objekt_aktuell(p) && model::objektart_lesen(p) == art;
        return n;
    };

    rechteck_waehlen();
    ueber_menue("Auswahl1", {"Auswahlaufhebenfralle1", "Linien4"});
    EXPECT_TRUE(markiert().empty());
    f.Timer6Timer();
    for (const char* n : {"Spiegeln1", "Drehen1", "MarkiertenBereich1", "Duplizieren1", "Toolbutton144",
                          "toolbutton124", "Toolbutton134", "Toolbutton136", "Toolbutton137"})
        EXPECT_FALSE(f.aktion(QLatin1String(n))->isEnabled()) << n;
    // Reached by its key all the same, the delete finds nothing to take.
    f.MarkiertenBereich1Click();
    EXPECT_TRUE(zeichnungsstand() == vorher);

    rechteck_waehlen();
    ueber_menue("Auswahl1", {"Auswahlaufhebenauerfralle1", "Linien5"});
    EXPECT_EQ(markiert(), linien);
    ueber_menue("Bearbeiten1", {"Spiegeln1", "MitKopie1"});
    klick({50, 260});
    klick({500, 260});
    EXPECT_EQ(zaehlen(model::art_linie), 8);
    EXPECT_EQ(zaehlen(model::art_gruppenanfang), 1) << "the copies are loose lines";
    EXPECT_EQ(zaehlen(model::art_gruppenende), 1);

    rechteck_waehlen();
    ueber_menue("Auswahl1", {"Auswahlaufhebenauerfralle1", "Linien5"});
    EXPECT_EQ(markiert(), linien);
    knopf_klicken("Toolbutton144");
    EXPECT_EQ(zaehlen(model::art_linie), 4) << "the mirrored copies stay";
    EXPECT_EQ(zaehlen(model::art_gruppenanfang), 0) << "the emptied group goes with its lines";
    EXPECT_EQ(zaehlen(model::art_gruppenende), 0);
}

// A group of a line and a circle with the lines deselected: the circle is
// what shows selected, and delete and mirror with copy act on it alone; the
// line keeps its group.
TEST_F(Befehlszustand, MixedGroupWithOneKindDeselectedActsOnWhatIsShown)
{
    TFenster& f = bereit();
    const int32_t a = linie({100, 100}, {250, 100});
    const int32_t k = kreis({400, 150}, 40);
    f.Figurzeichnen();
    zeiger();
    auto gruppe_waehlen_ohne_linien = [&] {
        klick({560, 400});
        ziehen({80, 80}, {480, 230});
        f.Timer6Timer();
        ueber_menue("Auswahl1", {"Auswahlaufhebenfralle1", "Linien4"});
        f.Timer6Timer();
    };
    klick({560, 400});
    ziehen({80, 80}, {480, 230});
    ASSERT_EQ(markiert(), (std::vector<int32_t>{a, k}));
    f.Timer6Timer();
    // Grouped without the name dialog.
    auto* mit_namen = f.findChild<QCheckBox*>(QStringLiteral("CheckBox18"));
    ASSERT_NE(mit_namen, nullptr);
    mit_namen->setChecked(false);
    knopf_klicken("Toolbutton136");
    std::vector<int32_t> gruppe;
    for (int32_t p = 1; p <= pw.einfuegeposition; ++p)
        if (model::objekt_aktuell(p)) gruppe.push_back(p);
    ASSERT_EQ(gruppe.size(), 4u);
    const int32_t anfang = gruppe[0], linie_neu = gruppe[1], kreis_neu = gruppe[2], ende = gruppe[3];
    ASSERT_EQ(model::objektart_lesen(anfang), model::art_gruppenanfang);
    ASSERT_EQ(model::objektart_lesen(linie_neu), model::art_linie);
    ASSERT_EQ(model::objektart_lesen(kreis_neu), model::art_bogen);
    ASSERT_EQ(model::objektart_lesen(ende), model::art_gruppenende);

    gruppe_waehlen_ohne_linien();
    EXPECT_EQ(markiert(), std::vector<int32_t>{kreis_neu});
    ueber_menue("Bearbeiten1", {"Spiegeln1", "MitKopie1"});
    klick({50, 260});
    klick({500, 260});
    int kreise = 0, gruppen = 0;
    for (int32_t p = 1; p <= pw.einfuegeposition; ++p) {
        if (!model::objekt_aktuell(p)) continue;
        kreise += model::objektart_lesen(p) == model::art_bogen;
        gruppen += model::objektart_lesen(p) == model::art_gruppenanfang;
    }
    EXPECT_EQ(kreise, 2) << "the circle and its mirrored copy";
    EXPECT_EQ(gruppen, 1) << "no group is written for the copy";

    gruppe_waehlen_ohne_linien();
    ASSERT_EQ(markiert(), std::vector<int32_t>{kreis_neu});
    knopf_klicken("Toolbutton144");
    EXPECT_FALSE(model::objekt_aktuell(kreis_neu));
    for (int32_t p : {anfang, linie_neu, ende}) EXPECT_TRUE(model::objekt_aktuell(p)) << p;
}

} // namespace
