// Pointer tool: click stages, the press decision, click and window selection,
// cancel and erase.

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "model/informationsanschluesse.h"
#include "model/objektspeicher.h"
#include "model/programmwerte.h"
#include "model/werkzeugfamilien.h"
#include "picking/fang.h"
#include "picking/pickingwerte.h"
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
#include "platform/farbe.h"
#include "platform/oberflaeche.h"
#include "platform/zahlen.h"
#include "platform/zustand.h"
#include "render/linien.h"
#include "render/renderer.h"
#include "render/renderwerte.h"
#include "model/elementzugriff.h"
#include "model/modellwerte.h"

namespace fnr = model::fnr;

namespace picking {

Tzeiger zeiger;
DRALMIN_ZUSTAND_REGISTRIEREN(zeiger)

using model::pw;
using platform::runden;

namespace intern {

namespace {
// The drag frame is kept in drag order; as a box its corners are sorted.
model::Trechteck ziehrahmen_box()
{
    const auto& z = pw.ziehrahmen;
    return {std::min(z.min_x, z.max_x), std::min(z.min_y, z.max_y), std::max(z.min_x, z.max_x),
            std::max(z.min_y, z.max_y)};
}
} // namespace

void auswahlrechteck_setzen()
{
    model::aktualisierungsrahmen_setzen(pw.auswahlrahmen);
    if (pw.rahmenanzeige_aufgezogen) model::aktualisierungsrahmen_erweitern(ziehrahmen_box());
    if (pw.rahmenanzeige_aufgezogen && pickingwerte.flaechenrahmen_gueltig)
        model::aktualisierungsrahmen_erweitern(pw.flaechenrahmen);
}

void auswahlrechteck_erweitern()
{
    model::aktualisierungsrahmen_erweitern(pw.auswahlrahmen);
    if (pw.rahmenanzeige_aufgezogen) model::aktualisierungsrahmen_erweitern(ziehrahmen_box());
    if (pw.rahmenanzeige_aufgezogen && pickingwerte.flaechenrahmen_gueltig)
        model::aktualisierungsrahmen_erweitern(pw.flaechenrahmen);
}

void voll_neu_zeichnen()
{
    pw.teilaufbau = 0;
    platform::oberflaeche().neu_zeichnen();
}

void neu_zeichnen() { platform::oberflaeche().neu_zeichnen(); }

void rahmen_zeichnen()
{
    platform::oberflaeche().auswahlrahmen_zeichnen();
    pw.auswahlrahmen_sichtbar = 1;
}

void rahmen_loeschen()
{
    platform::oberflaeche().auswahlrahmen_loeschen();
    pw.auswahlrahmen_sichtbar = 0;
}

void stuetzpunkte_zeichnen()
{
    platform::oberflaeche().stuetzpunkte_zeichnen();
    pw.stuetzpunkte_sichtbar = 1;
}

void stuetzpunkte_loeschen()
{
    platform::oberflaeche().stuetzpunkte_loeschen();
    pw.stuetzpunkte_sichtbar = 0;
}

void cursorclip(bool an) { platform::oberflaeche().cursorclip(an); }

void cursor_vergessen()
{
    pw.vorschaupunkt_x = -1;
    pw.vorschaupunkt_y = -1;
}

void stufe1()
{
    pw.klickstufe1 = 1;
    pw.klickstufe2 = 0;
}

void gewaehlte_position_nachfuehren()
{
    for (int32_t p = 1; p <= pw.einfuegeposition; ++p) {
        if (model::auswahlmarke_lesen(p) && model::objekt_aktuell(p)) {
            pw.gewaehlte_position = p;
            return;
        }
    }
}

void klickauswahl(int x, int y, int32_t& pos)
{
    pos = 0;
    model::objekt_an_punkt_auswaehlen(x, y, pos, pw.funktionsnummer);
    zeiger.trefferzeiger = 1;
    if (pw.bemassungstext_gewaehlt) {
        // The text box of a dimension was picked: it moves on its own.
        pw.masstext_gewaehlt = 1;
        pw.masstext_verschiebbar = 1;
        pw.gewaehlte_position = pw.erstes_gewaehltes_element;
        for (int i = 1; i <= 4; ++i) {
            picking::pickingwerte.masstext_ecken_x[size_t(i)] = model::modellwerte.bemassungstext_rahmen_x[size_t(i)];
            picking::pickingwerte.masstext_ecken_y[size_t(i)] = model::modellwerte.bemassungstext_rahmen_y[size_t(i)];
        }
    }
}

void auswerten()
{
    model::auswahl_auswerten();
    pw.gewaehlte_position = pw.erstes_gewaehltes_element;
    pw.fliesstext_in_auswahl = model::modellwerte.fliesstext_ausgewaehlt;
}

void einzelrahmen()
{
    model::modellwerte.stuetzpunktanzahl = pw.bearbeitungspunktanzahl;
    const int32_t erstes = pw.erstes_gewaehltes_element;
    pw.erstes_gewaehltes_element = pw.gewaehlte_position;
    model::einzelobjektrahmen_berechnen();
    pw.erstes_gewaehltes_element = erstes;
}

bool getroffen(double mx, double my, int32_t p)
{
    const double z = pw.zoomfaktor;
    return model::objekt_treffer_pruefen(runden(mx + pw.versatz_x / z), runden(my + pw.versatz_y / z), p);
}

void stufe2()
{
    pw.klickstufe1 = 0;
    pw.klickstufe2 = 1;
}

void zeichnen(const std::function<void(platform::Canvas&)>& f)
{
    platform::oberflaeche().auf_bildschirm_zeichnen([&](platform::Canvas& c) {
        stift_zuruecksetzen(c);
        f(c);
    });
}

void fadenkreuz(double x, double y) { platform::oberflaeche().fadenkreuz_zeichnen(x, y); }

} // namespace intern

using namespace intern;

void stift_zuruecksetzen(platform::Canvas& c)
{
    // Each drawing gets a fresh pen: the rubber-band colour is set here, as
    // black would leave an XOR figure unseen.
    c.stiftfarbe_setzen(platform::xorfarbe(pw.gummibandfarbe));
    c.stiftmodus_setzen(platform::Stiftmodus::exklusiv_oder);
    c.pinselstil_setzen(platform::Pinselstil::hohl);
    c.stiftbreite_setzen(1);
}

namespace {

// The grip drags (110..118, 113 unused) and the move (119).
bool ist_ziehen(int16_t f)
{
    return (f >= fnr::griff_links_unten && f <= fnr::griff_rechts_unten) ||
           (f >= fnr::griff_rechts_oben && f <= fnr::verschieben);
}

bool offenes_quadrat(double mx, double my, double cx, double cy)
{
    return cx - 3 < mx && mx < cx + 4 && cy - 3 < my && my < cy + 4;
}

// Sheet edges: the left one reacts from 5 px outside, the others from 2 px.
bool blattkante_getroffen(int x, int y)
{
    const double z = pw.zoomfaktor;
    const double l = (pw.blatt_x - pw.versatz_x) / z, r = (pw.blatt_x + pw.blattbreite - pw.versatz_x) / z;
    const double t = (pw.blatt_y - pw.versatz_y) / z, b = (pw.blatt_y + pw.blatthoehe - pw.versatz_y) / z;
    const bool senkrecht = t - 2 < y && y < b + 2;
    const bool waagerecht = l - 2 < x && x < r + 2;
    return (l - 5 < x && x < l + 2 && senkrecht) || (r - 2 < x && x < r + 2 && senkrecht) ||
           (waagerecht && t - 2 < y && y < t + 2) || (waagerecht && b - 2 < y && y < b + 2);
}

void messpunkt_setzen()
{
    pw.messpunkte[1] = pw.klickpunkt1_x;
    pw.messpunkte[2] = pw.klickpunkt1_y;
}

// Press decision of function 100.
void druck_entscheiden(int x, int y)
{
    const double mx = pw.klickpunkt1_x, my = pw.klickpunkt1_y;
    messpunkt_setzen();
    const double z = pw.zoomfaktor;

    if (pw.blattdarstellung && !pw.blatt_fix && blattkante_getroffen(x, y)) {
        zeiger.blatt_ziehen = 1;
        pw.funktionsnummer = fnr::verschieben;
        picking::fangpunkt_suchen(x, y, pw.klickpunkt1_x, pw.klickpunkt1_y);
        messpunkt_setzen();
    }

    if (pw.umschalt_gedrueckt && !zeiger.blatt_ziehen) {
        if (pw.stuetzpunkte_sichtbar) {
            stuetzpunkte_loeschen();
            pw.einzelobjekt_bearbeitung = 0;
            platform::oberflaeche().befehle_aktualisieren();
        }
        rahmen_loeschen();
        int32_t pos = 0;
        // A Shift click picks a group member alone.
        model::modellwerte.einzelauswahl = pw.umschalt_klick;
        klickauswahl(x, y, pos);
        model::modellwerte.einzelauswahl = 0;
        pw.gewaehlte_position = pos;
        stufe1();
        if (pos) {
            auswerten();
            auswahlrechteck_setzen();
            voll_neu_zeichnen();
            rahmen_zeichnen();
        }
        return;
    }

    if (!pw.umschalt_gedrueckt && pw.einzelobjekt_bearbeitung) {
        zeiger.bearbeitungspunkt = 0;
        if (!pickingwerte.alt_gedrueckt) {
            for (int32_t i = 1; i <= pw.bearbeitungspunktanzahl; ++i) {
                const double px = runden(pw.drittpunkte_x[i] - pw.versatz_x / z);
                const double py = runden(pw.drittpunkte_y[i] - pw.versatz_y / z);
                if (px - 4 <= mx && mx <= px + 4 && py - 4 <= my && my <= py + 4) {
                    zeiger.bearbeitungspunkt = i;
                    einzelrahmen();
                    model::aktualisierungsrahmen_setzen(pw.auswahlrahmen);
                    pw.funktionsnummer = fnr::bearbeitungspunkt_verschieben;
                    stufe2();
                }
            }
        }
        if (!zeiger.bearbeitungspunkt) {
            zeiger.hilfslinie_beschnitten = 0;
            if (picking::pickingwerte.alt_gedrueckt || getroffen(mx, my, pw.gewaehlte_position))
                pw.funktionsnummer = fnr::verschieben;
        }
        return;
    }

    if (!pw.umschalt_gedrueckt && pw.auswahl_vorhanden && !pw.einzelobjekt_bearbeitung && !zeiger.blatt_ziehen) {
        const model::Trechteck f = pw.rahmenanzeige_aufgezogen ? pw.ziehrahmen : pw.auswahlrahmen;
        const double l = runden((f.min_x - pw.versatz_x) / z), r = runden((f.max_x - pw.versatz_x) / z);
        const double t = runden((f.min_y - pw.versatz_y) / z), b = runden((f.max_y - pw.versatz_y) / z);
        const bool im_rahmen = l - 1 <= mx && mx <= r + 1 && t - 1 <= my && my <= b + 1;
        if (pw.masstext_gewaehlt) {
            if (pickingwerte.alt_gedrueckt || im_rahmen) {
                pw.funktionsnummer = fnr::verschieben;
            } else {
                rahmen_loeschen();
                if (!pw.masstext_verschiebbar) model::auswahl_aufheben(pw.funktionsnummer);
                pw.masstext_gewaehlt = 0;
                pw.masstext_verschiebbar = 0;
                cursorclip(false);
            }
            return;
        }
        if (pickingwerte.alt_gedrueckt) {
            pw.funktionsnummer = fnr::verschieben;
            return;
        }
        const auto& a = pw.auswahlrahmen;
        const bool breite = a.min_x != a.max_x, hoehe = a.min_y != a.max_y;
        const bool kanten = !pw.fliesstext_in_auswahl;
        struct Griff {
            double cx, cy;
            bool da;
            int16_t funktion;
        };
        const Griff griffe[] = {
            {l, t, breite && hoehe, fnr::griff_links_oben},
            {r, t, breite && hoehe, fnr::griff_rechts_oben},
            {l, b, breite && hoehe, fnr::griff_links_unten},
            {r, b, breite && hoehe, fnr::griff_rechts_unten},
            {(l + r) / 2, t, kanten && hoehe, fnr::griff_oben},
            {(l + r) / 2, b, kanten && hoehe, fnr::griff_unten},
            {l, (t + b) / 2, kanten && breite, fnr::griff_links},
            {r, (t + b) / 2, kanten && breite, fnr::griff_rechts},
        };
        for (const Griff& g : griffe) {
            if (!g.da) continue;
            bool treffer = offenes_quadrat(mx, my, g.cx, g.cy);
            // The bottom grip reaches 4 px up and down.
            if (g.funktion == fnr::griff_unten) treffer = g.cx - 3 < mx && mx < g.cx + 4 && b - 4 < my && my < b + 4;
            if (treffer) {
                pw.funktionsnummer = g.funktion;
                return;
            }
        }
        if (im_rahmen) {
            pw.funktionsnummer = fnr::verschieben;
            return;
        }
        auswerten();
        model::auswahl_aufheben(pw.funktionsnummer);
        pw.einzelobjekt_bearbeitung = 0;
        rahmen_loeschen();
        cursorclip(false);
        stufe1();
    }
}

void klickauswahl_zeigen(int32_t pos);

void doppelklick_information(int x, int y)
{
    zeiger.information_gezeigt = 0;
    int32_t pos = 0;
    klickauswahl(x, y, pos);
    pw.gewaehlte_position = pos;
    if (pos) {
        model::auswahlmarke_setzen(pos, 1);
        auswerten();
        pw.gewaehlte_position = pos;
        const model::Tobjektart art = model::objektart_lesen(pos);
        const bool information =
            art == model::art_verlauf || art == model::art_bemassung || art == model::art_fliesstext;
        zeiger.information_gezeigt = information ? 1 : 0;
        if (art == model::art_verlauf)
            model::informationsanschluesse().verlaufinformation_zeigen(pos);
        else if (art == model::art_bemassung)
            model::informationsanschluesse().bemassungsinformation_zeigen(pos);
        else if (art == model::art_fliesstext)
            model::informationsanschluesse().fliesstextinformation_zeigen(pos);
        else
            // Other kinds have no information window: the element is shown
            // selected as a click shows it, not left selected unseen.
            klickauswahl_zeigen(pos);
    }
    stufe1();
}

// Where the selection shows (pw.aktualisierungsrahmen): the frame's box and
// the texts, which add nothing to the frame but are highlighted too.
void auswahlbereich_setzen()
{
    auswahlrechteck_setzen();
    model::Trechteck t{1e300, 1e300, -1e300, -1e300};
    const int32_t ende = std::min(pw.einfuegeposition, model::speicher.positionskapazitaet);
    // Only the selected positions: a walk over a million costs milliseconds a click.
    for (int32_t p = model::erste_ausgewaehlte(1, ende); p <= ende; p = model::erste_ausgewaehlte(p + 1, ende)) {
        if (model::objektart_lesen(p) != model::art_text) continue;
        const model::Ttextrahmen r = model::textrahmen_berechnen(p);
        for (int i = 0; i < 4; ++i) {
            t.min_x = std::min(t.min_x, r.x[i]);
            t.min_y = std::min(t.min_y, r.y[i]);
            t.max_x = std::max(t.max_x, r.x[i]);
            t.max_y = std::max(t.max_y, r.y[i]);
        }
    }
    if (t.min_x <= t.max_x) model::aktualisierungsrahmen_erweitern(t);
}

// A new highlight changes the pixels of the selected elements alone. Arcs
// drawn along their curve with the pen (solid, dashed, help lines) have all
// of them within the curve's box widened by the pen and the rounding; the
// usual frame (10 pixels, and 20 more in the redraw) takes in ten times the
// elements of a dense plan for a column's circle. For such a selection the
// strip is that box alone, and true; false, the frame left, for any other.
bool auswahlbereich_eng_setzen()
{
    const double z = pw.zoomfaktor;
    if (pw.rahmenanzeige_aufgezogen || !(z > 0) || !std::isfinite(z)) return false;
    if (pw.sichtbar_stiftbreiten == 1) render::stiftpixelbreiten_berechnen(z);
    model::Trechteck box{INFINITY, INFINITY, -INFINITY, -INFINITY};
    auto nehmen = [&box](double x, double y) {
        box.min_x = std::min(box.min_x, x);
        box.min_y = std::min(box.min_y, y);
        box.max_x = std::max(box.max_x, x);
        box.max_y = std::max(box.max_y, y);
    };
    int stiftbreite = 1;
    int anzahl = 0;
    const int32_t ende = std::min(pw.einfuegeposition, model::speicher.positionskapazitaet);
    for (int32_t p = model::erste_ausgewaehlte(1, ende); p <= ende; p = model::erste_ausgewaehlte(p + 1, ende)) {
        const model::Tobjektart art = model::objektart_lesen(p);
        if (art == model::art_gruppenanfang || art == model::art_gruppenende) continue;
        // A large selection costs more to walk here than the margin saves.
        if (art != model::art_bogen || ++anzahl > 64) return false;
        const model::tbogendaten b = model::bogen_lesen(p);
        const int16_t s = b.linienstil;
        if (!(s == 1 || render::ist_strichstil(s) || render::ist_hilfslinienstil(s))) return false;
        if (pw.sichtbar_stiftbreiten == 1 && !render::ist_hilfslinienstil(s) && b.stift >= 0 && b.stift <= model::stiftanzahl)
            stiftbreite = std::max(stiftbreite, render::renderwerte.stiftpixelbreiten[size_t(b.stift)]);
        const double schwung = double(b.endwinkel) - double(b.startwinkel);
        if (!(schwung >= 0 && schwung <= 360)) return false;
        // Points along the curve, and how far it can bulge between two of
        // them (half the widest radius times the step squared).
        constexpr int teile = 128;
        for (int i = 0; i <= teile; ++i) {
            double x = 0, y = 0;
            model::bogenpunkt_berechnen(b.mx, b.my, b.rx, b.ry, b.drehwinkel, double(b.startwinkel) + schwung * i / teile,
                                        x, y);
            nehmen(x, y);
        }
        const double schritt = schwung / teile * M_PI / 180;
        const double bauch = std::max(std::abs(b.rx), std::abs(b.ry)) * schritt * schritt / 2;
        box.min_x -= bauch;
        box.min_y -= bauch;
        box.max_x += bauch;
        box.max_y += bauch;
    }
    if (anzahl == 0 || !std::isfinite(box.min_x) || !std::isfinite(box.min_y) || !std::isfinite(box.max_x) ||
        !std::isfinite(box.max_y))
        return false;
    model::aktualisierungsrahmen_genau_setzen(box, (stiftbreite + 1) / 2 + 2);
    return true;
}

// The redraw frame as the cells along the selected elements; false, the
// frame left, where they are not known.
bool auswahlzellen_setzen()
{
    std::vector<model::Tpixelrechteck> zellen;
    if (!auswahlzellen_ermitteln(zellen)) return false;
    model::aktualisierungszellen_setzen(std::move(zellen));
    return true;
}

// What a click selection shows of the element it picked: the edit points
// of a line, polygon, curve, dimension or picture, else the frame.
void klickauswahl_zeigen(int32_t pos)
{
    const model::Tobjektart art = model::objektart_lesen(pos);
    bool punkte = art == model::art_linie || art == model::art_polygon || art == model::art_spline ||
                  art == model::art_bezier || art == model::art_bemassung || art == model::art_bild ||
                  art == model::art_metafile;
    if (art == model::art_verlauf) {
        const auto* g = model::polygon_datensatz(pos);
        const int verlaufsart = g ? g->verlaufsart % 50 : 0;
        punkte = verlaufsart == 3 || verlaufsart == 4 || verlaufsart == 5 || verlaufsart == 7;
    }
    if (punkte) {
        // The highlight went on top of everything; where later
        // elements cross it, the redraw of its cells puts them back.
        if (pw.markierungsmodus < 3 && auswahlzellen_setzen()) {
            pw.teilaufbau = 1;
            neu_zeichnen();
        }
        bearbeitungspunkte_ermitteln();
        platform::oberflaeche().befehle_aktualisieren();
    } else {
        auswerten();
        pw.gewaehlte_position = pos;
        // Only the new selection's box: the old highlight went with
        // the store's own redraw in auswahl_aufheben. A full redraw
        // costs ~100 ms on a large plan.
        if (!auswahlbereich_eng_setzen() && !auswahlzellen_setzen()) auswahlbereich_setzen();
        pw.teilaufbau = 1;
        neu_zeichnen();
        rahmen_zeichnen();
    }
}

// Release of function 100: click or window selection.
void freigabe_auswahl(int x, int y)
{
    pw.klickpunkt2_x = x;
    pw.klickpunkt2_y = y;
    if (std::abs(x - zeiger.druckposition_x) < 2 && std::abs(y - zeiger.druckposition_y) < 2 &&
        !pw.masstext_gewaehlt && !zeiger.blatt_ziehen) {
        auswerten();
        model::auswahl_aufheben(pw.funktionsnummer);
        pw.einzelobjekt_bearbeitung = 0;
        rahmen_loeschen();
        int32_t pos = 0;
        klickauswahl(x, y, pos);
        // A picked dimension text keeps its dimension as the chosen element,
        // whatever the walk had found before it: its drag moves that text.
        if (!pw.masstext_gewaehlt) pw.gewaehlte_position = pos;
        if (pos && !pw.masstext_gewaehlt) klickauswahl_zeigen(pos);
        return;
    }

    bool auffrischen = false;
    if (pw.auswahl_vorhanden) {
        auswahlrechteck_setzen();
        auffrischen = true;
    }
    if (pw.einzelobjekt_bearbeitung) {
        einzelrahmen();
        auswahlrechteck_setzen();
        pw.auswahl_vorhanden = 1;
        auffrischen = true;
        pw.einzelobjekt_bearbeitung = 0;
    }
    if (!pw.umschalt_gedrueckt) {
        for (int32_t p = 1; p <= model::speicher.positionskapazitaet && p <= pw.objektanzahl; ++p) {
            model::auswahlmarke_setzen(p, 0);
            model::teilauswahlmarke_setzen(p, 0);
        }
    }
    pw.ziehrahmen = {welt_x(pw.klickpunkt1_x), welt_y(pw.klickpunkt1_y), welt_x(pw.klickpunkt2_x),
                     welt_y(pw.klickpunkt2_y)};
    // The area selections use the click points as scratch: both get the corners as dragged.
    const double x1 = pw.klickpunkt1_x, y1 = pw.klickpunkt1_y, x2 = pw.klickpunkt2_x, y2 = pw.klickpunkt2_y;
    model::objekte_im_rechteck_auswaehlen(x1, y1, x2, y2, pw.funktionsnummer);
    if (!(x2 > x1)) model::rechteck_schneidende_objekte_auswaehlen(x1, y1, x2, y2, pw.funktionsnummer);
    auswerten();
    if (pw.auswahl_vorhanden || auffrischen) {
        auswahlrechteck_erweitern();
        voll_neu_zeichnen();
        if (pw.auswahl_vorhanden) rahmen_zeichnen();
        else platform::oberflaeche().befehle_aktualisieren();
    }
}

} // namespace

void pfeil_klick1(int x, int y)
{
    const int16_t f = pw.funktionsnummer;
    if (f == fnr::drehen) {
        // A press on the drawing ends the rotation the panel previews.
        platform::oberflaeche().drehung_abbrechen();
        voll_neu_zeichnen();
        return;
    }
    zeiger.maus_bewegt = 0;
    pfeil_vorschau1();
    stufe2();
    cursor_vergessen();
    zeiger.druckposition_x = x;
    zeiger.druckposition_y = y;
    if (f != fnr::farbe_auswaehlen && f != fnr::eigenschaften_auswaehlen && f != fnr::ursprung_setzen && f != fnr::referenzpunkt_setzen && f != fnr::flaechen_fuellen) cursorclip(true);

    if (f == fnr::markieren) druck_entscheiden(x, y);
    else if (f == fnr::auswahl_information) doppelklick_information(x, y);
    else einklick_druck(x, y);

    // The box alone while the sheet or a dimension text is dragged, and for
    // a selection the evaluation found too slow to show element by element;
    // the outlines for any other.
    pw.einfache_vorschau =
        pw.masstext_gewaehlt || zeiger.blatt_ziehen || model::modellwerte.einfache_verschiebevorschau ? 1 : 0;
    // The entry panel shows the stage the press led to (its Cancel in stage 2).
    platform::oberflaeche().koordinateneingabe_einrichten(0);
    zeiger.griffpunktzaehler = 0;
    if (pw.doppelpuffer) {
        platform::oberflaeche().hintergrundbild_zeigen();
        cursor_vergessen();
        pw.auswahlrahmen_sichtbar = 0;
        // After a double click the frame only where no information window
        // showed and no edit points stand for it.
        const bool doppelklick = pw.funktionsnummer == fnr::auswahl_information;
        if (pw.auswahl_vorhanden && (!doppelklick || (!zeiger.information_gezeigt && !pw.einzelobjekt_bearbeitung)) &&
            !pw.cadimport_aktiv)
            rahmen_zeichnen();
        if (pw.einzelobjekt_bearbeitung) {
            pw.stuetzpunkte_sichtbar = 0;
            stuetzpunkte_zeichnen();
        }
    }
}

namespace {
// A released move or edit-point drag with the entry panel shown moves
// nothing yet: the release point becomes the reference point and the panel
// asks for the target, which it hands back as a typed stage-2 point.
bool ziel_tippen()
{
    const int16_t f = pw.funktionsnummer;
    auto& o = platform::oberflaeche();
    if ((f != fnr::verschieben && f != fnr::bearbeitungspunkt_verschieben) || pw.koordinateneingabe_aktiv ||
        !o.punktfeld_sichtbar(2))
        return false;
    o.referenzpunkt_zeichnen();
    pw.referenzpunkt_x = pw.klickpunkt2_x + pw.versatz_x / pw.zoomfaktor;
    pw.referenzpunkt_y = pw.klickpunkt2_y + pw.versatz_y / pw.zoomfaktor;
    o.referenzpunkt_zeichnen();
    o.koordinaten_anzeigen();
    pw.referenz_geklickt2 = 1;
    // The mouse goes to the panel's fields.
    cursorclip(false);
    o.koordinateneingabe_einrichten(2);
    return true;
}
} // namespace

void pfeil_klick2(int x, int y)
{
    if (ziel_tippen()) return;
    pw.referenz_geklickt2 = 0;
    pfeil_vorschau2();
    stufe1();
    const int16_t f = pw.funktionsnummer;
    if (f == fnr::markieren) {
        freigabe_auswahl(x, y);
    } else if (f == fnr::bearbeitungspunkt_verschieben) {
        edit_punkt_anwenden();
    } else if (ist_ziehen(f)) {
        ziehen_anwenden();
    } else {
        einklick_freigabe(x, y);
    }
    cursorclip(false);
    cursor_vergessen();
    // Back in stage 1 (or on to the next click): the entry panel follows.
    platform::oberflaeche().koordinateneingabe_einrichten(0);
}

void pfeil_maus_los(int x, int y)
{
    if (!pw.klickstufe2) return;
    const int16_t f = pw.funktionsnummer;
    if (f == fnr::markieren || f == fnr::lupe || f == fnr::bearbeitungspunkt_verschieben) {
        pfeil_klick2(x, y);
    } else if (ist_ziehen(f)) {
        // A press that never moved is no drag: cancelled, the selection stays.
        if (zeiger.maus_bewegt)
            pfeil_klick2(x, y);
        else
            pfeil_abbruch();
    }
}

void naechstes_objekt()
{
    if (pw.trefferanzahl <= 2) return;
    auswerten();
    model::auswahl_aufheben(pw.funktionsnummer);
    rahmen_loeschen();
    if (zeiger.trefferzeiger < 1 || zeiger.trefferzeiger >= pw.trefferanzahl) zeiger.trefferzeiger = 1;
    const int32_t p = model::modellwerte.trefferliste[size_t(zeiger.trefferzeiger)];
    pw.gewaehlte_position = p;
    model::auswahlmarke_setzen(p, 1);
    if (++zeiger.trefferzeiger >= pw.trefferanzahl) zeiger.trefferzeiger = 1;
    const model::Tobjektart art = model::objektart_lesen(p);
    bool punkte = art == model::art_linie || art == model::art_polygon || art == model::art_spline ||
                  art == model::art_bezier || art == model::art_bemassung;
    if (art == model::art_verlauf) {
        const auto* g = model::polygon_datensatz(p);
        const int verlaufsart = g ? g->verlaufsart % 50 : 0;
        punkte = verlaufsart == 3 || verlaufsart == 4 || verlaufsart == 5;
    }
    if (punkte) {
        bearbeitungspunkte_ermitteln();
    } else {
        auswerten();
        pw.gewaehlte_position = p;
    }
    voll_neu_zeichnen();
}

void pfeil_abbruch()
{
    pw.cadimport_aktiv = 0;
    if (pw.klickstufe1) pfeil_vorschau1();
    else if (pw.klickstufe2) pfeil_vorschau2();
    cursor_vergessen();
    cursorclip(false);
    const int16_t f = pw.funktionsnummer;
    if (f == fnr::polygonfoermig_markieren) {
        if (pw.klickstufe2) polygonauswahl_abschliessen();
    } else if (f == fnr::eigenschaften_uebertragen) {
        stufe1();
        pickingwerte.pipette_voll = 0;
    } else if (f != fnr::markieren) {
        pw.klickstufe1 = 1;
        pw.klickstufe2 = pw.klickstufe3 = pw.klickstufe4 = 0;
        // A drag has no stage of its own to wait in: the pointer selects
        // again, and a grabbed sheet is let go.
        if (ist_ziehen(f) || f == fnr::bearbeitungspunkt_verschieben) {
            pw.funktionsnummer = fnr::markieren;
            zeiger.blatt_ziehen = 0;
        }
        // No tool is remembered to return to: the pointer takes over again.
        if (f == fnr::lupe) {
            pw.funktionsnummer = fnr::markieren;
            platform::oberflaeche().startparameter();
        }
    }
    pw.referenz_geklickt1 = pw.referenz_geklickt2 = pw.referenz_geklickt3 = 0;
    platform::oberflaeche().koordinateneingabe_einrichten(0);
}

void pfeil_loeschen()
{
    if (pw.klickstufe1) pfeil_vorschau1();
    else if (pw.klickstufe2) pfeil_vorschau2();
    cursor_vergessen();
}

void pfeil_anmelden()
{
    auto& f = model::werkzeugfamilie(model::Tfamilie::pfeil);
    // The pointer works where the mouse is, not at a snapped point.
    f.klick[1] = [](const model::Tklick& k) { pfeil_klick1(k.x, k.y); };
    f.klick[2] = [](const model::Tklick& k) { pfeil_klick2(k.x, k.y); };
    f.bewegung[1] = pfeil_bewegung1;
    f.bewegung[2] = pfeil_bewegung2;
    f.abbruch = pfeil_abbruch;
    f.loeschen = pfeil_loeschen;
}

} // namespace picking
