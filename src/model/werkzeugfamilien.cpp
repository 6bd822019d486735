#include "model/werkzeugfamilien.h"

namespace model {

namespace {
// Filled once at start-up by the families themselves, so not reset between
// tests: a test that needs other handlers sets them and puts them back.
std::array<Twerkzeugfamilie, size_t(Tfamilie::anzahl)> familien;
} // namespace

Twerkzeugfamilie& werkzeugfamilie(Tfamilie f)
{
    return familien[size_t(f)];
}

} // namespace model
