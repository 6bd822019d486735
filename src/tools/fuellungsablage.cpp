#include "tools/fuellungsablage.h"

#include "model/attribute.h"
#include "model/auswahl.h"
#include "model/elementzugriff.h"
#include "model/funktionen.h"
#include "model/modellwerte.h"
#include "model/objektspeicher.h"
#include "model/programmwerte.h"
#include "model/treffer.h"
#include "platform/oberflaeche.h"
#include "platform/waechter.h"
#include "tools/flaechen.h"

namespace tools {

using model::pw;

namespace {

bool ist_flaechenart(model::Tobjektart a)
{
    return a == model::art_bogen || a == model::art_polygon || a == model::art_bezier || a == model::art_spline;
}

int32_t erstes_gewaehltes()
{
    for (int32_t p = 1; p <= pw.einfuegeposition; ++p)
        if (model::auswahlmarke_lesen(p) && model::objekt_aktuell(p)) return p;
    return 0;
}

} // namespace

bool fuellung_ablegen(int32_t x, int32_t y, Fuellungsart art, const QString& schraffurname)
{
    auto& o = platform::oberflaeche();
    const int16_t funktion = pw.funktionsnummer;
    const uint8_t attributwechsel = pw.attributwechsel_aktiv;
    // The drop acts on the element under the point alone: a selection made
    // before would otherwise take the fill too, and the click selection
    // would unmark an element that was already marked.
    const bool vorher_gewaehlt = pw.auswahl_vorhanden != 0;
    if (vorher_gewaehlt) o.rahmenloeschen();
    model::auswahl_aufheben_ohne_neuzeichnen();
    model::modellwerte.ziehablage_aktiv = 1;
    bool geaendert = false;
    bool gefunden = false;
    // A drop that fails ends silently; the state below is restored.
    platform::waechter("tools/fuellungsablage/fuellung_ablegen", [&] {
        int32_t pos = 0;
        model::objekt_an_punkt_auswaehlen(x, y, pos, pw.funktionsnummer);
        gefunden = pos != 0 && pw.bemassungstext_gewaehlt == 0;
        if (gefunden && ist_flaechenart(model::objektart_lesen(pos)) && model::auswahlmarke_lesen(pos)) {
            model::aenderungskopie_anlegen(pw.funktionsnummer);
            // Starting the step can drop a redo branch and move the element:
            // it is the one still marked.
            pos = erstes_gewaehltes();
            if (pos) {
                if (art == Fuellungsart::textur)
                    textur_zuweisen(pos);
                else
                    model::schraffurname_setzen(pos, schraffurname);
                pw.funktionsnummer = model::fnr::auswahl_information;
                pw.attributwechsel_aktiv = 1;
                model::auswahl_linienstil_setzen(true, art == Fuellungsart::textur ? int16_t(-1) : int16_t(-101));
                pw.zeichnung_geaendert = 1;
                geaendert = true;
            }
        }
    });
    pw.attributwechsel_aktiv = attributwechsel;
    pw.funktionsnummer = funktion;
    if (gefunden || pw.auswahl_vorhanden) {
        model::auswahl_auswerten();
        model::auswahl_auffrischen();
        // Anything the click selection marked (a whole group, a dimension
        // text) is unmarked again.
        model::auswahl_aufheben_ohne_neuzeichnen();
        pw.bemassungstext_gewaehlt = 0;
        model::modellwerte.sonderauswahl = 0;
    }
    model::modellwerte.ziehablage_aktiv = 0;
    // The old selection's marks go from the screen with a full redraw.
    if (vorher_gewaehlt) pw.teilaufbau = 0;
    if (gefunden || vorher_gewaehlt) o.neu_zeichnen();
    return geaendert;
}

} // namespace tools
