// Scrolling shifts the off-screen bitmap and redraws only the strip that
// came into view; the picture must be the one a full redraw gives.

#include "bildvergleich.h"
#include "fenster_test.h"
#include "layers_views_print/ansicht.h"
#include "input/flaeche.h"
#include "model/elementzugriff.h"
#include "model/objektspeicher.h"
#include "model/programmwerte.h"
#include "platform/zahlen.h"

#include <QRect>
#include <QScrollBar>

using model::pw;

namespace {

class FensterRollen : public Fenstertest {
protected:
    // Lines, arcs, polygons and texts spread over and beyond the view.
    void zeichnung(TFenster& f)
    {
        model::schritt_beginnen();
        const double z = pw.zoomfaktor, x0 = pw.versatz_x, y0 = pw.versatz_y;
        const double w = druck::ansicht.breite * z, h = druck::ansicht.hoehe * z;
        uint32_t s = 3;
        auto zufall = [&](double n) {
            s = s * 1103515245u + 12345u;
            return double((s >> 8) % 100000u) / 100000.0 * n;
        };
        const double zoom = pw.zoomfaktor;
        const int32_t vx = pw.versatz_x, vy = pw.versatz_y;
        // The store's routines take view coordinates: zoom 1 and no offset give world.
        pw.zoomfaktor = 1;
        pw.versatz_x = pw.versatz_y = 0;
        for (int i = 0; i < 400; ++i) {
            const double x = x0 - 0.2 * w + zufall(1.4 * w), y = y0 - 0.2 * h + zufall(1.4 * h);
            pw.aktueller_stift = uint8_t(1 + i % 4);
            pw.aktueller_linienstil = int16_t(i % 7 == 0 ? 3 : 1);
            switch (i % 4) {
            case 0: model::linie_hinzufuegen(0, x, y, x + zufall(0.3 * w), y + zufall(0.3 * h)); break;
            case 1: model::bogen_hinzufuegen(0xFF0000, x, y, 2 + zufall(w / 10), 2 + zufall(w / 10), 0, 300, 0); break;
            case 2:
                pw.polygonpunktanzahl = 3;
                pw.polygonpunkte_x[1] = x, pw.polygonpunkte_y[1] = y;
                pw.polygonpunkte_x[2] = x + zufall(w / 8), pw.polygonpunkte_y[2] = y + zufall(h / 8);
                pw.polygonpunkte_x[3] = x - zufall(w / 8), pw.polygonpunkte_y[3] = y + zufall(h / 8);
                model::polygon_hinzufuegen(0x008000);
                break;
            default:
                pw.fliesstext_zeilen[1] = QStringLiteral("Raum %1").arg(i);
                pw.fliesstext_formate[1] = QStringLiteral("0");
                model::fliesstext_hinzufuegen(QStringLiteral("Arial"), 1, x, y, float(w / 20), float(h / 60), 0, 0, 0,
                                              0, 0, 0, 0, 100);
                break;
            }
            model::undoschritt_setzen(pw.einfuegeposition, pw.undoschritt);
        }
        pw.zoomfaktor = zoom;
        pw.versatz_x = vx;
        pw.versatz_y = vy;
        pw.polygonpunktanzahl = 0;
        pw.aktueller_linienstil = 1;
        pw.teilaufbau = 0;
        f.Figurzeichnen();
    }
    QImage bild() const
    {
        return fenster::flaeche.bildpuffer.copy(0, 0, druck::ansicht.breite, druck::ansicht.hoehe);
    }
    QImage voll(TFenster& f)
    {
        pw.teilaufbau = 0;
        f.Figurzeichnen();
        return bild();
    }
    // Three scrolls by `schritt` each way, every one against a full redraw.
    void drei_schritte_je_richtung(TFenster& f, int schritt)
    {
        const struct {
            const char* richtung;
            bool horizontal;
            int vorzeichen;
        } faelle[] = {{"right", true, 1}, {"left", true, -1}, {"down", false, 1}, {"up", false, -1}};
        for (const auto& r : faelle) {
            SCOPED_TRACE(r.richtung);
            QScrollBar* b = r.horizontal ? f.hscrollbar() : f.vscrollbar();
            for (int n = 0; n < 3; ++n) {
                b->setValue(b->value() + r.vorzeichen * schritt);
                const QImage gerollt = bild();
                EXPECT_EQ(unterschied(gerollt, voll(f)), QRect()) << "step " << n;
            }
        }
    }
};

TEST_F(FensterRollen, ScrollingGivesThePixelsOfAFullRedrawInAllFourDirections)
{
    TFenster& f = starten();
    f.FormActivate();
    pw.sichtbar_schraffuren = 0; // hatches are anchored to the window: those scroll by a full redraw
    // Scrolling shifts the picture whatever "optimiert" says of other partial redraws.
    pw.bildaufbau_optimiert = 0;
    // A whole number of world units to 40 pixels, so that the shifted
    // picture and the redraw place every element alike.
    pw.zoomfaktor = 0.25;
    druck::zentriere(5000, 5000);
    zeichnung(f);
    ASSERT_GT(pw.einfuegeposition, 300);
    voll(f); // at the surface's final size
    const int schritt = platform::runden(40 * pw.zoomfaktor); // 40 pixels
    const struct {
        const char* richtung;
        bool horizontal;
        int vorzeichen;
    } faelle[] = {{"right", true, 1}, {"left", true, -1}, {"down", false, 1}, {"up", false, -1}};
    // Thin pens, then pen widths shown (up to 12 pixels, reaching past the
    // surface's edges from elements just outside it).
    for (const bool breit : {false, true}) {
        SCOPED_TRACE(breit ? "pen widths" : "thin pens");
        pw.sichtbar_stiftbreiten = breit ? 1 : 0;
        const int32_t breiten[5] = {0, 1800, 5000, 10000, 30000};
        for (int k = 1; k <= 4; ++k) pw.stiftbreiten[size_t(k)] = breiten[k];
        voll(f);
        for (const auto& r : faelle) {
            SCOPED_TRACE(r.richtung);
            QScrollBar* b = r.horizontal ? f.hscrollbar() : f.vscrollbar();
            const int32_t vorher = r.horizontal ? pw.versatz_x : pw.versatz_y;
            const QImage alt = bild();
            b->setValue(b->value() + r.vorzeichen * schritt);
            ASSERT_EQ((r.horizontal ? pw.versatz_x : pw.versatz_y) - vorher, r.vorzeichen * schritt);
            const QImage gerollt = bild();
            EXPECT_NE(gerollt, alt);
            EXPECT_EQ(unterschied(gerollt, voll(f)), QRect());
        }
    }

    // The picture was shifted, not drawn again: a pixel only the bitmap
    // holds moves with it.
    const int x = druck::ansicht.breite / 2, y = druck::ansicht.hoehe / 2;
    fenster::flaeche.bildpuffer.setPixel(x, y, qRgb(255, 0, 0));
    f.hscrollbar()->setValue(f.hscrollbar()->value() + schritt);
    EXPECT_EQ(fenster::flaeche.bildpuffer.pixel(x - 40, y), qRgb(255, 0, 0));
}

// Zoomed far in, a thick pen and the largest line ends reach hundreds of
// pixels beyond a line's geometry: a line wholly outside the strip (and the
// window around it) still paints into it, as the full redraw shows.
TEST_F(FensterRollen, ThickPensAndLineEndsAtHighZoomScrollLikeAFullRedraw)
{
    TFenster& f = starten();
    f.FormActivate();
    pw.sichtbar_schraffuren = 0;
    pw.bildaufbau_optimiert = 0;
    pw.zoomfaktor = 0.125; // 40 pixels to 5 world units, exactly
    druck::zentriere(5000, 5000);
    voll(f);
    model::schritt_beginnen();
    const double z = pw.zoomfaktor, x0 = pw.versatz_x, y0 = pw.versatz_y;
    const double w = druck::ansicht.breite * z, h = druck::ansicht.hoehe * z;
    const int32_t vx = pw.versatz_x, vy = pw.versatz_y;
    pw.zoomfaktor = 1;
    pw.versatz_x = pw.versatz_y = 0;
    uint32_t s = 7;
    auto zufall = [&](double n) {
        s = s * 1103515245u + 12345u;
        return double((s >> 8) % 100000u) / 100000.0 * n;
    };
    for (int i = 0; i < 60; ++i) {
        const double x = x0 - 0.3 * w + zufall(1.6 * w), y = y0 - 0.3 * h + zufall(1.6 * h);
        pw.aktueller_stift = uint8_t(1 + i % 2);
        pw.aktueller_linienstil = 1;
        ASSERT_TRUE(model::linie_hinzufuegen(0, x, y, x + zufall(0.1 * w) - 0.05 * w, y + zufall(0.1 * h) - 0.05 * h));
        // The widest class of line ends, every symbol at one end or the other.
        model::linienenden_setzen(pw.einfuegeposition, uint8_t(0x80 + 1 + i % 19), uint8_t(0x80 + 1 + (i + 7) % 19));
        model::undoschritt_setzen(pw.einfuegeposition, pw.undoschritt);
    }
    pw.zoomfaktor = z;
    pw.versatz_x = vx;
    pw.versatz_y = vy;
    pw.sichtbar_stiftbreiten = 1;
    pw.stiftbreiten[1] = 25000; // 20 pixels at this zoom
    pw.stiftbreiten[2] = 5000;
    voll(f);
    const int schritt = platform::runden(40 * pw.zoomfaktor);
    ASSERT_EQ(schritt, 5);
    drei_schritte_je_richtung(f, schritt);
}

// Flow texts are found by boxes in their own frame: turned, aligned to the
// right or centre with glyphs wider than the box, over several lines, with
// a 3D shadow; whichever way they stand, a scroll paints them as a full
// redraw does.
TEST_F(FensterRollen, TurnedAndAlignedFlowTextsScrollLikeAFullRedraw)
{
    TFenster& f = starten();
    f.FormActivate();
    pw.sichtbar_schraffuren = 0;
    pw.bildaufbau_optimiert = 0;
    pw.zoomfaktor = 0.25;
    druck::zentriere(5000, 5000);
    voll(f);
    model::schritt_beginnen();
    const double z = pw.zoomfaktor, x0 = pw.versatz_x, y0 = pw.versatz_y;
    const double w = druck::ansicht.breite * z, h = druck::ansicht.hoehe * z;
    const int32_t vx = pw.versatz_x, vy = pw.versatz_y;
    pw.zoomfaktor = 1;
    pw.versatz_x = pw.versatz_y = 0;
    const float winkel[] = {0, 37, 90, 180, 233, 270, 315};
    int i = 0;
    // A grid of texts over and well beyond the view, so that strips on every
    // side cut through glyphs.
    for (double x = x0 - 0.6 * w; x < x0 + 1.6 * w; x += w / 7)
        for (double y = y0 - 0.6 * h; y < y0 + 1.6 * h; y += h / 5, ++i) {
            const uint8_t zeilen = uint8_t(1 + i % 3);
            for (int k = 1; k <= zeilen; ++k) {
                pw.fliesstext_zeilen[k] = k == 1 ? QStringLiteral("WWWWWWWWWWWWWWWW Breite %1").arg(i) : QStringLiteral("Zeile");
                pw.fliesstext_formate[k] = QStringLiteral("0");
            }
            ASSERT_TRUE(model::fliesstext_hinzufuegen(QStringLiteral("Arial"), zeilen, x, y, float(w / 40),
                                                      float(h / 40), winkel[i % 7], uint8_t(i % 3), 0x000080,
                                                      0x00C000, 0, uint8_t(i % 4 == 0 ? 1 + i % 8 : 0),
                                                      uint8_t(i % 4 == 0 ? 30 : 0), uint8_t(100 + 20 * (i % 2))));
            model::undoschritt_setzen(pw.einfuegeposition, pw.undoschritt);
        }
    pw.zoomfaktor = z;
    pw.versatz_x = vx;
    pw.versatz_y = vy;
    voll(f);
    const int schritt = platform::runden(40 * pw.zoomfaktor);
    drei_schritte_je_richtung(f, schritt);
}

// A surface that grew since the last redraw holds old pixels beyond the old
// size: a scroll then redraws the whole surface instead of shifting them.
TEST_F(FensterRollen, AScrollAfterTheSurfaceGrewRedrawsInsteadOfShiftingTheOldPicture)
{
    TFenster& f = starten();
    f.FormActivate();
    pw.sichtbar_schraffuren = 0;
    pw.bildaufbau_optimiert = 1;
    pw.zoomfaktor = 0.25;
    druck::zentriere(5000, 5000);
    zeichnung(f);
    voll(f);
    // The last redraw was 30 rows lower than the surface is now; below it
    // the bitmap holds whatever was there before.
    pw.aufbauhoehe = druck::ansicht.hoehe - 30;
    QImage& puffer = fenster::flaeche.bildpuffer;
    for (int y = pw.aufbauhoehe; y < druck::ansicht.hoehe; ++y)
        for (int x = 0; x < druck::ansicht.breite; ++x) puffer.setPixel(x, y, qRgb(255, 0, 0));
    QScrollBar* b = f.hscrollbar();
    b->setValue(b->value() + platform::runden(40 * pw.zoomfaktor));
    const QImage gerollt = bild();
    EXPECT_EQ(pw.aufbauhoehe, druck::ansicht.hoehe);
    EXPECT_EQ(unterschied(gerollt, voll(f)), QRect());
}

} // namespace
