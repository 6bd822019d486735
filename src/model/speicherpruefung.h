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

// When on, every undo and redo step ends with this check; a broken promise
// is reported through the guard at "model/undo/speicherpruefung", so a test
// that did not expect it fails. On in debug builds; the tests switch it on.
void speicherpruefung_nach_schritten(bool an);
void speicher_nach_schritt_pruefen();

} // namespace model
