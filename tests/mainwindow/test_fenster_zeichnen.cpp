// Full redraw, single-element drawing, the visibility test, the selection
// frame, edit-point markers, crosshair, reference point and status line.

#include "layers_views_print/ansicht.h"
#include "input/fensterwerte.h"
#include "input/flaeche.h"
#include "model/elementzugriff.h"
#include "model/funktionen.h"
#include "model/objektspeicher.h"
#include "model/programmwerte.h"
#include "platform/canvas.h"
#include "platform/zahlen.h"
#include "testumgebung.h"

#include <QImage>
#include <vector>

using model::pw;

namespace {

// Checks what the drawing functions put on the surface by painting into an in-memory image and
// reading single pixels back. SetUp points the surface at that image, fixes a 400 x 300 view at
// zoom 1 and replaces the renderer and the two text displays with recorders. A test then changes
// the global program values, calls one drawing function and compares pixels, recorded calls or
// texts. The program values are shared state that the drawing functions also write, so whatever a
// call depends on has to be set before it, and often again before the next one.
class FensterZeichnen : public Testumgebung {
protected:
    void SetUp() override
    {
        Testumgebung::SetUp();
        bildschirm = QImage(400, 300, QImage::Format_RGB32);
        bildschirm.fill(Qt::white);
        // The surface keeps a pointer to this member, not a copy. Tests may therefore assign a new
        // QImage to bildschirm, since the member's address stays the same.
        fenster::flaeche.bildschirm = &bildschirm;
        druck::ansicht.breite = 400;
        druck::ansicht.hoehe = 300;
        pw.weltbreite = pw.welthoehe = 10000;
        // At zoom 1 one world unit, here a millimetre of the sheet, is one pixel, so sheet sizes
        // can be used directly as pixel distances.
        pw.zoomfaktor = 1.0;
        pw.blattnamen[1] = "Blatt 1";
        pw.aktuelles_blatt = 1;
        pw.blattrand = 0;
        pw.nullpunkt_sichtbar = 0;
        auto& z = fenster::zeichenanschluesse();
        // Stands in for the element renderer and notes only the range it was given. No element is
        // painted, so black pixels in these tests come from the sheet, frame, grips or markers.
        z.objekte_zeichnen = [this](platform::Canvas&, int32_t erste, int32_t letzte, int32_t, int32_t, int32_t,
                                    int32_t, int32_t, int32_t, int32_t, int32_t, double, double) {
            aufrufe.push_back({erste, letzte});
        };
        z.blattanzeige = [this](const QString& t) { blatttext = t; };
        z.statusanzeige = [this](const QString& t) { statustext = t; };
    }
    // Sheet in pixels: corners (x0, y0) .. (x0 + w, y0 + h) at zoom 1.
    void blatt(int x0, int y0, int breite, int hoehe)
    {
        pw.blatt_x = 5000;
        pw.blatt_y = 5000;
        pw.blattbreite = breite;
        pw.blatthoehe = hoehe;
        pw.versatz_x = 5000 - x0;
        pw.versatz_y = 5000 - y0;
    }
    bool schwarz(const QImage& b, int x, int y) const { return b.pixelColor(x, y) == QColor(Qt::black); }
    bool puffer_schwarz(int x, int y) const { return schwarz(fenster::flaeche.bildpuffer, x, y); }

    QImage bildschirm;
    std::vector<std::pair<int32_t, int32_t>> aufrufe;
    QString blatttext, statustext;
};

TEST_F(FensterZeichnen, LeereZeichnungRuftDenRendererNicht)
{
    blatt(20, 20, 297, 210);
    pw.blattdarstellung = 1;
    fenster::figurzeichnen();
    EXPECT_TRUE(aufrufe.empty());
    EXPECT_EQ(blatttext, QStringLiteral("Blatt 1  297*210 mm"));
    // Desk around the white sheet with its shadow, black outline.
    EXPECT_EQ(bildschirm.pixelColor(5, 5), QColor(232, 232, 232));
    EXPECT_EQ(bildschirm.pixelColor(100, 100), QColor(Qt::white));
    EXPECT_TRUE(schwarz(bildschirm, 20, 100));         // left sheet edge
    // The right edge lies at 20 + 297 = 317. Columns 317 and 318 are black and 319 is not, which
    // pins the width of the dark border.
    EXPECT_TRUE(schwarz(bildschirm, 20 + 297, 100));   // shadow
    EXPECT_TRUE(schwarz(bildschirm, 20 + 298, 100));
    EXPECT_FALSE(schwarz(bildschirm, 20 + 299, 100));
    EXPECT_EQ(pw.aufbaubreite, 400);
    // A redraw leaves the partial-redraw flag and the crosshair's invalid flag cleared.
    EXPECT_EQ(pw.teilaufbau, 0);
    EXPECT_EQ(pw.fadenkreuz_ungueltig, 0);
}

TEST_F(FensterZeichnen, RendererBekommtAlleElementeUndDenPunktpufferZurueck)
{
    pw.aktuelle_ebene = 1;
    pw.aktuelle_unterebene = 1;
    model::objektspeicher_initialisieren();
    model::linie_hinzufuegen(0, 1, 1, 20, 20);
    model::linie_hinzufuegen(0, 5, 1, 20, 40);
    pw.polygonpunktanzahl = 2;
    // These values stand for a polygon being entered. The renderer below overwrites them, and the
    // redraw has to bring back the count 2 and the first x of 7.
    pw.polygonpunkte_x[1] = 7, pw.polygonpunkte_x[2] = 8;
    fenster::zeichenanschluesse().objekte_zeichnen = [this](platform::Canvas&, int32_t erste, int32_t letzte, int32_t,
                                                            int32_t, int32_t, int32_t, int32_t, int32_t, int32_t,
                                                            int32_t, double, double) {
        aufrufe.push_back({erste, letzte});
        pw.polygonpunktanzahl = 99; // the hatch drawer uses the shared buffers
        pw.polygonpunkte_x[1] = -1;
    };
    fenster::figurzeichnen();
    ASSERT_EQ(aufrufe.size(), 1u);
    // The full redraw hands over one range, from 0 up to the current insert position.
    EXPECT_EQ(aufrufe[0], std::make_pair(0, pw.einfuegeposition));
    EXPECT_EQ(pw.polygonpunktanzahl, 2);
    EXPECT_DOUBLE_EQ(pw.polygonpunkte_x[1], 7);
    EXPECT_EQ(fenster::fensterwerte.sichtfenster.rechts, 400);
    aufrufe.clear();
    fenster::objektzeichnen(2, 1);
    ASSERT_EQ(aufrufe.size(), 1u);
    // Drawing one element goes through the same renderer with its position as both ends of the
    // range.
    EXPECT_EQ(aufrufe[0], std::make_pair(2, 2));
}

TEST_F(FensterZeichnen, BlattGroesserAlsDieAnsichtFuelltWeiss)
{
    // The sheet spans -50 to 950 across and -50 to 750 down, so it covers the whole 400 x 300 view
    // and no desk grey may show. The samples stay 5 pixels inside because the border pixels carry
    // the outline.
    blatt(-50, -50, 1000, 800);
    pw.blattdarstellung = 1;
    fenster::figurzeichnen();
    EXPECT_EQ(bildschirm.pixelColor(5, 5), QColor(Qt::white));
    EXPECT_EQ(bildschirm.pixelColor(200, 299 - 5), QColor(Qt::white));
    // The surface outline stays.
    EXPECT_TRUE(schwarz(bildschirm, 0, 100));
}

TEST_F(FensterZeichnen, TeilaufbauOhneOptimierungWirdVoll)
{
    blatt(20, 20, 297, 210);
    pw.bildaufbau_optimiert = 0;
    pw.teilaufbau = 1;
    pw.aktualisierungsrahmen = {5010, 5010, 5020, 5020};
    fenster::figurzeichnen();
    EXPECT_EQ(fenster::fensterwerte.sichtfenster.links, 0);
    EXPECT_EQ(fenster::fensterwerte.sichtfenster.rechts, 400);
    EXPECT_EQ(pw.teilaufbau, 0);
    // With optimisation the rectangle is converted and grown by 20 (window by 40).
    pw.bildaufbau_optimiert = 1;
    // The first redraw cleared the flag, so it has to be set again for a partial redraw to happen.
    pw.teilaufbau = 1;
    pw.aktualisierungsrahmen = {5010, 5010, 5020, 5020};
    fenster::figurzeichnen();
    // The rectangle is rewritten in place from world to view units: 5010 - 4980 = 30, less the
    // margin of 20, gives 10. The window then starts another 20 further out, at -10.
    EXPECT_EQ(pw.aktualisierungsrahmen.links, 5010 - 20 - 4980);
    EXPECT_EQ(fenster::fensterwerte.sichtfenster.links, pw.aktualisierungsrahmen.links - 20);
    EXPECT_EQ(fenster::fensterwerte.sichtfenster.unten, pw.aktualisierungsrahmen.unten + 20);
}

// One sheet size with the fold marks expected on it. Empty lists mean that the format gets none.
struct Faltfall {
    int breite, hoehe;
    std::vector<double> senkrecht;   // mm from the left edge
    std::vector<double> waagerecht;  // mm from the top edge
};

TEST_F(FensterZeichnen, Faltmarken)
{
    // Each horizontal mark lies 297 mm above the bottom edge, hence the height minus 297: 123 mm
    // from the top for a height of 420. The 430 x 297 sheet is only slightly wider than the first
    // one but expects no marks.
    const Faltfall faelle[] = {
        {420, 297, {125, 230}, {}},
        {594, 420, {210, 402}, {420 - 297}},
        {841, 594, {210, 400, 651, 525.5}, {594 - 297}},
        {950, 600, {210, 400, 590, 780, 760, 770}, {600 - 297}},
        {430, 297, {}, {}},
    };
    pw.blattdarstellung = 1;
    pw.blattrand = 1;
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.breite);
        // The view is 40 larger than the sheet, which leaves 20 pixels of desk on each side.
        druck::ansicht.breite = f.breite + 40;
        druck::ansicht.hoehe = f.hoehe + 40;
        bildschirm = QImage(f.breite + 40, f.hoehe + 40, QImage::Format_RGB32);
        // Drops the buffer image, so neither the size nor the content of the previous case carries
        // over.
        fenster::flaeche.bildpuffer = QImage();
        blatt(20, 20, f.breite, f.hoehe);
        fenster::figurzeichnen();
        const int y0 = 20, y1 = 20 + f.hoehe, x0 = 20, x1 = 20 + f.breite;
        for (double d : f.senkrecht) {
            // The position 525.5 falls between two columns, so the sum is rounded to a whole pixel
            // before the lookup.
            const int x = platform::runden(x0 + d);
            EXPECT_TRUE(schwarz(bildschirm, x, y0 + 2)) << d;
            EXPECT_TRUE(schwarz(bildschirm, x, y1 - 2)) << d;
        }
        for (double d : f.waagerecht) {
            const int y = y0 + int(d);
            EXPECT_TRUE(schwarz(bildschirm, x0 + 10, y)) << d;  // 20 mm from the left
            EXPECT_TRUE(schwarz(bildschirm, x1 - 2, y)) << d;   // 5 mm from the right
        }
        int marken = 0;
        // Counts black pixels in one row near the top edge to catch marks that should not be
        // there. The range leaves out the sheet edges and the strips beside them; with one pixel
        // per mark, the total must equal the list's length.
        for (int x = x0 + 22; x < x1 - 6; ++x)
            if (schwarz(bildschirm, x, y0 + 2)) ++marken;
        EXPECT_EQ(marken, int(f.senkrecht.size()));
    }
}

TEST_F(FensterZeichnen, Blattrahmen)
{
    pw.blattdarstellung = 1;
    pw.blattrand = 1;
    // A4 portrait: 20 mm on the left.
    blatt(20, 20, 210, 297);
    // The portrait sheet ends at 20 + 297 = 317, below the usual 300 pixels, so the view and the
    // image are made taller.
    druck::ansicht.hoehe = 340;
    bildschirm = QImage(400, 340, QImage::Format_RGB32);
    fenster::figurzeichnen();
    // The wide margin gives 20 + 20 = 40 on the left, the narrow one 20 + 5 = 25 at the top.
    EXPECT_TRUE(schwarz(bildschirm, 40, 100));
    EXPECT_TRUE(schwarz(bildschirm, 100, 25));
    // A4 landscape: 20 mm at the top, unless the binding margin is on.
    bildschirm = QImage(400, 340, QImage::Format_RGB32);
    blatt(20, 20, 297, 210);
    fenster::figurzeichnen();
    EXPECT_TRUE(schwarz(bildschirm, 100, 40));
    EXPECT_TRUE(schwarz(bildschirm, 25, 100));
    // The binding margin moves the wide side back to the left, so the landscape sheet gets the
    // portrait sheet's margins.
    pw.heftrand_links = 1;
    fenster::figurzeichnen();
    EXPECT_TRUE(schwarz(bildschirm, 40, 100));
    EXPECT_TRUE(schwarz(bildschirm, 100, 25));
}

TEST_F(FensterZeichnen, FadenkreuzZweimalLaesstDieFlaecheUnveraendert)
{
    // QImage shares its pixels until one copy is painted on, so this keeps the state before
    // drawing.
    const QImage vorher = bildschirm;
    pw.fadenkreuz_gross = 1;
    // The centre rounds to (100, 81), so row 81 is the one to test. The pixel at x = 10 is 90 away
    // from the centre and shows that the large crosshair reaches far across the surface.
    fenster::fadenkreuz_zeichnen(100.4, 80.6);
    EXPECT_NE(bildschirm, vorher);
    EXPECT_EQ(bildschirm.pixelColor(10, 81), QColor(255, 0, 0)); // aqua XOR white
    // XOR drawing erases itself only if the second call hits the same pixels with the same pen.
    // Mode and size are therefore changed only after a pair is complete.
    fenster::fadenkreuz_zeichnen(100.4, 80.6);
    EXPECT_EQ(bildschirm, vorher);
    // White XOR pen: black on white paper.
    pw.fadenkreuzmodus = 7;
    pw.fadenkreuz_gross = 0;
    fenster::fadenkreuz_zeichnen(50, 50);
    EXPECT_TRUE(schwarz(bildschirm, 45, 50));
    EXPECT_TRUE(schwarz(bildschirm, 55, 50));
    EXPECT_FALSE(schwarz(bildschirm, 56, 50));
    fenster::fadenkreuz_zeichnen(50, 50);
    EXPECT_EQ(bildschirm, vorher);
    // After a scroll nothing is drawn and no preview counts as shown.
    pw.fadenkreuz_ungueltig = 1;
    // Any value other than -1 would do here; it makes the reset visible.
    pw.vorschaupunkt_x = pw.vorschaupunkt_y = 7;
    fenster::fadenkreuz_zeichnen(50, 50);
    EXPECT_EQ(bildschirm, vorher);
    EXPECT_EQ(pw.vorschaupunkt_x, -1);
    EXPECT_EQ(pw.vorschaupunkt_y, -1);
}

TEST_F(FensterZeichnen, ReferenzpunktNurWennEingeschaltet)
{
    pw.doppelpuffer = 0;
    pw.referenzpunkt_x = 60;
    pw.referenzpunkt_y = 70;
    const QImage vorher = bildschirm;
    fenster::referenzpunkt_zeichnen();
    // The test has not switched the mark on yet, so it counts on the flag being off after SetUp.
    EXPECT_EQ(bildschirm, vorher);
    pw.referenzpunkt_anzeigen = 1;
    fenster::referenzpunkt_zeichnen();
    EXPECT_NE(bildschirm.pixelColor(56, 66), QColor(Qt::white));
    EXPECT_NE(bildschirm.pixelColor(65, 66), QColor(Qt::white));
    // A second call takes the mark away again, as with the crosshair.
    fenster::referenzpunkt_zeichnen();
    EXPECT_EQ(bildschirm, vorher);
}

TEST_F(FensterZeichnen, AuswahlrahmenEinerWaagerechtenLinieNurMitRandgriffen)
{
    // Top and bottom are both 100, so the frame has no height. Grips in the middle of the top and
    // bottom edges would fall on the centre at (150, 100), which must stay white.
    pw.auswahlrahmen = {100, 100, 200, 100};
    pw.auswahl_vorhanden = 1;
    fenster::auswahlrahmen_zeichnen();
    EXPECT_EQ(pw.auswahlrahmen_sichtbar, 1);
    // Edge-middle grips at (100, 100) and (200, 100), no corner grips or centre mark.
    EXPECT_TRUE(schwarz(bildschirm, 97, 100));
    EXPECT_TRUE(schwarz(bildschirm, 203, 100));
    EXPECT_FALSE(schwarz(bildschirm, 150, 100));
    EXPECT_FALSE(schwarz(bildschirm, 150, 95));
    // Drawing it again while shown does nothing.
    const QImage einmal = bildschirm;
    fenster::auswahlrahmen_zeichnen();
    EXPECT_EQ(bildschirm, einmal);
    pw.doppelpuffer = 0;
    fenster::auswahlrahmen_loeschen();
    EXPECT_EQ(bildschirm.pixelColor(97, 100), QColor(Qt::white));
    EXPECT_EQ(pw.auswahlrahmen_sichtbar, 0);
}

TEST_F(FensterZeichnen, KlickauswahlIstEinDickesRechteck)
{
    pw.auswahlrahmen = {100, 100, 200, 150};
    fenster::fensterwerte.klickauswahl_erfolgt = 1;
    fenster::auswahlrahmen_zeichnen();
    EXPECT_TRUE(schwarz(bildschirm, 150, 99));
    EXPECT_TRUE(schwarz(bildschirm, 150, 100));
    EXPECT_FALSE(schwarz(bildschirm, 150, 125)); // no centre mark
    fenster::fensterwerte.klickauswahl_erfolgt = 0;
    bildschirm.fill(Qt::white);
    // Filling the image white bypasses auswahlrahmen_loeschen, so the flag is cleared by hand.
    // Otherwise the next call would take the frame as already shown and draw nothing.
    pw.auswahlrahmen_sichtbar = 0;
    fenster::auswahlrahmen_zeichnen();
    // The centre is (150, 125), and the cross still covers the pixel 4 to its left.
    EXPECT_TRUE(schwarz(bildschirm, 146, 125)); // centre cross of a frame selection
    EXPECT_TRUE(schwarz(bildschirm, 97, 97));   // corner grip
}

TEST_F(FensterZeichnen, GeschlosseneStuetzpunktlisteZeigtEinenMarkerWeniger)
{
    // The points are read from index 1. The third equals the first, which closes the list, so two
    // markers are expected for three entries.
    pw.bearbeitungspunktanzahl = 3;
    pw.drittpunkte_x[1] = 50, pw.drittpunkte_y[1] = 50;
    pw.drittpunkte_x[2] = 100, pw.drittpunkte_y[2] = 50;
    pw.drittpunkte_x[3] = 50, pw.drittpunkte_y[3] = 50;
    fenster::stuetzpunkte_zeichnen();
    EXPECT_EQ(pw.stuetzpunkte_sichtbar, 1);
    // The first point's marker is drawn once (NOT twice would remove it).
    EXPECT_TRUE(schwarz(bildschirm, 47, 50));
    EXPECT_TRUE(schwarz(bildschirm, 97, 50));
}

TEST_F(FensterZeichnen, SichtbarkeitspruefungOhneSchwebendesEinfuegen)
{
    // The rules themselves are the model's (model/anzeige.h); the surface
    // adds the paste that still floats.
    model::objektspeicher_initialisieren();
    pw.undoschritt = 1;
    pw.aktuelle_ebene = 1;
    pw.aktuelle_unterebene = 1;
    pw.aktuelle_unterebenen[1] = 1;
    int32_t p[2];
    for (int32_t& q : p) {
        model::linie_hinzufuegen(0, 1, 1, 20, 20);
        q = pw.einfuegeposition;
        model::undoschritt_setzen(q, 1);
    }
    // Visible before the paste floats, so the later refusals can only come from the floating
    // state.
    EXPECT_TRUE(fenster::objektsichtbarkeit_pruefen(p[1]));
    fenster::fensterwerte.einfuegen_schwebend = 1;
    // While a paste floats, elements behind the start position are hidden and the one at the start
    // still counts as visible. With the start at 0 even the first element lies behind it.
    fenster::fensterwerte.einfuegen_startposition = p[0];
    EXPECT_TRUE(fenster::objektsichtbarkeit_pruefen(p[0]));
    EXPECT_FALSE(fenster::objektsichtbarkeit_pruefen(p[1]));
    fenster::fensterwerte.einfuegen_startposition = 0;
    EXPECT_FALSE(fenster::objektsichtbarkeit_pruefen(p[0]));
}

TEST_F(FensterZeichnen, StatuszeileAusFuenfFeldern)
{
    auto& z = fenster::zeichenanschluesse();
    pw.massstab = 100;
    pw.einheitenfaktor = 0.001;
    pw.einheitenname = "m";
    pw.bemassungseinstellungen.nachkommastellen = 2;
    pw.funktionsnummer = model::fnr::linie;
    pw.klickstufe1 = 1;
    // 125 mm x scale 100 x 0.001 gives 12.50 m. The y value 30 becomes -3.00 m because view
    // coordinates grow downwards while the displayed ones grow upwards.
    pw.klickpunkt1_x = 125;
    pw.klickpunkt1_y = 30;
    int eingabe = 0;
    z.koordinateneingabe_sichtbar = [] { return true; };
    z.koordinateneingabe_aktualisieren = [&] { ++eingabe; };
    pw.koordinatenanzeige = 1;
    pw.groessenangaben = 0;
    const QString t = fenster::statusanzeige_aktualisieren();
    // Two spaces lead, then five fields padded to 20 characters with three spaces between them.
    // The last three stay blank because sizes are switched off, yet they keep their width.
    EXPECT_EQ(t, "  " + QString("X: 12.50 m").leftJustified(20) + "   " + QString("Y: -3.00 m").leftJustified(20) + "   " +
                     QString(20, ' ') + "   " + QString(20, ' ') + "   " + QString(20, ' '));
    EXPECT_EQ(statustext, t);
    EXPECT_EQ(eingabe, 1);
    // Neither coordinates nor sizes: the panel keeps its text, the entry panel is refreshed.
    pw.koordinatenanzeige = 0;
    // A marker text: if the display were called at all, it would be overwritten.
    statustext = "alt";
    fenster::statusanzeige_aktualisieren();
    EXPECT_EQ(statustext, "alt");
    EXPECT_EQ(eingabe, 2);
}

} // namespace
