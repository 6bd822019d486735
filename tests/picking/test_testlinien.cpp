// The generator of test lines: where they land and that one undo removes them.

#include "testumgebung.h"

#include "model/objektspeicher.h"
#include "model/programmwerte.h"
#include "picking/testlinien.h"
#include "platform/oberflaeche.h"

using model::pw;

// Generates crosses of two strokes, one cross per row and column, and checks their position,
// colour and undo step. At zoom 0.5 a cross of 7 by 5 pixels measures 3.5 by 2.5 world units, and
// each further column or row shifts it by one pixel, or 0.5 units. The last cross therefore begins
// at x = 100 + 3 * 0.5 = 101.5 and y = -20 + 2 * 0.5 = -19. Three rows of four crosses make 3 * 4
// * 2 = 24 records, and event processing runs once per row.
TEST_F(Testumgebung, TestlinienLandenInAnsichtseinheitenUndGehenMitEinemSchritt)
{
    model::objektspeicher_initialisieren();
    model::schritte_zuruecksetzen();
    pw.zoomfaktor = 0.5;
    pw.versatz_x = 100;
    pw.versatz_y = -20;
    pw.linienfarbe = 0x123456;
    int zeilen = 0;
    platform::oberflaeche().ereignisse_verarbeiten = [&] { ++zeilen; };
    picking::testlinien_erzeugen(3, 4);
    EXPECT_EQ(zeilen, 3);
    ASSERT_EQ(pw.einfuegeposition, 24);
    const auto* erste = model::linie_datensatz(1);
    ASSERT_NE(erste, nullptr);
    EXPECT_DOUBLE_EQ(erste->x1, 100);
    EXPECT_DOUBLE_EQ(erste->y1, -20);
    EXPECT_DOUBLE_EQ(erste->x2, 103.5);
    EXPECT_DOUBLE_EQ(erste->y2, -17.5);
    EXPECT_EQ(erste->farbe, 0x123456u);
    const auto* letzte = model::linie_datensatz(24); // row 2, column 3, second stroke
    EXPECT_DOUBLE_EQ(letzte->x1, 101.5);
    EXPECT_DOUBLE_EQ(letzte->y1, -20 + 3.5);
    EXPECT_DOUBLE_EQ(letzte->x2, 105);
    EXPECT_DOUBLE_EQ(letzte->y2, -19);
    for (int32_t p = 1; p <= 24; ++p) EXPECT_TRUE(model::objekt_aktuell(p));
    model::schritt_zurueck();
    for (int32_t p = 1; p <= pw.einfuegeposition; ++p) EXPECT_FALSE(model::objekt_aktuell(p));
}

TEST_F(Testumgebung, TestlinienHoerenAufWennDerSpeicherVollIst)
{
    model::objektspeicher_initialisieren();
    model::schritte_zuruecksetzen();
    // The call asks for 40 * 1000 * 2 = 80000 strokes, more than this limit admits, so the
    // generator has to stop part-way.
    model::speicher.wachstumsgrenze = 70000;
    picking::testlinien_erzeugen(40, 1000);
    EXPECT_LT(pw.einfuegeposition, 70000);
    EXPECT_GT(pw.einfuegeposition, 0);
    // What was written before the stop must carry the current step, so that it still belongs to
    // one undo. ASSERT ends the loop at the first mismatch instead of reporting thousands.
    for (int32_t p = 1; p <= pw.einfuegeposition; ++p) ASSERT_EQ(model::undoschritt_lesen(p), pw.undoschritt);
    model::speicher.wachstumsgrenze = 0;
}
