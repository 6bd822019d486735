// Printing a drawing of 100,000 mixed elements to a PDF file: an A3 sheet at
// 1:100 on A3 paper, through the printer path and through the program's own
// rastering in strips. Reports the file size and the process's peak memory.

#include "common/zeichnungsgenerator.h"
#include <benchmark/benchmark.h>

#include <QFileInfo>
#include <QPageSize>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <sys/resource.h>

#include "files/dateiwerte.h"
#include "layers_views_print/druckauftrag.h"
#include "model/objektspeicher.h"
#include "model/programmwerte.h"
#include "platform/oberflaeche.h"
#include "platform/zustand.h"

using namespace model;

namespace {

void zeichnung_anlegen()
{
    platform::alle_zustaende_zuruecksetzen();
    objektspeicher_initialisieren();
    schritte_zuruecksetzen();
    pw.zoomfaktor = 1;
    pw.massstab = 100;
    pw.weltbreite = pw.welthoehe = 10000;
    pw.ebenennamen[1] = QStringLiteral("Ebene 1");
    pw.unterebenennamen[1][1] = QStringLiteral("Unterebene 1");
    pw.aktuelle_ebene = 1;
    pw.aktuelle_unterebene = 1;
    pw.aktuelle_unterebenen[1] = 1;
    pw.ebenenanzeigemodus = 1;
    for (int l = 1; l <= 64; ++l) pw.unterebenenanzeigemodus[size_t(l)] = 1;
    pw.bemassungseinstellungen.schriftname = QStringLiteral("Arial");
    pw.blattanzahl = 1;
    pw.aktuelles_blatt = 1;
    pw.blaetter[1] = {5000 - 210, 5000 - 148, 420, 297};
    pw.blatt_x = 5000 - 210;
    pw.blatt_y = 5000 - 148;
    pw.blattbreite = 420;
    pw.blatthoehe = 297;
    schritt_beginnen();
    // 100,000 elements spread over the sheet (400 x 280 mm).
    for (int i = 0; i < 50000; ++i) {
        const double x = pw.blatt_x + 10 + i % 250 * 1.6, y = pw.blatt_y + 10 + i / 250 * 1.4;
        bench::gemischtes_element(i, x, y);
        linie_hinzufuegen(TColor(i % 7), x, y, x + 5, y + 3);
        bench::stempeln();
    }
}

void drucken(benchmark::State& st, int methode)
{
    zeichnung_anlegen();
    files::dateiwerte.druckmethode = uint8_t(methode);
    files::dateiwerte.druck_segmentgroesse = 1;
    platform::oberflaeche().meldung = [](auto&&...) { return platform::Antwort::ja; };
    QTemporaryDir ordner;
    const QString datei = ordner.path() + QStringLiteral("/plan.pdf");
    for (auto _ : st) {
        QPdfWriter writer(datei);
        writer.setResolution(300);
        writer.setPageSize(QPageSize(QPageSize::A3));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        druck::Tdruckziel ziel;
        ziel.geraet = &writer;
        if (druck::zeichnung_drucken(ziel, 1, 1) != druck::Druckergebnis::gedruckt) st.SkipWithError("nicht gedruckt");
    }
    rusage r{};
    getrusage(RUSAGE_SELF, &r);
    st.counters["Elemente"] = pw.objektanzahl;
    st.counters["Seiten"] = druck::druckwerte.gedruckte_seiten;
    st.counters["PDF_MB"] = QFileInfo(datei).size() / 1e6;
    st.counters["Spitze_MB"] = r.ru_maxrss / 1024.0;
}

void Drucken_A3_Treiber(benchmark::State& st) { drucken(st, 1); }
void Drucken_A3_Gerastert(benchmark::State& st) { drucken(st, 2); }

} // namespace

BENCHMARK(Drucken_A3_Treiber)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(Drucken_A3_Gerastert)->Unit(benchmark::kMillisecond)->Iterations(1);
