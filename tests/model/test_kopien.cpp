// Duplicates, line chains and exploded polygons.

#include "bearbeitungstest.h"

#include "model/kopien.h"

using namespace model;

class Kopien : public Bearbeitungstest {
protected:
    // The walk runs from 1 to pw.einfuegeposition, so the result is in ascending order and
    // elements behind the insertion position are not reported.
    static std::vector<int32_t> markiert()
    {
        std::vector<int32_t> r;
        for (int32_t p = 1; p <= pw.einfuegeposition; ++p)
            if (auswahlmarke_lesen(p)) r.push_back(p);
        return r;
    }
};

TEST_F(Kopien, DuplicateSelectsTheCopiesAndKeepsTheCurrentAttributes)
{
    const int32_t polygon = neu_polygon({{0, 0}, {5, 0}, {5, 5}}, -2);
    Tpolygondaten& d = *polygon_datensatz(polygon);
    d.schraffur.schraffurname = "Beton";
    d.schraffur.texturnummer = 3;
    d.schraffur.transparenz = 40;
    d.hintergrund = 1;
    d.hintergrundfarbe = 0x333333;
    const int32_t spline = neu_spline({{0, 0}, {4, 4}, {8, 0}});
    polygon_datensatz(spline)->schraffur.schraffurname = "alt";
    const int32_t text = neu_text(1, 1);
    waehlen(polygon);
    waehlen(spline);
    waehlen(text);
    // These values are set only after the originals exist and differ from theirs, so an attribute
    // left over from a copied element would show in the checks below.
    pw.linienfarbe = 0x0F0F0F;
    pw.aktueller_linienstil = 5;
    pw.aktueller_stift = 2;
    schritt_beginnen();
    auswahl_duplizieren();
    ASSERT_EQ(pw.objektanzahl, 6);
    // The originals hold positions 1 to 3. The selection has moved completely to the copies at 4
    // to 6, so a following command acts on them.
    EXPECT_EQ(markiert(), (std::vector<int32_t>{4, 5, 6}));
    QString a = beschreibung(polygon), k = beschreibung(4);
    EXPECT_EQ(k, a);
    EXPECT_EQ(beschreibung(6), beschreibung(text));
    EXPECT_EQ(polygon_datensatz(5)->schraffur.schraffurname, "") << "an unfilled spline's copy has no hatch";
    for (int32_t p : {4, 5, 6}) EXPECT_EQ(undoschritt_lesen(p), pw.undoschritt);
    EXPECT_EQ(pw.linienfarbe, 0x0F0F0Fu);
    EXPECT_EQ(pw.aktueller_linienstil, 5);
    EXPECT_EQ(pw.aktueller_stift, 2);
    schritt_zurueck();
    EXPECT_EQ(aktuelle().size(), 3u);
}

TEST_F(Kopien, DuplicateOntoTheCurrentLayer)
{
    const int32_t linie = neu_linie(0, 0, 1, 1);
    waehlen(linie);
    // The copy takes its layer from pw.aktuelle_ebene (3) and its sublayer from
    // pw.duplikat_unterebene (5). The unequal numbers show which source each value came from.
    pw.duplikat_auf_ebene = 1;
    pw.duplikat_unterebene = 5;
    pw.aktuelle_ebene = 3;
    schritt_beginnen();
    auswahl_duplizieren();
    uint8_t l = 0, u = 0;
    ebene_lesen(2, l);
    unterebene_lesen(2, u);
    EXPECT_EQ(l, 3);
    EXPECT_EQ(u, 5);
}

TEST_F(Kopien, LineChainAndExplodedPolygon)
{
    neu_linie(50, 50, 60, 60);
    const int32_t a = neu_linie(0, 0, 10, 0);
    const int32_t b = neu_linie(10, 0, 10, 10);
    const int32_t c = neu_linie(10, 10, 0, 10);
    neu_linie(99, 99, 98, 98);
    pw.zoomfaktor = 2;
    // The search starts at the middle line b, so the chain has to be followed in both directions.
    // The two unconnected lines, before and after it in the store, must stay unselected.
    pw.erstes_gewaehltes_element = b;
    linienzug_sammeln();
    // Three lines give two points each. The sixth point is the world point (0, 10), which zoom 2
    // turns into (0, 5).
    EXPECT_EQ(pw.polygonpunktanzahl, 6);
    EXPECT_EQ(pw.polygonpunkte_x[6], 0);
    EXPECT_EQ(pw.polygonpunkte_y[6], 5) << "world / zoom";
    EXPECT_EQ(markiert(), (std::vector<int32_t>{a, b, c}));
    // Collecting changes no line: the user's colours stay outside undo.
    for (int32_t p : {a, b, c}) EXPECT_EQ(linie_datensatz(p)->farbe, 0u) << p;

    pw.zoomfaktor = 1;
    const int32_t dreieck = neu_polygon({{0, 0}, {5, 0}, {5, 5}});
    const int32_t vorher = pw.objektanzahl;
    polygon_in_linien_zerlegen(dreieck);
    EXPECT_EQ(pw.objektanzahl, vorher + 2);
    // The line inserted last runs from the second corner to the third, not along the closing edge
    // back to (0, 0).
    const Tliniendaten* l = linie_datensatz(pw.einfuegeposition);
    EXPECT_EQ((std::vector<double>{l->x1, l->y1, l->x2, l->y2}), (std::vector<double>{5, 0, 5, 5}));
}
