// Attribute changes of the selection and the hatch-block accessors.

#include "bearbeitungstest.h"

#include "model/anschluesse.h"
#include "model/attribute.h"
#include "model/berechnungen.h"
#include "model/funktionen.h"
#include "model/modellwerte.h"
#include "model/planwerte.h"
#include "platform/canvas.h"

using namespace model;

// Checks what the selection-wide attribute setters write into which kinds of element, and how the
// single-element accessors answer for kinds that lack a value. A test draws elements, marks them
// with waehlen(), puts the wanted values into the global pw or modellwerte, calls the setter and
// reads the records back. Where a setter works on a change copy, the result is found through
// gewaehlte() or aktuell(), because the drawn position holds the earlier state. With
// pw.attributwechsel_aktiv at 1 no copy is made and the drawn positions stay valid. Settings in pw
// must therefore be in place before the setter runs.
class Attribute : public Bearbeitungstest {
protected:
    // Group ends are left out because they have no record of their own that could take an
    // attribute; the group begin is still marked.
    void alles_waehlen()
    {
        // Stops at the insert position, as aktuelle() does, so elements of undone steps behind it
        // are not marked.
        for (int32_t p = 1; p <= pw.einfuegeposition; ++p)
            if (objekt_aktuell(p) && objektart_lesen(p) != art_gruppenende) waehlen(p);
    }
    // The current element of the kind, the n-th in drawing order.
    static int32_t aktuell(Tobjektart a, int n = 1)
    {
        // The short circuit makes --n run only for elements of the wanted kind, so n counts
        // matches and not positions. With n = 2 the first line lowers it to 1 and the second to 0,
        // which returns the second line.
        for (int32_t p : aktuelle())
            if (objektart_lesen(p) == a && --n == 0) return p;
        // Positions start at 1, so 0 can stand for "no such element".
        return 0;
    }
};

// Applies style 5 to a mixed selection. With the flag false a help line keeps 55 and a filled area
// keeps its negative sign, so -3 becomes -5; with the flag true all seven elements end up with
// plain 5.
TEST_F(Attribute, LineStyleKeepsFilledAreasFilledAndHelpLinesUnlessDropped)
{
    struct Fall {
        bool abgelegt;
        // Expected styles after the change, in the order in which the elements are drawn below.
        int16_t linie, hilfslinie, gefuellt, offen_polygon, bezier_gefuellt, hilfskreis, kreis_gefuellt;
    };
    const Fall faelle[] = {
        {false, 5, 55, -5, 5, -5, 55, -5},
        {true, 5, 5, 5, 5, 5, 5, 5},
    };
    for (const Fall& f : faelle) {
        // Both cases run inside one test body, so the store has to be emptied by hand. Otherwise
        // the second case would find the elements of the first, and aktuell(a, 1) would return one
        // of those.
        SetUp();
        neu_linie(0, 0, 10, 0, 1);
        neu_linie(0, 5, 10, 5, 55);
        neu_polygon({{0, 0}, {10, 0}, {10, 10}}, -3);
        neu_polygon({{0, 0}, {10, 0}, {10, 10}}, 2);
        neu_bezier(0, 0, 1, 1, 2, 1, 3, 0, -2);
        neu_bogen(0, 0, 5, 5, 0, 360, 0, 55);
        neu_bogen(20, 0, 5, 5, 0, 360, 0, -4);
        alles_waehlen();
        pw.aktueller_linienstil = 5;
        rueckgaengig_pruefen([&] { auswahl_linienstil_setzen(f.abgelegt); });
        int16_t s = 0;
        // Looks the element up again by kind and drawing order, since after the change the current
        // version need not be at the position where it was drawn.
        auto stil = [&](Tobjektart a, int n) {
            linienstil_lesen(aktuell(a, n), s);
            return s;
        };
        // Puts the flag into failure messages; the expectations below are the same lines for both
        // cases.
        SCOPED_TRACE(f.abgelegt);
        EXPECT_EQ(stil(art_linie, 1), f.linie);
        EXPECT_EQ(stil(art_linie, 2), f.hilfslinie);
        EXPECT_EQ(stil(art_polygon, 1), f.gefuellt);
        EXPECT_EQ(stil(art_polygon, 2), f.offen_polygon);
        EXPECT_EQ(stil(art_bezier, 1), f.bezier_gefuellt);
        EXPECT_EQ(stil(art_bogen, 1), f.hilfskreis);
        EXPECT_EQ(stil(art_bogen, 2), f.kreis_gefuellt);
    }
}

// With the palette flag, a filled circle takes the colour in its hatch block and keeps its
// outline, while an open circle takes it in the outline. Of the two special lines, the one made
// with 14 is passed over and the one made with 11 is recoloured. The gradient keeps its own first
// colour.
TEST_F(Attribute, PaletteColourGoesToTheHatchOfFilledAreas)
{
    const int32_t kreis = neu_bogen(0, 0, 5, 5, 0, 360, 0, -1);
    const int32_t offen = neu_bogen(20, 0, 5, 5, 0, 360, 0, 1);
    const int32_t l14 = neu_linie(0, 0, 1, 1, 1, 14);
    const int32_t l11 = neu_linie(0, 0, 1, 1, 1, 11);
    const int32_t text = neu_text(0, 0);
    const int32_t verlauf = neu_verlauf({{0, 0}, {5, 0}, {5, 5}});
    for (int32_t p : {kreis, offen, l14, l11, text, verlauf}) waehlen(p);
    pw.linienfarbe = 0x123456;
    pw.attributwechsel_aktiv = 1; // the palette made the copy
    auswahl_farbe_setzen(true);
    EXPECT_EQ(bogen_datensatz(kreis)->schraffur.schraffurfarbe, 0x123456u);
    EXPECT_EQ(bogen_datensatz(kreis)->farbe, 0u);
    EXPECT_EQ(bogen_datensatz(offen)->farbe, 0x123456u);
    EXPECT_EQ(linie_datensatz(l14)->farbe, 0u);
    EXPECT_EQ(linie_datensatz(l11)->farbe, 0x123456u);
    EXPECT_EQ(text_datensatz(text)->farbe, 0x123456u);
    EXPECT_EQ(polygon_datensatz(verlauf)->farbe, 0x0000FFu);
    EXPECT_EQ(pw.objektanzahl, 6) << "no change copy while the palette works";

    // Outside the palette the outline of the filled circle takes the colour.
    pw.linienfarbe = 0x0000AA;
    // The second colour differs from the first, so the hatch still holding 0x123456 shows that
    // this call touched the outline alone.
    auswahl_farbe_setzen(false);
    EXPECT_EQ(bogen_datensatz(kreis)->farbe, 0x0000AAu);
    EXPECT_EQ(bogen_datensatz(kreis)->schraffur.schraffurfarbe, 0x123456u);
}

// The flag splits the targets. With true the bitmap and the fill of the filled polygon change,
// while the open polygon and the line made with 12 stay as they are. With false the hatch colour
// of both polygons and the colour of that line change.
TEST_F(Attribute, AreaColourRecoloursFillBitmapsAndHatches)
{
    const int32_t bild = neu_bild(0, 0, 2, 0, 0, 2, true);
    const int32_t gefuellt = neu_polygon({{0, 0}, {10, 0}, {10, 10}}, -1);
    const int32_t offen = neu_polygon({{0, 0}, {10, 0}, {10, 10}}, 1);
    const int32_t wand = neu_linie(0, 0, 5, 0, 1, 12);
    for (int32_t p : {bild, gefuellt, offen, wand}) waehlen(p);
    pw.attributwechsel_aktiv = 1;
    auswahl_flaechenfarbe_setzen(platform::farbe_rgb(10, 20, 30), true);
    QImage b;
    uint8_t tr = 0;
    bitmap_bild_lesen(bild, b, tr);
    // The mask drops the alpha byte, so only red, green and blue are compared. qRgb(10, 20, 30) is
    // 0xFF0A141E and leaves 0x0A141E.
    EXPECT_EQ(b.pixel(0, 0) & 0xFFFFFF, 0xFFFFFFu) << "white stays white";
    EXPECT_EQ(b.pixel(1, 1) & 0xFFFFFF, qRgb(10, 20, 30) & 0xFFFFFFu);
    EXPECT_EQ(polygon_datensatz(gefuellt)->farbe, platform::farbe_rgb(10, 20, 30));
    EXPECT_EQ(polygon_datensatz(offen)->farbe, 0u);
    EXPECT_EQ(linie_datensatz(wand)->farbe, 0u);

    // Runs on the same records as the first call; this works because attributwechsel_aktiv is
    // still 1 and the elements have not moved to copies.
    auswahl_flaechenfarbe_setzen(0x00FF00, false);
    EXPECT_EQ(polygon_datensatz(offen)->schraffur.schraffurfarbe, 0x00FF00u);
    EXPECT_EQ(polygon_datensatz(gefuellt)->schraffur.schraffurfarbe, 0x00FF00u);
    EXPECT_EQ(linie_datensatz(wand)->farbe, 0x00FF00u);
}

// A filled polygon swaps outline and hatch colour only if its outline flag is set. The gradient
// needs no flag: its two colours change places in any case.
TEST_F(Attribute, ExchangeNeedsTheOutlineFlag)
{
    const int32_t mit = neu_polygon({{0, 0}, {10, 0}, {10, 10}}, -1);
    const int32_t ohne = neu_polygon({{0, 0}, {10, 0}, {10, 10}}, -1);
    const int32_t verlauf = neu_verlauf({{0, 0}, {5, 0}, {5, 5}});
    for (int32_t p : {mit, ohne}) {
        // Two different values, so that a swap can be told from no change: 1 and 2 become 2 and 1
        // in the flagged polygon and stay 1 in the other.
        polygon_datensatz(p)->farbe = 1;
        polygon_datensatz(p)->schraffur.schraffurfarbe = 2;
    }
    flaechenrand_setzen(mit, 1);
    for (int32_t p : {mit, ohne, verlauf}) waehlen(p);
    rueckgaengig_pruefen([] { auswahl_farben_tauschen(); });
    // The swap leaves the selection on the changed versions, so they are fetched anew; g[0] is the
    // flagged polygon, g[1] the one without the flag, g[2] the gradient.
    const std::vector<int32_t> g = gewaehlte();
    // ASSERT and not EXPECT, because the indexing below would run past a shorter list.
    ASSERT_EQ(g.size(), 3u);
    EXPECT_EQ(polygon_datensatz(g[0])->farbe, 2u);
    EXPECT_EQ(polygon_datensatz(g[0])->schraffur.schraffurfarbe, 1u);
    EXPECT_EQ(polygon_datensatz(g[1])->farbe, 1u);
    EXPECT_EQ(polygon_datensatz(g[2])->farbe, 0xFF0000u);
    EXPECT_EQ(polygon_datensatz(g[2])->farbe2, 0x0000FFu);
}

// Mode 1 moves elements to the current layer and looks there for a sub-layer with the name of the
// old one. The line comes from "Wände" and finds "WÄNDE" as number 2. The polygon compares the
// exact spelling, finds no match and lands on 3, which then receives the name.
TEST_F(Attribute, LayerChangeKeepsTheSubLayerName)
{
    auto& n = pw.unterebenennamen;
    n[1][3] = "Wände";
    n[2][1] = "Grund";
    n[2][2] = "WÄNDE";
    const int32_t linie = neu_linie(0, 0, 1, 1);
    const int32_t polygon = neu_polygon({{0, 0}, {1, 0}, {1, 1}});
    for (int32_t p : {linie, polygon}) {
        ebene_setzen(p, 1);
        objekt_unterebene_setzen(p, 3);
        waehlen(p);
    }
    QStringList benannt;
    // Records each naming reported to the surface. The single entry "3Wände" shows that the move
    // of the line reused an existing sub-layer and named none.
    platform::oberflaeche().unterebene_benannt = [&](int i, const QString& name) {
        benannt << QString::number(i) + name;
    };
    pw.aktuelle_ebene = 2;
    auswahl_ebene_setzen(1);
    uint8_t l = 0, u = 0;
    ebene_lesen(linie, l);
    unterebene_lesen(linie, u);
    EXPECT_EQ(l, 2);
    EXPECT_EQ(u, 2) << "lines compare the names without letter case";
    ebene_lesen(polygon, l);
    unterebene_lesen(polygon, u);
    EXPECT_EQ(l, 2);
    EXPECT_EQ(u, 3);
    EXPECT_EQ(n[2][3], "Wände");
    EXPECT_EQ(benannt, QStringList{"3Wände"});

    // Mode 0 takes the current layer and sub-layer as they are.
    pw.aktuelle_ebene = 5;
    // 5 and 7 differ from the numbers the elements had before, so a leftover value cannot pass for
    // the current one.
    pw.aktuelle_unterebene = 7;
    auswahl_ebene_setzen(0);
    ebene_lesen(polygon, l);
    unterebene_lesen(polygon, u);
    EXPECT_EQ(l, 5);
    EXPECT_EQ(u, 7);
    auswahl_ebene_setzen(2);
    ebene_lesen(polygon, l);
    EXPECT_EQ(l, 5);
}

// None of the 64 names on layer 2 matches "fremd" and no sub-layer is without a name. The text
// then goes to sub-layer 64, whose name stays "U64" and is not overwritten.
TEST_F(Attribute, LayerChangeWithAllSubLayersNamedTakesTheLast)
{
    for (int i = 1; i <= 64; ++i) pw.unterebenennamen[2][i] = QString("U%1").arg(i);
    pw.unterebenennamen[1][1] = "fremd";
    const int32_t p = neu_text(0, 0);
    waehlen(p);
    pw.aktuelle_ebene = 2;
    auswahl_ebene_setzen(1);
    uint8_t u = 0;
    unterebene_lesen(p, u);
    EXPECT_EQ(u, 64);
    EXPECT_EQ(pw.unterebenennamen[2][64], "U64");
}

// After layer 3 is removed, higher numbers move down by one and lower ones stay: 4 becomes 3, 64
// becomes 63, 9 becomes 8, while 1 and 2 are unchanged.
TEST_F(Attribute, RenumberingAfterDeletedLayers)
{
    std::vector<int32_t> p;
    for (uint8_t l : {1, 2, 4, 64}) {
        // The position is kept and used after the renumbering too, which changes the numbers in
        // the existing records.
        p.push_back(neu_linie(0, 0, 1, 1));
        ebene_setzen(p.back(), l);
    }
    const int32_t text = neu_text(0, 0);
    ebene_setzen(text, 9);
    ebenennummern_nachruecken(3);
    uint8_t l = 0;
    std::vector<int> ebenen;
    for (int32_t q : p) ebene_lesen(q, l), ebenen.push_back(l);
    EXPECT_EQ(ebenen, (std::vector<int>{1, 2, 3, 63}));
    ebene_lesen(text, l);
    EXPECT_EQ(l, 8);

    // Sub-layers: only elements on the current layer.
    pw.aktuelle_ebene = 2;
    // All four lines get sub-layer 5, but only the second is on layer 2, the current one. Removing
    // sub-layer 4 therefore turns just that 5 into a 4.
    for (int32_t q : p) objekt_unterebene_setzen(q, 5);
    unterebenennummern_nachruecken(4);
    std::vector<int> unter;
    uint8_t u = 0;
    for (int32_t q : p) unterebene_lesen(q, u), unter.push_back(u);
    EXPECT_EQ(unter, (std::vector<int>{5, 4, 5, 5}));
}

// Covers setters that skip certain argument values and getters that differ in what they do on a
// kind without the field: some leave the caller's variable alone, others overwrite it with 0.
TEST_F(Attribute, HatchBlockAccessors)
{
    const int32_t bogen = neu_bogen(0, 0, 5, 5, 0, 360, 0, -1);
    const int32_t linie = neu_linie(0, 0, 1, 1);
    const int32_t verlauf = neu_verlauf({{0, 0}, {5, 0}, {5, 5}});
    texturparameter_setzen(bogen, 7, 50, 30);
    // -1 as number and 0 as factor mean "keep", so 7 and 50 survive and only the third value
    // changes, from 30 to 45.
    texturparameter_setzen(bogen, -1, 0, 45);
    int16_t nr = 0, wert = 0;
    uint8_t faktor = 0;
    texturparameter_lesen(bogen, nr, faktor, wert);
    EXPECT_EQ(nr, 7);
    EXPECT_EQ(faktor, 50);
    EXPECT_EQ(wert, 45);
    // Written straight into the record, because the setter takes a factor of 0 as "keep". A stored
    // 0 is read as 100.
    bogen_datensatz(bogen)->schraffur.texturfaktor = 0;
    texturparameter_lesen(bogen, nr, faktor, wert);
    EXPECT_EQ(faktor, 100);

    // Other kinds: setters do nothing, getters keep or reset as documented.
    nr = 3, faktor = 4, wert = 5;
    texturparameter_lesen(linie, nr, faktor, wert);
    EXPECT_EQ(nr, 3);
    // The angle getter leaves the variable alone for a line, so the 12 put in here must still be
    // there after the call.
    float w = 12;
    schraffurwinkel_setzen(linie, 45);
    schraffurwinkel_lesen(linie, w);
    EXPECT_EQ(w, 12);
    schraffurwinkel_setzen(bogen, 45);
    schraffurwinkel_lesen(bogen, w);
    EXPECT_EQ(w, 45);
    // Edge flag, hatch colour and transparency are reset to 0 for a line, unlike the angle. They
    // start at 9 so that the 0 can only come from the getter.
    uint8_t rand = 9;
    flaechenrand_lesen(linie, rand);
    EXPECT_EQ(rand, 0);
    TColor c = 9;
    schraffurfarbe_lesen(linie, c);
    EXPECT_EQ(c, 0u);
    // A gradient has no hatch block and yet stores a transparency, so it cannot be treated like
    // the other kinds without one.
    transparenz_setzen(verlauf, 40);
    uint8_t t = 0;
    transparenz_lesen(verlauf, t);
    EXPECT_EQ(t, 40);
    t = 9;
    transparenz_lesen(linie, t);
    EXPECT_EQ(t, 0);
    QString name = "bleibt";
    schraffurname_lesen(linie, name);
    EXPECT_EQ(name, "bleibt");
    // The setter changes the name before storing it: the slash becomes a hyphen and the dot an
    // underscore.
    schraffurname_setzen(bogen, "a/b.c");
    schraffurname_lesen(bogen, name);
    EXPECT_EQ(name, "a-b_c");
}

// One element of every kind through the cross-kind accessors: which kinds
// take a colour, a pen and a line style, and which carry a hatch block.
TEST_F(Attribute, ColourPenStyleAndHatchAcrossKinds)
{
    // A colour that no element here is given. If it is still in the variable after farbe_lesen(),
    // the getter wrote nothing.
    constexpr TColor unberuehrt = 0xABCDEF;
    struct Fall {
        const char* name;
        // A plain function pointer is enough because the lambdas capture nothing. Drawing has to
        // wait until the loop has set up a fresh store for the row.
        int32_t (*anlegen)();
        TColor farbe;       // read after recolouring to 0x222222
        int8_t stift;       // read after setting pen 7
        int16_t stil;       // read after setting style 9
        bool schraffur;     // has a hatch block
        uint8_t transparenz;// read after setting 40
    };
    // The help line refuses all three setters and stays at colour 0, pen 0 and style 55. The
    // gradient keeps its colour, but takes the transparency although it has no hatch block. A new
    // kind of element needs a row here.
    const Fall faelle[] = {
        {"Linie", [] { return neu_linie(0, 0, 10, 0); }, 0x222222, 7, 9, false, 0},
        {"Wandlinie", [] { return neu_linie(0, 0, 10, 0, 1, 11); }, 0x222222, 7, 9, false, 0},
        {"Schraffurlinie", [] { return neu_linie(0, 0, 10, 0, 1, 14); }, 0x222222, 7, 9, false, 0},
        {"Hilfslinie", [] { return neu_linie(0, 0, 10, 0, 55); }, 0, 0, 55, false, 0},
        {"Bogen", [] { return neu_bogen(0, 0, 5, 5, 0, 360, 0); }, 0x222222, 7, 9, true, 40},
        {"Polygon", [] { return neu_polygon({{0, 0}, {10, 0}, {10, 10}}); }, 0x222222, 7, 9, true, 40},
        {"Spline", [] { return neu_spline({{0, 0}, {10, 0}, {10, 10}}); }, 0x222222, 7, 9, true, 40},
        {"Bezier", [] { return neu_bezier(0, 0, 1, 1, 2, 1, 3, 0); }, 0x222222, 7, 9, true, 40},
        {"Verlauf", [] { return neu_verlauf({{0, 0}, {5, 0}, {5, 5}}); }, 0x0000FF, 1, 1, false, 40},
        {"Text", [] { return neu_text(0, 0); }, 0x222222, 1, 1, false, 0},
        {"Fliesstext", [] { return neu_fliesstext(0, 0); }, 0x222222, 1, 1, false, 0},
        {"Bemassung", [] { return neu_bemassung(1, 0, 0, 10, 0, 5, 5); }, 0x222222, 0, 1, false, 0},
        {"Bild", [] { return neu_bild(0, 0, 10, 0, 0, 10); }, unberuehrt, 1, 1, false, 0},
        {"Metafile", [] { return neu_metafile(0, 0, 10, 0, 0, 10); }, unberuehrt, 1, 1, false, 0},
    };
    for (const Fall& f : faelle) {
        SetUp();
        SCOPED_TRACE(f.name);
        // Fixes the pen the elements are drawn with. It differs from the 7 written below, so a 0
        // read back means the setter did not reach the element, as with the help line and the
        // dimension.
        pw.aktueller_stift = 0;
        const int32_t p = f.anlegen();
        objekt_umfaerben(p, 0x222222);
        objekt_stift_setzen(p, 7);
        objekt_linienstil_setzen(p, 9);
        transparenz_setzen(p, 40);
        TColor farbe = unberuehrt;
        farbe_lesen(p, farbe);
        EXPECT_EQ(farbe, f.farbe);
        int8_t stift = -1;
        stift_lesen(p, stift);
        EXPECT_EQ(stift, f.stift);
        int16_t stil = 0;
        linienstil_lesen(p, stil);
        EXPECT_EQ(stil, f.stil);
        EXPECT_EQ(schraffurblock(p) != nullptr, f.schraffur);
        uint8_t t = 9;
        transparenz_lesen(p, t);
        EXPECT_EQ(t, f.transparenz);
    }
    // A group begin has no colour, and the group end and positions beyond the
    // drawing have no record at all.
    SetUp();
    schritt_beginnen();
    gruppenanfang_hinzufuegen();
    gruppenende_hinzufuegen();
    stempeln();
    // In turn the group begin, the group end, a position beyond the drawing and the 0 before the
    // first position.
    for (int32_t p : {pw.einfuegeposition - 1, pw.einfuegeposition, pw.einfuegeposition + 5, 0}) {
        TColor farbe = unberuehrt;
        farbe_lesen(p, farbe);
        EXPECT_EQ(farbe, unberuehrt) << p;
        // Starts at -1, so the expected 1 is a value the getter supplies itself when there is no
        // pen to read.
        int8_t stift = -1;
        stift_lesen(p, stift);
        EXPECT_EQ(stift, 1) << p;
        EXPECT_EQ(schraffurblock(p), nullptr) << p;
    }
}

// Holds ebenenangaben_lesen() against the three single getters and not against fixed numbers.
// Whoever changes a rule in one of those getters has to change it in the combined one as well.
TEST_F(Attribute, LayerSubLayerAndStyleInOneLookUpAreWhatTheSingleReadersGive)
{
    // Every kind with a plain, a help-line, a filled and a renumbered style,
    // on layers and sub-layers 0 to 3; the group marks and positions without
    // a record take the current layer.
    using Anlegen = int32_t (*)(int16_t);
    // Kinds that ignore the style are still drawn once per style, which puts them on six different
    // pairs of layer and sub-layer.
    const Anlegen arten[] = {
        [](int16_t s) { return neu_linie(0, 0, 10, 0, s); },
        [](int16_t s) { return neu_linie(0, 0, 10, 0, s, 11); },
        [](int16_t s) { return neu_bogen(0, 0, 5, 5, 0, 360, 0, s); },
        [](int16_t s) { return neu_polygon({{0, 0}, {10, 0}, {10, 10}}, s); },
        [](int16_t s) { return neu_spline({{0, 0}, {10, 0}, {10, 10}}, s); },
        [](int16_t s) { return neu_bezier(0, 0, 1, 1, 2, 1, 3, 0, s); },
        [](int16_t) { return neu_verlauf({{0, 0}, {5, 0}, {5, 5}}); },
        [](int16_t) { return neu_text(0, 0); },
        [](int16_t) { return neu_fliesstext(0, 0); },
        [](int16_t) { return neu_bemassung(1, 0, 0, 10, 0, 5, 5); },
        [](int16_t) { return neu_bild(0, 0, 10, 0, 0, 10); },
        [](int16_t) {
            // stempeln() works on the insert position alone, so each of the two marks is stamped
            // before the next is added. The returned position is that of the group begin.
            schritt_beginnen();
            gruppenanfang_hinzufuegen();
            stempeln();
            gruppenende_hinzufuegen();
            stempeln();
            return pw.einfuegeposition - 1;
        },
    };
    int i = 0;
    // The casts give the list a single element type, which a braced list in a range-based for
    // needs. Twelve kinds with six styles make 72 rounds.
    for (const Anlegen anlegen : arten)
        for (const int16_t stil : {int16_t(1), int16_t(55), int16_t(-3), int16_t(75), int16_t(172), int16_t(-175)}) {
            const int32_t p = anlegen(stil);
            // The layer is the remainder of i by 4, the sub-layer moves on after every fourth
            // element. i = 6 gives layer 2 and sub-layer 1; after 16 elements all pairs have
            // occurred and the pattern repeats.
            ebene_setzen(p, uint8_t(i % 4));
            objekt_unterebene_setzen(p, uint8_t(i / 4 % 4));
            ++i;
        }
    // Set after drawing and to two different numbers, so that a layer and a sub-layer taken from
    // the current ones cannot be mixed up unnoticed.
    pw.aktuelle_ebene = 3;
    pw.aktuelle_unterebene = 2;
    // The comparison runs with the attribute change off and on, since the getters must agree in
    // both states.
    for (const uint8_t wechsel : {0, 1}) {
        pw.attributwechsel_aktiv = wechsel;
        for (int32_t p = 1; p <= pw.objektanzahl; ++p) {
            uint8_t ebene = 0, unterebene = 0;
            int16_t stil = 0;
            ebene_lesen(p, ebene);
            unterebene_lesen(p, unterebene);
            linienstil_lesen(p, stil);
            const Tebenenangaben a = ebenenangaben_lesen(p);
            EXPECT_EQ(a.ebene, ebene) << p;
            EXPECT_EQ(a.unterebene, unterebene) << p;
            EXPECT_EQ(a.linienstil, stil) << p;
        }
    }
}

// Gradient colours, textures and transparency each reach different kinds within one selection, and
// some arguments mean "leave as it is".
TEST_F(Attribute, TransparencyGradientColoursAndTextures)
{
    const int32_t verlauf = neu_verlauf({{0, 0}, {5, 0}, {5, 5}});
    const int32_t fliess = neu_fliesstext(0, 0);
    const int32_t ohne_textur = neu_polygon({{0, 0}, {10, 0}, {10, 10}}, -1);
    const int32_t mit_textur = neu_bezier(0, 0, 1, 1, 2, 1, 3, 0, -1);
    bezier_datensatz(mit_textur)->schraffur.texturnummer = 2;
    for (int32_t p : {verlauf, fliess, ohne_textur, mit_textur}) waehlen(p);
    pw.attributwechsel_aktiv = 1;
    // -1 leaves the first colour alone; only the second one changes, in the gradient and in the
    // flow text.
    auswahl_verlaufsfarben_setzen(-1, 0x00AA00);
    EXPECT_EQ(polygon_datensatz(verlauf)->farbe, 0x0000FFu);
    EXPECT_EQ(polygon_datensatz(verlauf)->farbe2, 0x00AA00u);
    EXPECT_EQ(fliesstext_datensatz(fliess)->farbe2, 0x00AA00u);
    // With a last argument of 0 the texture goes only to elements that already have one: the
    // bezier goes from 2 to 5, the polygon stays at 0. The call with 1 below also gives the
    // polygon a texture.
    auswahl_textur_setzen(5, 0, 0);
    EXPECT_EQ(polygon_datensatz(ohne_textur)->schraffur.texturnummer, 0);
    EXPECT_EQ(bezier_datensatz(mit_textur)->schraffur.texturnummer, 5);
    auswahl_textur_setzen(6, 80, 1);
    EXPECT_EQ(polygon_datensatz(ohne_textur)->schraffur.texturnummer, 6);
    EXPECT_EQ(polygon_datensatz(ohne_textur)->schraffur.texturfaktor, 80);

    pw.attributwechsel_aktiv = 0;
    rueckgaengig_pruefen([] { auswahl_transparenz_setzen(60); });
    uint8_t t = 0;
    for (int32_t p : gewaehlte()) {
        // The transparency getter gives 0 for a flow text, so 60 cannot be expected there.
        if (objektart_lesen(p) == art_fliesstext) continue;
        transparenz_lesen(p, t);
        EXPECT_EQ(t, 60) << objektart_lesen(p);
    }
}

// The result is written afresh by each call, so it also falls back from 1 to 0. It is 1 only while
// a transparent element is on a shown layer and the display of transparency is switched on.
TEST_F(Attribute, TransparencyTestFindsVisibleTransparentElements)
{
    const int32_t p = neu_polygon({{0, 0}, {10, 0}, {10, 10}}, -1);
    platform::Canvas canvas(QSize(20, 20), platform::Zielart::sonstiges);
    pw.aktuelle_unterebenen[1] = 1;
    transparenz_vorhanden_pruefen(canvas);
    EXPECT_EQ(model::modellwerte.transparenz_vorhanden, 0);
    transparenz_setzen(p, 50);
    transparenz_vorhanden_pruefen(canvas);
    EXPECT_EQ(model::modellwerte.transparenz_vorhanden, 1);
    pw.aktuelle_ebene = 2; // shown layers: only layer 2
    transparenz_vorhanden_pruefen(canvas);
    EXPECT_EQ(model::modellwerte.transparenz_vorhanden, 0);
    // Back to the layer of the polygon, so that the 0 expected next comes from the switch and not
    // from the layer.
    pw.aktuelle_ebene = 1;
    pw.transparenz_anzeigen = 0;
    transparenz_vorhanden_pruefen(canvas);
    EXPECT_EQ(model::modellwerte.transparenz_vorhanden, 0);
}

// The panel delivers its values as text. The single-line text takes font, height and buttons but
// keeps its angle; the flow text takes the height and is wrapped again, with its lines supplied by
// the hook.
TEST_F(Attribute, TextAttributesFromThePanel)
{
    const int32_t text = neu_text(0, 0, "Hallo", 5, 30);
    const int32_t fliess = neu_fliesstext(0, 0);
    waehlen(text);
    waehlen(fliess);
    model::modellwerte.textfeld_schriftart = "Courier";
    // The comma is accepted as decimal sign, so this becomes 7.5.
    model::modellwerte.textfeld_hoehe = "7,5";
    model::modellwerte.textfeld_winkel = "15";
    model::modellwerte.textknopf_fett = 1;
    model::modellwerte.textknopf_unterstrichen = 1;
    model::modellwerte.texthoehe_geaendert = 1;
    int16_t umbruch_hoehe = 0;
    QString umbruch_schrift;
    // Stands in for the line breaking. It notes the height and font it is given and leaves one
    // line in pw, counted from 1, which must then turn up in the flow text record.
    anschluesse().fliesstext_umbrechen = [&](int16_t h, const QString& s) {
        umbruch_hoehe = h;
        umbruch_schrift = s;
        pw.fliesstext_zeilen[1] = "neu";
        pw.fliesstext_formate[1] = "000";
        pw.fliesstext_zeilenanzahl = 1;
    };
    pw.zoomfaktor = 0.5;
    rueckgaengig_pruefen([] { auswahl_textattribute_setzen(); });
    const std::vector<int32_t> g = gewaehlte();
    const Ttextdaten* t = text_datensatz(g[0]);
    EXPECT_EQ(t->schriftart, "Courier");
    EXPECT_FLOAT_EQ(t->groesse, 7.5f);
    EXPECT_EQ(t->fett, 1);
    EXPECT_EQ(t->kursiv, 0);
    EXPECT_EQ(t->unterstrichen, 1);
    EXPECT_FLOAT_EQ(t->winkel, 30) << "the angle of a text is not changed";
    const Tfliestextdaten* f = fliesstext_datensatz(g[1]);
    EXPECT_EQ(f->schriftart, "Arial") << "font box unchanged";
    EXPECT_FLOAT_EQ(f->groesse, 7.5f);
    EXPECT_FLOAT_EQ(f->winkel, 0);
    EXPECT_EQ(umbruch_hoehe, 21); // 1.38 * 7.5 / 0.5 = 20.7
    EXPECT_EQ(umbruch_schrift, "Courier");
    EXPECT_EQ(model::modellwerte.fliesstext_umbruchbreite, 80);
    EXPECT_EQ(f->zeilenanzahl, 1);
    EXPECT_EQ(f->zeilen[1], "neu");
}

// The conversion must fail before the first write and before a step is begun. The valid font is
// set as well, so that a partly applied change would show up in the comparison of the drawing.
TEST_F(Attribute, TextAttributesWithANonNumberChangeNothing)
{
    const int32_t text = neu_text(0, 0, "Hallo", 5, 30);
    waehlen(text);
    model::modellwerte.textfeld_hoehe = "sieben";
    model::modellwerte.textfeld_schriftart = "Courier";
    const QStringList vorher = zeichnung();
    const int8_t schritt = pw.undoschritt;
    EXPECT_THROW(auswahl_textattribute_setzen(), Tumwandlungsfehler);
    EXPECT_EQ(zeichnung(), vorher);
    EXPECT_EQ(pw.undoschritt, schritt) << "no empty undo step";
}

// Four setters run one after the other on the same selection, so each must find the copies the one
// before it has left selected.
TEST_F(Attribute, FlowTextAlignmentSpacingAndBackground)
{
    const int32_t fliess = neu_fliesstext(0, 0);
    const int32_t polygon = neu_polygon({{0, 0}, {10, 0}, {10, 10}});
    const int32_t spline = neu_spline({{0, 0}, {10, 0}, {10, 10}});
    for (int32_t p : {fliess, polygon, spline}) waehlen(p);
    model::modellwerte.textausrichtung = 2;
    auswahl_textausrichtung_setzen();
    // 0x0196 is 406, and only 406 - 256 = 150 is kept in the record.
    auswahl_zeilenabstand_setzen(0x0196); // low byte 150
    auswahl_hintergrund_setzen(1);
    auswahl_hintergrundfarbe_setzen(0x445566);
    // Read once after the last setter, because each of them replaces the selected versions and
    // earlier positions would show older values.
    const std::vector<int32_t> g = gewaehlte();
    EXPECT_EQ(fliesstext_datensatz(g[0])->ausrichtung, 2);
    EXPECT_EQ(fliesstext_datensatz(g[0])->zeilenabstand, 150);
    EXPECT_EQ(polygon_datensatz(g[1])->hintergrund, 1);
    EXPECT_EQ(polygon_datensatz(g[1])->hintergrundfarbe, 0x445566u);
    EXPECT_EQ(polygon_datensatz(g[2])->hintergrund, 0) << "splines have no background";
    // Three steps for drawing the elements and four for the changes give 7.
    EXPECT_EQ(pw.undoschritt, 7) << "each of the four made its own copy";
}

// Transfers the dimension settings twice. The first call leaves some fields alone, namely the font
// name marked as open, the text place 2 and begrenzungsart; the second, with an attribute change
// active and no open fields, overwrites all three.
TEST_F(Attribute, DimensionSettingsSkipUndeterminedFields)
{
    const int32_t linear = neu_bemassung(1, 0, 0, 10, 0, 0, 5);
    const int32_t winkel = neu_bemassung(10, 0, 0, 10, 0, 0, 10, 3, 4);
    const int32_t kote = neu_bemassung(12, 0, 0, 10, 0, 0, 5);
    bemassung_datensatz(linear)->textposition_x = 4;
    bemassung_datensatz(linear)->textposition_y = 5;
    bemassung_datensatz(linear)->stil.textlage = 2;
    for (int32_t p : {linear, winkel, kote}) waehlen(p);
    Tbemassungsstil& e = pw.bemassungseinstellungen;
    e.textlage = 1;
    e.nachkommastellen = 3;
    e.begrenzungsart = 2;
    e.texthoehe = 9;
    e.schriftname = "Neu";
    e.zeichen_r = 1;
    // Ends up in masspunkt4_x of the angle dimension only; the dimension made with 12 keeps its 0
    // there.
    pw.winkelsymbolgroesse = 33;
    pw.masstext_fest = 1;
    pw.kotendarstellung_neu = 4;
    Tbemassungsfelder_offen offen;
    offen.schriftname = true;
    bemassungseinstellungen_uebertragen(1, 1, 0, offen);
    // m is read again after the second transfer. This holds because both transfers write into the
    // existing record and nothing is added to the store in between.
    const tmessdaten* m = bemassung_datensatz(linear);
    EXPECT_EQ(m->stil.textlage, 2) << "a text value of 2 stays unless attributes are being changed";
    EXPECT_EQ(m->textposition_x, 0);
    EXPECT_EQ(m->stil.nachkommastellen, 3);
    EXPECT_EQ(m->stil.begrenzungsart, 0);
    EXPECT_FLOAT_EQ(m->stil.texthoehe, 9);
    EXPECT_EQ(m->stil.zeichen_r, 1);
    EXPECT_NE(m->stil.schriftname, "Neu");
    EXPECT_EQ(m->darstellungsart, 1);
    EXPECT_EQ(bemassung_datensatz(winkel)->stil.textlage, 1);
    EXPECT_EQ(bemassung_datensatz(winkel)->masspunkt4_x, 33);
    EXPECT_EQ(bemassung_datensatz(kote)->darstellungsart, 4);
    EXPECT_EQ(bemassung_datensatz(kote)->masspunkt4_x, 0);

    // With this switch the text position 4 set on the next line survives, whereas the first
    // transfer had reset it to 0.
    pw.masszahl_manuell = 1;
    bemassung_datensatz(linear)->textposition_x = 4;
    pw.attributwechsel_aktiv = 1;
    bemassungseinstellungen_uebertragen(1, 0, 1);
    EXPECT_EQ(m->stil.textlage, 1);
    EXPECT_EQ(m->textposition_x, 4) << "a manual position is kept";
    EXPECT_EQ(m->stil.begrenzungsart, 2);
    EXPECT_EQ(m->stil.schriftname, "Neu");
}

// A flag of 0 clears the text and does not merely leave it, and 1 and 2 both set it. The cases
// build on each other: the third must remove the "ca." that the second one wrote.
TEST_F(Attribute, TextsBeforeAndAfterTheNumber)
{
    const int32_t p = neu_bemassung(1, 0, 0, 10, 0, 0, 5);
    bemassung_datensatz(p)->vortext = "alt";
    bemassung_datensatz(p)->nachtext = "alt";
    waehlen(p);
    struct Fall {
        uint8_t vor_an, nach_an;
        const char *vor, *nach;
    };
    const Fall faelle[] = {{1, 0, "ca.", ""}, {2, 1, "ca.", "m"}, {0, 2, "", "m"}};
    pw.vortext = "ca.";
    pw.nachtext = "m";
    for (const Fall& f : faelle) {
        pw.vortext_aktiv = f.vor_an;
        pw.nachtext_aktiv = f.nach_an;
        masstexte_uebertragen();
        EXPECT_EQ(bemassung_datensatz(p)->vortext, f.vor);
        EXPECT_EQ(bemassung_datensatz(p)->nachtext, f.nach);
    }
}

// The number comes from pw.aktuelle_unterebene. The third element is not selected and must keep
// sub-layer 1.
TEST_F(Attribute, SubLayerOfTheSelection)
{
    const int32_t a = neu_linie(0, 0, 1, 1);
    const int32_t b = neu_text(0, 0);
    const int32_t c = neu_linie(0, 0, 1, 1);
    waehlen(a);
    waehlen(b);
    pw.aktuelle_unterebene = 9;
    rueckgaengig_pruefen([] { auswahl_unterebene_setzen(); });
    uint8_t u = 0;
    for (int32_t p : gewaehlte()) {
        unterebene_lesen(p, u);
        EXPECT_EQ(u, 9);
    }
    unterebene_lesen(c, u);
    EXPECT_EQ(u, 1);
}

// Without elements the setters must not begin a step, or undo would have an empty one to take
// back.
TEST_F(Attribute, EmptyDrawingIsLeftAlone)
{
    auswahl_linienstil_setzen(false);
    auswahl_transparenz_setzen(3);
    auswahl_hintergrund_setzen(1);
    EXPECT_EQ(pw.undoschritt, 0);
}
