/*
 * Keeps the hatch files in pw.schraffurordner under names built from the hatch name, "()", the
 * code and ".DSC". The two functions that rename hatch files walk a list of names taken beforehand
 * and pass each change to one helper that refuses a taken name, so a clash leaves the file as it
 * was. The conversion of the old INI file reads each hatch through render::TMBSchraffur and has it
 * write its own file. Folder and code come from the shared program values, so these must be set
 * before any call.
 */
#include "files/schraffurdateien.h"

#include "model/programmwerte.h"
#include "model/schraffurname.h"
#include "platform/inidatei.h"
#include "platform/oberflaeche.h"
#include "render/schraffurdefinition.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace files {

using model::pw;

namespace {

QStringList schraffurdateien()
{
    // QDir takes an empty path as the current directory, whose files would then be listed and
    // renamed.
    if (pw.schraffurordner.isEmpty()) return {};
    QStringList liste;
    for (const QString& d : QDir(pw.schraffurordner).entryList(QDir::Files, QDir::Name))
        if (d.endsWith(QStringLiteral(".dsc"), Qt::CaseInsensitive)) liste << d;
    return liste;
}

// Renames within the own folder, never over an existing file (in any case).
bool umbenennen(const QString& alt, const QString& neu)
{
    if (alt == neu) return false;
    const QDir ordner(pw.schraffurordner);
    const QString ziel = render::datei_ohne_gross_klein(ordner.filePath(neu));
    if (QFileInfo::exists(ziel)) {
        // Only a change of letter case may land on "itself".
        if (alt.compare(neu, Qt::CaseInsensitive) != 0) return false;
    }
    // QFile::rename does not overwrite either, so a target that appears after the check above
    // still makes this fail.
    return QFile::rename(ordner.filePath(alt), ordner.filePath(neu));
}

} // namespace

bool schraffur_geschuetzt(const QString& name)
{
    return name.contains(QStringLiteral("Windows-Standard"), Qt::CaseInsensitive);
}

bool schraffur_vorhanden(const QString& name)
{
    if (name.isEmpty() || pw.schraffurordner.isEmpty()) return false;
    QString n = name;
    model::clrschraffurbezeichnung(n);
    // The folder is joined without a separator, so pw.schraffurordner must end in a slash. With
    // code "K7" the name "Holz" is looked for as "Holz()K7.DSC".
    const QString pfad = pw.schraffurordner + n + QStringLiteral("()") + pw.schraffurkennzahl + QStringLiteral(".DSC");
    return QFileInfo::exists(render::datei_ohne_gross_klein(pfad));
}

int schraffurdateien_aufraeumen()
{
    int umbenannt = 0;
    for (const QString& datei : schraffurdateien()) {
        QString neu = datei;
        model::clrschraffurbezeichnung(neu);
        if (neu != datei && umbenennen(datei, neu)) ++umbenannt;
    }
    if (!render::schraffurkennzahl_zulaessig(pw.schraffurkennzahl)) return umbenannt;
    // The folder is listed again because the first pass may have changed names.
    for (const QString& datei : schraffurdateien()) {
        if (datei.contains(pw.schraffurkennzahl) || datei.contains(QStringLiteral("()"))) continue;
        // Dropping four characters removes ".dsc" in any case: "Holz.dsc" becomes "Holz()K7.DSC"
        // with code "K7".
        const QString neu = datei.left(datei.size() - 4) + QStringLiteral("()") + pw.schraffurkennzahl + QStringLiteral(".DSC");
        if (umbenennen(datei, neu)) ++umbenannt;
    }
    return umbenannt;
}

int schraffur_ini_umwandeln()
{
    if (pw.schraffurordner.isEmpty()) return 0;
    const QString ini = render::datei_ohne_gross_klein(pw.schraffurordner + QStringLiteral("schraffur.ini"));
    if (!QFileInfo::exists(ini)) return 0;
    if (platform::meldung(QStringLiteral("Soll die vorhanden Schraffur.ini konvertiert werden?"),
                          platform::Meldungsart::bestaetigung, platform::Knoepfe::ja_nein) != platform::Antwort::ja)
        return 0;
    int geschrieben = 0;
    for (const QString& name : platform::TIniDatei(ini).schluessel_lesen(QStringLiteral("Schraffur-Namen"))) {
        render::TMBSchraffur s;
        s.inidatei_setzen(ini);
        if (!s.ini_lesen(name)) continue;
        s.name = name;
        if (schraffur_vorhanden(name)) continue;
        if (s.speichern()) ++geschrieben;
    }
    const QString alt = pw.schraffurordner + QStringLiteral("schraffur.old");
    const QString vorhanden = render::datei_ohne_gross_klein(alt);
    // An earlier "schraffur.old" has to go first, since QFile::rename fails on an existing target
    // and the question would come again at the next start.
    if (QFileInfo::exists(vorhanden)) QFile::remove(vorhanden);
    QFile::rename(ini, alt);
    return geschrieben;
}

int schraffurdateien_umbenennen(const QString& alt, const QString& neu)
{
    if (!render::schraffurkennzahl_gueltig(neu) || alt == neu) return 0;
    int n = 0;
    const QString anhang = QStringLiteral("()") + alt;
    for (const QString& datei : schraffurdateien()) {
        const QString stamm = datei.left(datei.size() - 4);
        if (!stamm.endsWith(anhang, Qt::CaseInsensitive)) continue;
        // Only the code is cut off and "()" stays: from "A1" to "B2", "Holz()A1" gives "Holz()"
        // and then "Holz()B2.DSC".
        const QString ziel = stamm.left(stamm.size() - alt.size()) + neu + QStringLiteral(".DSC");
        if (umbenennen(datei, ziel)) ++n;
    }
    return n;
}

} // namespace files
