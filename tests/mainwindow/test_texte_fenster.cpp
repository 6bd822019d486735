// The text tools in the running window: the palette's text buttons, the
// text editor shown modally by a click on the drawing, a bold word and a
// placeholder, re-editing by double-click, the text properties dialog from
// the options menu, undo of each step, and the file round trip.

#include "fenster_test.h"

#include "files/zeichnungsdatei.h"
#include "mainwindow/eingabe.h"
#include "mainwindow/fensterwerte.h"
#include "mainwindow/zeichenflaeche.h"
#include "model/auswahl.h"
#include "model/funktionen.h"
#include "model/informationsanschluesse.h"
#include "platform/oberflaeche.h"
#include "model/objektspeicher.h"
#include "model/programmwerte.h"
#include "tools/forms/texteditor_form.h"
#include "tools/forms/texteigenschaften_form.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>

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
    // Runs `tun` on the modal dialog of type D as soon as it shows (events
    // may be processed before the dialog opens, so this waits for it).
    template <class D>
    void im_dialog(std::function<void(D&)> tun)
    {
        auto* t = new QTimer(fenster.get());
        t->setInterval(5);
        auto versuche = std::make_shared<int>(0);
        QObject::connect(t, &QTimer::timeout, [t, tun, versuche] {
            auto* d = qobject_cast<D*>(QApplication::activeModalWidget());
            if (!d && ++*versuche < 400) return;
            t->stop();
            t->deleteLater();
            ASSERT_NE(d, nullptr) << "the dialog did not show";
            tun(*d);
        });
        t->start();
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

} // namespace
