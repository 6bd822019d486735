/*
 * Builds the table of replaceable services the main window calls and keeps the one live copy of
 * it. standard() fills the slots, tabelle holds the result and fensteranschluesse() hands out a
 * reference, so a slot assigned by a caller stays in force for later calls. The file dialogs are
 * created per call on the stack and report a cancel as an empty string.
 */
#include "mainwindow/fensteranschluesse.h"

#include "files/forms/importanpassen_dialog.h"
#include "files/forms/oeffnen_dialog.h"
#include "forms/dateidialog.h"
#include "model/programmwerte.h"
#include "platform/anschluss.h"
#include "platform/zustand.h"

#include <QCoreApplication>
#include <QDialog>
#include <QFileDialog>
#include <QProcess>
#include <algorithm>

namespace fenster {

namespace {
Tfensteranschluesse standard()
{
    Tfensteranschluesse a;
    a.beenden = [](int code) {
        // The loop may not run yet (first activation inside show()): quit once it does.
        QMetaObject::invokeMethod(QCoreApplication::instance(), [code] { QCoreApplication::exit(code); },
                                  Qt::QueuedConnection);
    };
    a.neustart = [] {
        // The detached process outlives this one. Starting it does not end the running program;
        // that remains a separate call to beenden.
        return QProcess::startDetached(QCoreApplication::applicationFilePath(), {QStringLiteral("RESET")});
    };
    a.speicherdialog = [](const QString& titel, const QString& vorschlag) {
        QFileDialog d(nullptr, titel, QString(), QStringLiteral("Dralmin Zeichnung (*.drz)"));
        d.setAcceptMode(QFileDialog::AcceptSave);
        d.setOption(QFileDialog::DontUseNativeDialog);
        d.setFileMode(QFileDialog::AnyFile);
        return platform::dialog_ausfuehren(d, vorschlag, model::pw.zeichnungsordner);
    };
    a.oeffnendialog = [](const QString& titel, const QString& filter, const QString& ordner) {
        TOpenPLADialog d(nullptr, titel, QString(), filter);
        platform::dialog_einrichten(d, QString(), ordner);
        if (!d.ausfuehren()) return QString();
        // The folder is remembered only after a confirmed choice, so a cancel does not change it.
        platform::ordner_merken(d.selectedFiles().value(0));
        return d.selectedFiles().value(0);
    };
    a.bilddialog = [](const QString& titel, const QString& filter, const QString& ordner, int& index) {
        TOpenPLADialog d(nullptr, titel, QString(), filter);
        platform::dialog_einrichten(d, QString(), ordner);
        const QStringList filter_liste = filter.split(QStringLiteral(";;"));
        // An index the list does not have shows its first filter.
        d.selectNameFilter(filter_liste.value(index - 1, filter_liste.value(0)));
        if (!d.ausfuehren()) return QString();
        // indexOf gives -1 for a filter that is not in the list; the sum is then 0 and max lifts
        // it to 1. The third filter has position 2 and comes back as 3.
        index = std::max(1, int(filter_liste.indexOf(d.selectedNameFilter())) + 1);
        platform::ordner_merken(d.selectedFiles().value(0));
        return d.selectedFiles().value(0);
    };
    a.exportdialog = [](const QString& titel, const QString& vorschlag, const QString& filter, int& index) {
        QFileDialog d(nullptr, titel, QString(), filter);
        d.setAcceptMode(QFileDialog::AcceptSave);
        d.setOption(QFileDialog::DontUseNativeDialog);
        d.setFileMode(QFileDialog::AnyFile);
        const QStringList filter_liste = filter.split(QStringLiteral(";;"));
        // An index outside the list selects nothing here and leaves the dialog's own first choice
        // standing.
        if (index >= 1 && index <= filter_liste.size()) d.selectNameFilter(filter_liste[index - 1]);
        const QString gewaehlt = platform::dialog_ausfuehren(d, vorschlag);
        if (gewaehlt.isEmpty()) return QString();
        index = int(filter_liste.indexOf(d.selectedNameFilter())) + 1;
        return gewaehlt;
    };
    a.importanpassung = [](double breite, double hoehe, double& faktor, double& planmass) {
        Timportformat d(nullptr, breite, hoehe, faktor);
        if (d.exec() != QDialog::Accepted) return false;
        // Both outputs are written only after OK, so a cancel leaves the caller's proposal as it
        // was.
        faktor = d.faktor();
        planmass = d.planmass();
        return true;
    };
    a.caddialog = [](QDialog& d) { return d.exec(); };
    // The slots without a service still get a callable: calling an empty std::function would throw
    // std::bad_function_call.
    a.clr = [] {};
    a.ebenenmanager_platzierung = [] { return std::optional<Tfensterplatzierung>(); };
    a.makro_starten = [](const QString&) {};
    a.vor_stufe = [](int) {};
    return a;
}
Tfensteranschluesse tabelle = standard();
// The constant exists for its initialiser, which registers the reset at program start. It stands
// after tabelle because statics of one source file are initialised in order of definition.
[[maybe_unused]] const bool registriert = platform::zustand_registrieren([] { tabelle = standard(); });
} // namespace

Tfensteranschluesse& fensteranschluesse() { return tabelle; }

DRALMIN_ANSCHLUESSE_REGISTRIEREN("fenster", tabelle, beenden, neustart, speicherdialog, oeffnendialog, bilddialog,
                                 exportdialog, importanpassung, caddialog, clr, ebenenmanager_platzierung,
                                 makro_starten, vor_stufe)

} // namespace fenster
