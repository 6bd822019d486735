// The selection scope dialog: the layer-activation box follows the scope
// boxes, OK stores all five switches, Cancel none.

#include "testumgebung.h"

#include <QCheckBox>

#include "model/programmwerte.h"
#include "picking/forms/auswahldialog.h"

using model::pw;

TEST_F(Testumgebung, AuswahldialogSperrtEbenenaktivierungUndSpeichertNurBeiOk)
{
    // The dialog is never shown; the test calls its handlers directly, and FormShow loads the
    // boxes from pw.
    picking::TAuswahldialog d;
    pw.auswahl_aktive_unterebene = 1;
    pw.auswahl_sichtbare_unterebenen = 0;
    pw.auswahl_sichtbare_ebenen = 0;
    pw.ebene_beim_anklicken_aktivieren = 1;
    pw.auswahlgrenzen_ausnahme = 0;
    d.FormShow();
    EXPECT_TRUE(d.CheckBox4->isEnabled());
    d.CheckBox3->click();
    EXPECT_FALSE(d.CheckBox4->isEnabled());
    EXPECT_TRUE(d.CheckBox4->isChecked()); // the tick stays while greyed out
    d.CheckBox2->click();
    d.CheckBox3->click();
    // Box 2 is still ticked here, so releasing box 3 alone does not free box 4; both must be off.
    EXPECT_FALSE(d.CheckBox4->isEnabled());
    d.CheckBox2->click();
    EXPECT_TRUE(d.CheckBox4->isEnabled());

    d.CheckBox3->click();
    d.CheckBox5->click();
    d.Button2Click();
    EXPECT_EQ(pw.auswahl_sichtbare_ebenen, 0);
    EXPECT_EQ(pw.auswahlgrenzen_ausnahme, 0);

    // Loading again drops the ticks that Cancel left in the boxes.
    d.FormShow();
    EXPECT_FALSE(d.CheckBox3->isChecked());
    d.CheckBox3->click();
    d.CheckBox1->click();
    d.Button1Click();
    EXPECT_EQ(pw.auswahl_aktive_unterebene, 0);
    EXPECT_EQ(pw.auswahl_sichtbare_ebenen, 1);
    // Box 3 is ticked, so box 4 is greyed out at OK, yet its tick is stored as 1.
    EXPECT_EQ(pw.ebene_beim_anklicken_aktivieren, 1);
}
