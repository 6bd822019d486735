/*
 * Draws straight lines in many styles and the symbols at their ends. linie_zeichnen sets pen
 * colour and width, rounds the ends to whole pixels and hands over by style: to plain or help
 * lines, freehand, pattern circles, symbol chains or dashes. A symbol chain computes one frame of
 * offsets for its direction, then stamps cells along the line, each described by a 16-bit word;
 * curves use the same frame, word and cell functions. Dashes are gathered in buffers of
 * renderzustand and sent in batches. Both walks first cut the line to what the target can show.
 */
#include "render/linien.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "model/berechnungen.h"
#include "model/programmwerte.h"
#include "platform/canvas.h"
#include "platform/zahlen.h"
#include "render/freihand.h"
#include "render/renderwerte.h"
#include "render/renderzustand.h"

namespace render {

using model::pw;
using platform::Canvas;
using platform::runden;

// Row = style - 91, one word per cell; 0x0000 is an empty cell, and 0x8000 ends the row, which
// then starts again. A row shorter than twelve cells needs this mark, since unset words are 0 and
// would count as empty cells. Words add up parts: 0x001A in style 105 is 0x0002 + 0x0008 + 0x0010,
// a bar and two diagonals.
const std::array<std::array<uint16_t, 12>, 34> symbollinienmuster = {{
    {0x0003, 0x0001, 0x0001, 0x0001, 0x8000},                                         // 91
    {0x0003, 0x0003, 0x0001, 0x8000},                                                 // 92
    {0x0003, 0x0003, 0x0001, 0x0001, 0x8000},                                         // 93
    {0x0003, 0x0003, 0x0001, 0x0001, 0x0001, 0x8000},                                 // 94
    {0x0002, 0x0018, 0x8000},                                                         // 95
    {0x0000, 0x0006, 0x8000},                                                         // 96
    {0x0002, 0x0004, 0x8000},                                                         // 97
    {0x0002, 0x2002, 0x8000},                                                         // 98
    {0x0002, 0x0080, 0x8000},                                                         // 99
    {0x0500, 0x0104, 0x8000},                                                         // 100
    {0x0021, 0x0021, 0x0300, 0x0300, 0x8000},                                         // 101
    {0x0104, 0x8000},                                                                 // 102
    {0x0003, 0x0041, 0x8000},                                                         // 103
    {0x0002, 0x0040, 0x8000},                                                         // 104
    {0x0002, 0x001A, 0x8000},                                                         // 105
    {0x001A, 0x0000, 0x0002, 0x0000, 0x8000},                                         // 106
    {0x2002, 0x2002, 0x0002, 0x0002, 0x8000},                                         // 107
    {0x2002, 0x2002, 0x0002, 0x001A, 0x0002, 0x8000},                                 // 108
    {0x2002, 0x2002, 0x0000, 0x0002, 0x0000, 0x8000},                                 // 109
    {0x2002, 0x2002, 0x0000, 0x001A, 0x0000, 0x8000},                                 // 110
    {0x2002, 0x2002, 0x0001, 0x0002, 0x0001, 0x8000},                                 // 111
    {0x2002, 0x2002, 0x0001, 0x001A, 0x0001, 0x8000},                                 // 112
    {0x0001, 0x2000, 0x2000, 0x0001, 0x0001, 0x0001, 0x0001, 0x0001, 0x0001, 0x0001, 0x8000}, // 113
    {0x0001, 0x2000, 0x2000, 0x0001, 0x0001, 0x0001, 0x001B, 0x0001, 0x0001, 0x8000}, // 114
    {0x0000, 0x0080, 0x8000},                                                         // 115
    {0x0000, 0x0080, 0x0000, 0x0080, 0x0000, 0x1000, 0x0000, 0x8000},                 // 116
    {0x0002, 0x0002, 0x4100, 0x0002, 0x0002, 0x8000},                                 // 117
    {0x0002, 0x0002, 0x4200, 0x0002, 0x0002, 0x8000},                                 // 118
    {0x0002, 0x0002, 0x4400, 0x0002, 0x0002, 0x8000},                                 // 119
    {0x4800, 0x0200, 0x5100, 0x0200, 0x5200, 0x0200, 0x5400, 0x0200, 0x8000},         // 120
    {0x5800, 0x6100, 0x6200, 0x6400, 0x8000},                                         // 121
    {0x0900, 0x0104, 0x0901, 0x0302, 0x8000},                                         // 122
    {0x0200, 0x0021, 0x0021, 0x0021, 0x8000},                                         // 123
    {0x0021, 0x0021, 0x0300, 0x0300, 0x8000},                                         // 124
}};

namespace {

// Help-line styles 50..69 choose the GDI pen style; others keep the pen's.
bool hilfslinien_stiftstil(int16_t stil, platform::Stiftstil& s)
{
    // The last digit decides, so 53 and 63 both give dots. On false s is left unset and must not
    // be read.
    switch (stil % 10) {
    case 1: s = platform::Stiftstil::durchgezogen; return true;
    case 2: s = platform::Stiftstil::strich; return true;
    case 3: s = platform::Stiftstil::punkt; return true;
    case 4: s = platform::Stiftstil::strichpunkt; return true;
    case 5: s = platform::Stiftstil::strichpunktpunkt; return true;
    default: return false;
    }
}

// Turns cell coordinates into a pixel offset: i counts along the line, j across it, both in units
// of a. For u = (1, 0), n = (0, -1) and a = 6, i = 0.5 and j = 1 give (3, -6). The sum is rounded
// once, not each part.
inline QPoint versatz(double i, double j, double ux, double uy, double nx, double ny, double a)
{
    return QPoint(runden((i * ux + j * nx) * a), runden((i * uy + j * ny) * a));
}

// p is the centre of the cell; a and b are offsets from it, taken from the frame.
void linie(Canvas& c, QPoint p, QPoint a, QPoint b)
{
    const QPoint von = versetzt(p, a), nach = versetzt(p, b);
    c.bewegen_nach(von.x(), von.y());
    c.linie_nach(nach.x(), nach.y());
}

// The list may hold at most 20 points, the size of the buffer.
void zug(Canvas& c, QPoint p, std::initializer_list<QPoint> punkte)
{
    QPoint z[20];
    int n = 0;
    for (const QPoint& q : punkte) z[n++] = versetzt(p, q);
    c.polylinie(z, n);
}

// An unfilled shape is drawn as a closed line and not as a polygon, so the brush is not touched.
// Repeating the first point takes one slot more, hence at most 7 points there.
void flaeche(Canvas& c, QPoint p, std::initializer_list<QPoint> punkte, bool gefuellt, TColor farbe)
{
    QPoint z[8];
    int n = 0;
    for (const QPoint& q : punkte) z[n++] = versetzt(p, q);
    if (gefuellt) {
        c.pinsel_setzen(farbe, platform::Pinselstil::voll);
        c.polygon(z, n);
    } else {
        z[n++] = z[0];
        c.polylinie(z, n);
    }
}

} // namespace

// A pen number out of range counts as pen 0, and the result is at least 1.
int stiftpixelbreite(int stift)
{
    if (!pw.sichtbar_stiftbreiten) return 1;
    if (stift < 0 || stift > model::stiftanzahl) stift = 0;
    return std::max(1, renderwerte.stiftpixelbreiten[size_t(stift)]);
}

// Styles 70 to 90 share rows 11 to 31 with the styles of those numbers, so 75 reads row 16; a
// style with no row gets row 0.
int strichzeile(int16_t stil)
{
    if (stil >= 70 && stil <= 90) return stil - 59;
    if (stil >= 1 && stil <= 31) return stil;
    return 0;
}

// Precomputes the offsets for one direction, so a straight line needs this arithmetic once for its
// whole chain. P runs counter-clockwise round a square from the point ahead, P[1]; Q lies on the
// two sides along the line, half way to the corners. For u = (1, 0) and a = 6, P[1] is (6, 0) and
// P[3] is (0, -6). u must have length 1. Without mit_oval the points r.C stay as they were.
void symbolrahmen_berechnen(Tsymbolrahmen& r, double ux, double uy, double a, bool mit_oval)
{
    // n: u turned by 90 degrees counter-clockwise as seen on the screen.
    const double nx = uy, ny = -ux;
    auto v = [&](double i, double j) { return versatz(i, j, ux, uy, nx, ny, a); };
    r.P[1] = v(1, 0);
    r.P[2] = v(1, 1);
    r.P[3] = v(0, 1);
    r.P[4] = v(-1, 1);
    r.P[5] = v(-1, 0);
    r.P[6] = v(-1, -1);
    r.P[7] = v(0, -1);
    r.P[8] = v(1, -1);
    r.Hp = v(0.5, 0);
    r.Hm = v(-0.5, 0);
    r.Q[1] = v(0.5, 1);
    r.Q[2] = v(-0.5, 1);
    r.Q[3] = v(-0.5, -1);
    r.Q[4] = v(0.5, -1);
    r.Np = v(0, 0.5);
    r.Nm = v(0, -0.5);
    r.X1 = v(0.5, -0.5);
    r.X2 = v(-1, -0.5);
    r.X3 = v(-0.2, 1.5);
    r.a = std::max(1, runden(a));
    if (!mit_oval) return;
    struct Twinkel {
        double c[18], s[18];
    };
    // The table for 18 steps of 20 degrees is worked out on the first call that needs it and then
    // kept.
    static const Twinkel w = [] {
        Twinkel t;
        for (int k = 0; k < 18; ++k) {
            t.c[k] = model::kosinus_grad(float(k * 20.0));
            t.s[k] = model::sinus_grad(float(k * 20.0));
        }
        return t;
    }();
    // The centre is taken unrounded here, unlike X3, so each oval point is rounded only once.
    const double x3x = (-0.2 * ux + 1.5 * nx) * a, x3y = (-0.2 * uy + 1.5 * ny) * a;
    for (int k = 0; k < 18; ++k) {
        const double wx = ux * w.c[k] + nx * w.s[k], wy = uy * w.c[k] + ny * w.s[k];
        // The radii 0.5 a and 0.6 a apply to x and y of the screen, whatever the direction of the
        // line.
        r.C[size_t(k)] = QPoint(runden(x3x + 0.5 * a * wx), runden(x3y + 0.6 * a * wy));
    }
}

// The bits of wort are tested in turn, and each draws its part over the ones before. Bit 0x0001
// alone is a dot; together with others it changes them, to a half-length bar or to filled squares
// and circles. Pen colour and width must be set before the call, as farbe is used only for
// filling.
void symbolzelle_zeichnen(Canvas& c, const Tsymbolrahmen& r, QPoint p, uint16_t wort, uint16_t vorher,
                          uint16_t danach, TColor farbe)
{
    if (wort == 0 || (wort & 0x8000)) return;
    if (wort == 0x0001) {
        c.bewegen_nach(p.x(), p.y());
        // One pixel to the right gives the dot a length to draw.
        c.linie_nach(platform::plus32(p.x(), 1), p.y());
        return;
    }
    const bool mit1 = wort & 0x0001;
    const QPoint o(0, 0);
    // A bar stops half way on the side where its neighbour is a 0x4000 symbol, which leaves that
    // symbol room. In style 117 the second cell has danach 0x4100 and runs from P[5] to Hp; the
    // fourth has vorher 0x4100 and runs from Hm to P[1].
    if (wort & 0x0002) {
        if (mit1)
            linie(c, p, r.Hp, r.Hm);
        else if (vorher & 0x4000)
            linie(c, p, r.Hm, r.P[1]);
        else if (danach & 0x4000)
            linie(c, p, r.P[5], r.Hp);
        else
            linie(c, p, r.P[5], r.P[1]);
    }
    if (wort & 0x0004) linie(c, p, r.P[3], r.P[7]);
    if (wort & 0x0008) linie(c, p, r.P[2], r.P[6]);
    if (wort & 0x0010) linie(c, p, r.P[4], r.P[8]);
    if (wort & 0x0020) flaeche(c, p, {r.P[4], r.P[2], r.P[8], r.P[6]}, mit1, farbe);
    if (wort & 0x0040) flaeche(c, p, {r.P[3], r.P[1], r.P[7], r.P[5]}, mit1, farbe);
    if (wort & 0x0080) {
        if (mit1)
            c.pinsel_setzen(farbe, platform::Pinselstil::voll);
        else
            c.pinselstil_setzen(platform::Pinselstil::hohl);
        const QPoint lo = versetzt(p, QPoint(-r.a, -r.a)), ru = versetzt(p, QPoint(r.a, r.a));
        c.ellipse(lo.x(), lo.y(), ru.x(), ru.y());
    }
    // With 0x4000 set, 0x1000 and 0x2000 are no parts of their own but choose what the bits 0x0100
    // to 0x0800 mean: 0x4100, 0x5100 and 0x6100 are three different symbols. The return at the end
    // keeps the plain meanings further down from being drawn as well.
    if (wort & 0x4000) {
        const bool bank2 = wort & 0x2000, bank1 = wort & 0x1000;
        if (bank2 && bank1) return;
        if (bank2) {
            if (wort & 0x0100) {
                linie(c, p, r.P[6], r.P[8]);
                linie(c, p, r.Q[3], r.X2);
                linie(c, p, r.P[7], r.Hp);
            }
            if (wort & 0x0200) {
                linie(c, p, r.P[6], r.P[8]);
                linie(c, p, r.Q[3], r.P[1]);
            }
            if (wort & 0x0400) {
                linie(c, p, r.P[6], r.P[8]);
                linie(c, p, r.P[7], r.Hm);
                linie(c, p, r.Q[4], r.Nm);
            }
        } else if (bank1) {
            if (wort & 0x0100) {
                linie(c, p, r.P[6], r.P[8]);
                linie(c, p, r.Q[3], r.P[5]);
                linie(c, p, r.P[7], r.Q[1]);
            }
            if (wort & 0x0200) {
                linie(c, p, r.P[6], r.P[8]);
                linie(c, p, r.Q[3], r.P[5]);
                linie(c, p, r.Q[4], r.P[2]);
                QPoint z[12];
                // Points 0 to 11 are the oval from 0 to 220 degrees, counted from the direction of
                // the line; the frame must have been computed with mit_oval.
                for (int k = 0; k <= 11; ++k) z[k] = versetzt(p, r.C[size_t(k)]);
                c.polylinie(z, 12);
            }
            if (wort & 0x0400) {
                linie(c, p, r.P[6], r.P[8]);
                linie(c, p, r.Q[3], r.P[4]);
                linie(c, p, r.Q[4], o);
                QPoint z[8];
                // The same oval from 40 to 180 degrees, points 2 to 9.
                for (int k = 2; k <= 9; ++k) z[k - 2] = versetzt(p, r.C[size_t(k)]);
                c.polylinie(z, 8);
            }
            if (wort & 0x0800) {
                linie(c, p, r.P[6], r.P[8]);
                linie(c, p, r.P[7], r.X2);
                // The stroke goes back to P[7] so that one polyline draws both legs.
                zug(c, p, {r.P[7], r.Hm, r.P[7], r.X1});
            }
        } else {
            if (wort & 0x0100) {
                zug(c, p, {r.Q[1], r.Q[2], r.Q[3], r.Q[4]});
                linie(c, p, r.Hm, r.Hp);
            }
            if (wort & 0x0200) {
                linie(c, p, r.P[3], r.P[7]);
                linie(c, p, r.Q[2], r.Q[1]);
            }
            if (wort & 0x0400) zug(c, p, {r.Q[1], r.Q[2], r.Q[3], r.Q[4], r.Hp, o});
            if (wort & 0x0800) {
                linie(c, p, r.P[6], r.P[8]);
                linie(c, p, r.P[7], r.P[5]);
                linie(c, p, r.P[7], r.Q[2]);
                linie(c, p, r.P[7], r.Hp);
            }
        }
        return;
    }
    // Without 0x4000 the upper bits are parts that add up: 0x0300 draws both sides of the square
    // that run along the line.
    if (wort & 0x0100) linie(c, p, r.P[4], r.P[2]);
    if (wort & 0x0200) linie(c, p, r.P[6], r.P[8]);
    if (wort & 0x0400) linie(c, p, r.P[3], o);
    // The cross stroke lies half way ahead of the centre, or half way behind it with 0x0001: in
    // style 122, 0x0900 has it ahead and 0x0901 behind.
    if (wort & 0x0800) {
        if (mit1)
            linie(c, p, r.Q[2], r.Q[3]);
        else
            linie(c, p, r.Q[1], r.Q[4]);
    }
    if (wort & 0x1000) zug(c, p, {r.Np, r.Hp, r.Nm});
    if (wort & 0x2000) linie(c, p, r.Q[3], r.Q[1]);
}

// Cells count from 1. Styles 12 to 31 read rows 1 to 20 of the table in pw, where cells also count
// from 1; 91 to 124 read the constant table, which counts from 0: style 100, cell 2 is row 9, word
// 1, 0x0104. Anything else gives an empty cell.
uint16_t symbolzelle(int16_t stil, int i)
{
    if (i < 1 || i > 12) return 0;
    if (stil >= 12 && stil <= 31) return pw.komplexmuster_abschnitte[size_t(stil - 11)][size_t(i)];
    if (stil >= 91 && stil <= 124) return symbollinienmuster[size_t(stil - 91)][size_t(i - 1)];
    return 0;
}

// Looks one cell ahead for symbolzelle_zeichnen. On the last cell of a row it returns the end mark
// 0x8000, whose bit 0x4000 is clear, so no bar is shortened for it.
uint16_t folgezelle(int16_t stil, int i)
{
    if (stil < 91 || stil > 124) return 0;
    return symbolzelle(stil, i >= 12 ? 1 : i + 1);
}

// Half a symbol cell in pixels. A cell is at least one pixel long: a tiny
// length from a pattern file would have the walk along the line never end.
static double zellenlaenge_begrenzen(double a)
{
    // Written as a negation so that NaN is caught too.
    if (!(a > 0) || !std::isfinite(a)) return 1;
    return std::max(a, 0.5);
}

// A fixed length from the pattern shrinks as pw.zoomfaktor grows; otherwise the pen decides: width
// 3 gives 6, so a cell of 12 pixels.
double symbolzellenlaenge(int16_t stil, int w)
{
    double a;
    if (stil >= 12 && stil <= 31 && pw.komplexmuster_fest[size_t(stil - 11)])
        a = pw.komplexmuster_laenge[size_t(stil - 11)] * 0.5 / pw.zoomfaktor;
    else
        a = 2.0 * w;
    return zellenlaenge_begrenzen(a);
}

// Some symbols sit beside the line: P[7] moves them half a cell length to the right as seen along
// the line, P[3] to the left.
QPoint symbolversatz(int16_t stil, const Tsymbolrahmen& r)
{
    if (stil == 100 || stil == 102 || stil == 122 || stil == 124) return r.P[7];
    if (stil == 120 || stil == 121 || stil == 123) return r.P[3];
    return QPoint(0, 0);
}

// In each direction the larger of the target size in pw and the canvas size counts, so the smaller
// one cannot cut a pattern short. 0 x 0 means that no size is known.
QSize musterziel(const Canvas& c)
{
    const int w = std::max(model::pw.zielbreite, c.breite()), h = std::max(model::pw.zielhoehe, c.hoehe());
    if (w <= 0 || h <= 0) return QSize(0, 0);
    return QSize(w, h);
}

namespace {

// The part [t_ein, t_aus] of the segment a -> b (t in pixels from a) that can
// be seen on the target (musterziel) with a margin; patterns far outside need
// no walk. Without a known size the whole segment counts.
void sichtbarer_teil(const Canvas& c, double ax, double ay, double ux, double uy, double laenge, double& t_ein,
                     double& t_aus)
{
    t_ein = 0;
    t_aus = laenge;
    const QSize ziel = musterziel(c);
    const int w = ziel.width(), h = ziel.height();
    if (w <= 0 || h <= 0) return;
    const double rand = 64;
    const double grenzen[4] = {-rand, -rand, w + rand, h + rand};
    // Each border is one condition on t: with p < 0 it sets where the line comes in, with p > 0
    // where it leaves. A long line from x = -1000 straight to the right, on a target 800 wide,
    // comes in at t = 936 and leaves at t = 1864.
    auto kante = [&](double p, double q) {
        // p * t <= q must hold.
        if (p == 0) {
            // The line runs parallel to this border and outside it. t_ein starts at 0 and only
            // grows, so -1 makes the stretch empty, which the callers test for.
            if (q < 0) t_aus = -1;
            return;
        }
        const double r = q / p;
        if (p < 0)
            t_ein = std::max(t_ein, r);
        else
            t_aus = std::min(t_aus, r);
    };
    kante(-ux, ax - grenzen[0]);
    kante(ux, grenzen[2] - ax);
    kante(-uy, ay - grenzen[1]);
    kante(uy, grenzen[3] - ay);
}

// Stamps cells along the line; t is the distance of a cell's centre from a1, while direction and
// length come from the unrounded ends. With a = 6 the centres lie at 6, 18, 30 and so on, so a
// line of 100 pixels gets 8 cells, the last at 90. A line no longer than a gets none.
void symbollinie_zeichnen(Canvas& c, int8_t stift, int w, double x1, double y1, double x2, double y2, QPoint a1,
                          int16_t stil, TColor farbe)
{
    double a;
    // A fixed length from the pattern comes first. Otherwise pen 99 gets larger cells, 5 times the
    // width and not 2, except in styles 91 to 94.
    if (stil >= 12 && stil <= 31 && pw.komplexmuster_fest[size_t(stil - 11)])
        a = pw.komplexmuster_laenge[size_t(stil - 11)] * 0.5 / pw.zoomfaktor;
    else
        a = (stift == 99 && !(stil >= 91 && stil <= 94)) ? 5.0 * w : 2.0 * w;
    a = zellenlaenge_begrenzen(a);

    float phi = 0;
    model::richtungswinkel_berechnen(phi, x1, y1, x2, y2);
    const double ux = model::kosinus_grad(phi), uy = -model::sinus_grad(phi);
    const double dx = x2 - x1, dy = y2 - y1;
    const int laenge = runden(100 * std::sqrt((dx / 100) * (dx / 100) + (dy / 100) * (dy / 100)));
    if (a >= laenge) return;

    Tsymbolrahmen r;
    symbolrahmen_berechnen(r, ux, uy, a, stil == 120 || stil == 121);
    const QPoint seitlich = stift != 99 ? symbolversatz(stil, r) : QPoint(0, 0);
    int zelle = 1;
    uint16_t vorher = 0;
    double t = a;
    // Far outside the target whole cycles of cells are skipped.
    double t_ein, t_aus;
    sichtbarer_teil(c, a1.x(), a1.y(), ux, uy, laenge, t_ein, t_aus);
    if (t_aus < t_ein) return;
    // Number of cells before the end mark, or 12 if there is no mark.
    int zyklus = 12;
    for (int i = 1; i <= 12; ++i)
        if (symbolzelle(stil, i) & 0x8000) {
            zyklus = i - 1;
            break;
        }
    if (zyklus > 0 && t_ein - 4 * a > t) {
        // Only whole cycles are skipped, so zelle can stay 1 and the pattern keeps its place. With
        // a = 6, a cycle of 4 and t_ein = 936, (936 - 24 - 6) / 12 = 75.5 cells hold 18 whole
        // cycles: t moves on by 72 cells to 870.
        const double schritte = std::floor((t_ein - 4 * a - t) / (2 * a) / zyklus) * zyklus;
        if (schritte > 0) {
            t += schritte * 2 * a;
            // The cell before the new start is the last of a cycle, just as if the walk had come
            // through it.
            vorher = symbolzelle(stil, zyklus);
        }
    }
    const double t_ende = std::min<double>(laenge, t_aus + 4 * a);
    for (; t < t_ende;) {
        const uint16_t wort = symbolzelle(stil, zelle);
        if (wort & 0x8000) {
            // A mark in the first cell means an empty pattern; going on would repeat the loop
            // without t growing.
            if (zelle == 1) break;
            zelle = 1;
            continue;
        }
        // Each centre is computed from a1 and not from the cell before, so rounding errors do not
        // add up.
        const QPoint p = versetzt(a1, QPoint(runden(t * ux), runden(t * uy)));
        symbolzelle_zeichnen(c, r, versetzt(p, seitlich), wort, vorher, folgezelle(stil, zelle), farbe);
        vorher = wort;
        zelle = zelle >= 12 ? 1 : zelle + 1;
        t += 2 * a;
    }
}

// Cuts the line into dashes, each a pair of points. a and b must differ, because the direction is
// divided by the length; linie_zeichnen sees to that.
void strichlinie_zeichnen(Canvas& c, int8_t stift, QPoint a, QPoint b, int16_t stil)
{
    const int zeile = strichzeile(stil);
    // Set in pw itself, so later calls see the value too; it has to come before the divisions by
    // zeichenzoom.
    if (model::pw.zeichenzoom == 0) model::pw.zeichenzoom = pw.zoomfaktor;
    double m = (stift >= 0 && stift <= model::stiftanzahl) ? pw.stiftbreiten[size_t(stift)] / 10000.0 : 0;
    if (m < 0.15 || m < 0.1) m = 0.1;
    // Each later case replaces the divisor, so the order sets the priority. At zoom 0.1 an entry
    // of 4 gives 40 pixels; in a row below 10 with m = 0.5 the divisor is 0.2 and the result 20.
    // Pens 98 and 99 give about 12 at any zoom, and the hatch preview takes the 4 as it is.
    double teiler = model::pw.zeichenzoom;
    if (zeile < 10) teiler = model::pw.zeichenzoom / m;
    if (stift == 98 || stift == 99) teiler = 0.33;
    if (renderwerte.schraffurvorschau_aktiv) teiler = 1.0;

    const int n = std::clamp(runden(pw.strichmuster_perioden[size_t(zeile)].anzahl), 0, 12);
    double laengen[12];
    double laengste = 0;
    for (int q = 0; q < n; ++q) {
        laengen[q] = pw.strichmuster_laengen[size_t(zeile)][size_t(q + 1)] / teiler;
        // Such lengths count as 0, so t cannot run backwards or become NaN.
        if (!std::isfinite(laengen[q]) || laengen[q] < 0) laengen[q] = 0;
        laengste = std::max(laengste, laengen[q]);
    }
    // With no dash or gap of 1.5 pixels or more, a solid line is drawn. Past this point periode is
    // therefore at least 1.5, so each round of the walk moves forward and the division by periode
    // is defined.
    if (n == 0 || !(laengste >= 1.5)) {
        const QPoint z[2] = {a, b};
        c.polylinie(z, 2);
        return;
    }

    Trenderzustand& rz = renderzustand;
    // The vectors live in renderzustand, so their memory is used again from line to line; they are
    // emptied here and after each output.
    std::vector<QPoint>& punkte = rz.strichpunkte;
    std::vector<int>& anzahlen = rz.strichanzahlen;
    punkte.clear();
    anzahlen.clear();
    const double dx = b.x() - a.x(), dy = b.y() - a.y();
    const double laenge = std::sqrt(dx * dx + dy * dy);
    const double ux = dx / laenge, uy = dy / laenge;
    auto punkt = [&](double t) { return QPoint(a.x() + runden(t * ux), a.y() + runden(t * uy)); };
    // A point on the same pixel as the one before is moved on by one pixel, so a dash of length 0
    // still shows: on a level line, one at t = 10 runs from 10 to 11.
    auto anfuegen = [&](double t, QPoint q) {
        if (!punkte.empty() && punkte.back() == q) q = punkt(t + 1);
        punkte.push_back(q);
    };
    auto ausgeben = [&] {
        if (!anzahlen.empty()) c.polypolylinie(punkte.data(), anzahlen.data(), int(anzahlen.size()));
        punkte.clear();
        anzahlen.clear();
    };
    constexpr size_t hoechstens = 32000;
    double t = 0;
    int q = 0;
    // Far outside the target whole periods are skipped.
    double periode = 0;
    for (int i = 0; i < n; ++i) periode += laengen[i];
    double t_ein, t_aus;
    sichtbarer_teil(c, a.x(), a.y(), ux, uy, laenge, t_ein, t_aus);
    if (t_aus < t_ein) return;
    // The walk begins on the start of a period, which fits q = 0, and between one and two periods
    // before the visible part. With periode 20 and t_ein 936, 936 / 20 - 1 = 45.8 gives 45
    // periods, so t = 900.
    if (t_ein > periode) t = std::floor(t_ein / periode - 1) * periode;
    const double t_ende = std::min(laenge, t_aus + periode);
    // Even q are dashes, odd q gaps. Dash 12 and gap 6 on 50 pixels give dashes from 0 to 12, 18
    // to 30 and 36 to 48; the next gap ends at 54 and stops the loop. On 40 pixels the third dash
    // is cut at b.
    for (;;) {
        if (q % 2 == 0) {
            anfuegen(t, punkt(t));
            t += laengen[q];
            // Past the visible part but still on the line: this dash keeps its full length and the
            // rest is left out.
            if (t >= t_ende && t < laenge) {
                anfuegen(t, punkt(t));
                anzahlen.push_back(2);
                break;
            }
            if (t >= laenge) {
                // The last dash ends on b itself and not on a computed point, so the line meets
                // its end exactly.
                QPoint e = b;
                if (punkte.back() == e) e = punkt(t + 1);
                punkte.push_back(e);
                anzahlen.push_back(2);
                break;
            }
            anfuegen(t, punkt(t));
            anzahlen.push_back(2);
            // Output happens only after a complete pair, so the points stay at two for each count.
            if (punkte.size() >= hoechstens) ausgeben();
        } else {
            t += laengen[q];
            if (t >= t_ende) break;
        }
        // With an odd number of entries the last dash is followed directly by the first one of the
        // next round.
        q = q + 1 >= n ? 0 : q + 1;
    }
    ausgeben();
}

} // namespace

void linie_zeichnen(Canvas& c, int8_t stift, double x1, double y1, double x2, double y2, int16_t stil, TColor farbe)
{
    // 1. Pen width.
    int w;
    // Pens 98 and 99 have widths of their own that take precedence over the style's; help lines
    // are 1 pixel wide with any other pen.
    if (stift == 99)
        w = ((stil >= 12 && stil <= 31) || (stil >= 95 && stil <= 124)) ? 1 : 2;
    else if (stift == 98)
        w = 3;
    else if (ist_hilfslinienstil(stil))
        w = 1;
    else
        w = stiftpixelbreite(stift);

    // 2. Pen and whole pixels.
    c.stiftfarbe_setzen(farbe);
    c.stiftbreite_setzen(w);
    const QPoint a(runden(x1), runden(y1));
    const QPoint b(runden(x2), runden(y2));
    // Ends on the same pixel still leave a short diagonal stroke. Symbols and dashes are then
    // skipped further down, since they need a direction.
    if (a == b) {
        c.bewegen_nach(a.x(), a.y());
        c.linie_nach(platform::plus32(a.x(), 1), platform::plus32(a.y(), 1));
    }

    if (stil == 1) {
        const QPoint z[2] = {a, b};
        c.polylinie(z, 2);
    } else if (ist_hilfslinienstil(stil)) {
        platform::Stiftstil s;
        // A last digit without a pen style keeps the one already set. After the line the pen is
        // solid and the brush full again, so dots or a hollow brush do not carry over to the next
        // drawing; the pen mode stays at copying.
        if (hilfslinien_stiftstil(stil, s)) c.stiftstil_setzen(s);
        c.pinselstil_setzen(platform::Pinselstil::hohl);
        c.stiftmodus_setzen(platform::Stiftmodus::kopieren);
        const QPoint z[2] = {a, b};
        c.polylinie(z, 2);
        c.pinselstil_setzen(platform::Pinselstil::voll);
        c.stiftstil_setzen(platform::Stiftstil::durchgezogen);
    } else if (stil == 10 || stil == 41 || stil == 42) {
        freihandlinie_zeichnen(c, uint8_t(stift), x1, y1, x2, y2, uint8_t(stil), farbe);
    } else if (stil == 11) {
        musterkreislinie_zeichnen(c, w, x1, y1, x2, y2);
    } else if (ist_symbolstil(stil)) {
        if (a != b) symbollinie_zeichnen(c, stift, w, x1, y1, x2, y2, a, stil, farbe);
    } else if (ist_strichstil(stil)) {
        if (a != b) strichlinie_zeichnen(c, stift, a, b, stil);
    }
}

void linienenden_zeichnen(Canvas& c, int8_t stift, double x1, double y1, double x2, double y2, uint8_t anfang,
                          uint8_t ende, TColor farbe)
{
    const int sp = (stift >= 0 && stift <= model::stiftanzahl) ? stift : 0;
    // The symbols keep the pen's real pixel width even when lines are shown 1 pixel wide: width 3
    // gives s = 6.
    const int w = std::max(1, renderwerte.stiftpixelbreiten[size_t(sp)]);
    double s = 2.0 * w;
    const int stiftbreite = pw.sichtbar_stiftbreiten ? w : 1;
    uint8_t klasse = 0;
    // The high part of anfang sets the size for both ends, and ende has to carry the same part.
    // 0x40 and 0x43 become 0 and 3 at 0.75 of the size: no symbol at the start, number 3 at the
    // end.
    if (anfang >= 0x80) {
        s *= 2;
        klasse = 0x80;
    } else if (anfang >= 0x60) {
        s *= 1.5;
        klasse = 0x60;
    } else if (anfang >= 0x40) {
        s *= 0.75;
        klasse = 0x40;
    } else if (anfang >= 0x20) {
        s *= 0.5;
        klasse = 0x20;
    }
    anfang = uint8_t(anfang - klasse);
    ende = uint8_t(ende - klasse);

    const QPoint a(runden(x1), runden(y1));
    const QPoint b(runden(x2), runden(y2));
    float alpha = 0;
    model::richtungswinkel_berechnen(alpha, a.x(), a.y(), b.x(), b.y());
    c.stiftfarbe_setzen(farbe);
    c.stiftbreite_setzen(stiftbreite);
    c.pinsel_setzen(farbe, platform::Pinselstil::hohl);

    const double cx = model::kosinus_grad(alpha), cy = -model::sinus_grad(alpha);
    // d points from the end B into the line, so the A points lie on the line and the Z points
    // beyond its end; L and R shift a point by s to either side. With B = (100, 50), d = (1, 0)
    // and s = 6, A2 is (112, 50), L(A2) is (112, 44) and R(A2) is (112, 56): the wings of an arrow
    // whose tip is B.
    auto symbol = [&](uint8_t nr, QPoint B, double dx, double dy) {
        if (nr < 1 || nr > 19) return;
        const double mx = dy, my = -dx; // d turned 90 degrees counter-clockwise on the screen
        const QPoint sm(runden(s * mx), runden(s * my));
        // Sums in double, rounded with clamping: an end far outside the view
        // sits at the edge of the integer range.
        auto pt = [&](double f) { return QPoint(runden(B.x() + f * s * dx), runden(B.y() + f * s * dy)); };
        const QPoint A1 = pt(1), A2 = pt(2), A4 = pt(4), Z1 = pt(-1), Z2 = pt(-2);
        auto L = [&](QPoint X) { return QPoint(runden(double(X.x()) + sm.x()), runden(double(X.y()) + sm.y())); };
        auto R = [&](QPoint X) { return QPoint(runden(double(X.x()) - sm.x()), runden(double(X.y()) - sm.y())); };
        auto offen = [&](std::initializer_list<QPoint> p) {
            QPoint z[5];
            int n = 0;
            for (const QPoint& q : p) z[n++] = q;
            c.polylinie(z, n);
        };
        // The brush goes back to hollow after each filled shape, the state the rest of this
        // function counts on.
        auto voll = [&](std::initializer_list<QPoint> p) {
            QPoint z[5];
            int n = 0;
            for (const QPoint& q : p) z[n++] = q;
            c.pinsel_setzen(farbe, platform::Pinselstil::voll);
            c.polygon(z, n);
            c.pinsel_setzen(farbe, platform::Pinselstil::hohl);
        };
        // Numbers 1 to 5 and 17 to 19 have their tip on B and open into the line, 6 to 10 open
        // away from it, and 11 to 16 are centred on B.
        switch (nr) {
        case 1: offen({L(A1), B, R(A1)}); break;
        case 2: voll({L(A1), B, R(A1)}); break;
        case 3: offen({L(A2), B, R(A2)}); break;
        case 4: voll({L(A2), B, R(A2)}); break;
        case 5: voll({L(A2), B, R(A2), A1}); break;
        case 6: offen({L(Z1), B, R(Z1)}); break;
        case 7: voll({L(Z1), B, R(Z1)}); break;
        case 8: offen({L(Z2), B, R(Z2)}); break;
        case 9: voll({L(Z2), B, R(Z2)}); break;
        case 10: voll({L(Z2), B, R(Z2), Z1}); break;
        case 11: offen({L(B), R(B)}); break;
        case 12: offen({R(Z1), L(A1)}); break;
        case 13:
            offen({L(Z1), R(A1)});
            offen({L(A1), R(Z1)});
            break;
        case 14: voll({L(A1), L(Z1), R(Z1), R(A1)}); break;
        case 15: voll({L(B), Z1, R(B), A1}); break;
        case 16: {
            const int r = runden(s);
            c.pinsel_setzen(farbe, platform::Pinselstil::voll);
            c.ellipse(runden(double(B.x()) - r), runden(double(B.y()) - r), runden(double(B.x()) + r),
                      runden(double(B.y()) + r));
            c.pinsel_setzen(farbe, platform::Pinselstil::hohl);
            break;
        }
        case 17: offen({L(A4), B, R(A4)}); break;
        case 18: offen({L(A4), B, R(A4), L(A4)}); break;
        case 19: voll({L(A4), B, R(A4)}); break;
        default: break;
        }
    };
    symbol(anfang, a, cx, cy);
    // d is reversed at the far end so that it points into the line there too, and the same number
    // gives the mirrored symbol.
    symbol(ende, b, -cx, -cy);
}

} // namespace render
