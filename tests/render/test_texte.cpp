/*
 * Checks how flow text is split into runs, placed and drawn. A test fills the global text and
 * style lines in pw, calls fliesstext_zeichnen, and then reads the recorded canvas calls or, for
 * the gradient, the pixels. A text measurement with fixed character widths replaces the real one,
 * so positions can be worked out by hand. Since drawing substitutes placeholders in the global
 * lines themselves, a test that draws again first refills the lines and empties the recording.
 */
#include "model/projektdaten.h"
#include "render/renderwerte.h"
#include "model/projektdaten.h"
#include "rendertest.h"

#include <QDate>

#include "platform/canvas_schrift.h"
#include "platform/zahlen.h"
#include "render/schrift.h"
#include "render/texte.h"

using namespace render;
using model::pw;
using platform::Aufrufart;

class Texte : public Rendertest {
protected:
    void SetUp() override
    {
        Rendertest::SetUp();
        // A character is half as wide as the font's cell height, whatever the letter: 7 pixels at
        // height 14. Expected positions then do not depend on installed fonts.
        platform::textmessung_ersetzen(std::make_shared<platform::Rastertextmessung>(0.5));
        canvas->aufzeichnung_setzen(&a);
        pw.zeilenabstand_prozent = 100;
        render::renderwerte.effekt3d_richtung = 0;
        durchgang();
    }
    void TearDown() override
    {
        // The measurement is shared by the whole program. Without this reset, tests running later
        // would go on with the fixed widths.
        platform::textmessung_ersetzen(nullptr);
        Rendertest::TearDown();
    }
    // Lines count from 1, and entries beyond the given ones keep their former contents. The line
    // count passed to zeichnen must therefore match what was set here.
    void zeilen(std::initializer_list<std::pair<QString, QString>> z)
    {
        int i = 0;
        for (const auto& [t, f] : z) {
            ++i;
            pw.fliesstext_zeilen[i] = t;
            pw.fliesstext_formate[i] = f;
        }
    }
    // Draws the lines at (20, 10), text height h, box 200 wide.
    void zeichnen(uint8_t n, float h = 10, uint8_t ausrichtung = 0, float winkel = 0)
    {
        Tfliesstextrahmen r;
        // The first colour is 0, the second 0xFF, and the final 0 switches the gradient off. Tests
        // that need other colours or the gradient call fliesstext_zeichnen themselves.
        fliesstext_zeichnen(*canvas, n, 20, 10, r, 200, ausrichtung, "Arial", h, winkel, 0, 0xFF, 0);
    }
    QStringList texte() const
    {
        QStringList l;
        for (const auto* t : a.auswahl(Aufrufart::text)) l << t->text;
        return l;
    }
    // Calls pile up over several drawings, so a.leeren() has to come before a second drawing whose
    // calls are checked on their own.
    platform::Aufzeichnung a;
};

TEST_F(Texte, FontDescriptionIsFilledCompletelyAndLeavesOperationFlagsAlone)
{
    pw.dateivorgang = 1;
    pw.dateizugriff = 1;
    schrift_einstellen(24, 0, 900, 1, 1, 0, 1, QString(40, 'A'));
    const platform::Logfont& f = schriftzustand.schriftdaten;
    EXPECT_EQ(f.hoehe, -24);
    EXPECT_EQ(f.escapement, 900);
    EXPECT_EQ(f.orientierung, 900);
    EXPECT_EQ(f.gewicht, 700);
    EXPECT_EQ(f.kursiv, 1);
    EXPECT_EQ(f.unterstrichen, 0);
    EXPECT_EQ(f.durchgestrichen, 1);
    EXPECT_EQ(f.clipgenauigkeit, 2);
    EXPECT_EQ(f.qualitaet, 2);
    EXPECT_EQ(f.pitch_und_familie, 2);
    // The 40 letters are cut to 31, because the face name of a Windows LOGFONT has 32 places
    // including the closing null.
    EXPECT_EQ(f.schriftname.size(), 31);
    // A save or load in progress keeps its guard.
    EXPECT_EQ(pw.dateivorgang, 1);
    EXPECT_EQ(pw.dateizugriff, 1);
    schrift_einstellen(10, 0, 0, 2, 0, 0, 0, "Arial");
    EXPECT_EQ(schriftzustand.schriftdaten.gewicht, 400); // only 1 is bold
}

TEST_F(Texte, RunsOfOneStyleGetTheirOwnFont)
{
    // One style character belongs to each letter. The text is cut where the style changes: "ab"
    // plain, "c" bold, "d" italic, starting at 20, 20 + 2 * 7 = 34 and 34 + 7 = 41.
    zeilen({{"abcd", "0012"}});
    zeichnen(1);
    EXPECT_EQ(texte(), QStringList({"ab", "c", "d"}));
    const auto t = a.auswahl(Aufrufart::text);
    EXPECT_EQ(t[0]->schrift.gewicht, 400);
    EXPECT_EQ(t[1]->schrift.gewicht, 700);
    EXPECT_EQ(t[2]->schrift.kursiv, 1);
    // h = [1.38 * 10] = 14; a character is 7 pixels wide in the test metrics.
    EXPECT_EQ(t[0]->schrift.hoehe, -14);
    EXPECT_EQ(t[0]->punkte[0], QPoint(20, 10));
    EXPECT_EQ(t[1]->punkte[0], QPoint(34, 10));
    EXPECT_EQ(t[2]->punkte[0], QPoint(41, 10));
    EXPECT_EQ(t[0]->textfarbe, 0u);
}

TEST_F(Texte, LinesAreSpacedAndAligned)
{
    zeilen({{"ab", ""}, {"", ""}, {"abcd", ""}});
    zeichnen(3, 10, 2);
    const auto t = a.auswahl(Aufrufart::text);
    ASSERT_EQ(t.size(), 2u); // the empty line draws nothing but still advances
    // Pitch 1.1 * 13.8 = 15.18: line 3 starts [30.36] = 30 below line 1.
    // Right aligned in the 200 wide box: w / h * S = 14 / 14 * 13.8.
    EXPECT_EQ(t[0]->punkte[0], QPoint(20 + platform::runden(200 - 13.8), 10));
    // Four characters are 28 wide, scaled 28 / 14 * 13.8 = 27.6, so the line starts at 20 + 172 =
    // 192. Its top is 10 + 30 = 40.
    EXPECT_EQ(t[1]->punkte[0], QPoint(20 + platform::runden(200 - 27.6), 40));
}

TEST_F(Texte, SuperscriptAndSubscriptAreSmallerAndShifted)
{
    // Style characters: "0" plain, "W" (87 - 55 = 32) superscript, "w" (119 - 55 = 64) subscript.
    zeilen({{"xyz", "0Ww"}});
    zeichnen(1);
    const auto t = a.auswahl(Aufrufart::text);
    ASSERT_EQ(t.size(), 3u);
    EXPECT_EQ(t[1]->schrift.hoehe, -platform::runden(0.75 * 14));
    // The shift is 0.2 * 14 = 2.8, rounded to 3, so the superscript sits at y = 7. The subscript
    // goes down by 7 to y = 17. Both shifts use the full height 14, not the reduced one.
    EXPECT_EQ(t[1]->punkte[0], QPoint(27, 10 - platform::runden(0.2 * 14)));
    EXPECT_EQ(t[2]->punkte[0].y(), 10 + platform::runden(0.5 * 14));
}

TEST_F(Texte, TinyTextIsDrawnAsLines)
{
    zeilen({{"abcd", "0011"}});
    zeichnen(1, 4); // S = 5.52
    EXPECT_EQ(a.anzahl(Aufrufart::text), 0);
    const auto l = a.auswahl(Aufrufart::linie);
    ASSERT_EQ(l.size(), 2u);
    // Measured in a font of cell height 20 (10 pixels a character): 20 / 20 * 5.52.
    EXPECT_EQ(l[0]->beschreibung(), QStringLiteral("linie 20,10 26,10"));
    // The second run starts at the rounded end of the first: 26 + 5.52 = 31.52 gives 32. Adding
    // the unrounded widths would give 31.04 and end one pixel earlier.
    EXPECT_EQ(l[1]->beschreibung(), QStringLiteral("linie 26,10 32,10"));
    EXPECT_EQ(l[0]->stiftfarbe, 0u);
    EXPECT_EQ(l[0]->stiftbreite, 1);
}

TEST_F(Texte, PlaceholdersAreSubstitutedInTheGlobalLinesOnly)
{
    model::projektdaten_wert_setzen(0, QStringLiteral("Frau Muster"));
    pw.aktuelles_blatt = 3;
    zeilen({{"$BauhName", "1"}});
    zeichnen(1);
    EXPECT_EQ(texte(), QStringList({"Frau Muster"}));
    // "Frau Muster" has 11 characters, so the single style character is repeated to 11. Otherwise
    // the letters after the first would have no style of their own.
    EXPECT_EQ(pw.fliesstext_formate[1], QStringLiteral("11111111111")); // lengthened by its first character
    EXPECT_EQ(a.auswahl(Aufrufart::text)[0]->schrift.gewicht, 700);

    a.leeren();
    zeilen({{"$Blattname", ""}});
    zeichnen(1);
    EXPECT_EQ(texte(), QStringList({"Blatt 3"}));

    a.leeren();
    zeilen({{"$LetzteAenderungDatum", ""}});
    zeichnen(1);
    EXPECT_EQ(texte(), QStringList({QDate::currentDate().toString("dd.MM.yyyy")}));

    a.leeren();
    zeilen({{"Text $BauhName", ""}});
    zeichnen(1);
    EXPECT_EQ(texte(), QStringList({"Text $BauhName"})); // a name among other text stays
}

TEST_F(Texte, CoordinatePlaceholderMakesTwoLines)
{
    // The values shown follow from 1250 * 100 * 0.001 = 125 and, with the sign of y reversed, 500
    // * 100 * 0.001 = 50. Although only one line is passed in, "$Koor" yields a second one, whose
    // style text is fitted to the 8 characters of "y 50.000".
    render::renderwerte.fliesstextposition_x = 1250;
    render::renderwerte.fliesstextposition_y = -500;
    pw.massstab = 100;
    pw.einheit = 3; // metres
    pw.einheitenfaktor = 0.001;
    pw.bemassungseinstellungen.nachkommastellen = 3;
    zeilen({{"$Koor", "0"}});
    zeichnen(1);
    EXPECT_EQ(texte(), QStringList({"x 125.000", "y 50.000"}));
    EXPECT_EQ(pw.fliesstext_formate[2], QStringLiteral("00000000")); // a copy of line 1's, lengthened
    // Architect style gives two decimals.
    a.leeren();
    pw.bemassungseinstellungen.nachkommastellen = 4;
    zeilen({{"$XKoor", "0"}});
    zeichnen(1);
    EXPECT_EQ(texte(), QStringList({"x 125.00"}));
}

TEST_F(Texte, OnTheScreenWithPlaceholdersOffTheMeaningIsShown)
{
    neues_bild(300, 100, platform::Zielart::hintergrundbitmap);
    canvas->aufzeichnung_setzen(&a);
    // With placeholders switched off, a screen target shows a description in place of the project
    // data. "$XKoor" is left as its bare name.
    pw.sichtbar_platzhalter = 0;
    zeilen({{"$BauhName", "0"}});
    zeichnen(1);
    EXPECT_EQ(texte(), QStringList({"$Auftraggeber Name$"}));
    a.leeren();
    zeilen({{"$XKoor", "0"}});
    zeichnen(1);
    EXPECT_EQ(texte(), QStringList({"$XKoor"}));
}

TEST_F(Texte, ThreeDEffectDrawsShiftedCopiesTowardsTheFirstColour)
{
    render::renderwerte.effekt3d_richtung = 1;
    render::renderwerte.effekt3d_tiefe = 0; // still two copies, one pixel apart
    zeilen({{"ab", ""}});
    Tfliesstextrahmen r;
    fliesstext_zeichnen(*canvas, 1, 20, 10, r, 200, 0, "Arial", 10, 0, 0x0000FF, 0xFF0000, 0);
    const auto t = a.auswahl(Aufrufart::text);
    ASSERT_EQ(t.size(), 2u);
    EXPECT_EQ(t[0]->punkte[0], QPoint(22, 10));
    EXPECT_EQ(t[1]->punkte[0], QPoint(21, 10));
    // The farther copy is drawn first so that the nearer one lies on top. Halfway between 0x0000FF
    // and 0xFF0000, both changing channels are 127.5, rounded to 128.
    EXPECT_EQ(t[0]->textfarbe, 0xFF0000u); // farthest copy in the second colour
    EXPECT_EQ(t[1]->textfarbe, platform::farbe_rgb(128, 0, 128)); // half-way, one step short of the first
}

TEST_F(Texte, BackgroundRunsAreDrawnTwice)
{
    // "G" is 71 - 55 = 16: filled background in the second colour.
    zeilen({{"ab", "0G"}});
    zeichnen(1);
    const auto t = a.auswahl(Aufrufart::text);
    // Two runs in two passes make four calls. The first pass lays the filled background, the
    // second sets the glyphs transparently on top, so a background cannot hide part of a
    // neighbouring letter.
    ASSERT_EQ(t.size(), 4u);
    EXPECT_EQ(t[1]->hintergrundmodus, platform::Hintergrundmodus::deckend);
    EXPECT_EQ(t[1]->hintergrundfarbe, 0xFFu);
    EXPECT_EQ(t[3]->hintergrundmodus, platform::Hintergrundmodus::transparent);
}

TEST_F(Texte, LineWidthIsMeasuredAtTwentyTimesTheSize)
{
    // The closing carriage return adds no width, which leaves three characters to measure.
    zeilen({{"abc\r", "0011"}});
    // Cell height 14 * 20 = 280; 3 characters of 140 each = 420; / 20 = 21.
    EXPECT_EQ(textbreite_berechnen(*canvas, 1, "Arial", 14, 0), 21);
    zeilen({{"", ""}});
    EXPECT_EQ(textbreite_berechnen(*canvas, 1, "Arial", 14, 0), 0);
}

TEST_F(Texte, StyleCharacters)
{
    EXPECT_EQ(textstil_aus_zeichen('0'), 0);
    EXPECT_EQ(textstil_aus_zeichen('9'), 9);
    // Digits stand for themselves. From "A" on, the style is the character code minus 55, so 65
    // gives 10. A blank counts as plain.
    EXPECT_EQ(textstil_aus_zeichen('A'), 10);
    EXPECT_EQ(textstil_aus_zeichen('W'), 32);
    EXPECT_EQ(textstil_aus_zeichen(' '), 0);
}

TEST_F(Texte, GradientFillsOnlyTheGlyphs)
{
    neues_bild(300, 100);
    // Real glyph shapes are needed here, so the fixed-width measurement from SetUp is switched off
    // again.
    platform::textmessung_ersetzen(nullptr);
    zeilen({{"MMMM", ""}});
    // The frame is given as four corner points in turn: (20, 10), (220, 10), (220, 60) and (20,
    // 60). The pixel loops below cover the same area.
    Tfliesstextrahmen r{20, 10, 220, 10, 220, 60, 20, 60};
    fliesstext_zeichnen(*canvas, 1, 20, 10, r, 200, 0, "DejaVu Sans", 30, 0, 0x0000FF, 0xFF0000, 1);
    // Inside the box but outside the glyphs nothing is painted.
    int bunt = 0;
    for (int y = 10; y < 60; ++y)
        for (int x = 20; x < 220; ++x) bunt += !weiss(x, y);
    EXPECT_GT(bunt, 50);
    EXPECT_TRUE(weiss(215, 55));
    // The clip is a lasting state of the canvas. One left over from the gradient would cut off
    // whatever is drawn next.
    EXPECT_FALSE(canvas->hat_clip());
}
