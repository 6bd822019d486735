// Typed coordinates: the panel set-up per function and stage, the fields
// following the mouse, and typed points driving a stage exactly like a click.

#include "model/funktionen.h"
#include "testumgebung.h"

#include <cmath>
#include <vector>

#include "model/programmwerte.h"
#include "model/werkzeugfamilien.h"
#include "picking/koordinaten.h"

using model::pw;
using model::Tfamilie;
using namespace picking;

namespace {

// What a fake family handler saw when it was called.
struct Aufruf {
    char art;     // 'k' press, 'b' move
    int stufe;
    int x, y;
    double kx, ky; // the stage's input point at the call
    uint8_t aktiv; // koordinateneingabe_aktiv
};
// The handlers are free functions without access to the fixture, so they log here. Entries stand
// in call order, and SetUp empties the list.
std::vector<Aufruf> aufrufe;

// Returns a reference to the pw field itself. Any stage other than 1 to 3 ends at the fourth
// point.
double& kp_x(int s) { return s == 1 ? pw.klickpunkt1_x : s == 2 ? pw.klickpunkt2_x : s == 3 ? pw.klickpunkt3_x : pw.klickpunkt4_x; }
double& kp_y(int s) { return s == 1 ? pw.klickpunkt1_y : s == 2 ? pw.klickpunkt2_y : s == 3 ? pw.klickpunkt3_y : pw.klickpunkt4_y; }

// A family that advances one stage per press, as the line tools do.
template <int S>
void klick(const model::Tklick& k)
{
    // Logs before the stage changes. The active flag has to be caught here, because it is back at
    // 0 once the typed input has been carried out.
    aufrufe.push_back({'k', S, k.x, k.y, k.px, k.py, pw.koordinateneingabe_aktiv});
    // Clearing all four flags first keeps at most one stage active. After stage 4 none is set, so
    // the sequence ends there.
    pw.klickstufe1 = pw.klickstufe2 = pw.klickstufe3 = pw.klickstufe4 = 0;
    if (S == 1) pw.klickstufe2 = 1;
    if (S == 2) pw.klickstufe3 = 1;
    if (S == 3) pw.klickstufe4 = 1;
}
template <int S>
void bewegung(int x, int y)
{
    // The move handler receives only whole pixels, so the exact point is read from the pw fields
    // of its stage.
    aufrufe.push_back({'b', S, x, y, kp_x(S), kp_y(S), pw.koordinateneingabe_aktiv});
}

void familie_anmelden(Tfamilie f)
{
    // A reference into the global table: the assignments below register the handlers for the whole
    // program until the entry is emptied again.
    auto& e = model::werkzeugfamilie(f);
    // The index is the stage number, so klick<1> sits in slot 1, and slots 0 and 5 stay null.
    e.klick = {nullptr, klick<1>, klick<2>, klick<3>, klick<4>, nullptr};
    e.bewegung = {nullptr, bewegung<1>, bewegung<2>, bewegung<3>, bewegung<4>, nullptr};
}

// Starts each test at stage 1 of the line tool with round numbers for all conversions. World is
// view times zoom plus offset, and typed y counts upwards while world y grows downwards. Typed
// (10, 20) is therefore world (100 + 10, 200 - 20) = (110, 180), and view ((110 - 10) / 2, (180 -
// 20) / 2) = (50, 80).
class Koordinatentest : public Testumgebung {
protected:
    // Some tests call this again between their cases, so whatever one case may change and the next
    // relies on has to be set here.
    void SetUp() override
    {
        Testumgebung::SetUp();
        aufrufe.clear();
        // All three entries are emptied, but only two get handlers below. The construction family
        // stays empty for the test of a function without a handler.
        for (Tfamilie f : {Tfamilie::linien, Tfamilie::flaechen, Tfamilie::konstruktion})
            model::werkzeugfamilie(f) = {};
        familie_anmelden(Tfamilie::linien);
        familie_anmelden(Tfamilie::flaechen);
        pw.zoomfaktor = 2;
        pw.versatz_x = 10;
        pw.versatz_y = 20;
        pw.nullpunkt_x = 100;
        pw.nullpunkt_y = 200;
        pw.massstab = 1;
        pw.einheitenfaktor = 1;
        pw.einheit = 1;
        pw.einheitenname = "mm";
        pw.funktionsnummer = model::fnr::linie;
        pw.klickstufe1 = 1;
    }
    void TearDown() override
    {
        // The table outlives the fixture, so the test handlers are taken out before another test
        // can reach them.
        for (Tfamilie f : {Tfamilie::linien, Tfamilie::flaechen}) model::werkzeugfamilie(f) = {};
        Testumgebung::TearDown();
    }
    static Tpunktgruppe& gruppe(int i) { return koordinatenpanel.gruppen[size_t(i)]; }
    // Fills the panel's data only; nothing is converted or called until the test carries out the
    // input or asks for the preview.
    static void tippen(int i, const QString& x, const QString& y, bool relativ, bool polar = false)
    {
        gruppe(i).x.text = x;
        gruppe(i).y.text = y;
        gruppe(i).relativ = relativ;
        gruppe(i).polar = polar;
    }
    // World point of a view point.
    static double welt_x(double v) { return v * pw.zoomfaktor + pw.versatz_x; }
    static double welt_y(double v) { return v * pw.zoomfaktor + pw.versatz_y; }
};

} // namespace

// The second point is relative, so it depends on the reference point left by the first; the two
// inputs cannot change places.
TEST_F(Koordinatentest, AbsoluterUndRelativerPunktTreibenDieStufenWieKlicks)
{
    tippen(1, "10", "20", false);
    koordinateneingabe_ausfuehren();
    ASSERT_EQ(aufrufe.size(), 1u);
    EXPECT_EQ(aufrufe[0].art, 'k');
    EXPECT_EQ(aufrufe[0].stufe, 1);
    EXPECT_EQ(aufrufe[0].aktiv, 1);
    EXPECT_EQ(pw.koordinateneingabe_aktiv, 0);
    // World (110, 180) is view (50, 80); the handler gets the rounded point.
    EXPECT_DOUBLE_EQ(aufrufe[0].kx, 50);
    EXPECT_DOUBLE_EQ(aufrufe[0].ky, 80);
    EXPECT_EQ(aufrufe[0].x, 50);
    EXPECT_EQ(aufrufe[0].y, 80);
    // The reference point follows (world / zoom).
    EXPECT_DOUBLE_EQ(pw.referenzpunkt_x * pw.zoomfaktor, 110);
    EXPECT_DOUBLE_EQ(pw.referenzpunkt_y * pw.zoomfaktor, 180);
    // The panel moved on to group 2.
    EXPECT_FALSE(gruppe(1).x.aktiv);
    EXPECT_TRUE(gruppe(2).x.aktiv);

    tippen(2, "10", "0", true);
    koordinateneingabe_ausfuehren();
    ASSERT_EQ(aufrufe.size(), 2u);
    EXPECT_EQ(aufrufe[1].stufe, 2);
    // For this relative point the whole-number x is expected to be 0, while the exact point
    // carries the position: world 120 is view (120 - 10) / 2 = 55.
    EXPECT_EQ(aufrufe[1].x, 0);
    EXPECT_DOUBLE_EQ(welt_x(aufrufe[1].kx), 120);
    EXPECT_DOUBLE_EQ(welt_y(aufrufe[1].ky), 180);
}

TEST_F(Koordinatentest, DrehungUndPolareingabe)
{
    // wx and wy are the expected world point; x and y are texts because the conversion takes what
    // was typed.
    struct Fall {
        float drehung;
        const char* x;
        const char* y;
        bool relativ, polar;
        double wx, wy;
    };
    // Reference point at world (110, 180), origin at (100, 200).
    const Fall faelle[] = {
        {90, "10", "0", true, false, 110, 170},                                   // runs up on screen
        {0, "5", "90", false, true, 100, 195},                                    // 5 above the origin
        {30, "5", "90", false, true, 100 + 5 * std::cos(120 * M_PI / 180), 200 - 5 * std::sin(120 * M_PI / 180)},
        {0, "3", "4", true, false, 113, 176},
        {0, "-3", "4", false, false, 97, 196},
    };
    // With a rotation of 30 the typed angle 90 becomes 120 degrees, which gives about (97.5,
    // 195.67). The unrotated relative case is plain addition: 110 + 3 and 180 - 4.
    for (const Fall& f : faelle) {
        SetUp();
        // The reference point is stored as world divided by zoom, without the scroll offset: 110 /
        // 2 = 55, whereas the view coordinate would be 50.
        pw.referenzpunkt_x = 110 / pw.zoomfaktor;
        pw.referenzpunkt_y = 180 / pw.zoomfaktor;
        pw.koordinatendrehung = f.drehung;
        double wx = 0, wy = 0;
        eingabepunkt_umrechnen(f.x, f.y, f.relativ, f.polar, wx, wy);
        EXPECT_NEAR(wx, f.wx, 1e-5) << f.drehung << " " << f.x << "," << f.y;
        EXPECT_NEAR(wy, f.wy, 1e-5) << f.drehung << " " << f.x << "," << f.y;
    }
}

TEST_F(Koordinatentest, MassstabUndEinheitWirkenAufDieLaenge)
{
    // 1:50 in cm: 10 cm real is 100 mm real, 2 mm on paper.
    pw.massstab = 50;
    // The factor counts units per millimetre, so the length is divided by it: 10 / 0.1 = 100, then
    // 100 / 50 = 2, added to the origin at 100.
    pw.einheitenfaktor = 0.1;
    double wx = 0, wy = 0;
    eingabepunkt_umrechnen("10", "0", false, false, wx, wy);
    EXPECT_NEAR(wx, 102, 1e-9);
}

TEST_F(Koordinatentest, FormelnUndGrenzenImFeld)
{
    // A formula is evaluated and its result written back to the field. The comma is a decimal
    // sign, so y lands at 200 - 1.5 = 198.5.
    tippen(1, "2*3", "1,5", false);
    koordinateneingabe_ausfuehren();
    EXPECT_EQ(gruppe(1).x.text, "6");
    ASSERT_EQ(aufrufe.size(), 1u);
    EXPECT_DOUBLE_EQ(welt_x(aufrufe[0].kx), 106);
    EXPECT_DOUBLE_EQ(welt_y(aufrufe[0].ky), 198.5);
    // The first input moved the tool to stage 2 and left a log entry; both must go before group 1
    // can be tested again.
    SetUp();
    // 20000 is cut to 10000, in the field as well as in the point: 100 + 10000 = 10100.
    tippen(1, "20000", "-3", false);
    koordinateneingabe_ausfuehren();
    EXPECT_EQ(gruppe(1).x.text, "10000");
    ASSERT_EQ(aufrufe.size(), 1u);
    EXPECT_DOUBLE_EQ(welt_x(aufrufe[0].kx), 10100);
}

// A field of the stage that holds no number makes nothing: the handler is
// not called, a message names the field, the typed texts stay.
TEST_F(Koordinatentest, KeineZahlImFeldMachtNichts)
{
    // Only the first pair has its bad text in y. The others fail in x: a number too large for a
    // double, empty or blank text, an unfinished formula, and a number with both point and comma.
    const std::pair<const char*, const char*> faelle[] = {
        {"10", "abc"}, {"1e400", "5"}, {"", "5"}, {"  ", "5"}, {"2*", "5"}, {"1.234,5", "5"}};
    for (const auto& [x, y] : faelle) {
        SCOPED_TRACE(std::string(x) + " | " + y);
        SetUp();
        // Emptied for each pair, so that the count of one below belongs to this input alone.
        meldungen.clear();
        tippen(1, x, y, false);
        Tfeldort falsch;
        EXPECT_FALSE(koordinateneingabe_ausfuehren(&falsch));
        EXPECT_TRUE(aufrufe.empty());
        EXPECT_EQ(pw.klickstufe1, 1);
        EXPECT_EQ(gruppe(1).x.text, x);
        EXPECT_EQ(gruppe(1).y.text, y);
        EXPECT_EQ(falsch.gruppe, 1);
        // The flag tells which field of the group is wrong: false for the pair with the valid "10"
        // in x, true for the rest.
        EXPECT_EQ(falsch.x, QString::fromLatin1(x).trimmed() != "10");
        ASSERT_EQ(meldungen.size(), 1u);
        EXPECT_TRUE(meldungen[0].text.contains("Bitte geben Sie eine Zahl")) << meldungen[0].text.toStdString();
    }
}

TEST_F(Koordinatentest, KreisradiusNurAusDemErstenFeld)
{
    pw.funktionsnummer = model::fnr::kreis;
    pw.klickstufe1 = 0;
    pw.klickstufe2 = 1;
    // A marker value: the check below that it is still 7 shows that a typed radius does not move
    // the second point.
    pw.klickpunkt2_x = 7;
    koordinateneingabe_einrichten();
    EXPECT_FALSE(gruppe(2).y.sichtbar);
    EXPECT_EQ(gruppe(2).x_beschriftung, "r:");
    EXPECT_FALSE(gruppe(2).kaesten_sichtbar);
    EXPECT_EQ(gruppe(2).titel, "2.) Radius");
    EXPECT_EQ(koordinatenpanel.knoepfe_links, 332);
    // The 99 and the relative tick belong to controls that are hidden at this stage, and they must
    // not influence the radius.
    tippen(2, "8", "99", true);
    koordinateneingabe_ausfuehren();
    EXPECT_DOUBLE_EQ(pw.radius_x, 4); // 8 mm at zoom 2
    EXPECT_DOUBLE_EQ(pw.radius_y, 4);
    EXPECT_EQ(pw.klickpunkt2_x, 7);
    ASSERT_EQ(aufrufe.size(), 1u);
    EXPECT_EQ(aufrufe[0].stufe, 2);
}

TEST_F(Koordinatentest, BogenwinkelMitUeberlauf)
{
    pw.funktionsnummer = model::fnr::kreisbogen;
    pw.klickstufe1 = 0;
    pw.klickstufe3 = 1;
    pw.klickpunkt1_x = 100;
    pw.klickpunkt1_y = 100;
    pw.radius_x = pw.radius_y = 20;
    // The end angle is smaller than the start angle, so a full turn is added to it: 90 + 360 =
    // 450.
    tippen(3, "270", "90", false);
    koordinateneingabe_ausfuehren();
    EXPECT_FLOAT_EQ(pw.bogenwinkel[0], 270);
    EXPECT_FLOAT_EQ(pw.bogenwinkel[1], 450);
    ASSERT_EQ(aufrufe.size(), 1u);
    EXPECT_EQ(aufrufe[0].stufe, 3);
    // The handler gets the point of the circle at the start angle: straight down.
    EXPECT_EQ(aufrufe[0].x, 100);
    // Angles run counter-clockwise while y grows downwards: 100 - 20 * sin(270°) = 120.
    EXPECT_EQ(aufrufe[0].y, 120);
}

TEST_F(Koordinatentest, VierterPunktEinerBezierkurve)
{
    pw.funktionsnummer = model::fnr::bezierkurve;
    pw.klickstufe1 = 0;
    pw.klickstufe4 = 1;
    // The fourth point is typed into group 3 although stage 4 is active, so group and stage number
    // differ here.
    tippen(3, "0", "0", false);
    koordinateneingabe_ausfuehren();
    ASSERT_EQ(aufrufe.size(), 1u);
    EXPECT_EQ(aufrufe[0].stufe, 4);
    EXPECT_DOUBLE_EQ(welt_x(aufrufe[0].kx), 100);
    EXPECT_DOUBLE_EQ(welt_y(aufrufe[0].ky), 200);
}

TEST_F(Koordinatentest, FunktionOhneHandlerSetztNurDenPunkt)
{
    // The typed point still becomes the reference point without a handler: 100 + 1 = 101 and 200 -
    // 2 = 198.
    pw.funktionsnummer = model::fnr::hilfslinie_horizontal;
    tippen(1, "1", "2", false);
    koordinateneingabe_ausfuehren();
    EXPECT_TRUE(aufrufe.empty());
    EXPECT_DOUBLE_EQ(pw.referenzpunkt_x * pw.zoomfaktor, 101);
    EXPECT_DOUBLE_EQ(pw.referenzpunkt_y * pw.zoomfaktor, 198);
}

TEST_F(Koordinatentest, VorschauRuftDenBewegungshandler)
{
    tippen(1, "10", "20", false);
    // The preview converts the fields like the real input, but it calls the move handler and
    // leaves the active flag at 0.
    koordinateneingabe_vorschau_zeigen();
    ASSERT_EQ(aufrufe.size(), 1u);
    EXPECT_EQ(aufrufe[0].art, 'b');
    EXPECT_EQ(aufrufe[0].x, 50);
    EXPECT_EQ(aufrufe[0].y, 80);
    EXPECT_EQ(aufrufe[0].aktiv, 0);
    EXPECT_EQ(gruppe(1).x.text, "10");
    // An empty field leaves the last preview as it is.
    gruppe(1).y.text.clear();
    koordinateneingabe_vorschau_zeigen();
    EXPECT_EQ(aufrufe.size(), 1u);
}

TEST_F(Koordinatentest, PanelNachFunktionUndStufe)
{
    pw.funktionsnummer = model::fnr::markieren;
    koordinateneingabe_einrichten();
    EXPECT_TRUE(koordinatenpanel.sichtbar);
    EXPECT_EQ(gruppe(1).titel, "Selektieren");
    EXPECT_TRUE(gruppe(1).nur_maus);
    EXPECT_FALSE(gruppe(2).sichtbar);
    EXPECT_FALSE(koordinatenpanel.knoepfe_sichtbar);
    EXPECT_EQ(koordinatenpanel.knoepfe_links, 168);

    pw.funktionsnummer = model::fnr::bezierkurve;
    pw.klickstufe1 = 0;
    pw.klickstufe3 = 1;
    koordinateneingabe_einrichten();
    EXPECT_EQ(gruppe(3).titel, "3. Stützpunkte setzen");
    EXPECT_TRUE(gruppe(3).nur_maus);
    EXPECT_FALSE(koordinatenpanel.ok_aktiv);
    // The stage flags stay as they are; the change of function alone makes OK available again.
    pw.funktionsnummer = model::fnr::linie;
    koordinateneingabe_einrichten();
    EXPECT_TRUE(koordinatenpanel.ok_aktiv);

    // Ticking "polar" in group 2 changes its captions at once.
    gruppe(2).polar = true;
    gruppe(2).relativ = false;
    // Captions are worked out during set-up, so it has to run after each change of a tick. Capital
    // D stands for the absolute distance, small d for the relative one.
    koordinateneingabe_einrichten();
    EXPECT_EQ(gruppe(2).x_beschriftung, "D:");
    EXPECT_EQ(gruppe(2).y_beschriftung, "Phi:");
    gruppe(2).relativ = true;
    koordinateneingabe_einrichten();
    EXPECT_EQ(gruppe(2).x_beschriftung, "d:");

    // A click that only placed the reference point suspends snapping.
    pw.klickstufe3 = 0;
    pw.klickstufe1 = 1;
    pw.referenz_geklickt1 = 1;
    koordinateneingabe_einrichten();
    EXPECT_EQ(pw.grenzenlos, 1);
}

TEST_F(Koordinatentest, FelderFolgenDerMausAusserBeimTippen)
{
    pw.klickstufe1 = 0;
    pw.klickstufe2 = 1;
    gruppe(2).relativ = false;
    pw.klickpunkt2_x = 50; // world (110, 180)
    pw.klickpunkt2_y = 80;
    koordinateneingabe_werte_aktualisieren();
    // The display reverses the input: world (110, 180) minus the origin (100, 200), with y turned
    // round, gives 10 and 20.
    EXPECT_EQ(gruppe(2).x.text, "10.0");
    EXPECT_EQ(gruppe(2).y.text, "20.0");
    // The measuring tools keep their second point as view pixels as well.
    pw.funktionsnummer = model::fnr::strecke_messen;
    // Slots 3 and 4 hold x and y of the second measuring point.
    pw.messpunkte[3] = 50;
    pw.messpunkte[4] = 80;
    koordinateneingabe_werte_aktualisieren();
    EXPECT_EQ(gruppe(2).x.text, "10.0");
    EXPECT_EQ(gruppe(2).y.text, "20.0");
    // A circle shows the radius the tool follows (view pixels times zoom).
    pw.funktionsnummer = model::fnr::kreis;
    pw.radius = 12.5;
    koordinateneingabe_werte_aktualisieren();
    EXPECT_EQ(gruppe(2).x.text, "25.0");
    pw.funktionsnummer = model::fnr::linie;
    pw.einheitenname = "cm";
    pw.einheitenfaktor = 0.1;
    koordinateneingabe_werte_aktualisieren();
    // The number of decimals follows the unit: the same 10 mm reads 10.0 in mm, 1.00 in cm and
    // 0.010 in m.
    EXPECT_EQ(gruppe(2).x.text, "1.00");
    pw.einheitenname = "m";
    pw.einheitenfaktor = 0.001;
    koordinateneingabe_werte_aktualisieren();
    EXPECT_EQ(gruppe(2).x.text, "0.010");
    gruppe(2).x.fokus = true;
    gruppe(2).x.text = "7";
    // The new point is world (130, 200) and would change both fields, so unchanged texts prove
    // that the focus in x holds back the whole group.
    pw.klickpunkt2_x = 60;
    pw.klickpunkt2_y = 90;
    koordinateneingabe_werte_aktualisieren();
    EXPECT_EQ(gruppe(2).x.text, "7");
    EXPECT_EQ(gruppe(2).y.text, "0.020"); // neither field of the group is touched
    // Polar: distance and angle from the origin.
    gruppe(2).x.fokus = false;
    // With the focus gone, the group follows the mouse again.
    gruppe(2).polar = true;
    pw.einheitenname = "mm";
    pw.einheitenfaktor = 1;
    pw.klickpunkt2_x = 45; // world (100, 180): 20 above the origin
    pw.klickpunkt2_y = 80;
    koordinateneingabe_werte_aktualisieren();
    EXPECT_EQ(gruppe(2).x.text, "20.0");
    EXPECT_EQ(gruppe(2).y.text, "90.0");
}
