// Results of several lines that belong together are grouped: rectangles,
// n-gons and stars as "Liniengruppe", multi-lines and multi-polylines.

// Runs once the store can group a selection.
#if __has_include("model/gruppen.h")

#include "werkzeugtest.h"

#include "model/objektspeicher.h"
#include "tools/linien.h"

using namespace model;

namespace {
class Liniengruppen : public Werkzeugtest {
protected:
    void SetUp() override
    {
        Werkzeugtest::SetUp();
        tools::linien_anmelden();
        pw.erzeugen_als = 0;
    }

    // Kinds of the current elements in drawing order.
    static std::vector<int> arten()
    {
        std::vector<int> r;
        for (int32_t p : aktuelle()) r.push_back(objektart_lesen(p));
        return r;
    }
    static bool nichts_gewaehlt()
    {
        for (int32_t p = 1; p <= pw.objektanzahl; ++p)
            if (auswahlmarke_lesen(p)) return false;
        return true;
    }
};
} // namespace

TEST_F(Liniengruppen, ShapesAsLineGroupAreOneGroupInOneStep)
{
    struct Fall {
        const char* name;
        int funktion;
        std::vector<std::pair<int, int>> klicks;
        size_t linien;
    } faelle[] = {
        {"rectangle", 3, {{100, 100}, {160, 140}}, 4},
        {"n-gon", 36, {{100, 100}, {160, 140}}, 6},
        {"star", 46, {{200, 150}, {200, 90}, {220, 150}}, 12},
        {"parallelogram", 44, {{100, 100}, {160, 100}, {180, 140}}, 4},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        SetUp();
        pw.eckenzahl = 6;
        pw.gruppenname = "alt";
        starten(f.funktion);
        for (auto [x, y] : f.klicks) klick(x, y);
        std::vector<int> erwartet{art_gruppenanfang};
        erwartet.insert(erwartet.end(), f.linien, art_linie);
        erwartet.push_back(art_gruppenende);
        EXPECT_EQ(arten(), erwartet);
        EXPECT_EQ(gruppenname_lesen(aktuelle()[0]), QString());
        EXPECT_EQ(pw.undoschritt, 1);
        EXPECT_TRUE(nichts_gewaehlt());
        schritt_zurueck();
        EXPECT_TRUE(aktuelle().empty());
    }
}

TEST_F(Liniengruppen, MultiLineWithoutItsReferenceLineGroupsOnlyTheParallels)
{
    pw.mehrfachlinie_aktiv = 1;
    pw.mehrfachlinien_darstellen = {false, true, true, false, false, false};
    pw.mehrfachlinien_abstand = {0, 1000, 2000, 0, 0, 0}; // 5 and 10 pixels at 1:100, zoom 2
    starten(1);
    klicks({{100, 100}, {200, 100}});
    EXPECT_EQ(arten(), std::vector<int>({art_gruppenanfang, art_linie, art_linie, art_gruppenende}));
    const auto a = aktuelle();
    // To the left of the direction point 1 -> point 2 (up on the screen).
    EXPECT_DOUBLE_EQ(linie_datensatz(a[1])->y1, wy(95));
    EXPECT_DOUBLE_EQ(linie_datensatz(a[2])->y2, wy(90));
    EXPECT_EQ(pw.undoschritt, 1);
    EXPECT_TRUE(nichts_gewaehlt());
    EXPECT_TRUE(bildschirm_leer());
}

// A name left behind by another tool (the wall tool's) must not name the
// polyline's group.
TEST_F(Liniengruppen, PolylineAsLineGroupDoesNotInheritAStaleGroupName)
{
    pw.gruppenname = "Mauerlinien";
    starten(8);
    klicks({{100, 100}, {150, 60}, {200, 100}});
    tools::linien_abbruch();
    EXPECT_EQ(arten(), std::vector<int>({art_gruppenanfang, art_linie, art_linie, art_gruppenende}));
    EXPECT_EQ(gruppenname_lesen(aktuelle()[0]), QString());
}

#endif
