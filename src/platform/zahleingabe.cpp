/*
 * Turns typed text into a double or into nothing. zahl_lesen takes plain numbers; formel_lesen
 * tries that first and gives only what is left to the formula evaluator; keine_zahl_meldung words
 * the German message for a text that failed.
 */
#include "platform/zahleingabe.h"

#include "platform/inidatei_zahlen.h"
#include "platform/parser.h"

#include <cmath>

namespace platform {

std::optional<double> zahl_lesen(const QString& text)
{
    if (text.isEmpty()) return 0.0;
    QString t = text.trimmed();
    // One decimal separator of either kind: "1.234,5" is no number, not 1,234.
    if (t.count(QLatin1Char('.')) + t.count(QLatin1Char(',')) > 1) return std::nullopt;
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    return zahl_aus_punkttext(t);
}

std::optional<double> formel_lesen(const QString& text)
{
    if (const auto z = zahl_lesen(text)) return z;
    QString t = text.trimmed();
    if (t.isEmpty()) return std::nullopt;
    // The evaluator reads "." only; a function takes one argument, so no
    // comma separates anything but decimals.
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    TMathParser p;
    p.ParseString = t;
    p.auswerten();
    const double d = static_cast<double>(p.ergebnis);
    // Checked after the conversion to double, so an infinite or undefined result is refused even
    // when the evaluator reports no error.
    if (p.fehlerhaft || !std::isfinite(d)) return std::nullopt;
    return d;
}

QString keine_zahl_meldung(const QString& getippt, const QString& feld)
{
    QString name = feld.trimmed();
    if (name.endsWith(QLatin1Char(':'))) name.chop(1);
    QString t = getippt.trimmed();
    QString satz;
    if (t.isEmpty()) {
        satz = name.isEmpty() ? QStringLiteral("Das Feld ist leer.")
                              : QStringLiteral("Das Feld \u201E%1\u201C ist leer.").arg(name);
    } else {
        if (t.size() > 40) t = t.left(40) + QStringLiteral("\u2026");
        // With a field name, both places are filled by one arg call: a "%2" typed by the user
        // stays plain text instead of being replaced by the name.
        satz = name.isEmpty() ? QStringLiteral("\u201E%1\u201C ist keine gültige Zahl.").arg(t)
                              : QStringLiteral("\u201E%1\u201C im Feld \u201E%2\u201C ist keine gültige Zahl.").arg(t, name);
    }
    return satz + QStringLiteral(" Bitte geben Sie eine Zahl oder eine Formel ein, z.\u00A0B. 12,5 oder 2*3.");
}

} // namespace platform
