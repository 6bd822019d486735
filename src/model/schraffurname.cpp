/*
 * Rewrites a hatch name in place by replacing single characters.
 */
#include "model/schraffurname.h"

namespace model {

void clrschraffurbezeichnung(QString& text)
{
    text.replace(QLatin1Char('/'), QLatin1Char('-'));
    text.replace(QLatin1Char('.'), QLatin1Char('_'));
    text.replace(QLatin1Char('\\'), QLatin1Char('-'));
    text.replace(QLatin1Char('?'), QLatin1Char('-'));
    text.replace(QLatin1Char('*'), QLatin1Char('x'));
    // Has to come last: the dot rule has already turned "A.DSC" into "A_DSC", and this restores
    // it.
    text.replace(QStringLiteral("_DSC"), QStringLiteral(".DSC"));
}

} // namespace model
