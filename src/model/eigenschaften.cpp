/*
 * Carries the appearance of one element to others through a shared buffer, dissolves selected
 * groups, and finds the wall lines next to three given points. A pick-up must come before the
 * transfers that use it, and it stays valid for further ones until the next pick-up. The font of a
 * dimension travels in a second buffer outside this one, and an empty font in either buffer means
 * that this part was not picked up. The group and wall routines are independent of the buffers and
 * walk the drawing order up to pw.einfuegeposition.
 */
#include "model/eigenschaften.h"

#include <cmath>

#include "model/attribute.h"
#include "model/bemassung.h"
#include "model/berechnungen.h"
#include "model/elementzugriff.h"
#include "model/modellwerte.h"
#include "model/objektspeicher.h"
#include "model/programmwerte.h"
#include "platform/oberflaeche.h"
#include "platform/system.h"
#include "platform/zustand.h"

namespace model {

Teigenschaftspuffer eigenschaftspuffer;
DRALMIN_ZUSTAND_REGISTRIEREN(eigenschaftspuffer)

void eigenschaften_aufnehmen(int32_t p)
{
    // An invalid position leaves the previous pick-up untouched instead of emptying it.
    if (p < 1 || p > pw.einfuegeposition) return;
    Teigenschaftspuffer& e = eigenschaftspuffer;
    // Emptied first, because the fonts decide in the transfer what gets written: after picking up
    // a flow text and then a line, the old text attributes would otherwise still be applied.
    e.schraffurname.clear();
    e.fliesstext = {};
    bemassungsschrift_aufgenommen().clear();
    e.texturnummer = 0;
    e.schraffurwinkel = 0;

    farbe_lesen(p, e.farbe);
    stift_lesen(p, e.stift);
    linienstil_lesen(p, e.linienstil);
    texturparameter_lesen(p, e.texturnummer, e.texturfaktor, e.texturwert);
    schraffurname_lesen(p, e.schraffurname);
    schraffurwinkel_lesen(p, e.schraffurwinkel);
    flaechenrand_lesen(p, e.flaechenrand);
    schraffurfarbe_lesen(p, e.schraffurfarbe);
    transparenz_lesen(p, e.transparenz);

    const Tobjektart art = objektart_lesen(p);
    if (art == art_linie) {
        // Line symbols come only from plain lines; other kinds keep the last ones.
        double x1, y1, x2, y2;
        // The coordinates are not used. The call is made for the line symbols, which are taken
        // from pw directly afterwards, so no other read may come between.
        linienendpunkte_lesen(p, x1, y1, x2, y2);
        e.linienanfang = pw.linienanfang_gelesen;
        e.linienende = pw.linienende_gelesen;
    }
    verlaufsfarben_lesen(p, e.verlaufsfarbe1, e.verlaufsfarbe2);
    if (art == art_fliesstext) e.fliesstext = fliesstextattribute_lesen(p);
    if (art == art_bemassung) bemassungsstil_aufnehmen(p);
}

void eigenschaften_uebertragen(int32_t q)
{
    if (q < 1 || q > pw.einfuegeposition) return;
    const Teigenschaftspuffer& e = eigenschaftspuffer;
    objekt_umfaerben(q, e.farbe);
    objekt_stift_setzen(q, e.stift);
    texturparameter_setzen(q, e.texturnummer, e.texturfaktor, e.texturwert);
    schraffurname_setzen(q, e.schraffurname);
    schraffurwinkel_setzen(q, e.schraffurwinkel);
    objekt_linienstil_setzen(q, e.linienstil, true);
    // The buffer may still hold symbols from an earlier line, so they are written to plain lines
    // only.
    if (objektart_lesen(q) == art_linie) linienenden_setzen(q, e.linienanfang, e.linienende);
    flaechenrand_setzen(q, e.flaechenrand);
    schraffurfarbe_setzen(q, e.schraffurfarbe);
    transparenz_setzen(q, e.transparenz);
    verlaufsfarben_setzen(q, e.verlaufsfarbe1, e.verlaufsfarbe2);
    if (!e.fliesstext.schriftart.isEmpty()) fliesstextattribute_setzen(q, e.fliesstext);
    if (!bemassungsschrift_aufgenommen().isEmpty()) bemassungsstil_uebertragen(q);
    pw.zeichnung_geaendert = 1;
}

// One pass with n as the nesting depth. A start marker is tested before n goes up and an end
// marker before it goes down, so the outermost pair is met at 0 and 1 and removed. An inner pair
// is met at 1 and 2 and stays, unless all levels are to be dissolved.
void gruppen_aufloesen(int16_t laufende_funktion)
{
    if (pw.auswahl_vorhanden == 1) {
        const bool alle = pw.untergruppen_aufloesen == 1;
        int32_t n = 0;
        int32_t i = 1;
        while (i <= pw.einfuegeposition) {
            if (!auswahlmarke_lesen(i)) {
                ++i;
                continue;
            }
            bool entfernen = false;
            switch (objektart_lesen(i)) {
            case art_wandumriss:
                // Outline lines survive as plain lines, while art_wandlinie elements directly in
                // the group are taken out together with the markers.
                if (n == 1 || alle) objektart_setzen(i, art_linie);
                break;
            case art_wandlinie:
                entfernen = n == 1 || alle;
                break;
            case art_gruppenanfang:
                entfernen = n == 0 || alle;
                ++n;
                break;
            case art_gruppenende:
                entfernen = n == 1 || alle;
                --n;
                break;
            default: break;
            }
            if (entfernen) {
                // The next element moves down to i and is looked at next.
                objekt_entfernen(i);
                pw.zeichnung_geaendert = 1;
            } else {
                ++i;
            }
        }
    }
    auswahl_aufheben(laufende_funktion);
    // The hook may be unset, so it is tested before the call.
    if (auto& f = platform::oberflaeche().rahmenloeschen) f();
}

void nachbarwaende_suchen(uint8_t ebene, const int32_t auslassen[6], double ax, double ay, double bx, double by,
                          double cx, double cy, int32_t& ergebnis_a, int32_t& ergebnis_b, int32_t& ergebnis_c)
{
    const uint32_t beginn = platform::tickzaehler();
    if (pw.einfuegeposition != 0) {
        const double px[3] = {ax, bx, cx}, py[3] = {ay, by, cy};
        int32_t* ergebnis[3] = {&ergebnis_a, &ergebnis_b, &ergebnis_c};
        // Holds the best distance per point and starts at the limit, so anything 2.0 or farther
        // away never counts. Zero means settled: later lines are skipped for that point, and the
        // search stops once all three are settled.
        double bester[3] = {2.0, 2.0, 2.0};
        for (int k = 0; k < 3; ++k) *ergebnis[k] = 0;
        // The tolerance applies to x and y separately; a wall thickness of 24 allows 2.4 on each
        // axis.
        const double gleich = modellwerte.wanddicke / 10;
        auto punkte_gleich = [&](double x1, double y1, double x2, double y2) {
            return std::abs(x1 - x2) <= gleich && std::abs(y1 - y2) <= gleich;
        };
        for (int32_t i = 1; i <= pw.einfuegeposition; ++i) {
            if (bester[0] == 0 && bester[1] == 0 && bester[2] == 0) break;
            if (objektart_lesen(i) != art_wandlinie || !objekt_aktuell(i)) continue;
            bool aus = false;
            for (int k = 0; k < 6; ++k) aus = aus || (auslassen[k] != 0 && auslassen[k] == i);
            if (aus) continue;
            uint8_t l = 0;
            ebene_lesen(i, l);
            if (l != ebene) continue;
            double x1, y1, x2, y2;
            linienendpunkte_lesen(i, x1, y1, x2, y2);
            for (int k = 0; k < 3; ++k) {
                if (bester[k] <= 0) continue;
                if (punkte_gleich(px[k], py[k], x1, y1) || punkte_gleich(px[k], py[k], x2, y2)) {
                    *ergebnis[k] = i;
                    bester[k] = 0;
                    continue;
                }
                double fx, fy;
                lotfusspunkt_berechnen(fx, fy, x1, y1, x2, y2, px[k], py[k]);
                // The foot lies on the endless line, so it must also fall within the segment's
                // extent, widened by 1. For a segment from 0, 0 to 100, 0 the point 150, 0 is
                // rejected although its distance to the line is 0.
                if (fx < std::min(x1, x2) - 1 || fx > std::max(x1, x2) + 1 || fy < std::min(y1, y2) - 1 ||
                    fy > std::max(y1, y2) + 1)
                    continue;
                const double d = std::hypot(px[k] - fx, py[k] - fy);
                // The smaller limit decides: thickness 24 gives 8, so the 2.0 start value rules;
                // thickness 3 gives 1, which is stricter.
                if (d < bester[k] && d <= modellwerte.wanddicke / 3) {
                    *ergebnis[k] = i;
                    bester[k] = d;
                }
            }
        }
    }
    const uint32_t ende = platform::tickzaehler();
    // The unsigned difference stays right when the tick counter wraps once; the time adds up over
    // all calls.
    modellwerte.wandsuchzeit += ende - beginn;
}

} // namespace model
