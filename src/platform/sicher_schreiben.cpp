#include "platform/sicher_schreiben.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace platform {

namespace {
QString systemgrund(int fehler) { return QString::fromLocal8Bit(std::strerror(fehler)); }
// A user's "plan.drz.backup" or "plan.drz.Sicher" is no random name: those stay.
bool zufallsname(const QString& s)
{
    bool gross = false, klein = false;
    for (qsizetype i = 0; i < s.size(); ++i) {
        const char16_t c = s[i].unicode();
        if (c >= u'a' && c <= u'z')
            klein = true;
        else if (c >= u'A' && c <= u'Z')
            gross = gross || i > 0;
        else
            return false;
    }
    return gross && klein;
}
} // namespace

void temporaere_reste_entfernen(const QString& pfad)
{
    const QFileInfo ziel(pfad);
    const QDir ordner = ziel.absoluteDir();
    static const QRegularExpression savefile(QStringLiteral("^(.+)\\.([A-Za-z]{6})$"));
    static const QRegularExpression teil(QStringLiteral("^\\.(.+)\\.teil$"));
    const QDateTime grenze = QDateTime::currentDateTimeUtc().addSecs(-180);
    const auto eintraege = ordner.entryInfoList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks);
    for (const QFileInfo& e : eintraege) {
        QString basis;
        if (const auto t = savefile.match(e.fileName()); t.hasMatch() && zufallsname(t.captured(2)))
            basis = t.captured(1);
        else if (const auto t2 = teil.match(e.fileName()); t2.hasMatch())
            basis = t2.captured(1);
        else
            continue;
        if (basis != ziel.fileName() && !QFileInfo(ordner.filePath(basis)).isFile()) continue;
        if (e.lastModified().toUTC() > grenze) continue;
        QFile::remove(e.filePath());
    }
}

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
    temporaere_reste_entfernen(pfad);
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
    while (pos < daten.size()) {
        const qint64 n = datei.write(daten.constData() + pos, std::min<qsizetype>(daten.size() - pos, 1 << 22));
        if (n <= 0) break;
        pos += n;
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
