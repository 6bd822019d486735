// The automatic dimension chain across a drawing of many lines: one scan of
// the drawing, the sorted crossing list and the dimensions it makes.

#include <benchmark/benchmark.h>

#include "measure/messen.h"
#include "model/objektspeicher.h"
#include "model/programmwerte.h"
#include "platform/oberflaeche.h"
#include "platform/zustand.h"

using namespace model;

namespace {

// n vertical lines crossing the range in reverse order, and as many lines
// that miss it.
void zeichnung(int n)
{
    platform::alle_zustaende_zuruecksetzen();
    schritte_zuruecksetzen();
    objektspeicher_leeren();
    objektspeicher_initialisieren();
    pw.zoomfaktor = 1;
    pw.aktuelle_ebene = 1;
    pw.einheitenfaktor = 1;
    pw.massstab = 1;
    schritt_beginnen();
    for (int i = n; i > 0; --i) {
        linie_hinzufuegen(0, i * 3.0, -50, i * 3.0, 50);
        undoschritt_setzen(pw.einfuegeposition, pw.undoschritt);
        linie_hinzufuegen(0, i * 3.0, 60, i * 3.0 + 1, 90);
        undoschritt_setzen(pw.einfuegeposition, pw.undoschritt);
    }
}

void BM_AutomatischeMasskette(benchmark::State& state)
{
    const int n = int(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        zeichnung(n);
        pw.messpunkte = {0, 0, 0, double(3 * n + 10), 0, 50, 30, 0, 0, 0, 0};
        state.ResumeTiming();
        benchmark::DoNotOptimize(messen::masskette_automatisch_erzeugen());
    }
    state.SetComplexityN(n);
}
BENCHMARK(BM_AutomatischeMasskette)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity();

} // namespace
