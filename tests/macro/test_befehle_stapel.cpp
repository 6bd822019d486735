// Stack, string and variable keywords.

#include "makrotest.h"

#include <algorithm>

#include "model/programmwerte.h"

using Stapel = Makrotest;

namespace {
struct Fall {
    const char* quelle;
    QStringList stapel;
};
} // namespace

TEST_F(Stapel, StackAndStringResults)
{
    const struct {
        const char* quelle;
        QStringList stapel;
    } faelle[] = {
        {"1 2 3 2 MULTIDUP", {"1", "2", "3", "2", "3"}},
        {"1 2 0 MULTIDUP", {"1", "2"}},
        {"1 2 -3 MULTIDUP", {"1", "2"}},
        {"1 2 2,9 MULTIDUP", {"1", "2", "1", "2"}},
        {"1 2 3 CLEAR 4", {"4"}},
        {"1 DUP", {"1", "1"}},
        {"1 2 POP", {"1"}},
        {"1 2 EXCH", {"2", "1"}},
        {"a b STRADD", {"ab"}},
        {"(a b) (c) STRADD", {"a bc"}},
        {"Hallo 2 LEFTSTR", {"Ha"}},
        {"Hallo 9 LEFTSTR", {"Hallo"}},
        {"Hallo 0 LEFTSTR Hallo -1 RIGHTSTR", {"", ""}},
        {"Hallo 2 3 MIDSTR", {"all"}},
        {"Hallo 0 2 MIDSTR", {"Ha"}},
        {"Hallo 4 9 MIDSTR", {"lo"}},
        {"Hallo 6 1 MIDSTR Hallo 2 -1 MIDSTR", {"", ""}},
        {"Hallo 2 RIGHTSTR", {"lo"}},
        {"Hallo 9 RIGHTSTR", {"Hallo"}},
        {"Hallo x LEFTSTR", {"Hallo"}},
        {"Hallo 1,0 RIGHTSTR", {"Hallo"}},
        {"Hallo x 2 MIDSTR", {"Hallo"}},
        {"Hallo 2 () MIDSTR", {"Hallo"}},
        {"Hallo ll POS", {"3"}},
        {"Hallo z POS", {"0"}},
        {"Hallo () POS", {"0"}},
        {"Hallo LENGTH () LENGTH (Größe) LENGTH", {"5", "0", "5"}},
        {"abc ISTEXT", {"-1"}},
        {"1,5 ISTEXT", {"0"}},
        {"1.5 ISTEXT", {"0"}},
        {"() ISTEXT", {"0"}},
    };
    for (const auto& f : faelle) {
        meldungen.clear();
        EXPECT_EQ(lauf(QString::fromUtf8(f.quelle)), f.stapel) << f.quelle;
        EXPECT_TRUE(meldungen.empty()) << f.quelle;
    }
}

TEST_F(Stapel, TooFewValuesIsErrorOne)
{
    const struct {
        const char* quelle;
        const char* meldung;
        QStringList stapel;
    } faelle[] = {
        // MULTIDUP has already taken its count when it finds too few values.
        {"1 5 MULTIDUP", "Zuwenig Parameter für MULTIDUP", {"1"}},
        {"MULTIDUP", "Zuwenig Parameter für MULTIDUP", {}},
        {"dup", "Zuwenig Parameter für DUP", {}},
        {"POP", "Zuwenig Parameter für POP", {}},
        {"1 EXCH", "Zuwenig Parameter für EXCH", {"1"}},
        {"a STRADD", "Zuwenig Parameter für STRADD", {"a"}},
        {"Hallo 2 MIDSTR", "Zuwenig Parameter für MIDSTR", {"Hallo", "2"}},
        {"3 LEFTSTR", "Zuwenig Parameter für LEFTSTR", {"3"}},
        {"LENGTH", "Zuwenig Parameter für LENGTH", {}},
        {"/x DEF", "Zuwenig Parameter für DEF", {"/x"}},
        {"x MULTIDUP", "Schwerer Fehler bei MULTIDUP", {"x"}},
    };
    for (const auto& f : faelle) {
        meldungen.clear();
        EXPECT_EQ(lauf(QString::fromUtf8(f.quelle)), f.stapel) << f.quelle;
        ASSERT_EQ(meldungen.size(), 1u) << f.quelle;
        EXPECT_EQ(meldungen[0].text, QString::fromUtf8(f.meldung)) << f.quelle;
    }
}

TEST_F(Stapel, DefCreatesAndOverwritesVariables)
{
    EXPECT_EQ(lauf("/Breite 10 DEF BREITE breite"), (QStringList{"10", "10"}));
    // Without the slash the name token is already the value of the variable.
    EXPECT_EQ(lauf("/breite 10 DEF /breite 20 DEF Breite"), QStringList{"20"});
    const auto& w = makro::makrowerte;
    EXPECT_EQ(std::count(w.variablennamen.begin(), w.variablennamen.begin() + w.variablenanzahl, "breite"), 1);
    EXPECT_EQ(lauf("/x 1 DEF x 2 DEF 1"), QStringList{"2"});
    // Two slashes keep one; values are stored as written.
    lauf("//y 1,50 DEF");
    const int y = makro::variable_suchen("/y");
    ASSERT_GE(y, 0);
    EXPECT_EQ(makro::makrowerte.variablenwerte[size_t(y)], "1,50");
    EXPECT_TRUE(meldungen.empty());
}

// Names fold only A-Z: two names that differ in an umlaut's case are two
// variables (and two procedures), while A-Z still fold wherever they stand.
TEST_F(Stapel, NamesFoldOnlyTheLettersAToZ)
{
    const Fall faelle[] = {
        {"/Äpfel 3 DEF äpfel ÄPFEL Äpfel", {"äpfel", "3", "3"}},
        {"/äpfel 1 DEF /Äpfel 2 DEF äpfel Äpfel ÄPFEL", {"1", "2", "2"}},
        {"/ÖL 1 DEF /öl 2 DEF öL Öl", {"2", "1"}},
        {"/Straße 5 DEF STRAßE strasse", {"5", "strasse"}},
        {"/ÆbleÉ 4 DEF æbleé ÆBLEÉ", {"æbleé", "4"}},
        // A name computed at run time and one inside brackets follow the same rule.
        {"/Äpfel 3 DEF Ä pfel STRADD \\VAR EXCH ä PFEL STRADD \\VAR EXCH", {"3", "äPFEL"}},
        {"/Äb 7 DEF x[ÄB] x[äb]", {"x[7]", "x[äb]"}},
        // The unit variable: "EINHEIT" is the same name; its value folds A-Z only.
        {"/EINHEIT CM DEF einheit umrfaktor", {"CM", "0,1"}},
        // Procedures: the label's name folds the same way.
        {"Äpfel CALL 9 # Äpfel# 1 RETURN", {"1", "9"}},
        {"äpfel CALL 9 # Äpfel# 1 RETURN äPFEL# 2 RETURN", {"2", "9"}},
    };
    for (const auto& f : faelle) {
        meldungen.clear();
        EXPECT_EQ(lauf(QString::fromUtf8(f.quelle)), f.stapel) << f.quelle;
        EXPECT_TRUE(meldungen.empty()) << f.quelle;
    }
    // A label that differs in an umlaut's case is another procedure.
    meldungen.clear();
    EXPECT_EQ(lauf(QString::fromUtf8("äpfel CALL # Äpfel# 1 RETURN")), QStringList{});
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_TRUE(meldungen[0].text.startsWith(makro::fehlertext(2, QString::fromUtf8("äpfel"))))
        << meldungen[0].text.toStdString();
}

TEST_F(Stapel, DefOfTheUnitSetsTheDisplayUnit)
{
    auto& pw = model::pw;
    const struct {
        const char* text;
        int code;
        double faktor;
        const char* name;
    } faelle[] = {
        {"cm", 2, 0.1, "cm"},         {"M", 3, 0.001, "m"},        {"Inch", 5, 0.03937, "in"},
        {"feet", 6, 0.0032786, "ft"}, {"YARD", 7, 0.001094, "yd"}, {"miles", 8, 0.0000005399568, "mls"},
        {"km", 4, 0.000001, "km"},    {"mm", 1, 1, "mm"},
    };
    for (const auto& f : faelle) {
        const QString text = QString::fromUtf8(f.text);
        lauf("/einheit " + text + " DEF");
        EXPECT_EQ(pw.einheit, f.code) << f.text;
        EXPECT_EQ(pw.einheitenfaktor, f.faktor) << f.text;
        EXPECT_EQ(pw.einheitenname, QString::fromUtf8(f.name)) << f.text;
        EXPECT_EQ(makro::makrowerte.variablenwerte[size_t(makro::variable_suchen("einheit"))], text);
        EXPECT_EQ(makro::makrowerte.variablenwerte[size_t(makro::variable_suchen("umrfaktor"))],
                  makro::zahl_text(f.faktor));
    }
    // An unknown unit keeps the unit but is stored as written.
    EXPECT_EQ(lauf("/einheit cm DEF /einheit zoll DEF einheit umrfaktor"), (QStringList{"zoll", "0,1"}));
    EXPECT_EQ(pw.einheit, 2);
    EXPECT_EQ(pw.einheitenname, "cm");
}

TEST_F(Stapel, ExchWithTheMarkerReadsAComputedVariableName)
{
    EXPECT_EQ(lauf("/wert1 7 DEF wert 1 STRADD \\VAR EXCH"), QStringList{"7"});
    EXPECT_EQ(lauf("wert 1 STRADD \\var EXCH"), QStringList{"wert1"});
    EXPECT_EQ(lauf("5 wert 1 STRADD \\VAR EXCH"), (QStringList{"5", "wert1"}));
    EXPECT_TRUE(meldungen.empty());
}

// A text doubled in a loop stops the macro at its bound instead of taking all
// memory; texts shared by DUP do not count more than once.
TEST_F(Stapel, JoinedTextsStopAtTheirBound)
{
    QStringList stapel = lauf("a 30 { DUP STRADD }");
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_EQ(meldungen[0].text, QStringLiteral("STRADD: Der Text würde 8.388.608 Zeichen lang, erlaubt sind 4.194.304."));
    ASSERT_FALSE(stapel.isEmpty());
    EXPECT_EQ(stapel.last().size(), 4194304);

    meldungen.clear();
    stapel = lauf("a 21 { DUP STRADD } 60 { DUP b STRADD }");
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_EQ(meldungen[0].text, QStringLiteral("STRADD: Die Texte des Makros würden mehr als 67.108.864 Zeichen belegen."));
    EXPECT_LT(stapel.size(), 40);

    meldungen.clear();
    stapel = lauf("a 21 { DUP STRADD } 100 { DUP } b STRADD LENGTH");
    EXPECT_TRUE(meldungen.empty());
    EXPECT_EQ(stapel.last(), QStringLiteral("2097153"));
}

// Variable names are copies the table keeps: one is at most as long as a
// token, and all of them count against the bound of all texts, as do short
// texts made one by one, which were once left out of it.
TEST_F(Stapel, NamesAndShortTextsCountAgainstTheBoundOfAllTexts)
{
    // 4,096 characters (2^12) and one more.
    lauf("/s a 12 { DUP STRADD } DEF s 1 DEF");
    EXPECT_TRUE(meldungen.empty());
    EXPECT_GE(makro::variable_suchen(QString(4096, 'a')), 0);
    lauf("/s a 12 { DUP STRADD } DEF s b STRADD 2 DEF");
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_EQ(meldungen[0].text, QStringLiteral("DEF: Der Variablenname ist 4.097 Zeichen lang, erlaubt sind 4.096."));
    EXPECT_LT(makro::variable_suchen(QString(4096, 'a') + 'b'), 0);

    const char* faelle[] = {
        // A long name with a counter appended, a new variable each pass.
        "/s a 12 { DUP STRADD } 4000 LEFTSTR DEF /i 0 DEF 20000 { s i STRADD v DEF /i i 1 ADD DEF }",
        // Short pieces of a text piled on the stack.
        "a 12 { DUP STRADD } 20000 { DUP 2 4000 MIDSTR EXCH }",
        // Short values under new short names.
        "/s a 12 { DUP STRADD } 4000 LEFTSTR DEF /i 0 DEF 20000 { n i STRADD s 1 4000 MIDSTR DEF /i i 1 ADD DEF }",
    };
    for (const char* quelle : faelle) {
        meldungen.clear();
        const QStringList s = lauf(QString::fromUtf8(quelle));
        ASSERT_EQ(meldungen.size(), 1u) << quelle;
        EXPECT_TRUE(meldungen[0].text.endsWith(
            QStringLiteral(": Die Texte des Makros würden mehr als 67.108.864 Zeichen belegen.")))
            << meldungen[0].text.toStdString();
        // Stopped at the bound: about 16,700 texts of 4,000 characters.
        const int gehalten = int(s.size()) + makro::makrowerte.variablenanzahl;
        EXPECT_GT(gehalten, 16000) << quelle;
        EXPECT_LT(gehalten, 17000) << quelle;
    }
}
