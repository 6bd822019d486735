#include "files/fileswerte.h"

#include "platform/zustand.h"

namespace files {

Tfileswerte fileswerte;

DRALMIN_ZUSTAND_REGISTRIEREN(fileswerte)

} // namespace files
