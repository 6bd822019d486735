/*
 * Draws the sheet's inner frame with its fold marks and the origin symbol on a canvas, placing
 * them from the shared view state in pw. World positions pass through pixel_x and pixel_y and are
 * rounded to whole pixels. Both drawing functions set their own pen, mode and brush;
 * nullpunkt_zeichnen ends in the XOR state, whereas blattrahmen_zeichnen leaves copy mode and its
 * own pen width behind.
 */
#include "layers_views_print/flaechenzeichen.h"

#include "layers_views_print/ansicht.h"
#include "model/berechnungen.h"
#include "model/programmwerte.h"
#include "platform/canvas.h"
#include "platform/farbe.h"
#include "platform/zahlen.h"

#include <QPoint>
#include <algorithm>
#include <cmath>

namespace druck {

using model::pw;
using platform::Canvas;
using platform::Pinselstil;
using platform::Stiftmodus;
using platform::Stiftstil;
using platform::runden;

namespace {

int px_x(double welt) { return runden(pixel_x(welt)); }
int px_y(double welt) { return runden(pixel_y(welt)); }

void linie(Canvas& c, int x1, int y1, int x2, int y2)
{
    c.bewegen_nach(x1, y1);
    c.linie_nach(x2, y2);
}

} // namespace

std::vector<double> faltmarken(int laenge)
{
    const double w = laenge;
    if (laenge >= 320 && laenge <= 429) return {125, 230};
    if (laenge >= 431 && laenge <= 609) return {210, 402};
    // The last value halves the gap before the final fold, so callers must not expect ascending
    // order: 841 gives 210, 400, 651, 525.5.
    if (laenge >= 610 && laenge <= 949) return {210, 400, w - 190, (400 + w - 190) / 2};
    if (laenge >= 950 && laenge <= 1329) return {210, 400, 590, 780, w - 190, (780 + w - 190) / 2};
    return {};
}

// In XOR mode, drawing the same figure a second time removes it again. The pen colour is left as
// it was.
void xor_zustand(Canvas& c)
{
    c.stiftmodus_setzen(Stiftmodus::exklusiv_oder);
    c.stiftstil_setzen(Stiftstil::durchgezogen);
    c.pinselstil_setzen(Pinselstil::hohl);
    c.stiftbreite_setzen(1);
}

void blattrahmen_zeichnen(Canvas& c)
{
    c.stift_setzen(platform::clSchwarz, std::max(1, runden(0.25 / pw.zoomfaktor)));
    c.stiftmodus_setzen(Stiftmodus::kopieren);
    c.pinselstil_setzen(Pinselstil::hohl);
    const double x0 = pw.blatt_x, y0 = pw.blatt_y;
    const double x1 = pw.blatt_x + pw.blattbreite, y1 = pw.blatt_y + pw.blatthoehe;
    const bool klein = pw.blattbreite < 300 && pw.blatthoehe < 300;
    const bool quer = pw.blattbreite > pw.blatthoehe;
    const bool heftrand = (klein && pw.blatthoehe <= pw.blattbreite) ? pw.heftrand_links != 0 : false;
    // True when one or all three of the flags hold; the wide margin is then on the left, otherwise
    // on top. A 210 x 297 sheet is only small: left. A 420 x 594 sheet has none: top.
    if (quer ^ klein ^ heftrand)
        c.rechteck(px_x(x0 + 20), px_y(y0 + 5), px_x(x1 - 5), px_y(y1 - 5));
    else
        c.rechteck(px_x(x0 + 5), px_y(y0 + 20), px_x(x1 - 5), px_y(y1 - 5));
    auto strich = [&](double ax, double ay, double bx, double by) { linie(c, px_x(ax), px_y(ay), px_x(bx), px_y(by)); };
    if (pw.blatthoehe < pw.blattbreite) {
        for (double d : faltmarken(pw.blattbreite)) {
            strich(x0 + d, y0, x0 + d, y0 + 5);
            strich(x0 + d, y1, x0 + d, y1 - 5);
        }
        // Counted from the bottom edge: a height of 841 folds 544 and 247 below the top. Sheets
        // this high are never small, so the frame starts 20 mm in and the left stroke just reaches
        // it.
        if (pw.blatthoehe > 300)
            for (double y = y1 - 297; y > y0; y -= 297) {
                strich(x0, y, x0 + 20, y);
                strich(x1, y, x1 - 5, y);
            }
    } else if (pw.blattbreite < pw.blatthoehe) {
        for (double d : faltmarken(pw.blatthoehe)) {
            strich(x0, y0 + d, x0 + 5, y0 + d);
            strich(x1, y0 + d, x1 - 5, y0 + d);
        }
        if (pw.blattbreite > 300)
            for (double x = x1 - 297; x > x0; x -= 297) {
                strich(x, y0, x, y0 + 20);
                strich(x, y1, x, y1 - 5);
            }
    }
}

void nullpunkt_zeichnen(Canvas& c)
{
    // Zoomed far in, the origin may lie billions of pixels away: nothing of
    // the mark (45 pixels about it) shows, and its pixels would not fit.
    const double x = pixel_x(pw.nullpunkt_x), y = pixel_y(pw.nullpunkt_y);
    // Written as a negated comparison so that a NaN position returns here too, before it is
    // rounded.
    if (!(std::fabs(x) <= 1e8 && std::fabs(y) <= 1e8)) return;
    const int ox = runden(x);
    const int oy = runden(y);
    const double a = pw.koordinatendrehung;
    c.stift_setzen(platform::clSchwarz, 1);
    c.stiftmodus_setzen(Stiftmodus::kopieren);
    c.pinselstil_setzen(Pinselstil::hohl);
    linie(c, ox - 10, oy, ox + 11, oy);
    linie(c, ox, oy - 10, ox, oy + 11);
    c.ellipse(ox - 6, oy - 6, ox + 7, oy + 7);
    // richtung runs counterclockwise in degrees, hence the minus for y, which grows downward. t
    // must be richtung - 90, so that (bx, by) lies 10 pixels behind the tip. For richtung 0 the
    // tip is at ox + 30 and the base corners at ox + 20, 5 pixels above and below the axis.
    auto achse = [&](double richtung, double t) {
        const int sx = runden(ox + 30 * model::kosinus_grad(float(richtung)));
        const int sy = runden(oy - 30 * model::sinus_grad(float(richtung)));
        linie(c, ox, oy, sx, sy);
        const double bx = sx + 10 * model::sinus_grad(float(t)), by = sy + 10 * model::kosinus_grad(float(t));
        const QPoint spitze[3] = {
            QPoint(runden(bx + 5 * model::sinus_grad(float(t + 90))), runden(by + 5 * model::kosinus_grad(float(t + 90)))),
            QPoint(sx, sy),
            QPoint(runden(bx + 5 * model::sinus_grad(float(t + 270))),
                   runden(by + 5 * model::kosinus_grad(float(t + 270)))),
        };
        c.pinsel_setzen(platform::clSchwarz, Pinselstil::voll);
        c.polygon(spitze, 3);
        c.pinselstil_setzen(Pinselstil::hohl);
    };
    achse(a, a - 90);
    achse(a + 90, a);
    xor_zustand(c);
}

} // namespace druck
