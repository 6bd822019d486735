// Typing a text straight onto the drawing in the running window: the box
// spanned by two clicks, the key table (menu shortcuts must not steal the
// keys), ending with Escape as one undo step, the text panel re-breaking the
// typed text, and the window taking clicks again after the modal editor.

#include "fenster_test.h"

#include "input/eingabe.h"
#include "input/fensterwerte.h"
#include "mainwindow/panel_text.h"
#include "mainwindow/textmenue.h"
#include "mainwindow/zeichenflaeche.h"
#include "model/auswahl.h"
#include "model/elementzugriff.h"
#include "model/funktionen.h"
#include "model/objektspeicher.h"
#include "model/programmwerte.h"
#include "platform/canvas.h"
#include "platform/oberflaeche.h"
#include "tools/forms/texteditor_form.h"
#include "tools/texte.h"
#include "tools/texte_eingabe.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QScreen>
#include <QCursor>
#include <QFileInfo>
#include <QMouseEvent>
#include <QPushButton>
#include <QRegularExpression>
#include <QWindow>

// QtGui's own entry for a key from the window system (shortcut map included).
Q_GUI_EXPORT void qt_handleKeyEvent(QWindow* w, QEvent::Type t, int k, Qt::KeyboardModifiers mods,
                                    const QString& text = QString(), bool autorep = false, ushort count = 1);
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>

using model::pw;
using tools::texteingabe;

namespace {

class Texteingabe : public Fenstertest {
protected:
    // A click as the user makes it: nothing is forced ready beforehand.
    void klick(int x, int y)
    {
        fenster::eingabe.doppelklick_wartet = 0;
        maus(QEvent::MouseMove, x - 1, y);
        maus(QEvent::MouseMove, x, y);
        maus(QEvent::MouseButtonPress, x, y);
        maus(QEvent::MouseButtonRelease, x, y);
    }
    void box(int x1, int y1, int x2, int y2)
    {
        knopf("Toolbutton162"); // the text bar
        knopf("ToolButtonTexteingabe");
        ASSERT_EQ(pw.funktionsnummer, model::fnr::fliesstext_bearbeiten);
        klick(x1, y1);
        klick(x2, y2);
        ASSERT_TRUE(texteingabe.aktiv);
    }
    // A key through the window system, as a user presses it: menu shortcuts
    // get their chance first.
    void taste(int k, Qt::KeyboardModifiers m, const QString& text = QString())
    {
        QWindow* w = fenster->windowHandle();
        qt_handleKeyEvent(w, QEvent::KeyPress, k, m, text);
        qt_handleKeyEvent(w, QEvent::KeyRelease, k, m, text);
    }
    // Keys as text: characters, and <L> <R> <U> <D> <H> <E> <BS> <DEL> <RET>,
    // <SL> (Shift+Left), <Z> (Ctrl+Z), <ESC>.
    void tasten(const QString& folge)
    {
        static const QRegularExpression token(QStringLiteral("<([A-Z]+)>|(.)"));
        auto it = token.globalMatch(folge);
        while (it.hasNext()) {
            const auto m = it.next();
            if (m.captured(2).size()) {
                const QChar c = m.captured(2)[0];
                taste(c.isLetter() ? int(c.toUpper().unicode()) : int(c.unicode()), Qt::NoModifier, QString(c));
                continue;
            }
            static const std::map<QString, std::pair<Qt::Key, Qt::KeyboardModifiers>> namen = {
                {"L", {Qt::Key_Left, Qt::NoModifier}},       {"R", {Qt::Key_Right, Qt::NoModifier}},
                {"U", {Qt::Key_Up, Qt::NoModifier}},         {"D", {Qt::Key_Down, Qt::NoModifier}},
                {"H", {Qt::Key_Home, Qt::NoModifier}},       {"E", {Qt::Key_End, Qt::NoModifier}},
                {"BS", {Qt::Key_Backspace, Qt::NoModifier}}, {"DEL", {Qt::Key_Delete, Qt::NoModifier}},
                {"RET", {Qt::Key_Return, Qt::NoModifier}},   {"SL", {Qt::Key_Left, Qt::ShiftModifier}},
                {"SR", {Qt::Key_Right, Qt::ShiftModifier}},
                {"Z", {Qt::Key_Z, Qt::ControlModifier}},     {"ESC", {Qt::Key_Escape, Qt::NoModifier}},
            };
            const auto& [k, mod] = namen.at(m.captured(1));
            taste(k, mod);
        }
    }
    // A right press on the drawing while typing opens the text menu.
    QMenu* rechtsklick(int x, int y)
    {
        TZeichenflaeche* z = fenster->Zeichenflaeche();
        const QPointF lokal(x, y);
        QCursor::setPos(z->mapToGlobal(lokal).toPoint());
        QMouseEvent druck(QEvent::MouseButtonPress, lokal, z->mapToGlobal(lokal), Qt::RightButton, Qt::RightButton,
                          Qt::NoModifier);
        QApplication::sendEvent(z, &druck);
        QMouseEvent los(QEvent::MouseButtonRelease, lokal, z->mapToGlobal(lokal), Qt::RightButton, Qt::NoButton,
                        Qt::NoModifier);
        QApplication::sendEvent(z, &los);
        return fenster::textmenue(fenster.get());
    }
    // Clicks the entry of the open menu as the user does.
    static void waehlen(QMenu* m, const char* name)
    {
        QAction* a = m->findChild<QAction*>(QLatin1String(name));
        ASSERT_NE(a, nullptr) << name;
        ASSERT_TRUE(m->isVisible());
        ASSERT_TRUE(a->isEnabled()) << name;
        const QPoint p = m->actionGeometry(a).center();
        QMouseEvent druck(QEvent::MouseButtonPress, p, m->mapToGlobal(p), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(m, &druck);
        QMouseEvent los(QEvent::MouseButtonRelease, p, m->mapToGlobal(p), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
        QApplication::sendEvent(m, &los);
        QApplication::processEvents();
    }
    static std::vector<int32_t> fliesstexte()
    {
        std::vector<int32_t> r;
        for (int32_t p = 1; p <= pw.objektanzahl; ++p)
            if (model::objekt_aktuell(p) && model::objektart_lesen(p) == model::art_fliesstext) r.push_back(p);
        return r;
    }
    static QStringList zeilen(int32_t p)
    {
        const model::Tfliestextdaten* f = model::fliesstext_datensatz(p);
        QStringList r;
        for (int k = 1; k <= f->zeilenanzahl; ++k) r << f->zeilen[size_t(k)];
        return r;
    }
};

TEST_F(Texteingabe, KeyTableWritesCorrectsAndEndsAsOneUndoStep)
{
    struct Fall {
        const char* tasten;
        const char* text;      // "\r" ends a paragraph
        int zeile, spalte;     // caret afterwards
        QStringList gespeichert;
    };
    const Fall faelle[] = {
        {"Hallo", "Hallo", 1, 6, {"Hallo"}},
        {"Hallo<L><L><BS>", "Halo", 1, 3, {"Halo"}},
        {"Hallo<H><DEL>X", "Xallo", 1, 2, {"Xallo"}},
        {"Hallo<H><R><R><E>!", "Hallo!", 1, 7, {"Hallo!"}},
        {"ab<RET>cd<U><E>", "ab\rcd", 1, 3, {"ab", "cd"}},
        {"ab<RET>cd<U><D>", "ab\rcd", 2, 3, {"ab", "cd"}},
        {"ab<RET>cd<H><BS>", "abcd", 1, 3, {"abcd"}},
        {"ab<RET><RET>c", "ab\r\rc", 3, 2, {"ab", "", "c"}},
        {"abc<SL><SL><BS>", "a", 1, 2, {"a"}},
        {"abc<SL><SL>x", "ax", 1, 3, {"ax"}},
        {"ab<Z>", "a", 1, 2, {"a"}},
        {"ab<RET><Z><Z>x", "ax", 1, 3, {"ax"}},
        {"<L><BS><DEL><U><D><Z>", "", 1, 1, {""}},
    };
    bereit();
    int erwartet = 0;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.tasten);
        box(100, 100, 600, 300);
        tasten(QString::fromUtf8(f.tasten));
        EXPECT_EQ(texteingabe.text, QString::fromUtf8(f.text));
        EXPECT_EQ(texteingabe.stile.size(), texteingabe.text.size());
        const tools::Tschreibmarke m = tools::schreibmarke_ermitteln();
        EXPECT_EQ(m.zeile, f.zeile);
        EXPECT_EQ(m.spalte, f.spalte);
        tasten("<ESC>");
        EXPECT_FALSE(texteingabe.aktiv);
        EXPECT_EQ(fenster::fensterwerte.texteingabe_aktiv, 0);
        const auto t = fliesstexte();
        ASSERT_EQ(int(t.size()), ++erwartet);
        EXPECT_EQ(zeilen(t.back()), f.gespeichert);
    }

    // Each typed text is one step of the undo button.
    knopf("ToolButton21");
    EXPECT_EQ(int(fliesstexte().size()), erwartet - 1);
    knopf("ToolButton21");
    EXPECT_EQ(int(fliesstexte().size()), erwartet - 2);
}

// A text along a line and a note take their direction from the points: their
// preview shows "0" in the text bar's angle box, so an angle typed there
// before does not go to the next text typed in place. A text at a point
// leaves the box as typed, and the text typed in place takes it.
TEST_F(Texteingabe, VorschauMitRichtungStelltDenWinkelAufNull)
{
    struct Fall {
        const char* werkzeug;
        bool klick;       // the first point clicked, the second under the mouse
        const char* box;  // the angle box during the preview
    };
    const Fall faelle[] = {
        {"ToolButton192", true, "0"},  // "Fliestext oben ausgerichtet"
        {"ToolButton193", true, "0"},  // "Fliestext links ausgerichtet"
        {"ToolButton199", true, "0"},  // "Hinweistext"
        {"ToolButton27", false, "30"}, // "Fließtext": one point, no direction
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.werkzeug);
        bereit();
        knopf("Toolbutton162");
        QComboBox* winkel = fenster::textpanel()->TextwinkelCL;
        winkel->setFocus(Qt::TabFocusReason);
        winkel->lineEdit()->selectAll();
        tasten(QStringLiteral("30<RET>"));
        ASSERT_EQ(winkel->currentText(), QStringLiteral("30"));
        knopf(f.werkzeug);
        if (f.klick) klick(200, 300);
        maus(QEvent::MouseMove, 300, 250);
        maus(QEvent::MouseMove, 320, 240);
        EXPECT_EQ(winkel->currentText(), QString::fromLatin1(f.box));
        box(100, 100, 600, 300);
        tasten(QStringLiteral("Ab<ESC>"));
        const auto t = fliesstexte();
        ASSERT_EQ(t.size(), 1u);
        EXPECT_FLOAT_EQ(model::fliesstext_datensatz(t[0])->winkel, QByteArray(f.box).toFloat());
        fenster.reset();
    }
}

TEST_F(Texteingabe, BoxFromLowerRightIsAnchoredTopLeftAndClicksWaitWhileTyping)
{
    bereit();
    fenster::textpanel()->TexthoeheCL->setCurrentText(QStringLiteral("10"));
    box(500, 300, 200, 100);
    EXPECT_DOUBLE_EQ(texteingabe.x, 200);
    EXPECT_DOUBLE_EQ(texteingabe.y, 100);
    EXPECT_EQ(texteingabe.breite, 300);
    tasten("abc");
    // A bold word from the text panel's button, a new paragraph, a correction.
    auto* fett = fenster::textpanel()->FettCL;
    ASSERT_NE(fett, nullptr);
    fett->click();
    tasten(" Erdgeschoss");
    fett->click();
    tasten("<RET>Wohnen 24 m3<BS>2");
    EXPECT_EQ(texteingabe.stile, "0001111111111110000000000000");
    if (const QByteArray ziel = qgetenv("DRALMIN_BILDSCHIRMFOTO"); !ziel.isEmpty())
        fenster->grab().save(QString::fromLocal8Bit(ziel));
    tasten("<H><U><DEL><DEL><DEL><DEL>");
    klick(50, 50);
    klick(60, 60);
    EXPECT_TRUE(texteingabe.aktiv);
    EXPECT_EQ(texteingabe.text, "Erdgeschoss\rWohnen 24 m2");
    EXPECT_TRUE(fliesstexte().empty());
    tasten("<ESC>");
    ASSERT_EQ(fliesstexte().size(), 1u);
    const model::Tfliestextdaten* f = model::fliesstext_datensatz(fliesstexte()[0]);
    EXPECT_EQ(zeilen(fliesstexte()[0]), (QStringList{"Erdgeschoss", "Wohnen 24 m2"}));
    EXPECT_EQ(f->formate[1], "11111111111");
    const model::Tfliestextdaten g = model::fliesstext_lesen(fliesstexte()[0]);
    EXPECT_NEAR(f->breite, 300 * pw.zoomfaktor, 1e-3);
    // Stored where the box's upper-left corner shows.
    EXPECT_NEAR(g.x, 200 * pw.zoomfaktor + pw.versatz_x, 1e-6);
    EXPECT_NEAR(g.y, 100 * pw.zoomfaktor + pw.versatz_y, 1e-6);
}

// The box takes two clicks, as the README says. A drag is the first of them:
// the press gives the first corner, the release nothing, and the rubber box
// waits for the click at the second corner; keys typed before it write
// nothing and change nothing.
TEST_F(Texteingabe, ADragGivesTheFirstCornerAndTheNextClickTheSecond)
{
    bereit();
    knopf("Toolbutton162");
    knopf("ToolButtonTexteingabe");
    TZeichenflaeche* z = fenster->Zeichenflaeche();
    auto gehalten = [z](int x, int y) {
        const QPointF lokal(x, y);
        QCursor::setPos(z->mapToGlobal(lokal).toPoint());
        QMouseEvent e(QEvent::MouseMove, lokal, z->mapToGlobal(lokal), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(z, &e);
    };
    fenster::eingabe.doppelklick_wartet = 0;
    maus(QEvent::MouseMove, 150, 120);
    maus(QEvent::MouseButtonPress, 150, 120);
    for (int i = 1; i <= 5; ++i) gehalten(150 + 60 * i, 120 + 20 * i);
    maus(QEvent::MouseButtonRelease, 450, 220);
    EXPECT_FALSE(texteingabe.aktiv);
    EXPECT_EQ(pw.klickstufe2, 1);
    tasten("ab");
    EXPECT_FALSE(texteingabe.aktiv);
    EXPECT_TRUE(fliesstexte().empty());
    EXPECT_EQ(pw.objektanzahl, 0);
    klick(550, 260);
    ASSERT_TRUE(texteingabe.aktiv);
    EXPECT_DOUBLE_EQ(texteingabe.x, 150);
    EXPECT_DOUBLE_EQ(texteingabe.y, 120);
    EXPECT_EQ(texteingabe.breite, 400);
    tasten("Flur");
    EXPECT_EQ(texteingabe.text, "Flur");
    tasten("<ESC>");
    ASSERT_EQ(fliesstexte().size(), 1u);
    EXPECT_EQ(zeilen(fliesstexte()[0]), QStringList{"Flur"});
}

TEST_F(Texteingabe, NarrowBoxWrapsAndTheHeightBoxReBreaks)
{
    bereit();
    auto* hoehe = fenster::textpanel()->TexthoeheCL;
    ASSERT_NE(hoehe, nullptr);
    hoehe->setCurrentText(QStringLiteral("2"));
    box(100, 100, 130, 300);
    tasten("wort wort wort wort wort wort wort wort wort wort");
    const auto klein = texteingabe.zeilen.size();
    EXPECT_GT(klein, 1u);
    QString alle;
    for (const auto& z : texteingabe.zeilen) alle += z.text;
    EXPECT_EQ(alle, texteingabe.text) << "the lines hold every character once";
    // Down from the first line lands on the second.
    tasten("<H>");
    const int vor = tools::schreibmarke_ermitteln().zeile;
    tasten("<U><D>");
    EXPECT_EQ(tools::schreibmarke_ermitteln().zeile, vor);

    // A larger height from the text panel gives more lines while typing.
    hoehe->setCurrentText(QStringLiteral("20"));
    emit hoehe->activated(0);
    EXPECT_FLOAT_EQ(texteingabe.hoehe, 20);
    EXPECT_GT(texteingabe.zeilen.size(), klein);
    tasten("<ESC>");
    ASSERT_EQ(fliesstexte().size(), 1u);
    const model::Tfliestextdaten* f = model::fliesstext_datensatz(fliesstexte()[0]);
    EXPECT_FLOAT_EQ(f->groesse, 20);
    EXPECT_EQ(size_t(f->zeilenanzahl), texteingabe.zeilen.size());
}

TEST_F(Texteingabe, TextPanelBoxesChangeTheSelectedFlowText)
{
    bereit();
    box(100, 100, 600, 300);
    tasten("Plan<ESC>");
    ASSERT_EQ(fliesstexte().size(), 1u);
    const int32_t p = fliesstexte()[0];
    model::auswahlmarke_setzen(p, 1);
    pw.auswahl_vorhanden = 1;
    model::auswahl_auswerten();
    auto* hoehe = fenster::textpanel()->TexthoeheCL;
    hoehe->setCurrentText(QStringLiteral("8"));
    QFocusEvent verlassen(QEvent::FocusOut); // leaving the box applies it
    QApplication::sendEvent(hoehe, &verlassen);
    EXPECT_FLOAT_EQ(model::fliesstext_datensatz(p)->groesse, 8);
    EXPECT_EQ(zeilen(p), QStringList{"Plan"});
}

// After the modal editor the window takes the next click without help.
// Undo walks back to step 2 with the button usable; step 1 stays once there
// are further steps (the history's base), and redo brings the steps back.
TEST_F(Texteingabe, AfterTheEditorTheNextClickActsAndUndoWalksBack)
{
    bereit();
    for (const char* wort : {"eins", "zwei", "drei"}) {
        knopf("ToolButton27");
        auto* t = new QTimer(fenster.get());
        t->setInterval(5);
        QObject::connect(t, &QTimer::timeout, [t, wort] {
            auto* d = qobject_cast<tools::TfTextEditor*>(QApplication::activeModalWidget());
            if (!d) return;
            t->stop();
            t->deleteLater();
            d->RichEdit1->setPlainText(QString::fromLatin1(wort));
            d->OKBtn->click();
        });
        t->start();
        klick(200, 200);
        QApplication::processEvents();
    }
    ASSERT_EQ(fliesstexte().size(), 3u);
    knopf("ToolButton21");
    EXPECT_EQ(fliesstexte().size(), 2u);
    knopf("ToolButton21");
    EXPECT_EQ(fliesstexte().size(), 1u);
    EXPECT_FALSE(fenster->aktion("ToolButton21")->isEnabled());
    knopf("ToolButton22");
    knopf("ToolButton22");
    EXPECT_EQ(fliesstexte().size(), 3u);
}

// The current format given to a scope, by its key and by its entry of the
// right-click menu. The text "aa bb cc" / "dd ee" has no bold; the text
// panel's bold is switched on before the assignment.
TEST_F(Texteingabe, FormatAssignmentByKeyAndMenu)
{
    struct Fall {
        const char* tasten;   // caret placing (and marking) after typing
        int nummer;           // Ctrl+1 .. Ctrl+5
        const char* eintrag;  // the menu's entry
        const char* stile;    // afterwards; "\r" counts as a character
    };
    const Fall faelle[] = {
        // Without a mark the character scope changes nothing typed.
        {"<U><H><R><R><R><R><R>", 1, "FormatzuweisenaufZeichen1", "00000000000000"},
        {"<U><H><SR><SR>", 1, "FormatzuweisenaufZeichen1", "11000000000000"},
        {"<U><H><SR><SR><SR><SR><R><SL><SL>", 1, "FormatzuweisenaufZeichen1", "00011000000000"},
        // Caret right behind "bb": the word and its blank.
        {"<U><H><R><R><R><R><R>", 2, "FormatzuweisenaufWort1", "00011100000000"},
        {"<U><H>", 2, "FormatzuweisenaufWort1", "11100000000000"},
        // Behind the end of the last line: its last word.
        {"", 2, "FormatzuweisenaufWort1", "00000000000011"},
        {"<U><E>", 3, "FormatzuweisenaufZeile1", "11111111100000"},
        {"", 3, "FormatzuweisenaufZeile1", "00000000011111"},
        {"<U>", 4, "formatzuweisenaufAbsatz1", "11111111100000"},
        {"<H>", 5, "FormatzuweisenaufGesamttext1", "11111111111111"},
    };
    bereit();
    auto* fett = fenster::textpanel()->FettCL;
    ASSERT_NE(fett, nullptr);
    for (const bool menue : {false, true}) {
        for (const Fall& f : faelle) {
            SCOPED_TRACE(std::string(f.eintrag) + " " + f.tasten + (menue ? " menu" : " key"));
            if (fett->isChecked()) fett->click();
            box(100, 100, 600, 400);
            tasten("aa bb cc<RET>dd ee");
            ASSERT_EQ(texteingabe.zeilen.size(), 2u);
            tasten(QString::fromLatin1(f.tasten));
            fett->click();
            const QString text = texteingabe.text;
            if (menue) {
                QMenu* m = rechtsklick(300, 300);
                ASSERT_NE(m, nullptr);
                waehlen(m, f.eintrag);
                EXPECT_FALSE(m->isVisible());
            } else {
                taste(Qt::Key_0 + f.nummer, Qt::ControlModifier);
            }
            EXPECT_EQ(texteingabe.stile, QString::fromLatin1(f.stile));
            EXPECT_EQ(texteingabe.text, text) << "a format changes no character";
            EXPECT_TRUE(texteingabe.aktiv);
            // The next typed character takes the format; Ctrl+Z takes the
            // assignment back.
            tasten("<E>x");
            EXPECT_EQ(texteingabe.stile[texteingabe.schreibmarke - 1], QLatin1Char('1'));
            tasten("<Z>");
            if (QLatin1String(f.stile).contains(QLatin1Char('1'))) {
                tasten("<Z>");
                EXPECT_EQ(texteingabe.stile, QStringLiteral("00000000000000"));
            }
            tasten("<ESC>");
            EXPECT_FALSE(texteingabe.aktiv);
        }
    }
    fett->click();
    // Each text stays one undo step.
    const auto n = fliesstexte().size();
    knopf("ToolButton21");
    EXPECT_EQ(fliesstexte().size(), n - 1);
}

// The paragraph scope takes every line of a wrapped paragraph and stops at
// its mark; the line scope takes only the caret's line.
TEST_F(Texteingabe, ParagraphScopeSpansWrappedLines)
{
    bereit();
    fenster::textpanel()->TexthoeheCL->setCurrentText(QStringLiteral("10"));
    box(100, 100, 220, 400);
    tasten("eins zwei drei vier fuenf sechs sieben acht neun zehn<RET>neu");
    const QString erster = QStringLiteral("eins zwei drei vier fuenf sechs sieben acht neun zehn\r");
    ASSERT_GT(texteingabe.zeilen.size(), 3u) << "the first paragraph wraps";
    fenster::textpanel()->FettCL->click();
    tasten("<U><U>");
    ASSERT_EQ(tools::schreibmarke_ermitteln().zeile, int(texteingabe.zeilen.size()) - 2);
    const QString zeile = texteingabe.zeilen[texteingabe.zeilen.size() - 3].text;
    taste(Qt::Key_3, Qt::ControlModifier);
    EXPECT_EQ(texteingabe.stile.count(QLatin1Char('1')), zeile.size());
    taste(Qt::Key_4, Qt::ControlModifier);
    EXPECT_EQ(texteingabe.stile, QString(erster.size(), QLatin1Char('1')) + QStringLiteral("000"));
    tasten("<ESC>");
    // Stored: bold lines of the first paragraph, a plain last line.
    ASSERT_EQ(fliesstexte().size(), 1u);
    const model::Tfliestextdaten* f = model::fliesstext_datensatz(fliesstexte()[0]);
    EXPECT_EQ(f->formate[1], QString(f->zeilen[1].size(), QLatin1Char('1')));
    EXPECT_EQ(f->formate[size_t(f->zeilenanzahl)], QStringLiteral("000"));
}

// The menu's cut, copy, paste and delete act on the marked characters; they
// are greyed without a mark, paste without text on the clipboard; "Text
// übernehmen" ends the typing. The keys go on to the typing afterwards.
TEST_F(Texteingabe, ContextMenuEditsTheMarkAndEndsTheTyping)
{
    bereit();
    QClipboard* ablage = QGuiApplication::clipboard();
    ablage->clear();
    fenster::textpanel()->TexthoeheCL->setCurrentText(QStringLiteral("8"));
    box(100, 100, 600, 400);
    tasten("Wohnen Essen");
    // The mark shows on a light ground (what the typing draws over the
    // drawing, caught in a picture: offscreen windows keep no overlay).
    auto& o = platform::oberflaeche();
    const auto original = o.auf_bildschirm_zeichnen;
    auto hell = [&] {
        QImage b(1000, 700, QImage::Format_RGB32);
        b.fill(Qt::white);
        o.auf_bildschirm_zeichnen = [&b](const std::function<void(platform::Canvas&)>& zeichnen) {
            platform::Canvas c(b, platform::Zielart::zeichenflaeche);
            zeichnen(c);
        };
        // The box where the picture holds it.
        const double x = texteingabe.x, y = texteingabe.y;
        texteingabe.x = texteingabe.y = 50;
        tools::texteingabe_zeigen();
        texteingabe.x = x;
        texteingabe.y = y;
        o.auf_bildschirm_zeichnen = original;
        int n = 0;
        for (int y = 0; y < b.height(); ++y)
            for (int x = 0; x < b.width(); ++x)
                if ((b.pixel(x, y) & 0xFFFFFF) == 0xC0E0FF) ++n;
        return n;
    };
    tasten("<SL><SL><SL>");
    EXPECT_GT(hell(), 20);
    tasten("<E>");
    EXPECT_EQ(hell(), 0);
    QMenu* m = rechtsklick(300, 300);
    ASSERT_NE(m, nullptr);
    ASSERT_TRUE(m->isVisible());
    for (const char* name : {"TexteAusschneiden", "TextKopieren", "TextLoeschen", "Einfgen3"})
        EXPECT_FALSE(m->findChild<QAction*>(QLatin1String(name))->isEnabled()) << name;
    EXPECT_TRUE(m->findChild<QAction*>(QStringLiteral("Textokold"))->isEnabled());
    m->hide();

    struct Fall {
        const char* tasten;
        const char* eintrag;
        const char* text;
        const char* ablage;   // clipboard afterwards
    };
    const Fall faelle[] = {
        {"<SL><SL><SL><SL><SL>", "TextKopieren", "Wohnen Essen", "Essen"},
        {"<SL><SL><SL><SL><SL><SL>", "TexteAusschneiden", "Wohnen", " Essen"},
        {"<H><SR><SR>", "TextLoeschen", "hnen Essen", ""},
        {"<H>", "Einfgen3", "Zimmer 1Wohnen Essen", "Zimmer 1"},
    };
    tasten("<ESC>");
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.eintrag);
        ablage->setText(QString::fromLatin1(f.eintrag) == QLatin1String("Einfgen3") ? QStringLiteral("Zimmer\n1")
                                                                                      : QString());
        box(100, 100, 600, 400);
        tasten("Wohnen Essen");
        tasten(QString::fromLatin1(f.tasten));
        m = rechtsklick(300, 300);
        if (const QByteArray ziel = qgetenv("DRALMIN_BILDSCHIRMFOTO"); !ziel.isEmpty() && &f == &faelle[0]) {
            // The screen, for the menu is a window of its own.
            QApplication::processEvents();
            const QRect r = fenster->frameGeometry();
            QGuiApplication::primaryScreen()->grabWindow(0, r.x(), r.y(), r.width(), r.height()).save(QString::fromLocal8Bit(ziel));
        }
        waehlen(m, f.eintrag);
        EXPECT_EQ(texteingabe.text, QString::fromUtf8(f.text).replace(QLatin1String("Zimmer 1"), QStringLiteral("Zimmer\r1")));
        if (*f.ablage) {
            EXPECT_EQ(ablage->text(), QString::fromUtf8(f.ablage).replace(QLatin1String("Zimmer 1"), QStringLiteral("Zimmer\n1")));
        }
        // The typing keeps the keys.
        tasten("!");
        EXPECT_TRUE(texteingabe.text.contains(QLatin1Char('!')));
        tasten("<ESC>");
    }
    // "Text übernehmen" appends the text like Escape.
    const auto vorher = fliesstexte().size();
    box(100, 100, 600, 400);
    tasten("Bad");
    waehlen(rechtsklick(300, 300), "Textokold");
    EXPECT_FALSE(texteingabe.aktiv);
    EXPECT_EQ(fenster::fensterwerte.textbearbeitung_aktiv, 0);
    ASSERT_EQ(fliesstexte().size(), vorher + 1);
    EXPECT_EQ(zeilen(fliesstexte().back()), QStringList{"Bad"});
    // Without typing a right press opens no text menu.
    rechtsklick(300, 300);
    EXPECT_FALSE(fenster::textmenue(fenster.get())->isVisible());
}

// Ctrl+V pastes at the caret with the current format: line breaks become
// paragraph marks, tabs blanks, other control characters go; more than a
// flow text holds is refused with a message and the text stays.
TEST_F(Texteingabe, PasteCleansTheClipboardTextAndRefusesTooMuch)
{
    struct Fall {
        QString ablage;
        QString text;
        bool meldung;
    };
    const Fall faelle[] = {
        {QStringLiteral("a\r\nb\tc\x01"), QStringLiteral("Xa\rb cY"), false},
        {QStringLiteral("1\n2\r3"), QStringLiteral("X1\r2\r3Y"), false},
        {QStringLiteral("\x02\x03"), QStringLiteral("XY"), false},
        {QString(255 * 255 + 1, QLatin1Char('w')), QStringLiteral("XY"), true},
        // One line cannot hold more than 255 characters without a blank.
        {QString(300, QLatin1Char('w')), QStringLiteral("XY"), true},
    };
    bereit();
    fenster::textpanel()->FettCL->click();
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.ablage.left(20).toStdString());
        meldungen.clear();
        QGuiApplication::clipboard()->setText(f.ablage);
        box(100, 100, 600, 400);
        tasten("XY<L>");
        taste(Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(texteingabe.text, f.text);
        EXPECT_EQ(texteingabe.stile, QString(f.text.size(), QLatin1Char('1')));
        EXPECT_EQ(!meldungen.empty(), f.meldung);
        tasten("<ESC>");
    }
}

} // namespace

// A text still being typed is part of the drawing for a save and for the
// question whether to save: a fresh drawing with only that text asks, and
// the file written holds the text.
TEST_F(Texteingabe, ATextBeingTypedIsSavedAndAskedAbout)
{
    using platform::Antwort;
    const struct {
        const char* befehl;
        Antwort antwort; // to the question; "Speichern unter" asks none
        const char* datei;
    } faelle[] = {
        {"Sichernunter1", Antwort::ja, "gesichert.drz"},
        {"Neu1", Antwort::ja, "vor_neu.drz"},
        {"PlanSchlieen1", Antwort::ja, "vor_schliessen.drz"},
        {"PlanSchlieen1", Antwort::abbrechen, nullptr},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(std::string(f.befehl) + (f.datei ? " " : " Abbrechen"));
        fenster.reset();
        bereit();
        ASSERT_EQ(pw.zeichnung_geaendert, 0);
        box(100, 100, 600, 300);
        tasten("Hallo");
        const bool fragt = std::string(f.befehl) != "Sichernunter1";
        antworten = {f.antwort};
        speicherziel = f.datei ? pfad(f.datei) : QString();
        knopf(f.befehl);
        QApplication::processEvents();
        EXPECT_FALSE(texteingabe.aktiv);
        EXPECT_EQ(antworten.empty(), fragt);
        if (!f.datei) {
            // Cancelled: the drawing stays, with the text.
            ASSERT_EQ(fliesstexte().size(), 1u);
            EXPECT_EQ(zeilen(fliesstexte()[0]), QStringList{"Hallo"});
            EXPECT_EQ(pw.zeichnung_geaendert, 1);
            continue;
        }
        ASSERT_TRUE(QFile::exists(pfad(f.datei)));
        antworten = {Antwort::nein};
        fenster->zeichnung_oeffnen(pfad(f.datei));
        ASSERT_EQ(fliesstexte().size(), 1u);
        EXPECT_EQ(zeilen(fliesstexte()[0]), QStringList{"Hallo"});
    }
}

namespace {

// Ctrl+S while a text is typed in place saves the drawing to its file, the
// typing ended first as the tool-bar button ends it; the keys the typing
// uses itself stay with the typing.
TEST_F(Texteingabe, StrgSBeendetDasTippenUndSpeichert)
{
    bereit();
    const QString datei = pfad(QStringLiteral("tippen.drz"));
    speicherziel = datei;
    knopf("Sichernunter1");
    ASSERT_TRUE(QFile::exists(datei));
    ASSERT_TRUE(fenster->aktion("Sichern1")->isEnabled());
    const auto vorher = QFileInfo(datei).size();
    box(100, 100, 600, 300);
    tasten("Hallo");
    taste(Qt::Key_S, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_FALSE(texteingabe.aktiv);
    EXPECT_EQ(pw.zeichnung_geaendert, 0);
    EXPECT_NE(QFileInfo(datei).size(), vorher);
    EXPECT_EQ(vorschlaege.size(), 1u) << "Ctrl+S asked for a name again";
    antworten = {platform::Antwort::nein};
    fenster->zeichnung_oeffnen(datei);
    ASSERT_EQ(fliesstexte().size(), 1u);
    EXPECT_EQ(zeilen(fliesstexte()[0]), QStringList{"Hallo"});

    // Ctrl+Z while typing still takes back a typed character, not a step.
    box(100, 400, 600, 500);
    tasten("ab<Z>");
    EXPECT_TRUE(texteingabe.aktiv);
    EXPECT_EQ(texteingabe.text, QStringLiteral("a"));
    EXPECT_EQ(fliesstexte().size(), 1u);
}

} // namespace
