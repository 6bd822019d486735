/*
 * Runs macro source for boxes, circles, ellipses and arcs and compares the elements that end up in
 * the object store with the expected geometry and attributes. Most tests walk a table and call
 * SetUp again for each row, so a row starts with an empty store and does not see its predecessor.
 * Elements are found through elemente() in storage order, or through pw.einfuegeposition when a
 * single one was made. With the settings used here one user unit is 10 world units and y changes
 * its sign, so user (1, 1) is world (10, -10).
 */
#include "zeichentest.h"

#include "model/elementzugriff.h"

using namespace model;
using P = std::vector<std::pair<double, double>>;

using Formen = Zeichentest;

TEST_F(Formen, BoxesAreFourLinesOrOneFilledPolygonAndMoveTheCurrentPointAsTheirKind)
{
    // BOX and FBOX name the opposite corner, RBOX and RFBOX the distance to it: from (1, 1) both
    // "3 2" and "2 1" end at (3, 2). FBOX is the odd one, it leaves the current point at the
    // start. The last row has no extent and still yields four lines of length zero.
    const struct {
        const char* quelle;
        std::vector<Tobjektart> arten;
        P ecken; // the four corners C, A, Q, B
        double punkt_x, punkt_y;
    } faelle[] = {
        {"1 1 MOVETO 3 2 BOX",
         {art_linie, art_linie, art_linie, art_linie},
         {{10, -10}, {30, -10}, {30, -20}, {10, -20}},
         30,
         -20},
        {"1 1 MOVETO 2 1 RBOX",
         {art_linie, art_linie, art_linie, art_linie},
         {{10, -10}, {30, -10}, {30, -20}, {10, -20}},
         30,
         -20},
        {"1 1 MOVETO 3 2 FBOX", {art_polygon}, {{10, -10}, {30, -10}, {30, -20}, {10, -20}}, 10, -10},
        {"1 1 MOVETO 2 1 RFBOX", {art_polygon}, {{10, -10}, {30, -10}, {30, -20}, {10, -20}}, 30, -20},
        {"1 1 MOVETO 1 1 BOX",
         {art_linie, art_linie, art_linie, art_linie},
         {{10, -10}, {10, -10}, {10, -10}, {10, -10}},
         10,
         -10},
    };
    for (const auto& f : faelle) {
        SetUp();
        // The current point and the drawing attributes of the macro live in this global, so it is
        // emptied for each row as well.
        makro::makrozeichnen = {};
        zlauf(f.quelle);
        ASSERT_EQ(arten(), f.arten) << f.quelle;
        const auto e = elemente();
        if (f.arten.size() == 4) {
            // Side i runs from corner i to the next one; the modulo leads the fourth side back to
            // the first corner.
            for (size_t i = 0; i < 4; ++i)
                EXPECT_TRUE(nahe(linie(e[i]), P{f.ecken[i], f.ecken[(i + 1) % 4]})) << f.quelle << " side " << i;
        } else {
            // A polygon stores its first corner again at the end, so four corners give five
            // points.
            P geschlossen = f.ecken;
            geschlossen.push_back(f.ecken[0]);
            EXPECT_TRUE(nahe(ecken(e[0]), geschlossen)) << f.quelle;
        }
        // The parts of one box all carry the current undo step and so belong together.
        for (int32_t p : e) EXPECT_EQ(undoschritt_lesen(p), pw.undoschritt);
        EXPECT_NEAR(makro::makrozeichnen.makropunkt_x, f.punkt_x, 1e-9) << f.quelle;
        EXPECT_NEAR(makro::makrozeichnen.makropunkt_y, f.punkt_y, 1e-9) << f.quelle;
    }
}

TEST_F(Formen, ATurnedCoordinateSystemTurnsTheBox)
{
    pw.koordinatendrehung = 30;
    zlauf("0 0 MOVETO 4 2 BOX");
    ASSERT_EQ(elemente().size(), 4u);
    const auto e = elemente();
    // The sides run at 30° and 120° to the screen's x axis; the diagonal is C-Q.
    const double winkel[] = {30, 120, 210, 300};
    for (size_t i = 0; i < 4; ++i) {
        const auto s = linie(e[i]);
        // World y points down, so the difference is negated to get an angle that counts upwards.
        const double w = std::atan2(-(s[1].second - s[0].second), s[1].first - s[0].first) * 180 / M_PI;
        // atan2 gives values from -180 to 180. Adding 360 before the modulo brings them into the
        // range of the table: -150 becomes 210 and -60 becomes 300.
        EXPECT_NEAR(std::fmod(w + 360, 360), winkel[i], 1e-6) << i;
    }
    // The expected corner comes from the same conversion the keywords use, with the rotation still
    // set. Side 1 ends at that corner, side 3 back at the origin.
    double qx = 0, qy = 0;
    makro::punkt_umrechnen("4", "2", qx, qy);
    EXPECT_NEAR(linie(e[1])[1].first, qx, 1e-9);
    EXPECT_NEAR(linie(e[1])[1].second, qy, 1e-9);
    EXPECT_NEAR(linie(e[3])[1].first, 0, 1e-9);
}

TEST_F(Formen, CirclesArcsAndEllipsesGetTheirGeometryAndAttributes)
{
    // Current point (10, -20) world; the arcs' centre is the macro point (2, 1).
    double px = 0, py = 0;
    // The first four rows draw around the current point, the arcs around their own centre. Angles
    // of 0 and 90 become 10 and 100 in the system turned by 10. ARCN takes the rest of the circle,
    // from 100 to 10 + 360 = 370, so an end angle may exceed 360.
    const struct {
        const char* quelle;
        bool am_punkt; // centred on the current point, else on (2, 1)
        double rx, ry;
        float start, ende, drehung;
        TColor farbe;
        int16_t stil;
        const char* muster;
        TColor randfarbe;
        uint8_t rand, transparenz;
        int16_t stil_danach;
    } faelle[] = {
        {"0,5 CIRCLE", true, 5, 5, 0, 360, 0, 0x0000FF, 2, "", 0, 0, 128, 2},
        // Filled kinds store the macro's dash negated; the user's current style stays.
        {"0,5 FCIRCLE", true, 5, 5, 0, 360, 0, 0x00FF00, -40, "Kies", 0x030201, 1, 128, 2},
        {"0,5 3 ELLIPSE", true, 5, 30, 0, 360, 10, 0x0000FF, 2, "", 0, 1, 128, 2},
        {"0,5 3 FELLIPSE", true, 5, 30, 0, 360, 10, 0x00FF00, -40, "Kies", 0x030201, 1, 128, 2},
        // Angles count from the turned x axis; ARC and ARCN set no fill attributes.
        {"2 1 1,5 0 90 ARC", false, 15, 15, 10, 100, 0, 0x0000FF, 2, "", 0, 0, 0, 2},
        {"2 1 1,5 0 90 ARCN", false, 15, 15, 100, 370, 0, 0x0000FF, 2, "", 0, 0, 0, 2},
        // PIE negates the current style, not the macro's dash, and puts it back.
        {"2 1 1,5 0 90 PIE", false, 15, 15, 10, 100, 0, 0x00FF00, -2, "Kies", 0x030201, 1, 128, 2},
    };
    for (const auto& f : faelle) {
        SetUp();
        pw.koordinatendrehung = 10;
        // The rotation has to be set before this conversion, because the centre of the arcs turns
        // with it.
        makro::punkt_umrechnen("2", "1", px, py);
        makro::makrozeichnen = {};
        // The current point is set directly in world units; a MOVETO would pass through the
        // rotation.
        makro::makrozeichnen.makropunkt_x = 10;
        makro::makrozeichnen.makropunkt_y = -20;
        // All attributes are set for each keyword, so the table shows which of them a shape takes
        // over. 1 2 3 SETBORDERCOLOR arrives as 0x030201 with red in the lowest byte, and 50
        // SETTRANS as 128.
        zlauf(QStringLiteral("40 SETDASH (Kies) SETPATTERN 1 SETBORDER 1 2 3 SETBORDERCOLOR 50 SETTRANS ") +
              QString::fromUtf8(f.quelle));
        ASSERT_EQ(arten(), std::vector<Tobjektart>{art_bogen}) << f.quelle;
        const auto* b = bogen_datensatz(pw.einfuegeposition);
        EXPECT_NEAR(b->mx, f.am_punkt ? 10 : px, 1e-9) << f.quelle;
        EXPECT_NEAR(b->my, f.am_punkt ? -20 : py, 1e-9) << f.quelle;
        EXPECT_NEAR(b->rx, f.rx, 1e-9) << f.quelle;
        EXPECT_NEAR(b->ry, f.ry, 1e-9) << f.quelle;
        EXPECT_FLOAT_EQ(b->startwinkel, f.start) << f.quelle;
        EXPECT_FLOAT_EQ(b->endwinkel, f.ende) << f.quelle;
        EXPECT_FLOAT_EQ(b->drehwinkel, f.drehung) << f.quelle;
        EXPECT_EQ(b->farbe, f.farbe) << f.quelle;
        EXPECT_EQ(b->linienstil, f.stil) << f.quelle;
        EXPECT_EQ(b->schraffur.schraffurname, QString::fromUtf8(f.muster)) << f.quelle;
        EXPECT_EQ(b->schraffur.schraffurfarbe, f.randfarbe) << f.quelle;
        EXPECT_EQ(b->schraffur.rand, f.rand) << f.quelle;
        EXPECT_EQ(b->schraffur.transparenz, f.transparenz) << f.quelle;
        // PIE changes the current style while it draws, so the value left behind is checked too.
        EXPECT_EQ(pw.aktueller_linienstil, f.stil_danach) << f.quelle;
        EXPECT_EQ(undoschritt_lesen(pw.einfuegeposition), pw.undoschritt);
        EXPECT_NEAR(makro::makrozeichnen.makropunkt_x, 10, 1e-9) << "shapes leave the current point";
    }
}

TEST_F(Formen, DegenerateArcsAreStillElements)
{
    // The end angle is kept above the start by adding a full turn: 300 to 30 is stored as 300 to
    // 390. A radius of zero is stored as it is.
    const struct {
        const char* quelle;
        double r;
        float start, ende;
    } faelle[] = {
        {"0 CIRCLE", 0, 0, 360},
        {"0 0 1 45 45 ARC", 10, 0, 360},  // equal angles: the full circle
        {"0 0 1 0 90 ARC", 10, 0, 90},    // quarter from +x to +y (upward)
        {"0 0 1 0 90 ARCN", 10, 90, 360}, // the other three quarters
        {"0 0 1 300 30 ARC", 10, 300, 390},
    };
    for (const auto& f : faelle) {
        SetUp();
        zlauf(f.quelle);
        ASSERT_EQ(arten(), std::vector<Tobjektart>{art_bogen}) << f.quelle;
        const auto* b = bogen_datensatz(pw.einfuegeposition);
        EXPECT_NEAR(b->rx, f.r, 1e-9) << f.quelle;
        EXPECT_FLOAT_EQ(b->startwinkel, f.start) << f.quelle;
        EXPECT_FLOAT_EQ(b->endwinkel, f.ende) << f.quelle;
    }
}

TEST_F(Formen, MissingOrBrokenOperandsCreateNothing)
{
    const struct {
        const char* quelle;
        const char* meldung;
    } faelle[] = {
        {"1 BOX", "Zuwenig Parameter für BOX"},         {"CIRCLE", "Zuwenig Parameter für CIRCLE"},
        {"1 ELLIPSE", "Zuwenig Parameter für ELLIPSE"}, {"1 2 3 4 ARC", "Zuwenig Parameter für ARC"},
        {"1 2 3 4 PIE", "Zuwenig Parameter für PIE"},   {"a CIRCLE", "Schwerer Fehler bei CIRCLE"},
        {"1 2 3 4 x ARCN", "Schwerer Fehler bei ARCN"}, {"1 x FBOX", "Schwerer Fehler bei FBOX"},
    };
    for (const auto& f : faelle) {
        SetUp();
        meldungen.clear();
        // The undo step must not advance for a refused keyword, or the user would get a step that
        // contains nothing.
        const int8_t vorher = pw.undoschritt;
        zlauf(f.quelle);
        EXPECT_EQ(letzte_meldung(), QString::fromUtf8(f.meldung)) << f.quelle;
        EXPECT_TRUE(elemente().empty()) << f.quelle;
        EXPECT_EQ(pw.undoschritt, vorher) << f.quelle;
    }
}
