// Dimension records: made from the current settings, read back into the
// drawing values with the architectural measure text.

#include "model/funktionen.h"
#include "modelltest.h"

#include "model/bemassung.h"
#include "model/elementzugriff.h"
#include "model/modellwerte.h"
#include "platform/system.h"

using namespace model;

// Gives each test the same dimension settings, so the expected texts can be worked out by hand.
// The usual path is strecke or bemassung_hinzufuegen to make a record, then lesen to bring it into
// pw and modellwerte, where the results are checked. Records are numbered from 1.
class Bemassung : public Modelltest {
protected:
    void SetUp() override
    {
        Modelltest::SetUp();
        // The expected texts contain a point, so the result must not depend on the locale of the
        // machine.
        platform::dezimaltrennzeichen_erzwingen('.');
        auto& e = pw.bemassungseinstellungen;
        e.schriftname = "Arial";
        e.texthoehe = 3.5f;
        e.toleranzhoehe = 2.5f;
        e.stift_masslinie = 3;
        e.stift_hilfslinie = 3;
        e.stift_begrenzung = 3;
        e.masslinienstil = 1;
        e.hilfslinienlaenge = 2.5f;
        // With this value lengths are read back in the architectural style: metres with two
        // decimals, centimetres below one metre, and a raised 5 for half a centimetre.
        e.nachkommastellen = 4;
        // One world unit stands for 100 mm in the drawing, so a length of 30 reads as 30 * 100 /
        // 1000 = 3.00 m.
        pw.massstab = 100;
    }
    // The coordinates have no start value; they are meaningful only after bemassung_lesen has
    // filled them.
    struct Gelesen {
        double p[8];
        uint8_t typ = 0;
    };
    // The tests drop the returned points and check the side effects of reading: the measure text
    // and values left in pw and modellwerte.
    static Gelesen lesen(int32_t p)
    {
        Gelesen g;
        bemassung_lesen(p, 0, 0, g.p[0], g.p[1], g.p[2], g.p[3], g.p[4], g.p[5], g.p[6], g.p[7], g.typ);
        return g;
    }
    // A horizontal dimension whose measured length is `laenge` world units.
    static int32_t strecke(double laenge, bool kettenmass = false)
    {
        // The points come as x, y pairs: P1 and P3 at 0, P2 and P4 at `laenge`, followed by the
        // text position, where 0, 0 means automatic placement.
        bemassung_hinzufuegen(1, 0, 0, 0, laenge, 0, 0, 0, laenge, 0, 0, 0, kettenmass);
        // After a successful add this is the number of the new record, ready to be passed to
        // lesen.
        return pw.einfuegeposition;
    }
};

TEST_F(Bemassung, AddedFromTheCurrentSettings)
{
    // Points are converted on adding as value * zoom + offset: x = 1 gives 1 * 2 + 10 = 12, and y
    // = 3 gives 3 * 2 + 20 = 26. The text position 4, 6 becomes 18, 32 in the same way.
    pw.zoomfaktor = 2;
    pw.versatz_x = 10;
    pw.versatz_y = 20;
    pw.bemassungseinstellungen.stift_hilfslinie = 30;
    pw.bemassungseinstellungen.zeichen_r = 1;
    pw.masstext = "";
    ASSERT_TRUE(bemassung_hinzufuegen(2, 0x55, 1, 1, 5, 1, 1, 3, 5, 3, 4, 6));
    const tmessdaten& m = *bemassung_datensatz(1);
    EXPECT_EQ(m.masspunkt1_x, 12);
    EXPECT_EQ(m.masspunkt2_x, 20);
    EXPECT_EQ(m.masspunkt4_y, 26);
    EXPECT_EQ(m.textposition_x, 18);
    EXPECT_EQ(m.textposition_y, 32);
    EXPECT_EQ(m.stil.stift_hilfslinie, 3);
    EXPECT_EQ(pw.bemassungseinstellungen.stift_hilfslinie, 3); // the setting is corrected too
    EXPECT_EQ(m.stil.zeichen_r, 1);
    EXPECT_EQ(m.stil.schriftname, "Arial");
    EXPECT_EQ(m.farbe, 0x55u);
    EXPECT_EQ(bemassungsart_lesen(1), 2);

    // One text coordinate 0: placed automatically.
    bemassung_hinzufuegen(2, 0, 1, 1, 5, 1, 1, 3, 5, 3, 4, 0);
    // The given x of 4 would convert to 18; storing 0 instead keeps the mark for automatic
    // placement.
    EXPECT_EQ(bemassung_datensatz(2)->textposition_x, 0);

    // The angle type keeps two lengths in p4.
    bemassung_hinzufuegen(10, 0, 0, 0, 5, 5, 0, 0, 3, 4, 0, 0);
    // Lengths take the zoom but not the offset: 3 * 2 = 6 and 4 * 2 = 8. Treated as a point they
    // would become 16 and 28.
    EXPECT_EQ(bemassung_datensatz(3)->masspunkt4_x, 6);
    EXPECT_EQ(bemassung_datensatz(3)->masspunkt4_y, 8);
}

TEST_F(Bemassung, EqualPointsAreRefusedExceptForLevelMarks)
{
    // P1 equals P2, so there is nothing to measure. The refused call must leave neither a record
    // nor an insert position behind.
    EXPECT_FALSE(bemassung_hinzufuegen(1, 0, 3, 3, 3, 3, 0, 0, 9, 9, 0, 0));
    EXPECT_EQ(pw.objektanzahl, 0);
    EXPECT_EQ(pw.einfuegeposition, 0);
    EXPECT_TRUE(bemassung_hinzufuegen(12, 0, 3, 3, 3, 3, 0, 0, 9, 9, 0, 0));
    // Only the x of P4 changed from 9 to 3, the x of P1. A level mark needs a distance in x there;
    // the difference in y is not enough.
    EXPECT_FALSE(bemassung_hinzufuegen(12, 0, 3, 3, 3, 3, 0, 0, 3, 9, 0, 0));
}

TEST_F(Bemassung, ChainDimensionsLengthenTheirExtensionLines)
{
    // Each further chain dimension adds one line distance to the set length of 2.5: 2.5, then 2.5
    // + 10, then 2.5 + 20.
    pw.masslinienabstand = 10;
    for (int i = 0; i < 3; ++i) strecke(10 + i, true);
    EXPECT_FLOAT_EQ(bemassung_datensatz(1)->stil.hilfslinienlaenge, 2.5f);
    EXPECT_FLOAT_EQ(bemassung_datensatz(2)->stil.hilfslinienlaenge, 12.5f);
    EXPECT_FLOAT_EQ(bemassung_datensatz(3)->stil.hilfslinienlaenge, 22.5f);
    EXPECT_EQ(pw.kettenbemassung_anzahl, 3);
}

TEST_F(Bemassung, ArchitecturalMeasureTexts)
{
    struct Fall {
        double laenge;
        const char* text;
        const char* hoch;
    } faelle[] = {
        {36.53, "3.65", "5"}, {36.58, "3.66", ""}, {30, "3.00", ""}, {5.2, "52", ""},
        {12.5, "1.25", ""},   {12.0, "1.20", ""},  {7.85, "78", "5"},
    };
    // 36.53 is 3.653 m, whose last 3 mm become a raised 5, while the 8 mm of 36.58 round up to
    // 3.66. 7.85 is 78.5 cm and so reads 78 with a raised 5.
    for (const Fall& f : faelle) {
        const int32_t p = strecke(f.laenge);
        lesen(p);
        EXPECT_EQ(pw.masstext, f.text) << f.laenge;
        EXPECT_EQ(pw.bemassungswerte.toleranz_oben, f.hoch) << f.laenge;
        // The raised digit is drawn at three quarters of the text height, 2.625, and not at the
        // tolerance height of 2.5 from the settings. This holds even when there is no raised
        // digit.
        EXPECT_FLOAT_EQ(pw.bemassungswerte.toleranzhoehe, 3.5f * 0.75f);
    }
    // The locale's separator is used.
    platform::dezimaltrennzeichen_erzwingen(',');
    lesen(strecke(30));
    EXPECT_EQ(pw.masstext, "3,00");
}

TEST_F(Bemassung, LevelMarkAddsItsReference)
{
    // The mark adds this reference to the measured height: 12.34 * 100 = 1234 mm plus 2000 gives
    // 3.234 m, shown as +3.23 with a raised 5. Smaller y is higher up, hence the plus sign.
    pw.bemassungseinstellungen.bezugshoehe = 2000;
    pw.bemassungseinstellungen.symbolgroesse = 4;
    // p2 lies 12.34 above p1.
    ASSERT_TRUE(bemassung_hinzufuegen(12, 0, 0, 20, 0, 20 - 12.34, 0, 0, 5, 0, 0, 0));
    EXPECT_EQ(bemassung_datensatz(1)->stil.bezugshoehe, 2000);
    lesen(1);
    EXPECT_EQ(pw.masstext, "+3.23");
    EXPECT_EQ(pw.bemassungswerte.toleranz_oben, "5");
    // Other types carry no level values.
    strecke(10);
    // The setting is still 2000 at this point, so the 0 shows that type 1 does not take it over.
    EXPECT_EQ(bemassung_datensatz(2)->stil.bezugshoehe, 0);
}

TEST_F(Bemassung, TypedMeasureTexts)
{
    pw.masstext_fest = 1;
    pw.masstext = "2,5";
    bemassung_hinzufuegen(2, 0, 0, 0, 10, 0, 0, 0, 10, 0, 0, 0);
    // Cleared so that the text found after reading can only have come from the record.
    pw.masstext = "";
    pw.einheitenfaktor = 0.001;
    lesen(1);
    // Type 2 with the switch: the typed text counts.
    EXPECT_EQ(pw.kotendarstellung_kreuz, 1);
    EXPECT_EQ(model::modellwerte.bemassung_masstext, "2,5");
    // The typed number counts as a length in the drawing: 2.5 * 100 * 0.001 = 0.25. The measured
    // length of 10 would have given 1.00.
    EXPECT_DOUBLE_EQ(model::modellwerte.bemassung_masswert, 0.25);
    EXPECT_EQ(pw.masstext, "25"); // 0.25 m in the architectural style
    EXPECT_EQ(model::modellwerte.masstext_behalten, 0); // restored

    // Read raw (writer, dialog): the typed text stays and is not formatted.
    model::modellwerte.bemassung_roh_lesen = 1;
    lesen(1);
    EXPECT_EQ(pw.masstext, "2,5");
    // The flag outlives the call, and the reads below expect formatted texts again.
    model::modellwerte.bemassung_roh_lesen = 0;

    // Type 1 without the switch: the measured value is shown.
    pw.masstext_fest = 0;
    pw.masstext = "99";
    bemassung_hinzufuegen(1, 0, 0, 0, 10, 0, 0, 0, 10, 0, 0, 0);
    lesen(2);
    EXPECT_EQ(pw.masstext, "1.00");
    // The typed 99 is still handed over as text, but it is not evaluated, so the value beside it
    // stays 0.
    EXPECT_EQ(model::modellwerte.bemassung_masstext, "99");
    EXPECT_EQ(model::modellwerte.bemassung_masswert, 0);

    // Angle dimensions never use the architectural style.
    bemassung_hinzufuegen(10, 0, 0, 0, 5, 5, 0, 0, 3, 4, 0, 0);
    lesen(3);
    // The 4 from SetUp, which selects the architectural style, is replaced by 2 for this read.
    EXPECT_EQ(pw.bemassungswerte.nachkommastellen, 2);
}

TEST_F(Bemassung, LayerScaleAppliesWhileReading)
{
    // While the record is read the layer's scale stands in for the drawing's: 30 * 50 / 1000 =
    // 1.50. Afterwards pw.massstab must be 100 again.
    pw.ebenenmassstab[pw.aktuelle_ebene] = 50;
    lesen(strecke(30));
    EXPECT_EQ(pw.masstext, "1.50");
    EXPECT_EQ(pw.massstab, 100);
}

TEST_F(Bemassung, StyleTransferAndSetters)
{
    strecke(10);
    // Changed only after the first record was made, so the two records differ and the transfer
    // from 2 to 1 has something to show.
    pw.bemassungseinstellungen.schriftname = "Times";
    pw.bemassungseinstellungen.zeichen_m = 1;
    pw.bemassungseinstellungen.masslinienstil = 7;
    pw.bemassungseinstellungen.textstil = 0x17;
    strecke(20);
    bemassungsstil_aufnehmen(2);
    bemassungsstil_uebertragen(1);
    // The reference is used down to the end of the test, also after a third record was added, so
    // adding must not move existing records.
    const tmessdaten& m = *bemassung_datensatz(1);
    EXPECT_EQ(m.stil.schriftname, "Times");
    EXPECT_EQ(m.stil.zeichen_m, 1);
    EXPECT_EQ(m.stil.masslinienstil, 1); // not part of the transfer
    EXPECT_EQ(m.stil.textstil, 0);
    EXPECT_DOUBLE_EQ(m.masspunkt2_x, 10);

    // The two flags choose which text is written: with 1, 0 the "m" is passed but not stored.
    bemassung_vortext_nachtext_setzen(1, "ca.", "m", 1, 0);
    EXPECT_EQ(m.vortext, "ca.");
    EXPECT_TRUE(m.nachtext.isEmpty());
    // Reading hands the texts to the dimension drawers; the next read replaces them.
    lesen(1);
    EXPECT_EQ(pw.bemassung_vortext, "ca.");
    EXPECT_TRUE(pw.bemassung_nachtext.isEmpty());
    bemassung_vortext_nachtext_setzen(2, "", "m", 0, 1);
    lesen(2);
    EXPECT_TRUE(pw.bemassung_vortext.isEmpty());
    EXPECT_EQ(pw.bemassung_nachtext, "m");
    kotenbezugsmodus_setzen(1, 1);
    uint8_t modus = 0;
    kotenbezugsmodus_lesen(1, modus);
    EXPECT_EQ(modus, 1);
    bemassungspunkte_setzen(1, 1, 2, 3, 4, 5, 6, 7, 8);
    EXPECT_EQ(m.masspunkt4_y, 8);

    // Text style of the selection: only bits 0, 1, 2 and 4 survive.
    bemassungstextstil_setzen(1, 0xFF);
    waehlen(1);
    auswahl_bemassungstextstil_setzen(0, 0, 0, 0);
    EXPECT_EQ(m.stil.textstil, 0x17);
    pw.bemassungseinstellungen.textstil = 0;
    // The first and last flag take bits 0 and 4 from the settings, which are 0 now; bits 1 and 2
    // stay, so 0x17 becomes 0x06.
    auswahl_bemassungstextstil_setzen(1, 0, 0, 1);
    EXPECT_EQ(m.stil.textstil, 0x06);

    // Level values go to selected level marks only.
    bemassung_hinzufuegen(12, 0, 0, 0, 0, 5, 0, 0, 5, 0, 0, 0);
    waehlen(3);
    pw.bemassungseinstellungen.bezugshoehe = 1234;
    pw.bemassungseinstellungen.symbolgroesse = 9;
    auswahl_kotenbezug_setzen();
    auswahl_kotensymbolgroesse_setzen();
    EXPECT_EQ(bemassung_datensatz(3)->stil.bezugshoehe, 1234);
    EXPECT_EQ(bemassung_datensatz(3)->stil.symbolgroesse, 9);
    EXPECT_EQ(m.stil.bezugshoehe, 0);
}

TEST_F(Bemassung, DialogValuesWrittenIntoOneDimension)
{
    strecke(10);
    pw.einheitenfaktor = 0.001;
    // The tolerance text comes from the current settings, while position and measure text come
    // from the dialog values.
    pw.bemassungseinstellungen.toleranz_oben = "+1";
    Tbemassungsdialogwerte w;
    w.text_x = 4;
    w.text_y = 5;
    w.masstext = "2,5";
    bemassung_textangaben_setzen(1, w);
    const tmessdaten& m = *bemassung_datensatz(1);
    EXPECT_EQ(m.textposition_x, 4);
    EXPECT_EQ(m.masszahltext, "25"); // 2.5 / 0.001 / 100
    EXPECT_EQ(m.stil.toleranz_oben, "+1");
    // A typed 0 is stored as an empty text and so removes the 25 written before.
    w.masstext = "0";
    bemassung_textangaben_setzen(1, w);
    EXPECT_TRUE(m.masszahltext.isEmpty());
}
