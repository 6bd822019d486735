// The palette cells and colour swatches of the started window show their
// own colours, not the tool bar's button colour.

#include "fenster_test.h"

#include "forms/panel_farbfeld.h"
#include "model/programmwerte.h"

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QMouseEvent>

namespace {

class Farbfelder : public Fenstertest {};

TEST_F(Farbfelder, CellsAndSwatchesPaintTheirColour)
{
    TFenster& f = starten();
    struct Fall {
        const char* name;
        TColor farbe;
    };
    const Fall faelle[] = {
        {"color3a", 0x0000FF},  // red in 0x00BBGGRR
        {"color7b", 0x00FF00},
        {"color45a", 0x804020},
    };
    for (const Fall& fall : faelle) {
        auto* zelle = f.findChild<fenster::TFarbfeld*>(QString::fromLatin1(fall.name));
        ASSERT_NE(zelle, nullptr) << fall.name;
        zelle->setFarbe(fall.farbe);
        const QImage bild = zelle->grab().toImage();
        ASSERT_FALSE(bild.isNull());
        const QColor mitte = bild.pixelColor(bild.width() / 2, bild.height() / 2);
        EXPECT_EQ(mitte, platform::nach_qcolor(fall.farbe)) << fall.name << " " << mitte.name().toStdString();
    }
    for (const char* name : {"Primaerfarbe", "Sekundaerfarbe"}) {
        auto* feld = f.findChild<fenster::TFarbfeld*>(QString::fromLatin1(name));
        ASSERT_NE(feld, nullptr) << name;
        feld->setFarbe(0x00FFFF);
        const QImage bild = feld->grab().toImage();
        EXPECT_EQ(bild.pixelColor(bild.width() / 2, bild.height() / 2), QColor(255, 255, 0)) << name;
    }
}

// The gradient bar's preview runs from the line to the area colour: picking
// a colour in the palette repaints it at once.
TEST_F(Farbfelder, FarbwahlZeichnetDieVerlaufsvorschauNeu)
{
    TFenster& f = bereit();
    f.aktion("Toolbutton164")->trigger();
    auto* vorschau = f.findChild<QWidget*>(QStringLiteral("verlaufpaintbox"));
    ASSERT_NE(vorschau, nullptr);
    QApplication::processEvents();
    ASSERT_TRUE(vorschau->isVisible());
    struct Tzaehler : QObject {
        int bilder = 0;
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (e->type() == QEvent::Paint) ++bilder;
            return false;
        }
    } zaehler;
    vorschau->installEventFilter(&zaehler);
    auto* zelle = f.findChild<fenster::TFarbfeld*>(QStringLiteral("color3a"));
    ASSERT_NE(zelle, nullptr);
    const QPointF mitte(zelle->width() / 2.0, zelle->height() / 2.0);
    for (QEvent::Type typ : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent e(typ, mitte, zelle->mapToGlobal(mitte), Qt::LeftButton,
                      typ == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(zelle, &e);
    }
    ASSERT_EQ(model::pw.linienfarbe, model::pw.farbpalette[3]);
    QApplication::processEvents();
    EXPECT_GT(zaehler.bilder, 0);
    // The strip's first column shows the new line colour.
    const QImage bild = vorschau->grab().toImage();
    EXPECT_EQ(bild.pixelColor(0, bild.height() / 2), platform::nach_qcolor(model::pw.linienfarbe));
    vorschau->removeEventFilter(&zaehler);
}

} // namespace
