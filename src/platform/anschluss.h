#pragma once
// Hook tables: every slot starts with a default of its own (a lambda of the
// table's source, or a plain function). A slot still holds its default when
// its target has the same type as the default's and, for a plain function,
// is the same function; a filler always brings a target of another type.
//
// Each table registers itself once, in the .cpp that defines it, after the
// definition, with its name and every one of its hooks:
//   DRALMIN_ANSCHLUESSE_REGISTRIEREN("name", tabelle(), hook1, hook2, ...)
// A hook left out of the list fails the build. The registration keeps a copy
// of the table as it was at start-up, so that a check can list the hooks
// nothing has filled since.

#include <functional>
#include <vector>

namespace platform {

template <class R, class... A>
bool haelt_standard(const std::function<R(A...)>& slot, const std::function<R(A...)>& standard)
{
    if (!slot || !standard) return !slot && !standard;
    if (slot.target_type() != standard.target_type()) return false;
    using Tfunktion = R (*)(A...);
    if (const auto* f = slot.template target<Tfunktion>()) return *f == *standard.template target<Tfunktion>();
    return true;
}

// Adds to `hooks` the names of the table's hooks that still hold their
// start-up value.
using Tstandardhaltende = void (*)(std::vector<const char*>& hooks);

struct Tanschlusstabelle {
    const char* name;
    Tstandardhaltende standardhaltende;
};

// Returns true so it can initialise a static flag.
bool anschluesse_registrieren(const char* name, Tstandardhaltende standardhaltende);

// Every registered table, in registration order.
const std::vector<Tanschlusstabelle>& anschlusstabellen();

} // namespace platform

// Applies m to each argument (up to 256) by rescanning.
#define DRALMIN_KLAMMERN ()
#define DRALMIN_ENTFALTEN(...) DRALMIN_ENTFALTEN4(DRALMIN_ENTFALTEN4(DRALMIN_ENTFALTEN4(DRALMIN_ENTFALTEN4(__VA_ARGS__))))
#define DRALMIN_ENTFALTEN4(...) DRALMIN_ENTFALTEN3(DRALMIN_ENTFALTEN3(DRALMIN_ENTFALTEN3(DRALMIN_ENTFALTEN3(__VA_ARGS__))))
#define DRALMIN_ENTFALTEN3(...) DRALMIN_ENTFALTEN2(DRALMIN_ENTFALTEN2(DRALMIN_ENTFALTEN2(DRALMIN_ENTFALTEN2(__VA_ARGS__))))
#define DRALMIN_ENTFALTEN2(...) DRALMIN_ENTFALTEN1(DRALMIN_ENTFALTEN1(DRALMIN_ENTFALTEN1(DRALMIN_ENTFALTEN1(__VA_ARGS__))))
#define DRALMIN_ENTFALTEN1(...) __VA_ARGS__
#define DRALMIN_FUER_JEDES(m, ...) __VA_OPT__(DRALMIN_ENTFALTEN(DRALMIN_FUER_JEDES_SCHRITT(m, __VA_ARGS__)))
#define DRALMIN_FUER_JEDES_SCHRITT(m, a, ...) m(a) __VA_OPT__(DRALMIN_FUER_JEDES_WEITER DRALMIN_KLAMMERN(m, __VA_ARGS__))
#define DRALMIN_FUER_JEDES_WEITER() DRALMIN_FUER_JEDES_SCHRITT

#define DRALMIN_ANSCHLUSS_EINS(hook) +1
#define DRALMIN_ANSCHLUSS_PRUEFEN(hook)                                                                  \
    if (::platform::haelt_standard(jetzt.hook, anschlusstabelle_beim_start.hook)) hooks.push_back(#hook);

// Every member of a table is a std::function, and all of them have one size.
#define DRALMIN_ANSCHLUESSE_REGISTRIEREN(name, tabelle, ...)                                             \
    namespace {                                                                                          \
    const auto anschlusstabelle_beim_start = tabelle;                                                    \
    static_assert(sizeof(anschlusstabelle_beim_start) ==                                                 \
                      (0 DRALMIN_FUER_JEDES(DRALMIN_ANSCHLUSS_EINS, __VA_ARGS__)) * sizeof(std::function<void()>), \
                  "the registration lists every hook of the table");                                     \
    [[maybe_unused]] const bool anschlusstabelle_registriert =                                           \
        ::platform::anschluesse_registrieren(name, [](std::vector<const char*>& hooks) {                 \
            const auto& jetzt = tabelle;                                                                 \
            DRALMIN_FUER_JEDES(DRALMIN_ANSCHLUSS_PRUEFEN, __VA_ARGS__)                                   \
        });                                                                                              \
    }
