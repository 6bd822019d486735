// Drags of the pointer tool applied at the release: grips, moves, copies,
// edit points, the sheet; each one undo step.

#include "zeigertest.h"

#include "model/elementzugriff.h"

using model::pw;

namespace {

// Equality compares the doubles exactly. That works because the coordinates and factors in these
// tests, such as 0.5, 2 and -0.5, have exact binary values.
struct Strecke {
    double x1, y1, x2, y2;
    bool operator==(const Strecke&) const = default;
};
// Lets GoogleTest print the coordinates of a failed comparison; it is found because it stands in
// the namespace of Strecke.
std::ostream& operator<<(std::ostream& o, const Strecke& s)
{
    return o << "(" << s.x1 << "," << s.y1 << ")-(" << s.x2 << "," << s.y2 << ")";
}

class Zeigerziehen : public Zeigertest {
protected:
    // The two lines span a square from 100 to 200, so the grips lie at its corners and in the
    // middle of its sides.
    void SetUp() override
    {
        Zeigertest::SetUp();
        linie(100, 100, 200, 100);
        linie(100, 200, 200, 200);
    }
    // The current lines in drawing order.
    static std::vector<Strecke> linien()
    {
        std::vector<Strecke> r;
        for (int32_t p : aktuelle()) {
            // A record is returned only for a line, so objects of other kinds drop out of the
            // list.
            if (const auto* l = model::linie_datensatz(p)) r.push_back({l->x1, l->y1, l->x2, l->y2});
        }
        return r;
    }
    // Starts on empty ground, so the drag opens a rubber band that encloses both lines.
    void beide_waehlen() { ziehen(90, 90, 250, 250); }
};

TEST_F(Zeigerziehen, GriffeSkalierenUmDieGegenueberliegendeSeite)
{
    struct Fall {
        int x1, y1, x2, y2;
        std::vector<Strecke> erwartet;
        const char* was;
    };
    // The factor is (new - fixed) / (old - fixed). From the right middle to x = 50 it is (50 -
    // 100) / (200 - 100) = -0.5: the points at 200 go to 50 and those at 100 stay.
    const std::vector<Fall> faelle = {
        {200, 200, 150, 150, {{100, 100, 150, 100}, {100, 150, 150, 150}},
         "bottom right to the middle halves, top left fixed"},
        {200, 200, 150, 400, {{100, 100, 150, 100}, {100, 150, 150, 150}},
         "a corner scales uniformly by its x alone"},
        {100, 100, 150, 170, {{150, 150, 200, 150}, {150, 200, 200, 200}},
         "top left to the middle, bottom right fixed"},
        {200, 150, 300, 150, {{100, 100, 300, 100}, {100, 200, 300, 200}}, "right middle doubles the width"},
        {200, 150, 50, 150, {{100, 100, 50, 100}, {100, 200, 50, 200}},
         "right middle past the left side mirrors; the old left side stays"},
        {150, 200, 150, 150, {{100, 100, 200, 100}, {100, 150, 200, 150}}, "bottom middle halves the height"},
        {150, 100, 150, 0, {{100, 0, 200, 0}, {100, 200, 200, 200}}, "top middle doubles the height"},
    };
    for (const Fall& f : faelle) {
        // Each case needs its own store and undo count; objects replaced in the previous case
        // would otherwise still occupy positions.
        frisch();
        linie(100, 100, 200, 100);
        linie(100, 200, 200, 200);
        beide_waehlen();
        // Read after the selection, so the difference of 1 below belongs to the drag alone.
        const int8_t schritt = pw.undoschritt;
        ziehen(f.x1, f.y1, f.x2, f.y2);
        EXPECT_EQ(linien(), f.erwartet) << f.was;
        EXPECT_EQ(pw.funktionsnummer, 100) << f.was;
        EXPECT_EQ(pw.undoschritt, schritt + 1) << f.was;
        model::schritt_zurueck();
        EXPECT_EQ(linien(), (std::vector<Strecke>{{100, 100, 200, 100}, {100, 200, 200, 200}})) << f.was;
    }
}

TEST_F(Zeigerziehen, GriffAufDieGegenseiteAendertNichts)
{
    beide_waehlen();
    const int8_t schritt = pw.undoschritt;
    // The target is the fixed left side: (100 - 100) / (200 - 100) = 0 would press the figure
    // flat, so nothing is changed and no undo step is opened.
    ziehen(200, 150, 100, 150);  // s = 0
    EXPECT_EQ(linien(), (std::vector<Strecke>{{100, 100, 200, 100}, {100, 200, 200, 200}}));
    EXPECT_EQ(pw.undoschritt, schritt);
    EXPECT_EQ(pw.funktionsnummer, 100);
}

TEST_F(Zeigerziehen, VerschiebenUndRueckgaengig)
{
    beide_waehlen();
    // The shift is (20, 30). The selection frame must follow the objects, or the next press would
    // look for the grips at the old place.
    ziehen(150, 150, 170, 180);
    EXPECT_EQ(linien(), (std::vector<Strecke>{{120, 130, 220, 130}, {120, 230, 220, 230}}));
    EXPECT_EQ(gewaehlt().size(), 2u);
    EXPECT_DOUBLE_EQ(pw.auswahlrahmen.min_x, 120);
    EXPECT_DOUBLE_EQ(pw.auswahlrahmen.max_y, 230);
    model::schritt_zurueck();
    EXPECT_EQ(linien(), (std::vector<Strecke>{{100, 100, 200, 100}, {100, 200, 200, 200}}));
}

TEST_F(Zeigerziehen, StrgVerschiebtEineKopie)
{
    beide_waehlen();
    // The shift is (0, 250), so the copies lie at 350 and 450. The selection passes from the
    // originals to them.
    ziehen(150, 150, 150, 400, false, true);
    EXPECT_EQ(linien(), (std::vector<Strecke>{{100, 100, 200, 100},
                                              {100, 200, 200, 200},
                                              {100, 350, 200, 350},
                                              {100, 450, 200, 450}}));
    EXPECT_EQ(gewaehlt().size(), 2u);  // the copies
    for (int32_t p : gewaehlt()) EXPECT_GT(model::linie_datensatz(p)->y1, 300);
    model::schritt_zurueck();
    EXPECT_EQ(linien(), (std::vector<Strecke>{{100, 100, 200, 100}, {100, 200, 200, 200}}));
}

TEST_F(Zeigerziehen, UnbewegterDruckBleibtOhneFolgen)
{
    beide_waehlen();
    const int8_t schritt = pw.undoschritt;
    // With equal points `ziehen` sends no move at all, only press and release.
    ziehen(150, 150, 150, 150);
    EXPECT_EQ(pw.undoschritt, schritt);
    EXPECT_EQ(pw.funktionsnummer, 100);
    ziehen(150, 150, 160, 150);  // and the pointer takes the next press
    EXPECT_EQ(linien(), (std::vector<Strecke>{{110, 100, 210, 100}, {110, 200, 210, 200}}));
}

TEST_F(Zeigerziehen, EndpunktEinerLinieZiehen)
{
    klicken(150, 100);
    ASSERT_EQ(pw.einzelobjekt_bearbeitung, 1);
    const int8_t schritt = pw.undoschritt;
    // The press is one pixel off the end point (200, 100) in both directions and still takes it.
    ziehen(201, 99, 250, 130);
    EXPECT_EQ(pw.funktionsnummer, 100);
    std::vector<Strecke> l = linien();
    ASSERT_EQ(l.size(), 2u);
    // Searched for by value, because the changed line need not keep its place in the drawing
    // order.
    EXPECT_NE(std::find(l.begin(), l.end(), Strecke{100, 100, 250, 130}), l.end());
    EXPECT_EQ(pw.undoschritt, schritt + 1);
    // Edit points count from 1, so index 2 is the end of the line.
    EXPECT_DOUBLE_EQ(pw.drittpunkte_x[2], 250);
    model::schritt_zurueck();
    l = linien();
    EXPECT_NE(std::find(l.begin(), l.end(), Strecke{100, 100, 200, 100}), l.end());
}

TEST_F(Zeigerziehen, EinzelnesElementMitGriffenVerschieben)
{
    klicken(150, 100);
    ziehen(150, 100, 160, 110);  // on the line, away from its points: moves it
    std::vector<Strecke> l = linien();
    EXPECT_NE(std::find(l.begin(), l.end(), Strecke{110, 110, 210, 110}), l.end());
    EXPECT_DOUBLE_EQ(pw.drittpunkte_x[1], 110);  // the edit points went along
    EXPECT_DOUBLE_EQ(pw.drittpunkte_y[2], 110);
}

TEST_F(Zeigerziehen, GefuelltesPolygonLetzterPunktNimmtErstenMit)
{
    // Three points go in and the filled polygon holds four, the last repeating the first.
    const int32_t p = polygon({{300, 300}, {400, 300}, {400, 400}}, -1);  // closed: 4 vertices
    klicken(350, 300);
    ASSERT_EQ(pw.gewaehlte_position, p);
    ASSERT_EQ(pw.bearbeitungspunktanzahl, 4);
    ziehen(300, 300, 310, 290);  // vertices 1 and 4 lie here: the last one is taken
    // Read again after the drag, since the change may have put the object at another position.
    const int32_t q = pw.gewaehlte_position;
    const auto* d = model::polygon_datensatz(q);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->anzahl, 4);
    // The record counts its vertices from 0, unlike the edit points. Vertices 0 and 3 must move
    // together, or the outline would no longer be closed.
    EXPECT_DOUBLE_EQ(d->x[0], 310);
    EXPECT_DOUBLE_EQ(d->y[0], 290);
    EXPECT_DOUBLE_EQ(d->x[3], 310);
    EXPECT_DOUBLE_EQ(d->y[3], 290);
}

TEST_F(Zeigerziehen, BlattZiehenVerschiebtZeichnungGegenDasBlatt)
{
    pw.blattdarstellung = 1;
    pw.blatt_x = 0;
    pw.blatt_y = 0;
    pw.blattbreite = 1000;
    pw.blatthoehe = 800;
    pw.blattanzahl = 2;
    pw.aktuelles_blatt = 1;
    pw.blaetter[1] = {0, 0, 1000, 800};
    pw.blaetter[2] = {2000, 0, 1000, 800};
    // A name is what makes a view defined: views 3 and 13 get one, view 30 does not.
    pw.ansichtsnamen[3] = "Grundriss";
    pw.ansichten[3].versatz_x = 50;
    pw.ansichten[13].versatz_x = 50;
    pw.ansichten[30].versatz_x = 50; // undefined
    pw.ansichtsnamen[13] = "Schnitt";
    pw.nullpunkt_x = 20;
    // The press lies 3 pixels left of the sheet's edge at x = 0, which takes hold of the sheet and
    // not of a line.
    ziehen(-3, 400, 27, 390);  // d = (30, -10)
    // The drawing moves against the drag: 100 - 30 = 70 and 100 + 10 = 110.
    EXPECT_EQ(linien(), (std::vector<Strecke>{{70, 110, 170, 110}, {70, 210, 170, 210}}));
    EXPECT_EQ(pw.blaetter[1].x, 0);  // the current sheet stays
    // The other sheet moves with the drawing: 2000 - 30 = 1970 and 0 + 10 = 10. The view offsets
    // and the origin lose the same 30.
    EXPECT_EQ(pw.blaetter[2].x, 1970);
    EXPECT_EQ(pw.blaetter[2].y, 10);
    EXPECT_EQ(pw.ansichten[3].versatz_x, 20);
    EXPECT_EQ(pw.ansichten[13].versatz_x, 20);  // every defined view moves, not only 1 to 12
    EXPECT_EQ(pw.ansichten[30].versatz_x, 50);  // an undefined one keeps its offsets
    EXPECT_DOUBLE_EQ(pw.nullpunkt_x, -10);
    EXPECT_EQ(picking::zeiger.blatt_ziehen, 0);
    EXPECT_EQ(pw.funktionsnummer, 100);
}

} // namespace
