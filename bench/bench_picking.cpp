// Picking on large plans: the click selection, the snap search with every
// switch on, and the pointer tool's whole click (move, press, release), at
// 10,000, 100,000 and 1,000,000 elements. Second argument, the plan:
// 0 a building-plan mix (lines, arcs, polygons, filled areas, Bezier curves,
// texts, a few dimensions and groups) at constant density; 1 the same mix on
// a 100 m x 100 m plan zoomed to fit a 1920 x 1080 view, so that the density
// and the number of elements in the pick window grow with the plan, as a
// user sees it; 2 the shared generator's clustered building plan
// (common/gebaeudeplan.h, no hatches) imported through the DXF reader and
// zoomed to fit; 3 that plan at 5 mm per pixel (1:100, 0.05 units per
// pixel) around its middle. Each benchmark also times the same query as a
// plain walk over all positions (the index switched off) in the same run and
// reports min, median, 90th percentile and max of single calls and the
// ratio `walk/index` of the medians.

#include "layers_views_print/ansicht.h"
#include "input/flaeche.h"
#include "model/bemassung.h"
#include "model/funktionen.h"
#include "model/objektspeicher.h"
#include "model/programmwerte.h"
#include "model/raumindex.h"
#include "model/treffer.h"
#include "model/elementzugriff.h"
#include "picking/fang.h"
#include "picking/zeiger.h"
#include "common/gebaeudeplan.h"
#include "common/lange_elemente.h"
#include "model/anschluesse.h"
#include "platform/oberflaeche.h"

#include <QElapsedTimer>
#include <QImage>
#include <benchmark/benchmark.h>
#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

using model::pw;

namespace {

int aufgebaut = 0;
int aufgebaut_art = -1;

// The view of the benchmarks.
constexpr int ansicht_breite = 1920, ansicht_hoehe = 1080;

// The shared generator's plan (kinds 2 and 3): false with the reason when it
// cannot be made; kind 3 is the fitted view zoomed in to 0.05 units per pixel
// around its middle.
bool gebaeudeplan(int anzahl, int art, QString& grund)
{
    if (aufgebaut == anzahl && aufgebaut_art == art) return true;
    if (aufgebaut != anzahl || aufgebaut_art < 2) {
        aufgebaut = 0;
        const QString dxf = bench::gebaeudeplan_dxf(anzahl, false, grund);
        if (dxf.isEmpty() || !bench::gebaeudeplan_laden(dxf, ansicht_breite, ansicht_hoehe, grund)) return false;
        pw.auswahl_aktive_unterebene = 1;
        pw.auswahl_sichtbare_unterebenen = 1;
    }
    static double fit_zoom = 0, fit_x = 0, fit_y = 0;
    if (aufgebaut != anzahl) fit_zoom = pw.zoomfaktor, fit_x = pw.versatz_x, fit_y = pw.versatz_y;
    pw.zoomfaktor = fit_zoom;
    pw.versatz_x = fit_x;
    pw.versatz_y = fit_y;
    if (art == 3) {
        const double mx = fit_x + ansicht_breite * fit_zoom / 2, my = fit_y + ansicht_hoehe * fit_zoom / 2;
        pw.zoomfaktor = 0.05;
        pw.versatz_x = mx - ansicht_breite * pw.zoomfaktor / 2;
        pw.versatz_y = my - ansicht_hoehe * pw.zoomfaktor / 2;
    }
    pw.fangradius = 5;
    aufgebaut = anzahl;
    aufgebaut_art = art;
    return true;
}

// Cell edge of one element: 10 units, or 100 m over the rows in the dense plan.
double zelle(int anzahl, bool dicht) { return dicht ? 100000.0 / int(std::sqrt(double(anzahl))) : 10.0; }

void zeichnung(int anzahl, bool dicht)
{
    if (aufgebaut == anzahl && aufgebaut_art == int(dicht)) return;
    aufgebaut = anzahl;
    aufgebaut_art = int(dicht);
    model::objektspeicher_initialisieren();
    model::schritte_zuruecksetzen();
    model::schritt_beginnen();
    pw.zoomfaktor = 1.0;
    pw.versatz_x = pw.versatz_y = 0;
    pw.aktuelle_ebene = 1, pw.aktuelle_unterebene = 1, pw.aktuelle_unterebenen[1] = 1;
    pw.ebenenanzeigemodus = 1;
    pw.unterebenenanzeigemodus[1] = 1;
    pw.auswahl_aktive_unterebene = 1;
    pw.auswahl_sichtbare_unterebenen = 1;
    const int spalten = int(std::sqrt(double(anzahl)));
    uint32_t z = 7;
    const double f = zelle(anzahl, dicht) / 10;
    // The mix is drawn in 10-unit cells and scaled to the cell.
    auto zufall = [&](int n) {
        z = z * 1103515245u + 12345u;
        return f * int((z >> 8) % uint32_t(n));
    };
    auto stempeln = [] {
        model::undoschritt_setzen(pw.einfuegeposition, pw.undoschritt);
        model::undotausch_setzen(pw.einfuegeposition, 0);
    };
    for (int i = 0; i < anzahl; ++i) {
        // One element per 10 x 10 cell.
        const double x = (i % spalten) * 10.0 * f + zufall(5), y = (i / spalten) * 10.0 * f + zufall(5);
        pw.aktueller_linienstil = 1;
        switch (i % 20) {
        case 0:
        case 1:
        case 2:
        case 3:
        case 4:
        case 5:
        case 6:
        case 7: model::linie_hinzufuegen(0, x, y, x + zufall(12), y + zufall(12)); break;
        case 8:
        case 9:
            model::bogen_hinzufuegen(0, x, y, f + zufall(6), f + zufall(6), 0, float(90 + zufall(270) / f), 0);
            break;
        case 10:
        case 11:
            pw.polygonpunktanzahl = 5;
            pw.polygonpunkte_x[1] = x, pw.polygonpunkte_y[1] = y;
            pw.polygonpunkte_x[2] = x + 6 * f, pw.polygonpunkte_y[2] = y;
            pw.polygonpunkte_x[3] = x + 6 * f, pw.polygonpunkte_y[3] = y + 4 * f;
            pw.polygonpunkte_x[4] = x, pw.polygonpunkte_y[4] = y + 4 * f;
            pw.polygonpunkte_x[5] = x, pw.polygonpunkte_y[5] = y;
            pw.aktueller_linienstil = i % 20 == 10 ? -1 : 1;
            model::polygon_hinzufuegen(0x00C0C0);
            break;
        case 12: model::bezier_hinzufuegen(0, x, y, x + 2 * f, y + 4 * f, x + 6 * f, y + 4 * f, x + 8 * f, y); break;
        case 13:
        case 14:
        case 15:
        case 16:
            model::text_hinzufuegen(QStringLiteral("Raum"), QStringLiteral("Arial"), x, y, float(2.5 * f), 100, 0, 0, 0, 0, 0,
                                    0, 0, 0);
            break;
        case 17:
            if (i % 200 == 17) {
                model::bemassung_hinzufuegen(1, 0, x, y, x + 8 * f, y, x, y + 2 * f, x + 8 * f, y + 2 * f, 0, 0);
            } else {
                model::linie_hinzufuegen(0, x, y, x + 5 * f, y);
            }
            break;
        case 18:
            model::gruppenanfang_hinzufuegen();
            stempeln();
            model::linie_hinzufuegen(0, x, y, x + 3 * f, y + 3 * f);
            stempeln();
            model::gruppenende_hinzufuegen();
            break;
        default: model::linie_hinzufuegen(0, x, y, x, y + 8 * f); break;
        }
        stempeln();
    }
    pw.aktueller_linienstil = 1;
    pw.polygonpunktanzahl = 0;
    // View: 1 pixel = 0.5 units, or the whole plan in 1920 x 1080 pixels;
    // the pick radius 5 pixels.
    pw.zoomfaktor = 0.5;
    pw.versatz_x = pw.versatz_y = 0;
    if (dicht) {
        const double seite = spalten * zelle(anzahl, dicht);
        pw.zoomfaktor = seite / 1080;
        pw.versatz_x = -(1920 * pw.zoomfaktor - seite) / 2;
    }
    pw.fangradius = 5;
}

// Click points on and between elements, spread over the whole plan. On the
// constant-density plan most lie off the 1920 x 1080 surface, as a selection
// left behind by a scroll does: their strip redraws change no pixel.
std::vector<std::pair<int, int>> klickpunkte(int anzahl, int art)
{
    const bool dicht = art != 0;
    if (art >= 2) {
        // Half at line ends (where snaps and clicks find something), half
        // anywhere in the view.
        std::vector<std::pair<int, int>> r;
        uint32_t z = 99;
        auto zufall = [&](uint32_t n) {
            z = z * 1103515245u + 12345u;
            return (z >> 8) % n;
        };
        for (int versuch = 0; r.size() < 32 && versuch < 100000; ++versuch) {
            const int32_t p = int32_t(1 + zufall(uint32_t(pw.einfuegeposition)));
            if (model::objektart_lesen(p) != model::art_linie) continue;
            double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
            model::linienendpunkte_lesen(p, x1, y1, x2, y2);
            const int vx = int((x1 - pw.versatz_x) / pw.zoomfaktor) + 1, vy = int((y1 - pw.versatz_y) / pw.zoomfaktor) + 1;
            if (vx < 0 || vy < 0 || vx >= ansicht_breite || vy >= ansicht_hoehe) continue;
            r.push_back({vx, vy});
        }
        while (r.size() < 64) r.push_back({int(zufall(ansicht_breite)), int(zufall(ansicht_hoehe))});
        // A long wall or a large room before every eighth point: the click
        // after it takes its highlight away.
        const std::vector<QPointF> lang = bench::lange_elemente_klickpunkte(1);
        for (size_t i = 0; i < lang.size(); ++i)
            r.insert(r.begin() + std::ptrdiff_t(i * 9), {int(std::lround((lang[i].x() - pw.versatz_x) / pw.zoomfaktor)),
                                                         int(std::lround((lang[i].y() - pw.versatz_y) / pw.zoomfaktor))});
        return r;
    }
    const double c = zelle(anzahl, dicht);
    std::vector<std::pair<int, int>> r;
    const int spalten = int(std::sqrt(double(anzahl)));
    uint32_t z = 99;
    for (int k = 0; k < 64; ++k) {
        z = z * 1103515245u + 12345u;
        const int i = int((z >> 8) % uint32_t(anzahl));
        const double wx = (i % spalten) * c + c / 5, wy = (i / spalten) * c + c / 5;
        r.push_back({int((wx - pw.versatz_x) / pw.zoomfaktor), int((wy - pw.versatz_y) / pw.zoomfaktor)});
    }
    return r;
}

void schalter_alle()
{
    pw.funktionsnummer = model::fnr::linie;
    pw.fangen_aktiv = 1;
    pw.fangen_afap = 1;
    pw.sichtbar_linien = pw.sichtbar_hilfslinien = pw.sichtbar_kurven = pw.sichtbar_vermassung = 1;
    pw.sichtbar_bitmaps = pw.sichtbar_verlaeufe = pw.sichtbar_texte = 1;
    pw.sichtbar_flaechen = pw.sichtbar_schraffuren = 1;
    pw.fangen_endpunkte = pw.fangen_mittelpunkte = pw.fangen_quadranten = pw.fangen_kanten = 1;
    pw.fangen_schnitt_linien = pw.fangen_schnitt_linie_kreis = pw.fangen_schnitt_kreise = 1;
    pw.fangen_schnitt_linie_polygon = pw.fangen_schnitt_polygone = 1;
    pw.rasterfang = 0;
}

// Times of single calls over the click points, in ms, sorted, with the index on or off.
std::vector<double> zeiten_ms(const std::vector<std::pair<int, int>>& punkte, bool index,
                              const std::function<void(int, int)>& f, int runden)
{
    model::raumindex_einschalten(index);
    std::vector<double> r;
    QElapsedTimer t;
    for (int k = 0; k < runden; ++k)
        for (auto [x, y] : punkte) {
            t.start();
            f(x, y);
            r.push_back(double(t.nsecsElapsed()) / 1e6);
        }
    model::raumindex_einschalten(true);
    std::sort(r.begin(), r.end());
    return r;
}

// The drawing of the benchmark's arguments; false (the benchmark skipped
// with the reason) when the generated plan cannot be had.
bool aufbauen(benchmark::State& st)
{
    const int anzahl = int(st.range(0));
    const int art = int(st.range(1));
    if (art < 2) {
        zeichnung(anzahl, art != 0);
        return true;
    }
    QString grund;
    if (gebaeudeplan(anzahl, art, grund)) return true;
    st.SkipWithError(grund.toStdString().c_str());
    return false;
}

void messen(benchmark::State& st, const std::function<void(int, int)>& f)
{
    if (!aufbauen(st)) return;
    const int anzahl = int(st.range(0));
    const auto punkte = klickpunkte(anzahl, int(st.range(1)));
    f(punkte[0].first, punkte[0].second); // the index is built once, outside the timing
    size_t k = 0;
    for (auto _ : st) {
        const auto [x, y] = punkte[k++ % punkte.size()];
        f(x, y);
    }
    const std::vector<double> mit = zeiten_ms(punkte, true, f, 2);
    // The walk is slow at a million elements: fewer rounds.
    const std::vector<std::pair<int, int>> wenige(punkte.begin(), punkte.begin() + (anzahl >= 1000000 ? 4 : 32));
    const std::vector<double> ohne = zeiten_ms(wenige, false, f, 1);
    const double mit_median = mit[mit.size() / 2], ohne_median = ohne[ohne.size() / 2];
    st.counters["index_ms_min"] = mit.front();
    st.counters["index_ms_median"] = mit_median;
    // The tail below the single slowest click: a lone max far above it is
    // the machine, a high tail is a kind of click that costs.
    st.counters["index_ms_p90"] = mit[mit.size() * 9 / 10];
    st.counters["index_ms_max"] = mit.back();
    st.counters["walk_ms_min"] = ohne.front();
    st.counters["walk_ms_median"] = ohne_median;
    st.counters["walk/index"] = ohne_median / mit_median;
}

void Klickauswahl(benchmark::State& st)
{
    messen(st, [](int x, int y) {
        pw.funktionsnummer = model::fnr::markieren;
        int32_t pos = 0;
        model::objekt_an_punkt_auswaehlen(x, y, pos, model::fnr::markieren);
        if (pos) model::auswahlmarke_setzen(pos, 0);
        benchmark::DoNotOptimize(pos);
    });
}
BENCHMARK(Klickauswahl)->ArgsProduct({{10000, 100000, 1000000}, {0, 1, 2}})->Unit(benchmark::kMillisecond);

void FangAlleSchalter(benchmark::State& st)
{
    messen(st, [](int x, int y) {
        schalter_alle();
        double fx = 0, fy = 0;
        picking::fangpunkt_suchen(x, y, fx, fy);
        benchmark::DoNotOptimize(fx);
    });
}
BENCHMARK(FangAlleSchalter)->ArgsProduct({{10000, 100000, 1000000}, {0, 1, 2, 3}})->Unit(benchmark::kMillisecond);

// The surface the pointer tool's click shows its selection on: a 1920 x 1080
// double-buffered view, partial redraws allowed, the window's redraw hooks.
void flaeche_einrichten()
{
    static QImage bildschirm(1920, 1080, QImage::Format_RGB32);
    druck::ansicht.breite = bildschirm.width();
    druck::ansicht.hoehe = bildschirm.height();
    fenster::flaeche.bildschirm = &bildschirm;
    pw.doppelpuffer = 1;
    pw.bildaufbau_optimiert = 1;
    pw.blattdarstellung = 0;
    auto& o = platform::oberflaeche();
    o.neu_zeichnen = [] { fenster::figurzeichnen(); };
    o.objekt_zeichnen = [](int p) { fenster::objektzeichnen(p, 1); };
    o.rahmenzeichnen = [] { fenster::rahmenzeichnen(); };
    o.auswahlrahmen_zeichnen = [] { fenster::auswahlrahmen_zeichnen(); };
    o.auswahlrahmen_loeschen = [] { fenster::auswahlrahmen_loeschen(); };
    o.rahmenloeschen = [] { fenster::rahmenloeschen(); };
}

// One click of the pointer tool: the move that snaps, the press, the
// release that selects and the selection shown on the surface.
void zeigerklick(int x, int y)
{
    schalter_alle();
    // As the window fills it (the plan's set-up puts the defaults back).
    model::anschluesse().auswahlzellen = picking::auswahlzellen_ermitteln;
    pw.funktionsnummer = model::fnr::markieren;
    pw.klickstufe1 = 1;
    pw.klickstufe2 = 0;
    picking::pfeil_bewegung1(x, y);
    picking::pfeil_klick1(x, y);
    picking::pfeil_maus_los(x, y);
    benchmark::DoNotOptimize(pw.auswahl_vorhanden);
}

void ZeigerKlick(benchmark::State& st)
{
    flaeche_einrichten();
    messen(st, zeigerklick);
}
BENCHMARK(ZeigerKlick)->ArgsProduct({{100000, 1000000}, {0, 1, 2}})->Unit(benchmark::kMillisecond);


// The highlight a click changes, redrawn by the surface: the pointer tool's
// clicks over the plan (the points of ZeigerKlick, two rounds), with the
// time of the surface's redraws within each click on its own. Counters over
// the clicks that redrew (`redraws` of them): median, 90th percentile and max
// of that redraw in ms (`zeichnen_ms_*`), and the max of the whole click;
// `lang_ms_max` and `nach_lang_ms_max` the slowest click on a long wall or a
// large room and the slowest click after one. range(2): the highlight
// (Darstellung "Markierung"), 3 none as shipped, 0 red.
void ZeigerKlickNeuzeichnen(benchmark::State& st)
{
    flaeche_einrichten();
    if (!aufbauen(st)) return;
    pw.markierungsmodus = uint8_t(st.range(2));
    const auto punkte = klickpunkte(int(st.range(0)), int(st.range(1)));
    // The long elements' points stand before every eighth point.
    const size_t lange = std::min<size_t>(bench::lange_elemente_anzahl, punkte.size() > 64 ? punkte.size() - 64 : 0);
    zeigerklick(punkte[0].first, punkte[0].second); // the index is built once, outside the timing
    double im_zeichnen = 0;
    auto& o = platform::oberflaeche();
    o.neu_zeichnen = [&im_zeichnen] {
        QElapsedTimer t;
        t.start();
        fenster::figurzeichnen();
        im_zeichnen += double(t.nsecsElapsed()) / 1e6;
    };
    std::vector<double> zeichnen, klick, lang, nach_lang;
    QElapsedTimer t;
    for (auto _ : st) {
        for (int runde = 0; runde < 2; ++runde)
            for (size_t i = 0; i < punkte.size(); ++i) {
                const auto [x, y] = punkte[i];
                im_zeichnen = 0;
                t.start();
                zeigerklick(x, y);
                klick.push_back(double(t.nsecsElapsed()) / 1e6);
                if (im_zeichnen > 0) zeichnen.push_back(im_zeichnen);
                if (i % 9 == 0 && i / 9 < lange) lang.push_back(klick.back());
                if (i % 9 == 1 && i / 9 < lange) nach_lang.push_back(klick.back());
            }
    }
    pw.markierungsmodus = 3;
    o.neu_zeichnen = [] { fenster::figurzeichnen(); };
    if (zeichnen.empty()) {
        st.SkipWithError("no click redrew the surface");
        return;
    }
    std::sort(zeichnen.begin(), zeichnen.end());
    std::sort(klick.begin(), klick.end());
    st.counters["redraws"] = double(zeichnen.size());
    st.counters["zeichnen_ms_median"] = zeichnen[zeichnen.size() / 2];
    st.counters["zeichnen_ms_p90"] = zeichnen[zeichnen.size() * 9 / 10];
    st.counters["zeichnen_ms_max"] = zeichnen.back();
    st.counters["klick_ms_max"] = klick.back();
    st.counters["lange"] = double(lange);
    if (!lang.empty()) st.counters["lang_ms_max"] = *std::max_element(lang.begin(), lang.end());
    if (!nach_lang.empty()) st.counters["nach_lang_ms_max"] = *std::max_element(nach_lang.begin(), nach_lang.end());
}
BENCHMARK(ZeigerKlickNeuzeichnen)
    ->ArgsProduct({{100000, 1000000}, {2}, {3, 0}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

double ms_seit(const QElapsedTimer& t) { return double(t.nsecsElapsed()) / 1e6; }

// The click on empty space that leaves a selection (something was clicked
// before it) and the click on empty space right after it (nothing selected),
// in the same rounds: median and max of each. Empty space: a point where the
// click selection finds nothing; where the plan leaves too little of it, the
// leaving click lands on another element (`leer` counts the empty points).
void ZeigerAbwahl(benchmark::State& st)
{
    flaeche_einrichten();
    if (!aufbauen(st)) return;
    std::vector<std::pair<int, int>> treffer, leer;
    uint32_t z = 5;
    // The selecting clicks land on elements shown with the selection frame
    // (arcs, circles, texts); a line or polygon would open its points for
    // editing instead.
    for (int versuch = 0; versuch < 20000 && (leer.size() < 16 || treffer.size() < 16); ++versuch) {
        z = z * 1103515245u + 12345u;
        const int x = int((z >> 8) % ansicht_breite), y = int((z >> 4) % ansicht_hoehe);
        pw.funktionsnummer = model::fnr::markieren;
        int32_t pos = 0;
        model::objekt_an_punkt_auswaehlen(x, y, pos, model::fnr::markieren);
        if (pos) model::auswahlmarke_setzen(pos, 0);
        const model::Tobjektart a = pos ? model::objektart_lesen(pos) : model::Tobjektart(model::art_linie);
        if (!pos && leer.size() < 16) leer.push_back({x, y});
        else if (pos && (a == model::art_bogen || a == model::art_text) && treffer.size() < 16)
            treffer.push_back({x, y});
    }
    if (treffer.empty()) {
        st.SkipWithError("no arc or text found to select");
        return;
    }
    const size_t leer_gefunden = leer.size();
    if (leer.size() < 4) leer = treffer;
    std::vector<double> abwahl, danach;
    size_t k = 0;
    QElapsedTimer t;
    for (auto _ : st) {
        const auto [tx, ty] = treffer[k % treffer.size()];
        zeigerklick(tx, ty);
        const auto [ax, ay] = leer[k % leer.size()];
        t.start();
        zeigerklick(ax, ay);
        abwahl.push_back(ms_seit(t));
        const auto [bx, by] = leer[(k + 1) % leer.size()];
        t.start();
        zeigerklick(bx, by);
        danach.push_back(ms_seit(t));
        ++k;
    }
    std::sort(abwahl.begin(), abwahl.end());
    std::sort(danach.begin(), danach.end());
    st.counters["leer"] = double(leer_gefunden);
    st.counters["abwahl_ms_median"] = abwahl[abwahl.size() / 2];
    st.counters["abwahl_ms_max"] = abwahl.back();
    st.counters["danach_ms_median"] = danach[danach.size() / 2];
    st.counters["danach_ms_max"] = danach.back();
}
BENCHMARK(ZeigerAbwahl)
    ->ArgsProduct({{10000, 100000, 1000000}, {1, 2}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(32);

} // namespace
