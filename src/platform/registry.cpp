#include "platform/registry.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>

#include "platform/inidatei.h"

namespace platform {

namespace {
QString& ersetzte_datei()
{
    static QString d;
    return d;
}

QString schluessel(const QString& abschnitt, const QString& name) { return abschnitt + QLatin1Char('/') + name; }

// QSettings reads and writes the file (and its lock beside it) wherever a
// link leads, and replaces whatever stands there: only a missing or an
// ordinary file of settings size is handed to it (not a link to nothing,
// whose target it would create). Anything else gives the
// defaults and is left as it is, with one message a run.
bool datei_brauchbar()
{
    const QString datei = registry_datei();
    for (const QString& p : {datei, datei + QStringLiteral(".lock")}) {
        const Teinstellungsdatei art = einstellungsdatei_pruefen(p);
        if (einstellungsdatei_abgewiesen(art)) {
            einstellungsdatei_melden(p, art);
            return false;
        }
    }
    return true;
}
} // namespace

QString registry_datei()
{
    if (!ersetzte_datei().isEmpty()) return ersetzte_datei();
    QString ordner = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    if (ordner.isEmpty()) ordner = QDir::homePath() + QStringLiteral("/.config");
    return ordner + QStringLiteral("/Dralmin/Dralmin.ini");
}

void registry_datei_ersetzen(const QString& datei) { ersetzte_datei() = datei; }

QString registry_lesen(const QString& abschnitt, const QString& name, const QString& vorgabe)
{
    if (!datei_brauchbar()) return vorgabe;
    QSettings s(registry_datei(), QSettings::IniFormat);
    const QVariant v = s.value(schluessel(abschnitt, name));
    if (!v.isValid()) return vorgabe;
    // A value with a comma reads back as a list; the key holds plain strings.
    if (v.typeId() == QMetaType::QStringList) return v.toStringList().join(QLatin1Char(','));
    return v.toString();
}

void registry_schreiben(const QString& abschnitt, const QString& name, const QString& wert)
{
    if (!datei_brauchbar()) return;
    QSettings s(registry_datei(), QSettings::IniFormat);
    s.setValue(schluessel(abschnitt, name), wert);
    s.sync();
}

bool registry_wahrheitswert_lesen(const QString& abschnitt, const QString& name, bool vorgabe)
{
    const QString t = registry_lesen(abschnitt, name, QString());
    bool ok = false;
    const long long n = t.trimmed().toLongLong(&ok);
    if (!ok) return vorgabe;
    return n != 0;
}

void registry_wahrheitswert_schreiben(const QString& abschnitt, const QString& name, bool wert)
{
    registry_schreiben(abschnitt, name, wert ? QStringLiteral("1") : QStringLiteral("0"));
}

bool registry_wert_vorhanden(const QString& abschnitt, const QString& name)
{
    if (!datei_brauchbar()) return false;
    QSettings s(registry_datei(), QSettings::IniFormat);
    return s.contains(schluessel(abschnitt, name));
}

} // namespace platform
