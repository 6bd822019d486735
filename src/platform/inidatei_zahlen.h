#pragma once
// Numbers as text for the program's own files and for typed input. The
// locale's decimal separator (platform::dezimaltrennzeichen) is used for
// writing; reading accepts either separator. Never printf/strtod: the
// C locale of a Qt program is the user's.

#include <QString>
#include <optional>

namespace platform {

// Whole number as the settings files know it: leading and trailing blanks,
// an optional sign, "$", "x", "X", "0x" or "0X" in front of hex digits. No
// value when the text is no number or leaves the 32-bit range (hex may
// use all 32 bits, as 0xFFFFFFFF = -1).
std::optional<int> ganzzahl_aus_text(const QString& text);

// A decimal number in a settings file, read as a typed one
// (platform::zahl_lesen): "." or "," as the one separator, an empty text is 0,
// no value for anything else, so "1.234,5" is not read as a number.
std::optional<double> zahl_aus_text(const QString& text);

// The same for a text that is known to use "." (no swapping, no empty = 0).
std::optional<double> zahl_aus_punkttext(const QString& text);

// Shortest general form with up to `stellen` significant digits, locale
// separator; exponent form ("1,5E-7", "1E20") for very small or large values.
// kleinster_exponent: the smallest decimal exponent still written in fixed
// form (-4: 0.0001 fixed, 0.00001 scientific).
QString zahl_als_text(double wert, int stellen = 15, int kleinster_exponent = -4);

// Fixed-point form: the value rounded to `stellen` significant digits, shown
// with `dezimalen` decimals and the locale separator; exponent form when it has
// more than `stellen` digits before the separator.
QString zahl_fest_als_text(double wert, int stellen, int dezimalen);

// Replaces "." by the locale's separator (and back).
QString punkt_nach_locale(QString text);

} // namespace platform
