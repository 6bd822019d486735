// The native drawing file on a large drawing: a million lines and 100,000
// mixed elements written and read, in MB/s, beside reading the same bytes
// with a plain file read and writing them with fwrite + fsync + rename; the
// last benchmark alternates all four and reports the ratios of one run.

#include "common/zeichnungsgenerator.h"
#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <unistd.h>
#include <string>
#include <vector>

#include "files/zeichnungsdatei.h"
#include "model/bemassung.h"
#include "model/objektspeicher.h"
#include "model/programmwerte.h"
#include "platform/sicher_schreiben.h"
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

// The parts of a write: the 168 x 168 preview alone and the file without it.
void Vorschau(benchmark::State& st)
{
    grosse_zeichnung();
    for (auto _ : st)
        benchmark::DoNotOptimize(files::vorschau_erzeugen());
}
BENCHMARK(Vorschau)->Unit(benchmark::kMillisecond)->Iterations(3);

void Erzeugen_ohne_vorschau(benchmark::State& st)
{
    grosse_zeichnung();
    for (auto _ : st)
        benchmark::DoNotOptimize(files::zeichnungsdatei_erzeugen(false));
}
BENCHMARK(Erzeugen_ohne_vorschau)->Unit(benchmark::kMillisecond)->Iterations(3);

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

// The same bytes written plainly and safely: a temporary file, fwrite,
// fsync, rename over the target.
void roh_schreiben(const QByteArray& daten)
{
    const QByteArray ziel = QFile::encodeName(ordner().path() + QStringLiteral("/roh.drz"));
    const QByteArray neu = ziel + ".neu";
    FILE* f = std::fopen(neu.constData(), "wb");
    if (!f) return;
    std::fwrite(daten.constData(), 1, size_t(daten.size()), f);
    std::fflush(f);
    ::fsync(fileno(f));
    std::fclose(f);
    std::rename(neu.constData(), ziel.constData());
}

QByteArray dateiinhalt()
{
    QFile f(datei());
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

void Roh_schreiben(benchmark::State& st)
{
    if (!QFile::exists(datei())) {
        grosse_zeichnung();
        files::zeichnungsdatei_schreiben(datei());
    }
    const QByteArray daten = dateiinhalt();
    for (auto _ : st) roh_schreiben(daten);
    st.SetBytesProcessed(st.iterations() * daten.size());
}
BENCHMARK(Roh_schreiben)->Unit(benchmark::kMillisecond)->Iterations(5);

// The built bytes through the safe-save path alone (temporary file, flush,
// fsync, rename), beside Roh_schreiben.
void Sicher_schreiben(benchmark::State& st)
{
    if (!QFile::exists(datei())) {
        grosse_zeichnung();
        files::zeichnungsdatei_schreiben(datei());
    }
    const QByteArray daten = dateiinhalt();
    for (auto _ : st) benchmark::DoNotOptimize(platform::datei_sicher_schreiben(datei(), daten, false, nullptr));
    st.SetBytesProcessed(st.iterations() * daten.size());
}
BENCHMARK(Sicher_schreiben)->Unit(benchmark::kMillisecond)->Iterations(5);

// All four in turn, several rounds: the speed of native reading and writing
// as a share of the plain read and write, minimum and median.
void Anteile(benchmark::State& st)
{
    grosse_zeichnung();
    files::zeichnungsdatei_schreiben(datei());
    const QByteArray daten = dateiinhalt();
    using uhr = std::chrono::steady_clock;
    auto ms = [](uhr::time_point a, uhr::time_point b) { return std::chrono::duration<double, std::milli>(b - a).count(); };
    std::vector<double> schreiben, lesen, roh_s, roh_l;
    for (auto _ : st) {
        auto t0 = uhr::now();
        files::zeichnungsdatei_schreiben(datei());
        auto t1 = uhr::now();
        roh_schreiben(daten);
        auto t2 = uhr::now();
        files::zeichnungsdatei_lesen(datei());
        auto t3 = uhr::now();
        benchmark::DoNotOptimize(dateiinhalt());
        auto t4 = uhr::now();
        schreiben.push_back(ms(t0, t1));
        roh_s.push_back(ms(t1, t2));
        lesen.push_back(ms(t2, t3));
        roh_l.push_back(ms(t3, t4));
    }
    // Share of the plain speed per round (plain time / native time).
    std::vector<double> anteil_s, anteil_l;
    for (size_t i = 0; i < schreiben.size(); ++i) {
        anteil_s.push_back(roh_s[i] / schreiben[i]);
        anteil_l.push_back(roh_l[i] / lesen[i]);
    }
    auto min_median = [&](std::vector<double> v, const char* name) {
        std::sort(v.begin(), v.end());
        st.counters[std::string(name) + "_min"] = v.front();
        st.counters[std::string(name) + "_median"] = v[v.size() / 2];
    };
    min_median(schreiben, "schreiben_ms");
    min_median(roh_s, "roh_schreiben_ms");
    min_median(lesen, "lesen_ms");
    min_median(roh_l, "roh_lesen_ms");
    min_median(anteil_s, "anteil_schreiben");
    min_median(anteil_l, "anteil_lesen");
}
BENCHMARK(Anteile)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

