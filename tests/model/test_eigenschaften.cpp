// Property pick-up and transfer, dissolving groups, the wall-line search.

#include "bearbeitungstest.h"

#include "model/auswahl.h"
#include "model/eigenschaften.h"
#include "model/gruppen.h"
#include "model/modellwerte.h"

using namespace model;

// Checks three jobs on small drawings: handing the properties of one element to another,
// dissolving groups, and finding the wall lines next to a point. Pick-up and transfer are two
// separate calls, so the picked-up values live in program-wide state between them. The group tests
// build nested groups through a fixture helper and compare the kinds of the current elements, in
// drawing order, with an expected list. Selection marks, options and the wall thickness are
// likewise passed in shared state, so they have to be set before the call that uses them.
class Eigenschaften : public Bearbeitungstest {
protected:
    // Flattens the drawing to its kinds, which makes nesting readable: 8 opens a group and 9
    // closes it, so {1, 8, 1, 9} is a line followed by a group holding one line.
    static std::vector<Tobjektart> arten()
    {
        std::vector<Tobjektart> r;
        for (int32_t p : aktuelle()) r.push_back(objektart_lesen(p));
        return r;
    }
    // Groups the current elements at the given places (1-based, drawing
    // order), with a change copy as the menu makes it.
    static void gruppieren(std::initializer_list<int32_t> stellen, const QString& name)
    {
        // A selection left over from an earlier call would end up in the new group.
        alles_abwaehlen();
        // The positions are taken afresh in each call, because grouping moves elements; place i is
        // entry i - 1 of this list.
        const std::vector<int32_t> a = aktuelle();
        for (int32_t i : stellen) waehlen(a[size_t(i - 1)]);
        pw.gruppenname = name;
        // The copy has to come before the grouping, or there would be no earlier state for an undo
        // to return to.
        aenderungskopie_anlegen();
        auswahl_gruppieren();
        // Grouping leaves the new group selected, which would disturb the next step of a test.
        alles_abwaehlen();
    }
};

TEST_F(Eigenschaften, ImagePickUpGivesALineThePreviousColourPenStyleOneAndTheLastLineSymbols)
{
    const int32_t quelle = neu_linie(0, 0, 10, 0, 7);
    linie_datensatz(quelle)->farbe = 0x00FF00;
    linie_datensatz(quelle)->linienanfang = 3;
    linie_datensatz(quelle)->linienende = 4;
    linie_datensatz(quelle)->stift = 5;
    const int32_t bild = neu_bild(0, 0, 10, 0, 0, 10);
    const int32_t ziel = neu_linie(0, 5, 10, 5, 9);
    // Pen 6 differs from the source's 5 and from the expected 1, so the result shows where the pen
    // came from.
    linie_datensatz(ziel)->stift = 6;

    eigenschaften_aufnehmen(quelle);
    // The order matters: the second pick-up sets pen and style to 1 but leaves the line's colour
    // and end symbols in place, and the transfer hands over this mixture.
    eigenschaften_aufnehmen(bild);
    eigenschaften_uebertragen(ziel);

    const Tliniendaten& l = *linie_datensatz(ziel);
    EXPECT_EQ(l.farbe, 0x00FF00u) << "an image has no colour field: the previous pick-up's stays";
    EXPECT_EQ(l.stift, 1);
    EXPECT_EQ(l.linienstil, 1);
    EXPECT_EQ(l.linienanfang, 3);
    EXPECT_EQ(l.linienende, 4);
}

TEST_F(Eigenschaften, FilledPolygonMakesAnUnfilledOneFilledWithTheWholeHatchBlock)
{
    const int32_t quelle = neu_polygon({{0, 0}, {10, 0}, {10, 10}}, -4);
    // The writes through this reference are finished before the next element is added, so they
    // don't rely on the record staying at its address.
    Tschraffurblock& s = polygon_datensatz(quelle)->schraffur;
    s.schraffurname = "BETON";
    s.schraffurwinkel = 30;
    s.rand = 1;
    s.schraffurfarbe = 0x112233;
    s.texturnummer = 2;
    s.texturfaktor = 50;
    s.texturwert = 7;
    s.transparenz = 60;
    // Style 2 is an unfilled outline; the sign of the style carries the filling, so taking over -4
    // is what makes the target filled.
    const int32_t ziel = neu_polygon({{20, 0}, {30, 0}, {30, 10}}, 2);

    eigenschaften_aufnehmen(quelle);
    eigenschaften_uebertragen(ziel);

    const Tpolygondaten& d = *polygon_datensatz(ziel);
    EXPECT_EQ(d.linienstil, -4);
    EXPECT_EQ(d.schraffur.schraffurname, "BETON");
    EXPECT_EQ(d.schraffur.schraffurwinkel, 30);
    EXPECT_EQ(d.schraffur.rand, 1);
    EXPECT_EQ(d.schraffur.schraffurfarbe, 0x112233u);
    EXPECT_EQ(d.schraffur.texturnummer, 2);
    EXPECT_EQ(d.schraffur.texturfaktor, 50);
    EXPECT_EQ(d.schraffur.texturwert, 7);
    EXPECT_EQ(d.schraffur.transparenz, 60);
}

TEST_F(Eigenschaften, FlowTextAttributesGoOnlyToFlowTexts)
{
    const int32_t quelle = neu_fliesstext(0, 0, 40);
    Tfliestextdaten werte;
    werte.schriftart = "Courier New";
    werte.groesse = 7;
    werte.breite = 55;
    werte.winkel = 15;
    werte.ausrichtung = 2;
    werte.verlaufscode = 3;
    werte.effekt3d_richtung = 1;
    werte.effekt3d_tiefe = 4;
    werte.zeilenabstand = 120;
    fliesstextattribute_setzen(quelle, werte);
    const int32_t ziel = neu_fliesstext(50, 0, 20);
    const int32_t polygon = neu_polygon({{0, 0}, {10, 0}, {10, 10}});

    eigenschaften_aufnehmen(quelle);
    eigenschaften_uebertragen(ziel);
    // Second transfer from the same pick-up: the flow text values meet a polygon, whose three
    // points must remain.
    eigenschaften_uebertragen(polygon);

    const Tfliestextdaten a = fliesstextattribute_lesen(ziel);
    EXPECT_EQ(a.schriftart, "Courier New");
    EXPECT_EQ(a.groesse, 7);
    EXPECT_EQ(a.breite, 55);
    EXPECT_EQ(a.winkel, 15);
    EXPECT_EQ(a.ausrichtung, 2);
    EXPECT_EQ(a.verlaufscode, 3);
    EXPECT_EQ(a.effekt3d_richtung, 1);
    EXPECT_EQ(a.effekt3d_tiefe, 4);
    EXPECT_EQ(a.zeilenabstand, 120);
    EXPECT_EQ(polygon_datensatz(polygon)->anzahl, 3) << "the polygon keeps its shape";
}

TEST_F(Eigenschaften, DissolvingTheTopLevelKeepsNestedGroupsAndAllLevelsDissolvesThem)
{
    // alle goes into pw.untergruppen_aufloesen; danach holds the kinds expected after dissolving.
    struct Fall {
        uint8_t alle;
        std::vector<Tobjektart> danach;
    };
    // From {1, 8, 1, 8, 1, 12, 9, 9}, value 0 takes away just the outer 8 and 9. Value 1 also
    // removes the inner pair and turns the 12 into a plain line, leaving four 1s.
    for (const Fall& f : {Fall{0, {1, 1, 8, 1, 12, 9}}, Fall{1, {1, 1, 1, 1}}}) {
        SCOPED_TRACE(int(f.alle));
        // The framework runs SetUp once per test, so the second case needs its own call to start
        // from an empty drawing.
        SetUp();
        neu_linie(0, 0, 1, 0);
        neu_linie(0, 1, 1, 1);
        neu_linie(0, 2, 1, 2, 1, 12);
        neu_linie(0, 3, 1, 3);
        gruppieren({2, 3}, "innen");
        // a, d, [8 b c 9]
        ASSERT_EQ(arten(), (std::vector<Tobjektart>{1, 1, 8, 1, 12, 9}));
        // The six places are now a, d, 8, b, c, 9. Leaving out place 2 groups everything but d,
        // the inner begin and end included, so the inner group stays whole.
        gruppieren({1, 3, 4, 5, 6}, "aussen");
        // d, [8 a [8 b c 9] 9]
        ASSERT_EQ(arten(), (std::vector<Tobjektart>{1, 8, 1, 8, 1, 12, 9, 9}));
        const std::vector<int32_t> jetzt_aktuell = aktuelle();
        // Index 0 is d, outside the group. The marks are set directly, so auswahl_vorhanden is set
        // by hand afterwards.
        for (size_t i = 1; i < jetzt_aktuell.size(); ++i) auswahlmarke_setzen(jetzt_aktuell[i], 1);
        pw.auswahl_vorhanden = 1;
        aenderungskopie_anlegen();
        pw.untergruppen_aufloesen = f.alle;
        gruppen_aufloesen(pw.funktionsnummer);
        EXPECT_EQ(arten(), f.danach);
        EXPECT_EQ(pw.auswahl_vorhanden, 0);
        // One undo brings the groups back.
        schritt_zurueck();
        EXPECT_EQ(arten(), (std::vector<Tobjektart>{1, 8, 1, 8, 1, 12, 9, 9}));
    }
}

// Both passes run with untergruppen_aufloesen at 0. The first removes the outer pair and leaves
// the inner group with its wall kinds; in the second that group is itself the top level, so 12
// becomes 1 and the 11 disappears.
TEST_F(Eigenschaften, WallLineOfTheNestedGroupChangesOnlyAtAllLevels)
{
    neu_linie(0, 0, 1, 0, 1, 12);
    neu_linie(0, 1, 1, 1, 1, 11);
    gruppieren({1, 2}, "innen");
    // The four places are the inner begin, its two lines and the inner end.
    gruppieren({1, 2, 3, 4}, "aussen");
    for (int32_t p : aktuelle()) auswahlmarke_setzen(p, 1);
    pw.auswahl_vorhanden = 1;
    pw.untergruppen_aufloesen = 0;
    gruppen_aufloesen(pw.funktionsnummer);
    EXPECT_EQ(arten(), (std::vector<Tobjektart>{8, 12, 11, 9})) << "depth 2 wall lines stay";
    // Dissolving cleared the selection, so the remaining group has to be marked again.
    for (int32_t p : aktuelle()) auswahlmarke_setzen(p, 1);
    pw.auswahl_vorhanden = 1;
    gruppen_aufloesen(pw.funktionsnummer);
    EXPECT_EQ(arten(), (std::vector<Tobjektart>{1})) << "a wall outline becomes a line, a pending wall line goes";
}

TEST_F(Eigenschaften, WallSearchPrefersAnEndPointThenTheNearestFootWithinAThirdOfTheThickness)
{
    model::modellwerte.wanddicke = 3; // end points within 0.3, feet within 1.0 (and below 2)
    const int32_t fern = neu_linie(0, 0.8, 100, 0.8, 1, 11);
    const int32_t nah = neu_linie(0, 0.5, 100, 0.5, 1, 11);
    const int32_t endet = neu_linie(50, 0, 50, 40, 1, 11);
    // Runs exactly through the second search point (30, 0), yet loses to the line at 0.5 because
    // its kind is 1.
    neu_linie(0, 0, 100, 0, 1, 1); // no wall line
    const int32_t anders = neu_linie(0, 20, 100, 20, 1, 11);
    linie_datensatz(anders)->ebene = uint8_t(pw.aktuelle_ebene + 1);
    // Six positions to leave out of the search; zeros leave out nothing.
    const int32_t keine[6] = {};
    int32_t a = -1, b = -1, c = -1;
    // Three points, one result each. (50.1, 0.1) is about 0.14 from the end at (50, 0), inside
    // 0.3. (30, 0) has feet at 0.5 and 0.8, so 0.5 wins. (30, 20) lies on a wall line of another
    // layer, so c goes from -1 to 0.
    nachbarwaende_suchen(pw.aktuelle_ebene, keine, 50.1, 0.1, 30, 0, 30, 20, a, b, c);
    EXPECT_EQ(a, endet) << "an end point wins over any foot";
    EXPECT_EQ(b, nah) << "the nearer foot";
    EXPECT_EQ(c, 0) << "another layer does not count";
    // With the nearer line left out, the one at 0.8 is still within 1.0 and takes its place.
    const int32_t ohne[6] = {nah, 0, 0, 0, 0, 0};
    nachbarwaende_suchen(pw.aktuelle_ebene, ohne, 50.1, 0.1, 30, 0, 30, 20, a, b, c);
    EXPECT_EQ(b, fern);
    model::modellwerte.wanddicke = 2; // a third is 0.67: the line at 0.8 is too far
    nachbarwaende_suchen(pw.aktuelle_ebene, ohne, 50.1, 0.1, 30, 0, 30, 20, a, b, c);
    EXPECT_EQ(b, 0);
}

// With no elements the search returns before writing its results, unlike a search that finds
// nothing and writes 0. A caller must therefore give the three variables a value beforehand.
TEST_F(Eigenschaften, WallSearchOnAnEmptyDrawingLeavesTheResults)
{
    const int32_t keine[6] = {};
    int32_t a = 7, b = 8, c = 9;
    nachbarwaende_suchen(1, keine, 0, 0, 0, 0, 0, 0, a, b, c);
    EXPECT_EQ(a, 7);
    EXPECT_EQ(b, 8);
    EXPECT_EQ(c, 9);
}
