// Undo keeps no log: every version of an element stays in the drawing as its
// own position, and two signed bytes per position (step and swap) say when it
// appeared and when it was replaced. Undo and redo exchange the two bytes of
// the positions of one step.

#include <algorithm>
#include <cstring>
#include <vector>

#include "model/datensatzbesuch.h"
#include "model/objektspeicher.h"
#include "model/speicherpruefung.h"
#include "model/funktionen.h"
#include "model/modellwerte.h"
#include "model/programmwerte.h"
#include "model/raumindex.h"
#include "model/speicher_intern.h"
#include "platform/oberflaeche.h"
#include "platform/waechter.h"

namespace model {

using namespace intern;

void schritte_zuruecksetzen()
{
    std::fill(speicher.undostufen.begin(), speicher.undostufen.end(), int8_t(0));
    std::fill(speicher.undotausch.begin(), speicher.undotausch.end(), int8_t(0));
    ++speicher.undostand;
    pw.undoschritt = 0;
    pw.redoschritt = 0;
    undoknoepfe_melden(false, false);
}

namespace {
int8_t positiv_senken(int8_t v)
{
    if (v > 0) return int8_t(std::max(1, v - 10));
    if (v < 0) return int8_t(v + 10 >= 0 ? -1 : v + 10);
    return 0;
}
} // namespace

void schritt_beginnen()
{
    pw.undoschritt = int8_t(pw.undoschritt + 1);
    if (pw.undoschritt <= pw.redoschritt) redozweig_verwerfen();
    pw.redoschritt = pw.undoschritt;
    // Steps are signed bytes: the depth is kept to at most 100 so that the
    // renumbering below holds every step under 127.
    const int tiefe = std::min<int>(pw.undotiefe, 100);
    if (pw.undoschritt > tiefe + 10) {
        auto& s = speicher;
        for (int32_t p = 1; p <= pw.objektanzahl; ++p) {
            s.undostufen[size_t(p)] = positiv_senken(s.undostufen[size_t(p)]);
            s.undotausch[size_t(p)] = positiv_senken(s.undotausch[size_t(p)]);
        }
        ++s.undostand;
        pw.undoschritt = int8_t(pw.undoschritt - 10);
        pw.redoschritt = int8_t(pw.redoschritt - 10);
    }
    versionen_bereinigen();
    undoknoepfe_melden(true, false);
}

void schritt_zurueck()
{
    const bool durchgelaufen = platform::waechter("model/undo/schritt_zurueck", [&] {
        if (pw.undoschritt > 0) {
            const int8_t s = pw.undoschritt;
            pw.undoschritt = int8_t(s - 1);
            auto& sp = speicher;
            int8_t* stufe = sp.undostufen.data();
            int8_t* tausch = sp.undotausch.data();
            const int8_t m = int8_t(-s);
            for (int32_t p = 1; p <= pw.objektanzahl; ++p) {
                if (stufe[p] == m || tausch[p] == m) std::swap(stufe[p], tausch[p]);
            }
            ++sp.undostand;
        }
        // Step 1 cannot be undone once there are further steps.
        const bool zurueck = !(pw.undoschritt == 0 || (pw.undoschritt == 1 && pw.redoschritt > 1));
        undoknoepfe_melden(zurueck, true);
    });
    if (!durchgelaufen) {
        // Only the button hook can throw here, after the swap; an emergency copy is kept all the same.
        notsicherung_speichern();
    }    speicher_nach_schritt_pruefen();
}

void schritt_vor()
{
    const bool durchgelaufen = platform::waechter("model/undo/schritt_vor", [&] {
        bool zurueck = speicher.undo_moeglich;
        if (pw.undoschritt < pw.redoschritt) {
            pw.undoschritt = int8_t(pw.undoschritt + 1);
            const int8_t m = int8_t(-pw.undoschritt);
            int8_t* stufe = speicher.undostufen.data();
            int8_t* tausch = speicher.undotausch.data();
            for (int32_t p = 1; p <= pw.objektanzahl; ++p) {
                if (tausch[p] == m || stufe[p] == m) std::swap(stufe[p], tausch[p]);
            }
            ++speicher.undostand;
            zurueck = true;
        }
        undoknoepfe_melden(zurueck, pw.undoschritt != pw.redoschritt && speicher.redo_moeglich);
    });
    if (!durchgelaufen) {
        // As in undo: only the button hook can throw, after the swap.
        notsicherung_speichern();
    }    speicher_nach_schritt_pruefen();
}

void schritt_verwerfen()
{
    if (pw.undoschritt <= 0 || pw.undoschritt != pw.redoschritt) return;
    const int8_t s = pw.undoschritt;
    schritt_zurueck();
    // As a new step would: the undone step's versions go for good.
    pw.undoschritt = s;
    redozweig_verwerfen();
    pw.redoschritt = s;
    versionen_bereinigen();
    pw.undoschritt = pw.redoschritt = int8_t(s - 1);
    ++speicher.undostand;
    undoknoepfe_melden(pw.undoschritt > 0, false);
}

void auswahl_loeschen()
{
    schritt_beginnen();
    const int8_t s = pw.undoschritt;
    auto& sp = speicher;
    for (int32_t p = 0; p <= pw.objektanzahl; ++p) {
        if (sp.markierungen[size_t(p)]) {
            sp.undotausch[size_t(p)] = sp.undostufen[size_t(p)];
            sp.undostufen[size_t(p)] = int8_t(-s);
            sp.markierungen[size_t(p)] = 0;
        }
    }
    // Groups left empty go with their elements: a current group begin whose
    // next current element is a group end.
    int32_t vorige = 0;
    for (int32_t p = 1; p <= pw.objektanzahl; ++p) {
        if (!objekt_aktuell(p)) continue;
        if (vorige && sp.objektarten[size_t(p)] == art_gruppenende && sp.objektarten[size_t(vorige)] == art_gruppenanfang) {
            for (int32_t q : {vorige, p}) {
                sp.undotausch[size_t(q)] = sp.undostufen[size_t(q)];
                sp.undostufen[size_t(q)] = int8_t(-s);
            }
        }
        vorige = p;
    }
    ++sp.undostand;
    modellwerte.kopie_funktionsnummer = -1;
    pw.zeichnung_geaendert = 1;
}

namespace {
// Appends an exact copy of the element at q (whose record is in its table).
bool element_kopieren(int32_t q)
{
    auto& sp = speicher;
    const Tobjektart art = sp.objektarten[size_t(q)];
    const int32_t quellslot = sp.objektindex[size_t(q)];
    if (art == art_gruppenende) return gruppenende_hinzufuegen();
    bool ok = false;
    bool bekannt = false;
    mit_tabelle(art, [&](auto& t) {
        bekannt = true;
        const int32_t start = ist_linienart(art) ? linien_startslot() : 1;
        const int32_t slot = element_anlegen(t, art, ist_linienart(art), start);
        if (!slot) return;
        if (t.belegt(quellslot)) t.eintraege[size_t(slot)] = t.eintraege[size_t(quellslot)];
        ok = true;
    });
    if (!bekannt) {
        // A kind without a table: keep the position with kind and no record.
        if (!position_oeffnen(false)) return false;
        sp.objektarten[size_t(pw.einfuegeposition)] = art;
        sp.objektindex[size_t(pw.einfuegeposition)] = 0;
        ok = true;
    }
    return ok;
}
} // namespace

void aenderungskopie_anlegen(int laufende_funktion)
{
    auto& o = platform::oberflaeche();
    o.wartecursor(true);
    const bool weiter_am_ziehen = modellwerte.kopie_funktionsnummer == laufende_funktion &&
                                  laufende_funktion == fnr::verschieben && pw.strg_klick != 1;
    const TColor farbe = pw.linienfarbe;
    const int16_t stil = pw.aktueller_linienstil;
    const uint8_t stift = pw.aktueller_stift;
    int32_t n = 0;
    bool kopien_hinten = false;
    const bool durchgelaufen = platform::waechter("model/undo/aenderungskopie_anlegen", [&] {
        if (!weiter_am_ziehen && pw.einfuegeposition > 0) {
            schritt_beginnen();
            const int8_t s = pw.undoschritt;
            auto& sp = speicher;
            // The runs of selected positions; each gets its copies right behind it.
            struct Lauf {
                int32_t p, e;
            };
            std::vector<Lauf> laeufe;
            n = pw.objektanzahl;
            for (int32_t p = 1; p <= n; ++p) {
                if (!sp.markierungen[size_t(p)]) continue;
                int32_t e = p;
                while (e + 1 <= n && sp.markierungen[size_t(e + 1)]) ++e;
                laeufe.push_back({p, e});
                p = e;
            }
            int32_t gesamt = 0;
            for (const Lauf& l : laeufe) gesamt += l.e - l.p + 1;
            while (n + gesamt >= sp.positionskapazitaet) {
                if (!positionen_erweitern()) throw std::bad_alloc();
            }
            // First every copy is appended behind the drawing, not yet
            // current: should a table fail to grow, the emergency save finds
            // the drawing whole and unchanged.
            kopien_hinten = true;
            for (const Lauf& l : laeufe) {
                for (int32_t q = l.p; q <= l.e; ++q) {
                    pw.einfuegeposition = pw.objektanzahl;
                    if (!element_kopieren(q)) throw std::bad_alloc();
                    const size_t k = size_t(pw.objektanzahl);
                    sp.undostufen[k] = 0;
                    sp.undotausch[k] = 0;
                    ++sp.undostand;
                    sp.markierungen[k] = 0;
                }
            }
            std::vector<Tobjektart> kopie_art(sp.objektarten.begin() + (n + 1), sp.objektarten.begin() + (n + 1 + gesamt));
            std::vector<int32_t> kopie_index(sp.objektindex.begin() + (n + 1), sp.objektindex.begin() + (n + 1 + gesamt));
            kopien_hinten = false;

            // Then everything moves up by the copies in front of it, in one
            // pass from the end (each block is moved once), and the copies
            // take their places behind their runs.
            auto bewegen = [&sp](int32_t von, int32_t bis, int32_t um) {
                if (bis < von || um == 0) return;
                const size_t a = size_t(von), anzahl = size_t(bis - von + 1);
                auto schieben = [&](auto& v) { std::memmove(&v[a + size_t(um)], &v[a], anzahl * sizeof(v[0])); };
                schieben(sp.objektarten);
                schieben(sp.objektindex);
                schieben(sp.fixierungen);
                schieben(sp.undostufen);
                ++sp.undostand;
                schieben(sp.undotausch);
                schieben(sp.markierungen);
                schieben(sp.markierungskopie);
                schieben(sp.teilmarkierungen);
                markierungsgrenze_senken(int32_t(a));
            };
            int32_t vorher = gesamt;
            for (size_t i = laeufe.size(); i-- > 0;) {
                const Lauf& l = laeufe[i];
                const int32_t m = l.e - l.p + 1;
                const int32_t bis = i + 1 < laeufe.size() ? laeufe[i + 1].p - 1 : n;
                bewegen(l.e + 1, bis, vorher);
                vorher -= m;
                bewegen(l.p, l.e, vorher);
            }
            int32_t versatz = 0;
            size_t c = 0;
            std::vector<int32_t> neue;
            neue.reserve(size_t(gesamt));
            for (const Lauf& l : laeufe) {
                const int32_t m = l.e - l.p + 1;
                for (int32_t q = l.e + versatz + 1; q <= l.e + versatz + m; ++q) neue.push_back(q);
                for (int32_t q = l.p + versatz; q <= l.e + versatz; ++q, ++c) {
                    const size_t k = size_t(q + m);
                    sp.objektarten[k] = kopie_art[c];
                    sp.objektindex[k] = kopie_index[c];
                    sp.undotausch[k] = sp.undostufen[size_t(q)];
                    sp.undostufen[k] = int8_t(-s);
                    sp.undostufen[size_t(q)] = s;
                    ++sp.undostand;
                    sp.undotausch[size_t(q)] = int8_t(-s);
                    sp.markierungen[k] = 0;
                    sp.markierungskopie[k] = 0;
                    sp.teilmarkierungen[k] = 0;
                    // The old version is locked as the element was, not as
                    // whatever stood at that index before.
                    sp.fixierungen[k] = sp.fixierungen[size_t(q)];
                }
                versatz += m;
            }
            pw.objektanzahl = n + gesamt;
            pw.einfuegeposition = pw.objektanzahl;
            raumindex_positionen_eingefuegt(neue);
            pw.linienfarbe = farbe;
            pw.aktueller_linienstil = stil;
            pw.aktueller_stift = stift;

            // Positions the tools remember follow the selection.
            // Nothing before the first run is selected.
            int32_t erste = 0, zweite = 0;
            for (int32_t q = laeufe.empty() ? 1 : laeufe.front().p; q <= pw.einfuegeposition && !zweite; ++q) {
                if (!sp.markierungen[size_t(q)]) continue;
                if (!erste)
                    erste = q;
                else
                    zweite = q;
            }
            if (pw.erstes_gewaehltes_element || pw.zweites_gewaehltes_element) {
                if (pw.zweites_gewaehltes_element != 0 && pw.erstes_gewaehltes_element >= pw.zweites_gewaehltes_element) {
                    pw.zweites_gewaehltes_element = erste;
                    pw.erstes_gewaehltes_element = zweite;
                } else {
                    pw.erstes_gewaehltes_element = erste;
                    pw.zweites_gewaehltes_element = zweite;
                }
            }
            if (modellwerte.drittes_gewaehltes_element) modellwerte.drittes_gewaehltes_element = erste;
            if (pw.fliesstext_bearbeitet) pw.fliesstext_bearbeitet = erste;
        }
        modellwerte.kopie_funktionsnummer = laufende_funktion;
    });
    if (!durchgelaufen) {
        // Copies not yet in place go again; the drawing stays as it was.
        raumindex_verwerfen();
        if (kopien_hinten) {
            for (int32_t p = n + 1; p <= pw.objektanzahl; ++p) objektdaten_freigeben(p);
            pw.objektanzahl = n;
        }
        pw.einfuegeposition = pw.objektanzahl;
        pw.linienfarbe = farbe;
        pw.aktueller_linienstil = stil;
        pw.aktueller_stift = stift;
        o.wartecursor(false);
        pw.zeichnung_geaendert = 1;
        notsicherung_speichern();
        return;
    }
    o.wartecursor(false);
    pw.zeichnung_geaendert = 1;
}

void redozweig_verwerfen()
{
    pw.dateivorgang = 1;
    const int8_t s = pw.undoschritt;
    auto& sp = speicher;
    if (pw.einfuegeposition == 1 && pw.objektanzahl == 1 && pw.redoschritt == 1) {
        if (sp.undotausch[1] <= -s) sp.undotausch[1] = 0;
        raumindex_verwerfen();
        objektdaten_freigeben(1);
        pw.einfuegeposition = 0;
        pw.objektanzahl = 0;
    } else {
        // Versions whose replacement was undone become plain again; the new
        // versions of undone steps go.
        positionen_kompaktieren(
            pw.objektanzahl,
            [&sp, s](int32_t p) {
                int8_t& t = sp.undotausch[size_t(p)];
                if (t <= -s) t = 0;
                return t >= s;
            },
            v_art | v_index | v_markierung | v_teilmarkierung | v_fixierung | v_undo);
    }
    if (pw.einfuegeposition > pw.objektanzahl) pw.einfuegeposition = pw.objektanzahl;
    pw.dateivorgang = 0;
}

void versionen_bereinigen()
{
    if (pw.objektanzahl <= 1) return;
    pw.dateivorgang = 1;
    auto& sp = speicher;
    const int32_t vorher = pw.objektanzahl;
    const int8_t redo = pw.redoschritt;
    auto weg = [&sp, redo](int32_t p) {
        const int8_t s = sp.undostufen[size_t(p)];
        return s == -1 || s >= redo;
    };
    // Mostly nothing goes: a plain scan finds the first version that does,
    // and the compaction starts there.
    int32_t erste = 1;
    while (erste <= vorher && !weg(erste)) ++erste;
    if (erste <= vorher)
        positionen_kompaktieren(pw.objektanzahl, weg,
                                v_art | v_index | v_markierung | v_teilmarkierung | v_fixierung | v_undo, erste);
    if (pw.einfuegeposition > pw.objektanzahl) pw.einfuegeposition = pw.objektanzahl;
    for (int32_t p = pw.objektanzahl + 1; p <= vorher; ++p) {
        sp.markierungen[size_t(p)] = 0;
        sp.teilmarkierungen[size_t(p)] = 0;
    }
    pw.dateivorgang = 0;
}

} // namespace model
