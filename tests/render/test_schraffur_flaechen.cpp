#include "rendertest.h"

#include <QDir>

#include "model/elementzugriff.h"
#include "render/flaechen.h"
#include "render/renderwerte.h"
#include "render/renderzustand.h"
#include "render/schraffurdefinition.h"
#include "render/schraffurzeichner.h"

using namespace render;
using model::pw;
using platform::Aufrufart;

class Schraffuren : public Rendertest {
protected:
    void SetUp() override
    {
        Rendertest::SetUp();
        pw.schraffurordner = pfad("");
        pw.standardschraffurordner = pfad("");
        pw.schraffurkennzahl = QStringLiteral("11112222");
        pw.sichtbar_stiftbreiten = 1; // hatch lines in the given colour
    }
    // A hatch of one direction with one active line.
    static TMBSchraffur einfach(uint32_t winkel, double abstand, uint8_t massstab = 0)
    {
        TMBSchraffur s;
        s.name = "Test";
        s.massstab = massstab;
        s.richtungen[1].winkel = winkel;
        s.richtungen[1].linien[1].aktiv = 1;
        s.richtungen[1].linien[1].abstand = abstand;
        return s;
    }
    static void rechteck(double l, double o, double r, double u)
    {
        const double x[6] = {0, l, r, r, l, l}, y[6] = {0, o, o, u, u, o};
        for (int i = 1; i <= 5; ++i) {
            pw.polygonpunkte_x[i] = x[i];
            pw.polygonpunkte_y[i] = y[i];
        }
        pw.polygonpunktanzahl = 5;
    }
    // Rows (or columns) of the bitmap that hold hatch pixels inside a range.
    std::vector<int> zeilen_mit_linien(int x, int von, int bis)
    {
        std::vector<int> r;
        for (int y = von; y <= bis; ++y)
            if (!weiss(x, y)) r.push_back(y);
        return r;
    }
    std::vector<int> spalten_mit_linien(int y, int von, int bis)
    {
        std::vector<int> r;
        for (int x = von; x <= bis; ++x)
            if (!weiss(x, y)) r.push_back(x);
        return r;
    }
};

TEST_F(Schraffuren, LineSpacingAndAnchorAtTheTarget)
{
    // 5 mm at 0.5 mm per pixel: every 10 pixels from the top of the target.
    durchgang(0.5);
    rechteck(20, 25, 180, 85);
    schraffur_zeichnen(*canvas, einfach(0, 5), 0, 5);
    EXPECT_EQ(zeilen_mit_linien(100, 0, 99), (std::vector<int>{30, 40, 50, 60, 70, 80}));
    // Two crossings are joined in edge order (right edge first), so the
    // left end is the pixel left out.
    EXPECT_EQ(zeile(30, 18, 182), QStringLiteral("...") + QString(160, '#') + QStringLiteral(".."));
    // The pattern stays with the target when the area moves under it.
    neues_bild(200, 100);
    durchgang(0.5);
    rechteck(20, 27, 180, 87);
    schraffur_zeichnen(*canvas, einfach(0, 5), 0, 5);
    EXPECT_EQ(zeilen_mit_linien(100, 0, 99), (std::vector<int>{30, 40, 50, 60, 70, 80}));
}

TEST_F(Schraffuren, AnglesCountFromTheirCorners)
{
    // 90 degrees: vertical lines counted from the left edge.
    durchgang(0.5);
    rechteck(15, 20, 75, 80);
    schraffur_zeichnen(*canvas, einfach(90, 5), 0, 5);
    EXPECT_EQ(spalten_mit_linien(50, 0, 199), (std::vector<int>{20, 30, 40, 50, 60, 70}));
    // 270 degrees: counted from the right edge (x = 200).
    neues_bild(200, 100);
    durchgang(0.5);
    rechteck(15, 20, 75, 80);
    schraffur_zeichnen(*canvas, einfach(270, 7), 0, 5);
    EXPECT_EQ(spalten_mit_linien(50, 0, 199), (std::vector<int>{18, 32, 46, 60, 74}));
    // 45 degrees: lines rising to the right, 10 pixels apart across them.
    neues_bild(200, 100);
    durchgang(0.5);
    rechteck(40, 20, 160, 80);
    schraffur_zeichnen(*canvas, einfach(45, 5), 0, 5);
    const auto s = spalten_mit_linien(50, 40, 159);
    ASSERT_GE(s.size(), 3u);
    EXPECT_NEAR(s[1] - s[0], 14.14, 1.0);
    EXPECT_TRUE(!weiss(s[0] + 1, 49) || !weiss(s[0] + 1, 48)); // rising: next column one row up
}

TEST_F(Schraffuren, CrossingsAtAVertexAndConcaveAreas)
{
    platform::Aufzeichnung a;
    canvas->aufzeichnung_setzen(&a);
    durchgang(1.0);
    // A diamond whose top vertex lies exactly on hatch line y = 10: that line
    // meets it once and draws nothing.
    const double x[6] = {0, 100, 130, 100, 70, 100}, y[6] = {0, 10, 40, 70, 40, 10};
    for (int i = 1; i <= 5; ++i) {
        pw.polygonpunkte_x[i] = x[i];
        pw.polygonpunkte_y[i] = y[i];
    }
    schraffur_zeichnen(*canvas, einfach(0, 10), 0, 5);
    for (const auto* r : a.auswahl(Aufrufart::polylinie)) EXPECT_NE(r->punkte[0].y(), 10);
    // A U shape cut in four points by the line y = 30 gives two segments.
    a.leeren();
    const double ux[10] = {0, 10, 90, 90, 70, 70, 30, 30, 10, 10}, uy[10] = {0, 10, 10, 50, 50, 25, 25, 50, 50, 10};
    for (int i = 1; i <= 9; ++i) {
        pw.polygonpunkte_x[i] = ux[i];
        pw.polygonpunkte_y[i] = uy[i];
    }
    schraffur_zeichnen(*canvas, einfach(0, 30), 0, 9);
    QStringList bei30;
    for (const auto* r : a.auswahl(Aufrufart::polylinie))
        if (r->punkte[0].y() == 30) bei30 << r->beschreibung();
    EXPECT_EQ(bei30, QStringList({"polylinie 10,30 30,30", "polylinie 70,30 90,30"}));
}

TEST_F(Schraffuren, TwoLinesMakeOnePeriod)
{
    // Distances 2 mm and 3 mm at 0.5 mm/px: lines at 4, 10, 14, 20, 24 ...
    durchgang(0.5);
    rechteck(10, 0, 50, 31);
    TMBSchraffur s = einfach(0, 2);
    s.richtungen[1].linien[2].aktiv = 1;
    s.richtungen[1].linien[2].abstand = 3;
    // A line with active byte 2 counts in the period only.
    s.richtungen[1].linien[3].aktiv = 2;
    s.richtungen[1].linien[3].abstand = 5;
    schraffur_zeichnen(*canvas, s, 0, 5);
    EXPECT_EQ(zeilen_mit_linien(30, 0, 31), (std::vector<int>{4, 10, 24, 30}));
}

TEST_F(Schraffuren, ScaleDependentHatchFollowsTheElementsLayerNotTheLastDimension)
{
    // Distance 500 with the scale flag: 500 / 50 = 10 mm at layer scale 1:50,
    // drawn at 0.5 mm/px: 20 pixels apart; a dimension drawn before with
    // another scale does not matter.
    TMBSchraffur s = einfach(0, 500, 1);
    s.name = "Massstab";
    ASSERT_TRUE(s.speichern());
    pw.massstab = 100;
    pw.ebenennamen[2] = "Zwei";
    pw.ebenenmassstab[2] = 50;
    render::renderwerte.bemassung_massstab = 200;
    pw.aktuelle_ebene = 2;
    pw.aktuelle_unterebenen[2] = 1;
    pw.aktueller_linienstil = -1;
    pw.zoomfaktor = 0.5;
    pw.polygonpunktanzahl = 0;
    rechteck(20, 5, 180, 95);
    model::schritt_beginnen();
    ASSERT_TRUE(model::polygon_hinzufuegen(0));
    stempeln();
    model::polygon_datensatz(pw.einfuegeposition)->schraffur.schraffurname = "Massstab";
    alles_zeichnen();
    EXPECT_EQ(zeilen_mit_linien(100, 1, 98), (std::vector<int>{20, 40, 60, 80}));

    // Without a layer scale the drawing scale holds: 500 / 100 = 5 mm, 10 px.
    pw.ebenenmassstab[2] = 0;
    neues_bild(200, 100);
    alles_zeichnen();
    EXPECT_EQ(zeilen_mit_linien(100, 1, 98), (std::vector<int>{10, 20, 30, 40, 50, 60, 70, 80, 90}));
}

TEST_F(Schraffuren, PreviewBoxShowsOnlyTheSelectedDirectionWhenNotCombined)
{
    neues_bild(200, 100, platform::Zielart::schraffurvorschau);
    durchgang(0.5);
    rechteck(20, 20, 180, 80);
    TMBSchraffur s = einfach(0, 5);
    s.richtungen[2].winkel = 90;
    s.richtungen[2].linien[1].aktiv = 1;
    s.richtungen[2].linien[1].abstand = 5;
    render::renderwerte.schraffurvorschau_kombiniert = 0;
    render::renderwerte.schraffurvorschau_richtung = 2;
    schraffur_zeichnen(*canvas, s, 0, 5);
    EXPECT_TRUE(zeilen_mit_linien(90, 25, 75).size() > 10); // the vertical line x = 90 is solid
    EXPECT_EQ(zeile(30, 21, 29), QStringLiteral("........."));
}

class Flaechen : public Schraffuren {
protected:
    void SetUp() override
    {
        Schraffuren::SetUp();
        TMBSchraffur s = einfach(0, 5);
        s.name = "Quer";
        ASSERT_TRUE(s.speichern());
        TMBSchraffur l = einfach(90, 5);
        l.name = "Laengs";
        ASSERT_TRUE(l.speichern());
    }
};

TEST_F(Flaechen, FirstHatchedAreaDrawsItsHatchAndABlankNameKeepsTheLastOne)
{
    durchgang(0.5);
    rechteck(20, 20, 180, 80);
    flaeche_fuellen(*canvas, 5, 0, -1, 0, "Quer", 0, 0, 0);
    EXPECT_EQ(zeilen_mit_linien(100, 0, 99), (std::vector<int>{30, 40, 50, 60, 70}));
    neues_bild(200, 100);
    durchgang(0.5);
    rechteck(20, 20, 180, 80);
    flaeche_fuellen(*canvas, 5, 0, -1, 0, " ", 0, 0, 0);
    EXPECT_EQ(zeilen_mit_linien(100, 0, 99), (std::vector<int>{30, 40, 50, 60, 70}));
}

TEST_F(Flaechen, HalfReadHatchNeverReplacesTheCachedOne)
{
    durchgang(0.5);
    rechteck(20, 20, 180, 80);
    flaeche_fuellen(*canvas, 5, 0, -1, 0, "Quer", 0, 0, 0);
    QFile f(pfad("Kaputt()11112222.DSC"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("1\r\n90;90;90;90;90;90;\r\n1;0;0;0;0;\r\nabc;\r\n");
    f.close();
    neues_bild(200, 100);
    durchgang(0.5);
    rechteck(20, 20, 180, 80);
    flaeche_fuellen(*canvas, 5, 0, -1, 0, "Kaputt", 0, 0, 0);
    // Still the horizontal hatch of "Quer", not a half-read vertical one.
    EXPECT_EQ(zeilen_mit_linien(100, 0, 99), (std::vector<int>{30, 40, 50, 60, 70}));
    EXPECT_EQ(renderzustand.arbeitsschraffur->name, QStringLiteral("Quer"));
    EXPECT_TRUE(meldungen.empty()); // drawing reports nothing
}

TEST_F(Flaechen, TinyAreaGetsItsBackgroundOnly)
{
    platform::Aufzeichnung a;
    canvas->aufzeichnung_setzen(&a);
    durchgang(0.5);
    pw.hintergrund_gelesen = 1;
    pw.hintergrundfarbe_gelesen = 0x00FFFF;
    rechteck(20, 20, 180, 22);
    flaeche_fuellen(*canvas, 5, 0, -1, 0, "Quer", 1, 0, 0);
    EXPECT_EQ(a.anzahl(Aufrufart::polygon), 1);  // background
    EXPECT_EQ(a.anzahl(Aufrufart::polylinie), 0); // neither hatch nor outline
    a.leeren();
    pw.export_aktiv = 1;
    rechteck(20, 20, 180, 22);
    flaeche_fuellen(*canvas, 5, 0, -1, 0, "Quer", 1, 0, 0);
    EXPECT_EQ(a.anzahl(Aufrufart::polygon), 1);
    EXPECT_EQ(a.anzahl(Aufrufart::polylinie), 1); // the outline (no hatch line fits between)
}

TEST_F(Flaechen, HatchDisplaySwitchHidesHatchesOnScreenOnly)
{
    pw.sichtbar_schraffuren = 0;
    neues_bild(200, 100, platform::Zielart::hintergrundbitmap);
    durchgang(0.5);
    rechteck(20, 20, 180, 80);
    flaeche_fuellen(*canvas, 5, 0, -1, 0, "Quer", 0, 0, 0);
    EXPECT_EQ(nicht_weiss(), 0);
    neues_bild(200, 100, platform::Zielart::drucker);
    durchgang(0.5);
    rechteck(20, 20, 180, 80);
    flaeche_fuellen(*canvas, 5, 0, -1, 0, "Quer", 0, 0, 0);
    EXPECT_GT(nicht_weiss(), 100);
}

TEST_F(Flaechen, HatchAngleRoundsHalfToEvenAndIsTakenOffAgain)
{
    platform::Aufzeichnung a;
    canvas->aufzeichnung_setzen(&a);
    durchgang(1.0);
    render::renderwerte.schraffurwinkel_aktuell = 22.5;
    rechteck(50, 20, 150, 80);
    flaeche_fuellen(*canvas, 5, 0, -1, 0, "Quer", 0, 0, 0);
    EXPECT_EQ(renderzustand.arbeitsschraffur->richtungen[1].winkel, 0u);
    // Lines at 22 degrees: the rise over a long segment.
    const auto l = a.auswahl(Aufrufart::polylinie);
    ASSERT_FALSE(l.empty());
    const platform::Aufruf* laengste = l[0];
    auto laenge = [](const platform::Aufruf* r) {
        return std::hypot(r->punkte[1].x() - r->punkte[0].x(), r->punkte[1].y() - r->punkte[0].y());
    };
    for (const auto* r : l)
        if (laenge(r) > laenge(laengste)) laengste = r;
    QPoint p = laengste->punkte[0], q = laengste->punkte[1];
    if (q.x() < p.x()) std::swap(p, q);
    EXPECT_NEAR(std::atan2(-(q.y() - p.y()), q.x() - p.x()) * 180 / M_PI, 22.0, 1.0);
}

TEST_F(Flaechen, TransparentAreaBlendsWithWhatIsUnderIt)
{
    neues_bild(200, 100, platform::Zielart::hintergrundbitmap);
    bild.fill(qRgb(100, 150, 200));
    durchgang(1.0);
    renderzustand.hilfsbitmap_breite = 200;
    renderzustand.hilfsbitmap_hoehe = 100;
    // A triangle: pixels of its box outside it stay untouched.
    pw.polygonpunkte_x[1] = 20;
    pw.polygonpunkte_y[1] = 20;
    pw.polygonpunkte_x[2] = 120;
    pw.polygonpunkte_y[2] = 20;
    pw.polygonpunkte_x[3] = 20;
    pw.polygonpunkte_y[3] = 80;
    pw.polygonpunkte_x[4] = 20;
    pw.polygonpunkte_y[4] = 20;
    const TColor rot = platform::farbe_rgb(255, 0, 0);
    flaeche_fuellen(*canvas, 4, 0, -1, rot, QString(), 0, 0, 128);
    // (255 * 128 + 100 * 127) / 256 = 177.1; (0 + 150 * 127) / 256 = 74.4;
    // (0 + 200 * 127) / 256 = 99.2.
    EXPECT_EQ(farbe(30, 30), QRgb(qRgb(177, 74, 99) & 0xFFFFFF));
    EXPECT_EQ(farbe(110, 75), QRgb(qRgb(100, 150, 200) & 0xFFFFFF));
    // 255 gives nearly the fill colour.
    bild.fill(qRgb(0, 0, 0));
    flaeche_fuellen(*canvas, 4, 0, -1, rot, QString(), 0, 0, 255);
    EXPECT_EQ(farbe(30, 30), QRgb(qRgb(254, 0, 0) & 0xFFFFFF));
    hilfsbitmap_freigeben();
}

TEST_F(Flaechen, TextureTilesFollowFactorAndZoom)
{
    QImage t(16, 8, QImage::Format_RGB32);
    t.fill(qRgb(0, 0, 255));
    for (int y = 0; y < 8; ++y) t.setPixel(0, y, qRgb(255, 0, 0));
    pw.bildtexturbilder = {t};
    render::renderwerte.texturnummer_aktuell = 1;
    render::renderwerte.texturfaktor_aktuell = 100;
    render::renderwerte.texturwert_aktuell = 0;
    neues_bild(300, 100);
    durchgang(0.5); // 64 / 0.5 = 128 pixels per tile
    rechteck(0, 0, 299, 99);
    flaeche_fuellen(*canvas, 5, 0, -1, 0, QString(), 0, 0, 0);
    // The red first column of the picture is 8 pixels wide in the tile and
    // repeats from the canvas origin every 128 pixels.
    EXPECT_EQ(farbe(130, 50), 0xFF0000u);
    EXPECT_EQ(farbe(135, 50), 0xFF0000u);
    EXPECT_EQ(farbe(137, 50), 0x0000FFu);
    EXPECT_EQ(farbe(260, 50), 0xFF0000u);
}

TEST_F(Flaechen, QuarterTurnsOfTextureTiles)
{
    QImage b(3, 2, QImage::Format_RGB32);
    b.fill(qRgb(0, 0, 0));
    b.setPixel(0, 0, qRgb(255, 0, 0)); // top left
    bitmap_rechts_drehen(b);
    ASSERT_EQ(b.size(), QSize(2, 3));
    EXPECT_EQ(b.pixel(1, 0), qRgb(255, 0, 0)); // now top right
    // -90 counts as 270: three turns bring top left to bottom left.
    QImage t(16, 16, QImage::Format_RGB32);
    t.fill(qRgb(0, 0, 255));
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) t.setPixel(x, y, qRgb(255, 0, 0));
    pw.bildtexturbilder = {t};
    render::renderwerte.texturnummer_aktuell = 1;
    render::renderwerte.texturfaktor_aktuell = 100;
    render::renderwerte.texturwert_aktuell = -90;
    neues_bild(200, 200);
    durchgang(0.5);
    rechteck(0, 0, 199, 199);
    flaeche_fuellen(*canvas, 5, 0, -1, 0, QString(), 0, 0, 0);
    EXPECT_EQ(farbe(5, 125), 0xFF0000u);
    EXPECT_EQ(farbe(5, 5), 0x0000FFu);
}

TEST_F(Flaechen, AlternatingHatchesInOnePassAndEditedFilesInTheNext)
{
    pw.zoomfaktor = 0.5;
    pw.aktueller_linienstil = -1;
    const char* namen[3] = {"Quer", "Laengs", "Quer"};
    for (int i = 0; i < 3; ++i) {
        rechteck(10 + 60 * i, 20, 60 + 60 * i, 80);
        model::schritt_beginnen();
        ASSERT_TRUE(model::polygon_hinzufuegen(0));
        stempeln();
        model::polygon_datensatz(pw.einfuegeposition)->schraffur.schraffurname = namen[i];
    }
    alles_zeichnen();
    EXPECT_EQ(zeilen_mit_linien(35, 21, 79), (std::vector<int>{30, 40, 50, 60, 70}));
    EXPECT_EQ(spalten_mit_linien(45, 71, 119), (std::vector<int>{80, 90, 100, 110}));
    EXPECT_EQ(zeilen_mit_linien(155, 21, 79), (std::vector<int>{30, 40, 50, 60, 70}));

    // The file of "Quer" changes: the next redraw that asks for a reload shows it.
    TMBSchraffur s = einfach(0, 10);
    s.name = "Quer";
    ASSERT_TRUE(s.speichern());
    render::renderwerte.schraffur_neu_laden = 1;
    neues_bild(200, 100);
    alles_zeichnen();
    EXPECT_EQ(zeilen_mit_linien(35, 21, 79), (std::vector<int>{40, 60}));
    EXPECT_EQ(zeilen_mit_linien(155, 21, 79), (std::vector<int>{40, 60}));
}
