#pragma once
// The texts of the status line while a function runs: the current point
// (cartesian or polar) in texts 1 and 2, and up to three sizes of the shape
// being entered in texts 3 to 5 (pw.statustexte[1..5]).

#include <QString>

#include <array>
#include <optional>

namespace picking {

// The status line's five fields, each cut or padded to 20 characters: the
// texts rebuilt for the coordinates shown and, with sizes shown, for the
// first stage that is active. Nothing while neither is shown: the line then
// keeps its text.
using Tstatusfelder = std::array<QString, 5>;
std::optional<Tstatusfelder> statusfelder_bilden();
// The fields as the status line shows them.
QString statuszeile(const Tstatusfelder& felder);

void statustext_kartesisch_bilden();
void statustext_polar_bilden();
void statustext_drehwinkel_bilden();   // stage 1
void statustext_punkt2_bilden();       // stage 2
void statustext_punkt3_bilden();       // stage 3
void statustext_punkt4_bilden();       // stage 4

} // namespace picking
