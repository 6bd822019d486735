/*
 * Keeps the reset functions of all registered state blocks and runs them in the order of
 * registration. The list is a function-local static because units register from static
 * initialisers, possibly before this unit's own have run.
 */
#include "platform/zustand.h"

#include <vector>

#include "platform/zustand_leicht.h"

namespace platform {

namespace {
struct Eintrag {
    Ruecksetzer voll;
    Ruecksetzer leicht;
};

std::vector<Eintrag>& liste()
{
    static std::vector<Eintrag> l;
    return l;
}
} // namespace

bool zustand_registrieren(Ruecksetzer r) { return zustand_registrieren(r, r); }

bool zustand_registrieren(Ruecksetzer voll, Ruecksetzer leicht)
{
    liste().push_back({voll, leicht});
    return true;
}

void alle_zustaende_zuruecksetzen()
{
    for (const Eintrag& e : liste())
        e.voll();
}

void alle_zustaende_leicht_zuruecksetzen()
{
    for (const Eintrag& e : liste())
        e.leicht();
}

} // namespace platform
