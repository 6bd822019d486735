// Edit commands on 100,000 elements: select all, delete as one step and its
// undo, and the move apply of the transform panel on 100,000 selected
// elements (change copy, move, evaluation).

#include "common/zeichnungsgenerator.h"
#include <benchmark/benchmark.h>

#include "model/auswahl.h"
#include "model/auswahlbefehle.h"
#include "model/objektspeicher.h"
#include "model/programmwerte.h"
#include "model/transformation.h"
#include "platform/zustand.h"

using namespace model;

namespace {

constexpr int anzahl = 100000;

// Starts from empty state each time: the resets come before the step is begun, and the step before
// the first element is added, so nothing of an earlier benchmark is left in the drawing.
void zeichnung()
{
    platform::alle_zustaende_zuruecksetzen();
    schritte_zuruecksetzen();
    objektspeicher_leeren();
    objektspeicher_initialisieren();
    schritt_beginnen();
    for (int i = 0; i < anzahl; ++i) {
        // Odd numbers become lines and even ones go to the shared generator. For i = 1501 the line
        // runs from (501, 1) to (506, 4); for i = 1502 the generator gets the position (2, 3).
        if (i % 2)
            linie_hinzufuegen(0, i % 1000, i / 1000, i % 1000 + 5, i / 1000 + 3);
        else
            bench::gemischtes_element(i, i % 500, i / 500);
        bench::stempeln();
    }
}

void BM_Alles_auswaehlen(benchmark::State& state)
{
    zeichnung();
    for (auto _ : state) {
        // The drawing is built once and nothing here lifts the selection between passes, so later
        // passes select over what the first has already selected.
        alle_objekte_auswaehlen(pw.funktionsnummer);
        auswahl_auswerten();
        benchmark::DoNotOptimize(pw.auswahl_vorhanden);
    }
    state.counters["Elemente"] = pw.objektanzahl;
}
BENCHMARK(BM_Alles_auswaehlen)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_Linien_auswaehlen(benchmark::State& state)
{
    zeichnung();
    for (auto _ : state) {
        alle_auswaehlen(Tauswahlart::linien, pw.funktionsnummer);
        benchmark::DoNotOptimize(pw.auswahl_vorhanden);
    }
}
BENCHMARK(BM_Linien_auswaehlen)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_Loeschen(benchmark::State& state)
{
    for (auto _ : state) {
        // Deleting uses up the drawing, so it is rebuilt and selected anew for every pass, with
        // the clock stopped.
        state.PauseTiming();
        zeichnung();
        alle_objekte_auswaehlen(pw.funktionsnummer);
        auswahl_auswerten();
        state.ResumeTiming();
        auswahl_loeschen();
        auswahl_aufheben_ohne_neuzeichnen();
    }
}
BENCHMARK(BM_Loeschen)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_Loeschen_rueckgaengig(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        zeichnung();
        alle_objekte_auswaehlen(pw.funktionsnummer);
        auswahl_auswerten();
        auswahl_loeschen();
        auswahl_aufheben_ohne_neuzeichnen();
        state.ResumeTiming();
        // Only the undo is timed; the delete that it takes back ran while the clock was stopped.
        schritt_zurueck();
    }
}
BENCHMARK(BM_Loeschen_rueckgaengig)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_Verschieben_100000(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        // A fresh drawing lets every pass move the same coordinates; otherwise the third would
        // start from elements already shifted by (50, -20).
        zeichnung();
        alle_objekte_auswaehlen(pw.funktionsnummer);
        auswahl_auswerten();
        state.ResumeTiming();
        aenderungskopie_anlegen();
        auswahl_verschieben(25, -10);
        auswahl_auswerten();
    }
}
BENCHMARK(BM_Verschieben_100000)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
