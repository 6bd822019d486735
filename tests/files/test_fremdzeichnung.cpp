// ZKX and DVG drawings: files written field by field after the formats'
// record tables and read back element by element; sheet, pen, layer, unit
// and font mapping; merging; broken files and numbers under other locales.

#include "test_fremdzeichnung_hilfen.h"
#include "files/dateiwerte.h"
#include "test_zeichnungsdatei_hilfen.h"

#include <QImage>
#include <QLoggingCategory>
#include <clocale>
#include <cmath>
#include <limits>

#include "files/einheiten.h"
#include "files/fremdzeichnung.h"
#include "model/gruppen.h"
#include "platform/stringtabelle.h"

using namespace model;
using namespace testdateien;

namespace {

// Expected once a file has been recognised and a later part of it fails; the text below is for a
// wrong signature or an empty file. Both are compared as part of a reported message, so they must
// follow the readers' wording.
const QString defekt_text = QStringLiteral("Die gewählte Datei ist defekt und kann nicht verwendet werden.");
const QString keine_zeichnung = QStringLiteral("Datei enthält keine gültige Zeichnung oder ist defekt!");

// Fixture for both foreign formats. A test for refused files calls bestand, then the reader, then
// bestand_unveraendert, which checks a sample of what bestand had set. The helpers wx and wy turn
// file millimetres into world coordinates, and meldungen_mit counts the messages holding a given
// text.
class Fremdzeichnung : public Zeichnungsdateitest {
protected:
    void SetUp() override
    {
        Zeichnungsdateitest::SetUp();
        pw.weltbreite = 3000;
        pw.welthoehe = 2000;
    }
    // A drawing in memory a refused file must leave alone.
    void bestand()
    {
        pw.zoomfaktor = 1;
        pw.ebenennamen[1] = QStringLiteral("Bestand");
        pw.unterebenennamen[1][1] = QStringLiteral("Unterebene 1");
        pw.aktuelle_ebene = 1;
        pw.aktuelle_unterebene = 1;
        pw.blattbreite = 594;
        pw.blatthoehe = 420;
        pw.stiftbreiten[1] = 1234;
        schritt_beginnen();
        linie_hinzufuegen(0x10, 1, 2, 3, 4);
        stempeln();
        // Set only after the line has been stored at zoom 1. A refused read has to leave zoom 0.5
        // and this colour behind, which bestand_unveraendert looks for.
        pw.zoomfaktor = 0.5;
        pw.linienfarbe = 0x123456;
        pw.aktueller_linienstil = 300;
        pw.aktueller_stift = 7;
        // Messages collected so far are dropped, so that later counts cover the read alone.
        meldungen.clear();
    }
    void bestand_unveraendert()
    {
        EXPECT_EQ(pw.objektanzahl, 1);
        EXPECT_EQ(pw.einfuegeposition, 1);
        // A failing ASSERT leaves only this helper; the calling test goes on with its next
        // statement.
        ASSERT_NE(linie_datensatz(1), nullptr);
        EXPECT_EQ(linie_datensatz(1)->x2, 3);
        EXPECT_EQ(pw.ebenennamen[1], QStringLiteral("Bestand"));
        EXPECT_EQ(pw.blattbreite, 594);
        EXPECT_EQ(pw.stiftbreiten[1], 1234);
        EXPECT_EQ(pw.zoomfaktor, 0.5);
        EXPECT_EQ(pw.linienfarbe, TColor(0x123456));
    }
    // Returns a count rather than a yes or no, so that a message reported twice fails a check for
    // 1.
    int meldungen_mit(const QString& t) const
    {
        int n = 0;
        for (const auto& m : meldungen)
            n += m.text.contains(t) ? 1 : 0;
        return n;
    }
    // World point of a file point (millimetres from the sheet's origin).
    double wx(double x) const { return pw.blatt_x + x; }
    // File and world both count y downwards, so a shift by the sheet's corner is enough. The
    // readers set that corner for a new drawing, which is why wx and wy are to be called after the
    // read.
    double wy(double y) const { return pw.blatt_y + y; }
};

// ---------------------------------------------------------------------------
// ZKX

TEST_F(Fremdzeichnung, ZkxKopfSetztBlattStifteEbenenUndEinstellungen)
{
    struct Fall {
        const char* name;
        uint8_t quer;
        int breite, hoehe;
    };
    // The expected size is 420 x 297 less the margins: 420 - 10 - 20 = 390 wide and 297 - 5 - 7 =
    // 285 high. With the flag set the sides are swapped but the margins keep their axis: 297 - 30
    // = 267 by 420 - 12 = 408.
    for (const Fall& f : {Fall{"hoch", 0, 420 - 10 - 20, 297 - 5 - 7}, Fall{"quer", 1, 297 - 10 - 20, 420 - 5 - 7}}) {
        SCOPED_TRACE(f.name);
        Zkxkopf k;
        k.quer = f.quer;
        k.hoehenrand1 = 5, k.hoehenrand2 = 7, k.breitenrand1 = 10, k.breitenrand2 = 20;
        k.stifte = {0.13, 0.18, 0.25, 0.35, 0.5, 0.7, 1.0, 1.4, 2.0};
        k.ebenen.clear();
        // 66 names are two more than the 64 layers checked here; the surplus must be read past for
        // the rest of the head to stay in step. Empty names become "Ebene" with the number.
        for (int i = 1; i <= 66; ++i)
            k.ebenen.push_back(i == 1 ? QStringLiteral("Grundriss") : i == 3 ? QStringLiteral("Möbel") : QString());
        k.aktuelle_ebene = 3;
        // The file brings nine pens but only eight are taken. This value stands in the ninth place
        // to show that 2.0 does not land there.
        pw.stiftbreiten[9] = 4242;
        ASSERT_TRUE(files::zkx_daten_lesen(Zkx(k).ende().daten(), ordner.path()));
        EXPECT_EQ(pw.blattbreite, f.breite);
        EXPECT_EQ(pw.blatthoehe, f.hoehe);
        // The sheet is centred in the world width of 3000. For 267 that is 1500 - 133.5 = 1366.5,
        // and lrint, which rounds halves to the even number by default, gives 1366.
        EXPECT_EQ(pw.blatt_x, std::lrint(1500 - f.breite / 2.0));
        // The origin lies 20 in from the left edge and 20 up from the lower edge for both sheets,
        // whatever the height margins of 5 and 7.
        EXPECT_EQ(pw.nullpunkt_x, pw.blatt_x + 20);
        EXPECT_EQ(pw.nullpunkt_y, pw.blatt_y + pw.blatthoehe - 20);
        EXPECT_EQ(pw.rasterursprung_y, pw.nullpunkt_y);
        // Widths are held in ten-thousandths of a millimetre: 0.13 becomes 1300 and 1.4 becomes
        // 14000.
        EXPECT_EQ(pw.stiftbreiten[1], 1300);
        EXPECT_EQ(pw.stiftbreiten[8], 14000);
        EXPECT_EQ(pw.stiftbreiten[9], 4242);
        EXPECT_EQ(pw.ebenennamen[1], QStringLiteral("Grundriss"));
        EXPECT_EQ(pw.ebenennamen[2], QStringLiteral("Ebene 2"));
        EXPECT_EQ(pw.ebenennamen[3], QStringLiteral("Möbel"));
        EXPECT_EQ(pw.ebenennamen[64], QStringLiteral("Ebene 64"));
        EXPECT_EQ(pw.unterebenennamen[2][1], QStringLiteral("Unterebene 1"));
        EXPECT_EQ(pw.aktuelle_ebene, 3);
        EXPECT_EQ(pw.aktuelle_unterebene, 1);
        EXPECT_EQ(pw.ebenenanzeigemodus, 1);
        EXPECT_EQ(pw.einheit, 2);
        EXPECT_EQ(pw.einheitenfaktor, 0.1);
        EXPECT_EQ(pw.massstab, 50);
        EXPECT_EQ(pw.masspfeil_abstand, 1.5);
        EXPECT_EQ(files::dateiwerte.masstext_automatisch, 1);
        EXPECT_EQ(pw.bemassungseinstellungen.englisch_dezimal, 1);
        EXPECT_EQ(pw.objektanzahl, 0);
    }
}

// One record of each kind in a fixed order. The second half walks through the stored elements with
// the counter p in that same order, so a record added or moved above needs the matching step
// below.
TEST_F(Fremdzeichnung, ZkxJedeElementartFeldFuerFeld)
{
    const QImage bild = muster(3, 2, 5);
    Zkx z;
    // Colour, pen, style and layer are records of their own and hold for the elements after them
    // until changed; the four lines below are checked against these values.
    z.tag('C').w.int32(0x0000FF);
    z.tag('P').w.byte(4);
    z.tag('S').w.byte(2);
    z.tag('E').w.byte(2);
    // The coordinates of the four line records run on from 1 to 16, so line i starts at x = 1 + 4
    // * i and ends at y = 4 + 4 * i.
    z.tag('L').punkte({1, 2, 3, 4});
    z.tag('R').punkte({5, 6, 7, 8});
    z.tag('W').punkte({9, 10, 11, 12});
    z.tag('O').punkte({13, 14, 15, 16});
    z.tag('K').punkte({0, 0, 30, 0, 10, 5, 20, 5});
    z.tag('F').w.uint16(3);
    z.punkte({0, 0, 10, 0, 10, 10});
    z.tag('V').w.uint16(4);
    // After its four points would be too late for these: the kind and the two colours come first
    // in a V record, and they apply instead of the current colour.
    z.w.byte(2);
    z.w.int32(0x00FF00);
    z.w.int32(0xFF0000);
    z.punkte({0, 0, 4, 0, 4, 4, 0, 4});
    z.tag('A').w.uint16(3);
    z.punkte({1, 1, 2, 3, 4, 1});
    z.tag('B').punkte({50, 60, 7, 3});
    z.w.float32(10), z.w.float32(200), z.w.float32(30);
    // Order in the record: four points, the type byte, a number, then three texts.
    z.tag('M').punkte({0, 0, 100, 0, 0, 20, 100, 20});
    z.w.byte(10);
    z.w.float64(2.5);
    z.w.kurztext(QStringLiteral("1,00"));
    z.w.kurztext(QStringLiteral("+1"));
    z.w.kurztext(QStringLiteral("-1"));
    z.tag('T').punkte({70, 80});
    z.w.float32(5), z.w.float32(1), z.w.float32(15);
    // Six style flags of one byte each. The first and the third are set, worth 1 and 4, which
    // gives the format digit 5 for each of the three letters.
    for (int b : {1, 0, 1, 0, 0, 0})
        z.w.byte(uint8_t(b));
    z.w.kurztext(QStringLiteral("abc"));
    z.w.kurztext(QStringLiteral("Arial"));
    // The group stays open until the next Y record, so the two texts D and d lie between its start
    // and its end element.
    z.tag('G').punkte({1, 2, 3, 4});
    z.w.kurztext(QStringLiteral("Tür"));
    z.tag('D').punkte({20, 30});
    z.w.float32(3.5), z.w.float32(40), z.w.float32(90);
    z.w.byte(2);
    z.w.byte(2);
    z.w.kurztext(QStringLiteral("Times New Roman"));
    // Each line of a text is followed by its format string, one digit per character.
    z.w.kurztext(QStringLiteral("eins")), z.w.kurztext(QStringLiteral("0000"));
    z.w.kurztext(QStringLiteral("zwei")), z.w.kurztext(QStringLiteral("1111"));
    z.tag('d').punkte({25, 35});
    z.w.float32(2.5), z.w.float32(30);
    // A d record has a whole number between width and angle that D lacks. It has to be read past,
    // or the angle, the line count and the texts after it would be taken from the wrong bytes.
    z.w.int32(77);
    z.w.float32(0);
    z.w.byte(1);
    z.w.byte(1);
    z.w.kurztext(QStringLiteral("Arial"));
    z.w.kurztext(QStringLiteral("d")), z.w.kurztext(QStringLiteral("0"));
    z.tag('Y');
    // Unlike G, a record g goes on after the name with a number and two more points before its
    // first element.
    z.tag('g').punkte({0, 0, 1, 1});
    z.w.kurztext(QStringLiteral("zwei"));
    z.w.int32(0);
    z.punkte({0, 0, 0, 0});
    z.tag('L').punkte({0, 0, 1, 1});
    z.tag('Y');
    const QByteArray png_daten = png(bild);
    z.tag('I').punkte({100, 110, 130, 150});
    // An empty name means that the picture's bytes follow in the record itself, with their length
    // in front.
    z.w.kurztext(QString());
    z.w.int32(int32_t(png_daten.size()));
    z.w.bytes(png_daten);
    z.ende();
    // These differ from what the records above set, so the checks at the end can tell whether the
    // reader put the drawing's own attributes back.
    pw.linienfarbe = 0x777777;
    pw.aktueller_linienstil = -300;
    pw.aktueller_stift = 9;
    ASSERT_TRUE(files::zkx_daten_lesen(z.daten(), ordner.path()));
    EXPECT_EQ(pw.undoschritt, 1);

    int p = 0;
    // Lines of the four kinds, with the current attributes.
    const Tobjektart linienarten[] = {art_linie, art_schraffurlinie, art_wandumriss, art_wandlinie};
    for (int i = 0; i < 4; ++i) {
        ++p;
        SCOPED_TRACE(p);
        EXPECT_EQ(objektart_lesen(p), linienarten[i]);
        const auto* l = linie_datensatz(p);
        ASSERT_NE(l, nullptr);
        EXPECT_EQ(l->x1, wx(1 + 4 * i));
        EXPECT_EQ(l->y2, wy(4 + 4 * i));
        EXPECT_EQ(l->farbe, TColor(0xFF));
        EXPECT_EQ(l->stift, 4);
        EXPECT_EQ(l->linienstil, 2);
        EXPECT_EQ(l->ebene, 2);
        EXPECT_EQ(l->unterebene, 1);
        // The whole file belongs to a single undo step.
        EXPECT_EQ(undoschritt_lesen(p), 1);
    }
    // Bézier: file points start, end, control 1, control 2.
    const auto* k = bezier_datensatz(++p);
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(k->x0, wx(0));
    EXPECT_EQ(k->x1, wx(10));
    EXPECT_EQ(k->y1, wy(5));
    EXPECT_EQ(k->x2, wx(20));
    EXPECT_EQ(k->x3, wx(30));
    const auto* f = polygon_datensatz(++p);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(objektart_lesen(p), art_polygon);
    EXPECT_EQ(f->anzahl, 3);
    EXPECT_EQ(f->x[2], wx(10));
    EXPECT_EQ(f->y[2], wy(10));
    const auto* v = polygon_datensatz(++p);
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(objektart_lesen(p), art_verlauf);
    EXPECT_EQ(v->anzahl, 4);
    EXPECT_EQ(v->verlaufsart, 2);
    EXPECT_EQ(v->farbe, TColor(0x00FF00));
    EXPECT_EQ(v->farbe2, TColor(0xFF0000));
    const auto* a = polygon_datensatz(++p);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(objektart_lesen(p), art_spline);
    EXPECT_EQ(a->anzahl, 3);
    EXPECT_EQ(a->x[1], wx(2));
    const auto* b = bogen_datensatz(++p);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->mx, wx(50));
    EXPECT_EQ(b->my, wy(60));
    EXPECT_EQ(b->rx, 7);
    EXPECT_EQ(b->ry, 3);
    EXPECT_EQ(b->startwinkel, 10);
    EXPECT_EQ(b->endwinkel, 200);
    EXPECT_EQ(b->drehwinkel, 30);
    // The record has no hatch fields, so the arc must come out with an empty hatch.
    EXPECT_EQ(b->schraffur.rand, 0);
    EXPECT_TRUE(b->schraffur.schraffurname.isEmpty());
    // Type 10 is read as 14; the first text is the measure text.
    const auto* m = bemassung_datensatz(++p);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->masstyp, 14);
    EXPECT_EQ(m->masszahltext, QStringLiteral("1,00"));
    EXPECT_EQ(m->masspunkt3_y, wy(20));
    // One-line text: bold and underline give "5" per character, a measured box.
    const auto* t = fliesstext_datensatz(++p);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->zeilenanzahl, 1);
    EXPECT_EQ(t->zeilen.at(1), QStringLiteral("abc"));
    EXPECT_EQ(t->formate.at(1), QStringLiteral("555"));
    EXPECT_EQ(t->x, wx(70));
    EXPECT_EQ(t->groesse, 5);
    EXPECT_EQ(t->winkel, 15);
    EXPECT_GT(t->breite, 0);
    EXPECT_EQ(objektart_lesen(++p), art_gruppenanfang);
    EXPECT_EQ(gruppe_datensatz(p)->name, QStringLiteral("Tür"));
    const auto* d = fliesstext_datensatz(++p);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->zeilenanzahl, 2);
    EXPECT_EQ(d->zeilen.at(2), QStringLiteral("zwei"));
    EXPECT_EQ(d->formate.at(2), QStringLiteral("1111"));
    EXPECT_EQ(d->schriftart, QStringLiteral("Times New Roman"));
    EXPECT_EQ(d->breite, 40);
    EXPECT_EQ(d->winkel, 90);
    EXPECT_EQ(d->ausrichtung, 2);
    const auto* d2 = fliesstext_datensatz(++p);
    ASSERT_NE(d2, nullptr);
    EXPECT_EQ(d2->breite, 30);
    EXPECT_EQ(d2->zeilen.at(1), QStringLiteral("d"));
    EXPECT_EQ(objektart_lesen(++p), art_gruppenende);
    EXPECT_EQ(objektart_lesen(++p), art_gruppenanfang);
    EXPECT_EQ(gruppe_datensatz(p)->name, QStringLiteral("zwei"));
    // Steps over the line inside the second group; the next step lands on the group's end.
    ++p;
    EXPECT_EQ(objektart_lesen(++p), art_gruppenende);
    const auto* i = bild_datensatz(++p);
    ASSERT_NE(i, nullptr);
    EXPECT_EQ(i->p0x, wx(100));
    EXPECT_EQ(i->p0y, wy(110));
    // The record holds two opposite corners only. The reader derives the others: p1 takes the
    // right x of 130 and p2 the lower y of 150.
    EXPECT_EQ(i->p1x, wx(130));
    EXPECT_EQ(i->p2y, wy(150));
    // Since p went up by one for each expected element, equality here rules out additional
    // elements at the end. It stands at 19.
    EXPECT_EQ(pw.objektanzahl, p);
    EXPECT_TRUE(meldungen.empty());

    // What the record stream used is the drawing's own again.
    EXPECT_EQ(pw.linienfarbe, TColor(0x777777));
    EXPECT_EQ(pw.aktueller_linienstil, -300);
    EXPECT_EQ(pw.aktueller_stift, 9);
}

// Values outside the ranges are brought into them instead of refusing the file, and unbalanced
// groups are repaired.
TEST_F(Fremdzeichnung, ZkxStileEbenenStifteUndGruppen)
{
    Zkx z;
    // Style 255 means filled only for the area F, where it turns into -1. The spline A after it
    // keeps 255 as a line style.
    z.tag('S').w.byte(255);
    z.tag('F').w.uint16(3);
    z.punkte({0, 0, 1, 0, 1, 1});
    z.tag('A').w.uint16(3);
    z.punkte({0, 0, 1, 0, 1, 1});
    // Layer 100 is brought down to 64, the last one, and pen 30 becomes 0. Further down, layer 0
    // is raised to 1.
    z.tag('E').w.byte(100);
    z.tag('P').w.byte(30);
    z.tag('L').punkte({0, 0, 1, 1});
    z.tag('E').w.byte(0);
    z.tag('Y'); // no group open: ignored
    z.w.byte(0x01); // no tag: skipped
    z.tag('L').punkte({0, 0, 2, 2});
    z.tag('G').punkte({0, 0, 0, 0});
    z.w.kurztext(QStringLiteral("a"));
    z.tag('G').punkte({0, 0, 0, 0});
    z.w.kurztext(QStringLiteral("b"));
    z.tag('L').punkte({0, 0, 3, 3});
    z.ende();
    ASSERT_TRUE(files::zkx_daten_lesen(z.daten(), ordner.path()));
    EXPECT_EQ(polygon_datensatz(1)->linienstil, -1);
    EXPECT_EQ(polygon_datensatz(2)->linienstil, 255);
    EXPECT_EQ(linie_datensatz(3)->ebene, 64);
    EXPECT_EQ(linie_datensatz(3)->stift, 0);
    EXPECT_EQ(pw.ebenennamen[64], QStringLiteral("Ebene 64"));
    EXPECT_EQ(linie_datensatz(4)->ebene, 1);
    // Two groups left open: told, then closed at the end.
    EXPECT_EQ(meldungen_mit(QStringLiteral("Es sind defekte Gruppen enthalten!\r\nAnzahl: 2")), 1);
    EXPECT_EQ(meldungen_mit(QStringLiteral("Es wird versucht, die Zeichnung zu reparieren!")), 1);
    // Seven elements come from the file: area, spline, two lines, two group starts and a line. The
    // two added group ends make nine.
    EXPECT_EQ(pw.objektanzahl, 9);
    EXPECT_EQ(objektart_lesen(8), art_gruppenende);
    EXPECT_EQ(objektart_lesen(9), art_gruppenende);
    // The added ends carry the undo step of the read, so they go away together with their group
    // starts.
    EXPECT_EQ(undoschritt_lesen(9), 1);
}

// Every style byte a ZKX drawing can hold stays what the reader made of it
// through saving and opening again, however often.
TEST_F(Fremdzeichnung, ZkxStileUeberstehenSpeichernUndOeffnen)
{
    struct Fall {
        char tag;
        uint8_t stil;
    };
    // No style 91..124 among them: those alone would make the file take the newer version.
    const Fall faelle[] = {
        {'L', 1},   {'L', 50},  {'L', 90},  {'L', 125}, {'L', 126}, {'L', 127}, {'L', 128},
        {'L', 155}, {'L', 191}, {'L', 199}, {'L', 200}, {'L', 254}, {'L', 255}, {'W', 255},
        {'A', 255}, {'A', 130}, {'F', 255}, {'F', 200}, {'K', 255}, {'B', 255}, {'B', 160},
    };
    Zkx z;
    // Each pass writes one style record and exactly one element, which lets faelle[p - 1] name the
    // record behind element p later on.
    for (const Fall& f : faelle) {
        z.tag('S').w.byte(f.stil);
        switch (f.tag) {
        case 'A':
        case 'F':
            z.tag(f.tag).w.uint16(3);
            z.punkte({0, 0, 10, 0, 10, 10});
            break;
        case 'K':
            z.tag('K').punkte({0, 0, 30, 0, 10, 5, 20, 5});
            break;
        case 'B':
            z.tag('B').punkte({50, 60, 7, 3});
            z.w.float32(10), z.w.float32(200), z.w.float32(30);
            break;
        default:
            z.tag(f.tag).punkte({1, 2, 3, 4});
        }
    }
    z.ende();
    const QString zkx = pfad("stile.zkx");
    schreiben(zkx, z.daten());
    ASSERT_TRUE(files::zkx_laden(zkx));
    ASSERT_EQ(pw.objektanzahl, int32_t(std::size(faelle)));
    std::vector<int16_t> erwartet;
    // The styles after the first read serve as the reference, not the bytes written, because the
    // reader itself changes 255 for areas.
    for (int32_t p = 1; p <= pw.objektanzahl; ++p) {
        int16_t st = 0;
        linienstil_lesen(p, st);
        erwartet.push_back(st);
    }
    // What the reader makes of the bytes: 255 fills areas, the rest stays.
    EXPECT_EQ(erwartet[12], 255);
    // Entry 16 is the area F with 255, entry 12 above it a plain line with the same byte.
    EXPECT_EQ(erwartet[16], -1);
    EXPECT_EQ(erwartet[20], 160);

    // Each round saves what the round before has read, so a style that shifts a little with every
    // save would drift further and be noticed.
    for (int runde = 1; runde <= 3; ++runde) {
        SCOPED_TRACE(runde);
        const QString drz = pfad(QStringLiteral("stile%1.drz").arg(runde));
        ASSERT_TRUE(files::zeichnungsdatei_schreiben(drz));
        files::zeichnungsdatei_lesen(drz);
        // The result of the read is taken from pw.ladefehler here; without this check a failed
        // read could leave the former elements in place and the comparison would pass.
        ASSERT_EQ(pw.ladefehler, 0);
        ASSERT_EQ(pw.objektanzahl, int32_t(erwartet.size()));
        for (int32_t p = 1; p <= pw.objektanzahl; ++p) {
            int16_t st = 0;
            linienstil_lesen(p, st);
            EXPECT_EQ(st, erwartet[size_t(p - 1)]) << "element " << p << " (" << faelle[p - 1].tag << ")";
        }
    }
}

TEST_F(Fremdzeichnung, ZkxBildnamenBleibenImOrdnerDerZeichnung)
{
    QDir(ordner.path()).mkpath(QStringLiteral("plan/bilder"));
    // The folder plan plays the drawing's own folder. The same valid picture is also put beside
    // it, so a refusal of aussen.png comes from its place and not from its contents.
    const QByteArray p = png(muster(2, 2, 1));
    schreiben(pfad("plan/bilder/foto.png"), p);
    schreiben(pfad("aussen.png"), p);
    struct Fall {
        QString name;
        bool genommen;
    };
    // Backslashes and a different letter case still find the file. Paths leading out of the
    // folder, directly or after a detour through bilder, are refused like an absolute path or a
    // missing file.
    const Fall faelle[] = {
        {QStringLiteral("bilder/foto.png"), true},
        {QStringLiteral("bilder\\FOTO.PNG"), true},
        {QStringLiteral("../aussen.png"), false},
        {QStringLiteral("bilder/../../aussen.png"), false},
        {pfad("aussen.png"), false},
        {QStringLiteral("fehlt.png"), false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name.toStdString());
        Zkx z;
        z.tag('I').punkte({0, 0, 10, 10});
        z.w.kurztext(f.name);
        z.w.int32(12345); // read, and no data follow a name
        // This line shows that the reader stays in step: were 12345 taken as a count of bytes to
        // follow, it would run past the end of the file.
        z.tag('L').punkte({0, 0, 1, 1});
        z.ende();
        meldungen.clear();
        ASSERT_TRUE(files::zkx_daten_lesen(z.daten(), pfad("plan")));
        // A refused picture does not fail the read. It is left out with one message that quotes
        // its name, and the line remains as the only element.
        EXPECT_EQ(pw.objektanzahl, f.genommen ? 2 : 1);
        EXPECT_EQ(objektart_lesen(pw.objektanzahl), art_linie);
        EXPECT_EQ(meldungen_mit(f.name), f.genommen ? 0 : 1);
    }
}

// Each case has one fault in an otherwise plausible file, and each read must report it exactly
// once and leave the drawing made by bestand as it was.
TEST_F(Fremdzeichnung, ZkxDefekteDateiLaesstDieZeichnungUnveraendert)
{
    const QByteArray gut = Zkx().tag('L').punkte({0, 0, 1, 1}).ende().daten();
    QByteArray falsches_bild = Zkx().tag('I').punkte({0, 0, 1, 1}).daten();
    // An empty name (one zero byte), the length 4 in four bytes, then four bytes that are no
    // picture: 1 + 4 + 4 = 9. The size has to be given because the literal contains zero bytes, at
    // which a plain string would end.
    falsches_bild += QByteArray("\0\x04\0\0\0kein", 9);
    // With the closing tag in place the picture is the only thing wrong with the file.
    falsches_bild += 'Z';
    struct Fall {
        const char* name;
        QByteArray daten;
        QString meldung;
    };
    // The first case swaps the nine bytes at the front for another signature: a length of 6, six
    // characters and two zeros. Further on, 60000 points are announced with none following, and
    // 1e15 is a finite number but too large for a coordinate.
    const Fall faelle[] = {
        {"ZEI.01", QByteArray("\x06ZEI.01\0\0", 9) + gut.mid(9), keine_zeichnung},
        {"leer", QByteArray(), keine_zeichnung},
        {"ohne Z", gut.left(gut.size() - 1), defekt_text},
        {"Punktanzahl zu groß", Zkx().tag('F').u16(60000).daten(), defekt_text},
        {"kaputtes Bild", falsches_bild, defekt_text},
        {"NaN", Zkx().tag('L').punkte({0, std::nan(""), 1, 1}).ende().daten(), defekt_text},
        {"unendlich", Zkx().tag('L').punkte({0, std::numeric_limits<double>::infinity(), 1, 1}).ende().daten(),
         defekt_text},
        {"absurd", Zkx().tag('L').punkte({0, 1e15, 1, 1}).ende().daten(), defekt_text},
        {"Bemaßungstyp 15",
         Zkx().tag('M').punkte({0, 0, 1, 1, 0, 0, 0, 0}).byte(15).punkte({0}).text({}).text({}).text({}).ende().daten(),
         defekt_text},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        bestand();
        EXPECT_FALSE(files::zkx_daten_lesen(f.daten, ordner.path()));
        EXPECT_EQ(pw.ladefehler, 1);
        EXPECT_EQ(pw.fehler_gemeldet, 1);
        EXPECT_EQ(meldungen_mit(f.meldung), 1);
        bestand_unveraendert();
        // Empties the store and the undo count, so that the line of the next bestand is element 1
        // again, as bestand_unveraendert expects.
        objektspeicher_initialisieren();
        pw.undoschritt = 0;
    }
}

TEST_F(Fremdzeichnung, ZkxZuladenHaengtAnUndBehaeltBlattUndStifte)
{
    bestand();
    // Switches the reader from replacing the drawing to adding to it.
    pw.zuladen_aktiv = 1;
    Zkxkopf k;
    k.ebenen = {QStringLiteral("Fremd"), QStringLiteral("Zweite")};
    // Cut short: nothing is merged.
    EXPECT_FALSE(files::zkx_daten_lesen(Zkx(k).tag('E').byte(2).daten(), ordner.path()));
    // The cut file had already switched to layer 2 and brought its own names, yet none of that may
    // show.
    bestand_unveraendert();
    Zkx z(k);
    z.tag('E').w.byte(2);
    z.tag('L').punkte({1, 1, 2, 2});
    z.ende();
    ASSERT_TRUE(files::zkx_daten_lesen(z.daten(), ordner.path()));
    pw.zuladen_aktiv = 0;
    EXPECT_EQ(pw.objektanzahl, 2);
    EXPECT_EQ(pw.blattbreite, 594);
    EXPECT_EQ(pw.stiftbreiten[1], 1234);
    EXPECT_EQ(pw.ebenennamen[1], QStringLiteral("Bestand"));
    // Layer 1 already had a name and keeps it against "Fremd". Layer 2 had been given none by
    // bestand and takes the file's.
    EXPECT_EQ(pw.ebenennamen[2], QStringLiteral("Zweite"));
    // The file's switch to layer 2 holds for its own elements only; the user goes on drawing on
    // layer 1.
    EXPECT_EQ(pw.aktuelle_ebene, 1);
    EXPECT_EQ(linie_datensatz(2)->ebene, 2);
    // One undo step takes the merged elements away again.
    EXPECT_EQ(undoschritt_lesen(2), pw.undoschritt);
    EXPECT_NE(undoschritt_lesen(1), undoschritt_lesen(2));
}

// ---------------------------------------------------------------------------
// DVG

TEST_F(Fremdzeichnung, DvgKopfSetztBlattStifteEinheitUndEbenen)
{
    struct Fall {
        const char* name;
        QByteArray format, ausrichtung, einheit, marke;
        int breite, hoehe;
        uint8_t einheit_code;
    };
    // Format 100 stands for A0 and 104 for A4, given as landscape; orientation 1 swaps the sides.
    // Units 8 and 11 both lead to code 3.
    const Fall faelle[] = {
        {"A4 quer", "104", "0", "0", "8", 297, 210, 1},
        {"A4 hoch", "104", "1", "1", "8", 210, 297, 2},
        {"frei", "108", "0", "4", "8", 500, 400, 5},
        {"Format 14", "114", "0", "9", "7", 559, 432, 4},
        {"Einheit 8", "100", "0", "8", "8", 1189, 841, 3},
        {"Einheit 11", "100", "0", "11", "8", 1189, 841, 3},
        {"Einheit 10", "100", "0", "10", "8", 1189, 841, 8},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // Unit 6 is expected by none of the cases, so a reader that left the unit alone would be
        // noticed in each of them.
        pw.einheit = 6;
        pw.stiftbreiten[5] = 4242;
        ASSERT_TRUE(files::dvg_daten_lesen(dvg_zeichnung(f.format, f.ausrichtung, f.einheit, f.marke).d));
        EXPECT_EQ(pw.blattbreite, f.breite);
        EXPECT_EQ(pw.blatthoehe, f.hoehe);
        EXPECT_EQ(pw.einheit, f.einheit_code);
        EXPECT_DOUBLE_EQ(pw.einheitenfaktor, files::einheitenfaktor_von(f.einheit_code));
        EXPECT_DOUBLE_EQ(pw.massstab, 100);
        // The mark decides which set of pen widths applies. With 8 the width 7000 is pen 5; with 7
        // it is pen 4, and pen 5 keeps the 4242 set before the read.
        if (f.marke == "8") {
            EXPECT_EQ(pw.stiftbreiten[1], 1800);
            EXPECT_EQ(pw.stiftbreiten[5], 7000);
            EXPECT_DOUBLE_EQ(files::dateiwerte.masslinien_stiftbreite, 0.25);
        } else {
            EXPECT_EQ(pw.stiftbreiten[1], 2500);
            EXPECT_EQ(pw.stiftbreiten[4], 7000);
            EXPECT_EQ(pw.stiftbreiten[5], 4242);
        }
        for (int l : {1, 2, 64})
            EXPECT_EQ(pw.ebenennamen[size_t(l)], QStringLiteral("Ebene ") + QString::number(l));
        EXPECT_EQ(pw.objektanzahl, 0);
    }
}

TEST_F(Fremdzeichnung, DvgSchriftnamenWerdenAbgebildet)
{
    struct Fall {
        QByteArray zeile;
        QString schrift;
    };
    // What counts is the part before the dot, compared with regard to case: FUTURA.X is mapped in
    // spite of its ending, whereas helvetic.fnt is kept as a name of its own. Without a dot the
    // font stays empty.
    const Fall faelle[] = {
        {"HELVETIC.FNT", QStringLiteral("Arial")},   {"FUTURA.X", QStringLiteral("Arial")},
        {"TIMES.FNT", QStringLiteral("Times New Roman")}, {"DRAFT.FNT", QStringLiteral("Courier New")},
        {"GREEK.FNT", QStringLiteral("Symbol")},    {"Eigene.FNT", QStringLiteral("Eigene")},
        {"helvetic.fnt", QStringLiteral("helvetic")}, {"OHNEPUNKT", QString()},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.zeile.toStdString());
        Dvg d;
        d.zeile("\"Tessaplumbix 2.0 DVG\"").zeile("").zahl("1").zeile(f.zeile);
        Dvg rest = dvg_zeichnung();
        // Everything after the font table of the standard head.
        const qsizetype ab = rest.d.indexOf("TIMES.FNT\r\n") + 11;
        // The head is put together from a font table of one entry and the rest of the standard
        // head. The 11 skipped above are the nine characters of "TIMES.FNT" and its line end.
        d.d += rest.d.mid(ab);
        // Record 4 picks the font by its number, here the only one in the table. Without it the
        // text would have an empty font, as in the test of all records.
        d.b(4).b(0).b(200).p(0, 0).p(0, 0).c(100).c(0).c(0).c(0).b(84).p(0, 0).b('x').b(201);
        ASSERT_TRUE(files::dvg_daten_lesen(d.d));
        ASSERT_NE(fliesstext_datensatz(1), nullptr);
        EXPECT_EQ(fliesstext_datensatz(1)->schriftart, f.schrift);
    }
}

TEST_F(Fremdzeichnung, DvgJederElementsatzFeldFuerFeld)
{
    Dvg d = dvg_zeichnung();
    d.b(100).rgb(1, 2, 3);                               // colour
    d.b(83).b(9).b(83).b(0).b(66).b(9);                  // style 9 ignored, style 0 is 1, pen 9 is 0
    d.b(69).b(5);                                        // layer 5
    d.b(76).p(1000, 2000).p(0x800000 + 1, 4000);         // line; 01 00 80 is 1 µm
    // Coordinates are in thousandths of a millimetre, so 1000 becomes 1. The top bit of the three
    // bytes adds nothing to the value, which is why the second x ends up at 0.001.
    d.b(70).p(0, 0).p(500, 500).c(7);                    // "F" line with a value not used
    d.b(87).w(5).b(87).w(3);                             // rotation 3.5 degrees
    d.b(75).p(10000, 20000).c(3000).c(2000).w(0).w(900); // arc 270..360
    d.b(22).p(0, 0).c(1000).c(1000).w(0).w(1800);        // filled
    d.b(101).c(0).c(0).c(0).c(0).n(3).v(0, 0).v(1000, 0).v(1000, 1000);
    d.b(103).c(0).c(0).c(0).c(0).n(3).v(0, 0).v(2000, 0).v(2000, 2000);
    d.b(6).p(1000, 1000).p(3000, 1000).p(2000, 3000);
    d.b(106).c(0).c(0).c(0).c(0).n(12).c(0).rgb(9, 8, 7);
    // Vertex i lies at (i, 2i) millimetres, so a stored x tells which vertex it came from: x[4] is
    // 6. Of the twelve only ten are kept.
    for (int i = 1; i <= 12; ++i)
        d.v(i * 1000, i * 2000);
    d.b(77).p(0, 0).p(10000, 0).c(1).p(0, 0).p(5, 0);  // kind 1: horizontal, 5 mm away
    d.b(77).p(0, 0).p(10000, 0).c(4).p(0, 0).p(0, 0);  // kind 4: no element
    d.b(77).p(0, 0).p(10000, 0).c(16).p(0, 0).p(5, 0); // kind 16 is kind 0
    d.b(1).b(17).b(5).b(0).b(10).b(0);                   // bold, height 2.56 mm
    d.b(200).p(0, 0).p(0, 0).c(100).c(0).c(0).c(0);
    // Each letter is a record with its own place. The letters between 200 and 201 join into one
    // text "AB", which takes the place of the first, (7, 8).
    d.b(84).p(7000, 8000).b('A').b(84).p(9000, 8000).b('B').b(201);
    // The same record 200 opens a text block or a group, and 201 closes either. This one becomes a
    // group, with the blanks after its name kept.
    d.b(200).p(1000, 1000).p(2000, 2000).c(500).d += "T\xfcr      "; // Windows-1252
    d.b(76).p(0, 0).p(1000, 1000).b(201);
    d.b(250); // no meaning: skipped
    pw.linienfarbe = 0x777777;
    pw.aktueller_linienstil = 5;
    ASSERT_TRUE(files::dvg_daten_lesen(d.d));
    EXPECT_EQ(pw.linienfarbe, TColor(0x777777));
    EXPECT_EQ(pw.aktueller_linienstil, 5);
    EXPECT_TRUE(meldungen.empty());

    int p = 0;
    const auto* l = linie_datensatz(++p);
    ASSERT_NE(l, nullptr);
    EXPECT_DOUBLE_EQ(l->x1, wx(1));
    EXPECT_DOUBLE_EQ(l->y1, wy(2));
    EXPECT_DOUBLE_EQ(l->x2, wx(0.001));
    // Red is the lowest byte: 1 + 512 + 196608 = 0x030201.
    EXPECT_EQ(l->farbe, TColor(1 + 256 * 2 + 65536 * 3));
    EXPECT_EQ(l->linienstil, 1);
    EXPECT_EQ(l->stift, 0);
    EXPECT_EQ(l->ebene, 5);
    EXPECT_EQ(l->unterebene, 1);
    ASSERT_NE(linie_datensatz(++p), nullptr);
    EXPECT_DOUBLE_EQ(linie_datensatz(p)->x2, wx(0.5));
    const auto* b = bogen_datensatz(++p);
    ASSERT_NE(b, nullptr);
    EXPECT_DOUBLE_EQ(b->mx, wx(10));
    EXPECT_DOUBLE_EQ(b->rx, 3);
    EXPECT_DOUBLE_EQ(b->ry, 2);
    // The angles come in tenths of a degree and are turned the other way round: 0 to 900 is 0 to
    // 90 degrees, stored as 360 - 90 = 270 up to 360 - 0 = 360.
    EXPECT_FLOAT_EQ(b->startwinkel, 270);
    EXPECT_FLOAT_EQ(b->endwinkel, 360);
    // The two rotation records add up: 3 whole degrees and 5 tenths.
    EXPECT_FLOAT_EQ(b->drehwinkel, 3.5f);
    EXPECT_GT(b->linienstil, 0);
    ASSERT_NE(bogen_datensatz(++p), nullptr);
    // A negative style marks a filled element, here and for the polygon below; the arc before it,
    // drawn as an outline, has a positive one.
    EXPECT_LT(bogen_datensatz(p)->linienstil, 0);
    EXPECT_EQ(objektart_lesen(++p), art_spline);
    EXPECT_EQ(polygon_datensatz(p)->anzahl, 3);
    EXPECT_DOUBLE_EQ(polygon_datensatz(p)->x[1], wx(1));
    EXPECT_EQ(objektart_lesen(++p), art_polygon);
    EXPECT_LT(polygon_datensatz(p)->linienstil, 0);
    EXPECT_EQ(objektart_lesen(++p), art_spline);
    EXPECT_DOUBLE_EQ(polygon_datensatz(p)->x[1], wx(2)); // P1, P3, P2
    EXPECT_DOUBLE_EQ(polygon_datensatz(p)->y[1], wy(3));
    const auto* v = polygon_datensatz(++p);
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(objektart_lesen(p), art_verlauf);
    EXPECT_EQ(v->anzahl, 10);
    EXPECT_DOUBLE_EQ(v->x[4], wx(6)); // the 5th vertex is left out
    EXPECT_EQ(v->verlaufsart, 2);
    EXPECT_EQ(v->farbe, TColor(9 + 256 * 8 + 65536 * 7));
    EXPECT_EQ(v->farbe2, TColor(1 + 256 * 2 + 65536 * 3));
    // Kind 1 lies 5 mm above, kind 16 (read as 0) 5 mm below.
    const auto* m1 = bemassung_datensatz(++p);
    ASSERT_NE(m1, nullptr);
    EXPECT_EQ(m1->masstyp, 1);
    // World y grows downwards, so 5 mm above the measured points is wy(-5).
    EXPECT_NEAR(m1->masspunkt1_y, wy(-5), 1e-9);
    EXPECT_NEAR(m1->masspunkt2_x, wx(10), 1e-9);
    EXPECT_DOUBLE_EQ(m1->masspunkt3_x, wx(0));
    const auto* m0 = bemassung_datensatz(++p);
    ASSERT_NE(m0, nullptr);
    EXPECT_NEAR(m0->masspunkt1_y, wy(5), 1e-9);
    const auto* t = fliesstext_datensatz(++p);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->zeilen.at(1), QStringLiteral("AB"));
    EXPECT_EQ(t->formate.at(1), QStringLiteral("11"));
    EXPECT_DOUBLE_EQ(t->x, wx(7));
    EXPECT_DOUBLE_EQ(t->y, wy(8));
    EXPECT_FLOAT_EQ(t->groesse, 2.56f);
    EXPECT_EQ(t->schriftart, QString());
    EXPECT_EQ(objektart_lesen(++p), art_gruppenanfang);
    EXPECT_EQ(gruppe_datensatz(p)->name, QStringLiteral("Tür      "));
    EXPECT_EQ(objektart_lesen(++p), art_linie);
    EXPECT_EQ(objektart_lesen(++p), art_gruppenende);
    // Fourteen elements: the dimension of kind 4 and the byte 250 leave no trace.
    EXPECT_EQ(pw.objektanzahl, p);
    EXPECT_EQ(pw.aktuelle_unterebene, 1);
}

TEST_F(Fremdzeichnung, DvgSymbolWirdAusgewaehltUndAmUrsprungAbgelegt)
{
    bestand();
    pw.zoomfaktor = 1;
    Dvg s;
    s.zeile("DESIGN SYMBOL").zahl("0");
    for (int i = 0; i < 9; ++i)
        s.zahl("1");
    // The smallest coordinates over both lines are x = 5 and y = 7. The symbol is moved as a whole
    // by that much: the first line ends at x = 9 - 5 = 4 and the second starts at 6 - 5 = 1.
    s.b(76).p(5000, 7000).p(9000, 12000).b(76).p(6000, 8000).p(7000, 9000);
    ASSERT_TRUE(files::dvg_symbol_daten_lesen(s.d));
    ASSERT_EQ(pw.objektanzahl, 3);
    // Only what the symbol brought is selected; the line that was there before is not.
    EXPECT_EQ(auswahlmarke_lesen(1), 0);
    EXPECT_EQ(auswahlmarke_lesen(2), 1);
    EXPECT_EQ(auswahlmarke_lesen(3), 1);
    EXPECT_DOUBLE_EQ(linie_datensatz(2)->x1, 0);
    EXPECT_DOUBLE_EQ(linie_datensatz(2)->y1, 0);
    EXPECT_DOUBLE_EQ(linie_datensatz(2)->x2, 4);
    EXPECT_DOUBLE_EQ(linie_datensatz(3)->x1, 1);
    EXPECT_EQ(pw.blattbreite, 594);

    // A file that is no symbol changes nothing and says nothing.
    meldungen.clear();
    // Unlike the readers for whole drawings, this one reports a wrong signature through its result
    // alone.
    EXPECT_FALSE(files::dvg_symbol_daten_lesen(dvg_zeichnung().d));
    EXPECT_EQ(pw.objektanzahl, 3);
    EXPECT_TRUE(meldungen.empty());
}

TEST_F(Fremdzeichnung, DvgDefekteDateiLaesstDieZeichnungUnveraendert)
{
    const QByteArray kopf = dvg_zeichnung().d;
    QByteArray schriften = kopf;
    // Raises the number of fonts from 2 to 300, above the limit of 256, without adding any names.
    // The second replacement gives a number both a point and a comma.
    schriften.replace("\r\n2\r\nHELVETIC", "\r\n300\r\nHELVETIC");
    QByteArray zahl = kopf;
    zahl.replace("\r\n0.0001\r\n", "\r\n1.234,5\r\n");
    struct Fall {
        const char* name;
        QByteArray daten;
        QString meldung;
    };
    // In the fourth case 0x4c is 76, the record of a line, followed by two bytes where two whole
    // points are needed. The last case cuts the head at its final 0xFF, which ends the block of
    // layers.
    const Fall faelle[] = {
        {"Signatur", QByteArray("Tessaplumbix DXF\r\n"), keine_zeichnung},
        {"Schrifttabelle über 256", schriften, defekt_text},
        {"Zahl mit Tausenderpunkt", zahl, defekt_text},
        {"Satz abgeschnitten", kopf + QByteArray("\x4c\x01\x02", 3), defekt_text},
        {"Punktanzahl über den Rest", Dvg{kopf}.b(101).c(0).c(0).c(0).c(0).n(60000).v(0, 0).d, defekt_text},
        {"Ebenenblock ohne Ende", kopf.left(kopf.lastIndexOf(char(0xFF))), defekt_text},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        bestand();
        EXPECT_FALSE(files::dvg_daten_lesen(f.daten));
        EXPECT_EQ(pw.ladefehler, 1);
        EXPECT_EQ(meldungen_mit(f.meldung), 1);
        bestand_unveraendert();
        // As for ZKX, the store and the undo count start afresh, so that the next bestand yields
        // element 1 again.
        objektspeicher_initialisieren();
        pw.undoschritt = 0;
    }
}

TEST_F(Fremdzeichnung, DvgZahlenUnabhaengigVomGebietsschema)
{
    struct Fall {
        const char* text;
        bool gueltig;
        double wert;
    };
    // A single point or comma is the decimal sign and blanks around the number do no harm. Both
    // signs together, blanks within, trailing letters, an empty text and the words nan and inf are
    // refused.
    const Fall faelle[] = {
        {"1.5", true, 1.5},  {"1,5", true, 1.5},   {" -2,25 ", true, -2.25}, {"+3", true, 3},
        {"1e3", true, 1000}, {"", false, 0},       {"1.234,5", false, 0},    {"1,5x", false, 0},
        {"abc", false, 0},   {"nan", false, 0},    {"inf", false, 0},        {"1 000", false, 0},
    };
    // With nullptr setlocale only asks. Its answer is copied into a string because a later call
    // may overwrite the memory behind the pointer.
    const std::string vorher = std::setlocale(LC_NUMERIC, nullptr);
    std::vector<const char*> gebiete = {"C"};
    if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8"))
        gebiete.push_back("de_DE.UTF-8");
    else
        ADD_FAILURE() << "de_DE.UTF-8 fehlt: scripts/setup.sh legt es an";
    for (const char* gebiet : gebiete) {
        std::setlocale(LC_NUMERIC, gebiet);
        for (const Fall& f : faelle) {
            SCOPED_TRACE(std::string(gebiet) + ": \"" + f.text + "\"");
            // No case has the value -99, so a valid text whose number never reaches w would fail
            // the comparison.
            double w = -99;
            EXPECT_EQ(files::dvg_zahl_umwandeln(QByteArray(f.text), w), f.gueltig);
            if (f.gueltig) {
                EXPECT_DOUBLE_EQ(w, f.wert);
            }
        }
        // A whole file: the scale reads the same in both.
        pw.massstab = 1;
        ASSERT_TRUE(files::dvg_daten_lesen(dvg_zeichnung().d));
        EXPECT_DOUBLE_EQ(pw.massstab, 100);
    }
    // The locale holds for the whole process; left as it is, it would change how numbers are
    // formatted and parsed in the tests that follow.
    std::setlocale(LC_NUMERIC, vorher.c_str());
}

// ---------------------------------------------------------------------------
// Broken files of both formats: every truncation, changed counts and single
// changed bytes. No read may crash or hang; a refused file changes nothing.

TEST_F(Fremdzeichnung, KaputteDateienBeiderFormate)
{
    // Qt's picture readers log a warning for damaged data, and the many broken pictures below
    // would flood the output.
    QLoggingCategory::setFilterRules(QStringLiteral("qt.gui.imageio*=false"));
    const QByteArray zkx = zkx_gross(16);
    // The head alone holds no elements, so a line, an arc, a gradient and a text are added to have
    // their records damaged too.
    Dvg dvg = dvg_zeichnung();
    dvg.b(76).p(1000, 2000).p(3000, 4000).b(75).p(10000, 20000).c(3000).c(2000).w(0).w(900);
    dvg.b(106).c(0).c(0).c(0).c(0).n(3).c(0).rgb(9, 8, 7).v(0, 0).v(1, 1).v(2, 2);
    dvg.b(200).p(0, 0).p(0, 0).c(100).c(0).c(0).c(0).b(84).p(0, 0).b('x').b(201);
    struct Format {
        const char* name;
        QByteArray daten;
        bool (*lesen)(const QByteArray&);
    };
    const Format formate[] = {
        {"ZKX", zkx, [](const QByteArray& d) { return files::zkx_daten_lesen(d, QString()); }},
        {"DVG", dvg.d, [](const QByteArray& d) { return files::dvg_daten_lesen(d); }},
    };
    for (const Format& f : formate) {
        SCOPED_TRACE(f.name);
        // The 250 layer names of a DVG head are alike: a few of them stand for all.
        const qsizetype namen_von = f.daten.indexOf("Name3"), namen_bis = f.daten.lastIndexOf(char(0xFF));
        // A format without the text "Name3" gives -1 for namen_von, and then nothing is left out.
        auto auslassen = [&](qsizetype i) { return namen_von > 0 && i > namen_von && i < namen_bis; };
        std::vector<QByteArray> kaputt;
        // Cuts at each length up to 300, where the head begins, and at every third length after
        // that. The full length is not among them.
        for (qsizetype n = 0; n < f.daten.size(); n += (n < 300 ? 1 : 3))
            if (!auslassen(n)) kaputt.push_back(f.daten.left(n));
        for (qsizetype i = 0; i < f.daten.size(); i += 2) {
            if (auslassen(i)) continue;
            // The three values turn a byte, which may belong to a count or a length, into zero,
            // all bits set, or all but the top bit.
            for (char wert : {char(0), char(0xFF), char(0x7F)}) {
                QByteArray d = f.daten;
                d[i] = wert;
                kaputt.push_back(d);
            }
        }
        for (const QByteArray& d : kaputt) {
            bestand();
            pw.zoomfaktor = 1;
            // Some changes still leave a readable file, for instance one in a coordinate. For
            // those it is enough that the read returns; the state is checked only after a refusal.
            const bool ok = f.lesen(d);
            if (!ok) {
                EXPECT_EQ(pw.objektanzahl, 1);
                EXPECT_EQ(pw.zoomfaktor, 1);
                EXPECT_EQ(pw.ladefehler, 1);
            }
            objektspeicher_leeren();
            pw.undoschritt = 0;
            // Has to be cleared for each file, or the check for 1 above could pass on the value
            // left by the file before.
            pw.ladefehler = 0;
        }
    }
}

} // namespace
