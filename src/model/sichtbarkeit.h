#pragma once
// Whether the element at a drawing position is drawn on a canvas: undo state,
// special targets (symbol picture, printing the selection, exporting one
// layer), symbol groups decided as a whole at their outermost group begin,
// layer and sub-layer display modes, per-kind display switches, and the
// selection, which is always shown. Must be asked for every position of a
// pass in drawing order (the group nesting lives between calls; the renderer
// resets it before each pass).

#include <array>
#include <cstdint>

namespace platform {
class Canvas;
}

namespace model {

using Tobjektart = uint8_t;

// With `auswahl_zeigen` false the selection is judged like any element (a
// walk that takes the selected elements apart).
bool objekt_sichtbar_pruefen(int32_t position, const platform::Canvas& canvas, uint8_t& ebene,
                             bool auswahl_zeigen = true);

// Resets the group nesting (start of a pass).
void sichtbarkeit_zuruecksetzen();

// Puts the group nesting where a full pass stands after counting `tiefe`
// (begins minus ends) with `oeffner` the begin that last opened a top-level
// group (0: none), so that a pass over some positions may leave out the
// group marks between them.
void sichtbarkeit_gruppenlage_setzen(int32_t tiefe, int32_t oeffner, const platform::Canvas& canvas);

// The display switch (in pw) that alone shows or hides elements of a kind:
// dimensions, pictures and metafiles, fill pictures, gradient areas, texts.
// nullptr for kinds judged by their line style or never switched. Inline:
// the click selection asks it for every candidate.
extern const std::array<const uint8_t*, 256> anzeigeschaltertabelle;
inline const uint8_t* anzeigeschalter(Tobjektart art) { return anzeigeschaltertabelle[art]; }

} // namespace model
