// The pointer tool's click in the started program: the main window opened
// with the clustered building plan (100,000 or 1,000,000 entities, imported
// and saved once), zoomed to fit ("Alles zeigen"), the pointer tool chosen;
// then mouse events on the drawing surface at 64 points spread over the plan
// (half at the end of a line shown, half anywhere in the view) and before
// every eighth of them a point on one of the long walls and large rooms the
// plan begins with (common/lange_elemente.h), two rounds:
// the move to the point, the press, the release, the events they leave (the
// repaint of the surface) and the periodic command-state update right after
// (the tick that follows a changed selection). Reported per step and for the
// whole click (press to tick): median, 90th percentile and max in ms, the
// max with the steps of that slowest click beside it. Inside press and
// release, the time in the surface's redraws (the highlight's strip) and in
// the command states the selection sets is reported on its own (`zeichnen`,
// `befehle`), so that a slow click shows which step took it; `lang_ms_max`
// and `nach_lang_ms_max` are the slowest click on a long element and the
// slowest click after one (which takes its highlight away). range(1): 1 under a
// real X server (Xvfb through xvfb-run; skipped with the reason when it is
// missing), 0 offscreen. The clicks start once the program has built its
// spatial index, which it does when idle after the drawing has shown (before
// that, the first click built it). The pointer's double-click test waits up to a
// quarter second for a second press; that wait for the hand, not work, is
// left out (its clock runs fast here).

#include "common/dxf_plan.h"
#include "common/gruppierter_plan.h"
#include "common/kindprozess.h"
#include "common/lange_elemente.h"

#include "files/zeichnungsdatei.h"
#include "input/eingabe.h"
#include "input/fensterwerte.h"
#include "mainwindow/fenster.h"
#include "mainwindow/oberflaeche_qt.h"
#include "mainwindow/zeichenflaeche.h"
#include "model/elementzugriff.h"
#include "model/objektspeicher.h"
#include "model/programmwerte.h"
#include "model/raumindex.h"
#include "platform/oberflaeche.h"
#include "platform/stringtabelle.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QMouseEvent>
#include <QStyleFactory>
#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <vector>

using model::pw;

namespace {

// Calls `weiter` once, at the first paint of the window or one of its
// children after the drawing is loaded.
class Erstes_bild : public QObject {
public:
    Erstes_bild(QWidget* w, std::function<void()> f) : fenster(w), weiter(std::move(f)) { qApp->installEventFilter(this); }
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::Paint && !gemalt && pw.objektanzahl > 0 && pw.dateivorgang == 0 && o->isWidgetType() &&
            (o == fenster || fenster->isAncestorOf(static_cast<QWidget*>(o)))) {
            gemalt = true;
            QTimer::singleShot(0, weiter);
        }
        return false;
    }

private:
    QWidget* fenster;
    std::function<void()> weiter;
    bool gemalt = false;
};

// The steps of one click, in ms; zeichnen and befehle lie within druck and los.
struct Tklickzeit {
    double bewegung = 0, druck = 0, los = 0, malen = 0, takt = 0;
    double zeichnen = 0, befehle = 0;
    // 1 a click on a long wall or a large room, 2 the click after it.
    int lang = 0;
    double klick() const { return druck + los + malen + takt; }
};

// Wraps a hook of the window so that its time adds to `summe`; a call
// within another timed one is left to the outer.
void hook_messen(std::function<void()>& hook, double& summe)
{
    static int tiefe = 0;
    hook = [alt = hook, &summe] {
        if (tiefe > 0) return alt();
        ++tiefe;
        QElapsedTimer t;
        t.start();
        alt();
        summe += double(t.nsecsElapsed()) / 1e6;
        --tiefe;
    };
}

void maus(QWidget* z, QEvent::Type typ, int x, int y)
{
    const QPointF lokal(x, y);
    const QPointF global = z->mapToGlobal(lokal);
    const bool bewegung = typ == QEvent::MouseMove;
    const Qt::MouseButtons gehalten = typ == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
    QMouseEvent e(typ, lokal, global, bewegung ? Qt::NoButton : Qt::LeftButton, gehalten, Qt::NoModifier);
    QApplication::sendEvent(z, &e);
}

// Points on the surface: half at the first end of lines shown, half anywhere.
std::vector<QPoint> klickpunkte(int breite, int hoehe)
{
    std::vector<QPoint> r;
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
        if (vx < 2 || vy < 2 || vx >= breite - 2 || vy >= hoehe - 2) continue;
        r.push_back({vx, vy});
    }
    while (r.size() < 64) r.push_back({2 + int(zufall(uint32_t(breite - 4))), 2 + int(zufall(uint32_t(hoehe - 4)))});
    return r;
}

// The points on the long walls and large rooms, in view pixels.
std::vector<QPoint> lange_klickpunkte()
{
    std::vector<QPoint> r;
    for (const QPointF& w : bench::lange_elemente_klickpunkte(1))
        r.push_back({int(std::lround((w.x() - pw.versatz_x) / pw.zoomfaktor)),
                     int(std::lround((w.y() - pw.versatz_y) / pw.zoomfaktor))});
    return r;
}

// The clicks; writes one line "bewegung druck los malen takt zeichnen befehle" per click to
// DRALMIN_ERGEBNIS.
bool klickreihe(TFenster& fenster)
{
    const auto ms = [](const QElapsedTimer& t) { return double(t.nsecsElapsed()) / 1e6; };
    QAction* alles = fenster.aktion(QStringLiteral("Alleszeigen2"));
    QAction* zeiger = fenster.aktion(QStringLiteral("Toolbutton9"));
    if (!alles || !zeiger) return false;
    alles->trigger();
    QApplication::processEvents();
    zeiger->trigger();
    QApplication::processEvents();
    // The program builds the spatial index once the drawing has shown and
    // it is idle; the clicks come after that, as a user's first click does.
    QElapsedTimer warten;
    warten.start();
    while (model::raumindex_veraltet() && warten.elapsed() < 120000)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    // Partial redraws, as the picking benchmarks draw: with the setting off
    // (the shipped default) every changed highlight redraws the whole view.
    pw.bildaufbau_optimiert = 1;
    // The highlight of the benchmark's range(2): none as shipped, or red.
    pw.markierungsmodus = uint8_t(qEnvironmentVariableIntValue("DRALMIN_MARKIERUNG"));
    // The double-click wait's clock: a quarter second passes between two looks.
    static uint32_t uhr = 0;
    fenster::eingabeanschluesse().ticks = [] { return uhr += 300; };
    static double zeichnen = 0, befehle = 0;
    auto& o = platform::oberflaeche();
    hook_messen(o.neu_zeichnen, zeichnen);
    for (auto* h : {&o.befehle_aktualisieren, &o.bereichsfunktionen_aktiv, &o.bereichsfunktionen_inaktiv})
        hook_messen(*h, befehle);
    TZeichenflaeche* z = fenster.Zeichenflaeche();
    std::vector<Tklickzeit> zeiten;
    std::vector<QPoint> punkte = klickpunkte(z->width(), z->height());
    // A long wall or a large room before every eighth point: the click
    // after it takes its highlight away.
    const std::vector<QPoint> lang = lange_klickpunkte();
    std::vector<int> art(punkte.size(), 0);
    for (size_t i = 0; i < lang.size(); ++i) {
        punkte.insert(punkte.begin() + std::ptrdiff_t(i * 9), lang[i]);
        art.insert(art.begin() + std::ptrdiff_t(i * 9), 1);
        art[i * 9 + 1] = 2;
    }
    QElapsedTimer t;
    for (int runde = 0; runde < 2; ++runde)
        for (size_t i = 0; i < punkte.size(); ++i) {
            const QPoint p = punkte[i];
            Tklickzeit k;
            k.lang = art[i];
            t.start();
            maus(z, QEvent::MouseMove, p.x(), p.y());
            QApplication::processEvents();
            k.bewegung = ms(t);
            zeichnen = befehle = 0;
            t.start();
            maus(z, QEvent::MouseButtonPress, p.x(), p.y());
            k.druck = ms(t);
            t.start();
            maus(z, QEvent::MouseButtonRelease, p.x(), p.y());
            k.los = ms(t);
            k.zeichnen = zeichnen;
            k.befehle = befehle;
            t.start();
            QApplication::processEvents();
            k.malen = ms(t);
            t.start();
            fenster.Timer6Timer();
            k.takt = ms(t);
            zeiten.push_back(k);
        }
    QFile aus(qEnvironmentVariable("DRALMIN_ERGEBNIS"));
    if (!aus.open(QIODevice::WriteOnly)) return false;
    for (const Tklickzeit& k : zeiten)
        aus.write(QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8\n")
                      .arg(k.bewegung)
                      .arg(k.druck)
                      .arg(k.los)
                      .arg(k.malen)
                      .arg(k.takt)
                      .arg(k.zeichnen)
                      .arg(k.befehle)
                      .arg(k.lang)
                      .toUtf8());
    return true;
}

// As the program's main, with DRALMIN_ZEICHNUNG on the command line.
int klicken()
{
    QApplication::setApplicationName(QStringLiteral("Dralmin"));
    QApplication::setOrganizationName(QStringLiteral("Dralmin"));
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    platform::systemtexte_laden();
    fenster::oberflaeche_grundlagen_einrichten();
    files::dateianschluesse_einrichten();
    TFenster fenster{QStringList{qEnvironmentVariable("DRALMIN_ZEICHNUNG")}};
    if (fenster.felder.beendet) return 3;
    int ergebnis = 4;
    Erstes_bild warten(&fenster, [&] {
        fenster.resize(1920, 1080);
        // Let the start settle (the first ticks, the repaint) before clicking.
        QTimer::singleShot(1000, [&] {
            ergebnis = klickreihe(fenster) ? 0 : 5;
            QApplication::exit(0);
        });
    });
    fenster.show();
    fenster.activateWindow();
    QApplication::exec();
    std::_Exit(ergebnis); // the window's shutdown (settings, save question) is not measured
}
const bench::Kindaufgabe klicken_aufgabe("klicken", klicken);

const bench::Kindaufgabe erzeugen_aufgabe("zeichnung_erzeugen", bench::plan_zeichnung_erzeugen);

std::vector<std::string> kind_argumente(const char* aufgabe)
{
    return {QFile::encodeName(QCoreApplication::applicationFilePath()).toStdString(), std::string("--kind=") + aufgabe};
}

double anteil(std::vector<double> v, double q)
{
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, size_t(double(v.size()) * q))];
}

// range(0) entities; range(1) 1 under Xvfb; range(2) the highlight
// (Darstellung "Markierung"): 3 none, as shipped, 0 red.
void FensterZeigerKlick(benchmark::State& st)
{
    const int anzahl = int(st.range(0));
    const bool x = st.range(1) != 0;
    qputenv("DRALMIN_MARKIERUNG", QByteArray::number(st.range(2)));
    if (x && !bench::x_server_moeglich()) {
        std::fprintf(stderr, "xvfb-run ist nicht installiert: die Klicks unter X werden nicht gemessen.\n");
        st.SkipWithError("xvfb-run nicht gefunden");
        return;
    }
    static QTemporaryDir ordner;
    QString grund;
    const QString dxf = bench::gruppierter_plan(ordner.path(), anzahl, true, &grund);
    if (dxf.isEmpty()) {
        st.SkipWithError(qPrintable(grund));
        return;
    }
    bench::Einstellungsordner umgebung(ordner.path());
    const QString drz = ordner.path() + QStringLiteral("/plan_%1.DRZ").arg(anzahl);
    qputenv("DRALMIN_DXF", QFile::encodeName(dxf));
    qputenv("DRALMIN_LANGE_ELEMENTE", "1");
    qputenv("DRALMIN_ZEICHNUNG", QFile::encodeName(drz));
    if (!QFile::exists(drz) && bench::laufen(kind_argumente("zeichnung_erzeugen"), true).ms < 0) {
        st.SkipWithError("Zeichnung nicht erzeugt");
        return;
    }
    // The first start writes the settings; the measured starts find them.
    static bool eingerichtet = false;
    if (!eingerichtet) {
        eingerichtet = true;
        bench::laufen(kind_argumente("klicken"), true);
    }
    std::vector<Tklickzeit> alle;
    const QString ergebnis = ordner.path() + QStringLiteral("/ergebnis.txt");
    for (auto _ : st) {
        QFile::remove(ergebnis);
        const auto a = kind_argumente("klicken");
        if ((x ? bench::unter_x(a, true) : bench::laufen(a, true)).ms < 0) {
            st.SkipWithError("Kindprozess fehlgeschlagen");
            return;
        }
        QFile f(ergebnis);
        if (!f.open(QIODevice::ReadOnly)) {
            st.SkipWithError("kein Ergebnis");
            return;
        }
        for (const QByteArray& zeile : f.readAll().split('\n')) {
            Tklickzeit k;
            if (std::sscanf(zeile.constData(), "%lf %lf %lf %lf %lf %lf %lf %d", &k.bewegung, &k.druck, &k.los, &k.malen,
                            &k.takt, &k.zeichnen, &k.befehle, &k.lang) == 8)
                alle.push_back(k);
        }
    }
    if (alle.empty()) {
        st.SkipWithError("keine Klicks gemessen");
        return;
    }
    auto reihe = [&](double Tklickzeit::*feld) {
        std::vector<double> v;
        for (const Tklickzeit& k : alle) v.push_back(k.*feld);
        return v;
    };
    std::vector<double> klicks;
    for (const Tklickzeit& k : alle) klicks.push_back(k.klick());
    st.counters["klicks"] = double(alle.size());
    st.counters["klick_ms_median"] = anteil(klicks, 0.5);
    st.counters["klick_ms_p90"] = anteil(klicks, 0.9);
    st.counters["klick_ms_max"] = anteil(klicks, 1);
    // The clicks on the long walls and large rooms, and the clicks after them.
    for (const auto& [art, name] : {std::pair{1, "lang"}, std::pair{2, "nach_lang"}}) {
        std::vector<double> v;
        for (const Tklickzeit& k : alle)
            if (k.lang == art) v.push_back(k.klick());
        st.counters[std::string(name) + "_klicks"] = double(v.size());
        if (!v.empty()) st.counters[std::string(name) + "_ms_max"] = anteil(v, 1);
    }
    const auto langsamster = *std::max_element(alle.begin(), alle.end(),
                                               [](const Tklickzeit& a, const Tklickzeit& b) { return a.klick() < b.klick(); });
    const std::pair<const char*, double Tklickzeit::*> schritte[] = {{"bewegung", &Tklickzeit::bewegung},
                                                                     {"druck", &Tklickzeit::druck},
                                                                     {"los", &Tklickzeit::los},
                                                                     {"malen", &Tklickzeit::malen},
                                                                     {"takt", &Tklickzeit::takt},
                                                                     {"zeichnen", &Tklickzeit::zeichnen},
                                                                     {"befehle", &Tklickzeit::befehle}};
    for (const auto& [name, feld] : schritte) {
        const std::vector<double> v = reihe(feld);
        st.counters[std::string(name) + "_ms_median"] = anteil(v, 0.5);
        st.counters[std::string(name) + "_ms_max"] = anteil(v, 1);
        st.counters[std::string("langsamster_") + name + "_ms"] = langsamster.*feld;
    }
}
BENCHMARK(FensterZeigerKlick)
    ->ArgsProduct({{100'000, 1'000'000}, {0, 1}, {3, 0}})
    ->Unit(benchmark::kSecond)
    ->Iterations(1)
    ->UseRealTime();

} // namespace
