#pragma once
// Building blocks of the generated drawings the benchmarks run on.

namespace bench {

// Makes the element added last current in the current undo step.
void stempeln();

// Adds the i-th element of a repeating mix of arcs, polygons, Bézier curves,
// texts, dimensions, group brackets and splines at (x, y), and stamps it.
void gemischtes_element(int i, double x, double y);

} // namespace bench
