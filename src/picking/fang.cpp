/*
 * Moves the cursor position onto a nearby target and writes the result to the caller's x and y.
 * fangpunkt_suchen marks the candidate elements, then offers sheet edges, element points and
 * edges, intersections and fixed targets in turn to a Tsuche, which keeps the chosen position and
 * its distance. Without an object search the ruler steps can round the cursor instead. The angle
 * raster and the wall module work on whatever came out, so they run last. fangzustand carries the
 * candidates, the best distance and the last caught line edge between these steps.
 */
#include "picking/fang.h"

#include <algorithm>
#include <cmath>

#include "model/berechnungen.h"
#include "model/elementdaten.h"
#include "model/elementzugriff.h"
#include "model/funktionen.h"
#include "model/objektspeicher.h"
#include "model/programmwerte.h"
#include "model/raumindex.h"
#include "picking/pickingwerte.h"
#include "picking/schnitt.h"
#include "picking/treffer.h"
#include "platform/oberflaeche.h"
#include "platform/zahlen.h"
#include "platform/zustand.h"

namespace fnr = model::fnr;

namespace picking {

Tfangzustand fangzustand;
DRALMIN_ZUSTAND_REGISTRIEREN(fangzustand)

using model::pw;

namespace {

// Means "nothing found yet" and is compared by equality, so the best distance must keep exactly
// this value until a target is taken.
constexpr double kein_ziel = 10000000;
constexpr double pi = 3.14159265358979323846;

// One call of the search: the cursor (view), the pick radius and the result.
struct Tsuche {
    // X, Y and r are view pixels. x, y and b are references, so a hit goes straight into the
    // caller's result and into fangzustand.bester_abstand.
    double X, Y;
    double r;
    double& x;
    double& y;
    double& b;

    double abstand(double px, double py) const { return std::hypot(px - X, py - Y); }
    // Surely farther than `grenze`: a cheap test before hypot, with room for
    // its rounding, so that only points near the cursor are measured.
    bool weiter_als(double px, double py, double grenze) const
    {
        const double dx = px - X, dy = py - Y;
        // A negative limit, possible when b was set to r - 1 with a radius below 1, would lose its
        // sign by squaring; then the exact test decides.
        return dx * dx + dy * dy > grenze * grenze * (1 + 1e-9) && grenze >= 0;
    }
    void nehmen(double px, double py, double neu_b)
    {
        b = neu_b;
        x = px;
        y = py;
    }
    // Real points are stored with their true distance. The strict d < b lets the earlier of two
    // equally near points stand.
    bool punkt(double px, double py)
    {
        if (weiter_als(px, py, std::min(b, r))) return false;
        const double d = abstand(px, py);
        if (!(d < b && d <= r)) return false;
        nehmen(px, py, d);
        return true;
    }
    // Edges: anything nearer than r - 1 counts as r - 1, so the first edge
    // within reach holds against later edges.
    bool geklemmt(double px, double py)
    {
        if (weiter_als(px, py, r)) return false;
        // With r = 10 a foot at distance 2 counts as 9. It loses to a point already found at 4,
        // and a point found later at 6 still replaces it.
        const double d = std::max(abstand(px, py), r - 1);
        if (!(d < b && d <= r)) return false;
        nehmen(px, py, r - 1);
        return true;
    }
    // Compares with the true distance but stores r - 1, so a later point can take over: with r =
    // 10 an origin at 2 leaves b = 9, and an end point at 6 wins.
    bool rahmen(double px, double py)
    {
        if (weiter_als(px, py, r)) return false;
        const double d = abstand(px, py);
        if (!(d < b && d <= r)) return false;
        nehmen(px, py, r - 1);
        return true;
    }
    // No radius test: a grid point is reachable from anywhere, but only replaces a target that is
    // farther away than itself.
    bool raster(double px, double py)
    {
        const double d = abstand(px, py);
        if (!(d < b)) return false;
        nehmen(px, py, d);
        return true;
    }
    // An edge counts when the foot of the perpendicular lies within its
    // ranges widened by one pixel.
    bool kante(double x1, double y1, double x2, double y2, double& fx, double& fy)
    {
        fx = X;
        fy = Y;
        model::lotfusspunkt_berechnen(fx, fy, x1, y1, x2, y2, X, Y);
        // For an edge from (10, 50) to (90, 50) a foot at x = 90.5 still counts, one at 95 does
        // not. The margin also lets exactly horizontal or vertical edges, whose range has no
        // width, survive rounding.
        if (!(std::min(x1, x2) - 1 <= fx && fx <= std::max(x1, x2) + 1)) return false;
        if (!(std::min(y1, y2) - 1 <= fy && fy <= std::max(y1, y2) + 1)) return false;
        return geklemmt(fx, fy);
    }
};

// zoomfaktor is world units per pixel: offset 100 and zoom 2 put world 150 at pixel 25. Callers
// rule out a zoom of 0 beforehand.
double ansicht_x(double wx) { return (wx - pw.versatz_x) / pw.zoomfaktor; }
double ansicht_y(double wy) { return (wy - pw.versatz_y) / pw.zoomfaktor; }

// Halves go away from the origin.
double stufe_runden(double v, double o, double s)
{
    // With o = 0 and s = 10, 15 becomes 20 and -15 becomes -20. s must not be 0; the callers check
    // that.
    const double k = v > o ? std::trunc((v - o) / s + 0.5) : std::trunc((v - o) / s - 0.5);
    return k * s + o;
}

void drehen(double& px, double& py, double ox, double oy, double phi)
{
    const double c = std::cos(phi * pi / 180), s = std::sin(phi * pi / 180);
    const double dx = px - ox, dy = py - oy;
    // View y points down, so a positive angle turns counterclockwise on screen: a point 10 right
    // of the origin turned by 90 ends 10 above it.
    px = ox + dx * c + dy * s;
    py = oy + dy * c - dx * s;
}

double winkel_rasten(double alpha)
{
    const double k = pw.koordinatendrehung, s = pw.winkelschritt;
    if (s == 0) return alpha;
    // The steps count from the turned coordinate system: with s = 15 and k = 10 an angle of 50
    // gives trunc(47.5 / 15) = 3 steps, so 55.
    return std::trunc((alpha - k + s / 2) / s) * s + k;
}

void richtung_abtragen(double rx, double ry, double dist, double alpha, double& x, double& y)
{
    // sin(alpha + 90) is cos(alpha) and cos(alpha + 90) is -sin(alpha), so 0 degrees points right
    // and 90 points up, towards smaller y.
    x = rx + dist * model::sinus_grad(float(alpha + 90));
    y = ry + dist * model::kosinus_grad(float(alpha + 90));
}

bool ist_linie(model::Tobjektart a) { return a == model::art_linie || a == model::art_wandumriss; }

bool irgendein_fangschalter()
{
    return pw.fangen_endpunkte || pw.fangen_mittelpunkte || pw.fangen_quadranten || pw.fangen_kanten ||
           pw.fangen_schnitt_linien || pw.fangen_schnitt_linie_kreis || pw.fangen_schnitt_kreise ||
           pw.fangen_schnitt_linie_polygon || pw.fangen_schnitt_polygone;
}

// Decides between object search and ruler steps. The fixed targets such as origin and reference
// point hang on this too: they are tried only when the grid or at least one snap switch is on.
bool objektsuche_laeuft()
{
    const int f = pw.funktionsnummer;
    if (!pw.fangen_aktiv) return false;
    if (f == fnr::lupe || f == fnr::eigenschaften_uebertragen || (f >= fnr::linien_trimmen && f <= fnr::kreise_trimmen)) return false;
    if (f == fnr::markieren && !pw.auswahl_vorhanden && !pw.einzelobjekt_bearbeitung) return false;
    return pw.rasterfang || irgendein_fangschalter();
}

// Marks the elements the searches look at: only those whose box reaches the
// pick window can give a target, so the rest stay unmarked without a test.
// The searches read the marks of the candidates only, so only those are
// written.
void kandidaten_markieren(double wx, double wy, double reichweite)
{
    using namespace model;
    const int32_t n = pw.einfuegeposition;
    // Positions count from 1, hence n + 1 entries. The array only grows here, and marks of
    // positions that are no candidates may stem from earlier calls.
    if (speicher.fangmarken.size() < size_t(n) + 1) speicher.fangmarken.resize(size_t(n) + 1);
    std::vector<int32_t>& kandidaten = fangzustand.kandidaten;
    raumindex_abfragen(wx - reichweite, wy - reichweite, wx + reichweite, wy + reichweite, kandidaten);
    std::vector<uint8_t>& fangbar = fangzustand.fangbar;
    fangbar.assign(kandidaten.size(), 0);
    // Elements inside a group count only when the outermost group's box
    // reaches the window. The index knows the group depth before any
    // position; the plain walk counts the brackets on its way.
    const bool index = raumindex_eingeschaltet();
    const std::vector<int32_t>& marken = raumindex_gruppenmarken();
    size_t m = 0;
    int32_t tiefe = 0, aussen = 0;
    int32_t gruppe = 0;
    bool gruppe_trifft = false;
    for (size_t k = 0; k < kandidaten.size(); ++k) {
        const int32_t p = kandidaten[k];
        if (index) {
            raumindex_klammerlage(p, tiefe, aussen);
        } else {
            // m, tiefe and aussen carry over from one candidate to the next, which requires
            // ascending candidates and marks. With groups opening at 3 and 5 and closing at 8 and
            // 12, candidate 6 has depth 2, candidate 10 depth 1, both with outermost group 3, and
            // candidate 13 depth 0.
            for (; m < marken.size() && marken[m] < p; ++m) {
                if (objektart_lesen(marken[m]) == art_gruppenanfang) {
                    if (++tiefe == 1) aussen = marken[m];
                } else if (tiefe > 0) {
                    --tiefe;
                }
            }
        }
        // Neighbouring candidates often share a group, so its box is read only when the outermost
        // group changes. The start value 0 is no position, so the first group is always read.
        if (tiefe > 0 && aussen != gruppe) {
            gruppe = aussen;
            const tgruppendaten g = gruppe_lesen(aussen);
            gruppe_trifft = rahmen_im_fangfenster_pruefen(g.min_x, g.min_y, g.max_x, g.max_y) != 0;
        }
        const Tobjektart art = objektart_lesen(p);
        if (art == art_gruppenanfang || art == art_gruppenende || art == art_schraffurlinie ||
            art == art_fliesstext || art == art_text) {
            suchmarke_setzen(p, 0);
            continue;
        }
        uint8_t marke = objekt_fangbar_pruefen(p);
        // Kept before the restrictions below, so fangbar can be 1 where the search mark ends up 0.
        fangbar[k] = marke;
        // While the selection is being moved, its own elements must not attract the cursor.
        if (pw.funktionsnummer == fnr::verschieben && auswahlmarke_lesen(p)) marke = 0;
        if (tiefe == 0 && marke && ist_linie(art)) {
            double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
            linienendpunkte_lesen(p, x1, y1, x2, y2);
            // Guide lines are cut to the window first, so that the box test works on the piece
            // that is used as the edge later.
            hilfslinie_auf_fenster_beschneiden(p, x1, y1, x2, y2);
            marke = rahmen_im_fangfenster_pruefen(x1, y1, x2, y2);
        } else if (tiefe > 0 && !gruppe_trifft) {
            marke = 0;
        }
        suchmarke_setzen(p, marke);
    }
}

// Runs before the elements, so with the clamped distance a sheet edge holds against element lines
// found later. The foot points are dropped: sheet edges are not remembered for the angle raster.
void blattkanten(Tsuche& s)
{
    const Tblattrahmen h = heftrahmen_berechnen();
    const double bl = pw.blatt_x, bo = pw.blatt_y, br = pw.blatt_x + pw.blattbreite, bu = pw.blatt_y + pw.blatthoehe;
    const double rechtecke[2][4] = {{bl, bo, br, bu}, {h.links, h.oben, h.rechts, h.unten}};
    for (const auto& q : rechtecke) {
        const double l = ansicht_x(q[0]), o = ansicht_y(q[1]), r = ansicht_x(q[2]), u = ansicht_y(q[3]);
        const double kanten[4][4] = {{l, o, r, o}, {l, o, l, u}, {l, u, r, u}, {r, o, r, u}};
        for (const auto& k : kanten) {
            double fx = 0, fy = 0;
            s.kante(k[0], k[1], k[2], k[3], fx, fy);
        }
    }
}

void bogenziele(Tsuche& s, int32_t p, double wx, double wy)
{
    const model::tbogendaten b = model::bogen_lesen(p);
    const double mx = b.mx, my = b.my, rx = b.rx, ry = b.ry;
    const float a0 = b.startwinkel, a1 = b.endwinkel, rho = b.drehwinkel;
    auto punkt_bei = [&](double t, double& vx, double& vy) {
        double px = 0, py = 0;
        bogenpunkt_berechnen(mx, my, rx, ry, rho, t, px, py);
        vx = ansicht_x(px);
        vy = ansicht_y(py);
    };
    const int32_t start = platform::runden(a0), ende = platform::runden(a1);
    double vx = 0, vy = 0;
    if (pw.fangen_kanten && kreisring_treffer_pruefen(mx, my, rx, ry, wx, wy)) {
        // On a circle the point at angle w + rho (y up) lies at least
        // 2 sqrt(d R) |sin(half its angle off the cursor's)| from the cursor;
        // whole degrees farther round than the pick radius allows are passed
        // over without computing them.
        double richtung = 0, fenster = 360;
        if (rx == ry && rx > 0 && pw.zoomfaktor > 0) {
            const double dx = s.X - ansicht_x(mx), dy = s.Y - ansicht_y(my);
            // With centre distance and radius both 100 pixels and r = 9, q is 10 / 200 = 0.05 and
            // the window about 5.7 degrees. With the cursor on the centre the division gives
            // infinity, q < 1 fails and all degrees are tested.
            const double q = (s.r + 1) / (2 * std::sqrt(std::hypot(dx, dy) * rx / pw.zoomfaktor));
            if (q < 1) {
                richtung = std::atan2(-dy, dx) * 180 / pi - double(rho);
                fenster = 2 * std::asin(q) * 180 / pi + 1e-3;
            }
        }
        int32_t t = start;
        do {
            double u = std::fmod(double(t) - richtung, 360.0);
            if (u < 0) u += 360;
            // u and 360 - u are the two ways round, so the smaller one is the true angle to the
            // cursor: 355 counts as 5.
            if (!(std::min(u, 360 - u) > fenster)) {
                punkt_bei(t, vx, vy);
                s.rahmen(vx, vy);
            }
            // The loop tests its condition at the end, so the start degree is tried even when the
            // rounded angles coincide.
            ++t;
        } while (t < ende);
    }
    // A full circle has no ends, so its start angle is not offered as one.
    if (pw.fangen_endpunkte && a1 != a0 + 360) {
        punkt_bei(a0, vx, vy);
        s.punkt(vx, vy);
        punkt_bei(a1, vx, vy);
        s.punkt(vx, vy);
    }
    if (pw.fangen_mittelpunkte) s.punkt(ansicht_x(mx), ansicht_y(my));
    if (pw.fangen_quadranten) {
        // A full circle from 0 to 360 gives 0, 90, 180 and 270; 360 is left out because it would
        // repeat the first point.
        int32_t t = start;
        do {
            punkt_bei(t, vx, vy);
            s.punkt(vx, vy);
            t += 90;
        } while (t < ende);
    }
}

void elementziele(Tsuche& s, int32_t p, double wx, double wy)
{
    using namespace model;
    const Tobjektart art = objektart_lesen(p);
    if (ist_linie(art)) {
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        linienendpunkte_lesen(p, x1, y1, x2, y2);
        hilfslinie_auf_fenster_beschneiden(p, x1, y1, x2, y2);
        const double a = ansicht_x(x1), b = ansicht_y(y1), c = ansicht_x(x2), d = ansicht_y(y2);
        if (pw.fangen_kanten) {
            double fx = 0, fy = 0;
            // Remembers the line in view units as soon as it becomes the target. winkelraster
            // later compares the final point with this foot to see whether the edge is still the
            // target or an end point has replaced it.
            if (s.kante(a, b, c, d, fx, fy)) {
                fangzustand.letzte_fangkante_x1 = a;
                fangzustand.letzte_fangkante_y1 = b;
                fangzustand.letzte_fangkante_x2 = c;
                fangzustand.letzte_fangkante_y2 = d;
                fangzustand.letzter_kantenfangpunkt_x = fx;
                fangzustand.letzter_kantenfangpunkt_y = fy;
            }
        }
        if (pw.fangen_endpunkte) {
            s.punkt(a, b);
            s.punkt(c, d);
        }
        if (pw.fangen_mittelpunkte) s.punkt((a + c) / 2, (b + d) / 2);
    } else if (art == art_bogen) {
        bogenziele(s, p, wx, wy);
    } else if (art == art_bild) {
        const Tbildecken b = bitmap_eckpunkte_lesen(p);
        // The fourth corner completes the parallelogram and lies opposite p0: (0, 0), (4, 0) and
        // (0, 3) give (4, 3). The side list follows this numbering.
        const double e[4][2] = {{ansicht_x(b.p0x), ansicht_y(b.p0y)},
                                {ansicht_x(b.p1x), ansicht_y(b.p1y)},
                                {ansicht_x(b.p2x), ansicht_y(b.p2y)},
                                {ansicht_x(b.p1x - b.p0x + b.p2x), ansicht_y(b.p1y - b.p0y + b.p2y)}};
        if (pw.fangen_kanten) {
            const int seiten[4][2] = {{0, 1}, {1, 3}, {2, 3}, {2, 0}};
            for (const auto& k : seiten) {
                double fx = 0, fy = 0;
                s.kante(e[k[0]][0], e[k[0]][1], e[k[1]][0], e[k[1]][1], fx, fy);
            }
        }
        if (pw.fangen_endpunkte)
            for (const auto& q : e) s.punkt(q[0], q[1]);
    } else if (art == art_polygon || art == art_spline || art == art_verlauf) {
        const Tpolygondaten* g = polygon_datensatz(p);
        if (!g) return;
        // Takes the smallest of the stored count and both array lengths, and 0 for a negative
        // count, so the 1-based accessors below stay inside the arrays.
        const int32_t n = int32_t(std::min({size_t(std::max(0, g->anzahl)), g->x.size(), g->y.size()}));
        auto vx = [&](int32_t i) { return ansicht_x(g->x[size_t(i - 1)]); };
        auto vy = [&](int32_t i) { return ansicht_y(g->y[size_t(i - 1)]); };
        bool kanten = pw.fangen_kanten && art == art_polygon;
        if (pw.fangen_kanten && art == art_verlauf) {
            uint8_t v = 0, o1 = 0, o2 = 0;
            verlaufsart_lesen(p, v, o1, o2);
            kanten = v != 4;
        }
        if (kanten)
            for (int32_t i = 1; i < n; ++i) {
                double fx = 0, fy = 0;
                s.kante(vx(i), vy(i), vx(i + 1), vy(i + 1), fx, fy);
            }
        if (pw.fangen_endpunkte)
            for (int32_t i = 1; i <= n; ++i) s.punkt(vx(i), vy(i));
        if (pw.fangen_mittelpunkte && art == art_polygon)
            for (int32_t i = 1; i < n; ++i) s.punkt((vx(i) + vx(i + 1)) / 2, (vy(i) + vy(i + 1)) / 2);
    } else if (art == art_bemassung) {
        const tmessdaten* m = bemassung_datensatz(p);
        if (!m || !pw.fangen_endpunkte) return;
        s.punkt(ansicht_x(m->masspunkt1_x), ansicht_y(m->masspunkt1_y));
        s.punkt(ansicht_x(m->masspunkt2_x), ansicht_y(m->masspunkt2_y));
        if (m->masstyp > 11) {
            s.punkt(ansicht_x(m->masspunkt3_x), ansicht_y(m->masspunkt2_y));
            s.punkt(ansicht_x(m->masspunkt4_x), ansicht_y(m->masspunkt2_y));
        }
    } else if (art == art_bezier) {
        if (!pw.fangen_endpunkte) return;
        const Tbezierdaten b = bezier_lesen(p);
        s.punkt(ansicht_x(b.x0), ansicht_y(b.y0));
        s.punkt(ansicht_x(b.x3), ansicht_y(b.y3));
    }
}

void rasterpunkt(Tsuche& s)
{
    if (pw.zoomfaktor == 0) return;
    // Grid spacing in pixels. The negated tests below also refuse a spacing that is not a number.
    const double gx = pw.rasterabstand_x / pw.zoomfaktor, gy = pw.rasterabstand_y / pw.zoomfaktor;
    if (!(gx > 0) || !(gy > 0)) return;
    const double ox = ansicht_x(pw.rasterursprung_x), oy = ansicht_y(pw.rasterursprung_y);
    double px = s.X, py = s.Y;
    const double a = pw.rasterwinkel;
    // The cursor is turned back into the unturned grid, rounded there and turned forward again.
    // With 10-pixel steps from (0, 0), (14, 27) becomes (10, 30).
    if (a != 0) drehen(px, py, ox, oy, -a);
    px = stufe_runden(px, ox, gx);
    py = stufe_runden(py, oy, gy);
    if (a != 0) drehen(px, py, ox, oy, a);
    s.raster(px, py);
}

void feste_ziele(Tsuche& s)
{
    if (pw.zoomfaktor == 0) return;
    s.rahmen(ansicht_x(pw.nullpunkt_x), ansicht_y(pw.nullpunkt_y));
    // The reference point is already stored divided by the zoom, so only the offset is converted,
    // unlike the origin above.
    const double rx = pw.referenzpunkt_x - pw.versatz_x / pw.zoomfaktor;
    const double ry = pw.referenzpunkt_y - pw.versatz_y / pw.zoomfaktor;
    s.rahmen(rx, ry);
    if (pw.blattdarstellung && pw.blattrand) {
        const Tblattrahmen h = heftrahmen_berechnen();
        const double bl = pw.blatt_x, bo = pw.blatt_y, br = pw.blatt_x + pw.blattbreite,
                     bu = pw.blatt_y + pw.blatthoehe;
        const double ecken[8][2] = {{bl, bo},           {br, bo},           {bl, bu},          {br, bu},
                                    {h.links, h.oben},  {h.rechts, h.oben}, {h.links, h.unten}, {h.rechts, h.unten}};
        for (const auto& e : ecken) s.rahmen(ansicht_x(e[0]), ansicht_y(e[1]));
    }
    if (pw.rasterfang) rasterpunkt(s);
    // Offered a second time, now with its true distance, so that it can win against the grid: with
    // r = 10, reference at 3 and grid point at 5, the first offer leaves 9, the grid 5, and this
    // one 3.
    s.punkt(rx, ry);
    if (pw.auswahl_vorhanden && pw.funktionsnummer == fnr::markieren) {
        const model::Trechteck& a = pw.auswahlrahmen;
        const double mx = (a.min_x + a.max_x) / 2, my = (a.min_y + a.max_y) / 2;
        const double punkte[9][2] = {{a.min_x, a.min_y}, {a.min_x, a.max_y}, {a.max_x, a.min_y},
                                     {a.max_x, a.max_y}, {a.min_x, my},      {mx, a.max_y},
                                     {mx, a.min_y},      {a.max_x, my},      {mx, my}};
        for (const auto& q : punkte) s.rahmen(ansicht_x(q[0]), ansicht_y(q[1]));
    }
}

void linealschritte(double X, double Y, double& x, double& y)
{
    const int f = pw.funktionsnummer;
    if (!pw.lineal_sichtbar || !pw.fangen_aktiv || f == fnr::lupe || f == fnr::markieren || (f >= fnr::linien_trimmen && f <= fnr::kreise_trimmen)) return;
    // Divided by ten until it is at most 10: a division of 50 becomes 5, and a cursor 23 pixels
    // from the origin goes to 25.
    double s = pw.linealteilung;
    if (!(s > 0) || pw.zoomfaktor == 0) return;
    while (s > 10) s /= 10;
    x = stufe_runden(X, ansicht_x(pw.nullpunkt_x), s);
    y = stufe_runden(Y, ansicht_y(pw.nullpunkt_y), s);
}

void winkelraster(double b, double& x, double& y)
{
    const int f = pw.funktionsnummer;
    if ((f >= fnr::linie_bemassen && f <= fnr::messen_blockende) || f == fnr::verschieben || f == fnr::lupe || f == fnr::winkel_konstruieren || f == fnr::lot_faellen || f == fnr::markieren) return;
    if (!pw.winkelraster) return;
    const bool bogenfunktion = f == fnr::kreisbogen || f == fnr::ellipsenbogen || f == fnr::flaeche_kreisbogen || f == fnr::flaeche_ellipsenbogen;
    if (bogenfunktion && (pw.klickstufe3 || pw.klickstufe4)) {
        // The arc keeps its radius; a snapped edge does not move it.
        const double cx = pw.klickpunkt1_kopie_x, cy = pw.klickpunkt1_kopie_y;
        const double dist = std::hypot(x - cx, y - cy);
        const double rx = pw.radius_x, ry = pw.radius_y;
        if (model::ellipsenwerkzeug(f, false) && rx != 0 && ry != 0) {
            // The elliptic arc's angles are parameter angles: the raster steps
            // those, and the point goes onto the ray of the stepped angle's
            // ellipse point, where the tool measures that angle again.
            float t = 0;
            model::ellipsenwinkel_im_koordinatensystem_berechnen(t, cx, cy, x, y, rx, ry);
            // With radii 200 and 100 a stepped parameter angle of 45 lies on a ray of about 26.6
            // degrees, so stepping the ray's angle directly would give other values.
            const double s = pw.winkelschritt;
            const float tr = float(s == 0 ? double(t) : std::trunc((double(t) + s / 2) / s) * s);
            float w = 0;
            model::richtungswinkel_berechnen(w, 0, 0, std::fabs(rx) * model::kosinus_grad(tr),
                                             -std::fabs(ry) * model::sinus_grad(tr));
            richtung_abtragen(cx, cy, dist, double(w) + pw.koordinatendrehung, x, y);
            return;
        }
        float alpha = 0;
        model::richtungswinkel_berechnen(alpha, cx, cy, x, y);
        richtung_abtragen(cx, cy, dist, winkel_rasten(alpha), x, y);
        return;
    }
    if (pw.klickstufe1 != 0) return;
    // Targets found by the search have priority over the angle steps. A distance of 0 passes
    // because fangpunkt_suchen sets it when no object search ran.
    if (!(b == kein_ziel || b == 0 || pw.winkelraster_immer)) return;
    if (!(pw.rasterfang == 0 || pw.winkelraster_immer || pw.orthogonal)) return;
    if (pw.zoomfaktor == 0) return;
    Tfangzustand& z = fangzustand;
    // Exact comparison works because both pairs hold the same copied doubles.
    z.kante_gefangen = pw.fangen_kanten && x == z.letzter_kantenfangpunkt_x && y == z.letzter_kantenfangpunkt_y;
    const double rx = pw.referenzpunkt_x - pw.versatz_x / pw.zoomfaktor;
    const double ry = pw.referenzpunkt_y - pw.versatz_y / pw.zoomfaktor;
    float alpha = 0;
    model::richtungswinkel_berechnen(alpha, rx, ry, x, y);
    double dist = std::hypot(x - rx, y - ry);
    if (pw.laengenraster && !pw.orthogonal) {
        const double g = pw.rasterabstand_x / pw.zoomfaktor;
        // Rounds the length to whole grid steps: 47 with g = 10 becomes 50.
        if (g > 0) dist = std::trunc(dist / g + 0.5) * g;
    }
    richtung_abtragen(rx, ry, dist, winkel_rasten(alpha), x, y);
    if (z.kante_gefangen) {
        double sx = 0, sy = 0;
        // Puts the point where the stepped ray meets the caught line, giving up the length step:
        // from (0, 0) at 45 degrees a vertical edge at x = 40 gives (40, -40). Without an
        // intersection the stepped point stays.
        if (model::schnittpunkt_berechnen(sx, sy, rx, ry, x, y, z.letzte_fangkante_x1, z.letzte_fangkante_y1,
                                          z.letzte_fangkante_x2, z.letzte_fangkante_y2)) {
            x = sx;
            y = sy;
        }
    }
}

void wandmodul(double& x, double& y)
{
    if (pw.funktionsnummer != fnr::wand || pw.klickstufe2 != 1 || pickingwerte.richtmas > 2 || pw.zoomfaktor == 0) return;
    const int e = pw.aktuelle_ebene;
    // A layer without a scale of its own, or a layer number out of range, takes the general scale.
    double s = e >= 1 && e <= model::ebenenanzahl ? pw.ebenenmassstab[size_t(e)] : 0;
    if (s == 0) s = pw.massstab;
    if (s == 0) return;
    const double rx = pw.referenzpunkt_x - pw.versatz_x / pw.zoomfaktor;
    const double ry = pw.referenzpunkt_y - pw.versatz_y / pw.zoomfaktor;
    float alpha = 0;
    model::richtungswinkel_berechnen(alpha, rx, ry, x, y);
    const double a = platform::runden(alpha / 5.0) * 5.0;
    const double m = 125 / pw.zoomfaktor / s;
    // Whole modules, rounded down: with zoom and scale 1 a length of 400 becomes 375, then 365 for
    // richtmas 0, 385 for 1, and unchanged for 2.
    double dist = std::trunc(std::hypot(x - rx, y - ry) / m) * m;
    if (pickingwerte.richtmas == 0) dist -= 10 / pw.zoomfaktor / s;
    if (pickingwerte.richtmas == 1) dist += 10 / pw.zoomfaktor / s;
    richtung_abtragen(rx, ry, dist, a, x, y);
}

} // namespace

Tblattrahmen heftrahmen_berechnen()
{
    const bool klein = pw.blattbreite < 300 && pw.blatthoehe < 300;
    const bool quer = pw.blattbreite > pw.blatthoehe;
    const bool heftrand = (klein && pw.blatthoehe <= pw.blattbreite) ? pw.heftrand_links != 0 : false;
    // Chooses where the wide margin of 20 goes. 210 x 297 gives left, 297 x 210 gives top unless
    // heftrand_links moves it to the left, 420 x 297 gives left and 297 x 420 top.
    const bool links = quer ^ klein ^ heftrand;
    Tblattrahmen r;
    r.links = pw.blatt_x + (links ? 20 : 5);
    r.oben = pw.blatt_y + (links ? 5 : 20);
    r.rechts = pw.blatt_x + pw.blattbreite - 5;
    r.unten = pw.blatt_y + pw.blatthoehe - 5;
    return r;
}

void fangpunkt_suchen(int32_t X, int32_t Y, double& x, double& y)
{
    Tfangzustand& z = fangzustand;
    pw.fang_gefunden = 0;
    z.startposition = platform::oberflaeche().cursorposition();
    const double r = pw.fangradius;
    const double rw = r * pw.zoomfaktor;
    double& b = z.bester_abstand;
    Tsuche s{double(X), double(Y), r, x, y, b};

    if (objektsuche_laeuft()) {
        b = kein_ziel;
        const double wx = X * pw.zoomfaktor + pw.versatz_x, wy = Y * pw.zoomfaktor + pw.versatz_y;
        if (irgendein_fangschalter()) {
            // Window in world units around the cursor; it has to be set before the marking, which
            // tests boxes against it.
            pickingwerte.fangfenster = {wx - rw, wy - rw, wx + rw, wy + rw};
            // Reach beyond the window: rounding to pixels and the one-unit
            // tolerance of the line intersections.
            kandidaten_markieren(wx, wy, std::abs(rw) + 3 * std::abs(pw.zoomfaktor) + 2);
        } else {
            // With the grid alone no element is needed, and the lists of the previous call must
            // not linger.
            z.kandidaten.clear();
            z.fangbar.clear();
        }
        if (pw.fangen_endpunkte || pw.fangen_mittelpunkte || pw.fangen_quadranten || pw.fangen_kanten) {
            if (pw.blattdarstellung && pw.blattrand && pw.fangen_kanten && pw.zoomfaktor != 0) blattkanten(s);
            // The points of the polygon being drawn are already in view units and are offered
            // without conversion.
            if (pw.funktionsnummer == fnr::polygonzug && pw.fangen_endpunkte)
                for (int32_t i = 1; i <= pw.polygonpunktanzahl; ++i)
                    s.punkt(pw.polygonpunkte_x[i], pw.polygonpunkte_y[i]);
            if (pw.zoomfaktor != 0)
                for (int32_t p : z.kandidaten)
                    if (model::suchmarke_lesen(p)) elementziele(s, p, wx, wy);
        }
        const bool linien_kreise = pw.fangen_schnitt_linien || pw.fangen_schnitt_linie_kreis || pw.fangen_schnitt_kreise;
        const bool polygone =
            pw.fangen_schnitt_linien || pw.fangen_schnitt_linie_polygon || pw.fangen_schnitt_polygone;
        if ((linien_kreise || polygone) && pw.zoomfaktor != 0) {
            // The intersection searches measure in world units, so a distance of 4 pixels at zoom
            // 2.5 goes in as 10 and is divided back afterwards. The "nothing found" value is not
            // scaled, or the equality tests would miss it.
            if (b != kein_ziel) b *= pw.zoomfaktor;
            if (linien_kreise) schnittpunkte_linien_kreise_fangen(x, y, wx, wy, b);
            if (polygone) schnittpunkte_polygone_fangen(x, y, wx, wy, b);
            if (b != kein_ziel) b /= pw.zoomfaktor;
        }
        feste_ziele(s);
        if (b != kein_ziel) {
            pw.fang_gefunden = 1;
        } else {
            x = X;
            y = Y;
        }
    } else {
        x = X;
        y = Y;
        // x and y are set to the cursor first, because linealschritte returns without writing when
        // the ruler does not apply.
        linealschritte(X, Y, x, y);
        b = 0;
    }
    winkelraster(b, x, y);
    // Comes after the angle raster because it replaces the angle by its own 5-degree steps for
    // walls.
    wandmodul(x, y);
}

} // namespace picking
