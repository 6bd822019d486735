/*
 * Exercises the element store of a drawing, in which per-position arrays hold kind, marks, undo
 * values and a slot index, and that index leads to a record in a table that several kinds may
 * share. The adders insert behind pw.einfuegeposition, and the tests then read both levels back to
 * see how positions shift and slots are taken or freed. Other tests limit growth through
 * speicher.wachstumsgrenze to force the emergency save, compare the full reset with the light one,
 * and break the store on purpose to see the checks respond. All of them work on the globals pw and
 * speicher, so a test that damages these must restore them before it ends.
 */
#include "model/funktionen.h"
#include "modelltest.h"

#include <algorithm>
#include <random>
#include <type_traits>

#include "model/anschluesse.h"
#include "model/datensatzbesuch.h"
#include "model/elementzugriff.h"
#include "model/modellwerte.h"
#include "model/speicherpruefung.h"
#include "platform/zustand_leicht.h"
#include "waechter_erwartet.h"

using namespace model;

class Objektspeicher : public Modelltest {};

TEST_F(Objektspeicher, ResetBringsEveryTableToItsInitialSize)
{
    EXPECT_EQ(pw.objektanzahl, 0);
    EXPECT_EQ(pw.einfuegeposition, 0);
    EXPECT_EQ(speicher.positionskapazitaet, 65535);
    // The arrays have one entry more than the capacity because positions count from 1, which
    // leaves index 0 without an element.
    EXPECT_EQ(speicher.objektarten.size(), 65536u);
    EXPECT_EQ(speicher.liniendaten.slotanzahl(), 32768);
    EXPECT_EQ(speicher.bogendaten.slotanzahl(), 2048);
    EXPECT_EQ(speicher.bezierdaten.slotanzahl(), 2048);
    EXPECT_EQ(speicher.polygondaten.slotanzahl(), 1024);
    EXPECT_EQ(speicher.textdaten.slotanzahl(), 1024);
    EXPECT_EQ(speicher.messdaten.slotanzahl(), 1024);
    EXPECT_EQ(speicher.gruppendaten.slotanzahl(), 4096);
    EXPECT_EQ(speicher.bilddaten.slotanzahl(), 1024);
    EXPECT_EQ(speicher.fliestextdaten.slotanzahl(), 1024);
    EXPECT_EQ(speicher.metafiledaten.slotanzahl(), 1024);

    // After growing, a reset shrinks them again.
    for (int i = 0; i < 32768; ++i) linie_hinzufuegen(0, i, 0, i, 1);
    // The loop needs slots 1 to 32768, one more than a table of 32768 slots offers beside slot 0,
    // so the last add makes it grow.
    EXPECT_EQ(speicher.liniendaten.slotanzahl(), 65535);
    objektspeicher_leeren();
    objektspeicher_initialisieren();
    EXPECT_EQ(speicher.liniendaten.slotanzahl(), 32768);
    EXPECT_EQ(pw.objektanzahl, 0);
}

TEST_F(Objektspeicher, FirstElementGoesToPositionOneAndSlotOne)
{
    ASSERT_TRUE(linie_hinzufuegen(0, 1, 2, 3, 4));
    EXPECT_EQ(pw.objektanzahl, 1);
    EXPECT_EQ(pw.einfuegeposition, 1);
    EXPECT_EQ(objektart_lesen(1), art_linie);
    // Slot 0 is passed over just as position 0 is, so an index of 1 stands for the first record of
    // a table.
    EXPECT_EQ(speicher.objektindex[1], 1);
    EXPECT_EQ(pw.zeichnung_geaendert, 1);
}

TEST_F(Objektspeicher, TablesGrowByTheirStepWhenTheScanPassesTheCapacity)
{
    // Slot 0 stays empty, so 32767 lines fill the table exactly and leave its size unchanged. Only
    // the next add forces growth.
    for (int i = 0; i < 32767; ++i) ASSERT_TRUE(linie_hinzufuegen(0, i, 0, i, 1));
    EXPECT_EQ(speicher.liniendaten.slotanzahl(), 32768);
    ASSERT_TRUE(linie_hinzufuegen(0, -1, 0, -1, 1));
    EXPECT_EQ(speicher.liniendaten.slotanzahl(), 32768 + 32767);
    EXPECT_EQ(speicher.objektindex[32768], 32768);
    // Reading the newest and the oldest record shows that growth both added usable slots and kept
    // the contents already there.
    EXPECT_EQ(linie_datensatz(32768)->x1, -1);
    EXPECT_EQ(linie_datensatz(1)->x1, 0);

    for (int i = 0; i < 2048; ++i)
        ASSERT_TRUE(bogen_hinzufuegen(0, i, 0, 1, 1, 0, 360, 0));
    // The arcs occupy slots 1 to 2048. The last of them lies past the initial table, which grows
    // by 2047 to 4095 slots.
    EXPECT_EQ(speicher.bogendaten.slotanzahl(), 2048 + 2047);
    EXPECT_EQ(bogen_lesen(pw.einfuegeposition).mx, 2047);
}

TEST_F(Objektspeicher, PositionArraysGrowWhenTheCountReachesTheCapacity)
{
    // This stops one element short of the capacity. The add that brings the count to 65535 must
    // grow the arrays at once, although index 65535 would still fit, so there is a spare position
    // afterwards.
    for (int i = 0; i < 65534; ++i) linie_hinzufuegen(0, 0, 0, 1, 1);
    EXPECT_EQ(speicher.positionskapazitaet, 65535);
    speicher.markierungen[65535] = 0;
    linie_hinzufuegen(0, 0, 0, 1, 1);
    EXPECT_EQ(pw.objektanzahl, 65535);
    EXPECT_EQ(speicher.positionskapazitaet, 2 * 65535);
    EXPECT_EQ(speicher.markierungen.size(), size_t(2 * 65535 + 1));
    // The walk starts at the first index the growth created. A stride of 997 samples the new range
    // without testing each entry, and what it meets must be zero, not leftover memory.
    for (size_t p = 65536; p < speicher.markierungen.size(); p += 997) {
        EXPECT_EQ(speicher.markierungen[p], 0);
        EXPECT_EQ(speicher.undostufen[p], 0);
    }
}

TEST_F(Objektspeicher, InsertingBehindAPositionMovesTheRestUp)
{
    for (int i = 1; i <= 9; ++i) {
        // Each line carries its position number in x1, in the backup mark and in the undo step, so
        // after a shift every value tells where it came from.
        linie_hinzufuegen(0, i, 0, i, 1);
        speicher.markierungskopie[size_t(i)] = uint8_t(i);
        undoschritt_setzen(i, int8_t(i));
        fixiermarke_setzen(i, i == 7);
    }
    // Inserting behind 5 puts the text at 6 and moves the old positions 6 to 9 up to 7 to 10, so
    // position p then shows p - 1.
    pw.einfuegeposition = 5;
    ASSERT_TRUE(text_hinzufuegen("neu", "Arial", 0, 0, 3, 100, 0, 0, 0, 0, 0, 0, 0, 0));
    EXPECT_EQ(pw.einfuegeposition, 6);
    EXPECT_EQ(pw.objektanzahl, 10);
    EXPECT_EQ(objektart_lesen(6), art_text);
    for (int p = 7; p <= 10; ++p) {
        EXPECT_EQ(linie_datensatz(p)->x1, p - 1);
        EXPECT_EQ(undoschritt_lesen(p), p - 1);
    }
    // The mark was set on old position 7 and has to travel with its element to 8.
    EXPECT_EQ(fixiermarke_lesen(8), 1);
    // The text adder leaves markierungskopie where it was.
    for (int p = 6; p <= 9; ++p) EXPECT_EQ(speicher.markierungskopie[size_t(p)], p);

    // A line adder moves it as well.
    pw.einfuegeposition = 2;
    linie_hinzufuegen(0, 99, 0, 99, 1);
    EXPECT_EQ(pw.einfuegeposition, 3);
    // The new line takes position 3, so the element that was there, with its backup mark 3, is now
    // at 4.
    EXPECT_EQ(speicher.markierungskopie[4], 3);
    EXPECT_EQ(linie_datensatz(3)->x1, 99);
    EXPECT_EQ(linie_datensatz(4)->x1, 3);
}

TEST_F(Objektspeicher, RemovingAPositionClosesTheGapAndFreesTheSlot)
{
    for (int i = 1; i <= 5; ++i) {
        linie_hinzufuegen(0, i, 0, i, 1);
        undoschritt_setzen(i, int8_t(i));
        undotausch_setzen(i, int8_t(-i));
    }
    auswahlmarke_setzen(4, 1);
    // The slot is noted before the removal, because afterwards objektindex[3] belongs to the
    // element that moved down from position 4.
    const int32_t slot3 = speicher.objektindex[3];
    objekt_entfernen(3);
    EXPECT_EQ(pw.objektanzahl, 4);
    EXPECT_EQ(pw.einfuegeposition, 4);
    EXPECT_EQ(linie_datensatz(3)->x1, 4);
    EXPECT_EQ(linie_datensatz(4)->x1, 5);
    EXPECT_EQ(undoschritt_lesen(3), 4);
    EXPECT_EQ(undotausch_lesen(4), -5);
    EXPECT_EQ(auswahlmarke_lesen(3), 1);
    EXPECT_FALSE(speicher.liniendaten.belegt(slot3));
    // The freed slot is taken again by the next element whose scan reaches it.
    pw.einfuegeposition = 1;
    linie_hinzufuegen(0, 42, 0, 42, 1);
    // The new element sits at position 2 but uses slot 3, so code must go through objektindex and
    // cannot take a position for a slot.
    EXPECT_EQ(speicher.objektindex[2], slot3);

    objekt_entfernen(0);
    // The insertion position is 2 here, so this names position 3, which does hold an element. It
    // stays, as does everything when 0 is passed: removal accepts only positions from 1 up to the
    // insertion position.
    objekt_entfernen(pw.einfuegeposition + 1);
    EXPECT_EQ(pw.objektanzahl, 5);
}

TEST_F(Objektspeicher, RemovingTheSelectionRemovesEveryRunAtOnce)
{
    for (int i = 1; i <= 7; ++i) linie_hinzufuegen(0, i, 0, i, 1);
    // Positions 2 and 3 form one run and 6 another. The survivors 1, 4, 5 and 7 must close up in
    // this order, which is what the x1 values below show.
    waehlen(2);
    waehlen(3);
    waehlen(6);
    auswahl_entfernen(pw.funktionsnummer);
    EXPECT_EQ(pw.objektanzahl, 4);
    EXPECT_EQ(pw.einfuegeposition, 4);
    EXPECT_EQ(linie_datensatz(2)->x1, 4);
    EXPECT_EQ(linie_datensatz(3)->x1, 5);
    EXPECT_EQ(linie_datensatz(4)->x1, 7);
    for (int p = 1; p <= 4; ++p) EXPECT_EQ(auswahlmarke_lesen(p), 0);
    EXPECT_EQ(pw.auswahl_vorhanden, 0);
    // An empty selection box is stored inverted, with its minimum far above its maximum, so it
    // cannot be mistaken for a box of size zero at the origin.
    EXPECT_EQ(pw.auswahlrahmen.min_x, 1000000);
    EXPECT_EQ(pw.auswahlrahmen.max_y, -1000000);
    EXPECT_GE(neuzeichnungen, 1);

    // Nothing selected: the box is still reset and nothing removed.
    pw.auswahlrahmen = {1, 2, 3, 4};
    auswahl_entfernen(pw.funktionsnummer);
    EXPECT_EQ(pw.objektanzahl, 4);
    EXPECT_EQ(pw.auswahlrahmen.min_x, 1000000);
}

TEST_F(Objektspeicher, ClearingFreesEveryRecord)
{
    linie_hinzufuegen(0, 0, 0, 1, 1);
    // polygon_hinzufuegen takes its points from the buffers in pw, so the point count has to be
    // set before the call.
    pw.polygonpunktanzahl = 2;
    polygon_hinzufuegen(0);
    text_hinzufuegen("t", "Arial", 0, 0, 3, 100, 0, 0, 0, 0, 0, 0, 0, 0);
    waehlen(2);
    fixiermarke_setzen(3, 1);
    objektspeicher_leeren();
    EXPECT_EQ(pw.objektanzahl, 0);
    EXPECT_EQ(pw.auswahl_vorhanden, 0);
    EXPECT_FALSE(speicher.liniendaten.belegt(1));
    EXPECT_FALSE(speicher.polygondaten.belegt(1));
    EXPECT_FALSE(speicher.textdaten.belegt(1));
    EXPECT_EQ(auswahlmarke_lesen(2), 0);
    EXPECT_EQ(fixiermarke_lesen(3), 0);
}

// The fuzz harnesses reset this way before every input: nothing of the
// drawing may be left for a reader, only the capacity grown so far.
TEST_F(Objektspeicher, LightResetEmptiesTheStoreAndKeepsItsCapacity)
{
    for (int i = 0; i < 2048; ++i) ASSERT_TRUE(bogen_hinzufuegen(0, i, 0, 1, 1, 0, 360, 0));
    // The arcs have pushed the table past its initial 2048 slots. Without that, a reset that
    // shrank the table would look the same as one that kept it.
    const int32_t bogenslots = speicher.bogendaten.slotanzahl();
    ASSERT_GT(bogenslots, 2048);
    linie_hinzufuegen(0, 0, 0, 1, 1);
    pw.polygonpunktanzahl = 2;
    polygon_hinzufuegen(0);
    text_hinzufuegen("t", "Arial", 0, 0, 3, 100, 0, 0, 0, 0, 0, 0, 0, 0);
    gruppenanfang_hinzufuegen();
    gruppenende_hinzufuegen();
    for (int32_t p = 1; p <= pw.objektanzahl; ++p) {
        auswahlmarke_setzen(p, 1);
        teilauswahlmarke_setzen(p, 1);
        fixiermarke_setzen(p, 1);
        suchmarke_setzen(p, 1);
        undoschritt_setzen(p, 3);
        undotausch_setzen(p, 1);
        speicher.markierungskopie[size_t(p)] = 1;
        speicher.auswahlsicherung[size_t(p)] = 1;
        speicher.schnittmarken[size_t(p)] = 1;
    }
    // A record no position refers to: the reset cannot find it through pw,
    // which may well be reset before the store.
    speicher.bezierdaten.belegung.belegen(5);
    speicher.undo_moeglich = speicher.redo_moeglich = true;
    // The limit is high enough not to disturb the adds, but it is not zero, so the check below can
    // see that the reset clears it.
    speicher.wachstumsgrenze = 1 << 20;
    // Positions removed again leave their old entries behind the count.
    pw.einfuegeposition = pw.objektanzahl;
    objekt_entfernen(pw.objektanzahl - 1);
    objekt_entfernen(1);

    // The reset is started through the platform's common call and not through a function of the
    // store, which also shows that the store takes part in it.
    platform::alle_zustaende_leicht_zuruecksetzen();

    EXPECT_EQ(pw.objektanzahl, 0);
    EXPECT_EQ(speicher.bogendaten.slotanzahl(), bogenslots);
    // Counting runs over all slots from 0 to kapazitaet inclusive instead of following the
    // positions, so a record without a position, such as the Bezier slot taken above, is counted
    // too.
    auto belegte = [](const auto& t) {
        int n = 0;
        for (int32_t s = 0; s <= t.kapazitaet; ++s) n += t.belegt(s);
        return n;
    };
    EXPECT_EQ(belegte(speicher.liniendaten), 0);
    EXPECT_EQ(belegte(speicher.bogendaten), 0);
    EXPECT_EQ(belegte(speicher.bezierdaten), 0);
    EXPECT_EQ(belegte(speicher.polygondaten), 0);
    EXPECT_EQ(belegte(speicher.textdaten), 0);
    EXPECT_EQ(belegte(speicher.gruppendaten), 0);
    // The whole array is counted, not just the part up to pw.objektanzahl, because entries of
    // removed elements can remain beyond the count.
    auto gesetzte = [](const auto& v) { return std::count_if(v.begin(), v.end(), [](auto x) { return x != 0; }); };
    const auto& s = speicher;
    for (const auto* v : {&s.markierungen, &s.teilmarkierungen, &s.markierungskopie, &s.auswahlsicherung,
                          &s.fixierungen, &s.fangmarken, &s.schnittmarken})
        EXPECT_EQ(gesetzte(*v), 0);
    EXPECT_EQ(gesetzte(s.objektarten), 0);
    EXPECT_EQ(gesetzte(s.objektindex), 0);
    EXPECT_EQ(gesetzte(s.undostufen), 0);
    EXPECT_EQ(gesetzte(s.undotausch), 0);
    EXPECT_FALSE(s.undo_moeglich);
    EXPECT_FALSE(s.redo_moeglich);
    EXPECT_EQ(s.wachstumsgrenze, 0);

    // The next input gets the slots and records a fresh store gives.
    ASSERT_TRUE(bogen_hinzufuegen(0, 7, 0, 1, 1, 0, 360, 0));
    EXPECT_EQ(pw.objektanzahl, 1);
    EXPECT_EQ(speicher.objektindex[1], 1);
    EXPECT_EQ(speicher.bogendaten.eintraege[1].mx, 7);
    // Slot 2 held the arc with mx 1 before the reset. Reading 0 shows that the record itself was
    // emptied and not merely marked as free.
    EXPECT_EQ(speicher.bogendaten.eintraege[2].mx, 0);
}

TEST_F(Objektspeicher, MarksAndTheDragFrame)
{
    linie_hinzufuegen(0, 0, 0, 1, 1);
    // Even clearing a selection mark must drop the remembered function number to -1, so callers
    // that write marks cannot leave it behind.
    model::modellwerte.kopie_funktionsnummer = model::fnr::verschieben;
    auswahlmarke_setzen(1, 0);
    EXPECT_EQ(model::modellwerte.kopie_funktionsnummer, -1);
    teilauswahlmarke_setzen(1, 1);
    suchmarke_setzen(1, 1);
    EXPECT_EQ(teilauswahlmarke_lesen(1), 1);
    EXPECT_EQ(suchmarke_lesen(1), 1);
    // This kind shares the line table, so changing the kind alone keeps the record reachable
    // through the same slot.
    objektart_setzen(1, art_wandumriss);
    EXPECT_NE(linie_datensatz(1), nullptr);

    pw.ziehrahmen = {0, 0, 10, 10};
    EXPECT_TRUE(punkt_im_ziehrahmen_pruefen(5, 5));
    // Points on the border do not count as inside: x 0 lies on the left edge here and y 10 on the
    // opposite edge in the next check.
    EXPECT_FALSE(punkt_im_ziehrahmen_pruefen(0, 5));
    EXPECT_FALSE(punkt_im_ziehrahmen_pruefen(5, 10));
}

TEST_F(Objektspeicher, StylesNinetyOneToHundredTwentyFourAreFoundOnlyOnCurrentElements)
{
    schritt_beginnen();
    pw.aktueller_linienstil = 5;
    linie_hinzufuegen(0, 0, 0, 1, 1);
    stempeln();
    EXPECT_FALSE(linienstile_91_bis_124_vorhanden());
    // The style is matched by its magnitude: -95 counts as 95 and falls into the range, while the
    // 5 used before does not.
    pw.aktueller_linienstil = -95;
    pw.polygonpunktanzahl = 3;
    polygon_hinzufuegen(0);
    EXPECT_FALSE(linienstile_91_bis_124_vorhanden()); // not stamped: not current
    stempeln();
    EXPECT_TRUE(linienstile_91_bis_124_vorhanden());
}

TEST_F(Objektspeicher, AFailedGrowthRefusesTheAddAndStartsTheEmergencySaveOnce)
{
    int geschrieben = 0;
    int geschlossen = 0;
    // The writer is replaced by a counter that reports success, so the test sees how often a save
    // is attempted without producing a file.
    anschluesse().zeichnungsdatei_schreiben = [&](unsigned) {
        ++geschrieben;
        return true;
    };
    platform::oberflaeche().hauptfenster_schliessen = [&] { ++geschlossen; };
    pw.speicherdialog_dateiname = pfad("haus.drz");
    pw.undoschritt = 3;

    for (int i = 0; i < 1023; ++i) ASSERT_TRUE(text_hinzufuegen("t", "A", 0, 0, 1, 100, 0, 0, 0, 0, 0, 0, 0, 0));
    // With slot 0 empty, the 1023 texts have used up all 1024 slots. The limit equals the present
    // size, so the next text needs a growth that is refused.
    speicher.wachstumsgrenze = 1024;
    const int32_t vorher = pw.objektanzahl;
    EXPECT_FALSE(text_hinzufuegen("zu viel", "A", 0, 0, 1, 100, 0, 0, 0, 0, 0, 0, 0, 0));
    // A refused add must leave no trace: neither the count nor the insertion position may have
    // moved when the adder returns false.
    EXPECT_EQ(pw.objektanzahl, vorher);
    EXPECT_EQ(pw.einfuegeposition, vorher);
    EXPECT_EQ(speicher.textdaten.slotanzahl(), 1024);
    EXPECT_EQ(geschrieben, 1);
    EXPECT_EQ(geschlossen, 1);
    // The drawing is written as it stands: the undo history is left alone.
    EXPECT_EQ(pw.undoschritt, 3);
    // The emergency save redirects the dialog's file name to its own file, so the name haus.drz is
    // no longer the one in use afterwards.
    EXPECT_EQ(pw.speicherdialog_dateiname, pfad("Notsicherung.drz"));
    EXPECT_EQ(pw.zeichnung_geaendert, 0);
    EXPECT_EQ(pw.notsicherung_erfolgt, 1);
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_EQ(meldungen[0].text, "Schwerwiegender Systemfehler! Der Plan wurde unter " + pfad("Notsicherung.drz") +
                                     " gespeichert; das Programm wird beendet.");

    // A second failure writes nothing more.
    EXPECT_FALSE(text_hinzufuegen("noch einer", "A", 0, 0, 1, 100, 0, 0, 0, 0, 0, 0, 0, 0));
    EXPECT_EQ(geschrieben, 1);
    EXPECT_EQ(pw.undoschritt, 3);
    EXPECT_EQ(meldungen.size(), 1u);

    // The per-position arrays refuse the same way.
    speicher.wachstumsgrenze = 65536;
    for (int i = pw.objektanzahl; i < 65534; ++i) ASSERT_TRUE(linie_hinzufuegen(0, 0, 0, 1, 1));
    // The line table may still grow to 65535 slots under this limit. The position arrays hold
    // 65536 entries already and would have to double when the count reaches 65535, so this add
    // fails while the ones before it succeed.
    EXPECT_FALSE(linie_hinzufuegen(0, 0, 0, 1, 1));
    EXPECT_EQ(pw.objektanzahl, 65534);
    EXPECT_EQ(speicher.objektarten.size(), 65536u);
}

TEST_F(Objektspeicher, AFailingEmergencySaveInAResetStepIsReportedAndTheResetGoesOn)
{
    Twaechter_erwartet erwartet("model/integritaet/notsicherung_durchfuehren");
    // The writer throws instead of returning false, so the failure reaches the emergency save as
    // an exception, which must not break off the reset.
    anschluesse().zeichnungsdatei_schreiben = [](unsigned) -> bool { throw std::runtime_error("Datei"); };
    pw.speicherdialog_dateiname = pfad("haus.drz");
    speicher.wachstumsgrenze = 2048;
    // The count starts away from zero so that the last check can show that it was cleared in spite
    // of the failed steps.
    pw.objektanzahl = 5;
    objektspeicher_initialisieren();
    // Step 2 (positions) cannot grow; its emergency save fails and says so.
    // Later failures find the emergency save done and stay quiet; the other
    // steps still run.
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_TRUE(meldung_enthaelt("Schwerwiegender Systemfehler! Der Plan konnte nicht unter"));
    EXPECT_EQ(pw.zeichnung_geaendert, 0); // was never set here
    EXPECT_EQ(speicher.liniendaten.slotanzahl(), 1);
    EXPECT_EQ(speicher.bogendaten.slotanzahl(), 2048);
    EXPECT_EQ(pw.objektanzahl, 0);
}

TEST_F(Objektspeicher, ResetClearsTheNamedViews)
{
    pw.ansichtsnamen[3] = "Schnitt";
    objektspeicher_initialisieren();
    EXPECT_TRUE(pw.ansichtsnamen[3].isEmpty());
}

TEST_F(Objektspeicher, IntegrityCheckFindsBrokenGroups)
{
    int geschrieben = 0;
    anschluesse().zeichnungsdatei_schreiben = [&](unsigned) {
        ++geschrieben;
        return true;
    };
    QString hinweis;
    bool fehler = false;
    platform::oberflaeche().speicherzustand_zeigen = [&](const QString& t, bool f) {
        hinweis = t;
        fehler = f;
    };
    pw.speicherdialog_dateiname = pfad("a.drz");

    // A sound group comes first, so the check is known to stay silent before the structure is
    // broken.
    gruppenanfang_hinzufuegen();
    linie_hinzufuegen(0, 0, 0, 1, 1);
    gruppenende_hinzufuegen();
    datenstruktur_pruefen();
    EXPECT_TRUE(meldungen.empty());
    EXPECT_TRUE(hinweis.isEmpty());

    // A group end before any begin is broken even though the count balances.
    gruppenende_hinzufuegen();
    // Counting a begin as +1 and an end as -1, the sequence now runs 1, 0, -1, 0. Only a check
    // that watches the running depth notices the dip below zero.
    gruppenanfang_hinzufuegen();
    datenstruktur_pruefen();
    ASSERT_FALSE(meldungen.empty());
    // The message comes after the save and tells its outcome.
    EXPECT_EQ(meldungen[0].text, "Die Gruppenstruktur der Zeichnung ist defekt! Der Plan wurde unter " +
                                     pfad("Notsicherung.drz") + " gespeichert; das Programm wird beendet.");
    EXPECT_EQ(hinweis, "Störung: Gruppenstruktur defekt");
    EXPECT_TRUE(fehler);
    EXPECT_EQ(geschrieben, 1);
    EXPECT_EQ(model::modellwerte.stoerung_gemeldet, 1);
    EXPECT_EQ(meldungen.size(), 1u); // no second box from the emergency save

    // The check keeps away while a file operation runs.
    pw.dateivorgang = 1;
    datenstruktur_pruefen();
    // The call does more than skip the check: it withdraws the earlier report, so the flag falls
    // back from 1 and the shown text becomes empty.
    EXPECT_EQ(model::modellwerte.stoerung_gemeldet, 0);
    EXPECT_TRUE(hinweis.isEmpty());
}

// The light reset and the read's backup copy find the occupied slots through
// this search instead of asking every slot.
TEST(Slotbelegung, FirstTakenSlotAgreesWithAPlainWalk)
{
    // The fixed seed gives the same slot patterns in every run, so a failure can be reproduced.
    std::mt19937 zufall(5);
    // Zero covers an empty set, and 63, 64 and 65 lie around a 64-bit boundary, where a search
    // that works in words could miss a slot.
    for (int64_t n : {0, 1, 63, 64, 65, 130, 4097}) {
        // Dense, sparse (long empty runs), and only the last slot.
        for (uint32_t dichte : {2u, 500u, 0u}) {
            Tslotbelegung b;
            b.groesse_setzen(n);
            std::vector<char> genommen(size_t(n), 0);
            for (int64_t s = 0; s < n; ++s) {
                // Density 0 stands for the last slot only, and testing it first keeps the modulo
                // from dividing by zero. Density 2 takes about half of the slots, 500 about one in
                // 500.
                if (dichte ? zufall() % dichte == 0 : s == n - 1) {
                    b.belegen(s);
                    genommen[size_t(s)] = 1;
                }
            }
            // The starting points reach beyond both ends: a negative start counts as 0, and a
            // start at or past n must give -1.
            for (int64_t ab = -1; ab <= n + 1; ++ab) {
                int64_t erwartet = -1;
                for (int64_t s = std::max<int64_t>(ab, 0); s < n && erwartet < 0; ++s)
                    if (genommen[size_t(s)]) erwartet = s;
                ASSERT_EQ(b.erster_belegter(ab), erwartet) << "n " << n << " Dichte " << dichte << " ab " << ab;
            }
        }
    }
}

// Each broken promise is named; the fixture asks after every test.
TEST_F(Objektspeicher, TheStoreCheckNamesEachBrokenPromise)
{
    const struct {
        const char* name;
        // A plain function pointer accepts only lambdas without captures, so a new case can work
        // on globals but not on locals of the test.
        void (*brechen)();
        const char* erwartet;
    } faelle[] = {
        {"Einfügeposition hinter dem Ende", [] { pw.einfuegeposition = pw.objektanzahl + 1; }, "einfuegeposition"},
        {"Anzahl über der Kapazität", [] { pw.objektanzahl = speicher.positionskapazitaet + 1; }, "objektanzahl"},
        {"Marke über der höchsten Position", [] { speicher.markierungen[size_t(speicher.hoechste_position + 1)] = 1; },
         "markierungen"},
        {"Datensatz unter dem Element freigegeben", [] { speicher.liniendaten.belegung.freigeben(speicher.objektindex[1]); },
         "freiem Slot"},
        {"Zwei Positionen auf einem Slot", [] { speicher.objektindex[2] = speicher.objektindex[1]; }, "zwei Positionen"},
        {"Belegung zu klein", [] { speicher.bogendaten.belegung.groesse_setzen(3); }, "bogendaten"},
    };
    for (const auto& f : faelle) {
        // Each round needs a fresh store because the case before it left the old one broken. Two
        // lines are drawn since one case makes positions 1 and 2 share a slot.
        objektspeicher_initialisieren();
        schritte_zuruecksetzen();
        linie_zeichnen(0, 0, 1, 1);
        linie_zeichnen(2, 2, 3, 3);
        // The store must be free of complaints before it is broken, otherwise the expected word
        // could come from an earlier fault.
        ASSERT_EQ(speicher_verletzung(), "") << f.name;
        f.brechen();
        EXPECT_NE(speicher_verletzung().find(f.erwartet), std::string::npos) << f.name << ": " << speicher_verletzung();
    }
    // The last case leaves the arc table with too few occupancy entries. Without this reset, the
    // fixture's own check after the test would fail.
    objektspeicher_initialisieren();
    schritte_zuruecksetzen();
}

// The one record walk serves the renderer, hit tests and writers as well as
// the store: each element gets its own record and kind, kinds that share a
// table keep theirs, and places without a record get no call.
TEST_F(Objektspeicher, RecordWalkGivesEachElementItsRecordAndNothingElsewhere)
{
    gruppenanfang_hinzufuegen();
    ASSERT_TRUE(linie_hinzufuegen(0, 7, 0, 8, 1));
    for (int k = 1; k <= 3; ++k) {
        pw.polygonpunkte_x[k] = 10 * k;
        pw.polygonpunkte_y[k] = k;
    }
    pw.polygonpunktanzahl = 3;
    ASSERT_TRUE(polygon_hinzufuegen(0));
    // A gradient lies in the same table as the polygon before it. Its second colour ffffff and its
    // zero points tell the two records apart, where the polygon shows 3 points and colour 0.
    ASSERT_TRUE(verlauf_hinzufuegen(1, 0, 0xFFFFFF, 0, 0));
    gruppenende_hinzufuegen();
    ASSERT_EQ(pw.objektanzahl, 5);

    // (position, kind handed to f, what the record shows); kind 0: no call
    struct Fall {
        int32_t p;
        Tobjektart art;
        QString satz;
    };
    const Fall faelle[] = {
        {0, 0, {}},
        {1, art_gruppenanfang, "gruppe"},
        {2, art_linie, "linie 7"},
        {3, art_polygon, "polygon 3 0"},
        {4, art_verlauf, "polygon 0 ffffff"}, // its points are the gradient points, none here
        {5, 0, {}}, // a group end has no record
        {6, 0, {}}, // past the count
        {-1, 0, {}},
    };
    for (const Fall& f : faelle) {
        // The calls are counted because the return value alone would not reveal a visitor that ran
        // twice for one element.
        int aufrufe = 0;
        Tobjektart art = 0;
        QString satz;
        const bool gefunden = datensatz_besuchen(f.p, [&](const auto& d, Tobjektart a) {
            ++aufrufe;
            art = a;
            using D = std::decay_t<decltype(d)>;
            // The record type is chosen at compile time, so fields such as x1 are compiled only
            // for the type that has them. A record of another type would leave satz empty and fail
            // the comparison.
            if constexpr (std::is_same_v<D, Tliniendaten>)
                satz = QStringLiteral("linie %1").arg(d.x1);
            else if constexpr (std::is_same_v<D, Tpolygondaten>)
                satz = QStringLiteral("polygon %1 %2").arg(d.anzahl).arg(d.farbe2, 0, 16);
            else if constexpr (std::is_same_v<D, tgruppendaten>)
                satz = QStringLiteral("gruppe");
        });
        EXPECT_EQ(gefunden, f.art != 0) << f.p;
        EXPECT_EQ(aufrufe, f.art != 0 ? 1 : 0) << f.p;
        EXPECT_EQ(art, f.art) << f.p;
        EXPECT_EQ(satz, f.satz) << f.p;
    }

    // A position pointing at a free slot of its table is not visited.
    const int32_t slot = speicher.objektindex[2];
    // Only one line exists, in slot 1, so the last slot of the table is certainly free and
    // position 2 now points at no record.
    speicher.objektindex[2] = speicher.liniendaten.slotanzahl() - 1;
    EXPECT_FALSE(datensatz_besuchen(2, [](const auto&, Tobjektart) { ADD_FAILURE(); }));
    // The index has to be put back, because the store check after the test reports a position that
    // refers to a free slot.
    speicher.objektindex[2] = slot;
}
