#pragma once
// Store services of the wall merge: physical removal by a test on the
// position, and a stable identity of an element across shifting positions.

#include <cstdint>
#include <functional>

namespace model {

// Removes (not undoable) every position 1..einfuegeposition for which `weg`
// holds; later positions close up, marks and undo bytes move with them.
// Returns the number removed.
int32_t positionen_entfernen(const std::function<bool(int32_t)>& weg);

// The kind and record slot of the element at p: records never move, so this
// names the same element after positions shifted. Group ends (no record)
// give 0.
uint64_t element_kennung(int32_t p);

} // namespace model
