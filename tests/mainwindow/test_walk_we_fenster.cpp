// Walks through the running window with ZKX and DVG drawings written byte by
// byte after the formats' tables: opened from the open dialog with the name
// typed, looked at as they landed, saved and opened again.

#include "fremdgang_test.h"
#include "files/dateiwerte.h"
#include "model/attribute.h"
#include "model/elementdaten.h"
#include "model/elementzugriff.h"
#include "model/objektspeicher.h"
#include "model/programmwerte.h"

#include <QBuffer>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <cstring>

using model::pw;

namespace {

// Adds two helpers to the window fixture: one reads the layer list out of the widget, the other
// sends a drawing through saving and reopening. The tests share one path: build the bytes with a
// writer object, drop them into the test folder, open them through the dialog, then read the
// result back from the global `pw` and from element records addressed by position, starting at 1.
// Because `pw`, `files::dateiwerte` and `meldungen` outlive a single opening, a test that opens
// several files, or checks that something stayed, takes copies or clears first.
class WalkWe : public Fremdgang {
protected:
    // The names the layer list offers, in its order.
    QStringList ebenenliste() const
    {
        QStringList r;
        const QComboBox* l = fenster->ebenenliste();
        for (int i = 0; i < l->count(); ++i) r << l->itemText(i);
        return r;
    }
    // Saved under a new name and opened again from the dialog.
    void speichern_und_wieder_oeffnen(const QString& name)
    {
        // The target has to be set before the action runs, since the save is expected to land
        // under exactly this path.
        speicherziel = ordner.filePath(name);
        ausloesen("Sichernunter1");
        // A failed ASSERT leaves just this helper, not the test that called it, so callers check
        // the element count again afterwards.
        ASSERT_TRUE(QFile::exists(speicherziel));
        // Emptying the drawing first makes sure that elements found after the reopening come from
        // the file and not from what was still in memory.
        fenster->neue_zeichnung();
        ASSERT_EQ(pw.objektanzahl, 0);
        oeffnen(speicherziel, QStringLiteral("Dralmin Zeichnungen (*.drz *.zei)"));
    }
};

// Encodes a picture of one colour as PNG in memory. The buffer writes straight into `d`, so `d` is
// complete once save() has run. Tests give their pictures different sizes and colours, which lets
// a check tell which of them a record took.
QByteArray png(int b, int h, QRgb farbe)
{
    QImage bild(b, h, QImage::Format_RGB32);
    bild.fill(farbe);
    QByteArray d;
    QBuffer puffer(&d);
    puffer.open(QIODevice::WriteOnly);
    bild.save(&puffer, "PNG");
    return d;
}

// A field of a ZKX header's settings block, the 89 bytes before the records
// (`kopfende` bytes into the file).
void einstellung_setzen(QByteArray& datei, qsizetype kopfende, int versatz, const void* wert, int laenge)
{
    // Offsets count from the start of the block: `versatz` 0 is the byte 89 before the records,
    // and 88 is the last one before them. `versatz + laenge` must not exceed 89, or the copy runs
    // into the first record; an eight-byte value at 79 covers 79 to 86. The bytes go in as they
    // lie in memory, so the variable behind `wert` must have the width of the field.
    std::memcpy(datei.data() + kopfende - 89 + versatz, wert, size_t(laenge));
}

// Every record of a ZKX drawing lands as the element its table row names,
// with the colour, pen, style and layer the records before it set, measured
// from the sheet's corner; bytes that are no tag are passed over, a group end
// without a group is ignored. The user's own colour, style and pen stay as
// they were. Saved and opened again, the elements are the same.
TEST_F(WalkWe, ZkxSaetzeLandenAlsIhreElemente)
{
    const QByteArray eingebettet = png(4, 3, qRgb(255, 0, 0));
    // Stored as "Bild.png" while record 22 asks for "bild.PNG": the picture is expected to be
    // found although upper and lower case differ.
    ablegen(QStringLiteral("Bild.png"), png(6, 2, qRgb(0, 0, 255)));

    testdateien::Zkxkopf k;
    k.ebenen = {QStringLiteral("Grundriss"), QStringLiteral("Möbel")};
    testdateien::Zkx z(k);
    // Colour, pen, style and layer are written once and hold for the records that follow until
    // another tag changes them. Layer 2 is the second header name, "Möbel".
    z.tag('C').w.int32(0x336699);
    z.tag('P').byte(5).tag('S').byte(3).tag('E').byte(2);
    z.tag('L').punkte({10, 20, 60, 20});                       // 1
    z.tag('R').punkte({10, 25, 60, 25});                       // 2
    z.tag('W').punkte({10, 30, 60, 30});                       // 3
    z.tag('O').punkte({10, 35, 60, 35});                       // 4
    // The reader has to move on a single byte at a time here. Were it to skip more, it would lose
    // the style tag that follows, and the elements after it would show the wrong style.
    z.byte(0x01).byte(0x7F).byte('x');                         // no tags
    // Style 255 is expected back as -1 on the curve, the polygon and the arc, but as 255 on the
    // spline.
    z.tag('S').byte(255);
    z.tag('K').punkte({10, 50, 50, 50, 20, 40, 40, 45});      // 5: start, end, control 1, control 2
    z.tag('F').u16(3).punkte({70, 50, 90, 50, 80, 60});       // 6
    z.tag('A').u16(3).punkte({100, 50, 110, 60, 120, 50});    // 7
    // Centre and radii come first, then three floats: start angle 30, end angle 120, rotation 15.
    z.tag('B').punkte({150, 60, 20, 10});                      // 8
    z.w.float32(30), z.w.float32(120), z.w.float32(15);
    z.tag('S').byte(2);
    // Point count 4 and gradient kind 3, then the element's two colours, and the corners last. The
    // colours belong to this record and do not come from the 'C' tag.
    z.tag('V').u16(4).byte(3);                                 // 9
    z.w.int32(0xFF), z.w.int32(0xFF00);
    z.punkte({10, 70, 40, 70, 40, 90, 10, 90});
    // After the points come the type byte, the text offset and three texts. The first is the
    // number shown; although "o" and "u" follow it, `toleranz_oben` is expected to stay empty.
    z.tag('M').punkte({10, 150, 60, 150, 10, 140, 60, 140});  // 10
    z.byte(1).punkte({7.5}).text(QStringLiteral("12,5")).text(QStringLiteral("o")).text(QStringLiteral("u"));
    z.tag('M').punkte({100, 150, 120, 150, 100, 130, 15, 0}); // 11: angle, type 10 read as 14
    z.byte(10).punkte({-2.25}).text(QString()).text(QString()).text(QString());
    // This form holds neither a box width nor a string of format digits, so the reader has to
    // produce both itself; the checks on element 12 look at what it made.
    z.tag('T').punkte({20, 170});                              // 12
    z.w.float32(5), z.w.float32(1), z.w.float32(0);
    z.byte(1).byte(0).byte(1).byte(0).byte(0).byte(0).text(QStringLiteral("abc")).text(QStringLiteral("Arial"));
    // Both forms of the paragraph record must give the same element. The long one has an extra
    // int32 between the width and the angle; if it were not consumed, angle, alignment and texts
    // would be read four bytes off. The two bytes before the font are the alignment 1 and the line
    // count 2, and each line comes as its text followed by one format digit per character.
    for (bool lang : {false, true}) {                          // 13, 14
        z.tag(lang ? 'd' : 'D').punkte({20, lang ? 195.0 : 180.0});
        z.w.float32(4), z.w.float32(60);
        if (lang) z.w.int32(-1);
        z.w.float32(10);
        z.byte(1).byte(2).text(QStringLiteral("Times New Roman"));
        z.text(QStringLiteral("Zeile eins")).text(QStringLiteral("0000000000"));
        z.text(QStringLiteral("Zwei")).text(QStringLiteral("1111"));
    }
    z.tag('Y');                                                // no group open: ignored
    // The box in the record, 0,0 to 1,1, deliberately does not fit the line inside, so the checks
    // can tell a box taken from the file from one worked out from the members. The 'g' form below
    // carries an extra number and four more values, which have to be read past.
    z.tag('G').punkte({0, 0, 1, 1}).text(QStringLiteral("Tisch"));       // 15
    z.tag('L').punkte({200, 100, 240, 120});                   // 16
    z.tag('Y');                                                // 17
    z.tag('g').punkte({0, 0, 1, 1}).text(QStringLiteral("Stuhl")).w.int32(7); // 18
    z.punkte({1, 2, 3, 4});
    z.tag('L').punkte({200, 130, 230, 150});                   // 19
    z.tag('Y');                                                // 20
    z.tag('I').punkte({200, 20, 240, 50}).text(QString());     // 21: the PNG follows
    // An embedded picture is its length in bytes followed by exactly that many bytes; the next tag
    // starts right behind them.
    z.w.int32(int32_t(eingebettet.size()));
    z.w.bytes(eingebettet);
    z.tag('I').punkte({250, 20, 280, 30}).text(QStringLiteral("bild.PNG")); // 22: a file beside the drawing
    // The length field is present for a named picture too, but no bytes follow it. Skipping 1234
    // bytes on its word would swallow the layer change and the last line.
    z.w.int32(1234);
    // Layer 100 lies above the highest layer and is expected to land as 64. The header names just
    // two layers, so this one appears as "Ebene 64".
    z.tag('E').byte(100);
    z.tag('L').punkte({10, 250, 60, 250});                     // 23: layer 64
    z.ende();

    // Copied before the opening, because the file's own colour, pen and style tags must not be
    // left behind in the user's current settings.
    const TColor farbe0 = pw.linienfarbe;
    const int16_t stil0 = pw.aktueller_linienstil;
    const uint8_t stift0 = pw.aktueller_stift;
    oeffnen(ablegen(QStringLiteral("saetze.zkx"), z.daten()));
    ASSERT_EQ(pw.ladefehler, 0);
    // The text after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(meldungen.empty()) << meldungen.front().text.toStdString();
    // ASSERT rather than EXPECT, since the checks below address elements by position and a
    // different count would make them read the wrong records. Group begins and ends count as
    // elements of their own, which is why the two groups take six positions.
    ASSERT_EQ(pw.objektanzahl, 23);
    EXPECT_EQ(pw.linienfarbe, farbe0);
    EXPECT_EQ(pw.aktueller_linienstil, stil0);
    EXPECT_EQ(pw.aktueller_stift, stift0);
    EXPECT_EQ(pw.aktuelle_ebene, 64);
    EXPECT_EQ(ebenenliste(), (QStringList{QStringLiteral("Grundriss"), QStringLiteral("Möbel"),
                                          QStringLiteral("Ebene 64")}));

    // Runs twice, once on the opened ZKX file and once on the drawing after saving and reopening,
    // with `wann` naming the pass in a failure. It reads everything afresh from `pw`, including
    // the sheet corner, so nothing from the first pass carries over. A failed ASSERT ends just
    // this lambda and the test goes on.
    auto pruefen = [](const char* wann) {
        SCOPED_TRACE(wann);
        const double bx = pw.blatt_x, by = pw.blatt_y;
        const TColor farbe = 0x336699;
        // Layers by name: the saved drawing numbers its named layers without gaps.
        struct Linie {
            int p;
            model::Tobjektart art;
            double y;
            const char* ebene;
        };
        for (const Linie& l : {Linie{1, model::art_linie, 20, "Möbel"}, Linie{2, model::art_schraffurlinie, 25, "Möbel"},
                               Linie{3, model::art_wandumriss, 30, "Möbel"}, Linie{4, model::art_wandlinie, 35, "Möbel"},
                               Linie{23, model::art_linie, 250, "Ebene 64"}}) {
            SCOPED_TRACE(l.p);
            ASSERT_EQ(model::objektart_lesen(l.p), l.art);
            const auto* s = model::linie_datensatz(l.p);
            EXPECT_NEAR(s->x1, bx + 10, 1e-6);
            EXPECT_NEAR(s->y1, by + l.y, 1e-6);
            EXPECT_NEAR(s->x2, bx + 60, 1e-6);
            EXPECT_NEAR(s->y2, by + l.y, 1e-6);
            EXPECT_EQ(s->farbe, farbe);
            EXPECT_EQ(s->stift, 5);
            EXPECT_EQ(s->linienstil, l.p == 23 ? 2 : 3);
            EXPECT_EQ(pw.ebenennamen[s->ebene], QString::fromUtf8(l.ebene));
            EXPECT_EQ(s->unterebene, 1);
        }

        ASSERT_EQ(model::objektart_lesen(5), model::art_bezier);
        const auto* b = model::bezier_datensatz(5);
        // The file gives start, end, control 1, control 2, but the element keeps the points in
        // drawing order. The end point 50,50, second in the file, is therefore expected last.
        const double kurve[8] = {10, 50, 20, 40, 40, 45, 50, 50};
        const double ist[8] = {b->x0 - bx, b->y0 - by, b->x1 - bx, b->y1 - by,
                               b->x2 - bx, b->y2 - by, b->x3 - bx, b->y3 - by};
        for (int i = 0; i < 8; ++i) EXPECT_NEAR(ist[i], kurve[i], 1e-6) << "value " << i;
        EXPECT_EQ(b->linienstil, -1);
        EXPECT_EQ(b->schraffur.rand, 0);
        EXPECT_TRUE(b->schraffur.schraffurname.isEmpty());
        EXPECT_EQ(b->schraffur.texturnummer, 0);

        struct Flaeche {
            int p;
            model::Tobjektart art;
            int16_t stil;
            double x1, y1, x3;
        };
        // The same style byte 255 leads to different values: -1 for the polygon, 255 for the
        // spline. Points are counted from 0 here, so `x3` is compared with index 2, whereas text
        // lines count from 1.
        for (const Flaeche& f : {Flaeche{6, model::art_polygon, -1, 70, 50, 80},
                                 Flaeche{7, model::art_spline, 255, 100, 50, 120}}) {
            SCOPED_TRACE(f.p);
            ASSERT_EQ(model::objektart_lesen(f.p), f.art);
            const auto* s = model::polygon_datensatz(f.p);
            EXPECT_GE(s->anzahl, 3);
            EXPECT_NEAR(s->x[0], bx + f.x1, 1e-6);
            EXPECT_NEAR(s->y[0], by + f.y1, 1e-6);
            EXPECT_NEAR(s->x[2], bx + f.x3, 1e-6);
            EXPECT_EQ(s->linienstil, f.stil);
            EXPECT_EQ(s->schraffur.rand, 0);
            EXPECT_TRUE(s->schraffur.schraffurname.isEmpty());
        }

        ASSERT_EQ(model::objektart_lesen(8), model::art_bogen);
        const auto* a = model::bogen_datensatz(8);
        EXPECT_NEAR(a->mx, bx + 150, 1e-6);
        EXPECT_NEAR(a->my, by + 60, 1e-6);
        EXPECT_NEAR(a->rx, 20, 1e-6);
        EXPECT_NEAR(a->ry, 10, 1e-6);
        EXPECT_NEAR(a->startwinkel, 30, 1e-4);
        EXPECT_NEAR(a->endwinkel, 120, 1e-4);
        EXPECT_NEAR(a->drehwinkel, 15, 1e-4);
        EXPECT_EQ(a->linienstil, -1);
        EXPECT_EQ(a->schraffur.rand, 0);

        ASSERT_EQ(model::objektart_lesen(9), model::art_verlauf);
        const auto* v = model::polygon_datensatz(9);
        EXPECT_EQ(v->anzahl, 4);
        EXPECT_NEAR(v->x[1], bx + 40, 1e-6);
        EXPECT_NEAR(v->y[2], by + 90, 1e-6);
        EXPECT_EQ(v->farbe, TColor(0xFF));
        EXPECT_EQ(v->farbe2, TColor(0xFF00));
        // The 0 differs from the expected 3, so a call that left `art` untouched would fail the
        // check.
        uint8_t art = 0, o1 = 0, o2 = 0;
        model::verlaufsart_lesen(9, art, o1, o2);
        EXPECT_EQ(art, 3);

        ASSERT_EQ(model::objektart_lesen(10), model::art_bemassung);
        const auto* m = model::bemassung_datensatz(10);
        EXPECT_EQ(m->masstyp, 1);
        EXPECT_NEAR(m->masspunkt1_x, bx + 10, 1e-6);
        EXPECT_NEAR(m->masspunkt2_x, bx + 60, 1e-6);
        EXPECT_NEAR(m->masspunkt3_y, by + 140, 1e-6);
        EXPECT_EQ(m->masszahltext.toStdString(), "12,5");
        EXPECT_TRUE(m->stil.toleranz_oben.isEmpty());
        EXPECT_EQ(m->farbe, farbe);
        ASSERT_EQ(model::objektart_lesen(11), model::art_bemassung);
        // The record holds type 10, which is expected as 14 in the element.
        EXPECT_EQ(model::bemassung_datensatz(11)->masstyp, 14);

        ASSERT_EQ(model::objektart_lesen(12), model::art_fliesstext);
        const auto* t = model::fliesstext_datensatz(12);
        ASSERT_EQ(t->zeilenanzahl, 1);
        EXPECT_EQ(t->zeilen[1].toStdString(), "abc");
        // One digit for each of the three characters, made from the flag bytes of the record, as
        // the file gives no digits for this form.
        EXPECT_EQ(t->formate[1].toStdString(), "555");
        EXPECT_EQ(t->schriftart.toStdString(), "Arial");
        EXPECT_NEAR(t->x, bx + 20, 1e-6);
        EXPECT_NEAR(t->y, by + 170, 1e-6);
        EXPECT_NEAR(t->groesse, 5, 1e-6);
        // The width is not pinned to a figure: it has to be above zero and without a fraction.
        EXPECT_GT(t->breite, 0);
        EXPECT_EQ(t->breite, float(std::round(t->breite))) << "a whole number";
        EXPECT_EQ(t->ausrichtung, 0);
        for (int p : {13, 14}) {
            SCOPED_TRACE(p);
            ASSERT_EQ(model::objektart_lesen(p), model::art_fliesstext);
            const auto* d = model::fliesstext_datensatz(p);
            ASSERT_EQ(d->zeilenanzahl, 2);
            EXPECT_EQ(d->zeilen[1].toStdString(), "Zeile eins");
            EXPECT_EQ(d->zeilen[2].toStdString(), "Zwei");
            EXPECT_EQ(d->formate[2].toStdString(), "1111");
            EXPECT_EQ(d->schriftart.toStdString(), "Times New Roman");
            EXPECT_NEAR(d->breite, 60, 1e-6);
            EXPECT_NEAR(d->winkel, 10, 1e-6);
            EXPECT_EQ(d->ausrichtung, 1);
            // The record holds no line spacing, so 100 is the value the reader fills in.
            EXPECT_EQ(d->zeilenabstand, 100);
            EXPECT_NEAR(d->y, by + (p == 13 ? 180 : 195), 1e-6);
            EXPECT_EQ(d->farbe, farbe);
        }

        struct Gruppe {
            int p;
            const char* name;
            double x1, y1, x2, y2; // the line inside, which the box takes
        };
        // A group takes consecutive positions: begin, the line inside, end. For "Stuhl" these are
        // 18, 19 and 20, and its box has to be that of the line, 200,130 to 230,150.
        for (const Gruppe& g : {Gruppe{15, "Tisch", 200, 100, 240, 120}, Gruppe{18, "Stuhl", 200, 130, 230, 150}}) {
            SCOPED_TRACE(g.name);
            ASSERT_EQ(model::objektart_lesen(g.p), model::art_gruppenanfang);
            ASSERT_EQ(model::objektart_lesen(g.p + 1), model::art_linie);
            ASSERT_EQ(model::objektart_lesen(g.p + 2), model::art_gruppenende);
            const auto* s = model::gruppe_datensatz(g.p);
            EXPECT_EQ(s->name.toStdString(), g.name);
            EXPECT_NEAR(s->min_x, bx + g.x1, 1e-6);
            EXPECT_NEAR(s->min_y, by + g.y1, 1e-6);
            EXPECT_NEAR(s->max_x, bx + g.x2, 1e-6);
            EXPECT_NEAR(s->max_y, by + g.y2, 1e-6);
        }

        struct Bild {
            int p;
            double x1, y1, x2, y2;
            QSize groesse;
            QRgb farbe;
        };
        for (const Bild& i : {Bild{21, 200, 20, 240, 50, {4, 3}, qRgb(255, 0, 0)},
                              Bild{22, 250, 20, 280, 30, {6, 2}, qRgb(0, 0, 255)}}) {
            SCOPED_TRACE(i.p);
            ASSERT_EQ(model::objektart_lesen(i.p), model::art_bild);
            const auto* s = model::bild_datensatz(i.p);
            // The file gives two opposite corners, the element keeps three. From 200,20 and 240,50
            // come p0 = 200,20, p1 = 240,20 and p2 = 200,50, so p1 shares its y with p0 and p2 its
            // x.
            EXPECT_NEAR(s->p0x, bx + i.x1, 1e-6);
            EXPECT_NEAR(s->p0y, by + i.y1, 1e-6);
            EXPECT_NEAR(s->p1x, bx + i.x2, 1e-6);
            EXPECT_NEAR(s->p1y, by + i.y1, 1e-6);
            EXPECT_NEAR(s->p2x, bx + i.x1, 1e-6);
            EXPECT_NEAR(s->p2y, by + i.y2, 1e-6);
            const QImage bild = QImage::fromData(s->bild, "PNG");
            EXPECT_EQ(bild.size(), i.groesse);
            // A picture that could not be decoded has already failed the size check, and it has no
            // pixel to read. The mask drops the alpha byte so that just red, green and blue are
            // compared.
            if (!bild.isNull()) {
                EXPECT_EQ(bild.pixel(0, 0) & 0xFFFFFF, i.farbe & 0xFFFFFF);
            }
        }
    };
    pruefen("geöffnet");
    // The text offset as the file holds it; the drawing format has no place for it.
    EXPECT_NEAR(model::bemassung_datensatz(10)->textzusatz, 7.5, 1e-9);
    EXPECT_NEAR(model::bemassung_datensatz(11)->textzusatz, -2.25, 1e-9);
    speichern_und_wieder_oeffnen(QStringLiteral("saetze.drz"));
    // Needed although the helper asserts as well: a failure in there returns here, and the checks
    // by position would then run on whatever is loaded.
    ASSERT_EQ(pw.objektanzahl, 23);
    pruefen("gespeichert und wieder geöffnet");
}

// The header of a ZKX drawing: any five bytes after "ZKX", the sheet less its
// margins and turned by the landscape byte, centred in the world with the
// origin 20 mm inside its lower left corner, pens 1..8 (further ones read),
// layers 1..64 (an empty name is "Ebene i", further entries read), the current
// layer, and the settings block's unit, factor, scale and dimension values.
// A file that is no ZKX drawing, or one that breaks off before "Z", is
// refused with its message and the drawing before stays whole.
TEST_F(WalkWe, ZkxKopfSetztBlattStifteEbenenUndEinstellungen)
{
    // One row per file. `einstellungen` gets the finished bytes and the header length and may be
    // empty; `abschneiden` is applied after it. Rows with a `meldung` must be refused, and since
    // they stand at the end of the table, the drawing they have to leave alone is that of the last
    // accepted row.
    struct Fall {
        const char* name;
        testdateien::Zkxkopf kopf;
        std::function<void(QByteArray&, qsizetype)> einstellungen; // settings block changed
        int abschneiden;                                 // bytes cut off the end
        int breite, hoehe;                               // 0: the drawing before stays
        const char* meldung;
    };
    // Starts from the default header and applies the changes of one row, so a row states just what
    // it is about.
    auto kopf = [](auto f) {
        testdateien::Zkxkopf k;
        f(k);
        return k;
    };
    // Names L1 to L66, two more than there are layers. Index 2 is layer 3, whose missing name has
    // to be replaced by "Ebene 3".
    std::vector<QString> viele(66);
    for (int i = 0; i < 66; ++i) viele[size_t(i)] = QStringLiteral("L%1").arg(i + 1);
    viele[2].clear();
    const Fall faelle[] = {
        {"hoch mit Rändern",
         kopf([](testdateien::Zkxkopf& k) {
             // The height margins 5 + 7 come off the height and the width margins 3 + 4 off the
             // width: 413 + 7 = 420 and 285 + 12 = 297.
             k.hoehenrand1 = 5, k.hoehenrand2 = 7, k.breitenrand1 = 3, k.breitenrand2 = 4;
         }),
         {}, 0, 413, 285, nullptr},
        {"quer mit Rändern, andere Signaturbytes",
         kopf([](testdateien::Zkxkopf& k) {
             k.signatur = QByteArray("\x03ZKXabcde", 9);
             // Same margins with the sheet turned. The sides are swapped first and the margins
             // taken off afterwards: 297 - 7 = 290 wide, 420 - 12 = 408 high. Taking them off
             // before the swap would give 285 by 413.
             k.quer = 1, k.hoehenrand1 = 5, k.hoehenrand2 = 7, k.breitenrand1 = 3, k.breitenrand2 = 4;
         }),
         {}, 0, 290, 408, nullptr},
        {"neun Stifte, 66 Ebenen, Ebene 2 aktuell, Meter",
         kopf([&viele](testdateien::Zkxkopf& k) {
             k.breite = 210, k.hoehe = 297;
             // Nine widths for eight pens: the ninth must be consumed, or the layer names behind
             // it would be read from the wrong place, but it must not reach pen 9.
             k.stifte = {0.13, 0.18, 0.25, 0.35, 0.5, 0.7, 1.0, 1.4, 2.0};
             k.ebenen = viele;
             k.aktuelle_ebene = 2;
             k.einheit = 3, k.einheitenfaktor = 0.001, k.massstab = 20;
         }),
         [](QByteArray& d, qsizetype e) {
             // These values differ from what the rows without changes expect (automatic 1, inch 1,
             // width 0.5, arrow distance 1.5), so a field that was not read would show.
             const uint8_t automatisch = 0, zoll = 0, dezimalen = 3;
             const double stiftbreite = 0.7, pfeil = 2.5;
             einstellung_setzen(d, e, 9, &automatisch, 1);
             einstellung_setzen(d, e, 11, &dezimalen, 1);
             einstellung_setzen(d, e, 26, &zoll, 1);
             einstellung_setzen(d, e, 31, &stiftbreite, 8);
             einstellung_setzen(d, e, 39, &stiftbreite, 8);
             einstellung_setzen(d, e, 71, &pfeil, 8);
             // The fields of the last dimension drawn: terminator kind, decimals,
             // the signs, show unit, heights, terminator size, filled, text position.
             const uint8_t eins = 1, zwei = 2;
             const double gross = 9;
             // One-byte fields get 1 or 2 and the eight-byte ones 9, so that a reader which took
             // them over would be likely to alter the user's dimension settings. Offset 71 is left
             // out of the list of sizes because it holds the arrow distance, which is taken from
             // the file.
             for (int v : {10, 12, 13, 14, 25, 27, 28, 29, 30, 87}) einstellung_setzen(d, e, v, &eins, 1);
             einstellung_setzen(d, e, 88, &zwei, 1);
             for (int v : {47, 55, 63, 79}) einstellung_setzen(d, e, v, &gross, 8);
         },
         0, 210, 297, nullptr},
        {"ZEI-Datei", kopf([](testdateien::Zkxkopf& k) { k.signatur = QByteArray("\x06ZEI.01\0\0", 9); }), {}, 0, 0,
         0, "Datei enthält keine gültige Zeichnung oder ist defekt!"},
        {"ohne Ende", {}, {}, 1, 0, 0, "Die gewählte Datei ist defekt und kann nicht verwendet werden."},
        {"abgebrochen im Kopf", {}, {}, 40, 0, 0, "Die gewählte Datei ist defekt und kann nicht verwendet werden."},
    };
    QStringList dateien;
    for (const Fall& f : faelle) {
        testdateien::Zkx z(f.kopf);
        // Has to be measured before the first record is added, as the settings block is located
        // backwards from this point.
        const qsizetype kopfende = z.daten().size();
        QByteArray d = z.tag('L').punkte({10, 20, 60, 20}).ende().daten();
        if (f.einstellungen) f.einstellungen(d, kopfende);
        // Cutting 0 bytes leaves the file whole, 1 takes off just the end mark, and 40 reaches
        // further back.
        d.chop(f.abschneiden);
        dateien << ablegen(QString(QChar(char16_t(u'a' + dateien.size()))) + QStringLiteral("kopf.zkx"), d);
    }
    // A drawing of the user's own, which a refused file must leave standing.
    oeffnen(dateien[0]);
    ASSERT_EQ(pw.objektanzahl, 1);
    for (size_t i = 0; i < std::size(faelle); ++i) {
        const Fall& f = faelle[i];
        SCOPED_TRACE(f.name);
        // Taken anew in each round, because the drawing that must survive a refusal is the one the
        // previous round left.
        const int breite0 = pw.blattbreite, hoehe0 = pw.blatthoehe;
        const int32_t x0 = pw.blatt_x;
        const double stift9 = pw.stiftbreiten[9];
        const model::Tbemassungsstil bem0 = pw.bemassungseinstellungen;
        // Without this, messages of an earlier file would count towards the single one expected
        // from a refused file.
        meldungen.clear();
        oeffnen(dateien[qsizetype(i)]);
        if (f.meldung) {
            ASSERT_EQ(meldungen.size(), 1u);
            EXPECT_EQ(meldungen.front().text.toStdString(), f.meldung);
            EXPECT_EQ(pw.blattbreite, breite0);
            EXPECT_EQ(pw.blatthoehe, hoehe0);
            EXPECT_EQ(pw.blatt_x, x0);
            // The count alone would not show a replaced drawing, since the refused bytes hold one
            // line as well; the sheet size and corner checked above do.
            EXPECT_EQ(pw.objektanzahl, 1) << "the drawing before stays";
            continue;
        }
        EXPECT_TRUE(meldungen.empty()) << meldungen.front().text.toStdString();
        ASSERT_EQ(pw.objektanzahl, 1);
        EXPECT_EQ(pw.blattbreite, f.breite);
        EXPECT_EQ(pw.blatthoehe, f.hoehe);
        // The subtraction can end in a half: a width of 413 takes off 206.5. nearbyint then goes
        // to the even neighbour in the default rounding mode, where lround would go away from
        // zero, so the two can differ by 1.
        EXPECT_EQ(pw.blatt_x, int32_t(std::nearbyint(pw.weltbreite / 2.0 - f.breite / 2.0)));
        EXPECT_EQ(pw.blatt_y, int32_t(std::nearbyint(pw.welthoehe / 2.0 - f.hoehe / 2.0)));
        EXPECT_EQ(pw.nullpunkt_x, pw.blatt_x + 20);
        // y grows downwards, so the lower edge is the corner plus the height. On the sheet 285
        // high the origin lies 265 below the top edge.
        EXPECT_EQ(pw.nullpunkt_y, pw.blatt_y + f.hoehe - 20);
        EXPECT_EQ(pw.rasterursprung_x, pw.nullpunkt_x);
        EXPECT_EQ(pw.rasterursprung_y, pw.nullpunkt_y);
        EXPECT_NEAR(model::linie_datensatz(1)->x1, pw.blatt_x + 10, 1e-6);
        const auto& stifte = f.kopf.stifte;
        // Widths are kept as whole ten-thousandths and pens count from 1: the first entry, 0.13,
        // becomes 1300 in `stiftbreiten[1]`.
        for (size_t s = 0; s < 8; ++s) EXPECT_EQ(pw.stiftbreiten[s + 1], std::lround(stifte[s] * 10000)) << s + 1;
        EXPECT_EQ(pw.stiftbreiten[9], stift9) << "pen entries beyond 8 are read only";
        EXPECT_EQ(pw.einheit, f.kopf.einheit);
        EXPECT_EQ(pw.einheitenfaktor, f.kopf.einheitenfaktor);
        EXPECT_EQ(pw.massstab, f.kopf.massstab);
        EXPECT_EQ(pw.aktuelle_ebene, f.kopf.aktuelle_ebene);
        EXPECT_EQ(fenster->ebenenliste()->currentText(), pw.ebenennamen[size_t(f.kopf.aktuelle_ebene)]);
        if (f.einstellungen) {
            EXPECT_EQ(files::dateiwerte.masstext_automatisch, 0);
            EXPECT_EQ(pw.bemassungseinstellungen.englisch_dezimal, 0);
            // Both eight-byte fields, at 31 and 39, were overwritten with 0.7, so both members
            // hold the same width.
            EXPECT_EQ(files::dateiwerte.masslinien_stiftbreite, 0.7);
            EXPECT_EQ(files::dateiwerte.masslinien_stiftnummer, 0.7);
            EXPECT_EQ(pw.masspfeil_abstand, 2.5);
            // The dimension settings the user has stay as they were.
            const model::Tbemassungsstil& b = pw.bemassungseinstellungen;
            // Must list the same members in the same order as `vorher`, since they are compared by
            // index and a failure gives just that index. `englisch_dezimal` is missing because the
            // file is meant to change it.
            const int jetzt[] = {b.begrenzungsart, b.nachkommastellen, b.zeichen_plusminus,
                                 b.toleranz_nicht_hochstellen, b.zeichen_circa, b.einheit_anzeigen, b.zeichen_r,
                                 b.zeichen_d, b.zeichen_durchmesser, b.gradzeichen, b.begrenzung_gefuellt, b.textlage};
            const int vorher[] = {bem0.begrenzungsart, bem0.nachkommastellen, bem0.zeichen_plusminus,
                                  bem0.toleranz_nicht_hochstellen, bem0.zeichen_circa, bem0.einheit_anzeigen,
                                  bem0.zeichen_r, bem0.zeichen_d, bem0.zeichen_durchmesser, bem0.gradzeichen,
                                  bem0.begrenzung_gefuellt, bem0.textlage};
            for (size_t n = 0; n < std::size(jetzt); ++n) EXPECT_EQ(jetzt[n], vorher[n]) << "switch " << n;
            EXPECT_EQ(b.texthoehe, bem0.texthoehe);
            EXPECT_EQ(b.toleranzhoehe, bem0.toleranzhoehe);
            EXPECT_EQ(b.begrenzungsgroesse, bem0.begrenzungsgroesse);
            QStringList erwartet;
            // The list ends at 64, so L65 and L66 must not appear, and layer 3 shows its
            // substitute name.
            for (int l = 1; l <= 64; ++l) erwartet << (l == 3 ? QStringLiteral("Ebene 3") : QStringLiteral("L%1").arg(l));
            EXPECT_EQ(ebenenliste(), erwartet);
            EXPECT_EQ(pw.unterebenennamen[3][1], QStringLiteral("Unterebene 1"));
        } else {
            EXPECT_EQ(files::dateiwerte.masstext_automatisch, 1);
            EXPECT_EQ(pw.bemassungseinstellungen.englisch_dezimal, 1);
            EXPECT_EQ(files::dateiwerte.masslinien_stiftbreite, 0.5);
            EXPECT_EQ(pw.masspfeil_abstand, 1.5);
            EXPECT_EQ(ebenenliste(), (QStringList{QStringLiteral("Grundriss"), QStringLiteral("Ebene 2")}));
        }
    }
}

// Group begins the file leaves open: the user is told how many, then that
// the drawing is repaired, and as many group ends close the drawing; each
// group's box is that of its members. The drawing counts as read.
TEST_F(WalkWe, ZkxOffeneGruppenWerdenRepariert)
{
    testdateien::Zkx z;
    z.tag('G').punkte({0, 0, 0, 0}).text(QStringLiteral("aussen"));
    z.tag('L').punkte({10, 10, 50, 10});
    z.tag('G').punkte({0, 0, 0, 0}).text(QStringLiteral("innen"));
    z.tag('L').punkte({20, 30, 40, 40});
    z.ende();
    oeffnen(ablegen(QStringLiteral("gruppen.zkx"), z.daten()));
    // The count is asserted first because the next lines index both messages. Their order matters
    // too: the number of open groups comes before the notice of the repair.
    ASSERT_EQ(meldungen.size(), 2u);
    EXPECT_EQ(meldungen[0].text, QStringLiteral("Es sind defekte Gruppen enthalten!\r\nAnzahl: 2"));
    EXPECT_EQ(meldungen[1].text, QStringLiteral("Es wird versucht, die Zeichnung zu reparieren!"));
    // Four elements from the file plus one group end for each of the two open groups.
    ASSERT_EQ(pw.objektanzahl, 6);
    EXPECT_EQ(model::objektart_lesen(5), model::art_gruppenende);
    EXPECT_EQ(model::objektart_lesen(6), model::art_gruppenende);
    const auto* innen = model::gruppe_datensatz(3);
    const auto* aussen = model::gruppe_datensatz(1);
    EXPECT_NEAR(innen->min_y, pw.blatt_y + 30, 1e-6);
    EXPECT_NEAR(innen->max_x, pw.blatt_x + 40, 1e-6);
    // The outer box has to take in the nested group as well. Its own line runs from 10,10 to
    // 50,10, and the inner box from 20,30 to 40,40, which together give 10,10 to 50,40; the lower
    // edge thus comes from the inner group.
    EXPECT_NEAR(aussen->min_x, pw.blatt_x + 10, 1e-6);
    EXPECT_NEAR(aussen->min_y, pw.blatt_y + 10, 1e-6);
    EXPECT_NEAR(aussen->max_x, pw.blatt_x + 50, 1e-6);
    EXPECT_NEAR(aussen->max_y, pw.blatt_y + 40, 1e-6);
    // The repaired drawing keeps its file name for the save dialog, as one read without trouble
    // would.
    EXPECT_EQ(pw.speicherdialog_dateiname, ordner.filePath(QStringLiteral("gruppen.zkx")));
}

// A picture record names its PNG file relative to the drawing's folder. A
// name that leads out of that folder, an absolute one and a missing file give
// no picture: the user is told which, and the rest of the drawing is read.
TEST_F(WalkWe, ZkxBildnamenNurImOrdnerDerZeichnung)
{
    ASSERT_TRUE(QDir(ordner.path()).mkdir(QStringLiteral("plan")));
    // This file really exists one folder above the drawing, so a picture missing for the first two
    // names is down to where they lead and not to an absent file.
    ablegen(QStringLiteral("aussen.png"), png(2, 2, qRgb(0, 255, 0)));
    ablegen(QStringLiteral("plan/innen.png"), png(3, 3, qRgb(0, 0, 255)));
    const QString absolut = ordner.filePath(QStringLiteral("aussen.png"));
    testdateien::Zkx z;
    for (const QString& name : {QStringLiteral("../aussen.png"), absolut, QStringLiteral("fehlt.png"),
                                QStringLiteral("innen.png")}) {
        z.tag('I').punkte({10, 10, 30, 20}).text(name);
        // The length field follows the name here too and has to be consumed even when the picture
        // is turned down, or the next record would start in the wrong place.
        z.w.int32(0);
    }
    z.tag('L').punkte({10, 40, 60, 40}).ende();
    oeffnen(ablegen(QStringLiteral("plan/bilder.zkx"), z.daten()));
    // One warning has to name the three rejected pictures together instead of one message for
    // each.
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_EQ(meldungen[0].art, platform::Meldungsart::warnung);
    for (const QString& name : {QStringLiteral("../aussen.png"), absolut, QStringLiteral("fehlt.png")})
        EXPECT_TRUE(meldungen[0].text.contains(name)) << name.toStdString();
    EXPECT_FALSE(meldungen[0].text.contains(QStringLiteral("innen.png")));
    // A rejected picture leaves no empty element behind, so the accepted one moves up to position
    // 1. Its size of 3 by 3 tells it from the 2 by 2 picture outside the folder.
    ASSERT_EQ(pw.objektanzahl, 2);
    ASSERT_EQ(model::objektart_lesen(1), model::art_bild);
    EXPECT_EQ(QImage::fromData(model::bild_datensatz(1)->bild, "PNG").size(), QSize(3, 3));
    EXPECT_EQ(model::objektart_lesen(2), model::art_linie);
}

// DVG rows the other walks leave: the dimension kinds that make no element,
// the unused code 26, the text colour taken at the first character, the
// dimension defaults behind the marker, and the layer block, whose names are
// never taken.
TEST_F(WalkWe, DvgRestlicheSaetzeUndMassvorgaben)
{
    struct Fall {
        const char* name;
        QByteArray marke;
        double stiftbreite;
    };
    // The marker decides where the dimension defaults come from: with the long one the width 0.5
    // is expected, with the short one the fixed 0.35.
    for (const Fall& f : {Fall{"eigene Vorgaben", "123456789", 0.5}, Fall{"feste Vorgaben", "12345", 0.35}}) {
        SCOPED_TRACE(f.name);
        Dvgkopf k;
        k.marke = f.marke;
        testdateien::Dvg d = dvg_kopf(k);
        // None of these eight kinds may leave an element, yet their records have to be read at
        // full length so that the next code is found. The count of 2 at the end covers both.
        for (int art : {3, 4, 8, 9, 13, 14, 15, 19})
            d.b(77).p(10000, 20000).p(50000, 20000).c(uint32_t(art)).p(30000, 10000).p(5000, 0);
        // 76 is also the code of a line record, as used further down. If code 26 did not consume
        // the byte behind it, a line would start here and take the following bytes as its
        // coordinates.
        d.b(26).b(76);                                             // code 26 and its unused byte 'L'
        d.b(100).rgb(0, 128, 0);
        d.b(200).c(0).c(0).c(0).c(0).c(100).c(0).c(0).c(0);
        d.b(84).p(20000, 90000).b('x');
        // The colour changes between the two characters, which still join into one text "xy". It
        // keeps the green in force at the 'x', while the line after it takes the blue.
        d.b(100).rgb(0, 0, 255);
        d.b(84).p(23000, 90000).b('y').b(201);                    // 1: text in green
        d.b(76).p(10000, 30000).p(50000, 30000);                  // 2: line in blue
        meldungen.clear();
        oeffnen(ablegen(QString::fromUtf8(f.name).left(1) + QStringLiteral("rest.dvg"), d.d));
        EXPECT_TRUE(meldungen.empty()) << meldungen.front().text.toStdString();
        ASSERT_EQ(pw.objektanzahl, 2);
        ASSERT_EQ(model::objektart_lesen(1), model::art_fliesstext);
        const auto* t = model::fliesstext_datensatz(1);
        EXPECT_EQ(t->zeilen[1].toStdString(), "xy");
        EXPECT_EQ(t->farbe, TColor(128 * 256));
        // The text state's start values: no font, 3.5 mm, 0 degrees, plain.
        EXPECT_EQ(t->formate[1].toStdString(), "00");
        EXPECT_TRUE(t->schriftart.isEmpty());
        EXPECT_NEAR(t->groesse, 3.5, 1e-6);
        EXPECT_NEAR(t->winkel, 0, 1e-6);
        // Coordinates in the file are thousandths of a millimetre: 20000 lands 20 from the sheet's
        // corner.
        EXPECT_NEAR(t->x, pw.blatt_x + 20, 1e-6);
        ASSERT_EQ(model::objektart_lesen(2), model::art_linie);
        EXPECT_EQ(model::linie_datensatz(2)->farbe, TColor(255 * 65536));
        EXPECT_NEAR(model::linie_datensatz(2)->y1, pw.blatt_y + 30, 1e-6);
        EXPECT_EQ(files::dateiwerte.masslinien_stiftbreite, f.stiftbreite);
        EXPECT_EQ(files::dateiwerte.masslinien_stiftnummer, f.stiftbreite);
        QStringList erwartet;
        // Unlike the ZKX drawings with two names, the list here is expected to show the full 64
        // layers under their default names.
        for (int l = 1; l <= 64; ++l) erwartet << QStringLiteral("Ebene %1").arg(l);
        EXPECT_EQ(ebenenliste(), erwartet);
        EXPECT_EQ(pw.ebenenanzeigemodus, 1);
    }
}

} // namespace
