/*
 * Turns text into numbers and numbers into text. zahl_aus_text hands on to zahl_lesen; the other
 * readers trim blanks, check the form strictly and give no value unless the whole text fits.
 * Writing takes the digits from std::to_chars, which like std::from_chars uses "." whatever the
 * locale, and puts in dezimaltrennzeichen() as the separator. zahl_als_text drops trailing zeros,
 * zahl_fest_als_text keeps a fixed number of decimals, and both turn to an exponent when the
 * integer part has more places than the digits allowed.
 */
#include "platform/inidatei_zahlen.h"

#include "platform/system.h"
#include "platform/zahleingabe.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>

namespace platform {

namespace {

bool ist_leer(QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); }

int hexwert(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9') return u - '0';
    if (u >= 'a' && u <= 'f') return u - 'a' + 10;
    if (u >= 'A' && u <= 'F') return u - 'A' + 10;
    return -1;
}

// Checks that t (already with "." as separator, no blanks) is a plain decimal
// number: sign, digits with at most one ".", at least one digit, exponent.
// Returns the text for from_chars (without a leading "+").
std::optional<std::string> zahl_pruefen(const QString& t)
{
    std::string s;
    s.reserve(t.size());
    qsizetype i = 0;
    const qsizetype n = t.size();
    if (i < n && (t[i] == QLatin1Char('+') || t[i] == QLatin1Char('-'))) {
        if (t[i] == QLatin1Char('-')) s += '-';
        ++i;
    }
    int ziffern = 0;
    bool punkt = false;
    for (; i < n; ++i) {
        const char16_t u = t[i].unicode();
        if (u >= '0' && u <= '9') {
            s += char(u);
            ++ziffern;
        } else if (u == '.' && !punkt) {
            s += '.';
            punkt = true;
        } else {
            break;
        }
    }
    // ".", "-" and "e5" end here; "5." and ".5" pass.
    if (ziffern == 0) return std::nullopt;
    if (i < n && (t[i] == QLatin1Char('e') || t[i] == QLatin1Char('E'))) {
        s += 'e';
        ++i;
        if (i < n && (t[i] == QLatin1Char('+') || t[i] == QLatin1Char('-'))) {
            s += char(t[i].unicode());
            ++i;
        }
        int ez = 0;
        for (; i < n && t[i].unicode() >= '0' && t[i].unicode() <= '9'; ++i, ++ez)
            s += char(t[i].unicode());
        // An exponent mark needs a digit: "1e" and "1e+" are refused.
        if (ez == 0) return std::nullopt;
    }
    if (i != n) return std::nullopt;
    return s;
}

std::optional<double> umwandeln(const std::string& s)
{
    double v = 0;
    const auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    // "1e400" passes the check of its form but is out of range for a double and fails here.
    if (r.ec != std::errc() || r.ptr != s.data() + s.size()) return std::nullopt;
    if (!std::isfinite(v)) return std::nullopt;
    return v;
}

QString ohne_leerzeichen(const QString& text)
{
    qsizetype a = 0, e = text.size();
    while (a < e && ist_leer(text[a])) ++a;
    while (e > a && ist_leer(text[e - 1])) --e;
    return text.mid(a, e - a);
}

// Digits and decimal exponent of |wert| rounded to `stellen` significant
// digits: wert = 0.d1d2... * 10^(exponent+1), trailing zeros removed.
void ziffern_zerlegen(double wert, int stellen, std::string& ziffern, int& exponent)
{
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(wert), std::chars_format::scientific, stellen - 1);
    const std::string s(buf, r.ptr);
    const auto epos = s.find('e');
    ziffern.clear();
    for (size_t i = 0; i < epos; ++i)
        if (s[i] != '.') ziffern += s[i];
    // to_chars has already rounded, so the exponent includes a carry: 9.96 with two digits gives
    // "1.0e+01", hence the digit "1" and exponent 1.
    exponent = std::stoi(s.substr(epos + 1));
    while (ziffern.size() > 1 && ziffern.back() == '0') ziffern.pop_back();
}

QString wissenschaftlich(bool negativ, const std::string& ziffern, int exponent, QChar trenner)
{
    QString t;
    if (negativ) t += QLatin1Char('-');
    t += QLatin1Char(ziffern[0]);
    if (ziffern.size() > 1) {
        t += trenner;
        t += QString::fromLatin1(ziffern.data() + 1, qsizetype(ziffern.size() - 1));
    }
    t += QLatin1Char('E');
    t += QString::number(exponent);
    return t;
}

} // namespace

std::optional<int> ganzzahl_aus_text(const QString& text)
{
    const QString t = ohne_leerzeichen(text);
    qsizetype i = 0;
    const qsizetype n = t.size();
    bool negativ = false;
    if (i < n && (t[i] == QLatin1Char('+') || t[i] == QLatin1Char('-'))) {
        negativ = t[i] == QLatin1Char('-');
        ++i;
    }
    bool hex = false;
    if (i < n && (t[i] == QLatin1Char('$') || t[i] == QLatin1Char('x') || t[i] == QLatin1Char('X'))) {
        hex = true;
        ++i;
    } else if (i + 1 < n && t[i] == QLatin1Char('0') && (t[i + 1] == QLatin1Char('x') || t[i + 1] == QLatin1Char('X'))) {
        hex = true;
        i += 2;
    }
    // A sign or prefix alone, such as "-" or "0x", is no number, nor is an empty text.
    if (i >= n) return std::nullopt;
    uint64_t wert = 0;
    if (hex) {
        for (; i < n; ++i) {
            const int h = hexwert(t[i]);
            if (h < 0) return std::nullopt;
            wert = wert * 16 + uint64_t(h);
            // Tested after each digit, so wert stays far below the limit of uint64_t however long
            // the text is.
            if (wert > 0xFFFFFFFFull) return std::nullopt;
        }
        // Hex gives the 32-bit pattern: "$FFFFFFFF" is -1, "-$10" is -16.
        int32_t w = static_cast<int32_t>(static_cast<uint32_t>(wert));
        return negativ ? int(-int64_t(w)) : int(w);
    }
    for (; i < n; ++i) {
        const char16_t u = t[i].unicode();
        if (u < '0' || u > '9') return std::nullopt;
        wert = wert * 10 + (u - '0');
        // One more than the largest int is let through, because "-2147483648" needs it; the test
        // after the loop refuses it without the minus.
        if (wert > 2147483648ull) return std::nullopt;
    }
    if (!negativ && wert > 2147483647ull) return std::nullopt;
    return negativ ? int(-int64_t(wert)) : int(wert);
}

std::optional<double> zahl_aus_text(const QString& text) { return zahl_lesen(text); }

// Takes "." alone as separator, regardless of the locale: "1.5e3" is 1500, "1,5" gives no value.
std::optional<double> zahl_aus_punkttext(const QString& text)
{
    const auto s = zahl_pruefen(ohne_leerzeichen(text));
    if (!s) return std::nullopt;
    return umwandeln(*s);
}

QString zahl_als_text(double wert, int stellen, int kleinster_exponent)
{
    if (!std::isfinite(wert)) return QStringLiteral("0");
    // Negative zero lands here too, so "-0" is never written.
    if (wert == 0) return QStringLiteral("0");
    if (stellen < 1) stellen = 1;
    if (stellen > 17) stellen = 17;
    const QChar trenner = dezimaltrennzeichen();
    std::string z;
    int e = 0;
    ziffern_zerlegen(wert, stellen, z, e);
    const bool negativ = wert < 0;
    // With 15 digits 1e14 is written out and 1e15 becomes "1E15"; below kleinster_exponent the
    // exponent form avoids long rows of zeros.
    if (e > stellen - 1 || e < kleinster_exponent) return wissenschaftlich(negativ, z, e, trenner);
    QString t;
    if (negativ) t += QLatin1Char('-');
    const int n = int(z.size());
    if (e < 0) {
        t += QLatin1Char('0');
        t += trenner;
        // 0.05 has the digit "5" and e = -2, so one zero goes between the separator and the
        // digits.
        t += QString(-e - 1, QLatin1Char('0'));
        t += QString::fromLatin1(z.data(), n);
    } else {
        // 1234.5 has e = 3 and so four places before the separator; 1200 has only the digits "12"
        // and is filled up with zeros.
        const int vor = e + 1;
        for (int i = 0; i < vor; ++i)
            t += QLatin1Char(i < n ? z[size_t(i)] : '0');
        if (n > vor) {
            t += trenner;
            t += QString::fromLatin1(z.data() + vor, n - vor);
        }
    }
    return t;
}

QString zahl_fest_als_text(double wert, int stellen, int dezimalen)
{
    if (!std::isfinite(wert)) return QStringLiteral("0");
    if (stellen < 1) stellen = 1;
    if (stellen > 17) stellen = 17;
    if (dezimalen < 0) dezimalen = 0;
    if (dezimalen > 18) dezimalen = 18;
    const QChar trenner = dezimaltrennzeichen();
    int e = 0;
    if (wert != 0) {
        std::string z;
        ziffern_zerlegen(wert, stellen, z, e);
        // e + 1 is the number of places before the separator: 12345678 with 7 digits has 8 and
        // comes out in exponent form, with the digits 1234568 and exponent 7.
        if (e + 1 > stellen) return wissenschaftlich(wert < 0, z, e, trenner);
    }
    // Round once, at the significant digit or at the last decimal, whichever comes first.
    int genutzt = std::min(dezimalen, stellen - (e + 1));
    if (genutzt < 0) genutzt = 0;
    char buf[400];
    // With 7 digits and 2 decimals, 123456.789 has e = 5, so genutzt is 1 and buf holds
    // "123456.8"; a zero fills the missing decimal below, giving "123456.80".
    const auto r = std::to_chars(buf, buf + sizeof buf, wert, std::chars_format::fixed, genutzt);
    QString t = QString::fromLatin1(buf, r.ptr - buf);
    if (t.startsWith(QLatin1Char('-'))) {
        // "-0.00" is shown as "0.00".
        bool nur_null = true;
        for (qsizetype i = 1; i < t.size(); ++i)
            if (t[i] != QLatin1Char('0') && t[i] != QLatin1Char('.')) nur_null = false;
        if (nur_null) t.remove(0, 1);
    }
    if (dezimalen > 0) {
        // to_chars writes no point for 0 decimals, so it is added before the filling zeros.
        if (genutzt == 0) t += QLatin1Char('.');
        t += QString(dezimalen - genutzt, QLatin1Char('0'));
    }
    // Done last, because the test for "-0.00" above looks for ".".
    t.replace(QLatin1Char('.'), trenner);
    return t;
}

// Replaces each "." in the text, so it suits a single number, not running text.
QString punkt_nach_locale(QString text)
{
    const QChar trenner = dezimaltrennzeichen();
    if (trenner != QLatin1Char('.')) text.replace(QLatin1Char('.'), trenner);
    return text;
}

} // namespace platform
