/*
 * Paints the drawing surface: whole or partial redraws, single elements, and the decorations above
 * them. With double buffering the elements go into an off-screen bitmap, bildpuffer_kopieren
 * brings over the places where bitmap and screen picture may differ, and the selection frame and
 * vertex handles are then drawn on the screen picture alone. Frame, handles, cross-hair and
 * reference mark are inverted or XORed, so drawing one again at the same place removes it; flags
 * in pw tell whether frame and handles are showing. A redraw asked for while a canvas holds a
 * picture is noted and requested again once the canvas is gone.
 */
#include "input/flaeche.h"

#include "macro/befehle_eingabe.h"

#include "layers_views_print/ansicht.h"
#include "layers_views_print/flaechenzeichen.h"
#include "input/fensterwerte.h"
#include "layers_views_print/lineal.h"
#include "model/anzeige.h"
#include "model/ausdehnung.h"
#include "model/berechnungen.h"
#include "model/funktionen.h"
#include "model/modellwerte.h"
#include "model/programmwerte.h"
#include "picking/status.h"
#include "platform/anschluss.h"
#include "platform/canvas.h"
#include "platform/farbe.h"
#include "platform/oberflaeche.h"
#include "platform/system.h"
#include "platform/waechter.h"
#include "platform/zahlen.h"
#include "platform/zustand.h"
#include "render/renderer.h"
#include "tools/texte_eingabe.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>
#include <optional>
#include <vector>

namespace fnr = model::fnr;

namespace fenster {

using model::pw;
using platform::Canvas;
using platform::Pinselstil;
using platform::Stiftmodus;
using platform::Stiftstil;
using platform::runden;

Tflaeche flaeche;
DRALMIN_ZUSTAND_REGISTRIEREN(flaeche)

namespace {

// Gives the hooks callable defaults, so the drawing code need not test for empty ones. Of these,
// objekte_zeichnen does real work even without a window.
Tzeichenanschluesse standard_anschluesse()
{
    Tzeichenanschluesse a;
    a.objekte_zeichnen = render::objekte_zeichnen;
    a.zeigen = [](const QRect&) {};
    a.lineale_zeichnen = [] {};
    a.blattanzeige = [](const QString&) {};
    a.statusanzeige = [](const QString&) {};
    a.refreshpanels = [] {};
    a.zeichentimer = [](bool) {};
    a.uebersicht_objekt_zeichnen = [](int32_t) {};
    a.koordinateneingabe_aktualisieren = [] {};
    a.koordinateneingabe_sichtbar = [] { return false; };
    a.transparenz_pruefen = [] {};
    a.blinktimer_aktiv = [] { return false; };
    return a;
}

Tzeichenanschluesse anschluesse_ = standard_anschluesse();
// The constant exists so that the registration runs during static initialisation. On a reset the
// hooks return to their defaults, and a window has to connect its own again.
[[maybe_unused]] const bool anschluesse_registriert =
    platform::zustand_registrieren([] { anschluesse_ = standard_anschluesse(); });

// Fills the area around the sheet and also the print margins inside it.
constexpr uint32_t schreibtischfarbe = platform::farbe_rgb(232, 232, 232);

bool hat_bildschirm() { return flaeche.bildschirm && !flaeche.bildschirm->isNull(); }

// Held while a canvas of a redraw draws on the off-screen bitmap or the
// surface's picture. A redraw shows its progress and the picture so far, and
// the surface may take a new size in between (showing the progress bar lays
// out a window whose layout is pending); a new picture then would free the
// pixels and the painter under the canvas.
struct Tbild_in_arbeit {
    // Any picture other than the off-screen bitmap counts as the screen's. A counter instead of a
    // flag lets holds nest, and the destructor lowers it even when an exception leaves the scope.
    explicit Tbild_in_arbeit(const QImage* bild)
        : zaehler(bild == &flaeche.bildpuffer ? flaeche.bildpuffer_in_arbeit : flaeche.bildschirm_in_arbeit)
    {
        ++zaehler;
    }
    ~Tbild_in_arbeit() { --zaehler; }
    // A copy would lower the counter a second time without having raised it.
    Tbild_in_arbeit(const Tbild_in_arbeit&) = delete;
    Tbild_in_arbeit& operator=(const Tbild_in_arbeit&) = delete;
    uint8_t& zaehler;
};

bool bild_in_arbeit() { return flaeche.bildpuffer_in_arbeit || flaeche.bildschirm_in_arbeit; }

// The redraw asked for while a picture was being painted, once none is.
void offenes_neuzeichnen()
{
    if (!flaeche.neu_zeichnen_offen || bild_in_arbeit()) return;
    // Cleared before the call: if the window redraws at once, figurzeichnen ends in this function
    // again and would otherwise find the same request still open.
    flaeche.neu_zeichnen_offen = 0;
    // Through the window: it brings the surface's size and picture up to date first.
    platform::oberflaeche().neu_zeichnen();
}

int px_x(double welt) { return runden(druck::pixel_x(welt)); }
int px_y(double welt) { return runden(druck::pixel_y(welt)); }

void abgleich_pruefen();
void abgleich_melden(const QRegion& r);

// Canvas on the surface's picture, for the XOR and NOT decorations; only
// what it drew is shown anew, and only that differs from the bitmap.
struct Tbildschirmcanvas {
    // Looked at before the canvas takes the picture (which changes its key).
    bool geprueft = (abgleich_pruefen(), true);
    // Has to stay declared after geprueft: members are initialised in order of declaration, and
    // the keys must be compared before the canvas touches the picture.
    Canvas c;
    // Dereferences the screen picture without a test, so callers ask hat_bildschirm() first.
    explicit Tbildschirmcanvas() : c(*flaeche.bildschirm, platform::Zielart::zeichenflaeche)
    {
        c.aenderungen_verfolgen(true);
    }
    ~Tbildschirmcanvas()
    {
        // Painting is suspended before the changed region is read and before abgleich_melden notes
        // the picture's key.
        c.unterbrechen();
        const QRegion r = c.geaenderte_region();
        // Without this report the next abgleich_pruefen would meet an unknown key and take the
        // whole picture as different, and each moved cross-hair would cost a full copy.
        abgleich_melden(r);
        for (const QRect& teil : r) anschluesse_.zeigen(teil);
    }
};

void linie(Canvas& c, int x1, int y1, int x2, int y2)
{
    c.bewegen_nach(x1, y1);
    c.linie_nach(x2, y2);
}

// Asked by the redraws before they put the frame back. While a paste, a symbol or a CAD import is
// still being placed, the elements have no final position a frame could mark.
bool rahmen_erlaubt()
{
    return pw.auswahl_vorhanden == 1 && pw.funktionsnummer != fnr::auswahl_information && fensterwerte.einfuegen_schwebend == 0 &&
           fensterwerte.symbol_schwebend == 0 && pw.cadimport_aktiv == 0;
}

// The selection frame in pen mode NOT: drawing it twice removes it.
void auswahlrahmen_figur(Canvas& c)
{
    c.stift_setzen(platform::clSchwarz, 1);
    c.stiftmodus_setzen(Stiftmodus::invertieren);
    c.pinselstil_setzen(Pinselstil::hohl);
    // While a frame is being dragged open, that rectangle is shown in place of the selection's own
    // extent.
    const model::Trechteck& r = pw.rahmenanzeige_aufgezogen ? pw.ziehrahmen : pw.auswahlrahmen;
    // A frame with limits out of range draws nothing. The negated form also catches NaN, for which
    // every comparison is false.
    if (!(r.min_x < 1e7 && r.min_y < 1e7 && r.max_x > -1e7 && r.max_y > -1e7)) return;
    const int x0 = px_x(r.min_x), y0 = px_y(r.min_y), x1 = px_x(r.max_x), y1 = px_y(r.max_y);
    if (pw.rahmenanzeige_aufgezogen) {
        c.stiftstil_setzen(Stiftstil::punkt);
        c.rechteck(x0 - 1, y0 - 1, x1 + 2, y1 + 2);
        return;
    }
    // A selection made by a click gets a plain frame three pixels wide and no grips.
    if (fensterwerte.klickauswahl_erfolgt) {
        c.stiftbreite_setzen(3);
        c.rechteck(x0 - 1, y0 - 1, x1 + 2, y1 + 2);
        return;
    }
    const double xm = (x0 + x1) / 2.0, ym = (y0 + y1) / 2.0;
    const int rxm = runden(xm), rym = runden(ym);
    // A selection may be flat: a horizontal line has width but no height. It then gets no corner
    // grips or centre mark, just the two side handles at its ends.
    const bool breite = r.min_x != r.max_x, hoehe = r.min_y != r.max_y;
    // A grip reaches three pixels to either side of its point: for x = 100 the rectangle is given
    // as 97 to 104.
    auto griff = [&](int x, int y) { c.rechteck(x - 3, y - 3, x + 4, y + 4); };
    if (breite && hoehe) {
        griff(x0, y0), griff(x1, y0), griff(x0, y1), griff(x1, y1);
        c.stiftstil_setzen(Stiftstil::punkt);
        // The sides are drawn in two pieces that leave out the grips, because inverting a pixel
        // twice would punch holes into them. With x0 = 0 and x1 = 100 the centre is 50, and the
        // top side runs from 4 to 47 and from 54 to 97.
        linie(c, x0 + 4, y0, rxm - 3, y0), linie(c, rxm + 4, y0, x1 - 3, y0);
        linie(c, x0 + 4, y1, rxm - 3, y1), linie(c, rxm + 4, y1, x1 - 3, y1);
        linie(c, x0, y0 + 4, x0, rym - 3), linie(c, x0, rym + 4, x0, y1 - 3);
        linie(c, x1, y0 + 4, x1, rym - 3), linie(c, x1, rym + 4, x1, y1 - 3);
        c.stiftstil_setzen(Stiftstil::durchgezogen);
        linie(c, rxm - 5, rym, rxm + 6, rym);
        linie(c, rxm, rym - 5, rxm, rym + 6);
        c.ellipse(rxm - 2, rym - 2, rxm + 3, rym + 3);
    }
    // With flowing text in the selection the handles in the middle of the sides are left out; the
    // corner grips above stay.
    if (!pw.fliesstext_in_auswahl) {
        c.stiftstil_setzen(Stiftstil::durchgezogen);
        if (breite) {
            c.rechteck(x0 - 3, runden(ym - 3), x0 + 4, rym + 4);
            c.rechteck(x1 - 3, runden(ym - 3), x1 + 4, rym + 4);
        }
        if (hoehe) {
            c.rechteck(runden(xm - 3), y0 - 3, rxm + 4, y0 + 4);
            c.rechteck(runden(xm - 3), y1 - 3, rxm + 4, y1 + 4);
        }
    }
}

void stuetzpunkte_figur(Canvas& c)
{
    c.stift_setzen(platform::clSchwarz, 1);
    c.stiftmodus_setzen(Stiftmodus::invertieren);
    c.pinselstil_setzen(Pinselstil::hohl);
    int32_t n = pw.bearbeitungspunktanzahl;
    // A closed outline repeats its first point at the end. Two handles on the same spot would
    // invert each other away, so the repeated one is dropped: five points with the fifth equal to
    // the first give four handles.
    if (n > 1 && pw.drittpunkte_x.lesen(n) == pw.drittpunkte_x.lesen(1) &&
        pw.drittpunkte_y.lesen(n) == pw.drittpunkte_y.lesen(1))
        --n;
    for (int32_t i = 1; i <= n; ++i) {
        // The points are already in pixels at the present zoom, while the view offset is in world
        // units and has to be divided first. With an offset of 500 and a zoom factor of 2 a point
        // at 300 lands at 300 - 250 = 50.
        const int x = runden(pw.drittpunkte_x.lesen(i) - pw.versatz_x / pw.zoomfaktor);
        const int y = runden(pw.drittpunkte_y.lesen(i) - pw.versatz_y / pw.zoomfaktor);
        c.rechteck(x - 3, y - 3, x + 4, y + 4);
    }
}

void hintergrund_zeichnen(Canvas& c, int w, int h)
{
    // Without sheet display the whole surface is paper: white with a black edge, and neither sheet
    // shadow nor print margins.
    if (!pw.blattdarstellung) {
        c.stift_setzen(platform::clSchwarz, 1);
        c.stiftmodus_setzen(Stiftmodus::kopieren);
        c.pinsel_setzen(platform::clWeiss, Pinselstil::voll);
        c.rechteck(0, 0, w, h);
        return;
    }
    const int x0 = px_x(pw.blatt_x), y0 = px_y(pw.blatt_y);
    const int x1 = px_x(pw.blatt_x + pw.blattbreite), y1 = px_y(pw.blatt_y + pw.blatthoehe);
    c.stift_setzen(schreibtischfarbe, 1);
    c.stiftmodus_setzen(Stiftmodus::kopieren);
    c.pinsel_setzen(schreibtischfarbe, Pinselstil::voll);
    // Up to four strips fill what lies beside the sheet. They overlap at the corners, which does
    // no harm as they share one colour.
    if (y0 > 0) c.rechteck(0, 0, w, y0);
    if (x0 > 0) c.rechteck(0, 0, x0, h);
    if (y1 < h) c.rechteck(0, y1, w, h);
    if (x1 < w) c.rechteck(x1, 0, w, h);
    c.pinsel_setzen(platform::clWeiss, Pinselstil::voll);
    c.stift_setzen(platform::clSchwarz, 1);
    // False only when the sheet reaches beyond the surface on all four sides. No part of its
    // outline or shadow can be seen then, and a plain white fill is enough.
    if (x0 >= 0 || x1 <= w || y0 >= 0 || y1 <= h) {
        c.rechteck(x0, y0, x1, y1);
        // A two-pixel shadow below and to the right.
        c.bewegen_nach(x1, y0), c.linie_nach(x1, y1), c.linie_nach(x0, y1);
        c.bewegen_nach(x1 + 1, y0 + 1), c.linie_nach(x1 + 1, y1 + 1), c.linie_nach(x0 + 1, y1 + 1);
        c.bewegen_nach(x0, y1), c.linie_nach(x0, y0), c.linie_nach(x1, y0);
    } else {
        c.rechteck_fuellen(0, 0, w, h);
    }
    if (fensterwerte.druckrand_oben || fensterwerte.druckrand_unten || fensterwerte.druckrand_links || fensterwerte.druckrand_rechts) {
        c.pinsel_setzen(schreibtischfarbe, Pinselstil::voll);
        const int bx0 = pw.blatt_x, by0 = pw.blatt_y;
        const int bx1 = pw.blatt_x + pw.blattbreite, by1 = pw.blatt_y + pw.blatthoehe;
        // The margins are painted as four bands over the white sheet. They begin one pixel inside
        // the left and top edge so that the outline survives. A sheet from 0 with a height of 297
        // and a lower margin of 5 gets its lower band from 292 down.
        c.rechteck_fuellen(x0 + 1, y0 + 1, x1, px_y(by0 + fensterwerte.druckrand_oben));
        c.rechteck_fuellen(x0 + 1, y0 + 1, px_x(bx0 + fensterwerte.druckrand_links), y1);
        c.rechteck_fuellen(x0 + 1, px_y(by1 - fensterwerte.druckrand_unten), x1, y1);
        c.rechteck_fuellen(px_x(bx1 - fensterwerte.druckrand_rechts), px_y(by0 + 1), x1, y1);
    } else {
        // Noted when all four margins are zero; nothing here sets the flag back.
        fensterwerte.druckraender_fehlen = 1;
    }
    // The edge of the surface comes last because the strips and the sheet paint over it.
    c.stift_setzen(platform::clSchwarz, 1);
    c.pinselstil_setzen(Pinselstil::hohl);
    c.rechteck(0, 0, w, h);
}

} // namespace

Tzeichenanschluesse& zeichenanschluesse() { return anschluesse_; }

DRALMIN_ANSCHLUESSE_REGISTRIEREN("zeichnen", anschluesse_, objekte_zeichnen, zeigen, lineale_zeichnen, blattanzeige,
                                 statusanzeige, refreshpanels, zeichentimer, uebersicht_objekt_zeichnen,
                                 koordinateneingabe_aktualisieren, koordinateneingabe_sichtbar, transparenz_pruefen,
                                 blinktimer_aktiv)

int flaechenbreite() { return druck::ansicht.breite; }
int flaechenhoehe() { return druck::ansicht.hoehe; }

// The bitmap grows and does not shrink, so shrinking and enlarging a window does not allocate each
// time. If it is 800 by 600 and 700 by 900 is wanted, it becomes 800 by 900. Readers must
// therefore go by the surface's size, not by the bitmap's.
void bildpuffer_bereitstellen(int breite, int hoehe)
{
    QImage& b = flaeche.bildpuffer;
    if (!b.isNull() && b.width() >= breite && b.height() >= hoehe) return;
    // A canvas still paints on the old bitmap, so it is kept even if it is too small for the size
    // asked for.
    if (flaeche.bildpuffer_in_arbeit) return;
    const int w = std::max({breite, b.isNull() ? 1 : b.width(), 1});
    const int h = std::max({hoehe, b.isNull() ? 1 : b.height(), 1});
    QImage neu(w, h, QImage::Format_RGB32);
    // If the allocation fails the old bitmap stays in place, or none; the redraws test for a null
    // picture before painting.
    if (neu.isNull()) return;
    // A fresh QImage has undefined pixels. The old picture is not carried over, and the new
    // image's key makes the next abgleich_pruefen mark everything as different.
    neu.fill(Qt::white);
    b = neu;
}

namespace {

// Stands for "may differ anywhere". It is far larger than a surface, yet its edges stay well
// inside the range of int; users cut it down to the real picture.
constexpr QRect ueberall{-(1 << 28), -(1 << 28), 1 << 29, 1 << 29};

// Before a write whose extent is known: a picture written elsewhere since
// the last look may differ anywhere.
void abgleich_pruefen()
{
    // QImage changes its cacheKey when the pixels are about to be altered. Keys equal to the noted
    // ones mean that abweichung still covers the differences, and nothing has to be widened.
    if (!hat_bildschirm() || flaeche.bildschirm->cacheKey() != flaeche.schluessel_bildschirm ||
        flaeche.bildpuffer.cacheKey() != flaeche.schluessel_bildpuffer)
        flaeche.abweichung = QRegion(ueberall);
}

void referenzpunkt_zeichnen_in(const QRegion* nur);

// After that write: the pictures may differ in `r` too.
void abgleich_melden(const QRegion& r)
{
    // Noting the keys accepts whatever has been written so far. A writer therefore calls
    // abgleich_pruefen before it starts, or a change made elsewhere in the meantime would go
    // unnoticed and never be copied.
    flaeche.abweichung += r;
    if (hat_bildschirm()) flaeche.schluessel_bildschirm = flaeche.bildschirm->cacheKey();
    flaeche.schluessel_bildpuffer = flaeche.bildpuffer.cacheKey();
}

} // namespace

// Copies bitmap to screen picture within `bereich`, an empty rectangle meaning everything, and
// returns what was really copied. If x 0 to 99 may differ and 50 to 149 is asked for, 50 to 99 is
// copied and 0 to 49 stays noted as different.
QRegion bildpuffer_kopieren(const QRect& bereich)
{
    if (!hat_bildschirm() || flaeche.bildpuffer.isNull()) return {};
    abgleich_pruefen();
    QImage& ziel = *flaeche.bildschirm;
    const QImage& quelle = flaeche.bildpuffer;
    // The two can differ in size, as the bitmap keeps its largest extent.
    const QRect gemeinsam = ziel.rect().intersected(quelle.rect());
    const QRect r = (bereich.isEmpty() ? ziel.rect() : bereich).intersected(gemeinsam);
    const QRegion offen = flaeche.abweichung.intersected(gemeinsam);
    // Where the two are known to agree, the copy would change nothing.
    const QRegion kopie = offen.intersected(r);
    for (const QRect& k : kopie) {
        if (ziel.format() == quelle.format()) {
            // The bitmap is created as RGB32, so equal formats mean four bytes per pixel on both
            // sides.
            const int bytes = k.width() * 4;
            for (int y = k.top(); y <= k.bottom(); ++y)
                std::memcpy(ziel.scanLine(y) + k.left() * 4, quelle.constScanLine(y) + k.left() * 4, size_t(bytes));
        } else {
            // With unequal formats the painter converts the pixels, which a byte copy could not
            // do.
            QPainter p(&ziel);
            p.drawImage(k.topLeft(), quelle, k);
        }
    }
    // Differences outside the common area are dropped here. That area can grow only through a new
    // image, and its new key marks everything as different again.
    flaeche.abweichung = offen.subtracted(r);
    // The copy has changed the key of the screen picture; noting it keeps the next check from
    // taking this for a foreign write.
    abgleich_melden(QRegion());
    for (const QRect& k : kopie) anschluesse_.zeigen(k);
    return kopie;
}

namespace {

// What lies above all elements: the sheet frame, the grid points and the origin.
void ueber_den_elementen_zeichnen(Canvas& c, QImage& ziel)
{
    if (pw.blattdarstellung && pw.blattrand) druck::blattrahmen_zeichnen(c);
    if (pw.rasterfang) {
        // The grid points are written into the image itself and not through the canvas, so the
        // canvas has to let go of it first.
        c.unterbrechen();
        druck::rasterpunkte_zeichnen(ziel);
    }
    if (pw.nullpunkt_sichtbar) druck::nullpunkt_zeichnen(c);
}

} // namespace

// Redraws the surface, or just the strip in pw.aktualisierungsrahmen when pw.teilaufbau is set.
// Background, elements and overlays are painted part by part, then the reference mark is put back,
// the bitmap is copied to the screen and the decorations are added. The request for a partial
// redraw is used up by the call.
void figurzeichnen()
{
    // Painting may run the event loop and come back here. A second canvas on the same picture is
    // avoided by noting the request, which offenes_neuzeichnen takes up later.
    if (bild_in_arbeit()) {
        flaeche.neu_zeichnen_offen = 1;
        return;
    }
    const int w = flaechenbreite(), h = flaechenhoehe();
    if (w <= 0 || h <= 0) return;
    // Partial redraws need the optimisation switched on; the strip uncovered by scrolling is the
    // exception.
    if (pw.bildaufbau_optimiert == 0 && !flaeche.rollstreifen) pw.teilaufbau = 0;
    // Read and cleared in one step, so that a later redraw does not inherit the exact frame or its
    // cells.
    const bool ohne_zugabe = std::exchange(pw.teilaufbau_ohne_zugabe, uint8_t(0)) != 0;
    // The cells of the frame, where the frame came with them (exact, no margin).
    const std::vector<model::Tpixelrechteck> zellen = std::exchange(pw.aktualisierungszellen, {});
    const uint32_t start = platform::tickzaehler();
    const int32_t blatt = std::clamp<int32_t>(pw.aktuelles_blatt, 0, int32_t(pw.blattnamen.size()) - 1);
    anschluesse_.blattanzeige(pw.blattnamen[size_t(blatt)] + QStringLiteral("  ") + QString::number(pw.blattbreite) +
                              QLatin1Char('*') + QString::number(pw.blatthoehe) + QStringLiteral(" mm"));
    fensterwerte.ausgabe_auf_drucker = 0;
    const bool doppelt = pw.doppelpuffer == 1;
    if (doppelt) bildpuffer_bereitstellen(w, h);
    QImage* ziel = doppelt ? &flaeche.bildpuffer : flaeche.bildschirm;
    // Runs before the picture is held, so the hook is free to do its own work on the window.
    anschluesse_.refreshpanels();
    pw.sichtbar_linien = 1;

    // The renderer's hatch drawer uses the shared point buffers, and a tool
    // may be collecting vertices there.
    const int32_t punktanzahl = pw.polygonpunktanzahl;
    std::vector<double> sicherung_x, sicherung_y;
    // One entry beyond the count is saved as well: with three points the entries 1 to 4, and with
    // none still entry 1. All are written back near the end.
    for (int32_t i = 1; i <= punktanzahl + 1; ++i) {
        sicherung_x.push_back(pw.polygonpunkte_x.lesen(i));
        sicherung_y.push_back(pw.polygonpunkte_y.lesen(i));
    }
    const uint8_t vorschau = fensterwerte.vorschauzustand;
    fensterwerte.bildschirmausgabe = 1;
    QRect teilrechteck;
    QRegion teilbereich;
    bool teil = false;
    if (ziel && !ziel->isNull()) {
        if (doppelt) abgleich_pruefen();
        // A failing element or hook ends the picture as far as drawn; the closing steps below still run.
        platform::waechter("mainwindow/flaeche/figurzeichnen", [&] {
            // The timer rests while the picture is being painted. It is switched on again outside
            // the guard, so a failing element cannot leave it off.
            anschluesse_.zeichentimer(false);
            // Declared before the canvas and so destroyed after it: the picture counts as held
            // until the painter is gone.
            const Tbild_in_arbeit in_arbeit(ziel);
            Canvas c(*ziel, doppelt ? platform::Zielart::hintergrundbitmap : platform::Zielart::zeichenflaeche);
            fensterwerte.sichtfenster = {0, 0, w, h};
            if (pw.teilaufbau) {
                // The frame as requested is kept because the cut-out may lie elsewhere, and the
                // cells have to move by the same distance. With the frame's left edge at 100 and
                // the cut-out's at 90, a cell at 120 moves to 110.
                const model::Tpixelrechteck vorher = pw.aktualisierungsrahmen;
                if (const auto r = druck::teilaufbau_ausschnitt(ohne_zugabe)) {
                    teilrechteck = QRect(r->links, r->oben, r->rechts - r->links, r->unten - r->oben);
                    teilbereich = teilrechteck;
                    if (ohne_zugabe && !zellen.empty()) {
                        // Moved as the frame was: its cells lie in it.
                        const int64_t dx = int64_t(r->links) - vorher.links, dy = int64_t(r->oben) - vorher.oben;
                        teilbereich = QRegion();
                        for (const model::Tpixelrechteck& z : zellen)
                            teilbereich += QRect(int(z.links + dx), int(z.oben + dy), z.rechts - z.links, z.unten - z.oben);
                        // Cells reaching beyond the cut-out are trimmed to it, so nothing outside
                        // is repainted.
                        teilbereich &= teilrechteck;
                    }
                    teil = true;
                } else {
                    pw.teilaufbau = 0; // out of range: the whole surface
                }
            }
            // Part by part (a plain rectangle each: a clip of many is slow
            // for every element drawn), the parts being disjoint.
            const std::vector<QRect> teile =
                teil ? std::vector<QRect>(teilbereich.begin(), teilbereich.end()) : std::vector<QRect>{QRect(0, 0, w, h)};
            for (const QRect& t : teile) {
                if (teil) {
                    // QRect::right() and bottom() name the last pixel inside, whereas the clip
                    // wants the first one outside, hence the 1.
                    c.clip_rechteck_setzen(t.left(), t.top(), t.right() + 1, t.bottom() + 1);
                    // The culling window is 20 pixels wider than the clip, so that elements lying
                    // just outside are still considered. A part from 100 to 199 gives 80 to 220.
                    fensterwerte.sichtfenster = {t.left() - 20, t.top() - 20, t.right() + 21, t.bottom() + 21};
                }
                const platform::Kasten k = c.clipbox();
                // Taken from the canvas after the clip was set, so the view code culls by the area
                // that is really painted.
                druck::sichtfenster_setzen(k.links, k.oben, k.rechts, k.unten);

                hintergrund_zeichnen(c, w, h);
                c.stift_setzen(platform::clSchwarz, 1);
                fensterwerte.vorschauzustand = 0;
                // Elements of a CAD import still being placed are drawn too: they
                // are the selection the user places.
                const int32_t letzte = pw.einfuegeposition;
                if (letzte > 0) {
                    flaeche.fuellung_erstmals = 1;
                    if (!teil) fensterwerte.sichtfenster = {0, 0, w, h};
                    anschluesse_.objekte_zeichnen(c, 0, letzte, pw.versatz_x, pw.versatz_y, w, h, fensterwerte.sichtfenster.links,
                                                  fensterwerte.sichtfenster.oben, fensterwerte.sichtfenster.rechts,
                                                  fensterwerte.sichtfenster.unten, pw.zoomfaktor, pw.massstab);
                }
                ueber_den_elementen_zeichnen(c, *ziel);
            }
            if (teil) c.clip_setzen(teilbereich);

            if (fensterwerte.aufbauzeit_anzeigen) {
                const double sekunden = double(platform::tickzaehler() - start) / 1000.0;
                anschluesse_.statusanzeige(QString::number(sekunden) + QStringLiteral(" s"));
            }
            // The decorations below open a canvas of their own on the same picture, which this one
            // must release first.
            c.unterbrechen();
            if (!doppelt) {
                // The new background has wiped the old frame. Without clearing the flag
                // auswahlrahmen_zeichnen would return at once and the frame would be missing.
                pw.auswahlrahmen_sichtbar = 0;
                if (rahmen_erlaubt()) rahmenzeichnen();
                pw.stuetzpunkte_sichtbar = 0;
                if (pw.einzelobjekt_bearbeitung) stuetzpunkte_zeichnen();
            }
            // When painting straight onto the screen for a paint request, the wiped cross-hair is
            // put back at its last place. Otherwise -1, -1 records that none is showing, so nobody
            // tries to XOR away a cross that is gone.
            if (flaeche.aufbau_durch_paint && !doppelt && !(pw.vorschaupunkt_x == -1 && pw.vorschaupunkt_y == -1)) {
                fadenkreuz_zeichnen(pw.vorschaupunkt_x, pw.vorschaupunkt_y);
            } else {
                pw.vorschaupunkt_x = -1;
                pw.vorschaupunkt_y = -1;
            }
            if (pw.lineal_sichtbar) anschluesse_.lineale_zeichnen();
        });
        // The grid points go onto the whole bitmap, but outside the strip
        // they are there already.
        if (doppelt) abgleich_melden(teil ? teilbereich : ueberall);
        // The repainted background has taken the mark with it. This comes after the canvas is
        // closed and before the copy below, so that the mark reaches the screen together with the
        // elements.
        referenzpunkt_zeichnen_in(teil ? &teilbereich : nullptr);
        pw.fadenkreuz_ungueltig = 0;
        anschluesse_.zeichentimer(true);
        fensterwerte.bildschirmausgabe = 0;
        flaeche.paint_sperre = 0;
        if (doppelt) {
            // A failing copy or frame leaves the screen as it was until the next paint.
            platform::waechter("mainwindow/flaeche/figurzeichnen_zeigen", [&] {
                bildpuffer_kopieren(teil ? teilrechteck : QRect(0, 0, w, h));
                pw.auswahlrahmen_sichtbar = 0;
                if (rahmen_erlaubt()) rahmenzeichnen();
                pw.stuetzpunkte_sichtbar = 0;
                if (pw.einzelobjekt_bearbeitung) stuetzpunkte_zeichnen();
            });
        } else {
            anschluesse_.zeigen(QRect());
        }
        // Text being typed in place belongs to no element yet and is laid over the finished
        // picture.
        tools::texteingabe_ueberlagern();
    }
    // Repeated because the block above is skipped when there is no picture to paint on.
    fensterwerte.bildschirmausgabe = 0;
    // Remembers the size the picture was made for; neu_anzeigen reuses the bitmap only at this
    // same size.
    pw.aufbaubreite = w;
    pw.aufbauhoehe = h;
    pw.polygonpunktanzahl = punktanzahl;
    for (int32_t i = 1; i <= punktanzahl + 1; ++i) {
        pw.polygonpunkte_x[i] = sicherung_x[size_t(i - 1)];
        pw.polygonpunkte_y[i] = sicherung_y[size_t(i - 1)];
    }
    fensterwerte.vorschauzustand = vorschau;
    pw.teilaufbau = 0;
    // At this point the picture is no longer held, so a request that came in during the painting
    // can go ahead.
    offenes_neuzeichnen();
}

// Paints one element over the existing picture and saves a full redraw. With markierung 1 the
// reference mark is taken off first and put back, and the screen is brought up to date. With
// double buffering and another value only the bitmap changes, and showing it is left to a later
// copy.
void objektzeichnen(int32_t position, uint8_t markierung)
{
    const int w = flaechenbreite(), h = flaechenhoehe();
    fensterwerte.ausgabe_auf_drucker = 0;
    const bool doppelt = pw.doppelpuffer == 1;
    if (doppelt) bildpuffer_bereitstellen(w, h);
    QImage* ziel = doppelt ? &flaeche.bildpuffer : flaeche.bildschirm;
    if (!ziel || ziel->isNull() || w <= 0 || h <= 0) return;
    {
        // The element itself is not reported to the bookkeeping of differences. The bitmap's
        // changed key makes the next abgleich_pruefen assume a difference everywhere.
        const Tbild_in_arbeit in_arbeit(ziel);
        Canvas c(*ziel, doppelt ? platform::Zielart::hintergrundbitmap : platform::Zielart::zeichenflaeche);
        c.clip_rechteck_setzen(0, 0, w, h);
        // A failing element leaves the screen as far as drawn; the XOR state is set back below.
        platform::waechter("mainwindow/flaeche/objektzeichnen", [&] {
            // The mark must be XORed off the untouched pixels: if the element covered it first, a
            // second XOR would leave traces. The canvas is suspended because the mark uses its own
            // canvas on the same picture.
            if (markierung == 1) {
                c.unterbrechen();
                referenzpunkt_zeichnen();
            }
            fensterwerte.bildschirmausgabe = 1;
            fensterwerte.vorschauzustand = 0;
            c.stift_setzen(platform::clSchwarz, 1);
            c.pinsel_setzen(platform::clWeiss, Pinselstil::voll);
            c.stiftmodus_setzen(pw.weiss_zeichnen ? Stiftmodus::weiss : Stiftmodus::kopieren);
            // The same position as first and last limits the renderer to this one element, and the
            // culling window is the whole surface.
            anschluesse_.objekte_zeichnen(c, position, position, pw.versatz_x, pw.versatz_y, w, h, 0, 0, w, h,
                                          pw.zoomfaktor, pw.massstab);
            // The new element must not cover what a full redraw shows above it.
            ueber_den_elementen_zeichnen(c, *ziel);
            if (!anschluesse_.blinktimer_aktiv()) {
                pw.vorschaupunkt_x = -1;
                pw.vorschaupunkt_y = -1;
            }
            if (fensterwerte.uebersicht_offen) anschluesse_.uebersicht_objekt_zeichnen(position);
        });
        druck::xor_zustand(c);
        fensterwerte.bildschirmausgabe = 0;
    }
    // Stands after the block, when the element's canvas has been closed, and is reached even if
    // the element failed.
    if (markierung == 1) referenzpunkt_zeichnen();
    if (doppelt && markierung == 1) {
        // A failing copy or frame leaves the screen as it was until the next paint.
        platform::waechter("mainwindow/flaeche/objektzeichnen_zeigen", [&] {
            bildpuffer_kopieren(QRect(0, 0, w, h));
            pw.vorschaupunkt_x = -1;
            pw.vorschaupunkt_y = -1;
            pw.auswahlrahmen_sichtbar = 0;
            if (rahmen_erlaubt()) rahmenzeichnen();
            pw.stuetzpunkte_sichtbar = 0;
            if (pw.einzelobjekt_bearbeitung) stuetzpunkte_zeichnen();
        });
    } else if (!doppelt) {
        anschluesse_.zeigen(QRect());
    }
    offenes_neuzeichnen();
}

bool objektsichtbarkeit_pruefen(int32_t p)
{
    // The start position is passed on only while a paste floats, since the stored number alone
    // does not tell whether it still counts.
    const auto schwebend_nach =
        fensterwerte.einfuegen_schwebend ? std::optional(fensterwerte.einfuegen_startposition) : std::nullopt;
    return model::objekt_angezeigt(p, schwebend_nach);
}

bool zeichnungsausdehnung(bool nur_aktuelle_ebene, double& x1, double& y1, double& x2, double& y2)
{
    // Every element counts, on hidden layers and of hidden kinds too; only a
    // paste still hanging at the pointer has no place yet. While an imported
    // drawing is being placed, it alone is fitted (as "select all" takes it
    // alone).
    auto platziert = [](int32_t p) {
        // With importbeginn at 40 the elements up to 40 are left out and 41 is the first that
        // counts.
        if (pw.cadimport_aktiv && p <= model::modellwerte.importbeginn) return false;
        // The elements behind the start position are the floating ones: with a start of 10,
        // element 10 counts and 11 does not.
        return !(fensterwerte.einfuegen_schwebend && p > fensterwerte.einfuegen_startposition);
    };
    return model::objektausdehnung_berechnen(nur_aktuelle_ebene, platziert, x1, y1, x2, y2);
}

void auswahlrahmen_zeichnen()
{
    // The frame is drawn by inverting, so a second call would remove it; the flag keeps repeated
    // calls harmless.
    if (pw.auswahlrahmen_sichtbar) return;
    if (hat_bildschirm()) {
        Tbildschirmcanvas b;
        auswahlrahmen_figur(b.c);
        druck::xor_zustand(b.c);
    }
    pw.auswahlrahmen_sichtbar = 1;
}

// With double buffering the frame is not inverted away. The bitmap does not hold it, so copying
// the bitmap back restores the surface and takes other decorations with it. Without the bitmap the
// figure is drawn a second time, which works only while its rectangle and style are unchanged
// since the first drawing.
void auswahlrahmen_loeschen()
{
    if (pw.doppelpuffer) {
        anschluesse_.transparenz_pruefen();
        // With a transparent element on the screen the whole picture is built anew instead of
        // being copied.
        if (fensterwerte.transparenz_sichtbar) {
            pw.teilaufbau = 0;
            figurzeichnen();
        } else {
            bildpuffer_kopieren();
        }
        pw.auswahlrahmen_sichtbar = 0;
        return;
    }
    if (!pw.auswahlrahmen_sichtbar) return;
    if (hat_bildschirm()) {
        Tbildschirmcanvas b;
        auswahlrahmen_figur(b.c);
        druck::xor_zustand(b.c);
    }
    pw.auswahlrahmen_sichtbar = 0;
}

void rahmenzeichnen()
{
    // The two wall functions show no frame. The test is made here, and code calling
    // auswahlrahmen_zeichnen directly gets the frame regardless.
    if (pw.funktionsnummer == fnr::wand || pw.funktionsnummer == fnr::wandzug) return;
    auswahlrahmen_zeichnen();
}

void rahmenloeschen() { auswahlrahmen_loeschen(); }

void stuetzpunkte_zeichnen()
{
    // With double buffering the flag does not hold the drawing back, because a copy of the bitmap
    // may have wiped the handles without clearing it.
    if (pw.stuetzpunkte_sichtbar && !pw.doppelpuffer) return;
    if (hat_bildschirm()) {
        Tbildschirmcanvas b;
        stuetzpunkte_figur(b.c);
        druck::xor_zustand(b.c);
    }
    pw.stuetzpunkte_sichtbar = 1;
}

void stuetzpunkte_loeschen()
{
    // With double buffering nothing is done: the handles are on the screen picture only and go
    // with the next copy of the bitmap. The flag keeps its value then.
    if (pw.doppelpuffer || !pw.stuetzpunkte_sichtbar) return;
    if (hat_bildschirm()) {
        Tbildschirmcanvas b;
        stuetzpunkte_figur(b.c);
        druck::xor_zustand(b.c);
    }
    pw.stuetzpunkte_sichtbar = 0;
}

// Lets other code draw on the screen picture. What it draws is tracked as a difference, so the
// next copy of the bitmap over that place removes it. An empty function is ignored.
void auf_bildschirm_zeichnen(const std::function<void(Canvas&)>& zeichnen)
{
    if (!hat_bildschirm() || !zeichnen) return;
    Tbildschirmcanvas b;
    zeichnen(b.c);
}

// Takes view pixels, not world units. A second call with the same point and settings removes the
// cross again, so callers must remember where it was last drawn.
void fadenkreuz_zeichnen(double x, double y)
{
    if (!hat_bildschirm()) return;
    Tbildschirmcanvas b;
    Canvas& c = b.c;
    const int X = runden(x), Y = runden(y);
    const int W = flaechenbreite(), H = flaechenhoehe();
    // After the picture has become invalid there is no cross to take off or move; the position is
    // forgotten, and figurzeichnen ends this state.
    if (pw.fadenkreuz_ungueltig == 1) {
        pw.vorschaupunkt_x = -1;
        pw.vorschaupunkt_y = -1;
    } else {
        c.stift_setzen(platform::xorfarbe(pw.fadenkreuzmodus), 1);
        c.stiftmodus_setzen(Stiftmodus::exklusiv_oder);
        const double a = pw.koordinatendrehung;
        // Draws a line through the pointer at an angle in degrees. View y grows downwards, hence
        // the minus sign at the far end: 90 degrees and length 6 run from Y + 6 to Y - 6.
        auto richtung = [&](double b, double laenge) {
            const double cb = model::kosinus_grad(float(b)), sb = model::sinus_grad(float(b));
            linie(c, runden(X - cb * laenge), runden(Y + sb * laenge), runden(X + cb * laenge), runden(Y - sb * laenge));
        };
        if (pw.fadenkreuz_gross == 1) {
            if (a == 0) {
                linie(c, 0, Y, W, Y);
                linie(c, X, 0, X, H);
            } else {
                // Twice the width to either side reaches the edges from any pointer position as
                // long as the surface is no more than about 1.7 times as high as wide.
                richtung(a + 90, 2.0 * W);
                richtung(a, 2.0 * W);
            }
        } else if (a == 0) {
            linie(c, X - 5, Y, X + 6, Y);
            linie(c, X, Y - 5, X, Y + 6);
        } else {
            richtung(a + 90, 6);
            richtung(a, 6);
        }
        c.stiftfarbe_setzen(platform::xorfarbe(pw.gummibandfarbe));
    }
    druck::xor_zustand(c);
    if (pw.funktionsnummer == fnr::makroeingabe) {
        // The reference point is kept in pixels at the present zoom, without the view offset: 400
        // with an offset of 300 and a zoom factor of 2 shows at 250.
        const int rx = runden(pw.referenzpunkt_x - pw.versatz_x / pw.zoomfaktor);
        const int ry = runden(pw.referenzpunkt_y - pw.versatz_y / pw.zoomfaktor);
        const auto& m = makro::eingabewerte;
        // The macro's preview shapes are XORed like the cross, so a second call removes them too,
        // provided reference point and settings have not changed in between.
        if (m.fadenkreuz_linie) linie(c, X, Y, rx, ry);
        if (m.fadenkreuz_rechteck) {
            c.bewegen_nach(X, Y), c.linie_nach(rx, Y), c.linie_nach(rx, ry), c.linie_nach(X, ry), c.linie_nach(X, Y);
        }
        if (m.fadenkreuz_versatzrechteck) {
            const double z = pw.zoomfaktor;
            const auto& v = m.versatzrechteck; // x1, x2, y1, y2
            // The offsets are world units relative to the pointer. At a zoom factor of 0.5 an
            // offset of 10 becomes 20 pixels.
            const int ax = runden(X + v[0] / z), bx = runden(X + v[1] / z);
            const int ay = runden(Y + v[2] / z), by = runden(Y + v[3] / z);
            c.bewegen_nach(ax, ay), c.linie_nach(bx, ay), c.linie_nach(bx, by), c.linie_nach(ax, by),
                c.linie_nach(ax, ay);
        }
    }
}

namespace {

// The mark, within `nur` when given: a redraw of a strip draws it there only,
// since outside the strip the picture still holds it and XOR would take it away.
void referenzpunkt_zeichnen_in(const QRegion* nur)
{
    if (pw.referenzpunkt_anzeigen != 1) return;
    const bool doppelt = pw.doppelpuffer == 1;
    QImage* ziel = doppelt ? &flaeche.bildpuffer : flaeche.bildschirm;
    if (!ziel || ziel->isNull()) return;
    if (doppelt) abgleich_pruefen();
    // Stays empty when the cross is too far away, and then no difference is reported.
    QRect kreuz;
    {
        // Lives in a block of its own so that it is closed before the bitmap's key is noted and
        // its pixels are copied.
        Canvas c(*ziel, doppelt ? platform::Zielart::hintergrundbitmap : platform::Zielart::zeichenflaeche);
        if (nur) c.clip_setzen(*nur);
        c.stift_setzen(platform::xorfarbe(pw.referenzpunktmodus), 1);
        c.stiftmodus_setzen(Stiftmodus::exklusiv_oder);
        const double x = pw.referenzpunkt_x - pw.versatz_x / pw.zoomfaktor;
        const double y = pw.referenzpunkt_y - pw.versatz_y / pw.zoomfaktor;
        // Zoomed far in, the point may lie billions of pixels away: its
        // cross cannot show, and its pixels would not fit.
        if (std::fabs(x) <= 1e8 && std::fabs(y) <= 1e8) {
            const int px = runden(x), py = runden(y);
            linie(c, px - 4, py - 4, px + 5, py + 5);
            linie(c, px + 5, py - 4, px - 4, py + 5);
            // Covers px - 5 to px + 6, one pixel more on each side than the strokes are given.
            kreuz = QRect(px - 5, py - 5, 12, 12);
        }
        c.stiftfarbe_setzen(platform::xorfarbe(pw.gummibandfarbe));
    }
    if (doppelt) {
        abgleich_melden(kreuz);
        // A failing copy leaves the screen as it was until the next paint.
        platform::waechter("mainwindow/flaeche/referenzpunkt_zeichnen", [&] {
            // Copies whatever differs over the whole surface, which also wipes a cross-hair on the
            // screen; its position is therefore forgotten.
            bildpuffer_kopieren();
            pw.vorschaupunkt_x = -1;
            pw.vorschaupunkt_y = -1;
        });
    } else {
        anschluesse_.zeigen(QRect());
    }
}

} // namespace

// XOR makes this a toggle: one call shows the mark and the next hides it. objektzeichnen relies on
// that with its pair of calls.
void referenzpunkt_zeichnen() { referenzpunkt_zeichnen_in(nullptr); }

// Returns the text it put into the status line. When no fields can be formed the result is empty
// and the line keeps what it showed.
QString statusanzeige_aktualisieren()
{
    QString text;
    if (const auto felder = picking::statusfelder_bilden()) {
        text = picking::statuszeile(*felder);
        anschluesse_.statusanzeige(text);
    }
    // Refreshed even if the status line was not.
    if (anschluesse_.koordinateneingabe_sichtbar()) anschluesse_.koordinateneingabe_aktualisieren();
    return text;
}

// Shows the finished bitmap again without painting the elements, and falls back to figurzeichnen
// when it does not fit the surface.
void neu_anzeigen()
{
    const int w = flaechenbreite(), h = flaechenhoehe();
    // Only a picture drawn at the present size can be shown again: after the
    // surface shrank the buffer's edge keeps an older picture, which would
    // show once it grows back.
    if (pw.aufbaubreite == w && pw.aufbauhoehe == h && !flaeche.bildpuffer.isNull() &&
        flaeche.bildpuffer.width() >= w && flaeche.bildpuffer.height() >= h) {
        bildpuffer_kopieren(QRect(0, 0, w, h));
        // The copied picture contains no cross-hair, so the remembered cursor position must not
        // lead to one being XORed off.
        flaeche.letzter_cursor_x = flaeche.letzter_cursor_y = -1;
        flaeche.fadenkreuz_gezeichnet = 0;
        pw.auswahlrahmen_sichtbar = 0;
        // The flag was cleared for the same reason as in figurzeichnen. During a file operation
        // the frame is left out.
        if (rahmen_erlaubt() && pw.dateivorgang == 0) rahmenzeichnen();
        pw.stuetzpunkte_sichtbar = 0;
        if (pw.einzelobjekt_bearbeitung) stuetzpunkte_zeichnen();
        tools::texteingabe_ueberlagern();
    } else {
        figurzeichnen();
    }
}

} // namespace fenster
