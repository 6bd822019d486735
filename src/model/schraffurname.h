#pragma once
// The rule that turns a hatch name into one usable in a file name; the
// elements, the drawing files and the hatch definitions all keep names in
// that form.

#include <QString>

namespace model {

// Makes a hatch name usable as a file name (TFenster.clrschraffurbezeichnung):
// "/" -> "-", "." -> "_", "\" -> "-", "?" -> "-", "*" -> "x", then "_DSC" -> ".DSC".
void clrschraffurbezeichnung(QString& text);

} // namespace model
