#pragma once
// The drawing information ("Zeichnungsinformationen"): 58 placeholder
// variables in a table of three text columns (0 name, 1 value, 2 meaning).
// Rows 0..46 belong to the drawing and travel in its file; the others are
// kept current by the layer lists or computed when a text is drawn. A text
// element whose whole text is a variable name shows the variable's value.
//
// The table is the storage of the dialog TProjektdaten; the dialog itself
// (a form) works on Tprojektdaten_felder through projektdaten_felder_fuellen
// and projektdaten_felder_uebernehmen.

#include <QString>
#include <array>
#include <cstdint>

namespace model {

constexpr int projektdaten_zeilen = 58;        // rows 0..57
constexpr int projektdaten_gespeichert = 47;   // rows 0..46 are stored in the file
constexpr int projektdaten_alt = 35;           // older files hold rows 0..34

// Row numbers used by name elsewhere.
enum Tprojektdatenzeile : int {
    pd_projektdatum = 10,
    pd_projektdateiname = 11,
    pd_dateiname = 28,
    pd_geschossname = 29,
    pd_massstab = 30,
    pd_freitext = 31,
    pd_qdversion = 32,
    pd_letzte_aenderung_benutzer = 33,
    pd_letzte_aenderung_datum = 34,
    pd_ebenennummer = 47,
    pd_unterebenennummer = 48,
    pd_xkoordinate = 49,
    pd_ykoordinate = 50,
    pd_koordinaten = 51,
    pd_blattname = 52,
    pd_zeichnungsmassstab = 53,
    pd_unterebenenname = 54,
    pd_objektebenenname = 55,
    pd_objektunterebenenname = 56,
    pd_objektebenenmassstab = 57,
};

struct Tprojektdaten {
    Tprojektdaten(); // names and meanings filled, values empty but row 32 (the macro version)
    // [row][column]; column 0 name, 1 value, 2 meaning.
    std::array<std::array<QString, 3>, projektdaten_zeilen> tabelle;
};

extern Tprojektdaten projektdaten;

// The version of the macro language shown by "$QDVersion".
inline const QString makroversion = QStringLiteral("11.0");

// TProjektdaten.init: names and meanings of all rows, the macro version into row 32.
void projektdaten_init();
// TProjektdaten.clear: empties the values of rows 0..46.
void projektdaten_leeren();

// Column 1 of a row ("" for a row outside 0..57).
QString projektdaten_wert(int zeile);
void projektdaten_wert_setzen(int zeile, const QString& wert);
QString projektdaten_name(int zeile);
QString projektdaten_bedeutung(int zeile);

// Row whose name equals the text exactly, or -1.
int platzhalter_zeile(const QString& text);

// Today's date as dd.mm.yyyy (the clock seam of platform::system is not a
// calendar; tests compare with QDate::currentDate()).
QString heutiges_datum();

// "M 1:" and a scale in the shortest general form with the locale separator.
QString massstabstext(double massstab);

// The value a text naming row `zeile` shows when the placeholders are drawn:
// the live rows computed now, all others column 1. `ebene`, `unterebene`
// are those of the text element; (x, y) its position in world units.
QString platzhalter_wert(int zeile, uint8_t ebene, uint8_t unterebene, double x, double y);

// The x and y texts of rows 49..51 for a world position: relative to the
// coordinate origin, turned by the coordinate rotation, scaled by the
// current layer's scale and the unit factor, y counted upwards; metric with a
// point and the dimension decimals (architect style 4 gives 2), imperial as
// fractions unless decimals are asked for.
void platzhalter_koordinaten(double x, double y, QString& xtext, QString& ytext);

// ---- The dialog's logic (the form only moves texts in and out) ----

struct Tprojektdaten_felder {
    // Indexed like the dialog: edit[1..28] (memos included), anrede[1..6]
    // (the "Anrede:" combo boxes), datum[1..4] (the four change dates, display only),
    // erstellt_am and dateiname (display only).
    std::array<QString, 29> edit;
    std::array<QString, 7> anrede{QString(),           QStringLiteral("Frau"), QStringLiteral("Frau"),
                                  QStringLiteral("Frau"), QStringLiteral("Frau"), QStringLiteral("Frau"),
                                  QStringLiteral("Frau")};
    std::array<QString, 5> datum;
    QString erstellt_am;
    QString dateiname;
    // Fixed name fields (disabled, silver, bold): edit 17 and the change names 25..28.
    std::array<bool, 29> fest{};
    // Groups "2. Änderung" .. "4. Änderung" visible (index 2..4).
    std::array<bool, 5> aenderung_sichtbar{};
};

// The show event: fields from column 1, today's date into row 34, fixed name
// fields and the change groups opened one after the other.
void projektdaten_felder_fuellen(Tprojektdaten_felder& f);
// "&OK": fields back into rows 0..9 and 12..27, rows 28..34 to their own
// names, the changes dated once, the titles always taken.
void projektdaten_felder_uebernehmen(const Tprojektdaten_felder& f);

} // namespace model
