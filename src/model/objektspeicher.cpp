/*
 * Keeps the drawing as parallel arrays indexed by position, where each position names a kind and a
 * slot in the record table of that kind. element_anlegen finds a slot, opens a position next to
 * pw.einfuegeposition and links the two; the datensatz functions walk back from position to slot
 * to record. Removal frees the record first and closes the gap afterwards, because freeing reads
 * kind and slot from the position. The element count and insert position live in pw and have to
 * change together with the arrays. Shifting positions also involves the spatial index and
 * undostand, on which derived data depends.
 */
#include "model/objektspeicher.h"
#include "model/anzeigestand.h"
#include "model/lesewachstum.h"
#include "model/modellwerte.h"
#include "model/raumindex.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "model/anschluesse.h"
#include "model/datensatzbesuch.h"
#include "model/elementzugriff.h"
#include "model/programmwerte.h"
#include "model/speicher_intern.h"
#include "platform/oberflaeche.h"
#include "platform/waechter.h"
#include "platform/zustand_leicht.h"

namespace model {

Tobjektspeicher speicher;
namespace {
void speicher_leicht_zuruecksetzen();
// The bool exists so that the registration runs during static initialisation. Two resets are
// handed over: one replaces the whole store and gives its memory back, the other empties it and
// keeps the capacity.
[[maybe_unused]] const bool speicher_registriert =
    platform::zustand_registrieren([] { speicher = Tobjektspeicher{}; }, speicher_leicht_zuruecksetzen);
} // namespace

namespace {
// Number of Tlesewachstum guards alive. A count instead of a flag lets guards nest: the throwing
// mode ends when the outermost one is destroyed.
int lesevorgaenge = 0;
}

Tlesewachstum::Tlesewachstum() { ++lesevorgaenge; }
Tlesewachstum::~Tlesewachstum() { --lesevorgaenge; }

namespace intern {

// Called from the catch blocks of the growth routines. While a guard is alive the exception goes
// on to the reader, so those routines then throw instead of returning false; otherwise the
// emergency save runs and they return false.
void wachstum_fehlgeschlagen()
{
    if (lesevorgaenge > 0) throw std::bad_alloc();
    // The emergency save writes the drawing and closes the main window; the
    // add that asked for the growth is refused by its caller.
    notsicherung_speichern();
}

namespace {
// Vectors grow geometrically underneath so that the step-wise growth of the
// tables stays cheap on very large drawings.
template <class V>
void vektor_groesse(V& v, size_t n)
{
    // Takes the larger of the request and one and a half times the present capacity. From a
    // capacity of 196606, a request for 262141 entries reserves 294909, so the next step needs no
    // move.
    if (v.capacity() < n) v.reserve(std::max(n, v.capacity() + v.capacity() / 2));
    v.resize(n);
}

// Adds one growth step to a table. The line table goes from capacity 0 to 32767, which is 32768
// entries with slot 0 and exactly one block of 2^15 records.
template <class Tab>
bool tabelle_erweitern(Tab& t)
{
    try {
        const int64_t neu = int64_t(t.kapazitaet) + t.wachstum;
        // The sum is formed in 64 bits so that it cannot overflow, and a capacity of INT32_MAX is
        // refused so that capacity + 1 still fits an int32_t.
        if (neu >= int64_t(INT32_MAX)) throw std::bad_alloc();
        if (speicher.wachstumsgrenze > 0 && neu + 1 > speicher.wachstumsgrenze) throw std::bad_alloc();
        t.eintraege.groesse_setzen(size_t(neu) + 1);
        t.belegung.groesse_setzen(neu + 1);
        // Raised last: if one of the two resizes throws, the old capacity still bounds every slot
        // check and the table stays usable as it was.
        t.kapazitaet = int32_t(neu);
        return true;
    } catch (const std::bad_alloc&) {
        wachstum_fehlgeschlagen();
        return false;
    }
}

template <class Tab>
void tabelle_zuruecksetzen(Tab& t)
{
    // Back to capacity 0: one slot (slot 0) left.
    t.eintraege = decltype(t.eintraege){};
    t.belegung = Tslotbelegung{};
    t.belegung.groesse_setzen(1);
    t.kapazitaet = 0;
}
} // namespace

// Returns the first free slot at or above start, growing the table until there is one, or 0 when
// growth is refused. The slot is not taken yet; the caller has to mark it occupied. With capacity
// 0 and start 1, a table with step 1023 grows once and yields slot 1.
template <class Tab>
int32_t freien_slot_suchen(Tab& t, int32_t start)
{
    if (start < 1) start = 1;
    for (;;) {
        if (start <= t.kapazitaet) {
            const int64_t s = t.belegung.erster_freier(start);
            if (s >= 1 && s <= t.kapazitaet) return int32_t(s);
        }
        // The scan stepped past the capacity: one growth step.
        if (!tabelle_erweitern(t)) return 0;
    }
}

// Makes room for one element directly after the insert position and moves the insert position onto
// it. With 5 elements and insert position 2, the count becomes 6, the insert position 3, and the
// old entries 3 to 5 move to 4 to 6. The caller must fill in kind and slot.
bool position_oeffnen(bool linienfamilie)
{
    auto& s = speicher;
    int32_t& n = pw.objektanzahl;
    int32_t& e = pw.einfuegeposition;
    if (n < 0) n = 0;
    if (e < 0) e = 0;
    if (e > n) e = n;
    // Grows one element early: with capacity 65535 this happens at a count of 65534. It comes
    // before the counters change, so a refusal leaves the sequence as it was.
    if (n + 1 >= s.positionskapazitaet && !positionen_erweitern()) return false;
    // Appending moves no existing position, so neither the index is dropped nor an array shifted.
    if (e == n) {
        ++n;
        e = n;
        s.hoechste_position = std::max(s.hoechste_position, n);
        return true;
    }
    ++n;
    ++e;
    s.hoechste_position = std::max(s.hoechste_position, n);
    raumindex_verwerfen();
    // Entries e..n-1 move up by one.
    const size_t von = size_t(e), anzahl = size_t(n - e);
    // Source and target overlap by all but one entry, which memmove allows and memcpy does not.
    // Marks only move up here, so markiert_ab remains a valid lower bound.
    auto schieben = [&](auto& v) { std::memmove(&v[von + 1], &v[von], anzahl * sizeof(v[0])); };
    schieben(s.objektarten);
    schieben(s.objektindex);
    schieben(s.fixierungen);
    schieben(s.undostufen);
    ++s.undostand;
    schieben(s.undotausch);
    schieben(s.markierungen);
    if (linienfamilie) schieben(s.markierungskopie);
    return true;
}

// Returns the slot of the new record, or 0 when table or positions could not grow. The slot is
// marked occupied only after the position is open, so a refusal at either point leaves no slot
// without an element.
template <class Tab>
int32_t element_anlegen(Tab& t, Tobjektart art, bool linienfamilie, int32_t startslot)
{
    const int32_t slot = freien_slot_suchen(t, startslot);
    if (slot <= 0) return 0;
    if (!position_oeffnen(linienfamilie)) return 0;
    t.eintraege[size_t(slot)] = typename Tab::Datensatz{};
    t.belegung.belegen(slot);
    speicher.objektarten[size_t(pw.einfuegeposition)] = art;
    speicher.objektindex[size_t(pw.einfuegeposition)] = slot;
    return slot;
}

// The template body is in this source file, so each table type that other files add to has to be
// instantiated here. The block size is part of the type, hence the 15 for lines.
template int32_t element_anlegen(Tdatentabelle<Tliniendaten, 15>&, Tobjektart, bool, int32_t);
template int32_t element_anlegen(Tdatentabelle<tbogendaten>&, Tobjektart, bool, int32_t);
template int32_t element_anlegen(Tdatentabelle<Tbezierdaten>&, Tobjektart, bool, int32_t);
template int32_t element_anlegen(Tdatentabelle<Tpolygondaten>&, Tobjektart, bool, int32_t);
template int32_t element_anlegen(Tdatentabelle<Ttextdaten>&, Tobjektart, bool, int32_t);
template int32_t element_anlegen(Tdatentabelle<tmessdaten>&, Tobjektart, bool, int32_t);
template int32_t element_anlegen(Tdatentabelle<tgruppendaten>&, Tobjektart, bool, int32_t);
template int32_t element_anlegen(Tdatentabelle<Tbilddaten>&, Tobjektart, bool, int32_t);
template int32_t element_anlegen(Tdatentabelle<Tfliestextdaten>&, Tobjektart, bool, int32_t);
template int32_t element_anlegen(Tdatentabelle<Tmetafiledaten>&, Tobjektart, bool, int32_t);
// The arc-to-spline conversion of the scale takes a polygon slot of its own.
template int32_t freien_slot_suchen(Tdatentabelle<Tpolygondaten>&, int32_t);

// Starts the slot search at the record of the line at the insert position, so consecutive lines
// skip the occupied slots before it. Free slots below that one are passed over; without a plain
// line there the search starts at 1.
int32_t linien_startslot()
{
    const int32_t e = pw.einfuegeposition;
    if (e >= 1 && e <= pw.objektanzahl && speicher.objektarten[size_t(e)] == art_linie)
        return speicher.objektindex[size_t(e)];
    return 1;
}

// Removes, in one pass, every position in 1..grenze for which `weg` holds;
// the later positions move down over them, in the arrays named by `maske`.
// Records of removed positions are freed. Returns the number removed.
int32_t positionen_kompaktieren(int32_t grenze, const std::function<bool(int32_t)>& weg, unsigned maske, int32_t ab)
{
    auto& s = speicher;
    const int32_t n = pw.objektanzahl;
    if (grenze > n) grenze = n;
    if (ab < 1) ab = 1;
    // Marks may move down as far as ab, so the lower bound has to follow before the selection is
    // walked again.
    if (maske & (v_markierung | v_teilmarkierung)) markierungsgrenze_senken(ab);
    int32_t w = ab;
    int32_t entfernt = 0;
    std::vector<int32_t> entfernte;
    for (int32_t r = ab; r <= n; ++r) {
        // weg sees the original position and its unshifted entries, since writes have only gone to
        // lower positions. The record is freed now because a later move may overwrite the kind and
        // slot stored at r.
        if (r <= grenze && weg(r)) {
            objektdaten_freigeben(r);
            entfernte.push_back(r);
            ++entfernt;
            continue;
        }
        if (w != r) {
            const size_t a = size_t(w), b = size_t(r);
            if (maske & v_art) s.objektarten[a] = s.objektarten[b];
            if (maske & v_index) s.objektindex[a] = s.objektindex[b];
            if (maske & v_markierung) s.markierungen[a] = s.markierungen[b];
            if (maske & v_markierungskopie) s.markierungskopie[a] = s.markierungskopie[b];
            if (maske & v_teilmarkierung) s.teilmarkierungen[a] = s.teilmarkierungen[b];
            if (maske & v_auswahlsicherung) s.auswahlsicherung[a] = s.auswahlsicherung[b];
            if (maske & v_fixierung) s.fixierungen[a] = s.fixierungen[b];
            if (maske & v_undo) {
                s.undostufen[a] = s.undostufen[b];
                ++s.undostand;
                s.undotausch[a] = s.undotausch[b];
            }
        }
        ++w;
    }
    pw.objektanzahl -= entfernt;
    pw.einfuegeposition -= entfernt;
    if (pw.einfuegeposition < 0) pw.einfuegeposition = 0;
    // The index gets the old count n, because pw.objektanzahl is already reduced.
    // hoechste_position is not lowered: the leftover entries above the new count still have to be
    // reached by the light reset.
    raumindex_positionen_entfernt(entfernte, n);
    return entfernt;
}

void undoknoepfe_melden(bool zurueck, bool vor)
{
    speicher.undo_moeglich = zurueck;
    speicher.redo_moeglich = vor;
    platform::oberflaeche().undo_knoepfe_setzen(zurueck, vor);
}

} // namespace intern

using namespace intern;

// ---------------------------------------------------------------------------
// Growth

bool positionen_erweitern()
{
    auto& s = speicher;
    try {
        const int64_t neu = int64_t(s.positionskapazitaet) + positionswachstum;
        if (neu >= int64_t(INT32_MAX)) throw std::bad_alloc();
        if (s.wachstumsgrenze > 0 && neu + 1 > s.wachstumsgrenze) throw std::bad_alloc();
        const size_t n = size_t(neu) + 1;
        // New entries are cleared (resize value-initialises them).
        vektor_groesse(s.objektarten, n);
        vektor_groesse(s.objektindex, n);
        vektor_groesse(s.markierungen, n);
        vektor_groesse(s.teilmarkierungen, n);
        vektor_groesse(s.markierungskopie, n);
        vektor_groesse(s.auswahlsicherung, n);
        vektor_groesse(s.undostufen, n);
        ++s.undostand;
        vektor_groesse(s.undotausch, n);
        vektor_groesse(s.fixierungen, n);
        vektor_groesse(s.fangmarken, n);
        vektor_groesse(s.schnittmarken, n);
        // Set after the last array has grown. If one throws halfway, some arrays are longer than
        // needed, but no position beyond the old capacity is used, and a later attempt resizes
        // them all again.
        s.positionskapazitaet = int32_t(neu);
        return true;
    } catch (const std::bad_alloc&) {
        wachstum_fehlgeschlagen();
        return false;
    }
}

bool liniendaten_erweitern() { return tabelle_erweitern(speicher.liniendaten); }
bool bogendaten_erweitern() { return tabelle_erweitern(speicher.bogendaten); }
bool bezierdaten_erweitern() { return tabelle_erweitern(speicher.bezierdaten); }
bool polygondaten_erweitern() { return tabelle_erweitern(speicher.polygondaten); }
bool textdaten_erweitern() { return tabelle_erweitern(speicher.textdaten); }
bool messdaten_erweitern() { return tabelle_erweitern(speicher.messdaten); }
bool gruppendaten_erweitern() { return tabelle_erweitern(speicher.gruppendaten); }
bool bilddaten_erweitern() { return tabelle_erweitern(speicher.bilddaten); }
bool fliestextdaten_erweitern() { return tabelle_erweitern(speicher.fliestextdaten); }
bool metafiledaten_erweitern() { return tabelle_erweitern(speicher.metafiledaten); }

// ---------------------------------------------------------------------------
// Reset and clearing

void objektspeicher_initialisieren()
{
    auto schritt = [](int nummer, auto&& aktion) {
        const bool durchgelaufen =
            platform::waechter("model/objektspeicher/objektspeicher_initialisieren", [&] { aktion(); });
        if (!durchgelaufen) {
            // A reset step that fails (memory) is reported by its number; the next steps still run.
            platform::meldung(QStringLiteral("Kernelfehler %1").arg(nummer), platform::Meldungsart::fehler,
                              platform::Knoepfe::ok);
        }
    };
    auto& s = speicher;
    raumindex_verwerfen();
    schritt(1, [&] {
        modellwerte.gruppierung_aktiv = 0;
        s.positionskapazitaet = 0;
        s.hoechste_position = 0;
        // Swapping with a new one-entry vector hands the old memory back, whereas a resize would
        // keep the capacity.
        auto leeren = [](auto& v) {
            std::remove_reference_t<decltype(v)> neu(1);
            v.swap(neu);
        };
        leeren(s.objektarten);
        leeren(s.objektindex);
        leeren(s.markierungen);
        leeren(s.teilmarkierungen);
        leeren(s.markierungskopie);
        leeren(s.auswahlsicherung);
        leeren(s.undostufen);
        ++s.undostand;
        leeren(s.undotausch);
        leeren(s.fixierungen);
        leeren(s.fangmarken);
        leeren(s.schnittmarken);
        tabelle_zuruecksetzen(s.liniendaten);
        tabelle_zuruecksetzen(s.bogendaten);
        tabelle_zuruecksetzen(s.bezierdaten);
        tabelle_zuruecksetzen(s.polygondaten);
        tabelle_zuruecksetzen(s.textdaten);
        tabelle_zuruecksetzen(s.messdaten);
        tabelle_zuruecksetzen(s.gruppendaten);
        tabelle_zuruecksetzen(s.bilddaten);
        tabelle_zuruecksetzen(s.fliestextdaten);
        tabelle_zuruecksetzen(s.metafiledaten);
    });
    schritt(2, [] { positionen_erweitern(); });
    schritt(3, [] { liniendaten_erweitern(); });
    schritt(4, [] { bogendaten_erweitern(); });
    schritt(5, [] { bezierdaten_erweitern(); });
    schritt(6, [] { polygondaten_erweitern(); });
    schritt(7, [] { textdaten_erweitern(); });
    schritt(8, [] { messdaten_erweitern(); });
    schritt(9, [] { gruppendaten_erweitern(); });
    schritt(10, [] { bilddaten_erweitern(); });
    schritt(11, [] { fliestextdaten_erweitern(); });
    schritt(12, [] { metafiledaten_erweitern(); });
    schritt(13, [] {
        pw.einfuegeposition = 0;
        pw.objektanzahl = 0;
        pw.undoschritt = 0;
        anschluesse().ansichten_loeschen();
    });
}

void objektspeicher_leeren()
{
    auto& s = speicher;
    raumindex_verwerfen();
    // Has to run before the counters are cleared, since the count bounds the walk and
    // objektdaten_freigeben needs the kind and slot of each position.
    for (int32_t p = 1; p <= pw.objektanzahl && p <= s.positionskapazitaet; ++p) {
        objektdaten_freigeben(p);
        s.markierungen[size_t(p)] = 0;
        s.markierungskopie[size_t(p)] = 0;
        s.teilmarkierungen[size_t(p)] = 0;
        s.fixierungen[size_t(p)] = 0;
    }
    pw.einfuegeposition = 0;
    pw.objektanzahl = 0;
    pw.auswahl_vorhanden = 0;
}

namespace {
// The light reset: as empty as a fresh store, but the capacity (the blocks and
// arrays already made) stays. Free slots hold fresh records already (freeing
// and adding clear them), so only the occupied ones are cleared; the records
// are found through the occupancy, not through pw, which may be reset first.
template <class Tab>
void tabelle_leeren(Tab& t)
{
    // The occupancy changes during the walk, which is allowed because the search goes on from the
    // next slot.
    t.belegte_durchlaufen([&t](int32_t slot) {
        t.eintraege[size_t(slot)] = typename Tab::Datensatz{};
        t.belegung.freigeben(slot);
    });
}

// Compared only where pointers have 8 bytes; on other platforms the first half is true and the
// size is not checked.
static_assert(sizeof(void*) != 8 || sizeof(Tobjektspeicher) == 1264,
              "Tobjektspeicher changed: reset the new field in speicher_leicht_zuruecksetzen");

void speicher_leicht_zuruecksetzen()
{
    auto& s = speicher;
    raumindex_verwerfen();
    // Only the positions ever opened can hold anything.
    const size_t benutzt = size_t(std::clamp(s.hoechste_position, 0, s.positionskapazitaet)) + 1;
    auto nullen = [benutzt](auto& v) {
        std::fill(v.begin(), v.begin() + std::ptrdiff_t(std::min(benutzt, v.size())),
                  typename std::decay_t<decltype(v)>::value_type{});
    };
    nullen(s.objektarten);
    nullen(s.objektindex);
    nullen(s.markierungen);
    nullen(s.teilmarkierungen);
    s.markiert_ab = 1;
    nullen(s.markierungskopie);
    nullen(s.auswahlsicherung);
    nullen(s.undostufen);
    // Raised and not set to 0, so that anything derived under an earlier value sees a difference
    // and counts again.
    ++s.undostand;
    nullen(s.undotausch);
    nullen(s.fixierungen);
    nullen(s.fangmarken);
    nullen(s.schnittmarken);
    tabelle_leeren(s.liniendaten);
    tabelle_leeren(s.bogendaten);
    tabelle_leeren(s.bezierdaten);
    tabelle_leeren(s.polygondaten);
    tabelle_leeren(s.textdaten);
    tabelle_leeren(s.messdaten);
    tabelle_leeren(s.gruppendaten);
    tabelle_leeren(s.bilddaten);
    tabelle_leeren(s.fliestextdaten);
    tabelle_leeren(s.metafiledaten);
    // Lowered only after the arrays are cleared, because it promises that all entries above it are
    // zero.
    s.hoechste_position = 0;
    s.undo_moeglich = false;
    s.redo_moeglich = false;
    s.wachstumsgrenze = 0;
}
} // namespace

// ---------------------------------------------------------------------------
// Per-position accessors

void objektart_setzen(int32_t p, Tobjektart art)
{
    speicher.objektarten[size_t(p)] = art;
    raumindex_verwerfen();
}

void auswahlmarke_setzen(int32_t p, uint8_t wert)
{
    auswahlstand_erhoehen();
    speicher.markierungen[size_t(p)] = wert;
    // Clearing a mark leaves the bound alone: it may be lower than necessary, but never higher
    // than the first mark.
    if (wert) markierungsgrenze_senken(p);
    modellwerte.kopie_funktionsnummer = -1;
}

uint8_t bemassungsart_lesen(int32_t p)
{
    const tmessdaten* m = bemassung_datensatz(p);
    // The record is null for a position out of range, for another kind and for a free slot, and
    // all three give 0.
    return m ? m->masstyp : 0;
}

QString gruppenname_lesen(int32_t p)
{
    const tgruppendaten* g = gruppe_datensatz(p);
    return g ? g->name : QString();
}

bool punkt_im_ziehrahmen_pruefen(double x, double y)
{
    const Trechteck& r = pw.ziehrahmen;
    // Strict on all four sides: a point on the frame is outside, and a frame without width or
    // height contains nothing.
    return r.min_x < x && x < r.max_x && r.min_y < y && y < r.max_y;
}

// With undoschritt 3, elements with steps 1 to 3 are current; step 4, 0 or a negative step is not.
// There is no range check on p.
bool objekt_aktuell(int32_t p)
{
    const int8_t s = speicher.undostufen[size_t(p)];
    return s > 0 && s <= pw.undoschritt;
}

bool linienstile_91_bis_124_vorhanden()
{
    for (int32_t p = 1; p <= pw.objektanzahl; ++p) {
        if (!objekt_aktuell(p)) continue;
        // Set anew for each element, to a value outside 91 to 124, so that no style carries over
        // from the element before.
        int16_t stil = 1;
        linienstil_lesen(p, stil);
        // A negative style counts by its magnitude, so -95 is a hit. Widening to int first keeps
        // the negation of -32768 in range.
        const int a = stil < 0 ? -int(stil) : int(stil);
        if (a >= 91 && a <= 124) return true;
    }
    return false;
}

namespace {
// Goes from position to record. passt must be tested before objektindex is read, because the
// callers derive it from art_bei, which answers art_keine for a position out of range. The
// occupancy test then turns away slot 0 and freed slots.
template <class Tab>
typename Tab::Datensatz* datensatz(Tab& t, int32_t p, bool passt)
{
    if (!passt) return nullptr;
    const int32_t slot = speicher.objektindex[size_t(p)];
    return t.belegt(slot) ? &t.eintraege[size_t(slot)] : nullptr;
}
// Checks two limits because they are kept apart: the count is in pw and may be changed on its own,
// while the capacity says how far the arrays reach.
bool im_bereich(int32_t p) { return p >= 1 && p <= pw.objektanzahl && p <= speicher.positionskapazitaet; }
Tobjektart art_bei(int32_t p) { return im_bereich(p) ? speicher.objektarten[size_t(p)] : Tobjektart(art_keine); }
} // namespace

Tliniendaten* linie_datensatz(int32_t p) { return datensatz(speicher.liniendaten, p, ist_linienart(art_bei(p))); }
tbogendaten* bogen_datensatz(int32_t p) { return datensatz(speicher.bogendaten, p, art_bei(p) == art_bogen); }
Tpolygondaten* polygon_datensatz(int32_t p)
{
    const Tobjektart a = art_bei(p);
    // Polygons, splines and gradients share one table, so a slot taken by one kind is occupied for
    // the other two.
    return datensatz(speicher.polygondaten, p, a == art_polygon || a == art_spline || a == art_verlauf);
}
Tbezierdaten* bezier_datensatz(int32_t p) { return datensatz(speicher.bezierdaten, p, art_bei(p) == art_bezier); }
tmessdaten* bemassung_datensatz(int32_t p) { return datensatz(speicher.messdaten, p, art_bei(p) == art_bemassung); }
tgruppendaten* gruppe_datensatz(int32_t p)
{
    return datensatz(speicher.gruppendaten, p, art_bei(p) == art_gruppenanfang);
}
Ttextdaten* text_datensatz(int32_t p) { return datensatz(speicher.textdaten, p, art_bei(p) == art_text); }
Tfliestextdaten* fliesstext_datensatz(int32_t p)
{
    return datensatz(speicher.fliestextdaten, p, art_bei(p) == art_fliesstext);
}
Tbilddaten* bild_datensatz(int32_t p)
{
    const Tobjektart a = art_bei(p);
    return datensatz(speicher.bilddaten, p, a == art_bild || a == art_fuellbild);
}
Tmetafiledaten* metafile_datensatz(int32_t p)
{
    return datensatz(speicher.metafiledaten, p, art_bei(p) == art_metafile);
}

// ---------------------------------------------------------------------------
// Physical removal

void objektdaten_freigeben(int32_t p)
{
    if (p < 0 || p > speicher.positionskapazitaet) return;
    raumindex_position_geaendert(p);
    const int32_t slot = speicher.objektindex[size_t(p)];
    mit_tabelle(speicher.objektarten[size_t(p)], [slot](auto& t) {
        if (!t.belegt(slot)) return;
        // The fresh record lets go of strings and image data, and it keeps the rule that free
        // slots hold fresh records, on which tabelle_leeren and tabelle_kopieren rely.
        t.eintraege[size_t(slot)] = typename std::remove_reference_t<decltype(t)>::Datensatz{};
        t.belegung.freigeben(slot);
    });
}

void objekt_entfernen(int32_t p)
{
    // Positions above the insert position are refused, since the insert position is lowered by one
    // below and would otherwise point to a different element.
    if (p <= 0 || p > pw.einfuegeposition || p > pw.objektanzahl) return;
    raumindex_verwerfen();
    objektdaten_freigeben(p);
    auto& s = speicher;
    const size_t von = size_t(p) + 1, anzahl = size_t(pw.objektanzahl - p);
    auto schieben = [&](auto& v) {
        // Nothing follows the last element, and the test avoids indexing past it. With 5 elements
        // and p = 3, the entries 4 and 5 move to 3 and 4.
        if (anzahl) std::memmove(&v[von - 1], &v[von], anzahl * sizeof(v[0]));
    };
    schieben(s.objektarten);
    schieben(s.objektindex);
    schieben(s.markierungen);
    // A mark at p + 1 now stands at p, so the bound must not stay above p.
    markierungsgrenze_senken(p);
    schieben(s.markierungskopie);
    schieben(s.fixierungen);
    schieben(s.undostufen);
    ++s.undostand;
    schieben(s.undotausch);
    --pw.einfuegeposition;
    --pw.objektanzahl;
}

void auswahl_entfernen(int16_t laufende_funktion)
{
    modellwerte.symbol_eingefuegt = 0;
    pw.dateivorgang = 1;
    const bool entfernt = pw.auswahl_vorhanden == 1;
    if (entfernt) {
        // The insert position is the limit, so every removed position lies at or below it and the
        // lowering of the insert position comes out right. The test may read the marks while they
        // are being moved, because each is read before it is overwritten.
        positionen_kompaktieren(
            pw.einfuegeposition, [](int32_t p) { return speicher.markierungen[size_t(p)] != 0; },
            v_art | v_index | v_markierung | v_markierungskopie | v_fixierung | v_undo);
    }
    pw.auswahl_vorhanden = 0;
    // An inverted box, minimum above maximum, stands for empty: extending it by minimum and
    // maximum with a first point inside that range gives just that point.
    pw.auswahlrahmen = Trechteck{1000000, 1000000, -1000000, -1000000};
    pw.dateivorgang = 0;
    auswahl_aufheben(laufende_funktion);
    // The deselect finds nothing selected any more; the removed elements
    // still have to leave the screen.
    if (entfernt) platform::oberflaeche().neu_zeichnen();
}

namespace {
template <class T, int B>
void tabelle_kopieren(Tdatentabelle<T, B>& z, const Tdatentabelle<T, B>& q)
{
    // Free slots hold fresh records on both sides (freeing clears them, new
    // blocks come fresh): only the occupied ones are copied.
    z.eintraege.groesse_setzen(q.eintraege.size());
    q.belegte_durchlaufen([&](int32_t slot) { z.eintraege[size_t(slot)] = q.eintraege[size_t(slot)]; });
    z.belegung = q.belegung;
    z.kapazitaet = q.kapazitaet;
    z.wachstum = q.wachstum;
}
} // namespace

// Every field of the store is copied below; a new field must be added there.
static_assert(sizeof(void*) != 8 || sizeof(Tobjektspeicher) == 1264,
              "Tobjektspeicher changed: copy the new field in objektspeicher_kopie");

// Vectors copy by assignment, while the tables need tabelle_kopieren because their blocks have a
// single owner. Running out of memory shows as std::bad_alloc, not as a return value; the source
// is const and stays unchanged.
Tobjektspeicher objektspeicher_kopie(const Tobjektspeicher& q)
{
    Tobjektspeicher z;
    z.positionskapazitaet = q.positionskapazitaet;
    z.hoechste_position = q.hoechste_position;
    z.markiert_ab = q.markiert_ab;
    z.objektarten = q.objektarten;
    z.objektindex = q.objektindex;
    z.markierungen = q.markierungen;
    z.teilmarkierungen = q.teilmarkierungen;
    z.markierungskopie = q.markierungskopie;
    z.auswahlsicherung = q.auswahlsicherung;
    z.undostufen = q.undostufen;
    z.undostand = q.undostand + 1;
    z.undotausch = q.undotausch;
    z.fixierungen = q.fixierungen;
    z.fangmarken = q.fangmarken;
    z.schnittmarken = q.schnittmarken;
    tabelle_kopieren(z.liniendaten, q.liniendaten);
    tabelle_kopieren(z.bogendaten, q.bogendaten);
    tabelle_kopieren(z.bezierdaten, q.bezierdaten);
    tabelle_kopieren(z.polygondaten, q.polygondaten);
    tabelle_kopieren(z.textdaten, q.textdaten);
    tabelle_kopieren(z.messdaten, q.messdaten);
    tabelle_kopieren(z.gruppendaten, q.gruppendaten);
    tabelle_kopieren(z.bilddaten, q.bilddaten);
    tabelle_kopieren(z.fliestextdaten, q.fliestextdaten);
    tabelle_kopieren(z.metafiledaten, q.metafiledaten);
    z.undo_moeglich = q.undo_moeglich;
    z.redo_moeglich = q.redo_moeglich;
    z.wachstumsgrenze = q.wachstumsgrenze;
    return z;
}

} // namespace model
