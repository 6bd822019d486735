/*
 * Answers whether the element at a position may be picked right now, and selects or locks elements
 * in bulk. The pick test is a chain of gates: lock, undo state, layer, sublayer, then the switches
 * for the element's kind. A group name is kept in modellwerte between calls, so a group's begin
 * has to be tested before its members. The selections by layer and sublayer bypass that test: they
 * walk the current elements with their own condition and hand a matching group to a shared walk
 * that marks it through to its end.
 */
#include "model/waehlbar.h"

#include <algorithm>

#include "model/elementzugriff.h"
#include "model/funktionen.h"
#include "model/modellwerte.h"
#include "model/objektspeicher.h"
#include "model/programmwerte.h"
#include "model/sichtbarkeit.h"
#include "platform/oberflaeche.h"

namespace model {

namespace {

bool aktuell(int32_t p)
{
    // A negative mark belongs to a version that was replaced, deleted or undone, a mark above
    // pw.undoschritt to an undone step. At step 2 the marks 1 and 2 pass, while 0, 3 and -2 fail.
    const int8_t s = undoschritt_lesen(p);
    return s > 0 && s <= pw.undoschritt;
}

int32_t walkende() { return std::min(pw.einfuegeposition, speicher.positionskapazitaet); }

uint8_t tabelle(const std::array<uint8_t, ebenentabellengroesse + 1>& t, int i)
{
    // An index outside the table reads as 0, which callers take as neither protected nor shown.
    // Sublayers use l * 64 + s, so layer 3 with sublayer 5 reads entry 197.
    return i >= 0 && i <= ebenentabellengroesse ? t[size_t(i)] : 0;
}

// Layer shown by the display mode alone.
bool ebene_nach_modus_gezeigt(int l)
{
    return pw.ebenenanzeigemodus == 1 || (pw.ebenenanzeigemodus == 2 && tabelle(pw.ebenensichtbarkeit, l) == 1);
}

bool unterebene_gezeigt(int l, int s, bool alles_zaehlt)
{
    // The two arrays below are indexed by l directly, without the range check tabelle has.
    if (l < 1 || l > ebenenanzahl) return false;
    const uint8_t modus = pw.unterebenenanzeigemodus[size_t(l)];
    return s == pw.aktuelle_unterebenen[size_t(l)] || modus == 1 || (alles_zaehlt && pw.alles_sichtbar == 1) ||
           (modus == 2 && tabelle(pw.ebenensichtbarkeit, l * 64 + s) == 1);
}

bool ist_symbolname(const QString& name)
{
    // Matches anywhere in the name and in any case: "Detail 4" counts because of "DET".
    const QString n = name.toUpper();
    for (const char* k : {"SYM", "DRS", "SY2", "DET"})
        if (n.contains(QLatin1String(k))) return true;
    return false;
}

bool art_sichtbar(int32_t p, Tobjektart a)
{
    if (const uint8_t* schalter = anzeigeschalter(a)) return *schalter != 0;
    // Hatch lines are offered only while hatches are shown.
    if (a == art_schraffurlinie) return pw.sichtbar_schraffuren != 0;
    if (a != art_linie && a != art_bogen && a != art_polygon && a != art_bezier && a != art_spline) return true;
    int16_t stil = 1;
    linienstil_lesen(p, stil);
    if (a == art_linie || a == art_bogen) {
        if (stil >= 50 && stil <= 69) {
            if (!pw.sichtbar_hilfslinien) return false;
        } else if (!pw.sichtbar_linien) {
            return false;
        }
    }
    // Arcs come through both blocks: with a negative style an arc needs sichtbar_linien above and
    // also the switch for its fill here. A missing hatch block or an empty hatch name makes the
    // fill a plain area.
    if (a != art_linie) {
        if (stil < 0) {
            const Tschraffurblock* s = schraffurblock(p);
            const bool schraffiert = s && !s->schraffurname.isEmpty();
            if (!schraffiert && !pw.sichtbar_flaechen) return false;
            if (schraffiert && !pw.sichtbar_schraffuren) return false;
        } else if (stil >= 1 && stil <= 49 && !pw.sichtbar_linien) {
            return false;
        }
    }
    return true;
}

// Selects the group beginning at p whole: p, its nested begins and ends, the
// matching end, and the members for which `nimmt` is true. Returns the
// position of the matching end (or the walk's end).
template <class F>
int32_t gruppe_durchlaufen(int32_t p, F&& nimmt)
{
    const int32_t ende = walkende();
    auswahlmarke_setzen(p, 1);
    // Depth counts open groups: begin, line, begin, end, end gives 1, 1, 2, 1, 0, so the walk
    // stops at the outer end and not at the nested one.
    int32_t tiefe = 1, i = p;
    while (tiefe > 0 && i < ende) {
        ++i;
        // Old versions of begins and ends stay in the drawing; counting them would unbalance the
        // depth.
        if (!aktuell(i)) continue;
        const Tobjektart a = objektart_lesen(i);
        if (a == art_gruppenanfang) {
            ++tiefe;
            auswahlmarke_setzen(i, 1);
        } else if (a == art_gruppenende) {
            --tiefe;
            auswahlmarke_setzen(i, 1);
        } else if (nimmt(i)) {
            auswahlmarke_setzen(i, 1);
        }
    }
    return i;
}

} // namespace

uint8_t objekt_waehlbar(int32_t p, int32_t verschachtelung, int16_t laufende_funktion)
{
    if (p < 1 || p > speicher.positionskapazitaet) return 0;
    // Lifts the element lock and the layer and sublayer protection, but none of the visibility
    // checks.
    const bool frei = modellwerte.erweiterte_suche == 1 || pw.fixierte_waehlbar == 1;
    if (fixiermarke_lesen(p) && !frei) return 0;
    if (!aktuell(p)) return 0;

    uint8_t l = 1;
    ebene_lesen(p, l);
    if (tabelle(pw.ebenenschutz, l) && !frei) return 0;
    const bool hilfslinie = objekt_ist_hilfslinie(p);
    const int16_t f = laufende_funktion;
    // The select-all commands may pass the scope switches.
    const bool ausnahme = f == fnr::alle_sichtbaren_auswaehlen && pw.auswahlgrenzen_ausnahme == 1;
    const bool ebene_gezeigt = ebene_nach_modus_gezeigt(l) || pw.alles_sichtbar == 1;
    bool ebene_ok = l == pw.aktuelle_ebene || (hilfslinie && !pw.hilfslinien_auf_ebenen) ||
                    ((modellwerte.klickauswahl_aktiv == 1 || modellwerte.erweiterte_suche == 1 || pw.auswahl_sichtbare_ebenen == 1 ||
                      ausnahme) &&
                     ebene_gezeigt) ||
                    // A construction or editing tool chosen from its panel.
                    ((f == pw.letzte_werkzeugfunktion || f == pw.letzte_konstruktionsfunktion) &&
                     ebene_nach_modus_gezeigt(l));
    if (!ebene_ok) return 0;

    bool unterebene_ok = true;
    if (!hilfslinie) {
        uint8_t s = 1;
        unterebene_lesen(p, s);
        if (tabelle(pw.ebenenschutz, l * 64 + s) && !frei) {
            // No return yet, because a group begin must still leave its name below for the members
            // tested after it.
            unterebene_ok = false;
        } else {
            // The exception skips only these scope switches; the sublayer must still be shown.
            if (!ausnahme) {
                if (l == pw.aktuelle_ebene && s == pw.aktuelle_unterebene)
                    unterebene_ok = pw.auswahl_aktive_unterebene == 1 || modellwerte.erweiterte_suche == 1;
                else if (l == pw.aktuelle_ebene)
                    unterebene_ok = pw.auswahl_sichtbare_unterebenen == 1 || modellwerte.erweiterte_suche == 1 ||
                                    modellwerte.klickauswahl_aktiv == 1;
                else
                    unterebene_ok = pw.auswahl_sichtbare_ebenen == 1 || modellwerte.erweiterte_suche == 1 ||
                                    modellwerte.klickauswahl_aktiv == 1;
            }
            if (unterebene_ok) unterebene_ok = unterebene_gezeigt(l, s, true);
        }
    }
    const Tobjektart a = objektart_lesen(p);
    // Deeper begins leave the name alone, so nested members are judged by the name of the outer
    // group.
    if (a == art_gruppenanfang && (verschachtelung == 0 || verschachtelung == 1))
        modellwerte.gruppenname_merker = gruppenname_lesen(p);
    if (!unterebene_ok) return 0;
    if (verschachtelung > 0 && pw.sichtbar_symbole == 0 && ist_symbolname(modellwerte.gruppenname_merker)) return 0;
    return art_sichtbar(p, a) ? 1 : 0;
}

void auswahl_fixieren()
{
    const int32_t n = std::min(pw.objektanzahl, speicher.positionskapazitaet);
    for (int32_t p = 1; p <= n; ++p)
        if (auswahlmarke_lesen(p)) fixiermarke_setzen(p, 1);
}

void fixierung_loesen()
{
    const int32_t n = std::min(pw.objektanzahl, speicher.positionskapazitaet);
    // Covers old versions too: undo swaps only the step marks, so a lock left on one would return
    // with it.
    for (int32_t p = 1; p <= n; ++p) fixiermarke_setzen(p, 0);
}

void unterebene_auswaehlen(uint8_t s, int16_t laufende_funktion)
{
    // Cleared before the early return, so an empty drawing also reports no selection.
    pw.auswahl_vorhanden = 0;
    if (pw.einfuegeposition <= 0) return;
    auswahl_aufheben(laufende_funktion);
    platform::oberflaeche().rahmenloeschen();
    auto auf_unterebene = [s](int32_t i) {
        uint8_t l = 0, u = 0;
        ebene_lesen(i, l);
        unterebene_lesen(i, u);
        return l == pw.aktuelle_ebene && u == s;
    };
    const int32_t ende = walkende();
    for (int32_t p = 1; p <= ende; ++p) {
        if (!aktuell(p) || !auf_unterebene(p)) continue;
        const Tobjektart a = objektart_lesen(p);
        if (a == art_gruppenanfang) {
            // Continues behind the matching end. If the begin does not match, the group is not
            // skipped and its members are tested one by one.
            p = gruppe_durchlaufen(p, auf_unterebene);
            pw.auswahl_vorhanden = 1;
        } else if (a != art_gruppenende) {
            auswahlmarke_setzen(p, 1);
            pw.auswahl_vorhanden = 1;
        }
    }
}

void ebene_auswaehlen(uint8_t l, uint8_t nur_sichtbare)
{
    if (pw.einfuegeposition <= 0) return;
    platform::oberflaeche().rahmenloeschen();
    auto passt = [l, nur_sichtbare](int32_t i) {
        uint8_t e = 0, u = 0;
        ebene_lesen(i, e);
        if (e != l) return false;
        if (!nur_sichtbare) return true;
        unterebene_lesen(i, u);
        // With false, pw.alles_sichtbar does not make a hidden sublayer count as shown.
        return unterebene_gezeigt(l, u, false);
    };
    const int32_t ende = walkende();
    for (int32_t p = 1; p <= ende; ++p) {
        if (!aktuell(p) || !passt(p)) continue;
        const Tobjektart a = objektart_lesen(p);
        if (a == art_gruppenanfang) {
            p = gruppe_durchlaufen(p, passt);
            pw.auswahl_vorhanden = 1;
        } else if (a != art_gruppenende) {
            auswahlmarke_setzen(p, 1);
            pw.auswahl_vorhanden = 1;
        }
    }
    // Guide lines that belong to no layer are taken out again. This pass goes by the mark alone,
    // so it also reaches group members and lines selected before the call.
    if (pw.hilfslinien_auf_ebenen || modellwerte.massstabsaenderung_aktiv) return;
    for (int32_t p = 1; p <= ende; ++p) {
        const Tobjektart a = objektart_lesen(p);
        if (!auswahlmarke_lesen(p) || (a != art_linie && a != art_bogen)) continue;
        int16_t stil = 1;
        linienstil_lesen(p, stil);
        if (stil >= 50) auswahlmarke_setzen(p, 0);
    }
}

} // namespace model
