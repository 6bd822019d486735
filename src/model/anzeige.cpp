/*
 * Decides for one position whether its element shows, by a chain of tests in which the first
 * failure ends the question. The order is undo step, layer, sub-layer, the display switch of the
 * kind and last the floating paste. The line style is read early because it decides both whether
 * the element counts as a guide line and whether an area counts as filled.
 */
#include "model/anzeige.h"

#include "model/elementdaten.h"
#include "model/elementzugriff.h"
#include "model/objektspeicher.h"
#include "model/programmwerte.h"

namespace model {

bool objekt_angezeigt(int32_t p, std::optional<int32_t> schwebend_nach)
{
    if (p < 1 || p > pw.objektanzahl) return false;
    const int8_t stufe = undoschritt_lesen(p);
    if (stufe < 1 || stufe > pw.undoschritt) return false;
    const Tobjektart art = objektart_lesen(p);
    if (art == art_gruppenende || art == art_keine) return true;
    uint8_t ebene = 0, unterebene = 0;
    ebene_lesen(p, ebene);
    unterebene_lesen(p, unterebene);
    // Numbers outside 1..64 count as 1, which also keeps the array indexes below in range.
    if (ebene < 1 || ebene > 64) ebene = 1;
    if (unterebene < 1 || unterebene > 64) unterebene = 1;
    int16_t stil = 0;
    // For these kinds the style stays 0, so they never count as guide lines.
    if (art != art_text && art != art_fliesstext && art != art_bemassung &&
        art != art_gruppenanfang && art != art_bild && art != art_fuellbild &&
        art != art_metafile)
        linienstil_lesen(p, stil);
    const bool hilfslinie = stil >= 50 && stil <= 69;
    if (!(ebene == pw.aktuelle_ebene || hilfslinie)) {
        if (!(pw.ebenenanzeigemodus == 1 || (pw.ebenenanzeigemodus == 2 && pw.ebenensichtbarkeit[ebene] == 1)))
            return false;
    }
    if (!(unterebene == pw.aktuelle_unterebenen[ebene] || hilfslinie)) {
        const uint8_t modus = pw.unterebenenanzeigemodus[ebene];
        // Layers and sub-layers share one array: sub-layer 3 of layer 2 is entry 2 * 64 + 3 = 131,
        // and the first sub-layer entry, 65, follows layer 64.
        if (!(modus == 1 || (modus == 2 && pw.ebenensichtbarkeit[size_t(ebene) * 64 + unterebene] == 1)))
            return false;
    }
    switch (art) {
    case art_bemassung:
        if (!pw.sichtbar_vermassung) return false;
        break;
    case art_bild:
        if (!pw.sichtbar_bitmaps) return false;
        break;
    case art_fuellbild:
        if (!pw.sichtbar_flaechen) return false;
        break;
    case art_verlauf:
        if (!pw.sichtbar_verlaeufe) return false;
        break;
    case art_text:
    case art_fliesstext:
        if (!pw.sichtbar_texte) return false;
        break;
    case art_linie:
        if (hilfslinie ? !pw.sichtbar_hilfslinien : !pw.sichtbar_linien) return false;
        break;
    default:
        break;
    }
    if ((art == art_bezier || art == art_spline) && !pw.sichtbar_kurven) return false;
    if (art == art_bogen || art == art_polygon || art == art_bezier || art == art_spline) {
        // A negative style marks a filled area, and a hatch name decides which of the two switches
        // applies.
        if (stil < 0) {
            const Tschraffurblock* s = schraffurblock(p);
            const bool schraffiert = s && !s->schraffurname.isEmpty();
            if (schraffiert ? !pw.sichtbar_schraffuren : !pw.sichtbar_flaechen) return false;
        } else if (!pw.sichtbar_linien) {
            return false;
        }
    }
    if (schwebend_nach && p > *schwebend_nach) return false;
    return true;
}

} // namespace model
