// The filled-element family driven as the drawing surface drives it: the fill
// attributes of a new area, the shapes of two, three and four points, the
// collected polygon and spline areas, and texture assignment.

#include "werkzeugtest.h"

#include "model/anschluesse.h"
#include "model/objektspeicher.h"
#include "tools/flaechen.h"
#include "tools/werkzeugwerte.h"

using namespace model;

namespace {

// Fixture for the filled areas: a test starts a function by number, clicks in view coordinates and
// reads the record that results. Tests with several cases call SetUp again to begin each with an
// empty drawing, so SetUp must stay repeatable without a TearDown in between.
class Flaechen : public Werkzeugtest {
protected:
    void SetUp() override
    {
        Werkzeugtest::SetUp();
        familienart = Tfamilie::flaechen;
        // Registers the family's handlers, through which the clicks of a test reach the tools.
        tools::flaechen_anmelden();
        pw.flaechenfarbe = 0x00AA00;
        pw.fuellmodus = 1;
        // Supplies a fixed hatch name, so that a hatched area can be told from a plain one by a
        // name that isn't empty.
        anschluesse().schraffur_holen = [] { return QStringLiteral("ziegel"); };
    }

    // Expects exactly one new element, a polygon. Otherwise it hands out an empty record, so the
    // test fails on its values instead of following a null pointer. The record is returned by
    // reference, not copied.
    static const Tpolygondaten& einziges_polygon()
    {
        const auto a = aktuelle();
        EXPECT_EQ(a.size(), 1u);
        static Tpolygondaten leer;
        const Tpolygondaten* p = a.size() == 1 ? polygon_datensatz(a[0]) : nullptr;
        return p ? *p : leer;
    }
    // The same for circles, ellipses and arcs, which share one kind of record.
    static const tbogendaten& einziger_bogen()
    {
        const auto a = aktuelle();
        EXPECT_EQ(a.size(), 1u);
        static tbogendaten leer;
        const tbogendaten* b = a.size() == 1 ? bogen_datensatz(a[0]) : nullptr;
        return b ? *b : leer;
    }
    // Vertex i back in view coordinates.
    static std::pair<double, double> ecke(const Tpolygondaten& p, int i)
    {
        // Inverts the test view, which doubles a coordinate and adds 100 in x and 50 in y: a
        // stored x of 300 is 100 in the view.
        return {(p.x[size_t(i)] - 100) / 2, (p.y[size_t(i)] - 50) / 2};
    }
};

} // namespace

// Each case draws the same rectangle with other settings. By the table, modes 2 and 3 hatch, while
// 2, 4 and 6 set the outline. An angle that isn't a number becomes 0 and the hatch stays.
TEST_F(Flaechen, NewAreasCarryTheFillAttributes)
{
    struct Fall {
        const char* name;
        uint8_t fuellmodus, transparent, stufe;
        QString winkeltext;
        bool schraffur;
        // The expected transparency falls as the stage rises: 230 at 2, 128 at 10 and 1 at 20. It
        // ends at 1, not 0, and 0 is also what an area gets with transparency off.
        uint8_t rand, transparenz;
        float winkel;
    } faelle[] = {
        {"plain", 1, 0, 10, "30", false, 0, 0, 0},
        {"plain with outline", 4, 0, 10, "30", false, 1, 0, 0},
        {"hatch", 3, 0, 10, "30", true, 0, 0, 30},
        {"hatch with outline", 2, 0, 10, "30", true, 1, 0, 30},
        {"hatch angle no number", 3, 0, 10, "abc", true, 0, 0, 0},
        {"transparent at 0", 1, 1, 0, "0", false, 0, 0, 0},
        {"transparent at 2", 1, 1, 2, "0", false, 0, 230, 0},
        {"transparent at 10", 4, 1, 10, "0", false, 1, 128, 0},
        {"transparent at 20", 1, 1, 20, "0", false, 0, 1, 0},
        {"texture mode without a texture", 6, 0, 10, "0", false, 1, 0, 0},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        // Without a fresh start the areas would add up, and the check for a single polygon and for
        // undo step 1 would fail from the second case on.
        SetUp();
        pw.fuellmodus = f.fuellmodus;
        pw.flaechen_transparent = f.transparent;
        pw.transparenzstufe = f.stufe;
        tools::werkzeugwerte.schraffurwinkel_text = f.winkeltext;
        starten(16);
        klicks({{100, 100}, {160, 140}});
        const Tpolygondaten& p = einziges_polygon();
        // The record holds the line style negated, which sets a filled area apart; the current
        // style in pw must stay positive.
        EXPECT_EQ(p.linienstil, -2);
        EXPECT_EQ(pw.aktueller_linienstil, 2);
        EXPECT_EQ(p.farbe, 0x00AA00u);
        // The hatch has a colour of its own and doesn't take over the fill colour.
        EXPECT_EQ(p.schraffur.schraffurfarbe, 0x123456u);
        EXPECT_EQ(p.schraffur.schraffurname.isEmpty(), !f.schraffur);
        EXPECT_FLOAT_EQ(p.schraffur.schraffurwinkel, f.winkel);
        EXPECT_EQ(p.schraffur.rand, f.rand);
        EXPECT_EQ(p.schraffur.transparenz, f.transparenz);
        // 0 means no texture, also in the texture mode when none is there to use.
        EXPECT_EQ(p.schraffur.texturnummer, 0);
        // One area makes one undo step, and the element carries its number.
        EXPECT_EQ(pw.undoschritt, 1);
        EXPECT_EQ(undoschritt_lesen(aktuelle()[0]), 1);
        EXPECT_TRUE(bildschirm_leer());
    }
}

TEST_F(Flaechen, TwoPointShapes)
{
    // Rectangle by corners and by centre: four corners and the first again.
    struct Fall {
        // For 51 the first click is the centre: (160, 140) lies 60 and 40 away from (100, 100), so
        // the corners are at 40 and 160 in x and at 60 and 140 in y. The list starts at the
        // clicked corner.
        int funktion;
        std::vector<std::pair<double, double>> ecken;
    } faelle[] = {
        {16, {{100, 100}, {160, 100}, {160, 140}, {100, 140}}},
        {51, {{160, 140}, {160, 60}, {40, 60}, {40, 140}}},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.funktion);
        SetUp();
        starten(f.funktion);
        klicks({{100, 100}, {160, 140}});
        const Tpolygondaten& p = einziges_polygon();
        ASSERT_EQ(p.anzahl, 5);
        for (int i = 0; i < 5; ++i) {
            // The index modulo 4 compares the fifth vertex with the first corner, which closes the
            // outline.
            EXPECT_DOUBLE_EQ(ecke(p, i).first, f.ecken[size_t(i % 4)].first);
            EXPECT_DOUBLE_EQ(ecke(p, i).second, f.ecken[size_t(i % 4)].second);
        }
    }

    // 17 takes centre and rim: 30 and 40 apart make a radius of 50. 52 takes the ends of a
    // diameter, so the centre is halfway at (130, 140). 18 takes centre and half axes, 32 two
    // corners of the enclosing box, which gives centre (130, 120) with 30 and 20.
    struct Kreisfall {
        int funktion;
        std::pair<int, int> p2;
        double mx, my, rx, ry;
    } kreise[] = {{17, {130, 140}, 100, 100, 50, 50},
                  {52, {160, 180}, 130, 140, 50, 50},
                  {18, {160, 140}, 100, 100, 60, 40},
                  {32, {160, 140}, 130, 120, 30, 20}};
    for (const auto& f : kreise) {
        SCOPED_TRACE(f.funktion);
        SetUp();
        starten(f.funktion);
        klicks({{100, 100}, f.p2});
        const tbogendaten& b = einziger_bogen();
        EXPECT_DOUBLE_EQ(b.mx, wx(f.mx));
        EXPECT_DOUBLE_EQ(b.my, wy(f.my));
        // Lengths are only scaled by 2; the offset of the view applies to points.
        EXPECT_DOUBLE_EQ(b.rx, 2 * f.rx);
        EXPECT_DOUBLE_EQ(b.ry, 2 * f.ry);
        EXPECT_EQ(b.linienstil, -2);
        EXPECT_TRUE(bildschirm_leer());
    }
}

TEST_F(Flaechen, RegularPolygonByInnerCircle)
{
    tools::werkzeugwerte.flaechen_eckenzahl = 3;
    // With this setting the second click gives the inner circle. For a triangle the corners lie at
    // 10 / cos 60°, which is 20 from the centre.
    pw.gefuelltes_vieleck_definition = 1;
    starten(37);
    klicks({{200, 150}, {210, 150}});
    const Tpolygondaten& p = einziges_polygon();
    ASSERT_EQ(p.anzahl, 4);
    for (int i = 0; i < 3; ++i) {
        auto [x, y] = ecke(p, i);
        EXPECT_NEAR(std::hypot(x - 200, y - 150), 20, 1e-9);
    }
    // The midpoint of an edge lies on the second point.
    bool mitte = false;
    // The last edge runs from vertex 2 to vertex 3, the repeated first corner, so no wrap of the
    // index is needed.
    for (int i = 0; i < 3; ++i) {
        auto [ax, ay] = ecke(p, i);
        auto [bx, by] = ecke(p, i + 1);
        mitte = mitte || std::hypot((ax + bx) / 2 - 210, (ay + by) / 2 - 150) < 1e-9;
    }
    EXPECT_TRUE(mitte);
}

TEST_F(Flaechen, ThreePointPolygons)
{
    // The parallelogram's fourth corner is first plus third minus second: (130, 150). The cone
    // mirrors the third point at the middle of the base, x = 150, so 180 becomes 120.
    struct Fall {
        const char* name;
        int funktion;
        std::vector<std::pair<int, int>> klicks;
        std::vector<std::pair<double, double>> ecken;
    } faelle[] = {
        {"parallelogram", 49, {{100, 100}, {200, 100}, {230, 150}}, {{100, 100}, {200, 100}, {230, 150}, {130, 150}}},
        {"cone", 50, {{100, 100}, {200, 100}, {180, 150}}, {{100, 100}, {200, 100}, {180, 150}, {120, 150}}},
        // Unrotated: equal offsets make the base edge vertical.
        {"parallelogram, vertical base", 49, {{100, 100}, {130, 130}, {160, 200}},
         {{100, 100}, {100, 130}, {160, 200}, {160, 170}}},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        SetUp();
        starten(f.funktion);
        for (auto [x, y] : f.klicks) klick(x, y);
        const Tpolygondaten& p = einziges_polygon();
        ASSERT_EQ(p.anzahl, 5);
        for (int i = 0; i < 5; ++i) {
            EXPECT_NEAR(ecke(p, i).first, f.ecken[size_t(i % 4)].first, 1e-9);
            EXPECT_NEAR(ecke(p, i).second, f.ecken[size_t(i % 4)].second, 1e-9);
        }
        EXPECT_TRUE(bildschirm_leer());
    }
}

TEST_F(Flaechen, RingStarAndRingSegment)
{
    starten(23);
    klicks({{200, 150}, {240, 150}});
    bewegen(200, 170);
    klick(220, 150); // 20 from the centre
    {
        const Tpolygondaten& p = einziges_polygon();
        // 361 vertices outside, 361 inside and one to close make 723, so index 361 is the first of
        // the inner circle.
        EXPECT_EQ(p.anzahl, 723);
        auto [x0, y0] = ecke(p, 0);
        EXPECT_NEAR(x0, 200, 1e-9);
        EXPECT_NEAR(y0, 190, 1e-9); // straight below the centre
        auto [xi, yi] = ecke(p, 361);
        EXPECT_NEAR(std::hypot(xi - 200, yi - 150), 20, 1e-9);
    }
    EXPECT_TRUE(bildschirm_leer());

    // The ring's inner radius follows the cursor in whole view units.
    SetUp();
    starten(23);
    klicks({{100, 100}, {160, 100}});
    pw.koordinateneingabe_aktiv = 1; // the typed point is taken as it is
    // 20.6 from the centre is rounded to 21.
    pw.klickpunkt3_x = 120.6;
    pw.klickpunkt3_y = 100;
    bewegen(121, 100);
    EXPECT_DOUBLE_EQ(pw.zweitradius, 21);
    pw.koordinateneingabe_aktiv = 0;

    SetUp();
    tools::werkzeugwerte.flaechen_eckenzahl = 5;
    starten(48);
    klicks({{200, 150}, {200, 90}, {220, 150}});
    {
        const Tpolygondaten& p = einziges_polygon();
        // Five tips and five inner corners alternate, and the repeated first tip makes 11. Vertex
        // 0 is the tip at the second click, vertex 1 an inner corner at the third click's distance
        // of 20.
        ASSERT_EQ(p.anzahl, 11);
        auto [x0, y0] = ecke(p, 0);
        EXPECT_NEAR(x0, 200, 1e-9);
        EXPECT_NEAR(y0, 90, 1e-9);
        auto [x1, y1] = ecke(p, 1);
        EXPECT_NEAR(std::hypot(x1 - 200, y1 - 150), 20, 1e-9);
    }

    // Ring segment from 10 to 20 degrees: outer 10..20 and 20, inner 20..11 and 10, closing vertex.
    SetUp();
    starten(24);
    // Turns a radius and an angle around (200, 150) into a click. The sine is subtracted because y
    // grows downwards in the view.
    auto punkt = [](double r, double grad) {
        return std::pair<int, int>{int(std::lround(200 + r * std::cos(grad * M_PI / 180))),
                                   int(std::lround(150 - r * std::sin(grad * M_PI / 180)))};
    };
    klicks({{200, 150}, {260, 150}});
    klick(punkt(30, 10).first, punkt(30, 10).second);
    klick(punkt(80, 20).first, punkt(80, 20).second);
    const Tpolygondaten& p = einziges_polygon();
    // The angles are read back because rounding a click to whole units shifts them: 30 at 10
    // degrees becomes (230, 145), which is about 9.5 degrees. The loops then count one-degree
    // steps in float from these values.
    const float s = pw.bogenwinkel[0], e = pw.bogenwinkel[1];
    int aussen = 0;
    for (float a = s; a <= e; a += 1) ++aussen;
    int innen = 0;
    float b = e;
    // Counts at least one inner vertex, even for a segment narrower than one degree.
    do {
        ++innen;
        b -= 1;
    } while (b >= s + 1);
    // Outer steps plus the end angle, inner steps plus the start angle and the closing vertex: 11
    // + 1 + 10 + 1 + 1 = 24.
    EXPECT_EQ(p.anzahl, aussen + 1 + innen + 1 + 1);
    EXPECT_EQ(aussen, 11);
    EXPECT_TRUE(bildschirm_leer());
}

TEST_F(Flaechen, ClockwiseArcCoversTheQuarterBetweenItsRays)
{
    starten(20);
    klicks({{200, 150}, {240, 110}, {200, 110}, {240, 150}}); // from 90 to 0 degrees
    const tbogendaten& b = einziger_bogen();
    // The record always runs from start up to end, so the clockwise way from 90 to 0 is stored as
    // 0 to 90, the same quarter.
    EXPECT_NEAR(b.endwinkel - b.startwinkel, 90, 0.01);
    EXPECT_NEAR(b.startwinkel, 0, 0.01);
    EXPECT_EQ(b.linienstil, -2);
    EXPECT_TRUE(bildschirm_leer());
}

TEST_F(Flaechen, BezierAreaStoresTheEndsFirstAndLast)
{
    starten(34);
    // The two ends are clicked first and the control points after them, while the record wants the
    // order end, control, control, end. Clicked x of 100, 200, 120, 180 is thus stored as 100,
    // 120, 180, 200.
    klicks({{100, 100}, {200, 100}, {120, 50}, {180, 150}});
    const auto a = aktuelle();
    ASSERT_EQ(a.size(), 1u);
    const Tbezierdaten* b = bezier_datensatz(a[0]);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(std::vector<double>({b->x0, b->x1, b->x2, b->x3}), std::vector<double>({wx(100), wx(120), wx(180), wx(200)}));
    EXPECT_EQ(b->linienstil, -2);
    EXPECT_TRUE(bildschirm_leer());
}

// These functions collect points until the input is ended. A polygon ignores the cursor and adds
// its first corner again: 3 clicks give 4 points. A spline takes the cursor as its last point if
// it was moved: 2 clicks give 3, without a move 2. Two polygon points create nothing and use no
// undo step.
TEST_F(Flaechen, CollectedPolygonAndSplineAreas)
{
    struct Fall {
        const char* name;
        int funktion;
        std::vector<std::pair<int, int>> klicks;
        bool bewegen;
        int punkte; // 0: nothing created
    } faelle[] = {
        {"triangle", 9, {{100, 100}, {150, 60}, {200, 100}}, true, 4},
        {"two points are no polygon", 9, {{100, 100}, {150, 60}}, true, 0},
        {"spline with the cursor", 35, {{100, 100}, {150, 60}}, true, 3},
        {"spline without moving", 35, {{100, 100}, {150, 60}}, false, 2},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        SetUp();
        starten(f.funktion);
        for (auto [x, y] : f.klicks) klick(x, y);
        if (f.bewegen) bewegen(220, 140);
        tools::flaechen_abbruch();
        const auto a = aktuelle();
        // The function is back in its first stage, ready for another area.
        EXPECT_EQ(pw.klickstufe1, 1);
        EXPECT_EQ(pw.klickstufe2, 0);
        EXPECT_TRUE(bildschirm_leer());
        if (f.punkte == 0) {
            EXPECT_TRUE(a.empty());
            EXPECT_EQ(pw.undoschritt, 0);
            continue;
        }
        ASSERT_EQ(a.size(), 1u);
        const Tpolygondaten& p = *polygon_datensatz(a[0]);
        EXPECT_EQ(p.anzahl, f.punkte);
        EXPECT_EQ(p.linienstil, -2);
    }

    // Leaving the function discards the points.
    SetUp();
    starten(9);
    klicks({{100, 100}, {150, 60}, {200, 100}});
    // With this flag set, the same call drops the three points that made a triangle above. It is
    // cleared again because pw outlives this step.
    pw.abbruch_laeuft = 1;
    tools::flaechen_abbruch();
    pw.abbruch_laeuft = 0;
    EXPECT_TRUE(aktuelle().empty());
}

TEST_F(Flaechen, BehindEverythingGoesToTheFrontOfTheDrawingOrder)
{
    linie_hinzufuegen(0, 0, 0, 10, 10);
    undoschritt_setzen(1, 0);
    pw.flaechen_in_hintergrund = 1;
    starten(16);
    const int vorher = neuzeichnungen;
    klicks({{100, 100}, {160, 140}});
    // The area takes position 1 and pushes the line to 2.
    EXPECT_EQ(objektart_lesen(1), art_polygon);
    EXPECT_EQ(objektart_lesen(2), art_linie);
    // Still the last position in use, so here it names the line and not the new area. Reading the
    // new element there, as other tests do, would be wrong in this mode.
    EXPECT_EQ(pw.einfuegeposition, 2);
    EXPECT_GT(neuzeichnungen, vorher);
}

// Texture numbers count from 1 in the drawing's own list. Entry 0 of the library matches the
// texture already there and gets 1, entry 1 is added as 2, and choosing it again finds that 2.
TEST_F(Flaechen, TexturesAreListedOnceByNameWithoutExtension)
{
    pw.fuellmodus = 5;
    pw.texturbibliothek = {"/t/ziegel.jpg", "/t/holz.png"};
    QImage bild(4, 3, QImage::Format_RGB32);
    bild.fill(Qt::red);
    pw.texturbibliothek_bilder = {bild, bild};
    pw.bildtexturnamen = {"ZIEGEL.PNG"};
    pw.bildtexturbilder = {QImage()};
    pw.texturanzahl = 1;
    tools::werkzeugwerte.texturdrehung = 90;
    tools::werkzeugwerte.texturfaktor = 150;
    struct Fall {
        int auswahl;
        int nummer;
    } faelle[] = {{0, 1}, {1, 2}, {1, 2}};
    // No fresh start between the cases: the third one relies on the texture the second one added.
    for (const auto& f : faelle) {
        pw.texturauswahl = f.auswahl;
        starten(16);
        klicks({{100, 100}, {160, 140}});
        // The areas add up here, so the newest is read at the insert position.
        const Tpolygondaten& p = *polygon_datensatz(pw.einfuegeposition);
        EXPECT_EQ(p.schraffur.texturnummer, f.nummer);
        EXPECT_EQ(p.schraffur.texturwert, 90);
        EXPECT_EQ(p.schraffur.texturfaktor, 150);
    }
    EXPECT_EQ(pw.texturanzahl, 2);
    // The added name has lost its folder and is stored in upper case.
    EXPECT_EQ(pw.bildtexturnamen, std::vector<QString>({"ZIEGEL.PNG", "HOLZ.PNG"}));
    ASSERT_EQ(pw.bildtexturbilder.size(), 2u);
    EXPECT_EQ(pw.bildtexturbilder[1].size(), QSize(4, 3));
}

// A texture of the library reuses a texture of the drawing with the same
// name up to the last dot, whatever the extension's length or letter case.
TEST_F(Flaechen, TexturesMatchByNameUpToTheLastDot)
{
    pw.fuellmodus = 5;
    pw.bildtexturnamen = {"ZIEGEL.PNG", "holz.jpeg", "Stein", "A.B.PNG"};
    // Names, pictures and count describe the same list and must agree in length.
    pw.bildtexturbilder.assign(4, QImage());
    pw.texturanzahl = 4;
    QImage bild(8, 8, QImage::Format_RGB32);
    bild.fill(Qt::gray);
    struct Fall {
        const char* datei;
        int nummer;
    } faelle[] = {
        {"/t/ziegel.jpg", 1}, {"/t/HOLZ.PNG", 2}, {"/t/Holz.JPEG", 2}, {"/t/stein.bmp", 3},
        {"/t/stein", 3},      {"/t/a.b.jpeg", 4}, {"/t/a.png", 5},     {"/t/A.jpeg", 5},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.datei);
        pw.texturbibliothek = {f.datei};
        pw.texturbibliothek_bilder = {bild};
        pw.texturauswahl = 0;
        starten(16);
        klicks({{100, 100}, {160, 140}});
        EXPECT_EQ(polygon_datensatz(pw.einfuegeposition)->schraffur.texturnummer, f.nummer);
    }
    // Eight choices added a single texture.
    EXPECT_EQ(pw.texturanzahl, 5);
}

TEST_F(Flaechen, PreviewsOfEveryStageAreErased)
{
    // 9 and 35 collect points and stay in their second stage. The others go on, and functions of
    // two points such as 16 are finished by the second click, so the moves after it already belong
    // to the next input.
    for (int f : {9, 35, 16, 51, 37, 17, 52, 18, 32, 49, 50, 19, 20, 21, 23, 24, 30, 31, 38, 48, 34}) {
        SCOPED_TRACE(f);
        SetUp();
        starten(f);
        bewegen(95, 95);
        klick(100, 100);
        bewegen(150, 130);
        // A second move in the same stage covers the preview that has to replace an earlier one.
        bewegen(160, 120);
        if (f == 9 || f == 35) {
            klick(160, 120);
            bewegen(180, 150);
        } else {
            klick(160, 120);
            bewegen(140, 170);
            bewegen(130, 160);
        }
        // Without something on the screen the erase check below would prove nothing.
        EXPECT_FALSE(bildschirm_leer());
        tools::flaechen_loeschen();
        EXPECT_TRUE(bildschirm_leer());
    }
}

TEST_F(Flaechen, WithTypedPointsTheArcsDirectionStillFollowsTheCursor)
{
    // 19 circular and 21 elliptic arc (typed as angles): the fourth point
    // follows the cursor; the clockwise arcs 20 and 22 and the Bézier area 34
    // are typed as points: it stays where it was typed.
    const std::pair<int, bool> faelle[] = {{19, true}, {21, true}, {20, false}, {22, false}, {34, false}};
    for (auto [f, folgt] : faelle) {
        SCOPED_TRACE(f);
        SetUp();
        starten(f);
        klicks({{200, 150}, {240, 110}, {200, 110}});
        // The first three clicks must have led to the fourth stage, or the move below would test
        // another one.
        ASSERT_EQ(pw.klickstufe4, 1);
        pw.koordinateneingabe_aktiv = 1;
        pw.klickpunkt4_x = 7;
        pw.klickpunkt4_y = 9;
        bewegen(230, 160);
        // The cursor goes to (230, 160) while the typed point is (7, 9), so the result tells which
        // of them was kept.
        EXPECT_EQ(pw.klickpunkt4_x, folgt ? 230 : 7);
        EXPECT_EQ(pw.klickpunkt4_y, folgt ? 160 : 9);
        tools::flaechen_loeschen();
        EXPECT_TRUE(bildschirm_leer());
    }
}
