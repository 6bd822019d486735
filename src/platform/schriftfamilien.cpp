#include "platform/schriftfamilien.h"

#include <QFontDatabase>

namespace platform {

QString schriftfamilie(const QString& name)
{
    // Qt reads "Family [Foundry]" the same way when it matches a font, so no
    // family that can be asked for ends in a bracketed word.
    const QString t = name.trimmed();
    if (!t.endsWith(QLatin1Char(']'))) return name;
    const qsizetype auf = t.lastIndexOf(QLatin1Char('['));
    const QString familie = auf > 0 ? t.left(auf).trimmed() : QString();
    return familie.isEmpty() ? name : familie;
}

QStringList schriftfamilien()
{
    QStringList liste;
    for (const QString& f : QFontDatabase::families()) {
        if (QFontDatabase::isPrivateFamily(f)) continue;
        liste << schriftfamilie(f);
    }
    liste.sort(Qt::CaseInsensitive);
    liste.removeDuplicates();
    return liste;
}

} // namespace platform
