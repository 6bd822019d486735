/*
 * Sifts the candidates of the snap searches, by program state and by geometry.
 * objekt_fangbar_pruefen goes from position, kind and undo step to the layer, sub-layer and
 * visibility switches, and the first refusal ends it. The box, ring and segment tests stand apart
 * from it and take plain coordinates; a 1 from them is no proof of a hit. They read fangfenster
 * and suchrechteck as they stand, so a search must set these first.
 */
#include "picking/treffer.h"

#include <algorithm>
#include <cmath>

#include "model/berechnungen.h"
#include "model/elementdaten.h"
#include "model/elementzugriff.h"
#include "model/objektspeicher.h"
#include "model/programmwerte.h"
#include "picking/pickingwerte.h"

namespace picking {

using model::pw;

namespace {

// The current layer and construction lines pass with any one of the three snap switches, since
// unterebenentest narrows that down. A foreign layer needs fangen_sfsp and must also be shown.
bool ebenentest(uint8_t l, bool hilfslinie)
{
    const bool ein_schalter = pw.fangen_afap || pw.fangen_sfap || pw.fangen_sfsp;
    if ((l == pw.aktuelle_ebene || hilfslinie) && ein_schalter) return true;
    if (pw.alles_sichtbar && pw.fangen_sfsp) return true;
    if (l != pw.aktuelle_ebene && pw.ebenenanzeigemodus == 1 && pw.fangen_sfsp) return true;
    if (pw.ebenenanzeigemodus == 2 && l <= model::ebenenanzahl && pw.ebenensichtbarkeit[l] && pw.fangen_sfsp)
        return true;
    return false;
}

bool unterebenentest(uint8_t l, uint8_t s, bool hilfslinie)
{
    const bool aktiv = l == pw.aktuelle_ebene;
    if (((s == pw.aktuelle_unterebene && aktiv) || hilfslinie) && pw.fangen_afap) return true;
    if (pw.alles_sichtbar && !aktiv && pw.fangen_sfsp) return true;
    if (pw.alles_sichtbar && aktiv && pw.fangen_sfap) return true;
    if (l < 1 || l > model::ebenenanzahl || s < 1 || s > model::unterebenenanzahl) return false;
    const uint8_t modus = pw.unterebenenanzeigemodus[l];
    // Sub-layer flags share the array with the layer flags, 64 entries to a layer: layer 2,
    // sub-layer 3 is entry 131. Layer 0 would run into the layer flags, hence the range check
    // above.
    const bool markiert = pw.ebenensichtbarkeit[size_t(l) * 64 + s] != 0;
    if (aktiv && pw.fangen_sfap && (modus == 1 || (modus == 2 && markiert))) return true;
    if (!aktiv && pw.fangen_sfsp && (s == pw.aktuelle_unterebenen[l] || markiert || modus == 1)) return true;
    return false;
}

bool hat_schraffur(int32_t p)
{
    const model::Tschraffurblock* s = model::schraffurblock(p);
    return s && !s->schraffurname.isEmpty();
}

} // namespace

void hilfslinie_auf_fenster_beschneiden(int32_t p, double& x1, double& y1, double& x2, double& y2)
{
    model::hilfslinie_auf_fenster_beschneiden(p, x1, y1, x2, y2,
                                              pw.funktionsnummer == model::fnr::bearbeitungspunkt_verschieben);
}

uint8_t objekt_fangbar_pruefen(int32_t p)
{
    using namespace model;
    if (p < 1 || p > pw.einfuegeposition) return 0;
    const Tobjektart art = objektart_lesen(p);
    if (art == art_gruppenanfang || art == art_gruppenende || art == art_schraffurlinie || art == art_keine) return 0;
    const int8_t s = undoschritt_lesen(p);
    if (s < 1 || s > pw.undoschritt) return 0;

    // Layer, sub-layer and style from one look-up of the record, where the
    // record readers see it; past the count they are read one by one.
    Tebenenangaben angaben;
    if (p <= pw.objektanzahl) {
        angaben = ebenenangaben_lesen(p);
    } else {
        ebene_lesen(p, angaben.ebene);
        unterebene_lesen(p, angaben.unterebene);
        linienstil_lesen(p, angaben.linienstil);
    }
    const uint8_t ebene = angaben.ebene, unterebene = angaben.unterebene;
    const int16_t stil = angaben.linienstil;
    // With fangen_afap set, styles 50 to 69 pass both layer tests from any layer, as if they lay
    // on the current sub-layer.
    const bool hilfslinie = stil >= 50 && stil <= 69;
    if (!ebenentest(ebene, hilfslinie)) return 0;
    if (!unterebenentest(ebene, unterebene, hilfslinie)) return 0;

    switch (art) {
    case art_spline:
    case art_bezier:
        if (!pw.sichtbar_kurven) return 0;
        break;
    case art_bemassung:
        if (!pw.sichtbar_vermassung) return 0;
        break;
    case art_bild:
        if (!pw.sichtbar_bitmaps) return 0;
        break;
    case art_verlauf:
        if (!pw.sichtbar_verlaeufe) return 0;
        break;
    case art_text:
        if (!pw.sichtbar_texte) return 0;
        break;
    case art_linie:
    case art_wandumriss:
        if (stil >= 50 && stil <= 69 ? !pw.sichtbar_hilfslinien : !pw.sichtbar_linien) return 0;
        break;
    default: break;
    }
    // Curves get here after their own switch, so both must allow them. A negative style is a
    // filled shape, ruled by the hatch switch if it has a named hatch, else by the area switch.
    if (art == art_bogen || art == art_bezier || art == art_spline || art == art_polygon) {
        if (stil < 0) {
            if (hat_schraffur(p) ? !pw.sichtbar_schraffuren : !pw.sichtbar_flaechen) return 0;
        } else if (stil > 0 && !pw.sichtbar_linien) {
            return 0;
        }
    }
    return 1;
}

// The corners may come in either order. A near miss at a corner still counts: in a window of 0 to
// 100 each way, (-10, 95) to (5, 110) gives 1.
uint8_t rahmen_im_fangfenster_pruefen(double x1, double y1, double x2, double y2)
{
    const model::Trechteck& f = pickingwerte.fangfenster;
    if (y1 < f.min_y && y2 < f.min_y) return 0;
    if (y1 > f.max_y && y2 > f.max_y) return 0;
    if (x1 < f.min_x && x2 < f.min_x) return 0;
    if (x1 > f.max_x && x2 > f.max_x) return 0;
    return 1;
}

uint8_t kreisring_treffer_pruefen(double cx, double cy, double rx, double ry, double px, double py)
{
    // Only the distance to the centre counts, so a flat ellipse is tested coarsely: rx 30, ry 20,
    // pick radius 5 and zoom 2 accept distances from 10 to 40.
    const double d = std::hypot(px - cx, py - cy);
    const double rw = pw.fangradius * pw.zoomfaktor;
    const double innen = std::min(rx, ry) - rw, aussen = std::max(rx, ry) + rw;
    if (!std::isfinite(d) || !std::isfinite(innen) || !std::isfinite(aussen)) return 0;
    return innen <= d && d <= aussen ? 1 : 0;
}

namespace {

uint8_t strecke_pruefen(double x1, double y1, double x2, double y2, bool endpunkte)
{
    const model::Trechteck& r = pickingwerte.suchrechteck;
    auto innen = [&](double x, double y) { return r.min_x < x && x < r.max_x && r.min_y < y && y < r.max_y; };
    if (endpunkte && (innen(x1, y1) || innen(x2, y2))) return 1;
    if (x1 > r.max_x && x2 > r.max_x) return 0;
    if (x1 < r.min_x && x2 < r.min_x) return 0;
    if (y1 < r.min_y && y2 < r.min_y) return 0;
    if (y1 > r.max_y && y2 > r.max_y) return 0;
    // Not being wholly beyond one side, an axis-parallel segment must meet the rectangle; further
    // down its slope would be zero or a division by zero.
    if (x1 == x2 || y1 == y2) return 1;
    const double m = (y2 - y1) / (x2 - x1);
    const double c = y1 - m * x1;
    // A rising line enters over min_y or min_x, a falling one over min_y or max_x, so two
    // crossings decide. With 0 to 10 each way, (-4, 2) to (6, 12) has m = 1 and c = 6: x = -6 at
    // min_y fails, y = 6 at min_x passes.
    const double xu = (r.min_y - c) / m;
    if (r.min_x < xu && xu < r.max_x) return 1;
    const double y = m * (m < 0 ? r.max_x : r.min_x) + c;
    if (r.min_y < y && y < r.max_y) return 1;
    return 0;
}

} // namespace

uint8_t strecke_im_suchrechteck_pruefen(double x1, double y1, double x2, double y2)
{
    return strecke_pruefen(x1, y1, x2, y2, true);
}

uint8_t sehne_im_suchrechteck_pruefen(double x1, double y1, double x2, double y2)
{
    return strecke_pruefen(x1, y1, x2, y2, false);
}

} // namespace picking
