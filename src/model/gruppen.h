#pragma once
// Groups live in the drawing order: a group begin (kind 8, with box and name)
// and its group end (kind 9) bracket their members and nest like brackets.
// Making groups, selecting the group around an element, the partly-selected
// group test, the group box, and the two drawing-order commands.

#include <cstdint>

namespace model {

// Turns the selection into a new group at the end of the drawing order.
void auswahl_gruppieren();
// Sets the selected mark of every current element of the group around p
// (depth d: 1 the innermost group, 2 the one around it …) to `wert`; the
// element at p itself is left alone. `gruppenanfang` gets the begin of that
// group (unchanged when the walk finds none).
void gruppe_um_position_auswaehlen(int32_t p, int32_t tiefe, uint8_t wert, int32_t& gruppenanfang);
// True when a selected element lies in a top-level group whose begin is not selected.
bool gruppenteilauswahl_pruefen();
// Clears the begin and end marks of every group that is no longer selected
// whole: one with an unselected current member, or with none selected. Its
// selected members stay selected as single elements.
void unvollstaendige_gruppen_abwaehlen();
// Moves the selection to the end (on top) / the start (below everything) of
// the drawing order; the caller makes the change copy first.
void auswahl_nach_vorne_bringen();
void auswahl_nach_hinten_bringen();
// Stores the box of the current members of the group ending at e in its
// group-begin record; the selection stays as it was.
void gruppenrahmen_berechnen(int32_t e);

} // namespace model
