/*
 * Runs the plan generator script with python3 as a child process and gives back the path of the
 * DXF file it wrote. The caching function builds a file name from its arguments and calls the
 * writing one only when no such file exists yet. `grund` may be null; the reason is then dropped.
 */
#include "common/gruppierter_plan.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#ifndef DRALMIN_GEN_PLAN_STANDARD
#define DRALMIN_GEN_PLAN_STANDARD ""
#endif

namespace bench {

QString gruppierter_plan_schreiben(const QString& pfad, int n, bool ohne_schraffur, QString* grund)
{
    auto fehlt = [&](const QString& warum) {
        if (grund) *grund = warum;
        return QString();
    };
    QString skript = qEnvironmentVariable("DRALMIN_GEN_PLAN");
    if (skript.isEmpty()) skript = QString::fromUtf8(DRALMIN_GEN_PLAN_STANDARD);
    if (skript.isEmpty() || !QFileInfo(skript).isFile())
        return fehlt(QStringLiteral("Plangenerator nicht gefunden (DRALMIN_GEN_PLAN setzen): ") + skript);
    const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
    if (python.isEmpty()) return fehlt(QStringLiteral("python3 nicht gefunden"));
    QStringList argumente{skript, QString::number(n), pfad};
    if (ohne_schraffur) argumente << QStringLiteral("--no-hatch");
    QProcess p;
    // The script's error output goes to the benchmark's own stderr, where its messages stay
    // visible.
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(python, argumente);
    // Waits at most ten minutes. A zero exit code is not enough, the file must exist too.
    if (!p.waitForFinished(600000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0 ||
        !QFileInfo(pfad).isFile()) {
        // After a timeout the script still runs: it is ended and waited for before p is destroyed.
        p.kill();
        p.waitForFinished();
        return fehlt(QStringLiteral("Plangenerator fehlgeschlagen: ") + skript);
    }
    return pfad;
}

QString gruppierter_plan(const QString& ordner, int n, bool ohne_schraffur, QString* grund)
{
    // For example plan_1000_ohne_schraffur.dxf for n = 1000 without hatches.
    const QString pfad = ordner + QStringLiteral("/plan_%1%2.dxf").arg(n).arg(ohne_schraffur ? "_ohne_schraffur" : "");
    if (QFileInfo(pfad).isFile()) return pfad;
    return gruppierter_plan_schreiben(pfad, n, ohne_schraffur, grund);
}

} // namespace bench
