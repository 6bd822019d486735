// Macro runs that compute: a counted loop of arithmetic and string keywords,
// and a procedure called many times (the label cache spares the scan).

#include "macro/makrobefehle.h"
#include "macro/makrolauf.h"
#include "macro/makrowerte.h"
#include "platform/zustand.h"

#include <benchmark/benchmark.h>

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
