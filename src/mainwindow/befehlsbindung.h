#pragma once
// Whether a command has an action: something is connected to its triggered
// or toggled signal beyond the connections Qt itself makes for the menus,
// tool bars and action groups that show it. The window enables a command
// only when it has one, so a command whose handler is connected later
// becomes usable without further changes.

class QAction;

namespace fenster {

bool aktion_hat_handler(const QAction* a);

} // namespace fenster
