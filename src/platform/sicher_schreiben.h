#pragma once
// Writing a whole file so that the target is replaced only by a complete one.

#include <QByteArray>
#include <QString>

namespace platform {

// Writes `daten` beside `pfad` and renames it over the target only when all
// bytes reached the disk; otherwise the old file stays as it was. With
// `direkt_erlaubt` a folder where no file can be created beside the target
// (but the target itself is writable) gets the bytes written in place.
// `grund` receives the system's reason on failure.
bool datei_sicher_schreiben(const QString& pfad, const QByteArray& daten, bool direkt_erlaubt = false,
                            QString* grund = nullptr);

} // namespace platform
