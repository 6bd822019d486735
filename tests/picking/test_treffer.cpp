// Which elements may be snapped to, the stretched construction line, and the
// box, ring and segment tests.

#include "fangtest.h"

#include <functional>

#include "model/bemassung.h"
#include "model/funktionen.h"
#include "model/modellwerte.h"
#include "picking/pickingwerte.h"
#include "picking/treffer.h"

using model::pw;
using namespace picking;

// Builds elements in the global store, changes one display, snap or undo setting after another and
// checks the 0 or 1 that the hit functions return; the later tests call the geometric checks
// directly with plain numbers. An element can be snapped to only while its undo step is positive
// and not beyond the current one: a negative step marks it deleted, a higher one undone. Group
// marks and the line of kind 14 are refused as well. Positions run from 1 to pw.einfuegeposition,
// so 0 and the position after the last one must give 0 instead of being read.
TEST_F(Fangtest, GeloeschteRueckgaengigeUndStrukturelementeSindNichtFangbar)
{
    const int32_t l = linie(0, 0, 10, 10);
    EXPECT_EQ(objekt_fangbar_pruefen(l), 1);
    model::undoschritt_setzen(l, -pw.undoschritt);
    EXPECT_EQ(objekt_fangbar_pruefen(l), 0);
    // The sum is an int, while the step is stored in a signed byte, hence the cast.
    model::undoschritt_setzen(l, int8_t(pw.undoschritt + 1));
    EXPECT_EQ(objekt_fangbar_pruefen(l), 0);
    model::gruppenanfang_hinzufuegen();
    EXPECT_EQ(objekt_fangbar_pruefen(stempeln()), 0);
    model::gruppenende_hinzufuegen();
    EXPECT_EQ(objekt_fangbar_pruefen(stempeln()), 0);
    model::linie_art14_hinzufuegen(0, 0, 0, 5, 5);
    EXPECT_EQ(objekt_fangbar_pruefen(stempeln()), 0);
    EXPECT_EQ(objekt_fangbar_pruefen(0), 0);
    EXPECT_EQ(objekt_fangbar_pruefen(pw.einfuegeposition + 1), 0);
}

TEST_F(Fangtest, EbenenUndUnterebenenregeln)
{
    struct Fall {
        const char* name;
        uint8_t ebene, unterebene;
        int16_t stil;
        // Runs after the settings have been reset, so a row names only what differs from the
        // defaults.
        std::function<void()> einstellen;
        uint8_t erwartet;
    };
    // Layer 1 with sublayer 1 is the active place. The rows show which snap switch governs which
    // place: fangen_afap the active sublayer, fangen_sfap the other sublayers of the active layer,
    // and fangen_sfsp the other layers. Being visible is not enough, as the row with
    // alles_sichtbar set and fangen_sfsp off shows. A line of style 55 ignores the visibility of
    // its layer, but still needs fangen_afap and visible construction lines.
    const Fall faelle[] = {
        {"aktive Unterebene", 1, 1, 1, [] {}, 1},
        {"aktive Unterebene ohne afap", 1, 1, 1, [] { pw.fangen_afap = 0; }, 0},
        {"andere Ebene, nur aktive gezeigt", 2, 1, 1, [] { pw.ebenenanzeigemodus = 0; }, 0},
        {"andere Ebene unter alle sichtbar", 2, 1, 1, [] { pw.alles_sichtbar = 1; }, 1},
        {"alle sichtbar ohne sfsp", 2, 1, 1,
         [] {
             pw.alles_sichtbar = 1;
             pw.fangen_sfsp = 0;
         },
         0},
        {"andere Ebene, alle gezeigt, ihre aktuelle Unterebene", 2, 3, 1,
         [] {
             pw.ebenenanzeigemodus = 1;
             pw.aktuelle_unterebenen[2] = 3;
         },
         1},
        {"andere Ebene, alle gezeigt, fremde Unterebene verborgen", 2, 4, 1,
         [] {
             pw.ebenenanzeigemodus = 1;
             pw.aktuelle_unterebenen[2] = 3;
             pw.unterebenenanzeigemodus[2] = 0;
         },
         0},
        {"markierte Ebene und markierte Unterebene", 2, 4, 1,
         [] {
             pw.ebenenanzeigemodus = 2;
             pw.ebenensichtbarkeit[2] = 1;
             // One array holds both kinds of mark: the layer's own at index 2, and that of its
             // sublayer 4 at 2 * 64 + 4 = 132. Both are set here for the element to count as
             // visible.
             pw.ebenensichtbarkeit[2 * 64 + 4] = 1;
         },
         1},
        {"andere Unterebene der aktiven Ebene, Modus 1", 1, 2, 1, [] { pw.unterebenenanzeigemodus[1] = 1; }, 1},
        {"andere Unterebene der aktiven Ebene, Modus 0", 1, 2, 1, [] { pw.unterebenenanzeigemodus[1] = 0; }, 0},
        {"andere Unterebene der aktiven Ebene ohne sfap", 1, 2, 1,
         [] {
             pw.unterebenenanzeigemodus[1] = 1;
             pw.fangen_sfap = 0;
         },
         0},
        {"Hilfslinie auf verborgener Ebene", 7, 9, 55, [] {}, 1},
        {"Hilfslinie, Hilfslinien ausgeblendet", 7, 9, 55, [] { pw.sichtbar_hilfslinien = 0; }, 0},
        {"Hilfslinie ohne afap", 7, 9, 55, [] { pw.fangen_afap = 0; }, 0},
        {"Linien ausgeblendet", 1, 1, 1, [] { pw.sichtbar_linien = 0; }, 0},
    };
    for (const Fall& f : faelle) {
        // GoogleTest calls SetUp once per test, not once per row. Without this call a switch
        // turned off by one row would still be off in the next.
        SetUp();
        f.einstellen();
        const int32_t p = linie(0, 0, 10, 10, f.stil);
        // Layer and sublayer are written to the finished element, so the active layer stays what
        // SetUp made it.
        model::ebene_setzen(p, f.ebene);
        model::objekt_unterebene_setzen(p, f.unterebene);
        EXPECT_EQ(objekt_fangbar_pruefen(p), f.erwartet) << f.name;
    }
}

// The layer rules ask whether an element is a construction element by its
// style as read: of any kind, and with the older style numbers while
// attributes are being changed.
TEST_F(Fangtest, HilfslinienstilWieGelesenFuerJedeArt)
{
    struct Fall {
        const char* name;
        int art; // 0 line, 1 polygon, 2 arc
        int16_t stil;
        uint8_t attributwechsel;
        uint8_t erwartet;
    };
    // Styles 55 and 60 count as construction styles at any time, 89 and 94 only while attributes
    // are being changed, and 70 not even then. Since layer 7 is hidden, the expected value is 1
    // exactly where the style counts.
    const Fall faelle[] = {
        {"Linie 55", 0, 55, 0, 1},          {"Linie 89", 0, 89, 0, 0},
        {"Linie 89 beim Attributwechsel", 0, 89, 1, 1}, {"Linie 70 beim Attributwechsel", 0, 70, 1, 0},
        {"Polygon 55", 1, 55, 0, 1},        {"Polygon 1", 1, 1, 0, 0},
        {"Polygon 94 beim Attributwechsel", 1, 94, 1, 1}, {"Bogen 60", 2, 60, 0, 1},
        {"Bogen 1", 2, 1, 0, 0},
    };
    for (const Fall& f : faelle) {
        SetUp();
        // Only the current layer is shown: other elements count only as construction elements.
        pw.ebenenanzeigemodus = 0;
        int32_t p = 0;
        if (f.art == 0) {
            p = linie(0, 0, 10, 10, f.stil);
        } else if (f.art == 1) {
            p = polygon({{0, 0}, {10, 0}, {10, 10}}, f.stil);
        } else {
            // The arc helper takes no style argument, so the style goes in through the current
            // line style, which is put back to 1 afterwards.
            pw.aktueller_linienstil = f.stil;
            p = bogen(0, 0, 10, 0, 360);
            pw.aktueller_linienstil = 1;
        }
        model::ebene_setzen(p, 7);
        model::objekt_unterebene_setzen(p, 9);
        // Switched on only after the element exists, so it affects the check and not the creation.
        pw.attributwechsel_aktiv = f.attributwechsel;
        pw.zeichnen_aktiv = 0;
        EXPECT_EQ(objekt_fangbar_pruefen(p), f.erwartet) << f.name;
        pw.attributwechsel_aktiv = 0;
    }
}

TEST_F(Fangtest, FlaechenfilterNachFuellungUndSchraffur)
{
    const int32_t leer = polygon({{0, 0}, {10, 0}, {10, 10}}, -1);
    const int32_t schraffiert = polygon({{0, 0}, {10, 0}, {10, 10}}, -1);
    // The hatch name alone makes this polygon a hatched one; otherwise it equals the one before
    // it.
    model::polygon_datensatz(schraffiert)->schraffur.schraffurname = "Beton";
    const int32_t stil0 = polygon({{0, 0}, {10, 0}, {10, 10}}, 0);
    const int32_t offen = polygon({{0, 0}, {10, 0}, {10, 10}}, 1);
    pw.sichtbar_flaechen = 0;
    // A polygon of style -1 without a hatch follows the switch for areas, while the hatched one
    // follows the switch for hatches. Each is checked with its own switch off and the other on.
    EXPECT_EQ(objekt_fangbar_pruefen(leer), 0);
    EXPECT_EQ(objekt_fangbar_pruefen(schraffiert), 1);
    pw.sichtbar_flaechen = 1;
    pw.sichtbar_schraffuren = 0;
    EXPECT_EQ(objekt_fangbar_pruefen(leer), 1);
    EXPECT_EQ(objekt_fangbar_pruefen(schraffiert), 0);
    pw.sichtbar_flaechen = 0;
    pw.sichtbar_linien = 0;
    // Areas, hatches and lines are all switched off by now. The polygon of style 0 can still be
    // snapped to, the one of style 1 cannot.
    EXPECT_EQ(objekt_fangbar_pruefen(stil0), 1);
    EXPECT_EQ(objekt_fangbar_pruefen(offen), 0);
}

TEST_F(Fangtest, ArtfilterNachAnzeigeschaltern)
{
    model::bezier_hinzufuegen(0, 0, 0, 1, 1, 2, 1, 3, 0);
    const int32_t bezier = stempeln();
    model::bemassung_hinzufuegen(1, 0, 0, 0, 50, 0, 0, 10, 0, 0, 0, 0);
    const int32_t bemassung = stempeln();
    const int32_t b = bild(0, 0, 10, 0, 0, 10);
    // The three kinds are switched off together and then on again, so the second half shows that
    // it was the switches that held them back.
    pw.sichtbar_kurven = 0;
    pw.sichtbar_vermassung = 0;
    pw.sichtbar_bitmaps = 0;
    EXPECT_EQ(objekt_fangbar_pruefen(bezier), 0);
    EXPECT_EQ(objekt_fangbar_pruefen(bemassung), 0);
    EXPECT_EQ(objekt_fangbar_pruefen(b), 0);
    pw.sichtbar_kurven = pw.sichtbar_vermassung = pw.sichtbar_bitmaps = 1;
    EXPECT_EQ(objekt_fangbar_pruefen(bezier), 1);
    EXPECT_EQ(objekt_fangbar_pruefen(bemassung), 1);
    EXPECT_EQ(objekt_fangbar_pruefen(b), 1);
}

TEST_F(Fangtest, DurchgehendeHilfslinieWirdAmFlaechenrandGeschnitten)
{
    // Zoom 2 and an offset: the crossings come back in world units.
    pw.zoomfaktor = 2;
    pw.versatz_x = 30;
    pw.versatz_y = -20;
    // The helper takes pixels and stores world units: x = 100 becomes 100 * 2 + 30 = 230. In
    // pixels the line has slope 50 / 100, so it meets x = 0 at y = 50 and the right edge x = 400
    // at y = 250. The expected values are these crossings converted back.
    const int32_t p = linie(100, 100, 200, 150, 65);
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    model::linienendpunkte_lesen(p, x1, y1, x2, y2);
    hilfslinie_auf_fenster_beschneiden(p, x1, y1, x2, y2);
    EXPECT_NEAR(x1, 0 * 2 + 30, 1e-9);
    EXPECT_NEAR(y1, 50 * 2 - 20, 1e-9);
    EXPECT_NEAR(x2, 400 * 2 + 30, 1e-9);
    EXPECT_NEAR(y2, 250 * 2 - 20, 1e-9);
    EXPECT_EQ(pw.hilfslinie_markiert, 1);
    EXPECT_EQ(model::modellwerte.hilfslinie_durchgehend, 1);
    EXPECT_EQ(model::modellwerte.hilfslinie_beschnitten, 1);

    model::modellwerte.ausdehnung_ermitteln = 1;
    // The clipping overwrites the coordinates it is given, so the end points are read again before
    // the next call.
    model::linienendpunkte_lesen(p, x1, y1, x2, y2);
    // While the extent of the drawing is being determined the line keeps its real end points, 230
    // = 100 * 2 + 30 and 280 = 150 * 2 - 20. Stretched ones would make the extent depend on the
    // window.
    hilfslinie_auf_fenster_beschneiden(p, x1, y1, x2, y2);
    EXPECT_NEAR(x1, 230, 1e-9);
    EXPECT_NEAR(y2, 280, 1e-9);

    // Short construction lines and ordinary lines stay as they are.
    const int32_t kurz = linie(10, 10, 20, 20, 55);
    model::linienendpunkte_lesen(kurz, x1, y1, x2, y2);
    hilfslinie_auf_fenster_beschneiden(kurz, x1, y1, x2, y2);
    // Style 55 is still marked as a construction line, but not as a continuous one, and its start
    // stays at 10 * 2 + 30 = 50.
    EXPECT_EQ(pw.hilfslinie_markiert, 1);
    EXPECT_EQ(model::modellwerte.hilfslinie_durchgehend, 0);
    EXPECT_NEAR(x1, 50, 1e-9);
}

TEST_F(Fangtest, GezogenerEditierpunktStrecktDieLinie)
{
    const int32_t p = linie(100, 100, 200, 150);
    pw.gewaehlte_position = p;
    pw.fangen_kanten = 1;
    pw.funktionsnummer = model::fnr::bearbeitungspunkt_verschieben;
    pw.stuetzpunkte_sichtbar = 1;
    double x1 = 100, y1 = 100, x2 = 200, y2 = 150;
    // An ordinary line is stretched to the window edges while one of its points is being dragged.
    // With slope 0.5 it leaves at (0, 50) and (400, 250). Hiding the support points is enough to
    // end this, as the second half shows.
    hilfslinie_auf_fenster_beschneiden(p, x1, y1, x2, y2);
    EXPECT_NEAR(x1, 0, 1e-9);
    EXPECT_NEAR(y2, 250, 1e-9);
    EXPECT_EQ(pw.hilfslinie_markiert, 1);
    pw.stuetzpunkte_sichtbar = 0;
    // The first call has changed the coordinates, so they start again from the stored line.
    x1 = 100, y1 = 100, x2 = 200, y2 = 150;
    hilfslinie_auf_fenster_beschneiden(p, x1, y1, x2, y2);
    EXPECT_EQ(x1, 100);
    EXPECT_EQ(pw.hilfslinie_markiert, 0);
}

TEST_F(Fangtest, KreisringNachRadienUndFangradius)
{
    pw.fangradius = 1;
    pw.zoomfaktor = 0.5; // pick radius 0.5 world units
    struct Fall {
        double rx, ry, abstand;
        uint8_t erwartet;
    };
    // The ring reaches from the smaller radius minus 0.5 to the larger radius plus 0.5, with both
    // limits included. For 10 and 4 that is 3.5 to 10.5, so a distance of 7 hits although it is
    // near neither radius. The centre does not hit.
    const Fall faelle[] = {{10, 10, 9.5, 1},  {10, 10, 10.5, 1}, {10, 10, 9.49, 0}, {10, 10, 10.51, 0},
                           {10, 4, 3.5, 1},   {10, 4, 10.5, 1},  {10, 4, 3.4, 0},   {10, 4, 7, 1},
                           {10, 10, 0, 0}};
    for (const Fall& f : faelle)
        EXPECT_EQ(kreisring_treffer_pruefen(5, 5, f.rx, f.ry, 5 + f.abstand, 5), f.erwartet)
            << f.rx << "/" << f.ry << " bei " << f.abstand;
    // Comparisons with NaN are false, so a check that only looks for reasons to refuse would
    // accept this radius. The result must be 0.
    EXPECT_EQ(kreisring_treffer_pruefen(0, 0, std::nan(""), 4, 3, 0), 0);
}

TEST_F(Fangtest, RahmenImFangfenster)
{
    picking::pickingwerte.fangfenster = {10, 20, 30, 40};
    struct Fall {
        double x1, y1, x2, y2;
        uint8_t erwartet;
    };
    // The window spans x 10 to 30 and y 20 to 40. Touching a corner is enough, as the first two
    // rows show; the next four each miss one side by 1 or less. A box around the whole window and
    // one inside it both count.
    const Fall faelle[] = {{0, 0, 10, 20, 1},   {30, 40, 50, 60, 1}, {0, 0, 9.9, 50, 0},  {31, 0, 50, 50, 0},
                           {0, 0, 50, 19.9, 0}, {0, 41, 50, 60, 0},  {0, 0, 100, 100, 1}, {15, 25, 16, 26, 1}};
    for (const Fall& f : faelle)
        EXPECT_EQ(rahmen_im_fangfenster_pruefen(f.x1, f.y1, f.x2, f.y2), f.erwartet) << f.x1 << "," << f.y1;
}

TEST_F(Fangtest, StreckeUndSehneImSuchrechteck)
{
    picking::pickingwerte.suchrechteck = {10, 10, 20, 20};
    struct Fall {
        double x1, y1, x2, y2;
        uint8_t strecke, sehne;
    };
    // Both checks must agree on these lines. In the first row the line starts inside and leaves
    // through the right side at y = 15 + 5 * 75 / 85 = 19.4, just above the lower corner. The line
    // through the left side enters at y = 12 + 10 * 0.48 = 16.8.
    const Fall faelle[] = {
        {15, 15, 100, 90, 1, 1},   // end point inside; the chord test still sees the crossing
        {0, 0, 5, 100, 0, 0},      // wholly left
        {0, 15, 100, 15, 1, 1},    // horizontal across
        {15, 0, 15, 100, 1, 1},    // vertical across
        {0, 2, 30, 32, 1, 1},      // diagonal through
        {0, 28, 28, 0, 1, 1},      // falling diagonal through
        {0, 12, 100, 60, 1, 1},    // through the left side
        {0, -100, 30, 5, 0, 0},    // above the rectangle
    };
    for (const Fall& f : faelle) {
        EXPECT_EQ(strecke_im_suchrechteck_pruefen(f.x1, f.y1, f.x2, f.y2), f.strecke) << f.x1 << "," << f.y1;
        EXPECT_EQ(sehne_im_suchrechteck_pruefen(f.x1, f.y1, f.x2, f.y2), f.sehne) << f.x1 << "," << f.y1;
    }
}
