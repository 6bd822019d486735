#pragma once
// Fixture for the pointer tool in the running window: a new drawing, no
// sheet and no snapping, mouse events with the keys of `tasten` held, and
// lines drawn with the line tool.

#include "maus_test.h"
#include "model/elementzugriff.h"
#include "model/funktionen.h"
#include "model/objektspeicher.h"
#include "model/programmwerte.h"
#include "tools/werkzeugpalette.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QLineF>
#include <QToolBar>
#include <QToolButton>
#include <cmath>
#include <string>

class Zeigerwerkzeug : public Maustest {
protected:
    TFenster& bereit()
    {
        TFenster& f = Fenstertest::bereit();
        leere_zeichnung();
        return f;
    }
    // A new drawing, ready for input at once.
    void leere_zeichnung()
    {
        fenster->neue_zeichnung();
        model::pw.blattdarstellung = 0;
        model::pw.fangen_aktiv = 0;
        model::pw.fadenkreuz_ungueltig = 0;
    }
    // A line drawn with the line tool; its position.
    int32_t linie(QPoint a, QPoint b)
    {
        knopf_klicken("Toolbutton161");
        knopf_klicken("ToolButton119");
        klick(a);
        klick(b);
        const int32_t p = model::pw.einfuegeposition;
        EXPECT_EQ(model::objektart_lesen(p), model::art_linie);
        return p;
    }
    // Where a world point shows now.
    static QPoint ansicht(double wx, double wy)
    {
        return {int(std::lround((wx - model::pw.versatz_x) / model::pw.zoomfaktor)), int(std::lround((wy - model::pw.versatz_y) / model::pw.zoomfaktor))};
    }
    // The ends of the line at p, world and view.
    static QLineF enden(int32_t p)
    {
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        model::linienendpunkte_lesen(p, x1, y1, x2, y2);
        return {x1, y1, x2, y2};
    }
    static QPoint anfang_ansicht(int32_t p) { return ansicht(enden(p).x1(), enden(p).y1()); }
    static QPoint ende_ansicht(int32_t p) { return ansicht(enden(p).x2(), enden(p).y2()); }
    static bool gewaehlt(int32_t p) { return model::auswahlmarke_lesen(p) != 0; }
    // What the user sees of the selection: the commands after the window's
    // own update and its periodic tick.
    bool loeschen_frei()
    {
        fenster->Timer6Timer();
        QApplication::processEvents();
        return fenster->aktion(QStringLiteral("Toolbutton144"))->isEnabled();
    }
    // The pointer is ready for the next press: its own function, stage 1.
    static void zeiger_bereit()
    {
        EXPECT_EQ(model::pw.funktionsnummer, model::fnr::markieren);
        EXPECT_EQ(model::pw.klickstufe1, 1);
        EXPECT_EQ(model::pw.klickstufe2, 0);
    }
    // Clicks, a frame and a drag work as before: a click picks the line, a
    // frame around it selects it, a drag inside the frame moves it.
    void waehlt_und_verschiebt(int32_t p, QPoint leer = {600, 500})
    {
        klick(leer);
        ASSERT_FALSE(gewaehlt(p));
        const QLineF vorher = enden(p);
        const QPoint a = anfang_ansicht(p), b = ende_ansicht(p), m = (a + b) / 2;
        klick(m);
        EXPECT_TRUE(gewaehlt(p)) << "a click picks the line";
        EXPECT_TRUE(loeschen_frei());
        klick(leer);
        EXPECT_FALSE(gewaehlt(p));
        ziehen(QPoint(std::min(a.x(), b.x()) - 20, std::min(a.y(), b.y()) - 20),
               QPoint(std::max(a.x(), b.x()) + 20, std::max(a.y(), b.y()) + 20));
        EXPECT_TRUE(gewaehlt(p)) << "a frame selects the line";
        EXPECT_TRUE(loeschen_frei());
        ziehen(m, m + QPoint(40, 0));
        EXPECT_NEAR(enden(p).x1(), vorher.x1() + 40 * model::pw.zoomfaktor, 0.01) << "a drag moves the selection";
        EXPECT_NEAR(enden(p).y1(), vorher.y1(), 0.01);
        zeiger_bereit();
    }

    // The tools of the group whose button is `gruppe` shown pressed: the
    // actions, their buttons in the bar and what assistive technology hears.
    std::string gedrueckte_werkzeuge(const char* gruppe)
    {
        QStringList r;
        const tools::Twerkzeuggruppe* g = tools::werkzeuggruppe(QLatin1String(gruppe));
        auto* leiste = fenster->findChild<QToolBar*>(QLatin1String(g->leiste));
        for (const auto& k : tools::werkzeugknoepfe()) {
            if (QLatin1String(k.gruppe) != QLatin1String(gruppe)) continue;
            QAction* a = fenster->aktion(QLatin1String(k.name));
            auto* b = qobject_cast<QToolButton*>(leiste->widgetForAction(a));
            const bool zugaenglich = b && QAccessible::queryAccessibleInterface(b)->state().checked;
            if (a->isChecked() || (b && b->isChecked()) || zugaenglich) r << QLatin1String(k.name);
            if (b) {
                EXPECT_EQ(b->isChecked(), a->isChecked()) << k.name;
                EXPECT_EQ(zugaenglich, a->isChecked()) << k.name;
            }
        }
        return r.join(QLatin1Char(' ')).toStdString();
    }

};

