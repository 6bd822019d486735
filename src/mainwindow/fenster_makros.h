#pragma once
// TFenster and macros: the "&Makros" menu (editor, running a macro file, the
// autostart macro, up to five user menus with submenus of macro entries),
// the macro editor window, and the run's hooks into the main window.

#include <QString>
#include <functional>

class TFenster;
class TMakroeditor;

namespace fenster {

struct Tmakromenueanschluesse {
    // OpenDialog1 ("Makro einbinden", "Makros (*.mak)") in that folder with a
    // proposed file: the chosen file, or empty.
    std::function<QString(const QString& ordner, const QString& vorschlag)> makrodatei_waehlen;
};
Tmakromenueanschluesse& makromenueanschluesse();

// The editor window of the main window, created at first use.
TMakroeditor* makroeditor(TFenster& f);

// Runs a token-list file from the main window (shared end of "Makro
// ausführen...", the user menu entries and the autostart macro); a name
// without a folder is taken from the user's macro folder, else the program folder.
void makrodatei_ausfuehren(TFenster& f, const QString& datei, bool panel_zeigen);

} // namespace fenster
