// The editing family driven as the drawing surface drives it: trimming,
// multiple trimming and its collection limit, fillet and chamfer in every
// mode and pick order, dividing, completing and editing pieces, and the undo
// step of each. Table coordinates are view pixels (world = view * 2 + (100, 50)).

#include "werkzeugtest.h"

#include "model/elementzugriff.h"
#include "model/objektspeicher.h"
#include "platform/stringtabelle.h"
#include "tools/bearbeiten.h"

using namespace model;

namespace {

// A plain coordinate pair without a unit of its own: view pixels for the lines the tests draw,
// world units for the expected fillet and chamfer points.
struct P {
    double x, y;
};

// The table-driven tests call SetUp again for each case, so that case starts with its own drawing;
// settings a case needs must therefore be made after that call.
class Bearbeiten : public Werkzeugtest {
protected:
    void SetUp() override
    {
        Werkzeugtest::SetUp();
        familienart = Tfamilie::werkzeug;
        tools::werkzeug_anmelden();
        // The current sub-layer is the one shown and picked on layer 3.
        pw.aktuelle_unterebenen[3] = 2;
    }

    // Draws a line given in view pixels as an element that was there before the tool runs, and
    // returns its position. Tests compare that position after an undo to see that the original
    // element itself came back.
    static int32_t linie(P a, P b)
    {
        // EXPECT rather than ASSERT, because ASSERT can't be used in a function that returns a
        // value.
        EXPECT_TRUE(linie_hinzufuegen(0x111111, a.x, a.y, b.x, b.y));
        return vorhanden();
    }
    // Current lines in drawing order, world coordinates.
    static std::vector<std::array<double, 4>> linien()
    {
        // Arcs are skipped, so the indices match those of aktuelle() only while the drawing holds
        // nothing but lines; tests that add an arc check the element count separately.
        std::vector<std::array<double, 4>> r;
        for (int32_t p : aktuelle()) {
            if (objektart_lesen(p) != art_linie) continue;
            std::array<double, 4> l{};
            linienendpunkte_lesen(p, l[0], l[1], l[2], l[3]);
            r.push_back(l);
        }
        return r;
    }
    // Compares end points in order: a line with the same course but swapped ends fails.
    static void gleich(const std::array<double, 4>& ist, const std::array<double, 4>& soll)
    {
        for (size_t i = 0; i < 4; ++i) EXPECT_NEAR(ist[i], soll[i], 1e-9) << i;
    }
    // A wrong count is reported without stopping the test and the result may be null, so callers
    // assert it before use. The pointer refers to one element's record and is fetched again after
    // an undo.
    static const tbogendaten* einziger_bogen()
    {
        const tbogendaten* b = nullptr;
        int n = 0;
        for (int32_t p : aktuelle())
            if (objektart_lesen(p) == art_bogen) b = bogen_datensatz(p), ++n;
        EXPECT_EQ(n, 1);
        return b;
    }
};

} // namespace

TEST_F(Bearbeiten, TrimAndExtend)
{
    // Lines a and b are drawn in view pixels and picked at k1 and k2; the expected ends are in
    // world units. The crossing at view (100, 100) is world (300, 250). With beide set, the click
    // at y = 130 also cuts the second line, leaving its lower half from y 250 to 350.
    struct Fall {
        const char* name;
        uint8_t beide;
        P a1, a2, b1, b2;
        std::pair<int, int> k1, k2;
        bool versatz_null;
        std::array<double, 4> soll1, soll2; // world
    } faelle[] = {
        // The part of the first line on the click's side of the crossing stays.
        {"first, crossing", 0, {50, 100}, {150, 100}, {100, 50}, {100, 150}, {60, 100}, {100, 130}, false,
         {200, 250, 300, 250}, {300, 150, 300, 350}},
        // A short line is extended to the crossing.
        {"first, extended", 0, {50, 100}, {90, 100}, {100, 50}, {100, 150}, {60, 100}, {100, 130}, false,
         {200, 250, 300, 250}, {300, 150, 300, 350}},
        {"both", 1, {50, 100}, {150, 100}, {100, 50}, {100, 150}, {60, 100}, {100, 130}, false,
         {200, 250, 300, 250}, {300, 250, 300, 350}},
        // Lines that cross at the world origin do cross.
        {"crossing at the origin", 0, {-50, 0}, {50, 0}, {0, -50}, {0, 50}, {-40, 0}, {0, 30}, true,
         {-100, 0, 0, 0}, {0, -100, 0, 100}},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        SetUp();
        meldungen.clear();
        // Must precede the drawing, which converts with the current offset. Without an offset,
        // view -50 becomes world -100 and the crossing falls exactly on (0, 0), a point that must
        // not be taken for "no crossing".
        if (f.versatz_null) pw.versatz_x = pw.versatz_y = 0;
        pw.trimmen_beide = f.beide;
        linie(f.a1, f.a2);
        linie(f.b1, f.b2);
        const auto vorher = linien();
        starten(101);
        klick(f.k1.first, f.k1.second);
        // The first pick moves the tool to stage 2; the second does the trimming and returns it to
        // stage 1, ready for another pair.
        EXPECT_EQ(stufe(), 2);
        klick(f.k2.first, f.k2.second);
        EXPECT_EQ(stufe(), 1);
        EXPECT_TRUE(meldungen.empty());
        auto l = linien();
        ASSERT_EQ(l.size(), 2u);
        gleich(l[0], f.soll1);
        gleich(l[1], f.soll2);
        EXPECT_TRUE(bildschirm_leer());
        schritt_zurueck();
        l = linien();
        ASSERT_EQ(l.size(), 2u);
        gleich(l[0], vorher[0]);
        gleich(l[1], vorher[1]);
    }
}

TEST_F(Bearbeiten, ParallelAndSameDirectionLinesAreRefused)
{
    struct Fall {
        int funktion;
        P b1, b2;
    } faelle[] = {{101, {50, 120}, {150, 120}}, {102, {50, 120}, {150, 120}}, {103, {50, 120}, {150, 120}},
                  // Collinear lines leaving the corner in the same direction.
                  {102, {120, 100}, {200, 100}}, {103, {120, 100}, {200, 100}}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.funktion);
        SetUp();
        meldungen.clear();
        // Mode 2 trims both lines, so an operation that wrongly went ahead would change either of
        // them and be noticed.
        pw.abrunden_trimmodus = 2;
        pw.befasen_trimmodus = 2;
        linie({50, 100}, {150, 100});
        linie(f.b1, f.b2);
        const auto vorher = linien();
        const int8_t schritt = pw.undoschritt;
        starten(f.funktion);
        // The second click lies 10 pixels before the second line's end. For the overlapping
        // collinear pair that is x = 190, beyond the first line's end at 150, so the pick is
        // unambiguous.
        klicks({{60, 100}, {int(f.b2.x) - 10, int(f.b2.y)}});
        ASSERT_EQ(meldungen.size(), 1u);
        EXPECT_EQ(meldungen[0].art, platform::Meldungsart::fehler);
        EXPECT_EQ(meldungen[0].text, platform::stringtabelle(60100));
        const auto l = linien();
        ASSERT_EQ(l.size(), 2u);
        for (size_t i = 0; i < 2; ++i) gleich(l[i], vorher[i]);
        // linien() leaves arcs out; this count would reveal a fillet arc added despite the
        // refusal.
        EXPECT_EQ(aktuelle().size(), 2u);
        EXPECT_EQ(pw.undoschritt, schritt);
        EXPECT_EQ(stufe(), 1);
    }
}

TEST_F(Bearbeiten, FilletAndChamferInEveryModeAndPickOrder)
{
    // Corner at world (300, 250); arms east (to 400), north (to 150), south (to 450).
    const double r = 10, c = 10, w = std::sqrt(0.5);
    // The chamfer length is the slanted side, so each leg is c * w, about 7.07 for c = 10. A
    // fillet touches each arm r from the corner: for east and north the points are (310, 250) and
    // (300, 240), with the centre at (310, 240). t1 and t2 follow the pick order, not the drawing
    // order.
    struct Fall {
        const char* name;
        int funktion;
        // 0 trims neither line, 1 the first picked one, 2 both.
        uint8_t modus;
        std::pair<int, int> k1, k2;
        P t1, t2;        // tangent or chamfer points (world) on the first and second picked line
        P mitte;         // fillet centre (world)
    } faelle[] = {
        {"fillet east, north", 102, 0, {140, 100}, {100, 60}, {310, 250}, {300, 240}, {310, 240}},
        {"fillet north, east", 102, 1, {100, 60}, {140, 100}, {300, 240}, {310, 250}, {310, 240}},
        {"fillet east, south", 102, 2, {140, 100}, {100, 140}, {310, 250}, {300, 260}, {310, 260}},
        {"fillet south, east", 102, 2, {100, 140}, {140, 100}, {300, 260}, {310, 250}, {310, 260}},
        {"chamfer east, north", 103, 0, {140, 100}, {100, 60}, {300 + c * w, 250}, {300, 250 - c * w}, {}},
        {"chamfer south, east", 103, 2, {100, 140}, {140, 100}, {300, 250 + c * w}, {300 + c * w, 250}, {}},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        SetUp();
        pw.abrundungsradius = r;
        pw.fasenlaenge = c;
        pw.abrunden_trimmodus = pw.befasen_trimmodus = f.modus;
        meldungen.clear();
        // The horizontal line is drawn first in each case, whatever the pick order, which fixes
        // the positions worked out below.
        linie({50, 100}, {150, 100});
        linie({100, 50}, {100, 150});
        const auto vorher = linien();
        starten(f.funktion);
        klicks({f.k1, f.k2});
        EXPECT_TRUE(meldungen.empty());
        const auto a = aktuelle();
        ASSERT_EQ(a.size(), 3u);
        // The new element follows the first picked line directly.
        const bool erste_h = f.k1.second == 100;
        // A first click at y = 100 is on the horizontal line, giving horizontal, new, vertical and
        // index 1. Otherwise the order is horizontal, vertical, new and the index is 2.
        const size_t neu = erste_h ? 1 : 2;
        if (f.funktion == 102) {
            ASSERT_EQ(objektart_lesen(a[neu]), art_bogen);
            const tbogendaten* b = bogen_datensatz(a[neu]);
            EXPECT_NEAR(b->mx, f.mitte.x, 1e-9);
            EXPECT_NEAR(b->my, f.mitte.y, 1e-9);
            EXPECT_NEAR(b->rx, r, 1e-9);
            EXPECT_TRUE(std::isfinite(b->startwinkel) && std::isfinite(b->endwinkel));
            // The sweep rules out the 270 degree complement, which has the same centre, radius and
            // tangent points.
            EXPECT_NEAR(b->endwinkel - b->startwinkel, 90, 1e-3);
        } else {
            ASSERT_EQ(objektart_lesen(a[neu]), art_linie);
            std::array<double, 4> l{};
            linienendpunkte_lesen(a[neu], l[0], l[1], l[2], l[3]);
            // The chamfer starts on the first picked line, so picking south before east gives a
            // line from (300, 257.07) to (307.07, 250).
            gleich(l, {f.t1.x, f.t1.y, f.t2.x, f.t2.y});
        }
        EXPECT_EQ(undoschritt_lesen(a[neu]), pw.undoschritt);
        // Trimmed lines run from their kept end to the tangent or chamfer point.
        const int32_t erste = erste_h ? a[0] : a[1], zweite = erste_h ? a[2] : a[0];
        std::array<double, 4> l1{}, l2{};
        linienendpunkte_lesen(erste, l1[0], l1[1], l1[2], l1[3]);
        linienendpunkte_lesen(zweite, l2[0], l2[1], l2[2], l2[3]);
        if (f.modus >= 1) {
            // The cut end is stored second even if it was the first before: the east arm, drawn
            // from 200 to 400, then runs from 400 to 310.
            EXPECT_NEAR(l1[2], f.t1.x, 1e-9);
            EXPECT_NEAR(l1[3], f.t1.y, 1e-9);
        } else {
            // An untrimmed line keeps its full length, 100 view pixels or 200 world units.
            EXPECT_NEAR(std::hypot(l1[2] - l1[0], l1[3] - l1[1]), 200, 1e-9);
        }
        if (f.modus == 2) {
            EXPECT_NEAR(l2[2], f.t2.x, 1e-9);
            EXPECT_NEAR(l2[3], f.t2.y, 1e-9);
        } else {
            EXPECT_NEAR(std::hypot(l2[2] - l2[0], l2[3] - l2[1]), 200, 1e-9);
        }
        EXPECT_EQ(stufe(), 1);
        // Undo brings both lines back as they were and takes the new element away.
        schritt_zurueck();
        EXPECT_EQ(aktuelle().size(), 2u);
        const auto nachher = linien();
        ASSERT_EQ(nachher.size(), 2u);
        gleich(nachher[0], vorher[0]);
        gleich(nachher[1], vorher[1]);
    }
}

TEST_F(Bearbeiten, MultipleTrimmingCollectsTogglesAndUndoesAsOneStep)
{
    pw.mehrfach_trimmen = 1;
    linie({60, 50}, {60, 150});
    linie({80, 50}, {80, 150});
    linie({100, 50}, {100, 150});
    linie({40, 100}, {120, 100});
    const auto vorher = linien();
    starten(101);
    // The fourth click hits the line at x = 80 again and takes it out of the collection, leaving
    // two of the three.
    klicks({{60, 60}, {80, 60}, {100, 60}, {80, 60}});
    EXPECT_EQ(tools::trimmlinien_anzahl(), 2);
    EXPECT_EQ(stufe(), 1);
    // With lines collected, cancelling ends the collecting and moves on to picking the cutting
    // line; it doesn't discard them.
    tools::werkzeug_abbruch();
    EXPECT_EQ(stufe(), 2);
    klick(50, 100);
    EXPECT_EQ(stufe(), 1);
    EXPECT_EQ(tools::trimmlinien_anzahl(), 0);
    auto l = linien();
    ASSERT_EQ(l.size(), 4u);
    // The collected lines were clicked at y = 60, above the cutting line at y = 100, so their
    // upper parts stay: world y 150 to 250. The line taken out keeps its full length to 350.
    gleich(l[0], {220, 150, 220, 250});
    gleich(l[1], {260, 150, 260, 350});
    gleich(l[2], {300, 150, 300, 250});
    EXPECT_TRUE(bildschirm_leer());
    // One step restores both trimmed lines together.
    schritt_zurueck();
    l = linien();
    ASSERT_EQ(l.size(), 4u);
    for (size_t i = 0; i < 4; ++i) gleich(l[i], vorher[i]);
}

TEST_F(Bearbeiten, TheTrimCollectionStopsAtItsLimit)
{
    pw.mehrfach_trimmen = 1;
    const int n = tools::trimmlinien_hoechstzahl + 1;
    std::vector<std::pair<int, int>> punkte;
    for (int i = 0; i < n; ++i) {
        // A grid of 40 lines per row, 10 pixels apart and 6 long, each clicked at its middle. The
        // gaps keep every click on a single line; a click hitting a neighbour would toggle that
        // one and spoil the count.
        const int x = 5 + (i % 40) * 10, y = 5 + (i / 40) * 10;
        linie({double(x), double(y)}, {double(x + 6), double(y)});
        punkte.push_back({x + 3, y});
    }
    starten(101);
    for (int i = 0; i < n - 1; ++i) klick(punkte[size_t(i)].first, punkte[size_t(i)].second);
    EXPECT_EQ(tools::trimmlinien_anzahl(), tools::trimmlinien_hoechstzahl);
    EXPECT_TRUE(meldungen.empty());
    // One line more than the limit: it is refused with a message and the collection stays as it
    // was.
    klick(punkte.back().first, punkte.back().second);
    EXPECT_EQ(tools::trimmlinien_anzahl(), tools::trimmlinien_hoechstzahl);
    ASSERT_EQ(meldungen.size(), 1u);
    // Taking one out makes room again.
    klick(punkte[0].first, punkte[0].second);
    klick(punkte.back().first, punkte.back().second);
    EXPECT_EQ(tools::trimmlinien_anzahl(), tools::trimmlinien_hoechstzahl);
    EXPECT_EQ(meldungen.size(), 1u);
}

TEST_F(Bearbeiten, DivideALineAndCompleteAnArc)
{
    const int32_t l = linie({50, 100}, {130, 140});
    // Differs from the line's own pen 4, style 2 and colour, so the checks can tell pieces that
    // inherit from the line from pieces drawn with the user's settings.
    pw.aktueller_stift = 7;
    pw.aktueller_linienstil = 3;
    pw.linienfarbe = 0x999999;
    pw.teilstueckanzahl = 4;
    starten(123);
    klick(90, 120);
    const auto a = aktuelle();
    ASSERT_EQ(a.size(), 4u);
    const auto s = linien();
    for (size_t i = 0; i < 4; ++i) {
        // The line runs from world (200, 250) to (360, 330); a quarter of it is (40, 20), so the
        // second piece goes from (240, 270) to (280, 290).
        gleich(s[i], {200 + 40.0 * double(i), 250 + 20.0 * double(i), 240 + 40.0 * double(i), 270 + 20.0 * double(i)});
        if (i > 0) {
            // Compared exactly, without tolerance: neighbouring pieces must share the same end
            // point, leaving not even a rounding gap.
            EXPECT_EQ(s[i][0], s[i - 1][2]);
            EXPECT_EQ(s[i][1], s[i - 1][3]);
        }
        const Tliniendaten* d = linie_datensatz(a[i]);
        EXPECT_EQ(d->farbe, 0x111111u);
        EXPECT_EQ(d->stift, 4);
        EXPECT_EQ(d->linienstil, 2);
    }
    EXPECT_EQ(pw.aktueller_stift, 7);
    EXPECT_EQ(pw.aktueller_linienstil, 3);
    EXPECT_EQ(pw.linienfarbe, 0x999999u);
    schritt_zurueck();
    EXPECT_EQ(aktuelle(), std::vector<int32_t>{l});

    // A count below 2 leaves the line.
    pw.teilstueckanzahl = 1;
    // The dividing tool is still active after the undo, so a click is enough to try it again.
    klick(90, 120);
    EXPECT_EQ(aktuelle(), std::vector<int32_t>{l});

    SetUp();
    ASSERT_TRUE(bogen_hinzufuegen(0x111111, 100, 100, 20, 20, 0, 90, 15));
    vorhanden();
    starten(125);
    // A point at 60 degrees on the arc, roughly (110, 82); the sine is subtracted because y grows
    // downwards.
    klick(int(100 + 20 * std::cos(60 * M_PI / 180)), int(100 - 20 * std::sin(60 * M_PI / 180)));
    const tbogendaten* b = einziger_bogen();
    ASSERT_NE(b, nullptr);
    EXPECT_DOUBLE_EQ(b->mx, wx(100));
    EXPECT_DOUBLE_EQ(b->rx, 40);
    EXPECT_FLOAT_EQ(b->startwinkel, 0);
    EXPECT_FLOAT_EQ(b->endwinkel, 360);
    // Completing the arc changes its angles to a full turn but keeps its rotation.
    EXPECT_FLOAT_EQ(b->drehwinkel, 15);
    schritt_zurueck();
    b = einziger_bogen();
    ASSERT_NE(b, nullptr);
    EXPECT_FLOAT_EQ(b->endwinkel - b->startwinkel, 90);
}

TEST_F(Bearbeiten, EditingPiecesOfLinesAndCircles)
{
    // aendern 0 removes the piece between the clicks, 1 keeps it in the user's style. The outer
    // pieces come first in soll and a restyled piece last. A click on the line's end leaves no
    // zero-length piece, hence the single line in the third case.
    struct Fall {
        const char* name;
        uint8_t aendern;
        std::pair<int, int> k1, k2;
        std::vector<std::array<double, 4>> soll; // view
    } faelle[] = {
        {"delete the middle", 0, {80, 100}, {120, 100}, {{50, 100, 80, 100}, {120, 100, 150, 100}}},
        {"clicks in the other order", 0, {120, 100}, {80, 100}, {{50, 100, 80, 100}, {120, 100, 150, 100}}},
        {"from the end point", 0, {50, 100}, {80, 100}, {{80, 100, 150, 100}}},
        {"restyle the middle", 1, {80, 100}, {120, 100}, {{50, 100, 80, 100}, {120, 100, 150, 100}, {80, 100, 120, 100}}},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        SetUp();
        const int32_t l = linie({50, 100}, {150, 100});
        // Set after the line is drawn, which keeps pen 4, style 2 and sub-layer 2 while the user
        // now has 7, 3 and 1.
        pw.aktueller_stift = 7;
        pw.aktueller_linienstil = 3;
        pw.aktuelle_unterebene = 1;
        pw.werkzeug_aendern = f.aendern;
        starten(126);
        klicks({f.k1, f.k2});
        const auto a = aktuelle();
        ASSERT_EQ(a.size(), f.soll.size());
        const auto s = linien();
        for (size_t i = 0; i < s.size(); ++i) {
            const auto& w = f.soll[i];
            gleich(s[i], {wx(w[0]), wy(w[1]), wx(w[2]), wy(w[3])});
            // The restyled piece takes the user's colour, pen and style but
            // stays on the line's sub-layer.
            const bool neu_gestaltet = f.aendern && i == 2;
            const Tliniendaten* d = linie_datensatz(a[i]);
            EXPECT_EQ(d->farbe, neu_gestaltet ? 0x123456u : 0x111111u);
            EXPECT_EQ(d->stift, neu_gestaltet ? 7 : 4);
            EXPECT_EQ(d->linienstil, neu_gestaltet ? 3 : 2);
            EXPECT_EQ(std::pair(int(d->ebene), int(d->unterebene)), std::pair(3, 2));
        }
        // The tool works with the line's attributes in between, so the user's own must be back
        // afterwards.
        EXPECT_EQ(std::tuple(int(pw.aktueller_stift), pw.aktueller_linienstil, int(pw.aktuelle_unterebene)),
                  std::tuple(7, int16_t(3), 1));
        schritt_zurueck();
        EXPECT_EQ(aktuelle(), std::vector<int32_t>{l});
    }

    // A full circle between two clicks, "Löschen": the arc from the second
    // click counter-clockwise to the first. An arc keeps both outer pieces.
    // "Ändern" keeps the piece between the clicks in the user's attributes.
    struct Bogenfall {
        // Clicks as angles about the centre (100, 100): (120, 100) is 0 and (100, 80) is 90
        // degrees, so the circle keeps 90 to 360. (114, 86) is 45 and (86, 86) is 135, which
        // splits the half circle into 0 to 45 and 135 to 180.
        float s, e;
        uint8_t aendern;
        std::pair<int, int> k1, k2;
        std::vector<std::pair<float, float>> soll;
    } boegen[] = {{0, 360, 0, {120, 100}, {100, 80}, {{90, 360}}},
                  {0, 180, 0, {114, 86}, {86, 86}, {{0, 45}, {135, 180}}},
                  {0, 180, 1, {114, 86}, {86, 86}, {{0, 45}, {135, 180}, {45, 135}}}};
    for (const auto& f : boegen) {
        SetUp();
        pw.werkzeug_aendern = f.aendern;
        ASSERT_TRUE(bogen_hinzufuegen(0x111111, 100, 100, 20, 20, f.s, f.e, 0));
        const int32_t bogen = vorhanden();
        pw.aktueller_stift = 7;
        pw.aktuelle_unterebene = 1;
        starten(127);
        klicks({f.k1, f.k2});
        const auto a = aktuelle();
        ASSERT_EQ(a.size(), f.soll.size());
        for (size_t i = 0; i < a.size(); ++i) {
            const tbogendaten* b = bogen_datensatz(a[i]);
            // Half a degree of tolerance allows for clicks on whole pixels, which needn't lie
            // exactly on the radius of 20.
            EXPECT_NEAR(b->startwinkel, f.soll[i].first, 0.5);
            EXPECT_NEAR(b->endwinkel, f.soll[i].second, 0.5);
            EXPECT_DOUBLE_EQ(b->mx, wx(100));
            EXPECT_DOUBLE_EQ(b->rx, 40);
            // A third element exists in the "Ändern" case alone, so the index is enough to find
            // the restyled piece.
            const bool neu_gestaltet = i == 2;
            EXPECT_EQ(std::tuple(b->farbe, int(b->stift), int(b->unterebene)),
                      std::tuple(neu_gestaltet ? TColor(0x123456) : TColor(0x111111), neu_gestaltet ? 7 : 4, 2));
        }
        schritt_zurueck();
        // The original arc is back at its old position and none of the pieces remains current.
        EXPECT_EQ(aktuelle(), std::vector<int32_t>{bogen});
    }
}
