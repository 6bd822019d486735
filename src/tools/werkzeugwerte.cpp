#include "tools/toolswerte.h"

#include "platform/zustand.h"

namespace tools {

Ttoolswerte toolswerte;

DRALMIN_ZUSTAND_REGISTRIEREN(toolswerte)

} // namespace tools
