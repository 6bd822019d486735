#include "model/informationsanschluesse.h"

#include "platform/zustand.h"

namespace model {

namespace {
Tinformationsanschluesse standard()
{
    Tinformationsanschluesse a;
    a.verlaufinformation_zeigen = [](int32_t) {};
    a.bemassungsinformation_zeigen = [](int32_t) {};
    a.fliesstextinformation_zeigen = [](int32_t) {};
    return a;
}
Tinformationsanschluesse anschluesse = standard();
[[maybe_unused]] const bool registriert = platform::zustand_registrieren([] { anschluesse = standard(); });
} // namespace

Tinformationsanschluesse& informationsanschluesse() { return anschluesse; }

} // namespace model
