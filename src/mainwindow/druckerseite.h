#pragma once
// The printer page against the sheet: the sheet size taken from the page when
// the sheet follows the printer, the orientation, and the unprintable margins
// that the sheet view shows. Without a printer the margins are 10 mm.

#include <QString>

#include <functional>
#include <optional>

namespace fenster {

struct Tdruckerseite {
    // All in whole millimetres (horizontal resolution for both axes).
    int papierbreite = 0, papierhoehe = 0;     // physical page
    int druckbreite = 0, druckhoehe = 0;       // printable area
    int versatz_x = 0, versatz_y = 0;          // physical offsets of the printable area
    bool operator==(const Tdruckerseite&) const = default;
};

// What asking the printer gave: its page, no printer at all, or a printer
// whose page could not be read.
struct Tdruckerantwort {
    enum class Art { seite, kein_drucker, fehler } art = Art::fehler;
    Tdruckerseite seite;
};

// Asking the printer `drucker` (empty or unknown: the default printer) for
// its page in the given orientation. Tests put in their own answer; an empty
// function asks the printer again.
using Tdruckerabfrage = std::function<Tdruckerantwort(const QString& drucker, bool quer)>;
void druckerabfrage_ersetzen(Tdruckerabfrage abfrage);

// The selected printer's page, or nothing when no printer can be asked. Every
// answer is kept in the registry for the next start (a failed one removes
// what was kept).
std::optional<Tdruckerseite> druckerseite_lesen();

// The page kept from the last asking of printer `drucker` in this
// orientation: nothing kept (first start, another printer, a failed answer)
// is std::nullopt, a kept "no printer" an empty inner optional.
std::optional<std::optional<Tdruckerseite>> gemerkte_druckerseite(const QString& drucker, bool quer);

// druckerseite_einrichten with a given page (tests) or none (no printer).
void druckerseite_einrichten(const std::optional<Tdruckerseite>& seite);
void druckerseite_einrichten();

// The first activation's check: blatt_vom_drucker := 1 when the sheet is the
// printable page less 2 mm on each axis. Nothing changes without a printer.
void blatt_vom_drucker_pruefen(const std::optional<Tdruckerseite>& seite);

} // namespace fenster
