#pragma once
// The values of the gradient properties dialog for one gradient area, read
// from the element and written back as one undoable change.

#include <cstdint>

#include "platform/farbe.h"

namespace tools {

struct Tverlaufinformation {
    int32_t position = 0;
    uint8_t art = 1;           // gradient kind 1..7
    TColor startfarbe = 0;
    TColor endfarbe = 0;
    int prozent = 0;           // transparency 0..100
    uint8_t hls = 0;
    uint8_t gegenuhrzeigersinn = 0;
    uint8_t unterebene = 1;    // 1-based
};

// The dialog's values for the gradient area at p; false when p is none.
bool verlaufinformation_lesen(int32_t p, Tverlaufinformation& v);
// Transparency byte of a percentage: 0 % opaque, else rnd(256 - 2.55 * v).
uint8_t transparenz_aus_prozent(int prozent);
// Percentage shown for a stored transparency byte.
int prozent_aus_transparenz(uint8_t wert);
// OK: colours, kind with the colour model, transparency and sub-layer, one undo step.
void verlaufinformation_anwenden(const Tverlaufinformation& v);

} // namespace tools
