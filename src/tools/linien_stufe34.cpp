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

int nr() { return pw.funktionsnummer; }
bool bogenfunktion(int f) { return f == fnr::kreisbogen || f == fnr::ellipsenbogen || f == fnr::kreisbogen_uhrzeigersinn || f == fnr::ellipsenbogen_uhrzeigersinn; }

void bogenvorschau(platform::Canvas& c, double rx, double ry, float a, float e)
{
    pw.vorschaumodus = 1;
    render::bogen_zeichnen(c, 1, pw.klickpunkt1_x, pw.klickpunkt1_y, rx, ry, a, e, pw.koordinatendrehung, 1, 0);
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

// The star's corners: outer radius `radius`, inner radius from the third point.
std::vector<Tpunkt> sternecken(double vx, double vy)
{
    const double x1 = pw.klickpunkt1_x, y1 = pw.klickpunkt1_y;
    const int n = std::max<int>(1, pw.eckenzahl);
    pw.radius_x = vx - x1;
    pw.radius_y = vy - y1;
    pw.zweitradius = std::hypot(vx - x1, vy - y1);
    model::winkel_im_koordinatensystem_berechnen(pw.bogenwinkel[0], x1, y1, pw.klickpunkt2_x, pw.klickpunkt2_y);
    pw.bogenwinkel[1] = 360.0f / float(n) / 2.0f;
    std::vector<Tpunkt> e;
    for (int i = 0; i < 2 * n; ++i)
        e.push_back(polar(x1, y1, i % 2 == 1 ? pw.zweitradius : pw.radius,
                          double(pw.bogenwinkel[0]) + i * double(pw.bogenwinkel[1])));
    return e;
}

void figur3(platform::Canvas& c, double vx, double vy)
{
    const double x1 = pw.klickpunkt1_x, y1 = pw.klickpunkt1_y, x2 = pw.klickpunkt2_x, y2 = pw.klickpunkt2_y;
    switch (nr()) {
    case fnr::bezierkurve: {
        pw.klickpunkt4_x = x1 + x2 - vx, pw.klickpunkt4_y = y1 + y2 - vy;
        pw.vorschaumodus = 1;
        render::bezier_zeichnen(c, 1, x1, y1, vx, vy, pw.klickpunkt4_x, pw.klickpunkt4_y, x2, y2, 1, 0, QString(), 0,
                                0, 0);
        const Tpunkt p[4] = {{x1, y1}, {vx, vy}, {pw.klickpunkt4_x, pw.klickpunkt4_y}, {x2, y2}};
        linienzug(c, p, 4);
        break;
    }
    case fnr::kreisbogen: case fnr::ellipsenbogen: case fnr::kreisbogen_uhrzeigersinn: case fnr::ellipsenbogen_uhrzeigersinn:
        model::winkel_im_koordinatensystem_berechnen(pw.bogenwinkel[0], x1, y1, vx, vy);
        pw.klickpunkt4_x = x1 + pw.radius_x, pw.klickpunkt4_y = y1;
        bogenvorschau(c, pw.radius_x, pw.radius_y, 0, 360);
        strecke(c, x1, y1, vx, vy);
        break;
    case fnr::parallelogramm: {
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
        e.push_back(e.front());
        linienzug(c, e.data(), int(e.size()));
        break;
    }
    case fnr::kreisbogen_3punkte: case fnr::kreis_3punkte:
        marker(c, x1, y1);
        marker(c, x2, y2);
        break;
    default: break;
    }
    pw.vorschaumodus = 0;
}

// The circle through the three points so far (radius into pw.radius).
void dreipunktkreis(double vx, double vy)
{
    const int f = nr();
    if (f == fnr::kreisbogen_3punkte || f == fnr::kreis_3punkte) {
        const double r = pw.hilfsradius;
        pw.hilfsradius = -1;
        model::dreipunktkreis_zeichnen(pw.klickpunkt1_x, pw.klickpunkt1_y, pw.klickpunkt2_x, pw.klickpunkt2_y, vx,
                                       vy, f == fnr::kreis_3punkte);
        if (pw.hilfsradius >= 0)
            pw.radius = pw.hilfsradius;
        else
            pw.hilfsradius = r;
        pw.vorschaumodus = 0;
    }
}

void figur4(platform::Canvas& c, double vx, double vy)
{
    const double x1 = pw.klickpunkt1_x, y1 = pw.klickpunkt1_y, x3 = pw.klickpunkt3_x, y3 = pw.klickpunkt3_y;
    const int f = nr();
    if (f == fnr::bezierkurve) {
        pw.vorschaumodus = 1;
        render::bezier_zeichnen(c, 1, x1, y1, x3, y3, vx, vy, pw.klickpunkt2_x, pw.klickpunkt2_y, 1, 0, QString(), 0,
                                0, 0);
        const Tpunkt p[4] = {{x1, y1}, {x3, y3}, {vx, vy}, {pw.klickpunkt2_x, pw.klickpunkt2_y}};
        linienzug(c, p, 4);
    } else if (bogenfunktion(f)) {
        float e = 0;
        model::winkel_im_koordinatensystem_berechnen(e, x1, y1, vx, vy);
        const float a = pw.bogenwinkel[0];
        if (f == fnr::kreisbogen || f == fnr::ellipsenbogen) {
            if (e < a) e += 360;
            pw.bogenwinkel[1] = e;
            bogenvorschau(c, pw.radius_x, pw.radius_y, a, e);
        } else {
            if (e > a) e -= 360;
            pw.bogenwinkel[1] = e;
            bogenvorschau(c, pw.radius_x, pw.radius_y, e, a);
        }
        strecke(c, x1, y1, x3, y3);
        strecke(c, x1, y1, vx, vy);
    }
    pw.vorschaumodus = 0;
}

constexpr Tstufe stufe3{figur3, dreipunktkreis, bogenfunktion, true};
constexpr Tstufe stufe4{figur4, nullptr, bogenfunktion, true};

void bogen_abschliessen(bool ok)
{
    if (ok) element_abschliessen(true);
    cursor_freigeben();
}

} // namespace

void linien_vorschau3() { stufe_vorschau(stufe3); }
void linien_vorschau4() { stufe_vorschau(stufe4); }
void linien_bewegung3(int x, int y) { stufe_verfolgen(stufe3, x, y, pw.klickpunkt3_x, pw.klickpunkt3_y); }
void linien_bewegung4(int x, int y) { stufe_verfolgen(stufe4, x, y, pw.klickpunkt4_x, pw.klickpunkt4_y); }

void linien_klick3(int, int)
{
    werkzeugwerte.werkzeugmassstab = werkzeugmassstab_berechnen();
    cursor_freigeben();
    if (punkt_zum_tippen(3, pw.klickpunkt3_x, pw.klickpunkt3_y, werkzeugwerte.punkteingabe3)) return;
    werkzeugwerte.punkteingabe3 = 0;
    if (vorschau_gesetzt()) linien_vorschau3();
    pw.klickstufe3 = 0;
    pw.klickstufe1 = 1;
    const int f = nr();
    const double x1 = pw.klickpunkt1_x, y1 = pw.klickpunkt1_y, x2 = pw.klickpunkt2_x, y2 = pw.klickpunkt2_y;
    const double x3 = pw.klickpunkt3_x, y3 = pw.klickpunkt3_y;
    switch (f) {
    case fnr::kreisbogen: case fnr::ellipsenbogen: case fnr::bezierkurve: case fnr::kreisbogen_uhrzeigersinn: case fnr::ellipsenbogen_uhrzeigersinn:
        pw.klickstufe1 = 0;
        pw.klickstufe4 = 1;
        pw.vorschaumodus = 1;
        vorschau_loeschen_position();
        cursor_fangen();
        break;
    case fnr::kreis_3punkte: case fnr::kreisbogen_3punkte: {
        model::schritt_beginnen();
        const float a = f == fnr::kreisbogen_3punkte ? pw.bogenwinkel[0] : 0.0f, e = f == fnr::kreisbogen_3punkte ? pw.bogenwinkel[2] : 360.0f;
        const bool ok = model::bogen_hinzufuegen(pw.linienfarbe, pw.kreismittelpunkt_x, pw.kreismittelpunkt_y,
                                                 pw.radius, pw.radius, a, e, 0);
        pw.klickpunkt1_x = pw.kreismittelpunkt_x, pw.klickpunkt1_y = pw.kreismittelpunkt_y;
        pw.radius_x = pw.radius_y = pw.radius;
        if (f == fnr::kreisbogen_3punkte) pw.bogenwinkel[1] = pw.bogenwinkel[2];
        bogen_abschliessen(ok);
        break;
    }
    case fnr::parallelogramm:
        pw.klickpunkt4_x = x1 - (x2 - x3), pw.klickpunkt4_y = y1 - (y2 - y3);
        umriss_erzeugen({{x1, y1}, {x2, y2}, {x3, y3}, {pw.klickpunkt4_x, pw.klickpunkt4_y}});
        break;
    case fnr::konus: {
        const Tpunkt q = kegelpunkt(x3, y3);
        pw.klickpunkt4_x = q.x, pw.klickpunkt4_y = q.y;
        umriss_erzeugen({{x1, y1}, {x2, y2}, {x3, y3}, q});
        break;
    }
    case fnr::stern: umriss_erzeugen(sternecken(x3, y3)); break;
    default: break;
    }
}

void linien_klick4(int, int)
{
    cursor_freigeben();
    if (punkt_zum_tippen(4, pw.klickpunkt4_x, pw.klickpunkt4_y, werkzeugwerte.punkteingabe4)) return;
    werkzeugwerte.punkteingabe4 = 0;
    if (vorschau_gesetzt()) linien_vorschau4();
    pw.klickstufe1 = 1;
    pw.klickstufe2 = pw.klickstufe3 = pw.klickstufe4 = 0;
    const int f = nr();
    const double x1 = pw.klickpunkt1_x, y1 = pw.klickpunkt1_y;
    if (f == fnr::bezierkurve) {
        pw.vorschaumodus = 0;
        model::schritt_beginnen();
        bogen_abschliessen(model::bezier_hinzufuegen(pw.linienfarbe, x1, y1, pw.klickpunkt3_x, pw.klickpunkt3_y,
                                                     pw.klickpunkt4_x, pw.klickpunkt4_y, pw.klickpunkt2_x,
                                                     pw.klickpunkt2_y));
    } else if (bogenfunktion(f)) {
        const bool gegen = f == fnr::kreisbogen || f == fnr::ellipsenbogen;
        const float a = gegen ? pw.bogenwinkel[0] : pw.bogenwinkel[1];
        const float e = gegen ? pw.bogenwinkel[1] : pw.bogenwinkel[0];
        pw.vorschaumodus = 0;
        model::schritt_beginnen();
        bogen_abschliessen(model::bogen_hinzufuegen(pw.linienfarbe, x1, y1, pw.radius_x, pw.radius_y, a, e,
                                                    pw.koordinatendrehung));
    }
}

} // namespace tools
