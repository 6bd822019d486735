// DXF export of 100,000 mixed elements (arcs, polygons, Bézier curves, texts,
// dimensions, groups, splines) plus 100,000 lines, in MB/s of the file written.

#include "common/zeichnungsgenerator.h"
#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>

#include "files/export.h"
#include "model/objektspeicher.h"
#include "model/programmwerte.h"
#include "platform/zustand.h"

using namespace model;

namespace {

void zeichnung_anlegen()
{
    // Process-wide state left by an earlier benchmark is cleared before the drawing's own values
    // are set in pw.
    platform::alle_zustaende_zuruecksetzen();
    objektspeicher_initialisieren();
    schritte_zuruecksetzen();
    pw.zoomfaktor = 1;
    pw.massstab = 100;
    pw.ebenennamen[1] = QStringLiteral("Ebene 1");
    pw.unterebenennamen[1][1] = QStringLiteral("Unterebene 1");
    pw.aktuelle_ebene = 1;
    pw.aktuelle_unterebene = 1;
    pw.bemassungseinstellungen.schriftname = QStringLiteral("Arial");
    schritt_beginnen();
    for (int i = 0; i < 100000; ++i) {
        // A grid of 500 columns by 200 rows; i / 500 is an integer division, done before the
        // multiplication: i = 1234 gives column 234 and row 2, so x = 187.2 and y = 2.8.
        const double x = i % 500 * 0.8, y = i / 500 * 1.4;
        bench::gemischtes_element(i, x, y);
        linie_hinzufuegen(TColor(i % 7), x, y, x + 5, y + 3);
        bench::stempeln();
    }
}

void Dxf_export(benchmark::State& st)
{
    // Built once outside the timed loop, so only the export counts.
    zeichnung_anlegen();
    QTemporaryDir ordner;
    const QString datei = ordner.path() + QStringLiteral("/gross.dxf");
    files::Tdxfbericht bericht;
    for (auto _ : st) {
        if (!files::dxf_exportieren(datei, nullptr, &bericht)) st.SkipWithError("nicht geschrieben");
    }
    // Holds only while bericht.bytes is the size of one round's file, not a running sum, since it
    // is multiplied by the rounds here.
    st.SetBytesProcessed(st.iterations() * bericht.bytes);
    st.counters["Elemente"] = pw.objektanzahl;
    st.counters["Entities"] = double(bericht.geschrieben);
    st.counters["MB"] = double(bericht.bytes) / 1e6;
}
BENCHMARK(Dxf_export)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
