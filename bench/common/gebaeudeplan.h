#pragma once
// The clustered building plan of the shared plan generator (a Python script
// writing a DXF file: walls, doors, windows and room texts on nine layers in
// 100 m x 100 m), beside the evenly spread plans the benchmarks make
// themselves.

#include <QString>

namespace bench {

// The plan of n entities (`--no-hatch` unless `schraffuren`), written by
// gruppierter_plan into a temporary folder that lives as long as the process;
// gives its path, or an empty string and the reason in `grund` (no python3,
// no script, the script failed).
QString gebaeudeplan_dxf(int n, bool schraffuren, QString& grund);

// Imports the file into an emptied drawing through the DXF reader at the
// factor the import dialog proposes (true size at pw.massstab), after the
// long walls and large rooms of lange_elemente.h (positions 1 to
// lange_elemente_anzahl), on a
// `breite` x `hoehe` view zoomed to fit, nothing selected. False with the
// reason in `grund`.
bool gebaeudeplan_laden(const QString& dxf, int breite, int hoehe, QString& grund);

} // namespace bench
