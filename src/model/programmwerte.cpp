#include "model/programmwerte.h"

#include "platform/zustand.h"

namespace model {

Tprogrammwerte pw;

DRALMIN_ZUSTAND_REGISTRIEREN(pw)

} // namespace model
