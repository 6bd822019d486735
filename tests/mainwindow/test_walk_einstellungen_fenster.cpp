// Settings the user leaves in the running window are in the settings file
// written at the end, and the next start shows them again: the symbol
// catalogue and "Gruppen mit Namen", the text editor's line width, spacing
// and paragraph format, the plaster thickness of the area measuring.

#include "files/dateiwerte.h"
#include "files/einstellungen.h"
#include "input/eingabe.h"
#include "model/programmwerte.h"
#include "neustart_test.h"
#include "platform/inidatei.h"
#include "platform/inidatei_zahlen.h"
#include "platform/zahleingabe.h"
#include "tools/forms/texteditor_form.h"

#include <QApplication>
#include <QCheckBox>
#include <QDockWidget>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <QWindow>

// QtGui's own entry for a key from the window system (shortcut map included).
Q_GUI_EXPORT void qt_handleKeyEvent(QWindow* w, QEvent::Type t, int k, Qt::KeyboardModifiers mods,
                                    const QString& text = QString(), bool autorep = false, ushort count = 1);

using model::pw;

namespace {

class WalkEinstellungen : public Neustartgang {
protected:
    // A key through the window system to the active main window.
    void taste(int k, const QString& text = QString())
    {
        QApplication::setActiveWindow(fenster.get());
        qt_handleKeyEvent(fenster->windowHandle(), QEvent::KeyPress, k, Qt::NoModifier, text);
        qt_handleKeyEvent(fenster->windowHandle(), QEvent::KeyRelease, k, Qt::NoModifier, text);
        QApplication::processEvents();
    }
    // Typed key by key over the field's text, then Tab leaves it.
    void feld_tippen(QLineEdit* feld, const QString& text)
    {
        QApplication::setActiveWindow(fenster.get());
        feld->setFocus(Qt::MouseFocusReason);
        feld->selectAll();
        for (QChar c : text) taste(int(c.toUpper().unicode()), QString(c));
        taste(Qt::Key_Tab);
    }
    QDockWidget* katalog() const { return fenster->findChild<QDockWidget*>(QStringLiteral("Detailpanel")); }
    QCheckBox* gruppen_mit_namen() const
    {
        QToolBar* z = fenster->zeigerleiste();
        return z ? z->findChild<QCheckBox*>(QStringLiteral("CheckBox18")) : nullptr;
    }
};

// The catalogue's "zeigen" and "mit Namen" hold what the user left on the
// screen, whatever the settings file held before.
TEST_F(WalkEinstellungen, CatalogueAndGroupNamesAreWrittenAsTheUserLeftThem)
{
    struct Fall {
        const char* was;
        int f12;             // presses of F12 ("Katalog...")
        bool namen_aus;      // "Gruppen mit Namen" clicked off in the pointer bar
        const char* zeigen;
        const char* mit_namen;
    };
    const Fall faelle[] = {
        {"catalogue shown, box as it starts", 1, false, "1", "1"},
        {"catalogue shown and hidden again", 2, false, "0", "1"},
        {"box clicked off", 0, true, "0", "0"},
        {"catalogue shown, box clicked off", 1, true, "1", "0"},
        {"nothing touched", 0, false, "0", "1"},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.was);
        einstellungen_schreiben("[Symbolkatalog]\r\nzeigen=0\r\n[Gruppen]\r\nmit Namen=0\r\n");
        neu_starten();
        for (int i = 0; i < fall.f12; ++i) taste(Qt::Key_F12);
        if (fall.f12) {
            ASSERT_NE(katalog(), nullptr);
            EXPECT_EQ(katalog()->isVisible(), fall.f12 % 2 == 1);
        }
        if (fall.namen_aus) {
            // The box shows in the pointer bar while something is selected.
            linie_mit_der_maus(100, 100, 300, 100);
            knopf_klicken("Toolbutton158");
            ziehen(80, 80, 320, 120);
            ASSERT_EQ(pw.auswahl_vorhanden, 1);
            // The periodic update shows the selection's controls.
            fenster->befehlszustand_aktualisieren();
            QApplication::processEvents();
            QCheckBox* box = gruppen_mit_namen();
            ASSERT_NE(box, nullptr);
            ASSERT_TRUE(box->isVisible());
            EXPECT_EQ(box->text(), QStringLiteral("Gruppen mit Namen"));
            ASSERT_TRUE(box->isChecked());
            klicken(box);
            ASSERT_FALSE(box->isChecked());
        }
        beenden();
        EXPECT_EQ(gelesen("Symbolkatalog", "zeigen"), QLatin1String(fall.zeigen));
        EXPECT_EQ(gelesen("Gruppen", "mit Namen"), QLatin1String(fall.mit_namen));
    }
}

// The text editor opens with the line width, spacing and paragraph format
// of "Texteinstellungen"; what the user takes with OK is written at the end
// and shown by the editor after the next start.
TEST_F(WalkEinstellungen, TextEditorKeepsLineWidthSpacingAndFormatBetweenRuns)
{
    struct Fall {
        const char* was;
        QByteArray datei;
        int breite, abstand;
        bool umbruch;
        int ausrichtung; // 0 left, 1 centred, 2 right
        const char* getippt;
        int neue_breite;
    };
    const Fall faelle[] = {
        {"no settings file", "", 150, 100, false, 0, "2*45", 90},
        {"stored values",
         "[Texteinstellungen]\r\nZeilenbreite=120\r\nZeilenabstand=150\r\nAbsatzformat=2\r\n", 120, 150, true, 2, "95",
         95},
        {"centred", "[Texteinstellungen]\r\nZeilenbreite=80\r\nZeilenabstand=90\r\nAbsatzformat=1\r\n", 80, 90, true, 1,
         "60+20,4", 80},
        {"texts that are no numbers",
         "[Texteinstellungen]\r\nZeilenbreite=breit\r\nZeilenabstand=\r\nAbsatzformat=x\r\n", 150, 100, false, 0, "70",
         70},
    };
    using E = tools::TfTextEditor;
    auto ausrichtung = [](E& e) { return e.spbAlignMiddle->isChecked() ? 1 : e.spbAlignRight->isChecked() ? 2 : 0; };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.was);
        einstellungen_schreiben(fall.datei);
        neu_starten();
        bool gezeigt = false;
        int breite = 0, abstand = 0, ausgerichtet = -1;
        bool umbruch = false;
        im_dialog<E>(
            [&](E& e) {
                breite = e.SpinEdit3->value();
                abstand = e.SpinEdit1->value();
                umbruch = e.spbWordWrap->isChecked();
                ausgerichtet = ausrichtung(e);
                // The line width shows with word wrap only.
                if (!umbruch) klicken(e.spbWordWrap);
                tasten_tippen(e.SpinEdit3, QString::fromUtf8(fall.getippt));
                e.RichEdit1->setFocus();
                for (QChar c : QStringLiteral("Haus")) {
                    QKeyEvent k(QEvent::KeyPress, int(c.toUpper().unicode()), Qt::NoModifier, QString(c));
                    QApplication::sendEvent(e.RichEdit1, &k);
                }
                klicken(e.OKBtn);
            },
            &gezeigt);
        knopf_klicken("ToolButton27");
        klick(200, 200);
        ASSERT_TRUE(gezeigt);
        EXPECT_EQ(breite, fall.breite);
        EXPECT_EQ(abstand, fall.abstand);
        EXPECT_EQ(umbruch, fall.umbruch);
        EXPECT_EQ(ausgerichtet, fall.ausrichtung);
        beenden();
        EXPECT_EQ(gelesen("Texteinstellungen", "Zeilenbreite"), QString::number(fall.neue_breite));
        EXPECT_EQ(gelesen("Texteinstellungen", "Zeilenabstand"), QString::number(fall.abstand));
        EXPECT_EQ(gelesen("Texteinstellungen", "Absatzformat"), QString::number(fall.ausrichtung));

        // The next start opens the editor with what was taken.
        neu_starten();
        gezeigt = false;
        im_dialog<E>(
            [&](E& e) {
                breite = e.SpinEdit3->value();
                abstand = e.SpinEdit1->value();
                umbruch = e.spbWordWrap->isChecked();
                ausgerichtet = ausrichtung(e);
                klicken(e.AbbrechenBtn);
            },
            &gezeigt);
        knopf_klicken("ToolButton27");
        klick(200, 200);
        ASSERT_TRUE(gezeigt);
        EXPECT_EQ(breite, fall.neue_breite);
        EXPECT_EQ(abstand, fall.abstand);
        EXPECT_TRUE(umbruch);
        EXPECT_EQ(ausgerichtet, fall.ausrichtung);
        beenden();
    }
}

// The plaster thickness of the area measuring takes a number or a formula
// typed into its field; the value is written at the end and shown again.
TEST_F(WalkEinstellungen, PlasterThicknessTakesWhatIsTypedAndKeepsIt)
{
    struct Fall {
        const char* getippt;
        double wert;
    };
    const Fall faelle[] = {{"1,5+1", 2.5}, {"2*1,25", 2.5}, {"0,8", 0.8}, {"3.5", 3.5}, {"(4-1)/2", 1.5}};
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.getippt);
        einstellungen_schreiben("[Vermassung]\r\nPutz=2\r\nPutzan=1\r\n");
        neu_starten();
        knopf_klicken("Toolbutton167");
        knopf_klicken("ToolButton156");
        auto* putz = fenster->findChild<QLineEdit*>(QStringLiteral("FSpinEdit21"));
        ASSERT_NE(putz, nullptr);
        ASSERT_TRUE(putz->isVisible());
        EXPECT_EQ(putz->text(), platform::zahl_als_text(2.0, 7));
        feld_tippen(putz, QString::fromUtf8(fall.getippt));
        EXPECT_EQ(putz->text(), platform::zahl_als_text(fall.wert, 7));
        EXPECT_TRUE(meldungen.empty());
        beenden();
        const auto gespeichert = platform::zahl_lesen(gelesen("Vermassung", "Putz"));
        ASSERT_TRUE(gespeichert.has_value());
        EXPECT_NEAR(*gespeichert, fall.wert, 1e-6);

        neu_starten();
        knopf_klicken("Toolbutton167");
        knopf_klicken("ToolButton156");
        putz = fenster->findChild<QLineEdit*>(QStringLiteral("FSpinEdit21"));
        ASSERT_NE(putz, nullptr);
        EXPECT_EQ(putz->text(), platform::zahl_als_text(fall.wert, 7));
        beenden();
    }
}

} // namespace
