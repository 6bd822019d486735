#pragma once
// TFenster and printing: "&Drucken...", "An&gepasst drucken...", the tool
// button "Drucken", "Drucker &einrichten..." and the extended print settings.
// The print dialog is a hook, so that tests choose a PDF file and a range
// without a modal dialog.

#include <QString>
#include <functional>

class QPrinter;
class TFenster;

namespace fenster {

struct Tdruckauswahl {
    bool auswahl_moeglich = false;  // a selection exists: offer the range "selection"
    int erste_seite = 1, letzte_seite = 1;   // offered pages (sheets)
    // Out (and preset in): the chosen range.
    enum class Bereich { alle, seiten, auswahl } bereich = Bereich::alle;
    int von = 1, bis = 1;
};

struct Tdruckdialoganschluesse {
    // Shows the print dialog for the printer; false when it was cancelled.
    std::function<bool(QPrinter& drucker, Tdruckauswahl& wahl)> druckdialog;
    // Shows the printer's page set-up dialog.
    std::function<void(QPrinter& drucker)> seite_einrichten;
};
Tdruckdialoganschluesse& druckdialoganschluesse();

void druckbefehle_verbinden(TFenster& f);

// "&Drucken..." (angepasst = false) and "An&gepasst drucken...".
void drucken(TFenster& f, bool angepasst);

} // namespace fenster
