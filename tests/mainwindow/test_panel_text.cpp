/*
 * Checks the text panel: font, height and angle of texts and the attributes of leader lines. What
 * the panel triggers elsewhere goes through the functions in panelanschluesse(), which the fixture
 * replaces by recorders before it builds the panel. A change takes one of two ways: to the
 * selection if there is one, or, while text is being typed, to a new line break of that text.
 */
#include "mainwindow/panel_text.h"
#include "input/fensterwerte.h"
#include "panel_test.h"
#include "platform/inidatei_zahlen.h"

#include <QComboBox>
#include <QSlider>

using namespace fenster;
using model::pw;

namespace {

class Textpanel : public Paneltest {
protected:
    void SetUp() override
    {
        Paneltest::SetUp();
        auto& a = panelanschluesse();
        a.auswahl_textattribute_setzen = [this](int g) { anwendungen.push_back(g); };
        a.fliesstext_umbrechen = [this](int pixel, const QString& schrift) {
            umbrueche.push_back(pixel);
            schriften.push_back(schrift);
        };
        a.schreibmarke_positionieren = [this] { ++schreibmarken; };
        a.timer2 = [this](bool an) { timer2.push_back(an); };
        panel = std::make_unique<TTextpanel>();
    }
    void TearDown() override
    {
        panel.reset();
        Paneltest::TearDown();
    }
    // -1 lies outside the permitted heights, so unreadable text in the box fails the comparison.
    double hoehe() const { return platform::zahl_aus_text(panel->TexthoeheCL->currentText()).value_or(-1); }
    std::unique_ptr<TTextpanel> panel;
    std::vector<int> anwendungen, umbrueche;
    std::vector<QString> schriften;
    std::vector<bool> timer2;
    int schreibmarken = 0;
};

TEST_F(Textpanel, HeightIsClampedWhenLeft)
{
    // The limits are 0.5 and 100. A decimal comma is accepted, and text that is no number ends at
    // the lower limit.
    const std::pair<const char*, double> faelle[] = {{"0.3", 0.5}, {"150", 100}, {"3,5", 3.5}, {"abc", 0.5}};
    for (auto [text, soll] : faelle) {
        panel->TexthoeheCL->setCurrentText(QString::fromLatin1(text));
        panel->TexthoeheCLEnter();
        // Shortcuts are off while the field has the focus, so typed characters do not start
        // commands.
        EXPECT_FALSE(shortcuts_an);
        panel->TexthoeheCLExit();
        EXPECT_DOUBLE_EQ(hoehe(), soll) << text;
        EXPECT_TRUE(shortcuts_an);
    }
}

TEST_F(Textpanel, ChangesReachTheSelectionOnlyWhenThereIsOne)
{
    panel->FontlistCLChange();
    panel->TextwinkelCLClick();
    panel->TexthoeheCLExit();
    EXPECT_TRUE(anwendungen.empty());
    EXPECT_EQ(neuzeichnungen, 0);
    pw.auswahl_vorhanden = 1;
    panel->FontlistCLChange();
    panel->TexthoeheCLExit();
    panel->TextwinkelCLClick();
    // The number tells which attribute to set: 1 font, 2 height, 3 angle. Each change repaints
    // once.
    EXPECT_EQ(anwendungen, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(neuzeichnungen, 3);
}

TEST_F(Textpanel, TypedTextIsReflowedWithTheHeightInPixels)
{
    fenster::fensterwerte.texteingabe_aktiv = 1;
    pw.zoomfaktor = 0.1;
    panel->TexthoeheCL->setCurrentText(QStringLiteral("10"));
    panel->TexthoeheCLExit();
    ASSERT_EQ(umbrueche.size(), 1u);
    EXPECT_EQ(umbrueche[0], 157);
    EXPECT_EQ(schriften[0], panel->FontlistCL->currentText());
    // Typing goes on after the field is left, so the shortcuts stay off here, and timer2 is
    // switched on.
    EXPECT_FALSE(shortcuts_an);
    EXPECT_EQ(timer2, (std::vector<bool>{true}));
    panel->TextwinkelCL->setCurrentIndex(2);
    panel->TextwinkelCLChange();
    EXPECT_EQ(umbrueche.size(), 2u);
    EXPECT_EQ(schreibmarken, 1);
}

TEST_F(Textpanel, AngleHelpAndRange)
{
    panel->TextwinkelCL->setCurrentText(QStringLiteral("400"));
    panel->TextwinkelCLExit();
    // Limited and not wrapped around: 400 becomes 360, not 40.
    EXPECT_EQ(platform::zahl_aus_text(panel->TextwinkelCL->currentText()).value_or(0), 360);
    hilfemodus = true;
    pw.auswahl_vorhanden = 1;
    panel->TextwinkelCLClick();
    EXPECT_EQ(hilfethemen, (std::vector<int>{506}));
    EXPECT_TRUE(anwendungen.empty());
}

TEST_F(Textpanel, LeaderLineAttributes)
{
    panel->ComboBox29->setCurrentIndex(7);
    panel->ComboBox29Change();
    EXPECT_EQ(pw.hinweisstift, 7);
    panel->ComboBox30->setCurrentIndex(80);
    panel->ComboBox30Change();
    EXPECT_EQ(pw.hinweisstil, 41);
    panel->ComboBox31->setCurrentIndex(3);
    panel->TrackBar6->setValue(-2);
    // The slider's handler reads ComboBox31 itself: index 3 plus code 32 for position -2.
    EXPECT_EQ(pw.hinweispfeil, 35);
    EXPECT_EQ(panel->TrackBar6->toolTip(), QStringLiteral("Größe des Endsymbols 50%"));
}

} // namespace
