#include "platform/sicher_schreiben.h"

#include "platform/zustand.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace platform {

namespace {
QString systemgrund(int fehler) { return QString::fromLocal8Bit(std::strerror(fehler)); }
qint64 platz = -1;
[[maybe_unused]] const bool registriert = zustand_registrieren([] { platz = -1; });
} // namespace

void sicher_schreiben_platz_setzen(qint64 bytes) { platz = bytes; }

bool datei_direkt_schreiben(const QString& pfad, const QByteArray& daten, QString* grund)
{
    QFile datei(pfad);
    // Neither truncated nor created: the old bytes stay until the new ones fit.
    if (!QFileInfo(pfad).isFile() || !datei.open(QIODevice::ReadWrite | QIODevice::ExistingOnly)) {
        if (grund) *grund = datei.errorString();
        return false;
    }
    const int fd = datei.handle();
    if (daten.size() > datei.size()) {
        const int r = posix_fallocate(fd, 0, off_t(daten.size()));
        if (r != 0) {
            if (grund) *grund = systemgrund(r);
            return false;
        }
    }
    qsizetype pos = 0;
    while (pos < daten.size()) {
        const ssize_t n = ::pwrite(fd, daten.constData() + pos, size_t(std::min<qsizetype>(daten.size() - pos, 1 << 22)),
                                   off_t(pos));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (grund) *grund = systemgrund(n < 0 ? errno : ENOSPC);
            return false;
        }
        pos += n;
    }
    if (::ftruncate(fd, off_t(daten.size())) != 0 || ::fsync(fd) != 0) {
        if (grund) *grund = systemgrund(errno);
        return false;
    }
    return true;
}

bool datei_sicher_kopieren(const QString& quelle, const QString& ziel, QString* grund)
{
    QFile q(quelle);
    QSaveFile z(ziel);
    z.setDirectWriteFallback(false);
    if (!q.open(QIODevice::ReadOnly) || !z.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        if (grund) *grund = q.isOpen() ? z.errorString() : q.errorString();
        return false;
    }
    // In pieces: a drawing with pictures may be large.
    bool ok = true;
    while (ok && !q.atEnd()) {
        const QByteArray stueck = q.read(1 << 22);
        ok = q.error() == QFileDevice::NoError && !stueck.isEmpty() && z.write(stueck) == stueck.size();
    }
    ok = ok && z.flush() && z.error() == QFileDevice::NoError && z.size() == q.size() && z.commit();
    if (!ok) {
        if (grund) *grund = q.error() != QFileDevice::NoError ? q.errorString() : z.errorString();
        z.cancelWriting();
    }
    return ok;
}

bool datei_sicher_schreiben(const QString& pfad, const QByteArray& daten, bool direkt_erlaubt, QString* grund)
{
    QSaveFile datei(pfad);
    // Qt's own in-place fallback truncates first; ours keeps the old file
    // when the new one might not fit.
    datei.setDirectWriteFallback(false);
    // Unbuffered, so that a short write (a full disk) is seen here: a buffered
    // QSaveFile commits even after its final flush failed.
    if (!datei.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        if (direkt_erlaubt && QFileInfo(pfad).isFile()) return datei_direkt_schreiben(pfad, daten, grund);
        if (grund) *grund = datei.errorString();
        return false;
    }
    qsizetype pos = 0;
    bool voll = false;
    while (pos < daten.size()) {
        qsizetype stueck = std::min<qsizetype>(daten.size() - pos, 1 << 22);
        if (platz >= 0 && pos + stueck > platz) {
            stueck = qsizetype(std::max<qint64>(platz - pos, 0));
            voll = true;
        }
        const qint64 n = stueck > 0 ? datei.write(daten.constData() + pos, stueck) : 0;
        if (n <= 0) break;
        pos += n;
    }
    if (voll) {
        if (grund) *grund = systemgrund(ENOSPC);
        datei.cancelWriting();
        return false;
    }
    bool geschrieben = false;
    if (pos == daten.size() && datei.flush() && datei.error() == QFileDevice::NoError && datei.size() == daten.size())
        geschrieben = datei.commit();
    if (!geschrieben) {
        if (grund) *grund = datei.errorString();
        datei.cancelWriting();
    }
    return geschrieben;
}

} // namespace platform
