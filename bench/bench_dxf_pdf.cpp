// DXF import and PDF print, each run as a whole process: our program's
// import and print (a child of this program reading the file, adding it to an
// empty drawing and printing the sheet that holds it to an A3 PDF) beside
// LibreCAD's dxf2pdf on the same file, fitted to the same paper. Alternating
// rounds; reports wall time and peak resident memory of each process and the
// ratios. Without LibreCAD installed only our side is measured, and the run
// says so. The files: the evenly spread text-heavy plan of 100,000 entities,
// the clustered building plan of 10,000, 100,000 and 1,000,000 entities with
// and without hatches, and a detail drawing of about 3,500 entities (MTEXT,
// INSERT, DIMENSION, HATCH), whose cost is mostly the per-file set-up.

#include "common/detailzeichnung.h"
#include "common/dxf_plan.h"
#include "common/gruppierter_plan.h"
#include "common/kindprozess.h"
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFileInfo>
#include <QPageSize>
#include <QPdfWriter>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <vector>

#include "files/cad_import.h"
#include "files/dateiwerte.h"
#include "layers_views_print/druckauftrag.h"
#include "model/objektspeicher.h"
#include "model/programmwerte.h"
#include "platform/oberflaeche.h"
#include "platform/zustand.h"

extern char** environ;

using model::pw;

namespace {

constexpr int entities = 100'000;

// The child: the file named by DRALMIN_DXF into an empty drawing, scaled so
// that the plan (10,000 x 1,000 units) lies on an A3 sheet, or with
// DRALMIN_EINPASSEN set so that the file's extent fills the sheet less 10 mm
// all round, printed to the PDF named by DRALMIN_PDF.
int importieren_und_drucken()
{
    const QString dxf = qEnvironmentVariable("DRALMIN_DXF"), pdf = qEnvironmentVariable("DRALMIN_PDF");
    platform::alle_zustaende_zuruecksetzen();
    model::objektspeicher_initialisieren();
    model::schritte_zuruecksetzen();
    platform::oberflaeche().meldung = [](auto&&...) { return platform::Antwort::ja; };
    pw.zoomfaktor = 1;
    pw.massstab = 100;
    pw.weltbreite = pw.welthoehe = 10000;
    pw.ebenenanzeigemodus = 1;
    for (int l = 1; l <= 64; ++l) pw.unterebenenanzeigemodus[size_t(l)] = 1;
    pw.blattanzahl = 1;
    pw.aktuelles_blatt = 1;
    pw.blaetter[1] = {0, 0, 420, 297};
    pw.blatt_x = pw.blatt_y = 0;
    pw.blattbreite = 420;
    pw.blatthoehe = 297;
    // File y runs up, the drawing's down: the plan's bottom row at y = 200.
    pw.nullpunkt_x = 10;
    pw.nullpunkt_y = 200;
    files::dateiwerte.druckmethode = 1;
    files::Tcadzeichnung z;
    if (!files::cad_datei_lesen(dxf, z)) return 3;
    double faktor = 0.04;
    if (qEnvironmentVariableIsSet("DRALMIN_EINPASSEN")) {
        const files::Tcadausdehnung a = files::cad_ausdehnung(z);
        if (a.leer || a.breite() <= 0 || a.hoehe() <= 0) return 6;
        faktor = std::min(400 / a.breite(), 277 / a.hoehe());
        pw.nullpunkt_x = 10 - a.links * faktor;
        pw.nullpunkt_y = 10 + a.oben * faktor;
    }
    if (!files::cad_uebernehmen(z, QStringLiteral("plan.dxf"), faktor)) return 4;
    z = files::Tcadzeichnung{}; // the import keeps no copy of the file's entities
    QPdfWriter writer(pdf);
    writer.setResolution(300);
    writer.setPageSize(QPageSize(QPageSize::A3));
    writer.setPageOrientation(QPageLayout::Landscape);
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    druck::Tdruckziel ziel;
    ziel.geraet = &writer;
    return druck::zeichnung_drucken(ziel, 1, 1) == druck::Druckergebnis::gedruckt ? 0 : 5;
}
const bench::Kindaufgabe kind("dxf_pdf", importieren_und_drucken);

using bench::laufen;
using bench::Tlauf;

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// Both sides on `dxf` for every round of `st`; our child fits the file to the
// sheet when `einpassen`.
void vergleichen(benchmark::State& st, const QString& dxf, bool einpassen)
{
    QTemporaryDir ordner;
    const QString unser_pdf = ordner.path() + QStringLiteral("/dralmin.pdf");
    // dxf2pdf writes the PDF beside the file, under its name (its -o takes a
    // folder): the file goes into our folder first.
    const QString kopie = ordner.path() + QStringLiteral("/") + QFileInfo(dxf).fileName();
    if (!QFile::link(dxf, kopie) && !QFile::copy(dxf, kopie)) {
        st.SkipWithError("DXF-Datei nicht bereitgestellt");
        return;
    }
    const QString ihr_pdf = ordner.path() + QStringLiteral("/") + QFileInfo(dxf).completeBaseName() + QStringLiteral(".pdf");
    qputenv("DRALMIN_DXF", QFile::encodeName(kopie));
    qputenv("DRALMIN_PDF", QFile::encodeName(unser_pdf));
    if (einpassen)
        qputenv("DRALMIN_EINPASSEN", "1");
    else
        qunsetenv("DRALMIN_EINPASSEN");
    const std::vector<std::string> wir = {QFile::encodeName(QCoreApplication::applicationFilePath()).toStdString(),
                                         "--kind=dxf_pdf"};
    // Debian's LibreCAD has dxf2pdf as a command of the program.
    std::vector<std::string> sie;
    if (!QStandardPaths::findExecutable(QStringLiteral("dxf2pdf")).isEmpty())
        sie = {"dxf2pdf"};
    else if (!QStandardPaths::findExecutable(QStringLiteral("librecad")).isEmpty())
        sie = {"librecad", "dxf2pdf"};
    const bool mit_librecad = !sie.empty();
    if (!mit_librecad)
        std::fprintf(stderr, "LibreCAD (dxf2pdf) ist nicht installiert: nur die eigene Seite wird gemessen.\n");
    for (const char* a : {"-a", "-p", "420x297"}) sie.push_back(a);
    sie.push_back(QFile::encodeName(kopie).toStdString());

    std::vector<double> unsere_ms, unsere_mb, ihre_ms, ihre_mb;
    for (auto _ : st) {
        const Tlauf a = laufen(wir);
        if (a.ms < 0) {
            st.SkipWithError("Import und Druck fehlgeschlagen");
            return;
        }
        unsere_ms.push_back(a.ms);
        unsere_mb.push_back(a.mb);
        if (!mit_librecad) continue;
        QFile::remove(ihr_pdf);
        const Tlauf b = laufen(sie);
        if (b.ms < 0 || !QFileInfo::exists(ihr_pdf)) {
            st.SkipWithError("dxf2pdf fehlgeschlagen");
            return;
        }
        ihre_ms.push_back(b.ms);
        ihre_mb.push_back(b.mb);
    }
    st.counters["dralmin_ms_median"] = median(unsere_ms);
    st.counters["dralmin_MB_median"] = median(unsere_mb);
    st.counters["dralmin_PDF_MB"] = QFileInfo(unser_pdf).size() / 1e6;
    if (!mit_librecad) return;
    st.counters["librecad_ms_median"] = median(ihre_ms);
    st.counters["librecad_MB_median"] = median(ihre_mb);
    st.counters["librecad_PDF_MB"] = QFileInfo(ihr_pdf).size() / 1e6;
    // Per round, both sides under the same load: LibreCAD's time over ours,
    // our memory over LibreCAD's.
    std::vector<double> schneller, speicher;
    for (size_t i = 0; i < unsere_ms.size(); ++i) {
        schneller.push_back(ihre_ms[i] / unsere_ms[i]);
        speicher.push_back(unsere_mb[i] / ihre_mb[i]);
    }
    st.counters["schneller_median"] = median(schneller);
    st.counters["schneller_min"] = *std::min_element(schneller.begin(), schneller.end());
    st.counters["speicher_anteil_median"] = median(speicher);
    st.counters["speicher_anteil_max"] = *std::max_element(speicher.begin(), speicher.end());
}

// The plans live for the whole run: generating a million entities takes a while.
QTemporaryDir& planordner()
{
    static QTemporaryDir ordner;
    return ordner;
}

void DxfNachPdfGegenLibreCAD(benchmark::State& st)
{
    const QString dxf = bench::dxf_plan_schreiben(planordner().path() + QStringLiteral("/gleichmaessig.dxf"), entities);
    if (dxf.isEmpty()) {
        st.SkipWithError("DXF-Datei nicht geschrieben");
        return;
    }
    st.counters["Entities"] = entities;
    vergleichen(st, dxf, false);
}
BENCHMARK(DxfNachPdfGegenLibreCAD)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

// The clustered plan: range(0) entities, range(1) 1 with hatches.
void GruppierterPlanNachPdf(benchmark::State& st)
{
    QString grund;
    const QString dxf = bench::gruppierter_plan(planordner().path(), int(st.range(0)), st.range(1) == 0, &grund);
    if (dxf.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(grund));
        st.SkipWithError(qPrintable(grund));
        return;
    }
    st.counters["Entities"] = double(st.range(0));
    st.counters["Schraffuren"] = double(st.range(1));
    vergleichen(st, dxf, true);
}
BENCHMARK(GruppierterPlanNachPdf)
    ->ArgsProduct({{10'000, 100'000}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->UseRealTime();
// LibreCAD takes minutes and gigabytes on a million entities: three rounds.
BENCHMARK(GruppierterPlanNachPdf)
    ->ArgsProduct({{1'000'000}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->UseRealTime();

// The detail drawing in AutoCAD 2013 format.
void DetailzeichnungNachPdf(benchmark::State& st)
{
    const QString dxf = bench::detailzeichnung_schreiben(planordner().path() + QStringLiteral("/detail.dxf"));
    if (dxf.isEmpty()) {
        st.SkipWithError("DXF-Datei nicht geschrieben");
        return;
    }
    vergleichen(st, dxf, true);
}
BENCHMARK(DetailzeichnungNachPdf)->Unit(benchmark::kMillisecond)->Iterations(9)->UseRealTime();

} // namespace
