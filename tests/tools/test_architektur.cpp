// Walls and wall chains: outline geometry by reference side and direction,
// the group a wall becomes, its undo step, the chain, the previews and the
// thickness box.

#include "werkzeugtest.h"

#include "files/dateiwerte.h"
#include "model/anschluesse.h"
#include "model/datensatzbesuch.h"
#include "model/elementdaten.h"
#include "model/elementzugriff.h"
#include "model/funktionen.h"
#include "model/objektspeicher.h"
#include "tools/architektur.h"
#include "tools/werkzeugwerte.h"

using namespace model;
using tools::architekturwerte;
using tools::Tpunkt;

namespace {

// Distance of point q from the infinite line through a and b.
double abstand(Tpunkt q, Tpunkt a, Tpunkt b)
{
    const double dx = b.x - a.x, dy = b.y - a.y;
    return std::abs((q.x - a.x) * dy - (q.y - a.y) * dx) / std::hypot(dx, dy);
}

class Waende : public Werkzeugtest {
protected:
    void SetUp() override
    {
        Werkzeugtest::SetUp();
        familienart = Tfamilie::architektur;
        tools::architektur_anmelden();
        pw.massstab = 100;
        pw.einheitenfaktor = 1;
        pw.flaechenfarbe = 0x00AA00;
        architekturwerte.wandfeld = QStringLiteral("365");
    }
    static std::vector<int> arten()
    {
        std::vector<int> r;
        for (int32_t p : aktuelle()) r.push_back(objektart_lesen(p));
        return r;
    }
    static std::vector<int> wandarten()
    {
        return {art_gruppenanfang, art_wandlinie, art_wandlinie, art_wandlinie, art_polygon,
                art_wandumriss, art_wandumriss, art_wandumriss, art_wandumriss, art_gruppenende};
    }
    static const Tliniendaten& linie(int32_t p) { return *linie_datensatz(p); }
};

} // namespace

TEST_F(Waende, ReferenceSidePlacesFacesAndAxis)
{
    // y grows downwards: the right-hand side of a walk along +x is +y.
    struct Fall {
        int seite;
        double a, b, m;  // y of face A, face B and the axis
    } faelle[] = {{1, 10, 0, 5}, {0, 5, -5, 0}, {2, 0, -10, -5}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.seite);
        const auto w = tools::wandlinien_berechnen({0, 0}, {100, 0}, 5, f.seite);
        for (auto [p, y] : {std::pair{w.a1, f.a}, {w.a2, f.a}, {w.b1, f.b}, {w.b2, f.b}, {w.m1, f.m}, {w.m2, f.m}})
            EXPECT_DOUBLE_EQ(p.y, y);
        EXPECT_DOUBLE_EQ(w.a1.x, 0);
        EXPECT_DOUBLE_EQ(w.a2.x, 100);
    }
}

TEST_F(Waende, ThicknessIsThePerpendicularDistanceForAnyDirection)
{
    const double dicken[] = {0.5, 1.75, 3.65, 12};
    const double winkel[] = {0, 17, 45, 90, 135, 200, 271, 333};
    // A wall through (20, 20) is measured like any other.
    const Tpunkt starts[] = {{20, 20}, {-40, 7}, {0, 0}};
    for (double t : dicken)
        for (double w : winkel)
            for (Tpunkt p1 : starts) {
                SCOPED_TRACE(testing::Message() << "t=" << t << " w=" << w << " p1=" << p1.x << "," << p1.y);
                const double r = w * M_PI / 180;
                const Tpunkt p2{p1.x + 80 * std::cos(r), p1.y - 80 * std::sin(r)};
                for (int seite : {0, 1, 2}) {
                    const auto l = tools::wandlinien_berechnen(p1, p2, t / 2, seite);
                    EXPECT_NEAR(abstand(l.b1, l.a1, l.a2), t, 1e-9);
                    EXPECT_NEAR(abstand(l.b2, l.a1, l.a2), t, 1e-9);
                    EXPECT_NEAR(abstand(l.m1, l.a1, l.a2), t / 2, 1e-9);
                    EXPECT_NEAR(abstand(l.m1, l.b1, l.b2), t / 2, 1e-9);
                    // Face A lies to the right of the walk, face B to the left.
                    const double kreuz_a = (p2.x - p1.x) * (l.a1.y - l.b1.y) - (p2.y - p1.y) * (l.a1.x - l.b1.x);
                    EXPECT_GT(kreuz_a, 0);
                }
            }
}

TEST_F(Waende, SingleWallIsOneGroupOfEightElementsInOneUndoStep)
{
    starten(fnr::wand);
    klicks({{100, 100}, {200, 100}});
    ASSERT_EQ(arten(), wandarten());
    const auto a = aktuelle();
    EXPECT_EQ(gruppenname_lesen(a[0]), QStringLiteral("Mauerlinien"));
    // 365 mm at 1:100 is 3.65 world units between the faces; zoom 2 maps view y 100 to world 250.
    EXPECT_NEAR(linie(a[1]).y1 - linie(a[2]).y1, 3.65, 1e-9);
    EXPECT_NEAR(linie(a[3]).y1, wy(100), 1e-9);
    EXPECT_NEAR(linie(a[1]).x1, wx(100), 1e-9);
    EXPECT_NEAR(linie(a[1]).x2, wx(200), 1e-9);
    // The outline runs A, the far cap, B, the near cap.
    EXPECT_NEAR(linie(a[6]).y2, linie(a[2]).y2, 1e-9);
    EXPECT_NEAR(linie(a[8]).x1, wx(100), 1e-9);
    EXPECT_EQ(pw.undoschritt, 1);
    EXPECT_EQ(pw.klickstufe1, 1);
    for (int32_t p = 1; p <= pw.objektanzahl; ++p) EXPECT_EQ(auswahlmarke_lesen(p), 0);
    schritt_zurueck();
    EXPECT_TRUE(aktuelle().empty());
}

TEST_F(Waende, FillIsPlainOrHatchedByThePanel)
{
    anschluesse().schraffur_holen = [] { return QStringLiteral("Ziegel"); };
    struct Fall {
        uint8_t schraffiert;
        QString name;
        float winkel;
    } faelle[] = {{0, QString(), 0}, {1, QStringLiteral("Ziegel"), 45}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.schraffiert);
        SetUp();
        anschluesse().schraffur_holen = [] { return QStringLiteral("Ziegel"); };
        architekturwerte.schraffiert = f.schraffiert;
        tools::werkzeugwerte.schraffurwinkel_text = QStringLiteral("45");
        // The bar's background; a file read before leaves no trace in it.
        files::dateiwerte.wandhintergrund = f.schraffiert;
        files::dateiwerte.wandhintergrundfarbe = 0x3366CC;
        pw.hintergrund_neu = 1 - f.schraffiert;
        pw.hintergrundfarbe_neu = 0x111111;
        starten(fnr::wand);
        klicks({{100, 100}, {100, 200}});
        const int32_t polygon = aktuelle()[4];
        ASSERT_EQ(objektart_lesen(polygon), art_polygon);
        const Tschraffurblock* s = schraffurblock(polygon);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->schraffurname, f.name);
        EXPECT_FLOAT_EQ(s->schraffurwinkel, f.winkel);
        EXPECT_EQ(s->schraffurfarbe, pw.flaechenfarbe);
        EXPECT_EQ(polygon_datensatz(polygon)->hintergrund, f.schraffiert);
        EXPECT_EQ(polygon_datensatz(polygon)->hintergrundfarbe, TColor(0x3366CC));
    }
    files::dateiwerte.wandhintergrund = 0;
    pw.hintergrund_neu = 0;
    pw.hintergrundfarbe_neu = 0;
}

// Lines, outline and fill of walls and rooms carry the walls' style (none
// counts as 1), the wall pen (rooms: the user's pen) and the user's colours:
// a wall's lines the line colour, a room's the area colour (the merge gives
// the outlines its face lines' colour); the user's attributes are the same
// afterwards.
TEST_F(Waende, WallsAndRoomsTakeTheWallStyleAndThePenOfTheirFunction)
{
    struct Fall {
        int funktion;
        int16_t wandstil;
        int stift, stil;
    } faelle[] = {{fnr::wand, 4, 3, 4}, {fnr::wand, 0, 3, 1}, {fnr::raum, 4, 2, 4}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(testing::Message() << f.funktion << " " << f.wandstil);
        SetUp();
        files::dateiwerte.wandstift = 3;
        files::dateiwerte.wandstil = f.wandstil;
        pw.aktueller_stift = 2;
        pw.aktueller_linienstil = 5;
        pw.linienfarbe = 0x0000AA;
        starten(f.funktion);
        klicks({{100, 100}, {200, 180}});
        int linien = 0, flaechen = 0;
        for (int32_t p : aktuelle()) {
            datensatz_besuchen(p, [&](auto& r, Tobjektart a) {
                if constexpr (requires { r.stift; r.linienstil; }) {
                    const bool flaeche = a == art_polygon;
                    ++(flaeche ? flaechen : linien);
                    EXPECT_EQ(r.stift, f.stift);
                    EXPECT_EQ(r.linienstil, flaeche ? -f.stil : f.stil);
                    const bool raum = f.funktion == fnr::raum;
                    EXPECT_EQ(r.farbe, flaeche || raum ? TColor(0x00AA00) : TColor(0x0000AA));
                }
            });
        }
        const int waende = f.funktion == fnr::raum ? 4 : 1;
        EXPECT_EQ(flaechen, waende);
        EXPECT_GE(linien, 5 * waende);
        EXPECT_EQ(pw.aktueller_stift, 2);
        EXPECT_EQ(pw.aktueller_linienstil, 5);
        EXPECT_EQ(pw.linienfarbe, TColor(0x0000AA));
        EXPECT_EQ(pw.flaechenfarbe, TColor(0x00AA00));
        TearDown();
    }
}

TEST_F(Waende, ZeroLengthWallCreatesNothingAndTheChainWaits)
{
    starten(fnr::wand);
    klicks({{100, 100}, {100, 100}});
    EXPECT_TRUE(aktuelle().empty());
    EXPECT_EQ(pw.klickstufe1, 1);

    starten(fnr::wandzug);
    klicks({{100, 100}, {100, 100}});
    EXPECT_TRUE(aktuelle().empty());
    EXPECT_EQ(pw.klickstufe2, 1);
}

TEST_F(Waende, ChainDrawsOneWallPerClickFromThePreviousPoint)
{
    starten(fnr::wandzug);
    klicks({{100, 100}, {200, 100}, {200, 180}, {120, 180}});
    EXPECT_EQ(pw.klickstufe2, 1);
    EXPECT_EQ(pw.undoschritt, 3);
    const auto a = aktuelle();
    // Three walls; the merge leaves no cap at the two corners: 8 outline lines.
    ASSERT_EQ(a.size(), 26u);
    std::vector<int32_t> wandlinien;
    for (int32_t p : a)
        if (objektart_lesen(p) == art_wandlinie) wandlinien.push_back(p);
    ASSERT_EQ(wandlinien.size(), 9u);
    // The third wall's axis starts where the second one ended.
    EXPECT_NEAR(linie(wandlinien[8]).x1, wx(200), 1e-9);
    EXPECT_NEAR(linie(wandlinien[8]).y1, wy(180), 1e-9);
    bewegen(150, 150);
    tools::architektur_abbruch();
    EXPECT_EQ(pw.klickstufe1, 1);
    EXPECT_EQ(pw.klickstufe2, 0);
    EXPECT_EQ(aktuelle().size(), 26u);
    EXPECT_TRUE(bildschirm_leer());
}

TEST_F(Waende, ChainClosesOnItsFirstPointAndNeverFoldsBack)
{
    struct Fall {
        const char* was;
        std::vector<std::pair<int, int>> punkte;
        bool geschlossen;
        size_t waende;
        int ax, ay;  // start of the last wall's axis
    } faelle[] = {
        {"on the first point", {{100, 100}, {200, 100}, {200, 180}, {100, 100}}, true, 3, 200, 180},
        {"within the pick radius", {{100, 100}, {200, 100}, {200, 180}, {100, 180}, {102, 98}}, true, 4, 100, 180},
        {"beyond the pick radius", {{100, 100}, {200, 100}, {200, 180}, {100, 180}, {106, 100}}, false, 4, 100, 180},
        // Back onto the first point after one wall folds back onto it:
        // nothing is drawn, the chain waits at the wall's end.
        {"after one wall", {{100, 100}, {200, 100}, {100, 100}}, false, 1, 100, 100},
        {"folding back onto the last wall", {{100, 100}, {200, 100}, {200, 180}, {200, 130}, {120, 180}}, false, 3, 200, 180},
        {"back past the last wall's start", {{100, 100}, {200, 100}, {60, 100}}, false, 1, 100, 100},
        {"straight on", {{100, 100}, {200, 100}, {260, 100}}, false, 2, 200, 100},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.was);
        SetUp();
        pw.fangradius = 3;
        starten(fnr::wandzug);
        for (auto [x, y] : f.punkte) klick(x, y);
        std::vector<int32_t> achsen;
        for (int32_t p : aktuelle())
            if (objektart_lesen(p) == art_wandlinie) achsen.push_back(p);
        ASSERT_EQ(achsen.size(), 3 * f.waende);
        EXPECT_EQ(pw.klickstufe1, f.geschlossen ? 1 : 0);
        EXPECT_EQ(pw.klickstufe2, f.geschlossen ? 0 : 1);
        EXPECT_NEAR(linie(achsen.back()).x1, wx(f.ax), 1e-9);
        EXPECT_NEAR(linie(achsen.back()).y1, wy(f.ay), 1e-9);
        if (!f.geschlossen) continue;
        // The last axis ends exactly where the first began, and the merge
        // joins that corner too: two faces per wall, no caps.
        EXPECT_EQ(linie(achsen.back()).x2, linie(achsen[2]).x1);
        EXPECT_EQ(linie(achsen.back()).y2, linie(achsen[2]).y1);
        size_t umriss = 0;
        for (int32_t p : aktuelle()) umriss += objektart_lesen(p) == art_wandumriss;
        EXPECT_EQ(umriss, 2 * f.waende);
        // The next click starts a new chain.
        klick(300, 200);
        EXPECT_EQ(pw.klickstufe2, 1);
        EXPECT_EQ(architekturwerte.wandzug_punkte, 1);
    }
}

TEST_F(Waende, PreviewsAreErasedByTheNextMoveAndByClear)
{
    starten(fnr::wand);
    bewegen(50, 60);
    EXPECT_FALSE(bildschirm_leer());
    klick(50, 60);
    for (auto [x, y] : {std::pair{120, 70}, {130, 140}, {60, 200}}) bewegen(x, y);
    EXPECT_FALSE(bildschirm_leer());
    // Another reference side redraws the outline there; clearing erases it.
    tools::bezugsseite_setzen(1);
    EXPECT_FALSE(bildschirm_leer());
    tools::architektur_loeschen();
    EXPECT_TRUE(bildschirm_leer());
}

TEST_F(Waende, UnreadableThicknessFallsBackTo365InTheDisplayUnit)
{
    QString gezeigt;
    tools::architekturanschluesse().wandfeld_zeigen = [&](const QString& t) { gezeigt = t; };
    struct Fall {
        QString text;
        double einheitenfaktor;
        double mm;
        bool ersetzt;  // the box gets the default back
    } faelle[] = {{QStringLiteral("240"), 1, 240, false},      {QStringLiteral("0,365"), 0.001, 365, false},
                  {QStringLiteral("0.175"), 0.001, 175, false}, {QStringLiteral("dick"), 1, 365, true},
                  {QStringLiteral("dick"), 0.001, 365, true},   {QString(), 1, 365, true}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.text.toStdString());
        gezeigt.clear();
        pw.einheitenfaktor = f.einheitenfaktor;
        architekturwerte.wandfeld = f.text;
        // Half the thickness at 1:100 and zoom 2.
        EXPECT_NEAR(tools::wanddicke_lesen(), f.mm / 100 / 2 / 2, 1e-12);
        EXPECT_DOUBLE_EQ(files::dateiwerte.wandstaerke, f.mm);
        EXPECT_EQ(!gezeigt.isEmpty(), f.ersetzt);
        if (f.ersetzt) {
            EXPECT_EQ(architekturwerte.wandfeld, gezeigt);
            EXPECT_NEAR(QString(gezeigt).replace(',', '.').toDouble(), 365 * f.einheitenfaktor, 1e-12);
        }
    }
    tools::architekturanschluesse().wandfeld_zeigen = [](const QString&) {};
}
