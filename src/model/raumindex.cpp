#include "model/raumindex.h"
#include "model/anzeigestand.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <memory>
#include <type_traits>
#include <unordered_map>

#include <boost/geometry.hpp>
#include <boost/geometry/geometries/box.hpp>
#include <boost/geometry/geometries/point.hpp>
#include <boost/geometry/index/rtree.hpp>
#include <boost/iterator/function_output_iterator.hpp>

#include "model/bemassungsreichweite.h"
#include "model/datensatzbesuch.h"
#include "model/elementzugriff.h"
#include "model/objektspeicher.h"
#include "model/programmwerte.h"
#include "model/speicher_intern.h"
#include "platform/zustand.h"

namespace model {

namespace {

namespace bg = boost::geometry;
namespace bgi = boost::geometry::index;

using Punkt = bg::model::point<double, 2, bg::cs::cartesian>;
using Box = bg::model::box<Punkt>;
using Eintrag = std::pair<Box, int32_t>;
using Baum = bgi::rtree<Eintrag, bgi::rstar<16>>;

// Where a position stands in the index. Dimensions have trees of their own
// (Tmassbaum).
enum : uint8_t {
    nirgends = 0,
    im_baum = 1,
    immer = 2,
    mass = 3,
    // A flow text: in the tree by the box of its frame, which is all a
    // search looks at, and in the text tree by the reach of its glyphs, which
    // a redraw needs (the glyphs reach cells beyond the frame on every side).
    text = 4,
};

bool ist_mass(uint8_t s) { return s == mass; }

// A tree of dimension boxes that hold for one view state: the searches'
// reach boxes, and the boxes of what a redraw draws. Each is brought up to
// date only by the queries that use it. Keyed like the main tree, so that a
// renumbering leaves it alone.
struct Tmassbaum {
    enum Lage : uint8_t { im_massbaum, ohne_box };
    struct Teintrag {
        Lage lage = im_massbaum;
        Box box;
    };
    std::unique_ptr<Baum> baum;
    bool gueltig = false;
    std::unordered_map<int32_t, Teintrag> eintraege; // key -> where the dimension stands
    std::vector<int32_t> ueberall; // positions of dimensions without a box: always listed
    std::vector<int32_t> offen;    // positions whose box is still to be computed
};

struct Traumindex {
    bool ein = true;
    bool gueltig = false;
    std::unique_ptr<Baum> baum;
    // Per position 0..bis: where it stands and its box when in the tree.
    std::vector<uint8_t> stand;
    std::vector<Box> boxen;
    std::vector<uint8_t> geaendert;
    std::vector<int32_t> geaenderte;
    // The trees hold keys, not positions, so that positions inserted or
    // removed in the middle renumber these two tables instead of the trees.
    std::vector<int32_t> kennung; // position -> key
    std::vector<int32_t> stelle;  // key -> position
    // Per key: how far a redraw draws beyond the element's box (klasse_*).
    std::vector<uint8_t> reichweitenklasse;
    std::vector<int32_t> gruppenmarken;
    // Per group mark: the nesting depth after it and the outermost open
    // group begin (raumindex_klammerlage), made when first asked.
    std::vector<int32_t> klammer_tiefe, klammer_aussen;
    bool klammern_gueltig = false;
    // Per group mark k: current ends minus current begins among marks k..end
    // (raumindex_gruppentiefe_dahinter), with what it was counted for.
    std::vector<int32_t> dahinter;
    bool dahinter_gueltig = false;
    uint64_t dahinter_undostand = 0;
    int8_t dahinter_undoschritt = 0;
    const int32_t* dahinter_marken = nullptr;
    size_t dahinter_anzahl = 0;
    // Per group mark: the filter's nesting after it (raumindex_gruppenlage_vor).
    std::vector<int32_t> lage_tiefe, lage_oeffner;
    bool lage_gueltig = false;
    uint64_t lage_undostand = 0;
    int8_t lage_undoschritt = 0;
    std::vector<int32_t> immer_liste;
    bool immer_sortiert = true;
    // The entries of the tree whose drawing reaches far (line-end symbols,
    // patterns, areas: the reach classes klasse_sonst and klasse_enden + pen)
    // once more, so that a redraw walks the whole tree only as far as the
    // plain pens reach.
    std::unique_ptr<Baum> weitbaum;
    // The glyph boxes of the flow texts standing as `text`, by key.
    std::unique_ptr<Baum> textbaum;
    std::unordered_map<int32_t, Box> textboxen;
    // Dimensions: all of them (unordered), and their trees for the searches
    // and for the redraws with the view states they were made for.
    std::vector<int32_t> masse;
    Tmassbaum suchbaum, zeichenbaum;
    Tbemassungsansicht suchansicht;
    Tmasszeichenansicht zeichenansicht;
    int32_t bis = 0;
    // The store the index was built for: moving a store in or out changes these.
    const void* arten = nullptr;
    int32_t kapazitaet = 0;
    // The box of all elements while the tree is not built (raumindex_gesamtbox),
    // with the store and count it holds for; any change notice drops it.
    bool gesamt_gueltig = false;
    bool gesamt_leer = true;
    Box gesamt;
    const void* gesamt_arten = nullptr;
    int32_t gesamt_kapazitaet = 0;
    int32_t gesamt_bis = 0;
};

Traumindex raumindex;
DRALMIN_ZUSTAND_REGISTRIEREN(raumindex)

bool endlich(double v) { return std::isfinite(v); }

// Growing box of an element's points.
struct Boxpunkte {
    double a = 1e300, b = 1e300, c = -1e300, d = -1e300;
    void nehmen(double x, double y)
    {
        a = std::min(a, x);
        c = std::max(c, x);
        b = std::min(b, y);
        d = std::max(d, y);
    }
};

// The points of one record, one overload per record; false when the extent
// depends on the view or on values outside the record, so the element must
// always be looked at.
bool punkte_nehmen(Boxpunkte& k, int32_t, const Tliniendaten& l, Tobjektart)
{
    // Construction lines reach across the window.
    if (l.linienstil >= 60 && l.linienstil <= 69) return false;
    k.nehmen(l.x1, l.y1);
    k.nehmen(l.x2, l.y2);
    return true;
}

bool punkte_nehmen(Boxpunkte& k, int32_t, const tbogendaten& g, Tobjektart)
{
    const double r = std::max(std::abs(g.rx), std::abs(g.ry));
    k.nehmen(g.mx - r, g.my - r);
    k.nehmen(g.mx + r, g.my + r);
    return true;
}

bool punkte_nehmen(Boxpunkte& k, int32_t, const Tpolygondaten& g, Tobjektart art)
{
    // A spline's curve may leave its points.
    if (art == art_spline) return false;
    // The vertices every reader takes; the arrays keep a spare entry behind them.
    const size_t n = size_t(std::clamp<int64_t>(g.anzahl, 0, int64_t(std::min(g.x.size(), g.y.size()))));
    if (n == 0) return false;
    for (size_t i = 0; i < n; ++i) k.nehmen(g.x[i], g.y[i]);
    return true;
}

bool punkte_nehmen(Boxpunkte& k, int32_t, const Tbezierdaten& z, Tobjektart)
{
    k.nehmen(z.x0, z.y0);
    k.nehmen(z.x1, z.y1);
    k.nehmen(z.x2, z.y2);
    k.nehmen(z.x3, z.y3);
    return true;
}

bool punkte_nehmen(Boxpunkte& k, int32_t p, const Ttextdaten&, Tobjektart)
{
    const Ttextrahmen r = textrahmen_berechnen(p);
    for (int i = 0; i < 4; ++i) k.nehmen(r.x[i], r.y[i]);
    return true;
}

bool punkte_nehmen(Boxpunkte& k, int32_t, const Tfliestextdaten& f, Tobjektart)
{
    // A first line naming a placeholder takes its width from the drawing information.
    if (f.zeilen.size() > 1 && f.zeilen[1].startsWith(u'$')) return false;
    const double h = f.groesse * 1.38 * 20;
    const double abstand = f.zeilenabstand == 0 ? 100 : f.zeilenabstand;
    const double tiefe = h * 1.1 * f.zeilenanzahl / 100 * abstand / 20;
    // The glyphs may run past the frame: the box also takes one and a
    // half cell heights a character, the line spacing, the 3D shadow and
    // the alignment, so that a strip redraw finds the text by its box.
    qsizetype zeichen = 0;
    for (const QString& z : f.zeilen) zeichen = std::max(zeichen, z.size());
    const double zelle = std::abs(double(f.groesse)) * 1.38;
    const double faktor = std::max(1.0, abstand / 100.0);
    // In the text's own frame: along the line (an alignment moves
    // glyphs wider than the box before the point) and down the lines.
    const double b = std::abs(double(f.breite));
    const double glyphen = zelle * 1.5 * double(zeichen);
    const double rand = zelle * (4 + 3 * (f.effekt3d_tiefe / 100.0 + 1));
    const double zeilen = std::max<double>(f.zeilenanzahl, double(f.zeilen.size()));
    const double u0 = std::min(0.0, b - glyphen) - (f.breite_vorzeichen < 0 ? b : 0) - rand;
    const double u1 = std::max(b, glyphen) + rand;
    const double v0 = -rand, v1 = zelle * 1.1 * (zeilen + 1) * faktor + std::abs(tiefe) + rand;
    const double w = double(f.winkel) * M_PI / 180;
    const double ux = std::cos(w), uy = -std::sin(w), vx = -uy, vy = ux;
    for (double u : {u0, u1})
        for (double v : {v0, v1}) k.nehmen(f.x + u * ux + v * vx, f.y + u * uy + v * vy);
    return true;
}

// Pictures and metafiles: the three stored corners and the fourth.
template <class D>
bool ecken_nehmen(Boxpunkte& k, const D& g)
{
    k.nehmen(g.p0x, g.p0y);
    k.nehmen(g.p1x, g.p1y);
    k.nehmen(g.p2x, g.p2y);
    k.nehmen(g.p1x + g.p2x - g.p0x, g.p1y + g.p2y - g.p0y);
    return true;
}
bool punkte_nehmen(Boxpunkte& k, int32_t, const Tbilddaten& g, Tobjektart) { return ecken_nehmen(k, g); }
bool punkte_nehmen(Boxpunkte& k, int32_t, const Tmetafiledaten& g, Tobjektart) { return ecken_nehmen(k, g); }

// Dimensions keep their own tree of reach boxes, and group brackets are
// sorted out before the walk.
bool punkte_nehmen(Boxpunkte&, int32_t, const tmessdaten&, Tobjektart) { return false; }
bool punkte_nehmen(Boxpunkte&, int32_t, const tgruppendaten&, Tobjektart) { return false; }

// Box of the element at p; false when it must always be looked at (see
// punkte_nehmen, and kinds without a record).
bool box_berechnen(int32_t p, Box& box, bool& ohne_box)
{
    const Tobjektart art = objektart_lesen(p);
    ohne_box = art == art_gruppenanfang || art == art_gruppenende || art == art_keine;
    if (ohne_box) return true;
    Boxpunkte k;
    bool ok = false;
    datensatz_besuchen(p, [&](const auto& d, Tobjektart a) { ok = punkte_nehmen(k, p, d, a); });
    if (!ok) return false;
    if (!endlich(k.a) || !endlich(k.b) || !endlich(k.c) || !endlich(k.d)) return false;
    box = Box(Punkt(k.a, k.b), Punkt(k.c, k.d));
    return true;
}

bool ist_gruppenmarke(int32_t p)
{
    const Tobjektart a = objektart_lesen(p);
    return a == art_gruppenanfang || a == art_gruppenende;
}

// The box of a flow text's frame: every point of it lies within its width
// plus its depth of the anchor. False when the frame cannot be told from the
// record alone (without lines the frame reader sees the lines read before).
bool rahmenbox_berechnen(int32_t p, Box& box)
{
    const Tfliestextdaten* f = fliesstext_datensatz(p);
    if (!f || f->zeilenanzahl < 1 || f->zeilen.size() < 2) return false;
    const double h = std::abs(double(f->groesse)) * 1.38 * 20;
    // The frame reader takes the spacing as stored, the click's reach 100 for 0.
    const double abstand = std::max(double(f->zeilenabstand), 100.0);
    const double tiefe = h * 1.1 * std::abs(double(f->zeilenanzahl)) / 100 * abstand / 20;
    const double r = std::abs(double(f->breite)) + tiefe;
    if (!endlich(r) || !endlich(f->x) || !endlich(f->y)) return false;
    box = Box(Punkt(f->x - r, f->y - r), Punkt(f->x + r, f->y + r));
    return true;
}

// Box and standing of position p, without touching the tree; a flow text
// standing as `text` gives its glyph box in `glyphen`.
uint8_t einordnen(int32_t p, Box& box, Box* glyphen = nullptr)
{
    const Tobjektart a = objektart_lesen(p);
    if (a == art_bemassung) return mass;
    bool ohne_box = false;
    if (!box_berechnen(p, box, ohne_box)) return immer;
    if (ohne_box) return nirgends;
    Box rahmen;
    if (a == art_fliesstext && rahmenbox_berechnen(p, rahmen)) {
        if (glyphen) *glyphen = box;
        box = rahmen;
        return text;
    }
    return im_baum;
}

bool im_hauptbaum(uint8_t s) { return s == im_baum || s == text; }

// Reach classes of the entries: 0 the widest reach; 1 + pen for a line or
// arc drawn plainly with a pen of 0..stiftanzahl, klasse_enden + pen for
// such a line with line-end symbols; a flow text standing as `text`, which a
// redraw finds by its glyph box alone.
constexpr uint8_t klasse_sonst = 0;
constexpr uint8_t klasse_enden = 1 + stiftanzahl + 1;
constexpr uint8_t klasse_text = 255;
static_assert(klasse_enden + stiftanzahl < klasse_text);

// Styles drawn along the geometry with the pen alone: solid, the dash
// rows, the help lines (one pixel wide).
bool schlichter_stil(int16_t s) { return s == 1 || (s >= 2 && s <= 9) || (s >= 50 && s <= 69) || (s >= 70 && s <= 90); }

uint8_t reichweitenklasse_berechnen(int32_t p, uint8_t stand)
{
    if (stand == text) return klasse_text;
    if (stand != im_baum) return klasse_sonst;
    uint8_t k = klasse_sonst;
    datensatz_besuchen(p, [&](const auto& d, Tobjektart a) {
        using D = std::decay_t<decltype(d)>;
        if constexpr (std::is_same_v<D, Tliniendaten>) {
            if (a != art_linie && a != art_wandumriss && a != art_schraffurlinie) return;
            // Construction lines (60..69) are never in the tree.
            if (!schlichter_stil(d.linienstil) || d.stift > stiftanzahl) return;
            k = uint8_t((d.linienanfang != 0 || d.linienende != 0 ? klasse_enden : 1) + d.stift);
        } else if constexpr (std::is_same_v<D, tbogendaten>) {
            if (!schlichter_stil(d.linienstil) || d.stift < 0 || d.stift > stiftanzahl) return;
            k = uint8_t(1 + d.stift);
        }
    });
    return k;
}

void reichweitenklasse_setzen(int32_t p, uint8_t stand)
{
    Traumindex& r = raumindex;
    const size_t k = size_t(r.kennung[size_t(p)]);
    if (r.reichweitenklasse.size() < r.stelle.size()) r.reichweitenklasse.resize(r.stelle.size(), klasse_sonst);
    r.reichweitenklasse[k] = reichweitenklasse_berechnen(p, stand);
}

// Whether an entry of the tree standing so, of this reach class, is in the
// tree of the far-reaching ones too.
bool weit(uint8_t stand, uint8_t klasse) { return stand == im_baum && (klasse == klasse_sonst || klasse >= klasse_enden); }

uint8_t klasse_von(int32_t k)
{
    const Traumindex& r = raumindex;
    return size_t(k) < r.reichweitenklasse.size() ? r.reichweitenklasse[size_t(k)] : klasse_sonst;
}

void neu_aufbauen()
{
    Traumindex& r = raumindex;
    const int32_t n = std::min(pw.objektanzahl, speicher.positionskapazitaet);
    r.bis = std::max(n, 0);
    r.stand.assign(size_t(r.bis) + 1, nirgends);
    r.boxen.assign(size_t(r.bis) + 1, Box());
    r.geaendert.assign(size_t(r.bis) + 1, 0);
    r.geaenderte.clear();
    r.kennung.resize(size_t(r.bis) + 1);
    for (int32_t p = 0; p <= r.bis; ++p) r.kennung[size_t(p)] = p;
    r.stelle = r.kennung;
    r.reichweitenklasse.assign(r.stelle.size(), klasse_sonst);
    r.gruppenmarken.clear();
    r.klammern_gueltig = false;
    r.dahinter_gueltig = false;
    r.lage_gueltig = false;
    r.immer_liste.clear();
    r.immer_sortiert = true;
    r.masse.clear();
    r.suchbaum = Tmassbaum{};
    r.zeichenbaum = Tmassbaum{};
    r.textboxen.clear();
    std::vector<Eintrag> eintraege, texte, weite;
    eintraege.reserve(size_t(r.bis));
    for (int32_t p = 1; p <= r.bis; ++p) {
        Box glyphen;
        const uint8_t s = einordnen(p, r.boxen[size_t(p)], &glyphen);
        r.stand[size_t(p)] = s;
        r.reichweitenklasse[size_t(p)] = reichweitenklasse_berechnen(p, s);
        if (im_hauptbaum(s)) eintraege.emplace_back(r.boxen[size_t(p)], p);
        if (weit(s, r.reichweitenklasse[size_t(p)])) weite.emplace_back(r.boxen[size_t(p)], p);
        if (s == text) {
            texte.emplace_back(glyphen, p);
            r.textboxen.emplace(p, glyphen);
        } else if (s == immer) {
            r.immer_liste.push_back(p);
        } else if (s == mass) {
            r.masse.push_back(p);
        }
        if (ist_gruppenmarke(p)) r.gruppenmarken.push_back(p);
    }
    r.baum = std::make_unique<Baum>(eintraege.begin(), eintraege.end());
    r.textbaum = std::make_unique<Baum>(texte.begin(), texte.end());
    r.weitbaum = std::make_unique<Baum>(weite.begin(), weite.end());
    r.arten = speicher.objektarten.data();
    r.kapazitaet = speicher.positionskapazitaet;
    r.gueltig = true;
}

void aus_liste_entfernen(std::vector<int32_t>& l, int32_t p)
{
    auto it = std::find(l.begin(), l.end(), p);
    if (it != l.end()) l.erase(it);
}

void immer_entfernen(int32_t p) { aus_liste_entfernen(raumindex.immer_liste, p); }

// A flow text's glyph box leaves the text tree.
void textbox_entfernen(int32_t k)
{
    Traumindex& r = raumindex;
    auto it = r.textboxen.find(k);
    if (it == r.textboxen.end()) return;
    r.textbaum->remove(Eintrag(it->second, k));
    r.textboxen.erase(it);
}

// A dimension leaves its place in a dimension tree (edited or gone) and
// waits for a new box.
void mass_herausnehmen(Tmassbaum& t, int32_t p)
{
    const int32_t k = raumindex.kennung[size_t(p)];
    auto it = t.eintraege.find(k);
    if (it == t.eintraege.end()) return;
    if (it->second.lage == Tmassbaum::im_massbaum && t.gueltig) t.baum->remove(Eintrag(it->second.box, k));
    if (it->second.lage == Tmassbaum::ohne_box) aus_liste_entfernen(t.ueberall, p);
    t.eintraege.erase(it);
}

void mass_vormerken(Tmassbaum& t, int32_t p)
{
    mass_herausnehmen(t, p);
    if (t.gueltig) t.offen.push_back(p);
}

// Computes the box of a waiting dimension with `rechnen`.
template <class Rechnen>
void mass_einordnen(Tmassbaum& t, int32_t p, Rechnen& rechnen, std::vector<Eintrag>* eintraege)
{
    const int32_t k = raumindex.kennung[size_t(p)];
    Tmassbaum::Teintrag& e = t.eintraege[k];
    double a = 0, b = 0, c = 0, d = 0;
    if (rechnen(p, a, b, c, d)) {
        e.lage = Tmassbaum::im_massbaum;
        e.box = Box(Punkt(a, b), Punkt(c, d));
        if (eintraege)
            eintraege->emplace_back(e.box, k);
        else
            t.baum->insert(Eintrag(e.box, k));
    } else {
        e.lage = Tmassbaum::ohne_box;
        t.ueberall.push_back(p);
    }
}

// Brings a dimension tree up to date: the dimensions edited since, when the
// view state is the one it was made for (`gleich`), else all of them.
template <class Rechnen>
void masse_nachfuehren(Tmassbaum& t, bool gleich, Rechnen rechnen)
{
    const Traumindex& r = raumindex;
    if (t.gueltig && gleich) {
        for (int32_t p : t.offen)
            if (p >= 1 && p <= r.bis && r.stand[size_t(p)] == mass && !t.eintraege.count(r.kennung[size_t(p)]))
                mass_einordnen(t, p, rechnen, nullptr);
        t.offen.clear();
        return;
    }
    t = Tmassbaum{};
    t.eintraege.reserve(r.masse.size());
    std::vector<Eintrag> eintraege;
    eintraege.reserve(r.masse.size());
    for (int32_t p : r.masse) mass_einordnen(t, p, rechnen, &eintraege);
    t.baum = std::make_unique<Baum>(eintraege.begin(), eintraege.end());
    t.gueltig = true;
}

void suchboxen_nachfuehren()
{
    Traumindex& r = raumindex;
    Tbemassungsansicht jetzt = bemassungsansicht();
    const bool gleich = jetzt == r.suchansicht;
    if (!gleich) r.suchansicht = std::move(jetzt);
    masse_nachfuehren(r.suchbaum, gleich, bemassung_reichweite_berechnen);
}

void zeichenboxen_nachfuehren(double zoom, double massstab)
{
    Traumindex& r = raumindex;
    Tmasszeichenansicht jetzt = masszeichenansicht(zoom, massstab);
    const bool gleich = jetzt == r.zeichenansicht;
    if (!gleich) r.zeichenansicht = std::move(jetzt);
    masse_nachfuehren(r.zeichenbaum, gleich, [&r](int32_t p, double& a, double& b, double& c, double& d) {
        return bemassung_zeichenbox_berechnen(p, r.zeichenansicht, a, b, c, d);
    });
}

int32_t positionen_im_speicher() { return std::min(pw.objektanzahl, speicher.positionskapazitaet); }

// Whether catching up means building the whole tree anew.
bool neubau_noetig(int32_t n)
{
    const Traumindex& r = raumindex;
    return !r.gueltig || !r.baum || r.arten != speicher.objektarten.data() ||
           r.kapazitaet != speicher.positionskapazitaet || n < r.bis ||
           r.geaenderte.size() > size_t(std::max(n, 64)) / 4;
}

// Brings the index up to date with the store.
void nachfuehren()
{
    Traumindex& r = raumindex;
    const int32_t n = positionen_im_speicher();
    if (neubau_noetig(n)) {
        neu_aufbauen();
        return;
    }
    // Positions added at the end.
    if (n > r.bis) {
        r.stand.resize(size_t(n) + 1, nirgends);
        r.boxen.resize(size_t(n) + 1, Box());
        r.geaendert.resize(size_t(n) + 1, 0);
        r.kennung.resize(size_t(n) + 1);
        for (int32_t p = r.bis + 1; p <= n; ++p) {
            r.kennung[size_t(p)] = int32_t(r.stelle.size());
            r.stelle.push_back(p);
            if (ist_gruppenmarke(p)) {
                r.gruppenmarken.push_back(p);
                r.klammern_gueltig = false;
                r.dahinter_gueltig = false;
                r.lage_gueltig = false;
            }
            if (!r.geaendert[size_t(p)]) {
                r.geaendert[size_t(p)] = 1;
                r.geaenderte.push_back(p);
            }
        }
        r.bis = n;
    }
    for (int32_t p : r.geaenderte) {
        r.geaendert[size_t(p)] = 0;
        if (p < 1 || p > r.bis) continue;
        if (ist_gruppenmarke(p)) r.klammern_gueltig = r.dahinter_gueltig = r.lage_gueltig = false;
        Box box, glyphen;
        const uint8_t s = einordnen(p, box, &glyphen);
        const uint8_t alt = r.stand[size_t(p)];
        const int32_t k = r.kennung[size_t(p)];
        // A new pen or new line ends leave the box as it was.
        const uint8_t alte_klasse = klasse_von(k);
        reichweitenklasse_setzen(p, s);
        const uint8_t klasse = klasse_von(k);
        if (weit(alt, alte_klasse)) r.weitbaum->remove(Eintrag(r.boxen[size_t(p)], k));
        if (weit(s, klasse)) r.weitbaum->insert(Eintrag(box, k));
        if (s == alt && s == im_baum && bg::equals(box, r.boxen[size_t(p)])) continue;
        if (s == alt && s == text && bg::equals(box, r.boxen[size_t(p)])) {
            auto it = r.textboxen.find(k);
            if (it != r.textboxen.end() && bg::equals(glyphen, it->second)) continue;
        }
        if (im_hauptbaum(alt)) r.baum->remove(Eintrag(r.boxen[size_t(p)], k));
        if (alt == text) textbox_entfernen(k);
        if (alt == immer && s != immer) immer_entfernen(p);
        if (ist_mass(alt) && !ist_mass(s)) {
            mass_herausnehmen(r.suchbaum, p);
            mass_herausnehmen(r.zeichenbaum, p);
            aus_liste_entfernen(r.masse, p);
        }
        if (im_hauptbaum(s)) r.baum->insert(Eintrag(box, k));
        if (s == text) {
            r.textbaum->insert(Eintrag(glyphen, k));
            r.textboxen[k] = glyphen;
        }
        if (s == immer && alt != immer) {
            if (!r.immer_liste.empty() && r.immer_liste.back() > p) r.immer_sortiert = false;
            r.immer_liste.push_back(p);
        }
        if (s == mass) {
            if (!ist_mass(alt)) r.masse.push_back(p);
            mass_vormerken(r.suchbaum, p);
            mass_vormerken(r.zeichenbaum, p);
        }
        r.stand[size_t(p)] = s;
        r.boxen[size_t(p)] = box;
    }
    r.geaenderte.clear();
    if (!r.immer_sortiert) {
        std::sort(r.immer_liste.begin(), r.immer_liste.end());
        r.immer_sortiert = true;
    }
}

} // namespace

void raumindex_verwerfen()
{
    anzeigestand_erhoehen();
    raumindex.gueltig = false;
    raumindex.gesamt_gueltig = false;
    raumindex.geaenderte.clear();
}

bool raumindex_veraltet() { return raumindex.ein && positionen_im_speicher() > 0 && neubau_noetig(positionen_im_speicher()); }

void raumindex_nachfuehren()
{
    if (raumindex.ein && positionen_im_speicher() > 0) nachfuehren();
}

void raumindex_position_geaendert(int32_t p)
{
    anzeigestand_erhoehen();
    Traumindex& r = raumindex;
    r.gesamt_gueltig = false;
    if (!r.gueltig || p < 1) return;
    if (p > r.bis) return; // new positions are taken up when the index catches up
    if (r.geaendert[size_t(p)]) return;
    r.geaendert[size_t(p)] = 1;
    r.geaenderte.push_back(p);
}

namespace {

// Whether the index stands for the store as it was with `vorher` positions,
// so that a renumbering can follow it.
bool folgt(int32_t vorher)
{
    const Traumindex& r = raumindex;
    return r.gueltig && r.baum && r.arten == speicher.objektarten.data() &&
           r.kapazitaet == speicher.positionskapazitaet && r.bis == vorher;
}

// Moves every position-keyed table to the new numbering: positions before
// `ab` keep theirs, neu_von_alt[i] gives old position ab + i its new one (0:
// gone), `neue` the positions inserted, ascending; the store has neues_bis
// positions now. Only the part from `ab` on is touched.
void umnummerieren(int32_t ab, const std::vector<int32_t>& neu_von_alt, const std::vector<int32_t>& neue,
                   int32_t neues_bis)
{
    Traumindex& r = raumindex;
    auto neu = [&](int32_t p) { return neu_von_alt[size_t(p - ab)]; };
    for (int32_t p = ab; p <= r.bis; ++p) {
        const size_t a = size_t(p);
        if (neu(p)) continue;
        const int32_t k = r.kennung[a];
        if (im_hauptbaum(r.stand[a])) r.baum->remove(Eintrag(r.boxen[a], k));
        if (weit(r.stand[a], klasse_von(k))) r.weitbaum->remove(Eintrag(r.boxen[a], k));
        if (r.stand[a] == text) textbox_entfernen(k);
        if (r.stand[a] == mass) {
            mass_herausnehmen(r.suchbaum, p);
            mass_herausnehmen(r.zeichenbaum, p);
        }
        r.stelle[size_t(k)] = 0;
    }
    // In place: inserts move entries up (walked from the end), removals down.
    auto setzen = [&r](int32_t p, int32_t q) {
        const size_t a = size_t(p), b = size_t(q);
        r.stand[b] = r.stand[a];
        r.boxen[b] = r.boxen[a];
        r.geaendert[b] = r.geaendert[a];
        r.kennung[b] = r.kennung[a];
        r.stelle[size_t(r.kennung[b])] = q;
    };
    const size_t groesse = size_t(neues_bis) + 1;
    if (neues_bis >= r.bis) {
        r.stand.resize(groesse);
        r.boxen.resize(groesse);
        r.geaendert.resize(groesse);
        r.kennung.resize(groesse);
        for (int32_t p = r.bis; p >= ab; --p)
            if (neu(p) != p) setzen(p, neu(p));
    } else {
        for (int32_t p = ab; p <= r.bis; ++p)
            if (neu(p) && neu(p) != p) setzen(p, neu(p));
        r.stand.resize(groesse);
        r.boxen.resize(groesse);
        r.geaendert.resize(groesse);
        r.kennung.resize(groesse);
    }
    // Lists keep their order; what is gone leaves them.
    const int32_t alt_bis = r.bis;
    auto liste = [&](std::vector<int32_t>& l) {
        size_t w = 0;
        for (int32_t p : l) {
            if (p >= 1 && p < ab)
                l[w++] = p;
            else if (p >= ab && p <= alt_bis && neu(p))
                l[w++] = neu(p);
        }
        l.resize(w);
    };
    liste(r.geaenderte);
    liste(r.gruppenmarken);
    liste(r.immer_liste);
    liste(r.masse);
    for (Tmassbaum* t : {&r.suchbaum, &r.zeichenbaum}) {
        liste(t->ueberall);
        liste(t->offen);
    }
    r.bis = neues_bis;
    // Inserted positions get keys and are taken up as changed.
    for (int32_t p : neue) {
        r.stand[size_t(p)] = nirgends;
        r.boxen[size_t(p)] = Box();
        r.kennung[size_t(p)] = int32_t(r.stelle.size());
        r.stelle.push_back(p);
        r.geaendert[size_t(p)] = 1;
        r.geaenderte.push_back(p);
        if (ist_gruppenmarke(p))
            r.gruppenmarken.insert(std::upper_bound(r.gruppenmarken.begin(), r.gruppenmarken.end(), p), p);
    }
    r.klammern_gueltig = false;
    r.dahinter_gueltig = false;
    r.lage_gueltig = false;
}

} // namespace

void raumindex_positionen_eingefuegt(const std::vector<int32_t>& neue)
{
    anzeigestand_erhoehen();
    raumindex.gesamt_gueltig = false;
    const int32_t n = std::min(pw.objektanzahl, speicher.positionskapazitaet);
    const int32_t vorher = n - int32_t(neue.size());
    if (neue.empty() || !folgt(vorher)) {
        if (!neue.empty()) raumindex_verwerfen();
        return;
    }
    // Old positions before the first insert keep their numbers.
    const int32_t ab = std::max(neue.front(), 1);
    std::vector<int32_t> neu_von_alt(size_t(std::max(vorher - ab + 1, 0)), 0);
    size_t i = 0;
    int32_t alt = ab;
    for (int32_t p = ab; p <= n; ++p) {
        if (i < neue.size() && neue[i] == p) {
            ++i;
            continue;
        }
        if (alt > vorher) break;
        neu_von_alt[size_t(alt++ - ab)] = p;
    }
    if (i != neue.size() || alt != vorher + 1) {
        raumindex_verwerfen();
        return;
    }
    umnummerieren(ab, neu_von_alt, neue, n);
}

void raumindex_positionen_umgeordnet(int32_t ab)
{
    anzeigestand_erhoehen();
    raumindex.gesamt_gueltig = false;
    Traumindex& r = raumindex;
    if (!r.gueltig) return;
    if (ab < 1 || !folgt(r.bis)) {
        raumindex_verwerfen();
        return;
    }
    if (ab > r.bis) return; // not taken up yet: they come as new positions
    // Forgotten from ab on; the next query takes them up like positions added at the end.
    umnummerieren(ab, std::vector<int32_t>(size_t(r.bis - ab + 1), 0), {}, ab - 1);
}

void raumindex_positionen_entfernt(const std::vector<int32_t>& weg, int32_t vorher)
{
    anzeigestand_erhoehen();
    raumindex.gesamt_gueltig = false;
    if (weg.empty()) return;
    if (!folgt(vorher)) {
        raumindex_verwerfen();
        return;
    }
    // Positions before the first one removed keep their numbers.
    const int32_t ab = std::max(weg.front(), 1);
    std::vector<int32_t> neu_von_alt(size_t(std::max(vorher - ab + 1, 0)), 0);
    size_t i = 0;
    int32_t w = ab - 1;
    for (int32_t p = ab; p <= vorher; ++p) {
        if (i < weg.size() && weg[i] == p) {
            ++i;
            continue;
        }
        neu_von_alt[size_t(p - ab)] = ++w;
    }
    umnummerieren(ab, neu_von_alt, {}, w);
}

namespace {

// Sorts positions 1..e ascending and drops repeats. Many of them (a strip
// redraw of a dense part, tens of thousands) are marked in a bit field and
// read back in order, which is much faster than sorting them.
void aufsteigend_ohne_doppelte(std::vector<int32_t>& positionen, int32_t e)
{
    const bool im_bereich = std::all_of(positionen.begin(), positionen.end(), [e](int32_t p) { return p >= 0 && p <= e; });
    if (positionen.size() < 4096 || positionen.size() < size_t(e) / 256 || !im_bereich) {
        std::sort(positionen.begin(), positionen.end());
        positionen.erase(std::unique(positionen.begin(), positionen.end()), positionen.end());
        return;
    }
    static thread_local std::vector<uint64_t> bits;
    bits.assign(size_t(e) / 64 + 1, 0);
    for (int32_t p : positionen) bits[size_t(p) >> 6] |= uint64_t(1) << (p & 63);
    positionen.clear();
    for (size_t w = 0; w < bits.size(); ++w)
        for (uint64_t b = bits[w]; b != 0; b &= b - 1)
            positionen.push_back(int32_t(w * 64 + size_t(std::countr_zero(b))));
}

// The query behind the entries; a redraw (`zeichnen`) asks the dimensions by
// what a pass at that zoom and scale draws of them, a search by their reach.
struct Tzeichenpass {
    double zoom, massstab;
    const Tzeichenreichweite& reichweite;
};

void abfragen(double min_x, double min_y, double max_x, double max_y, std::vector<int32_t>& positionen,
              const Tzeichenpass* zeichnen, const std::vector<Tweltkasten>* teile = nullptr)
{
    positionen.clear();
    const int32_t e = std::min(pw.einfuegeposition, speicher.positionskapazitaet);
    if (e < 1) return;
    if (!raumindex.ein) {
        positionen.reserve(size_t(e));
        for (int32_t p = 1; p <= e; ++p) positionen.push_back(p);
        return;
    }
    nachfuehren();
    const Traumindex& r = raumindex;
    if (!(min_x <= max_x) || !(min_y <= max_y)) {
        // A box that is no box (NaN): look at everything, as the walk would.
        for (int32_t p = 1; p <= e; ++p) positionen.push_back(p);
        return;
    }
    // A redraw looks as far as the widest reach, then at each entry's own.
    const double rand = zeichnen ? std::max(zeichnen->reichweite.sonst, 0.0) : 0.0;
    const Box frage(Punkt(min_x - rand, min_y - rand), Punkt(max_x + rand, max_y + rand));
    auto nehmen = boost::make_function_output_iterator([&](const Eintrag& t) {
        const int32_t p = r.stelle[size_t(t.second)];
        if (p <= e) positionen.push_back(p);
    });
    // Whether the box b, grown by m, meets the box asked for (one of its
    // parts, where it came in parts).
    auto reicht_kasten = [](const Box& b, double m, double l, double o, double r, double u) {
        return b.max_corner().get<0>() + m >= l && b.min_corner().get<0>() - m <= r &&
               b.max_corner().get<1>() + m >= o && b.min_corner().get<1>() - m <= u;
    };
    auto reicht = [&](const Box& b, double m) {
        if (!teile) return reicht_kasten(b, m, min_x, min_y, max_x, max_y);
        for (const Tweltkasten& k : *teile)
            if (reicht_kasten(b, m, k.links, k.oben, k.rechts, k.unten)) return true;
        return false;
    };
    if (zeichnen) {
        const Tzeichenreichweite& w = zeichnen->reichweite;
        auto nehmen_gezeichnet = boost::make_function_output_iterator([&](const Eintrag& t) {
            const size_t k = size_t(t.second);
            const uint8_t klasse = k < r.reichweitenklasse.size() ? r.reichweitenklasse[k] : klasse_sonst;
            // A flow text is found by its glyphs below.
            if (klasse == klasse_text) return;
            if (klasse != klasse_sonst) {
                const double m = klasse >= klasse_enden ? w.stift_mit_enden[size_t(klasse - klasse_enden)]
                                                        : w.stift[size_t(klasse - 1)];
                if (!reicht(t.first, m)) return;
            } else if (teile && !reicht(t.first, rand)) {
                return;
            }
            const int32_t p = r.stelle[k];
            if (p <= e) positionen.push_back(p);
        });
        // The whole tree as far as the plain pens reach, the far-reaching
        // entries from their own tree as far as the widest reach.
        double eng = 0;
        for (size_t s = 0; s < w.stift.size(); ++s) eng = std::max(eng, w.stift[s]);
        eng = std::min(eng, rand);
        const Box frage_eng(Punkt(min_x - eng, min_y - eng), Punkt(max_x + eng, max_y + eng));
        auto nehmen_eng = boost::make_function_output_iterator([&](const Eintrag& t) {
            const size_t k = size_t(t.second);
            const uint8_t klasse = k < r.reichweitenklasse.size() ? r.reichweitenklasse[k] : klasse_sonst;
            if (klasse == klasse_text || klasse == klasse_sonst || klasse >= klasse_enden) return;
            if (!reicht(t.first, w.stift[size_t(klasse - 1)])) return;
            const int32_t p = r.stelle[k];
            if (p <= e) positionen.push_back(p);
        });
        r.baum->query(bgi::intersects(frage_eng), nehmen_eng);
        r.weitbaum->query(bgi::intersects(frage), nehmen_gezeichnet);
        // A redraw finds the flow texts by the reach of their glyphs.
        const double m = std::min(w.texte, rand);
        auto nehmen_text = boost::make_function_output_iterator([&](const Eintrag& t) {
            if (!reicht(t.first, m)) return;
            const int32_t p = r.stelle[size_t(t.second)];
            if (p <= e) positionen.push_back(p);
        });
        r.textbaum->query(bgi::intersects(frage), nehmen_text);
    } else {
        r.baum->query(bgi::intersects(frage), nehmen);
    }
    for (int32_t p : r.immer_liste) {
        if (p > e) break;
        positionen.push_back(p);
    }
    if (!r.masse.empty()) {
        Tmassbaum& t = zeichnen ? raumindex.zeichenbaum : raumindex.suchbaum;
        if (zeichnen)
            zeichenboxen_nachfuehren(zeichnen->zoom, zeichnen->massstab);
        else
            suchboxen_nachfuehren();
        t.baum->query(bgi::intersects(frage), nehmen);
        for (int32_t p : t.ueberall)
            if (p <= e) positionen.push_back(p);
    }
    // The line whose edit point is dragged is stretched across the window.
    const int32_t g = pw.gewaehlte_position;
    if (g >= 1 && g <= e && ist_linienart(objektart_lesen(g))) positionen.push_back(g);
    aufsteigend_ohne_doppelte(positionen, e);
}

} // namespace

void raumindex_abfragen(double min_x, double min_y, double max_x, double max_y, std::vector<int32_t>& positionen)
{
    abfragen(min_x, min_y, max_x, max_y, positionen, nullptr);
}

void raumindex_zeichenkandidaten(double min_x, double min_y, double max_x, double max_y, double zoom, double massstab,
                                 const Tzeichenreichweite& reichweite, std::vector<int32_t>& positionen)
{
    const Tzeichenpass pass{zoom, massstab, reichweite};
    abfragen(min_x, min_y, max_x, max_y, positionen, &pass);
}

void raumindex_zeichenkandidaten(const std::vector<Tweltkasten>& kaesten, double zoom, double massstab,
                                 const Tzeichenreichweite& reichweite, std::vector<int32_t>& positionen)
{
    if (kaesten.empty()) {
        positionen.clear();
        return;
    }
    Tweltkasten h = kaesten.front();
    for (const Tweltkasten& k : kaesten) {
        // A box that is no box (NaN): everything, as for one.
        if (!(k.links <= k.rechts && k.oben <= k.unten)) {
            raumindex_zeichenkandidaten(NAN, NAN, NAN, NAN, zoom, massstab, reichweite, positionen);
            return;
        }
        h.links = std::min(h.links, k.links), h.oben = std::min(h.oben, k.oben);
        h.rechts = std::max(h.rechts, k.rechts), h.unten = std::max(h.unten, k.unten);
    }
    const Tzeichenpass pass{zoom, massstab, reichweite};
    abfragen(h.links, h.oben, h.rechts, h.unten, positionen, &pass, &kaesten);
}

void raumindex_am_punkt(double x, double y, double pixel, std::vector<int32_t>& positionen)
{
    const double z = pw.zoomfaktor;
    if (!(z > 0) || !std::isfinite(z)) {
        raumindex_abfragen(NAN, NAN, NAN, NAN, positionen);
        return;
    }
    const double wx = x * z + pw.versatz_x, wy = y * z + pw.versatz_y, d = pixel * z;
    raumindex_abfragen(wx - d, wy - d, wx + d, wy + d, positionen);
}

namespace {

// The union of the boxes the tree would hold, in one pass over the store
// and without the tree, kept until the next change notice.
bool gesamtbox_ohne_baum(int32_t n, Box& g)
{
    Traumindex& r = raumindex;
    if (!r.gesamt_gueltig || r.gesamt_arten != speicher.objektarten.data() ||
        r.gesamt_kapazitaet != speicher.positionskapazitaet || r.gesamt_bis != n) {
        Boxpunkte k;
        bool leer = true;
        for (int32_t p = 1; p <= n; ++p) {
            Box box;
            if (!im_hauptbaum(einordnen(p, box))) continue;
            k.nehmen(box.min_corner().get<0>(), box.min_corner().get<1>());
            k.nehmen(box.max_corner().get<0>(), box.max_corner().get<1>());
            leer = false;
        }
        r.gesamt_leer = leer;
        if (!leer) r.gesamt = Box(Punkt(k.a, k.b), Punkt(k.c, k.d));
        r.gesamt_arten = speicher.objektarten.data();
        r.gesamt_kapazitaet = speicher.positionskapazitaet;
        r.gesamt_bis = n;
        r.gesamt_gueltig = true;
    }
    g = r.gesamt;
    return !r.gesamt_leer;
}

} // namespace

bool raumindex_hat_eigene_box(int32_t p)
{
    const Traumindex& r = raumindex;
    if (!r.ein || !r.gueltig || !r.baum || r.arten != speicher.objektarten.data() ||
        r.kapazitaet != speicher.positionskapazitaet)
        return false;
    if (p < 1 || p > r.bis || r.geaendert[size_t(p)]) return false;
    return im_hauptbaum(r.stand[size_t(p)]);
}

bool raumindex_gesamtbox(double& min_x, double& min_y, double& max_x, double& max_y)
{
    if (!raumindex.ein) return false;
    Box g;
    const int32_t n = positionen_im_speicher();
    if (neubau_noetig(n)) {
        // A redraw of the whole view asks only to compare extents: the tree
        // waits for the first query that needs it.
        if (!gesamtbox_ohne_baum(n, g)) return false;
    } else {
        nachfuehren();
        const Baum& b = *raumindex.baum;
        if (b.empty()) return false;
        g = b.bounds();
    }
    min_x = g.min_corner().get<0>();
    min_y = g.min_corner().get<1>();
    max_x = g.max_corner().get<0>();
    max_y = g.max_corner().get<1>();
    return true;
}

const std::vector<int32_t>& raumindex_gruppenmarken()
{
    static std::vector<int32_t> alle;
    const int32_t e = std::min(pw.einfuegeposition, speicher.positionskapazitaet);
    if (!raumindex.ein) {
        alle.clear();
        for (int32_t p = 1; p <= e; ++p)
            if (ist_gruppenmarke(p)) alle.push_back(p);
        return alle;
    }
    nachfuehren();
    const auto& g = raumindex.gruppenmarken;
    if (g.empty() || g.back() <= e) return g;
    alle.assign(g.begin(), std::upper_bound(g.begin(), g.end(), e));
    return alle;
}

namespace {

// One step of the bracket count: a begin opens a group, anything else in the
// list closes one, never below the top level.
void klammer_zaehlen(int32_t q, int32_t& tiefe, int32_t& aussen)
{
    if (objektart_lesen(q) == art_gruppenanfang) {
        if (++tiefe == 1) aussen = q;
    } else if (tiefe > 0) {
        --tiefe;
    }
    if (tiefe == 0) aussen = 0;
}

} // namespace

void raumindex_klammerlage(int32_t p, int32_t& tiefe, int32_t& aussen)
{
    tiefe = 0;
    aussen = 0;
    const std::vector<int32_t>& marken = raumindex_gruppenmarken();
    if (!raumindex.ein) {
        for (int32_t q : marken) {
            if (q >= p) break;
            klammer_zaehlen(q, tiefe, aussen);
        }
        return;
    }
    Traumindex& r = raumindex;
    const std::vector<int32_t>& g = r.gruppenmarken;
    if (!r.klammern_gueltig) {
        r.klammer_tiefe.resize(g.size());
        r.klammer_aussen.resize(g.size());
        int32_t t = 0, a = 0;
        for (size_t i = 0; i < g.size(); ++i) {
            klammer_zaehlen(g[i], t, a);
            r.klammer_tiefe[i] = t;
            r.klammer_aussen[i] = a;
        }
        r.klammern_gueltig = true;
    }
    const size_t k = size_t(std::lower_bound(g.begin(), g.end(), p) - g.begin());
    if (k == 0) return;
    tiefe = r.klammer_tiefe[k - 1];
    aussen = r.klammer_aussen[k - 1];
}

int32_t raumindex_gruppentiefe_dahinter(int32_t p)
{
    const std::vector<int32_t>& marken = raumindex_gruppenmarken();
    Traumindex& r = raumindex;
    if (!r.dahinter_gueltig || r.dahinter_undostand != speicher.undostand ||
        r.dahinter_undoschritt != pw.undoschritt || r.dahinter_marken != marken.data() ||
        r.dahinter_anzahl != marken.size()) {
        r.dahinter.assign(marken.size() + 1, 0);
        for (size_t k = marken.size(); k-- > 0;) {
            const int32_t q = marken[k];
            const int8_t s = undoschritt_lesen(q);
            int32_t schritt = 0;
            if (s > 0 && s <= pw.undoschritt) schritt = objektart_lesen(q) == art_gruppenende ? 1 : -1;
            r.dahinter[k] = r.dahinter[k + 1] + schritt;
        }
        r.dahinter_gueltig = true;
        r.dahinter_undostand = speicher.undostand;
        r.dahinter_undoschritt = pw.undoschritt;
        r.dahinter_marken = marken.data();
        r.dahinter_anzahl = marken.size();
    }
    const size_t k = size_t(std::lower_bound(marken.begin(), marken.end(), p) - marken.begin());
    return r.dahinter[k];
}

void raumindex_gruppenlage_vor(int32_t p, int32_t& tiefe, int32_t& oeffner)
{
    tiefe = 0;
    oeffner = 0;
    nachfuehren();
    Traumindex& r = raumindex;
    const std::vector<int32_t>& g = r.gruppenmarken;
    if (!r.lage_gueltig || r.lage_undostand != speicher.undostand || r.lage_undoschritt != pw.undoschritt) {
        r.lage_tiefe.resize(g.size());
        r.lage_oeffner.resize(g.size());
        int32_t t = 0, o = 0;
        for (size_t i = 0; i < g.size(); ++i) {
            const int8_t s = undoschritt_lesen(g[i]);
            if (s > 0 && s <= pw.undoschritt) {
                if (objektart_lesen(g[i]) == art_gruppenanfang) {
                    if (++t == 1) o = g[i];
                } else {
                    --t;
                }
            }
            r.lage_tiefe[i] = t;
            r.lage_oeffner[i] = o;
        }
        r.lage_gueltig = true;
        r.lage_undostand = speicher.undostand;
        r.lage_undoschritt = pw.undoschritt;
    }
    const size_t k = size_t(std::lower_bound(g.begin(), g.end(), p) - g.begin());
    if (k == 0) return;
    tiefe = r.lage_tiefe[k - 1];
    oeffner = r.lage_oeffner[k - 1];
}

void raumindex_einschalten(bool ein) { raumindex.ein = ein; }
bool raumindex_eingeschaltet() { return raumindex.ein; }

} // namespace model
