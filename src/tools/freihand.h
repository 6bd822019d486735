#pragma once
// The freehand line options ("Freihandlinien"): the dialog's field texts,
// its committed copy, and the values the renderer draws freehand lines with
// (pw.freihand_*). The dialog (forms/freihand_form.h) shows and edits the
// fields; everything else happens here, headless.

#include <QString>

namespace tools {

struct Tfreihandfelder {
    QString ueb_val = QStringLiteral("10");  // divisor: overhang = length / value
    QString ueb_val2 = QStringLiteral("3");  // overhang in millimetres on paper
    QString ausl_val = QStringLiteral("8");  // deflections per line
    QString faktor_val = QStringLiteral("3");// largest deflection, percent of the length
    int ueberstandsart = 1;                  // 0 relative (divisor), 1 absolute (mm)
    bool beschleunigt = true;                // "Beschleunigte Bildschirmdarstellung"
};

// The live fields (the form writes what the user typed here).
Tfreihandfelder& freihandfelder();

// Program start: the settings section fills the fields and the committed copy.
void freihand_erzeugen();
// Showing the form: the fields from the committed copy (read from the
// settings first if that has not happened yet).
void freihand_zeigen();
// "&OK": writes the section as "als &Standard" does, then commits the fields
// and hands them to the renderer.
void freihand_ok();
// "als &Standard": writes the section "FreihandLinien" from the fields.
void freihand_als_standard();
// The check box: the renderer's accelerated flag at once.
void freihand_beschleunigt_setzen(bool an);

// The field check of the form's exit handler: "," or "." as separator,
// formulas evaluated, clamped to 0..100; a text that is no number becomes "0".
double freihandfeld_pruefen(QString& text);

// Getters; each first checks the field it reads.
double ueberstand_lesen();
double ueberstand_mm_lesen();
double ueberstand_teiler_lesen();
double auslenkungen_lesen();
double auslenkungsfaktor_lesen();
bool ueberstand_relativ();

} // namespace tools
