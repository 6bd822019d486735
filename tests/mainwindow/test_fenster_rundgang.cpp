// A new user's first steps through the running window: clicks at the
// surface's edge, and the drawing of the common elements by mouse.

#include "fenster_test.h"

#include "mainwindow/ansicht.h"
#include "mainwindow/flaeche.h"
#include "model/elementzugriff.h"
#include "model/funktionen.h"
#include "model/objektspeicher.h"
#include "model/programmwerte.h"

#include <QElapsedTimer>

using model::pw;

namespace {

class Rundgang : public Fenstertest {
protected:
    void klick(int x, int y)
    {
        fenster::eingabe.doppelklick_wartet = 0;
        maus(QEvent::MouseMove, x - 1, y);
        maus(QEvent::MouseMove, x, y);
        maus(QEvent::MouseButtonPress, x, y);
        maus(QEvent::MouseButtonRelease, x, y);
    }
    // The surface's pixel (x, y) in drawing units.
    static QPointF welt(int x, int y)
    {
        return {x * pw.zoomfaktor + pw.versatz_x, y * pw.zoomfaktor + pw.versatz_y};
    }
    int32_t elemente() const { return pw.einfuegeposition; }
    // Lets the window's short timers (the repaint after a resize) run.
    static void warten(int ms = 60)
    {
        QElapsedTimer u;
        u.start();
        while (u.elapsed() < ms) QApplication::processEvents();
    }
};

// A press beyond the surface's edge (it reaches the surface while a button
// holds the mouse) takes no point: the moves out there are dropped, so the
// tool would otherwise use the last point it saw, or one from long before.
TEST_F(Rundgang, APressBeyondTheSurfaceTakesNoPoint)
{
    bereit();
    TZeichenflaeche* z = fenster->Zeichenflaeche();
    const int b = z->width(), h = z->height();
    ASSERT_GT(b, 400);
    ASSERT_GT(h, 300);
    knopf("Toolbutton161");
    knopf("ToolButton119");
    ASSERT_EQ(pw.funktionsnummer, model::fnr::linie);
    const int32_t vorher = elemente();
    klick(100, 100);
    ASSERT_EQ(pw.klickstufe2, 1);
    const std::pair<int, int> aussen[] = {{b + 50, 200}, {200, h + 30}, {-20, 200}, {200, -5}, {b, 150}};
    for (const auto& [x, y] : aussen) {
        SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
        klick(x, y);
        EXPECT_EQ(elemente(), vorher) << "no line to a stale point";
        EXPECT_EQ(pw.klickstufe2, 1);
    }
    klick(300, 200);
    ASSERT_EQ(elemente(), vorher + 1);
    ASSERT_EQ(model::objektart_lesen(elemente()), model::art_linie);
    const auto& l = *model::linie_datensatz(elemente());
    const double toleranz = 2 * pw.zoomfaktor;
    EXPECT_NEAR(l.x1, welt(100, 100).x(), toleranz);
    EXPECT_NEAR(l.y1, welt(100, 100).y(), toleranz);
    EXPECT_NEAR(l.x2, welt(300, 200).x(), toleranz);
    EXPECT_NEAR(l.y2, welt(300, 200).y(), toleranz);
}

// The option rows differ in height from group to group, so the surface
// shrinks and grows as the user picks groups. What it shows after growing
// must be the drawing, not a band kept from an older picture.
TEST_F(Rundgang, TheSurfaceShowsTheDrawingAfterShrinkingAndGrowing)
{
    bereit();
    warten();
    TZeichenflaeche* z = fenster->Zeichenflaeche();
    const int hoch = z->height();
    knopf("Toolbutton161");
    warten();
    ASSERT_LT(z->height(), hoch) << "the line group's options take a row";
    knopf("ToolButton119");
    klick(100, 100);
    klick(300, 150);
    knopf("Toolbutton167");
    warten();
    ASSERT_GT(z->height(), fenster::ansicht.hoehe - 1);
    const QImage gezeigt = z->bild().copy();
    // A full redraw of the same view: the picture shown must not differ.
    fenster::figurzeichnen();
    warten();
    const QImage neu = z->bild();
    ASSERT_EQ(gezeigt.size(), neu.size());
    int anders = 0, erste_zeile = -1;
    for (int y = 0; y < neu.height(); ++y)
        for (int x = 0; x < neu.width(); ++x)
            if (gezeigt.pixel(x, y) != neu.pixel(x, y)) {
                ++anders;
                if (erste_zeile < 0) erste_zeile = y;
            }
    EXPECT_EQ(anders, 0) << "first differing row " << erste_zeile << " of " << neu.height();
}

} // namespace
