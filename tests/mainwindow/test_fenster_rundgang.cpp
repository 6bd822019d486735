// A new user's first steps through the running window: clicks at the
// surface's edge, and the drawing of the common elements by mouse.

#include "fenster_test.h"

#include "layers_views_print/ansicht.h"
#include "input/flaeche.h"
#include "model/elementzugriff.h"
#include "model/funktionen.h"
#include "model/objektspeicher.h"
#include "model/programmwerte.h"
#include "mainwindow/panel_einbau.h"
#include "mainwindow/panel_fuellungen.h"
#include "mainwindow/panel_werkzeugoptionen.h"
#include "tools/forms/texteditor_form.h"

#include <QComboBox>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>
#include <QWindow>
#include <cmath>
#include <cstring>

// QtGui's own entry for a key from the window system (shortcut map included).
Q_GUI_EXPORT void qt_handleKeyEvent(QWindow* w, QEvent::Type t, int k, Qt::KeyboardModifiers mods,
                                    const QString& text = QString(), bool autorep = false, ushort count = 1);

using model::pw;

namespace {

class Rundgang : public Fenstertest {
protected:
    void klick(int x, int y)
    {
        // A user's clicks lie further apart than the crosshair timer's 500 ms.
        pw.fadenkreuz_ungueltig = 0;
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
    void taste(int k, Qt::KeyboardModifiers m)
    {
        qt_handleKeyEvent(fenster->windowHandle(), QEvent::KeyPress, k, m);
        qt_handleKeyEvent(fenster->windowHandle(), QEvent::KeyRelease, k, m);
        QApplication::processEvents();
    }
    static std::vector<int> arten()
    {
        std::vector<int> r;
        for (int32_t p = 1; p <= pw.objektanzahl; ++p)
            if (model::objekt_aktuell(p)) r.push_back(model::objektart_lesen(p));
        return r;
    }
    // Rows where the surface shows something else than a full redraw does;
    // the cursor has left the surface and taken the crosshair along.
    int falsche_zeilen()
    {
        QCursor::setPos(fenster->Zeichenflaeche()->mapToGlobal(QPoint(-30, -30)));
        QEvent raus(QEvent::Leave);
        QApplication::sendEvent(fenster->Zeichenflaeche(), &raus);
        warten();
        const QImage gezeigt = fenster->Zeichenflaeche()->bild().copy();
        fenster::figurzeichnen();
        warten();
        const QImage neu = fenster->Zeichenflaeche()->bild();
        if (gezeigt.size() != neu.size()) return -1;
        int n = 0;
        for (int y = 0; y < neu.height(); ++y)
            n += std::memcmp(gezeigt.constScanLine(y), neu.constScanLine(y), size_t(neu.bytesPerLine())) != 0;
        return n;
    }
    // Lets the window finish what its events started: the window system's
    // resize, the layout it asks for, and the surface's repaint timer, which
    // shows the picture drawn at the new size. Waits for these, not for a
    // time: a busy machine once ended a 60 ms wait before the repaint and
    // left a stale row on the surface.
    void warten()
    {
        QTimer* anzeige = fenster->findChild<QTimer*>(QStringLiteral("repainttimer"));
        ASSERT_NE(anzeige, nullptr);
        QSize vorher;
        for (int runde = 0; runde < 1000; ++runde) {
            QApplication::sendPostedEvents();
            QApplication::processEvents();
            if (anzeige->isActive()) {
                // Blocks until the timer (or anything else) comes due.
                QApplication::processEvents(QEventLoop::WaitForMoreEvents);
                continue;
            }
            const QSize jetzt = fenster->Zeichenflaeche()->size();
            if (jetzt == vorher) return;
            vorher = jetzt;
        }
        ADD_FAILURE() << "the window did not settle";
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

// The surface shrinks and grows with the window. What it shows after
// growing must be the drawing, not a band kept from an older picture.
TEST_F(Rundgang, TheSurfaceShowsTheDrawingAfterShrinkingAndGrowing)
{
    bereit();
    warten();
    TZeichenflaeche* z = fenster->Zeichenflaeche();
    const int hoch = z->height();
    fenster->resize(fenster->width(), fenster->height() - 60);
    warten();
    ASSERT_LT(z->height(), hoch) << "the window shrank";
    knopf("Toolbutton161");
    knopf("ToolButton119");
    klick(100, 100);
    klick(300, 150);
    fenster->resize(fenster->width(), fenster->height() + 60);
    warten();
    ASSERT_GT(z->height(), druck::ansicht.hoehe - 1);
    // Compared with the cursor off the surface: on a slow machine the
    // crosshair timer may have drawn the crosshair in the meantime.
    EXPECT_EQ(falsche_zeilen(), 0) << "of " << z->height() << " rows";
}

// The crosshair and the rubber band go with the cursor when it leaves the
// surface, at the first point and after an element was finished.
TEST_F(Rundgang, LeavingTheSurfaceTakesTheCrosshairAlong)
{
    struct Fall {
        const char *gruppe, *knopf;
        int klicks; // made before the cursor leaves
        bool band_bleibt; // a line tool waiting for its second point keeps its rubber band
    };
    const Fall faelle[] = {
        {"Toolbutton161", "ToolButton119", 0, false}, {"Toolbutton161", "ToolButton119", 1, true},
        {"Toolbutton161", "ToolButton119", 2, false}, {"Toolbutton163", "ToolButton63", 0, false},
        {"Toolbutton163", "ToolButton63", 2, false},  {"Toolbutton167", "ToolButton92", 0, false},
        {"Toolbutton167", "ToolButton92", 3, false},
    };
    bereit();
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::string(f.knopf) + " after " + std::to_string(f.klicks) + " clicks");
        knopf(f.gruppe);
        knopf(f.knopf);
        warten();
        const std::pair<int, int> punkte[] = {{120, 120}, {300, 200}, {200, 300}};
        for (int i = 0; i < f.klicks; ++i) klick(punkte[i].first, punkte[i].second);
        pw.fadenkreuz_ungueltig = 0;
        maus(QEvent::MouseMove, 250, 250);
        maus(QEvent::MouseMove, 260, 240);
        if (f.band_bleibt) {
            const QImage mit = fenster->Zeichenflaeche()->bild().copy();
            QCursor::setPos(fenster->Zeichenflaeche()->mapToGlobal(QPoint(-30, -30)));
            QEvent raus(QEvent::Leave);
            QApplication::sendEvent(fenster->Zeichenflaeche(), &raus);
            warten();
            EXPECT_EQ(fenster->Zeichenflaeche()->bild(), mit);
            taste(Qt::Key_Escape, Qt::NoModifier);
        } else {
            EXPECT_EQ(falsche_zeilen(), 0);
        }
    }
}

// Escape drops the collected input; the crosshair switch (F6) clears the
// surface's figures by the running stage. Nothing the tool drew stays on the
// surface when the cursor then moves on.
TEST_F(Rundgang, EscapeThenTheCrosshairSwitchLeavesNoRubberBand)
{
    struct Fall {
        const char *gruppe, *knopf;
        int klicks; // made before Escape
    };
    const Fall faelle[] = {
        {"Toolbutton161", "ToolButton119", 1},
        {"Toolbutton167", "ToolButton92", 1},
        {"Toolbutton167", "ToolButton92", 2},
        {"Toolbutton167", "ToolButton98", 2},
        {"Toolbutton164", "ToolButton149", 1},
    };
    bereit();
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::string(f.knopf) + " after " + std::to_string(f.klicks) + " clicks");
        knopf(f.gruppe);
        knopf(f.knopf);
        warten();
        const std::pair<int, int> punkte[] = {{120, 120}, {300, 200}};
        for (int i = 0; i < f.klicks; ++i) klick(punkte[i].first, punkte[i].second);
        pw.fadenkreuz_ungueltig = 0;
        maus(QEvent::MouseMove, 250, 260);
        taste(Qt::Key_Escape, Qt::NoModifier);
        taste(Qt::Key_F6, Qt::NoModifier);
        for (int i = 0; i < 4; ++i) {
            pw.fadenkreuz_ungueltig = 0;
            maus(QEvent::MouseMove, 200 + 20 * i, 300 - 10 * i);
        }
        EXPECT_EQ(falsche_zeilen(), 0);
        taste(Qt::Key_F6, Qt::NoModifier);
    }
}

// A new area drawn over the origin symbol and the grid points leaves them
// above it, as a full redraw shows them.
TEST_F(Rundgang, ANewAreaLeavesTheOriginAndTheGridAboveIt)
{
    bereit();
    pw.rasterfang = 1;
    pw.nullpunkt_sichtbar = 1;
    ASSERT_GT(pw.rasterabstand_x / pw.zoomfaktor, 5) << "grid points are shown";
    fenster::figurzeichnen();
    knopf("Toolbutton163");
    knopf("ToolButton63");
    warten();
    const int ox = int(std::lround((pw.nullpunkt_x - pw.versatz_x) / pw.zoomfaktor));
    const int oy = int(std::lround((pw.nullpunkt_y - pw.versatz_y) / pw.zoomfaktor));
    const int32_t vorher = elemente();
    klick(ox - 60, oy - 60);
    klick(ox + 60, oy + 40);
    ASSERT_EQ(elemente(), vorher + 1);
    EXPECT_EQ(falsche_zeilen(), 0);
}

// Right after the start nothing is selected: the commands that act on a
// selection are greyed, as after any later deselection.
TEST_F(Rundgang, SelectionCommandsAreGreyedAtTheStart)
{
    bereit();
    for (const char* name : {"Ausschneiden1", "Kopieren1", "Drehen1", "Spiegeln1", "Duplizieren1", "MarkiertenBereich1",
                             "Ordnen1", "Ausrichten1", "Fixieren1", "Texturen1", "Farben1", "Gruppieren2",
                             "ToolButton138", "ToolButton139"}) {
        QAction* a = fenster->aktion(QLatin1String(name));
        ASSERT_NE(a, nullptr) << name;
        EXPECT_FALSE(a->isEnabled()) << name;
    }
}

// The first steps of a new user: a line, a rectangle, a hatched area, a
// text and a dimension by mouse, undo and redo by key, saved as .DRZ,
// closed and opened again; the surface shows the drawing at every step.
TEST_F(Rundgang, DrawSaveCloseAndReopen)
{
    bereit();
    ASSERT_TRUE(QFile::copy(testdaten(QStringLiteral("render/dsc/Gut.DSC")),
                            pw.schraffurordner + QStringLiteral("Beton()") + pw.schraffurkennzahl + ".DSC"));
    knopf("Toolbutton161");
    knopf("ToolButton119");
    klick(100, 100);
    klick(300, 150);
    knopf("ToolButton125");
    klick(120, 200);
    klick(250, 300);
    knopf("Toolbutton163");
    knopf("ToolButton63");
    auto* optionen = fenster::panels().optionen;
    optionen->ComboBox1->setCurrentIndex(1);
    emit optionen->ComboBox1->activated(1);
    QApplication::processEvents();
    ASSERT_EQ(fenster::fuellungslisten().schraffurlistbox->count(), 1);
    fenster::fuellungslisten().schraffurlistbox->setCurrentRow(0);
    klick(320, 200);
    klick(480, 320);
    knopf("Toolbutton162");
    knopf("ToolButton27");
    auto* t = new QTimer(fenster.get());
    t->setInterval(5);
    QObject::connect(t, &QTimer::timeout, [t] {
        auto* d = qobject_cast<tools::TfTextEditor*>(QApplication::activeModalWidget());
        if (!d) return;
        t->stop();
        d->RichEdit1->setPlainText(QStringLiteral("Wohnzimmer"));
        d->OKBtn->click();
    });
    t->start();
    klick(150, 400);
    knopf("Toolbutton167");
    knopf("ToolButton92");
    klick(100, 450);
    klick(400, 450);
    klick(250, 500);
    using namespace model;
    const std::vector<int> alle = {art_linie, art_gruppenanfang, art_linie, art_linie, art_linie, art_linie,
                                   art_gruppenende, art_polygon, art_fliesstext, art_bemassung};
    ASSERT_EQ(arten(), alle);
    EXPECT_EQ(model::polygon_datensatz(8)->schraffur.schraffurname, QStringLiteral("Beton()") + pw.schraffurkennzahl);
    EXPECT_EQ(falsche_zeilen(), 0);

    taste(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(arten(), std::vector<int>(alle.begin(), alle.end() - 1));
    EXPECT_EQ(falsche_zeilen(), 0);
    taste(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(arten(), alle);

    speicherziel = pfad(QStringLiteral("Rundgang.DRZ"));
    knopf("Sichernunter1");
    ASSERT_TRUE(QFile::exists(speicherziel));
    EXPECT_TRUE(fenster->aktion(QStringLiteral("Sichern1"))->isEnabled());
    EXPECT_TRUE(fenster->windowTitle().contains(QStringLiteral("Rundgang.DRZ")));
    EXPECT_EQ(pw.zeichnung_geaendert, 0);
    const auto linie = *model::linie_datensatz(1);

    knopf("PlanSchlieen1");
    EXPECT_TRUE(arten().empty());
    EXPECT_EQ(falsche_zeilen(), 0);
    fenster::fensteranschluesse().oeffnendialog = [this](const QString&, const QString&, const QString&) {
        return speicherziel;
    };
    knopf("ffnen1");
    EXPECT_EQ(arten(), alle);
    EXPECT_DOUBLE_EQ(model::linie_datensatz(1)->x2, linie.x2);
    EXPECT_DOUBLE_EQ(model::linie_datensatz(1)->y2, linie.y2);
    EXPECT_EQ(model::polygon_datensatz(8)->schraffur.schraffurname, QStringLiteral("Beton()") + pw.schraffurkennzahl);
    EXPECT_TRUE(meldungen.empty());
    EXPECT_EQ(falsche_zeilen(), 0);
}

} // namespace
