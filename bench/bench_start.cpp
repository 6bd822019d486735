// Start to first paint: a fresh process that builds and shows the main
// window as the program's main does, until the window's first paint event,
// beside a fresh process of the same program that shows a bare QMainWindow
// with what any window of this kind shows at once: a menu bar of as many
// menus and entries (some with shortcuts), a tool bar with the three style
// icons and text buttons, a bar with two lists, a grid of tool buttons at the
// left, a central widget and a status line. Both alternate; the ratio of the
// medians comes from one run. The settings live in a temporary folder: kept
// from an earlier run (a user's normal start), or empty (the first start).

#include "common/kindprozess.h"

#include "files/zeichnungsdatei.h"
#include "mainwindow/fenster.h"
#include "mainwindow/oberflaeche_qt.h"
#include "platform/stringtabelle.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QLabel>
#include <QLibraryInfo>
#include <QLocale>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QStatusBar>
#include <QStyle>
#include <QStyleFactory>
#include <QTemporaryDir>
#include <QToolBar>
#include <QToolButton>
#include <QTranslator>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

// Ends the process at the first paint event of `w` or one of its children.
class Erstes_bild : public QObject {
public:
    explicit Erstes_bild(QWidget* w) : fenster(w) { qApp->installEventFilter(this); }
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::Paint && o->isWidgetType() &&
            (o == fenster || fenster->isAncestorOf(static_cast<QWidget*>(o))))
            std::_Exit(0);
        return false;
    }

private:
    QWidget* fenster;
};

int dralmin_starten()
{
    // As the program's main.
    QApplication::setApplicationName(QStringLiteral("Dralmin"));
    QApplication::setOrganizationName(QStringLiteral("Dralmin"));
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QTranslator qt_texte;
    if (qt_texte.load(QLocale(QLocale::German), QStringLiteral("qtbase"), QStringLiteral("_"),
                      QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qt_texte);
    platform::systemtexte_laden();
    fenster::oberflaeche_grundlagen_einrichten();
    files::dateianschluesse_einrichten();
    TFenster fenster{QStringList()};
    if (fenster.felder.beendet) return 3;
    Erstes_bild warten(&fenster);
    fenster.show();
    fenster.activateWindow();
    return QApplication::exec();
}
const bench::Kindaufgabe dralmin_aufgabe("dralmin", dralmin_starten);

int bare_starten()
{
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QMainWindow fenster;
    // 13 menus of 20 entries, every fifth with a shortcut the window owns.
    for (int m = 0; m < 13; ++m) {
        QMenu* menue = fenster.menuBar()->addMenu(QStringLiteral("Menü %1").arg(m));
        for (int i = 0; i < 20; ++i) {
            QAction* a = menue->addAction(QStringLiteral("Eintrag %1 %2...").arg(m).arg(i));
            if (i % 5 == 0) {
                a->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key(Qt::Key_A + (m * 4 + i / 5) % 26)));
                fenster.addAction(a);
            }
        }
    }
    QToolBar* leiste = fenster.addToolBar(QStringLiteral("Symbolleiste"));
    leiste->setIconSize(QSize(20, 20));
    QStyle* s = fenster.style();
    for (auto bild : {QStyle::SP_FileIcon, QStyle::SP_DialogOpenButton, QStyle::SP_DialogSaveButton})
        leiste->addAction(s->standardIcon(bild), QStringLiteral("Datei"));
    for (int i = 0; i < 24; ++i) leiste->addAction(QStringLiteral("K%1").arg(i))->setCheckable(i > 10);
    fenster.addToolBarBreak();
    QToolBar* ebenen = fenster.addToolBar(QStringLiteral("Ebenen"));
    for (int i = 0; i < 2; ++i) {
        ebenen->addWidget(new QLabel(QStringLiteral(" Ebene: ")));
        auto* liste = new QComboBox;
        liste->setMinimumContentsLength(16);
        ebenen->addWidget(liste);
    }
    ebenen->addWidget(new QCheckBox(QStringLiteral("Zoomen über Mausrad")));
    QToolBar* werkzeuge = new QToolBar(QStringLiteral("Werkzeuge"));
    fenster.addToolBar(Qt::LeftToolBarArea, werkzeuge);
    auto* raster = new QWidget;
    auto* gitter = new QGridLayout(raster);
    for (int i = 0; i < 14; ++i) {
        auto* knopf = new QToolButton;
        knopf->setText(QStringLiteral("W"));
        knopf->setCheckable(true);
        knopf->setFixedSize(30, 30);
        gitter->addWidget(knopf, i / 2, i % 2);
    }
    werkzeuge->addWidget(raster);
    fenster.setCentralWidget(new QWidget);
    fenster.statusBar()->addWidget(new QLabel(QStringLiteral("Bereit")), 1);
    Erstes_bild warten(&fenster);
    fenster.show();
    fenster.activateWindow();
    return QApplication::exec();
}
const bench::Kindaufgabe bare_aufgabe("bare", bare_starten);

// Milliseconds from the process start to its end; < 0 when it failed.
double kind_laufen(const QString& aufgabe, const QProcessEnvironment& umgebung)
{
    QProcess p;
    p.setProcessEnvironment(umgebung);
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer t;
    t.start();
    p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--kind=") + aufgabe});
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        p.kill();
        p.waitForFinished();
        return -1;
    }
    return double(t.nsecsElapsed()) / 1e6;
}

// The settings of a user: HOME and the configuration folder in `ordner`.
QProcessEnvironment umgebung_in(const QString& ordner)
{
    QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
    umgebung.insert(QStringLiteral("HOME"), ordner);
    umgebung.insert(QStringLiteral("XDG_CONFIG_HOME"), ordner + QStringLiteral("/config"));
    umgebung.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    return umgebung;
}

void medianen_melden(benchmark::State& st, std::vector<double>& programm, std::vector<double>& bare)
{
    std::sort(programm.begin(), programm.end());
    std::sort(bare.begin(), bare.end());
    st.counters["programm_ms_median"] = programm[programm.size() / 2];
    st.counters["qmainwindow_ms_median"] = bare[bare.size() / 2];
    st.counters["verhaeltnis_median"] = programm[programm.size() / 2] / bare[bare.size() / 2];
    st.counters["verhaeltnis_min"] = programm.front() / bare.front();
}

// Starts the program and the bare window once a round, each in the
// environment `umgebung()` gives for that round, and reports the medians.
template <class Umgebung>
void runden_messen(benchmark::State& st, Umgebung&& umgebung)
{
    std::vector<double> programm, bare;
    for (auto _ : st) {
        const double a = kind_laufen(QStringLiteral("dralmin"), umgebung());
        const double b = kind_laufen(QStringLiteral("bare"), umgebung());
        if (a < 0 || b < 0) {
            st.SkipWithError("Kindprozess fehlgeschlagen");
            return;
        }
        programm.push_back(a);
        bare.push_back(b);
    }
    medianen_melden(st, programm, bare);
}

// A user's normal start: the settings (and what they keep, such as the
// printer's page) come from an earlier run.
void StartBisErstesBild(benchmark::State& st)
{
    QTemporaryDir ordner;
    const QProcessEnvironment umgebung = umgebung_in(ordner.path());
    // The first start writes the settings; the measured starts find them.
    if (kind_laufen(QStringLiteral("dralmin"), umgebung) < 0) {
        st.SkipWithError("Programm nicht gestartet");
        return;
    }
    kind_laufen(QStringLiteral("bare"), umgebung);
    runden_messen(st, [&] { return umgebung; });
}
BENCHMARK(StartBisErstesBild)->Unit(benchmark::kMillisecond)->Iterations(15);

// The first start ever: every round in an empty settings folder, so the
// program copies its defaults and asks the printer before the first frame.
void ErsterStartBisErstesBild(benchmark::State& st)
{
    // Each start gets its own empty folder, kept until the bench ends.
    std::vector<std::unique_ptr<QTemporaryDir>> ordner;
    runden_messen(st, [&] { return umgebung_in(ordner.emplace_back(std::make_unique<QTemporaryDir>())->path()); });
}
BENCHMARK(ErsterStartBisErstesBild)->Unit(benchmark::kMillisecond)->Iterations(15);

} // namespace
