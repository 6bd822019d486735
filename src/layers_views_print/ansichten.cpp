/*
 * Copies the screen state held in pw into numbered records and writes it back on recall. A view
 * counts as defined by its name alone, so clearing the name removes it while its record stays. A
 * recall restores zoom, display switches and layers first, then lets blatt_aktivieren change the
 * sheet, and takes the scroll offsets last because that step moves them. Printing parks the screen
 * in record 0, recalls the chosen views one after another, hands each to the caller's function and
 * finally recalls record 0.
 */
#include "layers_views_print/ansichten.h"

#include "layers_views_print/ansicht.h"
#include "layers_views_print/blattwechsel.h"
#include "layers_views_print/druckauftrag.h"
#include "model/programmwerte.h"
#include "platform/anschluss.h"
#include "platform/oberflaeche.h"
#include "platform/waechter.h"
#include "platform/zahlen.h"
#include "platform/zustand.h"

#include <algorithm>
#include <utility>

namespace druck {

using model::pw;

Tansichtenwerte ansichtenwerte;
DRALMIN_ZUSTAND_REGISTRIEREN(ansichtenwerte)

namespace {

// Each slot gets a callable, because the code below calls the slots without testing them and an
// empty std::function would throw.
Tansichtenanschluesse standard_ansichtenanschluesse()
{
    Tansichtenanschluesse a;
    a.menue_aktualisieren = [] {};
    a.reiter_setzen = [](int) {};
    a.nach_aufruf = [](bool) {};
    return a;
}

// Record 0 counts as valid here, unlike in ansicht_definiert; whether the view has a name is not
// looked at.
bool gueltig(int n)
{
    return n >= 0 && n <= model::ansichtenanzahl;
}

// Checks s before using it as an index, but not l: callers must pass a layer within
// 1..ebenenanzahl.
bool unterebene_benannt(int l, int s)
{
    return s >= 1 && s <= model::unterebenenanzahl && !pw.unterebenennamen[size_t(l)][size_t(s)].isEmpty();
}

} // namespace

Tansichtenanschluesse& ansichtenanschluesse()
{
    static Tansichtenanschluesse a = standard_ansichtenanschluesse();
    return a;
}

DRALMIN_ANSCHLUESSE_REGISTRIEREN("ansichten", ansichtenanschluesse(), menue_aktualisieren, reiter_setzen, nach_aufruf)

void ansichtenanschluesse_zuruecksetzen()
{
    ansichtenanschluesse() = standard_ansichtenanschluesse();
}

bool ansicht_definiert(int n)
{
    return n >= 1 && n <= model::ansichtenanzahl && !pw.ansichtsnamen[size_t(n)].isEmpty();
}

int32_t ansichtsblatt(int n)
{
    if (!gueltig(n)) return 1;
    const uint8_t b = pw.ansichten[size_t(n)].blatt;
    return b == 0 ? 1 : b;
}

void ansicht_speichern(int n)
{
    if (!gueltig(n)) return;
    // Set on every store, whatever n is. ansicht_aufrufen(0) does nothing while this name is
    // empty, so a store must come before the first recall of view 0.
    pw.ansichtsnamen[0] = QStringLiteral("Originalansicht");
    auto& a = pw.ansichten[size_t(n)];
    a.versatz_x = pw.versatz_x;
    a.versatz_y = pw.versatz_y;
    a.zoomfaktor = pw.zoomfaktor;
    a.sichtbar_flaechen = pw.sichtbar_flaechen;
    a.sichtbar_schraffuren = pw.sichtbar_schraffuren;
    a.sichtbar_texte = pw.sichtbar_texte;
    a.sichtbar_vermassung = pw.sichtbar_vermassung;
    a.sichtbar_bitmaps = pw.sichtbar_bitmaps;
    a.sichtbar_verlaeufe = pw.sichtbar_verlaeufe;
    a.blattrand = pw.blattrand;
    a.sichtbar_stiftbreiten = pw.sichtbar_stiftbreiten;
    a.sichtbar_hilfslinien = pw.sichtbar_hilfslinien;
    a.sichtbar_editierte_bemassung = pw.sichtbar_editierte_bemassung;
    a.sichtbar_platzhalter = pw.sichtbar_platzhalter;
    a.ebenensichtbarkeit = pw.ebenensichtbarkeit;
    a.ebenenanzeigemodus = pw.ebenenanzeigemodus;
    a.unterebenenanzeigemodus = pw.unterebenenanzeigemodus;
    a.aktuelle_unterebenen = pw.aktuelle_unterebenen;
    a.aktuelle_unterebene = pw.aktuelle_unterebene;
    a.aktuelle_ebene = pw.aktuelle_ebene;
    // One byte holds the sheet number, enough for the 64 sheets blatt_anhaengen allows; 0 is
    // stored as 1.
    a.blatt = pw.aktuelles_blatt == 0 ? 1 : uint8_t(pw.aktuelles_blatt & 0xFF);
    a.heftrand_links = pw.heftrand_links;
}

void ansicht_aufrufen(int n)
{
    auto& w = ansichtenwerte;
    w.ansichtsaufruf_aktiv = 1;
    // View 0 needs its own test, since ansicht_definiert rejects it even when it has a name.
    if (gueltig(n) && (n == 0 ? !pw.ansichtsnamen[0].isEmpty() : ansicht_definiert(n))) {
        // The steps done stay done; the closing steps run.
        platform::waechter("layers_views_print/ansichten/ansicht_aufrufen", [&] {
            // A copy: moving the drawing below shifts the stored records.
            const model::Tansichtdaten a = pw.ansichten[size_t(n)];
            ansichtenanschluesse().reiter_setzen(reiter_der_ansicht(n));
            // A zoom of 0 or less keeps the current one, because turning world into pixels divides
            // by it.
            if (a.zoomfaktor > 0) {
                pw.zoomfaktor = a.zoomfaktor;
                zoom_begrenzen();
            }
            pw.sichtbar_flaechen = a.sichtbar_flaechen;
            pw.sichtbar_schraffuren = a.sichtbar_schraffuren;
            pw.sichtbar_texte = a.sichtbar_texte;
            pw.sichtbar_vermassung = a.sichtbar_vermassung;
            pw.sichtbar_bitmaps = a.sichtbar_bitmaps;
            pw.sichtbar_verlaeufe = a.sichtbar_verlaeufe;
            pw.blattrand = a.blattrand;
            pw.sichtbar_stiftbreiten = a.sichtbar_stiftbreiten;
            pw.sichtbar_hilfslinien = a.sichtbar_hilfslinien;
            pw.sichtbar_editierte_bemassung = a.sichtbar_editierte_bemassung;
            pw.sichtbar_platzhalter = a.sichtbar_platzhalter;
            pw.heftrand_links = a.heftrand_links;
            for (int l = 1; l <= model::ebenenanzahl; ++l) {
                pw.ebenensichtbarkeit[size_t(l)] = a.ebenensichtbarkeit[size_t(l)];
                // Sublayer marks lie at l * 64 + s: sublayer 3 of layer 2 is entry 131.
                for (int s = 1; s <= model::unterebenenanzahl; ++s)
                    pw.ebenensichtbarkeit[size_t(l * 64 + s)] = a.ebenensichtbarkeit[size_t(l * 64 + s)];
                const int s = a.aktuelle_unterebenen[size_t(l)];
                // A sublayer that has lost its name since the view was stored is not taken; the
                // layer keeps its present one.
                if (unterebene_benannt(l, s)) pw.aktuelle_unterebenen[size_t(l)] = uint8_t(s);
                pw.unterebenenanzeigemodus[size_t(l)] = a.unterebenenanzeigemodus[size_t(l)];
            }
            pw.ebenenanzeigemodus = a.ebenenanzeigemodus;
            const int l = a.aktuelle_ebene;
            // The stored sublayer belongs to the stored layer, so it is looked at only when that
            // layer still has a name. Otherwise both current values stay.
            if (l >= 1 && l <= model::ebenenanzahl && !pw.ebenennamen[size_t(l)].isEmpty()) {
                pw.aktuelle_ebene = uint8_t(l);
                if (unterebene_benannt(l, a.aktuelle_unterebene)) pw.aktuelle_unterebene = a.aktuelle_unterebene;
            }
            // A sheet number from a file is taken only when the drawing has that sheet.
            const int32_t blatt = a.blatt == 0 ? 1 : a.blatt;
            if (pw.blattanzahl > 1 && blatt != pw.aktuelles_blatt && blatt >= 1 && blatt <= pw.blattanzahl)
                blatt_aktivieren(blatt, true);
            // The record again: the sheet change moved the stored offsets.
            pw.versatz_x = pw.ansichten[size_t(n)].versatz_x;
            pw.versatz_y = pw.ansichten[size_t(n)].versatz_y;
            // During a view print run no redraw is requested for the single views;
            // ansichten_drucken asks for one at its end.
            ansichtenanschluesse().nach_aufruf(druckwerte.ansichtendruck_laeuft == 0);
        });
    }
    // The loop above may have loaded another sublayer for the current layer, so its table entry is
    // matched to aktuelle_unterebene again. The clamp keeps the index inside the layer table. This
    // also runs after a refused recall.
    const int e = std::clamp<int>(pw.aktuelle_ebene, 0, model::ebenenanzahl);
    pw.aktuelle_unterebenen[size_t(e)] = pw.aktuelle_unterebene;
    w.ansichtsaufruf_aktiv = 0;
}

int reiter_der_ansicht(int n)
{
    if (!ansicht_definiert(n)) return 0;
    int k = 0;
    // Tabs number the defined views without gaps: with views 1, 3 and 5 defined, view 5 is tab 3.
    for (int v = 1; v <= n; ++v)
        if (ansicht_definiert(v)) ++k;
    return k;
}

int ansicht_des_reiters(int k)
{
    if (k <= 0) return 0;
    int zaehler = 0;
    // Reverse of reiter_der_ansicht: the counter rises on defined views only, so tab 3 gives view
    // 5 in the same example. A tab past the last one gives 0.
    for (int v = 1; v <= model::ansichtenanzahl; ++v)
        if (ansicht_definiert(v) && ++zaehler == k) return v;
    return 0;
}

void ansichten_tauschen(int a, int b)
{
    // View 0 is excluded, so the scratch record cannot be exchanged. The tabs are not rebuilt
    // here.
    if (a < 1 || b < 1 || a > model::ansichtenanzahl || b > model::ansichtenanzahl || a == b) return;
    std::swap(pw.ansichten[size_t(a)], pw.ansichten[size_t(b)]);
    std::swap(pw.ansichtsnamen[size_t(a)], pw.ansichtsnamen[size_t(b)]);
}

void ansichten_loeschen()
{
    for (int n = 1; n <= model::ansichtenanzahl; ++n) pw.ansichtsnamen[size_t(n)].clear();
    ansichtenanschluesse().menue_aktualisieren();
}

void ansichten_drucken(std::vector<int> auswahl, const std::function<void(int ansicht, int32_t blatt)>& blatt_drucken)
{
    // Sorts the function's own copy. A view listed twice stays in it twice and is printed twice.
    std::sort(auswahl.begin(), auswahl.end());
    auto& d = druckwerte;
    auto& o = platform::oberflaeche();
    const uint8_t angepasst = d.angepasst_drucken, nur_auswahl = d.auswahl_drucken;
    // Must come before the first recall, which overwrites the values being saved.
    ansicht_speichern(0);
    const int32_t gemerkt = pw.aktuelles_blatt;
    // While set, ansicht_aufrufen requests no redraw and zeichnung_drucken leaves out its messages
    // about the orientation.
    d.ansichtendruck_laeuft = 1;
    // A failing view ends the run; the screen state comes back below.
    platform::waechter("layers_views_print/ansichten/ansichten_drucken", [&] {
        for (int n : auswahl) {
            // Recalling an undefined view changes nothing, so without this test the previous state
            // would be printed under its number.
            if (!ansicht_definiert(n)) continue;
            o.statustext(QStringLiteral("Drucke Ansicht %1     ").arg(n));
            o.pause(1);
            ansicht_aufrufen(n);
            d.schnittmarken_drucken = 1;
            d.angepasst_drucken = 0;
            d.auswahl_drucken = 0;
            blatt_drucken(n, ansichtsblatt(n));
        }
    });
    // A view or sheet that cannot be brought back leaves the screen as it got; the print flags are reset below.
    platform::waechter("layers_views_print/ansichten/ansicht_zurueck", [&] {
        // The run flag is still set, so this recall asks for no redraw; the last line of the
        // function does so once the flags are back.
        ansicht_aufrufen(0);
        blatt_laden(gemerkt);
    });
    d.ansichtendruck_laeuft = 0;
    d.angepasst_drucken = angepasst;
    d.auswahl_drucken = nur_auswahl;
    o.statustext(QStringLiteral("     "));
    o.pause(1);
    ansichtenanschluesse().nach_aufruf(true);
}

} // namespace druck
