// The attribute row in the started window: the pen lists show the pen the
// next line gets, each tool group shows its own pen and line-style boxes
// only, a swatch its group does not offer shows no colour, and the help-line
// styles show as lines in the help-line colour.

#include "fenster_test.h"
#include "files/einstellungen.h"
#include "forms/panel_anschluesse.h"
#include "forms/panel_farbfeld.h"
#include "mainwindow/panel_attribute.h"
#include "mainwindow/panel_einbau.h"
#include "mainwindow/panel_farbpalette.h"
#include "mainwindow/stiftlisten.h"
#include "model/elementzugriff.h"
#include "model/objektspeicher.h"

#include <QApplication>
#include <QCheckBox>
#include <QAbstractItemView>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QSet>
#include <QTimer>
#include <QAbstractButton>
#include <optional>

using model::pw;

namespace {

class Attributzeile : public Fenstertest {
protected:
    void SetUp() override
    {
        Fenstertest::SetUp();
        files::einstellungen.ini_pfad = pfad("einstellungen.ini");
    }
    void einstellungen(const QByteArray& text)
    {
        QFile d(pfad("einstellungen.ini"));
        ASSERT_TRUE(d.open(QIODevice::WriteOnly));
        d.write(text);
    }
    fenster::TAttributleiste& leiste() { return *fenster::panels().attribute; }
    // The pen of a line drawn now with the line tool.
    int8_t stift_der_naechsten_linie()
    {
        linie_mit_der_maus(100, 200, 250, 240);
        int8_t stift = -1;
        EXPECT_EQ(model::objektart_lesen(pw.einfuegeposition), model::art_linie);
        model::stift_lesen(pw.einfuegeposition, stift);
        return stift;
    }
    // The pen boxes of the attribute row all show `stift`, named as the pen list names it.
    void zeigt_stift(int stift)
    {
        for (QComboBox* b : {leiste().ComboBox9, leiste().ComboBox3, leiste().ComboBox4, leiste().ComboBox10}) {
            EXPECT_EQ(b->currentIndex(), stift) << b->objectName().toStdString();
            EXPECT_EQ(b->currentText(), fenster::stifteintrag(stift)) << b->objectName().toStdString();
        }
    }
    void gruppe(const char* knopf)
    {
        knopf_klicken(knopf);
        // The periodic update refreshes swatches and cells.
        fenster::panels().palette->refreshpalette();
        QApplication::processEvents();
    }
};

// At start the pen list shows the pen of the settings (3 without a file),
// and after every change the pen the next line gets.
TEST_F(Attributzeile, PenListShowsThePenTheNextLineGets)
{
    struct Tstart {
        QByteArray datei;
        int stift;
    };
    for (const Tstart& s : {Tstart{{}, 3}, Tstart{"[Stifte]\r\nZeichenstift=7\r\n", 7}}) {
        SCOPED_TRACE(s.stift);
        if (!s.datei.isEmpty()) einstellungen(s.datei);
        bereit();
        zeigt_stift(s.stift);
        // The pointer bar's pen list for the selection starts there too.
        knopf_klicken("Toolbutton158");
        auto* auswahlstift = fenster->findChild<QComboBox*>(QStringLiteral("ComboBox12"));
        ASSERT_NE(auswahlstift, nullptr);
        EXPECT_EQ(auswahlstift->currentIndex(), s.stift);
        EXPECT_EQ(stift_der_naechsten_linie(), s.stift);
        fenster.reset();
    }
    // A pen chosen in the construction group's list.
    bereit();
    knopf_klicken("Toolbutton165");
    leiste().ComboBox4->setCurrentIndex(5);
    emit leiste().ComboBox4->activated(5);
    zeigt_stift(5);
    EXPECT_EQ(stift_der_naechsten_linie(), 5);
    // The pen dialog's OK renames the pens and keeps the current one shown.
    bool ok = false;
    auto* t = new QTimer(fenster.get());
    t->setInterval(5);
    QObject::connect(t, &QTimer::timeout, [t, &ok] {
        auto* d = QApplication::activeModalWidget();
        auto* knopf = d ? d->findChild<QAbstractButton*>(QStringLiteral("BitBtn2")) : nullptr;
        if (!knopf) return;
        t->stop();
        ok = true;
        knopf->click();
    });
    t->start();
    knopf("Zeichenstifte1");
    ASSERT_TRUE(ok);
    zeigt_stift(5);
    EXPECT_EQ(stift_der_naechsten_linie(), 5);
}

// The boxes each group shows, row by row: pen, line style and line ends for
// drawing; pen and line style for construction and editing and for areas
// with a border; style and colour for help lines; the freehand pen; none
// for the other groups.
TEST_F(Attributzeile, EachGroupShowsItsOwnBoxesOnly)
{
    bereit();
    const QStringList alle = {"ComboBox9", "ComboBox6",  "ComboBox27", "ComboBox28", "TrackBar5",
                              "ComboBox3", "ComboBox20", "ComboBox4",  "ComboBox7",  "ComboBox10",
                              "ComboBox11", "ComboBox2", "hlfarbenpanel", "ComboBox34"};
    struct Tzeile {
        const char* gruppe;
        QStringList boxen;
    };
    const Tzeile zeilen[] = {
        {"Toolbutton158", {}},
        {"Toolbutton23", {}},
        {"Toolbutton159", {}},
        {"Toolbutton160", {"ComboBox2", "hlfarbenpanel"}},
        {"Toolbutton161", {"ComboBox9", "ComboBox6", "ComboBox27", "ComboBox28", "TrackBar5"}},
        {"SpeedButton59", {"ComboBox34"}},
        {"Toolbutton163", {}},
        {"Toolbutton165", {"ComboBox4", "ComboBox7"}},
        {"Toolbutton166", {"ComboBox10", "ComboBox11"}},
        {"Toolbutton164", {}},
        {"Toolbutton35", {}},
        {"Toolbutton162", {}},
        {"Toolbutton167", {}},
        {"Toolbutton76", {}},
    };
    for (const Tzeile& z : zeilen) {
        SCOPED_TRACE(z.gruppe);
        gruppe(z.gruppe);
        for (const QString& n : alle) {
            auto* w = leiste().findChild<QWidget*>(n);
            ASSERT_NE(w, nullptr) << n.toStdString();
            EXPECT_EQ(w->isVisible(), z.boxen.contains(n)) << n.toStdString();
        }
    }
    // Areas with a border: their pen and line style.
    gruppe("Toolbutton163");
    auto* rand = fenster->findChild<QCheckBox*>(QStringLiteral("Randcheckbox"));
    ASSERT_TRUE(rand && rand->isVisible());
    if (!rand->isChecked()) klicken(rand);
    ASSERT_TRUE(rand->isChecked());
    EXPECT_TRUE(leiste().ComboBox3->isVisible());
    EXPECT_TRUE(leiste().ComboBox20->isVisible());
    // Back in the area group after another: still shown with the border.
    gruppe("Toolbutton23");
    EXPECT_FALSE(leiste().ComboBox3->isVisible());
    gruppe("Toolbutton163");
    EXPECT_TRUE(leiste().ComboBox3->isVisible());
    klicken(rand);
    EXPECT_FALSE(leiste().ComboBox3->isVisible());
    EXPECT_FALSE(leiste().ComboBox20->isVisible());
}

// A swatch its group does not offer keeps the button face, also when the
// next group offers it neither: no colour on a disabled swatch.
TEST_F(Attributzeile, DisabledSwatchesShowNoColour)
{
    pw.linienfarbe = 0x000000;
    pw.flaechenfarbe = 0xFF00FF;
    bereit();
    gruppe("Toolbutton23");
    const TColor knopf = leiste().Primaerfarbe->farbe();
    ASSERT_FALSE(leiste().Primaerfarbe->isEnabled());
    ASSERT_NE(knopf, pw.linienfarbe);
    ASSERT_NE(knopf, pw.flaechenfarbe);
    struct Tweg {
        const char* von;
        const char* nach;
        bool linie, flaeche;  // offered in `nach`
    };
    const Tweg wege[] = {
        {"Toolbutton23", "Toolbutton35", false, false},  {"Toolbutton23", "Toolbutton159", false, false},
        {"Toolbutton23", "Toolbutton160", false, false}, {"Toolbutton161", "Toolbutton165", true, false},
        {"Toolbutton161", "Toolbutton166", true, false}, {"Toolbutton165", "Toolbutton161", true, false},
    };
    for (const Tweg& w : wege) {
        SCOPED_TRACE(std::string(w.von) + " -> " + w.nach);
        gruppe(w.von);
        gruppe(w.nach);
        fenster::TFarbfeld* felder[] = {leiste().Primaerfarbe, leiste().Sekundaerfarbe};
        const TColor farben[] = {pw.linienfarbe, pw.flaechenfarbe};
        const bool angeboten[] = {w.linie, w.flaeche};
        for (int i = 0; i < 2; ++i) {
            EXPECT_EQ(felder[i]->isEnabled(), angeboten[i]) << i;
            EXPECT_EQ(felder[i]->farbe(), angeboten[i] ? farben[i] : knopf) << i;
            // What the swatch paints.
            const QImage bild = felder[i]->grab().toImage();
            const QColor mitte = bild.pixelColor(bild.rect().center());
            const TColor soll = angeboten[i] ? farben[i] : knopf;
            EXPECT_EQ(mitte, platform::nach_qcolor(soll)) << i;
        }
    }
}

// The help-line style box shows the five styles as lines in the help-line
// colour, no digits, and follows a new help-line colour.
TEST_F(Attributzeile, HelpLineStylesShowAsLinesInTheHelpLineColour)
{
    bereit();
    gruppe("Toolbutton160");
    QComboBox* box = leiste().ComboBox2;
    ASSERT_EQ(box->count(), 5);
    auto pruefen = [box](TColor farbe) {
        const QColor soll = platform::nach_qcolor(farbe);
        QSet<QString> muster;
        for (int i = 0; i < 5; ++i) {
            SCOPED_TRACE(i);
            EXPECT_TRUE(box->itemText(i).isEmpty());
            ASSERT_FALSE(box->itemIcon(i).isNull());
            const QImage bild = box->itemIcon(i).pixmap(box->iconSize()).toImage();
            // Along the line: the help-line colour and (but for the solid
            // style) gaps; each style its own pattern.
            QString zeile;
            int farbig = 0;
            for (int x = 5; x <= 70; ++x) {
                const bool an = bild.pixelColor(x * bild.width() / box->iconSize().width(),
                                                7 * bild.height() / box->iconSize().height()) == soll;
                farbig += an;
                zeile += an ? QLatin1Char('#') : QLatin1Char('.');
            }
            EXPECT_GT(farbig, 20);
            EXPECT_EQ(farbig == 66, i == 0);
            muster << zeile;
        }
        EXPECT_EQ(muster.size(), 5);
    };
    pruefen(pw.hilfslinienfarbe);
    // With DRALMIN_BILDSCHIRMFOTO set to a file name stem the open list is saved.
    if (const QByteArray ziel = qgetenv("DRALMIN_BILDSCHIRMFOTO"); !ziel.isEmpty()) {
        box->showPopup();
        QApplication::processEvents();
        if (QWidget* liste = box->view()->window()) liste->grab().save(QString::fromLocal8Bit(ziel) + "hilfslinienstile.png");
        fenster->grab().save(QString::fromLocal8Bit(ziel) + "hilfslinien.png");
        box->hidePopup();
    }
    // A new colour from the panel beside the box.
    fenster::panelanschluesse().farbe_waehlen = [](TColor) { return std::optional<TColor>(0x00A000); };
    leiste().hlfarbenpanelMouseDown();
    EXPECT_EQ(pw.hilfslinienfarbe, TColor(0x00A000));
    pruefen(0x00A000);
    // Choosing an item still sets the style.
    box->setCurrentIndex(3);
    emit box->activated(3);
    EXPECT_EQ(pw.hilfslinienstil, 4);
}

} // namespace

// The freehand pen box belongs to "Freihandlinie": "Freihandfläche" takes
// it away, and the group shows it again only with the freehand line.
TEST_F(Attributzeile, FreehandPenBoxGoesWithTheFreehandLineOnly)
{
    bereit();
    QComboBox* box = leiste().ComboBox34;
    struct Tschritt {
        const char* knopf;
        int funktion;
        bool box;
    };
    const Tschritt schritte[] = {{"SpeedButton59", 40, true},  {"SpeedButton81", 41, false},
                                 {"Toolbutton161", 0, false},  {"SpeedButton59", 41, false},
                                 {"SpeedButton80", 40, true},  {"Toolbutton161", 0, false},
                                 {"SpeedButton59", 40, true}};
    for (const Tschritt& s : schritte) {
        SCOPED_TRACE(s.knopf);
        knopf_klicken(s.knopf);
        if (s.funktion) {
            EXPECT_EQ(pw.funktionsnummer, s.funktion);
        }
        EXPECT_EQ(box->isVisible(), s.box);
    }
}
