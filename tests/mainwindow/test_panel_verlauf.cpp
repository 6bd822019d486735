/*
 * Checks the colour gradient: the columns that verlaufsspalten computes in RGB or HLS, the
 * conversion of transparency, and the panel that switches between the models and paints a preview.
 * The strip tests need no widgets; the panel tests run on a fixture and look at pw, the recorded
 * setters and the painted image.
 */
#include "forms/panel_verlauf.h"
#include "panel_test.h"
#include "render/farbumrechnung.h"

#include <QCheckBox>
#include <QSpinBox>
#include <cmath>

using namespace fenster;
using model::pw;
using platform::farbe_rgb;

namespace {

// Hue of a colour; lightness and saturation are computed along with it and dropped.
int farbton(TColor c)
{
    uint16_t h = 0;
    uint8_t l = 0, s = 0;
    render::rgb_in_hls_umrechnen(uint8_t(platform::rot(c)), uint8_t(platform::gruen(c)), uint8_t(platform::blau(c)), h,
                                 l, s);
    return h;
}

TEST(Verlaufsspalten, EqualColoursGiveASingleColouredStrip)
{
    for (bool hls : {false, true})
        for (TColor c : {farbe_rgb(200, 30, 90), farbe_rgb(0, 0, 0), farbe_rgb(255, 255, 255)}) {
            const auto s = verlaufsspalten(c, c, 127, hls, false);
            ASSERT_EQ(s.size(), 127u);
            for (TColor x : s) {
                // RGB has to hit the colour exactly. HLS converts there and back, so rounding may
                // cost up to 2 per channel.
                EXPECT_NEAR(platform::rot(x), platform::rot(c), hls ? 2 : 0);
                EXPECT_NEAR(platform::gruen(x), platform::gruen(c), hls ? 2 : 0);
                EXPECT_NEAR(platform::blau(x), platform::blau(c), hls ? 2 : 0);
            }
        }
}

TEST(Verlaufsspalten, BlackToWhiteInRgbRisesByTheColumnStep)
{
    const auto s = verlaufsspalten(0, 0xFFFFFF, 127, false, false);
    ASSERT_EQ(s.size(), 127u);
    for (int i = 0; i < 127; ++i) {
        // The step is 255/127, about 2.008 per column. The last column, 126, therefore reaches
        // about 253 and not 255, which is why the check below asks for 252.
        const int soll = int(std::nearbyint(255.0 / 127.0 * i));
        EXPECT_NEAR(platform::rot(s[size_t(i)]), soll, 1) << i;
        EXPECT_EQ(platform::rot(s[size_t(i)]), platform::blau(s[size_t(i)]));
    }
    EXPECT_EQ(s.front(), 0u);
    EXPECT_GE(platform::rot(s.back()), 252);
}

TEST(Verlaufsspalten, TheOtherWayRoundTheCircleTakesTheOtherHalf)
{
    const TColor rot = farbe_rgb(255, 0, 0), blau = farbe_rgb(0, 0, 255);
    const int h1 = farbton(rot), h2 = farbton(blau);
    const int mitte_direkt = (h1 + h2) / 2;
    // For the other way the smaller hue is raised by a full turn before averaging: hues 0 and 240
    // give (360 + 240) / 2 = 300, while the direct middle is 120.
    const int mitte_anders = ((h1 < h2 ? h1 + 360 : h1) + (h1 < h2 ? h2 : h2 + 360)) / 2 % 360;
    const auto direkt = verlaufsspalten(rot, blau, 120, true, false);
    const auto anders = verlaufsspalten(rot, blau, 120, true, true);
    EXPECT_NEAR(farbton(direkt[60]), mitte_direkt, 3);
    EXPECT_NEAR(farbton(anders[60]), mitte_anders, 3);
    // The two halves meet the end colours and never jump by more than a few degrees.
    for (const auto* s : {&direkt, &anders}) {
        EXPECT_EQ(farbton(s->front()), h1);
        for (size_t i = 1; i < s->size(); ++i) {
            const int d = std::abs(farbton((*s)[i]) - farbton((*s)[i - 1]));
            // Takes the shorter distance on the circle, so a step from 359 to 0 counts as 1.
            EXPECT_LE(std::min(d, 360 - d), 4) << i;
        }
    }
}

TEST(Transparenz, PercentToByte)
{
    // 0 percent gives 0 and stands apart from the scale, which falls from 253 at 1 percent to 1 at
    // 100 percent. Full transparency thus never shares a value with none.
    const std::pair<int, int> faelle[] = {{0, 0}, {100, 1}, {50, 128}, {1, 253}, {99, 4}};
    for (auto [prozent, byte] : faelle) EXPECT_EQ(transparenz_aus_prozent(prozent), byte) << prozent;
}

class Verlaufpanel : public Paneltest {
protected:
    void SetUp() override
    {
        Paneltest::SetUp();
        panel = std::make_unique<TVerlaufpanel>();
    }
    void TearDown() override
    {
        panel.reset();
        Paneltest::TearDown();
    }
    std::unique_ptr<TVerlaufpanel> panel;
};

TEST_F(Verlaufpanel, ColourModelAndDirectionSwitches)
{
    panel->vHLSClick();
    EXPECT_EQ(pw.verlauf_hls, 1);
    // isHidden instead of isVisible, because a child of a panel that was never shown is not
    // visible in any case. The direction switch is offered only for HLS.
    EXPECT_FALSE(panel->CheckBox9->isHidden());
    panel->CheckBox9->setChecked(true);
    // setChecked does not emit clicked, so the handler is called by hand.
    panel->CheckBox9Click();
    EXPECT_EQ(pw.verlauf_gegenuhrzeigersinn, 1);
    panel->vRGBClick();
    EXPECT_EQ(pw.verlauf_hls, 0);
    EXPECT_TRUE(panel->CheckBox9->isHidden());
}

TEST_F(Verlaufpanel, NewTransparencyGoesToTheSelection)
{
    panel->SpinEdit3->setValue(0);
    panel->SpeedButton39Click();
    panel->SpinEdit3->setValue(100);
    panel->SpeedButton39Click();
    EXPECT_EQ(setzer, (std::vector<QString>{QStringLiteral("transparenz 0"), QStringLiteral("transparenz 1")}));
    // White text marks the value as applied; entering the field makes it black again for editing.
    EXPECT_EQ(panel->SpinEdit3->palette().color(QPalette::Text), QColor(Qt::white));
    panel->SpinEdit3Enter();
    EXPECT_EQ(panel->SpinEdit3->palette().color(QPalette::Text), QColor(Qt::black));
}

TEST_F(Verlaufpanel, PreviewPaintsTheStripFromLineToAreaColour)
{
    pw.linienfarbe = 0;
    pw.flaechenfarbe = 0xFFFFFF;
    // One pixel per column at a width of 127, so column 64 should be near 64 * 255/127, about 128.
    // With grey tones the red channel is enough.
    QImage bild(127, 24, QImage::Format_RGB32);
    panel->verlaufpaintbox->render(&bild);
    EXPECT_EQ(qRed(bild.pixel(0, 10)), 0);
    EXPECT_NEAR(qRed(bild.pixel(64, 10)), 128, 2);
    EXPECT_GE(qRed(bild.pixel(126, 10)), 252);
}

} // namespace
