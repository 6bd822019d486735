/*
 * Has a Python script write the drawing in a child process, trying one interpreter after the other
 * until a run ends cleanly and the file exists.
 */
#include "common/detailzeichnung.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include <cstdio>

#ifndef DRALMIN_DETAIL_SKRIPT
#define DRALMIN_DETAIL_SKRIPT ""
#endif

namespace bench {

QString detailzeichnung_schreiben(const QString& pfad)
{
    // A file already at the path is returned unread, so Python runs only when it is absent.
    if (QFileInfo(pfad).isFile()) return pfad;
    const QString skript = QString::fromUtf8(DRALMIN_DETAIL_SKRIPT);
    // The Python on PATH may be another than the system's, which has ezdxf from the distribution.
    for (const QString& python : {QStandardPaths::findExecutable(QStringLiteral("python3")), QStringLiteral("/usr/bin/python3")}) {
        if (python.isEmpty() || !QFileInfo(python).isExecutable()) continue;
        QProcess p;
        p.start(python, {skript, pfad});
        if (p.waitForFinished(120000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0 &&
            QFileInfo(pfad).isFile())
            return pfad;
        // Ends a run that passed the two minutes before the next interpreter gets the same path.
        p.kill();
        p.waitForFinished();
    }
    std::fprintf(stderr, "Detailzeichnung nicht geschrieben: python3 mit ezdxf fehlt (%s)\n", qPrintable(skript));
    return {};
}

} // namespace bench
