/*
 * Runs short macro programs that set text attributes, write text or measure it, and compares the
 * resulting records, messages and leftover stack with fixed values. Operands are pushed first and
 * the keyword then takes them from the top of the stack. Attributes collect in
 * makro::makrozeichnen, and SHOW or SHOWBLOCK turns them into one flow text, found through
 * pw.einfuegeposition. Tests with several cases call SetUp between them, because the drawing and
 * the macro state are global.
 */
#include "zeichentest.h"

#include "platform/canvas_schrift.h"

using namespace model;

using Texte = Zeichentest;

TEST_F(Texte, ShowPlacesAOneLineFlowTextWithTheMacroAttributes)
{
    pw.koordinatendrehung = 90;
    const int8_t vorher = pw.undoschritt;
    zlauf("1 2 MOVETO (Courier) SETFONT 2 SCALEFONT 15 TEXTROTATE 3 SETTEXTSTYLE (Hallo) SHOW");
    ASSERT_EQ(arten(), std::vector<Tobjektart>{art_fliesstext});
    const auto* t = fliesstext_datensatz(pw.einfuegeposition);
    double x = 0, y = 0;
    makro::punkt_umrechnen("1", "2", x, y);
    EXPECT_NEAR(t->x, x, 1e-9);
    EXPECT_NEAR(t->y, y, 1e-9);
    EXPECT_EQ(t->zeilenanzahl, 1);
    EXPECT_EQ(t->zeilen[1], QStringLiteral("Hallo"));
    EXPECT_EQ(t->formate[1], QStringLiteral("33333")); // bold and italic on every character
    EXPECT_EQ(t->schriftart, QStringLiteral("Courier"));
    EXPECT_FLOAT_EQ(t->groesse, 2);
    EXPECT_FLOAT_EQ(t->winkel, 105); // the text turns with the coordinate system
    EXPECT_EQ(t->ausrichtung, 4);
    // The half goes to the even neighbour, which is why 6,5 becomes 6 and not 7.
    EXPECT_FLOAT_EQ(t->breite, 6); // near(5 × 2 × 0,65) = near(6,5)
    EXPECT_EQ(t->farbe, pw.linienfarbe);
    EXPECT_EQ(t->farbe2, 0u);
    EXPECT_EQ(pw.undoschritt, vorher + 1);
    EXPECT_EQ(undoschritt_lesen(pw.einfuegeposition), pw.undoschritt);
    EXPECT_NEAR(makro::makrozeichnen.makropunkt_x, x, 1e-9) << "a text leaves the current point";
    EXPECT_EQ(gezeichnet, std::vector<int>{pw.einfuegeposition});

    // A fresh run starts again with Arial 3,5, no angle and no style.
    zlauf("() SHOW");
    // The run added another element, so the record has to be fetched anew; t still points at the
    // first text. The angle below is 90 because only the coordinate rotation is left.
    t = fliesstext_datensatz(pw.einfuegeposition);
    EXPECT_EQ(t->zeilen[1], QString());
    EXPECT_FLOAT_EQ(t->breite, 0);
    EXPECT_EQ(t->schriftart, QStringLiteral("Arial"));
    EXPECT_FLOAT_EQ(t->groesse, 3.5f);
    EXPECT_FLOAT_EQ(t->winkel, 90);
}

TEST_F(Texte, ShowBlockStacksTheLinesInPushOrder)
{
    // The top operand is the number of lines; the lines below it keep the order in which they were
    // pushed, so the deepest one becomes zeilen[1].
    zlauf("a (bcd) c 3 SHOWBLOCK");
    const auto* t = fliesstext_datensatz(pw.einfuegeposition);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->zeilenanzahl, 3);
    EXPECT_EQ(t->zeilen[1], "a");
    EXPECT_EQ(t->zeilen[2], "bcd");
    EXPECT_EQ(t->zeilen[3], "c");
    EXPECT_EQ(t->formate[2], "000");
    EXPECT_FLOAT_EQ(t->breite, 7); // the widest line: near(3 × 3,5 × 0,65) = near(6,825)

    SetUp();
    zlauf("0 SHOWBLOCK");
    t = fliesstext_datensatz(pw.einfuegeposition);
    ASSERT_NE(t, nullptr) << "a block without lines is still a text";
    EXPECT_EQ(t->zeilenanzahl, 0);

    const struct {
        const char* quelle;
        const char* meldung;
        // What must remain on the stack. A count that is too high for the stack or out of range is
        // used up and the lines stay; 1,5 is no whole number and stays as well.
        QStringList stapel;
    } faelle[] = {
        {"a b 3 SHOWBLOCK", "Zuwenig Parameter für SHOWBLOCK", {"a", "b"}},
        {"SHOWBLOCK", "Zuwenig Parameter für SHOWBLOCK", {}},
        {"SHOW", "Zuwenig Parameter für SHOW", {}},
        {"a 256 SHOWBLOCK", "Ungültiger Parameter bei SHOWBLOCK", {"a"}},
        {"a -1 SHOWBLOCK", "Ungültiger Parameter bei SHOWBLOCK", {"a"}},
        {"a 1,5 SHOWBLOCK", "Schwerer Fehler bei SHOWBLOCK", {"a", "1,5"}},
    };
    for (const auto& f : faelle) {
        SetUp();
        meldungen.clear();
        EXPECT_EQ(zlauf(f.quelle), f.stapel) << f.quelle;
        EXPECT_EQ(letzte_meldung(), QString::fromUtf8(f.meldung)) << f.quelle;
        EXPECT_TRUE(elemente().empty()) << f.quelle;
    }
}

TEST_F(Texte, AttributeKeywordsKeepOnlyAcceptedValues)
{
    // Out of range values are dropped without a message: 400 leaves the angle at 0 and 1001 leaves
    // the size at 3,5. For angle and size an operand that is no number reports an error and puts
    // the default back, so 45 followed by x ends at 0. Styles below 0 or above 7 are dropped, and
    // a fraction is cut off, so 7,9 gives 7.
    const struct {
        const char* quelle;
        float groesse, winkel;
        uint8_t stil;
        const char* meldung;
    } faelle[] = {
        {"400 TEXTROTATE", 3.5f, 0, 0, ""},
        {"-360 TEXTROTATE", 3.5f, -360, 0, ""},
        {"45 TEXTROTATE x TEXTROTATE", 3.5f, 0, 0, "Ungültiger Parameter bei TEXTROTATE"},
        {"0 SCALEFONT", 3.5f, 0, 0, ""},
        {"0,01 SCALEFONT", 0.01f, 0, 0, ""},
        {"1000 SCALEFONT", 1000, 0, 0, ""},
        {"1001 SCALEFONT", 3.5f, 0, 0, ""},
        {"9 SCALEFONT x SCALEFONT", 3.5f, 0, 0, "Ungültiger Parameter bei SCALEFONT"},
        {"7,9 SETTEXTSTYLE", 3.5f, 0, 7, ""},
        {"5 SETTEXTSTYLE 8 SETTEXTSTYLE -1 SETTEXTSTYLE", 3.5f, 0, 5, ""},
        {"x SETTEXTSTYLE", 3.5f, 0, 0, "Schwerer Fehler bei SETTEXTSTYLE"},
    };
    for (const auto& f : faelle) {
        SetUp();
        meldungen.clear();
        zlauf(f.quelle);
        const auto& z = makro::makrozeichnen;
        EXPECT_FLOAT_EQ(z.makroschriftgroesse, f.groesse) << f.quelle;
        EXPECT_FLOAT_EQ(z.makrotextwinkel, f.winkel) << f.quelle;
        EXPECT_EQ(z.makrotextstil, f.stil) << f.quelle;
        EXPECT_EQ(letzte_meldung(), QString::fromUtf8(f.meldung)) << f.quelle;
    }
}

TEST_F(Texte, TextWidthIsTheMeasuredWidthInTheDisplayUnit)
{
    platform::textmessung_ersetzen(std::make_shared<platform::Rastertextmessung>(0.5));
    // A cell of 157 pixels per unit of size, half a cell per character here:
    // "ab" at size 2 is 314 pixels, × 0,001 (m) × 100 (scale) ÷ 100.
    EXPECT_EQ(zlauf("2 SCALEFONT (ab) TEXTWIDTH"), QStringList{"0,314"});
    EXPECT_EQ(zlauf("() TEXTWIDTH"), QStringList{"0"});
    // The layer's own scale replaces the 100, so 314 × 0,001 × 50 ÷ 100 gives 0,157.
    pw.ebenenmassstab[1] = 50;
    EXPECT_EQ(zlauf("2 SCALEFONT (ab) TEXTWIDTH"), QStringList{"0,157"});
    EXPECT_TRUE(elemente().empty());
    EXPECT_EQ(makro::makrozeichnen.makrotextausrichtung, 0);
    EXPECT_EQ(zlauf("TEXTWIDTH"), QStringList{});
    EXPECT_EQ(letzte_meldung(), QStringLiteral("Zuwenig Parameter für TEXTWIDTH"));
}
