#pragma once
// Property pick-up and transfer (the pipette), dissolving groups, and the
// search for neighbouring wall lines of the wall merge.

#include <QString>
#include <cstdint>

#include "model/elementdaten.h"
#include "platform/farbe.h"

namespace model {

// What one pick-up holds; it serves any number of transfers.
struct Teigenschaftspuffer {
    TColor farbe = 0;
    int16_t linienstil = 0;
    int8_t stift = 0;
    QString schraffurname;
    int16_t texturnummer = 0;
    uint8_t texturfaktor = 0;
    int16_t texturwert = 0;
    uint8_t flaechenrand = 0;
    TColor schraffurfarbe = 0;
    uint8_t transparenz = 0;
    TColor verlaufsfarbe1 = 0, verlaufsfarbe2 = 0;
    float schraffurwinkel = 0;
    Tfliestextdaten fliesstext; // its attributes; no font = not a flow text
    uint8_t linienanfang = 0, linienende = 0;
};

extern Teigenschaftspuffer eigenschaftspuffer;

// Fills the buffer from the element at p (the dimension style goes to the
// dimension pick-up of bemassung.h).
void eigenschaften_aufnehmen(int32_t p);
// Writes the buffer into the element at p through the element setters; a
// setter that does not know the kind leaves it alone.
void eigenschaften_uebertragen(int32_t p);

// Takes the markers of the selected groups out of the drawing order (only
// the outermost level unless pw.untergruppen_aufloesen is 1) and turns
// their wall lines into plain lines; then deselects everything.
void gruppen_aufloesen(int16_t laufende_funktion);

// For each of the points A, B, C the wall line (kind 11) on `ebene` that
// ends at it, else the nearest one within 2 mm and a third of modellwerte.wanddicke;
// `auslassen` are six positions to pass over (0 = none). Results stay as the
// caller set them on an empty drawing.
void nachbarwaende_suchen(uint8_t ebene, const int32_t auslassen[6], double ax, double ay, double bx, double by,
                          double cx, double cy, int32_t& ergebnis_a, int32_t& ergebnis_b, int32_t& ergebnis_c);

} // namespace model
