#pragma once
// Symbol and detail files (".DRS", ".DET", ".TMP", ".SY1", ".SY2"): a finished
// piece of drawing inserted into the current drawing as a whole. The program
// reads all of them and writes ".DRS" files of the selection.
//
// An insert is one undo step; every new element (group markers included) is
// selected and stored at the file's own world coordinates: placing and
// scaling the symbol is the caller's work. A file insert is one group, so
// that the symbol is picked, moved and counted as one: the file's own when
// its records make exactly one group, else one named after the file (as
// "Tisch.DRS", which the bill of materials counts). A file that is broken anywhere
// (a count or length beyond the data, a record cut off, a picture that is
// no picture) changes nothing and is named to the user.

#include <QByteArray>
#include <QImage>
#include <QString>
#include <array>
#include <cstdint>

#include "platform/farbe.h"

namespace files {

// What lives on between inserts, and what an insert leaves for its caller.
struct Tsymbolwerte {
    double alter_ebenenmassstab = 100; // scale denominator of the file read last
    int32_t aktuelles_objekt = 0;      // first new position of the last insert, 0 = none
    // Flow-text extras of the last "d" record of this program run.
    TColor fliess_farbe2 = 0;
    uint8_t fliess_code = 0, fliess_richtung = 0, fliess_tiefe = 0, fliess_abstand = 0;
};
extern Tsymbolwerte symbolwerte;

// Extensions the symbol reader takes (upper case, with the dot).
bool symbolendung(const QString& dateiname);

// The largest symbol file of any type (".DRS" ... ".SYM", ".WMF") read: a
// symbol is a piece of a drawing, and a larger file is refused unread.
constexpr qint64 symboldatei_hoechstgroesse = qint64(256) << 20;
// The whole file for a symbol reader, through the checked open. False with a
// message that names the cause: missing, no ordinary file, no permission,
// larger than symboldatei_hoechstgroesse, not enough memory, a read error.
bool symboldatei_bytes_lesen(const QString& dateiname, QByteArray& daten);

// Inserts the symbol file. True when the file was read (even when it held no
// element); false when it could not be read, had a foreign signature or was
// broken: then the drawing is as it was and the user was told why.
bool symboldatei_laden(const QString& dateiname);
// The same for bytes in memory; `endung` as ".DRS" chooses the signature field.
// With a `gruppenname` the elements not already one group are bracketed in
// a group of that name.
bool symboldaten_laden(const QByteArray& daten, const QString& endung, const QString& gruppenname = {});

// The selected elements as a "Dralmin850Sym" symbol file: the corner of the
// selection box becomes the symbol's origin, a 64 x 64 preview of the box
// heads it for the catalogue, pens and line patterns go through the file's
// tables, textures as PNG records before their first use. An element that
// cannot be written (a picture or metafile without data) is left out and
// counted in `ausgelassen`; a texture the reader would not take (not 8..1024
// pixels wide) leaves its area without texture.
QByteArray symboldaten_erzeugen(int* ausgelassen = nullptr);
// Writes it to the file (replaced only by a complete one). False when there
// is no selection or the file could not be written (`grund` says why).
bool symboldatei_speichern(const QString& dateiname, int* ausgelassen = nullptr, QString* grund = nullptr);

// The pen (1..24) whose width lies nearest to `breite_mm`; the first of equal
// distances wins; a width of 0 gives pen 0.
uint8_t stiftbreite_index_ermitteln(double breite_mm);

// The file's 20 simple line patterns (12 cells each) onto the program's
// current ones: entry j (1..20) is the matching user pattern, 0 for none.
using Tlinienmuster = std::array<std::array<uint8_t, 12>, 20>;
std::array<uint8_t, 21> linienmusterzuordnung_berechnen(const Tlinienmuster& datei);

// ---- Catalogue ----

// The preview picture of a catalogue file (".DRS", ".DET", ".SY1" with one of
// the catalogue's signatures), a white one when its preview is empty or no
// picture; null when the file is not listed.
QImage symbolvorschau_lesen(const QString& pfad);
// A file of the program's own symbol format (".DRS", ".DET", ".SY1" in any
// case): it carries a preview and the scale it was drawn at, metafiles and
// foreign symbols do not.
bool eigene_symboldatei(const QString& pfad);
// A catalogue entry's label: the file name without folder and extension,
// shortened to 6 + ".." + 5 characters when longer than 13.
QString symbolbeschriftung(const QString& pfad);

} // namespace files
