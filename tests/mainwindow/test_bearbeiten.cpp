// The commands of "Bearbeiten" and "Auswahl" on the started window: each
// edit is one undo step, the selection commands give the right sets.

#include "fenster_test.h"
#include "mainwindow/bearbeiten.h"
#include "forms/panel_anschluesse.h"
#include "mainwindow/panel_attribute.h"
#include "mainwindow/stiftlisten.h"
#include "model/auswahl.h"
#include "model/elementzugriff.h"
#include "model/elementdaten.h"
#include "model/funktionen.h"
#include "model/objektspeicher.h"
#include "model/programmwerte.h"
#include "model/werkzeugfamilien.h"
#include "platform/inidatei_zahlen.h"
#include "platform/oberflaeche.h"
#include "waechter_erwartet.h"
#include <QDialog>
#include <QPushButton>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QToolButton>
#include <QMenu>
#include <map>
#include <stdexcept>
#include <QToolBar>

using model::pw;

namespace {

// Fixture for commands run on a started window. Its helpers put objects straight into the drawing
// store, without the mouse, and read the store back by position, so a test compares sets and
// orders of objects before and after a command. Questions the commands would ask the user are
// answered by the fixture and logged in fragen.
class Bearbeiten : public Fenstertest {
protected:
    // The base set-up runs first, then the window starts, and then the two question hooks are
    // replaced. Both lambdas hold a pointer to the fixture, so they may be called only while the
    // test object lives.
    void SetUp() override
    {
        Fenstertest::SetUp();
        starten();
        // Stands in for the number question. The log entry joins title, text, unit and offered
        // value with "|", so a test can check the last field to see what was offered. The two
        // numbers passed along are ignored, and antwort is read at the moment of the call.
        fenster::bearbeitungsanschluesse().zahl_abfragen = [this](const QString& titel, const QString& text,
                                                                  const QString& einheit, double, double,
                                                                  const QString& vorgabe) {
            fragen << titel + "|" + text + "|" + einheit + "|" + vorgabe;
            return antwort;
        };
        // The group-name question is answered with OK and an empty name.
        fenster::bearbeitungsanschluesse().dialog_ausfuehren = [this](QDialog& d) {
            // The dialog is not run here: the OK button is clicked on the unshown dialog and the
            // result left by that click is handed back. Without a BitBtn1 nothing is clicked, and
            // a fresh dialog's result stands for "rejected".
            fragen << d.windowTitle();
            if (auto* ok = d.findChild<QPushButton*>("BitBtn1")) ok->click();
            return d.result();
        };
    }
    // Adds one line as an undo step of its own: a step is begun first, then the new object at the
    // insert position is stamped with that step's number. Returns the object's position, which
    // tests keep to recognise the line later.
    static int32_t linie(double x1, double y1, double x2, double y2)
    {
        model::schritt_beginnen();
        model::linie_hinzufuegen(0, x1, y1, x2, y2);
        model::undoschritt_setzen(pw.einfuegeposition, pw.undoschritt);
        model::undotausch_setzen(pw.einfuegeposition, 0);
        return pw.einfuegeposition;
    }
    // Positions of the objects that belong to the drawing now, in ascending order. Positions start
    // at 1 and the insert position is the last one used. Objects replaced or deleted by an edit
    // may still occupy positions, so the check for being current is what makes the count right.
    static std::vector<int32_t> aktuelle()
    {
        std::vector<int32_t> r;
        for (int32_t p = 1; p <= pw.einfuegeposition; ++p)
            if (model::objekt_aktuell(p)) r.push_back(p);
        return r;
    }
    // Positions that carry the selection mark, ascending. Unlike aktuelle() it does not ask
    // whether the object is current, so a mark left on a replaced object would show up in the
    // comparison.
    static std::vector<int32_t> markiert()
    {
        std::vector<int32_t> r;
        for (int32_t p = 1; p <= pw.einfuegeposition; ++p)
            if (model::auswahlmarke_lesen(p)) r.push_back(p);
        return r;
    }
    // The drawing as a sequence of kinds, in store order. A line shows as 1, an arc or circle as
    // 2, and a group as an 8 and a 9 around its members, so two lines in a group read 8, 1, 1, 9.
    static std::vector<model::Tobjektart> arten()
    {
        std::vector<model::Tobjektart> r;
        for (int32_t p : aktuelle()) r.push_back(model::objektart_lesen(p));
        return r;
    }
    // Marking alone is not enough: the second call evaluates the marks. Tests that then trigger a
    // command mostly refresh the window's command state as well, because ausloesen insists on an
    // enabled action.
    void alles_waehlen()
    {
        model::alle_objekte_auswaehlen(pw.funktionsnummer);
        model::auswahl_auswerten();
    }
    // Triggers a command the way a menu click does. A disabled QAction ignores trigger() silently,
    // so the enabled check turns a command that would do nothing into a failure. The ASSERTs leave
    // only this helper; the calling test goes on with the failure recorded.
    void ausloesen(const char* name)
    {
        QAction* a = fenster->aktion(name);
        ASSERT_TRUE(a) << name;
        ASSERT_TRUE(a->isEnabled()) << name;
        a->trigger();
    }
    // With DRALMIN_BILDER set (a folder), the window's picture is kept there.
    void bild_behalten(const QString& name)
    {
        const QString ordner = qEnvironmentVariable("DRALMIN_BILDER");
        if (ordner.isEmpty()) return;
        // Pending layout and paint events are handled first, so that the picture shows the state
        // the test has just set.
        QApplication::processEvents();
        fenster->grab().save(QDir(ordner).filePath(name));
    }
    QStringList fragen;
    double antwort = 0;
};

// Each command starts from three selected lines in a fresh store. One undo has to give the old
// sequence of kinds back and one redo the new one; a command that split its work over two steps
// would fail at the first comparison. Kinds and order are compared, not coordinates.
TEST_F(Bearbeiten, EveryEditIsOneUndoStep)
{
    struct Fall {
        const char* befehl;
        // Objects left after the command on three lines: duplicating gives 3 + 3 = 6, deleting
        // gives 0, and grouping gives 3 + 2 = 5, as a group adds an opening and a closing object.
        size_t danach;
    };
    for (const Fall& f : {Fall{"Duplizieren1", 6}, Fall{"MarkiertenBereich1", 0}, Fall{"Gruppieren2", 5}}) {
        SCOPED_TRACE(f.befehl);
        model::objektspeicher_leeren();
        model::objektspeicher_initialisieren();
        model::schritte_zuruecksetzen();
        linie(0, 0, 100, 0);
        linie(0, 0, 0, 100);
        linie(0, 100, 100, 100);
        alles_waehlen();
        fenster->befehlszustand_aktualisieren();
        const auto vorher = arten();
        ausloesen(f.befehl);
        EXPECT_EQ(aktuelle().size(), f.danach);
        const auto nachher = arten();
        ausloesen("Undo1");
        EXPECT_EQ(arten(), vorher);
        ausloesen("Redo1");
        EXPECT_EQ(arten(), nachher);
    }
}

TEST_F(Bearbeiten, GroupWithoutTheNameDialogAndUngroupNested)
{
    linie(0, 0, 100, 0);
    linie(0, 0, 0, 100);
    alles_waehlen();
    auto* mit_namen = fenster->findChild<QCheckBox*>("CheckBox18");
    ASSERT_TRUE(mit_namen);
    EXPECT_TRUE(mit_namen->isChecked());
    // Shift held skips the question and names the group.
    pw.umschalt_gedrueckt = 1;
    fenster->ToolButton136Click();
    pw.umschalt_gedrueckt = 0;
    ASSERT_EQ(arten(), (std::vector<model::Tobjektart>{8, 1, 1, 9}));
    EXPECT_EQ(model::gruppenname_lesen(aktuelle()[0]), "unbenannte Gruppe");
    linie(0, 100, 100, 100);
    alles_waehlen();
    fenster->ToolButton136Click();
    // The new pair encloses everything selected: outer start, inner start, two lines, inner end,
    // third line, outer end. Order matters here, since the nesting is read from the positions of
    // the 8s and 9s.
    ASSERT_EQ(arten(), (std::vector<model::Tobjektart>{8, 8, 1, 1, 9, 1, 9}));

    alles_waehlen();
    fenster->befehlszustand_aktualisieren();
    ausloesen("Gruppeauflsen2");
    EXPECT_EQ(arten(), (std::vector<model::Tobjektart>{8, 1, 1, 9, 1})) << "only the outer group goes";
    // Undo restores the outer pair, so the second command again meets two nested groups. It
    // removes both pairs, which takes the seven objects down to the three lines.
    ausloesen("Undo1");
    alles_waehlen();
    fenster->befehlszustand_aktualisieren();
    ausloesen("GruppeauflseninklUntergruppen2");
    EXPECT_EQ(arten(), (std::vector<model::Tobjektart>{1, 1, 1}));
}

// Two vertical lines drawn in opposite directions must both be found, whichever way the angle is
// typed. The angle is kept in positive form: -90 is stored as -90 + 360 = 270, and that is what
// the next question offers.
TEST_F(Bearbeiten, AngleSearchAsksAndKeepsTheSearchedAngle)
{
    const int32_t senkrecht = linie(10, 0, 10, 100);
    const int32_t aufwaerts = linie(20, 100, 20, 0);
    linie(0, 0, 100, 0);
    struct Fall {
        double eingabe, gesucht;
        std::vector<int32_t> erwartet;
    };
    for (const Fall& f : {Fall{90, 90, {senkrecht, aufwaerts}}, Fall{-90, 270, {senkrecht, aufwaerts}}}) {
        model::auswahl_aufheben_ohne_neuzeichnen();
        antwort = f.eingabe;
        ausloesen("Winkel1");
        EXPECT_EQ(pw.suchwinkel, f.gesucht);
        EXPECT_EQ(markiert(), f.erwartet);
        EXPECT_EQ(pw.auswahl_vorhanden, 1);
        EXPECT_EQ(pw.ziehrahmen.min_x, pw.auswahlrahmen.min_x);
    }
    // 0 (or cancel) changes nothing; the question showed the last angle.
    antwort = 0;
    model::auswahl_aufheben_ohne_neuzeichnen();
    ausloesen("Winkel1");
    EXPECT_EQ(fragen.last(), "Suchen nach Eigenschaft: Winkel|Geben Sie bitte den Winkel ein.|Grad|270");
    EXPECT_TRUE(markiert().empty());
    EXPECT_EQ(pw.suchwinkel, 270);
    // An angle with many digits is offered whole, so that OK on the offer keeps it.
    antwort = 123.4567;
    // Two runs are needed: the first stores 123.4567 as the searched angle, the second shows it as
    // the offered value. Answering 0 the second time leaves the stored angle alone.
    ausloesen("Winkel1");
    antwort = 0;
    ausloesen("Winkel1");
    EXPECT_TRUE(fragen.last().endsWith(QLatin1Char('|') + platform::zahl_als_text(123.4567)))
        << fragen.last().toStdString();
}

// The frame-erasing hook throws in the middle of the search. The number of the line tool, set
// before the command, must be in place again afterwards even though the command did not finish
// normally.
TEST_F(Bearbeiten, AngleSearchThatFailsGivesTheRunningToolItsNumberBack)
{
    Twaechter_erwartet erwartet("mainwindow/fenster_bearbeiten/Winkel1Click");
    linie(0, 0, 100, 0);
    pw.funktionsnummer = model::fnr::linie;
    platform::oberflaeche().rahmenloeschen = [] { throw std::runtime_error("kaputt"); };
    antwort = 90;
    ausloesen("Winkel1");
    EXPECT_EQ(pw.funktionsnummer, model::fnr::linie);
}

// The select-all commands run in place of the tool: its input is not erased,
// and the selection dialog's exception lets them reach other layers.
TEST_F(Bearbeiten, SelectAllCommandStandsInForTheRunningTool)
{
    const int32_t hier = linie(0, 0, 100, 0);
    const int32_t dort = linie(0, 0, 0, 100);
    // One line goes to layer 2 while layer 1 is current. With the exception at 0 the command may
    // mark the line "hier" alone; with 1 it must reach the other layer and mark both.
    model::ebene_setzen(dort, 2);
    pw.aktuelle_ebene = 1;
    pw.ebenenanzeigemodus = 1;
    pw.unterebenenanzeigemodus[2] = 1;
    pw.auswahl_sichtbare_ebenen = 0;
    pw.funktionsnummer = model::fnr::linien_trimmen;
    pw.letzte_werkzeugfunktion = model::fnr::linien_trimmen;
    // Static so that the lambda below can count without capturing anything, which lets it convert
    // to a plain function pointer. It is set to zero at the start of each case.
    static int geloescht;
    auto& familie = model::werkzeugfamilie(model::Tfamilie::werkzeug);
    // Puts the tool family's erase function back when the test ends, also when a fatal assertion
    // leaves it early. The family is held by reference, so the old function has to be stored here
    // before the counting one is assigned.
    struct Tzurueck {
        model::Twerkzeugfamilie& familie;
        void (*loeschen)();
        ~Tzurueck() { familie.loeschen = loeschen; }
    } zurueck{familie, familie.loeschen};
    familie.loeschen = [] { ++geloescht; };
    struct Fall {
        uint8_t ausnahme;
        std::vector<int32_t> erwartet;
    };
    for (const Fall& f : {Fall{0, {hier}}, Fall{1, {hier, dort}}}) {
        SCOPED_TRACE(int(f.ausnahme));
        geloescht = 0;
        model::auswahl_aufheben_ohne_neuzeichnen();
        pw.auswahlgrenzen_ausnahme = f.ausnahme;
        ausloesen("Linien2");
        EXPECT_EQ(markiert(), f.erwartet);
        EXPECT_EQ(geloescht, 0);
        EXPECT_EQ(pw.funktionsnummer, model::fnr::linien_trimmen);
    }
    // The window's own clear does erase the tool's input.
    fenster->clr();
    // The last case of the loop reset the counter and added nothing, so the 1 comes from this
    // clear alone.
    EXPECT_EQ(geloescht, 1);
}

// The command works without a selection. Both lines go and the arc, kind 2, stays; a single undo
// then returns the two lines at their old places before the arc.
TEST_F(Bearbeiten, DeleteAllVisibleLinesIsOneStepAndKeepsTheOthers)
{
    linie(0, 0, 100, 0);
    linie(0, 0, 0, 100);
    model::schritt_beginnen();
    model::bogen_hinzufuegen(0, 50, 50, 10, 10, 0, 360, 0);
    model::undoschritt_setzen(pw.einfuegeposition, pw.undoschritt);
    ausloesen("Linien3");
    EXPECT_EQ(arten(), (std::vector<model::Tobjektart>{2}));
    ausloesen("Undo1");
    EXPECT_EQ(arten(), (std::vector<model::Tobjektart>{1, 1, 2}));
}

// Three ways to reach a selection by kind. Starting from nothing, the first command marks the two
// lines. Starting from everything, the circle command leaves the circle, and the last command
// takes the lines out, which leaves the circle too. Everything is selected anew before each of
// these, because the previous command shrank the selection.
TEST_F(Bearbeiten, KindSubmenusSelectDeselectAndKeep)
{
    const int32_t a = linie(0, 0, 100, 0);
    const int32_t b = linie(0, 0, 0, 100);
    model::schritt_beginnen();
    model::bogen_hinzufuegen(0, 50, 50, 10, 10, 0, 360, 0);
    model::undoschritt_setzen(pw.einfuegeposition, pw.undoschritt);
    const int32_t k = pw.einfuegeposition;
    ausloesen("Linien2");
    EXPECT_EQ(markiert(), (std::vector<int32_t>{a, b}));
    alles_waehlen();
    ausloesen("KreiseundEllipsen1");
    EXPECT_EQ(markiert(), (std::vector<int32_t>{k}));
    alles_waehlen();
    ausloesen("Linien4");
    EXPECT_EQ(markiert(), (std::vector<int32_t>{k}));
}

TEST_F(Bearbeiten, CommandsWithoutActionChangeNothing)
{
    linie(0, 0, 100, 0);
    alles_waehlen();
    const auto vorher = markiert();
    // These are triggered directly and not through ausloesen, because a name here may have no
    // action or a disabled one. Either way the selection and the single line must come out
    // unchanged.
    for (const char* n : {"Alles1", "Auswahlaufheben1", "Auswahlumkehren1", "Ausschneiden1", "Kopieren1"})
        if (QAction* a = fenster->aktion(n)) a->trigger();
    EXPECT_EQ(markiert(), vorher);
    EXPECT_EQ(aktuelle().size(), 1u);

    // "Farben bearbeiten": 7 adjustments × 4 steps, none touches the drawing.
    const auto geaendert = pw.zeichnung_geaendert;
    const auto farbe = model::linie_datensatz(aktuelle()[0])->farbe;
    int zeilen = 0;
    for (QAction* a : fenster->findChildren<QAction*>())
        if (a->objectName().startsWith(QLatin1String("Farben_")) && !a->menu()) {
            ++zeilen;
            ausloesen(a->objectName().toUtf8().constData());
        }
    EXPECT_EQ(zeilen, 28);
    EXPECT_EQ(model::linie_datensatz(aktuelle()[0])->farbe, farbe);
    EXPECT_EQ(pw.zeichnung_geaendert, geaendert);
    EXPECT_EQ(markiert(), vorher);
}

TEST_F(Bearbeiten, WindowCutFromTheHiddenItem)
{
    const int32_t quer = linie(0, 50, 100, 50);
    linie(0, 200, 100, 200);
    const model::Tliniendaten q = *model::linie_datensatz(quer);
    const double mitte = (q.x1 + q.x2) / 2;
    // A frame of 20 by 20 around the middle of the crossing line, built from its stored ends. The
    // line enters and leaves it, so it falls into a left, an inner and a right piece: 3 pieces and
    // the second line make 4.
    pw.auswahlrahmen = {mitte - 10, q.y1 - 10, mitte + 10, q.y1 + 10};
    fenster->rahmen_heraustrennen_befehl(true);
    // The cut line is not wiped from the store: it stays at its position with a negative step
    // number and no longer counts as current. Undo then brings the drawing back to two lines.
    EXPECT_LT(model::undoschritt_lesen(quer), 0);
    EXPECT_EQ(aktuelle().size(), 4u) << "three pieces and the untouched line";
    ausloesen("Undo1");
    EXPECT_EQ(aktuelle().size(), 2u);
}

// The slider's positions are places in a list of depths, not depths: position 2 gives 50 and
// position 3 gives 10, so a higher position can mean fewer steps. Setting the value as a property
// works without knowing the widget's class.
TEST_F(Bearbeiten, UndoDepthTrackBar)
{
    auto* t = fenster->findChild<QWidget*>("TrackBar2");
    ASSERT_TRUE(t);
    t->setProperty("value", 2);
    EXPECT_EQ(pw.undotiefe, 50);
    t->setProperty("value", 3);
    EXPECT_EQ(pw.undotiefe, 10);
}

TEST_F(Bearbeiten, MovePanelMovesByTypedValuesAsOneStepAndUndoRotatePanelCloses)
{
    const int32_t l = linie(0, 0, 100, 0);
    const model::Tliniendaten alt = *model::linie_datensatz(l);
    alles_waehlen();
    fenster->befehlszustand_aktualisieren();
    ausloesen("Toolbutton36");
    EXPECT_EQ(pw.funktionsnummer, 608);
    auto* xv = fenster->findChild<QDoubleSpinBox*>("FSpinEdit12");
    auto* yv = fenster->findChild<QDoubleSpinBox*>("FSpinEdit13");
    ASSERT_TRUE(xv && yv);
    xv->setValue(250);
    yv->setValue(100);
    // A layer's own scale counts before the drawing's; 0 means the layer has none.
    const double s = pw.ebenenmassstab[pw.aktuelle_ebene] != 0 ? pw.ebenenmassstab[pw.aktuelle_ebene] : pw.massstab;
    // Typed values become drawing units by dividing by the unit factor and the scale, and y
    // changes sign because typed y points up and stored y down. With factor 1 and scale 50, 250
    // gives dx = 5 and 100 gives dy = -2.
    const double dx = 250 / pw.einheitenfaktor / s, dy = -100 / pw.einheitenfaktor / s;
    bild_behalten("verschieben_panel.png");
    fenster->findChild<QToolButton*>("SpeedButton25")->click();
    EXPECT_EQ(pw.funktionsnummer, 100);
    std::vector<int32_t> a = aktuelle();
    ASSERT_EQ(a.size(), 1u);
    const model::Tliniendaten* n = model::linie_datensatz(a[0]);
    EXPECT_NEAR(n->x1 - alt.x1, dx, 1e-9);
    EXPECT_NEAR(n->y1 - alt.y1, dy, 1e-9);
    EXPECT_NEAR(n->x2 - alt.x2, dx, 1e-9);
    ausloesen("Undo1");
    a = aktuelle();
    ASSERT_EQ(a.size(), 1u);
    // Compared exactly, without a tolerance: undo has to bring back the old coordinates, not move
    // the line back by calculation, which could leave a rounding error.
    EXPECT_EQ(model::linie_datensatz(a[0])->x1, alt.x1);
    (void)l;

    // Undo while the rotate panel is open closes it first.
    alles_waehlen();
    fenster->befehlszustand_aktualisieren();
    ausloesen("Toolbutton77");
    EXPECT_EQ(pw.funktionsnummer, 600);
    fenster->ToolButton21Click();
    EXPECT_EQ(pw.funktionsnummer, 100);
}

// The pointer bar's property fields change the selection at once and leave
// the drawing tools' pen and style as they were; the background box's grey
// state is left by the first click and never reached again.
TEST_F(Bearbeiten, PointerBarPropertyFieldsChangeTheSelection)
{
    linie(100, 100, 300, 100);
    linie(100, 150, 300, 250);
    model::schritt_beginnen();
    // The rectangle is closed by repeating its first corner, so four corners make five points. The
    // program's point arrays are filled from index 1, hence the shift by one in the loop.
    const double r[][2] = {{350, 100}, {550, 100}, {550, 300}, {350, 300}, {350, 100}};
    for (int i = 0; i < 5; ++i) pw.polygonpunkte_x[i + 1] = r[i][0], pw.polygonpunkte_y[i + 1] = r[i][1];
    pw.polygonpunktanzahl = 5;
    model::polygon_hinzufuegen(0x0000FF);
    model::undoschritt_setzen(pw.einfuegeposition, pw.undoschritt);
    alles_waehlen();
    fenster->befehlszustand_aktualisieren();
    auto* stift = fenster->findChild<QComboBox*>(QStringLiteral("ComboBox12"));
    auto* stil = fenster->findChild<QComboBox*>(QStringLiteral("ComboBox13"));
    ASSERT_TRUE(stift && stil);
    EXPECT_TRUE(stift->isEnabled());
    const auto eigener_stift = pw.aktueller_stift;
    const auto eigener_stil = pw.aktueller_linienstil;
    const int32_t schritt = pw.undoschritt;
    stift->setCurrentIndex(7);
    // Qt sends activated only for a choice made by the user, not for setCurrentIndex, so the
    // signal is sent by hand after the index is set.
    emit stift->activated(7);
    stil->setCurrentIndex(2);
    emit stil->activated(2);
    for (int32_t p : aktuelle()) {
        if (model::objektart_lesen(p) != model::art_linie) continue;
        EXPECT_EQ(model::linie_datensatz(p)->stift, 7);
        EXPECT_EQ(model::linie_datensatz(p)->linienstil, fenster::linienstil_aus_index(2));
    }
    EXPECT_EQ(pw.aktueller_stift, eigener_stift);
    EXPECT_EQ(pw.aktueller_linienstil, eigener_stil);
    // Each field change is one undo step of its own: pen and style together make two.
    EXPECT_EQ(pw.undoschritt, schritt + 2);

    // Looks the polygon up again at every use, because an edit may put a new object in place of
    // the old one and a pointer kept from before would then show the old record. Gives null when
    // the drawing has no current polygon.
    auto polygon = [&] {
        for (int32_t p : aktuelle())
            if (model::objektart_lesen(p) == model::art_polygon) return model::polygon_datensatz(p);
        return static_cast<model::Tpolygondaten*>(nullptr);
    };
    // The background controls show for a hatched area only, starting grey.
    auto* hintergrund = fenster->findChild<QCheckBox*>(QStringLiteral("CheckBox24"));
    ASSERT_NE(hintergrund, nullptr);
    EXPECT_FALSE(hintergrund->isEnabled());
    // Style -1 together with a hatch name makes the area a hatched one. Both are written straight
    // into the record, past the commands, so the window's command state must be refreshed before
    // the box can become enabled.
    polygon()->linienstil = -1;
    polygon()->schraffur.schraffurname = QStringLiteral("ANSI31");
    fenster->befehlszustand_aktualisieren();
    ASSERT_TRUE(hintergrund->isEnabled());
    EXPECT_EQ(hintergrund->checkState(), Qt::PartiallyChecked);
    hintergrund->click();
    EXPECT_EQ(hintergrund->checkState(), Qt::Checked);
    EXPECT_EQ(polygon()->hintergrund, 1);
    hintergrund->click();
    // The first click led from grey to checked and the second to unchecked. In a Qt box that still
    // had three states the next click would turn it grey again, so this third one is the real
    // test.
    hintergrund->click();
    EXPECT_NE(hintergrund->checkState(), Qt::PartiallyChecked);
    EXPECT_EQ(polygon()->hintergrund, hintergrund->isChecked() ? 1 : 0);

    fenster::panelanschluesse().farbe_waehlen = [](TColor) { return std::optional<TColor>(0x00FFFF); };
    fenster->findChild<QPushButton*>(QStringLiteral("hfpanel2"))->click();
    EXPECT_EQ(polygon()->hintergrundfarbe, TColor(0x00FFFF));
}

// While a transform panel is open, the file, edit and tool commands are
// locked; closing it gives every command its state back, no more.
TEST_F(Bearbeiten, TransformPanelLocksTheWindowUntilClosed)
{
    linie(100, 100, 300, 100);
    alles_waehlen();
    fenster->befehlszustand_aktualisieren();
    const QStringList namen = {"ToolButton1", "toolbutton3", "Toolbutton161", "ToolButton138", "ToolButton140"};
    // The states before the panel opens, not just "enabled": a command that was disabled earlier
    // has to stay disabled after closing. The check on ToolButton1 makes sure that at least one
    // command really has something to lose.
    std::map<QString, bool> vorher;
    for (const QString& n : namen)
        if (QAction* a = fenster->aktion(n)) vorher[n] = a->isEnabled();
    ASSERT_TRUE(vorher.at("ToolButton1"));
    ausloesen("Toolbutton36");
    EXPECT_TRUE(fenster->panelmodus());
    for (const QString& n : namen)
        if (QAction* a = fenster->aktion(n)) {
            EXPECT_FALSE(a->isEnabled()) << n.toStdString();
        }
    EXPECT_FALSE(fenster->menue(QStringLiteral("Datei1"))->menuAction()->isEnabled());
    EXPECT_FALSE(fenster->findChild<QWidget*>(QStringLiteral("ComboBox5"))->isEnabled());
    fenster->transformpanel_abbrechen();
    EXPECT_FALSE(fenster->panelmodus());
    for (const QString& n : namen)
        if (QAction* a = fenster->aktion(n)) {
            EXPECT_EQ(a->isEnabled(), vorher.at(n)) << n.toStdString();
        }
    EXPECT_TRUE(fenster->menue(QStringLiteral("Datei1"))->menuAction()->isEnabled());
}

TEST_F(Bearbeiten, TourOfANewUser)
{
    // A few lines and a rectangle, in view pixels.
    linie(100, 100, 300, 100);
    linie(100, 150, 300, 250);
    model::schritt_beginnen();
    const double r[][2] = {{350, 100}, {550, 100}, {550, 300}, {350, 300}, {350, 100}};
    for (int i = 0; i < 5; ++i) pw.polygonpunkte_x[i + 1] = r[i][0], pw.polygonpunkte_y[i + 1] = r[i][1];
    pw.polygonpunktanzahl = 5;
    model::polygon_hinzufuegen(0x0000FF);
    model::undoschritt_setzen(pw.einfuegeposition, pw.undoschritt);
    fenster->Figurzeichnen();
    alles_waehlen();
    fenster->befehlszustand_aktualisieren();
    ausloesen("Duplizieren1");
    EXPECT_EQ(aktuelle().size(), 6u);
    EXPECT_EQ(markiert().size(), 3u) << "the copies are the selection";
    ausloesen("Toolbutton36");
    // View pixels times zoom give drawing units; times scale and unit factor they give the value
    // to type, the reverse of what the panel does. With zoom 2, scale 1 and factor 1, 50 pixels
    // are typed as 100. The negative y moves the copies down the screen.
    fenster->findChild<QDoubleSpinBox*>("FSpinEdit12")->setValue(50 * pw.zoomfaktor * pw.massstab * pw.einheitenfaktor);
    fenster->findChild<QDoubleSpinBox*>("FSpinEdit13")->setValue(-60 * pw.zoomfaktor * pw.massstab * pw.einheitenfaktor);
    bild_behalten("bearbeiten_verschieben.png");
    fenster->findChild<QToolButton*>("SpeedButton25")->click();
    ausloesen("Undo1");
    ausloesen("Redo1");
    EXPECT_EQ(aktuelle().size(), 6u);
    // Cut a window through the rectangle.
    const double z = pw.zoomfaktor;
    // The frame in drawing units: offset plus pixel times zoom. With offset 10 and zoom 2, pixel
    // 300 becomes 610. It spans pixels 300 to 450, so it takes in the rectangle's left side at 350
    // and leaves out the right one at 550.
    pw.auswahlrahmen = {pw.versatz_x + 300 * z, pw.versatz_y + 150 * z, pw.versatz_x + 450 * z,
                        pw.versatz_y + 400 * z};
    fenster->rahmen_heraustrennen_befehl(true);
    EXPECT_GT(aktuelle().size(), 6u);
    bild_behalten("bearbeiten_heraustrennen.png");
}

TEST_F(Bearbeiten, RotatePanelPresetTurnsTheSelection)
{
    const int32_t l = linie(0, 0, 100, 0);
    const double laenge = std::abs(model::linie_datensatz(l)->x2 - model::linie_datensatz(l)->x1);
    alles_waehlen();
    fenster->befehlszustand_aktualisieren();
    ausloesen("Toolbutton77");
    fenster->findChild<QToolButton*>("SpeedButton21")->click(); // 90
    // The preset of 90 arrives as -90: the stored angle has the opposite sign to the one on the
    // button. The second button then carries out the turn.
    EXPECT_EQ(pw.drehwinkel, -90.0f);
    fenster->findChild<QToolButton*>("SpeedButton23")->click();
    const std::vector<int32_t> a = aktuelle();
    ASSERT_EQ(a.size(), 1u);
    const model::Tliniendaten* n = model::linie_datensatz(a[0]);
    EXPECT_NEAR(std::abs(n->x1 - n->x2), 0, 1e-9) << "the line stands vertical";
    EXPECT_NEAR(std::abs(n->y1 - n->y2), laenge, 1e-9);
}

// The pointer bar builds its controls when it first shows: they come in
// their order, in the row below the tool buttons, with the states the
// window gave them meanwhile (no selection at start: the group check box
// hidden), and the pen list names the pens.
TEST_F(Bearbeiten, PointerBarBuildsItsControlsWithTheStatesGivenMeanwhile)
{
    auto* knopfleiste = fenster->findChild<QToolBar*>(QStringLiteral("pfeilpanel"));
    auto* zeiger = fenster->findChild<QToolBar*>(QStringLiteral("pfeilpanelInhalt"));
    ASSERT_TRUE(knopfleiste && zeiger);
    ASSERT_FALSE(zeiger->isVisible());
    ASSERT_EQ(fenster->findChild<QCheckBox*>(QStringLiteral("CheckBox18")), nullptr) << "built before it shows";
    // Called while the controls do not exist yet. The states worked out here have to be kept and
    // given to the controls once the bar is built, which the visibility checks further down look
    // at.
    fenster->befehlszustand_aktualisieren();
    knopf("Toolbutton158");
    ASSERT_TRUE(knopfleiste->isVisible());
    ASSERT_TRUE(zeiger->isVisible());
    QStringList folge;
    for (QAction* a : zeiger->actions()) {
        QWidget* w = zeiger->widgetForAction(a);
        const bool benannt = w && !w->objectName().isEmpty();
        // A control without a name of its own is listed under its action's name, and a separator
        // as "|". The expected list has no "|", so a separator slipping into the row fails the
        // comparison as well.
        folge << (a->isSeparator() ? QStringLiteral("|") : benannt ? w->objectName() : a->objectName());
    }
    EXPECT_EQ(folge, (QStringList{"Toolbutton144", "toolbutton124", "Toolbutton134", "Toolbutton136", "Toolbutton137",
                                  "SpeedButton82", "SpeedButton83", "SpeedButton84", "CheckBox18", "Parameterpanel", "CheckBox24", "hfpanel2", "Toolbutton36",
                                  "Toolbutton72", "Toolbutton77", "Toolbutton146", "Pfeiltransparenzpanel"}));
    // The transform panels in a bar of their own before the row, shown with it.
    auto* transformation = fenster->findChild<QToolBar*>(QStringLiteral("pfeilpanelTransformation"));
    ASSERT_NE(transformation, nullptr);
    EXPECT_TRUE(transformation->isVisible());
    QStringList panels;
    for (QAction* a : transformation->actions()) panels << transformation->widgetForAction(a)->objectName();
    EXPECT_EQ(panels, (QStringList{"Drehpanel", "Verschiebenpanel", "Skalierenpanel", "Spiegelnpanel"}));
    // Asks the bar's action, not the widget, whether a control is shown, since a tool bar shows
    // and hides its widgets through their actions. An unknown name records a failure of its own;
    // the false returned would otherwise satisfy the checks that expect a hidden control.
    auto gezeigt = [zeiger](const char* name) {
        for (QAction* a : zeiger->actions())
            if (QWidget* w = zeiger->widgetForAction(a); w && w->objectName() == QLatin1String(name))
                return a->isVisible();
        ADD_FAILURE() << name << " not in the bar";
        return false;
    };
    for (const char* n : {"CheckBox18", "Parameterpanel", "CheckBox24", "hfpanel2", "Pfeiltransparenzpanel"})
        EXPECT_FALSE(gezeigt(n)) << n;
    auto* stift = zeiger->findChild<QComboBox*>(QStringLiteral("ComboBox12"));
    ASSERT_NE(stift, nullptr);
    EXPECT_EQ(stift->itemText(1), fenster::stifteintrag(1));

    // A selection shows the property fields and the group check box.
    linie(0, 0, 100, 0);
    alles_waehlen();
    EXPECT_TRUE(gezeigt("CheckBox18"));
    EXPECT_TRUE(gezeigt("Parameterpanel"));
}

// A selection made while another group's bar shows, and the rotate command
// of the menu, reach the pointer bar's controls before it ever showed.
TEST_F(Bearbeiten, SelectionAndRotateCommandReachThePointerBarBeforeItShows)
{
    auto* knopfleiste = fenster->findChild<QToolBar*>(QStringLiteral("pfeilpanel"));
    auto* zeiger = fenster->findChild<QToolBar*>(QStringLiteral("pfeilpanelInhalt"));
    ASSERT_FALSE(knopfleiste->isVisible());
    linie(0, 0, 100, 0);
    alles_waehlen();
    fenster->befehlszustand_aktualisieren();
    ausloesen("Drehen1");
    EXPECT_EQ(pw.funktionsnummer, 600);
    auto* winkel = fenster->findChild<QDoubleSpinBox*>(QStringLiteral("FSpinEdit11"));
    ASSERT_NE(winkel, nullptr);
    // The menu brings up the pointer group with its panel.
    EXPECT_FALSE(knopfleiste->isHidden());
    EXPECT_TRUE(fenster->aktion(QStringLiteral("Toolbutton158"))->isChecked());
    knopf("Toolbutton158");
    auto* transformation = fenster->findChild<QToolBar*>(QStringLiteral("pfeilpanelTransformation"));
    ASSERT_NE(transformation, nullptr);
    EXPECT_TRUE(transformation->isVisible());
    bool drehen_gezeigt = false;
    for (QAction* a : transformation->actions())
        if (transformation->widgetForAction(a)->objectName() == QLatin1String("Drehpanel")) drehen_gezeigt = a->isVisible();
    EXPECT_TRUE(drehen_gezeigt);
    int gesehen = 0;
    for (QAction* a : zeiger->actions()) {
        // Counts the entries that have a widget. The check after the loop needs more than ten of
        // them, because on a bar that was never filled the loop would run over nothing and the
        // Parameterpanel check would never happen.
        gesehen += zeiger->widgetForAction(a) != nullptr;
        const QString n = zeiger->widgetForAction(a) ? zeiger->widgetForAction(a)->objectName() : QString();
        if (n == QLatin1String("Parameterpanel")) {
            EXPECT_FALSE(a->isVisible()) << "hidden while the panel is open";
        }
    }
    EXPECT_GT(gesehen, 10);
    winkel->setValue(90);
    fenster->findChild<QToolButton*>(QStringLiteral("SpeedButton23"))->click();
    // The turned line is the first current object, as the original it replaces no longer counts.
    // Equal x at both ends means vertical, whichever end came out on top.
    const model::Tliniendaten* n = model::linie_datensatz(aktuelle()[0]);
    EXPECT_NEAR(std::abs(n->x1 - n->x2), 0, 1e-9) << "the line stands vertical";
}

} // namespace
