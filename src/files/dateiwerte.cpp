/*
 * Holds the one settings instance and registers it for the reset.
 */
#include "files/dateiwerte.h"

#include "platform/zustand.h"

namespace files {

Tdateiwerte dateiwerte;

DRALMIN_ZUSTAND_REGISTRIEREN(dateiwerte)

} // namespace files
