#pragma once
// The hooks of platform::oberflaeche() that need nothing of the main window:
// message boxes with German buttons, the busy cursor, pumping events and
// the key state (Escape polling). The program block installs them first.

class QObject;

namespace fenster {

void oberflaeche_grundlagen_einrichten();

// Key state of the whole application, kept from key events (no auto-repeat).
bool taste_unten(int taste);
// True once after Escape went down.
bool escape_abfragen();
// Forgets every key seen down: a new window starts with none held, even when
// a release went to an earlier one.
void tasten_vergessen();
// The event filter behind both; installed on the application.
QObject* tastenbeobachter();

} // namespace fenster
