#pragma once
// Making a sheet current: its values become the current-sheet values and the
// drawing space is re-centred on it, moving every element, the origin, the
// stored views and all sheets together, so that the current sheet always
// lies in the middle of the drawing space.

#include <cstdint>

namespace druck {

// Loads sheet n (1..blattanzahl) into the current-sheet values without moving anything.
void blatt_laden(int32_t n);
// Makes sheet n current and centres it. Returns false for a number out of range.
bool blatt_aktivieren(int32_t n);

} // namespace druck
