/*
 * Checks the numbered buttons that store a set of pen attributes and recall it later. A right or
 * middle click stores the current attributes under the button and writes the file, a plain click
 * brings them back into pw and the attribute bar, and with Shift a name is asked for. The
 * combinations live in pw.stiftkombinationen and not in the buttons, so tests imitate a restart by
 * emptying that array and loading the file again. The tool group decides which attributes take
 * part.
 */
#include "files/stiftkombinationen.h"
#include "mainwindow/panel_attribute.h"
#include "forms/panel_farbfeld.h"
#include "mainwindow/panel_farbpalette.h"
#include "mainwindow/panel_stiftkombinationen.h"
#include "panel_test.h"

#include <QComboBox>
#include <QFile>
#include <QSlider>
#include <QToolButton>

using namespace fenster;
using model::pw;

namespace {

class Stiftknoepfe : public Paneltest {
protected:
    void SetUp() override
    {
        Paneltest::SetUp();
        // Has to be set before the first store, since every store writes to this file.
        pw.stiftkombinationsdatei = pfad("standard.dsm");
        attribute = std::make_unique<TAttributleiste>();
        // The button bar works on the attribute bar, so it is built after it and destroyed before
        // it.
        leiste = std::make_unique<TStiftkombinationsleiste>(attribute.get());
    }
    void TearDown() override
    {
        leiste.reset();
        attribute.reset();
        Paneltest::TearDown();
    }
    // Buttons are addressed by the same number as their entry in pw.stiftkombinationen.
    QToolButton* knopf(int n) { return leiste->knoepfe[size_t(n)]; }
    // Drawing-tool attributes as the boxes would set them.
    void zeichenattribute(int stift, int stil, int anfang, int ende, int groesse, TColor farbe)
    {
        attribute->ComboBox9->setCurrentIndex(stift);
        attribute->ComboBox6->setCurrentIndex(stil);
        attribute->ComboBox27->setCurrentIndex(anfang);
        attribute->ComboBox28->setCurrentIndex(ende);
        attribute->TrackBar5->setValue(groesse);
        // The colour has no box; it is taken from pw, so it is set there directly.
        pw.linienfarbe = farbe;
    }
    std::unique_ptr<TAttributleiste> attribute;
    std::unique_ptr<TStiftkombinationsleiste> leiste;
};

TEST_F(Stiftknoepfe, StoreAndRecallInTheDrawingGroup)
{
    gruppe = QStringLiteral("Toolbutton161");
    // Slider positions with their size codes. Button n stores row n, so button 2 holds size -1.
    const std::pair<int, int> groessen[] = {{-2, 32}, {-1, 64}, {1, 96}};
    int n = 1;
    for (auto [groesse, code] : groessen) {
        zeichenattribute(4, 80, 5, 6, groesse, 0x00112233);
        leiste->SpeedButton85MouseDown(knopf(n), Qt::RightButton, Qt::NoModifier);
        EXPECT_TRUE(knopf(n)->isChecked());
        EXPECT_EQ(knopf(n)->toolTip(), QStringLiteral("belegt"));

        // Everything is set to zero between store and recall, so the values below can only come
        // from the combination.
        zeichenattribute(0, 0, 0, 0, 0, 0);
        leiste->SpeedButton85Click(knopf(n));
        EXPECT_EQ(pw.linienfarbe, 0x00112233u);
        EXPECT_EQ(attribute->Primaerfarbe->farbe(), 0x00112233u);
        EXPECT_EQ(pw.aktueller_stift, 4);
        // The combination keeps the box index 80; recalling it sends the index through the style
        // mapping, which gives 41.
        EXPECT_EQ(pw.aktueller_linienstil, 41);
        EXPECT_EQ(attribute->ComboBox7->currentIndex(), 80);
        // Index plus size code, for the first row 5 + 32 = 37 at the start and 6 + 32 = 38 at the
        // end.
        EXPECT_EQ(pw.linienanfang, 5 + code);
        EXPECT_EQ(pw.linienende, 6 + code);
        EXPECT_EQ(attribute->TrackBar5->value(), groesse);
        EXPECT_TRUE(knopf(n)->isChecked());
        ++n;
    }
    // The store wrote the file.
    pw.stiftkombinationen = {};
    ASSERT_TRUE(files::stiftkombinationen_laden());
    // Row two was stored with slider position -1, so the file keeps the position and not the code
    // 64.
    EXPECT_EQ(pw.stiftkombinationen[2].groesse, -1);
}

TEST_F(Stiftknoepfe, ConstructionGroupStoresAndRecallsColourPenAndStyleOnly)
{
    gruppe = QStringLiteral("Toolbutton165");
    // In this group the pen comes from ComboBox4 and the style from ComboBox7, not from the
    // drawing boxes.
    attribute->ComboBox4->setCurrentIndex(6);
    attribute->ComboBox7->setCurrentIndex(31);
    pw.linienfarbe = 0x0000FF;
    leiste->SpeedButton85MouseDown(knopf(3), Qt::MiddleButton, Qt::NoModifier);
    EXPECT_EQ(pw.stiftkombinationen[3].stift, 6);
    EXPECT_EQ(pw.stiftkombinationen[3].linienstil, 31);
    // Line ends and their size are no part of a construction combination, so the size stays 0.
    EXPECT_EQ(pw.stiftkombinationen[3].groesse, 0);

    // Values no recall would produce here; they have to survive the click below.
    pw.linienanfang = 7;
    pw.linienende = 8;
    attribute->ComboBox4->setCurrentIndex(0);
    leiste->SpeedButton85Click(knopf(3));
    EXPECT_EQ(pw.aktueller_stift, 6);
    EXPECT_EQ(pw.aktueller_linienstil, 71);
    EXPECT_EQ(attribute->ComboBox6->currentIndex(), 31);
    EXPECT_EQ(pw.linienanfang, 7);
    EXPECT_EQ(pw.linienende, 8);
}

TEST_F(Stiftknoepfe, StoringInAnotherGroupKeepsTheCombinationButWritesTheFile)
{
    gruppe = QStringLiteral("Toolbutton23");
    leiste->SpeedButton85MouseDown(knopf(5), Qt::RightButton, Qt::NoModifier);
    EXPECT_TRUE(QFile::exists(pw.stiftkombinationsdatei));
    EXPECT_TRUE(knopf(5)->isChecked());
    // Nothing was stored, so the name stays empty, while a store in a drawing group names the
    // button "belegt".
    EXPECT_EQ(knopf(5)->toolTip(), QString()); // the empty name
    // A later click recalls the zero combination: only the colour outside the drawing groups.
    pw.linienfarbe = 0x777777;
    leiste->SpeedButton85Click(knopf(5));
    EXPECT_EQ(pw.linienfarbe, 0u);
}

TEST_F(Stiftknoepfe, ShiftRightClickAsksForANameThatIsWrittenAtOnce)
{
    gruppe = QStringLiteral("Toolbutton161");
    antwort = QStringLiteral("Wände außen dick und schwarz");
    leiste->SpeedButton85MouseDown(knopf(2), Qt::RightButton, Qt::ShiftModifier);
    EXPECT_EQ(dialogtitel, (std::vector<QString>{QStringLiteral("Stiftkombination definieren")}));
    EXPECT_EQ(fragen, (std::vector<QString>{QStringLiteral("Geben Sie einen Namen ein (maximal 20 Zeichen)")}));
    // Cut after 20 characters, which leaves "Wände außen dick und".
    EXPECT_EQ(knopf(2)->toolTip(), antwort.left(20));
    // A restart reads the name back from the file.
    pw.stiftkombinationen = {};
    files::stiftkombinationen_laden();
    EXPECT_EQ(pw.stiftkombinationen[2].name, antwort.left(20));
}

TEST_F(Stiftknoepfe, EmptyNameIsUnusableAfterARestart)
{
    gruppe = QStringLiteral("Toolbutton161");
    antwort.clear();
    leiste->SpeedButton85MouseDown(knopf(1), Qt::RightButton, Qt::ShiftModifier);
    leiste->stiftmakrosspeichern();
    // In the running session the empty name is simply shown; only loading turns it into "nicht
    // belegt".
    EXPECT_EQ(knopf(1)->toolTip(), QString());

    leiste = std::make_unique<TStiftkombinationsleiste>(attribute.get());
    pw.stiftkombinationen = {};
    leiste->stiftmakrosladen();
    EXPECT_EQ(knopf(1)->toolTip(), QStringLiteral("nicht belegt"));
    // A click on a checkable button has already switched it on before the handler runs. For an
    // unused button the handler has to take that back.
    knopf(1)->setChecked(true);
    leiste->SpeedButton85Click(knopf(1));
    EXPECT_FALSE(knopf(1)->isChecked());
}

TEST_F(Stiftknoepfe, AttributeChangesReleaseTheButtonOnlyWhereTheyShould)
{
    gruppe = QStringLiteral("Toolbutton161");
    struct Fall {
        const char* was;
        std::function<void()> aktion;
        bool gibt_frei;
    };
    // Declared before the table because the actions refer to it.
    TFarbpalette palette(attribute.get());
    // Without a colour the swatch dialog would count as cancelled, and its row would prove
    // nothing.
    dialogfarbe = 0x123;
    const Fall faelle[] = {
        {"line style", [&] { attribute->ComboBox6Change(attribute->ComboBox20); }, true},
        {"line end", [&] { attribute->ComboBox28Change(); }, true},
        {"end size", [&] { attribute->TrackBar5->setValue(1); }, true},
        {"drawing pen", [&] { attribute->ComboBox9Click(); }, true},
        {"palette", [&] { palette.color1aClick(palette.zellen_a[1]); }, true},
        {"area pen", [&] { attribute->ComboBox3Click(); }, false},
        {"construction pen", [&] { attribute->ComboBox4Click(); }, false},
        {"editing pen", [&] { attribute->ComboBox10Click(); }, false},
        {"swatch dialog", [&] { attribute->PrimaerfarbeMouseDown(); }, false},
    };
    for (const auto& f : faelle) {
        // Storing presses the button again, so every row starts from a pressed button, whatever
        // the row before did.
        leiste->SpeedButton85MouseDown(knopf(4), Qt::RightButton, Qt::NoModifier);
        ASSERT_TRUE(knopf(4)->isChecked());
        f.aktion();
        EXPECT_EQ(!knopf(4)->isChecked(), f.gibt_frei) << f.was;
    }
}

TEST_F(Stiftknoepfe, OnlyOneButtonIsDown)
{
    gruppe = QStringLiteral("Toolbutton161");
    leiste->SpeedButton85MouseDown(knopf(1), Qt::RightButton, Qt::NoModifier);
    leiste->SpeedButton85MouseDown(knopf(2), Qt::RightButton, Qt::NoModifier);
    // Storing under a second button has to release the first, as only one combination can be the
    // current one.
    EXPECT_FALSE(knopf(1)->isChecked());
    EXPECT_TRUE(knopf(2)->isChecked());
}

TEST_F(Stiftknoepfe, LoadNamesTheButtonsAndBrokenFileLeavesThem)
{
    pw.stiftkombinationen[6].name = QStringLiteral("Schnitt");
    ASSERT_TRUE(files::stiftkombinationen_speichern());
    pw.stiftkombinationen = {};
    leiste->stiftmakrosladen();
    EXPECT_EQ(knopf(6)->toolTip(), QStringLiteral("Schnitt"));
    EXPECT_EQ(knopf(5)->toolTip(), QStringLiteral("nicht belegt"));

    QFile f(pw.stiftkombinationsdatei);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The literal is split because D is a hex digit: written together, \x04D would be read as one
    // escape.
    f.write("\x04" "DRSM\0\0\0\x20\0\0\0abc");
    f.close();
    // A new bar has no names of its own. It shows "Schnitt" only because a failed load leaves
    // pw.stiftkombinationen untouched and the buttons are still labelled from it.
    auto neu = std::make_unique<TStiftkombinationsleiste>(attribute.get());
    neu->stiftmakrosladen();
    EXPECT_EQ(neu->knoepfe[6]->toolTip(), QStringLiteral("Schnitt")); // kept from the good load
    EXPECT_TRUE(meldung_enthaelt(QStringLiteral("defekt")));
}

TEST_F(Stiftknoepfe, HelpModeShowsTheButtonsTopic)
{
    hilfemodus = true;
    leiste->SpeedButton85Click(knopf(1));
    EXPECT_EQ(hilfethemen, (std::vector<int>{1300}));
}

} // namespace
