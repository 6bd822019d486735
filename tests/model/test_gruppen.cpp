// Groups in the drawing order, the group around an element, partly selected
// groups, the group box, and bringing the selection to the front or back.

#include "auswahltest.h"
#include "model/modellwerte.h"

using namespace model;

namespace {

// Checks how groups are formed, marked, measured and moved within the drawing order. The tests
// build small drawings whose lines carry their number as x coordinate, run one operation, and read
// the new order back as a short text or as a list of x values. Positions count from 1, and a group
// is a begin and an end element with its members between them. The operations take the selection
// marks and undo steps as input, so several tests also check what happens to these marks, which
// other code relies on afterwards.
class Gruppen : public Auswahltest {
protected:
    // Current positions as text: a line by its x1, "B" a group begin, "E" a group end.
    static QString reihenfolge()
    {
        QStringList t;
        // Runs over the positions without looking at undo steps, so elements that are no longer
        // current would appear in the text too.
        for (int32_t p = 1; p <= pw.einfuegeposition; ++p) {
            const Tobjektart a = objektart_lesen(p);
            if (a == art_gruppenanfang)
                t << QStringLiteral("B");
            else if (a == art_gruppenende)
                t << QStringLiteral("E");
            else if (const auto* l = linie_datensatz(p))
                t << QString::number(l->x1);
            else
                t << QStringLiteral("?");
        }
        return t.join(u' ');
    }
    // In an empty drawing line i gets position i and x1 = i, so after a move x1 still tells where
    // a line came from.
    static void linien(int n)
    {
        for (int i = 1; i <= n; ++i) linie(i, 0, i, 10);
    }
};

TEST_F(Gruppen, GruppierenStelltDieAuswahlHinterEinenNeuenAnfang)
{
    linien(5);
    waehlen(2);
    waehlen(4);
    auswahl_auswerten();
    auswahl_gruppieren();
    EXPECT_EQ(reihenfolge(), "1 3 5 B 2 4 E");
    EXPECT_EQ(gewaehlt(), (std::vector<int32_t>{4, 5, 6, 7}));
    const auto* g = gruppe_datensatz(4);
    ASSERT_NE(g, nullptr);
    EXPECT_DOUBLE_EQ(g->min_x, 2);
    EXPECT_DOUBLE_EQ(g->max_x, 4);
    EXPECT_DOUBLE_EQ(g->max_y, 10);
    // All seven elements carry the current step, the ones that kept their order as well as the
    // moved and the new ones.
    for (int32_t p = 1; p <= 7; ++p) EXPECT_EQ(undoschritt_lesen(p), pw.undoschritt) << p;
    EXPECT_EQ(model::modellwerte.gruppierung_aktiv, 0);
}

// With the flag set, the begin at position 3 stays unselected while the member and the end are
// selected. The flag drops back to 0, so the next grouping selects its begin again.
TEST_F(Gruppen, GruppeOhneAuswahlLaesstDenAnfangFreiUndGiltEinmal)
{
    linien(3);
    waehlen(1);
    pw.gruppe_ohne_auswahl = 1;
    auswahl_gruppieren();
    EXPECT_EQ(reihenfolge(), "2 3 B 1 E");
    EXPECT_EQ(gewaehlt(), (std::vector<int32_t>{4, 5}));
    EXPECT_EQ(pw.gruppe_ohne_auswahl, 0);
}

// Without a selection no empty pair of begin and end is added.
TEST_F(Gruppen, OhneAuswahlEntstehtKeineGruppe)
{
    linien(3);
    auswahl_gruppieren();
    EXPECT_EQ(reihenfolge(), "1 2 3");
}

TEST_F(Gruppen, NachVorneBehaeltDieReihenfolgeLangerFolgen)
{
    // 2500 selected lines in one run move in pieces of 1000 but stay in order.
    linien(2600);
    for (int32_t p = 51; p <= 2550; ++p) waehlen(p);
    // One line of the run is locked and another gets step 0, to show that moving resets both.
    fixiermarke_setzen(60, 1);
    undoschritt_setzen(70, 0);
    auswahl_nach_vorne_bringen();
    const auto x = aktuelle_linien_x1();
    std::vector<double> erwartet;
    for (int i = 1; i <= 50; ++i) erwartet.push_back(i);
    for (int i = 2551; i <= 2600; ++i) erwartet.push_back(i);
    for (int i = 51; i <= 2550; ++i) erwartet.push_back(i);
    EXPECT_EQ(x, erwartet);
    // Moved elements: selected, unlocked, stamped with the current step.
    EXPECT_EQ(fixiermarke_lesen(100 + 60 - 50), 0);
    EXPECT_EQ(undoschritt_lesen(100 + 70 - 50), pw.undoschritt);
    EXPECT_EQ(auswahlmarke_lesen(50), 0);
    EXPECT_EQ(auswahlmarke_lesen(2600), 1);
}

TEST_F(Gruppen, NachHintenSammeltDieAuswahlAmAnfang)
{
    linien(5);
    waehlen(3);
    waehlen(5);
    fixiermarke_setzen(5, 1);
    fixiermarke_setzen(1, 1);
    auswahl_nach_hinten_bringen();
    EXPECT_EQ(reihenfolge(), "3 5 1 2 4");
    EXPECT_EQ(gewaehlt(), (std::vector<int32_t>{1, 2}));
    EXPECT_EQ(fixiermarke_lesen(2), 0);
    EXPECT_EQ(fixiermarke_lesen(3), 1); // the locked unselected line moved up with its mark
}

TEST_F(Gruppen, NachVorneUndZurueckMitAenderungskopie)
{
    linien(4);
    waehlen(1);
    aenderungskopie_anlegen();
    auswahl_nach_vorne_bringen();
    // Compares the current lines, since after a change copy the drawing can also hold older
    // versions, which reihenfolge() would list.
    EXPECT_EQ(aktuelle_linien_x1(), (std::vector<double>{2, 3, 4, 1}));
    schritt_zurueck();
    EXPECT_EQ(aktuelle_linien_x1(), (std::vector<double>{1, 2, 3, 4}));
}

TEST_F(Gruppen, GruppeUmPositionNachTiefe)
{
    // 1 line, 2 B, 3 line, 4 B, 5 line, 6 line, 7 E, 8 line, 9 E, 10 line
    linie(1, 0, 1, 1);
    anfang();
    linie(3, 0, 3, 1);
    anfang();
    linie(5, 0, 5, 1);
    linie(6, 0, 6, 1);
    ende();
    linie(8, 0, 8, 1);
    ende();
    linie(10, 0, 10, 1);
    struct Fall {
        int32_t tiefe;
        std::vector<int32_t> markiert;
        int32_t anfang;
    };
    // Depth 1 is the innermost group around position 5, depth 2 the one around that. Position 5
    // itself is missing from both lists: the call marks the rest of the group and leaves the given
    // element as it is.
    for (const Fall& f : {Fall{1, {4, 6, 7}, 4}, Fall{2, {2, 3, 4, 6, 7, 8, 9}, 2}}) {
        alles_abwaehlen();
        int32_t b = -1;
        gruppe_um_position_auswaehlen(5, f.tiefe, 1, b);
        EXPECT_EQ(gewaehlt(), f.markiert) << f.tiefe;
        EXPECT_EQ(b, f.anfang) << f.tiefe;
    }
    // Mark value 0 clears the same group.
    int32_t b = 0;
    // The depth 2 group is still marked from the last case, so an empty selection shows that the
    // same range was cleared.
    gruppe_um_position_auswaehlen(5, 2, 0, b);
    EXPECT_TRUE(gewaehlt().empty());
}

TEST_F(Gruppen, GruppeUmPositionUebergehtNichtAktuelle)
{
    anfang();
    linie(2, 0, 2, 1);
    linie(3, 0, 3, 1);
    ende();
    undoschritt_setzen(2, -1);
    int32_t b = 0;
    gruppe_um_position_auswaehlen(3, 1, 1, b);
    EXPECT_EQ(gewaehlt(), (std::vector<int32_t>{1, 4}));
    EXPECT_EQ(b, 1);
}

// A group counts as partly selected when something in it is selected but its outermost begin is
// not. The end plays no part: {1, 2} lacks the end at 6 and still gives false, while {3, 4} gives
// true because begin 1 is missing.
TEST_F(Gruppen, TeilweiseMarkierteGruppen)
{
    // 1 B, 2 line, 3 B, 4 line, 5 E, 6 E, 7 line
    anfang();
    linie(2, 0, 2, 1);
    anfang();
    linie(4, 0, 4, 1);
    ende();
    ende();
    linie(7, 0, 7, 1);
    struct Fall {
        std::vector<int32_t> markiert;
        bool teilweise;
    };
    const Fall faelle[] = {
        {{}, false},
        {{7}, false},
        {{2}, true},
        {{4}, true},
        {{1, 2}, false},
        {{1, 4}, false},   // the inner begin does not matter once the outer one is selected
        {{3, 4}, true},
    };
    for (const Fall& f : faelle) {
        alles_abwaehlen();
        for (int32_t p : f.markiert) waehlen(p);
        EXPECT_EQ(gruppenteilauswahl_pruefen(), f.teilweise) << testing::PrintToString(f.markiert);
    }
}

TEST_F(Gruppen, GruppenrahmenAusAktuellenMitgliedernOhneAuswahlVerlust)
{
    linie(-50, -50, -40, -40);                 // 1, outside the group
    const int32_t b = anfang();                // 2
    linie(0, 0, 10, 5);                        // 3
    anfang();                                  // 4
    linie(20, 30, 25, 35);                     // 5
    ende();                                    // 6
    linie(100, 100, 200, 200);                 // 7, deleted below
    const int32_t e = ende();                  // 8
    undoschritt_setzen(7, -1);
    waehlen(1);
    // The selection and the partial mark must come through the calculation unchanged, although the
    // box is that of a selection of the members.
    teilauswahlmarke_setzen(3, 1);
    pw.erstes_gewaehltes_element = 1;
    gruppenrahmen_berechnen(e);
    const auto* g = gruppe_datensatz(b);
    ASSERT_NE(g, nullptr);
    EXPECT_DOUBLE_EQ(g->min_x, 0);
    EXPECT_DOUBLE_EQ(g->min_y, 0);
    EXPECT_DOUBLE_EQ(g->max_x, 25);
    EXPECT_DOUBLE_EQ(g->max_y, 35);
    EXPECT_EQ(gewaehlt(), (std::vector<int32_t>{1}));
    EXPECT_EQ(teilauswahlmarke_lesen(3), 1);
    EXPECT_EQ(pw.auswahl_vorhanden, 1);
    EXPECT_EQ(model::modellwerte.gruppenrahmen_in_arbeit, 0);
    EXPECT_EQ(neuzeichnungen, 0);
    EXPECT_EQ(bereich_aus, 0);
}

// The box of each group, nested ones included, is the box a selection of
// exactly its current members gets.
TEST_F(Gruppen, GruppenrahmenGleichDemRahmenDerAusgewaehltenMitglieder)
{
    linie(-500, -500, -400, -400);                     // 1, outside every group
    const int32_t aussen = anfang(QStringLiteral("A")); // 2
    linie(0, 0, 10, 5);                                // 3
    bogen(40, 40, 12, 10, 200);                        // 4
    const int32_t innen = anfang();                    // 5
    polygon({{-30, 5}, {-10, 60}, {-20, 70}}, -1);     // 6, filled
    bezier_hinzufuegen(0, 100, 0, 130, 80, 150, -60, 170, 10); // 7
    stempeln();
    const int32_t innen_ende = ende();                 // 8
    bogen(0, -80, 7, 0, 90, -1);                       // 9, filled: the centre counts
    linie(900, 900, 1000, 1000);                       // 10, undone below
    const int32_t aussen_ende = ende();                // 11
    const int32_t leer = anfang();                     // 12
    const int32_t leer_ende = ende();                  // 13
    const int32_t tief = anfang();                     // 14
    anfang();                                          // 15
    linie(300, 300, 310, 320);                         // 16
    ende();                                            // 17
    linie(280, 290, 285, 295);                         // 18
    const int32_t tief_ende = ende();                  // 19
    undoschritt_setzen(10, -1);

    struct Fall {
        int32_t anfang, ende;
    };
    for (const Fall f : {Fall{innen, innen_ende}, Fall{aussen, aussen_ende}, Fall{leer, leer_ende},
                         Fall{tief, tief_ende}}) {
        alles_abwaehlen();
        // Selects what lies strictly between begin and end, leaving out nested begins and ends and
        // elements whose step is not between 1 and the current one.
        for (int32_t p = f.anfang + 1; p < f.ende; ++p) {
            const Tobjektart a = objektart_lesen(p);
            const int8_t schritt = undoschritt_lesen(p);
            if (a != art_gruppenanfang && a != art_gruppenende && schritt > 0 && schritt <= pw.undoschritt)
                waehlen(p);
        }
        auswahl_auswerten();
        // Kept as a copy, because later selection work can change pw.auswahlrahmen.
        const Trechteck erwartet = pw.auswahlrahmen;
        alles_abwaehlen();
        // Selects a line far outside the groups: if the old selection leaked into the box, its
        // -500 would show, and afterwards this mark must still be the one that is set.
        waehlen(1);
        gruppenrahmen_berechnen(f.ende);
        const auto* g = gruppe_datensatz(f.anfang);
        ASSERT_NE(g, nullptr) << f.anfang;
        EXPECT_DOUBLE_EQ(g->min_x, erwartet.min_x) << f.anfang;
        EXPECT_DOUBLE_EQ(g->min_y, erwartet.min_y) << f.anfang;
        EXPECT_DOUBLE_EQ(g->max_x, erwartet.max_x) << f.anfang;
        EXPECT_DOUBLE_EQ(g->max_y, erwartet.max_y) << f.anfang;
        EXPECT_EQ(gewaehlt(), (std::vector<int32_t>{1})) << f.anfang;
    }
    // The outer box holds the inner members; the undone line is no member.
    const auto* g = gruppe_datensatz(aussen);
    EXPECT_LT(g->min_y, -80);
    // The undone line starts at 900 and must stay out, while the inner curve ends at x 170, so the
    // outer box has to pass 160.
    EXPECT_LT(g->max_x, 900);
    EXPECT_GT(g->max_x, 160);
}

// An end without a begin has no record to take the box, and a position beyond the drawing has no
// element; in both cases the selection stays as it was.
TEST_F(Gruppen, GruppenrahmenOhneAnfangBehaeltDieMarken)
{
    linie(0, 0, 1, 1);
    linie(2, 2, 3, 3);
    const int32_t e = ende();
    waehlen(2);
    gruppenrahmen_berechnen(e);
    EXPECT_EQ(gewaehlt(), (std::vector<int32_t>{2}));
    gruppenrahmen_berechnen(pw.objektanzahl + 5); // beyond the drawing: nothing happens
    EXPECT_EQ(gewaehlt(), (std::vector<int32_t>{2}));
}

} // namespace
