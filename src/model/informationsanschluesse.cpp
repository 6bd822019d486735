/*
 * Keeps one process-wide set of dialog hooks that starts out with do-nothing functions, so a call
 * before the window has filled them has no effect.
 */
#include "model/informationsanschluesse.h"

#include "platform/anschluss.h"
#include "platform/zustand.h"

namespace model {

namespace {
Tinformationsanschluesse standard()
{
    Tinformationsanschluesse a;
    a.verlaufinformation_zeigen = [](int32_t) {};
    a.bemassungsinformation_zeigen = [](int32_t) {};
    a.fliesstextinformation_zeigen = [](int32_t) {};
    return a;
}
Tinformationsanschluesse anschluesse = standard();
// Stands after anschluesse because initialisation runs top down; the function handed over puts the
// do-nothing hooks back.
[[maybe_unused]] const bool registriert = platform::zustand_registrieren([] { anschluesse = standard(); });
} // namespace

Tinformationsanschluesse& informationsanschluesse() { return anschluesse; }

DRALMIN_ANSCHLUESSE_REGISTRIEREN("informationen", anschluesse, verlaufinformation_zeigen,
                                 bemassungsinformation_zeigen, fliesstextinformation_zeigen)

} // namespace model
