#pragma once
// The one walk over an element's record, for the store's own units and for
// code outside it alike: inline and straight on the record tables, because
// the renderer, the hit tests and the file writers call it per element.

#include <algorithm>
#include <cstdint>
#include <type_traits>

#include "model/objektspeicher.h"
#include "model/programmwerte.h"

namespace model {

namespace intern {

// Calls f with the record table of the kind; nothing for kinds without one.
template <class F>
void mit_tabelle(Tobjektart art, F&& f)
{
    auto& s = speicher;
    switch (art) {
    case art_linie:
    case art_wandlinie:
    case art_wandumriss:
    case art_schraffurlinie:
    case art_linie15: f(s.liniendaten); break;
    case art_bogen: f(s.bogendaten); break;
    case art_polygon:
    case art_spline:
    case art_verlauf: f(s.polygondaten); break;
    case art_bezier: f(s.bezierdaten); break;
    case art_bemassung: f(s.messdaten); break;
    case art_gruppenanfang: f(s.gruppendaten); break;
    case art_text: f(s.textdaten); break;
    case art_fliesstext: f(s.fliestextdaten); break;
    case art_bild:
    case art_fuellbild: f(s.bilddaten); break;
    case art_metafile: f(s.metafiledaten); break;
    default: break;
    }
}

} // namespace intern

// Calls f(record, kind) with the record of the element at p in its own type
// (elementdaten.h) and says whether there was one (positions beyond
// objektanzahl, group ends and empty slots have none). Callers pick a field
// with `if constexpr (requires { d.stift; })` and test the kind only where
// kinds sharing a record differ (gradient areas in the polygon record, the
// line variants).
template <class F>
bool datensatz_besuchen(int32_t p, F&& f)
{
    if (p < 1 || p > pw.objektanzahl || p > speicher.positionskapazitaet) return false;
    const Tobjektart a = speicher.objektarten[size_t(p)];
    const int32_t slot = speicher.objektindex[size_t(p)];
    bool gefunden = false;
    intern::mit_tabelle(a, [&](auto& t) {
        if (!t.belegt(slot)) return;
        f(t.eintraege[size_t(slot)], a);
        gefunden = true;
    });
    return gefunden;
}

// A walk over scattered positions (a strip redraw's candidates) asks the
// processor ahead for what its look at an element reads: first the entries
// in the per-position arrays, a few positions later (once those are in) the
// record itself. Only hints: nothing is read that could fault.
[[gnu::always_inline]] inline void position_vorladen(int32_t p)
{
    if (p < 1 || p > speicher.positionskapazitaet) return;
    const size_t i = size_t(p);
    __builtin_prefetch(speicher.objektarten.data() + i);
    __builtin_prefetch(speicher.objektindex.data() + i);
    __builtin_prefetch(speicher.undostufen.data() + i);
    __builtin_prefetch(speicher.markierungen.data() + i);
}

[[gnu::always_inline]] inline void datensatz_vorladen(int32_t p)
{
    if (p < 1 || p > pw.objektanzahl || p > speicher.positionskapazitaet) return;
    const int32_t slot = speicher.objektindex[size_t(p)];
    intern::mit_tabelle(speicher.objektarten[size_t(p)], [&](auto& t) {
        if (slot > 0 && slot <= t.kapazitaet) {
            // Every line the record spans: the layer bytes lie at its end.
            const char* d = reinterpret_cast<const char*>(&t.eintraege[size_t(slot)]);
            using D = typename std::decay_t<decltype(t)>::Datensatz;
            for (size_t o = 0; o < sizeof(D) + 63; o += 64) __builtin_prefetch(d + std::min(o, sizeof(D) - 1));
        }
    });
}

// A flow text's lines lie apart from its record: a few positions after the
// record, the line arrays; once those are in, the first line's characters
// (the placeholder test reads them first).
[[gnu::always_inline]] inline void fliesstextzeilen_vorladen(int32_t p, bool zeichen)
{
    if (p < 1 || p > pw.objektanzahl || p > speicher.positionskapazitaet) return;
    if (speicher.objektarten[size_t(p)] != art_fliesstext) return;
    const int32_t slot = speicher.objektindex[size_t(p)];
    const auto& t = speicher.fliestextdaten;
    if (!t.belegt(slot)) return;
    const Tfliestextdaten& d = t.eintraege[size_t(slot)];
    if (d.zeilen.size() < 2) return;
    if (!zeichen) {
        __builtin_prefetch(d.zeilen.data() + 1);
        if (d.formate.size() > 1) __builtin_prefetch(d.formate.data() + 1);
        return;
    }
    __builtin_prefetch(d.zeilen[1].constData());
    if (d.formate.size() > 1) __builtin_prefetch(d.formate[1].constData());
}

} // namespace model
