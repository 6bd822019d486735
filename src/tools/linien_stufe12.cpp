// Line family: first and second point (hover preview, rubber band, clicks).

#include <cmath>

#include "model/berechnungen.h"
#include "model/elementzugriff.h"
#include "model/funktionen.h"
#include "model/objektspeicher.h"
#include "model/programmwerte.h"
#include "platform/canvas.h"
#include "platform/oberflaeche.h"
#include "platform/zahlen.h"
#include "render/boegen.h"
#include "render/kurven.h"
#include "tools/linien.h"
#include "tools/linien_intern.h"
#include "tools/werkzeugwerte.h"

namespace fnr = model::fnr;

namespace tools {

using model::pw;
using namespace linien_intern;

namespace {

int nr() { return pw.funktionsnummer; }
float drehung() { return pw.koordinatendrehung; }
// These functions tie the second point to an axis: einschraenken2 does it without rotation,
// achsfusspunkt with rotation.
bool achsfunktion(int f) { return f == fnr::linie_achsen || f == fnr::parallelogramm || f == fnr::konus || f == fnr::hilfslinie_horizontal || f == fnr::hilfslinie_vertikal; }

// Stage-2 values for the point V (Part of the move handler; the preview
// routine recomputes them from the preview position, so both draw alike).
void werte2(double vx, double vy)
{
    const double x1 = pw.klickpunkt1_x, y1 = pw.klickpunkt1_y;
    switch (nr()) {
    case fnr::kreis: case fnr::stern: case fnr::hilfskreis: case fnr::kreisbogen: case fnr::kreisbogen_uhrzeigersinn:
        // kreis_erzeugen and the preview both read the radius from pw, so radius, radius_x and
        // radius_y are kept equal for circles.
        pw.radius = std::hypot(vx - x1, vy - y1);
        pw.radius_x = pw.radius_y = pw.radius;
        break;
    case fnr::kreis_durchmesser:
        // The two points are the ends of a diameter, so the centre is halfway and the radius is
        // half their distance: (0, 0) and (6, 8) give centre (3, 4) and radius 5.
        pw.kreismittelpunkt_x = (x1 + vx) / 2;
        pw.kreismittelpunkt_y = (y1 + vy) / 2;
        pw.radius = std::hypot(vx - pw.kreismittelpunkt_x, vy - pw.kreismittelpunkt_y);
        pw.radius_x = pw.radius_y = pw.radius;
        break;
    case fnr::ellipse_rechteck:
        pw.kreismittelpunkt_x = (x1 + vx) / 2;
        pw.kreismittelpunkt_y = (y1 + vy) / 2;
        // The absolute value keeps the radii positive whichever way the box is dragged.
        pw.radius_x = std::abs(vx - pw.kreismittelpunkt_x);
        pw.radius_y = std::abs(vy - pw.kreismittelpunkt_y);
        break;
    case fnr::ellipse: case fnr::ellipsenbogen: case fnr::ellipsenbogen_uhrzeigersinn: {
        // k3 goes in with the current third point and is written back, because
        // ellipsenradien_setzen takes it along with the two points.
        Tpunkt k3{pw.klickpunkt3_x, pw.klickpunkt3_y};
        ellipsenradien_setzen(x1, y1, vx, vy, k3);
        pw.klickpunkt3_x = k3.x, pw.klickpunkt3_y = k3.y;
        break;
    }
    case fnr::vieleck: {
        const Tvieleck v = vieleck_berechnen(pw.eckenzahl, pw.vieleck_definition, x1, y1, vx, vy);
        pw.kreismittelpunkt_x = v.mitte.x;
        pw.kreismittelpunkt_y = v.mitte.y;
        pw.radius = pw.radius_x = pw.radius_y = v.radius;
        // The start angle and the step between corners are kept for figur2, which rebuilds the
        // corners from centre, radius and start angle.
        pw.bogenwinkel[0] = float(v.startwinkel);
        pw.bogenwinkel[1] = 360.0f / std::max<int>(1, pw.eckenzahl);
        break;
    }
    case fnr::linie_mittelpunkt:
        pw.klickpunkt3_x = 2 * x1 - vx;
        pw.klickpunkt3_y = 2 * y1 - vy;
        break;
    case fnr::polygonzug: case fnr::spline:
        // The collected points use slots 1 to polygonpunktanzahl, and the moving point goes into
        // the slot after them without raising the count. A plain spline with fewer than two
        // collected points skips this, as spline_figur then draws a straight line from
        // klickpunkt1.
        if (nr() == fnr::polygonzug || pw.mehrfachlinie_aktiv || pw.polygonpunktanzahl >= 2) {
            pw.polygonpunkte_x[pw.polygonpunktanzahl + 1] = vx;
            pw.polygonpunkte_y[pw.polygonpunktanzahl + 1] = vy;
        }
        break;
    default: break;
    }
}

void polylinie_figur(platform::Canvas& c)
{
    const int n = pw.polygonpunktanzahl;
    std::vector<Tpunkt> p;
    // Slot n + 1 holds the moving point, so werte2 must have stored it before this runs.
    for (int i = 1; i <= n + 1; ++i) p.push_back({pw.polygonpunkte_x[i], pw.polygonpunkte_y[i]});
    const bool mehrfach = pw.mehrfachlinie_aktiv != 0;
    // With n > 1 there are at least three points including the moving one, which is what parallele
    // needs to add a closing segment.
    const bool geschlossen = mehrfach && pw.mehrfachpolygonzug_geschlossen == 1 && n > 1;
    if (!mehrfach || pw.mehrfachlinien_darstellen[0]) {
        linienzug(c, p.data(), int(p.size()));
        if (geschlossen) strecke(c, p.back().x, p.back().y, p[0].x, p[0].y);
    }
    if (!mehrfach) return;
    for (int w = 1; w <= 5; ++w) {
        if (!pw.mehrfachlinien_darstellen[size_t(w)]) continue;
        const auto teile = parallele(p, geschlossen, mehrfachabstand(w));
        for (const auto& s : teile) strecke(c, s.a.x, s.a.y, s.b.x, s.b.y);
        // The start of the first trimmed segment is remembered for each shown parallel. It is a
        // mitred corner that depends on the closing segment, hence the restriction to closed
        // lines; teile can't be empty here because n > 1.
        if (geschlossen) {
            werkzeugwerte.mehrfachlinien_startpunkt_x[size_t(w)] = teile.front().a.x;
            werkzeugwerte.mehrfachlinien_startpunkt_y[size_t(w)] = teile.front().a.y;
        }
    }
}

void spline_figur(platform::Canvas& c, double vx, double vy)
{
    const int n = pw.polygonpunktanzahl;
    if (pw.mehrfachlinie_aktiv) return; // no control offers a multi-line spline
    if (n < 2) {
        strecke(c, pw.klickpunkt1_x, pw.klickpunkt1_y, vx, vy);
        return;
    }
    // The moving point is appended as a trial point and n + 1 points are drawn, while
    // polygonpunktanzahl stays as it is. The next move overwrites the same slot.
    pw.polygonpunkte_x[n + 1] = vx;
    pw.polygonpunkte_y[n + 1] = vy;
    pw.vorschaumodus = 1;
    render::spline_zeichnen(c, n + 1, 3, 1, 1, 0, QString(), 0, 0, 0, pw.splinemodus);
    pw.vorschaumodus = 0;
}

void bogenvorschau(platform::Canvas& c, double cx, double cy, double rx, double ry, float a, float e, float dreh)
{
    // The preview mode stays on after this call; figur2 switches it off at its end. A new caller
    // elsewhere would have to reset it.
    pw.vorschaumodus = 1;
    render::bogen_zeichnen(c, 1, cx, cy, rx, ry, a, e, dreh, 1, 0);
}

void rechteck47(platform::Canvas& c, double vx, double vy)
{
    const double x1 = pw.klickpunkt1_x, y1 = pw.klickpunkt1_y;
    if (drehung() == 0) {
        // The fifth point repeats the first to close the outline, and the corners match those that
        // rechteckecken returns for the click.
        const Tpunkt p[5] = {{vx, vy}, {vx, 2 * y1 - vy}, {2 * x1 - vx, 2 * y1 - vy}, {2 * x1 - vx, vy}, {vx, vy}};
        linienzug(c, p, 5);
        return;
    }
    Tpunkt k3, k4;
    achsecken(x1, y1, vx, vy, k3, k4);
    double ax = vx, ay = vy, bx = vx, by = vy;
    punkt_spiegeln(ax, ay, x1, y1, k3.x, k3.y);
    punkt_spiegeln(bx, by, x1, y1, k4.x, k4.y);
    // These fields hold the two mirrored corners here, whereas rechteckecken leaves the axis
    // points K3 and K4 in them. Code that reads them must know which of the two ran last.
    pw.klickpunkt3_x = ax, pw.klickpunkt3_y = ay;
    pw.klickpunkt4_x = bx, pw.klickpunkt4_y = by;
    const Tpunkt g{2 * x1 - vx, 2 * y1 - vy};
    const Tpunkt p[5] = {g, {ax, ay}, {vx, vy}, {bx, by}, g};
    linienzug(c, p, 5);
}

void kreuz(platform::Canvas& c, double ox, double oy, double vx, double vy)
{
    Tpunkt k3, k4;
    achsecken(ox, oy, vx, vy, k3, k4);
    pw.klickpunkt3_x = k3.x, pw.klickpunkt3_y = k3.y;
    pw.klickpunkt4_x = k4.x, pw.klickpunkt4_y = k4.y;
    // Each bar runs from its axis point to the mirror image of that point in O, so O is the middle
    // of both bars and V fixes their half lengths.
    strecke(c, k3.x, k3.y, 2 * ox - k3.x, 2 * oy - k3.y);
    strecke(c, k4.x, k4.y, 2 * ox - k4.x, 2 * oy - k4.y);
}

void figur2(platform::Canvas& c, double vx, double vy)
{
    // Circles, ellipses, regular polygons and polylines are drawn from values that werte2 has put
    // into pw, so it has to run first for the same point. The remaining figures are worked out
    // here from klickpunkt1 and V.
    const double x1 = pw.klickpunkt1_x, y1 = pw.klickpunkt1_y;
    const int f = nr();
    const float s = drehung();
    switch (f) {
    case fnr::linie:
        if (pw.mehrfachlinie_aktiv) {
            // Entry 0 is the line through the clicked points, and entries 1 to 5 are its
            // parallels, each with its own switch.
            if (pw.mehrfachlinien_darstellen[0]) strecke(c, x1, y1, vx, vy);
            float a = 0;
            model::winkel_im_koordinatensystem_berechnen(a, x1, y1, vx, vy);
            for (int w = 1; w <= 5; ++w) {
                if (!pw.mehrfachlinien_darstellen[size_t(w)]) continue;
                // The offset is at right angles to the line and the same for both ends.
                // mehrfachlinie_erzeugen uses the same formula, so the created lines land where
                // the preview showed them.
                const Tpunkt o = polar(0, 0, mehrfachabstand(w), double(a) + 90);
                // These fields are overwritten for each parallel, so after the loop they describe
                // the last one shown.
                pw.klickpunkt3_x = x1 + o.x, pw.klickpunkt3_y = y1 + o.y;
                pw.klickpunkt4_x = vx + o.x, pw.klickpunkt4_y = vy + o.y;
                strecke(c, pw.klickpunkt3_x, pw.klickpunkt3_y, pw.klickpunkt4_x, pw.klickpunkt4_y);
            }
        } else {
            strecke(c, x1, y1, vx, vy);
        }
        break;
    case fnr::bezierkurve: case fnr::koordinatensystem_drehen:
        strecke(c, x1, y1, vx, vy);
        break;
    case fnr::linie_achsen: case fnr::parallelogramm: case fnr::konus: case fnr::hilfslinie_horizontal: case fnr::hilfslinie_vertikal:
        // Without rotation einschraenken2 has already put V on an axis. With rotation it leaves V
        // alone, and the foot on the rotated axis is taken here.
        if (s == 0) {
            strecke(c, x1, y1, vx, vy);
        } else {
            const Tpunkt e = achsfusspunkt(f, x1, y1, vx, vy);
            strecke(c, x1, y1, e.x, e.y);
        }
        break;
    case fnr::hilfslinie:
        if (pw.hilfsgeraden == 1) {
            float a = 0;
            model::richtungswinkel_berechnen(a, x1, y1, vx, vy);
            pw.bogenwinkel[0] = a;
            // Two points 2000 away in opposite directions make a long line through the first
            // point, which is then cut to the area from (0, 0) to aufbaubreite and aufbauhoehe.
            // The cut changes klickpunkt3 and klickpunkt4, so the line is drawn from those fields
            // and not from k3 and k4.
            const Tpunkt k3 = polar(x1, y1, 2000, a), k4 = polar(x1, y1, 2000, double(a) + 180);
            pw.klickpunkt3_x = k3.x, pw.klickpunkt3_y = k3.y;
            pw.klickpunkt4_x = k4.x, pw.klickpunkt4_y = k4.y;
            model::linie_an_rahmen_abschneiden(pw.klickpunkt3_x, pw.klickpunkt3_y, 0, 0, pw.aufbaubreite,
                                               pw.aufbauhoehe, pw.klickpunkt4_x, pw.klickpunkt4_y);
            strecke(c, pw.klickpunkt3_x, pw.klickpunkt3_y, pw.klickpunkt4_x, pw.klickpunkt4_y);
        } else {
            strecke(c, x1, y1, vx, vy);
        }
        break;
    case fnr::polygonzug: polylinie_figur(c); break;
    case fnr::spline: spline_figur(c, vx, vy); break;
    case fnr::linie_mittelpunkt:
        pw.klickpunkt3_x = 2 * x1 - vx, pw.klickpunkt3_y = 2 * y1 - vy;
        strecke(c, vx, vy, pw.klickpunkt3_x, pw.klickpunkt3_y);
        break;
    case fnr::linienkreuz:
        if (s == 0) {
            // Without rotation klickpunkt3 is the point opposite V and not an axis point as in
            // kreuz.
            pw.klickpunkt3_x = 2 * x1 - vx, pw.klickpunkt3_y = 2 * y1 - vy;
            strecke(c, vx, y1, 2 * x1 - vx, y1);
            strecke(c, x1, vy, x1, 2 * y1 - vy);
        } else {
            kreuz(c, x1, y1, vx, vy);
        }
        break;
    case fnr::linienkreuz_diagonale: {
        // The cross fills the box between the two points, with its centre in the middle. For (0,
        // 0) and (10, 6) the bars are y = 3 from 0 to 10 and x = 5 from 0 to 6.
        const double mx = (x1 + vx) / 2, my = (y1 + vy) / 2;
        if (s == 0) {
            pw.klickpunkt3_x = mx, pw.klickpunkt3_y = my;
            strecke(c, x1, my, vx, my);
            strecke(c, mx, y1, mx, vy);
        } else {
            kreuz(c, mx, my, vx, vy);
        }
        break;
    }
    case fnr::rechteck:
        if (s == 0) {
            const Tpunkt p[5] = {{x1, y1}, {vx, y1}, {vx, vy}, {x1, vy}, {x1, y1}};
            linienzug(c, p, 5);
        } else {
            Tpunkt k3, k4;
            achsecken(x1, y1, vx, vy, k3, k4);
            pw.klickpunkt3_x = k3.x, pw.klickpunkt3_y = k3.y;
            pw.klickpunkt4_x = k4.x, pw.klickpunkt4_y = k4.y;
            const Tpunkt p[5] = {{x1, y1}, k3, {vx, vy}, k4, {x1, y1}};
            linienzug(c, p, 5);
        }
        break;
    case fnr::rechteck_mittelpunkt: rechteck47(c, vx, vy); break;
    case fnr::kreis: case fnr::stern: case fnr::hilfskreis: case fnr::kreisbogen: case fnr::kreisbogen_uhrzeigersinn:
        ellipse_kasten(c, x1, y1, pw.radius, pw.radius);
        break;
    case fnr::kreis_durchmesser:
        ellipse_kasten(c, pw.kreismittelpunkt_x, pw.kreismittelpunkt_y, pw.radius, pw.radius);
        break;
    case fnr::ellipse_rechteck:
        ellipse_kasten(c, pw.kreismittelpunkt_x, pw.kreismittelpunkt_y, pw.radius_x, pw.radius_y);
        break;
    case fnr::ellipse: case fnr::ellipsenbogen: case fnr::ellipsenbogen_uhrzeigersinn:
        // ellipse_kasten takes no angle, so with a rotated system the ellipse is drawn as a full
        // arc from 0 to 360 degrees that carries the rotation.
        if (s == 0)
            ellipse_kasten(c, x1, y1, pw.radius_x, pw.radius_y);
        else
            bogenvorschau(c, x1, y1, pw.radius_x, pw.radius_y, 0, 360, s);
        break;
    case fnr::vieleck: {
        // The loop runs to k = n inclusive, so the last point falls on the first and closes the
        // outline; a hexagon needs seven points. The lower limit of 1 prevents a division by zero
        // and matches vieleck_berechnen.
        const int n = std::max<int>(1, pw.eckenzahl);
        std::vector<Tpunkt> p;
        for (int k = 0; k <= n; ++k)
            p.push_back(polar(pw.kreismittelpunkt_x, pw.kreismittelpunkt_y, pw.radius,
                              double(pw.bogenwinkel[0]) + k * 360.0 / n));
        linienzug(c, p.data(), int(p.size()));
        break;
    }
    // Two points don't fix a circle yet, so at this stage the first one just gets a marker.
    case fnr::kreisbogen_3punkte: case fnr::kreis_3punkte: marker(c, x1, y1); break;
    default: break;
    }
    // This ends the preview mode that bogenvorschau switched on.
    pw.vorschaumodus = 0;
}

// The axis functions without rotation keep the second point on the nearer axis.
void einschraenken2(int x, int y, double& px, double& py)
{
    const int f = nr();
    // With a rotated system the point stays free here, and achsfusspunkt projects it when drawing
    // and creating.
    if (!achsfunktion(f) || drehung() != 0) return;
    if (f == fnr::hilfslinie_horizontal)
        py = pw.klickpunkt1_y;
    else if (f == fnr::hilfslinie_vertikal)
        px = pw.klickpunkt1_x;
    else if (std::abs(x - pw.klickpunkt1_x) > std::abs(y - pw.klickpunkt1_y))
        py = pw.klickpunkt1_y;
    else
        px = pw.klickpunkt1_x;
}

// Move handler and preview routine share this one description, so both apply the same values and
// figure.
constexpr Tstufe stufe2{.figur = figur2, .verlassen_vergisst_vorschau = true, .vorher = werte2, .einschraenken = einschraenken2};

void stufe1_zeichnen(double vx, double vy)
{
    fadenkreuz(vx, vy);
    const int f = nr();
    // A horizontal or vertical guide across the whole drawing needs one point, so its course can
    // already be shown before the first click.
    if (pw.hilfsgeraden == 1 && (f == fnr::hilfslinie_horizontal || f == fnr::hilfslinie_vertikal)) {
        // These are the same angles that achsrichtung gives for the two functions: the rotation
        // itself, or the rotation plus 90.
        const double a = drehung() + (f == fnr::hilfslinie_vertikal ? 90.0 : 0.0);
        // Twice the width is drawn to each side of the point, and the lower limit of 1 keeps the
        // length above zero.
        const double l = 2.0 * std::max(pw.aufbaubreite, 1);
        xor_zeichnen([&](platform::Canvas& c) {
            const Tpunkt a1 = polar(vx, vy, l, a + 180), a2 = polar(vx, vy, l, a);
            strecke(c, a1.x, a1.y, a2.x, a2.y);
        });
    }
}

// Guide line with pen 0 and the guide-line style.
int32_t hilfslinie_einfuegen(Tpunkt a, Tpunkt b)
{
    // The style number is a base of 60 or 50 plus the chosen style, so style 2 gives 62 with
    // hilfsgeraden at 1 and 52 otherwise. The guide circle in kreis_erzeugen uses the base 50 in
    // both cases.
    const int16_t stil = int16_t((pw.hilfsgeraden == 1 ? 60 : 50) + pw.hilfslinienstil);
    return linie_aus_ansicht(werkzeugattribute(pw.hilfslinienfarbe, 0, stil), a, b);
}

int32_t linie_mit_enden(Tpunkt a, Tpunkt b)
{
    const int32_t p = linie_aus_ansicht(werkzeugattribute(pw.linienfarbe), a, b);
    // The line ends are set after creation because they need the element's position; 0 means
    // nothing was created and is passed on to the caller.
    if (p) model::linienenden_setzen(p, pw.linienanfang, pw.linienende);
    return p;
}

void mehrfachlinie_erzeugen(Tpunkt p2)
{
    // Entry 0 takes over the current colour, pen and style, so the middle line looks like an
    // ordinary line.
    pw.mehrfachlinien_farbe[0] = int32_t(pw.linienfarbe);
    pw.mehrfachlinien_stift[0] = pw.aktueller_stift;
    // The stored style is unsigned, so a negative current style is saved as 0. The line itself is
    // created with the unclamped value, see stil below.
    pw.mehrfachlinien_stil[0] = uint8_t(std::max<int16_t>(pw.aktueller_linienstil, 0));
    const double x1 = pw.klickpunkt1_x, y1 = pw.klickpunkt1_y, x2 = p2.x, y2 = p2.y;
    float c = 0;
    model::winkel_im_koordinatensystem_berechnen(c, x1, y1, x2, y2);
    bool eine = false;
    for (int w = 0; w <= 5; ++w) {
        if (!pw.mehrfachlinien_darstellen[size_t(w)]) continue;
        // Entry 0 gets no offset. The others are moved at right angles to the line by their
        // distance in pixels.
        const Tpunkt o = w == 0 ? Tpunkt{} : polar(0, 0, mehrfachabstand(w), double(c) + 90);
        const int16_t stil = w == 0 ? pw.aktueller_linienstil : int16_t(pw.mehrfachlinien_stil[size_t(w)]);
        const auto a = werkzeugattribute(TColor(pw.mehrfachlinien_farbe[size_t(w)]), pw.mehrfachlinien_stift[size_t(w)], stil);
        const int32_t p = linie_aus_ansicht(a, {x1 + o.x, y1 + o.y}, {x2 + o.x, y2 + o.y});
        if (!p) continue;
        element_zeigen(p, false);
        // The marks are what gruppe_bilden turns into a group, so each created line has to be
        // marked before the call at the end.
        model::auswahlmarke_setzen(p, 1);
        eine = true;
    }
    // If no line was switched on or none could be created, there is nothing to group, and the
    // current selection is left alone.
    if (!eine) return;
    vorschau_loeschen_position();
    gruppe_bilden(true);
}

void zweipunktlinie(Tpunkt p2)
{
    const int f = nr();
    model::schritt_beginnen();
    // The free guide line is missing here on purpose of its direction: it keeps the clicked point,
    // while the axis functions move it to its foot on the rotated axis.
    if ((f == fnr::linie_achsen || f == fnr::hilfslinie_horizontal || f == fnr::hilfslinie_vertikal) && drehung() != 0) {
        p2 = achsfusspunkt(f, pw.klickpunkt1_x, pw.klickpunkt1_y, p2.x, p2.y);
        // klickpunkt2 follows the corrected point, so it agrees with the end of the created line.
        pw.klickpunkt2_x = p2.x, pw.klickpunkt2_y = p2.y;
    }
    const double x1 = pw.klickpunkt1_x, y1 = pw.klickpunkt1_y, x2 = p2.x, y2 = p2.y;
    int32_t p = 0;
    if (f == fnr::hilfslinie_horizontal || f == fnr::hilfslinie_vertikal || f == fnr::hilfslinie) {
        p = hilfslinie_einfuegen({x1, y1}, {x2, y2});
    } else if (f == fnr::linie && pw.mehrfachlinie_aktiv) {
        // The multi-line shows its elements itself; p stays 0, and the display call at the end is
        // skipped.
        mehrfachlinie_erzeugen(p2);
    } else {
        p = linie_mit_enden({x1, y1}, {x2, y2});
    }
    if (p) element_zeigen(p, true);
}

void koordinatensystem_drehen(Tpunkt p2)
{
    float a = 0;
    model::winkel_im_koordinatensystem_berechnen(a, pw.klickpunkt1_x, pw.klickpunkt1_y, p2.x, p2.y);
    // The angle is added to the existing rotation and doesn't replace it: 30 degrees plus a
    // measured 15 give 45. Rotation and grid angle are both set before the repaint, so it already
    // uses the new values.
    pw.koordinatendrehung += a;
    if (werkzeugwerte.raster_mitdrehen) pw.rasterwinkel = pw.koordinatendrehung;
    platform::oberflaeche().neu_zeichnen();
    platform::oberflaeche().koordinateneingabe_einrichten(0);
}

void kreuz_erzeugen(Tpunkt p2)
{
    const int f = nr();
    double x1 = pw.klickpunkt1_x, y1 = pw.klickpunkt1_y;
    const double x2 = p2.x, y2 = p2.y;
    Tpunkt a1, a2, b1, b2;
    if (drehung() == 0) {
        if (f == fnr::linienkreuz) {
            // For centre (10, 10) and corner (14, 13) the bars run from (14, 10) to (6, 10) and
            // from (10, 13) to (10, 7).
            a1 = {x2, y1}, a2 = {2 * x1 - x2, y1}, b1 = {x1, y2}, b2 = {x1, 2 * y1 - y2};
        } else {
            const double mx = (x1 + x2) / 2, my = (y1 + y2) / 2;
            a1 = {x1, my}, a2 = {x2, my}, b1 = {mx, y1}, b2 = {mx, y2};
        }
    } else {
        if (f == fnr::linienkreuz_diagonale) {
            // The centre replaces the first point, and from here on the diagonal cross is handled
            // like the centred one. klickpunkt1 moves too, so linien_klick2 copies the centre
            // afterwards.
            x1 = (x1 + x2) / 2, y1 = (y1 + y2) / 2;
            pw.klickpunkt1_x = x1, pw.klickpunkt1_y = y1;
        }
        Tpunkt k3, k4;
        achsecken(x1, y1, x2, y2, k3, k4);
        pw.klickpunkt3_x = k3.x, pw.klickpunkt3_y = k3.y;
        pw.klickpunkt4_x = k4.x, pw.klickpunkt4_y = k4.y;
        a1 = k3, a2 = {2 * x1 - k3.x, 2 * y1 - k3.y}, b1 = k4, b2 = {2 * x1 - k4.x, 2 * y1 - k4.y};
    }
    model::schritt_beginnen();
    // Both bars belong to the one step begun above, and each is shown separately, so one still
    // appears if the other can't be created.
    for (const auto& [a, b] : {std::pair{a1, a2}, std::pair{b1, b2}})
        if (const int32_t p = linie_mit_enden(a, b)) element_zeigen(p, true);
}

void kreis_erzeugen()
{
    const int f = nr();
    model::schritt_beginnen();
    int32_t p = 0;
    // Centre and radii come from pw and not from the click, so they must already be up to date for
    // the second point. m1 is the clicked centre, m the calculated one.
    const Tpunkt m1{pw.klickpunkt1_x, pw.klickpunkt1_y}, m{pw.kreismittelpunkt_x, pw.kreismittelpunkt_y};
    if (f == fnr::kreis || f == fnr::ellipse) {
        p = bogen_aus_ansicht(werkzeugattribute(pw.linienfarbe), m1, pw.radius_x, pw.radius_y, 0, 360, drehung());
    } else if (f == fnr::hilfskreis) {
        const auto a = werkzeugattribute(pw.hilfslinienfarbe, 0, int16_t(50 + pw.hilfslinienstil));
        p = bogen_aus_ansicht(a, m1, pw.radius_x, pw.radius_y, 0, 360, drehung());
    } else if (f == fnr::kreis_durchmesser) {
        p = bogen_aus_ansicht(werkzeugattribute(pw.linienfarbe), m, pw.radius, pw.radius, 0, 360, 0);
        // The calculated centre becomes the first point, as if the circle had been drawn from its
        // centre; linien_klick2 then copies this point.
        pw.klickpunkt1_x = m.x, pw.klickpunkt1_y = m.y;
        pw.radius_x = pw.radius_y = pw.radius;
    } else {
        // This branch takes the ellipse in a box. Its box follows the unrotated axes, as in the
        // preview, so the angle is 0.
        p = bogen_aus_ansicht(werkzeugattribute(pw.linienfarbe), m, pw.radius_x, pw.radius_y, 0, 360, 0);
    }
    if (p) element_zeigen(p, true);
}

void weiter_zu_stufe3(Tpunkt p2)
{
    const int f = nr();
    if (f == fnr::parallelogramm || f == fnr::konus) {
        // The sector rule of function 7 applies here also without rotation.
        const Tpunkt e = achsfusspunkt(fnr::linie_achsen, pw.klickpunkt1_x, pw.klickpunkt1_y, p2.x, p2.y);
        // The third stage thus starts from a base side that lies exactly on an axis, not from the
        // raw click.
        pw.klickpunkt2_x = e.x, pw.klickpunkt2_y = e.y;
    }
    if (f == fnr::bezierkurve) pw.vorschaumodus = 1;
    if (f == fnr::kreis_3punkte || f == fnr::stern || f == fnr::kreisbogen_3punkte || f == fnr::kreisbogen || f == fnr::ellipsenbogen || f == fnr::kreisbogen_uhrzeigersinn || f == fnr::ellipsenbogen_uhrzeigersinn) {
        // The third stage starts with radii that aren't negative, whatever sign they had before.
        pw.radius = std::abs(pw.radius);
        pw.radius_x = std::abs(pw.radius_x);
        pw.radius_y = std::abs(pw.radius_y);
    }
    weiter_zu_stufe(3);
}

} // namespace

void linien_vorschau1()
{
    if (!vorschau_zeichenbar()) return;
    // This draws at the stored preview position. The guide line is drawn in XOR, so repeating it
    // at the same place removes it; linien_bewegung1 relies on that.
    stufe1_zeichnen(pw.vorschaupunkt_x, pw.vorschaupunkt_y);
}

void linien_vorschau2() { stufe_vorschau(stufe2); }

void linien_bewegung1(int x, int y)
{
    werkzeugwerte.werkzeugmassstab = werkzeugmassstab_berechnen();
    // With the coordinate entry active, klickpunkt1 keeps its value and the mouse position is not
    // taken over.
    if (!pw.koordinateneingabe_aktiv) punkt_fangen(x, y, pw.klickpunkt1_x, pw.klickpunkt1_y);
    // The status line shows the point just taken, not the one before.
    platform::oberflaeche().koordinaten_anzeigen();
    // The old preview has to go first, while vorschaupunkt still holds its position;
    // vorschau_setzen replaces that at the end.
    if (vorschau_gesetzt()) linien_vorschau1();
    cursor_fangen();
    // Outside the drawing area the preview is forgotten and the cursor released, unless the entry
    // field for the first point has the focus. The old preview is already removed at this point,
    // so nothing is left behind.
    if (cursor_ausserhalb() && !platform::oberflaeche().erster_punkt_fokussiert()) {
        vorschau_loeschen_position();
        cursor_freigeben();
        return;
    }
    stufe1_zeichnen(pw.klickpunkt1_x, pw.klickpunkt1_y);
    // The position is recorded after drawing, so the next move knows what to remove.
    vorschau_setzen(pw.klickpunkt1_x, pw.klickpunkt1_y);
}

void linien_bewegung2(int x, int y)
{
    // The scale is refreshed before tracking because mehrfachabstand divides by it when the
    // parallels are drawn.
    werkzeugwerte.werkzeugmassstab = werkzeugmassstab_berechnen();
    stufe_verfolgen(stufe2, x, y, pw.klickpunkt2_x, pw.klickpunkt2_y);
}

void linien_klick1(const model::Tklick& k)
{
    werkzeugwerte.werkzeugmassstab = werkzeugmassstab_berechnen();
    cursor_freigeben();
    const double x1 = k.px, y1 = k.py;
    if (klick_annehmen(1, klickpunkt(k), linien_vorschau1)) {
        pw.klickstufe2 = 1;
        pw.klickstufe1 = 0;
        vorschau_loeschen_position();
        const int f = nr();
        // Splines and polylines start their point list with this click; later clicks are added
        // through punkt_sammeln.
        if (f == fnr::spline || f == fnr::polygonzug) punkte_beginnen({x1, y1});
        // A full horizontal or vertical guide is complete after one click. The second point, 100
        // further along the axis, just gives the direction, and the stages are set back so the
        // next click starts another guide.
        if ((f == fnr::hilfslinie_horizontal || f == fnr::hilfslinie_vertikal) && pw.hilfsgeraden == 1) {
            model::schritt_beginnen();
            const Tpunkt q = polar(x1, y1, 100, drehung() + (f == fnr::hilfslinie_vertikal ? 90.0 : 0.0));
            const int32_t p = hilfslinie_einfuegen({x1, y1}, q);
            pw.klickstufe1 = 1;
            pw.klickstufe2 = 0;
            if (p) element_zeigen(p, true);
        } else {
            cursor_fangen();
        }
    }
    // The copy is taken from the click itself, whether or not it was accepted.
    pw.klickpunkt1_kopie_x = x1;
    pw.klickpunkt1_kopie_y = y1;
}

void linien_klick2(const model::Tklick& k)
{
    werkzeugwerte.werkzeugmassstab = werkzeugmassstab_berechnen();
    const Tpunkt p2 = klickpunkt(k);
    // A second click exactly on the first point is ignored: there would be no direction and no
    // length. The tool stays in its second stage, and the copies below are left unchanged.
    if (p2.x == pw.klickpunkt1_x && p2.y == pw.klickpunkt1_y) return;
    const int f = nr();
    // The rotation takes its second point from the click even with the entry panel.
    if (klick_annehmen(2, p2, linien_vorschau2, f != fnr::koordinatensystem_drehen)) {
        // The return to the first stage is set before the switch, so weiter_zu_stufe3 and
        // punkt_sammeln run after it.
        pw.klickstufe2 = 0;
        pw.klickstufe1 = 1;
        switch (f) {
        case fnr::linie: case fnr::linie_achsen: case fnr::hilfslinie_horizontal: case fnr::hilfslinie_vertikal: case fnr::hilfslinie: zweipunktlinie(p2); break;
        case fnr::koordinatensystem_drehen: koordinatensystem_drehen(p2); break;
        case fnr::polygonzug: case fnr::spline: punkt_sammeln(p2); break;
        case fnr::linie_mittelpunkt:
            model::schritt_beginnen();
            // The first click is the middle of the line, so the other end is p2 mirrored in it:
            // middle (10, 10) and p2 (14, 13) give (6, 7).
            pw.klickpunkt3_x = 2 * pw.klickpunkt1_x - p2.x;
            pw.klickpunkt3_y = 2 * pw.klickpunkt1_y - p2.y;
            if (const int32_t p = linie_mit_enden(p2, {pw.klickpunkt3_x, pw.klickpunkt3_y})) element_zeigen(p, true);
            break;
        case fnr::linienkreuz: case fnr::linienkreuz_diagonale: kreuz_erzeugen(p2); break;
        case fnr::rechteck: case fnr::rechteck_mittelpunkt:
            umriss_erzeugen(rechteckecken(f == fnr::rechteck_mittelpunkt, pw.klickpunkt1_x, pw.klickpunkt1_y, p2.x, p2.y));
            break;
        case fnr::vieleck:
            umriss_erzeugen(vieleckecken(pw.eckenzahl, pw.vieleck_definition, pw.klickpunkt1_x, pw.klickpunkt1_y, p2.x,
                                         p2.y));
            break;
        case fnr::kreis: case fnr::ellipse: case fnr::hilfskreis: case fnr::kreis_durchmesser: case fnr::ellipse_rechteck: kreis_erzeugen(); break;
        case fnr::kreisbogen: case fnr::ellipsenbogen: case fnr::bezierkurve: case fnr::kreisbogen_uhrzeigersinn: case fnr::ellipsenbogen_uhrzeigersinn: case fnr::kreisbogen_3punkte: case fnr::kreis_3punkte: case fnr::parallelogramm: case fnr::konus: case fnr::stern:
            weiter_zu_stufe3(p2);
            break;
        default: break;
        }
    }
    // This reads klickpunkt1 after the figure was created, so it picks up the centre that
    // kreuz_erzeugen or kreis_erzeugen may have put there.
    pw.klickpunkt1_kopie_x = pw.klickpunkt1_x;
    pw.klickpunkt1_kopie_y = pw.klickpunkt1_y;
}

} // namespace tools
