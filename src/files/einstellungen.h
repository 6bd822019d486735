#pragma once
// The settings file: the program file's path with ".ini", one section per
// concern, each with its own reader and writer. Readers give every key its
// default (an absent file gives all defaults; a value that is no number gives
// the default of that key and the other keys are still read). Writers store
// text at once and report no failure. Values that other subsystems read are
// program-wide (model::pw), values only this unit uses are in dateiwerte
// (files/dateiwerte.h); the option records below are handed to and from the
// dialogs that edit them.
//
// Entry points of the main window: einstellungen_laden() at start-up and
// einstellungen_speichern() at program end.

#include <QString>
#include <cstdint>
#include <optional>
#include <span>

#include "platform/farbe.h"

namespace files {

// Drawing options ("Projektoptionen").
struct TProjektopt {
    int16_t blattbreite = 390;       // mm
    int16_t blatthoehe = 270;
    int8_t einheit = 3;              // 1..8 mm, cm, m, km, Inch, Feet, Yard, Miles
    QString einheitenname = QStringLiteral("m");
    double faktor = 0.001;           // real millimetres to the display unit
    double massstab = 100;           // scale denominator
};

// Fillet, chamfer and blink settings ("Werkzeugeinstellungen").
struct TWerkzeugOpt {
    double abrundungsradius = 5;
    double fasenlaenge = 5;
    bool blinkmodus = false;
    TColor blinkfarbe = 65280;
    bool nuraktive = false;
};

// The default dimension style ("Vermassung").
struct TVermassOpt {
    uint8_t nachkommastellen = 4;    // "&architektengerechte Darstellung": 0..3 decimals, 4 architect, 5..9 in cm
    int8_t masstext_automatisch = 0;
    float masslinienueberstand = 1.5f;
    int8_t masslinienstift = 3;
    int8_t masshilfslinienstift = 3;
    int8_t masslinienstil = 1;
    float masshilfslinienlaenge = 2.5f;
    float masshilfslinienueberstand = 2.5f;
    float begrenzungsgroesse = 1.414f;
    int8_t begrenzungsstift = 3;
    double winkelsymbolgroesse = 20; // "Symbollänge:"
    float texthoehe = 3.5f;
    float toleranzhoehe = 2.5f;      // "tth"
    QString schriftname = QStringLiteral("Arial");
    TColor farbe_editierte_masszahl = 16711871;
    bool editierte_masszahl_drucken = false;
    bool texthoehe_massstabsabhaengig = false;
    double masslinienabstand = 10;   // "Masslinienabstand"
    uint8_t textlage = 0;            // "mtp": 0 above, 1 on, 2 below
    uint8_t schalter = 0;            // "flags", bits as in starteinstellungen_laden
    uint8_t toleranzschalter = 0;    // "tol"
    QString toleranz_oben;           // "tol1"
    QString toleranz_unten;          // "tol2"
    double mlabstand = 10;           // "mlabstand"
    uint8_t begrenzungsart = 0;      // "ende": 0 arrow, 1 oblique, 2 circle, 3 none
    double kotengroesse = 4;         // level mark size
};

// Save options ("Speichern"). "bei Programmende": 1 ask, 2 close without
// saving, every other value saves without asking.
struct TSpeicherOptionen {
    bool automatisch_speichern = true;
    int32_t intervall = 600000;      // ms
    bool sicherheitskopie = true;
    bool autosave_loeschen = false;
    int32_t bei_programmende = 1;
    int32_t dxf_splinemodus = 1;
    bool dxf_schraffur = true;
    bool dxf_hilfslinien = true;
    bool dxf_unsichtbar = true;
    bool autosave_verzeichnis = false;
    QString autosave_pfad;
    bool bogen360 = false;
};

// Defaults of the import adjustment dialog.
struct TImportOpt {
    int32_t einheitindex = 0;
    double einheitfaktor = 1000;
};

// Drawing aids ("Zeichenhilfen").
struct TZeichenhilfenOpt {
    uint8_t koordinaten = 1;
    bool groessenangaben = true;
    bool fadenkreuz = true;
    bool nullpunkt_sichtbar = true;
    bool blattrand = true;
    bool heftrand_links = false;
    bool layoutmodus = true;
    double rasterabstand_x = 10;
    double rasterabstand_y = 10;
    double rasterwinkel = 0;
    bool raster_massstabsabhaengig = false;
    bool winkelraster = false;
    double winkelschritt = 15;
    bool immer_benutzen = false;
    bool orthogonal = false;
    bool laengenraster = false;
    bool fangen_aktiv = true;
    int8_t fangradius = 5;           // pixels
    bool fangen_afap = true;
    bool fangen_sfap = true;
    bool fangen_sfsp = true;
    bool auswahl[5] = {true, true, false, true, false}; // "a1".."a5"
    bool editierte_vermassung = true;
    bool gruppen = true;
    bool projektdaten = false;
    TColor primaerfarbe = 0;
    TColor sekundaerfarbe = 16581375;
    bool refpoint = true;
};

// Guide lines ("Hilfslinien").
struct THilfslinienOpt {
    int32_t art = 5;
    bool verschiebbar = true;
    TColor farbe = 0;
    double teilung = 50;
    double winkel = 45;
};

// Freehand lines ("FreihandLinien").
struct TFreihandOpt {
    double ueberstand_relativ = 10;  // overhang = line length / value
    double ueberstand_absolut = 3;   // mm
    double auslenkung = 8;           // deflections per line
    double faktor = 3;
    bool relativ = false;            // the overhang is relative
    bool beschleunigt = true;        // accelerated screen display
};

// Layer activation dialog ("Ebene aktivieren").
struct TEbeneAktivierenOpt {
    int32_t objekttransfer = 0;      // 0 active sub-layer, 1 sub-layers of the same name, 2 no transfer
    bool anpassen = true;
    bool kopieren = true;
};

// Module state of the settings code.
struct Teinstellungszustand {
    TProjektopt projektoptionen;     // as last read or written
    TSpeicherOptionen speicheroptionen;
    TImportOpt importoptionen;
    TFreihandOpt freihandoptionen;
    TEbeneAktivierenOpt ebene_aktivieren;
    std::optional<QString> ini_pfad; // test seam: a path in place of the program's
    uint8_t schreibfehler_gemeldet = 0; // a failed write of the settings was reported
};
extern Teinstellungszustand einstellungen;

// Path of the settings file: in the user's configuration folder, named after
// the program file without its extension + ".ini".
QString ini_dateiname();
// Tests point the settings at another file; an empty text makes every routine fail.
void ini_dateiname_ersetzen(std::optional<QString> pfad);

// "Projektoptionen" and "Druckereinstellungen" (printer name into pw.aktiver_drucker).
bool ini_projektoptionen_lesen(TProjektopt& opt);
bool ini_projektoptionen_schreiben(const TProjektopt& opt);
bool ini_aktiver_drucker_schreiben(const QString& name);
// "Stiftbreiten" and "Stifte"; tables 0..n.
bool ini_stifte_lesen(std::span<int32_t> breiten, int n, uint8_t& normstifte, std::span<TColor> farben);
bool ini_stiftbreiten_schreiben(std::span<const int32_t> breiten, int n, bool normstifte, std::span<const TColor> farben);
// The buttons as "Button0".., then section "Stifte".
bool ini_buttons_stifte_schreiben(const QString& abschnitt, std::span<const uint8_t> knoepfe);
bool ini_werkzeugeinstellungen_lesen(TWerkzeugOpt& opt);
bool ini_werkzeugeinstellungen_schreiben(const TWerkzeugOpt& opt);

// "Vermassung".
bool ini_vermassung_lesen(TVermassOpt& opt);
bool ini_vermassung_schreiben(const TVermassOpt& opt);
// The same section in another file (dimension profiles). The writer reports
// nothing itself: false when the file could not be written, with the
// system's reason in `grund`.
bool vermassung_lesen(const QString& pfad, TVermassOpt& opt);
bool vermassung_schreiben(const QString& pfad, const TVermassOpt& opt, QString* grund = nullptr);
// Buttons (default up), then "Texteinstellungen" and three "Vermassung" keys.
bool ini_buttons_texte_lesen(const QString& abschnitt, std::span<uint8_t> knoepfe);
// Buttons, "Texteinstellungen", "Symbolkatalog", "Gruppen", four "Vermassung"
// keys, "Drucken", "Zoom", "Schutz" and four "Projektoptionen" keys.
bool ini_buttons_texte_schreiben(const QString& abschnitt, std::span<const uint8_t> knoepfe);
// Buttons, default down.
bool ini_buttons_lesen(const QString& abschnitt, std::span<uint8_t> knoepfe);

// "Dateien": recent files "Datei0"...
bool ini_dateien_lesen(std::span<QString> dateien);
bool ini_dateien_schreiben(std::span<const QString> dateien);
// "Standardpfade" into and from the folder variables of pw ("Importfilter" too).
bool ini_standardpfade_lesen();
bool ini_standardpfade_schreiben();
// "Speichern", "PLA-Export" and "Drucken".
bool ini_speichern_lesen(TSpeicherOptionen& opt);
// "Drucken" as the print settings dialog stores it.
bool ini_drucken_schreiben();
bool ini_importanpassung_lesen(TImportOpt& opt);
bool ini_importanpassung_schreiben(const TImportOpt& opt);

// "Zeichenhilfen" and "Updates".
bool ini_zeichenhilfen_lesen(TZeichenhilfenOpt& opt);
bool ini_zeichenhilfen_schreiben(const TZeichenhilfenOpt& opt);
bool ini_hilfslinien_lesen(THilfslinienOpt& opt);
bool ini_hilfslinien_schreiben(const THilfslinienOpt& opt);
// "Graueinstellungen" and the four panel values of "Hilfslinien".
bool ini_graueinstellungen_lesen(bool& planteile, bool& folien);
bool ini_graueinstellungen_schreiben(bool planteile, bool folien);
bool ini_undoschritte_schreiben(int undotiefe);
bool ini_freihandlinien_lesen(TFreihandOpt& opt);
bool ini_freihandlinien_schreiben(const TFreihandOpt& opt);
bool ini_clipboard_lesen();
bool ini_darstellung_lesen();
bool ini_mehrfachlinien_lesen();
bool ini_ebene_aktivieren_lesen(TEbeneAktivierenOpt& opt);
bool ini_ebene_aktivieren_schreiben(const TEbeneAktivierenOpt& opt);

// The current dimension settings as a record, and a record into them ("flags"
// and "tol" split into their switches; "mlabstand" gives the line spacing).
TVermassOpt vermassung_aus_einstellungen();
void vermassung_in_einstellungen(const TVermassOpt& v);

// Start-up settings loader: reads the sections of the start-up in their order
// and distributes the values into pw.
void starteinstellungen_laden();
// "Architektur" at program end.
void architektureinstellungen_speichern();
// "Speichern" into the autosave values; false (after the message) when no
// settings file name is set: the program must end.
bool speicheroptionen_laden();

// Start-up: every section the program reads when it starts (start-up loader,
// the settings part of the window initialisation, line types and patterns).
// False when no settings file name is set; the message has been shown and the
// program must end.
bool einstellungen_laden();
// Program end: every section written when the program ends, in its order.
void einstellungen_speichern();

} // namespace files
