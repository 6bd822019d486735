// "DXF/DWG als Bild...": a DXF of 10,000 and 100,000 entities (lines, arcs,
// polylines and texts in equal parts) read and drawn into one metafile.
// Reports the time, the size of the metafile and the peak resident memory.

#include "common/kindprozess.h"
#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>
#include <fstream>
#include <string>

#include "files/cad_import.h"

namespace {

using bench::spitze_mb;

// Returns an empty path if the file cannot be opened; reading then fails and the benchmark ends
// with an error.
QString datei_schreiben(const QString& pfad, int n)
{
    QFile f(pfad);
    if (!f.open(QIODevice::WriteOnly)) return {};
    // DXF alternates a line with a group code and a line with its value. Every piece written here
    // must keep these pairs whole, or all that follows is read out of step.
    f.write("0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1015\n0\nENDSEC\n0\nSECTION\n2\nENTITIES\n");
    for (int i = 0; i < n; ++i) {
        // A grid of 1000 columns, 10 units apart: i = 12345 lands at (3450, 120) and, as 12345 % 4
        // = 1, is an arc. The numbers stay below 10,000, within the six digits that
        // QByteArray::number writes by default.
        const QByteArray x = QByteArray::number(i % 1000 * 10.0), y = QByteArray::number(i / 1000 * 10.0);
        const QByteArray x6 = QByteArray::number(i % 1000 * 10.0 + 6), y6 = QByteArray::number(i / 1000 * 10.0 + 6);
        QByteArray e;
        switch (i % 4) {
        case 0: e = "0\nLINE\n8\n0\n10\n" + x + "\n20\n" + y + "\n11\n" + x6 + "\n21\n" + y6 + "\n"; break;
        case 1: e = "0\nARC\n8\n0\n10\n" + x + "\n20\n" + y + "\n40\n4\n50\n0\n51\n135\n"; break;
        case 2:
            // The vertex count after code 90 must match the four coordinate pairs, and flag 1
            // after code 70 closes the outline.
            e = "0\nLWPOLYLINE\n8\n0\n90\n4\n70\n1\n10\n" + x + "\n20\n" + y + "\n10\n" + x6 + "\n20\n" + y + "\n10\n" +
                x6 + "\n20\n" + y6 + "\n10\n" + x + "\n20\n" + y6 + "\n";
            break;
        default: e = "0\nTEXT\n8\n0\n10\n" + x + "\n20\n" + y + "\n40\n2.5\n1\nRaum " + QByteArray::number(i) + "\n";
        }
        f.write(e);
    }
    f.write("0\nENDSEC\n0\nEOF\n");
    return pfad;
}

void Cad_als_bild(benchmark::State& st)
{
    const int n = int(st.range(0));
    QTemporaryDir ordner;
    const QString datei = datei_schreiben(ordner.path() + QStringLiteral("/plan.dxf"), n);
    qsizetype bytes = 0;
    for (auto _ : st) {
        files::Tcadzeichnung z;
        if (!files::cad_datei_lesen(datei, z)) {
            // After SkipWithError the loop has to be left, hence the return.
            st.SkipWithError("nicht gelesen");
            return;
        }
        const QByteArray wmf = files::cad_als_metafile(z, 800000);
        if (wmf.isEmpty()) {
            st.SkipWithError("kein Bild");
            return;
        }
        bytes = wmf.size();
    }
    st.counters["Entities"] = n;
    st.counters["Metafile_MB"] = double(bytes) / 1048576.0;
    st.counters["Spitze_MB"] = spitze_mb();
}
// A peak does not fall again, so the small drawing runs first; after the large one its reading
// would show the large one's memory.
BENCHMARK(Cad_als_bild)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
