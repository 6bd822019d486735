// A quick click with the pointer tool: the release arrives while the press
// waits for a possible second click.

#include "fenster_test.h"

#include "mainwindow/oberflaeche_qt.h"
#include "mainwindow/zeichenflaeche.h"
#include "model/elementzugriff.h"
#include "model/funktionen.h"
#include "model/objektspeicher.h"
#include "model/programmwerte.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMouseEvent>

using model::pw;

namespace {

class Schnellklick : public Fenstertest {
protected:
    // Posts press and release together, as a fast user produces them: the
    // release is queued before the press is handled and so reaches the window
    // during the double-click wait.
    void schnell_klicken(QWidget* w, QPoint p)
    {
        const QPointF lp(p), gp(w->mapToGlobal(p));
        QCoreApplication::postEvent(w, new QMouseEvent(QEvent::MouseButtonPress, lp, gp, Qt::LeftButton,
                                                       Qt::LeftButton, Qt::NoModifier));
        QCoreApplication::postEvent(w, new QMouseEvent(QEvent::MouseButtonRelease, lp, gp, Qt::LeftButton,
                                                       Qt::NoButton, Qt::NoModifier));
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < 600) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
};

TEST_F(Schnellklick, AClickFasterThanTheDoubleClickWaitIsStillAClick)
{
    TFenster& f = starten();
    QWidget* flaeche = f.Zeichenflaeche();
    ASSERT_NE(flaeche, nullptr);
    // The pointer tool, waiting for its first click.
    pw.funktionsnummer = model::fnr::markieren;
    pw.klickstufe1 = 1;
    pw.klickstufe2 = pw.klickstufe3 = pw.klickstufe4 = pw.klickstufe5 = 0;
    model::schritt_beginnen();
    ASSERT_TRUE(model::linie_hinzufuegen(0, 50, 120, 250, 120));
    const int32_t linie = pw.einfuegeposition;
    model::undoschritt_setzen(linie, pw.undoschritt);

    schnell_klicken(flaeche, QPoint(150, 120));
    EXPECT_EQ(pw.klickstufe2, 0) << "the click is over";
    EXPECT_EQ(pw.klickstufe1, 1);
    EXPECT_EQ(model::auswahlmarke_lesen(linie), 1) << "the clicked line is selected";

    // A quick click into the empty drawing ends the selection again.
    schnell_klicken(flaeche, QPoint(150, 300));
    EXPECT_EQ(pw.klickstufe2, 0);
    EXPECT_EQ(model::auswahlmarke_lesen(linie), 0);
}

} // namespace

namespace {

// A key whose release went to an earlier window must not count as held in the
// next one: the arrow keys scroll the pointer tool's view while held.
TEST_F(Schnellklick, AKeyHeldForAnEarlierWindowIsNotHeldInTheNext)
{
    starten();
    QObject* beobachter = fenster::tastenbeobachter();
    // As at program start; installing again keeps a single filter.
    qApp->removeEventFilter(beobachter);
    qApp->installEventFilter(beobachter);
    QKeyEvent druck(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QCoreApplication::sendEvent(fenster->Zeichenflaeche(), &druck);
    ASSERT_TRUE(fenster::taste_unten(Qt::Key_Down));

    fenster.reset();
    starten();
    EXPECT_FALSE(fenster::taste_unten(Qt::Key_Down));
}

} // namespace
