// Start to first paint: a fresh process that builds and shows the main
// window as the program's main does, until the window's first paint event,
// beside a fresh process of the same program that shows a bare QMainWindow
// with what any window of this kind shows at once: a menu bar of as many
// menus and entries (some with shortcuts), a tool bar with the three style
// icons and text buttons, a bar with two lists, a grid of tool buttons at the
// left, a central widget and a status line; and beside a third that shows
// plain widgets in the numbers the program's window shows at its first paint
// (the floor of what a window with this much on it costs). They alternate;
// the ratios of the medians come from one run. The settings live in a temporary folder: kept
// from an earlier run (a user's normal start), or empty (the first start).
// Last, the program started with a drawing of a million elements (the
// clustered building plan, imported and saved once) until the first paint
// after the drawing is loaded and drawn, beside reading the same file alone,
// with wall time and peak memory of each process.

#include "common/dxf_plan.h"
#include "common/gruppierter_plan.h"
#include "common/kindprozess.h"

#include "files/cad_import.h"
#include "files/dateiwerte.h"
#include "model/objektspeicher.h"
#include "model/raumindex.h"
#include "model/programmwerte.h"
#include "platform/oberflaeche.h"
#include "platform/zustand.h"

#include "files/zeichnungsdatei.h"
#include "mainwindow/fenster.h"
#include "mainwindow/oberflaeche_qt.h"
#include "platform/stringtabelle.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLibraryInfo>
#include <QLocale>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QProcess>
#include <QStatusBar>
#include <QStyle>
#include <QStyleFactory>
#include <QTemporaryDir>
#include <QToolBar>
#include <QToolButton>
#include <QTimer>
#include <QTranslator>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <functional>
#include <memory>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <vector>

extern char** environ;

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

// As the program's main before its window; the translator lives as long as
// the process.
void wie_das_programm_einrichten()
{
    static QTranslator qt_texte;
    QApplication::setApplicationName(QStringLiteral("Dralmin"));
    QApplication::setOrganizationName(QStringLiteral("Dralmin"));
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    if (qt_texte.load(QLocale(QLocale::German), QStringLiteral("qtbase"), QStringLiteral("_"),
                      QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qt_texte);
    platform::systemtexte_laden();
    fenster::oberflaeche_grundlagen_einrichten();
    files::dateianschluesse_einrichten();
}

int dralmin_starten()
{
    wie_das_programm_einrichten();
    TFenster fenster{QStringList()};
    if (fenster.felder.beendet) return 3;
    Erstes_bild warten(&fenster);
    fenster.show();
    fenster.activateWindow();
    return QApplication::exec();
}
const bench::Kindaufgabe dralmin_aufgabe("dralmin", dralmin_starten);

// Ends the process once the first paint of the window after the drawing
// was loaded has been done.
class Erstes_bild_der_zeichnung : public QObject {
public:
    explicit Erstes_bild_der_zeichnung(QWidget* w) : fenster(w) { qApp->installEventFilter(this); }
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::Paint && !gemalt && model::pw.objektanzahl > 0 && model::pw.dateivorgang == 0 &&
            o->isWidgetType() && (o == fenster || fenster->isAncestorOf(static_cast<QWidget*>(o)))) {
            gemalt = true;
            QTimer::singleShot(0, [] { std::_Exit(0); });
        }
        return false;
    }

private:
    QWidget* fenster;
    bool gemalt = false;
};

// As the program's main with the drawing DRALMIN_ZEICHNUNG on the command line.
int dralmin_mit_zeichnung_starten()
{
    wie_das_programm_einrichten();
    // For comparison only: the start without the spatial index.
    if (qEnvironmentVariableIsSet("DRALMIN_OHNE_RAUMINDEX")) model::raumindex_einschalten(false);
    TFenster fenster{QStringList{qEnvironmentVariable("DRALMIN_ZEICHNUNG")}};
    if (fenster.felder.beendet) return 3;
    Erstes_bild_der_zeichnung warten(&fenster);
    fenster.show();
    fenster.activateWindow();
    QApplication::exec();
    return 4; // closed without a paint of the drawing
}
const bench::Kindaufgabe mit_zeichnung_aufgabe("dralmin_mit_zeichnung", dralmin_mit_zeichnung_starten);

// The same file read alone, without a window.
int zeichnung_lesen()
{
    platform::alle_zustaende_zuruecksetzen();
    model::objektspeicher_initialisieren();
    model::schritte_zuruecksetzen();
    platform::oberflaeche().meldung = [](auto&&...) { return platform::Antwort::ja; };
    files::zeichnungsdatei_lesen(qEnvironmentVariable("DRALMIN_ZEICHNUNG"));
    return model::pw.ladefehler == 0 && model::pw.objektanzahl > 0 ? 0 : 3;
}
const bench::Kindaufgabe lesen_aufgabe("zeichnung_lesen", zeichnung_lesen);

const bench::Kindaufgabe erzeugen_aufgabe("zeichnung_erzeugen", bench::plan_zeichnung_erzeugen);

// The grid of 14 tool buttons at the left that both plain windows show.
void werkzeugraster_anfuegen(QMainWindow& fenster)
{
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
}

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
    werkzeugraster_anfuegen(fenster);
    fenster.setCentralWidget(new QWidget);
    fenster.statusBar()->addWidget(new QLabel(QStringLiteral("Bereit")), 1);
    Erstes_bild warten(&fenster);
    fenster.show();
    fenster.activateWindow();
    return QApplication::exec();
}
const bench::Kindaufgabe bare_aufgabe("bare", bare_starten);

// A colour cell as light as a widget gets: it only fills itself.
class Zelle : public QWidget {
public:
    explicit Zelle(QColor farbe) : farbe_(farbe) { setFixedSize(14, 10); }

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), farbe_); }

private:
    QColor farbe_;
};

QToolButton* textknopf(const QString& text)
{
    auto* k = new QToolButton;
    k->setText(text);
    k->setAutoRaise(true);
    return k;
}

QComboBox* liste(int eintraege)
{
    auto* l = new QComboBox;
    for (int i = 0; i < eintraege; ++i) l->addItem(QStringLiteral("Stift %1").arg(i));
    return l;
}

// The floor of the program's own start: plain Qt widgets, no state, no
// settings, nothing hidden, in the numbers the program's window shows at its
// first paint (counted there): 52 menus of 642 entries (90 with a shortcut
// the window owns, 228 checkable, 26 separators), a command bar of 27
// buttons, a snap bar of 10, a bar with 5 buttons, a list, a check box and
// two labels, a zoom bar of 4, an attribute bar of 10 lists, a button and
// 3 colour fields, 14 tool buttons at the left, a palette of 90 cells in a
// scroll area, the drawing surface with its scroll bars and a status line
// of 3 fields.
int gleiche_sicht_starten()
{
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QMainWindow fenster;
    int taste = 0, eintrag = 0;
    auto fuellen = [&](QMenu* menue, int n) {
        for (int i = 0; i < n; ++i, ++eintrag) {
            if (eintrag % 25 == 24) {
                menue->addSeparator();
                continue;
            }
            QAction* a = menue->addAction(QStringLiteral("Eintrag %1...").arg(eintrag));
            a->setCheckable(eintrag % 14 < 5);
            if (eintrag % 7 == 0 && taste < 90) {
                a->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key(Qt::Key_A + taste % 26)) );
                fenster.addAction(a);
                ++taste;
            }
        }
    };
    // 18 menus of 12 entries hold 34 submenus of 12 to 13 entries.
    for (int m = 0; m < 18; ++m) {
        QMenu* menue = fenster.menuBar()->addMenu(QStringLiteral("Menü %1").arg(m));
        fuellen(menue, 10);
        for (int u = 0; u < (m < 16 ? 2 : 1); ++u) fuellen(menue->addMenu(QStringLiteral("Untermenü %1").arg(u)), m < 2 ? 13 : 12);
    }
    QToolBar* befehle = fenster.addToolBar(QStringLiteral("Befehle"));
    QStyle* s = fenster.style();
    for (auto bild : {QStyle::SP_FileIcon, QStyle::SP_DialogOpenButton, QStyle::SP_DialogSaveButton})
        befehle->addAction(s->standardIcon(bild), QStringLiteral("Datei"));
    for (int i = 0; i < 24; ++i) {
        if (i % 6 == 5) befehle->addSeparator();
        befehle->addWidget(textknopf(QStringLiteral("K%1").arg(i)))->setVisible(true);
    }
    QToolBar* fangen = fenster.addToolBar(QStringLiteral("Fangen"));
    for (int i = 0; i < 10; ++i) fangen->addWidget(textknopf(QStringLiteral("F%1").arg(i)));
    fenster.addToolBarBreak();
    QToolBar* ebenen = fenster.addToolBar(QStringLiteral("Ebenen"));
    ebenen->addWidget(new QLabel(QStringLiteral(" Ebene: ")));
    ebenen->addWidget(liste(8));
    ebenen->addSeparator();
    for (int i = 0; i < 5; ++i) ebenen->addWidget(textknopf(QStringLiteral("E%1").arg(i)));
    ebenen->addSeparator();
    ebenen->addWidget(new QCheckBox(QStringLiteral("Zoomen über Mausrad")));
    ebenen->addSeparator();
    ebenen->addWidget(new QLabel(QStringLiteral("Maßstab")));
    QToolBar* lupe = fenster.addToolBar(QStringLiteral("Lupe"));
    for (int i = 0; i < 4; ++i) lupe->addWidget(textknopf(QStringLiteral("Ansicht %1").arg(i)));
    fenster.addToolBarBreak();
    QToolBar* attribute = fenster.addToolBar(QStringLiteral("Attribute"));
    for (int i = 0; i < 10; ++i) attribute->addWidget(liste(8));
    attribute->addWidget(textknopf(QStringLiteral("...")));
    for (int i = 0; i < 3; ++i) attribute->addWidget(new Zelle(QColor::fromHsv(40 * i, 200, 200)));
    werkzeugraster_anfuegen(fenster);
    QToolBar* palette = new QToolBar(QStringLiteral("Palette"));
    fenster.addToolBar(Qt::LeftToolBarArea, palette);
    auto* zellen = new QWidget;
    auto* zellgitter = new QGridLayout(zellen);
    zellgitter->setSpacing(1);
    for (int i = 0; i < 90; ++i) zellgitter->addWidget(new Zelle(QColor::fromHsv(i * 4, 180, 220)), i / 6, i % 6);
    auto* rollen = new QScrollArea;
    rollen->setWidget(zellen);
    palette->addWidget(textknopf(QStringLiteral("+")));
    palette->addWidget(textknopf(QStringLiteral("-")));
    palette->addWidget(rollen);
    auto* mitte = new QWidget;
    auto* mittengitter = new QGridLayout(mitte);
    mittengitter->setContentsMargins(0, 0, 0, 0);
    mittengitter->addWidget(new Zelle(Qt::white), 0, 0);
    mittengitter->itemAt(0)->widget()->setMinimumSize(600, 500);
    mittengitter->itemAt(0)->widget()->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    mittengitter->addWidget(new QScrollBar(Qt::Vertical), 0, 1);
    mittengitter->addWidget(new QScrollBar(Qt::Horizontal), 1, 0);
    fenster.setCentralWidget(mitte);
    for (int i = 0; i < 3; ++i) fenster.statusBar()->addWidget(new QLabel(QStringLiteral("Bereit")), i == 0);
    Erstes_bild warten(&fenster);
    fenster.show();
    fenster.activateWindow();
    return QApplication::exec();
}
const bench::Kindaufgabe gleiche_sicht_aufgabe("gleiche_sicht", gleiche_sicht_starten);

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

double median(std::vector<double>& werte)
{
    std::sort(werte.begin(), werte.end());
    return werte[werte.size() / 2];
}

// Starts the program, the bare window and the window of the same visible
// widgets once a round, each in the environment `umgebung()` gives for that
// round, and reports the medians and their ratios.
template <class Umgebung>
void runden_messen(benchmark::State& st, Umgebung&& umgebung)
{
    std::vector<double> programm, bare, sicht;
    for (auto _ : st) {
        const double a = kind_laufen(QStringLiteral("dralmin"), umgebung());
        const double b = kind_laufen(QStringLiteral("bare"), umgebung());
        const double c = kind_laufen(QStringLiteral("gleiche_sicht"), umgebung());
        if (a < 0 || b < 0 || c < 0) {
            st.SkipWithError("Kindprozess fehlgeschlagen");
            return;
        }
        programm.push_back(a);
        bare.push_back(b);
        sicht.push_back(c);
    }
    const double p = median(programm), b = median(bare), c = median(sicht);
    st.counters["programm_ms_median"] = p;
    st.counters["qmainwindow_ms_median"] = b;
    st.counters["gleiche_sicht_ms_median"] = c;
    st.counters["verhaeltnis_median"] = p / b;
    st.counters["verhaeltnis_min"] = programm.front() / bare.front();
    // What plain widgets alone cost for what the program shows, and what
    // the program adds to that.
    st.counters["gleiche_sicht_zu_bare"] = c / b;
    st.counters["programm_zu_gleicher_sicht"] = p / c;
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

using bench::Tlauf;

// This program with `aufgabe` as a child: wall time and the child's own peak memory.
Tlauf kind_messen(const char* aufgabe)
{
    return bench::laufen({QFile::encodeName(QCoreApplication::applicationFilePath()).toStdString(),
                          std::string("--kind=") + aufgabe},
                         true);
}

// The program started with the million-element plan, to the first paint
// after loading, beside reading the file alone; alternating rounds.
void StartMitMillionenZeichnung(benchmark::State& st)
{
    QTemporaryDir ordner;
    QString grund;
    const QString dxf = bench::gruppierter_plan(ordner.path(), 1'000'000, true, &grund);
    if (dxf.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(grund));
        st.SkipWithError(qPrintable(grund));
        return;
    }
    const QString drz = ordner.path() + QStringLiteral("/plan.DRZ");
    qputenv("DRALMIN_DXF", QFile::encodeName(dxf));
    qputenv("DRALMIN_ZEICHNUNG", QFile::encodeName(drz));
    // The children inherit this process's environment: the settings folder
    // holds for this benchmark only.
    const QByteArray home = qgetenv("HOME"), xdg = qgetenv("XDG_CONFIG_HOME");
    const bool mit_xdg = qEnvironmentVariableIsSet("XDG_CONFIG_HOME");
    struct Zurueck {
        std::function<void()> f;
        ~Zurueck() { f(); }
    } zurueck{[&] {
        qputenv("HOME", home);
        if (mit_xdg)
            qputenv("XDG_CONFIG_HOME", xdg);
        else
            qunsetenv("XDG_CONFIG_HOME");
    }};
    qputenv("HOME", QFile::encodeName(ordner.path()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(ordner.path() + QStringLiteral("/config")));
    if (kind_messen("zeichnung_erzeugen").ms < 0) {
        st.SkipWithError("Zeichnung nicht erzeugt");
        return;
    }
    // The first start writes the settings; the measured starts find them.
    kind_messen("dralmin");
    std::vector<double> start_ms, start_mb, lesen_ms, lesen_mb;
    for (auto _ : st) {
        const Tlauf a = kind_messen("dralmin_mit_zeichnung");
        const Tlauf b = kind_messen("zeichnung_lesen");
        if (a.ms < 0 || b.ms < 0) {
            st.SkipWithError("Kindprozess fehlgeschlagen");
            return;
        }
        start_ms.push_back(a.ms);
        start_mb.push_back(a.mb);
        lesen_ms.push_back(b.ms);
        lesen_mb.push_back(b.mb);
    }
    st.counters["start_ms_median"] = median(start_ms);
    st.counters["start_MB_max"] = *std::max_element(start_mb.begin(), start_mb.end());
    st.counters["lesen_ms_median"] = median(lesen_ms);
    st.counters["lesen_MB_max"] = *std::max_element(lesen_mb.begin(), lesen_mb.end());
    st.counters["DRZ_MB"] = QFileInfo(drz).size() / 1e6;
}
BENCHMARK(StartMitMillionenZeichnung)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

} // namespace
