// The printer page against the sheet and the unprintable margins.

#include "mainwindow/druckerseite.h"
#include "input/fensterwerte.h"
#include "model/programmwerte.h"
#include "testumgebung.h"

using model::pw;

namespace {

// Checks how a printer's page is turned into the four unprintable margins and, where the sheet
// follows the printer, into the sheet size itself. The tests put a sheet size into pw, hand over a
// page or nullopt for no printer, and read the result from the global fensterwerte. Since that
// state carries over between calls, the order of steps inside the last test matters.
class FensterDruckerseite : public Testumgebung {};

// The offsets give margins of 4 left, 210 - 200 - 4 = 6 right, 6 top and 297 - 287 - 6 = 4 bottom,
// so mixing up opposite sides shows.
fenster::Tdruckerseite a4_hoch()
{
    fenster::Tdruckerseite s;
    s.papierbreite = 210, s.papierhoehe = 297;
    s.druckbreite = 200, s.druckhoehe = 287;
    s.versatz_x = 4, s.versatz_y = 6;
    return s;
}

TEST_F(FensterDruckerseite, OhneDruckerZehnMillimeter)
{
    pw.blattbreite = 297, pw.blatthoehe = 210;
    fenster::druckerseite_einrichten(std::nullopt);
    EXPECT_EQ(fenster::fensterwerte.druckrand_oben, 10);
    EXPECT_EQ(fenster::fensterwerte.druckrand_unten, 10);
    EXPECT_EQ(fenster::fensterwerte.druckrand_links, 10);
    EXPECT_EQ(fenster::fensterwerte.druckrand_rechts, 10);
    EXPECT_TRUE(meldungen.empty());
}

TEST_F(FensterDruckerseite, RaenderInnerhalbDesBlatts)
{
    pw.blattbreite = 210, pw.blatthoehe = 297;
    // Set beforehand so that the 0 expected at the end must have been written by the call.
    fenster::fensterwerte.druckraender_fehlen = 1;
    fenster::druckerseite_einrichten(a4_hoch());
    EXPECT_EQ(fenster::fensterwerte.druckrand_links, 4);
    EXPECT_EQ(fenster::fensterwerte.druckrand_rechts, 210 - 200 - 4);
    EXPECT_EQ(fenster::fensterwerte.druckrand_oben, 6);
    EXPECT_EQ(fenster::fensterwerte.druckrand_unten, 297 - 287 - 6);
    EXPECT_EQ(fenster::fensterwerte.druckraender_fehlen, 0);
}

TEST_F(FensterDruckerseite, BlattVomDruckerUndGrenzfaelle)
{
    // The sheet follows the printable page less 2 mm.
    fenster::Tdruckerseite s = a4_hoch();
    // The whole paper is printable here, so the sheet becomes 210 - 2 = 208 by 297 - 2 = 295.
    s.druckbreite = 210, s.druckhoehe = 297;
    fenster::fensterwerte.blatt_vom_drucker = 1;
    fenster::druckerseite_einrichten(s);
    EXPECT_EQ(pw.blattbreite, 208);
    EXPECT_EQ(pw.blatthoehe, 295);
    // That sheet came from this printer: no margins.
    EXPECT_EQ(fenster::fensterwerte.druckrand_links, 0);
    EXPECT_EQ(fenster::fensterwerte.druckrand_oben, 0);
    // A sheet larger than the paper leaves all margins at 0.
    fenster::fensterwerte.blatt_vom_drucker = 0;
    pw.blattbreite = 420, pw.blatthoehe = 297;
    fenster::druckerseite_einrichten(a4_hoch());
    EXPECT_EQ(fenster::fensterwerte.druckrand_links + fenster::fensterwerte.druckrand_rechts + fenster::fensterwerte.druckrand_oben + fenster::fensterwerte.druckrand_unten, 0);
    // The first activation's check.
    pw.blattbreite = 208, pw.blatthoehe = 295;
    fenster::blatt_vom_drucker_pruefen(s);
    EXPECT_EQ(fenster::fensterwerte.blatt_vom_drucker, 1);
    // A width of 297 no longer fits the 208 this page would give, so the flag is taken back.
    pw.blattbreite = 297;
    fenster::blatt_vom_drucker_pruefen(s);
    EXPECT_EQ(fenster::fensterwerte.blatt_vom_drucker, 0);
    fenster::blatt_vom_drucker_pruefen(std::nullopt);
    EXPECT_EQ(fenster::fensterwerte.blatt_vom_drucker, 0);
}

} // namespace
