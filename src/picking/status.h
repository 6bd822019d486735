#pragma once
// The texts of the status line while a function runs: the current point
// (cartesian or polar) in texts 1 and 2, and up to three sizes of the shape
// being entered in texts 3 to 5 (pw.statustexte[1..5]).

namespace picking {

void statustext_kartesisch_bilden();
void statustext_polar_bilden();
void statustext_drehwinkel_bilden();   // stage 1
void statustext_punkt2_bilden();       // stage 2
void statustext_punkt3_bilden();       // stage 3
void statustext_punkt4_bilden();       // stage 4

} // namespace picking
