// Selection commands by kind and property, and the window copy and cut.

#include "bearbeitungstest.h"

#include <algorithm>
#include <cmath>

#include "model/auswahl.h"
#include "model/auswahlbefehle.h"
#include "model/befehlszustand.h"
#include "model/eigenschaften.h"
#include "model/berechnungen.h"
#include "model/gruppen.h"
#include "model/kopien.h"
#include "model/modellwerte.h"
#include "model/transformation.h"

using namespace model;

// Builds small drawings, runs commands that select, deselect, group or cut, and compares the
// marked positions with the expected ones. The settings that steer a command, such as the search
// angle, the current colour or the group name, are written to pw before the call, and the result
// is read back from the marks on the records. Grouping, dissolving and cutting replace records, so
// positions must be fetched again afterwards. The last tests work on a window and check that
// source elements are kept or replaced, and that one undo restores the drawing.
class Auswahlbefehle : public Bearbeitungstest {
protected:
    // One element of every kind the kind commands tell apart.
    struct Zeichnung {
        // Each field holds the position of one record.
        int32_t linie, hilfslinie, kreis, hilfskreis, polygon, flaeche, schraffur, textur, freihand, spline, bezier,
            verlauf, text, fliesstext, bemassung, bild, fuellbild, transparent;
    };
    // Can be called again within a test to start over with an empty drawing, as the test of the
    // selection walks does for each case.
    void SetUp() override
    {
        Bearbeitungstest::SetUp();
        // Layer 1, sub-layer 1 current and shown.
        pw.aktuelle_ebene = 1;
        pw.aktuelle_unterebene = 1;
        pw.ebenenanzeigemodus = 1;
        // Layers are numbered from 1, so index 0 of these arrays stays untouched.
        for (int l = 1; l <= ebenenanzahl; ++l) {
            pw.aktuelle_unterebenen[size_t(l)] = 1;
            pw.unterebenenanzeigemodus[size_t(l)] = 1;
        }
    }
    // Adds the elements in a fixed order, so positions rise from field to field. Expected lists
    // written in this order can be compared directly with the marked positions.
    Zeichnung zeichnen()
    {
        Zeichnung z{};
        z.linie = neu_linie(0, 0, 10, 0);
        // The last argument, the line style, is what makes this a help line; the line before it is
        // drawn without one. The help circle below is made the same way.
        z.hilfslinie = neu_linie(0, 5, 10, 5, 60);
        z.kreis = neu_bogen(50, 50, 5, 5, 0, 360, 0);
        z.hilfskreis = neu_bogen(60, 50, 5, 5, 0, 360, 0, 55);
        z.polygon = neu_polygon({{0, 0}, {10, 0}, {10, 10}});
        // A fill style of -1 makes the polygon an area. Hatch, texture and transparency are built
        // on the same filled outline, each with one further value set.
        z.flaeche = neu_polygon({{0, 20}, {10, 20}, {10, 30}}, -1);
        z.schraffur = neu_polygon({{20, 20}, {30, 20}, {30, 30}}, -1);
        polygon_datensatz(z.schraffur)->schraffur.schraffurname = "BETON";
        z.textur = neu_polygon({{40, 20}, {50, 20}, {50, 30}}, -1);
        polygon_datensatz(z.textur)->schraffur.texturnummer = 4;
        z.freihand = neu_polygon({{0, 40}, {5, 45}, {10, 40}});
        // The background colour alone sets a freehand object apart from the plain polygon above,
        // which is why it turns up among the polygons as well.
        polygon_datensatz(z.freihand)->hintergrundfarbe = 555999;
        z.spline = neu_spline({{0, 60}, {5, 65}, {10, 60}});
        z.bezier = neu_bezier(0, 70, 3, 75, 6, 75, 9, 70);
        z.verlauf = neu_verlauf({{0, 80}, {10, 80}, {10, 90}});
        z.text = neu_text(0, 100);
        z.fliesstext = neu_fliesstext(0, 110);
        z.bemassung = neu_bemassung(0, 0, 120, 10, 120, 0, 125);
        z.bild = neu_bild(0, 130, 10, 130, 0, 140);
        // The final argument distinguishes a picture used as a fill from an ordinary picture; the
        // two belong to different kinds.
        z.fuellbild = neu_bild(20, 130, 30, 130, 20, 140, true);
        z.transparent = neu_polygon({{60, 20}, {70, 20}, {70, 30}}, -1);
        polygon_datensatz(z.transparent)->schraffur.transparenz = 50;
        return z;
    }
    static std::vector<int32_t> markiert() { return gewaehlte(); }
};

// Kinds overlap, so an element may appear in several rows. Circles include the help circle, while
// lines leave out the help line. Areas include textured and transparent polygons but not hatched
// ones, and texts take the flow text but not the plain text.
TEST_F(Auswahlbefehle, EachKindSelectsExactlyItsElements)
{
    const Zeichnung z = zeichnen();
    struct Fall {
        Tauswahlart art;
        std::vector<int32_t> erwartet;
    };
    const Fall faelle[] = {
        {Tauswahlart::hilfslinien, {z.hilfslinie, z.hilfskreis}},
        {Tauswahlart::linien, {z.linie}},
        {Tauswahlart::kreise, {z.kreis, z.hilfskreis}},
        {Tauswahlart::kurven, {z.spline, z.bezier}},
        {Tauswahlart::polygone, {z.polygon, z.flaeche, z.schraffur, z.textur, z.freihand, z.transparent}},
        {Tauswahlart::freihandobjekte, {z.freihand}},
        {Tauswahlart::texte, {z.fliesstext}},
        {Tauswahlart::bemassungen, {z.bemassung}},
        {Tauswahlart::bitmaps, {z.bild}},
        {Tauswahlart::fuellungen, {z.fuellbild}},
        {Tauswahlart::verlaeufe, {z.verlauf}},
        {Tauswahlart::schraffuren, {z.schraffur}},
        {Tauswahlart::texturen, {z.textur}},
        {Tauswahlart::transparenzen, {z.transparent}},
        {Tauswahlart::flaechen, {z.flaeche, z.textur, z.transparent}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(int(f.art));
        // Nothing is deselected between the cases: the command replaces the previous selection,
        // and the exact comparison depends on that.
        alle_auswaehlen(f.art, pw.funktionsnummer);
        EXPECT_EQ(markiert(), f.erwartet);
        EXPECT_EQ(pw.auswahl_vorhanden, f.erwartet.empty() ? 0 : 1);
    }
    // No element here is of this kind. The areas selected by the last case must still be
    // deselected.
    alle_auswaehlen(Tauswahlart::metafiles, pw.funktionsnummer);
    EXPECT_TRUE(markiert().empty());
    EXPECT_EQ(pw.auswahl_vorhanden, 0);
}

// The kinds of an element at one look are those each kind's own condition
// gives, for every element the kind commands tell apart.
TEST_F(Auswahlbefehle, AllKindsOfAnElementAtOneLookAgreeWithEachKind)
{
    zeichnen();
    neu_linie(0, 150, 10, 150, -1); // a line with a fill style: no kind of area
    for (int32_t p = 1; p <= pw.einfuegeposition; ++p) {
        // Bit k of the result stands for the kind with the number k.
        const uint32_t arten = arten_des_elements(p);
        for (unsigned k = 0; k <= unsigned(Tauswahlart::flaechen); ++k)
            EXPECT_EQ((arten >> k) & 1, gehoert_zur_art(Tauswahlart(k), p) ? 1u : 0u)
                << "position " << p << " kind " << k;
        // The loop above ends at flaechen, so no bit beyond it may be set. A kind added after it
        // would need this bound moved.
        EXPECT_EQ(arten >> (unsigned(Tauswahlart::flaechen) + 1), 0u);
        // The second argument limits the answer to the kinds asked for. The masks take no kind,
        // the even-numbered ones and the odd-numbered ones, so each bit is tested both as wanted
        // and as unwanted.
        for (uint32_t gefragt : {0u, 0x5555u, 0xAAAAu})
            EXPECT_EQ(arten_des_elements(p, gefragt), arten & gefragt) << "position " << p;
    }
}

TEST_F(Auswahlbefehle, DeselectAndKeepOnlyTouchOnlyTheirRows)
{
    const Zeichnung z = zeichnen();
    // Marks every current element directly, which gives each command the same full selection to
    // start from.
    auto alles = [] {
        for (int32_t p : aktuelle()) auswahlmarke_setzen(p, 1);
    };
    alles();
    alle_abwaehlen(Tauswahlart::freihandobjekte, pw.funktionsnummer);
    std::vector<int32_t> ohne = aktuelle();
    std::erase(ohne, z.freihand);
    EXPECT_EQ(markiert(), ohne);

    alles();
    // Narrower than selecting by the same kind: alle_auswaehlen takes the help circle for this
    // kind, the restriction drops it.
    auswahl_beschraenken(Tauswahlart::kreise);
    EXPECT_EQ(markiert(), (std::vector<int32_t>{z.kreis})) << "a help circle is not kept";

    alles();
    // Restricting to hatches also drops lines, texts, dimensions, pictures and the gradient, not
    // just filled polygons without a hatch name.
    auswahl_beschraenken(Tauswahlart::schraffuren);
    // Unfilled ones stay, filled ones without a hatch name go.
    EXPECT_EQ(markiert(), (std::vector<int32_t>{z.kreis, z.hilfskreis, z.polygon, z.schraffur, z.freihand, z.spline,
                                                z.bezier}));
}

// A deselect by kind leaves no group selected that is not selected whole:
// its begin and end lose their marks, its selected members keep theirs,
// through nested groups; groups it did not touch stay selected.
TEST_F(Auswahlbefehle, DeselectByKindUnselectsGroupsItLeavesPartial)
{
    neu_linie(0, 0, 10, 0);
    neu_linie(0, 5, 10, 5);
    neu_bogen(50, 50, 5, 5, 0, 360, 0);
    neu_bogen(70, 50, 5, 5, 0, 360, 0);
    alles_abwaehlen();
    // Holds the positions of line, line, circle, circle, so indices 1 and 2 are the second line
    // and the first circle.
    std::vector<int32_t> a = aktuelle();
    // Inner group: the second line and the first circle.
    waehlen(a[1]);
    waehlen(a[2]);
    pw.gruppenname = "innen";
    // The change copy is made between marking the members and grouping them, as at every grouping
    // in these tests.
    aenderungskopie_anlegen();
    auswahl_gruppieren();
    alles_abwaehlen();
    // Outer group: everything.
    for (int32_t p : aktuelle()) waehlen(p);
    pw.gruppenname = "aussen";
    aenderungskopie_anlegen();
    auswahl_gruppieren();
    alles_abwaehlen();
    // Read again, because the positions fetched before the grouping no longer describe the current
    // records.
    a = aktuelle();
    // [outer: line, circle, [inner: line, circle], ] in some order of members.
    std::vector<int32_t> anfaenge, enden, linien, kreise;
    for (int32_t p : a) {
        // Whatever is neither a bracket nor a line ends up among the circles, which holds because
        // the drawing contains nothing else.
        const Tobjektart k = objektart_lesen(p);
        (k == art_gruppenanfang ? anfaenge : k == art_gruppenende ? enden : k == art_linie ? linien : kreise).push_back(p);
    }
    ASSERT_EQ(anfaenge.size(), 2u);
    ASSERT_EQ(kreise.size(), 2u);
    // The outer group opens first and closes last, so the second begin and the first end belong to
    // the inner group.
    const int32_t innen_anfang = anfaenge[1], innen_ende = enden[0];
    auto alles = [&] {
        alles_abwaehlen();
        for (int32_t p : a) waehlen(p);
    };

    alles();
    // Both groups contain a line and so become partial. All four brackets lose their marks and the
    // two circles stay.
    alle_abwaehlen(Tauswahlart::linien, pw.funktionsnummer);
    EXPECT_EQ(markiert(), kreise);
    alles();
    alle_abwaehlen(Tauswahlart::kreise, pw.funktionsnummer);
    EXPECT_EQ(markiert(), linien);
    alles();
    alle_abwaehlen(Tauswahlart::texte, pw.funktionsnummer);
    EXPECT_EQ(markiert(), a) << "a deselect that takes nothing keeps the groups";

    // Only the inner group selected: the circles deselected leave its line.
    alles_abwaehlen();
    // Marks the inner group from its begin to its end and nothing of the outer one. Once its
    // circle is deselected, a single line is left.
    for (int32_t p : a)
        if (p >= innen_anfang && p <= innen_ende) waehlen(p);
    alle_abwaehlen(Tauswahlart::kreise, pw.funktionsnummer);
    std::vector<int32_t> bleibt;
    for (int32_t p : linien)
        if (p > innen_anfang && p < innen_ende) bleibt.push_back(p);
    ASSERT_EQ(bleibt.size(), 1u);
    EXPECT_EQ(markiert(), bleibt);
}

TEST_F(Auswahlbefehle, AngleSearchIsExactAndTakesBothDirections)
{
    const int32_t hoch = neu_linie(0, 0, 0, 10);
    const int32_t runter = neu_linie(5, 10, 5, 0);
    // The line leans by 0.0001 degrees, about 0.000017 units over a height of 10. That is small,
    // yet wider than the spacing of float values near 90.
    const double d = 10 * std::tan(0.0001 * M_PI / 180);
    const int32_t fast = neu_linie(10, 0, 10 + d, 10);
    const int32_t quer = neu_linie(0, 0, 10, 0);
    float w = 0;
    winkel_im_koordinatensystem_berechnen(w, 10, 0, 10 + d, 10);
    // If the angle were rounded to 90, the search could not tell this line from a vertical one and
    // the test would prove nothing about exactness.
    ASSERT_NE(w, 90.0f) << "the almost vertical line must not round to 90";
    pw.suchwinkel = 90;
    linien_nach_winkel_auswaehlen(pw.funktionsnummer);
    const std::vector<int32_t> senkrecht = markiert();
    // The opposite direction must find the same lines: the one drawn upwards and the one drawn
    // downwards both match 90 as well as 270.
    pw.suchwinkel = 270;
    linien_nach_winkel_auswaehlen(pw.funktionsnummer);
    EXPECT_EQ(markiert(), senkrecht);
    EXPECT_EQ(senkrecht, (std::vector<int32_t>{hoch, runter}));
    pw.suchwinkel = 0;
    linien_nach_winkel_auswaehlen(pw.funktionsnummer);
    EXPECT_EQ(markiert(), (std::vector<int32_t>{quer}));
    (void)fast;
}

TEST_F(Auswahlbefehle, PropertyCommandsCompareWithTheCurrentValues)
{
    const int32_t rot = neu_linie(0, 0, 10, 0);
    linie_datensatz(rot)->farbe = 0x0000FF;
    // Differs from the first line in style, colour and pen, so each of the three commands has one
    // line to find and one to leave out.
    const int32_t blau = neu_linie(0, 5, 10, 5, 3);
    linie_datensatz(blau)->farbe = 0xFF0000;
    linie_datensatz(blau)->stift = 4;
    const int32_t bild = neu_bild(0, 0, 10, 0, 0, 10);
    // The picture gets the colour searched for, so leaving it out cannot be put down to a
    // different colour.
    bild_datensatz(bild)->farbe = 0x0000FF;
    pw.linienfarbe = 0x0000FF;
    gleiche_farbe_auswaehlen(pw.funktionsnummer);
    EXPECT_EQ(markiert(), (std::vector<int32_t>{rot})) << "pictures are never selected by colour";
    pw.aktueller_stift = 4;
    gleichen_stift_auswaehlen(pw.funktionsnummer);
    EXPECT_EQ(markiert(), (std::vector<int32_t>{blau}));
    pw.aktueller_linienstil = 3;
    gleichen_linienstil_auswaehlen(pw.funktionsnummer);
    EXPECT_EQ(markiert(), (std::vector<int32_t>{blau}));
}

TEST_F(Auswahlbefehle, SymbolsAreSelectedAsWholeTopLevelGroupsAndTheLastGroupWhole)
{
    const int32_t frei = neu_linie(0, 0, 1, 0);
    neu_linie(0, 1, 1, 1);
    neu_linie(0, 2, 1, 2);
    alles_abwaehlen();
    const std::vector<int32_t> a = aktuelle();
    waehlen(a[1]);
    waehlen(a[2]);
    // The ending of the group name is what makes this group a symbol for the command below.
    pw.gruppenname = "Tuer.sym";
    aenderungskopie_anlegen();
    auswahl_gruppieren();
    alles_abwaehlen();
    alle_symbole_auswaehlen(pw.funktionsnummer);
    const std::vector<int32_t> jetzt = aktuelle();
    // The free line stays first, so the rest is the group: its begin, two lines and its end.
    std::vector<int32_t> gruppe(jetzt.begin() + 1, jetzt.end());
    EXPECT_EQ(markiert(), gruppe);
    // The last current record is the end of the group, and the command widens the selection from
    // there to the whole group.
    letztes_element_auswaehlen(pw.funktionsnummer);
    EXPECT_EQ(markiert(), gruppe);
    // With symbols hidden the command finds nothing, and it still removes the selection left by
    // the previous call.
    pw.sichtbar_symbole = 0;
    alle_symbole_auswaehlen(pw.funktionsnummer);
    EXPECT_TRUE(markiert().empty());
    (void)frei;
}

// The facts the selection commands follow. Long unselected stretches are
// passed in blocks, so the cases put groups and selections across block
// borders, between plain lines before and after.
TEST_F(Auswahlbefehle, SelectionFactsCountTopLevelItemsAndSeeGroupsAcrossLongStretches)
{
    for (int i = 0; i < 20; ++i) neu_linie(0, i, 1, i);
    alles_abwaehlen();
    std::vector<int32_t> a = aktuelle();
    // Ten of the twenty lines go into the group. The other ten remain in front of it.
    for (int i = 5; i < 15; ++i) waehlen(a[size_t(i)]);
    pw.gruppenname = "G";
    aenderungskopie_anlegen();
    auswahl_gruppieren();
    alles_abwaehlen();
    const int32_t schraffur = neu_polygon({{0, 0}, {5, 0}, {5, 5}}, -1);
    polygon_datensatz(schraffur)->schraffur.schraffurname = "BETON";
    for (int i = 0; i < 20; ++i) neu_linie(5, i, 6, i);
    alles_abwaehlen();
    // Resulting indices: 0 to 9 are lines, 10 the begin, 11 to 20 the members, 21 the end, 22 the
    // hatch and 23 to 42 the later lines.
    a = aktuelle();
    // 10 lines, [group: 8, 10 lines, 9], the hatch, 20 lines: the group's
    // begin shares its block of eight with no selected member.
    ASSERT_EQ(objektart_lesen(a[10]), art_gruppenanfang);
    ASSERT_EQ(objektart_lesen(a[21]), art_gruppenende);
    // Twelve records from begin to end; the end iterator excludes index 22. gruppe[10] is
    // therefore the last member, just before the closing bracket.
    const std::vector<int32_t> gruppe(a.begin() + 10, a.begin() + 22);

    std::vector<int32_t> gruppe_und_erste{a[0]};
    gruppe_und_erste.insert(gruppe_und_erste.end(), gruppe.begin(), gruppe.end());
    struct Tfall {
        const char* name;
        std::vector<int32_t> auswahl;
        int elemente_oben, gruppen;
        bool gefuellt, schraffiert;
    };
    // elemente_oben counts what stands outside any group, plus each group as one. The first line
    // and the whole group give 2, while a lone member gives 0 although a selection is present. The
    // fill and hatch flags come from the hatched polygon.
    const Tfall faelle[] = {
        {"nichts", {}, 0, 0, false, false},
        {"Gruppe und erste Linie", gruppe_und_erste, 2, 1, false, false},
        {"nur das letzte Glied der Gruppe", {gruppe[10]}, 0, 0, false, false},
        {"Schraffur und letzte Linie", {schraffur, a.back()}, 2, 0, true, true},
        {"Linie nach der Gruppe", {a[30]}, 1, 0, false, false},
    };
    for (const Tfall& f : faelle) {
        SCOPED_TRACE(f.name);
        alles_abwaehlen();
        for (int32_t p : f.auswahl) waehlen(p);
        const Tauswahlfakten t = auswahlfakten();
        EXPECT_EQ(t.elemente_oben, f.elemente_oben);
        EXPECT_EQ(t.gruppen, f.gruppen);
        EXPECT_EQ(t.gefuellt, f.gefuellt);
        EXPECT_EQ(t.schraffiert, f.schraffiert);
        EXPECT_EQ(t.vorhanden, !f.auswahl.empty());
    }

    // A dissolved group's brackets no longer count: its members stand at the top.
    alles_abwaehlen();
    for (int32_t p : gruppe) waehlen(p);
    aenderungskopie_anlegen();
    // Dissolves just the outermost level; this group has no group inside it, so its ten lines
    // become free.
    pw.untergruppen_aufloesen = 0;
    gruppen_aufloesen(pw.funktionsnummer);
    alles_abwaehlen();
    std::vector<int32_t> linien;
    for (int32_t p : aktuelle())
        if (objektart_lesen(p) == art_linie) linien.push_back(p);
    // Ten lines in front, ten former members and twenty behind make 40. The hatch is not a line
    // and stays unselected.
    ASSERT_EQ(linien.size(), 40u);
    for (int32_t p : linien) waehlen(p);
    EXPECT_EQ(auswahlfakten().elemente_oben, 40);
    EXPECT_EQ(auswahlfakten().gruppen, 0);
}

// After a full deselect the selection walks start high up; every way a mark
// can come back or move down must be seen by them.
TEST_F(Auswahlbefehle, SelectionWalksFindMarksHoweverTheyArrive)
{
    struct Tfall {
        const char* name;
        std::function<void()> tun;
    };
    // Each case brings marks in by another route: set directly, set as a partial mark, restored
    // from a remembered selection, moved from position 2 to 1 by removing the record before it, or
    // carried along by grouping.
    const Tfall faelle[] = {
        {"Marke gesetzt", [] { auswahlmarke_setzen(3, 1); }},
        {"Teilmarke gesetzt", [] { teilauswahlmarke_setzen(3, 1); }},
        {"Auswahl zurückgeholt",
         [] {
             auswahlmarke_setzen(2, 1);
             auswahl_merken();
             auswahl_aufheben_ohne_neuzeichnen();
             auswahl_wiederherstellen();
         }},
        {"Element davor entfernt",
         [] {
             auswahlmarke_setzen(2, 1);
             objekt_entfernen(1);
         }},
        {"Gruppe gebildet",
         [] {
             auswahlmarke_setzen(4, 1);
             auswahlmarke_setzen(6, 1);
             aenderungskopie_anlegen();
             auswahl_gruppieren();
         }},
    };
    for (const Tfall& f : faelle) {
        SCOPED_TRACE(f.name);
        // Every case needs a fresh drawing, because marks, removed records and groups of the
        // previous one would change the positions.
        SetUp();
        for (int i = 0; i < 40; ++i) neu_linie(0, i, 1, i);
        // This full deselect is the precondition under test. Without it the walks would not begin
        // high up and a missed mark could go unnoticed.
        auswahl_aufheben_ohne_neuzeichnen();
        f.tun();
        // Read after the case has run, because removing or grouping changes the number of records.
        const int32_t ende = pw.einfuegeposition;
        // Walking backwards leaves the lowest marked position in erwartet. If there is no full
        // mark it keeps ende + 1, the value erste_ausgewaehlte has to return for an empty range:
        // 41 in the case with a partial mark alone.
        int32_t erwartet = ende + 1, teil = 0;
        for (int32_t p = ende; p >= 1; --p) {
            if (auswahlmarke_lesen(p)) erwartet = p;
            if (teilauswahlmarke_lesen(p)) teil = p;
        }
        ASSERT_TRUE(erwartet <= ende || teil) << "the case sets no mark";
        EXPECT_EQ(erste_ausgewaehlte(1, ende), erwartet);
        auswahl_auswerten();
        // Here an empty selection is reported as 0, not as the position past the end.
        EXPECT_EQ(pw.erstes_gewaehltes_element, erwartet <= ende ? erwartet : 0);
        EXPECT_EQ(modellwerte.teilauswahl_vorhanden, teil ? 1 : 0);
        EXPECT_EQ(speicher_verletzung(), "");
    }
}

// ---- Window copy and cut ----

TEST_F(Auswahlbefehle, WindowCutSplitsOnlyElementsReachingIntoTheWindowAndUndoesInOneStep)
{
    const int32_t quer = neu_linie(0, 50, 100, 50);      // crosses the window
    const int32_t draussen = neu_linie(0, 200, 100, 200); // wholly outside
    // The first point is repeated to close the outline. The window from 40 to 60 cuts its two
    // horizontal edges and touches neither vertical one.
    const int32_t rechteck = neu_polygon({{10, 10}, {90, 10}, {90, 90}, {10, 90}, {10, 10}});
    const QStringList vorher = zeichnung();
    const int16_t rechteckstil = polygon_datensatz(rechteck)->linienstil;
    // Values unlike those of the drawn elements, so that a cut which borrowed them for its pieces,
    // or failed to put them back, would show.
    pw.linienfarbe = 0x0F0F0F;
    pw.aktueller_linienstil = 5;
    pw.aktueller_stift = 2;
    // One step is opened around the whole cut, so the single undo at the end has to bring back
    // every split element.
    schritt_beginnen();
    rahmen_heraustrennen(40, 0, 60, 100, pw.funktionsnummer);
    // The pieces keep the element's style; the user's attributes stay his.
    EXPECT_EQ(std::tuple(pw.linienfarbe, pw.aktueller_linienstil, int(pw.aktueller_stift)),
              std::tuple(TColor(0x0F0F0F), int16_t(5), 2));
    for (int32_t p : aktuelle())
        if (p != rechteck && objektart_lesen(p) == art_polygon) {
            EXPECT_EQ(polygon_datensatz(p)->linienstil, rechteckstil);
        }

    EXPECT_EQ(undoschritt_lesen(draussen) > 0, true) << "the outside line stays";
    // A negative undo step marks a deleted record. The record stays in place, which lets the undo
    // restore it.
    EXPECT_LT(undoschritt_lesen(quer), 0) << "the cut line is deleted";
    EXPECT_LT(undoschritt_lesen(rechteck), 0);
    std::vector<std::pair<double, double>> linien;
    for (int32_t p : aktuelle())
        if (objektart_lesen(p) == art_linie && p != draussen) linien.push_back({linie_datensatz(p)->x1, linie_datensatz(p)->x2});
    // Sorted, so the test does not depend on the order in which the pieces are added. The line
    // from 0 to 100 splits at 40 and 60 without a gap.
    std::sort(linien.begin(), linien.end());
    EXPECT_EQ(linien, (std::vector<std::pair<double, double>>{{0, 40}, {40, 60}, {60, 100}}));
    int polygone = 0;
    for (int32_t p : aktuelle()) polygone += objektart_lesen(p) == art_polygon;
    EXPECT_GE(polygone, 3) << "the outline is cut into pieces";
    for (int32_t p : markiert()) {
        // Starts with an inverted range. A selected record that is neither a line nor a polygon
        // would leave it so and fail the second comparison's counterpart check on the left edge
        // only if its range were filled, so the pieces are expected to be of these two kinds.
        double x1 = 1e9, x2 = -1e9;
        if (auto* l = linie_datensatz(p)) x1 = std::min(l->x1, l->x2), x2 = std::max(l->x1, l->x2);
        if (auto* g = polygon_datensatz(p))
            for (int32_t i = 0; i < g->anzahl; ++i) x1 = std::min(x1, g->x[size_t(i)]), x2 = std::max(x2, g->x[size_t(i)]);
        EXPECT_GE(x1, 40);
        EXPECT_LE(x2, 60) << "only inside pieces are selected";
    }
    // The loop above would also pass with nothing selected, so the number of pieces is checked as
    // well.
    EXPECT_EQ(markiert().size(), 2u);
    schritt_zurueck();
    EXPECT_EQ(zeichnung(), vorher);
}

TEST_F(Auswahlbefehle, WindowCopyAppendsTheInsidePieceAndKeepsTheSource)
{
    const int32_t quer = neu_linie(0, 50, 100, 50);
    const int32_t draussen = neu_linie(0, 200, 100, 200);
    const QString quelle = beschreibung(quer);
    waehlen(quer);
    schritt_beginnen();
    // Works on the selection: the line marked before is clipped to 40 to 60 and added as a new
    // record behind the two existing ones, at position 3. The selection then moves from the source
    // to the copy.
    rahmeninhalt_kopieren(40, 0, 60, 100, pw.funktionsnummer);
    EXPECT_EQ(beschreibung(quer), quelle);
    ASSERT_EQ(pw.einfuegeposition, 3) << "the outside line gives nothing";
    EXPECT_EQ(markiert(), (std::vector<int32_t>{3}));
    EXPECT_EQ(linie_datensatz(3)->x1, 40);
    EXPECT_EQ(linie_datensatz(3)->x2, 60);
    (void)draussen;
}
