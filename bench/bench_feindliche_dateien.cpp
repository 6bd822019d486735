// The hostile files kept among the fuzz seeds (tests/data/fuzz), each read
// and drawn (or refused) in a fresh process of its own: a symbol with an arc
// in a symbol line style of millions of cells, a drawing with a picture
// whose corner lies far out, a DXF that places a large block a million
// times, one that places an 8 KB text two million times, one of 66 KB that
// places a 65,000-character text 307 times (read and measured as the window
// does before it asks). Beside them hostile input made on the spot: a
// texture folder of twenty pictures of 1024 x 31,000 pixels, a symbol file of
// 1.5 GB (sparse), and a macro that shows a text of 4,194,304 characters a
// hundred times, then drawn. Each should take well under a second and under
// 100 MB; reported are the milliseconds and the process's peak memory.

#include "common/kindprozess.h"
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <functional>

#include "files/cad_import.h"
#include "files/flaechenvorgaben.h"
#include "files/symboldatei.h"
#include "files/zeichnungsdatei.h"
#include "macro/makrobefehle.h"
#include "macro/makrocompiler.h"
#include "macro/makrolauf.h"
#include "macro/makrowerte.h"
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

int messen(const std::function<bool()>& lesen)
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
// The window reads the file and measures what it would make; it asks before
// the import, and "Nein" is its default.
const bench::Kindaufgabe mtext_vielfach("feindlich_mtext_vielfach", [] {
    return messen([] {
        files::Tcadzeichnung z;
        if (!files::dxf_lesen(saat("dxf/mtext-block-307-mal.dxf"), z)) return false;
        return !files::cad_import_fragen(files::cad_umfang(z)) &&
               files::cad_uebernehmen(z, QStringLiteral("import.dxf"), 1);
    });
});
const bench::Kindaufgabe texturen("feindlich_texturen", [] {
    QTemporaryDir ordner;
    {
        // Grey, 8 bits a pixel: its 32 MB while it is written count in the peak.
        QImage hoch(1024, 31000, QImage::Format_Grayscale8);
        hoch.fill(Qt::gray);
        hoch.save(ordner.filePath(QStringLiteral("t00.png")));
    }
    for (int i = 1; i < 20; ++i)
        QFile::copy(ordner.filePath(QStringLiteral("t00.png")), ordner.filePath(QStringLiteral("t%1.png").arg(i, 2, 10, QLatin1Char('0'))));
    return messen([&] {
        pw.texturordner = ordner.path() + QLatin1Char('/');
        files::texturen_auffrischen();
        return false;
    });
});
const bench::Kindaufgabe symbol_gross("feindlich_symbol_gross", [] {
    QTemporaryDir ordner;
    const QString datei = ordner.filePath(QStringLiteral("gross.DRS"));
    {
        QFile f(datei);
        if (!f.open(QIODevice::WriteOnly) || !f.resize(qint64(1536) << 20)) return 1;
    }
    return messen([&] { return files::symboldatei_laden(datei); });
});
const bench::Kindaufgabe show("feindlich_show", [] {
    return messen([] {
        auto& w = makro::makrowerte;
        w.programm = makro::quelltext_zerlegen(QStringLiteral("(x) 22 { DUP STRADD } 100 { DUP SHOW } POP"));
        w.programmlaenge = uint16_t(w.programm.size());
        w.befehlskette = makro::befehlskette_bilden();
        w.makrofehler = 0;
        makro::befehle_eintragen();
        makro::frischer_start();
        makro::hauptschleife();
        return true;
    });
});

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
BENCHMARK_CAPTURE(Im_neuen_prozess, dxf_mtext_vielfach, "feindlich_mtext_vielfach")
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1);
BENCHMARK_CAPTURE(Im_neuen_prozess, texturordner_hohe_bilder, "feindlich_texturen")
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1);
BENCHMARK_CAPTURE(Im_neuen_prozess, symbol_1_5_gb, "feindlich_symbol_gross")
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1);
BENCHMARK_CAPTURE(Im_neuen_prozess, show_4_mio_zeichen, "feindlich_show")
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1);

} // namespace
