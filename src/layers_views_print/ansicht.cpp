/*
 * Holds the zoom and scroll offset of the drawing view and converts between surface pixels and
 * world coordinates. Zooming, centring and fitting functions change pw.zoomfaktor and the offset,
 * then go through rollbalken_aktualisieren, which sets the scroll bars and asks for a redraw.
 * Because running tools keep their input in pixels, a Tuebertrag is made before such a change and
 * finished after it. The clip tests decide whether geometry can touch the window set by
 * sichtfenster_setzen. The last functions serve partial redraws and scrolling: they turn a changed
 * frame into surface pixels, work out the strips to redraw and shift the existing picture.
 */
#include "layers_views_print/ansicht.h"

#include "model/berechnungen.h"
#include "model/funktionen.h"
#include "model/programmwerte.h"
#include "platform/anschluss.h"
#include "platform/oberflaeche.h"
#include "platform/zahlen.h"
#include "platform/zustand.h"
#include "render/renderer.h"
#include "tools/bildwerkzeuge.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

namespace fnr = model::fnr;

namespace druck {

using model::pw;

Tansicht ansicht;
DRALMIN_ZUSTAND_REGISTRIEREN(ansicht)

namespace {

// The defaults let the view work without a window: the mouse counts as being in the middle of the
// surface, and objektausdehnung reports nothing, which sends objekte_einpassen to the sheet. The
// lambdas read ansicht when they are called, so a later change of size is respected.
Tansichtsanschluesse standard_anschluesse()
{
    Tansichtsanschluesse a;
    a.mausposition = [] { return QPoint(ansicht.breite / 2, ansicht.hoehe / 2); };
    a.maus_setzen = [](QPoint) {};
    a.rollbalken_setzen = [] {};
    a.ansichtsreiter_null = [] {};
    a.objektausdehnung = [](bool, double&, double&, double&, double&) { return false; };
    return a;
}

Tansichtsanschluesse anschluesse_ = standard_anschluesse();
// The window installs its slots; a test reset puts the defaults back.
[[maybe_unused]] const bool anschluesse_registriert = platform::zustand_registrieren([] { anschluesse_ = standard_anschluesse(); });

// The kind of view change decides which lengths Tuebertrag rescales. Scrolling leaves the zoom
// alone and so touches no radius; ausschnitt keeps pw.radius in pixels; zweitradius follows only
// for mitte and cursor.
enum class Uebertragsart { mitte, cursor, ausschnitt, objekte, rollen };

// Keeps the running tool's input on its world positions across a change of
// zoom or offset: the first half turns pixels into world values with the old
// view, the second half turns them back with the new one.
class Tuebertrag {
public:
    // Must be constructed before zoomfaktor or the offset changes, as welt_x and welt_y read the
    // current values.
    explicit Tuebertrag(Uebertragsart art) : art_(art)
    {
        alt_zoom_ = pw.zoomfaktor;
        // For this function the click points 1 and 3, radius, angles and two measuring values are
        // saved as they are and put back unconverted, so they keep their pixel values across a
        // zoom. A scroll is excluded and moves the click points with the drawing.
        winkelbemassung_ = pw.funktionsnummer == fnr::winkelbemassung_symbol && art != Uebertragsart::rollen;
        // Lengths are kept in world units too, so that nested carry-overs agree.
        radius_welt_ = pw.radius * alt_zoom_;
        radius_x_welt_ = pw.radius_x * alt_zoom_;
        radius_y_welt_ = pw.radius_y * alt_zoom_;
        zweitradius_welt_ = pw.zweitradius * alt_zoom_;
        if (winkelbemassung_) {
            k1x_ = pw.klickpunkt1_x, k1y_ = pw.klickpunkt1_y;
            k3x_ = pw.klickpunkt3_x, k3y_ = pw.klickpunkt3_y;
            radius_ = pw.radius;
            winkel0_ = pw.bogenwinkel[0], winkel1_ = pw.bogenwinkel[1];
            mp7_ = pw.messpunkte[7], mp8_ = pw.messpunkte[8];
        } else {
            for (int i = 0; i < 4; ++i) {
                kx_[i] = welt_x(*klick_x(i));
                ky_[i] = welt_y(*klick_y(i));
            }
        }
        // The two bitmap functions collect their points in their own buffers. The choice is kept
        // as pointers, so the second half writes to the same buffers that were read here.
        const bool maske = pw.funktionsnummer == fnr::bitmap_maskieren || pw.funktionsnummer == fnr::bitmap_polygonal_beschneiden;
        px_ = maske ? &tools::bildwerkzeugwerte.maskenpunkte_x : &pw.polygonpunkte_x;
        py_ = maske ? &tools::bildwerkzeugwerte.maskenpunkte_y : &pw.polygonpunkte_y;
        // Points count from 1, and one more than polygonpunktanzahl is carried along. With a count
        // of 3, points 1 to 4 are converted and the vectors get 5 entries, entry 0 staying unused;
        // a negative count is treated as 0.
        anzahl_ = std::max<int32_t>(pw.polygonpunktanzahl, 0) + 1;
        vx_.assign(size_t(anzahl_) + 1, 0.0);
        vy_.assign(size_t(anzahl_) + 1, 0.0);
        for (int32_t i = 1; i <= anzahl_; ++i) {
            vx_[size_t(i)] = welt_x((*px_)[i]);
            vy_[size_t(i)] = welt_y((*py_)[i]);
        }
    }

    // Call it once the zoom and both offsets have their final values. It writes absolute results
    // from the stored world values instead of multiplying by a ratio, so an outer carry-over may
    // run after an inner one without scaling twice.
    void zweite_haelfte()
    {
        const double z = pw.zoomfaktor;
        if (winkelbemassung_) {
            pw.klickpunkt1_x = k1x_, pw.klickpunkt1_y = k1y_;
            pw.klickpunkt3_x = k3x_, pw.klickpunkt3_y = k3y_;
            pw.radius = radius_;
            pw.bogenwinkel[0] = winkel0_, pw.bogenwinkel[1] = winkel1_;
            pw.messpunkte[7] = mp7_, pw.messpunkte[8] = mp8_;
        } else {
            for (int i = 0; i < 4; ++i) {
                *klick_x(i) = pixel_x(kx_[i]);
                *klick_y(i) = pixel_y(ky_[i]);
            }
            if (art_ != Uebertragsart::rollen) {
                // A fixed radius keeps its pixel value. When objekte_einpassen wraps
                // ausschnitt_einpassen, the inner carry-over leaves the radius alone and the outer
                // one, of kind objekte, still scales it, except for the two dimensioning functions
                // named here.
                const bool radius_fest = art_ == Uebertragsart::ausschnitt || pw.funktionsnummer == fnr::masskette ||
                                         pw.funktionsnummer == fnr::mehrfachbemassung;
                if (!radius_fest) pw.radius = radius_welt_ / z;
                pw.radius_x = radius_x_welt_ / z;
                pw.radius_y = radius_y_welt_ / z;
                if (art_ == Uebertragsart::mitte || art_ == Uebertragsart::cursor) pw.zweitradius = zweitradius_welt_ / z;
            }
        }
        for (int32_t i = 1; i <= anzahl_; ++i) {
            (*px_)[i] = pixel_x(vx_[size_t(i)]);
            (*py_)[i] = pixel_y(vy_[size_t(i)]);
        }
    }

private:
    static double* klick_x(int i)
    {
        double* p[4] = {&pw.klickpunkt1_x, &pw.klickpunkt2_x, &pw.klickpunkt3_x, &pw.klickpunkt4_x};
        return p[i];
    }
    static double* klick_y(int i)
    {
        double* p[4] = {&pw.klickpunkt1_y, &pw.klickpunkt2_y, &pw.klickpunkt3_y, &pw.klickpunkt4_y};
        return p[i];
    }

    Uebertragsart art_;
    double alt_zoom_ = 1;
    bool winkelbemassung_ = false;
    double kx_[4]{}, ky_[4]{};
    double k1x_ = 0, k1y_ = 0, k3x_ = 0, k3y_ = 0, radius_ = 0, mp7_ = 0, mp8_ = 0;
    double radius_welt_ = 0, radius_x_welt_ = 0, radius_y_welt_ = 0, zweitradius_welt_ = 0;
    float winkel0_ = 0, winkel1_ = 0;
    model::Tpuffer<double>* px_ = nullptr;
    model::Tpuffer<double>* py_ = nullptr;
    int32_t anzahl_ = 0;
    std::vector<double> vx_, vy_;
};

// Limits zooming in: the whole world may not become larger than hoechste_pixelgroesse pixels on
// either axis. Each step can only raise zoomfaktor, so the second check does not undo the first.
// zoom_begrenzen comes first because the divisions need a positive factor.
void obere_grenze_anwenden()
{
    zoom_begrenzen();
    if (pw.weltbreite / pw.zoomfaktor > hoechste_pixelgroesse) pw.zoomfaktor = pw.weltbreite / hoechste_pixelgroesse;
    if (pw.welthoehe / pw.zoomfaktor > hoechste_pixelgroesse) pw.zoomfaktor = pw.welthoehe / hoechste_pixelgroesse;
}

// Limits zooming out: the world must fill the surface on both axes. With a world 1000 wide and a
// surface 500 wide, a factor of 4 gives 250 pixels and is lowered to 2. A surface size of 0 is
// skipped, which avoids a division by zero.
void untere_grenze_anwenden()
{
    if (ansicht.breite > 0 && pw.weltbreite / pw.zoomfaktor < ansicht.breite)
        pw.zoomfaktor = double(pw.weltbreite) / ansicht.breite;
    if (ansicht.hoehe > 0 && pw.welthoehe / pw.zoomfaktor < ansicht.hoehe)
        pw.zoomfaktor = double(pw.welthoehe) / ansicht.hoehe;
}

// q in single precision from a single-precision copy of the old factor.
float verhaeltnis_einfach(double alt)
{
    const float alt_f = float(alt);
    return float(double(alt_f) / pw.zoomfaktor);
}

// For values held in pixels without the offset, q = old factor / new factor keeps value times
// zoomfaktor constant. Going from 2 to 1 gives q = 2, so 30 becomes 60 and both stand for 60 world
// units.
void marken_skalieren(double q)
{
    pw.referenzpunkt_x *= q;
    pw.referenzpunkt_y *= q;
    if (pw.einzelobjekt_bearbeitung == 1) stuetzpunkte_skalieren(float(q));
}

void ansichtsreiter_null() { anschluesse_.ansichtsreiter_null(); }

} // namespace

void zoom_begrenzen()
{
    // The negated comparison also catches NaN, for which a plain "less than" would be false and
    // let it through.
    if (!(pw.zoomfaktor >= kleinster_zoomfaktor)) pw.zoomfaktor = kleinster_zoomfaktor;
}

Tansichtsanschluesse& ansichtsanschluesse() { return anschluesse_; }

DRALMIN_ANSCHLUESSE_REGISTRIEREN("ansicht", anschluesse_, mausposition, maus_setzen, rollbalken_setzen,
                                 ansichtsreiter_null, objektausdehnung)

double welt_x(double pixel) { return pixel * pw.zoomfaktor + pw.versatz_x; }
double welt_y(double pixel) { return pixel * pw.zoomfaktor + pw.versatz_y; }
// The exact inverse of welt_x. With zoomfaktor 0.5 and offset 100, pixel 40 is world 120, and (120
// - 100) / 0.5 gives 40 again. A smaller factor means a larger picture.
double pixel_x(double welt) { return (welt - pw.versatz_x) / pw.zoomfaktor; }
double pixel_y(double welt) { return (welt - pw.versatz_y) / pw.zoomfaktor; }

void stuetzpunkte_skalieren(float faktor)
{
    for (int32_t i = 1; i <= pw.bearbeitungspunktanzahl; ++i) {
        pw.drittpunkte_x[i] *= faktor;
        pw.drittpunkte_y[i] *= faktor;
    }
}

// Zooms in around the middle of the surface. The middle is noted in world units with the old view,
// and the ratio is taken only after the limit was applied, so the marks scale by the change that
// really happened.
void ansicht_vergroessern()
{
    Tuebertrag uebertrag(Uebertragsart::mitte);
    const double cx = ansicht.breite / 2.0 * pw.zoomfaktor + pw.versatz_x;
    const double cy = ansicht.hoehe / 2.0 * pw.zoomfaktor + pw.versatz_y;
    const double alt = pw.zoomfaktor;
    pw.zoomfaktor = pw.zoomfaktor / zoomschritt;
    ansichtsreiter_null();
    obere_grenze_anwenden();
    const float q = verhaeltnis_einfach(alt);
    pw.referenzpunkt_x *= q;
    pw.referenzpunkt_y *= q;
    ansicht.mausposition_x = platform::runden(ansicht.mausposition_x * double(q));
    ansicht.mausposition_y = platform::runden(ansicht.mausposition_y * double(q));
    if (pw.einzelobjekt_bearbeitung == 1) stuetzpunkte_skalieren(q);
    zentriere(cx, cy);
    uebertrag.zweite_haelfte();
}

void ansicht_verkleinern()
{
    Tuebertrag uebertrag(Uebertragsart::mitte);
    const double cx = ansicht.breite / 2.0 * pw.zoomfaktor + pw.versatz_x;
    const double cy = ansicht.hoehe / 2.0 * pw.zoomfaktor + pw.versatz_y;
    const double alt = pw.zoomfaktor;
    pw.zoomfaktor = pw.zoomfaktor * zoomschritt;
    ansichtsreiter_null();
    untere_grenze_anwenden();
    const double q = alt / pw.zoomfaktor;
    pw.referenzpunkt_x *= q;
    pw.referenzpunkt_y *= q;
    ansicht.mausposition_x = platform::runden(ansicht.mausposition_x * q);
    ansicht.mausposition_y = platform::runden(ansicht.mausposition_y * q);
    if (pw.einzelobjekt_bearbeitung == 1) stuetzpunkte_skalieren(float(q));
    pw.teilaufbau = 0;
    // At the zoom-out limit the factor comes out unchanged; the view then keeps its offset and no
    // redraw is requested from here.
    if (pw.zoomfaktor != alt) zentriere(cx, cy);
    uebertrag.zweite_haelfte();
}

namespace {
// Zooms and brings the world point under the mouse to the middle of the surface, then moves the
// mouse there too. The old zoom and offset are stored first as the previous view.
void am_cursor_zoomen(double faktor, bool hinein)
{
    const QPoint maus = anschluesse_.mausposition();
    ansicht.mausposition_x = maus.x();
    ansicht.mausposition_y = maus.y();
    pw.vorige_zoomfaktor = pw.zoomfaktor;
    ansicht.vorige_hposition = pw.versatz_x;
    ansicht.vorige_vposition = pw.versatz_y;
    Tuebertrag uebertrag(Uebertragsart::cursor);
    const double mx = ansicht.mausposition_x * pw.zoomfaktor + pw.versatz_x;
    const double my = ansicht.mausposition_y * pw.zoomfaktor + pw.versatz_y;
    const double alt = pw.zoomfaktor;
    if (hinein) {
        pw.zoomfaktor = pw.zoomfaktor / faktor;
        obere_grenze_anwenden();
    } else {
        pw.zoomfaktor = pw.zoomfaktor * faktor;
        untere_grenze_anwenden();
    }
    ansichtsreiter_null();
    const double q = hinein ? double(verhaeltnis_einfach(alt)) : alt / pw.zoomfaktor;
    marken_skalieren(q);
    pw.teilaufbau = 0;
    // Zooming in centres the point even when the limit left the factor unchanged; zooming out at
    // its limit leaves the view where it is.
    if (hinein || pw.zoomfaktor != alt) zentriere(mx, my);
    uebertrag.zweite_haelfte();
    // The point lands in the middle unless zentriere held the offset at the edge of the world, so
    // its pixel is worked out anew.
    ansicht.mausposition_x = platform::runden(pixel_x(mx));
    ansicht.mausposition_y = platform::runden(pixel_y(my));
    anschluesse_.maus_setzen(QPoint(platform::runden(ansicht.breite / 2.0), platform::runden(ansicht.hoehe / 2.0)));
}
} // namespace

void ansicht_am_cursor_vergroessern(double faktor) { am_cursor_zoomen(faktor, true); }
void ansicht_am_cursor_verkleinern(double faktor) { am_cursor_zoomen(faktor, false); }

// Fits a world rectangle, corners in any order, into the surface. A rectangle of 2 units or less
// in either direction leaves zoom and offset alone, though the scroll bars and the hooks are still
// served.
void ausschnitt_einpassen(double x1, double y1, double x2, double y2)
{
    Tuebertrag uebertrag(Uebertragsart::ausschnitt);
    const int32_t punktanzahl = pw.polygonpunktanzahl;
    const double alt = pw.zoomfaktor;
    bool eingepasst = false;
    if (std::abs(x2 - x1) > 2 && std::abs(y2 - y1) > 2 && ansicht.breite > 0 && ansicht.hoehe > 0) {
        if (x1 > x2) std::swap(x1, x2);
        if (y1 > y2) std::swap(y1, y2);
        const double dx = x2 - x1, dy = y2 - y1;
        const double sx = dx / ansicht.breite, sy = dy / ansicht.hoehe;
        // The larger ratio wins, so the whole rectangle fits, and the other axis is centred. For
        // 800 x 200 units on 400 x 200 pixels the factor is 2; the height takes 100 pixels, 50
        // stay free above, and versatz_y becomes y1 - 100. Unlike in zentriere, the offset is not
        // clamped to the world.
        if (sx >= sy) {
            pw.zoomfaktor = sx;
            obere_grenze_anwenden();
            pw.versatz_x = platform::runden(x1);
            pw.versatz_y = platform::runden(y1 - (ansicht.hoehe - dy / pw.zoomfaktor) / 2 * pw.zoomfaktor);
        } else {
            pw.zoomfaktor = sy;
            obere_grenze_anwenden();
            pw.versatz_x = platform::runden(x1 - (ansicht.breite - dx / pw.zoomfaktor) / 2 * pw.zoomfaktor);
            pw.versatz_y = platform::runden(y1);
        }
        eingepasst = true;
    }
    if (eingepasst) marken_skalieren(double(verhaeltnis_einfach(alt)));
    rollbalken_aktualisieren();
    // Restores the point count from before the scroll bar hook and the redraw request, so a change
    // made during them does not last.
    pw.polygonpunktanzahl = punktanzahl;
    uebertrag.zweite_haelfte();
    ansichtsreiter_null();
}

void blatt_einpassen()
{
    ausschnitt_einpassen(pw.blatt_x - 15, pw.blatt_y - 10, pw.blatt_x + pw.blattbreite + 15,
                         pw.blatt_y + pw.blatthoehe + 10);
}

void ausschnitt_vollbild()
{
    pw.teilaufbau = 0;
    blatt_einpassen();
}

void objekte_einpassen(bool nur_aktuelle_ebene)
{
    if (pw.einfuegeposition <= 0) {
        ausschnitt_vollbild();
        return;
    }
    Tuebertrag uebertrag(Uebertragsart::objekte);
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    // The margin of 10 on each side makes even a single point a 20 x 20 rectangle, large enough
    // for ausschnitt_einpassen to accept.
    if (anschluesse_.objektausdehnung(nur_aktuelle_ebene, x1, y1, x2, y2))
        ausschnitt_einpassen(x1 - 10, y1 - 10, x2 + 10, y2 + 10);
    else // elements, but none that counts: the sheet with the same margin
        ausschnitt_einpassen(pw.blatt_x - 10, pw.blatt_y - 10, pw.blatt_x + pw.blattbreite + 10,
                             pw.blatt_y + pw.blatthoehe + 10);
    uebertrag.zweite_haelfte();
}

// Sets the offset so that the world point is in the middle, held within the world. With a world of
// 1000, 400 pixels and factor 0.5, 200 units are visible: x = 50 gives -50 and becomes 0, x = 950
// gives 850 and becomes 800.
void zentriere(double x, double y)
{
    int32_t vx = platform::runden(x - ansicht.breite * pw.zoomfaktor / 2);
    if (vx < 0) vx = 0;
    const int32_t max_x = platform::runden(pw.weltbreite - ansicht.breite * pw.zoomfaktor);
    if (vx > max_x) vx = max_x;
    int32_t vy = platform::runden(y - ansicht.hoehe * pw.zoomfaktor / 2);
    if (vy < 0) vy = 0;
    const int32_t max_y = platform::runden(pw.welthoehe - ansicht.hoehe * pw.zoomfaktor);
    if (vy > max_y) vy = max_y;
    pw.versatz_x = vx;
    pw.versatz_y = vy;
    rollbalken_aktualisieren();
}

// Scroll bar values in world units. 800 pixels at factor 2 give a page of 1600, a large step of
// 400 and a small step of 51; the added 1 keeps the small step from reaching 0.
Trollbalkenwerte rollbalkenwerte(bool horizontal)
{
    Trollbalkenwerte w;
    const int groesse = horizontal ? ansicht.breite : ansicht.hoehe;
    w.seite = platform::runden(groesse * pw.zoomfaktor);
    w.gross = platform::runden(w.seite / 4.0);
    w.klein = platform::runden(w.gross / 8.0 + 1);
    w.position = horizontal ? pw.versatz_x : pw.versatz_y;
    return w;
}

void rollbalken_aktualisieren()
{
    // While this is set, rollbalken_geaendert rejects changes, so setting the bars from here does
    // not come back as a scroll by the user.
    ansicht.rollbalken_gesperrt = 1;
    anschluesse_.rollbalken_setzen();
    if (ansicht.ansicht_wird_aufgerufen == 0) {
        pw.teilaufbau = 0;
        platform::oberflaeche().neu_zeichnen();
    }
    ansicht.rollbalken_gesperrt = 0;
}

// Takes over a scroll position and returns the shift in pixels; false means that nothing was
// scrolled. From 100 to 150 at factor 0.5 the shift is +100, meaning that the picture has to move
// left or up.
bool rollbalken_geaendert(bool horizontal, int32_t position, int32_t& verschiebung)
{
    verschiebung = 0;
    // The first vertical change after a wheel zoom is swallowed and clears both flags. This is
    // tested before the lock, so the flag is used up even while the bars are locked.
    if (!horizontal && ansicht.mausrad_zoom_erfolgt) {
        ansicht.mausrad_zoom_erfolgt = 0;
        ansicht.mausradzoom_aktiv = 0;
        return false;
    }
    if (ansicht.rollbalken_gesperrt) return false;
    Tuebertrag uebertrag(Uebertragsart::rollen);
    const int32_t punktanzahl = pw.polygonpunktanzahl;
    const int groesse = horizontal ? ansicht.breite : ansicht.hoehe;
    const int32_t grenze = platform::runden(rollbereich - groesse * pw.zoomfaktor);
    if (position > grenze) position = grenze;
    int32_t& versatz = horizontal ? pw.versatz_x : pw.versatz_y;
    const int32_t alt = versatz;
    versatz = position;
    uebertrag.zweite_haelfte();
    pw.polygonpunktanzahl = punktanzahl;
    verschiebung = platform::runden(double(versatz - alt) / pw.zoomfaktor);
    return true;
}

// A quick test that rejects a line only when both ends lie beyond the same edge. A slanted line
// passing outside a corner can still get true, which costs drawing time but loses nothing.
bool clip(double x1, double y1, double x2, double y2)
{
    if (x1 < ansicht.sichtfenster_links && x2 < ansicht.sichtfenster_links) return false;
    if (x1 > ansicht.sichtfenster_rechts && x2 > ansicht.sichtfenster_rechts) return false;
    if (y1 < ansicht.sichtfenster_oben && y2 < ansicht.sichtfenster_oben) return false;
    if (y1 <= ansicht.sichtfenster_unten || y2 <= ansicht.sichtfenster_unten) return true;
    return false;
}

// Tests the square around the centre with the larger radius, whatever the signs; touching the
// window counts as visible.
bool bogenclip(double radius1, double radius2, double mx, double my)
{
    const double r = std::max(std::abs(radius1), std::abs(radius2));
    return ansicht.sichtfenster_links <= mx + r && ansicht.sichtfenster_rechts >= mx - r && ansicht.sichtfenster_oben <= my + r &&
           ansicht.sichtfenster_unten >= my - r;
}

bool textclip(const double x[4], const double y[4])
{
    auto alle = [](auto bedingung) {
        for (int i = 0; i < 4; ++i)
            if (!bedingung(i)) return false;
        return true;
    };
    if (alle([&](int i) { return x[i] < ansicht.sichtfenster_links; })) return false;
    if (alle([&](int i) { return x[i] > ansicht.sichtfenster_rechts; })) return false;
    if (alle([&](int i) { return y[i] < ansicht.sichtfenster_oben; })) return false;
    if (alle([&](int i) { return y[i] > ansicht.sichtfenster_unten; })) return false;
    return true;
}

// One point inside or on the edge is enough. Otherwise points must lie beyond two opposite edges,
// as with a shape that spans the window. A count of 0 gives false.
bool polygonclip(int32_t anzahl)
{
    bool links = false, rechts = false, oben = false, unten = false;
    for (int32_t i = 1; i <= anzahl; ++i) {
        const double x = pw.polygonpunkte_x.lesen(i), y = pw.polygonpunkte_y.lesen(i);
        const bool lx = x < ansicht.sichtfenster_links, rx = x > ansicht.sichtfenster_rechts;
        const bool oy = y < ansicht.sichtfenster_oben, uy = y > ansicht.sichtfenster_unten;
        if (!lx && !rx && !oy && !uy) return true;
        links |= lx, rechts |= rx, oben |= oy, unten |= uy;
    }
    return (oben && unten) || (links && rechts);
}

// Widens the given pixel area by 40 on each side and scales it to world units without adding the
// offset, so the tested coordinates must use the same origin. At factor 0.5, 0 to 800 becomes -20
// to 420.
void sichtfenster_setzen(int links, int oben, int rechts, int unten)
{
    ansicht.sichtfenster_links = platform::runden((links - 40) * pw.zoomfaktor);
    ansicht.sichtfenster_oben = platform::runden((oben - 40) * pw.zoomfaktor);
    ansicht.sichtfenster_rechts = platform::runden((rechts + 40) * pw.zoomfaktor);
    ansicht.sichtfenster_unten = platform::runden((unten + 40) * pw.zoomfaktor);
}

namespace {
using platform::begrenzt32;

// The view's offset in pixels, held within 2^62 so that sums with sizes and
// frames of 32 bits cannot overflow; beyond that everything is clamped anyway.
int64_t versatz_pixel(double welt)
{
    constexpr int64_t grenze = int64_t(1) << 62;
    return std::clamp<int64_t>(platform::runden64(welt / pw.zoomfaktor), -grenze, grenze);
}
} // namespace

std::optional<model::Tpixelrechteck> teilaufbau_ausschnitt(bool ohne_zugabe)
{
    // A reference: the stored frame itself is changed from drawing pixels to surface pixels, even
    // when nullopt is returned. A second call without a new frame would subtract the offset twice.
    auto& r = pw.aktualisierungsrahmen;
    const int64_t zugabe = ohne_zugabe ? 0 : 20;
    // At an extreme zoom the frame and the offset in pixels lie beyond 32 bits
    // (the frame came clamped): worked out in 64 bits, clamped once at the end.
    const int64_t vx = versatz_pixel(pw.versatz_x);
    const int64_t vy = versatz_pixel(pw.versatz_y);
    auto geklemmt = [](int32_t v) {
        return v == std::numeric_limits<int32_t>::min() || v == std::numeric_limits<int32_t>::max();
    };
    // Has to be checked before the subtraction, after which a clamped value would no longer sit at
    // the limit. A normal left edge of 500 with an offset of 200 pixels becomes 500 - 20 - 200 =
    // 280.
    const bool abgeschnitten = geklemmt(r.links) || geklemmt(r.oben) || geklemmt(r.rechts) || geklemmt(r.unten);
    r.links = begrenzt32(int64_t(r.links) - zugabe - vx);
    r.oben = begrenzt32(int64_t(r.oben) - zugabe - vy);
    r.rechts = begrenzt32(int64_t(r.rechts) + zugabe - vx);
    r.unten = begrenzt32(int64_t(r.unten) + zugabe - vy);
    // A clamped frame says nothing of where the change lies: the whole surface.
    if (abgeschnitten || !model::grafikkoordinaten_zulaessig(r.links, r.oben, r.rechts, r.unten)) return std::nullopt;
    return r;
}

// Gives two strips in drawing pixels, offset included, as teilaufbau_ausschnitt subtracts it
// again. The first is the part the shift uncovered, the second a thin one at the opposite edge.
// For width 800, offset 1000, shift 50 and no extra they are 1750 to 1800 and 1000 to 1001.
Trollstreifen rollstreifen(bool horizontal, int32_t verschiebung, int breite, int hoehe)
{
    const int64_t w = breite, h = hoehe;
    // In 64 bits: zoomed far in, the offset in pixels lies beyond 32 bits;
    // the clamped strips then redraw the whole surface (teilaufbau_ausschnitt).
    const int64_t vx = versatz_pixel(pw.versatz_x);
    const int64_t vy = versatz_pixel(pw.versatz_y);
    // The redraw adds 20 pixels around each strip; pens and line ends that
    // reach further (zoomed far in) need wider strips: what came into view
    // paints into the shifted picture, what left it had painted there.
    const int64_t zugabe =
        int64_t(std::clamp(std::ceil(render::reichweite_pixel(pw.zoomfaktor)) - 20, 0.0, double(horizontal ? w : h)));
    auto R = [](int64_t l, int64_t o, int64_t r, int64_t u) {
        return model::Tpixelrechteck{begrenzt32(l), begrenzt32(o), begrenzt32(r), begrenzt32(u)};
    };
    if (horizontal)
        return verschiebung > 0 ? Trollstreifen{R(vx + w - verschiebung - zugabe, vy, vx + w, vy + h),
                                                R(vx, vy, vx + 1 + zugabe, vy + h)}
                                : Trollstreifen{R(vx, vy, vx - verschiebung + zugabe, vy + h),
                                                R(vx + w - 1 - zugabe, vy, vx + w, vy + h)};
    return verschiebung > 0 ? Trollstreifen{R(vx, vy + h - verschiebung - zugabe, vx + w, vy + h),
                                            R(vx, vy, vx + w, vy + 1 + zugabe)}
                            : Trollstreifen{R(vx, vy, vx + w, vy - verschiebung + zugabe),
                                            R(vx, vy + h - 1 - zugabe, vx + w, vy + h)};
}

// Moves the picture in place; the uncovered strip keeps its old pixels until it is redrawn. The
// image needs 4 bytes per pixel and at least the given size, and a horizontal shift must not
// exceed the width, or the byte count would wrap around.
void bild_verschieben(QImage& b, bool horizontal, int32_t verschiebung, int breite, int hoehe)
{
    const int w = breite, h = hoehe;
    if (horizontal) {
        for (int y = 0; y < h; ++y) {
            uchar* z = b.scanLine(y);
            if (verschiebung > 0)
                std::memmove(z, z + verschiebung * 4, size_t(w - verschiebung) * 4);
            else
                std::memmove(z - verschiebung * 4, z, size_t(w + verschiebung) * 4);
        }
    } else {
        const int zeile = b.bytesPerLine();
        // The row order matters: moving up copies from the top, moving down from the bottom, so
        // each source row is read before it is overwritten. With a shift other than 0 the two rows
        // are distinct and memcpy is enough.
        if (verschiebung > 0)
            for (int y = 0; y < h - verschiebung; ++y) std::memcpy(b.scanLine(y), b.scanLine(y + verschiebung), size_t(zeile));
        else
            for (int y = h - 1; y >= -verschiebung; --y)
                std::memcpy(b.scanLine(y), b.scanLine(y + verschiebung), size_t(zeile));
    }
}

} // namespace druck
