#pragma once
// Writing a whole file so that the target is replaced only by a complete one.

#include <QByteArray>
#include <QString>

namespace platform {

// Writes `daten` beside `pfad` and renames it over the target only when all
// bytes reached the disk; otherwise the old file stays as it was. With
// `direkt_erlaubt` a folder where no file can be created beside the target
// (but the target itself is writable) gets the bytes written in place, by
// datei_direkt_schreiben. `grund` receives the system's reason on failure.
bool datei_sicher_schreiben(const QString& pfad, const QByteArray& daten, bool direkt_erlaubt = false,
                            QString* grund = nullptr);

// Test seam: with a limit of `bytes` (>= 0), datei_sicher_schreiben fails
// as on a full disk once a file would grow beyond it; -1 lifts it.
void sicher_schreiben_platz_setzen(qint64 bytes);

// Overwrites an existing file in place, but only once the whole new content
// is known to fit: the space for a longer content is reserved first. When it
// cannot be, the old file stays untouched and the result is false.
bool datei_direkt_schreiben(const QString& pfad, const QByteArray& daten, QString* grund = nullptr);

// Copies `quelle` to `ziel` (a backup) through a temporary name in the target
// folder: an existing `ziel` is replaced only by a complete copy and stays as
// it was when the copy fails.
bool datei_sicher_kopieren(const QString& quelle, const QString& ziel, QString* grund = nullptr);

} // namespace platform
