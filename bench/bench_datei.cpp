// The native drawing file on a large drawing: a million lines and 100,000
// mixed elements written and read, in MB/s, beside reading the same bytes
// with a plain file read.

#include <benchmark/benchmark.h>

#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include "files/zeichnungsdatei.h"
#include "model/bemassung.h"
#include "model/objektspeicher.h"
#include "model/programmwerte.h"
#include "platform/zustand.h"

using namespace model;

namespace {

void stempeln()
{
    undoschritt_setzen(pw.einfuegeposition, pw.undoschritt);
    undotausch_setzen(pw.einfuegeposition, 0);
}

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
        stempeln();
    }
    pw.bemassungseinstellungen.schriftname = QStringLiteral("Arial");
    for (int i = 0; i < 100000; ++i) {
        const double x = i % 500 * 0.8, y = i / 500 * 1.4;
        switch (i % 8) {
        case 0: bogen_hinzufuegen(0, x, y, 3, 2, 0, 270, 0); break;
        case 1:
            for (int k = 1; k <= 5; ++k) {
                pw.polygonpunkte_x[k] = x + (k & 1) * 4;
                pw.polygonpunkte_y[k] = y + (k & 2) * 2;
            }
            pw.polygonpunktanzahl = 5;
            polygon_hinzufuegen(0);
            break;
        case 2: bezier_hinzufuegen(0, x, y, x + 1, y + 2, x + 3, y + 2, x + 4, y); break;
        case 3: text_hinzufuegen("Raum", "Arial", x, y, 3.5f, 100, 0, 0, 0, 0, 0, 0, 0, 0); break;
        case 4: bemassung_hinzufuegen(1, 0, x, y, x + 10, y, x, y + 2, x + 10, y + 2, 0, 0); break;
        case 5: gruppenanfang_hinzufuegen(); break;
        case 6: gruppenende_hinzufuegen(); break;
        default:
            for (int k = 1; k <= 4; ++k) {
                pw.polygonpunkte_x[k] = x + k;
                pw.polygonpunkte_y[k] = y + (k % 2);
            }
            pw.polygonpunktanzahl = 4;
            spline_hinzufuegen(0);
            break;
        }
        stempeln();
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

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
