/*
 * Computes the plane geometry and number conversions the drawing works with: angles,
 * intersections, perpendiculars, tangents, spline points, three-point circles, clipping, and
 * polygon area and length. World y grows downwards, so angles are float degrees counter-clockwise
 * on screen and sines are subtracted from y. Several routines hand results on through the shared
 * records pw and modellwerte instead of return values, which makes their order matter. Spline
 * knots must be built before the basis and the basis before the point; the circle centre must be
 * set before the arc angles are taken. Polygon routines read and rewrite the 1-based point buffers
 * in pw.
 */
#include "model/berechnungen.h"
#include "model/zahltext.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <limits>
#include <vector>

#include "model/anschluesse.h"
#include "model/funktionen.h"
#include "model/modellwerte.h"
#include "model/objektspeicher.h"
#include "model/planwerte.h"
#include "model/programmwerte.h"
#include "platform/parser.h"
#include "platform/system.h"
#include "platform/zahleingabe.h"
#include "platform/zahlen.h"

namespace model {

namespace {
constexpr long double pi_l = 3.141592653589793238462643383279502884L;

bool gleich(double a, double b) { return std::fabs(a - b) < double(gleichheitstoleranz); }

// With both semi-axes non-zero the y difference is stretched by rx / ry: the
// parameter angle on that ellipse.
float richtungswinkel_intern(double x1, double y1, double x2, double y2, double rx = 0, double ry = 0)
{
    // Coincident points have no direction and give 0. Other results lie in 0..360; 360 itself can
    // appear when a tiny angle below the x axis is rounded to float.
    if (x1 == x2 && y1 == y2) return 0;
    float dx = float(std::fabs(x2 - x1));
    float dy = float(std::fabs(y2 - y1));
    // The stretched difference is capped at the largest float, because a flat ellipse (small ry)
    // could otherwise turn it into infinity.
    if (rx != 0 && ry != 0)
        dy = float(std::min(double(dy) * std::fabs(rx) / std::fabs(ry), double(std::numeric_limits<float>::max())));
    float a;
    // A vertical direction is decided here so that the division below never has a zero divisor.
    // Smaller y is up on screen, hence 90.
    if (dx == 0) {
        a = y2 < y1 ? 90.0f : 270.0f;
    } else {
        // The arctangent of the absolute differences gives 0..90, and the signs then choose the
        // quadrant. From (0,0) to (-1,-1) it yields 45, and left and up makes that 180 - 45 = 135.
        a = float(std::atan(double(dy) / double(dx)) * 180.0 / double(pi_l));
        if (x2 < x1 && y2 < y1)
            a = 180 - a;
        else if (x2 < x1 && y2 > y1)
            a = a + 180;
        else if (x2 > x1 && y2 > y1)
            a = 360 - a;
    }
    // A level line to the left matches none of the quadrant cases above and would otherwise keep
    // the angle 0.
    if (dy == 0 && x2 < x1) a = 180;
    if (!std::isfinite(a)) return 0;
    return a;
}

// p := o + (dx·c + dy·s, dy·c − dx·s)
void drehen(double& x, double& y, double ox, double oy, double s, double c)
{
    // Both differences are taken before x is overwritten; y needs the old x as well. With sine and
    // cosine of a positive angle the point turns counter-clockwise on screen: (1,0) about the
    // origin by 90 degrees becomes (0,-1).
    const double dx = x - ox, dy = y - oy;
    x = ox + dx * c + dy * s;
    y = oy + dy * c - dx * s;
}

// Typed numbers are read by the program's one reader of them.
long double zahl_umwandeln(const QString& text)
{
    if (const std::optional<double> v = platform::zahl_lesen(text)) return *v;
    throw Tumwandlungsfehler{text};
}

// Fifteen significant digits hide the binary remainder of a double: 0.1 + 0.2 is written as 0.3.
QString kurz(double v)
{
    if (v == 0) v = 0; // no "-0"
    return QString::number(v, 'g', 15);
}
} // namespace

// The current layer's own scale applies only if the layer number is within 1..ebenenanzahl and the
// scale is not 0; otherwise the general scale is used. The range is tested first because the
// number serves as an index.
double massstab_aktuelle_ebene()
{
    const uint8_t l = pw.aktuelle_ebene;
    if (l >= 1 && l <= ebenenanzahl && pw.ebenenmassstab[l] != 0) return pw.ebenenmassstab[l];
    return pw.massstab;
}

// Throws Tumwandlungsfehler with the text when it cannot be read; zahltext_versuchen reports the
// same case as nullopt.
long double zahltext_lesen(const QString& text) { return zahl_umwandeln(text); }
long double zahltext_auswerten(const QString& text) { return zahl_umwandeln(text); }
std::optional<long double> zahltext_versuchen(const QString& text)
{
    if (const std::optional<double> v = platform::zahl_lesen(text)) return *v;
    return std::nullopt;
}

namespace {

// The extended-precision sine is slow, and arcs and hit tests ask the same
// few angles (0, 90, the steps of an arc) again and again: the last value of
// each of a few thousand angles is kept. The value is the one computed, so
// nothing changes but the time.
template <bool kosinus>
double grad_merken(float winkel)
{
    // belegt is needed because an untouched entry has bits 0, which is also the pattern of the
    // angle 0. Without it the first cosine of 0 would come back as 0 instead of 1.
    struct Teintrag {
        uint32_t bits = 0;
        bool belegt = false;
        double wert = 0;
    };
    // Sine and cosine are separate instantiations and so have separate tables, and each thread has
    // its own, so no lock is needed.
    static thread_local std::array<Teintrag, 4096> tafel;
    const uint32_t bits = std::bit_cast<uint32_t>(winkel);
    // Higher bits are folded into the low twelve, since round angles differ mainly in the upper
    // bits of the float. Two angles may share a slot; the full pattern is compared, and the later
    // one replaces the earlier.
    Teintrag& e = tafel[(bits ^ (bits >> 12) ^ (bits >> 24)) & 4095];
    if (e.belegt && e.bits == bits) return e.wert;
    const long double b = (long double)winkel * pi_l / 180.0L;
    e = {bits, true, double(kosinus ? std::cos(b) : std::sin(b))};
    return e.wert;
}

} // namespace

double sinus_grad(float winkel) { return grad_merken<false>(winkel); }
double kosinus_grad(float winkel) { return grad_merken<true>(winkel); }

// The two trimming tools count as ellipse tools only when the caller asks for it; the four
// elliptical arc tools count in either case.
bool ellipsenwerkzeug(int funktion, bool mit_trimmwerkzeugen)
{
    const int f = funktion;
    if (f == fnr::kreise_trimmen || f == fnr::kreis_an_linie_trimmen) return mit_trimmwerkzeugen;
    return f == fnr::ellipsenbogen || f == fnr::ellipsenbogen_uhrzeigersinn || f == fnr::flaeche_ellipsenbogen ||
           f == fnr::flaeche_ellipsenbogen_uhrzeigersinn;
}

void richtungswinkel_berechnen(float& winkel, double x1, double y1, double x2, double y2)
{
    winkel = richtungswinkel_intern(x1, y1, x2, y2);
}

void ellipsenwinkel_berechnen(float& winkel, double x1, double y1, double x2, double y2, double rx, double ry)
{
    winkel = richtungswinkel_intern(x1, y1, x2, y2, rx, ry);
}

// Radii of 0 switch the ellipse stretching off, leaving the plain direction.
void winkel_im_koordinatensystem_berechnen(float& winkel, double x1, double y1, double x2, double y2)
{
    ellipsenwinkel_im_koordinatensystem_berechnen(winkel, x1, y1, x2, y2, 0, 0);
}

void ellipsenwinkel_im_koordinatensystem_berechnen(float& winkel, double x1, double y1, double x2, double y2,
                                                   double rx, double ry)
{
    // Turning both points back by the rotation of the coordinate system lowers the direction by
    // that angle: 50 degrees on screen in a system rotated by 30 becomes 20. The stretching by the
    // radii happens afterwards, in the rotated system. With a zoom factor of 0 the origin cannot
    // be computed, and the rotation is left out.
    if (pw.koordinatendrehung != 0 && pw.zoomfaktor != 0) {
        const double s = sinus_grad(-pw.koordinatendrehung), c = kosinus_grad(-pw.koordinatendrehung);
        const double ox = pw.nullpunkt_x / pw.zoomfaktor, oy = pw.nullpunkt_y / pw.zoomfaktor;
        drehen(x1, y1, ox, oy, s, c);
        drehen(x2, y2, ox, oy, s, c);
    }
    winkel = richtungswinkel_intern(x1, y1, x2, y2, rx, ry);
}

// Intersects the infinite lines through P1-P2 and P3-P4, so the point may lie outside both
// segments. On failure x and y are set to 0 and false is returned.
bool schnittpunkt_berechnen(double& x, double& y, double x1, double y1, double x2, double y2, double x3, double y3,
                            double x4, double y4)
{
    double rx = 0, ry = 0;
    bool gefunden = true;
    // Shared end points are returned as they are, before any slope is formed. This also holds for
    // collinear lines, which therefore count as intersecting here.
    if (gleich(x2, x3) && gleich(y2, y3)) {
        rx = x2;
        ry = y2;
    } else if (gleich(x1, x3) && gleich(y1, y3)) {
        rx = x1;
        ry = y1;
    } else if (gleich(x1, x4) && gleich(y1, y4)) {
        rx = x1;
        ry = y1;
    } else if (gleich(x2, x4) && gleich(y2, y4)) {
        rx = x2;
        ry = y2;
    } else if (gleich(x1, x2) && gleich(y3, y4)) {
        // A vertical line crossing a level one must be settled before the general case. There a
        // vertical line gets the placeholder slope 0, which would equal the slope of the level
        // line and pass for parallel.
        rx = x1;
        ry = y3;
    } else if (gleich(x3, x4) && gleich(y1, y2)) {
        rx = x3;
        ry = y1;
    } else {
        const bool a_senkrecht = gleich(x1, x2), b_senkrecht = gleich(x3, x4);
        const double ma = a_senkrecht ? 0 : (y2 - y1) / (x2 - x1);
        const double ba = a_senkrecht ? 0 : y1 - ma * x1;
        const double mb = b_senkrecht ? 0 : (y4 - y3) / (x4 - x3);
        const double bb = b_senkrecht ? 0 : y3 - mb * x3;
        if (ma == mb) {
            gefunden = false; // parallel, or both vertical
        } else if (!a_senkrecht && !b_senkrecht) {
            // Sets the two line equations equal. For (0,0)-(2,2) and (0,4)-(4,0) the slopes are 1
            // and -1 and the intercepts 0 and 4, so x = (0 - 4) / (-1 - 1) = 2 and y = 2.
            rx = (ba - bb) / (mb - ma);
            ry = ma * rx + ba;
        } else if (a_senkrecht) {
            rx = x1;
            ry = mb * rx + bb;
        } else {
            rx = x3;
            ry = ma * rx + ba;
        }
    }
    // Symmetric limits; NaN fails every comparison.
    if (!(rx >= -1e8 && rx <= 1e8 && ry >= -1e8 && ry <= 1e8)) gefunden = false;
    // Nearly parallel lines can meet very far away; beyond 1e8 they are reported as not
    // intersecting, with no partial result left in x or y.
    if (!gefunden) rx = ry = 0;
    x = rx;
    y = ry;
    return gefunden;
}

void bogenmitte_berechnen(double& x, double& y, double x1, double y1, double x2, double y2, double x3, double y3,
                          double x4, double y4)
{
    const double ux = x2 - x1, uy = y2 - y1, vx = x4 - x3, vy = y4 - y3;
    const double lu = std::hypot(ux, uy), lv = std::hypot(vx, vy);
    // The cross product divided by both lengths is the sine of the angle between the lines, so the
    // limit does not depend on their size. The test comes before the intersection, which would
    // accept parallel lines that share an end point.
    const bool parallel = lu > 0 && lv > 0 && std::fabs(ux * vy - uy * vx) <= 1e-9 * lu * lv;
    if (parallel || !schnittpunkt_berechnen(x, y, x1, y1, x2, y2, x3, y3, x4, y4)) {
        // Without a usable crossing the centre is halfway between P1 and P3: for (0,0)-(0,5) and
        // (10,0)-(10,5) it is (5,0).
        x = (x1 + x3) / 2;
        y = (y1 + y3) / 2;
    }
}

void lotfusspunkt_berechnen(double& x, double& y, double x1, double y1, double x2, double y2, double px, double py)
{
    const double tol = double(gleichheitstoleranz);
    // Only a line slanted in both directions has a slope and a perpendicular slope that can be
    // divided by. For (0,0)-(4,4) and the point (4,0), m = 1, q = -1 and b2 = 4, giving the foot
    // (2,2). The foot is not limited to the segment.
    if (std::fabs(x1 - x2) >= tol && std::fabs(y1 - y2) >= tol) {
        const double m = (y2 - y1) / (x2 - x1);
        const double b = y1 - m * x1;
        const double q = -1 / m;
        const double b2 = py - q * px;
        x = (b - b2) / (q - m);
        y = m * x + b;
    }
    if (std::fabs(x1 - x2) < tol) {
        x = x1;
        y = py;
    }
    if (std::fabs(y1 - y2) < tol) {
        y = y1;
        x = px;
    }
}

void kreistangentenpunkt_berechnen(double& x, double& y, double cx, double cy, double r, double px, double py)
{
    const double d = std::hypot(px - cx, py - cy);
    // No tangent is computed from a point inside or on the circle; x, y and the fields in pw then
    // keep their former values, so a caller cannot tell this from the outputs alone.
    if (d <= r) return;
    float phi = 0;
    richtungswinkel_berechnen(phi, px, py, cx, cy);
    pw.bogenwinkel[2] = phi;
    // The tangent length follows from the right angle at the touching point: with d = 5 and r = 3
    // it is 4, and the half angle at P is arcsin(0.6), about 36.87 degrees.
    const double o = std::sqrt(d * d - r * r);
    // Half angle at P: 180 − (arccos(r/d) + 90), written as arcsin(r/d) so that r = 0 stays defined.
    const double alpha = std::asin(std::clamp(r / d, -1.0, 1.0)) * 180.0 / double(pi_l);
    const double t1x = px + o * kosinus_grad(float(phi + alpha)), t1y = py - o * sinus_grad(float(phi + alpha));
    const double t2x = px + o * kosinus_grad(float(phi - alpha)), t2y = py - o * sinus_grad(float(phi - alpha));
    // Both candidates stay available in the two click points, whichever of them is returned in x
    // and y.
    pw.klickpunkt3_x = t1x;
    pw.klickpunkt3_y = t1y;
    pw.klickpunkt4_x = t2x;
    pw.klickpunkt4_y = t2y;
    // These two entries are in radians, while entry 2, set above, is in degrees.
    pw.bogenwinkel[0] = float((phi - 90 + alpha) * double(pi_l) / 180.0);
    pw.bogenwinkel[1] = float((90 - alpha + phi) * double(pi_l) / 180.0);
    const double mx = pw.messpunkte[1], my = pw.messpunkte[2];
    // The touching point nearer to the position in messpunkte[1] and [2] is chosen; at equal
    // distance it is the second one.
    if (std::hypot(t1x - mx, t1y - my) < std::hypot(t2x - mx, t2y - my)) {
        x = t1x;
        y = t1y;
    } else {
        x = t2x;
        y = t2y;
    }
}

// Evaluates the field and writes the value back in normal input form, limited to minimum..maximum.
// An unreadable text becomes "0" and gives false; that 0 is not held against the limits.
bool eingabefeld_pruefen(QString& text, double minimum, double maximum)
{
    const std::optional<double> gelesen = platform::formel_lesen(text);
    if (!gelesen) {
        text = QStringLiteral("0");
        return false;
    }
    double wert = *gelesen;
    if (wert < minimum) wert = minimum;
    if (wert > maximum) wert = maximum;
    text = platform::eingabetext(wert == 0 ? 0 : wert);
    return true;
}

void koordinatentexte_erzeugen(QString& x_text, QString& y_text, double x, double y)
{
    const double s = massstab_aktuelle_ebene();
    // The rotation is undone about the origin first, so that the offsets below run along the
    // user's axes. Unlike in the angle routines, the origin is not divided by the zoom factor
    // here.
    if (pw.koordinatendrehung != 0)
        drehen(x, y, pw.nullpunkt_x, pw.nullpunkt_y, sinus_grad(-pw.koordinatendrehung),
               kosinus_grad(-pw.koordinatendrehung));
    const double ux = (x - pw.nullpunkt_x) * pw.einheitenfaktor * s;
    // The sign turns the downward world y into an upward user y. With origin y 100, unit factor
    // 0.1 and scale 50, a world y of 98 gives 2 * 0.1 * 50 = 10.
    const double uy = -(y - pw.nullpunkt_y) * pw.einheitenfaktor * s;
    x_text = kurz(platform::runden_d(ux * 100000.0) / 100000.0);
    y_text = kurz(platform::runden_d(uy * 100000.0) / 100000.0);
    eingabefeld_pruefen(x_text, -2e7, 2e7);
    eingabefeld_pruefen(y_text, -2e7, 2e7);
}

// Inverse of koordinatentexte_erzeugen apart from its rounding to five decimals and its limits.
// Both texts are read before x or y is written, so an unreadable one throws and leaves the outputs
// unchanged.
void koordinatentexte_auswerten(const QString& x_text, const QString& y_text, double& x, double& y)
{
    const double s = massstab_aktuelle_ebene();
    const double ux = double(zahltext_lesen(x_text));
    const double uy = double(zahltext_lesen(y_text));
    x = ux / pw.einheitenfaktor / s + pw.nullpunkt_x;
    y = -(uy / pw.einheitenfaktor / s) + pw.nullpunkt_y;
    // The steps run in reverse order: scale and origin first, then the rotation forwards.
    if (pw.koordinatendrehung != 0)
        drehen(x, y, pw.nullpunkt_x, pw.nullpunkt_y, sinus_grad(pw.koordinatendrehung),
               kosinus_grad(pw.koordinatendrehung));
}

// ---------------------------------------------------------------------------
// B-spline

void bspline_knoten_berechnen(int32_t n, int32_t k, long double t)
{
    if (k < 1) return;
    // The whole part of t picks the curve segment. Only the 2k knots around it are stored, so
    // entry i stands for knot i + j of the whole curve.
    const int32_t j = int32_t(t);
    const int32_t m = std::min(2 * k, n - j);
    auto& u = modellwerte.bspline_knoten;
    u.platz_fuer(2 * k);
    // Knots are 0 at the start, then rise by 1 and stay at n - k + 2 at the end, which ties the
    // curve to its first and last points. With n = 4 and k = 3, segment 0 gives 0,0,0,1,2,3 and
    // segment 2 gives 0,1,2,3,3,3.
    for (int32_t i = 0; i <= 2 * k - 1; ++i) u[i] = i < k - j ? 0 : j - k + 1 + std::min(i, m + 1);
}

// Needs the knots built by bspline_knoten_berechnen for the same n, k and whole part of t; it does
// not check this.
void bspline_basis_berechnen(int32_t n, int32_t k, double t)
{
    if (k < 1) return;
    const int32_t j = int32_t(t);
    auto& u = modellwerte.bspline_knoten;
    auto& b = modellwerte.bspline_basis;
    u.platz_fuer(2 * k);
    b.platz_fuer(k);
    // Normally the last of the k functions starts at 1. At the end of the curve fewer points
    // remain, and the index moves back to the last one: n = 4, k = 3, t = 3 gives index 1, which
    // belongs to point 4 counted from 0.
    int32_t i0 = std::max(0, std::min(k - 1, n - j));
    for (int32_t i = 0; i <= k; ++i) b[i] = 0;
    b[i0] = 1;
    const long double tl = t;
    // Repeated knots give a zero denominator; such a share counts as 0 instead of dividing.
    auto anteil = [](long double zaehler, long double nenner, long double wert) {
        return nenner == 0 ? 0.0L : zaehler / nenner * wert;
    };
    for (int32_t g = 2; g <= k; ++g) {
        if (i0 > 0) --i0;
        // Raises the order in place. The index must rise, because each entry still needs its right
        // neighbour's value from the previous order. With n = 4, k = 3, t = 0.5 the weights go
        // from 0, 0, 1 through 0, 0.5, 0.5 to 0.25, 0.625, 0.125, which add up to 1.
        for (int32_t o = i0; o <= k - 2; ++o) {
            const long double links = anteil(tl - u[o], (long double)(u[o + g - 1] - u[o]), b[o]);
            const long double rechts = anteil(u[o + g] - tl, (long double)(u[o + g] - u[o + 1]), b[o + 1]);
            b[o] = links + rechts;
        }
        // The last function has no right neighbour in the window, so only its left share counts.
        // It follows the loop, which still reads its old value.
        b[k - 1] = anteil(tl - u[k - 1], (long double)(u[k + g - 2] - u[k - 1]), b[k - 1]);
    }
}

void bspline_punkt_berechnen(int32_t n, int32_t k, double t, double& x, double& y)
{
    const int32_t j = int32_t(t);
    long double sx = 0, sy = 0;
    // At most k points influence one place on the curve, and none beyond n. Points are counted
    // from 0 here but from 1 in the buffers, hence the i + 1 below.
    const int32_t ende = std::min(n, j + k - 1);
    for (int32_t i = j; i <= ende; ++i) {
        const long double nb = modellwerte.bspline_basis.lesen(i - j);
        sx += nb * pw.polygonpunkte_x.lesen(i + 1);
        sy += nb * pw.polygonpunkte_y.lesen(i + 1);
    }
    x = double(sx);
    y = double(sy);
}

// ---------------------------------------------------------------------------
// Circles through three points

bool dreipunktkreis_berechnen(double x1, double y1, double x2, double y2, double x3, double y3)
{
    // Three points on one vertical or level line have no circle; false is returned before anything
    // in pw is changed.
    if ((x1 == x2 && x2 == x3) || (y1 == y2 && y2 == y3)) return false;
    const double mx1 = (x1 + x2) / 2, my1 = (y1 + y2) / 2;
    const double mx2 = (x2 + x3) / 2, my2 = (y2 + y3) / 2;
    pw.klickpunkt4_x = mx1;
    pw.klickpunkt4_y = my1;
    const double d1 = y2 - y1, d2 = y3 - y2;
    // The centre is where the perpendicular bisectors of P1-P2 and P2-P3 meet. The 0.1 only keeps
    // the division defined; a bisector with a zero height difference is replaced by its exact
    // vertical position below.
    double m1 = -(x2 - x1) / (d1 == 0 ? 0.1 : d1);
    const double m2 = -(x3 - x2) / (d2 == 0 ? 0.1 : d2);
    double b1 = my1 - m1 * mx1;
    const double b2 = my2 - m2 * mx2;
    double cx, cy;
    // A bisector of two points at equal height is vertical: take it exactly,
    // not as a steep approximation that misses the points.
    if (d1 == 0) {
        // For (0,0), (2,0), (2,2) the first bisector is x = 1 and the second is y = 1, so the
        // centre is (1,1) and the radius the square root of 2. Both differences cannot be 0, as
        // that case has already returned.
        cx = mx1;
        cy = m2 * cx + b2;
    } else if (d2 == 0) {
        cx = mx2;
        cy = m1 * cx + b1;
    } else {
        if (m1 == m2) {
            m1 += 0.1;
            // The intercept has to follow the changed slope so that the line still runs through
            // the first midpoint.
            b1 = my1 - m1 * mx1;
        }
        cx = (b2 - b1) / (m1 - m2);
        cy = m1 * cx + b1;
    }
    pw.kreismittelpunkt_x = cx;
    pw.kreismittelpunkt_y = cy;
    pw.hilfsradius = std::hypot(x1 - cx, y1 - cy);
    return true;
}

// Stores start, middle and end angle for a counter-clockwise arc through the middle point. Needs
// the centre from dreipunktkreis_berechnen.
void bogenwinkel_aus_drei_punkten(double x1, double y1, double x2, double y2, double x3, double y3)
{
    const double cx = pw.kreismittelpunkt_x, cy = pw.kreismittelpunkt_y;
    float a = 0, b = 0, c = 0;
    richtungswinkel_berechnen(a, cx, cy, x1, y1);
    richtungswinkel_berechnen(b, cx, cy, x2, y2);
    richtungswinkel_berechnen(c, cx, cy, x3, y3);
    // Points already running counter-clockwise keep their order, and angles past 0 are raised by a
    // full turn: 300, 350, 20 becomes 300, 350, 380, and 350, 10, 40 becomes 350, 370, 400.
    if (a < b && b < c) {
    } else if (a < b && c < a) {
        c += 360;
    } else if (b < c && c < a) {
        b += 360;
        c += 360;
    } else {
        // Points given clockwise swap start and end. Nothing is raised here: 40, 10, 350 becomes
        // 350, 10, 40, so callers must add 360 to an end that lies below the start.
        std::swap(a, c);
    }
    pw.bogenwinkel = {a, b, c};
}

void dreipunktkreis_zeichnen(double x1, double y1, double x2, double y2, double x3, double y3, bool vollkreis)
{
    if (!dreipunktkreis_berechnen(x1, y1, x2, y2, x3, y3)) return;
    const double cx = pw.kreismittelpunkt_x, cy = pw.kreismittelpunkt_y, r = pw.hilfsradius;
    float start = 0, ende = 360;
    if (!vollkreis) {
        bogenwinkel_aus_drei_punkten(x1, y1, x2, y2, x3, y3);
        start = pw.bogenwinkel[0];
        ende = pw.bogenwinkel[2];
        if (start >= ende) ende += 360;
        pw.vorschaumodus = 1;
    }
    // While coordinates are being typed nothing is drawn, but centre, radius and angles are
    // already in pw for use by others.
    if (pw.koordinateneingabe_aktiv == 1) return;
    anschluesse().dreipunktvorschau_zeichnen(cx, cy, r, start, ende, x1, y1, x3, y3);
}

namespace {
bool dreipunktbogen(double x1, double y1, double x2, double y2, double x3, double y3, bool importbereich)
{
    // The points come in zoomed and shifted by versatz, and the division below takes both back; a
    // zoom factor of 0 has to be refused first.
    if (pw.zoomfaktor == 0) return false;
    if (!dreipunktkreis_berechnen(x1, y1, x2, y2, x3, y3)) return false;
    bogenwinkel_aus_drei_punkten(x1, y1, x2, y2, x3, y3);
    float start = pw.bogenwinkel[0], ende = pw.bogenwinkel[2];
    if (start > ende) ende += 360;
    const double z = pw.zoomfaktor;
    const double cx = (pw.kreismittelpunkt_x - pw.versatz_x) / z;
    const double cy = (pw.kreismittelpunkt_y - pw.versatz_y) / z;
    const double r = pw.hilfsradius / z;
    if (importbereich) {
        // The import variant takes only arcs with a sweep between 0.0001 and 180 degrees whose
        // start, end and middle lie in the viewport. The middle angle is right only because the
        // end was raised above the start: 350 and 400 give 375, the direction of 15.
        const float bogen = ende - start;
        if (bogen <= 0.0001f || bogen >= 180.0f) return false;
        for (float a : {start, ende, (start + ende) / 2}) {
            const double px = cx + r * kosinus_grad(a), py = cy - r * sinus_grad(a);
            if (!anschluesse().inviewport(px, py)) return false;
        }
    }
    return bogen_hinzufuegen(pw.linienfarbe, cx, cy, r, r, start, ende, 0);
}
} // namespace

bool dreipunktbogen_hinzufuegen(double x1, double y1, double x2, double y2, double x3, double y3)
{
    return dreipunktbogen(x1, y1, x2, y2, x3, y3, false);
}

bool dreipunktbogen_im_importbereich_hinzufuegen(double x1, double y1, double x2, double y2, double x3, double y3)
{
    return dreipunktbogen(x1, y1, x2, y2, x3, y3, true);
}

// ---------------------------------------------------------------------------
// Clipping

bool linie_an_rahmen_abschneiden(double& x1, double& y1, double xmin, double ymin, double xmax, double ymax,
                                 double& x2, double& y2)
{
    // Each bit names a side of the frame the point lies beyond; 0 means inside, edges included. A
    // common bit of both ends shows that the whole line is on one outer side.
    auto code = [&](double x, double y) {
        int c = 0;
        if (y > ymax)
            c |= 8;
        else if (y < ymin)
            c |= 4;
        if (x > xmax)
            c |= 2;
        else if (x < xmin)
            c |= 1;
        return c;
    };
    int c1 = code(x1, y1), c2 = code(x2, y2);
    // Each round moves one outer end onto one edge. The limit guarantees an end even if rounding
    // keeps a point outside; the line then counts as invisible. On false the ends may already have
    // been moved.
    for (int runde = 0; runde < 16; ++runde) {
        if ((c1 | c2) == 0) return true;
        if (c1 & c2) return false;
        const bool erster = c1 != 0;
        const int c = erster ? c1 : c2;
        double x = 0, y = 0;
        if (c & 8) {
            y = ymax;
            // The divisor cannot be 0: this end is beyond ymax and the other is not, or the common
            // bit would have ended the loop. The same holds for the other three sides.
            x = x1 + (x2 - x1) * (y - y1) / (y2 - y1);
        } else if (c & 4) {
            y = ymin;
            x = x1 + (x2 - x1) * (y - y1) / (y2 - y1);
        } else if (c & 2) {
            x = xmax;
            y = y1 + (y2 - y1) * (x - x1) / (x2 - x1);
        } else {
            x = xmin;
            y = y1 + (y2 - y1) * (x - x1) / (x2 - x1);
        }
        if (erster) {
            x1 = x;
            y1 = y;
            c1 = code(x1, y1);
        } else {
            x2 = x;
            y2 = y;
            c2 = code(x2, y2);
        }
    }
    return false;
}

// Replaces two points of an infinite line by its crossings with the frame, so a short line is
// lengthened: in a frame 0..10, (2,5)-(4,5) becomes (0,5)-(10,5). Without a crossing the points
// stay as they are.
void gerade_an_rahmen_schneiden(double& x1, double& y1, double xmin, double ymin, double xmax, double ymax,
                                double& x2, double& y2)
{
    struct Kante {
        double ax, ay, bx, by;
        bool waagerecht;
    };
    const Kante kanten[4] = {{xmin, ymin, xmax, ymin, true},
                             {xmin, ymax, xmax, ymax, true},
                             {xmin, ymin, xmin, ymax, false},
                             {xmax, ymin, xmax, ymax, false}};
    int treffer = 0;
    for (const Kante& k : kanten) {
        double sx = 0, sy = 0;
        if (!schnittpunkt_berechnen(sx, sy, x1, y1, x2, y2, k.ax, k.ay, k.bx, k.by)) continue;
        // The comparisons are strict, so a corner belongs to neither of its edges and is not
        // counted twice.
        const bool zaehlt = k.waagerecht ? (xmin < sx && sx < xmax) : (ymin < sy && sy < ymax);
        if (!zaehlt) continue;
        // Overwriting P1 during the loop does no harm to the later edges, since the crossing lies
        // on the same line.
        if (treffer == 0) {
            x1 = sx;
            y1 = sy;
        } else {
            x2 = sx;
            y2 = sy;
        }
        ++treffer;
    }
}

// Clips by the Liang-Barsky method, edge by edge. The input must be closed, with point n equal to
// point 1, because only the n - 1 edges between neighbours are visited.
void polygon_an_rahmen_abschneiden(int32_t n, int32_t& anzahl, double xmin, double ymin, double xmax, double ymax)
{
    constexpr double inf = 17523.6;
    std::vector<double> ax, ay;
    ax.reserve(size_t(std::max(0, n)) * 2 + 4);
    ay.reserve(ax.capacity());
    auto aus = [&](double x, double y) {
        ax.push_back(x);
        ay.push_back(y);
    };
    auto& px = pw.polygonpunkte_x;
    auto& py = pw.polygonpunkte_y;
    for (int32_t i = 1; i <= n - 1; ++i) {
        const double x = px.lesen(i), y = py.lesen(i);
        const double qx = px.lesen(i + 1), qy = py.lesen(i + 1);
        const double dx = qx - x, dy = qy - y;
        double xin, xout, yin, yout;
        // The direction of the edge decides which side of the frame it enters by and which it
        // leaves by, in x and y separately.
        if (dx > 0 || (dx == 0 && x > xmax)) {
            xin = xmin;
            xout = xmax;
        } else {
            xin = xmax;
            xout = xmin;
        }
        if (dy > 0 || (dy == 0 && y > ymax)) {
            yin = ymin;
            yout = ymax;
        } else {
            yin = ymax;
            yout = ymin;
        }
        // Parameters along the edge run from 0 at its start to 1 at its end. An edge without
        // extent in one direction gets a large positive value if it lies within the frame there,
        // so that direction does not limit it, and a large negative one if not.
        const double toutx = dx != 0 ? (xout - x) / dx : ((xmin <= x && x <= xmax) ? inf : -inf);
        const double touty = dy != 0 ? (yout - y) / dy : ((ymin <= y && y <= ymax) ? inf : -inf);
        const double tout1 = std::min(toutx, touty), tout2 = std::max(toutx, touty);
        if (tout2 > 0) {
            const double tinx = dx != 0 ? (xin - x) / dx : -inf;
            const double tiny = dy != 0 ? (yin - y) / dy : -inf;
            const double tin2 = std::max(tinx, tiny);
            if (tout1 < tin2) {
                // The edge misses the frame but passes from one outer zone into another. The
                // corner is added so that the outline still goes round the frame.
                if (0 < tout1 && tout1 <= 1) {
                    if (tinx >= tiny)
                        aus(xin, yout);
                    else
                        aus(xout, yin);
                }
            } else if (0 < tout1 && tin2 <= 1) {
                if (tin2 > 0) {
                    if (tinx > tiny)
                        aus(xin, y + tinx * dy);
                    else
                        aus(x + tiny * dx, yin);
                }
                // Only the leaving point or the end of an edge is written; a start inside was
                // already written as the end of the edge before. In a frame 0..10, (5,5)-(15,5)
                // leaves at parameter 0.5 and adds (10,5).
                if (tout1 < 1) {
                    if (toutx < touty)
                        aus(xout, y + toutx * dy);
                    else
                        aus(x + touty * dx, yout);
                } else {
                    aus(qx, qy);
                }
            }
            if (0 < tout2 && tout2 <= 1) aus(xout, yout);
        }
    }
    // The output may hold more vertices than the input: the buffers grow.
    const int32_t m = int32_t(ax.size());
    px.platz_fuer(m + 1);
    py.platz_fuer(m + 1);
    for (int32_t k = 1; k <= m; ++k) {
        px[k] = ax[size_t(k - 1)];
        py[k] = ay[size_t(k - 1)];
    }
    // The result is closed again. polygonpunktanzahl includes the repeated first point, while
    // anzahl does not and is 0 when nothing remains.
    px[m + 1] = px[1];
    py[m + 1] = py[1];
    pw.polygonpunktanzahl = m + 1;
    anzahl = m;
}

bool grafikkoordinaten_zulaessig(int32_t a, int32_t b, int32_t c, int32_t d)
{
    auto ok = [](int32_t v) { return v >= -32767 && v <= 32766; };
    return ok(a) && ok(b) && ok(c) && ok(d);
}

namespace {
// Appends the first point if the last differs from it and returns the new count. This changes the
// shared buffers, but not polygonpunktanzahl.
int32_t polygon_schliessen(int32_t n)
{
    auto& px = pw.polygonpunkte_x;
    auto& py = pw.polygonpunkte_y;
    if (n >= 1 && (px.lesen(n) != px.lesen(1) || py.lesen(n) != py.lesen(1))) {
        px[n + 1] = px[1];
        py[n + 1] = py[1];
        ++n;
    }
    return n;
}
double auf_tausendstel(double v) { return platform::runden_d(v * 1000.0) / 1000.0; }
} // namespace

double polygonflaeche_berechnen(int32_t n)
{
    n = polygon_schliessen(n);
    const double f = massstab_aktuelle_ebene() * pw.einheitenfaktor;
    const auto& px = pw.polygonpunkte_x;
    const auto& py = pw.polygonpunkte_y;
    double summe = 0;
    for (int32_t i = 1; i <= n - 1; ++i) {
        const double xa = px.lesen(i), xb = px.lesen(i + 1);
        // Area between the edge and the line y = 0, with the scale applied once per direction.
        // Edges to the left add and edges to the right subtract: the square (0,0), (2,0), (2,2),
        // (0,2) at factor 1 gives 0 and 4, so 4.
        const double a = std::fabs(xa - xb) * f * (py.lesen(i) + py.lesen(i + 1)) * f / 2;
        if (xa > xb)
            summe += a;
        else if (xa < xb)
            summe -= a;
    }
    // The absolute value makes the direction in which the points run irrelevant.
    return auf_tausendstel(std::fabs(summe));
}

// The closing edge is included, since the polygon is closed first: a square of side 2 at factor 1
// gives 8, not 6.
double polygonlaenge_berechnen(int32_t n)
{
    n = polygon_schliessen(n);
    const double f = massstab_aktuelle_ebene() * pw.einheitenfaktor;
    const auto& px = pw.polygonpunkte_x;
    const auto& py = pw.polygonpunkte_y;
    double summe = 0;
    for (int32_t i = 1; i <= n - 1; ++i)
        summe += std::hypot(px.lesen(i + 1) - px.lesen(i), py.lesen(i + 1) - py.lesen(i)) * f;
    return std::fabs(auf_tausendstel(summe));
}

} // namespace model
