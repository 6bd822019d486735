#include "model/gruppen.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "model/auswahl.h"
#include "model/modellwerte.h"
#include "model/objektspeicher.h"
#include "model/programmwerte.h"
#include "model/raumindex.h"

namespace model {

namespace {

bool aktuell(int32_t p)
{
    const int8_t s = undoschritt_lesen(p);
    return s > 0 && s <= pw.undoschritt;
}

// Rewrites positions ab..ab + reihenfolge.size() - 1 so that new position
// ab + i holds the element that stood at reihenfolge[i] (a position in that
// range); the elements flagged in `bewegt` come out selected, unlocked and
// stamped with the current step. Positions before ab are not touched.
void positionen_umordnen(int32_t ab, const std::vector<int32_t>& reihenfolge, const std::vector<uint8_t>& bewegt)
{
    auto& s = speicher;
    const auto anfang = std::ptrdiff_t(ab);
    auto umordnen = [&](auto& v) {
        using T = typename std::remove_reference_t<decltype(v)>::value_type;
        std::vector<T> alt(v.begin() + anfang, v.begin() + anfang + std::ptrdiff_t(reihenfolge.size()));
        for (size_t i = 0; i < reihenfolge.size(); ++i) v[size_t(ab) + i] = alt[size_t(reihenfolge[i] - ab)];
    };
    umordnen(s.objektarten);
    umordnen(s.objektindex);
    umordnen(s.markierungen);
    markierungsgrenze_senken(ab);
    umordnen(s.auswahlsicherung);
    umordnen(s.teilmarkierungen);
    umordnen(s.fixierungen);
    umordnen(s.undostufen);
    ++s.undostand;
    umordnen(s.undotausch);
    for (size_t i = 0; i < reihenfolge.size(); ++i) {
        if (!bewegt[i]) continue;
        const size_t p = size_t(ab) + i;
        s.markierungen[p] = 1;
        s.fixierungen[p] = 0;
        s.undostufen[p] = pw.undoschritt;
        s.undotausch[p] = 0;
    }
    raumindex_positionen_umgeordnet(ab);
    modellwerte.kopie_funktionsnummer = -1;
}

int32_t walkende() { return std::min(pw.einfuegeposition, speicher.positionskapazitaet); }

} // namespace

void auswahl_nach_vorne_bringen()
{
    const int32_t ende = walkende();
    const int32_t grenze = std::max(0, ende - (modellwerte.gruppierung_aktiv == 1 ? 1 : 0));
    // What stands before the first selected element keeps its place: a group
    // drawn last costs what it holds, whatever the size of the drawing.
    const int32_t ab = erste_ausgewaehlte(1, grenze);
    if (ab > grenze) return;
    std::vector<int32_t> unten, oben;
    for (int32_t p = ab; p <= grenze; ++p) (auswahlmarke_lesen(p) ? oben : unten).push_back(p);
    std::vector<int32_t> reihenfolge = std::move(unten);
    for (int32_t p = grenze + 1; p <= ende; ++p) reihenfolge.push_back(p);
    std::vector<uint8_t> bewegt(reihenfolge.size(), 0);
    reihenfolge.insert(reihenfolge.end(), oben.begin(), oben.end());
    bewegt.resize(reihenfolge.size(), 1);
    positionen_umordnen(ab, reihenfolge, bewegt);
}

void auswahl_nach_hinten_bringen()
{
    const int32_t ende = walkende();
    std::vector<int32_t> unten, oben;
    for (int32_t p = 1; p <= ende; ++p) (auswahlmarke_lesen(p) ? unten : oben).push_back(p);
    if (unten.empty()) return;
    std::vector<uint8_t> bewegt(unten.size(), 1);
    std::vector<int32_t> reihenfolge = std::move(unten);
    reihenfolge.insert(reihenfolge.end(), oben.begin(), oben.end());
    bewegt.resize(reihenfolge.size(), 0);
    positionen_umordnen(1, reihenfolge, bewegt);
}

void auswahl_gruppieren()
{
    if (erste_ausgewaehlte(1, walkende()) > walkende()) return;
    modellwerte.gruppierung_aktiv = 1;
    if (!gruppenanfang_hinzufuegen()) {
        modellwerte.gruppierung_aktiv = 0;
        return;
    }
    auswahlmarke_setzen(pw.einfuegeposition, pw.gruppe_ohne_auswahl == 1 ? 0 : 1);
    pw.gruppe_ohne_auswahl = 0;
    undoschritt_setzen(pw.einfuegeposition, pw.undoschritt);
    undotausch_setzen(pw.einfuegeposition, 0);
    auswahl_nach_vorne_bringen();
    if (gruppenende_hinzufuegen()) {
        auswahlmarke_setzen(pw.einfuegeposition, 1);
        undoschritt_setzen(pw.einfuegeposition, pw.undoschritt);
        undotausch_setzen(pw.einfuegeposition, 0);
    }
    modellwerte.gruppierung_aktiv = 0;
}

void gruppe_um_position_auswaehlen(int32_t p, int32_t tiefe, uint8_t wert, int32_t& gruppenanfang)
{
    const int32_t ende = walkende();
    if (p < 1 || p > ende + 1) return;
    int32_t n = tiefe;
    for (int32_t i = p - 1; i >= 1 && n > 0; --i) {
        if (!aktuell(i)) continue;
        auswahlmarke_setzen(i, wert);
        const Tobjektart a = objektart_lesen(i);
        if (a == art_gruppenanfang) {
            if (n == 1) gruppenanfang = i;
            --n;
        } else if (a == art_gruppenende) {
            ++n;
        }
    }
    if (p < ende) {
        int32_t z = tiefe;
        for (int32_t i = p + 1; i <= ende && z > 0; ++i) {
            if (!aktuell(i)) continue;
            auswahlmarke_setzen(i, wert);
            const Tobjektart a = objektart_lesen(i);
            if (a == art_gruppenanfang)
                ++z;
            else if (a == art_gruppenende)
                --z;
        }
    }
}

bool gruppenteilauswahl_pruefen()
{
    const int32_t ende = walkende();
    int32_t c = 0;
    bool f = false;
    for (int32_t p = 1; p <= ende; ++p) {
        if (!aktuell(p)) continue;
        f = f && c != 0;
        const Tobjektart a = objektart_lesen(p);
        if (a == art_gruppenanfang) {
            if (c == 0) f = f || auswahlmarke_lesen(p) == 0;
            ++c;
        } else if (a == art_gruppenende) {
            --c;
        } else if (f && auswahlmarke_lesen(p)) {
            return true;
        }
    }
    return false;
}

void unvollstaendige_gruppen_abwaehlen()
{
    // A deselect by kind clears members only; a begin and end left marked
    // would be a selection nobody sees, and the commands would act on it
    // (delete would dissolve the group, a copy would write it empty).
    struct Toffen {
        int32_t anfang;
        bool ganz = true;     // every current member selected
        bool belegt = false;  // some member selected
    };
    std::vector<Toffen> offen;
    const int32_t ende = walkende();
    for (int32_t p = 1; p <= ende; ++p) {
        if (!aktuell(p)) continue;
        const Tobjektart a = objektart_lesen(p);
        if (a == art_gruppenanfang) {
            offen.push_back({p});
        } else if (a == art_gruppenende) {
            if (offen.empty()) continue;
            const Toffen g = offen.back();
            offen.pop_back();
            const bool bleibt = g.ganz && g.belegt;
            if (!bleibt) {
                auswahlmarke_setzen(g.anfang, 0);
                auswahlmarke_setzen(p, 0);
            }
            if (!offen.empty()) {
                offen.back().ganz = offen.back().ganz && bleibt;
                offen.back().belegt = offen.back().belegt || g.belegt;
            }
        } else if (!offen.empty()) {
            if (auswahlmarke_lesen(p))
                offen.back().belegt = true;
            else
                offen.back().ganz = false;
        }
    }
}

void gruppenrahmen_berechnen(int32_t e)
{
    const int32_t n = std::min(pw.objektanzahl, speicher.positionskapazitaet);
    if (e < 1 || e > n) return;
    // Only the group's own positions are visited (a read closes thousands of
    // groups; walking the whole drawing for each would be quadratic).
    int32_t tiefe = 1, b = 0;
    for (int32_t i = e - 1; i >= 1; --i) {
        if (!aktuell(i)) continue;
        const Tobjektart a = objektart_lesen(i);
        if (a == art_gruppenanfang && --tiefe == 0) {
            b = i;
            break;
        }
        if (a == art_gruppenende) ++tiefe;
    }
    tgruppendaten* g = b >= 1 ? gruppe_datensatz(b) : nullptr;
    if (!g) return;
    // The box a selection of exactly the current members would get.
    pw.auswahlrahmen = Trechteck{1e9, 1e9, -1e9, -1e9};
    for (int32_t i = b + 1; i < e; ++i) {
        if (!aktuell(i)) continue;
        const Tobjektart a = objektart_lesen(i);
        if (a != art_gruppenanfang && a != art_gruppenende) elementrahmen_erweitern(i);
    }
    g->min_x = pw.auswahlrahmen.min_x;
    g->min_y = pw.auswahlrahmen.min_y;
    g->max_x = pw.auswahlrahmen.max_x;
    g->max_y = pw.auswahlrahmen.max_y;
}

} // namespace model
