#include "platform/sicher_schreiben.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/inidatei.h"
#include "platform/oberflaeche.h"
#include "platform/programmpfade.h"
#include "platform/zustand.h"

namespace platform {

namespace {

QString systemgrund(int fehler) { return QString::fromLocal8Bit(std::strerror(fehler)); }
QByteArray kodiert(const QString& p) { return QFile::encodeName(p); }

// Our marker: a user does not name a file like this by chance, and the pid
// tells whose save it was.
constexpr char16_t marke[] = u".dralmin-tmp-";

const QRegularExpression& temporaermuster()
{
    // The whole name, to its very end: `$` would let a final line break through.
    static const QRegularExpression m(
        QRegularExpression::anchoredPattern(QStringLiteral("\\..*\\.dralmin-tmp-([1-9][0-9]{0,9})-[0-9a-z]{6}")),
        QRegularExpression::DotMatchesEverythingOption);
    return m;
}

bool prozess_lebt(qint64 pid)
{
    if (pid <= 0 || pid > 0x7fffffff) return false;
    return ::kill(pid_t(pid), 0) == 0 || errno == EPERM;
}

// Whole-file writes at a position, through EINTR and short writes.
int alles_schreiben(int fd, qint64 stelle, const char* p, qint64 n)
{
    while (n > 0) {
        const ssize_t w = ::pwrite(fd, p, size_t(std::min<qint64>(n, qint64(1) << 22)), off_t(stelle));
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) return w < 0 ? errno : ENOSPC;
        p += w;
        n -= w;
        stelle += w;
    }
    return 0;
}

// The process's umask, read without changing it (umask() would, for a
// moment, for every thread).
mode_t umask_lesen()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (f.open(QIODevice::ReadOnly)) {
        for (const QByteArray& zeile : f.readAll().split('\n')) {
            if (!zeile.startsWith("Umask:")) continue;
            bool ok = false;
            const unsigned m = zeile.mid(6).trimmed().toUInt(&ok, 8);
            if (ok) return mode_t(m & 0777);
        }
    }
    const mode_t m = ::umask(022);
    ::umask(m);
    return m;
}

// The name of the temporary: hidden, our marker, the pid, six random
// characters. Long names are cut so that the whole stays within a file
// name's limit.
QString temporaerer_name(const QString& ordner, const QString& name)
{
    static constexpr char zeichen[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    QString zufall;
    for (int i = 0; i < 6; ++i) zufall += QLatin1Char(zeichen[QRandomGenerator::system()->bounded(36)]);
    const QString schwanz = QString::fromUtf16(marke) + QString::number(qint64(::getpid())) + QLatin1Char('-') + zufall;
    QString basis = name;
    while (!basis.isEmpty() && kodiert(QLatin1Char('.') + basis + schwanz).size() > 250) basis.chop(1);
    return ordner + QStringLiteral("/.") + basis + schwanz;
}

} // namespace

// --- the temporary beside the target -----------------------------------------

Tsicherdatei::Tsicherdatei(const QString& ziel) : ziel_(ziel) {}

Tsicherdatei::~Tsicherdatei() { verwerfen(); }

bool Tsicherdatei::scheitern(int fehlernummer)
{
    fehler_ = systemgrund(fehlernummer);
    return false;
}

bool Tsicherdatei::oeffnen()
{
    verwerfen();
    fehler_.clear();
    // A link is followed: its target gets the new content, the link stays.
    QFileInfo info(ziel_);
    final_ = ziel_;
    for (int tiefe = 0; tiefe < 40 && info.isSymLink(); ++tiefe) {
        info.setFile(info.symLinkTarget());
        final_ = info.filePath();
    }
    if (info.isDir()) return scheitern(EISDIR);
    struct stat st {};
    if (::stat(kodiert(final_).constData(), &st) == 0) {
        // Only a file is replaced: the rename would put a file in place of a
        // device, a pipe or a socket the name (or a link) leads to.
        if (!S_ISREG(st.st_mode)) {
            fehler_ = QStringLiteral("Das Ziel ist keine gewöhnliche Datei (ein Gerät, eine Pipe oder ein Socket) "
                                     "und wird nicht ersetzt.");
            return false;
        }
        if (::access(kodiert(final_).constData(), W_OK) != 0) return scheitern(errno);
        modus_ = unsigned(st.st_mode & 07777);
        modus_setzen_ = true;
    } else {
        modus_setzen_ = false;
    }
    const QString ordner = info.absolutePath();
    temporaere_reste_entfernen(final_);
    for (int versuch = 0; versuch < 100; ++versuch) {
        const QString t = temporaerer_name(ordner, info.fileName());
        // Private until the commit: the content may be a private drawing's.
        const int fd = ::open(kodiert(t).constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (fd < 0) {
            if (errno == EEXIST || errno == EINTR) continue;
            return scheitern(errno);
        }
        // Held until the rename or the process's end: the clean-up leaves a locked file alone.
        ::flock(fd, LOCK_EX | LOCK_NB);
        fd_ = fd;
        temporaer_ = t;
        position_ = 0;
        return true;
    }
    return scheitern(EEXIST);
}

bool Tsicherdatei::schreiben(const char* daten, qint64 n)
{
    if (fd_ < 0) return scheitern(EBADF);
    if (const int e = alles_schreiben(fd_, position_, daten, n)) return scheitern(e);
    position_ += n;
    return true;
}

bool Tsicherdatei::schreiben_an(qint64 stelle, const char* daten, qint64 n)
{
    if (fd_ < 0) return scheitern(EBADF);
    if (const int e = alles_schreiben(fd_, stelle, daten, n)) return scheitern(e);
    return true;
}

bool Tsicherdatei::kuerzen(qint64 laenge)
{
    if (fd_ < 0) return scheitern(EBADF);
    if (::ftruncate(fd_, off_t(laenge)) != 0) return scheitern(errno);
    position_ = laenge;
    return true;
}

qint64 Tsicherdatei::groesse() const
{
    struct stat st {};
    return fd_ >= 0 && ::fstat(fd_, &st) == 0 ? qint64(st.st_size) : -1;
}

bool Tsicherdatei::uebernehmen()
{
    if (fd_ < 0) return scheitern(EBADF);
    if (::fsync(fd_) != 0) {
        const int e = errno;
        verwerfen();
        return scheitern(e);
    }
    // An existing file keeps its permissions (unless they were set for every
    // case); a new one gets what the umask allows.
    ::fchmod(fd_, modus_setzen_ && !modus_fest_ ? mode_t(modus_) : mode_t(neumodus_ & ~umask_lesen()));
    if (::rename(kodiert(temporaer_).constData(), kodiert(final_).constData()) != 0) {
        const int e = errno;
        verwerfen();
        return scheitern(e);
    }
    ::close(fd_);
    fd_ = -1;
    temporaer_.clear();
    // The rename itself reaches the disk with its folder.
    const int ordner =
        ::open(kodiert(QFileInfo(final_).absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (ordner >= 0) {
        ::fsync(ordner);
        ::close(ordner);
    }
    return true;
}

void Tsicherdatei::verwerfen()
{
    if (fd_ < 0) return;
    ::unlink(kodiert(temporaer_).constData());
    ::close(fd_);
    fd_ = -1;
    temporaer_.clear();
}

// --- clean-up ------------------------------------------------------------------

void temporaere_reste_entfernen(const QString& pfad)
{
    const QDir ordner = QFileInfo(pfad).absoluteDir();
    const auto namen = ordner.entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks);
    for (const QString& name : namen) {
        const auto m = temporaermuster().match(name);
        if (!m.hasMatch()) continue;
        const qint64 pid = m.captured(1).toLongLong();
        // Our own saves finish or remove their file; one of another running process is its business.
        if (pid == qint64(::getpid()) || prozess_lebt(pid)) continue;
        const QByteArray p = kodiert(ordner.filePath(name));
        const int fd = ::open(p.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
        if (fd < 0) continue;
        // A lock held means a writer is alive (maybe on another machine sharing the folder).
        struct stat offen {};
        struct stat da {};
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &offen) == 0 && S_ISREG(offen.st_mode) &&
            ::lstat(p.constData(), &da) == 0 && da.st_dev == offen.st_dev && da.st_ino == offen.st_ino)
            ::unlink(p.constData());
        ::close(fd);
    }
}

// --- whole-file writes -------------------------------------------------------------

bool datei_sicher_schreiben(const QString& pfad, const QByteArray& daten, bool direkt_erlaubt, QString* grund)
{
    Tsicherdatei datei(pfad);
    if (!datei.oeffnen()) {
        // A folder that takes no new file, a file that may be written.
        if (direkt_erlaubt && QFileInfo(pfad).isFile() && QFileInfo(pfad).isWritable())
            return datei_direkt_schreiben(pfad, daten, grund);
        if (grund) *grund = datei.fehler();
        return false;
    }
    if (datei.schreiben(daten.constData(), daten.size()) && datei.uebernehmen()) return true;
    if (grund) *grund = datei.fehler();
    return false;
}

bool datei_zum_lesen_oeffnen(QFile& datei)
{
    const QString name = datei.fileName();
    if (name.startsWith(QLatin1Char(':')) || name.startsWith(QStringLiteral("qrc:")))
        return datei.open(QIODevice::ReadOnly);
    // Non-blocking, so a pipe without a writer does not hang the open.
    const int fd = ::open(QFile::encodeName(name).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return datei.open(QIODevice::ReadOnly); // the same failure, with Qt's reason
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return false;
    }
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags != -1) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    if (!datei.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return false;
    }
    return true;
}

bool datei_sicher_kopieren(const QString& quelle, const QString& ziel, QString* grund)
{
    QFile q(quelle);
    if (!q.open(QIODevice::ReadOnly)) {
        if (grund) *grund = q.errorString();
        return false;
    }
    Tsicherdatei z(ziel);
    // The copy is no more open to others than its source, new or replacing an
    // older copy: a backup of a private drawing stays private.
    struct stat st {};
    if (::fstat(q.handle(), &st) == 0) z.immer_mit_modus(unsigned(st.st_mode & 0777));
    if (!z.oeffnen()) {
        if (grund) *grund = z.fehler();
        return false;
    }
    // In pieces: a drawing with pictures may be large.
    while (!q.atEnd()) {
        const QByteArray stueck = q.read(1 << 22);
        if (q.error() != QFileDevice::NoError || stueck.isEmpty()) {
            if (grund) *grund = q.errorString();
            return false;
        }
        if (!z.schreiben(stueck.constData(), stueck.size())) {
            if (grund) *grund = z.fehler();
            return false;
        }
    }
    if (z.position() != q.size() || !z.uebernehmen()) {
        if (grund) *grund = z.fehler().isEmpty() ? systemgrund(EIO) : z.fehler();
        return false;
    }
    return true;
}

// --- in place, with a copy of the old content ----------------------------------------

namespace intern {
Tdirektunterbrechung direktunterbrechung;
DRALMIN_ZUSTAND_REGISTRIEREN(direktunterbrechung)

QString wiederherstellungsordner() { return datenordner() + QStringLiteral("Wiederherstellung/"); }

// Named after the target's path.
QString kopiename(const QString& pfad)
{
    const QString absolut = QFileInfo(pfad).absoluteFilePath();
    return wiederherstellungsordner() +
           QString::fromLatin1(QCryptographicHash::hash(kodiert(absolut), QCryptographicHash::Sha1).toHex()) +
           QStringLiteral(".alt");
}
} // namespace intern

namespace {

// The copy of an in-place write: "<pid>\n<size of the new content>\n<path>\n",
// the new content, the old content (see intern::kopiename).

struct Tkopie {
    qint64 pid = 0;
    QString pfad;
    QByteArray neu, alt;
};

QByteArray kopie_bytes(const QString& pfad, const QByteArray& neu, const QByteArray& alt)
{
    return QByteArray::number(qint64(::getpid())) + '\n' + QByteArray::number(neu.size()) + '\n' +
           kodiert(QFileInfo(pfad).absoluteFilePath()) + '\n' + neu + alt;
}

// The files written in place are settings files: their copy holds two of
// them and a head (pid, size, path).
constexpr qint64 kopie_hoechstgroesse = 2 * einstellungsdatei_hoechstgroesse + 64 * 1024;

// The copies refused in this run, each told once.
struct Tkopiemeldungen {
    QSet<QString> gemeldet;
};
Tkopiemeldungen kopiemeldungen;
DRALMIN_ZUSTAND_REGISTRIEREN(kopiemeldungen)

bool kopie_lesen(const QString& name, const QString& pfad, Tkopie& k)
{
    QByteArray b;
    // Read as the settings files are: a pipe is not waited on, a device not read without end.
    const Teinstellungsdatei art = einstellungsdatei_lesen(name, b, kopie_hoechstgroesse);
    if (art != Teinstellungsdatei::gewoehnlich) {
        if (einstellungsdatei_abgewiesen(art) && !kopiemeldungen.gemeldet.contains(name)) {
            kopiemeldungen.gemeldet.insert(name);
            const QString was =
                art == Teinstellungsdatei::zu_gross
                    ? QStringLiteral("ist größer als %1 MB").arg(kopie_hoechstgroesse / (1024 * 1024))
                    : QStringLiteral("ist keine gewöhnliche Datei (ein Gerät, eine Pipe, ein Socket oder ein Ordner, "
                                     "auch hinter einem Verweis)");
            warnung(QStringLiteral("Die Sicherungskopie %1 %2. Sie wird nicht gelesen; %3 bleibt, wie sie ist.")
                        .arg(QDir::toNativeSeparators(name), was, QDir::toNativeSeparators(pfad)));
        }
        return false;
    }
    qsizetype pos = 0;
    QByteArray feld[3];
    for (QByteArray& f : feld) {
        const qsizetype nl = b.indexOf('\n', pos);
        if (nl < 0) return false;
        f = b.mid(pos, nl - pos);
        pos = nl + 1;
    }
    bool ok1 = false, ok2 = false;
    k.pid = feld[0].toLongLong(&ok1);
    const qint64 neu_groesse = feld[1].toLongLong(&ok2);
    if (!ok1 || !ok2 || neu_groesse < 0 || neu_groesse > b.size() - pos) return false;
    k.pfad = QFile::decodeName(feld[2]);
    k.neu = b.mid(pos, qsizetype(neu_groesse));
    k.alt = b.mid(pos + qsizetype(neu_groesse));
    return true;
}

// What an interrupted in-place write leaves: the new content's start, the
// old content's rest, zeros where a longer content's room was reserved.
bool halb_geschrieben(const QByteArray& f, const QByteArray& alt, const QByteArray& neu)
{
    if (f.size() != std::max(alt.size(), neu.size())) return false;
    qsizetype k = 0;
    while (k < neu.size() && f[k] == neu[k]) ++k;
    for (qsizetype i = k; i < f.size(); ++i)
        if (f[i] != (i < alt.size() ? alt[i] : '\0')) return false;
    return true;
}

} // namespace

bool unterbrochenes_schreiben_zuruecknehmen(const QString& pfad)
{
    const QString name = intern::kopiename(pfad);
    if (!QFileInfo::exists(name)) return false;
    Tkopie k;
    if (!kopie_lesen(name, pfad, k) || QFileInfo(k.pfad) != QFileInfo(pfad)) return false;
    // A write of another running instance is not ours to undo.
    if (k.pid != qint64(::getpid()) && prozess_lebt(k.pid)) return false;
    // What an interrupted write leaves is no longer than the longer content.
    QByteArray jetzt;
    if (einstellungsdatei_lesen(pfad, jetzt, std::max(k.neu.size(), k.alt.size())) !=
        Teinstellungsdatei::gewoehnlich)
        return false;
    if (jetzt == k.neu || jetzt == k.alt) {
        QFile::remove(name);
        return false;
    }
    // Changed since by someone else: nothing is put back, the copy stays.
    if (!halb_geschrieben(jetzt, k.alt, k.neu)) return false;
    const int fd = ::open(kodiert(pfad).constData(), O_WRONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return false;
    const bool ok = alles_schreiben(fd, 0, k.alt.constData(), k.alt.size()) == 0 &&
                    ::ftruncate(fd, off_t(k.alt.size())) == 0 && ::fsync(fd) == 0;
    ::close(fd);
    if (ok) QFile::remove(name);
    return ok;
}

bool datei_direkt_schreiben(const QString& pfad, const QByteArray& daten, QString* grund)
{
    auto meldung = [&](const QString& text) {
        if (grund) *grund = text;
        return false;
    };
    unterbrochenes_schreiben_zuruecknehmen(pfad);
    // Neither truncated nor created: the old bytes stay until the new ones fit.
    if (!QFileInfo(pfad).isFile()) return meldung(systemgrund(ENOENT));
    const int fd = ::open(kodiert(pfad).constData(), O_RDWR | O_CLOEXEC);
    if (fd < 0) return meldung(systemgrund(errno));
    struct Tzu {
        int fd;
        ~Tzu() { ::close(fd); }
    } zu{fd};
    QByteArray alt;
    {
        struct stat st {};
        if (::fstat(fd, &st) != 0) return meldung(systemgrund(errno));
        alt.resize(qsizetype(st.st_size));
        qint64 gelesen = 0;
        while (gelesen < alt.size()) {
            const ssize_t n = ::pread(fd, alt.data() + gelesen, size_t(alt.size() - gelesen), off_t(gelesen));
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return meldung(systemgrund(n < 0 ? errno : EIO));
            gelesen += n;
        }
    }
    if (alt == daten) return true;

    // The copy that puts the old content back should the process die midway.
    const QString kopie = intern::kopiename(pfad);
    QDir().mkpath(intern::wiederherstellungsordner());
    QString kopiegrund;
    if (!datei_sicher_schreiben(kopie, kopie_bytes(pfad, daten, alt), false, &kopiegrund))
        return meldung(QStringLiteral("Die Datei kann nur an Ort und Stelle überschrieben werden, aber von ihrem "
                                      "bisherigen Inhalt lässt sich keine Sicherung in %1 anlegen (%2); "
                                      "sie bleibt deshalb unverändert.")
                           .arg(QDir::toNativeSeparators(intern::wiederherstellungsordner()), kopiegrund));

    if (daten.size() > alt.size()) {
        const int r = posix_fallocate(fd, 0, off_t(daten.size()));
        if (r != 0) {
            QFile::remove(kopie);
            return meldung(systemgrund(r));
        }
    }
    const auto& unterbrechung = intern::direktunterbrechung;
    const bool unterbrechen = unterbrechung.nach_bytes >= 0;
    const qint64 bis = unterbrechen ? std::min<qint64>(daten.size(), unterbrechung.nach_bytes) : daten.size();
    int fehler = alles_schreiben(fd, 0, daten.constData(), bis);
    if (fehler == 0 && unterbrechen) {
        if (!unterbrechung.mit_fehler) ::raise(SIGKILL);
        fehler = EIO;
    }
    if (fehler == 0 && ::ftruncate(fd, off_t(daten.size())) != 0) fehler = errno;
    if (fehler == 0 && ::fsync(fd) != 0) fehler = errno;
    if (fehler == 0) {
        QFile::remove(kopie);
        return true;
    }
    // Failed midway: the old content goes back.
    const bool zurueck = alles_schreiben(fd, 0, alt.constData(), alt.size()) == 0 &&
                         ::ftruncate(fd, off_t(alt.size())) == 0 && ::fsync(fd) == 0;
    if (zurueck) QFile::remove(kopie);
    return meldung(systemgrund(fehler) +
                   (zurueck
                        ? QStringLiteral("; der bisherige Inhalt ist wiederhergestellt.")
                        : QStringLiteral("; der bisherige Inhalt liegt in %1.").arg(QDir::toNativeSeparators(kopie))));
}

} // namespace platform
