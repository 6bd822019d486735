#pragma once
// The window's side of a macro waiting for input (function 39) and the
// hooks of the macro layer, input and dialog keywords.

#include <cstdint>

class TFenster;

namespace fenster {

// Left button pressed on the surface (or a point typed into the entry
// panel) while function 39 runs: the snapped point klickpunkt1 is the answer; a waiting GETLINE, GETARC or GETSYMBOL
// gets the element under it. Then the run resumes.
void makroeingabe_klick();
// The wait ends without a point: 2 = Escape, 3 = middle button.
void makroeingabe_beenden(uint8_t maustaste);
// The cancel button beside "Makro läuft..." while the run waits for input:
// the wait and the run end, the crosshair figure goes.
void wartendes_makro_beenden();
// Fills the macro keywords' hooks and lets the line family's first stage
// and cancel routine answer function 39.
void makroeingabe_anschluesse_einrichten(TFenster& f);

} // namespace fenster
