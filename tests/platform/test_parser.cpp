/*
 * Runs formula texts through the parser and checks value, error flag and syntax code. Syntax
 * errors carry a code and reach the error event, while arithmetic errors set the flag and leave
 * the code at 0; both give the result 0. Variables come from an event handler. The last test
 * covers the step from typed text to displayed text, which depends on the decimal separator.
 */
#include "platform/parser.h"
#include "platform/system.h"
#include "testumgebung.h"

#include <cmath>

using platform::TMathParser;

class Formelauswertung : public Testumgebung {};

namespace {

struct Ergebnis {
    bool fehlerhaft;
    long double wert;
    int syntax;
};

// A new parser for each formula, without handlers, so nothing carries over and names of variables
// stay unknown.
Ergebnis rechnen(const QString& formel)
{
    TMathParser p;
    p.ParseString = formel;
    p.auswerten();
    return {p.fehlerhaft, p.ergebnis, p.syntaxfehler};
}

} // namespace

TEST_F(Formelauswertung, GueltigeFormeln)
{
    // MOD binds tighter than *: 2*7 MOD 4 is 2 * 3 = 6, not 14 MOD 4 = 2. Powers group from the
    // right, 2^(3^2) = 512; the other operators from the left. MOD rounds its operands and takes
    // the sign of the dividend.
    struct {
        const char* formel;
        long double wert;
    } faelle[] = {
        {"1+2*3", 7},
        {"(1+2)*3", 9},
        {"7 MOD 4 * 2", 6},
        {"2*7 MOD 4", 6},
        {"10 MOD 7 MOD 2", 1},
        {"-7 MOD 3", -1},
        {"7 mod -3", 1},
        {"7.5 MOD 2", 0}, // 7.5 rounds to 8
        {"2^3^2", 512},
        {"2^-2", 0.25L},
        {"2^0.5", std::sqrt(2.0L)},
        {"10-4-3", 3},
        {"100/10/5", 2},
        {"ROUND(2.5)", 2},
        {"ROUND(3.5)", 4},
        {"TRUNC(-2.7)", -2},
        {"sqrt(16)", 4},
        {"SqR(3)", 9},
        {"ABS(-4.25)", 4.25L},
        {"ATAN(1)*4", std::atan(1.0L) * 4},
        {"COS(0)+SIN(0)", 1},
        {"EXP(0)", 1},
        {"LN(EXP(2))", 2},
        {"1.5e2", 150},
        {"1.5E+2", 150},
        {"2e-1", 0.2L},
        {".5", 0.5L},
        {"2*.5+1", 2},
        {"5.", 5},
        {"  3 *  4 ", 12},
        {"-(2+3)", -5},
        {"2*-3", -6},
        {"2--3", 5},
        {"((((((((((((1))))))))))))", 1},
        {"SQRT(2)/2", std::sqrt(2.0L) / 2},
        {"1e4000/1e3999", 10}, // extended precision holds it
    };
    for (const auto& f : faelle) {
        const Ergebnis e = rechnen(QString::fromLatin1(f.formel));
        EXPECT_FALSE(e.fehlerhaft) << f.formel;
        // The tolerance is relative above 1 and absolute below, so results near 0 do not demand
        // impossible precision.
        EXPECT_NEAR(double(e.wert), double(f.wert), 1e-12 * std::max(1.0, std::fabs(double(f.wert)))) << f.formel;
    }
}

TEST_F(Formelauswertung, RechenfehlerGebenNullOhneSyntaxcode)
{
    // A base must be positive, so even 0^2 fails. -2^2 fails like (-2)^2 because the sign belongs
    // to the base. 0.4 rounds to a divisor of 0.
    const char* faelle[] = {
        "0^2", "-2^2", "(-2)^2", "1/0", "5 MOD 0.4", "SQRT(-1)", "LN(0)", "LN(-3)",
        "ROUND(2e9)", "TRUNC(-2e9)", "EXP(11357)", "10^5000", "!", "2+!", "1/0+2",
        "1e4000*1e4000*1e4000", "COS(1e19)", "1e30 MOD 2",
    };
    for (const char* f : faelle) {
        const Ergebnis e = rechnen(QString::fromLatin1(f));
        EXPECT_TRUE(e.fehlerhaft) << f;
        EXPECT_EQ(e.wert, 0) << f;
        EXPECT_EQ(e.syntax, 0) << f;
    }
}

TEST_F(Formelauswertung, SyntaxfehlerMitCode)
{
    // Code 3 is a missing operand, 4 text left after a complete expression, 5 a missing opening
    // and 6 a missing closing parenthesis, 7 an exponent without digits, 1 too deep nesting. An
    // operand takes one minus sign, so --3 fails though 2--3 is valid.
    struct {
        const char* formel;
        int code;
    } faelle[] = {
        {"", 3},
        {"1 2", 4},
        {"1)", 4},
        {"(1", 6},
        {"(1 2)", 6},
        {"SIN 3", 5},
        {"SQRTX(4)", 3},
        {"1.2.3", 4},
        {"--3", 3},
        {"-!", 3},
        {"2*", 3},
        {"+3", 3},
        {"2^", 3},
        {".", 3},
        {"3 # 4", 4},
        {"1e", 7},
        {"1e+", 7},
        {"(((((((((((((1)))))))))))))", 1},
        {"2x", 4},
        {"MOD 3", 3},
        {"3 ^ 2 ,5", 4},
    };
    for (const auto& f : faelle) {
        // None of the expected codes is 0, so a handler that was not called is noticed.
        int gemeldet = 0;
        TMathParser p;
        p.OnParseError = [&](TMathParser*, int code) { gemeldet = code; };
        p.ParseString = QString::fromLatin1(f.formel);
        p.auswerten();
        EXPECT_TRUE(p.fehlerhaft) << f.formel;
        EXPECT_EQ(p.ergebnis, 0) << f.formel;
        EXPECT_EQ(p.syntaxfehler, f.code) << f.formel;
        EXPECT_EQ(gemeldet, f.code) << f.formel;
    }
}

TEST_F(Formelauswertung, VariablenUeberDasEreignis)
{
    TMathParser p;
    QString gefragt;
    // The handler leaves gefunden alone for names it does not know, and the formula then fails.
    p.OnGetVar = [&](TMathParser*, const QString& name, long double& wert, bool& gefunden) {
        gefragt = name;
        if (name.compare(QLatin1String("breite"), Qt::CaseInsensitive) == 0) {
            wert = 2.5;
            gefunden = true;
        }
    };
    p.ParseString = QStringLiteral("Breite_*2");
    p.auswerten();
    EXPECT_TRUE(p.fehlerhaft); // "Breite_" is a different name
    EXPECT_EQ(gefragt, QStringLiteral("Breite_"));
    p.ParseString = QStringLiteral("Breite*2");
    p.auswerten();
    EXPECT_FALSE(p.fehlerhaft);
    EXPECT_EQ(p.ergebnis, 5);
    // A fresh evaluation forgets the previous error.
    p.ParseString = QStringLiteral("1/0");
    p.auswerten();
    EXPECT_TRUE(p.fehlerhaft);
    p.ParseString = QStringLiteral("1/4");
    p.auswerten();
    EXPECT_FALSE(p.fehlerhaft);
    EXPECT_EQ(p.ergebnis, 0.25L);
}

TEST_F(Formelauswertung, EingabeberechnenSchreibtErgebnisOderNull)
{
    struct {
        QChar trenner;
        const char* ein;
        const char* aus;
    } faelle[] = {
        {'.', "2*3", "6"},      {'.', "1/3", "0.333333333333333"},
        {',', "1/4", "0,25"},   {',', "abc", "0"},
        {'.', "2*(3+4)", "14"}, {'.', "1/0", "0"},
        {'.', "1e300*1e300", "0"}, // fits in extended, not in a double
        {'.', "0.00001", "0.00001"}, {'.', "-0.000012", "-0.000012"}, {'.', "0.000009", "9E-06"},
        {'.', "123456789012345678", "1.23456789012346E17"}, {'.', "999999999999999", "999999999999999"},
    };
    for (const auto& f : faelle) {
        // Set before evaluating because it decides how the result is written. Numbers get up to 15
        // significant digits and switch to an exponent when too large or too small; failures and
        // values beyond double become "0".
        platform::dezimaltrennzeichen_erzwingen(f.trenner);
        QString t = QString::fromLatin1(f.ein);
        platform::eingabeberechnen(t);
        EXPECT_EQ(t, QString::fromLatin1(f.aus)) << f.ein;
    }
}
