#pragma once
// Symbol attributes and input masks. Every symbol file has ten labelled
// attribute fields; the values live outside the symbol file, in one INI file
// per symbol ("Tisch.DRS.ini", section "Tisch.DRS") in the symbol-information
// folder, and the labels come from input masks: named sets of ten labels,
// each in "MASK_" + name + ".ini", listed in "Mask_List.ini".
//
// `Tsymbolinfo` is the state of the attribute dialog (its labels, value and
// label edits, mask list and mask-name field) with the dialog's handlers as
// functions; the window shows it, the macro language drives it unshown.
// Names that become file names come from outside (a symbol path, a typed or
// macro mask name): a name with a path separator, "..", a control character
// or a colon never becomes a file, so nothing is read or written outside the
// folder.

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>

namespace symbole {

struct Tsymbolinfowerte {
    QString symbolinfo_datei;         // full path of the symbol file the dialog shows
    QString symbolinfo_ordner;        // the symbol-information folder, ending in "/"
    uint8_t symbolinfo_ohne_werte = 0; // while 1, OK writes labels and mask but no values
};
extern Tsymbolinfowerte symbolinfowerte;

// Uses the folder `ordner` and copies into it every file of `vorgaben` (the
// read-only defaults shipped next to the program) that it lacks. The folder
// is made when missing.
void symbolinfo_ordner_einrichten(const QString& ordner, const QString& vorgaben);

// A name that may become part of a file name inside the folder.
bool dateiname_zulaessig(const QString& name);
// The symbol's name as its attribute file and section use it: the file name
// with extension, without folder (also a Windows folder with "\").
QString symbolname(const QString& symbolpfad);
// Path of the symbol's attribute file; empty when the name is not allowed.
QString symboldatei_pfad(const QString& symbolname);
// Path of a mask file; empty when the name is not allowed.
QString maskendatei_pfad(const QString& maske);

// An attribute file that cannot be used: unreadable, binary, or far too
// large. Returns the German message, empty when the file is fine or missing.
QString ini_pruefen(const QString& pfad);

// "Mask_List.ini" in file order ("Anzahl", default 1; keys "1".."n", default
// "Standard"). `fehler` gets the message of a broken list (the list is then
// read as absent).
QStringList maskenliste_lesen(QString* fehler = nullptr);
// The ten labels "l1".."l10" of a mask (empty for a missing or refused mask).
std::array<QString, 10> maskenbeschriftungen(const QString& maske, QString* fehler = nullptr);

// What the bill of materials reads of a per-symbol file: "e1".."e10" (the
// first five default to "N".."P") and "Mask" (default empty).
struct Tsymbolattribute {
    std::array<QString, 10> werte;
    QString maske;
};
Tsymbolattribute symbolattribute_lesen(const QString& symbolname);

// Sorts like the dialog's mask box: case-insensitive, then exact.
void masken_sortieren(QStringList& masken);

class Tsymbolinfo {
public:
    std::array<QString, 10> beschriftungen; // Label1..Label10
    std::array<QString, 10> werte;          // Edit1..Edit10
    std::array<bool, 10> wert_sichtbar{};   // Edit1..Edit10 shown
    std::array<QString, 10> labeleditoren;  // Edit11..Edit20
    QStringList masken;                     // ComboBox3, sorted
    int maske = -1;                         // its selected item, -1 none
    QString maskenname;                     // Edit21
    bool maske_bearbeiten = false;          // "Maske anpassen" pressed: OK and cancel disabled
    QString fehler;                         // message of a broken file met by the last handler

    // FormShow: fills everything for symbolinfo_datei.
    void anzeigen();
    // OK (Button1Click): writes labels, values (unless symbolinfo_ohne_werte)
    // and the mask name into the per-symbol file, all or nothing. False with
    // `fehler` set when it could not be written.
    bool ok();
    // "Maske anpassen" (Button3Click).
    void maske_anpassen();
    // "Maske speichern" (Button5Click): the labels become the mask named by
    // `maskenname`; the mask list is rewritten. False with `fehler` set when
    // the name is refused or a file could not be written.
    bool maske_speichern();
    // ComboBox3Change: the labels of the chosen mask; values stay.
    void maske_waehlen(int index);
    // Edit11Change..Edit20Change after a label edit changed.
    void labeleditor_geaendert(int i);

    // "Maske speichern" is enabled while the mask name is not empty.
    bool speichern_moeglich() const { return !maskenname.isEmpty(); }
    // The row's web button shows while its value begins with "HTTP".
    bool webknopf_sichtbar(int i) const;
    // The dialog may close only while OK is enabled.
    bool darf_schliessen() const { return !maske_bearbeiten; }
    // The mask names equal to `name`, exact (last wins), or -1.
    int maske_finden(const QString& name, Qt::CaseSensitivity cs = Qt::CaseSensitive) const;
};

// The one attribute dialog state, shared by the window and the macro keywords.
Tsymbolinfo& symbolinfo();

} // namespace symbole
