#pragma once
// Drawings of the two foreign formats the program reads (never writes):
// ZKX drawing files and DVG drawing and symbol files.
//
// Reading is all or nothing, as for the native file: a file that turns out
// broken anywhere leaves the drawing in memory exactly as it was and says so
// ("Die gewählte Datei ist defekt und kann nicht verwendet werden.", or
// "Datei enthält keine gültige Zeichnung oder ist defekt!" when the file is
// not of the format at all). The read elements form one undo step.
//
// Not merging, a read replaces the drawing and takes the file's sheet, pens,
// layer names, unit and scale. Merging (pw.zuladen_aktiv) appends the
// elements and keeps the drawing's sheet and settings; a layer the drawing
// has no name for gets the file's.

#include <QByteArray>
#include <QString>

namespace files {

// Sets pw.ladefehler and pw.fehler_gemeldet when the file was refused (the
// message is then already shown). True when the drawing was read.
bool zkx_laden(const QString& dateiname);
bool dvg_laden(const QString& dateiname);

// The same for bytes in memory; `ordner` is the folder picture names of a
// ZKX file are taken relative to (and confined to).
bool zkx_daten_lesen(const QByteArray& daten, const QString& ordner);
bool dvg_daten_lesen(const QByteArray& daten);

// A DVG symbol file ("DESIGN SYMBOL"): its elements are added to the drawing
// selected, with the top left corner of their box at world (0, 0). A file
// that is no symbol file changes nothing and shows nothing (false).
bool dvg_symbol_daten_lesen(const QByteArray& daten);
// Whether the bytes start as a DVG symbol file does.
bool dvg_symboldatei(const QByteArray& daten);

// The number of a DVG text line, whatever the locale: "." and "," both
// stand for the decimal point; anything but one finite number is refused.
bool dvg_zahl_umwandeln(const QByteArray& zeile, double& wert);

// True for the upper-cased extensions read here (".ZKX", ".DVG").
bool fremdzeichnung_endung(const QString& endung_gross);

// Reads a ".ZKX" or ".DVG" file by its extension.
bool fremdzeichnung_laden(const QString& dateiname);

} // namespace files
