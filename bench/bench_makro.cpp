// Macros: compiling a source of 10,000 lines (what every run from the editor
// does first) and running 60,000 tokens through the main loop, each pushed
// after the keyword lookup and the scan over the 43 system variables.

#include <benchmark/benchmark.h>

#include "macro/makrobefehle.h"
#include "macro/makrocompiler.h"
#include "macro/makrolauf.h"
#include "macro/makrowerte.h"
#include "platform/zustand.h"

namespace {

QString quelle(int zeilen)
{
    QString q;
    for (int i = 0; i < zeilen; ++i) q += QStringLiteral("%1 x[i] (Text %1) DUP % Kommentar\n").arg(i);
    return q;
}

void Kompilieren(benchmark::State& s)
{
    const QString q = quelle(10000);
    for (auto _ : s) benchmark::DoNotOptimize(makro::quelltext_kompilieren(q));
    s.SetItemsProcessed(s.iterations() * 10000);
}
BENCHMARK(Kompilieren)->Unit(benchmark::kMillisecond);

void Hauptschleife(benchmark::State& s)
{
    platform::alle_zustaende_zuruecksetzen();
    auto& w = makro::makrowerte;
    QStringList tokens;
    for (int i = 0; i < 60000; ++i) tokens << (i % 3 == 0 ? QStringLiteral("pi") : QString::number(i));
    tokens << QStringLiteral("#") << QStringLiteral("#");
    for (auto _ : s) {
        w.programm = tokens;
        w.befehlskette = makro::befehlskette_bilden();
        w.makrofehler = 0;
        makro::frischer_start();
        makro::hauptschleife();
        benchmark::DoNotOptimize(w.stapelhoehe);
    }
    s.SetItemsProcessed(s.iterations() * 60000);
}
BENCHMARK(Hauptschleife)->Unit(benchmark::kMillisecond);

} // namespace
