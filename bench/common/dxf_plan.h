#pragma once
// The generated DXF plan of the import benchmarks.

#include <QString>

namespace bench {

// Writes a DXF file of n entities (lines, arcs, polylines and texts in equal
// parts, a dense plan of 10-unit cells, 1000 to a row, on ten layers);
// gives the path, or an empty string when it could not be written.
QString dxf_plan_schreiben(const QString& pfad, int n);

// Makes the drawing file DRALMIN_ZEICHNUNG of the DXF plan DRALMIN_DXF, on
// an A3 sheet at 1:100 (a child task of the window benchmarks); 0 on success.
// With DRALMIN_LANGE_ELEMENTE=1 the long walls and large rooms of
// lange_elemente.h come first, at positions 1 to lange_elemente_anzahl.
int plan_zeichnung_erzeugen();

} // namespace bench
