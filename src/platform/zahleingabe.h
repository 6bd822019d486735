#pragma once
// The one reader of the numbers a user types, in every field, panel and
// dialog. "12,5" and "12.5" are the same number whatever the desktop's
// locale; a field that takes formulas works them out with the formula
// evaluator (TMathParser). Nothing here depends on the locale, so a text read
// under a German desktop gives what it gives under any other.

#include <QString>
#include <optional>

namespace platform {

// A plain number: blanks around it, a sign, digits with at most one decimal
// separator ("." or ","), an exponent. An empty text is 0. No value for
// anything else ("abc", "1.234,5") nor for a number a double cannot hold
// ("1e400").
std::optional<double> zahl_lesen(const QString& text);

// A number or a formula ("2+3", "12,5*2", "SQRT(2)/2"), worked out as the
// formula evaluator does, "," and "." alike. An empty text is 0. No value for a
// text that is neither, or whose result is no finite double.
std::optional<double> formel_lesen(const QString& text);

// The text is a plain number or a formula with a finite value.
inline bool ist_zahl_oder_formel(const QString& text) { return formel_lesen(text).has_value(); }

// The German message for a typed text that is no number, naming the field's
// caption when given: "„abc“ im Feld „x:“ ist keine gültige Zahl. Bitte …".
QString keine_zahl_meldung(const QString& getippt, const QString& feld = QString());

} // namespace platform
