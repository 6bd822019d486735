/*
 * Hands out the clock, the decimal separator and the folders, taking a set replacement before the
 * real source. Each replacement sits in a function-local static made on first use, so it is ready
 * whatever the start order of the units, and its empty or null value means the real source.
 */
#include "platform/system.h"

#include <QCoreApplication>
#include <QDir>
#include <chrono>
#include <QLocale>
#include <QTemporaryDir>
#include <memory>

namespace platform {

namespace {
std::function<uint32_t()>& uhr()
{
    static std::function<uint32_t()> u;
    return u;
}
QChar& erzwungenes_trennzeichen()
{
    static QChar c;
    return c;
}
QString& ersetzter_ordner()
{
    static QString o;
    return o;
}
} // namespace

uint32_t tickzaehler()
{
    if (uhr()) return uhr()();
    using namespace std::chrono;
    // steady_clock counts from boot on Linux, like the Windows tick count.
    return static_cast<uint32_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

void tickzaehler_ersetzen(std::function<uint32_t()> u) { uhr() = std::move(u); }

QChar dezimaltrennzeichen()
{
    if (!erzwungenes_trennzeichen().isNull()) return erzwungenes_trennzeichen();
    // Worked out once, on the first call without a forced character, so a later change of the
    // locale goes unseen. A 9.9 written without '.' counts as comma.
    static const QChar system = [] {
        const QString s = QLocale::system().toString(9.9);
        return s.contains(QLatin1Char('.')) ? QChar('.') : QChar(',');
    }();
    return system;
}

void dezimaltrennzeichen_erzwingen(QChar c) { erzwungenes_trennzeichen() = c; }

QString programmordner()
{
    if (!ersetzter_ordner().isEmpty()) return ersetzter_ordner();
    QString o = QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QDir::currentPath();
    if (!o.endsWith('/')) o += '/';
    return o;
}

void programmordner_ersetzen(const QString& ordner)
{
    QString o = ordner;
    // An empty name stays empty and so ends the replacement; any other gets its '/', since
    // programmdatei appends the file name directly.
    if (!o.isEmpty() && !o.endsWith('/')) o += '/';
    ersetzter_ordner() = o;
}

QString programmdatei()
{
    if (!ersetzter_ordner().isEmpty()) return ersetzter_ordner() + QStringLiteral("dralmin");
    if (QCoreApplication::instance()) return QCoreApplication::applicationFilePath();
    return QDir::currentPath() + QStringLiteral("/dralmin");
}

QString temporaerer_ordner()
{
    static std::unique_ptr<QTemporaryDir> ordner;
    // The static pointer keeps the folder until exit. If it could not be created, the next call
    // tries again.
    if (!ordner || !ordner->isValid()) ordner = std::make_unique<QTemporaryDir>(QDir::tempPath() + "/dralmin-XXXXXX");
    QString p = ordner->path();
    if (!p.endsWith('/')) p += '/';
    return p;
}

} // namespace platform
