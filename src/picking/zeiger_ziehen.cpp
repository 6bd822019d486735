// Pointer tool: applying a released drag: grips scale the selection about the
// opposite corner or side, a move shifts the selection (or a copy), a sheet
// drag shifts the drawing against the current sheet, a dimension text gets
// an explicit position.

#include "model/objektspeicher.h"
#include "model/funktionen.h"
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
#include "platform/oberflaeche.h"
#include "platform/zahlen.h"

namespace fnr = model::fnr;

namespace picking {

using model::pw;
using model::Trechteck;
using platform::runden;
using namespace intern;

namespace {

// Scales the selection so that the side or corner opposite the grip stays put. The factor comes
// from the release point alone; a corner grip reads it from x and applies it to both axes, while a
// side grip leaves the other axis at 1. A shift afterwards puts the fixed point back.
void griff_anwenden(int16_t f)
{
    rahmen_loeschen();
    pw.funktionsnummer = fnr::markieren;
    // Taken as a copy, because n further down refers to the same frame after auswerten() and the
    // old corners are still needed then.
    const Trechteck alt = pw.auswahlrahmen;
    model::aktualisierungsrahmen_setzen(alt);
    const double x = welt_x(pw.klickpunkt2_x), y = welt_y(pw.klickpunkt2_y);
    const double x0 = alt.min_x, y0 = alt.min_y, x1 = alt.max_x, y1 = alt.max_y;
    const double w = x1 - x0, h = y1 - y0;
    double s = 0;
    switch (f) {
    case fnr::griff_links_unten:
    case fnr::griff_links_oben:
    case fnr::griff_links: s = w != 0 ? (x1 - x) / w : 0; break;
    // With a box from 10 to 30, releasing a right grip at 40 gives (40 - 10) / 20 = 1.5, and
    // releasing it at 0 gives -0.5, a mirrored box of half the size.
    case fnr::griff_rechts_unten:
    case fnr::griff_rechts_oben:
    case fnr::griff_rechts: s = w != 0 ? (x - x0) / w : 0; break;
    case fnr::griff_oben: s = h != 0 ? (y1 - y) / h : 0; break;
    case fnr::griff_unten: s = h != 0 ? (y - y0) / h : 0; break;
    default: break;
    }
    // Zero stands for a box without extent, a release exactly on the fixed side or an unlisted
    // function number. The exit comes before the change copy, so none is made for a drag without
    // effect.
    if (s == 0) return;
    const bool nur_y = f == fnr::griff_oben || f == fnr::griff_unten, nur_x = f == fnr::griff_links || f == fnr::griff_rechts;
    model::aenderungskopie_anlegen(pw.funktionsnummer);
    model::auswahl_skalieren(nur_y ? 1 : s, nur_x ? 1 : s);
    auswerten();
    const Trechteck& n = pw.auswahlrahmen;
    // The fixed corner or side keeps its place; past the opposite side the
    // selection is mirrored, so the fixed point is then the other side of the new box.
    const bool gleich = s > 0;
    double dx = 0, dy = 0;
    const bool fest_rechts = f == fnr::griff_links_unten || f == fnr::griff_links_oben || f == fnr::griff_links;
    const bool fest_oben = f == fnr::griff_links_unten || f == fnr::griff_rechts_unten || f == fnr::griff_unten;
    const bool fest_unten = f == fnr::griff_links_oben || f == fnr::griff_rechts_oben || f == fnr::griff_oben;
    // For s = -0.5 on a box from 10 to 30 with the left side fixed, the new box is 10 wide and its
    // right side must land on 10, so dx is 10 - n.max_x.
    if (!nur_y) dx = fest_rechts ? x1 - (gleich ? n.max_x : n.min_x) : x0 - (gleich ? n.min_x : n.max_x);
    if (!nur_x) {
        if (fest_oben) dy = y0 - (gleich ? n.min_y : n.max_y);
        else if (fest_unten) dy = y1 - (gleich ? n.max_y : n.min_y);
    }
    model::auswahl_verschieben(dx, dy);
    auswerten();
    model::aktualisierungsrahmen_erweitern(pw.auswahlrahmen);
    voll_neu_zeichnen();
}

// Leaves the current sheet in place and shifts objects, views, the other sheets and the origin the
// opposite way. dx and dy are differences of click points; times z they become the model distance,
// while the edit points are corrected without that factor.
void blatt_verschieben(double dx, double dy)
{
    const double z = pw.zoomfaktor;
    if (pw.einzelobjekt_bearbeitung) {
        for (int32_t i = 1; i <= pw.bearbeitungspunktanzahl; ++i) {
            pw.drittpunkte_x[i] -= dx;
            pw.drittpunkte_y[i] -= dy;
        }
    }
    // The shift works on the selection, so everything is selected for a moment and the previous
    // selection is put back afterwards.
    model::auswahl_merken();
    model::alle_objekte_auswaehlen(pw.funktionsnummer);
    model::auswahl_verschieben(-dx * z, -dy * z);
    model::auswahl_wiederherstellen();
    for (int v = 1; v <= model::ansichtenanzahl; ++v) { // every defined view, not only the first 12
        if (pw.ansichtsnamen[size_t(v)].isEmpty()) continue;
        auto& a = pw.ansichten[size_t(v)];
        a.versatz_x = runden(a.versatz_x - dx * z);
        a.versatz_y = runden(a.versatz_y - dy * z);
    }
    for (int32_t b = 1; b <= pw.blattanzahl && b < int32_t(pw.blaetter.size()); ++b) {
        if (b == pw.aktuelles_blatt) continue;
        auto& bl = pw.blaetter[size_t(b)];
        bl.x = runden(bl.x - dx * z);
        bl.y = runden(bl.y - dy * z);
    }
    pw.nullpunkt_x -= dx * z;
    pw.nullpunkt_y -= dy * z;
    zeiger.blatt_ziehen = 0;
    if (pw.einzelobjekt_bearbeitung) {
        pw.auswahl_vorhanden = 0;
        pw.auswahlrahmen = Trechteck{1000000, 1000000, -1000000, -1000000};
    } else {
        auswerten();
    }
    pw.cadimport_aktiv = 0;
    voll_neu_zeichnen();
    pw.funktionsnummer = fnr::markieren;
}

void masstext_verschieben(double dx, double dy)
{
    const double z = pw.zoomfaktor;
    const int32_t p = pw.gewaehlte_position;
    model::auswahlmarke_setzen(p, 1);
    model::aenderungskopie_anlegen(pw.funktionsnummer);
    gewaehlte_position_nachfuehren();
    // The position is read again after gewaehlte_position_nachfuehren(), because it can differ
    // from p once the change copy exists; from here on q is the one to use.
    const int32_t q = pw.gewaehlte_position;
    model::auswahlmarke_setzen(q, 0);
    auto& ex = picking::pickingwerte.masstext_ecken_x;
    auto& ey = picking::pickingwerte.masstext_ecken_y;
    model::masstextposition_setzen(q, ex[1] + dx * z, ey[1] + dy * z);
    // A frame with its minimum above its maximum is empty until the corners widen it. The old
    // corners give the first update frame and the moved ones extend it, so the text is redrawn in
    // both places.
    pw.auswahlrahmen = Trechteck{1000000, 1000000, -1000000, -1000000};
    for (int i = 1; i <= 4; ++i) model::rahmen_erweitern(ex[i], ey[i]);
    model::aktualisierungsrahmen_setzen(pw.auswahlrahmen);
    pw.auswahlrahmen = Trechteck{1000000, 1000000, -1000000, -1000000};
    for (int i = 1; i <= 4; ++i) {
        ex[i] += dx * z;
        ey[i] += dy * z;
        model::rahmen_erweitern(ex[i], ey[i]);
    }
    model::aktualisierungsrahmen_erweitern(pw.auswahlrahmen);
    pw.teilaufbau = 1;
    neu_zeichnen();
    pw.funktionsnummer = fnr::markieren;
}

void auswahl_bewegen(double dx, double dy)
{
    const double z = pw.zoomfaktor;
    if (!pickingwerte.symbol_neu_geladen) {
        model::aenderungskopie_anlegen(pw.funktionsnummer);
        gewaehlte_position_nachfuehren();
    }
    if (pw.strg_gedrueckt) model::auswahl_duplizieren();
    if (pw.einzelobjekt_bearbeitung) einzelrahmen();
    auswahlrechteck_setzen();
    if (pw.einzelobjekt_bearbeitung) stuetzpunkte_loeschen();
    else rahmen_loeschen();
    pw.funktionsnummer = fnr::markieren;
    model::auswahl_verschieben(dx * z, dy * z);
    if (pw.einzelobjekt_bearbeitung) {
        for (int32_t i = 1; i <= pw.bearbeitungspunktanzahl; ++i) {
            pw.drittpunkte_x[i] += dx;
            pw.drittpunkte_y[i] += dy;
        }
        einzelrahmen();
    } else {
        auswerten();
    }
    auswahlrechteck_erweitern();
    if (pickingwerte.symbol_neu_geladen) {
        // A freshly loaded symbol replaces the collected update rectangle with its new frame
        // alone; it got no change copy above either.
        model::aktualisierungsrahmen_setzen(pw.auswahlrahmen);
        pickingwerte.symbol_neu_geladen = 0;
    }
    pw.teilaufbau = 1;
    if (zeiger.hilfslinie_beschnitten) {
        pw.teilaufbau = 0;
        zeiger.hilfslinie_beschnitten = 0;
    }
    neu_zeichnen();
}

} // namespace

namespace intern {

// Any function number except verschieben is taken for a grip. For a shift, a sheet drag wins over
// a dimension text, and the selection moves only when neither is set.
void ziehen_anwenden()
{
    const int16_t f = pw.funktionsnummer;
    if (f != fnr::verschieben) {
        griff_anwenden(f);
        return;
    }
    const double dx = pw.klickpunkt2_x - pw.klickpunkt1_x, dy = pw.klickpunkt2_y - pw.klickpunkt1_y;
    if (zeiger.blatt_ziehen) blatt_verschieben(dx, dy);
    else if (pw.masstext_verschiebbar) masstext_verschieben(dx, dy);
    else auswahl_bewegen(dx, dy);
}

} // namespace intern

} // namespace picking
