#pragma once
// Two numbers raised whenever the drawing, or what of it can show, may have
// changed: the content number by the store's change notices (the ones the
// spatial index follows), the selection number by every selection write and
// evaluation and every pass of the renderer (a pass follows whatever changed
// the marks). What is derived from the whole drawing and asked for again
// and again (the window's periodic select-by-kind states, whether a
// transparent element shows) is computed anew only when they, or one of the
// switches that decide what shows, have moved; a change of the selection
// alone needs only a look at the selected elements. Both only ever grow,
// also across a reset of the program state, so that an old value never
// comes back.

#include <cstdint>

namespace model {

uint64_t anzeigestand();
void anzeigestand_erhoehen();
uint64_t auswahlstand();
void auswahlstand_erhoehen();

// What a walk over the drawing that asks which elements show on the drawing
// surface's canvas depends on: the numbers above, the store's counts and
// undo marks, and the layer, display and selection switches the visibility
// test reads for that canvas (it culls no group by the view, so the view is
// not part of it). Equal keys, equal walks.
struct Tanzeigeschluessel {
    uint64_t stand = 0;
    uint64_t undostand = 0;
    uint64_t schalter = 0; // hash of the switches
    int32_t objektanzahl = 0;
    int32_t einfuegeposition = 0;
    int32_t undoschritt = 0;
    // The selection: the selected elements always show.
    uint64_t auswahlstand = 0;
    uint8_t auswahl_vorhanden = 0;
    bool operator==(const Tanzeigeschluessel&) const = default;
};
Tanzeigeschluessel anzeigeschluessel();

// Whether two keys differ at most in the selection: a walk that leaves the
// selected elements out gives the same for both.
bool gleiche_zeichnung(const Tanzeigeschluessel& a, const Tanzeigeschluessel& b);

} // namespace model
