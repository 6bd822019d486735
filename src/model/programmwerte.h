#pragma once
// The program-wide variable block: the drawing and user-interface state that
// every subsystem reads and writes directly. One instance, `model::pw`, reset
// for tests by assigning a fresh value. Numbers and flags start at zero and
// strings empty unless a default is given here.
//
// Sections per subsystem; append new variables at the end of your section (or
// add a section at the end) rather than reordering. Arrays are 1-based: an
// array of N entries has N + 1 slots, slot 0 unused.

#include <QImage>
#include <QString>
#include <array>
#include <cstdint>
#include <vector>

#include "model/elementdaten.h"
#include "model/funktionen.h"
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
    uint8_t gruppe_ohne_auswahl = 0;// next grouping leaves its begin unselected
    Trechteck ziehrahmen;           // drag frame of the pointer tool (world)
    Trechteck auswahlrahmen{1000000, 1000000, -1000000, -1000000}; // selection box (world)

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
    uint8_t zeilenabstand_prozent = 0;
    uint8_t textverlauf = 0;
    int32_t fliesstext_bearbeitet = 0;  // flow text edited in place

    // ===== Drawing model: results of the accessors =====
    uint8_t linienanfang_gelesen = 0;
    uint8_t linienende_gelesen = 0;
    int32_t polygonkante = 0;       // edge k of the polygon picked last
    uint8_t hintergrund_gelesen = 0;
    TColor hintergrundfarbe_gelesen = 0;
    uint8_t anzeigefarbe_markiert = 0;
    uint8_t anzeigefarbe_grau = 0;

    // ===== Drawing model: picked elements =====
    int32_t erstes_gewaehltes_element = 0;
    int32_t zweites_gewaehltes_element = 0;

    // ===== Drawing model: values for new elements =====
    uint8_t hintergrund_neu = 0;    // polygon background flag for wall tools and readers
    TColor hintergrundfarbe_neu = 0;
    uint8_t fuellbitmap_neu = 0;    // next picture is a fill bitmap (kind 39)

    // ===== Drawing model: integrity check and emergency save =====
    uint8_t notsicherung_erfolgt = 0;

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
    std::array<TColor, palettengroesse + 1> farbpalette{}; // 1..45
    uint8_t markierungsmodus = 3;   // 0 red, 1 green, 2 blue highlight, 3 none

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
    double hilfsradius = 0;
    double kreismittelpunkt_x = 0, kreismittelpunkt_y = 0;
    std::array<double, 11> messpunkte{};  // pairs 1..5: x at 2k - 1, y at 2k (world)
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
    QString masstext;                          // measure text of the dimension made or read
    double bemassung_zusatzwert = 0;           // the next dimension's text angle or text offset
    int32_t kettenbemassung_anzahl = 0;
    uint8_t bemassungstext_gewaehlt = 0;
    QString bemassung_vortext;                 // texts before and after the number of the dimension read last
    QString bemassung_nachtext;

    // ===== Main window fields used by the model =====
    QString speicherdialog_dateiname;   // file name of the save dialog: the current drawing's path
    double vorschaupunkt_x = -1;        // last crosshair position, -1 = none
    double vorschaupunkt_y = -1;
    uint8_t teilaufbau = 0;             // next redraw limited to aktualisierungsrahmen
    uint8_t teilaufbau_ohne_zugabe = 0; // that frame is exact: the redraw adds no margin
    Tpixelrechteck aktualisierungsrahmen;
    // With teilaufbau_ohne_zugabe: the disjoint parts of that frame the
    // redraw is limited to (empty: all of it).
    std::vector<Tpixelrechteck> aktualisierungszellen;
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
    int32_t aufbaubreite = 0;           // surface size at the last full redraw
    int32_t aufbauhoehe = 0;
    uint8_t bildaufbau_optimiert = 1;   // 0 turns every partial redraw into a full one
    uint8_t cadimport_aktiv = 0;        // an imported CAD drawing is being placed
    uint8_t transparenz_anzeigen = 1;
    double vorige_zoomfaktor = 0;       // view before the last zoom about the cursor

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
    double rasterabstand_x = 10;        // grid spacing (world)
    double rasterabstand_y = 10;
    float rasterwinkel = 0;             // degrees
    double rasterursprung_x = 0;
    double rasterursprung_y = 0;
    uint8_t lineal_massstaeblich = 1;   // rulers show real lengths (paper x scale)
    double linealteilung = 0;           // ruler spacings of the last paint (pixels)

    // ===== Main window: screen decorations and tool input carried by zoom =====
    double referenzpunkt_x = 0;         // world / zoomfaktor
    double referenzpunkt_y = 0;
    uint8_t fliesstext_in_auswahl = 0;
    uint8_t auswahlrahmen_sichtbar = 0;
    uint8_t stuetzpunkte_sichtbar = 0;
    int32_t bearbeitungspunktanzahl = 0;
    Tpuffer<double> drittpunkte_x{1025};   // edit points, world / zoomfaktor
    Tpuffer<double> drittpunkte_y{1025};
    double radius = 0;                  // shape being entered (pixels)
    double radius_x = 0, radius_y = 0;
    double zweitradius = 0;
    std::array<QString, 6> statustexte; // status texts 1..5 in entries 1..5

    // ===== Main window: start-up, folders and shutdown =====
    QString texturordner;
    QString stiftkombinationsdatei;     // "standard.dsm"
    QString linienmusterdatei;          // "standard.dlm"
    QString schraffurordner;            // hatch definition folders
    QString standardschraffurordner;    // hatch files of other installations
    QString schraffurkennzahl;          // 8-digit per-installation code
    uint8_t windows_nt = 1;
    // Remembered function of the tool groups the model and measuring read too.
    int32_t letzte_konstruktionsfunktion = fnr::lot_faellen, letzte_werkzeugfunktion = fnr::linien_trimmen,
            letzte_bemassungsfunktion = fnr::strecke_messen;
    std::array<QString, 6> letzte_dateien;  // recent files, entry 0 the most recent
    std::vector<QString> blattnamen = std::vector<QString>(128 + 1); // 1..128
    uint8_t beenden_speichermodus = 1;  // modified drawing at exit: 2 close, 1 ask, else save
    uint8_t sicherheitskopie = 0;       // move an existing file to ".BAK" before saving
    uint8_t autosicherung_loeschen = 0;
    QString autostartmakro;
    uint8_t ladefehler = 0;             // a reader could not read the file
    uint8_t fehler_gemeldet = 0;        // ... and has shown its own message
    uint8_t zuladen_aktiv = 0;

    // ===== Rendering: state of the drawing pass (objekte_zeichnen sets it, the drawers read it) =====
    uint8_t verlauf_hls = 0;             // gradients interpolate in HLS

    // ===== Rendering: output modes and display switches =====
    uint8_t metafile_export_aktiv = 0;   // the export draws into a metafile
    uint8_t export_nur_ebene = 0;        // export of the current layer only
    uint8_t export_nur_unterebene = 0;   // ... or of its current sub-layer only
    uint8_t alles_sichtbar = 0;          // every layer and sub-layer shown
    uint8_t hilfslinien_auf_ebenen = 0;  // "Hilfslinien auf Ebenen": help lines obey the layer rules

    // ===== Rendering: textures and freehand options =====
    std::vector<QImage> bildtexturbilder;   // the drawing's texture pictures; texture k is entry k - 1
    double freihand_auslenkungsfaktor = 3;  // deflection in percent of the length (style 10)
    double freihand_auslenkungen = 8;       // deflections per line (style 10)
    uint8_t freihand_ueberstand_relativ = 0;// overshoot = length / value, else value in mm
    double freihand_ueberstand = 3;
    uint8_t freihand_beschleunigt = 1;      // "Beschleunigte Bildschirmdarstellung"

    // ===== Einstellungen: values read from and written to the settings file =====
    // Pens and styles of the architecture, freehand and note tools ("Stifte").
    int8_t freihandstift = 5;
    int16_t hinweisstil = 0;
    int8_t hinweisstift = 3;
    uint8_t hinweispfeil = 4;
    // Editing tools ("Werkzeugeinstellungen").
    double abrundungsradius = 5;    // fillet radius, world mm
    double fasenlaenge = 5;         // chamfer length, world mm
    // Dimension values beside bemassungseinstellungen ("Vermassung").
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
    double masspfeil_abstand = 0;
    // Drawing aids ("Zeichenhilfen", "Updates").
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
    // Start values set by the start-up loader.
    uint8_t abrunden_trimmodus = 0;
    uint8_t befasen_trimmodus = 0;
    uint8_t fixierte_waehlbar = 0;
    uint8_t sichtbar_kurven = 1;
    uint8_t kurvenschritte_genau = 1;
    uint8_t einfache_vorschau = 0;
    // Guide lines and construction panel ("Hilfslinien").
    uint8_t hilfslinien_verschiebbar = 1;
    TColor hilfslinienfarbe = 0;
    float hilfslinienteilung = 50;
    float hilfslinienwinkel = 45;
    float konstruktionsteilung = 50;  // field "Teilungsverhältnis" ("kteiler")
    float konstruktionswinkel = 45;   // field "Winkel zur Referenzlinie" ("kwinkel")
    // Fixed distances of the guide-line and construction panels in world
    // units; their fields show them times unit factor and layer scale, and the
    // settings file keeps the shown value ("Abstand", "PAbstand").
    double hilfslinienabstand = 10;
    double konstruktionsabstand = 10;
    // The six lines of the multi-line tool ("Mehrfachlinien"), entry 0 the reference line.
    std::array<bool, 6> mehrfachlinien_darstellen{true, true, true, true, true, true};
    std::array<double, 6> mehrfachlinien_abstand{0, 50, 100, 150.2, 250, 300};
    std::array<uint8_t, 6> mehrfachlinien_stift{1, 1, 1, 1, 1, 1};
    std::array<uint8_t, 6> mehrfachlinien_stil{1, 1, 2, 3, 4, 5};
    std::array<int32_t, 6> mehrfachlinien_farbe{};
    // Printing ("Drucken", "Druckereinstellungen").
    uint8_t texturgrenze = 1;
    uint8_t druck_ohne_hilfslinien = 0;
    QString aktiver_drucker;          // printer to select by name; empty = keep the default
    // Default folders ("Standardpfade"), "/"-separated.
    QString zeichnungsordner;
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
    uint8_t mauszoom = 0;             // "Zoomen über Mausrad"
    // Default text settings of the text tools and the text editor ("Texteinstellungen").
    QString standard_schriftname = QStringLiteral("Arial");
    QString standard_texthoehe = QStringLiteral("3,5");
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
    double klickpunkt1_kopie_x = 0;     // first input point of the shape being drawn (view)
    double klickpunkt1_kopie_y = 0;
    // One element picked by the pointer shows its edit points (drittpunkte):
    // redraws and zooms carry them along, deselecting ends it.
    uint8_t einzelobjekt_bearbeitung = 0;
    int32_t gewaehlte_position = 0;     // element picked by the pointer tool
    uint8_t hilfslinie_markiert = 0;    // result of hilfslinie_auf_fenster_beschneiden
    std::array<double, 4> referenzlinie{}; // line picked by a construction tool: x1, y1, x2, y2 (world)
    uint8_t masstext_gewaehlt = 0;      // the last click picked the text box of a dimension
    uint8_t grenzenlos = 0;             // typed entry holds the input: moves do not snap
    uint8_t referenz_geklickt1 = 0, referenz_geklickt2 = 0, referenz_geklickt3 = 0, referenz_geklickt4 = 0;
    uint8_t rasterursprung_setzen = 0;  // function 132 moves the grid origin ...
    uint8_t koordinatenursprung_setzen = 1; // ... and/or the coordinate origin
    uint8_t hilfsgeraden = 0;           // guide lines are infinite

    // ===== Tools: input protocol shared by the tool families =====
    // The last taken input point is klickpunkt1_kopie_x/_y (the snap's angle grid measures from it).
    uint8_t punkt_getippt = 0;          // the running stage handler got a typed point
    uint8_t abbruch_laeuft = 0;         // 1 the function is being left, 2 the drawing changes (funktionsabbruch)
    uint8_t gummibandfarbe = 2;         // "Darstellung" key "Objekte": 0 aqua, 1 fuchsia, 2 yellow, else white

    // ===== Tools: line family =====
    // Values the move handlers compute and the clicks take; the start, end and
    // third arc angle are bogenwinkel[0..2], the centre kreismittelpunkt_x/_y,
    // the second radius zweitradius (see "Geometry helpers" and "Main window").
    uint8_t eckenzahl = 6;              // corners of the n-gon, spikes of the star
    uint8_t erzeugen_als = 0;           // "Erzeugen als": 0 Liniengruppe, 1 Polygonzug, 2 Linien
    uint8_t hilfslinienstil = 1;        // 1..5; guide lines get 50 or 60 added
    uint8_t mehrfachlinie_aktiv = 0;
    uint8_t mehrfachpolygonzug_geschlossen = 0;
    uint8_t splinemodus = 0;            // 0 control points, 1 through the points

    // ===== Tools: filled-element family =====
    // The outline and hatch come from fuellmodus, the regular polygon's
    // definition from gefuelltes_vieleck_definition, "In Vorder- oder
    // Hintergrund legen" from flaechen_in_hintergrund.
    uint8_t flaechen_transparent = 0;   // "Füllmodus" item "transparent"
    uint8_t transparenzstufe = 10;      // track bar 0..20
    uint8_t splinedefinition = 0;       // area spline: 0 control points, 1 through the points

    // ===== Drawing model: selection state, click and area selection =====
    // The scope switches of the selectability test are auswahl_aktive_unterebene,
    // auswahl_sichtbare_unterebenen (other sub-layers of the current layer),
    // auswahl_sichtbare_ebenen (other layers) and auswahlgrenzen_ausnahme; the
    // lock override is fixierte_waehlbar ("Fixierung temporär deaktivieren");
    // "Hilfslinien auf Ebenen" is hilfslinien_auf_ebenen.
    uint16_t trefferanzahl = 1;         // one more than the entries in trefferliste
    uint8_t umschalt_klick = 0;         // last mouse-down had exactly Shift and the left button

    // ===== Drawing model: edit operations of the selection =====
    uint8_t masszahl_manuell = 0;       // dimension dialog: "manuell positioniert"
    // Transforms and construction operations.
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
    // ===== Picking: pointer tool, selection state and transform preview =====
    uint8_t umschalt_gedrueckt = 0;     // the last left press: Shift alone
    uint8_t strg_gedrueckt = 0;         // ... Ctrl alone (a move copies)
    uint8_t masstext_verschiebbar = 0;
    Trechteck flaechenrahmen;           // box of the selected areas
    float drehwinkel = 360;             // degrees; 360 = no angle set
    double drehpunkt_x = 0, drehpunkt_y = 0;
    double skalierfaktor_x = 1, skalierfaktor_y = 1;
    double fixpunkt_x = 0, fixpunkt_y = 0;
    double verschiebung_x = 0, verschiebung_y = 0;
    double spiegelachse_x1 = 0, spiegelachse_y1 = 0, spiegelachse_x2 = 0, spiegelachse_y2 = 0;
    uint8_t zoommodus = 0;              // zoom window: 1 = centred on the press
    uint8_t nullpunktwerkzeug_start = 0;
    uint8_t polygonauswahl_erweitern = 0;   // the polygon fence adds to the selection
    uint8_t blinken_beenden = 0;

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
    TColor bemassungsfarbe = 0;
    int32_t hilfslinien_anzahl = 1;  // count field of the guide-line bar
    int32_t konstruktion_anzahl = 1; // count field of the construction bar
    int32_t teilstueckanzahl = 2;    // "Teilstücke:" of the segment tool
    uint8_t verlauf_eckenanzahl = 6; // corners of the gradient tools
    uint8_t werkzeug_aendern = 0;    // editing bar: 0 "Löschen", 1 "Ändern"
    uint8_t verlauf_gegenuhrzeigersinn = 0; // HLS gradients run the other way round the colour circle
    uint8_t verlaufstransparenz = 0;  // gradient tools' transparency bar 0..20
    // ===== Main window: input dispatch, function start and tool palette =====
    // Tool option flags the tool buttons write and the families read.
    uint8_t trimmen_beide = 0;
    uint8_t mehrfach_trimmen = 0;
    uint16_t trimmlinien_anzahl = 0;
    uint8_t kreise_trimmen_beide = 0;
    uint8_t masskette_horizontal = 0, masskette_vertikal = 0;
    // "Ohne Maßlinie" is bemassungseinstellungen.ohne_masslinie: new dimensions take it.
    std::array<uint8_t, 3> messen_merker{};
    // The texture library (file names and pictures, filled from the texture
    // folder at start) and its selected entry; the area tools read it.
    std::vector<QString> texturbibliothek;
    std::vector<QImage> texturbibliothek_bilder;
    int32_t texturauswahl = -1;
    // Pass values that the model's visibility and curve rules read too.
    double zeichenzoom = 0;         // world millimetres per pixel of the pass
    int32_t zielbreite = 0;         // target size in pixels
    int32_t zielhoehe = 0;
    uint8_t druck_nur_auswahl = 0;       // printing the selection only
    uint8_t druckvorgang_aktiv = 0;      // a print job draws
};

extern Tprogrammwerte pw;

} // namespace model
