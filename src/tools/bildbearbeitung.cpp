/*
 * Edits raster pictures of the drawing and turns their dark areas into lines. The pixel functions
 * work on a Tbildinhalt: the picture, an alpha plane (null means fully opaque) and three corners
 * p0, p1, p2 that place it in the world. Their result tells whether anything changed. bild_aendern
 * loads an element into such a working copy, lets a callback alter it and, only after a true
 * result, makes the undo copy and writes everything back. Vectorising leaves the picture alone: it
 * traces outlines in pixels, maps them through the corners and inserts them as lines in one undo
 * step.
 */
#include "tools/bildbearbeitung.h"

#include <QPainter>
#include <QTransform>
#include <algorithm>
#include <climits>
#include <cmath>
#include <unordered_map>
#include <vector>

#include "model/auswahl.h"
#include "model/einfuegen.h"
#include "model/elementzugriff.h"
#include "model/objektspeicher.h"
#include "model/programmwerte.h"
#include "model/treffer.h"
#include "platform/oberflaeche.h"
#include "platform/zahlen.h"

namespace tools {

using model::pw;

namespace {

QImage volle_alpha(const QSize& s)
{
    QImage a(s, QImage::Format_Grayscale8);
    a.fill(255);
    return a;
}

// Creates the alpha plane on first use, so callers can write into it without checking. A plane
// whose size differs from the picture is replaced by an opaque one. The reference points into b
// and must not outlive it.
QImage& alpha_holen(Tbildinhalt& b)
{
    if (b.alpha.isNull() || b.alpha.size() != b.bild.size()) b.alpha = volle_alpha(b.bild.size());
    return b.alpha;
}

QImage transformiert(const QImage& i, const QTransform& t)
{
    // A missing alpha plane stays missing instead of being transformed.
    return i.isNull() ? i : i.transformed(t);
}

// Same colour in the RGB channels.
inline bool gleich(QRgb a, QRgb b) { return (a & 0xFFFFFF) == (b & 0xFFFFFF); }

// At most 16 colours: the 16 most frequent of the picture's colours taken
// at 4 bits per channel, every pixel mapped to the nearest of them (looked
// up at 6 bits per channel).
QImage farben_reduziert(const QImage& bild)
{
    // Cell number from 0 to 4095, one hex digit per channel: the colour (200, 100, 50) gives 12, 6
    // and 3, so 12 * 256 + 6 * 16 + 3 = 3171.
    auto zelle4 = [](QRgb c) { return (qRed(c) >> 4) << 8 | (qGreen(c) >> 4) << 4 | (qBlue(c) >> 4); };
    std::vector<int> zaehler(4096, 0);
    for (int y = 0; y < bild.height(); ++y) {
        // Reading rows as QRgb needs 32 bits per pixel; bildbefehl_anwenden converts to RGB32
        // before it calls any of these filters.
        const QRgb* z = reinterpret_cast<const QRgb*>(bild.constScanLine(y));
        for (int x = 0; x < bild.width(); ++x) ++zaehler[size_t(zelle4(z[x]))];
    }
    std::vector<int> zellen;
    for (int k = 0; k < 4096; ++k)
        if (zaehler[size_t(k)]) zellen.push_back(k);
    // Stable, so cells with equal counts keep their numerical order and the same picture yields
    // the same table each time.
    std::stable_sort(zellen.begin(), zellen.end(), [&](int a, int b) { return zaehler[size_t(a)] > zaehler[size_t(b)]; });
    if (zellen.size() > 16) zellen.resize(16);
    std::vector<QRgb> tabelle;
    for (int k : zellen)
        // The middle of the 4-bit cell.
        tabelle.push_back(qRgb((k >> 8) * 16 + 8, ((k >> 4) & 15) * 16 + 8, (k & 15) * 16 + 8));
    // A cache with one entry for each of the 2^18 colours at 6 bits per channel. The search
    // through the table runs once per key, not once per pixel.
    std::vector<QRgb> naechste(size_t(1) << 18, 0);
    std::vector<uint8_t> bekannt(size_t(1) << 18, 0);
    QImage neu(bild.size(), QImage::Format_RGB32);
    for (int y = 0; y < bild.height(); ++y) {
        const QRgb* z = reinterpret_cast<const QRgb*>(bild.constScanLine(y));
        QRgb* n = reinterpret_cast<QRgb*>(neu.scanLine(y));
        for (int x = 0; x < bild.width(); ++x) {
            const QRgb c = z[x];
            const size_t k = size_t((qRed(c) >> 2) << 12 | (qGreen(c) >> 2) << 6 | (qBlue(c) >> 2));
            if (!bekannt[k]) {
                // Middle of the 6-bit cell: red 200 gives 50, and 50 * 4 + 2 = 202. All pixels of
                // a cell thus get the same result, whichever comes first.
                const int r = int((k >> 12) << 2) + 2, g = int(((k >> 6) & 63) << 2) + 2, b = int((k & 63) << 2) + 2;
                int bester = INT32_MAX;
                for (QRgb t : tabelle) {
                    const int dr = r - qRed(t), dg = g - qGreen(t), db = b - qBlue(t);
                    const int d = dr * dr + dg * dg + db * db;
                    // The strict comparison leaves ties with the earlier entry, which is the more
                    // frequent colour.
                    if (d < bester) bester = d, naechste[k] = t;
                }
                bekannt[k] = 1;
            }
            n[x] = naechste[k];
        }
    }
    return neu;
}

// A pixel inside an area of one colour (its four neighbours all alike)
// becomes white; the edges of the areas stay.
QImage umrisse(const QImage& bild)
{
    // Results go into a copy while the comparisons read the original; otherwise pixels already
    // whitened would spoil the test of their neighbours.
    QImage neu = bild;
    const int w = bild.width(), h = bild.height();
    // The outermost rows and columns lack a neighbour and stay unchanged, as does a picture less
    // than three pixels wide or high.
    for (int y = 1; y + 1 < h; ++y) {
        const QRgb* o = reinterpret_cast<const QRgb*>(bild.constScanLine(y - 1));
        const QRgb* m = reinterpret_cast<const QRgb*>(bild.constScanLine(y));
        const QRgb* u = reinterpret_cast<const QRgb*>(bild.constScanLine(y + 1));
        QRgb* n = reinterpret_cast<QRgb*>(neu.scanLine(y));
        for (int x = 1; x + 1 < w; ++x)
            if (gleich(m[x], o[x]) && gleich(m[x], u[x]) && gleich(m[x], m[x - 1]) && gleich(m[x], m[x + 1]))
                n[x] = 0xFFFFFFFFu;
    }
    return neu;
}

// A pixel none of whose neighbours has its colour takes the colour most of
// its neighbours have.
QImage einzelpixel_entfernt(const QImage& bild)
{
    QImage neu = bild;
    const int w = bild.width(), h = bild.height();
    for (int y = 0; y < h; ++y) {
        // Rows outside the picture are null and are skipped, so pixels at the edge have fewer than
        // eight neighbours.
        const QRgb* zeilen[3] = {y > 0 ? reinterpret_cast<const QRgb*>(bild.constScanLine(y - 1)) : nullptr,
                                 reinterpret_cast<const QRgb*>(bild.constScanLine(y)),
                                 y + 1 < h ? reinterpret_cast<const QRgb*>(bild.constScanLine(y + 1)) : nullptr};
        QRgb* ziel = reinterpret_cast<QRgb*>(neu.scanLine(y));
        for (int x = 0; x < w; ++x) {
            const QRgb c = zeilen[1][x];
            QRgb nachbarn[8];
            int k = 0;
            bool allein = true;
            // Diagonal neighbours count too. The first one of equal colour ends the search,
            // because the pixel is then not alone.
            for (int dy = 0; dy < 3 && allein; ++dy) {
                if (!zeilen[dy]) continue;
                for (int dx = -1; dx <= 1; ++dx) {
                    if ((dx == 0 && dy == 1) || x + dx < 0 || x + dx >= w) continue;
                    const QRgb n = zeilen[dy][x + dx];
                    if (gleich(n, c)) {
                        allein = false;
                        break;
                    }
                    nachbarn[k++] = n;
                }
            }
            // A picture of a single pixel has no neighbours and therefore nothing to take a colour
            // from.
            if (!allein || k == 0) continue;
            int beste = 0;
            QRgb wahl = nachbarn[0];
            for (int i = 0; i < k; ++i) {
                int z = 0;
                // Every neighbour is compared with all of them, itself included, so z is at least
                // 1. With five red and three blue neighbours red reaches 5 and wins; on a tie the
                // first in reading order stays.
                for (int j = 0; j < k; ++j) z += gleich(nachbarn[i], nachbarn[j]);
                if (z > beste) beste = z, wahl = nachbarn[i];
            }
            ziel[x] = wahl | 0xFF000000u;
        }
    }
    return neu;
}

// Scales the alpha already present, so clear pixels stay clear and a second run fades the edge
// further.
void weichen_rand_anwenden(QImage& alpha, int breite)
{
    const int w = alpha.width(), h = alpha.height();
    for (int y = 0; y < h; ++y) {
        uchar* z = alpha.scanLine(y);
        const int dy = std::min(y, h - 1 - y);
        for (int x = 0; x < w; ++x) {
            // Distance to the nearest edge, 0 at the outermost pixel. With breite 4 an opaque
            // picture gets 255 * 1 / 5 = 51 there, 204 at distance 3, and is untouched from
            // distance 4 on.
            const int d = std::min({x, w - 1 - x, dy});
            if (d >= breite) continue;
            // The outermost pixel is almost clear, the ramp reaches full at `breite`.
            z[x] = uchar(platform::runden(z[x] * double(d + 1) / double(breite + 1)));
        }
    }
}

// Pixels inside the polygon (given in pixel coordinates of the picture).
QImage polygonmaske(const QSize& s, const QPolygonF& pixel)
{
    // Drawn without antialiasing, so a pixel is either fully covered or clear, and the callers'
    // test against 128 separates the two. Where the polygon crosses itself, Qt's default odd-even
    // rule decides what is inside.
    QImage m(s, QImage::Format_ARGB32_Premultiplied);
    m.fill(Qt::transparent);
    QPainter p(&m);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawPolygon(pixel);
    return m;
}

// Lets the callers refuse a polygon that misses the picture before they create or change an alpha
// plane.
bool maske_trifft(const QImage& m)
{
    for (int y = 0; y < m.height(); ++y) {
        const QRgb* z = reinterpret_cast<const QRgb*>(m.constScanLine(y));
        for (int x = 0; x < m.width(); ++x)
            if (qAlpha(z[x]) >= 128) return true;
    }
    return false;
}

QPolygonF in_pixel(const Tbildinhalt& b, const QPolygonF& welt)
{
    QPolygonF r;
    for (const QPointF& q : welt) {
        // uv runs from 0 to 1 across the picture; points outside give values beyond that and are
        // cut off when the mask is painted.
        const QPointF uv = bildkoordinaten(b, q);
        r << QPointF(uv.x() * b.bild.width(), uv.y() * b.bild.height());
    }
    return r;
}

// Cuts the picture to the pixel rectangle and moves the corners with it.
bool zuschneiden(Tbildinhalt& b, QRect r)
{
    r = r.intersected(b.bild.rect());
    // An empty rectangle and one that covers the whole picture both leave b as it is and report
    // false.
    if (r.width() < 1 || r.height() < 1 || r == b.bild.rect()) return false;
    const double w = b.bild.width(), h = b.bild.height();
    // Copies of the old frame: p0, p1 and p2 are overwritten one after another below, while punkt
    // still needs the old values.
    const QPointF e1 = b.p1 - b.p0, e2 = b.p2 - b.p0, p0 = b.p0;
    // Pixel position to world. In a picture 100 pixels wide that spans 50 units, pixel 20 lies 10
    // units along the upper side.
    auto punkt = [&](double x, double y) { return p0 + e1 * (x / w) + e2 * (y / h); };
    b.p0 = punkt(r.left(), r.top());
    // left + width is the outer edge of the last column; QRect::right() would be one pixel short.
    b.p1 = punkt(r.left() + r.width(), r.top());
    b.p2 = punkt(r.left(), r.top() + r.height());
    b.bild = b.bild.copy(r);
    if (!b.alpha.isNull()) b.alpha = b.alpha.copy(r);
    return true;
}

const QString nicht_lesbar = QStringLiteral("Das Bild kann nicht gelesen werden; es bleibt unverändert.");

} // namespace

int alpha_verschieben(int alpha, int prozent)
{
    // Positive percentages make the picture more transparent: 40 takes off 102, so 255 becomes
    // 153. Negative ones make it more opaque, and the result stays within 0 to 255.
    return std::clamp(alpha - platform::runden(prozent * 2.55), 0, 255);
}

int weicher_rand_breite(const QSize& groesse, int stufe)
{
    // Share of the shorter side: 2 % up to level 1, 5 % for level 2, 10 % above. At level 2 a
    // picture of 400 by 300 gets 15 pixels; tiny pictures still get 1.
    const double anteil = stufe <= 1 ? 0.02 : stufe == 2 ? 0.05 : 0.10;
    return std::max(1, platform::runden(std::min(groesse.width(), groesse.height()) * anteil));
}

bool bildbefehl_anwenden(Tbildinhalt& b, Bildbefehl befehl, int wert)
{
    if (b.bild.isNull()) return false;
    // The filters rely on this format. It is applied even if the command then reports false, which
    // does no harm in bild_aendern because the working copy is dropped there.
    b.bild = b.bild.convertToFormat(QImage::Format_RGB32);
    switch (befehl) {
    case Bildbefehl::graustufen:
        // Back to RGB32 after the grey step, so later commands find 32-bit pixels again.
        b.bild = b.bild.convertToFormat(QImage::Format_Grayscale8).convertToFormat(QImage::Format_RGB32);
        return true;
    case Bildbefehl::farben_reduzieren:
        b.bild = farben_reduziert(b.bild);
        return true;
    case Bildbefehl::invertieren:
        b.bild.invertPixels(QImage::InvertRgb);
        return true;
    case Bildbefehl::alpha_aendern: {
        if (wert == 0) return false;
        QImage& a = alpha_holen(b);
        uchar tabelle[256];
        // The shift is the same for equal alpha values, so 256 results are worked out once and
        // looked up per pixel.
        for (int i = 0; i < 256; ++i) tabelle[i] = uchar(alpha_verschieben(i, wert));
        for (int y = 0; y < a.height(); ++y) {
            uchar* z = a.scanLine(y);
            for (int x = 0; x < a.width(); ++x) z[x] = tabelle[z[x]];
        }
        return true;
    }
    case Bildbefehl::maske_loeschen:
        if (b.alpha.isNull()) return false;
        b.alpha = QImage();
        return true;
    case Bildbefehl::weicher_rand:
        weichen_rand_anwenden(alpha_holen(b), weicher_rand_breite(b.bild.size(), wert));
        return true;
    case Bildbefehl::umrisse:
        b.bild = umrisse(b.bild);
        return true;
    case Bildbefehl::einzelpixel:
        b.bild = einzelpixel_entfernt(b.bild);
        return true;
    case Bildbefehl::aufloesung: {
        // Only reductions from 1 to 99 percent are accepted. The corners stay, so the picture
        // covers the same area with fewer pixels.
        if (wert <= 0 || wert >= 100) return false;
        const QSize s(std::max(1, platform::runden(b.bild.width() * wert / 100.0)),
                      std::max(1, platform::runden(b.bild.height() * wert / 100.0)));
        // Rounding can leave a very small picture at its size; this then counts as no change and
        // makes no undo step.
        if (s == b.bild.size()) return false;
        b.bild = b.bild.scaled(s, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        if (!b.alpha.isNull()) b.alpha = b.alpha.scaled(s, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        return true;
    }
    case Bildbefehl::horizontal_spiegeln:
    case Bildbefehl::vertikal_spiegeln: {
        const bool h = befehl == Bildbefehl::horizontal_spiegeln;
        // Exactly one of the two directions is mirrored. The alpha plane has to follow, or its
        // mask would lie over the wrong pixels.
        b.bild = b.bild.mirrored(h, !h);
        if (!b.alpha.isNull()) b.alpha = b.alpha.mirrored(h, !h);
        return true;
    }
    case Bildbefehl::drehen: {
        // Qt's y axis points down, so this is a quarter turn clockwise on the screen; width and
        // height of the pixels change places.
        const QTransform t = QTransform().rotate(90);
        b.bild = transformiert(b.bild, t);
        b.alpha = transformiert(b.alpha, t);
        // The frame turns with its content about the top-left corner: the
        // sides keep their directions and swap their lengths.
        const QPointF e1 = b.p1 - b.p0, e2 = b.p2 - b.p0;
        const double l1 = std::hypot(e1.x(), e1.y()), l2 = std::hypot(e2.x(), e2.y());
        // A frame without extent has no direction to scale: the pixels are turned and the corners
        // remain.
        if (l1 <= 0 || l2 <= 0) return true;
        // With sides of 40 and 20 the factors are 0.5 and 2, which gives 20 and 40.
        b.p1 = b.p0 + e1 * (l2 / l1);
        b.p2 = b.p0 + e2 * (l1 / l2);
        return true;
    }
    }
    return false;
}

QPointF bildkoordinaten(const Tbildinhalt& b, const QPointF& welt)
{
    // Solves welt = p0 + u * e1 + v * e2 by Cramer's rule, so rotated and skewed frames work as
    // well. For e1 = (50,0), e2 = (0,20) and d = (25,5), det is 1000 and the result (0.5, 0.25).
    const QPointF e1 = b.p1 - b.p0, e2 = b.p2 - b.p0, d = welt - b.p0;
    const double det = e1.x() * e2.y() - e1.y() * e2.x();
    // The sides are parallel or have no length; there is no unique answer and (0, 0) is returned.
    if (std::fabs(det) < 1e-12) return {};
    return {(d.x() * e2.y() - d.y() * e2.x()) / det, (e1.x() * d.y() - e1.y() * d.x()) / det};
}

bool bild_beschneiden(Tbildinhalt& b, const QPointF& a, const QPointF& c)
{
    if (b.bild.isNull()) return false;
    double u0 = 1e300, u1 = -1e300, v0 = 1e300, v1 = -1e300;
    // In a rotated picture two opposite corners do not show the full extent, so all four are
    // converted and their bounding box is used.
    for (const QPointF& q : {a, c, QPointF(a.x(), c.y()), QPointF(c.x(), a.y())}) {
        const QPointF uv = bildkoordinaten(b, q);
        u0 = std::min(u0, uv.x()), u1 = std::max(u1, uv.x());
        v0 = std::min(v0, uv.y()), v1 = std::max(v1, uv.y());
    }
    const int w = b.bild.width(), h = b.bild.height();
    // Floor and ceil widen the cut to whole pixels. The 1e-9 absorbs rounding errors: without it
    // 29.9999999999 would become 29 and take in an extra column. A rectangle beside the picture is
    // clamped to zero width, which zuschneiden refuses.
    const int x0 = int(std::floor(std::clamp(u0, 0.0, 1.0) * w + 1e-9));
    const int x1 = int(std::ceil(std::clamp(u1, 0.0, 1.0) * w - 1e-9));
    const int y0 = int(std::floor(std::clamp(v0, 0.0, 1.0) * h + 1e-9));
    const int y1 = int(std::ceil(std::clamp(v1, 0.0, 1.0) * h - 1e-9));
    return zuschneiden(b, QRect(x0, y0, x1 - x0, y1 - y0));
}

bool bild_einpassen(Tbildinhalt& b, const QPointF& a, const QPointF& c)
{
    if (b.bild.isNull()) return false;
    const double breite = std::fabs(c.x() - a.x()), hoehe = std::fabs(c.y() - a.y());
    // Too small a rectangle would shrink the frame to nothing, after which bildkoordinaten could
    // no longer convert.
    if (breite < 1e-6 || hoehe < 1e-6) return false;
    // The smaller ratio keeps the proportions and fits both sides. A picture of 200 by 100 in a
    // square of 50 gets the scale 0.25 and becomes 50 by 25.
    const double s = std::min(breite / b.bild.width(), hoehe / b.bild.height());
    const double w = b.bild.width() * s, h = b.bild.height() * s;
    // Point a stays a corner of the picture; dragging left or up places it on that side of a.
    const double links = c.x() >= a.x() ? a.x() : a.x() - w;
    const double oben = c.y() >= a.y() ? a.y() : a.y() - h;
    // The new sides run parallel to the axes, so an earlier rotation of the frame is given up.
    b.p0 = {links, oben};
    b.p1 = {links + w, oben};
    b.p2 = {links, oben + h};
    return true;
}

bool bild_maskieren(Tbildinhalt& b, const QPolygonF& welt, int alpha)
{
    if (b.bild.isNull() || welt.size() < 3) return false;
    const QImage m = polygonmaske(b.bild.size(), in_pixel(b, welt));
    if (!maske_trifft(m)) return false;
    QImage& a = alpha_holen(b);
    const uchar wert = uchar(std::clamp(alpha, 0, 255));
    for (int y = 0; y < a.height(); ++y) {
        const QRgb* mz = reinterpret_cast<const QRgb*>(m.constScanLine(y));
        uchar* z = a.scanLine(y);
        for (int x = 0; x < a.width(); ++x)
            if (qAlpha(mz[x]) >= 128) z[x] = wert;
    }
    return true;
}

bool bild_polygonal_beschneiden(Tbildinhalt& b, const QPolygonF& welt)
{
    if (b.bild.isNull() || welt.size() < 3) return false;
    const QImage m = polygonmaske(b.bild.size(), in_pixel(b, welt));
    if (!maske_trifft(m)) return false;
    QImage& a = alpha_holen(b);
    // An inverted box that the first covered pixel replaces. It gathers the extent of what remains
    // visible.
    int x0 = a.width(), y0 = a.height(), x1 = -1, y1 = -1;
    for (int y = 0; y < a.height(); ++y) {
        const QRgb* mz = reinterpret_cast<const QRgb*>(m.constScanLine(y));
        uchar* z = a.scanLine(y);
        for (int x = 0; x < a.width(); ++x) {
            if (qAlpha(mz[x]) >= 128) {
                x0 = std::min(x0, x), x1 = std::max(x1, x);
                y0 = std::min(y0, y), y1 = std::max(y1, y);
            } else {
                z[x] = 0;
            }
        }
    }
    if (x1 < 0) return false;
    // This QRect constructor includes both corner pixels. The return value is ignored: if the box
    // spans the whole picture nothing is cut, yet the alpha plane has changed.
    zuschneiden(b, QRect(QPoint(x0, y0), QPoint(x1, y1)));
    return true;
}

std::vector<QPolygonF> umrisslinien(const QImage& bild, const QImage& alpha)
{
    const int w = bild.width(), h = bild.height();
    // An alpha plane of another size cannot be matched to the pixels and is ignored.
    const bool mit_alpha = !alpha.isNull() && alpha.size() == bild.size();
    const QImage grau = bild.convertToFormat(QImage::Format_Grayscale8);
    const QImage a8 = mit_alpha ? alpha.convertToFormat(QImage::Format_Grayscale8) : QImage();
    // Everything outside the picture counts as not dark, so a shape that touches the border gets
    // an edge there and its outline closes.
    auto dunkel = [&](int x, int y) {
        if (x < 0 || y < 0 || x >= w || y >= h) return false;
        if (mit_alpha && a8.constScanLine(y)[x] < 128) return false;
        return grau.constScanLine(y)[x] < 128;
    };
    // Directed edges with the dark pixel on their right (clockwise on screen).
    struct Kante {
        int x0, y0, x1, y1;
    };
    std::vector<Kante> kanten;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (!dunkel(x, y)) continue;
            // An edge arises only where dark meets not dark. A lone pixel at (0,0) gives four,
            // leading from (0,0) over (1,0), (1,1) and (0,1) back to the start.
            if (!dunkel(x, y - 1)) kanten.push_back({x, y, x + 1, y});
            if (!dunkel(x + 1, y)) kanten.push_back({x + 1, y, x + 1, y + 1});
            if (!dunkel(x, y + 1)) kanten.push_back({x + 1, y + 1, x, y + 1});
            if (!dunkel(x - 1, y)) kanten.push_back({x, y + 1, x, y});
        }
    // Corner points run from 0 to w, one more than the pixels, hence w + 1 per row. With w = 4,
    // point (4,0) gets 4 and (0,1) gets 5; a factor of w would mix them up.
    auto schluessel = [w](int x, int y) { return int64_t(y) * (w + 1) + x; };
    // Edges by their starting point. Where two dark pixels touch only diagonally, two edges leave
    // the same point, so a list is needed.
    std::unordered_map<int64_t, std::vector<size_t>> ab;
    for (size_t i = 0; i < kanten.size(); ++i) ab[schluessel(kanten[i].x0, kanten[i].y0)].push_back(i);
    std::vector<uint8_t> benutzt(kanten.size(), 0);
    std::vector<QPolygonF> r;
    for (size_t start = 0; start < kanten.size(); ++start) {
        if (benutzt[start]) continue;
        std::vector<QPoint> punkte;
        size_t k = start;
        // Follows unused edges from end point to start point. As many edges enter a point as leave
        // it, so the walk can only run out where it began, and the outline is closed.
        while (true) {
            benutzt[k] = 1;
            punkte.emplace_back(kanten[k].x0, kanten[k].y0);
            auto& weiter = ab[schluessel(kanten[k].x1, kanten[k].y1)];
            size_t n = kanten.size();
            for (size_t i : weiter)
                if (!benutzt[i]) {
                    n = i;
                    break;
                }
            if (n == kanten.size()) break;
            k = n;
        }
        // Corners only where the direction turns.
        QPolygonF ecken;
        const size_t m = punkte.size();
        for (size_t i = 0; i < m; ++i) {
            // Predecessor and successor wrap around, so the starting point is tested like any
            // other. All steps have length 1, so unequal differences mean a turn.
            const QPoint v = punkte[(i + m - 1) % m], p = punkte[i], n = punkte[(i + 1) % m];
            if ((p - v) != (n - p)) ecken << QPointF(p);
        }
        if (ecken.size() >= 3) {
            // The first corner is repeated to close the outline: a rectangle has 5 points and 4
            // lines, a count bild_vektorisieren relies on.
            ecken << ecken.first();
            r.push_back(ecken);
        }
    }
    return r;
}

// ---- Elements ----

namespace {
bool ist_rasterbild(int32_t p)
{
    const auto a = model::objektart_lesen(p);
    return a == model::art_bild || a == model::art_fuellbild;
}
} // namespace

// Returns the picture only if it is the single selected element. A second selected element of any
// kind gives 0, as does a selection without a picture.
int32_t gewaehltes_einzelbild()
{
    int32_t gefunden = 0, anzahl = 0;
    for (int32_t p = 1; p <= pw.einfuegeposition; ++p) {
        if (!model::auswahlmarke_lesen(p) || !model::objekt_aktuell(p)) continue;
        if (++anzahl > 1) return 0;
        gefunden = p;
    }
    return gefunden && ist_rasterbild(gefunden) ? gefunden : 0;
}

int32_t bild_an_punkt(int x, int y)
{
    const double z = pw.zoomfaktor != 0 ? pw.zoomfaktor : 1.0;
    // Adds the offset in view units, so the hit test gets the point as world position divided by
    // zoom.
    const int32_t ax = platform::runden(x + pw.versatz_x / z), ay = platform::runden(y + pw.versatz_y / z);
    // From the last position down, so of several pictures lying over each other the one drawn last
    // is hit.
    for (int32_t p = pw.einfuegeposition; p >= 1; --p) {
        if (!ist_rasterbild(p) || !model::objekt_aktuell(p) || model::fixiermarke_lesen(p)) continue;
        // Pictures on protected layers or sub-layers stay as they are.
        uint8_t ebene = 1, unterebene = 1;
        model::ebene_lesen(p, ebene);
        model::unterebene_lesen(p, unterebene);
        // One table serves both: layers use their own number, sub-layers follow at layer * 64 +
        // sub-layer. Layer 2 with sub-layer 3 is entry 131.
        const size_t l = ebene, u = size_t(ebene) * 64 + unterebene;
        if ((l < pw.ebenenschutz.size() && pw.ebenenschutz[l]) || (u < pw.ebenenschutz.size() && pw.ebenenschutz[u]))
            continue;
        if (model::objekt_treffer_pruefen(ax, ay, p)) return p;
    }
    return 0;
}

bool bild_aendern(int32_t position, const std::function<bool(Tbildinhalt&)>& aendern)
{
    if (position < 1 || position > pw.einfuegeposition || !ist_rasterbild(position)) return false;
    const model::Tbilddaten gelesen = model::bitmap_lesen(position);
    Tbildinhalt b;
    b.bild = gelesen.zwischenbild;
    if (b.bild.isNull()) {
        platform::fehlermeldung(nicht_lesbar);
        return false;
    }
    if (model::bitmap_alphakanal_pruefen(position)) {
        b.alpha = model::bitmap_alphakanal_lesen(position);
        // An announced but unreadable alpha plane stops the edit; going on would silently replace
        // the mask with an opaque picture.
        if (b.alpha.isNull()) {
            platform::fehlermeldung(nicht_lesbar);
            return false;
        }
        b.alpha = b.alpha.convertToFormat(QImage::Format_Grayscale8);
        if (b.alpha.size() != b.bild.size()) b.alpha = b.alpha.scaled(b.bild.size());
    }
    b.p0 = {gelesen.p0x, gelesen.p0y}, b.p1 = {gelesen.p1x, gelesen.p1y}, b.p2 = {gelesen.p2x, gelesen.p2y};
    // Up to here only the working copy was touched, so a refusal leaves the drawing, selection and
    // undo steps alone.
    if (!aendern(b)) return false;

    // Only this element takes part in the change copy.
    auto& o = platform::oberflaeche();
    if (pw.auswahl_vorhanden) o.rahmenloeschen();
    model::auswahl_aufheben_ohne_neuzeichnen();
    model::auswahlmarke_setzen(position, 1);
    model::aenderungskopie_anlegen(pw.funktionsnummer);
    // Starting the step drops the redo branch, which can move the element:
    // it is the one still selected.
    position = gewaehltes_einzelbild();
    if (!position) return false;
    model::bitmap_bild_ersetzen(position, b.bild);
    // After maske_loeschen the plane is null here and is passed on as such.
    model::bitmap_alphakanal_setzen(position, b.alpha);
    model::bitmap_eckpunkte_setzen(position, {b.p0.x(), b.p0.y(), b.p1.x(), b.p1.y(), b.p2.x(), b.p2.y()});
    model::auswahl_auswerten();
    pw.gewaehlte_position = position;
    pw.zeichnung_geaendert = 1;
    o.neu_zeichnen();
    o.rahmenzeichnen();
    return true;
}

bool bildbefehl_ausfuehren(Bildbefehl befehl, int wert)
{
    // Without exactly one selected picture the command does nothing.
    const int32_t p = gewaehltes_einzelbild();
    if (!p) return false;
    return bild_aendern(p, [&](Tbildinhalt& b) { return bildbefehl_anwenden(b, befehl, wert); });
}

} // namespace tools

namespace tools {

int bild_vektorisieren()
{
    const int32_t p = gewaehltes_einzelbild();
    if (!p) return 0;
    const model::Tbilddaten gelesen = model::bitmap_lesen(p);
    const QImage& bild = gelesen.zwischenbild;
    if (bild.isNull()) {
        platform::fehlermeldung(nicht_lesbar);
        return 0;
    }
    const QImage alpha = model::bitmap_alphakanal_pruefen(p) ? model::bitmap_alphakanal_lesen(p) : QImage();
    const std::vector<QPolygonF> umrisse = umrisslinien(bild, alpha);
    int anzahl = 0;
    // The repeated first corner is not a line of its own, hence the minus 1.
    for (const QPolygonF& u : umrisse) anzahl += int(u.size()) - 1;
    if (anzahl == 0) {
        platform::information(QStringLiteral("Das Bild enthält keine dunklen Flächen, die in Vektoren umgewandelt werden könnten."));
        return 0;
    }
    // Counted before the undo step begins, so a refused picture adds neither lines nor a step.
    if (anzahl > vektorlinien_grenze) {
        platform::information(QStringLiteral("Das Bild enthält zu viele Umrisse, um es in Vektoren umzuwandeln "
                                             "(höchstens %1 Linien).")
                                  .arg(vektorlinien_grenze));
        return 0;
    }
    const QPointF o(gelesen.p0x, gelesen.p0y), e1 = QPointF(gelesen.p1x, gelesen.p1y) - o,
                  e2 = QPointF(gelesen.p2x, gelesen.p2y) - o;
    const double w = bild.width(), h = bild.height();
    auto welt = [&](const QPointF& q) { return o + e1 * (q.x() / w) + e2 * (q.y() / h); };
    model::schritt_beginnen();
    const model::Tattribute attribute = model::aktuelle_attribute(pw.linienfarbe);
    int gesetzt = 0;
    for (const QPolygonF& u : umrisse)
        for (int i = 0; i + 1 < u.size(); ++i) {
            // A failed insertion ends only the current outline; the next one is still tried, and
            // the result counts the lines that were really inserted.
            if (!model::linie_einfuegen(attribute, welt(u[i]), welt(u[i + 1]))) break;
            ++gesetzt;
        }
    pw.zeichnung_geaendert = 1;
    platform::oberflaeche().neu_zeichnen();
    return gesetzt;
}

} // namespace tools
