/*
 * Runs short macro programs against the started window and checks what they leave in its widgets
 * and in the drawing store. Each test first calls bereit() for the window, then passes source text
 * to lauf(), which runs it through the global makro::makrowerte. Effects are read back from
 * widgets found by object name, from model::pw and from the objects in the store.
 */
#include "fenster_test.h"

#include <QComboBox>
#include <QLabel>

#include "macro/makrobefehle.h"
#include "macro/makrolauf.h"
#include "macro/makrowerte.h"
#include "macro/makrozeichnen.h"
#include "forms/panel_farbfeld.h"
#include "model/objektspeicher.h"
#include "platform/system.h"

class Makrozeichnen : public Fenstertest {
protected:
    // The interpreter state is global, so each call replaces the program and command chain and
    // clears the error; a test can therefore call this several times in a row. The main loop is
    // skipped when the first token already ends the run.
    void lauf(const QString& quelle)
    {
        platform::dezimaltrennzeichen_erzwingen(QLatin1Char(','));
        auto& w = makro::makrowerte;
        w.programm = makro::quelltext_zerlegen(quelle);
        w.befehlskette = makro::befehlskette_bilden();
        w.makrofehler = 0;
        makro::frischer_start();
        makro::zeichenzustand_zuruecksetzen();
        if (!makro::endet_lauf(w.programm.value(0))) makro::hauptschleife();
    }
};

TEST_F(Makrozeichnen, HintPanelShowsTheTextSixteenPixelsWiderThanItAndHides)
{
    TFenster& f = bereit();
    auto* panel = f.findChild<QLabel*>(QStringLiteral("Hintpanel"));
    ASSERT_NE(panel, nullptr);
    auto* label = panel->findChild<QLabel*>(QStringLiteral("Label1"));
    ASSERT_NE(label, nullptr);
    EXPECT_FALSE(panel->isVisible());

    lauf("(Bitte einen Punkt wählen) SHOWHINT");
    EXPECT_TRUE(panel->isVisible());
    // The label stays hidden and serves only as the measure for the panel's width.
    EXPECT_FALSE(label->isVisible());
    EXPECT_EQ(panel->text(), QStringLiteral("Bitte einen Punkt wählen"));
    EXPECT_EQ(panel->width(), label->width() + 16);
    const int breit = panel->width();

    lauf("() SHOWHINT");
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(panel->text(), QString());
    EXPECT_EQ(panel->width(), label->width() + 16);
    EXPECT_LT(panel->width(), breit);

    lauf("HIDEHINT");
    EXPECT_FALSE(panel->isVisible());
}

TEST_F(Makrozeichnen, PenStyleAndColourKeywordsShowInTheAttributeBar)
{
    TFenster& f = bereit();
    lauf("7 SETPEN 5 SETDASH 255 0 0 RGBCOLOR");
    for (const char* name : {"ComboBox4", "ComboBox3", "ComboBox9", "ComboBox10"}) {
        auto* b = f.findChild<QComboBox*>(QLatin1String(name));
        ASSERT_NE(b, nullptr) << name;
        EXPECT_EQ(b->currentIndex(), 7) << name;
    }
    for (const char* name : {"ComboBox6", "ComboBox7", "ComboBox11", "ComboBox20"}) {
        // Styles count from 1 but the boxes from 0, so style 5 sits at index 4; pen 7 above sits
        // at index 7.
        auto* b = f.findChild<QComboBox*>(QLatin1String(name));
        ASSERT_NE(b, nullptr) << name;
        EXPECT_EQ(b->currentIndex(), 4) << name;
    }
    EXPECT_EQ(model::pw.aktueller_stift, 7);
    EXPECT_EQ(model::pw.aktueller_linienstil, 5);
    auto* primaer = f.findChild<fenster::TFarbfeld*>(QStringLiteral("Primaerfarbe"));
    ASSERT_NE(primaer, nullptr);
    // Red is the low byte of a TColor, so 255 0 0 gives 255.
    EXPECT_EQ(primaer->farbe(), TColor(255));

    // Styles beyond the boxes' range leave them alone.
    lauf("40 SETDASH 25 SETPEN");
    EXPECT_EQ(f.findChild<QComboBox*>(QStringLiteral("ComboBox6"))->currentIndex(), 4);
    EXPECT_EQ(f.findChild<QComboBox*>(QStringLiteral("ComboBox4"))->currentIndex(), 7);
}

TEST_F(Makrozeichnen, ARunIsOneStepOfTheWindowsUndo)
{
    bereit();
    auto aktuelle = [] {
        int n = 0;
        // Positions start at 1, and undone objects may still occupy one, so only current ones
        // count.
        for (int32_t p = 1; p <= model::pw.einfuegeposition; ++p) n += model::objekt_aktuell(p) ? 1 : 0;
        return n;
    };
    lauf("0 0 MOVETO 10 10 LINETO 1 CIRCLE (a) SHOW 0 0 1 0 1 1 3 AREA");
    // Line, circle, text and area make four; MOVETO adds no object.
    EXPECT_EQ(aktuelle(), 4);
    knopf("ToolButton21");
    EXPECT_EQ(aktuelle(), 0);
}
