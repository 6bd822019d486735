#pragma once
// Values only the main window uses: its redraw and culling window, macro
// previews, start-up folders and temporary files, print margins, autosave
// names, the attribute bar's text and dimension colours, the option fields'
// previous values and the input dispatch flags. One instance, reset with
// every registered state block.

#include <QString>
#include <array>
#include <cstdint>

#include "model/programmwerte.h"
#include "platform/farbe.h"

namespace fenster {

struct Tfensterwerte {
    // ===== View and redraw =====
    model::Tpixelrechteck sichtfenster;        // culling window of the last redraw (view pixels)
    uint8_t bildschirmausgabe = 0;      // 1 while rendering for the screen
    uint8_t ausgabe_auf_drucker = 0;
    uint8_t aufbauzeit_anzeigen = 0;
    uint8_t vorschauzustand = 0;
    int32_t cadimport_endposition = 0;
    uint8_t einfuegen_schwebend = 0;    // pasted elements still float
    uint8_t symbol_schwebend = 0;
    int32_t einfuegen_startposition = 0;
    uint8_t uebersicht_offen = 0;
    uint8_t transparenz_sichtbar = 0;   // a transparent element is on the screen

    // ===== Screen decorations and tool input carried by zoom =====
    uint8_t klickauswahl_erfolgt = 0;   // selection came from a click: plain thick frame

    // ===== Start-up, folders and shutdown =====
    QString symbolinformationsordner;
    QString mehrfachlinienordner;
    QString badsymbolordner;
    QString symbolverzeichnis;
    QString standardeinstellungsdatei;  // "standard.drm"
    QString standardmenuedatei;         // "standard.dme"
    QString bemassungsdatei;            // "standard.drb"
    QString tempordner;
    QString clipdatei;                  // "drclip.tmp"
    QString clipdatei_alt;              // "KUclip.TMP"
    QString temp_png, temp_bmp, temp_tif;
    uint32_t pruefzeitpunkt = 0;        // tick count of the last integrity check
    uint8_t eingabebereitschaft = 0;    // mouse input on the surface accepted
    uint8_t blatt_vom_drucker = 0;      // sheet size follows the printer page
    int32_t druckrand_oben = 0, druckrand_unten = 0, druckrand_links = 0, druckrand_rechts = 0; // mm
    uint8_t druckraender_fehlen = 0;
    uint8_t speichern_abgebrochen = 0;  // a save dialog was cancelled or the save failed
    uint8_t autosicherung_behalten = 0;
    QString autosicherungsdatei;
    QString autosicherungskopie;
    uint8_t speichern_moeglich = 0;     // plain save to the current name allowed ("Sichern1")
    // Built-in complex line styles 91..124: 12 entries each, -32768 ends the pattern.
    std::array<std::array<int16_t, 12>, 125> komplexe_linienstile{};
    double texturmassstab = 100;

    // ===== Option panels, attribute bar and palette =====
    TColor textfarbe = 0;
    TColor textzweitfarbe = 0;
    TColor bemassungszweitfarbe = 0;
    uint8_t primaerfarbe_gewaehlt = 0;
    uint8_t sekundaerfarbe_gewaehlt = 0;
    uint8_t aenderungskopie_erfolgt = 0; // the command's undo copy is made
    std::array<double, 22> eingabefeld_altwerte{}; // by option field number
    uint8_t eingabefeld_aktiv = 0;
    uint8_t winkelfeld_wird_gesetzt = 0;
    uint8_t texteingabe_aktiv = 0;   // a text is being typed in place on the drawing

    // ===== Input dispatch, function start and tool palette =====
    // Modifier flags of the last left press (model::pw.strg_klick is shared).
    uint8_t alt_klick = 0;              // exactly Alt (or Alt + Ctrl) + left button
    uint8_t auswahl_ergaenzen = 0;      // the click selection adds to the selection
    uint8_t freihand_aktiv = 0;         // a freehand stroke is being drawn
    uint8_t klick_ignorieren = 0;       // the next left press is swallowed (context menu)
    uint8_t uebersichtklick_ignorieren = 0; // ... after the overview window closed
    uint8_t koordinateneingabe_sperre = 0;  // the coordinate entry waits for typed values
    uint8_t textbearbeitung_aktiv = 0;  // a text is edited in place
    QString ziehsymbol_datei;           // symbol dragged from the catalogue, empty = none
    std::array<int8_t, 2> ziehsymbol_undostand{}; // undo and redo step at the drop
    uint8_t ziehsymbol_abgelegt = 0;
    uint8_t ziehen_aktiv = 0;           // a drag of the pointer tool is in progress
    uint8_t oberflaeche_aktualisieren = 0; // keeps Timer6 running
    uint8_t tastenrollen_aktiv = 0;     // an arrow-key scroll step runs
    uint8_t blattkante_gegriffen = 0;   // the pointer tool holds a sheet edge
    uint8_t koordinatenfeld_aktiv1 = 0, koordinatenfeld_aktiv2 = 0, koordinatenfeld_aktiv3 = 0,
            koordinatenfeld_aktiv4 = 0, koordinatenfeld_aktiv5 = 0;
    uint8_t zahlenfeld_fokus = 0;       // a numeric field of the main window has the focus
    uint8_t cursorgrenze_aktiv = 0;     // the cursor limit is the surface
    int32_t cursorgrenze_links = 0, cursorgrenze_oben = 0, cursorgrenze_rechts = 0, cursorgrenze_unten = 0;
    uint8_t zoomwerkzeug_start = 0;
    // Clipboard formats "DRC-Format" and "ZKX-Format" (platform/zwischenablage.h).
    int32_t clipformat_zeichnung = 0;
    int32_t clipformat_fremd = 0;
};

extern Tfensterwerte fensterwerte;

} // namespace fenster
