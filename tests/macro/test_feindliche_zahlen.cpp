// Numbers a hostile macro puts on the stack where a keyword wants an int, a
// count, an index or a layer number: each gives the keyword's error and
// changes nothing, and the stack itself cannot wrap.

#include "makrotest.h"

#include <cmath>
#include <limits>

#include "model/programmwerte.h"
#include "model/projektdaten.h"

using model::pw;

namespace {

struct Fall {
    const char* quelle;
    const char* meldung; // empty: no message
    QStringList stapel;
};

class Feindlichezahlen : public Makrotest {
protected:
    void pruefen(const Fall& f)
    {
        meldungen.clear();
        EXPECT_EQ(lauf(QString::fromUtf8(f.quelle)), f.stapel) << f.quelle;
        if (*f.meldung == 0) {
            EXPECT_TRUE(meldungen.empty()) << f.quelle;
            return;
        }
        ASSERT_EQ(meldungen.size(), 1u) << f.quelle;
        EXPECT_EQ(meldungen[0].text, QString::fromUtf8(f.meldung)) << f.quelle;
    }
};

} // namespace

TEST_F(Feindlichezahlen, TheCheckedConversionRefusesWhatLeavesTheIntRange)
{
    struct {
        long double v;
        bool gut;
        int32_t n;
    } const faelle[] = {
        {0, true, 0},
        {-2.7L, true, -2},
        {2147483647.9L, true, 2147483647},
        {-2147483648.9L, true, std::numeric_limits<int32_t>::min()},
        {2147483648.0L, false, 0},
        {-2147483649.0L, false, 0},
        {1e300L, false, 0},
        {-1e300L, false, 0},
        {std::numeric_limits<long double>::infinity(), false, 0},
        {std::numeric_limits<long double>::quiet_NaN(), false, 0},
    };
    for (const auto& f : faelle) {
        int32_t n = 0;
        EXPECT_EQ(makro::ganz_gekuerzt(f.v, n), f.gut) << double(f.v);
        if (f.gut) {
            EXPECT_EQ(n, f.n) << double(f.v);
        }
    }
}

TEST_F(Feindlichezahlen, KeywordsGiveTheirErrorForHostileNumbers)
{
    pw.ebenenanzeigemodus = 1;
    pw.aktuelle_ebene = 1;
    pw.unterebenenanzeigemodus[1] = 2;
    const QString zeile57 = model::projektdaten.tabelle[57][1];
    const Fall faelle[] = {
        // The negation of the smallest integer overflowed past the bounds check.
        {"-2147483648 x GETPINFO", "Ungültiger Parameter bei GETPINFO", {}},
        {"-58 x GETPINFO", "Ungültiger Parameter bei GETPINFO", {}},
        {"2147483648 x GETPINFO", "Ungültiger Parameter bei GETPINFO", {}},
        {"1E300 0 GETPINFO", "Ungültiger Parameter bei GETPINFO", {}},
        // Layer modes: Int of a value beyond the int range is error 13 and the value stays.
        {"1E300 SETLAYERVISIBLE", "Schwerer Fehler bei SETLAYERVISIBLE", {"1E300"}},
        {"-1E300 SETLAYERVISIBLE", "Schwerer Fehler bei SETLAYERVISIBLE", {"-1E300"}},
        {"2147483648 SETLAYERVISIBLE", "Schwerer Fehler bei SETLAYERVISIBLE", {"2147483648"}},
        {"1E300 SETSUBLAYERVISIBLE", "Schwerer Fehler bei SETSUBLAYERVISIBLE", {"1E300"}},
        {"-2147483648,5 SETSUBLAYERVISIBLE", "", {}},
        {"2147483647 SETLAYERVISIBLE", "", {}},
        {"-1 SETLAYERVISIBLE", "", {}},
        // Counts: one beyond any stack height is too few values, not a wrapped sum.
        {"1 2 3 2147483647 COMBOBOX", "Zuwenig Parameter für COMBOBOX", {"1", "2", "3", "2147483647"}},
        {"a 1E300 MULTIDUP", "Zuwenig Parameter für MULTIDUP", {"a"}},
        {"a -2147483648 MULTIDUP", "", {"a"}},
        {"a 2147483648 { x }", "Schwerer Fehler bei {", {"a", "2147483648"}},
        {"1E300 ROTATE", "Schwerer Fehler bei ROTATE", {"1E300"}},
    };
    for (const auto& f : faelle) pruefen(f);
    EXPECT_EQ(pw.ebenenanzeigemodus, 1);
    EXPECT_EQ(pw.unterebenenanzeigemodus[1], 2);
    EXPECT_EQ(model::projektdaten.tabelle[57][1], zeile57);
}

TEST_F(Feindlichezahlen, AHugeRotationEndsWithinOneTurn)
{
    // Subtracting 360 from 1e20 as a float changes nothing: this never ended.
    pw.koordinatendrehung = 0;
    EXPECT_TRUE(lauf("1E20 ROTATE").isEmpty());
    EXPECT_TRUE(meldungen.empty());
    EXPECT_LE(std::fabs(pw.koordinatendrehung), 360.0f);
}

TEST_F(Feindlichezahlen, AFullStackStopsTheRunInsteadOfWrapping)
{
    // 70000 values left 4464 on a 16-bit height.
    EXPECT_EQ(lauf("70000 { 1 }").size(), makro::stapel_hoechstzahl);
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_EQ(meldungen[0].text, "Schwerer Fehler bei 1");
    EXPECT_EQ(makro::makrowerte.makrofehler, 1);

    meldungen.clear();
    EXPECT_EQ(lauf("65534 { 1 } x DUP").size(), makro::stapel_hoechstzahl);
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_EQ(meldungen[0].text, "Schwerer Fehler bei DUP");
}

TEST_F(Feindlichezahlen, AFullVariableTableRefusesANewNameInsteadOfWrapping)
{
    lauf("/erste 1 DEF");
    auto& w = makro::makrowerte;
    const QString erste = w.variablennamen[0];
    w.variablennamen.resize(65535);
    w.variablenwerte.resize(65535);
    w.variablenanzahl = 65535;
    makro::push("/neu");
    makro::push("2");
    makro::ausfuehren("DEF");
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_EQ(meldungen[0].text, "Schwerer Fehler bei DEF");
    EXPECT_EQ(w.variablenanzahl, 65535);
    EXPECT_EQ(w.variablennamen[0], erste);
    // A variable that exists is still set.
    meldungen.clear();
    makro::entfernen(2);
    makro::push("/erste");
    makro::push("3");
    makro::ausfuehren("DEF");
    EXPECT_TRUE(meldungen.empty());
    EXPECT_EQ(w.variablenwerte[size_t(makro::variable_suchen("erste"))], "3");
}
