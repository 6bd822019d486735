// The short functions that share the pointer tool's handlers.

#include "model/funktionen.h"
#include "zeigertest.h"

#include <cmath>

#include "model/elementzugriff.h"
#include "picking/fang.h"
#include "picking/pickingwerte.h"
#include "platform/oberflaeche.h"

using model::pw;

namespace {

// Sends single presses through the pointer handlers while pw.funktionsnummer selects another
// function, then checks the drawing, the selection and the stage. One-point functions finish
// within the stage 1 press, whereas two-point functions take their first point there and the next
// in stage 2. The function number has to be set before the press, since the handlers decide by it.
// Host callbacks are replaced by lambdas that record what they are given.
class Zeigereinklick : public Zeigertest {
protected:
    int32_t a = 0, b = 0;
    void SetUp() override
    {
        Zeigertest::SetUp();
        a = linie(100, 100, 200, 100);
        b = linie(100, 200, 200, 200);
    }
    // A press in stage 1 and a press in stage 2, as two clicks of a two-point function.
    static void zwei_klicks(int x1, int y1, int x2, int y2)
    {
        picking::pfeil_bewegung1(x1, y1);
        picking::pfeil_klick1(x1, y1);
        picking::pfeil_bewegung2(x2, y2);
        picking::pfeil_klick2(x2, y2);
    }
    // The move comes first so that the tool has seen the position before the press, as with a real
    // mouse.
    static void druck(int x, int y)
    {
        picking::pfeil_bewegung1(x, y);
        picking::pfeil_klick1(x, y);
    }
    // Stage 2 has handlers of its own, so the second and further points must come through here.
    static void druck2(int x, int y)
    {
        picking::pfeil_bewegung2(x, y);
        picking::pfeil_klick2(x, y);
    }
    // Gives the start x of the current lines and passes over elements that have no line record.
    static std::vector<double> x1_aktuell()
    {
        std::vector<double> r;
        for (int32_t p : aktuelle())
            if (const auto* l = model::linie_datensatz(p)) r.push_back(l->x1);
        return r;
    }
};

TEST_F(Zeigereinklick, SpiegelnOhneUndMitKopie)
{
    ziehen(90, 90, 250, 150);  // selects a
    ASSERT_EQ(gewaehlt(), std::vector<int32_t>{a});
    pw.funktionsnummer = model::fnr::spiegeln_mit_kopie;
    zwei_klicks(300, 0, 300, 400);
    // The axis is x = 300, so 100 becomes 500 and 200 becomes 400. The list holds a, b and then
    // the copy, which is also what remains selected.
    EXPECT_EQ(x1_aktuell(), (std::vector<double>{100, 100, 500}));
    EXPECT_EQ(pw.funktionsnummer, 100);
    EXPECT_EQ(pw.klickstufe1, 1);
    ASSERT_EQ(gewaehlt().size(), 1u);
    EXPECT_DOUBLE_EQ(model::linie_datensatz(gewaehlt()[0])->x2, 400);
    model::schritt_zurueck();  // one undo removes the copy
    EXPECT_EQ(x1_aktuell(), (std::vector<double>{100, 100}));

    model::auswahl_aufheben(pw.funktionsnummer);
    // The selection is made by hand here, which takes both the mark on the element and the global
    // flag.
    model::auswahlmarke_setzen(b, 1);
    pw.auswahl_vorhanden = 1;
    pw.funktionsnummer = model::fnr::spiegeln_ohne_kopie;
    zwei_klicks(0, 300, 400, 300);  // horizontal axis at y = 300
    // The mirrored line is found through the selection, not through b, so the test does not depend
    // on where it is stored. Its y is 300 + (300 - 200) = 400, and the count of two shows that no
    // copy was left.
    const auto l = gewaehlt();
    ASSERT_EQ(l.size(), 1u);
    EXPECT_DOUBLE_EQ(model::linie_datensatz(l[0])->y1, 400);
    EXPECT_EQ(aktuelle().size(), 2u);
}

TEST_F(Zeigereinklick, PolygonzaunWaehltUmschlosseneUndErweitert)
{
    pw.funktionsnummer = model::fnr::polygonfoermig_markieren;
    druck(50, 50);
    druck2(250, 50);
    druck2(250, 150);
    druck2(50, 150);
    EXPECT_EQ(pw.polygonpunktanzahl, 4);
    // Cancelling closes the fence and carries out the selection instead of discarding the points.
    // The rectangle reaches down to y = 150, so it holds a at y = 100 but not b at y = 200.
    picking::pfeil_abbruch();
    EXPECT_EQ(gewaehlt(), std::vector<int32_t>{a});
    EXPECT_EQ(pw.funktionsnummer, 139);
    EXPECT_EQ(pw.klickstufe1, 1);

    pw.polygonauswahl_erweitern = 1;  // the next fence adds
    druck(50, 180);
    druck2(250, 180);
    // At y = 200 this triangle spans x from 75 to 225 and so encloses b, which runs from 100 to
    // 200.
    druck2(150, 260);
    picking::pfeil_abbruch();
    EXPECT_EQ(gewaehlt(), (std::vector<int32_t>{a, b}));

    pw.polygonauswahl_erweitern = 0;  // and this one replaces
    druck(50, 180);
    druck2(250, 180);
    druck2(150, 260);
    picking::pfeil_abbruch();
    EXPECT_EQ(gewaehlt(), std::vector<int32_t>{b});
}

// The grid origin set with the tool is the one the grid snap uses.
TEST_F(Zeigereinklick, GridOriginSetWithTheToolMovesTheGridSnap)
{
    platform::oberflaeche().startparameter = [] {};
    pw.versatz_x = 1000;
    pw.versatz_y = 0;
    pw.zoomfaktor = 2;
    pw.funktionsnummer = model::fnr::ursprung_setzen;
    // Only the grid origin is to move, the coordinate origin stays.
    pw.koordinatenursprung_setzen = 0;
    pw.rasterursprung_setzen = 1;
    druck(11, 21); // world (1022, 42)
    pw.rasterfang = 1;
    pw.rasterwinkel = 0;
    pw.rasterabstand_x = pw.rasterabstand_y = 20; // 10 pixels
    struct Fall {
        int X, Y;
        double x, y;
    };
    // Grid points lie 10 pixels apart starting at (11, 21), so x can be 1, 11, 21, 31 or 41 and y
    // 1, 11, 21 or 31. From (39, 14) the nearest is (41, 11). Positions and results are in pixels,
    // not world units.
    for (const Fall& f : {Fall{23, 33, 21, 31}, Fall{9, 19, 11, 21}, Fall{39, 14, 41, 11}}) {
        double x = 0, y = 0;
        picking::fangpunkt_suchen(f.X, f.Y, x, y);
        EXPECT_DOUBLE_EQ(x, f.x) << f.X << "," << f.Y;
        EXPECT_DOUBLE_EQ(y, f.y) << f.X << "," << f.Y;
    }
}

TEST_F(Zeigereinklick, UrsprungRasterursprungUndReferenzpunkt)
{
    int neustarts = 0;
    platform::oberflaeche().startparameter = [&] { ++neustarts; };
    pw.versatz_x = 1000;
    pw.zoomfaktor = 2;
    pw.funktionsnummer = model::fnr::ursprung_setzen;
    pw.koordinatenursprung_setzen = 1;
    pw.rasterursprung_setzen = 1;
    // One press sets both origins, at x = 10 * 2 + 1000 = 1020 and y = 20 * 2 = 40.
    druck(10, 20);
    EXPECT_DOUBLE_EQ(pw.nullpunkt_x, 1020);
    EXPECT_DOUBLE_EQ(pw.nullpunkt_y, 40);
    EXPECT_DOUBLE_EQ(pw.rasterursprung_x, 1020);
    EXPECT_DOUBLE_EQ(pw.rasterursprung_y, 40);
    EXPECT_EQ(pw.funktionsnummer, 132);
    EXPECT_EQ(pw.klickstufe1, 1);

    pw.funktionsnummer = model::fnr::referenzpunkt_setzen;
    // The world position 30 * 2 + 1000 = 1060 is divided by the zoom before it is stored, giving
    // 530.
    druck(30, 40);
    EXPECT_DOUBLE_EQ(pw.referenzpunkt_x, 530);  // world / zoom
    EXPECT_DOUBLE_EQ(pw.referenzpunkt_y, 40);
    EXPECT_DOUBLE_EQ(pw.nullpunkt_x, 1020);     // origins untouched
    EXPECT_EQ(neustarts, 2);
}

TEST_F(Zeigereinklick, FarbeUndEigenschaftenAufnehmen)
{
    model::objekt_umfaerben(a, 0x0000FF);
    model::objekt_linienstil_setzen(a, 3);
    pw.funktionsnummer = model::fnr::farbe_auswaehlen;
    druck(150, 100);
    EXPECT_EQ(pw.linienfarbe, TColor(0x0000FF));
    EXPECT_EQ(pw.flaechenfarbe, TColor(0x0000FF));
    EXPECT_TRUE(gewaehlt().empty());
    EXPECT_EQ(pw.funktionsnummer, 130);

    // Reset first, so that the colour found below can only come from the next press.
    pw.linienfarbe = 0;
    pw.funktionsnummer = model::fnr::eigenschaften_auswaehlen;
    druck(150, 100);
    EXPECT_EQ(pw.linienfarbe, TColor(0x0000FF));
    EXPECT_EQ(pw.aktueller_linienstil, 3);
    druck(600, 600);  // nothing hit: nothing changes
    EXPECT_EQ(pw.linienfarbe, TColor(0x0000FF));
}

TEST_F(Zeigereinklick, EigenschaftenUebertragenJeKlickEinSchritt)
{
    model::objekt_umfaerben(a, 0x00FF00);
    const int32_t c = linie(100, 300, 200, 300);
    pw.funktionsnummer = model::fnr::eigenschaften_uebertragen;
    druck(150, 100);  // source
    EXPECT_EQ(pw.klickstufe2, 1);
    // Kept for the comparison below: two presses that hit make two steps, and the one into empty
    // space makes none.
    const int8_t schritt = pw.undoschritt;
    druck2(150, 200);
    druck2(600, 600);  // empty space keeps the source
    EXPECT_EQ(pw.klickstufe2, 1);
    druck2(150, 300);
    EXPECT_EQ(pw.undoschritt, schritt + 2);
    for (int32_t p : aktuelle()) {
        // Starts with a colour that is not expected, so a failed read cannot pass.
        TColor f = 1;
        model::farbe_lesen(p, f);
        EXPECT_EQ(f, TColor(0x00FF00)) << p;
    }
    model::schritt_zurueck();
    TColor f = 0;
    // Finds the third line by its height, not by its old position. Undo takes back the last
    // transfer only, so this line has its former colour again.
    for (int32_t p : aktuelle())
        if (model::linie_datensatz(p)->y1 == 300) model::farbe_lesen(p, f);
    EXPECT_EQ(f, TColor(0));
    (void)c;
}

TEST_F(Zeigereinklick, ZentrierterZoomUndPunktfenster)
{
    std::vector<double> fenster;
    platform::oberflaeche().ausschnitt_einpassen = [&](double x1, double y1, double x2, double y2) {
        fenster = {x1, y1, x2, y2};
    };
    pw.funktionsnummer = model::fnr::lupe;
    pw.zoommodus = 1;
    ziehen(100, 100, 130, 120);
    // The first point is the centre and the drag gives half the size: 30 and 20 units to each side
    // of (100, 100).
    EXPECT_EQ(fenster, (std::vector<double>{70, 80, 130, 120}));
    EXPECT_EQ(pw.funktionsnummer, 107);
    EXPECT_EQ(pw.klickstufe1, 1);

    pw.zoommodus = 0;
    ziehen(50, 60, 50, 60);
    // A drag without movement still passes on a window of 1 by 1, never one without size.
    EXPECT_EQ(fenster, (std::vector<double>{50, 60, 51, 61}));
}

TEST_F(Zeigereinklick, ParallelDrehenZurReferenzlinie)
{
    const int32_t d = linie(100, 100, 200, 0);  // 45 degrees up from the start of a
    ziehen(90, 90, 250, 150);                   // selects a
    ASSERT_EQ(gewaehlt(), std::vector<int32_t>{a});
    pw.funktionsnummer = model::fnr::paralleldrehen;
    druck(180, 100);
    EXPECT_EQ(pw.gewaehlte_position, a);
    // The first press picks the line to turn, this one the reference line d, which is kept in
    // zweite_position. Line a keeps its length of 100 and turns about (100, 100), where the two
    // meet, so its end moves to about (170.7, 29.3).
    druck2(150, 50);
    EXPECT_EQ(picking::pickingwerte.zweite_position, d);
    const auto l = gewaehlt();
    ASSERT_EQ(l.size(), 1u);
    const auto* s = model::linie_datensatz(l[0]);
    EXPECT_NEAR(s->x1, 100, 1e-6);
    EXPECT_NEAR(s->y1, 100, 1e-6);
    EXPECT_NEAR(s->x2, 100 + 100 / std::sqrt(2.0), 1e-3);
    EXPECT_NEAR(s->y2, 100 - 100 / std::sqrt(2.0), 1e-3);
    EXPECT_EQ(pw.klickstufe1, 1);
}

} // namespace
