#include "rendertest.h"
#include "zaehlziel.h"

#include <QRandomGenerator>
#include <cmath>
#include <thread>

#include "model/elementzugriff.h"
#include "model/funktionen.h"
#include "model/kurve.h"
#include "model/spline.h"
#include "render/boegen.h"
#include "render/kurven.h"

using namespace render;
using model::spline_koeffizienten_berechnen;
using model::spline_wert_berechnen;
using model::pw;
using platform::Aufrufart;

class Boegen : public Rendertest {
protected:
    // Points of the plain arc polyline as recorded: the move and every line end.
    std::vector<QPoint> polygonzug(const platform::Aufzeichnung& a)
    {
        std::vector<QPoint> p;
        for (const auto& r : a.aufrufe) {
            if (r.art == Aufrufart::bewegen) p.push_back(r.punkte[0]);
            if (r.art == Aufrufart::linie) p.push_back(r.punkte[1]);
        }
        return p;
    }
};

TEST_F(Boegen, ArcEndPointsFollowTheScreenAngles)
{
    platform::Aufzeichnung a;
    canvas->aufzeichnung_setzen(&a);
    durchgang();
    // Quarter arc of radius 40 about (100, 50) from 0 to 90 degrees: it starts
    // to the right of the centre and ends above it (y points down).
    bogen_zeichnen(*canvas, 0, 100, 50, 40, 40, 0, 90, 0, 1, 0);
    const auto p = polygonzug(a);
    ASSERT_GE(p.size(), 3u);
    EXPECT_EQ(p.front(), QPoint(140, 50));
    EXPECT_EQ(p.back(), QPoint(100, 10));
    // Turned by 90 degrees the same arc starts above and ends to the left.
    a.leeren();
    bogen_zeichnen(*canvas, 0, 100, 50, 40, 20, 0, 90, 90, 1, 0);
    const auto q = polygonzug(a);
    EXPECT_EQ(q.front(), QPoint(100, 10));
    EXPECT_EQ(q.back(), QPoint(80, 50));
}

TEST_F(Boegen, StepFollowsTheSizeOfTheArc)
{
    durchgang();
    platform::Aufzeichnung a;
    canvas->aufzeichnung_setzen(&a);
    struct Fall {
        double r;
        float a1, a2;
        size_t punkte;
    } faelle[] = {
        {0.1, 0, 360, 2},   // L < 1: a line from P(0) to P(360)
        {5, 0, 360, 19},    // step 20 degrees
        {5, 0, 5, 2},       // no intermediate point, ends exactly at P(5)
        {100, 10, 10.5, 2}, // within a degree: the straight line
    };
    for (const Fall& f : faelle) {
        a.leeren();
        bogen_zeichnen(*canvas, 0, 100, 50, f.r, f.r, f.a1, f.a2, 0, 1, 0);
        EXPECT_EQ(polygonzug(a).size(), f.punkte) << f.r;
    }
    // Radius 2000: step 0.1 degree, 3601 parameters of which the rounded
    // duplicates are left out.
    a.leeren();
    bogen_zeichnen(*canvas, 0, 100, 50, 2000, 2000, 0, 360, 0, 1, 0);
    const auto p = polygonzug(a);
    EXPECT_GT(p.size(), 3000u);
    EXPECT_LE(p.size(), 3601u);
    EXPECT_EQ(p.front(), p.back());
}

// Arc points keep the sines of the angles met last. Arcs drawn after a
// thousand others, in plain, dashed, symbol and filled styles, give the
// calls of the same arcs drawn first in a fresh thread.
TEST_F(Boegen, PointsAfterManyArcsAreThoseOfAFreshPass)
{
    durchgang();
    auto zeichnen = [](uint32_t saat, int anzahl) {
        platform::Canvas c(QSize(200, 100), platform::Zielart::sonstiges);
        platform::Aufzeichnung a;
        c.aufzeichnung_setzen(&a);
        QRandomGenerator zufall(saat);
        const int16_t stile[] = {1, 1, 2, 95, -1};
        for (int i = 0; i < anzahl; ++i) {
            const double r1 = zufall.bounded(160) / 4.0 + 0.5, r2 = i % 2 ? r1 : zufall.bounded(160) / 4.0 + 0.5;
            const float a1 = float(zufall.bounded(7200) / 10.0 - 360), a2 = a1 + float(zufall.bounded(3600) / 10.0);
            bogen_zeichnen(c, 0, 100, 50, r1, r2, a1, a2, float(zufall.bounded(360)), stile[i % 5], 0, "",
                           uint8_t(i % 5 == 4));
        }
        return a.beschreibungen();
    };
    QStringList frisch;
    std::thread faden([&] { frisch = zeichnen(5, 300); });
    faden.join();
    zeichnen(6, 1000);
    const QStringList danach = zeichnen(5, 300);
    ASSERT_GT(frisch.size(), 2000);
    EXPECT_EQ(danach, frisch);
}

TEST_F(Boegen, StylesWithoutMeaningDrawNothing)
{
    durchgang();
    for (int16_t stil : {0, 32, 40, 43, 49, 125, 300}) {
        bogen_zeichnen(*canvas, 0, 100, 50, 30, 30, 0, 360, 0, stil, 0);
        EXPECT_EQ(nicht_weiss(), 0) << stil;
    }
}

TEST_F(Boegen, PreviewModeDrawsThePlainArcInTheCallersPen)
{
    durchgang();
    pw.vorschaumodus = 1;
    canvas->stift_setzen(0xFF, 1);
    bogen_zeichnen(*canvas, 5, 100, 50, 30, 30, 0, 360, 0, 95, 0);
    EXPECT_EQ(farbe(130, 50), 0xFF0000u); // TColor 0xFF is red
}

TEST_F(Boegen, HatchedCircleIsClosedWithoutCentreAndHalfCircleIsASector)
{
    durchgang();
    auto hat_mitte = [] {
        for (int i = 1; i <= pw.polygonpunktanzahl; ++i)
            if (pw.polygonpunkte_x[i] == 100 && pw.polygonpunkte_y[i] == 50) return true;
        return false;
    };
    bogen_zeichnen(*canvas, 0, 100, 50, 30, 30, 0, 360, 0, -1, 0, "X", 0, 0, 0);
    const int n = pw.polygonpunktanzahl;
    EXPECT_DOUBLE_EQ(pw.polygonpunkte_x[1], pw.polygonpunkte_x[n]);
    EXPECT_DOUBLE_EQ(pw.polygonpunkte_y[1], pw.polygonpunkte_y[n]);
    EXPECT_FALSE(hat_mitte());
    bogen_zeichnen(*canvas, 0, 100, 50, 30, 30, 0, 180, 0, -1, 0, "X", 0, 0, 0);
    EXPECT_TRUE(hat_mitte());
}

TEST_F(Boegen, FilledPlainCircleIsTheCanvasEllipse)
{
    platform::Aufzeichnung a;
    canvas->aufzeichnung_setzen(&a);
    durchgang();
    bogen_zeichnen(*canvas, 0, 100, 50, 30, 20, 0, 360, 0, -1, 0x00FF00);
    ASSERT_EQ(a.anzahl(Aufrufart::ellipse), 1);
    EXPECT_EQ(a.auswahl(Aufrufart::ellipse)[0]->beschreibung(), QStringLiteral("ellipse 70,30,130,70"));
    EXPECT_EQ(farbe(100, 50), 0x00FF00u);
}

// The calls that draw (moves left out) with a point or box corner inside
// w x h, as descriptions.
QStringList im_ziel(const platform::Aufzeichnung& a, int w, int h)
{
    auto drin = [&](QPoint p) { return p.x() >= 0 && p.x() < w && p.y() >= 0 && p.y() < h; };
    QStringList aus;
    for (const auto& r : a.aufrufe) {
        if (r.art == Aufrufart::bewegen) continue;
        bool sichtbar = r.punkte.empty() &&
                        (drin(QPoint(r.kasten.links, r.kasten.oben)) || drin(QPoint(r.kasten.rechts, r.kasten.unten)));
        for (const QPoint& p : r.punkte) sichtbar = sichtbar || drin(p);
        if (sichtbar) aus << r.beschreibung();
    }
    return aus;
}

// A symbol arc walks only the cells that can reach the target; what shows
// there is what the walk along the whole arc draws (a canvas of unknown size
// with no pass target), cell for cell, with the same cell words in turn.
TEST_F(Boegen, SymbolArcInPartShowsTheCellsOfTheWholeWalk)
{
    durchgang();
    struct Fall {
        const char* name;
        double cx, cy, r1, r2;
        float a1, a2, drehung;
        int16_t stil;
    } faelle[] = {
        {"circle beyond the top and bottom", 100, 50, 80, 80, 0, 360, 0, 95},
        {"turned ellipse, glyphs beside the line", 60, 40, 300, 40, 20, 300, 30, 120},
        {"large arc through the top edge, long cycle", 100, 1040, 1000, 1000, 60, 120, 0, 113},
        {"ellipse with its centre far left", -900, 50, 1000, 700, -40, 40, 0, 122},
        {"circle within the target", 100, 50, 40, 40, 0, 360, 0, 101},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        platform::Aufzeichnung teil;
        canvas->aufzeichnung_setzen(&teil);
        bogen_zeichnen(*canvas, 0, f.cx, f.cy, f.r1, f.r2, f.a1, f.a2, f.drehung, f.stil, 0);

        pw.zielbreite = pw.zielhoehe = 0;
        platform::Canvas ganz(QSize(), platform::Zielart::sonstiges);
        platform::Aufzeichnung alles;
        ganz.aufzeichnung_setzen(&alles);
        bogen_zeichnen(ganz, 0, f.cx, f.cy, f.r1, f.r2, f.a1, f.a2, f.drehung, f.stil, 0);
        durchgang();

        const QStringList erwartet = im_ziel(alles, bild.width(), bild.height());
        EXPECT_GT(erwartet.size(), 10);
        EXPECT_EQ(im_ziel(teil, bild.width(), bild.height()), erwartet);
    }
}

// An arc in a symbol style draws the plain arc where its cells would be more
// than a few thousand (here a target of unknown size with a 31,000-cell
// circle): cells that many are too small to tell from the line.
TEST_F(Boegen, SymbolArcOfManyThousandCellsIsThePlainArc)
{
    pw.zielbreite = pw.zielhoehe = 0;
    auto zeichnen = [](int16_t stil) {
        platform::Canvas c(QSize(), platform::Zielart::sonstiges);
        platform::Aufzeichnung a;
        c.aufzeichnung_setzen(&a);
        bogen_zeichnen(c, 0, 100, 50, 20000, 20000, 0, 360, 0, stil, 0);
        return a.beschreibungen(true);
    };
    const QStringList glatt = zeichnen(1);
    ASSERT_GT(glatt.size(), 100);
    EXPECT_EQ(zeichnen(95), glatt);
}

// A huge arc in a symbol style zoomed far in: of its millions of cells only
// those in view are drawn. The device gives up, and fails the test, after a
// budget of calls far above what the view can show.
TEST_F(Boegen, HugeSymbolArcZoomedFarInDrawsOnlyWhatShows)
{
    struct Fall {
        const char* name;
        double radius; // mm
        double zoom;   // mm per pixel
        int16_t stil;
        bool zellen_im_bild;
    } faelle[] = {
        {"100 m at 1/100 mm a pixel", 1e5, 0.01, 95, true},
        {"100 m at 1/100 mm a pixel, long cycle", 1e5, 0.01, 113, true},
        {"the reader's largest radius at 1/1000 mm a pixel", 1e8, 1e-3, 95, false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        model::objektspeicher_initialisieren();
        model::schritte_zuruecksetzen();
        model::schritt_beginnen();
        pw.zoomfaktor = 1; // the store takes view coordinates: zoom 1 gives world
        pw.aktueller_linienstil = f.stil;
        pw.aktueller_stift = 0;
        // Centred below the view so that its top runs through the middle of it.
        const double mitte_x = 100 * f.zoom, oben = 50 * f.zoom;
        ASSERT_TRUE(model::bogen_hinzufuegen(0, mitte_x, oben + f.radius, f.radius, f.radius, 0, 360, 0));
        model::undoschritt_setzen(pw.einfuegeposition, pw.undoschritt);
        pw.zoomfaktor = f.zoom;

        Zaehlcanvas z(QSize(200, 100), 100000);
        platform::Aufzeichnung a;
        z.canvas->aufzeichnung_setzen(&a);
        render::stiftpixelbreiten_berechnen(f.zoom);
        render::objekte_zeichnen(*z.canvas, 0, pw.objektanzahl, 0, 0, 200, 100, 0, 0, 200, 100, f.zoom, 100);
        EXPECT_FALSE(z.erschoepft) << z.aufrufe << " calls";
        // The top of the circle crosses the view: cells along it, four
        // pixels apart. (Far beyond, single-precision angles leave points
        // thousands of pixels apart: nothing but the bound is asked there.)
        if (f.zellen_im_bild) {
            EXPECT_GT(im_ziel(a, 200, 100).size(), 20);
        }
    }
}

class Kurven : public Rendertest {
protected:
    static void punkte(std::initializer_list<QPointF> p)
    {
        int i = 0;
        for (const QPointF& q : p) {
            ++i;
            pw.polygonpunkte_x[i] = q.x();
            pw.polygonpunkte_y[i] = q.y();
        }
    }
};

TEST_F(Kurven, NaturalSplinePassesThroughTheHelpersValues)
{
    durchgang();
    punkte({{10, 80}, {50, 20}, {90, 70}, {140, 30}, {190, 60}});
    pw.nur_berechnen = 1;
    spline_zeichnen(*canvas, 5, 3, 0, 0, 0, QString(), 0, 0, 0, 1);
    pw.nur_berechnen = 0;
    EXPECT_EQ(nicht_weiss(), 0);
    const std::vector<QPointF> k = model::kurve_berechnen(5, 3, 1);
    const int n = int(k.size());
    ASSERT_GT(n, 10);
    EXPECT_DOUBLE_EQ(k.front().x(), 10.0);
    EXPECT_DOUBLE_EQ(k.back().x(), 190.0);
    EXPECT_DOUBLE_EQ(k.back().y(), 60.0);

    std::vector<long double> kx, ky;
    spline_koeffizienten_berechnen({10, 50, 90, 140, 190}, kx);
    spline_koeffizienten_berechnen({80, 20, 70, 30, 60}, ky);
    // Point i lies at t = i * dt, the last at t = 4.
    const double dt = 4.0 / (n - 1);
    for (int i = 1; i < n - 1; i += 7) {
        const double t = i * dt;
        EXPECT_NEAR(k[size_t(i)].x(), double(spline_wert_berechnen(kx, t)), 1e-9) << i;
        EXPECT_NEAR(k[size_t(i)].y(), double(spline_wert_berechnen(ky, t)), 1e-9) << i;
    }
    // Through every control point (t = 1, 2, 3 lie on the list when dt divides them).
    bool durch_p3 = false;
    for (const QPointF& q : k)
        if (std::fabs(q.x() - 90) < 1e-9 && std::fabs(q.y() - 70) < 1e-9) durch_p3 = true;
    EXPECT_TRUE(durch_p3);
}

TEST_F(Kurven, BezierStartsAndEndsAtTheOuterPointsOnly)
{
    durchgang();
    bezier_zeichnen(*canvas, 0, 10, 90, 30, 10, 170, 10, 190, 90, 1, 0, QString(), 0, 0, 0);
    // The drawer leaves the control points in the buffers; the chain it drew is the computed one.
    const std::vector<QPointF> k = model::kurve_berechnen(4, 3, 0);
    EXPECT_DOUBLE_EQ(k.front().x(), 10.0);
    EXPECT_DOUBLE_EQ(k.back().y(), 90.0);
    EXPECT_TRUE(schwarz(10, 90));
    // Pulled towards, not through, the inner control points: the quadratic
    // B-spline passes the middle of P2 P3, not P2 or P3 themselves.
    double naechster = 1e9, mitte = 1e9;
    for (const QPointF& q : k) {
        naechster = std::min({naechster, std::hypot(q.x() - 30, q.y() - 10), std::hypot(q.x() - 170, q.y() - 10)});
        mitte = std::min(mitte, std::hypot(q.x() - 100, q.y() - 10));
    }
    EXPECT_GT(naechster, 10.0);
    EXPECT_LT(mitte, 5.0); // points are about 8 pixels apart
}

TEST_F(Kurven, TwoPointsDrawTheStraightLine)
{
    durchgang();
    for (uint8_t durch : {0, 1}) {
        neues_bild(200, 100);
        durchgang();
        punkte({{20, 50}, {120, 50}});
        spline_zeichnen(*canvas, 2, 3, 0, 1, 0, QString(), 0, 0, 0, durch);
        // The last pixel is left out, as every LineTo does.
        EXPECT_EQ(zeile(50, 18, 122), QStringLiteral("..") + QString(100, '#') + QStringLiteral("...")) << int(durch);
        EXPECT_EQ(nicht_weiss(), 100) << int(durch);
    }
}

TEST_F(Kurven, AtMostThousandControlPoints)
{
    for (int i = 1; i <= 1500; ++i) {
        pw.polygonpunkte_x[i] = i * 0.1;
        pw.polygonpunkte_y[i] = 10;
    }
    EXPECT_DOUBLE_EQ(model::kurve_berechnen(1500, 3, 1).back().x(), 100.0);
}

TEST_F(Kurven, OnlyTheDrawnSplineThatFollowsTheMouseIsCoarser)
{
    // A long zigzag: its chord count is bounded by the full limit, not by its 40 control points.
    auto zickzack = [] {
        for (int i = 1; i <= 40; ++i) {
            pw.polygonpunkte_x[i] = i * 60.0;
            pw.polygonpunkte_y[i] = (i % 2) * 300.0;
        }
    };
    auto gezeichnete_sehnen = [&] {
        platform::Aufzeichnung a;
        canvas->aufzeichnung_setzen(&a);
        zickzack();
        spline_zeichnen(*canvas, 40, 3, 0, 0, 0, QString(), 0, 0, 0, 1);
        canvas->aufzeichnung_setzen(nullptr);
        return a.anzahl(Aufrufart::linie);
    };
    durchgang();
    zickzack();
    const size_t voll = model::kurve_berechnen(40, 3, 1).size();
    ASSERT_GT(voll, 500u);
    const int voll_gezeichnet = gezeichnete_sehnen();

    pw.funktionsnummer = model::fnr::spline;
    pw.vorschaumodus = 1;
    // Hit tests, copies and the export keep the whole chain while the tool previews.
    zickzack();
    EXPECT_EQ(model::kurve_berechnen(40, 3, 1).size(), voll);
    // Only the drawer takes the lower bound, for the curve under the mouse.
    const int vorschau = gezeichnete_sehnen();
    EXPECT_LE(vorschau, model::kurvenschritte_vorschau + 1);
    EXPECT_GT(voll_gezeichnet, 5 * vorschau);
    // The same drawing under another tool's preview is drawn whole.
    pw.funktionsnummer = model::fnr::linie;
    EXPECT_EQ(gezeichnete_sehnen(), voll_gezeichnet);
    pw.vorschaumodus = 0;
    pw.funktionsnummer = 0;
}

TEST_F(Kurven, FilledCurveHandsItsOutlineToTheAreaFill)
{
    durchgang();
    punkte({{20, 20}, {180, 20}, {180, 80}, {20, 80}, {20, 20}});
    spline_zeichnen(*canvas, 5, 3, 0, -1, 0x0000FF, QString(), 0, 0, 0, 0);
    // The buffers hold the flattened outline, not the control points.
    EXPECT_GT(pw.polygonpunktanzahl, 5);
    for (int i = 1; i <= pw.polygonpunktanzahl; ++i)
        EXPECT_FALSE(pw.polygonpunkte_x[i] == 180 && pw.polygonpunkte_y[i] == 20) << i;
    EXPECT_EQ(farbe(100, 50), 0xFF0000u);
}

// A filled open curve is closed by its chord: the fill reaches the first
// point, not only the second (the clipping walks edges of a closed outline).
TEST_F(Kurven, FilledOpenCurveReachesItsFirstPoint)
{
    durchgang();
    bezier_zeichnen(*canvas, 0, 20, 90, 20, 10, 180, 10, 180, 90, -1, 0x0000FF, QString(), 0, 0, 0);
    for (const QPoint p : {QPoint(23, 88), QPoint(22, 80), QPoint(100, 88), QPoint(177, 88)})
        EXPECT_EQ(farbe(p.x(), p.y()), 0xFF0000u) << p.x() << "," << p.y();
    durchgang();
    punkte({{20, 90}, {60, 20}, {140, 20}, {180, 90}});
    spline_zeichnen(*canvas, 4, 3, 0, -1, 0x0000FF, QString(), 0, 0, 0, 0);
    for (const QPoint p : {QPoint(23, 88), QPoint(100, 88)})
        EXPECT_EQ(farbe(p.x(), p.y()), 0xFF0000u) << p.x() << "," << p.y();
}

TEST_F(Kurven, DashedCurveStartsWithAFullDash)
{
    // Row 3: 4 pen widths drawn, 3 gap; pen 0 one pixel: 4 pixels, then 3.
    durchgang();
    punkte({{10, 50}, {190, 50}});
    spline_zeichnen(*canvas, 2, 3, 0, 3, 0, QString(), 0, 0, 0, 0);
    EXPECT_TRUE(zeile(50, 10, 13) == QStringLiteral("####"));
    EXPECT_TRUE(zeile(50, 10, 40).contains(QStringLiteral("..")));
}
