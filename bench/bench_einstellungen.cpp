// Start-up and program end with a full settings file: every section read,
// every section written, and the formula evaluator on a typical field text.

#include "files/einstellungen.h"
#include "platform/parser.h"
#include "platform/system.h"
#include "platform/zustand.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

QTemporaryDir& ordner()
{
    static QTemporaryDir o;
    return o;
}

void vorbereiten()
{
    platform::programmordner_ersetzen(ordner().path());
    platform::alle_zustaende_zuruecksetzen();
    files::einstellungen_laden();
    files::einstellungen_speichern(); // a file holding every section written at exit
}

void Einstellungen_laden(benchmark::State& st)
{
    vorbereiten();
    for (auto _ : st) {
        platform::alle_zustaende_zuruecksetzen();
        benchmark::DoNotOptimize(files::einstellungen_laden());
    }
}
BENCHMARK(Einstellungen_laden)->Unit(benchmark::kMillisecond);

void Einstellungen_speichern(benchmark::State& st)
{
    vorbereiten();
    for (auto _ : st) files::einstellungen_speichern();
}
BENCHMARK(Einstellungen_speichern)->Unit(benchmark::kMillisecond);

void Formel_auswerten(benchmark::State& st)
{
    for (auto _ : st) {
        QString t = QStringLiteral("2*(3.5+SQRT(16))/7 MOD 3 + 2^0.5");
        platform::eingabeberechnen(t);
        benchmark::DoNotOptimize(t);
    }
}
BENCHMARK(Formel_auswerten);

} // namespace

