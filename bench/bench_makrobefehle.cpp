// Macro runs that compute: a counted loop of arithmetic and string keywords,
// a loop of simple arithmetic beside the same loop in python3 (its own
// timing in a child process, start-up excluded), and a procedure called
// many times (the label cache spares the scan).

#include "macro/makrobefehle.h"
#include "macro/makrolauf.h"
#include "macro/makrowerte.h"
#include "platform/zustand.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

void laufen(const QStringList& programm)
{
    auto& w = makro::makrowerte;
    w.programm = programm;
    w.befehlskette = makro::befehlskette_bilden();
    w.makrofehler = 0;
    makro::frischer_start();
    makro::hauptschleife();
}

// 10000 passes of a loop body with arithmetic, a comparison and a condition.
void Makro_schleife_rechnen(benchmark::State& st)
{
    platform::alle_zustaende_zuruecksetzen();
    const QStringList p =
        makro::quelltext_zerlegen(QStringLiteral("/s 0 DEF /i 0 DEF\n"
                                                 "10000 {\n"
                                                 "  /i i INC DEF\n"
                                                 "  /s s i 2 MUL 3 DIV ADD 2 ROUND DEF\n"
                                                 "  i 2 MOD 0 EQ IF /t i 3 LEFTSTR DEF ELSE /t x DEF ENDIF\n"
                                                 "}\n"
                                                 "s"));
    for (auto _ : st) {
        laufen(p);
        if (makro::makrowerte.makrofehler) st.SkipWithError("macro failed");
    }
    st.SetItemsProcessed(st.iterations() * 10000);
}
BENCHMARK(Makro_schleife_rechnen)->Unit(benchmark::kMillisecond);

// The python3 loop's own time in seconds (median of five runs), 0 when
// python3 cannot be run.
double python_sekunden()
{
    std::vector<double> zeiten;
    for (int i = 0; i < 5; ++i) {
        FILE* p = popen("python3 -c 'import time\nt=time.perf_counter()\ni=0\ns=0\n"
                        "for _ in range(100000):\n i=i+1\n s=s+i*2\n"
                        "print(time.perf_counter()-t)' 2>/dev/null",
                        "r");
        if (!p) return 0;
        double t = 0;
        const bool gelesen = std::fscanf(p, "%lf", &t) == 1;
        if (pclose(p) != 0 || !gelesen) return 0;
        zeiten.push_back(t);
    }
    std::sort(zeiten.begin(), zeiten.end());
    return zeiten[zeiten.size() / 2];
}

// 100000 passes of simple arithmetic; "x_python3" is the time of one run
// over the same loop in python3.
void Makro_schleife_100000(benchmark::State& st)
{
    platform::alle_zustaende_zuruecksetzen();
    const QStringList p = makro::quelltext_zerlegen(QStringLiteral("/s 0 DEF /i 0 DEF\n"
                                                                   "100000 {\n"
                                                                   "  /i i 1 ADD DEF\n"
                                                                   "  /s s i 2 MUL ADD DEF\n"
                                                                   "}\n"));
    const auto anfang = std::chrono::steady_clock::now();
    for (auto _ : st) {
        laufen(p);
        if (makro::makrowerte.makrofehler) st.SkipWithError("macro failed");
    }
    const double je_lauf =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - anfang).count() / double(st.iterations());
    if (const double py = python_sekunden(); py > 0) {
        st.counters["python3_ms"] = py * 1000.0;
        st.counters["x_python3"] = je_lauf / py;
    }
    st.SetItemsProcessed(st.iterations() * 100000);
}
BENCHMARK(Makro_schleife_100000)->Unit(benchmark::kMillisecond);

// 10000 calls of a procedure behind 2000 tokens of main program and 50
// other procedures.
void Makro_prozeduraufrufe(benchmark::State& st)
{
    platform::alle_zustaende_zuruecksetzen();
    QString quelle = QStringLiteral("0\n");
    for (int i = 0; i < 1000; ++i) quelle += QStringLiteral("1 POP\n");
    quelle += QStringLiteral("10000 { ziel CALL }\n#\n");
    for (int i = 0; i < 50; ++i) quelle += QStringLiteral("p%1#\nRETURN\n").arg(i);
    quelle += QStringLiteral("ziel#\nINC RETURN\n");
    const QStringList p = makro::quelltext_zerlegen(quelle);
    for (auto _ : st) {
        laufen(p);
        if (makro::makrowerte.makrofehler) st.SkipWithError("macro failed");
    }
    st.SetItemsProcessed(st.iterations() * 10000);
}
BENCHMARK(Makro_prozeduraufrufe)->Unit(benchmark::kMillisecond);

} // namespace
