#pragma once
// Macro dialogs: BEGINDIALOG ... ENDDIALOG define a small modal dialog
// control by control; ENDDIALOG shows it through the window's hook and
// writes what the user left into the variables "qdbutton", "qdedit1" ...
// The definition is plain data here; the form builds the widgets from it.

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/farbe.h"

namespace makro {

// Control kinds, each with its own numbering (list boxes and image list
// boxes share one).
enum class Tsteuerart : uint8_t {
    label, button, radiobutton, edit, spinedit, checkbox, image, imagebutton, combobox, listbox, radiogroup,
    anzahl, hilfeknopf = anzahl, imagelistbox
};

// At most this many controls of one kind per dialog.
constexpr int dialog_hoechstzahl = 100;

struct Tsteuerelement {
    Tsteuerart art = Tsteuerart::label;
    int nummer = 0;            // 1.. within its kind; 0 for the help button
    QString text;              // caption, edit text, radio group caption
    QString datei;             // picture or help file, full name
    QString ordner;            // help button: the macro folder the file must lie in
    int x = 0, y = 0;
    int breite = -1, hoehe = -1; // -1: the control's own size
    QStringList eintraege;     // items of lists, radio groups, image list boxes (bitmap files, full names)
    int auswahl = 0;           // selected item, 0-based, -1 none
    bool markiert = false;     // radio button, check box
    double wert = 0, minimum = 0, maximum = 0, schrittweite = 1; // spin edit
    int nachkommastellen = 3;
    int eintragshoehe = 0;     // image list box
    int knopfnummer = 0;       // image list box: ends the dialog as this button when not 0
    bool strecken = false;     // image, image button
};

struct Tdialogdefinition {
    QString titel;
    int breite = 0, hoehe = 0; // client size
    TColor farbe = 0xF0F0F0;
    std::vector<Tsteuerelement> elemente;
};

// What the user left when the dialog closed.
struct Tdialogergebnis {
    bool durch_knopf = false;  // false: closed with the close box, no handler ran
    int knopf = 0;             // "qdbutton"
    int bildknopf = 0;         // "qdimagebutton"
    int radioknopf = 0;        // highest-numbered checked radio button, 0 none
    std::vector<QString> edits;      // by number - 1
    std::vector<double> spinedits;
    std::vector<bool> checks;
    std::vector<int> comboboxen, listboxen, radiogroups; // selected item 1.., 0 none
};

struct Tdialogwerte {
    uint8_t dialogdefinition_offen = 0;
    Tdialogdefinition definition;
    std::array<int, size_t(Tsteuerart::anzahl)> anzahl{}; // controls made per kind
    QString letzte_dialogart;      // which kind SETDEFAULT acts on
    QString hilfedatei;
    uint16_t spinedit_nachkommastellen = 3;
    double spinedit_schrittweite = 1.0;
};
extern Tdialogwerte dialogwerte;

struct Tdialoganschluesse {
    // Builds the dialog, shows it modally and returns the user's choices.
    std::function<Tdialogergebnis(const Tdialogdefinition&)> dialog_zeigen;
    // The main window's macro cancel button, disabled while a dialog is shown.
    std::function<void(bool gesperrt)> abbruchknopf_sperren;
};
Tdialoganschluesse& dialoganschluesse();

// Drops an open definition (error routine, run start).
void dialogdefinition_verwerfen();
// The start values of a fresh run: no definition, spin edits with 3
// decimals and increment 1.
void dialoge_zuruecksetzen();
// Writes the result variables of a dialog ended by a button (qdbuttonClick).
void dialogergebnis_schreiben(const Tdialogergebnis& e);

// The help file of a help button as it may be opened: a document of a help
// type (PDF, HTML, text ...) that lies in the macro's folder, links followed,
// with no execute bit and no second name (hard link).
// The path to open, or empty with the German reason in `grund`: a macro from
// elsewhere must not open a program or a file outside its own folder with
// one click.
QString hilfedatei_pruefen(const QString& ordner, const QString& datei, QString* grund = nullptr);

} // namespace makro
