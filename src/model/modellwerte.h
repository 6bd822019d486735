#pragma once
// Values only the drawing model uses: the element store's working flags, the
// flow-text write buffer, the accessors' results, scratch values of the
// geometry helpers, the selection counters and the text panel values the text
// setter reads. One instance, reset with every registered state block; a
// drawing that fails to read puts it back as it was.

#include <QString>
#include <array>
#include <cstdint>

#include "model/programmwerte.h"

namespace model {

struct Tmodellwerte {
    // ===== Element store =====
    uint8_t gruppierung_aktiv = 0;  // 1 while auswahl_gruppieren runs
    int32_t kopie_funktionsnummer = 0; // function of the last change copy; -1 after a selection change
    uint8_t symbol_eingefuegt = 0;

    // ===== Flow-text working state =====
    Tpuffer<QString> schreibpuffer_zeilen{fliesstextzeilen + 1};
    Tpuffer<QString> schreibpuffer_formate{fliesstextzeilen + 1};
    float fliesstext_umbruchbreite = 0;

    // ===== Results of the accessors and picked elements =====
    TColor polygonfarbe_gelesen = 0;
    int32_t drittes_gewaehltes_element = 0;

    // ===== Integrity check and emergency save =====
    uint8_t stoerung_gemeldet = 0;
    uint8_t sicherungen_behalten = 0;

    // ===== Colours =====
    uint8_t ersatzfarbe_aktiv = 0;
    TColor ersatzfarbe = 0;

    // ===== Geometry helpers: scratch values =====
    double hilfsvektor_x = 0, hilfsvektor_y = 0;
    double schnittpunkt_x = 0, schnittpunkt_y = 0;
    Tpuffer<int32_t> bspline_knoten{64};  // from index 0
    Tpuffer<long double> bspline_basis{64};

    // ===== The dimension read last =====
    QString bemassung_masstext;                // its measure text without formatting
    double bemassung_masswert = 0;             // its typed value in real units (0 = none)
    uint8_t masstext_behalten = 0;
    uint8_t bemassung_roh_lesen = 0;

    // ===== Selection state, click and area selection =====
    Trechteck fuellrahmen{1e9, 1e9, -1e9, -1e9}; // box of the partly selected elements (world)
    uint8_t teilauswahl_vorhanden = 0;
    int32_t auswahl_hauptanzahl = 0;    // selected top-level elements, a group counts once
    uint16_t gruppenauswahlanzahl = 0;  // selected top-level groups
    int32_t gewaehltes_bild = 0;        // last selected picture or metafile
    uint8_t flaeche_ausgewaehlt = 0;
    uint8_t verlauf_ausgewaehlt = 0;
    uint8_t fliesstext_ausgewaehlt = 0;
    uint8_t schraffur_ausgewaehlt = 0;
    uint8_t metafile_ausgewaehlt = 0;
    uint8_t einfache_verschiebevorschau = 0;
    uint8_t einfache_drehvorschau = 0;
    uint8_t einfache_spiegelvorschau = 0;
    uint8_t vorschautest_aktiv = 0;     // the evaluation times a trial preview
    uint8_t gruppenrahmen_in_arbeit = 0;
    uint8_t sonderauswahl = 0;          // dimension text or whole layer selected by a click
    int32_t stuetzpunktanzahl = 0;      // edit points of pw.einzelobjekt_bearbeitung in the box
    uint8_t teilmarkierte_verschieben = 0; // "&Verschieben teilmarkierter Objekte"
    int32_t importbeginn = 0;           // last position before the CAD import
    uint8_t symbol_laden_aktiv = 0;
    uint8_t ziehablage_aktiv = 0;       // a hatch or texture is dropped onto the drawing
    uint8_t wandverschnitt_aktiv = 0;
    uint8_t primaerfarbe_gezeigt = 0;   // the palette click showed its colour fields
    uint8_t sekundaerfarbe_gezeigt = 0;
    uint8_t erweiterte_suche = 0;       // tool search: locks, protection and scope ignored
    uint8_t klickauswahl_aktiv = 0;     // click selection under the pointer tool
    uint8_t massstabsaenderung_aktiv = 0;
    QString gruppenname_merker;         // group name for the symbol rule
    std::array<int32_t, 102> trefferliste{}; // 1..101, hits of the last click selection
    int32_t auswahlklick_x = 0, auswahlklick_y = 0;
    double trefferabstand = 0;          // pixels, last segment hit
    std::array<double, 6> bemassungstext_rahmen_x{}; // 1..5, selected dimension text box (world)
    std::array<double, 6> bemassungstext_rahmen_y{};
    uint8_t einzelauswahl = 0;          // Shift click of the pointer tool: no group nesting
    uint8_t ebenenwechsel_ohne_neuzeichnen = 0;
    double suchzoom = 0;                // zoom of a stored pick point
    uint8_t suchzoom_verwenden = 0;
    double bemassungstext_position_x = 0, bemassungstext_position_y = 0; // text anchor (world)

    // ===== Edit operations of the selection =====
    // The text panel of the main window as the text setter reads it.
    QString textfeld_schriftart;        // font box "FontlistCL"
    QString textfeld_hoehe;             // height box "TexthoeheCL"
    QString textfeld_winkel;            // angle box "TextwinkelCL"
    uint8_t textknopf_fett = 0;         // "fettcl" pressed
    uint8_t textknopf_kursiv = 0;       // "kursivcl" pressed
    uint8_t textknopf_unterstrichen = 0;// "underlinecl" pressed
    uint8_t schriftart_geaendert = 0;
    uint8_t texthoehe_geaendert = 0;
    uint8_t textwinkel_geaendert = 0;
    uint8_t textausrichtung = 0;        // flow texts: 0 left, 1 centred, 2 right
    uint8_t transparenz_vorhanden = 0;  // result of transparenz_vorhanden_pruefen
    // Flow text being re-wrapped: position in view units.
    int32_t fliesstext_ansicht_x = 0, fliesstext_ansicht_y = 0;
    uint8_t auswahl_vorhanden_kopie = 0;// auswahl_vorhanden saved by auswahl_merken
    double wanddicke = 0;               // wall thickness of the wall merge (world)
    uint32_t wandsuchzeit = 0;          // milliseconds spent in nachbarwaende_suchen

    // ===== Guide lines and curves =====
    uint8_t hilfslinie_durchgehend = 0; // results of hilfslinie_auf_fenster_beschneiden besides pw.hilfslinie_markiert
    uint8_t hilfslinie_beschnitten = 0;
    uint8_t ausdehnung_ermitteln = 0;   // 1 while the extent of all elements is computed
    uint8_t volle_kurvenaufloesung = 0; // curves flattened without step reduction
};

extern Tmodellwerte modellwerte;

} // namespace model
