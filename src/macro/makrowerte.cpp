/*
 * Defines the interpreter's single run state and registers it as program state.
 */
#include "macro/makrowerte.h"

#include "platform/zustand.h"

namespace makro {

Tmakrowerte makrowerte;

DRALMIN_ZUSTAND_REGISTRIEREN(makrowerte)

} // namespace makro
