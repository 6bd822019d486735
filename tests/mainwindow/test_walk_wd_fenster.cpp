// Click selection and the tools' element searches, walked in the running
// window with the mouse: elements of other layers, the picked dimension
// text, and the elements the editing tools pick.

#include "gang_test.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <cmath>

#include "measure/messen.h"
#include "model/bemassung.h"
#include "model/ebenen.h"
#include "model/treffer.h"
#include "model/elementzugriff.h"
#include "model/modellwerte.h"
#include "model/objektspeicher.h"
#include "model/programmwerte.h"
#include "tools/werkzeugpalette.h"

using model::pw;

namespace {

class WalkWd : public Befehlsgang {
protected:
    void SetUp() override
    {
        Befehlsgang::SetUp();
        blatt_einrichten();
    }
    void linie(QPoint a, QPoint b)
    {
        werkzeug("Toolbutton161", "ToolButton119");
        klicks({a, b});
    }
    // The middle of the text box of the dimension at p, in view pixels.
    static QPoint textmitte(int32_t p)
    {
        double q[8] = {};
        uint8_t typ = 0;
        model::bemassung_lesen(p, pw.versatz_x, pw.versatz_y, q[0], q[1], q[2], q[3], q[4], q[5], q[6], q[7], typ);
        model::bemassungstext_polygon_berechnen(typ, q[0], q[1], q[2], q[3], q[4], q[5], q[6], q[7]);
        double x = 0, y = 0;
        for (int i = 1; i <= 4; ++i) x += pw.polygonpunkte_x[i] / 4, y += pw.polygonpunkte_y[i] / 4;
        return {vx(x), vy(y)};
    }
    static int32_t letzte_art(uint8_t art)
    {
        int32_t r = 0;
        for (int32_t p = 1; p <= pw.einfuegeposition; ++p)
            if (model::objekt_aktuell(p) && model::objektart_lesen(p) == art) r = p;
        return r;
    }
};

} // namespace

// A layer of its own: with the pointer, a Shift click on an element of
// another shown layer, which the selection scope leaves out, selects
// nothing and keeps the current layer; after a click has picked the text of
// a dimension, the same Shift click selects every element of that layer
// (and only those), the current layer staying as it was.
TEST_F(WalkWd, UmschaltklickNachDemMasstextWaehltDieAndereEbene)
{
    struct Fall {
        const char* name;
        bool masstext_zuerst;
    };
    const Fall faelle[] = {{"ohne Masstext", false}, {"nach dem Masstext", true}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        neu();
        blatt_einrichten();
        werkzeug("Toolbutton167", "ToolButton92");
        klicks({{150, 200}, {350, 200}, {250, 180}});
        messen::messen_abbruch();
        const int32_t mass = letzte_art(model::art_bemassung);
        ASSERT_GT(mass, 0);
        ASSERT_EQ(model::ebene_anlegen(QStringLiteral("Detail"), {QStringLiteral("A")}, 0), 2);
        fenster->ebenen_auffrischen();
        linie({150, 400}, {350, 400});
        const int32_t d1 = pw.einfuegeposition;
        linie({150, 450}, {350, 450});
        const int32_t d2 = pw.einfuegeposition;
        fenster->ebenenliste()->setCurrentIndex(0);
        QApplication::processEvents();
        ASSERT_EQ(pw.aktuelle_ebene, 1);
        pw.ebenenanzeigemodus = 1;
        fenster->Figurzeichnen();
        knopf_klicken("Toolbutton9");
        ASSERT_FALSE(pw.auswahl_sichtbare_ebenen);
        if (f.masstext_zuerst) {
            klicks({textmitte(mass)});
            ASSERT_EQ(pw.bemassungstext_gewaehlt, 1);
        }
        tasten = Qt::ShiftModifier;
        klicks({{250, 400}});
        tasten = Qt::NoModifier;
        EXPECT_EQ(pw.aktuelle_ebene, 1);
        if (f.masstext_zuerst)
            EXPECT_EQ(markiert(), (std::vector<int32_t>{d1, d2}));
        else
            EXPECT_EQ(markiert(), std::vector<int32_t>{});
    }
}

// The editing and dimensioning tools pick what lies under the mouse: the
// radius dimension a circle of 0.1 mm (a tenth of a pixel here) on it and a
// few pixels below it, not from beyond the pick radius; "Linien trimmen (erste)" the
// edge of a filled polygon as the line to trim against.
TEST_F(WalkWd, WerkzeugeFindenKleinenKreisUndPolygonkante)
{
    struct Fall {
        const char* name;
        QPoint klick;
        bool gefunden;
    };
    // All chords of the circle round to one pixel (an arc is searched by
    // chords of 18 degrees when it is this small).
    const Fall faelle[] = {{"auf dem Kreis", {300, 300}, true},
                           {"3 Pixel darunter", {300, 303}, true},
                           {"8 Pixel darunter", {300, 308}, false},
                           {"8 Pixel daneben", {308, 300}, false}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        neu();
        blatt_einrichten();
        fenster->Figurzeichnen();
        model::schritt_beginnen();
        ASSERT_TRUE(model::bogen_hinzufuegen(0, 300, 300, 0.1, 0.1, 0, 360, 0));
        gestempelt();
        fenster->Figurzeichnen();
        ASSERT_EQ(QPoint(vx(model::bogen_lesen(1).mx), vy(model::bogen_lesen(1).my)), QPoint(300, 300));
        werkzeug("Toolbutton167", "ToolButton101");
        klicks({f.klick});
        messen::messen_abbruch();
        const int32_t mass = letzte_art(model::art_bemassung);
        EXPECT_EQ(mass > 0, f.gefunden);
    }
    {
        SCOPED_TRACE("Kante eines gefüllten Polygons");
        neu();
        blatt_einrichten();
        werkzeug("Toolbutton163", "ToolButton62");
        klicks({{150, 150}, {300, 150}, {300, 250}});
        taste(Qt::Key_Escape);
        ASSERT_EQ(model::objektart_lesen(pw.einfuegeposition), model::art_polygon);
        linie({200, 200}, {400, 200});
        werkzeug("Toolbutton166", "ToolButton88");
        klicks({{380, 200}, {300, 230}});
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        model::linienendpunkte_lesen(letzte_art(model::art_linie), x1, y1, x2, y2);
        if (x1 > x2) std::swap(x1, x2), std::swap(y1, y2);
        EXPECT_NE(letzte_art(model::art_linie), 0);
        EXPECT_NEAR(x1, wx(300), 1e-6) << "cut at the polygon's edge";
        EXPECT_NEAR(x2, wx(400), 1e-6) << "the clicked side stays";
        EXPECT_NEAR(y1, wy(200), 1e-6);
    }
}

// A level mark made with its tool and clicked with the pointer beside its
// text: on its level line and inside its triangle the whole mark is
// selected, not its text.
TEST_F(WalkWd, KlickAufHoehenlinieUndSymbolDerHoehenkote)
{
    struct Fall {
        const char* name;
        bool symbol;
    };
    const Fall faelle[] = {{"Höhenlinie", false}, {"Symbol", true}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        neu();
        blatt_einrichten();
        // Zoomed in, so that the symbol is some pixels wide.
        pw.zoomfaktor = 0.25;
        fenster->Figurzeichnen();
        werkzeug("Toolbutton167", "ToolButton170");
        klicks({{200, 250}, {300, 200}, {320, 180}});
        messen::messen_abbruch();
        const int32_t p = letzte_art(model::art_bemassung);
        ASSERT_GT(p, 0) << "not made";
        double q[8] = {};
        uint8_t typ = 0;
        model::bemassung_lesen(p, pw.versatz_x, pw.versatz_y, q[0], q[1], q[2], q[3], q[4], q[5], q[6], q[7], typ);
        ASSERT_EQ(typ, 12);
        const double s = pw.bemassungswerte.symbolgroesse;
        ASSERT_GT(s / pw.zoomfaktor, 8) << "the symbol is big enough to click into";
        // The symbol's tip on the level line, its base below when P4 lies below.
        const double richtung = q[7] > q[5] ? 1 : -1;
        const QPoint auf = f.symbol ? QPoint(vx(q[6]), vy(q[5] + richtung * s * std::sqrt(3.0) / 4))
                                    : QPoint(vx((q[4] + q[6]) / 2), vy(q[5]));
        knopf_klicken("Toolbutton9");
        klicks({auf});
        EXPECT_EQ(markiert(), std::vector<int32_t>{p}) << auf.x() << "," << auf.y();
        EXPECT_EQ(pw.bemassungstext_gewaehlt, 0);
    }
}

namespace {

// A line drawn after "Neue Ebene..." is drawn and undone on its own: the
// dialog gone, the window takes the next click without a window manager.
TEST_F(WalkWd, LineAfterANewLayerIsDrawnAndUndoneAlone)
{
    linie({300, 300}, {500, 300});
    const int32_t vorher = pw.einfuegeposition;
    ASSERT_GT(vorher, 0);
    QTimer::singleShot(0, [] {
        QWidget* d = QApplication::activeModalWidget();
        ASSERT_NE(d, nullptr);
        auto* name = d->findChild<QLineEdit*>(QStringLiteral("Edit1"));
        ASSERT_NE(name, nullptr);
        name->setText(QStringLiteral("Neu"));
        auto* ok = d->findChild<QPushButton*>(QStringLiteral("ok"));
        if (!ok)
            for (QPushButton* b : d->findChildren<QPushButton*>())
                if (b->text() == QStringLiteral("OK")) ok = b;
        ASSERT_NE(ok, nullptr);
        ok->click();
    });
    ausloesen("NeuerPlanteil1");
    ASSERT_EQ(pw.aktuelle_ebene, 2);
    linie({300, 400}, {500, 400});
    EXPECT_GT(pw.einfuegeposition, vorher);
    EXPECT_EQ(aktuelle().size(), 2u);
    ausloesen("Undo1");
    EXPECT_EQ(aktuelle().size(), 1u);
    uint8_t ebene = 0;
    model::ebene_lesen(aktuelle().front(), ebene);
    EXPECT_EQ(ebene, 1);
}

} // namespace
