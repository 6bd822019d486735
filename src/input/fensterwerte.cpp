/*
 * Defines the shared main-window values and registers them for reset.
 */
#include "input/fensterwerte.h"

#include "platform/zustand.h"

namespace fenster {

Tfensterwerte fensterwerte;

DRALMIN_ZUSTAND_REGISTRIEREN(fensterwerte)

} // namespace fenster
