#pragma once
// Line-type tables and the user line patterns: the built-in dash types, the
// older line-type file "Linien.ini" and the line-pattern files (".dlm",
// "standard.dlm" in the program folder). The tables live in model::pw
// (strichmuster_laengen, strichmuster_perioden, linientypnamen,
// linienstilnamen, komplexmuster_*); the renderer reads them.

#include <QString>

namespace files {

// Sets up every line-type table at start-up and when the workspace is shown:
// built-in dash types, defaults of the user types, "Linien.ini", then
// "standard.dlm" (written from the defaults when it is missing). False when
// "Linien.ini" held a list that is no list of numbers (that type kept its
// default pattern; everything else was still loaded).
bool linienmuster_laden();

// Reads "Linien.ini" of the program folder into line types 12 onwards. False
// when the file is missing or its version is not "1.03".
bool linien_ini_lesen();

// Reads a line-pattern file into the pattern tables. False (tables unchanged)
// when the file cannot be opened or its first line is not "DLM"; a damaged
// file keeps what was read before the damage.
bool linienmusterdatei_lesen(const QString& pfad);

// Writes the pattern tables as a line-pattern file (601 lines, Windows-1252,
// CR LF, numbers with the locale's separator). An existing file is replaced
// only when the whole new file was written. False when writing failed, with
// the system's reason in `grund`.
bool linienmusterdatei_schreiben(const QString& pfad, QString* grund = nullptr);

// A file of the folder whose name matches without regard to case; the
// exact path when none does.
QString datei_im_ordner(const QString& ordner, const QString& name);

} // namespace files
