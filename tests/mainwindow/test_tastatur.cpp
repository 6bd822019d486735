// Keyboard of the main window, with keys delivered as the window system
// delivers them (menu shortcuts get their chance first): the navigation keys
// of the drawing, Space through the tool variants, Escape and Return in each
// situation, the shortcuts taken away while text is typed in place or a field
// is edited, F8 during a move and Tab into the coordinate entry.

#include "fenster_test.h"
#include "layers_views_print/ansicht.h"
#include "mainwindow/fenster_tastatur.h"
#include "mainwindow/oberflaeche_qt.h"
#include "input/flaeche.h"
#include "mainwindow/forms/ebenendialoge.h"
#include "forms/fspin.h"
#include "mainwindow/panel_einbau.h"
#include "mainwindow/panel_werkzeugoptionen.h"
#include "model/auswahl.h"
#include "model/elementzugriff.h"
#include "model/funktionen.h"
#include "model/objektspeicher.h"
#include "picking/koordinaten.h"
#include "picking/zeiger.h"
#include "platform/zahlen.h"
#include "tools/texte_eingabe.h"

#include <QDoubleSpinBox>
#include <QElapsedTimer>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QLineEdit>
#include <QScrollBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QWindow>
#include <cmath>

// QtGui's own entry for a key from the window system (shortcut map included).
Q_GUI_EXPORT void qt_handleKeyEvent(QWindow* w, QEvent::Type t, int k, Qt::KeyboardModifiers mods,
                                    const QString& text = QString(), bool autorep = false, ushort count = 1);

using model::pw;
namespace fnr = model::fnr;

namespace {

class Tastatur : public Fenstertest {
protected:
    TFenster& bereit()
    {
        TFenster& f = Fenstertest::bereit();
        if (pw.blattdarstellung) f.aktion("Layoutansicht1")->trigger();
        return f;
    }
    void druecken(int k, Qt::KeyboardModifiers m = Qt::NoModifier, bool wiederholt = false)
    {
        const QString text = k == Qt::Key_Space ? QStringLiteral(" ") : QString();
        qt_handleKeyEvent(fenster->windowHandle(), QEvent::KeyPress, k, m, text, wiederholt);
    }
    void loslassen(int k, Qt::KeyboardModifiers m = Qt::NoModifier, bool wiederholt = false)
    {
        qt_handleKeyEvent(fenster->windowHandle(), QEvent::KeyRelease, k, m, QString(), wiederholt);
    }
    void taste(int k, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        druecken(k, m);
        loslassen(k, m);
    }
    void klick(int x, int y)
    {
        fenster::eingabe.doppelklick_wartet = 0;
        maus(QEvent::MouseMove, x - 1, y);
        maus(QEvent::MouseMove, x, y);
        maus(QEvent::MouseButtonPress, x, y);
        maus(QEvent::MouseButtonRelease, x, y);
    }
    // The mouse over the drawing gives it the keyboard.
    void zur_flaeche()
    {
        maus(QEvent::MouseMove, 301, 301);
        maus(QEvent::MouseMove, 300, 300);
        // Moving the cursor sends moves of its own.
        QApplication::processEvents();
        // A field being edited keeps the focus against moves: as a click elsewhere would.
        if (!fenster->Zeichenflaeche()->hasFocus()) fenster->Zeichenflaeche()->setFocus();
        ASSERT_TRUE(fenster->Zeichenflaeche()->hasFocus());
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
    QPoint rollstand() const { return {fenster->hscrollbar()->value(), fenster->vscrollbar()->value()}; }
    // Lets the window's timers run for `ms` milliseconds.
    static void warten(int ms)
    {
        QElapsedTimer uhr;
        uhr.start();
        while (uhr.elapsed() < ms) QApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    void rollbalken_mittig()
    {
        for (QScrollBar* s : {fenster->hscrollbar(), fenster->vscrollbar()}) s->setValue((s->minimum() + s->maximum()) / 2);
    }
    // An eighth of the view, a half rounded as the program rounds (to even):
    // the start view fits the sheet, which may make the eighth a half.
    static int schritt_x() { return std::max(1, int(platform::runden(druck::ansicht.breite * pw.zoomfaktor / 8))); }
    static int schritt_y() { return std::max(1, int(platform::runden(druck::ansicht.hoehe * pw.zoomfaktor / 8))); }
    // A line between two points of the view (the store's adders take view pixels).
    static int32_t linie(double x1, double y1, double x2, double y2)
    {
        model::schritt_beginnen();
        model::linie_hinzufuegen(0, x1, y1, x2, y2);
        model::undoschritt_setzen(pw.einfuegeposition, pw.undoschritt);
        model::undotausch_setzen(pw.einfuegeposition, 0);
        return pw.einfuegeposition;
    }
    static bool aktuell(int32_t p) { return model::objekt_aktuell(p); }
    QList<QKeySequence> kuerzel(const char* name) const { return fenster->aktion(QLatin1String(name))->shortcuts(); }
    // The line tool: its group has no held-key scrolling of its own.
    void linienwerkzeug()
    {
        knopf("Toolbutton161");
        knopf("ToolButton119");
        ASSERT_EQ(pw.funktionsnummer, fnr::linie);
    }
};

// ---- Navigation keys ----

TEST_F(Tastatur, ArrowAndNumberPadKeysScrollByAnEighthOfTheView)
{
    bereit();
    linienwerkzeug();
    zur_flaeche();
    const int dx = schritt_x(), dy = schritt_y();
    ASSERT_GT(fenster->hscrollbar()->maximum() - fenster->hscrollbar()->minimum(), 4 * dx);
    ASSERT_GT(fenster->vscrollbar()->maximum() - fenster->vscrollbar()->minimum(), 4 * dy);
    const auto kp = Qt::KeypadModifier;
    struct Tfall {
        const char* name;
        int taste;
        Qt::KeyboardModifiers mod;
        int sx, sy; // steps
    } const faelle[] = {
        {"Left", Qt::Key_Left, {}, -1, 0},  {"Right", Qt::Key_Right, {}, 1, 0}, {"Up", Qt::Key_Up, {}, 0, -1},
        {"Down", Qt::Key_Down, {}, 0, 1},   {"KP4", Qt::Key_4, kp, -1, 0},     {"KP6", Qt::Key_6, kp, 1, 0},
        {"KP8", Qt::Key_8, kp, 0, -1},      {"KP2", Qt::Key_2, kp, 0, 1},      {"KP7", Qt::Key_7, kp, -1, -1},
        {"KP9", Qt::Key_9, kp, 1, -1},      {"KP1", Qt::Key_1, kp, -1, 1},     {"KP3", Qt::Key_3, kp, 1, 1},
        {"4 of the main keys", Qt::Key_4, {}, 0, 0}, {"Ctrl+Right", Qt::Key_Right, Qt::ControlModifier, 1, 0},
    };
    for (const auto& f : faelle) {
        rollbalken_mittig();
        const QPoint vorher = rollstand();
        taste(f.taste, f.mod);
        EXPECT_EQ(rollstand() - vorher, QPoint(f.sx * dx, f.sy * dy)) << f.name;
    }
}

TEST_F(Tastatur, AHeldKeyScrollsOnceUntilReleasedOrTheMousePresses)
{
    bereit();
    linienwerkzeug();
    zur_flaeche();
    rollbalken_mittig();
    const int start = fenster->hscrollbar()->value(), dx = schritt_x();
    druecken(Qt::Key_Right);
    // Repeats of the held key; X11 sends each as a release and a press.
    for (int i = 0; i < 3; ++i) {
        loslassen(Qt::Key_Right, Qt::NoModifier, true);
        druecken(Qt::Key_Right, Qt::NoModifier, true);
    }
    EXPECT_EQ(fenster->hscrollbar()->value(), start + dx);
    loslassen(Qt::Key_Right);
    taste(Qt::Key_Right);
    EXPECT_EQ(fenster->hscrollbar()->value(), start + 2 * dx);

    // A press on the drawing while the key is held lets it act once more.
    druecken(Qt::Key_Left);
    EXPECT_EQ(fenster->hscrollbar()->value(), start + dx);
    maus(QEvent::MouseButtonPress, 300, 300);
    maus(QEvent::MouseButtonRelease, 300, 300);
    druecken(Qt::Key_Left, Qt::NoModifier, true);
    EXPECT_EQ(fenster->hscrollbar()->value(), start);
    loslassen(Qt::Key_Left);
}

// With the pointer tool an arrow key held on the drawing keeps scrolling
// (the cursor timer's steps) until it is released.
TEST_F(Tastatur, AHeldArrowKeyKeepsScrollingWithThePointerTool)
{
    bereit();
    // The keys held are watched as from program start.
    QObject* beobachter = fenster::tastenbeobachter();
    qApp->removeEventFilter(beobachter);
    qApp->installEventFilter(beobachter);
    knopf("Toolbutton9");
    zur_flaeche();
    rollbalken_mittig();
    // The program left alone for a while first.
    warten(300);
    const int start = fenster->hscrollbar()->value(), dx = schritt_x();
    druecken(Qt::Key_Right);
    // Held, the key repeats its step on the window's timer.
    warten_bis([&] { return fenster->hscrollbar()->value() > start + dx; });
    const int gehalten = fenster->hscrollbar()->value();
    EXPECT_GT(gehalten, start + dx) << "more than the key's own step";
    loslassen(Qt::Key_Right);
    const int los = fenster->hscrollbar()->value();
    warten(300);
    EXPECT_EQ(fenster->hscrollbar()->value(), los) << "released, it stops";
    qApp->removeEventFilter(beobachter);
}

TEST_F(Tastatur, NavigationKeysWaitForTheDrawingToHaveTheFocus)
{
    bereit();
    linienwerkzeug();
    knopf("ToolButton83"); // the coordinate entry
    rollbalken_mittig();
    const QPoint vorher = rollstand();
    tippen("x1eingabe", QStringLiteral("12"));
    for (int k : {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down}) taste(k);
    EXPECT_EQ(rollstand(), vorher);
    EXPECT_TRUE(kind<QLineEdit>("x1eingabe")->hasFocus());
}

// Typing a coordinate and nudging the mouse over the drawing: the field
// keeps the keys.
TEST_F(Tastatur, AFieldBeingEditedKeepsTheFocusAgainstMouseMoves)
{
    bereit();
    linienwerkzeug();
    knopf("ToolButton83");
    const QList<QKeySequence> entf{QKeySequence(Qt::Key_Delete)};
    tippen("x1eingabe", QStringLiteral("12"));
    EXPECT_TRUE(kuerzel("MarkiertenBereich1").isEmpty()) << "Delete edits the field";
    maus(QEvent::MouseMove, 200, 200);
    maus(QEvent::MouseMove, 210, 205);
    QApplication::processEvents();
    EXPECT_TRUE(kind<QLineEdit>("x1eingabe")->hasFocus());
    // Leaving the field gives Delete and the mouse back.
    fenster->Zeichenflaeche()->setFocus();
    EXPECT_EQ(kuerzel("MarkiertenBereich1"), entf);
    EXPECT_EQ(fenster::fensterwerte.zahlenfeld_fokus, 0);
}

TEST_F(Tastatur, NumberPadZoomKeysDoWhatTheirCommandsDo)
{
    TFenster& f = bereit();
    linie(0, 0, 2000, 1500);
    linienwerkzeug();
    zur_flaeche();
    struct Tansichtsstand {
        double zoom;
        int32_t x, y;
        bool operator==(const Tansichtsstand&) const = default;
    };
    auto stand = [] { return Tansichtsstand{pw.zoomfaktor, pw.versatz_x, pw.versatz_y}; };
    auto anfang = [&] {
        druck::ausschnitt_vollbild();
        f.aktion("Vergrern1")->trigger();
        fenster::cursorclip(false);
        zur_flaeche();
    };
    struct Tfall {
        const char* name;
        int taste;
        std::function<void()> gleich; // what the key stands for
        bool begrenzt;                // the cursor is held on the surface after it
    } const faelle[] = {
        {"KP+", Qt::Key_Plus, [&] { f.aktion("Vergrern1")->trigger(); }, true},
        {"KP-", Qt::Key_Minus, [&] { f.aktion("Verkleinern1")->trigger(); }, false},
        {"KP0", Qt::Key_0, [&] { f.aktion("AllesZeigen1")->trigger(); }, false},
        {"KP*", Qt::Key_Asterisk, [] { druck::ansicht_am_cursor_vergroessern(1.414); }, false},
        {"KP/", Qt::Key_Slash, [] { druck::ansicht_am_cursor_verkleinern(1.414); }, false},
    };
    for (const auto& fall : faelle) {
        anfang();
        const Tansichtsstand vorher = stand();
        taste(fall.taste, Qt::KeypadModifier);
        const Tansichtsstand mit_taste = stand();
        EXPECT_EQ(fenster::fensterwerte.cursorgrenze_aktiv, fall.begrenzt ? 1 : 0) << fall.name;
        anfang();
        fall.gleich();
        EXPECT_FALSE(mit_taste == vorher) << fall.name << ": the view changes";
        EXPECT_TRUE(mit_taste == stand()) << fall.name;
    }
    fenster::cursorclip(false);
}

TEST_F(Tastatur, PageKeysStepThroughTheLayers)
{
    TFenster& f = bereit();
    for (const char* name : {"Wände", "Möbel"}) {
        QTimer::singleShot(0, [name] {
            auto* d = qobject_cast<TEbeneNeu*>(QApplication::activeModalWidget());
            ASSERT_TRUE(d) << "no dialog";
            d->Edit1->setText(QString::fromUtf8(name));
            d->ok->click();
        });
        f.aktion("NeuerPlanteil1")->trigger();
    }
    ASSERT_EQ(pw.aktuelle_ebene, 3);
    f.activateWindow();
    QApplication::processEvents();
    zur_flaeche();
    const std::pair<int, int> schritte[] = {
        {Qt::Key_PageDown, 2}, {Qt::Key_PageDown, 1}, {Qt::Key_PageDown, 1}, {Qt::Key_PageUp, 2}, {Qt::Key_PageUp, 3},
    };
    for (const auto& [k, ebene] : schritte) {
        taste(k);
        EXPECT_EQ(pw.aktuelle_ebene, ebene);
        zur_flaeche();
    }
}

TEST_F(Tastatur, CtrlWSwitchesTheAngleSnapAndLeavesTheGridSnap)
{
    TFenster& f = bereit();
    f.activateWindow();
    QApplication::processEvents();
    zur_flaeche();
    pw.rasterfang = 1;
    pw.winkelraster = 0;
    taste(Qt::Key_W, Qt::ControlModifier);
    EXPECT_EQ(pw.winkelraster, 1);
    EXPECT_TRUE(f.aktion("ToolButton185")->isChecked());
    EXPECT_EQ(pw.rasterfang, 1);
    taste(Qt::Key_W, Qt::ControlModifier);
    EXPECT_EQ(pw.winkelraster, 0);
    EXPECT_FALSE(f.aktion("ToolButton185")->isChecked());
    EXPECT_EQ(pw.rasterfang, 1);
}

// ---- Space: tool variants ----

TEST_F(Tastatur, SpaceStepsTheVisibleVariantGroupAndItsFunction)
{
    bereit();
    auto* opt = fenster::panels().optionen;
    ASSERT_NE(opt, nullptr);
    struct Tfall {
        const char* knopf;
        std::vector<int> funktionen; // the start and each Space after it
    } const faelle[] = {
        {"ToolButton119", {fnr::linie, fnr::linie_achsen, fnr::linie_mittelpunkt, fnr::linie}},
        {"ToolButton28", {fnr::kreis, fnr::kreis_durchmesser, fnr::kreis_3punkte, fnr::kreis}},
        {"ToolButton33", {fnr::kreisbogen, fnr::kreisbogen_uhrzeigersinn, fnr::kreisbogen_3punkte, fnr::kreisbogen}},
        {"ToolButton52", {fnr::ellipse, fnr::ellipse_rechteck, fnr::ellipse}},
    };
    knopf("Toolbutton161");
    for (const auto& fall : faelle) {
        knopf(fall.knopf);
        ASSERT_EQ(pw.funktionsnummer, fall.funktionen[0]) << fall.knopf;
        for (size_t i = 1; i < fall.funktionen.size(); ++i) {
            zur_flaeche();
            taste(Qt::Key_Space);
            EXPECT_EQ(pw.funktionsnummer, fall.funktionen[i]) << fall.knopf << " after Space " << i;
        }
    }

    // With the focus on one of the group's own buttons the step holds.
    knopf("ToolButton119");
    auto* linie = opt->gruppe(QStringLiteral("RadioGroup12"));
    auto* knopf_achsen = linie->findChildren<QRadioButton*>().at(1);
    knopf_achsen->click();
    knopf_achsen->setFocus();
    ASSERT_EQ(pw.funktionsnummer, fnr::linie_achsen);
    taste(Qt::Key_Space);
    EXPECT_EQ(pw.funktionsnummer, fnr::linie_mittelpunkt);
    EXPECT_EQ(linie->ItemIndex(), 2);

    // The pointer tool shows no group: Space changes nothing.
    knopf("Toolbutton158"); // the pointer tool
    std::vector<int> stellungen;
    for (const auto& b : fenster::variantengruppen()) stellungen.push_back(opt->gruppe(QLatin1String(b.gruppe))->ItemIndex());
    const int funktion = pw.funktionsnummer;
    zur_flaeche();
    taste(Qt::Key_Space);
    EXPECT_EQ(pw.funktionsnummer, funktion);
    size_t i = 0;
    for (const auto& b : fenster::variantengruppen())
        EXPECT_EQ(opt->gruppe(QLatin1String(b.gruppe))->ItemIndex(), stellungen[i++]) << b.gruppe;
}

TEST_F(Tastatur, SpaceDuringACircleOrArcInputKeepsWhatTheClicksFixed)
{
    bereit();
    auto* opt = fenster::panels().optionen;
    knopf("Toolbutton161");

    // Three-point circle after two clicks: its definition stays.
    knopf("ToolButton28");
    auto* kreis = opt->gruppe(QStringLiteral("RadioGroup5"));
    kreis->setItemIndex(2);
    emit kreis->Click();
    ASSERT_EQ(pw.funktionsnummer, fnr::kreis_3punkte);
    klick(100, 100);
    klick(200, 100);
    ASSERT_EQ(pw.klickstufe3, 1);
    taste(Qt::Key_Space);
    EXPECT_EQ(kreis->ItemIndex(), 2);
    EXPECT_EQ(pw.funktionsnummer, fnr::kreis_3punkte);
    taste(Qt::Key_Escape);

    // Arc: centre and radius given (third stage) keep the kind; once the
    // start angle is given only the direction toggles.
    knopf("ToolButton33");
    auto* bogen = opt->gruppe(QStringLiteral("RadioGroup6"));
    bogen->setItemIndex(0);
    emit bogen->Click();
    ASSERT_EQ(pw.funktionsnummer, fnr::kreisbogen);
    klick(200, 200);
    klick(260, 200);
    ASSERT_EQ(pw.klickstufe3, 1);
    taste(Qt::Key_Space);
    EXPECT_EQ(bogen->ItemIndex(), 0);
    klick(200, 260);
    ASSERT_EQ(pw.klickstufe4, 1);
    for (int erwartet : {1, 0, 1}) {
        taste(Qt::Key_Space);
        EXPECT_EQ(bogen->ItemIndex(), erwartet);
        EXPECT_EQ(pw.klickstufe4, 1) << "the arc under way goes on";
    }
    const int32_t vorher = pw.einfuegeposition;
    klick(140, 200);
    EXPECT_EQ(pw.einfuegeposition, vorher + 1);
    EXPECT_EQ(pw.funktionsnummer, fnr::kreisbogen_uhrzeigersinn);
}

// ---- Escape ----

TEST_F(Tastatur, EscapeInAnOptionFieldPutsItsValueBack)
{
    bereit();
    knopf("Toolbutton161");
    knopf("ToolButton48"); // regular polygon: "Ecken"
    auto* ecken = kind<fenster::TFSpinEdit>("FSpinEdit16");
    ASSERT_NE(ecken, nullptr);
    ASSERT_TRUE(ecken->isVisible());
    const QString alt = ecken->text();
    const QList<QKeySequence> entf{QKeySequence(Qt::Key_Delete)};
    ecken->setFocus();
    ASSERT_TRUE(ecken->hasFocus());
    EXPECT_EQ(fenster::fensterwerte.eingabefeld_aktiv, 1);
    EXPECT_TRUE(kuerzel("MarkiertenBereich1").isEmpty()) << "Delete edits the field";
    ecken->setText(QStringLiteral("12"));
    taste(Qt::Key_Escape);
    EXPECT_EQ(ecken->text(), alt);
    EXPECT_EQ(fenster::fensterwerte.eingabefeld_aktiv, 0);
    EXPECT_TRUE(fenster->Zeichenflaeche()->hasFocus());
    EXPECT_EQ(kuerzel("MarkiertenBereich1"), entf);
    EXPECT_EQ(pw.funktionsnummer, fnr::vieleck) << "the tool goes on";
}

TEST_F(Tastatur, EscapeCancelsAnOpenTransformPanelAndNotTheTool)
{
    TFenster& f = bereit();
    const int32_t p = linie(100, 100, 300, 100);
    f.Figurzeichnen();
    knopf("Toolbutton158"); // the pointer tool
    klick(200, 100);
    ASSERT_NE(model::auswahlmarke_lesen(p), 0);
    struct Tfall {
        const char* oeffner;
        const char* panel;
        const char* feld;
    } const faelle[] = {
        {"Toolbutton77", "Drehpanel", "FSpinEdit11"},
        {"Toolbutton36", "Verschiebenpanel", "FSpinEdit12"},
    };
    for (const auto& fall : faelle) {
        knopf(fall.oeffner);
        // The bar's entry of the panel (a narrow bar may hold the panel in its overflow).
        auto* panel = kind<QWidget>(fall.panel);
        ASSERT_NE(panel, nullptr);
        auto* leiste = qobject_cast<QToolBar*>(panel->parentWidget());
        ASSERT_NE(leiste, nullptr);
        QAction* eintrag = nullptr;
        for (QAction* a : leiste->actions())
            if (leiste->widgetForAction(a) == panel) eintrag = a;
        ASSERT_TRUE(eintrag && eintrag->isVisible()) << fall.panel;
        if (auto* feld = kind<QDoubleSpinBox>(fall.feld)) feld->setValue(45);
        zur_flaeche();
        const int32_t schritt = pw.undoschritt;
        taste(Qt::Key_Escape);
        EXPECT_FALSE(eintrag->isVisible()) << fall.panel;
        EXPECT_EQ(pw.funktionsnummer, fnr::markieren) << fall.panel;
        EXPECT_EQ(pw.undoschritt, schritt) << fall.panel << ": nothing was changed";
        EXPECT_TRUE(aktuell(p));
        EXPECT_EQ(fenster::flaeche.letzter_cursor_x, -1);
    }
}

TEST_F(Tastatur, EscapeWithTheEntryPanelsCancelButtonShownPressesIt)
{
    bereit();
    knopf("ToolButton83");
    knopf("Toolbutton161");
    knopf("ToolButton122"); // polyline
    ASSERT_EQ(pw.funktionsnummer, fnr::polygonzug);
    const int32_t vorher = pw.einfuegeposition;
    tippen("x1eingabe", QStringLiteral("10"));
    tippen("y1eingabe", QStringLiteral("10"));
    kind<QToolButton>("Button2")->click();
    for (const char* x : {"30", "0"}) {
        tippen("x2eingabe", QString::fromLatin1(x));
        tippen("y2eingabe", QStringLiteral("25"));
        kind<QToolButton>("Button2")->click();
    }
    ASSERT_TRUE(kind<QToolButton>("BitBtn2")->isVisible());
    zur_flaeche();
    taste(Qt::Key_Escape);
    // Escape on its own drops a polyline; the panel's Cancel completes it.
    EXPECT_GT(pw.einfuegeposition, vorher);
    EXPECT_EQ(pw.klickstufe1, 1);
}

TEST_F(Tastatur, EscapeEndsTheRunningInputByFunction)
{
    TFenster& f = bereit();
    struct Tfall {
        const char* gruppe;
        const char* knopf;
        int klicks;
        int erzeugt; // elements Escape leaves behind
    } const faelle[] = {
        {"Toolbutton161", "ToolButton85", 3, 1},  // spline: completed from the points so far
        {"Toolbutton161", "ToolButton119", 1, 0}, // line: dropped
        {"Toolbutton160", "ToolButton62", 3, 1},  // polygon area: completed
    };
    for (const auto& fall : faelle) {
        knopf(fall.gruppe);
        knopf(fall.knopf);
        const int32_t vorher = pw.einfuegeposition;
        for (int i = 0; i < fall.klicks; ++i) klick(100 + 60 * i, 100 + 40 * (i % 2));
        maus(QEvent::MouseMove, 290, 250);
        taste(Qt::Key_Escape);
        EXPECT_EQ(pw.einfuegeposition, vorher + fall.erzeugt) << fall.knopf;
        EXPECT_EQ(pw.klickstufe1, 1) << fall.knopf;
    }

    // Several trim edges picked: Escape lets them go.
    linie(100, 300, 400, 300);
    linie(100, 350, 400, 350);
    f.Figurzeichnen();
    knopf("Toolbutton166");
    knopf("ToolButton172");
    klick(200, 300);
    klick(250, 350);
    ASSERT_GT(pw.trimmlinien_anzahl, 0);
    taste(Qt::Key_Escape);
    EXPECT_EQ(pw.trimmlinien_anzahl, 0);
    EXPECT_EQ(pw.funktionsnummer, fnr::linien_trimmen);
}

// ---- Return ----

TEST_F(Tastatur, ReturnAnywhereAppliesTheTypedPoint)
{
    bereit();
    knopf("ToolButton83");
    linienwerkzeug();
    const int32_t vorher = pw.einfuegeposition;
    // Typed, then the focus elsewhere: Return of the whole window.
    tippen("y1eingabe", QStringLiteral("50"));
    tippen("x1eingabe", QStringLiteral("100"));
    zur_flaeche();
    taste(Qt::Key_Return);
    EXPECT_EQ(pw.klickstufe2, 1);
    tippen("y2eingabe", QStringLiteral("0"));
    tippen("x2eingabe", QStringLiteral("2*20"));
    zur_flaeche();
    taste(Qt::Key_Enter, Qt::KeypadModifier);
    ASSERT_EQ(pw.einfuegeposition, vorher + 1);
    EXPECT_EQ(model::objektart_lesen(pw.einfuegeposition), model::art_linie);

    // Return in a field of the panel applies it once.
    tippen("x1eingabe", QStringLiteral("10"));
    tippen("y1eingabe", QStringLiteral("10"));
    taste(Qt::Key_Return);
    EXPECT_EQ(pw.klickstufe2, 1);
    tippen("x2eingabe", QStringLiteral("10"));
    tippen("y2eingabe", QStringLiteral("10"));
    taste(Qt::Key_Return);
    EXPECT_EQ(pw.einfuegeposition, vorher + 2);
    EXPECT_EQ(pw.klickstufe1, 1);

    // With the panel hidden Return does nothing.
    knopf("ToolButton83");
    zur_flaeche();
    klick(100, 100);
    ASSERT_EQ(pw.klickstufe2, 1);
    taste(Qt::Key_Return);
    EXPECT_EQ(pw.klickstufe2, 1);
    EXPECT_EQ(pw.einfuegeposition, vorher + 2);
}

TEST_F(Tastatur, ReturnWithoutItsShortcutLeavesTheFlowTextToolAlone)
{
    bereit();
    knopf("ToolButton83");
    struct Tfall {
        const char* gruppe;
        const char* knopf;
        bool uebernommen;
    } const faelle[] = {
        {"Toolbutton162", "ToolButtonTexteingabe", false},
        {"Toolbutton161", "ToolButton119", true},
    };
    for (const auto& fall : faelle) {
        knopf(fall.gruppe);
        knopf(fall.knopf);
        tippen("y1eingabe", QStringLiteral("20"));
        tippen("x1eingabe", QStringLiteral("20"));
        zur_flaeche();
        // As while text is typed in place: the key reaches the window.
        fenster::menuaus();
        taste(Qt::Key_Return);
        fenster::menuein();
        EXPECT_EQ(pw.klickstufe2 == 1, fall.uebernommen) << fall.knopf;
        taste(Qt::Key_Escape);
    }
}

TEST_F(Tastatur, ReturnCommitsAnOptionFieldAndAppliesATransformPanel)
{
    TFenster& f = bereit();
    knopf("Toolbutton161");
    knopf("ToolButton48");
    auto* ecken = kind<fenster::TFSpinEdit>("FSpinEdit16");
    ASSERT_NE(ecken, nullptr);
    ecken->setFocus();
    ecken->setText(QStringLiteral("2*4"));
    taste(Qt::Key_Return);
    EXPECT_EQ(ecken->text(), QStringLiteral("8"));
    EXPECT_EQ(pw.eckenzahl, 8);
    EXPECT_EQ(fenster::fensterwerte.eingabefeld_aktiv, 0);
    EXPECT_TRUE(f.Zeichenflaeche()->hasFocus());

    // The rotation panel: Return turns the selection.
    const double z = pw.zoomfaktor;
    const int32_t p = linie(100, 100, 300, 100);
    f.Figurzeichnen();
    knopf("Toolbutton158"); // the pointer tool
    klick(200, 100);
    ASSERT_NE(model::auswahlmarke_lesen(p), 0);
    knopf("Toolbutton77");
    kind<QDoubleSpinBox>("FSpinEdit11")->setValue(90);
    zur_flaeche();
    taste(Qt::Key_Return);
    EXPECT_EQ(pw.funktionsnummer, fnr::markieren) << "the panel is closed";
    int32_t gedreht = 0;
    for (int32_t q = p + 1; q <= pw.einfuegeposition; ++q)
        if (aktuell(q) && model::objektart_lesen(q) == model::art_linie) gedreht = q;
    const int32_t neu = aktuell(p) ? p : gedreht;
    ASSERT_GT(neu, 0);
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    model::linienendpunkte_lesen(neu, x1, y1, x2, y2);
    EXPECT_NEAR(std::fabs(x2 - x1), 0, 1e-6) << "the line stands upright now";
    EXPECT_NEAR(std::fabs(y2 - y1), 200 * z, 1e-6);
}

// ---- Shortcuts given up while typing ----

TEST_F(Tastatur, InPlaceTypingTakesTheShortcutsAndGivesThemBackByTheSheetDisplay)
{
    TFenster& f = bereit();
    const QList<QKeySequence> keine, entf{QKeySequence(Qt::Key_Delete)}, pos1{QKeySequence(Qt::Key_Home)};
    const QList<QKeySequence> zeilenschaltung{QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)};
    for (uint8_t blatt : {0, 1}) {
        if (pw.blattdarstellung != blatt) f.aktion("Layoutansicht1")->trigger();
        ASSERT_EQ(pw.blattdarstellung, blatt);
        knopf("Toolbutton162");
        knopf("ToolButtonTexteingabe");
        klick(100, 100);
        klick(300, 200);
        ASSERT_TRUE(tools::texteingabe.aktiv);
        for (const char* name : {"MarkiertenBereich1", "Tastatur1", "GesamtesBlatt1", "GesamteZeichnung1"})
            EXPECT_EQ(kuerzel(name), keine) << name;
        for (QChar c : QStringLiteral("Bad")) taste(c.toUpper().unicode(), Qt::NoModifier);
        taste(Qt::Key_Escape);
        ASSERT_FALSE(tools::texteingabe.aktiv);
        EXPECT_EQ(kuerzel("MarkiertenBereich1"), entf);
        EXPECT_EQ(kuerzel("Tastatur1"), zeilenschaltung);
        EXPECT_EQ(kuerzel("GesamtesBlatt1"), blatt ? pos1 : keine);
        EXPECT_EQ(kuerzel("GesamteZeichnung1"), blatt ? keine : pos1);
    }

    // Delete deletes the selection again.
    f.aktion("Layoutansicht1")->trigger();
    const int32_t p = linie(100, 400, 300, 400);
    f.Figurzeichnen();
    knopf("Toolbutton158"); // the pointer tool
    klick(200, 400);
    ASSERT_NE(model::auswahlmarke_lesen(p), 0);
    taste(Qt::Key_Delete);
    EXPECT_FALSE(aktuell(p));
}

// ---- F8 and Tab ----

TEST_F(Tastatur, F8DuringAMoveStepsTheGrabPoint)
{
    TFenster& f = bereit();
    const int32_t p = linie(100, 200, 300, 200);
    f.Figurzeichnen();
    knopf("Toolbutton158"); // the pointer tool
    klick(200, 200);
    ASSERT_NE(model::auswahlmarke_lesen(p), 0);
    // F8 outside a move does nothing.
    taste(Qt::Key_F8);
    EXPECT_EQ(picking::zeiger.griffpunkt_wechseln, 0);

    maus(QEvent::MouseMove, 200, 200);
    QMouseEvent druck(QEvent::MouseButtonPress, QPointF(200, 200), f.Zeichenflaeche()->mapToGlobal(QPointF(200, 200)),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(f.Zeichenflaeche(), &druck);
    for (int x : {210, 220, 230}) {
        QMouseEvent zug(QEvent::MouseMove, QPointF(x, 210), f.Zeichenflaeche()->mapToGlobal(QPointF(x, 210)),
                        Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(f.Zeichenflaeche(), &zug);
        f.felder.letzte_maus_x = x;
        f.felder.letzte_maus_y = 210;
    }
    ASSERT_EQ(pw.funktionsnummer, fnr::verschieben);
    const int32_t vorher = picking::zeiger.griffpunktzaehler;
    taste(Qt::Key_F8);
    EXPECT_EQ(picking::zeiger.griffpunktzaehler, vorher + 1);
    EXPECT_EQ(picking::zeiger.griffpunkt_wechseln, 0) << "the move handler took the request";
    taste(Qt::Key_F8);
    EXPECT_EQ(picking::zeiger.griffpunktzaehler, vorher + 2);
    QMouseEvent los(QEvent::MouseButtonRelease, QPointF(230, 210), f.Zeichenflaeche()->mapToGlobal(QPointF(230, 210)),
                    Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(f.Zeichenflaeche(), &los);
}

TEST_F(Tastatur, TabFromTheDrawingGoesIntoTheCoordinateEntry)
{
    bereit();
    linienwerkzeug();
    zur_flaeche();
    // Without the panel Tab moves on as usual (the panel is built on its
    // first show, so its field may not exist yet).
    taste(Qt::Key_Tab);
    QApplication::processEvents();
    const QLineEdit* x1 = kind<QLineEdit>("x1eingabe");
    EXPECT_FALSE(x1 && x1->hasFocus());

    knopf("ToolButton83");
    zur_flaeche();
    taste(Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_TRUE(kind<QLineEdit>("x1eingabe")->hasFocus());

    tippen("y1eingabe", QStringLiteral("5"));
    tippen("x1eingabe", QStringLiteral("5"));
    kind<QToolButton>("Button2")->click();
    ASSERT_EQ(pw.klickstufe2, 1);
    zur_flaeche();
    taste(Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_TRUE(kind<QLineEdit>("x2eingabe")->hasFocus());
}

} // namespace

namespace {

// Two commands of the window on one key would both be dead (Qt calls the key
// ambiguous); the whole-view key moves between its two commands.
TEST_F(Tastatur, NoKeyIsTheShortcutOfTwoCommands)
{
    TFenster& f = bereit();
    for (int blatt : {0, 1}) {
        if (pw.blattdarstellung != blatt) f.aktion("Layoutansicht1")->trigger();
        // Commands of the window, its menu bar and tool bars; a context menu's
        // keys count only while it is open.
        std::function<bool(const QAction*)> im_fenster = [&](const QAction* a) {
            for (const QObject* o : a->associatedObjects()) {
                if (o == &f || qobject_cast<const QMenuBar*>(o) || qobject_cast<const QToolBar*>(o)) return true;
                if (const auto* m = qobject_cast<const QMenu*>(o); m && im_fenster(m->menuAction())) return true;
            }
            return false;
        };
        QMap<QKeySequence, QStringList> befehle;
        for (QAction* a : f.findChildren<QAction*>())
            if (im_fenster(a))
                for (const QKeySequence& k : a->shortcuts()) befehle[k] << a->objectName();
        for (auto it = befehle.cbegin(); it != befehle.cend(); ++it)
            EXPECT_EQ(it.value().size(), 1) << it.key().toString().toStdString() << ": "
                                            << it.value().join(", ").toStdString();
        EXPECT_EQ(befehle.value(QKeySequence(Qt::Key_Home)),
                  QStringList(blatt ? "GesamtesBlatt1" : "GesamteZeichnung1"));
    }
}


// A drawing brings its own sheet display: Home runs the whole-view command
// that display offers.
TEST_F(Tastatur, HomeFollowsTheSheetDisplayOfAnOpenedDrawing)
{
    TFenster& f = bereit();
    ASSERT_EQ(pw.blattdarstellung, 0);
    const QString datei = pfad("ohne_blatt.drz");
    speicherziel = datei;
    f.Sichernunter1Click();
    f.aktion("Layoutansicht1")->trigger();
    ASSERT_EQ(pw.blattdarstellung, 1);
    f.zeichnung_oeffnen(datei);
    ASSERT_EQ(pw.blattdarstellung, 0);
    EXPECT_FALSE(f.aktion("Layoutansicht1")->isChecked());
    QAction* zeichnung = f.aktion("GesamteZeichnung1");
    EXPECT_TRUE(zeichnung->isEnabled());
    EXPECT_EQ(zeichnung->shortcuts(), QList<QKeySequence>{QKeySequence(Qt::Key_Home)});
    EXPECT_FALSE(f.aktion("GesamtesBlatt1")->isEnabled());
    EXPECT_TRUE(f.aktion("GesamtesBlatt1")->shortcuts().isEmpty());

    linie(0, 0, 400, 300);
    zur_flaeche();
    pw.zoomfaktor *= 3;
    const double zoom = pw.zoomfaktor;
    taste(Qt::Key_Home);
    EXPECT_NE(pw.zoomfaktor, zoom) << "Home fits the drawing in";
}

} // namespace
