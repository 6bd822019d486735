#pragma once
// Element searches of the tools: the element of one family of kinds under a
// view point, without touching any selection mark. With mode 1 a search
// ignores locks, protection and the scope switches (erweiterte_suche).
// laufende_funktion is the running tool, for objekt_waehlbar.

#include <cstdint>

namespace model {

// Line (kind 1) or finished wall outline (12); mode 1 also construction
// lines and polygon edges (the edge in polygonkante). Nearest within the radius.
void linie_an_punkt_suchen(int32_t x, int32_t y, uint8_t modus, int32_t& pos, int16_t laufende_funktion);
// Nearest line of kind 1 other than `ausgenommen`.
void andere_linie_an_punkt_suchen(int32_t x, int32_t y, int32_t ausgenommen, int32_t& pos, int16_t laufende_funktion);
// The wall outline line under the point and its parallel other face.
void mauerlinienpaar_an_punkt_suchen(int32_t x, int32_t y, int32_t& wandlinie, int32_t& partner, int16_t laufende_funktion);
// Arc, circle or ellipse: nearest outline, a filled one by its inside.
void bogen_an_punkt_suchen(int32_t x, int32_t y, uint8_t modus, int32_t& pos, int16_t laufende_funktion);
// First Bézier curve or spline whose outline is hit.
void kurve_an_punkt_suchen(int32_t x, int32_t y, uint8_t modus, int32_t& pos, int16_t laufende_funktion);
// First polygon containing the point.
void polygon_an_punkt_suchen(int32_t x, int32_t y, uint8_t modus, int32_t& pos, int16_t laufende_funktion);

} // namespace model
