/*
 * Reads the properties of one gradient element into a plain struct and writes an edited struct
 * back to it. Writing works through the selection: the element becomes the only marked one, is
 * copied for undo, is found again by its mark and then gets its new values. Both directions ignore
 * a position that holds no gradient.
 */
#include "tools/verlaufinformation.h"

#include <algorithm>
#include <cmath>

#include "model/attribute.h"
#include "model/elementzugriff.h"
#include "model/objektspeicher.h"
#include "model/programmwerte.h"
#include "platform/zahlen.h"

namespace tools {

using model::pw;

bool verlaufinformation_lesen(int32_t p, Tverlaufinformation& v)
{
    if (p < 1 || p > pw.objektanzahl || model::objektart_lesen(p) != model::art_verlauf) return false;
    v = Tverlaufinformation{};
    v.position = p;
    uint8_t o1 = 0, o2 = 0;
    model::verlaufsart_lesen(p, v.art, o1, o2);
    v.hls = o1;
    v.gegenuhrzeigersinn = o2;
    model::verlaufsfarben_lesen(p, v.startfarbe, v.endfarbe);
    uint8_t t = 0;
    model::transparenz_lesen(p, t);
    v.prozent = prozent_aus_transparenz(t);
    model::unterebene_lesen(p, v.unterebene);
    return true;
}

uint8_t transparenz_aus_prozent(int prozent)
{
    // 0 % is stored as 0 because the formula would give 256, too large for a byte; 1 % gives 253
    // and 100 % gives 1.
    const int v = std::clamp(prozent, 0, 100);
    if (v == 0) return 0;
    return uint8_t(platform::runden(256 - 2.55 * v));
}

int prozent_aus_transparenz(uint8_t wert)
{
    if (wert == 0) return 0;
    // Byte 255 works out at 0.39 and would round to 0; the lower limit shows it as 1 %, since 0 %
    // is reserved for byte 0.
    return std::clamp(int(platform::runden((256 - wert) / 2.55)), 1, 100);
}

void verlaufinformation_anwenden(const Tverlaufinformation& v)
{
    if (v.position < 1 || v.position > pw.objektanzahl || model::objektart_lesen(v.position) != model::art_verlauf)
        return;
    // The setters named auswahl_ act on marked elements, so no other element may be marked.
    model::auswahl_aufheben(pw.funktionsnummer);
    model::auswahlmarke_setzen(v.position, 1);
    // One undo copy for every change below; it moves the element.
    model::aenderungskopie_anlegen(pw.funktionsnummer);
    // The old position is no longer valid after the copy; the mark leads to the new one.
    int32_t p = v.position;
    for (int32_t q = 1; q <= pw.objektanzahl; ++q)
        if (model::speicher.markierungen[size_t(q)]) p = q;
    // Set to 1 for the changes only, then put back to its former value.
    const uint8_t wechsel = pw.attributwechsel_aktiv;
    pw.attributwechsel_aktiv = 1;
    model::auswahl_verlaufsfarben_setzen(v.startfarbe, v.endfarbe);
    model::verlaufsart_setzen(p, v.art, v.gegenuhrzeigersinn, v.hls);
    model::transparenz_setzen(p, transparenz_aus_prozent(v.prozent));
    model::auswahl_unterebene_setzen(v.unterebene);
    pw.attributwechsel_aktiv = wechsel;
    pw.teilaufbau = 0;
    model::auswahl_aufheben(pw.funktionsnummer);
}

} // namespace tools
