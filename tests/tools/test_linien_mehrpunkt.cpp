// The line family's three- and four-point tools and the end of the input:
// arcs, Bézier curves, three-point circles, parallelograms, cones, stars,
// splines and polylines.

#include "werkzeugtest.h"

#include "model/objektspeicher.h"
#include "tools/linien.h"

using namespace model;

namespace {

// Plays clicks through the tools that need more than two points and reads the finished element
// back from the store. A test picks a function number with starten(), feeds view pixels to
// klicks() or bewegen(), and compares the record in world units through wx() and wy(), where world
// is view times 2 plus (100, 50). The click stages in pw and bildschirm_leer() then show whether
// the tool waits for a first point again and has taken its preview off the screen.
class Mehrpunkt : public Werkzeugtest {
protected:
    // Besides the test framework, the table loops call this again for each case, so options in pw
    // have to be set after it, not just before the loop.
    void SetUp() override
    {
        Werkzeugtest::SetUp();
        tools::linien_anmelden();
    }

    // Screen y grows downwards, so the sine is subtracted to make angles run counter-clockwise.
    // Rounding to whole pixels shifts the angle a little: 10 degrees at radius 40 around (200,
    // 150) gives (239, 143), which is really about 10.2 degrees.
    static std::pair<int, int> polar(int cx, int cy, double r, double grad)
    {
        const double a = grad * M_PI / 180;
        return {int(std::lround(cx + r * std::cos(a))), int(std::lround(cy - r * std::sin(a)))};
    }

    // With a wrong element count or a null record the caller gets a default record, so its
    // comparisons can go on without a null pointer.
    static const tbogendaten& einziger_bogen()
    {
        const auto a = aktuelle();
        EXPECT_EQ(a.size(), 1u);
        static tbogendaten leer;
        const tbogendaten* b = a.size() == 1 ? bogen_datensatz(a[0]) : nullptr;
        return b ? *b : leer;
    }

    static const Tpolygondaten& einziges_polygon()
    {
        const auto a = aktuelle();
        EXPECT_EQ(a.size(), 1u);
        static Tpolygondaten leer;
        const Tpolygondaten* p = a.size() == 1 ? polygon_datensatz(a[0]) : nullptr;
        return p ? *p : leer;
    }

    // atan2 yields -180 to 180; adding 360 and taking the remainder brings that to 0 up to, but
    // not including, 360. The offset (0, -60), straight up on screen, gives 90.
    static double winkel(double x, double y) { return std::fmod(std::atan2(-y, x) * 180 / M_PI + 360, 360); }
};

} // namespace

TEST_F(Mehrpunkt, ArcsRunCounterClockwiseOrClockwiseFromTheThirdToTheFourthRay)
{
    // Start ray at 350 degrees, cursor at 10 degrees: the counter-clockwise
    // arc is the short one through 0, the clockwise one the rest of the circle.
    struct Fall {
        // start and spanne are in degrees. The record runs counter-clockwise in both directions of
        // drawing, so the clockwise cases start at the fourth click: from 10 on through 340
        // degrees to 350.
        int funktion;
        double start, spanne;
    } faelle[] = {{5, 350, 20}, {11, 10, 340}, {6, 350, 20}, {12, 10, 340}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.funktion);
        SetUp();
        starten(f.funktion);
        klicks({{200, 150}, {240, 110}, polar(200, 150, 40, 350), polar(200, 150, 40, 10)});
        const tbogendaten& b = einziger_bogen();
        EXPECT_DOUBLE_EQ(b.mx, wx(200));
        EXPECT_DOUBLE_EQ(b.my, wy(150));
        // The start may be stored as -10 or as 350; both pass. The span is taken from the raw
        // angles, so the end has to lie above the start: 350 to 370 passes, 350 to 10 would give
        // -340. The tolerances absorb the pixel rounding in polar().
        EXPECT_NEAR(std::fmod(b.startwinkel + 360, 360), f.start, 0.5);
        EXPECT_NEAR(b.endwinkel - b.startwinkel, f.spanne, 1.0);
        EXPECT_EQ(pw.klickstufe1, 1);
        EXPECT_EQ(pw.klickstufe4, 0);
        EXPECT_EQ(pw.vorschaumodus, 0);
        EXPECT_TRUE(bildschirm_leer());
    }
}

TEST_F(Mehrpunkt, BezierCurveTakesStartEndAndTwoControlPoints)
{
    starten(10);
    klicks({{100, 100}, {200, 100}, {120, 50}, {180, 150}});
    const auto a = aktuelle();
    ASSERT_EQ(a.size(), 1u);
    const Tbezierdaten* b = bezier_datensatz(a[0]);
    ASSERT_NE(b, nullptr);
    // The click order differs from the record's order: the second click is the end and lands in
    // point 3, while the third and fourth clicks become the inner points 1 and 2.
    EXPECT_EQ(std::vector<double>({b->x0, b->y0, b->x1, b->y1, b->x2, b->y2, b->x3, b->y3}),
              std::vector<double>({wx(100), wy(100), wx(120), wy(50), wx(180), wy(150), wx(200), wy(100)}));
    EXPECT_EQ(b->farbe, 0x123456u);
    EXPECT_TRUE(bildschirm_leer());
}

TEST_F(Mehrpunkt, CircleAndArcThroughThreePoints)
{
    starten(15);
    klicks({{100, 100}, {200, 100}, {150, 150}});
    {
        // The three clicks lie 50 pixels from (150, 100), so the radius is 100 in world units. The
        // block keeps this b apart from the one declared for the arc below.
        const tbogendaten& b = einziger_bogen();
        EXPECT_NEAR(b.mx, wx(150), 1e-6);
        EXPECT_NEAR(b.my, wy(100), 1e-6);
        EXPECT_NEAR(b.rx, 100, 1e-6);
        EXPECT_FLOAT_EQ(b.endwinkel - b.startwinkel, 360);
    }
    EXPECT_TRUE(bildschirm_leer());

    SetUp();
    starten(14);
    klicks({{100, 100}, {150, 50}, {200, 100}});
    const tbogendaten& b = einziger_bogen();
    EXPECT_NEAR(b.mx, wx(150), 1e-6);
    EXPECT_NEAR(b.my, wy(100), 1e-6);
    // The clicks go from the left end over the top to the right end, which is clockwise. The
    // record holds the same upper half counter-clockwise, from 0 to 180; the middle click rules
    // out the lower half, 180 to 360.
    EXPECT_NEAR(b.startwinkel, 0, 1e-3);
    EXPECT_NEAR(b.endwinkel, 180, 1e-3);
    // The arc leaves its centre as point 1.
    EXPECT_NEAR(pw.klickpunkt1_x, 150, 1e-9);
    EXPECT_TRUE(bildschirm_leer());
}

TEST_F(Mehrpunkt, ParallelogramConeAndStarCorners)
{
    pw.erzeugen_als = 1;
    struct Fall {
        const char* name;
        int funktion;
        std::vector<std::pair<int, int>> klicks;
        std::vector<std::pair<double, double>> ecken;
    } faelle[] = {
        {"parallelogram", 44, {{100, 100}, {160, 100}, {180, 140}}, {{100, 100}, {160, 100}, {180, 140}, {120, 140}}},
        {"cone", 45, {{100, 100}, {160, 100}, {150, 140}}, {{100, 100}, {160, 100}, {150, 140}, {110, 140}}},
        // The third point on the bisector: point 4 equals point 3.
        {"cone to a triangle", 45, {{100, 100}, {160, 100}, {130, 140}}, {{100, 100}, {160, 100}, {130, 140}, {130, 140}}},
        // The second point is moved onto the nearer axis first.
        {"parallelogram off axis", 44, {{100, 100}, {160, 103}, {180, 140}},
         {{100, 100}, {160, 100}, {180, 140}, {120, 140}}},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        SetUp();
        pw.erzeugen_als = 1;
        starten(f.funktion);
        for (auto [x, y] : f.klicks) klick(x, y);
        const Tpolygondaten& p = einziges_polygon();
        // Four corners make five points because the first is repeated to close the outline; i % 4
        // below maps index 4 back to corner 0.
        ASSERT_EQ(p.anzahl, 5);
        for (int i = 0; i < 5; ++i) {
            EXPECT_NEAR(p.x[size_t(i)], wx(f.ecken[size_t(i % 4)].first), 1e-9);
            EXPECT_NEAR(p.y[size_t(i)], wy(f.ecken[size_t(i % 4)].second), 1e-9);
        }
        EXPECT_TRUE(bildschirm_leer());
    }
}

TEST_F(Mehrpunkt, StarWithFiveSpikes)
{
    pw.erzeugen_als = 1;
    pw.eckenzahl = 5;
    starten(46);
    // Centre, spike tip and inner radius: the tip is 60 pixels away and the third click 20. The
    // third click gives a distance but no direction, since it lies at 0 degrees, where no corner
    // is expected.
    klicks({{200, 150}, {200, 90}, {220, 150}});
    const Tpolygondaten& p = einziges_polygon();
    ASSERT_EQ(p.anzahl, 11);
    for (int i = 0; i < 10; ++i) {
        // Undoes the world mapping and takes the centre off. The first corner (500, 230) becomes
        // (0, -60): radius 60 at 90 degrees. Even indices are tips, odd ones inner corners, 36
        // degrees apart.
        const double dx = (p.x[size_t(i)] - 100) / 2 - 200, dy = (p.y[size_t(i)] - 50) / 2 - 150;
        EXPECT_NEAR(std::hypot(dx, dy), i % 2 ? 20 : 60, 1e-6);
        EXPECT_NEAR(winkel(dx, dy), std::fmod(90 + 36.0 * i, 360), 1e-3);
    }
    EXPECT_DOUBLE_EQ(p.x[10], p.x[0]);
    EXPECT_DOUBLE_EQ(p.y[10], p.y[0]);
    EXPECT_TRUE(bildschirm_leer());
}

TEST_F(Mehrpunkt, SplineCompletedByCancelTakesTheCursorPosition)
{
    pw.splinemodus = 1;
    starten(25);
    klicks({{100, 100}, {150, 60}, {200, 100}});
    bewegen(250, 140);
    EXPECT_TRUE(aktuelle().empty());
    // Cancel finishes the spline here instead of discarding it, and the last cursor position (250,
    // 140) becomes its fourth point.
    tools::linien_abbruch();
    const auto a = aktuelle();
    ASSERT_EQ(a.size(), 1u);
    EXPECT_EQ(objektart_lesen(a[0]), art_spline);
    const Tpolygondaten& p = *polygon_datensatz(a[0]);
    ASSERT_EQ(p.anzahl, 4);
    EXPECT_EQ(std::vector<double>({p.x[0], p.x[1], p.x[2], p.x[3]}),
              std::vector<double>({wx(100), wx(150), wx(200), wx(250)}));
    EXPECT_EQ(p.splinedefinition, 1);
    EXPECT_EQ(pw.klickstufe1, 1);
    EXPECT_EQ(pw.klickstufe2, 0);
    EXPECT_TRUE(bildschirm_leer());
}

TEST_F(Mehrpunkt, PolylineCompletedByCancelTakesOnlyTheClickedPoints)
{
    struct Fall {
        uint8_t erzeugen_als;
        // The second number is the expected element count: mode 1 stores one open polygon of three
        // points, mode 2 one line for each of the two segments.
        size_t elemente;
    } faelle[] = {{1, 1}, {2, 2}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(int(f.erzeugen_als));
        SetUp();
        pw.erzeugen_als = f.erzeugen_als;
        starten(8);
        klicks({{100, 100}, {150, 60}, {200, 100}});
        bewegen(250, 140);
        tools::linien_abbruch();
        const auto a = aktuelle();
        ASSERT_EQ(a.size(), f.elemente);
        if (f.erzeugen_als == 1) {
            const Tpolygondaten& p = *polygon_datensatz(a[0]);
            ASSERT_EQ(p.anzahl, 3);
            EXPECT_EQ(std::vector<double>({p.x[0], p.y[0], p.x[2], p.y[2]}),
                      std::vector<double>({wx(100), wy(100), wx(200), wy(100)}));
        } else {
            EXPECT_DOUBLE_EQ(linie_datensatz(a[1])->x2, wx(200));
            EXPECT_EQ(undoschritt_lesen(a[0]), undoschritt_lesen(a[1]));
        }
        EXPECT_EQ(pw.undoschritt, 1);
        EXPECT_TRUE(bildschirm_leer());
    }
}

TEST_F(Mehrpunkt, LeavingTheFunctionDropsCollectedPoints)
{
    for (int f : {8, 25}) {
        SCOPED_TRACE(f);
        SetUp();
        starten(f);
        klicks({{100, 100}, {150, 60}, {200, 100}});
        bewegen(220, 120);
        // This flag makes the same cancel handler discard the points it would otherwise turn into
        // an element.
        pw.abbruch_laeuft = 1;
        tools::linien_abbruch();
        pw.abbruch_laeuft = 0;
        EXPECT_TRUE(aktuelle().empty());
        EXPECT_EQ(pw.undoschritt, 0);
        EXPECT_EQ(pw.klickstufe1, 1);
        EXPECT_EQ(pw.klickstufe2, 0);
        EXPECT_TRUE(bildschirm_leer());
    }
}

TEST_F(Mehrpunkt, ClosedMultiPolylineMeetsAtMitredCorners)
{
    pw.erzeugen_als = 2;
    pw.mehrfachlinie_aktiv = 1;
    pw.mehrfachpolygonzug_geschlossen = 1;
    // Index 0 is the reference line and index 1 the parallel. Two lines along three sides give the
    // six elements expected below, the reference lines first.
    pw.mehrfachlinien_darstellen = {true, true, false, false, false, false};
    pw.mehrfachlinien_abstand[1] = 2000; // 2000 mm at 1:100, zoom 2: 10 pixels
    pw.mehrfachlinien_stil[1] = 3;
    pw.mehrfachlinien_stift[1] = 7;
    pw.mehrfachlinien_farbe[1] = 0xFF;
    starten(8);
    klicks({{100, 100}, {200, 100}, {150, 20}});
    bewegen(160, 30);
    EXPECT_FALSE(bildschirm_leer());
    tools::linien_abbruch();
    EXPECT_TRUE(bildschirm_leer());
    const auto a = aktuelle();
    ASSERT_EQ(a.size(), 6u);
    // Reference lines: the triangle itself, closed back to the first point.
    EXPECT_DOUBLE_EQ(linie_datensatz(a[2])->x2, wx(100));
    EXPECT_DOUBLE_EQ(linie_datensatz(a[2])->y2, wy(100));
    // The parallel: each piece starts where the one before ends, all round.
    for (size_t i = 3; i < 6; ++i) {
        const Tliniendaten& l = *linie_datensatz(a[i]);
        // The follower of the last parallel (5) is the first one (3), so the closing corner is
        // checked too. Sides merely shifted inwards would overshoot the corners and fail here.
        const Tliniendaten& n = *linie_datensatz(a[i == 5 ? 3 : i + 1]);
        EXPECT_NEAR(l.x2, n.x1, 1e-6);
        EXPECT_NEAR(l.y2, n.y1, 1e-6);
        EXPECT_EQ(l.linienstil, 3);
        EXPECT_EQ(l.stift, 7);
        EXPECT_EQ(l.farbe, 0xFFu);
    }
    // The first parallel runs 10 pixels from the base, on the inner side.
    EXPECT_NEAR(linie_datensatz(a[3])->y1, wy(90), 1e-6);
    EXPECT_EQ(pw.aktueller_linienstil, 2);
    EXPECT_EQ(pw.undoschritt, 1);
}

TEST_F(Mehrpunkt, CancelOfAnArcInStageFourCreatesNothing)
{
    starten(5);
    klicks({{200, 150}, {250, 150}, {240, 120}});
    bewegen(180, 120);
    EXPECT_EQ(pw.klickstufe4, 1);
    // Unlike the spline and the polyline, an arc with three points set is dropped on cancel.
    tools::linien_abbruch();
    EXPECT_TRUE(aktuelle().empty());
    EXPECT_EQ(pw.klickstufe1, 1);
    EXPECT_EQ(pw.klickstufe4, 0);
    EXPECT_EQ(pw.vorschaumodus, 0);
    EXPECT_TRUE(bildschirm_leer());
}

TEST_F(Mehrpunkt, WithTypedPointsTheArcsDirectionStillFollowsTheCursor)
{
    // Arcs (5, 6, 11): the fourth point follows the cursor; Bézier curve
    // (10): it stays where it was typed.
    const std::pair<int, bool> faelle[] = {{5, true}, {6, true}, {11, true}, {10, false}};
    for (auto [f, folgt] : faelle) {
        SCOPED_TRACE(f);
        SetUp();
        starten(f);
        klicks({{200, 150}, {250, 150}, {240, 120}});
        ASSERT_EQ(pw.klickstufe4, 1);
        // Set after the three clicks, so those still arrive as ordinary mouse input. The values 7
        // and 9 are far from the cursor, which shows who wrote point 4 last.
        pw.koordinateneingabe_aktiv = 1;
        pw.klickpunkt4_x = 7;
        pw.klickpunkt4_y = 9;
        bewegen(230, 160);
        EXPECT_EQ(pw.klickpunkt4_x, folgt ? 230 : 7);
        EXPECT_EQ(pw.klickpunkt4_y, folgt ? 160 : 9);
        tools::linien_loeschen();
        EXPECT_TRUE(bildschirm_leer());
    }
}
