#include "picking/schnitt.h"

#include <QThread>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

#include "model/berechnungen.h"
#include "model/elementdaten.h"
#include "model/elementzugriff.h"
#include "model/kurve.h"
#include "model/objektspeicher.h"
#include "model/programmwerte.h"
#include "model/schnitt.h"
#include "picking/fang.h"
#include "picking/pickingwerte.h"
#include "picking/treffer.h"
#include "platform/oberflaeche.h"
#include "platform/system.h"
#include "platform/zahlen.h"

namespace picking {

using model::pw;
using namespace model::schnittgeometrie;

namespace {

// Dragging an edit point stretches its line like a construction line.
bool punkt_gezogen() { return pw.funktionsnummer == model::fnr::bearbeitungspunkt_verschieben; }

Tbox box_aus(double x1, double y1, double x2, double y2)
{
    return {std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
}

bool box_trifft_suchrechteck(const Tbox& b)
{
    const model::Trechteck& r = pickingwerte.suchrechteck;
    return !(b.max_x < r.min_x || b.min_x > r.max_x || b.max_y < r.min_y || b.min_y > r.max_y);
}

// Both points beyond one side of the box.
bool jenseits(const Tbox& b, double x1, double y1, double x2, double y2)
{
    return (x1 < b.min_x && x2 < b.min_x) || (x1 > b.max_x && x2 > b.max_x) || (y1 < b.min_y && y2 < b.min_y) ||
           (y1 > b.max_y && y2 > b.max_y);
}

bool ist_linie(model::Tobjektart a) { return a == model::art_linie || a == model::art_wandumriss; }

// Gives up the search once the cursor has moved more than the pick radius
// from where the snap search began.
struct Tzeitpruefung {
    uint32_t t0 = platform::tickzaehler();
    uint32_t grenze_ms;
    bool abgebrochen = false;
    // The clock is read at the first call and every 32nd after it.
    uint32_t aufrufe = 0;
    explicit Tzeitpruefung(uint32_t ms) : grenze_ms(ms) {}
    bool weiter()
    {
        if (abgebrochen) return false;
        if (aufrufe++ % 32 != 0) return true;
        const uint32_t jetzt = platform::tickzaehler();
        if (jetzt - t0 > grenze_ms) {
            const QPoint c = platform::oberflaeche().cursorposition();
            const QPoint s = fangzustand.startposition;
            if (std::abs(c.x() - s.x()) > pw.fangradius || std::abs(c.y() - s.y()) > pw.fangradius) {
                abgebrochen = true;
                return false;
            }
            t0 = jetzt;
        }
        return true;
    }
};

// Where an intersection comes from in the walk over the pairs in drawing
// order: first element, second element, and the pieces of each.
struct Therkunft {
    size_t s = 0, a = 0, i = 0, j = 0;
    auto operator<=>(const Therkunft&) const = default;
};

// The nearest intersection within reach. The pairs are visited nearest
// first, not in drawing order; of equal distances the one the walk in
// drawing order would meet first wins, so the result is the walk's.
struct Tnaechster {
    double wx, wy;
    double grenze; // below the caller's best distance and the pick radius
    double rand;   // rounding allowance of the lower bounds
    bool gefunden = false;
    double d = 0, px = 0, py = 0;
    Therkunft herkunft;

    Tnaechster(double wx_, double wy_, double b)
        : wx(wx_), wy(wy_), grenze(std::min(b, double(pw.fangradius) * pw.zoomfaktor)),
          rand(1e-9 * (std::abs(wx_) + std::abs(wy_) + std::abs(grenze) + 1))
    {
    }
    double schranke() const { return gefunden ? d : grenze; }
    // Nothing at least `naehe` away can beat what is held.
    bool zu_weit(double naehe) const { return naehe - rand > schranke(); }
    bool zu_weit(const Tbox& b) const { return zu_weit(boxabstand(b)); }
    double boxabstand(const Tbox& b) const
    {
        const double dx = std::max({0.0, b.min_x - wx, wx - b.max_x});
        const double dy = std::max({0.0, b.min_y - wy, wy - b.max_y});
        // A bound only (the hits are measured with hypot): the square root is
        // several times cheaper, and its rounding lies far within `rand`.
        return std::sqrt(dx * dx + dy * dy);
    }
    void anbieten(double x, double y, const Therkunft& h)
    {
        // The point held again (many lines ending at one corner): the same
        // distance, only the place in drawing order decides.
        if (gefunden && x == px && y == py) {
            if (h < herkunft) px = x, py = y, herkunft = h;
            return;
        }
        const double e = std::hypot(x - wx, y - wy);
        if (!(e < grenze)) return;
        if (gefunden && (e > d || (e == d && !(h < herkunft)))) return;
        gefunden = true;
        d = e;
        px = x;
        py = y;
        herkunft = h;
    }
    void uebernehmen(double& x, double& y, double& b) const
    {
        if (!gefunden || pw.zoomfaktor == 0) return;
        b = d;
        x = (px - pw.versatz_x) / pw.zoomfaktor;
        y = (py - pw.versatz_y) / pw.zoomfaktor;
    }
};

Tbox erweitert(const Tbox& b, double r) { return {b.min_x - r, b.min_y - r, b.max_x + r, b.max_y + r}; }

Tbox schnittbox(const Tbox& a, const Tbox& b)
{
    return {std::max(a.min_x, b.min_x), std::max(a.min_y, b.min_y), std::min(a.max_x, b.max_x),
            std::min(a.max_y, b.max_y)};
}

// Visits the pairs (s < a) of elements that `paarbar` lets pair and whose
// boxes, widened by `rand`, meet near enough to the cursor to give an intersection within reach, until f
// returns false. The elements come nearest first and each is paired with the
// nearer ones, so the bound that shrinks with every hit ends the walk without
// listing or sorting all pairs: a corner where many line ends meet costs a
// pass over its pairs, not a sort of them. The result does not depend on the
// order, as equal distances are decided by the pair's place in drawing order.
struct Tpaar {
    double naehe;
    uint32_t s, a;
};
template <class P, class F>
void paare_besuchen(const std::vector<Tbox>& boxen, double rand, const Tnaechster& n, P paarbar, F f)
{
    struct Tnah {
        double naehe;
        uint32_t i;
        Tbox box;
    };
    std::vector<Tnah> nah;
    for (uint32_t i = 0; i < boxen.size(); ++i) {
        const Tbox b = erweitert(boxen[i], rand);
        const double naehe = n.boxabstand(b);
        if (!n.zu_weit(naehe)) nah.push_back({naehe, i, b});
    }
    std::sort(nah.begin(), nah.end(), [](const Tnah& u, const Tnah& v) { return u.naehe < v.naehe; });
    for (size_t k = 1; k < nah.size(); ++k) {
        const Tnah& v = nah[k];
        if (n.zu_weit(v.naehe)) return;
        for (size_t l = 0; l < k; ++l) {
            const Tnah& u = nah[l];
            if (!boxen_treffen(u.box, v.box) || !paarbar(u.i, v.i)) continue;
            const double naehe = n.boxabstand(schnittbox(u.box, v.box));
            if (n.zu_weit(naehe)) continue;
            if (!f(Tpaar{naehe, std::min(u.i, v.i), std::max(u.i, v.i)})) return;
            // A hit may have brought the bound below this element.
            if (n.zu_weit(v.naehe)) return;
        }
    }
}

// A piece of a chain (chord or edge) by its index and box.
struct Tstueck {
    size_t i;
    Tbox box;
};

// Calls f(i, j) for every piece of `a` and of `b` whose boxes meet.
template <class F> void treffende_stuecke(const std::vector<Tstueck>& a, std::vector<Tstueck>& b, F f)
{
    if (a.empty() || b.empty()) return;
    std::sort(b.begin(), b.end(), [](const Tstueck& u, const Tstueck& v) { return u.box.min_x < v.box.min_x; });
    double breite = 0;
    for (const Tstueck& t : b) breite = std::max(breite, t.box.max_x - t.box.min_x);
    for (const Tstueck& s : a) {
        auto it = std::lower_bound(b.begin(), b.end(), s.box.min_x - breite,
                                   [](const Tstueck& t, double v) { return t.box.min_x < v; });
        for (; it != b.end() && it->box.min_x <= s.box.max_x; ++it)
            if (boxen_treffen(s.box, it->box)) f(s.i, it->i);
    }
}

// The 0.1-degree chord chain of an arc, the same points as bogen_abtasten,
// but a point is computed only where a chord can come near the cursor.
class Tbogenkette {
public:
    void setzen(const Tbogen& c)
    {
        bogen = c;
        double a = c.start;
        const double a1 = c.ende;
        const size_t grenze = size_t(std::min(4.0e6, std::max(1.0, (a1 - a) / schritt + 4)));
        // Points are computed on first use: only their flags start cleared.
        winkel.clear();
        winkel.reserve(grenze);
        winkel.push_back(a);
        while (a < a1 && winkel.size() < grenze) {
            a += schritt;
            winkel.push_back(a);
        }
        px.reset(new double[winkel.size()]);
        py.reset(new double[winkel.size()]);
        fertig.assign(winkel.size(), 0);
        nah.clear();
        nah_fertig = false;
        radius = std::max(std::abs(c.rx), std::abs(c.ry));
    }
    size_t groesse() const { return winkel.size(); }
    Tpunkt punkt(size_t k)
    {
        if (!fertig[k]) {
            bogenpunkt_berechnen(bogen.mx, bogen.my, bogen.rx, bogen.ry, bogen.drehung, winkel[k], px[k], py[k]);
            fertig[k] = 1;
        }
        return {px[k], py[k]};
    }
    Tbox sehnenbox(size_t k)
    {
        const Tpunkt p = punkt(k), q = punkt(k + 1);
        return {std::min(p.x, q.x), std::min(p.y, q.y), std::max(p.x, q.x), std::max(p.y, q.y)};
    }
    // The chords whose box may lie within the bound of n, with their boxes.
    // The ellipse moves at most `radius` per radian, so a run of chords keeps
    // within half its angle of its end points. Made once per search: the
    // bound only shrinks, so the first list holds every chord a later pair
    // can use; when it has shrunk the list drops the chords now beyond it,
    // so an arc paired with many lines (a corner where they end) is crossed
    // with the few chords near the best point only.
    const std::vector<Tstueck>& nahe_sehnen(const Tnaechster& n)
    {
        if (nah_fertig) {
            if (n.schranke() < nah_schranke) {
                nah_schranke = n.schranke();
                std::erase_if(nah, [&](const Tstueck& t) { return n.zu_weit(t.box); });
            }
            return nah;
        }
        nah_fertig = true;
        nah_schranke = n.schranke();
        auto abstand = [&](const Tpunkt& p) { return std::sqrt((p.x - n.wx) * (p.x - n.wx) + (p.y - n.wy) * (p.y - n.wy)); };
        constexpr size_t lauf = 16;
        for (size_t k0 = 0; k0 + 1 < groesse(); k0 += lauf) {
            const size_t k1 = std::min(k0 + lauf, groesse() - 1);
            const Tpunkt p = punkt(k0), q = punkt(k1);
            const double spanne = std::abs(winkel[k1] - winkel[k0]) * pi / 180;
            const double naehe = std::min(abstand(p), abstand(q)) - radius * (spanne / 2 + schritt * pi / 180) * 1.001;
            if (n.zu_weit(naehe)) continue;
            for (size_t k = k0; k < k1; ++k) {
                const Tbox b = sehnenbox(k);
                if (!n.zu_weit(b)) nah.push_back({k, b});
            }
        }
        return nah;
    }

private:
    static constexpr double schritt = 0.1;
    static constexpr double pi = 3.14159265358979323846;
    Tbogen bogen;
    double radius = 0;
    std::vector<double> winkel;
    std::unique_ptr<double[]> px, py;
    std::vector<uint8_t> fertig;
    std::vector<Tstueck> nah;
    bool nah_fertig = false;
    double nah_schranke = 0;
};

void suchrechteck_setzen(double wx, double wy)
{
    const double rw = pw.fangradius * pw.zoomfaktor;
    pickingwerte.suchrechteck = {wx - rw, wy - rw, wx + rw, wy + rw};
}

} // namespace

void bogenpunkt_berechnen(double cx, double cy, double rx, double ry, double rho, double t, double& x, double& y)
{
    model::schnittgeometrie::bogenpunkt_berechnen(cx, cy, rx, ry, rho, t, x, y);
}

namespace {

// An element taking part in the line and arc intersections.
struct Tlk {
    size_t si;         // place among the candidates
    int32_t p;
    bool linie;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0; // a line's end points, stretched
    Tbogen c;
    Tbox box;
    Tbox reich; // where its points lie
    bool trifft = false;  // the box meets the search rectangle
    bool ring = false;    // an arc: the cursor on its ring
    bool verfehlt = false; // a line: the segment misses the search rectangle
};

bool sehne_im_suchrechteck(Tbogenkette& k, size_t i)
{
    const Tpunkt p = k.punkt(i), q = k.punkt(i + 1);
    return sehne_im_suchrechteck_pruefen(p.x, p.y, q.x, q.y);
}

} // namespace

// The walk in drawing order pairs every element with every later one; a line
// whose segment misses the search rectangle drops out once the first line
// that reaches it has been paired, and an arc whose ring misses the cursor
// drops out as a first element. These rules decide which pairs count; the
// pairs are then visited nearest first.
void schnittpunkte_linien_kreise_fangen(double& x, double& y, double wx, double wy, double& b)
{
    using namespace model;
    suchrechteck_setzen(wx, wy);
    Tzeitpruefung zeit(5);
    if (pw.zoomfaktor == 0) return;
    const bool sl = pw.fangen_schnitt_linien, slk = pw.fangen_schnitt_linie_kreis, sk = pw.fangen_schnitt_kreise;
    // Only the snap search's candidates can carry a mark.
    const std::vector<int32_t>& kandidaten = fangzustand.kandidaten;
    std::vector<Tlk> e;
    for (size_t si = 0; si < kandidaten.size(); ++si) {
        const int32_t p = kandidaten[si];
        if (!suchmarke_lesen(p)) continue;
        const Tobjektart art = objektart_lesen(p);
        Tlk t{si, p, ist_linie(art), 0, 0, 0, 0, {}, {}, {}};
        if (t.linie && (sl || slk)) {
            linie_gestreckt(p, t.x1, t.y1, t.x2, t.y2, punkt_gezogen());
            t.box = t.reich = box_aus(t.x1, t.y1, t.x2, t.y2);
            t.verfehlt = !strecke_im_suchrechteck_pruefen(t.x1, t.y1, t.x2, t.y2);
        } else if (art == art_bogen && (slk || sk)) {
            t.c = bogen_holen(p);
            t.box = t.c.box();
            const double r = std::max(std::abs(t.c.rx), std::abs(t.c.ry));
            t.reich = {t.c.mx - r, t.c.my - r, t.c.mx + r, t.c.my + r};
            t.ring = kreisring_treffer_pruefen(t.c.mx, t.c.my, t.c.rx, t.c.ry, wx, wy);
        } else {
            continue;
        }
        t.trifft = box_trifft_suchrechteck(t.box);
        e.push_back(t);
    }
    const auto erster = [&](size_t i) { return e[i].si + 1 < kandidaten.size(); };
    // The first line that is paired with the later ones; with the line/line
    // switch it drops every later line that misses the rectangle.
    size_t stern = e.size();
    for (size_t i = 0; i < e.size() && stern == e.size(); ++i)
        if (e[i].linie && e[i].trifft && erster(i)) stern = i;
    const auto lebt = [&](size_t a, size_t s) { return !(sl && e[a].linie && e[a].verfehlt && stern < s); };
    const auto wirkt_als_erster = [&](size_t s) {
        if (!erster(s)) return false;
        if (e[s].linie) return lebt(s, s) && e[s].trifft;
        return e[s].ring && e[s].trifft && e[s].c.start < e[s].c.ende;
    };

    Tnaechster n(wx, wy, b);
    std::vector<Tbox> boxen;
    for (const Tlk& t : e) boxen.push_back(t.reich);
    std::vector<Tbogenkette> ketten(e.size());
    std::vector<uint8_t> abgetastet(e.size(), 0);
    auto kette = [&](size_t i) -> Tbogenkette& {
        if (!abgetastet[i]) {
            ketten[i].setzen(e[i].c);
            abgetastet[i] = 1;
        }
        return ketten[i];
    };
    // The chords of two arcs in the rectangle, for one pair at a time.
    std::vector<Tstueck> s1, s2;
    // One unit of tolerance for two lines.
    paare_besuchen(boxen, 1, n, [](uint32_t, uint32_t) { return true; }, [&](const Tpaar& q) {
        if (!zeit.weiter()) return false;
        const size_t si = q.s, ai = q.a;
        const Tlk &s = e[si], &a = e[ai];
        if (!wirkt_als_erster(si)) return true;
        const Therkunft h{s.si, a.si};
        if (s.linie && a.linie) {
            if (!sl || a.verfehlt) return true;
            double px = 0, py = 0;
            if (!schnittpunkt_berechnen(px, py, s.x1, s.y1, s.x2, s.y2, a.x1, a.y1, a.x2, a.y2)) return true;
            if (!auf_stueck(px, py, s.x1, s.y1, s.x2, s.y2, 1) || !auf_stueck(px, py, a.x1, a.y1, a.x2, a.y2, 1))
                return true;
            n.anbieten(px, py, h);
        } else if (s.linie != a.linie) {
            // A line against the chords of an arc: every chord when the line
            // comes first, the chords in the rectangle when the arc does.
            if (!slk) return true;
            const Tlk& l = s.linie ? s : a;
            if (s.linie ? !a.trifft || jenseits(a.box, s.x1, s.y1, s.x2, s.y2)
                        : !lebt(ai, si) || !a.trifft || jenseits(s.box, a.x1, a.y1, a.x2, a.y2))
                return true;
            Tbogenkette& k = kette(s.linie ? ai : si);
            const Tbox lbox = l.box;
            for (const Tstueck& t : k.nahe_sehnen(n)) {
                if (!boxen_treffen(t.box, lbox)) continue;
                if (!s.linie && !sehne_im_suchrechteck(k, t.i)) continue;
                const Tpunkt p1 = k.punkt(t.i), p2 = k.punkt(t.i + 1);
                double px = 0, py = 0;
                if (!schnittpunkt_berechnen(px, py, l.x1, l.y1, l.x2, l.y2, p1.x, p1.y, p2.x, p2.y)) continue;
                if (auf_stueck(px, py, l.x1, l.y1, l.x2, l.y2) && auf_stueck(px, py, p1.x, p1.y, p2.x, p2.y))
                    n.anbieten(px, py, {h.s, h.a, t.i});
            }
        } else {
            if (!sk || !a.ring || !a.trifft || !boxen_treffen(a.box, s.box)) return true;
            Tbogenkette &k1 = kette(si), &k2 = kette(ai);
            s1.clear();
            s2.clear();
            for (const Tstueck& t : k1.nahe_sehnen(n))
                if (sehne_im_suchrechteck(k1, t.i)) s1.push_back(t);
            for (const Tstueck& t : k2.nahe_sehnen(n))
                if (sehne_im_suchrechteck(k2, t.i)) s2.push_back(t);
            treffende_stuecke(s1, s2, [&](size_t i, size_t j) {
                const Tpunkt p1 = k1.punkt(i), p2 = k1.punkt(i + 1);
                const Tpunkt q1 = k2.punkt(j), q2 = k2.punkt(j + 1);
                double px = 0, py = 0;
                if (!schnittpunkt_berechnen(px, py, p1.x, p1.y, p2.x, p2.y, q1.x, q1.y, q2.x, q2.y)) return;
                if (auf_stueck(px, py, p1.x, p1.y, p2.x, p2.y) && auf_stueck(px, py, q1.x, q1.y, q2.x, q2.y))
                    n.anbieten(px, py, {h.s, h.a, i, j});
            });
        }
        return true;
    });
    n.uebernehmen(x, y, b);

    // The marks and the last stretched line as the walk leaves them.
    for (size_t i = 0; i < e.size(); ++i) {
        if (e[i].linie ? !lebt(i, i) : (erster(i) && !e[i].ring)) suchmarke_setzen(e[i].p, 0);
    }
    std::vector<size_t> letzte_linie(e.size() + 1, e.size()), letzte_treffende(e.size() + 1, e.size());
    for (size_t i = e.size(); i-- > 0;) {
        letzte_linie[i] = e[i].linie ? i : letzte_linie[i + 1];
        letzte_treffende[i] = e[i].linie && !e[i].verfehlt ? i : letzte_treffende[i + 1];
    }
    for (size_t s = e.size(); s-- > 0;) {
        if (!erster(s)) continue;
        size_t zuletzt = e.size();
        if (e[s].linie && !lebt(s, s)) continue;
        if (e[s].linie) zuletzt = s;
        const bool paart_linien = e[s].linie ? (sl && wirkt_als_erster(s)) : (slk && wirkt_als_erster(s));
        if (paart_linien) {
            const size_t l = (sl && stern < s) ? letzte_treffende[s + 1] : letzte_linie[s + 1];
            if (l < e.size()) zuletzt = l;
        }
        if (zuletzt < e.size()) {
            double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
            linie_gestreckt(e[zuletzt].p, x1, y1, x2, y2, punkt_gezogen());
            break;
        }
    }
}

namespace {

Tbox kettenbox(const Tkette& k)
{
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
    int16_t stil = 0;
    model::linienstil_lesen(p, stil);
    return stil < 0;
}

// A line against one edge of a polygon; a hit within 0.0001 of the edge's
// first vertex is put onto it, so that hits at a vertex are not lost to
// rounding.
bool linie_gegen_kante(double lx1, double ly1, double lx2, double ly2, const Tpunkt& e1, const Tpunkt& e2, double& px,
                       double& py)
{
    if (!model::schnittpunkt_berechnen(px, py, lx1, ly1, lx2, ly2, e1.x, e1.y, e2.x, e2.y)) return false;
    if (!auf_stueck(px, py, lx1, ly1, lx2, ly2)) return false;
    if (e1.x != e2.x && std::fabs(px - e1.x) < 0.0001) px = e1.x;
    if (e1.y != e2.y && std::fabs(py - e1.y) < 0.0001) py = e1.y;
    return auf_stueck(px, py, e1.x, e1.y, e2.x, e2.y);
}

// The edges of a chain whose box may lie within the bound of n.
std::vector<Tstueck> nahe_kanten(const Tkette& k, const Tnaechster& n, double rand)
{
    std::vector<Tstueck> r;
    for (size_t i = 0; i + 1 < k.size(); ++i) {
        const Tbox b = erweitert(box_aus(k[i].x, k[i].y, k[i + 1].x, k[i + 1].y), rand);
        if (!n.zu_weit(b)) r.push_back({i, b});
    }
    return r;
}

// An element taking part in the polygon intersections.
struct Tpk {
    int32_t p;
    bool linie;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    Tkette k;
    bool voll = false;
    Tbox box;
};

} // namespace

void schnittpunkte_polygone_fangen(double& x, double& y, double wx, double wy, double& b)
{
    using namespace model;
    suchrechteck_setzen(wx, wy);
    Tzeitpruefung zeit(10);
    if (pw.zoomfaktor == 0) return;
    // The snap search's candidates reach beyond the search rectangle; those
    // whose box misses it cannot cross inside it.
    const std::vector<int32_t>& kandidaten = fangzustand.kandidaten;
    const std::vector<uint8_t>& fangbar = fangzustand.fangbar;
    // Without a polygon among them only the last line is stretched, as the
    // walk leaves it.
    bool polygon_da = false;
    for (size_t k = 0; k < kandidaten.size() && !polygon_da; ++k)
        polygon_da = fangbar[k] && objektart_lesen(kandidaten[k]) == art_polygon;
    if (!polygon_da) {
        for (size_t k = kandidaten.size(); k-- > 0;) {
            if (!fangbar[k] || !ist_linie(objektart_lesen(kandidaten[k]))) continue;
            double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
            linie_gestreckt(kandidaten[k], x1, y1, x2, y2, punkt_gezogen());
            break;
        }
        return;
    }
    std::vector<Tpk> m;
    bool polygon_gefunden = false;
    for (size_t k = 0; k < kandidaten.size(); ++k) {
        if (!zeit.weiter()) return;
        if (!fangbar[k]) continue;
        const int32_t p = kandidaten[k];
        const Tobjektart a = objektart_lesen(p);
        Tpk t{p, ist_linie(a), 0, 0, 0, 0, {}, false, {}};
        if (t.linie) {
            linie_gestreckt(p, t.x1, t.y1, t.x2, t.y2, punkt_gezogen());
            t.box = box_aus(t.x1, t.y1, t.x2, t.y2);
            if (box_trifft_suchrechteck(t.box)) m.push_back(std::move(t));
        } else if (a == art_polygon) {
            t.k = eckpunkte(p);
            if (t.k.empty()) continue;
            t.box = kettenbox(t.k);
            if (!box_trifft_suchrechteck(t.box)) continue;
            t.voll = gefuellt(p);
            m.push_back(std::move(t));
            polygon_gefunden = true;
        }
    }
    if (!polygon_gefunden) return;

    const bool sl = pw.fangen_schnitt_linien, slp = pw.fangen_schnitt_linie_polygon, sp = pw.fangen_schnitt_polygone;
    // A polygon meets a line when its fill kind's switch is on.
    const auto mit_linie = [&](const Tpk& t) { return (t.voll && slp) || (!t.voll && sl); };
    Tnaechster n(wx, wy, b);
    std::vector<Tbox> boxen;
    for (const Tpk& t : m) boxen.push_back(t.box);
    // The vertex rounding moves a hit by less than this.
    constexpr double rand = 0.001;
    // Two lines never count here.
    const auto paarbar = [&](uint32_t u, uint32_t v) { return !(m[u].linie && m[v].linie); };
    paare_besuchen(boxen, rand, n, paarbar, [&](const Tpaar& pr) {
        if (!zeit.weiter()) return false;
        const Tpk &s = m[pr.s], &a = m[pr.a];
        const Therkunft h{pr.s, pr.a};
        if (s.linie || a.linie) {
            if (s.linie ? !(slp || sl) || !mit_linie(a) || a.k.size() < 2 : s.k.size() < 3 || !mit_linie(s))
                return true;
            const Tpk &l = s.linie ? s : a, &g = s.linie ? a : s;
            const Tbox lbox = erweitert(l.box, rand);
            for (const Tstueck& t : nahe_kanten(g.k, n, rand)) {
                if (!boxen_treffen(t.box, lbox)) continue;
                double px = 0, py = 0;
                if (linie_gegen_kante(l.x1, l.y1, l.x2, l.y2, g.k[t.i], g.k[t.i + 1], px, py))
                    n.anbieten(px, py, {h.s, h.a, t.i});
            }
        } else {
            const bool liste1 = (s.voll && (slp || sp)) || (!s.voll && (sl || slp));
            const bool nehmen = (s.voll && a.voll && sp) || (!s.voll && !a.voll && sl) || (s.voll != a.voll && slp);
            if (!liste1 || s.k.size() < 3 || !nehmen) return true;
            std::vector<Tstueck> k1 = nahe_kanten(s.k, n, 0), k2 = nahe_kanten(a.k, n, 0);
            treffende_stuecke(k1, k2, [&](size_t i, size_t j) {
                const Tpunkt &p1 = s.k[i], &p2 = s.k[i + 1], &q1 = a.k[j], &q2 = a.k[j + 1];
                double px = 0, py = 0;
                if (!schnittpunkt_berechnen(px, py, p1.x, p1.y, p2.x, p2.y, q1.x, q1.y, q2.x, q2.y)) return;
                if (auf_stueck(px, py, p1.x, p1.y, p2.x, p2.y) && auf_stueck(px, py, q1.x, q1.y, q2.x, q2.y))
                    n.anbieten(px, py, {h.s, h.a, i, j});
            });
        }
        return true;
    });
    n.uebernehmen(x, y, b);

    // The last line the walk stretches: a first line, or the last line after
    // a first polygon that meets lines.
    int32_t zuletzt = 0;
    for (size_t s = m.size() - 1; s-- > 0 && !zuletzt;) {
        if (m[s].linie) {
            if (slp || sl) zuletzt = m[s].p;
        } else if (m[s].k.size() >= 3 && mit_linie(m[s])) {
            for (size_t a = m.size(); a-- > s + 1 && !zuletzt;)
                if (m[a].linie) zuletzt = m[a].p;
        }
    }
    if (zuletzt) {
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        linie_gestreckt(zuletzt, x1, y1, x2, y2, punkt_gezogen());
    }
}

} // namespace picking
