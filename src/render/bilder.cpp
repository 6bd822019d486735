/*
 * Draws raster pictures onto the parallelogram spanned by three corners. bild_zeichnen tries the
 * simple routes first: direct printing, one metafile transfer, or a plain stretch when the corners
 * round to an upright box. Otherwise it crops picture and corners together, renders the rest into
 * a scratch bitmap over a key colour, and draws that. An alpha picture goes through the same cuts
 * and geometry as its picture, so the two stay aligned until bitmap_mit_alphakanal_zeichnen blends
 * them.
 */
#include "render/bilder.h"

#include <QPoint>
#include <algorithm>
#include <cmath>
#include <vector>

#include "model/berechnungen.h"
#include "model/elementzugriff.h"
#include "model/objektspeicher.h"
#include "model/programmwerte.h"
#include "platform/canvas.h"
#include "platform/waechter.h"
#include "platform/zahlen.h"
#include "render/bildaufhellung.h"

namespace render {

using model::pw;
using platform::Canvas;
using platform::runden;

namespace {

constexpr int kachel = 128;
constexpr TColor bildschluessel = 0xFD8189; // RGB(137, 129, 253)

// (a * s + (255 - a) * d) / 256, rounded half to even.
inline uint8_t mischen(int a, int s, int d) { return uint8_t(std::clamp(runden((a * s + (255 - a) * d) / 256.0), 0, 255)); }

// Row pointers can be read as QRgb after this. A picture already in RGB32 comes back as a shared
// copy, its pixels untouched.
QImage rgb32(const QImage& b)
{
    return b.format() == QImage::Format_RGB32 ? b : b.convertToFormat(QImage::Format_RGB32);
}

// Nearest-pixel scaling mixes no colours, so a key colour keeps its exact value at the edges.
// Sizes below one are raised to one because an empty size would give a null picture.
QImage gestreckt(const QImage& b, int w, int h)
{
    return b.scaled(std::max(1, w), std::max(1, h), Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

// The part of a picture stretched onto the box (l, t, w, h) that lies on the
// target, nearest source pixel for each target pixel: a picture stretched far
// beyond the target is never built whole. `sichtbar` is that part (empty when
// none).
QImage gestreckt_im_ziel(const QImage& b, int l, int t, int w, int h, int zb, int zh, QRect& sichtbar)
{
    // QRect takes inclusive corner points, hence the - 1. With l = -50, w = 200 and a target 100
    // wide, the columns run from 0 to min(150, 100) - 1 = 99. The sums are 64-bit because l + w
    // can exceed int.
    sichtbar = QRect(QPoint(std::max(l, 0), std::max(t, 0)),
                     QPoint(int(std::min<int64_t>(int64_t(l) + w, zb)) - 1, int(std::min<int64_t>(int64_t(t) + h, zh)) - 1));
    if (b.isNull() || w <= 0 || h <= 0 || sichtbar.isEmpty()) {
        sichtbar = QRect();
        return {};
    }
    const QImage q = rgb32(b);
    QImage z(sichtbar.size(), QImage::Format_RGB32);
    if (z.isNull()) return {};
    // Maps the centre of a target pixel back to the source. For a box from 10, 20 long, over 5
    // source pixels, target 13 gives 3.5 / 20 * 5 = 0.875, so pixel 0, and target 14 gives 1.125,
    // so pixel 1. The clamp catches rounding at the ends.
    auto quelle = [](int ziel, int anfang, int laenge, int n) {
        return std::clamp(int(std::floor((ziel - double(anfang) + 0.5) / laenge * n)), 0, n - 1);
    };
    std::vector<int> spalten(size_t(sichtbar.width()));
    for (int i = 0; i < sichtbar.width(); ++i) spalten[size_t(i)] = quelle(sichtbar.x() + i, l, w, q.width());
    for (int r = 0; r < sichtbar.height(); ++r) {
        const QRgb* von = reinterpret_cast<const QRgb*>(q.constScanLine(quelle(sichtbar.y() + r, t, h, q.height())));
        QRgb* nach = reinterpret_cast<QRgb*>(z.scanLine(r));
        for (int i = 0; i < sichtbar.width(); ++i) nach[i] = von[spalten[size_t(i)]];
    }
    return z;
}

// An alpha picture stretched onto (l, t, w, h): whole when it lies on the
// target, else only its part there.
void alphabild_strecken(Canvas& c, const QImage& bild, const QImage& alpha, int l, int t, int w, int h)
{
    const int zb = c.breite(), zh = c.hoehe();
    if (l >= 0 && t >= 0 && int64_t(l) + w <= zb && int64_t(t) + h <= zh) {
        bitmap_mit_alphakanal_zeichnen(c, l, t, gestreckt(bild, w, h), gestreckt(alpha, w, h));
        return;
    }
    QRect teil;
    const QImage b = gestreckt_im_ziel(bild, l, t, w, h, zb, zh, teil);
    if (teil.isEmpty()) return;
    bitmap_mit_alphakanal_zeichnen(c, teil.x(), teil.y(), b, gestreckt_im_ziel(alpha, l, t, w, h, zb, zh, teil));
}

struct Punkt {
    double x = 0, y = 0;
};
Punkt zu(Punkt a, Punkt b, double anteil) { return {a.x + (b.x - a.x) * anteil, a.y + (b.y - a.y) * anteil}; }
QPoint ganz(Punkt p) { return QPoint(runden(p.x), runden(p.y)); }

bool beruehrt(Punkt a, Punkt b, double w, double h)
{
    double x1 = a.x, y1 = a.y, x2 = b.x, y2 = b.y;
    return model::linie_an_rahmen_abschneiden(x1, y1, 0, 0, w, h, x2, y2);
}

// How many whole percent a side a-b can move towards its opposite side c-d
// without reaching the frame (at most 98); 0 when it touches already.
int verschiebung(Punkt a, Punkt b, Punkt c, Punkt d, double w, double h)
{
    if (beruehrt(a, b, w, h)) return 0;
    // The next percent is tested before it is taken, so the result still misses the frame. A side
    // at x = -300 with its opposite at 90 moves 3.9 per percent; 77 percent would put it at 0.3,
    // inside a frame from 0, so q ends at 76 with the side at -3.6.
    int q = 0;
    while (q < 98 && !beruehrt(zu(a, c, (q + 1) / 100.0), zu(b, d, (q + 1) / 100.0), w, h)) ++q;
    return q;
}

// The picture whose pixel (u, v) lies at P0 + u / W (P1 - P0) + v / H (P2 - P0),
// sampled for the target pixels from (x0, y0) on, f target pixels to one
// result pixel: each takes the source pixel under the centre of what it
// stands for, `aussen` where the picture is not. Only this part is built,
// however far the picture reaches beyond it.
QImage abgetastet(const QImage& bild, Punkt P0, Punkt P1, Punkt P2, double x0, double y0, int sw, int sh, double f,
                  QRgb aussen)
{
    const QImage q = rgb32(bild);
    QImage z(sw, sh, QImage::Format_RGB32);
    if (q.isNull() || z.isNull()) return {};
    z.fill(aussen);
    const double w = q.width(), h = q.height();
    // (ax, ay) is the target step for one source pixel to the right, (bx, by) for one down. Their
    // determinant is 0 when the parallelogram has collapsed to a line.
    const double ax = (P1.x - P0.x) / w, ay = (P1.y - P0.y) / w, bx = (P2.x - P0.x) / h, by = (P2.y - P0.y) / h;
    const double det = ax * by - ay * bx;
    if (!std::isfinite(det) || det == 0) return z;
    for (int j = 0; j < sh; ++j) {
        const double py = y0 + (j + 0.5) * f - P0.y;
        QRgb* nach = reinterpret_cast<QRgb*>(z.scanLine(j));
        for (int i = 0; i < sw; ++i) {
            const double px = x0 + (i + 0.5) * f - P0.x;
            // Solves px = u * ax + v * bx and py = u * ay + v * by. At double size (ax = by = 2,
            // det = 4) the offset (5, 3) gives u = 2.5 and v = 1.5, source pixel (2, 1).
            const double u = (px * by - py * bx) / det, v = (ax * py - ay * px) / det;
            if (u >= 0 && u < w && v >= 0 && v < h)
                nach[i] = reinterpret_cast<const QRgb*>(q.constScanLine(int(v)))[int(u)];
        }
    }
    return z;
}

// The parallelogram P0, P1, C, P2 cut to the rectangle (Sutherland-Hodgman).
std::vector<QPoint> auf_rechteck_geschnitten(Punkt P0, Punkt P1, Punkt C, Punkt P2, const QRectF& r)
{
    std::vector<Punkt> ecken{P0, P1, C, P2};
    // One pass cuts along one edge and replaces ecken, so the next works on what is left. A side
    // coming in adds the crossing and its end, one going out only the crossing, one wholly inside
    // only its end.
    auto schneiden = [&](auto innen, auto schnitt) {
        std::vector<Punkt> aus;
        for (size_t i = 0; i < ecken.size(); ++i) {
            const Punkt a = ecken[i], b = ecken[(i + 1) % ecken.size()];
            if (innen(b)) {
                if (!innen(a)) aus.push_back(schnitt(a, b));
                aus.push_back(b);
            } else if (innen(a)) {
                aus.push_back(schnitt(a, b));
            }
        }
        ecken = std::move(aus);
    };
    // Called only when a and b lie on different sides of the line, so b.x - a.x is not 0. For x =
    // 0, a = (-10, 0) and b = (30, 40) the share is 10 / 40 and the crossing (0, 10).
    auto senkrecht = [](double x) {
        return [x](Punkt a, Punkt b) { return Punkt{x, a.y + (b.y - a.y) * ((x - a.x) / (b.x - a.x))}; };
    };
    auto waagerecht = [](double y) {
        return [y](Punkt a, Punkt b) { return Punkt{a.x + (b.x - a.x) * ((y - a.y) / (b.y - a.y)), y}; };
    };
    schneiden([&](Punkt p) { return p.x >= r.left(); }, senkrecht(r.left()));
    schneiden([&](Punkt p) { return p.x <= r.right(); }, senkrecht(r.right()));
    schneiden([&](Punkt p) { return p.y >= r.top(); }, waagerecht(r.top()));
    schneiden([&](Punkt p) { return p.y <= r.bottom(); }, waagerecht(r.bottom()));
    std::vector<QPoint> punkte;
    for (const Punkt& p : ecken) punkte.push_back(ganz(p));
    return punkte;
}

// Cuts q percent off one side of the picture: 0 left, 1 right, 2 top, 3 bottom.
void beschneiden(QImage& b, int seite, int q)
{
    if (b.isNull() || q <= 0) return;
    const int w = b.width(), h = b.height();
    const int rest_w = runden(w / 100.0 * (100 - q)), ab_w = runden(w / 100.0 * q);
    const int rest_h = runden(h / 100.0 * (100 - q)), ab_h = runden(h / 100.0 * q);
    switch (seite) {
    case 0: b = b.copy(ab_w, 0, std::max(1, rest_w), h); break;
    case 1: b = b.copy(0, 0, std::max(1, rest_w), h); break;
    case 2: b = b.copy(0, ab_h, w, std::max(1, rest_h)); break;
    default: b = b.copy(0, 0, w, std::max(1, rest_h)); break;
    }
}

// Whole or in tiles of 128 x 128 source pixels, each to its page rectangle.
void drucken_gekachelt(Canvas& c, const QImage& b, double links, double oben, double sx, double sy)
{
    if (c.eigenschaften().rasterfaehigkeiten & platform::RC_BITMAP64) {
        bitmap_drucken(c, b, runden(links), runden(oben), runden(b.width() * sx + links),
                       runden(b.height() * sy + oben));
        return;
    }
    for (int y0 = 0; y0 < b.height(); y0 += kachel)
        for (int x0 = 0; x0 < b.width(); x0 += kachel) {
            // The last column and row of tiles may be smaller: a width of 300 splits into 128, 128
            // and 44.
            const int tw = std::min(kachel, b.width() - x0), th = std::min(kachel, b.height() - y0);
            // The right edge of a tile and the left edge of its neighbour come from the same
            // product, so they round alike and leave no gap. With sx = 0.3 and links = 0 both are
            // 38.4, rounded to 38.
            bitmap_drucken(c, b.copy(x0, y0, tw, th), runden(x0 * sx + links), runden(y0 * sy + oben),
                           runden((x0 + tw) * sx + links), runden((y0 + th) * sy + oben));
        }
}

bool alphabild_laden(int32_t position, uint8_t flag, QImage& alpha)
{
    // Alpha is used only for flag 1, with the display setting on and a position in 1 ..
    // objektanzahl. On false the caller falls back to the key colour or to plain drawing.
    if (flag != 1 || !pw.transparenz_anzeigen || position < 1 || position > pw.objektanzahl) return false;
    if (!model::bitmap_alphakanal_pruefen(position)) return false;
    alpha = model::bitmap_alphakanal_lesen(position);
    return !alpha.isNull();
}

void grau_aufhellen_falls_inaktiv(Canvas& c, int32_t position, QImage& bild)
{
    // Fading applies to these two targets only, and a selected object keeps its colours even on an
    // inactive layer.
    const platform::Zielart art = c.zielart();
    const bool bildschirm = art == platform::Zielart::hintergrundbitmap || art == platform::Zielart::zeichenflaeche;
    if (!bildschirm || position < 1 || position > pw.objektanzahl || model::auswahlmarke_lesen(position) == 1)
        return;
    if (!pw.inaktive_ebenen_grau && !pw.inaktive_unterebenen_grau) return;
    uint8_t l = 0, u = 0;
    model::ebene_lesen(position, l);
    model::unterebene_lesen(position, u);
    // The range of l is checked before it indexes the names. Sublayers count only on a layer whose
    // name entry 2 is set.
    const bool zweite = l >= 1 && l <= model::ebenenanzahl && !pw.unterebenennamen[size_t(l)][2].isEmpty();
    if ((l != pw.aktuelle_ebene && pw.inaktive_ebenen_grau) ||
        (zweite && pw.inaktive_unterebenen_grau && (l != pw.aktuelle_ebene || u != pw.aktuelle_unterebene)))
        bild_aufhellen(bild);
}

} // namespace

// Picks one of three ways by what the canvas offers: writing its rows in memory, reading and
// setting single pixels, or handing over an ARGB picture. Where the two sizes differ, the common
// top-left part is drawn.
void bitmap_mit_alphakanal_zeichnen(Canvas& c, int x, int y, const QImage& bild, const QImage& alpha)
{
    if (bild.isNull() || alpha.isNull()) return;
    const QImage b = rgb32(bild), a = rgb32(alpha);
    const int w = std::min(b.width(), a.width()), h = std::min(b.height(), a.height());
    // A corner this far out is nowhere near any target, and x + s below
    // would overflow.
    if (int64_t(x) + w > INT32_MAX || int64_t(y) + h > INT32_MAX) return;
    const platform::Zielart art = c.zielart();
    const int bpp = c.bits_je_pixel() / 8;
    if ((art == platform::Zielart::hintergrundbitmap || art == platform::Zielart::uebersicht) && (bpp == 3 || bpp == 4)) {
        const int zb = c.bild()->width(), zh = c.bild()->height();
        for (int r = 0; r < h; ++r) {
            if (y + r < 0 || y + r >= zh) continue;
            uchar* z = c.zeile(y + r);
            if (!z) continue;
            const QRgb* bz = reinterpret_cast<const QRgb*>(b.constScanLine(r));
            const QRgb* az = reinterpret_cast<const QRgb*>(a.constScanLine(r));
            for (int s = 0; s < w; ++s) {
                if (x + s < 0 || x + s >= zb) continue;
                const int o = qRed(az[s]);
                uchar* p = z + (x + s) * bpp;
                // Bytes lie in the order blue, green, red; a fourth byte, if there is one, is left
                // as it is. Because of the division by 256, opacity 255 with source 200 over 0
                // gives 199.2, so 199.
                p[0] = mischen(o, qBlue(bz[s]), p[0]);
                p[1] = mischen(o, qGreen(bz[s]), p[1]);
                p[2] = mischen(o, qRed(bz[s]), p[2]);
            }
        }
        return;
    }
    if (c.hat_pixel()) {
        for (int r = 0; r < h; ++r) {
            const QRgb* bz = reinterpret_cast<const QRgb*>(b.constScanLine(r));
            const QRgb* az = reinterpret_cast<const QRgb*>(a.constScanLine(r));
            for (int s = 0; s < w; ++s) {
                const TColor alt = c.pixel(x + s, y + r);
                if (alt == platform::clUngueltig) continue;
                const TColor d = platform::farbe_nach_rgb(alt);
                const int o = qRed(az[s]);
                c.pixel_setzen(x + s, y + r,
                               platform::farbe_rgb(mischen(o, qRed(bz[s]), platform::rot(d)),
                                                   mischen(o, qGreen(bz[s]), platform::gruen(d)),
                                                   mischen(o, qBlue(bz[s]), platform::blau(d))));
            }
        }
        return;
    }
    // A device without readable pixels (the printer) composes the picture
    // with its opacity as alpha.
    QImage m(w, h, QImage::Format_ARGB32);
    for (int r = 0; r < h; ++r) {
        const QRgb* bz = reinterpret_cast<const QRgb*>(b.constScanLine(r));
        const QRgb* az = reinterpret_cast<const QRgb*>(a.constScanLine(r));
        QRgb* mz = reinterpret_cast<QRgb*>(m.scanLine(r));
        // ARGB32 holds colours not multiplied by alpha, so the picture's values go in unchanged.
        for (int s = 0; s < w; ++s) mz[s] = qRgba(qRed(bz[s]), qGreen(bz[s]), qBlue(bz[s]), qRed(az[s]));
    }
    c.zeichnen(x, y, m);
}

void bitmap_drucken(Canvas& c, const QImage& bild, int l, int t, int r, int b)
{
    if (bild.isNull()) return;
    const QImage dib = bild.format() == QImage::Format_BGR888 ? bild : bild.convertToFormat(QImage::Format_BGR888);
    c.bild_strecken(l, t, r - l, b - t, dib, QRect(0, 0, dib.width(), dib.height()));
}

void bild_zeichnen(Canvas& c, int32_t position, TColor, uint8_t flag, QImage& bild, double p0x, double p0y,
                   double p1x, double p1y, double p2x, double p2y)
{
    if (bild.isNull()) return;
    const platform::Zielart art = c.zielart();
    const bool drucker = art == platform::Zielart::drucker;

    // 1. Unturned, opaque picture on the printer.
    if (drucker && flag != 1 && p0y == p1y && p0x == p2x) {
        drucken_gekachelt(c, bild, p0x, p0y, (p1x - p0x) / bild.width(), (p2y - p0y) / bild.height());
        return;
    }
    // 2. Metafile export: one transfer.
    if (art == platform::Zielart::metafile) {
        c.parallelogramm(ganz({p0x, p0y}), ganz({p1x, p1y}), ganz({p2x, p2y}), bild);
        return;
    }
    // 3. Pictures of inactive layers fade to grey on the screen.
    grau_aufhellen_falls_inaktiv(c, position, bild);

    // Read after the fading, so the key matches the pixels as they are now. A red (255, 0, 0)
    // corner has then become grey 76 and finally 38 + 127 = 165 in each channel; its earlier
    // colour would no longer match.
    const TColor unten_links = platform::von_qrgb(bild.pixel(0, bild.height() - 1));
    QImage alpha;
    const bool mit_alpha = alphabild_laden(position, flag, alpha);

    // 4. Axis-parallel and not mirrored: stretched into its box.
    if (runden(p0x) == runden(p2x) && runden(p0y) == runden(p1y) && p1x >= p0x && p2y >= p0y) {
        const int l = runden(p0x), t = runden(p0y), r = runden(p1x), b = runden(p2y);
        if (mit_alpha) {
            // A corner far outside the view: the size is taken in double.
            const int bw = runden(double(r) - l), bh = runden(double(b) - t);
            alphabild_strecken(c, bild, alpha, l, t, bw, bh);
        } else if (flag == 1) {
            c.transparent_strecken(l, t, r, b, bild, unten_links);
        } else {
            c.strecken(l, t, r, b, bild);
        }
        return;
    }

    // 5. Turned, sheared or mirrored: through a scratch bitmap.
    const TColor k = flag == 1 ? unten_links : drucker ? platform::clWeiss : bildschluessel;
    if (!pw.windows_nt) return;
    const double rahmen_w = c.breite(), rahmen_h = c.hoehe();
    int clipebene = 0;
    Punkt P0{p0x, p0y}, P1{p1x, p1y}, P2{p2x, p2y};
    // Fourth corner, P1 + P2 - P0: (110, 10) and (30, 60) with P0 = (10, 10) give (130, 60).
    Punkt C{p1x - p0x + p2x, p1y - p0y + p2y};
    QImage Z, A;
    // f is how many target pixels one scratch pixel covers. It and the minima live outside the
    // lambda because the drawing after it needs them.
    double f = 1, min_x = 1000000, min_y = 1000000;
    bool vorzeitig = false;
    // A picture too big for memory is left out; only what was made is drawn below.
    platform::waechter("render/bilder/bild_zeichnen", [&] {
        // The clip follows the uncut outline, so the filled corners of the scratch bitmap around
        // the parallelogram stay off the page.
        if (drucker) {
            clipebene = c.sichern();
            const QPoint umriss[5] = {ganz(P0), ganz(P1), ganz(C), ganz(P2), ganz(P0)};
            c.clip_polygon_setzen(umriss, 5, platform::Fuellmodus::alternierend);
        }
        // The picture and its corners before the cuts.
        const Punkt vor_P0 = P0, vor_P1 = P1, vor_P2 = P2, vor_C = C;
        // QImage shares its pixels, so these copies cost little; beschneiden assigns new pictures
        // and leaves these whole.
        const QImage vor_bild = bild, vor_alpha = alpha;
        // Only the part of the parallelogram near the target is transferred.
        int q = verschiebung(P0, P2, P1, C, rahmen_w, rahmen_h);
        // Picture and corners lose the same percentage, which keeps the scale, apart from
        // rounding. Later cuts measure against the corners already moved: once half of 400 columns
        // is gone, another 50 percent takes 100.
        if (q > 0) {
            P0 = zu(P0, P1, q / 100.0);
            P2 = zu(P2, C, q / 100.0);
            beschneiden(bild, 0, q);
            if (mit_alpha) beschneiden(alpha, 0, q);
        }
        q = verschiebung(P1, C, P0, P2, rahmen_w, rahmen_h);
        if (q > 0) {
            P1 = zu(P1, P0, q / 100.0);
            C = zu(C, P2, q / 100.0);
            beschneiden(bild, 1, q);
            if (mit_alpha) beschneiden(alpha, 1, q);
        }
        q = verschiebung(P0, P1, P2, C, rahmen_w, rahmen_h);
        if (q > 0) {
            P0 = zu(P0, P2, q / 100.0);
            P1 = zu(P1, C, q / 100.0);
            beschneiden(bild, 2, q);
            if (mit_alpha) beschneiden(alpha, 2, q);
        }
        q = verschiebung(P2, C, P0, P1, rahmen_w, rahmen_h);
        if (q > 0) {
            P2 = zu(P2, P0, q / 100.0);
            C = zu(C, P1, q / 100.0);
            beschneiden(bild, 3, q);
            if (mit_alpha) beschneiden(alpha, 3, q);
        }

        double max_x = -1000000, max_y = -1000000;
        for (const Punkt& p : {P0, P1, P2, C}) {
            min_x = std::min(min_x, p.x);
            min_y = std::min(min_y, p.y);
            max_x = std::max(max_x, p.x);
            max_y = std::max(max_y, p.y);
        }
        const bool im_rahmen = min_x >= -1 && min_y >= -1 && max_x <= rahmen_w + 1 && max_y <= rahmen_h + 1;
        // At 3 bytes per pixel the budget holds about 2.39 million pixels. A remainder of 3000 x
        // 2000 that leaves the frame needs 18 million bytes and is sampled; one inside the frame
        // takes the other branch, however large, and is reduced through f.
        if (!im_rahmen && (max_x - min_x + 1) * (max_y - min_y + 1) * 3 > bildspeicher_budget) {
            // Still far larger than the target after the cuts (a corner far
            // out, a pixel stretched over kilometres): only the part on the
            // target is sampled, from the whole picture, at full resolution.
            const QRectF rahmen(0, 0, rahmen_w, rahmen_h);
            const double l = std::max(0.0, std::floor(std::min({vor_P0.x, vor_P1.x, vor_P2.x, vor_C.x})));
            const double t = std::max(0.0, std::floor(std::min({vor_P0.y, vor_P1.y, vor_P2.y, vor_C.y})));
            const double r = std::min(rahmen_w, std::ceil(std::max({vor_P0.x, vor_P1.x, vor_P2.x, vor_C.x})));
            const double u = std::min(rahmen_h, std::ceil(std::max({vor_P0.y, vor_P1.y, vor_P2.y, vor_C.y})));
            std::vector<QPoint> umriss;
            if (drucker && r > l && u > t) umriss = auf_rechteck_geschnitten(vor_P0, vor_P1, vor_C, vor_P2, rahmen);
            if (r <= l || u <= t || (drucker && umriss.size() < 3)) {
                if (clipebene) c.wiederherstellen(clipebene);
                // The return below leaves only the lambda, so this flag tells the function to stop
                // as well.
                vorzeitig = true;
                return; // it only passes by the target
            }
            if (drucker) c.clip_polygon_setzen(umriss.data(), int(umriss.size()), platform::Fuellmodus::alternierend);
            // Grows in steps of 0.1 until the bitmap fits: 4000 x 3000 pixels need 36 million
            // bytes, still 7.44 million at f = 2.2, and 6.81 million at 2.3.
            f = 1;
            while ((r - l) / f * ((u - t) / f) * 3 > bildspeicher_budget) f += 0.1;
            const int sw = std::max(1, int(std::ceil((r - l) / f))), sh = std::max(1, int(std::ceil((u - t) / f)));
            const QImage hilf = abgetastet(vor_bild, vor_P0, vor_P1, vor_P2, l, t, sw, sh, f,
                                           platform::nach_qcolor(k).rgb());
            // Z is still null then, so nothing is drawn below, but the printer's clip is restored
            // there.
            if (hilf.isNull()) throw std::bad_alloc();
            // The printer path draws Z at scale 1, so it is brought to full size here; other
            // targets stretch it while drawing.
            Z = (drucker && f > 1) ? gestreckt(hilf, runden(sw * f), runden(sh * f)) : hilf;
            if (mit_alpha) {
                // Black outside means opacity 0 there, so only the picture itself is blended.
                const QImage a = abgetastet(vor_alpha, vor_P0, vor_P1, vor_P2, l, t, sw, sh, f, qRgb(0, 0, 0));
                A = f > 1 ? gestreckt(a, runden(sw * f), runden(sh * f)) : a;
            }
            min_x = l;
            min_y = t;
        } else {
            // The corners become relative to the scratch bitmap; min_x and min_y keep its place on
            // the target.
            for (Punkt* p : {&P0, &P1, &P2}) {
                p->x -= min_x;
                p->y -= min_y;
            }
            while ((max_x - min_x) / f * ((max_y - min_y) / f) * 3 > bildspeicher_budget) f += 0.1;
            const int sw = std::max(1, runden((max_x - min_x + 1) / f)),
                      sh = std::max(1, runden((max_y - min_y + 1) / f));
            QImage hilf(sw, sh, QImage::Format_BGR888);
            if (hilf.isNull()) throw std::bad_alloc();
            hilf.fill(platform::nach_qcolor(k));
            const QPoint e0 = ganz({P0.x / f, P0.y / f}), e1 = ganz({P1.x / f, P1.y / f}),
                         e2 = ganz({P2.x / f, P2.y / f});
            {
                Canvas hc(hilf);
                hc.parallelogramm(e0, e1, e2, bild);
            }
            Z = (drucker && f > 1) ? gestreckt(hilf, runden(sw * f), runden(sh * f)) : hilf;
            if (mit_alpha) {
                // Z may still share the pixels of hilf; fill detaches first, so the picture in Z
                // survives.
                hilf.fill(Qt::black);
                {
                    Canvas hc(hilf);
                    hc.parallelogramm(e0, e1, e2, alpha);
                }
                A = f > 1 ? gestreckt(hilf, runden(sw * f), runden(sh * f)) : hilf;
            }
        }
    });
    if (vorzeitig) return;

    if (drucker) {
        if (!Z.isNull()) drucken_gekachelt(c, Z, min_x, min_y, 1, 1);
        // Runs also when no bitmap could be made, so the clip does not outlive this picture.
        if (clipebene) c.wiederherstellen(clipebene);
        return;
    }
    if (Z.isNull()) return;
    const int l = runden(min_x), t = runden(min_y);
    if (f != 1) {
        // The scratch bitmap is enlarged again by f: from l = 10, 500 pixels at f = 2.3 end at
        // 1160.
        const int r = runden(l + Z.width() * f), b = runden(t + Z.height() * f);
        // A can be missing although Z was made, when memory ran out between the two; the key
        // colour then takes the place of the alpha picture.
        if (mit_alpha && !A.isNull())
            alphabild_strecken(c, Z, A, l, t, r - l, b - t);
        else
            c.transparent_strecken(l, t, r, b, Z, k);
    } else if (mit_alpha && !A.isNull()) {
        alphabild_strecken(c, Z, A, l, t, Z.width(), Z.height());
    } else {
        // Pixels of colour k are left out, so the background shows around the turned picture.
        c.transparent_zeichnen(l, t, Z, k);
    }
}

} // namespace render
