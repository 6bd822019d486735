#pragma once
// A number raised whenever the drawing, or what of it can show, may have
// changed: the store's change notices (the ones the spatial index follows),
// every selection write and evaluation, and every pass of the renderer raise
// it. What is derived from the whole drawing and asked for again and again
// (the window's periodic select-by-kind states) is computed anew only when
// it, or one of the switches that decide what shows, has moved. It only
// ever grows, also across a reset of the program state, so that an old
// value never comes back.

#include <cstdint>

namespace model {

uint64_t anzeigestand();
void anzeigestand_erhoehen();

// What a walk over the drawing that asks which elements show on the drawing
// surface depends on: the number above, the store's counts and undo marks,
// and the layer, display and selection switches the visibility test reads.
// Equal keys, equal walks.
struct Tanzeigeschluessel {
    uint64_t stand = 0;
    uint64_t undostand = 0;
    uint64_t schalter = 0; // hash of the switches
    int32_t objektanzahl = 0;
    int32_t einfuegeposition = 0;
    int32_t undoschritt = 0;
    bool operator==(const Tanzeigeschluessel&) const = default;
};
Tanzeigeschluessel anzeigeschluessel();

} // namespace model
