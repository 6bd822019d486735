#pragma once
// Whether an element shows on the drawing surface, asked outside a renderer
// pass (zoom to all, the debugger's element list): current undo step, layer
// and sub-layer display modes (guide lines always pass them), and the display
// switch of its kind; filled areas and hatches by their own switches.

#include <cstdint>
#include <optional>

namespace model {

// `schwebend_nach`: the last position before a paste that still floats; the
// positions after it do not show.
bool objekt_angezeigt(int32_t position, std::optional<int32_t> schwebend_nach);

} // namespace model
