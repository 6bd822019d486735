/*
 * Defines the drawing pass's shared values and registers them as state.
 */
#include "render/renderwerte.h"

#include "platform/zustand.h"

namespace render {

Trenderwerte renderwerte;

DRALMIN_ZUSTAND_REGISTRIEREN(renderwerte)

} // namespace render
