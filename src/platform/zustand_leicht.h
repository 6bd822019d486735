#pragma once
// A second, light reset for state blocks with large buffers. It gives every
// reader the same values as the fresh instance but keeps the block's
// allocations, so that a loop resetting before each input (the fuzz
// harnesses) does not spend its time making and clearing new memory.

#include "platform/zustand.h"

namespace platform {

// Registers `voll` as zustand_registrieren does, and `leicht` in its place
// for alle_zustaende_leicht_zuruecksetzen.
bool zustand_registrieren(Ruecksetzer voll, Ruecksetzer leicht);

// Every registered block back to its start-up values: through its light
// reset where it has one, else through a fresh instance.
void alle_zustaende_leicht_zuruecksetzen();

} // namespace platform

// For a copyable block: the light reset copies a fresh value made once into
// the block; copy assignment reuses the buffers the block already has.
#define DRALMIN_ZUSTAND_MIT_VORLAGE_REGISTRIEREN(var)                              \
    namespace {                                                                    \
    [[maybe_unused]] const bool var##_registriert = ::platform::zustand_registrieren( \
        [] { var = decltype(var){}; },                                             \
        [] {                                                                       \
            static const decltype(var) vorlage{};                                  \
            var = vorlage;                                                         \
        });                                                                        \
    }
