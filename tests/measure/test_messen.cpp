// The measuring family driven as the drawing surface drives it: the
// dimension records each function creates, chains, manual placement, the
// automatic chain, area measuring, and the previews erased again.

#include "../tools/werkzeugtest.h"

#include <cmath>

#include "measure/masstexte.h"
#include "measure/messen.h"
#include "measure/messzustand.h"
#include "model/elementdaten.h"
#include "model/objektspeicher.h"

using namespace model;

namespace {

// Starts a measuring function by its number, feeds it clicks in view pixels and compares the
// stored dimension records in world coordinates. Zoom, offsets and options are shared state in
// `pw` and are set before `starten`. Clicks move a function through stages: 1 waits for the first
// click, 4 for the next point of a chain, 5 for the place of a text, and a finished or refused
// command is back at 1. Where `bildschirm_leer()` is expected, no trace of a preview may remain.
class Messen : public Werkzeugtest {
protected:
    void SetUp() override
    {
        // The base fixture comes first, and the measuring values below then stand on top of it.
        // One test calls this again for each row to start afresh.
        Werkzeugtest::SetUp();
        familienart = Tfamilie::messen;
        messen::messen_anmelden();
        pw.bemassungsfarbe = 0x0000FF;
        pw.masszahl_manuell = 0;
        pw.einheitenfaktor = 1;
        pw.massstab = 1;
        pw.einheit = 1;
        pw.einheitenname = QStringLiteral("mm");
        // The current sub-layer is the one shown, so picks find its elements.
        pw.aktuelle_unterebenen[size_t(pw.aktuelle_ebene)] = pw.aktuelle_unterebene;
    }

    // Returns pointers to the stored records in the order of `aktuelle()`, with the newest last.
    // The tests fetch the list again after a further command rather than keep the old pointers.
    std::vector<const tmessdaten*> bemassungen() const
    {
        std::vector<const tmessdaten*> r;
        for (int32_t p : aktuelle())
            if (objektart_lesen(p) == art_bemassung) r.push_back(bemassung_datensatz(p));
        return r;
    }

    // Elements of the drawing as a finished command leaves them.
    static void fertig()
    {
        undoschritt_setzen(pw.einfuegeposition, pw.undoschritt);
        undotausch_setzen(pw.einfuegeposition, 0);
    }
    static void linie(double x1, double y1, double x2, double y2)
    {
        schritt_beginnen();
        linie_hinzufuegen(0, x1, y1, x2, y2);
        fertig();
    }
    static void bogen(double mx, double my, double rx, double ry)
    {
        schritt_beginnen();
        bogen_hinzufuegen(0, mx, my, rx, ry, 0, 360, 0);
        fertig();
    }

    struct W {
        double x, y;
    };
    // For a linear dimension, points 1 and 2 are the ends of the dimension line and 3 and 4 the
    // measured points; other types use them differently.
    static void punkte_pruefen(const tmessdaten& m, uint8_t typ, W p1, W p2, W p3, W p4)
    {
        EXPECT_EQ(m.masstyp, typ);
        EXPECT_NEAR(m.masspunkt1_x, p1.x, 1e-9);
        EXPECT_NEAR(m.masspunkt1_y, p1.y, 1e-9);
        EXPECT_NEAR(m.masspunkt2_x, p2.x, 1e-9);
        EXPECT_NEAR(m.masspunkt2_y, p2.y, 1e-9);
        EXPECT_NEAR(m.masspunkt3_x, p3.x, 1e-9);
        EXPECT_NEAR(m.masspunkt3_y, p3.y, 1e-9);
        EXPECT_NEAR(m.masspunkt4_x, p4.x, 1e-9);
        EXPECT_NEAR(m.masspunkt4_y, p4.y, 1e-9);
    }
    static W w(double x, double y) { return {wx(x), wy(y)}; }
};

TEST_F(Messen, PointFunctionsCreateTheirDimensionRecords)
{
    // The distance functions use one coordinate of a click: the horizontal one measures x from 10
    // to 60 and puts its line at y = 70, ignoring the 30 px difference in height. Both level marks
    // build point 2, (10, 60), from x of the first click and y of the second.
    struct Fall {
        const char* name;
        int funktion;
        std::initializer_list<std::pair<int, int>> klicks;
        uint8_t typ;
        W p1, p2, p3, p4;
    } faelle[] = {
        // The dimension line 20 px = 40 world units below the measured line.
        {"aligned", 301, {{10, 10}, {60, 10}, {30, 30}}, 2, w(10, 30), w(60, 30), w(10, 10), w(60, 10)},
        {"horizontal distance", 302, {{10, 10}, {60, 40}, {30, 70}}, 3, w(10, 70), w(60, 70), w(10, 10), w(60, 40)},
        {"vertical distance", 303, {{10, 10}, {60, 40}, {90, 70}}, 4, w(90, 10), w(90, 40), w(10, 10), w(60, 40)},
        {"level mark", 314, {{10, 10}, {40, 60}, {80, 90}}, 12, w(10, 10), w(10, 60), w(40, 60), w(80, 90)},
        {"level mark 2", 315, {{10, 10}, {40, 60}, {80, 90}}, 13, w(10, 10), w(10, 60), w(40, 60), w(80, 90)},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        SetUp();
        starten(f.funktion);
        klicks(f.klicks);
        const auto b = bemassungen();
        ASSERT_EQ(b.size(), 1u);
        punkte_pruefen(*b[0], f.typ, f.p1, f.p2, f.p3, f.p4);
        EXPECT_EQ(b[0]->farbe, 0x0000FFu);
        EXPECT_EQ(stufe(), 1);
        EXPECT_TRUE(bildschirm_leer());
    }
}

TEST_F(Messen, DimensionLineSnapsToWholeUnits)
{
    // 12.4 world units from the line give 12, 12.5 also 12 (half to even), 13.5 gives 14.
    pw.zoomfaktor = 0.1;
    pw.versatz_x = pw.versatz_y = 0;
    // The measured line lies on y = 0 and one pixel is 0.1 units, so a cursor at 125 is 12.5 units
    // away, halfway between 12 and 13; the even one is taken.
    for (auto [cursor, erwartet] : {std::pair{124, 12.0}, {125, 12.0}, {135, 14.0}}) {
        SCOPED_TRACE(cursor);
        objektspeicher_initialisieren();
        starten(301);
        klicks({{0, 0}, {100, 0}, {50, cursor}});
        const auto b = bemassungen();
        ASSERT_EQ(b.size(), 1u);
        EXPECT_NEAR(b[0]->masspunkt1_y, erwartet, 1e-9);
    }
}

TEST_F(Messen, PickedElementsAreDimensioned)
{
    linie(10, 10, 60, 10);
    bogen(100, 100, 20, 20);
    starten(305);
    klick(120, 100);
    auto b = bemassungen();
    ASSERT_EQ(b.size(), 1u);
    // The radius runs from the centre to the clicked point of the circle, and the dimension line
    // lies on it, so points 1 and 2 equal 3 and 4.
    punkte_pruefen(*b[0], 6, w(100, 100), w(120, 100), w(100, 100), w(120, 100));

    starten(304);
    klicks({{100, 80}, {130, 100}});
    b = bemassungen();
    ASSERT_EQ(b.size(), 2u);
    EXPECT_EQ(b[1]->masstyp, 5);
    // The diameter runs through the centre in the click's direction (up).
    EXPECT_NEAR(b[1]->masspunkt3_y, wy(120), 1e-9);
    EXPECT_NEAR(b[1]->masspunkt4_y, wy(80), 1e-9);

    starten(300);
    // One pick stands for both measured points: they are the ends of the line, not the click at x
    // = 30. The second click sets the height of the dimension line.
    klicks({{30, 10}, {30, 40}});
    b = bemassungen();
    ASSERT_EQ(b.size(), 3u);
    punkte_pruefen(*b[2], 2, w(10, 40), w(60, 40), w(10, 10), w(60, 10));

    // An ellipse is no circle: the tool stays in stage 1.
    bogen(300, 100, 30, 20);
    starten(304);
    klick(330, 100);
    EXPECT_EQ(stufe(), 1);
    EXPECT_EQ(bemassungen().size(), 3u);
    EXPECT_TRUE(bildschirm_leer());
}

TEST_F(Messen, AngleWhoseVertexIsTheOriginIsFound)
{
    // With offset 0 and zoom 1 pixels equal world units, so the legs meet at exactly (0, 0), a
    // vertex that must not be taken for a missing one.
    pw.versatz_x = pw.versatz_y = 0;
    pw.zoomfaktor = 1;
    linie(0, 0, 100, 0);
    linie(0, 0, 0, 100);
    starten(310);
    klicks({{60, 0}, {0, 60}, {30, 30}});
    const auto b = bemassungen();
    ASSERT_EQ(b.size(), 1u);
    EXPECT_EQ(b[0]->masstyp, 10);
    EXPECT_EQ(b[0]->masspunkt1_x, 0);
    EXPECT_EQ(b[0]->masspunkt1_y, 0);
    EXPECT_EQ(b[0]->masspunkt4_x, pw.winkelsymbolgroesse);
    EXPECT_EQ(b[0]->textposition_x, 30);

    // The same line twice is refused.
    starten(310);
    klicks({{60, 0}, {70, 0}});
    EXPECT_EQ(stufe(), 1);
    EXPECT_EQ(bemassungen().size(), 1u);
}

TEST_F(Messen, ChainContinuesFromEachPointUntilCancelled)
{
    // Keeps the chain level: clicks at y = 40, 55 and 5 still give measured points at the height
    // of the first, y = 10.
    pw.masskette_horizontal = 1;
    pw.letzte_bemassungsfunktion = 311;
    starten(311);
    // Two clicks measure, the third places the line at y = 30, and each one after that adds a
    // dimension, so five clicks make three.
    klicks({{10, 10}, {60, 40}, {30, 30}, {100, 55}, {150, 5}});
    EXPECT_EQ(stufe(), 4);
    // Cancelling ends the chain but keeps the dimensions it made, and the function stays selected
    // for a new one.
    messen::messen_abbruch();
    EXPECT_EQ(stufe(), 1);
    EXPECT_EQ(pw.funktionsnummer, 311);
    const auto b = bemassungen();
    ASSERT_EQ(b.size(), 3u);
    punkte_pruefen(*b[0], 2, w(10, 30), w(60, 30), w(10, 10), w(60, 10));
    punkte_pruefen(*b[1], 2, w(60, 30), w(100, 30), w(60, 10), w(100, 10));
    punkte_pruefen(*b[2], 2, w(100, 30), w(150, 30), w(100, 10), w(150, 10));
    EXPECT_TRUE(bildschirm_leer());
}

TEST_F(Messen, MultipleDimensionsStartAtTheFirstPointEachFurtherOut)
{
    pw.masslinienabstand = 10; // mm apart = 5 px at zoom 2
    starten(312);
    klicks({{10, 10}, {60, 10}, {30, 30}, {100, 10}});
    const auto b = bemassungen();
    ASSERT_EQ(b.size(), 2u);
    // Measured again from x = 10, not from 60 as in a chain. The line moves out by 5 px from 30 to
    // 35, and the extension lines grow with it.
    EXPECT_NEAR(b[1]->masspunkt3_x, wx(10), 1e-9);
    EXPECT_NEAR(b[1]->masspunkt4_x, wx(100), 1e-9);
    EXPECT_NEAR(b[1]->masspunkt1_y, wy(35), 1e-9);
    EXPECT_GT(b[1]->stil.hilfslinienlaenge, b[0]->stil.hilfslinienlaenge);
}

TEST_F(Messen, ManualPlacementUsesThePlacementClick)
{
    pw.masszahl_manuell = 1;
    for (int f : {301, 302}) {
        SCOPED_TRACE(f);
        objektspeicher_initialisieren();
        starten(f);
        klicks({{10, 10}, {60, 10}, {30, 30}});
        EXPECT_EQ(stufe(), 5);
        EXPECT_TRUE(bemassungen().empty());
        klick(120, 90);
        const auto b = bemassungen();
        ASSERT_EQ(b.size(), 1u);
        EXPECT_EQ(b[0]->textposition_x, wx(120));
        EXPECT_EQ(b[0]->textposition_y, wy(90));
        EXPECT_EQ(stufe(), 1);
        EXPECT_TRUE(bildschirm_leer());
    }
}

// The outline of a text waiting for placement runs along an aligned
// dimension line, and every outline is erased exactly by the next move.
TEST_F(Messen, PlacementOutlineFollowsTheDimensionLine)
{
    pw.masszahl_manuell = 1;
    pw.bemassungseinstellungen.texthoehe = 20;
    pw.bemassungseinstellungen.schriftname = QStringLiteral("Arial");
    starten(301);
    klicks({{10, 10}, {60, 60}, {60, 20}});
    ASSERT_EQ(stufe(), 5);
    const auto& z = messen::zustand();
    ASSERT_GT(z.text_breite, 10);
    bewegen(150, 150);
    // Half way along the top edge, down the screen at -45 degrees.
    const double halb = z.text_breite / 2.0 / std::sqrt(2.0);
    // True if a pixel at most one away from the point is not black. The margin absorbs the
    // rounding of the slanted edge, and the mask drops alpha.
    auto hell = [&](double x, double y) {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if ((bildschirm.pixel(int(std::lround(x)) + dx, int(std::lround(y)) + dy) & 0xFFFFFF) != 0)
                    return true;
        return false;
    };
    EXPECT_TRUE(hell(150 + halb, 150 + halb));
    EXPECT_FALSE(hell(150 + z.text_breite / 2.0, 150));  // no level box
    bewegen(170, 120);
    bewegen(150, 150);
    klick(150, 150);
    EXPECT_EQ(bemassungen().size(), 1u);
    EXPECT_TRUE(bildschirm_leer());

    // Arc length: the outline bends round the arc and is erased as well.
    objektspeicher_initialisieren();
    schritt_beginnen();
    bogen_hinzufuegen(0, 200, 150, 50, 50, 0, 180, 0);
    fertig();
    starten(306);
    klicks({{200, 100}, {200, 80}});
    ASSERT_EQ(stufe(), 5);
    for (auto [x, y] : {std::pair{300, 140}, {200, 60}, {120, 140}, {230, 70}}) bewegen(x, y);
    EXPECT_FALSE(bildschirm_leer());
    klick(230, 70);
    EXPECT_EQ(bemassungen().size(), 1u);
    EXPECT_TRUE(bildschirm_leer());
}

TEST_F(Messen, AutomaticChainDimensionsEveryCrossingIncludingTheOrigin)
{
    pw.versatz_x = pw.versatz_y = 0;
    pw.zoomfaktor = 1;
    // These lines cross the measured row y = 0, the first exactly at x = 0, and leave gaps of 20
    // and 25. The line at x = 30 starts at y = 10; if counted, it would split the second gap.
    for (int x : {0, 20, 45}) linie(x, -50, x, 50);
    linie(30, 10, 30, 50); // misses the range
    starten(317);
    klicks({{-10, 0}, {100, 0}, {50, 30}});
    const auto b = bemassungen();
    ASSERT_EQ(b.size(), 2u);
    punkte_pruefen(*b[0], 2, {0, 30}, {20, 30}, {0, 0}, {20, 0});
    punkte_pruefen(*b[1], 2, {20, 30}, {45, 30}, {20, 0}, {45, 0});
    // Both dimensions are one undo step.
    EXPECT_EQ(undoschritt_lesen(pw.einfuegeposition), undoschritt_lesen(pw.einfuegeposition - 1));

    // Fewer than two crossings: a message and nothing made.
    QString meldung;
    platform::oberflaeche().meldung = [&](const QString& t, auto, auto, auto) {
        meldung = t;
        return platform::Antwort::ok;
    };
    // At y = 80 the row runs below the lines, which end at y = 50, so it meets no crossing.
    starten(317);
    klicks({{-10, 80}, {100, 80}, {50, 90}});
    EXPECT_EQ(meldung, QStringLiteral("Keine geeigneten Objekte im Messbereich!"));
    EXPECT_EQ(bemassungen().size(), 2u);
}

TEST_F(Messen, AreaMeasuringPlacesItsResultText)
{
    pw.versatz_x = pw.versatz_y = 0;
    pw.zoomfaktor = 10;            // 10 mm per pixel
    pw.einheitenfaktor = 0.001;    // metres
    pw.einheitenname = QStringLiteral("m");
    pw.bemassungseinstellungen.nachkommastellen = 4;
    pw.umfang_angeben = 1;
    pw.mit_putzabzug = 1;
    // Works out as 1.5 cm off each wall: 3.97 m * 4.97 m = 19.7309, shown as 19.73 in the third
    // line.
    pw.putzstaerke = 1.5;
    starten(313);
    // A 4 m x 5 m room.
    klicks({{0, 0}, {400, 0}, {400, 500}, {0, 500}});
    // With an outline under way, cancelling closes it and goes on to placing the text instead of
    // dropping the measurement.
    messen::messen_abbruch();
    EXPECT_EQ(stufe(), 5);
    klick(50, 50);
    const auto a = aktuelle();
    ASSERT_EQ(a.size(), 1u);
    const auto* t = fliesstext_datensatz(a[0]);
    ASSERT_NE(t, nullptr);
    ASSERT_EQ(t->zeilenanzahl, 3);
    // Lines count from 1. At 10 mm per pixel the sides are 4 m and 5 m, so the area is 20 and the
    // perimeter 18.
    EXPECT_EQ(t->zeilen[1], QStringLiteral("F: 20.00 m\u00B2"));
    EXPECT_EQ(t->zeilen[2], QStringLiteral("U: 18.00 m"));
    EXPECT_EQ(t->zeilen[3], QStringLiteral("WFl: 19.73 m\u00B2"));
    EXPECT_EQ(stufe(), 1);
}

TEST_F(Messen, OpeningHeightPairIsOneStepOrNothing)
{
    pw.bemassungseinstellungen.textlage = 1;
    double antwort = 1250;
    // Captures `antwort` by reference, so setting it to 0 further down makes the same hook act as
    // a cancelled query.
    messen::messanschluesse().oeffnungshoehe_abfragen = [&](double, double, double) { return antwort; };
    pw.messen_merker = {0, 0, 1};
    starten(301);
    klicks({{10, 10}, {60, 10}, {30, 30}});
    auto b = bemassungen();
    ASSERT_EQ(b.size(), 2u);
    EXPECT_EQ(b[0]->stil.textlage, 0);
    EXPECT_TRUE(b[0]->masszahltext.isEmpty());
    EXPECT_EQ(b[1]->stil.textlage, 2);
    EXPECT_EQ(b[1]->masszahltext, QStringLiteral("1250"));
    EXPECT_EQ(b[1]->darstellungsart, 1);
    EXPECT_EQ(undoschritt_lesen(pw.einfuegeposition), undoschritt_lesen(pw.einfuegeposition - 1));
    // The two records get text positions 0 and 2, but the setting they started from must come out
    // unchanged.
    EXPECT_EQ(pw.bemassungseinstellungen.textlage, 1);
    EXPECT_DOUBLE_EQ(pw.oeffnungshoehe, 1250);

    antwort = 0; // cancelled
    starten(301);
    klicks({{10, 10}, {60, 10}, {30, 30}});
    // Still two: a cancelled height leaves no half of the pair behind.
    EXPECT_EQ(bemassungen().size(), 2u);
}

TEST_F(Messen, DimensionValuesForAddingUp)
{
    pw.bemassungseinstellungen.nachkommastellen = 2;
    starten(301);
    klicks({{10, 10}, {60, 10}, {30, 30}});
    starten(314);
    klicks({{10, 10}, {40, 60}, {80, 90}});
    double wert = 0;
    const auto a = aktuelle();
    ASSERT_EQ(a.size(), 2u);
    ASSERT_TRUE(messen::bemassungswert_lesen(a[0], wert));
    EXPECT_DOUBLE_EQ(wert, 100); // 50 px at zoom 2
    EXPECT_FALSE(messen::bemassungswert_lesen(a[1], wert)); // level marks never add up
}

} // namespace
