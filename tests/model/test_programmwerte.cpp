/*
 * Checks the global value block pw: the sizes of its arrays, its growing point buffers and two
 * ways of resetting it. Assigning a new Tprogrammwerte gives the default values, and the light
 * reset gives the same values while keeping the memory of the buffers.
 */
#include "testumgebung.h"

#include "model/programmwerte.h"
#include "platform/zustand_leicht.h"

using namespace model;

class Programmwerte : public Testumgebung {};

TEST_F(Programmwerte, ArraysAreOneBasedWithTheirSizes)
{
    EXPECT_EQ(pw.ansichten.size(), 37u);
    EXPECT_EQ(pw.ansichtsnamen.size(), 37u);
    // Numbers 1 to 64 need 65 entries, since index 0 is left over.
    EXPECT_EQ(pw.ebenennamen.size(), 65u);
    EXPECT_EQ(pw.unterebenennamen.size(), 65u);
    EXPECT_EQ(pw.unterebenennamen[64].size(), 65u);
    EXPECT_EQ(pw.ebenensichtbarkeit.size(), 4161u);
    EXPECT_EQ(pw.stiftbreiten.size(), 25u);
    EXPECT_EQ(pw.farbpalette.size(), 46u);
    EXPECT_GE(pw.polygonpunkte_x.groesse(), 32769);
}

TEST_F(Programmwerte, PointBuffersGrowInsteadOfOverflowing)
{
    pw.polygonpunkte_x[40000] = 7.5;
    EXPECT_EQ(pw.polygonpunkte_x[40000], 7.5);
    EXPECT_GT(pw.polygonpunkte_x.groesse(), 40000);
    // A negative or absurd index lands in a scratch cell, not in memory of others.
    pw.polygonpunkte_y[-3] = 1;
    pw.polygonpunkte_y[Tpuffer<double>::hoechster_index + 1] = 2;
    // The 1 written to index -3 above does not come back: reading outside the range gives 0.
    EXPECT_EQ(pw.polygonpunkte_y.lesen(-3), 0.0);
    EXPECT_EQ(pw.polygonpunkte_y.lesen(100000000), 0.0);
}

TEST_F(Programmwerte, ResetGivesAFreshBlock)
{
    pw.objektanzahl = 12;
    pw.gruppenname = "x";
    pw.polygonpunkte_x[5] = 3;
    pw = Tprogrammwerte{};
    EXPECT_EQ(pw.objektanzahl, 0);
    EXPECT_TRUE(pw.gruppenname.isEmpty());
    EXPECT_EQ(pw.polygonpunkte_x[5], 0.0);
    // The defaults are not all zero, so clearing the block bytewise would not be a substitute.
    EXPECT_EQ(pw.zoomfaktor, 1.0);
}

// What the fuzz harnesses reset with before every input: the values of a
// fresh block, in the buffers the block already has.
TEST_F(Programmwerte, LightResetGivesAFreshBlockAndKeepsTheBuffers)
{
    pw.objektanzahl = 12;
    pw.gruppenname = "x";
    pw.polygonpunkte_x[40000] = 2;
    pw.polygonpunkte_x[5] = 3;
    pw.fliesstext_zeilen[3] = "z";
    pw.zoomfaktor = 4;
    // The address is taken after the write to 40000, because growing may move the buffer.
    const double* puffer = pw.polygonpunkte_x.daten();
    platform::alle_zustaende_leicht_zuruecksetzen();
    EXPECT_EQ(pw.objektanzahl, 0);
    EXPECT_TRUE(pw.gruppenname.isEmpty());
    // The size falls back to that of a fresh block although the memory below it stays the same.
    EXPECT_EQ(pw.polygonpunkte_x.groesse(), Tprogrammwerte{}.polygonpunkte_x.groesse());
    EXPECT_EQ(pw.polygonpunkte_x.lesen(5), 0.0);
    EXPECT_EQ(pw.polygonpunkte_x.lesen(40000), 0.0);
    EXPECT_TRUE(pw.fliesstext_zeilen.lesen(3).isEmpty());
    EXPECT_EQ(pw.zoomfaktor, 1.0);
    EXPECT_EQ(pw.polygonpunkte_x.daten(), puffer);
}
