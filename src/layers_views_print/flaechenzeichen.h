#pragma once
// What the drawing surface draws besides the elements, as plain drawing on a
// canvas in view pixels: the drawing frame and fold marks of the current
// sheet, the origin symbol, and the pen state and colours of the XOR
// decorations (crosshair, reference point, rubber bands).

#include <cstdint>
#include <vector>

namespace platform {
class Canvas;
}

namespace druck {

// Fold-mark distances from the sheet edge for a side of `laenge` mm (none
// below 320 mm).
std::vector<double> faltmarken(int laenge);
// Drawing frame and fold marks of the current sheet (full redraw, sheet view).
void blattrahmen_zeichnen(platform::Canvas& c);
// Origin symbol with its two axis arrows, turned with the coordinate system.
void nullpunkt_zeichnen(platform::Canvas& c);
// The pen and brush the XOR decorations leave behind: XOR, solid, hollow, width 1.
void xor_zustand(platform::Canvas& c);

} // namespace druck
