// The metafile recorder: the bytes of a placeable WMF, read back record by record.

#include "platform/canvas.h"
#include "platform/canvas_wmf.h"
#include "testumgebung.h"

using namespace platform;

namespace {

// Parses finished metafiles back into 16-bit words to check what the recorder wrote. The drawing
// tests use a Canvas over a WmfZiel and take the bytes from wmf_datei; lesen splits them into two
// headers and a list of records, from which alle picks those of one function number. They assert
// gueltig first, because lesen returns whatever it had parsed when it gave up. Parameters are
// compared in file order, so a rectangle reads bottom, right, top, left.
struct Satz {
    uint16_t funktion;
    std::vector<uint16_t> p;
    // Coordinates and font heights are signed, so 0x8000 reads as -32768. On a record that is too
    // short, at throws instead of reading past the end.
    int16_t s(size_t i) const { return int16_t(p.at(i)); }
};

struct Wmf {
    uint16_t kopf[11] = {};
    uint16_t metakopf[9] = {};
    std::vector<Satz> saetze;
    // True when the records end exactly at the last byte. That alone does not prove an end record,
    // so KopfUndSatzfolge checks for it separately.
    bool gueltig = false;

    // The pointers lead into saetze: the Wmf must outlive them and its list must not change
    // meanwhile.
    std::vector<const Satz*> alle(uint16_t f) const
    {
        std::vector<const Satz*> v;
        for (const auto& s : saetze)
            if (s.funktion == f) v.push_back(&s);
        return v;
    }
    std::vector<uint16_t> folge() const
    {
        std::vector<uint16_t> v;
        for (const auto& s : saetze) v.push_back(s.funktion);
        return v;
    }
};

Wmf lesen(const QByteArray& d)
{
    Wmf w;
    auto wort = [&](qsizetype i) { return uint16_t(uchar(d[i]) | (uchar(d[i + 1]) << 8)); };
    // 40 bytes are the 22 of the placeable header plus the 18 of the metafile header. As wort
    // reads two bytes without a check, this has to come before its first call.
    if (d.size() < 40 || d.size() % 2) return w;
    for (int i = 0; i < 11; ++i) w.kopf[i] = wort(2 * i);
    for (int i = 0; i < 9; ++i) w.metakopf[i] = wort(22 + 2 * i);
    qsizetype pos = 22 + 18;
    while (pos + 6 <= d.size()) {
        const uint32_t groesse = wort(pos) | (uint32_t(wort(pos + 2)) << 16);
        // The size counts words and includes the record's own three header words. Anything smaller
        // is refused; a size of 0 would never move pos on.
        if (groesse < 3 || pos + 2 * qsizetype(groesse) > d.size()) return w;
        Satz s;
        s.funktion = wort(pos + 4);
        for (uint32_t i = 3; i < groesse; ++i) s.p.push_back(wort(pos + 2 * i));
        w.saetze.push_back(s);
        pos += 2 * groesse;
        // Bytes after the end record leave pos short of the file size, so gueltig stays false.
        if (s.funktion == 0) break;
    }
    w.gueltig = pos == d.size();
    return w;
}

} // namespace

class WmfTest : public Testumgebung {};

TEST_F(WmfTest, KopfUndSatzfolge)
{
    // The export of an A4 landscape sheet: 32000 x 22626 units, 297 x 210 mm.
    Canvas c(std::make_unique<WmfZiel>(32000, 22626, 29700, 21000), Zielart::metafile);
    EXPECT_EQ(c.breite(), 32000);
    EXPECT_EQ(c.hoehe(), 22626);
    EXPECT_FALSE(c.hat_pixel());
    c.stift_setzen(clRot, 3);
    c.bewegen_nach(100, 200);
    c.linie_nach(3000, 200);
    const QByteArray d = wmf_datei(c);
    const Wmf w = lesen(d);
    ASSERT_TRUE(w.gueltig);
    EXPECT_EQ(w.kopf[0], 0xCDD7);
    EXPECT_EQ(w.kopf[1], 0x9AC6);
    EXPECT_EQ(w.kopf[5], 32000);
    EXPECT_EQ(w.kopf[6], 22626);
    // The width of 29700 is in hundredths of a millimetre: 32000 * 25.4 / 297 = 2736.7, which
    // rounds to 2737.
    EXPECT_EQ(w.kopf[7], 2737); // units per inch: 32000 / 297 mm
    uint16_t summe = 0;
    for (int i = 0; i < 10; ++i) summe ^= w.kopf[i];
    EXPECT_EQ(w.kopf[10], summe);
    EXPECT_EQ(w.metakopf[1], 9);
    EXPECT_EQ(w.metakopf[2], 0x0300);
    // The size field counts words from the metafile header on, so the 22 bytes of the placeable
    // header are taken off.
    EXPECT_EQ((w.metakopf[3] | (uint32_t(w.metakopf[4]) << 16)) * 2u, uint32_t(d.size() - 22));
    EXPECT_EQ(w.saetze.back().funktion, 0);
    // Window set-up, then the pen and the line.
    const auto fenster = w.alle(0x020C);
    ASSERT_EQ(fenster.size(), 1u);
    EXPECT_EQ(fenster[0]->p, (std::vector<uint16_t>{22626, 32000}));
    const auto stifte = w.alle(0x02FA);
    ASSERT_EQ(stifte.size(), 1u);
    // The colour closes the record, low word first: red sits in the lowest byte, giving 0x00FF and
    // then 0.
    EXPECT_EQ(stifte[0]->p, (std::vector<uint16_t>{0, 3, 0, 0x00FF, 0}));
    const auto linien = w.alle(0x0325);
    ASSERT_EQ(linien.size(), 1u);
    EXPECT_EQ(linien[0]->p, (std::vector<uint16_t>{2, 100, 200, 3000, 200}));
}

TEST_F(WmfTest, ObjekteWechselnUndWerdenGeloescht)
{
    Canvas c(std::make_unique<WmfZiel>(1000, 1000, 10000, 10000), Zielart::metafile);
    c.bewegen_nach(0, 0);
    c.linie_nach(10, 10);
    c.stiftfarbe_setzen(clBlau);
    c.linie_nach(20, 10);
    c.stiftfarbe_setzen(clBlau); // unchanged: no new pen
    c.linie_nach(30, 10);
    c.pinsel_setzen(clGelb, Pinselstil::kreuz);
    c.rechteck(0, 0, 50, 40);
    const Wmf w = lesen(wmf_datei(c));
    ASSERT_TRUE(w.gueltig);
    EXPECT_EQ(w.alle(0x02FA).size(), 2u);
    const auto loeschen = w.alle(0x01F0);
    ASSERT_EQ(loeschen.size(), 1u);
    EXPECT_EQ(loeschen[0]->p[0], 0); // the first pen, after the second was selected in slot 1
    const auto pinsel = w.alle(0x02FC);
    ASSERT_EQ(pinsel.size(), 1u);
    EXPECT_EQ(pinsel[0]->p, (std::vector<uint16_t>{2, 0xFFFF, 0x0000, 4})); // hatched, HS_CROSS
    const auto rechtecke = w.alle(0x041B);
    ASSERT_EQ(rechtecke.size(), 1u);
    EXPECT_EQ(rechtecke[0]->p, (std::vector<uint16_t>{40, 50, 0, 0}));
    // The hatch brush is not solid: transparent background as the VCL sets it.
    const auto bk = w.alle(0x0102);
    ASSERT_FALSE(bk.empty());
    EXPECT_EQ(bk.back()->p[0], 1);
    // The header's object count must cover the moment of a change, when the new pen already holds
    // slot 1 and the old one is still in slot 0.
    EXPECT_GE(w.metakopf[5], 2);
}

TEST_F(WmfTest, TextSchriftUndAnsiBytes)
{
    Canvas c(std::make_unique<WmfZiel>(1000, 1000, 10000, 10000), Zielart::metafile);
    Logfont f;
    f.hoehe = -40;
    f.escapement = 900;
    f.orientierung = 900;
    f.gewicht = 700;
    f.kursiv = 1;
    f.schriftname = "Arial";
    c.schrift_setzen(f);
    c.textfarbe_setzen(clBlau);
    c.pinselstil_setzen(Pinselstil::hohl);
    c.text_aus(12, 34, QString::fromUtf8("Größe"));
    const Wmf w = lesen(wmf_datei(c));
    ASSERT_TRUE(w.gueltig);
    const auto fonts = w.alle(0x02FB);
    ASSERT_EQ(fonts.size(), 1u);
    const Satz& s = *fonts[0];
    // Five words of height, width, angles and weight, four words of packed byte fields, and 32
    // bytes of face name: 5 + 4 + 16 = 25. The name therefore starts at word 9, two letters to a
    // word.
    ASSERT_EQ(s.p.size(), 25u);
    EXPECT_EQ(s.s(0), -40);
    EXPECT_EQ(s.s(2), 900);
    EXPECT_EQ(s.s(4), 700);
    EXPECT_EQ(s.p[5] & 0xFF, 1);
    EXPECT_EQ(s.p[9], uint16_t('A' | ('r' << 8)));
    const auto texte = w.alle(0x0521);
    ASSERT_EQ(texte.size(), 1u);
    // The count is 5 because ö and ß take one byte each here, where UTF-8 would need 7 in all. The
    // odd last byte is padded with zero to a full word, then y comes before x.
    EXPECT_EQ(texte[0]->p, (std::vector<uint16_t>{5, 'G' | ('r' << 8), 0xF6 | (0xDF << 8), 'e', 34, 12}));
    const auto farben = w.alle(0x0209);
    ASSERT_EQ(farben.size(), 1u);
    EXPECT_EQ(farben[0]->p, (std::vector<uint16_t>{0, 0x00FF}));
}

TEST_F(WmfTest, ClipFuellenModusUndBegrenzung)
{
    Canvas c(std::make_unique<WmfZiel>(1000, 1000, 10000, 10000), Zielart::metafile);
    c.clip_rechteck_setzen(10, 20, 110, 220);
    c.pinsel_setzen(clGruen, Pinselstil::voll);
    c.rechteck_fuellen(0, 0, 500, 500);
    const QPoint dreieck[] = {{0, 0}, {100, 0}, {0, 100}};
    c.clip_polygon_setzen(dreieck, 3, Fuellmodus::alternierend);
    c.stiftmodus_setzen(Stiftmodus::exklusiv_oder);
    c.bewegen_nach(-100000, 100);
    c.linie_nach(100000, 100);
    const Wmf w = lesen(wmf_datei(c));
    ASSERT_TRUE(w.gueltig);
    const auto schnitte = w.alle(0x0416);
    ASSERT_EQ(schnitte.size(), 2u);
    EXPECT_EQ(schnitte[0]->p, (std::vector<uint16_t>{220, 110, 20, 10}));
    // The polygon clip starts from the triangle's bounding box; the rectangles excluded below cut
    // away what lies outside the slanted side.
    EXPECT_EQ(schnitte[1]->p, (std::vector<uint16_t>{100, 100, 0, 0}));
    EXPECT_GT(w.alle(0x0415).size(), 10u); // the triangle as excluded rectangles
    EXPECT_EQ(w.alle(0x0127).size(), 3u);  // two clip changes and the end
    const auto patblt = w.alle(0x061D);
    ASSERT_EQ(patblt.size(), 1u);
    // The raster operation 0x00F00021 (PATCOPY) is stored low word first, followed by height,
    // width, y and x.
    EXPECT_EQ(patblt[0]->p, (std::vector<uint16_t>{0x0021, 0x00F0, 500, 500, 0, 0}));
    const auto rop = w.alle(0x0104);
    ASSERT_FALSE(rop.empty());
    EXPECT_EQ(rop.back()->p[0], 7); // R2_XORPEN
    const auto linien = w.alle(0x0325);
    ASSERT_EQ(linien.size(), 1u);
    // Coordinates beyond 16 bits are clamped. Mere truncation would turn -100000 into 31072 and
    // 100000 into -31072, flipping the line's direction.
    EXPECT_EQ(linien[0]->s(1), -32768);
    EXPECT_EQ(linien[0]->s(3), 32767);
    EXPECT_EQ(linien[0]->s(2), 100);
}

TEST_F(WmfTest, BilderAlsDibMitMaske)
{
    Canvas c(std::make_unique<WmfZiel>(1000, 1000, 10000, 10000), Zielart::metafile);
    QImage q(3, 2, QImage::Format_RGB32);
    q.fill(qRgb(10, 20, 30));
    q.setPixel(0, 0, qRgb(254, 2, 253));
    c.strecken(100, 100, 400, 300, q);
    c.transparent_zeichnen(500, 500, q, farbe_rgb(254, 2, 253));
    c.parallelogramm({600, 600}, {700, 650}, {550, 700}, q);
    const Wmf w = lesen(wmf_datei(c));
    ASSERT_TRUE(w.gueltig);
    const auto dibs = w.alle(0x0F43);
    // One record for the plain copy and two each for the transparent and the turned picture: 1 + 2
    // + 2.
    ASSERT_EQ(dibs.size(), 5u);
    // Plain copy: SRCCOPY, source 3 x 2, target 300 x 200 at (100, 100).
    const Satz& s = *dibs[0];
    EXPECT_EQ((std::vector<uint16_t>(s.p.begin(), s.p.begin() + 11)),
              (std::vector<uint16_t>{0x0020, 0x00CC, 0, 2, 3, 0, 0, 200, 300, 100, 100}));
    // The 11 parameters before it are followed by a header of 40 bytes, or 20 words, so the pixels
    // begin at word 31.
    EXPECT_EQ(s.p[11], 40); // BITMAPINFOHEADER
    EXPECT_EQ(s.p[13], 3);
    EXPECT_EQ(s.p[15], 2);
    EXPECT_EQ(s.p[18], 24);
    // The bottom row comes first: blue, green, red of (0, 1).
    EXPECT_EQ(s.p[31], uint16_t(30 | (20 << 8)));
    // Transparent: mask ANDed, then the picture ORed; also for the turned picture.
    EXPECT_EQ(dibs[1]->p[1], 0x0088);
    EXPECT_EQ(dibs[2]->p[1], 0x00EE);
    EXPECT_EQ(dibs[3]->p[1], 0x0088);
    EXPECT_EQ(dibs[4]->p[1], 0x00EE);
    // The left edge comes from the third corner (550) and the top from the first (600), so no
    // single corner supplies both.
    EXPECT_EQ(dibs[3]->s(10), 550); // bounding box of the parallelogram
    EXPECT_EQ(dibs[3]->s(9), 600);
}

TEST_F(WmfTest, AndereCanvasHabenKeineDatei)
{
    // Zielart::metafile alone makes no recorder: this canvas is built from a size, without a
    // WmfZiel, and so yields empty bytes.
    Canvas c(QSize(10, 10), Zielart::metafile);
    EXPECT_TRUE(wmf_datei(c).isEmpty());
}
