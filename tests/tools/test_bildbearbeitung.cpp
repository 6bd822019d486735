// The picture commands and tools: what each does to a raster element's
// picture, alpha picture and corners, undo and redo of the change, a record
// whose picture cannot be decoded, and the changed record after saving and
// reading the drawing again.

#include "werkzeugtest.h"

#include <QSet>
#include <algorithm>
#include <QTemporaryDir>

#include "files/zeichnungsdatei.h"
#include "model/auswahl.h"
#include "model/elementzugriff.h"
#include "model/funktionen.h"
#include "tools/bildbearbeitung.h"
#include "tools/bildwerkzeuge.h"

using namespace model;
using tools::Bildbefehl;
using tools::Tbildinhalt;

namespace {

// 40 x 20 pixels: left half red, right half blue, one green pixel at (5, 5);
// frame 80 x 40 world units at (100, 50).
Tbildinhalt beispiel()
{
    Tbildinhalt b;
    b.bild = QImage(40, 20, QImage::Format_RGB32);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 40; ++x) b.bild.setPixel(x, y, x < 20 ? qRgb(255, 0, 0) : qRgb(0, 0, 255));
    b.bild.setPixel(5, 5, qRgb(0, 255, 0));
    b.p0 = {100, 50}, b.p1 = {180, 50}, b.p2 = {100, 90};
    return b;
}

int farbanzahl(const QImage& i)
{
    QSet<QRgb> s;
    for (int y = 0; y < i.height(); ++y)
        for (int x = 0; x < i.width(); ++x) s.insert(i.pixel(x, y) & 0xFFFFFF);
    return int(s.size());
}

int alpha(const Tbildinhalt& b, int x, int y) { return b.alpha.isNull() ? 255 : qGray(b.alpha.pixel(x, y)); }

} // namespace

TEST(Bildbefehle, WirkungAufBildMaskeUndRahmen)
{
    struct Fall {
        const char* name;
        Bildbefehl befehl;
        int wert;
        std::function<void(const Tbildinhalt&)> pruefen;
    };
    const Fall faelle[] = {
        {"graustufen", Bildbefehl::graustufen, 0,
         [](const Tbildinhalt& b) {
             const QRgb c = b.bild.pixel(30, 10);
             EXPECT_TRUE(qRed(c) == qGreen(c) && qGreen(c) == qBlue(c));
             EXPECT_GT(qRed(c), 0);
         }},
        {"invertieren", Bildbefehl::invertieren, 0,
         [](const Tbildinhalt& b) {
             EXPECT_EQ(b.bild.pixel(0, 0) & 0xFFFFFF, 0x00FFFFu);
             EXPECT_EQ(b.bild.pixel(5, 5) & 0xFFFFFF, 0xFF00FFu);
         }},
        {"mehr Transparenz", Bildbefehl::alpha_aendern, 10,
         [](const Tbildinhalt& b) {
             ASSERT_FALSE(b.alpha.isNull());
             EXPECT_EQ(alpha(b, 0, 0), 229);
             EXPECT_EQ(alpha(b, 39, 19), 229);
         }},
        {"weniger Transparenz bleibt deckend", Bildbefehl::alpha_aendern, -1,
         [](const Tbildinhalt& b) { EXPECT_EQ(alpha(b, 7, 7), 255); }},
        {"weicher Rand", Bildbefehl::weicher_rand, 3,  // 2 pixels at 10 % of 20
         [](const Tbildinhalt& b) {
             EXPECT_EQ(alpha(b, 0, 10), 85);
             EXPECT_EQ(alpha(b, 1, 10), 170);
             EXPECT_EQ(alpha(b, 2, 10), 255);
             EXPECT_EQ(alpha(b, 0, 0), 85);
             EXPECT_EQ(alpha(b, 20, 10), 255);
         }},
        {"Umrisse", Bildbefehl::umrisse, 0,
         [](const Tbildinhalt& b) {
             EXPECT_EQ(b.bild.pixel(10, 10) & 0xFFFFFF, 0xFFFFFFu);  // inside the red half
             EXPECT_EQ(b.bild.pixel(19, 10) & 0xFFFFFF, 0xFF0000u);  // its edge
             EXPECT_EQ(b.bild.pixel(0, 10) & 0xFFFFFF, 0xFF0000u);   // the picture's edge
         }},
        {"Einzelpixel", Bildbefehl::einzelpixel, 0,
         [](const Tbildinhalt& b) { EXPECT_EQ(b.bild.pixel(5, 5) & 0xFFFFFF, 0xFF0000u); }},
        {"Auflösung 50 %", Bildbefehl::aufloesung, 50,
         [](const Tbildinhalt& b) {
             EXPECT_EQ(b.bild.size(), QSize(20, 10));
             EXPECT_EQ(b.p1, QPointF(180, 50));  // the frame stays
         }},
        {"Auflösung 20 %", Bildbefehl::aufloesung, 20,
         [](const Tbildinhalt& b) { EXPECT_EQ(b.bild.size(), QSize(8, 4)); }},
        {"horizontal spiegeln", Bildbefehl::horizontal_spiegeln, 0,
         [](const Tbildinhalt& b) {
             EXPECT_EQ(b.bild.pixel(34, 5) & 0xFFFFFF, 0x00FF00u);
             EXPECT_EQ(b.bild.pixel(0, 0) & 0xFFFFFF, 0x0000FFu);
         }},
        {"vertikal spiegeln", Bildbefehl::vertikal_spiegeln, 0,
         [](const Tbildinhalt& b) { EXPECT_EQ(b.bild.pixel(5, 14) & 0xFFFFFF, 0x00FF00u); }},
        {"drehen", Bildbefehl::drehen, 0,
         [](const Tbildinhalt& b) {
             EXPECT_EQ(b.bild.size(), QSize(20, 40));
             // A quarter turn clockwise: (x, y) goes to (h - 1 - y, x).
             EXPECT_EQ(b.bild.pixel(14, 5) & 0xFFFFFF, 0x00FF00u);
             EXPECT_EQ(b.p0, QPointF(100, 50));
             EXPECT_EQ(b.p1, QPointF(140, 50));
             EXPECT_EQ(b.p2, QPointF(100, 130));
         }},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Tbildinhalt b = beispiel();
        ASSERT_TRUE(tools::bildbefehl_anwenden(b, f.befehl, f.wert));
        f.pruefen(b);
    }
}

TEST(Bildbefehle, FarbenReduzierenUndMaske)
{
    Tbildinhalt b = beispiel();
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 40; ++x) b.bild.setPixel(x, y, qRgb(x * 6, y * 12, (x * y) % 256));
    ASSERT_GT(farbanzahl(b.bild), 16);
    ASSERT_TRUE(tools::bildbefehl_anwenden(b, Bildbefehl::farben_reduzieren));
    EXPECT_LE(farbanzahl(b.bild), 16);
    EXPECT_GT(farbanzahl(b.bild), 1);

    // Clearing a mask that is not there changes nothing; one that is goes.
    Tbildinhalt c = beispiel();
    EXPECT_FALSE(tools::bildbefehl_anwenden(c, Bildbefehl::maske_loeschen));
    ASSERT_TRUE(tools::bildbefehl_anwenden(c, Bildbefehl::alpha_aendern, 100));
    EXPECT_EQ(alpha(c, 3, 3), 0);
    // Transparency stops at clear and at opaque.
    ASSERT_TRUE(tools::bildbefehl_anwenden(c, Bildbefehl::alpha_aendern, 10));
    EXPECT_EQ(alpha(c, 3, 3), 0);
    ASSERT_TRUE(tools::bildbefehl_anwenden(c, Bildbefehl::maske_loeschen));
    EXPECT_TRUE(c.alpha.isNull());
    EXPECT_EQ(tools::maskenalpha(0), 255);
    EXPECT_EQ(tools::maskenalpha(20), 0);
    EXPECT_EQ(tools::maskenalpha(10), 128);
}

TEST(Bildbefehle, BeschneidenEinpassenUndPolygone)
{
    // Crop to the world rectangle (120, 60)-(160, 80): pixels 10..29 x 5..14.
    Tbildinhalt b = beispiel();
    ASSERT_TRUE(tools::bild_beschneiden(b, {160, 80}, {120, 60}));
    EXPECT_EQ(b.bild.size(), QSize(20, 10));
    EXPECT_EQ(b.p0, QPointF(120, 60));
    EXPECT_EQ(b.p1, QPointF(160, 60));
    EXPECT_EQ(b.p2, QPointF(120, 80));
    EXPECT_EQ(b.bild.pixel(0, 0) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(b.bild.pixel(19, 0) & 0xFFFFFF, 0x0000FFu);
    // A rectangle beyond the picture, or covering all of it, changes nothing.
    Tbildinhalt c = beispiel();
    EXPECT_FALSE(tools::bild_beschneiden(c, {300, 300}, {400, 400}));
    EXPECT_FALSE(tools::bild_beschneiden(c, {0, 0}, {400, 400}));
    EXPECT_EQ(c.bild.size(), QSize(40, 20));

    // A turned picture is cut in its own axes.
    Tbildinhalt d = beispiel();
    d.p1 = {100, 130}, d.p2 = {60, 50};  // turned a quarter clockwise
    const QPointF uv = tools::bildkoordinaten(d, {80, 70});
    EXPECT_NEAR(uv.x(), 0.25, 1e-12);
    EXPECT_NEAR(uv.y(), 0.5, 1e-12);
    ASSERT_TRUE(tools::bild_beschneiden(d, {60, 50}, {100, 90}));
    EXPECT_EQ(d.bild.size(), QSize(20, 20));

    // Fitting keeps the side ratio, from the corner first clicked.
    Tbildinhalt e = beispiel();
    ASSERT_TRUE(tools::bild_einpassen(e, {300, 200}, {200, 0}));
    EXPECT_EQ(e.p0, QPointF(200, 150));
    EXPECT_EQ(e.p1, QPointF(300, 150));
    EXPECT_EQ(e.p2, QPointF(200, 200));
    EXPECT_FALSE(tools::bild_einpassen(e, {10, 10}, {10, 50}));

    // Masking: the triangle's inside gets the alpha value, the rest stays opaque.
    Tbildinhalt m = beispiel();
    const QPolygonF dreieck{{100, 50}, {140, 50}, {100, 90}};
    ASSERT_TRUE(tools::bild_maskieren(m, dreieck, 64));
    EXPECT_EQ(m.bild.size(), QSize(40, 20));
    EXPECT_EQ(alpha(m, 2, 2), 64);
    EXPECT_EQ(alpha(m, 35, 15), 255);
    EXPECT_FALSE(tools::bild_maskieren(m, {{500, 500}, {600, 500}, {600, 600}}, 0));

    // Cutting along the triangle: cut to its box, clear outside it.
    Tbildinhalt p = beispiel();
    ASSERT_TRUE(tools::bild_polygonal_beschneiden(p, dreieck));
    EXPECT_EQ(p.bild.size(), QSize(20, 20));
    EXPECT_EQ(p.p1, QPointF(140, 50));
    EXPECT_EQ(alpha(p, 1, 1), 255);
    EXPECT_EQ(alpha(p, 18, 18), 0);
    Tbildinhalt q = beispiel();
    EXPECT_FALSE(tools::bild_polygonal_beschneiden(q, {{500, 500}, {600, 500}, {600, 600}}));
    EXPECT_TRUE(q.alpha.isNull());
}

namespace {

class Bildelement : public Werkzeugtest {
protected:
    QTemporaryDir ordner;
    int32_t bild = 0;

    void SetUp() override
    {
        Werkzeugtest::SetUp();
        const Tbildinhalt b = beispiel();
        // Adders take world / zoom.
        const double z = pw.zoomfaktor;
        ASSERT_TRUE(bitmap_hinzufuegen(0, b.bild, 100 / z, 50 / z, 180 / z, 50 / z, 100 / z, 90 / z, 0));
        bild = vorhanden();
    }
    static int32_t aktuelles_bild()
    {
        int32_t r = 0;
        for (int32_t p = 1; p <= pw.objektanzahl; ++p)
            if (objekt_aktuell(p) && objektart_lesen(p) == art_bild) {
                EXPECT_EQ(r, 0) << "more than one current picture";
                r = p;
            }
        return r;
    }
    static QImage bild_von(int32_t p)
    {
        QImage i;
        uint8_t t = 0;
        bitmap_bild_lesen(p, i, t);
        return i;
    }
    void waehlen()
    {
        auswahlmarke_setzen(bild, 1);
        auswahl_auswerten();
    }
};

} // namespace

TEST_F(Bildelement, BefehlIstEinUndoSchritt)
{
    int neu_gezeichnet = 0;
    platform::oberflaeche().neu_zeichnen = [&] { ++neu_gezeichnet; };
    // Without a selected picture the commands do nothing.
    EXPECT_FALSE(tools::bildbefehl_ausfuehren(Bildbefehl::invertieren));
    waehlen();
    ASSERT_EQ(tools::gewaehltes_einzelbild(), bild);
    ASSERT_TRUE(tools::bildbefehl_ausfuehren(Bildbefehl::invertieren));
    EXPECT_EQ(neu_gezeichnet, 1);
    const int32_t p = aktuelles_bild();
    ASSERT_NE(p, 0);
    EXPECT_EQ(bild_von(p).pixel(0, 0) & 0xFFFFFF, 0x00FFFFu);
    EXPECT_EQ(pw.zeichnung_geaendert, 1);
    EXPECT_EQ(auswahlmarke_lesen(p), 1);

    schritt_zurueck();
    EXPECT_EQ(bild_von(aktuelles_bild()).pixel(0, 0) & 0xFFFFFF, 0xFF0000u);
    schritt_vor();
    EXPECT_EQ(bild_von(aktuelles_bild()).pixel(0, 0) & 0xFFFFFF, 0x00FFFFu);

    // Cropping changes corners and picture together; undo brings both back.
    ASSERT_TRUE(tools::bild_aendern(aktuelles_bild(),
                                    [](Tbildinhalt& b) { return tools::bild_beschneiden(b, {120, 60}, {160, 80}); }));
    Tbildecken e = bitmap_eckpunkte_lesen(aktuelles_bild());
    EXPECT_DOUBLE_EQ(e.p0x, 120);
    EXPECT_DOUBLE_EQ(e.p1x, 160);
    EXPECT_DOUBLE_EQ(e.p2y, 80);
    EXPECT_EQ(bild_von(aktuelles_bild()).size(), QSize(20, 10));
    schritt_zurueck();
    e = bitmap_eckpunkte_lesen(aktuelles_bild());
    EXPECT_DOUBLE_EQ(e.p1x, 180);
    EXPECT_EQ(bild_von(aktuelles_bild()).size(), QSize(40, 20));

    // A change after undo drops the redo branch, which moves the picture
    // down: the change still lands on the current version.
    ASSERT_TRUE(tools::bild_aendern(aktuelles_bild(), [](Tbildinhalt& b) {
        return tools::bildbefehl_anwenden(b, Bildbefehl::aufloesung, 50);
    }));
    EXPECT_EQ(bild_von(aktuelles_bild()).size(), QSize(20, 10));
    EXPECT_EQ(bild_von(aktuelles_bild()).pixel(0, 0) & 0xFFFFFF, 0x00FFFFu);
}

TEST_F(Bildelement, UnlesbaresBildBleibtUnveraendert)
{
    waehlen();
    Tbilddaten* d = bild_datensatz(bild);
    ASSERT_NE(d, nullptr);
    d->bild = QByteArray("kein PNG");
    d->zwischenbild = QImage();
    d->zwischenbild_gueltig = 0;
    const int32_t vorher = pw.objektanzahl;
    const int8_t schritt = pw.undoschritt;
    EXPECT_FALSE(tools::bildbefehl_ausfuehren(Bildbefehl::graustufen));
    EXPECT_EQ(pw.objektanzahl, vorher);
    EXPECT_EQ(pw.undoschritt, schritt);
    EXPECT_EQ(bild_datensatz(bild)->bild, QByteArray("kein PNG"));
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_TRUE(meldungen[0].text.startsWith(QStringLiteral("Das Bild kann nicht gelesen werden")));
}

// The changed picture, its mask and its corners are what the drawing file keeps.
TEST_F(Bildelement, GespeichertUndWiederGelesen)
{
    ASSERT_TRUE(tools::bild_aendern(bild, [](Tbildinhalt& b) {
        return tools::bild_beschneiden(b, {120, 60}, {160, 80}) &&
               tools::bildbefehl_anwenden(b, Bildbefehl::weicher_rand, 3);
    }));
    const QString datei = ordner.filePath(QStringLiteral("bild.drz"));
    ASSERT_TRUE(files::zeichnungsdatei_schreiben(datei));
    objektspeicher_initialisieren();
    schritte_zuruecksetzen();
    files::zeichnungsdatei_lesen(datei);
    const int32_t p = aktuelles_bild();
    ASSERT_NE(p, 0);
    EXPECT_EQ(bild_von(p).size(), QSize(20, 10));
    Tbildecken e = bitmap_eckpunkte_lesen(p);
    EXPECT_NEAR(e.p0x, 120, 1e-6);
    EXPECT_NEAR(e.p2y, 80, 1e-6);
    ASSERT_TRUE(bitmap_alphakanal_pruefen(p));
    const QImage a = bitmap_alphakanal_lesen(p);
    EXPECT_EQ(qGray(a.pixel(0, 5)), 128);  // one pixel of soft edge at 10 % of 10: half
    EXPECT_EQ(qGray(a.pixel(10, 5)), 255);
}

// A replaced picture reads back the same whether the decoded picture kept in
// the element or its stored stream answers (a redraw uses the first, the file
// and the undo copy the second).
TEST_F(Bildelement, ErsetztesBildLiestSichGleichAusStromUndZwischenbild)
{
    QImage rauschen(64, 48, QImage::Format_RGB32);
    uint32_t s = 7;
    for (int y = 0; y < rauschen.height(); ++y)
        for (int x = 0; x < rauschen.width(); ++x) {
            s = s * 1103515245u + 12345u;
            rauschen.setPixel(x, y, qRgb(int(s >> 24), int(s >> 16) & 255, (x * y) & 255));
        }
    QImage durchscheinend(16, 8, QImage::Format_ARGB32);
    durchscheinend.fill(QColor(0, 0, 255, 100));
    const std::pair<const char*, QImage> faelle[] = {
        {"deckend", rauschen}, {"grau", rauschen.convertToFormat(QImage::Format_Grayscale8)},
        {"durchscheinend", durchscheinend}};
    for (const auto& [name, neu] : faelle) {
        SCOPED_TRACE(name);
        bitmap_bild_ersetzen(bild, neu);
        const QImage zuerst = bild_von(bild).convertToFormat(QImage::Format_RGB32);
        Tbilddaten* d = bild_datensatz(bild);
        ASSERT_NE(d, nullptr);
        d->zwischenbild = QImage();
        d->zwischenbild_gueltig = 0;
        const QImage gelesen = bild_von(bild).convertToFormat(QImage::Format_RGB32);
        EXPECT_EQ(zuerst, gelesen);
        if (!neu.hasAlphaChannel()) {
            EXPECT_EQ(gelesen, neu.convertToFormat(QImage::Format_RGB32));
        }
    }
}

// The tools through their stage handlers, in view pixels (world = view * 2 + (100, 50)).
TEST_F(Bildelement, WerkzeugeAmBild)
{
    tools::bildwerkzeuge_anmelden();
    auto& f = model::werkzeugfamilie(Tfamilie::bilder);
    const QImage leer = bildschirm.copy();
    auto starten = [](int nummer) {
        pw.funktionsnummer = int16_t(nummer);
        pw.klickstufe1 = 1, pw.klickstufe2 = pw.klickstufe3 = 0;
        pw.polygonpunktanzahl = 0;
    };
    auto stufe = [] { return pw.klickstufe1 ? 1 : pw.klickstufe2 ? 2 : pw.klickstufe3 ? 3 : 0; };

    // Beside the picture nothing happens.
    starten(fnr::bitmap_horizontal_spiegeln);
    const int32_t vorher = pw.objektanzahl;
    f.klick[1]({150, 100});
    EXPECT_EQ(pw.objektanzahl, vorher);
    // On it the content is mirrored at once.
    f.klick[1]({10, 10});
    EXPECT_EQ(bild_von(aktuelles_bild()).pixel(39, 0) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(stufe(), 1);

    // Cropping: press on the picture, rubber band, second corner.
    starten(fnr::bitmap_beschneiden);
    f.klick[1]({10, 5});   // world (120, 60)
    ASSERT_EQ(stufe(), 3);
    f.bewegung[3](25, 12);
    EXPECT_NE(bildschirm, leer);
    f.bewegung[3](30, 15);
    f.klick[3]({30, 15});  // world (160, 80)
    EXPECT_EQ(bildschirm, leer) << "the rubber band is erased";
    EXPECT_EQ(stufe(), 1);
    EXPECT_EQ(bild_von(aktuelles_bild()).size(), QSize(20, 10));

    // Masking: a triangle, closed by Escape, at the slider's transparency.
    tools::bildwerkzeugwerte.maskenstufe = 20;
    starten(fnr::bitmap_maskieren);
    f.klick[1]({10, 5});
    f.klick[2]({20, 5});
    f.bewegung[2](15, 12);
    f.klick[2]({10, 14});
    f.bewegung[2](12, 12);
    f.abbruch();
    EXPECT_EQ(bildschirm, leer);
    EXPECT_EQ(stufe(), 1);
    const int32_t p = aktuelles_bild();
    ASSERT_TRUE(bitmap_alphakanal_pruefen(p));
    const QImage a = bitmap_alphakanal_lesen(p);
    EXPECT_EQ(qGray(a.pixel(1, 1)), 0);
    EXPECT_EQ(qGray(a.pixel(18, 8)), 255);

    // A click on the first vertex closes the polygon: the picture is cut to it.
    starten(fnr::bitmap_polygonal_beschneiden);
    const QSize vorher_groesse = bild_von(aktuelles_bild()).size();
    f.klick[1]({10, 5});
    f.klick[2]({20, 5});
    f.bewegung[2](15, 10);
    f.klick[2]({10, 14});
    f.klick[2]({11, 6});
    EXPECT_EQ(bildschirm, leer);
    EXPECT_EQ(stufe(), 1);
    const QSize danach = bild_von(aktuelles_bild()).size();
    EXPECT_LT(danach.width(), vorher_groesse.width());
    EXPECT_NEAR(danach.width(), 10, 1);   // 10 view pixels = 20 world units = 10 picture pixels
    EXPECT_NEAR(danach.height(), 9, 1);

    // Escape with fewer than three vertices drops the polygon.
    starten(fnr::bitmap_polygonal_beschneiden);
    const int32_t anzahl = pw.objektanzahl;
    f.klick[1]({10, 5});
    f.klick[2]({20, 5});
    f.abbruch();
    EXPECT_EQ(pw.objektanzahl, anzahl);
    EXPECT_EQ(pw.polygonpunktanzahl, 0);
    EXPECT_EQ(stufe(), 1);
}

// Outlines of the dark parts: a square, a frame with its hole, two squares
// touching at a corner; bright, clear and empty pictures give none.
TEST(Vektorisieren, UmrisseDerDunklenFlaechen)
{
    auto bild = [](int w, int h, const std::vector<QRect>& dunkel, const std::vector<QRect>& hell = {}) {
        QImage i(w, h, QImage::Format_RGB32);
        i.fill(Qt::white);
        for (const QRect& r : dunkel)
            for (int y = r.top(); y <= r.bottom(); ++y)
                for (int x = r.left(); x <= r.right(); ++x) i.setPixel(x, y, qRgb(20, 20, 20));
        for (const QRect& r : hell)
            for (int y = r.top(); y <= r.bottom(); ++y)
                for (int x = r.left(); x <= r.right(); ++x) i.setPixel(x, y, qRgb(250, 250, 250));
        return i;
    };
    struct Fall {
        const char* name;
        QImage bild;
        std::vector<int> ecken;  // corners of each closed outline
    };
    const Fall faelle[] = {
        {"Quadrat", bild(10, 10, {QRect(2, 3, 4, 4)}), {4}},
        {"Rahmen mit Loch", bild(10, 10, {QRect(1, 1, 8, 8)}, {QRect(3, 3, 4, 4)}), {4, 4}},
        {"L-Form", bild(10, 10, {QRect(0, 0, 2, 6), QRect(0, 4, 6, 2)}), {6}},
        {"hell", bild(10, 10, {}), {}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const auto u = tools::umrisslinien(f.bild, QImage());
        std::vector<int> ecken;
        for (const QPolygonF& p : u) {
            EXPECT_EQ(p.first(), p.last());
            ecken.push_back(int(p.size()) - 1);
        }
        std::sort(ecken.begin(), ecken.end());
        EXPECT_EQ(ecken, f.ecken);
    }
    const auto q = tools::umrisslinien(bild(10, 10, {QRect(2, 3, 4, 4)}), QImage());
    ASSERT_EQ(q.size(), 1u);
    EXPECT_EQ(q[0].boundingRect(), QRectF(2, 3, 4, 4));
    // A dark part that the alpha picture makes clear has no outline.
    QImage klar(10, 10, QImage::Format_Grayscale8);
    klar.fill(0);
    EXPECT_TRUE(tools::umrisslinien(bild(10, 10, {QRect(2, 3, 4, 4)}), klar).empty());
}

TEST_F(Bildelement, VektorisierenFuegtLinienInEinemSchrittHinzu)
{
    // A dark square of 4 x 4 pixels at (2, 2) in a 40 x 20 picture on 80 x 40 world units.
    QImage i(40, 20, QImage::Format_RGB32);
    i.fill(Qt::white);
    for (int y = 2; y < 6; ++y)
        for (int x = 2; x < 6; ++x) i.setPixel(x, y, qRgb(0, 0, 0));
    bitmap_bild_ersetzen(bild, i);
    waehlen();
    const int32_t vorher = pw.objektanzahl;
    ASSERT_EQ(tools::bild_vektorisieren(), 4);
    ASSERT_EQ(pw.objektanzahl, vorher + 4);
    double minx = 1e9, miny = 1e9, maxx = -1e9, maxy = -1e9;
    for (int32_t p = vorher + 1; p <= pw.objektanzahl; ++p) {
        ASSERT_EQ(objektart_lesen(p), art_linie);
        EXPECT_TRUE(objekt_aktuell(p));
        double x1, y1, x2, y2;
        linienendpunkte_lesen(p, x1, y1, x2, y2);
        minx = std::min({minx, x1, x2}), maxx = std::max({maxx, x1, x2});
        miny = std::min({miny, y1, y2}), maxy = std::max({maxy, y1, y2});
    }
    EXPECT_NEAR(minx, 104, 1e-9);
    EXPECT_NEAR(maxx, 112, 1e-9);
    EXPECT_NEAR(miny, 54, 1e-9);
    EXPECT_NEAR(maxy, 62, 1e-9);
    EXPECT_TRUE(objekt_aktuell(bild));  // the picture stays
    schritt_zurueck();
    for (int32_t p = vorher + 1; p <= pw.objektanzahl; ++p) EXPECT_FALSE(objekt_aktuell(p));

    // A white picture has nothing to convert: a message, nothing added.
    i.fill(Qt::white);
    bitmap_bild_ersetzen(bild, i);
    const int32_t danach = pw.objektanzahl;
    EXPECT_EQ(tools::bild_vektorisieren(), 0);
    EXPECT_EQ(pw.objektanzahl, danach);
    ASSERT_EQ(meldungen.size(), 1u);
    // A chequerboard is no line drawing: refused with a message.
    QImage schach(300, 300, QImage::Format_RGB32);
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 300; ++x) schach.setPixel(x, y, (x + y) % 2 ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
    bitmap_bild_ersetzen(bild, schach);
    EXPECT_EQ(tools::bild_vektorisieren(), 0);
    EXPECT_EQ(pw.objektanzahl, danach);
    ASSERT_EQ(meldungen.size(), 2u);
    EXPECT_TRUE(meldungen[1].text.contains(QStringLiteral("zu viele Umrisse")));
}
