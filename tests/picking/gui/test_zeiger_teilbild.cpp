// A click that selects an element without edit points redraws only the new
// selection's box (the old highlight goes with the store's own redraw of the
// old box); the surface must show what a full redraw shows, the old
// highlight cleared.

#include "../zeigertest.h"
#include "bildvergleich.h"

#include "layers_views_print/ansicht.h"
#include "input/flaeche.h"
#include "model/objektspeicher.h"
#include "platform/oberflaeche.h"

#include <QImage>
#include <QRect>
#include <vector>

using model::pw;

namespace {

class ZeigerTeilbild : public Zeigertest {
protected:
    QImage bildschirm{480, 360, QImage::Format_RGB32};
    fenster::Tzeichenanschluesse gesichert;
    // The parts the renderer was asked to draw (links, oben, rechts, unten).
    std::vector<QRect> teile;

    void SetUp() override
    {
        Zeigertest::SetUp();
        gesichert = fenster::zeichenanschluesse();
        bildschirm.fill(Qt::black);
        druck::ansicht.breite = bildschirm.width();
        druck::ansicht.hoehe = bildschirm.height();
        fenster::flaeche.bildschirm = &bildschirm;
        pw.doppelpuffer = 1;
        pw.bildaufbau_optimiert = 1;
        pw.markierungsmodus = 0; // selected elements drawn red
        auto& o = platform::oberflaeche();
        o.neu_zeichnen = [] { fenster::figurzeichnen(); };
        o.objekt_zeichnen = [](int p) { fenster::objektzeichnen(p, 1); };
        o.rahmenzeichnen = [] { fenster::rahmenzeichnen(); };
        o.auswahlrahmen_zeichnen = [] { fenster::auswahlrahmen_zeichnen(); };
        o.auswahlrahmen_loeschen = [] { fenster::auswahlrahmen_loeschen(); };
        o.rahmenloeschen = [] { fenster::rahmenloeschen(); };
        // The edit markers too: a full redraw draws them again.
        o.stuetzpunkte_zeichnen = [] { fenster::stuetzpunkte_zeichnen(); };
        o.stuetzpunkte_loeschen = [] { fenster::stuetzpunkte_loeschen(); };
        auto zeichnen = gesichert.objekte_zeichnen;
        fenster::zeichenanschluesse().objekte_zeichnen =
            [this, zeichnen](platform::Canvas& c, int32_t erste, int32_t letzte, int32_t vx, int32_t vy, int32_t b,
                             int32_t h, int32_t l, int32_t o, int32_t r, int32_t u, double zoom, double massstab) {
                if (erste != letzte) teile.push_back(QRect(QPoint(l, o), QPoint(r, u)));
                zeichnen(c, erste, letzte, vx, vy, b, h, l, o, r, u, zoom, massstab);
            };
    }
    void TearDown() override
    {
        fenster::zeichenanschluesse() = gesichert;
        fenster::flaeche.bildschirm = nullptr;
        fenster::flaeche.bildpuffer = QImage();
        Zeigertest::TearDown();
    }

    static void klicken(int x, int y)
    {
        pw.funktionsnummer = model::fnr::markieren;
        pw.klickstufe1 = 1;
        pw.klickstufe2 = 0;
        picking::pfeil_bewegung1(x, y);
        picking::pfeil_klick1(x, y);
        picking::pfeil_maus_los(x, y);
    }
};

TEST_F(ZeigerTeilbild, SelectionChangeRedrawsOnlyBoxesAndLooksLikeAFullRedraw)
{
    // An arc, a text and a group of two lines, crossed by two lines, spread
    // so that their boxes are far apart, and a line far from the text.
    model::schritt_beginnen();
    model::bogen_hinzufuegen(0, 80, 80, 40, 30, 0, 270, 0);
    stempeln();
    model::text_hinzufuegen(QStringLiteral("Raum"), QStringLiteral("Arial"), 330, 60, 12, 100, 0, 0, 0, 0, 0, 0, 0,
                            0);
    stempeln();
    model::gruppenanfang_hinzufuegen();
    stempeln();
    model::linie_hinzufuegen(0, 200, 250, 300, 320);
    stempeln();
    model::linie_hinzufuegen(0, 200, 320, 300, 250);
    stempeln();
    model::gruppenende_hinzufuegen();
    stempeln();
    linie(250, 10, 250, 350);
    linie(20, 100, 460, 100);
    linie(20, 345, 180, 345);
    pw.teilaufbau = 0;
    fenster::figurzeichnen();

    struct Fall {
        const char* was;
        int x, y;
        bool gewaehlt; // a press beside a selection only clears it
    };
    const Fall faelle[] = {
        {"line with edit points", 400, 100, true},
        {"arc, the line's highlight cleared", 120, 80, true},
        {"beside the arc", 335, 62, false},
        {"text", 335, 62, true},
        {"beside the text", 225, 268, false},
        {"group", 225, 268, true},
        {"line again", 400, 100, false},
        {"line again", 400, 100, true},
        {"text, the line's highlight cleared", 335, 62, true},
        {"beside the text", 100, 345, false},
        {"a line far from the text", 100, 345, true},
        {"text, the far line's highlight cleared", 335, 62, true},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        teile.clear();
        klicken(f.x, f.y);
        // A line shows its edit points instead of a selection.
        ASSERT_EQ(pw.auswahl_vorhanden || pw.einzelobjekt_bearbeitung, f.gewaehlt);
        const QRect alles(QPoint(0, 0), QPoint(bildschirm.width(), bildschirm.height()));
        // Clearing a selection is the store's own redraw.
        if (f.gewaehlt) {
            for (const QRect& t : teile) EXPECT_NE(t, alles);
        }
        const QImage puffer = fenster::flaeche.bildpuffer.copy(), schirm = bildschirm.copy();
        pw.teilaufbau = 0;
        platform::oberflaeche().neu_zeichnen();
        EXPECT_EQ(unterschied(puffer, fenster::flaeche.bildpuffer), QRect());
        EXPECT_EQ(unterschied(schirm, bildschirm), QRect());
    }
}

} // namespace
