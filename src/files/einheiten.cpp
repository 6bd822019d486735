/*
 * Turns unit codes into display texts; an invalid code, such as 9, picks slot 0, which holds "m"
 * so that metres are the fallback.
 */
#include "files/einheiten.h"

namespace files {

QString einheitenname_von(int code)
{
    static const char* const namen[9] = {"m", "mm", "cm", "m", "km", "in", "ft", "yd", "mls"};
    return QString::fromLatin1(namen[einheit_gueltig(code) ? code : 0]);
}

QString einheitenbeschriftung_von(int code)
{
    static const char* const namen[9] = {"m", "mm", "cm", "m", "km", "Inch", "Feet", "Yard", "Miles"};
    return QString::fromLatin1(namen[einheit_gueltig(code) ? code : 0]);
}

} // namespace files
