// Printing a drawing of 100,000 mixed elements to a PDF file: an A3 sheet at
// 1:100 on A3 paper, through the printer path and through the program's own
// rastering in strips. Reports the file size and the process's peak memory.
// Beside them the renderer's own calls of the printer path, replayed straight
// with QPainter on a QPdfWriter, alternating with the printer path.

#include "common/qpainter_boden.h"
#include "common/zeichnungsgenerator.h"
#include <benchmark/benchmark.h>

#include <QFileInfo>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <map>
#include <numbers>
#include <tuple>
#include <utility>
#include <vector>

#include "files/dateiwerte.h"
#include "layers_views_print/druckauftrag.h"
#include "model/objektspeicher.h"
#include "model/programmwerte.h"
#include "platform/canvas.h"
#include "platform/canvas_aufzeichnung.h"
#include "platform/oberflaeche.h"
#include "platform/zahlen.h"
#include "render/renderer.h"
#include "platform/zustand.h"

using namespace model;

namespace {

// Lays the sheet around the middle of a 10000 x 10000 world, with its corner at (4790, 4852), and
// switches on the display of the layers before anything is added.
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
    // The current sheet's values repeat those of entry 1 in the sheet table, so both have to be
    // changed together.
    pw.blatt_x = 5000 - 210;
    pw.blatt_y = 5000 - 148;
    pw.blattbreite = 420;
    pw.blatthoehe = 297;
    schritt_beginnen();
    // 100,000 elements spread over the sheet (400 x 280 mm).
    for (int i = 0; i < 50000; ++i) {
        // 250 columns and 200 rows: i = 12345 is column 95, row 49, hence (4952, 4930.6). The last
        // line ends 413.4 by 291.6 from the corner, still inside the 420 x 297 sheet.
        const double x = pw.blatt_x + 10 + i % 250 * 1.6, y = pw.blatt_y + 10 + i / 250 * 1.4;
        bench::gemischtes_element(i, x, y);
        linie_hinzufuegen(TColor(i % 7), x, y, x + 5, y + 3);
        bench::stempeln();
    }
}

// Has to run before a QPainter is opened on the writer, since the first page takes its size from
// these settings. Without margins the writer's width and height cover the whole paper.
void seite_einrichten(QPdfWriter& writer, bool quer = false)
{
    writer.setResolution(300);
    writer.setPageSize(QPageSize(QPageSize::A3));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    if (quer) writer.setPageOrientation(QPageLayout::Landscape);
}

bool einmal_drucken(const QString& datei)
{
    // The writer is local, so the PDF is finished and closed on return and the callers can read
    // its size.
    QPdfWriter writer(datei);
    seite_einrichten(writer);
    druck::Tdruckziel ziel;
    ziel.geraet = &writer;
    return druck::zeichnung_drucken(ziel, 1, 1) == druck::Druckergebnis::gedruckt;
}

// The print settings follow the reset in zeichnung_anlegen, so it cannot overwrite them. The
// message handler takes any arguments and answers yes at once, so no dialog holds up the run.
void vorbereiten(int methode)
{
    zeichnung_anlegen();
    files::dateiwerte.druckmethode = uint8_t(methode);
    files::dateiwerte.druck_segmentgroesse = 1;
    platform::oberflaeche().meldung = [](auto&&...) { return platform::Antwort::ja; };
}

void drucken(benchmark::State& st, int methode)
{
    vorbereiten(methode);
    QTemporaryDir ordner;
    const QString datei = ordner.path() + QStringLiteral("/plan.pdf");
    for (auto _ : st)
        if (!einmal_drucken(datei)) st.SkipWithError("nicht gedruckt");
    rusage r{};
    // ru_maxrss is the peak since the process started, in kilobytes on Linux, so it includes
    // whatever ran before this benchmark. Dividing by 1024 gives binary megabytes, while the file
    // size above is in decimal ones.
    getrusage(RUSAGE_SELF, &r);
    st.counters["Elemente"] = pw.objektanzahl;
    st.counters["Seiten"] = druck::druckwerte.gedruckte_seiten;
    st.counters["PDF_MB"] = QFileInfo(datei).size() / 1e6;
    st.counters["Spitze_MB"] = r.ru_maxrss / 1024.0;
}

void Drucken_A3_Treiber(benchmark::State& st) { drucken(st, 1); }
void Drucken_A3_Gerastert(benchmark::State& st) { drucken(st, 2); }

// --- the same primitives straight through QPainter on a QPdfWriter

// The renderer's calls for the one page of the printer path, with the
// layout and the state the print before had.
platform::Aufzeichnung druckaufrufe(const QString& datei)
{
    // The plan is the one left by the last print, so einmal_drucken must have succeeded before
    // this is called.
    const druck::Tseitenplan& plan = druck::druckwerte.plan;
    QPdfWriter writer(datei);
    seite_einrichten(writer, plan.quer);
    // std::pair copies the values, so the globals changed below can be put back at the end. The
    // sheet size stands in for the world size while the page is drawn.
    const auto welt = std::pair(pw.weltbreite, pw.welthoehe);
    const auto aktiv = std::pair(pw.drucken_aktiv, pw.druckvorgang_aktiv);
    pw.weltbreite = pw.blattbreite;
    pw.welthoehe = pw.blatthoehe;
    pw.drucken_aktiv = pw.druckvorgang_aktiv = 1;
    QPainter maler(&writer);
    platform::Aufzeichnung a;
    {
        // The canvas lives only in this block: it is gone before the globals are restored and the
        // recording is returned. It also draws on the writer, so the file at this path gets a page
        // that the replay later overwrites.
        platform::Canvas c(maler, platform::Geraeteeigenschaften::fuer_seite(writer), platform::Zielart::drucker);
        c.aufzeichnung_setzen(&a);
        const int32_t x0 = platform::runden(pw.blatt_x + plan.seitenversatz_x);
        const int32_t y0 = platform::runden(pw.blatt_y + plan.seitenversatz_y);
        const int pb = writer.width(), ph = writer.height();
        render::objekte_zeichnen(c, 0, pw.einfuegeposition, x0, y0, pb, ph, 0, 0, pb, ph, plan.druckzoom, pw.massstab);
    }
    std::tie(pw.weltbreite, pw.welthoehe) = welt;
    std::tie(pw.drucken_aktiv, pw.druckvorgang_aktiv) = aktiv;
    return a;
}

// TColor holds red in its lowest byte and blue in the third: 0x0000FF becomes (255, 0, 0).
QColor qfarbe(TColor f) { return QColor(int(f & 0xFF), int((f >> 8) & 0xFF), int((f >> 16) & 0xFF)); }

// Widths up to 1 become Qt's width 0, the thinnest line of the device, because a width of 1 would
// be scaled with any transformation.
QPen qstift(const platform::Aufruf& a)
{
    return a.stiftstil == platform::Stiftstil::unsichtbar ? QPen(Qt::NoPen)
                                                    : QPen(qfarbe(a.stiftfarbe), a.stiftbreite <= 1 ? 0 : a.stiftbreite);
}

QBrush qpinsel(const platform::Aufruf& a)
{
    return a.pinselstil == platform::Pinselstil::hohl ? QBrush() : QBrush(qfarbe(a.pinselfarbe));
}

// Built from width and height, since QRect's own right and bottom edges lie one less than left +
// width and top + height.
QRect qkasten(const platform::Kasten& k) { return QRect(k.links, k.oben, k.breite(), k.hoehe()); }

// Angle of a radial point around the box's centre, in 1/16 degrees.
int winkel16(const platform::Kasten& k, QPoint p)
{
    const double mx = (k.links + k.rechts) / 2.0, my = (k.oben + k.unten) / 2.0;
    // The y difference is turned round because device y grows downwards while Qt counts angles
    // anticlockwise. In a box from 0 to 100 the point (50, 0) gives 90 degrees, or 1440, and (50,
    // 100) gives -1440.
    return int(std::lround(std::atan2(my - p.y(), p.x() - mx) * 180.0 / std::numbers::pi * 16));
}

void pdf_bare_zeichnen(const platform::Aufzeichnung& aufz, const QString& datei)
{
    QPdfWriter writer(datei);
    seite_einrichten(writer, druck::druckwerte.plan.quer);
    QPainter m(&writer);
    bench::Tschriftvorrat vorrat(true);
    platform::Logfont letzte;
    // Needed beside the comparison with the last font: the first text might use a font equal to
    // the default Logfont, and would then be drawn without any font being set.
    bool schrift_gesetzt = false;
    int aufstieg = 0;
    for (const platform::Aufruf& a : aufz.aufrufe) {
        switch (a.art) {
        case platform::Aufrufart::linie:
            m.setPen(qstift(a));
            m.drawLine(a.punkte[0], a.punkte[1]);
            break;
        case platform::Aufrufart::polylinie:
            m.setPen(qstift(a));
            m.drawPolyline(a.punkte.data(), int(a.punkte.size()));
            break;
        case platform::Aufrufart::polypolylinie: {
            m.setPen(qstift(a));
            // The points of all runs lie one after another, and the counts cut them up: with
            // counts 3 and 2 the first run takes points 0 to 2, the second 3 and 4.
            const QPoint* p = a.punkte.data();
            for (int n : a.anzahlen) {
                m.drawPolyline(p, n);
                p += n;
            }
            break;
        }
        case platform::Aufrufart::polygon:
            m.setPen(qstift(a));
            m.setBrush(qpinsel(a));
            m.drawPolygon(a.punkte.data(), int(a.punkte.size()));
            break;
        case platform::Aufrufart::polypolygon: {
            m.setPen(qstift(a));
            m.setBrush(qpinsel(a));
            // All rings go into one path, whose default odd-even rule leaves an inner ring open as
            // a hole. Drawn one by one, the inner rings would be filled.
            QPainterPath pfad;
            const QPoint* p = a.punkte.data();
            for (int n : a.anzahlen) {
                pfad.addPolygon(QPolygonF(QPolygon(QList<QPoint>(p, p + n))));
                p += n;
            }
            m.drawPath(pfad);
            break;
        }
        case platform::Aufrufart::rechteck:
            m.setPen(qstift(a));
            m.setBrush(qpinsel(a));
            m.drawRect(qkasten(a.kasten));
            break;
        case platform::Aufrufart::ellipse:
            m.setPen(qstift(a));
            m.setBrush(qpinsel(a));
            m.drawEllipse(qkasten(a.kasten));
            break;
        case platform::Aufrufart::bogen: {
            m.setPen(qstift(a));
            const int von = winkel16(a.kasten, a.punkte[0]);
            int spanne = winkel16(a.kasten, a.punkte[1]) - von;
            // drawArc runs anticlockwise for a positive span. From the top (1440) to the right (0)
            // the difference is -1440, which becomes 4320, or 270 degrees; equal start and end
            // points give the full circle.
            if (spanne <= 0) spanne += 360 * 16;
            m.drawArc(qkasten(a.kasten), von, spanne);
            break;
        }
        case platform::Aufrufart::rechteck_fuellen:
            m.fillRect(qkasten(a.kasten), qpinsel(a));
            break;
        case platform::Aufrufart::text: {
            if (!schrift_gesetzt || !(a.schrift == letzte)) {
                const QFont& f = vorrat.schrift(a.schrift);
                m.setFont(f);
                // Measured against the writer, so that the ascent is in the pixels of its
                // resolution and not the screen's.
                aufstieg = QFontMetrics(f, &writer).ascent();
                letzte = a.schrift;
                schrift_gesetzt = true;
            }
            m.setPen(qfarbe(a.textfarbe));
            // The recorded point is the top of the text, but drawText expects the baseline: at y =
            // 200 with an ascent of 40 the text is drawn at 240.
            m.drawText(QPointF(a.punkte[0].x(), a.punkte[0].y() + aufstieg), a.text);
            break;
        }
        // Other kinds of call are left out of the replay but still count in the "Aufrufe" counter.
        default: break;
        }
    }
}

// The printer path and the bare replay in turn: the ratio of one run.
void DruckenGegenQPdfWriter(benchmark::State& st)
{
    vorbereiten(1);
    QTemporaryDir ordner;
    const QString datei = ordner.path() + QStringLiteral("/plan.pdf");
    const QString roh = ordner.path() + QStringLiteral("/roh.pdf");
    // This print is not timed. It has to come first because it leaves the page plan that the
    // recording and the replay read.
    if (!einmal_drucken(datei)) {
        st.SkipWithError("nicht gedruckt");
        return;
    }
    // Recorded once, outside the loop, so the replay's times hold no renderer work, only the
    // conversion to Qt types and the painting.
    const platform::Aufzeichnung aufz = druckaufrufe(roh);
    using uhr = std::chrono::steady_clock;
    auto ms = [](uhr::time_point a, uhr::time_point b) { return std::chrono::duration<double, std::milli>(b - a).count(); };
    std::vector<double> druck, bare;
    // The time that the benchmark itself reports covers both halves of a round; the split is found
    // only in the counters.
    for (auto _ : st) {
        const auto t0 = uhr::now();
        einmal_drucken(datei);
        const auto t1 = uhr::now();
        pdf_bare_zeichnen(aufz, roh);
        const auto t2 = uhr::now();
        druck.push_back(ms(t0, t1));
        bare.push_back(ms(t1, t2));
    }
    // Each list is sorted on its own, so the ratios compare median with median and fastest with
    // fastest, not the two halves of one round. With five rounds the median is index 2.
    std::sort(druck.begin(), druck.end());
    std::sort(bare.begin(), bare.end());
    st.counters["Aufrufe"] = double(aufz.aufrufe.size());
    st.counters["druck_ms_median"] = druck[druck.size() / 2];
    st.counters["qpdfwriter_ms_median"] = bare[bare.size() / 2];
    st.counters["verhaeltnis_median"] = druck[druck.size() / 2] / bare[bare.size() / 2];
    st.counters["verhaeltnis_min"] = druck.front() / bare.front();
    st.counters["PDF_MB"] = QFileInfo(datei).size() / 1e6;
    st.counters["roh_PDF_MB"] = QFileInfo(roh).size() / 1e6;
}

} // namespace

BENCHMARK(Drucken_A3_Treiber)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(Drucken_A3_Gerastert)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(DruckenGegenQPdfWriter)->Unit(benchmark::kMillisecond)->Iterations(5);
