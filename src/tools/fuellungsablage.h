#pragma once
// Dropping a hatch or a texture from the fill panel onto the drawing: the
// area under the drop point takes it, as one undo step.

#include <QString>
#include <cstdint>

namespace tools {

enum class Fuellungsart { schraffur, textur };

// Gives the arc, polygon, Bézier or spline element under view point (x, y)
// the hatch `schraffurname` (full name with its code) or the texture panel's
// current texture, and makes it a filled area. Anything else under the
// point, or nothing, changes nothing. The selection is left empty and the
// tool state (line style, function number) as it was. True when an element
// was changed.
bool fuellung_ablegen(int32_t x, int32_t y, Fuellungsart art, const QString& schraffurname = QString());

} // namespace tools
