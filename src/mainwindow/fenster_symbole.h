#pragma once
// TFenster and symbols: the "&Symbole" menu's "&Laden..." and the insertion
// of a symbol dragged onto the drawing surface.

#include <QPoint>
#include <QString>
#include <optional>
#include <array>
#include <cstdint>
#include <QDialog>
#include <functional>

class QMimeData;
class TFenster;
class TStueckliste;
class TSymbolinfo;

namespace fenster {

struct Tsymbolbedienung {
    uint8_t symbol_anpassen = 1;      // "Anpassen": bring the symbol to the layer's scale
    uint8_t einfuegepunkt_modus = 1;  // point held at the pointer while a symbol is dragged (1..5)
    float symboldrehwinkel = 0;       // turn after a drag insert, degrees
    QString gewaehltes_symbol;        // catalogue entry pressed last
};
extern Tsymbolbedienung symbolbedienung;

// How the window runs its modal symbol dialogs; tests work their controls.
struct Tsymbolanschluesse {
    std::function<int(QDialog& dialog)> modal = [](QDialog& d) { return d.exec(); };
};
Tsymbolanschluesse& symbolanschluesse();

// The attribute dialog and the bill-of-materials window, created at first use
// and living as long as the window.
TSymbolinfo* symbolinfo_dialog(TFenster& f);
TStueckliste* stueckliste_fenster(TFenster& f);

// The attribute dialog for a symbol file (symbolinfo_datei := datei).
void symbolinfo_zeigen(TFenster& f, const QString& datei);
// The bill of materials shown with the list type `art`.
void stueckliste_zeigen(TFenster& f, int art);

// Builds the symbol catalogue (dock "Detailpanel", shown by "&Katalog...")
// and connects the symbol commands.
void symbol_anschluesse_einrichten(TFenster& f);
void symbolbefehle_verbinden(TFenster& f);

// Lists the symbol files of fensterwerte.symbolverzeichnis that carry a
// catalogue signature, with their previews.
void katalog_auffrischen(TFenster& f);

// "&Laden...": the chosen symbol file is inserted at the reference point or
// the sheet origin. Returns whether a symbol was inserted.
bool symbol_laden_dialog(TFenster& f);

// "&Speichern...": the selection written as a ".DRS" symbol file, with its
// box corner as the symbol's origin. Returns whether it was written.
bool symbol_speichern_dialog(TFenster& f);

// Text another program drops onto the surface: line 1 the symbol file,
// the first character of line 2 the grab point (1..5), the rest after the
// second line break the turn in degrees ("," or "."; 0 when no number).
// Empty unless it names an existing file of a symbol reader's extensions.
struct Tsymboltext {
    QString datei;
    uint8_t modus = 1;
    float winkel = 0;
};
std::optional<Tsymboltext> symboltext_lesen(const QMimeData* daten);
// The dropped symbol inserted at view point `punkt` and held at the pointer.
void symboltext_ablegen(const Tsymboltext& t, QPoint punkt);

// The dragged symbol (fensterwerte.ziehsymbol_datei) inserted as the
// selection, scaled to the layer and held at the pointer by its grab point.
void ziehsymbol_einfuegen();

} // namespace fenster
