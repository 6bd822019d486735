// The picture commands on a 3000 x 2000 photo-like picture (6 megapixels):
// the pixel work of each command, and one command on an element of the
// drawing with its undo copy and the PNG streams it stores.

#include <benchmark/benchmark.h>

#include "model/auswahl.h"
#include "model/elementzugriff.h"
#include "model/objektspeicher.h"
#include "model/programmwerte.h"
#include "platform/zustand.h"
#include "tools/bildbearbeitung.h"

using tools::Bildbefehl;

namespace {

QImage foto()
{
    // The three channels change at different rates, which gives gradients with many colours
    // instead of flat areas. Pixel (700, 500) gets red 100, green 100 and blue 350000 / 97 = 3608,
    // modulo 256 = 24. The largest product, 2999 * 1999, still fits an int.
    QImage i(3000, 2000, QImage::Format_RGB32);
    for (int y = 0; y < i.height(); ++y) {
        QRgb* z = reinterpret_cast<QRgb*>(i.scanLine(y));
        for (int x = 0; x < i.width(); ++x) z[x] = qRgb((x / 7) % 256, (y / 5) % 256, (x * y / 97) % 256);
    }
    return i;
}

void BM_Bildbefehl(benchmark::State& state)
{
    const auto befehl = Bildbefehl(state.range(0));
    const int wert = int(state.range(1));
    tools::Tbildinhalt vorlage;
    vorlage.bild = foto();
    // The corners span 300 x 200 for 3000 x 2000 pixels, so there are 10 pixels per unit both ways
    // and the picture is not distorted.
    vorlage.p0 = {0, 0}, vorlage.p1 = {300, 0}, vorlage.p2 = {0, 200};
    for (auto _ : state) {
        // Every pass works on its own copy, so no command meets the result of the one before.
        // QImage shares pixels until they are written, so the copy itself is cheap and a command
        // writing in place pays for the detaching within the measured time.
        tools::Tbildinhalt b = vorlage;
        benchmark::DoNotOptimize(tools::bildbefehl_anwenden(b, befehl, wert));
    }
}
// The first argument is the command cast to int, which the benchmark casts back; the second is the
// value handed to it.
BENCHMARK(BM_Bildbefehl)
    ->ArgNames({"befehl", "wert"})
    ->Args({int(Bildbefehl::graustufen), 0})
    ->Args({int(Bildbefehl::farben_reduzieren), 0})
    ->Args({int(Bildbefehl::alpha_aendern), 10})
    ->Args({int(Bildbefehl::weicher_rand), 3})
    ->Args({int(Bildbefehl::umrisse), 0})
    ->Args({int(Bildbefehl::einzelpixel), 0})
    ->Args({int(Bildbefehl::aufloesung), 50})
    ->Args({int(Bildbefehl::drehen), 0})
    ->Unit(benchmark::kMillisecond);

// Outlines of a scanned plan: 3000 x 2000 pixels, walls 6 pixels thick
// every 100 pixels.
void BM_Umrisslinien(benchmark::State& state)
{
    QImage plan(3000, 2000, QImage::Format_RGB32);
    plan.fill(Qt::white);
    for (int y = 0; y < plan.height(); ++y)
        for (int x = 0; x < plan.width(); ++x)
            if (x % 100 < 6 || y % 100 < 6) plan.setPixel(x, y, qRgb(0, 0, 0));
    // Set back in every pass, so the counter shows the lines of one run and not a sum. An outline
    // of n points has n - 1 lines: a closed square with 5 points counts 4.
    size_t linien = 0;
    for (auto _ : state) {
        const auto u = tools::umrisslinien(plan, QImage());
        linien = 0;
        for (const auto& p : u) linien += size_t(p.size()) - 1;
    }
    state.counters["linien"] = double(linien);
}
BENCHMARK(BM_Umrisslinien)->Unit(benchmark::kMillisecond);

void BM_Bildbefehl_am_Element(benchmark::State& state)
{
    platform::alle_zustaende_zuruecksetzen();
    model::schritte_zuruecksetzen();
    model::objektspeicher_initialisieren();
    model::pw.zoomfaktor = 1;
    model::schritt_beginnen();
    model::bitmap_hinzufuegen(0, foto(), 0, 0, 300, 0, 0, 200, 0);
    model::undoschritt_setzen(model::pw.einfuegeposition, model::pw.undoschritt);
    for (auto _ : state) {
        // The point (10, 10) lies inside the 300 x 200 picture; if no element is found there,
        // element 1 is taken. Selecting is repeated in every pass and is part of the measured
        // time.
        model::auswahlmarke_setzen(tools::bild_an_punkt(10, 10) ? tools::bild_an_punkt(10, 10) : 1, 1);
        model::auswahl_auswerten();
        benchmark::DoNotOptimize(tools::bildbefehl_ausfuehren(Bildbefehl::invertieren));
    }
    // What the faster stream costs in bytes of the drawing.
    state.counters["png_bytes"] = double(model::bitmap_stream_lesen(model::pw.einfuegeposition).bild.size());
}
BENCHMARK(BM_Bildbefehl_am_Element)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
