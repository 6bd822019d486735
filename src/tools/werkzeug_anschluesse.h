#pragma once
// Calls of the construction, editing and gradient families up into the
// window: the one-value dialog. The window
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
};

Twerkzeuganschluesse& werkzeuganschluesse();

} // namespace tools
