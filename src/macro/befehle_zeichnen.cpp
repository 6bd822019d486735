// Path keywords: the current point, lines, polygons, areas, splines and curves.

#include "macro/makrobefehle.h"
#include "macro/makrowerte.h"
#include "macro/makrozeichnen.h"
#include "model/objektspeicher.h"
#include "model/programmwerte.h"

namespace makro {

using model::pw;

namespace {

Tmakrozeichenwerte& z() { return makrozeichnen; }

// Takes the top pair (x below y) and converts it.
void paar_nehmen(bool relativ, double& x, double& y)
{
    const QString xt = wert(1), yt = wert(0);
    entfernen(2);
    if (relativ)
        versatz_umrechnen(xt, yt, x, y);
    else
        punkt_umrechnen(xt, yt, x, y);
}

void vertex_setzen(int k, double wx, double wy)
{
    pw.polygonpunkte_x[k] = ansicht_x(wx);
    pw.polygonpunkte_y[k] = ansicht_y(wy);
}

enum class Tlistenart { polylinie, flaeche, spline, gefuellter_spline };

// The element of the vertex buffers (polygonpunktanzahl points) with the
// attributes of its kind; all the common steps.
void listenelement_anlegen(Tlistenart art)
{
    schritt_sicherstellen();
    const bool gefuellt = art == Tlistenart::flaeche || art == Tlistenart::gefuellter_spline;
    const int16_t stil = pw.aktueller_linienstil;
    if (gefuellt) pw.aktueller_linienstil = int16_t(-z().makrostrichart);
    bool ok = false;
    switch (art) {
    case Tlistenart::polylinie: ok = model::polygon_hinzufuegen(pw.linienfarbe); break;
    case Tlistenart::flaeche: ok = model::polygon_hinzufuegen(pw.flaechenfarbe); break;
    case Tlistenart::spline:
    case Tlistenart::gefuellter_spline: ok = model::spline_hinzufuegen(pw.linienfarbe); break;
    }
    // The user's line style comes back: the filled outline is the macro's own.
    pw.aktueller_linienstil = stil;
    if (!ok) return;
    undo_stempeln();
    flaechenattribute_setzen(gefuellt ? z().makromuster : QString());
    zeichnen_und_merken();
}

// "POLYLINE" family: n, then n pairs from the top down (the first pair taken
// is vertex 1). False when the list was refused or incomplete.
bool punktliste_nehmen(const QString& kw, bool relativ)
{
    if (!genug(1, kw)) return false;
    const int32_t n = ganzzahl(0);
    entfernen(1);
    // The buffers hold 32767 vertices of a 16-bit count.
    if (n < 0 || n > 32767) {
        qdfehler(5, kw);
        return false;
    }
    for (int k = 1; k <= n; ++k) {
        if (makrowerte.stapelhoehe < 2) {
            qdfehler(1, kw);
            return false;
        }
        double x = 0, y = 0;
        paar_nehmen(relativ, x, y);
        if (relativ) {
            z().makropunkt_x += x;
            z().makropunkt_y += y;
            x = z().makropunkt_x;
            y = z().makropunkt_y;
        }
        vertex_setzen(k, x, y);
    }
    pw.polygonpunktanzahl = n;
    // A list without vertices makes no element.
    return n > 0;
}

template <Tlistenart art, bool relativ> void punktliste(const QString& kw)
{
    if (punktliste_nehmen(kw, relativ)) listenelement_anlegen(art);
}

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
    vertex_setzen(1, z().makropunkt_x, z().makropunkt_y);
    if (relativ) {
        ax += z().makropunkt_x;
        ay += z().makropunkt_y;
        bx += ax;
        by += ay;
    }
    vertex_setzen(2, ax, ay);
    vertex_setzen(3, bx, by);
    pw.polygonpunktanzahl = 3;
    z().makropunkt_x = bx;
    z().makropunkt_y = by;
    listenelement_anlegen(art);
}

void moveto(const QString& kw)
{
    if (!genug(2, kw)) return;
    double x = 0, y = 0;
    paar_nehmen(false, x, y);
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
