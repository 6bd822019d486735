#pragma once
// Which selection commands can be used: the enabled and shown states of the
// menu items, tool buttons and option controls that act on the selection,
// for a selection of elements (bereichsfunktionen) and for one element
// edited through its edit points (einzelelementfunktionen). Logic only: the
// result is a list of control states the window applies by component name.

#include <QString>
#include <cstdint>
#include <vector>

namespace model {

// What the selection evaluation found.
struct Tauswahlfakten {
    bool masstext = false;          // the text box of a dimension is the selection
    bool ziehrahmen = false;        // the frame is the dragged window
    bool metafile = false;          // a metafile picture is selected
    int gruppen = 0;                // groups selected at the top level
    int elemente_oben = 0;          // selected top-level items, a group counting once
    bool verlauf = false;           // a gradient area is selected
    bool gefuellt = false;          // a filled element is selected
    bool schraffiert = false;       // a hatched element is selected
    bool vorhanden = false;         // auswahl_vorhanden
};

// What the current selection holds (defined with the selection evaluation).
Tauswahlfakten auswahlfakten();

struct Tsteuerzustand {
    enum Art : uint8_t { aktiv, sichtbar, nur_lesen, grau };
    QString name;
    Art art;
    bool wert;
    bool operator==(const Tsteuerzustand&) const = default;
};

std::vector<Tsteuerzustand> bereichsfunktionen_aktiv(const Tauswahlfakten& f);
std::vector<Tsteuerzustand> bereichsfunktionen_inaktiv();
std::vector<Tsteuerzustand> einzelelementfunktionen_aktiv(const Tauswahlfakten& f);
std::vector<Tsteuerzustand> einzelelementfunktionen_inaktiv();

} // namespace model
