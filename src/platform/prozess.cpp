#include "platform/prozess.h"

#include <QFile>
#include <cerrno>
#include <csignal>
#include <sys/types.h>

namespace platform {

bool prozess_laeuft(qint64 pid)
{
    if (pid <= 0) return false;
    // Signal 0 only asks whether the process exists; EPERM means it does but is not ours.
    if (::kill(pid_t(pid), 0) != 0 && errno != EPERM) return false;
    // An ended program whose parent has not reaped it yet is a zombie: it has ended.
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly)) return true;
    const QByteArray zeile = stat.readAll();
    const qsizetype klammer = zeile.lastIndexOf(')');
    return !(klammer >= 0 && klammer + 2 < zeile.size() && zeile[klammer + 2] == 'Z');
}

} // namespace platform
