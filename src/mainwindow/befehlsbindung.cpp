#include "mainwindow/befehlsbindung.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QToolBar>

namespace fenster {

namespace {
// QObject::receivers is protected; its member pointer is not.
struct Tzugang : QObject {
    using QObject::receivers;
};
} // namespace

bool aktion_hat_handler(const QAction* a)
{
    if (!a) return false;
    const auto empfaenger = &Tzugang::receivers;
    // Every menu and tool bar showing the action, and its group, listen to triggered.
    int eigene = a->actionGroup() ? 1 : 0;
    for (const QObject* o : a->associatedObjects())
        if (qobject_cast<const QMenu*>(o) || qobject_cast<const QToolBar*>(o)) ++eigene;
    return (a->*empfaenger)(SIGNAL(triggered(bool))) > eigene || (a->*empfaenger)(SIGNAL(toggled(bool))) > 0;
}

} // namespace fenster
