// Line family: third and fourth point (arcs, Bézier curves, three-point
// circles and arcs, parallelograms, cones, stars).

#include <cmath>

#include "model/anschluesse.h"
#include "model/berechnungen.h"
#include "model/funktionen.h"
#include "model/objektspeicher.h"
#include "model/programmwerte.h"
#include "platform/canvas.h"
#include "platform/oberflaeche.h"
#include "platform/zahlen.h"
#include "render/boegen.h"
#include "render/kurven.h"
#include "tools/linien.h"
#include "tools/linien_intern.h"
#include "tools/werkzeugwerte.h"

namespace fnr = model::fnr;

namespace tools {

using model::pw;
using namespace linien_intern;

namespace {

// Carries the line figures that need a third or fourth point from rubber band to finished element.
// Moving the pointer goes through the shared stage helpers, which are given stufe3 or stufe4 with
// the matching drawing function. A click either passes on to stage 4 (arcs and Bézier curves) or
// creates the element at once. Points, radii and angles are kept in pw, and the clicks build arcs
// from those values.
int nr() { return pw.funktionsnummer; }
bool bogenfunktion(int f) { return f == fnr::kreisbogen || f == fnr::ellipsenbogen || f == fnr::kreisbogen_uhrzeigersinn || f == fnr::ellipsenbogen_uhrzeigersinn; }
bool im_uhrzeigersinn(int f) { return f == fnr::kreisbogen_uhrzeigersinn || f == fnr::ellipsenbogen_uhrzeigersinn; }

// The star's corners: outer radius `radius`, inner radius from the third point.
std::vector<Tpunkt> sternecken(double vx, double vy)
{
    const double x1 = pw.klickpunkt1_x, y1 = pw.klickpunkt1_y;
    // At least one corner, so the division for the half step below cannot be by zero.
    const int n = std::max<int>(1, pw.eckenzahl);
    pw.radius_x = vx - x1;
    pw.radius_y = vy - y1;
    pw.zweitradius = std::hypot(vx - x1, vy - y1);
    // The star is turned so that its first tip points at the second click.
    model::winkel_im_koordinatensystem_berechnen(pw.bogenwinkel[0], x1, y1, pw.klickpunkt2_x, pw.klickpunkt2_y);
    // Half the angle between two tips: 5 corners give 360 / 5 / 2 = 36 degrees.
    pw.bogenwinkel[1] = 360.0f / float(n) / 2.0f;
    std::vector<Tpunkt> e;
    // Even indices are tips on pw.radius, which must already be set, and odd ones are notches on
    // the second radius. With 5 corners this makes 10 points, 36 degrees apart. The list is left
    // open, without the first point repeated.
    for (int i = 0; i < 2 * n; ++i)
        e.push_back(polar(x1, y1, i % 2 == 1 ? pw.zweitradius : pw.radius,
                          double(pw.bogenwinkel[0]) + i * double(pw.bogenwinkel[1])));
    return e;
}

void figur3(platform::Canvas& c, double vx, double vy)
{
    const double x1 = pw.klickpunkt1_x, y1 = pw.klickpunkt1_y, x2 = pw.klickpunkt2_x, y2 = pw.klickpunkt2_y;
    const int f = nr();
    switch (f) {
    case fnr::bezierkurve: bezierfigur(c, 3, vx, vy); break;
    case fnr::kreisbogen: case fnr::ellipsenbogen: case fnr::kreisbogen_uhrzeigersinn: case fnr::ellipsenbogen_uhrzeigersinn:
        pw.klickpunkt4_x = x1 + pw.radius_x, pw.klickpunkt4_y = y1;
        bogenfigur(c, 3, vx, vy, im_uhrzeigersinn(f));
        break;
    case fnr::parallelogramm: {
        // The fourth corner is point 1 + point 3 - point 2: (0,0), (10,0) and (12,5) give (2,5).
        // Repeating point 1 closes the outline.
        const Tpunkt p[5] = {{x1, y1}, {x2, y2}, {vx, vy}, {x1 + vx - x2, y1 + vy - y2}, {x1, y1}};
        linienzug(c, p, 5);
        break;
    }
    case fnr::konus: {
        const Tpunkt q = kegelpunkt(vx, vy);
        pw.klickpunkt4_x = q.x, pw.klickpunkt4_y = q.y;
        const Tpunkt p[5] = {{x1, y1}, {x2, y2}, {vx, vy}, q, {x1, y1}};
        linienzug(c, p, 5);
        break;
    }
    case fnr::stern: {
        auto e = sternecken(vx, vy);
        // sternecken leaves the outline open, so the preview closes it here. The list holds at
        // least two points, so front() is valid.
        e.push_back(e.front());
        linienzug(c, e.data(), int(e.size()));
        break;
    }
    // Only the two fixed points are marked here; the circle through them is handled by
    // dreipunktkreis, the second entry of stufe3.
    case fnr::kreisbogen_3punkte: case fnr::kreis_3punkte:
        marker(c, x1, y1);
        marker(c, x2, y2);
        break;
    default: break;
    }
    // Mode 1, set by linien_klick3 on the way to stage 4, thus ends with the first figure drawn.
    pw.vorschaumodus = 0;
}

// The circle through the three points so far (radius into pw.radius).
void dreipunktkreis(double vx, double vy)
{
    const int f = nr();
    // The last argument tells the two apart: true for the full circle, false for the arc.
    if (f == fnr::kreisbogen_3punkte || f == fnr::kreis_3punkte)
        dreipunktkreis_vorschau({pw.klickpunkt1_x, pw.klickpunkt1_y}, {pw.klickpunkt2_x, pw.klickpunkt2_y}, {vx, vy},
                                f == fnr::kreis_3punkte);
}

void figur4(platform::Canvas& c, double vx, double vy)
{
    const int f = nr();
    if (f == fnr::bezierkurve)
        bezierfigur(c, 4, vx, vy);
    else if (bogenfunktion(f))
        bogenfigur(c, 4, vx, vy, im_uhrzeigersinn(f));
    pw.vorschaumodus = 0;
}

// Only stage 3 carries the circle step; in stage 4 its place is nullptr, as the three-point
// functions end with the third click.
constexpr Tstufe stufe3{figur3, dreipunktkreis, bogenfunktion, true};
constexpr Tstufe stufe4{figur4, nullptr, bogenfunktion, true};

void bogen_abschliessen(int32_t p)
{
    // Number 0 means that no element was made; the cursor is released all the same.
    if (p) element_zeigen(p, true);
    cursor_freigeben();
}

} // namespace

void linien_vorschau3() { stufe_vorschau(stufe3); }
void linien_vorschau4() { stufe_vorschau(stufe4); }
void linien_bewegung3(int x, int y) { stufe_verfolgen(stufe3, x, y, pw.klickpunkt3_x, pw.klickpunkt3_y); }
// Tracking overwrites the point 4 that figur3 had preset for the arcs.
void linien_bewegung4(int x, int y) { stufe_verfolgen(stufe4, x, y, pw.klickpunkt4_x, pw.klickpunkt4_y); }

void linien_klick3(const model::Tklick& k)
{
    werkzeugwerte.werkzeugmassstab = werkzeugmassstab_berechnen();
    const double x3 = k.px, y3 = k.py;
    if (!klick_annehmen(3, {x3, y3}, linien_vorschau3)) return;
    const int f = nr();
    // Tested before the stage changes and before an undo step begins, so three points without a
    // circle leave the drawing untouched.
    if ((f == fnr::kreis_3punkte || f == fnr::kreisbogen_3punkte) &&
        kein_dreipunktkreis({pw.klickpunkt1_x, pw.klickpunkt1_y}, {pw.klickpunkt2_x, pw.klickpunkt2_y}, {x3, y3})) {
        // The stage waits for another third point, its rubber band shown again.
        linien_vorschau3();
        cursor_fangen();
        return;
    }
    // Back to stage 1 for the figures that end here; the arcs and the Bézier curve move on to
    // stage 4 in the switch.
    nur_stufe(1);
    const double x1 = pw.klickpunkt1_x, y1 = pw.klickpunkt1_y, x2 = pw.klickpunkt2_x, y2 = pw.klickpunkt2_y;
    switch (f) {
    case fnr::kreisbogen: case fnr::ellipsenbogen: case fnr::bezierkurve: case fnr::kreisbogen_uhrzeigersinn: case fnr::ellipsenbogen_uhrzeigersinn:
        pw.vorschaumodus = 1;
        weiter_zu_stufe(4);
        break;
    case fnr::kreis_3punkte: case fnr::kreisbogen_3punkte: {
        model::schritt_beginnen();
        // The arc runs from angle [0] to angle [2], the circle from 0 to 360.
        const float a = f == fnr::kreisbogen_3punkte ? pw.bogenwinkel[0] : 0.0f, e = f == fnr::kreisbogen_3punkte ? pw.bogenwinkel[2] : 360.0f;
        const int32_t p = bogen_aus_ansicht(werkzeugattribute(pw.linienfarbe),
                                            {pw.kreismittelpunkt_x, pw.kreismittelpunkt_y}, pw.radius, pw.radius, a, e, 0);
        // Only now may point 1 be overwritten. With centre, equal radii and the end angle in [1],
        // pw holds the result in the layout linien_klick4 uses for its arcs.
        pw.klickpunkt1_x = pw.kreismittelpunkt_x, pw.klickpunkt1_y = pw.kreismittelpunkt_y;
        pw.radius_x = pw.radius_y = pw.radius;
        if (f == fnr::kreisbogen_3punkte) pw.bogenwinkel[1] = pw.bogenwinkel[2];
        bogen_abschliessen(p);
        break;
    }
    case fnr::parallelogramm:
        // The same corner as in the preview, written differently. umriss_erzeugen gets the corners
        // without the first one repeated.
        pw.klickpunkt4_x = x1 - (x2 - x3), pw.klickpunkt4_y = y1 - (y2 - y3);
        umriss_erzeugen({{x1, y1}, {x2, y2}, {x3, y3}, {pw.klickpunkt4_x, pw.klickpunkt4_y}});
        break;
    case fnr::konus: {
        const Tpunkt q = kegelpunkt(x3, y3);
        pw.klickpunkt4_x = q.x, pw.klickpunkt4_y = q.y;
        umriss_erzeugen({{x1, y1}, {x2, y2}, {x3, y3}, q});
        break;
    }
    // The corners are computed anew from the clicked point, so the star does not depend on the
    // last preview position.
    case fnr::stern: umriss_erzeugen(sternecken(x3, y3)); break;
    default: break;
    }
}

void linien_klick4(const model::Tklick& k)
{
    if (!klick_annehmen(4, klickpunkt(k), linien_vorschau4)) return;
    nur_stufe(1);
    const int f = nr();
    const double x1 = pw.klickpunkt1_x, y1 = pw.klickpunkt1_y;
    if (f == fnr::bezierkurve) {
        pw.vorschaumodus = 0;
        model::schritt_beginnen();
        // The points go in as 1, 3, 4, 2 and not in click order: the second click is passed last.
        bogen_abschliessen(bezier_aus_ansicht(werkzeugattribute(pw.linienfarbe), {x1, y1},
                                              {pw.klickpunkt3_x, pw.klickpunkt3_y}, klickpunkt(k),
                                              {pw.klickpunkt2_x, pw.klickpunkt2_y}));
    } else if (bogenfunktion(f)) {
        // For a clockwise arc start and end change places: angles 30 and 90 are passed as 90 and
        // 30, which selects the other part of the ellipse.
        const bool gegen = !im_uhrzeigersinn(f);
        const float a = gegen ? pw.bogenwinkel[0] : pw.bogenwinkel[1];
        const float e = gegen ? pw.bogenwinkel[1] : pw.bogenwinkel[0];
        pw.vorschaumodus = 0;
        model::schritt_beginnen();
        bogen_abschliessen(bogen_aus_ansicht(werkzeugattribute(pw.linienfarbe), {x1, y1}, pw.radius_x, pw.radius_y, a,
                                             e, pw.koordinatendrehung));
    }
}

} // namespace tools
