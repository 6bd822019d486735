// Breaking flow texts again: 10,000 texts of 200 characters, each read from
// the store, re-broken through the platform font metrics and written back
// (what a non-uniform scale of a selection of flow texts does).

#include <benchmark/benchmark.h>

#include "model/anschluesse.h"
#include "model/fliesstext.h"
#include "model/objektspeicher.h"
#include "model/programmwerte.h"
#include "model/transformation.h"
#include "platform/zustand.h"

using namespace model;

namespace {

void zeichnung(int n)
{
    platform::alle_zustaende_zuruecksetzen();
    schritte_zuruecksetzen();
    objektspeicher_leeren();
    objektspeicher_initialisieren();
    anschluesse().fliesstext_umbrechen = fliesstext_umbrechen;
    pw.zoomfaktor = 0.1;
    pw.aktuelle_ebene = 1;
    // 200 characters in words of 4 to 9 letters, two paragraphs, a few styles.
    QString text, stile;
    for (int i = 0; text.size() < 200; ++i) {
        const QString wort = QString(4 + i % 6, QChar('a' + i % 26)) + QLatin1Char(' ');
        text += wort;
        stile += QString(wort.size(), i % 5 == 0 ? QChar('1') : QChar('0'));
    }
    text.truncate(200);
    stile.truncate(200);
    schritt_beginnen();
    for (int i = 0; i < n; ++i) {
        pw.fliesstext_zeilen[1] = text.left(120);
        pw.fliesstext_formate[1] = stile.left(120);
        pw.fliesstext_zeilen[2] = text.mid(120);
        pw.fliesstext_formate[2] = stile.mid(120);
        fliesstext_hinzufuegen("Arial", 2, (i % 100) * 50.0, (i / 100) * 30.0, 60, 3.5, 0, 0, 0, 0, 0, 0, 0, 100);
        undoschritt_setzen(pw.einfuegeposition, pw.undoschritt);
        auswahlmarke_setzen(pw.einfuegeposition, 1);
    }
    pw.auswahl_vorhanden = 1;
}

void BM_FliesstexteNeuUmbrechen(benchmark::State& state)
{
    const int n = int(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        zeichnung(n);
        state.ResumeTiming();
        // Twice as wide: every text is broken again at its new width.
        auswahl_skalieren(2, 1);
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * n);
}
BENCHMARK(BM_FliesstexteNeuUmbrechen)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace
