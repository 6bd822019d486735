#include "common/kindprozess.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <cstring>

// One main for every benchmark program: an offscreen application, so fonts,
// images and widgets work without a display; a child started under a real
// X server (bench::unter_x) gets the platform that names.
int main(int argc, char** argv)
{
    const QByteArray plattform = qgetenv(bench::plattform_variable);
    qputenv("QT_QPA_PLATFORM", plattform.isEmpty() ? QByteArray("offscreen") : plattform);
    QApplication app(argc, argv);
    if (argc == 2 && std::strncmp(argv[1], "--kind=", 7) == 0) {
        const auto a = bench::kindaufgaben().find(argv[1] + 7);
        return a == bench::kindaufgaben().end() ? 2 : a->second();
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
