// The overview rulers: tick spacings per unit and scale, the ticks laid
// from the coordinate origin, and the labels.

#include "layers_views_print/uebersichtslineal.h"

#include "platform/system.h"
#include "testumgebung.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using druck::linealstriche;
using druck::uebersichtsteilung;

TEST(Uebersichtslineal, TeilungenJeEinheitUndMassstab)
{
    // z is millimetres on paper per pixel, and schritt is the length in the unit that one major
    // spacing (grob) covers.
    struct Fall {
        const char* name;
        double z, massstab;
        int einheit;
        double faktor;
        bool dezimal;
        double fein, mittel, grob;
        long double schritt;
    };
    // Second row: 10 m = 10000 mm is 100 mm on paper at 1:100, so 100 pixels. Decimal divisions
    // split the major spacing into 10 fine parts, fractions into 16. With fractions, 1/8 inch
    // would give 31.75 pixels and is passed over for 1/4 inch = 63.5.
    const Fall faelle[] = {
        {"mm 1:100", 1, 100, 1, 1, true, 10, 50, 100, 10000},
        {"m 1:100", 1, 100, 3, 0.001, true, 10, 50, 100, 10},
        {"Inch decimal 1:1", 0.1, 1, 5, 1, true, 2.54, 12.7, 25.4, 0.1},
        {"Inch fractions 1:1", 0.1, 1, 5, 1, false, 63.5 / 16, 31.75, 63.5, 0.25},
        // Exact lengths: a foot is 304.8 mm, a yard 914.4 mm.
        {"Feet decimal 1:1", 1, 1, 6, 1, true, 3.048, 15.24, 30.48, 0.1},
        {"Yard decimal 1:1", 1, 1, 7, 1, true, 9.144, 45.72, 91.44, 0.1},
        {"Feet fractions 1:1", 1, 1, 6, 1, false, 304.8 / 8 / 16, 304.8 / 16, 304.8 / 8, 0.125},
    };
    for (const Fall& f : faelle) {
        const auto t = uebersichtsteilung(f.z, f.massstab, f.einheit, f.faktor, f.dezimal);
        EXPECT_NEAR(t.fein, f.fein, 1e-9) << f.name;
        EXPECT_NEAR(t.mittel, f.mittel, 1e-9) << f.name;
        EXPECT_NEAR(t.grob, f.grob, 1e-9) << f.name;
        EXPECT_NEAR(double(t.schritt), double(f.schritt), 1e-12) << f.name;
    }
    EXPECT_DOUBLE_EQ(druck::einheitenlaenge_mm(6), 304.8);
    EXPECT_DOUBLE_EQ(druck::einheitenlaenge_mm(7), 914.4);
    // A view without scale draws nothing instead of looping.
    EXPECT_EQ(uebersichtsteilung(0, 100, 1, 1, true).grob, 0);
    // A major spacing of 0 stands for a division that cannot be drawn; linealstriche has to answer
    // it with an empty list.
    EXPECT_TRUE(linealstriche(uebersichtsteilung(0, 100, 1, 1, true), 0, 0, 500).empty());
}

TEST(Uebersichtslineal, StricheZaehlenVomNullpunkt)
{
    const auto t = uebersichtsteilung(1, 100, 1, 1, true); // 10 / 50 / 100 px, 10000 mm
    // Origin 250 px into a 500 px ruler.
    const auto striche = linealstriche(t, 250, 0, 500);
    std::vector<std::pair<long, long>> beschriftet;
    int fein = 0;
    // A tick's value follows from its distance to the origin: position 50 is (50 - 250) / 100 = -2
    // major steps, so -20000. Both ends of the ruler are allowed positions, and laenge 4 marks a
    // fine tick.
    for (const auto& s : striche) {
        EXPECT_GE(s.position, 0);
        EXPECT_LE(s.position, 500);
        if (s.beschriftet) beschriftet.emplace_back(std::lround(s.position), std::lround(double(s.wert)));
        if (s.laenge == 4) ++fein;
    }
    const std::vector<std::pair<long, long>> erwartet = {
        {50, -20000}, {150, -10000}, {250, 0}, {350, 10000}, {450, 20000}};
    EXPECT_EQ(beschriftet, erwartet);
    // 0, 10, ..., 500 makes 51, so a fine tick is also listed where a longer one stands.
    EXPECT_EQ(fein, 51);
    EXPECT_EQ(druck::linealbeschriftung(-(-20000.0L), 1, true), QStringLiteral("20000"));

    // Fine ticks 3 pixels apart or closer are left out; a far origin costs no walk.
    const auto eng = uebersichtsteilung(1, 100, 1, 1, true);
    auto dicht = eng;
    dicht.fein = 3;
    for (const auto& s : linealstriche(dicht, -1e9, 0, 300)) EXPECT_NE(s.laenge, 4);
    const auto weit = linealstriche(eng, -1e9, 0, 300);
    ASSERT_FALSE(weit.empty());
    // Fine, middle and major ticks from 0 to 300 at 10, 50 and 100 pixels, both ends included.
    EXPECT_LE(weit.size(), 31u + 7u + 4u);
}

TEST_F(Testumgebung, UebersichtslinealBeschriftungen)
{
    struct Fall {
        long double wert;
        int einheit;
        bool dezimal;
        QString text;
    };
    const Fall faelle[] = {
        {10000, 1, true, QStringLiteral("10000")},
        {0.1L, 5, true, QStringLiteral("0.1")},
        {0.12345L, 6, true, QStringLiteral("0.123")},
        {-0.0L, 1, true, QStringLiteral("0")},
    };
    // Each row is copied because its text, written with a point, is changed to the separator in
    // force.
    for (Fall f : faelle) {
        f.text.replace(QLatin1Char('.'), platform::dezimaltrennzeichen());
        EXPECT_EQ(druck::linealbeschriftung(f.wert, f.einheit, f.dezimal), f.text) << double(f.wert);
    }
    // Fractions come from the shared imperial formatter.
    EXPECT_FALSE(druck::linealbeschriftung(0.25L, 5, false).isEmpty());
}

} // namespace
