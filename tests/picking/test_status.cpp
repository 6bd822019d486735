// The status-line texts: coordinates and the sizes of the shape being entered.

#include "model/funktionen.h"
#include "testumgebung.h"

#include "model/programmwerte.h"
#include "picking/koordinaten.h"
#include "picking/pickingwerte.h"
#include "picking/status.h"

using model::pw;
using namespace picking;

namespace {

// Checks the status texts by writing click points, stage flags and display settings straight into
// the global pw, calling one text builder and reading the result back from pw.statustexte. No
// mouse event is involved, so a test sets the function number, and the stage where it matters,
// before the call. SetUp fixes zoom 1, a scale of 100 and metres with a factor of 0.001, so 50
// units show as 50 * 100 * 0.001 = 5.00 m. Texts 1 and 2 carry the coordinates, 3 to 5 the sizes.
// The y axis points down, while shown angles and Y values count upwards.
class Statustest : public Testumgebung {
protected:
    void SetUp() override
    {
        Testumgebung::SetUp();
        pw.zoomfaktor = 1;
        pw.massstab = 100;
        pw.einheit = 3;
        pw.einheitenfaktor = 0.001;
        pw.einheitenname = "m";
        picking::pickingwerte.statusnachkommastellen = 2;
        pw.bemassungseinstellungen.nachkommastellen = 2;
    }
    static QString text(int i) { return pw.statustexte[size_t(i)]; }
};

} // namespace

// The second points lie 50 units to the right of, above and to the left of (10, 10). Because y
// grows downwards, (10, -40) is above the first point and reads 90 degrees, not 270.
TEST_F(Statustest, LaengeUndWinkelEinerLinie)
{
    pw.funktionsnummer = model::fnr::linie;
    pw.klickstufe2 = 1;
    pw.klickpunkt1_x = 10;
    pw.klickpunkt1_y = 10;
    struct Fall {
        double x, y;
        const char* laenge;
        const char* winkel;
    };
    for (const Fall& f : {Fall{60, 10, "Länge: 5.00 m", "Winkel: 0.00°"}, Fall{10, -40, "Länge: 5.00 m", "Winkel: 90.00°"},
                          Fall{-40, 10, "Länge: 5.00 m", "Winkel: 180.00°"}}) {
        pw.klickpunkt2_x = f.x;
        pw.klickpunkt2_y = f.y;
        statustext_punkt2_bilden();
        EXPECT_EQ(text(3), f.laenge);
        EXPECT_EQ(text(4), f.winkel);
    }
}

TEST_F(Statustest, KoordinatenKartesischUndPolar)
{
    pw.funktionsnummer = model::fnr::linie;
    pw.klickstufe1 = 1;
    pw.nullpunkt_x = 10;
    pw.nullpunkt_y = 10;
    pw.klickpunkt1_x = 30;
    pw.klickpunkt1_y = 10;
    // In stage 1 the coordinates come from the first click point, relative to the origin: 30 - 10
    // = 20 units, shown as 2.00 m.
    statustext_kartesisch_bilden();
    EXPECT_EQ(text(1), "X: 2.00 m");
    EXPECT_EQ(text(2), "Y: 0.00 m");
    // Turned by 90 degrees a point right of the origin has X = 0 and a negative Y.
    pw.koordinatendrehung = 90;
    statustext_kartesisch_bilden();
    EXPECT_EQ(text(1), "X: 0.00 m");
    EXPECT_EQ(text(2), "Y: -2.00 m");
    pw.koordinatendrehung = 0;
    pw.klickpunkt1_y = -10;
    pw.klickpunkt1_x = 10;
    // The point (10, -10) lies 20 units straight above the origin (10, 10).
    statustext_polar_bilden();
    EXPECT_EQ(text(1), "Abstand: 2.00 m");
    EXPECT_EQ(text(2), "Winkel: 90.00°");
    // The architect format of the dimension style shows two decimals.
    pw.bemassungseinstellungen.nachkommastellen = 4;
    // The builder takes the number of decimals from the dimension style: 4 comes out as 2, while 3
    // is used as it is and gives the 0.000 below.
    statustext_kartesisch_bilden();
    EXPECT_EQ(picking::pickingwerte.statusnachkommastellen, 2);
    pw.bemassungseinstellungen.nachkommastellen = 3;
    statustext_kartesisch_bilden();
    EXPECT_EQ(text(1), "X: 0.000 m");
}

TEST_F(Statustest, MillimeterUnabhaengigVonDerEinheit)
{
    pw.funktionsnummer = model::fnr::bogenlaenge;
    pw.klickstufe2 = 1;
    // This distance appears unconverted and with a fixed mm although metres are set; run through
    // scale and unit factor it would read 1.25 m.
    picking::pickingwerte.masslinienabstand = 12.5;
    // A leftover coordinate, to show that the builder empties this text for the function.
    pw.statustexte[1] = "X";
    statustext_punkt2_bilden();
    EXPECT_EQ(text(3), "Abstand: 12.50 mm");
    EXPECT_EQ(text(1), "");
}

TEST_F(Statustest, GriffgroesseUndRechteck)
{
    pw.funktionsnummer = model::fnr::griff_rechts_unten;
    // Corners in the order x1, y1, x2, y2: the box is 100 units wide and 50 high. The lower right
    // grip starts at (200, 150), so (100, 100) is the corner that stays fixed.
    pw.auswahlrahmen = {100, 100, 200, 150};
    pw.klickpunkt1_x = 200;
    pw.klickpunkt1_y = 150;
    pw.klickpunkt2_x = 100; // dragged onto the opposite edge
    statustext_punkt2_bilden();
    EXPECT_EQ(text(5), "Größe: 0.00%");
    EXPECT_EQ(text(3), "Breite: 0.00 m");
    // Width and height of the box the drag makes, scaled about the fixed corner.
    pw.klickpunkt2_x = 250;
    // The drag reaches 250 - 100 = 150 units against the former 100, a factor of 1.5. The height
    // follows it: 50 * 1.5 = 75 units, or 7.50 m.
    statustext_punkt2_bilden();
    EXPECT_EQ(text(5), "Größe: 150.00%");
    EXPECT_EQ(text(3), "Breite: 15.00 m");
    EXPECT_EQ(text(4), "Höhe: 7.50 m");

    pw.funktionsnummer = model::fnr::linienkreuz;
    pw.klickpunkt1_x = 0;
    pw.klickpunkt1_y = 0;
    pw.klickpunkt2_x = 10;
    pw.klickpunkt2_y = -20;
    // The first point is the centre of the cross, so distances count twice: 2 * 10 units are 2.00
    // m and 2 * 20 units are 4.00 m. The negative y still gives a positive height.
    statustext_punkt2_bilden();
    EXPECT_EQ(text(3), "Breite: 2.00 m");
    EXPECT_EQ(text(4), "Höhe: 4.00 m");
}

TEST_F(Statustest, BogenwinkelInStufeVier)
{
    pw.funktionsnummer = model::fnr::kreisbogen;
    pw.bogenwinkel[0] = 30;
    // More than a full turn: the text shows 400 - 360 = 40 degrees.
    pw.bogenwinkel[1] = 400;
    statustext_punkt4_bilden();
    // An angle keeps its degree sign past the field's 20 characters.
    EXPECT_EQ(text(3), "Anfangswinkel: 30.00°");
    EXPECT_EQ(text(4), "Endwinkel: 40.00°");
    pw.funktionsnummer = model::fnr::flaeche_ringsegment;
    pw.radius = 10;
    pw.zweitradius = 20;
    statustext_punkt3_bilden();
    EXPECT_EQ(text(3), " Radius 1: 1.00 m");
    EXPECT_EQ(text(5), "Anfangswinkel: 30.00°");
}

TEST_F(Statustest, DrehwinkelUmDieAuswahlmitte)
{
    pw.funktionsnummer = model::fnr::drehen;
    pw.auswahlrahmen = {0, 0, 20, 20};
    pw.klickpunkt1_x = 10;
    pw.klickpunkt1_y = 0;
    // The turning centre is the middle of the selection frame, (10, 10), and the click point lies
    // straight above it. For the line function further down the same call leaves text 3 empty.
    statustext_drehwinkel_bilden();
    EXPECT_EQ(text(3), "Winkel: 90.00°");
    pw.funktionsnummer = model::fnr::linie;
    pw.statustexte[3].clear();
    statustext_drehwinkel_bilden();
    EXPECT_EQ(text(3), "");
}

TEST_F(Statustest, LangeTexteWerdenGekuerzt)
{
    pw.funktionsnummer = model::fnr::linie;
    pw.klickstufe2 = 1;
    // This makes about 100000000.00 m, which with label and unit is 21 characters, one more than
    // the field holds. The cut falls at the end, so the label survives.
    pw.klickpunkt2_x = 1e9;
    statustext_punkt2_bilden();
    EXPECT_EQ(text(3).size(), 20);
    EXPECT_TRUE(text(3).startsWith("Länge: "));
}

TEST_F(Statustest, DrehfeldFolgtFunktion135)
{
    double gezeigt = 0;
    koordinatenanschluesse().drehwinkel_zeigen = [&](double w) { gezeigt = w; };
    pw.funktionsnummer = model::fnr::koordinatensystem_drehen;
    pw.klickpunkt2_x = 0;
    pw.klickpunkt2_y = 10; // straight down: 270 degrees
    statustext_punkt2_bilden();
    // The field gets 270 degrees as -90, and the angle goes to this callback instead of text 3.
    EXPECT_DOUBLE_EQ(gezeigt, -90);
    EXPECT_EQ(text(3), "");
    // The callback above refers to the local variable gezeigt, so it is replaced before that
    // variable goes out of scope.
    koordinatenanschluesse().drehwinkel_zeigen = [](double) {};
}

// The five fields as the status line gets them: which texts the display
// settings and the active stage choose, in the display unit, each cut or
// padded to 20 characters.
TEST_F(Statustest, FuenfFelderNachAnzeigeStufeUndEinheit)
{
    struct Fall {
        const char* name;
        uint8_t koordinaten; // 0 none, 1 cartesian, 2 polar
        uint8_t groessen;
        int stufe; // the active click stage
        int funktion;
        uint8_t einheit;
        double faktor;
        const char* einheitenname;
        std::array<const char*, 5> felder;
    };
    // The loop sets the origin and first point to (10, 10) and the second to (60, -10), 50 units
    // right and 20 up. The distance is sqrt(50 * 50 + 20 * 20) = 53.85 units or 5.39 m, the angle
    // atan(20 / 50) = 21.80 degrees. The diameter of 2 * 1000 units gives a text of 21 characters,
    // which loses its final m.
    const Fall faelle[] = {
        {"kartesisch", 1, 0, 2, model::fnr::linie, 3, 0.001, "m", {"X: 5.00 m", "Y: 2.00 m", "", "", ""}},
        {"polar", 2, 0, 2, model::fnr::linie, 3, 0.001, "m", {"Abstand: 5.39 m", "Winkel: 21.80°", "", "", ""}},
        {"nur Groessen", 0, 1, 2, model::fnr::linie, 3, 0.001, "m", {"", "", "Länge: 5.39 m", "Winkel: 21.80°", ""}},
        {"beides", 1, 1, 2, model::fnr::linie, 3, 0.001, "m",
         {"X: 5.00 m", "Y: 2.00 m", "Länge: 5.39 m", "Winkel: 21.80°", ""}},
        {"Zentimeter", 1, 1, 2, model::fnr::linie, 2, 0.1, "cm",
         {"X: 500.00 cm", "Y: 200.00 cm", "Länge: 538.52 cm", "Winkel: 21.80°", ""}},
        {"Millimeter", 2, 0, 2, model::fnr::linie, 1, 1, "mm", {"Abstand: 5385.16 mm", "Winkel: 21.80°", "", "", ""}},
        // Stage 1 shows a size only while turning; the coordinates follow the first point.
        {"Stufe 1", 1, 1, 1, model::fnr::linie, 3, 0.001, "m", {"X: 0.00 m", "Y: 0.00 m", "", "", ""}},
        {"keine Stufe", 0, 1, 0, model::fnr::linie, 3, 0.001, "m", {"", "", "", "", ""}},
        {"gekuerzt", 0, 1, 2, model::fnr::kreis_durchmesser, 3, 0.001, "m", {"", "", "Durchmesser: 200.00 ", "", ""}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        pw.koordinatenanzeige = f.koordinaten;
        pw.groessenangaben = f.groessen;
        pw.klickstufe1 = f.stufe == 1;
        pw.klickstufe2 = f.stufe == 2;
        pw.funktionsnummer = f.funktion;
        pw.einheit = f.einheit;
        pw.einheitenfaktor = f.faktor;
        pw.einheitenname = f.einheitenname;
        pw.nullpunkt_x = pw.nullpunkt_y = 10;
        pw.klickpunkt1_x = pw.klickpunkt1_y = 10;
        pw.klickpunkt2_x = 60;
        pw.klickpunkt2_y = -10;
        pw.radius = 1000;
        // A leftover that none of the rows expects, so a field carried over from an earlier call
        // would be noticed.
        pw.statustexte[5] = "vom letzten Mal";
        const auto felder = statusfelder_bilden();
        ASSERT_TRUE(felder);
        for (size_t i = 0; i < 5; ++i) {
            // leftJustified pads to 20 characters but does not cut, so a text that is too long has
            // to stand in the table already cut.
            EXPECT_EQ((*felder)[i], QString(f.felder[i]).leftJustified(20)) << i + 1;
        }
    }
}

TEST_F(Statustest, StatuszeileNurMitKoordinatenOderGroessen)
{
    pw.koordinatenanzeige = 0;
    pw.groessenangaben = 0;
    pw.statustexte[1] = "bleibt";
    // With both switches off the result is empty and the stored texts are not touched.
    EXPECT_FALSE(statusfelder_bilden());
    EXPECT_EQ(text(1), "bleibt");

    pw.koordinatenanzeige = 1;
    pw.funktionsnummer = model::fnr::linie;
    pw.klickstufe1 = 1;
    pw.nullpunkt_x = pw.nullpunkt_y = 0;
    pw.klickpunkt1_x = 20;
    pw.klickpunkt1_y = -10;
    const auto felder = statusfelder_bilden();
    ASSERT_TRUE(felder);
    // Two blanks before the first field, three before each further one.
    EXPECT_EQ(statuszeile(*felder),
              "  X: 2.00 m" + QString(11 + 3, ' ') + "Y: 1.00 m" + QString(11, ' ') + QString(3 * 23, ' '));
}
