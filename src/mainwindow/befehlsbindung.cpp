/*
 * Tells whether a command does anything, wraps command work so that the help mode can step in, and
 * lets right presses on tool buttons run a second action. The test for a handler compares the
 * number of signal connections with the number the action's own menus, tool bars and group account
 * for. The wrapper and the event filter hold their actions through guarded pointers, so an action
 * deleted earlier is skipped.
 */
#include "mainwindow/befehlsbindung.h"

#include <QWidget>

#include "mainwindow/fenster.h"
#include "platform/oberflaeche.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QSignalBlocker>
#include <QToolBar>
#include <QToolButton>
#include <QWidgetAction>

#include <algorithm>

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
    // Naming the member through Tzugang still yields a pointer to a QObject member, so it can be
    // applied to any action without a cast.
    const auto empfaenger = &Tzugang::receivers;
    // A submenu acts through its entries.
    if (const QMenu* m = a->menu()) {
        const QList<QAction*> eintraege = m->actions();
        return std::any_of(eintraege.cbegin(), eintraege.cend(),
                           [](const QAction* e) { return !e->isSeparator() && aktion_hat_handler(e); });
    }
    // A widget standing in a menu for entries acts through them.
    if (const auto* w = qobject_cast<const QWidgetAction*>(a); w && w->defaultWidget()) {
        const QList<QAction*> eintraege = w->defaultWidget()->actions();
        // With no entries on the widget the check falls through and counts the connections of the
        // action itself.
        if (!eintraege.isEmpty())
            return std::any_of(eintraege.cbegin(), eintraege.cend(),
                               [](const QAction* e) { return aktion_hat_handler(e); });
    }
    // Every menu and tool bar showing the action, and its group, listen to triggered.
    int eigene = a->actionGroup() ? 1 : 0;
    for (const QObject* o : a->associatedObjects())
        if (qobject_cast<const QMenu*>(o) || qobject_cast<const QToolBar*>(o)) ++eigene;
    // Shown in one menu and one tool bar and part of a group, an action has three connections of
    // its own; only a fourth on triggered counts as a handler.
    return (a->*empfaenger)(SIGNAL(triggered(bool))) > eigene || (a->*empfaenger)(SIGNAL(toggled(bool))) > 0;
}

std::function<void()> mit_hilfe(TFenster& f, int hilfe, Thilfeart art, std::function<void()> arbeit, QAction* umschalter)
{
    return [&f, hilfe, art, arbeit = std::move(arbeit), umschalter = QPointer<QAction>(umschalter)] {
        // Topic 0 is tested first, so such a command does not even ask for the help mode.
        if (hilfe != 0 && f.hilfemodus_abfragen()) {
            if (umschalter && umschalter->isCheckable()) {
                // Qt flips the check before it emits triggered. Putting it back must not emit
                // toggled, or its handlers would run for a command that did not.
                const QSignalBlocker still(umschalter);
                umschalter->setChecked(!umschalter->isChecked());
            }
            platform::oberflaeche().hilfe_zeigen(hilfe);
            if (art == Thilfeart::menue) f.hilfemodus_beenden();
            return;
        }
        arbeit();
    };
}

void nach_vorn(QWidget* w)
{
    w->show();
    w->raise();
    w->activateWindow();
}

namespace {

class Trechtsklick : public QObject {
public:
    Trechtsklick(QObject* eltern, QAction* befehl) : QObject(eltern), befehl_(befehl) {}

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        switch (e->type()) {
        case QEvent::MouseButtonPress:
            if (static_cast<QMouseEvent*>(e)->button() != Qt::RightButton) break;
            // A disabled action ignores trigger(), yet the press is still swallowed.
            if (befehl_) befehl_->trigger();
            return true;
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
            // Release and double click go the same way as the press, so the button sees no part of
            // a right click.
            if (static_cast<QMouseEvent*>(e)->button() == Qt::RightButton) return true;
            break;
        // The bars' menu would follow the right press.
        case QEvent::ContextMenu: return true;
        default: break;
        }
        return QObject::eventFilter(o, e);
    }

private:
    QPointer<QAction> befehl_;
};

} // namespace

// Reaches only the buttons that show the action at the time of the call. Each filter is a child of
// its button and goes with it.
void rechtsklick_binden(QAction* knopf, QAction* befehl)
{
    if (!knopf || !befehl) return;
    for (QObject* o : knopf->associatedObjects())
        if (auto* b = qobject_cast<QToolButton*>(o)) b->installEventFilter(new Trechtsklick(b, befehl));
}

} // namespace fenster
