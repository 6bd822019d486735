// The program left alone with a drawing open: the main window, started as
// the program's main starts it with the drawing on its command line, after
// the first paint of the drawing, runs its message loop untouched for a
// while (30 s unless DRALMIN_LEERLAUF_S says otherwise). Measured: the CPU
// time the process spends meanwhile (user and system, all threads) as a
// share of one core, the times a second it waited for something (voluntary
// context switches: on X every round trip to the server is one), and the
// cost of one run of the command-state update (Timer6), called directly 50
// times after the idle time. The drawing is the clustered building plan of a
// million entities, imported and saved once, beside an empty drawing; each
// offscreen and under a real X server (Xvfb through xvfb-run, skipped with
// the reason when it is missing), where every question to the server is a
// round trip.

#include "common/dxf_plan.h"
#include "common/gruppierter_plan.h"
#include "common/kindprozess.h"

#include "files/cad_import.h"
#include "files/zeichnungsdatei.h"
#include "mainwindow/fenster.h"
#include "mainwindow/oberflaeche_qt.h"
#include "model/objektspeicher.h"
#include "model/programmwerte.h"
#include "platform/oberflaeche.h"
#include "platform/stringtabelle.h"
#include "platform/zustand.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QStyleFactory>
#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <sys/resource.h>

namespace {

// CPU time of the whole process so far, in seconds.
double prozesszeit()
{
    rusage r{};
    getrusage(RUSAGE_SELF, &r);
    return double(r.ru_utime.tv_sec + r.ru_stime.tv_sec) + double(r.ru_utime.tv_usec + r.ru_stime.tv_usec) / 1e6;
}

// The times the process has waited of its own accord so far (for a reply,
// a timer, an event).
double wartezahl()
{
    rusage r{};
    getrusage(RUSAGE_SELF, &r);
    return double(r.ru_nvcsw);
}

// Calls `weiter` once, at the first paint of the window or one of its
// children after the drawing is loaded (or at once for an empty drawing).
class Erstes_bild : public QObject {
public:
    Erstes_bild(QWidget* w, bool mit_zeichnung, std::function<void()> f)
        : fenster(w), zeichnung(mit_zeichnung), weiter(std::move(f))
    {
        qApp->installEventFilter(this);
    }
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::Paint && !gemalt && (!zeichnung || model::pw.objektanzahl > 0) &&
            model::pw.dateivorgang == 0 && o->isWidgetType() &&
            (o == fenster || fenster->isAncestorOf(static_cast<QWidget*>(o)))) {
            gemalt = true;
            QTimer::singleShot(0, weiter);
        }
        return false;
    }

private:
    QWidget* fenster;
    bool zeichnung;
    std::function<void()> weiter;
    bool gemalt = false;
};

// As the program's main, with DRALMIN_ZEICHNUNG (if set) on the command
// line; writes "cpu_s wand_s tick_us objekte wartezahl" to DRALMIN_ERGEBNIS.
int leerlauf()
{
    QApplication::setApplicationName(QStringLiteral("Dralmin"));
    QApplication::setOrganizationName(QStringLiteral("Dralmin"));
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    platform::systemtexte_laden();
    fenster::oberflaeche_grundlagen_einrichten();
    files::dateianschluesse_einrichten();
    const QString zeichnung = qEnvironmentVariable("DRALMIN_ZEICHNUNG");
    TFenster fenster{zeichnung.isEmpty() ? QStringList() : QStringList{zeichnung}};
    if (fenster.felder.beendet) return 3;
    const int sekunden =
        qEnvironmentVariableIsSet("DRALMIN_LEERLAUF_S") ? qEnvironmentVariableIntValue("DRALMIN_LEERLAUF_S") : 30;
    double cpu0 = 0, warten0 = 0;
    QElapsedTimer uhr;
    Erstes_bild warten(&fenster, !zeichnung.isEmpty(), [&] {
        // Let the start settle (the first ticks, the repaint) before measuring.
        QTimer::singleShot(1000, [&] {
            cpu0 = prozesszeit();
            warten0 = wartezahl();
            uhr.start();
            QTimer::singleShot(sekunden * 1000, [] { QApplication::exit(0); });
        });
    });
    fenster.show();
    fenster.activateWindow();
    QApplication::exec();
    const double cpu = prozesszeit() - cpu0, wand = uhr.elapsed() / 1000.0, gewartet = wartezahl() - warten0;
    constexpr int ticks = 50;
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < ticks; ++i) fenster.Timer6Timer();
    const double tick_us = t.nsecsElapsed() / 1e3 / ticks;
    QFile aus(qEnvironmentVariable("DRALMIN_ERGEBNIS"));
    if (!aus.open(QIODevice::WriteOnly)) return 4;
    aus.write(QStringLiteral("%1 %2 %3 %4 %5\n")
                  .arg(cpu)
                  .arg(wand)
                  .arg(tick_us)
                  .arg(model::pw.objektanzahl)
                  .arg(gewartet)
                  .toUtf8());
    aus.close();
    std::_Exit(0); // the window's shutdown (settings, save question) is not measured
}
const bench::Kindaufgabe leerlauf_aufgabe("leerlauf", leerlauf);

const bench::Kindaufgabe erzeugen_aufgabe("zeichnung_erzeugen", bench::plan_zeichnung_erzeugen);

// The child `aufgabe` of this program, offscreen or under Xvfb.
bench::Tlauf kind(const char* aufgabe, bool x = false)
{
    const std::vector<std::string> a = {QFile::encodeName(QCoreApplication::applicationFilePath()).toStdString(),
                                        std::string("--kind=") + aufgabe};
    return x ? bench::unter_x(a, true) : bench::laufen(a, true);
}

void messen(benchmark::State& st, const QString& ordner, const QString& zeichnung, bool x)
{
    const QString ergebnis = ordner + QStringLiteral("/ergebnis.txt");
    if (zeichnung.isEmpty())
        qunsetenv("DRALMIN_ZEICHNUNG");
    else
        qputenv("DRALMIN_ZEICHNUNG", QFile::encodeName(zeichnung));
    for (auto _ : st) {
        QFile::remove(ergebnis);
        if (kind("leerlauf", x).ms < 0) {
            st.SkipWithError("Kindprozess fehlgeschlagen");
            return;
        }
        QFile f(ergebnis);
        if (!f.open(QIODevice::ReadOnly)) {
            st.SkipWithError("kein Ergebnis");
            return;
        }
        const QStringList w = QString::fromUtf8(f.readAll()).simplified().split(QLatin1Char(' '));
        if (w.size() != 5) {
            st.SkipWithError("Ergebnis unlesbar");
            return;
        }
        const double cpu = w[0].toDouble(), wand = w[1].toDouble();
        st.counters["leerlauf_s"] = wand;
        st.counters["cpu_s"] = cpu;
        st.counters["kern_prozent"] = wand > 0 ? 100 * cpu / wand : 0;
        st.counters["tick_us"] = w[2].toDouble();
        st.counters["elemente"] = w[3].toDouble();
        st.counters["warten_pro_s"] = wand > 0 ? w[4].toDouble() / wand : 0;
    }
}

// False (the benchmark skipped with the reason) when a run under X is asked
// for and xvfb-run is missing.
bool x_bereit(benchmark::State& st, bool x)
{
    if (!x || bench::x_server_moeglich()) return true;
    std::fprintf(stderr, "xvfb-run ist nicht installiert: der Leerlauf unter X wird nicht gemessen.\n");
    st.SkipWithError("xvfb-run nicht gefunden");
    return false;
}

// range(0): 1 under Xvfb, 0 offscreen.
void LeerlaufLeereZeichnung(benchmark::State& st)
{
    const bool x = st.range(0) != 0;
    if (!x_bereit(st, x)) return;
    QTemporaryDir ordner;
    bench::Einstellungsordner einstellungen(ordner.path());
    kind("leerlauf", x); // the first start writes the settings
    messen(st, ordner.path(), QString(), x);
}
BENCHMARK(LeerlaufLeereZeichnung)->Arg(0)->Arg(1)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

void LeerlaufMitMillionenZeichnung(benchmark::State& st)
{
    const bool x = st.range(0) != 0;
    if (!x_bereit(st, x)) return;
    QTemporaryDir ordner;
    QString grund;
    const QString dxf = bench::gruppierter_plan(ordner.path(), 1'000'000, true, &grund);
    if (dxf.isEmpty()) {
        st.SkipWithError(qPrintable(grund));
        return;
    }
    bench::Einstellungsordner einstellungen(ordner.path());
    const QString drz = ordner.path() + QStringLiteral("/plan.DRZ");
    qputenv("DRALMIN_DXF", QFile::encodeName(dxf));
    qputenv("DRALMIN_ZEICHNUNG", QFile::encodeName(drz));
    if (kind("zeichnung_erzeugen").ms < 0) {
        st.SkipWithError("Zeichnung nicht erzeugt");
        return;
    }
    messen(st, ordner.path(), drz, x);
}
BENCHMARK(LeerlaufMitMillionenZeichnung)->Arg(0)->Arg(1)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

} // namespace
