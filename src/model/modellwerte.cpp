/*
 * Defines the shared instance of the model's working values and registers it.
 */
#include "model/modellwerte.h"

#include "platform/zustand.h"

namespace model {

Tmodellwerte modellwerte;

DRALMIN_ZUSTAND_REGISTRIEREN(modellwerte)

} // namespace model
