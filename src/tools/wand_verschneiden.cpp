// The wall merge. Pass 1 rebuilds each wall's outline from its construction
// lines, joining each end to the wall it meets; pass 2 opens outlines where
// another wall crosses them; pass 3 removes outline pieces that another
// outline line covers. Cut lines (style 127) carry openings from pass 1 into
// pass 3; this merge knows its own by element and removes exactly those.

#include "tools/wand_verschneiden.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <tuple>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "model/auswahl.h"
#include "model/eigenschaften.h"
#include "model/einfuegen.h"
#include "model/elementdaten.h"
#include "model/elementzugriff.h"
#include "model/modellwerte.h"
#include "model/objektspeicher.h"
#include "model/programmwerte.h"
#include "model/undo_ersetzen.h"
#include "model/wandspeicher.h"
#include "platform/oberflaeche.h"
#include "platform/system.h"
#include "platform/waechter.h"
#include "platform/zustand.h"

namespace tools {

using model::pw;

Tverschneidungswerte verschneidungswerte;
DRALMIN_ZUSTAND_REGISTRIEREN(verschneidungswerte);

namespace {

constexpr int16_t schnittlinienstil = 127;
constexpr double linientoleranz = 0.001;
// Pieces shorter than this count as no piece (rounding of the crossings).
constexpr double restlaenge = 1e-9;

using P = Tpunkt;

bool im_bereich(double v) { return v >= -verschneidung_koordinatengrenze && v <= verschneidung_koordinatengrenze; }
double abstand(P a, P b) { return std::hypot(a.x - b.x, a.y - b.y); }
bool gleich_genau(P a, P b) { return abstand(a, b) < restlaenge; }

// Degrees 0..360, counter-clockwise as seen (y grows downwards).
double richtung(P a, P b)
{
    double w = std::atan2(-(b.y - a.y), b.x - a.x) * 180 / M_PI;
    if (w < 0) w += 360;
    return w;
}
P einheit(double grad)
{
    const double r = grad * M_PI / 180;
    return {std::cos(r), -std::sin(r)};
}

// Intersection of the infinite lines a1-a2 and b1-b2; false when parallel
// or degenerate (no usable crossing, whatever its coordinates would be).
bool schnitt(P a1, P a2, P b1, P b2, P& s)
{
    const double rx = a2.x - a1.x, ry = a2.y - a1.y, qx = b2.x - b1.x, qy = b2.y - b1.y;
    const double n = rx * qy - ry * qx;
    const double la = std::hypot(rx, ry), lb = std::hypot(qx, qy);
    if (la == 0 || lb == 0 || std::abs(n) <= 1e-12 * la * lb) return false;
    const double t = ((b1.x - a1.x) * qy - (b1.y - a1.y) * qx) / n;
    s = {a1.x + t * rx, a1.y + t * ry};
    return std::isfinite(s.x) && std::isfinite(s.y);
}

// Perpendicular distance of q from the line through a and b.
double lotabstand(P q, P a, P b)
{
    const double dx = b.x - a.x, dy = b.y - a.y, l = std::hypot(dx, dy);
    if (l == 0) return abstand(q, a);
    return std::abs((q.x - a.x) * dy - (q.y - a.y) * dx) / l;
}

struct Tlinie {
    P a, b;
};
Tlinie linie_lesen(int32_t p)
{
    Tlinie l;
    model::linienendpunkte_lesen(p, l.a.x, l.a.y, l.b.x, l.b.y);
    return l;
}

bool ist_wandlinie(int32_t p) { return p >= 1 && p <= pw.objektanzahl && model::objektart_lesen(p) == model::art_wandlinie; }

uint8_t ebene_von(int32_t p)
{
    uint8_t e = 0;
    model::ebene_lesen(p, e);
    return e;
}

int32_t linienslot(int32_t p) { return model::speicher.objektindex[size_t(p)]; }

// Colour, style, pen and sub-layer of the line at p on layer `ebene`, no
// undo step.
model::Tattribute linienattribute(int32_t p, uint8_t ebene)
{
    model::Tattribute a;
    model::farbe_lesen(p, a.farbe);
    model::linienstil_lesen(p, a.linienstil);
    int8_t stift = 0;
    model::stift_lesen(p, stift);
    a.stift = uint8_t(stift);
    a.ebene = ebene;
    model::unterebene_lesen(p, a.unterebene);
    return a;
}

// What the merge knows of an outline line it made, by record slot.
struct Tumriss {
    double dicke = 0;      // thickness of its wall: the tolerance of its points
    bool schnitt = false;  // a cut line of this merge
    bool gewaehlt = false; // its wall was selected
    bool ersatz = false;   // replaces, within the merge's undo step, an outline of an older wall
};

// For every position the begin of the innermost group holding it (0: none).
std::vector<int32_t> umschliessende_gruppen()
{
    std::vector<int32_t> r(size_t(pw.objektanzahl) + 1, 0);
    std::vector<int32_t> stapel;
    for (int32_t p = 1; p <= pw.objektanzahl; ++p) {
        const auto art = model::objektart_lesen(p);
        if (art == model::art_gruppenende) {
            if (!stapel.empty()) stapel.pop_back();
            r[size_t(p)] = stapel.empty() ? 0 : stapel.back();
            continue;
        }
        r[size_t(p)] = stapel.empty() ? 0 : stapel.back();
        if (art == model::art_gruppenanfang) stapel.push_back(p);
    }
    return r;
}

class Tverschneidung {
public:
    // With `schritt` > 0 the merge belongs to that undo step: outlines and
    // fills of older walls it changes keep their old versions for undo.
    Tverschneidung(uint8_t e, int8_t schritt) : ebene(e), schritt(schritt) {}

    Tverschneidungsergebnis laufen();

private:
    uint8_t ebene;
    int8_t schritt;
    std::unordered_map<int32_t, Tumriss> umrisse;
    // Outlines laid aside for undo by this merge: their swap byte before.
    std::unordered_map<uint64_t, int8_t> zurueckgestellt;
    // In-place merges: the stamp of each wall's outline (by its group begin),
    // so that rebuilt lines leave with the undo step that made them.
    std::unordered_map<uint64_t, model::Tundomarken> umrissstempel;
    std::unordered_set<uint64_t> auswahl;
    int letzter_fortschritt = -2;

    // Per wall of pass 1: its outline lines take the attributes of its
    // first line and these undo marks.
    double t = 0;
    model::Tattribute attribute;
    model::Tundomarken marken;
    bool ersatz = false;
    bool wand_gewaehlt = false;
    P ecken[8];
    bool ecke3 = false, ecke6 = false;
    int32_t eingefuegt = 0;
    int32_t ziel = 0;  // new lines of the wall go after this position

    bool aktuell_auf_ebene(int32_t p) const { return model::objekt_aktuell(p) && ebene_von(p) == ebene; }
    void fortschritt(int prozent)
    {
        if (prozent == letzter_fortschritt) return;
        letzter_fortschritt = prozent;
        platform::oberflaeche().fortschritt(prozent);
    }

    void auswahl_merken();
    void auswahl_zurueckgeben();
    void alte_umrisse_entfernen();
    void unveraenderte_zurueckgeben();
    int32_t fuellung_versionieren(int32_t q);

    // Adds an outline line of the wall after its last new line.
    void umrisslinie(P a, P b, bool schnittlinie);
    void kappe(P a, P b) { umrisslinie(a, b, false); }

    bool wand_bearbeiten(int32_t g);
    void ende_bearbeiten(int32_t g, bool anfang, P& p1, P& p2, P pa, P q1, P q2);
    bool anschluss_suchen(int32_t g, P p1, P p2, P pa, int32_t& x, int32_t& y, int32_t& z);
    void anschliessen(P& p1, P& p2, bool f1, P i1, bool f2, P i2, P q1, P q2, bool fasen);

    int32_t segment_loeschen(int32_t n, P s1, P s2);
    bool kreuzungen(uint32_t beginn);
    bool ueberlappungen(uint32_t beginn, bool nur_ein_schritt);
    void schnittlinien_entfernen();
};

void Tverschneidung::auswahl_merken()
{
    for (int32_t p = 1; p <= pw.objektanzahl; ++p) {
        if (!model::auswahlmarke_lesen(p)) continue;
        if (const uint64_t k = model::element_kennung(p)) auswahl.insert(k);
        model::speicher.markierungen[size_t(p)] = 0;
    }
}

// The marks go back to the same elements, wherever they stand now; a group
// end follows its group begin, new outlines follow their wall.
void Tverschneidung::auswahl_zurueckgeben()
{
    std::vector<uint8_t> stapel;
    for (int32_t p = 1; p <= pw.objektanzahl; ++p) {
        uint8_t m = 0;
        const auto art = model::objektart_lesen(p);
        if (art == model::art_gruppenende) {
            if (!stapel.empty()) {
                m = stapel.back();
                stapel.pop_back();
            }
        } else {
            const uint64_t k = model::element_kennung(p);
            m = k && auswahl.count(k) ? 1 : 0;
            if (!m && art == model::art_wandumriss) {
                const auto it = umrisse.find(linienslot(p));
                m = it != umrisse.end() && it->second.gewaehlt && !it->second.schnitt ? 1 : 0;
            }
            if (art == model::art_gruppenanfang) stapel.push_back(m);
        }
        model::speicher.markierungen[size_t(p)] = m;
        if (m) model::markierungsgrenze_senken(p);
    }
    if (!auswahl.empty() || pw.auswahl_vorhanden) model::auswahl_auswerten();
}

void Tverschneidung::alte_umrisse_entfernen()
{
    const std::vector<int32_t> gruppe = umschliessende_gruppen();
    for (int32_t p = 1; p <= pw.einfuegeposition; ++p) {
        if (model::objektart_lesen(p) != model::art_wandumriss || !aktuell_auf_ebene(p)) continue;
        const int8_t stufe = model::undoschritt_lesen(p);
        if (schritt > 0 && stufe != schritt) {
            // Laid aside for undo; the merge's new outline takes its place.
            zurueckgestellt[model::element_kennung(p)] = model::im_schritt_ersetzen(p, schritt);
            auswahl.erase(model::element_kennung(p));
        } else if (const int32_t g = gruppe[size_t(p)]) {
            umrissstempel.try_emplace(model::element_kennung(g), model::undomarken_lesen(p));
        }
    }
    model::positionen_entfernen([this](int32_t p) {
        if (model::objektart_lesen(p) != model::art_wandumriss || !aktuell_auf_ebene(p)) return false;
        // A removed record's slot may come back for a new line.
        auswahl.erase(model::element_kennung(p));
        return true;
    });
}

// New versions of older walls that came out as they were go again, and the
// laid-aside lines come back: a wall drawn far away leaves its neighbours be.
void Tverschneidung::unveraenderte_zurueckgeben()
{
    if (zurueckgestellt.empty()) return;
    struct Tversionen {
        std::vector<int32_t> neu, alt;
        bool gewaehlt = false;
    };
    std::unordered_map<int32_t, Tversionen> waende;
    const std::vector<int32_t> gruppe = umschliessende_gruppen();
    for (int32_t p = 1; p <= pw.objektanzahl; ++p) {
        if (model::objektart_lesen(p) != model::art_wandumriss || !gruppe[size_t(p)]) continue;
        auto& w = waende[gruppe[size_t(p)]];
        if (model::objekt_aktuell(p)) {
            const auto it = umrisse.find(linienslot(p));
            if (it == umrisse.end() || !it->second.ersatz) continue;
            w.neu.push_back(p);
            w.gewaehlt = w.gewaehlt || it->second.gewaehlt;
        } else if (zurueckgestellt.count(model::element_kennung(p))) {
            w.alt.push_back(p);
        }
    }
    auto gleich = [](std::vector<int32_t> a, std::vector<int32_t> b) {
        if (a.size() != b.size()) return false;
        auto sortieren = [](std::vector<int32_t>& v) {
            std::vector<Tlinie> l;
            for (int32_t p : v) l.push_back(linie_lesen(p));
            std::sort(l.begin(), l.end(), [](const Tlinie& x, const Tlinie& y) {
                return std::tie(x.a.x, x.a.y, x.b.x, x.b.y) < std::tie(y.a.x, y.a.y, y.b.x, y.b.y);
            });
            return l;
        };
        const auto la = sortieren(a), lb = sortieren(b);
        for (size_t i = 0; i < la.size(); ++i)
            if (abstand(la[i].a, lb[i].a) > restlaenge || abstand(la[i].b, lb[i].b) > restlaenge) return false;
        return true;
    };
    std::unordered_set<int32_t> weg;
    for (const auto& [g, w] : waende) {
        // A wall the merge passed over keeps its outline as it was.
        if (!w.neu.empty() && !gleich(w.neu, w.alt)) continue;
        for (int32_t p : w.neu) weg.insert(p);
        for (int32_t p : w.alt) {
            const uint64_t k = model::element_kennung(p);
            model::ersetzung_zuruecknehmen(p, zurueckgestellt[k]);
            zurueckgestellt.erase(k);
            if (w.gewaehlt) auswahl.insert(k);
        }
    }
    if (weg.empty()) return;
    for (int32_t p : weg) umrisse.erase(linienslot(p));
    model::positionen_entfernen([&weg](int32_t p) { return weg.count(p) > 0; });
}

void Tverschneidung::umrisslinie(P a, P b, bool schnittlinie)
{
    model::Tattribute l = attribute;
    if (schnittlinie) l.linienstil = schnittlinienstil;
    // Inserted right after the wall's last new line; the search of the next
    // end still sees the whole drawing.
    const int32_t vorher = pw.einfuegeposition;
    pw.einfuegeposition = ziel;
    const int32_t p = model::linie_einfuegen(l, {a.x, a.y}, {b.x, b.y}, model::art_wandumriss);
    pw.einfuegeposition = vorher + (p && ziel <= vorher ? 1 : 0);
    if (!p) throw std::runtime_error("Umrisslinie");
    ziel = p;
    model::undomarken_uebernehmen(p, marken);
    umrisse[linienslot(p)] = {t, schnittlinie, wand_gewaehlt, ersatz};
    ++eingefuegt;
}

// The neighbour search with this wall's tolerances; a first find parallel
// to the wall is searched past once.
bool Tverschneidung::anschluss_suchen(int32_t g, P p1, P p2, P pa, int32_t& x, int32_t& y, int32_t& z)
{
    model::modellwerte.wanddicke = t;
    double w = richtung(p1, pa) - 90;
    if (w < 0) w += 360;
    int32_t aus[6] = {g + 1, g + 2, g + 3, 0, 0, 0};
    x = y = z = 0;
    model::nachbarwaende_suchen(ebene, aus, p1.x, p1.y, p2.x, p2.y, pa.x, pa.y, x, y, z);
    const int32_t l = x ? x : y ? y : z;
    if (!l) return false;
    const Tlinie ll = linie_lesen(l);
    const double d = std::abs(w - richtung(ll.a, ll.b));
    if (d < 5 || (d > 175 && d < 185) || (d > 355 && d < 365)) {
        if (ist_wandlinie(l - 2)) {
            aus[3] = l, aus[4] = l - 2, aus[5] = l - 1;
        } else if (ist_wandlinie(l - 1)) {
            aus[3] = l, aus[4] = l - 1, aus[5] = l + 1;
        } else if (ist_wandlinie(l + 1)) {
            aus[3] = l, aus[4] = l + 1, aus[5] = l + 2;
        } else {
            aus[3] = l;
        }
        int32_t x2 = 0, y2 = 0, z2 = 0;
        model::nachbarwaende_suchen(ebene, aus, p1.x, p1.y, p2.x, p2.y, pa.x, pa.y, x2, y2, z2);
        if (x2 || y2 || z2) x = x2, y = y2, z = z2;
    }
    return x || y || z;
}

// The two face lines of the wall that line l belongs to.
bool nachbarflaechen(int32_t l, int32_t& f1, int32_t& f2)
{
    if (l <= 0) return false;
    if (ist_wandlinie(l - 2) && ist_wandlinie(l - 1)) {
        f1 = l - 2, f2 = l - 1;
    } else if (ist_wandlinie(l - 1) && ist_wandlinie(l + 1)) {
        f1 = l - 1, f2 = l;
    } else if (ist_wandlinie(l + 1) && ist_wandlinie(l + 2)) {
        f1 = l, f2 = l + 1;
    } else {
        return false;
    }
    return true;
}

bool ist_achse(int32_t l) { return ist_wandlinie(l - 2) && ist_wandlinie(l - 1); }

void Tverschneidung::anschliessen(P& p1, P& p2, bool f1, P i1, bool f2, P i2, P q1, P q2, bool fasen)
{
    // Without a crossing (parallel lines) the end is capped.
    if (!f1 || !f2) {
        kappe(p1, p2);
        return;
    }
    if (abstand(q1, i1) < abstand(p1, i1) || abstand(p1, i1) > abstand(p1, q1)) {
        // The crossing lies at the far end or beyond: this end stays open.
        umrisslinie(p1, p2, true);
        return;
    }
    const double d = abstand(i1, i2);
    if (d < 4 * t || !fasen) {
        umrisslinie(i1, i2, true);
        p1 = i1;
        p2 = i2;
        return;
    }
    // A very acute corner: the shorter face stops at the inner corner, the
    // other at a bevel 2t along the diagonal.
    P b, q;
    if (abstand(q1, i1) < abstand(q2, i2)) {
        const double a = richtung(i1, i2);
        b = {i1.x + 2 * t * einheit(a).x, i1.y + 2 * t * einheit(a).y};
        const P c{b.x + 2 * t * einheit(a + 90).x, b.y + 2 * t * einheit(a + 90).y};
        if (!schnitt(b, c, p2, q2, q)) q = p2;
        p1 = i1;
        umrisslinie(i1, b, true);
        p2 = q;
        umrisslinie(b, q, false);
    } else {
        const double a = richtung(i2, i1);
        b = {i2.x + 2 * t * einheit(a).x, i2.y + 2 * t * einheit(a).y};
        const P c{b.x + 2 * t * einheit(a + 90).x, b.y + 2 * t * einheit(a + 90).y};
        if (!schnitt(b, c, p1, q1, q)) q = p1;
        p2 = i2;
        umrisslinie(i2, b, true);
        p1 = q;
        umrisslinie(b, q, false);
    }
    if (abstand(ecken[3], b) < abstand(ecken[6], b)) {
        ecken[3] = b;
        ecke3 = true;
    } else {
        ecken[6] = b;
        ecke6 = true;
    }
}

// One end of the wall at g: P1, P2, PA its face and axis points there, Q1,
// Q2 the far ends of the faces.
void Tverschneidung::ende_bearbeiten(int32_t g, bool anfang, P& p1, P& p2, P pa, P q1, P q2)
{
    int32_t x = 0, y = 0, z = 0;
    if (!anschluss_suchen(g, p1, p2, pa, x, y, z)) {
        kappe(p1, p2);
        return;
    }
    const Tlinie lx = x ? linie_lesen(x) : Tlinie{}, ly = y ? linie_lesen(y) : Tlinie{}, lz = z ? linie_lesen(z) : Tlinie{};
    auto gl = [this](P a, P b) { return punkte_gleich(a.x, a.y, b.x, b.y, t); };
    const Tlinie eigen1{anfang ? p1 : q1, anfang ? q1 : p1}, eigen2{anfang ? p2 : q2, anfang ? q2 : p2};

    // Joins to the wall whose face lines are n1, n2, crossed or parallel.
    auto verbinden = [&](int32_t n1, int32_t n2, bool gekreuzt) {
        const Tlinie a = linie_lesen(n1), b = linie_lesen(n2);
        P i1, i2;
        bool f1, f2;
        if (gekreuzt) {
            f1 = schnitt(eigen1.a, eigen1.b, b.a, b.b, i1);
            f2 = schnitt(eigen2.a, eigen2.b, a.a, a.b, i2);
        } else {
            f1 = schnitt(eigen1.a, eigen1.b, a.a, a.b, i1);
            f2 = schnitt(eigen2.a, eigen2.b, b.a, b.b, i2);
        }
        // A wall that goes on straight ahead meets this end without a crossing:
        // the end stays open instead of getting a cap across the wall.
        const Tlinie& partner = gekreuzt ? b : a;
        if ((!f1 || !f2) && lotabstand(eigen1.a, partner.a, partner.b) < t / 10 + linientoleranz &&
            lotabstand(eigen1.b, partner.a, partner.b) < t / 10 + linientoleranz) {
            umrisslinie(p1, p2, true);
            return;
        }
        anschliessen(p1, p2, f1, i1, f2, i2, q1, q2, true);
    };
    auto von = [&](int32_t l, bool gekreuzt) {
        int32_t n1 = 0, n2 = 0;
        if (nachbarflaechen(l, n1, n2))
            verbinden(n1, n2, gekreuzt);
        else
            kappe(p1, p2);
    };

    if (anfang) {
        if (z >= 3 && gl(pa, lz.a)) return von(z, true);
        if (z >= 3 && gl(pa, lz.b)) return von(z, false);
        if (x && y && gl(p1, ly.a)) return von(x, true);
        if (x && gl(p1, lx.b)) return von(x, false);
        if (x && gl(p1, lx.a)) return von(x, true);
        if (x && y && gl(p1, ly.b)) return von(x, false);
        if (y >= 2 && x && gl(p2, lx.a)) return von(y, true);
        if (y >= 2 && gl(p2, ly.b)) return von(y, false);
        if (y && gl(p2, ly.a)) return von(y, true);
    } else {
        if (z >= 3 && gl(pa, lz.b)) return von(z, true);
        if (z >= 3 && gl(pa, lz.a)) return von(z, false);
        if (x && y && gl(p1, ly.b)) {
            if (ist_achse(x)) return kappe(p1, p2);
            return von(x, true);
        }
        if (x && gl(p1, lx.a)) return von(x, false);
        if (y && gl(p2, ly.b)) return von(y, true);
        if (x && gl(p2, lx.a)) return von(x, false);
        if (y >= 2 && x && gl(p2, lx.b)) {
            if (ist_wandlinie(y - 1) && ist_wandlinie(y)) return verbinden(y - 1, y, false);
            return kappe(p1, p2);
        }
        if (y >= 2 && gl(p2, ly.a)) return von(y, false);
        if (x >= 2 && gl(p1, lx.b)) return von(x, true);
    }

    // T junction: the end meets the side of another wall.
    const bool beide = x == y && x > 0;
    const int32_t l = beide ? x : z ? z : x ? x : y;
    int32_t n1 = 0, n2 = 0;
    bool mit_n2 = true;
    if (!nachbarflaechen(l, n1, n2)) {
        n1 = l;
        n2 = y;
        mit_n2 = y > 0 && y != l;
    } else if (!ist_achse(l)) {
        // L is a face: it is the near one, the other face is the far one.
        if (n1 != l) std::swap(n1, n2);
    }
    const Tlinie nah = linie_lesen(n1);
    P i1, i2, i3, i4;
    const bool f1 = schnitt(eigen1.a, eigen1.b, nah.a, nah.b, i1);
    const bool f2 = schnitt(eigen2.a, eigen2.b, nah.a, nah.b, i2);
    if (!beide && f1 && f2 &&
        !(punkt_auf_linie(i1.x, i1.y, nah.a.x, nah.a.y, nah.b.x, nah.b.y) &&
          punkt_auf_linie(i2.x, i2.y, nah.a.x, nah.a.y, nah.b.x, nah.b.y)))
        return kappe(p1, p2);
    if (mit_n2) {
        const Tlinie fern = linie_lesen(n2);
        if (schnitt(eigen1.a, eigen1.b, fern.a, fern.b, i3) && schnitt(eigen2.a, eigen2.b, fern.a, fern.b, i4) &&
            abstand(q1, i3) < abstand(q1, i1))
            return anschliessen(p1, p2, true, i3, true, i4, q1, q2, false);
    }
    anschliessen(p1, p2, f1, i1, f2, i2, q1, q2, false);
}

// Pass 1 for the wall whose group begins at g; false when the group does not
// hold three construction lines and a polygon (it is left as it is).
bool Tverschneidung::wand_bearbeiten(int32_t g)
{
    using namespace model;
    if (g + 4 > pw.objektanzahl) return false;
    for (int k = 1; k <= 3; ++k)
        if (objektart_lesen(g + k) != art_wandlinie) return false;
    // The fill follows the three lines; older versions of it stand right behind.
    int32_t fuellung = g + 4, fuellung_ende = g + 4;
    while (fuellung_ende + 1 <= pw.objektanzahl && objektart_lesen(fuellung_ende + 1) == art_polygon &&
           !objekt_aktuell(fuellung_ende + 1))
        ++fuellung_ende;
    if (!objekt_aktuell(fuellung))
        for (int32_t q = g + 5; q <= fuellung_ende + 1 && q <= pw.objektanzahl; ++q)
            if (objektart_lesen(q) == art_polygon && objekt_aktuell(q)) {
                fuellung = q;
                break;
            }
    if (objektart_lesen(fuellung) != art_polygon || !polygon_datensatz(fuellung)) return false;
    fuellung_ende = std::max(fuellung_ende, fuellung);
    while (fuellung_ende + 1 <= pw.objektanzahl && objektart_lesen(fuellung_ende + 1) == art_polygon &&
           !objekt_aktuell(fuellung_ende + 1))
        ++fuellung_ende;

    const int32_t erste = g + 1;
    attribute = linienattribute(erste, ebene);
    marken = undomarken_lesen(erste);
    ersatz = schritt > 0 && marken.schritt != schritt;
    if (ersatz) {
        marken = {schritt, 0};
    } else if (schritt <= 0) {
        const auto it = umrissstempel.find(element_kennung(g));
        if (it != umrissstempel.end()) marken = it->second;
    }
    wand_gewaehlt = auswahl.count(element_kennung(g)) > 0;

    const Tlinie a = linie_lesen(g + 1), b = linie_lesen(g + 2), m = linie_lesen(g + 3);
    P s1 = a.a, e1 = a.b, s2 = b.a, e2 = b.b;
    // The distance between the two faces, whichever way the wall runs.
    t = abstand(a.a, a.b) > 0 ? lotabstand(b.a, a.a, a.b) : abstand(a.a, b.a);

    const model::Tpolygondaten& poly = *polygon_datensatz(fuellung);
    for (int k = 1; k <= 7; ++k) {
        const size_t i = size_t(std::min<int32_t>(k, std::max<int32_t>(poly.anzahl, 1)) - 1);
        ecken[k] = i < poly.x.size() ? P{poly.x[i], poly.y[i]} : P{};
    }
    ecke3 = ecke6 = false;

    eingefuegt = 0;
    ziel = fuellung_ende;
    // The start end, then the end end against the moved start points.
    ende_bearbeiten(g, true, s1, s2, m.a, e1, e2);
    ende_bearbeiten(g, false, e1, e2, m.b, s1, s2);
    umrisslinie(s1, e1, false);
    umrisslinie(s2, e2, false);

    ecken[1] = s1;
    ecken[2] = e1;
    if (!ecke3) ecken[3] = {(e1.x + e2.x) / 2, (e1.y + e2.y) / 2};
    ecken[4] = e2;
    ecken[5] = s2;
    if (!ecke6) ecken[6] = {(s2.x + s1.x) / 2, (s2.y + s1.y) / 2};
    ecken[7] = s1;
    const model::Tpolygondaten& alt = *polygon_datensatz(fuellung);
    bool gleich = alt.anzahl == 7 && alt.x.size() >= 7 && alt.y.size() >= 7;
    for (int k = 1; k <= 7 && gleich; ++k)
        gleich = alt.x[size_t(k - 1)] == ecken[k].x && alt.y[size_t(k - 1)] == ecken[k].y;
    if (gleich) return true;
    if (ersatz) eingefuegt += fuellung_versionieren(fuellung);
    for (int k = 1; k <= 7; ++k) {
        pw.polygonpunkte_x[size_t(k)] = ecken[k].x;
        pw.polygonpunkte_y[size_t(k)] = ecken[k].y;
    }
    polygonpunkte_setzen(fuellung, 7);
    return true;
}

// The fill at q is about to change within the merge's step: a copy of it as
// it is stays right behind it for undo, q becomes the step's version.
// Returns the positions inserted (1).
int32_t Tverschneidung::fuellung_versionieren(int32_t q)
{
    const int32_t kopie = model::alte_version_behalten(q, schritt);
    if (!kopie) throw std::runtime_error("Wandfüllung");
    // Positions after q moved up by one.
    if (ziel >= kopie) ++ziel;
    return 1;
}

// Takes the piece S1-S2 out of outline line n; returns the lines inserted,
// or -1 when the line stays as it was.
int32_t Tverschneidung::segment_loeschen(int32_t n, P s1, P s2)
{
    const Tlinie l = linie_lesen(n);
    const P a = l.a, b = l.b;
    if ((gleich_genau(s1, a) && gleich_genau(s2, b)) || (gleich_genau(s1, b) && gleich_genau(s2, a))) return -1;
    const P nah = abstand(a, s1) < abstand(a, s2) ? s1 : s2;
    const P fern = abstand(a, s1) < abstand(a, s2) ? s2 : s1;
    if (gleich_genau(nah, a)) {
        // The piece begins at the line's start: what is left runs from its far end.
        model::linienendpunkte_setzen(n, fern.x, fern.y, b.x, b.y);
        return 0;
    }
    model::linienendpunkte_setzen(n, a.x, a.y, nah.x, nah.y);
    if (gleich_genau(fern, b)) return 0;

    const Tumriss info = umrisse.count(linienslot(n)) ? umrisse[linienslot(n)] : Tumriss{t, false, false};
    // The rest beyond the piece: a line like n right behind it.
    const int32_t vorher = pw.einfuegeposition;
    pw.einfuegeposition = n;
    const int32_t neu =
        model::linie_einfuegen(linienattribute(n, ebene), {fern.x, fern.y}, {b.x, b.y}, model::art_wandumriss);
    pw.einfuegeposition = vorher + (neu && n < vorher ? 1 : 0);
    if (!neu) throw std::runtime_error("Umrisslinie");
    model::undomarken_uebernehmen(neu, model::undomarken_lesen(n));
    umrisse[linienslot(neu)] = info;
    return 1;
}

bool zeit_um(uint32_t beginn) { return uint32_t(platform::tickzaehler() - beginn) > verschneidung_zeitbudget_ms; }

struct Tkasten {
    double x0, y0, x1, y1;
    bool trifft(const Tkasten& k, double tol) const
    {
        return x0 <= k.x1 + tol && k.x0 <= x1 + tol && y0 <= k.y1 + tol && k.y0 <= y1 + tol;
    }
    bool enthaelt(const Tkasten& k, double tol) const
    {
        return k.x0 >= x0 - tol && k.x1 <= x1 + tol && k.y0 >= y0 - tol && k.y1 <= y1 + tol;
    }
};
Tkasten kasten(const Tlinie& l)
{
    return {std::min(l.a.x, l.b.x), std::min(l.a.y, l.b.y), std::max(l.a.x, l.b.x), std::max(l.a.y, l.b.y)};
}

// Pass 2: an outline line crossed by both faces of a wall is opened between
// the crossings. False when the time budget ran out.
bool Tverschneidung::kreuzungen(uint32_t beginn)
{
    struct Twand {
        Tlinie a, b;
        Tkasten k;
        double dicke;
    };
    std::vector<Twand> waende;
    for (int32_t d = 2; d < pw.objektanzahl; ++d) {
        if (model::objektart_lesen(d - 1) != model::art_gruppenanfang || !ist_wandlinie(d) || !ist_wandlinie(d + 1) ||
            !aktuell_auf_ebene(d))
            continue;
        Twand w{linie_lesen(d), linie_lesen(d + 1), {}, 0};
        const Tkasten ka = kasten(w.a), kb = kasten(w.b);
        w.k = {std::min(ka.x0, kb.x0), std::min(ka.y0, kb.y0), std::max(ka.x1, kb.x1), std::max(ka.y1, kb.y1)};
        w.dicke = abstand(w.a.a, w.a.b) > 0 ? lotabstand(w.b.a, w.a.a, w.a.b) : abstand(w.a.a, w.b.a);
        waende.push_back(w);
    }
    for (int32_t c = 1; c <= pw.objektanzahl;) {
        bool geschnitten = false;
        if (model::objektart_lesen(c) == model::art_wandumriss && aktuell_auf_ebene(c)) {
            int16_t stil = 0;
            model::linienstil_lesen(c, stil);
            if (stil > 0) {
                const Tlinie l = linie_lesen(c);
                const Tkasten kc = kasten(l);
                const auto it = umrisse.find(linienslot(c));
                const double eigen = it != umrisse.end() ? it->second.dicke : t;
                for (const Twand& w : waende) {
                    if (!kc.trifft(w.k, linientoleranz)) continue;
                    P i1, i2;
                    if (!schnitt(l.a, l.b, w.a.a, w.a.b, i1) || !schnitt(l.a, l.b, w.b.a, w.b.b, i2)) continue;
                    auto auf = [](P p, const Tlinie& s) { return punkt_auf_linie(p.x, p.y, s.a.x, s.a.y, s.b.x, s.b.y); };
                    if (!auf(i1, l) || !auf(i2, l) || !auf(i1, w.a) || !auf(i2, w.b)) continue;
                    auto gl = [](P a, P b, double d) { return punkte_gleich(a.x, a.y, b.x, b.y, d); };
                    if (gl(i1, l.a, eigen) || gl(i2, l.b, eigen) || gl(i1, w.a.a, w.dicke) || gl(i1, w.a.b, w.dicke) ||
                        gl(i2, w.b.a, w.dicke) || gl(i2, w.b.b, w.dicke))
                        continue;
                    if (segment_loeschen(c, i2, i1) < 0) continue;
                    geschnitten = true;
                    break;
                }
            }
        }
        if (!geschnitten) ++c;
        fortschritt(60 + int(20.0 * c / std::max<int32_t>(pw.objektanzahl, 1)));
        if (zeit_um(beginn)) return false;
    }
    return true;
}

// Pass 3: where one outline line lies within a longer one, the longer one
// loses that piece. False when the time budget ran out.
bool Tverschneidung::ueberlappungen(uint32_t beginn, bool nur_ein_schritt)
{
    std::vector<int32_t> kandidaten;
    kandidaten.reserve(umrisse.size());
    for (int32_t p = 1; p <= pw.objektanzahl; ++p)
        if (model::objektart_lesen(p) == model::art_wandumriss && aktuell_auf_ebene(p)) kandidaten.push_back(linienslot(p));
    auto& tabelle = model::speicher.liniendaten.eintraege;
    auto lesen = [&](int32_t slot) {
        const model::Tliniendaten& d = tabelle[size_t(slot)];
        return Tlinie{{d.x1, d.y1}, {d.x2, d.y2}};
    };
    for (int32_t c = 1; c <= pw.objektanzahl;) {
        bool geschnitten = false;
        if (model::objektart_lesen(c) == model::art_wandumriss && aktuell_auf_ebene(c)) {
            const int32_t eigen = linienslot(c);
            const Tlinie u = linie_lesen(c);
            const Tkasten ku = kasten(u);
            const double lu = abstand(u.a, u.b);
            for (size_t i = 0; i < kandidaten.size(); ++i) {
                if (kandidaten[i] == eigen) continue;
                const Tlinie v = lesen(kandidaten[i]);
                if (!ku.enthaelt(kasten(v), linientoleranz)) continue;
                if (!linien_ueberlappen(u.a.x, u.a.y, u.b.x, u.b.y, v.a.x, v.a.y, v.b.x, v.b.y)) continue;
                // Lines of the same length (up to rounding) both stay.
                if (!(lu > abstand(v.a, v.b) + restlaenge)) continue;
                const int32_t r = segment_loeschen(c, v.a, v.b);
                if (r < 0) continue;
                if (r > 0) kandidaten.push_back(linienslot(c + 1));
                geschnitten = true;
                break;
            }
        }
        if (!geschnitten) ++c;
        fortschritt(80 + int(20.0 * c / std::max<int32_t>(pw.objektanzahl, 1)));
        if (nur_ein_schritt || zeit_um(beginn)) return false;
    }
    return true;
}

// Only the cut lines this merge made go; a wall's own outline in any style,
// and every other layer, stay as they are.
void Tverschneidung::schnittlinien_entfernen()
{
    bool vorhanden = false;
    for (const auto& [slot, info] : umrisse) vorhanden = vorhanden || info.schnitt;
    if (!vorhanden) return;
    model::positionen_entfernen([this](int32_t p) {
        if (model::objektart_lesen(p) != model::art_wandumriss) return false;
        const auto it = umrisse.find(linienslot(p));
        return it != umrisse.end() && it->second.schnitt;
    });
    for (auto it = umrisse.begin(); it != umrisse.end();) it = it->second.schnitt ? umrisse.erase(it) : std::next(it);
}

Tverschneidungsergebnis Tverschneidung::laufen()
{
    auto& o = platform::oberflaeche();
    verschneidungswerte.verschneidung_laeuft = 1;
    o.wartecursor(true);
    Tverschneidungsergebnis ergebnis = Tverschneidungsergebnis::fertig;
    bool gemerkt = false;
    const bool durchgelaufen = platform::waechter("tools/wand_verschneiden/laufen", [&] {
        if (pw.einfuegeposition > 0) {
            auswahl_merken();
            gemerkt = true;
            alte_umrisse_entfernen();
            fortschritt(0);
            for (int32_t c = 1; c <= pw.objektanzahl; ++c) {
                if (model::objektart_lesen(c) != model::art_gruppenanfang || !aktuell_auf_ebene(c) ||
                    model::gruppenname_lesen(c) != QLatin1String("Mauerlinien"))
                    continue;
                if (wand_bearbeiten(c)) c += 4 + eingefuegt;
                fortschritt(int(60.0 * c / std::max<int32_t>(pw.objektanzahl, 1)));
            }
            const uint32_t beginn = platform::tickzaehler();
            const bool kreuzungen_fertig = kreuzungen(beginn);
            const bool ueberlappungen_fertig = ueberlappungen(beginn, !kreuzungen_fertig);
            if (!kreuzungen_fertig || !ueberlappungen_fertig) ergebnis = Tverschneidungsergebnis::zeit_abgelaufen;
            schnittlinien_entfernen();
            unveraenderte_zurueckgeben();
        }
    });
    if (!durchgelaufen) {
        // A failure (memory, a broken wall group) is reported as such; the clean-up below still runs.
        ergebnis = Tverschneidungsergebnis::fehler;
    }
    // Whatever happened, no cut line stays and the selection comes back.
    // Removing the cut lines is the last resort: a failure there must not skip restoring the selection.
    platform::waechter("tools/wand_verschneiden/schnittlinien_entfernen", [&] { schnittlinien_entfernen(); });
    if (gemerkt) auswahl_zurueckgeben();
    o.fortschritt(-1);
    o.wartecursor(false);
    if (pw.einfuegeposition > pw.objektanzahl) pw.einfuegeposition = pw.objektanzahl;
    verschneidungswerte.verschneidung_laeuft = 0;
    pw.teilaufbau = 0;

    const QString ebenentext = QString::number(ebene);
    if (ergebnis == Tverschneidungsergebnis::fehler) {
        o.meldung(QStringLiteral("Die Wände auf Ebene ") + ebenentext +
                      QStringLiteral(" konnten nicht komplett verschnitten werden.\n\r\n\r"
                                     "Prüfen Sie die Wandverschneidungen auf dieser Ebene auf Fehler."),
                  platform::Meldungsart::fehler, platform::Knoepfe::ok, QString());
    } else if (ergebnis == Tverschneidungsergebnis::zeit_abgelaufen) {
        o.meldung(QStringLiteral("Die Wände auf Ebene ") + ebenentext +
                      QStringLiteral(" wurden nicht vollständig verschnitten: die Berechnung der Anschlüsse wurde "
                                     "nach zwei Sekunden beendet. Alle Wände haben ihren vollständigen Umriss, "
                                     "aber nicht jede Kreuzung ist geöffnet."),
                  platform::Meldungsart::information, platform::Knoepfe::ok, QString());
    }
    return ergebnis;
}

} // namespace

bool punkte_gleich(double x1, double y1, double x2, double y2, double dicke)
{
    if (!im_bereich(x1) || !im_bereich(y1) || !im_bereich(x2) || !im_bereich(y2)) return false;
    const double tol = dicke / 10;
    return std::abs(x1 - x2) < tol && std::abs(y1 - y2) < tol;
}

bool punkt_auf_linie(double px, double py, double ax, double ay, double bx, double by)
{
    for (double v : {px, py, ax, ay, bx, by})
        if (!im_bereich(v)) return false;
    auto zwischen = [](double p, double a, double b) {
        return (p >= a - linientoleranz && p <= b + linientoleranz) || (p >= b - linientoleranz && p <= a + linientoleranz);
    };
    return zwischen(px, ax, bx) && zwischen(py, ay, by);
}

bool linien_ueberlappen(double ax, double ay, double bx, double by, double cx, double cy, double dx, double dy)
{
    const P a{ax, ay}, b{bx, by}, c{cx, cy}, d{dx, dy};
    if (abstand(a, b) < linientoleranz || abstand(c, d) < linientoleranz) return false;
    const double diff = std::abs(richtung(a, b) - richtung(c, d));
    if (!((diff > 179.8 && diff < 180.2) || diff < 0.2 || (diff > 359.8 && diff < 360.2))) return false;
    // On the line of U: the perpendicular distance of both ends of V, not a
    // construction through a fixed point.
    if (lotabstand(c, a, b) >= linientoleranz || lotabstand(d, a, b) >= linientoleranz) return false;
    return punkt_auf_linie(cx, cy, ax, ay, bx, by) && punkt_auf_linie(dx, dy, ax, ay, bx, by);
}

Tverschneidungsergebnis waende_verschneiden(uint8_t ebene, int8_t schritt)
{
    Tverschneidung v(ebene, schritt);
    return v.laufen();
}

void waende_aller_ebenen_verschneiden()
{
    bool mit_waenden[65] = {};
    const int32_t ende = std::min(pw.einfuegeposition, pw.objektanzahl);
    for (int32_t p = 1; p <= ende; ++p) {
        if (model::objektart_lesen(p) != model::art_wandlinie) continue;
        const int8_t s = model::undoschritt_lesen(p);
        if (s > 0 && s <= pw.redoschritt) {
            const uint8_t e = ebene_von(p);
            if (e >= 1 && e <= 64) mit_waenden[e] = true;
        }
    }
    for (uint8_t e = 1; e <= 64; ++e) {
        if (verschneidungswerte.verschneidungsbedarf[e] == 1 && mit_waenden[e]) waende_verschneiden(e);
        verschneidungswerte.verschneidungsbedarf[e] = 0;
    }
}

void waende_berechnen()
{
    for (int e = 1; e <= 64; ++e) verschneidungswerte.verschneidungsbedarf[e] = 1;
    waende_aller_ebenen_verschneiden();
}

void ebenenwechsel_verschneiden(uint8_t alt, uint8_t neu)
{
    for (int e = 1; e <= 64; ++e) verschneidungswerte.verschneidungsbedarf[e] = 0;
    if (alt >= 1 && alt <= 64) verschneidungswerte.verschneidungsbedarf[alt] = 1;
    if (neu >= 1 && neu <= 64) verschneidungswerte.verschneidungsbedarf[neu] = 1;
    waende_aller_ebenen_verschneiden();
}

} // namespace tools
