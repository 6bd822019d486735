#pragma once
// What the symbol commands do with an inserted symbol: the reader chosen by
// the file's extension, the scale brought to the current layer's, and the
// placement at a point by one of its box's points.

#include <QString>
#include <cstdint>

namespace files {

// Inserts a symbol file by its extension: ".DRS", ".DET", ".TMP", ".SY1",
// ".SY2" through the symbol reader, ".SYM" through the DVG symbol reader, a
// catalogue metafile ".WMF" as one metafile element of its own size at the
// world origin; a file of any other extension is refused with a message
// naming the extensions read. True when the file was read.
bool symbol_laden(const QString& datei);

// Scale denominator of the current layer, or the drawing's when it has none.
double aktueller_ebenenmassstab();

// Evaluates the selection and scales it about the world origin from the
// symbol's scale to the current layer's when they differ.
void symbol_massstab_anpassen();

// Insertion points of the catalogue: which point of the selection box lands
// on the drop point.
enum class Teinfuegepunkt : uint8_t { keiner, mitte, oben_links, oben_rechts, unten_rechts, unten_links };
// Moves the selection so that its insertion point lies at world (wx, wy);
// the corner points assume the symbol's own origin at the world origin.
void symbol_platzieren(Teinfuegepunkt punkt, double wx, double wy);

// The point a dragged symbol is held by (world): 1 the middle of its box,
// 2 its origin, 3 (largest x, 0), 4 (0, largest y), 5 (largest x, largest y).
// False for another mode.
bool symbol_greifpunkt(uint8_t modus, double& wx, double& wy);

} // namespace files
