// Writing the selection as a symbol file: what the reader makes of it again,
// what is left out, and a failed write.

#include <QFile>

#include "files/symboldatei.h"
#include "model/attribute.h"
#include "model/auswahl.h"
#include "model/bemassung.h"
#include "model/elementzugriff.h"
#include "model/objektspeicher.h"
#include "model/programmwerte.h"
#include "platform/canvas.h"
#include "platform/canvas_wmf.h"
#include "platform/zustand.h"
#include "test_zeichnungsdatei_hilfen.h"
#include "testumgebung.h"

using model::pw;

namespace {

// Fixture for tests that build elements in the object store, turn the selection into symbol bytes,
// empty the store and load the bytes again in the same process. Input mostly travels through the
// global pw: current pen, line style, point arrays and names are set there first, then the add
// call picks them up. The order of the statements is therefore part of each test.
class SymbolSchreiben : public Testumgebung {
protected:
    void SetUp() override
    {
        Testumgebung::SetUp();
        model::objektspeicher_initialisieren();
        model::schritte_zuruecksetzen();
        pw.aktuelle_ebene = 1;
        pw.aktuelle_unterebene = 1;
        pw.zoomfaktor = 1;
        pw.versatz_x = pw.versatz_y = 0;
        pw.massstab = 50;
        pw.blattbreite = 420;
        pw.blatthoehe = 297;
        // Distinct pens and patterns map back onto themselves.
        for (int i = 1; i <= model::stiftanzahl; ++i) pw.stiftbreiten[size_t(i)] = i * 1000;
        // Gives each section its own byte value: row 1 holds 13 to 24, row 2 holds 25 to 36, and
        // row 20 ends at 252, which still fits uint8_t. Larger ranges for k or m would wrap and
        // create duplicates.
        for (int k = 1; k <= 20; ++k)
            for (int m = 1; m <= 12; ++m) pw.komplexmuster_abschnitte[size_t(k)][size_t(m)] = uint8_t(k * 12 + m);
    }
    // Marks the element at pw.einfuegeposition with the current undo step and clears its undo
    // swap. It must follow each add call directly, because the next add moves the insert position
    // on.
    static void stempeln()
    {
        model::undoschritt_setzen(pw.einfuegeposition, pw.undoschritt);
        model::undotausch_setzen(pw.einfuegeposition, 0);
    }
    // Empties only the object store and the steps. Textures, current pen and dimension settings
    // are not touched here, so a test that needs them changed before loading sets them itself.
    static void neu()
    {
        model::objektspeicher_initialisieren();
        model::schritte_zuruecksetzen();
    }
};

// Builds ten selected elements and one unselected line. After loading, the elements are looked up
// by their number from 1 to 10, so inserting or reordering an add call shifts the numbers used in
// the checks below.
TEST_F(SymbolSchreiben, RundlaufDerElementeUmDieEckeDerAuswahl)
{
    model::schritt_beginnen();
    // The group start takes its name from pw, so the name has to be there before the call; element
    // 1 is later expected to carry it.
    pw.gruppenname = QStringLiteral("Tisch.DRS");
    model::gruppenanfang_hinzufuegen();
    stempeln();
    pw.aktueller_stift = 5;
    pw.aktueller_linienstil = 13;
    model::linie_hinzufuegen(0x0000FF, 110, 220, 150, 240);
    stempeln();
    // The insert position still points at the line, since nothing has been added after it. The
    // line ends would land on another element if this moved below the arc.
    model::linienenden_setzen(pw.einfuegeposition, 3, 5);
    pw.aktueller_stift = 2;
    pw.aktueller_linienstil = -1;
    model::bogen_hinzufuegen(0x00FF00, 130, 230, 10, 5, 0, 90, 30);
    stempeln();
    // The arc's number is kept because a whole series of area attributes is set on it by index.
    const int32_t bogen = pw.einfuegeposition;
    model::schraffurname_setzen(bogen, QStringLiteral("Ziegel"));
    model::schraffurwinkel_setzen(bogen, 45);
    model::flaechenrand_setzen(bogen, 1);
    model::schraffurfarbe_setzen(bogen, 0x123456);
    model::transparenz_setzen(bogen, 40);
    QImage holz(16, 16, QImage::Format_RGB32);
    holz.fill(QColor(120, 80, 40));
    // Two textures are on hand but only the second is used by the arc. The unused first one shows
    // that the writer picks by use and does not copy the list.
    pw.bildtexturbilder = {QImage(4, 4, QImage::Format_RGB32), holz};
    pw.bildtexturnamen = {QStringLiteral("Zu schmal.PNG"), QStringLiteral("Holz.PNG")};
    pw.texturanzahl = 2;
    model::texturparameter_setzen(bogen, 2, 80, 5);
    pw.aktueller_linienstil = 1;
    // The input arrays are filled from index 1, whereas the polygon record read back later counts
    // its points from 0.
    pw.polygonpunkte_x[1] = 100, pw.polygonpunkte_y[1] = 200;
    pw.polygonpunkte_x[2] = 160, pw.polygonpunkte_y[2] = 200;
    pw.polygonpunkte_x[3] = 160, pw.polygonpunkte_y[3] = 250;
    pw.polygonpunktanzahl = 3;
    model::polygon_hinzufuegen(0xAA);
    stempeln();
    // The spline reuses the three points still in the arrays. The count is set again so the call
    // does not depend on what the polygon call left in it.
    pw.polygonpunktanzahl = 3;
    model::spline_hinzufuegen(0xBB);
    stempeln();
    model::splinedefinition_setzen(pw.einfuegeposition, 1);
    model::bezier_hinzufuegen(0xCC, 100, 200, 110, 210, 120, 230, 140, 250);
    stempeln();
    model::text_hinzufuegen(QStringLiteral("Tür"), QStringLiteral("Arial"), 120, 230, 3.5f, 100, 15, 1, 0, 1, 7, 8,
                            9, 0xDD);
    stempeln();
    pw.fliesstext_zeilen[1] = QStringLiteral("Erste");
    // Each format string is as long as its line: five characters for "Erste", six for "Zweite".
    pw.fliesstext_formate[1] = QStringLiteral("01234");
    pw.fliesstext_zeilen[2] = QStringLiteral("Zweite");
    pw.fliesstext_formate[2] = QStringLiteral("000000");
    model::fliesstext_hinzufuegen(QStringLiteral("Arial"), 2, 105, 205, 60, 2.5f, 10, 1, 0xEE, 0x11, 2, 3, 4, 120);
    stempeln();
    // The dimension takes its font from the current settings when it is added. Setting them to
    // another font before loading later separates the stored font from the current one.
    pw.bemassungseinstellungen.schriftname = QStringLiteral("Courier New");
    pw.masstext = QStringLiteral("1,20");
    // The eight coordinates are four points in order: (100,260), (150,260), (100,270) and
    // (150,270). The checks below pick the x of the second and the y of the fourth.
    ASSERT_TRUE(model::bemassung_hinzufuegen(1, 0x77, 100, 260, 150, 260, 100, 270, 150, 270, 0, 0));
    stempeln();
    model::bemassung_vortext_nachtext_setzen(pw.einfuegeposition, QStringLiteral("ca."), QString(), 1, 0);
    model::gruppenende_hinzufuegen();
    stempeln();
    // Not selected: not written.
    model::schritt_beginnen();
    model::linie_hinzufuegen(0, 0, 0, 5, 5);
    stempeln();
    const int32_t fremd = pw.einfuegeposition;
    // The order matters: mark everything, take the mark off the foreign line, evaluate, and only
    // then read the frame. With the line from 0,0 still counted, the frame corner would not lie at
    // the symbol's own elements.
    model::alle_objekte_auswaehlen(pw.funktionsnummer);
    model::auswahlmarke_setzen(fremd, 0);
    model::auswahl_auswerten();
    const double ox = pw.auswahlrahmen.min_x, oy = pw.auswahlrahmen.min_y;

    // Starts at -1 so that the expected 0 proves the writer has set the count.
    int ausgelassen = -1;
    const QByteArray daten = files::symboldaten_erzeugen(&ausgelassen);
    EXPECT_EQ(ausgelassen, 0);
    // The first byte, 13, equals the number of characters that follow, giving 14 bytes in all. The
    // literal is split because D is a hex digit: written in one piece, the escape would swallow
    // it.
    EXPECT_EQ(daten.left(14), QByteArray("\x0D" "Dralmin850Sym"));

    // What the reader makes of it, on a fresh drawing.
    neu();
    // A drawing without textures: the symbol brings its own.
    pw.bildtexturbilder.clear();
    pw.bildtexturnamen.clear();
    pw.texturanzahl = 0;
    // Pen and line style now differ from those of the line (5 and 13) and the arc (2 and -1), so
    // the values checked below can only come from the symbol data.
    pw.aktueller_stift = 1;
    pw.aktueller_linienstil = 1;
    pw.bemassungseinstellungen.schriftname = QStringLiteral("Arial");
    const QString schrift_vorher = pw.bemassungseinstellungen.schriftname;
    ASSERT_TRUE(files::symboldaten_laden(daten, QStringLiteral(".DRS")));
    EXPECT_TRUE(meldungen.empty());
    // The 50 is the scale set in SetUp, carried over through the symbol data.
    EXPECT_DOUBLE_EQ(files::symbolwerte.alter_ebenenmassstab, 50);
    // Eleven elements were in the store; the unselected line is the one missing.
    ASSERT_EQ(pw.objektanzahl, 10);
    EXPECT_EQ(model::objektart_lesen(1), model::art_gruppenanfang);
    EXPECT_EQ(model::gruppenname_lesen(1), QStringLiteral("Tisch.DRS"));
    EXPECT_EQ(model::objektart_lesen(10), model::art_gruppenende);

    const auto* l = model::linie_datensatz(2);
    ASSERT_NE(l, nullptr);
    // Coordinates come back relative to the minimum corner of the selection frame. The comparison
    // is exact, without tolerance, so the values must survive the round trip as full doubles.
    EXPECT_EQ(std::vector<double>({l->x1, l->y1, l->x2, l->y2}),
              std::vector<double>({110 - ox, 220 - oy, 150 - ox, 240 - oy}));
    EXPECT_EQ(l->farbe, TColor(0x0000FF));
    EXPECT_EQ(l->stift, 5);
    EXPECT_EQ(l->linienstil, 13);
    EXPECT_EQ(l->linienanfang, 3);
    EXPECT_EQ(l->linienende, 5);

    const auto* b = model::bogen_datensatz(3);
    ASSERT_NE(b, nullptr);
    EXPECT_DOUBLE_EQ(b->mx, 130 - ox);
    EXPECT_DOUBLE_EQ(b->ry, 5);
    EXPECT_FLOAT_EQ(b->drehwinkel, 30);
    EXPECT_EQ(b->linienstil, -1);
    EXPECT_EQ(b->stift, 2);
    EXPECT_EQ(b->schraffur.schraffurname, QStringLiteral("Ziegel"));
    EXPECT_FLOAT_EQ(b->schraffur.schraffurwinkel, 45);
    EXPECT_EQ(b->schraffur.rand, 1);
    EXPECT_EQ(b->schraffur.schraffurfarbe, TColor(0x123456));
    EXPECT_EQ(b->schraffur.transparenz, 40);
    // Texture numbers count from 1 and are assigned anew: the arc had number 2, but only its
    // texture travelled along, so it is now number 1, at list index 0.
    EXPECT_EQ(b->schraffur.texturnummer, 1);
    EXPECT_EQ(b->schraffur.texturfaktor, 80);
    EXPECT_EQ(b->schraffur.texturwert, 5);
    ASSERT_EQ(pw.texturanzahl, 1);
    EXPECT_EQ(pw.bildtexturnamen[0], QStringLiteral("Holz.PNG"));
    EXPECT_EQ(pw.bildtexturbilder[0].pixelColor(3, 3), QColor(120, 80, 40));

    const auto* p = model::polygon_datensatz(4);
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(p->anzahl, 3);
    // Index 2 is the third point here, entered as (160,250) at input index 3.
    EXPECT_DOUBLE_EQ(p->x[2], 160 - ox);
    EXPECT_DOUBLE_EQ(p->y[2], 250 - oy);
    const auto* sp = model::polygon_datensatz(5);
    ASSERT_NE(sp, nullptr);
    EXPECT_EQ(model::objektart_lesen(5), model::art_spline);
    EXPECT_EQ(sp->splinedefinition, 1);
    const auto* k = model::bezier_datensatz(6);
    // One coordinate from each of the four control points is enough to reveal swapped or skipped
    // points.
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(std::vector<double>({k->x0, k->y1, k->x2, k->y3}),
              std::vector<double>({100 - ox, 210 - oy, 120 - ox, 250 - oy}));
    const auto* t = model::text_datensatz(7);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->text, QStringLiteral("Tür"));
    EXPECT_FLOAT_EQ(t->winkel, 15);
    EXPECT_EQ(t->stilbytes, (std::array<uint8_t, 3>{7, 8, 9}));
    EXPECT_EQ(t->farbe, TColor(0xDD));
    const auto* ft = model::fliesstext_datensatz(8);
    ASSERT_NE(ft, nullptr);
    EXPECT_DOUBLE_EQ(ft->x, 105 - ox);
    // Lines and formats keep counting from 1 in the record too, unlike the polygon points.
    ASSERT_EQ(ft->zeilenanzahl, 2);
    EXPECT_EQ(ft->zeilen[2], QStringLiteral("Zweite"));
    EXPECT_EQ(ft->formate[1], QStringLiteral("01234"));
    EXPECT_EQ(ft->ausrichtung, 1);
    EXPECT_EQ(ft->farbe, TColor(0xEE));
    EXPECT_EQ(ft->farbe2, TColor(0x11));
    EXPECT_EQ(ft->effekt3d_tiefe, 4);
    EXPECT_EQ(ft->zeilenabstand, 120);
    EXPECT_FLOAT_EQ(ft->winkel, 10);
    const auto* m = model::bemassung_datensatz(9);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->masstyp, 1);
    EXPECT_DOUBLE_EQ(m->masspunkt2_x, 150 - ox);
    EXPECT_DOUBLE_EQ(m->masspunkt4_y, 270 - oy);
    // Expected as plain 0 and not 0 - ox: a zero text position is not shifted along with the
    // measured points.
    EXPECT_EQ(m->textposition_x, 0);
    EXPECT_EQ(m->stil.schriftname, QStringLiteral("Courier New"));
    EXPECT_EQ(m->vortext, QStringLiteral("ca."));
    EXPECT_EQ(m->farbe, TColor(0x77));
    // The reader leaves the current dimension font as it was.
    EXPECT_EQ(pw.bemassungseinstellungen.schriftname, schrift_vorher);
}

// Goes through a real file instead of a byte array. All three elements start at (10,10), so the
// checks can use plain numbers: the gradient's second point at x = 50 comes back as 40.
TEST_F(SymbolSchreiben, VorschauFuerDenKatalogUndAusgelasseneElemente)
{
    model::schritt_beginnen();
    model::linie_hinzufuegen(0, 10, 10, 50, 30);
    stempeln();
    pw.polygonpunkte_x[1] = 10, pw.polygonpunkte_y[1] = 10;
    pw.polygonpunkte_x[2] = 50, pw.polygonpunkte_y[2] = 10;
    pw.polygonpunkte_x[3] = 50, pw.polygonpunkte_y[3] = 30;
    pw.polygonpunktanzahl = 3;
    model::verlauf_hinzufuegen(1, 0xFF, 0xFF00, 0, 0);
    stempeln();
    platform::Canvas rec(std::make_unique<platform::WmfZiel>(40, 20, 400, 200), platform::Zielart::metafile);
    rec.rechteck(1, 1, 39, 19);
    // Three corners are passed: (10,10), (20,10) and (10,20). The second is read back as p1, hence
    // p1x = 20 - 10 = 10.
    model::metafile_hinzufuegen(0, platform::wmf_datei(rec), 10, 10, 20, 10, 10, 20);
    stempeln();
    model::alle_objekte_auswaehlen(pw.funktionsnummer);
    model::auswahl_auswerten();
    const QString ziel = pfad(QStringLiteral("Teil.DRS"));
    int ausgelassen = 0;
    ASSERT_TRUE(files::symboldatei_speichern(ziel, &ausgelassen));
    EXPECT_EQ(ausgelassen, 0);
    QFile datei(ziel);
    ASSERT_TRUE(datei.open(QIODevice::ReadOnly));
    const QByteArray daten = datei.readAll();
    datei.close();
    neu();
    ASSERT_TRUE(files::symboldaten_laden(daten, QStringLiteral(".DRS")));
    ASSERT_EQ(pw.objektanzahl, 3);
    const auto* mf = model::metafile_datensatz(3);
    ASSERT_NE(mf, nullptr);
    EXPECT_EQ(mf->bild, platform::wmf_datei(rec));
    EXPECT_DOUBLE_EQ(mf->p1x, 10);
    const auto* v = model::polygon_datensatz(2);
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(model::objektart_lesen(2), model::art_verlauf);
    EXPECT_EQ(v->farbe2, TColor(0xFF00));
    ASSERT_EQ(v->anzahl, 3);
    EXPECT_DOUBLE_EQ(v->x[1], 40);
    // The preview is read from the saved file, independent of the elements now in the store.
    const QImage vorschau = files::symbolvorschau_lesen(ziel);
    ASSERT_FALSE(vorschau.isNull());
    EXPECT_EQ(vorschau.size(), QSize(64, 64));

    // A write that fails leaves the old file whole.
    model::alle_objekte_auswaehlen(pw.funktionsnummer);
    model::auswahl_auswerten();
    QFile f(ziel);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The bytes of the successful save are kept as the reference for the failed one.
    const QByteArray alt = f.readAll();
    f.close();
    {
        // The limit lives only inside this block, so it is gone before the file is read again for
        // comparison.
        Tgroessengrenze grenze(100);
        QString grund;
        EXPECT_FALSE(files::symboldatei_speichern(ziel, nullptr, &grund));
    }
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), alt);

    // Without a selection nothing is written.
    model::auswahl_aufheben_ohne_neuzeichnen();
    // Clearing the marks is followed by a new evaluation, just as after setting them, so that the
    // writer sees the empty selection.
    model::auswahl_auswerten();
    EXPECT_FALSE(files::symboldatei_speichern(pfad(QStringLiteral("leer.DRS"))));
    EXPECT_FALSE(QFile::exists(pfad(QStringLiteral("leer.DRS"))));
}

TEST_F(SymbolSchreiben, BilderMitAlphakanal)
{
    model::schritt_beginnen();
    // Five pixels wide: the rows are widened to a multiple of four.
    QImage bild(5, 3, QImage::Format_RGB32);
    bild.fill(QColor(10, 200, 30));
    ASSERT_TRUE(model::bitmap_hinzufuegen(0, bild, 100, 100, 150, 100, 100, 130, 0));
    stempeln();
    // The number is kept because the second picture will move the insert position.
    const int32_t p = pw.einfuegeposition;
    // The alpha image has the same 5 by 3 size as the picture it belongs to.
    QImage alpha(5, 3, QImage::Format_Grayscale8);
    alpha.fill(128);
    model::bitmap_alphakanal_setzen(p, alpha);
    // A turned picture goes as a parallelogram.
    ASSERT_TRUE(model::bitmap_hinzufuegen(0, bild, 200, 100, 240, 130, 170, 140, 0));
    stempeln();
    model::alle_objekte_auswaehlen(pw.funktionsnummer);
    model::auswahl_auswerten();
    const double ox = pw.auswahlrahmen.min_x, oy = pw.auswahlrahmen.min_y;
    int ausgelassen = -1;
    const QByteArray daten = files::symboldaten_erzeugen(&ausgelassen);
    EXPECT_EQ(ausgelassen, 0);
    neu();
    ASSERT_TRUE(files::symboldaten_laden(daten, QStringLiteral(".DRS")));
    ASSERT_EQ(pw.objektanzahl, 2);
    const auto* a = model::bild_datensatz(1);
    const auto* b = model::bild_datensatz(2);
    ASSERT_TRUE(a && b);
    EXPECT_DOUBLE_EQ(a->p1x, 150 - ox);
    EXPECT_DOUBLE_EQ(a->p2y, 130 - oy);
    EXPECT_TRUE(model::bitmap_alphakanal_pruefen(1));
    EXPECT_EQ(model::bitmap_alphakanal_lesen(1).pixelColor(1, 1).red(), 128);
    QImage zurueck;
    uint8_t transparent = 0;
    model::bitmap_bild_lesen(1, zurueck, transparent);
    // Width 5 has become 8, the next multiple of four; the height stays 3. Column 4, checked next,
    // is the last one of the original picture.
    ASSERT_EQ(zurueck.size(), QSize(8, 3));
    EXPECT_EQ(zurueck.pixelColor(4, 1), QColor(10, 200, 30));
    // The second picture's corners are (200,100), (240,130) and (170,140). Its edges (40,30) and
    // (-30,40) are perpendicular and both 50 long, so this is a true rotation.
    EXPECT_DOUBLE_EQ(b->p1y, 130 - oy);
    EXPECT_DOUBLE_EQ(b->p2x, 170 - ox);
    // The alpha channel must stay with the first picture and not spread to the one after it.
    EXPECT_FALSE(model::bitmap_alphakanal_pruefen(2));
}

// The sample drawing with every kind and attribute, selected whole, written
// as a symbol and read into a fresh program of the same installation (pens
// and line patterns): every element comes back with its own fields.
class SymbolRundlauf : public Zeichnungsdateitest {
protected:
    // Resets all registered state and runs the fixture setup again in the middle of a test.
    // Whatever is needed afterwards has to be copied out first.
    void neu_starten()
    {
        platform::alle_zustaende_zuruecksetzen();
        SetUp();
    }
};

TEST_F(SymbolRundlauf, EveryKindAndAttributeComesBackFieldByField)
{
    using namespace model;
    beispielzeichnung();
    auto& p = pw;
    p.zoomfaktor = 1;
    // Areas whose background the next spline must not take: a spline
    // without fill after a polygon with background, a hatched one after
    // another, and a hatched one whose own background differs from both.
    attribute(1, 1, 2, -1);
    p.dateizugriff = 1;
    // In each round the polygon gets background 0x123456 and the spline the row's own values: the
    // same colour without fill, another colour hatched, no background hatched, and a third colour
    // hatched.
    for (const auto& [hintergrund, farbe, fuellung] :
         {std::tuple{1, 0x123456, false}, {1, 0x654321, true}, {0, 0, true}, {1, 0xABCDEF, true}}) {
        p.hintergrund_neu = 1;
        p.hintergrundfarbe_neu = 0x123456;
        attribute(1, 1, 2, -1);
        punkte({200, 200, 260, 200, 260, 240, 200, 200});
        polygon_hinzufuegen(0x00AA00);
        // In this fixture stempeln() returns the number of the element it marks, so marking and
        // fetching the record happen in one expression. Both branches for the spline below call it
        // exactly once.
        polygon_datensatz(stempeln())->schraffur.schraffurname = QStringLiteral("Beton()87654321");
        p.hintergrund_neu = uint8_t(hintergrund);
        p.hintergrundfarbe_neu = TColor(farbe);
        attribute(1, 1, 3, fuellung ? -2 : 2);
        punkte({210, 210, 250, 230, 220, 235});
        spline_hinzufuegen(0x0000AA);
        if (fuellung) polygon_datensatz(stempeln())->schraffur.schraffurname = QStringLiteral("Ziegel()12345678");
        else stempeln();
    }
    p.dateizugriff = 0;
    // An angle dimension keeps two lengths as its fourth point; pens and
    // the "M" switch of its own.
    attribute(1, 1, 0, 1);
    // The 20 and 0 are the two lengths, standing where the type 1 dimension of the first test has
    // its fourth point.
    bemassung_hinzufuegen(10, 0x0000AA, 300, 300, 340, 300, 330, 270, 20, 0, 320, 290);
    {
        auto& m = *bemassung_datensatz(stempeln());
        m.stil.stift_masslinie = 7;
        m.stil.stift_hilfslinie = 8;
        m.stil.zeichen_m = 0;
    }
    alle_objekte_auswaehlen(p.funktionsnummer);
    auswahl_auswerten();
    const double ox = p.auswahlrahmen.min_x, oy = p.auswahlrahmen.min_y;
    // With a frame corner at zero, a forgotten shift would go unnoticed, so the test insists on a
    // real offset in both directions.
    ASSERT_TRUE(ox != 0 && oy != 0);
    const int32_t anzahl = p.einfuegeposition;
    // The copy, the element count, the pens and the patterns must be taken before the restart,
    // which discards the originals.
    const Tobjektspeicher vorher = objektspeicher_kopie(speicher);
    const auto stifte = p.stiftbreiten;
    const auto muster = p.komplexmuster_abschnitte;
    int ausgelassen = -1;
    const QByteArray daten = files::symboldaten_erzeugen(&ausgelassen);
    EXPECT_EQ(ausgelassen, 0);

    neu_starten();
    // Pens and patterns go back in before loading, so that the reader finds the same tables the
    // writer used.
    p.stiftbreiten = stifte;
    p.komplexmuster_abschnitte = muster;
    // Loaded elements are expected on the current layer and sublayer, whatever they had before.
    // The values 2 and 5 match the pair returned by the comparison rule below.
    p.aktuelle_ebene = 2;
    p.aktuelle_unterebene = 5;
    // Current dimension settings that differ from every dimension's own.
    p.bemassungseinstellungen.stift_masslinie = 1;
    p.bemassungseinstellungen.stift_hilfslinie = 1;
    p.bemassungseinstellungen.zeichen_m = 0;
    p.masstext_fest = 0;
    p.kotendarstellung_neu = 0;
    ASSERT_TRUE(files::symboldaten_laden(daten, QStringLiteral(".DRS")));
    EXPECT_TRUE(meldungen.empty());
    Tvergleichsregeln r;
    r.lage = [](uint8_t, uint8_t) { return std::pair<uint8_t, uint8_t>(2, 5); };
    // The frame corner is the offset between the old and the new coordinates; the comparison needs
    // it to match the copy with the loaded elements.
    r.dx = ox;
    r.dy = oy;
    r.symboldatei = true;
    elemente_gleich(vorher, anzahl, r);
}

} // namespace
