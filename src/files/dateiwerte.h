#pragma once
// Settings values only the file unit reads and writes: the settings file's
// keys no other unit uses yet, the start values of the start-up loader and the
// names of the line types and patterns. One instance, reset with every
// registered state block; a drawing that fails to read puts it back as it was.

#include <QString>
#include <array>
#include <cstdint>

#include "platform/farbe.h"

namespace files {

struct Tdateiwerte {
    // ===== Pens and styles of the architecture tools ("Stifte") =====
    uint8_t normstifte = 1;
    int8_t wandstift = 3;
    int8_t tuerstift = 3;
    int8_t fensterstift = 3;
    int8_t nischenstift = 3;
    int16_t nischenstil = 1;
    int16_t wandstil = 1;
    int8_t bruestungsstift = 3;
    int8_t tuerbogenstift = 0;
    int16_t tuerstil = 1;
    int16_t fensterstil = 1;
    TColor wandhintergrundfarbe = 16776960;
    uint8_t wandhintergrund = 0;

    // ===== Editing tools ("Werkzeugeinstellungen") =====
    uint8_t blinkmodus = 0;         // the selection blinks
    TColor blinkfarbe = 65280;

    // ===== Dimension values ("Vermassung") =====
    int8_t masstext_automatisch = 0;
    double masslinien_stiftbreite = 0.35;
    double masslinien_stiftnummer = 0.35;
    uint8_t mehrfachbemassung_schalter = 0;

    // ===== Drawing aids ("Zeichenhilfen", "Updates") =====
    uint8_t raster_massstabsabhaengig = 0;
    uint8_t updates_automatisch = 1;

    // ===== Start values set by the start-up loader =====
    uint8_t nachfang_sperre = 1;
    uint8_t panelanordnung = 1;
    uint8_t linien_trimmodus = 0;
    uint8_t kreise_trimmodus = 0;
    std::array<int32_t, 9> normschrifthoehen{}; // 1..8, mm * 10000
    uint8_t einfache_vorschau_bild = 0;
    uint8_t drehpunktmodus = 0;
    uint8_t blinkphase = 0;
    int32_t texteditor_prozentwert = 100;

    // ===== Guide lines ("Hilfslinien"), display modes ("Clipboard") =====
    uint8_t clipboardexport = 0;

    // ===== Printing ("Drucken", "Druckereinstellungen") =====
    uint8_t druckmethode = 0;         // 0 automatic, 1 printer driver rasters, 2 program rasters
    uint8_t druck_segmentgroesse = 1; // 0 = 256, 1 = 64, 2 = 8 MByte
    uint8_t druck_stretch0 = 0;
    uint8_t druck_stretch1 = 0;
    uint8_t pdf_optimieren = 0;

    // ===== Saving ("Speichern", "PLA-Export") =====
    uint8_t autosave_aktiv = 1;
    int32_t autosave_intervall = 600000; // ms
    uint8_t pla_export_sichtbar = 0;  // export item "Plan..." shown

    // ===== Default folders ("Standardpfade"), "/"-separated =====
    QString importordner;
    QString bitmapordner;
    QString symbolordner;
    std::array<QString, 6> bibliotheksordner;       // 1..5
    std::array<QString, 6> texturbibliotheksordner; // 1..5
    QString makroquellordner;
    int32_t importfilter = 1;         // filter index of the picture-import dialog
    // Recent files that still existed at start-up, packed to the front (the
    // ring itself is model::pw.letzte_dateien).
    std::array<QString, 6> dateiliste_geprueft;

    // ===== Architecture panel ("Architektur"), millimetres =====
    double wandstaerke = 365;
    double tuerbreite = 1010;
    double fensterbreite = 1260;
    uint8_t wand_schraffiert = 1;     // radio button "schraffiert"

    // ===== Main-window controls restored from the settings =====
    uint8_t symbolkatalog_sichtbar = 0;
    uint8_t gruppen_mit_namen = 0;
    uint8_t schutz_beachten = 0;

    // ===== Default text settings ("Texteinstellungen") =====
    QString zeilenbreite = QStringLiteral("150");
    QString zeilenabstand = QStringLiteral("100");
    QString absatzformat = QStringLiteral("4");
    int32_t editorzoom = 5;
    TColor textfarbe1 = 0;
    TColor textfarbe2 = 0;

    // ===== Line types and user line patterns =====
    std::array<QString, 41> linienstilnamen;         // 1..20 complex, 21..40 simple patterns
    std::array<QString, 21> linientypnamen;          // 1..20: names of line types 12..31
    uint8_t linien_ini_vorhanden = 0;
};

extern Tdateiwerte dateiwerte;

} // namespace files
