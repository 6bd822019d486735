#pragma once
// The printer page against the sheet: the sheet size taken from the page when
// the sheet follows the printer, the orientation, and the unprintable margins
// that the sheet view shows. Without a printer the margins are 10 mm.

#include <optional>

namespace fenster {

struct Tdruckerseite {
    // All in whole millimetres (horizontal resolution for both axes).
    int papierbreite = 0, papierhoehe = 0;     // physical page
    int druckbreite = 0, druckhoehe = 0;       // printable area
    int versatz_x = 0, versatz_y = 0;          // physical offsets of the printable area
};

// The selected printer's page, or nothing when no printer can be asked.
std::optional<Tdruckerseite> druckerseite_lesen();

// druckerseite_einrichten with a given page (tests) or none (no printer).
void druckerseite_einrichten(const std::optional<Tdruckerseite>& seite);
void druckerseite_einrichten();

// The first activation's check: blatt_vom_drucker := 1 when the sheet is the
// printable page less 2 mm on each axis. Nothing changes without a printer.
void blatt_vom_drucker_pruefen(const std::optional<Tdruckerseite>& seite);

} // namespace fenster
