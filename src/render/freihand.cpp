/*
 * Draws lines and arcs that look hand-drawn, and lines and arcs made of overlapping patterned
 * circles. The freehand functions place points along the exact shape, shift each by a random
 * amount and hand them to spline_zeichnen through pw.polygonpunkte. The pattern functions stamp
 * circles straight onto the canvas while a Tstempel holds the brush and pen settings. Coordinates
 * are rounded to pixels before the shape is computed, and both freehand functions reseed the
 * random numbers on each call.
 */
#include "render/freihand.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "model/berechnungen.h"
#include "model/programmwerte.h"
#include "platform/canvas.h"
#include "platform/zahlen.h"
#include "platform/zufall.h"
#include "render/kurven.h"
#include "render/renderwerte.h"

namespace render {

using model::pw;
using platform::runden;

namespace {

// The arc point of the renderer: (r1 cos t, r2 sin t) turned by the rotation,
// y reversed for the screen.
void bogenpunkt(double cx, double cy, double r1, double r2, float t, float rot, double& x, double& y)
{
    const double ct = model::kosinus_grad(t), st = model::sinus_grad(t);
    const double cr = model::kosinus_grad(rot), sr = model::sinus_grad(rot);
    x = cx + r1 * ct * cr - r2 * st * sr;
    y = cy - r2 * st * cr - r1 * ct * sr;
}

// One random number moves both coordinates, with opposite signs, so points shift along a single
// diagonal. Callers raise a to at least 1 first.
void zittern(double& x, double& y, int32_t a)
{
    const int32_t r = platform::zufallszahl(a);
    x += r;
    y -= r;
}

// Keeps the shared polygon points and their count for the length of a scope, as
// freihandlinie_zeichnen uses the same buffer for its spline. It covers indices from 0 to one past
// the larger of n and the present count.
struct Tpuffersicherung {
    std::vector<double> x, y;
    int32_t anzahl;
    Tpuffersicherung(int32_t n) : anzahl(pw.polygonpunktanzahl)
    {
        const int32_t bis = std::max(n, anzahl) + 2;
        x.resize(size_t(bis));
        y.resize(size_t(bis));
        for (int32_t i = 0; i < bis; ++i) {
            x[size_t(i)] = pw.polygonpunkte_x.lesen(i);
            y[size_t(i)] = pw.polygonpunkte_y.lesen(i);
        }
    }
    ~Tpuffersicherung()
    {
        for (size_t i = 0; i < x.size(); ++i) {
            pw.polygonpunkte_x[std::ptrdiff_t(i)] = x[i];
            pw.polygonpunkte_y[std::ptrdiff_t(i)] = y[i];
        }
        pw.polygonpunktanzahl = anzahl;
    }
};

// Pen style and mode kept, pattern brush and clear pen while stamping.
struct Tstempel {
    platform::Canvas& c;
    platform::Stiftstil stil;
    platform::Stiftmodus modus;
    // Style and mode are read in the initialiser list, before the body changes them; the
    // destructor puts them back and removes the pattern brush.
    explicit Tstempel(platform::Canvas& canvas)
        : c(canvas), stil(canvas.stiftstil()), modus(canvas.stiftmodus())
    {
        c.pinselbild_setzen(muster_bitmap2());
        c.stiftstil_setzen(platform::Stiftstil::unsichtbar);
        c.stiftmodus_setzen(platform::Stiftmodus::kopieren);
    }
    ~Tstempel()
    {
        c.stiftstil_setzen(stil);
        c.stiftmodus_setzen(modus);
        c.pinselbild_entfernen();
    }
};

} // namespace

const QImage& muster_bitmap2()
{
    // Built on the first call and then shared, so the returned reference stays valid.
    static const QImage bild = [] {
        const QRgb W = qRgb(255, 255, 255), D = qRgb(32, 32, 0), K = qRgb(0, 0, 0), O = qRgb(64, 64, 0),
                   B = qRgb(96, 96, 255);
        const QRgb zeilen[8][8] = {
            {W, D, W, D, W, W, D, W}, {W, B, D, D, D, D, D, W}, {D, D, B, D, D, D, D, D}, {D, K, B, O, K, D, D, W},
            {W, W, D, D, D, D, K, D}, {D, D, W, K, K, W, D, W}, {W, D, K, W, D, D, W, W}, {W, D, W, D, W, D, W, O},
        };
        QImage b(8, 8, QImage::Format_RGB32);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) b.setPixel(x, y, zeilen[y][x]);
        return b;
    }();
    return bild;
}

void freihandlinie_zeichnen(platform::Canvas& c, uint8_t stift, double x1, double y1, double x2, double y2,
                            uint8_t stil, TColor farbe)
{
    // The overhang below is divided by the zoom, so a zoom not yet set takes the general factor.
    if (model::pw.zeichenzoom == 0) model::pw.zeichenzoom = pw.zoomfaktor;
    const double q1x = runden(x1), q1y = runden(y1), q2x = runden(x2), q2y = runden(y2);
    float phi = 0;
    model::richtungswinkel_berechnen(phi, q1x, q1y, q2x, q2y);
    // Unit vector along the line in screen coordinates: phi = 0 gives (1, 0) and phi = 90 gives
    // (0, -1), which is up.
    const double dirx = model::sinus_grad(phi + 90), diry = model::kosinus_grad(phi + 90);
    const int32_t L = runden(std::hypot(x2 - x1, y2 - y1));
    const double F = pw.freihand_auslenkungsfaktor;
    // Largest shift in pixels: for a line of 200 pixels, style 41 gives 6 and style 42 gives 14.
    // Other styles use the percentage set in pw.
    int32_t A;
    if (stil == 41)
        A = runden(L / 100.0 * 3);
    else if (stil == 42)
        A = runden(L / 100.0 * 7);
    else
        A = runden(F * L / 100.0);
    if (A < 1) A = 1;
    int32_t N = (stil == 41 || stil == 42) ? 10 : runden(pw.freihand_auslenkungen);
    // The lower bound keeps N + 1 from becoming zero in the next division, the upper one limits
    // the spline to 1000 points.
    N = std::clamp(N, 0, 996);
    const double s = double(L) / (N + 1);
    platform::zufall_neu_saeen();
    double u;
    if (stil == 41)
        u = 5 / model::pw.zeichenzoom;
    else if (stil == 42)
        u = 10 / model::pw.zeichenzoom;
    else if (pw.freihand_ueberstand_relativ)
        u = pw.freihand_ueberstand != 0 ? L / pw.freihand_ueberstand : 0;
    else
        u = pw.freihand_ueberstand / model::pw.zeichenzoom;
    if (!std::isfinite(u)) u = 0;

    // Must stand before the first call of setzen, which overwrites the buffer. The old points
    // return when the function ends, after the spline is drawn.
    Tpuffersicherung sicherung(N + 5);
    auto& px = pw.polygonpunkte_x;
    auto& py = pw.polygonpunkte_y;
    auto setzen = [&](int32_t i, double x, double y) {
        zittern(x, y, A);
        px[i] = x;
        py[i] = y;
    };
    setzen(1, q1x - runden(u * dirx), q1y - runden(u * diry));
    setzen(N + 4, q2x + runden(u * dirx), q2y + runden(u * diry));
    // Points 2 to N + 3 run from the start to the end of the line, between the overhanging points
    // 1 and N + 4. With N = 10 that makes 14 points, 12 of them on the line before shifting.
    for (int32_t k = 0; k <= N + 1; ++k) setzen(k + 2, runden(k * s * dirx + q1x), runden(k * s * diry + q1y));
    pw.polygonpunktanzahl = N + 4;

    // spline_zeichnen gets this setting through pw, so it is set just before the call and goes to
    // 1 afterwards, whatever it was before.
    pw.kurvenschritte_genau = pw.freihand_beschleunigt ? 0 : 1;
    spline_zeichnen(c, N + 4, N + 4, stift, 0, farbe, QString(), 0, 0, 0, 0);
    pw.kurvenschritte_genau = 1;
}

void freihandbogen_zeichnen(platform::Canvas& c, uint8_t stift, TColor farbe, uint8_t stil, double cx, double cy,
                            double r1, double r2, float start, float ende, float drehung)
{
    if (model::pw.zeichenzoom == 0) model::pw.zeichenzoom = pw.zoomfaktor;
    platform::zufall_neu_saeen();
    const double Cx = runden(cx), Cy = runden(cy), Ar = runden(r1), Br = runden(r2);
    // The mean radius plays the part of the line length: 100 pixels give a shift of 3 for style 41
    // and 7 for style 42.
    const double m = (r1 + r2) / 2;
    int32_t A;
    if (stil == 41)
        A = runden(m / 100 * 3);
    else if (stil == 42)
        A = runden(m / 100 * 7);
    else
        A = runden(m / 100 * pw.freihand_auslenkungsfaktor);
    if (A < 1) A = 1;

    auto punkt = [&](float t, double& x, double& y) {
        bogenpunkt(Cx, Cy, Ar, Br, t, drehung, x, y);
        x = runden(x);
        y = runden(y);
    };
    double vx, vy;
    punkt(start, vx, vy);
    int32_t n = 0;
    // The points go straight into the shared buffer and are not put back, so a caller that still
    // needs its polygon has to keep a copy.
    auto& px = pw.polygonpunkte_x;
    auto& py = pw.polygonpunkte_y;
    float t = start;
    // At most 40 rounds of the circle; the adder keeps end angles close.
    for (int schritte = 0; schritte < 14400; ++schritte) {
        t += 9;
        double x, y;
        punkt(t, x, y);
        // Compares the rounded points before they are shifted, so steps that fall on the same
        // pixel of a small arc add no further point.
        if (!(x == vx && y == vy)) {
            vx = x;
            vy = y;
            zittern(x, y, A);
            ++n;
            px[n] = x;
            py[n] = y;
        }
        // Stops within 9 degrees of the end, which is then set exactly below. From 0 to 360 this
        // gives 9, 18 and so on to 351, then 360: 40 points if none coincide.
        if (t >= ende - 9) break;
    }
    double x, y;
    punkt(ende, x, y);
    zittern(x, y, A);
    ++n;
    px[n] = x;
    py[n] = y;
    pw.polygonpunktanzahl = n;

    pw.kurvenschritte_genau = pw.freihand_beschleunigt ? 0 : 1;
    spline_zeichnen(c, n, n - 1, int16_t(stift), 0, farbe, QString(), 0, 0, 0, 0);
    pw.kurvenschritte_genau = 1;
}

void musterkreislinie_zeichnen(platform::Canvas& c, int32_t d, double x1, double y1, double x2, double y2)
{
    // Keeps the divisions by d defined and the spacing at one pixel or more.
    d = std::max(d, 2);
    float phi = 0;
    model::richtungswinkel_berechnen(phi, x1, y1, x2, y2);
    const double dirx = model::sinus_grad(phi + 90), diry = model::kosinus_grad(phi + 90);
    const int32_t L = runden(std::hypot(x2 - x1, y2 - y1));
    const int32_t k = L / d;
    const double ax = runden(x1), ay = runden(y1);
    // Only the circles that can reach the target are stamped: a long line far
    // beyond the view would otherwise stamp millions of them.
    int64_t von = 0, bis = 2 * int64_t(k);
    if (c.breite() > 0 && c.hoehe() > 0) {
        double t0 = 0, t1 = double(k) * d;
        // Narrows t0 to t1, the distances along the line at which the circle's corner lies between
        // lo and hi on one axis. A line that does not move on this axis is kept whole or, through
        // t1 = -1, dropped.
        auto schneiden = [&](double a, double r, double lo, double hi) {
            if (std::fabs(r) < 1e-12) {
                if (a < lo || a > hi) t1 = -1;
                return;
            }
            double u = (lo - a) / r, v = (hi - a) / r;
            if (u > v) std::swap(u, v);
            t0 = std::max(t0, u);
            t1 = std::min(t1, v);
        };
        // A circle placed just left of or above the target still reaches it, hence the margin of
        // one diameter and a little for rounding.
        const double rand = d + 2.0;
        schneiden(ax - d / 2.0, dirx, -rand, c.breite() + rand);
        schneiden(ay - d / 2.0, diry, -rand, c.hoehe() + rand);
        if (t1 < t0) return;
        // Turns a distance into an index, 2 * t / d, with one spare circle at each end against
        // rounding.
        von = std::max<int64_t>(von, int64_t(std::floor(2 * t0 / d)) - 1);
        bis = std::min<int64_t>(bis, int64_t(std::ceil(2 * t1 / d)) + 1);
    }
    Tstempel stempel(c);
    for (int64_t i = von; i <= bis; ++i) {
        const double t = i * d / 2.0;
        const int l = runden(t * dirx + ax - d / 2.0), o = runden(t * diry + ay - d / 2.0);
        c.ellipse(l, o, platform::plus32(l, d), platform::plus32(o, d));
    }
}

void musterkreisbogen_zeichnen(platform::Canvas& c, int32_t d, double cx, double cy, double r1, double r2,
                               float start, float ende, float drehung)
{
    const double Cx = runden(cx), Cy = runden(cy), Ar = runden(r1), Br = runden(r2);
    const double D = (std::fabs(Ar) + std::fabs(Br)) * M_PI;
    // About one pixel per step, held between 1 and 20 degrees: two radii of 10 give D = 62.8 and K
    // = 5.7, two of 100 would give 0.57 and get 1.
    double K = D >= 1 ? 360 / D : 360;
    K = std::clamp(K, 1.0, 20.0);
    auto punkt = [&](float t, int& x, int& y) {
        double fx, fy;
        bogenpunkt(Cx, Cy, Ar, Br, t, drehung, fx, fy);
        x = runden(fx);
        y = runden(fy);
    };
    Tstempel stempel(c);
    int vx, vy;
    punkt(start, vx, vy);
    double t = start;
    for (int schritte = 0; schritte < 14400; ++schritte) {
        t += K;
        int x, y;
        punkt(float(t), x, y);
        // Steps that round to the same pixel are not stamped twice in a row.
        if (x != vx || y != vy) {
            c.ellipse(x, y, platform::plus32(x, d), platform::plus32(y, d));
            vx = x;
            vy = y;
        }
        if (t >= ende - K) break;
    }
    int x, y;
    // The loop ends up to one step early, so the circle at the exact end angle is stamped here.
    punkt(ende, x, y);
    c.ellipse(x, y, platform::plus32(x, d), platform::plus32(y, d));
}

} // namespace render
