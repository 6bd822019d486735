/*
 * Evaluates a formula by recursive descent, one method for each grammar level, with token_ as the
 * single token of lookahead. auswerten resets the state, reads the first token and calls ausdruck;
 * the levels below call each other down to primaer, which takes operands and returns to ausdruck
 * for parentheses. No real stack is kept: schieben and reduzieren only count in tiefe_ how many
 * entries a shift-reduce parser would hold. Syntax errors leave by exception, while most math
 * errors just set mathefehler_ and let parsing go on, so a later syntax error is still found.
 */
#include "platform/parser.h"

#include "platform/inidatei_zahlen.h"
#include "platform/zahleingabe.h"

#include <charconv>
#include <cmath>
#include <string>

namespace platform {

namespace {

constexpr int stapelgroesse = 15;
constexpr int zahlenlaenge = 80;

struct Syntaxfehler {
    int code;
};
// "!" where an operand belongs: the evaluation stops with a math error.
struct Abbruch {};

// Letters and digits are ASCII only; an umlaut falls through to Token::falsch.
bool ist_buchstabe(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z');
}
bool ist_ziffer(QChar c) { return c.unicode() >= '0' && c.unicode() <= '9'; }

// Names are compared whole, so SQR and SQRT cannot be confused in any order. A new function needs
// an entry here and a branch in funktion_anwenden, spelled alike.
const char* const funktionen[] = {"ABS", "ATAN", "COS", "EXP", "LN", "ROUND", "SIN", "SQRT", "SQR", "TRUNC"};

} // namespace

// Being noreturn, it lets primaer end its default case without a return value.
[[noreturn]] void TMathParser::syntaxfehler_melden(int code) { throw Syntaxfehler{code}; }

long double TMathParser::pruefen(long double wert)
{
    // An infinite or NaN result is replaced by 0 so that parsing can continue; the flag makes
    // auswerten discard the final value.
    if (!std::isfinite(wert)) {
        mathefehler_ = true;
        return 0;
    }
    return wert;
}

void TMathParser::token_lesen()
{
    const QString& s = ParseString;
    const int n = int(s.size());
    while (position_ < n && s[position_] == QLatin1Char(' ')) ++position_;
    tokenname_.clear();
    tokenwert_ = 0;
    if (position_ >= n) {
        token_ = Token::ende;
        return;
    }
    const QChar c = s[position_];
    if (c == QLatin1Char('!')) {
        ++position_;
        token_ = Token::ausruf;
        return;
    }
    if (ist_ziffer(c) || c == QLatin1Char('.')) {
        const int anfang = position_;
        bool punkt = false;
        // A second point ends the number: "1.2.3" is read as 1.2 and then .3, which auswerten
        // reports as code 4.
        while (position_ < n && (ist_ziffer(s[position_]) || (s[position_] == QLatin1Char('.') && !punkt))) {
            if (s[position_] == QLatin1Char('.')) punkt = true;
            ++position_;
        }
        if (position_ < n && (s[position_] == QLatin1Char('E') || s[position_] == QLatin1Char('e'))) {
            ++position_;
            if (position_ < n && (s[position_] == QLatin1Char('+') || s[position_] == QLatin1Char('-'))) ++position_;
            // At most four exponent digits belong to the number. "1E00012" becomes 1E0001 followed
            // by a separate 2, again code 4.
            for (int k = 0; k < 4 && position_ < n && ist_ziffer(s[position_]); ++k) ++position_;
        }
        QString text = s.mid(anfang, position_ - anfang);
        if (text == QLatin1String(".")) {
            token_ = Token::falsch;
            return;
        }
        // The added zero counts towards the length limit tested below.
        if (text.startsWith(QLatin1Char('.'))) text.prepend(QLatin1Char('0'));
        // The whole text must convert ("1e" or "1e+" do not); extended precision.
        const std::string z = text.toStdString();
        long double v = 0;
        const auto r = std::from_chars(z.data(), z.data() + z.size(), v);
        if (text.size() > zahlenlaenge || r.ec != std::errc() || r.ptr != z.data() + z.size() || !std::isfinite(v)) {
            mathefehler_ = true;
            syntaxfehler_melden(7);
        }
        token_ = Token::zahl;
        tokenwert_ = v;
        return;
    }
    if (ist_buchstabe(c)) {
        const int anfang = position_;
        while (position_ < n && (ist_buchstabe(s[position_]) || ist_ziffer(s[position_]) || s[position_] == QLatin1Char('_')))
            ++position_;
        const QString name = s.mid(anfang, position_ - anfang);
        // Function names and MOD are tested before OnGetVar is asked, so a variable with such a
        // name is never looked up. tokenname_ gets the table's upper-case spelling, which
        // funktion_anwenden relies on.
        for (const char* f : funktionen) {
            if (name.compare(QLatin1String(f), Qt::CaseInsensitive) == 0) {
                token_ = Token::funktion;
                tokenname_ = QLatin1String(f);
                return;
            }
        }
        if (name.compare(QLatin1String("MOD"), Qt::CaseInsensitive) == 0) {
            token_ = Token::mod;
            return;
        }
        long double wert = 0;
        bool gefunden = false;
        // Without a handler gefunden stays false and the name becomes Token::falsch, which primaer
        // reports as code 3.
        if (OnGetVar) OnGetVar(this, name, wert, gefunden);
        if (gefunden) {
            token_ = Token::zahl;
            tokenwert_ = wert;
        } else {
            token_ = Token::falsch;
        }
        return;
    }
    ++position_;
    switch (c.unicode()) {
    case '+': token_ = Token::plus; return;
    case '-': token_ = Token::minus; return;
    case '*': token_ = Token::mal; return;
    case '/': token_ = Token::durch; return;
    case '^': token_ = Token::hoch; return;
    case '(': token_ = Token::auf; return;
    case ')': token_ = Token::zu; return;
    default: token_ = Token::falsch; return;
    }
}

void TMathParser::schieben()
{
    // The count starts at 1, so a number in 12 nested pairs of parentheses reaches exactly 15 at
    // the innermost ")"; a 13th pair fails with code 1.
    if (tiefe_ >= stapelgroesse) syntaxfehler_melden(1);
    ++tiefe_;
    token_lesen();
}

long double TMathParser::ausdruck()
{
    long double wert = term();
    // The loop makes the operators left associative: 8-3-2 is 3. The operator must be saved before
    // schieben replaces token_.
    while (token_ == Token::plus || token_ == Token::minus) {
        const bool plus = token_ == Token::plus;
        schieben();
        const long double rechts = term();
        wert = pruefen(plus ? wert + rechts : wert - rechts);
        reduzieren(3);
    }
    return wert;
}

long double TMathParser::term()
{
    long double wert = faktor();
    while (token_ == Token::mal || token_ == Token::durch) {
        const bool mal = token_ == Token::mal;
        schieben();
        const long double rechts = faktor();
        if (mal) {
            wert = pruefen(wert * rechts);
        } else if (rechts == 0) {
            mathefehler_ = true;
            wert = 0;
        } else {
            wert = pruefen(wert / rechts);
        }
        reduzieren(3);
    }
    return wert;
}

long double TMathParser::faktor()
{
    long double wert = potenz();
    // MOD binds tighter than * and /: 2*7 MOD 4 is 2*3 = 6.
    while (token_ == Token::mod) {
        schieben();
        const long double rechts = potenz();
        // Whole 64-bit operands, halves to the even neighbour; the remainder
        // takes the sign of the left operand.
        const long double a = std::nearbyintl(wert);
        const long double b = std::nearbyintl(rechts);
        // The limits keep both casts to long long in range, and the negated comparisons reject NaN
        // too. Zero is tested after rounding, so 5 MOD 0.5 is a math error.
        if (!(std::fabs(a) < 9.2e18L) || !(std::fabs(b) < 9.2e18L) || b == 0) {
            mathefehler_ = true;
            wert = 0;
        } else {
            wert = static_cast<long double>(static_cast<long long>(a) % static_cast<long long>(b));
        }
        reduzieren(3);
    }
    return wert;
}

long double TMathParser::potenz()
{
    // The sign belongs to the base: -2^2 is (-2)^2, which fails below because the logarithm needs
    // a positive base, even for whole exponents.
    const long double basis = vorzeichen();
    if (token_ != Token::hoch) return basis;
    schieben();
    // Recursion makes the power right associative: 2^3^2 is 2^9 = 512. Each pending "^" keeps two
    // more entries on the counted stack.
    const long double exponent = potenz();
    long double wert = 0;
    if (basis <= 0) {
        mathefehler_ = true;
    } else {
        const long double t = std::log(basis) * exponent;
        if (!(t >= -11356.0L && t <= 11356.0L))
            mathefehler_ = true;
        else
            wert = pruefen(std::exp(t));
    }
    reduzieren(3);
    return wert;
}

long double TMathParser::vorzeichen()
{
    // Just one minus is taken, so "2--3" is 5 but "--3" gives code 3, as primaer accepts no sign.
    if (token_ != Token::minus) return primaer(false);
    schieben();
    const long double wert = -primaer(true);
    reduzieren(2);
    return wert;
}

long double TMathParser::primaer(bool nach_minus)
{
    switch (token_) {
    case Token::zahl: {
        // The value must be copied first: schieben reads the next token, which overwrites
        // tokenwert_. The function name below is saved for the same reason.
        const long double wert = tokenwert_;
        schieben();
        return wert;
    }
    case Token::auf: {
        schieben();
        const long double wert = ausdruck();
        if (token_ != Token::zu) syntaxfehler_melden(6);
        schieben();
        reduzieren(3);
        return wert;
    }
    case Token::funktion: {
        const QString name = tokenname_;
        schieben();
        if (token_ != Token::auf) syntaxfehler_melden(5);
        schieben();
        const long double x = ausdruck();
        if (token_ != Token::zu) syntaxfehler_melden(6);
        schieben();
        // Name, "(", argument and ")" count as four entries and shrink to one, the result.
        reduzieren(4);
        return funktion_anwenden(name, x);
    }
    case Token::ausruf:
        if (nach_minus) syntaxfehler_melden(3);
        // Nothing after the "!" is parsed, so syntaxfehler stays 0 and OnParseError is not called.
        mathefehler_ = true;
        throw Abbruch{};
    default: syntaxfehler_melden(3);
    }
}

long double TMathParser::funktion_anwenden(const QString& name, long double x)
{
    // Arguments outside a function's range yield 0 and set the flag. NaN fails the range
    // comparisons and ends here as well.
    auto fehler = [this] {
        mathefehler_ = true;
        return 0.0L;
    };
    if (name == QLatin1String("ABS")) return std::fabs(x);
    if (name == QLatin1String("ATAN")) return std::atan(x);
    if (name == QLatin1String("COS")) return (x >= -9e18L && x <= 9e18L) ? pruefen(std::cos(x)) : fehler();
    if (name == QLatin1String("EXP")) return (x >= -11356.0L && x <= 11356.0L) ? pruefen(std::exp(x)) : fehler();
    if (name == QLatin1String("LN")) return x > 0 ? pruefen(std::log(x)) : fehler();
    // Halves go to the even neighbour in the default rounding mode: ROUND(2.5) is 2, ROUND(3.5) is
    // 4.
    if (name == QLatin1String("ROUND")) return (x >= -1e9L && x <= 1e9L) ? std::nearbyintl(x) : fehler();
    if (name == QLatin1String("SIN")) return (x >= -9e18L && x <= 9e18L) ? pruefen(std::sin(x)) : fehler();
    if (name == QLatin1String("SQRT")) return x >= 0 ? std::sqrt(x) : fehler();
    if (name == QLatin1String("SQR")) return (x >= -1e2466L && x <= 1e2466L) ? pruefen(x * x) : fehler();
    if (name == QLatin1String("TRUNC")) return (x >= -1e9L && x <= 1e9L) ? std::trunc(x) : fehler();
    return fehler();
}

void TMathParser::auswerten()
{
    position_ = 0;
    tiefe_ = 1; // state 0
    mathefehler_ = false;
    syntaxfehler = 0;
    long double wert = 0;
    try {
        token_lesen();
        wert = ausdruck();
        // A complete expression may be followed by nothing: "2 3" and "(1))" stop here.
        if (token_ != Token::ende) syntaxfehler_melden(4);
    } catch (const Syntaxfehler& f) {
        syntaxfehler = f.code;
    } catch (const Abbruch&) {
        mathefehler_ = true;
    }
    // The handler runs before fehlerhaft and ergebnis are updated; at that moment only
    // syntaxfehler belongs to this run.
    if (syntaxfehler != 0 && OnParseError) OnParseError(this, syntaxfehler);
    fehlerhaft = syntaxfehler != 0 || mathefehler_;
    ergebnis = fehlerhaft ? 0 : wert;
}

QString eingabetext(double wert)
{
    // Fixed form down to 0.00001, one place further than the general form.
    QString t = zahl_als_text(wert, 15, -5);
    const qsizetype e = t.indexOf(QLatin1Char('E'));
    if (e < 0) return t;
    // Index of the first exponent digit, after an optional minus. For "1E-7" it is 3, one digit
    // remains, and the text becomes "1E-07".
    const qsizetype ziffern = e + 1 + (e + 1 < t.size() && t[e + 1] == QLatin1Char('-') ? 1 : 0);
    if (t.size() - ziffern == 1) t.insert(ziffern, QLatin1Char('0'));
    return t;
}

void eingabeberechnen(QString& text)
{
    const std::optional<double> wert = formel_lesen(text);
    // The formula is overwritten either way; a caller that still needs it must keep a copy.
    text = wert ? eingabetext(*wert) : QStringLiteral("0");
}

} // namespace platform
