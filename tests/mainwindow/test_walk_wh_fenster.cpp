// Dimension arrows made with their tools and selected with the pointer: the
// selection frame holds the value text at the end of the leader, and the
// surface is left as a full redraw paints it once the selection is gone.

#include "dialogtasten.h"
#include "tinte_test.h"
#include "walk_render_test.h"

#include <QCheckBox>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <cmath>

#include "measure/forms/vermassung_form.h"
#include "model/auswahl.h"

using model::pw;

namespace {

using tinte_test::auswahlrahmen;
using tinte_test::elemente_bild;
using tinte_test::tinte;
using tinte_test::tinte_bei;

class WalkWh : public Renderwalk {
protected:
    void SetUp() override
    {
        Renderwalk::SetUp();
        bereit();
        pw.fangen_aktiv = 0;
        pw.fadenkreuz_gross = 0;
        pw.masszahl_manuell = 0;
        pw.referenzpunkt_anzeigen = 0; // the mark of the last click is no part of the drawing
        standardstil();
        blatt_einrichten();
    }
    // Element p alone, drawn as the window draws it, on white.
    QImage bild(int32_t p) { return elemente_bild(p, p, fenster->Zeichenflaeche()->size()); }
    QImage flaeche() const { return fenster->Zeichenflaeche()->bild().copy(); }
};

// Each arrow type with its text above, on and below the shoulder, the knee
// left and right of the text, with signs, texts before and after and the
// unit drawn: a click on the leader selects the arrow and its frame holds
// all it draws; a click beside it ends the selection and the surface shows
// what a full redraw shows, with a red highlight and without one.
TEST_F(WalkWh, ArrowFrameHoldsItsTextAndDeselectingLeavesNoTrace)
{
    struct Zeile {
        const char* was;
        const char* werkzeug;
        QPoint spitze, knick, schulter;
        int textlage; // RadioButton5..7: above, on, below the shoulder
    };
    const Zeile zeilen[] = {
        {"Länge, Knick links, über der Linie", "ToolButton70", {200, 300}, {200, 220}, {300, 220}, 0},
        {"Länge, Knick rechts, auf der Linie", "ToolButton70", {200, 300}, {200, 220}, {100, 220}, 1},
        {"Länge, Knick links, unter der Linie", "ToolButton70", {200, 300}, {200, 220}, {300, 220}, 2},
        {"Radius, Knick rechts, über der Linie", "ToolButton71", {390, 300}, {390, 220}, {290, 220}, 0},
        {"Radius, Knick links, auf der Linie", "ToolButton71", {390, 300}, {390, 220}, {490, 220}, 1},
        {"Radius, Knick rechts, unter der Linie", "ToolButton71", {390, 300}, {390, 220}, {290, 220}, 2},
        {"Durchmesser, Knick links, über der Linie", "ToolButton80", {390, 300}, {390, 220}, {490, 220}, 0},
        {"Durchmesser, Knick rechts, auf der Linie", "ToolButton80", {390, 300}, {390, 220}, {290, 220}, 1},
        {"Durchmesser, Knick links, unter der Linie", "ToolButton80", {390, 300}, {390, 220}, {490, 220}, 2},
    };
    for (const Zeile& z : zeilen) {
        SCOPED_TRACE(z.was);
        fenster->neue_zeichnung();
        QApplication::processEvents();
        pw.fadenkreuz_ungueltig = 0;
        if (pw.aktuelle_ebene == 0) pw.aktuelle_ebene = 1;
        if (pw.aktuelle_unterebene == 0) pw.aktuelle_unterebene = 1;
        pw.fangen_aktiv = 0;
        blatt_einrichten();
        pw.zoomfaktor = 0.5;
        pw.versatz_x = pw.versatz_y = -50;
        alle_zeichen_einstellen(z.textlage);

        // A line and a circle to point at, drawn with their tools.
        knopf("Toolbutton161");
        tools::werkzeugknopf_druecken(QStringLiteral("ToolButton119"));
        klick(100, 300);
        klick(300, 300);
        tools::werkzeugknopf_druecken(QStringLiteral("ToolButton28"));
        klick(390, 370);
        klick(460, 370);
        const int32_t p = bemassen(z.werkzeug, {z.spitze, z.knick, z.schulter});
        ASSERT_GT(p, 0);
        const QRect gezeichnet = tinte(bild(p));
        ASSERT_GT(gezeichnet.width(), 20);

        for (const uint8_t markierung : {uint8_t(0), uint8_t(3)}) {
            SCOPED_TRACE(markierung == 0 ? "Markierung=0" : "Markierung=3");
            pw.markierungsmodus = markierung;
            model::auswahl_aufheben(pw.funktionsnummer);
            fenster->Figurzeichnen();
            QApplication::processEvents();
            knopf_klicken("Toolbutton9");
            const QPoint leitlinie = (z.spitze + z.knick) / 2;
            klick(leitlinie.x(), leitlinie.y());
            ASSERT_TRUE(model::auswahlmarke_lesen(p)) << "the leader's click selected nothing";
            EXPECT_TRUE(auswahlrahmen().adjusted(-1, -1, 1, 1).contains(gezeichnet))
                << "frame " << auswahlrahmen().left() << "," << auswahlrahmen().top() << " .. "
                << auswahlrahmen().right() << "," << auswahlrahmen().bottom() << ", drawn " << gezeichnet.left() << ","
                << gezeichnet.top() << " .. " << gezeichnet.right() << "," << gezeichnet.bottom();
            klick(560, 40);
            ASSERT_FALSE(model::auswahlmarke_lesen(p));
            const QImage danach = flaeche();
            fenster->Figurzeichnen();
            QApplication::processEvents();
            const QImage neu = flaeche();
            ASSERT_EQ(danach.size(), neu.size());
            QRect falsch;
            for (int y = 0; y < neu.height(); ++y)
                for (int x = 0; x < neu.width(); ++x)
                    if (danach.pixel(x, y) != neu.pixel(x, y)) falsch |= QRect(x, y, 1, 1);
            EXPECT_TRUE(falsch.isEmpty()) << "pixels left wrong in " << falsch.left() << "," << falsch.top()
                                          << " .. " << falsch.right() << "," << falsch.bottom();
        }
    }
}

} // namespace
