// The XOR transform preview of the selection and the rubber bands.

#include "model/funktionen.h"
#include "zeigertest.h"

#include <QImage>
#include <functional>

#include "model/elementzugriff.h"
#include "picking/pickingwerte.h"
#include "platform/canvas.h"
#include "platform/canvas_aufzeichnung.h"
#include "platform/oberflaeche.h"

using model::pw;

namespace {

// Catches what the preview would draw on the screen. The drawing hook is replaced, so
// auswahl_vorschau_zeichnen and the pointer's moves end in `bild` or, once a test sets
// `aufzeichnen`, in a list of recorded calls.
class Zeigervorschau : public Zeigertest {
protected:
    QImage bild{400, 400, QImage::Format_RGB32};
    platform::Aufzeichnung aufzeichnung;
    bool aufzeichnen = false;

    void SetUp() override
    {
        Zeigertest::SetUp();
        // XOR onto black leaves the colour of the stroke itself, so a coloured stroke shows as a
        // difference from the empty picture.
        bild.fill(Qt::black);
        // The hook holds a pointer to this fixture and reads `aufzeichnen` at each call, so a test
        // can still switch the target after SetUp.
        platform::oberflaeche().auf_bildschirm_zeichnen = [this](const std::function<void(platform::Canvas&)>& f) {
            if (aufzeichnen) {
                // This canvas has a size but no bitmap behind it; the calls are only noted in
                // `aufzeichnung`.
                platform::Canvas c(QSize(400, 400), platform::Zielart::sonstiges);
                c.aufzeichnung_setzen(&aufzeichnung);
                f(c);
            } else {
                platform::Canvas c(bild);
                f(c);
            }
        };
    }
    static void alle_waehlen()
    {
        // Positions in the store count from 1, and einfuegeposition is the last one filled. The
        // marks and the flag auswahl_vorhanden are separate state and are set together here.
        for (int32_t p = 1; p <= pw.einfuegeposition; ++p) model::auswahlmarke_setzen(p, 1);
        pw.auswahl_vorhanden = 1;
    }
    // The segments drawn, as "x1,y1 x2,y2".
    QStringList strecken() const
    {
        QStringList r;
        QPoint letzter;
        for (const auto& a : aufzeichnung.aufrufe) {
            if (a.art == platform::Aufrufart::bewegen) letzter = a.punkte[0];
            if (a.art == platform::Aufrufart::linie) {
                // A line call carries its start in punkte[0] and its end in punkte[1]: a move to
                // 100,100 and a line to 200,100 give "100,100 200,100".
                r << QString("%1,%2 %3,%4").arg(a.punkte[0].x()).arg(a.punkte[0].y()).arg(a.punkte[1].x()).arg(
                         a.punkte[1].y());
            }
        }
        return r;
    }
};

TEST_F(Zeigervorschau, ZeitmessungZeichntNichts)
{
    linie(10, 10, 100, 50);
    alle_waehlen();
    // A deep copy, so painting on `bild` cannot change the picture it is compared with.
    const QImage leer = bild.copy();
    picking::pickingwerte.vorschau_zeitmessung = 1;
    picking::auswahl_vorschau_zeichnen(0, 0);
    EXPECT_EQ(bild, leer);
    EXPECT_EQ(picking::pickingwerte.vorschau_aktiv, 0);
}

TEST_F(Zeigervorschau, VollkreisAlsEllipseGedrehterAlsPolylinie)
{
    model::schritt_beginnen();
    model::bogen_hinzufuegen(0, 200, 200, 50, 50, 0, 360, 0);
    stempeln();
    alle_waehlen();
    aufzeichnen = true;
    pw.funktionsnummer = model::fnr::markieren;
    picking::auswahl_vorschau_zeichnen(0, 0);
    EXPECT_EQ(aufzeichnung.anzahl(platform::Aufrufart::ellipse), 1);
    EXPECT_EQ(aufzeichnung.anzahl(platform::Aufrufart::linie), 0);
    aufzeichnung.leeren();
    // Changing the stored record is enough, because the preview is built from it again at the next
    // call. An ellipse given by its box cannot be turned, so the figure has to become segments.
    model::bogen_datensatz(pw.einfuegeposition)->drehwinkel = 0.5f;
    picking::auswahl_vorschau_zeichnen(0, 0);
    EXPECT_EQ(aufzeichnung.anzahl(platform::Aufrufart::ellipse), 0);
    // A full turn gives 360 / 5 = 72 segments; the bound of 60 leaves some room below that.
    EXPECT_GT(aufzeichnung.anzahl(platform::Aufrufart::linie), 60);  // 5-degree steps
}

TEST_F(Zeigervorschau, BilderWerdenGedrehtAberNichtGespiegelt)
{
    model::schritt_beginnen();
    QImage b(4, 4, QImage::Format_RGB32);
    b.fill(Qt::white);
    // The picture is placed by three corners: (100, 100), the end of its top edge and the end of
    // its left edge. The fourth follows as 200 + 100 - 100 = 200 and 100 + 150 - 100 = 150.
    model::bitmap_hinzufuegen(0, b, 100, 100, 200, 100, 100, 150, 0);
    stempeln();
    alle_waehlen();
    aufzeichnen = true;
    pw.funktionsnummer = model::fnr::spiegeln_ohne_kopie;
    // Mirrored at the vertical line x = 300, a corner at x = 100 would land at 500. The segments
    // expected below keep the unmirrored frame instead.
    pw.spiegelachse_x1 = 300, pw.spiegelachse_y1 = 0, pw.spiegelachse_x2 = 300, pw.spiegelachse_y2 = 400;
    picking::auswahl_vorschau_zeichnen(0, 0);
    EXPECT_EQ(strecken(), (QStringList{"100,100 200,100", "100,100 100,150", "100,150 200,150", "200,100 200,150"}));
    aufzeichnung.leeren();
    pw.funktionsnummer = model::fnr::drehen;
    pw.drehwinkel = 270;  // a quarter turn
    pw.drehpunkt_x = 100, pw.drehpunkt_y = 100;
    picking::auswahl_vorschau_zeichnen(0, 0);
    const QStringList s = strecken();
    ASSERT_EQ(s.size(), 4);
    EXPECT_NE(s[0], "100,100 200,100");
    EXPECT_TRUE(s[0].startsWith("100,100 ")) << s[0].toStdString();  // the centre stays
}

TEST_F(Zeigervorschau, HilfslinieBleibtBeimVerschiebenStehen)
{
    const int32_t h = linie(10, 20, 110, 20);
    // Line style 55 is what makes the first line a construction line here; the second keeps its
    // ordinary style and moves in both cases.
    model::objekt_linienstil_setzen(h, 55);
    linie(10, 40, 110, 40);
    alle_waehlen();
    aufzeichnen = true;
    pw.funktionsnummer = model::fnr::markieren;
    struct Fall {
        uint8_t verschiebbar;
        QStringList erwartet;
    };
    // The offset is (5, 5). With the flag at 0 the construction line stays at 10,20; with 1 it
    // moves to 15,25 like the other line.
    for (const Fall& f : {Fall{0, {"10,20 110,20", "15,45 115,45"}}, Fall{1, {"15,25 115,25", "15,45 115,45"}}}) {
        aufzeichnung.leeren();
        pw.hilfslinien_verschiebbar = f.verschiebbar;
        picking::auswahl_vorschau_zeichnen(5, 5);
        EXPECT_EQ(strecken(), f.erwartet) << int(f.verschiebbar);
    }
}

TEST_F(Zeigervorschau, EckgriffVorschauBehaeltSeitenverhaeltnis)
{
    linie(100, 100, 200, 100);
    linie(100, 200, 200, 200);
    ziehen(90, 90, 250, 250);
    aufzeichnen = true;
    tasten();
    picking::pfeil_bewegung1(100, 200);
    picking::pfeil_klick1(100, 200);  // bottom-left grip
    ASSERT_EQ(pw.funktionsnummer, 110);
    // Searches from the end, so the newest polyline counts if a move also erased an older figure.
    // The points are returned by value and survive the next leeren().
    auto rechteck = [&] {
        for (auto it = aufzeichnung.aufrufe.rbegin(); it != aufzeichnung.aufrufe.rend(); ++it)
            if (it->art == platform::Aufrufart::polylinie) return it->punkte;
        return std::vector<QPoint>{};
    };
    aufzeichnung.leeren();
    picking::pfeil_bewegung2(150, 200);
    const auto erstes = rechteck();
    aufzeichnung.leeren();
    picking::pfeil_bewegung2(150, 260);  // only vertically: the same figure
    const auto zweites = rechteck();
    ASSERT_FALSE(erstes.empty());
    EXPECT_EQ(erstes.back(), erstes.front());
    // The top right corner (200, 100) is fixed. Moving x from 100 to 150 gives (200 - 150) / (200
    // - 100) = 0.5, so the height also halves and the dragged corner lies at y = 100 + 50, not at
    // the cursor's 200.
    EXPECT_TRUE(std::find(erstes.begin(), erstes.end(), QPoint(150, 150)) != erstes.end());
    EXPECT_EQ(erstes, zweites);
}

TEST_F(Zeigervorschau, F8WechseltDenGriffpunkt)
{
    linie(100, 100, 200, 100);
    linie(100, 200, 200, 200);
    ziehen(90, 90, 250, 250);
    tasten(false, true);  // Ctrl: would copy
    picking::pfeil_bewegung1(150, 150);
    picking::pfeil_klick1(150, 150);
    ASSERT_EQ(pw.funktionsnummer, 119);
    // Stands for the key press; the next move of the pointer acts on it.
    picking::zeiger.griffpunkt_wechseln = 1;
    picking::pfeil_bewegung2(300, 300);  // the top-left corner jumps under the cursor
    // The reference point changes from the clicked (150, 150) to the corner (100, 100) of the
    // selection frame, and the pending copy is cancelled.
    EXPECT_DOUBLE_EQ(pw.klickpunkt1_x, 100);
    EXPECT_DOUBLE_EQ(pw.klickpunkt1_y, 100);
    EXPECT_EQ(pw.strg_gedrueckt, 0);
    picking::pfeil_maus_los(300, 300);
    EXPECT_EQ(aktuelle().size(), 2u);  // no copy after F8
    // The shift is now measured from the corner: 300 - 100 = 200, so the lines start at 100 + 200
    // = 300. From the clicked point it would be 150 only.
    for (int32_t p : aktuelle()) EXPECT_GE(model::linie_datensatz(p)->x1, 300);

    // Ten presses of F8 bring the clicked point back.
    tasten();
    // The moved frame spans 300 to 400, so this press lies in its middle, away from every grip.
    picking::pfeil_bewegung1(350, 350);
    picking::pfeil_klick1(350, 350);
    ASSERT_EQ(pw.funktionsnummer, 119);
    for (int i = 0; i < 10; ++i) {
        picking::zeiger.griffpunkt_wechseln = 1;
        picking::pfeil_bewegung2(360, 360);
    }
    EXPECT_DOUBLE_EQ(pw.klickpunkt1_x, 350);
    EXPECT_DOUBLE_EQ(pw.klickpunkt1_y, 350);
    picking::pfeil_abbruch();
}

// Kinds that share a record each keep their own figure: a polygon and a
// gradient area close as one polyline, a spline and a Bézier curve are
// traced in segments, a text shows its frame, and a wall line shows nothing.
TEST_F(Zeigervorschau, JedeArtZeigtIhreFigur)
{
    // The number of polylines must match exactly, while segments have a lower and an upper bound,
    // since the division of a curve is not fixed here.
    struct Fall {
        const char* name;
        std::function<void()> anlegen;
        int polylinien, strecken_mindestens, strecken_hoechstens;
    };
    auto puffer = [] {
        const double x[] = {100, 200, 200, 100}, y[] = {100, 100, 200, 200};
        // The point buffers are filled from index 1, and the count must be set to match before an
        // object is made from them.
        for (int i = 0; i < 4; ++i) pw.polygonpunkte_x[i + 1] = x[i], pw.polygonpunkte_y[i + 1] = y[i];
        pw.polygonpunktanzahl = 4;
    };
    const Fall faelle[] = {
        {"Polygon", [&] { puffer(), model::polygon_hinzufuegen(0); }, 1, 0, 0},
        {"Verlauf", [&] { puffer(), model::verlauf_hinzufuegen(1, 0, 0xffffff, 0, 0); }, 1, 0, 0},
        {"Spline", [&] { puffer(), model::spline_hinzufuegen(0); }, 0, 3, 1000},
        {"Bezier", [] { model::bezier_hinzufuegen(0, 100, 100, 150, 50, 250, 250, 300, 100); }, 0, 3, 1000},
        {"Text", [] { model::text_hinzufuegen("Grundriss", "Arial", 100, 100, 20, 100, 0, 0, 0, 0, 0, 0, 0, 0); }, 0,
         4, 4},
        {"Wandlinie",
         [] {
             model::linie_hinzufuegen(0, 100, 100, 200, 200);
             model::objektart_setzen(pw.einfuegeposition, model::art_wandlinie);
         },
         0, 0, 0},
    };
    aufzeichnen = true;
    pw.funktionsnummer = model::fnr::markieren;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        model::schritt_beginnen();
        f.anlegen();
        stempeln();
        // Objects of earlier cases stay in the drawing. Only the newest one is marked, so the
        // counts belong to this case alone.
        for (int32_t p = 1; p <= pw.einfuegeposition; ++p) model::auswahlmarke_setzen(p, p == pw.einfuegeposition);
        pw.auswahl_vorhanden = 1;
        aufzeichnung.leeren();
        picking::auswahl_vorschau_zeichnen(10, 0);
        EXPECT_EQ(aufzeichnung.anzahl(platform::Aufrufart::polylinie), f.polylinien);
        const int strecken = aufzeichnung.anzahl(platform::Aufrufart::linie);
        EXPECT_GE(strecken, f.strecken_mindestens);
        EXPECT_LE(strecken, f.strecken_hoechstens);
    }
}

} // namespace
