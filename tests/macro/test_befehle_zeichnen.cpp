/*
 * Checks how macro keywords for paths, curves and shapes become elements of the drawing. zlauf
 * runs a source text and returns the operands left on the stack; the tests then read the newest
 * element through pw.einfuegeposition or the whole set through elemente(). The current point and
 * the path start live in makro::makrozeichnen and outlast a run, so a later run can go on from
 * them. Table rows are kept apart by SetUp, and a row's settings are written after it and before
 * zlauf.
 */
#include "zeichentest.h"

#include "model/elementzugriff.h"
#include "model/funktionen.h"

using namespace model;
using P = std::vector<std::pair<double, double>>;

using Pfad = Zeichentest;

TEST_F(Pfad, ClosedPathMakesThreeLinesInOneUndoStepAndEndsAtItsStart)
{
    const int8_t schritt_vorher = pw.undoschritt;
    EXPECT_TRUE(zlauf("0 0 MOVETO 10 0 LINETO 10 10 LINETO CLOSEPATH").isEmpty());
    ASSERT_EQ(arten(), (std::vector<Tobjektart>{art_linie, art_linie, art_linie}));
    const auto e = elemente();
    // Metres at 1:100: one unit is 10 mm on paper; y grows downward in the world.
    EXPECT_TRUE(nahe(linie(e[0]), P{{0, 0}, {100, 0}}));
    EXPECT_TRUE(nahe(linie(e[1]), P{{100, 0}, {100, -100}}));
    EXPECT_TRUE(nahe(linie(e[2]), P{{100, -100}, {0, 0}}));
    EXPECT_EQ(pw.undoschritt, schritt_vorher + 1);
    for (int32_t p : e) {
        EXPECT_EQ(undoschritt_lesen(p), pw.undoschritt);
        const auto* l = linie_datensatz(p);
        EXPECT_EQ(l->farbe, pw.linienfarbe);
        EXPECT_EQ(l->stift, 3);
        EXPECT_EQ(l->linienstil, 2);
        EXPECT_EQ(l->ebene, 1);
    }
    EXPECT_EQ(gezeichnet, (std::vector<int>(e.begin(), e.end())));
    EXPECT_TRUE(nahe(makro::makrozeichnen.makropunkt_x, 0) && nahe(makro::makrozeichnen.makropunkt_y, 0));

    // A second run is a second undo step.
    zlauf("5 5 LINETO");
    EXPECT_EQ(pw.undoschritt, schritt_vorher + 2);
    EXPECT_EQ(undoschritt_lesen(pw.einfuegeposition), pw.undoschritt);
}

TEST_F(Pfad, MacroPointsFollowScaleUnitOriginAndRotation)
{
    const struct {
        double nullpunkt_x, nullpunkt_y;
        float drehung;
        // A 0 leaves the drawing's general scale of 1:100 in force; 50 turns 10 m into 10000 ÷ 50
        // = 200 mm.
        double ebenenmassstab;
        uint8_t einheit;
        // Units per millimetre: a typed 10 at 0,001 means 10000 mm, a typed 250 at 1 means 250 mm.
        double faktor;
        // In the rows with RLINETO the origin counts once and the step turns with the axes: from
        // 30, 40 the step 10 0 goes 100 upward to 30, -60. The point 5 5 turns to -50, -50 before
        // the step leads to -50, -150.
        const char* quelle;
        double x, y; // end of the last line, world mm
    } faelle[] = {
        {0, 0, 0, 0, 3, 0.001, "10 0 LINETO", 100, 0},
        {0, 0, 0, 50, 3, 0.001, "10 0 LINETO", 200, 0},  // the layer's own scale wins
        {0, 0, 0, 0, 1, 1, "250 -300 LINETO", 2.5, 3},   // millimetres at 1:100
        {30, 40, 0, 0, 3, 0.001, "1 2 LINETO", 40, 20},  // from the origin
        {0, 0, 90, 0, 3, 0.001, "10 0 LINETO", 0, -100}, // turned: x runs upward
        {30, 40, 90, 0, 3, 0.001, "0 0 MOVETO 10 0 RLINETO", 30, -60},
        {0, 0, 90, 0, 3, 0.001, "5 5 MOVETO 10 0 RLINETO", -50, -150},
    };
    for (const auto& f : faelle) {
        SetUp();
        pw.nullpunkt_x = f.nullpunkt_x;
        pw.nullpunkt_y = f.nullpunkt_y;
        pw.koordinatendrehung = f.drehung;
        pw.ebenenmassstab[1] = f.ebenenmassstab;
        pw.einheit = f.einheit;
        pw.einheitenfaktor = f.faktor;
        zlauf(f.quelle);
        const auto* l = linie_datensatz(pw.einfuegeposition);
        ASSERT_NE(l, nullptr) << f.quelle;
        EXPECT_NEAR(l->x2, f.x, 1e-9) << f.quelle << " rot " << f.drehung;
        EXPECT_NEAR(l->y2, f.y, 1e-9) << f.quelle << " rot " << f.drehung;
        EXPECT_NEAR(makro::makrozeichnen.makropunkt_x, f.x, 1e-9);
        EXPECT_NEAR(makro::makrozeichnen.makropunkt_y, f.y, 1e-9);
    }
}

TEST_F(Pfad, ClosePathUsesThePathStartEvenFromAnEarlierRun)
{
    zlauf("3 4 MOVETO CLOSEPATH");
    EXPECT_TRUE(nahe(linie(pw.einfuegeposition), P{{30, -40}, {30, -40}})); // length 0, still made
    zlauf("10 10 LINETO");
    // LINETO leaves the path start alone, so the closing line leads from 10 10 back to 3 4,
    // although that point was set two runs earlier.
    zlauf("CLOSEPATH");
    EXPECT_TRUE(nahe(linie(pw.einfuegeposition), P{{100, -100}, {30, -40}}));
    // RMOVETO sets the path start to the point it reaches.
    zlauf("1 1 RMOVETO 1 0 RLINETO CLOSEPATH");
    // The last CLOSEPATH ended at 3 4, so RMOVETO reaches 4 5 and RLINETO 5 5; the closing line
    // runs from there back to 4 5.
    EXPECT_TRUE(nahe(linie(pw.einfuegeposition), P{{50, -50}, {40, -50}}));
}

TEST_F(Pfad, PointListsTakeTheTopPairFirstAndRelativeListsWalk)
{
    // Lists are read from the top of the stack, so the pair typed last is the first vertex. In 2 0
    // 0 2 2 RPOLYLINE the pair 0 2 comes first and gives 0, -20; then 2 0 is added to it and gives
    // 20, -20. CURVETO and RCURVETO take their two pairs in typed order and put the current point
    // in front.
    const struct {
        const char* quelle;
        Tobjektart art;
        P ecken;
        // Absolute lists leave the current point where it was. Relative lists and both curve
        // keywords move it to the last point they reach; for RAREA that is 10, -10 and not the
        // repeated first vertex.
        double punkt_x, punkt_y; // current point afterwards
    } faelle[] = {
        {"1 2 3 4 2 POLYLINE", art_polygon, {{30, -40}, {10, -20}}, 0, 0},
        {"2 0 0 2 2 RPOLYLINE", art_polygon, {{0, -20}, {20, -20}}, 20, -20},
        {"1 2 3 4 5 6 3 SPLINE", art_spline, {{50, -60}, {30, -40}, {10, -20}}, 0, 0},
        {"0 5 5 0 RCURVETO", art_spline, {{0, 0}, {0, -50}, {50, -50}}, 50, -50},
        {"1 1 2 0 CURVETO", art_spline, {{0, 0}, {10, -10}, {20, 0}}, 20, 0},
        // A filled polygon is closed by repeating its first vertex.
        {"0 0 1 0 1 1 3 AREA", art_polygon, {{10, -10}, {10, 0}, {0, 0}, {10, -10}}, 0, 0},
        {"1 0 0 1 2 RAREA", art_polygon, {{0, -10}, {10, -10}, {0, -10}}, 10, -10},
        {"0 0 1 0 1 1 3 FSPLINE", art_spline, {{10, -10}, {10, 0}, {0, 0}}, 0, 0},
    };
    for (const auto& f : faelle) {
        SetUp();
        makro::makrozeichnen = {};
        EXPECT_TRUE(zlauf(f.quelle).isEmpty()) << f.quelle;
        EXPECT_TRUE(meldungen.empty()) << f.quelle;
        ASSERT_EQ(arten(), std::vector<Tobjektart>{f.art}) << f.quelle;
        EXPECT_TRUE(nahe(ecken(pw.einfuegeposition), f.ecken)) << f.quelle;
        EXPECT_NEAR(makro::makrozeichnen.makropunkt_x, f.punkt_x, 1e-9) << f.quelle;
        EXPECT_NEAR(makro::makrozeichnen.makropunkt_y, f.punkt_y, 1e-9) << f.quelle;
        EXPECT_EQ(undoschritt_lesen(pw.einfuegeposition), pw.undoschritt);
    }
}

TEST_F(Pfad, ShapesOfAListCarryTheMacroAttributes)
{
    // Colour, stored style, hatch name; then the current style afterwards.
    const struct {
        const char* wort;
        TColor farbe;
        // Filled shapes store the dash of SETDASH negated, 40 as -40. Open ones keep line style 2
        // and get no hatch name, although border, hatch colour and transparency are stored for all
        // four words.
        int16_t stil;
        const char* muster;
    } faelle[] = {
        {"POLYLINE", 0x0000FF, 2, ""},
        {"SPLINE", 0x0000FF, 2, ""},
        {"AREA", 0x00FF00, -40, "Ziegel"},    // areas take the area colour
        {"FSPLINE", 0x0000FF, -40, "Ziegel"}, // filled splines the line colour
    };
    for (const auto& f : faelle) {
        SetUp();
        const QString quelle = QStringLiteral("40 SETDASH (Ziegel) SETPATTERN 1 SETBORDER 10 20 30 SETBORDERCOLOR "
                                              "50 SETTRANS 0 0 1 0 1 1 3 ") +
                               QLatin1String(f.wort);
        zlauf(quelle);
        const auto* d = polygon_datensatz(pw.einfuegeposition);
        ASSERT_NE(d, nullptr) << f.wort;
        EXPECT_EQ(d->farbe, f.farbe) << f.wort;
        EXPECT_EQ(d->linienstil, f.stil) << f.wort;
        EXPECT_EQ(d->stift, 3);
        EXPECT_EQ(d->schraffur.schraffurname, QString::fromUtf8(f.muster)) << f.wort;
        // The first number goes into the lowest byte, so 10 20 30 gives 0x1E140A.
        EXPECT_EQ(d->schraffur.schraffurfarbe, TColor(10 + 256 * 20 + 65536 * 30)) << f.wort;
        EXPECT_EQ(d->schraffur.rand, 1);
        EXPECT_EQ(d->schraffur.transparenz, 128);
        EXPECT_EQ(d->schraffur.texturnummer, 0);
        // SETDASH 40 left the style alone, and so does a filled shape.
        EXPECT_EQ(pw.aktueller_linienstil, 2) << f.wort;
    }
}

TEST_F(Pfad, BrokenListsAndOperandsReportAndKeepWhatWasMade)
{
    // Fewer pairs than counted: error 1 after the pairs that were there are gone.
    EXPECT_EQ(zlauf("7 1 2 3 4 3 POLYLINE"), QStringList{"7"});
    EXPECT_EQ(letzte_meldung(), QStringLiteral("Zuwenig Parameter für POLYLINE"));
    EXPECT_TRUE(elemente().empty());

    const struct {
        const char* quelle;
        const char* meldung;
        QStringList stapel;
    } faelle[] = {
        {"5 LINETO", "Zuwenig Parameter für LINETO", {"5"}},
        {"1 2 3 CURVETO", "Zuwenig Parameter für CURVETO", {"1", "2", "3"}},
        {"MOVETO", "Zuwenig Parameter für MOVETO", {}},
        {"x 2 LINETO", "Schwerer Fehler bei LINETO", {}},
        {"1 2 1,5 POLYLINE", "Schwerer Fehler bei POLYLINE", {"1", "2", "1,5"}},
        {"1 2 -1 AREA", "Ungültiger Parameter bei AREA", {"1", "2"}},
        {"1 2 40000 SPLINE", "Ungültiger Parameter bei SPLINE", {"1", "2"}},
    };
    for (const auto& f : faelle) {
        SetUp();
        meldungen.clear();
        const QStringList rest = zlauf(QString::fromUtf8(f.quelle));
        EXPECT_EQ(letzte_meldung(), QString::fromUtf8(f.meldung)) << f.quelle;
        EXPECT_TRUE(elemente().empty()) << f.quelle;
        // The leftover stack is compared for missing and invalid operands; rows with Schwerer
        // Fehler are judged by their message and the empty drawing.
        if (QString::fromUtf8(f.meldung).startsWith(QStringLiteral("Zuwenig")) ||
            QString::fromUtf8(f.meldung).startsWith(QStringLiteral("Ungültig"))) {
            EXPECT_EQ(rest, f.stapel) << f.quelle;
        }
    }

    // An empty list makes nothing and no undo step.
    SetUp();
    meldungen.clear();
    const int8_t vorher = pw.undoschritt;
    EXPECT_TRUE(zlauf("0 AREA 0 SPLINE").isEmpty());
    EXPECT_TRUE(meldungen.empty());
    EXPECT_TRUE(elemente().empty());
    // A run that makes no element must not use up an undo step, or one undo would take nothing
    // back.
    EXPECT_EQ(pw.undoschritt, vorher);

    // An error ends the run; the elements before it stay in the run's step.
    SetUp();
    // The second LINETO finds a single operand and fails, so 3 3 LINETO is not reached and one
    // line remains.
    zlauf("1 1 LINETO 2 LINETO 3 3 LINETO");
    EXPECT_EQ(arten(), std::vector<Tobjektart>{art_linie});
}

TEST_F(Pfad, ElementsOfAnOpenGroupAreSelected)
{
    zlauf("(g) BEGINGROUP 1 1 LINETO 0 0 1 0 1 1 3 POLYLINE");
    for (int32_t p : elemente()) EXPECT_EQ(auswahlmarke_lesen(p), 1);
    zlauf("2 2 LINETO");
    EXPECT_EQ(auswahlmarke_lesen(pw.einfuegeposition), 1) << "the end of a run leaves the group open";
    // The flag, not the run, decides about the selection mark; resetting it here ends the group
    // for the next element.
    makro::makrozeichnen.makrogruppe_offen = 0;
    zlauf("3 3 LINETO");
    EXPECT_EQ(auswahlmarke_lesen(pw.einfuegeposition), 0);
}

// Reads vertex 0 without a null check, so p must be a polygon or spline. For lists that is the
// pair typed last, which is why 1.2 0.6 stands right before the count in the rows below; for
// CURVETO it is the current point.
static QPointF erste_ecke(int32_t p)
{
    const auto* d = polygon_datensatz(p);
    return {d->x[0], d->y[0]};
}

TEST_F(Pfad, ElementsKeepTheTypedPointBitForBitAtAnUnevenZoom)
{
    // At zoom 0.3 these world values do not survive a trip through the view.
    auto welt = [] {
        double x = 0, y = 0;
        makro::punkt_umrechnen(QStringLiteral("1.2"), QStringLiteral("0.6"), x, y);
        return QPointF(x, y);
    };
    // Converts to view coordinates and back. Dividing and multiplying by 0.3 changes the last
    // bits, so a stored value that came this way would differ from w.
    auto ueber_ansicht = [](double w, double versatz) {
        return (w - versatz) / pw.zoomfaktor * pw.zoomfaktor + versatz;
    };
    using Ort = QPointF (*)(int32_t);
    const struct {
        const char* quelle;
        Ort ort;
    } faelle[] = {
        {"1.2 0.6 LINETO", [](int32_t p) { return QPointF(linie_datensatz(p)->x2, linie_datensatz(p)->y2); }},
        {"1.2 0.6 1 POLYLINE", erste_ecke},
        {"0 0 1.2 0.6 2 AREA", erste_ecke},
        {"0 0 1.2 0.6 2 SPLINE", erste_ecke},
        {"1.2 0.6 MOVETO 0 0 1 1 CURVETO", erste_ecke},
        {"1.2 0.6 MOVETO 2 2 FBOX", erste_ecke},
        {"1.2 0.6 MOVETO 1 CIRCLE", [](int32_t p) { return QPointF(bogen_datensatz(p)->mx, bogen_datensatz(p)->my); }},
        {"1.2 0.6 MOVETO (a) SHOW",
         [](int32_t p) { return QPointF(fliesstext_datensatz(p)->x, fliesstext_datensatz(p)->y); }},
    };
    for (const auto& f : faelle) {
        SetUp();
        pw.zoomfaktor = 0.3;
        const QPointF w = welt();
        // Without a difference here the comparison below would pass even for a point that had been
        // through the view.
        ASSERT_NE(ueber_ansicht(w.x(), pw.versatz_x), w.x());
        ASSERT_NE(ueber_ansicht(w.y(), pw.versatz_y), w.y());
        EXPECT_TRUE(zlauf(QString::fromUtf8(f.quelle)).isEmpty()) << f.quelle;
        ASSERT_EQ(elemente().size(), 1u) << f.quelle;
        const QPointF gespeichert = f.ort(pw.einfuegeposition);
        // A tolerance would hide the rounding error the test looks for, so the comparison is
        // exact.
        EXPECT_EQ(gespeichert.x(), w.x()) << f.quelle;
        EXPECT_EQ(gespeichert.y(), w.y()) << f.quelle;
    }
}

TEST_F(Pfad, TheBackgroundOfAListShapeFollowsTheToolAndFileAccess)
{
    const struct {
        int16_t funktion;
        uint8_t dateizugriff;
        const char* wort;
        uint8_t hintergrund;
        TColor farbe;
    } faelle[] = {
        {0, 0, "AREA", 0, 0},
        {fnr::wand, 0, "AREA", 1, 0x123456},
        {fnr::wandzug, 0, "POLYLINE", 1, 0x123456},
        {fnr::wand, 0, "SPLINE", 0, 0}, // the wall tools count for polygons only
        {0, 1, "FSPLINE", 1, 0x123456},
        {fnr::freihandlinie, 0, "POLYLINE", 0, 555999},
        {fnr::freihandflaeche, 0, "SPLINE", 0, 555999},
    };
    for (const auto& f : faelle) {
        SetUp();
        pw.funktionsnummer = f.funktion;
        pw.dateizugriff = f.dateizugriff;
        // The new background settings are on in every row, so a 0 in hintergrund means the shape
        // ignored them. The freehand tools also leave the flag at 0 but store 555999 as the
        // colour.
        pw.hintergrund_neu = 1;
        pw.hintergrundfarbe_neu = 0x123456;
        zlauf(QStringLiteral("0 0 1 0 1 1 3 ") + QLatin1String(f.wort));
        const auto* d = polygon_datensatz(pw.einfuegeposition);
        ASSERT_NE(d, nullptr) << f.wort;
        EXPECT_EQ(d->hintergrund, f.hintergrund) << f.funktion << " " << f.wort;
        EXPECT_EQ(d->hintergrundfarbe, f.farbe) << f.funktion << " " << f.wort;
    }
}
