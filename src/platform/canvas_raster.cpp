/*
 * Draws one-pixel lines, wide round-ended segments, rectangles and flood fills straight into the
 * bytes of a QImage. A Clip has to be set up for the same bitmap first: pixels are addressed by
 * bare pointer arithmetic, and the clip's bounds are what keeps it inside the image. The drawing
 * functions drop empty cases and choose a template by depth, so the pixel loops hold no format
 * test. A caller drawing a chain of lines hands the same stilpos to each call, which lets the dash
 * pattern run on across the corners. The flood fill goes through lesen and schreiben instead,
 * which also take other formats.
 */
#include "platform/canvas_raster.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace platform::raster {

// BGR888 is the 24-bit layout accepted because it stores blue first, the order in which the
// three-byte branches below write.
bool format_geeignet(QImage::Format f)
{
    return f == QImage::Format_RGB32 || f == QImage::Format_ARGB32
        || f == QImage::Format_ARGB32_Premultiplied || f == QImage::Format_BGR888;
}

// ---------------------------------------------------------------- clip

void Clip::setzen(int breite, int hoehe, const QRegion* region)
{
    // A negative size becomes 0, so the frame is empty and leer() answers true.
    const QRect bildrahmen(0, 0, std::max(0, breite), std::max(0, hoehe));
    baender_.clear();
    spannen_.clear();
    einfach_ = true;
    if (!region) {
        grenzen_ = bildrahmen;
        return;
    }
    // Cutting the region by the frame keeps columns and rows outside the bitmap from ever passing
    // enthaelt, even when the region is larger than the image.
    const QRegion r = *region & bildrahmen;
    grenzen_ = r.boundingRect();
    // With no or one rectangle the bounding box already is the clip, and the band tables stay
    // empty.
    if (r.rectCount() <= 1) return;
    einfach_ = false;
    // QRegion keeps its rectangles in y-x bands: equal tops share a band.
    for (const QRect& q : r) {
        // A new top opens a new band. Rectangles covering columns 0..3 and 8..9 of the same rows
        // give one band with the spans {0, 3} and {8, 9}.
        if (baender_.empty() || baender_.back().oben != q.top()) {
            baender_.push_back({q.top(), q.bottom(), int(spannen_.size()), 0});
        }
        spannen_.emplace_back(q.left(), q.right());
        ++baender_.back().anzahl;
    }
    // Each row's band at hand: a clip of many cells is asked per pixel.
    zeilenband_.assign(size_t(grenzen_.height()), -1);
    // The table is indexed from grenzen_.top(), not from row 0. Rows between two bands keep their
    // -1.
    for (size_t i = 0; i < baender_.size(); ++i)
        for (int y = baender_[i].oben; y <= baender_[i].unten; ++y) zeilenband_[size_t(y - grenzen_.top())] = int(i);
}

// Finds the row's band, then the last span starting at or left of x, and compares x with that
// span's end. With {0, 3} and {8, 9}, x = 5 lands on {0, 3} and is outside. The row must lie
// within grenzen_, which enthaelt tests beforehand, as the table is read without a check.
bool Clip::enthaelt_band(int x, int y) const
{
    const int i = zeilenband_[size_t(y - grenzen_.top())];
    if (i < 0) return false;
    const Band& b = baender_[size_t(i)];
    const auto* anfang = spannen_.data() + b.erste;
    const auto* ende = anfang + b.anzahl;
    auto s = std::upper_bound(anfang, ende, x,
                              [](int wert, const std::pair<int, int>& sp) { return wert < sp.first; });
    // Even the first span starts to the right of x.
    if (s == anfang) return false;
    --s;
    return x <= s->second;
}

// ---------------------------------------------------------------- pens

const uint8_t* stilmuster(Stiftstil stil, int& teile, int& laenge)
{
    // The tables are static because the caller receives a pointer into them. Each laenge below
    // must equal the sum of its table, as in 9 + 6 + 3 + 6 = 24, since positions are wrapped at
    // it.
    static const uint8_t strich[] = {18, 6};
    static const uint8_t punkt[] = {3, 3};
    static const uint8_t strichpunkt[] = {9, 6, 3, 6};
    static const uint8_t strichpunktpunkt[] = {9, 3, 3, 3, 3, 3};
    switch (stil) {
    case Stiftstil::strich: teile = 2; laenge = 24; return strich;
    case Stiftstil::punkt: teile = 2; laenge = 6; return punkt;
    case Stiftstil::strichpunkt: teile = 4; laenge = 24; return strichpunkt;
    case Stiftstil::strichpunktpunkt: teile = 6; laenge = 24; return strichpunktpunkt;
    // Length 0 is what linie_t takes for a solid pen.
    default: teile = 0; laenge = 0; return nullptr;
    }
}

namespace {

// Whether position p of the pattern is drawn (true) or a gap.
inline bool stil_an(const Stift& s, int p)
{
    // Takes off one part after another until p falls inside one; even parts are dashes, odd ones
    // gaps. In 9, 6, 3, 6 position 16 becomes 7, then 1, which lies in part 2 and is drawn.
    for (int i = 0; i < s.musterteile; ++i) {
        if (p < s.muster[i]) return (i & 1) == 0;
        p -= s.muster[i];
    }
    return true;
}

// Writes one pixel without any bounds check, so callers ask the clip first. In four-byte pixels
// the XOR modes leave the alpha byte alone, as the top byte of rgb is 0, while the other drawing
// modes set it to 0xFF.
template <int BPP>
inline void setzen_px(uchar* zeile, int x, uint32_t rgb, Stiftmodus m)
{
    if constexpr (BPP == 4) {
        uint32_t* p = reinterpret_cast<uint32_t*>(zeile) + x;
        switch (m) {
        case Stiftmodus::exklusiv_oder: *p ^= rgb; break;
        case Stiftmodus::invertieren: *p ^= 0x00FFFFFFu; break;
        case Stiftmodus::weiss: *p = 0xFFFFFFFFu; break;
        case Stiftmodus::schwarz: *p = 0xFF000000u; break;
        case Stiftmodus::keine_wirkung: break;
        default: *p = 0xFF000000u | rgb; break;
        }
    } else {
        uchar* p = zeile + 3 * x;
        const uchar b = uchar(rgb), g = uchar(rgb >> 8), r = uchar(rgb >> 16);
        switch (m) {
        case Stiftmodus::exklusiv_oder: p[0] ^= b; p[1] ^= g; p[2] ^= r; break;
        case Stiftmodus::invertieren: p[0] = uchar(~p[0]); p[1] = uchar(~p[1]); p[2] = uchar(~p[2]); break;
        case Stiftmodus::weiss: p[0] = p[1] = p[2] = 0xFF; break;
        case Stiftmodus::schwarz: p[0] = p[1] = p[2] = 0; break;
        case Stiftmodus::keine_wirkung: break;
        default: p[0] = b; p[1] = g; p[2] = r; break;
        }
    }
}

// The % of C++ takes the sign of the dividend: -1 % 24 is -1, and this turns it into 23.
inline int64_t mod_pos(int64_t a, int64_t m)
{
    int64_t r = a % m;
    return r < 0 ? r + m : r;
}

// A solid copying line wholly inside a one-box clip: the same pixels as the
// stepping below without a test per pixel. Most lines of a redraw are such.
template <int BPP>
void linie_innen(uchar* basis, qsizetype bpl, QPoint a, int64_t adx, int64_t ady, int sx, int sy, uint32_t rgb)
{
    // The longer extent is the major axis: every step moves along it by one pixel, and now and
    // then along the other axis too.
    const bool xhaupt = adx >= ady;
    const int64_t haupt = xhaupt ? adx : ady, neben = xhaupt ? ady : adx;
    const qsizetype schritt_x = sx * BPP, schritt_y = sy * bpl;
    const qsizetype haupt_schritt = xhaupt ? schritt_x : schritt_y;
    const qsizetype neben_schritt = xhaupt ? schritt_y : schritt_x;
    uchar* p = basis + a.y() * bpl + qsizetype(a.x()) * BPP;
    const int64_t nenner = 2 * haupt;
    // Starting at half the divisor rounds the minor offset to the nearest pixel. For 4 across and
    // 1 down the divisor is 8 and rest runs 4, 6, 8: the third pixel is the first on the lower
    // row, giving rows 0, 0, 1, 1.
    int64_t rest = haupt;
    for (int64_t i = 0; i < haupt; ++i) {
        if constexpr (BPP == 4) {
            *reinterpret_cast<uint32_t*>(p) = 0xFF000000u | rgb;
        } else {
            p[0] = uchar(rgb);
            p[1] = uchar(rgb >> 8);
            p[2] = uchar(rgb >> 16);
        }
        p += haupt_schritt;
        rest += 2 * neben;
        // Without a branch: on a slanted line it would go either way at random.
        const int64_t weiter = -int64_t(rest >= nenner);
        // weiter is 0 or -1, that is no bits or all bits, so the masks either drop the correction
        // and the minor step or let them through whole.
        rest -= nenner & weiter;
        p += neben_schritt & weiter;
    }
}

// Steps along the major axis like linie_innen, but enters directly at the first step inside the
// clip bounds, so a line reaching far outside the bitmap costs only its visible part.
template <int BPP>
void linie_t(QImage& bild, QPoint a, QPoint b, const Stift& s, int& stilpos, const Clip& clip)
{
    // The differences are taken in 64 bits, as two int coordinates can lie further apart than an
    // int holds.
    const int64_t dx = int64_t(b.x()) - a.x(), dy = int64_t(b.y()) - a.y();
    const int64_t adx = std::llabs(dx), ady = std::llabs(dy);
    const int sx = dx < 0 ? -1 : 1, sy = dy < 0 ? -1 : 1;
    const bool xhaupt = adx >= ady;
    const int64_t n = xhaupt ? adx : ady;   // pixels drawn: 0 .. n-1
    const int64_t haupt = xhaupt ? adx : ady, neben = xhaupt ? ady : adx;
    // From here on positions, directions and limits are kept as major and minor instead of x and
    // y, so one loop serves flat and steep lines in every direction.
    const int ha = xhaupt ? a.x() : a.y(), na = xhaupt ? a.y() : a.x();
    const int hs = xhaupt ? sx : sy, ns = xhaupt ? sy : sx;
    const QRect& g = clip.grenzen();
    const int hmin = xhaupt ? g.left() : g.top(), hmax = xhaupt ? g.right() : g.bottom();
    const int nmin = xhaupt ? g.top() : g.left(), nmax = xhaupt ? g.bottom() : g.right();

    // The unchecked path needs both ends inside the bounds and a clip of one box; then every pixel
    // between them is inside as well. It has no pattern, so stilpos need not move.
    if (s.musterlaenge == 0 && s.modus == Stiftmodus::kopieren && clip.einfach() &&
        std::min(a.x(), b.x()) >= g.left() && std::max(a.x(), b.x()) <= g.right() &&
        std::min(a.y(), b.y()) >= g.top() && std::max(a.y(), b.y()) <= g.bottom()) {
        linie_innen<BPP>(bild.bits(), bild.bytesPerLine(), a, adx, ady, sx, sy, s.farbe);
        return;
    }

    // Steps whose major coordinate lies inside the clip.
    int64_t i0 = 0, i1 = n - 1;
    // A line running right from -5 with hmin 0 starts at step 5; one running left from 12 with
    // hmax 9 starts at step 3.
    if (hs > 0) {
        i0 = std::max<int64_t>(i0, int64_t(hmin) - ha);
        i1 = std::min<int64_t>(i1, int64_t(hmax) - ha);
    } else {
        i0 = std::max<int64_t>(i0, int64_t(ha) - hmax);
        i1 = std::min<int64_t>(i1, int64_t(ha) - hmin);
    }
    const int startstil = stilpos;
    // The pattern advances by the full length before the return below, so a segment that is
    // clipped away still shifts the dashes of the next. From 20, ten pixels at length 24 lead to
    // 6.
    if (s.musterlaenge > 0) stilpos = int(mod_pos(int64_t(stilpos) + n, s.musterlaenge));
    if (i0 > i1) return;

    // Minor offset at step i: floor((2 i neben + haupt) / (2 haupt)).
    const int64_t nenner = 2 * haupt;
    int64_t versatz, rest;
    // The limits keep 2 * i0 * neben below 2^62, and adding haupt still fits into int64_t.
    if (i0 < (int64_t(1) << 30) && neben < (int64_t(1) << 31)) {
        // The product fits: spare the slow 128-bit division.
        const int64_t zaehler0 = 2 * i0 * neben + haupt;
        // Gives the state the loop would have reached by stepping from 0. With haupt 8, neben 3
        // and i0 = 5, 38 / 16 is offset 2 with rest 6.
        versatz = zaehler0 / nenner;
        rest = zaehler0 % nenner;
    } else {
        const __int128 zaehler0 = __int128(2) * i0 * neben + haupt;
        versatz = int64_t(zaehler0 / nenner);
        rest = int64_t(zaehler0 % nenner);
    }
    int64_t h = int64_t(ha) + hs * i0;
    int64_t m = int64_t(na) + ns * versatz;
    int pos = s.musterlaenge > 0 ? int(mod_pos(int64_t(startstil) + i0, s.musterlaenge)) : 0;

    uchar* const basis = bild.bits();
    const qsizetype bpl = bild.bytesPerLine();
    for (int64_t i = i0; i <= i1; ++i) {
        // Before the line enters the minor range the loop just steps on, as only the major axis
        // was cut beforehand.
        if (m >= nmin && m <= nmax) {
            const int x = int(xhaupt ? h : m), y = int(xhaupt ? m : h);
            if (clip.enthaelt(x, y)) {
                bool an = true;
                if (s.musterlaenge > 0) an = stil_an(s, pos);
                if (an) setzen_px<BPP>(basis + y * bpl, x, s.farbe, s.modus);
                else if (s.luecken_deckend) setzen_px<BPP>(basis + y * bpl, x, s.luecke, s.modus);
            }
        } else if ((ns > 0 && m > nmax) || (ns < 0 && m < nmin)) {
            break; // left the clip for good
        }
        h += hs;
        rest += 2 * neben;
        if (rest >= nenner) {
            rest -= nenner;
            m += ns;
        }
        if (s.musterlaenge > 0 && ++pos == s.musterlaenge) pos = 0;
    }
}

// Narrows [xl, xr] to the x with lo <= k x + c <= hi (ik = 1 / k).
inline void begrenzen(double k, double ik, double c, double lo, double hi, double& xl, double& xr)
{
    // With k practically 0 the condition no longer depends on x: it holds for the whole row or for
    // none of it, and xr below xl marks the empty range.
    if (std::abs(k) < 1e-12) {
        if (c < lo || c > hi) xr = xl - 1;
        return;
    }
    double a = (lo - c) * ik, b = (hi - c) * ik;
    // A negative k turns the limits around.
    if (a > b) std::swap(a, b);
    xl = std::max(xl, a);
    xr = std::min(xr, b);
}

// Walks the shorter extent of the segment: `quer` swaps the roles of x and y.
template <int BPP, bool quer>
void breite_linie_t(QImage& bild, QPoint pa, QPoint pb, double r, const Stift& s, const Clip& clip)
{
    // Pixel centres are sampled a little right of and below the pixel, so
    // that even widths cover exactly their width.
    constexpr double eps = 1.0 / 256;
    // After the swap the segment is at least as long in x as in y, because breite_linie chooses
    // quer that way. ux is therefore never near 0.
    const double ax = quer ? pa.y() : pa.x(), ay = quer ? pa.x() : pa.y();
    const double bx = quer ? pb.y() : pb.x(), by = quer ? pb.x() : pb.y();
    const double dx = bx - ax, dy = by - ay, laenge = std::sqrt(dx * dx + dy * dy);
    const double ux = dx / laenge, uy = dy / laenge; // along
    const double nx = -uy, ny = ux;                   // across
    const double iux = std::abs(ux) < 1e-12 ? 0 : 1 / ux, inx = std::abs(nx) < 1e-12 ? 0 : 1 / nx;
    const QRect& g = clip.grenzen();
    const int zmin = quer ? g.left() : g.top(), zmax = quer ? g.right() : g.bottom();
    const int smin = quer ? g.top() : g.left(), smax = quer ? g.bottom() : g.right();
    // Limits are clamped as double before the conversion, so the int always holds them.
    const int y0 = int(std::max<double>(zmin, std::floor(std::min(ay, by) - r)));
    const int y1 = int(std::min<double>(zmax, std::ceil(std::max(ay, by) + r)));
    uchar* const basis = bild.bits();
    const qsizetype bpl = bild.bytesPerLine();
    const double rr = r * r;
    for (int y = y0; y <= y1; ++y) {
        // With radius 1 on a horizontal line at y = 10, row 9 is at distance 0.996 and row 10 at
        // 0.004, while row 11 is at 1.004 and falls out: two rows for width 2.
        const double py = y + eps;
        double links = 1e300, rechts = -1e300;
        // The round ends: the stretch of this row inside the circle around each end point. A
        // negative h means that the row misses the circle.
        for (int e = 0; e < 2; ++e) {
            const double cx = e ? bx : ax, cy = e ? by : ay;
            const double h = rr - (py - cy) * (py - cy);
            if (h >= 0) {
                const double w = std::sqrt(h);
                links = std::min(links, cx - w);
                rechts = std::max(rechts, cx + w);
            }
        }
        double xl = -1e300, xr = 1e300;
        // The straight part: x positions between the two ends along the segment and within r
        // across it. The first call must stay first, as it makes xl finite; at -1e300 the xl - 1
        // of the empty mark would be lost in rounding.
        begrenzen(ux, iux, (py - ay) * uy - ax * ux, 0.0, laenge, xl, xr);
        begrenzen(nx, inx, (py - ay) * ny - ax * nx, -r, r, xl, xr);
        // Circles and straight part form one convex shape, so its share of a row is a single run
        // and the outermost limits describe it.
        if (xl <= xr) {
            links = std::min(links, xl);
            rechts = std::max(rechts, xr);
        }
        if (links > rechts) continue;
        // Takes the columns whose sample point x + eps lies between links and rechts.
        const int xa = int(std::max<double>(smin, std::ceil(links - eps)));
        const int xe = int(std::min<double>(smax, std::floor(rechts - eps)));
        // Here y is the column and x the row, so the coordinates are swapped back for the clip and
        // the address.
        if constexpr (quer) {
            for (int x = xa; x <= xe; ++x)
                if (clip.enthaelt(y, x)) setzen_px<BPP>(basis + x * bpl, y, s.farbe, s.modus);
        } else {
            uchar* z = basis + y * bpl;
            for (int x = xa; x <= xe; ++x)
                if (clip.enthaelt(x, y)) setzen_px<BPP>(z, x, s.farbe, s.modus);
        }
    }
}

// The intersection covers only the bounds of the clip; with a clip of several boxes each pixel
// still has to be asked.
template <int BPP>
void flaeche_t(QImage& bild, const QRect& r, const Stift& s, const Clip& clip)
{
    const QRect q = r & clip.grenzen();
    if (q.isEmpty()) return;
    uchar* const basis = bild.bits();
    const qsizetype bpl = bild.bytesPerLine();
    for (int y = q.top(); y <= q.bottom(); ++y) {
        uchar* z = basis + y * bpl;
        for (int x = q.left(); x <= q.right(); ++x)
            if (clip.enthaelt(x, y)) setzen_px<BPP>(z, x, s.farbe, s.modus);
    }
}

} // namespace

// With a == b nothing is drawn, since the last pixel is left out. Both early returns leave stilpos
// as it was.
void linie(QImage& bild, QPoint a, QPoint b, const Stift& s, int& stilpos, const Clip& clip)
{
    if (a == b || clip.leer()) return;
    // Every depth other than 32 is handled as three bytes per pixel, so the format must be one
    // that format_geeignet accepts.
    if (bild.depth() == 32) linie_t<4>(bild, a, b, s, stilpos, clip);
    else linie_t<3>(bild, a, b, s, stilpos, clip);
}

void breite_linie(QImage& bild, QPoint a, QPoint b, double radius, const Stift& s, const Clip& clip)
{
    // Equal ends would give a length of 0 to divide by. The negated comparison also turns away a
    // NaN radius.
    if (a == b || clip.leer() || !(radius > 0)) return;
    const bool quer = std::llabs(int64_t(b.y()) - a.y()) > std::llabs(int64_t(b.x()) - a.x());
    if (bild.depth() == 32) {
        if (quer) breite_linie_t<4, true>(bild, a, b, radius, s, clip);
        else breite_linie_t<4, false>(bild, a, b, radius, s, clip);
    } else {
        if (quer) breite_linie_t<3, true>(bild, a, b, radius, s, clip);
        else breite_linie_t<3, false>(bild, a, b, radius, s, clip);
    }
}

void flaeche(QImage& bild, const QRect& r, const Stift& s, const Clip& clip)
{
    if (clip.leer()) return;
    if (bild.depth() == 32) flaeche_t<4>(bild, r, s, clip);
    else flaeche_t<3>(bild, r, s, clip);
}

// The alpha byte is masked off, so colours compare equal whatever their alpha. The position is not
// checked.
uint32_t lesen(const QImage& bild, int x, int y)
{
    const uchar* z = bild.constScanLine(y);
    if (bild.depth() == 32) return reinterpret_cast<const uint32_t*>(z)[x] & 0x00FFFFFFu;
    if (bild.format() == QImage::Format_BGR888) {
        const uchar* p = z + 3 * x;
        return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16);
    }
    return bild.pixel(x, y) & 0x00FFFFFFu;
}

void schreiben(QImage& bild, int x, int y, uint32_t rgb)
{
    // A 32-bit format that format_geeignet does not list goes through setPixel below, as its bytes
    // may be ordered differently.
    if (bild.depth() == 32 && format_geeignet(bild.format())) {
        reinterpret_cast<uint32_t*>(bild.scanLine(y))[x] = 0xFF000000u | rgb;
    } else if (bild.format() == QImage::Format_BGR888) {
        uchar* p = bild.scanLine(y) + 3 * x;
        p[0] = uchar(rgb);
        p[1] = uchar(rgb >> 8);
        p[2] = uchar(rgb >> 16);
    } else {
        bild.setPixel(x, y, 0xFF000000u | rgb);
    }
}

// Collects the connected pixels as horizontal spans with a stack of start points, then paints
// them. Returns false, with the bitmap untouched, when the start lies outside the clip or does not
// match.
bool flutfuellen(QImage& bild, int x0, int y0, uint32_t farbe, Flutart art, const Clip& clip,
                 uint32_t fuellung, const QImage* muster)
{
    if (!clip.enthaelt(x0, y0)) return false;
    const int breite = bild.width();
    const QRect& g = clip.grenzen();
    // For oberflaeche the fill spreads over pixels of colour farbe, otherwise over everything up
    // to pixels of that colour. farbe needs a zero top byte, because lesen returns one.
    auto passt = [&](int x, int y) {
        const uint32_t c = lesen(bild, x, y);
        return art == Flutart::oberflaeche ? c == farbe : c != farbe;
    };
    if (!passt(x0, y0)) return false;

    std::vector<uint8_t> besucht(size_t(breite) * size_t(bild.height()), 0);
    auto frei = [&](int x, int y) {
        // The clip is asked before the colour, since lesen would read outside the bitmap without
        // complaint.
        return !besucht[size_t(y) * breite + x] && clip.enthaelt(x, y) && passt(x, y);
    };
    struct Spanne { int y, links, rechts; };
    std::vector<Spanne> spannen;
    std::vector<QPoint> stapel;
    stapel.emplace_back(x0, y0);
    while (!stapel.empty()) {
        const QPoint p = stapel.back();
        stapel.pop_back();
        const int y = p.y();
        // A start point may have been covered by another span since it was pushed.
        if (!frei(p.x(), y)) continue;
        int l = p.x(), r = p.x();
        while (l - 1 >= g.left() && frei(l - 1, y)) --l;
        while (r + 1 <= g.right() && frei(r + 1, y)) ++r;
        std::fill(besucht.begin() + size_t(y) * breite + l, besucht.begin() + size_t(y) * breite + r + 1, 1);
        spannen.push_back({y, l, r});
        // Each free run in the neighbouring rows gets one start point. Under a span 2..9 with 5
        // and 6 blocked these are 2 and 7; the parts of a run beyond l and r are found when it is
        // widened.
        for (int ny : {y - 1, y + 1}) {
            if (ny < g.top() || ny > g.bottom()) continue;
            bool im_lauf = false;
            for (int x = l; x <= r; ++x) {
                if (frei(x, ny)) {
                    if (!im_lauf) stapel.emplace_back(x, ny);
                    im_lauf = true;
                } else {
                    im_lauf = false;
                }
            }
        }
    }
    // Painted after the search, so a brush in the searched colour cannot
    // make the fill run on.
    for (const Spanne& s : spannen) {
        for (int x = s.links; x <= s.rechts; ++x) {
            if (muster) {
                // The tile repeats from the bitmap's corner, not from the start point: at width 8,
                // column 10 takes tile column 2. The tile must not be empty, as its size is the
                // divisor.
                const QRgb q = muster->pixel(x % muster->width(), s.y % muster->height());
                if (qAlpha(q) == 0) continue;
                schreiben(bild, x, s.y, q & 0x00FFFFFFu);
            } else {
                schreiben(bild, x, s.y, fuellung);
            }
        }
    }
    return true;
}

} // namespace platform::raster
