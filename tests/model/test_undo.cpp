// Undo and redo as the main window and the tools drive them.

#include "model/funktionen.h"
#include "modelltest.h"

#include <set>

#include "model/anschluesse.h"
#include "model/bemassung.h"
#include "model/elementzugriff.h"
#include "model/modellwerte.h"
#include "waechter_erwartet.h"

using namespace model;

// Exercises the undo history of the drawing model: the tests draw, edit or delete, go back and
// forth with schritt_zurueck and schritt_vor, and compare which elements are current. An element
// carries a step mark and a swap mark. A negative step mark means removed in that step, and undo
// and redo exchange the two marks of a removed or replaced element. Edits in place call
// aenderungskopie_anlegen first, which leaves the old version behind the changed one. The fixture
// records what the model reports about the undo and redo buttons and the wait cursor.
class Undo : public Modelltest {
protected:
    void SetUp() override
    {
        Modelltest::SetUp();
        platform::oberflaeche().undo_knoepfe_setzen = [this](bool z, bool v) {
            undo_an = z;
            redo_an = v;
        };
        platform::oberflaeche().wartecursor = [this](bool an) { wartecursor_an = an; };
    }
    // Moves every selected line by dx as an edit in place (change copy first).
    static void auswahl_verschieben(double dx)
    {
        // The copy must come before the change: it puts an unselected old version behind each
        // selected element, so the loop below shifts the new versions only. Changing first would
        // put the moved coordinates into the history too.
        aenderungskopie_anlegen();
        for (int32_t p = 1; p <= pw.einfuegeposition; ++p) {
            if (!auswahlmarke_lesen(p)) continue;
            if (Tliniendaten* l = linie_datensatz(p)) {
                l->x1 += dx;
                l->x2 += dx;
            }
        }
    }
    bool undo_an = false, redo_an = false, wartecursor_an = false;
};

// Undo lowers the current step, and the circle stays stored with step 2 until the next step
// removes it and frees its record. The text then takes over position 2 and step 2.
TEST_F(Undo, UndoneElementIsPurgedByTheNextStep)
{
    linie_zeichnen(1, 0, 1, 1);
    schritt_beginnen();
    bogen_hinzufuegen(0, 0, 0, 5, 5, 0, 360, 0);
    stempeln();
    EXPECT_EQ(aktuelle().size(), 2u);
    schritt_zurueck();
    EXPECT_EQ(pw.undoschritt, 1);
    EXPECT_EQ(aktuelle(), std::vector<int32_t>({1}));
    schritt_beginnen();
    text_hinzufuegen("t", "A", 0, 0, 1, 100, 0, 0, 0, 0, 0, 0, 0, 0);
    stempeln();
    EXPECT_EQ(pw.objektanzahl, 2);
    EXPECT_EQ(objektart_lesen(2), art_text);
    EXPECT_EQ(undoschritt_lesen(2), 2);
    EXPECT_FALSE(speicher.bogendaten.belegt(1));
}

TEST_F(Undo, DeleteUndoRedoExchangeTheBytes)
{
    // Starting at step 2 keeps steps and positions apart: the lines get steps 3 and 4, the
    // deletion step 5.
    pw.undoschritt = 2;
    pw.redoschritt = 2;
    const int32_t p = linie_zeichnen(0, 0, 1, 1);
    EXPECT_EQ(undoschritt_lesen(p), 3);
    linie_zeichnen(5, 5, 6, 6);
    waehlen(p);
    auswahl_loeschen();
    EXPECT_EQ(pw.undoschritt, 5);
    // Deletion stores its step negated and keeps the step of creation, 3, in the swap mark. Undo
    // exchanges the pair to 3 and -5, redo turns it back to -5 and 3.
    EXPECT_EQ(undoschritt_lesen(p), -5);
    EXPECT_EQ(undotausch_lesen(p), 3);
    EXPECT_EQ(auswahlmarke_lesen(p), 0);
    EXPECT_EQ(pw.zeichnung_geaendert, 1);
    schritt_zurueck();
    EXPECT_EQ(undoschritt_lesen(p), 3);
    EXPECT_EQ(undotausch_lesen(p), -5);
    EXPECT_TRUE(objekt_aktuell(p));
    EXPECT_TRUE(redo_an);
    schritt_vor();
    EXPECT_EQ(undoschritt_lesen(p), -5);
    EXPECT_EQ(undotausch_lesen(p), 3);
    EXPECT_FALSE(redo_an);
    EXPECT_TRUE(undo_an);
}

// The lines are drawn in steps 2 and 3, the move is step 4. The old version goes to position 2 and
// pushes the second line to 3. The moved line has the marks 4 and -4, the old one -4 and 2, so
// exchanging both pairs at undo hides the first and makes the second current again.
TEST_F(Undo, ChangeCopyKeepsTheOldVersionBehindTheNewOne)
{
    pw.undoschritt = 1;
    pw.redoschritt = 1;
    linie_zeichnen(0, 0, 0, 10);
    linie_zeichnen(100, 0, 100, 10);
    waehlen(1);
    auswahl_verschieben(7);
    EXPECT_EQ(pw.undoschritt, 4);
    ASSERT_EQ(pw.objektanzahl, 3);
    // Position 1 holds the moved line, the old one follows it.
    EXPECT_EQ(linie_datensatz(1)->x1, 7);
    EXPECT_EQ(undoschritt_lesen(1), 4);
    EXPECT_EQ(undotausch_lesen(1), -4);
    EXPECT_EQ(linie_datensatz(2)->x1, 0);
    EXPECT_EQ(undoschritt_lesen(2), -4);
    EXPECT_EQ(undotausch_lesen(2), 2);
    EXPECT_EQ(auswahlmarke_lesen(2), 0);
    EXPECT_EQ(linie_datensatz(3)->x1, 100);
    EXPECT_EQ(model::modellwerte.kopie_funktionsnummer, pw.funktionsnummer);
    EXPECT_FALSE(wartecursor_an);

    schritt_zurueck();
    EXPECT_EQ(aktuelle_linien_x1(), std::vector<double>({0, 100}));
    schritt_vor();
    EXPECT_EQ(aktuelle_linien_x1(), std::vector<double>({7, 100}));
    schritt_zurueck();
    // A new step drops the moved version for good.
    linie_zeichnen(50, 0, 50, 1);
    EXPECT_EQ(aktuelle_linien_x1(), std::vector<double>({0, 100, 50}));
    EXPECT_EQ(pw.objektanzahl, 3);
}

// A failed command's step is undone for good: the old versions are current
// again, no redo brings the step back, and the next step starts clean.
TEST_F(Undo, DiscardedStepLeavesNoRedoAndNoTrace)
{
    pw.undoschritt = 1;
    pw.redoschritt = 1;
    linie_zeichnen(0, 0, 0, 10);
    linie_zeichnen(100, 0, 100, 10);
    linie_zeichnen(200, 0, 200, 10);
    // One step that edits in place, deletes and adds.
    waehlen(1);
    auswahl_verschieben(7);
    // The move has opened step 5. The deletion and the new line below are marked by hand with the
    // same number, so that all three changes belong to one step.
    const int8_t schritt = pw.undoschritt;
    for (int32_t p = 1; p <= pw.einfuegeposition; ++p) {
        if (!objekt_aktuell(p) || linie_datensatz(p)->x1 != 100) continue;
        // The step in which the line was drawn, 3, has to be saved in the swap mark before the
        // step mark is overwritten with -5; the other order would lose it.
        undotausch_setzen(p, undoschritt_lesen(p));
        undoschritt_setzen(p, int8_t(-schritt));
    }
    linie_hinzufuegen(0, 50, 0, 50, 1);
    undoschritt_setzen(pw.einfuegeposition, schritt);
    undotausch_setzen(pw.einfuegeposition, 0);
    EXPECT_EQ(aktuelle_linien_x1(), std::vector<double>({7, 200, 50}));

    schritt_verwerfen();
    EXPECT_EQ(aktuelle_linien_x1(), std::vector<double>({0, 100, 200}));
    // Both counters go back to 4, whereas a plain undo would keep redo possible. Of the five
    // stored elements the moved version and the added line are removed, which leaves three.
    EXPECT_EQ(pw.undoschritt, schritt - 1);
    EXPECT_EQ(pw.redoschritt, schritt - 1);
    EXPECT_EQ(pw.objektanzahl, 3);
    EXPECT_FALSE(redo_an);
    EXPECT_TRUE(undo_an);
    schritt_vor();
    EXPECT_EQ(aktuelle_linien_x1(), std::vector<double>({0, 100, 200}));

    // The step number is taken again; undoing it brings back the same three.
    linie_zeichnen(300, 0, 300, 1);
    EXPECT_EQ(pw.undoschritt, schritt);
    EXPECT_EQ(aktuelle_linien_x1(), std::vector<double>({0, 100, 200, 300}));
    schritt_zurueck();
    EXPECT_EQ(aktuelle_linien_x1(), std::vector<double>({0, 100, 200}));
    schritt_zurueck();
    EXPECT_EQ(aktuelle_linien_x1(), std::vector<double>({0, 100}));
}

TEST_F(Undo, SeveralStepsOfEditsInPlaceGoBackAndForth)
{
    linie_zeichnen(0, 0, 0, 1);
    linie_zeichnen(10, 0, 10, 1);
    pw.aktueller_linienstil = -1;
    schritt_beginnen();
    // polygon_hinzufuegen takes its corners from these global arrays, filled from index 1, with
    // polygonpunktanzahl as their count. The stored record counts 4 points for the three corners.
    pw.polygonpunkte_x[1] = 0;
    pw.polygonpunkte_y[1] = 0;
    pw.polygonpunkte_x[2] = 4;
    pw.polygonpunkte_y[2] = 0;
    pw.polygonpunkte_x[3] = 4;
    pw.polygonpunkte_y[3] = 4;
    pw.polygonpunktanzahl = 3;
    polygon_hinzufuegen(0x5);
    stempeln();
    polygon_datensatz(3)->schraffur.schraffurname = "Beton";

    // Step 4: move the first line; step 5: move both lines and recolour the area.
    alles_abwaehlen();
    waehlen(1);
    auswahl_verschieben(1);
    alles_abwaehlen();
    // Selecting through aktuelle is needed because the copy made in step 4 has pushed the second
    // line and the area back by one, and the old version of the first line must stay unselected.
    for (int32_t p : aktuelle()) waehlen(p);
    auswahl_verschieben(100);
    for (int32_t p = 1; p <= pw.einfuegeposition; ++p)
        if (auswahlmarke_lesen(p) && objektart_lesen(p) == art_polygon) objekt_umfaerben(p, 0x9);
    EXPECT_EQ(pw.undoschritt, 5);
    EXPECT_EQ(aktuelle_linien_x1(), std::vector<double>({101, 110}));

    // Looks up the area that is current at the time of the call, since undo and redo switch
    // between its versions. Without one it returns 0xFFFFFFFF, which matches neither expected
    // colour.
    auto flaechenfarbe = [] {
        for (int32_t p : aktuelle())
            if (const auto* d = polygon_datensatz(p)) return d->farbe;
        return TColor(0xFFFFFFFF);
    };
    EXPECT_EQ(flaechenfarbe(), 0x9u);
    schritt_zurueck();
    EXPECT_EQ(aktuelle_linien_x1(), std::vector<double>({1, 10}));
    EXPECT_EQ(flaechenfarbe(), 0x5u);
    schritt_zurueck();
    EXPECT_EQ(aktuelle_linien_x1(), std::vector<double>({0, 10}));
    schritt_vor();
    schritt_vor();
    EXPECT_EQ(aktuelle_linien_x1(), std::vector<double>({101, 110}));
    EXPECT_EQ(flaechenfarbe(), 0x9u);
    // The copy of the area is exact, hatch included.
    schritt_zurueck();
    // Back at step 4 the current area is the copy made in step 5, so these checks read the copied
    // record and not the recoloured one.
    for (int32_t p : aktuelle())
        if (const auto* d = polygon_datensatz(p)) {
            EXPECT_EQ(d->schraffur.schraffurname, "Beton");
            EXPECT_EQ(d->anzahl, 4);
            EXPECT_EQ(d->linienstil, -1);
        }
    EXPECT_EQ(aktuelle().size(), 3u);
}

TEST_F(Undo, StepOneCannotBeUndoneOnceThereAreFurtherSteps)
{
    linie_zeichnen(0, 0, 1, 1);
    linie_zeichnen(0, 0, 2, 2);
    linie_zeichnen(0, 0, 3, 3);
    schritt_zurueck();
    EXPECT_TRUE(undo_an);
    schritt_zurueck();
    EXPECT_EQ(pw.undoschritt, 1);
    EXPECT_FALSE(undo_an);
    EXPECT_TRUE(redo_an);
    schritt_vor();
    schritt_vor();
    EXPECT_FALSE(redo_an);
    schritt_vor(); // nothing more to redo
    EXPECT_EQ(pw.undoschritt, 3);

    // The reset goes to step 0, below the first step, so no element is current and undo is off.
    schritte_zuruecksetzen();
    EXPECT_EQ(pw.undoschritt, 0);
    EXPECT_FALSE(undo_an);
    EXPECT_TRUE(aktuelle().empty());
}

TEST_F(Undo, TheOldestStepsMergeWhenTheDepthIsExceeded)
{
    pw.undotiefe = 10;
    std::vector<int32_t> pos;
    // Up to step 20, twice the depth, the numbers just grow. Position and step are equal for these
    // lines, which makes the marks below easy to follow.
    for (int s = 1; s <= 20; ++s) pos.push_back(linie_zeichnen(s, 0, s, 1));
    alles_abwaehlen();
    waehlen(pos[2]);
    auswahl_loeschen(); // step 21 renumbers to 11
    EXPECT_EQ(pw.undoschritt, 11);
    // Everything of steps 1..11 is now step 1, 12..20 became 2..10.
    int geloescht = 0;
    for (int32_t p = 1; p <= pw.objektanzahl; ++p)
        if (undoschritt_lesen(p) < 0) ++geloescht;
    EXPECT_EQ(geloescht, 1);
    EXPECT_EQ(aktuelle().size(), 19u);
    EXPECT_EQ(undoschritt_lesen(1), 1);
    EXPECT_EQ(undoschritt_lesen(11), 1);
    EXPECT_EQ(undoschritt_lesen(12), 2);
}

// Renumbering subtracts 10 and must keep the sign of a deletion: -15 becomes -5, while the saved
// step 1 in the swap mark stays 1. The second renumbering would take -5 below step 1, where no
// undo could bring the line back, so it is removed.
TEST_F(Undo, RenumberingPurgesDeletionsOfTheMergedSteps)
{
    pw.undotiefe = 10;
    std::vector<int32_t> pos;
    for (int s = 1; s <= 14; ++s) pos.push_back(linie_zeichnen(s, 0, s, 1));
    alles_abwaehlen();
    waehlen(pos[0]);
    auswahl_loeschen(); // step 15: line 1 gets s = -15
    for (int s = 16; s <= 20; ++s) linie_zeichnen(s, 0, s, 1);
    alles_abwaehlen();
    waehlen(pos[1]);
    auswahl_loeschen(); // step 21 renumbers to 11; line 1 keeps s = -5, line 2 is deleted at step 11
    EXPECT_EQ(pw.undoschritt, 11);
    EXPECT_EQ(undoschritt_lesen(1), -5);
    EXPECT_EQ(undotausch_lesen(1), 1);
    EXPECT_EQ(undoschritt_lesen(2), -11);
    // With depth 10 again at step 21, the element deleted in step 5 (old 15) merges.
    for (int s = 0; s < 9; ++s) linie_zeichnen(0, 0, 0, 1);
    // The nine lines take steps 12 to 20 without renumbering; the next one would be step 21 and
    // sets it off.
    EXPECT_EQ(pw.undoschritt, 20);
    linie_zeichnen(0, 0, 0, 1);
    EXPECT_EQ(pw.undoschritt, 11);
    EXPECT_NE(linie_datensatz(1)->x1, 1); // the line deleted at merged step 5 is gone
    for (int32_t p = 1; p <= pw.objektanzahl; ++p) EXPECT_NE(undoschritt_lesen(p), -1);
}

// Group start, line and group end are at positions 2, 3 and 4. Only the line is selected, but an
// empty pair of marks must not remain, so all three are deleted. The start saves its step 1 in the
// swap mark, and a single undo brings everything back.
TEST_F(Undo, DeletingTheOnlyElementOfAGroupDeletesTheGroup)
{
    schritt_beginnen();
    linie_hinzufuegen(0, 0, 0, 1, 1);
    stempeln();
    gruppenanfang_hinzufuegen();
    stempeln();
    linie_hinzufuegen(0, 5, 5, 6, 6);
    stempeln();
    gruppenende_hinzufuegen();
    stempeln();
    waehlen(3);
    auswahl_loeschen();
    EXPECT_EQ(aktuelle(), std::vector<int32_t>({1}));
    EXPECT_EQ(undotausch_lesen(2), 1);
    schritt_zurueck();
    EXPECT_EQ(aktuelle().size(), 4u);
}

// Repeated calls during one drag must save the old version once, or each call would add another
// version and another step. One line is selected, so a copy that is really made raises
// objektanzahl by one.
TEST_F(Undo, DraggingUnderFunction119CopiesOnce)
{
    linie_zeichnen(0, 0, 0, 1);
    waehlen(1);
    const int ziehen = model::fnr::verschieben;
    aenderungskopie_anlegen(ziehen);
    const int8_t schritt = pw.undoschritt;
    EXPECT_EQ(pw.objektanzahl, 2);
    aenderungskopie_anlegen(ziehen);
    EXPECT_EQ(pw.objektanzahl, 2);
    EXPECT_EQ(pw.undoschritt, schritt);
    // This flag forces a copy even within the same drag. It goes back to 0 below, so that the next
    // copy can only come from the changed selection.
    pw.strg_klick = 1;
    aenderungskopie_anlegen(ziehen);
    EXPECT_EQ(pw.objektanzahl, 3);
    // A change of the selection asks for a fresh copy.
    pw.strg_klick = 0;
    auswahlmarke_setzen(1, 1);
    aenderungskopie_anlegen(ziehen);
    EXPECT_EQ(pw.objektanzahl, 4);
    // Another tool after the move makes its own copy.
    aenderungskopie_anlegen(model::fnr::markieren);
    EXPECT_EQ(pw.objektanzahl, 5);
    aenderungskopie_anlegen(ziehen);
    EXPECT_EQ(pw.objektanzahl, 6);
}

// The order becomes 1, 2, copy of 2, 3, 4, copy of 4, so the picked element 4 is now at 5 while 2
// stays. Without this correction the picked positions would point at other elements. The third
// value, 9, lies beyond the four lines and also ends on a selected position.
TEST_F(Undo, ChangeCopyMovesThePickedPositionsToTheSelection)
{
    for (int i = 0; i < 4; ++i) linie_zeichnen(i, 0, i, 1);
    waehlen(2);
    waehlen(4);
    pw.erstes_gewaehltes_element = 4;
    pw.zweites_gewaehltes_element = 2;
    model::modellwerte.drittes_gewaehltes_element = 9;
    aenderungskopie_anlegen();
    // Selected positions are now 2 and 5 (the copy of 2 sits at 3).
    EXPECT_EQ(auswahlmarke_lesen(2), 1);
    EXPECT_EQ(auswahlmarke_lesen(5), 1);
    EXPECT_EQ(pw.erstes_gewaehltes_element, 5);
    EXPECT_EQ(pw.zweites_gewaehltes_element, 2);
    EXPECT_EQ(model::modellwerte.drittes_gewaehltes_element, 2);
}

TEST_F(Undo, ChangeCopyOfEveryKindIsExact)
{
    schritt_beginnen();
    linie_art12_hinzufuegen(1, 0, 0, 1, 1);
    stempeln();
    bogen_hinzufuegen(2, 0, 0, 3, 4, 10, 20, 30);
    stempeln();
    bezier_hinzufuegen(3, 0, 0, 1, 1, 2, 2, 3, 3);
    stempeln();
    pw.fliesstext_zeilen[1] = "Zeile";
    fliesstext_hinzufuegen("A", 1, 0, 0, 10, 2, 0, 0, 4, 5, 0, 0, 0, 0);
    stempeln();
    pw.masstext = "12";
    bemassung_hinzufuegen(1, 6, 0, 0, 10, 0, 0, 5, 10, 5, 0, 0);
    stempeln();
    metafile_hinzufuegen(7, QByteArray("mf"), 0, 0, 1, 0, 0, 1);
    stempeln();
    const int32_t n = pw.objektanzahl;
    for (int32_t p = 1; p <= n; ++p) waehlen(p);
    aenderungskopie_anlegen();
    ASSERT_EQ(pw.objektanzahl, 2 * n);
    // All selected form one run: the copies follow in the same order.
    for (int32_t p = 1; p <= n; ++p) {
        const int32_t k = p + n;
        EXPECT_EQ(objektart_lesen(k), objektart_lesen(p));
        // Both are of the same kind, so equal indices would mean one shared record, and changing
        // the new version would alter the old one.
        EXPECT_NE(speicher.objektindex[k], speicher.objektindex[p]);
        // The two colours start out different, so a read that leaves them untouched fails the
        // comparison.
        TColor a = 0, b = 1;
        farbe_lesen(p, a);
        farbe_lesen(k, b);
        if (objektart_lesen(p) != art_metafile) {
            EXPECT_EQ(a, b);
        }
    }
    EXPECT_EQ(bogen_datensatz(n + 2)->drehwinkel, 30);
    EXPECT_EQ(fliesstext_datensatz(n + 4)->zeilen[1], "Zeile");
    EXPECT_EQ(bemassung_datensatz(n + 5)->masszahltext, "12");
    EXPECT_EQ(metafile_datensatz(n + 6)->farbe, 7u);
}

TEST_F(Undo, ChangeCopyOfScatteredRunsKeepsTheOrder)
{
    // Lines 1..300 with x1 = their number; a pseudo-random selection.
    schritt_beginnen();
    for (int i = 1; i <= 300; ++i) {
        linie_hinzufuegen(0, i, 0, i, 1);
        stempeln();
    }
    // The fixed start value gives the same selection in each run. The arithmetic wraps at 32 bits,
    // and the upper bits are used because the low bits of such a generator repeat quickly.
    uint32_t z = 12345;
    std::vector<bool> gewaehlt(301);
    for (int i = 1; i <= 300; ++i) {
        z = z * 1103515245u + 12345u;
        gewaehlt[size_t(i)] = (z >> 16) % 3 == 0;
        if (gewaehlt[size_t(i)]) waehlen(i);
    }
    // The last line is locked only if it is not selected. The copies before it push it back, and
    // the check on the final position shows that the lock has moved with it.
    fixiermarke_setzen(300, gewaehlt[300] ? 0 : 1);
    aenderungskopie_anlegen();

    // Expected: every run of selected lines is followed by its copies.
    std::vector<double> erwartet;
    std::vector<int> stufen;
    for (int i = 1; i <= 300;) {
        if (!gewaehlt[size_t(i)]) {
            erwartet.push_back(i);
            stufen.push_back(1);
            ++i;
            continue;
        }
        int e = i;
        while (e + 1 <= 300 && gewaehlt[size_t(e + 1)]) ++e;
        for (int q = i; q <= e; ++q) {
            erwartet.push_back(q);
            stufen.push_back(2);
        }
        for (int q = i; q <= e; ++q) {
            erwartet.push_back(q);
            stufen.push_back(-2);
        }
        i = e + 1;
    }
    ASSERT_EQ(pw.objektanzahl, int32_t(erwartet.size()));
    EXPECT_EQ(pw.einfuegeposition, pw.objektanzahl);
    for (int32_t p = 1; p <= pw.objektanzahl; ++p) {
        ASSERT_NE(linie_datensatz(p), nullptr) << p;
        EXPECT_EQ(linie_datensatz(p)->x1, erwartet[size_t(p - 1)]) << p;
        EXPECT_EQ(undoschritt_lesen(p), stufen[size_t(p - 1)]) << p;
        EXPECT_EQ(auswahlmarke_lesen(p), stufen[size_t(p - 1)] == 2 ? 1 : 0) << p;
    }
    EXPECT_EQ(fixiermarke_lesen(pw.objektanzahl), gewaehlt[300] ? 0 : 1);
    // Every copy has a record of its own.
    std::set<int32_t> belegte;
    for (int32_t p = 1; p <= pw.objektanzahl; ++p) belegte.insert(speicher.objektindex[size_t(p)]);
    EXPECT_EQ(belegte.size(), size_t(pw.objektanzahl));

    schritt_zurueck();
    std::vector<double> vorher;
    for (int i = 1; i <= 300; ++i) vorher.push_back(i);
    EXPECT_EQ(aktuelle_linien_x1(), vorher);
}

TEST_F(Undo, ChangeCopyThatCannotGrowATableSavesTheWholeDrawing)
{
    Twaechter_erwartet erwartet("model/undo/aenderungskopie_anlegen");
    // 1020 texts, then 10 lines; the first five texts are selected. The text
    // table (1024 slots) cannot grow, so the fourth copy fails.
    schritt_beginnen();
    for (int i = 1; i <= 1020; ++i) {
        text_hinzufuegen(QString::number(i), "Arial", 0, 0, 1, 100, 0, 0, 0, 0, 0, 0, 0, 0);
        stempeln();
    }
    for (int i = 1; i <= 10; ++i) {
        linie_hinzufuegen(0, i, 0, i, 1);
        stempeln();
    }
    for (int p = 1; p <= 5; ++p) waehlen(p);
    // The limit is set after the 1030 elements are stored, so that it affects the copy and not the
    // preparation.
    speicher.wachstumsgrenze = 2000;
    int geschrieben = 0;
    std::vector<int32_t> gesichert;
    // The list is taken inside the hook because only there does it show the drawing as it is at
    // the moment of writing.
    anschluesse().zeichnungsdatei_schreiben = [&](unsigned) {
        ++geschrieben;
        gesichert = aktuelle();
        return true;
    };

    aenderungskopie_anlegen();
    EXPECT_EQ(geschrieben, 1);
    // The emergency file gets every element, each once, as before the edit.
    ASSERT_EQ(gesichert.size(), 1030u);
    for (int32_t p = 1; p <= 1030; ++p) EXPECT_EQ(gesichert[size_t(p - 1)], p);
    // The copies that were made are gone again.
    EXPECT_EQ(pw.objektanzahl, 1030);
    EXPECT_EQ(pw.einfuegeposition, 1030);
    EXPECT_EQ(text_lesen(1).text, "1");
    EXPECT_EQ(linie_datensatz(1030)->x1, 10);
    int belegt = 0;
    // 1020 used slots, one for each text, show that the records of the copies made before the
    // failure were released.
    for (int32_t slot = 1; slot <= speicher.textdaten.kapazitaet; ++slot) belegt += speicher.textdaten.belegt(slot);
    EXPECT_EQ(belegt, 1020);
    EXPECT_FALSE(wartecursor_an);
}
