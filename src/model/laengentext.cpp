/*
 * Turns a length held as a whole number of ten-thousandths into a whole number with a reduced
 * power-of-two fraction, or into feet and inches for unit 6. The public functions take the sign
 * off and hand the magnitude to betragstext, which splits off the remainder, rounds it to the
 * denominator of the format and carries into the next inch, foot or whole number when rounding
 * fills the fraction. The short overload reads unit and format from pw on each call.
 */
#include "model/laengentext.h"

#include <cmath>

#include "model/programmwerte.h"

namespace model {

namespace {

// Nearest integer, halves to the even neighbour.
int64_t gerade_runden(double v) { return int64_t(std::nearbyint(v)); }

int startnenner(uint8_t format)
{
    switch (format) {
    case 1: return 16;
    case 2: return 64;
    case 3: return 256;
    default: return 4;
    }
}

// n/d reduced while n is even; false when the fraction is empty.
bool kuerzen(int64_t& n, int64_t& d)
{
    if (n < 1) return false;
    while (n % 2 == 0 && d > 1) n /= 2, d /= 2;
    // A full fraction comes out as 1/1 (4/4, 2/2, 1/1), which the callers test for in order to
    // carry.
    return true;
}

QString betragstext(int64_t wert, uint8_t einheit, uint8_t format)
{
    int64_t ganz = wert / 10000;
    int64_t rest = wert % 10000;
    // Remainders within nine ten-thousandths of a whole number snap to it. Without this, 9 left
    // over in feet at 256ths would still show as 3/256 of an inch.
    if (rest >= 9991) {
        ++ganz;
        rest = 0;
    } else if (rest > -10 && rest < 10) {
        rest = 0;
    }
    const int64_t d0 = startnenner(format);
    QString text;
    if (einheit != 6) {
        int64_t n = gerade_runden(double(rest) * double(d0) / 10000.0), d = d0;
        bool bruch = kuerzen(n, d);
        if (bruch && n == 1 && d == 1) {
            ++ganz;
            bruch = false;
        }
        if (ganz >= 1) text = QString::number(ganz);
        if (bruch) text += QLatin1Char(' ') + QString::number(n) + QLatin1Char('/') + QString::number(d);
    } else {
        int64_t zoll = 0, n = 0, d = d0;
        bool bruch = false, naechster_fuss = false;
        if (rest > 0) {
            // For 65417 in quarters: 5417 * 12 = 65004 gives 6 inches, and 5004 rounds to 2/4, so
            // the text is 6'-6 1/2".
            const int64_t zehntausendstel = rest * 12;
            zoll = zehntausendstel / 10000;
            n = gerade_runden(double(zehntausendstel % 10000) * double(d0) / 10000.0);
            bruch = kuerzen(n, d);
            if (bruch && n == 1 && d == 1) {
                ++zoll;
                bruch = false;
            }
            // Twelve inches are the next foot, never 5'-12".
            if (zoll >= 12) {
                ++ganz;
                zoll -= 12;
                naechster_fuss = zoll == 0 && !bruch;
            }
        }
        if (ganz >= 1) text = QString::number(ganz) + QStringLiteral("'-");
        if (rest > 0 && !naechster_fuss) {
            if (zoll >= 1) text += QString::number(zoll);
            if (bruch) text += QLatin1Char(' ') + QString::number(n) + QLatin1Char('/') + QString::number(d);
            text += QLatin1Char('"');
        }
    }
    if (text.isEmpty()) text = QStringLiteral("0");
    return text;
}

} // namespace

QString laenge_als_bruch_formatieren(int64_t laenge, uint8_t einheit, uint8_t format)
{
    if (laenge >= 0) return betragstext(laenge, einheit, format);
    // Signed coordinates keep their sign: a minus before the text of the
    // magnitude (without the blank a bare fraction starts with).
    const QString betrag = betragstext(-laenge, einheit, format).trimmed();
    // A magnitude that rounds to nothing gets no minus.
    if (betrag == QStringLiteral("0")) return betrag;
    return QLatin1Char('-') + betrag;
}

QString laenge_als_bruch_formatieren(int64_t laenge)
{
    return laenge_als_bruch_formatieren(laenge, model::pw.einheit, model::pw.bemassungswerte.nachkommastellen);
}

} // namespace model
