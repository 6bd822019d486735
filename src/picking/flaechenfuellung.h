#pragma once
// Function 141: fills the region of the rendered picture under a press with
// the area colour and stores it as a fill bitmap (kind 39).

#include <cstdint>

namespace picking {

struct Tflaechenfuellung {
    uint8_t doppelt = 0; // "Füllen mit doppelter Genauigkeit" (CheckBox16)
};
extern Tflaechenfuellung flaechenfuellung;

// x, y: pixels of the press on the drawing surface. `doppelt`: twice the
// resolution of the screen ("Füllen mit doppelter Genauigkeit").
void pixelflaeche_fuellen(int x, int y, bool doppelt = false);

} // namespace picking
