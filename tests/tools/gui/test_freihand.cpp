// The freehand line options: field checks, the getters, OK and "als Standard"
// against the settings file, and the values handed to the renderer.

#include "testumgebung.h"

#include <QFile>

#include "files/einstellungen.h"
#include "model/programmwerte.h"
#include "platform/system.h"
#include "tools/forms/freihand_form.h"
#include "tools/freihand.h"
#include "forms/fspin.h"
#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>

using namespace tools;
using model::pw;

namespace {
// Every test starts with a comma as decimal separator and a freshly shown form, so its fields hold
// the committed settings rather than text typed by an earlier test.
class Freihand : public Testumgebung {
protected:
    void SetUp() override
    {
        Testumgebung::SetUp();
        platform::dezimaltrennzeichen_erzwingen(QLatin1Char(','));
        // Follows the forced separator because the fields keep numbers as text and the tests
        // compare that text in its comma form.
        freihand_zeigen();
    }
    void TearDown() override
    {
        platform::dezimaltrennzeichen_erzwingen(QChar());
        Testumgebung::TearDown();
    }
};
} // namespace

TEST_F(Freihand, FieldChecksNormaliseAndClamp)
{
    struct Fall {
        QString eingabe;
        double wert;
        QString text;
    } faelle[] = {
        {"2,5", 2.5, "2,5"}, {"2.5", 2.5, "2,5"}, {".5", 0.5, "0,5"}, {"250", 100, "100"},
        {"-3", 0, "0"},      {"-", 0, "0"},       {"abc", 0, "0"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.eingabe.toStdString());
        freihandfelder().faktor_val = f.eingabe;
        // Reading also rewrites the field, so the value is taken first and the text compared
        // afterwards: ".5" yields 0.5 and leaves "0,5", "250" is cut to 100, and "abc" becomes 0.
        EXPECT_DOUBLE_EQ(auslenkungsfaktor_lesen(), f.wert);
        EXPECT_EQ(freihandfelder().faktor_val, f.text);
    }
}

TEST_F(Freihand, OverheadFollowsTheChosenMode)
{
    auto& f = freihandfelder();
    f.ueb_val = "20";
    f.ueb_val2 = "4";
    // Mode 1 reads the absolute overhead from ueb_val2, mode 0 the relative one from ueb_val; the
    // two differ here so that a mix-up shows.
    f.ueberstandsart = 1;
    EXPECT_DOUBLE_EQ(ueberstand_lesen(), 4);
    EXPECT_FALSE(ueberstand_relativ());
    f.ueberstandsart = 0;
    EXPECT_DOUBLE_EQ(ueberstand_lesen(), 20);
    EXPECT_TRUE(ueberstand_relativ());
}

TEST_F(Freihand, OkWritesTheSectionAndHandsTheValuesToTheRenderer)
{
    auto& f = freihandfelder();
    f.ueb_val = "12";
    f.ueb_val2 = "5";
    // Above the upper limit of 100, so OK has to commit 100 to both the renderer and the file.
    f.ausl_val = "250";
    f.faktor_val = "2,5";
    f.ueberstandsart = 0;
    f.beschleunigt = false;
    freihand_ok();
    EXPECT_DOUBLE_EQ(pw.freihand_auslenkungen, 100);
    EXPECT_DOUBLE_EQ(pw.freihand_auslenkungsfaktor, 2.5);
    EXPECT_EQ(pw.freihand_ueberstand_relativ, 1);
    EXPECT_DOUBLE_EQ(pw.freihand_ueberstand, 12);
    EXPECT_EQ(pw.freihand_beschleunigt, 0);

    files::TFreihandOpt o;
    ASSERT_TRUE(files::ini_freihandlinien_lesen(o));
    EXPECT_DOUBLE_EQ(o.ueberstand_relativ, 12);
    // The file keeps both overheads, 12 and 5, while the renderer receives just the one belonging
    // to the chosen mode.
    EXPECT_DOUBLE_EQ(o.ueberstand_absolut, 5);
    EXPECT_DOUBLE_EQ(o.auslenkung, 100);
    EXPECT_DOUBLE_EQ(o.faktor, 2.5);
    EXPECT_TRUE(o.relativ);
    EXPECT_FALSE(o.beschleunigt);

    // Showing the form again brings back what was committed, not later typing.
    f.ausl_val = "7";
    freihand_zeigen();
    EXPECT_EQ(freihandfelder().ausl_val, "100");
    EXPECT_EQ(freihandfelder().ueberstandsart, 0);
}

TEST_F(Freihand, CancelledTypingChangesNothingTheRendererUses)
{
    const double vorher = pw.freihand_auslenkungsfaktor;
    freihandfelder().faktor_val = "9";
    freihand_zeigen(); // the dialog shown again after "Abbrechen"
    EXPECT_DOUBLE_EQ(pw.freihand_auslenkungsfaktor, vorher);
    // The typed 9 is replaced by the committed factor, 3.
    EXPECT_EQ(freihandfelder().faktor_val, "3");
}

TEST_F(Freihand, DialogShowsTheCommittedValuesAndCommitsOnOk)
{
    Tfreihand_form form;
    form.show();
    EXPECT_EQ(form.ausl_val->text(), "8");
    EXPECT_TRUE(form.absolut_knopf->isChecked());
    EXPECT_TRUE(form.BitBtn3->isHidden());
    form.ausl_val->setText("12");
    form.relativ_knopf->setChecked(true);
    form.BitBtn1->click();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_DOUBLE_EQ(pw.freihand_auslenkungen, 12);
    EXPECT_EQ(pw.freihand_ueberstand_relativ, 1);
    // The relative field was not edited; choosing its mode alone makes the overhead its stored 10.
    EXPECT_DOUBLE_EQ(pw.freihand_ueberstand, 10);
}
