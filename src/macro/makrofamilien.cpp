// The run-level work of the keyword families, joined to the points of a run
// (makrolauf.h). A family unit that is not in the build is left out.

#include "macro/makrobefehle.h"
#include "macro/makrolauf.h"

#if __has_include("macro/befehle_eingabe.h")
#include "macro/befehle_eingabe.h"
#define MIT_EINGABEBEFEHLEN 1
#endif
#if __has_include("macro/befehle_datei.h")
#include "macro/befehle_datei.h"
#define MIT_DATEIBEFEHLEN 1
#endif
#if __has_include("macro/befehle_dialoge.h")
#include "macro/befehle_dialoge.h"
#define MIT_DIALOGBEFEHLEN 1
#endif

namespace makro {

void familien_anschliessen()
{
    static bool fertig = false;
    if (fertig) return;
    fertig = true;
#ifdef MIT_EINGABEBEFEHLEN
    // The resume first stores the answer of the drawing (it reads the wait flags).
    bei_fortsetzung([] { eingabe_uebernehmen(); });
#endif
#ifdef MIT_DATEIBEFEHLEN
    bei_laufende([] { makrodateien_schliessen(); });
#endif
#ifdef MIT_DIALOGBEFEHLEN
    bei_laufbeginn([] { dialogdefinition_verwerfen(); });
    // An error drops the dialog being defined.
    auto& fehler = makroanschluesse().fehler_vor_meldung;
    fehler = [vorher = fehler] {
        dialogdefinition_verwerfen();
        if (vorher) vorher();
    };
    bei_frischem_start([] { dialoge_zuruecksetzen(); });
#endif
}

} // namespace makro
