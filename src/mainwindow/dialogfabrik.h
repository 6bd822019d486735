#pragma once
// Dialogs created by name on demand, at most one at a time. The subsystems
// that own such a dialog register its creator here; the window's factory
// (TFenster.dialog_erzeugen) creates and frees them. Each dialog class has
// one program-wide reference: the live instance, never a freed one.

#include <QString>
#include <functional>

class QWidget;

namespace fenster {

using Tdialogerzeuger = std::function<QWidget*(QWidget* eltern)>;

// Where a name stands in the factory's table.
enum class Dialogeintrag { form, ohne_form, unbekannt };
Dialogeintrag dialogeintrag(const QString& name_klein);

// A subsystem registers its dialog (name as in the table, lower case).
void dialog_registrieren(const QString& name, Tdialogerzeuger erzeuger);
bool dialog_registriert(const QString& name);

// The program-wide reference of a dialog class: its live instance or null.
QWidget* dialogreferenz(const QString& name);
// A start-up form that the factory may create a second time ("linien_form",
// "ftexteditor"): the reference falls back to it when the factory's copy goes.
void startform_setzen(const QString& name, QWidget* form);

// Used by the factory.
QWidget* dialog_anlegen(const QString& name, QWidget* eltern);
void dialog_entsorgen(QWidget* dialog);

} // namespace fenster
