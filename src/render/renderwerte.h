#pragma once
// Values of the drawing pass that only the drawers use: objekte_zeichnen
// sets the pass's zoom, target size and pen widths, the element drawers leave
// their current hatch, texture and flow-text values here, and the print and
// hatch-preview switches select the pass's mode. One instance, reset with
// every registered state block.

#include <array>
#include <cstdint>

#include "model/programmwerte.h"

namespace render {

struct Trenderwerte {
    // ===== State of the drawing pass (objekte_zeichnen sets it, the drawers read it) =====
    std::array<int32_t, model::stiftanzahl + 1> stiftpixelbreiten{}; // pen widths in pixels, 0..24
    uint8_t druck_mindestbreite = 0;// every pen at least 3 pixels wide
    double bemassung_massstab = 0;  // scale of the dimension drawn last (0 = none yet)
    float schraffurwinkel_aktuell = 0;   // hatch angle of the area being drawn
    uint16_t texturnummer_aktuell = 0;   // 0 = no texture
    uint8_t texturfaktor_aktuell = 100;  // percent
    int16_t texturwert_aktuell = 0;      // texture rotation in degrees
    // The gradient being drawn: HLS instead of RGB, the hue the other way
    // round. Decoded from its kind byte; the user's choice for new gradients
    // (pw.verlauf_hls) stays untouched.
    uint8_t verlauf_hls = 0;
    uint8_t verlauf_farbton_umkehren = 0;
    uint8_t masszahl_editiert = 0;       // the dimension being drawn shows a typed value

    // ===== Flow text being drawn =====
    double fliesstextposition_x = 0;     // world position
    double fliesstextposition_y = 0;
    uint8_t objekt_ebene = 0;            // its layer and sub-layer
    uint8_t objekt_unterebene = 0;
    uint8_t fliesstext_bearbeitung = 0;
    uint8_t effekt3d_richtung = 0;
    uint8_t effekt3d_tiefe = 0;

    // ===== Output modes =====
    uint8_t schraffur_neu_laden = 0;     // the next hatched area reloads its definition
    uint8_t schraffurvorschau_aktiv = 0; // the main window draws its hatch list previews
    uint8_t schraffurvorschau_kombiniert = 1; // hatch dialog: "Muster kombiniert darstellen"
    uint8_t schraffurvorschau_richtung = 1;   // hatch dialog: the direction of the selected tab
    // A print strip is part of a page: the hatch lines run from the page's
    // corner, not the strip's, so they go on across the strips. The page's
    // height and the strip's top on it in pixels; 0 height: the target is
    // the whole page.
    int32_t streifen_seitenhoehe = 0;
    int32_t streifen_oben = 0;
};

extern Trenderwerte renderwerte;

} // namespace render
