// The element store on large drawings: adding a million lines, adding mixed
// elements, a full undo and redo of a 100,000-element step, the purge, and
// rebuilding the spatial index.

#include "common/zeichnungsgenerator.h"
#include <benchmark/benchmark.h>

#include "model/bemassung.h"
#include "model/objektspeicher.h"
#include "model/programmwerte.h"
#include "model/raumindex.h"
#include "platform/zustand.h"

using namespace model;

namespace {

void neue_zeichnung()
{
    platform::alle_zustaende_zuruecksetzen();
    schritte_zuruecksetzen();
    objektspeicher_leeren();
    objektspeicher_initialisieren();
}

void linien(int anzahl)
{
    for (int i = 0; i < anzahl; ++i) {
        linie_hinzufuegen(0, i % 1000, i / 1000, i % 1000 + 5, i / 1000 + 3);
        bench::stempeln();
    }
}

// 100,000 elements of the other kinds, in a repeating mix.
void gemischt(int anzahl)
{
    for (int i = 0; i < anzahl; ++i) {
        const double x = i % 500, y = i / 500;
        bench::gemischtes_element(i, x, y);
    }
}

// The drawing of the benchmarks: a million lines and 100,000 mixed elements
// in step 1.
void grosse_zeichnung()
{
    neue_zeichnung();
    schritt_beginnen();
    linien(1000000);
    gemischt(100000);
}

// Selects 100,000 elements spread over the drawing and makes their change
// copy: one step of 100,000 edited elements.
void grosser_schritt()
{
    const int32_t n = pw.objektanzahl;
    for (int32_t p = 1; p <= n; p += 11) auswahlmarke_setzen(p, 1);
    pw.auswahl_vorhanden = 1;
    aenderungskopie_anlegen();
}

void BM_Linien_hinzufuegen(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        neue_zeichnung();
        schritt_beginnen();
        state.ResumeTiming();
        linien(1000000);
        benchmark::DoNotOptimize(pw.objektanzahl);
    }
    state.counters["Elemente"] = 1000000;
}
BENCHMARK(BM_Linien_hinzufuegen)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_Gemischt_hinzufuegen(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        neue_zeichnung();
        schritt_beginnen();
        linien(1000000);
        state.ResumeTiming();
        gemischt(100000);
        benchmark::DoNotOptimize(pw.objektanzahl);
    }
    state.counters["Elemente"] = 100000;
}
BENCHMARK(BM_Gemischt_hinzufuegen)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_Aenderungskopie_100000(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        grosse_zeichnung();
        state.ResumeTiming();
        grosser_schritt();
    }
    state.counters["Positionen"] = pw.objektanzahl;
}
BENCHMARK(BM_Aenderungskopie_100000)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_Undo_Redo_100000(benchmark::State& state)
{
    grosse_zeichnung();
    grosser_schritt();
    for (auto _ : state) {
        schritt_zurueck();
        schritt_vor();
    }
    state.counters["Positionen"] = pw.objektanzahl;
}
BENCHMARK(BM_Undo_Redo_100000)->Unit(benchmark::kMillisecond)->Iterations(10);

// A new step after undoing the 100,000-element step drops its versions.
void BM_Redozweig_verwerfen_100000(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        grosse_zeichnung();
        grosser_schritt();
        schritt_zurueck();
        state.ResumeTiming();
        schritt_beginnen();
    }
    state.counters["Positionen"] = pw.objektanzahl;
}
BENCHMARK(BM_Redozweig_verwerfen_100000)->Unit(benchmark::kMillisecond)->Iterations(2);

// The purge of 100,000 versions deleted in the merged first step, spread
// over the drawing, as the next step begins.
void BM_Versionen_bereinigen_100000(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        grosse_zeichnung();
        for (int32_t p = 1; p <= pw.objektanzahl; p += 11) undoschritt_setzen(p, -1);
        state.ResumeTiming();
        schritt_beginnen();
    }
    state.counters["Positionen"] = pw.objektanzahl;
}
BENCHMARK(BM_Versionen_bereinigen_100000)->Unit(benchmark::kMillisecond)->Iterations(2);

// Rebuilding the spatial index over the large drawing: a box for every
// element, then the tree.
void BM_Raumindex_aufbauen(benchmark::State& state)
{
    grosse_zeichnung();
    std::vector<int32_t> k;
    for (auto _ : state) {
        raumindex_verwerfen();
        raumindex_abfragen(0, 0, 1, 1, k);
        benchmark::DoNotOptimize(k.data());
    }
    state.counters["Positionen"] = pw.objektanzahl;
}
BENCHMARK(BM_Raumindex_aufbauen)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

