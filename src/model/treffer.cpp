#include <cstdio>
#include "model/treffer.h"

#include <QPolygon>
#include <QRegion>
#include <QSizeF>
#include <algorithm>
#include <cmath>
#include <numbers>
#include <limits>
#include <functional>
#include <vector>

#include "model/anschluesse.h"
#include "model/auswahl.h"
#include "model/bemassung.h"
#include "model/bemassungsreichweite.h"
#include "model/bemassungstext.h"
#include "model/berechnungen.h"
#include "model/datensatzbesuch.h"
#include "model/elementzugriff.h"
#include "model/funktionen.h"
#include "model/gruppen.h"
#include "model/kurve.h"
#include "model/laengentext.h"
#include "model/modellwerte.h"
#include "model/objektspeicher.h"
#include "model/programmwerte.h"
#include "model/raumindex.h"
#include "model/waehlbar.h"
#include "platform/oberflaeche.h"
#include "platform/waechter.h"
#include "platform/zahlen.h"

namespace model {

namespace {

using platform::runden;

bool aktuell(int32_t p)
{
    const int8_t s = undoschritt_lesen(p);
    return s > 0 && s <= pw.undoschritt;
}

double radius() { return double(pw.fangradius); }

// Copies points into polygonpunkte 1..n.
void punkte_setzen(const std::vector<std::pair<double, double>>& punkte)
{
    int32_t i = 0;
    for (auto [x, y] : punkte) {
        ++i;
        pw.polygonpunkte_x[i] = x;
        pw.polygonpunkte_y[i] = y;
    }
    pw.polygonpunktanzahl = i;
}

bool im_polygon(const std::vector<std::pair<double, double>>& punkte, int32_t x, int32_t y)
{
    punkte_setzen(punkte);
    return punkt_im_polygon_pruefen(uint16_t(std::min<size_t>(punkte.size(), 65535)), x, y);
}

// The hit tests of one element. Each hit is reported with its distance (an
// area hit as r / 2) and whether the list may take it; `listen` false marks
// the parts that only compete for the best.
struct Tpruefung {
    int32_t x = 0, y = 0;
    // Absolute pixels (world / zoom) instead of view pixels.
    bool absolut = false;
    // Single-element test: segment hits only below r, no list, no early end.
    bool einzeln = false;
    // Adding dimensions up: type 2 dimensions drawn with crosses are not hit.
    bool masse_addieren = false;
    // art: 0 segment, 1 line element, 2 area.
    std::function<void(double d, bool listen, int art)> treffer;
    std::function<bool()> ist_bester; // the element just became the best candidate

    double sx(double w) const { return absolut ? runden(w / pw.zoomfaktor) : sicht_x(w); }
    double sy(double w) const { return absolut ? runden(w / pw.zoomfaktor) : sicht_y(w); }

    bool strecke(double x1, double y1, double x2, double y2, bool listen = true, bool linie = false)
    {
        if (!strecke_treffer_pruefen(x, y, sx(x1), sy(y1), sx(x2), sy(y2))) return false;
        if (einzeln && !(modellwerte.trefferabstand < radius())) return false;
        treffer(modellwerte.trefferabstand, listen, linie ? 1 : 0);
        return true;
    }
    bool flaeche(const std::vector<std::pair<double, double>>& punkte, bool listen = true)
    {
        int32_t px = x, py = y;
        if (absolut) {
            // The inside test works in view pixels.
            px = x - runden(pw.versatz_x / pw.zoomfaktor);
            py = y - runden(pw.versatz_y / pw.zoomfaktor);
        }
        if (!im_polygon(punkte, px, py)) return false;
        treffer(radius() / 2, listen, 2);
        return true;
    }
};

using Punkte = std::vector<std::pair<double, double>>;

Punkte bogenpolygon(double mx, double my, double rx, double ry, float a, float e, float rho, double schritt,
                    bool mit_mitte)
{
    Punkte p;
    if (mit_mitte) p.push_back({mx, my});
    double x = 0, y = 0;
    bogenpunkt_berechnen(mx, my, rx, ry, rho, a, x, y);
    p.push_back({x, y});
    if (schritt > 0)
        for (double t = double(a) + schritt; t < double(e); t += schritt) {
            bogenpunkt_berechnen(mx, my, rx, ry, rho, t, x, y);
            p.push_back({x, y});
        }
    bogenpunkt_berechnen(mx, my, rx, ry, rho, e, x, y);
    p.push_back({x, y});
    if (mit_mitte) p.push_back({mx, my});
    return p;
}

// Where a click lies seen from the centre of a circular arc (view pixels):
// its distance and its direction as an angle of the arc's parameter.
struct Tbogenblick {
    bool gilt = false;
    double abstand = 0, winkel = 0;
    // No point of the chord from angle w0 to w1 (w1 - w0 at most 90 degrees)
    // can come within reach of the test: the chord keeps inside the sector
    // of its ends, and the click lies at least abstand * sin(its angle off
    // the sector) from it. The reach allows for the rounding of the ends to
    // pixels and the test's one-pixel slack.
    bool fern(double w0, double w1) const
    {
        if (!gilt || !(w1 - w0 <= 90)) return false;
        double u = std::fmod(winkel - w0, 360.0);
        if (u < 0) u += 360;
        const double spanne = w1 - w0;
        if (!(u > spanne)) return false;
        // Room for the angles the points are computed at (floats).
        const double daneben = std::min(u - spanne, 360 - u) - 1e-3;
        const double naehe = daneben >= 90 ? abstand : abstand * std::sin(daneben * std::numbers::pi / 180);
        return naehe > radius() + 4;
    }
};

// Chords of an arc from a to e; stops once the element became the best.
// Chords the click cannot reach are passed over without their points.
void bogen_sehnen(Tpruefung& t, double mx, double my, double rx, double ry, float a, float e, float rho,
                  double schritt, const Tbogenblick& blick)
{
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool anfang_fertig = false;
    double w = a;
    for (;;) {
        const bool letzte = !(w + schritt < double(e) - 1e-9) || schritt <= 0;
        const double w1 = letzte ? double(e) : w + schritt;
        if (blick.fern(w, w1)) {
            anfang_fertig = false;
        } else {
            if (!anfang_fertig) bogenpunkt_berechnen(mx, my, rx, ry, rho, w, x0, y0);
            bogenpunkt_berechnen(mx, my, rx, ry, rho, w1, x1, y1);
            if (t.strecke(x0, y0, x1, y1) && t.ist_bester()) return;
            x0 = x1, y0 = y1;
            anfang_fertig = true;
        }
        if (letzte) return;
        w = w1;
    }
}

// One-degree chords of a dimension arc about c, radius r, from direction a1 to a2.
void gradsehnen(Tpruefung& t, double cx, double cy, double r, double a1, double a2, bool listen = true)
{
    if (a2 < a1) a2 += 360;
    double w = a1;
    double x0 = cx + r * kosinus_grad(float(w)), y0 = cy - r * sinus_grad(float(w));
    while (w < a2) {
        w = std::min(w + 1, a2);
        const double x1 = cx + r * kosinus_grad(float(w)), y1 = cy - r * sinus_grad(float(w));
        if (t.strecke(x0, y0, x1, y1, listen) && t.ist_bester()) return;
        x0 = x1, y0 = y1;
    }
}

void kurve_pruefen(Tpruefung& t, const std::vector<QPointF>& kette, bool gefuellt)
{
    const size_t n = kette.size();
    if (n < 4) return;
    if (gefuellt) {
        Punkte p;
        for (const QPointF& q : kette) p.push_back({q.x(), q.y()});
        p.push_back(p.front());
        t.flaeche(p);
        return;
    }
    for (size_t i = 0; i + 1 < n; ++i) t.strecke(kette[i].x(), kette[i].y(), kette[i + 1].x(), kette[i + 1].y());
}

int16_t stil_von(int32_t p)
{
    int16_t s = 1;
    linienstil_lesen(p, s);
    return s;
}

Punkte polygonpunkte(int32_t p)
{
    int32_t n = 0;
    polygonpunkte_lesen(p, n);
    Punkte r;
    for (int32_t i = 1; i <= n; ++i) r.push_back({pw.polygonpunkte_x[i], pw.polygonpunkte_y[i]});
    return r;
}

// The tests of one element, one per record. `textbox` is called for
// dimension types whose text box the click selection tests.
using Ttextbox = std::function<bool(uint8_t, double[8])>;

void pruefen(Tpruefung& t, int32_t i, const Tliniendaten&, Tobjektart a, const Ttextbox&)
{
    if (a != art_linie && a != art_wandumriss && a != art_schraffurlinie) return;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    linienendpunkte_lesen(i, x1, y1, x2, y2);
    anschluesse().hilfslinie_auf_fenster_beschneiden(i, x1, y1, x2, y2);
    t.strecke(x1, y1, x2, y2, true, true);
}

void verlauf_pruefen(Tpruefung& t, int32_t i)
{
    const Punkte p = polygonpunkte(i);
    t.flaeche(p);
    if (t.einzeln) return;
    uint8_t art = 0, o1 = 0, o2 = 0;
    verlaufsart_lesen(i, art, o1, o2);
    const size_t n = p.size();
    if (art == 6) {
        const size_t h = size_t(runden(double(n) / 2));
        if (2 * h <= n && h > 0) t.flaeche(Punkte(p.begin() + std::ptrdiff_t(h), p.begin() + std::ptrdiff_t(2 * h)));
    } else if (art >= 3 && art <= 5) {
        if (n >= 1) t.flaeche(Punkte(p.begin(), p.end() - 1));
    } else if (art == 2 && n >= 8) {
        t.flaeche(Punkte(p.begin(), p.begin() + 4));
        t.flaeche(Punkte(p.begin() + 4, p.begin() + 8), false);
    }
}

void pruefen(Tpruefung& t, int32_t i, const Tpolygondaten& d, Tobjektart a, const Ttextbox&)
{
    if (a == art_verlauf) {
        verlauf_pruefen(t, i);
    } else if (a == art_spline) {
        int32_t n = 0;
        splinepunkte_lesen(i, n);
        kurve_pruefen(t, kurve_berechnen(n, 3, d.splinedefinition), stil_von(i) < 0);
    } else {
        const Punkte p = polygonpunkte(i);
        if (t.einzeln || stil_von(i) < 0) {
            t.flaeche(p);
        } else {
            for (size_t k = 0; k + 1 < p.size(); ++k)
                t.strecke(p[k].first, p[k].second, p[k + 1].first, p[k + 1].second);
        }
    }
}

void pruefen(Tpruefung& t, int32_t i, const tbogendaten& d, Tobjektart, const Ttextbox&)
{
    const double mx = d.mx, my = d.my, rx = d.rx, ry = d.ry;
    const float s = d.startwinkel, e = d.endwinkel, rho = d.drehwinkel;
    const double schritt = t.einzeln ? bogenschritt_berechnen(rx, ry) : (double(e) - s) / 36.0;
    const bool gefuellt = stil_von(i) < 0;
    // Most arcs the index gives have their box, not their ring, near the
    // click. Chords and area keep within the largest radius of the centre,
    // the chords of a circle outside the smaller radius of its steps;
    // pixel rounding and the test's one-pixel slack stay below 3 pixels.
    const double z = pw.zoomfaktor;
    Tbogenblick blick;
    if (z > 0) {
        const double cx = t.absolut ? mx / z : (mx - pw.versatz_x) / z;
        const double cy = t.absolut ? my / z : (my - pw.versatz_y) / z;
        const double d = std::hypot(t.x - cx, t.y - cy);
        const double aussen = std::max(std::abs(rx), std::abs(ry)) / z, rand = radius() + 3;
        if (d > aussen + rand) return;
        if (!gefuellt && std::abs(rx) == std::abs(ry) && schritt > 0 && schritt <= 90 &&
            d < aussen * std::cos((schritt + 0.01) * std::numbers::pi / 360) - rand)
            return;
        // A circle's point at parameter w lies at angle w + rho (y up) about the centre.
        if (rx == ry && rx > 0 && d < 1e5 && std::abs(s) <= 3600 && std::abs(e) <= 3600) {
            blick.gilt = true;
            blick.abstand = d;
            blick.winkel = std::atan2(-(t.y - cy), t.x - cx) * 180 / std::numbers::pi - double(rho);
        }
    }
    if (gefuellt)
        t.flaeche(bogenpolygon(mx, my, rx, ry, s, e, rho, schritt, double(e) - s != 360));
    else
        bogen_sehnen(t, mx, my, rx, ry, s, e, rho, schritt, blick);
}

void pruefen(Tpruefung& t, int32_t i, const Tbezierdaten& d, Tobjektart, const Ttextbox&)
{
    const double z = pw.zoomfaktor;
    const double k[8] = {d.x0, d.y0, d.x1, d.y1, d.x2, d.y2, d.x3, d.y3};
    for (int j = 0; j < 4; ++j) {
        pw.polygonpunkte_x[j + 1] = t.absolut ? k[2 * j] / z : (k[2 * j] - pw.versatz_x) / z;
        pw.polygonpunkte_y[j + 1] = t.absolut ? k[2 * j + 1] / z : (k[2 * j + 1] - pw.versatz_y) / z;
    }
    std::vector<QPointF> kette = kurve_berechnen(4, 3, 0);
    // The flattened points back to world for the tests.
    for (QPointF& q : kette) {
        q.setX(q.x() * z + (t.absolut ? 0 : pw.versatz_x));
        q.setY(q.y() * z + (t.absolut ? 0 : pw.versatz_y));
    }
    kurve_pruefen(t, kette, stil_von(i) < 0);
}

template <class F>
void textrahmen_pruefen(Tpruefung& t, int32_t i, F berechnen)
{
    const Ttextrahmen r = berechnen(i);
    t.flaeche({{r.x[0], r.y[0]}, {r.x[1], r.y[1]}, {r.x[2], r.y[2]}, {r.x[3], r.y[3]}, {r.x[0], r.y[0]}});
}

void pruefen(Tpruefung& t, int32_t i, const Ttextdaten&, Tobjektart, const Ttextbox&)
{
    textrahmen_pruefen(t, i, textrahmen_berechnen);
}

// A flow text's frame reaches at most its width plus its depth from the
// anchor along either axis; a click beyond that (and the pixel rounding of
// the inside test) cannot hit it, so its record need not be read.
bool fliesstext_ausser_reichweite(const Tpruefung& t, int32_t p, const Tfliestextdaten& d)
{
    // A placeholder takes its width from the drawing information; without
    // lines the frame reader sees the lines of the text read before.
    if (t.absolut || d.zeilenanzahl < 1 || d.zeilen.size() < 2) return false;
    const double h = d.groesse * 1.38 * 20;
    const double abstand = d.zeilenabstand == 0 ? 100 : d.zeilenabstand;
    const double tiefe = h * 1.1 * d.zeilenanzahl / 100 * abstand / 20;
    const double z = std::abs(pw.zoomfaktor);
    const double reichweite = (std::abs(double(d.breite)) + std::abs(tiefe)) / z + 2;
    const double ax = (d.x - pw.versatz_x) / pw.zoomfaktor, ay = (d.y - pw.versatz_y) / pw.zoomfaktor;
    // Comparisons with NaN fail: such a text is tested.
    if (!(std::abs(t.x - ax) > reichweite || std::abs(t.y - ay) > reichweite)) return false;
    // The index holds placeholder texts without a box of their own, which
    // spares reading the first line.
    return raumindex_hat_eigene_box(p) || !d.zeilen[1].startsWith(u'$');
}

void pruefen(Tpruefung& t, int32_t i, const Tfliestextdaten& d, Tobjektart, const Ttextbox&)
{
    if (fliesstext_ausser_reichweite(t, i, d)) return;
    textrahmen_pruefen(t, i, fliesstextrahmen_berechnen);
}

// Pictures and metafiles: their parallelogram.
template <class D>
void bildecken_pruefen(Tpruefung& t, const D& d)
{
    t.flaeche({{d.p0x, d.p0y}, {d.p1x, d.p1y}, {d.p1x + d.p2x - d.p0x, d.p1y + d.p2y - d.p0y}, {d.p2x, d.p2y}});
}

void pruefen(Tpruefung& t, int32_t, const Tbilddaten& d, Tobjektart, const Ttextbox&) { bildecken_pruefen(t, d); }
void pruefen(Tpruefung& t, int32_t, const Tmetafiledaten& d, Tobjektart, const Ttextbox&) { bildecken_pruefen(t, d); }

// Groups are tested through their members.
void pruefen(Tpruefung&, int32_t, const tgruppendaten&, Tobjektart, const Ttextbox&) {}

void pruefen(Tpruefung& t, int32_t i, const tmessdaten&, Tobjektart, const Ttextbox& textbox)
{
    double q[8] = {};
    uint8_t typ = 0;
    bemassung_lesen(i, pw.versatz_x, pw.versatz_y, q[0], q[1], q[2], q[3], q[4], q[5], q[6], q[7], typ);
    if (!t.einzeln && t.masse_addieren && typ == 2 && pw.kotendarstellung_kreuz == 1) return;
    const double tx = pw.bemassung_textpunkt_x + pw.versatz_x, ty = pw.bemassung_textpunkt_y + pw.versatz_y;
    switch (typ) {
    case 1:
    case 2:
    case 3:
    case 4:
    case 5:
    case 6:
        t.strecke(q[0], q[1], q[2], q[3]);
        if (textbox) textbox(typ, q);
        break;
    case 12:
    case 13: {
        if (t.einzeln) break;
        t.strecke(q[4], q[5], q[6], q[5]);
        const double s = pw.bemassungswerte.symbolgroesse;
        const double h = s * std::sqrt(3.0) / 2 * (q[7] > q[5] ? 1 : -1);
        t.flaeche({{q[6], q[5]}, {q[6] - s / 2, q[5] + h}, {q[6] + s / 2, q[5] + h}, {q[6], q[5]}});
        if (textbox) textbox(typ, q);
        break;
    }
    case 10: {
        if (t.einzeln) {
            float a1 = 0, a2 = 0;
            richtungswinkel_berechnen(a1, q[0], q[1], q[2], q[3]);
            richtungswinkel_berechnen(a2, q[0], q[1], q[4], q[5]);
            gradsehnen(t, q[0], q[1], std::hypot(q[6] - q[0], q[7] - q[1]), a1, a2);
            break;
        }
        float a1 = 0, a2 = 0;
        richtungswinkel_berechnen(a1, q[0], q[1], q[2], q[3]);
        richtungswinkel_berechnen(a2, q[0], q[1], q[4], q[5]);
        const double l = q[6];
        t.strecke(tx, ty, tx + l * kosinus_grad(a1), ty - l * sinus_grad(a1));
        t.strecke(tx, ty, tx + l * kosinus_grad(a2), ty - l * sinus_grad(a2), false);
        break;
    }
    case 11: {
        double cx = 0, cy = 0;
        schnittpunkt_berechnen(cx, cy, q[0], q[1], q[2], q[3], q[4], q[5], q[6], q[7]);
        float a1 = 0, a2 = 0;
        winkel_im_koordinatensystem_berechnen(a1, cx, cy, q[0], q[1]);
        winkel_im_koordinatensystem_berechnen(a2, cx, cy, q[4], q[5]);
        gradsehnen(t, cx, cy, std::hypot(q[6] - cx, q[7] - cy), a1, a2);
        t.strecke(q[0], q[1], q[2], q[3]);
        t.strecke(q[4], q[5], q[6], q[7], false);
        break;
    }
    case 14: {
        if (t.einzeln) break;
        float a1 = 0, a2 = 0;
        richtungswinkel_berechnen(a1, q[0], q[1], q[2], q[3]);
        richtungswinkel_berechnen(a2, q[0], q[1], q[4], q[5]);
        gradsehnen(t, q[0], q[1], std::hypot(q[6] - q[0], q[7] - q[1]), a1, a2);
        break;
    }
    case 7:
        t.strecke(q[4], q[5], q[6], q[7]);
        t.strecke(q[4], q[5], (q[0] + q[2]) / 2, (q[1] + q[3]) / 2);
        break;
    case 8:
    case 9:
        t.strecke(q[4], q[5], q[6], q[7]);
        t.strecke(q[4], q[5], q[2], q[3]);
        break;
    default: break;
    }
}

void element_pruefen(Tpruefung& t, int32_t i, const Ttextbox& textbox)
{
    datensatz_besuchen(i, [&](const auto& d, Tobjektart a) { pruefen(t, i, d, a, textbox); });
}

bool auf_erlaubter_ebene(int32_t p)
{
    uint8_t l = 1, s = 1;
    ebene_lesen(p, l);
    unterebene_lesen(p, s);
    return (l == pw.aktuelle_ebene && s == pw.aktuelle_unterebene) ||
           (l == pw.aktuelle_ebene && pw.auswahl_sichtbare_unterebenen == 1) || pw.auswahl_sichtbare_ebenen == 1;
}

void trefferliste_anfuegen(int32_t i)
{
    if (pw.trefferanzahl > 100) return;
    modellwerte.trefferliste[pw.trefferanzahl] = i;
    ++pw.trefferanzahl;
}

void auswahl_teilaufbau()
{
    aktualisierungsrahmen_setzen(pw.auswahlrahmen);
    pw.teilaufbau = 1;
}

} // namespace

int32_t sicht_x(double welt) { return runden((welt - pw.versatz_x) / pw.zoomfaktor); }
int32_t sicht_y(double welt) { return runden((welt - pw.versatz_y) / pw.zoomfaktor); }

bool strecke_treffer_pruefen(int32_t x, int32_t y, double x1, double y1, double x2, double y2)
{
    const double r = radius();
    modellwerte.trefferabstand = 2 * r;
    double fx = 0, fy = 0;
    lotfusspunkt_berechnen(fx, fy, x1, y1, x2, y2, x, y);
    if (fx < std::min(x1, x2) - 1 || fx > std::max(x1, x2) + 1) return false;
    if (fy < std::min(y1, y2) - 1 || fy > std::max(y1, y2) + 1) return false;
    const double d = std::hypot(fx - x, fy - y);
    if (!(d <= r)) return false;
    modellwerte.trefferabstand = d;
    return true;
}

bool punkt_im_polygon_pruefen(uint16_t anzahl, int32_t x, int32_t y)
{
    const int32_t n = anzahl;
    if (n < 1) return false;
    double links = 1e7, oben = 1e7, rechts = -1e7, unten = -1e7;
    for (int32_t i = 1; i <= n; ++i) {
        links = std::min(links, pw.polygonpunkte_x[i]);
        rechts = std::max(rechts, pw.polygonpunkte_x[i]);
        oben = std::min(oben, pw.polygonpunkte_y[i]);
        unten = std::max(unten, pw.polygonpunkte_y[i]);
    }
    const double r = radius(), z = pw.zoomfaktor;
    if (!((links - pw.versatz_x) / z - r < x && x < (rechts - pw.versatz_x) / z + r)) return false;
    if (!((oben - pw.versatz_y) / z - r < y && y < (unten - pw.versatz_y) / z + r)) return false;
    QPolygon ring;
    ring.reserve(n + 1);
    for (int32_t i = 1; i <= n; ++i) ring << QPoint(sicht_x(pw.polygonpunkte_x[i]), sicht_y(pw.polygonpunkte_y[i]));
    if (ring.last() != ring.first()) ring << ring.first();
    return QRegion(ring, Qt::OddEvenFill).contains(QPoint(x, y));
}

QString bemassungstext_fuer_treffer(uint8_t typ, double p1x, double p1y, double p2x, double p2y)
{
    const auto& w = pw.bemassungswerte;
    const bool metrisch = pw.einheit < 5 || w.englisch_dezimal == 1;
    // Written as the drawing writes it: fixed decimals unless trailing zeros
    // are left off, and the reader's decimal separator.
    const auto zahltext = [&](double wert) {
        const uint8_t stellen = std::min<uint8_t>(w.nachkommastellen, 3);
        QString t = w.keine_nullen != 0 ? bemassung_zahltext(wert, stellen)
                                        : zehntausendstel_formatieren(platform::runden64(wert * 10000.0), stellen, false);
        dezimaltrenner_tauschen(t);
        return t;
    };
    QString zahl;
    if (typ < 12) {
        if (!pw.masstext.isEmpty()) {
            zahl = pw.masstext;
        } else {
            const double laenge = std::hypot(p2x - p1x, p2y - p1y) * pw.einheitenfaktor * pw.massstab;
            zahl = metrisch ? zahltext(laenge)
                            : model::laenge_als_bruch_formatieren(platform::runden64(laenge * 10000.0));
        }
    } else {
        static const QString null_texte[4] = {QStringLiteral("±0"), QStringLiteral("±0.0"), QStringLiteral("±0.00"),
                                              QStringLiteral("±0.000")};
        if (runden(p2y) == runden(p1y)) {
            zahl = null_texte[std::min<int>(w.nachkommastellen, 3)];
        } else {
            const double wert = std::hypot(p2x - p1x, p2y - p1y) * pw.einheitenfaktor * pw.massstab;
            zahl = zahltext(wert);
            zahl.prepend(p2y > p1y ? u'-' : u'+');
        }
    }
    if (w.zeichen_circa) zahl.prepend(u'~');
    if ((typ == 6 || typ == 9) && w.zeichen_r) zahl.prepend(u'R');
    if ((typ == 5 || typ == 8) && w.zeichen_d) zahl.prepend(u'D');
    if ((typ == 5 || typ == 8) && w.zeichen_durchmesser) zahl.prepend(QChar(0x00D8));
    if (w.zeichen_m) zahl.prepend(u'M');
    if (!pw.bemassung_vortext.isEmpty()) zahl.prepend(pw.bemassung_vortext + u' ');
    if (w.einheit_anzeigen == 1 && w.nachkommastellen != 4) zahl += u' ' + pw.einheitenname;
    if (!pw.bemassung_nachtext.isEmpty()) zahl += u' ' + pw.bemassung_nachtext;
    return zahl;
}

QSizeF bemassungstext_mass_fuer_treffer(const QString& text)
{
    const auto& w = pw.bemassungswerte;
    // In the character height the drawers ask for (negative), not the cell height.
    return anschluesse().textmass(text, w.schriftname, -std::max(1, runden(w.texthoehe * 1.38 / pw.zoomfaktor)),
                                  false, false, false);
}

void bemassungstext_polygon_berechnen(uint8_t typ, double p1x, double p1y, double p2x, double p2y, double p3x,
                                      double p3y, double p4x, double p4y)
{
    const auto& w = pw.bemassungswerte;
    const double z = pw.zoomfaktor;
    const QString zahl = bemassungstext_fuer_treffer(typ, p1x, p1y, p2x, p2y);
    const QSizeF mass = bemassungstext_mass_fuer_treffer(zahl);
    double ex[4] = {}, ey[4] = {};
    if (typ < 12) {
        bemassungstext_ecken_berechnen(typ, p1x, p1y, p2x, p2y, mass.width(), mass.height(), ex, ey);
    } else {
        // Level marks: the text stands where the drawing puts it, from the
        // left corner of the symbol's base at the foot of P4 on the level
        // line (a cross: from the foot), above it when P4 lies above, else
        // below; unturned. A symbol without a size is drawn 4 mm wide.
        const double hh = 1.1 * mass.height() * z;
        const bool unten = p4y > p3y;
        double x = 0, y = 0;
        if (pw.kotendarstellung_kreuz != 1) {
            const double d = (w.symbolgroesse != 0 ? w.symbolgroesse : 4) / 2;
            const double basis = p3y + (unten ? 1 : -1) * std::sqrt(3.0) * d;
            x = p4x - d;
            y = unten ? basis : basis - hh;
        } else {
            const double r = (w.symbolgroesse != 0 ? w.symbolgroesse / 3 : 2);
            x = unten ? p4x : p4x - r;
            y = unten ? p3y : p3y - std::sqrt(3.0) * r - hh;
        }
        if (pw.bemassung_textpunkt_x != 0 || pw.bemassung_textpunkt_y != 0) {
            x = pw.bemassung_textpunkt_x + pw.versatz_x;
            y = pw.bemassung_textpunkt_y + pw.versatz_y;
        }
        const double b = 1.1 * mass.width() * z;
        ex[0] = x, ey[0] = y, ex[1] = x + b, ey[1] = y, ex[2] = x + b, ey[2] = y + hh, ex[3] = x, ey[3] = y + hh;
    }
    for (int i = 0; i < 4; ++i) {
        pw.polygonpunkte_x[i + 1] = ex[i];
        pw.polygonpunkte_y[i + 1] = ey[i];
    }
    pw.polygonpunkte_x[5] = ex[0];
    pw.polygonpunkte_y[5] = ey[0];
    pw.polygonpunktanzahl = 5;
}

void objekt_an_punkt_auswaehlen(int32_t x, int32_t y, int32_t& pos, int16_t laufende_funktion)
{
    pos = 0;
    pw.trefferanzahl = 1;
    modellwerte.auswahlklick_x = x;
    modellwerte.auswahlklick_y = y;
    const uint8_t sonder_vorher = modellwerte.sonderauswahl;
    modellwerte.sonderauswahl = 0;
    pw.bemassungstext_gewaehlt = 0;
    auto ende = [] {
        pw.nur_berechnen = 0;
        modellwerte.klickauswahl_aktiv = 0;
    };
    if (pw.einfuegeposition <= 0) {
        ende();
        return;
    }
    pw.nur_berechnen = 1;
    const int16_t f = laufende_funktion;
    modellwerte.klickauswahl_aktiv = f == fnr::markieren ? 1 : 0;
    const double r = radius();
    // No best yet: a hit exactly on the radius counts, as the pick radius promises.
    double bester = std::numeric_limits<double>::infinity();
    int32_t g = 0, gruppentiefe = 0;
    int32_t i = 0;
    bool text_gewaehlt = false;

    Tpruefung t;
    t.x = x;
    t.y = y;
    t.masse_addieren = f == fnr::masse_addieren;
    t.treffer = [&](double d, bool listen, int art) {
        if (d < bester && d <= r) {
            bester = d;
            pos = i;
            gruppentiefe = g;
        }
        const bool aufnehmen = art == 2 || (art == 1 ? d <= r : d < r);
        if (g == 0 && listen && aufnehmen) trefferliste_anfuegen(i);
    };
    t.ist_bester = [&] { return pos == i; };
    auto textbox = [&](uint8_t typ, double q[8]) {
        if (pw.umschalt_klick == 1 || f == fnr::masse_addieren) return false;
        bemassungstext_polygon_berechnen(typ, q[0], q[1], q[2], q[3], q[4], q[5], q[6], q[7]);
        if (!punkt_im_polygon_pruefen(5, x, y)) return false;
        if (!auf_erlaubter_ebene(i)) {
            trefferliste_anfuegen(i);
            return false;
        }
        for (int k = 1; k <= 5; ++k) {
            modellwerte.bemassungstext_rahmen_x[size_t(k)] = pw.polygonpunkte_x[k];
            modellwerte.bemassungstext_rahmen_y[size_t(k)] = pw.polygonpunkte_y[k];
        }
        pw.erstes_gewaehltes_element = i;
        auto& o = platform::oberflaeche();
        o.funktion_abbrechen();
        pw.vorschaupunkt_x = -1;
        pw.vorschaupunkt_y = -1;
        auswahl_aufheben(laufende_funktion);
        pw.erstes_gewaehltes_element = i;
        pw.auswahlrahmen = Trechteck{1e6, 1e6, -1e6, -1e6};
        for (int k = 1; k <= 4; ++k)
            rahmen_erweitern(modellwerte.bemassungstext_rahmen_x[size_t(k)], modellwerte.bemassungstext_rahmen_y[size_t(k)]);
        pw.auswahl_vorhanden = 1;
        auswahlmarke_setzen(i, 0);
        auswahl_teilaufbau();
        modellwerte.sonderauswahl = 1;
        pw.bemassungstext_gewaehlt = 1;
        o.neu_zeichnen();
        o.rahmenzeichnen();
        text_gewaehlt = true;
        return true;
    };

    // Only elements whose box reaches the pick square can be hit; the group
    // depth counts every current group bracket behind the element.
    std::vector<int32_t> kandidaten;
    raumindex_am_punkt(x, y, r + 3, kandidaten);
    const bool zaehlen = !modellwerte.ziehablage_aktiv && f != fnr::farbe_auswaehlen && !modellwerte.einzelauswahl;
    // The index keeps the brackets behind each group mark counted; the plain
    // walk counts them on its way down.
    const bool mit_index = raumindex_eingeschaltet();
    static const std::vector<int32_t> keine;
    const std::vector<int32_t>& marken = zaehlen && !mit_index ? raumindex_gruppenmarken() : keine;
    size_t m = marken.size();
    // A failure while walking the candidates ends the search with the best hit so far.
    platform::waechter("model/treffer/kandidaten", [&] {
        for (size_t k = kandidaten.size(); k-- > 0 && !text_gewaehlt;) {
            i = kandidaten[k];
            // Candidates lie scattered over the store: their entries, then
            // their records, are asked for a few candidates ahead.
            constexpr size_t vorlauf = 8;
            if (k >= 2 * vorlauf) position_vorladen(kandidaten[k - 2 * vorlauf]);
            if (k >= vorlauf) datensatz_vorladen(kandidaten[k - vorlauf]);
            if (!zaehlen) {
            } else if (mit_index) {
                g = raumindex_gruppentiefe_dahinter(i);
            } else {
                for (; m > 0 && marken[m - 1] >= i; --m) {
                    const int32_t q = marken[m - 1];
                    if (!aktuell(q)) continue;
                    if (objektart_lesen(q) == art_gruppenende)
                        ++g;
                    else
                        --g;
                }
            }
            const Tobjektart a = objektart_lesen(i);
            // Most flow texts the index gives lie with their frame far off:
            // passed over before their selectability is read.
            if (a == art_fliesstext) {
                const Tfliestextdaten* d = fliesstext_datensatz(i);
                if (d && fliesstext_ausser_reichweite(t, i, *d)) continue;
            }
            // The walk meets no group begin before the members of its group:
            // the symbol rule takes the name of the group around this one,
            // the group the surface shows or hides as a whole.
            if (g > 0 && pw.sichtbar_symbole == 0) {
                int32_t tiefe = 0, oeffner = 0;
                raumindex_gruppenlage_vor(i, tiefe, oeffner);
                modellwerte.gruppenname_merker = oeffner > 0 ? gruppenname_lesen(oeffner) : QString();
            }
            if (!objekt_waehlbar(i, g, laufende_funktion)) continue;
            if (f == fnr::masse_addieren && a != art_bemassung) continue;
            const bool durchgelaufen =
                platform::waechter("model/treffer/element_pruefen", [&] { element_pruefen(t, i, textbox); });
            if (!durchgelaufen) {
                // An element whose test fails (text measure, memory) is skipped; the search goes on.
                platform::oberflaeche().pause(1);
            }
        }
    });
    if (text_gewaehlt) {
        ende();
        return;
    }

    if (pos != 0 && !(f == fnr::eigenschaften_uebertragen && pw.klickstufe2 != 1)) {
        uint8_t l = 1, s = 1;
        ebene_lesen(pos, l);
        unterebene_lesen(pos, s);
        auto& o = platform::oberflaeche();
        if (auf_erlaubter_ebene(pos) || objekt_ist_hilfslinie(pos)) {
            const uint8_t neu = auswahlmarke_lesen(pos) ? 0 : 1;
            auswahlmarke_setzen(pos, neu);
            pw.nur_berechnen = 0;
            if (!modellwerte.ziehablage_aktiv && f != fnr::farbe_auswaehlen && pw.markierungsmodus != 3) o.objekt_zeichnen(pos);
            if (gruppentiefe > 0) gruppe_um_position_auswaehlen(pos, gruppentiefe, neu, pos);
        } else if (sonder_vorher == 0) {
            if (pw.ebene_beim_anklicken_aktivieren == 1 && pw.umschalt_klick == 0) {
                pw.aktuelle_unterebenen[l] = s;
                modellwerte.ebenenwechsel_ohne_neuzeichnen = uint8_t(1 - pw.inaktive_ebenen_grau);
                o.ebene_aktivieren(l);
                o.unterebene_aktivieren(s);
                modellwerte.ebenenwechsel_ohne_neuzeichnen = 0;
            }
            pos = 0;
        } else {
            pw.vorschaupunkt_x = -1;
            pw.vorschaupunkt_y = -1;
            ebene_auswaehlen(l, 0);
            auswahl_auswerten();
            if (pw.auswahl_vorhanden) {
                auswahl_teilaufbau();
                modellwerte.sonderauswahl = 1;
                o.neu_zeichnen();
                o.rahmenzeichnen();
            }
            o.koordinateneingabe_einrichten(0);
        }
    }
    ende();
}

bool objekt_treffer_pruefen(int32_t x, int32_t y, int32_t pos)
{
    bool getroffen = false;
    if (pos >= 1 && pos <= pw.einfuegeposition) {
        pw.nur_berechnen = 1;
        Tpruefung t;
        t.x = x;
        t.y = y;
        t.absolut = true;
        t.einzeln = true;
        t.treffer = [&](double, bool, int) { getroffen = true; };
        t.ist_bester = [&] { return getroffen; };
        // An element whose test fails counts as not hit.
        platform::waechter("model/treffer/objekt_treffer_pruefen", [&] { element_pruefen(t, pos, nullptr); });
    }
    pw.nur_berechnen = 0;
    modellwerte.klickauswahl_aktiv = 0;
    return getroffen;
}

} // namespace model
