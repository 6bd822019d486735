/*
 * Locates the user's folders and fills them with defaults found near the program.
 * konfigurationsordner and datenordner pick a base folder, preferring a replacement, and create it
 * on each call, so even asking for a path touches the disk. The macro and hatch folders are filled
 * through benutzerordner only when they do not exist yet, whereas vorgaben_uebernehmen checks file
 * by file. Copies go through kopieren_fuer_benutzer, and existing user files are not overwritten.
 */
#include "platform/programmpfade.h"

#include "platform/system.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace platform {

namespace {
// Path without the last extension of its file name part.
QString ohne_endung(const QString& pfad)
{
    const int schraeg = pfad.lastIndexOf(QLatin1Char('/'));
    const int punkt = pfad.lastIndexOf(QLatin1Char('.'));
    // A dot before the last slash belongs to a folder, and one directly after it starts a hidden
    // name; neither is cut. "/opt/a.b/prog" has its dot at 6 and slash at 8, so it stays whole.
    if (punkt > schraeg + 1) return pfad.left(punkt);
    return pfad;
}

// Returns a reference to one static text, so the setter's change is seen by every later
// konfigurationsordner call. Empty means no replacement.
QString& ersetzter_konfigurationsordner()
{
    static QString o;
    return o;
}

QString& ersetzter_datenordner()
{
    static QString o;
    return o;
}

QString mit_schraegstrich(QString o)
{
    // An empty path stays empty; a slash would turn it into the root folder.
    if (!o.isEmpty() && !o.endsWith(QLatin1Char('/'))) o += QLatin1Char('/');
    return o;
}

// A copy belongs to the user: it must be writable even when the installed
// default is not.
void kopieren_fuer_benutzer(const QString& quelle, const QString& ziel)
{
    // QFile::copy refuses an existing target, so permissions are changed only on a file just
    // created here.
    if (QFile::copy(quelle, ziel))
        QFile::setPermissions(ziel, QFile::permissions(ziel) | QFileDevice::WriteOwner | QFileDevice::ReadOwner);
}
} // namespace

QString konfigurationsordner()
{
    // Works on a copy, so the fallbacks below do not become a stored replacement.
    QString o = ersetzter_konfigurationsordner();
    if (o.isEmpty()) o = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    if (o.isEmpty()) o = QDir::homePath() + QStringLiteral("/.config/Dralmin");
    QDir().mkpath(o);
    return mit_schraegstrich(o);
}

void konfigurationsordner_ersetzen(const QString& ordner) { ersetzter_konfigurationsordner() = ordner; }

QString datenordner()
{
    QString o = ersetzter_datenordner();
    if (o.isEmpty()) o = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (o.isEmpty()) o = QDir::homePath() + QStringLiteral("/.local/share/Dralmin");
    QDir().mkpath(o);
    return mit_schraegstrich(o);
}

void datenordner_ersetzen(const QString& ordner) { ersetzter_datenordner() = ordner; }

QString mitgelieferte_makros() { return mit_schraegstrich(programmordner()) + QStringLiteral("Makros/"); }

namespace {
// "name/" in the data folder; the first time it is created and filled with a
// copy of the shipped folder `von`, subfolders included.
QString benutzerordner(const QString& name, const QString& von)
{
    const QString nach = datenordner() + name + QLatin1Char('/');
    // The folder itself marks that the first start is over: macros or hatches the user deletes
    // later are not brought back. This test must come before mkpath.
    if (QFileInfo::exists(nach)) return nach;
    QDir().mkpath(nach);
    // Without a shipped folder, or when source and target are the same, the user simply gets the
    // new folder with nothing copied.
    if (!QFileInfo(von).isDir() || QDir(von) == QDir(nach)) return nach;
    // Only files are listed, so empty subfolders are not carried over.
    QDirIterator it(von, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString quelle = it.next();
        const QString ziel = nach + QDir(von).relativeFilePath(quelle);
        // QFile::copy creates no folders; for "a/b.x" below the source, "a" must be made in the
        // target first.
        QDir().mkpath(QFileInfo(ziel).absolutePath());
        kopieren_fuer_benutzer(quelle, ziel);
    }
    return nach;
}
} // namespace

QString benutzermakroordner() { return benutzerordner(QStringLiteral("Makros"), mitgelieferte_makros()); }

QString mitgelieferte_schraffuren()
{
    const QString neben = mit_schraegstrich(programmordner()) + QStringLiteral("Schraffuren/");
    // An installation under a prefix keeps its data in share/.
    const QString geteilt =
        QDir::cleanPath(mit_schraegstrich(programmordner()) + QStringLiteral("../share/dralmin/Schraffuren")) +
        QLatin1Char('/');
    // The shared folder is used only if it exists and the one beside the program does not; if both
    // are missing, the path beside the program is returned. For a program in "/usr/bin" the shared
    // path is "/usr/share/dralmin/Schraffuren/".
    return !QFileInfo(neben).isDir() && QFileInfo(geteilt).isDir() ? geteilt : neben;
}

QString benutzerschraffurordner()
{
    // Must be asked before benutzerordner, which creates the folder and would make the answer
    // false every time.
    const bool erstmals = !QFileInfo::exists(datenordner() + QStringLiteral("Schraffuren/"));
    const QString ordner = benutzerordner(QStringLiteral("Schraffuren"), mitgelieferte_schraffuren());
    // Hatches an earlier version kept beside the program come along once.
    if (erstmals) {
        const QDir alt(programmordner());
        // Shipped definitions were copied first, so they win over an older file of the same name.
        for (const QString& d : alt.entryList({QStringLiteral("*.dsc")}, QDir::Files))
            if (!QFileInfo::exists(ordner + d)) kopieren_fuer_benutzer(alt.filePath(d), ordner + d);
    }
    return ordner;
}

QStringList vorgabedateien()
{
    // The settings file must stay first: ini_dateiname takes the front entry.
    return {QFileInfo(programmdatei()).completeBaseName() + QStringLiteral(".ini"),
            QStringLiteral("standard.dlm"),
            QStringLiteral("standard.dsm"),
            QStringLiteral("standard.drm"),
            QStringLiteral("standard.dme"),
            QStringLiteral("standard.drb")};
}

void vorgaben_uebernehmen()
{
    const QString von = mit_schraegstrich(programmordner());
    const QString nach = konfigurationsordner();
    if (QDir(von) == QDir(nach)) return;
    for (const QString& name : vorgabedateien()) {
        const QString quelle = von + name, ziel = nach + name;
        // A file already in place is kept, with the user's changes. Unlike the macro folder, a
        // default deleted there is copied again on the next call.
        if (QFileInfo::exists(ziel) || !QFileInfo(quelle).isFile()) continue;
        kopieren_fuer_benutzer(quelle, ziel);
    }
}

QString programmpfad_mit_endung(const QString& endung) { return ohne_endung(programmdatei()) + endung; }

QString ini_dateiname() { return konfigurationsordner() + vorgabedateien().front(); }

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
    // Wildcards count only in the last path part, not in folder names.
    if (name.contains(QLatin1Char('*')) || name.contains(QLatin1Char('?'))) {
        QDir ordner = info.dir();
        // Sorting by name without regard to case decides which match is first; if that is a
        // folder, the answer is 0 even when files match too.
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
