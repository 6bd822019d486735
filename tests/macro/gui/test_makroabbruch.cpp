// A macro run from the main window: stopped by Escape or the cancel button
// beside "Makro läuft...", and what it leaves of the user's settings.

#include "../../mainwindow/fenster_test.h"
#include "../lange_bibliothek.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QTimer>
#include <QToolBar>
#include <QTextEdit>
#include <QToolButton>
#include <QWindow>

#include "macro/befehle_datei.h"
#include "macro/forms/makroeditor.h"
#include "macro/makrocompiler.h"
#include "macro/makrolauf.h"
#include "macro/makrowerte.h"
#include "mainwindow/fenster_makros.h"
#include "model/objektspeicher.h"
#include "platform/system.h"

// Qt's own entry for its test library: delivers a mouse event as the window
// system does, so a window that a modal one blocks does not get it.
Q_GUI_EXPORT void qt_handleMouseEvent(QWindow* window, const QPointF& local, const QPointF& global,
                                      Qt::MouseButtons state, Qt::MouseButton button, QEvent::Type type,
                                      Qt::KeyboardModifiers mods, int timestamp);
Q_GUI_EXPORT bool qt_handleKeyEvent(QWindow* window, QEvent::Type t, int k, Qt::KeyboardModifiers mods,
                                    const QString& text, bool autorep, ushort count);

namespace {

class Makroabbruch : public Fenstertest {
protected:
    void SetUp() override
    {
        Fenstertest::SetUp();
        platform::dezimaltrennzeichen_erzwingen(QLatin1Char(','));
        fenster::makromenueanschluesse().makrodatei_waehlen = [this](const QString&, const QString&) {
            return gewaehlt;
        };
    }
    void TearDown() override
    {
        fenster::makromenueanschluesse().makrodatei_waehlen = [](const QString&, const QString&) { return QString(); };
        Fenstertest::TearDown();
    }
    // Runs the source as a macro file through "Makro ausführen...".
    void ausfuehren(const QString& quelle)
    {
        gewaehlt = datei_schreiben("lauf.MAK", makro::tokenliste_bytes(makro::quelltext_kompilieren(quelle)));
        knopf("Makroausfhren1");
    }
    // Runs an endless macro; `stoppen` is called from a timer while it runs.
    // A run that is not stopped ends after ten seconds and fails the test.
    void endlos_ausfuehren(const std::function<void()>& stoppen)
    {
        bool notbremse = false;
        // Acts once the run is under way: a slow (sanitized) start may let
        // the window handle events before the run has begun.
        QTimer wache;
        QObject::connect(&wache, &QTimer::timeout, fenster.get(), [&] {
            // The start pauses for the panel to paint; a stop asked for then
            // would end the run before its first token. Wait for the file and
            // the two shapes: on a loaded machine the run may yield between
            // its first tokens.
            if (!makro::lauf_aktiv() || !makro::schreibdatei_offen() || aktuelle() < 2) return;
            wache.stop();
            panel_sichtbar = fenster->findChild<QLabel*>(QStringLiteral("Makropanel"))->isVisible();
            knopf_sichtbar = abbruchknopf()->isVisible();
            stoppen();
        });
        wache.start(150);
        QTimer::singleShot(10000, fenster.get(), [&] {
            notbremse = true;
            makro::lauf_abbrechen();
        });
        ausfuehren("aus.txt () 1 FILEOPEN POP 0 0 MOVETO 10 10 LINETO 1 CIRCLE 2000000000 { 1 2 ADD POP }");
        EXPECT_FALSE(notbremse) << "the run was not stopped";
    }
    QToolButton* abbruchknopf() const { return fenster->findChild<QToolButton*>(QStringLiteral("MakroAbbruchknopf")); }
    // A left click on the middle of the widget through the window system.
    static void systemklick(QWidget* w)
    {
        static int zeit = 1000;
        QWindow* fenster = w->window()->windowHandle();
        ASSERT_NE(fenster, nullptr);
        const QPointF mitte = QRectF(w->rect()).center();
        const QPointF lokal = w->mapTo(w->window(), mitte), global = w->mapToGlobal(mitte);
        qt_handleMouseEvent(fenster, lokal, global, Qt::LeftButton, Qt::LeftButton, QEvent::MouseButtonPress,
                            Qt::NoModifier, zeit += 100);
        qt_handleMouseEvent(fenster, lokal, global, Qt::NoButton, Qt::LeftButton, QEvent::MouseButtonRelease,
                            Qt::NoModifier, zeit += 100);
    }
    static int aktuelle()
    {
        int n = 0;
        for (int32_t p = 1; p <= model::pw.einfuegeposition; ++p) n += model::objekt_aktuell(p) ? 1 : 0;
        return n;
    }
    // The run ended as every run ends: file closed, window unlocked, panels
    // hidden, no message; what it drew is one undo step.
    void wie_beendet(TFenster& f)
    {
        EXPECT_TRUE(panel_sichtbar);
        EXPECT_TRUE(knopf_sichtbar);
        EXPECT_FALSE(makro::lauf_aktiv());
        EXPECT_FALSE(makro::schreibdatei_offen());
        EXPECT_TRUE(QFileInfo::exists(pfad("aus.txt")));
        EXPECT_FALSE(f.findChild<QLabel*>(QStringLiteral("Makropanel"))->isVisible());
        EXPECT_FALSE(abbruchknopf()->isVisible());
        EXPECT_TRUE(f.menue(QStringLiteral("Datei1"))->menuAction()->isEnabled()) << "the window is not left locked";
        EXPECT_TRUE(meldungen.empty());
        EXPECT_EQ(aktuelle(), 2);
        knopf("ToolButton21");
        EXPECT_EQ(aktuelle(), 0) << "one undo step takes all the macro drew";
    }

    QString gewaehlt;
    bool panel_sichtbar = false, knopf_sichtbar = false;
};

TEST_F(Makroabbruch, EscapeStopsAnEndlessMacro)
{
    TFenster& f = bereit();
    endlos_ausfuehren([&] {
        QWidget* ziel = QApplication::focusWidget() ? QApplication::focusWidget() : &f;
        QKeyEvent druck(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QKeyEvent los(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(ziel, &druck);
        QApplication::sendEvent(ziel, &los);
    });
    wie_beendet(f);
}

TEST_F(Makroabbruch, TheCancelButtonStopsAnEndlessMacroAndTheDrawingTakesNoClickMeanwhile)
{
    TFenster& f = bereit();
    knopf("Toolbutton161");
    knopf("ToolButton119");
    ASSERT_EQ(model::pw.funktionsnummer, 1) << "the line tool";
    endlos_ausfuehren([&] {
        // A click into the drawing while the macro runs reaches no tool.
        for (int x : {100, 200}) {
            model::pw.fadenkreuz_ungueltig = 0;
            maus(QEvent::MouseMove, x, 100);
            maus(QEvent::MouseButtonPress, x, 100);
            maus(QEvent::MouseButtonRelease, x, 100);
        }
        // Nor does a key: "Alles" (Ctrl+A) would select the drawing between two keywords.
        QWindow* w = f.windowHandle();
        ASSERT_NE(w, nullptr);
        for (QEvent::Type t : {QEvent::KeyPress, QEvent::KeyRelease})
            qt_handleKeyEvent(w, t, Qt::Key_A, Qt::ControlModifier, QStringLiteral("\x01"), false, 1);
        EXPECT_EQ(model::pw.auswahl_vorhanden, 0);
        QToolButton* b = abbruchknopf();
        ASSERT_TRUE(b->isEnabled());
        const QPointF mitte = QRectF(b->rect()).center();
        QMouseEvent druck(QEvent::MouseButtonPress, mitte, b->mapToGlobal(mitte), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QMouseEvent los(QEvent::MouseButtonRelease, mitte, b->mapToGlobal(mitte), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
        QApplication::sendEvent(b, &druck);
        QApplication::sendEvent(b, &los);
    });
    wie_beendet(f);
}

// Escape pressed while INCLUDE reads a long file stops the read and the run,
// quietly: no "ist kein Makro" from the end of the file, and what follows
// INCLUDE never runs.
TEST_F(Makroabbruch, EscapeStopsALongInclude)
{
    TFenster& f = bereit();
    datei_schreiben("lang.mak", lange_bibliothek());
    const Schnelle_uhr uhr;
    bool gedrueckt = false;
    QTimer wache;
    QObject::connect(&wache, &QTimer::timeout, fenster.get(), [&] {
        const auto& w = makro::makrowerte;
        if (gedrueckt || !makro::lauf_aktiv() || w.programmzeiger >= w.programm.size() ||
            w.programm[w.programmzeiger] != QStringLiteral("INCLUDE"))
            return;
        gedrueckt = true;
        QWidget* ziel = QApplication::focusWidget() ? QApplication::focusWidget() : &f;
        QKeyEvent druck(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QKeyEvent los(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(ziel, &druck);
        QApplication::sendEvent(ziel, &los);
    });
    wache.start(0);
    ausfuehren("lang.mak INCLUDE 0 0 MOVETO 10 10 LINETO");
    wache.stop();
    EXPECT_TRUE(gedrueckt);
    EXPECT_TRUE(meldungen.empty()) << meldungen[0].text.toStdString();
    EXPECT_FALSE(makro::lauf_aktiv());
    EXPECT_EQ(aktuelle(), 0) << "nothing after INCLUDE ran";
    EXPECT_FALSE(f.findChild<QLabel*>(QStringLiteral("Makropanel"))->isVisible());
}

// The editor blocks the main window while it is open, but not while its
// macro runs (also in debug mode, where it stays in sight): a click on the
// cancel button beside "Makro läuft..." stops the run, and afterwards the
// editor is modal again at its place.
TEST_F(Makroabbruch, TheCancelButtonStopsAMacroRunFromTheEditor)
{
    TFenster& f = bereit();
    knopf("Editor1");
    auto* editor = f.findChild<TMakroeditor*>(QStringLiteral("Makroeditor"));
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(editor->isVisible());
    editor->findChild<QToolButton*>(QStringLiteral("spbNew"))->click();
    editor->quelltext()->setPlainText(QStringLiteral("aus.txt () 1 FILEOPEN POP 2000000000 { 1 2 ADD POP }"));
    for (const bool debug : {false, true}) {
        SCOPED_TRACE(debug);
        auto* pruefen = editor->findChild<QCheckBox*>(QStringLiteral("CheckBox1"));
        ASSERT_NE(pruefen, nullptr);
        pruefen->setChecked(debug);
        EXPECT_EQ(QApplication::activeModalWidget(), editor);
        const QPoint ort = editor->pos();
        bool notbremse = false, geklickt = false;
        QTimer wache;
        QObject::connect(&wache, &QTimer::timeout, fenster.get(), [&] {
            if (!makro::lauf_aktiv() || !makro::schreibdatei_offen()) return;
            wache.stop();
            geklickt = true;
            systemklick(abbruchknopf());
        });
        wache.start(150);
        QTimer::singleShot(10000, fenster.get(), [&] {
            notbremse = true;
            makro::lauf_abbrechen();
        });
        editor->findChild<QToolButton*>(QStringLiteral("Button1"))->click();
        EXPECT_TRUE(geklickt);
        EXPECT_FALSE(notbremse) << "the click did not reach the cancel button";
        EXPECT_FALSE(makro::lauf_aktiv());
        EXPECT_FALSE(makro::schreibdatei_offen());
        EXPECT_TRUE(meldungen.empty());
        EXPECT_TRUE(editor->isVisible());
        EXPECT_EQ(editor->pos(), ort);
        EXPECT_EQ(QApplication::activeModalWidget(), editor) << "the editor blocks the main window again";
        EXPECT_TRUE(f.menue(QStringLiteral("Datei1"))->menuAction()->isEnabled());
    }
}

// A macro that gives the current layer its second sub-layer leaves the
// "Unterebenen" menu and the sub-layer box shown and usable once it has
// ended, as when the user makes the sub-layer.
TEST_F(Makroabbruch, ASubLayerMadeByAMacroHasItsMenuAndBoxEnabledAfterTheRun)
{
    TFenster& f = bereit();
    QMenu* menue = f.menue(QStringLiteral("Ebenen1"));
    auto* box = f.findChild<QComboBox*>(QStringLiteral("ComboBox8"));
    ASSERT_NE(menue, nullptr);
    ASSERT_NE(box, nullptr);
    auto* leiste = qobject_cast<QToolBar*>(box->parentWidget());
    ASSERT_NE(leiste, nullptr);
    // The bar shows and hides the box through its action there.
    const auto gezeigt = [leiste, box] {
        for (QAction* a : leiste->actions())
            if (leiste->widgetForAction(a) == box) return a->isVisible();
        return false;
    };
    ASSERT_TRUE(model::pw.unterebenennamen[size_t(model::pw.aktuelle_ebene)][2].isEmpty());
    EXPECT_FALSE(menue->menuAction()->isVisible());
    EXPECT_FALSE(gezeigt());
    ausfuehren(QStringLiteral("(Zweite) CREATESUBLAYER"));
    EXPECT_TRUE(meldungen.empty());
    EXPECT_EQ(model::pw.unterebenennamen[size_t(model::pw.aktuelle_ebene)][2], QStringLiteral("Zweite"));
    EXPECT_FALSE(makro::lauf_aktiv());
    EXPECT_TRUE(menue->menuAction()->isVisible());
    EXPECT_TRUE(menue->menuAction()->isEnabled());
    EXPECT_TRUE(gezeigt());
    EXPECT_TRUE(box->isEnabled());
    EXPECT_EQ(box->count(), 2);
    for (const char* n : {"SichtbareFolien1", "AktuelleFolielschen1", "Unterebenensortieren1"}) {
        QAction* a = f.aktion(QLatin1String(n));
        ASSERT_NE(a, nullptr) << n;
        EXPECT_TRUE(a->isVisible()) << n;
        EXPECT_TRUE(a->isEnabled()) << n;
    }
}

TEST_F(Makroabbruch, FilledShapesLeaveTheUsersLineStyleAndItsBox)
{
    TFenster& f = bereit();
    auto* box = f.findChild<QComboBox*>(QStringLiteral("ComboBox6"));
    ASSERT_NE(box, nullptr);
    box->setFocus();
    for (int i = 0; i < 3; ++i) {
        QKeyEvent runter(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
        QApplication::sendEvent(box, &runter);
    }
    const int stil = model::pw.aktueller_linienstil;
    ASSERT_EQ(stil, box->currentIndex() + 1);
    ASSERT_GT(stil, 1);
    for (const char* quelle :
         {"0 0 1 0 1 1 3 AREA", "0 0 MOVETO 1 1 FBOX", "1 FCIRCLE 1 2 FELLIPSE", "0 0 1 0 1 1 3 FSPLINE"}) {
        ausfuehren(QString::fromUtf8(quelle));
        EXPECT_EQ(model::pw.aktueller_linienstil, stil) << quelle;
        EXPECT_EQ(box->currentIndex(), stil - 1) << quelle;
    }
    // A dash the macro chose is shown in the box and stays the current style.
    ausfuehren("5 SETDASH 0 0 1 0 1 1 3 AREA");
    EXPECT_EQ(model::pw.aktueller_linienstil, 5);
    EXPECT_EQ(box->currentIndex(), 4);
    EXPECT_TRUE(meldungen.empty());
}

} // namespace
