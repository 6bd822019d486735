/*
 * Lists the folder and compares entry names without regard to case, after passing straight back a
 * path that exists or gives nothing to search for.
 */
#include "platform/dateiname.h"

#include <QDir>
#include <QFileInfo>

namespace platform {

QString datei_in_anderer_schreibung(const QString& pfad)
{
    if (pfad.isEmpty() || QFileInfo::exists(pfad)) return pfad;
    const QFileInfo info(pfad);
    const QString gesucht = info.fileName();
    if (gesucht.isEmpty()) return pfad;
    const QDir ordner = info.dir();
    if (!ordner.exists()) return pfad;
    QString gefunden;
    const QStringList eintraege = ordner.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::NoSort);
    for (const QString& e : eintraege) {
        if (e.compare(gesucht, Qt::CaseInsensitive) != 0) continue;
        // A second match ends the search: with "a.TXT" and "A.txt" present, "a.txt" goes back as
        // given.
        if (!gefunden.isEmpty()) return pfad;
        gefunden = e;
    }
    // The folder as the caller wrote it.
    return gefunden.isEmpty() ? pfad : pfad.left(pfad.size() - gesucht.size()) + gefunden;
}

} // namespace platform
