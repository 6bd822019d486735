// Architecture family: walls and wall chains (stages, previews, creation).

#include "tools/architektur.h"

#include <QGuiApplication>
#include <cmath>
#include <utility>

#include "files/dateiwerte.h"
#include "model/anschluesse.h"
#include "model/attribute.h"
#include "model/auswahl.h"
#include "model/einfuegen.h"
#include "model/elementdaten.h"
#include "model/elementzugriff.h"
#include "model/funktionen.h"
#include "model/gruppen.h"
#include "model/objektspeicher.h"
#include "model/planwerte.h"
#include "model/programmwerte.h"
#include "model/werkzeugfamilien.h"
#include "platform/anschluss.h"
#include "platform/canvas.h"
#include "platform/inidatei_zahlen.h"
#include "platform/oberflaeche.h"
#include "platform/zustand.h"
#include "tools/wand_verschneiden.h"
#include "tools/werkzeugwerte.h"

namespace fnr = model::fnr;

namespace tools {

using model::pw;

// The handlers share this state. wanddicke_pixel holds half the wall thickness in view pixels,
// while the chain's points are kept in world coordinates so that they survive panning and zooming.
Tarchitekturwerte architekturwerte;
DRALMIN_ZUSTAND_REGISTRIEREN(architekturwerte);

Tarchitekturanschluesse& architekturanschluesse()
{
    // A local static is built on first use, so it is ready even when other start-up code asks for
    // it early.
    static Tarchitekturanschluesse a;
    return a;
}

DRALMIN_ANSCHLUESSE_REGISTRIEREN("architektur", architekturanschluesse(), wandfeld_zeigen, tuerfeld_zeigen,
                                 fensterfeld_zeigen, umschalttaste)

namespace {

constexpr double wand_vorgabe_mm = 365;

int nr() { return pw.funktionsnummer; }
bool wandfunktion() { return nr() == fnr::wand || nr() == fnr::wandzug; }

double pixel_je_mm()
{
    // A scale or zoom of 0 counts as 1 to keep the divisions valid. A scale of 0.5 with a zoom of
    // 2 gives 1 pixel per millimetre.
    const double s = werkzeugmassstab_berechnen();
    const double z = pw.zoomfaktor != 0 ? pw.zoomfaktor : 1;
    return 1.0 / (s != 0 ? s : 1) / z;
}

void umriss_zeichnen(platform::Canvas& c, const Twandlinien& w)
{
    // The corners run round the wall, and the first is repeated to close the line. With b1 before
    // b2 the outline would cross itself.
    const Tpunkt p[5] = {w.a1, w.a2, w.b2, w.b1, w.a1};
    linienzug(c, p, 5);
}

// The range test relies on the numbers of openings, doors and windows lying side by side; any
// number put between them would count as a part too.
bool bauteilfunktion() { return nr() >= fnr::wandoeffnung && nr() <= fnr::wandfenster; }

// Crosshair and the outline of the wall, room or part for the point V as
// the second point.
void stufe2_zeichnen(double vx, double vy)
{
    // The outline is drawn by XOR, so drawing it again with the same values removes it. The
    // handlers must therefore erase before they change the thickness, the reference side or the
    // first point.
    fadenkreuz(vx, vy);
    if (!wandfunktion()) {
        xor_zeichnen([&](platform::Canvas& c) { bauteil_umriss_zeichnen(c, {vx, vy}); });
        return;
    }
    const Twandlinien w = wandlinien_berechnen({pw.klickpunkt1_x, pw.klickpunkt1_y}, {vx, vy},
                                               architekturwerte.wanddicke_pixel, architekturwerte.bezugsseite);
    xor_zeichnen([&](platform::Canvas& c) { umriss_zeichnen(c, w); });
}

void breiten_lesen()
{
    auto& a = architekturanschluesse();
    architekturwerte.tuerbreite_pixel = breite_lesen(architekturwerte.tuerfeld, 1010, a.tuerfeld_zeigen);
    architekturwerte.fensterbreite_pixel = breite_lesen(architekturwerte.fensterfeld, 1260, a.fensterfeld_zeigen);
}

double zoom() { return pw.zoomfaktor != 0 ? pw.zoomfaktor : 1; }

// A click on the first point of a chain of two walls or more closes it: the
// wall goes exactly to that point (also when the view moved meanwhile).
bool kette_schliesst()
{
    // The first click counts as point 1 and each wall adds one, so 3 means that two walls stand.
    if (architekturwerte.wandzug_punkte < 3) return false;
    // World to view, the inverse of welt: with an offset of 100 and a zoom of 2, world 300 is view
    // 100.
    const double ax = (architekturwerte.wandzug_anfang_x - pw.versatz_x) / zoom();
    const double ay = (architekturwerte.wandzug_anfang_y - pw.versatz_y) / zoom();
    if (std::hypot(pw.klickpunkt2_x - ax, pw.klickpunkt2_y - ay) > std::max(1.0, double(pw.fangradius))) return false;
    // The second click point itself is moved, because the caller builds the closing wall from it.
    // Taking the exact start leaves no gap within the snap radius.
    pw.klickpunkt2_x = ax;
    pw.klickpunkt2_y = ay;
    return true;
}

// The second point lies back along the chain's last wall (on it or beyond
// its start): the new wall would only double it.
bool faltet_zurueck()
{
    // Two points mean one finished wall, the least there must be to fold back on.
    if (architekturwerte.wandzug_punkte < 2) return false;
    const double ax = (architekturwerte.wandzug_vorher_x - pw.versatz_x) / zoom();
    const double ay = (architekturwerte.wandzug_vorher_y - pw.versatz_y) / zoom();
    const double ux = pw.klickpunkt1_x - ax, uy = pw.klickpunkt1_y - ay;
    const double l2 = ux * ux + uy * uy;
    if (l2 == 0) return false;
    const double px = pw.klickpunkt2_x - ax, py = pw.klickpunkt2_y - ay;
    // t is the position along the last wall, 0 at its start and 1 at its end. If that wall runs
    // from x = 0 to 100, a click at 40 gives 0.4 and is refused, while 150 gives 1.5 and passes. A
    // right-angled turn at the end gives exactly 1 and passes as well.
    const double t = (px * ux + py * uy) / l2;
    // Distance from the line of the last wall. The limit below is half the wall thickness but at
    // least half a pixel, so a wall doubling back at a clear angle is still allowed.
    const double quer = std::abs(px * uy - py * ux) / std::sqrt(l2);
    return t < 1 && quer <= std::max(architekturwerte.wanddicke_pixel, 0.5);
}

bool umschalttaste()
{
    auto& f = architekturanschluesse().umschalttaste;
    // A connected function takes precedence over the real keyboard.
    if (f) return f();
    return QGuiApplication::keyboardModifiers().testFlag(Qt::ShiftModifier);
}

// View to world, as the adders of view coordinates convert.
QPointF welt(Tpunkt v) { return {v.x * pw.zoomfaktor + pw.versatz_x, v.y * pw.zoomfaktor + pw.versatz_y}; }

// Every element of a wall is left selected.
void waehlen(int32_t p)
{
    // Position 0 stands for no element, so a failed insertion selects nothing.
    if (p) model::auswahlmarke_setzen(p, 1);
}

float schraffurwinkel_lesen()
{
    try {
        return float(model::zahltext_lesen(werkzeugwerte.schraffurwinkel_text));
    } catch (const model::Tumwandlungsfehler&) {
        // Text that is no number gives angle 0 instead of stopping the wall halfway through its
        // creation.
        return 0;
    }
}

void fuellung_setzen(int32_t p, TColor farbe)
{
    model::flaechenrand_setzen(p, 0);
    model::Tschraffurblock* s = model::schraffurblock(p);
    if (!s) return;
    // The block is reset first, so a wall without hatching carries no texture or hatch name.
    s->transparenz = 0;
    s->texturnummer = 0;
    s->texturfaktor = 0;
    s->texturwert = 0;
    s->schraffurname.clear();
    s->schraffurwinkel = 0;
    if (architekturwerte.schraffiert) {
        const QString name = model::anschluesse().schraffur_holen ? model::anschluesse().schraffur_holen() : QString();
        // Without a current hatch definition the wall stays plainly filled.
        if (!name.isEmpty()) model::schraffurname_setzen(p, name);
        s->schraffurwinkel = schraffurwinkel_lesen();
    }
    s->schraffurfarbe = farbe;
}

} // namespace

Twandattribute wandattribute(uint8_t stift)
{
    Twandattribute w;
    w.linien = model::aktuelle_attribute(pw.linienfarbe);
    w.linien.stift = stift;
    w.linien.linienstil = files::dateiwerte.wandstil;
    w.flaechenfarbe = pw.flaechenfarbe;
    w.baulinienfarbe = pw.linienfarbe;
    return w;
}

bool wand_erzeugen(Tpunkt p1, Tpunkt p2, const Twandattribute& wa, bool eigener_schritt, bool linke_flaeche_zuerst)
{
    // Equal points give no direction. Leaving here also keeps the selection and the undo step as
    // they were.
    if (p1.x == p2.x && p1.y == p2.y) return false;
    Twandlinien w = wandlinien_berechnen(p1, p2, architekturwerte.wanddicke_pixel, architekturwerte.bezugsseite);
    // Both ends are swapped, so the outline stays the same and only the order in which the two
    // long sides are inserted changes.
    if (linke_flaeche_zuerst) {
        std::swap(w.a1, w.b1);
        std::swap(w.a2, w.b2);
    }
    // The old selection must go first, since the grouping below works on whatever is selected.
    model::auswahl_aufheben(pw.funktionsnummer);
    // A new step has to begin before undoschritt is read below. Without one of its own, the wall
    // belongs to the step already open.
    if (eigener_schritt) model::schritt_beginnen();
    // Everything inserted after this position belongs to the new wall; the loop at the end relies
    // on it.
    const int32_t anfang = pw.einfuegeposition;
    model::Tattribute a = wa.linien;
    a.schritt = pw.undoschritt;
    // Lines take style 1 for none; the fill has the lines' style, negated.
    if (a.linienstil <= 0) a.linienstil = 1;
    auto linie = [&](Tpunkt von, Tpunkt bis, model::Tobjektart art) {
        waehlen(model::linie_einfuegen(a, welt(von), welt(bis), art));
    };
    {
        const TColor umriss = a.farbe;
        // The two sides and the reference line are inserted in the construction colour. The
        // outline colour is put back afterwards, because the fill and the outline lines are built
        // from the same attributes.
        a.farbe = wa.baulinienfarbe;
        linie(w.a1, w.a2, model::art_wandlinie);
        linie(w.b1, w.b2, model::art_wandlinie);
        linie(w.m1, w.m2, model::art_wandlinie);
        a.farbe = umriss;
    }
    // The polygon walks round the wall and takes the middle of each end as an extra point, which
    // makes six points of four corners.
    const QPointF ecken[6] = {welt(w.a1), welt(w.a2), welt({(w.a2.x + w.b2.x) / 2, (w.a2.y + w.b2.y) / 2}),
                              welt(w.b2), welt(w.b1), welt({(w.b1.x + w.a1.x) / 2, (w.b1.y + w.a1.y) / 2})};
    model::Tattribute fuellung = a;
    fuellung.farbe = wa.flaechenfarbe;
    fuellung.linienstil = int16_t(-a.linienstil);
    // The bar's background of walls, not what the last file read left.
    const model::Thintergrund hintergrund{files::dateiwerte.wandhintergrund, files::dateiwerte.wandhintergrundfarbe};
    if (const int32_t p = model::polygon_einfuegen(fuellung, ecken, hintergrund)) {
        fuellung_setzen(p, wa.flaechenfarbe);
        waehlen(p);
    }
    linie(w.a1, w.a2, model::art_wandumriss);
    linie(w.a2, w.b2, model::art_wandumriss);
    linie(w.b1, w.b2, model::art_wandumriss);
    linie(w.b1, w.a1, model::art_wandumriss);
    // The lines and the fill were marked as they were inserted, so this selection is exactly what
    // becomes the group.
    model::auswahl_auswerten();
    pw.gruppenname = QStringLiteral("Mauerlinien");
    model::auswahl_gruppieren();
    model::auswahl_aufheben_ohne_neuzeichnen();
    // Marks everything from the remembered position on, which also covers elements the grouping
    // itself may have added.
    for (int32_t p = anfang + 1; p <= pw.einfuegeposition; ++p) model::auswahlmarke_setzen(p, 1);
    return true;
}

Twandlinien wandlinien_berechnen(Tpunkt p1, Tpunkt p2, double d, int bezugsseite)
{
    const double dx = p2.x - p1.x, dy = p2.y - p1.y;
    const double l = std::hypot(dx, dy);
    // Right-hand normal of the walk from p1 to p2 as seen (y grows downwards).
    const double rx = l > 0 ? -dy / l : 0, ry = l > 0 ? dx / l : 0;
    auto versetzt = [&](Tpunkt p, double k) { return Tpunkt{p.x + k * rx, p.y + k * ry}; };
    // d is half the thickness. For d = 10 the offsets of the a, b and m lines are 10, -10 and 0
    // when centred, 20, 0 and 10 for side 1, and 0, -20 and -10 for side 2. The b line, the a line
    // or the middle thus lies on the clicked points.
    double ka = d, kb = -d, km = 0;
    if (bezugsseite == 1) {
        ka = 2 * d, kb = 0, km = d;
    } else if (bezugsseite == 2) {
        ka = 0, kb = -2 * d, km = -d;
    }
    return {versetzt(p1, ka), versetzt(p2, ka), versetzt(p1, kb), versetzt(p2, kb), versetzt(p1, km), versetzt(p2, km)};
}

double wanddicke_lesen()
{
    // The box is in the chosen unit, and the factor converts millimetres to it: with 0.1, an entry
    // of 36.5 means 365 mm. A factor of 0 counts as 1.
    const double faktor = pw.einheitenfaktor != 0 ? pw.einheitenfaktor : 1;
    double mm = wand_vorgabe_mm;
    bool gelesen = false;
    try {
        // An empty box holds no number either.
        const QString text = architekturwerte.wandfeld.trimmed();
        // NAN sends an empty box down the same path as a number that is not finite.
        const double wert = text.isEmpty() ? NAN : double(model::zahltext_lesen(text));
        if (std::isfinite(wert)) {
            mm = wert / faktor;
            gelesen = true;
        }
    } catch (const model::Tumwandlungsfehler&) {
    }
    // The default is written back to the box, so the number shown matches the wall that is drawn.
    if (!gelesen) {
        architekturwerte.wandfeld = platform::zahl_als_text(wand_vorgabe_mm * faktor);
        architekturanschluesse().wandfeld_zeigen(architekturwerte.wandfeld);
    }
    files::dateiwerte.wandstaerke = mm;
    // Half the thickness, as wandlinien_berechnen expects: 365 mm at 0.2 pixels per millimetre
    // give 36.5.
    architekturwerte.wanddicke_pixel = mm * pixel_je_mm() / 2;
    return architekturwerte.wanddicke_pixel;
}

void architektur_vorschau1()
{
    if (!vorschau_zeichenbar()) return;
    fadenkreuz(pw.vorschaupunkt_x, pw.vorschaupunkt_y);
}

void architektur_vorschau2()
{
    if (!vorschau_zeichenbar()) return;
    stufe2_zeichnen(pw.vorschaupunkt_x, pw.vorschaupunkt_y);
}

void architektur_bewegung1(int x, int y)
{
    // While coordinates are being typed, the cursor must not overwrite the point.
    if (!pw.koordinateneingabe_aktiv) punkt_fangen(x, y, pw.klickpunkt1_x, pw.klickpunkt1_y);
    // The status line shows the point just taken, not the one before.
    platform::oberflaeche().koordinaten_anzeigen();
    // The old crosshair is removed at its stored position before the new one is drawn.
    if (vorschau_gesetzt()) architektur_vorschau1();
    cursor_fangen();
    // No crosshair is drawn outside, so the stored position is dropped too; otherwise the next
    // move would try to erase one that is not there.
    if (cursor_ausserhalb()) {
        vorschau_loeschen_position();
        cursor_freigeben();
        return;
    }
    fadenkreuz(pw.klickpunkt1_x, pw.klickpunkt1_y);
    vorschau_setzen(pw.klickpunkt1_x, pw.klickpunkt1_y);
}

void architektur_bewegung2(int x, int y)
{
    if (!pw.koordinateneingabe_aktiv) punkt_fangen(x, y, pw.klickpunkt2_x, pw.klickpunkt2_y);
    // Shift: a horizontal or vertical wall, by the larger cursor offset.
    if (wandfunktion() && umschalttaste()) {
        // The raw cursor decides, not the snapped point: 80 across and 30 down gives a horizontal
        // wall, which takes its y from the first point.
        if (std::abs(x - pw.klickpunkt1_x) > std::abs(y - pw.klickpunkt1_y))
            pw.klickpunkt2_y = pw.klickpunkt1_y;
        else
            pw.klickpunkt2_x = pw.klickpunkt1_x;
    }
    // This must come before the sizes are read again, because the old outline can only be erased
    // with the thickness and widths it was drawn with.
    if (vorschau_gesetzt()) architektur_vorschau2();
    if (wandfunktion()) wanddicke_lesen();
    if (bauteilfunktion()) {
        breiten_lesen();
        if (nr() == fnr::tuer) oeffnungsseite_waehlen({pw.klickpunkt2_x, pw.klickpunkt2_y});
    }
    stufe2_zeichnen(pw.klickpunkt2_x, pw.klickpunkt2_y);
    platform::oberflaeche().koordinaten_anzeigen();
    // Remembered so that the next move can erase exactly this outline.
    vorschau_setzen(pw.klickpunkt2_x, pw.klickpunkt2_y);
}

void architektur_klick1(const model::Tklick& k)
{
    if (nr() < fnr::raum || nr() > fnr::wandfenster) return;
    // Only the walls take typed points.
    if (!wandfunktion() || !punkt_zum_tippen(1, k.px, k.py, werkzeugwerte.punkteingabe1)) {
        // Rooms and parts get here at once, walls only when punkt_zum_tippen returns false;
        // otherwise the stage does not change.
        werkzeugwerte.punkteingabe1 = 0;
        if (vorschau_gesetzt()) architektur_vorschau1();
        pw.klickstufe2 = 1;
        pw.klickstufe1 = 0;
        pw.klickstufe3 = 0;
        vorschau_loeschen_position();
        breiten_lesen();
        if (!bauteilfunktion()) wanddicke_lesen();
        // Openings, doors and windows wait for a click on a wall.
        if (bauteilfunktion() && !wand_waehlen(k.x, k.y)) {
            // Without a wall under the click the stage goes back to the first, so the next click
            // tries again.
            pw.klickstufe1 = 1;
            pw.klickstufe2 = 0;
        }
        if (nr() == fnr::wandzug) {
            architekturwerte.wandzug_punkte = 1;
            // Kept in world coordinates, so that kette_schliesst still finds the start after the
            // view has moved.
            architekturwerte.wandzug_anfang_x = pw.klickpunkt1_x * zoom() + pw.versatz_x;
            architekturwerte.wandzug_anfang_y = pw.klickpunkt1_y * zoom() + pw.versatz_y;
        }
    }
    cursor_fangen();
}

void architektur_klick2(const model::Tklick& k)
{
    if (nr() < fnr::raum || nr() > fnr::wandfenster) return;
    if (!wandfunktion()) {
        model::Tattribute a = model::aktuelle_attribute(pw.linienfarbe);
        if (nr() == fnr::tuer) a.stift = uint8_t(files::dateiwerte.tuerstift);
        if (nr() == fnr::wandfenster) a.stift = uint8_t(files::dateiwerte.fensterstift);
        if (vorschau_gesetzt()) architektur_vorschau2();
        // Rooms and parts are complete with this click, so the next one starts afresh at the first
        // stage.
        pw.klickstufe2 = 0;
        pw.klickstufe1 = 1;
        switch (nr()) {
        case fnr::raum: raum_erzeugen(wandattribute(pw.aktueller_stift)); break;
        case fnr::wandoeffnung: durchbruch_erzeugen(a); break;
        case fnr::tuer: tuer_erzeugen(a); break;
        default: fenster_erzeugen(a); break;
        }
        vorschau_loeschen_position();
        return;
    }
    if (punkt_zum_tippen(2, k.px, k.py, werkzeugwerte.punkteingabe2)) {
        cursor_fangen();
        return;
    }
    werkzeugwerte.punkteingabe2 = 0;
    const Twandattribute a = wandattribute(uint8_t(files::dateiwerte.wandstift));
    if (vorschau_gesetzt()) architektur_vorschau2();
    pw.klickstufe2 = 0;
    pw.klickstufe1 = 1;
    // This has to run before the wall is created, since it may move the second point onto the
    // chain's start.
    const bool schliesst = nr() == fnr::wandzug && kette_schliesst();
    // The closing wall is exempt from the fold-back test. A refused wall and one of zero length
    // both leave erzeugt false.
    const bool erzeugt = !(nr() == fnr::wandzug && !schliesst && faltet_zurueck()) &&
                         wand_erzeugen({pw.klickpunkt1_x, pw.klickpunkt1_y}, {pw.klickpunkt2_x, pw.klickpunkt2_y}, a);
    cursor_freigeben();
    if (schliesst) {
        // A closed chain ends here. The stage stays at 1, so the next click begins a new one.
        architekturwerte.wandzug_punkte = 0;
    } else if (nr() == fnr::wandzug) {
        // The chain goes on from this wall's end.
        pw.klickstufe1 = 0;
        pw.klickstufe2 = 1;
        // Only a wall that was really created moves the chain on; otherwise its start stays and
        // the user can click another end point.
        if (erzeugt) {
            // The start of this wall is saved before the first click point is overwritten, because
            // faltet_zurueck needs it for the next wall.
            architekturwerte.wandzug_vorher_x = pw.klickpunkt1_x * zoom() + pw.versatz_x;
            architekturwerte.wandzug_vorher_y = pw.klickpunkt1_y * zoom() + pw.versatz_y;
            pw.klickpunkt1_x = pw.klickpunkt2_x;
            pw.klickpunkt1_y = pw.klickpunkt2_y;
            ++architekturwerte.wandzug_punkte;
        }
        cursor_fangen();
    }
    // The new wall joins the walls of its layer, also when none was drawn;
    // what a new wall changes in its neighbours belongs to its undo step.
    waende_verschneiden(a.linien.ebene, erzeugt ? pw.undoschritt : int8_t(0));
    model::auswahl_aufheben_ohne_neuzeichnen();
    if (auto& neu = platform::oberflaeche().neu_zeichnen) neu();
    vorschau_loeschen_position();
}

void architektur_abbruch()
{
    model::auswahl_aufheben_ohne_neuzeichnen();
    // The preview is erased while the stages still tell which form is on screen; they are reset
    // only afterwards.
    if (pw.klickstufe1 && vorschau_gesetzt()) architektur_vorschau1();
    if (pw.klickstufe2 && vorschau_gesetzt()) architektur_vorschau2();
    pw.klickstufe1 = 1;
    pw.klickstufe2 = pw.klickstufe3 = pw.klickstufe4 = 0;
    vorschau_loeschen_position();
    cursor_freigeben();
    if (nr() == fnr::wandzug) {
        if (auto& neu = platform::oberflaeche().neu_zeichnen) neu();
    }
    pw.polygonpunktanzahl = 0;
    architekturwerte.wandzug_punkte = 0;
}

void architektur_loeschen()
{
    // Only the preview goes. Unlike a cancel, the stages and the chain stay, so the next move
    // draws it again.
    if (pw.klickstufe1 && vorschau_gesetzt()) architektur_vorschau1();
    if (pw.klickstufe2 && vorschau_gesetzt()) architektur_vorschau2();
    vorschau_loeschen_position();
}

void bezugsseite_setzen(uint8_t seite)
{
    const bool zeigt = pw.klickstufe2 && wandfunktion();
    // The old outline must be erased before the side changes, as a redraw with the new side would
    // not cover it.
    if (zeigt && vorschau_gesetzt()) architektur_vorschau2();
    architekturwerte.bezugsseite = seite;
    if (!zeigt) return;
    // With the position dropped, the movement handler below does not erase a second time, now with
    // the wrong side.
    vorschau_loeschen_position();
    // Replays the last movement to show the wall on its new side; the handler takes whole pixels,
    // hence the rounding.
    architektur_bewegung2(int(std::lround(pw.klickpunkt2_x)), int(std::lround(pw.klickpunkt2_y)));
}

void architektur_anmelden()
{
    // The index of each click and movement handler is the stage it serves, matching klickstufe1
    // and klickstufe2.
    auto& f = model::werkzeugfamilie(model::Tfamilie::architektur);
    f.klick[1] = architektur_klick1;
    f.klick[2] = architektur_klick2;
    f.bewegung[1] = architektur_bewegung1;
    f.bewegung[2] = architektur_bewegung2;
    f.abbruch = architektur_abbruch;
    f.loeschen = architektur_loeschen;
}

} // namespace tools
