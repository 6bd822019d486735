#include "mainwindow/stildialoge.h"

#include "mainwindow/dialogfabrik.h"
#include "mainwindow/fenster.h"
#include "files/schraffurdateien.h"
#include "mainwindow/forms/schraffur_dialog.h"
#include "mainwindow/forms/stifte_dialog.h"
#include "mainwindow/panel_fuellungen.h"
#include "mainwindow/panel_anschluesse.h"
#include "mainwindow/stiftlisten.h"
#include "platform/oberflaeche.h"
#include "tools/forms/freihand_form.h"

#include <QAction>
#include <QDialog>
#include <QListWidget>
#include <QPointer>

namespace fenster {

void stildialoge_verbinden(TFenster& f)
{
    auto bei = [&f](const char* name, int hilfe, auto arbeit) {
        if (QAction* a = f.aktion(QString::fromLatin1(name))) {
            QObject::connect(a, &QAction::triggered, &f, [hilfe, arbeit] {
                if (hilfe && panelanschluesse().hilfemodus_abfragen(hilfe)) return;
                arbeit();
            });
            a->setEnabled(true);
        }
    };

    // Pens: created on demand by the factory, from the menu and from a key
    // in a pen list while the right button is held.
    dialog_registrieren(QStringLiteral("stifte"), [](QWidget* eltern) -> QWidget* { return new TStifte(eltern); });
    panelanschluesse().dialog_zeigen = [&f](const QString& name) {
        if (!f.dialog_erzeugen(name)) return;
        if (auto* d = qobject_cast<QDialog*>(f.aktueller_dialog())) d->exec();
        f.dialog_freigeben();
    };
    bei("Zeichenstifte1", 530, [] { panelanschluesse().dialog_zeigen(QStringLiteral("stifte")); });
    stiftlisten_auffrischen(&f);

    bei("Linienstilbearbeiten1", 511, [&f] { tools::freihandform_zeigen(&f); });
    // Hatches: the own files are tidied once, then the dialog lives for the run.
    files::schraffurdateien_aufraeumen();
    auto* schraffuren = new Tschraffur_dlg(&f);
    schraffuren->neustart = [&f] {
        if (QAction* a = f.aktion(QStringLiteral("Reset1"))) a->trigger();
    };
    schraffuren->liste_uebernommen = [] { fenster::schraffurliste_fuellen(); };
    auto schraffurdialog = [schraffuren] { schraffuren->exec(); };
    bei("Schraffur1", 528, schraffurdialog);
    if (QListWidget* l = fuellungslisten().schraffurlistbox)
        QObject::connect(l, &QListWidget::itemDoubleClicked, schraffuren, schraffurdialog);
    auto* fehlend = new Tschraffurfehler(&f);
    platform::oberflaeche().fehlende_schraffuren_zeigen = [fehlend = QPointer<Tschraffurfehler>(fehlend)](
                                                              const QString& text, const QStringList& namen) {
        if (!fehlend) return;
        fehlend->fuellen(text, namen);
        // Not modal: the drawing goes on loading behind it.
        fehlend->show();
        fehlend->raise();
    };

    // Only context help: the multi-line tool keeps its settings in its own bar.
    bei("Mehrfachlinien1", 542, [] {});
}

} // namespace fenster
