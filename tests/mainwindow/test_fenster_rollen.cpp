// Scrolling shifts the off-screen picture and draws only the strip that came
// into view; the result must be the very pixels of a full redraw.

#include "fenster_test.h"

#include "mainwindow/ansicht.h"
#include "mainwindow/flaeche.h"
#include "model/objektspeicher.h"
#include "model/programmwerte.h"

#include <QImage>
#include <QScrollBar>

using model::pw;

namespace {

using FensterRollen = Fenstertest;

void stempeln()
{
    model::undoschritt_setzen(pw.einfuegeposition, pw.undoschritt);
    model::undotausch_setzen(pw.einfuegeposition, 0);
}

// Lines, arcs, areas and texts everywhere around the view, many crossing
// its edges and the strips a scroll uncovers.
void zeichnung_fuellen()
{
    pw.undoschritt = 1;
    const double x0 = pw.versatz_x, y0 = pw.versatz_y;
    uint32_t z = 11;
    auto zufall = [&](int n) {
        z = z * 1103515245u + 12345u;
        return int((z >> 8) % uint32_t(n));
    };
    for (int i = 0; i < 600; ++i) {
        const double x = x0 - 150 + zufall(1300), y = y0 - 150 + zufall(1000);
        pw.aktueller_linienstil = 1;
        switch (i % 5) {
        case 0:
        case 1: model::linie_hinzufuegen(0, x, y, x + zufall(300) - 150, y + zufall(300) - 150); break;
        case 2: model::bogen_hinzufuegen(0x0000FF, x, y, 5 + zufall(80), 5 + zufall(60), 0, float(90 + zufall(270)), 0); break;
        case 3:
            pw.polygonpunktanzahl = 4;
            pw.polygonpunkte_x[1] = x, pw.polygonpunkte_y[1] = y;
            pw.polygonpunkte_x[2] = x + 60, pw.polygonpunkte_y[2] = y + 10;
            pw.polygonpunkte_x[3] = x + 40, pw.polygonpunkte_y[3] = y + 50;
            pw.polygonpunkte_x[4] = x, pw.polygonpunkte_y[4] = y;
            pw.aktueller_linienstil = i % 2 ? -1 : 1;
            model::polygon_hinzufuegen(0x00C0C0);
            break;
        default:
            model::text_hinzufuegen(QStringLiteral("Wohnen"), QStringLiteral("Arial"), x, y, 12.0f, 100,
                                    float(zufall(90)), 0, 0, 0, 0, 0, 0, 0);
            break;
        }
        stempeln();
    }
    pw.aktueller_linienstil = 1;
    pw.polygonpunktanzahl = 0;
}

TEST_F(FensterRollen, VerschobenesBildGleichtDemVollenAufbau)
{
    TFenster& f = starten();
    f.FormActivate();
    pw.zoomfaktor = 1.0;
    pw.doppelpuffer = 1;
    pw.sichtbar_schraffuren = 0;
    pw.transparenz_sichtbar = 0;
    zeichnung_fuellen();
    f.Figurzeichnen();

    struct Fall {
        bool waagerecht;
        int schritt;
    };
    for (const Fall fall : {Fall{true, 40}, Fall{true, -40}, Fall{false, 40}, Fall{false, -40}, Fall{true, 3},
                            Fall{false, -1}}) {
        SCOPED_TRACE(testing::Message() << (fall.waagerecht ? "waagerecht " : "senkrecht ") << fall.schritt);
        QScrollBar* balken = fall.waagerecht ? f.hscrollbar() : f.vscrollbar();
        balken->setValue(balken->value() + fall.schritt);
        const QImage geschoben = fenster::flaeche.bildpuffer.copy();
        pw.teilaufbau = 0;
        f.Figurzeichnen();
        const QImage voll = fenster::flaeche.bildpuffer.copy();
        ASSERT_EQ(geschoben.size(), voll.size());
        int abweichend = 0, erste_x = -1, erste_y = -1;
        for (int y = 0; y < voll.height(); ++y)
            for (int x = 0; x < voll.width(); ++x)
                if (geschoben.pixel(x, y) != voll.pixel(x, y)) {
                    if (!abweichend) erste_x = x, erste_y = y;
                    ++abweichend;
                }
        EXPECT_EQ(abweichend, 0) << "first at " << erste_x << "," << erste_y;
    }
}

} // namespace
