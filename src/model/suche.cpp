/*
 * Finds the element at a view point, one search per family of kinds, and returns its position
 * through a reference, 0 meaning nothing found. Most searches walk the candidates of the spatial
 * index from the drawing's end through one shared helper that tracks group nesting; the wall pair
 * search queries the index itself. Line and arc outline searches compare distances, while curve
 * and polygon searches stop at the first hit. Point buffers and mode flags in pw and modellwerte
 * are shared working storage that a search overwrites.
 */
#include "model/suche.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "model/anschluesse.h"
#include "model/auswahl.h"
#include "model/berechnungen.h"
#include "model/elementzugriff.h"
#include "model/modellwerte.h"
#include "model/kurve.h"
#include "model/objektspeicher.h"
#include "model/programmwerte.h"
#include "model/raumindex.h"
#include "model/treffer.h"
#include "model/waehlbar.h"

namespace model {

namespace {

// True for elements that exist at the current undo step: step 0, negative steps and steps above
// pw.undoschritt do not count.
bool aktuell(int32_t p)
{
    const int8_t s = undoschritt_lesen(p);
    return s > 0 && s <= pw.undoschritt;
}

// Walks the elements that may lie within `reichweite` view pixels of (x, y)
// from the drawing's end, counting the group nesting over every group
// bracket behind them, and calls f for every selectable one; f returns false
// to end the walk. A reach that is no number walks every position.
template <class F>
void rueckwaerts(int32_t x, int32_t y, double reichweite, int16_t laufende_funktion, F&& f)
{
    std::vector<int32_t> kandidaten;
    if (reichweite >= 0 && std::isfinite(reichweite))
        raumindex_am_punkt(x, y, reichweite, kandidaten);
    else
        raumindex_abfragen(NAN, NAN, NAN, NAN, kandidaten);
    // Both lists are consumed from the back, which relies on ascending positions.
    const std::vector<int32_t>& marken = raumindex_gruppenmarken();
    size_t m = marken.size();
    int32_t g = 0;
    for (size_t k = kandidaten.size(); k-- > 0;) {
        const int32_t i = kandidaten[k];
        // Catches up on the marks at or behind the candidate, including those that are no
        // candidates themselves. With a group from 3 to 9, candidate 5 has passed only the end at
        // 9 and gets depth 1; candidate 2 has passed both and gets 0.
        for (; m > 0 && marken[m - 1] >= i; --m) {
            const int32_t q = marken[m - 1];
            if (!aktuell(q)) continue;
            // Walking backwards, an end enters a group and a begin leaves it.
            if (objektart_lesen(q) == art_gruppenende) ++g;
            else --g;
        }
        if (!objekt_waehlbar(i, g, laufende_funktion)) continue;
        if (!f(i)) return;
    }
}

// Distance of the view point from a segment in unrounded view pixels, or a
// negative value when the foot lies beyond the segment's box widened by 1.
double abstand(int32_t x, int32_t y, double x1, double y1, double x2, double y2)
{
    double fx = 0, fy = 0;
    lotfusspunkt_berechnen(fx, fy, x1, y1, x2, y2, x, y);
    // The tolerance of 1 keeps horizontal and vertical segments, whose box has no width or height,
    // from losing their foot to rounding.
    if (fx < std::min(x1, x2) - 1 || fx > std::max(x1, x2) + 1) return -1;
    if (fy < std::min(y1, y2) - 1 || fy > std::max(y1, y2) + 1) return -1;
    return std::hypot(fx - x, fy - y);
}

// Drawing units to view pixels without rounding, so that close lines can still be told apart by
// distance.
double vx(double w) { return (w - pw.versatz_x) / pw.zoomfaktor; }
double vy(double w) { return (w - pw.versatz_y) / pw.zoomfaktor; }

void linienenden(int32_t i, double& x1, double& y1, double& x2, double& y2)
{
    linienendpunkte_lesen(i, x1, y1, x2, y2);
    anschluesse().hilfslinie_auf_fenster_beschneiden(i, x1, y1, x2, y2);
}

bool wandlinie_getroffen(int32_t i, int32_t x, int32_t y)
{
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    linienendpunkte_lesen(i, x1, y1, x2, y2);
    return strecke_treffer_pruefen(x, y, sicht_x(x1), sicht_y(y1), sicht_x(x2), sicht_y(y2));
}

} // namespace

// Keeps the nearest line within the pick radius; at equal distance the element later in the
// drawing wins, since it is met first and the comparison is strict. Polygon edges take part only
// with modus 1.
void linie_an_punkt_suchen(int32_t x, int32_t y, uint8_t modus, int32_t& pos, int16_t laufende_funktion)
{
    pos = 0;
    modellwerte.erweiterte_suche = modus;
    const double r = pw.fangradius;
    double bester = std::numeric_limits<double>::infinity(); // a hit on the radius counts
    // Makes the radius count at the search zoom instead of the current one. With suchzoom 1 and
    // zoomfaktor 2 the divisor is 0.5, so a distance of 3 view pixels is judged as 6.
    const double teiler = (modellwerte.suchzoom_verwenden == 1 && pw.zoomfaktor != 0 && modellwerte.suchzoom != 0)
                              ? modellwerte.suchzoom / pw.zoomfaktor
                              : 1.0;
    auto pruefen = [&](double x1, double y1, double x2, double y2) {
        double d = abstand(x, y, vx(x1), vy(y1), vx(x2), vy(y2));
        if (d < 0) return false;
        d /= teiler;
        if (!(d < bester && d <= r)) return false;
        bester = d;
        return true;
    };
    // A hit lies within r * teiler pixels of the foot, the foot within a pixel of the segment's box.
    rueckwaerts(x, y, teiler > 0 ? r * teiler + 2 : NAN, laufende_funktion, [&](int32_t i) {
        const Tobjektart a = objektart_lesen(i);
        if (a == art_polygon && modus == 1) {
            int32_t n = 0;
            polygonpunkte_lesen(i, n);
            // Edge k joins points k and k + 1, counted from 1, so n points give n - 1 edges.
            for (int32_t k = 1; k < n; ++k)
                if (pruefen(pw.polygonpunkte_x[k], pw.polygonpunkte_y[k], pw.polygonpunkte_x[k + 1],
                            pw.polygonpunkte_y[k + 1])) {
                    pos = i;
                    // Meaningful only if pos ends up on a polygon: a nearer line found later
                    // changes pos but leaves this value standing.
                    pw.polygonkante = k;
                }
        } else if (a == art_linie || a == art_wandumriss) {
            int16_t stil = 1;
            linienstil_lesen(i, stil);
            // Lines of styles 60 to 69 can be found only with modus 1.
            if (stil >= 60 && stil <= 69 && modus != 1) return true;
            double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
            linienenden(i, x1, y1, x2, y2);
            if (pruefen(x1, y1, x2, y2)) pos = i;
        }
        return true;
    });
    // The mode applies for the length of the walk and must not leak into later searches.
    modellwerte.erweiterte_suche = 0;
}

void andere_linie_an_punkt_suchen(int32_t x, int32_t y, int32_t ausgenommen, int32_t& pos, int16_t laufende_funktion)
{
    pos = 0;
    const double r = pw.fangradius;
    double bester = std::numeric_limits<double>::infinity();
    rueckwaerts(x, y, r + 2, laufende_funktion, [&](int32_t i) {
        // Wall outlines and polygons are left out here, and the search zoom is not applied to the
        // radius.
        if (i == ausgenommen || objektart_lesen(i) != art_linie) return true;
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        linienenden(i, x1, y1, x2, y2);
        const double d = abstand(x, y, vx(x1), vy(y1), vx(x2), vy(y2));
        if (d >= 0 && d < bester && d <= r) {
            bester = d;
            pos = i;
        }
        return true;
    });
    modellwerte.erweiterte_suche = 0;
}

// Takes the last wall line hit, then looks for a parallel wall line that is offset from it. If no
// wall line is hit, `partner` keeps the caller's value, so wandlinie has to be checked first.
void mauerlinienpaar_an_punkt_suchen(int32_t x, int32_t y, int32_t& wandlinie, int32_t& partner, int16_t laufende_funktion)
{
    wandlinie = 0;
    const int32_t ende = std::min(pw.einfuegeposition, speicher.positionskapazitaet);
    std::vector<int32_t> kandidaten;
    raumindex_am_punkt(x, y, double(pw.fangradius) + 3, kandidaten);
    for (size_t k = kandidaten.size(); k-- > 0;) {
        const int32_t i = kandidaten[k];
        // Nesting is passed as 0 for every candidate, so walls are judged here without regard to
        // the group around them.
        if (objektart_lesen(i) != art_wandumriss || !objekt_waehlbar(i, 0, laufende_funktion)) continue;
        if (wandlinie_getroffen(i, x, y)) {
            wandlinie = i;
            break;
        }
    }
    if (!wandlinie) return;
    partner = 0;
    double ax1 = 0, ay1 = 0, ax2 = 0, ay2 = 0;
    linienendpunkte_lesen(wandlinie, ax1, ay1, ax2, ay2);
    float a1 = 0;
    winkel_im_koordinatensystem_berechnen(a1, ax1, ay1, ax2, ay2);
    auto ist_partner = [&](int32_t j) {
        if (j == wandlinie || objektart_lesen(j) != art_wandumriss || !objekt_waehlbar(j, 0, laufende_funktion)) return false;
        // Written for each wall line tried, not just the match; after a success these hold the
        // partner's end points.
        linienendpunkte_lesen(j, pw.klickpunkt3_x, pw.klickpunkt3_y, pw.klickpunkt4_x, pw.klickpunkt4_y);
        float a2 = 0;
        winkel_im_koordinatensystem_berechnen(a2, pw.klickpunkt3_x, pw.klickpunkt3_y, pw.klickpunkt4_x,
                                              pw.klickpunkt4_y);
        const double d = std::abs(double(a1) - a2);
        // Parallel within 1 degree in either direction: 359.6 and 0.2 differ by 359.4 and pass
        // through the 360 case, 90.3 and 270 through the 180 case.
        if (!(d < 1 || std::abs(d - 360) < 1 || std::abs(d - 180) < 1)) return false;
        double fx = 0, fy = 0;
        lotfusspunkt_berechnen(fx, fy, ax1, ay1, ax2, ay2, pw.klickpunkt3_x, pw.klickpunkt3_y);
        // Demands more than 0.1 units of distance from the wall line's axis, which rules out
        // pieces lying on the same straight line.
        return std::hypot(pw.klickpunkt3_x - fx, pw.klickpunkt3_y - fy) > 0.1;
    };
    // The first match in drawing order is taken, not the nearest. Earlier positions are tried
    // before later ones, and the group marks end the search in both directions.
    for (int32_t j = wandlinie - 1; j >= 1; --j) {
        if (objektart_lesen(j) == art_gruppenanfang) break;
        if (ist_partner(j)) {
            partner = j;
            return;
        }
    }
    for (int32_t j = wandlinie + 1; j < ende; ++j) {
        if (objektart_lesen(j) == art_gruppenende) break;
        if (ist_partner(j)) {
            partner = j;
            return;
        }
    }
}

// Outlined arcs are tested chord by chord, filled ones (negative line style) as a polygon in the
// shared point buffer.
void bogen_an_punkt_suchen(int32_t x, int32_t y, uint8_t modus, int32_t& pos, int16_t laufende_funktion)
{
    pos = 0;
    modellwerte.erweiterte_suche = modus;
    double bester = 9999999;
    // Chords lie within the arc's box; a filled arc is grown by the pick radius.
    rueckwaerts(x, y, 2.0 * pw.fangradius + 3, laufende_funktion, [&](int32_t i) {
        if (objektart_lesen(i) != art_bogen) return true;
        const tbogendaten b = bogen_lesen(i);
        const double mx = b.mx, my = b.my;
        double rx = b.rx, ry = b.ry;
        const float s = b.startwinkel, e = b.endwinkel, rho = b.drehwinkel;
        int16_t stil = 1;
        linienstil_lesen(i, stil);
        const double schritt = bogenschritt_berechnen(rx, ry);
        if (stil >= 0) {
            modellwerte.hilfsvektor_x = rx;
            modellwerte.hilfsvektor_y = ry;
            double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
            bogenpunkt_berechnen(mx, my, rx, ry, rho, s, x0, y0);
            // Tests the chord from the previous point to the new one, then makes the new point the
            // start of the next chord.
            auto sehne = [&] {
                if (strecke_treffer_pruefen(x, y, sicht_x(x0), sicht_y(y0), sicht_x(x1), sicht_y(y1)) &&
                    modellwerte.trefferabstand < bester) {
                    bester = modellwerte.trefferabstand;
                    pos = i;
                }
                x0 = x1, y0 = y1;
            };
            // Stops one step short so that the last chord ends exactly at e: from 0 to 90 in steps
            // of 40 the points are 40, 80 and then 90. The first chord accepted for this arc ends
            // the loop.
            for (double t = double(s); t < double(e) - schritt && pos != i;) {
                t += schritt;
                bogenpunkt_berechnen(mx, my, rx, ry, rho, t, x1, y1);
                sehne();
            }
            if (pos != i) {
                bogenpunkt_berechnen(mx, my, rx, ry, rho, e, x1, y1);
                sehne();
            }
        } else {
            // The pick radius is in pixels and the radii in drawing units: radius 5 at zoomfaktor
            // 2 adds 10 units.
            const double zuschlag = pw.fangradius * pw.zoomfaktor;
            rx += zuschlag;
            ry += zuschlag;
            modellwerte.hilfsvektor_x = rx;
            modellwerte.hilfsvektor_y = ry;
            // Anything but a full 360 degrees is a sector, whose outline starts and ends at the
            // centre.
            const bool mitte = double(e) - s != 360;
            int32_t n = 0;
            auto punkt = [&](double px, double py) {
                // Incremented before use because the point buffer counts from 1.
                ++n;
                pw.polygonpunkte_x[n] = px;
                pw.polygonpunkte_y[n] = py;
            };
            if (mitte) punkt(mx, my);
            double px = 0, py = 0;
            for (double t = double(s); t < double(e); t += schritt) {
                bogenpunkt_berechnen(mx, my, rx, ry, rho, t, px, py);
                punkt(px, py);
            }
            bogenpunkt_berechnen(mx, my, rx, ry, rho, e, px, py);
            punkt(px, py);
            if (mitte) punkt(mx, my);
            pw.polygonpunktanzahl = n;
            // The count is capped before narrowing to 16 bits, where 65536 would turn into 0.
            if (punkt_im_polygon_pruefen(uint16_t(std::min(n, 65535)), x, y)) pos = i;
        }
        return true;
    });
    modellwerte.erweiterte_suche = 0;
}

void kurve_an_punkt_suchen(int32_t x, int32_t y, uint8_t modus, int32_t& pos, int16_t laufende_funktion)
{
    pos = 0;
    modellwerte.erweiterte_suche = modus;
    // Stays set while the walk calculates curves; ending the walk early still passes through the
    // reset at the bottom.
    pw.nur_berechnen = 1;
    rueckwaerts(x, y, double(pw.fangradius) + 3, laufende_funktion, [&](int32_t i) {
        std::vector<QPointF> kette;
        const Tobjektart a = objektart_lesen(i);
        if (a == art_bezier) {
            const Tbezierdaten b = bezier_lesen(i);
            const double k[8] = {b.x0, b.y0, b.x1, b.y1, b.x2, b.y2, b.x3, b.y3};
            // Passes the four Bézier points through the shared buffer from entry 1 on: j = 1 puts
            // k[2] and k[3] into entry 2.
            for (int j = 0; j < 4; ++j) {
                pw.polygonpunkte_x[j + 1] = k[2 * j];
                pw.polygonpunkte_y[j + 1] = k[2 * j + 1];
            }
            pw.polygonpunktanzahl = 4;
            kette = kurve_berechnen(4, 3, 0);
        } else if (a == art_spline) {
            int32_t n = 0;
            splinepunkte_lesen(i, n);
            pw.polygonpunktanzahl = n;
            uint8_t def = 0;
            splinedefinition_lesen(i, def);
            kette = kurve_berechnen(n, 3, def);
        } else {
            return true;
        }
        const size_t n = kette.size();
        // A chain of fewer than 4 points is skipped and can give no hit.
        if (n < 4) return true;
        for (size_t k = 0; k + 1 < n; ++k) {
            if (strecke_treffer_pruefen(x, y, sicht_x(kette[k].x()), sicht_y(kette[k].y()), sicht_x(kette[k + 1].x()),
                                        sicht_y(kette[k + 1].y()))) {
                pos = i;
                // Ends the walk only, not the search function. The curve latest in the drawing
                // wins, even if another lies nearer.
                return false;
            }
        }
        return true;
    });
    pw.nur_berechnen = 0;
    modellwerte.erweiterte_suche = 0;
}

void polygon_an_punkt_suchen(int32_t x, int32_t y, uint8_t modus, int32_t& pos, int16_t laufende_funktion)
{
    pos = 0;
    modellwerte.erweiterte_suche = modus;
    rueckwaerts(x, y, double(pw.fangradius) + 3, laufende_funktion, [&](int32_t i) {
        if (objektart_lesen(i) != art_polygon) return true;
        int32_t n = 0;
        polygonpunkte_lesen(i, n);
        // Set before the test, together with the points just read, so that the buffer and its
        // count belong to the same polygon.
        pw.polygonpunktanzahl = n;
        // Inside counts as a hit, with no distance compared, so of overlapping polygons the later
        // one is found. The clamp also stops a negative count from turning into a huge one.
        if (punkt_im_polygon_pruefen(uint16_t(std::clamp(n, 0, 65535)), x, y)) {
            pos = i;
            return false;
        }
        return true;
    });
    modellwerte.erweiterte_suche = 0;
}

} // namespace model
