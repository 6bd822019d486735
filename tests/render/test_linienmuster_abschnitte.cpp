// The section codes of the complex user line patterns as the pattern editor
// edits them, and the lengths of the simple patterns.

#include "testumgebung.h"

#include "model/programmwerte.h"
#include "render/linienmuster_abschnitte.h"

using model::pw;

namespace {

class Linienmuster : public Testumgebung {};

} // namespace

TEST_F(Linienmuster, KlickeAendernDenAbschnittscode)
{
    struct Tfall {
        uint8_t vorher;
        int spalte;
        uint8_t nachher;
    };
    const Tfall faelle[] = {
        {3, 7, 32},    // "Quadrat" on a short line drops the short line
        {32, 10, 33},  // "Füllung" fills the square
        {33, 7, 0},    // "Quadrat" again clears square and filling
        {1, 3, 2},     // "lange Linie" on a point
        {2, 3, 0},     // and again
        {0, 2, 3},     // "kurze Linie"
        {2, 2, 3},     // over a long line
        {3, 2, 0},
        {4, 2, 4},     // a tick keeps its value: the box is not offered there
        {0, 1, 1},     // "Punkt"
        {1, 7, 32},    // a point gives way to a square
        {64, 9, 192},  // circle beside a diamond
        {4, 4, 0},     // tick off
        {0, 5, 8},
        {0, 6, 16},
        {4, 3, 6},     // a long line beside a tick
    };
    for (const auto& f : faelle)
        EXPECT_EQ(render::abschnitt_klicken(f.vorher, f.spalte), f.nachher)
            << int(f.vorher) << " column " << f.spalte;
}

TEST_F(Linienmuster, HakenUndFreigabenFolgenDemCode)
{
    // Ticks shown for a code: columns 1..10.
    const std::pair<uint8_t, const char*> haken[] = {
        {0, "0000000000"},   {1, "1000000000"},  {3, "0100000000"},  {2, "0010000000"},
        {6, "0011000000"},   {32, "0000001000"}, {33, "0000001001"}, {129, "0000000011"},
        {28, "0001110000"},
    };
    for (auto [code, erwartet] : haken) {
        const auto h = render::abschnitt_haken(code);
        QString s;
        for (int c = 1; c <= 10; ++c) s += h[size_t(c)] ? '1' : '0';
        EXPECT_EQ(s, erwartet) << int(code);
    }
    // "Füllung" only with a shape, "Punkt" only alone, "kurze Linie" not with a shape.
    const auto leer = render::abschnitt_freigaben(render::abschnitt_haken(0));
    EXPECT_FALSE(leer[10]);
    EXPECT_TRUE(leer[1] && leer[2]);
    const auto kreis = render::abschnitt_freigaben(render::abschnitt_haken(128));
    EXPECT_TRUE(kreis[10]);
    EXPECT_FALSE(kreis[1]);
    EXPECT_FALSE(kreis[2]);
    const auto strich = render::abschnitt_freigaben(render::abschnitt_haken(4));
    EXPECT_FALSE(strich[1]);
    EXPECT_TRUE(strich[2]);
}

TEST_F(Linienmuster, EinfacheMusterSpeichernGerundeteLaengen)
{
    render::strichlaengen_setzen(1, {5, 2.5, 1, 2.5, 0, 0, 0, 0, 0, 0, 0, 0});
    EXPECT_DOUBLE_EQ(pw.strichmuster_perioden[12].laenge, 11);
    EXPECT_DOUBLE_EQ(pw.strichmuster_perioden[12].anzahl, 12);
    EXPECT_DOUBLE_EQ(pw.strichmuster_laengen[12][2], 2.5);

    // Rounded to 0.01 mm; the total is the sum of the rounded lengths.
    render::strichlaengen_setzen(20, {1.004, 1.006, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    EXPECT_DOUBLE_EQ(pw.strichmuster_laengen[31][1], 1.0);
    EXPECT_DOUBLE_EQ(pw.strichmuster_laengen[31][2], 1.01);
    EXPECT_NEAR(pw.strichmuster_perioden[31].laenge, 2.01, 1e-12);

    // No pattern 0 or 21: the built-in rows stay.
    const auto vorher = pw.strichmuster_laengen;
    render::strichlaengen_setzen(0, {9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9});
    render::strichlaengen_setzen(21, {9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9});
    EXPECT_EQ(pw.strichmuster_laengen, vorher);
}
