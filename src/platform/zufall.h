#pragma once
// The program's one pseudo-random generator (Random and Randomize of the run
// time). Tests start from a fixed seed: the state is reset with the program.

#include <cstdint>

namespace platform {

// A whole number 0 <= r < n; 0 when n <= 1.
int32_t zufallszahl(int32_t n);
// Reseeds from the clock, so that successive calls give different sequences.
void zufall_neu_saeen();
// A fixed seed (tests).
void zufall_saat_setzen(uint32_t saat);

} // namespace platform
