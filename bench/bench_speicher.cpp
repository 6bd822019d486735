// Memory of the store: bytes per one-line flow text, and the heap a
// 100,000-element plan holds (lines, arcs, polygons, Bézier curves and
// one-line flow texts), measured as the growth of the allocator's used bytes
// (mallinfo2) plus the mapped record blocks.

#include "model/objektspeicher.h"
#include "model/programmwerte.h"

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <fstream>
#include <string>

using model::pw;

namespace {

// Resident set of the process in bytes (the line blocks are mapped, not allocated).
double resident()
{
    std::ifstream f("/proc/self/statm");
    long seiten = 0, rss = 0;
    f >> seiten >> rss;
    return double(rss) * 4096.0;
}

double heap() { return double(mallinfo2().uordblks); }

void leeren()
{
    model::objektspeicher_initialisieren();
    model::schritte_zuruecksetzen();
    model::schritt_beginnen();
    pw.zoomfaktor = 1;
    pw.versatz_x = pw.versatz_y = 0;
}

void einzeiler(double x, double y)
{
    pw.fliesstext_zeilen[1] = QStringLiteral("Wohnen");
    pw.fliesstext_formate[1] = QStringLiteral("000000");
    model::fliesstext_hinzufuegen(QStringLiteral("Arial"), 1, x, y, 40, 3.5f, 0, 0, 0, 0, 0, 0, 0, 100);
    model::undoschritt_setzen(pw.einfuegeposition, pw.undoschritt);
}

void SpeicherJeEinzeiligemText(benchmark::State& st)
{
    constexpr int anzahl = 20000;
    double bytes = 0;
    for (auto _ : st) {
        leeren();
        einzeiler(0, 0); // tables grown once before the measurement
        const double vorher = heap();
        for (int i = 0; i < anzahl; ++i) einzeiler(i, i);
        bytes = (heap() - vorher) / anzahl;
    }
    // The record itself lives in the table's blocks; count it too.
    st.counters["bytes_per_text"] = bytes + double(sizeof(model::Tfliestextdaten));
}
BENCHMARK(SpeicherJeEinzeiligemText)->Unit(benchmark::kMillisecond)->Iterations(1);

void SpeicherPlan100000(benchmark::State& st)
{
    constexpr int anzahl = 100000;
    double mb = 0, mb_rss = 0;
    for (auto _ : st) {
        leeren();
        const double h0 = heap(), r0 = resident();
        for (int i = 0; i < anzahl; ++i) {
            const double x = (i % 300) * 10.0, y = (i / 300) * 10.0;
            pw.aktueller_linienstil = 1;
            switch (i % 10) {
            case 0:
            case 1:
            case 2:
            case 3:
            case 4: model::linie_hinzufuegen(0, x, y, x + 5, y + 7); break;
            case 5: model::bogen_hinzufuegen(0, x, y, 3, 2, 0, 270, 0); break;
            case 6:
                pw.polygonpunktanzahl = 4;
                for (int k = 1; k <= 4; ++k) pw.polygonpunkte_x[k] = x + k, pw.polygonpunkte_y[k] = y + (k % 2);
                model::polygon_hinzufuegen(0);
                break;
            case 7: model::bezier_hinzufuegen(0, x, y, x + 1, y + 2, x + 3, y + 2, x + 4, y); break;
            default: einzeiler(x, y); break;
            }
            model::undoschritt_setzen(pw.einfuegeposition, pw.undoschritt);
        }
        mb = (heap() - h0) / 1e6;
        mb_rss = (resident() - r0) / 1e6;
    }
    st.counters["heap_MB"] = mb;
    st.counters["resident_MB"] = mb_rss;
}
BENCHMARK(SpeicherPlan100000)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
