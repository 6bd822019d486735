/*
 * Keeps the table through which the tools ask the user for a number; until the entry is replaced,
 * its default answers false, which callers read as a cancelled dialog with the value unchanged.
 */
#include "tools/werkzeug_anschluesse.h"

#include "platform/anschluss.h"
#include "platform/zustand.h"

namespace tools {

namespace {
Twerkzeuganschluesse standard()
{
    Twerkzeuganschluesse a;
    a.wert_abfragen = [](const QString&, const QString&, const QString&, double&, double, double) { return false; };
    return a;
}
Twerkzeuganschluesse anschluesse = standard();
[[maybe_unused]] const bool registriert = platform::zustand_registrieren([] { anschluesse = standard(); });
} // namespace

Twerkzeuganschluesse& werkzeuganschluesse() { return anschluesse; }

DRALMIN_ANSCHLUESSE_REGISTRIEREN("werkzeug", anschluesse, wert_abfragen)

} // namespace tools
