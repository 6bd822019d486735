// The periodic state update runs from the start: without any press on the
// drawing, the commands follow what the drawing and the clipboard hold.

#include "fenster_test.h"
#include "model/objektspeicher.h"
#include "model/programmwerte.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QImage>
#include <QTimer>

using model::pw;

namespace {

class Zeitgeber : public Fenstertest {
protected:
    // Lets the window's timers run for `ms` milliseconds.
    static void laufen_lassen(int ms)
    {
        QElapsedTimer uhr;
        uhr.start();
        while (uhr.elapsed() < ms) QApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    bool aktiv(const char* name) const { return fenster->aktion(QLatin1String(name))->isEnabled(); }
};

TEST_F(Zeitgeber, ZustaendeFolgenDerZeichnungOhneDruckAufDieFlaeche)
{
    QApplication::clipboard()->clear();
    TFenster& f = bereit();
    ASSERT_TRUE(f.timer(QStringLiteral("Timer6"))->isActive());
    // Moving over the surface before any press leaves it running.
    maus(QEvent::MouseMove, 200, 200);
    laufen_lassen(250);
    maus(QEvent::MouseMove, 210, 200);
    EXPECT_TRUE(f.timer(QStringLiteral("Timer6"))->isActive());
    // An empty drawing and an empty clipboard: nothing to paste or select by kind.
    for (const char* name : {"Einfgen1", "ToolButton140", "Linien2", "Linien3", "Polygone1", "Texte1", "Verlufe1"})
        EXPECT_FALSE(aktiv(name)) << name;
    // A picture on the clipboard is offered within a tick.
    QImage bild(4, 4, QImage::Format_RGB32);
    bild.fill(Qt::red);
    QApplication::clipboard()->setImage(bild);
    laufen_lassen(250);
    EXPECT_TRUE(aktiv("Einfgen1"));
    QApplication::clipboard()->clear();
    laufen_lassen(250);
    EXPECT_FALSE(aktiv("Einfgen1"));
}

} // namespace
