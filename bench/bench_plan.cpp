// A building plan of 100,000 elements (lines, arcs, polylines and one-line
// texts, some showing drawing information) redrawn through the renderer into
// the 1920 x 1080 off-screen bitmap, beside a bare QPainter drawing the very
// primitives the renderer issued (recorded once from the canvas); and a
// scroll by 40 pixels (shift the bitmap, redraw the uncovered strip) beside
// the full redraw. Ratios in the counters: renderer / QPainter, renderer /
// the floor that batches per colour, and scroll / full redraw (run the full
// redraw in the same process for the latter). PlanGegenQPainter/1 is the same
// mix on a 100 m x 100 m plan zoomed to fit the view, /2 arcs alone.

#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <map>
#include <vector>

#include "layers_views_print/ansicht.h"
#include "model/objektspeicher.h"
#include "model/programmwerte.h"
#include "model/projektdaten.h"
#include "platform/canvas.h"
#include "platform/canvas_aufzeichnung.h"
#include "common/qpainter_boden.h"
#include "platform/system.h"
#include "platform/zustand.h"
#include "render/renderer.h"

namespace {

using model::pw;

constexpr int breite = 1920, hoehe = 1080;
constexpr int anzahl = 100000;
// mm per pixel: 0.25, or a 100 m x 100 m plan zoomed to fit the view's height.
double zoom = 0.25;
// The plan built: 0 the mix, 1 the mix dense and zoomed to fit, 2 arcs only.
int angelegt = -1;

void plan_anlegen(int fall)
{
    const bool dicht = fall == 1;
    static QTemporaryDir ordner;
    platform::alle_zustaende_zuruecksetzen();
    platform::programmordner_ersetzen(ordner.path());
    model::objektspeicher_initialisieren();
    model::schritte_zuruecksetzen();
    pw.zoomfaktor = 1;
    pw.versatz_x = pw.versatz_y = 0;
    pw.aktuelle_ebene = 1;
    pw.aktuelle_unterebene = 1;
    pw.ebenennamen[1] = "Ebene 1";
    pw.aktuelle_unterebenen[1] = 1;
    pw.sichtbar_platzhalter = 1;
    model::projektdaten_wert_setzen(model::platzhalter_zeile(QStringLiteral("$ProjName")), QStringLiteral("Haus Berg"));
    model::schritt_beginnen();
    uint32_t z = 11;
    auto zufall = [&](int n) {
        z = z * 1103515245u + 12345u;
        return int((z >> 8) % uint32_t(n));
    };
    static const QString namen[6] = {QStringLiteral("Wohnen"), QStringLiteral("Küche"), QStringLiteral("Bad"),
                                     QStringLiteral("Flur"), QStringLiteral("12,50 m²"), QStringLiteral("$ProjName")};
    // The dense plan is the same mix scaled up to a 100 m square: zoomed to
    // fit, the 100,000 elements crowd a 1080 x 1080 pixel square in the middle.
    const double f = dicht ? 100000.0 / (hoehe * 0.25) : 1;
    const double bw = (dicht ? hoehe : breite) * 0.25, bh = hoehe * 0.25;
    for (int i = 0; i < anzahl; ++i) {
        const double x = f * zufall(int(bw * 10)) / 10.0, y = f * zufall(int(bh * 10)) / 10.0;
        pw.aktueller_linienstil = 1;
        pw.aktueller_stift = uint8_t(1 + zufall(3));
        switch (fall == 2 ? 4 : i % 10) {
        case 0:
        case 1:
        case 2:
        case 3: model::linie_hinzufuegen(0, x, y, x + f * zufall(200) / 10.0, y + f * zufall(200) / 10.0); break;
        case 4:
        case 5:
            model::bogen_hinzufuegen(0x0000FF, x, y, f * (1 + zufall(8)), f * (1 + zufall(8)), 0, float(90 + zufall(270)), 0);
            break;
        case 6:
        case 7:
            pw.polygonpunktanzahl = 4;
            for (int k = 1; k <= 4; ++k) {
                pw.polygonpunkte_x[k] = x + f * zufall(60) / 10.0;
                pw.polygonpunkte_y[k] = y + f * zufall(60) / 10.0;
            }
            model::polygon_hinzufuegen(0x808080);
            break;
        default:
            pw.fliesstext_zeilen[1] = namen[zufall(i % 200 == 8 ? 6 : 5)];
            pw.fliesstext_formate[1] = QStringLiteral("0");
            model::fliesstext_hinzufuegen(QStringLiteral("Arial"), 1, x, y, float(20 * f), float(2.5 * f), 0, 0, 0, 0, 0, 0, 0,
                                          100);
            break;
        }
        model::undoschritt_setzen(pw.einfuegeposition, pw.undoschritt);
        model::undotausch_setzen(pw.einfuegeposition, 0);
    }
    pw.polygonpunktanzahl = 0;
    zoom = dicht ? 100000.0 / hoehe : 0.25;
    pw.zoomfaktor = zoom;
    pw.versatz_x = dicht ? -int32_t((breite - hoehe) / 2 * zoom) : 0;
}

void bereiten(int fall = 0)
{
    if (fall == angelegt) return;
    angelegt = fall;
    plan_anlegen(fall);
}

void zeichnen(platform::Canvas& c, int links, int oben, int rechts, int unten)
{
    render::objekte_zeichnen(c, 0, pw.objektanzahl, pw.versatz_x, pw.versatz_y, breite, hoehe, links, oben, rechts,
                             unten, zoom, 100);
}

void voll(QImage& bild)
{
    bild.fill(Qt::white);
    platform::Canvas c(bild, platform::Zielart::hintergrundbitmap);
    zeichnen(c, 0, 0, breite, hoehe);
}

void PlanNeuZeichnen(benchmark::State& st)
{
    bereiten();
    QImage bild(breite, hoehe, QImage::Format_RGB32);
    for (auto _ : st) voll(bild);
    st.SetItemsProcessed(st.iterations() * anzahl);
}
BENCHMARK(PlanNeuZeichnen)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// --- the same primitives straight through QPainter

// Recorded once per plan, when first asked for.
const platform::Aufzeichnung& primitive()
{
    static platform::Aufzeichnung a[3];
    static bool da[3] = {};
    const int k = angelegt;
    if (!da[k]) {
        da[k] = true;
        platform::Canvas c(QSize(breite, hoehe), platform::Zielart::hintergrundbitmap);
        c.aufzeichnung_setzen(&a[k]);
        zeichnen(c, 0, 0, breite, hoehe);
    }
    return a[k];
}

void bare_zeichnen(QImage& bild)
{
    bild.fill(Qt::white);
    QPainter m(&bild);
    bench::bare_zeichnen(m, primitive());
}

const std::vector<bench::Tbuendel>& buendel()
{
    static std::vector<bench::Tbuendel> b[3];
    static bool da[3] = {};
    const int k = angelegt;
    if (!da[k]) {
        da[k] = true;
        b[k] = bench::buendeln(primitive());
    }
    return b[k];
}

void gebuendelt_zeichnen(QImage& bild)
{
    bild.fill(Qt::white);
    QPainter m(&bild);
    bench::gebuendelt_zeichnen(m, buendel());
}

void QPainterPlan(benchmark::State& st)
{
    bereiten();
    QImage bild(breite, hoehe, QImage::Format_RGB32);
    primitive();
    for (auto _ : st) bare_zeichnen(bild);
    st.counters["Aufrufe"] = double(primitive().aufrufe.size());
    st.SetItemsProcessed(st.iterations() * anzahl);
}
BENCHMARK(QPainterPlan)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The three in one loop, alternating, so that the ratios come from the same
// conditions of the machine. Argument 1: the dense plan zoomed to fit; 2: the
// plan's arcs only (every element an arc).
void PlanGegenQPainter(benchmark::State& st)
{
    bereiten(int(st.range(0)));
    primitive();
    buendel();
    QImage bild(breite, hoehe, QImage::Format_RGB32);
    std::vector<double> renderer, bare, gebuendelt;
    using uhr = std::chrono::steady_clock;
    auto ms = [](uhr::time_point a, uhr::time_point b) { return std::chrono::duration<double, std::milli>(b - a).count(); };
    for (auto _ : st) {
        const auto t0 = uhr::now();
        voll(bild);
        const auto t1 = uhr::now();
        bare_zeichnen(bild);
        const auto t2 = uhr::now();
        gebuendelt_zeichnen(bild);
        const auto t3 = uhr::now();
        renderer.push_back(ms(t0, t1));
        bare.push_back(ms(t1, t2));
        gebuendelt.push_back(ms(t2, t3));
    }
    for (auto* v : {&renderer, &bare, &gebuendelt}) std::sort(v->begin(), v->end());
    const size_t m = renderer.size() / 2;
    st.counters["renderer_ms_median"] = renderer[m];
    st.counters["qpainter_ms_median"] = bare[m];
    st.counters["gebuendelt_ms_median"] = gebuendelt[m];
    st.counters["verhaeltnis_min"] = renderer.front() / bare.front();
    st.counters["verhaeltnis_median"] = renderer[m] / bare[m];
    st.counters["zu_gebuendelt_median"] = renderer[m] / gebuendelt[m];
    st.counters["Aufrufe"] = double(primitive().aufrufe.size());
}
BENCHMARK(PlanGegenQPainter)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(15);

// --- scrolling by 40 pixels: the bitmap shifted, the uncovered strip redrawn
// (clipped to the strip and 20 pixels around it, widened where pens and line
// ends reach further, the window 20 more), as the main window's partial
// redraw does. The opposite edge's band is left out: it is a second strip.

void rollen(QImage& bild, int dx)
{
    const int w = bild.width(), h = bild.height();
    druck::bild_verschieben(bild, true, dx, w, h);
    pw.versatz_x += int32_t(dx * zoom);
    const int zugabe = std::max(0, int(std::ceil(render::reichweite_pixel(zoom))) - 20);
    const int l = dx > 0 ? w - dx - zugabe : 0, r = dx > 0 ? w : -dx + zugabe;
    platform::Canvas c(bild, platform::Zielart::hintergrundbitmap);
    c.pinsel_setzen(platform::clWeiss, platform::Pinselstil::voll);
    c.clip_rechteck_setzen(l - 20, -20, r + 20, h + 20);
    c.rechteck_fuellen(l - 20, 0, r + 20, h);
    zeichnen(c, l - 40, -40, r + 40, h + 40);
}

void RollenGegenVoll(benchmark::State& st)
{
    bereiten();
    QImage bild(breite, hoehe, QImage::Format_RGB32);
    voll(bild);
    std::vector<double> strecke, ganz;
    using uhr = std::chrono::steady_clock;
    int richtung = 40;
    for (auto _ : st) {
        const auto t0 = uhr::now();
        rollen(bild, richtung);
        const auto t1 = uhr::now();
        voll(bild);
        const auto t2 = uhr::now();
        richtung = -richtung;
        strecke.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
        ganz.push_back(std::chrono::duration<double, std::milli>(t2 - t1).count());
    }
    pw.versatz_x = 0;
    std::sort(strecke.begin(), strecke.end());
    std::sort(ganz.begin(), ganz.end());
    st.counters["rollen_ms_min"] = strecke.front();
    st.counters["voll_ms_min"] = ganz.front();
    st.counters["anteil_min"] = strecke.front() / ganz.front();
    st.counters["anteil_median"] = strecke[strecke.size() / 2] / ganz[ganz.size() / 2];
}
BENCHMARK(RollenGegenVoll)->Unit(benchmark::kMillisecond)->Iterations(15);

} // namespace
