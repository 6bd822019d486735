/*
 * Defines the tool families' shared state and registers it for the common reset.
 */
#include "tools/werkzeugwerte.h"

#include "platform/zustand.h"

namespace tools {

Twerkzeugwerte werkzeugwerte;

DRALMIN_ZUSTAND_REGISTRIEREN(werkzeugwerte)

} // namespace tools
