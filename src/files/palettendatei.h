#pragma once
// The colour palette file (".drp"): length byte 5, "KUPAL", two free bytes,
// the number of colours and the colours as 32-bit TColor values. A file as
// written holds all 45 palette entries (189 bytes).

#include <QByteArray>
#include <QString>

namespace files {

// The palette model::pw.farbpalette as the bytes of a palette file.
QByteArray palette_als_datei();

// Reads the palette bytes into model::pw.farbpalette. A count above 45 is
// taken as 45 (the rest of the file is ignored); entries above the count, and
// those a file cut short does not hold whole, keep their colours. False, with
// the palette untouched, when the bytes are no palette.
bool palette_aus_datei(const QByteArray& daten);

// Loads a palette file; a file that cannot be read or is no palette shows
// "Die gewählte Datei ist keine gültige Farbpalette." and changes nothing.
bool palettendatei_lesen(const QString& pfad);

// Writes the palette file; the old file is replaced only by a complete one.
// A failure is reported to the user and returns false.
bool palettendatei_schreiben(const QString& pfad);

} // namespace files
