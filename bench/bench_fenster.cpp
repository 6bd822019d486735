// The main window's drawing surface at 1920 x 1080: a full redraw of a
// drawing of 100,000 mixed elements spread over the sheet (sheet view, grid,
// frame, origin symbol), the same redraw zoomed in so that most elements are
// culled, and zoom to all. Beside the full redraw, in the same loop, the
// floors of bench/common/qpainter_boden.h drawing the primitives the
// renderer issued for the elements (the window's sheet frame, grid and
// origin symbol are not in the floors).

#include "layers_views_print/ansicht.h"
#include "input/flaeche.h"
#include "model/objektspeicher.h"
#include "model/programmwerte.h"

#include "common/qpainter_boden.h"
#include "platform/canvas.h"
#include "platform/canvas_aufzeichnung.h"
#include "render/renderer.h"

#include <QImage>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <vector>

using model::pw;

namespace {

// Measures redraws and zoom-to-fit on one synthetic drawing held in global state.
// zeichnung_anlegen fills pw and the object store on its first call, and the benchmarks share the
// result. The view in pw is shared too and stays as its last user left it, so each benchmark sets
// the view it needs itself. The window draws into the static image of bildschirm, while the
// QPainter floors paint an image of their own.
constexpr int breite = 1920, hoehe = 1080;
constexpr int anzahl = 100000;

// Static because the window's surface keeps a plain pointer to this image, which has to outlive
// the benchmarks that draw into it.
QImage& bildschirm()
{
    static QImage b(breite, hoehe, QImage::Format_RGB32);
    return b;
}

// Fills the drawing only once: Google Benchmark may call a benchmark function several times to
// settle its iteration count, and the drawing must not grow with each call.
void zeichnung_anlegen()
{
    static bool fertig = false;
    if (fertig) return;
    fertig = true;
    druck::ansicht.breite = breite;
    druck::ansicht.hoehe = hoehe;
    fenster::flaeche.bildschirm = &bildschirm();
    pw.weltbreite = pw.welthoehe = 10000;
    pw.blattbreite = 841, pw.blatthoehe = 594;
    // Centres the sheet on 5000, 5000 in the world: it runs from 4580 to 5421 in x and from 4703
    // to 5297 in y.
    pw.blatt_x = 5000 - 420, pw.blatt_y = 5000 - 297;
    pw.blattnamen[1] = QStringLiteral("Blatt 1");
    pw.aktuelles_blatt = 1;
    pw.aktuelle_ebene = 1, pw.aktuelle_unterebene = 1, pw.aktuelle_unterebenen[1] = 1;
    pw.ebenennamen[1] = QStringLiteral("Ebene 1");
    pw.unterebenennamen[1][1] = QStringLiteral("Unterebene 1");
    pw.blattdarstellung = 1, pw.blattrand = 1, pw.rasterfang = 1, pw.nullpunkt_sichtbar = 1;
    pw.nullpunkt_x = pw.blatt_x + 20, pw.nullpunkt_y = pw.blatt_y + pw.blatthoehe - 20;
    pw.rasterursprung_x = pw.nullpunkt_x, pw.rasterursprung_y = pw.nullpunkt_y;
    model::objektspeicher_initialisieren();
    pw.undoschritt = 1;
    // World coordinates while adding: zoom 1, no offset.
    pw.zoomfaktor = 1.0;
    pw.versatz_x = pw.versatz_y = 0;
    uint32_t z = 7;
    auto zufall = [&](int n) {
        // Unsigned arithmetic wraps at 2^32 by definition. The low bits of such a generator repeat
        // after short periods, hence the shift by 8 before the remainder, which yields 0 to n - 1.
        z = z * 1103515245u + 12345u;
        return int((z >> 8) % uint32_t(n));
    };
    for (int i = 0; i < anzahl; ++i) {
        // The offset from the sheet's left edge is 10 to 810, so even a line, which adds up to 19,
        // ends at 829 of 841 and stays on the sheet.
        const double x = pw.blatt_x + 10 + zufall(pw.blattbreite - 40);
        const double y = pw.blatt_y + 10 + zufall(pw.blatthoehe - 40);
        // Set again on each pass, as the filled area below leaves -1 behind.
        pw.aktueller_linienstil = 1;
        switch (i % 10) {
        case 0:
        case 1:
        case 2:
        case 3:
        case 4: model::linie_hinzufuegen(0, x, y, x + zufall(20), y + zufall(20)); break;
        case 5:
        case 6: model::bogen_hinzufuegen(0x0000FF, x, y, 1 + zufall(8), 1 + zufall(8), 0, float(90 + zufall(270)), 0); break;
        case 7:
            // Polygon points are handed over through pw and counted from 1, so the count and the
            // points must be set before the call.
            pw.polygonpunktanzahl = 4;
            pw.polygonpunkte_x[1] = x, pw.polygonpunkte_y[1] = y;
            pw.polygonpunkte_x[2] = x + 6, pw.polygonpunkte_y[2] = y;
            pw.polygonpunkte_x[3] = x + 6, pw.polygonpunkte_y[3] = y + 4;
            pw.polygonpunkte_x[4] = x, pw.polygonpunkte_y[4] = y + 4;
            pw.aktueller_linienstil = -1; // a filled area
            model::polygon_hinzufuegen(0x00C0C0);
            break;
        case 8: model::bezier_hinzufuegen(0, x, y, x + 2, y + 4, x + 6, y + 4, x + 8, y); break;
        default:
            pw.polygonpunktanzahl = 3;
            pw.polygonpunkte_x[1] = x, pw.polygonpunkte_y[1] = y;
            pw.polygonpunkte_x[2] = x + 5, pw.polygonpunkte_y[2] = y + 3;
            pw.polygonpunkte_x[3] = x + 10, pw.polygonpunkte_y[3] = y;
            model::polygon_hinzufuegen(0x808080);
            break;
        }
        model::undoschritt_setzen(pw.einfuegeposition, 1);
        model::undotausch_setzen(pw.einfuegeposition, 0);
    }
    pw.aktueller_linienstil = 1;
    pw.polygonpunktanzahl = 0;
    // Ends the program on an incomplete drawing, since the item rates of the benchmarks count
    // anzahl elements per pass.
    if (pw.einfuegeposition != anzahl) qFatal("Zeichnung unvollstaendig: %d", pw.einfuegeposition);
}

void VollerBildaufbau(benchmark::State& st)
{
    zeichnung_anlegen();
    druck::blatt_einpassen();
    for (auto _ : st) {
        // Set on each pass, so that the redraw does not depend on what the previous one left
        // there.
        pw.teilaufbau = 0;
        fenster::figurzeichnen();
        benchmark::DoNotOptimize(bildschirm().constBits());
    }
    st.SetItemsProcessed(st.iterations() * anzahl);
}
BENCHMARK(VollerBildaufbau)->Unit(benchmark::kMillisecond);

// Records the renderer's primitives once, then times window, bare floor and bundled floor back to
// back in each pass, so that a change in machine load tends to hit all three. The benchmark's own
// time is the sum of the three; the counters separate them.
void VollerBildaufbauGegenQPainter(benchmark::State& st)
{
    zeichnung_anlegen();
    druck::blatt_einpassen();
    pw.teilaufbau = 0;
    fenster::figurzeichnen(); // sets the view the renderer draws with
    platform::Aufzeichnung aufzeichnung;
    {
        // The canvas holds a pointer to the recording, so it is declared after it and destroyed
        // before the recording is evaluated.
        platform::Canvas c(QSize(breite, hoehe), platform::Zielart::hintergrundbitmap);
        c.aufzeichnung_setzen(&aufzeichnung);
        render::objekte_zeichnen(c, 0, pw.einfuegeposition, pw.versatz_x, pw.versatz_y, breite, hoehe, 0, 0, breite,
                                 hoehe, pw.zoomfaktor, pw.massstab);
    }
    // Bundling happens ahead of the loop, so its cost is not part of the bundled floor's time.
    const std::vector<bench::Tbuendel> buendel = bench::buendeln(aufzeichnung);
    QImage bild(breite, hoehe, QImage::Format_RGB32);
    std::vector<double> fenster, bare, gebuendelt;
    using uhr = std::chrono::steady_clock;
    auto ms = [](uhr::time_point a, uhr::time_point b) { return std::chrono::duration<double, std::milli>(b - a).count(); };
    for (auto _ : st) {
        const auto t0 = uhr::now();
        pw.teilaufbau = 0;
        fenster::figurzeichnen();
        const auto t1 = uhr::now();
        {
            // The fill belongs to the measured time, and the painter's end does too, because the
            // block closes before the next time stamp.
            bild.fill(Qt::white);
            QPainter m(&bild);
            bench::bare_zeichnen(m, aufzeichnung);
        }
        const auto t2 = uhr::now();
        {
            bild.fill(Qt::white);
            QPainter m(&bild);
            bench::gebuendelt_zeichnen(m, buendel);
        }
        const auto t3 = uhr::now();
        fenster.push_back(ms(t0, t1));
        bare.push_back(ms(t1, t2));
        gebuendelt.push_back(ms(t2, t3));
    }
    // Sorting each list on its own breaks the pairing by pass, so the ratios below are taken
    // between medians, not per pass. With 15 passes the index is 7, the exact middle.
    for (auto* v : {&fenster, &bare, &gebuendelt}) std::sort(v->begin(), v->end());
    const size_t m = fenster.size() / 2;
    st.counters["fenster_ms_median"] = fenster[m];
    st.counters["qpainter_ms_median"] = bare[m];
    st.counters["gebuendelt_ms_median"] = gebuendelt[m];
    st.counters["verhaeltnis_median"] = fenster[m] / bare[m];
    st.counters["zu_gebuendelt_median"] = fenster[m] / gebuendelt[m];
    st.counters["Aufrufe"] = double(aufzeichnung.aufrufe.size());
}
BENCHMARK(VollerBildaufbauGegenQPainter)->Unit(benchmark::kMillisecond)->Iterations(15);

void BildaufbauVergroessert(benchmark::State& st)
{
    zeichnung_anlegen();
    druck::blatt_einpassen();
    // Steps up from the fitted sheet; without the fit before it, a repeated call would go on
    // zooming from the previous call's view.
    for (int i = 0; i < 6; ++i) druck::ansicht_vergroessern();
    for (auto _ : st) {
        pw.teilaufbau = 0;
        fenster::figurzeichnen();
        benchmark::DoNotOptimize(bildschirm().constBits());
    }
    // Counts the whole drawing, culled elements included, so the rate compares directly with the
    // full redraw.
    st.SetItemsProcessed(st.iterations() * anzahl);
}
BENCHMARK(BildaufbauVergroessert)->Unit(benchmark::kMillisecond);

void AllesZeigen(benchmark::State& st)
{
    zeichnung_anlegen();
    pw.einfuegeposition = pw.objektanzahl;
    druck::ansichtsanschluesse().objektausdehnung = fenster::zeichnungsausdehnung;
    for (auto _ : st) {
        // Starts each pass from the same zoom instead of from the result of the pass before.
        pw.zoomfaktor = 0.05;
        druck::objekte_einpassen(false);
        benchmark::DoNotOptimize(pw.zoomfaktor);
    }
    st.SetItemsProcessed(st.iterations() * anzahl);
}
BENCHMARK(AllesZeigen)->Unit(benchmark::kMillisecond);

} // namespace

