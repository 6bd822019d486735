#pragma once
// TFenster and printing: "&Drucken...", "An&gepasst drucken...", the tool
// button "Drucken", "Drucker &einrichten..." and the extended print settings.
// The print dialog is a hook, so that tests choose a PDF file and a range
// without a modal dialog.

#include <QString>
#include <cstdint>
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
    // Readies the printer for the document of view n ("Ansichten dru&cken...");
    // false skips the view. Without an installed printer it asks for a PDF file.
    std::function<bool(QPrinter& drucker, int ansicht)> ansichtsdrucker;
};
Tdruckdialoganschluesse& druckdialoganschluesse();

void druckbefehle_verbinden(TFenster& f);
void druck_anschluesse_einrichten();

// The printer of the settings (or the system's default) in the sheet's orientation.
void drucker_vorbereiten(QPrinter& drucker);
// "Drucker &einrichten...": page set-up, the sheet follows the printer.
void drucker_einrichten();
// Prints view n's sheet as a document of its own on the printer.
void ansicht_drucken(TFenster& f, int ansicht, int32_t blatt);

// "&Drucken..." (angepasst = false) and "An&gepasst drucken...".
void drucken(TFenster& f, bool angepasst);

} // namespace fenster
