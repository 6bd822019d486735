// Reading foreign drawings: a ZKX file of 100,000 elements (lines of the
// four kinds, arcs, polygons, Bézier curves and splines in turn) from disk
// into the drawing, in MB/s; and a DVG file of 100,000 lines and arcs.

#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>

#include "files/fremdzeichnung.h"
#include "files/zeichnungsdatei_strom.h"
#include "model/objektspeicher.h"
#include "model/programmwerte.h"
#include "platform/zustand.h"

using namespace model;

namespace {

// Builds two foreign drawing files in memory, writes them to a shared temporary folder and times
// the program's loaders on them. The generators zkx_datei and dvg_datei produce the bytes, and
// lesen does the rest for both formats: write, reset the model, load in the loop, report. The
// contents are computed from the element index alone, so each run reads identical files.
constexpr int elemente = 100000;

QTemporaryDir& ordner()
{
    static QTemporaryDir o;
    return o;
}

// The world size comes last, so that none of the resets before it can overwrite it.
void zuruecksetzen()
{
    platform::alle_zustaende_zuruecksetzen();
    objektspeicher_initialisieren();
    schritte_zuruecksetzen();
    pw.weltbreite = 3000;
    pw.welthoehe = 2000;
}

QByteArray zkx_datei()
{
    files::Tschreibstrom w;
    // The length is given because the literal contains zero bytes, at which a plain C string would
    // end.
    w.bytes(QByteArray("\x03ZKX\0\0\0\0\0", 9));
    w.kurztext(QStringLiteral("Bench"));
    w.uint16(420), w.uint16(297), w.byte(0);
    for (int i = 0; i < 4; ++i)
        w.uint16(0);
    // The 8 matches the number of doubles written by the loop after it, 0.1 to 0.8; change both
    // together.
    w.byte(8);
    for (int i = 1; i <= 8; ++i)
        w.float64(0.1 * i);
    w.uint16(1);
    w.kurztext(QStringLiteral("Grundriss"));
    w.uint16(0);
    w.byte(1);
    w.bytes(QByteArray(74, '\0'));
    w.byte(1), w.float64(1), w.bytes(QByteArray(6, '\0')), w.float64(100), w.bytes(QByteArray(8, '\0'));
    for (int i = 0; i < 7; ++i)
        w.float64(1);
    w.bytes(QByteArray(2, '\0'));
    auto p = [&](std::initializer_list<double> v) {
        for (double d : v)
            w.float64(d);
    };
    for (int i = 0; i < elemente; ++i) {
        // Spreads the elements over the 420 x 297 written in the header: a runs from 0 to 399, b
        // in steps of 7 from 0 to 273. For i = 500 they are 100 and 140.
        const double a = i % 400, b = (i * 7) % 280;
        switch (i % 8) {
        case 0: w.tag('L'), p({a, b, a + 5, b + 5}); break;
        case 1: w.tag('B'), p({a, b, 3, 2}), w.float32(0), w.float32(360), w.float32(0); break;
        // The number after the tag must equal the count of coordinate pairs that follow, here 4,
        // and 3 for the 'A' record below.
        case 2: w.tag('F'), w.uint16(4), p({a, b, a + 4, b, a + 4, b + 4, a, b + 4}); break;
        case 3: w.tag('K'), p({a, b, a + 9, b, a + 3, b + 3, a + 6, b + 3}); break;
        case 4: w.tag('A'), w.uint16(3), p({a, b, a + 2, b + 3, a + 4, b}); break;
        // Writes two records for one element: a 'C' with a value that changes with i, then the 'R'
        // itself. The comma operator keeps the bytes in this order.
        case 5: w.tag('C'), w.int32(i & 0xFFFFFF), w.tag('R'), p({a, b, a, b + 8}); break;
        case 6: w.tag('W'), p({a, b, a + 8, b}); break;
        default: w.tag('O'), p({a, b + 1, a + 8, b + 1}); break;
        }
    }
    w.tag('Z');
    return w.nehmen();
}

QByteArray dvg_datei()
{
    QByteArray d;
    for (const char* z : {"Tessaplumbix DVG", "x", "0", "104", "0", "0", "0", "0", "0", "1", "0", "0.0001", "x", "0",
                          "1", "0", "0", "7", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0"})
        d += QByteArray(z) + "\r\n";
    for (int i = 0; i < 250; ++i)
        d += "N\xff";
    // Appends the low 24 bits, lowest byte first: 5000 is 0x1388 and becomes 88 13 00. The largest
    // coordinate here, 404000, fits easily.
    auto c = [&](uint32_t v) {
        d += char(v & 255), d += char((v >> 8) & 255), d += char((v >> 16) & 255);
    };
    for (int i = 0; i < elemente; ++i) {
        const uint32_t x = uint32_t(i % 400) * 1000, y = uint32_t(i * 7 % 280) * 1000;
        if (i % 2 == 0) {
            d += char(76), c(x), c(y), c(x + 5000), c(y + 5000);
        } else {
            // This record takes 17 bytes, against 13 for the one above. Its last four contain
            // zeros, hence the explicit length.
            d += char(75), c(x), c(y), c(3000), c(2000), d += QByteArray("\0\0\x03\x84", 4);
        }
    }
    return d;
}

void lesen(benchmark::State& st, const QString& name, const QByteArray& inhalt, bool (*leser)(const QString&))
{
    const QString datei = ordner().path() + QLatin1Char('/') + name;
    {
        // The inner block closes the file, so its buffered bytes are on disk before the loader
        // opens it.
        QFile f(datei);
        f.open(QIODevice::WriteOnly);
        f.write(inhalt);
    }
    zuruecksetzen();
    for (auto _ : st) {
        if (!leser(datei)) st.SkipWithError("Datei nicht gelesen");
    }
    st.SetBytesProcessed(st.iterations() * inhalt.size());
    st.counters["Elemente"] = pw.objektanzahl;
}

// The file's bytes are generated as an argument, before lesen starts its loop, and so stay out of
// the timing.
void Zkx_lesen(benchmark::State& st) { lesen(st, QStringLiteral("gross.zkx"), zkx_datei(), files::zkx_laden); }
BENCHMARK(Zkx_lesen)->Unit(benchmark::kMillisecond)->Iterations(3);

void Dvg_lesen(benchmark::State& st) { lesen(st, QStringLiteral("gross.dvg"), dvg_datei(), files::dvg_laden); }
BENCHMARK(Dvg_lesen)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
