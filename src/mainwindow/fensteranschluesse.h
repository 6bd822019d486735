#pragma once
// Services the main window takes from outside: things of later subsystems
// that are not built yet, the ways the program ends and restarts, and the
// file dialogs. Every slot has a working default; tests replace them.

#include <QRect>
#include <QString>
#include <functional>
#include <optional>

class QDialog;

namespace fenster {

struct Tfensterplatzierung {
    int links = 0, oben = 0, breite = 0, hoehe = 0;
    bool sichtbar = false;
};

struct Tfensteranschluesse {
    // Ends the application with an exit code (Application.Terminate).
    std::function<void(int code)> beenden;
    // Starts the program again with the switch "RESET"; false when it could not.
    std::function<bool()> neustart;
    // Save dialog: the chosen path, or empty when cancelled.
    std::function<QString(const QString& titel, const QString& vorschlag)> speicherdialog;
    // Open dialog with the drawing preview: the chosen file, or empty when cancelled.
    std::function<QString(const QString& titel, const QString& filter, const QString& ordner)> oeffnendialog;
    // Picture dialog: the chosen file, or empty when cancelled; the filter
    // index (from 1) goes in as the preset and comes back as chosen.
    std::function<QString(const QString& titel, const QString& filter, const QString& ordner, int& filterindex)>
        bilddialog;
    // Export dialog: the chosen path, or empty when cancelled; the filter
    // index (from 1) goes in as the preset and comes back as chosen.
    std::function<QString(const QString& titel, const QString& vorschlag, const QString& filter, int& filterindex)>
        exportdialog;
    // Import adjustment for an extent of breite x hoehe (mm at factor 1): the
    // chosen factor and layer scale; false when the user cancelled.
    // `faktor` comes in as the proposal (from the file's units) and goes out as chosen.
    std::function<bool(double breite, double hoehe, double& faktor, double& planmass)> importanpassung;
    // Shows the CAD import dialog modally (exec); tests work its controls.
    std::function<int(QDialog& dialog)> caddialog;
    // Cancels the running function (TFenster.clr).
    std::function<void()> clr;
    // Placement of the layer manager window, when it exists.
    std::function<std::optional<Tfensterplatzierung>()> ebenenmanager_platzierung;
    // Runs the autostart macro (the macro editor's run command).
    std::function<void(const QString& datei)> makro_starten;
    // Test seam: called before each stage of the creation handler (1..11)
    // and of the window initialisation (101..105); may throw.
    std::function<void(int stufe)> vor_stufe;
};
Tfensteranschluesse& fensteranschluesse();

} // namespace fenster
