#pragma once
// The section codes of the complex user line patterns as the pattern editor
// shows and edits them: ten columns of ticks per section ("Punkt", "kurze
// Linie", "lange Linie", "senkrechte Linie", two "schräge Linie", "Quadrat",
// "Raute", "Kreis", "Füllung") over one byte per section.

#include <array>
#include <cstdint>

namespace render {

// Columns 1..10 ticked for a code (index 0 unused).
std::array<bool, 11> abschnitt_haken(uint8_t code);

// The code after a click on column 1..10.
uint8_t abschnitt_klicken(uint8_t code, int spalte);

// Which columns the editor offers while these are ticked: "Füllung" only
// with a square, diamond or circle; "Punkt" only alone; "kurze Linie" not
// with a square, diamond or circle. A disabled column is shown unticked.
std::array<bool, 11> abschnitt_freigaben(const std::array<bool, 11>& haken);

// Stores the twelve lengths of simple pattern 1..20 (row pattern + 11),
// each rounded to 0.01 mm; the row's total is their sum, its count 12.
void strichlaengen_setzen(int muster, const std::array<double, 12>& laengen);

} // namespace render
