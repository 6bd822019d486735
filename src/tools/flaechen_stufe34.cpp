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

void bogen(platform::Canvas& c, double rx, double ry, float a, float e, float dreh)
{
    pw.vorschaumodus = 1;
    render::bogen_zeichnen(c, 1, pw.klickpunkt1_x, pw.klickpunkt1_y, rx, ry, a, e, dreh, 1, 0);
}

Tpunkt kegelpunkt(double vx, double vy)
{
    const double x1 = pw.klickpunkt1_x, y1 = pw.klickpunkt1_y, x2 = pw.klickpunkt2_x, y2 = pw.klickpunkt2_y;
    float a = 0;
    model::richtungswinkel_berechnen(a, x1, y1, x2, y2);
    const double mx = (x1 + x2) / 2, my = (y1 + y2) / 2;
    const Tpunkt q = polar(mx, my, 100, double(a) + 90);
    double x = vx, y = vy;
    punkt_spiegeln(x, y, mx, my, q.x, q.y);
    return {x, y};
}

std::vector<Tpunkt> sternecken(double r2)
{
    const double x1 = pw.klickpunkt1_x, y1 = pw.klickpunkt1_y;
    const int n = std::max<int>(1, pw.eckenzahl);
    float a = 0;
    model::winkel_im_koordinatensystem_berechnen(a, x1, y1, pw.klickpunkt2_x, pw.klickpunkt2_y);
    const double h = 360.0 / n / 2;
    std::vector<Tpunkt> e;
    for (int k = 0; k < 2 * n; ++k) e.push_back(polar(x1, y1, k % 2 ? r2 : pw.radius, double(a) + k * h));
    return e;
}

void dreipunkt(double vx, double vy)
{
    const double r = pw.hilfsradius;
    pw.hilfsradius = -1;
    if (nr() == fnr::flaeche_kreissegment)
        model::dreipunktkreis_zeichnen(pw.klickpunkt1_x, pw.klickpunkt1_y, vx, vy, pw.klickpunkt2_x, pw.klickpunkt2_y,
                                       false);
    else
        model::dreipunktkreis_zeichnen(pw.klickpunkt1_x, pw.klickpunkt1_y, pw.klickpunkt2_x, pw.klickpunkt2_y, vx, vy,
                                       nr() == fnr::flaeche_vollkreis_3punkte || nr() == fnr::kreis_3punkte);
    if (pw.hilfsradius >= 0)
        pw.radius = pw.hilfsradius;
    else
        pw.hilfsradius = r;
    pw.vorschaumodus = 0;
}

void figur3(platform::Canvas& c, double vx, double vy)
{
    const double x1 = pw.klickpunkt1_x, y1 = pw.klickpunkt1_y, x2 = pw.klickpunkt2_x, y2 = pw.klickpunkt2_y;
    const int f = nr();
    switch (f) {
    case fnr::flaeche_bezierkurve: {
        const Tpunkt q{x1 + x2 - vx, y1 + y2 - vy};
        pw.klickpunkt4_x = q.x, pw.klickpunkt4_y = q.y;
        pw.vorschaumodus = 1;
        render::bezier_zeichnen(c, 1, x1, y1, vx, vy, q.x, q.y, x2, y2, 1, 0, QString(), 0, 0, 0);
        const Tpunkt p[4] = {{x1, y1}, {vx, vy}, q, {x2, y2}};
        linienzug(c, p, 4);
        break;
    }
    case fnr::flaeche_stern: {
        auto e = sternecken(std::hypot(vx - x1, vy - y1));
        e.push_back(e.front());
        linienzug(c, e.data(), int(e.size()));
        break;
    }
    case fnr::flaeche_parallelogramm: {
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
        model::winkel_im_koordinatensystem_berechnen(pw.bogenwinkel[0], x1, y1, vx, vy);
        bogen(c, pw.radius_x, pw.radius_y, 0, 360, drehung());
        strecke(c, x1, y1, vx, vy);
        break;
    case fnr::flaeche_ring:
        pw.zweitradius = platform::runden_d(std::hypot(vx - x1, vy - y1));
        ellipse_kasten(c, x1, y1, pw.radius, pw.radius);
        ellipse_kasten(c, x1, y1, pw.zweitradius, pw.zweitradius);
        break;
    case fnr::flaeche_ringsegment:
        model::winkel_im_koordinatensystem_berechnen(pw.bogenwinkel[0], x1, y1, vx, vy);
        pw.zweitradius = platform::runden_d(std::hypot(vx - x1, vy - y1));
        bogen(c, pw.radius, pw.radius, pw.bogenwinkel[0], 360, 0);
        bogen(c, pw.zweitradius, pw.zweitradius, pw.bogenwinkel[0], 360, 0);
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
    if (f == fnr::flaeche_vollkreis_3punkte || f == fnr::flaeche_kreisbogen_3punkte || f == fnr::flaeche_kreissegment) dreipunkt(vx, vy);
}

void figur4(platform::Canvas& c, double vx, double vy)
{
    const double x1 = pw.klickpunkt1_x, y1 = pw.klickpunkt1_y, x3 = pw.klickpunkt3_x, y3 = pw.klickpunkt3_y;
    const int f = nr();
    if (f == fnr::flaeche_bezierkurve) {
        pw.vorschaumodus = 1;
        render::bezier_zeichnen(c, 1, x1, y1, x3, y3, vx, vy, pw.klickpunkt2_x, pw.klickpunkt2_y, 1, 0, QString(), 0,
                                0, 0);
        const Tpunkt p[4] = {{x1, y1}, {x3, y3}, {vx, vy}, {pw.klickpunkt2_x, pw.klickpunkt2_y}};
        linienzug(c, p, 4);
    } else if (bogenfunktion(f) || f == fnr::flaeche_ringsegment) {
        float e = 0;
        model::winkel_im_koordinatensystem_berechnen(e, x1, y1, vx, vy);
        const float a = pw.bogenwinkel[0];
        if (im_uhrzeigersinn(f)) {
            if (e > a) e -= 360;
        } else if (e < a) {
            e += 360;
        }
        pw.bogenwinkel[1] = e;
        if (f == fnr::flaeche_ringsegment) {
            bogen(c, pw.radius, pw.radius, a, e, 0);
            bogen(c, pw.zweitradius, pw.zweitradius, a, e, 0);
            const Tpunkt aussen = polar(x1, y1, pw.radius, a), innen = polar(x1, y1, pw.zweitradius, a);
            strecke(c, aussen.x, aussen.y, innen.x, innen.y);
            strecke(c, x1, y1, vx, vy);
        } else {
            if (im_uhrzeigersinn(f))
                bogen(c, pw.radius_x, pw.radius_y, e, a, drehung());
            else
                bogen(c, pw.radius_x, pw.radius_y, a, e, drehung());
            strecke(c, x1, y1, x3, y3);
            strecke(c, x1, y1, vx, vy);
        }
    }
    pw.vorschaumodus = 0;
}

// The arcs whose point follows the cursor while points are typed: only
// those whose angles the coordinate entry takes (it hands them the point on
// the arc); the clockwise arcs are typed as points and keep them.
bool folgt_cursor(int f) { return f == fnr::flaeche_kreisbogen || f == fnr::flaeche_ellipsenbogen; }

constexpr Tstufe stufe3{figur3, dreipunktkreis, folgt_cursor};
constexpr Tstufe stufe4{figur4, nullptr, folgt_cursor};

void punkte_setzen(const std::vector<Tpunkt>& p)
{
    pw.polygonpunktanzahl = 0;
    for (const auto& q : p) {
        ++pw.polygonpunktanzahl;
        pw.polygonpunkte_x[pw.polygonpunktanzahl] = q.x;
        pw.polygonpunkte_y[pw.polygonpunktanzahl] = q.y;
    }
}

void ring_erzeugen()
{
    const double x1 = pw.klickpunkt1_x, y1 = pw.klickpunkt1_y, r = pw.radius, r2 = pw.zweitradius;
    std::vector<Tpunkt> p;
    for (int i = 0; i <= 360; ++i)
        p.push_back({x1 + r * model::sinus_grad(float(i)), y1 + r * model::kosinus_grad(float(i))});
    for (int i = 360; i >= 0; --i)
        p.push_back({x1 + r2 * model::sinus_grad(float(i)), y1 + r2 * model::kosinus_grad(float(i))});
    p.push_back(p.front());
    punkte_setzen(p);
    polygonflaeche_erzeugen();
}

void ringsegment_erzeugen()
{
    const double x1 = pw.klickpunkt1_x, y1 = pw.klickpunkt1_y, r = pw.radius, r2 = pw.zweitradius;
    const float s = pw.bogenwinkel[0], e = pw.bogenwinkel[1];
    std::vector<Tpunkt> p;
    for (float a = s; a <= e; a += 1) p.push_back(polar(x1, y1, r, a));
    p.push_back(polar(x1, y1, r, e));
    float b = e;
    do {
        p.push_back(polar(x1, y1, r2, b));
        b -= 1;
    } while (b >= s + 1);
    p.push_back(polar(x1, y1, r2, s));
    p.push_back(p.front());
    punkte_setzen(p);
    polygonflaeche_erzeugen();
}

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
    punkte_setzen(p);
    polygonflaeche_erzeugen();
}

} // namespace

void flaechen_vorschau3() { stufe_vorschau(stufe3); }
void flaechen_vorschau4() { stufe_vorschau(stufe4); }
void flaechen_bewegung3(int x, int y) { stufe_verfolgen(stufe3, x, y, pw.klickpunkt3_x, pw.klickpunkt3_y); }
void flaechen_bewegung4(int x, int y) { stufe_verfolgen(stufe4, x, y, pw.klickpunkt4_x, pw.klickpunkt4_y); }

void flaechen_klick3(int, int)
{
    cursor_freigeben();
    if (punkt_zum_tippen(3, pw.klickpunkt3_x, pw.klickpunkt3_y, werkzeugwerte.punkteingabe3)) return;
    werkzeugwerte.punkteingabe3 = 0;
    if (vorschau_gesetzt()) flaechen_vorschau3();
    pw.klickstufe1 = 1;
    pw.klickstufe2 = pw.klickstufe3 = pw.klickstufe4 = 0;
    const int f = nr();
    const double x1 = pw.klickpunkt1_x, y1 = pw.klickpunkt1_y, x2 = pw.klickpunkt2_x, y2 = pw.klickpunkt2_y;
    const double x3 = pw.klickpunkt3_x, y3 = pw.klickpunkt3_y;
    switch (f) {
    case fnr::flaeche_kreisbogen: case fnr::flaeche_kreisbogen_uhrzeigersinn: case fnr::flaeche_ellipsenbogen: case fnr::flaeche_ellipsenbogen_uhrzeigersinn: case fnr::flaeche_ringsegment: case fnr::flaeche_bezierkurve:
        pw.klickstufe1 = 0;
        pw.klickstufe4 = 1;
        pw.vorschaumodus = 1;
        vorschau_loeschen_position();
        cursor_fangen();
        break;
    case fnr::flaeche_ring: ring_erzeugen(); break;
    case fnr::flaeche_stern: {
        pw.zweitradius = std::hypot(x3 - x1, y3 - y1);
        auto e = sternecken(pw.zweitradius);
        e.push_back(e.front());
        punkte_setzen(e);
        polygonflaeche_erzeugen();
        break;
    }
    case fnr::flaeche_parallelogramm:
        pw.klickpunkt4_x = x1 - (x2 - x3), pw.klickpunkt4_y = y1 - (y2 - y3);
        punkte_setzen({{x1, y1}, {x2, y2}, {x3, y3}, {pw.klickpunkt4_x, pw.klickpunkt4_y}, {x1, y1}});
        polygonflaeche_erzeugen();
        break;
    case fnr::flaeche_konus: {
        const Tpunkt q = kegelpunkt(x3, y3);
        pw.klickpunkt4_x = q.x, pw.klickpunkt4_y = q.y;
        punkte_setzen({{x1, y1}, {x2, y2}, {x3, y3}, q, {x1, y1}});
        polygonflaeche_erzeugen();
        break;
    }
    case fnr::flaeche_vollkreis_3punkte: case fnr::flaeche_kreisbogen_3punkte: {
        const float a = f == fnr::flaeche_kreisbogen_3punkte ? pw.bogenwinkel[0] : 0.0f, e = f == fnr::flaeche_kreisbogen_3punkte ? pw.bogenwinkel[2] : 360.0f;
        flaeche_erzeugen([&] {
            return model::bogen_hinzufuegen(pw.flaechenfarbe, pw.kreismittelpunkt_x, pw.kreismittelpunkt_y, pw.radius,
                                            pw.radius, a, e, 0);
        });
        break;
    }
    case fnr::flaeche_kreissegment: segment_erzeugen(); break;
    default: break;
    }
}

void flaechen_klick4(int, int)
{
    cursor_freigeben();
    if (punkt_zum_tippen(4, pw.klickpunkt4_x, pw.klickpunkt4_y, werkzeugwerte.punkteingabe4)) return;
    werkzeugwerte.punkteingabe4 = 0;
    if (vorschau_gesetzt()) flaechen_vorschau4();
    pw.klickstufe1 = 1;
    pw.klickstufe2 = pw.klickstufe3 = pw.klickstufe4 = 0;
    const int f = nr();
    const double x1 = pw.klickpunkt1_x, y1 = pw.klickpunkt1_y;
    pw.vorschaumodus = 0;
    if (f == fnr::flaeche_bezierkurve) {
        flaeche_erzeugen([&] {
            return model::bezier_hinzufuegen(pw.flaechenfarbe, x1, y1, pw.klickpunkt3_x, pw.klickpunkt3_y,
                                             pw.klickpunkt4_x, pw.klickpunkt4_y, pw.klickpunkt2_x, pw.klickpunkt2_y);
        });
    } else if (bogenfunktion(f)) {
        const float a = im_uhrzeigersinn(f) ? pw.bogenwinkel[1] : pw.bogenwinkel[0];
        const float e = im_uhrzeigersinn(f) ? pw.bogenwinkel[0] : pw.bogenwinkel[1];
        flaeche_erzeugen([&] {
            return model::bogen_hinzufuegen(pw.flaechenfarbe, x1, y1, pw.radius_x, pw.radius_y, a, e, drehung());
        });
    } else if (f == fnr::flaeche_ringsegment) {
        ringsegment_erzeugen();
    }
}

} // namespace tools
