#pragma once
// The display units: the one definition of their codes, names and exact
// factors (display units per real millimetre). Everything that converts
// between millimetres and the display unit takes the factor from here; old
// settings and drawings keep the factor they were stored with.

#include <QString>
#include <cstdint>

namespace files {

constexpr int einheit_mm = 1;
constexpr int einheit_cm = 2;
constexpr int einheit_m = 3;
constexpr int einheit_km = 4;
constexpr int einheit_inch = 5;
constexpr int einheit_feet = 6;
constexpr int einheit_yard = 7;
constexpr int einheit_miles = 8;

// Millimetres per unit, exactly: inch 25.4, foot 304.8, yard 914.4, statute mile 1,609,344.
constexpr double millimeter_je_einheit[9] = {0, 1, 10, 1000, 1000000, 25.4, 304.8, 914.4, 1609344};

constexpr bool einheit_gueltig(int code) { return code >= einheit_mm && code <= einheit_miles; }

// Factor from millimetres to the unit; the factor of m for an invalid code.
constexpr double einheitenfaktor_von(int code)
{
    return 1.0 / millimeter_je_einheit[einheit_gueltig(code) ? code : einheit_m];
}

// Short name: "mm", "cm", "m", "km", "in", "ft", "yd", "mls"; "m" for an invalid code.
QString einheitenname_von(int code);

// Caption in the drawing-options dialog: "mm" … "Inch", "Feet", "Yard", "Miles".
QString einheitenbeschriftung_von(int code);

} // namespace files
