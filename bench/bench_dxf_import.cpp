// DXF import of 10,000, 100,000 and 1,000,000 entities (lines, arcs,
// polylines and texts in equal parts, a dense plan of 10-unit cells):
// reading, conversion into the element store, and one redraw of the whole
// drawing, as a running program does it: each round is a fresh process of
// this program that first imports a small plan (fonts and caches warm, as
// after the window's first paint), then the measured one. Reports the
// median of the rounds for the whole and for each part, the page faults of
// each part and the peak resident memory of the process. A second benchmark
// sets the reader of 100,000 entities beside the floor of a bare pass over
// the same bytes (lines split, group codes and numbers converted, nothing
// kept). A third takes a small hostile file whose one insert multiplies out
// to two billion points, through the import and the picture.

#include "common/dxf_plan.h"
#include "common/kindprozess.h"
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <sys/resource.h>
#include <vector>

#include "files/cad_import.h"
#include "model/objektspeicher.h"
#include "model/programmwerte.h"
#include "platform/canvas.h"
#include "platform/zustand.h"
#include "render/renderer.h"
#include "render/renderwerte.h"

using model::pw;

namespace {

using bench::spitze_mb;

long seitenfehler()
{
    rusage r{};
    getrusage(RUSAGE_SELF, &r);
    return r.ru_minflt;
}

// One import into an empty drawing and the redraw after it: milliseconds
// and page faults of reading, conversion and redraw, and the elements made.
struct Tmessung {
    double ms[3] = {0, 0, 0};
    long fehler[3] = {0, 0, 0};
    int64_t elemente = -1; // < 0: failed
};

Tmessung importieren(const QString& datei)
{
    platform::alle_zustaende_zuruecksetzen();
    model::objektspeicher_initialisieren();
    model::schritte_zuruecksetzen();
    pw.zoomfaktor = 1;
    pw.ebenennamen[1] = QStringLiteral("Ebene 1");
    using uhr = std::chrono::steady_clock;
    auto ms = [](uhr::time_point a, uhr::time_point b) { return std::chrono::duration<double, std::milli>(b - a).count(); };
    Tmessung m;
    files::Tcadzeichnung z;
    files::Tcadbericht b;
    const long f0 = seitenfehler();
    const auto t0 = uhr::now();
    if (!files::cad_datei_lesen(datei, z)) return m;
    const auto t1 = uhr::now();
    const long f1 = seitenfehler();
    if (!files::cad_uebernehmen(z, QStringLiteral("plan.dxf"), 0.01, &b)) return m;
    const auto t2 = uhr::now();
    const long f2 = seitenfehler();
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
    const auto t3 = uhr::now();
    m.ms[0] = ms(t0, t1);
    m.ms[1] = ms(t1, t2);
    m.ms[2] = ms(t2, t3);
    m.fehler[0] = f1 - f0;
    m.fehler[1] = f2 - f1;
    m.fehler[2] = seitenfehler() - f2;
    m.elemente = b.elemente;
    return m;
}

// The child: the small plan named by DRALMIN_DXF_VORLAUF, then the measured
// one named by DRALMIN_DXF; prints the parts, the faults, the elements and
// the peak memory on one line.
int importieren_im_kind()
{
    if (importieren(qEnvironmentVariable("DRALMIN_DXF_VORLAUF")).elemente < 0) return 3;
    const Tmessung m = importieren(qEnvironmentVariable("DRALMIN_DXF"));
    if (m.elemente < 0) return 4;
    std::printf("%f %f %f %ld %ld %ld %lld %f\n", m.ms[0], m.ms[1], m.ms[2], m.fehler[0], m.fehler[1], m.fehler[2],
                static_cast<long long>(m.elemente), spitze_mb());
    return 0;
}
const bench::Kindaufgabe kind("dxf_import", importieren_im_kind);

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

void Dxf_import(benchmark::State& st)
{
    const int n = int(st.range(0));
    QTemporaryDir ordner;
    const QString datei = bench::dxf_plan_schreiben(ordner.path() + QStringLiteral("/plan.dxf"), n);
    const QString vorlauf = bench::dxf_plan_schreiben(ordner.path() + QStringLiteral("/vorlauf.dxf"), 100);
    if (datei.isEmpty() || vorlauf.isEmpty()) {
        st.SkipWithError("nicht geschrieben");
        return;
    }
    QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
    umgebung.insert(QStringLiteral("DRALMIN_DXF"), datei);
    umgebung.insert(QStringLiteral("DRALMIN_DXF_VORLAUF"), vorlauf);
    // Per part: milliseconds and page faults of every round.
    std::vector<double> gesamt, teile[3], fehler[3], mb;
    double elemente = 0;
    for (auto _ : st) {
        QProcess kind;
        kind.setProcessEnvironment(umgebung);
        kind.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--kind=dxf_import")});
        if (!kind.waitForFinished(-1) || kind.exitStatus() != QProcess::NormalExit || kind.exitCode() != 0) {
            st.SkipWithError("Import fehlgeschlagen");
            return;
        }
        double w[8] = {};
        if (std::sscanf(kind.readAllStandardOutput().constData(), "%lf %lf %lf %lf %lf %lf %lf %lf", &w[0], &w[1], &w[2],
                        &w[3], &w[4], &w[5], &w[6], &w[7]) != 8) {
            st.SkipWithError("keine Messung");
            return;
        }
        gesamt.push_back(w[0] + w[1] + w[2]);
        for (int k = 0; k < 3; ++k) {
            teile[k].push_back(w[k]);
            fehler[k].push_back(w[3 + k]);
        }
        elemente = w[6];
        mb.push_back(w[7]);
        st.SetIterationTime(gesamt.back() / 1000);
    }
    st.counters["Entities"] = n;
    st.counters["Elemente"] = elemente;
    st.counters["gesamt_ms_median"] = median(gesamt);
    st.counters["gesamt_ms_min"] = *std::min_element(gesamt.begin(), gesamt.end());
    st.counters["gesamt_ms_max"] = *std::max_element(gesamt.begin(), gesamt.end());
    const char* namen[3] = {"lesen", "umwandeln", "zeichnen"};
    for (int k = 0; k < 3; ++k) {
        st.counters[std::string(namen[k]) + "_ms_median"] = median(teile[k]);
        st.counters[std::string(namen[k]) + "_fehler_median"] = median(fehler[k]);
    }
    st.counters["Spitze_MB_median"] = median(mb);
}
BENCHMARK(Dxf_import)
    ->Arg(10'000)
    ->Arg(100'000)
    ->Iterations(7)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(Dxf_import)->Arg(1'000'000)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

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
    std::vector<double> lesen, roh, datei, verhaeltnis;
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
        lesen.push_back(ms(t0, t1));
        roh.push_back(ms(t1, t2));
        datei.push_back(ms(t2, t3));
        // Both sides of a round under the same load.
        verhaeltnis.push_back(lesen.back() / roh.back());
    }
    st.counters["lesen_ms_median"] = median(lesen);
    st.counters["roh_ms_median"] = median(roh);
    st.counters["aus_datei_ms_median"] = median(datei);
    st.counters["lesen_durch_roh_median"] = median(verhaeltnis);
    st.counters["MB"] = daten.size() / 1e6;
}
BENCHMARK(Dxf_lesen_gegen_rohlauf)->Arg(100'000)->Unit(benchmark::kMillisecond)->Iterations(5);

// A small hostile file: one insert placing a block of one 2,000-vertex
// polyline 1,000 x 1,000 times (31 KB). Each way in runs in a fresh process:
// the import (read, extent, conversion) and the picture of the file; both
// are refused as too large. Reports the milliseconds and the peak memory.
QByteArray einfuegeraster()
{
    QByteArray b = "0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n8\n0\n2\nA\n70\n0\n10\n0\n20\n0\n30\n0\n0\nLWPOLYLINE\n8\n0\n"
                   "90\n2000\n70\n0\n";
    for (int i = 0; i < 2000; ++i) b += "10\n" + QByteArray::number(i % 100) + "\n20\n" + QByteArray::number(i / 100) + "\n";
    return b + "0\nENDBLK\n8\n0\n0\nENDSEC\n0\nSECTION\n2\nENTITIES\n0\nINSERT\n8\n0\n2\nA\n10\n0\n20\n0\n70\n1000\n"
               "71\n1000\n44\n1\n45\n1\n0\nENDSEC\n0\nEOF\n";
}

int einfuegeraster_im_kind()
{
    platform::alle_zustaende_zuruecksetzen();
    model::objektspeicher_initialisieren();
    model::schritte_zuruecksetzen();
    pw.zoomfaktor = 1;
    pw.ebenennamen[1] = QStringLiteral("Ebene 1");
    QTemporaryDir ordner;
    const QString datei = ordner.path() + QStringLiteral("/raster.dxf");
    QFile f(datei);
    if (!f.open(QIODevice::WriteOnly) || f.write(einfuegeraster()) <= 0) return 3;
    f.close();
    const auto t0 = std::chrono::steady_clock::now();
    files::Tcadzeichnung z;
    if (!files::cad_datei_lesen(datei, z)) return 4;
    bool angenommen;
    if (qEnvironmentVariable("DRALMIN_RASTER_WEG") == QLatin1String("bild")) {
        angenommen = !files::cad_als_metafile(z, 800000).isEmpty();
    } else {
        const files::Tcadausdehnung a = files::cad_ausdehnung(z);
        angenommen = !a.leer && files::cad_uebernehmen(z, QStringLiteral("raster.dxf"), 1);
    }
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    std::printf("%f %f %d\n", ms, spitze_mb(), angenommen ? 1 : 0);
    return 0;
}
const bench::Kindaufgabe raster_kind("dxf_einfuegeraster", einfuegeraster_im_kind);

void Dxf_einfuegeraster(benchmark::State& st, const char* weg)
{
    QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
    umgebung.insert(QStringLiteral("DRALMIN_RASTER_WEG"), QString::fromLatin1(weg));
    double ms = 0, mb = 0;
    int angenommen = 0;
    for (auto _ : st) {
        QProcess kind;
        kind.setProcessEnvironment(umgebung);
        kind.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--kind=dxf_einfuegeraster")});
        if (!kind.waitForFinished(-1) || kind.exitStatus() != QProcess::NormalExit || kind.exitCode() != 0 ||
            std::sscanf(kind.readAllStandardOutput().constData(), "%lf %lf %d", &ms, &mb, &angenommen) != 3) {
            st.SkipWithError("Kindprozess fehlgeschlagen");
            return;
        }
        st.SetIterationTime(ms / 1000);
    }
    st.counters["ms"] = ms;
    st.counters["Spitze_MB"] = mb;
    st.counters["angenommen"] = angenommen;
}
BENCHMARK_CAPTURE(Dxf_einfuegeraster, import, "import")->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
BENCHMARK_CAPTURE(Dxf_einfuegeraster, bild, "bild")->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

} // namespace
