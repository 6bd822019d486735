#pragma once
// RGB and HLS. The hue scale is the program's own and part of its interface
// (macros see it): blue 0 (and 360), magenta 60, red 120, yellow 180,
// green 240, cyan 300. Lightness and saturation are bytes for 0.0 .. 1.0.

#include <cstdint>

namespace render {

void rgb_in_hls_umrechnen(uint8_t rot, uint8_t gruen, uint8_t blau, uint16_t& farbton, uint8_t& helligkeit,
                          uint8_t& saettigung);
void hls_in_rgb_umrechnen(uint16_t farbton, uint8_t helligkeit, uint8_t saettigung, uint8_t& rot, uint8_t& gruen,
                          uint8_t& blau);

} // namespace render
