#pragma once
// Paths derived from the program file: the settings file and the program's
// own temporary files next to it; and the size of a file by name or pattern.

#include <QString>
#include <cstdint>

namespace platform {

// The program file's path without its extension (when its name has one)
// and with ".ini": for /opt/dralmin/dralmin the file /opt/dralmin/dralmin.ini.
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
