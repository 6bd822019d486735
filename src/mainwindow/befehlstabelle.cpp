/*
 * Turns table rows into working actions: each row finds or creates its action, sets its state,
 * connects its work through the help wrapper and is then kept in the window's table. Rows whose
 * menu or action is missing are dropped and not kept.
 */
#include "mainwindow/befehlstabelle.h"

#include "mainwindow/befehlsbindung.h"
#include "mainwindow/fenster.h"

#include <QAction>
#include <QMenu>

void TFenster::befehle_binden(const std::vector<fenster::Tbefehl>& zeilen)
{
    using fenster::Tfreigabe;
    for (const fenster::Tbefehl& z : zeilen) {
        const QString& name = z.name;
        QAction* a = nullptr;
        if (z.in) {
            // A missing menu drops its rows, as the menus decide what exists.
            QMenu* m = menue(QString::fromLatin1(z.in));
            if (!m) continue;
            a = neue_aktion(m, name, z.text, z.taste, true);
        } else {
            a = aktion(name);
            if (!a) continue;
        }
        if (z.umschaltbar) a->setCheckable(true);
        if (!z.sichtbar) a->setVisible(false);
        // A row without work is still kept, but gets no connection here.
        if (z.arbeit) connect(a, &QAction::triggered, this, fenster::mit_hilfe(*this, z.hilfe, z.hilfeart, z.arbeit, a));
        if (z.freigabe == Tfreigabe::an) {
            a->setEnabled(true);
            if (QMenu* m = menue(name)) m->setEnabled(true);
        }
        befehlstabelle_.push_back(z);
    }
}
