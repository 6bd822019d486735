// Keywords that compute: arithmetic, functions, comparisons, bitwise logic,
// the geometry of two points and the rotation of the user coordinate system.

#include "macro/makrobefehle.h"

#include <cfenv>
#include <cmath>

#include "macro/makrowerte.h"
#include "model/berechnungen.h"
#include "model/planwerte.h"
#include "model/programmwerte.h"
#include "platform/system.h"
#include "platform/zufall.h"

namespace makro {

namespace {

constexpr long double pi = 3.141592653589793238462643383279502884L;

// A computed number as its text; overflow (beyond what a text can carry
// back as a number) and domain errors fail (error 13).
QString ergebnistext(long double v)
{
    // Tested as a double on purpose: where long double is wider, 1e400 is finite in it but
    // infinite as a double, and must fail here. NaN fails as well.
    if (!std::isfinite(double(v))) throw Tmakroausnahme{};
    return zahl_text(v);
}

// Nearest integer, a tie going to the even neighbour.
long double naechste(long double v)
{
    // nearbyintl follows the thread's current rounding mode, so the mode is set for this one call
    // and put back for the code that runs afterwards. 2.5 gives 2 and 3.5 gives 4.
    const int alt = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const long double r = std::nearbyintl(v);
    std::fesetround(alt);
    return r;
}

long double bogenmass(long double grad) { return grad * pi / 180.0L; }
long double gradmass(long double bogen) { return bogen * 180.0L / pi; }

// ---- two operands, one result; the consumed top cell is emptied ----

template <typename F> void zweistellig(const QString& kw, F f)
{
    // The lower cell is the left operand: 7 and then 2 with SUB gives 5. Both are read and the
    // result is computed before the stack changes, so a failure leaves the operands in place.
    if (!genug(2, kw)) return;
    const long double a = zahl(1), b = zahl(0);
    ergebnis(2, ergebnistext(f(a, b)), true);
}

// DIV, IDIV, MOD: the divisor written "0" is error 9; a divisor that only
// reads as zero fails in the frame.
template <typename F> void teilend(const QString& kw, F f)
{
    if (!genug(2, kw)) return;
    // This compares the text, before any conversion. "0" is reported by number, while "0.0" passes
    // here and throws two lines below.
    if (wert(0) == QStringLiteral("0")) {
        qdfehler(9, kw);
        return;
    }
    const long double a = zahl(1), b = zahl(0);
    if (b == 0) throw Tmakroausnahme{};
    ergebnis(2, ergebnistext(f(a, b)), true);
}

template <typename F> void einstellig(const QString& kw, F f)
{
    if (!genug(1, kw)) return;
    const long double x = zahl(0);
    // The result replaces the operand in its own cell. If f or the range check throws, the
    // assignment does not happen and the operand stays.
    wert(0) = ergebnistext(f(x));
}

// Compares as numbers, so "1" and "1.0" count as equal for GE and LE. EQ and NE do not come
// through here.
void vergleich(const QString& kw, bool (*f)(long double, long double))
{
    if (!genug(2, kw)) return;
    const long double a = zahl(1), b = zahl(0);
    ergebnis(2, wahrheit_text(f(a, b)), true);
}

// Works on all 32 bits of both operands, so the result is a number and not a truth text.
void logik(const QString& kw, int32_t (*f)(int32_t, int32_t))
{
    if (!genug(2, kw)) return;
    const int32_t a = ganzzahl(1), b = ganzzahl(0);
    ergebnis(2, ganz_text(f(a, b)), true);
}

// ---- Table A ----

void befehl_max(const QString& kw)
{
    if (!genug(2, kw)) return;
    const long double a = zahl(1), b = zahl(0);
    // The third argument is left out here, as in the other keywords of this group; the arithmetic
    // keywords pass true to have the consumed cell emptied.
    ergebnis(2, ergebnistext(a > b ? a : b));
}

void befehl_min(const QString& kw)
{
    if (!genug(2, kw)) return;
    const long double a = zahl(1), b = zahl(0);
    ergebnis(2, ergebnistext(a >= b ? b : a));
}

void befehl_round(const QString& kw)
{
    if (!genug(2, kw)) return;
    const long double a = zahl(1), b = zahl(0);
    // The second operand is the number of decimals and may be negative: 1234 with -2 scales to
    // 12.34, rounds to 12 and returns 1200. Ties go to even, so 0.125 with 2 gives 0.12.
    const long double faktor = std::pow(10.0L, b);
    // A very large number of decimals makes the factor infinite and a very negative one makes it
    // 0, which would then be the divisor.
    if (!std::isfinite(faktor) || faktor == 0) throw Tmakroausnahme{};
    ergebnis(2, ergebnistext(naechste(a * faktor) / faktor));
}

// Fixed point with "." whatever the locale; a value that cannot be converted
// stays as it was and only the count goes.
void befehl_format(const QString& kw)
{
    if (!genug(2, kw)) return;
    long double a = 0, b = 0;
    try {
        a = zahl(1);
        b = zahl(0);
    } catch (const Tmakroausnahme&) {
        // Dropping only the count turns the lower cell into the top one unchanged: "abc" and 2
        // leave "abc" without an error.
        --makrowerte.stapelhoehe;
        return;
    }
    const long double stellen = naechste(b);
    // Written as a negated comparison so that NaN is turned away too. It also keeps the conversion
    // to int below within range; 99 decimals pass, 100 do not.
    if (!std::isfinite(a) || !(stellen < 100)) { // a sane bound for the digits
        --makrowerte.stapelhoehe;
        return;
    }
    // A negative count is treated as 0 decimals. 3.14159 with 2 becomes "3.14".
    const int n = stellen < 0 ? 0 : int(stellen);
    ergebnis(2, QString::number(double(a), 'f', n));
}

// ---- Table B ----

void befehl_cos(const QString& kw)
{
    if (!genug(1, kw)) return;
    const QString& t = wert(0);
    // The radian value of 90 degrees is rounded, so its computed cosine would be a tiny number
    // instead of 0. Only these two spellings are caught; "90.0" or "450" go through the
    // calculation.
    if (t == QStringLiteral("90") || t == QStringLiteral("270")) {
        wert(0) = QStringLiteral("0");
        return;
    }
    const long double x = zahl(0);
    wert(0) = ergebnistext(std::cos(bogenmass(x)));
}

void befehl_rnd(const QString& kw)
{
    if (!genug(1, kw)) return;
    // Rounding comes before the range test, so 0.4 counts as 0 and 2.5 as 2.
    const long double n = naechste(zahl(0));
    // A negative or zero range gives 0; a range beyond 32 bits is clamped.
    const int32_t grenze = n >= 2147483647.0L ? 2147483647 : n <= 0 ? 0 : int32_t(n);
    // The generator is not called for a limit of 0.
    wert(0) = ganz_text(grenze == 0 ? 0 : platform::zufallszahl(grenze));
}

// ODD and EVEN: a text that is no number becomes "Error" without a message.
void paritaet(const QString& kw, bool ungerade)
{
    if (!genug(1, kw)) return;
    long double x = 0;
    try {
        x = zahl(0);
    } catch (const Tmakroausnahme&) {
        wert(0) = QStringLiteral("Error");
        return;
    }
    const long double n = naechste(x);
    if (!std::isfinite(n)) {
        wert(0) = QStringLiteral("Error");
        return;
    }
    // fabs is needed because fmod keeps the sign: -3 would give -1 and miss the comparison.
    // Fractions are rounded first, so 2.5 is tested as 2 and is even.
    const bool ist_ungerade = std::fmod(std::fabs(n), 2.0L) == 1.0L;
    // One comparison serves both keywords: ODD passes true and EVEN false, and the answer is yes
    // when the parity matches.
    wert(0) = wahrheit_text(ist_ungerade == ungerade);
}

// Factorial of Int(x) taken modulo 65536; an overflowing product or a bad
// operand is error 5 and leaves "-1".
void befehl_fakultaet(const QString& kw)
{
    if (!genug(1, kw)) return;
    bool gut = true;
    double produkt = 1;
    try {
        const long double x = std::trunc(zahl(0));
        // Converting a value outside the 64-bit range to an integer is undefined, so it is stopped
        // here; the negated form also catches NaN.
        if (!(std::fabs(x) < 9.2e18L)) throw Tmakroausnahme{};
        // The two casts perform the modulo: 65539 becomes 3 and yields 6, while -1 becomes 65535
        // and ends in the overflow error.
        const uint16_t n = uint16_t(uint64_t(int64_t(x)));
        // Stops as soon as the product is infinite, which for a double happens at 171, so large
        // values do not run to the end. 0 and 1 skip the loop and give 1.
        for (uint32_t i = 2; i <= n && std::isfinite(produkt); ++i) produkt *= double(i);
        gut = std::isfinite(produkt);
    } catch (const Tmakroausnahme&) {
        gut = false;
    }
    if (!gut) {
        wert(0) = QStringLiteral("-1");
        qdfehler(5, kw);
        return;
    }
    wert(0) = zahl_text(produkt);
}

// ---- Table C ----

void befehl_distance(const QString& kw)
{
    if (!genug(4, kw)) return;
    const long double x1 = zahl(3), y1 = zahl(2), x2 = zahl(1), y2 = zahl(0);
    // The order of the two points does not matter, since the differences are squared: 0, 0, 3, 4
    // gives 5.
    const long double dx = x1 - x2, dy = y1 - y2;
    ergebnis(4, ergebnistext(std::sqrt(dx * dx + dy * dy)));
}

void befehl_angle(const QString& kw)
{
    if (!genug(4, kw)) return;
    const long double x1 = zahl(3), y1 = zahl(2), x2 = zahl(1), y2 = zahl(0);
    float w = 0;
    // Both y values are negated because macro coordinates grow upwards and the model's grow
    // downwards.
    model::winkel_im_koordinatensystem_berechnen(w, double(x1), double(-y1), double(x2), double(-y2));
    ergebnis(4, ergebnistext(w));
}

// A system-variable text in the locale's own format: only its decimal separator counts.
long double ortszahl(const QString& text)
{
    // The other of comma and point is refused instead of being read as a thousands mark: with a
    // comma as separator "1,5" is accepted and "1.5" throws.
    const QChar trenner = platform::dezimaltrennzeichen();
    const QChar fremd = trenner == QLatin1Char(',') ? QLatin1Char('.') : QLatin1Char(',');
    if (text.trimmed().isEmpty() || text.contains(fremd)) throw Tmakroausnahme{};
    return model::zahltext_lesen(text);
}

void befehl_rotate(const QString& kw)
{
    if (!genug(1, kw)) return;
    long double w = 0;
    try {
        w = zahl(0);
    } catch (const Tmakroausnahme&) {
        return; // the angle stays, the rotation is unchanged
    }
    auto& pw = model::pw;
    // Beyond a float the angle is infinite, and the turns below would never end.
    if (!(std::fabs(pw.koordinatendrehung + w) < 1e30L)) throw Tmakroausnahme{};
    entfernen(1);
    // Kept before the change, because the cursor variables are still expressed in the old rotation
    // and are turned back with it below.
    makrowerte.alte_koordinatendrehung = pw.koordinatendrehung;
    // An angle of 0 resets the rotation; any other adds to it, so 30 followed by 45 gives 75.
    if (w == 0) {
        pw.koordinatendrehung = 0;
    } else {
        // Brings the sum into -360 to 360, both ends included: 350 plus 20 becomes 10, while
        // exactly 360 stays 360.
        float d = float(pw.koordinatendrehung + w);
        // Whole turns subtracted one by one would not change a huge float.
        if (std::fabs(d) > 1e6f) d = std::fmod(d, 360.0f);
        while (d > 360) d -= 360;
        while (d < -360) d += 360;
        pw.koordinatendrehung = d;
    }
    const int zx = variable_suchen(QStringLiteral("cursorx"));
    const int zy = variable_suchen(QStringLiteral("cursory"));
    // Without a stored cursor position there is nothing to convert; the new rotation holds all the
    // same.
    if (zx < 0 || zy < 0) return;
    const double s = makrowerte.wirksamer_massstab, f = pw.einheitenfaktor;
    // Both values are divisors in the next step.
    if (s == 0 || f == 0) throw Tmakroausnahme{};
    const double nx = pw.nullpunkt_x, ny = pw.nullpunkt_y;
    const float alpha = makrowerte.alte_koordinatendrehung, beta = pw.koordinatendrehung;
    // From user units back to an unscaled offset from the origin, with y flipped to point
    // downwards: 10 with scale 2 and factor 0.5 stays 10.
    const double u = double(ortszahl(makrowerte.variablenwerte[size_t(zx)])) / s / f;
    const double v = -(double(ortszahl(makrowerte.variablenwerte[size_t(zy)])) / s / f);
    const double ca = model::kosinus_grad(alpha), sa = model::sinus_grad(alpha);
    // First the old rotation is undone to reach the fixed world point, then that point is
    // expressed in the new one, so cursorx and cursory keep naming the same place in the drawing.
    const double X = nx + u * ca + v * sa;
    const double Y = ny + v * ca - u * sa;
    const double cb = model::kosinus_grad(-beta), sb = model::sinus_grad(-beta);
    // Same formula as in welt_nach_benutzer, again with the negated angle. Turning from 0 to 90
    // with scale and factor 1 changes cursor (0, 10) into (10, 0).
    const double X2 = nx + (X - nx) * cb + (Y - ny) * sb;
    const double Y2 = ny + (Y - ny) * cb - (X - nx) * sb;
    makrowerte.variablenwerte[size_t(zx)] = ergebnistext((X2 - nx) * s * f);
    makrowerte.variablenwerte[size_t(zy)] = ergebnistext(-((Y2 - ny) * s * f));
}

} // namespace

void befehle_rechnen_eintragen()
{
    befehl_eintragen("ADD",
                     [](const QString& kw) { zweistellig(kw, [](long double a, long double b) { return a + b; }); });
    befehl_eintragen("SUB",
                     [](const QString& kw) { zweistellig(kw, [](long double a, long double b) { return a - b; }); });
    befehl_eintragen("MUL",
                     [](const QString& kw) { zweistellig(kw, [](long double a, long double b) { return a * b; }); });
    befehl_eintragen("DIV", [](const QString& kw) { teilend(kw, [](long double a, long double b) { return a / b; }); });
    befehl_eintragen(
        "IDIV", [](const QString& kw) { teilend(kw, [](long double a, long double b) { return std::trunc(a / b); }); });
    // The quotient is cut towards zero, so the remainder takes the sign of the dividend: -7 and 2
    // give -1. The outer trunc drops a fraction, so 7.5 and 2 give 1 and not 1.5.
    befehl_eintragen("MOD", [](const QString& kw) {
        teilend(kw, [](long double a, long double b) { return std::trunc(a - std::trunc(a / b) * b); });
    });
    befehl_eintragen("MAX", befehl_max);
    befehl_eintragen("MIN", befehl_min);
    befehl_eintragen("ROUND", befehl_round);
    befehl_eintragen("FORMAT", befehl_format);

    befehl_eintragen("ABS", [](const QString& kw) { einstellig(kw, [](long double x) { return std::fabs(x); }); });
    befehl_eintragen("DEC", [](const QString& kw) { einstellig(kw, [](long double x) { return x - 1; }); });
    befehl_eintragen("INC", [](const QString& kw) { einstellig(kw, [](long double x) { return x + 1; }); });
    befehl_eintragen("NEG", [](const QString& kw) { einstellig(kw, [](long double x) { return -x; }); });
    befehl_eintragen("SIN",
                     [](const QString& kw) { einstellig(kw, [](long double x) { return std::sin(bogenmass(x)); }); });
    befehl_eintragen("COS", befehl_cos);
    // At 90 degrees the computed cosine is tiny but not 0, so the result is a huge finite number
    // and no error.
    befehl_eintragen("TAN", [](const QString& kw) {
        einstellig(kw, [](long double x) { return std::sin(bogenmass(x)) / std::cos(bogenmass(x)); });
    });
    befehl_eintragen("ASIN", [](const QString& kw) {
        einstellig(kw, [](long double x) {
            // asin is defined from -1 to 1 only. The angle returned is in degrees, as with ACOS
            // and ATN.
            if (std::fabs(x) > 1) throw Tmakroausnahme{};
            return gradmass(std::asin(x));
        });
    });
    befehl_eintragen("ACOS", [](const QString& kw) {
        einstellig(kw, [](long double x) {
            if (std::fabs(x) > 1) throw Tmakroausnahme{};
            return gradmass(std::acos(x));
        });
    });
    befehl_eintragen("ATN",
                     [](const QString& kw) { einstellig(kw, [](long double x) { return gradmass(std::atan(x)); }); });
    // This is the square root, not the square: 9 gives 3.
    befehl_eintragen("SQR", [](const QString& kw) {
        einstellig(kw, [](long double x) {
            if (x < 0) throw Tmakroausnahme{};
            return std::sqrt(x);
        });
    });
    // Natural logarithm. 0 is refused along with negative numbers, as its logarithm is minus
    // infinity.
    befehl_eintragen("LOG", [](const QString& kw) {
        einstellig(kw, [](long double x) {
            if (x <= 0) throw Tmakroausnahme{};
            return std::log(x);
        });
    });
    befehl_eintragen("LOG10", [](const QString& kw) {
        einstellig(kw, [](long double x) {
            if (x <= 0) throw Tmakroausnahme{};
            return std::log10(x);
        });
    });
    befehl_eintragen("LOG2", [](const QString& kw) {
        einstellig(kw, [](long double x) {
            if (x <= 0) throw Tmakroausnahme{};
            return std::log2(x);
        });
    });
    // Cuts towards zero and does not round down: -2.7 gives -2.
    befehl_eintragen("INT", [](const QString& kw) { einstellig(kw, [](long double x) { return std::trunc(x); }); });
    befehl_eintragen("RND", befehl_rnd);
    befehl_eintragen("ODD", [](const QString& kw) { paritaet(kw, true); });
    befehl_eintragen("EVEN", [](const QString& kw) { paritaet(kw, false); });
    befehl_eintragen("!", befehl_fakultaet);

    befehl_eintragen("DISTANCE", befehl_distance);
    befehl_eintragen("ANGLE", befehl_angle);
    befehl_eintragen("ROTATE", befehl_rotate);

    // EQ and NE compare the texts, so they also work on words, but "1" and "1.0" count as
    // different.
    befehl_eintragen("EQ", [](const QString& kw) {
        if (!genug(2, kw)) return;
        ergebnis(2, wahrheit_text(wert(1) == wert(0)), true);
    });
    befehl_eintragen("NE", [](const QString& kw) {
        if (!genug(2, kw)) return;
        ergebnis(2, wahrheit_text(wert(1) != wert(0)), true);
    });
    befehl_eintragen("GE",
                     [](const QString& kw) { vergleich(kw, [](long double a, long double b) { return a >= b; }); });
    befehl_eintragen("GT",
                     [](const QString& kw) { vergleich(kw, [](long double a, long double b) { return a > b; }); });
    befehl_eintragen("LE",
                     [](const QString& kw) { vergleich(kw, [](long double a, long double b) { return a <= b; }); });
    befehl_eintragen("LT",
                     [](const QString& kw) { vergleich(kw, [](long double a, long double b) { return a < b; }); });

    befehl_eintragen("AND", [](const QString& kw) { logik(kw, [](int32_t a, int32_t b) { return a & b; }); });
    befehl_eintragen("OR", [](const QString& kw) { logik(kw, [](int32_t a, int32_t b) { return a | b; }); });
    befehl_eintragen("XOR", [](const QString& kw) { logik(kw, [](int32_t a, int32_t b) { return a ^ b; }); });
    // Sets each bit in which the operands agree: 5 and 3 differ in 6, and the complement is -7.
    befehl_eintragen("EQV", [](const QString& kw) { logik(kw, [](int32_t a, int32_t b) { return ~(a ^ b); }); });
    befehl_eintragen("NOT", [](const QString& kw) {
        if (!genug(1, kw)) return;
        // Inverts all bits and is no logical negation: 0 becomes -1 and 1 becomes -2.
        wert(0) = ganz_text(~ganzzahl(0));
    });
}

} // namespace makro
