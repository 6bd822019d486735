// View transform, zoom, scroll and the visibility pre-tests.

#include "layers_views_print/ansicht.h"
#include "layers_views_print/ansichten.h"
#include "model/funktionen.h"
#include "model/objektspeicher.h"
#include "model/programmwerte.h"
#include "render/renderer.h"
#include "testumgebung.h"
#include "zaehlziel.h"

#include <QImage>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

using model::pw;

namespace {

class Ansicht : public Testumgebung {
protected:
    void SetUp() override
    {
        Testumgebung::SetUp();
        druck::ansicht.breite = 800;
        druck::ansicht.hoehe = 600;
        pw.weltbreite = pw.welthoehe = 10000;
        pw.blattbreite = 297;
        pw.blatthoehe = 210;
        pw.blatt_x = 4852;
        pw.blatt_y = 4895;
        auto& a = druck::ansichtsanschluesse();
        a.mausposition = [this] { return maus; };
        a.maus_setzen = [this](QPoint p) { gesetzt = p; };
        a.rollbalken_setzen = [this] { ++rollbalken; };
    }
    QPoint maus{100, 100};
    QPoint gesetzt{-1, -1};
    int rollbalken = 0;
};

TEST_F(Ansicht, WeltUndPixelSindUmkehrbar)
{
    pw.zoomfaktor = 0.25;
    pw.versatz_x = 4000;
    pw.versatz_y = 3000;
    EXPECT_DOUBLE_EQ(druck::welt_x(100), 4025);
    EXPECT_DOUBLE_EQ(druck::welt_y(8), 3002);
    EXPECT_DOUBLE_EQ(druck::pixel_x(4025), 100);
    EXPECT_DOUBLE_EQ(druck::pixel_y(druck::welt_y(123.5)), 123.5);
}

TEST_F(Ansicht, AusschnittEinpassenNachBreiteOderHoehe)
{
    // Wide rectangle: the width decides, centred vertically.
    druck::ausschnitt_einpassen(1000, 1000, 1800, 1100);
    EXPECT_DOUBLE_EQ(pw.zoomfaktor, 1.0);
    EXPECT_EQ(pw.versatz_x, 1000);
    EXPECT_EQ(pw.versatz_y, 1000 - 250);
    // Tall rectangle, corners in any order: the height decides, centred horizontally.
    druck::ausschnitt_einpassen(2100, 2600, 2000, 2000);
    EXPECT_DOUBLE_EQ(pw.zoomfaktor, 1.0);
    EXPECT_EQ(pw.versatz_x, 2000 - 350);
    EXPECT_EQ(pw.versatz_y, 2000);
    EXPECT_EQ(neuzeichnungen, 2);
    EXPECT_EQ(rollbalken, 2);
}

TEST_F(Ansicht, ZuSchmalerAusschnittLaesstDieAnsichtStehenZeichnetAberNeu)
{
    pw.zoomfaktor = 0.5;
    pw.versatz_x = 10;
    pw.versatz_y = 20;
    int reiter = 0;
    druck::ansichtsanschluesse().ansichtsreiter_null = [&] { ++reiter; };
    druck::ausschnitt_einpassen(100, 100, 102, 500);
    EXPECT_DOUBLE_EQ(pw.zoomfaktor, 0.5);
    EXPECT_EQ(pw.versatz_x, 10);
    EXPECT_EQ(pw.versatz_y, 20);
    EXPECT_EQ(rollbalken, 1);
    EXPECT_EQ(neuzeichnungen, 1);
    EXPECT_EQ(reiter, 1);
}

TEST_F(Ansicht, BlattEinpassenMitRand)
{
    druck::blatt_einpassen();
    // 327 x 230 world into 800 x 600: the width decides.
    EXPECT_DOUBLE_EQ(pw.zoomfaktor, 327.0 / 800);
    EXPECT_EQ(pw.versatz_x, 4852 - 15);
    EXPECT_EQ(pw.versatz_y, std::lround(4885 - (600 - 230 / (327.0 / 800)) / 2 * (327.0 / 800)));
}

TEST_F(Ansicht, ObjekteEinpassenNimmtDieAusdehnungMitRandSonstDasBlatt)
{
    // Empty drawing: the sheet (with the sheet margins).
    druck::objekte_einpassen(false);
    EXPECT_EQ(pw.versatz_x, 4852 - 15);
    pw.einfuegeposition = 3;
    bool nur_ebene = false;
    druck::ansichtsanschluesse().objektausdehnung = [&](bool ebene, double& x1, double& y1, double& x2,
                                                          double& y2) {
        nur_ebene = ebene;
        x1 = 5000, y1 = 5000, x2 = 5780, y2 = 5100;
        return true;
    };
    druck::objekte_einpassen(true);
    EXPECT_TRUE(nur_ebene);
    EXPECT_DOUBLE_EQ(pw.zoomfaktor, 1.0);
    EXPECT_EQ(pw.versatz_x, 4990);
    // Nothing that counts (a layer without elements): the sheet enlarged by 10.
    druck::ansichtsanschluesse().objektausdehnung = [](bool, double&, double&, double&, double&) { return false; };
    druck::objekte_einpassen(true);
    EXPECT_DOUBLE_EQ(pw.zoomfaktor, 317.0 / 800);
    EXPECT_EQ(pw.versatz_x, 4842);
}

TEST_F(Ansicht, VergroessernBehaeltDieMitteBisZurGrenze)
{
    pw.zoomfaktor = 1.0;
    druck::zentriere(5000, 5000);
    for (int i = 0; i < 60; ++i) {
        const double mx = druck::welt_x(400), my = druck::welt_y(300);
        druck::ansicht_vergroessern();
        // Integer offsets: the middle stays within one world unit.
        EXPECT_NEAR(druck::welt_x(400), mx, 1.0);
        EXPECT_NEAR(druck::welt_y(300), my, 1.0);
    }
    EXPECT_DOUBLE_EQ(pw.zoomfaktor, 10000 / 3200000.0);
    EXPECT_LE(pw.weltbreite / pw.zoomfaktor, 3200000.0 + 1e-6);
}

TEST_F(Ansicht, VerkleinernAnDerUnterenGrenzeAendertNichtsUndZeichnetNicht)
{
    pw.zoomfaktor = 10000.0 / 800; // the drawing space fills the surface exactly
    const int vorher = neuzeichnungen;
    druck::ansicht_verkleinern();
    EXPECT_DOUBLE_EQ(pw.zoomfaktor, 10000.0 / 800);
    EXPECT_EQ(neuzeichnungen, vorher);
    // From further in, zooming out stops at the surface size.
    pw.zoomfaktor = 15;
    druck::ansicht_verkleinern();
    EXPECT_DOUBLE_EQ(pw.zoomfaktor, 10000.0 / 800);
    EXPECT_EQ(neuzeichnungen, vorher + 1);
}

TEST_F(Ansicht, MausradzoomUmDenCursor)
{
    pw.zoomfaktor = 1.0;
    pw.versatz_x = 4000;
    pw.versatz_y = 4000;
    maus = QPoint(200, 150);
    const double mx = druck::welt_x(200), my = druck::welt_y(150);
    druck::ansicht_am_cursor_vergroessern(druck::zoomschritt);
    EXPECT_DOUBLE_EQ(pw.zoomfaktor, 1.0 / 1.414);
    EXPECT_DOUBLE_EQ(pw.vorige_zoomfaktor, 1.0);
    EXPECT_EQ(druck::ansicht.vorige_hposition, 4000);
    // The point under the cursor is now in the middle, where the cursor goes.
    EXPECT_EQ(gesetzt, QPoint(400, 300));
    EXPECT_NEAR(druck::welt_x(gesetzt.x()), mx, 1.0);
    EXPECT_NEAR(druck::welt_y(gesetzt.y()), my, 1.0);
    EXPECT_EQ(druck::ansicht.mausposition_x, 400);
    EXPECT_EQ(druck::ansicht.mausposition_y, 300);
    // Out again at the lower limit: no change, but the cursor still goes to the middle.
    pw.zoomfaktor = 10000.0 / 800;
    druck::zentriere(5000, 5000);
    gesetzt = QPoint(-1, -1);
    const int vorher = neuzeichnungen;
    druck::ansicht_am_cursor_verkleinern(druck::zoomschritt);
    EXPECT_DOUBLE_EQ(pw.zoomfaktor, 10000.0 / 800);
    EXPECT_EQ(neuzeichnungen, vorher);
    EXPECT_EQ(gesetzt, QPoint(400, 300));
}

TEST_F(Ansicht, LaufendeEingabeBehaeltIhreWeltpositionen)
{
    pw.zoomfaktor = 1.0;
    pw.versatz_x = 4000;
    pw.versatz_y = 4000;
    pw.funktionsnummer = model::fnr::polygonzug;
    pw.klickpunkt1_x = 100, pw.klickpunkt1_y = 50;
    pw.polygonpunktanzahl = 2;
    pw.polygonpunkte_x[1] = 10, pw.polygonpunkte_y[1] = 20;
    pw.polygonpunkte_x[2] = 30, pw.polygonpunkte_y[2] = 40;
    pw.radius = 40;
    pw.referenzpunkt_x = 4100, pw.referenzpunkt_y = 4050; // world / zoom
    druck::ansicht_vergroessern();
    const double z = pw.zoomfaktor;
    EXPECT_NEAR(druck::welt_x(pw.klickpunkt1_x), 4100, 1e-9);
    EXPECT_NEAR(druck::welt_y(pw.klickpunkt1_y), 4050, 1e-9);
    EXPECT_NEAR(druck::welt_x(pw.polygonpunkte_x[2]), 4030, 1e-9);
    EXPECT_NEAR(druck::welt_y(pw.polygonpunkte_y[1]), 4020, 1e-9);
    EXPECT_NEAR(pw.radius * z, 40, 1e-9);
    EXPECT_NEAR(pw.referenzpunkt_x * z, 4100, 1e-3);
    EXPECT_EQ(pw.polygonpunktanzahl, 2);

    // Fitting a rectangle keeps the points but leaves the radius in pixels.
    const double r = pw.radius;
    druck::ausschnitt_einpassen(4000, 4000, 4400, 4300);
    EXPECT_NEAR(druck::welt_x(pw.klickpunkt1_x), 4100, 1e-9);
    EXPECT_DOUBLE_EQ(pw.radius, r);
}

TEST_F(Ansicht, WinkelbemassungBehaeltIhrePunkteUnveraendert)
{
    pw.zoomfaktor = 1.0;
    pw.funktionsnummer = model::fnr::winkelbemassung_symbol;
    pw.klickpunkt1_x = 100, pw.klickpunkt3_y = 70, pw.radius = 33;
    pw.klickpunkt2_x = 55;
    druck::ansicht_vergroessern();
    EXPECT_DOUBLE_EQ(pw.klickpunkt1_x, 100);
    EXPECT_DOUBLE_EQ(pw.klickpunkt3_y, 70);
    EXPECT_DOUBLE_EQ(pw.radius, 33);
    EXPECT_DOUBLE_EQ(pw.klickpunkt2_x, 55);
}

TEST_F(Ansicht, RollbalkenwerteUndGrenzen)
{
    pw.zoomfaktor = 2.0;
    pw.versatz_x = 123;
    const auto h = druck::rollbalkenwerte(true);
    EXPECT_EQ(h.seite, 1600);
    EXPECT_EQ(h.gross, 400);
    EXPECT_EQ(h.klein, 51);
    EXPECT_EQ(h.position, 123);
    EXPECT_EQ(druck::rollbalkenwerte(false).seite, 1200);

    // Scrolling right beyond 10000 - width x zoom stops at that limit.
    int32_t verschiebung = 0;
    pw.klickpunkt1_x = 50;
    ASSERT_TRUE(druck::rollbalken_geaendert(true, 9999, verschiebung));
    EXPECT_EQ(pw.versatz_x, 10000 - 1600);
    EXPECT_EQ(verschiebung, (8400 - 123) / 2);
    EXPECT_DOUBLE_EQ(druck::welt_x(pw.klickpunkt1_x), 123 + 50 * 2.0);
    // Locked while the bars are set by the program.
    druck::ansicht.rollbalken_gesperrt = 1;
    EXPECT_FALSE(druck::rollbalken_geaendert(true, 0, verschiebung));
    EXPECT_EQ(pw.versatz_x, 8400);
    druck::ansicht.rollbalken_gesperrt = 0;
    // The vertical bar right after a wheel zoom only clears the wheel flags.
    druck::ansicht.mausrad_zoom_erfolgt = 1;
    druck::ansicht.mausradzoom_aktiv = 1;
    EXPECT_FALSE(druck::rollbalken_geaendert(false, 500, verschiebung));
    EXPECT_EQ(druck::ansicht.mausrad_zoom_erfolgt, 0);
    EXPECT_EQ(druck::ansicht.mausradzoom_aktiv, 0);
    EXPECT_TRUE(druck::rollbalken_geaendert(false, 500, verschiebung));
    EXPECT_EQ(pw.versatz_y, 500);
}

TEST_F(Ansicht, ZentrierenBleibtImZeichenraum)
{
    pw.zoomfaktor = 2.0;
    druck::zentriere(5000, 9900);
    EXPECT_EQ(pw.versatz_y, 10000 - 1200);
    EXPECT_EQ(pw.versatz_x, 5000 - 800);
    druck::zentriere(10, 10);
    EXPECT_EQ(pw.versatz_x, 0);
    EXPECT_EQ(pw.versatz_y, 0);
}

TEST_F(Ansicht, Sichtbarkeitsvortests)
{
    auto& a = druck::ansicht;
    a.sichtfenster_links = 0, a.sichtfenster_rechts = 100, a.sichtfenster_oben = 0, a.sichtfenster_unten = 100;
    EXPECT_TRUE(druck::clip(-10, 50, 200, 60));
    EXPECT_FALSE(druck::clip(-10, 50, -5, 60));
    EXPECT_FALSE(druck::clip(110, 50, 120, 60));
    EXPECT_FALSE(druck::clip(10, -5, 20, -1));
    EXPECT_FALSE(druck::clip(10, 105, 20, 110));
    EXPECT_TRUE(druck::bogenclip(20, -30, 120, 50));
    EXPECT_FALSE(druck::bogenclip(10, 5, 120, 50));
    // All points outside, some left and some right: visible.
    pw.polygonpunkte_x[1] = -50, pw.polygonpunkte_y[1] = 50;
    pw.polygonpunkte_x[2] = 150, pw.polygonpunkte_y[2] = 60;
    EXPECT_TRUE(druck::polygonclip(2));
    pw.polygonpunkte_x[2] = -20;
    EXPECT_FALSE(druck::polygonclip(2));
    pw.polygonpunkte_x[3] = 50, pw.polygonpunkte_y[3] = 50;
    EXPECT_TRUE(druck::polygonclip(3));
    const double x[4] = {-5, -4, -3, -2}, y[4] = {0, 0, 10, 10};
    EXPECT_FALSE(druck::textclip(x, y));
    const double x2[4] = {-5, 40, 40, -5};
    EXPECT_TRUE(druck::textclip(x2, y));
}

TEST_F(Ansicht, TeilaufbauUndSichtfenster)
{
    // The update frame in pixels of the whole drawing, the view scrolled by
    // 50 x 30 pixels at zoom 2: moved by the offset, 20 pixels wider, kept.
    pw.zoomfaktor = 2;
    pw.versatz_x = 100;
    pw.versatz_y = 60;
    pw.aktualisierungsrahmen = {100, 100, 200, 150};
    auto r = druck::teilaufbau_ausschnitt();
    ASSERT_TRUE(r);
    EXPECT_EQ((std::vector<int32_t>{r->links, r->oben, r->rechts, r->unten}), (std::vector<int32_t>{30, 50, 170, 140}));
    EXPECT_EQ(pw.aktualisierungsrahmen.links, 30);
    EXPECT_EQ(pw.aktualisierungsrahmen.unten, 140);
    // Beyond the graphics coordinate range: the whole surface instead.
    pw.aktualisierungsrahmen = {100, 100, 40000, 150};
    EXPECT_FALSE(druck::teilaufbau_ausschnitt());

    // The culling window: the clip box 40 pixels wider, in world units.
    druck::sichtfenster_setzen(0, 10, 100, 50);
    const auto& a = druck::ansicht;
    EXPECT_EQ((std::vector<int32_t>{a.sichtfenster_links, a.sichtfenster_oben, a.sichtfenster_rechts, a.sichtfenster_unten}),
              (std::vector<int32_t>{-80, -60, 280, 180}));
}

// Zoomed far in and far from the origin, frames in pixels lie beyond 32
// bits: a selection's redraw frame comes clamped, and so does the view's
// offset. Worked out without overflow, frames stay in order and such a
// partial redraw becomes a full one.
TEST_F(Ansicht, FramesBeyond32BitsSaturateAndRedrawTheWholeSurface)
{
    // A selection 10 mm from the origin at 1E-9 mm a pixel, the view there.
    pw.zoomfaktor = 1e-9;
    pw.versatz_x = pw.versatz_y = 10;
    const int32_t gross = std::numeric_limits<int32_t>::max();
    pw.aktualisierungsrahmen = {gross, gross, gross, gross};
    EXPECT_FALSE(druck::teilaufbau_ausschnitt());

    // Scroll strips of a view 100 km from the origin at 1/1000 mm a pixel,
    // pens reaching beyond the 200 x 100 surface.
    pw.zoomfaktor = 1e-3;
    pw.versatz_x = pw.versatz_y = -100000000;
    for (const bool horizontal : {true, false})
        for (const int32_t verschiebung : {15, -15}) {
            SCOPED_TRACE(testing::Message() << horizontal << " " << verschiebung);
            const auto s = druck::rollstreifen(horizontal, verschiebung, 200, 100);
            for (const model::Tpixelrechteck& r : {s.neu, s.kante}) {
                EXPECT_LE(r.links, r.rechts);
                EXPECT_LE(r.oben, r.unten);
                pw.aktualisierungsrahmen = r;
                EXPECT_FALSE(druck::teilaufbau_ausschnitt());
            }
        }
}

// Views a drawing may hold, zoomed in beyond what the program allows and
// out to the ends of the offset's range: calling one keeps the zoom at the
// closest the view arithmetic holds and the scroll strips stay in order.
// Lines, Bezier curves and arcs in symbol and pattern styles that cross the
// view from ten billion pixels out draw within a bound of calls (worked out
// without overflow: the suite also runs under the sanitizers).
TEST_F(Ansicht, FerneAnsichtenUndZoomsHaltenDenZoomUndZeichnen)
{
    pw.weltbreite = pw.welthoehe = 0;
    const int32_t gross = std::numeric_limits<int32_t>::max(), klein = std::numeric_limits<int32_t>::min();
    struct Fall {
        double zoom;
        int32_t versatz_x, versatz_y;
        double zoom_danach;
    };
    const Fall faelle[] = {
        {1, 0, 0, 1},
        {1e-9, 2000000000, -2000000000, 1e-9},
        {1e-10, 2000000000, 2000000000, druck::kleinster_zoomfaktor},
        {1e-12, klein, gross, druck::kleinster_zoomfaktor},
        {1e-300, gross, klein, druck::kleinster_zoomfaktor},
        {1e-6, gross, gross, 1e-6},
        {1e3, klein, klein, 1e3},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(testing::Message() << f.zoom << " " << f.versatz_x << " " << f.versatz_y);
        pw.zoomfaktor = f.zoom;
        pw.versatz_x = f.versatz_x;
        pw.versatz_y = f.versatz_y;
        druck::ansicht_speichern(3);
        pw.ansichtsnamen[3] = QStringLiteral("Weit draußen");
        pw.zoomfaktor = 1;
        pw.versatz_x = pw.versatz_y = 0;
        druck::ansicht_aufrufen(3);
        EXPECT_EQ(pw.zoomfaktor, f.zoom_danach);
        EXPECT_EQ(pw.versatz_x, f.versatz_x);
        for (const bool horizontal : {true, false})
            for (const int32_t verschiebung : {15, -15}) {
                const auto streifen = druck::rollstreifen(horizontal, verschiebung, 160, 120);
                for (const model::Tpixelrechteck& r : {streifen.neu, streifen.kante}) {
                    EXPECT_LE(r.links, r.rechts);
                    EXPECT_LE(r.oben, r.unten);
                    pw.aktualisierungsrahmen = r;
                    druck::teilaufbau_ausschnitt();
                }
            }

        // The adders take view pixels: the elements cross this view.
        model::objektspeicher_initialisieren();
        model::schritte_zuruecksetzen();
        model::schritt_beginnen();
        const double weit = 1e10;
        for (const int16_t stil : {int16_t(95), int16_t(120), int16_t(11)}) {
            pw.aktueller_linienstil = stil;
            model::linie_hinzufuegen(0, -weit, 20, weit, 90);
            model::bezier_hinzufuegen(0, -weit, 0, 60, 200, 120, -100, weit, 60);
            model::bogen_hinzufuegen(0, 80, 60 + weit, weit, weit, 0, 360, 0);
        }
        model::undoschritt_setzen(pw.einfuegeposition, pw.undoschritt);
        Zaehlcanvas z(QSize(160, 120), 200000);
        render::stiftpixelbreiten_berechnen(pw.zoomfaktor);
        render::objekte_zeichnen(*z.canvas, 0, pw.objektanzahl, pw.versatz_x, pw.versatz_y, 160, 120, 0, 0, 160, 120,
                                 pw.zoomfaktor, 100);
        EXPECT_FALSE(z.erschoepft) << z.aufrufe << " calls";
    }
}

TEST_F(Ansicht, RollstreifenDeckenDasFreigelegteUndDieGegenkante)
{
    // Scrolled by 50 x 30 pixels at zoom 2 (offset 100, 60 world units); a
    // 200 x 100 surface moved by 15 pixels either way.
    pw.zoomfaktor = 2;
    pw.versatz_x = 100;
    pw.versatz_y = 60;
    struct Tfall {
        bool horizontal;
        int32_t verschiebung;
    };
    for (const Tfall f : {Tfall{true, 15}, Tfall{true, -15}, Tfall{false, 15}, Tfall{false, -15}}) {
        SCOPED_TRACE(testing::Message() << f.horizontal << " " << f.verschiebung);
        const auto s = druck::rollstreifen(f.horizontal, f.verschiebung, 200, 100);
        // Across the scroll both strips span the surface.
        const auto quer = [&](const model::Tpixelrechteck& r) {
            return f.horizontal ? std::vector<int32_t>{r.oben, r.unten} : std::vector<int32_t>{r.links, r.rechts};
        };
        const std::vector<int32_t> ganz = f.horizontal ? std::vector<int32_t>{30, 130} : std::vector<int32_t>{50, 250};
        EXPECT_EQ(quer(s.neu), ganz);
        EXPECT_EQ(quer(s.kante), ganz);
        // Along it: the new strip at the edge the content came in at, at
        // least the shift wide; the old frame's line at the other edge.
        const int32_t anfang = f.horizontal ? 50 : 30, ende = anfang + (f.horizontal ? 200 : 100);
        auto laengs = [&](const model::Tpixelrechteck& r) {
            return f.horizontal ? std::pair(r.links, r.rechts) : std::pair(r.oben, r.unten);
        };
        const auto [n0, n1] = laengs(s.neu);
        const auto [k0, k1] = laengs(s.kante);
        const int32_t zugabe = (n1 - n0) - 15;
        EXPECT_GE(zugabe, 0);
        EXPECT_EQ(k1 - k0, 1 + zugabe); // the same reach beyond the 20 pixels
        if (f.verschiebung > 0) {
            EXPECT_EQ(n1, ende);
            EXPECT_EQ(k0, anfang);
        } else {
            EXPECT_EQ(n0, anfang);
            EXPECT_EQ(k1, ende);
        }
    }
}

TEST_F(Ansicht, BildVerschiebenSchiebtGegenDieRollrichtung)
{
    QImage bild(4, 3, QImage::Format_RGB32);
    auto wert = [](int x, int y) { return qRgb(10 * x, 10 * y, 0); };
    auto neu = [&] {
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 4; ++x) bild.setPixel(x, y, wert(x, y));
    };
    neu();
    druck::bild_verschieben(bild, true, 1, 4, 3);
    EXPECT_EQ(bild.pixel(0, 2), wert(1, 2));
    EXPECT_EQ(bild.pixel(2, 0), wert(3, 0));
    neu();
    druck::bild_verschieben(bild, true, -2, 4, 3);
    EXPECT_EQ(bild.pixel(2, 1), wert(0, 1));
    EXPECT_EQ(bild.pixel(3, 1), wert(1, 1));
    neu();
    druck::bild_verschieben(bild, false, 1, 4, 3);
    EXPECT_EQ(bild.pixel(3, 0), wert(3, 1));
    EXPECT_EQ(bild.pixel(3, 1), wert(3, 2));
    neu();
    druck::bild_verschieben(bild, false, -1, 4, 3);
    EXPECT_EQ(bild.pixel(1, 2), wert(1, 1));
    EXPECT_EQ(bild.pixel(1, 1), wert(1, 0));
}

} // namespace
