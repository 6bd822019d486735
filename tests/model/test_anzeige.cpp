// Whether an element shows on the surface outside a renderer pass: layer and
// sub-layer display modes, guide lines, kind switches, undo, a floating paste.

#include "modelltest.h"

#include "model/anzeige.h"
#include "model/elementzugriff.h"

#include <optional>

using model::pw;

namespace {

class Anzeige : public Modelltest {
protected:
    void SetUp() override
    {
        Modelltest::SetUp();
        pw.aktuelle_ebene = 1;
        pw.aktuelle_unterebene = 1;
        pw.aktuelle_unterebenen[1] = 1;
    }
    static bool angezeigt(int32_t p, std::optional<int32_t> schwebend_nach = std::nullopt)
    {
        return model::objekt_angezeigt(p, schwebend_nach);
    }
};

TEST_F(Anzeige, EbenenmodiHilfslinienUndRueckgaengig)
{
    pw.aktuelle_ebene = 2;
    pw.aktuelle_unterebenen[2] = 1;
    const int32_t linie = linie_zeichnen(1, 1, 20, 20);
    const int32_t hilfslinie = linie_zeichnen(1, 1, 20, 30);
    model::objekt_linienstil_setzen(hilfslinie, 55);
    for (int32_t p : {linie, hilfslinie}) model::ebene_setzen(p, 1);
    pw.unterebenenanzeigemodus[1] = 1;
    pw.ebenenanzeigemodus = 0; // only the current layer; guide lines show on every layer
    EXPECT_FALSE(angezeigt(linie));
    EXPECT_TRUE(angezeigt(hilfslinie));
    pw.ebenenanzeigemodus = 1;
    EXPECT_TRUE(angezeigt(linie));
    pw.ebenenanzeigemodus = 2; // the visible layers by their switch
    EXPECT_FALSE(angezeigt(linie));
    pw.ebenensichtbarkeit[1] = 1;
    EXPECT_TRUE(angezeigt(linie));
    pw.unterebenenanzeigemodus[1] = 0; // only the current sub-layer of layer 1
    EXPECT_TRUE(angezeigt(linie));
    pw.aktuelle_unterebenen[1] = 2;
    EXPECT_FALSE(angezeigt(linie));
    pw.aktuelle_unterebenen[1] = 1;
    pw.sichtbar_hilfslinien = 0;
    EXPECT_FALSE(angezeigt(hilfslinie));
    EXPECT_TRUE(angezeigt(linie));
    pw.sichtbar_linien = 0;
    EXPECT_FALSE(angezeigt(linie));
    pw.sichtbar_linien = 1;
    // Undone, or no element there.
    model::schritt_zurueck();
    EXPECT_FALSE(angezeigt(hilfslinie));
    EXPECT_TRUE(angezeigt(linie));
    EXPECT_FALSE(angezeigt(0));
    EXPECT_FALSE(angezeigt(pw.objektanzahl + 1));
}

TEST_F(Anzeige, FlaechenUndSchraffurenNachIhremSchalter)
{
    model::schritt_beginnen();
    pw.polygonpunktanzahl = 3;
    for (int i = 1; i <= 4; ++i) {
        pw.polygonpunkte_x[i] = i == 2 ? 10 : 0;
        pw.polygonpunkte_y[i] = i == 3 ? 10 : 0;
    }
    ASSERT_TRUE(model::polygon_hinzufuegen(0));
    stempeln();
    const int32_t flaeche = pw.einfuegeposition;
    model::objekt_linienstil_setzen(flaeche, -1);
    EXPECT_TRUE(angezeigt(flaeche));
    pw.sichtbar_flaechen = 0;
    EXPECT_FALSE(angezeigt(flaeche));
    // With a hatch name the hatch switch decides.
    model::schraffurname_setzen(flaeche, QStringLiteral("ANSI31"));
    EXPECT_TRUE(angezeigt(flaeche));
    pw.sichtbar_schraffuren = 0;
    EXPECT_FALSE(angezeigt(flaeche));
}

TEST_F(Anzeige, SchwebendesEinfuegenIstNichtZuSehen)
{
    const int32_t alt = linie_zeichnen(0, 0, 10, 10);
    const int32_t eingefuegt = linie_zeichnen(5, 5, 15, 15);
    EXPECT_TRUE(angezeigt(eingefuegt));
    EXPECT_TRUE(angezeigt(alt, alt));
    EXPECT_FALSE(angezeigt(eingefuegt, alt));
    // A paste into an empty drawing floats from the first position.
    EXPECT_FALSE(angezeigt(alt, 0));
}

} // namespace
