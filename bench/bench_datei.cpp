// The native drawing file on a large drawing: a million lines and 100,000
// mixed elements written and read, in MB/s, beside reading the same bytes
// with a plain file read.

#include "common/zeichnungsgenerator.h"
#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>

#include "files/zeichnungsdatei.h"
#include "model/bemassung.h"
#include "model/objektspeicher.h"
#include "model/programmwerte.h"
#include "platform/zustand.h"

using namespace model;

namespace {

void grosse_zeichnung()
{
    platform::alle_zustaende_zuruecksetzen();
    objektspeicher_initialisieren();
    schritte_zuruecksetzen();
    pw.zoomfaktor = 1;
    pw.blattbreite = 420;
    pw.blatthoehe = 297;
    pw.ebenennamen[1] = QStringLiteral("Ebene 1");
    pw.unterebenennamen[1][1] = QStringLiteral("Unterebene 1");
    pw.aktuelle_ebene = 1;
    pw.aktuelle_unterebene = 1;
    schritt_beginnen();
    for (int i = 0; i < 1000000; ++i) {
        pw.aktueller_stift = uint8_t(i % 8);
        linie_hinzufuegen(TColor(i % 7), i % 1000 * 0.4, i / 1000 * 0.3, i % 1000 * 0.4 + 5, i / 1000 * 0.3 + 3);
        bench::stempeln();
    }
    pw.bemassungseinstellungen.schriftname = QStringLiteral("Arial");
    for (int i = 0; i < 100000; ++i) {
        const double x = i % 500 * 0.8, y = i / 500 * 1.4;
        bench::gemischtes_element(i, x, y);
    }
}

QTemporaryDir& ordner()
{
    static QTemporaryDir o;
    return o;
}
QString datei() { return ordner().path() + QStringLiteral("/gross.drz"); }

qint64 dateigroesse() { return QFile(datei()).size(); }

// Writing: the whole file with its preview, to disk.
void Schreiben(benchmark::State& st)
{
    grosse_zeichnung();
    for (auto _ : st)
        benchmark::DoNotOptimize(files::zeichnungsdatei_schreiben(datei()));
    st.SetBytesProcessed(st.iterations() * dateigroesse());
    st.counters["Elemente"] = pw.objektanzahl;
}
BENCHMARK(Schreiben)->Unit(benchmark::kMillisecond)->Iterations(3);

// Reading it back into the drawing, from disk.
void Lesen(benchmark::State& st)
{
    if (!QFile::exists(datei())) {
        grosse_zeichnung();
        files::zeichnungsdatei_schreiben(datei());
    }
    for (auto _ : st) {
        files::zeichnungsdatei_lesen(datei());
        if (pw.ladefehler) st.SkipWithError("Datei nicht gelesen");
    }
    st.SetBytesProcessed(st.iterations() * dateigroesse());
    st.counters["Elemente"] = pw.objektanzahl;
}
BENCHMARK(Lesen)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same bytes with a plain file read, for comparison.
void Roh_lesen(benchmark::State& st)
{
    if (!QFile::exists(datei())) {
        grosse_zeichnung();
        files::zeichnungsdatei_schreiben(datei());
    }
    for (auto _ : st) {
        QFile f(datei());
        f.open(QIODevice::ReadOnly);
        benchmark::DoNotOptimize(f.readAll());
    }
    st.SetBytesProcessed(st.iterations() * dateigroesse());
}
BENCHMARK(Roh_lesen)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

