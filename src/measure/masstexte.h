#pragma once
// Measure texts of the dimensioning tools: the text of a dimension being
// placed by hand (so its box can follow the cursor), the area texts of the
// area measuring and the value of an existing dimension for adding up. The
// style comes from the dimension read last (pw.bemassungswerte), as it does
// for the drawers. Points are world coordinates.

#include <QString>
#include <cstdint>

namespace messen {

// The scale of a layer (layer 0 counts as 1): its own, else the drawing's.
double massstab_der_ebene(uint8_t ebene);

// Shortest exact form of v (up to 15 significant digits) with the user's
// decimal separator.
QString zahl_allgemein(double v);

// Fixed-point value (x 10000) rounded by a number format: 0 whole units,
// 1..3 decimals, 4 and more unchanged. Halves go to the even neighbour.
int64_t nach_format_runden(int64_t v, uint8_t format);

// Text of a length of v / 10000 display units: decimal in metric units or
// with "Dezimaldarstellung englischer Einheiten", else the fraction text.
QString laengenzahl(int64_t v);

// Type codes of the callers: 2 lengths, 3/4 distances, 5 diameter, 6 radius,
// 7 length arrow, 8 radius arrow, 9 diameter arrow, 10 angle, 11 arc length.
QString laengenmasstext_bilden(int code, double x1, double y1, double x2, double y2);
// Angle from leg 1 to leg 2 about the vertex; leaves the three angles in the
// family state (Anfang, Ende, Mitte).
QString winkelmasstext_bilden(double sx, double sy, double x1, double y1, double x2, double y2);
// Arc between two radial legs; the centre is where the legs meet.
QString bogenmasstext_bilden(double a1x, double a1y, double a2x, double a2y, double b1x, double b1y, double b2x,
                             double b2y);

// Area (unit²) and length texts of the area measuring in the number format
// `format`; the architect format (4) gives square metres / metres with two
// decimals. `flaeche` is a value x 10000 in the display unit.
QString flaechentext(int64_t flaeche, uint8_t format);
QString umfangtext(int64_t umfang, uint8_t format);

// Value of the dimension at a drawing position for adding up; false for
// angles and level marks, for no dimension, and for a stored text that is
// no number.
bool bemassungswert_lesen(int32_t position, double& wert);

} // namespace messen
