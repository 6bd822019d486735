#pragma once
// The file a user names, on a file system that tells letter cases apart.

#include <QString>

namespace platform {

// `pfad` itself when it exists. Otherwise the one file in its folder whose
// name differs from it only in letter case ("probe2.drz" finds
// "probe2.DRZ"). With no such file, or several and none exact, `pfad`
// unchanged: which one was meant is not guessed, and the caller's
// not-found message stands.
QString datei_in_anderer_schreibung(const QString& pfad);

} // namespace platform
