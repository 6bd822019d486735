/*
 * Defines the one shared picking state and registers it for common reset.
 */
#include "picking/pickingwerte.h"

#include "platform/zustand.h"

namespace picking {

Tpickingwerte pickingwerte;

DRALMIN_ZUSTAND_REGISTRIEREN(pickingwerte)

} // namespace picking
