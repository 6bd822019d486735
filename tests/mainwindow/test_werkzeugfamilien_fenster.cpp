// The construction, editing and gradient tools as a user reaches them: the
// tool-group button, the tool button, then presses on the drawing surface.

#include "fenster_test.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <cmath>

#include "forms/fspin.h"
#include "input/eingabe.h"
#include "mainwindow/panel_einbau.h"
#include "mainwindow/panel_werkzeugoptionen.h"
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

// The line bar's corner field and the area bar's each feed their own tools:
// a count typed into one leaves the shapes of the other as its own field
// shows them.
TEST_F(Werkzeugfenster, LinienUndFlaechenNehmenDieEckenIhresFeldes)
{
    bereit();
    pw.fangen_aktiv = 0;
    auto* o = fenster::panels().optionen;
    ASSERT_TRUE(o);
    // Corners of the shape drawn after position `ab`: the vertices of an
    // area (its outline closed by the first one again), the lines of a line n-gon.
    auto ecken = [](int32_t ab) {
        int linien = 0;
        for (int32_t p : aktuelle()) {
            if (p <= ab) continue;
            if (const auto* d = model::polygon_datensatz(p)) return int(d->anzahl) - 1;
            linien += model::objektart_lesen(p) == model::art_linie;
        }
        return linien;
    };
    struct Tfall {
        const char *gruppe, *knopf;
        int feld;
        const char* getippt;
        const char *andere_gruppe, *anderer_knopf;
        int anderes_feld;
        std::vector<QPoint> klicks;
        int erwartet;
    };
    const Tfall faelle[] = {
        // 5 into the lines' "Ecken:", then an area star: 6 spikes, 12 corners.
        {"Toolbutton161", "ToolButton48", 16, "5", "Toolbutton163", "ToolButton31", 17, {{300, 300}, {360, 300}, {330, 300}}, 12},
        // 7 into the areas' "Ecken:", then a line n-gon: the lines' 5.
        {"Toolbutton163", "ToolButton112", 17, "7", "Toolbutton161", "ToolButton48", 16, {{300, 300}, {360, 300}}, 5},
    };
    for (const Tfall& f : faelle) {
        SCOPED_TRACE(f.anderer_knopf);
        const int32_t ab = pw.einfuegeposition;
        knopf_klicken(f.gruppe);
        knopf_klicken(f.knopf);
        tippen(o->feld(f.feld), QString::fromLatin1(f.getippt));
        knopf_klicken(f.andere_gruppe);
        knopf_klicken(f.anderer_knopf);
        const int gezeigt = int(o->feld(f.anderes_feld)->Value());
        for (const QPoint& k : f.klicks) einzelklick(k.x(), k.y());
        EXPECT_EQ(ecken(ab), f.erwartet);
        EXPECT_EQ(ecken(ab), f.anderes_feld == 17 ? 2 * gezeigt : gezeigt);
    }
}
