// A small drawing whose picture reaches kilometres beyond the sheet (its
// corner at 3.3e11 mm, mirrored, as in a hostile file): the file's preview,
// the save with its preview and a 1200 x 900 redraw, each in milliseconds;
// and all of it once in a fresh process (save, read back, preview, redraw)
// with that process's peak memory.

#include "common/kindprozess.h"
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QImage>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>

#include "files/zeichnungsdatei.h"
#include "model/objektspeicher.h"
#include "model/programmwerte.h"
#include "platform/canvas.h"
#include "platform/zustand.h"
#include "render/renderer.h"

using model::pw;

namespace {

void zeichnung_mit_bild_draussen()
{
    platform::alle_zustaende_zuruecksetzen();
    model::objektspeicher_initialisieren();
    model::schritte_zuruecksetzen();
    files::dateianschluesse_einrichten();
    pw.zoomfaktor = 1;
    pw.blattbreite = 420;
    pw.blatthoehe = 297;
    pw.blatt_x = -210;
    pw.blatt_y = -148;
    pw.ebenennamen[1] = QStringLiteral("Ebene 1");
    pw.unterebenennamen[1][1] = QStringLiteral("Unterebene 1");
    pw.aktuelle_ebene = 1;
    pw.aktuelle_unterebene = 1;
    pw.aktuelle_unterebenen[1] = 1;
    pw.ebenenanzeigemodus = 1;
    for (int l = 1; l <= 64; ++l) pw.unterebenenanzeigemodus[size_t(l)] = 1;
    pw.transparenz_anzeigen = 1;
    model::schritt_beginnen();
    QImage b(64, 64, QImage::Format_RGB32);
    b.fill(Qt::blue);
    for (int i = 0; i < 64; ++i) b.setPixel(i, i, qRgb(255, 0, 0));
    model::bitmap_hinzufuegen(0, b, 3.3e11, -148, -200, -148, 3.3e11, -138, 0);
    model::undoschritt_setzen(pw.einfuegeposition, pw.undoschritt);
    model::undotausch_setzen(pw.einfuegeposition, 0);
}

void neu_zeichnen()
{
    QImage bild(1200, 900, QImage::Format_RGB32);
    bild.fill(Qt::white);
    platform::Canvas c(bild, platform::Zielart::hintergrundbitmap);
    pw.zielbreite = 1200;
    pw.zielhoehe = 900;
    render::objekte_zeichnen(c, 0, pw.einfuegeposition, pw.blatt_x - 20, pw.blatt_y - 20, 1200, 900, 0, 0, 1200, 900,
                             0.42, pw.massstab);
    c.unterbrechen();
}

void Vorschau(benchmark::State& st)
{
    zeichnung_mit_bild_draussen();
    for (auto _ : st) benchmark::DoNotOptimize(files::vorschau_erzeugen());
}
BENCHMARK(Vorschau)->Unit(benchmark::kMillisecond)->Iterations(3);

void Speichern(benchmark::State& st)
{
    zeichnung_mit_bild_draussen();
    for (auto _ : st) benchmark::DoNotOptimize(files::zeichnungsdatei_erzeugen(true));
}
BENCHMARK(Speichern)->Unit(benchmark::kMillisecond)->Iterations(3);

void Zeichnen(benchmark::State& st)
{
    zeichnung_mit_bild_draussen();
    for (auto _ : st) neu_zeichnen();
}
BENCHMARK(Zeichnen)->Unit(benchmark::kMillisecond)->Iterations(3);

using bench::spitze_mb;

// The child: saved, read back into a fresh program, preview and redraw;
// prints the milliseconds and the peak memory.
int alles_im_kind()
{
    const auto t0 = std::chrono::steady_clock::now();
    zeichnung_mit_bild_draussen();
    const QByteArray datei = files::zeichnungsdatei_erzeugen(true);
    QTemporaryDir ordner;
    platform::alle_zustaende_zuruecksetzen();
    model::objektspeicher_initialisieren();
    model::schritte_zuruecksetzen();
    files::dateianschluesse_einrichten();
    if (!files::zeichnungsdaten_lesen(datei, ordner.path())) return 3;
    pw.transparenz_anzeigen = 1;
    files::vorschau_erzeugen();
    neu_zeichnen();
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    std::printf("%f %f\n", ms, spitze_mb());
    return 0;
}
const bench::Kindaufgabe kind("bild_draussen", alles_im_kind);

void Alles_im_neuen_prozess(benchmark::State& st) { bench::kindaufgabe_messen(st, "bild_draussen"); }
BENCHMARK(Alles_im_neuen_prozess)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

} // namespace
