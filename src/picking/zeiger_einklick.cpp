// Pointer tool: the short functions that share its handlers: zoom window,
// colour and attribute pick-up, origins and reference point, polygon fence,
// property transfer, parallel rotation and mirroring about two points.

#include <cmath>

#include "model/eigenschaften.h"
#include "model/funktionen.h"
#include "picking/flaechenfuellung.h"
#include "model/elementzugriff.h"
#include "model/objektspeicher.h"
#include "model/programmwerte.h"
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
#include "picking/koordinaten.h"
#include "platform/oberflaeche.h"

namespace fnr = model::fnr;

namespace picking {

using model::pw;
using namespace intern;

namespace intern {

// Handles the press for the functions listed and returns false for any other. Branches with a
// second half in einklick_freigabe leave out stufe1 while they have what they need; a miss ends
// them here.
bool einklick_druck(int x, int y)
{
    auto& o = platform::oberflaeche();
    switch (pw.funktionsnummer) {
    case fnr::lupe:
        // Modes 2 and 3 are done with the click, zooming by a factor of 2 at the cursor. Lower
        // modes wait for the window to be dragged.
        if (pw.zoommodus == 2 || pw.zoommodus == 3) o.ansicht_am_cursor_zoomen(pw.zoommodus == 2, 2.0);
        if (pw.zoommodus > 1) stufe1();
        return true;
    case fnr::farbe_auswaehlen: {
        int32_t pos = 0;
        klickauswahl(x, y, pos);
        if (pos) {
            const model::Tobjektart art = model::objektart_lesen(pos);
            // Pictures and gradients have no one colour: the one under the cursor counts.
            if (art == model::art_bild || art == model::art_fuellbild || art == model::art_metafile ||
                art == model::art_verlauf)
                pw.linienfarbe = o.bildschirmfarbe(x, y);
            else
                model::farbe_lesen(pos, pw.linienfarbe);
            pw.flaechenfarbe = pw.linienfarbe;
            o.farbfelder_aktualisieren();
            // The colour has been read, so the element's selection mark is removed and the pick-up
            // leaves it unselected.
            model::auswahlmarke_setzen(pos, 0);
        }
        pw.gewaehlte_position = 0;
        stufe1();
        return true;
    }
    case fnr::eigenschaften_auswaehlen: {
        int32_t pos = 0;
        klickauswahl(x, y, pos);
        pw.gewaehlte_position = pos;
        if (pos) {
            model::farbe_lesen(pos, pw.linienfarbe);
            const model::Tobjektart art = model::objektart_lesen(pos);
            // Texts and pictures pass on their colour alone; other kinds also set the sub-layer,
            // line style and pen for what is drawn next.
            if (art != model::art_text && art != model::art_fliesstext && art != model::art_bild) {
                model::unterebene_lesen(pos, pw.aktuelle_unterebene);
                model::linienstil_lesen(pos, pw.aktueller_linienstil);
                // The reader fills a signed value while the current pen is unsigned, hence the
                // detour.
                int8_t stift = 0;
                model::stift_lesen(pos, stift);
                pw.aktueller_stift = uint8_t(stift);
            }
            o.farbfelder_aktualisieren();
        }
        stufe1();
        return true;
    }
    case fnr::ursprung_setzen:
    case fnr::referenzpunkt_setzen:
        // The two switches are independent, so one click can set the coordinate origin, the grid
        // origin or both.
        if (pw.funktionsnummer == fnr::ursprung_setzen && pw.koordinatenursprung_setzen) {
            pw.nullpunkt_x = welt_x(pw.klickpunkt1_x);
            pw.nullpunkt_y = welt_y(pw.klickpunkt1_y);
        }
        if (pw.funktionsnummer == fnr::ursprung_setzen && pw.rasterursprung_setzen) {
            pw.rasterursprung_x = welt_x(pw.klickpunkt1_x);
            pw.rasterursprung_y = welt_y(pw.klickpunkt1_y);
        }
        if (pw.funktionsnummer == fnr::referenzpunkt_setzen) {
            // Unlike the origins, the reference point is stored as world coordinate divided by
            // zoom, like the edit points: a click at 100 with offset 100 and zoom 2 gives 150.
            pw.referenzpunkt_x = pw.klickpunkt1_x + pw.versatz_x / pw.zoomfaktor;
            pw.referenzpunkt_y = pw.klickpunkt1_y + pw.versatz_y / pw.zoomfaktor;
        }
        stufe1();
        voll_neu_zeichnen();
        // The flag is raised just for the call of startparameter and must be down again
        // afterwards.
        pw.nullpunktwerkzeug_start = 1;
        o.startparameter();
        pw.nullpunktwerkzeug_start = 0;
        return true;
    case fnr::polygonfoermig_markieren:
        // Starts a new fence, its vertices counted from 1. The count alone tells which entries are
        // valid, so older ones may remain behind it.
        pw.polygonpunktanzahl = 1;
        pw.polygonpunkte_x[1] = pw.klickpunkt1_x;
        pw.polygonpunkte_y[1] = pw.klickpunkt1_y;
        return true;
    case fnr::eigenschaften_uebertragen: {
        int32_t pos = 0;
        klickauswahl(x, y, pos);
        if (!pos) {
            // A click on nothing empties the pipette and ends the transfer. A hit fills it, and
            // the tool stays ready for the elements that are to receive the properties.
            pickingwerte.pipette_voll = 0;
            stufe1();
        } else {
            model::auswahlmarke_setzen(pos, 0);
            model::eigenschaften_aufnehmen(pos);
            pickingwerte.pipette_voll = 1;
        }
        return true;
    }
    case fnr::flaechen_fuellen: pixelflaeche_fuellen(x, y, flaechenfuellung.doppelt == 1); return true;
    case fnr::paralleldrehen: {
        int32_t pos = 0;
        model::linie_an_punkt_suchen(x, y, 1, pos, pw.funktionsnummer);
        pw.gewaehlte_position = pos;
        if (pos) {
            // Cleared before the blinking starts, since this is the flag that einklick_freigabe
            // raises to stop it.
            pw.blinken_beenden = 0;
            picking::koordinatenanschluesse().blinken_starten();
        } else {
            stufe1();
        }
        return true;
    }
    case fnr::spiegeln_ohne_kopie:
    // Nothing to do but accept the press: klickpunkt1 already holds the first point of the axis.
    case fnr::spiegeln_mit_kopie: return true;
    default: return false;
    }
}

bool einklick_freigabe(int x, int y)
{
    auto& o = platform::oberflaeche();
    switch (pw.funktionsnummer) {
    case fnr::lupe: {
        // Saved before either branch below changes the zoom, so that the previous value can be
        // returned to.
        pw.vorige_zoomfaktor = pw.zoomfaktor;
        pw.klickpunkt2_x = x;
        pw.klickpunkt2_y = y;
        if (pw.zoommodus == 1) {
            // The press was the centre, so the first corner moves as far to the other side: centre
            // 100 and release at 130 give 70 to 130.
            pw.klickpunkt1_x -= pw.klickpunkt2_x - pw.klickpunkt1_x;
            pw.klickpunkt1_y -= pw.klickpunkt2_y - pw.klickpunkt1_y;
        }
        // A click without a drag would give a window of no width or height; it is made one pixel
        // wide instead.
        if (pw.klickpunkt2_x == pw.klickpunkt1_x) pw.klickpunkt2_x = pw.klickpunkt1_x + 1;
        if (pw.klickpunkt2_y == pw.klickpunkt1_y) pw.klickpunkt2_y = pw.klickpunkt1_y + 1;
        if (!pw.strg_gedrueckt) {
            o.ausschnitt_einpassen(welt_x(pw.klickpunkt1_x), welt_y(pw.klickpunkt1_y), welt_x(pw.klickpunkt2_x),
                                   welt_y(pw.klickpunkt2_y));
        } else if (pw.aufbaubreite > 0 && pw.aufbauhoehe > 0) {
            // With Ctrl the zoom is scaled by the larger share, so that the whole window fits: 200
            // by 100 against 800 by 600 gives 0.25 and 0.17, and zoom 2 becomes 0.5.
            const double rx = std::abs(pw.klickpunkt2_x - pw.klickpunkt1_x) / pw.aufbaubreite;
            const double ry = std::abs(pw.klickpunkt2_y - pw.klickpunkt1_y) / pw.aufbauhoehe;
            pw.zoomfaktor = pw.zoomfaktor * (rx > ry ? rx : ry);
        }
        return true;
    }
    case fnr::polygonfoermig_markieren:
        // The tool stays in stage 2, and the released point becomes both the next vertex and the
        // start of the next edge.
        stufe2();
        pw.klickpunkt1_x = pw.klickpunkt2_x;
        pw.klickpunkt1_y = pw.klickpunkt2_y;
        ++pw.polygonpunktanzahl;
        pw.polygonpunkte_x[pw.polygonpunktanzahl] = pw.klickpunkt1_x;
        pw.polygonpunkte_y[pw.polygonpunktanzahl] = pw.klickpunkt1_y;
        return true;
    case fnr::eigenschaften_uebertragen: {
        int32_t pos = 0;
        klickauswahl(x, y, pos);
        if (pos) {
            // The order matters: the mark tells the change copy which element is meant, and the
            // copy may leave the element at another position. gewaehlte_position is therefore
            // brought up to date, and the properties go to q, not to pos.
            model::auswahlmarke_setzen(pos, 1);
            model::aenderungskopie_anlegen(pw.funktionsnummer);
            gewaehlte_position_nachfuehren();
            const int32_t q = pw.gewaehlte_position;
            model::eigenschaften_uebertragen(q);
            model::auswahlmarke_setzen(q, 0);
            pw.auswahl_vorhanden = 0;
            pw.stuetzpunkte_sichtbar = 0;
            voll_neu_zeichnen();
        }
        // Stays in stage 2, so further elements can be given the same properties without filling
        // the pipette again.
        stufe2();
        return true;
    }
    case fnr::paralleldrehen: {
        int32_t pos = 0;
        model::linie_an_punkt_suchen(x, y, 1, pos, pw.funktionsnummer);
        picking::pickingwerte.zweite_position = pos;
        // Stops the blinking whatever was hit. A miss or a second click on the same line turns
        // nothing, yet still ends the function.
        pw.blinken_beenden = 1;
        if (pos > 0 && pos != pw.gewaehlte_position) {
            pw.erstes_gewaehltes_element = pw.gewaehlte_position;
            pw.zweites_gewaehltes_element = pos;
            model::auswahl_parallel_drehen(welt_x(x), welt_y(y));
        }
        stufe1();
        return true;
    }
    case fnr::spiegeln_ohne_kopie:
    case fnr::spiegeln_mit_kopie: {
        // One point is no axis: the mirror waits for the second one.
        if (pw.klickpunkt2_x == pw.klickpunkt1_x && pw.klickpunkt2_y == pw.klickpunkt1_y) {
            stufe2();
            return true;
        }
        // The edit points count while they are in use, even when a redraw
        // has taken their markers off the screen.
        const bool einzeln = pw.stuetzpunkte_sichtbar || pw.einzelobjekt_bearbeitung;
        if (einzeln) einzelrahmen();
        // The update frame takes the old box here and is extended by the new one after mirroring,
        // so the redraw covers both the place left and the place reached.
        model::aktualisierungsrahmen_setzen(pw.auswahlrahmen);
        if (pw.funktionsnummer == fnr::spiegeln_ohne_kopie) {
            model::aenderungskopie_anlegen(pw.funktionsnummer);
        } else {
            // With a copy, the original stays untouched: a new undo step is opened, the selection
            // is duplicated in it, and the mirroring follows.
            model::schritt_beginnen();
            model::auswahl_duplizieren();
        }
        model::auswahl_spiegeln(welt_x(pw.klickpunkt1_x), welt_y(pw.klickpunkt1_y), welt_x(pw.klickpunkt2_x),
                                 welt_y(pw.klickpunkt2_y));
        if (einzeln) {
            // The edit points and the box are the mirrored element's, the
            // copy's when one was made: the old points would write the
            // element's former shape back at the next drag.
            gewaehlte_position_nachfuehren();
            pw.erstes_gewaehltes_element = pw.gewaehlte_position;
            bearbeitungspunkte_ermitteln();
            einzelrahmen();
        } else {
            auswerten();
        }
        model::aktualisierungsrahmen_erweitern(pw.auswahlrahmen);
        voll_neu_zeichnen();
        // Read now, because the next line replaces the function number with plain selection.
        const bool kopie = pw.funktionsnummer == fnr::spiegeln_mit_kopie;
        pw.funktionsnummer = fnr::markieren;
        pw.klickstufe1 = 1;
        pw.klickstufe2 = pw.klickstufe3 = pw.klickstufe4 = pw.klickstufe5 = 0;
        if (kopie && pw.auswahl_vorhanden) rahmen_zeichnen();
        return true;
    }
    default: return false;
    }
}

// The fence is evaluated when the polygon selection is ended.
void polygonauswahl_abschliessen()
{
    // Remembers that something was selected before. Its old frame then stays in the area to be
    // redrawn even if the fence catches nothing.
    bool auffrischen = false;
    if (pw.auswahl_vorhanden) {
        auswahlrechteck_setzen();
        auffrischen = true;
    }
    if (pw.einzelobjekt_bearbeitung) {
        einzelrahmen();
        model::aktualisierungsrahmen_setzen(pw.auswahlrahmen);
        pw.auswahl_vorhanden = 1;
        auffrischen = true;
        pw.einzelobjekt_bearbeitung = 0;
    }
    // Unless the fence extends the selection, full and partial marks are both removed first, or
    // elements selected earlier would be counted in with the new ones.
    if (!pw.polygonauswahl_erweitern) {
        for (int32_t p = 1; p <= model::speicher.positionskapazitaet && p <= pw.objektanzahl; ++p) {
            model::auswahlmarke_setzen(p, 0);
            model::teilauswahlmarke_setzen(p, 0);
        }
    }
    // Must be taken before the click points are overwritten with the first two fence vertices just
    // below.
    pw.ziehrahmen = {welt_x(pw.klickpunkt1_x), welt_y(pw.klickpunkt1_y), welt_x(pw.klickpunkt2_x),
                     welt_y(pw.klickpunkt2_y)};
    pw.klickpunkt1_x = pw.polygonpunkte_x[1];
    pw.klickpunkt1_y = pw.polygonpunkte_y[1];
    pw.klickpunkt2_x = pw.polygonpunkte_x[2];
    pw.klickpunkt2_y = pw.polygonpunkte_y[2];
    model::objekte_im_polygon_auswaehlen(pw.klickpunkt1_x, pw.klickpunkt1_y, pw.klickpunkt2_x, pw.klickpunkt2_y, pw.funktionsnummer);
    auswerten();
    if (pw.auswahl_vorhanden || auffrischen) {
        if (pw.auswahl_vorhanden) {
            // With an old selection the update frame already holds its area and may only grow;
            // setting it anew would leave the old frame on the screen.
            if (auffrischen)
                model::aktualisierungsrahmen_erweitern(pw.auswahlrahmen);
            else
                model::aktualisierungsrahmen_setzen(pw.auswahlrahmen);
        }
        if (pw.rahmenanzeige_aufgezogen) {
            model::aktualisierungsrahmen_erweitern(pw.ziehrahmen);
            if (pickingwerte.flaechenrahmen_gueltig) model::aktualisierungsrahmen_erweitern(pw.flaechenrahmen);
        }
    }
    // Set before the redraw, which is to rebuild just the update frame gathered above.
    pw.teilaufbau = 1;
    neu_zeichnen();
    // Drawn after the redraw, which would otherwise paint over the frame.
    if (pw.auswahl_vorhanden) rahmen_zeichnen();
    platform::oberflaeche().befehle_aktualisieren();
    stufe1();
}

} // namespace intern

} // namespace picking
