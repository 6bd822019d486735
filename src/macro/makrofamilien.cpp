// The run-level work of the keyword families, joined to the points of a run
// (makrolauf.h).

#include "macro/befehle_datei.h"
#include "macro/befehle_dialoge.h"
#include "macro/befehle_eingabe.h"
#include "macro/befehle_symbole.h"
#include "macro/makrobefehle.h"
#include "macro/makrolauf.h"
#include "macro/makrozeichnen.h"
#include "model/fliesstext.h"
#include "platform/oberflaeche.h"

#include <utility>

namespace makro {

void familien_anschliessen()
{
    static bool fertig = false;
    if (fertig) return;
    fertig = true;
    // The resume first stores the answer of the drawing (it reads the wait flags).
    bei_fortsetzung([] {
        // Outside a keyword's frame: a full stack or the bound of all texts
        // stops the run here.
        try {
            eingabe_uebernehmen();
        } catch (const Ttextgrenze&) {
            textgrenze_melden(QString());
        } catch (const Tmakroausnahme&) {
            qdfehler(13, QString());
        }
    });
    bei_laufende([] {
        makrodateien_schliessen();
        // One note for all texts the run cut, as the import gives it.
        if (makrozeichnen.texte_gekuerzt > 0)
            platform::warnung(model::texte_gekuerzt_meldung(std::exchange(makrozeichnen.texte_gekuerzt, 0)));
    });
    bei_laufbeginn([] {
        dialogdefinition_verwerfen();
        makrozeichnen.makrogruppe_offen = 0;
    });
    // An error drops the dialog being defined.
    auto& fehler = makroanschluesse().fehler_vor_meldung;
    fehler = [vorher = fehler] {
        dialogdefinition_verwerfen();
        if (vorher) vorher();
    };
    bei_frischem_start([] {
        dialoge_zuruecksetzen();
        zeichenzustand_zuruecksetzen();
        symbolbefehlswerte.stueckliste_erzeugt = 0;
    });
}

} // namespace makro
