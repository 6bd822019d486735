#pragma once
// Fills the hooks through which the construction, editing and gradient tools
// open dialogs: the one-value dialog and the gradient properties dialog.

class QWidget;

namespace fenster {

void werkzeugdialoge_anmelden(QWidget* fenster);

} // namespace fenster
