// The metafile player: small WMF and EMF files built here, played onto the
// recording canvas; broken ones refused or skipped without harm.

#include "platform/canvas.h"
#include "platform/canvas_aufzeichnung.h"
#include "platform/canvas_wmf.h"
#include "platform/metafile_spieler.h"
#include "testumgebung.h"

#include <QBuffer>
#include <initializer_list>

using namespace platform;

namespace {

// Low byte first. Negative values come out as two's complement, so -100 becomes 9C FF.
void w16(QByteArray& d, int v)
{
    d.append(char(v & 0xFF));
    d.append(char((v >> 8) & 0xFF));
}
// Low word first. The 64-bit parameter takes values with the top bit set, such as 0x9AC6CDD7 or
// 0x80000000 | 4, without narrowing them to a negative int.
void w32(QByteArray& d, int64_t v)
{
    w16(d, int(v & 0xFFFF));
    w16(d, int((v >> 16) & 0xFFFF));
}

// A placeable WMF with the box (0, 0, breite, hoehe) at `zoll` units per inch.
struct WmfBau {
    int breite = 1000, hoehe = 500, zoll = 1000;
    // Finished records in playing order; datei() puts the headers in front of them.
    QByteArray saetze;
    int objekte = 4;

    // The size field counts 16-bit words: two for itself, one for the function, then the
    // parameters and the appended bytes. Seven parameters give 10. An appendix of odd length would
    // make the count too small and shift the records behind it, so text goes through ansi_gerade
    // first. Parameters are written in file order, which for most drawing records is the reverse
    // of the GDI call: a rectangle is bottom, right, top, left.
    WmfBau& satz(int funktion, std::initializer_list<int> p, const QByteArray& anhang = {})
    {
        w32(saetze, 3 + int64_t(p.size()) + anhang.size() / 2);
        w16(saetze, funktion);
        for (int v : p) w16(saetze, v);
        saetze.append(anhang);
        return *this;
    }
    // Works on a copy of the records, so one builder can produce its file repeatedly.
    QByteArray datei(bool mit_ende = true) const
    {
        QByteArray d;
        w32(d, 0x9AC6CDD7);
        // With the key this makes the 22-byte placeable header: handle, box, units per inch, two
        // reserved words and the checksum. The checksum stays 0, so these files play only if the
        // player does not insist on it.
        for (int v : {0, 0, 0, breite, hoehe, zoll, 0, 0, 0}) w16(d, v);
        QByteArray s = saetze;
        // The end record is three words, or 6 bytes, with function 0.
        if (mit_ende) w32(s, 3), w16(s, 0);
        // The 18-byte metafile header starts here. Its own length is given as 9 words, and the
        // file size that follows counts words without the placeable header.
        for (int v : {1, 9, 0x300}) w16(d, v);
        w32(d, 9 + s.size() / 2);
        w16(d, objekte);
        w32(d, 100);
        w16(d, 0);
        return d + s;
    }
};

// An EMF whose frame is `rahmen` (0.01 mm) on a reference device of 100 px per 10 mm.
struct EmfBau {
    QRect rahmen{0, 0, 1000, 500};
    QByteArray saetze;

    // Unlike in WMF, the size counts bytes and includes the 8 bytes of type and size: a rectangle
    // with four parameters has 24. Nothing is padded here, so the appendix must come as a multiple
    // of 4 bytes.
    EmfBau& satz(int typ, std::initializer_list<int64_t> p, const QByteArray& anhang = {})
    {
        w32(saetze, typ);
        w32(saetze, 8 + 4 * int64_t(p.size()) + anhang.size());
        for (int64_t v : p) w32(saetze, v);
        saetze.append(anhang);
        return *this;
    }
    QByteArray datei() const
    {
        QByteArray d;
        w32(d, 1);
        w32(d, 88);
        for (int v : {0, 0, 100, 50}) w32(d, v);
        // QRect::right() is left + width - 1, and bottom() likewise, so the default frame is
        // written as 0, 0, 999, 499.
        for (int v : {rahmen.left(), rahmen.top(), rahmen.right(), rahmen.bottom()}) w32(d, v);
        w32(d, 0x464D4520);
        w32(d, 0x10000);
        QByteArray s = saetze;
        // The end record, 20 bytes long, repeats its size in its last field. It has to be appended
        // before the total size below is computed.
        w32(s, 14), w32(s, 20), w32(s, 0), w32(s, 0), w32(s, 20);
        w32(d, 88 + s.size());
        w32(d, 0); // records (not checked)
        // Eight handles. Slot 0 is reserved in EMF, which leaves 1 to 7 for objects;
        // EmfObjekteUndLagerobjekte relies on slot 9 being out of range.
        w16(d, 8), w16(d, 0);
        // After three empty description and palette fields comes the device, 100 x 100 pixels on
        // 10 x 10 mm. These 28 bytes bring the header to the 88 announced at its start.
        for (int v : {0, 0, 0, 100, 100, 10, 10}) w32(d, v);
        return d + s;
    }
};

// A packed 24-bit DIB of b x h pixels, every pixel `farbe` (0xBBGGRR).
QByteArray dib(int b, int h, TColor farbe)
{
    QByteArray d;
    // A positive height means the rows run from bottom to top, which makes no difference here
    // because the pixels share one colour.
    w32(d, 40), w32(d, b), w32(d, h), w16(d, 1), w16(d, 24);
    for (int i = 0; i < 6; ++i) w32(d, 0);
    // DIB rows are padded to a multiple of 4 bytes: one pixel takes 3 bytes and fills 4, two take
    // 6 and fill 8, four take exactly 12.
    const int zeile = (b * 3 + 3) & ~3;
    for (int y = 0; y < h; ++y) {
        // The file order is blue, green, red.
        for (int x = 0; x < b; ++x) d.append(char(blau(farbe))).append(char(gruen(farbe))).append(char(rot(farbe)));
        d.append(QByteArray(zeile - b * 3, '\0'));
    }
    return d;
}

// Pads to whole words because WmfBau::satz counts in words: "Abc" becomes 4 bytes. The character
// count in the record still gives the unpadded length.
QByteArray ansi_gerade(const QByteArray& s)
{
    QByteArray r = s;
    if (r.size() % 2) r.append('\0');
    return r;
}

// UTF-16 with the low byte first, padded to the 4-byte grid of EMF records.
QByteArray utf16(const QString& s)
{
    QByteArray r;
    for (QChar c : s) w16(r, c.unicode());
    while (r.size() % 4) r.append('\0');
    return r;
}

struct Gespielt {
    bool ok = false;
    QStringList aufrufe;   // without moves and clips
    Aufzeichnung a;
};

// Plays d into ziel on a canvas that records its calls. The recording must be attached before
// playing, and g is declared before c so that it outlives the canvas holding its address.
Gespielt spielen(const QByteArray& d, QRect ziel)
{
    Gespielt g;
    Canvas c(QSize(4000, 4000), Zielart::sonstiges);
    c.aufzeichnung_setzen(&g.a);
    g.ok = metafile_abspielen(c, d, ziel);
    // Moves and clips are left out, so the expected lists name just what is drawn; a move still
    // shows in the start point of the next line.
    for (const Aufruf& x : g.a.aufrufe)
        if (x.art != Aufrufart::clip && x.art != Aufrufart::bewegen) g.aufrufe << x.beschreibung();
    return g;
}

// Null when there is no such call, so callers assert before they dereference. The result belongs
// to the recording in g, which must stay alive while it is used.
const Aufruf* erster(const Gespielt& g, Aufrufart art)
{
    const auto v = g.a.auswahl(art);
    return v.empty() ? nullptr : v.front();
}

} // namespace

class MetafileTest : public Testumgebung {};

// Each record kind played from a 1000 x 500 box into a 200 x 100 target at
// (10, 20): a scale of 1/5.
TEST_F(MetafileTest, WmfSatzarten)
{
    struct Fall {
        const char* name;
        WmfBau bau;
        QStringList erwartet;
    };
    // satz returns a reference to this temporary; it is copied into the Fall before the statement
    // ends.
    auto bau = [] { return WmfBau{}; };
    std::vector<Fall> faelle;
    // The first parameter is the point count, then x and y pairs follow. The last point (500, 250)
    // lands at 10 + 500/5 = 110 and 20 + 250/5 = 70.
    faelle.push_back({"polylinie", bau().satz(0x0325, {3, 0, 0, 500, 0, 500, 250}), {"polylinie 10,20 110,20 110,70"}});
    faelle.push_back({"polygon", bau().satz(0x0324, {3, 0, 0, 1000, 0, 0, 500}), {"polygon 10,20 210,20 10,120"}});
    // The number of polygons comes first, then all the point counts, then all the points in one
    // run.
    faelle.push_back({"polypolygon",
                      bau().satz(0x0538, {2, 3, 3, 0, 0, 50, 0, 0, 50, 500, 250, 550, 250, 500, 300}),
                      {"polypolygon [3] 10,20 20,20 10,30 [3] 110,70 120,70 110,80"}});
    // Bottom 250, right 500, top 0, left 100: the left edge becomes 10 + 100/5 = 30.
    faelle.push_back({"rechteck", bau().satz(0x041B, {250, 500, 0, 100}), {"rechteck 30,20,110,70"}});
    faelle.push_back({"ellipse", bau().satz(0x0418, {500, 1000, 0, 0}), {"ellipse 10,20,210,120"}});
    // End point, start point, then the box, each with y before x. The start (1000, 250) becomes
    // 210,70 and the end (0, 0) becomes 10,20.
    faelle.push_back({"bogen", bau().satz(0x0817, {0, 0, 250, 1000, 500, 1000, 0, 0}),
                      {"bogen 10,20,210,120 210,70 10,20"}});
    faelle.push_back({"linien", bau().satz(0x0214, {0, 0}).satz(0x0213, {500, 1000}), {"linie 10,20 210,120"}});
    // The position follows the padded string, y first: 0x64 = 100 and 0x32 = 50, so x is 10 + 50/5
    // = 20 and y is 20 + 100/5 = 40.
    faelle.push_back({"textout", bau().satz(0x0521, {3}, ansi_gerade("Abc") + QByteArray("\x64\x00\x32\x00", 4)),
                      {"text 20,40 \"Abc\""}});
    // Here the position stands in front, followed by count and options. With options 0 there is no
    // clipping rectangle before the string.
    faelle.push_back({"exttextout mit Umlaut",
                      bau().satz(0x0A32, {100, 50, 2, 0}, ansi_gerade("\xe4\xdf")), {"text 20,40 \"\u00e4\u00df\""}});
    // The raster operation 0x00CC0020 is split into its low and high word. Then come the colour
    // usage, source height and width, source y and x, and the same order for the target, 500 x 250
    // units giving 100 x 50 pixels.
    faelle.push_back({"stretchdib",
                      bau().satz(0x0F43, {0x0020, 0x00CC, 0, 2, 4, 0, 0, 250, 500, 0, 0}, dib(4, 2, clRot)),
                      {"bild 10,20,110,70 4x2"}});
    faelle.push_back({"patblt", bau().satz(0x061D, {0x0021, 0x00F0, 50, 100, 0, 0}), {"rechteck_fuellen 10,20,30,30"}});
    // The known record stands between two others, so the player must step over the first by its
    // size and carry on. 5 units make 1 pixel.
    faelle.push_back({"unbekannte Saetze uebersprungen",
                      bau().satz(0x0626, {1, 2, 3}).satz(0x0325, {2, 0, 0, 5, 0}).satz(0x0999, {}),
                      {"polylinie 10,20 11,20"}});
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const Gespielt g = spielen(f.bau.datei(), QRect(10, 20, 200, 100));
        EXPECT_TRUE(g.ok);
        EXPECT_EQ(g.aufrufe, f.erwartet);
    }
}

// Pens, brushes and fonts as objects: created into the lowest free slot,
// selected, deleted; widths and font heights scale with the picture.
TEST_F(MetafileTest, WmfObjekteUndZustand)
{
    WmfBau b;
    // The parameters are style, width as x and y, and the colour as low and high word. Selection
    // by 0x012D names the slot, so the numbers below depend on the order of creation.
    b.satz(0x02FA, {1, 50, 0, 0x00FF, 0})      // pen 0: dashed, 50 units, red
        .satz(0x02FC, {2, 0x0000, 0x00FF, 4})  // brush 1: cross hatch, blue
        .satz(0x012D, {0})
        .satz(0x012D, {1})
        .satz(0x0102, {1})                    // transparent background
        .satz(0x041B, {100, 100, 0, 0})
        .satz(0x01F0, {0})                    // pen 0 freed: the next object takes slot 0
        .satz(0x02FA, {0, 0, 0, 0x8000, 0})   // pen 0: one pixel, green
        .satz(0x012D, {0})
        .satz(0x0325, {2, 0, 0, 100, 0})
        .satz(0x02FB, {-100, 0, 900, 0, 700, 0, 0, 0, 0}, ansi_gerade("Arial"))
        .satz(0x012D, {2})
        .satz(0x0209, {0x00FF, 0x0000})       // text colour 0x0000FF: red
        .satz(0x0521, {1}, ansi_gerade("x") + QByteArray("\x00\x00\x00\x00", 4));
    const Gespielt g = spielen(b.datei(), QRect(0, 0, 200, 100));
    ASSERT_TRUE(g.ok);
    const Aufruf* r = erster(g, Aufrufart::rechteck);
    ASSERT_NE(r, nullptr);
    // The 50 units of pen width come out as 10 pixels. Colours print as blue, green, red, so
    // 0000FF is the red pen and FF0000 the blue brush.
    EXPECT_EQ(r->zustandsbeschreibung(), "stift 0000FF 10 strich kopieren pinsel FF0000 kreuz hg transparent FFFFFF");
    const Aufruf* l = erster(g, Aufrufart::polylinie);
    ASSERT_NE(l, nullptr);
    // Green shows that the second pen took the freed slot 0; the dashed red one would still be
    // drawn if it had gone elsewhere.
    EXPECT_EQ(l->stiftfarbe, 0x008000u);
    // Width 0 does not scale to nothing but stays at one pixel.
    EXPECT_EQ(l->stiftbreite, 1);
    const Aufruf* t = erster(g, Aufrufart::text);
    ASSERT_NE(t, nullptr);
    // The font landed in slot 2 behind pen and brush. Its height scales from -100 to -20 and keeps
    // its sign; angle and weight are not lengths and stay as written.
    EXPECT_EQ(t->schrift.hoehe, -20);
    EXPECT_EQ(t->schrift.escapement, 900);
    EXPECT_EQ(t->schrift.gewicht, 700);
    EXPECT_EQ(t->schrift.schriftname, "Arial");
    EXPECT_EQ(t->textfarbe, 0x0000FFu);
}

// Window origin and extent of the metafile override the placeable box; a
// negative extent mirrors. SaveDC/RestoreDC bring the mapping back.
TEST_F(MetafileTest, WmfFensterUndSichern)
{
    WmfBau b;
    // Saved while the mapping of the placeable box still holds. The restore further down passes
    // 0xFFFF, which is -1 as a signed word and means the last saved state.
    b.satz(0x001E, {})
        .satz(0x020B, {0, 1000})     // origin (1000, 0)
        .satz(0x020C, {500, -1000})  // extent (-1000, 500): x runs right to left
        .satz(0x0325, {2, 1000, 0, 0, 500})
        .satz(0x0127, {0xFFFF})
        .satz(0x0325, {2, 0, 0, 1000, 500});
    const Gespielt g = spielen(b.datei(), QRect(0, 0, 200, 100));
    // Mirrored, x = 1000 gives 0 and x = 0 gives (0 - 1000) / -1000 * 200 = 200. After the restore
    // the same result comes from the plain points (0, 0) and (1000, 500).
    EXPECT_EQ(g.aufrufe, QStringList({"polylinie 0,0 200,100", "polylinie 0,0 200,100"}));
}

// The recorder's own output plays back where it was drawn.
TEST_F(MetafileTest, EigeneAufnahmeKommtZurueck)
{
    // 400 x 200 pixels that stand for 40 x 20 mm, given in 0.01 mm; the size check below reads
    // this back.
    Canvas rec(std::make_unique<WmfZiel>(400, 200, 4000, 2000), Zielart::metafile);
    rec.stift_setzen(clBlau, 4, Stiftstil::durchgezogen);
    rec.pinsel_setzen(clGelb, Pinselstil::voll);
    rec.rechteck(10, 10, 110, 60);
    rec.ellipse(200, 20, 300, 120);
    rec.bewegen_nach(0, 190);
    rec.linie_nach(399, 190);
    rec.text_aus(50, 150, "Grundriss");
    QImage bild(8, 4, QImage::Format_RGB32);
    bild.fill(Qt::green);
    rec.strecken(300, 150, 380, 190, bild);
    const QByteArray d = wmf_datei(rec);
    const Metafileinfo info = metafile_pruefen(d);
    EXPECT_EQ(info.art, Metafileart::wmf);
    EXPECT_NEAR(info.groesse_001mm.width(), 4000, 1);
    EXPECT_NEAR(info.groesse_001mm.height(), 2000, 1);

    // Coordinates double and shift by 100, so the left edge 10 becomes 120 and the line's end 399
    // becomes 898. The move and line of the recording return as one polyline.
    const Gespielt g = spielen(d, QRect(100, 100, 800, 400)); // twice the size
    ASSERT_TRUE(g.ok);
    const QStringList erwartet = {"rechteck 120,120,320,220", "ellipse 500,140,700,340", "polylinie 100,480 898,480",
                                  "text 200,400 \"Grundriss\"", "bild 700,400,860,480 8x4"};
    EXPECT_EQ(g.aufrufe, erwartet);
    const Aufruf* r = erster(g, Aufrufart::rechteck);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->stiftfarbe, clBlau);
    // The pen width follows the scale too, from 4 to 8.
    EXPECT_EQ(r->stiftbreite, 8);
    EXPECT_EQ(r->pinselfarbe, clGelb);
}

// Pixels: a red stretched picture and a black filled rectangle land in the
// target rectangle of a real bitmap, mirrored when the target is.
TEST_F(MetafileTest, PixelImZiel)
{
    WmfBau b;
    // The picture fills 500 of the box's 1000 units in width and its full height. In the target 50
    // pixels wide that is the left 25, x from 50 to 75.
    b.satz(0x0F43, {0x0020, 0x00CC, 0, 1, 1, 0, 0, 500, 500, 0, 0}, dib(1, 1, clRot));
    QImage bild(100, 50, QImage::Format_RGB32);
    bild.fill(Qt::white);
    {
        // The inner block ends the canvas before the pixels of the image are read.
        Canvas c(bild);
        ASSERT_TRUE(metafile_abspielen(c, b.datei(), QRect(50, 0, 50, 50)));
    }
    EXPECT_EQ(bild.pixel(60, 25) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(bild.pixel(40, 25) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(bild.pixel(80, 25) & 0xFFFFFF, 0xFFFFFFu); // right half of the box is empty
    bild.fill(Qt::white);
    {
        Canvas c(bild);
        // With a negative width the picture runs left from 99 to about 74, so 90 is red and 60
        // stays white.
        ASSERT_TRUE(metafile_abspielen(c, b.datei(), QRect(99, 0, -50, 50))); // mirrored
    }
    EXPECT_EQ(bild.pixel(90, 25) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(bild.pixel(60, 25) & 0xFFFFFF, 0xFFFFFFu);
}

// EMF: records in logical units through map mode, window/viewport and the
// frame (0.01 mm) onto the target.
TEST_F(MetafileTest, EmfSatzarten)
{
    struct Fall {
        const char* name;
        EmfBau bau;
        QStringList erwartet;
    };
    auto bau = [] { return EmfBau{}; };
    // The reference device: 10 px per mm; frame 10 x 5 mm = 100 x 50 px; target 200 x 100: scale 2.
    std::vector<Fall> faelle;
    // Four bounds values and the count come first. Each 16-bit point is packed into one value, x
    // low and y high, so 50 | (25 << 16) is (50, 25) and lands at 100,50.
    faelle.push_back({"polyline16", bau().satz(87, {0, 0, 0, 0, 3, 0 | (0 << 16), 50 | (0 << 16), 50 | (25 << 16)}),
                      {"polylinie 0,0 100,0 100,50"}});
    faelle.push_back({"polygon", bau().satz(3, {0, 0, 0, 0, 3, 0, 0, 100, 0, 0, 50}), {"polygon 0,0 200,0 0,100"}});
    // Two polygons, six points in total, then the count of each and the packed points. 10 << 16 is
    // (0, 10).
    faelle.push_back({"polypolygon16", bau().satz(91, {0, 0, 0, 0, 2, 6, 3, 3, 0, 10, 10 << 16, 20, 20 | (10 << 16), 30 << 16}),
                      {"polypolygon [3] 0,0 20,0 0,20 [3] 40,0 40,20 0,60"}});
    faelle.push_back({"rechteck", bau().satz(43, {10, 5, 60, 30}), {"rechteck 20,10,120,60"}});
    faelle.push_back({"ellipse", bau().satz(42, {0, 0, 100, 50}), {"ellipse 0,0,200,100"}});
    faelle.push_back({"linien", bau().satz(27, {10, 10}).satz(54, {20, 10}), {"linie 20,20 40,20"}});
    // Map mode 3 counts 0.01 mm with y upwards: (1000, -500) is 10 mm right and 5 mm down, 100 x
    // 50 device pixels, doubled by the target.
    faelle.push_back({"himetric", bau().satz(17, {3}).satz(4, {0, 0, 0, 0, 2, 0, 0, 1000, -500}),
                      {"polylinie 0,0 200,100"}});
    // Map mode 8 takes its scale from the two extents: 1000 units go to 100 pixels across and to
    // 50 down, and then double.
    faelle.push_back({"anisotrop", bau().satz(17, {8}).satz(9, {1000, 1000}).satz(11, {100, 50}).satz(4, {0, 0, 0, 0, 2, 0, 0, 1000, 1000}),
                      {"polylinie 0,0 200,100"}});
    // The matrix is stored as raw floats, and 0x40000000 is the bit pattern of 2.0. 10 units
    // become 20 by the matrix and 40 by the target.
    faelle.push_back({"welttransformation",
                      bau().satz(35, {0x40000000, 0, 0, 0x40000000, 0, 0}).satz(4, {0, 0, 0, 0, 2, 0, 0, 10, 10}),
                      {"polylinie 0,0 40,40"}});
    {
        // The 17 parameters end at 8 + 17 * 4 = 76, which is why the string offset is 76. Adding
        // or dropping a parameter means changing it.
        EmfBau e;
        // EMRTEXT at 36: reference (5, 5), 2 chars at offset 76, no options, empty rect, no dx.
        e.satz(84, {0, 0, 0, 0, 1, 0, 0, 5, 5, 2, 76, 0, 0, 0, 0, 0, 0}, utf16("\u00d6l"));
        faelle.push_back({"exttextoutw", e, {"text 10,10 \"\u00d6l\""}});
    }
    {
        EmfBau e;
        // STRETCHDIBITS: dest (10, 10) 20 x 10, source 0,0 2 x 1; header at 80 (40 bytes), bits at 120.
        const QByteArray d = dib(2, 1, clBlau);
        // 18 parameters end at 8 + 18 * 4 = 80, where the appended DIB starts. The target size
        // comes last in the record, so the right edge is (10 + 20) * 2 = 60.
        e.satz(81, {0, 0, 0, 0, 10, 10, 0, 0, 2, 1, 80, 40, 120, d.size() - 40, 0, 0x00CC0020, 20, 10}, d);
        faelle.push_back({"stretchdibits", e, {"bild 20,20,60,40 2x1"}});
    }
    faelle.push_back({"unbekannt", bau().satz(70, {1, 2, 3}).satz(4, {0, 0, 0, 0, 2, 0, 0, 1, 0}),
                      {"polylinie 0,0 2,0"}});
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const QByteArray d = f.bau.datei();
        // The check must recognise the format on its own, apart from playing it.
        EXPECT_EQ(metafile_pruefen(d).art, Metafileart::emf);
        const Gespielt g = spielen(d, QRect(0, 0, 200, 100));
        EXPECT_TRUE(g.ok);
        EXPECT_EQ(g.aufrufe, f.erwartet);
    }
}

TEST_F(MetafileTest, EmfObjekteUndLagerobjekte)
{
    EmfBau e;
    // EMF records name their slot themselves instead of taking the lowest free one. In the
    // selections below, the top bit marks a stock object, which needs no creation.
    e.satz(38, {1, 0, 5, 0, 0x0000FF})               // pen in slot 1: 5 units, red
        .satz(39, {2, 1, 0, 0})                       // hollow brush in slot 2
        .satz(37, {1})
        .satz(37, {2})
        .satz(43, {0, 0, 10, 10})
        .satz(37, {0x80000000 | 4})                   // BLACK_BRUSH
        .satz(37, {0x80000000 | 8})                   // NULL_PEN
        .satz(42, {0, 0, 10, 10})
        .satz(38, {9, 0, 1, 0, 0})                    // slot beyond the handle count: ignored
        .satz(37, {9})
        .satz(43, {0, 0, 5, 5});
    const Gespielt g = spielen(e.datei(), QRect(0, 0, 200, 100));
    ASSERT_TRUE(g.ok);
    const auto r = g.a.auswahl(Aufrufart::rechteck);
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0]->stiftfarbe, clRot);
    EXPECT_EQ(r[0]->stiftbreite, 10);
    EXPECT_EQ(r[0]->pinselstil, Pinselstil::hohl);
    // Neither creating nor selecting slot 9 had an effect, so the stock pen chosen before the
    // ellipse is still in force.
    EXPECT_EQ(r[1]->stiftstil, Stiftstil::unsichtbar);
    const Aufruf* el = erster(g, Aufrufart::ellipse);
    ASSERT_NE(el, nullptr);
    EXPECT_EQ(el->pinselfarbe, clSchwarz);
    EXPECT_EQ(el->pinselstil, Pinselstil::voll);
}

// The canvas is left as the player found it.
TEST_F(MetafileTest, CanvasZustandBleibt)
{
    WmfBau b;
    // Two saves without a restore: the player has to unwind them itself, or the caller's level
    // would no longer be on top. The clip and the background mode set next must not remain either.
    b.satz(0x02FA, {0, 30, 0, 0x00FF, 0}).satz(0x012D, {0}).satz(0x001E, {}).satz(0x001E, {});
    b.satz(0x0416, {10, 10, 0, 0}).satz(0x0102, {1}).satz(0x0325, {2, 0, 0, 10, 0});
    Canvas c(QSize(400, 400), Zielart::sonstiges);
    c.stift_setzen(clGruen, 2, Stiftstil::punkt);
    c.pinsel_setzen(clAqua, Pinselstil::kreuz);
    // Taken before playing, so that the restore at the end can tell whether the player disturbed
    // the caller's saved states.
    const int ebene = c.sichern();
    ASSERT_TRUE(metafile_abspielen(c, b.datei(), QRect(0, 0, 100, 50)));
    EXPECT_EQ(c.stiftfarbe(), clGruen);
    EXPECT_EQ(c.stiftbreite(), 2);
    EXPECT_EQ(c.pinselstil(), Pinselstil::kreuz);
    EXPECT_FALSE(c.hat_clip());
    c.wiederherstellen(ebene); // the caller's own level is still there
    EXPECT_EQ(c.stiftfarbe(), clGruen);
}

// Broken files: a broken record chain refuses the picture; a record too short
// for what it claims is skipped; nothing reads past the bytes.
TEST_F(MetafileTest, KaputteDateien)
{
    const QByteArray gut = WmfBau{}.satz(0x0325, {2, 0, 0, 10, 0}).datei();
    // Overwrites bytes of a copy of the good file without changing its length, so the one field
    // under test is all that differs.
    auto mit = [&](qsizetype stelle, QByteArray neu) {
        QByteArray d = gut;
        d.replace(stelle, neu.size(), neu);
        return d;
    };
    // Behind the 22-byte placeable header and the 18-byte metafile header. The record's size is at
    // this offset, its function 4 bytes on, and the point count 6 bytes on.
    const qsizetype satz = 22 + 18; // first record
    struct Fall {
        const char* name;
        QByteArray daten;
        bool ok;
        int aufrufe;
    };
    // False stands for a refused file; true with 0 calls means the record was skipped and the rest
    // accepted. A size of 0 would keep a reader on the same record, and 0xFFFF words reach far
    // past the end. The patched point counts are 32767 and -32768. A missing end record is
    // tolerated, so the line is still drawn. The short DIB has 60 bytes where 4 x 4 pixels need 40
    // + 48.
    const std::vector<Fall> faelle = {
        {"leer", QByteArray(), false, 0},
        {"nur Kopf", gut.left(22), false, 0},
        {"falscher Metakopf", mit(22, QByteArray("\x07\x00", 2)), false, 0},
        {"Satzgroesse 0", mit(satz, QByteArray(4, '\0')), false, 0},
        {"Satz ueber das Ende", mit(satz, QByteArray("\xff\xff\x00\x00", 4)), false, 0},
        {"Satzgroesse riesig", mit(satz, QByteArray("\xff\xff\xff\xff", 4)), false, 0},
        {"Punktzahl ueber den Satz", mit(satz + 6, QByteArray("\xff\x7f", 2)), true, 0},
        {"negative Punktzahl", mit(satz + 6, QByteArray("\x00\x80", 2)), true, 0},
        {"ohne Ende-Satz", gut.left(gut.size() - 6), true, 1},
        {"polypolygon mit zu vielen Punkten", WmfBau{}.satz(0x0538, {2, 30000, 30000, 0, 0}).datei(), true, 0},
        {"dib mit riesiger Groesse",
         WmfBau{}.satz(0x0F43, {0x20, 0xCC, 0, 1, 1, 0, 0, 5, 5, 0, 0},
                        [] {
                            // Bytes 4 to 11 are width and height, both set to 2147483647, so
                            // computing the row or image size in 32 bits would overflow.
                            QByteArray d = dib(1, 1, clRot);
                            d.replace(4, 8, QByteArray("\xff\xff\xff\x7f\xff\xff\xff\x7f", 8));
                            return d;
                        }())
             .datei(),
         true, 0},
        {"dib zu kurz", WmfBau{}.satz(0x0F43, {0x20, 0xCC, 0, 4, 4, 0, 0, 5, 5, 0, 0}, dib(4, 4, clRot).left(60)).datei(),
         true, 0},
        {"textout laenger als der Satz", WmfBau{}.satz(0x0521, {200, 0x4141}).datei(), true, 0},
        {"emf ohne Kopfgroesse", [] { QByteArray d = EmfBau{}.datei(); d.replace(4, 4, QByteArray(4, '\0')); return d; }(), false, 0},
        {"emf Satzgroesse ungerade",
         [] { QByteArray d = EmfBau{}.satz(43, {0, 0, 1, 1}).datei(); d.replace(88 + 4, 1, "\x17"); return d; }(), false, 0},
        {"emf Text-Versatz ausserhalb",
         EmfBau{}.satz(84, {0, 0, 0, 0, 1, 0, 0, 5, 5, 0x7FFFFFFF, 0x7FFFFFF0, 0, 0, 0, 0, 0, 0}).datei(), true, 0},
        {"emf Bild-Versatz ausserhalb",
         EmfBau{}.satz(81, {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 0xFFFFFF00, 40, 80, 4, 0, 0x00CC0020, 1, 1}).datei(), true, 0},
        {"emf polypolygon Zahlen ueberlaufen",
         EmfBau{}.satz(8, {0, 0, 0, 0, 2, 2, 0xFFFFFFFF, 3, 0, 0, 1, 1}).datei(), true, 0},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const Gespielt g = spielen(f.daten, QRect(0, 0, 100, 50));
        EXPECT_EQ(g.ok, f.ok);
        EXPECT_EQ(g.aufrufe.size(), f.aufrufe) << g.aufrufe.join(" | ").toStdString();
        // What the player refuses, the check must also call no metafile. Some of these files are
        // damaged just in a record, so the check has to follow the chain beyond the headers.
        if (!f.ok) {
            EXPECT_EQ(metafile_pruefen(f.daten).art, Metafileart::keine);
        }
    }
}

// Every prefix of a file with every record kind: no read past the end (the
// sanitizer build watches), and a cut record never plays.
TEST_F(MetafileTest, JederAnfangEinerDatei)
{
    Canvas rec(std::make_unique<WmfZiel>(200, 100, 2000, 1000), Zielart::metafile);
    rec.pinsel_setzen(clGelb, Pinselstil::diagkreuz);
    rec.polygon(std::vector<QPoint>{{0, 0}, {50, 0}, {20, 40}});
    rec.text_aus(10, 10, "ab");
    QImage bild(3, 3, QImage::Format_ARGB32);
    bild.fill(Qt::transparent);
    rec.strecken(100, 10, 150, 60, bild);
    const QByteArray d = wmf_datei(rec);
    EmfBau e;
    e.satz(87, {0, 0, 0, 0, 2, 0, 5}).satz(84, {0, 0, 0, 0, 1, 0, 0, 5, 5, 2, 76, 0, 0, 0, 0, 0, 0}, utf16("xy"));
    const QByteArray de = e.datei();
    for (const QByteArray* quelle : {&d, &de}) {
        // Starts with no bytes at all and stops one short of the whole file.
        for (qsizetype n = 0; n < quelle->size(); ++n) {
            // A copy of exactly n bytes, so that reading beyond is caught.
            const QByteArray teil(quelle->constData(), n);
            Canvas c(QSize(100, 100), Zielart::sonstiges);
            // The result is not compared because some prefixes may play: a WMF that lacks just its
            // end record is accepted.
            metafile_abspielen(c, teil, QRect(0, 0, 100, 100));
        }
    }
}
