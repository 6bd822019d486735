#pragma once
// The clustered building plan of the speed goals: walls, doors, windows and
// room texts whose line ends meet at shared corners, as real plans are,
// written by the plan generator script (python3). Its path comes from the
// environment variable DRALMIN_GEN_PLAN, else from the build
// (DRALMIN_GEN_PLAN_STANDARD).

#include <QString>

namespace bench {

// Writes the plan of n entities (with hatches unless `ohne_schraffur`) to
// `pfad`; gives the path, or an empty string with the reason in `grund`
// (no python3, no script, the script failed).
QString gruppierter_plan_schreiben(const QString& pfad, int n, bool ohne_schraffur, QString* grund = nullptr);

// The same plan kept in `ordner` under a name made of n and the hatch flag:
// written on the first call, reused on later ones.
QString gruppierter_plan(const QString& ordner, int n, bool ohne_schraffur, QString* grund = nullptr);

} // namespace bench
