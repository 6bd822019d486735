#pragma once
// The per-user key "Dralmin": window placements, the layer manager's
// placement and the per-installation hatch code, as sections of string
// values. Kept as an INI file in the user's configuration folder. Section and
// value names are case-sensitive: use them exactly as written.

#include <QString>

namespace platform {

QString registry_lesen(const QString& abschnitt, const QString& name, const QString& vorgabe);
void registry_schreiben(const QString& abschnitt, const QString& name, const QString& wert);
// Booleans are stored as "1" / "0"; any non-zero number reads as true, a
// value that is no number gives the default.
bool registry_wahrheitswert_lesen(const QString& abschnitt, const QString& name, bool vorgabe);
void registry_wahrheitswert_schreiben(const QString& abschnitt, const QString& name, bool wert);
bool registry_wert_vorhanden(const QString& abschnitt, const QString& name);

// The file behind the key. Tests point it into their own folder; an empty
// name restores the user's configuration folder.
QString registry_datei();
void registry_datei_ersetzen(const QString& datei);

} // namespace platform
