// Geometry and number helpers against tables of known values.

#include "model/funktionen.h"
#include "modelltest.h"

#include <cmath>
#include <optional>

#include "model/anschluesse.h"
#include "model/berechnungen.h"
#include "model/elementzugriff.h"
#include "model/modellwerte.h"
#include "model/planwerte.h"
#include "model/zahltext.h"
#include "platform/system.h"

using namespace model;

// Adds nothing to the base fixture. Many of the functions take input from pw or leave results
// there, so the tests set the pw values they depend on before the call.
class Berechnungen : public Modelltest {};

TEST_F(Berechnungen, SineAndCosineInDegrees)
{
    EXPECT_NEAR(sinus_grad(30), 0.5, 1e-15);
    EXPECT_NEAR(kosinus_grad(60), 0.5, 1e-15);
    EXPECT_NEAR(sinus_grad(90), 1, 1e-15);
    EXPECT_NEAR(kosinus_grad(180), -1, 1e-15);
    EXPECT_NEAR(sinus_grad(-90), -1, 1e-15);
}

TEST_F(Berechnungen, DirectionAngles)
{
    // Angles run counter-clockwise as seen on the screen, where y points down: a step to y = -1 is
    // 90 degrees. Equal points have no direction and give 0. The last row rises by 1 over a width
    // of root 3, which is 30 degrees.
    struct Fall {
        double x1, y1, x2, y2;
        float winkel;
    } faelle[] = {
        {5, 5, 5, 5, 0},   {0, 0, 0, -1, 90},  {0, 0, 0, 1, 270},  {0, 0, -1, 0, 180}, {0, 0, 1, 0, 0},
        {0, 0, 1, -1, 45}, {0, 0, -1, -1, 135}, {0, 0, -1, 1, 225}, {0, 0, 1, 1, 315},
        {2, 2, 2 + std::sqrt(3.0), 1, 30},
    };
    for (const Fall& f : faelle) {
        // No direction has the angle -1, so a function that leaves its result unset is noticed.
        float w = -1;
        richtungswinkel_berechnen(w, f.x1, f.y1, f.x2, f.y2);
        EXPECT_NEAR(w, f.winkel, 1e-4) << f.x2 << "," << f.y2;
    }
    float w = 0;
    // The rotation is subtracted and the result brought back into the range from 0: a horizontal
    // line gives 0 - 30, reported as 330.
    pw.koordinatendrehung = 30;
    winkel_im_koordinatensystem_berechnen(w, 0, 0, 10, 0);
    EXPECT_NEAR(w, 330, 1e-3);
}

// Only the ellipse variants turn a direction into a parameter angle, and
// only on the ellipse they are given: whatever tool runs and whatever arc a
// hit test read last, every other angle stays the plain direction.
TEST_F(Berechnungen, EllipseAnglesTakeTheGivenRadiiOnly)
{
    // The test overwrites the tool number, the helper vector and the arc angles, so it keeps their
    // values and puts them back at the end.
    const int alte_funktion = pw.funktionsnummer;
    const double alt_x = modellwerte.hilfsvektor_x, alt_y = modellwerte.hilfsvektor_y;
    const auto alte_bogenwinkel = pw.bogenwinkel;
    // A hit test's leftovers of some other arc.
    modellwerte.hilfsvektor_x = 5;
    modellwerte.hilfsvektor_y = 1;
    // The ways to get an angle: two plain ones, one through three arc points, and two that are
    // given the radii of an ellipse.
    enum class Weg { richtung, koordinatensystem, dreipunktbogen, ellipse, ellipse_koordinatensystem };
    // From (0, 0) to (2, -1): 26.57 degrees as a direction, 45 on a 2:1 ellipse.
    const float eben = float(std::atan(0.5) * 180 / M_PI), ellipse = 45;
    auto messen = [](Weg weg, double rx, double ry) {
        float w = -1;
        switch (weg) {
        case Weg::richtung: richtungswinkel_berechnen(w, 0, 0, 2, -1); break;
        case Weg::koordinatensystem: winkel_im_koordinatensystem_berechnen(w, 0, 0, 2, -1); break;
        case Weg::dreipunktbogen: {
            // The middle point lies at 45 degrees on the unit circle.
            const double c = std::sqrt(0.5);
            // The ends lie at 0 and 180 degrees, so entry 1, the angle of the middle point, must
            // be 45 whatever the helper vector holds.
            bogenwinkel_aus_drei_punkten(1, 0, c, -c, -1, 0);
            w = pw.bogenwinkel[1];
            break;
        }
        case Weg::ellipse: ellipsenwinkel_berechnen(w, 0, 0, 2, -1, rx, ry); break;
        case Weg::ellipse_koordinatensystem: ellipsenwinkel_im_koordinatensystem_berechnen(w, 0, 0, 2, -1, rx, ry); break;
        }
        return w;
    };
    // Only the ratio of the radii counts, without sign: 40:20 and -2:1 give the same 45 degrees as
    // 2:1. A circle, 1:1, gives the plain direction, and so does a radius of 0, which stands for
    // no ellipse.
    struct Fall {
        int funktion;
        Weg weg;
        double rx, ry;
        float erwartet;
    } faelle[] = {
        // Plain callers under the ellipse tools.
        {fnr::ellipsenbogen, Weg::richtung, 0, 0, eben},
        {fnr::flaeche_ellipsenbogen_uhrzeigersinn, Weg::koordinatensystem, 0, 0, eben},
        {fnr::kreise_trimmen, Weg::koordinatensystem, 0, 0, eben},
        {fnr::ellipsenbogen, Weg::dreipunktbogen, 0, 0, 45},
        // The ellipse variants on the ellipse given, under any tool.
        {fnr::ellipsenbogen, Weg::ellipse, 2, 1, ellipse},
        {fnr::keine, Weg::ellipse_koordinatensystem, 40, 20, ellipse},
        {fnr::flaeche_ellipsenbogen, Weg::ellipse, -2, 1, ellipse},
        {fnr::ellipsenbogen, Weg::ellipse, 1, 1, eben},
        // From (0, 0) to (2, -1) on a 1:2 ellipse: atan(0.25).
        {fnr::ellipsenbogen, Weg::ellipse, 1, 2, float(std::atan(0.25) * 180 / M_PI)},
        // Without an ellipse the plain direction.
        {fnr::ellipsenbogen, Weg::ellipse, 0, 1, eben},
        {fnr::ellipsenbogen_uhrzeigersinn, Weg::ellipse_koordinatensystem, 2, 0, eben},
    };
    for (const Fall& f : faelle) {
        // Set before measuring to show that the running tool has no influence on the angle.
        pw.funktionsnummer = f.funktion;
        EXPECT_NEAR(messen(f.weg, f.rx, f.ry), f.erwartet, 1e-3)
            << "tool " << f.funktion << ", way " << int(f.weg) << ", radii " << f.rx << ":" << f.ry;
    }
    // Which tools measure on their ellipse.
    struct Werkzeug {
        int funktion;
        // The trimming tools count as ellipse tools only when the caller asks for them with this
        // flag; kreise_trimmen therefore appears twice with opposite results. The flag does not
        // turn other tools into ellipse tools.
        bool mit_trimmwerkzeugen, ellipse;
    } werkzeuge[] = {
        {fnr::ellipsenbogen, false, true},         {fnr::ellipsenbogen_uhrzeigersinn, false, true},
        {fnr::flaeche_ellipsenbogen, false, true}, {fnr::flaeche_ellipsenbogen_uhrzeigersinn, false, true},
        {fnr::kreise_trimmen, true, true},         {fnr::kreis_an_linie_trimmen, true, true},
        {fnr::kreise_trimmen, false, false},       {fnr::kreisbogen, true, false},
        {fnr::ellipse, true, false},
    };
    for (const Werkzeug& w : werkzeuge)
        EXPECT_EQ(ellipsenwerkzeug(w.funktion, w.mit_trimmwerkzeugen), w.ellipse) << w.funktion;
    pw.funktionsnummer = alte_funktion;
    modellwerte.hilfsvektor_x = alt_x;
    modellwerte.hilfsvektor_y = alt_y;
    pw.bogenwinkel = alte_bogenwinkel;
}

TEST_F(Berechnungen, LineIntersections)
{
    struct Fall {
        // Holds two points of the first line, then two of the second. The lines go on beyond their
        // points: in the last row the second line is given from x = 0 to 1 and still meets the
        // first one at x = 3.
        double a[8];
        bool gefunden;
        double x, y;
    } faelle[] = {
        // Crossing at the origin is found (the point (0, 0) no longer means "none").
        {{-1, -1, 1, 1, -1, 1, 1, -1}, true, 0, 0},
        {{0, 0, 10, 10, 0, 10, 10, 0}, true, 5, 5},
        // Shared end points, even for collinear segments.
        {{0, 0, 5, 0, 5, 0, 9, 0}, true, 5, 0},
        {{3, 4, 8, 8, 3, 4, 0, 9}, true, 3, 4},
        // Vertical and horizontal.
        {{2, -5, 2, 5, -5, 3, 5, 3}, true, 2, 3},
        {{-5, 3, 5, 3, 2, -5, 2, 5}, true, 2, 3},
        {{2, 0, 2, 10, 0, 0, 10, 5}, true, 2, 1},
        {{0, 0, 10, 5, 2, 0, 2, 10}, true, 2, 1},
        // Parallel, two vertical, two horizontal: none.
        {{0, 0, 10, 10, 0, 1, 10, 11}, false, 0, 0},
        {{1, 0, 1, 10, 3, 0, 3, 10}, false, 0, 0},
        {{0, 1, 10, 1, 0, 3, 10, 3}, false, 0, 0},
        // Beyond the range: x = 2e8 is not reported.
        {{2e8 - 1, 0, 2e8 - 1, 1, 0, 0, 1, 0}, true, 2e8 - 1, 0},
        {{0, 0, 1, 1e-9, 0, 1, 1, 1 + 0.5e-8}, false, 0, 0},
        // The limits are symmetric: y = -5e7 is reported like y = +5e7.
        {{0, 0, 1, 0, 0, 0, 0, 1}, true, 0, 0},
        {{3, -5e7, 3, -5e7 + 1, 0, -5e7, 1, -5e7}, true, 3, -5e7},
        {{3, 5e7, 3, 5e7 + 1, 0, 5e7, 1, 5e7}, true, 3, 5e7},
    };
    for (const Fall& f : faelle) {
        // Neither 99 is a valid result. When no intersection is found the function has to set both
        // coordinates to 0, which the table expects in those rows.
        double x = 99, y = 99;
        const bool g = schnittpunkt_berechnen(x, y, f.a[0], f.a[1], f.a[2], f.a[3], f.a[4], f.a[5], f.a[6], f.a[7]);
        // This row is checked apart: the lines cross beyond the reported range, so the call
        // returns false and x becomes 0. The x in the table only serves to recognise the row.
        if (f.x == 2e8 - 1) {
            EXPECT_FALSE(g);
            EXPECT_EQ(x, 0);
            continue;
        }
        // The almost parallel pair has slopes 1e-9 and 5e-9 at a distance of 1. It would meet at
        // about x = -2.5e8, beyond the range, and so counts as not found.
        EXPECT_EQ(g, f.gefunden) << f.a[0] << " " << f.a[1] << " " << f.a[2] << " " << f.a[3];
        EXPECT_NEAR(x, f.x, 1e-6);
        EXPECT_NEAR(y, f.y, 1e-6);
    }
}

TEST_F(Berechnungen, PerpendicularFeetAndTangentPoints)
{
    double x = 0, y = 0;
    // The line is given by its two points, the point to project comes last. Vertical and
    // horizontal lines are compared exactly, the diagonal only within a tolerance.
    lotfusspunkt_berechnen(x, y, 3, 0, 3, 10, 7, 4);
    EXPECT_EQ(x, 3);
    EXPECT_EQ(y, 4);
    lotfusspunkt_berechnen(x, y, 0, 2, 10, 2, 7, 4);
    EXPECT_EQ(x, 7);
    EXPECT_EQ(y, 2);
    lotfusspunkt_berechnen(x, y, 0, 0, 10, 10, 10, 0);
    EXPECT_NEAR(x, 5, 1e-12);
    EXPECT_NEAR(y, 5, 1e-12);
    // Two equal points define no line. The call then behaves as for a horizontal one: x from the
    // point, y from the line.
    lotfusspunkt_berechnen(x, y, 1, 1, 1, 1, 7, 4);
    EXPECT_EQ(x, 7);
    EXPECT_EQ(y, 1);

    // Tangent from (10, 0) to the circle of radius 5 about the origin: the
    // touching points are (2.5, ±4.33); the one nearer to the first click.
    pw.messpunkte[1] = 0;
    pw.messpunkte[2] = -10;
    kreistangentenpunkt_berechnen(x, y, 0, 0, 5, 10, 0);
    EXPECT_NEAR(x, 2.5, 1e-9);
    EXPECT_NEAR(y, -std::sqrt(18.75), 1e-9);
    pw.messpunkte[2] = 10;
    kreistangentenpunkt_berechnen(x, y, 0, 0, 5, 10, 0);
    EXPECT_NEAR(y, std::sqrt(18.75), 1e-9);
    // A point inside: nothing changes.
    x = y = 77;
    kreistangentenpunkt_berechnen(x, y, 0, 0, 5, 1, 1);
    EXPECT_EQ(x, 77);
    // Radius 0: the tangent point is the centre.
    kreistangentenpunkt_berechnen(x, y, 3, 3, 0, 10, 3);
    EXPECT_NEAR(x, 3, 1e-9);
    EXPECT_NEAR(y, 3, 1e-9);
}

TEST_F(Berechnungen, CircleThroughThreePoints)
{
    // Centre and radius are returned through pw and hold only after a result of true. Here (0, 0)
    // and (10, 0) are the ends of a diameter, which puts the centre at (5, 0).
    ASSERT_TRUE(dreipunktkreis_berechnen(0, 0, 10, 0, 5, 5));
    EXPECT_NEAR(pw.kreismittelpunkt_x, 5, 1e-12);
    EXPECT_NEAR(pw.kreismittelpunkt_y, 0, 1e-12);
    EXPECT_NEAR(pw.hilfsradius, 5, 1e-12);
    EXPECT_EQ(pw.klickpunkt4_x, 5);
    // Two points at equal height far from the centre: the centre is exact.
    ASSERT_TRUE(dreipunktkreis_berechnen(-100, 0, 100, 0, 0, 100));
    EXPECT_NEAR(pw.kreismittelpunkt_y, 0, 1e-9);
    // All three points lie at distance 100 from the origin, as 80² + 60² = 100². The next call
    // passes them in another order and must find the same centre.
    ASSERT_TRUE(dreipunktkreis_berechnen(-80, 60, 80, 60, 100, 0));
    EXPECT_NEAR(pw.kreismittelpunkt_x, 0, 1e-9);
    EXPECT_NEAR(pw.kreismittelpunkt_y, 0, 1e-9);
    EXPECT_NEAR(pw.hilfsradius, 100, 1e-9);
    ASSERT_TRUE(dreipunktkreis_berechnen(100, 0, -80, 60, 80, 60));
    EXPECT_NEAR(pw.kreismittelpunkt_y, 0, 1e-9);

    // Three points on a horizontal or a vertical line are refused.
    EXPECT_FALSE(dreipunktkreis_berechnen(0, 5, 3, 5, 9, 5));
    EXPECT_FALSE(dreipunktkreis_berechnen(2, 0, 2, 5, 2, 9));
    // Points on a sloping line are not refused: the call returns true with a large radius, so a
    // caller cannot rely on the result alone to detect collinear points.
    ASSERT_TRUE(dreipunktkreis_berechnen(0, 0, 1, 1, 2, 2));
    EXPECT_GT(pw.hilfsradius, 10);

    // Arc angles: counter-clockwise from point 1 through point 2 to point 3.
    dreipunktkreis_berechnen(10, 0, 0, -10, -10, 0);
    bogenwinkel_aus_drei_punkten(10, 0, 0, -10, -10, 0);
    EXPECT_NEAR(pw.bogenwinkel[0], 0, 1e-4);
    EXPECT_NEAR(pw.bogenwinkel[1], 90, 1e-4);
    EXPECT_NEAR(pw.bogenwinkel[2], 180, 1e-4);
    // Clockwise input: start and end exchange.
    bogenwinkel_aus_drei_punkten(-10, 0, 0, -10, 10, 0);
    EXPECT_NEAR(pw.bogenwinkel[0], 0, 1e-4);
    EXPECT_NEAR(pw.bogenwinkel[2], 180, 1e-4);
    // Crossing 0 degrees.
    dreipunktkreis_berechnen(0, 10, 10, 0, 0, -10);
    bogenwinkel_aus_drei_punkten(0, 10, 10, 0, 0, -10);
    // Start is 270 and end is 90 + 360 = 450, so the end stays greater than the start when the arc
    // passes 0 degrees.
    EXPECT_NEAR(pw.bogenwinkel[0], 270, 1e-4);
    EXPECT_NEAR(pw.bogenwinkel[2], 450, 1e-4);
}

TEST_F(Berechnungen, ThreePointArcsAreAddedAndPreviewed)
{
    // The arc must come back with centre 10 and radius 10, not with 10 * 2 + 10 = 30: this
    // function takes coordinates that need no conversion by zoom and offset.
    pw.zoomfaktor = 2;
    pw.versatz_x = 10;
    schritt_beginnen();
    ASSERT_TRUE(dreipunktbogen_hinzufuegen(20, 0, 10, -10, 0, 0));
    const tbogendaten b = bogen_lesen(1);
    EXPECT_NEAR(b.mx, 10, 1e-9);
    EXPECT_NEAR(b.rx, 10, 1e-9);
    EXPECT_NEAR(b.startwinkel, 0, 1e-4);
    EXPECT_NEAR(b.endwinkel, 180, 1e-4);

    // The import keeps only arcs under 180 degrees inside its frame.
    EXPECT_FALSE(dreipunktbogen_im_importbereich_hinzufuegen(20, 0, 10, -10, 0, 0));
    int gefragt = 0;
    // Accepts the first two points and refuses the third. The count of 3 shows that one point
    // outside is enough to drop the arc and that the third is really asked for. This arc runs from
    // 0 over 45 to 90 degrees, so its angle is no reason to refuse it.
    anschluesse().inviewport = [&](double, double) { return ++gefragt < 3; };
    EXPECT_FALSE(dreipunktbogen_im_importbereich_hinzufuegen(20, 0, 17.07, -7.07, 10, -10));
    EXPECT_EQ(gefragt, 3);
    anschluesse().inviewport = [](double, double) { return true; };
    EXPECT_TRUE(dreipunktbogen_im_importbereich_hinzufuegen(20, 0, 17.07, -7.07, 10, -10));

    int gezeichnet = 0;
    float vorschau_ende = 0;
    // Stands in for the drawing code: it counts the calls and keeps the end angle, the fifth
    // argument.
    anschluesse().dreipunktvorschau_zeichnen = [&](double, double, double, float, float ende, double, double,
                                                   double, double) {
        ++gezeichnet;
        vorschau_ende = ende;
    };
    // With true the whole circle is previewed up to 360 degrees, with false only the arc up to the
    // third point.
    dreipunktkreis_zeichnen(0, 0, 10, 0, 5, 5, true);
    EXPECT_EQ(vorschau_ende, 360);
    dreipunktkreis_zeichnen(10, 0, 0, -10, -10, 0, false);
    EXPECT_NEAR(vorschau_ende, 180, 1e-4);
    EXPECT_EQ(pw.vorschaumodus, 1);
    // While coordinates are being typed no preview is drawn, so the count stays at 2 after this
    // third call.
    pw.koordinateneingabe_aktiv = 1;
    dreipunktkreis_zeichnen(10, 0, 0, -10, -10, 0, false);
    EXPECT_EQ(gezeichnet, 2);
}

TEST_F(Berechnungen, BSplinePoints)
{
    // Order 2 over 3 points is the polyline through them.
    const double px[] = {0, 0, 10, 10, 10};
    const double py[] = {0, 0, 0, 10, 10};
    for (int k = 1; k <= 4; ++k) {
        pw.polygonpunkte_x[k] = px[k];
        pw.polygonpunkte_y[k] = py[k];
    }
    // For n points of order k the parameter runs from 0 to n - k + 2, here 3. At t = 2 the third
    // point is reached; beyond that the curve runs to its copy and stays at (10, 10).
    struct Fall {
        double t, x, y;
    } faelle[] = {{0, 0, 0}, {0.5, 5, 0}, {1, 10, 0}, {1.5, 10, 5}, {2, 10, 10}, {2.999, 10, 10}};
    for (const Fall& f : faelle) {
        // The three calls belong together and need this order with the same t: knots first, then
        // the basis built on them, then the point weighted by that basis.
        bspline_knoten_berechnen(3, 2, f.t);
        bspline_basis_berechnen(3, 2, f.t);
        double x, y;
        bspline_punkt_berechnen(3, 2, f.t, x, y);
        EXPECT_NEAR(x, f.x, 1e-9) << f.t;
        EXPECT_NEAR(y, f.y, 1e-9) << f.t;
    }
    // Order 3 starts at point 1 and approaches point n.
    const double qx[] = {0, 0, 10, 20, 30, 30};
    const double qy[] = {0, 0, 20, -20, 0, 0};
    for (int k = 1; k <= 5; ++k) {
        pw.polygonpunkte_x[k] = qx[k];
        pw.polygonpunkte_y[k] = qy[k];
    }
    double x, y;
    bspline_knoten_berechnen(4, 3, 0);
    bspline_basis_berechnen(4, 3, 0);
    bspline_punkt_berechnen(4, 3, 0, x, y);
    EXPECT_NEAR(x, 0, 1e-12);
    EXPECT_NEAR(y, 0, 1e-12);
    // The upper end of the range is 4 - 3 + 2 = 3. The value just below it shows that the curve
    // approaches the last point.
    const double t = 4 - 3 + 2 - 1e-9;
    bspline_knoten_berechnen(4, 3, t);
    bspline_basis_berechnen(4, 3, t);
    bspline_punkt_berechnen(4, 3, t, x, y);
    EXPECT_NEAR(x, 30, 1e-6);
    EXPECT_NEAR(y, 0, 1e-6);
    // The basis sums to one inside.
    bspline_knoten_berechnen(4, 3, 1.3);
    bspline_basis_berechnen(4, 3, 1.3);
    long double summe = 0;
    // The weights are left in modellwerte. The three entries of an order 3 basis must add up to 1,
    // or the curve would be drawn towards or away from the origin.
    for (int i = 0; i < 3; ++i) summe += model::modellwerte.bspline_basis[i];
    EXPECT_NEAR(double(summe), 1, 1e-12);
}

TEST_F(Berechnungen, SegmentAndLineClipping)
{
    // The segment, whether any of it remains inside the frame from (0, 0) to (10, 10), and the
    // ends it should then have. The segment from (-5, 6) to (4, 15) passes x = 0 at y = 11 and so
    // misses the frame, although its box overlaps it.
    struct Fall {
        double x1, y1, x2, y2;
        bool bleibt;
        double ex1, ey1, ex2, ey2;
    } faelle[] = {
        {2, 2, 8, 8, true, 2, 2, 8, 8},
        {-5, 5, 15, 5, true, 0, 5, 10, 5},
        {0, 0, 10, 0, true, 0, 0, 10, 0},     // on the border
        {-5, -1, 15, -1, false, 0, 0, 0, 0},  // beyond one edge
        {-5, 6, 4, 15, false, 0, 0, 0, 0},    // passes the corner outside
        {5, -5, 5, 20, true, 5, 0, 5, 10},
    };
    for (const Fall& f : faelle) {
        double x1 = f.x1, y1 = f.y1, x2 = f.x2, y2 = f.y2;
        // The frame stands between the two end points in the argument list. Both points are
        // changed in place: (-5, 5) to (15, 5) comes back as (0, 5) to (10, 5).
        const bool b = linie_an_rahmen_abschneiden(x1, y1, 0, 0, 10, 10, x2, y2);
        EXPECT_EQ(b, f.bleibt) << f.x1 << "," << f.y1;
        // The ends are compared only when a piece remains; for a dropped segment the zeros in the
        // table are fillers.
        if (b && f.bleibt) {
            EXPECT_NEAR(x1, f.ex1, 1e-12);
            EXPECT_NEAR(y1, f.ey1, 1e-12);
            EXPECT_NEAR(x2, f.ex2, 1e-12);
            EXPECT_NEAR(y2, f.ey2, 1e-12);
        }
    }
    // An infinite line across the rectangle.
    double x1 = 2, y1 = 3, x2 = 3, y2 = 3;
    gerade_an_rahmen_schneiden(x1, y1, 0, 0, 10, 10, x2, y2);
    EXPECT_EQ(std::vector<double>({x1, y1, x2, y2}), std::vector<double>({0, 3, 10, 3}));
    // A line through a corner does not count that corner.
    x1 = -1, y1 = -1, x2 = 1, y2 = 1;
    // This diagonal meets the rectangle only in the corners (0, 0) and (10, 10), so no crossing
    // counts and both points stay as they were.
    gerade_an_rahmen_schneiden(x1, y1, 0, 0, 10, 10, x2, y2);
    EXPECT_EQ(std::vector<double>({x1, y1, x2, y2}), std::vector<double>({-1, -1, 1, 1}));
    // A line missing the rectangle leaves the points.
    x1 = 20, y1 = 0, x2 = 20, y2 = 1;
    gerade_an_rahmen_schneiden(x1, y1, 0, 0, 10, 10, x2, y2);
    EXPECT_EQ(x1, 20);
    // A rectangle around the origin: the crossing at x = 0 counts.
    x1 = 0, y1 = -2, x2 = 0, y2 = 2;
    gerade_an_rahmen_schneiden(x1, y1, -5, -5, 5, 5, x2, y2);
    EXPECT_EQ(std::vector<double>({x1, y1, x2, y2}), std::vector<double>({0, -5, 0, 5}));

    // The extremes of the 16 bit range are excluded on both sides: 32766 and -32767 pass, 32767
    // and -32768 do not.
    EXPECT_TRUE(grafikkoordinaten_zulaessig(-32767, 32766, 0, 1));
    EXPECT_FALSE(grafikkoordinaten_zulaessig(32767, 0, 0, 0));
    EXPECT_FALSE(grafikkoordinaten_zulaessig(0, 0, 0, -32768));
}

TEST_F(Berechnungen, PolygonClippingNeverOverrunsTheBuffers)
{
    // A square partly outside: the clipped outline stays inside the frame.
    const double px[] = {0, -5, 5, 5, -5, -5};
    const double py[] = {0, -5, -5, 5, 5, -5};
    for (int k = 1; k <= 5; ++k) {
        pw.polygonpunkte_x[k] = px[k];
        pw.polygonpunkte_y[k] = py[k];
    }
    int32_t anzahl = 0;
    // The outline is replaced in place in pw, and the new number of points comes back in `anzahl`,
    // without the closing point.
    polygon_an_rahmen_abschneiden(5, anzahl, 0, 0, 10, 10);
    ASSERT_GE(anzahl, 4);
    // One more point than `anzahl` is stored: the first point repeated, at index anzahl + 1, to
    // close the outline.
    EXPECT_EQ(pw.polygonpunktanzahl, anzahl + 1);
    for (int k = 1; k <= anzahl; ++k) {
        EXPECT_GE(pw.polygonpunkte_x[k], 0);
        EXPECT_LE(pw.polygonpunkte_x[k], 10);
        EXPECT_GE(pw.polygonpunkte_y[k], 0);
        EXPECT_LE(pw.polygonpunkte_y[k], 10);
    }
    EXPECT_EQ(pw.polygonpunkte_x[anzahl + 1], pw.polygonpunkte_x[1]);
    pw.polygonpunktanzahl = anzahl;
    // The part of the square inside the frame is 5 by 5. The scale applies to both directions,
    // hence its square.
    EXPECT_NEAR(polygonflaeche_berechnen(anzahl), 25 * pw.massstab * pw.massstab, 1e-6);

    // A zigzag of 30000 points crossing the frame each time produces more
    // output than the former 5000-point list held; the buffers grow.
    const int n = 30000;
    // The points alternate between y = -20 and y = 30, so each segment crosses both the lower and
    // the upper border of the frame.
    for (int k = 1; k <= n; ++k) {
        pw.polygonpunkte_x[k] = k * 0.01;
        pw.polygonpunkte_y[k] = (k % 2) ? -20 : 30;
    }
    polygon_an_rahmen_abschneiden(n, anzahl, 0, 0, 1000, 10);
    EXPECT_GT(anzahl, 5000);
    // Indices start at 1 and the closing point sits at anzahl + 1, so the buffer needs at least
    // anzahl + 2 entries.
    EXPECT_GT(pw.polygonpunkte_x.groesse(), anzahl + 1);
    // Taking every 97th point is enough of a sample and keeps the test short.
    for (int k = 1; k <= anzahl; k += 97) {
        EXPECT_GE(pw.polygonpunkte_y[k], 0);
        EXPECT_LE(pw.polygonpunkte_y[k], 10);
    }
}

TEST_F(Berechnungen, AreaAndLength)
{
    pw.massstab = 100;
    pw.einheitenfaktor = 0.001;
    // The area must not depend on whether the first point is repeated at the end, nor on the sense
    // in which the outline runs; it is positive in all four cases.
    for (bool geschlossen : {false, true})
        for (bool umgekehrt : {false, true}) {
            double x[] = {0, 1, 1, 0}, y[] = {0, 0, 1, 1};
            for (int k = 1; k <= 4; ++k) {
                // Turns the order round: k = 1 takes corner 3 and k = 4 takes corner 0.
                const int i = umgekehrt ? 4 - k : k - 1;
                pw.polygonpunkte_x[k] = x[i];
                pw.polygonpunkte_y[k] = y[i];
            }
            int n = 4;
            if (geschlossen) {
                pw.polygonpunkte_x[5] = pw.polygonpunkte_x[1];
                pw.polygonpunkte_y[5] = pw.polygonpunkte_y[1];
                n = 5;
            }
            // One world unit is 100 * 0.001 = 0.1 in the chosen unit, so the unit square has the
            // area 0.1 * 0.1 = 0.01.
            EXPECT_DOUBLE_EQ(polygonflaeche_berechnen(n), 0.01);
        }
    // The layer's scale wins over the drawing's.
    pw.ebenenmassstab[pw.aktuelle_ebene] = 200;
    EXPECT_DOUBLE_EQ(polygonflaeche_berechnen(4), 0.04);

    // A layer scale of 0 means that the layer has none of its own, so the drawing's scale applies
    // again.
    pw.ebenenmassstab[pw.aktuelle_ebene] = 0;
    pw.massstab = 1;
    pw.einheitenfaktor = 1;
    pw.polygonpunkte_x[1] = 0, pw.polygonpunkte_y[1] = 0;
    pw.polygonpunkte_x[2] = 3, pw.polygonpunkte_y[2] = 0;
    pw.polygonpunkte_x[3] = 3, pw.polygonpunkte_y[3] = 4;
    // The way back to the first point is included: 3 + 4 + 5 = 12.
    EXPECT_DOUBLE_EQ(polygonlaenge_berechnen(3), 12);
    // Point 4 is still (0, 0) from the last pass of the area loop. The outline is thus already
    // closed and the way back adds nothing.
    EXPECT_DOUBLE_EQ(polygonlaenge_berechnen(4), 12);
}

TEST_F(Berechnungen, NumberTextsWithEitherSeparator)
{
    for (QChar trenner : {QChar('.'), QChar(',')}) {
        platform::dezimaltrennzeichen_erzwingen(trenner);
        // Point and comma are both read as the decimal separator, whichever of them is in force.
        EXPECT_EQ(double(zahltext_auswerten("3,5")), 3.5);
        EXPECT_EQ(double(zahltext_auswerten("3.5")), 3.5);
        EXPECT_EQ(double(zahltext_lesen("")), 0);
        EXPECT_EQ(double(zahltext_lesen("-2.5e3")), -2500);
        EXPECT_EQ(double(zahltext_lesen(" 7 ")), 7);
        // A point and a comma in one number are refused rather than taken as a thousands
        // separator. Incomplete exponents and words such as "inf" raise the same exception.
        EXPECT_THROW(zahltext_lesen("1.234,5"), Tumwandlungsfehler);
        EXPECT_THROW(zahltext_lesen("abc"), Tumwandlungsfehler);
        EXPECT_THROW(zahltext_lesen("1e"), Tumwandlungsfehler);
        EXPECT_THROW(zahltext_lesen("inf"), Tumwandlungsfehler);
    }
}

// Awkward typed numbers: the exception-free reading accepts exactly what the
// throwing one accepts, with the same value.
TEST_F(Berechnungen, AwkwardNumberTextsReadAlikeWithAndWithoutException)
{
    struct Fall {
        const char* text;
        QChar trenner;
        // No value means that the text must be refused. An empty text reads as 0, whereas a single
        // blank is refused.
        std::optional<double> wert;
    };
    const QChar p('.'), k(',');
    // Numbers too large for the type are refused and so are those too small, such as 1e-400,
    // instead of becoming 0. Digits of other scripts do not count as digits.
    const Fall faelle[] = {
        {"", p, 0},        {" ", p, {}},      {"  7 ", p, 7},
        {"\t3\n", p, 3},   {"12abc", p, {}},  {"12 3", p, {}},
        {"1.5.2", p, {}},  {"1,5", p, 1.5},   {"1,5", k, 1.5},
        {"1.5", k, 1.5},   {"1,5,5", p, {}},  {"1.234,5", k, {}},
        {"+", p, {}},      {"-", p, {}},      {".", p, {}},
        {"+.5", p, 0.5},   {"-,5", k, -0.5},  {"5.", p, 5},
        {"- 3", p, {}},    {"--3", p, {}},    {"1e5", p, 1e5},
        {"1E-2", p, 0.01}, {"2,5e+1", k, 25}, {"1e", p, {}},
        {"1e+", p, {}},    {"e5", p, {}},     {"1e5x", p, {}},
        {"inf", p, {}},    {"nan", p, {}},    {"1e400", p, {}},
        {"-1e400", p, {}}, {"0x10", p, {}},   {"\u0661\u0662", p, {}},
        {"\uff11", p, {}}, {"007", p, 7},     {"-0", p, 0},
        {"1e-400", p, {}},
    };
    for (const Fall& f : faelle) {
        platform::dezimaltrennzeichen_erzwingen(f.trenner);
        const QString text = QString::fromUtf8(f.text);
        SCOPED_TRACE(f.text);
        // Remains empty when the conversion throws, so a refusal compares equal to a row without a
        // value.
        std::optional<double> alt;
        try {
            alt = double(zahltext_auswerten(text));
        } catch (const Tumwandlungsfehler&) {}
        EXPECT_EQ(alt, f.wert);
        const auto neu = zahltext_versuchen(text);
        // Both must agree on whether there is a value before the numbers themselves can be
        // compared.
        EXPECT_EQ(neu.has_value(), f.wert.has_value());
        if (neu && f.wert) {
            EXPECT_EQ(double(*neu), *f.wert);
        }
    }
}

TEST_F(Berechnungen, CoordinateTextsRoundTrip)
{
    platform::dezimaltrennzeichen_erzwingen(',');
    // Coordinates are shown relative to this origin, so the point (100, 200) itself reads 0, 0.
    pw.nullpunkt_x = 100;
    pw.nullpunkt_y = 200;
    pw.massstab = 100;
    pw.einheitenfaktor = 0.001;
    QString x, y;
    koordinatentexte_erzeugen(x, y, 100, 200);
    EXPECT_EQ(x, "0");
    EXPECT_EQ(y, "0");
    // x is (112.5 - 100) * 100 * 0.001 = 1.25. For y the sign is turned round: (200 - 190) * 0.1 =
    // 1.
    koordinatentexte_erzeugen(x, y, 112.5, 190);
    EXPECT_EQ(x, "1,25");
    EXPECT_EQ(y, "1"); // above the origin on the screen: positive
    double wx = 0, wy = 0;
    koordinatentexte_auswerten(x, y, wx, wy);
    EXPECT_NEAR(wx, 112.5, 1e-9);
    EXPECT_NEAR(wy, 190, 1e-9);
    // Far too large values are cut off: the text is the one for a distance of 2e8 units, 2e8 * 100
    // * 0.001 = 20000000.
    koordinatentexte_erzeugen(x, y, 1e12, 200);
    EXPECT_EQ(x, "20000000");

    pw.koordinatendrehung = 30;
    // Rotated by 30 degrees the values no longer end after a few digits and are rounded in the
    // text, so the way back is compared with a wider tolerance.
    koordinatentexte_erzeugen(x, y, 137, 171);
    koordinatentexte_auswerten(x, y, wx, wy);
    EXPECT_NEAR(wx, 137, 1e-4);
    EXPECT_NEAR(wy, 171, 1e-4);
}

TEST_F(Berechnungen, ValueConversionsOfTheProgramBlock)
{
    QString t;
    // Every bit of the byte is set here, and the text for true is "-1", not "1" or "255".
    wahrheitswert_in_text_wandeln(255, t);
    EXPECT_EQ(t, "-1");
    wahrheitswert_in_text_wandeln(0, t);
    EXPECT_EQ(t, "0");

    // Resetting has to fill the pattern table with its default sections, not merely clear it.
    planwerte_zuruecksetzen();
    EXPECT_EQ(pw.komplexmuster_abschnitte[1][1], 26);
    EXPECT_EQ(pw.komplexmuster_abschnitte[1][6], 2);

    platform::dezimaltrennzeichen_erzwingen('.');
    linie_ascii_schreiben(3, 1, 0.1234567, 2, 3, 4, 0);
    // Same first two arguments as the call before, so the P and S entries are not written again
    // and only a further L block follows. The expected text also shows 0.1234567 rounded to
    // 0.123457 and CR LF at each line end.
    linie_ascii_schreiben(3, 1, 5, 6, 7, 8, 0);
    EXPECT_EQ(linie_ascii_ausgabe(), "P\r\n3\r\nS\r\n1\r\nL\r\n0.123457\r\n2\r\n3\r\n4\r\n"
                                     "L\r\n5\r\n6\r\n7\r\n8\r\n");
}
