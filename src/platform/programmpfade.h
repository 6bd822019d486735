#pragma once
// Paths derived from the program file: the settings file and the program's
// own temporary files; the user's configuration folder; and the size of a
// file by name or pattern.

#include <QString>
#include <QStringList>
#include <cstdint>

namespace platform {

// The user's configuration folder (XDG, the application's config location),
// ending in "/". Every file the program writes for the user lives there: an
// installed program cannot write its own folder.
QString konfigurationsordner();
// Tests put the folder elsewhere; an empty text restores the real one.
void konfigurationsordner_ersetzen(const QString& ordner);

// The user's data folder (XDG, the application's data location), ending in
// "/". Tests put it elsewhere; an empty text restores the real one.
QString datenordner();
void datenordner_ersetzen(const QString& ordner);

// The user's macro folder, "Makros/" in the data folder: sources, compiled
// macros, their backups and the editor's autosaves. When it does not exist
// yet (the first start) it is created and the macros an installation ships in
// "Makros/" next to the program are copied in, subfolders included.
QString benutzermakroordner();
// The folder of the shipped macros: "Makros/" in the program folder.
QString mitgelieferte_makros();

// The user's hatch folder, "Schraffuren/" in the data folder: the hatch
// definitions the hatch dialog writes and the drawings bring along. The
// first start fills it with the definitions shipped with the program and
// with those an earlier version kept in the program folder itself.
QString benutzerschraffurordner();
// The shipped hatch definitions: "Schraffuren/" in the program folder, or
// "share/dralmin/Schraffuren/" beside an installed program's "bin/".
QString mitgelieferte_schraffuren();

// The files an installation may ship next to the program as defaults; each
// one the configuration folder lacks is copied there (the first start).
QStringList vorgabedateien();
void vorgaben_uebernehmen();

// The settings file in the configuration folder, named after the program
// file without its extension: for /opt/dralmin/dralmin, "dralmin.ini".
QString ini_dateiname();

// The program path with its last extension replaced by `endung` (".bkp"),
// or appended when the file name has none. Dots in folder names never count.
QString programmpfad_mit_endung(const QString& endung);

// Deletes the program's own temporary files beside the program file: the
// ".bkp" file and the picture "<program name>_1.png". Missing files are fine.
void temporaere_dateien_loeschen();

// Size of the file in bytes; with "*" or "?" in the name, the size of the
// first match; a folder gives 0; -1 when nothing matches.
int64_t dateigroesse_ermitteln(const QString& pfad);

} // namespace platform
