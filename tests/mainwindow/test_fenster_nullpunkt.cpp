// The origin bar's angle panel on the started window: the two rotate tools
// show it, a typed or preset angle turns the coordinate system at once (the
// grid too for the second tool), and a turned system has no rulers.

#include "fenster_test.h"
#include "mainwindow/fenster_nullpunkt.h"
#include "picking/koordinaten.h"
#include "tools/werkzeugpalette.h"
#include "forms/fspin.h"
#include "model/programmwerte.h"

#include <QAction>
#include <QApplication>
#include <QToolBar>
#include <QToolButton>

using model::pw;

namespace {

class Nullpunkt : public Fenstertest {
protected:
    bool panel_sichtbar() const
    {
        // The bar's action of the panel (the widget itself may sit in the
        // bar's overflow on a narrow screen).
        auto* p = fenster->findChild<QWidget*>(QStringLiteral("kdrehpanel"));
        auto* leiste = p ? qobject_cast<QToolBar*>(p->parentWidget()) : nullptr;
        if (!leiste) return false;
        for (QAction* a : leiste->actions())
            if (leiste->widgetForAction(a) == p) return a->isVisible();
        return false;
    }
};

TEST_F(Nullpunkt, AnglePanelTurnsCoordinateSystemAndGrid)
{
    starten();
    fenster::nullpunktleiste(*fenster);
    auto* feld = fenster->findChild<fenster::TFSpinEdit*>(QStringLiteral("FSpinEdit4"));
    ASSERT_NE(feld, nullptr);
    QAction* lineal = fenster->aktion(QStringLiteral("Lineal1"));
    EXPECT_FALSE(panel_sichtbar());

    knopf("Toolbutton159");  // the origin group
    knopf("ToolButton107");
    EXPECT_TRUE(panel_sichtbar());
    EXPECT_EQ(pw.funktionsnummer, 135);
    EXPECT_EQ(feld->toolTip(), QStringLiteral("Koordinatenwinkel"));
    const float raster = pw.rasterwinkel;
    feld->setText(QStringLiteral("30"));
    EXPECT_FLOAT_EQ(pw.koordinatendrehung, 30);
    EXPECT_FLOAT_EQ(pw.rasterwinkel, raster);
    EXPECT_FALSE(lineal->isEnabled());
    EXPECT_EQ(pw.lineal_sichtbar, 0);

    knopf("ToolButton111");
    EXPECT_EQ(feld->toolTip(), QStringLiteral("Koordinaten- und Rasterwinkel"));
    EXPECT_EQ(feld->text().left(2), QStringLiteral("30"));  // the field keeps the last angle
    fenster->findChild<QToolButton*>(QStringLiteral("SpeedButton10"))->click();
    EXPECT_FLOAT_EQ(pw.koordinatendrehung, 45);
    EXPECT_FLOAT_EQ(pw.rasterwinkel, 45);

    fenster->findChild<QToolButton*>(QStringLiteral("SpeedButton13"))->click();
    EXPECT_FLOAT_EQ(pw.koordinatendrehung, 0);
    EXPECT_TRUE(lineal->isEnabled());

    knopf("ToolButton105");
    EXPECT_FALSE(panel_sichtbar());
    EXPECT_EQ(pw.funktionsnummer, 132);
    EXPECT_EQ(pw.nullpunktwerkzeug_start, 0);
}

// The rotate tool started without its group's bar ever shown (a macro, a
// key): the bar built late shows the panel with the live angle in it.
TEST_F(Nullpunkt, PanelBuiltLateShowsWhatTheToolGaveIt)
{
    starten();
    ASSERT_EQ(fenster->findChild<QWidget*>(QStringLiteral("kdrehpanel")), nullptr) << "built before its first show";
    tools::werkzeugknopf_druecken(QStringLiteral("ToolButton111"));
    picking::koordinatenanschluesse().drehwinkel_zeigen(12.5);
    EXPECT_FLOAT_EQ(pw.koordinatendrehung, 0) << "the live angle is shown, not taken";
    knopf("Toolbutton159");
    EXPECT_TRUE(panel_sichtbar());
    auto* feld = fenster->findChild<fenster::TFSpinEdit*>(QStringLiteral("FSpinEdit4"));
    ASSERT_NE(feld, nullptr);
    EXPECT_FLOAT_EQ(feld->Value(), 12.5f);
    EXPECT_EQ(feld->toolTip(), QStringLiteral("Koordinaten- und Rasterwinkel"));
}

} // namespace

namespace {

// Turning the coordinate system by two clicks leaves the coordinate-entry
// panel closed and "123" up: the next tool's first click draws. With the
// panel opened by "123" the turn rebuilds it and the button stays down.
TEST_F(Nullpunkt, DrehenOeffnetDieKoordinateneingabeNicht)
{
    bereit();
    pw.fangen_aktiv = 0;
    QAction* tasten = fenster->aktion(QStringLiteral("ToolButton83"));
    ASSERT_NE(tasten, nullptr);
    auto klicken = [this](int x, int y) {
        einzelklick(x, y);
        QApplication::processEvents();
    };
    for (const char* knopf_name : {"ToolButton107", "ToolButton111"}) {
        SCOPED_TRACE(knopf_name);
        knopf_klicken("Toolbutton159");
        knopf_klicken(knopf_name);
        ASSERT_EQ(pw.funktionsnummer, 135);
        klicken(200, 200);
        klicken(260, 230);
        EXPECT_NE(pw.koordinatendrehung, 0);
        EXPECT_FALSE(picking::koordinatenpanel.sichtbar);
        EXPECT_FALSE(tasten->isChecked());
        // The line tool takes its first click as its first point.
        const int32_t vorher = pw.einfuegeposition;
        knopf_klicken("Toolbutton161");
        knopf_klicken("ToolButton119");
        klicken(150, 150);
        EXPECT_EQ(pw.klickstufe2, 1);
        klicken(250, 180);
        EXPECT_EQ(pw.einfuegeposition, vorher + 1);
        pw.koordinatendrehung = pw.rasterwinkel = 0;
    }

    // Asked for: the panel stays open through the turn, "123" down.
    knopf_klicken("ToolButton83");
    ASSERT_TRUE(picking::koordinatenpanel.sichtbar);
    knopf_klicken("Toolbutton159");
    knopf_klicken("ToolButton107");
    EXPECT_TRUE(picking::koordinatenpanel.sichtbar);
    EXPECT_TRUE(tasten->isChecked());
    knopf_klicken("ToolButton83");
    EXPECT_FALSE(picking::koordinatenpanel.sichtbar);
    EXPECT_FALSE(tasten->isChecked());
}

} // namespace
