// Path keywords: the current point, lines, polygons, areas, splines and curves.

#include "macro/makrobefehle.h"
#include "macro/makrowerte.h"
#include "macro/makrozeichnen.h"
#include "model/einfuegen.h"
#include "model/programmwerte.h"

#include <QPointF>
#include <span>
#include <vector>

namespace makro {

using model::pw;

namespace {

// Gives access to the shared makrozeichnen, so whatever a keyword writes through it outlasts the
// keyword and is seen by the next one.
Tmakrozeichenwerte& z() { return makrozeichnen; }

// Takes the top pair (x below y) and converts it.
void paar_nehmen(bool relativ, double& x, double& y)
{
    // Both texts are copied before entfernen drops them. For "10 20 MOVETO" wert(1) is "10" and
    // wert(0), the top, is "20".
    const QString xt = wert(1), yt = wert(0);
    entfernen(2);
    if (relativ)
        versatz_umrechnen(xt, yt, x, y);
    else
        punkt_umrechnen(xt, yt, x, y);
}

enum class Tlistenart { polylinie, flaeche, spline, gefuellter_spline };

// The element of the vertices with the attributes of its kind; all the
// common steps.
void listenelement_anlegen(Tlistenart art, std::span<const QPointF> punkte)
{
    const bool gefuellt = art == Tlistenart::flaeche || art == Tlistenart::gefuellter_spline;
    // Colour and filling follow different tests: a gefuellter_spline is filled but keeps the line
    // colour, while a flaeche takes the area colour.
    model::Tattribute a = makroattribute(art == Tlistenart::flaeche ? pw.flaechenfarbe : pw.linienfarbe);
    // The filled outline is the macro's own style, the user's stays his.
    if (gefuellt) a.linienstil = int16_t(-z().makrostrichart);
    const bool polygon = art == Tlistenart::polylinie || art == Tlistenart::flaeche;
    const int32_t p = polygon ? model::polygon_einfuegen(a, punkte, makrohintergrund(true))
                              : model::spline_einfuegen(a, punkte, makrohintergrund(false));
    // A result of 0 means no element was made, so there is nothing to fill or draw.
    if (!p) return;
    // The pattern goes in before zeichnen_und_merken, so the element is drawn with it. The
    // unfilled kinds pass an empty pattern name.
    flaechenattribute_setzen(p, gefuellt ? z().makromuster : QString());
    zeichnen_und_merken(p);
}

// "POLYLINE" family: n, then n pairs from the top down (the first pair taken
// is vertex 1). False when the list was refused or incomplete.
bool punktliste_nehmen(const QString& kw, bool relativ, std::vector<QPointF>& punkte)
{
    if (!genug(1, kw)) return false;
    const int32_t n = ganzzahl(0);
    entfernen(1);
    // A polygon holds 32767 vertices of a 16-bit count.
    if (n < 0 || n > 32767) {
        qdfehler(5, kw);
        return false;
    }
    // For "5 6 1 2 2 POLYLINE" the count 2 is taken first, then (1, 2) becomes vertex 1 and (5, 6)
    // vertex 2.
    for (int k = 1; k <= n; ++k) {
        // The height is tested before each pair, not once for the whole list. A list that is too
        // short therefore fails part way, after its earlier pairs have left the stack and, in the
        // relative form, have moved the current point.
        if (makrowerte.stapelhoehe < 2) {
            qdfehler(1, kw);
            return false;
        }
        double x = 0, y = 0;
        paar_nehmen(relativ, x, y);
        // Each offset counts from the vertex before it. From (10, 10) the converted offsets (5, 0)
        // and (0, 5) give the vertices (15, 10) and (15, 15); the starting point itself is no
        // vertex. The absolute form leaves the current point alone.
        if (relativ) {
            z().makropunkt_x += x;
            z().makropunkt_y += y;
            x = z().makropunkt_x;
            y = z().makropunkt_y;
        }
        punkte.emplace_back(x, y);
    }
    // A list without vertices makes no element.
    return n > 0;
}

template <Tlistenart art, bool relativ> void punktliste(const QString& kw)
{
    std::vector<QPointF> punkte;
    if (punktliste_nehmen(kw, relativ, punkte)) listenelement_anlegen(art, punkte);
}

// Makes an element of three points: the current point and the two pairs from the stack. Unlike the
// list keywords, the curve has the current point as its first vertex.
template <Tlistenart art, bool relativ> void kurve(const QString& kw)
{
    if (!genug(4, kw)) return;
    const QString x1 = wert(3), y1 = wert(2), x2 = wert(1), y2 = wert(0);
    entfernen(4);
    double ax = 0, ay = 0, bx = 0, by = 0;
    if (relativ) {
        versatz_umrechnen(x1, y1, ax, ay);
        versatz_umrechnen(x2, y2, bx, by);
    } else {
        punkt_umrechnen(x1, y1, ax, ay);
        punkt_umrechnen(x2, y2, bx, by);
    }
    const QPointF von(z().makropunkt_x, z().makropunkt_y);
    // The second offset counts from the first new point, so ax and ay must be complete before bx
    // and by use them. From (10, 10) the offsets (5, 0) and (0, 5) lead to (15, 10) and (15, 15).
    if (relativ) {
        ax += z().makropunkt_x;
        ay += z().makropunkt_y;
        bx += ax;
        by += ay;
    }
    const QPointF punkte[] = {von, {ax, ay}, {bx, by}};
    // von already holds the old point, so the current point can move here. It moves even if the
    // insertion then yields no element.
    z().makropunkt_x = bx;
    z().makropunkt_y = by;
    listenelement_anlegen(art, punkte);
}

void moveto(const QString& kw)
{
    if (!genug(2, kw)) return;
    double x = 0, y = 0;
    paar_nehmen(false, x, y);
    // The start of the path moves along with the current point, as CLOSEPATH draws back to it.
    z().makropunkt_x = z().pfadanfang_x = x;
    z().makropunkt_y = z().pfadanfang_y = y;
}

void rmoveto(const QString& kw)
{
    if (!genug(2, kw)) return;
    double dx = 0, dy = 0;
    paar_nehmen(true, dx, dy);
    z().makropunkt_x = z().pfadanfang_x = z().makropunkt_x + dx;
    z().makropunkt_y = z().pfadanfang_y = z().makropunkt_y + dy;
}

void linie_nach(double x, double y)
{
    // The line needs the old current point, so the point moves after the drawing.
    makrolinie(z().makropunkt_x, z().makropunkt_y, x, y);
    z().makropunkt_x = x;
    z().makropunkt_y = y;
}

void lineto(const QString& kw)
{
    if (!genug(2, kw)) return;
    double x = 0, y = 0;
    paar_nehmen(false, x, y);
    linie_nach(x, y);
}

void rlineto(const QString& kw)
{
    if (!genug(2, kw)) return;
    double dx = 0, dy = 0;
    paar_nehmen(true, dx, dy);
    linie_nach(z().makropunkt_x + dx, z().makropunkt_y + dy);
}

// Closing is an ordinary line; afterwards the current point lies on the path start again.
void closepath(const QString&) { linie_nach(z().pfadanfang_x, z().pfadanfang_y); }

} // namespace

void befehle_zeichnen_eintragen()
{
    using A = Tlistenart;
    befehl_eintragen(QStringLiteral("MOVETO"), moveto);
    befehl_eintragen(QStringLiteral("RMOVETO"), rmoveto);
    befehl_eintragen(QStringLiteral("LINETO"), lineto);
    befehl_eintragen(QStringLiteral("RLINETO"), rlineto);
    befehl_eintragen(QStringLiteral("CLOSEPATH"), closepath);
    // In the names below a leading R selects the relative form and an F the filled spline. The
    // template arguments give each keyword its own handler.
    befehl_eintragen(QStringLiteral("POLYLINE"), punktliste<A::polylinie, false>);
    befehl_eintragen(QStringLiteral("RPOLYLINE"), punktliste<A::polylinie, true>);
    befehl_eintragen(QStringLiteral("AREA"), punktliste<A::flaeche, false>);
    befehl_eintragen(QStringLiteral("RAREA"), punktliste<A::flaeche, true>);
    befehl_eintragen(QStringLiteral("SPLINE"), punktliste<A::spline, false>);
    befehl_eintragen(QStringLiteral("RSPLINE"), punktliste<A::spline, true>);
    befehl_eintragen(QStringLiteral("FSPLINE"), punktliste<A::gefuellter_spline, false>);
    befehl_eintragen(QStringLiteral("RFSPLINE"), punktliste<A::gefuellter_spline, true>);
    befehl_eintragen(QStringLiteral("CURVETO"), kurve<A::spline, false>);
    befehl_eintragen(QStringLiteral("RCURVETO"), kurve<A::spline, true>);
    befehl_eintragen(QStringLiteral("FCURVETO"), kurve<A::gefuellter_spline, false>);
    befehl_eintragen(QStringLiteral("RFCURVETO"), kurve<A::gefuellter_spline, true>);
}

} // namespace makro
