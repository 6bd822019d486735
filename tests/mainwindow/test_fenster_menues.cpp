// The menu bar of the started window, item by item, against a recorded
// listing: menus, items, separators, captions, keys, object names, the
// check, visibility and enabled states, and which items the window finds by
// name or owns for their keys.

#include "fenster_test.h"

#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QWidgetAction>

namespace {

using Menueleiste = Fenstertest;

// One line per entry: indent by level, kind, action name, menu name, caption
// in quotes (trailing blanks count), key, then the flags that are set; empty
// fields at the end are left off.
void auflisten(const TFenster& f, const QWidget* menue, int ebene, QStringList& zeilen)
{
    const QList<QAction*> fensteraktionen = f.actions();
    for (QAction* a : menue->actions()) {
        const QMenu* unter = a->menu();
        const QString art = a->isSeparator() ? QStringLiteral("trenner")
                            : unter          ? QStringLiteral("menue")
                                             : QStringLiteral("eintrag");
        QStringList flags;
        if (a->isCheckable()) flags << QStringLiteral("umschaltbar");
        if (a->isChecked()) flags << QStringLiteral("an");
        if (!a->isVisible()) flags << QStringLiteral("verborgen");
        if (!a->isEnabled()) flags << QStringLiteral("gesperrt");
        if (unter && !unter->isEnabled()) flags << QStringLiteral("menue_gesperrt");
        if (!a->objectName().isEmpty() && f.aktion(a->objectName()) == a) flags << QStringLiteral("aktion");
        if (unter && !unter->objectName().isEmpty() && f.menue(unter->objectName()) == unter)
            flags << QStringLiteral("menue");
        if (fensteraktionen.contains(a)) flags << QStringLiteral("fenster");
        const QStringList felder = {art,
                                    a->objectName(),
                                    unter ? unter->objectName() : QString(),
                                    QLatin1Char('"') + a->text() + QLatin1Char('"'),
                                    a->shortcut().toString(QKeySequence::PortableText),
                                    flags.join(QLatin1Char(' '))};
        QString zeile = QString(ebene * 2, QLatin1Char(' ')) + felder.join(QLatin1Char('\t'));
        while (zeile.endsWith(QLatin1Char('\t'))) zeile.chop(1);
        zeilen << zeile;
        if (unter) auflisten(f, unter, ebene + 1, zeilen);
        // A widget standing in the menu for entries: they follow, one level in.
        if (const auto* w = qobject_cast<const QWidgetAction*>(a); w && w->defaultWidget())
            auflisten(f, w->defaultWidget(), ebene + 1, zeilen);
    }
}

TEST_F(Menueleiste, GleichtDerAufzeichnung)
{
    // No events are processed: the timers that later set the states from the
    // drawing and the clipboard have not run yet.
    TFenster& f = starten();
    QStringList ist;
    auflisten(f, f.menuBar(), 0, ist);
    QFile datei(testdaten(QStringLiteral("fenster/menueleiste.txt")));
    ASSERT_TRUE(datei.open(QIODevice::ReadOnly)) << datei.fileName().toStdString();
    const QStringList soll = QString::fromUtf8(datei.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    if (ist == soll) return;
    // The listing as built, for a diff, or to take over after an intended change.
    QFile aus(QDir::temp().filePath(QStringLiteral("menueleiste.ist.txt")));
    if (aus.open(QIODevice::WriteOnly)) aus.write((ist.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
    qsizetype i = 0;
    while (i < ist.size() && i < soll.size() && ist[i] == soll[i]) ++i;
    ADD_FAILURE() << "first difference in line " << i + 1 << "\n  built:    " << ist.value(i).toStdString()
                  << "\n  recorded: " << soll.value(i).toStdString() << "\nbuilt listing in "
                  << aus.fileName().toStdString();
}

} // namespace
