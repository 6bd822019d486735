/*
 * Finds where a line or arc crosses another element by turning curves into chains of straight
 * chords and intersecting them chord by chord. The trim functions read both elements by position,
 * sample the curved ones and keep the first two hits in chain order; the geometry helpers below do
 * the reading, sampling and box tests. Along the way they overwrite shared values in pw and
 * modellwerte (radii, arc angles, construction line flags, for Bezier curves also the point
 * table), which afterwards describe the element read last.
 */
#include "model/schnitt.h"

#include <QPointF>
#include <QThread>
#include <algorithm>
#include <cmath>

#include "model/berechnungen.h"
#include "model/elementdaten.h"
#include "model/elementzugriff.h"
#include "model/funktionen.h"
#include "model/kurve.h"
#include "model/modellwerte.h"
#include "model/objektspeicher.h"
#include "model/programmwerte.h"
#include "platform/oberflaeche.h"
#include "platform/zahlen.h"

namespace model {

namespace schnittgeometrie {

namespace {

constexpr double pi = 3.14159265358979323846;

// The limits may come in either order and belong to the range themselves, so a hit exactly on a
// chord's end counts.
bool im_bereich(double v, double a, double b, double rand)
{
    return std::min(a, b) - rand <= v && v <= std::max(a, b) + rand;
}

} // namespace

bool boxen_treffen(const Tbox& a, const Tbox& b)
{
    return !(a.max_x < b.min_x || a.min_x > b.max_x || a.max_y < b.min_y || a.min_y > b.max_y);
}

bool auf_stueck(double px, double py, double x1, double y1, double x2, double y2, double rand)
{
    return im_bereich(px, x1, x2, rand) && im_bereich(py, y1, y2, rand);
}

// Takes the larger radius in both directions, so the box holds the ellipse at any rotation; start
// and end angles are ignored, which makes it too large for a short arc but never too small.
Tbox Tbogen::box() const
{
    const double r = std::max(rx, ry);
    return {mx - r, my - r, mx + r, my + r};
}

Tbogen bogen_holen(int32_t p)
{
    const tbogendaten d = bogen_lesen(p);
    return {d.mx, d.my, d.rx, d.ry, d.startwinkel, d.endwinkel, d.drehwinkel};
}

// Positive angles turn towards smaller y: with rho 0, t = 90 gives (cx, cy - ry), and with rho 90,
// t = 0 gives (cx, cy - rx).
void bogenpunkt_berechnen(double cx, double cy, double rx, double ry, double rho, double t, double& x, double& y)
{
    const double tr = t * pi / 180.0, rr = rho * pi / 180.0;
    const double ct = std::cos(tr), st = std::sin(tr), cr = std::cos(rr), sr = std::sin(rr);
    x = cx + rx * ct * cr - ry * st * sr;
    y = cy - ry * st * cr - rx * ct * sr;
}

void bogen_abtasten(const Tbogen& b, double a0, double a1, double schritt, Tkette& kette)
{
    kette.clear();
    double a = a0;
    Tpunkt p;
    bogenpunkt_berechnen(b.mx, b.my, b.rx, b.ry, b.drehung, a, p.x, p.y);
    kette.push_back(p);
    // An absurd angle range must not run away.
    const size_t grenze = size_t(std::min(4.0e6, std::max(1.0, (a1 - a0) / schritt + 4)));
    // The last point may pass a1 by up to one step: 0 to 2.5 in steps of 1 gives points at 0, 1, 2
    // and 3. When a1 is not above a0, only the start point remains and the chain has no chord.
    while (a < a1 && kette.size() < grenze) {
        a += schritt;
        bogenpunkt_berechnen(b.mx, b.my, b.rx, b.ry, b.drehung, a, p.x, p.y);
        kette.push_back(p);
    }
}

void linie_gestreckt(int32_t p, double& x1, double& y1, double& x2, double& y2, bool bearbeitungspunkt_gezogen)
{
    linienendpunkte_lesen(p, x1, y1, x2, y2);
    hilfslinie_auf_fenster_beschneiden(p, x1, y1, x2, y2, bearbeitungspunkt_gezogen);
}

Tkette eckpunkte(int32_t p)
{
    Tkette k;
    if (const Tpolygondaten* g = polygon_datensatz(p)) {
        const size_t n = size_t(std::max(0, g->anzahl));
        // Trusts the stored count only as far as both coordinate arrays reach; a position without
        // a polygon record gives an empty chain.
        const size_t m = std::min({n, g->x.size(), g->y.size()});
        k.reserve(m);
        for (size_t i = 0; i < m; ++i) k.push_back({g->x[i], g->y[i]});
    }
    return k;
}

} // namespace schnittgeometrie

using namespace schnittgeometrie;

void hilfslinie_auf_fenster_beschneiden(int32_t p, double& x1, double& y1, double& x2, double& y2,
                                        bool bearbeitungspunkt_gezogen)
{
    const bool editierpunkt = p == pw.gewaehlte_position && pw.fangen_kanten == 1 && bearbeitungspunkt_gezogen &&
                              p >= 1 && p <= pw.einfuegeposition && objektart_lesen(p) == art_linie &&
                              pw.stuetzpunkte_sichtbar == 1;
    // Both flags are reset on each call and so describe the latest line only;
    // hilfslinie_beschnitten is set further down but not cleared here.
    pw.hilfslinie_markiert = 0;
    modellwerte.hilfslinie_durchgehend = 0;
    int16_t t = 0;
    if (p >= 1 && p <= pw.einfuegeposition) linienstil_lesen(p, t);
    if (t >= 50 || editierpunkt) pw.hilfslinie_markiert = 1;
    const bool durchgehend = t >= 60 && t <= 69;
    // While ausdehnung_ermitteln is set, lines of styles 60..69 keep their stored ends; the
    // dragged line is stretched even then. Styles 50..59 are marked but not stretched.
    if ((durchgehend && modellwerte.ausdehnung_ermitteln == 0) || editierpunkt) {
        const double z = pw.zoomfaktor;
        if (z != 0) {
            modellwerte.hilfslinie_beschnitten = 1;
            // The cut is made in window pixels and turned back afterwards: with offset 100 and
            // zoom 2, world x 300 is pixel 100, and 100 * 2 + 100 is 300 again. A zoom of 0 leaves
            // the ends as they are.
            double a = (x1 - pw.versatz_x) / z, b = (y1 - pw.versatz_y) / z;
            double c = (x2 - pw.versatz_x) / z, d = (y2 - pw.versatz_y) / z;
            gerade_an_rahmen_schneiden(a, b, 0, 0, pw.aufbaubreite, pw.aufbauhoehe, c, d);
            x1 = a * z + pw.versatz_x;
            y1 = b * z + pw.versatz_y;
            x2 = c * z + pw.versatz_x;
            y2 = d * z + pw.versatz_y;
        }
    }
    if (durchgehend) modellwerte.hilfslinie_durchgehend = 1;
}

namespace {

// Keeps the first two distinct hits of a trim intersection. The second must
// differ from the first in whole world units and lie farther from it than
// `naehe`, so that the neighbouring chords of one crossing do not make a
// second point.
void treffer_merken(Tschnittpunkte& s, double px, double py, double naehe)
{
    if (s.anzahl == 0) {
        s.x1 = px;
        s.y1 = py;
        s.anzahl = 1;
    } else if (s.anzahl == 1) {
        // Hits at x 10.2 and 10.4 with equal y both round to 10 and count as one point. Once two
        // are held, further hits are dropped, so anzahl stays at 2 at most.
        const bool anders = platform::runden(px) != platform::runden(s.x1) || platform::runden(py) != platform::runden(s.y1);
        if (anders && std::hypot(px - s.x1, py - s.y1) > naehe) {
            s.x2 = px;
            s.y2 = py;
            s.anzahl = 2;
        }
    }
}

// Also leaves the radii and the angles actually used in pw, 0 and 360 for a whole circle; a second
// call replaces those of the first.
Tbogen bogen_fuer_trimmen(int32_t p, bool als_vollkreis)
{
    Tbogen c = bogen_holen(p);
    pw.radius_x = c.rx;
    pw.radius_y = c.ry;
    if (als_vollkreis) {
        c.start = 0;
        c.ende = 360;
    }
    pw.bogenwinkel[0] = c.start;
    pw.bogenwinkel[1] = c.ende;
    return c;
}

} // namespace

Tschnittpunkte schnittpunkte_linie_bogen_berechnen(int32_t linie, int32_t bogen, bool als_vollkreis)
{
    Tschnittpunkte s;
    double lx1 = 0, ly1 = 0, lx2 = 0, ly2 = 0;
    linie_gestreckt(linie, lx1, ly1, lx2, ly2);
    const Tbogen c = bogen_fuer_trimmen(bogen, als_vollkreis);
    // Short arcs get finer chords: one of 5 degrees is walked in about 50 chords instead of 5.
    const double schritt = (c.ende - c.start) < 10 ? 0.1 : 1.0;
    Tkette kette;
    bogen_abtasten(c, c.start, c.ende, schritt, kette);
    for (size_t i = 0; i + 1 < kette.size(); ++i) {
        const Tpunkt &p1 = kette[i], &p2 = kette[i + 1];
        const double len = std::hypot(p2.x - p1.x, p2.y - p1.y);
        double px = 0, py = 0;
        if (!schnittpunkt_berechnen(px, py, lx1, ly1, lx2, ly2, p1.x, p1.y, p2.x, p2.y)) continue;
        // The chord's box is widened by its own length so that a crossing near a joint is not lost
        // to rounding. Neighbouring chords can then report the same crossing, hence the distance
        // of two chord lengths below: at radius 100 and 1 degree steps a chord is about 1.75 long,
        // so a second hit must lie more than about 3.5 away.
        if (!auf_stueck(px, py, p1.x, p1.y, p2.x, p2.y, len)) continue;
        treffer_merken(s, px, py, 2 * len);
    }
    return s;
}

Tschnittpunkte schnittpunkte_linie_kurve_berechnen(int32_t linie, int32_t kurve)
{
    Tschnittpunkte s;
    double lx1 = 0, ly1 = 0, lx2 = 0, ly2 = 0;
    linie_gestreckt(linie, lx1, ly1, lx2, ly2);
    Tkette k;
    const Tobjektart art = objektart_lesen(kurve);
    if (art == art_polygon || art == art_verlauf) {
        // The chain is not closed: no chord leads from the last vertex back to the first unless
        // the element repeats that vertex.
        k = eckpunkte(kurve);
    } else if (art == art_spline || art == art_bezier) {
        int32_t n = 0;
        uint8_t durch = 0;
        if (art == art_spline) {
            polygonpunkte_lesen(kurve, n);
            splinedefinition_lesen(kurve, durch);
        } else {
            const Tbezierdaten b = bezier_lesen(kurve);
            const double x[4] = {b.x0, b.x1, b.x2, b.x3}, y[4] = {b.y0, b.y1, b.y2, b.y3};
            for (int i = 0; i < 4; ++i) {
                // The point table counts from 1, so the four control points go to entries 1..4,
                // where the curve calculation expects them.
                pw.polygonpunkte_x[i + 1] = x[i];
                pw.polygonpunkte_y[i + 1] = y[i];
            }
            n = 4;
        }
        for (const QPointF& q : kurve_berechnen(n, 3, durch == 1 ? 1 : 0)) k.push_back({q.x(), q.y()});
    } else {
        return s;
    }
    for (size_t i = 0; i + 1 < k.size(); ++i) {
        const Tpunkt &p1 = k[i], &p2 = k[i + 1];
        double px = 0, py = 0;
        if (!schnittpunkt_berechnen(px, py, lx1, ly1, lx2, ly2, p1.x, p1.y, p2.x, p2.y)) continue;
        if (!auf_stueck(px, py, p1.x, p1.y, p2.x, p2.y)) continue;
        // Adjoining chords both report a hit on their shared vertex; with naehe 0 it is the
        // comparison in whole units that keeps it from counting twice.
        treffer_merken(s, px, py, 0);
    }
    return s;
}

Tschnittpunkte schnittpunkte_bogen_bogen_berechnen(int32_t bogen1, int32_t bogen2, bool als_vollkreis)
{
    Tschnittpunkte s;
    const Tbogen c1 = bogen_fuer_trimmen(bogen1, als_vollkreis);
    Tkette liste1, liste2;
    bogen_abtasten(c1, c1.start, c1.ende, 1.0, liste1);
    const Tbox box1 = c1.box();
    const Tbogen c2 = bogen_fuer_trimmen(bogen2, als_vollkreis);
    // Compared before the second arc is sampled, because the loops below try every pair of chords:
    // two whole circles make 360 * 360 = 129600 pairs. Without a meeting of the boxes the result
    // is empty, after at least 10 ms of handling window events.
    if (!boxen_treffen(box1, c2.box())) {
        for (int i = 0; i < 10; ++i) {
            platform::oberflaeche().ereignisse_verarbeiten();
            QThread::msleep(1);
        }
        return s;
    }
    bogen_abtasten(c2, c2.start, c2.ende, 1.0, liste2);
    for (size_t i = 0; i + 1 < liste1.size(); ++i) {
        const Tpunkt &p1 = liste1[i], &p2 = liste1[i + 1];
        for (size_t j = 0; j + 1 < liste2.size(); ++j) {
            const Tpunkt &q1 = liste2[j], &q2 = liste2[j + 1];
            double px = 0, py = 0;
            if (!schnittpunkt_berechnen(px, py, p1.x, p1.y, p2.x, p2.y, q1.x, q1.y, q2.x, q2.y)) continue;
            if (!auf_stueck(px, py, p1.x, p1.y, p2.x, p2.y) || !auf_stueck(px, py, q1.x, q1.y, q2.x, q2.y)) continue;
            // Unlike the line functions, this does not go through treffer_merken: anzahl can
            // exceed 2, and a crossing on a shared chord end may be counted more than once, so
            // both kept points can coincide.
            ++s.anzahl;
            if (s.anzahl == 1) {
                s.x1 = px;
                s.y1 = py;
            } else if (s.anzahl == 2) {
                s.x2 = px;
                s.y2 = py;
            }
        }
    }
    return s;
}

} // namespace model
