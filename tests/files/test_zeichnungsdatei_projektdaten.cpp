// The drawing information: its 58 placeholder variables, the values a text
// shows, and the dialog's show and OK logic.

#include "testumgebung.h"

#include <QDate>

#include "model/programmwerte.h"
#include "model/projektdaten.h"
#include "platform/system.h"

using model::Tprojektdaten_felder;
using model::pd_koordinaten;
using model::pd_xkoordinate;
using model::pd_ykoordinate;
using model::platzhalter_wert;
using model::platzhalter_zeile;
using model::projektdaten;
using model::projektdaten_felder_fuellen;
using model::projektdaten_felder_uebernehmen;
using model::projektdaten_init;
using model::projektdaten_leeren;
using model::projektdaten_wert;
using model::projektdaten_wert_setzen;

using model::pw;

namespace {
// Each test writes rows of the shared table model::projektdaten, and fields of pw where needed,
// then checks what the model functions return. A row holds the placeholder's name in column 0 and
// its meaning in column 2. For a text, platzhalter_zeile turns a name into a row, and
// platzhalter_wert returns the stored value or computes it from pw for the given layer, sub-layer
// and position. For the dialog, projektdaten_felder_fuellen copies rows into a
// Tprojektdaten_felder and projektdaten_felder_uebernehmen writes them back, so filling has to
// come first.
class Projektdaten : public Testumgebung {};
// Dates are compared as text, so day and month need two digits: the fifth of March starts with
// 05.03.
QString heute() { return QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")); }
} // namespace

TEST_F(Projektdaten, TableOfNamesAndMeanings)
{
    projektdaten_init();
    EXPECT_EQ(projektdaten.tabelle[0][0], QStringLiteral("$BauhName"));
    EXPECT_EQ(projektdaten.tabelle[0][2], QStringLiteral("Auftraggeber Name"));
    EXPECT_EQ(projektdaten.tabelle[35][2], QStringLiteral("Erste Anderung Name")); // as the program has it
    EXPECT_EQ(projektdaten.tabelle[57][0], QStringLiteral("$OLayerMaszStab"));
    EXPECT_EQ(projektdaten_wert(32), QStringLiteral("11.0"));
    // The lookup is exact: another case or a trailing space finds no row and gives -1.
    EXPECT_EQ(platzhalter_zeile(QStringLiteral("$ProjName")), 9);
    EXPECT_EQ(platzhalter_zeile(QStringLiteral("$projname")), -1);
    EXPECT_EQ(platzhalter_zeile(QStringLiteral("$ProjName ")), -1);

    // All rows get a value first, so that an empty one afterwards can only come from the clearing.
    for (int z = 0; z < 58; ++z)
        projektdaten_wert_setzen(z, QStringLiteral("w"));
    projektdaten_leeren();
    EXPECT_TRUE(projektdaten_wert(0).isEmpty());
    EXPECT_TRUE(projektdaten_wert(46).isEmpty());
    EXPECT_EQ(projektdaten_wert(47), QStringLiteral("w")); // $LayerNr and $SubLayerNr stay
    EXPECT_EQ(projektdaten_wert(48), QStringLiteral("w"));
    // Rows run from 0 to 57; reading just outside either end gives an empty string.
    EXPECT_TRUE(projektdaten_wert(58).isEmpty());
    EXPECT_TRUE(projektdaten_wert(-1).isEmpty());
}

TEST_F(Projektdaten, WhatAPlaceholderTextShows)
{
    // The comma must appear in the scale 1:12,5 but not in the coordinates, which keep their
    // point.
    platform::dezimaltrennzeichen_erzwingen(QChar(','));
    projektdaten_wert_setzen(9, QStringLiteral("Villa"));
    projektdaten_wert_setzen(47, QStringLiteral("3"));
    pw.speicherdialog_dateiname = QStringLiteral("C:\\Pläne\\haus.drz");
    pw.ebenennamen[2] = QStringLiteral("OG");
    pw.unterebenennamen[2][4] = QStringLiteral("Möbel");
    pw.ebenenmassstab[2] = 50;
    pw.massstab = 100;
    pw.aktuelle_ebene = 2;
    pw.aktuelle_unterebene = 4;
    pw.aktuelles_blatt = 2;
    // Without a name, sheet 2 is shown by its number, as "Blatt 2".
    pw.blattnamen[2].clear();

    // The values, live rows computed.
    auto wert = [](const char* name) {
        return platzhalter_wert(platzhalter_zeile(QString::fromUtf8(name)), 2, 4, 0, 0);
    };
    EXPECT_EQ(wert("$ProjName"), QStringLiteral("Villa"));
    // The stored text wins here, although the element asked for lies on layer 2.
    EXPECT_EQ(wert("$LayerNr"), QStringLiteral("3"));
    EXPECT_EQ(wert("$DateiName"), QStringLiteral("haus.drz"));
    EXPECT_EQ(wert("$GeschossName"), QStringLiteral("OG"));
    // This row takes the layer's scale of 50, the next one the drawing's scale of 100.
    EXPECT_EQ(wert("$MaszStab"), QStringLiteral("M 1:50"));
    EXPECT_EQ(wert("$ZeiMaszstab"), QStringLiteral("M 1:100"));
    EXPECT_EQ(wert("$Blattname"), QStringLiteral("Blatt 2"));
    EXPECT_EQ(wert("$Sublayername"), QStringLiteral("Möbel"));
    EXPECT_EQ(wert("$OLayername"), QStringLiteral("OG"));
    EXPECT_EQ(wert("$OSublayername"), QStringLiteral("Möbel"));
    EXPECT_EQ(wert("$OLayerMaszStab"), QStringLiteral("M 1:50"));
    EXPECT_EQ(wert("$LetzteAenderungDatum"), heute());
    pw.ebenenmassstab[2] = 12.5;
    EXPECT_EQ(wert("$MaszStab"), QStringLiteral("M 1:12,5"));
    pw.blattnamen[2] = QStringLiteral("Schnitt");
    EXPECT_EQ(wert("$Blattname"), QStringLiteral("Schnitt"));

    // Coordinates: from the origin, y upwards, in the unit, with a point.
    pw.nullpunkt_x = 100;
    pw.nullpunkt_y = 200;
    pw.einheitenfaktor = 0.001;
    pw.ebenenmassstab[2] = 50;
    pw.bemassungseinstellungen.nachkommastellen = 2;
    // x is (120 - 100) * 50 * 0.001 = 1.00 and y is (200 - 190) * 50 * 0.001 = 0.50, with the
    // layer's scale as the factor 50 and two decimals from nachkommastellen.
    EXPECT_EQ(platzhalter_wert(pd_xkoordinate, 2, 4, 120, 190), QStringLiteral("x 1.00"));
    EXPECT_EQ(platzhalter_wert(pd_ykoordinate, 2, 4, 120, 190), QStringLiteral("y 0.50"));
    EXPECT_EQ(platzhalter_wert(pd_koordinaten, 2, 4, 120, 190), QStringLiteral("x 1.00\ny 0.50"));
}

TEST_F(Projektdaten, ShowingTheDialogDatesRow34AndOpensTheChangeGroups)
{
    // Field numbers differ from row numbers: row 19 goes to edit[17], row 35 to edit[25], row 20
    // to anrede[2].
    projektdaten_wert_setzen(19, QStringLiteral("Architektin"));
    projektdaten_wert_setzen(35, QStringLiteral("Meier"));
    projektdaten_wert_setzen(1, QString());
    projektdaten_wert_setzen(20, QStringLiteral("Herr"));
    Tprojektdaten_felder f;
    f.anrede[1] = QStringLiteral("Firma"); // kept: row 1 is empty
    projektdaten_felder_fuellen(f);
    EXPECT_EQ(projektdaten_wert(34), heute()); // also when the dialog is then cancelled
    EXPECT_EQ(f.edit[17], QStringLiteral("Architektin"));
    EXPECT_EQ(f.anrede[1], QStringLiteral("Firma"));
    EXPECT_EQ(f.anrede[2], QStringLiteral("Herr"));
    EXPECT_TRUE(f.anrede[3].isEmpty()); // the changes' titles are taken always
    // A filled row fixes its field. The name in row 35 also makes group 2 visible, while field 26
    // stays open and groups 3 and 4 stay hidden.
    EXPECT_TRUE(f.fest[17]);
    EXPECT_TRUE(f.fest[25]);
    EXPECT_TRUE(f.aenderung_sichtbar[2]);
    EXPECT_FALSE(f.fest[26]);
    EXPECT_FALSE(f.aenderung_sichtbar[3]);
    EXPECT_FALSE(f.aenderung_sichtbar[4]);
}

TEST_F(Projektdaten, OkDatesAChangeOnceAndTakesTheTitleEveryTime)
{
    Tprojektdaten_felder f;
    projektdaten_felder_fuellen(f);
    f.edit[1] = QStringLiteral("Villa");
    f.edit[25] = QStringLiteral("Schulz");
    f.anrede[3] = QStringLiteral("Frau");
    f.edit[9] = QStringLiteral("Bauherr");
    projektdaten_felder_uebernehmen(f);
    EXPECT_EQ(projektdaten_wert(9), QStringLiteral("Villa"));
    EXPECT_EQ(projektdaten_wert(0), QStringLiteral("Bauherr"));
    EXPECT_EQ(projektdaten_wert(35), QStringLiteral("Schulz"));
    EXPECT_EQ(projektdaten_wert(37), heute());
    EXPECT_EQ(projektdaten_wert(36), QStringLiteral("Frau"));
    // OK leaves these three rows holding their own placeholder names, which also replaces the date
    // that filling put into row 34.
    EXPECT_EQ(projektdaten_wert(31), QStringLiteral("$FreiText"));
    EXPECT_EQ(projektdaten_wert(32), QStringLiteral("$QDVersion"));
    EXPECT_EQ(projektdaten_wert(34), QStringLiteral("$LetzteAenderungDatum"));

    // An older date shows whether the second OK dates the change again: name and date stay, only
    // the title follows the field.
    projektdaten_wert_setzen(37, QStringLiteral("01.01.2020"));
    f.edit[25] = QStringLiteral("Anders");
    f.anrede[3] = QStringLiteral("Herr");
    projektdaten_felder_uebernehmen(f);
    EXPECT_EQ(projektdaten_wert(35), QStringLiteral("Schulz"));
    EXPECT_EQ(projektdaten_wert(37), QStringLiteral("01.01.2020"));
    EXPECT_EQ(projektdaten_wert(36), QStringLiteral("Herr"));
    // Neither OK so far caused a redraw; with sichtbar_platzhalter set, the next one causes
    // exactly one.
    EXPECT_EQ(neuzeichnungen, 0);
    pw.sichtbar_platzhalter = 1;
    projektdaten_felder_uebernehmen(f);
    EXPECT_EQ(neuzeichnungen, 1);
}
