// Measure texts: the feet-and-inch-fraction text every display of an English
// unit uses, the texts of dimensions being placed and the area texts.

#include "testumgebung.h"

#include "measure/masstexte.h"
#include "measure/messstrecke.h"
#include "model/laengentext.h"
#include "model/programmwerte.h"
#include "platform/system.h"

using model::pw;

namespace {

// Compares measure texts with tables of expected strings, calling the formatting functions
// directly without running a tool. Those in `messen` take unit, factor, scale and number format
// from the shared settings in `pw`, so a test fills these in before it asks for a text. The
// decimal separator is process-wide state of the platform layer, and the fixture puts it back
// afterwards.
class Masstexte : public Testumgebung {
protected:
    void TearDown() override
    {
        // Two tests force a comma; left in force, it would break later tests that expect texts
        // such as "2.5".
        platform::dezimaltrennzeichen_erzwingen(QLatin1Char('.'));
        Testumgebung::TearDown();
    }
};

TEST_F(Masstexte, FractionTextOfEnglishUnits)
{
    // `wert` counts ten-thousandths of the unit, so 25000 is 2.5. Format 0 rounds to quarters,
    // while format 2 reaches 64ths: 0.2345 * 64 = 15.008 gives 15/64. For feet (6) the rest is
    // turned into inches first: 50416 leaves 0.0416 * 12 = 0.4992, which rounds to two quarters,
    // hence 1/2. A positive fraction without a whole number has a leading blank, a negative one
    // has none.
    struct Fall {
        int64_t wert;
        uint8_t einheit, format;
        const char* text;
    } faelle[] = {
        {0, 5, 0, "0"},
        {30000, 5, 0, "3"},
        {25000, 5, 0, "2 1/2"},
        {21250, 5, 1, "2 1/8"},
        {25000, 5, 3, "2 1/2"},
        {7500, 5, 0, " 3/4"},
        {26250, 5, 0, "2 1/2"},   // 2.5 quarters: half to even
        {28750, 5, 0, "3"},       // 3.5 quarters round up to the whole unit
        {29000, 5, 0, "3"},
        {9000, 5, 0, "1"},
        {29995, 5, 0, "3"},       // carry of a rest of 0.9991 or more
        {30004, 5, 0, "3"},       // cut-off below 0.001
        {12345, 7, 2, "1 15/64"}, // yards in 64ths
        {55000, 6, 0, "5'-6\""},
        {50000, 6, 0, "5'-"},
        {5000, 6, 0, "6\""},
        {50416, 6, 0, "5'- 1/2\""},
        {100, 6, 0, "\""},
        {59995, 6, 0, "6'-"},
        {59900, 6, 0, "6'-"},     // 11.88 inches carry to the next foot, never 5'-12"
        {60000, 6, 0, "6'-"},
        {-7500, 5, 0, "-3/4"},    // signed coordinates keep sign and magnitude
        {-25000, 5, 0, "-2 1/2"},
        {-55000, 6, 0, "-5'-6\""},
        {-5, 5, 0, "0"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.wert);
        EXPECT_EQ(model::laenge_als_bruch_formatieren(f.wert, f.einheit, f.format), QString::fromUtf8(f.text));
    }
}

TEST_F(Masstexte, LengthTextsByUnitFormatAndSwitches)
{
    // `code` is the kind of measure and decides which prefix switches count: with R, D and the
    // diameter sign all on, code 6 shows just R, code 5 the diameter sign and D, and code 2 none
    // of them. Format 4 keeps four decimals here, but two in the screen and area texts below.
    struct Fall {
        const char* name;
        uint8_t einheit, format, englisch_dezimal;
        double laenge;
        int code;
        uint8_t r, d, durchmesser, m, tilde, einheit_zeigen;
        const char* text;
    } faelle[] = {
        {"no decimals, half to even down", 1, 0, 0, 2.5, 2, 0, 0, 0, 0, 0, 0, "2"},
        {"no decimals, half to even up", 1, 0, 0, 3.5, 2, 0, 0, 0, 0, 0, 0, "4"},
        {"two decimals", 1, 2, 0, 1.23456, 2, 0, 0, 0, 0, 0, 0, "1.23"},
        {"architect format keeps four decimals", 1, 4, 0, 1.23456, 2, 0, 0, 0, 0, 0, 0, "1.2346"},
        {"inches as fraction", 5, 0, 0, 2.5, 2, 0, 0, 0, 0, 0, 0, "2 1/2"},
        {"inches as decimal", 5, 1, 1, 2.5, 2, 0, 0, 0, 0, 0, 0, "2.5"},
        {"feet as feet and inches", 6, 0, 0, 5.5, 2, 0, 0, 0, 0, 0, 0, "5'-6\""},
        {"radius prefix", 1, 0, 0, 5, 6, 1, 1, 1, 0, 0, 0, "R5"},
        {"diameter sign before the D", 1, 0, 0, 5, 5, 1, 1, 1, 0, 0, 0, "\u00D8D5"},
        {"all prefixes and the unit", 1, 0, 0, 5, 9, 1, 1, 1, 1, 1, 1, "~M\u00D8D5 mm"},
        {"R only for radii", 1, 0, 0, 5, 2, 1, 1, 1, 0, 0, 0, "5"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        pw.einheit = f.einheit;
        pw.einheitenfaktor = 1;
        pw.massstab = 1;
        pw.einheitenname = QStringLiteral("mm");
        auto& w = pw.bemassungswerte;
        w = {};
        w.nachkommastellen = f.format;
        w.englisch_dezimal = f.englisch_dezimal;
        w.zeichen_r = f.r, w.zeichen_d = f.d, w.zeichen_durchmesser = f.durchmesser, w.zeichen_m = f.m;
        w.zeichen_circa = f.tilde, w.einheit_anzeigen = f.einheit_zeigen;
        EXPECT_EQ(messen::laengenmasstext_bilden(f.code, 10, 20, 10 + f.laenge, 20), QString::fromUtf8(f.text));
    }
    // Two equal points give "0".
    pw.bemassungswerte = {};
    EXPECT_EQ(messen::laengenmasstext_bilden(2, 3, 3, 3, 3), QStringLiteral("0"));
}

// Screen-only measuring: the current settings' format (not the last
// dimension's), the current layer's scale, the user's separator, fractions
// for English units and angles folded to -180..180.
TEST_F(Masstexte, ScreenMeasurementTexts)
{
    // The distance runs from the origin to (x2, y2). As y grows downwards, a point below gives a
    // negative angle: (30, 40) has length 50 and angle -53.13. Exactly 180 stays positive, while
    // (10, 10), at 315 degrees counter-clockwise, becomes -45. The angle takes its decimals from
    // the same format as the length.
    struct Fall {
        const char* name;
        uint8_t einheit, format, englisch;
        double faktor, ebenenmassstab;
        QChar trenner;
        double x2, y2;
        const char* laenge;
        const char* winkel;
    } faelle[] = {
        {"mm, no decimals, down the screen", 1, 0, 0, 1, 0, '.', 30, 40, "50 mm", "-53º"},
        {"layer scale", 1, 0, 0, 1, 2, '.', 30, 40, "100 mm", "-53º"},
        {"m, two decimals, comma", 3, 2, 0, 0.001, 0, ',', 1500, 0, "1,50 mm", "0,00º"},
        {"architect format gives two", 1, 4, 0, 1, 0, '.', 0, -10, "10.00 mm", "90.00º"},
        {"three decimals", 1, 3, 0, 1, 0, '.', -10, 0, "10.000 mm", "180.000º"},
        {"inches as fraction", 5, 0, 0, 1, 0, '.', 2.5, 0, "2 1/2 mm", "0º"},
        {"inches as decimal", 5, 1, 1, 1, 0, '.', 2.5, 0, "2.5 mm", "0.0º"},
        {"up the screen", 1, 0, 0, 1, 0, '.', 10, -10, "14 mm", "45º"},
        {"over 180 folds", 1, 0, 0, 1, 0, '.', 10, 10, "14 mm", "-45º"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        pw.einheit = f.einheit;
        pw.einheitenfaktor = f.faktor;
        pw.massstab = 1;
        // A layer scale of 0 must not wipe out the length: rows with 0 expect the plain distance,
        // the row with 2 twice as much.
        pw.ebenenmassstab[pw.aktuelle_ebene] = f.ebenenmassstab;
        pw.einheitenname = QStringLiteral("mm");
        platform::dezimaltrennzeichen_erzwingen(f.trenner);
        pw.bemassungswerte = {};
        pw.bemassungswerte.nachkommastellen = 3;  // a dimension read last must not matter
        pw.bemassungseinstellungen.nachkommastellen = f.format;
        pw.bemassungseinstellungen.englisch_dezimal = f.englisch;
        const auto t = messen::messstrecke_texte(0, 0, f.x2, f.y2);
        EXPECT_EQ(t.laenge, QString::fromUtf8(f.laenge));
        EXPECT_EQ(t.winkel, QString::fromUtf8(f.winkel));
    }
}

TEST_F(Masstexte, AngleAndArcTexts)
{
    // The angle is asked for with one decimal, yet a whole number of degrees is expected without
    // ".0", unlike the screen texts above, which keep their zeros.
    pw.einheit = 1, pw.einheitenfaktor = 1, pw.massstab = 1;
    pw.bemassungswerte = {};
    pw.bemassungswerte.nachkommastellen = 1;
    pw.bemassungswerte.gradzeichen = 1;
    // Legs to the right and straight up on the screen: 90 degrees.
    EXPECT_EQ(messen::winkelmasstext_bilden(0, 0, 10, 0, 0, -10), QStringLiteral("90\u00BA"));
    // A quarter arc of radius 10 between two radial legs meeting at the origin.
    pw.bemassungswerte.gradzeichen = 0;
    pw.bemassungswerte.nachkommastellen = 2;
    // The first and third points lie 10 from the crossing of the legs and set the radius: 10 * pi
    // / 2 = 15.708. Taking the outer points at 20 would give 31.42.
    EXPECT_EQ(messen::bogenmasstext_bilden(10, 0, 20, 0, 0, -10, 0, -20), QStringLiteral("15.71"));
}

TEST_F(Masstexte, AreaTextsUseOneDecimalSeparator)
{
    // In these rows 10000 stands for one displayed unit: 125000 is 12.5, which format 0 rounds
    // half to even to 12. Format 4 gives two decimals, so 19.7309 becomes 19,73.
    pw.einheitenfaktor = 0.001; // metres
    pw.einheitenname = QStringLiteral("m");
    struct Fall {
        QChar trenner;
        int64_t wert;
        uint8_t format;
        const char* text;
    } faelle[] = {
        {u',', 120000, 4, "12,00 m\u00B2"},
        {u',', 125000, 4, "12,50 m\u00B2"},
        {u'.', 120000, 4, "12.00 m\u00B2"},
        {u',', 197309, 4, "19,73 m\u00B2"},
        {u',', 125000, 0, "12 m\u00B2"},
        {u',', 125000, 1, "12,5 m\u00B2"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.text);
        platform::dezimaltrennzeichen_erzwingen(f.trenner);
        EXPECT_EQ(messen::flaechentext(f.wert, f.format), QString::fromUtf8(f.text));
    }
    platform::dezimaltrennzeichen_erzwingen(u',');
    EXPECT_EQ(messen::umfangtext(180000, 4), QStringLiteral("18,00 m"));
}

} // namespace
