// Edit points of a single picked element in the running window: they show
// as markers, follow the view and can be grabbed and dragged.

#include "zeiger_test.h"
#include "input/flaeche.h"
#include "model/elementdaten.h"

#include <QImage>
#include <functional>

using model::pw;
namespace fnr = model::fnr;

namespace {
class Bearbeitungspunkte : public Zeigerwerkzeug {
protected:
    // The marker square of an edit point shows at the view point: its top
    // edge is drawn three pixels above it.
    static bool marke_bei(QPoint p)
    {
        const QImage& b = *fenster::flaeche.bildschirm;
        int anders = 0;
        for (int dx = -3; dx <= 3; ++dx)
            if ((b.pixel(p.x() + dx, p.y() - 3) & 0xffffff) != 0xffffff) ++anders;
        return anders >= 5;
    }
};
} // namespace

// Whatever happens to the view between the pick and the drag, the markers
// stay on the line's ends and a drag from an end moves that end alone.
TEST_F(Bearbeitungspunkte, EndpunktZiehenNachAnsichtswechsel)
{
    TFenster& f = bereit();
    struct Fall {
        const char* name;
        std::function<void()> dazwischen;
    };
    const Fall faelle[] = {
        {"nichts", [] {}},
        {"Vergrößern", [this] { knopf("Vergrern1"); }},
        {"Verkleinern", [this] { knopf("Verkleinern1"); }},
        {"ganz neu zeichnen", [&f] { f.Figurzeichnen(); }},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        leere_zeichnung();
        const int32_t p = linie({200, 200}, {400, 300});
        knopf_klicken("Toolbutton158");
        klick({300, 250});
        ASSERT_TRUE(gewaehlt(p));
        ASSERT_EQ(pw.einzelobjekt_bearbeitung, 1);
        ASSERT_EQ(pw.bearbeitungspunktanzahl, 2);
        fall.dazwischen();
        QApplication::processEvents();
        const QLineF vorher = enden(p);
        const QPoint a = anfang_ansicht(p);
        EXPECT_TRUE(marke_bei(a)) << "marker on the first end";
        EXPECT_TRUE(marke_bei(ende_ansicht(p))) << "marker on the second end";
        ziehen(a, a + QPoint(0, 40));
        const QLineF nachher = enden(p);
        EXPECT_NEAR(nachher.x1(), vorher.x1(), pw.zoomfaktor * 1.01);
        EXPECT_NEAR(nachher.y1(), vorher.y1() + 40 * pw.zoomfaktor, pw.zoomfaktor * 1.01);
        // The other end stays (to a hundredth of a pixel: the zoom scales in single precision).
        EXPECT_NEAR(nachher.x2(), vorher.x2(), pw.zoomfaktor / 100);
        EXPECT_NEAR(nachher.y2(), vorher.y2(), pw.zoomfaktor / 100);
        zeiger_bereit();
    }
}

// A gradient area drawn with the n-gon gradient tool keeps its outline and
// its centre, the last of its points, when one corner is dragged: the drag
// moves that point alone and adds none.
TEST_F(Bearbeitungspunkte, VerlaufBehaeltSeinZentrumBeimZiehenEinerEcke)
{
    bereit();
    knopf_klicken("Toolbutton164");
    knopf_klicken("ToolButton13");
    klick({300, 250});
    klick({400, 250});
    const int32_t p = pw.einfuegeposition;
    ASSERT_EQ(model::objektart_lesen(p), model::art_verlauf);
    auto punkte = [p] {
        const model::Tpolygondaten* d = model::polygon_datensatz(p);
        std::vector<QPointF> r;
        for (int32_t k = 0; k < d->anzahl; ++k) r.emplace_back(d->x[size_t(k)], d->y[size_t(k)]);
        return r;
    };
    const std::vector<QPointF> vorher = punkte();
    ASSERT_GE(vorher.size(), 4u);
    knopf_klicken("Toolbutton158");
    klick({330, 260});
    ASSERT_EQ(pw.einzelobjekt_bearbeitung, 1);
    ASSERT_EQ(pw.bearbeitungspunktanzahl, int32_t(vorher.size()));
    // The second point, a corner that no other point shares.
    const QPoint e = ansicht(vorher[1].x(), vorher[1].y());
    ziehen(e, e + QPoint(0, -20));
    const std::vector<QPointF> nachher = punkte();
    ASSERT_EQ(nachher.size(), vorher.size()) << "no point added";
    EXPECT_NEAR(nachher[1].y(), vorher[1].y() - 20 * pw.zoomfaktor, pw.zoomfaktor * 1.01);
    for (size_t k = 0; k < vorher.size(); ++k) {
        if (k != 1) {
            EXPECT_EQ(nachher[k], vorher[k]) << "point " << k + 1;
        }
    }
    EXPECT_EQ(nachher.back(), vorher.back()) << "the centre stays last";
}

// A dragged edit point is written back where the kind keeps it: the
// Bézier curve's inner control points are its third and fourth edit points,
// the last corner of a filled polygon takes its first (the same corner)
// along, the last corner of an open one moves alone.
TEST_F(Bearbeitungspunkte, GezogenerPunktLandetAmRichtigenPunktDerArt)
{
    TFenster& f = bereit();
    using Punkte = std::vector<QPoint>;
    auto polygon = [](int16_t stil, const Punkte& ecken) {
        return [stil, ecken] {
            pw.polygonpunktanzahl = uint16_t(ecken.size());
            for (size_t i = 0; i < ecken.size(); ++i)
                pw.polygonpunkte_x[int32_t(i) + 1] = ecken[i].x(), pw.polygonpunkte_y[int32_t(i) + 1] = ecken[i].y();
            const int16_t alt = pw.aktueller_linienstil;
            pw.aktueller_linienstil = stil;
            model::polygon_hinzufuegen(0);
            pw.aktueller_linienstil = alt;
        };
    };
    auto punkte = [](int32_t p) {
        Punkte r;
        if (model::objektart_lesen(p) == model::art_bezier) {
            const model::Tbezierdaten b = model::bezier_lesen(p);
            for (auto [x, y] : {std::pair{b.x0, b.y0}, {b.x1, b.y1}, {b.x2, b.y2}, {b.x3, b.y3}}) r.push_back(ansicht(x, y));
        } else {
            const model::Tpolygondaten* d = model::polygon_datensatz(p);
            for (int32_t k = 0; k < d->anzahl; ++k) r.push_back(ansicht(d->x[size_t(k)], d->y[size_t(k)]));
        }
        return r;
    };
    struct Fall {
        const char* name;
        std::function<void()> anlegen;
        QPoint auswahl, griff, ziel;
        Punkte danach;
    };
    const Punkte viereck{{200, 200}, {400, 200}, {400, 300}, {200, 300}, {200, 200}};
    const Fall faelle[] = {
        {"Bézierkurve, erster innerer Punkt",
         [] { model::bezier_hinzufuegen(0, 200, 300, 260, 300, 340, 300, 400, 300); },
         {300, 300}, {260, 300}, {260, 250},
         {{200, 300}, {260, 250}, {340, 300}, {400, 300}}},
        {"Bézierkurve, Endpunkt",
         [] { model::bezier_hinzufuegen(0, 200, 300, 260, 300, 340, 300, 400, 300); },
         {300, 300}, {400, 300}, {420, 330},
         {{200, 300}, {260, 300}, {340, 300}, {420, 330}}},
        {"gefülltes Polygon, Schlussecke", polygon(-1, viereck), {300, 250}, {200, 200}, {180, 170},
         {{180, 170}, {400, 200}, {400, 300}, {200, 300}, {180, 170}}},
        {"offenes Polygon, letzte Ecke", polygon(1, {{200, 200}, {400, 200}, {400, 300}}), {400, 250}, {400, 300},
         {430, 320}, {{200, 200}, {400, 200}, {430, 320}}},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        leere_zeichnung();
        model::schritt_beginnen();
        fall.anlegen();
        const int32_t p = pw.einfuegeposition;
        model::undoschritt_setzen(p, pw.undoschritt);
        f.Figurzeichnen();
        knopf_klicken("Toolbutton158");
        klick(fall.auswahl);
        ASSERT_TRUE(gewaehlt(p));
        ASSERT_EQ(pw.einzelobjekt_bearbeitung, 1);
        ziehen(fall.griff, fall.ziel);
        int32_t q = 0; // the element as it is now
        for (int32_t i = 1; i <= pw.einfuegeposition; ++i)
            if (model::objekt_aktuell(i) && model::objektart_lesen(i) == model::objektart_lesen(p)) q = i;
        EXPECT_EQ(punkte(q), fall.danach);
        zeiger_bereit();
    }
}
