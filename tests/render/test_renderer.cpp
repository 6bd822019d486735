#include "rendertest.h"

#include <array>
#include <cmath>
#include <functional>

#include "model/bemassung.h"
#include "measure/vermassung.h"
#include "model/attribute.h"
#include "model/auswahl.h"
#include "model/elementzugriff.h"
#include "model/raumindex.h"
#include "model/sichtbarkeit.h"
#include "model/transformation.h"
#include "render/renderer.h"
#include "render/renderwerte.h"
#include "render/renderzustand.h"

using namespace render;
using model::objekt_sichtbar_pruefen;
using model::sichtbarkeit_zuruecksetzen;
using model::pw;
using platform::Aufrufart;

// A reproducible scatter of numbers in [0, n) for dense test drawings.
struct Tzufall {
    uint32_t z;
    double operator()(double n)
    {
        z = z * 1103515245u + 12345u;
        return double((z >> 8) % 100000u) / 100000.0 * n;
    }
};

class Renderer : public Rendertest {
protected:
    int32_t linie(double x1, double y1, double x2, double y2, int16_t stil = 1, TColor farbe = 0)
    {
        pw.aktueller_linienstil = stil;
        model::schritt_beginnen();
        model::linie_hinzufuegen(farbe, x1, y1, x2, y2);
        stempeln();
        return pw.einfuegeposition;
    }
    int32_t polygon(std::initializer_list<QPointF> punkte, int16_t stil, TColor farbe = 0)
    {
        int i = 0;
        for (const QPointF& p : punkte) {
            ++i;
            pw.polygonpunkte_x[i] = p.x();
            pw.polygonpunkte_y[i] = p.y();
        }
        pw.polygonpunktanzahl = i;
        pw.aktueller_linienstil = stil;
        model::schritt_beginnen();
        model::polygon_hinzufuegen(farbe);
        stempeln();
        return pw.einfuegeposition;
    }
    int32_t bogen(double cx, double cy, double r, int16_t stil, TColor farbe = 0)
    {
        pw.aktueller_linienstil = stil;
        model::schritt_beginnen();
        model::bogen_hinzufuegen(farbe, cx, cy, r, r, 0, 360, 0);
        stempeln();
        return pw.einfuegeposition;
    }
    // The store drawn at `zoom` on a w x h background bitmap, clipped to the
    // box (l, o, r, u) when that is narrower than the bitmap.
    QImage streifen_zeichnen(int w, int h, int l, int o, int r, int u, double zoom)
    {
        neues_bild(w, h, platform::Zielart::hintergrundbitmap);
        if (r - l < w) canvas->clip_rechteck_setzen(l, o, r, u);
        render::objekte_zeichnen(*canvas, 0, pw.einfuegeposition, 0, 0, w, h, l, o, r, u, zoom, 100);
        fertig();
        return bild.copy();
    }
    // The same clipped to a region of several rectangles (the cells along
    // a changed highlight), the window culling its box.
    QImage bereich_zeichnen(int w, int h, const QRegion& bereich, double zoom)
    {
        neues_bild(w, h, platform::Zielart::hintergrundbitmap);
        canvas->clip_setzen(bereich);
        const QRect b = bereich.boundingRect();
        render::objekte_zeichnen(*canvas, 0, pw.einfuegeposition, 0, 0, w, h, b.left(), b.top(), b.right() + 1,
                                 b.bottom() + 1, zoom, 100);
        fertig();
        return bild.copy();
    }
    void gruppe_anfangen(const QString& name, double l, double o, double r, double u)
    {
        pw.gruppenname = name;
        pw.auswahlrahmen = {l, o, r, u};
        model::schritt_beginnen();
        model::gruppenanfang_hinzufuegen();
        stempeln();
    }
    void gruppe_beenden()
    {
        model::gruppenende_hinzufuegen();
        stempeln();
    }
};

TEST_F(Renderer, DrawsLinesAndLeavesOutHiddenLayers)
{
    linie(10, 10, 190, 10);
    pw.ebenennamen[2] = "Zwei";
    pw.aktuelle_unterebenen[2] = 1;
    pw.aktuelle_ebene = 2;
    linie(10, 20, 190, 20);
    pw.aktuelle_ebene = 1;

    pw.ebenenanzeigemodus = 0; // only the current layer
    alles_zeichnen();
    EXPECT_TRUE(schwarz(100, 10));
    EXPECT_TRUE(weiss(100, 20));

    neues_bild(200, 100);
    pw.ebenenanzeigemodus = 2; // marked layers
    alles_zeichnen();
    EXPECT_TRUE(weiss(100, 20));
    pw.ebenensichtbarkeit[2] = 1;
    alles_zeichnen();
    EXPECT_TRUE(schwarz(100, 20));

    // Hidden sub-layer of a shown layer.
    neues_bild(200, 100);
    pw.ebenenanzeigemodus = 1;
    pw.aktuelle_unterebenen[2] = 2;
    pw.unterebenenanzeigemodus[2] = 0;
    alles_zeichnen();
    EXPECT_TRUE(weiss(100, 20));
}

TEST_F(Renderer, ConvertsWorldToViewWithOffsetAndZoom)
{
    pw.zoomfaktor = 0.5;
    linie(10, 10, 100, 10); // world 5,5 .. 50,5
    neues_bild(200, 100);
    render::objekte_zeichnen(*canvas, 0, pw.objektanzahl, 2, 1, 200, 100, 0, 0, 200, 100, 0.25, 100);
    // (5 - 2) / 0.25 = 12, (5 - 1) / 0.25 = 16, (50 - 2) / 0.25 = 192.
    EXPECT_TRUE(weiss(11, 16));
    EXPECT_TRUE(schwarz(12, 16));
    EXPECT_TRUE(schwarz(191, 16));
    EXPECT_TRUE(weiss(192, 16));
}

TEST_F(Renderer, UndoneAndDeletedElementsAreNeverDrawn)
{
    const int32_t p = linie(10, 10, 190, 10);
    model::schritt_zurueck();
    model::auswahlmarke_setzen(p, 1);
    pw.auswahl_vorhanden = 1;
    alles_zeichnen();
    EXPECT_EQ(nicht_weiss(), 0);
}

TEST_F(Renderer, GuideLinesAreClippedToTheTargetAndNeverCulled)
{
    // Style 61: an infinite guide line through two points far outside the
    // culling rectangle still crosses the whole target.
    linie(-500, 40, -400, 40, 61);
    render::objekte_zeichnen(*canvas, 0, pw.objektanzahl, 0, 0, 200, 100, 150, 0, 200, 10, 1, 100);
    EXPECT_TRUE(schwarz(1, 40));
    EXPECT_TRUE(schwarz(198, 40));
}

TEST_F(Renderer, LinesAreCulledExceptOnThePrinter)
{
    linie(10, 50, 100, 50);
    render::objekte_zeichnen(*canvas, 0, pw.objektanzahl, 0, 0, 200, 100, 120, 0, 200, 100, 1, 100);
    EXPECT_EQ(nicht_weiss(), 0);
    neues_bild(200, 100, platform::Zielart::drucker);
    render::objekte_zeichnen(*canvas, 0, pw.objektanzahl, 0, 0, 200, 100, 120, 0, 200, 100, 1, 100);
    EXPECT_TRUE(schwarz(50, 50));
}

TEST_F(Renderer, FilledPolygonWithOutlineIsFilledThenOutlinedEdgeByEdge)
{
    const int32_t p = polygon({{20, 20}, {180, 20}, {180, 80}, {20, 80}, {20, 20}}, -3, 0x00FF00);
    auto& s = model::polygon_datensatz(p)->schraffur;
    s.rand = 1;
    s.schraffurfarbe = 0x0000FF;
    platform::Aufzeichnung a;
    canvas->aufzeichnung_setzen(&a);
    alles_zeichnen();
    ASSERT_EQ(a.anzahl(Aufrufart::polygon), 1);
    EXPECT_EQ(a.auswahl(Aufrufart::polygon)[0]->pinselfarbe, 0x00FF00u);
    EXPECT_EQ(a.auswahl(Aufrufart::polygon)[0]->stiftfarbe, 0x00FF00u); // outline flag 0 in the fill pass
    // Four edges in style 3 (its dashes finer than 1.5 pixels for the
    // hairline, so solid) in the hatch colour.
    const auto kanten = a.auswahl(Aufrufart::polylinie);
    ASSERT_EQ(kanten.size(), 4u);
    for (const auto* k : kanten) EXPECT_EQ(k->stiftfarbe, 0x0000FFu);

    // Style -1: the filler gets the outline flag itself, no edges.
    a.leeren();
    model::polygon_datensatz(p)->linienstil = -1;
    alles_zeichnen();
    EXPECT_EQ(a.anzahl(Aufrufart::polylinie), 0);
    ASSERT_EQ(a.anzahl(Aufrufart::polygon), 1);
    EXPECT_EQ(a.auswahl(Aufrufart::polygon)[0]->stiftfarbe, 0x0000FFu);
}

TEST_F(Renderer, ArcsDoNotInheritThePolygonBackground)
{
    pw.schraffurordner = pfad("");
    pw.standardschraffurordner = pfad("");
    pw.schraffurkennzahl = "12121212";
    TMBSchraffur s;
    s.name = "Nichts"; // no active line: draws no hatch lines
    ASSERT_TRUE(s.speichern());
    const int32_t p = polygon({{10, 10}, {60, 10}, {60, 40}, {10, 40}, {10, 10}}, -1);
    model::polygon_datensatz(p)->hintergrund = 1;
    model::polygon_datensatz(p)->hintergrundfarbe = 0x00FFFF;
    model::polygon_datensatz(p)->schraffur.schraffurname = "Nichts";
    const int32_t b = bogen(140, 50, 30, -1);
    model::bogen_datensatz(b)->schraffur.schraffurname = "Nichts";
    alles_zeichnen();
    EXPECT_EQ(farbe(30, 25), 0xFFFF00u); // the polygon's own background (TColor 0x00FFFF is yellow)
    EXPECT_EQ(farbe(140, 50), 0xFFFFFFu); // the arc has none
}

TEST_F(Renderer, TransparentAreaIsOpaqueWhenSelectedOnScreenButNotOnThePrinter)
{
    const int32_t p = polygon({{20, 20}, {180, 20}, {180, 80}, {20, 80}, {20, 20}}, -1, 0x0000FF);
    model::polygon_datensatz(p)->schraffur.transparenz = 128;
    model::auswahlmarke_setzen(p, 1);
    pw.auswahl_vorhanden = 1;
    pw.markierungsmodus = 3; // no highlight colour, so the fill keeps its colour
    neues_bild(200, 100, platform::Zielart::hintergrundbitmap);
    alles_zeichnen();
    // Blended, as the mode shows no highlight: (255 * 128 + 255 * 127) / 256
    // and (255 * 127) / 256 rounded.
    const QRgb gemischt = qRgb(254, 127, 127) & 0xFFFFFF;
    EXPECT_EQ(farbe(100, 50), gemischt);
    pw.markierungsmodus = 0;              // selection highlighted in red
    neues_bild(200, 100, platform::Zielart::hintergrundbitmap);
    alles_zeichnen();
    EXPECT_EQ(farbe(100, 50), 0xFF0000u); // drawn opaque in the highlight colour
    // On a bitmap that is not the screen the stored transparency counts.
    pw.markierungsmodus = 3;
    neues_bild(200, 100, platform::Zielart::vorschau);
    alles_zeichnen();
    EXPECT_EQ(farbe(100, 50), gemischt);
}

TEST_F(Renderer, WallLinesAwaitingTheMergeAndKind15AreNeverDrawn)
{
    model::schritt_beginnen();
    model::linie_art11_hinzufuegen(0, 10, 10, 190, 10);
    stempeln();
    model::linie_art15_hinzufuegen(0, 10, 20, 190, 20);
    stempeln();
    model::linie_art14_hinzufuegen(0, 10, 30, 190, 30);
    stempeln();
    alles_zeichnen();
    EXPECT_TRUE(weiss(100, 10));
    EXPECT_TRUE(weiss(100, 20));
    EXPECT_TRUE(schwarz(100, 30));
    pw.sichtbar_schraffuren = 0;
    neues_bild(200, 100);
    alles_zeichnen();
    EXPECT_TRUE(weiss(100, 30));
}

TEST_F(Renderer, PenWidthsOfThePass)
{
    render::renderwerte.druck_mindestbreite = 0;
    stiftpixelbreiten_berechnen(0.1);
    EXPECT_EQ(render::renderwerte.stiftpixelbreiten[0], 1);
    EXPECT_EQ(render::renderwerte.stiftpixelbreiten[1], 2);  // 0.18 mm / 0.1 = 1.8
    EXPECT_EQ(render::renderwerte.stiftpixelbreiten[2], 2);  // 2.5 rounds to even
    EXPECT_EQ(render::renderwerte.stiftpixelbreiten[8], 20);
    render::renderwerte.druck_mindestbreite = 1;
    stiftpixelbreiten_berechnen(0.1);
    EXPECT_EQ(render::renderwerte.stiftpixelbreiten[0], 3);
    EXPECT_EQ(render::renderwerte.stiftpixelbreiten[2], 3);
    EXPECT_EQ(render::renderwerte.stiftpixelbreiten[8], 20);
}

TEST_F(Renderer, SingleElementPassShowsNoProgress)
{
    std::vector<int> fortschritt;
    platform::oberflaeche().fortschritt = [&](int p) { fortschritt.push_back(p); };
    const int32_t p = linie(10, 10, 190, 10);
    linie(10, 20, 190, 20);
    render::objekte_zeichnen(*canvas, p, p, 0, 0, 200, 100, 0, 0, 200, 100, 1, 100);
    EXPECT_TRUE(fortschritt.empty());
    EXPECT_TRUE(schwarz(100, 10));
    EXPECT_TRUE(weiss(100, 20));
    alles_zeichnen();
    ASSERT_FALSE(fortschritt.empty());
    EXPECT_EQ(fortschritt.front(), 0);
    EXPECT_EQ(fortschritt.back(), -1);
    EXPECT_EQ(pw.zeichnen_aktiv, 0);
}

// A long pass reports each whole percent once, in order, though it does not
// work the percent out for every element.
TEST_F(Renderer, ALongPassShowsEveryPercentOnce)
{
    for (int i = 0; i < 1000; ++i) linie(10, 10 + i % 80, 190, 10 + i % 80);
    std::vector<int> fortschritt;
    platform::oberflaeche().fortschritt = [&](int p) { fortschritt.push_back(p); };
    alles_zeichnen();
    std::vector<int> erwartet = {0};
    for (int k = 0; k <= 100; ++k) erwartet.push_back(k);
    erwartet.push_back(-1);
    EXPECT_EQ(fortschritt, erwartet);
}

// A strip redraw whose box lies off the target (the old selection of a view
// scrolled away) can change no pixel: it looks at no element, so the pass
// shows no progress, whether the index is on or off.
TEST_F(Renderer, StripOffTheTargetLooksAtNoElement)
{
    for (int i = 0; i < 1000; ++i) linie(10, 10 + i % 80, 190, 10 + i % 80);
    std::vector<int> fortschritt;
    platform::oberflaeche().fortschritt = [&](int p) { fortschritt.push_back(p); };
    for (const bool index : {true, false}) {
        SCOPED_TRACE(index ? "index" : "walk");
        model::raumindex_einschalten(index);
        fortschritt.clear();
        neues_bild(200, 100, platform::Zielart::hintergrundbitmap);
        canvas->clip_rechteck_setzen(400, 300, 500, 350);
        render::objekte_zeichnen(*canvas, 0, pw.einfuegeposition, 0, 0, 200, 100, 380, 280, 520, 370, 1, 100);
        fertig();
        model::raumindex_einschalten(true);
        EXPECT_EQ(fortschritt, std::vector<int>{-1});
        EXPECT_EQ(nicht_weiss(), 0);
    }
}

// Right after a drawing came in the spatial index holds no tree: the whole
// view is drawn by the walk, and the strips drawn next (the first of them
// builds the tree), also after an edit, give the pixels of the full pass.
TEST_F(Renderer, StripsRightAfterTheDrawingCameInGiveThePixelsOfTheFullPass)
{
    for (int i = 0; i < 600; ++i) linie(5 + i % 290, 5 + (i * 7) % 190, 5 + (i * 13) % 290, 5 + (i * 3) % 190);
    const int w = 300, h = 200;
    auto gleich = [&](int l, int o, int r, int u) {
        QImage b[2];
        for (const bool index : {true, false}) {
            model::raumindex_einschalten(index);
            neues_bild(w, h, platform::Zielart::hintergrundbitmap);
            canvas->clip_rechteck_setzen(std::max(l + 20, 0), std::max(o + 20, 0), std::min(r - 20, w),
                                         std::min(u - 20, h));
            render::objekte_zeichnen(*canvas, 0, pw.einfuegeposition, 0, 0, w, h, l, o, r, u, 1, 100);
            fertig();
            model::raumindex_einschalten(true);
            b[index ? 0 : 1] = bild.copy();
        }
        EXPECT_GT(nicht_weiss(), 20);
        return b[0] == b[1];
    };
    model::raumindex_verwerfen();
    EXPECT_TRUE(gleich(0, 0, w, h)) << "whole view";
    EXPECT_TRUE(gleich(w - 80, -40, w + 40, h + 40)) << "strip at the right edge";
    model::raumindex_verwerfen();
    EXPECT_TRUE(gleich(0, 0, w, h)) << "whole view again";
    model::linienendpunkte_setzen(1, 250, 20, 290, 180);
    EXPECT_TRUE(gleich(w - 80, -40, w + 40, h + 40)) << "strip after an edit";
}

TEST_F(Renderer, OffScreenBitmapGetsItsFrame)
{
    neues_bild(200, 100, platform::Zielart::hintergrundbitmap);
    alles_zeichnen();
    EXPECT_TRUE(schwarz(0, 0));
    EXPECT_TRUE(schwarz(199, 50));
    EXPECT_TRUE(schwarz(100, 99));
    EXPECT_TRUE(weiss(100, 50));
}

class Sichtbarkeit : public Renderer {
protected:
    bool sichtbar(int32_t p)
    {
        uint8_t e = 0;
        return objekt_sichtbar_pruefen(p, *canvas, e);
    }
    // Asks the filter for every position in order, as a pass does.
    std::vector<int32_t> durchlauf()
    {
        sichtbarkeit_zuruecksetzen();
        model::pw.zeichenzoom = 1;
        model::pw.zielbreite = bild.width();
        model::pw.zielhoehe = bild.height();
        std::vector<int32_t> r;
        for (int32_t p = 0; p <= pw.objektanzahl; ++p)
            if (sichtbar(p)) r.push_back(p);
        return r;
    }
};

TEST_F(Sichtbarkeit, SymbolGroupsAreDecidedAsAWhole)
{
    gruppe_anfangen("Tisch.sym", 10, 10, 50, 50);
    const int32_t a = linie(10, 10, 50, 10);
    gruppe_anfangen("innen", 10, 10, 50, 50); // inner groups only change the depth
    const int32_t b = linie(10, 20, 50, 20);
    gruppe_beenden();
    gruppe_beenden();
    const int32_t c = linie(10, 30, 50, 30);
    pw.sichtbar_symbole = 0;
    auto r = durchlauf();
    EXPECT_EQ(std::count(r.begin(), r.end(), a), 0);
    EXPECT_EQ(std::count(r.begin(), r.end(), b), 0);
    EXPECT_EQ(std::count(r.begin(), r.end(), c), 1);
    pw.sichtbar_symbole = 1;
    r = durchlauf();
    EXPECT_EQ(std::count(r.begin(), r.end(), a), 1);
    EXPECT_EQ(std::count(r.begin(), r.end(), b), 1);
}

TEST_F(Sichtbarkeit, GroupOffTheOffScreenBitmapIsCulledThereOnly)
{
    gruppe_anfangen("Stuhl", 500, 500, 600, 600);
    const int32_t a = linie(500, 500, 600, 600);
    gruppe_beenden();
    neues_bild(200, 100, platform::Zielart::hintergrundbitmap);
    auto r = durchlauf();
    EXPECT_EQ(std::count(r.begin(), r.end(), a), 0);
    neues_bild(200, 100, platform::Zielart::drucker);
    r = durchlauf();
    EXPECT_EQ(std::count(r.begin(), r.end(), a), 1);
}

TEST_F(Sichtbarkeit, HelpLinesAndDisplaySwitches)
{
    pw.ebenennamen[2] = "Zwei";
    pw.aktuelle_ebene = 2;
    const int32_t hilfe = linie(0, 0, 10, 10, 55);
    pw.aktuelle_ebene = 1;
    pw.ebenenanzeigemodus = 0;
    EXPECT_TRUE(sichtbar(hilfe)); // "Hilfslinien auf Ebenen" unchecked
    pw.hilfslinien_auf_ebenen = 1;
    EXPECT_FALSE(sichtbar(hilfe));
    pw.hilfslinien_auf_ebenen = 0;
    pw.sichtbar_linien = 0;
    EXPECT_TRUE(sichtbar(hilfe)); // a help line of kind 1 needs only its own switch
    pw.sichtbar_hilfslinien = 0;
    EXPECT_FALSE(sichtbar(hilfe));
    pw.sichtbar_hilfslinien = 1;
    model::pw.druckvorgang_aktiv = 1;
    pw.druck_ohne_hilfslinien = 1;
    EXPECT_FALSE(sichtbar(hilfe));
}

TEST_F(Sichtbarkeit, FilledAreasGoByTheirFill)
{
    const int32_t p = polygon({{0, 0}, {10, 0}, {10, 10}, {0, 0}}, -1);
    const int32_t b = bogen(50, 50, 10, -1);
    pw.sichtbar_linien = 0;
    EXPECT_TRUE(sichtbar(b)); // areas on, lines off
    model::polygon_datensatz(p)->schraffur.schraffurname = "Beton";
    pw.sichtbar_schraffuren = 0;
    EXPECT_FALSE(sichtbar(p)); // hatch off, areas on
    pw.sichtbar_schraffuren = 1;
    pw.sichtbar_flaechen = 0;
    EXPECT_TRUE(sichtbar(p));
    EXPECT_FALSE(sichtbar(b));
    const int32_t hilfsbogen = bogen(50, 50, 10, 52);
    pw.sichtbar_linien = 0;
    EXPECT_FALSE(sichtbar(hilfsbogen)); // needs both switches
    pw.sichtbar_linien = 1;
    EXPECT_TRUE(sichtbar(hilfsbogen));
}

TEST_F(Sichtbarkeit, SelectionWinsExceptForUndoneElementsAndSpecialTargets)
{
    pw.ebenennamen[2] = "Zwei";
    pw.aktuelle_ebene = 2;
    const int32_t p = linie(0, 0, 10, 10);
    const int32_t q = linie(0, 5, 10, 15);
    pw.aktuelle_ebene = 1;
    pw.ebenenanzeigemodus = 0;
    EXPECT_FALSE(sichtbar(p));
    model::auswahlmarke_setzen(p, 1);
    pw.auswahl_vorhanden = 1;
    EXPECT_TRUE(sichtbar(p));
    neues_bild(20, 20, platform::Zielart::symbolbild);
    EXPECT_TRUE(sichtbar(p));
    EXPECT_FALSE(sichtbar(q));
    neues_bild(20, 20, platform::Zielart::drucker);
    model::pw.druck_nur_auswahl = 1;
    EXPECT_FALSE(sichtbar(q));
    model::undoschritt_setzen(p, int8_t(pw.undoschritt + 1));
    EXPECT_FALSE(sichtbar(p));
    EXPECT_FALSE(sichtbar(0));
}

TEST_F(Sichtbarkeit, ExportOfOneLayer)
{
    pw.ebenennamen[2] = "Zwei";
    pw.aktuelle_ebene = 2;
    const int32_t p = linie(0, 0, 10, 10);
    pw.aktuelle_unterebene = 3;
    const int32_t q = linie(0, 0, 10, 10);
    pw.metafile_export_aktiv = 1;
    pw.export_nur_ebene = 1;
    EXPECT_TRUE(sichtbar(p));
    EXPECT_TRUE(sichtbar(q));
    pw.export_nur_ebene = 0;
    pw.export_nur_unterebene = 1;
    EXPECT_FALSE(sichtbar(p));
    EXPECT_TRUE(sichtbar(q));
}

// A view that shows a small part of a large drawing, and a strip of the
// target, are drawn from the spatial index's answer only; the pixels must be
// those of the pass over every position.
TEST_F(Renderer, ViewsAndStripsDrawnFromTheIndexGiveThePixelsOfTheFullPass)
{
    Tzufall zufall{5};
    model::schritt_beginnen();
    // Groups around runs of elements: symbol groups (hidden), frames that
    // leave the view (culled), nested ones, and a stray end and an undone
    // begin that the nesting must count as the full pass does.
    pw.sichtbar_symbole = 0;
    pw.bemassungseinstellungen = pw.bemassungswerte;
    std::vector<bool> offen; // per open group: undone
    std::vector<int32_t> undone;
    for (int i = 0; i < 3000; ++i) {
        const double x = zufall(2000), y = zufall(2000);
        if (i % 37 == 0 && offen.size() < 3) {
            const double gx = zufall(2000), gy = zufall(2000);
            gruppe_anfangen(i % 3 == 0 ? QStringLiteral("Tisch.sym") : QStringLiteral("Raum"), gx, gy,
                            gx + zufall(400), gy + zufall(400));
            offen.push_back(i % 5 == 0);
            if (offen.back()) undone.push_back(pw.einfuegeposition);
        } else if (i % 23 == 0 && !offen.empty()) {
            gruppe_beenden();
            if (offen.back()) undone.push_back(pw.einfuegeposition);
            offen.pop_back();
        } else if (i == 2990 && offen.empty()) {
            gruppe_beenden(); // stray end at the top level
        }
        if (i % 50 == 7) {
            // Every dimension type, with and without a text point.
            const uint8_t typ = uint8_t(std::array{1, 2, 3, 4, 5, 6, 7, 10, 11, 12, 13, 14}[size_t(i / 50 % 12)]);
            const double t = (i / 50) % 2 ? 0 : x + 30;
            model::bemassung_hinzufuegen(typ, 0, x, y, x + zufall(120), y + zufall(60), x + zufall(80), y - 40,
                                         x + zufall(100), y + 50, t, t ? y - 20 : 0);
            stempeln();
            continue;
        }
        pw.aktueller_stift = int8_t(1 + i % 8);
        pw.aktueller_linienstil = int16_t(i % 9 == 0 ? 3 : 1);
        switch (i % 6) {
        case 0: model::linie_hinzufuegen(0, x, y, x + zufall(80) - 40, y + zufall(80) - 40); break;
        case 1: model::bogen_hinzufuegen(0xFF0000, x, y, 1 + zufall(30), 1 + zufall(30), 0, 300, 0); break;
        case 2:
            pw.polygonpunktanzahl = 3;
            pw.polygonpunkte_x[1] = x, pw.polygonpunkte_y[1] = y;
            pw.polygonpunkte_x[2] = x + zufall(40), pw.polygonpunkte_y[2] = y + zufall(40);
            pw.polygonpunkte_x[3] = x - zufall(40), pw.polygonpunkte_y[3] = y + zufall(40);
            pw.aktueller_linienstil = int16_t(i % 4 == 0 ? -1 : 1);
            model::polygon_hinzufuegen(0x008000);
            break;
        case 3:
            pw.fliesstext_zeilen[1] = QStringLiteral("Raum %1 mit langem Namen").arg(i);
            pw.fliesstext_formate[1] = QStringLiteral("0");
            model::fliesstext_hinzufuegen(QStringLiteral("Arial"), 1, x, y, float(zufall(6)), float(2 + zufall(8)),
                                          0, 0, 0, 0, 0, 0, 0, 100);
            break;
        case 4:
            model::text_hinzufuegen(QStringLiteral("Flur"), QStringLiteral("Arial"), x, y, float(1 + zufall(8)), 100,
                                    float(zufall(90)), 0, 0, 0, 0, 0, 0, 0);
            break;
        default: model::linie_hinzufuegen(0, x, y, x + 1, y + 200); break;
        }
        stempeln();
    }
    for (int32_t p : undone) model::undoschritt_setzen(p, 0);
    pw.aktueller_linienstil = 1;
    pw.polygonpunktanzahl = 0;
    const int w = 300, h = 200;
    auto zeichnen = [&](bool index, int l, int o, int r, int u, int32_t vx, int32_t vy, double zoom) {
        model::raumindex_einschalten(index);
        neues_bild(w, h, platform::Zielart::hintergrundbitmap);
        canvas->clip_rechteck_setzen(std::max(l + 20, 0), std::max(o + 20, 0), std::min(r - 20, w), std::min(u - 20, h));
        render::objekte_zeichnen(*canvas, 0, pw.einfuegeposition, vx, vy, w, h, l, o, r, u, zoom, 100);
        fertig();
        model::raumindex_einschalten(true);
        return bild.copy();
    };
    const struct {
        int32_t vx, vy;
        double zoom;
        int l, o, r, u;
        const char* fall;
    } faelle[] = {
        {900, 900, 0.5, 0, 0, w, h, "view on a small part"},
        {700, 1100, 0.25, 0, 0, w, h, "view zoomed in further"},
        {-20, -20, 1.0, 0, 0, w, h, "view across the drawing's corner"},
        {900, 900, 0.5, w - 60, -40, w + 40, h + 40, "strip at the right edge"},
        {900, 900, 0.5, -40, h - 60, w + 40, h + 40, "strip at the bottom edge"},
        {500, 500, 2.0, 100, 80, 180, 140, "box in the middle"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.fall);
        const QImage mit = zeichnen(true, f.l, f.o, f.r, f.u, f.vx, f.vy, f.zoom);
        const QImage ohne = zeichnen(false, f.l, f.o, f.r, f.u, f.vx, f.vy, f.zoom);
        EXPECT_EQ(mit, ohne);
        EXPECT_GT(nicht_weiss(), 20); // elements were drawn
    }
}

// Dimensions draw far from their points: texts moved off the line, long
// tolerance, prefix and value texts, the architectural format's own
// tolerance, extension lines and overshoots, big ends and level marks, a
// leader's arrow gap. Strips tiling the target, drawn from the spatial
// index, give the pixels of the full pass, at several zooms and again after
// the dimensions and the view state changed under the boxes made before.
TEST_F(Renderer, DimensionsInStripsFromTheIndexGiveThePixelsOfTheFullPass)
{
    Tzufall zufall{11};
    auto ganz = [&](int a, int b) { return a + int(zufall(b - a + 1)); };
    // Thin pens: the redraw's margin for pens stays small beside what the dimensions reach.
    for (int i = 1; i <= 8; ++i) pw.stiftbreiten[size_t(i)] = 1000;
    pw.masspfeil_abstand = 30;
    pw.einheitenname = QStringLiteral("mm");
    auto& e = pw.bemassungseinstellungen;
    e = pw.bemassungswerte;
    model::schritt_beginnen();
    for (int i = 0; i < 120; ++i) {
        // Every type with each of the features that reach far, one at a time.
        const uint8_t typ = uint8_t(i % 15);
        const int weit = i / 15 % 8;
        e.schriftname = QStringLiteral("Arial");
        // Ends and lines reach farthest beside texts too small to be drawn.
        const bool klein = weit >= 2 && weit <= 4;
        e.texthoehe = float(klein ? 0.3 : 1 + zufall(5));
        e.toleranzhoehe = float(klein ? 0.3 : 1 + zufall(3));
        e.textstil = uint8_t(ganz(0, 31) & 0x17); // bold, italic, underline, white box
        e.begrenzungsart = uint8_t(ganz(0, 3));
        e.begrenzung_gefuellt = uint8_t(ganz(0, 1));
        e.begrenzungsgroesse = float(weit == 2 ? 15 + zufall(25) : zufall(4));
        e.masslinienueberstand = float(weit == 3 ? 25 + zufall(40) : zufall(6) - 2);
        e.hilfslinienueberstand = float(weit == 4 ? 25 + zufall(40) : zufall(4));
        e.hilfslinienlaenge = float(weit == 4 ? 30 + zufall(60) : zufall(4));
        e.textlage = uint8_t(ganz(0, 2));
        e.platzmangel_rechts = uint8_t(ganz(0, 1));
        e.nachkommastellen = uint8_t(weit == 5 ? 4 : ganz(0, 3));
        e.einheit_anzeigen = uint8_t(ganz(0, 1));
        e.zeichen_circa = uint8_t(ganz(0, 1));
        e.zeichen_durchmesser = uint8_t(ganz(0, 1));
        e.zeichen_m = uint8_t(ganz(0, 3) == 0);
        e.gradzeichen = uint8_t(ganz(0, 1));
        e.zeichen_plusminus = uint8_t(ganz(0, 1));
        e.toleranz_oben = weit == 1 ? QStringLiteral("+0,25 Passung H7") : QString();
        e.toleranz_unten = weit == 1 && ganz(0, 1) ? QStringLiteral("-0,125 Passung") : QString();
        e.symbolgroesse = weit == 2 ? 20 + zufall(40) : 2 + zufall(4);
        e.bezugshoehe = ganz(0, 1) ? 0 : 2500;
        pw.kotendarstellung_neu = uint8_t(ganz(0, 1));
        pw.masstext = weit == 6 ? QStringLiteral("123456789") : QString();
        // Mostly along the axes, where a box hugs what is drawn; those with
        // tiny texts where the view zoomed in shows them.
        const double x = klein ? 70 + zufall(100) : zufall(400), y = klein ? 50 + zufall(60) : zufall(300);
        const double l = 5 + zufall(weit == 7 || klein ? 15 : 80);
        const double a = i % 4 == 3 ? zufall(6.28) : ganz(0, 3) * 1.5707963267948966;
        const double x2 = x + l * std::cos(a), y2 = y + l * std::sin(a);
        // The text moved off the dimension, far now and then.
        double tx = 0, ty = 0;
        if (typ == 10 || weit == 0) {
            const double r = weit == 0 ? 120 + zufall(100) : zufall(30), b = zufall(6.28);
            tx = x + r * std::cos(b), ty = y + r * std::sin(b);
        }
        if (typ == 10)
            model::bemassung_hinzufuegen(10, 0, x, y, x2, y2, x + zufall(80) - 40, y + zufall(80) - 40,
                                         10 + zufall(60), 0, tx, ty);
        else
            model::bemassung_hinzufuegen(typ, 0, x, y, x2, y2, x + zufall(20) - 10, y + zufall(20) - 10,
                                         x2 + zufall(20) - 10, y2 + zufall(20) - 10, tx, ty);
        if (weit == 7)
            model::bemassung_vortext_nachtext_setzen(pw.einfuegeposition, QStringLiteral("Achsabstand"),
                                                     QStringLiteral("roh"), 1, 1);
        stempeln();
    }
    pw.masstext.clear();
    const int w = 300, h = 200, kachel = 50;
    auto zeichnen = [&](bool index, int l, int o, int r, int u, int32_t vx, int32_t vy, double zoom) {
        model::raumindex_einschalten(index);
        neues_bild(w, h, platform::Zielart::hintergrundbitmap);
        canvas->clip_rechteck_setzen(l, o, r, u);
        render::objekte_zeichnen(*canvas, 0, pw.einfuegeposition, vx, vy, w, h, l - 20, o - 20, r + 20, u + 20, zoom,
                                 pw.massstab);
        fertig();
        model::raumindex_einschalten(true);
        return bild.copy();
    };
    // Every tile of the target, with the index and as the full pass.
    auto vergleichen = [&](const char* fall, int32_t vx, int32_t vy, double zoom) {
        SCOPED_TRACE(fall);
        int gezeichnet = 0;
        for (int o = 0; o < h; o += kachel)
            for (int l = 0; l < w; l += kachel) {
                const QImage mit = zeichnen(true, l, o, l + kachel, o + kachel, vx, vy, zoom);
                const QImage ohne = zeichnen(false, l, o, l + kachel, o + kachel, vx, vy, zoom);
                EXPECT_EQ(mit, ohne) << "tile " << l << ", " << o;
                gezeichnet += nicht_weiss() > 0;
            }
        EXPECT_GT(gezeichnet, 6); // dimensions were drawn
    };
    vergleichen("one unit a pixel", 0, 0, 1.0);
    vergleichen("zoomed in: big texts and ends", 60, 40, 0.4);
    vergleichen("zoomed out: texts a pixel high", -100, -100, 3.0);

    // Changes under the boxes made so far.
    auto waehlen = [&](int jede) {
        model::auswahl_aufheben_ohne_neuzeichnen();
        for (int32_t p = 1; p <= pw.einfuegeposition; p += jede) model::auswahlmarke_setzen(p, 1);
        pw.auswahl_vorhanden = 1;
    };
    for (int32_t p = 3; p <= pw.einfuegeposition; p += 7) {
        const model::tmessdaten* m = model::bemassung_datensatz(p);
        model::bemassungspunkte_setzen(p, m->masspunkt1_x + 60, m->masspunkt1_y - 30, m->masspunkt2_x + 60,
                                       m->masspunkt2_y - 30, m->masspunkt3_x + 60, m->masspunkt3_y - 30,
                                       m->masspunkt4_x + (m->masstyp == 10 ? 0 : 60),
                                       m->masspunkt4_y - (m->masstyp == 10 ? 0 : 30));
    }
    for (int32_t p = 2; p <= pw.einfuegeposition; p += 5)
        model::masstextposition_setzen(p, 20 + zufall(260), 20 + zufall(160));
    vergleichen("points edited, texts dragged", 0, 0, 1.0);

    model::schritt_beginnen();
    waehlen(3);
    model::aenderungskopie_anlegen();
    model::auswahl_verschieben(-45, 35);
    model::auswahl_drehen(0, 150, 100, 30);
    vergleichen("moved and turned", 0, 0, 1.0);
    model::schritt_zurueck();
    vergleichen("undone", 0, 0, 1.0);
    model::schritt_vor();
    vergleichen("redone", 0, 0, 1.0);

    // The dimension dialog's transfer to a selection: larger texts, long tolerances, a prefix.
    model::schritt_beginnen();
    waehlen(4);
    messen::Tdialogwerte d = messen::dialogwerte_unbestimmt();
    d.texthoehe = 7.0f;
    d.toleranzhoehe = 5.0f;
    d.toleranz_oben = QStringLiteral("+0,5 bis +1,5 Passung");
    d.vortext_aktiv = 1;
    d.vortext = QStringLiteral("Lichte Weite");
    messen::Tvermassungsdialog(true).uebertragen(d);
    vergleichen("dialog values transferred", 0, 0, 1.0);

    // The view state: a scale that gives long values, another unit name.
    pw.massstab = 1e6;
    pw.einheitenname = QStringLiteral("Millimeter");
    vergleichen("scale and unit changed", 0, 0, 1.0);
}

// The boxes a strip redraw is compared in with the whole view.
const struct {
    int l, o, r, u;
    const char* fall;
} streifenfaelle[] = {
    {117, 67, 183, 133, "box of a highlight in the middle"},
    {10, 10, 40, 40, "box near the corner"},
    {150, 20, 151, 180, "one pixel wide"},
    {60, 100, 240, 101, "one pixel high"},
    {200, 150, 290, 190, "box by the edge"},
};

// How many pixels of the box `k` differ between two pictures.
template <class Kasten>
int anders_im_kasten(const QImage& a, const QImage& b, const Kasten& k)
{
    int anders = 0;
    for (int y = k.o; y < k.u; ++y)
        for (int x = k.l; x < k.r; ++x) anders += a.pixel(x, y) != b.pixel(x, y);
    return anders;
}

// A small box of a dense drawing redrawn from the spatial index (a changed
// highlight) gives, inside the box, the pixels of the whole view drawn in
// one pass: thin lines ending just off the box, wide pens, line ends of
// every size class, patterned and construction lines, selected lines.
TEST_F(Renderer, SmallBoxesOfDenseLinesGiveThePixelsOfTheWholeView)
{
    Tzufall zufall{7};
    const int w = 300, h = 200;
    const double zoom = 0.5; // pen 8 is 4 pixels wide, its line ends reach 17 widths
    const uint8_t enden[] = {0, 1, 2, 5, 0x41, 0x45, 0x62, 0x81, 0x85};
    const int16_t stile[] = {1, 1, 1, 1, 1, 2, 3, 60};
    model::schritt_beginnen();
    for (int i = 0; i < 4000; ++i) {
        const double x = zufall(w * zoom), y = zufall(h * zoom);
        // Mostly short lines, some across much of the view.
        const double l = i % 10 == 0 ? zufall(120) : zufall(6);
        const double a = zufall(6.3);
        pw.aktueller_stift = int8_t(i % 11 == 0 ? 98 : 1 + i % 8);
        pw.aktueller_linienstil = stile[size_t(i) % std::size(stile)];
        model::linie_hinzufuegen(TColor(i % 3 == 0 ? 0xFF0000 : i % 3 == 1 ? 0x008000 : 0), x, y,
                                 x + l * std::cos(a), y + l * std::sin(a));
        stempeln();
        if (i % 4 == 0) model::linienenden_setzen(pw.einfuegeposition, enden[size_t(i / 4) % std::size(enden)],
                                                  enden[size_t(i / 3) % std::size(enden)]);
        if (i % 13 == 0) model::auswahlmarke_setzen(pw.einfuegeposition, 1);
    }
    const auto& faelle = streifenfaelle;
    // Wide lines ending a few pixels off each box, across and along its
    // sides, with big line ends and without.
    pw.aktueller_stift = 8;
    pw.aktueller_linienstil = 1;
    for (const auto& f : faelle) {
        const double mx = (f.l + f.r) / 2.0, my = (f.o + f.u) / 2.0;
        for (const double d : {1.0, 2.5, 4.0, 6.0, 9.0, 13.0, 18.0, 24.0, 31.0, 40.0, 52.0, 66.0}) {
            const double strecken[][4] = {{f.l - d, my, f.l - d - 30, my},  {f.r + d, my, f.r + d + 30, my},
                                          {mx, f.o - d, mx, f.o - d - 30},  {mx, f.u + d, mx, f.u + d + 30},
                                          {f.l - d, f.o - d, f.l - d - 20, f.o - d - 20},
                                          {f.l + 5.0, f.o - d, f.r - 5.0, f.o - d}};
            for (const auto& s : strecken)
                for (const uint8_t ende : {uint8_t(0), uint8_t(0x85), uint8_t(0x41)}) {
                    model::linie_hinzufuegen(0x800080, s[0] * zoom, s[1] * zoom, s[2] * zoom, s[3] * zoom);
                    stempeln();
                    model::linienenden_setzen(pw.einfuegeposition, ende, ende);
                }
        }
    }
    pw.auswahl_vorhanden = 1;
    auto zeichnen = [&](int l, int o, int r, int u) { return streifen_zeichnen(w, h, l, o, r, u, zoom); };
    const QImage ganz = zeichnen(0, 0, w, h);
    EXPECT_GT(nicht_weiss(), 2000);
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.fall);
        const QImage teil = zeichnen(f.l, f.o, f.r, f.u);
        EXPECT_EQ(anders_im_kasten(teil, ganz, f), 0);
    }
}

// The cells along a diagonal wall, small ones sharing tiles of the target
// with each other and with long bands, go to the index in groups: redrawn
// in one pass clipped to all of them they give, inside them, the pixels of
// the whole view; an element between two cells of a group is no reason to
// leave one out, nor one near a band whose tile another cell started.
TEST_F(Renderer, CellsAlongADiagonalRedrawnTogetherGiveThePixelsOfTheWholeView)
{
    Tzufall zufall{74};
    const int w = 640, h = 480;
    model::schritt_beginnen();
    for (int i = 0; i < 6000; ++i) {
        const double x = zufall(w), y = zufall(h);
        const double l = i % 25 == 0 ? zufall(300) : zufall(12), a = zufall(6.3);
        pw.aktueller_stift = int8_t(i % 9 == 0 ? 98 : 0);
        pw.aktueller_linienstil = int16_t(i % 7 == 0 ? 2 : 1);
        model::linie_hinzufuegen(TColor(i % 2 ? 0xC00000 : 0), x, y, x + l * std::cos(a), y + l * std::sin(a));
        stempeln();
        if (i % 17 == 0) model::linienenden_setzen(pw.einfuegeposition, 0x41, 0);
        if (i % 5 == 0) bogen(x, y, 1 + zufall(15), int16_t(i % 10 == 0 ? 1 : 2), 0x008000);
        if (i % 40 == 0) polygon({{x, y}, {x + 9, y}, {x + 4, y + 7}}, int16_t(i % 80 == 0 ? -1 : 1), 0x0000C0);
    }
    pw.aktueller_stift = 0;
    // Far off the view, so that the cells are a small part of the drawing.
    linie(3000, 3000, 3010, 3010);
    QRegion zellen;
    for (int k = 0; k < 50; ++k) zellen += QRect(40 + 10 * k, 30 + 8 * k, 16, 8);
    zellen += QRect(44, 52, 300, 3);  // starts in the first cells' tile
    zellen += QRect(600, 20, 4, 400); // a tall one beside them
    zellen += QRect(130, 200, 2, 2);  // a lone cell between the others
    std::vector<int> fortschritt;
    platform::oberflaeche().fortschritt = [&](int p) { fortschritt.push_back(p); };
    const QImage ganz = streifen_zeichnen(w, h, 0, 0, w, h, 1);
    fortschritt.clear();
    const QImage teil = bereich_zeichnen(w, h, zellen, 1);
    // Drawn as a strip from the index, not by the walk (which shows progress).
    EXPECT_EQ(fortschritt, std::vector<int>{-1});
    int anders = 0, gezeichnet = 0;
    for (const QRect& r : zellen)
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x) {
                anders += teil.pixel(x, y) != ganz.pixel(x, y);
                gezeichnet += qRgb(255, 255, 255) != ganz.pixel(x, y);
            }
    EXPECT_EQ(anders, 0);
    EXPECT_GT(gezeichnet, 500);
}

// Arcs of every drawing mode, filled areas, flow texts (tiny, turned, with a
// 3D shadow, a background, raised and lowered runs, aligned, several lines)
// and lines of the special pens, with wide pens, on a shown and a hidden
// layer, some selected, dense around small boxes and at a few pixels off
// their sides: a box redrawn from the spatial index (a changed highlight)
// gives, inside it, the pixels of the whole view drawn in one pass; again
// after pens and line ends of lines near the boxes changed without moving
// anything. Each kind alone (nothing drawn later covers what it leaves
// out), then all of them together.
TEST_F(Renderer, SmallBoxesOfDenseMixedElementsGiveThePixelsOfTheWholeView)
{
    Tzufall zufall{3};
    const int w = 300, h = 200;
    const double zoom = 0.5; // world units per pixel; pen 8 is 4 pixels wide
    pw.ebenennamen[2] = QStringLiteral("Verborgen");
    pw.ebenennamen[3] = QStringLiteral("Gezeigt");
    pw.ebenenanzeigemodus = 2;
    pw.ebenensichtbarkeit[2] = 0;
    pw.ebenensichtbarkeit[3] = 1;
    int tiefe3d = 60; // percent of the height
    auto fliesstext = [&](double x, double y, const QString& zeilen, const QString& format, float groesse,
                          float winkel, uint8_t ausrichtung, uint8_t richtung3d, uint8_t abstand) {
        const QStringList l = zeilen.split(u'|');
        for (int k = 0; k < l.size(); ++k) {
            pw.fliesstext_zeilen[k + 1] = l[k];
            pw.fliesstext_formate[k + 1] = format;
        }
        model::fliesstext_hinzufuegen(QStringLiteral("Arial"), uint8_t(l.size()), x, y, float(20 + zufall(60)),
                                      groesse, winkel, ausrichtung, 0x000080, 0x00C0C0, 0, richtung3d,
                                      uint8_t(richtung3d ? tiefe3d : 0), abstand);
    };
    // An arc whose outline passes through (x, y) (world) and lies on the far
    // side of it seen from the box (dx, dy) that it is made for.
    double dx = 0, dy = 0;
    auto bogen = [&](double x, double y, double r, int16_t stil, float drehung) {
        pw.aktueller_linienstil = stil;
        const double ry = r * (drehung != 0 ? 0.5 : 1);
        model::bogen_hinzufuegen(0x0000C0, x + dx * r, y + dy * r, r, ry, stil < 0 ? 0 : float(zufall(200)), 360,
                                 drehung);
    };
    // One row per kind: how one element of it is made at (x, y) (world).
    const struct {
        const char* art;
        std::function<void(double, double)> anlegen;
    } arten[] = {
        {"plain arc", [&](double x, double y) { bogen(x, y, 2 + zufall(20), 1, 0); }},
        {"dashed arc", [&](double x, double y) { bogen(x, y, 2 + zufall(20), 3, 0); }},
        {"symbol arc", [&](double x, double y) { bogen(x, y, 4 + zufall(20), 95, 0); }},
        {"help line arc", [&](double x, double y) { bogen(x, y, 2 + zufall(20), 52, 0); }},
        {"turned ellipse", [&](double x, double y) { bogen(x, y, 2 + zufall(20), 1, float(zufall(90))); }},
        {"filled circle with outline",
         [&](double x, double y) {
             bogen(x, y, 1 + zufall(6), -1, 0);
             model::flaechenrand_setzen(pw.einfuegeposition, 1);
         }},
        {"filled triangle",
         [&](double x, double y) {
             pw.polygonpunktanzahl = 3;
             pw.polygonpunkte_x[1] = x, pw.polygonpunkte_y[1] = y;
             pw.polygonpunkte_x[2] = x + dx * zufall(12), pw.polygonpunkte_y[2] = y + dy * zufall(12) + zufall(4);
             pw.polygonpunkte_x[3] = x + dx * zufall(12) + zufall(4), pw.polygonpunkte_y[3] = y + dy * zufall(12);
             pw.aktueller_linienstil = -1;
             model::polygon_hinzufuegen(0x008000);
             model::flaechenrand_setzen(pw.einfuegeposition, 1);
         }},
        {"flow text",
         [&](double x, double y) { fliesstext(x, y, QStringLiteral("Raum 12"), QStringLiteral("0"), 3, 0, 0, 0, 0); }},
        {"tiny flow text",
         [&](double x, double y) {
             fliesstext(x, y, QStringLiteral("WWWWWWWW"), QStringLiteral("0"), 1.5, 0, 0, 0, 0);
         }},
        {"tiny turned flow text of several lines with a 3D shadow and styled runs",
         [&](double x, double y) {
             fliesstext(x, y, QStringLiteral("Kellerraum|WC|Abstellraum"), QStringLiteral("0011223300"), 2,
                        float(zufall(360)), uint8_t(zufall(2.9)), uint8_t(zufall(8.9)), uint8_t(60 + zufall(195)));
         }},
        {"tiny flow text of several lines beside the box, its shadow towards it",
         [&](double x, double y) {
             // Upright beside the box, level above or below it; the line
             // nearest to the box passes through (x, y), the others farther.
             const double spanne = 3 * 1.1 * 1.38 * 2 * 1.5; // three line steps (world)
             const float winkel = dx != 0 ? 90.0f : 0.0f;
             const double ax = dx < 0 ? x - spanne : x, ay = dy < 0 ? y - spanne : y;
             const uint8_t richtung = dx < 0 ? 1 : dx > 0 ? 5 : dy < 0 ? 7 : dy > 0 ? 3 : 0;
             tiefe3d = 250; // a shadow of ten pixels
             fliesstext(ax, ay, QStringLiteral("Flur|Bad|Kind|Eltern"), QStringLiteral("0"), 2, winkel, 0, richtung,
                        150);
             tiefe3d = 60;
         }},
        {"turned flow text with a 3D shadow",
         [&](double x, double y) {
             fliesstext(x, y, QStringLiteral("Flur|Kellerraum"), QStringLiteral("1"), 4, float(zufall(360)), 0,
                        uint8_t(1 + zufall(7.9)), 150);
         }},
        {"flow text with background, raised and lowered runs, aligned",
         [&](double x, double y) {
             fliesstext(x, y, QStringLiteral("Bad m2 Nr3"), QStringLiteral("GGG0WW0ww4"), 3.5, 90,
                        uint8_t(1 + zufall(1.9)), 0, 0);
         }},
        {"line of pen 98 with ends",
         [&](double x, double y) {
             pw.aktueller_linienstil = 1;
             model::linie_hinzufuegen(0, x, y, x + dx * zufall(20), y + dy * zufall(20) + zufall(3));
             model::objekt_stift_setzen(pw.einfuegeposition, 98);
             model::linienenden_setzen(pw.einfuegeposition, 0x85, 0x41);
         }},
        {"line of pen 99",
         [&](double x, double y) {
             pw.aktueller_linienstil = 1;
             model::linie_hinzufuegen(0, x, y, x + dx * zufall(20) + zufall(3), y + dy * zufall(20));
             model::objekt_stift_setzen(pw.einfuegeposition, 99);
         }},
    };
    const auto& faelle = streifenfaelle;
    int i = 0;
    auto fertig_machen = [&] {
        stempeln();
        const int32_t p = pw.einfuegeposition;
        if (i % 5 == 0) model::ebene_setzen(p, 2);
        if (i % 5 == 1) model::ebene_setzen(p, 3);
        if (i % 9 == 0) model::auswahlmarke_setzen(p, 1);
        ++i;
    };
    auto zeichnen = [&](int l, int o, int r, int u) { return streifen_zeichnen(w, h, l, o, r, u, zoom); };
    auto vergleichen = [&](const char* stand) {
        SCOPED_TRACE(stand);
        const QImage ganz = zeichnen(0, 0, w, h);
        EXPECT_GT(nicht_weiss(), 2000); // elements were drawn
        for (const auto& f : faelle) {
            SCOPED_TRACE(f.fall);
            const QImage teil = zeichnen(f.l, f.o, f.r, f.u);
            EXPECT_EQ(anders_im_kasten(teil, ganz, f), 0);
        }
    };
    // The elements of the kinds `von` .. `bis` - 1, then thin lines ending a
    // few pixels off the boxes, which get wide pens and line ends.
    auto pruefen = [&](size_t von, size_t bis) {
        model::objektspeicher_initialisieren();
        model::schritte_zuruecksetzen();
        model::schritt_beginnen();
        for (size_t a = von; a < bis; ++a) {
            for (int k = 0; k < 60; ++k) {
                pw.aktueller_stift = int8_t(1 + i % 8);
                dx = zufall(2) - 1, dy = zufall(2) - 1;
                arten[a].anlegen(zufall(w * zoom), zufall(h * zoom));
                fertig_machen();
            }
            // Around each box, a few pixels off every side, mostly the widest pen.
            for (const auto& f : faelle)
                for (const double d : {0.5, 1.0, 1.5, 2.0, 3.0, 5.0, 9.0, 10.0, 14.0, 22.0, 34.0}) {
                    // Spread along the sides, so that they do not cover each other.
                    const double mx = f.l + zufall(f.r - f.l), my = f.o + zufall(f.u - f.o);
                    const struct {
                        double x, y, dx, dy;
                    } seiten[] = {{f.l - d, my, -1, 0}, {f.r + d, my, 1, 0}, {mx, f.o - d, 0, -1}, {mx, f.u + d, 0, 1}};
                    for (const auto& s : seiten) {
                        pw.aktueller_stift = int8_t(i % 3 == 0 ? 1 + i % 8 : 8);
                        dx = s.dx, dy = s.dy;
                        arten[a].anlegen(s.x * zoom, s.y * zoom);
                        fertig_machen();
                    }
                }
        }
        std::vector<int32_t> linien;
        pw.aktueller_stift = 1;
        pw.aktueller_linienstil = 1;
        for (const auto& f : faelle)
            for (const double d : {3.0, 8.0, 20.0, 40.0, 60.0}) {
                model::linie_hinzufuegen(0x800080, (f.l - d) * zoom, f.o * zoom, (f.l - d - 30) * zoom, f.o * zoom);
                fertig_machen();
                linien.push_back(pw.einfuegeposition);
                model::linie_hinzufuegen(0x800080, f.r * zoom, (f.u + d) * zoom, f.r * zoom, (f.u + d + 30) * zoom);
                fertig_machen();
                linien.push_back(pw.einfuegeposition);
            }
        pw.auswahl_vorhanden = 1;
        vergleichen("as made");
        for (int32_t p : linien) {
            model::objekt_stift_setzen(p, 8);
            model::linienenden_setzen(p, 0x85, 0x85);
        }
        vergleichen("pens and line ends changed");
    };
    for (size_t a = 0; a < std::size(arten); ++a) {
        SCOPED_TRACE(arten[a].art);
        pruefen(a, a + 1);
    }
    SCOPED_TRACE("all kinds together");
    pruefen(0, std::size(arten));
}
