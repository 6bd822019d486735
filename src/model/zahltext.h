#pragma once
// Typed numbers read without exceptions, for places where a text that is no
// number is an ordinary case, not a failure.

#include <QString>
#include <optional>

namespace model {

// As zahltext_auswerten (either decimal separator, an empty text is 0), but
// nothing when the text is no number.
std::optional<long double> zahltext_versuchen(const QString& text);

} // namespace model
