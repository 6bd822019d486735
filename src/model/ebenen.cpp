/*
 * Creates, renames, rescales, protects, exchanges and deletes layers and sub-layers by editing
 * parallel tables in pw that share the layer number as their index. An entry exists through its
 * non-empty name, so the existence tests, the counts and the search for free numbers all come down
 * to the name tables. Elements and stored views repeat these numbers, so exchanging or deleting
 * has to change them along with the tables. Deleting and rescaling pick their elements through the
 * selection marks and therefore discard the user's selection. A small separate state notes the
 * scale at which the tool lengths were last valid and adjusts them when the effective scale moves.
 */
#include "model/ebenen.h"

#include "model/attribute.h"
#include "model/auswahl.h"
#include "model/elementdaten.h"
#include "model/elementzugriff.h"
#include "model/modellwerte.h"
#include "model/objektspeicher.h"
#include "model/programmwerte.h"
#include "model/transformation.h"

#include <cmath>
#include "platform/oberflaeche.h"
#include "platform/stringtabelle.h"
#include "platform/zustand.h"

#include <algorithm>
#include <utility>

namespace model {

namespace {

// Numbers start at 1; the guards below test them before they are used as table indexes, so 0 or a
// negative number never reaches a table.
bool ebenennummer(int l) { return l >= 1 && l <= ebenenanzahl; }
bool unterebenennummer(int s) { return s >= 1 && s <= unterebenenanzahl; }
// Layer and sub-layer flags share one array. The layer's own flag sits at index l (1..64) and the
// sub-layers follow from 65: layer 1 has 65..128, layer 2 starts at 2 * 64 + 1 = 129, so the
// ranges never overlap.
size_t unterindex(int l, int s) { return size_t(l) * 64 + size_t(s); }

// Elements that carry a layer byte (group ends and free slots do not).
bool traegt_ebene(int32_t p)
{
    const Tobjektart a = objektart_lesen(p);
    return a != art_gruppenende && a != art_keine;
}

// Wipes all sub-layer entries of one layer, so that a reused or vacated slot doesn't bring back
// old names, hidden states or protection. The caller must pass a valid layer number; it isn't
// tested here.
void unterebenen_leeren(int l)
{
    for (int s = 1; s <= unterebenenanzahl; ++s) {
        pw.unterebenennamen[size_t(l)][size_t(s)].clear();
        pw.ebenensichtbarkeit[unterindex(l, s)] = 0;
        pw.ebenenschutz[unterindex(l, s)] = 0;
    }
}

} // namespace

bool ebene_vorhanden(int l) { return ebenennummer(l) && !pw.ebenennamen[size_t(l)].isEmpty(); }

bool unterebene_vorhanden(int l, int s)
{
    return ebenennummer(l) && unterebenennummer(s) && !pw.unterebenennamen[size_t(l)][size_t(s)].isEmpty();
}

int ebenen_zaehlen()
{
    int n = 0;
    for (int l = 1; l <= ebenenanzahl; ++l) n += ebene_vorhanden(l) ? 1 : 0;
    return n;
}

// An invalid layer number counts as 0 sub-layers, because the existence test rejects it for every
// s.
int unterebenen_zaehlen(int l)
{
    int n = 0;
    for (int s = 1; s <= unterebenenanzahl; ++s) n += unterebene_vorhanden(l, s) ? 1 : 0;
    return n;
}

int erste_freie_ebene()
{
    for (int l = 1; l <= ebenenanzahl; ++l)
        if (!ebene_vorhanden(l)) return l;
    return 0;
}

int erste_freie_unterebene(int l)
{
    // Without this test an invalid layer would seem to have every sub-layer free and the loop
    // would return 1 instead of 0.
    if (!ebenennummer(l)) return 0;
    for (int s = 1; s <= unterebenenanzahl; ++s)
        if (!unterebene_vorhanden(l, s)) return s;
    return 0;
}

QString ebene_standardname(int l)
{
    // The number is appended directly, so the separating blank must be part of the prefix, as it
    // is in the fallback: "Ebene " and 3 give "Ebene 3".
    QString v = platform::systemtexte().ebene_vorsilbe;
    if (v.isEmpty()) v = QStringLiteral("Ebene ");
    return v + QString::number(l);
}

QString unterebene_standardname(int s)
{
    QString v = platform::systemtexte().unterebene_vorsilbe;
    if (v.isEmpty()) v = QStringLiteral("Unterebene ");
    return v + QString::number(s);
}

// Resets every table entry of the slot before the layer becomes current, since nothing guarantees
// that a free slot is blank in the tables other than the names.
int ebene_anlegen(const QString& name, const std::vector<QString>& unterebenen, double massstab)
{
    const int n = erste_freie_ebene();
    if (n == 0) return 0;
    pw.ebenennamen[size_t(n)] = name.isEmpty() ? ebene_standardname(n) : name;
    unterebenen_leeren(n);
    // An empty list still yields one sub-layer, because a layer without any could not hold a valid
    // current sub-layer; a list of 70 is cut to 64.
    const int anzahl = std::clamp(int(unterebenen.size()), 1, unterebenenanzahl);
    for (int s = 1; s <= anzahl; ++s) {
        // The index can lie outside the list only when the list is empty and s is 1; the empty
        // string then leads to the default name.
        const QString u = size_t(s) <= unterebenen.size() ? unterebenen[size_t(s - 1)] : QString();
        pw.unterebenennamen[size_t(n)][size_t(s)] = u.isEmpty() ? unterebene_standardname(s) : u;
    }
    // Zero is the mark for "uses the drawing scale", so negative values are stored as 0 too.
    pw.ebenenmassstab[size_t(n)] = massstab > 0 ? massstab : 0;
    pw.ebenenschutz[size_t(n)] = 0;
    pw.ebenensichtbarkeit[size_t(n)] = 0;
    pw.unterebenenanzeigemodus[size_t(n)] = 0;
    // The sub-layer in use has to be stored before aktuelle_ebene changes, or it would be lost for
    // the layer being left.
    if (ebenennummer(pw.aktuelle_ebene)) pw.aktuelle_unterebenen[pw.aktuelle_ebene] = pw.aktuelle_unterebene;
    pw.aktuelle_ebene = uint8_t(n);
    pw.aktuelle_unterebene = 1;
    pw.aktuelle_unterebenen[size_t(n)] = 1;
    pw.zeichnung_geaendert = 1;
    return n;
}

// Unlike a new layer, a new sub-layer needs no saving of the previous one: the layer stays the
// same and its remembered sub-layer simply becomes the new one.
int unterebene_anlegen(const QString& name)
{
    const int l = pw.aktuelle_ebene;
    const int s = erste_freie_unterebene(l);
    if (s == 0) return 0;
    pw.unterebenennamen[size_t(l)][size_t(s)] = name.isEmpty() ? unterebene_standardname(s) : name;
    pw.ebenenschutz[unterindex(l, s)] = 0;
    pw.ebenensichtbarkeit[unterindex(l, s)] = 0;
    pw.aktuelle_unterebene = uint8_t(s);
    pw.aktuelle_unterebenen[size_t(l)] = uint8_t(s);
    pw.zeichnung_geaendert = 1;
    return s;
}

void ebene_umbenennen(int l, const QString& name)
{
    if (!ebenennummer(l)) return;
    pw.ebenennamen[size_t(l)] = name.isEmpty() ? ebene_standardname(l) : name;
    pw.zeichnung_geaendert = 1;
}

void unterebene_umbenennen(int l, int s, const QString& name)
{
    if (!ebenennummer(l) || !unterebenennummer(s) || name.isEmpty()) return;
    pw.unterebenennamen[size_t(l)][size_t(s)] = name;
    pw.zeichnung_geaendert = 1;
}

// An own scale of 0 and an invalid layer number both fall through to the drawing scale.
double ebenenmassstab_wirksam(int l)
{
    const double m = ebenennummer(l) ? pw.ebenenmassstab[size_t(l)] : 0;
    return m != 0 ? m : pw.massstab;
}

double anzeigefaktor()
{
    const double f = pw.einheitenfaktor * ebenenmassstab_wirksam(pw.aktuelle_ebene);
    // A zero, negative, infinite or NaN product is replaced by 1, so callers can also divide by
    // the result.
    return f > 0 && std::isfinite(f) ? f : 1;
}

// The table entry is always updated for a valid layer, but elements are touched only when the
// effective scale differs. Giving a layer its own scale of 50 while the drawing scale is already
// 50 therefore marks the drawing changed and still returns false.
bool ebenenmassstab_aendern(int l, double neuer_massstab)
{
    if (!ebenennummer(l)) return false;
    // Must be read before the table is written; afterwards the old effective scale can no longer
    // be found.
    const double alt = ebenenmassstab_wirksam(l);
    pw.ebenenmassstab[size_t(l)] = neuer_massstab > 0 ? neuer_massstab : 0;
    pw.zeichnung_geaendert = 1;
    const double neu = ebenenmassstab_wirksam(l);
    if (neu <= 0 || alt <= 0 || alt == neu) return false;

    // Exactly the elements on the layer, never a whole group: a group
    // spanning layers of other scales keeps its other members as they are,
    // and nothing is scaled twice.
    auswahl_aufheben_ohne_neuzeichnen();
    bool etwas = false;
    for (int32_t p = 1; p <= pw.einfuegeposition; ++p) {
        if (!objekt_aktuell(p) || !traegt_ebene(p)) continue;
        // A group start carries a layer byte as well, but marking it would bring the group itself
        // into the selection instead of single members.
        if (objektart_lesen(p) == art_gruppenanfang) continue;
        uint8_t e = 0;
        ebene_lesen(p, e);
        if (e != l) continue;
        auswahlmarke_setzen(p, 1);
        etwas = true;
    }
    if (!etwas) return false;
    pw.auswahl_vorhanden = 1;
    // Taken once, after marking and before the first move, so that both moves and the scaling
    // belong to one undo step.
    aenderungskopie_anlegen();
    // World length times scale must stay constant. Going from 50 to 100 gives f = 0.5: a length of
    // 200 becomes 100, and 200 * 50 = 100 * 100.
    const double f = alt / neu;
    // Shifts the user origin to 0, 0 for the scaling; the opposite move below puts it back, so
    // that point stays fixed.
    auswahl_verschieben(-pw.nullpunkt_x, -pw.nullpunkt_y);
    // The flag is raised for the scaling alone and must be lowered again right after it, or later
    // ordinary scalings would run with it set.
    modellwerte.massstabsaenderung_aktiv = 1;
    auswahl_skalieren(f, f);
    modellwerte.massstabsaenderung_aktiv = 0;
    auswahl_verschieben(pw.nullpunkt_x, pw.nullpunkt_y);
    auswahl_aufheben_ohne_neuzeichnen();
    return true;
}

namespace {
struct Twerkzeuglaengen {
    double massstab = 0; // the scale the lengths are meant at; 0: not noted yet
    // A counter, not a flag, so that nested holders work: rescaling resumes only when the last one
    // is destroyed.
    int gehalten = 0;
};
Twerkzeuglaengen werkzeuglaengen;
} // namespace
DRALMIN_ZUSTAND_REGISTRIEREN(werkzeuglaengen)

void werkzeuglaengen_nachfuehren()
{
    auto& w = werkzeuglaengen;
    if (w.gehalten > 0) return;
    const double neu = ebenenmassstab_wirksam(pw.aktuelle_ebene);
    if (!(neu > 0) || !std::isfinite(neu)) return;
    const double alt = w.massstab;
    // Noted before the tests below, so the first call, with alt still 0, records the scale and
    // leaves the lengths alone.
    w.massstab = neu;
    if (!(alt > 0) || alt == neu) return;
    // From scale 50 to 100 a fillet radius of 20 becomes 10, which is 1000 in real size both
    // times.
    const double f = alt / neu;
    pw.abrundungsradius *= f;
    pw.fasenlaenge *= f;
    pw.konstruktionsabstand *= f;
    pw.hilfslinienabstand *= f;
}

void werkzeuglaengen_massstab_merken()
{
    // Zero makes the next call behave like the very first one. Under a holder the zero stays, and
    // the first call after the hold notes the scale.
    werkzeuglaengen.massstab = 0;
    werkzeuglaengen_nachfuehren();
}

Twerkzeuglaengen_halten::Twerkzeuglaengen_halten() { ++werkzeuglaengen.gehalten; }
Twerkzeuglaengen_halten::~Twerkzeuglaengen_halten() { --werkzeuglaengen.gehalten; }

void ebene_schuetzen(int l, bool an)
{
    if (!ebenennummer(l)) return;
    pw.ebenenschutz[size_t(l)] = an ? 1 : 0;
    pw.zeichnung_geaendert = 1;
}

void unterebene_schuetzen(int l, int s, bool an)
{
    if (!ebenennummer(l) || !unterebenennummer(s)) return;
    pw.ebenenschutz[unterindex(l, s)] = an ? 1 : 0;
    pw.zeichnung_geaendert = 1;
}

bool ebene_geschuetzt(int l) { return ebenennummer(l) && pw.ebenenschutz[size_t(l)] != 0; }

// Reports the sub-layer's own flag only; protection of the whole layer is a separate entry that
// callers must ask for with ebene_geschuetzt.
bool unterebene_geschuetzt(int l, int s)
{
    return ebenennummer(l) && unterebenennummer(s) && pw.ebenenschutz[unterindex(l, s)] != 0;
}

void ebene_aktuell_setzen(int l)
{
    if (!ebene_vorhanden(l)) return;
    // Storing comes before the lookup below, so choosing the layer that is already current reads
    // back the same sub-layer.
    if (ebenennummer(pw.aktuelle_ebene)) pw.aktuelle_unterebenen[pw.aktuelle_ebene] = pw.aktuelle_unterebene;
    pw.aktuelle_ebene = uint8_t(l);
    int s = pw.aktuelle_unterebenen[size_t(l)];
    // The remembered number can be 0 or name a sub-layer that no longer exists.
    if (!unterebene_vorhanden(l, s)) s = 1;
    pw.aktuelle_unterebene = uint8_t(s);
}

void unterebene_aktuell_setzen(int s)
{
    const int l = pw.aktuelle_ebene;
    if (!unterebene_vorhanden(l, s)) return;
    pw.aktuelle_unterebene = uint8_t(s);
    pw.aktuelle_unterebenen[size_t(l)] = uint8_t(s);
}

// Swaps every table row of the two layers and then renumbers whatever refers to them, so the user
// stays on the same layer under its new number.
void ebenen_tauschen(int a, int b)
{
    if (!ebenennummer(a) || !ebenennummer(b) || a == b) return;
    const size_t x = size_t(a), y = size_t(b);
    std::swap(pw.ebenennamen[x], pw.ebenennamen[y]);
    std::swap(pw.ebenenmassstab[x], pw.ebenenmassstab[y]);
    std::swap(pw.ebenensichtbarkeit[x], pw.ebenensichtbarkeit[y]);
    std::swap(pw.ebenenschutz[x], pw.ebenenschutz[y]);
    std::swap(pw.aktuelle_unterebenen[x], pw.aktuelle_unterebenen[y]);
    std::swap(pw.unterebenenanzeigemodus[x], pw.unterebenenanzeigemodus[y]);
    for (int s = 1; s <= unterebenenanzahl; ++s) {
        std::swap(pw.unterebenennamen[x][size_t(s)], pw.unterebenennamen[y][size_t(s)]);
        std::swap(pw.ebenensichtbarkeit[unterindex(a, s)], pw.ebenensichtbarkeit[unterindex(b, s)]);
        std::swap(pw.ebenenschutz[unterindex(a, s)], pw.ebenenschutz[unterindex(b, s)]);
    }
    // Maps a to b and b to a: with 2 and 5, a 2 becomes 5, a 5 becomes 2 and a 3 stays. The else
    // matters, as a number just changed to b would otherwise be changed back.
    auto folgen = [a, b](uint8_t& n) {
        if (n == a)
            n = uint8_t(b);
        else if (n == b)
            n = uint8_t(a);
    };
    folgen(pw.aktuelle_ebene);
    // The remembered sub-layers were swapped above, so the entry at the new number belongs to the
    // layer that was current before.
    int s = pw.aktuelle_unterebenen[pw.aktuelle_ebene];
    pw.aktuelle_unterebene = uint8_t(unterebene_vorhanden(pw.aktuelle_ebene, s) ? s : 1);

    // Every position, undone versions included.
    for (int32_t p = 1; p <= pw.objektanzahl; ++p) {
        if (!traegt_ebene(p)) continue;
        uint8_t e = 0;
        ebene_lesen(p, e);
        if (e == a)
            ebene_setzen(p, uint8_t(b));
        else if (e == b)
            ebene_setzen(p, uint8_t(a));
    }
    // Views are counted from 1, and the vector may be shorter than the nominal number of views.
    for (int v = 1; v <= ansichtenanzahl && size_t(v) < pw.ansichten.size(); ++v) {
        Tansichtdaten& d = pw.ansichten[size_t(v)];
        std::swap(d.ebenensichtbarkeit[x], d.ebenensichtbarkeit[y]);
        for (int t = 1; t <= unterebenenanzahl; ++t)
            std::swap(d.ebenensichtbarkeit[unterindex(a, t)], d.ebenensichtbarkeit[unterindex(b, t)]);
        std::swap(d.aktuelle_unterebenen[x], d.aktuelle_unterebenen[y]);
        std::swap(d.unterebenenanzeigemodus[x], d.unterebenenanzeigemodus[y]);
        folgen(d.aktuelle_ebene);
    }
    pw.zeichnung_geaendert = 1;
}

void unterebenen_tauschen(int l, int a, int b)
{
    if (!ebenennummer(l) || !unterebenennummer(a) || !unterebenennummer(b) || a == b) return;
    std::swap(pw.unterebenennamen[size_t(l)][size_t(a)], pw.unterebenennamen[size_t(l)][size_t(b)]);
    std::swap(pw.ebenensichtbarkeit[unterindex(l, a)], pw.ebenensichtbarkeit[unterindex(l, b)]);
    std::swap(pw.ebenenschutz[unterindex(l, a)], pw.ebenenschutz[unterindex(l, b)]);
    auto folgen = [a, b](uint8_t& n) {
        if (n == a)
            n = uint8_t(b);
        else if (n == b)
            n = uint8_t(a);
    };
    // The live sub-layer number refers to the current layer only, whereas the remembered one
    // belongs to l and follows in any case.
    if (pw.aktuelle_ebene == l) folgen(pw.aktuelle_unterebene);
    folgen(pw.aktuelle_unterebenen[size_t(l)]);
    for (int32_t p = 1; p <= pw.objektanzahl; ++p) {
        if (!traegt_ebene(p)) continue;
        uint8_t e = 0, u = 0;
        ebene_lesen(p, e);
        // Sub-layer numbers repeat on every layer, so elements elsewhere with the same sub-layer
        // number must be left alone.
        if (e != l) continue;
        unterebene_lesen(p, u);
        if (u == a)
            objekt_unterebene_setzen(p, uint8_t(b));
        else if (u == b)
            objekt_unterebene_setzen(p, uint8_t(a));
    }
    for (int v = 1; v <= ansichtenanzahl && size_t(v) < pw.ansichten.size(); ++v) {
        Tansichtdaten& d = pw.ansichten[size_t(v)];
        std::swap(d.ebenensichtbarkeit[unterindex(l, a)], d.ebenensichtbarkeit[unterindex(l, b)]);
        folgen(d.aktuelle_unterebenen[size_t(l)]);
    }
    pw.zeichnung_geaendert = 1;
}

// Removes the elements first, then renumbers those that remain, then shifts views and tables down
// by one. The number l afterwards names the former layer l + 1, if there was one.
bool ebene_loeschen(int l, int16_t laufende_funktion)
{
    if (!ebene_vorhanden(l) || ebenen_zaehlen() < 2) return false;
    // The layer's elements go for good, then everything above moves down.
    auswahl_aufheben_ohne_neuzeichnen();
    for (int32_t p = 1; p <= pw.einfuegeposition; ++p) {
        if (!objekt_aktuell(p) || !traegt_ebene(p) || objektart_lesen(p) == art_gruppenanfang) continue;
        uint8_t e = 0;
        ebene_lesen(p, e);
        if (e == l) auswahlmarke_setzen(p, 1), pw.auswahl_vorhanden = 1;
    }
    if (pw.auswahl_vorhanden) auswahl_entfernen(laufende_funktion);
    auswahl_aufheben_ohne_neuzeichnen();
    ebenennummern_nachruecken(uint8_t(l));
    // Views keep their own per-layer entries; without the same shift they would apply them to the
    // wrong layers.
    for (int v = 1; v <= 24 && size_t(v) < pw.ansichten.size(); ++v) {
        Tansichtdaten& d = pw.ansichten[size_t(v)];
        for (int j = l; j < ebenenanzahl; ++j) {
            d.ebenensichtbarkeit[size_t(j)] = d.ebenensichtbarkeit[size_t(j + 1)];
            for (int s = 1; s <= unterebenenanzahl; ++s)
                d.ebenensichtbarkeit[unterindex(j, s)] = d.ebenensichtbarkeit[unterindex(j + 1, s)];
            d.unterebenenanzeigemodus[size_t(j)] = d.unterebenenanzeigemodus[size_t(j + 1)];
            d.aktuelle_unterebenen[size_t(j)] = d.aktuelle_unterebenen[size_t(j + 1)];
        }
    }
    // Runs upwards so that each row is read before it is overwritten. Deleting layer 2 copies 3 to
    // 2, 4 to 3 and finally 64 to 63.
    for (int j = l; j < ebenenanzahl; ++j) {
        const size_t x = size_t(j), y = size_t(j + 1);
        pw.ebenennamen[x] = pw.ebenennamen[y];
        pw.unterebenennamen[x] = pw.unterebenennamen[y];
        for (int s = 1; s <= unterebenenanzahl; ++s) {
            pw.ebenensichtbarkeit[unterindex(j, s)] = pw.ebenensichtbarkeit[unterindex(j + 1, s)];
            pw.ebenenschutz[unterindex(j, s)] = pw.ebenenschutz[unterindex(j + 1, s)];
        }
        pw.aktuelle_unterebenen[x] = pw.aktuelle_unterebenen[y];
        pw.ebenenmassstab[x] = pw.ebenenmassstab[y];
        pw.ebenensichtbarkeit[x] = pw.ebenensichtbarkeit[y];
        pw.unterebenenanzeigemodus[x] = pw.unterebenenanzeigemodus[y];
        pw.ebenenschutz[x] = pw.ebenenschutz[y];
    }
    // The shift leaves row 64 as a second copy of row 63; clearing its name is what makes the
    // number free again.
    pw.ebenennamen[ebenenanzahl].clear();
    unterebenen_leeren(ebenenanzahl);
    pw.ebenenschutz[ebenenanzahl] = 0;
    pw.ebenenmassstab[ebenenanzahl] = 0;
    // With layer 2 deleted, a current 5 becomes 4. A current 2 stays, now naming the former layer
    // 3, unless 2 was the highest; then it falls to 1.
    if (pw.aktuelle_ebene > l || !ebene_vorhanden(pw.aktuelle_ebene)) pw.aktuelle_ebene--;
    const int s = pw.aktuelle_unterebenen[pw.aktuelle_ebene];
    pw.aktuelle_unterebene = uint8_t(unterebene_vorhanden(pw.aktuelle_ebene, s) ? s : 1);
    pw.zeichnung_geaendert = 1;
    return true;
}

bool unterebene_loeschen(int s, int16_t laufende_funktion)
{
    const int l = pw.aktuelle_ebene;
    if (!unterebene_vorhanden(l, s)) return false;
    // A layer never stays behind without sub-layers, so removing the last one removes the layer,
    // provided another layer exists.
    if (unterebenen_zaehlen(l) < 2) {
        if (ebenen_zaehlen() < 2) return false;
        return ebene_loeschen(l, laufende_funktion);
    }
    auswahl_aufheben_ohne_neuzeichnen();
    for (int32_t p = 1; p <= pw.einfuegeposition; ++p) {
        if (!objekt_aktuell(p) || !traegt_ebene(p) || objektart_lesen(p) == art_gruppenanfang) continue;
        uint8_t e = 0, u = 0;
        ebene_lesen(p, e);
        unterebene_lesen(p, u);
        if (e == l && u == s) auswahlmarke_setzen(p, 1), pw.auswahl_vorhanden = 1;
    }
    if (pw.auswahl_vorhanden) auswahl_entfernen(laufende_funktion);
    auswahl_aufheben_ohne_neuzeichnen();
    unterebenennummern_nachruecken(uint8_t(s));
    for (int v = 1; v <= 24 && size_t(v) < pw.ansichten.size(); ++v) {
        Tansichtdaten& d = pw.ansichten[size_t(v)];
        for (int t = s; t < unterebenenanzahl; ++t)
            d.ebenensichtbarkeit[unterindex(l, t)] = d.ebenensichtbarkeit[unterindex(l, t + 1)];
    }
    // Only the row of this layer moves, upwards for the same reason as when a layer is deleted;
    // other layers keep their sub-layer numbers.
    for (int t = s; t < unterebenenanzahl; ++t) {
        pw.unterebenennamen[size_t(l)][size_t(t)] = pw.unterebenennamen[size_t(l)][size_t(t + 1)];
        pw.ebenensichtbarkeit[unterindex(l, t)] = pw.ebenensichtbarkeit[unterindex(l, t + 1)];
        pw.ebenenschutz[unterindex(l, t)] = pw.ebenenschutz[unterindex(l, t + 1)];
    }
    pw.unterebenennamen[size_t(l)][unterebenenanzahl].clear();
    pw.ebenenschutz[unterindex(l, unterebenenanzahl)] = 0;
    if (pw.aktuelle_unterebene > s || !unterebene_vorhanden(l, pw.aktuelle_unterebene)) pw.aktuelle_unterebene--;
    if (pw.aktuelle_unterebene < 1) pw.aktuelle_unterebene = 1;
    // The remembered entry must follow, or coming back to this layer later would select the number
    // from before the shift.
    pw.aktuelle_unterebenen[size_t(l)] = pw.aktuelle_unterebene;
    pw.zeichnung_geaendert = 1;
    return true;
}

} // namespace model
