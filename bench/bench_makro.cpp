// Macros: compiling a source of 10,000 lines (what every run from the editor
// does first) and running 60,000 tokens through the main loop, each pushed
// after the keyword lookup and the scan over the 43 system variables; and,
// in a fresh process with the main window showing a drawing of 1,000,000
// lines, how long a macro that makes a group over and over goes on after
// Escape was pressed (Escape one second after the start): until its main
// loop stops, and until the run has ended with the redraw of the drawing.

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QProcess>
#include <QStyleFactory>
#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <algorithm>
#include <cstdio>

#include "common/kindprozess.h"
#include "common/zeichnungsgenerator.h"
#include "files/zeichnungsdatei.h"
#include "mainwindow/fenster.h"
#include "mainwindow/fensteranschluesse.h"
#include "mainwindow/oberflaeche_qt.h"
#include "model/objektspeicher.h"
#include "model/programmwerte.h"
#include "platform/stringtabelle.h"

#include "macro/makrobefehle.h"
#include "macro/makrocompiler.h"
#include "macro/makrolauf.h"
#include "macro/makrowerte.h"
#include "platform/zustand.h"

namespace {

QString quelle(int zeilen)
{
    QString q;
    for (int i = 0; i < zeilen; ++i) q += QStringLiteral("%1 x[i] (Text %1) DUP % Kommentar\n").arg(i);
    return q;
}

void Kompilieren(benchmark::State& s)
{
    const QString q = quelle(10000);
    for (auto _ : s) benchmark::DoNotOptimize(makro::quelltext_kompilieren(q));
    s.SetItemsProcessed(s.iterations() * 10000);
}
BENCHMARK(Kompilieren)->Unit(benchmark::kMillisecond);

void Hauptschleife(benchmark::State& s)
{
    platform::alle_zustaende_zuruecksetzen();
    auto& w = makro::makrowerte;
    QStringList tokens;
    for (int i = 0; i < 60000; ++i) tokens << (i % 3 == 0 ? QStringLiteral("pi") : QString::number(i));
    tokens << QStringLiteral("#") << QStringLiteral("#");
    for (auto _ : s) {
        w.programm = tokens;
        w.befehlskette = makro::befehlskette_bilden();
        w.makrofehler = 0;
        makro::frischer_start();
        makro::hauptschleife();
        benchmark::DoNotOptimize(w.stapelhoehe);
    }
    s.SetItemsProcessed(s.iterations() * 60000);
}
BENCHMARK(Hauptschleife)->Unit(benchmark::kMillisecond);

constexpr int millionen_linien = 1000000;

// The child: the window with the drawing, the macro run from the window's
// own entry, Escape sent to the focused widget as a key press after one
// second. Prints the milliseconds from the Escape to the end of the run and
// the groups made.
int escape_messen()
{
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    platform::systemtexte_laden();
    fenster::oberflaeche_grundlagen_einrichten();
    files::dateianschluesse_einrichten();
    TFenster f{QStringList()};
    if (f.felder.beendet) return 3;
    f.resize(1600, 1000);
    f.show();
    QApplication::processEvents();
    auto& pw = model::pw;
    const double zoom = pw.zoomfaktor, vx = pw.versatz_x, vy = pw.versatz_y;
    pw.zoomfaktor = 1;
    pw.versatz_x = pw.versatz_y = 0;
    uint32_t z = 7;
    for (int i = 0; i < millionen_linien; ++i) {
        z = z * 1103515245u + 12345u;
        const double x = pw.blatt_x + 10 + (z >> 8) % uint32_t(std::max(pw.blattbreite - 40, 1));
        z = z * 1103515245u + 12345u;
        const double y = pw.blatt_y + 10 + (z >> 8) % uint32_t(std::max(pw.blatthoehe - 40, 1));
        model::linie_hinzufuegen(0, x, y, x + 3, y + 2);
        bench::stempeln();
    }
    pw.zoomfaktor = zoom;
    pw.versatz_x = vx;
    pw.versatz_y = vy;
    f.Figurzeichnen();
    QApplication::processEvents();

    QTemporaryDir ordner;
    const QString datei = ordner.filePath(QStringLiteral("gruppen.MAK"));
    QFile mak(datei);
    if (!mak.open(QIODevice::WriteOnly)) return 4;
    mak.write(makro::tokenliste_bytes(makro::quelltext_kompilieren(
        QStringLiteral("0 0 MOVETO 2000000000 { (g) BEGINGROUP 1 1 LINETO 2 0 LINETO ENDGROUP }"))));
    mak.close();

    QElapsedTimer uhr;
    qint64 gedrueckt = -1;
    QTimer::singleShot(1000, &f, [&] {
        QWidget* ziel = QApplication::focusWidget() ? QApplication::focusWidget() : &f;
        QKeyEvent druck(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QKeyEvent los(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier);
        gedrueckt = uhr.elapsed();
        QApplication::sendEvent(ziel, &druck);
        QApplication::sendEvent(ziel, &los);
    });
    const int32_t vorher = pw.einfuegeposition;
    // The main loop has stopped when the end of the run begins; the window's
    // redraw of the whole drawing follows.
    qint64 gestoppt = -1;
    const int arbeit = makro::bei_laufende([&] { gestoppt = uhr.elapsed(); });
    uhr.start();
    fenster::fensteranschluesse().makro_starten(datei);
    const qint64 ende = uhr.elapsed();
    makro::laufarbeit_entfernen(arbeit);
    if (gedrueckt < 0 || gestoppt < 0) return 5;
    std::printf("%lld %lld %d\n", static_cast<long long>(gestoppt - gedrueckt), static_cast<long long>(ende - gedrueckt),
                (pw.einfuegeposition - vorher) / 4);
    return 0;
}
const bench::Kindaufgabe escape_aufgabe("escape_million", escape_messen);

void EscapeBeiEinerMillionLinien(benchmark::State& s)
{
    for (auto _ : s) {
        QTemporaryDir heim;
        QProcess p;
        QProcessEnvironment u = QProcessEnvironment::systemEnvironment();
        u.insert(QStringLiteral("HOME"), heim.path());
        u.insert(QStringLiteral("XDG_CONFIG_HOME"), heim.path() + QStringLiteral("/config"));
        u.insert(QStringLiteral("XDG_DATA_HOME"), heim.path() + QStringLiteral("/data"));
        u.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        p.setProcessEnvironment(u);
        p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--kind=escape_million")});
        if (!p.waitForFinished(600000) || p.exitCode() != 0) {
            s.SkipWithError("Kindprozess fehlgeschlagen");
            return;
        }
        const QList<QByteArray> werte = p.readAllStandardOutput().trimmed().split(' ');
        s.counters["gestoppt_nach_ms"] = werte.value(0).toDouble();
        s.counters["mit_neuzeichnen_ms"] = werte.value(1).toDouble();
        s.counters["gruppen"] = werte.value(2).toDouble();
    }
}
BENCHMARK(EscapeBeiEinerMillionLinien)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
