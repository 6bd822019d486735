/*
 * Keeps the creators of dialogs by name, builds a dialog on request and tracks which instance a
 * name refers to. A creator must be registered before dialog_anlegen can use it. The new dialog
 * then becomes the reference of its name until dialog_entsorgen frees it, after which a start-up
 * form shows through again.
 */
#include "mainwindow/dialogfabrik.h"

#include "platform/zustand.h"

#include <QHash>
#include <QPointer>
#include <QWidget>

namespace fenster {

namespace {

struct Tfabrik {
    QHash<QString, Tdialogerzeuger> erzeuger;
    // Guarded pointers: a dialog deleted elsewhere reads as null here.
    QHash<QString, QPointer<QWidget>> referenzen;   // the program-wide references
    QHash<QString, QPointer<QWidget>> startformen;
    // Entries leave this map only through dialog_entsorgen, so factory dialogs should be freed
    // there.
    QHash<QWidget*, QString> namen;                 // live factory dialogs
};
Tfabrik fabrik;
DRALMIN_ZUSTAND_REGISTRIEREN(fabrik)

const char* const mit_form[] = {"info",        "druckeinstellungen", "uebersicht",   "linien_form",
                                "projektoptionen", "stifte",         "vermassung",   "folieneu",
                                "folieneu1",   "planteilneu",        "planteilneu1", "planteile",
                                "folien",      "ebenendialog",       "gruppendialog", "ftexteditor"};
const char* const ohne_form[] = {"zeichnungsstatistik", "zwischenablage", "eigenschaftendialog",
                                 "ladenabbruch",        "darstellung",    "duplikate",
                                 "symbolkonverterdialog", "parallelinfos", "texteigenschaften"};

} // namespace

// The comparison is case-sensitive and does not lower the name, unlike the other functions here.
Dialogeintrag dialogeintrag(const QString& name)
{
    for (const char* n : mit_form)
        if (name == QLatin1String(n)) return Dialogeintrag::form;
    for (const char* n : ohne_form)
        if (name == QLatin1String(n)) return Dialogeintrag::ohne_form;
    return Dialogeintrag::unbekannt;
}

void dialog_registrieren(const QString& name, Tdialogerzeuger erzeuger) { fabrik.erzeuger[name.toLower()] = std::move(erzeuger); }

bool dialog_registriert(const QString& name) { return fabrik.erzeuger.contains(name.toLower()); }

QWidget* dialogreferenz(const QString& name)
{
    const QString n = name.toLower();
    // A factory dialog hides the start-up form of the same name for as long as it lives.
    if (QWidget* w = fabrik.referenzen.value(n)) return w;
    return fabrik.startformen.value(n);
}

void startform_setzen(const QString& name, QWidget* form) { fabrik.startformen[name.toLower()] = form; }

QWidget* dialog_anlegen(const QString& name, QWidget* eltern)
{
    // Names are registered in lower case; callers spell them as the form is named.
    const QString n = name.toLower();
    const auto it = fabrik.erzeuger.constFind(n);
    // An unknown name, an empty creator and a creator that returns null all give null and leave
    // the reference unchanged.
    if (it == fabrik.erzeuger.constEnd() || !*it) return nullptr;
    QWidget* w = (*it)(eltern);
    if (!w) return nullptr;
    fabrik.referenzen[n] = w;
    fabrik.namen[w] = n;
    return w;
}

void dialog_entsorgen(QWidget* dialog)
{
    if (!dialog) return;
    // A widget the factory did not create yields no name and is simply deleted.
    const QString name = fabrik.namen.take(dialog);
    // The reference must not outlive the dialog: it goes back to the start-up
    // form of that class, if there is one, or to nothing.
    if (!name.isEmpty() && fabrik.referenzen.value(name) == dialog) fabrik.referenzen.remove(name);
    delete dialog;
}

} // namespace fenster
