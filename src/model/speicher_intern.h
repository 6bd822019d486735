#pragma once
// Inner routines of the element store shared by its units (adders, undo,
// accessors). Not for use outside src/model.

#include <cstdint>
#include <functional>
#include <type_traits>

#include "model/datensatzbesuch.h"
#include "model/objektspeicher.h"
#include "model/programmwerte.h"

namespace model::intern {

// The current layer and sub-layer on a new record.
template <class D>
void ebene_stempeln(D& d)
{
    d.unterebene = pw.aktuelle_unterebene;
    d.ebene = pw.aktuelle_ebene;
}

// The current attributes on a new record: the given colour, and the current
// pen and line style where the kind has them.
template <class D>
void attribute_stempeln(D& d, TColor farbe)
{
    if constexpr (requires { d.linienstil; }) d.linienstil = pw.aktueller_linienstil;
    if constexpr (requires { d.stift; }) d.stift = decltype(d.stift)(pw.aktueller_stift);
    d.farbe = farbe;
    ebene_stempeln(d);
}

// Records whose `farbe` is the element's drawing colour; the picture records
// carry one that no attribute command touches.
template <class D>
constexpr bool hat_zeichenfarbe = requires(D& d) { d.farbe; } && !std::is_same_v<D, Tbilddaten> &&
                                  !std::is_same_v<D, Tmetafiledaten>;

// Records with a hatch block: arcs, polygons, splines, gradient areas and
// Bézier curves. Of gradient areas only the transparency counts.
template <class D>
constexpr bool hat_schraffur = requires(D& d) { d.schraffur; };

// Which per-position arrays move when positions are removed.
enum : unsigned {
    v_art = 1,
    v_index = 2,
    v_markierung = 4,
    v_markierungskopie = 8,
    v_teilmarkierung = 16,
    v_auswahlsicherung = 32,
    v_fixierung = 64,
    v_undo = 128, // undo step and swap
};

void wachstum_fehlgeschlagen();
template <class Tab>
int32_t freien_slot_suchen(Tab& t, int32_t start);
// Opens the position after einfuegeposition (growing the arrays); false when
// they cannot grow, with nothing changed.
bool position_oeffnen(bool linienfamilie);
// Finds a slot, opens the position, writes kind and slot and clears the
// record. Returns the slot, or 0 when the store could not grow.
template <class Tab>
int32_t element_anlegen(Tab& t, Tobjektart art, bool linienfamilie, int32_t startslot = 1);
// Slot where the line adders start their scan.
int32_t linien_startslot();
// Positions before `ab` are known to stay: the walk starts there.
int32_t positionen_kompaktieren(int32_t grenze, const std::function<bool(int32_t)>& weg, unsigned maske,
                                int32_t ab = 1);
void undoknoepfe_melden(bool zurueck, bool vor);

} // namespace model::intern
