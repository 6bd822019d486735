// The palette cells and colour swatches of the started window show their
// own colours, not the tool bar's button colour.

#include "fenster_test.h"

#include "forms/panel_anschluesse.h"
#include "forms/panel_farbfeld.h"
#include "model/programmwerte.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QImage>
#include <QMouseEvent>
#include <QToolButton>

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

namespace {

// "Farbpalette laden" with a palette file that ends before the count of
// colours it announces: the cells show the colours the file holds whole, the
// others keep theirs, and no message calls the file no palette.
TEST_F(Farbfelder, KurzePalettendateiGibtIhreFarbenDieUebrigenBleiben)
{
    TFenster& f = bereit();
    knopf_klicken("Toolbutton161");  // the drawing tools offer both sides of the palette
    for (int i = 1; i <= 45; ++i) model::pw.farbpalette[size_t(i)] = TColor(0x00010101 * i);
    const auto alt = model::pw.farbpalette;
    struct Fall {
        const char* was;
        int zaehler, ganze;  // announced, held whole
        int halbe_bytes;     // of a colour cut
    };
    const Fall faelle[] = {{"announces 45, holds 10", 45, 10, 0}, {"announces 20, holds 3 and a half", 20, 3, 2},
                           {"no count", -1, 0, 0}};
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.was);
        model::pw.farbpalette = alt;
        meldungen.clear();
        QByteArray d("\x05KUPAL\0\0", 8);
        if (fall.zaehler >= 0) d.append(char(fall.zaehler));
        for (int i = 0; i < fall.ganze; ++i) d.append(QByteArray::fromRawData("\x11\x22\x33\x00", 4));
        d.append(fall.halbe_bytes, '\x7F');
        const QString datei = pfad(QStringLiteral("kurz.drp"));
        QFile ausgabe(datei);
        ASSERT_TRUE(ausgabe.open(QIODevice::WriteOnly));
        ausgabe.write(d);
        ausgabe.close();
        fenster::panelanschluesse().datei_oeffnen = [datei](const QString&, const QString&, const QString&) {
            return datei;
        };
        auto* laden = f.findChild<QToolButton*>(QStringLiteral("SpeedButton1"));
        ASSERT_TRUE(laden && laden->isVisible());
        klicken(laden);
        EXPECT_TRUE(meldungen.empty());
        for (int i = 1; i <= 45; ++i) {
            const TColor soll = i <= fall.ganze ? TColor(0x00332211) : alt[size_t(i)];
            auto* zelle = f.findChild<fenster::TFarbfeld*>(QStringLiteral("color%1a").arg(i));
            ASSERT_NE(zelle, nullptr);
            EXPECT_EQ(zelle->farbe(), soll) << "cell " << i;
            EXPECT_EQ(model::pw.farbpalette[size_t(i)], soll) << "entry " << i;
        }
    }
}

} // namespace
