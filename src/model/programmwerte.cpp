/*
 * Defines the shared block pw and registers it with the platform.
 */
#include "model/programmwerte.h"

#include "platform/zustand_leicht.h"

namespace model {

Tprogrammwerte pw;

DRALMIN_ZUSTAND_MIT_VORLAGE_REGISTRIEREN(pw)

} // namespace model
