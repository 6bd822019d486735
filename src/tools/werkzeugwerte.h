#pragma once
// Values only the tool families use: the point-entry stages, the line
// family's scale and multi-polyline start corners, and the texture and hatch
// panels of the filled-element family. One instance, reset with every
// registered state block.

#include <QImage>
#include <QString>
#include <array>
#include <cstdint>
#include <vector>

namespace tools {

struct Twerkzeugwerte {
    // ===== Input protocol shared by the tool families =====
    uint8_t punkteingabe1 = 0, punkteingabe2 = 0, punkteingabe3 = 0, punkteingabe4 = 0, punkteingabe5 = 0;
    uint8_t cursor_gefangen = 0;        // the cursor is confined to the drawing surface

    // ===== Line family =====
    double werkzeugmassstab = 100;      // layer scale, or massstab when it is 0
    uint8_t raster_mitdrehen = 0;       // rotating the coordinate system turns the grid too
    std::array<double, 6> mehrfachlinien_startpunkt_x{}; // 1..5: first corner of a closed multi-polyline
    std::array<double, 6> mehrfachlinien_startpunkt_y{};
    int32_t messobjekt_position = 0;

    // ===== Filled-element family =====
    uint8_t flaechen_eckenzahl = 6;     // corners of the n-gon, spikes of the star: their own field "Ecken:"
    QString schraffurwinkel_text = QStringLiteral("0"); // "Drehen:", one angle for hatched areas and walls
    uint8_t texturfaktor = 100;         // percent, 1..250
    int16_t texturdrehung = 0;          // degrees, a multiple of 90
};

extern Twerkzeugwerte werkzeugwerte;

} // namespace tools
