// The palette cells and colour swatches of the started window show their
// own colours, not the tool bar's button colour.

#include "fenster_test.h"

#include "mainwindow/panel_farbfeld.h"

#include <QImage>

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

} // namespace
