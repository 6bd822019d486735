#pragma once
// The program's German user-interface texts, looked up by number, and the
// group of texts that several units share, loaded once at start.

#include <QString>

namespace platform {

// The text of a string-table entry; an unknown number gives "".
QString stringtabelle(int nummer);

// Texts loaded at start (systemtexte_laden) and read by many units.
struct Tsystemtexte {
    QString frage_speichern;                  // 60000
    QString frage_objekte_verschieben;        // 60001
    QString druckfrage_anfang;                // 60003
    QString druckfrage_ende;                  // 60004
    QString loeschfrage_anfang;               // 60007
    QString bezeichnung_aktuelle_unterebene;  // 60008
    QString bezeichnung_aktuelle_ebene;       // 60009
    QString loeschfrage_ende;                 // 60010
    QString frage_schraffur_loeschen;         // 60011
    QString menuetext_unterebene_selektieren; // 60031
    QString ebene_vorsilbe;                   // 60042
    QString unterebene_vorsilbe;              // 60043
    QString stift_bezeichnung;                // 60044
    QString haarlinie_bezeichnung;            // 60045
    QString status_laenge;                    // 60048
    QString status_winkel;                    // 60049
    QString status_breite;                    // 60050
    QString status_hoehe;                     // 60051
    QString status_abstand;                   // 60052
    QString status_radius;                    // 60054
    QString status_anfangswinkel;             // 60055
    QString status_endwinkel;                 // 60056
    QString objekte_nachsilbe;                // 60057
    QString fortschritt_oeffnen;              // 60077
    QString fortschritt_speichern;            // 60078
    QString meldung_parallele_linien;         // 60100
    QString meldung_datei_defekt;             // 60103
    QString meldung_datei_fehlt;              // 60105
    QString meldung_programmende;             // 60106
    QString meldung_keine_farbpalette;        // 64004
    // Window captions: a drawing without file, and the first part before " - " + path.
    QString fenstertitel_neu;
    QString fenstertitel;
};

// The loaded texts (empty until systemtexte_laden ran).
const Tsystemtexte& systemtexte();
// Fills every text of Tsystemtexte from the string table.
void systemtexte_laden();

// Program name with version, the caption base.
QString programmtitel();

} // namespace platform
