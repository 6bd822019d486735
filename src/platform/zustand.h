#pragma once
// Every unit keeps its module state in one struct with one instance. Each
// instance registers a reset here so that a test can start from a fresh
// program without leaking state from the test before.

namespace platform {

using Ruecksetzer = void (*)();

// Registers a reset; returns true so it can initialise a static flag.
bool zustand_registrieren(Ruecksetzer r);

// Assigns a fresh value to every registered state block.
void alle_zustaende_zuruecksetzen();

} // namespace platform

// Defines the reset registration for a state instance `var` of a default-
// constructible type. Use once, in the unit's .cpp file, after the definition.
#define DRALMIN_ZUSTAND_REGISTRIEREN(var)                                          \
    namespace {                                                                    \
    [[maybe_unused]] const bool var##_registriert =                                \
        ::platform::zustand_registrieren([] { var = decltype(var){}; });           \
    }
