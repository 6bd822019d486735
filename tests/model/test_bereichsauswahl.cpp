// Window, crossing, dimension and fence selection on a small drawing with
// lines, arcs, polygons, texts and groups.

#include "auswahltest.h"
#include "model/bemassung.h"
#include "model/bereichsauswahl.h"

using namespace model;

namespace {

// Checks which elements the selection calls in the model pick for a given frame or fence. A
// typical test draws elements, keeps their positions, runs a selection and compares gewaehlt()
// with the positions it expects. A group covers a run of consecutive positions from its begin mark
// to its end mark, which gruppe returns as a pair and bereich expands. Selection, fence and
// visibility switches live in the shared pw, so a second case within a test starts with
// alles_abwaehlen().
class Bereichsauswahl : public Auswahltest {
protected:
    void SetUp() override
    {
        // GoogleTest calls only the most derived SetUp, so the base fixture has to be run from
        // here.
        Auswahltest::SetUp();
        ebenen_einrichten();
    }
    // A group of the given lines (x1, y1, x2, y2 each) with its box computed.
    static std::pair<int32_t, int32_t> gruppe(std::vector<std::array<double, 4>> linien, const QString& name = {})
    {
        const int32_t b = anfang(name);
        for (const auto& l : linien) linie(l[0], l[1], l[2], l[3]);
        const int32_t e = ende();
        gruppenrahmen_berechnen(e);
        return {b, e};
    }
    static void zaun(std::vector<std::pair<double, double>> punkte)
    {
        // The fence arrays are filled from index 1, because i is raised before the write. Four
        // points land in 1 to 4 and the count becomes 4.
        int32_t i = 0;
        for (auto [x, y] : punkte) {
            ++i;
            pw.polygonpunkte_x[i] = x;
            pw.polygonpunkte_y[i] = y;
        }
        pw.polygonpunktanzahl = i;
    }
    static std::vector<int32_t> bereich(int32_t von, int32_t bis)
    {
        std::vector<int32_t> r;
        for (int32_t p = von; p <= bis; ++p) r.push_back(p);
        return r;
    }
};

TEST_F(Bereichsauswahl, FensterNimmtNurGanzInnenLiegendes)
{
    const int32_t ganz = linie(10, 10, 20, 20);
    const int32_t halb = linie(50, 50, 150, 50);
    const int32_t quer = linie(-10, 60, 200, 60); // crosses without an end inside
    const int32_t kreis = bogen(50, 30, 10, 0, 360);
    // The farthest frame corner is about 86 from the centre (50, 30), so the whole frame lies
    // inside this circle of radius 200. No part of the outline enters it, hence no partial mark
    // and no crossing hit.
    const int32_t gross = bogen(50, 30, 200, 0, 360);
    const int32_t poly = polygon({{80, 80}, {90, 80}, {200, 200}});
    // A polygon without points has nothing outside the frame, and the window selection is expected
    // to take it.
    const int32_t leer = polygon({});
    const int32_t t = text(30, 70, QStringLiteral("ab"));
    objekte_im_rechteck_auswaehlen(0, 0, 100, 100, pw.funktionsnummer);
    EXPECT_EQ(gewaehlt(), (std::vector<int32_t>{ganz, kreis, leer, t}));
    EXPECT_EQ(teilauswahlmarke_lesen(halb), 1);
    EXPECT_EQ(teilauswahlmarke_lesen(quer), 1);
    EXPECT_EQ(teilauswahlmarke_lesen(poly), 1);
    EXPECT_EQ(teilauswahlmarke_lesen(gross), 0);
    EXPECT_EQ(teilauswahlmarke_lesen(ganz), 0);

    // Dragged from right to left the crossing selection follows and takes the touching ones.
    alles_abwaehlen();
    objekte_im_rechteck_auswaehlen(100, 0, 0, 100, pw.funktionsnummer);
    rechteck_schneidende_objekte_auswaehlen(100, 0, 0, 100, pw.funktionsnummer);
    // The result is in drawing order, not in order of picking: the window pass brings ganz, kreis,
    // leer and t, and the crossing pass then adds halb, quer and poly between them.
    EXPECT_EQ(gewaehlt(), (std::vector<int32_t>{ganz, halb, quer, kreis, poly, leer, t}));
}

TEST_F(Bereichsauswahl, FensterNimmtGruppenNurGanz)
{
    const auto innen = gruppe({{10, 10, 20, 20}, {30, 30, 40, 40}});
    // Only the third line leaves the frame, and that is enough to pass over the whole group. It
    // sits at first + 3, after the begin mark and two lines.
    const auto ragt = gruppe({{10, 10, 20, 20}, {30, 30, 40, 40}, {50, 50, 150, 150}});
    const auto symbol = gruppe({{10, 10, 20, 20}}, QStringLiteral("Stuhl.SYM"));
    objekte_im_rechteck_auswaehlen(0, 0, 100, 100, pw.funktionsnummer);
    std::vector<int32_t> erwartet = bereich(innen.first, innen.second);
    const auto s = bereich(symbol.first, symbol.second);
    erwartet.insert(erwartet.end(), s.begin(), s.end());
    EXPECT_EQ(gewaehlt(), erwartet);
    EXPECT_EQ(teilauswahlmarke_lesen(ragt.first + 3), 0); // members of a passed-over group get no mark

    alles_abwaehlen();
    // Hides the group named Stuhl.SYM, while the unnamed one is still taken. The switch stays 0 to
    // the end of the test, which is why the last check can expect an empty selection.
    pw.sichtbar_symbole = 0;
    objekte_im_rechteck_auswaehlen(0, 0, 100, 100, pw.funktionsnummer);
    EXPECT_EQ(gewaehlt(), bereich(innen.first, innen.second));

    // A group whose members may not be selected is not taken.
    alles_abwaehlen();
    // The bounds leave out the begin and end marks, so just the two lines are fixed.
    for (int32_t p = innen.first + 1; p < innen.second; ++p) fixiermarke_setzen(p, 1);
    objekte_im_rechteck_auswaehlen(0, 0, 100, 100, pw.funktionsnummer);
    EXPECT_TRUE(gewaehlt().empty());
}

TEST_F(Bereichsauswahl, KreuzendBringtDieAeussersteGruppe)
{
    const int32_t frei = linie(500, 500, 600, 600);
    const int32_t b = anfang();
    linie(200, 200, 300, 300);
    anfang();
    linie(0, 50, 100, 50);
    ende();
    const int32_t e = ende();
    // The frame meets only the line of the nested group. Expected are all six positions from the
    // outer begin mark to the outer end mark, including the outer line far away at 200 to 300.
    rechteck_schneidende_objekte_auswaehlen(40, 40, 60, 60, pw.funktionsnummer);
    EXPECT_EQ(gewaehlt(), bereich(b, e));
    EXPECT_EQ(auswahlmarke_lesen(frei), 0);
}

TEST_F(Bereichsauswahl, KreuzendMitFlaechenUndBoegen)
{
    const int32_t flaeche = polygon({{0, 0}, {100, 0}, {100, 100}, {0, 100}}, -1);
    const int32_t umriss = polygon({{200, 0}, {300, 0}, {300, 100}, {200, 100}});
    const int32_t kreisflaeche = bogen(500, 50, 40, 0, 360, -1);
    const int32_t kreis = bogen(700, 50, 40, 0, 360);
    // Small frames inside each shape, touching no outline.
    struct Fall {
        double x;
        int32_t erwartet;
    };
    // The frames are 10 wide around the centre of each shape. The shapes drawn with a last
    // argument of -1 are hit from within, their plain counterparts are not; an expected 0 stands
    // for no selection.
    for (const Fall& f : {Fall{50, flaeche}, Fall{250, 0}, Fall{500, kreisflaeche}, Fall{700, 0}}) {
        alles_abwaehlen();
        rechteck_schneidende_objekte_auswaehlen(f.x - 5, 45, f.x + 5, 55, pw.funktionsnummer);
        EXPECT_EQ(gewaehlt(), f.erwartet ? std::vector<int32_t>{f.erwartet} : std::vector<int32_t>{}) << f.x;
    }
    (void)umriss;
    (void)kreis;
}

TEST_F(Bereichsauswahl, BemassungenImRahmen)
{
    linie(10, 10, 20, 20);
    ASSERT_TRUE(bemassung_hinzufuegen(1, 0, 10, 10, 50, 10, 10, 20, 50, 20, 0, 0));
    stempeln();
    // Must be read before the next dimension is added, as einfuegeposition then moves on. The
    // plain line also lies inside the frame but must not appear in the result.
    const int32_t innen = pw.einfuegeposition;
    ASSERT_TRUE(bemassung_hinzufuegen(1, 0, 10, 10, 500, 10, 10, 20, 500, 20, 0, 0));
    stempeln();
    bemassungen_im_rechteck_auswaehlen(0, 0, 100, 100, pw.funktionsnummer);
    EXPECT_EQ(gewaehlt(), (std::vector<int32_t>{innen}));
}

TEST_F(Bereichsauswahl, ZaunNimmtGruppenGanzOderGarNicht)
{
    const auto ganz = gruppe({{10, 10, 20, 20}, {30, 10, 40, 20}});
    // The first line is inside the fence and the second runs out to x = 300, so neither line may
    // be selected, not even the inner one alone.
    const auto halb = gruppe({{10, 30, 20, 40}, {10, 30, 300, 40}});
    const int32_t einzeln = linie(50, 50, 60, 60);
    const int32_t draussen = linie(50, 50, 160, 60);
    zaun({{0, 0}, {100, 0}, {100, 100}, {0, 100}});
    objekte_im_polygon_auswaehlen(0, 0, 100, 0, pw.funktionsnummer);
    std::vector<int32_t> erwartet = bereich(ganz.first, ganz.second);
    erwartet.push_back(einzeln);
    EXPECT_EQ(gewaehlt(), erwartet);
    (void)halb;
    (void)draussen;
}

TEST_F(Bereichsauswahl, LeereZeichnungSetztNurDasErsteElementZurueck)
{
    // A leftover value from an earlier selection, which has to be cleared even though there is no
    // element to visit.
    pw.erstes_gewaehltes_element = 9;
    objekte_im_rechteck_auswaehlen(0, 0, 10, 10, pw.funktionsnummer);
    EXPECT_EQ(pw.erstes_gewaehltes_element, 0);
    EXPECT_EQ(pw.nur_berechnen, 0);
}

} // namespace
