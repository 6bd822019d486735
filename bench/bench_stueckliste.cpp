// The bill of materials over a large drawing: 100,000 inserted symbols (a
// group with one line each) of 500 different files, counted as "Alle
// Symbole"; and 20,000 groups of different names listed as "Alle benannten
// Gruppen" (every name a row of its own).

#include <benchmark/benchmark.h>

#include "model/objektspeicher.h"
#include "model/programmwerte.h"
#include "platform/zustand.h"
#include "text_symbols/stueckliste.h"

using namespace model;

namespace {

void zeichnung(int n, int namen)
{
    platform::alle_zustaende_zuruecksetzen();
    schritte_zuruecksetzen();
    objektspeicher_leeren();
    objektspeicher_initialisieren();
    pw.zoomfaktor = 1;
    pw.aktuelle_ebene = 1;
    pw.aktuelle_unterebene = 1;
    schritt_beginnen();
    auto stempeln = [] { undoschritt_setzen(pw.einfuegeposition, pw.undoschritt); };
    for (int i = 0; i < n; ++i) {
        pw.gruppenname = QStringLiteral("Symbol%1.DRS").arg(i % namen);
        gruppenanfang_hinzufuegen();
        stempeln();
        linie_hinzufuegen(0, (i % 100) * 5.0, (i / 100) * 5.0, (i % 100) * 5.0 + 4, (i / 100) * 5.0 + 4);
        stempeln();
        gruppenende_hinzufuegen();
        stempeln();
    }
}

void BM_StuecklisteSymbole(benchmark::State& state)
{
    zeichnung(int(state.range(0)), 500);
    auto& s = symbole::stueckliste();
    s.anzeigen();
    for (auto _ : state) {
        s.art_waehlen(0);
        benchmark::DoNotOptimize(s.eintraege());
    }
    state.counters["Zeilen"] = s.eintraege();
}
BENCHMARK(BM_StuecklisteSymbole)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_StuecklisteBenannteGruppen(benchmark::State& state)
{
    zeichnung(int(state.range(0)), int(state.range(0)));
    auto& s = symbole::stueckliste();
    s.anzeigen();
    for (auto _ : state) {
        s.art_waehlen(1);
        benchmark::DoNotOptimize(s.eintraege());
    }
    state.counters["Zeilen"] = s.eintraege();
}
BENCHMARK(BM_StuecklisteBenannteGruppen)->Arg(20000)->Unit(benchmark::kMillisecond);

} // namespace
