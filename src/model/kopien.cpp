/*
 * Appends copies or cut pieces of existing elements at the end of the element store, whose
 * positions run from 1 to pw.einfuegeposition. An appended element is then addressed through
 * pw.einfuegeposition, so its marks and undo stamp have to be set, or the position saved, before
 * the next append. Outlines to be cut travel through the one shared vertex buffer
 * pw.polygonpunkte_x/_y: read in, flattened if curved, clipped in place, then copied out into a
 * new polygon. Loops over the store fix their upper bound beforehand, so they never visit their
 * own copies.
 */
#include "model/kopien.h"

#include <algorithm>
#include <type_traits>
#include <vector>

#include "model/attribute.h"
#include "model/auswahl.h"
#include "model/berechnungen.h"
#include "model/datensatzbesuch.h"
#include "model/einfuegen.h"
#include "model/kurve.h"
#include "model/waehlbar.h"

#include "model/elementzugriff.h"
#include "model/objektspeicher.h"
#include "model/programmwerte.h"
#include "model/speicher_intern.h"

namespace model {

namespace {
// Appends a copy of the record of the element at p behind einfuegeposition.
template <class Tab>
bool datensatz_kopieren(Tab& t, int32_t p, bool linienfamilie)
{
    const Tobjektart a = speicher.objektarten[size_t(p)];
    const int32_t quelle = speicher.objektindex[size_t(p)];
    if (!t.belegt(quelle)) return false;
    // The record is copied out by value before the new slot is created, so nothing here refers
    // into the table while it is being extended.
    auto kopie = t.eintraege[size_t(quelle)];
    const int32_t slot = intern::element_anlegen(t, a, linienfamilie);
    if (!slot) return false;
    t.eintraege[size_t(slot)] = std::move(kopie);
    return true;
}

// Group ends and the two image kinds have their own append routines; every other kind is copied
// record by record through the table that mit_tabelle picks for it. False means that no copy was
// made, and callers then must not touch pw.einfuegeposition as if it were the copy.
bool element_duplizieren(int32_t p)
{
    const Tobjektart a = speicher.objektarten[size_t(p)];
    if (a == art_gruppenende) return gruppenende_hinzufuegen();
    if (a == art_bild || a == art_fuellbild) return bild_duplizieren(p);
    bool kopiert = false;
    intern::mit_tabelle(a, [&](auto& t) { kopiert = datensatz_kopieren(t, p, ist_linienart(a)); });
    if (kopiert && a == art_spline) {
        Tpolygondaten* d = polygon_datensatz(pw.einfuegeposition);
        if (d->linienstil >= 0) {
            // An unfilled spline's copy carries no hatch.
            d->schraffur.schraffurname.clear();
            d->schraffur.rand = 0;
            d->schraffur.schraffurfarbe = 0;
            d->schraffur.texturnummer = 0;
        }
    }
    return kopiert;
}

// A window in world coordinates with min not above max, used both for the selection frame and for
// the boxes around it.
struct Tfenster {
    double min_x, min_y, max_x, max_y;
};

// The vertex buffer (world, 1..n) clipped to the window; false when nothing
// of it lies inside. The result stays in the buffer.
bool puffer_abschneiden(int32_t n, const Tfenster& f, int32_t& anzahl)
{
    // The count is cleared first, so an empty outline reports 0 vertices as well as false.
    anzahl = 0;
    if (n < 1) return false;
    polygon_an_rahmen_abschneiden(n, anzahl, f.min_x, f.min_y, f.max_x, f.max_y);
    return anzahl > 0;
}

// The outline of the element at p as a polyline in the vertex buffer (world);
// false for kinds that are not cut.
bool umriss_lesen(int32_t p, int32_t& n)
{
    // Polygons and arcs leave their vertices in the buffer directly. Splines and Béziers first
    // load their defining points there, let kurve_berechnen flatten them into kette, and the end
    // of the method writes that chain back over the defining points.
    n = 0;
    bool umriss = false;
    std::vector<QPointF> kette;
    datensatz_besuchen(p, [&](const auto& d, Tobjektart a) {
        using D = std::decay_t<decltype(d)>;
        if constexpr (std::is_same_v<D, Tpolygondaten>) {
            if (a == art_polygon) {
                polygonpunkte_lesen(p, n);
                umriss = true;
            } else if (a == art_spline) {
                int32_t m = 0;
                // kurve_berechnen takes its input from the buffer this call fills, so nothing that
                // uses the buffer may come between the two.
                splinepunkte_lesen(p, m);
                kette = kurve_berechnen(m, 3, d.splinedefinition);
                umriss = true;
            }
        } else if constexpr (std::is_same_v<D, Tbezierdaten>) {
            const double x[4] = {d.x0, d.x1, d.x2, d.x3}, y[4] = {d.y0, d.y1, d.y2, d.y3};
            for (int j = 0; j < 4; ++j) pw.polygonpunkte_x[j + 1] = x[j], pw.polygonpunkte_y[j + 1] = y[j];
            kette = kurve_berechnen(4, 3, 0);
            umriss = true;
        } else if constexpr (std::is_same_v<D, tbogendaten>) {
            auto punkt = [&](double t) {
                double x, y;
                bogenpunkt_berechnen(d.mx, d.my, d.rx, d.ry, d.drehwinkel, t, x, y);
                ++n;
                pw.polygonpunkte_x[n] = x, pw.polygonpunkte_y[n] = y;
            };
            punkt(d.startwinkel);
            // Samples every 5 angle units but stops short of the end, so the last step is longer
            // than 5 and at most 10. From 0 to 90 the samples are 0, 5, ... 80 and 90; a span of
            // 10 or less gives just its two ends.
            for (double t = double(d.startwinkel) + 5; t < double(d.endwinkel) - 5; t += 5) punkt(t);
            punkt(d.endwinkel);
            umriss = true;
        }
    });
    // If flattening produced nothing, n stays 0 although umriss is true; puffer_abschneiden then
    // rejects the outline.
    if (!kette.empty()) {
        // The collected points without the last one.
        n = int32_t(kette.size()) - 1;
        for (int32_t j = 1; j <= n; ++j) {
            pw.polygonpunkte_x[j] = kette[size_t(j - 1)].x();
            pw.polygonpunkte_y[j] = kette[size_t(j - 1)].y();
        }
    }
    return umriss;
}

// These kinds are taken over whole instead of being cut at the window border.
bool ganz_kopierbar(Tobjektart a)
{
    return a == art_bild || a == art_fuellbild || a == art_metafile || a == art_bemassung || a == art_text ||
           a == art_fliesstext;
}

// Appends the part of the element at p inside the window; true when a
// piece was appended (it stands at pw.einfuegeposition, stamped current).
bool stueck_anhaengen(int32_t p, const Tfenster& f)
{
    const Tobjektart a = objektart_lesen(p);
    bool gemacht = false;
    if (a == art_linie) {
        double x1, y1, x2, y2;
        linienendpunkte_lesen(p, x1, y1, x2, y2);
        // Clips the local end points before anything is appended, so a line that misses the window
        // leaves no element behind. The copied record then receives the shortened ends and keeps
        // its other values.
        if (!linie_an_rahmen_abschneiden(x1, y1, f.min_x, f.min_y, f.max_x, f.max_y, x2, y2)) return false;
        if (!datensatz_kopieren(speicher.liniendaten, p, true)) return false;
        Tliniendaten* l = linie_datensatz(pw.einfuegeposition);
        l->x1 = x1, l->y1 = y1, l->x2 = x2, l->y2 = y2;
        gemacht = true;
    } else if (ganz_kopierbar(a)) {
        // The window is not tested for these kinds: being selected is what decides. The caller
        // must therefore leave the source's selection mark in place until this call returns.
        if (!auswahlmarke_lesen(p)) return false;
        gemacht = element_duplizieren(p);
    } else {
        int32_t n = 0, anzahl = 0;
        // Whatever is left is cut as an outline, so a piece of an arc, Bézier or spline is
        // appended as a polygon and no longer as its original kind.
        if (!umriss_lesen(p, n) || !puffer_abschneiden(n, f, anzahl)) return false;
        TColor farbe = 0;
        int16_t stil = 0;
        farbe_lesen(p, farbe);
        linienstil_lesen(p, stil);
        QString schraffur;
        uint8_t rand = 0;
        TColor schraffurfarbe = 0;
        // A negative line style denotes a filled area. For other styles the hatch values keep
        // their empty defaults, which are still written to the new polygon below.
        if (stil < 0) {
            schraffurname_lesen(p, schraffur);
            flaechenrand_lesen(p, rand);
            schraffurfarbe_lesen(p, schraffurfarbe);
        }
        // The buffer holds world points already; the copy keeps the user's
        // pen and layer and the element's colour and style.
        std::vector<QPointF> punkte;
        punkte.reserve(size_t(anzahl));
        for (int32_t j = 1; j <= anzahl; ++j) punkte.emplace_back(pw.polygonpunkte_x[j], pw.polygonpunkte_y[j]);
        Tattribute a = aktuelle_attribute(farbe);
        a.linienstil = stil;
        if (!polygon_einfuegen(a, punkte)) return false;
        const int32_t k = pw.einfuegeposition;
        schraffurname_setzen(k, schraffur);
        flaechenrand_setzen(k, rand);
        schraffurfarbe_setzen(k, schraffurfarbe);
        gemacht = true;
    }
    // Stamps the piece with the current undo step and an empty swap value, for all three branches
    // alike.
    if (gemacht) {
        undoschritt_setzen(pw.einfuegeposition, pw.undoschritt);
        undotausch_setzen(pw.einfuegeposition, 0);
        pw.zeichnung_geaendert = 1;
    }
    return gemacht;
}

// Walks positions 1..n with the nesting value of the stretch and calls
// f(p) for every selectable element.
template <class F>
void waehlbare_besuchen(int32_t n, int16_t laufende_funktion, F&& f)
{
    // The depth is updated before the test, so a group marker is judged with its own change
    // included. An end marker, a line and a begin marker in that order are tested at depths 1, 1
    // and 0. Only current elements change the depth; otherwise markers of deleted groups would
    // shift it for everything after them.
    int32_t tiefe = 0;
    for (int32_t p = 1; p <= n; ++p) {
        const Tobjektart a = objektart_lesen(p);
        if (objekt_aktuell(p)) {
            if (a == art_gruppenanfang) --tiefe;
            if (a == art_gruppenende) ++tiefe;
        }
        if (objekt_waehlbar(p, tiefe, laufende_funktion) == 1) f(p);
    }
}

} // namespace

void rahmeninhalt_kopieren(double min_x, double min_y, double max_x, double max_y, int16_t laufende_funktion)
{
    const Tfenster f{min_x, min_y, max_x, max_y};
    // Taken before the first append, so the pieces made below are not copied again.
    const int32_t n = pw.einfuegeposition;
    for (int32_t p = 1; p <= n; ++p) teilauswahlmarke_setzen(p, 0);
    waehlbare_besuchen(n, laufende_funktion, [&](int32_t p) {
        if (!stueck_anhaengen(p, f)) return;
        // The marks move only after a piece was made: stueck_anhaengen still reads the source's
        // mark, and an element that yields no piece keeps its selection.
        auswahlmarke_setzen(p, 0);
        teilauswahlmarke_setzen(p, 0);
        auswahlmarke_setzen(pw.einfuegeposition, 1);
    });
}

void rahmen_heraustrennen(double min_x, double min_y, double max_x, double max_y, int16_t laufende_funktion)
{
    const Tfenster w{min_x, min_y, max_x, max_y};
    // The four boxes around the window cover the whole plane, also beyond
    // the drawing area, so no piece of a cut element is lost.
    const double lo = std::min(-1e7, -double(std::max(pw.weltbreite, pw.welthoehe)));
    const double hx = std::max(1e7, double(pw.weltbreite)), hy = std::max(1e7, double(pw.welthoehe));
    // The boxes above and below are only as wide as the window, while those at the right and left
    // run the full height and take the corners. For a window of 10..20 by 5..15, the point (25,
    // 30) lies in the right box alone, so no area is covered twice.
    const Tfenster aussen[4] = {{w.min_x, w.max_y, w.max_x, hy},
                                {w.min_x, lo, w.max_x, w.min_y},
                                {w.max_x, lo, hx, hy},
                                {lo, lo, w.min_x, hy}};
    const int32_t n = pw.einfuegeposition;
    // Only elements that reach into the window are cut: the inside piece is
    // made first as the test, then the outside pieces.
    waehlbare_besuchen(n, laufende_funktion, [&](int32_t p) {
        if (!stueck_anhaengen(p, w)) return;
        // Saved because each outside piece moves pw.einfuegeposition on.
        const int32_t innen = pw.einfuegeposition;
        auswahlmarke_setzen(innen, 1);
        // A kind copied whole has no outside remainder; running the boxes for it would append up
        // to four more full copies.
        if (!ganz_kopierbar(objektart_lesen(p)))
            for (const Tfenster& f : aussen) stueck_anhaengen(p, f);
        // The old stamp must be saved before the next line overwrites it with the negated step,
        // which marks the source as deleted. In step 3, a source stamped 1 ends with swap value 1
        // and stamp -3.
        undotausch_setzen(p, undoschritt_lesen(p));
        undoschritt_setzen(p, int8_t(-pw.undoschritt));
        auswahlmarke_setzen(p, 0);
        teilauswahlmarke_setzen(p, 0);
    });
}

void auswahl_duplizieren()
{
    const int32_t n = pw.einfuegeposition;
    for (int32_t p = 1; p <= n; ++p) {
        if (!auswahlmarke_lesen(p)) continue;
        // An element that could not be copied stays selected, since its mark is moved only further
        // down.
        if (!element_duplizieren(p)) continue;
        const int32_t k = pw.einfuegeposition;
        // Group ends are left out of the layer change and keep what gruppenende_hinzufuegen gave
        // them.
        if (pw.duplikat_auf_ebene == 1 && objektart_lesen(k) != art_gruppenende) {
            ebene_setzen(k, pw.aktuelle_ebene);
            objekt_unterebene_setzen(k, pw.duplikat_unterebene);
        }
        auswahlmarke_setzen(p, 0);
        auswahlmarke_setzen(k, 1);
        undoschritt_setzen(k, pw.undoschritt);
        undotausch_setzen(k, 0);
    }
    pw.zeichnung_geaendert = 1;
}

void linienzug_sammeln()
{
    // Cleared first, so each early return leaves an empty chain for the caller.
    pw.polygonpunktanzahl = 0;
    int32_t p = pw.erstes_gewaehltes_element;
    if (p < 1 || p > pw.einfuegeposition || objektart_lesen(p) != art_linie) return;
    double sx, sy, ex, ey;
    linienendpunkte_lesen(p, sx, sy, ex, ey);
    // Walks back to the first line of the chain. Lines belong together only if they are neighbours
    // in the store and the end of one equals the start of the next exactly, without tolerance.
    while (p > 1 && objektart_lesen(p - 1) == art_linie) {
        double x1, y1, x2, y2;
        linienendpunkte_lesen(p - 1, x1, y1, x2, y2);
        if (x2 != sx || y2 != sy) break;
        --p;
        sx = x1, sy = y1;
    }
    const double z = pw.zoomfaktor != 0 ? pw.zoomfaktor : 1;
    double x1, y1, x2, y2;
    linienendpunkte_lesen(p, x1, y1, x2, y2);
    pw.polygonpunkte_x[1] = x1 / z, pw.polygonpunkte_y[1] = y1 / z;
    pw.polygonpunkte_x[2] = x2 / z, pw.polygonpunkte_y[2] = y2 / z;
    auswahlmarke_setzen(p, 1);
    int32_t n = 2;
    // The forward walk starts from the first line found, not from the picked one, so every line of
    // the chain is stored and selected.
    ex = x2, ey = y2;
    while (p + 1 <= pw.einfuegeposition && objektart_lesen(p + 1) == art_linie) {
        linienendpunkte_lesen(p + 1, x1, y1, x2, y2);
        if (x1 != ex || y1 != ey) break;
        ++p;
        // Each line contributes both its ends. Three lines give 6 entries, with the joints at 2
        // and 3 and at 4 and 5.
        pw.polygonpunkte_x[n + 1] = x1 / z, pw.polygonpunkte_y[n + 1] = y1 / z;
        pw.polygonpunkte_x[n + 2] = x2 / z, pw.polygonpunkte_y[n + 2] = y2 / z;
        n += 2;
        ex = x2, ey = y2;
        auswahlmarke_setzen(p, 1);
    }
    pw.polygonpunktanzahl = n;
}

void polygon_in_linien_zerlegen(int32_t p)
{
    int32_t n = 0;
    polygonpunkte_lesen(p, n);
    if (n < 2) return;
    // World vertices to the adder's view units.
    const double z = pw.zoomfaktor != 0 ? pw.zoomfaktor : 1;
    // Local copies, one entry larger to keep the 1-based index, make the vertices independent of
    // the shared buffer while lines are appended. With zoom 2 and offset 100, world 300 becomes
    // (300 - 100) / 2 = 100.
    std::vector<double> x(size_t(n) + 1), y(size_t(n) + 1);
    for (int32_t i = 1; i <= n; ++i) {
        x[size_t(i)] = (pw.polygonpunkte_x[i] - pw.versatz_x) / z;
        y[size_t(i)] = (pw.polygonpunkte_y[i] - pw.versatz_y) / z;
    }
    // n vertices give n - 1 lines. If one cannot be added the loop ends, and the lines already
    // appended remain.
    for (int32_t i = 1; i < n; ++i) {
        if (!linie_hinzufuegen(pw.linienfarbe, x[size_t(i)], y[size_t(i)], x[size_t(i) + 1], y[size_t(i) + 1]))
            return;
        undoschritt_setzen(pw.einfuegeposition, pw.undoschritt);
        undotausch_setzen(pw.einfuegeposition, 0);
    }
}

} // namespace model
