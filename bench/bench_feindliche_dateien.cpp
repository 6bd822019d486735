// The hostile files kept among the fuzz seeds (tests/data/fuzz), each read
// and drawn (or refused) in a fresh process of its own: a symbol with an arc
// in a symbol line style of millions of cells, a drawing with a picture
// whose corner lies far out, a DXF that places a large block a million
// times, one that places an 8 KB text two million times. Each should take well under a second and under 100 MB; reported
// are the milliseconds and the process's peak memory.

#include "common/kindprozess.h"
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>

#include "files/cad_import.h"
#include "files/symboldatei.h"
#include "files/zeichnungsdatei.h"
#include "model/objektspeicher.h"
#include "model/programmwerte.h"
#include "platform/canvas.h"
#include "platform/zustand.h"
#include "render/renderer.h"

using model::pw;

namespace {

QByteArray saat(const char* name)
{
    QFile f(QStringLiteral(DRALMIN_TESTDATA "/fuzz/") + QLatin1String(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void frisch()
{
    platform::alle_zustaende_zuruecksetzen();
    model::objektspeicher_initialisieren();
    model::schritte_zuruecksetzen();
    files::dateianschluesse_einrichten();
    pw.zoomfaktor = 1;
}

// At zoom 1 into the harnesses' 160 x 120 pixels and a window's 1200 x 900.
void zeichnen()
{
    for (const QSize g : {QSize(160, 120), QSize(1200, 900)}) {
        QImage bild(g, QImage::Format_RGB32);
        bild.fill(Qt::white);
        platform::Canvas c(bild, platform::Zielart::hintergrundbitmap);
        render::stiftpixelbreiten_berechnen(1);
        render::objekte_zeichnen(c, 0, pw.objektanzahl, 0, 0, g.width(), g.height(), 0, 0, g.width(), g.height(), 1,
                                 100);
        c.unterbrechen();
    }
}

int messen(bool (*lesen)())
{
    const auto t0 = std::chrono::steady_clock::now();
    frisch();
    if (lesen()) zeichnen();
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    std::printf("%f %f\n", ms, bench::spitze_mb());
    return 0;
}

// The symbol harness's first byte chose the signature: odd is ".SY2".
const bench::Kindaufgabe symbol("feindlich_symbol", [] {
    return messen([] { return files::symboldaten_laden(saat("symbol/bogen-symbollinie.bin").mid(1), ".SY2"); });
});
const bench::Kindaufgabe zeichnung("feindlich_zeichnung", [] {
    return messen([] {
        QTemporaryDir ordner;
        return files::zeichnungsdaten_lesen(saat("zeichnung/bild-ecke-weit-draussen.drz"), ordner.path());
    });
});
// Read, measured and imported as the window does it.
bool dxf_importieren(const char* name)
{
    pw.ebenennamen[1] = QStringLiteral("Ebene 1");
    files::Tcadzeichnung z;
    if (!files::dxf_lesen(saat(name), z)) return false;
    files::cad_ausdehnung(z);
    return files::cad_uebernehmen(z, QStringLiteral("import.dxf"), 1);
}
const bench::Kindaufgabe dxf("feindlich_dxf",
                             [] { return messen([] { return dxf_importieren("dxf/insert-raster-polylinie.dxf"); }); });
const bench::Kindaufgabe mtext("feindlich_mtext",
                               [] { return messen([] { return dxf_importieren("dxf/mtext-raster.dxf"); }); });

void Im_neuen_prozess(benchmark::State& st, const char* kind) { bench::kindaufgabe_messen(st, kind); }
BENCHMARK_CAPTURE(Im_neuen_prozess, symbol_bogen, "feindlich_symbol")
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1);
BENCHMARK_CAPTURE(Im_neuen_prozess, zeichnung_bild, "feindlich_zeichnung")
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1);
BENCHMARK_CAPTURE(Im_neuen_prozess, dxf_raster, "feindlich_dxf")
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1);
BENCHMARK_CAPTURE(Im_neuen_prozess, dxf_mtext_raster, "feindlich_mtext")
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1);

} // namespace
