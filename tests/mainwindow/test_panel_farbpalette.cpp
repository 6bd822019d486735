/*
 * Checks the colour palette: which cells a tool group offers, where a clicked colour goes, and how
 * entries are edited, loaded and saved. The palette works on the attribute bar it is given, so
 * both are built together and a click is checked in the swatches as well as in pw. Tests choose a
 * tool group first and refresh, because the group decides the enabled sides and the target
 * colours. Cells on the a side stand for the line colour and those on the b side for the area
 * colour, and both show the same entries of pw.farbpalette.
 */
#include "files/palettendatei.h"
#include "input/fensterwerte.h"
#include "mainwindow/panel_attribute.h"
#include "forms/panel_farbfeld.h"
#include "mainwindow/panel_farbpalette.h"
#include "panel_test.h"

#include <QApplication>
#include <QFile>

using namespace fenster;
using model::pw;

namespace {

class Farbpalette : public Paneltest {
protected:
    void SetUp() override
    {
        Paneltest::SetUp();
        // Entries count from 1 and each gets its own colour, for example 0x00030003 for entry 3,
        // so a mixed-up index shows in the result.
        for (int i = 1; i <= 45; ++i) pw.farbpalette[size_t(i)] = TColor(0x00010000 * i + i);
        attribute = std::make_unique<TAttributleiste>();
        attribute->resetstifte = [this] { ++freigaben; };
        palette = std::make_unique<TFarbpalette>(attribute.get());
    }
    void TearDown() override
    {
        // The palette holds a pointer to the attribute bar and therefore has to go first.
        palette.reset();
        attribute.reset();
        Paneltest::TearDown();
    }
    // Changing the group alone does not update the cells; refreshpalette has to follow so that
    // enabled state and colours match the new group.
    void gruppe_waehlen(const char* g)
    {
        gruppe = QString::fromLatin1(g);
        palette->refreshpalette();
    }
    // Colour of a side that is not offered: it blends into the button background. Converted to
    // TColor so it can be compared with farbe().
    TColor knopffarbe() const { return platform::von_qcolor(QApplication::palette().color(QPalette::Button)); }
    std::unique_ptr<TAttributleiste> attribute;
    std::unique_ptr<TFarbpalette> palette;
    int freigaben = 0;
};

TEST_F(Farbpalette, CellClickSetsTheSideColourAndAppliesIt)
{
    gruppe_waehlen("Toolbutton158");
    pw.auswahl_vorhanden = 1;
    palette->color1aClick(palette->zellen_a[3]);
    EXPECT_EQ(pw.linienfarbe, pw.farbpalette[3]);
    EXPECT_EQ(attribute->Primaerfarbe->farbe(), pw.farbpalette[3]);
    EXPECT_EQ(fenster::fensterwerte.primaerfarbe_gewaehlt, 1);
    palette->color1aClick(palette->zellen_b[7]);
    EXPECT_EQ(pw.flaechenfarbe, pw.farbpalette[7]);
    EXPECT_EQ(fenster::fensterwerte.sekundaerfarbe_gewaehlt, 1);
    const QString a = QString::number(pw.farbpalette[3], 16), b = QString::number(pw.farbpalette[7], 16);
    // The order differs by side: the line side sets its colour before the gradient, the area side
    // sets the gradient first. The -1 marks the gradient end that stays as it is.
    EXPECT_EQ(setzer, (std::vector<QString>{"farbe " + a, "verlauf " + a + " -1", "verlauf -1 " + b, "flaeche " + b}));
    EXPECT_GE(freigaben, 2);
}

TEST_F(Farbpalette, CellClickWithoutSelectionMakesNoStep)
{
    gruppe_waehlen("Toolbutton158");
    palette->color1aClick(palette->zellen_a[2]);
    EXPECT_EQ(pw.linienfarbe, pw.farbpalette[2]);
    EXPECT_TRUE(setzer.empty());
    EXPECT_EQ(neuzeichnungen, 0);
}

// In these groups a cell click goes to the group's own colour. Line and area colours are preset to
// values outside the palette, so an accidental write to them would be seen.
TEST_F(Farbpalette, TextAndDimensionGroupsKeepLineAndAreaColours)
{
    struct Fall {
        const char* gruppe;
        TColor* a_ziel;
        TColor* b_ziel;
    };
    auto& fw = fenster::fensterwerte;
    const Fall faelle[] = {{"Toolbutton162", &fw.textfarbe, &fw.textzweitfarbe},
                           {"Toolbutton167", &pw.bemassungsfarbe, &fw.bemassungszweitfarbe}};
    for (const auto& f : faelle) {
        pw.linienfarbe = 0x111111;
        pw.flaechenfarbe = 0x222222;
        gruppe_waehlen(f.gruppe);
        palette->color1aClick(palette->zellen_a[5]);
        EXPECT_EQ(*f.a_ziel, pw.farbpalette[5]) << f.gruppe;
        EXPECT_EQ(attribute->Primaerfarbe->farbe(), pw.farbpalette[5]) << f.gruppe;
        EXPECT_EQ(pw.linienfarbe, 0x111111u) << f.gruppe;
        EXPECT_EQ(pw.flaechenfarbe, 0x222222u) << f.gruppe;
        // Whether the b side is offered depends on the group, so its target is checked only where
        // a cell can be clicked.
        if (palette->zellen_b[1]->isEnabled()) {
            palette->color1aClick(palette->zellen_b[6]);
            EXPECT_EQ(*f.b_ziel, pw.farbpalette[6]) << f.gruppe;
            EXPECT_EQ(pw.flaechenfarbe, 0x222222u) << f.gruppe;
        }
    }
}

TEST_F(Farbpalette, GroupsDecideWhichSidesAreOffered)
{
    struct Fall {
        const char* gruppe;
        int funktion;
        uint8_t fuellmodus;
        bool linie, flaeche;
    };
    // Only the group matters in most rows. For Toolbutton163 the fill mode decides: 1 offers the
    // area side, 4 both, 5 none and 6 the line side. For SpeedButton59 the function number
    // decides, 40 for line and 41 for area.
    const Fall faelle[] = {
        {"Toolbutton158", 100, 1, true, true},  {"Toolbutton23", 0, 1, false, false},
        {"Toolbutton161", 1, 1, true, false},   {"Toolbutton163", 9, 1, false, true},
        {"Toolbutton163", 9, 4, true, true},    {"Toolbutton163", 9, 5, false, false},
        {"Toolbutton163", 9, 6, true, false},   {"SpeedButton59", 40, 1, true, false},
        {"SpeedButton59", 41, 1, false, true},  {"Toolbutton167", 301, 1, true, false},
        {"Toolbutton162", 500, 1, true, true},  {"Toolbutton76", 701, 1, true, true},
    };
    for (const auto& f : faelle) {
        pw.funktionsnummer = int16_t(f.funktion);
        pw.fuellmodus = f.fuellmodus;
        gruppe_waehlen(f.gruppe);
        EXPECT_EQ(attribute->Primaerfarbe->isEnabled(), f.linie) << f.gruppe << " " << int(f.fuellmodus);
        EXPECT_EQ(attribute->Sekundaerfarbe->isEnabled(), f.flaeche) << f.gruppe << " " << int(f.fuellmodus);
        EXPECT_EQ(palette->zellen_a[10]->isEnabled(), f.linie);
        EXPECT_EQ(palette->zellen_b[10]->isEnabled(), f.flaeche);
        // A disabled side must not keep showing a colour the user cannot choose; offered cells get
        // their palette entry back.
        if (!f.flaeche) {
            EXPECT_EQ(attribute->Sekundaerfarbe->farbe(), knopffarbe());
            EXPECT_EQ(palette->zellen_b[10]->farbe(), knopffarbe());
        } else {
            EXPECT_EQ(palette->zellen_b[10]->farbe(), pw.farbpalette[10]);
        }
    }
}

TEST_F(Farbpalette, SwatchesShowTheGroupsOwnColours)
{
    fenster::fensterwerte.textfarbe = 0x0A;
    fenster::fensterwerte.textzweitfarbe = 0x0B;
    pw.bemassungsfarbe = 0x0C;
    pw.linienfarbe = 0x0D;
    gruppe_waehlen("Toolbutton162");
    EXPECT_EQ(attribute->Primaerfarbe->farbe(), 0x0Au);
    EXPECT_EQ(attribute->Sekundaerfarbe->farbe(), 0x0Bu);
    gruppe_waehlen("Toolbutton167");
    EXPECT_EQ(attribute->Primaerfarbe->farbe(), 0x0Cu);
    // Back in a drawing group the swatch has to return to the line colour and not keep the
    // dimension colour.
    gruppe_waehlen("Toolbutton161");
    EXPECT_EQ(attribute->Primaerfarbe->farbe(), 0x0Du);
}

TEST_F(Farbpalette, RightClickEditsTheEntryAndAppliesOnlyWhileBCellsAreOffered)
{
    pw.auswahl_vorhanden = 1;
    dialogfarbe = 0x00ABCDEF;
    gruppe_waehlen("Toolbutton161"); // b cells disabled
    palette->color1aMouseDown(palette->zellen_a[4], Qt::RightButton);
    EXPECT_EQ(pw.farbpalette[4], 0x00ABCDEFu);
    EXPECT_EQ(palette->zellen_a[4]->farbe(), 0x00ABCDEFu);
    // The entry is changed although a selection exists, but nothing is applied to it, since the b
    // cells are not offered in this group.
    EXPECT_TRUE(setzer.empty());

    gruppe_waehlen("Toolbutton158");
    dialogfarbe = 0x00FEDCBA;
    palette->color1aMouseDown(palette->zellen_b[4], Qt::RightButton);
    EXPECT_EQ(pw.farbpalette[4], 0x00FEDCBAu);
    EXPECT_EQ(palette->zellen_b[4]->farbe(), 0x00FEDCBAu);
    // Where both sides are offered, the edited entry also becomes the current colour of the side
    // that was clicked.
    EXPECT_EQ(pw.flaechenfarbe, 0x00FEDCBAu);
    EXPECT_FALSE(setzer.empty());

    dialogfarbe.reset(); // Cancel keeps the entry
    palette->color1aMouseDown(palette->zellen_a[4], Qt::RightButton);
    EXPECT_EQ(pw.farbpalette[4], 0x00FEDCBAu);
    palette->color1aMouseDown(palette->zellen_a[9], Qt::LeftButton);
    EXPECT_EQ(pw.farbpalette[9], TColor(0x00090009));
}

TEST_F(Farbpalette, LoadingRecoloursCellsAlsoAfterCancel)
{
    gruppe_waehlen("Toolbutton158");
    pw.farbpalette[1] = 0x00000001; // changed behind the cells' back
    // An empty file name is a cancelled dialog. The cells are still recoloured from
    // pw.farbpalette, so they pick up entry 1.
    dialogdatei.clear();
    palette->SpeedButton1Click();
    EXPECT_EQ(palette->zellen_a[1]->farbe(), 0x00000001u);
    EXPECT_EQ(palette->zellen_b[1]->farbe(), 0x00000001u);
    EXPECT_EQ(dialogtitel, (std::vector<QString>{QStringLiteral("Farbpalette laden")}));
}

TEST_F(Farbpalette, SaveAndLoadThroughTheButtons)
{
    gruppe_waehlen("Toolbutton158");
    dialogdatei = pfad("meine"); // without extension
    palette->SpeedButton2Click();
    // The save button adds the extension itself.
    ASSERT_TRUE(QFile::exists(pfad("meine.drp")));
    const auto gespeichert = pw.farbpalette;
    // Wiped so that the comparison below can only succeed with values read from the file.
    for (int i = 1; i <= 45; ++i) pw.farbpalette[size_t(i)] = 0;
    dialogdatei = pfad("meine.drp");
    palette->SpeedButton1Click();
    EXPECT_EQ(pw.farbpalette, gespeichert);
    EXPECT_EQ(palette->zellen_a[45]->farbe(), gespeichert[45]);
}

TEST_F(Farbpalette, BrokenFileKeepsThePaletteAndSaysSo)
{
    QFile f(pfad("kaputt.drp"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The length is given because the data contains zero bytes; without it QByteArray would stop
    // at the first one.
    f.write(QByteArray("\x06KUPAL\0\0\x01\x01\x02\x03\x04", 13));
    f.close();
    const auto alt = pw.farbpalette;
    dialogdatei = pfad("kaputt.drp");
    palette->SpeedButton1Click();
    // Compares the whole array, so entries overwritten before the error was noticed would fail as
    // well.
    EXPECT_EQ(pw.farbpalette, alt);
    EXPECT_TRUE(meldung_enthaelt(QStringLiteral("keine gültige Farbpalette")));
}

TEST_F(Farbpalette, HelpModeShowsTopicFour)
{
    hilfemodus = true;
    palette->SpeedButton1Click();
    palette->SpeedButton2Click();
    EXPECT_EQ(hilfethemen, (std::vector<int>{4, 4}));
    // No title recorded means that neither button got as far as opening its file dialog.
    EXPECT_TRUE(dialogtitel.empty());
}

} // namespace
