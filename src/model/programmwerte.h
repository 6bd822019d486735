#pragma once
// The program-wide variable block: the drawing and user-interface state that
// every subsystem reads and writes directly. One instance, `model::pw`, reset
// for tests by assigning a fresh value. Numbers and flags start at zero and
// strings empty unless a default is given here.
//
// Sections per subsystem; append new variables at the end of your section (or
// add a section at the end) rather than reordering. Arrays are 1-based: an
// array of N entries has N + 1 slots, slot 0 unused.

#include <QString>
#include <array>
#include <cstdint>
#include <vector>

#include "model/elementdaten.h"
#include "model/puffer.h"
#include "platform/farbe.h"

namespace model {

// A rectangle of four doubles (world units unless said otherwise).
struct Trechteck {
    double min_x = 0, min_y = 0, max_x = 0, max_y = 0;
};

// A rectangle of whole numbers (view pixels).
struct Tpixelrechteck {
    int32_t links = 0, oben = 0, rechts = 0, unten = 0;
};

// One sheet: origin and size in millimetres.
struct Tblattdaten {
    int32_t x = 0;
    int32_t y = 0;
    int32_t breite = 0;
    int32_t hoehe = 0;
};

// Layers and sub-layers: 64 each; visibility and protection tables hold entry l
// for layer l and entry l * 64 + s for sub-layer s of layer l.
constexpr int ebenenanzahl = 64;
constexpr int unterebenenanzahl = 64;
constexpr int ebenentabellengroesse = ebenenanzahl * 64 + unterebenenanzahl; // 4160

// One stored view (4320 bytes in the drawing file, field by field).
struct Tansichtdaten {
    int32_t versatz_x = 0;
    int32_t versatz_y = 0;
    double zoomfaktor = 0;
    uint8_t sichtbar_flaechen = 0;
    uint8_t sichtbar_schraffuren = 0;
    uint8_t sichtbar_texte = 0;
    uint8_t sichtbar_vermassung = 0;
    uint8_t sichtbar_bitmaps = 0;
    uint8_t sichtbar_verlaeufe = 0;
    uint8_t blattrand = 0;
    uint8_t sichtbar_stiftbreiten = 0;
    uint8_t sichtbar_hilfslinien = 0;
    uint8_t sichtbar_editierte_bemassung = 0;
    uint8_t sichtbar_platzhalter = 0;
    std::array<uint8_t, ebenentabellengroesse + 1> ebenensichtbarkeit{}; // 1..4160
    uint8_t ebenenanzeigemodus = 0;
    std::array<uint8_t, ebenenanzahl + 1> unterebenenanzeigemodus{};     // 1..64
    std::array<uint8_t, ebenenanzahl + 1> aktuelle_unterebenen{};        // 1..64
    uint8_t aktuelle_unterebene = 0;
    uint8_t aktuelle_ebene = 0;
    uint8_t blatt = 0;
    uint8_t heftrand_links = 0;
};

constexpr int ansichtenanzahl = 36; // views 1..36 besides view 0 "Originalansicht"
constexpr int stiftanzahl = 24;     // pens 1..24, pen 0 the hairline
constexpr int palettengroesse = 45;
constexpr int punktpuffergroesse = 32768;
constexpr int fliesstextzeilen = 256;

struct Tprogrammwerte {
    // ===== Drawing model: element store =====
    int32_t objektanzahl = 0;       // positions in use, 1..objektanzahl
    int32_t einfuegeposition = 0;   // position of the element added last
    uint8_t zeichnung_geaendert = 0;// 1 = the drawing differs from its file
    uint8_t auswahl_vorhanden = 0;  // at least one element selected
    uint8_t gruppierung_aktiv = 0;  // 1 while auswahl_gruppieren runs
    uint8_t gruppe_ohne_auswahl = 0;// next grouping leaves its begin unselected
    int32_t kopie_funktionsnummer = 0; // function of the last change copy; -1 after a selection change
    Trechteck ziehrahmen;           // drag frame of the pointer tool (world)
    Trechteck auswahlrahmen{1000000, 1000000, -1000000, -1000000}; // selection box (world)
    uint8_t symbol_eingefuegt = 0;

    // ===== Drawing model: undo =====
    int8_t undoschritt = 0;         // current step; 0 = nothing done
    int8_t redoschritt = 0;         // highest step redo can reach
    uint8_t undotiefe = 50;         // 100, 50 or 10 steps kept (main window's track bar)
    uint8_t strg_klick = 0;         // mouse went down with exactly Ctrl + left button

    // ===== Drawing model: point buffers (growing; see puffer.h) =====
    Tpuffer<double> polygonpunkte_x{punktpuffergroesse + 1};
    Tpuffer<double> polygonpunkte_y{punktpuffergroesse + 1};
    int32_t polygonpunktanzahl = 0;
    int32_t verlaufspunktanzahl = 0;   // outline points of gradient types 7/57/107
    Tpuffer<double> zweitpunkte_x{punktpuffergroesse + 1};
    Tpuffer<double> zweitpunkte_y{punktpuffergroesse + 1};
    uint8_t nur_berechnen = 0;      // the curve drawer draws nothing

    // ===== Drawing model: flow-text working state =====
    Tpuffer<QString> fliesstext_zeilen{fliesstextzeilen + 1};   // 1..256
    Tpuffer<QString> fliesstext_formate{fliesstextzeilen + 1};
    int32_t fliesstext_zeilenanzahl = 0;
    Tpuffer<QString> schreibpuffer_zeilen{fliesstextzeilen + 1};
    Tpuffer<QString> schreibpuffer_formate{fliesstextzeilen + 1};
    uint8_t zeilenabstand_prozent = 0;
    uint8_t effekt3d_richtung = 0;
    uint8_t effekt3d_tiefe = 0;
    uint8_t textverlauf = 0;
    int32_t fliesstext_bearbeitet = 0;  // flow text edited in place
    uint8_t fliesstext_bearbeitung = 0;
    float fliesstext_umbruchbreite = 0;

    // ===== Drawing model: results of the accessors =====
    uint8_t linienanfang_gelesen = 0;
    uint8_t linienende_gelesen = 0;
    int32_t polygonkante = 0;       // edge k of the polygon picked last
    uint8_t hintergrund_gelesen = 0;
    TColor hintergrundfarbe_gelesen = 0;
    TColor polygonfarbe_gelesen = 0;
    QString gruppenname_gelesen;
    uint8_t anzeigefarbe_markiert = 0;
    uint8_t anzeigefarbe_grau = 0;

    // ===== Drawing model: picked elements =====
    int32_t erstes_gewaehltes_element = 0;
    int32_t zweites_gewaehltes_element = 0;
    int32_t drittes_gewaehltes_element = 0;

    // ===== Drawing model: values for new elements =====
    uint8_t hintergrund_neu = 0;    // polygon background flag for wall tools and readers
    TColor hintergrundfarbe_neu = 0;
    uint8_t fuellbitmap_neu = 0;    // next picture is a fill bitmap (kind 39)

    // ===== Drawing model: integrity check and emergency save =====
    uint8_t stoerung_gemeldet = 0;
    uint8_t notsicherung_erfolgt = 0;
    uint8_t sicherungen_behalten = 0;

    // ===== Current attributes =====
    TColor linienfarbe = 0;
    TColor flaechenfarbe = 0;
    int16_t aktueller_linienstil = 1;  // negative: filled area, outline style |value|
    uint8_t aktueller_stift = 0;
    uint8_t linienanfang = 0;
    uint8_t linienende = 0;
    uint8_t fuellmodus = 1;
    QString gruppenname;

    // ===== Pens and colours =====
    std::array<int32_t, stiftanzahl + 1> stiftbreiten{};   // mm * 10000, pen 0 = 0
    std::array<TColor, stiftanzahl + 1> stiftfarben{};
    uint8_t normstifte = 1;
    std::array<TColor, palettengroesse + 1> farbpalette{}; // 1..45
    uint8_t markierungsmodus = 3;   // 0 red, 1 green, 2 blue highlight, 3 none
    uint8_t ersatzfarbe_aktiv = 0;
    TColor ersatzfarbe = 0;

    // ===== Scale and unit =====
    double massstab = 100;          // scale denominator (100 = 1:100)
    uint8_t einheit = 1;            // 1 mm, 2 cm, 3 m, 4 km, 5 Inch, 6 Feet, 7 Yard, 8 Miles
    double einheitenfaktor = 1;     // display units per real millimetre
    QString einheitenname;
    double nullpunkt_x = 0;         // user coordinate origin (world)
    double nullpunkt_y = 0;
    float koordinatendrehung = 0;   // rotation of the user coordinate system, degrees

    // ===== Layers =====
    uint8_t aktuelle_ebene = 1;
    uint8_t aktuelle_unterebene = 1;
    std::array<QString, ebenenanzahl + 1> ebenennamen;     // a layer exists when named
    // unterebenennamen[l][s], l and s 1..64.
    std::vector<std::array<QString, unterebenenanzahl + 1>> unterebenennamen =
        std::vector<std::array<QString, unterebenenanzahl + 1>>(ebenenanzahl + 1);
    std::array<double, ebenenanzahl + 1> ebenenmassstab{}; // 0 = massstab applies
    std::array<uint8_t, ebenentabellengroesse + 1> ebenensichtbarkeit{};
    std::array<uint8_t, ebenentabellengroesse + 1> ebenenschutz{};
    uint8_t ebenenanzeigemodus = 0;  // 0 current layer only, 1 all, 2 marked
    std::array<uint8_t, ebenenanzahl + 1> unterebenenanzeigemodus{};
    std::array<uint8_t, ebenenanzahl + 1> aktuelle_unterebenen{};
    uint8_t inaktive_ebenen_grau = 0;
    uint8_t inaktive_unterebenen_grau = 0;

    // ===== Sheets =====
    std::vector<Tblattdaten> blaetter = std::vector<Tblattdaten>(128 + 1); // 1..128
    int32_t blattanzahl = 0;
    int32_t aktuelles_blatt = 0;
    int32_t blatt_x = 0;
    int32_t blatt_y = 0;
    int32_t blattbreite = 0;
    int32_t blatthoehe = 0;
    int32_t weltbreite = 0;
    int32_t welthoehe = 0;

    // ===== Views =====
    std::vector<Tansichtdaten> ansichten = std::vector<Tansichtdaten>(ansichtenanzahl + 1); // 0..36
    std::vector<QString> ansichtsnamen = std::vector<QString>(ansichtenanzahl + 1);

    // ===== Zoom and scroll: world = view * zoomfaktor + versatz =====
    double zoomfaktor = 1.0;        // world millimetres per pixel
    int32_t versatz_x = 0;
    int32_t versatz_y = 0;
    int32_t versatz_z = 0;

    // ===== Display switches =====
    uint8_t sichtbar_linien = 1;
    uint8_t sichtbar_texturen = 1;
    uint8_t sichtbar_flaechen = 1;
    uint8_t sichtbar_schraffuren = 1;
    uint8_t sichtbar_texte = 1;
    uint8_t sichtbar_vermassung = 1;
    uint8_t sichtbar_bitmaps = 1;
    uint8_t sichtbar_verlaeufe = 1;
    uint8_t blattrand = 1;
    uint8_t sichtbar_stiftbreiten = 0;
    uint8_t sichtbar_hilfslinien = 1;
    uint8_t sichtbar_editierte_bemassung = 0;
    uint8_t sichtbar_platzhalter = 0;
    uint8_t heftrand_links = 0;
    uint8_t sichtbar_symbole = 1;

    // ===== Tool state =====
    int16_t funktionsnummer = 0;    // active function; 39 = macro waits for input
    uint8_t klickstufe1 = 0, klickstufe2 = 0, klickstufe3 = 0, klickstufe4 = 0, klickstufe5 = 0;
    double klickpunkt1_x = 0, klickpunkt1_y = 0;   // input points, view units
    double klickpunkt2_x = 0, klickpunkt2_y = 0;
    double klickpunkt3_x = 0, klickpunkt3_y = 0;
    double klickpunkt4_x = 0, klickpunkt4_y = 0;
    int32_t fangradius = 5;         // pick and snap radius in view pixels (signed byte in the settings)

    // ===== Operation flags (1 while an operation runs) =====
    uint8_t dateivorgang = 0;       // drawing opened/saved, store removing or purging
    uint8_t dateizugriff = 0;       // drawing or symbol reader or writer running
    uint8_t zeichnen_aktiv = 0;
    uint8_t attributwechsel_aktiv = 0;
    uint8_t drucken_aktiv = 0;
    uint8_t export_aktiv = 0;
    uint8_t fensterzeichnen_aktiv = 0;

    // ===== Geometry helpers: shared scratch values =====
    std::array<float, 3> bogenwinkel{};   // start, end, rotation slot (0-based)
    double hilfsvektor_x = 0, hilfsvektor_y = 0;
    double hilfsradius = 0;
    double kreismittelpunkt_x = 0, kreismittelpunkt_y = 0;
    double schnittpunkt_x = 0, schnittpunkt_y = 0;
    std::array<double, 11> messpunkte{};  // pairs 1..5: x at 2k - 1, y at 2k (world)
    Tpuffer<int32_t> bspline_knoten{64};  // from index 0
    Tpuffer<long double> bspline_basis{64};
    uint8_t koordinateneingabe_aktiv = 0;
    uint8_t vorschaumodus = 0;

    // ===== Dimensions =====
    Tbemassungsstil bemassungseinstellungen;   // current settings copied into new dimensions
    double masslinienabstand = 10;             // "mlabstand"
    uint8_t masstext_fest = 0;                 // new dimensions: a typed measure text counts
    uint8_t kotendarstellung_neu = 0;          // new level marks: style switch
    Tbemassungsstil bemassungswerte;           // values of the dimension read last
    double bemassung_textpunkt_x = 0;          // its manual text position (0, 0 = automatic)
    double bemassung_textpunkt_y = 0;
    uint8_t kotendarstellung_kreuz = 0;        // its measure-text switch
    QString bemassung_masstext;                // its measure text without formatting
    double bemassung_masswert = 0;             // its typed value in real units (0 = none)
    QString masstext;                          // measure text of the dimension made or read
    uint8_t masstext_behalten = 0;
    uint8_t bemassung_roh_lesen = 0;
    int32_t kettenbemassung_anzahl = 0;
    uint8_t bemassungstext_gewaehlt = 0;
    QString bemassung_vortext;                 // texts before and after the number of the dimension read last
    QString bemassung_nachtext;

    // ===== Main window fields used by the model =====
    QString speicherdialog_dateiname;   // file name of the save dialog: the current drawing's path
    double vorschaupunkt_x = -1;        // last crosshair position, -1 = none
    double vorschaupunkt_y = -1;
    uint8_t teilaufbau = 0;             // next redraw limited to aktualisierungsrahmen
    Tpixelrechteck aktualisierungsrahmen;
    uint8_t rahmenanzeige_aufgezogen = 0;
    uint8_t fadenkreuz_ungueltig = 0;
    uint8_t weiss_zeichnen = 0;

    // ===== Drawing styles: user line patterns =====
    // Section codes of the complex user patterns 1..20, 12 codes each.
    std::array<std::array<uint8_t, 13>, 21> komplexmuster_abschnitte{};

    // ===== Main window: view and redraw =====
    // The sheet frame switch is `blattrand`, the current save target
    // `speicherdialog_dateiname`, the partial-redraw rectangle
    // `aktualisierungsrahmen` (all above).
    uint8_t doppelpuffer = 1;           // full redraw goes to the off-screen bitmap
    Tpixelrechteck sichtfenster;        // culling window of the last redraw (view pixels)
    // The same window in world units relative to the offset (clip pre-tests).
    int32_t sichtfenster_links = 0, sichtfenster_rechts = 0, sichtfenster_oben = 0, sichtfenster_unten = 0;
    int32_t aufbaubreite = 0;           // surface size at the last full redraw
    int32_t aufbauhoehe = 0;
    uint8_t bildschirmausgabe = 0;      // 1 while rendering for the screen
    uint8_t ausgabe_auf_drucker = 0;
    uint8_t bildaufbau_optimiert = 1;   // 0 turns every partial redraw into a full one
    uint8_t aufbauzeit_anzeigen = 0;
    uint8_t vorschauzustand = 0;
    uint8_t cadimport_aktiv = 0;        // an imported CAD drawing is being placed
    int32_t cadimport_endposition = 0;
    uint8_t einfuegen_schwebend = 0;    // pasted elements still float
    uint8_t symbol_schwebend = 0;
    int32_t einfuegen_startposition = 0;
    uint8_t uebersicht_offen = 0;
    uint8_t ansicht_wird_aufgerufen = 0;// a stored view is being recalled
    uint8_t transparenz_anzeigen = 1;
    uint8_t transparenz_sichtbar = 0;   // a transparent element is on the screen
    double vorige_zoomfaktor = 0;       // view before the last zoom about the cursor
    int32_t vorige_hposition = 0;
    int32_t vorige_vposition = 0;
    int32_t mausposition_x = 0;         // last mouse position on the surface (pixels)
    int32_t mausposition_y = 0;

    // ===== Main window: display switches, grid and rulers =====
    uint8_t blattdarstellung = 1;       // sheet on its desk
    uint8_t lineal_sichtbar = 0;
    uint8_t rasterfang = 0;             // grid shown and snapped to
    uint8_t winkelraster = 0;
    uint8_t nullpunkt_sichtbar = 1;
    uint8_t referenzpunkt_anzeigen = 0;
    uint8_t fadenkreuz_gross = 0;       // crosshair across the whole surface
    uint8_t fadenkreuzmodus = 0;        // XOR colours: 0 aqua, 1 fuchsia, 2 yellow, else white
    uint8_t referenzpunktmodus = 0;
    uint8_t koordinatenanzeige = 1;     // status line: 0 none, 1 cartesian, 2 polar
    uint8_t groessenangaben = 1;
    uint8_t statusnachkommastellen = 2;
    double rasterabstand_x = 10;        // grid spacing (world)
    double rasterabstand_y = 10;
    float rasterwinkel = 0;             // degrees
    double rasterursprung_x = 0;
    double rasterursprung_y = 0;
    uint8_t lineal_massstaeblich = 1;   // rulers show real lengths (paper x scale)
    uint8_t englische_einheiten_dezimal = 1; // imperial lengths as decimals, else fractions
    double linealteilung = 0;           // ruler spacings of the last paint (pixels)
    double linealteilung_halb = 0;
    double linealteilung_gross = 0;

    // ===== Main window: screen decorations and tool input carried by zoom =====
    double referenzpunkt_x = 0;         // world / zoomfaktor
    double referenzpunkt_y = 0;
    uint8_t makro_gummiband_linie = 0;  // previews while a macro waits for a point
    uint8_t makro_gummiband_rechteck = 0;
    uint8_t makro_gummiband_kasten = 0;
    double makro_kasten_x1 = 0, makro_kasten_x2 = 0, makro_kasten_y1 = 0, makro_kasten_y2 = 0;
    uint8_t klickauswahl_erfolgt = 0;   // selection came from a click: plain thick frame
    uint8_t fliesstext_in_auswahl = 0;
    uint8_t auswahlrahmen_sichtbar = 0;
    uint8_t stuetzpunkte_sichtbar = 0;
    uint8_t bearbeitungspunkte_aktiv = 0;
    int32_t bearbeitungspunktanzahl = 0;
    Tpuffer<double> drittpunkte_x{1025};   // edit points, world / zoomfaktor
    Tpuffer<double> drittpunkte_y{1025};
    Tpuffer<double> maskenpunkte_x{1025};  // vertex buffer of the picture tools
    Tpuffer<double> maskenpunkte_y{1025};
    double radius = 0;                  // shape being entered (pixels)
    double radius_x = 0, radius_y = 0;
    double zweitradius = 0;
    std::array<QString, 6> statustexte; // status texts 1..5 in entries 1..5

    // ===== Main window: start-up, folders and shutdown =====
    QString symbolinformationsordner;
    QString mehrfachlinienordner;
    QString texturordner;
    QString badsymbolordner;
    QString symbolverzeichnis;
    QString standardeinstellungsdatei;  // "standard.drm"
    QString standardmenuedatei;         // "standard.dme"
    QString stiftkombinationsdatei;     // "standard.dsm"
    QString bemassungsdatei;            // "standard.drb"
    QString linienmusterdatei;          // "standard.dlm"
    QString schraffurordner;            // hatch definition folders
    QString standardschraffurordner;    // hatch files of other installations
    QString tempordner;
    QString clipdatei;                  // "drclip.tmp"
    QString clipdatei_alt;              // "KUclip.TMP"
    QString temp_png, temp_bmp, temp_tif;
    QString schraffurkennzahl;          // 8-digit per-installation code
    uint8_t windows_nt = 1;
    int32_t clipformat_zeichnung = 0;   // "DRC-Format"
    int32_t clipformat_fremd = 0;       // "ZKX-Format"
    uint32_t pruefzeitpunkt = 0;        // tick count of the last integrity check
    uint8_t eingabebereitschaft = 0;    // mouse input on the surface accepted
    // Remembered function of each tool group.
    int32_t letzte_linienfunktion = 1, letzte_hilfslinienfunktion = 802, letzte_flaechenfunktion = 9,
            letzte_konstruktionsfunktion = 200, letzte_werkzeugfunktion = 101, letzte_bemassungsfunktion = 301,
            letzte_nullpunktfunktion = 132, letzte_verlaufsfunktion = 400, letzte_bitmapfunktion = 450,
            letzte_textfunktion = 500, letzte_architekturfunktion = 701, letzte_freihandfunktion = 40;
    uint8_t blatt_vom_drucker = 0;      // sheet size follows the printer page
    int32_t druckrand_oben = 0, druckrand_unten = 0, druckrand_links = 0, druckrand_rechts = 0; // mm
    uint8_t druckraender_fehlen = 0;
    std::array<QString, 6> letzte_dateien;  // recent files, entry 0 the most recent
    std::vector<QString> blattnamen = std::vector<QString>(128 + 1); // 1..128
    uint8_t beenden_speichermodus = 1;  // modified drawing at exit: 2 close, 1 ask, else save
    uint8_t speichern_abgebrochen = 0;  // a save dialog was cancelled or the save failed
    uint8_t sicherheitskopie = 0;       // move an existing file to ".BAK" before saving
    uint8_t autosicherung_loeschen = 0;
    uint8_t autosicherung_behalten = 0;
    QString autosicherungsdatei;
    QString autosicherungskopie;
    QString autostartmakro;
    uint8_t ladefehler = 0;             // a reader could not read the file
    uint8_t fehler_gemeldet = 0;        // ... and has shown its own message
    uint8_t zuladen_aktiv = 0;
    uint8_t speichern_moeglich = 0;     // plain save to the current name allowed ("Sichern1")
    // Built-in complex line styles 91..124: 12 entries each, -32768 ends the pattern.
    std::array<std::array<int16_t, 12>, 125> komplexe_linienstile{};
    double texturmassstab = 100;

    // ===== Rendering: state of the drawing pass (objekte_zeichnen sets it, the drawers read it) =====
    std::array<int32_t, stiftanzahl + 1> stiftpixelbreiten{}; // pen widths in pixels, 0..24
    double zeichenzoom = 0;         // world millimetres per pixel of the pass
    int32_t zielbreite = 0;         // target size in pixels
    int32_t zielhoehe = 0;
    uint8_t druck_mindestbreite = 0;// every pen at least 3 pixels wide
    double bemassung_massstab = 0;  // scale of the dimension drawn last (0 = none yet)
    float schraffurwinkel_aktuell = 0;   // hatch angle of the area being drawn
    uint16_t texturnummer_aktuell = 0;   // 0 = no texture
    uint8_t texturfaktor_aktuell = 100;  // percent
    int16_t texturwert_aktuell = 0;      // texture rotation in degrees
    uint8_t schraffurvorschau_aktiv = 0; // the main window draws its hatch list previews
    uint8_t volle_kurvenaufloesung = 0;  // curves flattened without step reduction
    uint8_t verlauf_hls = 0;             // gradients interpolate in HLS
    uint8_t verlauf_farbton_umkehren = 0;
    double fliesstextposition_x = 0;     // world position of the flow text being drawn
    double fliesstextposition_y = 0;
    uint8_t objekt_ebene = 0;            // layer and sub-layer of the flow text being drawn
    uint8_t objekt_unterebene = 0;
    double masstext_versatz = 0;         // text offset for the next new dimension; drawers reset it

    // ===== Rendering: output modes and display switches =====
    uint8_t metafile_export_aktiv = 0;   // the export draws into a metafile
    uint8_t export_nur_ebene = 0;        // export of the current layer only
    uint8_t export_nur_unterebene = 0;   // ... or of its current sub-layer only
    uint8_t druckvorgang_aktiv = 0;      // a print job draws
    uint8_t druck_nur_auswahl = 0;       // printing the selection only
    uint8_t alles_sichtbar = 0;          // every layer and sub-layer shown
    uint8_t hilfslinien_auf_ebenen = 0;  // "Hilfslinien auf Ebenen": help lines obey the layer rules
    uint8_t schraffur_neu_laden = 0;     // the next hatched area reloads its definition
    uint8_t schraffurvorschau_kombiniert = 1; // hatch dialog: "Muster kombiniert darstellen"
    uint8_t schraffurvorschau_richtung = 1;   // hatch dialog: the direction of the selected tab

    // ===== Rendering: textures and freehand options =====
    std::vector<QImage> bildtexturbilder;   // the drawing's texture pictures; texture k is entry k - 1
    double freihand_auslenkungsfaktor = 3;  // deflection in percent of the length (style 10)
    double freihand_auslenkungen = 8;       // deflections per line (style 10)
    uint8_t freihand_ueberstand_relativ = 0;// overshoot = length / value, else value in mm
    double freihand_ueberstand = 3;
    uint8_t freihand_beschleunigt = 1;      // "Beschleunigte Bildschirmdarstellung"

    // ===== Einstellungen: values read from and written to the settings file =====
    // Pens and styles of the architecture, freehand and note tools ("Stifte").
    int8_t wandstift = 3;
    int8_t tuerstift = 3;
    int8_t fensterstift = 3;
    int8_t freihandstift = 5;
    int8_t nischenstift = 3;
    int16_t nischenstil = 1;
    int16_t wandstil = 1;
    int8_t bruestungsstift = 3;
    int8_t tuerbogenstift = 0;
    int16_t hinweisstil = 0;
    int8_t hinweisstift = 3;
    uint8_t hinweispfeil = 4;
    int16_t tuerstil = 1;
    int16_t fensterstil = 1;
    TColor wandhintergrundfarbe = 16776960;
    uint8_t wandhintergrund = 0;
    // Editing tools ("Werkzeugeinstellungen").
    double abrundungsradius = 5;    // fillet radius, world mm
    double fasenlaenge = 5;         // chamfer length, world mm
    uint8_t blinkmodus = 0;         // the selection blinks
    TColor blinkfarbe = 65280;
    // Dimension values beside bemassungseinstellungen ("Vermassung").
    int8_t masstext_automatisch = 0;
    double winkelsymbolgroesse = 20;
    TColor farbe_editierte_masszahl = 16711871;
    uint8_t editierte_masszahl_drucken = 0;
    uint8_t texthoehen_massstabsabhaengig = 0;
    uint8_t auch_beim_messen = 0;   // screen-only measuring uses the terminators
    double oeffnungshoehe = 1000;   // "Fensterhoehe"
    uint16_t messtexthoehe = 16;    // pixels
    uint8_t vortext_aktiv = 0;
    uint8_t nachtext_aktiv = 0;
    QString vortext;
    QString nachtext;
    double masslinien_stiftbreite = 0.35;
    double masslinien_stiftnummer = 0.35;
    double masspfeil_abstand = 0;
    uint8_t mehrfachbemassung_schalter = 0;
    // Drawing aids ("Zeichenhilfen", "Updates").
    uint8_t raster_massstabsabhaengig = 0;
    float winkelschritt = 15;
    uint8_t winkelraster_immer = 0;
    uint8_t orthogonal = 0;
    uint8_t laengenraster = 0;
    uint8_t fangen_aktiv = 1;
    uint8_t fangen_afap = 1;
    uint8_t fangen_sfap = 1;
    uint8_t fangen_sfsp = 1;
    uint8_t auswahl_aktive_unterebene = 1;     // "a1", also its selection-filter button
    uint8_t auswahl_sichtbare_unterebenen = 1; // "a2"
    uint8_t auswahl_sichtbare_ebenen = 0;      // "a3"
    uint8_t ebene_beim_anklicken_aktivieren = 1; // "a4"
    uint8_t auswahlgrenzen_ausnahme = 0;       // "a5"
    uint8_t updates_automatisch = 1;
    // Start values set by the start-up loader.
    uint8_t nachfang_sperre = 1;
    uint8_t panelanordnung = 1;
    uint8_t linien_trimmodus = 0;
    uint8_t kreise_trimmodus = 0;
    uint8_t abrunden_trimmodus = 0;
    uint8_t befasen_trimmodus = 0;
    uint8_t fixierte_waehlbar = 0;
    uint8_t sichtbar_kurven = 1;
    uint8_t kurvenschritte_genau = 1;
    std::array<int32_t, 9> normschrifthoehen{}; // 1..8, mm * 10000
    uint8_t einfache_vorschau = 0;
    uint8_t einfache_vorschau_bild = 0;
    uint8_t drehpunktmodus = 0;
    uint8_t blinkphase = 0;
    int32_t texteditor_prozentwert = 100;
    // Guide lines and construction panel ("Hilfslinien").
    int32_t hilfslinientyp = 5;
    uint8_t hilfslinien_verschiebbar = 1;
    TColor hilfslinienfarbe = 0;
    float hilfslinienteilung = 50;
    float hilfslinienwinkel = 45;
    float konstruktionsteilung = 50;  // field "Teilungsverhältnis" ("kteiler")
    float konstruktionswinkel = 45;   // field "Winkel zur Referenzlinie" ("kwinkel")
    float hilfslinienabstand = 1;     // field "Abstand zur Referenzlinie" of the guide-line panel ("Abstand")
    float konstruktionsabstand = 1;   // the same field of the construction panel ("PAbstand")
    // Display modes ("Darstellung", "Clipboard").
    uint8_t clipboardexport = 0;
    // The six lines of the multi-line tool ("Mehrfachlinien"), entry 0 the reference line.
    std::array<bool, 6> mehrfachlinien_darstellen{true, true, true, true, true, true};
    std::array<double, 6> mehrfachlinien_abstand{0, 50, 100, 150.2, 250, 300};
    std::array<uint8_t, 6> mehrfachlinien_stift{1, 1, 1, 1, 1, 1};
    std::array<uint8_t, 6> mehrfachlinien_stil{1, 1, 2, 3, 4, 5};
    std::array<int32_t, 6> mehrfachlinien_farbe{};
    // Printing ("Drucken", "Druckereinstellungen").
    uint8_t druckmethode = 0;         // 0 automatic, 1 printer driver rasters, 2 program rasters
    uint8_t druck_segmentgroesse = 1; // 0 = 256, 1 = 64, 2 = 8 MByte
    uint8_t druck_stretch0 = 0;
    uint8_t druck_stretch1 = 0;
    uint8_t texturgrenze = 1;
    uint8_t druck_ohne_hilfslinien = 0;
    uint8_t pdf_optimieren = 0;
    QString aktiver_drucker;          // printer to select by name; empty = keep the default
    // Saving ("Speichern", "PLA-Export").
    uint8_t autosave_aktiv = 1;
    int32_t autosave_intervall = 600000; // ms
    uint8_t pla_export_sichtbar = 0;  // export item "Plan..." shown
    // Default folders ("Standardpfade"), "/"-separated.
    QString zeichnungsordner;
    QString importordner;
    QString bitmapordner;
    QString symbolordner;
    std::array<QString, 6> bibliotheksordner;       // 1..5
    std::array<QString, 6> texturbibliotheksordner; // 1..5
    QString makroquellordner;
    int32_t importfilter = 1;         // filter index of the picture-import dialog
    // Recent files that still existed at start-up, packed to the front (the
    // ring itself is letzte_dateien).
    std::array<QString, 6> dateiliste_geprueft;
    // Architecture panel ("Architektur"), millimetres.
    double wandstaerke = 365;
    double tuerbreite = 1010;
    double fensterbreite = 1260;
    uint8_t wand_schraffiert = 1;     // radio button "schraffiert"
    // Main-window controls restored from the settings; the main window shows
    // these values and keeps them up to date.
    std::array<uint8_t, 9> fangen_buttons{};   // "FangenButtons", down states 0..8
    std::array<uint8_t, 11> sichtbar_buttons{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}; // "SichtbarButtons" 0..10
    uint8_t freihand_glaetten = 0;    // check box "glätten" of the freehand panel
    uint8_t blatt_fix = 0;            // "Blatt nicht verschieben"
    uint8_t flaechen_in_hintergrund = 0; // button "In Vorder- oder Hintergrund legen"
    int32_t vieleck_definition = 0;   // polygon tool: 0 "Außenkreis", 1 "Innenkreis", 2 "Höhe"
    int32_t gefuelltes_vieleck_definition = 0;
    uint8_t eigenschaften_uebernehmen = 0; // "Eigenschaften übernehmen"
    float putzstaerke = 2;            // field "Putzstärke"
    uint8_t umfang_angeben = 0;       // "Umfang angeben"
    uint8_t mit_putzabzug = 0;        // "Mit Putzabzug "
    uint8_t symbolkatalog_sichtbar = 0;
    uint8_t gruppen_mit_namen = 0;
    uint8_t mauszoom = 0;             // "Zoomen über Mausrad"
    uint8_t schutz_beachten = 0;
    // Default text settings of the text tools and the text editor ("Texteinstellungen").
    QString standard_schriftname = QStringLiteral("Arial");
    QString standard_texthoehe = QStringLiteral("3,5");
    QString zeilenbreite = QStringLiteral("150");
    QString zeilenabstand = QStringLiteral("100");
    QString absatzformat = QStringLiteral("4");
    int32_t editorzoom = 5;
    TColor textfarbe1 = 0;
    TColor textfarbe2 = 0;
    // Line types and user line patterns (the renderer reads them). Rows 2..9
    // are the built-in dash types, rows 12..31 the simple user patterns
    // (line styles 71..90) and the older "Linien.ini" types; lengths in mm.
    struct Tstrichperiode {
        double laenge = 0;            // sum of the lengths in use
        double anzahl = 0;            // number of lengths in use
    };
    std::array<std::array<double, 13>, 32> strichmuster_laengen{}; // [1..31][1..12]
    std::array<Tstrichperiode, 32> strichmuster_perioden{};       // 1..31
    std::array<uint8_t, 21> komplexmuster_fest{};    // 1..20: 1 fixed section length
    std::array<float, 21> komplexmuster_laenge{};    // 1..20: fixed section length, mm
    std::array<QString, 41> linienstilnamen;         // 1..20 complex, 21..40 simple patterns
    std::array<QString, 21> linientypnamen;          // 1..20: names of line types 12..31
    uint8_t linien_ini_vorhanden = 0;

    // ===== Files: the drawing file and the drawing-wide tables it carries =====
    // The drawing's texture names (TFenster.bildtexturnamen), parallel to
    // bildtexturbilder; an area's texture number k >= 1 is entry k - 1.
    std::vector<QString> bildtexturnamen;
    uint16_t texturanzahl = 0;
    // Hatch names used by the drawing (TFenster.bildschraffurnamen).
    std::vector<QString> bildschraffurnamen;
    uint8_t waagerechte_winkelzahl = 0;     // "waagerechte Maßzahl wenn möglich"

    // ===== Picking: snap search, hit tests, typed coordinates =====
    // Snap switches (the snap buttons of the main window write them).
    uint8_t fangen_endpunkte = 0, fangen_mittelpunkte = 0, fangen_quadranten = 0, fangen_kanten = 0;
    uint8_t fangen_schnitt_linien = 0, fangen_schnitt_linie_kreis = 0, fangen_schnitt_kreise = 0;
    uint8_t fangen_schnitt_linie_polygon = 0, fangen_schnitt_polygone = 0;
    uint8_t fang_gefunden = 0;          // the last snap search found a target
    Trechteck fangfenster;              // pick window of the snap search (world)
    Trechteck suchrechteck;             // search rectangle of the intersection searches (world)
    double klickpunkt1_kopie_x = 0;     // first input point of the shape being drawn (view)
    double klickpunkt1_kopie_y = 0;
    uint8_t einzelobjekt_bearbeitung = 0; // one element shows its edit points
    int32_t gewaehlte_position = 0;     // element picked by the pointer tool
    uint8_t ausdehnung_ermitteln = 0;   // 1 while the extent of all elements is computed
    uint8_t hilfslinie_markiert = 0;    // results of hilfslinie_auf_fenster_beschneiden
    uint8_t hilfslinie_durchgehend = 0;
    uint8_t hilfslinie_beschnitten = 0;
    double schnittpunkt1_x = 0, schnittpunkt1_y = 0; // results of the trim intersections (world)
    double schnittpunkt2_x = 0, schnittpunkt2_y = 0;
    int32_t schnittpunktanzahl = 0;
    uint8_t richtmas = 3;               // wall module: 0 "Außen", 1 "Innen", 2 "Anbau", 3 "ohne"
    // Typed coordinates and the sizes of the shape being entered.
    double radius_1 = 0, radius_2 = 0;  // radii of circles, rings, stars (view; 206 world)
    double bezugspunkt_x = 0, bezugspunkt_y = 0; // base point of the construction tools (world)
    std::array<double, 4> referenzlinie{}; // line picked by a construction tool: x1, y1, x2, y2 (world)
    uint8_t masstext_gewaehlt = 0;      // the last click picked the text box of a dimension
    uint8_t grenzenlos = 0;             // typed entry holds the input: moves do not snap
    uint8_t referenz_geklickt1 = 0, referenz_geklickt2 = 0, referenz_geklickt3 = 0, referenz_geklickt4 = 0;
    uint8_t rasterursprung_setzen = 0;  // function 132 moves the grid origin ...
    uint8_t koordinatenursprung_setzen = 1; // ... and/or the coordinate origin
    uint8_t hilfsgeraden = 0;           // guide lines are infinite

    // ===== Tools: input protocol shared by the tool families =====
    // The last taken input point is klickpunkt1_kopie_x/_y (the snap's angle grid measures from it).
    uint8_t punkteingabe1 = 0, punkteingabe2 = 0, punkteingabe3 = 0, punkteingabe4 = 0, punkteingabe5 = 0;
    uint8_t punkt_getippt = 0;          // the running stage handler got a typed point
    uint8_t abbruch_laeuft = 0;         // the function is being left (funktionsabbruch)
    uint8_t cursor_gefangen = 0;        // the cursor is confined to the drawing surface
    uint8_t gummibandfarbe = 2;         // "Darstellung" key "Objekte": 0 aqua, 1 fuchsia, 2 yellow, else white

    // ===== Tools: line family =====
    // Values the move handlers compute and the clicks take; the start, end and
    // third arc angle are bogenwinkel[0..2], the centre kreismittelpunkt_x/_y,
    // the second radius zweitradius (see "Geometry helpers" and "Main window").
    double werkzeugmassstab = 100;      // layer scale, or massstab when it is 0
    uint8_t eckenzahl = 6;              // corners of the n-gon, spikes of the star
    uint8_t erzeugen_als = 0;           // "Erzeugen als": 0 Liniengruppe, 1 Polygonzug, 2 Linien
    uint8_t hilfslinienstil = 1;        // 1..5; guide lines get 50 or 60 added
    uint8_t mehrfachlinie_aktiv = 0;
    uint8_t mehrfachpolygonzug_geschlossen = 0;
    uint8_t splinemodus = 0;            // 0 control points, 1 through the points
    uint8_t raster_mitdrehen = 0;       // rotating the coordinate system turns the grid too
    std::array<double, 6> mehrfachlinien_startpunkt_x{}; // 1..5: first corner of a closed multi-polyline
    std::array<double, 6> mehrfachlinien_startpunkt_y{};
    // A macro waiting for a point or an element (function 39).
    uint8_t makro_eingabeergebnis = 0;  // 1 point taken, 2 cancelled, 3 cancelled by the middle button
    uint8_t makro_linie_holen = 0, makro_bogen_holen = 0, makro_symbol_holen = 0;
    int32_t messobjekt_position = 0;
    int32_t makro_objektposition = 0;

    // ===== Tools: filled-element family =====
    // The outline and hatch come from fuellmodus, the regular polygon's
    // definition from gefuelltes_vieleck_definition, "In Vorder- oder
    // Hintergrund legen" from flaechen_in_hintergrund.
    uint8_t flaechen_transparent = 0;   // "Füllmodus" item "transparent"
    uint8_t transparenzstufe = 10;      // track bar 0..20
    QString schraffurwinkel_text = QStringLiteral("0"); // hatch panel "Drehen:"
    uint8_t splinedefinition = 0;       // area spline: 0 control points, 1 through the points
    // The texture library of the texture panel (file names and pictures) and its selected entry.
    std::vector<QString> texturbibliothek;
    std::vector<QImage> texturbibliothek_bilder;
    int32_t texturauswahl = -1;
    uint8_t texturfaktor = 100;         // percent, 1..250
    int16_t texturdrehung = 0;          // degrees, a multiple of 90
    // ===== Drawing model: selection state, click and area selection =====
    // The scope switches of the selectability test are auswahl_aktive_unterebene,
    // auswahl_sichtbare_unterebenen (other sub-layers of the current layer),
    // auswahl_sichtbare_ebenen (other layers) and auswahlgrenzen_ausnahme; the
    // lock override is fixierte_waehlbar ("Fixierung temporär deaktivieren");
    // "Hilfslinien auf Ebenen" is hilfslinien_auf_ebenen.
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
    uint8_t stuetzpunktmodus = 0;       // grip points of one element are edited
    int32_t stuetzpunktanzahl = 0;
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
    uint16_t trefferanzahl = 1;         // one more than the entries in trefferliste
    int32_t auswahlklick_x = 0, auswahlklick_y = 0;
    double trefferabstand = 0;          // pixels, last segment hit
    std::array<double, 6> bemassungstext_rahmen_x{}; // 1..5, selected dimension text box (world)
    std::array<double, 6> bemassungstext_rahmen_y{};
    uint8_t einzelauswahl = 0;          // Shift click of the pointer tool: no group nesting
    uint8_t umschalt_klick = 0;         // last mouse-down had exactly Shift and the left button
    uint8_t ebenenwechsel_ohne_neuzeichnen = 0;
    double suchzoom = 0;                // zoom of a stored pick point
    uint8_t suchzoom_verwenden = 0;
    double bemassungstext_position_x = 0, bemassungstext_position_y = 0; // text anchor (world)

    // ===== Drawing model: edit operations of the selection =====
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
    uint8_t masszahl_manuell = 0;       // dimension dialog: "manuell positioniert"
    // Flow text being re-wrapped: position in view units.
    int32_t fliesstext_ansicht_x = 0, fliesstext_ansicht_y = 0;
    // Transforms and construction operations.
    uint8_t auswahl_vorhanden_kopie = 0;// auswahl_vorhanden saved by auswahl_merken
    uint8_t zweite_linie_trimmen = 0;   // "Linien trimmen" also trims the second line ("beide")
    uint8_t zweiten_kreis_trimmen = 0;
    uint8_t trimmkopie_angelegt = 0;    // the undo copy of the two lines exists already
    uint8_t abrundungsmodus = 0;        // 0 keep both lines, 1 shorten the first, 2 both
    uint8_t fasenmodus = 0;
    // Selection commands, duplicates, groups and walls.
    double suchwinkel = 0;              // "Winkel...": direction searched, degrees
    uint8_t duplikat_auf_ebene = 0;     // "Duplizieren auf alle Ebenen"
    uint8_t duplikat_unterebene = 1;
    uint8_t untergruppen_aufloesen = 0; // 1 = "Gruppe auflösen inkl. Untergruppen"
    double wanddicke = 0;               // wall thickness of the wall merge (world)
    uint32_t wandsuchzeit = 0;          // milliseconds spent in nachbarwaende_suchen
    // ===== Picking: pointer tool, selection state and transform preview =====
    uint8_t umschalt_gedrueckt = 0;     // the last left press: Shift alone
    uint8_t strg_gedrueckt = 0;         // ... Ctrl alone (a move copies)
    uint8_t alt_gedrueckt = 0;          // ... Alt or Alt+Ctrl
    int32_t zweite_position = 0;
    uint8_t masstext_verschiebbar = 0;
    std::array<double, 5> masstext_ecken_x{}; // its corners 1..4 (world)
    std::array<double, 5> masstext_ecken_y{};
    Trechteck flaechenrahmen;           // box of the selected areas
    uint8_t flaechenrahmen_gueltig = 0;
    uint8_t symbol_neu_geladen = 0;     // the selection is a symbol being placed
    float drehwinkel = 360;             // degrees; 360 = no angle set
    double drehpunkt_x = 0, drehpunkt_y = 0;
    double skalierfaktor_x = 1, skalierfaktor_y = 1;
    double fixpunkt_x = 0, fixpunkt_y = 0;
    double verschiebung_x = 0, verschiebung_y = 0;
    double spiegelachse_x1 = 0, spiegelachse_y1 = 0, spiegelachse_x2 = 0, spiegelachse_y2 = 0;
    uint8_t vorschau_aktiv = 0;         // the selection preview runs
    uint8_t vorschau_zeitmessung = 0;   // ... invisibly, to time it
    uint8_t zoommodus = 0;              // zoom window: 1 = centred on the press
    uint8_t nullpunktwerkzeug_start = 0;
    uint8_t polygonauswahl_erweitern = 0;   // the polygon fence adds to the selection
    uint8_t blinken_beenden = 0;
    uint8_t pipette_voll = 0;               // property transfer holds a source

    // ===== Main window: option panels, attribute bar, palette, pen combinations =====
    // One stored set of line attributes (32 bytes in "standard.dsm").
    struct Tstiftkombination {
        int8_t stift = 0;            // item index of the pen box
        int8_t linienstil = 0;       // item index of the line-style box
        uint8_t ausrichtung[2]{};    // alignment bytes as the file has them
        TColor farbe = 0;
        uint8_t anfangssymbol = 0;
        uint8_t endsymbol = 0;
        int8_t groesse = 0;          // size bar position -2..2
        QString name;                // at most 20 characters
    };
    std::array<Tstiftkombination, 9> stiftkombinationen{}; // 1..8
    TColor textfarbe = 0;
    TColor textzweitfarbe = 0;
    TColor bemassungsfarbe = 0;
    TColor bemassungszweitfarbe = 0;
    uint8_t primaerfarbe_gewaehlt = 0;
    uint8_t sekundaerfarbe_gewaehlt = 0;
    uint8_t aenderungskopie_erfolgt = 0; // the command's undo copy is made
    double konstruktionsabstand_anzeige = 1; // shown value of the construction distance field
    double konstruktionsabstand_welt = 1;    // the same in world units (konstruktionsabstand is the field's saved value)
    std::array<double, 22> eingabefeld_altwerte{}; // by option field number
    uint8_t eingabefeld_aktiv = 0;
    uint8_t winkelfeld_wird_gesetzt = 0;
    int32_t hilfslinien_anzahl = 1;  // count field of the guide-line bar
    int32_t konstruktion_anzahl = 1; // count field of the construction bar
    int32_t teilstueckanzahl = 2;    // "Teilstücke:" of the segment tool
    uint8_t verlauf_eckenanzahl = 6; // corners of the gradient tools
    uint8_t werkzeug_aendern = 0;    // editing bar: 0 "Löschen", 1 "Ändern"
    uint8_t verlauf_gegenuhrzeigersinn = 0; // HLS gradients run the other way round the colour circle
    uint8_t texteingabe_aktiv = 0;   // a text is being typed in place on the drawing
    uint8_t verlaufstransparenz = 0;  // gradient tools' transparency bar 0..20
    // ===== Main window: input dispatch, function start and tool palette =====
    // Modifier flags of the last left press (strg_klick is in the undo section).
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
    int32_t hilfekontext = 0;           // tag of the tool control pressed last
    // Tool option flags the tool buttons write and the families read.
    uint8_t trimmen_beide = 0;
    uint8_t mehrfach_trimmen = 0;
    uint16_t trimmlinien_anzahl = 0;
    uint8_t kreise_trimmen_beide = 0;
    uint8_t masskette_horizontal = 0, masskette_vertikal = 0;
    uint8_t ohne_masslinie = 0;
    std::array<uint8_t, 3> messen_merker{};
    uint8_t bemassung_markieren = 0;
};

extern Tprogrammwerte pw;

} // namespace model
