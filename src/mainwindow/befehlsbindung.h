#pragma once
// Whether a command has an action: something is connected to its triggered
// or toggled signal beyond the connections Qt itself makes for the menus,
// tool bars and action groups that show it; for a submenu, an entry that has
// one. The window enables a command only when it has one, so a command whose
// handler is connected later becomes usable without further changes.

#include "mainwindow/befehlstabelle.h"

#include <functional>

class QAction;
class QWidget;
class TFenster;

namespace fenster {

bool aktion_hat_handler(const QAction* a);

// `arbeit` as the task of a command: in the context-help mode the command
// shows topic `hilfe` instead (0: it always runs).
// `umschalter`: a checkable item whose check the help mode puts back, as the
// command did not run.
std::function<void()> mit_hilfe(TFenster& f, int hilfe, Thilfeart art, std::function<void()> arbeit,
                                QAction* umschalter = nullptr);

// Shows a tool window, in front and active.
void nach_vorn(QWidget* w);

// A right press on a button that shows `knopf` runs the command `befehl` as
// its menu item does (help mode and enabled state included), in place of
// the bars' own menu.
void rechtsklick_binden(QAction* knopf, QAction* befehl);

} // namespace fenster
