// The adders driven as the tools and readers drive them, read back through
// the accessors.

#include "model/funktionen.h"
#include "modelltest.h"

#include <QBuffer>
#include <array>
#include <functional>

#include "model/anschluesse.h"
#include "model/einfuegen.h"
#include "model/elementzugriff.h"
#include "model/modellwerte.h"
#include "platform/canvas_schrift.h"

using namespace model;

// Drives the functions that add elements and reads the results back through the accessors or
// straight from the records. Most adders take their attributes from the user's current settings
// and convert view coordinates with the current zoom and offset, so the fixture sets both and
// supplies a buffer for polygon points. The insertion functions at the end of the tests take an
// attribute record and world coordinates instead. Several readers also fill program-wide buffers
// or result fields, so a check of such a field belongs directly after the matching read.
class Hinzufuegen : public Modelltest {
protected:
    // Layer 7, sublayer 3, pen 4 and style 2 all differ, so a value in the wrong field of a record
    // is noticed. They are set after the base set-up, which therefore can't overwrite them.
    void SetUp() override
    {
        Modelltest::SetUp();
        pw.aktuelle_ebene = 7;
        pw.aktuelle_unterebene = 3;
        pw.aktueller_stift = 4;
        pw.aktueller_linienstil = 2;
    }
    // View point (x, y) → world, as the adders convert.
    static void ansicht(double zoom, int32_t vx, int32_t vy)
    {
        pw.zoomfaktor = zoom;
        pw.versatz_x = vx;
        pw.versatz_y = vy;
    }
    // Fills the buffer that the area adders read. Entries start at 1, and polygon_hinzufuegen sets
    // the count to 0, so the buffer is filled again before each element.
    static void punkte(std::initializer_list<std::pair<double, double>> liste)
    {
        int k = 0;
        for (auto [x, y] : liste) {
            ++k;
            pw.polygonpunkte_x[k] = x;
            pw.polygonpunkte_y[k] = y;
        }
        pw.polygonpunktanzahl = k;
    }
};

TEST_F(Hinzufuegen, LinesInWorldAndViewCoordinates)
{
    // No view has been set yet, so the coordinates come back as given.
    ASSERT_TRUE(linie_hinzufuegen(0x123456, 1, 2, 3, 4));
    double x1, y1, x2, y2;
    linienendpunkte_lesen(1, x1, y1, x2, y2);
    EXPECT_EQ(std::vector<double>({x1, y1, x2, y2}), std::vector<double>({1, 2, 3, 4}));

    ansicht(2.5, 100, -50);
    pw.linienanfang = 5;
    pw.linienende = 6;
    // After the colour come x, y, z of each end. z takes the zoom but no offset: 4 × 2.5 = 10 and
    // 8 × 2.5 = 20, while x gives 10 × 2.5 + 100 = 125.
    ASSERT_TRUE(linie3d_hinzufuegen(0xFF, 10, 20, 4, 30, 40, 8));
    const Tliniendaten& l = *linie_datensatz(2);
    EXPECT_DOUBLE_EQ(l.x1, 10 * 2.5 + 100);
    EXPECT_DOUBLE_EQ(l.y1, 20 * 2.5 - 50);
    EXPECT_DOUBLE_EQ(l.x2, 30 * 2.5 + 100);
    EXPECT_DOUBLE_EQ(l.y2, 40 * 2.5 - 50);
    EXPECT_DOUBLE_EQ(l.z1, 10);
    EXPECT_DOUBLE_EQ(l.z2, 20);
    EXPECT_EQ(l.farbe, 0xFFu);
    EXPECT_EQ(l.linienstil, 2);
    EXPECT_EQ(l.stift, 4);
    EXPECT_EQ(l.ebene, 7);
    EXPECT_EQ(l.unterebene, 3);
    // This read also puts the stored line-end symbols into pw, where the next two checks look for
    // them.
    EXPECT_EQ(linie3d_lesen(2).z1, 10);
    EXPECT_EQ(pw.linienanfang_gelesen, 5);
    EXPECT_EQ(pw.linienende_gelesen, 6);
    // Plain lines carry no line-end symbols.
    linienendpunkte_lesen(1, x1, y1, x2, y2);
    EXPECT_EQ(pw.linienanfang_gelesen, 0);

    linienenden_setzen(1, 9, 8);
    // Moving the ends leaves the symbols alone: the 8 set one call earlier is still read.
    linienendpunkte_setzen(1, -1, -2, -3, -4);
    linienendpunkte_lesen(1, x1, y1, x2, y2);
    EXPECT_EQ(x2, -3);
    EXPECT_EQ(pw.linienende_gelesen, 8);
}

TEST_F(Hinzufuegen, LineVariantsAndTheStyleRaise)
{
    // A negative style means filled, which a line can't be. The adder raises the current setting
    // itself to 1, not just the style in the record, so the lines that follow are drawn with 1 as
    // well.
    pw.aktueller_linienstil = -3;
    ASSERT_TRUE(linie_art11_hinzufuegen(0, 0, 0, 1, 1));
    EXPECT_EQ(pw.aktueller_linienstil, 1);
    EXPECT_EQ(linie_datensatz(1)->linienstil, 1);
    linie_art12_hinzufuegen(0, 0, 0, 1, 1);
    linie_art14_hinzufuegen(0, 0, 0, 1, 1);
    linie_art15_hinzufuegen(0, 0, 0, 1, 1);
    // The elements sit in the order they were added: functions 11, 12, 14 and 15 give these four
    // kinds.
    EXPECT_EQ(objektart_lesen(1), art_wandlinie);
    EXPECT_EQ(objektart_lesen(2), art_wandumriss);
    EXPECT_EQ(objektart_lesen(3), art_schraffurlinie);
    EXPECT_EQ(objektart_lesen(4), art_linie15);

    // An arc in the same state keeps the filled style.
    pw.aktueller_linienstil = -3;
    // The style had to be set to -3 again, because the first line had raised the setting to 1.
    bogen_hinzufuegen(0, 0, 0, 5, 5, 0, 360, 0);
    EXPECT_EQ(bogen_datensatz(5)->linienstil, -3);

    // A z value that is tiny or huge reads as 0.
    linie3d_hinzufuegen(0, 0, 0, 0.000001, 1, 1, 25);
    // The first height of 0.000001 reads as 0, the second of 25 as it was given.
    const Tliniendaten flach = linie3d_lesen(6);
    EXPECT_EQ(flach.z1, 0);
    EXPECT_EQ(flach.z2, 25);
    // Written straight into the record to show that the reader replaces the value, whatever way it
    // got there.
    linie_datensatz(6)->z2 = 200000000;
    EXPECT_EQ(linie3d_lesen(6).z2, 0);

    // An empty line is a record to be filled; it does not mark the drawing.
    pw.zeichnung_geaendert = 0;
    ASSERT_TRUE(leere_linie_hinzufuegen());
    EXPECT_EQ(pw.zeichnung_geaendert, 0);
    // Layer 0, not the current 7: the empty record takes nothing from the user's settings.
    EXPECT_EQ(linie_datensatz(7)->ebene, 0);
}

TEST_F(Hinzufuegen, ArcsNormaliseTheirAnglesAndRefuseAZeroRadius)
{
    struct Fall {
        // Start and end as given, then as stored. Equal angles become a full circle, 0 to 360. An
        // end below the start gains 360, so 350 to 10 becomes 350 to 370. Larger angles lose whole
        // turns: 400 and 430 become 40 and 70, and 800 becomes 80.
        float s, e, ns, ne;
    } faelle[] = {{30, 30, 0, 360}, {350, 10, 350, 370}, {400, 430, 40, 70}, {0, 800, 0, 80}, {10, 100, 10, 100}};
    for (const Fall& f : faelle) {
        ASSERT_TRUE(bogen_hinzufuegen(0x10, 1, 2, 3, 4, f.s, f.e, 15));
        const tbogendaten b = bogen_lesen(pw.einfuegeposition);
        EXPECT_EQ(b.startwinkel, f.ns) << f.s << " " << f.e;
        EXPECT_EQ(b.endwinkel, f.ne) << f.s << " " << f.e;
        EXPECT_EQ(b.drehwinkel, 15);
    }
    // Taken before the refusals, which must leave count, insert position and change flag as they
    // are. One radius of 0 is enough, in x or in y.
    const int32_t anzahl = pw.objektanzahl;
    pw.zeichnung_geaendert = 0;
    EXPECT_FALSE(bogen_hinzufuegen(0, 1, 1, 0, 5, 0, 90, 0));
    EXPECT_FALSE(bogen_hinzufuegen(0, 1, 1, 5, 0, 0, 90, 0));
    EXPECT_EQ(pw.objektanzahl, anzahl);
    EXPECT_EQ(pw.einfuegeposition, anzahl);
    EXPECT_EQ(pw.zeichnung_geaendert, 0);

    ansicht(2, 10, 20);
    // The centre is 5 × 2 + 10 = 20 and 5 × 2 + 20 = 30. The radii lose their sign and take the
    // zoom: 3 × 2 = 6 and 4 × 2 = 8.
    bogen_hinzufuegen(7, 5, 5, -3, 4, 0, 90, 0);
    // A reference to the live record, so the setters called below show through b without another
    // read.
    const tbogendaten& b = *bogen_datensatz(pw.einfuegeposition);
    EXPECT_EQ(b.mx, 20);
    EXPECT_EQ(b.my, 30);
    EXPECT_EQ(b.rx, 6);
    EXPECT_EQ(b.ry, 8);
    EXPECT_EQ(b.stift, 4);
    EXPECT_EQ(b.ebene, 7);
    EXPECT_TRUE(b.schraffur.schraffurname.isEmpty());

    // The setter takes world values: the radius becomes 3 in spite of zoom 2. It drops signs and
    // normalises angles like the adder.
    bogen_setzen(pw.einfuegeposition, 1, 2, -3, -4, 400, 430, 5);
    EXPECT_EQ(b.rx, 3);
    EXPECT_EQ(b.startwinkel, 40);
    // Unlike bogen_setzen, this one stores the angles as given, so 400 stays 400.
    bogenwinkel_setzen(pw.einfuegeposition, 400, 430, 5);
    EXPECT_EQ(b.startwinkel, 400);
    int32_t bits = 0;
    // Delivers the bit pattern of the float, not a rounded number, hence the comparison with the
    // hexadecimal form of 5.0f.
    bogendrehwinkel_lesen(pw.einfuegeposition, bits);
    EXPECT_EQ(bits, 0x40A00000); // 5.0f
}

TEST_F(Hinzufuegen, PolygonsSplinesAndGradientAreas)
{
    // With zoom 2 and offset 1 a corner at 10 lands at 21 and one at 0 at 1.
    ansicht(2, 1, 1);
    pw.aktueller_linienstil = -2;
    punkte({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    ASSERT_TRUE(polygon_hinzufuegen(0x77));
    EXPECT_EQ(pw.polygonpunktanzahl, 0);
    int32_t n = 0;
    // Reads the points back into the same buffer they were entered in, so the checks see stored,
    // converted values.
    polygonpunkte_lesen(1, n);
    // Four entered corners plus the repeated first one, which is why point 5 equals (1, 1).
    ASSERT_EQ(n, 5); // a filled area is closed
    EXPECT_EQ(pw.polygonpunkte_x[3], 21);
    EXPECT_EQ(pw.polygonpunkte_y[3], 21);
    EXPECT_EQ(pw.polygonpunkte_x[5], 1);
    EXPECT_EQ(pw.polygonpunkte_y[5], 1);

    pw.aktueller_linienstil = 2;
    punkte({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    polygon_hinzufuegen(0x77);
    polygonpunkte_lesen(2, n);
    // Style 2 is not filled, so the four corners stay four.
    EXPECT_EQ(n, 4);

    // Background values: a file being read gives its own; the running tool
    // does not count (the wall and freehand tools pass theirs at the door).
    pw.funktionsnummer = model::fnr::wand;
    pw.hintergrund_neu = 1;
    pw.hintergrundfarbe_neu = 0xABCDEF;
    // lesen serves as switch, position offset and expected value: the polygon at 3 is drawn by the
    // tool and gets no background, the one at 4 is read from a file and does.
    for (const uint8_t lesen : {0, 1}) {
        pw.dateizugriff = lesen;
        punkte({{0, 0}, {1, 1}});
        polygon_hinzufuegen(0);
        polygonpunkte_lesen(3 + lesen, n);
        EXPECT_EQ(pw.hintergrund_gelesen, lesen);
        EXPECT_EQ(pw.hintergrundfarbe_gelesen, lesen ? 0xABCDEFu : 0u);
    }
    // Left at 1, the adders below would go on working as if a file were being read.
    pw.dateizugriff = 0;

    // A spline drops a repeated last point and keeps the buffer count.
    pw.funktionsnummer = model::fnr::keine;
    punkte({{0, 0}, {5, 5}, {9, 2}, {9, 2}});
    ASSERT_TRUE(spline_hinzufuegen(0x42));
    // Unlike a polygon, a spline leaves the count of the entered points at 4, although it stores
    // 3.
    EXPECT_EQ(pw.polygonpunktanzahl, 4);
    splinepunkte_lesen(5, n);
    EXPECT_EQ(n, 3);
    // The colour arrives as a side effect of reading the points.
    EXPECT_EQ(model::modellwerte.polygonfarbe_gelesen, 0x42u);
    EXPECT_EQ(objektart_lesen(5), art_spline);
    // 9 is neither of the values used here, so it shows whether the reader wrote at all.
    uint8_t def = 9;
    splinedefinition_lesen(5, def);
    EXPECT_EQ(def, 0);
    splinedefinition_setzen(5, 1);
    splinedefinition_lesen(5, def);
    EXPECT_EQ(def, 1);
    def = 9;
    splinedefinition_lesen(4, def); // not a spline: untouched
    EXPECT_EQ(def, 9);

    // Uses the second buffer, which leaves the polygon points alone; point 2 is 5 × 2 + 1 = 11.
    polygonpunkte_in_suchpuffer_lesen(5, n);
    EXPECT_EQ(pw.zweitpunkte_x[2], 11);

    // Gradient areas: the type byte carries the options.
    punkte({{0, 0}, {4, 0}, {4, 4}});
    ASSERT_TRUE(verlauf_hinzufuegen(1, 0x11, 0x22, 1, 1));
    uint8_t art = 0, o1 = 0, o2 = 0;
    verlaufsart_lesen(6, art, o1, o2);
    // Type 1 with both options on is stored as 151, so the reader has to take the one byte apart
    // into three values.
    EXPECT_EQ(polygon_datensatz(6)->verlaufsart, 151);
    EXPECT_EQ(std::vector<int>({art, o1, o2}), std::vector<int>({1, 1, 1}));
    verlaufsart_setzen(6, 100, 0, 1);
    verlaufsart_lesen(6, art, o1, o2);
    EXPECT_EQ(std::vector<int>({art, o1, o2}), std::vector<int>({100, 1, 0}));
    verlaufsart_setzen(6, 50, 1, 0);
    verlaufsart_lesen(6, art, o1, o2);
    EXPECT_EQ(std::vector<int>({art, o1, o2}), std::vector<int>({50, 0, 0}));
    TColor f1 = 0, f2 = 0;
    verlaufsfarben_lesen(6, f1, f2);
    EXPECT_EQ(f1, 0x11u);
    EXPECT_EQ(f2, 0x22u);
    int8_t stift = 0;
    stift_lesen(6, stift);
    // The current pen is 4, but a gradient area reads as pen 1.
    EXPECT_EQ(stift, 1);

    // Type 7: the outline count is verlaufspunktanzahl, the parameter the entered count.
    punkte({{0, 0}, {4, 0}, {4, 4}, {0, 4}, {2, 2}});
    pw.verlaufspunktanzahl = 4;
    verlauf_hinzufuegen(7, 0, 0, 0, 0);
    uint16_t parameter = 0;
    verlaufsparameter_lesen(7, parameter);
    EXPECT_EQ(parameter, 5);
    // The fifth point (2, 2) was entered but does not belong to the outline, so four come back.
    polygonpunkte_lesen(7, n);
    EXPECT_EQ(n, 4);
}

TEST_F(Hinzufuegen, BezierTextFlowTextAndGroups)
{
    ansicht(0.5, 0, 100);
    ASSERT_TRUE(bezier_hinzufuegen(3, 0, 0, 2, 4, 6, 8, 10, 12));
    // This local function hides the fixture's helper of the same name for the rest of the test.
    const auto punkte = [](const Tbezierdaten& b) {
        return std::vector<double>({b.x0, b.y0, b.x1, b.y1, b.x2, b.y2, b.x3, b.y3});
    };
    EXPECT_EQ(punkte(bezier_lesen(1)), std::vector<double>({0, 100, 1, 102, 3, 104, 5, 106}));
    const int8_t stift = bezier_lesen(1).stift;
    // Makes sure that the 9 offered to the setter differs from the stored pen; otherwise the check
    // after it would prove nothing.
    ASSERT_NE(stift, 9);
    bezierpunkte_setzen(1, {.x0 = 1, .y0 = 2, .x1 = 3, .y1 = 4, .x2 = 5, .y2 = 6, .x3 = 7, .y3 = 8, .stift = 9, .schraffur = {}});
    EXPECT_EQ(punkte(bezier_lesen(1)), std::vector<double>({1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(bezier_lesen(1).stift, stift); // the points alone move

    // The position takes the view, 20 × 0.5 = 10 and 40 × 0.5 + 100 = 120, but the text size of
    // 3.5 does not take the zoom.
    ASSERT_TRUE(text_hinzufuegen("Grundriss", "Arial", 20, 40, 3.5f, 100, 30, 1, 0, 1, 4, 5, 6, 0x99));
    const Ttextdaten t = text_lesen(2);
    EXPECT_EQ(t.x, 10);
    EXPECT_EQ(t.y, 120);
    EXPECT_EQ(t.text, "Grundriss");
    EXPECT_EQ(t.schriftart, "Arial");
    EXPECT_EQ(std::vector<double>({t.groesse, t.groesse2, t.winkel}), std::vector<double>({3.5, 100, 30}));
    EXPECT_EQ(std::vector<int>({t.fett, t.kursiv, t.unterstrichen, t.stilbytes[0], t.stilbytes[1], t.stilbytes[2]}),
              std::vector<int>({1, 0, 1, 4, 5, 6}));

    // Flow text: the first carriage return goes with its style character,
    // then the style string is fitted to the line.
    pw.fliesstext_zeilen[1] = QString("ab") + QChar(13);
    pw.fliesstext_formate[1] = "111";
    pw.fliesstext_zeilen[2] = "abc";
    pw.fliesstext_formate[2] = "1";
    pw.fliesstext_zeilen[3] = QString("x") + QChar(13) + "yz";
    pw.fliesstext_formate[3] = "1234";
    // The negative width is kept with its sign in one field of the record, while the attribute
    // reader gives the plain 50.
    ASSERT_TRUE(fliesstext_hinzufuegen("Times", 3, 2, 2, -50, 4, 0, 1, 0x1, 0x2, 3, 4, 5, 0));
    // Emptied so that the "ab" checked below must come from the read, which fills the buffers in
    // pw again.
    pw.fliesstext_zeilen[1].clear();
    EXPECT_EQ(fliesstext_lesen(3).zeilenanzahl, 3);
    EXPECT_EQ(pw.fliesstext_zeilen[1], "ab");
    EXPECT_EQ(pw.fliesstext_formate[1], "11");
    EXPECT_EQ(pw.fliesstext_formate[2], "100");
    EXPECT_EQ(pw.fliesstext_zeilen[3], "xyz");
    EXPECT_EQ(pw.fliesstext_formate[3], "134");
    const Tfliestextdaten fa = fliesstextattribute_lesen(3);
    EXPECT_EQ(fa.breite, 50);
    EXPECT_EQ(fliesstext_datensatz(3)->breite_vorzeichen, -50);
    EXPECT_EQ(fa.zeilenabstand, 100); // stored 0 reads as 100
    EXPECT_EQ(std::vector<int>({fa.ausrichtung, fa.verlaufscode, fa.effekt3d_richtung, fa.effekt3d_tiefe}),
              std::vector<int>({1, 3, 4, 5}));
    // Text attributes leave a text (kind 10) alone.
    EXPECT_EQ(fliesstextattribute_lesen(2).schriftart, "");
    // Same text, other target: this reader fills the buffer in modellwerte.
    fliesstext_in_schreibpuffer_lesen(3);
    EXPECT_EQ(model::modellwerte.schreibpuffer_zeilen[3], "xyz");

    TColor f1 = 0, f2 = 0;
    verlaufsfarben_setzen(3, 0xFF, 0xFF);
    verlaufsfarben_lesen(3, f1, f2);
    EXPECT_EQ(f1, 0xFFu);
    EXPECT_EQ(f2, 0x2u); // equal colours leave the second one

    // A group begin takes its box and its name from these two fields. The box is stored as it
    // stands, without the zoom of 0.5.
    pw.auswahlrahmen = {1, 2, 3, 4};
    pw.gruppenname = "TUER.SYM";
    pw.zeichnung_geaendert = 0;
    ASSERT_TRUE(gruppenanfang_hinzufuegen());
    EXPECT_EQ(pw.zeichnung_geaendert, 1);
    pw.zeichnung_geaendert = 0;
    // Of the pair only the begin marks the drawing as changed.
    ASSERT_TRUE(gruppenende_hinzufuegen());
    EXPECT_EQ(pw.zeichnung_geaendert, 0);
    // Index 0 means that the end has no record behind it, so questions about its attributes need
    // another answer.
    EXPECT_EQ(speicher.objektindex[5], 0);
    const tgruppendaten gruppe = gruppe_lesen(4);
    EXPECT_EQ(std::vector<double>({gruppe.min_x, gruppe.min_y, gruppe.max_x, gruppe.max_y}),
              std::vector<double>({1, 2, 3, 4}));
    EXPECT_EQ(gruppe.name, "TUER.SYM");
    EXPECT_EQ(gruppenname_lesen(4), "TUER.SYM");
    uint8_t ue = 0, eb = 0;
    // Changed from 3 to 9 to show that the end answers with the setting of the moment.
    pw.aktuelle_unterebene = 9;
    unterebene_lesen(5, ue);
    EXPECT_EQ(ue, 9); // a group end has no record
    ebene_lesen(4, eb);
    EXPECT_EQ(eb, 7);
}

TEST_F(Hinzufuegen, PicturesAndMetafiles)
{
    QImage bild(4, 3, QImage::Format_RGB32);
    bild.fill(Qt::red);
    // The single white pixel is there for the recolouring further down, which must leave it white.
    bild.setPixel(0, 0, qRgb(255, 255, 255));
    ansicht(2, 50, 50);
    ASSERT_TRUE(bitmap_hinzufuegen(5, bild, 1, 2, 3, 4, 5, 6, 1));
    EXPECT_EQ(objektart_lesen(1), art_bild);
    const auto ecken = [](const auto& d) { return std::vector<double>({d.p0x, d.p0y, d.p1x, d.p1y, d.p2x, d.p2y}); };
    const Tbilddaten b = bitmap_lesen(1);
    const QImage& gelesen = b.zwischenbild;
    // Corners are multiplied by the zoom, no offset added.
    EXPECT_EQ(ecken(b), std::vector<double>({2, 4, 6, 8, 10, 12}));
    EXPECT_EQ(b.transparent, 1);
    EXPECT_EQ(gelesen.size(), QSize(4, 3));
    // The picture came in as RGB32 and is held in another pixel order, so the checks compare
    // colours and not raw bytes.
    EXPECT_EQ(gelesen.format(), QImage::Format_BGR888);
    EXPECT_EQ(gelesen.pixel(1, 1), qRgb(255, 0, 0));
    EXPECT_EQ(bild_datensatz(1)->zwischenbild_gueltig, 1);

    // A fill bitmap (kind 39): the flag is used up.
    pw.fuellbitmap_neu = 1;
    bitmap_hinzufuegen(5, bild, 0, 0, 1, 0, 0, 1, 0);
    EXPECT_EQ(objektart_lesen(2), art_fuellbild);
    // Being used up means that the next picture is an ordinary one unless the flag is set again.
    EXPECT_EQ(pw.fuellbitmap_neu, 0);
    // Recolouring a fill bitmap paints every non-white pixel.
    objekt_umfaerben(2, platform::farbe_rgb(0, 0, 255));
    QImage neu;
    uint8_t transparent = 0;
    bitmap_bild_lesen(2, neu, transparent);
    EXPECT_EQ(neu.pixel(2, 2), qRgb(0, 0, 255));
    EXPECT_EQ(neu.pixel(0, 0), qRgb(255, 255, 255));

    // The reader hands in the PNG stream as it is.
    QByteArray png;
    QBuffer puffer(&png);
    // The image can be written only to an open device; after saving, png holds the finished
    // stream.
    puffer.open(QIODevice::WriteOnly);
    bild.save(&puffer, "PNG");
    pw.fuellbitmap_neu = 2;
    ASSERT_TRUE(bitmap_aus_stream_hinzufuegen(0, png, 0, 0, 1, 0, 0, 1, 0));
    EXPECT_EQ(objektart_lesen(3), art_fuellbild);
    // The stream adder accepts the value 2 as a request for a fill bitmap too, but leaves it
    // standing, while the adder above reset its 1.
    EXPECT_EQ(pw.fuellbitmap_neu, 2);
    // Byte for byte the same stream: the picture is not encoded again.
    EXPECT_EQ(bitmap_stream_lesen(3).bild, png);

    EXPECT_FALSE(bitmap_alphakanal_pruefen(3));
    // The mask has the same 4 × 3 pixels as the picture; storing it also switches the picture to
    // transparent.
    QImage alpha(4, 3, QImage::Format_Grayscale8);
    alpha.fill(128);
    bitmap_alphakanal_setzen(3, alpha);
    EXPECT_TRUE(bitmap_alphakanal_pruefen(3));
    EXPECT_EQ(bitmap_alphakanal_lesen(3).size(), QSize(4, 3));
    EXPECT_EQ(bild_datensatz(3)->transparent, 1);
    // A null image takes the mask away again.
    bitmap_alphakanal_setzen(3, QImage());
    EXPECT_FALSE(bitmap_alphakanal_pruefen(3));

    bitmap_eckpunkte_setzen(1, {9, 9, 9, 9, 9, 9});
    EXPECT_EQ(bitmap_eckpunkte_lesen(1).p2y, 9);

    // The length is given explicitly: four escaped bytes and nine characters make 13. The space
    // matters, as it ends the last hexadecimal escape.
    const QByteArray wmf("\xD7\xCD\xC6\x9A metafile", 13);
    ASSERT_TRUE(metafile_hinzufuegen(8, wmf, 1, 1, 2, 1, 1, 2));
    Tmetafiledaten mf = metafile_lesen(4);
    EXPECT_EQ(mf.bild, wmf);
    EXPECT_EQ(mf.p1x, 4);
    // The copy takes over the converted corners: p1x stays 4, where a second conversion at zoom 2
    // would make 8. Its colour is 0.
    ASSERT_TRUE(metafile_duplizieren(4));
    mf = metafile_lesen(5);
    EXPECT_EQ(mf.bild, wmf);
    EXPECT_DOUBLE_EQ(mf.p1x, 4);
    EXPECT_EQ(metafile_datensatz(5)->farbe, 0u);

    // The copy goes to the end of the drawing, position 6, and shares kind and picture data with
    // the first picture.
    ASSERT_TRUE(bild_duplizieren(1));
    EXPECT_EQ(bild_datensatz(6)->bild, bild_datensatz(1)->bild);
    EXPECT_EQ(objektart_lesen(6), art_bild);
}

TEST_F(Hinzufuegen, AttributesAcrossKinds)
{
    linie_hinzufuegen(0x10, 0, 0, 1, 1);
    pw.aktueller_linienstil = 55; // a help line
    linie_hinzufuegen(0x20, 0, 0, 1, 1);
    // Stored in a signed byte, 0xFF reads as -1.
    pw.aktueller_stift = 0xFF; // a negative pen for areas
    pw.aktueller_linienstil = -2;
    punkte({{0, 0}, {1, 0}, {1, 1}});
    polygon_hinzufuegen(0x30);
    pw.aktueller_stift = 2;
    pw.aktueller_linienstil = 3;
    bezier_hinzufuegen(0x40, 0, 0, 1, 1, 2, 2, 3, 3);
    // Completes the five elements that the checks go through by position: line, help line, filled
    // polygon, curve, text.
    text_hinzufuegen("t", "A", 0, 0, 1, 100, 0, 0, 0, 0, 0, 0, 0, 0x50);

    EXPECT_FALSE(objekt_ist_hilfslinie(1));
    EXPECT_TRUE(objekt_ist_hilfslinie(2));

    // Colours: help lines keep theirs.
    for (int p = 1; p <= 5; ++p) objekt_umfaerben(p, 0xEE);
    TColor f = 0;
    std::vector<TColor> farben;
    for (int p = 1; p <= 5; ++p) {
        farbe_lesen(p, f);
        farben.push_back(f);
    }
    EXPECT_EQ(farben, std::vector<TColor>({0xEE, 0x20, 0xEE, 0xEE, 0xEE}));

    // Pens: help lines and negative pens stay; texts read as pen 1.
    for (int p = 1; p <= 5; ++p) objekt_stift_setzen(p, 9);
    std::vector<int> stifte;
    for (int p = 1; p <= 5; ++p) {
        int8_t s = 0;
        stift_lesen(p, s);
        stifte.push_back(s);
    }
    // The help line keeps its 4 and the polygon its -1; line and curve take the 9.
    EXPECT_EQ(stifte, std::vector<int>({9, 4, -1, 9, 1}));

    // Styles: a filled polygon keeps its style unless it is set anyway.
    objekt_linienstil_setzen(3, 5);
    int16_t stil = 0;
    linienstil_lesen(3, stil);
    EXPECT_EQ(stil, -2);
    // The third argument overrides the protection of filled areas, and the polygon becomes an
    // outline.
    objekt_linienstil_setzen(3, 5, true);
    linienstil_lesen(3, stil);
    EXPECT_EQ(stil, 5);
    // A line can't be filled, so the negative style is refused and 2 stays.
    objekt_linienstil_setzen(1, -4);
    linienstil_lesen(1, stil);
    EXPECT_EQ(stil, 2);
    linienstil_lesen(5, stil);
    EXPECT_EQ(stil, 1);

    // The older style numbers while attributes change.
    linie_datensatz(1)->linienstil = 75;
    // With this flag on, the reader gives a number 39 lower than the stored one: 75 reads as 36
    // and 171 as 132.
    pw.attributwechsel_aktiv = 1;
    linienstil_lesen(1, stil);
    EXPECT_EQ(stil, 36);
    linie_datensatz(1)->linienstil = 171;
    linienstil_lesen(1, stil);
    EXPECT_EQ(stil, 132);
    // Drawing has priority over the flag above: the stored 171 comes back unchanged.
    pw.zeichnen_aktiv = 1;
    linienstil_lesen(1, stil);
    EXPECT_EQ(stil, 171);

    // Layers: a stored 0 reads as 1.
    ebene_setzen(4, 0);
    uint8_t eb = 9;
    ebene_lesen(4, eb);
    EXPECT_EQ(eb, 1);
    objekt_unterebene_setzen(4, 12);
    unterebene_lesen(4, eb);
    EXPECT_EQ(eb, 12);
}

TEST_F(Hinzufuegen, SelectionGetsTheHatchOfTheHatchDialog)
{
    // Adds a triangle, stamps it as part of the current step and then writes the hatch name
    // straight into its record; an empty name means not hatched.
    auto flaeche = [](const char* schraffur) {
        punkte({{0, 0}, {10, 0}, {10, 10}});
        polygon_hinzufuegen(0);
        stempeln();
        polygon_datensatz(pw.einfuegeposition)->schraffur.schraffurname = schraffur;
    };
    // Begins step 1, so the stamped elements count as current and later checks can tell whether a
    // further step was begun.
    schritt_beginnen();
    flaeche("Beton");  // 1, selected
    flaeche("");       // 2, selected but not hatched
    flaeche("Ziegel"); // 3, not selected
    linie_hinzufuegen(0, 0, 0, 1, 1);
    stempeln();
    waehlen(1);
    waehlen(2);
    // The selected line has no hatch block and must simply be passed over.
    waehlen(4);
    int neu = 0;
    // Counts the redraws, one for each call that really changes something.
    platform::oberflaeche().neu_zeichnen = [&] { ++neu; };

    // The dialog holds no hatch: nothing happens, no step is begun.
    auswahl_schraffurname_setzen();
    EXPECT_EQ(pw.undoschritt, 1);
    EXPECT_EQ(neu, 0);

    // The caller made the change copy; the name is cleaned and listed once.
    anschluesse().schraffur_holen = [] { return QString("Kies/grob"); };
    pw.attributwechsel_aktiv = 1;
    auswahl_schraffurname_setzen();
    // The second call gives the same name: it redraws again but adds no second entry to the list
    // of names.
    auswahl_schraffurname_setzen();
    EXPECT_EQ(pw.undoschritt, 1);
    EXPECT_EQ(polygon_datensatz(1)->schraffur.schraffurname, "Kies-grob");
    EXPECT_TRUE(polygon_datensatz(2)->schraffur.schraffurname.isEmpty());
    EXPECT_EQ(polygon_datensatz(3)->schraffur.schraffurname, "Ziegel");
    EXPECT_EQ(pw.bildschraffurnamen, std::vector<QString>({"Kies-grob"}));
    EXPECT_EQ(pw.teilaufbau, 1);
    EXPECT_EQ(neu, 2);

    // Otherwise it makes the change copy itself: the old version keeps its hatch.
    pw.attributwechsel_aktiv = 0;
    anschluesse().schraffur_holen = [] { return QString("Sand"); };
    // Without the flag the function begins step 2. The copy with the old hatch goes in at position
    // 3, so the elements behind it move up and the triangle that was there has another position
    // now.
    auswahl_schraffurname_setzen();
    EXPECT_EQ(pw.undoschritt, 2);
    EXPECT_EQ(polygon_datensatz(1)->schraffur.schraffurname, "Sand");
    EXPECT_EQ(polygon_datensatz(3)->schraffur.schraffurname, "Kies-grob"); // copy of 1
    EXPECT_EQ(pw.bildschraffurnamen, std::vector<QString>({"Kies-grob", "Sand"}));
}

TEST_F(Hinzufuegen, DisplayColour)
{
    // The fixture's pen is 4, so this entry decides the colour of the line added next.
    pw.stiftfarben[4] = 0x0000FF;
    linie_hinzufuegen(0x00FF00, 0, 0, 1, 1);
    TColor f = 0;
    anzeigefarbe_ermitteln(1, f);
    EXPECT_EQ(f, 0x0000FFu); // the pen's colour
    anzeigefarbe_ermitteln(1, f, true);
    EXPECT_EQ(f, 0x00FF00u); // the element information shows the element's own
    pw.fensterzeichnen_aktiv = 1;
    anzeigefarbe_ermitteln(1, f, true);
    EXPECT_EQ(f, 0x0000FFu); // but not in a window drawing
    pw.fensterzeichnen_aktiv = 0;
    // With pen widths shown, the pen no longer stands for a colour and the element's own is used.
    pw.sichtbar_stiftbreiten = 1;
    anzeigefarbe_ermitteln(1, f);
    EXPECT_EQ(f, 0x00FF00u); // the element's own

    auswahlmarke_setzen(1, 1);
    // Mode 3 leaves the colour of a selected element alone; mode 1 replaces it and reports that in
    // anzeigefarbe_markiert.
    pw.markierungsmodus = 3;
    anzeigefarbe_ermitteln(1, f);
    EXPECT_EQ(f, 0x00FF00u);
    EXPECT_EQ(pw.anzeigefarbe_markiert, 0);
    pw.markierungsmodus = 1;
    anzeigefarbe_ermitteln(1, f);
    EXPECT_EQ(f, 32768u);
    EXPECT_EQ(pw.anzeigefarbe_markiert, 1);
    // Deselected, so that the grey below is not covered by the marking colour.
    auswahlmarke_setzen(1, 0);

    // Grey for an inactive layer: d = (0 + 255 + 0) / 3 = 85, e = 21 + 191.
    pw.inaktive_ebenen_grau = 1;
    // The line lies on layer 7, so with 2 as the current layer it counts as inactive.
    pw.aktuelle_ebene = 2;
    anzeigefarbe_ermitteln(1, f);
    // A quarter of 85 is 21 in whole numbers, and 21 + 191 = 212 for each of the three parts.
    EXPECT_EQ(f, platform::farbe_rgb(212, 212, 212));
    EXPECT_EQ(pw.anzeigefarbe_grau, 1);
    // Printing comes before the grey of inactive layers, and the substitute colour switched on
    // below comes before the element's own colour.
    pw.drucken_aktiv = 1;
    anzeigefarbe_ermitteln(1, f);
    EXPECT_EQ(f, 0x00FF00u);
    model::modellwerte.ersatzfarbe_aktiv = 1;
    model::modellwerte.ersatzfarbe = 0x123;
    anzeigefarbe_ermitteln(1, f);
    EXPECT_EQ(f, 0x123u);
}

TEST_F(Hinzufuegen, TextBoxCornersFollowTheMeasuredSize)
{
    // Measured as the canvas measures: a cell of |height| pixels, characters half as wide.
    platform::textmessung_ersetzen(std::make_shared<platform::Rastertextmessung>(0.5));
    text_hinzufuegen("abcd", "Arial", 10, 20, 5, 100, 0, 0, 0, 0, 0, 0, 0, 0);
    const Ttextrahmen r = textrahmen_berechnen(1);
    // Pixel height round(5 × 1.38) × 10 = 70; w = 4 × 35 / 10 = 14; h = 70 / 1.38 / 10.
    const double h = 70 / 1.38 / 10;
    // The corners run round from the insertion point (10, 20): corner 1 lies 14 to the right,
    // corner 2 also one height further, corner 3 back at x = 10.
    EXPECT_NEAR(r.x[1], 24, 1e-9);
    EXPECT_NEAR(r.y[1], 20, 1e-9);
    EXPECT_NEAR(r.x[2], 24, 1e-9);
    EXPECT_NEAR(r.y[2], 20 + h, 1e-9);
    EXPECT_NEAR(r.x[3], 10, 1e-9);
    EXPECT_NEAR(r.y[3], 20 + h, 1e-9);

    // A flow text whose first line is a placeholder is as wide as its value.
    pw.fliesstext_zeilen[1] = "$ProjName";
    pw.fliesstext_zeilen[2] = "zweite";
    fliesstext_hinzufuegen("Arial", 2, 0, 0, 100, 2, 0, 0, 0, 0, 0, 0, 0, 0);
    // Answers for one entry only, with five characters, so the width shows whether the placeholder
    // was replaced before measuring.
    anschluesse().projektdaten_wert = [](int zeile) { return zeile == 9 ? QString("Villa") : QString(); };
    pw.sichtbar_platzhalter = 1;
    const Ttextrahmen fr = fliesstextrahmen_berechnen(2);
    const double hh = 2 * 1.38 * 20;
    // Five characters for "Villa" at 0.6 of the height of 55.2, divided by 20, make 8.28. The
    // second line has six characters but does not widen the box.
    EXPECT_NEAR(fr.x[1], 5 * hh * 0.6 / 20, 1e-9);
    // Two lines at 1.1 times the height: 55.2 × 1.1 × 2 / 20 = 6.072. The spacing was given as 0
    // and counts as 100 per cent.
    EXPECT_NEAR(fr.y[3], hh * 1.1 * 2 / 100 * 100 / 20, 1e-9);
}

// A reader given a position of another kind answers with an empty record and
// leaves the program-wide results alone.
TEST_F(Hinzufuegen, ReadersGiveAnEmptyRecordForAnotherKind)
{
    ASSERT_TRUE(linie_hinzufuegen(0x10, 1, 2, 3, 4));
    ASSERT_TRUE(text_hinzufuegen("Wort", "Arial", 20, 40, 3.5f, 100, 30, 1, 0, 1, 4, 5, 6, 0x99));
    const int32_t linie = 1, text = 2;
    const auto leerer_rahmen = [](const Ttextrahmen& r) {
        // Compares all four corners with 0, since a box filled only in part would be wrong as
        // well.
        return std::vector<double>(r.x, r.x + 4) == std::vector<double>(4, 0.0) &&
               std::vector<double>(r.y, r.y + 4) == std::vector<double>(4, 0.0);
    };
    // An empty flow text reads its spacing as 100, as a stored 0 does.
    const auto leerer_fliesstext = [](const Tfliestextdaten& f) {
        return f.x == 0 && f.y == 0 && f.zeilenanzahl == 0 && f.zeilen.empty() && f.schriftart.isEmpty() &&
               f.groesse == 0 && f.breite == 0 && f.ausrichtung == 0 && f.zeilenabstand == 100;
    };
    const auto leere_ecken = [](const auto& e) {
        return e.p0x == 0 && e.p0y == 0 && e.p1x == 0 && e.p1y == 0 && e.p2x == 0 && e.p2y == 0;
    };
    // Marks the first line of both buffers; a reader that loads a text despite the wrong kind
    // would overwrite it.
    pw.fliesstext_zeilen[1] = "bleibt";
    model::modellwerte.schreibpuffer_zeilen[1] = "bleibt";
    struct Fall {
        // The name is printed when a case fails, because the line number is the same for all of
        // them.
        const char* leser;
        std::function<bool()> leer;
    };
    // The functions are only stored here and run in the loop below. They capture by reference, so
    // the helpers and positions above have to stay alive until then.
    const std::vector<Fall> faelle = {
        {"linie3d_lesen", [&] {
             // The symbol field gets a value that a successful read would replace.
             pw.linienanfang_gelesen = 7;
             const Tliniendaten l = linie3d_lesen(text);
             return l.x1 == 0 && l.y1 == 0 && l.z1 == 0 && l.x2 == 0 && l.y2 == 0 && l.z2 == 0 &&
                    pw.linienanfang_gelesen == 7;
         }},
        {"text_lesen", [&] {
             const Ttextdaten t = text_lesen(linie);
             return t.x == 0 && t.y == 0 && t.text.isEmpty() && t.schriftart.isEmpty() && t.groesse == 0 &&
                    t.fett == 0 && t.stilbytes == std::array<uint8_t, 3>{};
         }},
        {"textrahmen_berechnen", [&] { return leerer_rahmen(textrahmen_berechnen(linie)); }},
        {"fliesstextrahmen_berechnen", [&] { return leerer_rahmen(fliesstextrahmen_berechnen(text)); }},
        {"fliesstext_lesen", [&] {
             return leerer_fliesstext(fliesstext_lesen(text)) && pw.fliesstext_zeilen[1] == "bleibt";
         }},
        {"fliesstext_in_schreibpuffer_lesen", [&] {
             return leerer_fliesstext(fliesstext_in_schreibpuffer_lesen(text)) &&
                    model::modellwerte.schreibpuffer_zeilen[1] == "bleibt";
         }},
        {"fliesstextattribute_lesen", [&] { return leerer_fliesstext(fliesstextattribute_lesen(linie)); }},
        {"gruppe_lesen", [&] {
             const tgruppendaten g = gruppe_lesen(linie);
             return g.min_x == 0 && g.min_y == 0 && g.max_x == 0 && g.max_y == 0 && g.name.isEmpty();
         }},
        {"bitmap_lesen", [&] {
             const Tbilddaten b = bitmap_lesen(linie);
             return leere_ecken(b) && b.zwischenbild.isNull() && b.bild.isEmpty() && b.transparent == 0;
         }},
        {"bitmap_stream_lesen", [&] {
             const Tbilddaten b = bitmap_stream_lesen(text);
             return leere_ecken(b) && b.bild.isEmpty() && b.transparent == 0;
         }},
        {"bitmap_eckpunkte_lesen", [&] { return leere_ecken(bitmap_eckpunkte_lesen(linie)); }},
        {"metafile_eckpunkte_lesen", [&] { return leere_ecken(metafile_eckpunkte_lesen(linie)); }},
        {"metafile_lesen", [&] {
             const Tmetafiledaten m = metafile_lesen(text);
             return leere_ecken(m) && m.bild.isEmpty();
         }},
    };
    for (const Fall& f : faelle) EXPECT_TRUE(f.leer()) << f.leser;
    // The text itself is untouched by the reads that refused it.
    EXPECT_EQ(text_lesen(text).text, "Wort");
}

// The door: what the caller gives, nothing of the user's current settings,
// the undo marks stamped and the position returned.
TEST_F(Hinzufuegen, TheDoorTakesTheRecordNotTheCurrentSettings)
{
    // Differs from the step 4 in the record, so the stamp on each new element shows which of the
    // two was used.
    pw.undoschritt = 9;
    ansicht(3, 7, 7); // the door takes world coordinates: the view must not matter
    Tattribute a;
    a.farbe = 0x00AA00;
    a.linienstil = -2; // a line takes 1, a polygon stays filled
    a.stift = 6;
    a.ebene = 2;
    a.unterebene = 5;
    a.schritt = 4;

    // Returns the position of the new element. The negative style becomes 1 in the line's record,
    // and the attribute record is used again for the polygon, which still gets -2.
    const int32_t l = linie_einfuegen(a, {1, 2}, {3, 4}, art_wandlinie);
    ASSERT_EQ(l, 1);
    const Tliniendaten& ld = *linie_datensatz(l);
    EXPECT_EQ(std::vector<double>({ld.x1, ld.y1, ld.x2, ld.y2}), std::vector<double>({1, 2, 3, 4}));
    EXPECT_EQ(std::tuple(ld.farbe, ld.linienstil, int(ld.stift), int(ld.ebene), int(ld.unterebene)),
              std::tuple(TColor(0x00AA00), int16_t(1), 6, 2, 5));
    EXPECT_EQ(objektart_lesen(l), art_wandlinie);
    EXPECT_EQ(undoschritt_lesen(l), 4);
    EXPECT_EQ(undotausch_lesen(l), 0);

    const std::array<QPointF, 3> ecken{QPointF(0, 0), QPointF(10, 0), QPointF(10, 10)};
    // The last argument carries the kind of background and its colour, which the tools otherwise
    // pass through pw.
    const int32_t p = polygon_einfuegen(a, ecken, {2, 0x0000FF});
    ASSERT_EQ(p, 2);
    const Tpolygondaten& pd = *polygon_datensatz(p);
    EXPECT_EQ(pd.anzahl, 4) << "a filled area is closed";
    // The arrays in the record start at 0, unlike the point buffer in pw, so the closing fourth
    // point is entry 3.
    EXPECT_EQ(std::pair(pd.x[3], pd.y[3]), std::pair(0.0, 0.0));
    EXPECT_EQ(std::tuple(int(pd.hintergrund), pd.hintergrundfarbe, pd.linienstil), std::tuple(2, TColor(0x0000FF), int16_t(-2)));

    // In the middle of the drawing: the position after einfuegeposition.
    pw.einfuegeposition = 1;
    const int32_t t = text_einfuegen(a, {5, 6}, {.text = QStringLiteral("Bad"), .schriftart = QStringLiteral("Arial"), .groesse = 3});
    // The text goes in directly behind position 1, and the polygon moves from 2 to 3.
    ASSERT_EQ(t, 2);
    EXPECT_EQ(objektart_lesen(3), art_polygon);
    EXPECT_EQ(text_datensatz(t)->text, QStringLiteral("Bad"));
    EXPECT_EQ(undoschritt_lesen(t), 4);

    // The user's settings stayed as they were.
    EXPECT_EQ(std::tuple(pw.aktueller_linienstil, int(pw.aktueller_stift), int(pw.aktuelle_ebene)),
              std::tuple(int16_t(2), 4, 7));
    EXPECT_EQ(pw.zeichnung_geaendert, 1);

    // Refusals give 0 and add nothing.
    EXPECT_EQ(bogen_einfuegen(a, {0, 0}, 0, 5, 0, 90, 0), 0);
    EXPECT_EQ(pw.objektanzahl, 3);
}

TEST_F(Hinzufuegen, CurrentAttributesAreTheUsersOnes)
{
    pw.undoschritt = 3;
    // Builds the record that the insertion functions take. Layer, sublayer, pen and style come
    // from the settings made in SetUp, the colour from the argument and the step from
    // pw.undoschritt.
    const Tattribute a = aktuelle_attribute(0x112233);
    EXPECT_EQ(std::tuple(a.farbe, a.linienstil, int(a.stift), int(a.ebene), int(a.unterebene)),
              std::tuple(TColor(0x112233), int16_t(2), 4, 7, 3));
    // The step is optional in the record, so its presence is checked before it is read.
    ASSERT_TRUE(a.schritt.has_value());
    EXPECT_EQ(*a.schritt, 3);
}
