#pragma once
// Dimension records: adding a dimension with the current dimension settings,
// reading it back into the dimension drawing values, and moving a style from
// one dimension to others.

#include <QPointF>
#include <cstdint>
#include <optional>

#include "model/elementdaten.h"
#include "platform/farbe.h"

namespace model {

// kettenmass: one more dimension of a chain; its extension lines grow by one
// line spacing per dimension before it (pw.kettenbemassung_anzahl counts them).
bool bemassung_hinzufuegen(uint8_t masstyp, TColor farbe, double p1x, double p1y, double p2x, double p2y,
                           double p3x, double p3y, double p4x, double p4y, double text_x, double text_y,
                           bool kettenmass = false);
// The same in world coordinates; type 10 takes two lengths as its fourth
// point; without a text position the text sits where the drawer puts it.
bool bemassung_in_welt_anlegen(uint8_t masstyp, TColor farbe, QPointF p1, QPointF p2, QPointF p3, QPointF p4,
                               std::optional<QPointF> text, bool kettenmass = false);
void bemassung_lesen(int32_t p, double versatz_x, double versatz_y, double& p1x, double& p1y, double& p2x,
                     double& p2y, double& p3x, double& p3y, double& p4x, double& p4y, uint8_t& masstyp);
void bemassungsstil_aufnehmen(int32_t p);
void bemassungsstil_uebertragen(int32_t p);
// Font of the style picked up last (empty: nothing to transfer); the
// property pick-up clears it before it reads a new element.
QString& bemassungsschrift_aufgenommen();

} // namespace model
