/*
 * Decides position by position whether an element is drawn, running from the hardest conditions to
 * the softest. Undo state and the special targets answer at once; group, layer, sub-layer and
 * display switches then narrow one flag, which the selection may raise again at the end. The group
 * nesting is kept in file-wide state between calls, so the positions of a pass must arrive in
 * drawing order after a reset, or after the nesting has been set explicitly.
 */
#include "model/sichtbarkeit.h"

#include "model/elementdaten.h"
#include "model/elementzugriff.h"
#include "model/objektspeicher.h"
#include "model/programmwerte.h"
#include "model/rahmentests.h"
#include "platform/canvas.h"
#include "model/rahmentests.h"
#include "platform/zustand.h"

namespace model {

using platform::Zielart;

namespace {

// Group nesting met so far in the pass.
struct Tsichtbarkeitszustand {
    int32_t gruppentiefe = 0;
    uint8_t gruppe_sichtbar = 0;
};

// Outlives the call: the depth left by one position is the starting depth of the next.
Tsichtbarkeitszustand sichtbarkeitszustand;

} // namespace

DRALMIN_ZUSTAND_REGISTRIEREN(sichtbarkeitszustand)

constexpr std::array<const uint8_t*, 256> anzeigeschaltertabelle = [] {
    // Kinds not listed stay nullptr. The table holds addresses, not values, so flipping a switch
    // in pw takes effect without rebuilding it.
    std::array<const uint8_t*, 256> t{};
    t[art_bemassung] = &pw.sichtbar_vermassung;
    t[art_bild] = &pw.sichtbar_bitmaps;
    t[art_metafile] = &pw.sichtbar_bitmaps;
    t[art_fuellbild] = &pw.sichtbar_flaechen;
    t[art_verlauf] = &pw.sichtbar_verlaeufe;
    t[art_text] = &pw.sichtbar_texte;
    t[art_fliesstext] = &pw.sichtbar_texte;
    return t;
}();

void sichtbarkeit_zuruecksetzen()
{
    sichtbarkeitszustand.gruppentiefe = 0;
    sichtbarkeitszustand.gruppe_sichtbar = 0;
}

namespace {

// Matches anywhere in the name and in any case, so "mysym1" counts as well as "SYM".
bool symbolgruppe(const QString& name)
{
    const QString n = name.toUpper();
    return n.contains(QStringLiteral("SYM")) || n.contains(QStringLiteral("SY2")) || n.contains(QStringLiteral("DRS")) ||
           n.contains(QStringLiteral("DET"));
}

// Whether the group opened at top level by the begin at p is shown.
uint8_t gruppe_sichtbar_entscheiden(int32_t p, Zielart art)
{
    const tgruppendaten g = gruppe_lesen(p);
    double x1 = g.min_x, y1 = g.min_y, x2 = g.max_x, y2 = g.max_y;
    // A non-zero zeichenzoom takes precedence over zoomfaktor; the group's box is then brought
    // from drawing units to target pixels.
    const double z = pw.zeichenzoom != 0 ? pw.zeichenzoom : pw.zoomfaktor;
    x1 = (x1 - pw.versatz_x) / z;
    y1 = (y1 - pw.versatz_y) / z;
    x2 = (x2 - pw.versatz_x) / z;
    y2 = (y2 - pw.versatz_y) / z;
    // The frame test runs for every target, but its result hides the group only on the background
    // bitmap.
    if (!gruppenrahmen_sichtbar_pruefen(0, 0, model::pw.zielbreite, model::pw.zielhoehe, x1, y1, x2, y2) &&
        art == Zielart::hintergrundbitmap)
        return 0;
    // With symbols switched on the name no longer matters; otherwise only groups with a symbol
    // name are hidden.
    if (pw.sichtbar_symbole == 1) return 1;
    return symbolgruppe(gruppenname_lesen(p)) ? 0 : 1;
}

} // namespace

void sichtbarkeit_gruppenlage_setzen(int32_t tiefe, int32_t oeffner, const platform::Canvas& canvas)
{
    sichtbarkeitszustand.gruppentiefe = tiefe;
    // Repeats the decision a full pass would have made at that begin. The 0 stored without an
    // opener does no harm at depth 0, where the decision is not read.
    sichtbarkeitszustand.gruppe_sichtbar = oeffner > 0 ? gruppe_sichtbar_entscheiden(oeffner, canvas.zielart()) : 0;
}

// The early returns come before the group counting, so a group mark that is undone does not change
// the depth. They also come before the selection rule, so a selected element that is undone stays
// hidden. `ebene` is written only when the layer export or the layer step is reached; otherwise
// the caller's value remains.
bool objekt_sichtbar_pruefen(int32_t p, const platform::Canvas& canvas, uint8_t& ebene, bool auswahl_zeigen)
{
    if (p < 1 || p > pw.objektanzahl || size_t(p) >= speicher.objektarten.size()) return false;
    // 1. Undo state.
    const int8_t u = undoschritt_lesen(p);
    // With pw.undoschritt at 3, an element of step 2 is shown, while steps 4, 0 and -2 are hidden.
    if (u <= 0 || u > pw.undoschritt) return false;
    const Zielart art = canvas.zielart();
    const uint8_t gewaehlt = auswahlmarke_lesen(p);
    // 2., 3. Symbol picture and printing the selection.
    if (art == Zielart::symbolbild) return gewaehlt == 1;
    if ((art == Zielart::drucker || art == Zielart::bildkomponente) && model::pw.druck_nur_auswahl == 1)
        return gewaehlt == 1;
    // 4. Export of one layer.
    if (pw.metafile_export_aktiv == 1 && (pw.export_nur_ebene == 1 || pw.export_nur_unterebene == 1)) {
        ebene_lesen(p, ebene);
        // When both export flags are set, the layer flag wins and the sub-layer is not compared.
        if (pw.export_nur_ebene == 1) return ebene == pw.aktuelle_ebene;
        uint8_t unterebene = 0;
        unterebene_lesen(p, unterebene);
        return ebene == pw.aktuelle_ebene && unterebene == pw.aktuelle_unterebene;
    }

    const Tobjektart objektart = objektart_lesen(p);
    Tsichtbarkeitszustand& rz = sichtbarkeitszustand;
    bool sichtbar = true;
    // 5. Groups, decided as a whole at the outermost group begin.
    if (objektart == art_gruppenanfang) {
        ++rz.gruppentiefe;
        // Nested groups keep the decision of the outermost one: a begin that raises the depth to 2
        // decides nothing.
        if (rz.gruppentiefe == 1) rz.gruppe_sichtbar = gruppe_sichtbar_entscheiden(p, art);
    } else if (objektart == art_gruppenende) {
        --rz.gruppentiefe;
    }
    // The outermost end has already brought the depth back to 0, so that mark itself is not hidden
    // with its group.
    if (rz.gruppentiefe != 0 && rz.gruppe_sichtbar != 1) sichtbar = false;

    if (sichtbar) {
        // 6. Layer. One look-up of the record for layer, sub-layer and style.
        const Tebenenangaben angaben = ebenenangaben_lesen(p);
        ebene = angaben.ebene;
        const bool hilfslinie = angaben.linienstil >= 50 && angaben.linienstil <= 69;
        const int l = ebene;
        // The current layer is shown whatever the display mode says; help lines skip the layer
        // test only while hilfslinien_auf_ebenen is 0.
        if (!(l == pw.aktuelle_ebene || pw.alles_sichtbar == 1 || (hilfslinie && pw.hilfslinien_auf_ebenen == 0))) {
            if (!(pw.ebenenanzeigemodus == 1 ||
                  (pw.ebenenanzeigemodus == 2 && l >= 1 && l <= ebenenanzahl &&
                   pw.ebenensichtbarkeit[size_t(l)] == 1)))
                sichtbar = false;
        }
        // 7. Sub-layer.
        if (sichtbar && l >= 1 && l <= ebenenanzahl) {
            const uint8_t s = angaben.unterebene;
            if (!(s == pw.aktuelle_unterebenen[size_t(l)] || pw.alles_sichtbar == 1 || hilfslinie)) {
                const uint8_t modus = pw.unterebenenanzeigemodus[size_t(l)];
                // Layer flags sit at index l, sub-layer flags at l * 64 + s in the same array:
                // layer 3, sub-layer 5 is entry 197.
                const size_t eintrag = size_t(l) * 64 + s;
                if (!(modus == 1 ||
                      (modus == 2 && eintrag < pw.ebenensichtbarkeit.size() && pw.ebenensichtbarkeit[eintrag] == 1)))
                    sichtbar = false;
            }
        }
        // 8. Display switches.
        if (sichtbar) {
            const int16_t stil = objektart >= 1 && objektart <= 5 ? angaben.linienstil : int16_t(0);
            if (const uint8_t* schalter = anzeigeschalter(objektart)) sichtbar = *schalter == 1;
            if (objektart == 4 || objektart == 5) sichtbar = sichtbar && pw.sichtbar_kurven == 1;
            if (objektart == 1 || objektart == 2) {
                if (stil >= 50 && stil <= 69) {
                    sichtbar = sichtbar && pw.sichtbar_hilfslinien == 1;
                    if (model::pw.druckvorgang_aktiv == 1 && pw.druck_ohne_hilfslinien == 1) sichtbar = false;
                } else {
                    sichtbar = sichtbar && pw.sichtbar_linien == 1;
                }
            }
            if (objektart >= 2 && objektart <= 5) {
                if (stil < 0) {
                    // A filled area is judged by its fill alone.
                    const Tschraffurblock* s = schraffurblock(p);
                    const bool schraffiert = s && !s->schraffurname.isEmpty();
                    // Assigned rather than combined, so the fill switch replaces what the line and
                    // curve switches decided above.
                    sichtbar = schraffiert ? pw.sichtbar_schraffuren == 1 : pw.sichtbar_flaechen == 1;
                } else if (stil > 0) {
                    sichtbar = sichtbar && pw.sichtbar_linien == 1;
                }
            }
        }
    }
    // 9. The selection is always shown.
    if (auswahl_zeigen && pw.auswahl_vorhanden == 1 && gewaehlt == 1) sichtbar = true;
    return sichtbar;
}

} // namespace model
