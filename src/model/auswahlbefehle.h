#pragma once
// Selecting, deselecting and keeping elements by kind and by property, the
// symbols and the last element. None of these evaluates the selection: the
// caller calls auswahl_auswerten and redraws. laufende_funktion is the
// running tool, on which selectability (objekt_waehlbar) and the redraw of
// the deselect (auswahl_aufheben) depend.

#include <cstdint>

namespace model {

// The kinds the "Auswahl" submenus offer, in menu order of the kind tables.
enum class Tauswahlart : uint8_t {
    hilfslinien,
    linien,
    kreise,
    kurven,
    polygone,
    freihandobjekte,
    texte,
    bemassungen,
    bitmaps,
    fuellungen,
    metafiles,
    verlaeufe,
    schraffuren,
    texturen,
    transparenzen,
    flaechen,
};

// Whether the element at p is of the kind (the condition of the select and
// deselect commands).
bool gehoert_zur_art(Tauswahlart art, int32_t p);
// The kinds among `gefragt` (bit k for Tauswahlart k) that the element at p
// is of, at one look.
uint32_t arten_des_elements(int32_t p, uint32_t gefragt = ~uint32_t(0));

// Replaces the selection by every current, selectable element of the kind
// (alle_linien_auswaehlen ...); pw.auswahl_vorhanden says whether any was found.
void alle_auswaehlen(Tauswahlart art, int16_t laufende_funktion);
// Clears the marks of the elements of the kind (alle_linien_abwaehlen ...).
void alle_abwaehlen(Tauswahlart art, int16_t laufende_funktion);
// Clears the marks of everything not of the kind
// (auswahl_auf_linien_beschraenken ...).
void auswahl_beschraenken(Tauswahlart art);

// Same colour as pw.linienfarbe, pen as pw.aktueller_stift, style as
// pw.aktueller_linienstil; plain lines whose direction is pw.suchwinkel or
// differs from it by exactly 180 degrees.
void gleiche_farbe_auswaehlen(int16_t laufende_funktion);
void gleichen_stift_auswaehlen(int16_t laufende_funktion);
void gleichen_linienstil_auswaehlen(int16_t laufende_funktion);
void linien_nach_winkel_auswaehlen(int16_t laufende_funktion);

// Top-level symbol groups (".SYM", ".SY2", ".DRS", ".DET" in the name), whole.
void alle_symbole_auswaehlen(int16_t laufende_funktion);
void alle_symbole_abwaehlen(int16_t laufende_funktion);
// The last element, or the whole group it closes.
void letztes_element_auswaehlen(int16_t laufende_funktion);

} // namespace model
