#pragma once
// Undo marks of an element that replaces or continues another within a step,
// for operations that rework elements in place (the wall merge) instead of
// copying the selection (aenderungskopie_anlegen).

#include <cstdint>

namespace model {

// An element's step and swap marks.
struct Tundomarken {
    int8_t schritt = 0, tausch = 0;
    bool operator==(const Tundomarken&) const = default;
};
Tundomarken undomarken_lesen(int32_t p);
// The element at p continues an older version (a piece of it, its
// replacement): it appears and goes with the marks that version had.
void undomarken_uebernehmen(int32_t p, Tundomarken m);

// The element at p gives way within step `schritt`: undoing the step brings
// it back. Returns its swap mark before, for ersetzung_zuruecknehmen.
int8_t im_schritt_ersetzen(int32_t p, int8_t schritt);
// Takes im_schritt_ersetzen back: p is current again with the swap mark it had.
void ersetzung_zuruecknehmen(int32_t p, int8_t tausch_vorher);

// The element at q is about to change within step `schritt`: an exact copy
// of it goes right behind it as the version undo brings back, q becomes the
// step's new version. The insert position stays on the element it named.
// Returns the copy's position, 0 when the store is full.
int32_t alte_version_behalten(int32_t q, int8_t schritt);

} // namespace model
