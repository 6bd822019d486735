/*
 * Builds the extent of the drawing by walking positions 1 to pw.objektanzahl, filtering the
 * elements and letting every one that passes add points to a Tkasten. The filter is either the
 * current layer with its shown sub-layers or the caller's predicate. The points come from the
 * record of each kind, or from a computed frame for texts, and are bounds rather than exact
 * outlines. The four results are written only when at least one finite point arrived.
 */
#include "model/ausdehnung.h"

#include "model/datensatzbesuch.h"
#include "model/elementzugriff.h"
#include "model/objektspeicher.h"
#include "model/programmwerte.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

namespace model {

namespace {
// The sides start inverted, so the first point sets all four of them.
struct Tkasten {
    double min_x = 1e300, min_y = 1e300, max_x = -1e300, max_y = -1e300;
    bool leer = true;
    void punkt(double x, double y)
    {
        // An infinite value would blow up the box, and a NaN in one coordinate would clear leer
        // while that axis still stands inverted.
        if (!std::isfinite(x) || !std::isfinite(y)) return;
        min_x = std::min(min_x, x), max_x = std::max(max_x, x);
        min_y = std::min(min_y, y), max_y = std::max(max_y, y);
        leer = false;
    }
};

// The four corners of a text's frame.
template <class F>
void rahmen_aufnehmen(int32_t p, Tkasten& k, F berechnen)
{
    const Ttextrahmen r = berechnen(p);
    for (int i = 0; i < 4; ++i) k.punkt(r.x[i], r.y[i]);
}

void element_aufnehmen(int32_t p, Tkasten& k)
{
    // Group begins have no extent of their own: their members count.
    datensatz_besuchen(p, [&](const auto& d, Tobjektart) {
        using D = std::decay_t<decltype(d)>;
        if constexpr (std::is_same_v<D, Tliniendaten>) {
            k.punkt(d.x1, d.y1), k.punkt(d.x2, d.y2);
        } else if constexpr (std::is_same_v<D, tbogendaten>) {
            // The larger radius in both directions covers every rotation: rx 30 and ry 10 give a
            // box of 60 by 60. Start and end angle are not considered.
            const double r = std::max(std::abs(d.rx), std::abs(d.ry));
            k.punkt(d.mx - r, d.my - r), k.punkt(d.mx + r, d.my + r);
        } else if constexpr (std::is_same_v<D, Tpolygondaten>) {
            for (int32_t i = 0; i < d.anzahl && size_t(i) < d.x.size() && size_t(i) < d.y.size(); ++i)
                k.punkt(d.x[size_t(i)], d.y[size_t(i)]);
        } else if constexpr (std::is_same_v<D, Tbezierdaten>) {
            // A Bézier curve stays within the hull of its control points, so the box may be too
            // large but not too small.
            k.punkt(d.x0, d.y0), k.punkt(d.x1, d.y1), k.punkt(d.x2, d.y2), k.punkt(d.x3, d.y3);
        } else if constexpr (std::is_same_v<D, tmessdaten>) {
            k.punkt(d.masspunkt1_x, d.masspunkt1_y), k.punkt(d.masspunkt2_x, d.masspunkt2_y);
            k.punkt(d.masspunkt3_x, d.masspunkt3_y);
            if (d.masstyp == 10) k.punkt(d.masspunkt4_x, d.masspunkt4_y);
            if (d.textposition_x != 0 || d.textposition_y != 0) k.punkt(d.textposition_x, d.textposition_y);
        } else if constexpr (std::is_same_v<D, Ttextdaten>) {
            rahmen_aufnehmen(p, k, textrahmen_berechnen);
        } else if constexpr (std::is_same_v<D, Tfliestextdaten>) {
            rahmen_aufnehmen(p, k, fliesstextrahmen_berechnen);
        } else if constexpr (std::is_same_v<D, Tbilddaten> || std::is_same_v<D, Tmetafiledaten>) {
            k.punkt(d.p0x, d.p0y), k.punkt(d.p1x, d.p1y), k.punkt(d.p2x, d.p2y);
            // Fourth corner of the parallelogram: p0 (0, 0), p1 (4, 0) and p2 (0, 3) give (4, 3).
            k.punkt(d.p1x + d.p2x - d.p0x, d.p1y + d.p2y - d.p0y);
        }
    });
}
// A layer number outside 1 to ebenenanzahl counts as shown. The flags lie 64 to a layer, so
// sub-layer 5 of layer 2 has index 133.
bool unterebene_gezeigt(uint8_t l, uint8_t s)
{
    if (l < 1 || l > ebenenanzahl) return true;
    if (s == pw.aktuelle_unterebenen[l] || (l == pw.aktuelle_ebene && s == pw.aktuelle_unterebene)) return true;
    const uint8_t modus = pw.unterebenenanzeigemodus[l];
    const size_t i = size_t(l) * 64 + s;
    return modus == 1 || (modus == 2 && i < pw.ebenensichtbarkeit.size() && pw.ebenensichtbarkeit[i] == 1);
}
} // namespace

// sichtbar is called only when nur_aktuelle_ebene is false; an empty function is then not allowed.
bool objektausdehnung_berechnen(bool nur_aktuelle_ebene, const std::function<bool(int32_t position)>& sichtbar,
                                double& x1, double& y1, double& x2, double& y2)
{
    Tkasten k;
    for (int32_t p = 1; p <= pw.objektanzahl; ++p) {
        if (!objekt_aktuell(p)) continue;
        if (nur_aktuelle_ebene) {
            uint8_t ebene = 0, unterebene = 0;
            ebene_lesen(p, ebene);
            // Layer 0 counts as layer 1, which has to be settled before the comparison.
            if (ebene == 0) ebene = 1;
            if (ebene != pw.aktuelle_ebene) continue;
            // Only what lies on the layer's shown sub-layers.
            unterebene_lesen(p, unterebene);
            if (!unterebene_gezeigt(ebene, unterebene)) continue;
        } else if (!sichtbar(p)) {
            continue;
        }
        element_aufnehmen(p, k);
    }
    if (k.leer) return false;
    x1 = k.min_x, y1 = k.min_y, x2 = k.max_x, y2 = k.max_y;
    return true;
}

} // namespace model
