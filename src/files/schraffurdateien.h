#pragma once
// Housekeeping of the own hatch files: tidying their names at start-up,
// moving them to a new installation code, and the names that may not be
// deleted. No existing hatch file is ever replaced or removed by a rename,
// and no file is removed for being short.

#include <QString>

namespace files {

// Hatches shipped as standard ("Windows-Standard" in the name) cannot be
// deleted; the rule goes by the name, wherever it stands in a list.
bool schraffur_geschuetzt(const QString& name);

// Whether the own hatch folder holds a hatch of that name (without code).
bool schraffur_vorhanden(const QString& name);

// Start-up: every hatch file of the own folder gets the cleaned name
// (clrschraffurbezeichnung) and, when it has neither "()" nor the own code,
// "()", the code and ".DSC" appended. A file whose new name is taken keeps
// its old name. Returns how many files were renamed.
int schraffurdateien_aufraeumen();

// Start-up: when the hatch folder holds the old "schraffur.ini" and the
// user agrees, every hatch it names becomes a hatch file (an existing file
// of that name is kept), and the INI file is renamed "schraffur.old".
// Answering No leaves it, so the question comes again. Returns the number
// of hatch files written.
int schraffur_ini_umwandeln();

// Moves the own hatch files (those with "()") from code `alt` to code `neu`;
// a file whose new name is taken stays as it is. Returns the number moved.
int schraffurdateien_umbenennen(const QString& alt, const QString& neu);

} // namespace files
