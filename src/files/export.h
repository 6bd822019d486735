#pragma once
// Exports of the drawing. DXF: an AutoCAD file (R2000, ASCII) through dxflib.
//
// Coordinates are real millimetres: relative to the coordinate origin, y
// upwards, times the scale of the element's layer (the drawing scale when the
// layer has none). Lines stay lines; polygons, splines, Bézier curves and
// gradient areas become polylines (curves flattened); arcs, circles and
// ellipses keep their kind; texts and the lines of flow texts become TEXT.
// Filled and hatched areas are written as their outlines. Every element goes
// to the DXF layer named like its layer; colours are the nearest AutoCAD
// colour plus the exact true colour, dashed styles a dashed line type.
// Dimensions, pictures and metafiles are left out.

#include <QString>
#include <cstdint>

namespace files {

struct Tdxfbericht {
    int64_t geschrieben = 0;   // entities written
    int64_t ausgelassen = 0;   // elements of kinds DXF export leaves out
    int64_t bytes = 0;         // size of the file
};

// Writes the current drawing (current elements only; with export_nur_ebene or
// export_nur_unterebene only those of the current layer or sub-layer) to
// `pfad`. The file is replaced only by a complete one. False, with `fehler`
// holding a German message, when it could not be written.
bool dxf_exportieren(const QString& pfad, QString* fehler = nullptr, Tdxfbericht* bericht = nullptr);

// The current sheet as a placeable Windows metafile: the longer sheet side
// spans 32000 units, the physical size is the sheet's. False, with a German
// message in `fehler`, when the file could not be written.
bool wmf_exportieren(const QString& pfad, QString* fehler = nullptr);

} // namespace files
