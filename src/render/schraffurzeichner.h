#pragma once
// The hatch pattern renderer: draws the lines of a hatch definition inside
// the closed polygon in points 1..anzahl of pw.polygonpunkte_x/_y (canvas
// pixels). Hatch lines are anchored at a corner of the target, so the pattern
// stays put on the target when elements move under it.

#include <cstdint>

#include "platform/farbe.h"

namespace platform {
class Canvas;
}

namespace render {

class TMBSchraffur;

void schraffur_zeichnen(platform::Canvas& canvas, const TMBSchraffur& schraffur, TColor farbe, int32_t anzahl);

// One family of parallel lines at `winkel` degrees, `periode` pixels apart,
// the first `erster_abstand` pixels from the anchoring corner of the target.
void linienschar_zeichnen(platform::Canvas& canvas, int8_t stift, double winkel, double periode,
                          double erster_abstand, int16_t stil, TColor farbe);

// Sorts n crossings ascending by `schluessel`, moving `begleiter` along;
// equal keys keep their order.
void schnittpunkte_sortieren(int32_t anzahl, double* schluessel, double* begleiter);

// The scale by which distances of a scale-dependent hatch are divided: the
// scale of the element's layer while an element is drawn, else the drawing
// scale.
double schraffurmassstab();

} // namespace render
