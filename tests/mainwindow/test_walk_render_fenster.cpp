// Dimensions, gradients and pictures as a user makes them in the running
// window, drawn back through the renderer onto a recording canvas.

#include "fenster_test.h"

#include <QApplication>
#include <QImage>
#include <cmath>

#include "measure/messen.h"
#include "model/bemassung.h"
#include "model/elementdaten.h"
#include "model/objektspeicher.h"
#include "model/programmwerte.h"
#include "platform/canvas.h"
#include "platform/canvas_aufzeichnung.h"
#include "render/renderer.h"

using model::pw;
using platform::Aufrufart;

namespace {

class WalkRenderFenster : public Fenstertest {
protected:
    void klick(int x, int y)
    {
        pw.fadenkreuz_ungueltig = 0;
        einzelklick(x, y);
        QApplication::processEvents();
    }
    static int32_t letzte_bemassung()
    {
        int32_t r = 0;
        for (int32_t p = 1; p <= pw.objektanzahl; ++p)
            if (model::objekt_aktuell(p) && model::objektart_lesen(p) == model::art_bemassung) r = p;
        return r;
    }
    // The nearest surface pixel of a point in view pixels.
    static QPoint sicht(double x, double y) { return {int(std::lround(x)), int(std::lround(y))}; }
    // Element p drawn by the renderer as the window draws it, recorded.
    platform::Aufzeichnung aufzeichnen(int32_t p)
    {
        platform::Aufzeichnung a;
        QImage bild(800, 700, QImage::Format_RGB32);
        bild.fill(Qt::white);
        platform::Canvas c(bild, platform::Zielart::sonstiges);
        c.aufzeichnung_setzen(&a);
        render::objekte_zeichnen(c, p, p, int32_t(pw.versatz_x), int32_t(pw.versatz_y), bild.width(),
                                 bild.height(), 0, 0, bild.width(), bild.height(), pw.zoomfaktor, pw.massstab);
        c.aufzeichnung_setzen(nullptr);
        return a;
    }
    static QStringList texte(const platform::Aufzeichnung& a)
    {
        QStringList l;
        for (const auto* t : a.auswahl(Aufrufart::text)) l << t->text;
        return l;
    }
};

// A half circle's two radial lines lie on one line, so they have no single
// intersection: the arc-length dimension takes the middle of the chord between
// the arc's ends as its centre, at every tilt of the half circle.
TEST_F(WalkRenderFenster, ArcLengthOfAHalfCircleIsCentredOnItsChord)
{
    struct Tzeile {
        const char* was;
        float anfang;
        double mx, my;
    };
    const Tzeile zeilen[] = {
        {"lying flat", 0, 110, 150},
        {"standing upright", 90, 300, 150},
        {"tilted by 30 degrees", 30, 490, 150},
        {"tilted by 123 degrees", 123, 110, 400},
        {"tilted by 259 degrees", 259, 300, 400},
    };
    bereit();
    pw.fangen_aktiv = 0;
    pw.masszahl_manuell = 0;
    pw.bemassungseinstellungen.nachkommastellen = 2;
    const double r = 60;
    for (const auto& z : zeilen) {
        SCOPED_TRACE(z.was);
        const double mx = z.mx, my = z.my;
        model::schritt_beginnen();
        model::bogen_hinzufuegen(0, mx, my, r, r, z.anfang, z.anfang + 180, 0);
        model::undoschritt_setzen(pw.einfuegeposition, pw.undoschritt);
        model::undotausch_setzen(pw.einfuegeposition, 0);
        fenster->Figurzeichnen();
        const int32_t vorher = letzte_bemassung();
        knopf("Toolbutton167");
        knopf("ToolButton69"); // arc length
        const double mitte = (z.anfang + 90) * M_PI / 180;
        const QPoint auf = sicht(mx + r * std::cos(mitte), my - r * std::sin(mitte));
        const QPoint aussen = sicht(mx + (r + 25) * std::cos(mitte), my - (r + 25) * std::sin(mitte));
        klick(auf.x(), auf.y());
        klick(aussen.x(), aussen.y());
        messen::messen_abbruch();
        const int32_t p = letzte_bemassung();
        ASSERT_GT(p, vorher);
        ASSERT_EQ(model::bemassung_datensatz(p)->masstyp, 11);
        const auto a = aufzeichnen(p);
        // Half the circumference, in millimetres at the drawing's scale.
        const QString erwartet = QString::number(M_PI * r * pw.zoomfaktor * pw.einheitenfaktor * pw.massstab, 'f', 2);
        EXPECT_EQ(texte(a).value(0), erwartet) << a.beschreibungen().join(" | ").toStdString();
    }
}

} // namespace
