// A macro run from the main window: stopped by Escape or the cancel button
// beside "Makro läuft...", and what it leaves of the user's settings.

#include "../../mainwindow/fenster_test.h"

#include <QComboBox>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QTimer>
#include <QToolButton>

#include "macro/befehle_datei.h"
#include "macro/makrocompiler.h"
#include "macro/makrolauf.h"
#include "macro/makrowerte.h"
#include "mainwindow/fenster_makros.h"
#include "model/objektspeicher.h"
#include "platform/system.h"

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
            // would end the run before its first token. Wait for the file.
            if (!makro::lauf_aktiv() || !makro::schreibdatei_offen()) return;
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
