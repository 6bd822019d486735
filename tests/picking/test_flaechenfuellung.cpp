// Function 141: the area fill under the cursor.

#include "zeigertest.h"

#include "model/elementdaten.h"
#include "picking/flaechenfuellung.h"

using model::pw;

namespace {

// Fixes a window of 200 x 150 pixels, so the corners of a fill that covers it are known in
// advance: the last pixel is 199 across and 149 down.
class Flaechenfuellung : public Zeigertest {
protected:
    void SetUp() override
    {
        Zeigertest::SetUp();
        pw.aufbaubreite = 200;
        pw.aufbauhoehe = 150;
        pw.massstab = 100;
    }
};

TEST_F(Flaechenfuellung, EmptyPaperFillsTheWholeWindowAsOneStepAndKeepsTheDoubleBufferFlag)
{
    // This line takes position 1, so the fill is expected at position 2. Both rounds expect 2,
    // because the fill undone in the first must not keep its place.
    linie(1000, 1000, 1100, 1000); // outside the window
    pw.flaechenfarbe = 0x0000FF;
    for (uint8_t puffer : {0, 1}) {
        SCOPED_TRACE(int(puffer));
        pw.doppelpuffer = puffer;
        picking::pixelflaeche_fuellen(50, 50);
        EXPECT_EQ(pw.doppelpuffer, puffer);
        EXPECT_EQ(pw.dateivorgang, 0);
        ASSERT_EQ(pw.einfuegeposition, 2);
        ASSERT_TRUE(model::objekt_aktuell(2));
        const model::Tbilddaten* b = model::bild_datensatz(pw.einfuegeposition);
        ASSERT_TRUE(b);
        EXPECT_EQ(model::objektart_lesen(pw.einfuegeposition), model::art_fuellbild);
        // The whole visible window, clamped to the picture.
        EXPECT_EQ(b->p0x, 0);
        EXPECT_EQ(b->p0y, 0);
        EXPECT_EQ(b->p1x, 199);
        EXPECT_EQ(b->p2y, 149);
        EXPECT_EQ(b->transparent, 1);
        model::schritt_zurueck();
        EXPECT_FALSE(model::objekt_aktuell(pw.einfuegeposition)) << "undo removes the fill";
    }
}

// The picture is placed in world coordinates over the window it was filled
// in, on the current layer; with the double resolution its pixels are half
// a view pixel.
TEST_F(Flaechenfuellung, ThePictureCoversTheWindowInWorldCoordinates)
{
    struct Fall {
        bool doppelt;
        // The far corner is the last pixel, scaled and scrolled: 199 * 2 + 100 = 498. At double
        // resolution the last of 400 pixels lies at 399 / 2 = 199.5, which gives 499.
        double rechts, unten; // world
    } faelle[] = {{false, 199 * 2 + 100, 149 * 2 - 30}, {true, 399 / 2.0 * 2 + 100, 299 / 2.0 * 2 - 30}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.doppelt);
        // Called by hand so that the second case does not start with the fill and view of the
        // first.
        SetUp();
        pw.zoomfaktor = 2;
        pw.versatz_x = 100;
        pw.versatz_y = -30;
        pw.aktuelle_ebene = 2;
        pw.aktuelle_unterebene = 3;
        pw.flaechenfarbe = 0x00FF00;
        picking::pixelflaeche_fuellen(50, 50, f.doppelt);
        const model::Tbilddaten* b = model::bild_datensatz(pw.einfuegeposition);
        ASSERT_TRUE(b);
        EXPECT_EQ(std::vector<double>({b->p0x, b->p0y, b->p1x, b->p1y, b->p2x, b->p2y}),
                  std::vector<double>({100, -30, f.rechts, -30, 100, f.unten}));
        EXPECT_EQ(std::pair(int(b->ebene), int(b->unterebene)), std::pair(2, 3));
        EXPECT_EQ(model::undoschritt_lesen(pw.einfuegeposition), pw.undoschritt);
    }
}

TEST_F(Flaechenfuellung, AreaAlreadyInTheAreaColourAddsNothing)
{
    // Empty paper is already white, so no element may be added. The double buffer flag has to
    // survive this path too.
    pw.flaechenfarbe = 0xFFFFFF;
    pw.doppelpuffer = 1;
    picking::pixelflaeche_fuellen(10, 10);
    EXPECT_EQ(pw.einfuegeposition, 0);
    EXPECT_EQ(pw.doppelpuffer, 1);
}

} // namespace
