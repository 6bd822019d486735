#include "platform/programmpfade.h"

#include "platform/system.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace platform {

namespace {
// Path without the last extension of its file name part.
QString ohne_endung(const QString& pfad)
{
    const int schraeg = pfad.lastIndexOf(QLatin1Char('/'));
    const int punkt = pfad.lastIndexOf(QLatin1Char('.'));
    if (punkt > schraeg + 1) return pfad.left(punkt);
    return pfad;
}
} // namespace

QString programmpfad_mit_endung(const QString& endung) { return ohne_endung(programmdatei()) + endung; }

QString ini_dateiname() { return programmpfad_mit_endung(QStringLiteral(".ini")); }

void temporaere_dateien_loeschen()
{
    QFile::remove(programmpfad_mit_endung(QStringLiteral(".bkp")));
    QFile::remove(ohne_endung(programmdatei()) + QStringLiteral("_1.png"));
}

int64_t dateigroesse_ermitteln(const QString& pfad)
{
    if (pfad.isEmpty()) return -1;
    const QFileInfo info(pfad);
    const QString name = info.fileName();
    if (name.contains(QLatin1Char('*')) || name.contains(QLatin1Char('?'))) {
        QDir ordner = info.dir();
        const QFileInfoList treffer =
            ordner.entryInfoList({name}, QDir::Files | QDir::Dirs | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                 QDir::Name | QDir::IgnoreCase);
        if (treffer.isEmpty()) return -1;
        return treffer.first().isDir() ? 0 : treffer.first().size();
    }
    if (!info.exists()) return -1;
    if (info.isDir()) return 0;
    return info.size();
}

} // namespace platform
