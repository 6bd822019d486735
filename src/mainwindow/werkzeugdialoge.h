#pragma once
// Fills the hooks through which the construction, editing and gradient tools
// open dialogs: the one-value dialog and the gradient properties dialog.

class QWidget;

namespace fenster {

void werkzeugdialoge_anmelden(QWidget* fenster);

// After a modal dialog of the main window: closing it does not give the
// activation back on every platform (none without a window manager, nor
// offscreen), and the window would take no click until activated by hand.
void wieder_aktiv(QWidget* fenster);

} // namespace fenster
