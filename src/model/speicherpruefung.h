#pragma once
// What the store promises about itself, checked in one walk: counts within
// the arrays, the arrays and tables as large as their capacities say, the
// zeroed entries above the highest position ever opened, and every element
// standing on an occupied slot of its own. Costs a walk over the arrays:
// for tests and diagnosis, not for every edit.

#include <string>

namespace model {

// The first promise found broken, in words; empty when the store is sound.
std::string speicher_verletzung();

} // namespace model
