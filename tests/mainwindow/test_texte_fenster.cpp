// The text tools in the running window: the palette's text buttons, the
// text editor shown modally by a click on the drawing, a bold word and a
// placeholder, re-editing by double-click, the text properties dialog from
// the options menu, undo of each step, and the file round trip; the
// editor's gradient, 3D effect, colours, display size, defaults, help and
// background menu, and a text typed in place taking those effects; keys
// typed as the editor opens, and font lists that offer families only.

#include "fenster_test.h"

#include "files/dateiwerte.h"
#include "files/einstellungen.h"
#include "files/zeichnungsdatei.h"
#include "input/eingabe.h"
#include "input/fensterwerte.h"
#include "mainwindow/panel_text.h"
#include "forms/panel_anschluesse.h"
#include "forms/panel_farbfeld.h"
#include "mainwindow/zeichenflaeche.h"
#include "model/auswahl.h"
#include "model/elementzugriff.h"
#include "model/funktionen.h"
#include "model/informationsanschluesse.h"
#include "platform/oberflaeche.h"
#include "model/objektspeicher.h"
#include "model/programmwerte.h"
#include "tools/forms/texteditor_form.h"
#include "tools/forms/texteigenschaften_form.h"
#include "measure/forms/vermassung_form.h"
#include "platform/schriftfamilien.h"
#include "zweite_giesserei.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QContextMenuEvent>
#include <QFontDatabase>
#include <QRegularExpression>
#include <QGroupBox>
#include <QMenu>
#include <QRadioButton>
#include <QSpinBox>
#include <QTextBlock>
#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QWindow>
#include <tuple>

// QtGui's own entry for a key from the window system (shortcut map included).
Q_GUI_EXPORT void qt_handleKeyEvent(QWindow* w, QEvent::Type t, int k, Qt::KeyboardModifiers mods,
                                    const QString& text = QString(), bool autorep = false, ushort count = 1);

using model::pw;

namespace {

class TexteFenster : public Fenstertest {
protected:
    void klick(int x, int y)
    {
        // The window takes input again once it is active (a closed dialog gives the focus back).
        fenster->activateWindow();
        fenster::fensterwerte.eingabebereitschaft = 1;
        maus(QEvent::MouseMove, x - 1, y);
        maus(QEvent::MouseMove, x, y);
        maus(QEvent::MouseButtonPress, x, y);
        maus(QEvent::MouseButtonRelease, x, y);
    }
    static void tippen(QWidget* w, const QString& text)
    {
        for (QChar c : text) {
            const int taste = c == QLatin1Char('\n') ? int(Qt::Key_Return) : int(c.toUpper().unicode());
            QKeyEvent runter(QEvent::KeyPress, taste, Qt::NoModifier, c == QLatin1Char('\n') ? QString() : QString(c));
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
};

TEST_F(TexteFenster, PaletteTextsAreWrittenInTheEditorAndUndoneByTheUndoButton)
{
    bereit();
    for (const char* k : {"ToolButton27", "ToolButton192", "ToolButton193", "ToolButton199"})
        EXPECT_TRUE(fenster->aktion(QString::fromLatin1(k))->isEnabled()) << k;
    knopf("ToolButton27");
    EXPECT_EQ(pw.funktionsnummer, model::fnr::fliesstext);

    // A bold word typed in the editor.
    im_dialog<tools::TfTextEditor>([](tools::TfTextEditor& e) {
        EXPECT_EQ(e.windowTitle(), "Texteditor");
        e.RichEdit1->setFocus();
        tippen(e.RichEdit1, "Ein ");
        e.spbBold->click();
        tippen(e.RichEdit1, "fettes");
        e.spbBold->click();
        tippen(e.RichEdit1, " Wort\nzweiter Absatz");
        e.cbFontSize->setCurrentText("5");
        e.OKBtn->click();
    });
    klick(200, 200);
    auto t = fliesstexte();
    ASSERT_EQ(t.size(), 1u);
    const model::Tfliestextdaten* f = model::fliesstext_datensatz(t[0]);
    ASSERT_EQ(f->zeilenanzahl, 2);
    EXPECT_EQ(f->zeilen[1], "Ein fettes Wort");
    EXPECT_EQ(f->formate[1], "000011111100000");
    EXPECT_EQ(f->zeilen[2], "zweiter Absatz");
    EXPECT_FLOAT_EQ(f->groesse, 5);
    EXPECT_FLOAT_EQ(tools::textwerkzeug.letzte_hoehe, 5) << "the next text starts at this height";

    // A placeholder: the drawing's name.
    im_dialog<tools::TfTextEditor>([](tools::TfTextEditor& e) {
        e.ComboBox1->setCurrentIndex(10);
        e.platzhalter_gewaehlt(10);
        EXPECT_EQ(e.RichEdit1->toPlainText(), "$Projekt Name$");
        EXPECT_TRUE(e.RichEdit1->isReadOnly());
        e.OKBtn->click();
    });
    knopf("ToolButton27");
    klick(260, 150);
    t = fliesstexte();
    ASSERT_EQ(t.size(), 2u);
    EXPECT_EQ(model::fliesstext_datensatz(t[1])->zeilen[1], "$ProjName");

    // Cancelled: nothing.
    im_dialog<tools::TfTextEditor>([](tools::TfTextEditor& e) { e.AbbrechenBtn->click(); });
    knopf("ToolButton27");
    klick(320, 120);
    EXPECT_EQ(fliesstexte().size(), 2u);

    knopf("ToolButton21");
    EXPECT_EQ(fliesstexte().size(), 1u) << "the undo button takes the placeholder text back";
}

TEST_F(TexteFenster, DoubleClickReEditsAndThePropertiesDialogChangesTheHeight)
{
    bereit();
    knopf("ToolButton27");
    im_dialog<tools::TfTextEditor>([](tools::TfTextEditor& e) {
        tippen(e.RichEdit1, "Hallo");
        e.OKBtn->click();
    });
    klick(200, 200);
    ASSERT_EQ(fliesstexte().size(), 1u);

    // Re-editing through the pointer's information double-click.
    im_dialog<tools::TfTextEditor>([](tools::TfTextEditor& e) {
        EXPECT_EQ(e.RichEdit1->toPlainText(), "Hallo");
        e.RichEdit1->moveCursor(QTextCursor::End);
        tippen(e.RichEdit1, " Welt");
        e.OKBtn->click();
    });
    model::informationsanschluesse().fliesstextinformation_zeigen(fliesstexte()[0]);
    ASSERT_EQ(fliesstexte().size(), 1u);
    EXPECT_EQ(model::fliesstext_datensatz(fliesstexte()[0])->zeilen[1], "Hallo Welt");

    // Options › Texteigenschaften: height 7 and bold for the selected text.
    model::auswahlmarke_setzen(fliesstexte()[0], 1);
    pw.auswahl_vorhanden = 1;
    model::auswahl_auswerten();
    platform::oberflaeche().befehle_aktualisieren();
    ASSERT_TRUE(fenster->aktion("Texteigenschaften1")->isEnabled());
    im_dialog<tools::TTextEigenschaften>([](tools::TTextEigenschaften& d) {
        EXPECT_EQ(d.windowTitle(), "Texteigenschaften");
        d.Texthoehe->setEditText("7");
        d.Fett->setChecked(true);
        d.UebertragenBtn->click();
        d.OKBtn->click();
    });
    fenster->aktion("Texteigenschaften1")->trigger();
    const model::Tfliestextdaten* f = model::fliesstext_datensatz(fliesstexte()[0]);
    EXPECT_FLOAT_EQ(f->groesse, 7);
    EXPECT_EQ(f->formate[1], "1111111111");

    // Transfer twice, then cancel: one step takes both back.
    im_dialog<tools::TTextEigenschaften>([](tools::TTextEigenschaften& d) {
        d.Texthoehe->setEditText("9");
        d.UebertragenBtn->click();
        d.Texthoehe->setEditText("12");
        d.UebertragenBtn->click();
        d.AbbrechenBtn->click();
    });
    fenster->aktion("Texteigenschaften1")->trigger();
    EXPECT_FLOAT_EQ(model::fliesstext_datensatz(fliesstexte()[0])->groesse, 7);

    // The texts as the file keeps them.
    const QString datei = pfad("texte.drz");
    ASSERT_TRUE(files::zeichnungsdatei_schreiben(datei));
    files::zeichnungsdatei_lesen(datei);
    EXPECT_EQ(pw.ladefehler, 0);
    ASSERT_EQ(fliesstexte().size(), 1u);
    f = model::fliesstext_datensatz(fliesstexte()[0]);
    EXPECT_EQ(f->zeilen[1], "Hallo Welt");
    EXPECT_EQ(f->formate[1], "1111111111");
    EXPECT_FLOAT_EQ(f->groesse, 7);
}

// A line typed longer than a line of the drawing's text holds (255
// characters) is broken where the text is made, with and without word wrap:
// the text keeps every character, and the file keeps what the window shows.
TEST_F(TexteFenster, LinesLongerThanTheDrawingHoldsAreBrokenWhenTheTextIsMade)
{
    bereit();
    const struct {
        const char* was;
        bool umbruch;
        QString getippt;
    } faelle[] = {
        {"without wrap, words", false, QStringLiteral("Wort ").repeated(120).trimmed()},
        {"with wrap, one long word", true, QString(300, QLatin1Char('w'))},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.was);
        const auto vorher = fliesstexte();
        knopf("ToolButton27");
        im_dialog<tools::TfTextEditor>([&](tools::TfTextEditor& e) {
            if (e.spbWordWrap->isChecked() != fall.umbruch) e.spbWordWrap->click();
            e.RichEdit1->setFocus();
            tippen(e.RichEdit1, fall.getippt);
            e.OKBtn->click();
        });
        klick(100, 100 + 60 * int(vorher.size()));
        const auto t = fliesstexte();
        ASSERT_EQ(t.size(), vorher.size() + 1);
        const model::Tfliestextdaten* f = model::fliesstext_datensatz(t.back());
        ASSERT_GE(f->zeilenanzahl, 2);
        QString zusammen;
        for (int k = 1; k <= f->zeilenanzahl; ++k) {
            EXPECT_LE(f->zeilen[size_t(k)].size(), 255) << k;
            zusammen += f->zeilen[size_t(k)];
        }
        EXPECT_EQ(zusammen, fall.getippt);
    }
    auto alle_zeilen = [] {
        std::vector<QStringList> r;
        for (int32_t p : fliesstexte()) {
            const model::Tfliestextdaten* f = model::fliesstext_datensatz(p);
            QStringList z;
            for (int k = 1; k <= f->zeilenanzahl; ++k) z << f->zeilen[size_t(k)];
            r.push_back(z);
        }
        return r;
    };
    const auto gezeigt = alle_zeilen();
    const QString datei = pfad("lang.drz");
    ASSERT_TRUE(files::zeichnungsdatei_schreiben(datei));
    files::zeichnungsdatei_lesen(datei);
    EXPECT_EQ(pw.ladefehler, 0);
    EXPECT_EQ(alle_zeilen(), gezeigt);
}

} // namespace

// ---- Effects, colours and display size of the editor ----

namespace {

// A left click at a point of a widget (inside the label of a radio button).
void anklicken(QWidget* w)
{
    ASSERT_TRUE(w->isVisible() && w->isEnabled()) << w->objectName().toStdString();
    const QPoint p(std::min(8, w->width() / 2), w->height() / 2);
    for (auto typ : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent e(typ, p, w->mapToGlobal(p), Qt::LeftButton,
                      typ == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    }
}

// Columns of the rendered picture in a band of rows that hold ink (not white).
struct Tinkspanne {
    int links = -1, rechts = -1;
    QRgb farbe_links = 0, farbe_rechts = 0;
};
Tinkspanne tinte(const QImage& bild, int y0, int y1)
{
    Tinkspanne s;
    for (int x = 0; x < bild.width(); ++x)
        for (int y = std::max(0, y0); y < std::min(bild.height(), y1); ++y) {
            const QRgb c = bild.pixel(x, y) & 0xFFFFFF;
            // Dark and coloured pixels only: the crosshair and the grid are grey.
            if (qRed(c) + qGreen(c) + qBlue(c) > 450 || (qRed(c) == qGreen(c) && qGreen(c) == qBlue(c))) continue;
            if (s.links < 0) {
                s.links = x;
                s.farbe_links = c;
            }
            s.rechts = x;
            s.farbe_rechts = c;
        }
    return s;
}

// The colour dialog picks red, then blue, then is cancelled.
void rot_dann_blau_waehlen()
{
    auto farben = std::make_shared<std::vector<TColor>>(std::vector<TColor>{0x0000FF, 0xFF0000});
    fenster::panelanschluesse().farbe_waehlen = [farben](TColor) -> std::optional<TColor> {
        if (farben->empty()) return std::nullopt;
        const TColor c = farben->front();
        farben->erase(farben->begin());
        return c;
    };
}

} // namespace

TEST_F(TexteFenster, GradientAndThreeDChosenInTheEditorAreDrawnAndKeptByTheFile)
{
    bereit();
    rot_dann_blau_waehlen();
    const double mm = 20; // text height
    // A horizontal gradient from red to blue.
    im_dialog<tools::TfTextEditor>([mm](tools::TfTextEditor& e) {
        tippen(e.RichEdit1, "MMM");
        e.cbFontSize->setCurrentText(QString::number(mm));
        EXPECT_FALSE(e.sekundaerfarbe->isVisible()) << "no second colour without an effect";
        anklicken(e.primaerfarbe);
        anklicken(e.RadioButton13);
        EXPECT_TRUE(e.Verlaufspanel->isVisible());
        EXPECT_FALSE(e.Effekt3dgruppe->isEnabled());
        anklicken(e.sekundaerfarbe);
        e.OKBtn->click();
    });
    knopf("ToolButton27");
    klick(60, 100);
    // The next text starts with the gradient; it becomes a 3D text, 0°, depth 100 %.
    im_dialog<tools::TfTextEditor>([](tools::TfTextEditor& e) {
        EXPECT_TRUE(e.RadioButton13->isChecked()) << "new texts go on with the last gradient";
        EXPECT_EQ(e.primaerfarbe->farbe(), 0x0000FFu);
        tippen(e.RichEdit1, "MMM");
        anklicken(e.RadioButton12);
        anklicken(e.richtung3d[1]);
        EXPECT_FALSE(e.Verlaufgruppe->isEnabled());
        e.SpinEdit2->selectAll();
        tippen(e.SpinEdit2, "100");
        e.OKBtn->click();
    });
    knopf("ToolButton27");
    pw.fadenkreuz_ungueltig = 0; // Timer1's work after the editor closed
    klick(60, 300);
    auto t = fliesstexte();
    ASSERT_EQ(t.size(), 2u);
    auto felder = [](int32_t p) {
        const model::Tfliestextdaten* f = model::fliesstext_datensatz(p);
        return std::tuple{f->verlaufscode, f->effekt3d_richtung, f->effekt3d_tiefe, f->farbe, f->farbe2};
    };
    const auto verlauf = std::tuple<uint8_t, uint8_t, uint8_t, TColor, TColor>{1, 0, 10, 0x0000FF, 0xFF0000};
    const auto plastisch = std::tuple<uint8_t, uint8_t, uint8_t, TColor, TColor>{0, 1, 100, 0x0000FF, 0xFF0000};
    EXPECT_EQ(felder(t[0]), verlauf);
    EXPECT_EQ(felder(t[1]), plastisch);
    EXPECT_EQ(fenster::fensterwerte.textfarbe, 0x0000FFu) << "the text colours stay for the next text";
    EXPECT_EQ(fenster::fensterwerte.textzweitfarbe, 0xFF0000u);

    auto zeichnen = [this] {
        maus(QEvent::MouseMove, 900, 650);
        fenster->Figurzeichnen();
        return fenster->Zeichenflaeche()->bild().copy();
    };
    const double hoehe = mm * 1.38 / pw.zoomfaktor; // pixels
    auto pruefen = [&](const QImage& bild) {
        // Below the mark of the text's origin, down to its descent.
        const Tinkspanne v = tinte(bild, 100 + 8, int(100 + hoehe * 1.5));
        const Tinkspanne d = tinte(bild, 300 + 8, int(300 + hoehe * 1.5));
        ASSERT_GE(v.links, 0);
        ASSERT_GE(d.links, 0);
        // Gradient: red at the start of the text, blue at its end.
        EXPECT_GT(qRed(v.farbe_links), qBlue(v.farbe_links) + 100);
        EXPECT_GT(qBlue(v.farbe_rechts), qRed(v.farbe_rechts) + 100);
        // 3D at 0°: copies reach `tiefe` pixels to the right, the farthest in the second colour.
        const int tiefe = std::max(2, int(std::lround(float(mm / pw.zoomfaktor) / 100.0 * 100)));
        EXPECT_NEAR(d.rechts - v.rechts, tiefe, 3);
        EXPECT_NEAR(d.links, v.links, 2) << "the front copy stands where the text is";
        EXPECT_GT(qBlue(d.farbe_rechts), qRed(d.farbe_rechts) + 100);
        EXPECT_GT(qRed(d.farbe_links), qBlue(d.farbe_links) + 100);
    };
    pruefen(zeichnen());

    // The drawing file keeps both, and they are drawn alike after reading.
    const model::Tansichtdaten ansicht{pw.versatz_x, pw.versatz_y, pw.zoomfaktor};
    const QString datei = pfad("effekte.drz");
    ASSERT_TRUE(files::zeichnungsdatei_schreiben(datei));
    files::zeichnungsdatei_lesen(datei);
    EXPECT_EQ(pw.ladefehler, 0);
    t = fliesstexte();
    ASSERT_EQ(t.size(), 2u);
    EXPECT_EQ(felder(t[0]), verlauf);
    EXPECT_EQ(felder(t[1]), plastisch);
    // Seen through the same view as before.
    pw.zoomfaktor = ansicht.zoomfaktor;
    pw.versatz_x = ansicht.versatz_x;
    pw.versatz_y = ansicht.versatz_y;
    pruefen(zeichnen());

    // Re-edited, the editor shows the stored effect and keeps it.
    im_dialog<tools::TfTextEditor>([](tools::TfTextEditor& e) {
        EXPECT_TRUE(e.richtung3d[1]->isChecked());
        EXPECT_EQ(e.SpinEdit2->value(), 100);
        EXPECT_TRUE(e.SpinEdit2->isVisible());
        e.OKBtn->click();
    });
    model::informationsanschluesse().fliesstextinformation_zeigen(t[1]);
    EXPECT_EQ(felder(fliesstexte()[1]), plastisch);
}

// A text typed straight onto the drawing takes the gradient or 3D effect and
// the line spacing the editor left for the next text, as an editor text does.
TEST_F(TexteFenster, TextTypedInPlaceTakesTheEditorsEffects)
{
    bereit();
    rot_dann_blau_waehlen();
    const double mm = 20;
    struct Fall {
        const char* name;
        std::function<void(tools::TfTextEditor&)> effekt;
        std::tuple<uint8_t, uint8_t, uint8_t, uint8_t> erwartet; // gradient, 3D direction, depth, spacing
    };
    const Fall faelle[] = {
        {"gradient", [](tools::TfTextEditor& e) { anklicken(e.RadioButton13); }, {1, 0, 10, 150}},
        {"3D",
         [](tools::TfTextEditor& e) {
             anklicken(e.RadioButton12);
             anklicken(e.richtung3d[1]);
             e.SpinEdit2->selectAll();
             tippen(e.SpinEdit2, "100");
         },
         {0, 1, 100, 150}},
    };
    auto felder = [](int32_t p) {
        const model::Tfliestextdaten* f = model::fliesstext_datensatz(p);
        return std::tuple{f->verlaufscode, f->effekt3d_richtung, f->effekt3d_tiefe, f->zeilenabstand};
    };
    int y = 40;
    std::vector<std::pair<int32_t, std::tuple<uint8_t, uint8_t, uint8_t, uint8_t>>> getippt;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // The effect is set in the editor for a text of its own ...
        im_dialog<tools::TfTextEditor>([&f, mm, erster = getippt.empty()](tools::TfTextEditor& e) {
            tippen(e.RichEdit1, "MMM");
            e.cbFontSize->setCurrentText(QString::number(mm));
            if (erster) {
                anklicken(e.primaerfarbe);
                anklicken(e.RadioButton13);
                anklicken(e.sekundaerfarbe);
            }
            e.SpinEdit1->setValue(150);
            f.effekt(e);
            e.OKBtn->click();
        });
        knopf("ToolButton27");
        klick(400, y);
        ASSERT_EQ(fliesstexte().size(), getippt.size() * 2 + 1);
        // ... and a text typed in place afterwards goes on with it.
        pw.fadenkreuz_ungueltig = 0;
        knopf("Toolbutton162");
        knopf("ToolButtonTexteingabe");
        klick(60, y + 80);
        klick(300, y + 140);
        for (const char* k : {"M", "M", "M"}) qt_handleKeyEvent(fenster->windowHandle(), QEvent::KeyPress, 'M', Qt::NoModifier, QLatin1String(k));
        qt_handleKeyEvent(fenster->windowHandle(), QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        const auto t = fliesstexte();
        ASSERT_EQ(t.size(), getippt.size() * 2 + 2);
        EXPECT_EQ(model::fliesstext_datensatz(t.back())->zeilen[1], "MMM");
        EXPECT_EQ(felder(t.back()), f.erwartet);
        EXPECT_EQ(felder(t.back()), felder(t[t.size() - 2])) << "as the editor's text";
        EXPECT_EQ(model::fliesstext_datensatz(t.back())->farbe, 0x0000FFu);
        EXPECT_EQ(model::fliesstext_datensatz(t.back())->farbe2, 0xFF0000u);
        getippt.push_back({t.back(), f.erwartet});
        y += 200;
    }

    // Drawn: the typed gradient text runs from red towards blue, the typed
    // 3D text has copies reaching out to the right in the second colour.
    auto pruefen = [&] {
        maus(QEvent::MouseMove, 900, 650);
        fenster->Figurzeichnen();
        // Left of the editor's texts.
        const QImage bild = fenster->Zeichenflaeche()->bild().copy(0, 0, 380, 600);
        const double hoehe = mm * 1.38 / pw.zoomfaktor;
        // Above the mark of the second click of each box.
        const Tinkspanne v = tinte(bild, 120 + 8, int(120 + hoehe * 1.1));
        const Tinkspanne d = tinte(bild, 320 + 8, int(320 + hoehe * 1.1));
        ASSERT_GE(v.links, 0);
        ASSERT_GE(d.links, 0);
        // The gradient spans the typed box, wider than the text: red turns towards blue.
        EXPECT_GT(qRed(v.farbe_links), qBlue(v.farbe_links) + 100);
        EXPECT_GT(qBlue(v.farbe_rechts), qBlue(v.farbe_links) + 80);
        const int tiefe = std::max(2, int(std::lround(float(mm / pw.zoomfaktor))));
        EXPECT_NEAR(d.rechts - v.rechts, tiefe, 3);
        EXPECT_GT(qBlue(d.farbe_rechts), qRed(d.farbe_rechts) + 100);
    };
    pruefen();

    // The drawing file keeps the typed texts' effects.
    const model::Tansichtdaten ansicht{pw.versatz_x, pw.versatz_y, pw.zoomfaktor};
    const QString datei = pfad("getippt.drz");
    ASSERT_TRUE(files::zeichnungsdatei_schreiben(datei));
    files::zeichnungsdatei_lesen(datei);
    EXPECT_EQ(pw.ladefehler, 0);
    const auto t = fliesstexte();
    ASSERT_EQ(t.size(), 4u);
    EXPECT_EQ(felder(t[1]), getippt[0].second);
    EXPECT_EQ(felder(t[3]), getippt[1].second);
    pw.zoomfaktor = ansicht.zoomfaktor;
    pw.versatz_x = ansicht.versatz_x;
    pw.versatz_y = ansicht.versatz_y;
    pruefen();
}

TEST_F(TexteFenster, EditorEffectChoicesExcludeEachOtherAndTheSwapButtonSwapsTheColours)
{
    bereit();
    tools::TfTextEditor e(fenster.get());
    tools::Ttexteditordaten d;
    d.schrift = "Arial";
    d.farbe = 0x0000FF;
    d.farbe2 = 0xFF0000;
    d.absaetze = {{"Text", "0000"}};
    e.vorbelegen(d);
    e.show();
    QApplication::processEvents();
    auto sichtbar = [&] {
        return std::vector<bool>{e.Verlaufspanel->isVisible(), e.SpeedButton3->isVisible(),
                                 e.sekundaerfarbe->isVisible(), e.SpinEdit2->isVisible(),
                                 e.spbhintergrund->isVisible(), e.Verlaufgruppe->isEnabled(),
                                 e.Effekt3dgruppe->isEnabled()};
    };
    //                      preview swap  second depth  backgr gradient 3D
    EXPECT_EQ(sichtbar(), (std::vector<bool>{false, false, false, false, true, true, true}));
    anklicken(e.richtung3d[4]);
    EXPECT_EQ(sichtbar(), (std::vector<bool>{false, true, true, true, true, false, true}));
    EXPECT_EQ(e.ergebnis().richtung3d, 4);
    anklicken(e.richtung3d[0]);
    EXPECT_EQ(sichtbar(), (std::vector<bool>{false, false, false, false, true, true, true}));
    // The filled background needs the second colour; a gradient drops it.
    e.RichEdit1->selectAll();
    anklicken(e.spbhintergrund);
    EXPECT_TRUE(e.sekundaerfarbe->isVisible());
    anklicken(e.RadioButton14);
    EXPECT_EQ(sichtbar(), (std::vector<bool>{true, true, true, false, false, true, false}));
    EXPECT_EQ(e.ergebnis().absaetze[0].stile, "0000") << "the background went with the gradient";
    anklicken(e.vHLS2);
    EXPECT_EQ(pw.verlauf_hls, 1);
    EXPECT_EQ(pw.verlauf_gegenuhrzeigersinn, 1);
    anklicken(e.vRGB);
    EXPECT_EQ(pw.verlauf_hls, 0);

    // Vertical preview: red at the top, blue at the bottom; swapped after the button.
    auto vorschau = [&] { return e.verlaufpaintbox->grab().toImage(); };
    QImage v = vorschau();
    ASSERT_EQ(v.height(), 65);
    EXPECT_EQ(v.pixel(30, 0) & 0xFFFFFF, 0xFF0000u);
    EXPECT_GT(qBlue(v.pixel(30, 64)), 240);
    EXPECT_EQ(v.pixel(0, 30), v.pixel(64, 30)) << "one colour per row";
    anklicken(e.SpeedButton3);
    EXPECT_EQ(e.primaerfarbe->farbe(), 0xFF0000u);
    EXPECT_EQ(e.sekundaerfarbe->farbe(), 0x0000FFu);
    EXPECT_EQ(e.ergebnis().farbe, 0xFF0000u);
    EXPECT_EQ(e.ergebnis().farbe2, 0x0000FFu);
    v = vorschau();
    EXPECT_EQ(v.pixel(30, 0) & 0xFFFFFF, 0x0000FFu);
    EXPECT_EQ(e.RichEdit1->document()->begin().begin().fragment().charFormat().foreground().color(),
              QColor(Qt::blue))
        << "the text shows its new colour";

    // Every stored gradient code comes back as it went in (50 is no gradient).
    const std::pair<uint8_t, uint8_t> codes[] = {{0, 0}, {1, 1}, {2, 2}, {51, 51}, {52, 52}, {101, 101}, {102, 102}, {50, 0}};
    for (auto [rein, raus] : codes) {
        d.verlaufscode = rein;
        e.vorbelegen(d);
        EXPECT_EQ(e.ergebnis().verlaufscode, raus) << int(rein);
        EXPECT_EQ(e.Verlaufspanel->isVisible(), raus != 0) << int(rein);
    }
}

TEST_F(TexteFenster, EditorDisplaySizeRunsFromFiveToFiveHundredPercentAndIsRemembered)
{
    bereit();
    tools::Ttexteditordaten d;
    d.schrift = "Arial";
    d.hoehe = 5;
    d.zeilenbreite = 40;
    d.absaetze = {{"Text", "0000"}};
    auto groesse = [](tools::TfTextEditor& e) {
        return e.RichEdit1->document()->begin().begin().fragment().charFormat().fontPointSize();
    };
    tools::TfTextEditor e(fenster.get());
    e.vorbelegen(d);
    ASSERT_EQ(e.ComboBox2->count(), 12);
    EXPECT_EQ(e.ComboBox2->itemText(0), "5%");
    EXPECT_EQ(e.ComboBox2->itemText(11), "500 %");
    EXPECT_EQ(e.ComboBox2->currentText(), "100%");
    const double normal = groesse(e);
    const int breite = e.RichEdit1->lineWrapColumnOrWidth();
    for (int i : {0, 11, 5}) {
        e.ComboBox2->setCurrentIndex(i);
        const double f = tools::texteditor_anzeigefaktoren[size_t(i)];
        EXPECT_NEAR(groesse(e), normal * f, 0.01) << i;
        EXPECT_NEAR(e.RichEdit1->lineWrapColumnOrWidth(), breite * f, 1) << i;
        EXPECT_EQ(files::dateiwerte.editorzoom, i);
    }
    e.ComboBox2->setCurrentIndex(11);
    e.cbFontSize->setCurrentText("10");
    EXPECT_NEAR(groesse(e), normal * 2 * 5, 0.01) << "a new height is shown at the display size";
    EXPECT_FLOAT_EQ(e.ergebnis().hoehe, 10) << "the display size changes no height";

    // The next editor opens at the remembered size; a stored item outside the list shows 100 %.
    for (auto [gemerkt, zeigt] : {std::pair{11, 11}, std::pair{-1, 5}, std::pair{12, 5}, std::pair{99, 5}}) {
        files::dateiwerte.editorzoom = gemerkt;
        tools::TfTextEditor neu(fenster.get());
        neu.vorbelegen(d);
        EXPECT_EQ(neu.ComboBox2->currentIndex(), zeigt) << gemerkt;
        EXPECT_NEAR(groesse(neu), normal * tools::texteditor_anzeigefaktoren[size_t(zeigt)], 0.01) << gemerkt;
    }
}

TEST_F(TexteFenster, EditorDefaultsHelpAndBackgroundMenu)
{
    bereit();
    std::vector<int> themen;
    platform::oberflaeche().hilfe_zeigen = [&themen](int id) { themen.push_back(id); };
    fenster::panelanschluesse().farbe_waehlen = [](TColor) { return std::optional<TColor>(0x80FFFF); };
    tools::TfTextEditor e(fenster.get());
    tools::Ttexteditordaten d;
    d.schrift = "DejaVu Sans";
    e.vorbelegen(d);
    e.show();
    QApplication::processEvents();

    e.cbFontSize->setCurrentText("7");
    anklicken(e.StandardBtn);
    EXPECT_EQ(pw.standard_schriftname, "DejaVu Sans");
    EXPECT_EQ(pw.standard_texthoehe, "7");
    // They are the settings' text defaults.
    files::ini_dateiname_ersetzen(pfad("einstellungen.ini"));
    const std::array<uint8_t, 1> knoepfe{};
    ASSERT_TRUE(files::ini_buttons_texte_schreiben(QStringLiteral("FangenButtons"), knoepfe));
    pw.standard_texthoehe.clear();
    std::array<uint8_t, 1> gelesen{};
    ASSERT_TRUE(files::ini_buttons_texte_lesen(QStringLiteral("FangenButtons"), gelesen));
    EXPECT_EQ(pw.standard_texthoehe, "7");

    anklicken(e.HilfeBtn);
    EXPECT_EQ(themen, std::vector<int>{512});

    // Right button on the text: the menu, whose last entry colours the editor's background.
    const QPoint p(20, 10);
    QContextMenuEvent menue(QContextMenuEvent::Mouse, p, e.RichEdit1->viewport()->mapToGlobal(p));
    QApplication::sendEvent(e.RichEdit1->viewport(), &menue);
    ASSERT_TRUE(e.PopupMenu1->isVisible());
    EXPECT_EQ(e.Hintergrundfarbe1->text(), "&Hintergrundfarbe ändern...");
    e.Hintergrundfarbe1->trigger();
    e.PopupMenu1->close();
    EXPECT_EQ(e.RichEdit1->palette().color(QPalette::Base), QColor(0xFF, 0xFF, 0x80));
}

namespace {

QStringList eintraege(const QComboBox* b)
{
    QStringList r;
    for (int i = 0; b && i < b->count(); ++i) r << b->itemText(i);
    return r;
}

} // namespace

// The editor opens with the caret in the text: keys typed at once through
// the window system are the text, and OK places it.
TEST_F(TexteFenster, KeysTypedAsTheEditorOpensAreTheText)
{
    bereit();
    knopf("ToolButton27");
    im_dialog<tools::TfTextEditor>([](tools::TfTextEditor& e) {
        EXPECT_EQ(e.focusWidget(), e.RichEdit1);
        for (QChar c : QStringLiteral("Flur 2")) {
            const int taste = int(c.toUpper().unicode());
            qt_handleKeyEvent(e.windowHandle(), QEvent::KeyPress, taste, Qt::NoModifier, QString(c));
            qt_handleKeyEvent(e.windowHandle(), QEvent::KeyRelease, taste, Qt::NoModifier, QString(c));
        }
        e.OKBtn->click();
    });
    klick(200, 200);
    const auto t = fliesstexte();
    ASSERT_EQ(t.size(), 1u) << "OK placed the typed text";
    const model::Tfliestextdaten* f = model::fliesstext_datensatz(t[0]);
    ASSERT_EQ(f->zeilenanzahl, 1);
    EXPECT_EQ(f->zeilen[1], "Flur 2");
}

// With a family that two foundries provide Qt lists it as "Family
// [Foundry]", once per foundry. The font lists offer the family once, and a
// text written in it is drawn and saved under the family's name.
TEST_F(TexteFenster, FontListsOfferFamiliesAndATextIsSavedWithOne)
{
    Zweite_giesserei zweite(QStringLiteral("/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf"));
    if (!zweite.angemeldet()) GTEST_SKIP() << "Liberation Sans (fonts-liberation2) is not installed";
    ASSERT_TRUE(QFontDatabase::families().contains(QStringLiteral("Liberation Sans [ZZZZ]")));
    const QString familie = QStringLiteral("Liberation Sans");
    const QRegularExpression giesserei(QStringLiteral("\\[[^\\]]*\\]\\s*$"));

    TFenster& f = bereit();
    ASSERT_NE(fenster::textpanel(), nullptr);
    QComboBox* panelliste = fenster::textpanel()->FontlistCL;
    tools::TTextEigenschaften eigenschaften(&f);
    TVermassung vermassung(&f, false);
    tools::TfTextEditor editor(&f);
    const std::pair<const char*, QComboBox*> listen[] = {
        {"text panel", panelliste},
        {"text properties", eigenschaften.findChild<QComboBox*>(QStringLiteral("Fontlist"))},
        {"dimensions", vermassung.findChild<QComboBox*>(QStringLiteral("ComboBox3"))},
        {"text editor", editor.cbFontName},
    };
    for (const auto& [name, liste] : listen) {
        SCOPED_TRACE(name);
        ASSERT_NE(liste, nullptr);
        const QStringList e = eintraege(liste);
        EXPECT_EQ(e.filter(giesserei), QStringList());
        EXPECT_EQ(e.count(familie), 1);
    }

    // The user picks the family in the text panel and writes a text.
    const int i = panelliste->findText(familie, Qt::MatchStartsWith);
    ASSERT_GE(i, 0);
    panelliste->setCurrentIndex(i);
    knopf("ToolButton27");
    im_dialog<tools::TfTextEditor>([&](tools::TfTextEditor& e) {
        EXPECT_EQ(e.cbFontName->currentText(), familie);
        e.RichEdit1->setFocus();
        tippen(e.RichEdit1, "Bad");
        e.OKBtn->click();
    });
    klick(200, 200);
    const auto t = fliesstexte();
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(model::fliesstext_datensatz(t[0])->schriftart, familie);
    const QByteArray datei = files::zeichnungsdatei_erzeugen(false);
    EXPECT_TRUE(datei.contains(familie.toLatin1()));
    EXPECT_FALSE(datei.contains("[ZZZZ]") || datei.contains("[1ASC]"));

    // A text that still carries such a name shows its family in the editor.
    tools::Ttexteditordaten d;
    d.schrift = QStringLiteral("Liberation Sans [ZZZZ]");
    editor.vorbelegen(d);
    EXPECT_EQ(editor.cbFontName->currentText(), familie);
    EXPECT_EQ(editor.ergebnis().schrift, familie);
}

namespace {

// Keys typed through the editor's window into its focused control.
void tasten(tools::TfTextEditor& e, const QString& text)
{
    for (QChar c : text) {
        const int taste = int(c.toUpper().unicode());
        qt_handleKeyEvent(e.windowHandle(), QEvent::KeyPress, taste, Qt::NoModifier, QString(c));
        qt_handleKeyEvent(e.windowHandle(), QEvent::KeyRelease, taste, Qt::NoModifier, QString(c));
    }
}

// The size box typed over and left with Tab, or confirmed with Return.
void groesse_tippen(tools::TfTextEditor& e, const QString& text, int ende = Qt::Key_Tab)
{
    // Offscreen no window is active unless told, and only an active one moves the focus.
    QApplication::setActiveWindow(&e);
    e.cbFontSize->lineEdit()->setFocus();
    e.cbFontSize->lineEdit()->selectAll();
    if (text.isEmpty()) {
        qt_handleKeyEvent(e.windowHandle(), QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
        qt_handleKeyEvent(e.windowHandle(), QEvent::KeyRelease, Qt::Key_Delete, Qt::NoModifier);
    }
    tasten(e, text);
    qt_handleKeyEvent(e.windowHandle(), QEvent::KeyPress, ende, Qt::NoModifier);
    qt_handleKeyEvent(e.windowHandle(), QEvent::KeyRelease, ende, Qt::NoModifier);
}

} // namespace

// The size box after "12": a valid size stays, one out of range is held to
// 0,1 .. 1000 in the box, a text that is no number goes back to the last
// valid size; the saved flow text has the size the box shows.
TEST_F(TexteFenster, EditorSizeBoxKeepsAValidSizeAndTheTextGetsIt)
{
    struct Zeile {
        const char* getippt;
        const char* gezeigt;
        float gespeichert;
    };
    const Zeile zeilen[] = {
        {"7,5", "7,5", 7.5f}, {"5000", "1000", 1000.f}, {"0", "0,1", 0.1f},
        {"abc", "12", 12.f},  {"", "12", 12.f},
    };
    const int eintraege = 8;
    bereit();
    int x = 100;
    for (const Zeile& z : zeilen) {
        SCOPED_TRACE(z.getippt);
        knopf("ToolButton27");
        QString gezeigt;
        im_dialog<tools::TfTextEditor>([&](tools::TfTextEditor& e) {
            e.RichEdit1->setFocus();
            tasten(e, QStringLiteral("Flur"));
            groesse_tippen(e, QStringLiteral("12"), Qt::Key_Return);
            groesse_tippen(e, QString::fromUtf8(z.getippt));
            gezeigt = e.cbFontSize->currentText();
            EXPECT_EQ(e.cbFontSize->count(), eintraege) << "a typed size is no new item";
            e.OKBtn->click();
        });
        klick(x, 200);
        x += 60;
        EXPECT_EQ(gezeigt, QString::fromUtf8(z.gezeigt));
        const auto t = fliesstexte();
        ASSERT_FALSE(t.empty());
        EXPECT_FLOAT_EQ(model::fliesstext_datensatz(t.back())->groesse, z.gespeichert);
    }
}

// Return in the angle, line-spacing, depth and line-width fields takes the
// number and gives the focus back to the text: the next key is the text's.
TEST_F(TexteFenster, ReturnInANumberFieldGoesBackToTheText)
{
    bereit();
    knopf("ToolButton27");
    im_dialog<tools::TfTextEditor>([](tools::TfTextEditor& e) {
        QApplication::setActiveWindow(&e);
        e.spbWordWrap->setChecked(true);
        anklicken(e.richtung3d[1]);
        const std::tuple<QAbstractSpinBox*, const char*, const char*> felder[] = {
            {e.textwinkel, "45", "W"}, {e.SpinEdit1, "150", "a"}, {e.SpinEdit2, "30", "n"}, {e.SpinEdit3, "80", "d"}};
        for (auto [feld, zahl, zeichen] : felder) {
            SCOPED_TRACE(feld->objectName().toStdString());
            ASSERT_TRUE(feld->isVisible() && feld->isEnabled());
            feld->setFocus();
            feld->selectAll();
            tasten(e, QString::fromLatin1(zahl));
            qt_handleKeyEvent(e.windowHandle(), QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
            qt_handleKeyEvent(e.windowHandle(), QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier);
            EXPECT_EQ(QApplication::focusWidget(), e.RichEdit1);
            tasten(e, QString::fromLatin1(zeichen));
            EXPECT_EQ(feld->property("value").toDouble(), QByteArray(zahl).toDouble());
        }
        EXPECT_EQ(e.RichEdit1->toPlainText(), "Wand");
        e.OKBtn->click();
    });
    klick(200, 200);
    const auto t = fliesstexte();
    ASSERT_EQ(t.size(), 1u);
    const model::Tfliestextdaten* f = model::fliesstext_datensatz(t[0]);
    EXPECT_EQ(f->zeilen[1], "Wand");
    EXPECT_FLOAT_EQ(f->winkel, 45);
    EXPECT_EQ(f->zeilenabstand, 150);
}

// Cut, copy, paste and undo: buttons of the editor, enabled by the
// selection, the clipboard and what can be taken back.
TEST_F(TexteFenster, EditorClipboardButtonsFollowTheSelection)
{
    bereit();
    QApplication::clipboard()->clear();
    knopf("ToolButton27");
    im_dialog<tools::TfTextEditor>([](tools::TfTextEditor& e) {
        auto zustand = [&e] {
            return std::vector<bool>{e.spbCut->isEnabled(), e.spbCopy->isEnabled(), e.spbPaste->isEnabled(),
                                     e.spbUndo->isEnabled()};
        };
        using V = std::vector<bool>;
        EXPECT_EQ(zustand(), (V{false, false, false, false})) << "empty text, empty clipboard";
        e.RichEdit1->setFocus();
        tasten(e, QStringLiteral("Flur"));
        EXPECT_EQ(zustand(), (V{false, false, false, true})) << "typed, nothing selected";
        e.RichEdit1->selectAll();
        EXPECT_EQ(zustand(), (V{true, true, false, true})) << "selected";
        e.spbCopy->click();
        EXPECT_EQ(QApplication::clipboard()->text(), "Flur");
        EXPECT_EQ(zustand(), (V{true, true, true, true})) << "selected, clipboard filled";
        e.spbCut->click();
        EXPECT_EQ(e.RichEdit1->toPlainText(), "");
        EXPECT_EQ(zustand(), (V{false, false, true, true})) << "cut";
        e.spbPaste->click();
        e.spbPaste->click();
        EXPECT_EQ(e.RichEdit1->toPlainText(), "FlurFlur");
        e.spbUndo->click();
        EXPECT_EQ(e.RichEdit1->toPlainText(), "Flur");
        // A placeholder is read-only: nothing to cut, paste or take back.
        e.ComboBox1->setCurrentIndex(10);
        e.platzhalter_gewaehlt(10);
        e.RichEdit1->selectAll();
        EXPECT_EQ(zustand(), (V{false, true, false, false})) << "placeholder";
        e.platzhalter_gewaehlt(0);
        tasten(e, QStringLiteral("Bad"));
        e.OKBtn->click();
    });
    klick(200, 200);
    const auto t = fliesstexte();
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(model::fliesstext_datensatz(t[0])->zeilen[1], "Bad");
}

// A single-line text (kind 10) of an older drawing, opened here: it is
// drawn, as the one-line flow text it is, inside the frame that picks it,
// and "Alles zeigen" brings it into view with the rest of the drawing.
TEST_F(TexteFenster, SingleLineTextOfADrawingIsDrawnAndShownWithAll)
{
    TFenster& f = bereit();
    const double z = pw.zoomfaktor;
    model::schritt_beginnen();
    model::linie_hinzufuegen(0, 100, 100, 150, 100);
    model::undoschritt_setzen(pw.einfuegeposition, pw.undoschritt);
    // To the right, beyond the surface's edge: letters 20 pixels high.
    ASSERT_TRUE(model::text_hinzufuegen(QStringLiteral("Grundriss EG"), QStringLiteral("Arial"), 900, 300,
                                        float(20 * z), 100, 0, 1, 0, 0, 0, 0, 0, 0));
    const int32_t text = pw.einfuegeposition;
    model::undoschritt_setzen(text, pw.undoschritt);
    const QString datei = pfad(QStringLiteral("alt.drz"));
    ASSERT_TRUE(files::zeichnungsdatei_schreiben(datei));
    pw.zeichnung_geaendert = 0;
    fenster::fensteranschluesse().oeffnendialog = [&](const QString&, const QString&, const QString&) { return datei; };
    knopf("ffnen1");
    int32_t gelesen = 0;
    for (int32_t p = 1; p <= pw.objektanzahl; ++p)
        if (model::objekt_aktuell(p) && model::objektart_lesen(p) == model::art_text) gelesen = p;
    ASSERT_NE(gelesen, 0);

    knopf("Alleszeigen2");
    QApplication::processEvents();
    const model::Ttextrahmen r = model::textrahmen_berechnen(gelesen);
    double links = 1e300, oben = 1e300, rechts = -1e300, unten = -1e300;
    for (int i = 0; i < 4; ++i) {
        const double x = (r.x[i] - pw.versatz_x) / pw.zoomfaktor, y = (r.y[i] - pw.versatz_y) / pw.zoomfaktor;
        links = std::min(links, x), rechts = std::max(rechts, x);
        oben = std::min(oben, y), unten = std::max(unten, y);
    }
    const QRectF box(QPointF(links, oben), QPointF(rechts, unten));
    const QImage& bild = f.Zeichenflaeche()->bild();
    ASSERT_TRUE(QRectF(bild.rect()).contains(box))
        << "the text lies in view: " << box.x() << "," << box.y() << " " << box.width() << "x" << box.height();
    ASSERT_GT(box.width(), 4);

    // Drawn: its letters are in the frame, and go when texts are hidden.
    const QRect k = box.toAlignedRect() & bild.rect();
    f.Figurzeichnen();
    const QImage mit = f.Zeichenflaeche()->bild().copy(k);
    pw.sichtbar_texte = 0;
    f.Figurzeichnen();
    const QImage ohne = f.Zeichenflaeche()->bild().copy(k);
    pw.sichtbar_texte = 1;
    int gezeichnet = 0;
    for (int y = 0; y < mit.height(); ++y)
        for (int x = 0; x < mit.width(); ++x) gezeichnet += mit.pixel(x, y) != ohne.pixel(x, y);
    EXPECT_GT(gezeichnet, 20) << "pixels of the letters in a frame of " << k.width() << " x " << k.height();
}
