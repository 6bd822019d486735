/*
 * Runs short macro sources through the drawing keywords for pen, dash, colour, border, pattern and
 * transparency, and checks the state each one leaves behind. A source goes through zlauf(), which
 * returns the stack. The results are then read from two places: the program's own current values
 * in pw, and the macro's own ones in makrozeichnen. Hooks installed by the fixture record which
 * boxes were told to refresh. The tests are tables of source and expected result, and most rows
 * call SetUp() again so that no row sees the values of the one before.
 */
#include "zeichentest.h"

using namespace model;

class Attribute : public Zeichentest {
protected:
    void SetUp() override
    {
        Zeichentest::SetUp();
        auto& a = makro::makrozeichenanschluesse();
        a.stift_anzeigen = [this](int p) { stiftanzeigen.push_back(p); };
        a.linienstil_anzeigen = [this](int d) { stilanzeigen.push_back(d); };
        platform::oberflaeche().farbfelder_aktualisieren = [this] { ++farbanzeigen; };
    }
    // The pen and line style hooks capture this object, so they are emptied before it is
    // destroyed; a later macro run would otherwise call into a dead fixture.
    void TearDown() override
    {
        makro::makrozeichenanschluesse() = {};
        Zeichentest::TearDown();
    }
    // SetUp() does not clear these records, so a table that calls it for each row must empty them
    // itself.
    std::vector<int> stiftanzeigen, stilanzeigen;
    int farbanzeigen = 0;
};

// Red sits in the lowest byte: rgb(255, 0, 0) is 0x0000FF and rgb(0, 255, 0) is 0x00FF00.
static TColor rgb(int r, int g, int b) { return TColor(r + 256 * g + 65536 * b); }

TEST_F(Attribute, PenAndDashTakeTheirRangesAndShowInTheBoxes)
{
    // Rows that change nothing show the start state: pen 3, line style 2, strichart 1. Numbers are
    // cut to their width before the range check, so 256 becomes pen 0 and 65541 - 65536 becomes
    // dash 5. A value that is no integer reports an error but still sets 1 and shows it.
    const struct {
        const char* quelle;
        uint8_t stift;
        int16_t stil, strichart;
        std::vector<int> stiftanzeigen, stilanzeigen;
        const char* meldung;
    } faelle[] = {
        {"7 SETPEN", 7, 2, 1, {7}, {}, ""},
        {"25 SETPEN", 3, 2, 1, {}, {}, ""},   // no such pen
        {"256 SETPEN", 0, 2, 1, {0}, {}, ""}, // the low byte: pen 0
        {"1,5 SETPEN", 1, 2, 1, {1}, {}, "Ungültiger Parameter bei SETPEN"},
        {"() SETPEN", 1, 2, 1, {1}, {}, "Ungültiger Parameter bei SETPEN"},
        {"5 SETDASH", 3, 5, 5, {}, {5}, ""},
        {"40 SETDASH", 3, 2, 40, {}, {}, ""}, // kept for filled shapes only
        {"0 SETDASH", 3, 2, 0, {}, {}, ""},
        {"65541 SETDASH", 3, 5, 5, {}, {5}, ""}, // 16 bits
        {"x SETDASH", 3, 1, 1, {}, {1}, "Ungültiger Parameter bei SETDASH"},
    };
    for (const auto& f : faelle) {
        SetUp();
        stiftanzeigen.clear();
        stilanzeigen.clear();
        meldungen.clear();
        EXPECT_TRUE(zlauf(f.quelle).isEmpty()) << f.quelle;
        EXPECT_EQ(pw.aktueller_stift, f.stift) << f.quelle;
        EXPECT_EQ(pw.aktueller_linienstil, f.stil) << f.quelle;
        EXPECT_EQ(makro::makrozeichnen.makrostrichart, f.strichart) << f.quelle;
        EXPECT_EQ(stiftanzeigen, f.stiftanzeigen) << f.quelle;
        EXPECT_EQ(stilanzeigen, f.stilanzeigen) << f.quelle;
        EXPECT_EQ(letzte_meldung(), QString::fromUtf8(f.meldung)) << f.quelle;
    }
}

TEST_F(Attribute, ColourKeywordsSetLineAndAreaColour)
{
    // CMY values are subtracted from 255, so 10 gives 245. SETGRAY counts percent of black.
    // HLSCOLOR takes hue, lightness and saturation, with blue at hue 0, red at 120 and green at
    // 240; lightness 127 at full saturation peaks at 2 * 127 = 254.
    const struct {
        const char* quelle;
        TColor farbe;
    } faelle[] = {
        {"255 0 0 RGBCOLOR", rgb(255, 0, 0)},      {"256 -1 513 RGBCOLOR", rgb(0, 255, 1)}, // low bytes
        {"0 0 0 CMYCOLOR", rgb(255, 255, 255)},    {"255 255 255 CMYCOLOR", rgb(0, 0, 0)},
        {"10 20 30 CMYCOLOR", rgb(245, 235, 225)}, {"50 SETGRAY", rgb(128, 128, 128)},
        {"0 SETGRAY", rgb(255, 255, 255)},         {"100 SETGRAY", rgb(0, 0, 0)},
        {"120 50 100 HLSCOLOR", rgb(254, 0, 0)}, // lightness 50 becomes 127
        {"0 50 100 HLSCOLOR", rgb(0, 0, 254)},     {"240 50 100 HLSCOLOR", rgb(0, 254, 0)},
        {"77 50 0 HLSCOLOR", rgb(127, 127, 127)},  {"200 100 60 HLSCOLOR", rgb(255, 255, 255)},
        {"200 0 60 HLSCOLOR", rgb(0, 0, 0)},
    };
    for (const auto& f : faelle) {
        SetUp();
        farbanzeigen = 0;
        zlauf(f.quelle);
        EXPECT_EQ(pw.linienfarbe, f.farbe) << f.quelle;
        EXPECT_EQ(pw.flaechenfarbe, f.farbe) << f.quelle;
        // Both colours change, yet the colour fields are refreshed just once.
        EXPECT_EQ(farbanzeigen, 1) << f.quelle;
        EXPECT_TRUE(meldungen.empty()) << f.quelle;
    }

    // A component that is no integer changes nothing; too few values neither.
    for (const char* quelle : {"1 2 x RGBCOLOR", "1,5 2 3 CMYCOLOR", "1 2 () HLSCOLOR", "x SETGRAY"}) {
        SetUp();
        meldungen.clear();
        // The bad values are still taken off the stack, whereas a call with too few values leaves
        // them there.
        EXPECT_TRUE(zlauf(quelle).isEmpty()) << quelle;
        EXPECT_EQ(pw.linienfarbe, 0x0000FFu) << quelle;
        EXPECT_EQ(pw.flaechenfarbe, 0x00FF00u) << quelle;
        EXPECT_TRUE(letzte_meldung().startsWith(QStringLiteral("Ungültiger Parameter bei "))) << quelle;
    }
    SetUp();
    EXPECT_EQ(zlauf("1 2 RGBCOLOR"), (QStringList{"1", "2"}));
    EXPECT_EQ(letzte_meldung(), QStringLiteral("Zuwenig Parameter für RGBCOLOR"));
}

TEST_F(Attribute, MacroOnlyAttributesForBorderPatternTransparencyAndDialogs)
{
    const auto& z = makro::makrozeichnen;
    // The percentage runs against the stored byte: 0 gives 255 and 100 gives 0. At 99 the
    // remaining 2.55 becomes 3. An invalid value does not keep the earlier setting but stores 0.
    const struct {
        const char* quelle;
        uint8_t transparenz;
    } transparenzen[] = {{"0 SETTRANS", 255},
                         {"50 SETTRANS", 128},
                         {"99 SETTRANS", 3},
                         {"100 SETTRANS", 0},
                         {"40 SETTRANS x SETTRANS", 0}};
    for (const auto& f : transparenzen) {
        SetUp();
        zlauf(f.quelle);
        EXPECT_EQ(z.makrotransparenz, f.transparenz) << f.quelle;
    }

    const struct {
        const char* quelle;
        uint8_t rand;
    } raender[] = {{"0 SETBORDER", 0},
                   {"1 SETBORDER", 1},
                   {"-1 SETBORDER", 1},
                   {"(0,0) SETBORDER", 1},
                   {"1 SETBORDER () SETBORDER", 1}};
    for (const auto& f : raender) {
        SetUp();
        // Starting from 1 makes the first row prove that 0 really clears the flag. Only the plain
        // 0 does so here; the text 0,0 and an empty text both count as set.
        makro::makrozeichnen.makrorand = 1;
        zlauf(f.quelle);
        EXPECT_EQ(z.makrorand, f.rand) << f.quelle;
    }

    // Both 0 and a single blank remove the pattern, which is why those rows set one first. Two
    // blanks are kept as a name.
    const struct {
        const char* quelle;
        const char* muster;
    } muster[] = {{"(Ziegel) SETPATTERN", "Ziegel"},
                  {"(x) SETPATTERN 0 SETPATTERN", ""},
                  {"(x) SETPATTERN ( ) SETPATTERN", ""},
                  {"(  ) SETPATTERN", "  "}};
    for (const auto& f : muster) {
        SetUp();
        zlauf(f.quelle);
        EXPECT_EQ(z.makromuster, QString::fromUtf8(f.muster)) << f.quelle;
    }

    SetUp();
    zlauf("1 2 3 SETBORDERCOLOR 4 5 6 SETDIALOGCOLOR");
    EXPECT_EQ(z.makrorandfarbe, rgb(1, 2, 3));
    EXPECT_EQ(z.makrodialogfarbe, rgb(4, 5, 6));
    EXPECT_EQ(pw.linienfarbe, 0x0000FFu) << "border and dialog colours are the macro's own";

    // A fresh run takes the line colour as border colour and the start values back.
    zlauf("(Ziegel) SETPATTERN 40 SETDASH 50 SETTRANS 1 SETBORDER");
    // Changed after the run, so the border colour expected below can only come from the reset
    // reading the current line colour.
    pw.linienfarbe = rgb(9, 9, 9);
    makro::zeichenzustand_zuruecksetzen();
    EXPECT_EQ(z.makrorandfarbe, rgb(9, 9, 9));
    EXPECT_EQ(z.makromuster, QString());
    EXPECT_EQ(z.makrostrichart, 1);
    EXPECT_EQ(z.makrotransparenz, 0);
    EXPECT_EQ(z.makrorand, 1) << "the outline flag outlives the run";
}

TEST_F(Attribute, FindPenReplacesTheTopByTheNearestPen)
{
    for (int i = 1; i <= model::stiftanzahl; ++i) pw.stiftbreiten[size_t(i)] = i * 1000; // 0,1 mm steps
    // Pen i is i * 0,1 mm wide here. 0,54 lies 0,04 from pen 5 and 0,06 from pen 6, so it gives 5;
    // 0,25 lies 0,05 from both 2 and 3. Zero stays 0 without a message, and an invalid value is
    // replaced by 0 as well as reported.
    const struct {
        const char* quelle;
        QStringList stapel;
        const char* meldung;
    } faelle[] = {
        {"a 0 FINDPEN", {"a", "0"}, ""},
        {"0,5 FINDPEN", {"5"}, ""},
        {"0,54 FINDPEN", {"5"}, ""},
        {"0,25 FINDPEN", {"2"}, ""}, // equal distances: the lower pen
        {"99 FINDPEN", {"24"}, ""},
        {"x FINDPEN", {"0"}, "Ungültiger Parameter bei FINDPEN"},
        {"FINDPEN", {}, "Zuwenig Parameter für FINDPEN"},
    };
    for (const auto& f : faelle) {
        meldungen.clear();
        EXPECT_EQ(zlauf(f.quelle), f.stapel) << f.quelle;
        EXPECT_EQ(letzte_meldung(), QString::fromUtf8(f.meldung)) << f.quelle;
    }
}
