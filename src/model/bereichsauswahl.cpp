/*
 * Marks elements as selected or partly selected by testing their geometry against a frame or a
 * fence polygon. Each pass turns an element into a list of world points through one helper per
 * kind, then tests those points directly, as a rounded region, or through the shared box
 * pw.auswahlrahmen. That box has to be emptied with box_leeren before an element's points widen it
 * and box_innen reads it. The helpers also leave scratch values in pw and modellwerte, and reading
 * polygons and curves overwrites the polygon buffers. The passes run inside geschuetzt, which ends
 * a pass on an exception and then checks the data structure.
 */
#include "model/bereichsauswahl.h"

#include <QPolygon>
#include <QRect>
#include <QRegion>
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "model/anschluesse.h"
#include "model/auswahl.h"
#include "model/bemassung.h"
#include "model/bemassungstext.h"
#include "model/berechnungen.h"
#include "model/elementzugriff.h"
#include "model/gruppen.h"
#include "model/kurve.h"
#include "model/modellwerte.h"
#include "model/objektspeicher.h"
#include "model/programmwerte.h"
#include "model/raumindex.h"
#include "model/waehlbar.h"
#include "platform/waechter.h"
#include "platform/zahlen.h"

namespace model {

namespace {

using platform::runden;
using Punkte = std::vector<std::pair<double, double>>;

// An element counts when its undo step lies in 1..pw.undoschritt. With undoschritt 3, an element
// of step 2 is current, while one of step 4, or of step 0 or below, is ignored by the group walks.
bool aktuell(int32_t p)
{
    const int8_t s = undoschritt_lesen(p);
    return s > 0 && s <= pw.undoschritt;
}

// Last position a walk may visit. The cap at the capacity keeps positions within the per-position
// arrays, and a result of 0 means there is nothing to walk.
int32_t walkende() { return std::min(pw.einfuegeposition, speicher.positionskapazitaet); }

bool ist_marke(Tobjektart a) { return a == art_gruppenanfang || a == art_gruppenende; }

// All comparisons are strict, so a point exactly on the frame's edge is outside, and an element
// touching the edge from within is not completely inside.
struct Trahmen {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0; // world, x1 < x2, y1 < y2
    bool innen(double x, double y) const { return x1 < x && x < x2 && y1 < y && y < y2; }
    // The box accumulator lies strictly inside (an empty box counts as inside).
    bool box_innen() const
    {
        // With the start values of box_leeren the minimum is 1e7 and the maximum -1e7, so for
        // frames within that range all four comparisons hold without a single point.
        const Trechteck& r = pw.auswahlrahmen;
        return x1 < r.min_x && r.max_x < x2 && y1 < r.min_y && r.max_y < y2;
    }
    // The ends are taken by value because linie_an_rahmen_abschneiden changes the coordinates it
    // is given. The clipping is only needed for segments that have both ends outside but may still
    // pass through the frame.
    bool schneidet(double ax, double ay, double bx, double by) const
    {
        if (innen(ax, ay) || innen(bx, by)) return true;
        return linie_an_rahmen_abschneiden(ax, ay, x1, y1, x2, y2, bx, by);
    }
};

// Converts view pixels to world units and orders the corners, so the frame may be drawn in either
// direction. With zoomfaktor 2 and versatz_x 100, the pixels 30 and 10 give x1 = 120 and x2 = 160.
// The ordering is done before the scaling, so x1 < x2 needs a positive zoom.
Trahmen weltrahmen(double x1, double y1, double x2, double y2)
{
    const double z = pw.zoomfaktor;
    return {std::min(x1, x2) * z + pw.versatz_x, std::min(y1, y2) * z + pw.versatz_y,
            std::max(x1, x2) * z + pw.versatz_x, std::max(y1, y2) * z + pw.versatz_y};
}

// The reversed limits let the first point set both minimum and maximum. Without this call an
// element would be judged together with the box of the one before it.
void box_leeren() { pw.auswahlrahmen = Trechteck{1e7, 1e7, -1e7, -1e7}; }
void box_punkte(const Punkte& p)
{
    for (auto [x, y] : p) rahmen_erweitern(x, y);
}

// A negative line style marks a filled element. The start value 1 means unfilled if the read
// leaves s untouched.
bool gefuellt(int32_t p)
{
    int16_t s = 1;
    linienstil_lesen(p, s);
    return s < 0;
}

// The frame tests work on the ends as they are after the call to anschluesse(), not on the stored
// ones. The same ends stay behind in klickpunkt1 and klickpunkt2.
Punkte linienpunkte(int32_t p)
{
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    linienendpunkte_lesen(p, x1, y1, x2, y2);
    anschluesse().hilfslinie_auf_fenster_beschneiden(p, x1, y1, x2, y2);
    pw.klickpunkt1_x = x1, pw.klickpunkt1_y = y1, pw.klickpunkt2_x = x2, pw.klickpunkt2_y = y2;
    return {{x1, y1}, {x2, y2}};
}

Punkte bildpunkte(int32_t p)
{
    const Tbildecken e =
        objektart_lesen(p) == art_metafile ? metafile_eckpunkte_lesen(p) : bitmap_eckpunkte_lesen(p);
    // The record gives three corners; the fourth completes the parallelogram as p1 + p2 - p0. For
    // p0 (0, 0), p1 (4, 0) and p2 (0, 3) it is (4, 3). It stands between p1 and p2 so that the
    // list runs round the outline, as region_trifft needs.
    return {{e.p0x, e.p0y}, {e.p1x, e.p1y}, {e.p1x - e.p0x + e.p2x, e.p1y - e.p0y + e.p2y}, {e.p2x, e.p2y}};
}

Punkte textpunkte(int32_t p)
{
    const Ttextrahmen r = objektart_lesen(p) == art_text ? textrahmen_berechnen(p) : fliesstextrahmen_berechnen(p);
    return {{r.x[0], r.y[0]}, {r.x[1], r.y[1]}, {r.x[2], r.y[2]}, {r.x[3], r.y[3]}};
}

// Copies the vertices out of the polygon buffers, which are filled from index 1. The buffers are
// overwritten by each call, so whatever they held before must have been saved.
Punkte eckpunkte(int32_t p)
{
    int32_t n = 0;
    polygonpunkte_lesen(p, n);
    Punkte r;
    for (int32_t i = 1; i <= n; ++i) r.push_back({pw.polygonpunkte_x[i], pw.polygonpunkte_y[i]});
    return r;
}

// Returns points along the computed curve and, if stuetz is given, the control points as well.
// kurve_berechnen receives just the number of points, so a Bézier's four control points are first
// put into the polygon buffers at 1..4; a spline's are already there after reading.
Punkte kurvenpunkte(int32_t p, Punkte* stuetz = nullptr)
{
    std::vector<QPointF> kette;
    if (objektart_lesen(p) == art_bezier) {
        const Tbezierdaten b = bezier_lesen(p);
        const double k[8] = {b.x0, b.y0, b.x1, b.y1, b.x2, b.y2, b.x3, b.y3};
        for (int j = 0; j < 4; ++j) {
            pw.polygonpunkte_x[j + 1] = k[2 * j];
            pw.polygonpunkte_y[j + 1] = k[2 * j + 1];
            if (stuetz) stuetz->push_back({k[2 * j], k[2 * j + 1]});
        }
        kette = kurve_berechnen(4, 3, 0);
    } else {
        int32_t n = 0;
        splinepunkte_lesen(p, n);
        if (stuetz)
            for (int32_t i = 1; i <= n; ++i) stuetz->push_back({pw.polygonpunkte_x[i], pw.polygonpunkte_y[i]});
        uint8_t def = 0;
        splinedefinition_lesen(p, def);
        kette = kurve_berechnen(n, 3, def);
    }
    Punkte r;
    for (const QPointF& q : kette) r.push_back({q.x(), q.y()});
    return r;
}

// Approximates the arc by its start point, points at the step width from bogenschritt_berechnen,
// and its exact end point. Arcs spanning one degree or less get the two ends alone.
Punkte bogenpunkte(int32_t p)
{
    const tbogendaten b = bogen_lesen(p);
    const double mx = b.mx, my = b.my, rx = b.rx, ry = b.ry;
    const float s = b.startwinkel, e = b.endwinkel, rho = b.drehwinkel;
    pw.bogenwinkel = {s, e, rho};
    modellwerte.hilfsvektor_x = rx;
    modellwerte.hilfsvektor_y = ry;
    const double schritt = bogenschritt_berechnen(rx, ry);
    Punkte r;
    double x = 0, y = 0;
    bogenpunkt_berechnen(mx, my, rx, ry, rho, s, x, y);
    r.push_back({x, y});
    // The condition keeps each stepped angle below the end angle, so the end point is not passed.
    // From 0 to 90 with a step of 25 the loop adds 25, 50 and 75, and the end point follows
    // separately.
    if (std::abs(double(e) - s) > 1)
        for (double t = s; double(e) - schritt > t;) {
            t += schritt;
            bogenpunkt_berechnen(mx, my, rx, ry, rho, t, x, y);
            r.push_back({x, y});
        }
    bogenpunkt_berechnen(mx, my, rx, ry, rho, e, x, y);
    r.push_back({x, y});
    // The centre closes a filled arc to a sector for the region test. It also enters the box, so a
    // filled arc is inside a frame only if its centre is.
    if (gefuellt(p)) r.push_back({mx, my});
    return r;
}

// The one-degree arc of dimension types 11 and 14.
Punkte masbogen(uint8_t typ, const double q[8])
{
    // For type 14 the centre is the first point and the start angle points to the second. Type 11
    // has no stored centre: it is computed from the two radial lines, and the start angle then
    // points to the first point.
    double cx = q[0], cy = q[1], a1x = q[2], a1y = q[3];
    if (typ == 11) {
        bogenmitte_berechnen(cx, cy, q[0], q[1], q[2], q[3], q[4], q[5], q[6], q[7]);
        modellwerte.schnittpunkt_x = cx;
        modellwerte.schnittpunkt_y = cy;
        a1x = q[0], a1y = q[1];
    }
    float a1 = 0, a2 = 0;
    winkel_im_koordinatensystem_berechnen(a1, cx, cy, a1x, a1y);
    winkel_im_koordinatensystem_berechnen(a2, cx, cy, q[4], q[5]);
    const double r = std::hypot(q[6] - cx, q[7] - cy);
    pw.hilfsradius = r;
    double ende = a2;
    // Carries an arc over the zero direction. From 350 to 20 the end becomes 380 and the loop adds
    // 351 to 379. The two end points are never added here, and a span of one degree or less gives
    // an empty list.
    if (ende < a1) ende += 360;
    Punkte p;
    for (double t = a1; ende - 1 > t;) {
        t += 1;
        p.push_back({cx + r * kosinus_grad(float(t)), cy - r * sinus_grad(float(t))});
    }
    return p;
}

// Tells bemassungspunkte who is asking: fenster for the window and crossing passes, bemassungen
// for the pass over dimensions alone, zaun for the fence. Only types 10 and 14 are treated
// differently.
enum class Massrahmen { fenster, bemassungen, zaun };

// Points of a dimension by type; type 10 in the window variants widens the
// box by its text box directly (and returns no points).
Punkte bemassungspunkte(int32_t p, Massrahmen art, uint8_t& typ)
{
    double q[8] = {};
    bemassung_lesen(p, pw.versatz_x, pw.versatz_y, q[0], q[1], q[2], q[3], q[4], q[5], q[6], q[7], typ);
    pw.klickpunkt3_x = q[4], pw.klickpunkt3_y = q[5], pw.klickpunkt4_x = q[6], pw.klickpunkt4_y = q[7];
    const std::pair<double, double> p1{q[0], q[1]}, p2{q[2], q[3]}, p3{q[4], q[5]}, p4{q[6], q[7]};
    switch (typ) {
    case 7: return {{(q[0] + q[2]) / 2, (q[1] + q[3]) / 2}, p3, p4};
    case 8:
    case 9: return {p2, p3, p4};
    case 10:
        // The fence tests points and never looks at the box, so it needs real points here. An
        // empty list would count as inside.
        if (art == Massrahmen::zaun) return {p2, p3};
        winkelbemassungstext_rahmen_erweitern(typ, q[0], q[1], q[2], q[3], q[4], q[5], q[6], q[7]);
        return {};
    case 11: {
        Punkte r = masbogen(11, q);
        r.insert(r.end(), {p1, p2, p3, p4});
        return r;
    }
    case 14:
        if (art == Massrahmen::fenster) {
            Punkte r = masbogen(14, q);
            r.push_back(p1);
            return r;
        }
        return {p1, p2};
    case 12:
    case 13: return {p3, {q[6], q[5]}};
    default: return {p1, p2};
    }
}

// Region test of the crossing selection: a polygon in whole world units
// meets the frame.
bool region_trifft(const Punkte& punkte, const QRect& rahmen)
{
    if (punkte.empty()) return false;
    QPolygon poly;
    poly.reserve(int(punkte.size()));
    for (auto [x, y] : punkte) poly << QPoint(runden(x), runden(y));
    return QRegion(poly, Qt::WindingFill).intersects(rahmen);
}

// The matching end of the group beginning at g (or the walk's end).
int32_t gruppenende_suchen(int32_t g)
{
    const int32_t ende = walkende();
    int32_t tiefe = 1, i = g;
    while (tiefe > 0 && i < ende) {
        ++i;
        if (!aktuell(i)) continue;
        const Tobjektart a = objektart_lesen(i);
        if (a == art_gruppenanfang) ++tiefe;
        if (a == art_gruppenende) --tiefe;
    }
    return i;
}

// Searches the group beginning at g for a member that may be selected.
bool waehlbares_mitglied(int32_t g, int16_t laufende_funktion)
{
    const int32_t ende = walkende();
    int32_t tiefe = 1;
    for (int32_t i = g + 1; i <= ende && tiefe > 0; ++i) {
        const Tobjektart a = objektart_lesen(i);
        if (aktuell(i)) {
            if (a == art_gruppenanfang) ++tiefe;
            if (a == art_gruppenende) --tiefe;
        }
        if (!ist_marke(a) && objekt_waehlbar(i, 0, laufende_funktion)) return true;
    }
    return false;
}

// Matches the letters anywhere in the name and in any case, so "Tor_sym1" counts as a symbol.
bool ist_symbolname(const QString& name)
{
    const QString n = name.toUpper();
    return n.contains(QLatin1String("SYM")) || n.contains(QLatin1String("DRS")) || n.contains(QLatin1String("SY2")) ||
           n.contains(QLatin1String("DET"));
}

// A pass ends on an exception and runs the integrity check.
template <class F>
void geschuetzt(F&& f)
{
    // The flag is set for the length of the pass and cleared on both ways out, before the
    // integrity check as well. It goes back to 0 and not to its former value, so a caller that had
    // set it finds it cleared.
    pw.nur_berechnen = 1;
    const bool durchgelaufen = platform::waechter("model/bereichsauswahl/geschuetzt", [&] { f(); });
    if (!durchgelaufen) {
        // A pass that fails may leave marks half set: the structure is checked.
        pw.nur_berechnen = 0;
        datenstruktur_pruefen();
    }
    pw.nur_berechnen = 0;
}

// Positions a frame pass must look at, ascending: the index's candidates for
// the world box, the group brackets, and the walk's last position (so that
// the scratch values left behind are the walk's).
std::vector<int32_t> folge_im_rahmen(double x1, double y1, double x2, double y2)
{
    // The merges need the index's candidates and the group marks each in ascending order. A
    // position can come from more than one source, for instance as candidate and as last position,
    // so duplicates are removed at the end.
    std::vector<int32_t> k;
    raumindex_abfragen(x1, y1, x2, y2, k);
    const std::vector<int32_t>& marken = raumindex_gruppenmarken();
    const size_t mitte = k.size();
    k.insert(k.end(), marken.begin(), marken.end());
    if (walkende() >= 1) k.push_back(walkende());
    std::inplace_merge(k.begin(), k.begin() + std::ptrdiff_t(mitte), k.begin() + std::ptrdiff_t(mitte + marken.size()));
    std::sort(k.begin() + std::ptrdiff_t(mitte + marken.size()), k.end());
    std::inplace_merge(k.begin(), k.begin() + std::ptrdiff_t(mitte + marken.size()), k.end());
    k.erase(std::unique(k.begin(), k.end()), k.end());
    return k;
}

} // namespace

void objekte_im_rechteck_auswaehlen(double x1, double y1, double x2, double y2, int16_t laufende_funktion)
{
    pw.erstes_gewaehltes_element = 0;
    if (pw.einfuegeposition <= 0) return;
    const Trahmen r = weltrahmen(x1, y1, x2, y2);
    // Only elements whose box reaches into the frame can be inside it or cross it.
    const std::vector<int32_t> folge = folge_im_rahmen(r.x1, r.y1, r.x2, r.y2);
    geschuetzt([&] {
        int32_t bis = 0; // positions up to here were taken with their group
        for (const int32_t q : folge) {
            if (q <= bis) continue;
            int32_t p = q;
            box_leeren();
            const Tobjektart a = objektart_lesen(p);
            // A current group opening that is not fixed goes on to the group test even if
            // objekt_waehlbar turns it down; waehlbares_mitglied then decides by the members.
            const bool anfang = a == art_gruppenanfang && aktuell(p) && !fixiermarke_lesen(p);
            if (!objekt_waehlbar(p, 0, laufende_funktion) && !anfang) continue;
            if (a == art_gruppenanfang) {
                // Here the group is not stepped over: bis stays as it is, so the members that
                // follow are tested one by one.
                if (pw.rahmenanzeige_aufgezogen) continue;
                const int32_t g = p;
                // This inner guard confines a failure to one group; without it the exception would
                // end the whole pass.
                const bool durchgelaufen =
                    platform::waechter("model/bereichsauswahl/objekte_im_rechteck_auswaehlen", [&] {
                        const tgruppendaten gruppe = gruppe_lesen(g);
                        modellwerte.gruppenname_merker = gruppe.name;
                        const int32_t e = gruppenende_suchen(g);
                        // Groups with a symbol name stay unselected while symbols are hidden.
                        const bool gilt = !(ist_symbolname(modellwerte.gruppenname_merker) && pw.sichtbar_symbole == 0);
                        rahmen_erweitern(gruppe.min_x, gruppe.min_y);
                        rahmen_erweitern(gruppe.max_x, gruppe.max_y);
                        if (gilt && r.box_innen() && waehlbares_mitglied(g, laufende_funktion)) {
                            auswahlmarke_setzen(g, 1);
                            for (int32_t i = g + 1; i <= e; ++i)
                                if (aktuell(i)) auswahlmarke_setzen(i, 1);
                        }
                        // The walk skips the members whether or not the group was marked, so a
                        // group reaching out of the frame does not get single members selected.
                        p = e;
                    });
                if (!durchgelaufen) {
                    // A group that cannot be read is stepped over element by element.
                    p = g + 1;
                }
                bis = p;
                continue;
            }
            if (ist_linienart(a)) {
                const Punkte l = linienpunkte(p);
                box_punkte(l);
                if (r.box_innen())
                    auswahlmarke_setzen(p, 1);
                else if (r.schneidet(l[0].first, l[0].second, l[1].first, l[1].second))
                    teilauswahlmarke_setzen(p, 1);
            } else if (a == art_bild || a == art_fuellbild || a == art_metafile) {
                box_punkte(bildpunkte(p));
                if (r.box_innen()) auswahlmarke_setzen(p, 1);
            } else if (a == art_text || a == art_fliesstext) {
                box_punkte(textpunkte(p));
                if (r.box_innen()) auswahlmarke_setzen(p, 1);
            } else if (a == art_polygon || a == art_verlauf) {
                const Punkte e = eckpunkte(p);
                for (auto [x, y] : e)
                    if (r.innen(x, y)) teilauswahlmarke_setzen(p, 1);
                box_punkte(e);
                if (r.box_innen()) auswahlmarke_setzen(p, 1);
            } else if (a == art_bezier || a == art_spline) {
                // The two marks look at different points: a control point inside the frame gives
                // the partial mark, while the full mark needs the computed curve inside. Control
                // points may lie well outside the curve they shape.
                Punkte stuetz;
                const Punkte k = kurvenpunkte(p, &stuetz);
                for (auto [x, y] : stuetz)
                    if (r.innen(x, y)) teilauswahlmarke_setzen(p, 1);
                box_punkte(k);
                if (r.box_innen()) auswahlmarke_setzen(p, 1);
            } else if (a == art_bogen) {
                box_punkte(bogenpunkte(p));
                if (r.box_innen()) auswahlmarke_setzen(p, 1);
            } else if (a == art_bemassung) {
                uint8_t typ = 0;
                box_punkte(bemassungspunkte(p, Massrahmen::fenster, typ));
                if (r.box_innen()) auswahlmarke_setzen(p, 1);
            }
        }
    });
}

void rechteck_schneidende_objekte_auswaehlen(double x1, double y1, double x2, double y2, int16_t laufende_funktion)
{
    pw.erstes_gewaehltes_element = 0;
    if (pw.einfuegeposition <= 0) return;
    const Trahmen r = weltrahmen(x1, y1, x2, y2);
    const QRect region(QPoint(runden(r.x1), runden(r.y1)), QPoint(runden(r.x2), runden(r.y2)));
    auto irgendein_punkt = [&](const Punkte& pk) {
        for (auto [x, y] : pk)
            if (r.innen(x, y)) return true;
        return false;
    };
    // Positions to look at, from the end: the index's candidates around the
    // frame (the region test rounds to whole units), the group brackets, and
    // every selected position, since a selected member of a group takes its
    // group along even when the frame misses it.
    const std::vector<int32_t> folge = folge_im_rahmen(r.x1 - 2, r.y1 - 2, r.x2 + 2, r.y2 + 2);
    // A reference and not a copy, because the search for the next position has to see the marks
    // set during this pass.
    const std::vector<uint8_t>& markiert = speicher.markierungen;
    geschuetzt([&] {
        // Depth of open groups on the way down: an end bracket raises it and an opening lowers it.
        // This works on the thinned-out sequence because the group brackets are part of it.
        int32_t d = 0;
        size_t k = folge.size();
        int32_t m = std::min<int32_t>(walkende(), int32_t(markiert.size()) - 1);
        for (int32_t p = walkende(); p >= 1;) {
            const Tobjektart a = objektart_lesen(p);
            if (aktuell(p)) {
                if (a == art_gruppenende) ++d;
                if (a == art_gruppenanfang) --d;
            }
            // Elements already selected skip the geometry test but still reach the group step
            // below, so their group is completed.
            if (objekt_waehlbar(p, 0, laufende_funktion) && !fixiermarke_lesen(p) && aktuell(p) && !auswahlmarke_lesen(p)) {
                bool trifft = false;
                if (ist_linienart(a)) {
                    const Punkte l = linienpunkte(p);
                    trifft = r.schneidet(l[0].first, l[0].second, l[1].first, l[1].second);
                } else if (a == art_bild || a == art_fuellbild || a == art_metafile) {
                    trifft = region_trifft(bildpunkte(p), region);
                } else if (a == art_text || a == art_fliesstext) {
                    trifft = region_trifft(textpunkte(p), region);
                } else if (a == art_bemassung) {
                    double q[8] = {};
                    uint8_t typ = 0;
                    bemassung_lesen(p, pw.versatz_x, pw.versatz_y, q[0], q[1], q[2], q[3], q[4], q[5], q[6], q[7],
                                    typ);
                    if (typ >= 7 && typ <= 11) {
                        box_leeren();
                        if (typ == 11) {
                            box_punkte(masbogen(11, q));
                        } else {
                            uint8_t t2 = 0;
                            box_punkte(bemassungspunkte(p, Massrahmen::fenster, t2));
                        }
                        const Trechteck& b = pw.auswahlrahmen;
                        trifft = region_trifft({{b.min_x, b.min_y}, {b.max_x, b.min_y}, {b.max_x, b.max_y},
                                                {b.min_x, b.max_y}},
                                               region);
                    } else if (typ == 12 || typ == 13) {
                        trifft = r.schneidet(q[4], q[3], q[6], q[3]);
                    } else {
                        trifft = r.schneidet(q[0], q[1], q[2], q[3]);
                    }
                } else if (a == art_polygon && !gefuellt(p)) {
                    // An unfilled polygon is hit only through the edges between neighbouring
                    // points; a frame lying in its interior touches nothing.
                    const Punkte e = eckpunkte(p);
                    for (size_t i = 0; i + 1 < e.size() && !trifft; ++i)
                        trifft = r.schneidet(e[i].first, e[i].second, e[i + 1].first, e[i + 1].second);
                } else if (a == art_polygon || a == art_verlauf) {
                    const Punkte e = eckpunkte(p);
                    // The point test catches shapes too thin for the rounded region, and the
                    // region test catches a frame lying wholly within the area, where no vertex is
                    // inside.
                    trifft = irgendein_punkt(e) || region_trifft(e, region);
                } else if (a == art_bezier || a == art_spline) {
                    const Punkte k = kurvenpunkte(p);
                    trifft = irgendein_punkt(k) || (gefuellt(p) && region_trifft(k, region));
                } else if (a == art_bogen) {
                    const Punkte b = bogenpunkte(p);
                    trifft = irgendein_punkt(b) || (gefuellt(p) && region_trifft(b, region));
                }
                if (trifft) auswahlmarke_setzen(p, 1);
            }
            // Setting d to 0 treats the walk as outside all groups again, which relies on p
            // standing at the outermost opening bracket after the call.
            if (!ist_marke(a) && auswahlmarke_lesen(p) && d > 0) {
                gruppe_um_position_auswaehlen(p, d, 1, p);
                d = 0;
            }
            // The next position below p: a candidate or a position selected by now.
            while (k > 0 && folge[k - 1] >= p) --k;
            // Moves both cursors below p and takes the higher one. With p = 40, a next candidate
            // at 12 and a mark at 25, the walk goes on at 25. When both sources are used up the
            // result is 0 and the loop ends.
            m = std::min(m, p - 1);
            while (m >= 1 && !markiert[size_t(m)]) --m;
            p = std::max(k > 0 ? folge[k - 1] : 0, m);
        }
    });
}

void bemassungen_im_rechteck_auswaehlen(double x1, double y1, double x2, double y2, int16_t laufende_funktion)
{
    pw.erstes_gewaehltes_element = 0;
    if (pw.einfuegeposition <= 0) return;
    const Trahmen r = weltrahmen(x1, y1, x2, y2);
    geschuetzt([&] {
        const int32_t ende = walkende();
        for (int32_t p = 1; p <= ende; ++p) {
            if (objektart_lesen(p) != art_bemassung || !objekt_waehlbar(p, 0, laufende_funktion) || !aktuell(p)) continue;
            // A dimension without a data record is not left out here; it goes through the box test
            // like the others.
            const tmessdaten* m = bemassung_datensatz(p);
            if (m && m->masstyp == 2 && m->darstellungsart == 2) continue;
            box_leeren();
            uint8_t typ = 0;
            box_punkte(bemassungspunkte(p, Massrahmen::bemassungen, typ));
            if (r.box_innen()) auswahlmarke_setzen(p, 1);
        }
    });
}

void objekte_im_polygon_auswaehlen(double, double, double, double, int16_t laufende_funktion)
{
    pw.erstes_gewaehltes_element = 0;
    if (pw.einfuegeposition <= 0) return;
    // The fence is copied first because reading polygons and curves during the pass overwrites the
    // buffers it arrives in.
    QPolygon zaun;
    for (int32_t i = 1; i <= pw.polygonpunktanzahl; ++i)
        zaun << QPoint(runden(pw.polygonpunkte_x[i]), runden(pw.polygonpunkte_y[i]));
    if (zaun.isEmpty()) return;
    if (zaun.last() != zaun.first()) zaun << zaun.first();
    // With the odd-even rule, an area that a self-crossing fence encloses twice lies outside.
    const QRegion region(zaun, Qt::OddEvenFill);
    const double z = pw.zoomfaktor;
    // Takes world points back to view pixels, where the fence lives: with zoom 2 and offset 100,
    // world x 160 becomes pixel 30. Only the points are tested, not the lines between them, and an
    // empty list gives true.
    auto alle_innen = [&](const Punkte& pk) {
        for (auto [x, y] : pk)
            if (!region.contains(QPoint(runden((x - pw.versatz_x) / z), runden((y - pw.versatz_y) / z))))
                return false;
        return true;
    };
    // Elements with points can only lie inside the fence when their box
    // reaches into the fence's box (a pixel wider for the rounding); kinds
    // without points count as inside wherever they are.
    std::vector<uint8_t> nah;
    // With a zoom that is zero, negative or not finite, nah stays empty and the index does not
    // rule out anything.
    if (z > 0 && std::isfinite(z)) {
        const QRect b = zaun.boundingRect();
        std::vector<int32_t> k;
        raumindex_abfragen((b.left() - 1) * z + pw.versatz_x, (b.top() - 1) * z + pw.versatz_y,
                           (b.right() + 1) * z + pw.versatz_x, (b.bottom() + 1) * z + pw.versatz_y, k);
        nah.assign(size_t(std::max(walkende(), 0)) + 1, 0);
        for (int32_t p : k)
            if (p <= walkende()) nah[size_t(p)] = 1;
    }
    auto hat_punkte = [](Tobjektart a) {
        return ist_linienart(a) || a == art_bild || a == art_fuellbild || a == art_metafile || a == art_text ||
               a == art_fliesstext || a == art_polygon || a == art_verlauf || a == art_bezier || a == art_spline ||
               a == art_bogen || a == art_bemassung;
    };
    geschuetzt([&] {
        const int32_t ende = walkende();
        for (int32_t p = 1; p <= ende; ++p) {
            const Tobjektart a = objektart_lesen(p);
            if (!nah.empty() && !nah[size_t(p)] && hat_punkte(a)) continue;
            if (ist_marke(a) || !objekt_waehlbar(p, 0, laufende_funktion)) continue;
            Punkte pk;
            if (ist_linienart(a))
                pk = linienpunkte(p);
            else if (a == art_bild || a == art_fuellbild || a == art_metafile)
                pk = bildpunkte(p);
            else if (a == art_text || a == art_fliesstext)
                pk = textpunkte(p);
            else if (a == art_polygon || a == art_verlauf)
                pk = eckpunkte(p);
            else if (a == art_bezier || a == art_spline)
                pk = kurvenpunkte(p);
            else if (a == art_bogen)
                pk = bogenpunkte(p);
            else if (a == art_bemassung) {
                uint8_t typ = 0;
                pk = bemassungspunkte(p, Massrahmen::zaun, typ);
            }
            if (alle_innen(pk)) auswahlmarke_setzen(p, 1);
        }
        // Groups are taken whole or not at all.
        for (int32_t g = 1; g <= ende; ++g) {
            if (objektart_lesen(g) != art_gruppenanfang || !objekt_waehlbar(g, 0, laufende_funktion) || !waehlbares_mitglied(g, laufende_funktion))
                continue;
            const int32_t e = gruppenende_suchen(g);
            bool ganz = true;
            for (int32_t i = g + 1; i < e && ganz; ++i)
                if (aktuell(i) && !ist_marke(objektart_lesen(i)) && !auswahlmarke_lesen(i)) ganz = false;
            if (ganz) {
                auswahlmarke_setzen(g, 1);
                auswahlmarke_setzen(e, 1);
            } else {
                for (int32_t i = g; i <= e; ++i) auswahlmarke_setzen(i, 0);
            }
            // Continues behind the group, so nested groups are decided together with the outer
            // one.
            g = e;
        }
    });
}

} // namespace model
