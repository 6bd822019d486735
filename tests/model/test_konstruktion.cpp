// Trim, fillet, chamfer, tangents and the parallel rotation.

#include "bearbeitungstest.h"

#include "model/konstruktion.h"
#include "model/modellwerte.h"

using namespace model;

// The tests share one pattern: draw with the fixture's neu_ helpers, put the picked elements,
// clicks and settings into the global pw, run a model operation, then read the current records
// back. The helpers here are static because they work on that global state and keep nothing of
// their own.
class Konstruktion : public Bearbeitungstest {
protected:
    static void klicks(double x1, double y1, double x2, double y2)
    {
        // The first click goes into slots 1 and 2 and the second into slots 3 and 4; slot 0 is not
        // touched.
        pw.messpunkte[1] = x1, pw.messpunkte[2] = y1;
        pw.messpunkte[3] = x2, pw.messpunkte[4] = y2;
    }
    static void gewaehlt(int32_t a, int32_t b)
    {
        // This names the two elements an operation works on. It is separate from waehlen(), which
        // the rotation tests call in addition to mark what is to be turned.
        pw.erstes_gewaehltes_element = a;
        pw.zweites_gewaehltes_element = b;
    }
    static std::vector<double> enden(int32_t p)
    {
        // The start point comes before the end point, so comparisons with this list also check
        // which way round a line is stored, not just where it lies.
        const Tliniendaten* l = linie_datensatz(p);
        return {l->x1, l->y1, l->x2, l->y2};
    }
    static void nahe(const std::vector<double>& ist, const std::vector<double>& soll)
    {
        // The size check comes first because the loop indexes soll by the length of ist. ASSERT_EQ
        // leaves this helper only, so the calling test carries on after a mismatch.
        ASSERT_EQ(ist.size(), soll.size());
        for (size_t i = 0; i < ist.size(); ++i) EXPECT_NEAR(ist[i], soll[i], 1e-6) << i;
    }
    // The current lines and arcs in drawing order.
    static std::vector<int32_t> linien()
    {
        std::vector<int32_t> r;
        // Keeps the order of aktuelle() and drops what is not art_linie, so index 0 is the
        // earliest drawn line.
        for (int32_t p : aktuelle())
            if (objektart_lesen(p) == art_linie) r.push_back(p);
        return r;
    }
};

TEST_F(Konstruktion, TrimKeepsTheClickedEndAndMayExtend)
{
    // kx, ky is the click on the first line and beide goes into zweite_linie_trimmen. The
    // direction from the intersection S to the click decides which end stays. With S at x = 20, a
    // click at x = 5 points to smaller x and keeps (0,0); a click at x = 25 points to larger x and
    // keeps (10,0), while S replaces the start.
    struct Fall {
        double kx, ky;
        uint8_t beide;
        std::vector<double> erste, zweite;
    };
    // First line (0,0)-(10,0), second (20,-5)-(20,5): they meet at (20, 0).
    const Fall faelle[] = {
        {5, 0, 0, {0, 0, 20, 0}, {20, -5, 20, 5}},         // E1 kept, extended to the intersection
        {25, 0, 0, {20, 0, 10, 0}, {20, -5, 20, 5}},       // click beyond S: E2 kept
        {5, 0, 1, {0, 0, 20, 0}, {20, -5, 20, 0}},          // both: second keeps its clicked end
    };
    for (const Fall& f : faelle) {
        // Run again for every case so that the drawing starts afresh; otherwise the count of two
        // lines below would fail from the second case on.
        SetUp();
        const int32_t a = neu_linie(0, 0, 10, 0);
        const int32_t b = neu_linie(20, -5, 20, 5);
        gewaehlt(a, b);
        // The second click lies at y = -3, below S at y = 0, so when both lines are trimmed the
        // second keeps (20,-5) and ends at (20,0).
        klicks(f.kx, f.ky, 20, -3);
        pw.zweite_linie_trimmen = f.beide;
        rueckgaengig_pruefen([] { linien_trimmen(); });
        const std::vector<int32_t> l = linien();
        ASSERT_EQ(l.size(), 2u);
        nahe(enden(l[0]), f.erste);
        nahe(enden(l[1]), f.zweite);
        // Compared with the record now in the drawing rather than with a, since the selection has
        // to refer to the trimmed line.
        EXPECT_EQ(pw.erstes_gewaehltes_element, l[0]);
    }
}

TEST_F(Konstruktion, ParallelLinesGiveTheMessageAndChangeNothing)
{
    const int32_t a = neu_linie(0, 0, 10, 0);
    const int32_t b = neu_linie(0, 5, 10, 5);
    gewaehlt(a, b);
    klicks(1, 0, 1, 5);
    // One snapshot serves all three operations: each must refuse without changing anything, so no
    // new SetUp is needed between them.
    const QStringList vorher = zeichnung();
    for (auto op : {&linien_trimmen, &linien_abrunden, &linien_befasen}) {
        // Cleared for each operation, so that the count of one proves that this operation reported
        // the problem itself.
        meldungen.clear();
        op();
        ASSERT_EQ(meldungen.size(), 1u);
        EXPECT_EQ(meldungen[0].text,
                  "Die gewählte Funktion kann bei parallel verlaufenden Linien nicht angewendet werden.");
        EXPECT_EQ(meldungen[0].art, platform::Meldungsart::fehler);
    }
    EXPECT_EQ(zeichnung(), vorher);
    EXPECT_EQ(pw.objektanzahl, 2);
}

TEST_F(Konstruktion, FilletShortensByModeAndInsertsTheArcBehindTheFirstLine)
{
    for (uint8_t modus : {0, 1, 2}) {
        SetUp();
        SCOPED_TRACE(int(modus));
        // The lines meet at (20,0). With radius 5 the arc's centre is (15,5) and it touches the
        // lines at (15,0) and (20,5).
        const int32_t a = neu_linie(0, 0, 10, 0);
        const int32_t b = neu_linie(20, 10, 20, 30);
        // The text is drawn after both lines, so an arc appended at the end would land at index 3
        // and be told apart from one inserted at index 1.
        neu_text(0, 0);
        gewaehlt(a, b);
        klicks(5, 0, 20, 20);
        pw.abrundungsradius = 5;
        pw.abrundungsmodus = modus;
        rueckgaengig_pruefen([] { linien_abrunden(); });
        const std::vector<int32_t> akt = aktuelle();
        // Drawing order: first line, the arc, then the rest.
        ASSERT_EQ(akt.size(), 4u);
        EXPECT_EQ(objektart_lesen(akt[0]), art_linie);
        ASSERT_EQ(objektart_lesen(akt[1]), art_bogen);
        const tbogendaten* bogen = bogen_datensatz(akt[1]);
        EXPECT_NEAR(bogen->mx, 15, 1e-4);
        EXPECT_NEAR(bogen->my, 5, 1e-4);
        EXPECT_NEAR(bogen->rx, 5, 1e-4);
        // The arc must carry the current undo step, so that it belongs to the same step as the
        // fillet.
        EXPECT_EQ(undoschritt_lesen(akt[1]), pw.undoschritt);
        // Mode 0 leaves both lines alone, mode 1 moves the first to its tangent point and mode 2
        // moves both. The first line is in fact lengthened here, from x = 10 to x = 15.
        nahe(enden(akt[0]), modus >= 1 ? std::vector<double>{0, 0, 15, 0} : std::vector<double>{0, 0, 10, 0});
        // In mode 2 the second line comes back turned round: the kept end (20,30) is stored first
        // and the tangent point (20,5) second.
        nahe(enden(akt[2]), modus == 2 ? std::vector<double>{20, 30, 20, 5} : std::vector<double>{20, 10, 20, 30});
        EXPECT_NEAR(model::modellwerte.schnittpunkt_x, 20, 1e-9);
    }
}

TEST_F(Konstruktion, ChamferOfPerpendicularLines)
{
    struct Fall {
        float koordinatendrehung;
        uint8_t uebernehmen;
    };
    // The second case also sets a coordinate rotation of 30, yet the expected points are the same,
    // so the rotation must not influence the geometry.
    for (const Fall& f : {Fall{0, 0}, Fall{30, 1}}) {
        SetUp();
        const int32_t a = neu_linie(0, 0, 10, 0);
        linie_datensatz(a)->farbe = 0x0000FF;
        linie_datensatz(a)->stift = 4;
        const int32_t b = neu_linie(20, 10, 20, 30);
        gewaehlt(a, b);
        klicks(5, 0, 20, 20);
        pw.koordinatendrehung = f.koordinatendrehung;
        pw.eigenschaften_uebernehmen = f.uebernehmen;
        pw.fasenlaenge = 4;
        pw.fasenmodus = 2;
        // The current colour differs from the first line's, so the chamfer's colour shows which of
        // the two it was given.
        pw.linienfarbe = 0x00FF00;
        linien_befasen();
        const std::vector<int32_t> akt = aktuelle();
        ASSERT_EQ(akt.size(), 3u);
        // fasenlaenge is the length of the chamfer itself, not the distance cut from each line. At
        // a right angle each leg is 4 / √2, about 2.83, which gives the points (17.17, 0) and (20,
        // 2.83).
        const double e = 4 / std::sqrt(2.0);
        nahe(enden(akt[1]), {20 - e, 0, 20, e});
        nahe(enden(akt[0]), {0, 0, 20 - e, 0});
        nahe(enden(akt[2]), {20, 30, 20, e});
        const Tliniendaten* fase = linie_datensatz(akt[1]);
        EXPECT_EQ(fase->farbe, f.uebernehmen ? 0x0000FFu : 0x00FF00u);
        EXPECT_EQ(fase->stift, f.uebernehmen ? 4 : 0);
        EXPECT_EQ(pw.linienfarbe, 0x00FF00u) << "the current colour is put back";
    }
}

TEST_F(Konstruktion, TangentToTwoCircles)
{
    struct Fall {
        double k2x, k2y;
        std::vector<double> linie;
    };
    // The inner tangent crosses the centre line midway, at (10,0). Radius 5 over distance 10 gives
    // a cosine of 0.5, so it touches at 60 degrees from that line: (2.5, -4.33) and (17.5, 4.33).
    const double h = 5 * std::sin(M_PI / 3);
    const Fall faelle[] = {
        {17.5, h, {2.5, -h, 17.5, h}},       // both clicks on one inner tangent
        {17.5, -h, {0, -5, 20, -5}},         // otherwise an outer tangent
    };
    for (const Fall& f : faelle) {
        SetUp();
        const int32_t a = neu_bogen(0, 0, 5, 5, 0, 360, 0);
        const int32_t b = neu_bogen(20, 0, 5, 5, 0, 360, 0);
        gewaehlt(a, b);
        // The first click stays below the centre line; the second lies above it in the first case
        // and below it in the other, and that selects the inner or the outer tangent.
        klicks(2.5, -h, f.k2x, f.k2y);
        const int8_t schritt = pw.undoschritt;
        tangente_an_zwei_kreise_erzeugen();
        // The tangent function opens its own undo step, so the test does not call
        // schritt_beginnen() beforehand.
        EXPECT_EQ(pw.undoschritt, schritt + 1);
        const std::vector<int32_t> l = linien();
        ASSERT_EQ(l.size(), 1u);
        std::vector<double> ist = enden(l[0]);
        nahe(ist, f.linie);
        EXPECT_EQ(pw.messpunkte[1], f.k2x) << "pair 1 takes pair 2";
    }
}

TEST_F(Konstruktion, TangentNeedsTwoCirclesThatDoNotContainEachOther)
{
    const int32_t gross = neu_bogen(0, 0, 10, 10, 0, 360, 0);
    // The centres are 1 apart, less than the radius difference of 8, so the small circle lies
    // wholly inside the large one and no common tangent exists.
    const int32_t klein = neu_bogen(1, 0, 2, 2, 0, 360, 0);
    // Unequal radii 2 and 3 make this an ellipse, which both functions must turn down as well.
    const int32_t ellipse = neu_bogen(30, 0, 2, 3, 0, 360, 0);
    for (auto [a, b] : {std::pair{gross, klein}, std::pair{gross, ellipse}}) {
        gewaehlt(a, b);
        tangente_an_zwei_kreise_erzeugen();
        tangentialbogen_erzeugen();
    }
    // Still the three arcs drawn above: none of the four calls may add an object.
    EXPECT_EQ(pw.objektanzahl, 3);
}

TEST_F(Konstruktion, TangentialArcBetweenTwoCircles)
{
    const int32_t a = neu_bogen(0, 0, 5, 5, 0, 360, 0);
    const int32_t b = neu_bogen(20, 0, 5, 5, 0, 360, 0);
    gewaehlt(a, b);
    // Here the caller opens the undo step before the arc is created.
    schritt_beginnen();
    tangentialbogen_erzeugen();
    ASSERT_EQ(objektart_lesen(pw.einfuegeposition), art_bogen);
    const tbogendaten* bg = bogen_datensatz(pw.einfuegeposition);
    // The circles face each other at (5,0) and (15,0). The arc spans that gap, so its centre is x
    // = 10 and its radius 5, and it runs as a half circle from 180 to 360 degrees.
    EXPECT_NEAR(bg->mx, 10, 1e-9);
    EXPECT_NEAR(bg->rx, 5, 1e-9);
    EXPECT_FLOAT_EQ(bg->startwinkel, 180);
    EXPECT_FLOAT_EQ(bg->endwinkel, 360);
    EXPECT_NEAR(pw.hilfsradius, 5, 1e-9);
    EXPECT_NEAR(pw.klickpunkt2_x, 15, 1e-9);
}

TEST_F(Konstruktion, ParallelRotationTurnsTheSelection)
{
    const int32_t a = neu_linie(10, 10, 20, 10);
    const int32_t b = neu_linie(10, 10, 10, 20);
    gewaehlt(a, b);
    // Only the first line is selected, so it alone turns; the second merely supplies the target
    // direction.
    waehlen(a);
    int neu = 0;
    // Counts redraw requests through the platform hook; exactly one is expected by the end of the
    // check.
    platform::oberflaeche().neu_zeichnen = [&] { ++neu; };
    rueckgaengig_pruefen([] { auswahl_parallel_drehen(12, 15); });
    const std::vector<int32_t> g = gewaehlte();
    ASSERT_EQ(g.size(), 1u);
    // The lines meet at (10,10). A quarter turn about that point leaves the start in place and
    // takes (20,10) to (10,20).
    nahe(enden(g[0]), {10, 10, 10, 20});
    EXPECT_EQ(neu, 1);
}

// Lines meeting at the world origin are not parallel: every line operation
// works there as anywhere else.
TEST_F(Konstruktion, LinesMeetingAtTheOriginAreNotParallel)
{
    {
        // Both lines stop 5 short of (0,0), so trimming has to extend them there. Zero coordinates
        // must count as a real intersection.
        const int32_t a = neu_linie(5, 0, 10, 0);
        const int32_t b = neu_linie(0, 5, 0, 10);
        gewaehlt(a, b);
        klicks(7, 0, 0, 7);
        pw.zweite_linie_trimmen = 1;
        linien_trimmen();
        EXPECT_TRUE(meldungen.empty());
        const std::vector<int32_t> l = linien();
        ASSERT_EQ(l.size(), 2u);
        nahe(enden(l[0]), {0, 0, 10, 0});
        nahe(enden(l[1]), {0, 0, 0, 10});
    }
    {
        SetUp();
        const int32_t a = neu_linie(5, 0, 10, 0);
        const int32_t b = neu_linie(0, 5, 0, 10);
        gewaehlt(a, b);
        klicks(7, 0, 0, 7);
        pw.fasenlaenge = 4;
        pw.fasenmodus = 0;
        linien_befasen();
        EXPECT_TRUE(meldungen.empty());
        const std::vector<int32_t> l = linien();
        ASSERT_EQ(l.size(), 3u);
        const double e = 4 / std::sqrt(2.0);
        // The chamfer sits between the two lines in drawing order and cuts 2.83 from the origin
        // along each axis.
        nahe(enden(l[1]), {e, 0, 0, e});
    }
    {
        SetUp();
        const int32_t a = neu_linie(0, 0, 10, 0);
        const int32_t b = neu_linie(-5, 5, -5, 15);
        gewaehlt(a, b);
        waehlen(a);
        auswahl_parallel_drehen(-5, 12);
        // Meeting point (-5, 0): the first line turns onto the second's direction.
        const std::vector<int32_t> g = gewaehlte();
        ASSERT_EQ(g.size(), 1u);
        // The ends lie 5 and 15 from the meeting point and keep those distances, so they become y
        // = 5 and y = 15 on x = -5.
        nahe(enden(g[0]), {-5, 5, -5, 15});
    }
    {
        SetUp();
        const int32_t a = neu_linie(0, 0, 10, 0);
        const int32_t b = neu_linie(0, 0, 0, 10);
        gewaehlt(a, b);
        waehlen(a);
        auswahl_parallel_drehen(0, 12);
        const std::vector<int32_t> g = gewaehlte();
        ASSERT_EQ(g.size(), 1u);
        nahe(enden(g[0]), {0, 0, 0, 10});
    }
}

// The fillet's tangent points lie on the lines whichever line is picked
// first, also where the two directions straddle 0 degrees.
TEST_F(Konstruktion, FilletIsTheSameForEitherPickOrder)
{
    // The fields are line a, line b, a click on each and the expected arc centre. The rows come in
    // pairs that swap lines and clicks but share one centre.
    struct Fall {
        double ax1, ay1, ax2, ay2, bx1, by1, bx2, by2, k1x, k1y, k2x, k2y;
        double mx, my;
    };
    const Fall faelle[] = {
        // Meeting at (0, 0): directions 0 and 270.
        {5, 0, 10, 0, 0, 5, 0, 10, 7, 0, 0, 7, 5, 5},
        {0, 5, 0, 10, 5, 0, 10, 0, 0, 7, 7, 0, 5, 5},
        // Meeting at (20, 0): directions 180 and 270 (no wrap).
        {0, 0, 10, 0, 20, 10, 20, 30, 5, 0, 20, 20, 15, 5},
        {20, 10, 20, 30, 0, 0, 10, 0, 20, 20, 5, 0, 15, 5},
        // Meeting at (20, 20): directions 0 and 270 away from the origin.
        {25, 20, 30, 20, 20, 25, 20, 30, 27, 20, 20, 27, 25, 25},
        {20, 25, 20, 30, 25, 20, 30, 20, 20, 27, 27, 20, 25, 25},
    };
    for (const Fall& f : faelle) {
        SetUp();
        meldungen.clear();
        SCOPED_TRACE(testing::Message() << f.ax1 << "," << f.ay1 << " / " << f.bx1 << "," << f.by1);
        const int32_t a = neu_linie(f.ax1, f.ay1, f.ax2, f.ay2);
        const int32_t b = neu_linie(f.bx1, f.by1, f.bx2, f.by2);
        gewaehlt(a, b);
        klicks(f.k1x, f.k1y, f.k2x, f.k2y);
        pw.abrundungsradius = 5;
        pw.abrundungsmodus = 2;
        linien_abrunden();
        EXPECT_TRUE(meldungen.empty());
        const std::vector<int32_t> akt = aktuelle();
        ASSERT_EQ(akt.size(), 3u);
        ASSERT_EQ(objektart_lesen(akt[1]), art_bogen);
        const tbogendaten* bogen = bogen_datensatz(akt[1]);
        EXPECT_NEAR(bogen->mx, f.mx, 1e-4);
        EXPECT_NEAR(bogen->my, f.my, 1e-4);
        EXPECT_NEAR(bogen->rx, 5, 1e-4);
    }
}

// Two lines leaving their common end the same way have no corner: fillet and
// chamfer refuse them like parallel lines.
TEST_F(Konstruktion, LinesLeavingTheSameWayAreRefused)
{
    for (auto op : {&linien_abrunden, &linien_befasen}) {
        SetUp();
        meldungen.clear();
        // Both lines start at (5,5) and run towards larger x, so they overlap and enclose no
        // angle.
        const int32_t a = neu_linie(5, 5, 15, 5);
        const int32_t b = neu_linie(5, 5, 25, 5);
        gewaehlt(a, b);
        klicks(10, 5, 20, 5);
        pw.abrundungsradius = 5;
        pw.fasenlaenge = 4;
        // Mode 2 is the one that alters both lines, so a refusal that came too late would show up
        // against the snapshot.
        pw.abrundungsmodus = pw.fasenmodus = 2;
        const QStringList vorher = zeichnung();
        op();
        ASSERT_EQ(meldungen.size(), 1u);
        EXPECT_EQ(meldungen[0].text,
                  "Die gewählte Funktion kann bei parallel verlaufenden Linien nicht angewendet werden.");
        EXPECT_EQ(zeichnung(), vorher);
        EXPECT_EQ(pw.objektanzahl, 2);
    }
}
