/*
 * Walks the element store and describes the first broken promise as text, an empty string meaning
 * none. The checks build on each other: the counts are tested first because the array checks
 * compute ranges from them, then the tables, and finally the slots that the positions refer to.
 * After an undo or redo step the same walk runs if the switch is on, and a finding is handed to
 * the guard as an exception.
 */
#include "model/speicherpruefung.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "model/datensatzbesuch.h"
#include "model/objektspeicher.h"
#include "model/programmwerte.h"
#include "model/speicher_intern.h"
#include "platform/waechter.h"

namespace model {

namespace {

std::string zahl(int64_t v) { return std::to_string(v); }

template <class Tab>
std::string tabelle_pruefen(const Tab& t, const char* name)
{
    const std::string n = name;
    if (t.kapazitaet < 0) return n + ": Kapazität " + zahl(t.kapazitaet);
    // One entry more than the capacity, because slot 0 exists but must stay unoccupied.
    if (t.eintraege.size() < size_t(t.kapazitaet) + 1)
        return n + ": " + zahl(int64_t(t.eintraege.size())) + " Einträge bei Kapazität " + zahl(t.kapazitaet);
    // A table that never grew (a fresh store) has no occupancy map yet.
    if (t.kapazitaet == 0 && t.belegung.groesse() == 0) return {};
    if (t.belegung.groesse() != int64_t(t.kapazitaet) + 1)
        return n + ": Belegung für " + zahl(t.belegung.groesse()) + " Slots bei Kapazität " + zahl(t.kapazitaet);
    if (t.belegung.belegt(0)) return n + ": Slot 0 belegt";
    return {};
}

} // namespace

std::string speicher_verletzung()
{
    const auto& s = speicher;
    const int32_t kap = s.positionskapazitaet, n = pw.objektanzahl, e = pw.einfuegeposition;
    // Also catches a negative capacity, since no count fits into 0..kap then; the size
    // calculations below rely on this.
    if (n < 0 || n > kap) return "objektanzahl " + zahl(n) + " außerhalb 0.." + zahl(kap);
    if (e < 0 || e > n) return "einfuegeposition " + zahl(e) + " außerhalb 0.." + zahl(n);
    // hoechste_position may exceed objektanzahl but not the capacity, which keeps the start of the
    // search in `feld` inside the array.
    if (s.hoechste_position < n || s.hoechste_position > kap)
        return "hoechste_position " + zahl(s.hoechste_position) + " außerhalb " + zahl(n) + ".." + zahl(kap);

    // Every per-position array as large as the capacity, zero above the highest position opened.
    std::string fehler;
    // Does nothing once an error is noted, so the first array at fault is the one reported.
    auto feld = [&](const auto& v, const char* name) {
        if (!fehler.empty()) return;
        if (v.size() != size_t(kap) + 1) {
            fehler = std::string(name) + ": " + zahl(int64_t(v.size())) + " Einträge bei Kapazität " + zahl(kap);
            return;
        }
        // The size test above must come first: with a shorter array this start could lie past its
        // end.
        const auto it = std::find_if(v.begin() + s.hoechste_position + 1, v.end(), [](auto x) { return x != 0; });
        if (it != v.end())
            fehler = std::string(name) + ": Eintrag bei " + zahl(it - v.begin()) + " über hoechste_position " +
                     zahl(s.hoechste_position);
    };
    feld(s.objektarten, "objektarten");
    feld(s.objektindex, "objektindex");
    feld(s.markierungen, "markierungen");
    feld(s.teilmarkierungen, "teilmarkierungen");
    feld(s.markierungskopie, "markierungskopie");
    feld(s.auswahlsicherung, "auswahlsicherung");
    feld(s.undostufen, "undostufen");
    feld(s.undotausch, "undotausch");
    feld(s.fixierungen, "fixierungen");
    feld(s.fangmarken, "fangmarken");
    feld(s.schnittmarken, "schnittmarken");
    if (!fehler.empty()) return fehler;
    // The selection walks start at markiert_ab.
    for (const auto* v : {&s.markierungen, &s.teilmarkierungen}) {
        // With markiert_ab at 5, positions 1 to 4 must be unmarked. Clamping to kap + 1 keeps the
        // end within the array, and the lower bound of 1 makes the range empty when markiert_ab is
        // 1 or less.
        const int32_t bis = std::min(s.markiert_ab, kap + 1);
        const auto it = std::find_if(v->begin() + 1, v->begin() + std::max(bis, 1), [](uint8_t x) { return x != 0; });
        if (it != v->begin() + std::max(bis, 1))
            return "Markierung bei " + zahl(it - v->begin()) + " unter markiert_ab " + zahl(s.markiert_ab);
    }

    // All ten tables are checked before the loop starts; the first message in this order is
    // returned.
    for (const std::string& t :
         {tabelle_pruefen(s.liniendaten, "liniendaten"), tabelle_pruefen(s.bogendaten, "bogendaten"),
          tabelle_pruefen(s.bezierdaten, "bezierdaten"), tabelle_pruefen(s.polygondaten, "polygondaten"),
          tabelle_pruefen(s.textdaten, "textdaten"), tabelle_pruefen(s.messdaten, "messdaten"),
          tabelle_pruefen(s.gruppendaten, "gruppendaten"), tabelle_pruefen(s.bilddaten, "bilddaten"),
          tabelle_pruefen(s.fliestextdaten, "fliestextdaten"), tabelle_pruefen(s.metafiledaten, "metafiledaten")})
        if (!t.empty()) return t;

    // Every element with a record stands on an occupied slot that no other position uses.
    std::vector<std::pair<const void*, int32_t>> belegte;
    belegte.reserve(size_t(n));
    // The undo step is not looked at, so an undone element within objektanzahl must hold its slot
    // too.
    for (int32_t p = 1; p <= n && fehler.empty(); ++p) {
        const int32_t slot = s.objektindex[size_t(p)];
        intern::mit_tabelle(s.objektarten[size_t(p)], [&](const auto& t) {
            if (!t.belegt(slot))
                fehler = "Position " + zahl(p) + " (Art " + zahl(s.objektarten[size_t(p)]) + ") auf freiem Slot " + zahl(slot);
            else
                belegte.emplace_back(&t, slot);
        });
    }
    if (!fehler.empty()) return fehler;
    // Pairs are compared by table address and slot, so slot 7 in liniendaten and slot 7 in
    // bogendaten do not clash. Sorting puts equal pairs side by side, where one pass over
    // neighbours finds them.
    std::sort(belegte.begin(), belegte.end());
    const auto doppelt = std::adjacent_find(belegte.begin(), belegte.end());
    if (doppelt != belegte.end()) return "Slot " + zahl(doppelt->second) + " von zwei Positionen belegt";
    return {};
}

namespace {
#ifdef NDEBUG
// Read only by speicher_nach_schritt_pruefen; a direct call of speicher_verletzung checks
// regardless of it.
bool nach_schritten = false;
#else
bool nach_schritten = true;
#endif
} // namespace

void speicherpruefung_nach_schritten(bool an) { nach_schritten = an; }

void speicher_nach_schritt_pruefen()
{
    if (!nach_schritten) return;
    const std::string fehler = speicher_verletzung();
    if (fehler.empty()) return;
    // Thrown inside the lambda, so that the exception arises within the guard's call and not
    // directly in the undo step.
    platform::waechter("model/undo/speicherpruefung", [&] { throw std::logic_error(fehler); });
}

} // namespace model
