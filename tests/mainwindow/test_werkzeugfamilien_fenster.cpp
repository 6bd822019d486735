// The construction, editing and gradient tools as a user reaches them: the
// tool-group button, the tool button, then presses on the drawing surface.

#include "fenster_test.h"

#include <QAction>
#include <cmath>

#include "input/eingabe.h"
#include "model/elementzugriff.h"
#include "model/objektspeicher.h"
#include "model/programmwerte.h"

using model::pw;

namespace {

class Werkzeugfenster : public Fenstertest {
protected:
    static void klick(int x, int y)
    {
        fenster::Tmausereignis e;
        e.x = x;
        e.y = y;
        fenster::maus_bewegt(e);
        e.knopf = fenster::Mausknopf::links;
        e.links_unten = true;
        fenster::maus_gedrueckt(e);
        e.links_unten = false;
        fenster::maus_losgelassen(e);
    }
    static std::vector<int32_t> aktuelle()
    {
        std::vector<int32_t> r;
        for (int32_t p = 1; p <= pw.objektanzahl; ++p)
            if (model::objekt_aktuell(p)) r.push_back(p);
        return r;
    }
    static void stempeln()
    {
        model::schritt_beginnen();
        model::undoschritt_setzen(pw.einfuegeposition, pw.undoschritt);
        model::undotausch_setzen(pw.einfuegeposition, 0);
    }
    static double wx(double v) { return v * pw.zoomfaktor + pw.versatz_x; }
    static double wy(double v) { return v * pw.zoomfaktor + pw.versatz_y; }
    void werkzeug(TFenster& f, const char* gruppe, const char* knopf, int funktion)
    {
        f.aktion(gruppe)->trigger();
        QAction* a = f.aktion(knopf);
        ASSERT_NE(a, nullptr);
        EXPECT_TRUE(a->isEnabled()) << knopf;
        a->trigger();
        EXPECT_EQ(pw.funktionsnummer, funktion);
    }
};

} // namespace

TEST_F(Werkzeugfenster, ParallelAndGradientFromThePalette)
{
    TFenster& f = starten();
    pw.fangen_aktiv = 0;
    const double z = pw.zoomfaktor;
    ASSERT_GT(z, 0);

    // A parallel through a point: same length and direction as the reference.
    ASSERT_TRUE(model::linie_hinzufuegen(0, 100, 200, 300, 200));
    stempeln();
    const int32_t ref = pw.einfuegeposition;
    werkzeug(f, "Toolbutton165", "ToolButton54", 201);
    klick(150, 200);
    klick(250, 120);
    auto a = aktuelle();
    ASSERT_EQ(a.size(), 2u);
    double x1, y1, x2, y2;
    model::linienendpunkte_lesen(a[1], x1, y1, x2, y2);
    EXPECT_NEAR(x2 - x1, 200 * z, 1e-6);
    EXPECT_NEAR(y1, y2, 1e-6);

    // The editing bar's buttons start their functions.
    werkzeug(f, "Toolbutton166", "ToolButton95", 102);
    werkzeug(f, "Toolbutton166", "ToolButton88", 101);

    // A circular gradient area of 37 points.
    werkzeug(f, "Toolbutton164", "ToolButton149", 404);
    klick(400, 300);
    klick(430, 340);
    a = aktuelle();
    ASSERT_FALSE(a.empty());
    EXPECT_EQ(model::objektart_lesen(a.back()), model::art_verlauf);
    EXPECT_EQ(model::polygon_datensatz(a.back())->anzahl, 37);
    (void)ref;
}
