// Walks through the text tools in the running window, row by row: every
// style and alignment button of the editor as the drawing file keeps it,
// the four text tools with their points, previews, angles and places, a
// note's leader as the text bar sets it, every way a flow text is broken
// into lines again, a text typed in place through changes of the view, and
// a text opened again in the editor.

#include "fenster_test.h"

#include "files/dateiwerte.h"
#include "files/zeichnungsdatei.h"
#include "input/fensterwerte.h"
#include "model/elementdaten.h"
#include "model/elementzugriff.h"
#include "model/fliesstext.h"
#include "model/funktionen.h"
#include "model/informationsanschluesse.h"
#include "model/objektspeicher.h"
#include "model/programmwerte.h"
#include "platform/zahleingabe.h"
#include "mainwindow/forms/ebenendialoge.h"
#include "mainwindow/panel_text.h"
#include "model/ebenen.h"
#include "tools/forms/texteditor_form.h"
#include "tools/texte.h"
#include "tools/texte_eingabe.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QKeyEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTextEdit>
#include <QToolButton>
#include <QScrollBar>
#include <QSlider>
#include <QWindow>
#include <functional>

// QtGui's own entry for a key from the window system (shortcut map included).
Q_GUI_EXPORT void qt_handleKeyEvent(QWindow* w, QEvent::Type t, int k, Qt::KeyboardModifiers mods,
                                    const QString& text = QString(), bool autorep = false, ushort count = 1);

using model::pw;

namespace {

class RundgangTexte : public Fenstertest {
protected:
    void klick(int x, int y)
    {
        fenster->activateWindow();
        fenster::fensterwerte.eingabebereitschaft = 1;
        pw.fadenkreuz_ungueltig = 0;
        fenster::eingabe.doppelklick_wartet = 0;
        maus(QEvent::MouseMove, x - 1, y);
        maus(QEvent::MouseMove, x, y);
        maus(QEvent::MouseButtonPress, x, y);
        maus(QEvent::MouseButtonRelease, x, y);
    }
    static void tippen(QWidget* w, const QString& text)
    {
        for (QChar c : text) {
            QKeyEvent runter(QEvent::KeyPress, int(c.toUpper().unicode()), Qt::NoModifier, QString(c));
            QApplication::sendEvent(w, &runter);
        }
    }
    static std::vector<int32_t> fliesstexte()
    {
        std::vector<int32_t> r;
        for (int32_t p = 1; p <= pw.objektanzahl; ++p)
            if (model::objekt_aktuell(p) && model::objektart_lesen(p) == model::art_fliesstext) r.push_back(p);
        return r;
    }
    static std::vector<int32_t> aktuelle()
    {
        std::vector<int32_t> r;
        for (int32_t p = 1; p <= pw.objektanzahl; ++p)
            if (model::objekt_aktuell(p)) r.push_back(p);
        return r;
    }
    // World point of the surface's pixel.
    static QPointF welt(int x, int y) { return {x * pw.zoomfaktor + pw.versatz_x, y * pw.zoomfaktor + pw.versatz_y}; }
    // Keys through the window system as a user types them; "\r" is Return.
    void tasten(const QString& text)
    {
        for (QChar c : text) {
            const int k = c == QChar(13) ? int(Qt::Key_Return) : c.isLetter() ? int(c.toUpper().unicode()) : int(c.unicode());
            const QString t = c == QChar(13) ? QString() : QString(c);
            qt_handleKeyEvent(fenster->windowHandle(), QEvent::KeyPress, k, Qt::NoModifier, t);
            qt_handleKeyEvent(fenster->windowHandle(), QEvent::KeyRelease, k, Qt::NoModifier, t);
        }
    }
    static QStringList zeilen_von(int32_t p)
    {
        const model::Tfliestextdaten* f = model::fliesstext_datensatz(p);
        QStringList r;
        for (int k = 1; k <= f->zeilenanzahl; ++k) r << f->zeilen[size_t(k)];
        return r;
    }
    static QStringList getippte_zeilen()
    {
        QStringList r;
        for (const auto& z : tools::texteingabe.zeilen) r << z.text;
        return r;
    }
};

// Each style button of the editor sets its own bit on the characters typed
// after it, each alignment button (and word wrap off) its format; the
// drawing file keeps them all.
TEST_F(RundgangTexte, EveryStyleAndAlignmentOfTheEditorIsStoredAndKeptByTheFile)
{
    bereit();
    struct Zeile {
        const char* was;
        std::function<void(tools::TfTextEditor&)> tun;
        QString stile; // of "xy"
        uint8_t format;
    };
    using E = tools::TfTextEditor;
    const Zeile zeilen[] = {
        {"bold", [](E& e) { e.spbBold->click(); }, "01", 0},
        {"italic", [](E& e) { e.spbItalic->click(); }, "02", 0},
        {"underline", [](E& e) { e.spbUnderline->click(); }, "04", 0},
        {"strike-out", [](E& e) { e.spbstrikeout->click(); }, "08", 0},
        {"background", [](E& e) { e.spbhintergrund->click(); }, QString("0") + model::textstilcode_schreiben(16), 0},
        {"raised", [](E& e) { e.Spbhoch->click(); }, QString("0") + model::textstilcode_schreiben(32), 0},
        {"lowered", [](E& e) { e.Spbtief->click(); }, QString("0") + model::textstilcode_schreiben(64), 0},
        {"bold and lowered", [](E& e) { e.spbBold->click(); e.Spbtief->click(); }, QString("0") + QChar(u'x'), 0},
        {"left", [](E& e) { e.spbAlignLeft->click(); }, "00", 0},
        {"centred", [](E& e) { e.spbAlignMiddle->click(); }, "00", 1},
        {"right", [](E& e) { e.spbAlignRight->click(); }, "00", 2},
        {"no word wrap", [](E& e) { e.spbWordWrap->click(); }, "00", 4},
    };
    std::vector<int32_t> positionen;
    int y = 40;
    for (const Zeile& z : zeilen) {
        SCOPED_TRACE(z.was);
        bool gezeigt = false;
        im_dialog<tools::TfTextEditor>(
            [&z](tools::TfTextEditor& e) {
                if (!e.spbWordWrap->isChecked()) e.spbWordWrap->click(); // the previous row left it off
                e.spbAlignLeft->click();
                e.RichEdit1->setFocus();
                tippen(e.RichEdit1, "x");
                z.tun(e);
                tippen(e.RichEdit1, "y");
                e.OKBtn->click();
            },
            &gezeigt);
        knopf("ToolButton27");
        klick(100, y);
        ASSERT_TRUE(gezeigt);
        const auto t = fliesstexte();
        ASSERT_EQ(t.size(), positionen.size() + 1);
        const model::Tfliestextdaten* f = model::fliesstext_datensatz(t.back());
        ASSERT_EQ(f->zeilenanzahl, 1);
        EXPECT_EQ(f->zeilen[1], "xy");
        EXPECT_EQ(f->formate[1], z.stile);
        EXPECT_EQ(f->ausrichtung, z.format);
        positionen.push_back(t.back());
        y += 40;
    }

    const QString datei = pfad("stile.drz");
    ASSERT_TRUE(files::zeichnungsdatei_schreiben(datei));
    files::zeichnungsdatei_lesen(datei);
    EXPECT_EQ(pw.ladefehler, 0);
    const auto t = fliesstexte();
    ASSERT_EQ(t.size(), std::size(zeilen));
    for (size_t i = 0; i < t.size(); ++i) {
        SCOPED_TRACE(zeilen[i].was);
        const model::Tfliestextdaten* f = model::fliesstext_datensatz(t[i]);
        EXPECT_EQ(f->formate[1], zeilen[i].stile);
        EXPECT_EQ(f->ausrichtung, zeilen[i].format);
    }
}

// The four text tools, each from its button: the points it asks for, the
// angle the editor opens with, where the text goes and what is stored.
TEST_F(RundgangTexte, EachTextToolTakesItsPointsPresetsItsAngleAndPlacesTheText)
{
    bereit();
    struct Zeile {
        const char* knopf;
        const char* hinweis;
        std::vector<QPoint> punkte;
        float vorwinkel;   // the editor's angle field when it opens
        float winkel;      // stored (the editor's field is left as it opened, or 25 for 500)
        int elemente;      // created in one undo step
        uint8_t format;
    };
    const Zeile zeilen[] = {
        {"ToolButton27", "Fließtext", {{200, 300}}, 0, 25, 1, 0},
        {"ToolButton27", "Fließtext", {{200, 300}}, 25, 25, 1, 0}, // the last angle of this tool
        {"ToolButton192", "Fliestext oben ausgerichtet", {{200, 300}, {200, 200}}, 90, 90, 1, 0},
        {"ToolButton193", "Fliestext links ausgerichtet", {{200, 300}, {200, 200}}, 180, 180, 1, 0},
        {"ToolButton192", "Fliestext oben ausgerichtet", {{200, 300}, {300, 300}}, 0, 0, 1, 0},
        {"ToolButton199", "Hinweistext", {{100, 300}, {200, 200}, {400, 200}}, 0, 0, 3, 4},
        {"ToolButton199", "Hinweistext", {{100, 300}, {200, 200}, {150, 200}}, 0, 0, 3, 4},
    };
    for (const Zeile& z : zeilen) {
        SCOPED_TRACE(testing::Message() << z.knopf << " " << z.punkte.back().x());
        EXPECT_EQ(fenster->aktion(QString::fromLatin1(z.knopf))->toolTip(), QString::fromUtf8(z.hinweis));
        float geoeffnet = -1;
        im_dialog<tools::TfTextEditor>([&z, &geoeffnet](tools::TfTextEditor& e) {
            geoeffnet = float(e.textwinkel->value());
            if (z.punkte.size() == 1 && geoeffnet == 0) e.textwinkel->setValue(25);
            // Word wrap as the row stores it (a fresh start opens without, as
            // "Absatzformat" 4 says).
            if (e.spbWordWrap->isChecked() != (z.format != 4)) e.spbWordWrap->click();
            e.cbFontSize->setCurrentText("5");
            e.SpinEdit1->setValue(100);
            e.RichEdit1->setFocus();
            tippen(e.RichEdit1, "eins");
            QKeyEvent zeilenende(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
            QApplication::sendEvent(e.RichEdit1, &zeilenende);
            tippen(e.RichEdit1, "zwei");
            QApplication::sendEvent(e.RichEdit1, &zeilenende);
            tippen(e.RichEdit1, "drei");
            e.OKBtn->click();
        });
        const int32_t schritt = pw.undoschritt;
        knopf(z.knopf);
        for (size_t i = 0; i < z.punkte.size(); ++i) {
            if (i > 0) {
                EXPECT_EQ(pw.klickstufe1 + 2 * pw.klickstufe2 + 3 * pw.klickstufe3, int(i + 1));
            }
            klick(z.punkte[i].x(), z.punkte[i].y());
        }
        EXPECT_EQ(pw.klickstufe1, 1) << "back to the first stage";
        EXPECT_FLOAT_EQ(geoeffnet, z.vorwinkel);
        const std::vector<int32_t> neu = aktuelle();
        ASSERT_EQ(int(neu.size()), z.elemente);
        EXPECT_EQ(pw.undoschritt, schritt + 1);
        for (int32_t p : neu) EXPECT_EQ(model::undoschritt_lesen(p), pw.undoschritt);
        const model::Tfliestextdaten* f = model::fliesstext_datensatz(neu[0]);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->zeilenanzahl, 3);
        EXPECT_FLOAT_EQ(f->winkel, z.winkel);
        EXPECT_EQ(f->ausrichtung, z.format);
        const QPointF p1 = welt(z.punkte[0].x(), z.punkte[0].y());
        if (z.punkte.size() < 3) {
            EXPECT_NEAR(f->x, p1.x(), 1e-6);
            EXPECT_NEAR(f->y, p1.y(), 1e-6);
        } else {
            // The note: on the ledge, ending at point 3 when it lies right of point 2.
            const QPointF p2 = welt(z.punkte[1].x(), z.punkte[1].y());
            const QPointF p3 = welt(z.punkte[2].x(), z.punkte[2].y());
            EXPECT_NEAR(z.punkte[2].x() > z.punkte[1].x() ? f->x + f->breite_vorzeichen : f->x, p3.x(), 1e-3);
            EXPECT_NEAR(f->y, p2.y() - 8.28 - 13.8, 1e-4);
            const model::Tliniendaten* fuehrung = model::linie_datensatz(neu[1]);
            const model::Tliniendaten* ablage = model::linie_datensatz(neu[2]);
            ASSERT_TRUE(fuehrung && ablage);
            EXPECT_NEAR(fuehrung->x1, p1.x(), 1e-6);
            EXPECT_NEAR(fuehrung->y2, p2.y(), 1e-6);
            EXPECT_NEAR(ablage->x2, p3.x(), 1e-6);
            EXPECT_NEAR(ablage->y2, p2.y(), 1e-6);
        }
        // One undo takes the whole text (and a note's lines) back, so the next row snaps to nothing.
        knopf("ToolButton21");
        EXPECT_TRUE(aktuelle().empty());
    }

    // The previews of the second and third stage show while the pointer
    // moves and go with Escape; nothing is created and no step begun.
    const int32_t schritt = pw.undoschritt;
    auto flaeche = [this] {
        QImage b = fenster->Zeichenflaeche()->bild().copy(0, 0, 500, 400);
        // Without the red marks of the clicked points.
        QPainter p(&b);
        for (QPoint k : {QPoint(100, 300), QPoint(150, 200), QPoint(200, 200), QPoint(400, 200)})
            p.fillRect(k.x() - 6, k.y() - 6, 13, 13, Qt::black);
        return b;
    };
    for (const char* k : {"ToolButton192", "ToolButton193", "ToolButton199"}) {
        SCOPED_TRACE(k);
        knopf(k);
        maus(QEvent::MouseMove, 600, 500);
        const QImage leer = flaeche();
        klick(100, 300);
        maus(QEvent::MouseMove, 200, 200);
        EXPECT_NE(flaeche(), leer) << "stage 2";
        if (std::string(k) == "ToolButton199") {
            klick(200, 200);
            EXPECT_EQ(pw.klickstufe3, 1);
            maus(QEvent::MouseMove, 400, 200);
            EXPECT_NE(flaeche(), leer) << "stage 3";
        }
        qt_handleKeyEvent(fenster->windowHandle(), QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        EXPECT_EQ(pw.klickstufe1, 1);
        maus(QEvent::MouseMove, 600, 500);
        EXPECT_EQ(flaeche(), leer);
    }
    im_dialog<tools::TfTextEditor>([](tools::TfTextEditor& e) {
        tippen(e.RichEdit1, "weg");
        e.AbbrechenBtn->click();
    });
    knopf("ToolButton27");
    klick(300, 300);
    EXPECT_TRUE(aktuelle().empty());
    EXPECT_EQ(pw.undoschritt, schritt);
}

// The text bar's height box lists the standard heights of the settings;
// one picked from its opened list is the height of the next text, and a
// height typed instead is kept as typed.
TEST_F(RundgangTexte, TheHeightBoxOffersTheStandardHeights)
{
    bereit();
    knopf("Toolbutton162");
    fenster::TTextpanel* panel = fenster::textpanel();
    ASSERT_NE(panel, nullptr);
    QComboBox* box = panel->TexthoeheCL;
    const auto& normen = files::dateiwerte.normschrifthoehen;
    ASSERT_EQ(box->count(), int(normen.size()) - 1);
    for (int i = 0; i < box->count(); ++i)
        EXPECT_EQ(platform::zahl_lesen(box->itemText(i)), normen[size_t(i) + 1] / 10000.0) << i;

    struct Fall {
        int eintrag;    // picked from the list; -1: typed
        QString getippt;
        double hoehe;
    };
    const Fall faelle[] = {{0, {}, normen[1] / 10000.0},
                           {box->count() - 1, {}, normen[size_t(box->count())] / 10000.0},
                           {-1, QStringLiteral("1"), 1}};
    int n = 0;
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(++n);
        if (fall.eintrag >= 0) {
            // F4 opens the list; Home, Down to the entry and Return take it.
            box->setFocus();
            auto taste = [](QWidget* w, int k) {
                QKeyEvent e(QEvent::KeyPress, k, Qt::NoModifier);
                QApplication::sendEvent(w, &e);
            };
            taste(box, Qt::Key_F4);
            QAbstractItemView* liste = box->view();
            ASSERT_TRUE(liste->isVisible());
            taste(liste, Qt::Key_Home);
            for (int i = 0; i < fall.eintrag; ++i) taste(liste, Qt::Key_Down);
            taste(liste, Qt::Key_Return);
            QApplication::processEvents();
            ASSERT_FALSE(liste->isVisible());
        } else {
            // Ctrl+A, then the keys over the old height.
            box->lineEdit()->setFocus();
            QKeyEvent alles(QEvent::KeyPress, Qt::Key_A, Qt::ControlModifier);
            QApplication::sendEvent(box->lineEdit(), &alles);
            tasten_tippen(box->lineEdit(), fall.getippt);
            QFocusEvent verlassen(QEvent::FocusOut, Qt::TabFocusReason);
            QApplication::sendEvent(box, &verlassen);
        }
        EXPECT_EQ(platform::zahl_lesen(box->currentText()), fall.hoehe);
        knopf("ToolButtonTexteingabe");
        klick(100, 100 + 60 * n);
        klick(300, 140 + 60 * n);
        ASSERT_TRUE(tools::texteingabe.aktiv);
        tasten(QStringLiteral("ab"));
        qt_handleKeyEvent(fenster->windowHandle(), QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        ASSERT_FALSE(tools::texteingabe.aktiv);
        const auto t = fliesstexte();
        ASSERT_FALSE(t.empty());
        EXPECT_FLOAT_EQ(model::fliesstext_datensatz(t.back())->groesse, float(fall.hoehe));
        knopf("ToolButton21");
    }
}

// Typed in place, the text is broken into the box again after every key
// and every change of the text panel; words are never split, a paragraph
// mark stays at the end of its line, and the drawing keeps the lines.
TEST_F(RundgangTexte, TypedTextIsBrokenIntoItsBoxAfterEveryChange)
{
    bereit();
    fenster::TTextpanel* panel = fenster::textpanel();
    ASSERT_NE(panel, nullptr);
    QString andere_schrift;
    for (int i = 0; i < panel->FontlistCL->count() && andere_schrift.isEmpty(); ++i)
        if (panel->FontlistCL->itemText(i) != panel->FontlistCL->currentText())
            andere_schrift = panel->FontlistCL->itemText(i);
    ASSERT_FALSE(andere_schrift.isEmpty());
    struct Zeile {
        const char* was;
        QRect box; // from its first to its second corner
        const char* hoehe;
        const char* getippt;
        std::function<void()> danach; // a change of the text panel while typing
        QStringList zeilen;           // while typing; empty: more than before the change
        QStringList gespeichert;
        std::function<void(const model::Tfliestextdaten&)> pruefen;
    };
    auto waehlen = [](QComboBox* box, const QString& text) {
        box->setCurrentText(text);
        emit box->activated(box->currentIndex());
    };
    const Zeile zeilen[] = {
        {"no blank", {100, 100, 30, 200}, "3,5", "abcdefghijklmnopqrstuvwxyz", {},
         {"abcdefghijklmnopqrstuvwxyz"}, {"abcdefghijklmnopqrstuvwxyz"}, {}},
        {"no width", {200, 100, 0, 200}, "3,5", "aa bb cc", {}, {"aa ", "bb ", "cc"}, {"aa ", "bb ", "cc"}, {}},
        {"paragraph", {100, 100, 500, 200}, "3,5", "ab cd\rxy", {}, {"ab cd\r", "xy"}, {"ab cd", "xy"}, {}},
        {"font", {100, 100, 500, 200}, "3,5", "aa bb cc", [&] { waehlen(panel->FontlistCL, andere_schrift); },
         {"aa bb cc"}, {"aa bb cc"},
         [&](const model::Tfliestextdaten& f) { EXPECT_EQ(f.schriftart, andere_schrift); }},
        {"angle", {100, 300, 500, 200}, "3,5", "aa bb", [&] { waehlen(panel->TextwinkelCL, "90"); }, {"aa bb"},
         {"aa bb"}, [](const model::Tfliestextdaten& f) { EXPECT_FLOAT_EQ(f.winkel, 90); }},
        {"height left", {100, 100, 150, 200}, "2", "eins zwei drei vier fuenf",
         [&] {
             panel->TexthoeheCL->setFocus();
             panel->TexthoeheCL->setCurrentText("12,5");
             QFocusEvent verlassen(QEvent::FocusOut);
             QApplication::sendEvent(panel->TexthoeheCL, &verlassen);
         },
         {}, {}, [](const model::Tfliestextdaten& f) { EXPECT_FLOAT_EQ(f.groesse, 12.5f); }},
    };
    for (const Zeile& z : zeilen) {
        SCOPED_TRACE(z.was);
        panel->TexthoeheCL->setCurrentText(QString::fromLatin1(z.hoehe));
        panel->TextwinkelCL->setCurrentText("0");
        knopf("Toolbutton162");
        knopf("ToolButtonTexteingabe");
        klick(z.box.x(), z.box.y());
        klick(z.box.x() + z.box.width(), z.box.y() + z.box.height());
        ASSERT_TRUE(tools::texteingabe.aktiv);
        tasten(QString::fromLatin1(z.getippt));
        const QStringList vorher = getippte_zeilen();
        if (z.danach) z.danach();
        const QStringList jetzt = getippte_zeilen();
        EXPECT_EQ(jetzt.join(""), QString::fromLatin1(z.getippt)) << "every character once";
        if (z.zeilen.isEmpty())
            EXPECT_GT(jetzt.size(), vorher.size()) << jetzt.join('|').toStdString();
        else
            EXPECT_EQ(jetzt, z.zeilen);
        qt_handleKeyEvent(fenster->windowHandle(), QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        ASSERT_FALSE(tools::texteingabe.aktiv);
        const auto t = fliesstexte();
        ASSERT_FALSE(t.empty());
        const model::Tfliestextdaten* f = model::fliesstext_datensatz(t.back());
        if (z.gespeichert.isEmpty())
            EXPECT_EQ(zeilen_von(t.back()).size(), jetzt.size());
        else
            EXPECT_EQ(zeilen_von(t.back()), z.gespeichert);
        for (int k = 1; k <= f->zeilenanzahl; ++k)
            EXPECT_EQ(f->formate[size_t(k)].size(), f->zeilen[size_t(k)].size());
        if (z.pruefen) z.pruefen(*f);
        knopf("ToolButton21");
    }
}

// A stored text of three paragraphs, selected, keeps them whatever breaks
// it again: the text panel's font and height, scaling, and a move to a
// layer of another scale.
TEST_F(RundgangTexte, AStoredTextKeepsItsParagraphsWhenBrokenAgain)
{
    bereit();
    fenster::TTextpanel* panel = fenster::textpanel();
    ASSERT_NE(panel, nullptr);
    QString andere_schrift;
    for (int i = 0; i < panel->FontlistCL->count() && andere_schrift.isEmpty(); ++i)
        if (panel->FontlistCL->itemText(i) != panel->FontlistCL->currentText())
            andere_schrift = panel->FontlistCL->itemText(i);
    auto feld = [this](const char* name) {
        auto* w = fenster->findChild<QDoubleSpinBox*>(QLatin1String(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    };
    struct Zeile {
        const char* was;
        std::function<void()> tun;
        std::function<void(const model::Tfliestextdaten&)> pruefen;
    };
    const double zeichnungsmassstab = model::ebenenmassstab_wirksam(1);
    const Zeile zeilen[] = {
        {"font",
         [&] {
             panel->FontlistCL->setCurrentText(andere_schrift);
             emit panel->FontlistCL->activated(panel->FontlistCL->currentIndex());
         },
         [&](const model::Tfliestextdaten& f) { EXPECT_EQ(f.schriftart, andere_schrift); }},
        {"height",
         [&] {
             panel->TexthoeheCL->setFocus();
             panel->TexthoeheCL->setCurrentText("7,5");
             QFocusEvent verlassen(QEvent::FocusOut);
             QApplication::sendEvent(panel->TexthoeheCL, &verlassen);
         },
         [](const model::Tfliestextdaten& f) { EXPECT_FLOAT_EQ(f.groesse, 7.5f); }},
        {"scaled",
         [&] {
             knopf_klicken("Toolbutton72");
             for (const char* name : {"FSpinEdit14", "FSpinEdit15"}) {
                 QDoubleSpinBox* w = feld(name);
                 if (!w) return;
                 w->setFocus();
                 w->selectAll();
                 for (QChar c : QStringLiteral("200")) {
                     QKeyEvent druck(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
                     QApplication::sendEvent(w, &druck);
                 }
             }
             klicken(fenster->findChild<QWidget*>(QStringLiteral("SpeedButton27")));
         },
         [](const model::Tfliestextdaten& f) { EXPECT_FLOAT_EQ(f.groesse, 15); }},
        {"moved to a layer at 1:50, keeping its real size",
         [&] {
             im_dialog<TEbeneAktivieren>([](TEbeneAktivieren& d) {
                 d.wahl[0]->click();
                 d.CheckBox1->setChecked(true);
                 d.CheckBox2->setChecked(false);
                 d.ok->click();
             });
             fenster->ebenenliste()->setCurrentIndex(1);
             ASSERT_EQ(pw.aktuelle_ebene, 2);
         },
         [&](const model::Tfliestextdaten& f) {
             EXPECT_EQ(f.ebene, 2);
             EXPECT_NEAR(f.groesse, 15 * zeichnungsmassstab / 50, 1e-4);
         }},
    };
    // A second layer at 1:50, then back to the first.
    im_dialog<TEbeneNeu>([](TEbeneNeu& d) {
        d.Edit1->setText(QStringLiteral("Details"));
        d.findChild<QRadioButton*>(QStringLiteral("massstab_50"))->click();
        d.ok->click();
    });
    knopf("NeuerPlanteil1");
    fenster->ebenenliste()->setCurrentIndex(0);
    ASSERT_EQ(pw.aktuelle_ebene, 1);
    panel->TexthoeheCL->setCurrentText("3,5");
    knopf("Toolbutton162");
    knopf("ToolButtonTexteingabe");
    klick(100, 100);
    klick(500, 200);
    tasten("ab\rcd\reins zwei");
    qt_handleKeyEvent(fenster->windowHandle(), QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    ASSERT_EQ(fliesstexte().size(), 1u);
    ASSERT_EQ(zeilen_von(fliesstexte()[0]), (QStringList{"ab", "cd", "eins zwei"}));
    for (const Zeile& z : zeilen) {
        SCOPED_TRACE(z.was);
        // With the pointer tool: a drawing tool lets go of the selection when the pointer moves.
        knopf("Toolbutton9");
        knopf("AktiverPlanteil1");
        QApplication::processEvents();
        ASSERT_EQ(pw.auswahl_vorhanden, 1);
        z.tun();
        QApplication::processEvents();
        ASSERT_EQ(fliesstexte().size(), 1u);
        const model::Tfliestextdaten* f = model::fliesstext_datensatz(fliesstexte()[0]);
        EXPECT_EQ(zeilen_von(fliesstexte()[0]), (QStringList{"ab", "cd", "eins zwei"}));
        z.pruefen(*f);
    }
}

// A flow text opened again (the pointer's information double-click): the
// editor shows it as stored, and each way of leaving the editor rewrites it
// in place as one step, or leaves it alone.
TEST_F(RundgangTexte, AReEditedTextOpensAsStoredAndIsRewrittenInPlace)
{
    bereit();
    im_dialog<tools::TfTextEditor>([](tools::TfTextEditor& e) {
        e.cbFontSize->setCurrentText("5");
        e.textwinkel->setValue(15);
        // The line width counts with word wrap, which a fresh start leaves off.
        if (!e.spbWordWrap->isChecked()) e.spbWordWrap->click();
        e.SpinEdit3->setValue(60);
        e.RichEdit1->setFocus();
        tippen(e.RichEdit1, "eins zwei");
        QKeyEvent zeilenende(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(e.RichEdit1, &zeilenende);
        tippen(e.RichEdit1, "drei");
        e.OKBtn->click();
    });
    knopf("ToolButton27");
    klick(200, 200);
    ASSERT_EQ(fliesstexte().size(), 1u);
    const model::Tfliestextdaten vorher = *model::fliesstext_datensatz(fliesstexte()[0]);
    ASSERT_EQ(zeilen_von(fliesstexte()[0]), (QStringList{"eins zwei", "drei"}));
    ASSERT_FLOAT_EQ(vorher.breite, 60);
    ASSERT_EQ(vorher.ausrichtung, 0);

    struct Zeile {
        const char* was;
        std::function<void(tools::TfTextEditor&)> tun; // ends the editor
        bool schritt;                                    // one undo step made
        QStringList zeilen;
        uint8_t format;
    };
    const Zeile zeilen[] = {
        {"cancelled", [](tools::TfTextEditor& e) { e.AbbrechenBtn->click(); }, false, {"eins zwei", "drei"}, 0},
        // Its own lines stay; what else was chosen is taken.
        {"emptied, centred",
         [](tools::TfTextEditor& e) {
             e.RichEdit1->clear();
             e.spbAlignMiddle->click();
             e.OKBtn->click();
         },
         true, {"eins zwei", "drei"}, 1},
        {"left as it opened", [](tools::TfTextEditor& e) { e.OKBtn->click(); }, true, {"eins zwei", "drei"}, 0},
        {"a word more",
         [](tools::TfTextEditor& e) {
             e.RichEdit1->moveCursor(QTextCursor::End);
             tippen(e.RichEdit1, " vier");
             e.OKBtn->click();
         },
         true, {"eins zwei", "drei vier"}, 0},
        {"centred", [](tools::TfTextEditor& e) { e.spbAlignMiddle->click(); e.OKBtn->click(); }, true,
         {"eins zwei", "drei"}, 1},
        {"no word wrap", [](tools::TfTextEditor& e) { e.spbWordWrap->click(); e.OKBtn->click(); }, true,
         {"eins zwei", "drei"}, 4},
    };
    for (const Zeile& z : zeilen) {
        SCOPED_TRACE(z.was);
        const int32_t schritt = pw.undoschritt;
        bool gezeigt = false;
        im_dialog<tools::TfTextEditor>(
            [&z](tools::TfTextEditor& e) {
                // As stored: the text, its height, angle and box width.
                EXPECT_EQ(e.RichEdit1->toPlainText(), "eins zwei\ndrei");
                EXPECT_EQ(e.cbFontSize->currentText(), "5");
                EXPECT_DOUBLE_EQ(e.textwinkel->value(), 15);
                EXPECT_TRUE(e.spbWordWrap->isChecked());
                EXPECT_EQ(e.SpinEdit3->value(), 60);
                z.tun(e);
            },
            &gezeigt);
        model::informationsanschluesse().fliesstextinformation_zeigen(fliesstexte()[0]);
        ASSERT_TRUE(gezeigt);
        ASSERT_EQ(fliesstexte().size(), 1u);
        const model::Tfliestextdaten* f = model::fliesstext_datensatz(fliesstexte()[0]);
        EXPECT_EQ(zeilen_von(fliesstexte()[0]), z.zeilen);
        EXPECT_EQ(f->ausrichtung, z.format);
        EXPECT_DOUBLE_EQ(f->x, vorher.x);
        EXPECT_DOUBLE_EQ(f->y, vorher.y);
        EXPECT_FLOAT_EQ(f->groesse, 5);
        EXPECT_FLOAT_EQ(f->winkel, 15);
        if (z.format == 4) {
            // The widest line, narrower than the box it had.
            EXPECT_GT(f->breite, 0);
            EXPECT_LT(f->breite, 60);
        } else {
            EXPECT_FLOAT_EQ(f->breite, 60);
        }
        EXPECT_EQ(model::auswahlmarke_lesen(fliesstexte()[0]), 0);
        EXPECT_EQ(pw.undoschritt, schritt + (z.schritt ? 1 : 0));
        if (!z.schritt) continue;
        // One undo gives the text back as it was.
        knopf("ToolButton21");
        ASSERT_EQ(fliesstexte().size(), 1u);
        EXPECT_EQ(zeilen_von(fliesstexte()[0]), (QStringList{"eins zwei", "drei"}));
        EXPECT_EQ(model::fliesstext_datensatz(fliesstexte()[0])->ausrichtung, 0);
    }
}

// The box being typed in belongs to the drawing: a zoom or a new view
// while typing moves and sizes it with the drawing, and the text is stored
// where the box was spanned, as wide as it was.
TEST_F(RundgangTexte, TheBoxBeingTypedInFollowsAZoomOrANewView)
{
    struct Zeile {
        const char* was;
        std::function<void()> tun;
    };
    const Zeile zeilen[] = {
        {"zoomed in", [this] { knopf("Vergrern1"); }},
        {"zoomed out", [this] { knopf("Verkleinern1"); }},
        {"everything shown", [this] { knopf("Alleszeigen2"); }},
        {"scrolled", [this] {
             for (QScrollBar* b : fenster->findChildren<QScrollBar*>())
                 if (b->orientation() == Qt::Vertical && b->isVisible()) b->setValue(b->value() + b->pageStep() / 2);
         }},
    };
    for (const Zeile& z : zeilen) {
        SCOPED_TRACE(z.was);
        fenster.reset();
        bereit();
        // Away from the first view, which already shows the whole sheet, and
        // something far off, so that showing everything moves the view.
        knopf("Vergrern1");
        linie_mit_der_maus(500, 500, 600, 550);
        knopf("Toolbutton162");
        knopf("ToolButtonTexteingabe");
        klick(100, 100);
        klick(400, 200);
        ASSERT_TRUE(tools::texteingabe.aktiv);
        tasten("Hallo Welt");
        const QPointF ecke = welt(100, 100);
        const double breite = 300 * pw.zoomfaktor;
        const double zoom = pw.zoomfaktor, vx = pw.versatz_x, vy = pw.versatz_y;
        z.tun();
        QApplication::processEvents();
        ASSERT_TRUE(pw.zoomfaktor != zoom || pw.versatz_x != vx || pw.versatz_y != vy) << "the view changed";
        ASSERT_TRUE(tools::texteingabe.aktiv);
        // Where the drawing now shows the box.
        EXPECT_NEAR(tools::texteingabe.x, (ecke.x() - pw.versatz_x) / pw.zoomfaktor, 1e-6);
        EXPECT_NEAR(tools::texteingabe.y, (ecke.y() - pw.versatz_y) / pw.zoomfaktor, 1e-6);
        EXPECT_NEAR(tools::texteingabe.breite, breite / pw.zoomfaktor, 0.5);
        tasten("!");
        qt_handleKeyEvent(fenster->windowHandle(), QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        const auto t = fliesstexte();
        ASSERT_EQ(t.size(), 1u);
        const model::Tfliestextdaten f = model::fliesstext_lesen(t[0]);
        EXPECT_EQ(zeilen_von(t[0]), QStringList{"Hallo Welt!"});
        EXPECT_NEAR(f.x, ecke.x(), 1e-6);
        EXPECT_NEAR(f.y, ecke.y(), 1e-6);
        EXPECT_NEAR(f.breite, breite, 1e-3);
    }
}

// A note's leader and ledge take the pen, line style and start symbol (with
// its size) chosen in the text bar while the note tool runs; the current pen
// stays.
TEST_F(RundgangTexte, ANotesLeaderTakesThePenStyleAndStartSymbolOfTheTextBar)
{
    bereit();
    struct Zeile {
        int stift, stil, anfang, groesse; // the bar's items and slider
    };
    const Zeile zeilen[] = {{7, 5, 3, 0}, {0, 0, 0, -2}, {12, 1, 19, 2}};
    for (const Zeile& z : zeilen) {
        SCOPED_TRACE(testing::Message() << z.stift << " " << z.stil << " " << z.anfang << " " << z.groesse);
        const uint8_t stift = pw.aktueller_stift;
        knopf("ToolButton199");
        fenster::TTextpanel* panel = fenster::textpanel();
        ASSERT_NE(panel, nullptr);
        ASSERT_FALSE(panel->ComboBox29->isHidden());
        auto waehlen = [](QComboBox* b, int i) {
            b->setCurrentIndex(i);
            emit b->activated(i);
        };
        waehlen(panel->ComboBox29, z.stift);
        waehlen(panel->ComboBox30, z.stil);
        panel->TrackBar6->setValue(z.groesse);
        waehlen(panel->ComboBox31, z.anfang);
        ASSERT_EQ(pw.hinweisstift, z.stift);
        klick(100, 300);
        klick(200, 200);
        im_dialog<tools::TfTextEditor>([](tools::TfTextEditor& e) {
            tippen(e.RichEdit1, "Notiz");
            e.OKBtn->click();
        });
        klick(400, 200);
        const std::vector<int32_t> neu = aktuelle();
        ASSERT_EQ(neu.size(), 3u);
        const model::Tliniendaten* fuehrung = model::linie_datensatz(neu[1]);
        const model::Tliniendaten* ablage = model::linie_datensatz(neu[2]);
        ASSERT_TRUE(fuehrung && ablage);
        for (const model::Tliniendaten* l : {fuehrung, ablage}) {
            EXPECT_EQ(l->stift, z.stift);
            EXPECT_EQ(l->linienstil, pw.hinweisstil);
        }
        EXPECT_EQ(fuehrung->linienanfang, pw.hinweispfeil);
        EXPECT_EQ(fuehrung->linienanfang % 32, z.anfang);
        EXPECT_EQ(fuehrung->linienende, 0);
        EXPECT_EQ(ablage->linienanfang, 0);
        EXPECT_EQ(pw.aktueller_stift, stift) << "the current pen stays";
        knopf("ToolButton21");
        EXPECT_TRUE(aktuelle().empty());
    }
}

} // namespace
