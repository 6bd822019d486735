#pragma once
// The bill of materials: counts the symbols inserted into the drawing (named
// groups whose name contains ".DRS" or ".DET"), or all named groups with
// their nesting, or the symbols of one input mask with the mask's attribute
// columns, in the order in which they first occur. `Tstueckliste` is the
// state of the window `TStueckliste` (list types, grid, widths) with its
// handlers; the window shows it, the macro language fills and reads it.

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <vector>

namespace symbole {

struct Tstuecklistenwerte {
    uint8_t stuecklistenart = 0; // list type the window starts with
};
extern Tstuecklistenwerte stuecklistenwerte;

using Tstuecklistenzeile = std::array<QString, 12>;

class Tstueckliste {
public:
    QStringList listenarten;                 // ComboBox1
    int art = -1;                            // its selected item
    std::vector<Tstuecklistenzeile> zeilen{2}; // StringGrid1: row 0 the header, always one empty last row
    int k = 2;                               // columns counted for the widths
    QString status;                          // StatusBar1

    // FormShow: list types from "Mask_List.ini", stuecklistenart selected,
    // headers "Anzahl" and "Dateiname", the type applied and the list filled.
    void anzeigen();
    // ComboBox1Change: headers (and k) for the type, then the rows.
    void art_waehlen(int index);
    // stuecklistefuellen: the rows from the current drawing.
    void fuellen();
    // FormClose: the selected type becomes stuecklistenart.
    void schliessen();

    // Columns 0..11 whose header is not empty.
    bool spalte_benutzt(int spalte) const;
    // FormResize: the widths of columns 0..11 for a grid of client width w.
    std::array<int, 12> spaltenbreiten(int breite) const;
    // Number of entries (rows between header and the empty last row).
    int eintraege() const { return int(zeilen.size()) - 2; }

    // The export texts: every row from the header to the one before the
    // empty last row, the columns in use.
    QString html(const QString& zeichnungsname) const;
    QString csv() const;
    // Writes the list as HTML (`als_html`) or CSV; the extension ".htm" or
    // ".csv" replaces another one or is appended. The file is replaced only
    // when the whole text was written. Returns the path written, empty with
    // `fehler` set when it failed.
    QString exportieren(const QString& pfad, bool als_html, const QString& zeichnungsname, QString* fehler) const;
};

// The extension rule of the export: ".htm"/".csv" in place of another
// extension, appended when there is none, kept in any letter case.
QString exportname(const QString& pfad, bool als_html);

// The one bill-of-materials state, shared by the window and the macro keywords.
Tstueckliste& stueckliste();

} // namespace symbole
