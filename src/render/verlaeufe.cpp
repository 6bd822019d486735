/*
 * Paints colour gradients as a series of outlines, each in one colour, that move step by step from
 * a start shape to a target while the colour goes from farbe1 to farbe2. The corners come from
 * pw.polygonpunkte, counted from 1, and the colour mode from renderwerte, so the caller sets both
 * first. Each kind works out a number of steps, divides the way and the colour by it and lets
 * later bands cover earlier ones. verlauf_zeichnen picks the kind; verlauf_transparent_zeichnen
 * paints it into a white buffer image and mixes that with the target.
 */
#include "render/verlaeufe.h"

#include <QPoint>
#include <algorithm>
#include <cmath>
#include <vector>

#include "model/programmwerte.h"
#include "platform/canvas.h"
#include "platform/zahlen.h"
#include "render/farbumrechnung.h"
#include "render/kurven.h"
#include "render/renderwerte.h"
#include "render/renderzustand.h"

namespace render {

using model::pw;
using platform::Canvas;
using platform::runden;

namespace {

struct Punkt {
    double x = 0, y = 0;
};

Punkt punkt(int32_t i) { return {pw.polygonpunkte_x[i], pw.polygonpunkte_y[i]}; }
int laenge(Punkt a, Punkt b) { return runden(std::hypot(b.x - a.x, b.y - a.y)); }

// The running colour of the bands, in single precision as the stored
// gradients were made.
class Tfarbschritte {
public:
    // Leaves the colour at f1 with a step of zero. schritte has to be called before weiter has any
    // effect, usually with a count derived from differenz.
    Tfarbschritte(TColor f1, TColor f2)
    {
        const TColor a = platform::farbe_nach_rgb(f1), b = platform::farbe_nach_rgb(f2);
        hls_ = renderwerte.verlauf_hls != 0;
        if (hls_) {
            uint16_t h;
            uint8_t l, s;
            rgb_in_hls_umrechnen(uint8_t(platform::rot(a)), uint8_t(platform::gruen(a)), uint8_t(platform::blau(a)),
                                 h, l, s);
            start_ = {float(h), float(l), float(s)};
            rgb_in_hls_umrechnen(uint8_t(platform::rot(b)), uint8_t(platform::gruen(b)), uint8_t(platform::blau(b)),
                                 h, l, s);
            ende_ = {float(h), float(l), float(s)};
            wert_ = start_;
            // wert_ was copied before the full turn is added, so it stays within 0..360 while the
            // difference changes sign. From hue 30 to 90 start_ becomes 390 and the way -300: the
            // hue falls from 30 through 0 and then from 360 down to about 90.
            if (renderwerte.verlauf_farbton_umkehren) {
                // The other way round: the smaller hue goes up by a full turn.
                if (start_[0] <= ende_[0])
                    start_[0] += 360;
                else
                    ende_[0] += 360;
            }
        } else {
            start_ = {float(platform::rot(a)), float(platform::gruen(a)), float(platform::blau(a))};
            ende_ = {float(platform::rot(b)), float(platform::gruen(b)), float(platform::blau(b))};
            wert_ = start_;
        }
        // In HLS mode differenz may come from the hue, so the RGB difference is kept as well.
        // radialverlauf_zeichnen counts its steps by it for outlines of 121 points.
        rgb_differenz_ = std::max({std::fabs(float(platform::rot(b)) - float(platform::rot(a))),
                                   std::fabs(float(platform::gruen(b)) - float(platform::gruen(a))),
                                   std::fabs(float(platform::blau(b)) - float(platform::blau(a)))});
    }

    // The largest component difference (hue after the direction choice).
    float differenz() const
    {
        return std::max({std::fabs(ende_[0] - start_[0]), std::fabs(ende_[1] - start_[1]),
                         std::fabs(ende_[2] - start_[2])});
    }
    float rgb_differenz() const { return rgb_differenz_; }

    void schritte(int n)
    {
        // The way is divided by the number of bands, so the last of n bands is one step short of
        // the end colour: 0 to 100 in 4 steps gives 0, 25, 50 and 75. n must not be 0; the callers
        // pass at least 2.
        for (int i = 0; i < 3; ++i) schritt_[i] = (ende_[i] - start_[i]) / float(n);
    }

    TColor farbe() const
    {
        if (!hls_)
            return platform::farbe_rgb(std::clamp(runden(wert_[0]), 0, 255), std::clamp(runden(wert_[1]), 0, 255),
                                       std::clamp(runden(wert_[2]), 0, 255));
        uint8_t r, g, b;
        hls_in_rgb_umrechnen(uint16_t(std::clamp(runden(wert_[0]), 0, 360)),
                             uint8_t(std::clamp(runden(wert_[1]), 0, 255)),
                             uint8_t(std::clamp(runden(wert_[2]), 0, 255)), r, g, b);
        return platform::farbe_rgb(r, g, b);
    }

    void weiter()
    {
        for (int i = 0; i < 3; ++i) wert_[i] += schritt_[i];
        // Only the hue is a circle and goes on at the other end. The other components just add up,
        // and farbe clamps what rounding errors push out of range.
        if (hls_) {
            if (wert_[0] < 0)
                wert_[0] = 360;
            else if (wert_[0] > 360)
                wert_[0] = 0;
        }
    }

private:
    bool hls_ = false;
    std::array<float, 3> start_{}, ende_{}, wert_{}, schritt_{};
    float rgb_differenz_ = 0;
};

// Steps by colour difference, capped by a length, at least 2.
int farbschritte(float differenz, int laenge)
{
    // A difference of 100 over 40 pixels gives 40 steps, since more would be finer than a pixel.
    // Equal colours or a length of 0 still give 2, so the callers can divide by the result.
    float n = std::max(2.0f, differenz);
    if (n > float(laenge)) n = float(laenge);
    return std::max(2, int(n));
}

void vorbereiten(Canvas& c, bool voll = true)
{
    c.pinselstil_setzen(voll ? platform::Pinselstil::voll : platform::Pinselstil::hohl);
    // Neither the pen width nor the brush style is put back afterwards; a caller that needs the
    // earlier ones has to set them again.
    if (c.stiftbreite() != 0) c.stiftbreite_setzen(0);
}

void band(Canvas& c, TColor farbe, const std::vector<Punkt>& p, std::vector<QPoint>& ganz)
{
    // Pen and brush share one colour, so the outline of a band does not stand out from its
    // filling.
    c.stiftfarbe_setzen(farbe);
    c.pinselfarbe_setzen(farbe);
    // ganz belongs to the caller, so its memory is reused from band to band. The exact points in p
    // stay unrounded, and the rounding does not add up over the steps.
    ganz.resize(p.size());
    for (size_t i = 0; i < p.size(); ++i) ganz[i] = QPoint(runden(p[i].x), runden(p[i].y));
    c.polygon(ganz.data(), int(ganz.size()));
}

// Moves every point of `p` one step of `d`.
void schieben(std::vector<Punkt>& p, const std::vector<Punkt>& d)
{
    for (size_t i = 0; i < p.size(); ++i) {
        p[i].x += d[i].x;
        p[i].y += d[i].y;
    }
}

// Outline P1..P(n-1) shrinking onto Pn; as a spline for kind 4.
void zentrumsverlauf(Canvas& c, int32_t anzahl, TColor f1, TColor f2, bool spline)
{
    const int32_t n = anzahl - 1;
    if (n < 2) return;
    const Punkt m = punkt(anzahl);
    std::vector<Punkt> p(static_cast<size_t>(n)), d(static_cast<size_t>(n));
    double l = 1e300, r = -1e300, o = 1e300, u = -1e300;
    for (int32_t i = 0; i < n; ++i) {
        p[size_t(i)] = punkt(i + 1);
        l = std::min(l, p[size_t(i)].x);
        r = std::max(r, p[size_t(i)].x);
        o = std::min(o, p[size_t(i)].y);
        u = std::max(u, p[size_t(i)].y);
    }
    // The count follows the longer side of the outline's bounding box, not the colours: 300 by 120
    // gives 255 steps, 1 by 1 gives 2.
    const int schritte = std::clamp(runden(std::max(r - l, u - o)), 2, 255);
    // Each point gets its own step, so all of them would meet in the centre after the same number
    // of moves. The last outline painted is one move short of it.
    for (int32_t i = 0; i < n; ++i)
        d[size_t(i)] = {(m.x - p[size_t(i)].x) / schritte, (m.y - p[size_t(i)].y) / schritte};
    Tfarbschritte f(f1, f2);
    f.schritte(schritte);
    vorbereiten(c, !spline);
    std::vector<QPoint> ganz;
    for (int k = 0; k < schritte; ++k) {
        const TColor farbe = f.farbe();
        if (spline) {
            for (int32_t i = 0; i < n; ++i) {
                // The shrinking outline is handed to spline_zeichnen in pw.polygonpunkte, over the
                // caller's own points 1..n, which are not put back. All points, the centre
                // included, were read before the loop.
                pw.polygonpunkte_x[i + 1] = p[size_t(i)].x;
                pw.polygonpunkte_y[i + 1] = p[size_t(i)].y;
            }
            c.stiftfarbe_setzen(farbe);
            c.pinselfarbe_setzen(farbe);
            spline_zeichnen(c, n, 3, 0, -1, farbe, QString(), 0, 0, 0, 0);
        } else {
            band(c, farbe, p, ganz);
        }
        f.weiter();
        schieben(p, d);
    }
}

} // namespace

void linearverlauf_zeichnen(Canvas& c, int32_t, TColor farbe1, TColor farbe2)
{
    // Three points define the whole area: 1 to 2 is the way of the colours, 2 to 3 the width, and
    // the fourth corner follows from them. The point count is therefore not looked at.
    const Punkt p1 = punkt(1), p2 = punkt(2), p3 = punkt(3);
    Tfarbschritte f(farbe1, farbe2);
    const int schritte = farbschritte(f.differenz(), laenge(p1, p2));
    f.schritte(schritte);
    const Punkt s{(p2.x - p1.x) / schritte, (p2.y - p1.y) / schritte};
    const Punkt w{p3.x - p2.x, p3.y - p2.y};
    Punkt q = p1;
    vorbereiten(c);
    std::vector<Punkt> p(4);
    std::vector<QPoint> ganz;
    for (int k = 0; k < schritte; ++k) {
        p[0] = q;
        // Each band is a parallelogram that begins on the edge where the one before it ended. A
        // way of 100 pixels in 50 steps gives bands 2 pixels wide.
        p[1] = {q.x + s.x, q.y + s.y};
        p[2] = {q.x + s.x + w.x, q.y + s.y + w.y};
        p[3] = {q.x + w.x, q.y + w.y};
        band(c, f.farbe(), p, ganz);
        f.weiter();
        q = p[1];
    }
}

void rechteckverlauf_zeichnen(Canvas& c, int32_t anzahl, TColor farbe1, TColor farbe2)
{
    // Corners 1..4 are the start and 5..8 the target, and corner i moves to i + 4. Whole
    // quadrilaterals are painted over each other, so all the colours show only if the second lies
    // inside the first.
    if (anzahl < 8) return;
    Tfarbschritte f(farbe1, farbe2);
    int kappe = 0;
    // The longest of the four ways caps the number of steps, so the corner that moves farthest
    // goes about a pixel or more at a time.
    for (int i = 1; i <= 4; ++i) kappe = std::max(kappe, laenge(punkt(i), punkt(i + 4)));
    const int schritte = farbschritte(f.differenz(), kappe);
    f.schritte(schritte);
    std::vector<Punkt> p(4), d(4);
    for (int i = 0; i < 4; ++i) {
        p[size_t(i)] = punkt(i + 1);
        const Punkt z = punkt(i + 5);
        d[size_t(i)] = {(z.x - p[size_t(i)].x) / schritte, (z.y - p[size_t(i)].y) / schritte};
    }
    vorbereiten(c);
    std::vector<QPoint> ganz;
    for (int k = 0; k < schritte; ++k) {
        band(c, f.farbe(), p, ganz);
        f.weiter();
        schieben(p, d);
    }
}

void polygonverlauf_zeichnen(Canvas& c, int32_t anzahl, TColor farbe1, TColor farbe2)
{
    zentrumsverlauf(c, anzahl, farbe1, farbe2, false);
}

void splineverlauf_zeichnen(Canvas& c, int32_t anzahl, TColor farbe1, TColor farbe2)
{
    zentrumsverlauf(c, anzahl, farbe1, farbe2, true);
}

void radialverlauf_zeichnen(Canvas& c, int32_t anzahl, TColor farbe1, TColor farbe2)
{
    // Two outlines of equal length; the stored drawings have 36 or 121 points
    // each, other even counts are drawn by the rule of the 36-point outline.
    if (anzahl < 6 || anzahl % 2 != 0) return;
    const int32_t n = anzahl / 2;
    Tfarbschritte f(farbe1, farbe2);
    int schritte;
    if (n == 121) {
        int kappe = 0;
        // Four points spread around the outline stand for all 121 when the longest way is sought.
        for (int i : {1, 30, 60, 90}) kappe = std::max(kappe, laenge(punkt(i), punkt(i + n)));
        schritte = farbschritte(f.rgb_differenz(), kappe);
    } else {
        int l = 0;
        // With 36 points the samples are 1, 10, 19 and 28. With 3 points n / 4 is 0, and the
        // minimum of 1 keeps the loop moving. The number of steps is then the way in pixels,
        // within 2..255, whatever the colours.
        for (int32_t i = 1; i <= n; i += std::max(1, n / 4)) l = std::max(l, laenge(punkt(i), punkt(i + n)));
        schritte = std::clamp(l, 2, 255);
    }
    f.schritte(schritte);
    std::vector<Punkt> p(static_cast<size_t>(n)), d(static_cast<size_t>(n));
    for (int32_t i = 0; i < n; ++i) {
        p[size_t(i)] = punkt(i + 1);
        const Punkt z = punkt(i + 1 + n);
        d[size_t(i)] = {(z.x - p[size_t(i)].x) / schritte, (z.y - p[size_t(i)].y) / schritte};
    }
    vorbereiten(c);
    std::vector<QPoint> ganz;
    for (int k = 0; k < schritte; ++k) {
        band(c, f.farbe(), p, ganz);
        f.weiter();
        schieben(p, d);
    }
}

void zweipolygonverlauf_zeichnen(Canvas& c, int32_t anzahl, int32_t a, TColor farbe1, TColor farbe2)
{
    // Points 1..a are the first polygon and the next m the second. One further point is counted in
    // anzahl but not read here.
    const int32_t m = anzahl - a - 1;
    // Both outlines are resampled to a * m + 1 points; beyond a few thousand
    // points the bands would cost seconds, and no tool makes such areas.
    if (a < 2 || m < 2 || int64_t(a) * m + 1 > 20000) return;
    // Each edge is cut into as many pieces as the other polygon has corners, so both outlines get
    // the same number of points and can be paired by index. A triangle and a square give 3 * 4 + 1
    // and 4 * 3 + 1, 13 points each.
    const auto umtasten = [](int32_t erster, int32_t ecken, int32_t je_kante) {
        std::vector<Punkt> r;
        r.reserve(size_t(ecken * je_kante + 1));
        for (int32_t j = 0; j < ecken; ++j) {
            const Punkt von = punkt(erster + j), nach = punkt(erster + (j + 1) % ecken);
            // An edge leaves out its end point because the next edge begins with it. The last edge
            // keeps it and so returns to the first corner.
            const int32_t bis = j == ecken - 1 ? je_kante : je_kante - 1;
            for (int32_t k = 0; k <= bis; ++k)
                r.push_back({von.x + (nach.x - von.x) * k / je_kante, von.y + (nach.y - von.y) * k / je_kante});
        }
        return r;
    };
    std::vector<Punkt> p = umtasten(1, a, m);
    const std::vector<Punkt> ziel = umtasten(a + 1, m, a);
    int schritte = 0;
    for (size_t i = 0; i < p.size(); ++i) schritte = std::max(schritte, laenge(p[i], ziel[i]));
    schritte = std::clamp(schritte, 2, 512);
    std::vector<Punkt> d(p.size());
    for (size_t i = 0; i < p.size(); ++i) d[i] = {(ziel[i].x - p[i].x) / schritte, (ziel[i].y - p[i].y) / schritte};
    Tfarbschritte f(farbe1, farbe2);
    f.schritte(schritte);
    vorbereiten(c);
    std::vector<QPoint> ganz;
    // One band more than the number of steps, unlike the other kinds, so the colour has made all
    // its steps when the target polygon is painted.
    for (int k = 0; k <= schritte; ++k) {
        if (k == schritte) p = ziel; // the last band lies exactly on the second polygon
        band(c, f.farbe(), p, ganz);
        f.weiter();
        schieben(p, d);
    }
}

void verlauf_zeichnen(Canvas& c, uint8_t art, int32_t anzahl, int32_t parameter, TColor farbe1, TColor farbe2)
{
    // parameter matters only for kind 7, where it is the corner count of the first polygon. An
    // unknown kind paints nothing.
    switch (art) {
    case 1: linearverlauf_zeichnen(c, anzahl, farbe1, farbe2); break;
    case 2: rechteckverlauf_zeichnen(c, anzahl, farbe1, farbe2); break;
    case 3:
    case 5: polygonverlauf_zeichnen(c, anzahl, farbe1, farbe2); break;
    case 4: splineverlauf_zeichnen(c, anzahl, farbe1, farbe2); break;
    case 6: radialverlauf_zeichnen(c, anzahl, farbe1, farbe2); break;
    case 7: zweipolygonverlauf_zeichnen(c, anzahl, parameter, farbe1, farbe2); break;
    default: break;
    }
}

void verlauf_transparent_zeichnen(Canvas& c, uint8_t art, int32_t anzahl, int32_t parameter, TColor farbe1,
                                  TColor farbe2, uint8_t t)
{
    const int breite = c.breite(), hoehe = c.hoehe();
    if (breite <= 0 || hoehe <= 0 || anzahl < 1) return;
    Trenderzustand& rz = renderzustand;
    // The buffer is kept between calls and made anew only when the target's size differs, so it
    // still holds the previous gradient at this point.
    if (rz.verlaufspuffer.width() != breite || rz.verlaufspuffer.height() != hoehe) {
        rz.verlaufspuffer = QImage(breite, hoehe, QImage::Format_BGR888);
        if (rz.verlaufspuffer.isNull()) return;
    }
    // The bounding box of the given points, then cut to the target. It limits the clearing and the
    // mixing by scan lines.
    int min_x = 100000000, min_y = 100000000, max_x = -10000000, max_y = -10000000;
    for (int32_t i = 1; i <= anzahl; ++i) {
        const double x = pw.polygonpunkte_x[i], y = pw.polygonpunkte_y[i];
        if (x > max_x) max_x = runden(x);
        if (x < min_x) min_x = runden(x);
        if (y > max_y) max_y = runden(y);
        if (y < min_y) min_y = runden(y);
    }
    min_x = std::max(min_x, 0);
    min_y = std::max(min_y, 0);
    max_x = std::min(max_x, breite - 1);
    max_y = std::min(max_y, hoehe - 1);

    // Only these targets with 3 or 4 bytes a pixel are mixed directly in their scan lines; the
    // others take one of the slower ways below.
    const bool zeilen = (c.zielart() == platform::Zielart::hintergrundbitmap ||
                         c.zielart() == platform::Zielart::bildkomponente ||
                         c.zielart() == platform::Zielart::uebersicht) &&
                        (c.bits_je_pixel() == 24 || c.bits_je_pixel() == 32);
    {
        // The block ends the buffer's canvas before the scan lines are read.
        Canvas h(rz.verlaufspuffer);
        h.pinsel_setzen(platform::clWeiss, platform::Pinselstil::voll);
        h.stift_setzen(platform::clWeiss, 1, platform::Stiftstil::durchgezogen);
        // The mixing loops take white as unpainted, so remains of an earlier gradient must go
        // first. For the background bitmap it is enough to clear the rows and columns its
        // scan-line loop reads, with a margin of 10.
        if (c.zielart() == platform::Zielart::hintergrundbitmap)
            h.rechteck_fuellen(0, min_y - 10, max_x + 10, max_y + 10);
        else
            h.rechteck_fuellen(0, 0, breite - 1, hoehe - 1);
        h.stiftstil_setzen(platform::Stiftstil::unsichtbar);
        verlauf_zeichnen(h, art, anzahl, parameter, farbe1, farbe2);
    }
    if (max_x <= 0 || max_y <= 0) return;

    // (t * S + (255 - t) * D) / 256, rounded half to even.
    const auto misch = [t](int s, int d) { return uint8_t(std::clamp(runden((t * s + (255 - t) * d) / 256.0), 0, 255)); };
    const QImage& q = rz.verlaufspuffer;
    if (zeilen) {
        const int bpp = c.bits_je_pixel() / 8;
        for (int y = min_y; y < max_y; ++y) {
            const uchar* s = q.constScanLine(y);
            uchar* d = c.zeile(y);
            if (!d) continue;
            for (int x = 0; x < max_x; ++x) {
                const uchar* sp = s + 3 * x;
                // Pure white means that nothing was painted here, so the target keeps its pixel.
                // This holds for a pure white band as well.
                if (sp[0] == 255 && sp[1] == 255 && sp[2] == 255) continue;
                uchar* dp = d + bpp * x;
                // t is the weight of the gradient: with t = 128, a value of 200 over 100 gives
                // 38300 / 256 = 149.6, so 150. A fourth byte in the target is left as it is.
                dp[0] = misch(sp[0], dp[0]);
                dp[1] = misch(sp[1], dp[1]);
                dp[2] = misch(sp[2], dp[2]);
            }
        }
        return;
    }
    if (!c.hat_pixel()) {
        // A printer gives no pixels back: the gradient is mixed with the
        // white paper and put down as one picture whose other pixels are clear.
        QImage bild(breite, hoehe, QImage::Format_ARGB32);
        bild.fill(Qt::transparent);
        for (int y = 0; y < hoehe; ++y) {
            const uchar* s = q.constScanLine(y);
            QRgb* d = reinterpret_cast<QRgb*>(bild.scanLine(y));
            for (int x = 0; x < breite; ++x) {
                const uchar* sp = s + 3 * x;
                if (sp[0] == 255 && sp[1] == 255 && sp[2] == 255) continue;
                // The buffer stores blue first while qRgb takes red first, hence the reversed
                // indices. The result is opaque, as the paper is already mixed in.
                d[x] = qRgb(misch(sp[2], 255), misch(sp[1], 255), misch(sp[0], 255));
            }
        }
        c.zeichnen(0, 0, bild);
        return;
    }
    for (int y = 0; y < hoehe; ++y) {
        const uchar* s = q.constScanLine(y);
        for (int x = 0; x < breite; ++x) {
            const uchar* sp = s + 3 * x;
            if (sp[0] == 255 && sp[1] == 255 && sp[2] == 255) continue;
            const TColor alt = c.pixel(x, y);
            // A pixel that cannot be read back has nothing to mix with and is left alone.
            if (alt == platform::clUngueltig) continue;
            const TColor d = platform::farbe_nach_rgb(alt);
            c.pixel_setzen(x, y,
                           platform::farbe_rgb(misch(sp[2], platform::rot(d)), misch(sp[1], platform::gruen(d)),
                                               misch(sp[0], platform::blau(d))));
        }
    }
}

} // namespace render
