#pragma once
// What the edit and selection commands of the main window ask of the user,
// as replaceable calls so tests can answer them.

#include <QString>
#include <functional>

class QDialog;

namespace fenster {

struct Tbearbeitungsanschluesse {
    // The one-value input dialog (TEingabefenster): caption, prompt, unit,
    // range and the text shown first; returns the value, 0 when cancelled.
    std::function<double(const QString& titel, const QString& text, const QString& einheit, double minimum,
                         double maximum, const QString& vorgabe)>
        zahl_abfragen;
    // Runs a modal dialog of these commands (the group-name question) and
    // returns its result.
    std::function<int(QDialog& dialog)> dialog_ausfuehren;
};

Tbearbeitungsanschluesse& bearbeitungsanschluesse();

} // namespace fenster
