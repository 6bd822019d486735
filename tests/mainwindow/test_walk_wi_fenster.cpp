// Display and measuring settings walked across program runs: the XOR colours
// of crosshair, reference point and rubber band as the settings file gives
// them, seen on the screen; the picture after a partial or full redraw; the
// opening height offered by the measuring tool and the protection switch of
// the maintenance window, written at the end.

#include "dialogtasten.h"
#include "files/dateiwerte.h"
#include "input/flaeche.h"
#include "mainwindow/forms/eingabedialoge.h"
#include "mainwindow/forms/systemdebugger.h"
#include "measure/messen.h"
#include "model/elementzugriff.h"
#include "model/objektspeicher.h"
#include "neustart_test.h"
#include "platform/farbe.h"
#include "platform/inidatei_zahlen.h"
#include "platform/zahleingabe.h"
#include "tools/werkzeugpalette.h"

#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWindow>

using model::pw;

namespace {

class WalkWi : public Neustartgang {
protected:
    static QImage bildschirm() { return fenster::flaeche.bildschirm->copy(); }
    // The pixel an XOR pen of `farbe` leaves on `vorher`.
    static QRgb xor_auf(QRgb vorher, TColor farbe)
    {
        const QRgb pen = qRgb(int(farbe & 0xFF), int((farbe >> 8) & 0xFF), int((farbe >> 16) & 0xFF));
        return (vorher ^ pen) | 0xFF000000u;
    }
    void bewegen(QPoint p)
    {
        maus(QEvent::MouseMove, p.x() - 1, p.y());
        maus(QEvent::MouseMove, p.x(), p.y());
        QApplication::processEvents();
    }
    // A key with modifiers through the window system to the main window.
    void taste(int k, Qt::KeyboardModifiers mods)
    {
        QApplication::setActiveWindow(fenster.get());
        qt_handleKeyEvent(fenster->windowHandle(), QEvent::KeyPress, k, mods);
        qt_handleKeyEvent(fenster->windowHandle(), QEvent::KeyRelease, k, mods);
        QApplication::processEvents();
    }
    static int bemassungen()
    {
        int n = 0;
        for (int32_t p = 1; p <= pw.objektanzahl; ++p)
            if (model::objekt_aktuell(p) && model::objektart_lesen(p) == model::art_bemassung) ++n;
        return n;
    }
};

// Section "Darstellung" as written by hand: each value picks aqua, fuchsia,
// yellow or (above 2) white from its low byte; a word gives the default.
// The line tool shows the crosshair at the cursor, the reference point where
// it was clicked and the rubber band between them, each XORed on the screen.
TEST_F(WalkWi, XorColoursOfTheSettingsFileShowOnTheScreen)
{
    using platform::clAqua, platform::clFuchsia, platform::clGelb, platform::clWeiss;
    struct Fall {
        const char* was;
        const char* abschnitt;
        TColor fadenkreuz, referenzpunkt, objekte;
    };
    const Fall faelle[] = {
        {"nothing in the file", "", clAqua, clAqua, clGelb},
        {"one of each", "Fadenkreuz=1\r\nReferenzpunkt=2\r\nObjekte=0\r\n", clFuchsia, clGelb, clAqua},
        {"above 2", "Fadenkreuz=3\r\nReferenzpunkt=200\r\nObjekte=7\r\n", clWeiss, clWeiss, clWeiss},
        {"word, hex and the low byte", "Fadenkreuz=gelb\r\nReferenzpunkt=0x1\r\nObjekte=258\r\n", clAqua, clFuchsia, clGelb},
        {"negative", "Fadenkreuz=-254\r\nReferenzpunkt= 1\r\nObjekte=-1\r\n", clGelb, clFuchsia, clWeiss},
    };
    const QPoint p(300, 300), q(400, 360);
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.was);
        einstellungen_schreiben(QByteArray("[Darstellung]\r\n") + fall.abschnitt);
        neu_starten();
        knopf_klicken("Toolbutton161");
        const QImage leer = bildschirm();
        // Points on the sheet, where the screen is white before anything is drawn.
        for (const QPoint& w : {QPoint(p.x() + 40, p.y()), QPoint(p.x() - 3, p.y() - 3), QPoint(350, 330)})
            ASSERT_EQ(leer.pixel(w), qRgb(255, 255, 255)) << w.x() << "," << w.y();

        bewegen(p);
        EXPECT_EQ(bildschirm().pixel(p.x() + 40, p.y()), xor_auf(leer.pixel(p.x() + 40, p.y()), fall.fadenkreuz))
            << "crosshair";
        klick(p);
        bewegen(q);
        const QImage mit = bildschirm();
        EXPECT_EQ(mit.pixel(p.x() - 3, p.y() - 3), xor_auf(leer.pixel(p.x() - 3, p.y() - 3), fall.referenzpunkt))
            << "reference point";
        // The rubber band from p to q passes (350, 330).
        EXPECT_EQ(mit.pixel(350, 330), xor_auf(leer.pixel(350, 330), fall.objekte)) << "rubber band";
        EXPECT_EQ(mit.pixel(q.x() - 40, q.y()), xor_auf(leer.pixel(q.x() - 40, q.y()), fall.fadenkreuz))
            << "crosshair at the second point";
        taste(Qt::Key_Escape, Qt::NoModifier);
        beenden();
        // Nothing writes the section: the hand-made values stay as they were.
        if (*fall.abschnitt) {
            const QByteArray erste = QByteArray(fall.abschnitt).split('\r').first();
            const QByteArray schluessel = erste.left(erste.indexOf('='));
            EXPECT_EQ(gelesen("Darstellung", schluessel.constData()), QString::fromLatin1(erste.mid(erste.indexOf('=') + 1)));
        } else {
            EXPECT_EQ(gelesen("Darstellung", "Fadenkreuz"), QStringLiteral("<fehlt>"));
        }
    }
}

// "Fensterhoehe" is read at start: the measuring tool with a typed opening
// height offers it in the display unit; what the user confirms there is
// written at the end, what the user cancels leaves the value read.
TEST_F(WalkWi, OpeningHeightFromTheSettingsFileIsOfferedAndWrittenBack)
{
    struct Fall {
        const char* was;
        const char* datei;      // value of "Fensterhoehe", nullptr: no key
        double angeboten;       // in metres, as the dialog shows it
        const char* getippt;    // nullptr: "Abbrechen"; empty: OK on the offer
        double geschrieben;     // millimetres, as the file holds them
    };
    const Fall faelle[] = {
        {"no key", nullptr, 1, nullptr, 1000},
        {"decimal comma", "2500,5", 2.5005, nullptr, 2500.5},
        {"decimal point", "1.5", 0.0015, "1,2", 1200},
        {"no number", "hoch", 1, "2*0,9", 1800},
        {"negative", "-800", -0.8, nullptr, -800},
        {"many digits, taken as offered", "123456,7", 123.4567, "", 123456.7},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.was);
        QByteArray datei = "[Vermassung]\r\n";
        if (fall.datei) datei += QByteArray("Fensterhoehe=") + fall.datei + "\r\n";
        einstellungen_schreiben(datei);
        neu_starten();
        const int vorher = bemassungen();
        bool gezeigt = false;
        im_dialog<TEingabefenster>(
            [&](TEingabefenster& d) {
                EXPECT_EQ(d.windowTitle(), QStringLiteral("Eingabe der Öffnungshöhe"));
                EXPECT_EQ(d.Label2->text(), pw.einheitenname);
                EXPECT_EQ(d.Edit1->text(), platform::zahl_als_text(fall.angeboten));
                if (fall.getippt) {
                    if (*fall.getippt) eintippen(d, d.Edit1, QString::fromLatin1(fall.getippt));
                    klicken(d.Button1);
                } else {
                    klicken(d.BitBtn2);
                }
            },
            &gezeigt);
        knopf_klicken("Toolbutton167");
        // Its button is kept hidden in the bar; the palette's handler starts it.
        tools::werkzeugknopf_druecken(QStringLiteral("ToolButton186"));
        for (const QPoint& k : {QPoint(150, 250), QPoint(350, 250), QPoint(250, 290)}) klick(k);
        ASSERT_TRUE(gezeigt);
        messen::messen_abbruch();
        // Confirmed: the dimension and the one with the height below it.
        EXPECT_EQ(bemassungen() - vorher, fall.getippt ? 2 : 0);
        beenden();
        const auto gespeichert = platform::zahl_lesen(gelesen("Vermassung", "Fensterhoehe"));
        ASSERT_TRUE(gespeichert.has_value()) << gelesen("Vermassung", "Fensterhoehe").toStdString();
        EXPECT_NEAR(*gespeichert, fall.geschrieben, 1e-9);
    }
}

// "Schutz"/"nicht zeichnen" is written at the end and never read back: a 1
// in the file is gone after the next run unless the user clears "Zeichnen auf
// geschützen Ebenen erlaubt" in the maintenance window (Ctrl+Shift+F7).
TEST_F(WalkWi, ProtectionSwitchIsWrittenAsTheRunLeftIt)
{
    struct Fall {
        const char* datei;
        bool ausschalten;
        const char* geschrieben;
    };
    const Fall faelle[] = {{"1", false, "0"}, {"0", true, "1"}, {"1", true, "1"}};
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(testing::Message() << fall.datei << (fall.ausschalten ? ", box cleared" : ""));
        einstellungen_schreiben(QByteArray("[Schutz]\r\nnicht zeichnen=") + fall.datei + "\r\n");
        neu_starten();
        EXPECT_EQ(files::dateiwerte.schutz_beachten, 0) << "not read at start";
        if (fall.ausschalten) {
            taste(Qt::Key_F7, Qt::ControlModifier | Qt::ShiftModifier);
            auto* d = fenster->findChild<Tsysdebugger*>();
            ASSERT_NE(d, nullptr);
            ASSERT_TRUE(d->isVisible());
            auto* box = d->findChild<QCheckBox*>(QStringLiteral("CheckBox13"));
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->text(), QStringLiteral("Zeichnen auf geschützen Ebenen erlaubt"));
            ASSERT_TRUE(box->isChecked());
            klicken(box);
            EXPECT_FALSE(box->isChecked());
            d->close();
        }
        beenden();
        EXPECT_EQ(gelesen("Schutz", "nicht zeichnen"), QLatin1String(fall.geschrieben));
    }
}

// "optimiert" chooses whether the window redraws only the part an edit
// touched or everything; either way the user sees what a full redraw shows:
// a line deleted across another leaves the other whole where they crossed.
TEST_F(WalkWi, RedrawAfterADeletionShowsTheDrawingWhateverOptimiertSays)
{
    struct Fall {
        const char* zeile;
        uint8_t teilweise;
    };
    const Fall faelle[] = {{"", 0}, {"optimiert=0\r\n", 0}, {"optimiert=1\r\n", 1}, {"optimiert=ja\r\n", 0}};
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.zeile);
        einstellungen_schreiben(QByteArray("[Darstellung]\r\n") + fall.zeile);
        neu_starten();
        ASSERT_EQ(pw.bildaufbau_optimiert, fall.teilweise);
        linie_mit_der_maus(150, 300, 550, 300);
        linie_mit_der_maus(350, 250, 350, 350);
        taste(Qt::Key_Escape, Qt::NoModifier);
        knopf_klicken("Toolbutton158");
        ziehen(330, 240, 370, 360);
        ASSERT_EQ(pw.auswahl_vorhanden, 1);
        taste(Qt::Key_Delete, Qt::NoModifier);
        ASSERT_EQ(pw.auswahl_vorhanden, 0);
        const QImage nach = bildschirm();
        EXPECT_EQ(nach.pixel(350, 300), qRgb(0, 0, 0)) << "the crossing";
        EXPECT_EQ(nach.pixel(350, 270), qRgb(255, 255, 255)) << "the deleted line";
        knopf("Bildneuaufbauen1");
        QApplication::processEvents();
        // The crosshair stays at the cursor, where the frame ended; the
        // redraw takes it away with the rest of the old picture.
        const QImage voll = bildschirm();
        int anders = 0;
        for (int y = 0; y < voll.height(); ++y)
            for (int x = 0; x < voll.width(); ++x)
                if (x != 370 && y != 360 && voll.pixel(x, y) != nach.pixel(x, y)) ++anders;
        EXPECT_EQ(anders, 0) << "pixels the redraw changed";
        beenden();
    }
}

} // namespace
