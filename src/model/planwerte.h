#pragma once
// Routines that live with the program-wide block and small value conversions.

#include <QString>
#include <cstdint>

namespace model {

// Thrown when a text is not a number (the standard conversion error).
struct Tumwandlungsfehler {
    QString text;
};

void planwerte_zuruecksetzen();
void wahrheitswert_in_text_wandeln(uint8_t wert, QString& text);
// Reads a number typed with either decimal separator; throws Tumwandlungsfehler.
long double zahltext_lesen(const QString& text);
// Appends one line record to the text output (see linie_ascii_ausgabe).
void linie_ascii_schreiben(uint8_t stift, uint8_t linienstil, double x1, double y1, double x2, double y2,
                           uint32_t farbe);
// The text output of linie_ascii_schreiben: one value per line, "\r\n" ended.
QString& linie_ascii_ausgabe();
void linie_ascii_zuruecksetzen();

} // namespace model
