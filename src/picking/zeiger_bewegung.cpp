// Pointer tool: mouse moves, the cursor marker of stage 1, the rubber band
// of every stage-2 figure and the grab-point cycle of a running move.

#include <QPoint>
#include <vector>

#include "model/berechnungen.h"
#include "model/elementdaten.h"
#include "model/elementzugriff.h"
#include "model/funktionen.h"
#include "model/modellwerte.h"
#include "model/objektspeicher.h"
#include "model/programmwerte.h"
#include "picking/fang.h"
#include "picking/zeiger.h"
#include "model/auswahl.h"
#include "model/bereichsauswahl.h"
#include "model/kopien.h"
#include "model/konstruktion.h"
#include "model/suche.h"
#include "model/transformation.h"
#include "model/treffer.h"
#include "picking/zeiger_intern.h"
#include "platform/canvas.h"
#include "platform/oberflaeche.h"
#include "platform/zahlen.h"
#include "render/kurven.h"

namespace fnr = model::fnr;

namespace picking {

using model::pw;
using platform::runden;
using namespace intern;

namespace {

struct Kasten {
    double l, t, r, b;
};

// The box of the figures in view units: the sheet while it is dragged, else the selection.
Kasten figurkasten()
{
    const double z = pw.zoomfaktor;
    // The sheet is kept in world units, so the offset comes off first and the zoom divides the
    // rest: blatt_x 300 with offset 100 and zoom 2 gives 100.
    if (zeiger.blatt_ziehen)
        return {(pw.blatt_x - pw.versatz_x) / z, (pw.blatt_y - pw.versatz_y) / z,
                (pw.blatt_x + pw.blattbreite - pw.versatz_x) / z, (pw.blatt_y + pw.blatthoehe - pw.versatz_y) / z};
    const auto& a = pw.auswahlrahmen;
    return {sicht_x(a.min_x), sicht_y(a.min_y), sicht_x(a.max_x), sicht_y(a.max_y)};
}

QPoint pix(double x, double y) { return QPoint(runden(x), runden(y)); }

// Repeats the first point at the end to close the outline, so p must not be empty.
void geschlossen(platform::Canvas& c, const std::vector<QPoint>& p)
{
    std::vector<QPoint> q = p;
    q.push_back(p.front());
    c.polylinie(q);
}

void rechteck(platform::Canvas& c, double x1, double y1, double x2, double y2)
{
    geschlossen(c, {pix(x1, y1), pix(x2, y1), pix(x2, y2), pix(x1, y2)});
}

void strecke(platform::Canvas& c, double x1, double y1, double x2, double y2)
{
    c.bewegen_nach(runden(x1), runden(y1));
    c.linie_nach(runden(x2), runden(y2));
}

// Edit points are stored as world coordinate divided by zoom, with the offset still in them: 150
// at offset 100 and zoom 2 is view position 100. A changed offset is thus followed here, but a
// changed zoom makes the stored points stale. Indices start at 1.
double evx(int i) { return pw.drittpunkte_x[i] - pw.versatz_x / pw.zoomfaktor; }
double evy(int i) { return pw.drittpunkte_y[i] - pw.versatz_y / pw.zoomfaktor; }

// Figure of the grabbed edit point at P.
void editfigur(platform::Canvas& c, double px, double py)
{
    const int32_t p = pw.gewaehlte_position;
    const int i = zeiger.bearbeitungspunkt, n = pw.bearbeitungspunktanzahl;
    const model::Tobjektart art = model::objektart_lesen(p);
    switch (art) {
    case model::art_linie: strecke(c, evx(i == 1 ? 2 : 1), evy(i == 1 ? 2 : 1), px, py); break;
    case model::art_bemassung: {
        const uint8_t typ = model::bemassungsart_lesen(p);
        // The cursor position is not used for these types: the line joins points 3 and 4 as they
        // stand, which is why pfeil_bewegung2 calls abhaengige_punkte before it draws.
        if (typ >= 1 && typ <= 6) {
            strecke(c, evx(3), evy(3), evx(4), evy(4));
        } else if (typ >= 7 && typ <= 9) {
            if (i == 1) strecke(c, px, py, evx(2), evy(2));
            else strecke(c, evx(1), py, px, py);
            // Type 7 points at the middle between points 3 and 4 (x 10 and 30 give 20), types 8
            // and 9 at point 4 itself.
            const double zx = typ == 7 ? (evx(3) + evx(4)) / 2 : evx(4);
            const double zy = typ == 7 ? (evy(3) + evy(4)) / 2 : evy(4);
            // The arrow runs from the knee, which the leader's end drags
            // along at its height.
            strecke(c, i == 1 ? px : evx(1), py, zx, zy);
        } else if (typ == 12 || typ == 13) {
            // The line stays level: dragging point 2 sets its height, dragging point 3 changes its
            // length only. Other points draw nothing.
            if (i == 2) strecke(c, px, py, evx(3), py);
            else if (i == 3) strecke(c, evx(2), evy(2), px, evy(2));
        }
        break;
    }
    case model::art_bild:
    case model::art_metafile:
        // The outline runs through the points in the order 1, 2, 4, 3; taking them by number would
        // draw a different figure.
        geschlossen(c, {pix(evx(1), evy(1)), pix(evx(2), evy(2)), pix(evx(4), evy(4)), pix(evx(3), evy(3))});
        break;
    case model::art_polygon:
    case model::art_verlauf: {
        const bool zu = art == model::art_verlauf || zeiger.polygon_linienstil < 0;
        if (i == 1) {
            if (zu) strecke(c, evx(n), evy(n), px, py);
            if (n >= 2) strecke(c, px, py, evx(2), evy(2));
        } else if (i == n) {
            strecke(c, evx(n - 1), evy(n - 1), px, py);
            // The first vertex of a filled polygon follows its last one at
            // the release: the closing edge runs on to the second.
            const int k = art == model::art_polygon && zeiger.polygon_linienstil < 0 && n > 2 ? 2 : 1;
            if (zu) strecke(c, px, py, evx(k), evy(k));
        } else {
            strecke(c, evx(i - 1), evy(i - 1), px, py);
            strecke(c, px, py, evx(i + 1), evy(i + 1));
        }
        break;
    }
    case model::art_bezier:
    case model::art_spline: {
        // The curve as it will be, drawn thin by the curve drawer.
        const uint8_t vorschau = pw.vorschaumodus;
        pw.vorschaumodus = 1;
        if (art == model::art_bezier) {
            render::bezier_zeichnen(c, 1, evx(1), evy(1), evx(3), evy(3), evx(4), evy(4), evx(2), evy(2), 1, 0,
                                    QString(), 0, 0, 0);
        } else {
            // The spline drawer is given a count but no points, so they are laid out in
            // pw.polygonpunkte from index 1. This overwrites what the array held, and the polygon
            // fence uses the same one.
            for (int k = 1; k <= n; ++k) {
                pw.polygonpunkte_x[k] = evx(k);
                pw.polygonpunkte_y[k] = evy(k);
            }
            const model::Tpolygondaten* d = model::polygon_datensatz(p);
            render::spline_zeichnen(c, n, 3, 1, 1, 0, QString(), 0, 0, 0, d ? d->splinedefinition : 0);
        }
        pw.vorschaumodus = vorschau;
        break;
    }
    default: break;
    }
}

// The mirror shows the selection mirrored about the axis from the first
// point to the cursor (only its box when the outlines are too slow), and
// the axis itself.
void spiegelfigur(const Kasten& k, double p1x, double p1y, double px, double py)
{
    // The call below takes an offset but no axis, so the axis is put into pw first, in world
    // units, and the offset is zero.
    if (!model::modellwerte.einfache_spiegelvorschau) {
        pw.spiegelachse_x1 = welt_x(p1x);
        pw.spiegelachse_y1 = welt_y(p1y);
        pw.spiegelachse_x2 = welt_x(px);
        pw.spiegelachse_y2 = welt_y(py);
        auswahl_vorschau_zeichnen(0, 0);
    }
    zeichnen([&](platform::Canvas& c) {
        if (model::modellwerte.einfache_spiegelvorschau) {
            std::vector<QPoint> ecken;
            // The corners are mirrored singly, since a slanted axis turns the box into a tilted
            // one that two corners could not describe. With the axis at x = 50, corner (10, 20)
            // lands on (90, 20). x and y are copies, so k stays as it was.
            for (auto [x, y] : {std::pair{k.l, k.t}, {k.r, k.t}, {k.r, k.b}, {k.l, k.b}}) {
                model::punkt_spiegeln(x, y, p1x, p1y, px, py);
                ecken.push_back(pix(x, y));
            }
            geschlossen(c, ecken);
        }
        strecke(c, p1x, p1y, px, py);
    });
}

// The figure of the running function at P (view units).
void figur(double px, double py)
{
    const int16_t f = pw.funktionsnummer;
    const Kasten k = figurkasten();
    const double p1x = pw.klickpunkt1_x, p1y = pw.klickpunkt1_y;
    if (f == fnr::spiegeln_ohne_kopie || f == fnr::spiegeln_mit_kopie) {
        spiegelfigur(k, p1x, p1y, px, py);
        return;
    }
    // Outlines are shown just for a plain move of the selection. A sheet, a dimension text or the
    // simple preview falls through to the shifted box below.
    if (f == fnr::verschieben && !pw.einfache_vorschau && !zeiger.blatt_ziehen && !pw.masstext_gewaehlt) {
        auswahl_vorschau_zeichnen(px - p1x, py - p1y);
        return;
    }
    zeichnen([&](platform::Canvas& c) {
        switch (f) {
        case fnr::markieren:
        case fnr::lupe:
            // In this mode the first point is the centre, and the opposite corner is the cursor
            // reflected in it: centre (100, 100) and cursor (130, 120) give (70, 80).
            // einklick_freigabe computes the same window at the release.
            if (f == fnr::lupe && pw.zoommodus == 1) {
                pw.klickpunkt3_x = p1x - (px - p1x);
                pw.klickpunkt3_y = p1y - (py - p1y);
                rechteck(c, pw.klickpunkt3_x, pw.klickpunkt3_y, px, py);
            } else {
                rechteck(c, p1x, p1y, px, py);
            }
            break;
        case fnr::griff_links_unten: case fnr::griff_links_oben: case fnr::griff_rechts_unten: case fnr::griff_rechts_oben:
        case fnr::griff_oben: case fnr::griff_unten: case fnr::griff_links: case fnr::griff_rechts: {
            const Tgriffrahmen g = griffrahmen(f, px, py);
            rechteck(c, g.ax, g.ay, g.bx, g.by);
            break;
        }
        case fnr::verschieben:
            // The box moves by cursor minus grab point: grabbed at 40 with the cursor at 55, it
            // shifts by 15.
            rechteck(c, k.l + px - p1x, k.t + py - p1y, k.r + px - p1x, k.b + py - p1y);
            break;
        case fnr::bearbeitungspunkt_verschieben: editfigur(c, px, py); break;
        case fnr::polygonfoermig_markieren: {
            // The fence so far, and on to the cursor.
            std::vector<QPoint> q;
            for (int i = 1; i <= pw.polygonpunktanzahl; ++i) q.push_back(pix(pw.polygonpunkte_x[i], pw.polygonpunkte_y[i]));
            q.push_back(pix(px, py));
            c.polylinie(q);
            break;
        }
        default: break;
        }
    });
}

// F8: the grab point jumps to the next handle.
void griffpunkt_weiter()
{
    // The figure is shifted by cursor minus klickpunkt1, so putting klickpunkt1 on a handle makes
    // that handle hang at the cursor. The request is cleared at once, giving one jump per request.
    // Counter 0 means the user's own grab point is in use, and it is saved before the first jump
    // overwrites it.
    zeiger.griffpunkt_wechseln = 0;
    pw.strg_gedrueckt = 0;
    const Kasten k = figurkasten();
    int& z = zeiger.griffpunktzaehler;
    if (z == 0) {
        zeiger.griffpunkt_gemerkt_x = pw.klickpunkt1_x;
        zeiger.griffpunkt_gemerkt_y = pw.klickpunkt1_y;
    }
    if (pw.einzelobjekt_bearbeitung) {
        const int n = pw.bearbeitungspunktanzahl;
        // Steps through edit points 1 to n; the jump after the last restores the saved grab point.
        // With no edit points the counter simply stays at 0.
        if (z < n) {
            ++z;
            pw.klickpunkt1_x = runden(evx(z));
            pw.klickpunkt1_y = runden(evy(z));
        } else {
            pw.klickpunkt1_x = zeiger.griffpunkt_gemerkt_x;
            pw.klickpunkt1_y = zeiger.griffpunkt_gemerkt_y;
            z = 0;
        }
        return;
    }
    const double mx = (k.l + k.r) / 2, my = (k.t + k.b) / 2;
    const double griffe[9][2] = {{k.l, k.t}, {mx, k.t}, {k.r, k.t}, {k.r, my}, {k.r, k.b},
                                 {mx, k.b},  {k.l, k.b}, {k.l, my}, {mx, my}};
    // Eight handles around the box, then its centre; the tenth jump returns to the saved grab
    // point and the cycle starts over.
    if (z < 9) {
        pw.klickpunkt1_x = griffe[z][0];
        pw.klickpunkt1_y = griffe[z][1];
        ++z;
    } else {
        pw.klickpunkt1_x = zeiger.griffpunkt_gemerkt_x;
        pw.klickpunkt1_y = zeiger.griffpunkt_gemerkt_y;
        z = 0;
    }
}

bool ist_markerfunktion(int16_t f) { return f == fnr::farbe_auswaehlen || f == fnr::ursprung_setzen || f == fnr::referenzpunkt_setzen; }

void marker_figur(double x, double y)
{
    // Drawing at a point and erasing there are the same call, so the figure may depend on nothing
    // but the point and the running function.
    const int16_t f = pw.funktionsnummer;
    if (!ist_markerfunktion(f)) {
        fadenkreuz(x, y);
        return;
    }
    if (f == fnr::farbe_auswaehlen) return;
    zeichnen([&](platform::Canvas& c) {
        const int px = runden(x), py = runden(y);
        const int a = f == fnr::ursprung_setzen ? 10 : 7, e = f == fnr::ursprung_setzen ? 11 : 8, r = f == fnr::ursprung_setzen ? 6 : 3;
        c.bewegen_nach(px - a, py);
        c.linie_nach(px + e, py);
        c.bewegen_nach(px, py - a);
        c.linie_nach(px, py + e);
        c.ellipse(px - r, py - r, px + r + 1, py + r + 1);
    });
}

} // namespace

// Returns the fixed corner first and the dragged one second; they are not sorted, so dragging past
// the fixed side flips the box. Corner grips keep the proportions and take the size from px alone,
// ignoring py. For a box from (100, 50) to (300, 150), the right lower grip at px = 400 has a
// share of 1.5 and ends at y = 200.
Tgriffrahmen intern::griffrahmen(int f, double px, double py)
{
    const Kasten k = figurkasten();
    const double breite = k.r - k.l;
    // A box without width has no proportions to keep, and the share would divide by zero.
    const bool am_rand = px == k.l || breite == 0;
    const double anteil = am_rand ? 0 : (px - k.l) / breite;
    switch (f) {
    case fnr::griff_links_unten: return {k.r, k.t, px, am_rand ? k.b : k.b - (k.b - k.t) * anteil};
    case fnr::griff_links_oben: return {k.r, k.b, px, am_rand ? k.b : k.t + (k.b - k.t) * anteil};
    case fnr::griff_rechts_unten: return {k.l, k.t, px, am_rand ? k.t : k.t + (k.b - k.t) * anteil};
    case fnr::griff_rechts_oben: return {k.l, k.b, px, am_rand ? k.b : k.b - (k.b - k.t) * anteil};
    // Side grips move one edge to the cursor and leave the other three, so the proportions change.
    case fnr::griff_oben: return {k.l, k.b, k.r, py};
    case fnr::griff_unten: return {k.l, k.t, k.r, py};
    case fnr::griff_links: return {k.r, k.t, px, k.b};
    case fnr::griff_rechts: return {k.l, k.t, px, k.b};
    default: return {k.l, k.t, k.r, k.b};
    }
}

// The old marker is erased at vorschaupunkt, not at klickpunkt1, which already holds the new
// position by then. vorschaupunkt must therefore be updated after the new marker is drawn, or the
// next move would erase in the wrong place. With grenzenlos set, klickpunkt1 is taken as it
// stands.
void pfeil_bewegung1(int x, int y)
{
    if (!pw.grenzenlos) picking::fangpunkt_suchen(x, y, pw.klickpunkt1_x, pw.klickpunkt1_y);
    pfeil_vorschau1();
    cursorclip(true);
    marker_figur(pw.klickpunkt1_x, pw.klickpunkt1_y);
    pw.vorschaupunkt_x = pw.klickpunkt1_x;
    pw.vorschaupunkt_y = pw.klickpunkt1_y;
    platform::oberflaeche().koordinaten_anzeigen();
}

void pfeil_vorschau1()
{
    // Both coordinates negative means that no marker is on the screen. One negative coordinate
    // alone is a real position.
    if (pw.vorschaupunkt_x < 0 && pw.vorschaupunkt_y < 0) return;
    marker_figur(pw.vorschaupunkt_x, pw.vorschaupunkt_y);
}

void pfeil_bewegung2(int x, int y)
{
    zeiger.maus_bewegt = 1;
    pw.klickpunkt3_x = pw.klickpunkt2_x;
    if (!pw.grenzenlos) picking::fangpunkt_suchen(x, y, pw.klickpunkt2_x, pw.klickpunkt2_y);
    if (pw.funktionsnummer == fnr::verschieben) {
        pw.klickpunkt3_x = pw.klickpunkt2_x;
        pw.klickpunkt3_y = pw.klickpunkt2_y;
    }
    // Erases the old figure by drawing it again, so it must run while the grab point and the edit
    // points are still those it was drawn with. Moving either of the next two steps ahead of it
    // would leave remains of the old figure on the screen.
    pfeil_vorschau2();
    if (pw.funktionsnummer == fnr::verschieben && zeiger.griffpunkt_wechseln) griffpunkt_weiter();
    if (pw.funktionsnummer == fnr::bearbeitungspunkt_verschieben && zeiger.bearbeitungspunkt > 0) {
        const int i = zeiger.bearbeitungspunkt;
        // The reverse of evx and evy: the offset is added back at the current zoom. The dependent
        // points come next, and figur reads them all.
        pw.drittpunkte_x[i] = pw.klickpunkt2_x + pw.versatz_x / pw.zoomfaktor;
        pw.drittpunkte_y[i] = pw.klickpunkt2_y + pw.versatz_y / pw.zoomfaktor;
        abhaengige_punkte(pw.klickpunkt2_x, pw.klickpunkt2_y);
    }
    fadenkreuz(pw.klickpunkt2_x, pw.klickpunkt2_y);
    figur(pw.klickpunkt2_x, pw.klickpunkt2_y);
    platform::oberflaeche().koordinaten_anzeigen();
    pw.vorschaupunkt_x = pw.klickpunkt2_x;
    pw.vorschaupunkt_y = pw.klickpunkt2_y;
}

// Draws crosshair and figure at the last drawn position. pfeil_bewegung2 uses it to erase, which
// works as long as the state behind the figure has not changed since.
void pfeil_vorschau2()
{
    if (pw.vorschaupunkt_x < 0 && pw.vorschaupunkt_y < 0) return;
    fadenkreuz(pw.vorschaupunkt_x, pw.vorschaupunkt_y);
    figur(pw.vorschaupunkt_x, pw.vorschaupunkt_y);
}

} // namespace picking
