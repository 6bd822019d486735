// The wall merge of one layer: a 10 x 10 grid of rooms whose shared walls
// are drawn in pieces with an opening in every side, and a partition in
// every room (T junctions, L corners, crossings and straight joints).

#include <benchmark/benchmark.h>

#include "files/dateiwerte.h"
#include "model/objektspeicher.h"
#include "model/programmwerte.h"
#include "platform/oberflaeche.h"
#include "platform/zustand.h"
#include "tools/architektur.h"
#include "tools/wand_verschneiden.h"

using namespace model;

namespace {

int waende = 0;

void wand(double x1, double y1, double x2, double y2)
{
    if (tools::wand_erzeugen({x1, y1}, {x2, y2}, tools::wandattribute(uint8_t(files::dateiwerte.wandstift)))) ++waende;
}

// Rooms of 500 x 400 view units at 1:100 with 365 mm walls.
void raster(int n)
{
    platform::alle_zustaende_zuruecksetzen();
    schritte_zuruecksetzen();
    objektspeicher_leeren();
    objektspeicher_initialisieren();
    pw.zoomfaktor = 1;
    pw.aktuelle_ebene = 1;
    pw.einheitenfaktor = 1;
    pw.massstab = 100;
    tools::architekturwerte.wanddicke_pixel = 3.65 / 2;
    waende = 0;
    const double b = 500, h = 400;
    // Each side: two pieces, an opening, two pieces.
    auto seite = [](double x1, double y1, double x2, double y2) {
        const double t[] = {0, 0.2, 0.4, 0.6, 0.8, 1};
        const int stuecke[][2] = {{0, 1}, {1, 2}, {3, 4}, {4, 5}};
        for (const auto& s : stuecke)
            wand(x1 + (x2 - x1) * t[s[0]], y1 + (y2 - y1) * t[s[0]], x1 + (x2 - x1) * t[s[1]], y1 + (y2 - y1) * t[s[1]]);
    };
    for (int i = 0; i <= n; ++i)
        for (int j = 0; j < n; ++j) {
            seite(j * b, i * h, (j + 1) * b, i * h);
            seite(i * b, j * h, i * b, (j + 1) * h);
        }
    // A partition from the middle of each room's top side.
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) wand(j * b + b / 2, i * h, j * b + b / 2, i * h + h * 0.4);
}

void BM_WaendeVerschneiden(benchmark::State& state)
{
    const int n = int(state.range(0));
    tools::Tverschneidungsergebnis ergebnis{};
    for (auto _ : state) {
        state.PauseTiming();
        raster(n);
        state.ResumeTiming();
        ergebnis = tools::waende_verschneiden(1);
    }
    state.counters["Waende"] = waende;
    state.counters["fertig"] = ergebnis == tools::Tverschneidungsergebnis::fertig ? 1 : 0;
    state.counters["Elemente"] = pw.objektanzahl;
}
BENCHMARK(BM_WaendeVerschneiden)->Arg(5)->Arg(10)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace
