#pragma once
// Values only the picking unit uses: the snap and intersection search
// windows, the pointer tool's press state and transform preview, and the
// status line's digits. One instance, reset with every registered state block.

#include <array>
#include <cstdint>

#include "model/programmwerte.h"

namespace picking {

struct Tpickingwerte {
    // ===== Search windows =====
    model::Trechteck fangfenster;       // pick window of the snap search (world)
    model::Trechteck suchrechteck;      // search rectangle of the intersection searches (world)

    // ===== Coordinate entry and status line =====
    uint8_t statusnachkommastellen = 2;
    uint8_t richtmas = 3;               // wall module: 0 "Außen", 1 "Innen", 2 "Anbau", 3 "ohne"
    // Distance of the dimension line (or arc) from what is measured, as the
    // measuring tool's last move left it (world).
    double masslinienabstand = 0;
    // Base point of the construction tools: the construction's point on its
    // reference (the foot on the picked line, the tangent point), world.
    double bezugspunkt_x = 0, bezugspunkt_y = 0;

    // ===== Pointer tool and transform preview =====
    uint8_t alt_gedrueckt = 0;          // the last left press: Alt or Alt+Ctrl
    int32_t zweite_position = 0;
    std::array<double, 5> masstext_ecken_x{}; // corners 1..4 of the movable measure text (world)
    std::array<double, 5> masstext_ecken_y{};
    uint8_t flaechenrahmen_gueltig = 0;
    uint8_t symbol_neu_geladen = 0;     // the selection is a symbol being placed
    uint8_t vorschau_aktiv = 0;         // the selection preview runs
    uint8_t vorschau_zeitmessung = 0;   // ... invisibly, to time it
    uint8_t pipette_voll = 0;           // property transfer holds a source
};

extern Tpickingwerte pickingwerte;

} // namespace picking
