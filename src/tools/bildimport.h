#pragma once
// Pictures brought into the drawing from files: raster pictures (through
// Qt's image readers) become raster elements, WMF and EMF files metafile
// elements, placed with their top-left corner on the sheet origin and
// selected afterwards.

#include <QSizeF>
#include <QString>
#include <cstdint>

namespace tools {

struct Tbildimportwerte {
    QString bildverzeichnis;   // initial folder of the picture dialog
};
extern Tbildimportwerte bildimportwerte;

enum class Bildimport {
    eingefuegt,     // one element added and selected
    nichts,         // a file type that imports nothing (".SVG")
    nicht_lesbar,   // message shown, nothing changed
    zu_gross,       // message shown, nothing changed
};

// The filter of the picture dialog.
QString bildimport_filter();

// Estimated memory of a decoded picture beyond which it is refused.
constexpr int64_t bild_speichergrenze = int64_t(256) << 20;

// Millimetres of a picture of w x h pixels without a resolution: 3 pixels
// per millimetre, shrunk to fit a sheet it would not fit on.
QSizeF bildgroesse_ohne_aufloesung(int breite, int hoehe, double blattbreite, double blatthoehe);

// The picture just added at p: shown and selected.
void bild_einfuegen_abschliessen(int32_t p);

// Imports the file; `pfad` is the name the user chose.
Bildimport bild_importieren(const QString& pfad);

} // namespace tools
