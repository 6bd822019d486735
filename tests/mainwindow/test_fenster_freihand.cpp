// Freehand strokes through the running window: the palette's freehand group
// and its two tools, a stroke drawn with the mouse on the drawing surface;
// and the brush line drawn with thin pens.

#include "fenster_test.h"
#include "mainwindow/panel_attribute.h"
#include "mainwindow/panel_einbau.h"
#include "model/elementdaten.h"
#include "model/elementzugriff.h"
#include "model/objektspeicher.h"
#include "model/programmwerte.h"

#include <QAction>
#include <QComboBox>
#include <QPoint>
#include <cmath>
#include <vector>

using model::pw;

namespace {

class FensterFreihand : public Fenstertest {
protected:
    // Press at the first point, move through the others, release at the last.
    void strich(const std::vector<QPoint>& punkte)
    {
        maus(QEvent::MouseMove, punkte.front().x(), punkte.front().y());
        maus(QEvent::MouseButtonPress, punkte.front().x(), punkte.front().y());
        for (size_t i = 1; i + 1 < punkte.size(); ++i) maus(QEvent::MouseMove, punkte[i].x(), punkte[i].y());
        maus(QEvent::MouseButtonRelease, punkte.back().x(), punkte.back().y());
    }
    static int aktuelle_elemente()
    {
        int n = 0;
        for (int32_t p = 1; p <= pw.einfuegeposition; ++p)
            if (model::objekt_aktuell(p)) ++n;
        return n;
    }
};

TEST_F(FensterFreihand, LinieUndFlaecheAusDerPaletteSindJeEinSchritt)
{
    TFenster& f = bereit();
    pw.freihand_glaetten = 0;
    // The group restores the freehand line first.
    knopf("SpeedButton59");
    EXPECT_EQ(pw.funktionsnummer, model::fnr::freihandlinie);
    EXPECT_TRUE(f.aktion("SpeedButton80")->isEnabled());
    EXPECT_TRUE(f.aktion("SpeedButton81")->isEnabled());

    struct Tfall {
        const char* knopf;
        int funktion;
        uint8_t glaetten; // smoothed strokes become splines
        int16_t stil;     // filled areas carry a negative style
    };
    const Tfall faelle[] = {{"SpeedButton80", model::fnr::freihandlinie, 0, 1},
                            {"SpeedButton81", model::fnr::freihandflaeche, 0, -1},
                            {"SpeedButton80", model::fnr::freihandlinie, 1, 1}};
    const std::vector<QPoint> punkte = {{100, 100}, {140, 110}, {170, 150}, {150, 200}, {110, 190}};
    // The stroke takes the freehand pen; the current pen and style stay.
    pw.freihandstift = 5;
    pw.aktueller_stift = 2;
    pw.aktueller_linienstil = 3;
    for (const auto& fall : faelle) {
        knopf(fall.knopf);
        ASSERT_EQ(pw.funktionsnummer, fall.funktion) << fall.knopf;
        pw.freihand_glaetten = fall.glaetten;
        const int vorher = aktuelle_elemente();
        const int8_t schritt = pw.undoschritt;
        strich(punkte);
        ASSERT_EQ(aktuelle_elemente(), vorher + 1) << fall.knopf;
        const int32_t p = pw.einfuegeposition;
        ASSERT_EQ(model::objektart_lesen(p), fall.glaetten ? model::art_spline : model::art_polygon) << fall.knopf;
        const auto* d = model::polygon_datensatz(p);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->linienstil, fall.stil) << fall.knopf;
        EXPECT_EQ(d->stift, 5) << fall.knopf;
        // The background colour marks a stroke drawn by hand.
        EXPECT_EQ(std::pair(int(d->hintergrund), d->hintergrundfarbe), std::pair(0, TColor(555999))) << fall.knopf;
        EXPECT_EQ(std::pair(int(pw.aktueller_stift), pw.aktueller_linienstil), std::pair(2, int16_t(3)));
        // The stroke starts where the mouse went down.
        EXPECT_NEAR(d->x[0], 100 * pw.zoomfaktor + pw.versatz_x, 1e-6);
        EXPECT_NEAR(d->y[0], 100 * pw.zoomfaktor + pw.versatz_y, 1e-6);
        EXPECT_EQ(pw.undoschritt, schritt + 1) << fall.knopf;
        // One undo takes the whole stroke back.
        knopf("ToolButton21");
        EXPECT_EQ(aktuelle_elemente(), vorher) << fall.knopf;
        knopf("ToolButton22");
        EXPECT_EQ(aktuelle_elemente(), vorher + 1) << fall.knopf;
    }
}

} // namespace

// The brush line (style 11) stamps its pattern along the line also with a
// pen one or two pixels wide on screen.
TEST_F(FensterFreihand, PinsellinieAuchMitDuennenStiften)
{
    TFenster& f = bereit();
    pw.fangen_aktiv = 0;
    // Pen 9 is two pixels wide at this zoom; pen 0, the hairline, one.
    pw.stiftbreiten[9] = int64_t(std::lround(2 * pw.zoomfaktor * 10000));
    auto* a = fenster::panels().attribute;
    const int pinsel = fenster::linienstil_index(11);
    const std::pair<int, int> faelle[] = {{0, 150}, {9, 250}};
    knopf_klicken("Toolbutton161");
    for (auto [stift, y] : faelle) {
        a->ComboBox9->setCurrentIndex(stift);
        emit a->ComboBox9->activated(stift);
        a->ComboBox6->setCurrentIndex(pinsel);
        emit a->ComboBox6->activated(pinsel);
        ASSERT_EQ(pw.aktueller_linienstil, 11);
        linie_mit_der_maus(100, y, 400, y);
        ASSERT_EQ(model::linie_datensatz(pw.einfuegeposition)->stift, stift);
    }
    f.Figurzeichnen();
    QApplication::processEvents();
    const QImage& bild = f.Zeichenflaeche()->bild();
    for (auto [stift, y] : faelle) {
        // The pattern has white pixels too: a third of the columns at least.
        const int von = 120, bis = 380;
        int farbig = 0;
        for (int x = von; x < bis; ++x)
            for (int dy = -2; dy <= 2; ++dy) farbig += bild.pixel(x, y + dy) != qRgb(255, 255, 255);
        EXPECT_GT(farbig, (bis - von) / 3) << "pen " << stift;
    }
}
