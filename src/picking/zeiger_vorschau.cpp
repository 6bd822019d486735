// Transform preview of the selection: the outlines of the selected elements
// (or only the selection box) rotated, mirrored or scaled as the current
// function asks and shifted by a pixel offset, drawn in XOR.

#include <QPoint>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <tuple>
#include <vector>

#include "model/auswahl.h"
#include "model/bemassung.h"
#include "model/berechnungen.h"
#include "model/datensatzbesuch.h"
#include "model/elementzugriff.h"
#include "model/funktionen.h"
#include "model/objektspeicher.h"
#include "model/programmwerte.h"
#include "picking/pickingwerte.h"
#include "picking/treffer.h"
#include "picking/zeiger.h"
#include "picking/zeiger_intern.h"
#include "platform/canvas.h"
#include "platform/oberflaeche.h"
#include "platform/zahlen.h"
#include "model/spline.h"

namespace fnr = model::fnr;

namespace picking {

using model::pw;
using platform::runden;

namespace {

// Draws a temporary picture of the selected records straight onto the screen canvas. Each draw
// builds a fresh Vorschau, which fixes the mode and rotation values, then walks the selected
// positions and hands each record to the overload of element for its type. That overload
// transforms points in world units first, and only then converts them to pixels and adds the
// offset. Curves and polygons pass through the shared vertex buffers in pw, which are overwritten
// on the way. Since the pen is XOR, a second call with unchanged state and arguments removes what
// the first one drew.
enum class Modus { keiner, drehen, spiegeln, skalieren, verschieben };

// Maps the current function number to a transform. A number not listed gives keiner, so the
// outlines are still drawn, shifted by the pixel offset alone.
Modus modus()
{
    switch (pw.funktionsnummer) {
    case fnr::drehen: return Modus::drehen;
    case fnr::spiegeln_ohne_kopie:
    case fnr::spiegeln_mit_kopie:
    case fnr::panel_spiegeln: return Modus::spiegeln;
    case fnr::panel_skalieren: return Modus::skalieren;
    case fnr::panel_verschieben: return Modus::verschieben;
    default: return Modus::keiner;
    }
}

// Reflects a world point across the axis by finding the foot of its perpendicular and going the
// same distance beyond. With the axis from (0, 0) to (10, 0) and the point (3, 4), t is 30 / 100 =
// 0.3, the foot is (3, 0) and the result (3, -4).
void spiegeln(double& x, double& y)
{
    const double ax = pw.spiegelachse_x1, ay = pw.spiegelachse_y1;
    const double dx = pw.spiegelachse_x2 - ax, dy = pw.spiegelachse_y2 - ay;
    const double l2 = dx * dx + dy * dy;
    // An axis whose two points coincide has no direction. The point then stays where it is, and
    // the division below is never by zero.
    if (l2 == 0) return;
    const double t = ((x - ax) * dx + (y - ay) * dy) / l2;
    const double fx = ax + t * dx, fy = ay + t * dy;
    x = 2 * fx - x;
    y = 2 * fy - y;
}

// Holds the canvas by reference and the mode as it was at construction. Pivot, fixed point,
// factors and zoom are read from pw at each use, so they must not change during one draw.
struct Vorschau {
    platform::Canvas& c;
    double dx, dy;
    Modus m;
    float s = 0, k = 1; // sine and cosine of the rotation, single precision
    float phi = 0;      // direction of the mirror axis

    Vorschau(platform::Canvas& canvas, double x, double y) : c(canvas), dx(x), dy(y), m(modus())
    {
        // The sine of 360 minus the angle is the negated sine, so drehen turns the opposite way to
        // the angles of arcs. The arc overload subtracts drehwinkel for the same reason; change
        // both together.
        s = float(model::sinus_grad(360 - pw.drehwinkel));
        k = float(model::kosinus_grad(360 - pw.drehwinkel));
        if (m == Modus::spiegeln)
            model::winkel_im_koordinatensystem_berechnen(phi, pw.spiegelachse_x1 / pw.zoomfaktor,
                                                         pw.spiegelachse_y1 / pw.zoomfaktor,
                                                         pw.spiegelachse_x2 / pw.zoomfaktor,
                                                         pw.spiegelachse_y2 / pw.zoomfaktor);
    }

    // For drehwinkel 90, s is -1 and k is 0: a point one unit right of the pivot lands one unit
    // below it on the screen, where y grows downwards. The offsets ox and oy are taken first
    // because x is overwritten before y is computed.
    void drehen(double& x, double& y) const
    {
        const double cx = pw.drehpunkt_x, cy = pw.drehpunkt_y, ox = x - cx, oy = y - cy;
        x = cx + ox * k + oy * s;
        y = cy + oy * k - ox * s;
    }
    // Stretches the distance from the fixed point, separately for each axis. With the fixed point
    // at 10 and factor 2, x = 15 becomes 20, while x = 10 stays.
    void skalieren(double& x, double& y) const
    {
        x = pw.fixpunkt_x + (x - pw.fixpunkt_x) * pw.skalierfaktor_x;
        y = pw.fixpunkt_y + (y - pw.fixpunkt_y) * pw.skalierfaktor_y;
    }
    // keiner and verschieben leave the point as it is. A shift comes from the pixel offset in pix,
    // or from the caller for the selection box.
    void transformieren(double& x, double& y) const
    {
        if (m == Modus::drehen) drehen(x, y);
        else if (m == Modus::spiegeln) spiegeln(x, y);
        else if (m == Modus::skalieren) skalieren(x, y);
    }
    // World to pixel: subtract the view origin, divide by the zoom factor, then add the offset,
    // which is already in pixels. With x = 500, versatz_x = 100, zoom 4 and offset 3 the result is
    // 103. A larger zoom factor therefore gives a smaller picture, and zero is not allowed.
    QPoint pix(double x, double y, double ox, double oy) const
    {
        return QPoint(runden((x - pw.versatz_x) / pw.zoomfaktor + ox), runden((y - pw.versatz_y) / pw.zoomfaktor + oy));
    }
    QPoint pix(double x, double y) const { return pix(x, y, dx, dy); }

    void strecke(double x1, double y1, double x2, double y2)
    {
        double ox = dx, oy = dy;
        // A marked guide line that may not be moved is drawn without the offset, so it stays in
        // place while the rest follows. The mark is used up here, so it holds for a single
        // segment.
        if (pw.hilfslinie_markiert == 1 && pw.hilfslinien_verschiebbar == 0) {
            ox = oy = 0;
            pw.hilfslinie_markiert = 0;
        }
        const QPoint a = pix(x1, y1, ox, oy), b = pix(x2, y2, ox, oy);
        c.bewegen_nach(a.x(), a.y());
        c.linie_nach(b.x(), b.y());
    }
    void vieleck(const double* x, const double* y, int n)
    {
        // The modulo joins the last corner back to the first, so callers pass each corner once and
        // in order around the outline.
        for (int i = 0; i < n; ++i) strecke(x[i], y[i], x[(i + 1) % n], y[(i + 1) % n]);
    }

    // Takes centre and radii in world units and angles in degrees, r being the tilt of the
    // ellipse's own axes. The angles must ascend from a0 to a1, since the chords are stepped
    // upwards only.
    void bogen(double mx, double my, double rx, double ry, float a0, float a1, float r)
    {
        const QPoint m0 = pix(mx, my);
        const int RX = runden(rx / pw.zoomfaktor), RY = runden(ry / pw.zoomfaktor);
        // An untilted full ellipse goes to the canvas in one call. The test is exact, so a tilt of
        // 360 takes the chord path below, which traces the same shape.
        if (r == 0 && a0 == 0 && a1 == 360) {
            c.ellipse(m0.x() - RX, m0.y() - RY, m0.x() + RX, m0.y() + RY);
            return;
        }
        const double cr = model::kosinus_grad(r), sr = model::sinus_grad(r);
        auto p = [&](float a) {
            const double ca = model::kosinus_grad(a), sa = model::sinus_grad(a);
            // The vertical part is subtracted because angles run counterclockwise while pixel rows
            // count downwards.
            return QPoint(runden(m0.x() + RX * ca * cr - RY * sa * sr), runden(m0.y() - RY * sa * cr - RX * ca * sr));
        };
        QPoint letzter = p(a0);
        c.bewegen_nach(letzter.x(), letzter.y());
        if (std::abs(a1 - a0) > 5) {
            // Stops short of a1 so that no tiny chord is left at the end. From 0 to 20 the points
            // are 0, 5, 10 and 20; a sweep of 5 degrees or less is one straight line.
            for (float a = a0 + 5; a1 - 5 > a; a += 5) {
                const QPoint q = p(a);
                // On a small arc several steps round to the same pixel; those repeats are dropped.
                if (q != letzter) {
                    c.linie_nach(q.x(), q.y());
                    letzter = q;
                }
            }
        }
        const QPoint e = p(a1);
        c.linie_nach(e.x(), e.y());
    }

    // Curve through view-unit points of the vertex buffers: B-spline (flag 0) or interpolating.
    void kurve(int n, int ordnung, uint8_t flag)
    {
        // The buffers count from 1, and a curve needs at least two points.
        if (n < 2) return;
        c.bewegen_nach(runden(pw.polygonpunkte_x[1]), runden(pw.polygonpunkte_y[1]));
        if (flag == 0) {
            const int m = n - 1;
            // Doubles the last point behind the end, so the buffers need room for index n + 1 and
            // whatever stood there is lost.
            pw.polygonpunkte_x[n + 1] = pw.polygonpunkte_x[n];
            pw.polygonpunkte_y[n + 1] = pw.polygonpunkte_y[n];
            // Gives ten steps per span. For four points of order 3 the step is 2 / 30, and the
            // parameter runs from 0 up to 2, where the loop ends and the last point is joined
            // directly. With two points the step is 0, which leaves a straight line.
            const double schritt = double(n - ordnung + 1) / (10.0 * (n - 1));
            for (int i = 0; i <= 10 * (n - 1); ++i) {
                const double u = i * schritt;
                if (!(u < n - 2 || (n - 2 <= 0 && u <= 0))) break;
                double x = 0, y = 0;
                model::bspline_knoten_berechnen(m, ordnung, u);
                model::bspline_basis_berechnen(m, ordnung, u);
                model::bspline_punkt_berechnen(m, ordnung, u, x, y);
                // A result of exactly (0, 0) is not drawn to, so the curve makes no spike to the
                // view's corner.
                if (x != 0 || y != 0) c.linie_nach(runden(x), runden(y));
            }
            c.linie_nach(runden(pw.polygonpunkte_x[n]), runden(pw.polygonpunkte_y[n]));
            return;
        }
        std::vector<long double> wx, wy, kx, ky;
        for (int i = 1; i <= n; ++i) {
            wx.push_back(pw.polygonpunkte_x[i]);
            wy.push_back(pw.polygonpunkte_y[i]);
        }
        model::spline_koeffizienten_berechnen(wx, kx);
        model::spline_koeffizienten_berechnen(wy, ky);
        // The parameter spans n - 1 and is cut into 100 steps however many points there are; four
        // points give steps of 0.03. Both ends are taken from the buffers, not from the
        // evaluation.
        const double l = n - 1, schritt = l / 100;
        for (double t = schritt; t < l; t += schritt)
            c.linie_nach(runden(double(model::spline_wert_berechnen(kx, t))),
                         runden(double(model::spline_wert_berechnen(ky, t))));
        c.linie_nach(runden(pw.polygonpunkte_x[n]), runden(pw.polygonpunkte_y[n]));
    }

    // Overwrites entries 1 to n of the shared buffers with unrounded pixel positions, offset
    // included, as kurve expects them. The input must therefore be a separate copy, not the
    // buffers themselves.
    void in_sicht(int n, const double* x, const double* y)
    {
        for (int i = 1; i <= n; ++i) {
            pw.polygonpunkte_x[i] = (x[i - 1] - pw.versatz_x) / pw.zoomfaktor + dx;
            pw.polygonpunkte_y[i] = (y[i - 1] - pw.versatz_y) / pw.zoomfaktor + dy;
        }
    }

    // Overload resolution on the record type picks the drawing method, so a new record type needs
    // its own overload here, even an empty one.
    void element(int32_t p)
    {
        model::datensatz_besuchen(p, [&](const auto& d, model::Tobjektart art) { element(p, d, art); });
    }

    void element(int32_t p, const model::Tliniendaten&, model::Tobjektart art)
    {
        if (art != model::art_linie && art != model::art_schraffurlinie) return;
        double x1, y1, x2, y2;
        model::linienendpunkte_lesen(p, x1, y1, x2, y2);
        // A guide line across the window is shown across it, before and
        // after the transform; the clipping also marks guide lines.
        hilfslinie_auf_fenster_beschneiden(p, x1, y1, x2, y2);
        transformieren(x1, y1);
        transformieren(x2, y2);
        hilfslinie_auf_fenster_beschneiden(p, x1, y1, x2, y2);
        strecke(x1, y1, x2, y2);
        // A movable guide line leaves the mark set, because strecke clears it only when it drops
        // the offset. Left standing, it could be taken for the next element's first segment.
        pw.hilfslinie_markiert = 0;
    }

    template <class F>
    void textrahmen(int32_t p, F berechnen)
    {
        // The corners are transformed one by one, so a turned frame is drawn turned and not as an
        // upright box around it.
        model::Ttextrahmen r = berechnen(p);
        for (int i = 0; i < 4; ++i) transformieren(r.x[i], r.y[i]);
        vieleck(r.x, r.y, 4);
    }
    void element(int32_t p, const model::Ttextdaten&, model::Tobjektart) { textrahmen(p, model::textrahmen_berechnen); }
    void element(int32_t p, const model::Tfliestextdaten&, model::Tobjektart)
    {
        textrahmen(p, model::fliesstextrahmen_berechnen);
    }

    // Pictures and metafiles are scaled and turned, never mirrored.
    template <class D>
    void bildecken(const D& d)
    {
        double x[4] = {d.p0x, d.p1x, d.p2x}, y[4] = {d.p0y, d.p1y, d.p2y};
        for (int i = 0; i < 3; ++i) {
            if (m == Modus::skalieren) skalieren(x[i], y[i]);
            if (m == Modus::drehen) drehen(x[i], y[i]);
        }
        // The record holds three corners; the fourth completes the parallelogram. From (0, 0), (4,
        // 0) and (0, 3) it is (4, 3). This still holds after turning and scaling, so it is
        // computed last.
        x[3] = x[1] + x[2] - x[0];
        y[3] = y[1] + y[2] - y[0];
        strecke(x[0], y[0], x[1], y[1]);
        strecke(x[0], y[0], x[2], y[2]);
        strecke(x[2], y[2], x[3], y[3]);
        strecke(x[1], y[1], x[3], y[3]);
    }
    void element(int32_t, const model::Tbilddaten& d, model::Tobjektart) { bildecken(d); }
    void element(int32_t, const model::Tmetafiledaten& d, model::Tobjektart) { bildecken(d); }

    void element(int32_t p, const model::tmessdaten&, model::Tobjektart)
    {
        // Index 0 is unused so that the indices match the point numbers 1 to 4.
        double x[5], y[5];
        uint8_t typ = 0;
        model::bemassung_lesen(p, pw.versatz_x, pw.versatz_y, x[1], y[1], x[2], y[2], x[3], y[3], x[4], y[4], typ);
        // An angle dimension keeps a length in its fourth point; its symbol
        // sits at the text point, which the reader gives relative to the view.
        const double laenge = x[4];
        if (typ == 10) {
            x[4] = pw.bemassung_textpunkt_x + pw.versatz_x;
            y[4] = pw.bemassung_textpunkt_y + pw.versatz_y;
        }
        // Dimensions turn and mirror with the selection but keep their size.
        // A dimension arrow's leader stays level and keeps its length when
        // turned, as the rotation itself keeps it.
        const bool pfeil = typ >= 7 && typ <= 9 && m == Modus::drehen;
        // Must be taken before the points are turned. With x[3] = 100 and x[4] = 130 it is 30; if
        // point 3 turns to x = 40, point 4 is put at 70 on the same height.
        const double fuehrung = x[4] - x[3];
        for (int i = 1; i <= 4; ++i) {
            if (m == Modus::drehen) drehen(x[i], y[i]);
            if (m == Modus::spiegeln) spiegeln(x[i], y[i]);
        }
        if (pfeil) {
            x[4] = x[3] + fuehrung;
            y[4] = y[3];
        }
        const bool gespiegelt = m == Modus::spiegeln;
        if (typ >= 1 && typ <= 6) {
            strecke(x[1], y[1], x[2], y[2]);
        } else if (typ >= 7 && typ <= 9) {
            QPoint a = pix(x[2], y[2]);
            // Type 7 starts its line midway between points 1 and 2, types 8 and 9 at point 2.
            if (typ == 7) {
                const QPoint p1 = pix(x[1], y[1]), p2 = pix(x[2], y[2]);
                a = QPoint(runden((p1.x() + p2.x()) / 2.0), runden((p1.y() + p2.y()) / 2.0));
            }
            const QPoint b = pix(x[3], y[3]), e = pix(x[4], y[4]);
            c.bewegen_nach(a.x(), a.y());
            c.linie_nach(b.x(), b.y());
            c.linie_nach(e.x(), e.y());
        } else if (typ == 10) {
            winkelmass(x, y, laenge);
        } else if (typ == 11) {
            // Mirroring reverses the sense of rotation, but massbogen runs upwards from the first
            // direction to the second, so the two lines change places. Directions 30 and 90
            // mirrored at a vertical axis become 150 and 90; unswapped, the arc would cover 300
            // degrees instead of 60.
            const int o[4] = {gespiegelt ? 3 : 1, gespiegelt ? 4 : 2, gespiegelt ? 1 : 3, gespiegelt ? 2 : 4};
            bogenlaengenmass(x[o[0]], y[o[0]], x[o[1]], y[o[1]], x[o[2]], y[o[2]], x[o[3]], y[o[3]]);
        } else if (typ == 14) {
            // Here only points 2 and 3 give directions. Point 1 is the centre and point 4 sets the
            // radius, so these two keep their places.
            const int o[4] = {1, gespiegelt ? 3 : 2, gespiegelt ? 2 : 3, 4};
            kreisbogenmass(x[o[0]], y[o[0]], x[o[1]], y[o[1]], x[o[2]], y[o[2]], x[o[3]], y[o[3]]);
        }
    }

    // Directions as the dimension drawer takes them: on the screen, not in
    // a turned coordinate system.
    static float richtung(double x1, double y1, double x2, double y2)
    {
        float w = 0;
        model::richtungswinkel_berechnen(w, x1, y1, x2, y2);
        return w;
    }
    // The pixel at distance r from m0 in direction w; 90 degrees points up the screen.
    QPoint strahl(QPoint m0, double r, float w) const
    {
        return QPoint(runden(m0.x() + r * model::kosinus_grad(w)), runden(m0.y() - r * model::sinus_grad(w)));
    }
    // The two legs of an angle dimension from its symbol point (x[4], y[4]),
    // as long as its symbol.
    void winkelmass(const double* x, const double* y, double laenge)
    {
        // The directions are measured at point 1, but the legs are drawn from point 4, so the
        // symbol can stand away from the measured corner.
        const float a1 = richtung(x[1], y[1], x[2], y[2]), a2 = richtung(x[1], y[1], x[3], y[3]);
        const int l = runden(laenge / pw.zoomfaktor);
        const QPoint m0 = pix(x[4], y[4]);
        for (float w : {a1, a2}) {
            const QPoint e = strahl(m0, l, w);
            c.bewegen_nach(m0.x(), m0.y());
            c.linie_nach(e.x(), e.y());
        }
    }
    // An arc about the pixel point m0 from angle a1 to a2 in 10-degree chords.
    void massbogen(QPoint m0, double r, float a1, float a2)
    {
        // Carries the arc over the zero direction: 300 to 60 becomes 300 to 420. Equal angles give
        // no full circle, only a point.
        if (a2 < a1) a2 += 360;
        const QPoint s = strahl(m0, r, a1);
        c.bewegen_nach(s.x(), s.y());
        for (float a = a1 + 10; a2 - 10 > a; a += 10) {
            const QPoint q = strahl(m0, r, a);
            c.linie_nach(q.x(), q.y());
        }
        const QPoint e = strahl(m0, r, a2);
        c.linie_nach(e.x(), e.y());
    }
    // Arc length: the arc about the meeting point of the lines 1-2 and 3-4
    // through point 4, and the two legs.
    void bogenlaengenmass(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4)
    {
        // The centre as the dimension drawer finds it, a half circle's too.
        double sx = 0, sy = 0;
        model::bogenmitte_berechnen(sx, sy, x1, y1, x2, y2, x3, y3, x4, y4);
        const float r = float(std::hypot(x4 - sx, y4 - sy));
        massbogen(pix(sx, sy), runden(r / pw.zoomfaktor), richtung(sx, sy, x1, y1), richtung(sx, sy, x3, y3));
        for (auto [ax, ay, bx, by] : {std::tuple{x1, y1, x2, y2}, std::tuple{x3, y3, x4, y4}}) {
            const QPoint a = pix(ax, ay), b = pix(bx, by);
            // A leg whose ends fall on one pixel is left out.
            if (a == b) continue;
            c.bewegen_nach(a.x(), a.y());
            c.linie_nach(b.x(), b.y());
        }
    }
    // Angle with arc: the arc about point 1 from its direction to point 2
    // to that to point 3, through point 4.
    void kreisbogenmass(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4)
    {
        const float r = float(std::hypot(x4 - x1, y4 - y1));
        massbogen(pix(x1, y1), runden(r / pw.zoomfaktor), richtung(x1, y1, x2, y2), richtung(x1, y1, x3, y3));
    }

    void element(int32_t, const model::tbogendaten& d, model::Tobjektart)
    {
        double mx = d.mx, my = d.my, rx = d.rx, ry = d.ry;
        float a0 = d.startwinkel, a1 = d.endwinkel, r = d.drehwinkel;
        if (m == Modus::drehen) {
            // Only the tilt changes, since start and end angles count from the arc's own axis. A
            // tilt of 30 turned by 90 gives 300.
            r = r + 360 - pw.drehwinkel;
            drehen(mx, my);
        } else if (m == Modus::spiegeln) {
            spiegeln(mx, my);
            // Reflecting a direction across an axis at phi gives twice phi minus the direction;
            // the two tests bring it back into a single turn.
            r = 2 * phi - r;
            if (r < 0) r += 360;
            if (r > 360) r -= 360;
            a0 = 360 - a0;
            a1 = 360 - a1;
            // Both angles move together, so the sweep is kept. 300 to 400 becomes 60 and -40, then
            // 420 and 320, and after the swap 320 to 420, still 100 degrees.
            if (a0 < 0 || a1 < 0) {
                a0 += 360;
                a1 += 360;
            }
            if (a0 > 720 || a1 > 720) {
                a0 -= 360;
                a1 -= 360;
            }
            // Negating the angles turned their order round; bogen needs the smaller one first.
            std::swap(a0, a1);
        } else if (m == Modus::skalieren) {
            skalieren(mx, my);
            rx *= pw.skalierfaktor_x;
            ry *= pw.skalierfaktor_y;
        }
        bogen(mx, my, rx, ry, a0, a1, r);
    }

    void element(int32_t p, const model::Tpolygondaten& d, model::Tobjektart art)
    {
        int32_t n = 0;
        if (art == model::art_spline) {
            model::splinepunkte_lesen(p, n);
            // The reader leaves world points in the same buffers that in_sicht fills with pixels,
            // hence the local copies. A negative count is treated as none.
            std::vector<double> x(size_t(std::max(n, 0))), y(size_t(std::max(n, 0)));
            for (int i = 1; i <= n; ++i) {
                x[size_t(i - 1)] = pw.polygonpunkte_x[i];
                y[size_t(i - 1)] = pw.polygonpunkte_y[i];
                transformieren(x[size_t(i - 1)], y[size_t(i - 1)]);
            }
            in_sicht(n, x.data(), y.data());
            kurve(n, 3, d.splinedefinition);
            return;
        }
        model::polygonpunkte_lesen(p, n);
        std::vector<QPoint> q;
        for (int i = 1; i <= n; ++i) {
            double x = pw.polygonpunkte_x[i], y = pw.polygonpunkte_y[i];
            transformieren(x, y);
            q.push_back(pix(x, y));
        }
        if (!q.empty()) {
            // Repeating the first point closes the outline, as polylinie gets an open list of
            // points. An empty polygon draws nothing.
            q.push_back(q.front());
            c.polylinie(q);
        }
    }

    void element(int32_t, const model::Tbezierdaten& d, model::Tobjektart)
    {
        double x[4] = {d.x0, d.x1, d.x2, d.x3}, y[4] = {d.y0, d.y1, d.y2, d.y3};
        for (int i = 0; i < 4; ++i) transformieren(x[i], y[i]);
        in_sicht(4, x, y);
        // Uses the B-spline branch with the four points as its control points, so buffer entries 1
        // to 5 are overwritten.
        kurve(4, 3, 0);
    }

    // Groups show through their members.
    void element(int32_t, const model::tgruppendaten&, model::Tobjektart) {}
};

} // namespace

void auswahl_vorschau_zeichnen(double dx, double dy)
{
    pickingwerte.vorschau_aktiv = 1;
    const auto beginn = std::chrono::steady_clock::now();
    platform::oberflaeche().auf_bildschirm_zeichnen([&](platform::Canvas& c) {
        c.stiftfarbe_setzen(0xFFFFFF);
        // While timing, the elements go through the same drawing calls with a pen that has no
        // effect, so the cost is measured without changing the screen.
        c.stiftmodus_setzen(pickingwerte.vorschau_zeitmessung ? platform::Stiftmodus::keine_wirkung
                                                    : platform::Stiftmodus::exklusiv_oder);
        c.pinselstil_setzen(platform::Pinselstil::hohl);
        c.stiftbreite_setzen(1);
        Vorschau v(c, dx, dy);
        const int32_t ende = std::min(pw.einfuegeposition, model::speicher.positionskapazitaet);
        // The search resumes behind the last hit and ends once it returns a position beyond ende.
        for (int32_t p = model::erste_ausgewaehlte(1, ende); p <= ende; p = model::erste_ausgewaehlte(p + 1, ende)) {
            if (model::auswahlmarke_lesen(p) != 1) continue;
            v.element(p);
            if (pickingwerte.vorschau_zeitmessung &&
                std::chrono::steady_clock::now() - beginn > std::chrono::milliseconds(150))
                break;
        }
    });
    pickingwerte.vorschau_aktiv = 0;
}

void auswahlrahmen_vorschau_zeichnen()
{
    platform::oberflaeche().auf_bildschirm_zeichnen([&](platform::Canvas& c) {
        c.stiftfarbe_setzen(0xFFFFFF);
        c.stiftmodus_setzen(platform::Stiftmodus::exklusiv_oder);
        c.pinselstil_setzen(platform::Pinselstil::hohl);
        c.stiftbreite_setzen(1);
        // No pixel offset here: a shift of the box is given in world units and added to its
        // corners below.
        Vorschau v(c, 0, 0);
        const auto& a = pw.auswahlrahmen;
        // The corners run around the box, so vieleck draws its sides and not its diagonals. They
        // are copies; the stored selection box stays unchanged.
        double x[4] = {a.min_x, a.max_x, a.max_x, a.min_x}, y[4] = {a.min_y, a.min_y, a.max_y, a.max_y};
        for (int i = 0; i < 4; ++i) {
            if (v.m == Modus::verschieben) {
                x[i] += pw.verschiebung_x;
                y[i] += pw.verschiebung_y;
            } else {
                v.transformieren(x[i], y[i]);
            }
        }
        v.vieleck(x, y, 4);
    });
}

} // namespace picking
