// The gradient properties dialog as a user reaches it: a gradient drawn with
// its tool, a double click on it with the pointer, the dialog's controls
// clicked and typed into, and the element read back.

#include "fenster_test.h"
#include "forms/panel_anschluesse.h"
#include "input/eingabe.h"
#include "model/attribute.h"
#include "model/elementzugriff.h"
#include "model/objektspeicher.h"
#include "model/programmwerte.h"
#include "tools/forms/verlaufinformation_form.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

using model::pw;

namespace {

class Verlaufinformationsfenster : public Fenstertest {
protected:
    // The button is down, up and down again within the double-click time.
    void doppelklickzeit()
    {
        auto& e = fenster::eingabeanschluesse();
        e.ticks = [this] { return takt; };
        e.linke_taste_unten = [this] { return ++takt < 20 || takt > 60; };
    }
    // The gradient area now in the drawing.
    static int32_t verlauf()
    {
        int32_t r = 0;
        for (int32_t p = 1; p <= pw.objektanzahl; ++p)
            if (model::objekt_aktuell(p) && model::objektart_lesen(p) == model::art_verlauf) r = p;
        return r;
    }
    // A double click with the pointer inside the gradient opens the dialog.
    void doppelklick()
    {
        knopf_klicken("Toolbutton158");
        fenster::fensterwerte.eingabebereitschaft = 1;
        pw.fadenkreuz_ungueltig = 0;
        fenster::eingabe.doppelklick_wartet = 0;
        takt = 0;
        maus(QEvent::MouseMove, 400, 300);
        maus(QEvent::MouseButtonPress, 400, 300);
        maus(QEvent::MouseButtonRelease, 400, 300);
        QApplication::processEvents();
    }
    static void waehlen(QWidget* r)
    {
        ASSERT_NE(r, nullptr);
        const QPointF punkt(6, r->height() / 2.0);
        QMouseEvent druck(QEvent::MouseButtonPress, punkt, r->mapToGlobal(punkt), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(r, &druck);
        QMouseEvent los(QEvent::MouseButtonRelease, punkt, r->mapToGlobal(punkt), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
        QApplication::sendEvent(r, &los);
        QApplication::processEvents();
    }
    static void tippen(QSpinBox* feld, const QString& text)
    {
        feld->setFocus();
        feld->selectAll();
        for (QChar c : text) {
            QKeyEvent druck(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(feld, &druck);
        }
        QApplication::processEvents();
    }
    uint32_t takt = 0;
};

// Every control of the dialog in turn: the stored kind byte for RGB, HLS and
// HLS counter-clockwise; the transparency percentages and their bytes; the
// colours; one undo step per OK; cancel keeps the element but not the
// chosen colour.
TEST_F(Verlaufinformationsfenster, EveryControlWrittenBackThroughOk)
{
    bereit();
    pw.fangen_aktiv = 0;
    knopf_klicken("Toolbutton164");
    knopf_klicken("ToolButton149"); // circular gradient, kind 5
    maus(QEvent::MouseMove, 400, 300);
    maus(QEvent::MouseButtonPress, 400, 300);
    maus(QEvent::MouseButtonRelease, 400, 300);
    maus(QEvent::MouseMove, 460, 300);
    maus(QEvent::MouseButtonPress, 460, 300);
    maus(QEvent::MouseButtonRelease, 460, 300);
    QApplication::processEvents();
    ASSERT_GT(verlauf(), 0);
    doppelklickzeit();

    struct Tzeile {
        const char* was;
        bool hls;
        bool gegen;
        const char* prozent;
        int art_byte;
        int transparenz;
    };
    const Tzeile zeilen[] = {
        {"HLS counter-clockwise, 50 %", true, true, "50", 155, 128},
        {"HLS, 100 %", true, false, "100", 55, 1},
        {"RGB with the box ticked, 1 %", false, true, "1", 5, 253},
        {"RGB, 0 %", false, false, "0", 5, 0},
    };
    auto& farben = fenster::panelanschluesse().farbe_waehlen;
    TColor neue_farbe = 0x000000FF;
    farben = [&](TColor) { return std::optional<TColor>(neue_farbe); };
    for (const auto& z : zeilen) {
        SCOPED_TRACE(z.was);
        const int32_t schritt = pw.undoschritt;
        bool gezeigt = false;
        im_dialog<tools::TVerlaufinformation>(
            [&](tools::TVerlaufinformation& d) {
                EXPECT_EQ(d.windowTitle(), "Verlaufinformation");
                EXPECT_EQ(d.verlaufpaintbox->toolTip(), "Verlaufsvorschau");
                // The box is there for HLS only.
                waehlen(d.vHLS);
                EXPECT_TRUE(d.CheckBox9->isVisible());
                EXPECT_EQ(pw.verlauf_hls, 1);
                d.CheckBox9->setChecked(!z.gegen);
                waehlen(d.CheckBox9);
                EXPECT_EQ(pw.verlauf_gegenuhrzeigersinn, z.gegen ? 1 : 0);
                if (!z.hls) {
                    waehlen(d.vRGB);
                    EXPECT_FALSE(d.CheckBox9->isVisible());
                    EXPECT_EQ(pw.verlauf_hls, 0);
                }
                tippen(d.SpinEdit2, QString::fromLatin1(z.prozent));
                klicken(d.Shape1);
                EXPECT_EQ(pw.linienfarbe, neue_farbe);
                klicken(d.BitBtn1);
            },
            &gezeigt);
        doppelklick();
        ASSERT_TRUE(gezeigt);
        const int32_t p = verlauf();
        ASSERT_GT(p, 0);
        EXPECT_EQ(model::polygon_datensatz(p)->verlaufsart, z.art_byte);
        uint8_t t = 0;
        model::transparenz_lesen(p, t);
        EXPECT_EQ(t, z.transparenz);
        TColor f1 = 0, f2 = 0;
        model::verlaufsfarben_lesen(p, f1, f2);
        EXPECT_EQ(f1, neue_farbe);
        EXPECT_EQ(pw.undoschritt, schritt + 1);
        EXPECT_EQ(pw.auswahl_vorhanden, 0);
        neue_farbe += 0x100;
    }

    // Cancel after a new start colour: the element stays, the colour is the current one.
    const int32_t p = verlauf();
    TColor vorher1 = 0, vorher2 = 0;
    model::verlaufsfarben_lesen(p, vorher1, vorher2);
    const int32_t schritt = pw.undoschritt;
    neue_farbe = 0x00ABCDEF;
    im_dialog<tools::TVerlaufinformation>([&](tools::TVerlaufinformation& d) {
        klicken(d.Shape1);
        klicken(d.BitBtn2);
    });
    doppelklick();
    TColor f1 = 0, f2 = 0;
    model::verlaufsfarben_lesen(verlauf(), f1, f2);
    EXPECT_EQ(f1, vorher1);
    EXPECT_EQ(pw.undoschritt, schritt);
    EXPECT_EQ(pw.linienfarbe, 0x00ABCDEFu);
}

} // namespace
