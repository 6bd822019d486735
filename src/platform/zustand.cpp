#include "platform/zustand.h"

#include <vector>

namespace platform {

namespace {
std::vector<Ruecksetzer>& liste()
{
    static std::vector<Ruecksetzer> l;
    return l;
}
} // namespace

bool zustand_registrieren(Ruecksetzer r)
{
    liste().push_back(r);
    return true;
}

void alle_zustaende_zuruecksetzen()
{
    for (Ruecksetzer r : liste())
        r();
}

} // namespace platform
