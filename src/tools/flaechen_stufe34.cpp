// Filled-element family: third and fourth point (rings, ring segments,
// stars, parallelograms, cones, three-point circles and arcs, circle
// segments, arcs and Bézier areas).

#include <cmath>

#include "model/berechnungen.h"
#include "model/funktionen.h"
#include "model/objektspeicher.h"
#include "model/programmwerte.h"
#include "platform/canvas.h"
#include "platform/oberflaeche.h"
#include "platform/zahlen.h"
#include "render/boegen.h"
#include "render/kurven.h"
#include "tools/flaechen.h"
#include "tools/flaechen_intern.h"
#include "tools/linien_intern.h"
#include "tools/werkzeugwerte.h"

namespace fnr = model::fnr;

namespace tools {

using model::pw;
using namespace linien_intern;
using namespace flaechen_intern;

namespace {

int nr() { return pw.funktionsnummer; }
float drehung() { return pw.koordinatendrehung; }
bool bogenfunktion(int f) { return f == fnr::flaeche_kreisbogen || f == fnr::flaeche_kreisbogen_uhrzeigersinn || f == fnr::flaeche_ellipsenbogen || f == fnr::flaeche_ellipsenbogen_uhrzeigersinn; }
// The clockwise arcs run from the end direction back to the start direction.
bool im_uhrzeigersinn(int f) { return f == fnr::flaeche_kreisbogen_uhrzeigersinn || f == fnr::flaeche_ellipsenbogen_uhrzeigersinn; }

// Returns the star's 2n corners, alternating between pw.radius (even k) and r2 (odd k), beginning
// in the direction from the first to the second click. With five points the step h is 360 / 5 / 2
// = 36 degrees, so corners follow at a, a + 36 and on to a + 324. The list is left open: the
// callers append the first corner.
std::vector<Tpunkt> sternecken(double r2)
{
    const double x1 = pw.klickpunkt1_x, y1 = pw.klickpunkt1_y;
    // At least 1: with 0 the loop would add no corner, and the callers' e.front() needs one.
    const int n = std::max<int>(1, werkzeugwerte.flaechen_eckenzahl);
    float a = 0;
    model::winkel_im_koordinatensystem_berechnen(a, x1, y1, pw.klickpunkt2_x, pw.klickpunkt2_y);
    const double h = 360.0 / n / 2;
    std::vector<Tpunkt> e;
    for (int k = 0; k < 2 * n; ++k) e.push_back(polar(x1, y1, k % 2 ? r2 : pw.radius, double(a) + k * h));
    return e;
}

// Draws the rubber band for a third point at (vx, vy). It also changes state: ring and ring
// segment store their second radius in pw, and the ring segment its start angle, for the later
// steps to read. The three-point shapes get just the markers of their first two clicks; their
// circle comes from dreipunktkreis.
void figur3(platform::Canvas& c, double vx, double vy)
{
    const double x1 = pw.klickpunkt1_x, y1 = pw.klickpunkt1_y, x2 = pw.klickpunkt2_x, y2 = pw.klickpunkt2_y;
    const int f = nr();
    switch (f) {
    case fnr::flaeche_bezierkurve: bezierfigur(c, 3, vx, vy); break;
    case fnr::flaeche_stern: {
        auto e = sternecken(std::hypot(vx - x1, vy - y1));
        e.push_back(e.front());
        linienzug(c, e.data(), int(e.size()));
        break;
    }
    case fnr::flaeche_parallelogramm: {
        // The fourth corner is the first plus the step from the second to the third: (0,0), (10,0)
        // and (12,5) give (2,5). flaechen_klick3 uses the same sum, so the area matches its
        // preview.
        const Tpunkt p[5] = {{x1, y1}, {x2, y2}, {vx, vy}, {x1 - (x2 - vx), y1 - (y2 - vy)}, {x1, y1}};
        linienzug(c, p, 5);
        break;
    }
    case fnr::flaeche_konus: {
        const Tpunkt q = kegelpunkt(vx, vy);
        const Tpunkt p[5] = {{x1, y1}, {x2, y2}, {vx, vy}, q, {x1, y1}};
        linienzug(c, p, 5);
        break;
    }
    case fnr::flaeche_kreisbogen: case fnr::flaeche_kreisbogen_uhrzeigersinn: case fnr::flaeche_ellipsenbogen: case fnr::flaeche_ellipsenbogen_uhrzeigersinn:
        bogenfigur(c, 3, vx, vy, im_uhrzeigersinn(f));
        break;
    case fnr::flaeche_ring:
        // ring_erzeugen reads this rounded radius; flaechen_klick3 assigns none itself for the
        // ring, while it takes the star's afresh from the click.
        pw.zweitradius = platform::runden_d(std::hypot(vx - x1, vy - y1));
        ellipse_kasten(c, x1, y1, pw.radius, pw.radius);
        ellipse_kasten(c, x1, y1, pw.zweitradius, pw.zweitradius);
        break;
    case fnr::flaeche_ringsegment:
        model::winkel_im_koordinatensystem_berechnen(pw.bogenwinkel[0], x1, y1, vx, vy);
        pw.zweitradius = platform::runden_d(std::hypot(vx - x1, vy - y1));
        bogenvorschau(c, pw.radius, pw.radius, pw.bogenwinkel[0], 360, 0);
        bogenvorschau(c, pw.zweitradius, pw.zweitradius, pw.bogenwinkel[0], 360, 0);
        strecke(c, x1, y1, vx, vy);
        strecke(c, x1 + pw.radius, y1, x1 + pw.zweitradius, y1);
        break;
    case fnr::flaeche_vollkreis_3punkte: case fnr::flaeche_kreisbogen_3punkte: case fnr::flaeche_kreissegment:
        marker(c, x1, y1);
        marker(c, x2, y2);
        break;
    default: break;
    }
    pw.vorschaumodus = 0;
}

void dreipunktkreis(double vx, double vy)
{
    const int f = nr();
    const Tpunkt p1{pw.klickpunkt1_x, pw.klickpunkt1_y}, p2{pw.klickpunkt2_x, pw.klickpunkt2_y};
    // The segment's chord runs from the first to the third point.
    if (f == fnr::flaeche_kreissegment)
        dreipunktkreis_vorschau(p1, {vx, vy}, p2, false);
    else if (f == fnr::flaeche_vollkreis_3punkte || f == fnr::flaeche_kreisbogen_3punkte)
        dreipunktkreis_vorschau(p1, p2, {vx, vy}, f == fnr::flaeche_vollkreis_3punkte);
}

// Stage 4 serves the shapes flaechen_klick3 sends on: Bézier areas, the arcs and the ring segment.
// The ring segment keeps its radii and start angle from stage 3 and gets its end angle from
// bogenende_setzen.
void figur4(platform::Canvas& c, double vx, double vy)
{
    const double x1 = pw.klickpunkt1_x, y1 = pw.klickpunkt1_y;
    const int f = nr();
    if (f == fnr::flaeche_bezierkurve) {
        bezierfigur(c, 4, vx, vy);
    } else if (bogenfunktion(f)) {
        bogenfigur(c, 4, vx, vy, im_uhrzeigersinn(f));
    } else if (f == fnr::flaeche_ringsegment) {
        const float a = pw.bogenwinkel[0], e = bogenende_setzen(vx, vy, false);
        bogenvorschau(c, pw.radius, pw.radius, a, e, 0);
        bogenvorschau(c, pw.zweitradius, pw.zweitradius, a, e, 0);
        // This line joins the two arcs at the start angle. aussen lies on pw.radius and innen on
        // pw.zweitradius, whichever is larger.
        const Tpunkt aussen = polar(x1, y1, pw.radius, a), innen = polar(x1, y1, pw.zweitradius, a);
        strecke(c, aussen.x, aussen.y, innen.x, innen.y);
        strecke(c, x1, y1, vx, vy);
    }
    pw.vorschaumodus = 0;
}

// The arcs whose point follows the cursor while points are typed: only
// those whose angles the coordinate entry takes (it hands them the point on
// the arc); the clockwise arcs are typed as points and keep them.
bool folgt_cursor(int f) { return f == fnr::flaeche_kreisbogen || f == fnr::flaeche_ellipsenbogen; }

constexpr Tstufe stufe3{figur3, dreipunktkreis, folgt_cursor};
// No circle function here: the three-point shapes are finished by the third click.
constexpr Tstufe stufe4{figur4, nullptr, folgt_cursor};

// Builds the ring as one closed outline: round the first circle from 0 to 360 degrees, back round
// the second from 360 to 0, then home, 361 + 361 + 1 = 723 points. The opposite directions cancel
// out inside the smaller circle, so the hole stays empty under a winding as well as an even-odd
// fill.
void ring_erzeugen()
{
    const double x1 = pw.klickpunkt1_x, y1 = pw.klickpunkt1_y, r = pw.radius, r2 = pw.zweitradius;
    std::vector<Tpunkt> p;
    for (int i = 0; i <= 360; ++i)
        p.push_back({x1 + r * model::sinus_grad(float(i)), y1 + r * model::kosinus_grad(float(i))});
    for (int i = 360; i >= 0; --i)
        p.push_back({x1 + r2 * model::sinus_grad(float(i)), y1 + r2 * model::kosinus_grad(float(i))});
    p.push_back(p.front());
    polygonflaeche_erzeugen(p);
}

// Goes out on pw.radius from s to e in steps of one degree, returns on pw.zweitradius and closes.
// With s = 10.5 and e = 12 the way out has corners at 10.5, 11.5 and 12, the way back at 12 and
// 10.5. It expects e not to lie below s; otherwise the way out shrinks to the point at e.
void ringsegment_erzeugen()
{
    const double x1 = pw.klickpunkt1_x, y1 = pw.klickpunkt1_y, r = pw.radius, r2 = pw.zweitradius;
    const float s = pw.bogenwinkel[0], e = pw.bogenwinkel[1];
    std::vector<Tpunkt> p;
    for (float a = s; a <= e; a += 1) p.push_back(polar(x1, y1, r, a));
    // The steps count from s and may miss e, so the end is added exactly.
    p.push_back(polar(x1, y1, r, e));
    float b = e;
    do {
        p.push_back(polar(x1, y1, r2, b));
        b -= 1;
    } while (b >= s + 1);
    p.push_back(polar(x1, y1, r2, s));
    p.push_back(p.front());
    polygonflaeche_erzeugen(p);
}

// Closing from the arc's end to its first point draws the chord. The end angle is
// pw.bogenwinkel[2], as for the three-point arc, not [1] as for the ring segment.
void segment_erzeugen()
{
    const double cx = pw.kreismittelpunkt_x, cy = pw.kreismittelpunkt_y, r = pw.radius;
    const float s = pw.bogenwinkel[0], e = pw.bogenwinkel[2];
    std::vector<Tpunkt> p;
    float a = s;
    do {
        p.push_back(polar(cx, cy, r, a));
        a += 1;
    } while (a <= e);
    p.push_back(polar(cx, cy, r, e));
    p.push_back(p.front());
    polygonflaeche_erzeugen(p);
}

// Unlike the first two points, a click in stage 3 or 4 with the entry panel
// shown takes the point: only while the stage's point is being typed does it
// move the reference point instead.
bool tippt(int stufe) { return punkteingabe(stufe) != 0; }

} // namespace

void flaechen_vorschau3() { stufe_vorschau(stufe3); }
void flaechen_vorschau4() { stufe_vorschau(stufe4); }
void flaechen_bewegung3(int x, int y) { stufe_verfolgen(stufe3, x, y, pw.klickpunkt3_x, pw.klickpunkt3_y); }
void flaechen_bewegung4(int x, int y) { stufe_verfolgen(stufe4, x, y, pw.klickpunkt4_x, pw.klickpunkt4_y); }

// Takes the third click and either makes the area at once or, for arcs, ring segments and Bézier
// areas, moves on to stage 4. If klick_annehmen refuses the click, nothing more happens here.
void flaechen_klick3(const model::Tklick& k)
{
    const double x3 = k.px, y3 = k.py;
    if (!klick_annehmen(3, {x3, y3}, flaechen_vorschau3, tippt(3))) return;
    const int f = nr();
    const bool dreipunkt =
        f == fnr::flaeche_vollkreis_3punkte || f == fnr::flaeche_kreisbogen_3punkte || f == fnr::flaeche_kreissegment;
    // This test must precede the creation below, which reads centre, radius and angles from pw and
    // cannot work with points that give no circle.
    if (dreipunkt &&
        kein_dreipunktkreis({pw.klickpunkt1_x, pw.klickpunkt1_y}, {pw.klickpunkt2_x, pw.klickpunkt2_y}, {x3, y3})) {
        // The stage waits for another third point, its rubber band shown again.
        flaechen_vorschau3();
        cursor_fangen();
        return;
    }
    nur_stufe(1);
    const double x1 = pw.klickpunkt1_x, y1 = pw.klickpunkt1_y, x2 = pw.klickpunkt2_x, y2 = pw.klickpunkt2_y;
    switch (f) {
    case fnr::flaeche_kreisbogen: case fnr::flaeche_kreisbogen_uhrzeigersinn: case fnr::flaeche_ellipsenbogen: case fnr::flaeche_ellipsenbogen_uhrzeigersinn: case fnr::flaeche_ringsegment: case fnr::flaeche_bezierkurve:
        pw.vorschaumodus = 1;
        weiter_zu_stufe(4);
        break;
    case fnr::flaeche_ring: ring_erzeugen(); break;
    case fnr::flaeche_stern: {
        pw.zweitradius = std::hypot(x3 - x1, y3 - y1);
        auto e = sternecken(pw.zweitradius);
        e.push_back(e.front());
        polygonflaeche_erzeugen(e);
        break;
    }
    case fnr::flaeche_parallelogramm:
        pw.klickpunkt4_x = x1 - (x2 - x3), pw.klickpunkt4_y = y1 - (y2 - y3);
        polygonflaeche_erzeugen({{x1, y1}, {x2, y2}, {x3, y3}, {pw.klickpunkt4_x, pw.klickpunkt4_y}, {x1, y1}});
        break;
    case fnr::flaeche_konus: {
        const Tpunkt q = kegelpunkt(x3, y3);
        pw.klickpunkt4_x = q.x, pw.klickpunkt4_y = q.y;
        polygonflaeche_erzeugen({{x1, y1}, {x2, y2}, {x3, y3}, q, {x1, y1}});
        break;
    }
    case fnr::flaeche_vollkreis_3punkte: case fnr::flaeche_kreisbogen_3punkte: {
        // The three-point arc runs between entries 0 and 2 of pw.bogenwinkel; the full circle
        // ignores them.
        const float a = f == fnr::flaeche_kreisbogen_3punkte ? pw.bogenwinkel[0] : 0.0f, e = f == fnr::flaeche_kreisbogen_3punkte ? pw.bogenwinkel[2] : 360.0f;
        flaeche_erzeugen([&](const model::Tattribute& at) {
            return bogen_aus_ansicht(at, {pw.kreismittelpunkt_x, pw.kreismittelpunkt_y}, pw.radius, pw.radius, a, e, 0);
        });
        break;
    }
    case fnr::flaeche_kreissegment: segment_erzeugen(); break;
    default: break;
    }
}

void flaechen_klick4(const model::Tklick& k)
{
    if (!klick_annehmen(4, klickpunkt(k), flaechen_vorschau4, tippt(4))) return;
    nur_stufe(1);
    const int f = nr();
    const double x1 = pw.klickpunkt1_x, y1 = pw.klickpunkt1_y;
    pw.vorschaumodus = 0;
    // The points go in as first, third, fourth, second, so the last two clicks stand between the
    // first two.
    if (f == fnr::flaeche_bezierkurve) {
        flaeche_erzeugen([&](const model::Tattribute& a) {
            return bezier_aus_ansicht(a, {x1, y1}, {pw.klickpunkt3_x, pw.klickpunkt3_y}, klickpunkt(k),
                                      {pw.klickpunkt2_x, pw.klickpunkt2_y});
        });
    } else if (bogenfunktion(f)) {
        // Clockwise arcs swap the angles: with 30 and 100 stored, the other arcs get a = 30 and e
        // = 100, the clockwise ones a = 100 and e = 30.
        const float a = im_uhrzeigersinn(f) ? pw.bogenwinkel[1] : pw.bogenwinkel[0];
        const float e = im_uhrzeigersinn(f) ? pw.bogenwinkel[0] : pw.bogenwinkel[1];
        flaeche_erzeugen([&](const model::Tattribute& at) {
            return bogen_aus_ansicht(at, {x1, y1}, pw.radius_x, pw.radius_y, a, e, drehung());
        });
    } else if (f == fnr::flaeche_ringsegment) {
        ringsegment_erzeugen();
    }
}

} // namespace tools
