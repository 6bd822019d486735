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

namespace {

// The six origin tools, each pressed while the turn of the coordinate system
// shows its rubber band and the coordinate-entry panel is open: the tool's
// number, flags and angle panel, the panel relabelled for the new function,
// and the rubber band of the turn erased.
TEST_F(Nullpunkt, JederNullpunktknopfRaeumtDieDrehungAufUndBeschriftetDieEingabe)
{
    struct Zeile {
        const char* knopf;
        int funktion;
        int koordinaten, raster; // the two origin flags, -1: not set by the tool
        bool winkelpanel;
        const char* titel; // title of the entry panel's first group, nullptr: the turn's
    };
    const Zeile zeilen[] = {
        {"ToolButton105", 132, 1, 0, false, "Koordinatennullpunkt"},
        {"ToolButton106", 132, 0, 1, false, "Rasternullpunkt"},
        {"ToolButton108", 132, 1, 1, false, "Nullpunkt"},
        {"ToolButton107", 135, -1, -1, true, nullptr},
        {"ToolButton111", 135, -1, -1, true, nullptr},
        {"ToolButton109", 134, 0, 0, false, "Referenzpunkt"},
    };
    auto klicken = [this](int x, int y) {
        fenster::eingabe.doppelklick_wartet = 0;
        maus(QEvent::MouseMove, x - 1, y);
        maus(QEvent::MouseMove, x, y);
        maus(QEvent::MouseButtonPress, x, y);
        maus(QEvent::MouseButtonRelease, x, y);
        QApplication::processEvents();
    };
    // Pixels around the middle of the rubber band from (200,200) to (300,260).
    auto mitte = [](const QImage& b) {
        QList<QRgb> p;
        for (int y = 228; y <= 232; ++y)
            for (int x = 248; x <= 252; ++x) p.push_back(b.pixel(x, y));
        return p;
    };
    for (const Zeile& z : zeilen) {
        SCOPED_TRACE(z.knopf);
        bereit();
        pw.fangen_aktiv = 0;
        // The panel's state outlives the window, as the settings keep it.
        if (!picking::koordinatenpanel.sichtbar) knopf_klicken("ToolButton83");
        ASSERT_TRUE(picking::koordinatenpanel.sichtbar);
        knopf_klicken("Toolbutton159");
        knopf_klicken("ToolButton107");
        const QString titel_drehen = picking::koordinatenpanel.gruppen[1].titel;
        fenster->Figurzeichnen();
        QApplication::processEvents();
        const QList<QRgb> ohne_band = mitte(fenster->Zeichenflaeche()->bild());
        klicken(200, 200);
        maus(QEvent::MouseMove, 300, 260);
        QApplication::processEvents();
        ASSERT_NE(mitte(fenster->Zeichenflaeche()->bild()), ohne_band) << "the turn shows its rubber band";

        knopf_klicken(z.knopf);
        QApplication::processEvents();
        EXPECT_EQ(pw.funktionsnummer, z.funktion);
        EXPECT_EQ(tools::palettenwerte.letzte_nullpunktfunktion, z.funktion);
        EXPECT_EQ(pw.nullpunktwerkzeug_start, 0);
        if (z.koordinaten >= 0) {
            EXPECT_EQ(pw.koordinatenursprung_setzen, z.koordinaten);
            EXPECT_EQ(pw.rasterursprung_setzen, z.raster);
        }
        EXPECT_EQ(panel_sichtbar(), z.winkelpanel);
        EXPECT_EQ(picking::koordinatenpanel.gruppen[1].titel, z.titel ? QString::fromUtf8(z.titel) : titel_drehen);
        EXPECT_EQ(mitte(fenster->Zeichenflaeche()->bild()), ohne_band) << "rubber band of the turn left on the surface";
        fenster.reset();
    }
}

} // namespace
