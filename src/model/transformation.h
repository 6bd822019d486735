#pragma once
// Geometric transforms of the selection in place: move, stretch, scale,
// rotate, mirror, align, and the small edits the tools need. None begins an
// undo step or redraws: a caller that edits the user's selection makes the
// change copy (aenderungskopie_anlegen) first and evaluates the selection
// afterwards. World coordinates throughout.

#include <cstdint>

namespace model {

void auswahl_verschieben(double dx, double dy);
// Points strictly inside pw.ziehrahmen of selected and partly selected lines
// and polygons move; everything else selected moves whole.
// laufende_funktion is the running tool, for objekt_waehlbar.
void auswahl_strecken(double dx, double dy, int16_t laufende_funktion);
void masstextposition_setzen(int32_t p, double x, double y);
// About the world origin.
void auswahl_skalieren(double sx, double sy);
// From each element's layer scale to the new scale, about the sheet origin.
void auswahl_auf_ebenenmassstab_skalieren(double neuer_massstab);
// In grip-point mode the grip points turn along unless stuetzpunkte_mitdrehen is off.
void auswahl_drehen(uint8_t schraffur_mitdrehen, double cx, double cy, double winkel, bool stuetzpunkte_mitdrehen = true);
void auswahl_spiegeln(double x1, double y1, double x2, double y2);
void punkt_spiegeln(double& x, double& y, double x1, double y1, double x2, double y2);
// 1 left, 2 top, 3 right, 4 bottom, 5 centred horizontally, 6 vertically.
void auswahl_ausrichten(uint8_t modus);
void auswahl_merken();
uint8_t auswahl_wiederherstellen();
void kurve_fuellen(int32_t p);
void kurvenfuellung_entfernen(int32_t p);

} // namespace model
