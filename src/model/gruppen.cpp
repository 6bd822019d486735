#include "model/gruppen.h"

#include <algorithm>
#include <vector>

#include "model/auswahl.h"
#include "model/modellwerte.h"
#include "model/objektspeicher.h"
#include "model/programmwerte.h"

namespace model {

namespace {

bool aktuell(int32_t p)
{
    const int8_t s = undoschritt_lesen(p);
    return s > 0 && s <= pw.undoschritt;
}

// Rewrites positions 1..reihenfolge.size() so that new position i holds the
// element that stood at reihenfolge[i - 1]; the elements flagged in
// `bewegt` come out selected, unlocked and stamped with the current step.
void positionen_umordnen(const std::vector<int32_t>& reihenfolge, const std::vector<uint8_t>& bewegt)
{
    auto& s = speicher;
    auto umordnen = [&](auto& v) {
        using T = typename std::remove_reference_t<decltype(v)>::value_type;
        std::vector<T> alt(v.begin() + 1, v.begin() + 1 + std::ptrdiff_t(reihenfolge.size()));
        for (size_t i = 0; i < reihenfolge.size(); ++i) v[i + 1] = alt[size_t(reihenfolge[i] - 1)];
    };
    umordnen(s.objektarten);
    umordnen(s.objektindex);
    umordnen(s.markierungen);
    umordnen(s.auswahlsicherung);
    umordnen(s.teilmarkierungen);
    umordnen(s.fixierungen);
    umordnen(s.undostufen);
    umordnen(s.undotausch);
    for (size_t i = 0; i < reihenfolge.size(); ++i) {
        if (!bewegt[i]) continue;
        const size_t p = i + 1;
        s.markierungen[p] = 1;
        s.fixierungen[p] = 0;
        s.undostufen[p] = pw.undoschritt;
        s.undotausch[p] = 0;
    }
    modellwerte.kopie_funktionsnummer = -1;
}

int32_t walkende() { return std::min(pw.einfuegeposition, speicher.positionskapazitaet); }

} // namespace

void auswahl_nach_vorne_bringen()
{
    const int32_t ende = walkende();
    const int32_t grenze = ende - (modellwerte.gruppierung_aktiv == 1 ? 1 : 0);
    std::vector<int32_t> unten, oben;
    for (int32_t p = 1; p <= std::max(0, grenze); ++p) (auswahlmarke_lesen(p) ? oben : unten).push_back(p);
    if (oben.empty()) return;
    std::vector<int32_t> reihenfolge = std::move(unten);
    for (int32_t p = std::max(0, grenze) + 1; p <= ende; ++p) reihenfolge.push_back(p);
    std::vector<uint8_t> bewegt(reihenfolge.size(), 0);
    reihenfolge.insert(reihenfolge.end(), oben.begin(), oben.end());
    bewegt.resize(reihenfolge.size(), 1);
    positionen_umordnen(reihenfolge, bewegt);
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
    positionen_umordnen(reihenfolge, bewegt);
}

void auswahl_gruppieren()
{
    const int32_t ende = walkende();
    bool etwas = false;
    for (int32_t p = 1; p <= ende && !etwas; ++p) etwas = auswahlmarke_lesen(p) != 0;
    if (!etwas) return;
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

void gruppenrahmen_berechnen(int32_t e)
{
    auto& s = speicher;
    const int32_t n = std::min(pw.objektanzahl, s.positionskapazitaet);
    if (e < 1 || e > n) return;
    modellwerte.gruppenrahmen_in_arbeit = 1;
    std::copy(s.markierungen.begin() + 1, s.markierungen.begin() + 1 + n, s.auswahlsicherung.begin() + 1);
    // Deselecting also clears the partly-selected marks; they are no part of
    // the group box and come back with the selection.
    const std::vector<uint8_t> teil(s.teilmarkierungen.begin() + 1, s.teilmarkierungen.begin() + 1 + n);
    const uint8_t vorhanden = pw.auswahl_vorhanden, teilvorhanden = model::modellwerte.teilauswahl_vorhanden;
    // Deselecting also ends the grip editing of the selection; it comes back
    // with the marks, so a transform can still move the grips after the box.
    const uint8_t stuetzmodus = model::modellwerte.stuetzpunktmodus, stuetzaktiv = pw.bearbeitungspunkte_aktiv,
                  sonder = model::modellwerte.sonderauswahl;
    const int32_t stuetzanzahl = model::modellwerte.stuetzpunktanzahl, erstes = pw.erstes_gewaehltes_element,
                  zweites = pw.zweites_gewaehltes_element;
    auswahl_aufheben();
    int32_t tiefe = 1, b = 0;
    for (int32_t i = e - 1; i >= 1; --i) {
        if (!aktuell(i)) continue;
        const Tobjektart a = objektart_lesen(i);
        if (a == art_gruppenanfang) {
            if (--tiefe == 0) {
                b = i;
                break;
            }
        } else if (a == art_gruppenende) {
            ++tiefe;
        } else {
            s.markierungen[size_t(i)] = 1;
            pw.auswahl_vorhanden = 1;
        }
    }
    auswahl_auswerten();
    if (tgruppendaten* g = b >= 1 ? gruppe_datensatz(b) : nullptr) {
        g->min_x = pw.auswahlrahmen.min_x;
        g->min_y = pw.auswahlrahmen.min_y;
        g->max_x = pw.auswahlrahmen.max_x;
        g->max_y = pw.auswahlrahmen.max_y;
    }
    // The marks come back even when the walk found no begin.
    std::copy(s.auswahlsicherung.begin() + 1, s.auswahlsicherung.begin() + 1 + n, s.markierungen.begin() + 1);
    std::copy(teil.begin(), teil.end(), s.teilmarkierungen.begin() + 1);
    pw.auswahl_vorhanden = vorhanden;
    model::modellwerte.teilauswahl_vorhanden = teilvorhanden;
    model::modellwerte.stuetzpunktmodus = stuetzmodus;
    pw.bearbeitungspunkte_aktiv = stuetzaktiv;
    model::modellwerte.stuetzpunktanzahl = stuetzanzahl;
    model::modellwerte.sonderauswahl = sonder;
    pw.erstes_gewaehltes_element = erstes;
    pw.zweites_gewaehltes_element = zweites;
    model::modellwerte.gruppenrahmen_in_arbeit = 0;
}

} // namespace model
