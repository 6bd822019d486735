/*
 * Computes the axes, corners and parallels of the line tools and turns finished outlines into
 * elements. The axis helpers read the rotation from pw.koordinatendrehung: achsrichtung picks an
 * axis, achsfusspunkt projects a point onto it, and achsecken supplies the corners that
 * rechteckecken completes. The corner lists of rectangles and polygons go to umriss_erzeugen,
 * which begins a step, creates a polygon or lines and, for a group, marks each line as selected
 * before gruppe_bilden groups the selection.
 */
#include <algorithm>
#include <cmath>

// The selection's grouping comes with the selection units of the model.
#if __has_include("model/gruppen.h")
#include "model/auswahl.h"
#include "model/gruppen.h"
#define HAT_GRUPPEN 1
#endif
#include "model/berechnungen.h"
#include "model/funktionen.h"
#include "model/objektspeicher.h"
#include "model/programmwerte.h"
#include "tools/linien_intern.h"
#include "tools/werkzeugwerte.h"

namespace tools::linien_intern {

using model::pw;
namespace fnr = model::fnr;

float achsrichtung(int funktion, double x1, double y1, double x2, double y2)
{
    const float s = pw.koordinatendrehung;
    if (funktion == fnr::hilfslinie_horizontal) return s;
    if (funktion == fnr::hilfslinie_vertikal) return s + 90;
    float a = 0;
    // The angle is shifted into the range from s up to s + 360, so the four sectors can be tested
    // in ascending order. With s = 30, an angle of 100 lies between 75 and 165 and gives 120,
    // while 10 becomes 370, passes all four tests and falls through to s.
    model::richtungswinkel_berechnen(a, x1, y1, x2, y2);
    while (a < s) a += 360;
    while (a >= s + 360) a -= 360;
    if (a < s + 45) return s;
    if (a < s + 135) return s + 90;
    if (a < s + 225) return s + 180;
    if (a < s + 315) return s + 270;
    return s;
}

Tpunkt achsfusspunkt(int funktion, double x1, double y1, double vx, double vy)
{
    const float w = achsrichtung(funktion, x1, y1, vx, vy);
    // The distance of 100 is arbitrary; q just gives the axis a second point, since the foot
    // depends on its direction alone.
    const Tpunkt q = polar(x1, y1, 100, w);
    Tpunkt e;
    model::lotfusspunkt_berechnen(e.x, e.y, x1, y1, q.x, q.y, vx, vy);
    return e;
}

void achsecken(double ox, double oy, double vx, double vy, Tpunkt& k3, Tpunkt& k4)
{
    const float s = pw.koordinatendrehung;
    auto richtung = [](float w) { return Tpunkt{100 * model::sinus_grad(w), 100 * model::kosinus_grad(w)}; };
    const Tpunkt a = richtung(s), b = richtung(s - 90), c = richtung(s + 90), d = richtung(s + 180);
    // K3 lies on the axis s through O and on the axis at right angles to it through V; K4 swaps
    // the two roles. For s = 0 that is K3 = (ox, vy) and K4 = (vx, oy).
    model::schnittpunkt_berechnen(k3.x, k3.y, ox, oy, ox + a.x, oy + a.y, vx, vy, vx + b.x, vy + b.y);
    model::schnittpunkt_berechnen(k4.x, k4.y, ox, oy, ox + c.x, oy + c.y, vx, vy, vx + d.x, vy + d.y);
}

std::vector<Tpunkt> rechteckecken(bool mitte, double x1, double y1, double x2, double y2)
{
    const bool gedreht = pw.koordinatendrehung != 0;
    Tpunkt k3, k4;
    if (gedreht) {
        achsecken(x1, y1, x2, y2, k3, k4);
        pw.klickpunkt3_x = k3.x, pw.klickpunkt3_y = k3.y;
        pw.klickpunkt4_x = k4.x, pw.klickpunkt4_y = k4.y;
    }
    if (!mitte) {
        if (!gedreht) return {{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}};
        return {{x1, y1}, k3, {x2, y2}, k4};
    }
    // With centre (10, 10) and corner (14, 13) this gives (14, 13), (14, 7), (6, 7), (6, 13).
    if (!gedreht) return {{x2, y2}, {x2, 2 * y1 - y2}, {2 * x1 - x2, 2 * y1 - y2}, {2 * x1 - x2, y2}};
    double bx = x2, by = y2, dx = x2, dy = y2;
    // Seen from the centre, K3 and K4 are points on the two axes, not corners. Mirroring p2 in the
    // line from the centre through each of them gives the two neighbouring corners.
    punkt_spiegeln(bx, by, x1, y1, k3.x, k3.y);
    punkt_spiegeln(dx, dy, x1, y1, k4.x, k4.y);
    return {{2 * x1 - x2, 2 * y1 - y2}, {bx, by}, {x2, y2}, {dx, dy}};
}

std::vector<Tpunkt> vieleckecken(int n, int definition, double x1, double y1, double x2, double y2)
{
    n = std::max(1, n);
    const Tvieleck v = vieleck_berechnen(n, definition, x1, y1, x2, y2);
    std::vector<Tpunkt> e;
    for (int i = 0; i < n; ++i) e.push_back(polar(v.mitte.x, v.mitte.y, v.radius, v.startwinkel + i * 360.0 / n));
    return e;
}

Tvieleck vieleck_berechnen(int n, int definition, double x1, double y1, double x2, double y2)
{
    Tvieleck v;
    if (n < 1) n = 1;
    const double d = std::hypot(x2 - x1, y2 - y1);
    const double halb = 180.0 / n;
    float a = 0;
    model::richtungswinkel_berechnen(a, x1, y1, x2, y2);
    v.mitte = {x1, y1};
    v.radius = d;
    v.startwinkel = a;
    if (definition == 1) {
        // Here d reaches the middle of a side, so the corners lie further out and half a step
        // aside: n = 4 and d = 10 give radius 14.14 and 45 degrees.
        v.radius = d / std::cos(halb * M_PI / 180);
        v.startwinkel += halb;
    } else if (definition == 2) {
        if (n % 2 == 1) {
            // With an odd n, p1 is a corner and p2 the middle of the opposite side, so d is radius
            // plus side distance. For n = 3 and d = 30 the radius is 20.
            v.radius = d * std::tan(halb / 2 * M_PI / 180) / std::sin(halb * M_PI / 180);
            v.mitte = polar(x1, y1, v.radius, a);
            v.startwinkel += halb;
        } else {
            v.mitte = {(x1 + x2) / 2, (y1 + y2) / 2};
            v.radius = d / 2;
        }
    }
    return v;
}

namespace {
// Intersection of two lines; a corner of collinear segments stays where it is.
Tpunkt ecke(const Tstrecke& s, const Tstrecke& t, Tpunkt sonst)
{
    Tpunkt e;
    const double dx1 = s.b.x - s.a.x, dy1 = s.b.y - s.a.y, dx2 = t.b.x - t.a.x, dy2 = t.b.y - t.a.y;
    // The tolerance grows with both segment lengths, so the test measures the angle between them
    // and not their size.
    if (std::abs(dx1 * dy2 - dy1 * dx2) < 1e-9 * (std::abs(dx1) + std::abs(dy1)) * (std::abs(dx2) + std::abs(dy2)))
        return sonst;
    if (!model::schnittpunkt_berechnen(e.x, e.y, s.a.x, s.a.y, s.b.x, s.b.y, t.a.x, t.a.y, t.b.x, t.b.y)) return sonst;
    return e;
}
} // namespace

std::vector<Tstrecke> parallele(const std::vector<Tpunkt>& p, bool geschlossen, double d)
{
    const int n = int(p.size()) - 1; // segments
    std::vector<Tstrecke> roh;       // moved segments, the closing one last
    // A closing segment needs at least three points. Four points give n = 3 and m = 4, the last
    // segment running from p[3] back to p[0]; m > n marks the closed case below.
    const int m = (geschlossen && n >= 2) ? n + 1 : n;
    for (int i = 0; i < m; ++i) {
        const Tpunkt a = p[size_t(i)], b = p[size_t((i + 1) % (n + 1))];
        float w = 0;
        model::winkel_im_koordinatensystem_berechnen(w, a.x, a.y, b.x, b.y);
        const Tpunkt o = polar(0, 0, d, double(w) + 90);
        roh.push_back({{a.x + o.x, a.y + o.y}, {b.x + o.x, b.y + o.y}});
    }
    std::vector<Tstrecke> aus = roh;
    for (int i = 0; i < m; ++i) {
        const bool hat_vor = i > 0 || m > n;
        const bool hat_nach = i < m - 1 || m > n;
        // Corners come from the untrimmed segments in roh, so the order of trimming has no effect.
        // The ends of an open line have no neighbour and keep their moved position.
        if (hat_vor) aus[size_t(i)].a = ecke(roh[size_t(i)], roh[size_t((i + m - 1) % m)], roh[size_t(i)].a);
        if (hat_nach) aus[size_t(i)].b = ecke(roh[size_t(i)], roh[size_t((i + 1) % m)], roh[size_t(i)].b);
    }
    return aus;
}

double mehrfachabstand(int w)
{
    const double m = werkzeugwerte.werkzeugmassstab != 0 ? werkzeugwerte.werkzeugmassstab : 1;
    const double z = pw.zoomfaktor != 0 ? pw.zoomfaktor : 1;
    return pw.mehrfachlinien_abstand[size_t(w)] / m / z;
}

void gruppe_bilden(bool name_leeren)
{
    if (name_leeren) pw.gruppenname.clear();
#ifdef HAT_GRUPPEN
    model::auswahl_auswerten();
    pw.gruppe_ohne_auswahl = 1;
    model::auswahl_gruppieren();
    model::auswahl_aufheben(pw.funktionsnummer);
#else
    // Until the store can group a selection the lines stay single lines.
    model::auswahl_aufheben(pw.funktionsnummer);
#endif
}

void umriss_erzeugen(const std::vector<Tpunkt>& ecken)
{
    const int n = int(ecken.size());
    // Leaving before schritt_beginnen means too few corners don't begin an empty step.
    if (n < 2) return;
    model::schritt_beginnen();
    if (pw.erzeugen_als == 1) {
        std::vector<Tpunkt> umlauf = ecken;
        umlauf.push_back(ecken.front());
        if (const int32_t p = polygon_aus_ansicht(werkzeugattribute(pw.linienfarbe), umlauf)) {
            pw.polygonpunktanzahl = 0;
            element_zeigen(p, true);
        }
        return;
    }
    const bool gruppe = pw.erzeugen_als == 0;
    for (int i = 0; i < n; ++i) {
        const Tpunkt& a = ecken[size_t(i)];
        const Tpunkt& b = ecken[size_t((i + 1) % n)];
        const int32_t p = linie_aus_ansicht(werkzeugattribute(pw.linienfarbe), a, b);
        if (!p) continue;
        element_zeigen(p, i == n - 1);
        if (gruppe) model::auswahlmarke_setzen(p, 1);
    }
    if (gruppe) gruppe_bilden(true);
}

} // namespace tools::linien_intern
