// Arithmetic, functions, comparisons, logic and the geometry keywords.

#include "makrotest.h"

#include "model/programmwerte.h"

namespace {

// One macro run and the stack it must leave, bottom value first, so "5 DEC 5 INC 5 NEG" leaves 4,
// 6, -5.
struct Fall {
    const char* quelle;
    // Compared as text, not as numbers: "2,50 1 MAX" has to give "2,5", which also pins how a
    // result is written.
    QStringList stapel;
};

} // namespace

using Rechnen = Makrotest;

// Input takes point and comma alike, results are written with a comma, and FORMAT writes a point
// even here.
TEST_F(Rechnen, ResultsUnderAGermanLocale)
{
    // Truth is -1 and falsehood 0. EQ compares text, so "1 1,0 EQ" is 0 although GE and LE,
    // comparing numbers, both give -1. ROUND takes halves to the even neighbour (2,5 to 2, 3,5 to
    // 4), and so does the parity test: 3,5 counts as 4 and is even. INT and "!" cut towards zero
    // instead. The factorial of -65366 is that of 170, because -65366 + 65536 = 170. EQV is the
    // complement of XOR: 5 XOR 3 is 6, its complement -7.
    const Fall faelle[] = {
        {"2 3 SUB", {"-1"}},
        {"7 2 DIV", {"3,5"}},
        {"1 3 DIV", {"0,333333333333333"}},
        {"1.5 1,5 ADD", {"3"}},
        {"2,5 4 MUL", {"10"}},
        {"7 2 IDIV", {"3"}},
        {"-7 2 IDIV", {"-3"}},
        {"7 2 MOD", {"1"}},
        {"-7 2 MOD", {"-1"}},
        {"7,5 2 MOD", {"1"}},
        {"2,50 1 MAX", {"2,5"}},
        {"1 2,50 MAX", {"2,5"}},
        {"3 3,0 MIN", {"3"}},
        {"-1 2 MIN", {"-1"}},
        {"3,14159 2 ROUND", {"3,14"}},
        {"1234,5 -2 ROUND", {"1200"}},
        {"2,5 0 ROUND", {"2"}},
        {"3,5 0 ROUND", {"4"}},
        {"3,14159 2 FORMAT", {"3.14"}},
        {"2 3 FORMAT", {"2.000"}},
        {"1234567,5 0 FORMAT", {"1234568"}},
        {"-2,7 ABS", {"2,7"}},
        {"5 DEC 5 INC 5 NEG", {"4", "6", "-5"}},
        {"90 COS", {"0"}},
        {"270 COS", {"0"}},
        {"90 SIN", {"1"}},
        {"0 COS", {"1"}},
        {"45 TAN", {"1"}},
        {"1 ASIN -1 ACOS 1 ATN", {"90", "180", "45"}},
        {"16 SQR", {"4"}},
        {"1 LOG 1000 LOG10 8 LOG2", {"0", "3", "3"}},
        {"-2,7 INT 2,7 INT", {"-2", "2"}},
        {"0 RND", {"0"}},
        {"3 ODD 2,5 ODD 3,5 EVEN", {"-1", "0", "-1"}},
        {"abc ODD", {"Error"}},
        {"abc EVEN 1 2 ADD", {"Error", "3"}},
        {"5 !", {"120"}},
        {"0 !", {"1"}},
        {"5,9 !", {"120"}},
        // The count is taken modulo 65536.
        {"65536 ! 65539 !", {"1", "6"}},
        {"-65366 !", {"7,25741561530799E306"}},
        {"1 1,0 EQ", {"0"}},
        {"1 1,0 GE", {"-1"}},
        {"1 1,0 LE", {"-1"}},
        {"abc abc EQ Abc abc NE", {"-1", "-1"}},
        {"1 2 GT 1 2 LT", {"0", "-1"}},
        {"-1 0 AND", {"0"}},
        {"-1 0 OR", {"-1"}},
        {"5 3 XOR", {"6"}},
        {"5 3 EQV", {"-7"}},
        {"-1 NOT 0 NOT 1 NOT", {"0", "-1", "-2"}},
        {"0 0 3 4 DISTANCE", {"5"}},
        {"0 0 1 1 ANGLE", {"45"}},
        {"0 0 0 1 ANGLE", {"90"}},
        {"0 0 -1 0 ANGLE", {"180"}},
        {"0 0 0 -1 ANGLE", {"270"}},
        {"2 2 2 2 ANGLE", {"0"}},
        {"1 2 add 1 2 Add 1 2 ADD", {"3", "3", "3"}},
        {"1 1000000 DIV 1000000 1000000000 MUL", {"1E-6", "1E15"}},
        // Whole numbers at the edges of their plain digits.
        {"999999999999998 1 ADD -999999999999998 1 SUB 0123 -0 ADD +5 1 ADD",
         {"999999999999999", "-999999999999999", "123", "6"}},
        {"999999999999999 1 ADD 1234567890123456 0 ADD 2,5 2 MUL", {"1E15", "1,23456789012346E15", "5"}},
    };
    for (const auto& f : faelle) {
        // Messages pile up across runs, so each row starts with an empty list.
        meldungen.clear();
        EXPECT_EQ(lauf(QString::fromUtf8(f.quelle)), f.stapel) << f.quelle;
        EXPECT_TRUE(meldungen.empty()) << f.quelle;
    }
}

TEST_F(Rechnen, EnglishLocaleWritesAPoint)
{
    // Has to come before the runs, since they write their results with this sign. FORMAT gives the
    // same text as under the comma.
    platform::dezimaltrennzeichen_erzwingen(QLatin1Char('.'));
    EXPECT_EQ(lauf("7 2 DIV"), QStringList{"3.5"});
    EXPECT_EQ(lauf("3,14159 2 FORMAT"), QStringList{"3.14"});
}

// A failing keyword leaves its operands on the stack and nothing after it runs: in "1 0 DIV 5" the
// 5 is never pushed. The exception is "!", which puts -1 in place of its operand. Messages name
// the keyword in capitals even when the macro wrote "add".
TEST_F(Rechnen, ErrorsNameTheKeywordAndStopTheRun)
{
    // Only a divisor written "0" gets the division message; "0,0" and an empty text get the
    // general one. For "!", -65365 wraps to 171, the first factorial too large for a double.
    const struct {
        const char* quelle;
        const char* meldung;
        QStringList stapel;
    } faelle[] = {
        {"1 0 DIV 5", "Divison durch 0 bei DIV", {"1", "0"}},
        {"1 0 IDIV", "Divison durch 0 bei IDIV", {"1", "0"}},
        {"1 0 MOD", "Divison durch 0 bei MOD", {"1", "0"}},
        {"1 0,0 DIV", "Schwerer Fehler bei DIV", {"1", "0,0"}},
        {"1 () DIV", "Schwerer Fehler bei DIV", {"1", ""}},
        {"abc ABS", "Schwerer Fehler bei ABS", {"abc"}},
        {"1 add", "Zuwenig Parameter für ADD", {"1"}},
        {"DIV", "Zuwenig Parameter für DIV", {}},
        {"1 2 3 DISTANCE", "Zuwenig Parameter für DISTANCE", {"1", "2", "3"}},
        {"1 EQ", "Zuwenig Parameter für EQ", {"1"}},
        {"2 ASIN", "Schwerer Fehler bei ASIN", {"2"}},
        {"-1 SQR", "Schwerer Fehler bei SQR", {"-1"}},
        {"0 LOG", "Schwerer Fehler bei LOG", {"0"}},
        {"-1 LOG10", "Schwerer Fehler bei LOG10", {"-1"}},
        {"1,0 1 AND", "Schwerer Fehler bei AND", {"1,0", "1"}},
        {"1.5 NOT", "Schwerer Fehler bei NOT", {"1.5"}},
        {"() 1 OR", "Schwerer Fehler bei OR", {"", "1"}},
        {"1E300 1E300 MUL", "Schwerer Fehler bei MUL", {"1E300", "1E300"}},
        {"171 !", "Ungültiger Parameter bei !", {"-1"}},
        {"-1 !", "Ungültiger Parameter bei !", {"-1"}},
        {"-65365 !", "Ungültiger Parameter bei !", {"-1"}},
        {"x !", "Ungültiger Parameter bei !", {"-1"}},
        {"a 1 GT", "Schwerer Fehler bei GT", {"a", "1"}},
    };
    for (const auto& f : faelle) {
        meldungen.clear();
        EXPECT_EQ(lauf(QString::fromUtf8(f.quelle)), f.stapel) << f.quelle;
        // ASSERT rather than EXPECT, because the next lines read element 0.
        ASSERT_EQ(meldungen.size(), 1u) << f.quelle;
        EXPECT_EQ(meldungen[0].text, QString::fromUtf8(f.meldung)) << f.quelle;
        EXPECT_EQ(meldungen[0].art, platform::Meldungsart::fehler);
        EXPECT_EQ(makro::makrowerte.makrofehler, 1) << f.quelle;
    }
}

// The digit count is dropped and the value stays as written, without a message, whichever of the
// two is not a number.
TEST_F(Rechnen, FormatKeepsAValueItCannotConvert)
{
    EXPECT_EQ(lauf("abc 2 FORMAT"), QStringList{"abc"});
    EXPECT_EQ(lauf("1,5 x FORMAT"), QStringList{"1,5"});
    EXPECT_TRUE(meldungen.empty());
}

TEST_F(Rechnen, RandomNumbersStayBelowTheRange)
{
    QString quelle;
    // All 200 draws go into one macro, so a single run returns them together as its stack.
    for (int i = 0; i < 200; ++i) quelle += QStringLiteral("6 RND ");
    for (const QString& s : lauf(quelle)) {
        const int r = s.toInt();
        EXPECT_TRUE(r >= 0 && r < 6) << s.toStdString();
    }
    // A range below 1 leaves 0 as the only result.
    EXPECT_EQ(lauf("-5 RND 0,4 RND"), (QStringList{"0", "0"}));
}

TEST_F(Rechnen, RotateAddsWrapsAndResetsAndKeepsTheCursorPoint)
{
    auto& pw = model::pw;
    // 200 + 200 = 400 wraps to 40.
    lauf("200 ROTATE 200 ROTATE");
    EXPECT_FLOAT_EQ(pw.koordinatendrehung, 40);
    // From 40 the sum goes to -260 and then -560, which wraps to -200: the remainder keeps its
    // sign and is not moved into 0 to 360.
    lauf("-300 ROTATE -300 ROTATE");
    EXPECT_FLOAT_EQ(pw.koordinatendrehung, -200);
    // Zero resets the angle instead of adding nothing.
    lauf("0 ROTATE");
    EXPECT_FLOAT_EQ(pw.koordinatendrehung, 0);

    // A non-number stays on the stack and changes nothing.
    pw.koordinatendrehung = 15;
    EXPECT_EQ(lauf("abc ROTATE"), QStringList{"abc"});
    EXPECT_FLOAT_EQ(pw.koordinatendrehung, 15);
    EXPECT_TRUE(meldungen.empty());

    // The cursor variables keep naming the same point of the sheet: the
    // point (10, 0) seen in a system turned by 90 degrees lies at (0, -10).
    pw.koordinatendrehung = 0;
    pw.nullpunkt_x = 100;
    pw.nullpunkt_y = 50;
    pw.einheitenfaktor = 1;
    pw.massstab = 1;
    auto& w = makro::makrowerte;
    // The run is made step by step here because the cursor variables have to be set after the
    // fresh start and before the main loop. The command chain takes no argument and so needs the
    // program stored first.
    w.programm = makro::quelltext_zerlegen("90 ROTATE");
    w.befehlskette = makro::befehlskette_bilden();
    makro::frischer_start();
    makro::variable_setzen("cursorx", "10");
    makro::variable_setzen("cursory", "0");
    makro::hauptschleife();
    EXPECT_FLOAT_EQ(pw.koordinatendrehung, 90);
    const auto lesen = [&](const char* n) {
        return QString(w.variablenwerte[size_t(makro::variable_suchen(n))]).replace(',', '.').toDouble();
    };
    // A tolerance is needed since the cosine of 90 degrees is not exactly zero in floating point.
    EXPECT_NEAR(lesen("cursorx"), 0, 1e-9);
    EXPECT_NEAR(lesen("cursory"), -10, 1e-9);
    EXPECT_TRUE(meldungen.empty());
}
