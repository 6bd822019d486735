#pragma once
// Attribute changes of the selection (colours, styles, texts, layers,
// transparency, textures, dimension settings), the accessors of the hatch
// block of one element, and the renumbering of layer bytes after a layer or
// sub-layer was deleted. The selection setters walk positions 1 to
// einfuegeposition and change the selected ones.

#include <QString>
#include <cstdint>

#include "platform/farbe.h"

namespace platform {
class Canvas;
}

namespace model {

// ---- Selection setters ----
// Between the setters of one command: the first one made the undo copy, so
// the others make none and the command stays one undo step.
void aenderungskopie_erfolgt_setzen(bool erfolgt);
bool aenderungskopie_erfolgt();
// abgelegt: the style was dropped on the selection or set in the element
// information; then guide lines and filled areas take it as it is.
void auswahl_linienstil_setzen(bool abgelegt);
// The same with the given style instead of the current one.
void auswahl_linienstil_setzen(bool abgelegt, int16_t stil);
void auswahl_hintergrund_setzen(uint8_t mit_hintergrund);
void auswahl_hintergrundfarbe_setzen(TColor farbe);
// palette: a colour picked from the palette goes to the hatch of filled
// areas (and recolours fill bitmaps) instead of their outline.
void auswahl_farbe_setzen(bool palette);
void auswahl_flaechenfarbe_setzen(TColor farbe, bool palette);
void auswahl_farben_tauschen();
// Reads the text panel fields of pw. A height or angle that is no number
// throws Tumwandlungsfehler before anything is changed.
void auswahl_textattribute_setzen();
void auswahl_textausrichtung_setzen();
void auswahl_zeilenabstand_setzen(uint16_t prozent);
// To the current sub-layer, or the one given.
void auswahl_unterebene_setzen();
void auswahl_unterebene_setzen(uint8_t unterebene);
void auswahl_ebene_setzen(uint8_t modus);
void auswahl_transparenz_setzen(uint8_t wert);
// A negative colour keeps the element's colour.
void auswahl_verlaufsfarben_setzen(int64_t farbe1, int64_t farbe2);
void auswahl_textur_setzen(int32_t nummer, uint8_t faktor, uint8_t alle);

// Controls of the dimension dialog that show "undetermined" because the
// selected dimensions differ in them; such a field is not transferred.
struct Tbemassungsfelder_offen {
    bool begrenzung_gefuellt = false, zeichen_r = false, zeichen_d = false, zeichen_m = false,
         zeichen_durchmesser = false, einheit_anzeigen = false, gradzeichen = false, zeichen_plusminus = false,
         toleranz_nicht_hochstellen = false, zeichen_circa = false, englisch_dezimal = false, keine_nullen = false;
    bool kotendarstellung = false;
    bool stift_masslinie = false, masslinienstil = false, stift_hilfslinie = false, stift_begrenzung = false;
    bool schriftname = false;
    bool masslinienueberstand = false, begrenzungsgroesse = false, hilfslinienueberstand = false,
         hilfslinienlaenge = false, texthoehe = false, toleranzhoehe = false, winkelsymbolgroesse = false;
    bool toleranz_oben = false, toleranz_unten = false;
};
// Writes the current dimension settings (pw.bemassungseinstellungen and the
// dialog values in pw) into every selected dimension. The caller copies.
void bemassungseinstellungen_uebertragen(uint8_t mit_textposition, uint8_t mit_zahlenformat, uint8_t mit_begrenzung,
                                         const Tbemassungsfelder_offen& offen = {});
// Texts before and after the number from pw.vortext/_aktiv and
// pw.nachtext/_aktiv; a switch of 2 (greyed) leaves its text alone.
void masstexte_uebertragen();

// ---- Renumbering after a deletion ----
void ebenennummern_nachruecken(uint8_t ebene);
void unterebenennummern_nachruecken(uint8_t unterebene);

// ---- Hatch block of one element (arcs, polygons, splines, Bézier curves) ----
void schraffurname_lesen(int32_t p, QString& name);
void schraffurwinkel_setzen(int32_t p, float winkel);
void schraffurwinkel_lesen(int32_t p, float& winkel);
void flaechenrand_setzen(int32_t p, uint8_t rand);
void flaechenrand_lesen(int32_t p, uint8_t& rand);
void schraffurfarbe_setzen(int32_t p, TColor farbe);
void schraffurfarbe_lesen(int32_t p, TColor& farbe);
void texturparameter_setzen(int32_t p, int32_t nummer, uint8_t faktor, int16_t wert);
void texturparameter_lesen(int32_t p, int16_t& nummer, uint8_t& faktor, int16_t& wert);
// Also gradient areas.
void transparenz_setzen(int32_t p, uint8_t wert);
void transparenz_lesen(int32_t p, uint8_t& wert);

// Whether the element at p is drawn see-through (a transparent fill or picture).
bool objekt_transparent(int32_t p);
// Sets modellwerte.transparenz_vorhanden: 1 when a transparent element is visible on
// the canvas (and transparency is shown at all).
void transparenz_vorhanden_pruefen(const platform::Canvas& canvas);

} // namespace model
