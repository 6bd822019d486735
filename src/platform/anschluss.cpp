/*
 * Keeps the registered hook tables in a function-local static, which is constructed on first use,
 * whichever file's static initialiser registers first.
 */
#include "platform/anschluss.h"

namespace platform {

namespace {
std::vector<Tanschlusstabelle>& liste()
{
    static std::vector<Tanschlusstabelle> l;
    return l;
}
} // namespace

bool anschluesse_registrieren(const char* name, Tstandardhaltende standardhaltende)
{
    liste().push_back({name, standardhaltende});
    return true;
}

const std::vector<Tanschlusstabelle>& anschlusstabellen() { return liste(); }

} // namespace platform
