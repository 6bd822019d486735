#pragma once
// Work a benchmark runs in a fresh process of its own program (start-up is
// measured from the process start): registered by name before main, and
// run instead of the benchmarks when the program is started with
// "--kind=<name>".

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <map>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace bench {

inline std::map<std::string, std::function<int()>>& kindaufgaben()
{
    static std::map<std::string, std::function<int()>> a;
    return a;
}

struct Kindaufgabe {
    Kindaufgabe(const char* name, std::function<int()> f) { kindaufgaben()[name] = std::move(f); }
};

struct Tlauf {
    double ms = -1; // < 0: failed
    double mb = 0;  // peak resident memory
};

// Runs a program (searched in PATH) to its end with its output dropped, and
// its error output too unless `fehler_zeigen`; wall time and the process's
// own peak memory.
inline Tlauf laufen(const std::vector<std::string>& argumente, bool fehler_zeigen = false)
{
    std::vector<char*> argv;
    for (const std::string& a : argumente) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t aktionen;
    posix_spawn_file_actions_init(&aktionen);
    posix_spawn_file_actions_addopen(&aktionen, 1, "/dev/null", O_WRONLY, 0);
    if (!fehler_zeigen) posix_spawn_file_actions_addopen(&aktionen, 2, "/dev/null", O_WRONLY, 0);
    const auto t0 = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int fehler = posix_spawnp(&pid, argv[0], &aktionen, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&aktionen);
    if (fehler != 0) return {};
    int status = 0;
    rusage r{};
    if (wait4(pid, &status, 0, &r) != pid) return {};
    const auto t1 = std::chrono::steady_clock::now();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return {};
    return {std::chrono::duration<double, std::milli>(t1 - t0).count(), r.ru_maxrss / 1024.0};
}

// The Qt platform a child of a benchmark program runs on, when not offscreen.
inline constexpr const char* plattform_variable = "DRALMIN_BENCH_PLATTFORM";

// Whether xvfb-run is there to give a child a real X server.
inline bool x_server_moeglich() { return !QStandardPaths::findExecutable(QStringLiteral("xvfb-run")).isEmpty(); }

// `argumente` run under a fresh Xvfb server of a 1920 x 1080 screen (xvfb-run
// picks a free display), the child on Qt's X platform: the round trips to the
// server that the offscreen platform does without are paid as on a desktop.
inline Tlauf unter_x(const std::vector<std::string>& argumente, bool fehler_zeigen = false)
{
    std::vector<std::string> a = {"xvfb-run", "-a", "-s", "-screen 0 1920x1080x24 -nolisten tcp"};
    a.insert(a.end(), argumente.begin(), argumente.end());
    qputenv(plattform_variable, "xcb");
    const Tlauf r = laufen(a, fehler_zeigen);
    qunsetenv(plattform_variable);
    return r;
}

// This process's peak resident memory so far, in MB.
inline double spitze_mb()
{
    std::ifstream f("/proc/self/status");
    std::string z;
    while (std::getline(f, z))
        if (z.rfind("VmHWM:", 0) == 0) return std::stod(z.substr(6)) / 1024.0;
    return 0;
}

// Runs the child task `aufgabe` of this program once per iteration; the child
// prints its own milliseconds and peak MB, which become the iteration time
// and the counters "ms" and "Spitze_MB" (the benchmark uses manual time).
inline void kindaufgabe_messen(benchmark::State& st, const char* aufgabe)
{
    double ms = 0, mb = 0;
    for (auto _ : st) {
        QProcess p;
        p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--kind=") + QLatin1String(aufgabe)});
        if (!p.waitForFinished(-1) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0 ||
            std::sscanf(p.readAllStandardOutput().constData(), "%lf %lf", &ms, &mb) != 2) {
            st.SkipWithError("Kindprozess fehlgeschlagen");
            return;
        }
        st.SetIterationTime(ms / 1000);
    }
    st.counters["ms"] = ms;
    st.counters["Spitze_MB"] = mb;
}

// HOME, the settings and the result file of the children in `ordner` for
// the benchmark's time.
struct Einstellungsordner {
    explicit Einstellungsordner(const QString& ordner)
        : home(qgetenv("HOME")), xdg(qgetenv("XDG_CONFIG_HOME")), mit_xdg(qEnvironmentVariableIsSet("XDG_CONFIG_HOME"))
    {
        qputenv("HOME", QFile::encodeName(ordner));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(ordner + QStringLiteral("/config")));
        qputenv("DRALMIN_ERGEBNIS", QFile::encodeName(ordner + QStringLiteral("/ergebnis.txt")));
    }
    ~Einstellungsordner()
    {
        qputenv("HOME", home);
        if (mit_xdg)
            qputenv("XDG_CONFIG_HOME", xdg);
        else
            qunsetenv("XDG_CONFIG_HOME");
        for (const char* v : {"DRALMIN_ZEICHNUNG", "DRALMIN_ERGEBNIS", "DRALMIN_DXF"}) qunsetenv(v);
    }
    Einstellungsordner(const Einstellungsordner&) = delete;
    Einstellungsordner& operator=(const Einstellungsordner&) = delete;
    QByteArray home, xdg;
    bool mit_xdg;
};

} // namespace bench
