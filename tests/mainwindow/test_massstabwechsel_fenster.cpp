// A new drawing scale chosen in "Zeichnungsoptionen": the elements of every
// layer that follows the drawing scale keep their real size, the help lines
// of the construction with them, dimension texts whose heights follow the
// scale too, and an open layer manager shows the new scale.

#include "dialogtasten.h"
#include "fenster_test.h"

#include "forms/fspin.h"
#include "mainwindow/ebenenmanager.h"
#include "mainwindow/forms/projektoptionen_dialog.h"
#include "model/bemassung.h"
#include "model/einfuegen.h"
#include "model/objektspeicher.h"
#include "model/programmwerte.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

using model::pw;

namespace {

class Massstabwechsel : public Fenstertest {
protected:
    // "Zeichnungsoptionen" from the menu; `waehlen` sets the scale in the
    // dialog, then OK.
    void optionen(std::function<void(TProjektoptionen&)> waehlen)
    {
        bool gezeigt = false;
        im_dialog<TProjektoptionen>(
            [waehlen](TProjektoptionen& d) {
                waehlen(d);
                klicken(d.findChild<QPushButton*>(QStringLiteral("Button1")));
            },
            &gezeigt);
        knopf("Projektoptionen1");
        ASSERT_TRUE(gezeigt);
    }
    void massstab_waehlen(double neu)
    {
        optionen([neu](TProjektoptionen& d) { klicken(d.massstabknopf(neu)); });
    }
    // A new element's attributes: layer 1, the given style, this undo step.
    static model::Tattribute attribute(int16_t stil)
    {
        model::Tattribute a = model::aktuelle_attribute(0);
        a.linienstil = stil;
        a.ebene = 1;
        a.unterebene = 1;
        a.schritt = int8_t(pw.undoschritt);
        return a;
    }
};

// 1:100 to 1:50 doubles every coordinate about the origin: a line and the
// help lines, help circle and guide line drawn on it stay on it.
TEST_F(Massstabwechsel, HelpLinesKeepToTheDrawing)
{
    bereit();
    pw.massstab = 100;
    pw.ebenenmassstab[1] = 0;
    pw.aktuelle_ebene = 1;
    pw.hilfslinien_auf_ebenen = 0;
    const double ox = pw.nullpunkt_x, oy = pw.nullpunkt_y;
    model::schritt_beginnen();
    struct Fall {
        int16_t stil;
        bool kreis;
        int32_t p = 0;
    };
    Fall faelle[] = {{1, false}, {50, false}, {55, true}, {60, false}, {127, false}, {1, true}};
    for (Fall& f : faelle) {
        f.p = f.kreis ? model::bogen_einfuegen(attribute(f.stil), {ox + 30, oy - 20}, 15, 15, 0, 360, 0)
                      : model::linie_einfuegen(attribute(f.stil), {ox + 10, oy - 20}, {ox + 50, oy - 40});
        ASSERT_NE(f.p, 0);
    }

    massstab_waehlen(50);
    ASSERT_EQ(pw.massstab, 50);
    for (const Fall& f : faelle) {
        SCOPED_TRACE(testing::Message() << "style " << f.stil << (f.kreis ? " circle" : " line"));
        if (f.kreis) {
            const auto* b = model::bogen_datensatz(f.p);
            ASSERT_NE(b, nullptr);
            EXPECT_NEAR(b->mx - ox, 60, 1e-6);
            EXPECT_NEAR(b->my - oy, -40, 1e-6);
            EXPECT_NEAR(b->rx, 30, 1e-6);
        } else {
            const auto* l = model::linie_datensatz(f.p);
            ASSERT_NE(l, nullptr);
            EXPECT_NEAR(l->x1 - ox, 20, 1e-6);
            EXPECT_NEAR(l->y1 - oy, -40, 1e-6);
            EXPECT_NEAR(l->x2 - ox, 100, 1e-6);
            EXPECT_NEAR(l->y2 - oy, -80, 1e-6);
        }
    }
}

// With "Texthöhen maßstabsabhängig" the dimensions' text heights follow the
// scale with their geometry; the linear kinds' terminators and overhangs
// too. Without it they stay.
TEST_F(Massstabwechsel, DimensionTextsFollowTheScaleWhenTheirHeightsDo)
{
    bereit();
    struct Fall {
        uint8_t typ;
        bool vier_groessen; // terminator size and the three overhangs
        int32_t p = 0;
    };
    for (const uint8_t abhaengig : {uint8_t(1), uint8_t(0)}) {
        SCOPED_TRACE(testing::Message() << "texthoehen_massstabsabhaengig " << int(abhaengig));
        fenster->neue_zeichnung();
        QApplication::processEvents();
        pw.massstab = 100;
        pw.aktuelle_ebene = 1;
        pw.aktuelle_unterebene = 1;
        pw.texthoehen_massstabsabhaengig = abhaengig;
        auto& stil = pw.bemassungseinstellungen;
        stil.texthoehe = 3.5f;
        stil.toleranzhoehe = 2.5f;
        stil.begrenzungsgroesse = 2;
        stil.masslinienueberstand = 1.5f;
        stil.hilfslinienueberstand = 1.25f;
        stil.hilfslinienlaenge = 4;
        const double ox = pw.nullpunkt_x, oy = pw.nullpunkt_y;
        Fall faelle[] = {{2, true}, {3, true}, {6, true}, {10, false}, {12, false}};
        model::schritt_beginnen();
        for (Fall& f : faelle) {
            ASSERT_TRUE(model::bemassung_in_welt_anlegen(f.typ, 0, {ox + 10, oy - 10}, {ox + 50, oy - 10},
                                                         {ox + 10, oy - 20}, {ox + 50, oy - 20}, std::nullopt));
            f.p = pw.einfuegeposition;
            model::undoschritt_setzen(f.p, int8_t(pw.undoschritt));
            model::undotausch_setzen(f.p, 0);
        }

        massstab_waehlen(50);
        ASSERT_EQ(pw.massstab, 50);
        const float k = abhaengig ? 2 : 1;
        for (const Fall& f : faelle) {
            SCOPED_TRACE(testing::Message() << "type " << int(f.typ));
            const auto* m = model::bemassung_datensatz(f.p);
            ASSERT_NE(m, nullptr);
            if (f.typ != 10) {
                EXPECT_NEAR(m->masspunkt1_y - oy, -20, 1e-6) << "the geometry doubles";
            }
            EXPECT_FLOAT_EQ(m->stil.texthoehe, 3.5f * k);
            EXPECT_FLOAT_EQ(m->stil.toleranzhoehe, 2.5f * k);
            const float g = f.vier_groessen ? k : 1;
            EXPECT_FLOAT_EQ(m->stil.begrenzungsgroesse, 2 * g);
            EXPECT_FLOAT_EQ(m->stil.masslinienueberstand, 1.5f * g);
            EXPECT_FLOAT_EQ(m->stil.hilfslinienueberstand, 1.25f * g);
            EXPECT_FLOAT_EQ(m->stil.hilfslinienlaenge, 4 * g);
        }
    }
}

// The layer manager stays open over the options and shows the scale chosen,
// from a button or typed.
TEST_F(Massstabwechsel, OpenLayerManagerShowsTheNewScale)
{
    TFenster& f = bereit();
    pw.massstab = 50;
    knopf("Ebenenmanager1");
    auto* m = f.findChild<TEbenenmanager*>();
    ASSERT_NE(m, nullptr);
    ASSERT_TRUE(m->isVisible());
    auto* anzeige = m->findChild<QLabel*>(QStringLiteral("Zeichnungsmassstab"));
    ASSERT_NE(anzeige, nullptr);
    EXPECT_EQ(anzeige->text(), QStringLiteral("M 1:50"));
    struct Fall {
        double knopf;   // 0: typed into "beliebiger Maßstab"
        QString getippt;
        double massstab;
        QString anzeige;
    };
    const Fall faelle[] = {{200, {}, 200, QStringLiteral("M 1:200")},
                           {0, QStringLiteral("333"), 333, QStringLiteral("M 1:333")}};
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.massstab);
        optionen([&fall](TProjektoptionen& d) {
            if (fall.knopf != 0) return klicken(d.massstabknopf(fall.knopf));
            klicken(d.beliebiger_massstab());
            eintippen(d, d.edit1, fall.getippt);
        });
        ASSERT_EQ(pw.massstab, fall.massstab);
        ASSERT_TRUE(m->isVisible());
        EXPECT_EQ(anzeige->text(), fall.anzeige);
    }
}

} // namespace
