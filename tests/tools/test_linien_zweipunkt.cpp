// The line family's two-point tools driven as the drawing surface drives
// them: move, then press, for each point; checked on the element store.

#include "werkzeugtest.h"

#include "model/objektspeicher.h"
#include "tools/linien.h"

#include <QFile>

#include "files/einstellungen.h"
#include "tools/werkzeugwerte.h"

using namespace model;

namespace {

// A row for the tools that make a single line out of two clicks. The clicks and the expected ends
// are both in view pixels; the test converts the expected ends with wx() and wy() before comparing
// them with the stored record.
struct Linienfall {
    const char* name;
    int funktion;
    std::pair<int, int> p1, p2;
    double x1, y1, x2, y2; // expected view points of the line
};

// Drives the two-point tools and reads their results from the element store. starten() selects the
// tool, two clicks normally complete it, and aktuelle() then lists what was created, in the order
// the tests index it. Alongside the geometry the tests follow the undo counter, the click stages
// and the current attributes in pw, because a tool may change these while it works and has to
// leave them ready for the next input.
class Linien : public Werkzeugtest {
protected:
    void SetUp() override
    {
        Werkzeugtest::SetUp();
        tools::linien_anmelden();
    }

    const Tliniendaten& einzige_linie()
    {
        const auto a = aktuelle();
        EXPECT_EQ(a.size(), 1u);
        // An empty store or a null record leads to the default record below, so that the
        // comparisons after a failed count still have something to read.
        const Tliniendaten* l = a.empty() ? nullptr : linie_datensatz(a[0]);
        static Tliniendaten leer;
        return l ? *l : leer;
    }
};

} // namespace

TEST_F(Linien, TwoPointLinesTakeTheirPointsAndConstraints)
{
    const Linienfall faelle[] = {
        {"line", 1, {10, 20}, {110, 70}, 10, 20, 110, 70},
        {"axis, more horizontal", 7, {100, 100}, {160, 130}, 100, 100, 160, 100},
        {"axis, more vertical", 7, {100, 100}, {130, 160}, 100, 100, 100, 160},
        {"axis, exactly 45 degrees is vertical", 7, {100, 100}, {150, 50}, 100, 100, 100, 50},
        {"midpoint line", 42, {100, 100}, {130, 80}, 130, 80, 70, 120},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        SetUp();
        // Two different values, so that swapped line ends would show.
        pw.linienanfang = 33;
        pw.linienende = 65;
        starten(f.funktion);
        klicks({f.p1, f.p2});
        const Tliniendaten& l = einzige_linie();
        EXPECT_DOUBLE_EQ(l.x1, wx(f.x1));
        EXPECT_DOUBLE_EQ(l.y1, wy(f.y1));
        EXPECT_DOUBLE_EQ(l.x2, wx(f.x2));
        EXPECT_DOUBLE_EQ(l.y2, wy(f.y2));
        EXPECT_EQ(l.farbe, 0x123456u);
        EXPECT_EQ(l.linienstil, 2);
        EXPECT_EQ(l.stift, 4);
        EXPECT_EQ(l.ebene, 3);
        EXPECT_EQ(l.unterebene, 2);
        EXPECT_EQ(l.linienanfang, 33);
        EXPECT_EQ(l.linienende, 65);
        // One line is one undo step, and the element carries the number of that step.
        EXPECT_EQ(pw.undoschritt, 1);
        EXPECT_EQ(undoschritt_lesen(aktuelle()[0]), 1);
        EXPECT_EQ(undotausch_lesen(aktuelle()[0]), 0);
        EXPECT_EQ(pw.klickstufe1, 1);
        EXPECT_EQ(pw.klickstufe2, 0);
        EXPECT_TRUE(bildschirm_leer());
    }
}

TEST_F(Linien, GuideLinesGetPenZeroTheGuideStyleAndColour)
{
    struct Fall {
        int funktion;
        uint8_t geraden;
        std::pair<int, int> p2;
        double x2, y2;
        // The expected style is hilfslinienstil plus 50, or plus 60 when hilfsgeraden is set: with
        // style 3 that makes 53 and 63.
        int stil;
    } faelle[] = {
        {802, 0, {140, 90}, 140, 90, 53},
        {802, 1, {140, 90}, 140, 90, 63},
        {800, 0, {140, 90}, 140, 50, 53},
        {801, 0, {140, 90}, 100, 90, 53},
    };
    for (const auto& f : faelle) {
        // Function 802 occurs twice, so the flag is added as a last digit: 8020 and 8021.
        SCOPED_TRACE(f.funktion * 10 + f.geraden);
        SetUp();
        pw.hilfslinienstil = 3;
        pw.hilfslinienfarbe = 0x00FF00;
        pw.hilfsgeraden = f.geraden;
        starten(f.funktion);
        klicks({{100, 50}, f.p2});
        const Tliniendaten& l = einzige_linie();
        EXPECT_DOUBLE_EQ(l.x2, wx(f.x2));
        EXPECT_DOUBLE_EQ(l.y2, wy(f.y2));
        EXPECT_EQ(l.linienstil, f.stil);
        EXPECT_EQ(l.stift, 0);
        EXPECT_EQ(l.farbe, 0x00FF00u);
        // The current attributes are back.
        EXPECT_EQ(pw.aktueller_stift, 4);
        EXPECT_EQ(pw.aktueller_linienstil, 2);
        EXPECT_TRUE(bildschirm_leer());
    }
}

TEST_F(Linien, InfiniteGuideLineTakesOneClickAlongTheRotatedAxis)
{
    pw.hilfsgeraden = 1;
    pw.hilfslinienstil = 1;
    pw.koordinatendrehung = 30;
    starten(801);
    bewegen(150, 120);
    // A preview already shows while the cursor moves, before a click. The second move makes the
    // tool replace the one drawn at (150, 120); leftovers would fail the last check.
    bewegen(200, 100);
    klick(200, 100);
    const Tliniendaten& l = einzige_linie();
    EXPECT_DOUBLE_EQ(l.x1, wx(200));
    EXPECT_DOUBLE_EQ(l.y1, wy(100));
    // 100 pixels at 120 degrees.
    EXPECT_NEAR(l.x2, wx(200 - 50), 1e-9);
    EXPECT_NEAR(l.y2, wy(100 - 100 * std::sqrt(3.0) / 2), 1e-9);
    EXPECT_EQ(l.linienstil, 61);
    EXPECT_EQ(pw.klickstufe1, 1);
    EXPECT_EQ(pw.klickstufe2, 0);
    EXPECT_TRUE(bildschirm_leer());
}

TEST_F(Linien, AxisLineInARotatedSystemTakesTheFootPoint)
{
    // Rotated by 30 degrees: a cursor at 80 degrees snaps to the 120-degree
    // axis, one at 74 degrees to the 30-degree axis.
    struct Fall {
        // The axes lie at 30 and 120 degrees. A cursor at 80 is 50 away from the first and 40 from
        // the second; one at 74 is 44 and 46 away, so the choice flips at 75.
        double cursorwinkel, achse;
    } faelle[] = {{80, 120}, {74, 30}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.cursorwinkel);
        SetUp();
        pw.koordinatendrehung = 30;
        starten(7);
        const double r = 100, a = f.cursorwinkel * M_PI / 180;
        const int cx = int(std::lround(200 + r * std::cos(a))), cy = int(std::lround(150 - r * std::sin(a)));
        klicks({{200, 150}, {cx, cy}});
        const Tliniendaten& l = einzige_linie();
        // Back from world units to an offset from the first click in view pixels, with y still
        // growing downwards.
        const double vx = (l.x2 - 100) / 2 - 200, vy = (l.y2 - 50) / 2 - 150;
        const double w = std::atan2(-vy, vx) * 180 / M_PI;
        EXPECT_NEAR(std::fmod(w + 360, 360), f.achse, 1e-4);
        // The foot point: the cursor projected onto the axis.
        const double b = f.achse * M_PI / 180;
        // Compares the lengths along the axis; with the direction checked above, this settles the
        // end point. At 74 degrees the rounded cursor offset is (28, -96), which gives 28 * 0.866
        // + 96 * 0.5, about 72.2 pixels.
        EXPECT_NEAR(vx * std::cos(b) - vy * std::sin(b), (cx - 200) * std::cos(b) - (cy - 150) * std::sin(b), 1e-6);
        EXPECT_TRUE(bildschirm_leer());
    }
}

TEST_F(Linien, SecondClickOnTheFirstPointIsIgnored)
{
    starten(1);
    klicks({{50, 50}, {50, 50}});
    EXPECT_TRUE(aktuelle().empty());
    EXPECT_EQ(pw.undoschritt, 0);
    // The refused click neither ends the input nor uses up an undo step. The tool still waits for
    // its second point, so the next click at (60, 50) completes the line from the first one.
    EXPECT_EQ(pw.klickstufe2, 1);
    klick(60, 50);
    EXPECT_EQ(aktuelle().size(), 1u);
}

TEST_F(Linien, CirclesAndEllipses)
{
    struct Fall {
        const char* name;
        int funktion;
        std::pair<int, int> p1, p2;
        double mx, my, rx, ry;
    } faelle[] = {
        {"centre", 2, {100, 100}, {130, 140}, 100, 100, 50, 50},
        {"diameter", 26, {100, 100}, {160, 180}, 130, 140, 50, 50},
        {"ellipse", 4, {100, 100}, {130, 80}, 100, 100, 30, 20},
        {"ellipse in rectangle", 28, {100, 100}, {160, 140}, 130, 120, 30, 20},
        {"guide circle", 810, {100, 100}, {100, 140}, 100, 100, 40, 40},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        SetUp();
        pw.hilfslinienstil = 2;
        starten(f.funktion);
        klicks({f.p1, f.p2});
        const auto a = aktuelle();
        ASSERT_EQ(a.size(), 1u);
        const tbogendaten* b = bogen_datensatz(a[0]);
        ASSERT_NE(b, nullptr);
        EXPECT_DOUBLE_EQ(b->mx, wx(f.mx));
        EXPECT_DOUBLE_EQ(b->my, wy(f.my));
        // Radii are lengths, so they take the factor 2 of the world mapping but not its offset,
        // unlike the centre.
        EXPECT_DOUBLE_EQ(b->rx, f.rx * 2);
        EXPECT_DOUBLE_EQ(b->ry, f.ry * 2);
        EXPECT_FLOAT_EQ(b->startwinkel, 0);
        EXPECT_FLOAT_EQ(b->endwinkel, 360);
        // The guide circle follows the same rule as the guide lines: 50 plus hilfslinienstil 2,
        // with pen 0.
        EXPECT_EQ(b->linienstil, f.funktion == 810 ? 52 : 2);
        EXPECT_EQ(b->stift, f.funktion == 810 ? 0 : 4);
        EXPECT_TRUE(bildschirm_leer());
    }
    // The circle by diameter leaves its centre as point 1.
    EXPECT_DOUBLE_EQ(pw.klickpunkt1_x, 100);
}

TEST_F(Linien, FlatEllipseCreatesNothingButEndsTheInput)
{
    starten(4);
    // Both clicks have the same y, so one half axis is 0. In contrast to a repeated point in the
    // line tool, this click is accepted and the stages go back to the start, but no element is
    // stored.
    klicks({{100, 100}, {130, 100}});
    EXPECT_TRUE(aktuelle().empty());
    EXPECT_EQ(pw.objektanzahl, 0);
    EXPECT_EQ(pw.klickstufe1, 1);
    EXPECT_EQ(pw.klickstufe2, 0);
    EXPECT_TRUE(bildschirm_leer());
}

TEST_F(Linien, CrossesCentredAndDiagonal)
{
    struct Fall {
        int funktion;
        double a[4], b[4];
    } faelle[] = {
        {43, {130, 100, 70, 100}, {100, 120, 100, 80}},
        {53, {100, 110, 130, 110}, {115, 100, 115, 120}},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.funktion);
        SetUp();
        starten(f.funktion);
        klicks({{100, 100}, {130, 120}});
        const auto a = aktuelle();
        ASSERT_EQ(a.size(), 2u);
        const Tliniendaten& l1 = *linie_datensatz(a[0]);
        const Tliniendaten& l2 = *linie_datensatz(a[1]);
        EXPECT_EQ(std::vector<double>({l1.x1, l1.y1, l1.x2, l1.y2}),
                  std::vector<double>({wx(f.a[0]), wy(f.a[1]), wx(f.a[2]), wy(f.a[3])}));
        EXPECT_EQ(std::vector<double>({l2.x1, l2.y1, l2.x2, l2.y2}),
                  std::vector<double>({wx(f.b[0]), wy(f.b[1]), wx(f.b[2]), wy(f.b[3])}));
        EXPECT_EQ(undoschritt_lesen(a[0]), undoschritt_lesen(a[1]));
        EXPECT_TRUE(bildschirm_leer());
    }
}

TEST_F(Linien, RectanglesAsPolygonAndAsLines)
{
    struct Fall {
        int funktion;
        std::vector<std::pair<double, double>> ecken;
    } faelle[] = {
        {3, {{100, 100}, {160, 100}, {160, 140}, {100, 140}}},
        // Centre and corner: the cursor left of and above the centre gives the same rectangle.
        {47, {{70, 80}, {70, 120}, {130, 120}, {130, 80}}},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.funktion);
        SetUp();
        pw.erzeugen_als = 1;
        starten(f.funktion);
        klicks({{100, 100}, f.funktion == 3 ? std::pair{160, 140} : std::pair{70, 80}});
        const auto a = aktuelle();
        ASSERT_EQ(a.size(), 1u);
        const Tpolygondaten* p = polygon_datensatz(a[0]);
        ASSERT_NE(p, nullptr);
        ASSERT_EQ(p->anzahl, 5);
        for (int i = 0; i < 5; ++i) {
            EXPECT_DOUBLE_EQ(p->x[size_t(i)], wx(f.ecken[size_t(i % 4)].first));
            EXPECT_DOUBLE_EQ(p->y[size_t(i)], wy(f.ecken[size_t(i % 4)].second));
        }
        EXPECT_TRUE(bildschirm_leer());

        // "Linien": four separate lines, one undo step.
        SetUp();
        pw.erzeugen_als = 2;
        starten(f.funktion);
        klicks({{100, 100}, f.funktion == 3 ? std::pair{160, 140} : std::pair{70, 80}});
        const auto b = aktuelle();
        ASSERT_EQ(b.size(), 4u);
        for (size_t i = 0; i < 4; ++i) {
            const Tliniendaten& l = *linie_datensatz(b[i]);
            EXPECT_DOUBLE_EQ(l.x1, wx(f.ecken[i].first));
            EXPECT_DOUBLE_EQ(l.y1, wy(f.ecken[i].second));
            // The modulo leads the fourth line back to the first corner, so the separate lines
            // close the rectangle.
            EXPECT_DOUBLE_EQ(l.x2, wx(f.ecken[(i + 1) % 4].first));
            EXPECT_DOUBLE_EQ(l.y2, wy(f.ecken[(i + 1) % 4].second));
        }
        EXPECT_EQ(pw.undoschritt, 1);
        // A single undo has to remove the four lines together.
        schritt_zurueck();
        EXPECT_TRUE(aktuelle().empty());
    }
}

TEST_F(Linien, RegularPolygonDefinitions)
{
    // Corner positions relative to the two points, as distances from the
    // first and the second point to the nearest corner.
    struct Fall {
        const char* name;
        int ecken, definition;
        bool p1_ecke, p2_ecke, p2_kantenmitte;
    } faelle[] = {
        {"outer circle", 3, 0, false, true, false},
        {"inner circle", 4, 1, false, false, true},
        {"height, even", 6, 2, true, true, false},
        {"height, odd", 5, 2, true, false, true},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        SetUp();
        pw.erzeugen_als = 1;
        pw.eckenzahl = uint8_t(f.ecken);
        pw.vieleck_definition = f.definition;
        starten(36);
        klicks({{100, 100}, {100, 40}});
        const auto a = aktuelle();
        ASSERT_EQ(a.size(), 1u);
        const Tpolygondaten& p = *polygon_datensatz(a[0]);
        ASSERT_EQ(p.anzahl, f.ecken + 1);
        // The distance, in world units, from a view point to the closest corner.
        auto naechste_ecke = [&](double x, double y) {
            double d = 1e9;
            for (int i = 0; i < f.ecken; ++i) d = std::min(d, std::hypot(p.x[size_t(i)] - wx(x), p.y[size_t(i)] - wy(y)));
            return d;
        };
        auto naechste_kantenmitte = [&](double x, double y) {
            double d = 1e9;
            for (int i = 0; i < f.ecken; ++i)
                d = std::min(d, std::hypot((p.x[size_t(i)] + p.x[size_t(i + 1)]) / 2 - wx(x),
                                           (p.y[size_t(i)] + p.y[size_t(i + 1)]) / 2 - wy(y)));
            return d;
        };
        // Comparing with the flag tests both ways: a corner that lands where none belongs fails
        // just as a missing one does.
        EXPECT_EQ(naechste_ecke(100, 100) < 1e-6, f.p1_ecke);
        EXPECT_EQ(naechste_ecke(100, 40) < 1e-6, f.p2_ecke);
        EXPECT_EQ(naechste_kantenmitte(100, 40) < 1e-6, f.p2_kantenmitte);
        EXPECT_DOUBLE_EQ(p.x[size_t(f.ecken)], p.x[0]);
        EXPECT_DOUBLE_EQ(p.y[size_t(f.ecken)], p.y[0]);
        EXPECT_TRUE(bildschirm_leer());
    }
}

TEST_F(Linien, RotatingTheCoordinateSystemAddsTheAngles)
{
    tools::werkzeugwerte.raster_mitdrehen = 1;
    starten(135);
    klicks({{100, 100}, {200, 42}}); // about 30 degrees
    const float erste = pw.koordinatendrehung;
    EXPECT_NEAR(erste, 30, 0.2);
    EXPECT_FLOAT_EQ(pw.rasterwinkel, erste);
    // 0 degrees on screen is 360 - erste in the turned system: the sum is a full turn.
    klicks({{100, 100}, {200, 100}});
    EXPECT_NEAR(pw.koordinatendrehung, 360, 0.01);
    EXPECT_FLOAT_EQ(pw.rasterwinkel, pw.koordinatendrehung);
    EXPECT_TRUE(aktuelle().empty());
    EXPECT_EQ(pw.undoschritt, 0);
}

TEST_F(Linien, HoverAndRubberBandAreErasedByTheClearHandler)
{
    for (int f : {1, 3, 47, 36, 2, 26, 28, 4, 43, 53, 42, 8, 25, 800, 802}) {
        SCOPED_TRACE(f);
        SetUp();
        pw.hilfsgeraden = 1;
        // A turned system for the rectangle from its centre, so that its slanted preview has to be
        // erased as well.
        pw.koordinatendrehung = f == 47 ? 20.0f : 0.0f;
        starten(f);
        bewegen(90, 90);
        bewegen(100, 100);
        EXPECT_FALSE(bildschirm_leer());
        klick(100, 100);
        bewegen(140, 130);
        bewegen(150, 120);
        // The polyline and the spline go on collecting after the second point, so one more click
        // and move test a preview with several points.
        if (f == 8 || f == 25) {
            klick(150, 120);
            bewegen(170, 160);
        }
        EXPECT_FALSE(bildschirm_leer());
        tools::linien_loeschen();
        EXPECT_TRUE(bildschirm_leer());
        // -1 marks that no hover point is drawn; a stale coordinate would stand for one no longer
        // on the screen.
        EXPECT_EQ(pw.vorschaupunkt_x, -1);
    }
}

TEST_F(Linien, RubberBandColourSettingLeavesTheRenderersPreviewModeAlone)
{
    QFile f(pfad("einstellungen.ini"));
    // Points the settings reader at a file in the test's own directory. The nullopt at the end
    // takes the replacement away again for the tests that follow.
    files::ini_dateiname_ersetzen(f.fileName());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[Darstellung]\r\nObjekte=1\r\n");
    // Closing writes out the buffered text, which the reader needs to find in the file.
    f.close();
    ASSERT_TRUE(files::ini_darstellung_lesen());
    EXPECT_EQ(pw.gummibandfarbe, 1);
    EXPECT_EQ(pw.vorschaumodus, 0);
    files::ini_dateiname_ersetzen(std::nullopt);
}
