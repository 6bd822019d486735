#pragma once
// The imperial length text that the status line, rulers, coordinate entry
// and dimensions share.

#include <QString>
#include <cstdint>

namespace model {

// The text of a length in an English unit, given as value x 10000 in the
// display unit: a whole number and a power-of-two fraction ("2 3/8"), for
// Feet a feet-and-inches text (5'-6 1/2"). The number format picks the
// resolution (0 and 4: quarters, 1: 16ths, 2: 64ths, 3: 256ths). Negative
// values get a minus before the text of their magnitude.
QString laenge_als_bruch_formatieren(int64_t laenge, uint8_t einheit, uint8_t format);
// The same with pw.einheit and the number format of the dimension read last.
QString laenge_als_bruch_formatieren(int64_t laenge);

} // namespace model
