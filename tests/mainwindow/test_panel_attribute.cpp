/*
 * Checks how the attribute bar turns boxes, slider and colour swatches into the current drawing
 * attributes in pw and into commands on the selection. Two table tests cover the free conversion
 * functions, and the others run on a fixture that builds a new bar for each test. User input is
 * imitated by setting a widget and then calling its handler by hand, so the widget has to be set
 * first. Results are read from pw, from the widgets and from the records that come with Paneltest,
 * such as setzer, neuzeichnungen and hilfethemen.
 */
#include "mainwindow/panel_attribute.h"
#include "input/fensterwerte.h"
#include "forms/panel_farbfeld.h"
#include "model/funktionen.h"
#include "panel_test.h"

#include <QComboBox>
#include <QSlider>

using namespace fenster;
using model::pw;

namespace {

class Attributleiste : public Paneltest {
protected:
    void SetUp() override
    {
        Paneltest::SetUp();
        leiste = std::make_unique<TAttributleiste>();
        // Stands in for the pen combination buttons: the bar calls this hook when an attribute
        // change should release them, and the tests only count the calls.
        leiste->resetstifte = [this] { ++freigaben; };
    }
    void TearDown() override
    {
        // Reverse order of SetUp: the bar goes before the base fixture it was built on.
        leiste.reset();
        Paneltest::TearDown();
    }
    std::unique_ptr<TAttributleiste> leiste;
    int freigaben = 0;
};

TEST(Linienstil, ItemIndexGivesTheStyleValue)
{
    // One row on each side of every break in the mapping: up to 30 the style is index + 1, from 31
    // to 79 index + 40, 80 and 81 drop back to 41 and 42, and 82 continues at 120.
    const std::pair<int, int> faelle[] = {{-1, 0}, {0, 1},   {30, 31},  {31, 71},  {79, 119},
                                          {80, 41}, {81, 42}, {82, 120}, {83, 121}};
    for (auto [index, stil] : faelle) EXPECT_EQ(linienstil_aus_index(index), stil) << index;
}

TEST(Linienenden, SizeCodeAndHintByBarPosition)
{
    // The codes are multiples of 32 but do not follow the slider order: the middle position has
    // code 0, so a line end at 100% is stored as the bare box index.
    const struct {
        int position;
        int code;
        const char* hinweis;
    } faelle[] = {{-2, 32, "Größe der Linienenden 50%"},
                  {-1, 64, "Größe der Linienenden 75%"},
                  {0, 0, "Größe der Linienenden 100%"},
                  {1, 96, "Größe der Linienenden 150%"},
                  {2, 128, "Größe der Linienenden 200%"}};
    for (const auto& f : faelle) {
        EXPECT_EQ(endengroesse_code(f.position), f.code);
        EXPECT_EQ(endengroesse_hinweis(f.position), QString::fromUtf8(f.hinweis));
    }
}

TEST_F(Attributleiste, PenBoxesShareTheIndexAndOnlyTheDrawingBoxReleasesCombinations)
{
    // Member pointers let one loop drive four pairs of box and handler.
    struct Fall {
        QComboBox* TAttributleiste::*box;
        void (TAttributleiste::*klick)();
        int index;
        bool gibt_frei;
    };
    // The four indices differ, so in each round the other three boxes really have to move to pass.
    const Fall faelle[] = {{&TAttributleiste::ComboBox9, &TAttributleiste::ComboBox9Click, 7, true},
                           {&TAttributleiste::ComboBox3, &TAttributleiste::ComboBox3Click, 4, false},
                           {&TAttributleiste::ComboBox4, &TAttributleiste::ComboBox4Click, 12, false},
                           {&TAttributleiste::ComboBox10, &TAttributleiste::ComboBox10Click, 2, false}};
    for (const auto& f : faelle) {
        freigaben = 0;
        (leiste.get()->*f.box)->setCurrentIndex(f.index);
        (leiste.get()->*f.klick)();
        EXPECT_EQ(pw.aktueller_stift, f.index);
        for (QComboBox* b : {leiste->ComboBox3, leiste->ComboBox9, leiste->ComboBox4, leiste->ComboBox10})
            EXPECT_EQ(b->currentIndex(), f.index) << b->objectName().toStdString();
        EXPECT_EQ(freigaben > 0, f.gibt_frei) << f.index;
    }
}

TEST_F(Attributleiste, FreehandPenIsItsOwn)
{
    // Preset to a value other than 9, so that a handler writing to the shared pen would be
    // noticed.
    pw.aktueller_stift = 3;
    leiste->ComboBox34->setCurrentIndex(9);
    leiste->ComboBox34Change();
    EXPECT_EQ(pw.freihandstift, 9);
    EXPECT_EQ(pw.aktueller_stift, 3);
}

TEST_F(Attributleiste, StyleBoxesFollowTheSenderAndSetTheStyle)
{
    // Neighbouring rows never repeat an index, also across the change of sender (5, then 80), so
    // every round is a real change.
    const std::pair<int, int> faelle[] = {{80, 41}, {81, 42}, {79, 119}, {82, 120}, {5, 6}};
    for (QComboBox* sender : {leiste->ComboBox6, leiste->ComboBox20, leiste->ComboBox7, leiste->ComboBox11}) {
        for (auto [index, stil] : faelle) {
            freigaben = 0;
            sender->setCurrentIndex(index);
            leiste->ComboBox6Change(sender);
            EXPECT_EQ(pw.aktueller_linienstil, stil);
            for (QComboBox* b : {leiste->ComboBox6, leiste->ComboBox7, leiste->ComboBox11, leiste->ComboBox20})
                EXPECT_EQ(b->currentIndex(), index);
            // Exactly one: bringing the other three boxes into line must not run the release
            // again.
            EXPECT_EQ(freigaben, 1);
        }
    }
}

TEST_F(Attributleiste, LineEndsCarryTheSizeCodeAndTheBarRecomputesBoth)
{
    leiste->ComboBox27->setCurrentIndex(5);
    leiste->TrackBar5->setValue(-1);
    leiste->ComboBox27Change();
    // Box index plus size code: 5 + 64 for slider position -1.
    EXPECT_EQ(pw.linienanfang, 69);
    leiste->ComboBox28->setCurrentIndex(3);
    freigaben = 0;
    leiste->TrackBar5->setValue(2); // the bar's change handler
    // Both ends are rebuilt from their boxes with the new code 128: 5 + 128 = 133 and 3 + 128 =
    // 131. ComboBox28 needs no handler call of its own for this.
    EXPECT_EQ(pw.linienanfang, 133);
    EXPECT_EQ(pw.linienende, 131);
    EXPECT_EQ(leiste->TrackBar5->toolTip(), QStringLiteral("Größe der Linienenden 200%"));
    EXPECT_GE(freigaben, 1);
}

TEST_F(Attributleiste, HelpLineStyleAndColour)
{
    leiste->ComboBox2->setCurrentIndex(3);
    leiste->ComboBox2Change();
    EXPECT_EQ(pw.hilfslinienstil, 4);
    dialogfarbe = 0x00123456;
    leiste->hlfarbenpanelMouseDown();
    EXPECT_EQ(pw.hilfslinienfarbe, 0x00123456u);
    dialogfarbe.reset(); // Cancel keeps the panel's colour
    leiste->hlfarbenpanelMouseDown();
    EXPECT_EQ(pw.hilfslinienfarbe, 0x00123456u);
}

TEST_F(Attributleiste, ColourCommandRunsOnlyWithASelectionAsOneStep)
{
    pw.funktionsnummer = model::fnr::linie;
    leiste->Primaerfarbe->setFarbe(0xAA);
    leiste->PrimaerfarbeClick();
    EXPECT_TRUE(setzer.empty());

    pw.auswahl_vorhanden = 1;
    leiste->PrimaerfarbeClick();
    ASSERT_EQ(setzer.size(), 2u);
    EXPECT_EQ(setzer[0], QStringLiteral("farbe aa"));
    EXPECT_EQ(setzer[1], QStringLiteral("verlauf aa -1"));
    // While the setters run, the function number is 901; afterwards the number of the active tool
    // has to be back, or the user would lose the tool.
    EXPECT_EQ(setzer_funktion, (std::vector<int>{901, 901}));
    EXPECT_EQ(setzer_kopie, (std::vector<int>{0, 1})); // only the first setter copies
    EXPECT_EQ(pw.funktionsnummer, 1);
    // The copy flag has to be cleared at the end, otherwise the next command would skip its own
    // copy.
    EXPECT_FALSE(model::aenderungskopie_erfolgt());
    EXPECT_EQ(neuzeichnungen, 1);
}

TEST_F(Attributleiste, SwatchDialogSetsTheCurrentColourAndTheSelection)
{
    pw.auswahl_vorhanden = 1;
    leiste->Primaerfarbe->setFarbe(1);
    leiste->Sekundaerfarbe->setFarbe(2);
    dialogfarbe = 0x33;
    leiste->SekundaerfarbeMouseDown();
    EXPECT_EQ(pw.flaechenfarbe, 0x33u);
    // The gradient setter gets both swatch colours here, while PrimaerfarbeClick passes -1 for the
    // side it leaves alone.
    EXPECT_EQ(setzer, (std::vector<QString>{QStringLiteral("flaeche 33"), QStringLiteral("verlauf 1 33")}));
    EXPECT_GE(vorschauen, 1);
}

// The swatch dialog ignores the text group, unlike a click on a palette cell, which writes
// textfarbe there.
TEST_F(Attributleiste, LineSwatchDialogInTheTextGroupChangesTheLineColour)
{
    gruppe = QStringLiteral("Toolbutton162");
    fenster::fensterwerte.textfarbe = 5;
    dialogfarbe = 0x44;
    leiste->PrimaerfarbeMouseDown();
    EXPECT_EQ(pw.linienfarbe, 0x44u);
    EXPECT_EQ(fenster::fensterwerte.textfarbe, 5u);
}

TEST_F(Attributleiste, SwapExchangesColoursAndSwapsTheSelection)
{
    pw.auswahl_vorhanden = 1;
    leiste->Primaerfarbe->setFarbe(0x10);
    leiste->Sekundaerfarbe->setFarbe(0x20);
    leiste->SpeedButton3Click();
    EXPECT_EQ(pw.linienfarbe, 0x20u);
    EXPECT_EQ(pw.flaechenfarbe, 0x10u);
    EXPECT_EQ(leiste->Primaerfarbe->farbe(), 0x20u);
    // The selection gets a single swap command instead of two colour setters, so each object can
    // exchange its own colours.
    EXPECT_EQ(setzer, (std::vector<QString>{QStringLiteral("tauschen")}));
}

TEST_F(Attributleiste, HelpModeShowsTopicFourInsteadOfActing)
{
    hilfemodus = true;
    // With a selection present, only help mode can be what keeps the setters from running.
    pw.auswahl_vorhanden = 1;
    pw.linienfarbe = 1;
    leiste->SpeedButton3Click();
    leiste->PrimaerfarbeClick();
    EXPECT_EQ(hilfethemen, (std::vector<int>{4, 4}));
    EXPECT_TRUE(setzer.empty());
    EXPECT_EQ(pw.linienfarbe, 1u);
}

} // namespace
