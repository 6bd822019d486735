// The pointer tool in the running window after a pick: the next click on a
// picked circle, the outlines a move shows for every kind of selection, and
// the edit points and information of a single picked element.

#include "zeiger_test.h"
#include "input/flaeche.h"
#include "model/bemassung.h"
#include "model/elementdaten.h"
#include "model/elementzugriff.h"
#include "model/funktionen.h"
#include "model/objektspeicher.h"
#include "model/programmwerte.h"

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <functional>
#include <vector>

using model::pw;
namespace fnr = model::fnr;

namespace {

class Punktegang : public Zeigerwerkzeug {
protected:
    // A circle drawn with the circle tool: centre, then a point on it.
    int32_t kreis(QPoint mitte, int radius)
    {
        knopf_klicken("Toolbutton161");
        knopf_klicken("ToolButton28");
        klick(mitte);
        klick(mitte + QPoint(radius, 0));
        const int32_t p = pw.einfuegeposition;
        EXPECT_EQ(model::objektart_lesen(p), model::art_bogen);
        return p;
    }
    // The current version of the element of kind `art` (a change keeps the old one for undo).
    static int32_t aktuell(model::Tobjektart art)
    {
        int32_t q = 0;
        for (int32_t i = 1; i <= pw.einfuegeposition; ++i)
            if (model::objekt_aktuell(i) && model::objektart_lesen(i) == art) q = i;
        return q;
    }
    static int aktuelle_elemente()
    {
        int n = 0;
        for (int32_t i = 1; i <= pw.einfuegeposition; ++i)
            if (model::objekt_aktuell(i)) ++n;
        return n;
    }
    // Pixels that differ between two screen pictures inside r.
    static int unterschiede(const QImage& a, const QImage& b, QRect r)
    {
        r &= a.rect();
        int n = 0;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                if (a.pixel(x, y) != b.pixel(x, y)) ++n;
        return n;
    }
    static QImage bildschirm() { return fenster::flaeche.bildschirm->copy(); }
};

} // namespace

// A circle picked by a click shows its frame; the next click decides as for
// any selection: on the circle or inside the frame it keeps the circle
// picked and moves nothing, outside it drops the pick, on a grip it
// stretches nothing while the mouse stays. After each the pointer picks and
// drags as before.
TEST_F(Punktegang, NaechsterKlickNachDemKreis)
{
    bereit();
    struct Fall {
        const char* name;
        QPoint klick;
        bool gewaehlt;
    };
    // The circle about (300, 250) with radius 60: its frame spans 240..360 x 190..310.
    const Fall faelle[] = {
        {"auf den Kreis", {360, 250}, true},
        {"auf den Kreis oben", {300, 190}, true},
        {"in den Rahmen", {320, 260}, true},
        {"auf die Mitte", {300, 250}, true},
        {"auf einen Eckgriff", {240, 190}, true},
        {"auf den rechten Griff", {360, 250}, true},
        {"außerhalb", {500, 450}, false},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        leere_zeichnung();
        const int32_t p = kreis({300, 250}, 60);
        knopf_klicken("Toolbutton158");
        klick(600, 500);
        klick(360, 250);
        ASSERT_TRUE(gewaehlt(p));
        ASSERT_TRUE(pw.auswahl_vorhanden);
        const model::tbogendaten vorher = *model::bogen_datensatz(p);
        const int32_t schritt = pw.undoschritt, elemente = aktuelle_elemente();
        klick(fall.klick);
        maus(QEvent::MouseMove, fall.klick.x() + 5, fall.klick.y() + 3);
        zeiger_bereit();
        EXPECT_EQ(gewaehlt(p), fall.gewaehlt);
        EXPECT_EQ(pw.auswahl_vorhanden != 0, fall.gewaehlt);
        EXPECT_EQ(loeschen_frei(), fall.gewaehlt);
        EXPECT_EQ(pw.undoschritt, schritt) << "no undo step";
        EXPECT_EQ(aktuelle_elemente(), elemente);
        ASSERT_TRUE(model::objekt_aktuell(p));
        EXPECT_EQ(model::bogen_datensatz(p)->mx, vorher.mx);
        EXPECT_EQ(model::bogen_datensatz(p)->my, vorher.my);
        EXPECT_EQ(model::bogen_datensatz(p)->rx, vorher.rx);
        // Then a drag from the circle moves it by the drag.
        klick(600, 500);
        klick(360, 250);
        ASSERT_TRUE(gewaehlt(p));
        ziehen({320, 260}, {360, 260});
        zeiger_bereit();
        const int32_t q = aktuell(model::art_bogen);
        ASSERT_GT(q, 0);
        EXPECT_NEAR(model::bogen_datensatz(q)->mx, vorher.mx + 40 * pw.zoomfaktor, 0.01);
        EXPECT_NEAR(model::bogen_datensatz(q)->my, vorher.my, 0.01);
    }
}

// While a frame-selected element is dragged, its outline follows the mouse:
// the rays of an angle dimension, the arc and legs of an arc-length
// dimension, the arc of an angle dimension with arc, as the lines, circles
// and linear dimensions do. A level mark shows nothing.
TEST_F(Punktegang, VerschiebenZeigtDenUmrissJederArt)
{
    TFenster& f = bereit();
    struct Fall {
        const char* name;
        std::function<void()> anlegen;
        QRect rahmen; // drawn around the element to select it
        bool umriss;
    };
    auto bemassung = [](uint8_t typ, QPointF a, QPointF b, QPointF c, QPointF d, QPointF text) {
        return [=] {
            ASSERT_TRUE(model::bemassung_hinzufuegen(typ, 0, a.x(), a.y(), b.x(), b.y(), c.x(), c.y(), d.x(), d.y(),
                                                     text.x(), text.y()));
        };
    };
    const Fall faelle[] = {
        {"Linie", [] { model::linie_hinzufuegen(0, 200, 150, 330, 80); }, {180, 60, 170, 110}, true},
        {"Kreis", [] { model::bogen_hinzufuegen(0, 260, 120, 40, 40, 0, 360, 0); }, {200, 60, 120, 120}, true},
        {"Streckenbemaßung", bemassung(1, {200, 150}, {330, 150}, {200, 120}, {330, 120}, {}), {180, 60, 170, 110}, true},
        {"Winkelbemaßung mit Symbol", bemassung(10, {200, 150}, {330, 150}, {200, 40}, {60, 0}, {210, 140}),
         {180, 40, 170, 130}, true},
        {"Bogenlängenbemaßung", bemassung(11, {300, 150}, {340, 150}, {200, 50}, {200, 20}, {}), {180, 10, 180, 160}, true},
        {"Winkelbemaßung mit Bogen", bemassung(14, {200, 150}, {330, 150}, {200, 40}, {260, 150}, {}),
         {180, 30, 170, 140}, true},
        {"Höhenkote", bemassung(12, {250, 100}, {250, 150}, {300, 150}, {330, 100}, {}), {180, 60, 180, 110}, false},
    };
    pw.fadenkreuz_gross = 0;
    const QPoint weg(0, 250);
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        leere_zeichnung();
        model::schritt_beginnen();
        fall.anlegen();
        const int32_t p = pw.einfuegeposition;
        model::undoschritt_setzen(p, pw.undoschritt);
        f.Figurzeichnen();
        knopf_klicken("Toolbutton158");
        ziehen(fall.rahmen.topLeft(), fall.rahmen.bottomRight());
        ASSERT_TRUE(gewaehlt(p));
        ASSERT_EQ(pw.einfache_vorschau, 0);
        // The press in the middle of the selection's frame, inside it and on no grip.
        const auto& a = pw.auswahlrahmen;
        const QPoint druck = (ansicht(a.min_x, a.min_y) + ansicht(a.max_x, a.max_y)) / 2;
        maus(QEvent::MouseMove, druck.x(), druck.y());
        maus(QEvent::MouseButtonPress, druck.x(), druck.y());
        maus(QEvent::MouseMove, druck.x() + 250, druck.y());
        const QImage vorher = bildschirm();
        maus(QEvent::MouseMove, druck.x() + weg.x(), druck.y() + weg.y());
        ASSERT_EQ(pw.funktionsnummer, fnr::verschieben);
        const QImage mit = bildschirm();
        maus(QEvent::MouseButtonRelease, druck.x() + weg.x(), druck.y() + weg.y());
        klick(600, 500);
        ASSERT_FALSE(gewaehlt(aktuell(model::objektart_lesen(p))));
        const QImage danach = bildschirm();
        // The outline: what changed where the element goes, away from the small crosshair.
        const QRect ziel = fall.rahmen.translated(weg) & mit.rect();
        const QRect kreuz(druck + weg - QPoint(7, 7), QSize(15, 15));
        int umriss = 0, getroffen = 0;
        for (int y = ziel.top(); y <= ziel.bottom(); ++y)
            for (int x = ziel.left(); x <= ziel.right(); ++x) {
                if (kreuz.contains(x, y) || vorher.pixel(x, y) == mit.pixel(x, y)) continue;
                ++umriss;
                // It lies on the element as drawn after the move.
                bool nah = false;
                for (int dy = -2; dy <= 2 && !nah; ++dy)
                    for (int dx = -2; dx <= 2 && !nah; ++dx)
                        nah = danach.valid(x + dx, y + dy) && (danach.pixel(x + dx, y + dy) & 0xffffff) != 0xffffff;
                if (nah) ++getroffen;
            }
        EXPECT_EQ(umriss > 20, fall.umriss) << umriss << " pixels of outline";
        // Most of it (the preview draws arcs in chords, legs in full).
        EXPECT_GE(getroffen, umriss * 3 / 4) << "the outline shows where the element lands";
    }
}

// A dragged edit point of a curve shows the curve as it will be, not its
// control polygon: the rubber band lies on the curve drawn after the release.
TEST_F(Punktegang, GezogenerKurvenpunktZeigtDieKurve)
{
    TFenster& f = bereit();
    auto spline = [] {
        const int x[] = {200, 260, 340, 400}, y[] = {300, 150, 150, 300};
        for (int i = 0; i < 4; ++i) pw.polygonpunkte_x[i + 1] = x[i], pw.polygonpunkte_y[i + 1] = y[i];
        pw.polygonpunktanzahl = 4;
        model::spline_hinzufuegen(0);
    };
    struct Fall {
        const char* name;
        std::function<void()> anlegen;
        model::Tobjektart art;
        QPoint auswahl, griff, ziel;
    };
    const Fall faelle[] = {
        {"Bézierkurve, Endpunkt", [] { model::bezier_hinzufuegen(0, 200, 300, 200, 150, 400, 150, 400, 300); },
         model::art_bezier, {300, 155}, {400, 300}, {420, 330}},
        {"Bézierkurve, innerer Punkt", [] { model::bezier_hinzufuegen(0, 200, 300, 200, 150, 400, 150, 400, 300); },
         model::art_bezier, {300, 155}, {400, 150}, {420, 120}},
        {"Spline, innerer Punkt", spline, model::art_spline, {300, 155}, {340, 150}, {360, 120}},
    };
    pw.fadenkreuz_gross = 0;
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        leere_zeichnung();
        model::schritt_beginnen();
        fall.anlegen();
        const int32_t p = pw.einfuegeposition;
        model::undoschritt_setzen(p, pw.undoschritt);
        f.Figurzeichnen();
        knopf_klicken("Toolbutton158");
        // A click on the curve (found near the expected spot) picks it.
        for (int dy = -20; dy <= 20 && !gewaehlt(p); dy += 2) {
            klick(600, 500);
            klick(fall.auswahl + QPoint(0, dy));
        }
        ASSERT_TRUE(gewaehlt(p));
        ASSERT_EQ(pw.einzelobjekt_bearbeitung, 1);
        maus(QEvent::MouseMove, fall.griff.x(), fall.griff.y());
        maus(QEvent::MouseButtonPress, fall.griff.x(), fall.griff.y());
        ASSERT_EQ(pw.funktionsnummer, fnr::bearbeitungspunkt_verschieben);
        const QImage vorher = bildschirm();
        maus(QEvent::MouseMove, fall.ziel.x(), fall.ziel.y());
        const QImage mit = bildschirm();
        maus(QEvent::MouseButtonRelease, fall.ziel.x(), fall.ziel.y());
        klick(600, 500);
        ASSERT_GT(aktuell(fall.art), 0);
        ASSERT_FALSE(gewaehlt(aktuell(fall.art)));
        const QImage danach = bildschirm();
        const QRect kreuz(fall.ziel - QPoint(7, 7), QSize(15, 15));
        int band = 0, getroffen = 0;
        for (int y = 100; y <= 350; ++y)
            for (int x = 150; x <= 450; ++x) {
                if (kreuz.contains(x, y) || vorher.pixel(x, y) == mit.pixel(x, y)) continue;
                ++band;
                bool nah = false;
                for (int dy = -2; dy <= 2 && !nah; ++dy)
                    for (int dx = -2; dx <= 2 && !nah; ++dx)
                        nah = (danach.pixel(x + dx, y + dy) & 0xffffff) != 0xffffff;
                if (nah) ++getroffen;
            }
        EXPECT_GT(band, 50);
        EXPECT_GE(getroffen, band * 9 / 10) << "the rubber band lies on the curve as drawn after the release";
        zeiger_bereit();
    }
}
