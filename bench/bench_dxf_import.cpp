// DXF import of 10,000, 100,000 and 1,000,000 entities (lines, arcs,
// polylines and texts in equal parts, a dense plan of 10-unit cells):
// reading, conversion into the element store, and one redraw of the whole
// drawing. Reports the time per import and the peak resident memory of the
// process. A second benchmark sets the reader of 100,000 entities beside the
// floor of a bare pass over the same bytes (lines split, group codes and
// numbers converted, nothing kept).

#include "common/dxf_plan.h"
#include <benchmark/benchmark.h>

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <charconv>
#include <chrono>
#include <cstring>
#include <fstream>
#include <string>

#include "files/cad_import.h"
#include "model/objektspeicher.h"
#include "model/programmwerte.h"
#include "platform/canvas.h"
#include "platform/zustand.h"
#include "render/renderer.h"
#include "render/renderwerte.h"

using model::pw;

namespace {

double spitze_mb()
{
    std::ifstream f("/proc/self/status");
    std::string z;
    while (std::getline(f, z))
        if (z.rfind("VmHWM:", 0) == 0) return std::stod(z.substr(6)) / 1024.0;
    return 0;
}

void Dxf_import(benchmark::State& st)
{
    const int n = int(st.range(0));
    QTemporaryDir ordner;
    const QString datei = bench::dxf_plan_schreiben(ordner.path() + QStringLiteral("/plan.dxf"), n);
    int64_t elemente = 0;
    using uhr = std::chrono::steady_clock;
    auto ms = [](uhr::time_point a, uhr::time_point b) { return std::chrono::duration<double, std::milli>(b - a).count(); };
    for (auto _ : st) {
        st.PauseTiming();
        platform::alle_zustaende_zuruecksetzen();
        model::objektspeicher_initialisieren();
        model::schritte_zuruecksetzen();
        pw.zoomfaktor = 1;
        pw.ebenennamen[1] = QStringLiteral("Ebene 1");
        st.ResumeTiming();
        files::Tcadzeichnung z;
        files::Tcadbericht b;
        const auto t0 = uhr::now();
        if (!files::cad_datei_lesen(datei, z)) {
            st.SkipWithError("nicht gelesen");
            return;
        }
        const auto t1 = uhr::now();
        if (!files::cad_uebernehmen(z, QStringLiteral("plan.dxf"), 0.01, &b)) {
            st.SkipWithError("nicht importiert");
            return;
        }
        const auto t2 = uhr::now();
        elemente = b.elemente;
        // One full redraw, as the window does after the import.
        QImage bild(1200, 900, QImage::Format_RGB32);
        bild.fill(Qt::white);
        {
            platform::Canvas c(bild, platform::Zielart::sonstiges);
            model::pw.zielbreite = 1200;
            model::pw.zielhoehe = 900;
            render::stiftpixelbreiten_berechnen(1);
            render::objekte_zeichnen(c, 0, pw.objektanzahl, 0, 0, 1200, 900, 0, 0, 1200, 900, 1, 100);
            c.unterbrechen();
        }
        // The parts: reading, conversion, the redraw.
        const auto t3 = uhr::now();
        st.counters["lesen_ms"] = ms(t0, t1);
        st.counters["umwandeln_ms"] = ms(t1, t2);
        st.counters["zeichnen_ms"] = ms(t2, t3);
    }
    st.counters["Entities"] = n;
    st.counters["Elemente"] = double(elemente);
    st.counters["Spitze_MB"] = spitze_mb();
}
BENCHMARK(Dxf_import)->Arg(10'000)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond)->Iterations(1);

// The floor: every line split off, every group code and every number a
// value line holds converted, nothing kept.
double rohlauf(const QByteArray& daten)
{
    const char* p = daten.constData();
    const char* ende = p + daten.size();
    double summe = 0;
    bool code = true;
    while (p < ende) {
        const char* nl = static_cast<const char*>(std::memchr(p, '\n', size_t(ende - p)));
        const char* e = nl ? nl : ende;
        const char* a = p;
        while (a < e && (*a == ' ' || *a == '\t')) ++a;
        double v = 0;
        if (code) {
            int c = 0;
            std::from_chars(a, e, c);
            v = c;
        } else {
            std::from_chars(a, e, v);
        }
        summe += v;
        code = !code;
        p = nl ? nl + 1 : ende;
    }
    return summe;
}

void Dxf_lesen_gegen_rohlauf(benchmark::State& st)
{
    const int n = int(st.range(0));
    QTemporaryDir ordner;
    const QString pfad = bench::dxf_plan_schreiben(ordner.path() + QStringLiteral("/plan.dxf"), n);
    QFile f(pfad);
    if (!f.open(QIODevice::ReadOnly)) {
        st.SkipWithError("nicht geschrieben");
        return;
    }
    const QByteArray daten = f.readAll();
    using uhr = std::chrono::steady_clock;
    auto ms = [](uhr::time_point a, uhr::time_point b) { return std::chrono::duration<double, std::milli>(b - a).count(); };
    double lesen = 0, roh = 0, datei = 0;
    int laeufe = 0;
    for (auto _ : st) {
        files::Tcadzeichnung z;
        const auto t0 = uhr::now();
        if (!files::dxf_lesen(daten, z)) {
            st.SkipWithError("nicht gelesen");
            return;
        }
        const auto t1 = uhr::now();
        benchmark::DoNotOptimize(rohlauf(daten));
        const auto t2 = uhr::now();
        files::Tcadzeichnung z2;
        if (!files::cad_datei_lesen(pfad, z2)) {
            st.SkipWithError("Datei nicht gelesen");
            return;
        }
        const auto t3 = uhr::now();
        lesen += ms(t0, t1);
        roh += ms(t1, t2);
        datei += ms(t2, t3);
        ++laeufe;
    }
    st.counters["lesen_ms"] = lesen / laeufe;
    st.counters["roh_ms"] = roh / laeufe;
    st.counters["aus_datei_ms"] = datei / laeufe;
    st.counters["lesen_durch_roh"] = lesen / roh;
    st.counters["MB"] = daten.size() / 1e6;
}
BENCHMARK(Dxf_lesen_gegen_rohlauf)->Arg(100'000)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
