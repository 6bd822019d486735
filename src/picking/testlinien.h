#pragma once
// Load for the snap and selection searches and the renderer: a regular field
// of crossing lines, one X of 7 by 5 view units per view unit in x and y.

#include <cstdint>

namespace picking {

// Rows 0..zeilen - 1 and columns 0..spalten - 1 (the menu entry uses the full
// 2000 x 2500 field: ten million lines), all in one new undo step. Stops
// early when the store cannot take more lines.
void testlinien_erzeugen(int32_t zeilen = 2000, int32_t spalten = 2500);

} // namespace picking
