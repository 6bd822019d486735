// Rooms by reference side and minimum size, windows (pane spacing, frames,
// the wall's end), doors opening to the cursor's side, openings and niches.

#include "werkzeugtest.h"

#include <algorithm>

#include "files/dateiwerte.h"
#include "model/datensatzbesuch.h"
#include "model/elementdaten.h"
#include "model/elementzugriff.h"
#include "model/funktionen.h"
#include "model/objektspeicher.h"
#include "tools/architektur.h"

using namespace model;
using tools::architekturwerte;

namespace {

class Bauteile : public Werkzeugtest {
protected:
    void SetUp() override
    {
        Werkzeugtest::SetUp();
        familienart = Tfamilie::architektur;
        tools::architektur_anmelden();
        pw.massstab = 100;
        pw.einheitenfaktor = 1;
        // View and world agree.
        pw.zoomfaktor = 1;
        pw.versatz_x = pw.versatz_y = 0;
        pw.fangradius = 3;
        // The window keeps the current sub-layer shown; walls are picked
        // only where they can be selected.
        pw.aktuelle_unterebenen[size_t(pw.aktuelle_ebene)] = pw.aktuelle_unterebene;
        architekturwerte.bezugsseite = 0;
        architekturwerte.wandfeld = QStringLiteral("365");
        architekturwerte.tuer_gespiegelt = 0;
    }
    static std::vector<int32_t> positionen(Tobjektart art)
    {
        std::vector<int32_t> r;
        for (int32_t p = 1; p <= pw.objektanzahl; ++p)
            if (objekt_aktuell(p) && objektart_lesen(p) == art) r.push_back(p);
        return r;
    }
    static QStringList gruppennamen()
    {
        QStringList r;
        for (int32_t p : positionen(art_gruppenanfang)) r << gruppenname_lesen(p);
        return r;
    }
    // The plain lines drawn (the parts' lines; walls have kinds 11 and 12).
    static std::vector<Tliniendaten> linien()
    {
        std::vector<Tliniendaten> r;
        for (int32_t p : positionen(art_linie)) r.push_back(*linie_datensatz(p));
        return r;
    }
};

} // namespace

TEST_F(Bauteile, RoomWallsFollowTheReferenceSideAndTheMinimumSize)
{
    // 2000 mm at 1:100 is 20 pixels: half a wall is d = 10.
    struct Fall {
        int seite;
        int x1, y1, x2, y2;
        double l, o, r, u;  // axis rectangle
    } faelle[] = {
        {0, 0, 0, 200, 120, 0, 0, 200, 120},     {0, 200, 120, 0, 0, 0, 0, 200, 120},
        {1, 0, 0, 200, 120, -10, -10, 210, 130}, {2, 0, 0, 200, 120, 10, 10, 190, 110},
        // Too small for "Rechts": enlarged to 6d towards the second corner.
        {2, 0, 0, 20, 20, 10, 10, 50, 50},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(testing::Message() << f.seite << " " << f.x1 << "," << f.y1);
        SetUp();
        architekturwerte.wandfeld = QStringLiteral("2000");
        architekturwerte.bezugsseite = uint8_t(f.seite);
        starten(fnr::raum);
        klicks({{f.x1 + 300, f.y1 + 300}, {f.x2 + 300, f.y2 + 300}});
        ASSERT_EQ(gruppennamen(), (QStringList{"Raum", "Mauerlinien", "Mauerlinien", "Mauerlinien", "Mauerlinien"}));
        const auto achsen = positionen(art_wandlinie);
        ASSERT_EQ(achsen.size(), 12u);
        double l = 1e9, o = 1e9, r = -1e9, u = -1e9;
        for (size_t i = 2; i < achsen.size(); i += 3) {
            const auto& a = *linie_datensatz(achsen[i]);
            l = std::min({l, a.x1, a.x2});
            r = std::max({r, a.x1, a.x2});
            o = std::min({o, a.y1, a.y2});
            u = std::max({u, a.y1, a.y2});
        }
        EXPECT_NEAR(l, f.l + 300, 1e-9);
        EXPECT_NEAR(o, f.o + 300, 1e-9);
        EXPECT_NEAR(r, f.r + 300, 1e-9);
        EXPECT_NEAR(u, f.u + 300, 1e-9);
        // Merged: two faces per wall, no caps.
        EXPECT_EQ(positionen(art_wandumriss).size(), 8u);
        EXPECT_EQ(pw.undoschritt, 1);
        schritt_zurueck();
        EXPECT_TRUE(positionen(art_gruppenanfang).empty());
        TearDown();
    }
}

TEST_F(Bauteile, WindowPanesAreHalfTheWallApartUpTo100mm)
{
    struct Fall {
        const char* wand;
        double abstand;
    } faelle[] = {{"175", 0.875}, {"365", 1.0}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.wand);
        SetUp();
        architekturwerte.wandfeld = QString::fromLatin1(f.wand);
        architekturwerte.fensterfeld = QStringLiteral("1260");
        // A horizontal wall; "Rechts" puts face A on the clicked line y = 100.
        architekturwerte.bezugsseite = 2;
        starten(fnr::wand);
        klicks({{100, 100}, {300, 100}});
        starten(fnr::wandfenster);
        klick(150, 100);
        ASSERT_EQ(pw.klickstufe2, 1);
        klick(160, 90);
        ASSERT_TRUE(gruppennamen().contains(QStringLiteral("Fenster")));
        // Horizontal lines strictly inside the wall are the two panes.
        std::vector<double> scheiben;
        const double t = QString::fromLatin1(f.wand).toDouble() / 100;
        for (const auto& l : linien())
            if (std::abs(l.y1 - l.y2) < 1e-9 && l.y1 < 100 - 1e-6 && l.y1 > 100 - t + 1e-6) scheiben.push_back(l.y1);
        ASSERT_EQ(scheiben.size(), 2u);
        EXPECT_NEAR(std::abs(scheiben[0] - scheiben[1]), f.abstand, 1e-9);
        EXPECT_NEAR((scheiben[0] + scheiben[1]) / 2, 100 - t / 2, 1e-9);
        // The frame lines lie 120 mm (1.2 pixels) inside each end of the 12.6 pixel window.
        std::vector<double> rahmen;
        for (const auto& l : linien())
            if (std::abs(l.x1 - l.x2) < 1e-9 && std::abs(l.y1 - l.y2) < t - 1e-6) rahmen.push_back(l.x1);
        std::sort(rahmen.begin(), rahmen.end());
        ASSERT_EQ(rahmen.size(), 2u);
        EXPECT_NEAR(rahmen[1] - rahmen[0], 12.6 - 2 * 1.2, 1e-9);
        TearDown();
    }
}

TEST_F(Bauteile, WindowBeyondTheWallsEndIsMovedBackToIt)
{
    architekturwerte.bezugsseite = 2;
    architekturwerte.fensterfeld = QStringLiteral("1260");
    starten(fnr::wand);
    klicks({{100, 100}, {300, 100}});
    starten(fnr::wandfenster);
    klick(200, 100);
    // The cursor far beyond the wall's end: the outline keeps to the wall.
    bewegen(900, 95);
    EXPECT_FALSE(bildschirm_leer());
    klick(900, 95);
    double rechts = -1e9, links = 1e9;
    for (const auto& l : linien()) {
        rechts = std::max({rechts, l.x1, l.x2});
        links = std::min({links, l.x1, l.x2});
    }
    EXPECT_NEAR(rechts, 300, 1e-9);
    EXPECT_NEAR(links, 300 - 12.6, 1e-9);
}

TEST_F(Bauteile, DoorOpensToTheSideOfTheCursor)
{
    architekturwerte.tuerfeld = QStringLiteral("1010");
    for (int seite : {-1, 1}) {
        SCOPED_TRACE(seite);
        SetUp();
        architekturwerte.tuerfeld = QStringLiteral("1010");
        starten(fnr::wand);
        klicks({{100, 100}, {300, 100}});
        starten(fnr::tuer);
        // Pick the face on one side, then move across to the given side.
        klick(150, 100 + int(std::lround(-seite * 1.825)));
        ASSERT_EQ(pw.klickstufe2, 1);
        bewegen(150, 100 - seite * 20);
        klick(150, 100 + seite * 20);
        ASSERT_TRUE(gruppennamen().contains(QStringLiteral("Tür")));
        // The leaf: a line across the wall, 10.1 pixels long, outside the wall on that side.
        bool blatt = false;
        for (const auto& l : linien())
            if (std::abs(l.x1 - l.x2) < 1e-9 && std::abs(std::abs(l.y2 - l.y1) - 10.1) < 1e-9) {
                blatt = true;
                EXPECT_GT(seite * (l.y2 - 100), 10);
            }
        EXPECT_TRUE(blatt);
        const auto boegen = positionen(art_bogen);
        ASSERT_EQ(boegen.size(), 1u);
        EXPECT_NEAR(bogen_datensatz(boegen[0])->rx, 10.1, 1e-9);
        EXPECT_EQ(pw.undoschritt, 2);
        schritt_zurueck();
        EXPECT_TRUE(positionen(art_bogen).empty());
        TearDown();
    }
}

TEST_F(Bauteile, FarSecondPointCutsAnOpeningNearOneANiche)
{
    struct Fall {
        int tiefe;       // of the second point from face A, pixels
        bool weiss;      // back line white: an opening through the wall
        double hinten;   // depth of the back line
    } faelle[] = {{10, true, 3.65}, {2, false, 2}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.tiefe);
        SetUp();
        pw.flaechenfarbe = 0x00AA00;
        architekturwerte.bezugsseite = 2;
        starten(fnr::wand);
        klicks({{100, 100}, {300, 100}});
        starten(fnr::wandoeffnung);
        klick(150, 100);
        ASSERT_EQ(pw.klickstufe2, 1);
        klick(190, 100 - f.tiefe);
        ASSERT_TRUE(gruppennamen().contains(QStringLiteral("Mauerdurchbruch")));
        bool rueckwand = false;
        for (const auto& l : linien())
            if (std::abs(l.y1 - l.y2) < 1e-9 && std::abs(l.y1 - (100 - f.hinten)) < 1e-9) {
                rueckwand = true;
                EXPECT_EQ(l.farbe == 0xFFFFFF, f.weiss);
                EXPECT_NEAR(std::min(l.x1, l.x2), 150, 1e-9);
                EXPECT_NEAR(std::max(l.x1, l.x2), 190, 1e-9);
            }
        EXPECT_TRUE(rueckwand);
        // The area colour is the same as before.
        EXPECT_EQ(pw.flaechenfarbe, TColor(0x00AA00));
        TearDown();
    }
}

// Each element of a part carries the pen, style and colour it is drawn in,
// from the drawing settings, the picked wall and the user's choice; the
// user's attributes are the same afterwards.
TEST_F(Bauteile, PartsTakeTheirPensStylesAndColoursAndLeaveTheUsersAsTheyWere)
{
    struct Element {
        Tobjektart art;
        int stift, stil;
        TColor farbe;
        bool operator==(const Element&) const = default;
    };
    constexpr TColor wand = 0x0000AA, nutzer = 0x00BB00, weiss = 0xFFFFFF;
    // User pen 2, style 5; wall pen 3; door 4, swing 6, door style 7;
    // window 8, parapet 9, window style 10.
    struct Fall {
        int funktion;
        const char* gruppe;
        std::vector<Element> elemente;
    } faelle[] = {
        {fnr::tuer,
         "Tür",
         {{art_polygon, 4, -1, weiss},
          {art_linie, 3, 7, wand},
          {art_linie, 3, 7, wand},
          {art_linie, 4, 7, nutzer},
          {art_bogen, 6, 7, nutzer}}},
        {fnr::wandfenster,
         "Fenster",
         {{art_polygon, 8, -5, weiss},
          {art_linie, 9, 5, nutzer},
          {art_linie, 9, 5, nutzer},
          {art_linie, 8, 10, nutzer},
          {art_linie, 8, 10, nutzer},
          {art_linie, 8, 10, nutzer},
          {art_linie, 8, 10, nutzer},
          {art_linie, 3, 10, wand},
          {art_linie, 3, 10, wand}}},
        {fnr::wandoeffnung,
         "Mauerdurchbruch",
         // Through the wall: the back line is white.
         {{art_polygon, 2, -5, weiss}, {art_linie, 3, 1, weiss}, {art_linie, 3, 1, wand}, {art_linie, 3, 1, wand}}},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.gruppe);
        SetUp();
        auto& d = files::dateiwerte;
        d.wandstift = 3;
        d.tuerstift = 4;
        d.tuerbogenstift = 6;
        d.tuerstil = 7;
        d.fensterstift = 8;
        d.bruestungsstift = 9;
        d.fensterstil = 10;
        pw.aktueller_stift = 2;
        pw.aktueller_linienstil = 5;
        pw.linienfarbe = wand;
        pw.flaechenfarbe = 0x00CC00;
        architekturwerte.bezugsseite = 2;
        starten(fnr::wand);
        klicks({{100, 100}, {300, 100}});
        pw.linienfarbe = nutzer;
        starten(f.funktion);
        klick(150, 100);
        ASSERT_EQ(pw.klickstufe2, 1);
        klick(190, 90);
        std::vector<Element> elemente;
        bool drin = false;
        for (int32_t p = 1; p <= pw.objektanzahl; ++p) {
            if (!objekt_aktuell(p)) continue;
            if (objektart_lesen(p) == art_gruppenanfang) drin = gruppenname_lesen(p) == QString::fromUtf8(f.gruppe);
            if (objektart_lesen(p) == art_gruppenende) drin = false;
            if (!drin) continue;
            datensatz_besuchen(p, [&](auto& r, Tobjektart a) {
                if constexpr (requires { r.stift; r.linienstil; }) elemente.push_back({a, r.stift, r.linienstil, r.farbe});
            });
        }
        EXPECT_EQ(elemente, f.elemente);
        EXPECT_EQ(pw.aktueller_stift, 2);
        EXPECT_EQ(pw.aktueller_linienstil, 5);
        EXPECT_EQ(pw.linienfarbe, nutzer);
        EXPECT_EQ(pw.flaechenfarbe, TColor(0x00CC00));
        TearDown();
    }
}
