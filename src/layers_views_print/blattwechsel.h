#pragma once
// Making a sheet current: its values become the current-sheet values and the
// drawing space is re-centred on it, moving every element, the origin, the
// stored views and all sheets together, so that the current sheet always
// lies in the middle of the drawing space. Adding and deleting sheets of
// the sheet table.

#include <QString>
#include <cstdint>

namespace druck {

constexpr int32_t hoechste_blattanzahl = 64;

// Loads sheet n (1..blattanzahl) into the current-sheet values without moving anything.
void blatt_laden(int32_t n);
// Makes sheet n current and centres it. Returns false for a number out of range.
// With `rasterursprung` the grid origin moves with the drawing too.
bool blatt_aktivieren(int32_t n, bool rasterursprung = false);
// Moves every element, the origin, the defined views 1..36 and all sheets by
// (-dx, -dy); the current-sheet origin is reloaded from the table.
void zeichnung_verschieben(int32_t dx, int32_t dy, bool rasterursprung);

// Appends a sheet with the current-sheet values and makes it current; false
// (and nothing changed) when the table is full.
bool blatt_anhaengen(const QString& name);
// True when a defined view 1..36 shows sheet c.
bool blatt_in_ansicht(int32_t c);
// Removes the current sheet: views of it show sheet 1, views of later sheets
// follow their sheet; the sheet before becomes current when the last one
// went. The only sheet is never removed (returns false).
bool aktuelles_blatt_entfernen();

} // namespace druck
