// Click and window selection of the pointer tool, the press decision.

#include "model/funktionen.h"
#include "zeigertest.h"

#include "model/elementzugriff.h"

using model::pw;

namespace {

// Drives the pointer tool as a user would, with moves, presses and releases, and reads the outcome
// from the selection marks and from pw. A press decides between a click on an element, a grip of
// the existing selection, the sheet edge and a selection window; the release carries it out and
// returns to function 100 and stage 1. The three lines lie far enough apart for a click to reach
// one of them alone. Since the store and pw are global, tables of cases have to clear the state
// between rows.
class Zeigerauswahl : public Zeigertest {
protected:
    int32_t a = 0, b = 0, c = 0;
    void SetUp() override
    {
        Zeigertest::SetUp();
        // The order of creation matters: the window test names the three lines by their positions
        // 1, 2 and 3.
        a = linie(100, 100, 200, 100);  // horizontal
        b = linie(100, 200, 200, 200);
        c = linie(300, 100, 300, 300);  // vertical, far right
    }
};

TEST_F(Zeigerauswahl, KlickErsetztUndUmschaltKlickSchaltetUm)
{
    // One pixel beside the line still hits it.
    klicken(150, 101);
    EXPECT_EQ(gewaehlt(), std::vector<int32_t>{a});
    EXPECT_EQ(pw.gewaehlte_position, a);
    EXPECT_EQ(pw.einzelobjekt_bearbeitung, 1);  // a line shows its two edit points
    EXPECT_EQ(pw.bearbeitungspunktanzahl, 2);
    EXPECT_EQ(pw.klickstufe1, 1);

    klicken(150, 199);                          // a plain click replaces the selection
    EXPECT_EQ(gewaehlt(), std::vector<int32_t>{b});

    klicken(300, 250, true);                    // Shift adds ...
    EXPECT_EQ(gewaehlt(), (std::vector<int32_t>{b, c}));
    // Edit points belong to a single selected element, so the second one ends that mode.
    EXPECT_EQ(pw.einzelobjekt_bearbeitung, 0);
    klicken(150, 200, true);                    // ... and takes away
    EXPECT_EQ(gewaehlt(), std::vector<int32_t>{c});
    EXPECT_EQ(pw.funktionsnummer, 100);
}

TEST_F(Zeigerauswahl, KlickInsLeereHebtAuswahlAuf)
{
    klicken(150, 100);
    klicken(600, 600);  // deselects the single element
    klicken(600, 600);
    EXPECT_TRUE(gewaehlt().empty());
    EXPECT_EQ(pw.auswahl_vorhanden, 0);
    EXPECT_EQ(pw.klickstufe1, 1);
}

TEST_F(Zeigerauswahl, FensterNachRechtsNurUmschlossenesNachLinksAuchGeschnittenes)
{
    struct Fall {
        int x1, y1, x2, y2;
        std::vector<int32_t> erwartet;
        const char* was;
    };
    // The direction comes from x alone. Line c runs from y = 100 to 300 and so sticks out of a
    // window that ends at 250: dragged to the right it is left out, dragged to the left it is
    // taken.
    const std::vector<Fall> faelle = {
        {90, 90, 250, 150, {1}, "right: only the enclosed top line"},
        {250, 150, 90, 90, {1}, "left: the same window touches nothing else"},
        {90, 90, 250, 250, {1, 2}, "right: both horizontal lines"},
        {250, 90, 310 - 0, 250, {}, "right: the vertical line only crosses"},
        {310, 250, 250, 90, {3}, "left: the crossing vertical line is taken"},
        {150, 50, 150, 250, {1, 2}, "no width counts as dragged to the left"},
    };
    for (const Fall& f : faelle) {
        // A selection left over from the previous row would swallow the next drag, because a press
        // beside a selection only clears it and starts no window.
        model::auswahl_aufheben(pw.funktionsnummer);
        pw.einzelobjekt_bearbeitung = 0;
        pw.auswahl_vorhanden = 0;
        ziehen(f.x1, f.y1, f.x2, f.y2);
        EXPECT_EQ(gewaehlt(), f.erwartet) << f.was;
        EXPECT_EQ(pw.funktionsnummer, 100) << f.was;
        EXPECT_EQ(pw.klickstufe1, 1) << f.was;
    }
}

TEST_F(Zeigerauswahl, FensterNachRechtsMarktGeschnitteneAlsTeilweise)
{
    // The window covers c only down to y = 250. The line is then marked as partly caught, a
    // separate mark that does not count as selected.
    ziehen(250, 90, 310, 250);
    EXPECT_EQ(model::teilauswahlmarke_lesen(c), 1);
    EXPECT_EQ(model::auswahlmarke_lesen(c), 0);
}

TEST_F(Zeigerauswahl, GriffeUndInnenflaecheDerAuswahl)
{
    ziehen(90, 90, 250, 250);  // a and b: box 100..200 x 100..200
    // Without a selection there are no grips, and the rows below would mean nothing.
    ASSERT_EQ(pw.auswahl_vorhanden, 1);
    struct Fall {
        int x, y;
        int16_t funktion;
        const char* was;
    };
    // Grips do not reach equally far to both sides. Three pixels inwards from the top left corner
    // still hit, while three pixels inwards from the top right already count as the inside. Below
    // the top edge the limit lies between 3 and 4 pixels.
    const std::vector<Fall> faelle = {
        {100, 100, 111, "top left"},         {200, 100, 114, "top right"},
        {100, 200, 110, "bottom left"},      {200, 200, 112, "bottom right"},
        {150, 100, 115, "top middle"},       {150, 200, 116, "bottom middle"},
        {100, 150, 117, "left middle"},      {200, 150, 118, "right middle"},
        {197, 100, 119, "3 px left of the top-right grip misses it: inside"},
        {103, 100, 111, "3 px right of it still hits"},
        {150, 197, 116, "3 px above the bottom middle hits"},
        {150, 203, 116, "3 px below it hits too: the bottom grip reaches both ways"},
        {150, 104, 119, "4 px below the top middle misses"},
        {150, 103, 115, "3 px below the top middle hits"},
        {150, 150, 119, "inside moves"},
    };
    for (const Fall& f : faelle) {
        pw.funktionsnummer = model::fnr::markieren;
        tasten();
        picking::pfeil_bewegung1(f.x, f.y);
        picking::pfeil_klick1(f.x, f.y);
        // The press alone already switches to the function of the grip.
        EXPECT_EQ(pw.funktionsnummer, f.funktion) << f.was;
        EXPECT_EQ(pw.klickstufe2, 1) << f.was;
        // A release at the same spot must neither change nor drop the selection, so both lines are
        // still selected for the next row.
        picking::pfeil_maus_los(f.x, f.y);  // released unmoved: nothing happens
        EXPECT_EQ(pw.funktionsnummer, 100) << f.was;
        EXPECT_EQ(pw.klickstufe1, 1) << f.was;
        EXPECT_EQ(gewaehlt(), (std::vector<int32_t>{a, b})) << f.was;
    }
}

TEST_F(Zeigerauswahl, SenkrechteLinieHatKeineSeitengriffe)
{
    klicken(300, 200, true);   // Shift: selected without edit points
    ASSERT_EQ(gewaehlt(), std::vector<int32_t>{c});
    // No corners and no left or right grips across a zero width.
    struct Fall {
        int x, y;
        int16_t funktion;
    };
    // The box of line c has no width, so its left and right corners coincide. Both ends of the
    // line act as the top and bottom middle grips, and its middle moves the line instead of acting
    // as a side grip.
    for (const Fall& f : std::vector<Fall>{{300, 100, 115}, {300, 300, 116}, {300, 200, 119}, {302, 101, 115}}) {
        pw.funktionsnummer = model::fnr::markieren;
        tasten();
        picking::pfeil_bewegung1(f.x, f.y);
        picking::pfeil_klick1(f.x, f.y);
        EXPECT_EQ(pw.funktionsnummer, f.funktion) << f.x << "," << f.y;
        picking::pfeil_maus_los(f.x, f.y);
    }
}

TEST_F(Zeigerauswahl, KlickNebenDieAuswahlHebtNurAuf)
{
    ziehen(90, 90, 250, 250);
    tasten();
    picking::pfeil_bewegung1(500, 500);
    picking::pfeil_klick1(500, 500);
    EXPECT_EQ(pw.auswahl_vorhanden, 0);
    EXPECT_EQ(pw.klickstufe1, 1);  // the press that deselects starts no window
    EXPECT_TRUE(gewaehlt().empty());
}

TEST_F(Zeigerauswahl, BlattkanteWirdGegriffen)
{
    pw.blattdarstellung = 1;
    pw.blatt_x = 0;
    pw.blatt_y = 0;
    pw.blattbreite = 1000;
    pw.blatthoehe = 800;
    struct Fall {
        int x, y;
        bool fix;
        bool gegriffen;
    };
    // The sheet spans 0 to 1000 by 0 to 800. Its left edge can be caught up to 4 units outside,
    // the right edge only 1 unit outside. A fixed sheet cannot be caught, even where the same
    // point caught it before.
    for (const Fall& f : std::vector<Fall>{{-4, 400, false, true},
                                           {-5, 400, false, false},
                                           {1001, 400, false, true},
                                           {1002, 400, false, false},
                                           {500, -1, false, true},
                                           {500, 801, false, true},
                                           {-4, 400, true, false}}) {
        pw.funktionsnummer = model::fnr::markieren;
        pw.blatt_fix = f.fix;
        // Clears the tool's own state, so that blatt_ziehen cannot still be set from the previous
        // row.
        picking::zeiger = {};
        tasten();
        picking::pfeil_bewegung1(f.x, f.y);
        picking::pfeil_klick1(f.x, f.y);
        EXPECT_EQ(picking::zeiger.blatt_ziehen, f.gegriffen) << f.x << "," << f.y;
        picking::pfeil_abbruch();
        // The next row needs stage 1 of the pointer tool again, whatever the cancelled press left
        // behind.
        pw.funktionsnummer = model::fnr::markieren;
        pw.klickstufe1 = 1;
        pw.klickstufe2 = 0;
    }
}

} // namespace
