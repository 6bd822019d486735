// The snap intersections visit the pairs of elements nearest first and stop
// once nothing nearer can come; the result must be the one the walk over all
// pairs in drawing order gives: the same point, the same distance, the same
// marks and the same last stretched line, on random plans, sparse and dense.

#include "fangtest.h"

#include <cmath>
#include <random>
#include <vector>

#include "model/berechnungen.h"
#include "model/elementdaten.h"
#include "model/funktionen.h"
#include "model/modellwerte.h"
#include "model/objektspeicher.h"
#include "model/raumindex.h"
#include "model/schnitt.h"
#include "picking/fang.h"
#include "picking/pickingwerte.h"
#include "picking/schnitt.h"
#include "picking/treffer.h"
#include "platform/oberflaeche.h"
#include "platform/system.h"

using namespace model;
using namespace model::schnittgeometrie;
using namespace picking;

namespace walk {

// Lines may run in either direction, so the corners are sorted here; the box tests below rely on
// min not exceeding max.
Tbox box_aus(double x1, double y1, double x2, double y2)
{
    return {std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
}

// Touching edges count as a hit. The rectangle is shared state, so suchrechteck_setzen must have
// run for the current cursor first.
bool box_trifft_suchrechteck(const Tbox& b)
{
    const model::Trechteck& r = pickingwerte.suchrechteck;
    return !(b.max_x < r.min_x || b.min_x > r.max_x || b.max_y < r.min_y || b.min_y > r.max_y);
}

// Both points beyond one side of the box.
bool jenseits(const Tbox& b, double x1, double y1, double x2, double y2)
{
    // This is a quick rejection only: false does not prove a crossing, since a slanting line can
    // still pass outside a corner of the box.
    return (x1 < b.min_x && x2 < b.min_x) || (x1 > b.max_x && x2 > b.max_x) || (y1 < b.min_y && y2 < b.min_y) ||
           (y1 > b.max_y && y2 > b.max_y);
}

bool ist_linie(model::Tobjektart a) { return a == model::art_linie || a == model::art_wandumriss; }

// Gives up the search once the cursor has moved more than the pick radius
// from where the snap search began.
struct Tzeitpruefung {
    uint32_t t0 = platform::tickzaehler();
    uint32_t grenze_ms;
    // Once set, this stays set, so later calls to weiter return false without looking at the clock
    // or the cursor again.
    bool abgebrochen = false;
    explicit Tzeitpruefung(uint32_t ms) : grenze_ms(ms) {}
    bool weiter()
    {
        if (abgebrochen) return false;
        const uint32_t jetzt = platform::tickzaehler();
        // The unsigned difference stays right when the tick counter wraps round. Until the limit
        // has passed, the cursor position is not read at all.
        if (jetzt - t0 > grenze_ms) {
            const QPoint c = platform::oberflaeche().cursorposition();
            const QPoint s = fangzustand.startposition;
            if (std::abs(c.x() - s.x()) > pw.fangradius || std::abs(c.y() - s.y()) > pw.fangradius) {
                abgebrochen = true;
                return false;
            }
            // The cursor is still near the start, so the search goes on and gets another full
            // interval before the next check.
            t0 = jetzt;
        }
        return true;
    }
};

// Keeps the nearest point offered so far. The cursor, the offered points and b are in world units,
// while x and y receive screen coordinates. x, y and b are references, so several searches can
// share one best result.
struct Tangebot {
    double& x;
    double& y;
    double wx, wy;
    double& b;
    void operator()(double px, double py) const
    {
        const double d = std::hypot(px - wx, py - wy);
        // The pick radius is in screen units and is scaled to world units: radius 12 at zoom 0.5
        // gives a reach of 6.
        const double rw = pw.fangradius * pw.zoomfaktor;
        // The comparison with b is strict, so of several points at the same distance the first one
        // offered stays. This makes the order of visiting part of the result, and the
        // nearest-first search has to reproduce it.
        if (d < b && d < rw && pw.zoomfaktor != 0) {
            b = d;
            x = (px - pw.versatz_x) / pw.zoomfaktor;
            y = (py - pw.versatz_y) / pw.zoomfaktor;
        }
    }
};

// The square encloses the pick circle, so it serves as a coarse filter. Its corners lie beyond the
// radius, and Tangebot makes the exact test by distance.
void suchrechteck_setzen(double wx, double wy)
{
    const double rw = pw.fangradius * pw.zoomfaktor;
    pickingwerte.suchrechteck = {wx - rw, wy - rw, wx + rw, wy + rw};
}

// Chords of a chain that the quick rectangle filter lets through.
std::vector<size_t> sehnen_im_suchrechteck(const Tkette& k)
{
    std::vector<size_t> r;
    // Index i stands for the chord from point i to point i + 1. Writing the bound as i + 1 < size
    // also covers an empty chain, where size - 1 would wrap to a huge number.
    for (size_t i = 0; i + 1 < k.size(); ++i)
        if (sehne_im_suchrechteck_pruefen(k[i].x, k[i].y, k[i + 1].x, k[i + 1].y)) r.push_back(i);
    return r;
}



// The reference search for lines and arcs: it takes each pair of candidates once, in list order,
// and offers every crossing to Tangebot. It reads the marks left by the snap search and clears
// some on the way, so a second run needs them restored.
void linien_kreise(double& x, double& y, double wx, double wy, double& b)
{
    using namespace model;
    suchrechteck_setzen(wx, wy);
    Tzeitpruefung zeit(5);
    const Tangebot anbieten{x, y, wx, wy, b};
    // Only the snap search's candidates can carry a mark.
    const std::vector<int32_t>& kandidaten = fangzustand.kandidaten;
    // liste1 holds the chords of the outer arc and stays valid through the whole inner loop;
    // liste2 is filled anew for each partner arc.
    Tkette liste1, liste2;
    for (size_t si = 0; si + 1 < kandidaten.size(); ++si) {
        const int32_t s = kandidaten[si];
        // The mark is read when the element's turn comes, because an earlier round of the inner
        // loop may have cleared it.
        if (!suchmarke_lesen(s)) continue;
        const Tobjektart as = objektart_lesen(s);
        // An element takes part only if a switch is on that could pair it, which spares the
        // sampling of arcs nobody needs.
        const bool s_linie = ist_linie(as) && (pw.fangen_schnitt_linien || pw.fangen_schnitt_linie_kreis);
        const bool s_bogen = as == art_bogen && (pw.fangen_schnitt_linie_kreis || pw.fangen_schnitt_kreise);
        if (!s_linie && !s_bogen) continue;
        if (!zeit.weiter()) return;

        double sx1 = 0, sy1 = 0, sx2 = 0, sy2 = 0;
        Tbox sbox;
        if (s_linie) {
            linie_gestreckt(s, sx1, sy1, sx2, sy2);
            sbox = box_aus(sx1, sy1, sx2, sy2);
        } else {
            const Tbogen c = bogen_holen(s);
            if (!kreisring_treffer_pruefen(c.mx, c.my, c.rx, c.ry, wx, wy)) {
                // An arc whose ring misses the cursor's reach cannot give a crossing with any
                // partner. Clearing its mark also takes it out of later searches, and the cleared
                // marks are part of the state the tests compare.
                suchmarke_setzen(s, 0);
                continue;
            }
            sbox = c.box();
            bogen_abtasten(c, c.start, c.ende, 0.1, liste1);
        }
        // A crossing inside the search rectangle must lie on both elements, so an outer element
        // that misses the rectangle needs no partners.
        if (!box_trifft_suchrechteck(sbox)) continue;

        for (size_t ai = si + 1; ai < kandidaten.size(); ++ai) {
            const int32_t a = kandidaten[ai];
            if (!suchmarke_lesen(a)) continue;
            const Tobjektart aa = objektart_lesen(a);
            if (s_linie && ist_linie(aa) && pw.fangen_schnitt_linien) {
                double ax1 = 0, ay1 = 0, ax2 = 0, ay2 = 0;
                linie_gestreckt(a, ax1, ay1, ax2, ay2);
                if (!strecke_im_suchrechteck_pruefen(ax1, ay1, ax2, ay2)) {
                    // The stretched line misses the search rectangle whatever its partner is, so
                    // the mark is cleared and no later outer element tries it again.
                    suchmarke_setzen(a, 0);
                    continue;
                }
                double px = 0, py = 0;
                if (!schnittpunkt_berechnen(px, py, sx1, sy1, sx2, sy2, ax1, ay1, ax2, ay2)) continue;
                // The extra argument 1 lets lines meet that stop slightly short of each other. The
                // calls for line against arc and arc against arc leave it out.
                if (!auf_stueck(px, py, sx1, sy1, sx2, sy2, 1) || !auf_stueck(px, py, ax1, ay1, ax2, ay2, 1)) continue;
                anbieten(px, py);
            } else if (s_linie && aa == art_bogen && pw.fangen_schnitt_linie_kreis) {
                const Tbogen c = bogen_holen(a);
                const Tbox abox = c.box();
                // Either the arc's box is outside the search rectangle or the line lies wholly
                // beyond one side of that box; both cases avoid sampling the arc.
                if (!box_trifft_suchrechteck(abox) || jenseits(abox, sx1, sy1, sx2, sy2)) continue;
                bogen_abtasten(c, c.start, c.ende, 0.1, liste2);
                for (size_t i = 0; i + 1 < liste2.size(); ++i) {
                    const Tpunkt &p1 = liste2[i], &p2 = liste2[i + 1];
                    double px = 0, py = 0;
                    // The arc is treated as a chain of straight chords, so a crossing found here
                    // lies on a chord and can differ slightly from the true curve.
                    if (!schnittpunkt_berechnen(px, py, sx1, sy1, sx2, sy2, p1.x, p1.y, p2.x, p2.y)) continue;
                    if (auf_stueck(px, py, sx1, sy1, sx2, sy2) && auf_stueck(px, py, p1.x, p1.y, p2.x, p2.y))
                        anbieten(px, py);
                }
            } else if (s_bogen && liste1.size() >= 2 && ist_linie(aa) && pw.fangen_schnitt_linie_kreis) {
                double ax1 = 0, ay1 = 0, ax2 = 0, ay2 = 0;
                linie_gestreckt(a, ax1, ay1, ax2, ay2);
                // The same rejection as for a line first and an arc second, with the roles
                // swapped: sbox is now the box of the arc.
                if (!box_trifft_suchrechteck(box_aus(ax1, ay1, ax2, ay2)) || jenseits(sbox, ax1, ay1, ax2, ay2))
                    continue;
                for (size_t i : sehnen_im_suchrechteck(liste1)) {
                    const Tpunkt &p1 = liste1[i], &p2 = liste1[i + 1];
                    double px = 0, py = 0;
                    if (!schnittpunkt_berechnen(px, py, ax1, ay1, ax2, ay2, p1.x, p1.y, p2.x, p2.y)) continue;
                    if (auf_stueck(px, py, ax1, ay1, ax2, ay2) && auf_stueck(px, py, p1.x, p1.y, p2.x, p2.y))
                        anbieten(px, py);
                }
            } else if (s_bogen && liste1.size() >= 2 && aa == art_bogen && pw.fangen_schnitt_kreise) {
                const Tbogen c = bogen_holen(a);
                const Tbox abox = c.box();
                if (!kreisring_treffer_pruefen(c.mx, c.my, c.rx, c.ry, wx, wy) || !box_trifft_suchrechteck(abox) ||
                    !boxen_treffen(abox, sbox))
                    continue;
                bogen_abtasten(c, c.start, c.ende, 0.1, liste2);
                // Both chains are reduced to the chords near the cursor before they are paired,
                // because the loops below cost the product of the two counts.
                const std::vector<size_t> s1 = sehnen_im_suchrechteck(liste1);
                const std::vector<size_t> s2 = sehnen_im_suchrechteck(liste2);
                for (size_t i : s1) {
                    const Tpunkt &p1 = liste1[i], &p2 = liste1[i + 1];
                    for (size_t j : s2) {
                        const Tpunkt &q1 = liste2[j], &q2 = liste2[j + 1];
                        double px = 0, py = 0;
                        if (!schnittpunkt_berechnen(px, py, p1.x, p1.y, p2.x, p2.y, q1.x, q1.y, q2.x, q2.y)) continue;
                        if (auf_stueck(px, py, p1.x, p1.y, p2.x, p2.y) && auf_stueck(px, py, q1.x, q1.y, q2.x, q2.y))
                            anbieten(px, py);
                    }
                }
            }
        }
    }
}


Tbox kettenbox(const Tkette& k)
{
    // The start values are inverted, so the first point replaces them. An empty chain would keep
    // the inverted box, which is why polygone checks for emptiness before it calls this.
    Tbox b{1e300, 1e300, -1e300, -1e300};
    for (const Tpunkt& p : k) {
        b.min_x = std::min(b.min_x, p.x);
        b.min_y = std::min(b.min_y, p.y);
        b.max_x = std::max(b.max_x, p.x);
        b.max_y = std::max(b.max_y, p.y);
    }
    return b;
}

bool gefuellt(int32_t p)
{
    // The style starts at 0, so a polygon counts as unfilled unless a negative style is read.
    int16_t stil = 0;
    model::linienstil_lesen(p, stil);
    return stil < 0;
}

// Line against the edges of a polygon; a hit within 0.0001 of an edge's first
// vertex is put onto it, so that hits at a vertex are not lost to rounding.
void linie_gegen_kanten(double lx1, double ly1, double lx2, double ly2, const Tkette& k, const Tangebot& anbieten)
{
    // Only edges between neighbouring points are tested; a closing edge takes part only if the
    // chain repeats its first point at the end.
    for (size_t i = 0; i + 1 < k.size(); ++i) {
        const Tpunkt &e1 = k[i], &e2 = k[i + 1];
        double px = 0, py = 0;
        if (!model::schnittpunkt_berechnen(px, py, lx1, ly1, lx2, ly2, e1.x, e1.y, e2.x, e2.y)) continue;
        // The test on the line uses the point as calculated; the shift onto a vertex below affects
        // only the edge test and the point that is offered.
        if (!auf_stueck(px, py, lx1, ly1, lx2, ly2)) continue;
        // For example, px = 99.99995 next to a vertex at x = 100 becomes 100 and then passes the
        // edge test. An axis in which the edge does not change is left alone.
        if (e1.x != e2.x && std::fabs(px - e1.x) < 0.0001) px = e1.x;
        if (e1.y != e2.y && std::fabs(py - e1.y) < 0.0001) py = e1.y;
        if (!auf_stueck(px, py, e1.x, e1.y, e2.x, e2.y)) continue;
        anbieten(px, py);
    }
}


// The reference search for polygons works in two steps: it first collects the lines and polygons
// near the cursor, then compares each pair once. The style of the polygons and the switches decide
// which pairs count. Unlike linien_kreise it takes its elements from the spatial index and leaves
// the marks alone.
void polygone(double& x, double& y, double wx, double wy, double& b)
{
    using namespace model;
    suchrechteck_setzen(wx, wy);
    Tzeitpruefung zeit(10);
    const Tangebot anbieten{x, y, wx, wy, b};
    // Elements whose box misses the search rectangle cannot cross inside it.
    const model::Trechteck& q = pickingwerte.suchrechteck;
    std::vector<int32_t> kandidaten, markiert;
    // The margin of 2 only makes the query more generous; the box tests in the loop below still
    // use the exact search rectangle.
    raumindex_abfragen(q.min_x - 2, q.min_y - 2, q.max_x + 2, q.max_y + 2, kandidaten);
    bool polygon_gefunden = false;
    for (int32_t p : kandidaten) {
        if (!zeit.weiter()) return;
        if (!objekt_fangbar_pruefen(p)) continue;
        const Tobjektart a = objektart_lesen(p);
        if (ist_linie(a)) {
            double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
            linie_gestreckt(p, x1, y1, x2, y2);
            if (box_trifft_suchrechteck(box_aus(x1, y1, x2, y2))) markiert.push_back(p);
        } else if (a == art_polygon) {
            const Tkette k = eckpunkte(p);
            if (!k.empty() && box_trifft_suchrechteck(kettenbox(k))) {
                markiert.push_back(p);
                polygon_gefunden = true;
            }
        }
    }
    // Without a polygon only pairs of lines would remain, and those belong to linien_kreise.
    if (!polygon_gefunden) return;

    const bool sl = pw.fangen_schnitt_linien, slp = pw.fangen_schnitt_linie_polygon, sp = pw.fangen_schnitt_polygone;
    for (size_t si = 0; si + 1 < markiert.size(); ++si) {
        const int32_t s = markiert[si];
        if (!zeit.weiter()) return;
        const bool s_linie = ist_linie(objektart_lesen(s));
        // A line can meet a line or a polygon here, so the polygon/polygon switch alone does not
        // concern it; a polygon is of use with any of the three.
        if (s_linie ? !(slp || sl) : !(sl || slp || sp)) continue;
        double sx1 = 0, sy1 = 0, sx2 = 0, sy2 = 0;
        Tkette liste1;
        bool s_gefuellt = false;
        if (s_linie) {
            linie_gestreckt(s, sx1, sy1, sx2, sy2);
        } else {
            s_gefuellt = gefuellt(s);
            // The corners are read only if a switch can use this polygon. Otherwise liste1 stays
            // empty, and the size checks below drop each pair.
            if ((s_gefuellt && (slp || sp)) || (!s_gefuellt && (sl || slp))) liste1 = eckpunkte(s);
        }
        for (size_t ai = si + 1; ai < markiert.size(); ++ai) {
            const int32_t a = markiert[ai];
            if (!zeit.weiter()) return;
            const bool a_linie = ist_linie(objektart_lesen(a));
            // Two lines match none of the three branches and are passed over.
            if (s_linie && !a_linie) {
                const bool a_gefuellt = gefuellt(a);
                if (!((a_gefuellt && slp) || (!a_gefuellt && sl))) continue;
                const Tkette k = eckpunkte(a);
                if (k.size() < 2) continue;
                linie_gegen_kanten(sx1, sy1, sx2, sy2, k, anbieten);
            } else if (!s_linie && a_linie) {
                if (liste1.size() < 3 || !((s_gefuellt && slp) || (!s_gefuellt && sl))) continue;
                double ax1 = 0, ay1 = 0, ax2 = 0, ay2 = 0;
                linie_gestreckt(a, ax1, ay1, ax2, ay2);
                linie_gegen_kanten(ax1, ay1, ax2, ay2, liste1, anbieten);
            } else if (!s_linie && !a_linie) {
                if (liste1.size() < 3) continue;
                const bool a_gefuellt = gefuellt(a);
                // Two filled polygons need the polygon switch, two unfilled ones the line switch,
                // and a mixed pair the line/polygon switch. Unfilled polygons thus behave like
                // loose lines.
                const bool nehmen = (s_gefuellt && a_gefuellt && sp) || (!s_gefuellt && !a_gefuellt && sl) ||
                                    (s_gefuellt != a_gefuellt && slp);
                if (!nehmen) continue;
                const Tkette liste2 = eckpunkte(a);
                for (size_t i = 0; i + 1 < liste1.size(); ++i) {
                    const Tpunkt &p1 = liste1[i], &p2 = liste1[i + 1];
                    for (size_t j = 0; j + 1 < liste2.size(); ++j) {
                        const Tpunkt &q1 = liste2[j], &q2 = liste2[j + 1];
                        double px = 0, py = 0;
                        if (!schnittpunkt_berechnen(px, py, p1.x, p1.y, p2.x, p2.y, q1.x, q1.y, q2.x, q2.y)) continue;
                        // Edge against edge uses the point as calculated, without the shift onto a
                        // vertex that linie_gegen_kanten makes.
                        if (auf_stueck(px, py, p1.x, p1.y, p2.x, p2.y) && auf_stueck(px, py, q1.x, q1.y, q2.x, q2.y))
                            anbieten(px, py);
                    }
                }
            }
        }
    }
}


} // namespace walk

namespace {

// What a search leaves that others read: the point, its distance and the
// candidates' marks. The construction-line flags answer for the element the
// clipping routine saw last, which differs between the two orders of visiting.
struct Tstand {
    double x = 0, y = 0, b = 0;
    std::vector<uint8_t> marken;
    // The default comparison is exact, with no tolerance for the doubles, so both searches must
    // arrive at the same point by the same arithmetic, and every mark must agree in order.
    bool operator==(const Tstand&) const = default;
};

// Builds random plans and runs the reference walk and the searches under test on them from
// identical starting states. A test sets zoom and radius, draws its elements and then calls
// vergleichen for a number of cursor positions, which counts how often a crossing was found.
class Schnittfang : public Fangtest {
protected:
    void SetUp() override
    {
        Fangtest::SetUp();
        // These settings come on top of the base fixture's, so its SetUp has to run first.
        pw.aktuelle_ebene = 1;
        pw.aktuelle_unterebene = 1;
        pw.ebenenanzeigemodus = 1;
        pw.aktuelle_unterebenen[1] = 1;
        pw.unterebenenanzeigemodus[1] = 1;
        pw.fangen_aktiv = 1;
        pw.fangen_afap = 1;
        pw.sichtbar_linien = pw.sichtbar_hilfslinien = pw.sichtbar_kurven = pw.sichtbar_flaechen = 1;
        pw.sichtbar_schraffuren = 1;
    }

    // The fixed seed makes a failure repeatable. Every draw advances the generator, so an added or
    // removed call changes all elements and cursor positions that follow.
    std::mt19937 zufall{1234};
    double wert(double a, double b) { return std::uniform_real_distribution<double>(a, b)(zufall); }
    // Both ends are included: ganz(0, 3) == 0 is true in one of four draws.
    int ganz(int a, int b) { return std::uniform_int_distribution<int>(a, b)(zufall); }

    // Random elements in a square field of side `seite`, `g` the size of one
    // element. Whole numbers now and then, and copies, give equal distances.
    void plan(int anzahl, double seite, double g)
    {
        for (int i = 0; i < anzahl; ++i) {
            double x = wert(0, seite), y = wert(0, seite);
            // One element in four is moved onto a grid of spacing g, so that starting points
            // coincide: with g = 30, x = 47 becomes round(1.57) * 30 = 60.
            if (ganz(0, 3) == 0) x = std::round(x / g) * g, y = std::round(y / g) * g;
            switch (ganz(0, 11)) {
            case 0:
            case 1:
            case 2: linie(x, y, x + wert(-g, g), y + wert(-g, g)); break;
            // A cross whose two lines, each of length g, meet at (x + g / 2, y), so the plan is
            // certain to hold some line crossings.
            case 3: linie(x, y, x + g, y); linie(x + g / 2, y - g / 2, x + g / 2, y + g / 2); break;
            case 4: linie(x, y, x + wert(-g, g), y + wert(-g, g), int16_t(ganz(60, 69))); break;
            case 5:
                linie_art12_hinzufuegen(0, x, y, x + g, y + wert(-g, g) / 4);
                stempeln();
                break;
            case 6: {
                // Arcs of every kind: circles, partial arcs, turned ellipses.
                const double r = wert(g / 10, g);
                const float a0 = float(wert(0, 360));
                // About one arc in five runs through the full 360 degrees; the others span 5 to
                // 120 degrees.
                const float a1 = ganz(0, 4) == 0 ? a0 + 360 : a0 + float(wert(5, 120));
                bogen_hinzufuegen(0, x, y, r, ganz(0, 1) ? r : wert(g / 10, g), a0, a1, float(ganz(0, 2) * 30));
                stempeln();
                break;
            }
            // Two equal circles whose centres are one radius apart always cross. With g = 40 they
            // meet at x + 10, about 17.3 above and below y.
            case 7: bogen(x, y, g / 2, 0, 360); bogen(x + g / 2, y, g / 2, 0, 360); break;
            case 8:
            case 9: {
                const int n = ganz(3, 7);
                for (int k = 1; k <= n; ++k) {
                    pw.polygonpunkte_x[k] = x + wert(-g, g);
                    pw.polygonpunkte_y[k] = y + wert(-g, g);
                }
                // The points are stored from index 1, and the first is repeated at the end to
                // close the outline. The count therefore is n + 1.
                pw.polygonpunkte_x[n + 1] = pw.polygonpunkte_x[1];
                pw.polygonpunkte_y[n + 1] = pw.polygonpunkte_y[1];
                pw.polygonpunktanzahl = n + 1;
                pw.aktueller_linienstil = int16_t(ganz(0, 1) ? -1 : 1);
                polygon_hinzufuegen(0);
                // The style is shared state, so it goes back to 1; a filled style must not carry
                // over to elements drawn later.
                pw.aktueller_linienstil = 1;
                stempeln();
                break;
            }
            case 10: {
                // A copy of the element before.
                const int32_t p = pw.einfuegeposition;
                // If the element before is not a plain line, or there is none, this case adds
                // nothing, and the plan gets fewer elements than rounds.
                if (p >= 1 && objektart_lesen(p) == art_linie) {
                    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
                    linienendpunkte_lesen(p, x1, y1, x2, y2);
                    linie(x1, y1, x2, y2);
                }
                break;
            }
            default: polygon({{x, y}, {x + g, y}, {x + g, y + g}, {x, y + g}, {x, y}}, int16_t(ganz(0, 1) ? -1 : 1));
            }
        }
    }

    Tstand stand(double x, double y, double b)
    {
        Tstand s{x, y, b, {}};
        // The marks are read at the moment of the call, so the state must be taken before
        // zuruecksetzen puts the old marks back.
        for (int32_t p : fangzustand.kandidaten) s.marken.push_back(suchmarke_lesen(p));
        return s;
    }

    // Both searches from the same marks and the same best distance, at every
    // switch setting worth telling apart.
    void vergleichen(int X, int Y, int& gefunden, bool alle_einstellungen = true)
    {
        // The columns are lines, line/circle, circles, line/polygon and polygons. The first row
        // has everything on, the second everything but lines, and the others one switch each.
        const uint8_t schalter[][5] = {{1, 1, 1, 1, 1}, {0, 1, 1, 1, 1}, {1, 0, 0, 0, 0}, {0, 1, 0, 0, 0},
                                       {0, 0, 1, 0, 0}, {0, 0, 0, 1, 0}, {0, 0, 0, 0, 1}};
        for (const auto& w : schalter) {
            // The pointer difference is the row number, so without alle_einstellungen only the
            // first row is run.
            if (!alle_einstellungen && &w - schalter >= 1) break;
            // The element step marks the candidates and gives its best distance.
            alle_schalter(0);
            // The intersection switches are still off here, so the best distance comes from end
            // points and edges alone.
            pw.fangen_endpunkte = pw.fangen_kanten = 1;
            double vx = 0, vy = 0;
            fangpunkt_suchen(X, Y, vx, vy);
            const double wx = X * pw.zoomfaktor + pw.versatz_x, wy = Y * pw.zoomfaktor + pw.versatz_y;
            // The value 10000000 means that nothing was found and must not be scaled. A real
            // distance is in screen units and is converted to world units: 4 at zoom 0.5 becomes
            // 2.
            const double b_punkte = fangzustand.bester_abstand == 10000000 ? 10000000
                                                                           : fangzustand.bester_abstand * pw.zoomfaktor;
            // A copy is needed because the searches clear marks in the shared state, and each run
            // has to begin with the same ones.
            std::vector<uint8_t> marken;
            for (int32_t p : fangzustand.kandidaten) marken.push_back(suchmarke_lesen(p));
            auto zuruecksetzen = [&] {
                for (size_t i = 0; i < marken.size(); ++i) suchmarke_setzen(fangzustand.kandidaten[i], marken[i]);
                // Both flags get the same value before each run, so the second search cannot
                // inherit what the first one left.
                pw.hilfslinie_markiert = 7;
                modellwerte.hilfslinie_durchgehend = 7;
            };
            pw.fangen_schnitt_linien = w[0], pw.fangen_schnitt_linie_kreis = w[1], pw.fangen_schnitt_kreise = w[2];
            pw.fangen_schnitt_linie_polygon = w[3], pw.fangen_schnitt_polygone = w[4];
            // The first start value leaves the search unlimited; the second makes crossings beat a
            // snap point already found, which also tests stopping early against a given best
            // distance.
            for (double b0 : {10000000.0, b_punkte}) {
                SCOPED_TRACE(testing::Message() << "cursor " << X << "," << Y << " b " << b0 << " switches " << int(w[0])
                                                << int(w[1]) << int(w[2]) << int(w[3]) << int(w[4]));
                // The point starts at (-1, -1) for both searches, so if nothing is found both must
                // leave it untouched.
                double x1 = -1, y1 = -1, b1 = b0, x2 = -1, y2 = -1, b2 = b0;
                zuruecksetzen();
                walk::linien_kreise(x1, y1, wx, wy, b1);
                // The polygon search continues with the same b, so its crossings replace the
                // earlier result only when they are strictly nearer.
                walk::polygone(x1, y1, wx, wy, b1);
                const Tstand erwartet = stand(x1, y1, b1);
                zuruecksetzen();
                schnittpunkte_linien_kreise_fangen(x2, y2, wx, wy, b2);
                schnittpunkte_polygone_fangen(x2, y2, wx, wy, b2);
                const Tstand ist = stand(x2, y2, b2);
                EXPECT_EQ(ist, erwartet) << "walk " << x1 << "," << y1 << " nearest first " << x2 << "," << y2;
                // This counts runs, not cursor positions: with every setting one position can add
                // up to 7 * 2 = 14.
                if (b1 != b0) ++gefunden;
            }
        }
    }

    void punkte_vergleichen(int anzahl, int breite, int hoehe, bool alle_einstellungen = true)
    {
        int gefunden = 0;
        for (int k = 0; k < anzahl; ++k) vergleichen(ganz(0, breite), ganz(0, hoehe), gefunden, alle_einstellungen);
        // The plans must give intersections at all, or the comparison says little.
        EXPECT_GT(gefunden, anzahl / 2);
    }
};

// A sparse field seen closely: few elements in the pick window.
TEST_F(Schnittfang, NaechsteZuerstWieWalkImLockerenPlan)
{
    // The field is 300 wide, which the 600 screen units at zoom 0.5 cover exactly. The radius of
    // 12 reaches 6 in the world, little beside elements of size 30.
    plan(600, 300, 30);
    pw.zoomfaktor = 0.5;
    pw.fangradius = 12;
    punkte_vergleichen(60, 600, 600);
}

// A dense plan zoomed to fit: dozens of crossing elements, whole arcs and
// circles, in the pick window. The walk pairs whole circles chord by chord,
// so this plan is compared with every switch on only.
TEST_F(Schnittfang, NaechsteZuerstWieWalkImDichtenPlanGanzGezeigt)
{
    // A quarter of a 3000 x 3000 field of 20,000: the same density and zoom.
    plan(5000, 1500, 40);
    // At zoom 10 the 150 screen units span the whole field of 1500, and the pick radius covers ten
    // times its screen size in the world.
    pw.zoomfaktor = 10;
    pw.versatz_x = pw.versatz_y = 0;
    pw.aufbaubreite = 150;
    pw.aufbauhoehe = 150;
    punkte_vergleichen(6, 150, 150, false);
}

// Whole-number crossings with the cursor halfway between: equal distances
// must fall to the pair the walk meets first.
TEST_F(Schnittfang, GleicheAbstaendeWieWalk)
{
    // The grid lines cross at the multiples of 10 from 0 to 50, and the lines run on to 100.
    for (int k = 0; k < 6; ++k) {
        linie(0, 10 * k, 100, 10 * k);
        linie(10 * k, 0, 10 * k, 100);
    }
    // The two circles only touch, at (30, 25), which adds a tangent point on a grid line.
    bogen(25, 25, 5, 0, 360);
    bogen(35, 25, 5, 0, 360);
    polygon({{5, 5}, {45, 5}, {45, 45}, {5, 45}, {5, 5}});
    pw.fangradius = 12;
    int gefunden = 0;
    // Y starts at 0 or 5 to match X. Cursors at multiples of 10 stand on a crossing; the others
    // stand in the middle of a cell, with sqrt(50) = 7.07 to each of its four corners.
    for (int X = 0; X <= 50; X += 5)
        for (int Y = X % 10; Y <= 50; Y += 10) vergleichen(X, Y, gefunden);
    EXPECT_GT(gefunden, 50);
}

// A corner where hundreds of line ends meet, with circles through it and
// round it: every line is paired with the same arcs, and the nearest point
// must be the walk's; with every switch on the snap lands at the corner
// (the arc through it crosses the lines a little nearer to the cursor).
TEST_F(Schnittfang, HunderteLinienendenAnEinerEcke)
{
    for (int k = 0; k < 300; ++k) {
        // 300 lines at steps of 1.2 degrees fill the full turn. Their lengths run from 20 to 74 in
        // seven steps, so the far ends do not lie on one circle.
        const double w = k * 1.2 * M_PI / 180, l = 20 + k % 7 * 9;
        linie(100, 100, 100 + l * std::cos(w), 100 + l * std::sin(w));
    }
    // This circle passes through the corner at (100, 100), and the next, of radius 6 round the
    // corner, is crossed by every line, since the shortest is 20 long.
    bogen(120, 100, 20, 0, 360);
    bogen(100, 100, 6, 0, 360);
    bogen(100, 85, 15, 30, 250);
    polygon({{100, 100}, {130, 100}, {130, 130}, {100, 130}, {100, 100}});
    pw.fangradius = 8;
    int gefunden = 0;
    // Just the setting with every switch on is compared, because 300 lines alone already make
    // 44,850 pairs.
    for (const auto& [X, Y] : {std::pair{100, 100}, {102, 101}, {97, 103}, {106, 100}, {94, 95}, {100, 107}})
        vergleichen(X, Y, gefunden, false);
    EXPECT_GT(gefunden, 3);
    alle_schalter(1);
    double x = 0, y = 0;
    fangpunkt_suchen(102, 101, x, y);
    EXPECT_EQ(pw.fang_gefunden, 1);
    // The cursor is about 2.24 from the corner, so a result that merely returned the cursor would
    // fail this limit of 1.
    EXPECT_LT(std::hypot(x - 100, y - 100), 1);
}

} // namespace
