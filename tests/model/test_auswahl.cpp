// The selection state: boxes by element kind, counts of groups, command
// enabling, the preview choice, deselecting and select all.

#include <QImage>

#include "auswahltest.h"
#include "model/elementzugriff.h"

#include <algorithm>
#include "model/bemassung.h"
#include "model/funktionen.h"
#include "model/modellwerte.h"
#include "platform/system.h"

using namespace model;

namespace {

// Marks records, runs the evaluation or one of the select and deselect commands, and then reads
// the outcome from the shared state in pw and modellwerte. Table-driven tests clear the marks
// between cases, because waehlen adds to the selection and a leftover mark would widen the next
// box. The counters for command enabling and redraws accumulate over calls, so a test either
// resets them or expects the running total. Positions count from 1 in the order in which records
// are added.
class Auswahl : public Auswahltest {
protected:
    void TearDown() override
    {
        // The preview test installs a tick counter that captures a local variable by reference. It
        // has to be dropped here, since a later tick query would otherwise read a variable that no
        // longer exists.
        platform::tickzaehler_ersetzen({});
        Auswahltest::TearDown();
    }
    // Compares the box last stored in pw, so an evaluation or a direct change of the box must come
    // first.
    static void box_ist(double x1, double y1, double x2, double y2, double tol = 1e-9)
    {
        EXPECT_NEAR(pw.auswahlrahmen.min_x, x1, tol);
        EXPECT_NEAR(pw.auswahlrahmen.min_y, y1, tol);
        EXPECT_NEAR(pw.auswahlrahmen.max_x, x2, tol);
        EXPECT_NEAR(pw.auswahlrahmen.max_y, y2, tol);
    }
    static int32_t bild(double x, double y, double b, double h)
    {
        QImage q(2, 2, QImage::Format_RGB32);
        q.fill(Qt::white);
        // Three corners place the picture: the origin, the one at the end of its width and the one
        // at the end of its height. bild(50, 60, 20, 10) therefore passes (50, 60), (70, 60) and
        // (50, 70), which gives the box 50 to 70 by 60 to 70.
        bitmap_hinzufuegen(0, q, x, y, x + b, y, x, y + h, 0);
        stempeln();
        return pw.einfuegeposition;
    }
};

// Selects one element of each kind alone and compares its box. Angles open towards negative y: the
// quarter arc from 0 to 90 degrees with radius 10 runs from (10, 0) to (0, -10), hence the box 0,
// -10, 10, 0. The line is given with y falling from 2 to -3, so its ends have to be sorted.
TEST_F(Auswahl, RahmenNachElementart)
{
    const int32_t l = linie(1, 2, 11, -3);
    const int32_t k = bogen(100, 100, 10, 0, 360);
    const int32_t v = bogen(0, 0, 10, 0, 90);                     // quarter arc, outline
    const int32_t f = bogen(0, 0, 10, 0, 90, -1);                 // filled: centre counts
    const int32_t p = polygon({{5, 5}, {9, 1}, {7, 12}});
    const int32_t i = bild(50, 60, 20, 10);
    struct Fall {
        int32_t pos;
        double x1, y1, x2, y2;
    };
    for (const Fall& c : {Fall{l, 1, -3, 11, 2}, Fall{k, 90, 90, 110, 110}, Fall{v, 0, -10, 10, 0},
                          Fall{f, 0, -10, 10, 0}, Fall{p, 5, 1, 9, 12}, Fall{i, 50, 60, 70, 70}}) {
        alles_abwaehlen();
        waehlen(c.pos);
        auswahl_auswerten();
        SCOPED_TRACE(c.pos);
        // Arc ends are calculated from angles, so the tolerance is wider than the default.
        box_ist(c.x1, c.y1, c.x2, c.y2, 1e-6);
        EXPECT_EQ(pw.erstes_gewaehltes_element, c.pos);
        EXPECT_EQ(model::modellwerte.auswahl_hauptanzahl, 1);
    }
}

// Unmarked stretches are passed eight positions at a time: marks at the
// edges of those steps, at the very end and partial marks alone must all
// count.
TEST_F(Auswahl, MarksAtEveryPlaceOfALongDrawingCount)
{
    // Line i lands at position i + 1 and spans 10 * i to 10 * i + 5 in x, so the expected box can
    // be worked out from the marked positions alone.
    for (int i = 0; i < 40; ++i) linie(10 * i, 0, 10 * i + 5, 5);
    struct Fall {
        std::vector<int32_t> marken, teilmarken;
    };
    // Counted from position 1, the steps of eight end at 8 and 16 and begin at 9, 17 and 33, while
    // 40 is the last record. The last case mixes both kinds of mark: 24 marked and 40 partly
    // marked must give the box 230 to 235, not one reaching to 395.
    for (const Fall& c : {Fall{{1}, {}}, Fall{{8}, {}}, Fall{{9}, {}}, Fall{{16, 17}, {}}, Fall{{33}, {}},
                          Fall{{40}, {}}, Fall{{2, 39}, {}}, Fall{{}, {25}}, Fall{{24}, {40}}}) {
        alles_abwaehlen();
        // Partial marks are cleared separately, so that those of one case do not reach the next.
        for (int32_t p = 1; p <= pw.objektanzahl; ++p) teilauswahlmarke_setzen(p, 0);
        for (int32_t p : c.marken) auswahlmarke_setzen(p, 1);
        for (int32_t p : c.teilmarken) teilauswahlmarke_setzen(p, 1);
        // Starts from 0, so that a 1 after the first evaluation comes from this case.
        modellwerte.teilauswahl_vorhanden = 0;
        // The full evaluation and the calculation of the box alone must agree on the box and on
        // both presence flags. The first element and the count are checked after the full
        // evaluation.
        for (bool nur_rahmen : {false, true}) {
            SCOPED_TRACE(testing::Message() << (c.marken.empty() ? 0 : c.marken.front()) << " " << nur_rahmen);
            if (nur_rahmen)
                auswahlrahmen_berechnen();
            else
                auswahl_auswerten();
            EXPECT_EQ(pw.auswahl_vorhanden, c.marken.empty() ? 0 : 1);
            EXPECT_EQ(modellwerte.teilauswahl_vorhanden, c.teilmarken.empty() ? 0 : 1);
            if (c.marken.empty()) continue;
            // Marks 2 and 39 give 10 * 1 = 10 on the left and 10 * 38 + 5 = 385 on the right.
            box_ist(10.0 * (c.marken.front() - 1), 0, 10.0 * (c.marken.back() - 1) + 5, 5);
            if (!nur_rahmen) {
                EXPECT_EQ(pw.erstes_gewaehltes_element, c.marken.front());
                EXPECT_EQ(modellwerte.auswahl_hauptanzahl, int32_t(c.marken.size()));
            }
        }
    }
}

// A text alone gives the selection the box of its frame, as a flow text
// does: the panels turn and scale about that box.
TEST_F(Auswahl, EinzelnerTextGibtSeinenRahmen)
{
    const int32_t t = text(10, 10, QStringLiteral("Hallo"));
    waehlen(t);
    auswahl_auswerten();
    EXPECT_EQ(pw.auswahl_vorhanden, 1);
    EXPECT_EQ(model::modellwerte.auswahl_hauptanzahl, 1);
    // The frame is four corner points, so the expected box takes the smallest and largest
    // coordinate of them instead of relying on their order.
    const model::Ttextrahmen r = model::textrahmen_berechnen(t);
    const auto [x0, x1] = std::minmax_element(r.x, r.x + 4);
    const auto [y0, y1] = std::minmax_element(r.y, r.y + 4);
    // A frame without width or height would make the comparisons below say little, so the test
    // stops here in that case.
    ASSERT_LT(*x0, *x1);
    ASSERT_LT(*y0, *y1);
    EXPECT_DOUBLE_EQ(pw.auswahlrahmen.min_x, *x0);
    EXPECT_DOUBLE_EQ(pw.auswahlrahmen.max_x, *x1);
    EXPECT_DOUBLE_EQ(pw.auswahlrahmen.min_y, *y0);
    EXPECT_DOUBLE_EQ(pw.auswahlrahmen.max_y, *y1);
}

// A group counts as one item however many records it holds, and a nested group adds nothing to
// either count.
TEST_F(Auswahl, GruppenZaehlenEinmal)
{
    // 1 B, 2-4 lines, 5 B, 6 line, 7 E, 8 E, 9 B, 10 line, 11 E
    anfang();
    linie(0, 0, 1, 1);
    linie(0, 0, 2, 2);
    linie(0, 0, 3, 3);
    anfang();
    linie(0, 0, 4, 4);
    ende();
    ende();
    anfang();
    linie(0, 0, 5, 5);
    ende();
    // Begin and end records are marked along with the members. Positions 1 to 8 are the outer
    // group with the inner one inside it, so both counts are 1; its longest line ends at (4, 4),
    // which gives the box.
    for (int32_t p = 1; p <= 8; ++p) waehlen(p);
    auswahl_auswerten();
    EXPECT_EQ(model::modellwerte.auswahl_hauptanzahl, 1);
    EXPECT_EQ(model::modellwerte.gruppenauswahlanzahl, 1);
    box_ist(0, 0, 4, 4);
    // Adds the second group to the standing selection, which brings both counts to 2.
    for (int32_t p = 9; p <= 11; ++p) waehlen(p);
    auswahl_auswerten();
    EXPECT_EQ(model::modellwerte.auswahl_hauptanzahl, 2);
    EXPECT_EQ(model::modellwerte.gruppenauswahlanzahl, 2);
}

TEST_F(Auswahl, ArtkennzeichenUndBildbefehle)
{
    const int32_t i = bild(0, 0, 10, 10);
    const int32_t l = linie(0, 0, 5, 5);
    const int32_t h = polygon({{0, 0}, {10, 0}, {10, 10}}, -1);
    polygon_datensatz(h)->schraffur.schraffurname = QStringLiteral("Beton");
    const int32_t g = polygon({{0, 0}, {10, 0}, {10, 10}}, -1);

    // A picture selected alone switches the picture commands on and is remembered by its position.
    waehlen(i);
    auswahl_auswerten();
    EXPECT_EQ(bitmap_an, 1);
    EXPECT_EQ(model::modellwerte.gewaehltes_bild, i);
    EXPECT_EQ(bereich_an, 1);

    // With the line added, the selection is no longer a single picture. bitmap_an stays at its
    // earlier total of 1 and bitmap_aus rises to 1.
    waehlen(l);
    auswahl_auswerten();
    EXPECT_EQ(bitmap_an, 1);
    EXPECT_EQ(bitmap_aus, 1);

    alles_abwaehlen();
    // g and h have the same points and fill and differ in the hatch name. g alone counts as an
    // area without a hatch; adding h sets the hatch flag.
    waehlen(g);
    auswahl_auswerten();
    EXPECT_EQ(model::modellwerte.flaeche_ausgewaehlt, 1);
    EXPECT_EQ(model::modellwerte.schraffur_ausgewaehlt, 0);
    waehlen(h);
    auswahl_auswerten();
    EXPECT_EQ(model::modellwerte.schraffur_ausgewaehlt, 1);
}

TEST_F(Auswahl, KeineBefehleWaehrendEinesDateivorgangs)
{
    waehlen(linie(0, 0, 1, 1));
    pw.dateivorgang = 1;
    auswahl_auswerten();
    // One sum covers three call counters: while pw.dateivorgang is set, the evaluation may switch
    // neither the area commands on nor the picture commands on or off.
    EXPECT_EQ(bereich_an + bitmap_an + bitmap_aus, 0);
}

// Partly marked elements extend fuellrahmen and leave the selection box alone, so the line at 100
// to 120 does not stretch the box of 0 to 10.
TEST_F(Auswahl, TeilmarkierteFuellenIhrenEigenenRahmen)
{
    const int32_t l = linie(0, 0, 10, 10);
    const int32_t m = linie(100, 100, 110, 120);
    waehlen(l);
    teilauswahlmarke_setzen(m, 1);
    auswahl_auswerten();
    box_ist(0, 0, 10, 10);
    EXPECT_EQ(model::modellwerte.teilauswahl_vorhanden, 1);
    EXPECT_DOUBLE_EQ(model::modellwerte.fuellrahmen.min_x, 100);
    EXPECT_DOUBLE_EQ(model::modellwerte.fuellrahmen.max_y, 120);
    // Only with "Verschieben teilmarkierter Objekte" does a partial selection count.
    alles_abwaehlen();
    // The partial mark on m outlives alles_abwaehlen. The same marks are therefore evaluated
    // twice, first with the option off and then with it on.
    auswahl_auswerten();
    EXPECT_EQ(pw.auswahl_vorhanden, 0);
    model::modellwerte.teilmarkierte_verschieben = 1;
    auswahl_auswerten();
    EXPECT_EQ(pw.auswahl_vorhanden, 1);
}

// The limit itself is already outside, in both directions, and one bad coordinate discards the
// whole point. The other coordinate is 0.5, inside the box, so a change could come from the bad
// one alone. 9.9e9 is still taken.
TEST_F(Auswahl, RahmenErweiternIgnoriertPunkteJenseits1e10)
{
    pw.auswahlrahmen = Trechteck{0, 0, 1, 1};
    rahmen_erweitern(1e10, 0.5);
    rahmen_erweitern(0.5, -1e10);
    rahmen_erweitern(std::nan(""), 0.5);
    box_ist(0, 0, 1, 1);
    rahmen_erweitern(9.9e9, -9.9e9);
    box_ist(0, -9.9e9, 9.9e9, 1);
}

// From 5000 selected elements on, the simple preview is chosen without a trial. Below that, one
// trial drawing is timed, and the simple preview follows if it takes more than 100 ticks: 100
// keeps the full preview, 101 does not. A single slow element is enough.
TEST_F(Auswahl, ProbevorschauEntscheidetUeberEinfacheVorschau)
{
    uint32_t uhr = 1000;
    platform::tickzaehler_ersetzen([&] { return uhr; });
    int proben = 0;
    uint32_t dauer = 0;
    anschluesse().auswahl_vorschau_zeichnen = [&](double, double) {
        EXPECT_EQ(model::modellwerte.vorschautest_aktiv, 1);
        ++proben;
        // The trial advances the replaced clock itself, so the measured time is exactly the
        // duration of the case.
        uhr += dauer;
    };
    for (int i = 0; i < 5000; ++i) linie(i, 0, i, 1);
    struct Fall {
        int anzahl;
        uint32_t dauer;
        int proben;
        uint8_t einfach;
    };
    for (const Fall& f : {Fall{5000, 0, 0, 1}, Fall{4999, 0, 1, 0}, Fall{4999, 100, 1, 0}, Fall{4999, 101, 1, 1},
                          Fall{1, 150, 1, 1}}) {
        alles_abwaehlen();
        for (int32_t p = 1; p <= f.anzahl; ++p) auswahlmarke_setzen(p, 1);
        proben = 0;
        dauer = f.dauer;
        auswahl_auswerten();
        SCOPED_TRACE(testing::Message() << f.anzahl << " " << f.dauer);
        EXPECT_EQ(proben, f.proben);
        EXPECT_EQ(model::modellwerte.einfache_verschiebevorschau, f.einfach);
        EXPECT_EQ(model::modellwerte.einfache_drehvorschau, f.einfach);
        EXPECT_EQ(model::modellwerte.einfache_spiegelvorschau, f.einfach);
        EXPECT_EQ(model::modellwerte.vorschautest_aktiv, 0);
    }
}

TEST_F(Auswahl, AufhebenMitAuswahlFordertTeilaufbau)
{
    // At zoom 0.5 the line's box 10, 20, 30, 41 becomes 20, 40, 60, 82 in pixels. Ten pixels of
    // margin on each side give 10, 30, 70, 92.
    const int32_t l = linie(10, 20, 30, 41);
    pw.zoomfaktor = 0.5;
    pw.markierungsmodus = 0;
    waehlen(l);
    teilauswahlmarke_setzen(l, 1);
    // Fills the state with values other than zero, so that the zeros expected below show that the
    // deselect cleared it.
    pw.erstes_gewaehltes_element = l;
    pw.zweites_gewaehltes_element = 7;
    model::modellwerte.sonderauswahl = 1;
    pw.einzelobjekt_bearbeitung = 1;
    model::modellwerte.stuetzpunktanzahl = 4;
    auswahl_aufheben(pw.funktionsnummer);
    EXPECT_EQ(pw.aktualisierungsrahmen.links, 10);
    EXPECT_EQ(pw.aktualisierungsrahmen.oben, 30);
    EXPECT_EQ(pw.aktualisierungsrahmen.rechts, 70);
    EXPECT_EQ(pw.aktualisierungsrahmen.unten, 92); // 41 / 0.5 = 82
    EXPECT_EQ(pw.teilaufbau, 1);
    EXPECT_EQ(neuzeichnungen, 1);
    EXPECT_TRUE(gewaehlt().empty());
    EXPECT_EQ(teilauswahlmarke_lesen(l), 0);
    EXPECT_EQ(pw.erstes_gewaehltes_element, 0);
    EXPECT_EQ(pw.zweites_gewaehltes_element, 0);
    EXPECT_EQ(model::modellwerte.sonderauswahl, 0);
    EXPECT_EQ(model::modellwerte.stuetzpunktanzahl, 0);
    EXPECT_EQ(pw.einzelobjekt_bearbeitung, 0);
    EXPECT_EQ(bereich_aus, 1);
    EXPECT_EQ(bitmap_aus, 2); // the evaluation, then the deselect
}

// After a selection-wide change the selection box is redrawn in view
// pixels, 10 pixels wider on each side, halves rounding to even.
TEST_F(Auswahl, AuffrischenFordertRahmenDerAuswahl)
{
    const int32_t l = linie(1, 2, 11, -3);
    const int32_t k = bogen(100, 100, 10, 0, 360);
    const int32_t f = bogen(0, 0, 10, 0, 90, -1);
    const int32_t p = polygon({{5, 5}, {9, 1}, {7, 12}});
    const int32_t i = bild(50, 60, 20, 10);
    struct Fall {
        std::vector<int32_t> gewaehlt;
        double zoom;
        Tpixelrechteck rahmen;
    };
    // At zoom 2 the box 5, 1, 70, 70 gives 2.5, 0.5, 35, 35 in pixels; rounded to even that is 2,
    // 0, 35, 35, and the margin makes it -8, -10, 45, 45. At zoom 4 the arc's -10 becomes -2.5,
    // then -2, then -12.
    for (const Fall& c : {Fall{{l}, 1, {-9, -13, 21, 12}}, Fall{{l, k}, 0.5, {-8, -16, 230, 230}},
                          Fall{{p, i}, 2, {-8, -10, 45, 45}}, Fall{{f}, 4, {-10, -12, 12, 10}}}) {
        SCOPED_TRACE(c.zoom);
        alles_abwaehlen();
        for (int32_t g : c.gewaehlt) waehlen(g);
        auswahl_auswerten();
        // The zoom is changed after the evaluation, because the stored box is in drawing units and
        // is converted when the refresh is requested.
        pw.zoomfaktor = c.zoom;
        pw.teilaufbau = 0;
        auswahl_auffrischen();
        EXPECT_EQ(pw.aktualisierungsrahmen.links, c.rahmen.links);
        EXPECT_EQ(pw.aktualisierungsrahmen.oben, c.rahmen.oben);
        EXPECT_EQ(pw.aktualisierungsrahmen.rechts, c.rahmen.rechts);
        EXPECT_EQ(pw.aktualisierungsrahmen.unten, c.rahmen.unten);
        EXPECT_EQ(pw.teilaufbau, 1);
    }
}

// Marking mode 0 redraws and mode 3 does not, here with function 0. In mode 1 the function
// decides: 1, 3, 8, 36 and the range 700 to 750 skip the redraw, with 699 and 751 as the
// neighbours that do not.
TEST_F(Auswahl, AufhebenZeichnetNurWennEsSichtbarIst)
{
    struct Fall {
        uint8_t markierungsmodus;
        int16_t funktion;
        int neuzeichnungen;
    };
    const int32_t l = linie(0, 0, 1, 1);
    // Drawing tools that keep their input on the screen skip the redraw: the
    // line, rectangle, polygon chain and polygon tools and the architecture block.
    for (const Fall& f : {Fall{0, 0, 1}, Fall{3, 0, 0}, Fall{1, 1, 0}, Fall{1, 3, 0}, Fall{1, 8, 0}, Fall{1, 36, 0},
                          Fall{1, 2, 1}, Fall{1, 699, 1}, Fall{1, 700, 0}, Fall{1, 720, 0}, Fall{1, 750, 0},
                          Fall{1, 751, 1}, Fall{1, 100, 1}}) {
        // Each deselect removes the mark, so every case has to select the line again.
        waehlen(l);
        pw.markierungsmodus = f.markierungsmodus;
        // The running tool is the one passed, whatever the window's number says.
        pw.funktionsnummer = f.neuzeichnungen ? fnr::linie : fnr::markieren;
        neuzeichnungen = 0;
        auswahl_aufheben(f.funktion);
        EXPECT_EQ(neuzeichnungen, f.neuzeichnungen) << int(f.markierungsmodus) << " " << f.funktion;
    }
}

TEST_F(Auswahl, AufhebenOhneAuswahlRechnetNichtsAberRaeumtAuf)
{
    pw.markierungsmodus = 0;
    const int32_t l = linie(0, 0, 1, 1);
    auswahlmarke_setzen(l, 1); // a stray mark without auswahl_vorhanden
    // Recognisable values show that the rectangle is left alone when no selection is present.
    pw.aktualisierungsrahmen = Tpixelrechteck{1, 2, 3, 4};
    model::modellwerte.einfache_drehvorschau = 1;
    pw.erstes_gewaehltes_element = l;
    auswahl_aufheben(pw.funktionsnummer);
    EXPECT_EQ(pw.aktualisierungsrahmen.links, 1);
    EXPECT_EQ(pw.teilaufbau, 0);
    EXPECT_EQ(neuzeichnungen, 0);
    EXPECT_EQ(auswahlmarke_lesen(l), 0);
    EXPECT_EQ(model::modellwerte.einfache_drehvorschau, 0);
    EXPECT_EQ(pw.erstes_gewaehltes_element, 0);
    EXPECT_EQ(bereich_aus, 1);
    // One call, against two in the deselect with a selection: the evaluation does not run here.
    EXPECT_EQ(bitmap_aus, 1);
}

// Unlike auswahl_aufheben, this variant leaves sonderauswahl standing and requests no redraw. The
// argument decides whether the second element survives.
TEST_F(Auswahl, AufhebenOhneNeuzeichnenBehaeltBeimTrimmenDasZweiteElement)
{
    pw.markierungsmodus = 0;
    const int32_t l = linie(0, 0, 1, 1);
    for (bool zweites_behalten : {true, false}) {
        waehlen(l);
        pw.erstes_gewaehltes_element = 3;
        pw.zweites_gewaehltes_element = 4;
        model::modellwerte.sonderauswahl = 1;
        auswahl_aufheben_ohne_neuzeichnen(zweites_behalten);
        EXPECT_EQ(pw.erstes_gewaehltes_element, 0);
        EXPECT_EQ(pw.zweites_gewaehltes_element, zweites_behalten ? 4 : 0);
        EXPECT_EQ(model::modellwerte.sonderauswahl, 1);
        EXPECT_EQ(auswahlmarke_lesen(l), 0);
        EXPECT_EQ(pw.auswahl_vorhanden, 0);
    }
    EXPECT_EQ(neuzeichnungen, 0);
    EXPECT_EQ(pw.teilaufbau, 0);
}

// Current records are those with a positive undo step no greater than the running one. Position 2
// has a negative step and position 4 one that lies ahead, so 1, 3 and 5 remain.
TEST_F(Auswahl, AlleAuswaehlenNurAktuelle)
{
    for (int i = 1; i <= 5; ++i) linie(i, 0, i, 1);
    undoschritt_setzen(2, -1);                      // deleted
    undoschritt_setzen(4, int8_t(pw.undoschritt + 1)); // undone
    alle_objekte_auswaehlen(pw.funktionsnummer);
    EXPECT_EQ(gewaehlt(), (std::vector<int32_t>{1, 3, 5}));
    EXPECT_EQ(pw.auswahl_vorhanden, 1);

    // While a CAD drawing is placed only its own elements are taken.
    alles_abwaehlen();
    pw.cadimport_aktiv = 1;
    // importbeginn is the last position before the import, not the first one in it: with 3,
    // position 3 is left out although it is current. With 5 nothing lies behind it.
    model::modellwerte.importbeginn = 3;
    alle_objekte_auswaehlen(pw.funktionsnummer);
    EXPECT_EQ(gewaehlt(), (std::vector<int32_t>{5}));
    alles_abwaehlen();
    model::modellwerte.importbeginn = 5;
    alle_objekte_auswaehlen(pw.funktionsnummer);
    EXPECT_TRUE(gewaehlt().empty());
}

TEST_F(Auswahl, EinzelobjektrahmenAusGriffpunkten)
{
    pw.zoomfaktor = 2;
    const int32_t p = polygon({{0, 0}, {10, 0}, {10, 10}});
    pw.erstes_gewaehltes_element = p;
    // The grip points are read from index 1 up to this count. They are in pixels and are
    // multiplied by the zoom: (1, 2) and (5, -1) become (2, 4) and (10, -2), which gives the box
    // 2, -2, 10, 4.
    model::modellwerte.stuetzpunktanzahl = 2;
    pw.drittpunkte_x[1] = 1, pw.drittpunkte_y[1] = 2;
    pw.drittpunkte_x[2] = 5, pw.drittpunkte_y[2] = -1;
    einzelobjektrahmen_berechnen();
    box_ist(2, -2, 10, 4);
    EXPECT_EQ(model::modellwerte.flaeche_ausgewaehlt, 1);
}

TEST_F(Auswahl, BemassungspfeilUndBogenlaenge)
{
    // Type 7: the middle of P1 and P2, P3 and P4, and the value text (10
    // pixels a character, 10 high) ending at P4, 11 above the knee.
    bemassung_hinzufuegen(7, 0, 0, 0, 10, 0, 20, 20, 30, 25, 0, 0);
    stempeln();
    waehlen(pw.einfuegeposition);
    auswahl_auswerten();
    // The value text is taken from the recorded text measurements, and front() needs at least one.
    ASSERT_FALSE(gemessen.empty());
    const double breite = 10.0 * gemessen.front().size();
    // The middle of P1 and P2 lies at x = 5. The text ends at 30, so it has to be wider than 25 to
    // set the left edge of the box.
    ASSERT_GT(breite, 25);
    box_ist(30 - breite, 0, 30, 25);
}

} // namespace
