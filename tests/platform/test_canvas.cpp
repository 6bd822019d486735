// Pixel rules of the canvas that the drawers rely on.

#include "platform/canvas.h"
#include "platform/canvas_aufzeichnung.h"
#include "platform/textvorschub.h"
#include "platform/zahlen.h"
#include "testumgebung.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QRandomGenerator>

using namespace platform;

namespace {

QImage leer(int b, int h, QImage::Format f = QImage::Format_RGB32)
{
    QImage bild(b, h, f);
    bild.fill(Qt::white);
    return bild;
}

// The mask drops the alpha byte, so only the colour decides.
bool weiss(const QImage& b, int x, int y) { return (b.pixel(x, y) & 0xFFFFFF) == 0xFFFFFF; }

int gesetzte(const QImage& b)
{
    int n = 0;
    for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x) n += !weiss(b, x, y);
    return n;
}

// Bounding box of everything not white.
QRect umriss(const QImage& b)
{
    // Starts as a null rectangle, which leaves the other operand unchanged when united. A picture
    // that is white throughout therefore yields an empty outline.
    QRect r;
    for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x)
            if (!weiss(b, x, y)) r |= QRect(x, y, 1, 1);
    return r;
}

QImage rauschen(int b, int h, QImage::Format f)
{
    QImage bild(b, h, f);
    // The fixed seed gives the same noise in every run, so a failure can be repeated.
    QRandomGenerator zufall(7);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < b; ++x) bild.setPixel(x, y, 0xFF000000u | (zufall.generate() & 0xFFFFFF));
    return bild;
}

// 32 and 24 bits per pixel. Tests loop over both where the pixels are stored differently but must
// come out the same.
const QImage::Format formate[] = {QImage::Format_RGB32, QImage::Format_BGR888};

} // namespace

class CanvasTest : public Testumgebung {};

// A line sets one pixel for each step along its longer axis, the start included and the end left
// out. From (10, 10) to (20, 14) that is max(10, 4) = 10 pixels. The reversed cases show that the
// rule follows the drawing direction and not the order of the coordinates.
TEST_F(CanvasTest, LinieNachLaesstDenEndpunktInJederRichtungAus)
{
    struct { QPoint a, b; } faelle[] = {
        {{10, 10}, {20, 10}}, {{20, 10}, {10, 10}}, {{10, 10}, {10, 20}}, {{10, 20}, {10, 10}},
        {{10, 10}, {20, 14}}, {{20, 14}, {10, 10}}, {{10, 10}, {13, 20}}, {{13, 20}, {10, 10}},
        {{10, 10}, {15, 15}}, {{15, 5}, {10, 10}}, {{10, 10}, {11, 11}},
    };
    for (auto f : formate) {
        for (auto fall : faelle) {
            QImage b = leer(32, 32, f);
            {
                // The block ends the canvas before the bitmap is examined, a pattern many of the
                // tests here follow.
                Canvas c(b);
                c.bewegen_nach(fall.a.x(), fall.a.y());
                c.linie_nach(fall.b.x(), fall.b.y());
                // The current position moves to the end point although its pixel is not drawn, so
                // a following line begins there and fills the gap.
                EXPECT_EQ(c.position(), fall.b);
            }
            const QPoint d = fall.b - fall.a;
            EXPECT_FALSE(weiss(b, fall.a.x(), fall.a.y())) << fall.a.x() << "," << fall.a.y() << " " << f;
            EXPECT_TRUE(weiss(b, fall.b.x(), fall.b.y())) << fall.b.x() << "," << fall.b.y() << " " << f;
            EXPECT_EQ(gesetzte(b), std::max(std::abs(d.x()), std::abs(d.y()))) << fall.b.x() << "," << fall.b.y();
        }
    }
    // A line to its own start draws nothing; the one-pixel mark of the
    // renderer (to x + 1, y + 1) draws exactly the start.
    QImage b = leer(8, 8);
    {
        Canvas c(b);
        c.bewegen_nach(3, 3);
        c.linie_nach(3, 3);
        EXPECT_EQ(gesetzte(b), 0);
        c.linie_nach(4, 4);
    }
    EXPECT_EQ(gesetzte(b), 1);
    EXPECT_FALSE(weiss(b, 3, 3));
}

// Lines wholly inside a plain clip take a shorter way than those that are
// cut or meet a clip of several boxes: both must set the same pixels, in
// every direction and slope, for both bitmap depths.
TEST_F(CanvasTest, LinienImInnernGleichenGeschnittenenLinien)
{
    for (auto f : formate) {
        const int w = 61, h = 47;
        QImage frei = leer(w, h, f), geschnitten = leer(w, h, f);
        {
            Canvas a(frei), b(geschnitten);
            // The missing corner pixel makes the clip a region of several
            // boxes, so every line of `b` is stepped pixel by pixel.
            b.clip_setzen(QRegion(0, 0, w, h) - QRegion(0, 0, 1, 1));
            QRandomGenerator zufall(11);
            for (int i = 0; i < 3000; ++i) {
                const TColor farbe = zufall.generate() & 0xFFFFFF;
                // Mostly inside, some across the border.
                const int rand = i % 4 == 0 ? 15 : 0;
                auto punkt = [&] {
                    return QPoint(zufall.bounded(-rand, w + rand), zufall.bounded(-rand, h + rand));
                };
                // Every third line is short, with offsets from -3 to 3 since bounded() excludes
                // its upper limit. That includes lines of no length.
                const QPoint p = punkt(), q = i % 3 == 0 ? p + QPoint(zufall.bounded(-3, 4), zufall.bounded(-3, 4)) : punkt();
                for (Canvas* c : {&a, &b}) {
                    c->stiftfarbe_setzen(farbe);
                    c->bewegen_nach(p.x(), p.y());
                    c->linie_nach(q.x(), q.y());
                }
                // After each line: later ones would cover a difference.
                frei.setPixel(0, 0, geschnitten.pixel(0, 0));
                // The clip of `b` leaves out the corner (0, 0), where `a` may draw. That pixel has
                // just been copied over, so the comparison judges the others.
                ASSERT_TRUE(frei == geschnitten) << f << " " << i;
            }
        }
    }
}

// Relies on (p XOR c) XOR c = p. It holds only if both passes touch the same pixels equally often,
// for thin and wide pens, outlines and fills alike.
TEST_F(CanvasTest, XorZweimalStelltDenHintergrundGenauHer)
{
    for (auto f : formate) {
        // Noise instead of a plain ground, so a pixel restored from a neighbour or with a wrong
        // colour shows up.
        const QImage vorher = rauschen(60, 50, f);
        QImage b = vorher;
        Canvas c(b, Zielart::zeichenflaeche);
        c.stiftmodus_setzen(Stiftmodus::exklusiv_oder);
        c.stiftfarbe_setzen(clAqua);
        const QPoint zug[] = {{5, 5}, {40, 8}, {30, 30}, {5, 40}, {5, 5}};
        // Must leave behind no state that changes its next run: the hollow brush is set at the
        // start and the pen width goes back to 1 before the filled shapes. Otherwise the second
        // pass would not cancel the first.
        auto zeichnen = [&] {
            c.pinselstil_setzen(Pinselstil::hohl);
            c.bewegen_nach(2, 2);            // a rubber band of single LineTo calls
            c.linie_nach(50, 2);
            c.linie_nach(50, 45);
            c.linie_nach(2, 45);
            c.linie_nach(2, 2);
            c.polylinie(zug, 5);
            c.rechteck(10, 10, 30, 25);
            c.ellipse(12, 12, 40, 40);
            c.stiftbreite_setzen(5);
            c.bewegen_nach(8, 30);
            c.linie_nach(45, 12);
            c.stiftbreite_setzen(1);
            c.pinsel_setzen(clGelb, Pinselstil::voll);
            c.polygon(zug, 4);
            c.rechteck(30, 30, 55, 48);
        };
        zeichnen();
        // Guards against a pass that draws nothing, with which the final comparison would hold as
        // well.
        EXPECT_NE(b, vorher);
        zeichnen();
        c.unterbrechen();
        EXPECT_EQ(b, vorher) << f;
    }
}

// Each line leaves out its end pixel and the next one sets it as its start. A corner drawn twice
// would turn white again under XOR, and one never drawn would stay white.
TEST_F(CanvasTest, XorRahmenAusLinienHatJedeEckeEinmal)
{
    QImage b = leer(30, 30);
    Canvas c(b, Zielart::zeichenflaeche);
    c.stiftmodus_setzen(Stiftmodus::exklusiv_oder);
    c.stiftfarbe_setzen(clWeiss); // white XOR white = black
    c.bewegen_nach(5, 5);
    c.linie_nach(20, 5);
    c.linie_nach(20, 15);
    c.linie_nach(5, 15);
    c.linie_nach(5, 5);
    // The sides take 15 and 10 pixels each, so the frame has 2 * 15 + 2 * 10 = 50.
    EXPECT_EQ(gesetzte(b), 2 * 15 + 2 * 10);
    for (QPoint p : {QPoint(5, 5), QPoint(20, 5), QPoint(20, 15), QPoint(5, 15)}) EXPECT_FALSE(weiss(b, p.x(), p.y()));
}

TEST_F(CanvasTest, NotRahmenUndRechteckKasten)
{
    QImage b = leer(30, 30);
    Canvas c(b, Zielart::zeichenflaeche);
    c.pinselstil_setzen(Pinselstil::hohl);
    c.stiftmodus_setzen(Stiftmodus::invertieren);
    c.rechteck(7, 7, 14, 14);          // the marker square (x-3, y-3) .. (x+4, y+4)
    // The right and bottom bounds are left out: 7 to 14 covers 7 pixels each way. The border of a
    // 7 x 7 square has 4 * 6 = 24 pixels, each corner counted once.
    EXPECT_EQ(umriss(b), QRect(7, 7, 7, 7));
    EXPECT_EQ(gesetzte(b), 4 * 6);
    EXPECT_TRUE(weiss(b, 10, 10));
    // Inverting the same pixels again restores them, which is how such a marker is removed.
    c.rechteck(7, 7, 14, 14);
    EXPECT_EQ(gesetzte(b), 0);
}

TEST_F(CanvasTest, KaestenLassenRechtsUndUntenAus)
{
    // `art` picks the call: 0 rectangle, 1 ellipse, 2 plain fill. The box from 10 to 20 and 10 to
    // 16 covers 10 x 6 pixels; with an invisible pen the rectangle shrinks to 9 x 5.
    struct { int art; bool stift; QRect erwartet; } faelle[] = {
        {0, true, QRect(10, 10, 10, 6)},  // Rectangle(10, 10, 20, 16): columns 10..19
        {1, true, QRect(10, 10, 10, 6)},  // Ellipse in the same box
        {0, false, QRect(10, 10, 9, 5)},  // null pen: one less, as GDI
        {2, true, QRect(10, 10, 10, 6)},  // FillRect
    };
    for (auto f : faelle) {
        QImage b = leer(32, 32);
        {
            Canvas c(b);
            c.pinsel_setzen(clRot, Pinselstil::voll);
            if (!f.stift) c.stiftstil_setzen(Stiftstil::unsichtbar);
            if (f.art == 0) c.rechteck(10, 10, 20, 16);
            else if (f.art == 1) c.ellipse(10, 10, 20, 16);
            else c.rechteck_fuellen(10, 10, 20, 16);
        }
        EXPECT_EQ(umriss(b), f.erwartet) << f.art << " " << f.stift;
    }
}

TEST_F(CanvasTest, StrichmusterHabenDieLaengenVonGdi)
{
    // Runs along a line at pen width 1: GDI's dash lengths, one step per pixel.
    struct { Stiftstil stil; std::vector<int> laeufe; } faelle[] = {
        {Stiftstil::strich, {18, 6, 18, 6}},
        {Stiftstil::punkt, {3, 3, 3, 3}},
        {Stiftstil::strichpunkt, {9, 6, 3, 6, 9}},
        {Stiftstil::strichpunktpunkt, {9, 3, 3, 3, 3, 3, 9}},
    };
    for (auto f : formate) {
        for (const auto& fall : faelle) {
            QImage b = leer(60, 4, f);
            {
                Canvas c(b);
                // A hollow brush keeps the gaps transparent, so white pixels on the row are gaps.
                c.pinselstil_setzen(Pinselstil::hohl);
                c.stiftstil_setzen(fall.stil);
                c.bewegen_nach(0, 1);
                c.linie_nach(48, 1);
            }
            std::vector<int> laeufe;
            // `an` tells whether the current run is ink. The line starts with a dash, so the first
            // run counts inked pixels; each change of colour stores the length and flips the flag.
            bool an = true;
            int n = 0;
            for (int x = 0; x < 48; ++x) {
                if (!weiss(b, x, 1) == an) {
                    ++n;
                } else {
                    laeufe.push_back(n);
                    an = !an;
                    n = 1;
                }
            }
            laeufe.push_back(n);
            // Only the first runs are compared. The dotted line has 48 / 3 = 16 of them, and the
            // last run of a pattern may be cut by the line's end. Too few runs would be padded
            // with zeros and fail.
            laeufe.resize(fall.laeufe.size());
            EXPECT_EQ(laeufe, fall.laeufe) << int(fall.stil);
        }
    }
    // Wider pens are solid, as GDI draws them.
    QImage b = leer(60, 10);
    {
        Canvas c(b);
        c.stift_setzen(clSchwarz, 3, Stiftstil::strich);
        c.bewegen_nach(2, 5);
        c.linie_nach(50, 5);
    }
    // The end pixel at x = 50 is inked too: a wide pen has round ends, unlike the thin one that
    // leaves its last pixel out.
    for (int x = 2; x <= 50; ++x) EXPECT_FALSE(weiss(b, x, 5)) << x;
}

TEST_F(CanvasTest, BreiteStifteSindSoDickWieBreitUndRund)
{
    for (auto f : formate) {
        for (int breite = 2; breite <= 9; ++breite) {
            QImage b = leer(60, 60, f);
            {
                Canvas c(b);
                c.stiftbreite_setzen(breite);
                c.bewegen_nach(15, 10);
                c.linie_nach(45, 10);  // horizontal
                c.bewegen_nach(10, 25);
                c.linie_nach(10, 55);  // vertical
            }
            // Counted across the middle of each line, away from the ends. Column 30 misses the
            // vertical line at x = 10, and row 40 misses the horizontal one at y = 10.
            int dicke_h = 0, dicke_v = 0;
            for (int y = 0; y < 25; ++y) dicke_h += !weiss(b, 30, y);
            for (int x = 0; x < 20; ++x) dicke_v += !weiss(b, x, 40);
            EXPECT_EQ(dicke_h, breite) << breite << " " << f;
            EXPECT_EQ(dicke_v, breite) << breite << " " << f;
            // Round ends reach beyond the end points, but not into the corners.
            EXPECT_FALSE(weiss(b, 45 + (breite - 1) / 2, 10)) << breite;
            EXPECT_FALSE(weiss(b, 15 - (breite - 1) / 2, 10)) << breite;
            // At width 9 the end reaches x = 45 + 4 = 49, while the corner (49, 6) stays white.
            // For widths 2 and 3 that corner is only one pixel from the end point, too near to
            // show the rounding.
            if (breite >= 4) {
                EXPECT_TRUE(weiss(b, 45 + breite / 2, 10 - breite / 2)) << breite;
            }
        }
    }
}

TEST_F(CanvasTest, LueckenFolgenDemPinsel)
{
    // A solid brush makes gaps opaque in its colour; a clear one leaves them.
    struct { Pinselstil pinsel; bool explizit_deckend; QRgb luecke; } faelle[] = {
        {Pinselstil::voll, false, qRgb(255, 0, 0)},
        {Pinselstil::hohl, false, qRgb(255, 255, 255)},
        {Pinselstil::hohl, true, qRgb(0, 255, 0)},
    };
    for (auto f : faelle) {
        QImage b = leer(40, 3);
        {
            Canvas c(b);
            c.pinsel_setzen(clRot, f.pinsel);
            if (f.explizit_deckend) {
                // Has to follow the choice of the brush, because a hollow brush sets the
                // background mode to transparent and would undo it.
                c.hintergrundmodus_setzen(Hintergrundmodus::deckend);
                c.hintergrundfarbe_setzen(farbe_rgb(0, 255, 0));
            }
            c.stiftstil_setzen(Stiftstil::punkt);
            c.bewegen_nach(0, 1);
            c.linie_nach(30, 1);
        }
        EXPECT_EQ(b.pixel(0, 1) & 0xFFFFFF, 0u);
        // Dots and gaps are 3 pixels long: 0 to 2 are ink, 3 to 5 the gap, so x = 4 lies in the
        // middle of the first gap.
        EXPECT_EQ(b.pixel(4, 1), f.luecke | 0xFF000000u);
    }
}

TEST_F(CanvasTest, TextzelleObenLinksUndDrehung)
{
    Logfont f;
    f.hoehe = -20;
    f.gewicht = 700;
    f.schriftname = "Arial";
    // Escapement turns the text counter-clockwise about the cell corner: the
    // ink lies in the quadrant the text runs into.
    struct { int escapement; bool rechts, unten; } faelle[] = {
        {0, true, true}, {900, true, false}, {1800, false, false}, {2700, false, true},
    };
    // Escapement counts tenths of a degree. At 900 the text runs upwards and the underside of its
    // letters faces right, so the ink lies to the right of and above (60, 60).
    for (auto fall : faelle) {
        QImage b = leer(120, 120);
        f.escapement = fall.escapement;
        {
            Canvas c(b);
            // With a solid brush the text cell would be filled and counted as ink.
            c.pinselstil_setzen(Pinselstil::hohl);
            c.schrift_setzen(f);
            c.text_aus(60, 60, "HHH");
        }
        const QRect r = umriss(b);
        ASSERT_FALSE(r.isEmpty()) << fall.escapement;
        if (fall.rechts) EXPECT_GE(r.left(), 60) << fall.escapement;
        else EXPECT_LE(r.right(), 60) << fall.escapement;
        if (fall.unten) EXPECT_GE(r.top(), 60) << fall.escapement;
        else EXPECT_LE(r.bottom(), 60) << fall.escapement;
        // The cell is 20 px of character height (plus leading); the glyphs
        // are 3 advances long.
        EXPECT_GT(std::max(r.width(), r.height()), 25) << fall.escapement;
    }
}

TEST_F(CanvasTest, DeckenderTextFuelltDieZelle)
{
    Logfont f;
    f.hoehe = -16;
    f.schriftname = "Arial";
    for (auto format : formate) {
        QImage b = leer(100, 40, format);
        Canvas c(b, Zielart::hintergrundbitmap);
        c.schrift_setzen(f);
        c.pinsel_setzen(clGelb, Pinselstil::voll); // opaque, yellow background
        c.text_aus(10, 5, "Wx");
        // Measured with the font selected in the canvas. The filled cell must be exactly this
        // size, starting at (10, 5): its last pixel is yellow, and the ones just beyond it are
        // white.
        const int breite = c.textbreite("Wx"), hoehe = c.texthoehe();
        EXPECT_EQ(b.pixel(10, 5), qRgb(255, 255, 0));
        EXPECT_EQ(b.pixel(10 + breite - 1, 5 + hoehe - 1) & 0xFFFFFF, 0xFFFF00u);
        EXPECT_TRUE(weiss(b, 10 + breite + 2, 5));
        EXPECT_TRUE(weiss(b, 10, 5 + hoehe + 1));
        EXPECT_TRUE(weiss(b, 9, 5));
        // Glyphs without antialiasing: erasing in white leaves nothing behind.
        int grau = 0;
        for (int y = 0; y < b.height(); ++y)
            for (int x = 0; x < b.width(); ++x) {
                // Anything but white, yellow and black would be a blended edge pixel.
                const QRgb p = b.pixel(x, y) & 0xFFFFFF;
                grau += p != 0xFFFFFF && p != 0xFFFF00 && p != 0;
            }
        EXPECT_EQ(grau, 0);
        // White text on a white cell must cover every pixel of the earlier drawing. Blended edges
        // or a cell of another size would leave traces.
        c.textfarbe_setzen(clWeiss);
        c.pinsel_setzen(clWeiss, Pinselstil::voll);
        c.text_aus(10, 5, "Wx");
        EXPECT_EQ(gesetzte(b), 0) << format;
    }
}

TEST_F(CanvasTest, SchriftAusLogfont)
{
    Logfont f;
    f.schriftname = "Arial";
    f.gewicht = 700;
    f.kursiv = 1;
    f.unterstrichen = 1;
    // A negative height is the character height without its leading, and it becomes the pixel size
    // directly.
    f.hoehe = -30;
    QFont q = qfont_aus_logfont(f);
    EXPECT_EQ(q.pixelSize(), 30);
    EXPECT_TRUE(q.bold());
    EXPECT_TRUE(q.italic());
    EXPECT_TRUE(q.underline());
    EXPECT_FALSE(q.kerning());
    // The request for "Arial" is resolved to another family here, so this test depends on the
    // fonts installed.
    EXPECT_EQ(QFontInfo(q).family(), "Liberation Sans");
    // A positive height is the cell: ascent + descent.
    f.hoehe = 30;
    const Schriftmasse m = qt_schriftmasse(f);
    EXPECT_NEAR(m.hoehe(), 30, 1);
    // The cell also holds ascent and descent, so the characters must be smaller than the 30 asked
    // for.
    EXPECT_LT(qfont_aus_logfont(f).pixelSize(), 30);
    // A width stretches the glyphs to that average width.
    f.hoehe = -30;
    // Measured while the width is still 0, that is, with the natural proportions.
    const int natuerlich = textbreite(f, "Mauerwerk");
    f.breite = qt_schriftmasse(f).mittlere_breite * 2;
    EXPECT_NEAR(textbreite(f, "Mauerwerk"), 2 * natuerlich, natuerlich / 10);
    f.breite = 0;
    // A face name longer than 31 characters is cut like LOGFONT's.
    f.schriftname = "Arial" + QString(40, 'x');
    // 5 letters of "Arial" and 26 of the x make up the 31 characters kept.
    EXPECT_EQ(qfont_aus_logfont(f).family(), "Arial" + QString(26, 'x'));
}

// The painter keeps the font it has while the canvas selects the same one
// again; a text after switching fonts back and forth, after a pause of the
// painter, and in a borrowed painter is drawn in the font selected.
TEST_F(CanvasTest, TexteNachSchriftwechselnInDerGewaehltenSchrift)
{
    Logfont gross, klein;
    gross.schriftname = klein.schriftname = "Arial";
    gross.hoehe = -28;
    klein.hoehe = -9;
    klein.gewicht = 700;
    // Draws the word in one font on a fresh canvas; these pictures are the reference for every
    // sequence below.
    auto allein = [](const Logfont& f) {
        QImage b = leer(120, 40);
        Canvas c(b);
        c.schrift_setzen(f);
        c.text_aus(4, 2, "Wand");
        c.unterbrechen();
        return b;
    };
    const QImage bild_gross = allein(gross), bild_klein = allein(klein);
    // If both sizes looked alike, the comparisons below could not detect a wrong font.
    ASSERT_FALSE(bild_gross == bild_klein);
    // 0: own painter, 1: interrupted, 2: borrowed, 3: a shape before the first text.
    for (int fall = 0; fall < 4; ++fall) {
        QImage b = leer(120, 40), fremd = leer(120, 40);
        QPainter maler(&fremd);
        {
            std::unique_ptr<Canvas> c = fall == 2 ? std::make_unique<Canvas>(maler, Geraeteeigenschaften::fuer_bild(fremd),
                                                                            Zielart::sonstiges)
                                                  : std::make_unique<Canvas>(b);
            c->schrift_setzen(gross);
            if (fall == 3) c->rechteck_fuellen(0, 0, 120, 40);
            c->text_aus(4, 2, "Wand");
            c->schrift_setzen(klein);
            c->text_aus(4, 2, "Wand");
            c->schrift_setzen(gross);
            c->text_aus(4, 2, "Wand");
            if (fall == 1) c->unterbrechen();
            // Two changes without a text between them: the selection ends where it was, and the
            // font of the skipped step must not stay behind in the painter.
            c->schrift_setzen(klein);
            c->schrift_setzen(gross);
            // The white fill wipes out the earlier words, so only the last text decides whether
            // the picture equals the reference.
            c->rechteck_fuellen(0, 0, 120, 40);
            c->text_aus(4, 2, "Wand");
        }
        // The test ends its own painter; the canvas that borrowed it is gone by now.
        maler.end();
        EXPECT_TRUE((fall == 2 ? fremd : b) == bild_gross) << fall;
    }
}

TEST_F(CanvasTest, TextmassLaesstSichErsetzen)
{
    Canvas c(QSize(100, 100), Zielart::drucker);
    Logfont f;
    f.hoehe = -20;
    c.schrift_setzen(f);
    const int echt = c.textbreite("AVAVTo");
    EXPECT_GT(echt, 0);
    // Each character is now 0.5 times the height wide, here 10 pixels: six letters give 60, three
    // give 30. The font selected before the exchange is measured the new way at once.
    textmessung_ersetzen(std::make_shared<Rastertextmessung>(0.5));
    EXPECT_EQ(c.textbreite("AVAVTo"), 60);
    EXPECT_EQ(c.texthoehe(), 20);
    EXPECT_EQ(c.schriftmasse().aufstieg, 16);
    EXPECT_EQ(c.textausdehnung("abc"), QSize(30, 20));
    // The replacement is not tied to this canvas, so it is taken back here; the width measured at
    // first must return.
    textmessung_ersetzen(nullptr);
    EXPECT_EQ(c.textbreite("AVAVTo"), echt);
}

// Widths come from summed single advances and remembered texts: over faces,
// sizes, styles and texts each must equal a fresh shaping, the canvas's
// rounded widths and the advances of plain fonts (kerning on) to the last
// bit, in rounds enough that a font's sums are taken and texts remembered.
TEST_F(CanvasTest, TextbreiteGleichtFrischerMessung)
{
    const QString lang = QString("Außenwand Ost, 36,5 cm ").repeated(40);
    // Chosen to cross the limits of adding up single characters: empty and blank texts, ligatures,
    // a tab, a combining accent, right-to-left script, a character outside the 16-bit range, a
    // control character and very long texts.
    const QString texte[] = {"", " ", "   ", "a", "Raum 12", "Ärger über Größe, Maß 1½ × 2,5 m² ± 3°", "AVAVTo",
                             "office fi fl ffi", "Tür\tFenster", "x\u0301y", "αβγ Ω", "漢字 Plan", "عربي",
                             "😀 Wand", "a\u009cb", lang, QString("W").repeated(3000)};
    struct Stil {
        const char* name;
        int32_t hoehe, breite, gewicht;
        uint8_t kursiv, unterstrichen;
    };
    // Height 0 with an empty name, an enormous size, a stretched width and an unknown face are all
    // valid input and must agree with the fresh metrics too.
    const Stil stile[] = {{"Arial", -13, 0, 0, 0, 0},          {"Arial", -1, 0, 700, 1, 0},
                          {"Times New Roman", 30, 0, 400, 0, 1}, {"Courier New", -20, 7, 0, 0, 0},
                          {"DejaVu Sans", -7, 0, 0, 1, 0},       {"DejaVu Serif", -240, 0, 700, 0, 0},
                          {"", 0, 0, 0, 0, 0},                    {"Liberation Sans", -100000, 0, 0, 0, 0},
                          {"Gibt es nicht", -45, 0, 0, 0, 0}};
    const int runden_genug = 8;
    std::vector<QFont> schriften;
    for (const Stil& st : stile) {
        Logfont f;
        f.schriftname = st.name;
        f.hoehe = st.hoehe;
        f.breite = st.breite;
        f.gewicht = st.gewicht;
        f.kursiv = st.kursiv;
        f.unterstrichen = st.unterstrichen;
        // A reference that has measured nothing before; it goes through Qt alone and not through
        // the remembered widths.
        const QFontMetricsF frisch(qfont_aus_logfont(f));
        for (int runde = 0; runde < runden_genug; ++runde)
            for (const QString& t : texte)
                EXPECT_EQ(textbreite(f, t), runden(frisch.horizontalAdvance(t)))
                    << st.name << " " << st.hoehe << " " << t.left(20).toStdString();
        schriften.push_back(qfont_aus_logfont(f));
    }
    // These fonts do not come from a Logfont, where kerning is switched off, so neighbouring
    // letters may influence each other's distance.
    for (const char* name : {"Arial", "DejaVu Sans", "Liberation Serif"}) {
        QFont q(name);
        q.setPixelSize(100);
        schriften.push_back(q);
    }
    for (const QFont& q : schriften) {
        Textvorschub v(q);
        const QFontMetricsF frisch(q);
        // The rounds repeat the same texts on one object, so a width that changes once it is
        // remembered or summed would be noticed.
        for (int runde = 0; runde < runden_genug; ++runde)
            for (const QString& t : texte)
                EXPECT_EQ(v.breite(t), frisch.horizontalAdvance(t)) << t.left(20).toStdString();
        // The sums are taken where the font lets them (not only the shaper compared with itself).
        if (&q == &schriften[0]) {
            // Shows that the first font really takes the summing path; otherwise the equalities
            // would prove nothing about it.
            EXPECT_TRUE(v.summe("Raum 12, Größe 3,5 m²").has_value());
        }
    }
}

TEST_F(CanvasTest, ClipregionenLassenRechtsUndUntenAus)
{
    // The outline runs over itself: the area from (8, 6) to (14, 12) is enclosed twice. The two
    // fill modes differ only there.
    const QPoint stern[] = {{2, 2}, {18, 2}, {18, 12}, {8, 12}, {8, 6}, {14, 6}, {14, 18}, {2, 18}};
    struct { int fall; QRect umriss; QPoint drin, draussen; } faelle[] = {
        {0, QRect(3, 4, 5, 6), {7, 9}, {8, 10}},        // clip rect (3, 4, 8, 10)
        {1, QRect(3, 4, 3, 6), {5, 4}, {6, 4}},         // intersected with (0, 0, 6, 20)
        {2, QRect(2, 2, 16, 16), {4, 4}, {10, 8}},      // alternate: the overlap is a hole
        {3, QRect(2, 2, 16, 16), {11, 9}, {17, 17}},    // winding: the overlap is inside
    };
    for (auto f : faelle) {
        // Once with one fill and once row by row with lines, since both ways of drawing must
        // respect the same clip.
        for (int linien = 0; linien < 2; ++linien) {
            QImage b = leer(24, 24);
            {
                Canvas c(b);
                c.pinsel_setzen(clSchwarz, Pinselstil::voll);
                if (f.fall <= 1) c.clip_rechteck_setzen(3, 4, 8, 10);
                // Intersects and does not replace: of the columns 3 to 7 only 3 to 5 remain, while
                // the rows stay 4 to 9.
                if (f.fall == 1) c.clip_schneiden_rechteck(0, 0, 6, 20);
                if (f.fall >= 2)
                    c.clip_polygon_setzen(stern, 8, f.fall == 2 ? Fuellmodus::alternierend : Fuellmodus::winding);
                if (linien) {
                    for (int y = 0; y < 24; ++y) {
                        c.bewegen_nach(0, y);
                        c.linie_nach(24, y);
                    }
                } else {
                    c.rechteck_fuellen(0, 0, 24, 24);
                }
            }
            EXPECT_EQ(umriss(b), f.umriss) << f.fall << " " << linien;
            EXPECT_FALSE(weiss(b, f.drin.x(), f.drin.y())) << f.fall << " " << linien;
            EXPECT_TRUE(weiss(b, f.draussen.x(), f.draussen.y())) << f.fall << " " << linien;
        }
    }
}

// The clip box is the bounding box of the clip region within the device,
// whether a region, a clip path or nothing clips.
TEST_F(CanvasTest, ClipboxIstDerUmrissDerClipregion)
{
    // Case 0 sets no clip, 1 and 2 a rectangle, the second reaching beyond the bitmap, 3 two
    // separate boxes, 4 an empty region and 5 the outline of a text.
    for (int fall = 0; fall < 6; ++fall) {
        QImage b = leer(40, 30);
        Canvas c(b);
        switch (fall) {
        case 1: c.clip_rechteck_setzen(3, 4, 12, 20); break;
        case 2: c.clip_rechteck_setzen(-10, 25, 60, 90); break;
        case 3: c.clip_setzen(QRegion(2, 2, 5, 5) + QRegion(20, 10, 8, 30)); break;
        case 4: c.clip_setzen(QRegion()); break;
        case 5: {
            c.clip_rechteck_setzen(0, 0, 30, 30);
            Logfont schrift;
            schrift.hoehe = -20;
            c.schrift_setzen(schrift);
            c.pfad_beginnen();
            c.text_aus(5, 5, "Ho");
            // The path must be closed before it can serve as a clip.
            c.pfad_beenden();
            c.pfad_als_clip();
            break;
        }
        default: break;
        }
        const QRect r = c.clipregion().boundingRect() & QRect(0, 0, 40, 30);
        // QRect::right() is the last column inside, while Kasten takes the first one outside,
        // hence the + 1. Case 2 runs from -10 to 60 and 25 to 90 and is cut to 0, 25, 40, 30.
        const Kasten erwartet = r.isEmpty() ? Kasten{} : Kasten{r.left(), r.top(), r.right() + 1, r.bottom() + 1};
        EXPECT_EQ(c.clipbox(), erwartet) << fall;
        if (fall == 0) {
            EXPECT_EQ(c.clipbox(), (Kasten{0, 0, 40, 30}));
        }
        if (fall == 5) {
            // The earlier clip was 30 wide, so a narrower box shows that the text outline has
            // taken effect.
            EXPECT_LT(c.clipbox().breite(), 30);
        }
    }
}

TEST_F(CanvasTest, ClipSichernUndWiederherstellen)
{
    QImage b = leer(20, 20);
    Canvas c(b);
    c.pinsel_setzen(clSchwarz, Pinselstil::voll);
    EXPECT_FALSE(c.hat_clip());
    // The returned level lets a later call go back to this point directly, however many states
    // were saved after it.
    const int ebene = c.sichern();
    c.clip_rechteck_setzen(0, 0, 5, 5);
    c.pinsel_setzen(clRot, Pinselstil::voll);
    EXPECT_EQ(c.clipbox(), (Kasten{0, 0, 5, 5}));
    c.sichern();
    c.clip_entfernen();
    // Without an argument only the innermost saved state returns, so the clip removed in between
    // is back.
    c.wiederherstellen();
    EXPECT_EQ(c.clipbox(), (Kasten{0, 0, 5, 5}));
    // Going back to the level restores the clip and the brush together: no clip, and black instead
    // of red.
    c.wiederherstellen(ebene);
    EXPECT_FALSE(c.hat_clip());
    EXPECT_EQ(c.pinselfarbe(), clSchwarz);
    c.rechteck_fuellen(0, 0, 20, 20);
    EXPECT_EQ(gesetzte(b), 400);
    // An empty region clips everything away.
    c.clip_setzen(QRegion());
    // An empty region differs from having no clip. The fill is white, so a single pixel passing
    // the clip would lower the count of 400.
    c.pinselfarbe_setzen(clWeiss);
    c.rechteck_fuellen(0, 0, 20, 20);
    c.bewegen_nach(0, 0);
    c.linie_nach(20, 20);
    EXPECT_EQ(gesetzte(b), 400);
}

TEST_F(CanvasTest, FlutfuellenInnenRandUndClip)
{
    // The black frame covers 5 to 14 and encloses 6 to 13. The brush is changed only afterwards,
    // so the frame itself stays unfilled.
    auto rahmen = [](Canvas& c) {
        c.pinselstil_setzen(Pinselstil::hohl);
        c.rechteck(5, 5, 15, 15);
        c.pinsel_setzen(clRot, Pinselstil::voll);
    };
    for (auto f : formate) {
        QImage b = leer(20, 20, f);
        Canvas c(b);
        rahmen(c);
        // The surface fill spreads over connected pixels of the given colour, so it reaches both
        // inner corners but neither the frame nor the outside.
        EXPECT_TRUE(c.flutfuellen(10, 10, clWeiss, Flutart::oberflaeche));
        EXPECT_EQ(c.pixel(6, 6), clRot);
        EXPECT_EQ(c.pixel(13, 13), clRot);
        EXPECT_EQ(c.pixel(5, 5), clSchwarz);
        EXPECT_EQ(c.pixel(2, 2), clWeiss);
        // Already the colour of the brush: nothing runs away.
        EXPECT_TRUE(c.flutfuellen(10, 10, clRot, Flutart::oberflaeche));
        EXPECT_EQ(c.pixel(2, 2), clWeiss);
        // The start pixel is red and not blue, so there is no surface to fill and the call reports
        // failure.
        EXPECT_FALSE(c.flutfuellen(10, 10, clBlau, Flutart::oberflaeche));
    }
    // Border fill from outside stops at the black frame; a clip limits it.
    QImage b = leer(20, 20);
    Canvas c(b);
    rahmen(c);
    c.clip_rechteck_setzen(0, 0, 20, 10);
    // The border fill spreads over any colour until it meets black. The clip ends after row 9, so
    // (19, 9) is filled and (19, 10) is not.
    EXPECT_TRUE(c.flutfuellen(1, 1, clSchwarz, Flutart::rand));
    EXPECT_EQ(c.pixel(19, 9), clRot);
    EXPECT_EQ(c.pixel(19, 10), clWeiss);
    EXPECT_EQ(c.pixel(10, 8), clWeiss);
    EXPECT_FALSE(c.flutfuellen(1, 15, clSchwarz, Flutart::rand)); // outside the clip
}

TEST_F(CanvasTest, ParallelogrammBlitTrifftDieEcken)
{
    // A 4 x 4 picture with marked corners.
    QImage q(4, 4, QImage::Format_RGB32);
    q.fill(Qt::gray);
    q.setPixel(0, 0, qRgb(255, 0, 0));
    q.setPixel(3, 0, qRgb(0, 255, 0));
    q.setPixel(0, 3, qRgb(0, 0, 255));
    q.setPixel(3, 3, qRgb(255, 255, 0));
    // The points are the start of the top edge, its end and the end of the left edge; the last row
    // and column are left out. In the first case the width runs from 10 to 18, so the right
    // corners lie at 17.
    struct { QPoint p0, p1, p2; QPoint rot, gruen, blau, gelb; } faelle[] = {
        // upright, twice the size: 8 x 8 from (10, 10)
        {{10, 10}, {18, 10}, {10, 18}, {10, 10}, {17, 10}, {10, 17}, {17, 17}},
        // a quarter turn counter-clockwise: top edge runs up
        {{10, 30}, {10, 22}, {18, 30}, {10, 29}, {10, 22}, {17, 29}, {17, 22}},
        // mirrored: top edge runs to the left
        {{30, 10}, {22, 10}, {30, 18}, {29, 10}, {22, 10}, {29, 17}, {22, 17}},
    };
    for (const auto& f : faelle) {
        QImage b = leer(40, 40);
        {
            Canvas c(b);
            c.parallelogramm(f.p0, f.p1, f.p2, q);
        }
        EXPECT_EQ(b.pixel(f.rot), qRgb(255, 0, 0)) << f.p1.x() << "," << f.p1.y();
        EXPECT_EQ(b.pixel(f.gruen), qRgb(0, 255, 0)) << f.p1.x() << "," << f.p1.y();
        EXPECT_EQ(b.pixel(f.blau), qRgb(0, 0, 255)) << f.p1.x() << "," << f.p1.y();
        EXPECT_EQ(b.pixel(f.gelb), qRgb(255, 255, 0)) << f.p1.x() << "," << f.p1.y();
        // Each case covers 8 x 8 = 64 pixels. The grey filling counts as drawn, so a gap or an
        // overhang would change the number.
        EXPECT_EQ(gesetzte(b), 64);
    }
}

TEST_F(CanvasTest, StreckenUndTransparenteSchluesselfarbe)
{
    QImage q(2, 2, QImage::Format_BGR888);
    q.setPixel(0, 0, qRgb(254, 2, 253)); // the key colour of the area fill
    q.setPixel(1, 0, qRgb(255, 0, 0));
    q.setPixel(0, 1, qRgb(0, 0, 255));
    q.setPixel(1, 1, qRgb(254, 2, 253));
    QImage b = leer(20, 20);
    Canvas c(b);
    // Each source pixel becomes a block of 2 x 2: (1, 1) still shows source (0, 0), while (2, 1)
    // shows source (1, 0). No colours are mixed, which keeps the key colour exact.
    c.strecken(0, 0, 4, 4, q);                    // nearest neighbour: 2 x 2 blocks
    EXPECT_EQ(b.pixel(1, 1), qRgb(254, 2, 253));
    EXPECT_EQ(b.pixel(2, 1), qRgb(255, 0, 0));
    EXPECT_EQ(b.pixel(3, 3), qRgb(254, 2, 253));
    EXPECT_EQ(b.pixel(1, 2), qRgb(0, 0, 255));
    // Pixels of the key colour are skipped, so the white ground shows in the blocks at the upper
    // left and lower right.
    c.transparent_strecken(10, 10, 14, 14, q, farbe_rgb(254, 2, 253));
    EXPECT_TRUE(weiss(b, 10, 10));
    EXPECT_TRUE(weiss(b, 13, 13));
    EXPECT_EQ(b.pixel(12, 10), qRgb(255, 0, 0));
    EXPECT_EQ(b.pixel(10, 12), qRgb(0, 0, 255));
    // From x = 19 with width -2 the picture covers columns 17 and 18. The left source column lands
    // at 18 and the right one at 17.
    c.bild_strecken(19, 5, -2, 2, q);             // negative width mirrors
    EXPECT_EQ(b.pixel(17, 5), qRgb(255, 0, 0));
    EXPECT_EQ(b.pixel(18, 5), qRgb(254, 2, 253));
    // Deep zoom: 2 x 2 pixels stretched to 200000 x 200000, the seam at (5, 5).
    c.strecken(5 - 100000, 5 - 100000, 5 + 100000, 5 + 100000, q);
    // The four pixels around the seam show the four source pixels; an error of one pixel in the
    // scaling would shift it.
    EXPECT_EQ(b.pixel(4, 4), qRgb(254, 2, 253));
    EXPECT_EQ(b.pixel(5, 4), qRgb(255, 0, 0));
    EXPECT_EQ(b.pixel(4, 5), qRgb(0, 0, 255));
    EXPECT_EQ(b.pixel(5, 5), qRgb(254, 2, 253));
}

TEST_F(CanvasTest, PixelUndZeilenZugriff)
{
    QImage b(6, 3, QImage::Format_BGR888);
    b.fill(Qt::white);
    // QImage shares its data between copies, so the canvas has to detach before it writes, or this
    // copy would change too.
    QImage geteilt = b; // a shared copy must stay untouched
    Canvas c(b, Zielart::hintergrundbitmap);
    EXPECT_EQ(c.bits_je_pixel(), 24);
    c.pixel_setzen(2, 1, farbe_rgb(10, 20, 30));
    const uchar* z = c.zeile(1);
    ASSERT_NE(z, nullptr);
    // The row holds three bytes for each pixel, so x = 2 starts at byte 2 * 3 = 6.
    EXPECT_EQ(z[6], 30); // blue, green, red, as a DIB row
    EXPECT_EQ(z[7], 20);
    EXPECT_EQ(z[8], 10);
    EXPECT_EQ(c.pixel(2, 1), farbe_rgb(10, 20, 30));
    // Columns run from 0 to 5 and rows from 0 to 2. Reading outside gives an invalid colour or a
    // null pointer, not an access beyond the bitmap.
    EXPECT_EQ(c.pixel(6, 0), clUngueltig);
    EXPECT_EQ(c.pixel(-1, 0), clUngueltig);
    EXPECT_EQ(c.zeile(3), nullptr);
    c.bewegen_nach(0, 0);
    c.linie_nach(6, 0);
    // A rectangle only one pixel high still draws its outline, here the whole last row.
    c.rechteck(0, 2, 6, 3);
    c.unterbrechen();
    EXPECT_EQ(geteilt.pixel(2, 1), qRgb(255, 255, 255));
    EXPECT_EQ(b.pixel(3, 0), qRgb(0, 0, 0));
    EXPECT_EQ(b.pixel(3, 2), qRgb(0, 0, 0));
    // Devices without pixels answer CLR_INVALID.
    Canvas d(QSize(10, 10), Zielart::drucker);
    EXPECT_FALSE(d.hat_pixel());
    EXPECT_EQ(d.pixel(1, 1), clUngueltig);
    EXPECT_FALSE(d.flutfuellen(1, 1, clWeiss, Flutart::oberflaeche));
}

TEST_F(CanvasTest, BoegenLaufenGegenDenUhrzeigersinn)
{
    // The start and end points only fix the directions from the centre (20, 20). The curve runs
    // counter-clockwise between them, so exchanging the two gives the complementary part.
    struct { Bogenart art; QPoint start, ende; QRect quadrant; } faelle[] = {
        // from the right radial to the top one: the upper right quarter
        {Bogenart::bogen, {40, 20}, {20, 0}, QRect(20, 0, 21, 21)},
        // from the top radial to the right one: three quarters, not the upper right
        {Bogenart::torte, {20, 0}, {40, 20}, QRect(0, 0, 41, 41)},
        {Bogenart::sehne, {0, 20}, {40, 20}, QRect(0, 20, 41, 21)},
    };
    for (const auto& f : faelle) {
        QImage b = leer(41, 41);
        {
            Canvas c(b);
            c.pinsel_setzen(clSchwarz, Pinselstil::voll);
            if (f.art == Bogenart::bogen) c.bogen(0, 0, 41, 41, f.start.x(), f.start.y(), f.ende.x(), f.ende.y());
            else if (f.art == Bogenart::torte) c.torte(0, 0, 41, 41, f.start.x(), f.start.y(), f.ende.x(), f.ende.y());
            else c.sehne(0, 0, 41, 41, f.start.x(), f.start.y(), f.ende.x(), f.ende.y());
        }
        const QRect r = umriss(b);
        // The outline must stay within the expected part of the box; the minimum width after it
        // rules out an arc that is missing or merely a stub.
        EXPECT_TRUE(f.quadrant.contains(r)) << int(f.art) << " " << r.x() << "," << r.y() << " " << r.width() << "x" << r.height();
        EXPECT_GT(r.width(), 15);
    }
    // The upper right quarter of the pie stays empty; the lower left is filled.
    QImage b = leer(41, 41);
    {
        Canvas c(b);
        c.pinsel_setzen(clSchwarz, Pinselstil::voll);
        c.torte(0, 0, 41, 41, 20, 0, 40, 20);
    }
    // From the top counter-clockwise to the right the pie passes the left and the bottom. The
    // quarter holding (30, 10) is the part left out.
    EXPECT_TRUE(weiss(b, 30, 10));
    EXPECT_FALSE(weiss(b, 10, 30));
    EXPECT_FALSE(weiss(b, 10, 10));
}

TEST_F(CanvasTest, PolygonFuellmodiUndPolyPolylinie)
{
    const QPoint p[] = {{2, 2}, {18, 2}, {18, 12}, {8, 12}, {8, 6}, {14, 6}, {14, 18}, {2, 18}};
    for (auto modus : {Fuellmodus::alternierend, Fuellmodus::winding}) {
        QImage b = leer(24, 24);
        {
            Canvas c(b);
            // Without a pen only the filling is judged and no outline can cover the area where the
            // modes differ.
            c.stiftstil_setzen(Stiftstil::unsichtbar);
            c.pinsel_setzen(clSchwarz, Pinselstil::voll);
            c.fuellmodus_setzen(modus);
            c.polygon(p, 8);
        }
        // (11, 9) lies in the part enclosed twice: a hole in alternating mode, filled in winding
        // mode.
        EXPECT_EQ(weiss(b, 11, 9), modus == Fuellmodus::alternierend);
        EXPECT_FALSE(weiss(b, 4, 4));
    }
    // Two runs of one call: each leaves out its own end pixel.
    QImage b = leer(24, 4);
    {
        Canvas c(b);
        const QPoint laeufe[] = {{0, 1}, {5, 1}, {8, 1}, {12, 1}};
        const int anzahlen[] = {2, 2};
        c.polypolylinie(laeufe, anzahlen, 2);
    }
    // The runs give 5 + 4 = 9 pixels. They are not joined: a connection would also ink the pixels
    // between x = 5 and x = 8.
    EXPECT_EQ(gesetzte(b), 9);
    EXPECT_TRUE(weiss(b, 5, 1));
    EXPECT_TRUE(weiss(b, 12, 1));
}

// One polygon with a one-pixel pen is filled as a polygon, several as a
// path: the same pixels for any shape, fill mode, brush and size, partly
// outside the bitmap or far beyond it, over what was drawn before.
TEST_F(CanvasTest, EinPolygonFuelltWieDerPfadMehrererGruppen)
{
    for (auto f : formate) {
        QImage einzeln = leer(90, 70, f), gruppen = leer(90, 70, f);
        {
            Canvas a(einzeln), b(gruppen);
            QRandomGenerator zufall(17);
            // Solid stands twice in the list, so half of the shapes are filled completely.
            const Pinselstil pinsel[] = {Pinselstil::voll, Pinselstil::voll, Pinselstil::kreuz, Pinselstil::hohl};
            for (int i = 0; i < 1500; ++i) {
                QPoint p[10];
                // Gives 3 to 9 points, which fit into the array of 10.
                const int n = 3 + zufall.bounded(7);
                // Every ninth shape extends millions of pixels beyond the bitmap; of the others,
                // some are far larger than the rest.
                const int weite = i % 9 == 0 ? 4000000 : (i % 3 == 0 ? 120 : 40);
                const QPoint ecke(zufall.bounded(-20, 90), zufall.bounded(-20, 70));
                for (int k = 0; k < n; ++k) p[k] = ecke + QPoint(zufall.bounded(-weite, weite), zufall.bounded(-weite, weite)) / 2;
                if (i % 5 == 1) { // an upright box
                    // Turns p[0] and p[2] into opposite corners of a box. The count is then 4, and
                    // p[3] is set here even if only three points were drawn at random.
                    p[1] = QPoint(p[2].x(), p[0].y());
                    p[3] = QPoint(p[0].x(), p[2].y());
                }
                // The second group is empty. It adds no pixels but makes the call one with several
                // groups, which sends it along the path.
                const int anzahlen[2] = {i % 5 == 1 ? 4 : n, 0};
                const TColor stift = zufall.generate() & 0xFFFFFF, farbe = zufall.generate() & 0xFFFFFF;
                for (Canvas* c : {&a, &b}) {
                    c->stift_setzen(stift, 1);
                    c->pinsel_setzen(farbe, pinsel[i % 4]);
                    // The mode changes with the parity of i and the brush with i % 4, so solid
                    // shapes occur in both modes.
                    c->fuellmodus_setzen(i % 2 ? Fuellmodus::winding : Fuellmodus::alternierend);
                }
                a.polygon(p, anzahlen[0]);
                b.polypolygon(p, anzahlen, 2);
                // After each shape: later ones would cover a difference.
                ASSERT_TRUE(einzeln == gruppen) << f << " " << i;
            }
        }
    }
}

TEST_F(CanvasTest, SchraffurpinselKacheltVomUrsprung)
{
    QImage b = leer(20, 20);
    {
        Canvas c(b);
        c.pinsel_setzen(clBlau, Pinselstil::horizontal);
        c.rechteck_fuellen(5, 0, 15, 20);
    }
    for (int y = 0; y < 20; ++y) {
        // The hatch repeats every 8 rows with its line on the fourth: rows 3, 11 and 19 are inked.
        EXPECT_EQ(weiss(b, 7, y), y % 8 != 3) << y; // transparent between the lines
    }
    // Row 3 carries a hatch line, so these two pixels show the side limits: x = 2 lies left of the
    // box and x = 15 is its excluded right bound.
    EXPECT_TRUE(weiss(b, 2, 3));
    EXPECT_TRUE(weiss(b, 15, 3));
}

TEST_F(CanvasTest, AufzeichnungHaeltAufrufeUndZustandFest)
{
    Aufzeichnung a;
    Canvas c(QSize(100, 100), Zielart::metafile);
    c.aufzeichnung_setzen(&a);
    c.stift_setzen(clRot, 3);
    c.bewegen_nach(1, 2);
    c.linie_nach(10, 2);
    const QPoint laeufe[] = {{0, 0}, {5, 0}, {9, 0}, {14, 0}};
    const int anzahlen[] = {2, 2};
    c.polypolylinie(laeufe, anzahlen, 2);
    c.pinselstil_setzen(Pinselstil::hohl);
    c.rechteck(1, 2, 11, 12);
    c.text_aus(5, 5, "Abc");
    c.clip_rechteck_setzen(0, 0, 50, 40);
    // The move is recorded but not listed among the descriptions. It shows indirectly, as the
    // start of the line.
    EXPECT_EQ(a.beschreibungen(), QStringList({"linie 1,2 10,2", "polypolylinie [2] 0,0 5,0 [2] 9,0 14,0",
                                               "rechteck 1,2,11,12", "text 5,5 \"Abc\"", "clip 0,0,50,40"}));
    EXPECT_EQ(a.anzahl(Aufrufart::bewegen), 1);
    // Call 0 is the move, so index 1 is the line. Red reads 0000FF because a TColor keeps red in
    // its lowest byte.
    EXPECT_EQ(a.aufrufe[1].zustandsbeschreibung(), "stift 0000FF 3 durchgezogen kopieren pinsel FFFFFF voll hg deckend FFFFFF");
    // Each call keeps the state valid at its own time: the rectangle has the hollow brush chosen
    // after the line, and with it a transparent background.
    EXPECT_EQ(a.auswahl(Aufrufart::rechteck)[0]->pinselstil, Pinselstil::hohl);
    EXPECT_EQ(a.auswahl(Aufrufart::rechteck)[0]->hintergrundmodus, Hintergrundmodus::transparent);
    EXPECT_EQ(c.zielart(), Zielart::metafile);
}

TEST_F(CanvasTest, AenderungsbereichUmfasstDasGezeichnete)
{
    QImage b = leer(100, 100);
    Canvas c(b, Zielart::zeichenflaeche);
    c.aenderungen_verfolgen(true);
    c.bewegen_nach(10, 10);
    c.linie_nach(30, 20);
    c.rechteck(50, 50, 60, 70);
    const QRect r = c.geaenderter_bereich();
    // Both end points are included: from 10 to 30 and 10 to 20 the box is 21 x 11. The recorded
    // area may be larger than what was drawn but never smaller.
    EXPECT_TRUE(r.contains(QRect(10, 10, 21, 11)));
    EXPECT_TRUE(r.contains(QRect(50, 50, 10, 20)));
    EXPECT_FALSE(r.contains(QPoint(80, 80)));
    c.geaenderten_bereich_leeren();
    EXPECT_TRUE(c.geaenderter_bereich().isEmpty());

    // A long cross is two bands, not the square around it.
    c.bewegen_nach(0, 40);
    c.linie_nach(100, 40);
    c.bewegen_nach(40, 0);
    c.linie_nach(40, 100);
    EXPECT_TRUE(c.geaenderte_region().contains(QPoint(90, 40)));
    EXPECT_TRUE(c.geaenderte_region().contains(QPoint(40, 90)));
    // The box around both lines would contain (80, 80); the region keeps the bands apart, so far
    // less counts as changed.
    EXPECT_FALSE(c.geaenderte_region().contains(QPoint(80, 80)));
    // Thousands of markers end in their box, which holds them all.
    c.geaenderten_bereich_leeren();
    for (int i = 0; i < 2000; ++i) c.rechteck(i % 97, (i * 7) % 93, i % 97 + 3, (i * 7) % 93 + 3);
    // The number of boxes stays limited. Simplifying may enlarge the region, but the loop below
    // checks that no marker gets lost.
    EXPECT_LE(c.geaenderte_region().rectCount(), 64);
    for (int i = 0; i < 2000; ++i)
        EXPECT_TRUE(c.geaenderte_region().contains(QRect(i % 97, (i * 7) % 93, 3, 3))) << i;
}

TEST_F(CanvasTest, DruckerOhneRasteropsUndUngueltigeBilder)
{
    // A PDF writer has no raster operations: XOR and NOT become copies.
    QPdfWriter pdf(pfad("t.pdf"));
    {
        // A size of 2000 x 3000 at 300 dpi, given directly. The block ends the canvas before the
        // file size is read.
        const Geraeteeigenschaften e = Geraeteeigenschaften::fuer_groesse(2000, 3000, 300);
        Canvas c(pdf, e, Zielart::drucker);
        EXPECT_EQ(c.breite(), 2000);
        c.stiftmodus_setzen(Stiftmodus::exklusiv_oder);
        c.bewegen_nach(10, 10);
        c.linie_nach(500, 500);
        c.text_aus(100, 100, "Druck");
        c.ellipse(10, 10, 100, 100);
        QImage q(4, 4, QImage::Format_RGB32);
        q.fill(Qt::red);
        c.parallelogramm({100, 100}, {200, 120}, {80, 200}, q);
        EXPECT_EQ(c.pixel(1, 1), clUngueltig);
    }
    // A simple lower bound: something was written into the document.
    EXPECT_GT(QFileInfo(pfad("t.pdf")).size(), 500);
    // Capabilities of a paged device: A4 at 300 dpi with 10 mm margins.
    QPdfWriter a4(pfad("a4.pdf"));
    a4.setResolution(300);
    a4.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(10, 10, 10, 10),
                                 QPageLayout::Millimeter));
    const Geraeteeigenschaften e = Geraeteeigenschaften::fuer_seite(a4);
    EXPECT_EQ(e.dpi_x, 300);
    // 210 mm at 300 dpi are 210 / 25.4 * 300 = 2480 dots, 297 mm are 3508, and the margin of 10 mm
    // is 118.
    EXPECT_NEAR(e.physische_breite, 2480, 1); // Qt rounds the page through points
    EXPECT_NEAR(e.physische_hoehe, 3508, 1);
    EXPECT_NEAR(e.versatz_x, 118, 1);
    EXPECT_NEAR(e.druckbreite, e.physische_breite - 2 * e.versatz_x, 1);
    // 210 mm less 10 mm on either side.
    EXPECT_EQ(e.breite_mm, 190);
    // A picture that could not be made draws nothing and reads nothing.
    QImage nichts;
    // A QImage without size or data. Every call must accept it quietly, and reading answers as it
    // does outside a bitmap.
    Canvas c(nichts);
    c.bewegen_nach(0, 0);
    c.linie_nach(10, 10);
    c.rechteck(0, 0, 5, 5);
    c.text_aus(0, 0, "x");
    EXPECT_EQ(c.pixel(0, 0), clUngueltig);
    EXPECT_EQ(c.zeile(0), nullptr);
}

TEST_F(CanvasTest, FremderMalerBehaeltSeinenZustand)
{
    QImage b = leer(20, 20);
    QPainter p(&b);
    // The shift belongs to the painter and stays in force: the canvas fills (0, 0, 2, 2), which
    // comes out at (5, 5).
    p.translate(5, 5);
    p.setPen(Qt::green);
    {
        Canvas c(p, Geraeteeigenschaften::fuer_bild(b), Zielart::schraffurliste);
        c.pinsel_setzen(clRot, Pinselstil::voll);
        c.rechteck_fuellen(0, 0, 2, 2);
    }
    // Checked after the canvas is gone and while the painter is still active: pen and shift are as
    // they were set before.
    EXPECT_EQ(p.pen().color(), QColor(Qt::green));
    EXPECT_EQ(p.transform().dx(), 5);
    p.end();
    EXPECT_EQ(b.pixel(5, 5), qRgb(255, 0, 0));
    EXPECT_TRUE(weiss(b, 4, 4));
}

TEST_F(CanvasTest, SystemfarbenWerdenAufgeloest)
{
    // Values with the high byte FF are indices into the system colours and are looked up; ordinary
    // colours pass unchanged.
    EXPECT_EQ(farbe_nach_rgb(0xFF00000F), farbe_rgb(0xF0, 0xF0, 0xF0)); // clBtnFace
    EXPECT_EQ(farbe_nach_rgb(0xFF000005), clWeiss);                       // clWindow
    EXPECT_EQ(farbe_nach_rgb(farbe_rgb(1, 2, 3)), farbe_rgb(1, 2, 3));
    QImage b = leer(4, 4);
    Canvas c(b);
    // The brush accepts an index as well, and the bitmap receives the looked-up colour.
    c.pinsel_setzen(0xFF00000F, Pinselstil::voll);
    c.rechteck_fuellen(0, 0, 4, 4);
    EXPECT_EQ(c.pixel(1, 1), farbe_rgb(0xF0, 0xF0, 0xF0));
}

TEST_F(CanvasTest, StiftmodiWeissSchwarzUndOhneWirkung)
{
    // The ground is (0, 128, 0) and the pen red. Inverting gives (255, 255 - 128, 255) = (255,
    // 127, 255), and XOR joins red and green to (255, 128, 0).
    struct { Stiftmodus modus; QRgb linie; } faelle[] = {
        {Stiftmodus::kopieren, qRgb(255, 0, 0)},
        {Stiftmodus::weiss, qRgb(255, 255, 255)},
        {Stiftmodus::schwarz, qRgb(0, 0, 0)},
        {Stiftmodus::keine_wirkung, qRgb(0, 128, 0)},
        {Stiftmodus::invertieren, qRgb(255, 127, 255)},
        {Stiftmodus::exklusiv_oder, qRgb(255, 128, 0)}, // red XOR green
    };
    for (auto f : faelle) {
        // A thin and a wide pen, since the mode has to hold for both.
        for (int breite : {1, 4}) {
            QImage b = leer(20, 20);
            b.fill(qRgb(0, 128, 0));
            {
                Canvas c(b);
                c.stift_setzen(clRot, breite);
                c.stiftmodus_setzen(f.modus);
                // The brush has the pen's colour, so the same expected value serves for the
                // interior, to which the pen mode applies as well.
                c.pinsel_setzen(clRot, Pinselstil::voll);
                c.bewegen_nach(2, 5);
                c.linie_nach(18, 5);
                c.rechteck(3, 10, 17, 18);
            }
            EXPECT_EQ(b.pixel(10, 5), f.linie | 0xFF000000u) << int(f.modus) << " " << breite;
            EXPECT_EQ(b.pixel(10, 14), f.linie | 0xFF000000u) << int(f.modus) << " " << breite; // the interior too
        }
    }
}

TEST_F(CanvasTest, TextpfadAlsClipLaesstNurGlyphen)
{
    // A gradient text: the glyph outlines clip whatever is filled afterwards.
    QImage b = leer(160, 60);
    Canvas c(b);
    Logfont f;
    f.hoehe = -40;
    f.gewicht = 700;
    f.schriftname = "Arial";
    c.schrift_setzen(f);
    c.pinselstil_setzen(Pinselstil::hohl);
    // Saved before the path becomes a clip, so that wiederherstellen() at the end can remove it
    // again.
    c.sichern();
    c.pfad_beginnen();
    c.text_aus(10, 10, "IH");
    c.pfad_beenden();
    EXPECT_EQ(gesetzte(b), 0); // nothing drawn inside the bracket
    // From here on only the inside of the letters takes colour, so the fill of the whole bitmap
    // below paints just the text.
    c.pfad_als_clip();
    EXPECT_TRUE(c.hat_clip());
    c.pinsel_setzen(clBlau, Pinselstil::voll);
    c.rechteck_fuellen(0, 0, 160, 60);
    const QRect r = umriss(b);
    EXPECT_GE(r.left(), 10);
    EXPECT_GE(r.top(), 10);
    EXPECT_LT(r.bottom(), 10 + c.texthoehe());
    // The two bounds together exclude both an empty clip and one that is merely the box around the
    // text.
    EXPECT_GT(gesetzte(b), 200);
    EXPECT_LT(gesetzte(b), r.width() * r.height() * 3 / 4); // glyphs, not their box
    c.wiederherstellen();
    EXPECT_FALSE(c.hat_clip());
}

TEST_F(CanvasTest, BildpinselKacheltVomGeraeteursprung)
{
    QImage kachel(4, 4, QImage::Format_RGB32);
    // Each pixel of the tile has its own colour, so a tile shifted by a single pixel is noticed.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) kachel.setPixel(x, y, qRgb(x * 60, y * 60, 0));
    QImage b = leer(20, 20);
    Canvas c(b);
    c.pinselbild_setzen(kachel);
    EXPECT_EQ(c.pinselstil(), Pinselstil::bild);
    EXPECT_EQ(c.hintergrundmodus(), Hintergrundmodus::transparent);
    c.stiftstil_setzen(Stiftstil::unsichtbar);
    const QPoint p[] = {{5, 5}, {15, 5}, {15, 15}, {5, 15}};
    c.polygon(p, 4);
    // The tile is laid from (0, 0) of the bitmap and not from the corner of the polygon: 5 % 4 = 1
    // picks (1, 1), and (10, 7) picks (2, 3).
    EXPECT_EQ(b.pixel(5, 5), kachel.pixel(1, 1));
    EXPECT_EQ(b.pixel(10, 7), kachel.pixel(2, 3));
    // Flood fill takes the same tiles.
    c.pinselbild_entfernen();
    EXPECT_EQ(c.pinselstil(), Pinselstil::voll);
    c.pinselbild_setzen(kachel);
    c.flutfuellen(0, 0, clWeiss, Flutart::oberflaeche);
    // 17 % 4 = 1, so the flood fill continues the same grid. It starts at the white corner and
    // stops at the polygon.
    EXPECT_EQ(b.pixel(17, 2), kachel.pixel(1, 2));
    EXPECT_EQ(b.pixel(10, 10), kachel.pixel(2, 2)); // the polygon was not white
}

TEST_F(CanvasTest, RiesigeKoordinatenWerdenSauberGeschnitten)
{
    // The distance between the two limits does not fit into an int, so the clipping must not
    // compute it in that type.
    const int g = std::numeric_limits<int>::max(), k = std::numeric_limits<int>::min();
    for (int breite : {1, 3}) {
        QImage b = leer(40, 20);
        {
            Canvas c(b);
            c.stiftbreite_setzen(breite);
            c.bewegen_nach(k, 5);
            c.linie_nach(g, 5);
            c.bewegen_nach(20, k);
            c.linie_nach(20, g);
            c.bewegen_nach(k, k);     // far outside, never crossing
            c.linie_nach(k + 10, g);
        }
        for (int x = 0; x < 40; ++x) EXPECT_FALSE(weiss(b, x, 5)) << x;
        for (int y = 0; y < 20; ++y) EXPECT_FALSE(weiss(b, 20, y)) << y;
        // The crossing is counted once. Width 1 gives 40 + 20 - 1 = 59 pixels, width 3 gives 120 +
        // 60 - 9 = 171.
        EXPECT_EQ(gesetzte(b), breite == 1 ? 40 + 20 - 1 : 3 * 40 + 3 * 20 - 9);
    }
    // Boxes and pictures with extreme corners cover the whole bitmap.
    QImage b = leer(10, 10);
    {
        Canvas c(b);
        c.pinsel_setzen(clRot, Pinselstil::voll);
        c.rechteck_fuellen(k, k, g, g);
        EXPECT_EQ(c.pixel(9, 9), clRot);
        c.rechteck(k, k, g, g);
        c.ellipse(k, k, g, g);
        QImage klein(2, 2, QImage::Format_RGB32);
        klein.fill(Qt::blue);
        // The stretched picture covers everything drawn before it, so the blue pixel proves that
        // it reached the bitmap.
        c.strecken(k, k, g, g, klein);
        EXPECT_EQ(c.pixel(5, 5), clBlau);
        // Texts at the extreme corners draw nothing into the bitmap.
        c.pinsel_setzen(clWeiss, Pinselstil::voll);
        // Back to white, so that ink from one of the texts would be visible.
        c.rechteck_fuellen(0, 0, 10, 10);
        for (auto [x, y] : {std::pair{g, g}, {k, k}, {0, g}, {g, 0}})
            c.text_aus(x, y, QStringLiteral("Wand"));
        EXPECT_EQ(c.pixel(5, 5), clWeiss);
    }
    QImage q(3, 3, QImage::Format_RGB32);
    q.fill(Qt::red);
    q.setPixel(0, 2, qRgb(1, 2, 3));
    // The colour comes from the lower left pixel, (0, 2) in a picture 3 high; a picture without
    // pixels has none to offer.
    EXPECT_EQ(automatische_transparenzfarbe(q), farbe_rgb(1, 2, 3));
    EXPECT_EQ(automatische_transparenzfarbe(QImage()), clUngueltig);
}
