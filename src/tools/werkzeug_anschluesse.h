#pragma once
// Calls of the construction, editing and gradient families up into the
// window: the one-value dialog and the gradient properties dialog. The window
// fills the table at start-up; tests install recorders.

#include <QString>
#include <cstdint>
#include <functional>

namespace tools {

struct Twerkzeuganschluesse {
    // TEingabefenster: asks for one number in min..max, preset with `wert`.
    // False after "A&bbrechen" (wert is then left as it was).
    std::function<bool(const QString& titel, const QString& text, const QString& einheit, double& wert,
                       double minimum, double maximum)>
        wert_abfragen;
    // TVerlaufinformation for the gradient area at the drawing position.
    std::function<void(int32_t position)> verlaufinformation_zeigen;
};

Twerkzeuganschluesse& werkzeuganschluesse();

} // namespace tools
