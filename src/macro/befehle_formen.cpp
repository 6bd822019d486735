// Shape keywords: rectangles of lines or one filled polygon, circles, arcs,
// pie segments and ellipses.

#include "macro/makrobefehle.h"
#include "macro/makrowerte.h"
#include "macro/makrozeichnen.h"
#include "model/attribute.h"
#include "model/berechnungen.h"
#include "model/einfuegen.h"
#include "model/elementzugriff.h"
#include "model/objektspeicher.h"
#include "model/programmwerte.h"

#include <QPointF>

namespace makro {

using model::pw;

namespace {

Tmakrozeichenwerte& z() { return makrozeichnen; }

// The opposite corner Q of a rectangle from the current point.
bool gegenecke_nehmen(const QString& kw, bool relativ, double& qx, double& qy)
{
    // False means too few operands, and the caller must then leave without drawing. The texts are
    // copied because the conversion needs them after the cells are removed.
    if (!genug(2, kw)) return false;
    const QString xt = wert(1), yt = wert(0);
    entfernen(2);
    if (relativ) {
        versatz_umrechnen(xt, yt, qx, qy);
        qx += z().makropunkt_x;
        qy += z().makropunkt_y;
    } else {
        punkt_umrechnen(xt, yt, qx, qy);
    }
    return true;
}

// The two other corners of the rectangle C-Q, aligned with the user coordinate system.
void ecken_berechnen(double cx, double cy, double qx, double qy, double& ax, double& ay, double& bx, double& by)
{
    // Unturned, the corners just exchange coordinates: C (0,0) and Q (4,3) give A (4,0) and B
    // (0,3).
    const float a = pw.koordinatendrehung;
    if (a == 0) {
        ax = qx;
        ay = cy;
        bx = cx;
        by = qy;
        return;
    }
    // A vector along the user's x axis; y is negative because world y grows downwards. The length
    // 100 has no effect on the result, as it only fixes the direction of the line.
    const double ux = 100 * model::kosinus_grad(a), uy = -100 * model::sinus_grad(a);
    // A is the foot of the perpendicular from Q on the axis through C, B the foot from C on the
    // parallel through Q. C, A, Q, B therefore run round the outline in order.
    model::lotfusspunkt_berechnen(ax, ay, cx, cy, cx + ux, cy + uy, qx, qy);
    model::lotfusspunkt_berechnen(bx, by, qx, qy, qx + ux, qy + uy, cx, cy);
}

// Draws four separate line elements. The corners are held in locals, and the current point ends on
// Q for BOX as well as RBOX.
template <bool relativ> void box(const QString& kw)
{
    double qx = 0, qy = 0;
    if (!gegenecke_nehmen(kw, relativ, qx, qy)) return;
    const double cx = z().makropunkt_x, cy = z().makropunkt_y;
    double ax = 0, ay = 0, bx = 0, by = 0;
    ecken_berechnen(cx, cy, qx, qy, ax, ay, bx, by);
    makrolinie(cx, cy, ax, ay);
    makrolinie(ax, ay, qx, qy);
    makrolinie(qx, qy, bx, by);
    makrolinie(bx, by, cx, cy);
    z().makropunkt_x = qx;
    z().makropunkt_y = qy;
}

template <bool relativ> void fbox(const QString& kw)
{
    double qx = 0, qy = 0;
    if (!gegenecke_nehmen(kw, relativ, qx, qy)) return;
    const double cx = z().makropunkt_x, cy = z().makropunkt_y;
    double ax = 0, ay = 0, bx = 0, by = 0;
    ecken_berechnen(cx, cy, qx, qy, ax, ay, bx, by);
    const QPointF ecken[] = {{cx, cy}, {ax, ay}, {qx, qy}, {bx, by}};
    model::Tattribute a = makroattribute(pw.flaechenfarbe);
    // The filled outline is the macro's own style, the user's stays his.
    a.linienstil = int16_t(-z().makrostrichart);
    const int32_t p = model::polygon_einfuegen(a, ecken, makrohintergrund(true));
    // RFBOX moves the current point to Q even when the polygon is refused below, whereas FBOX
    // leaves it at the first corner.
    if (relativ) {
        z().makropunkt_x = qx;
        z().makropunkt_y = qy;
    }
    // Position 0 means nothing was inserted, so there is nothing to colour, draw or remember.
    if (!p) return;
    flaechenattribute_setzen(p, z().makromuster);
    zeichnen_und_merken(p);
}

enum class Tbogenart { kreis, gefuellter_kreis, ellipse, gefuellte_ellipse, bogen, gegenbogen, torte };

// An arc element with its geometry and the attributes of its kind.
void bogen_anlegen(Tbogenart art, double mx, double my, double rx, double ry, float s, float e, float drehung)
{
    const bool gefuellt = art == Tbogenart::gefuellter_kreis || art == Tbogenart::gefuellte_ellipse;
    // A pie has an area too but is not in gefuellt, so its line style takes another path: it
    // negates the style from makroattribute, 3 becoming -3, while filled circles and ellipses use
    // makrostrichart.
    const bool mit_flaeche = gefuellt || art == Tbogenart::torte;
    model::Tattribute a = makroattribute(mit_flaeche ? pw.flaechenfarbe : pw.linienfarbe);
    if (gefuellt) a.linienstil = int16_t(-z().makrostrichart);
    if (art == Tbogenart::torte) a.linienstil = int16_t(-a.linienstil);
    // The door refuses a radius of 0, which a macro may draw: it gets a
    // stand-in, then the real geometry.
    const bool ohne_radius = rx == 0 || ry == 0;
    // One zero radius replaces both: radii 5 and 0 are inserted as 1 and 1, and bogen_setzen then
    // restores 5 and 0.
    const int32_t p = model::bogen_einfuegen(a, {mx, my}, ohne_radius ? 1 : rx, ohne_radius ? 1 : ry, s, e, drehung);
    if (!p) return;
    if (ohne_radius) model::bogen_setzen(p, mx, my, rx, ry, s, e, drehung);
    if (mit_flaeche) {
        flaechenattribute_setzen(p, z().makromuster);
    } else if (art != Tbogenart::bogen && art != Tbogenart::gegenbogen) {
        // CIRCLE and ELLIPSE clear the area attributes explicitly, and only ELLIPSE takes the
        // macro's border setting. ARC and ARCN skip this and keep what the insertion gave them.
        model::flaechenrand_setzen(p, art == Tbogenart::ellipse ? z().makrorand : 0);
        model::schraffurfarbe_setzen(p, 0);
        model::schraffurname_setzen(p, QString());
        model::texturparameter_setzen(p, 0, 0, 0);
        model::transparenz_setzen(p, z().makrotransparenz);
    }
    zeichnen_und_merken(p);
}

template <Tbogenart art> void kreis(const QString& kw)
{
    if (!genug(1, kw)) return;
    // Converted before the operand is removed, so a text that is no number fails with the stack
    // untouched. The circle lies round the current point, which does not move.
    const double r = laenge_umrechnen(zahl(0));
    entfernen(1);
    bogen_anlegen(art, z().makropunkt_x, z().makropunkt_y, r, r, 0, 360, 0);
}

template <Tbogenart art> void ellipse(const QString& kw)
{
    if (!genug(2, kw)) return;
    const double rx = laenge_umrechnen(zahl(1));
    const double ry = laenge_umrechnen(zahl(0));
    entfernen(2);
    // The rotation goes in as the ellipse's own angle because its two radii differ; a circle
    // passes 0.
    bogen_anlegen(art, z().makropunkt_x, z().makropunkt_y, rx, ry, 0, 360, pw.koordinatendrehung);
}

template <Tbogenart art> void bogen(const QString& kw)
{
    if (!genug(5, kw)) return;
    double mx = 0, my = 0;
    // From bottom to top the operands are centre x, centre y, radius, start angle and end angle.
    punkt_umrechnen(wert(4), wert(3), mx, my);
    const double r = laenge_umrechnen(zahl(2));
    // Angles are meant in the turned user system: 30 with a rotation of 45 is stored as 75. The
    // sum is not reduced to a full turn here.
    const float s = float(zahl(1) + pw.koordinatendrehung);
    const float e = float(zahl(0) + pw.koordinatendrehung);
    entfernen(5);
    // ARCN is the same element with its ends exchanged: 0 and 90 are stored as start 90 and end 0.
    if (art == Tbogenart::gegenbogen)
        bogen_anlegen(art, mx, my, r, r, e, s, 0);
    else
        bogen_anlegen(art, mx, my, r, r, s, e, 0);
}

} // namespace

// The variant is a template argument, so keywords sharing a body still register as plain functions
// with no state to carry.
void befehle_formen_eintragen()
{
    using B = Tbogenart;
    befehl_eintragen(QStringLiteral("BOX"), box<false>);
    befehl_eintragen(QStringLiteral("RBOX"), box<true>);
    befehl_eintragen(QStringLiteral("FBOX"), fbox<false>);
    befehl_eintragen(QStringLiteral("RFBOX"), fbox<true>);
    befehl_eintragen(QStringLiteral("CIRCLE"), kreis<B::kreis>);
    befehl_eintragen(QStringLiteral("FCIRCLE"), kreis<B::gefuellter_kreis>);
    befehl_eintragen(QStringLiteral("ELLIPSE"), ellipse<B::ellipse>);
    befehl_eintragen(QStringLiteral("FELLIPSE"), ellipse<B::gefuellte_ellipse>);
    befehl_eintragen(QStringLiteral("ARC"), bogen<B::bogen>);
    befehl_eintragen(QStringLiteral("ARCN"), bogen<B::gegenbogen>);
    befehl_eintragen(QStringLiteral("PIE"), bogen<B::torte>);
}

} // namespace makro
