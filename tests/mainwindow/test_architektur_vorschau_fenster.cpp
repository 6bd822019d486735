// What the architecture tools draw while the cursor moves: the crosshair of
// the first stage, the outline of the wall, room, opening, door or window of
// the second, looked for in the pixels of the drawing surface; every outline
// is gone again when the input ends.

#include "fenster_test.h"

#include <QComboBox>
#include <QImage>
#include <QKeyEvent>
#include <QRadioButton>
#include <array>
#include <map>
#include <cmath>

#include "mainwindow/zeichenflaeche.h"
#include "model/elementdaten.h"
#include "model/elementzugriff.h"
#include "model/objektspeicher.h"
#include "model/programmwerte.h"
#include "tools/architektur.h"

using model::pw;

namespace {

class ArchitekturVorschau : public Fenstertest {
protected:
    void vorbereiten()
    {
        bereit();
        pw.fangen_aktiv = 0;
        pw.fadenkreuz_gross = 0; // the small crosshair: outlines are looked for away from it
        knopf("Toolbutton76");
        // Thick walls and wide parts (metres, as a German user types them), so
        // that their outlines are pixels apart.
        for (auto [name, text] : {std::pair{"ComboBox14", "1,5"}, {"ComboBox16", "5"}, {"ComboBox17", "5"}}) {
            auto* k = fenster->findChild<QComboBox*>(QLatin1String(name));
            ASSERT_TRUE(k && k->isVisible()) << name;
            k->setEditText(QLatin1String(text));
        }
    }
    void bewegen(int x, int y)
    {
        pw.fadenkreuz_ungueltig = 0;
        maus(QEvent::MouseMove, x, y);
        QApplication::processEvents();
    }
    void klick(int x, int y)
    {
        bewegen(x, y);
        maus(QEvent::MouseButtonPress, x, y);
        maus(QEvent::MouseButtonRelease, x, y);
        QApplication::processEvents();
    }
    void escape()
    {
        QKeyEvent e(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(fenster->Zeichenflaeche(), &e);
        QApplication::processEvents();
    }
    const QImage& bild() const { return fenster->Zeichenflaeche()->bild(); }
    // The picture as a full redraw leaves it, to compare with.
    QImage neu_gezeichnet()
    {
        fenster->Figurzeichnen();
        return bild().copy();
    }
    // Pixels that differ from `vorher` in the rectangle (x1, y1)-(x2, y2).
    int geaendert(const QImage& vorher, int x1, int y1, int x2, int y2) const
    {
        int n = 0;
        for (int y = std::max(0, y1); y <= std::min(y2, bild().height() - 1); ++y)
            for (int x = std::max(0, x1); x <= std::min(x2, bild().width() - 1); ++x)
                if (bild().pixel(x, y) != vorher.pixel(x, y)) ++n;
        return n;
    }
    // Whether the outline passes the point (within a pixel).
    bool bei(const QImage& vorher, double x, double y) const
    {
        const int ix = int(std::lround(x)), iy = int(std::lround(y));
        return geaendert(vorher, ix - 1, iy - 1, ix + 1, iy + 1) > 0;
    }
    void seite(int item) { klicken(fenster->findChild<QRadioButton*>(QStringLiteral("RadioGroup1_%1").arg(item))); }
};

} // namespace

// Stage 1 of a wall: the crosshair follows the cursor and goes when the
// cursor leaves the surface. Stage 2: the wall's closed outline (no axis) on
// the reference side; another "Bezugspunkt" moves it at once, the cursor
// still; the room's two rectangles by the same sides.
TEST_F(ArchitekturVorschau, WallAndRoomOutlinesFollowTheReferenceSide)
{
    vorbereiten();
    knopf_klicken("ToolButton135");
    ASSERT_EQ(pw.funktionsnummer, 701);
    const QImage leer = neu_gezeichnet();
    bewegen(150, 150);
    EXPECT_TRUE(bei(leer, 153, 150));
    // Beyond the surface's right edge: the crosshair goes; back, it shows.
    bewegen(fenster->Zeichenflaeche()->width() + 20, 150);
    EXPECT_EQ(geaendert(leer, 140, 140, 160, 160), 0);
    bewegen(150, 150);
    EXPECT_TRUE(bei(leer, 153, 150));

    klick(100, 200);
    bewegen(300, 200);
    const double d = tools::architekturwerte.wanddicke_pixel;
    ASSERT_GT(d, 3);
    ASSERT_LT(d, 60);
    struct Tseite {
        int item;              // "Links", "Mitte", "Rechts"
        double a, b;           // y of faces A and B
    };
    // Walking to the right the right-hand side is down the screen.
    const Tseite seiten[] = {{1, 200 + d, 200 - d}, {0, 200 + 2 * d, 200}, {2, 200, 200 - 2 * d}};
    for (const Tseite& s : seiten) {
        SCOPED_TRACE(s.item);
        seite(s.item);
        EXPECT_TRUE(bei(leer, 200, s.a));
        EXPECT_TRUE(bei(leer, 200, s.b));
        EXPECT_TRUE(bei(leer, 100, (s.a + s.b) / 2)) << "the cap at the start";
        // Nothing between the faces: the axis is not drawn.
        EXPECT_EQ(geaendert(leer, 150, int(std::ceil(std::min(s.a, s.b))) + 2, 250,
                           int(std::floor(std::max(s.a, s.b))) - 2),
                  0);
    }
    escape();
    EXPECT_TRUE(bild() == neu_gezeichnet()) << "an outline stayed";

    // The wall chain: the same outline for its first wall and, from the end
    // clicked, for the next one.
    knopf_klicken("ToolButton145");
    ASSERT_EQ(pw.funktionsnummer, 702);
    seite(1);
    klick(100, 200);
    bewegen(300, 200);
    EXPECT_TRUE(bei(leer, 200, 200 - d));
    EXPECT_TRUE(bei(leer, 200, 200 + d));
    klick(300, 200);
    ASSERT_EQ(pw.klickstufe2, 1);
    const QImage erste = neu_gezeichnet();
    bewegen(300, 350);
    EXPECT_TRUE(bei(erste, 300 - d, 300));
    EXPECT_TRUE(bei(erste, 300 + d, 300));
    EXPECT_EQ(geaendert(erste, int(300 - d) + 2, 290, int(300 + d) - 2, 310), 0) << "no axis";
    escape();
    EXPECT_TRUE(bild() == neu_gezeichnet()) << "an outline stayed";

    // The room: the clicked rectangle and one grown or shrunk.
    knopf_klicken("ToolButton700");
    ASSERT_EQ(pw.funktionsnummer, 700);
    struct Traum {
        int item;
        std::vector<double> oben; // y of the top edges drawn
        double frei;              // a y between them that stays empty
    };
    const Traum raeume[] = {{1, {100 - d, 100 + d}, 100}, {0, {100, 100 - 2 * d}, 100 - d}, {2, {100, 100 + 2 * d}, 100 + d}};
    for (const Traum& r : raeume) {
        SCOPED_TRACE(r.item);
        seite(r.item);
        klick(100, 100);
        bewegen(300, 250);
        for (double y : r.oben) EXPECT_TRUE(bei(leer, 200, y)) << y;
        EXPECT_FALSE(bei(leer, 200, r.frei));
        escape();
        EXPECT_TRUE(bild() == neu_gezeichnet()) << "an outline stayed";
    }
}

// Openings, doors and windows on a wall: the opening's outline goes as deep
// as the cursor (a niche) up to the wall's thickness; the door's leaf opens
// to the side of the cursor and flips with it; no outline leaves the wall,
// however far the cursor goes.
TEST_F(ArchitekturVorschau, OpeningDoorAndWindowOutlinesStayOnTheWall)
{
    vorbereiten();
    seite(1); // "Mitte"
    knopf_klicken("ToolButton135");
    klick(100, 200);
    klick(500, 200);
    const double d = tools::architekturwerte.wanddicke_pixel;
    ASSERT_GT(d, 3);
    neu_gezeichnet();
    const int unten = int(200 + d), oben = int(200 - d);

    // A niche 4 pixels deep from face y = 200 + d; beyond face B the whole wall.
    knopf_klicken("ToolButton147");
    ASSERT_EQ(pw.funktionsnummer, 703);
    klick(150, unten);
    ASSERT_EQ(pw.klickstufe2, 1);
    // The picture with the wall picked, before the outline follows the cursor.
    QImage wand = bild().copy();
    bewegen(250, unten - 4);
    EXPECT_TRUE(bei(wand, 200, unten - 4));
    EXPECT_EQ(geaendert(wand, 160, oben - 1, 240, oben + 1), 0);
    bewegen(250, oben - 30);
    EXPECT_TRUE(bei(wand, 200, oben));
    EXPECT_EQ(geaendert(wand, 160, unten - 5, 240, unten - 3), 0);
    escape();
    EXPECT_TRUE(bild() == neu_gezeichnet());

    // The door's leaf on the cursor's side, flipping with it.
    knopf_klicken("ToolButton157");
    ASSERT_EQ(pw.funktionsnummer, 704);
    klick(200, unten);
    ASSERT_EQ(pw.klickstufe2, 1);
    wand = bild().copy();
    bewegen(260, unten + 40);
    const int breite = int(tools::architekturwerte.tuerbreite_pixel);
    ASSERT_GT(breite, 5);
    EXPECT_GT(geaendert(wand, 100, unten + 3, 500, unten + breite), 0) << "the leaf below";
    EXPECT_EQ(geaendert(wand, 100, oben - breite, 500, oben - 3), 0);
    bewegen(260, oben - 40);
    EXPECT_GT(geaendert(wand, 100, oben - breite, 500, oben - 3), 0) << "the leaf above";
    EXPECT_EQ(geaendert(wand, 100, unten + 3, 500, unten + breite), 0);
    // Far beyond the wall's end the door stays on the wall.
    bewegen(620, unten + 40);
    EXPECT_EQ(geaendert(wand, 503, oben - breite, 610, unten + breite), 0);
    escape();
    EXPECT_TRUE(bild() == neu_gezeichnet());

    // The window: its outline and the centre line on the axis.
    knopf_klicken("ToolButton168");
    ASSERT_EQ(pw.funktionsnummer, 705);
    klick(200, unten);
    ASSERT_EQ(pw.klickstufe2, 1);
    wand = bild().copy();
    bewegen(260, unten + 40);
    EXPECT_GT(geaendert(wand, 100, 199, 500, 201), 0) << "the centre line";
    EXPECT_GT(geaendert(wand, 100, oben - 1, 500, oben + 1), 0);
    bewegen(620, unten + 40);
    EXPECT_EQ(geaendert(wand, 503, oben - 3, 610, unten + 3), 0);
    escape();
    EXPECT_TRUE(bild() == neu_gezeichnet());
}

// Every wall the tool draws merges the walls of its layer: a single wall is
// its two faces and two caps around a fill of seven corners; at a corner, a
// tee and a crossing the outlines open where another wall joins, so that no
// outline runs through a wall; "Wände berechnen" gives the same again.
TEST_F(ArchitekturVorschau, WallMergeOfTheLayerAfterEveryWall)
{
    vorbereiten();
    seite(1); // "Mitte"
    using Twand = std::array<int, 4>;
    struct Tfall {
        const char* name;
        std::vector<Twand> waende;
        size_t umrisse; // outline lines after the merge
    };
    const Tfall faelle[] = {
        {"single wall", {{100, 200, 400, 200}}, 4},
        {"corner", {{100, 100, 300, 100}, {300, 100, 300, 300}}, 6},
        {"tee", {{100, 200, 400, 200}, {250, 200, 250, 400}}, 8},
        {"crossing", {{100, 200, 400, 200}, {250, 50, 250, 350}}, 12},
    };
    auto art = [](model::Tobjektart a) {
        std::vector<int32_t> r;
        for (int32_t p = 1; p <= pw.objektanzahl; ++p)
            if (model::objekt_aktuell(p) && model::objektart_lesen(p) == a) r.push_back(p);
        return r;
    };
    auto vx = [](double w) { return (w - pw.versatz_x) / pw.zoomfaktor; };
    auto vy = [](double w) { return (w - pw.versatz_y) / pw.zoomfaktor; };
    for (const Tfall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        model::objektspeicher_initialisieren();
        model::schritte_zuruecksetzen();
        knopf_klicken("ToolButton135");
        for (const Twand& w : fall.waende) {
            klick(w[0], w[1]);
            klick(w[2], w[3]);
        }
        const double d = tools::architekturwerte.wanddicke_pixel;
        for (bool berechnen : {false, true}) {
            if (berechnen) knopf("Wndeberechnen1");
            const auto umrisse = art(model::art_wandumriss);
            EXPECT_EQ(umrisse.size(), fall.umrisse);
            // No outline runs inside a wall (half a pixel off its faces).
            for (int32_t u : umrisse) {
                double x1, y1, x2, y2;
                model::linienendpunkte_lesen(u, x1, y1, x2, y2);
                const double mx = vx((x1 + x2) / 2), my = vy((y1 + y2) / 2);
                for (const Twand& w : fall.waende) {
                    const double l = std::min(w[0], w[2]) - (w[1] == w[3] ? 0 : d) + 0.5;
                    const double r = std::max(w[0], w[2]) + (w[1] == w[3] ? 0 : d) - 0.5;
                    const double o = std::min(w[1], w[3]) - (w[0] == w[2] ? 0 : d) + 0.5;
                    const double un = std::max(w[1], w[3]) + (w[0] == w[2] ? 0 : d) - 0.5;
                    EXPECT_FALSE(mx > l && mx < r && my > o && my < un) << "an outline through a wall at " << mx << ","
                                                                        << my;
                }
            }
            // Each wall's fill: seven corners, the ends' midpoints third and sixth.
            const auto fuellungen = art(model::art_polygon);
            ASSERT_EQ(fuellungen.size(), fall.waende.size());
            for (int32_t f : fuellungen) {
                const auto* p = model::polygon_datensatz(f);
                ASSERT_EQ(p->anzahl, 7);
                EXPECT_NEAR(p->x[2], (p->x[1] + p->x[3]) / 2, 1e-6);
                EXPECT_NEAR(p->y[5], (p->y[4] + p->y[0]) / 2, 1e-6);
                EXPECT_NEAR(p->x[6], p->x[0], 1e-9);
                EXPECT_NEAR(p->y[6], p->y[0], 1e-9);
            }
        }
        // No cut line is left behind.
        for (int32_t u : art(model::art_wandumriss)) {
            int16_t stil = 0;
            model::linienstil_lesen(u, stil);
            EXPECT_NE(stil, 127);
        }
    }
    // The merge keeps to the layer drawn on: a wall crossing one of another
    // layer opens neither outline, and the current layer stays.
    model::objektspeicher_initialisieren();
    model::schritte_zuruecksetzen();
    const uint8_t ebene = pw.aktuelle_ebene;
    const uint8_t andere = ebene == 2 ? 3 : 2;
    klick(100, 200);
    klick(400, 200);
    pw.aktuelle_ebene = andere;
    klick(250, 50);
    klick(250, 350);
    EXPECT_EQ(pw.aktuelle_ebene, andere);
    std::map<int, int> je_ebene;
    for (int32_t u : art(model::art_wandumriss)) {
        uint8_t e = 0;
        model::ebene_lesen(u, e);
        ++je_ebene[e];
    }
    EXPECT_EQ(je_ebene, (std::map<int, int>{{ebene, 4}, {andere, 4}}));
    pw.aktuelle_ebene = ebene;

    // "Wände berechnen" on an empty drawing changes nothing and says nothing.
    model::objektspeicher_initialisieren();
    model::schritte_zuruecksetzen();
    meldungen.clear();
    knopf("Wndeberechnen1");
    EXPECT_EQ(pw.objektanzahl, 0);
    EXPECT_TRUE(meldungen.empty());
}
