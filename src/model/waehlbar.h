#pragma once
// May the user select an element now? The one test every selection asks,
// from undo step, lock, layer and sub-layer (protection, display modes, the
// selection-scope switches), the active function and the kinds' display
// switches. Also locking, selecting a layer or sub-layer.

#include <cstdint>

namespace model {

// 1 when the element at p may be selected. `verschachtelung` counts the
// groups around p (0 from walks that do not count; the symbol rule needs > 0).
// laufende_funktion is the running tool: a construction or editing tool from
// its panel may pick on every shown layer, and the select-all commands
// (fnr::alle_sichtbaren_auswaehlen) may pass the selection limits when
// pw.auswahlgrenzen_ausnahme allows it.
uint8_t objekt_waehlbar(int32_t p, int32_t verschachtelung, int16_t laufende_funktion);
// Locks every selected position / unlocks every position (no undo step).
void auswahl_fixieren();
void fixierung_loesen();
// New selection of the current layer's elements on sub-layer s (groups whole).
void unterebene_auswaehlen(uint8_t s, int16_t laufende_funktion);
// Adds the elements of layer l to the selection; with nur_sichtbare only
// those on shown sub-layers. Help lines are dropped again unless they obey
// the layer rules.
void ebene_auswaehlen(uint8_t l, uint8_t nur_sichtbare);

} // namespace model
