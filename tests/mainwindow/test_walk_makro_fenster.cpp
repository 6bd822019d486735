// Macros typed into the editor of the running window key by key and run
// with its button, clicks delivered as the window system delivers them; what
// a run leaves is read where the user meets it: the stack and the token list
// of the debug panel, the message boxes, the state of the main window.

#include "dialogtasten.h"
#include "gang_test.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QEvent>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QTableWidget>
#include <QTextEdit>
#include <QToolButton>
#include <QWindow>

#include "macro/forms/makroeditor.h"
#include "macro/makrocompiler.h"
#include "macro/makrolauf.h"
#include "macro/makrowerte.h"
#include "mainwindow/fenster_makros.h"
#include "model/funktionen.h"
#include "platform/system.h"

// Qt's own entry for its test library: a mouse event as the window system
// delivers it, so a disabled or blocked button does not get it.
Q_GUI_EXPORT void qt_handleMouseEvent(QWindow* window, const QPointF& local, const QPointF& global,
                                      Qt::MouseButtons state, Qt::MouseButton button, QEvent::Type type,
                                      Qt::KeyboardModifiers mods, int timestamp);

namespace {

class Makrogang : public Befehlsgang {
protected:
    void SetUp() override
    {
        Befehlsgang::SetUp();
        fenster::makromenueanschluesse().makrodatei_waehlen = [this](const QString&, const QString&) {
            return gewaehlt;
        };
    }
    void TearDown() override
    {
        fenster::makromenueanschluesse().makrodatei_waehlen = [](const QString&, const QString&) { return QString(); };
        Befehlsgang::TearDown();
    }

    // A left click on the middle of the widget through the window system.
    static void systemklick(QWidget* w)
    {
        static int zeit = 1000;
        ASSERT_NE(w, nullptr);
        QWindow* fenster = w->window()->windowHandle();
        ASSERT_NE(fenster, nullptr);
        const QPointF mitte = QRectF(w->rect()).center();
        const QPointF lokal = w->mapTo(w->window(), mitte), global = w->mapToGlobal(mitte);
        qt_handleMouseEvent(fenster, lokal, global, Qt::LeftButton, Qt::LeftButton, QEvent::MouseButtonPress,
                            Qt::NoModifier, zeit += 100);
        qt_handleMouseEvent(fenster, lokal, global, Qt::NoButton, Qt::LeftButton, QEvent::MouseButtonRelease,
                            Qt::NoModifier, zeit += 100);
        QApplication::processEvents();
    }
    // The visible button of an action of the main window.
    QToolButton* knopf_von(const char* name) const
    {
        QAction* a = fenster->aktion(QLatin1String(name));
        if (!a) return nullptr;
        for (QObject* o : a->associatedObjects())
            if (auto* t = qobject_cast<QToolButton*>(o); t && t->isVisible()) return t;
        return nullptr;
    }
    template <class T = QWidget> T* teil(const char* name) const
    {
        return editor ? editor->findChild<T*>(QLatin1String(name)) : nullptr;
    }

    // "Makros" > "Editor...", "Neu" and "Debugmodus", as the user opens a
    // source to try a macro.
    void editor_oeffnen()
    {
        ausloesen("Editor1");
        editor = fenster->findChild<TMakroeditor*>(QStringLiteral("Makroeditor"));
        ASSERT_NE(editor, nullptr);
        ASSERT_TRUE(editor->isVisible());
        systemklick(teil("spbNew"));
        ASSERT_TRUE(editor->quelltext()->isVisible());
        systemklick(teil("CheckBox1"));
        ASSERT_TRUE(teil<QCheckBox>("CheckBox1")->isChecked());
    }
    void taste(int k, Qt::KeyboardModifiers m, const QString& text)
    {
        QWindow* w = editor->windowHandle();
        qt_handleKeyEvent(w, QEvent::KeyPress, k, m, text);
        qt_handleKeyEvent(w, QEvent::KeyRelease, k, m, text);
    }
    // The source typed key by key over all the text there was ("\n" is
    // Return, "\t" the tab key).
    void tippen(const QString& quelle)
    {
        QApplication::setActiveWindow(editor);
        editor->quelltext()->setFocus();
        taste(Qt::Key_A, Qt::ControlModifier, QString());
        taste(Qt::Key_Delete, Qt::NoModifier, QString());
        for (const QChar c : quelle) {
            if (c == QLatin1Char('\n'))
                taste(Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
            else if (c == QLatin1Char('\t'))
                taste(Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"));
            else
                taste(int(c.toUpper().unicode()), Qt::NoModifier, QString(c));
        }
        QApplication::processEvents();
    }
    // "Makro ausführen".
    void ausfuehren()
    {
        meldungen.clear();
        systemklick(teil("Button1"));
    }
    // The first n cells of the debug panel's stack.
    QStringList stapel(int n) const
    {
        QStringList s;
        auto* t = teil<QTableWidget>("Stack");
        for (int i = 0; t && i < n; ++i) s << (t->item(i, 0) ? t->item(i, 0)->text() : QStringLiteral("<leer>"));
        return s;
    }
    QStringList tokens() const
    {
        QStringList s;
        if (auto* l = teil<QListWidget>("Programm"))
            for (int i = 0; i < l->count(); ++i) s << l->item(i)->text();
        return s;
    }
    QString meldetext() const
    {
        QStringList t;
        for (const auto& m : meldungen) t << m.text;
        return t.join(QLatin1Char('|'));
    }
    // The editor has gone while the macro waits: the window system makes
    // the main window active again, and the user clicks into the drawing.
    void zeichnung_klicken()
    {
        QApplication::setActiveWindow(fenster.get());
        QApplication::processEvents();
        einzelklick(200, 150);
    }
    // The window as a run leaves it: menus and tools usable again.
    void entsperrt()
    {
        EXPECT_FALSE(fenster->findChild<QLabel*>(QStringLiteral("Makropanel"))->isVisible());
        EXPECT_TRUE(fenster->menue(QStringLiteral("Datei1"))->menuAction()->isEnabled()) << "the window stays locked";
        EXPECT_TRUE(fenster->aktion(QStringLiteral("Toolbutton158"))->isEnabled());
        EXPECT_TRUE(fenster->aktion(QStringLiteral("Toolbutton161"))->isEnabled());
    }

    TMakroeditor* editor = nullptr;
    QString gewaehlt;
};

// The rows of the compiler's table: the token list the debug panel shows.
TEST_F(Makrogang, TypedLinesCompileToTheTokensOfTheirTable)
{
    editor_oeffnen();
    const QString lit = QStringLiteral("$@§");
    const struct {
        const char* quelle;
        QStringList erwartet;
    } zeilen[] = {
        {"10 20 ADD % Summe", {"10", "20", "ADD"}},
        {"(Hallo Welt) SHOW", {lit + "Hallo Welt", "SHOW"}},
        {"SHOW (Hallo)", {"SHOW", lit + "Hallo"}},
        {"(a (b) c)", {lit + "a (b) c"}},
        {"(abc)def ghi", {lit + "abc", "def", "ghi"}},
        {"(abc def", {lit + "abc def"}},
        {"x%y z(1)\nx%y z", {"x%y", "z"}},
        {"(50%) a (50 % rabatt) x(abc)", {lit + "50%", "a", lit + "50 % rabatt", "x(abc)"}},
        {"(a(b)c)d () x", {lit + "a(b)c", "d", lit, "x"}},
        {"  \n\t \t\n1\t2 % c\n%\n  % x\n3", {"1", "2", "3"}},
        {"", {}},
    };
    for (const auto& z : zeilen) {
        SCOPED_TRACE(z.quelle);
        tippen(QString::fromUtf8(z.quelle));
        ausfuehren();
        EXPECT_EQ(tokens(), z.erwartet + QStringList({"#", "#"}));
    }
}

// The rows of the tables of the arithmetic and of the stack, string and
// variable keywords: the stack as the debug panel shows it after the run,
// and the message the run stopped with. Computed numbers carry the locale's
// decimal separator.
TEST_F(Makrogang, TypedMacrosLeaveTheStackAndMessagesOfTheirTables)
{
    editor_oeffnen();
    const QChar komma = platform::dezimaltrennzeichen();
    const struct {
        const char* quelle;
        QStringList erwartet;
        const char* meldung;
        bool gerechnet; // a "," in the expected cells is the locale's separator
    } zeilen[] = {
        {"2 3 SUB", {"-1"}, "", false},
        {"7 2 DIV", {"3,5"}, "", true},
        {"1.5 1,5 ADD", {"3"}, "", false},
        {"7 2 IDIV -7 2 IDIV", {"3", "-3"}, "", false},
        {"7 2 MOD -7 2 MOD 7,5 2 MOD", {"1", "-1", "1"}, "", false},
        {"1 0 DIV", {"1", "0"}, "Divison durch 0 bei DIV", false},
        {"1 0,0 DIV", {"1", "0,0"}, "Schwerer Fehler bei DIV", false},
        {"1 DIV", {"1"}, "Zuwenig Parameter für DIV", false},
        {"3,14159 2 ROUND", {"3,14"}, "", true},
        {"3,14159 2 FORMAT", {"3.14"}, "", false},
        {"1234,5 -2 ROUND", {"1200"}, "", false},
        {"2,5 0 ROUND 3,5 0 ROUND", {"2", "4"}, "", false},
        {"2,50 1 MAX 2 2 MIN 3 2 MIN", {"2,5", "2", "2"}, "", true},
        {"90 COS 90 SIN 270 COS", {"0", "1", "0"}, "", false},
        {"1 1,0 EQ 1 1,0 GE 1 1,0 LE", {"0", "-1", "-1"}, "", false},
        {"5 ! 0 !", {"120", "1"}, "", false},
        {"171 !", {"-1"}, "Ungültiger Parameter bei !", false},
        {"abc ODD 2,5 ODD 3,5 EVEN", {"Error", "0", "-1"}, "", false},
        {"abc ABS", {"abc"}, "Schwerer Fehler bei ABS", false},
        {"2 ASIN", {"2"}, "Schwerer Fehler bei ASIN", false},
        {"-1 0 AND -1 0 OR", {"0", "-1"}, "", false},
        {"5 3 XOR 5 3 EQV 1 NOT", {"6", "-7", "-2"}, "", false},
        {"1,0 1 AND", {"1,0", "1"}, "Schwerer Fehler bei AND", false},
        {"0 0 3 4 DISTANCE", {"5"}, "", false},
        {"0 0 1 1 ANGLE 0 0 0 1 ANGLE 0 0 -1 0 ANGLE 0 0 0 -1 ANGLE", {"45", "90", "180", "270"}, "", false},
        {"1 2 add 3 Add", {"6"}, "", false},
        {"1 add", {"1"}, "Zuwenig Parameter für ADD", false},
        {"1 3 DIV 0,0000015 1 MUL pi 1 MUL", {"0,333333333333333", "1,5E-6", "3,14159265358979"}, "", true},
        {"0 ROTATE 200 ROTATE 200 ROTATE 0 0 1 0 ANGLE 0 ROTATE 0 0 1 0 ANGLE", {"320", "0"}, "", false},
        {"1 2 3 2 MULTIDUP", {"1", "2", "3", "2", "3"}, "", false},
        {"1 2 0 MULTIDUP", {"1", "2"}, "", false},
        {"1 5 MULTIDUP", {"1"}, "Zuwenig Parameter für MULTIDUP", false},
        {"Hallo 2 LEFTSTR Hallo 2 3 MIDSTR Hallo 2 RIGHTSTR", {"Ha", "all", "lo"}, "", false},
        {"Hallo 9 RIGHTSTR Hallo x LEFTSTR", {"Hallo", "Hallo"}, "", false},
        {"Hallo ll POS Hallo z POS Hallo LENGTH", {"3", "0", "5"}, "", false},
        {"abc ISTEXT 1,5 ISTEXT 1.5 ISTEXT", {"-1", "0", "0"}, "", false},
        {"a b STRADD", {"ab"}, "", false},
        {"Größe LENGTH Größe 3 2 MIDSTR", {"5", "öß"}, "", false},
        {"1 2 DUP 3 POP a b EXCH", {"1", "2", "2", "b", "a"}, "", false},
        {"1 2 3 CLEAR 7", {"7"}, "", false},
        {"/Breite 10 DEF BREITE /breite 20 DEF Breite", {"10", "20"}, "", false},
        {"/wert1 7 DEF wert 1 STRADD \\VAR EXCH wert 2 STRADD \\var EXCH", {"7", "wert2"}, "", false},
        {"/einheit cm DEF einheit umrfaktor", {"cm", "0,1"}, "", true},
        {"/einheit zoll DEF einheit umrfaktor /einheit mm DEF umrfaktor", {"zoll", "0,1", "1"}, "", true},
    };
    for (const auto& z : zeilen) {
        SCOPED_TRACE(z.quelle);
        tippen(QString::fromUtf8(z.quelle));
        ausfuehren();
        QStringList erwartet = z.erwartet;
        if (z.gerechnet)
            for (QString& e : erwartet) e.replace(QLatin1Char(','), komma);
        EXPECT_EQ(stapel(int(erwartet.size())), erwartet);
        EXPECT_EQ(makro::makrowerte.stapelhoehe, erwartet.size()) << "values on the stack";
        EXPECT_EQ(meldetext(), QString::fromUtf8(z.meldung));
    }
}

// A source of 45 lines shows its check and compile progress in the editor's
// status panel first at line 21 and then at most once per 20 lines; the panel is
// empty once the run has ended. What the panel shows is read each time it
// is painted.
TEST_F(Makrogang, TheCompileProgressShowsOncePerTwentyLines)
{
    editor_oeffnen();
    QString quelle;
    for (int i = 1; i <= 45; ++i) quelle += QString::number(i) + (i < 45 ? QStringLiteral("\n") : QString());
    tippen(quelle);
    auto* panel = teil<QLabel>("Statuspanel");
    ASSERT_NE(panel, nullptr);
    struct Tleser : QObject {
        QLabel* panel;
        QStringList gezeigt;
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (e->type() == QEvent::Paint && !panel->text().isEmpty() &&
                (gezeigt.isEmpty() || gezeigt.back() != panel->text()))
                gezeigt << panel->text();
            return false;
        }
    } leser;
    leser.panel = panel;
    panel->installEventFilter(&leser);
    ausfuehren();
    panel->removeEventFilter(&leser);
    // The run button saves the sources first: that pass colours and checks
    // them; then the line of the cursor; then the compile for the run.
    EXPECT_EQ(leser.gezeigt, (QStringList{" Prüfe Quelltext: 48%", " Prüfe Quelltext: 95%", " Zeile 45",
                                          " Compiliere Quelltext: 48%", " Compiliere Quelltext: 95%"}));
    EXPECT_EQ(panel->text(), QString());
    EXPECT_EQ(makro::makrowerte.stapelhoehe, 45);
}

// While a macro waits for a point, the pointer's group and the buttons of
// the option bar are greyed with the other tools: a click on them chooses
// no tool, and the click in the drawing answers the macro, which then ends
// and leaves the window usable.
TEST_F(Makrogang, WhileAMacroWaitsForAPointNoToolCanBeChosen)
{
    editor_oeffnen();
    for (const char* name : {"Toolbutton158", "ToolButton7", "ToolButton104"}) {
        SCOPED_TRACE(name);
        QToolButton* k = knopf_von(name);
        ASSERT_NE(k, nullptr) << "the button is shown";
        tippen(QStringLiteral("GETCURSOR mousebutton (weiter)"));
        ausfuehren();
        ASSERT_EQ(model::pw.funktionsnummer, model::fnr::makroeingabe) << "the macro waits";
        EXPECT_FALSE(editor->isVisible());
        EXPECT_FALSE(k->isEnabled());
        systemklick(k);
        EXPECT_EQ(model::pw.funktionsnummer, model::fnr::makroeingabe) << "the button took over the drawing";
        zeichnung_klicken();
        ASSERT_TRUE(warten_bis([&] { return editor->isVisible() && makro::makrowerte.makro_wartet == 0; }))
            << "the click did not answer the macro";
        QApplication::processEvents();
        EXPECT_EQ(stapel(2), (QStringList{"1", "weiter"}));
        entsperrt();
        EXPECT_TRUE(k->isEnabled());
    }
}

// "Abbrechen" beside "Makro läuft..." ends a macro that waits for a point, as
// it ends one that runs: nothing after the input keyword runs, no message,
// the window is usable again and the tool from before is back; a macro run
// from the editor shows its editor again.
TEST_F(Makrogang, TheCancelButtonEndsAMacroThatWaitsForAPoint)
{
    editor_oeffnen();
    const QString quelle = QStringLiteral("GETCURSOR (weiter) 5 5 MOVETO 10 10 LINETO");
    for (const bool aus_datei : {false, true}) {
        SCOPED_TRACE(aus_datei ? "run from a file" : "run from the editor");
        const int vorher = model::pw.funktionsnummer;
        const int32_t elemente = model::pw.einfuegeposition;
        if (aus_datei) {
            // The editor closed with Escape (its source not saved), then
            // "Makros" > "Makro ausführen...".
            antworten = {platform::Antwort::nein};
            taste(Qt::Key_Escape, Qt::NoModifier, QString());
            ASSERT_TRUE(warten_bis([&] { return !editor->isVisible(); }));
            gewaehlt = datei_schreiben("warten.MAK", makro::tokenliste_bytes(makro::quelltext_kompilieren(quelle)));
            meldungen.clear();
            ausloesen("Makroausfhren1");
        } else {
            tippen(quelle);
            ausfuehren();
        }
        ASSERT_EQ(model::pw.funktionsnummer, model::fnr::makroeingabe) << "the macro waits";
        QToolButton* abbrechen = fenster->findChild<QToolButton*>(QStringLiteral("MakroAbbruchknopf"));
        ASSERT_TRUE(abbrechen && abbrechen->isVisible() && abbrechen->isEnabled());
        systemklick(abbrechen);
        EXPECT_EQ(makro::makrowerte.makro_wartet, 0) << "the macro still waits";
        EXPECT_EQ(model::pw.funktionsnummer, vorher);
        EXPECT_EQ(model::pw.einfuegeposition, elemente) << "the keywords after the wait ran";
        EXPECT_TRUE(meldungen.empty());
        entsperrt();
        EXPECT_EQ(editor->isVisible(), !aus_datei);
        if (aus_datei) {
            ausloesen("Editor1");
            ASSERT_TRUE(editor->isVisible());
        }
        // The next run starts afresh and waits again.
        tippen(quelle);
        ausfuehren();
        ASSERT_EQ(model::pw.funktionsnummer, model::fnr::makroeingabe);
        zeichnung_klicken();
        ASSERT_TRUE(warten_bis([&] { return editor->isVisible() && makro::makrowerte.makro_wartet == 0; }));
        QApplication::processEvents();
        EXPECT_EQ(stapel(1), QStringList{"weiter"});
        EXPECT_EQ(model::pw.einfuegeposition, elemente + 1);
        entsperrt();
    }
}

} // namespace
