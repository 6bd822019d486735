// The one reader of typed numbers: "." and "," alike whatever the locale,
// formulas where a field takes them, and no value for what is no finite
// number.

#include "platform/system.h"
#include "platform/zahleingabe.h"
#include "testumgebung.h"

#include <optional>

class Zahleingabe : public Testumgebung {};

TEST_F(Zahleingabe, KommaUndPunktGleichInJedemGebietsschema)
{
    struct Fall {
        const char* text;
        // Empty optional means the text must be refused, which differs from a value of 0.
        std::optional<double> zahl;   // zahl_lesen
        std::optional<double> formel; // formel_lesen
    };
    const std::optional<double> nichts;
    // Empty text reads as 0, but blanks alone give no value. A second separator is refused, so
    // "1.234,5" does not become 1234.5. In "2*11,25" the comma is decimal: 2 * 11.25 = 22.5, and
    // only the formula reader accepts it. "1e300*1e300" has finite factors but an overflowing
    // product, so it gives nothing.
    const Fall faelle[] = {
        {"12,5", 12.5, 12.5},
        {"12.5", 12.5, 12.5},
        {" -12,5 ", -12.5, -12.5},
        {"+3", 3, 3},
        {",5", 0.5, 0.5},
        {"1,5e3", 1500, 1500},
        {"", 0, 0},
        {"   ", nichts, nichts},
        {"1.234,5", nichts, nichts},
        {"1,2,3", nichts, nichts},
        {"abc", nichts, nichts},
        {"1e400", nichts, nichts},
        {"-1e400", nichts, nichts},
        {"2+3", nichts, 5},
        {"2*11,25", nichts, 22.5},
        {"(1+1)*1.5", nichts, 3},
        {"SQRT(16)", nichts, 4},
        {"1/0", nichts, nichts},
        {"1e300*1e300", nichts, nichts},
        {"2*", nichts, nichts},
    };
    // The whole table runs under both separators with the same expected values, which proves the
    // setting has no influence.
    for (const QChar trenner : {QChar('.'), QChar(',')}) {
        platform::dezimaltrennzeichen_erzwingen(trenner);
        for (const Fall& f : faelle) {
            SCOPED_TRACE(std::string("\"") + f.text + "\" with " + char(trenner.unicode()));
            EXPECT_EQ(platform::zahl_lesen(QString::fromLatin1(f.text)), f.zahl);
            EXPECT_EQ(platform::formel_lesen(QString::fromLatin1(f.text)), f.formel);
        }
    }
}

TEST_F(Zahleingabe, MeldungNenntTextUndFeld)
{
    // The label goes in as "x:" and appears without its colon.
    EXPECT_EQ(platform::keine_zahl_meldung(QStringLiteral("abc"), QStringLiteral("x:")),
              QString::fromUtf8("\u201Eabc\u201C im Feld \u201Ex\u201C ist keine gültige Zahl. Bitte geben Sie eine "
                                "Zahl oder eine Formel ein, z.\u00A0B. 12,5 oder 2*3."));
    EXPECT_TRUE(platform::keine_zahl_meldung(QString()).startsWith(QStringLiteral("Das Feld ist leer.")));
    // A long paste is cut short in the message.
    const QString lang = platform::keine_zahl_meldung(QString(500, QLatin1Char('x')));
    // The limit covers the fixed wording too, so far fewer than the 500 characters can remain.
    EXPECT_LT(lang.size(), 160);
}
