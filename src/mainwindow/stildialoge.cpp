#include "mainwindow/stildialoge.h"

#include "mainwindow/befehlsbindung.h"
#include "mainwindow/dialogfabrik.h"
#include "mainwindow/fenster.h"
#include "files/schraffurdateien.h"
#include "mainwindow/forms/linien_form.h"
#include "mainwindow/forms/schraffur_dialog.h"
#include "mainwindow/forms/stifte_dialog.h"
#include "mainwindow/forms/textur_dialog.h"
#include "mainwindow/panel_fuellungen.h"
#include "forms/panel_anschluesse.h"
#include "mainwindow/stiftlisten.h"
#include "mainwindow/zeichenflaeche.h"
#include "platform/oberflaeche.h"
#include "platform/zustand.h"
#include "tools/forms/freihand_form.h"

#include <QAction>
#include <QDialog>
#include <QKeySequence>
#include <QListWidget>
#include <QPointer>

#include <functional>
#include <memory>

namespace fenster {

namespace {

// A window of the run built at first use, then kept; the copies share it.
template <class T, class Bauen>
auto bei_bedarf(Bauen bauen)
{
    return [bauen, fenster = std::make_shared<QPointer<T>>()]() -> T* {
        if (!*fenster) *fenster = bauen();
        return *fenster;
    };
}

struct Tzustand {
    std::function<Tschraffur_dlg*()> schraffuren;
    std::function<TTexturendialog*()> texturen;
};
Tzustand zustand;

} // namespace

DRALMIN_ZUSTAND_REGISTRIEREN(zustand);

Tschraffur_dlg* schraffurdialog() { return zustand.schraffuren ? zustand.schraffuren() : nullptr; }
TTexturendialog* texturdialog() { return zustand.texturen ? zustand.texturen() : nullptr; }

void stildialoge_verbinden(TFenster& f)
{
    // The dialogs are built on the way; their commands are bound at the end.
    constexpr auto an = Tfreigabe::an;
    std::vector<Tbefehl> zeilen;

    // Pens: created on demand by the factory, from the menu and from a key
    // in a pen list while the right button is held.
    // The hooks outlive the window: they hold it weakly.
    const QPointer<TFenster> hauptfenster(&f);
    auto loeschkuerzel = [hauptfenster](bool an) {
        if (!hauptfenster) return;
        if (QAction* a = hauptfenster->aktion(QStringLiteral("MarkiertenBereich1")))
            a->setShortcut(an ? QKeySequence(Qt::Key_Delete) : QKeySequence());
    };
    platform::oberflaeche().loeschbefehl_kurzbefehl_setzen = [loeschkuerzel] { loeschkuerzel(true); };
    dialog_registrieren(QStringLiteral("stifte"), [loeschkuerzel](QWidget* eltern) -> QWidget* {
        auto* d = new TStifte(eltern);
        d->loeschkuerzel_abnehmen = [loeschkuerzel] { loeschkuerzel(false); };
        return d;
    });
    panelanschluesse().dialog_zeigen = [hauptfenster](const QString& name) {
        if (!hauptfenster || !hauptfenster->dialog_erzeugen(name)) return;
        if (auto* d = qobject_cast<QDialog*>(hauptfenster->aktueller_dialog())) d->exec();
        if (hauptfenster) hauptfenster->dialog_freigeben();
    };
    zeilen.push_back({.name = "Zeichenstifte1", .hilfe = 530,
                      .arbeit = [] { panelanschluesse().dialog_zeigen(QStringLiteral("stifte")); }, .freigabe = an});
    stiftlisten_auffrischen(&f);

    zeilen.push_back({.name = "Linienstilbearbeiten1", .hilfe = 511, .arbeit = [&f] { tools::freihandform_zeigen(&f); },
                      .freigabe = an});
    // Hatches: the own files are tidied once; the dialog is built at first use
    // and then lives for the run.
    files::schraffur_ini_umwandeln();
    files::schraffurdateien_aufraeumen();
    zustand.schraffuren = bei_bedarf<Tschraffur_dlg>([&f] {
        auto* d = new Tschraffur_dlg(&f);
        d->neustart = [&f] {
            if (QAction* a = f.aktion(QStringLiteral("Reset1"))) a->trigger();
        };
        d->liste_uebernommen = [] { schraffurliste_fuellen(); };
        return d;
    });
    auto schraffurdialog_zeigen = [] { schraffurdialog()->exec(); };
    zeilen.push_back({.name = "Schraffur1", .hilfe = 528, .arbeit = schraffurdialog_zeigen, .freigabe = an});
    fuellungslisten_anschliessen([&f, schraffurdialog_zeigen](const Tfuellungslisten& l) {
        QObject::connect(l.schraffurlistbox, &QListWidget::itemDoubleClicked, &f, schraffurdialog_zeigen);
    });
    // Built when a drawing first lacks hatches, then kept.
    const auto fehlend = bei_bedarf<Tschraffurfehler>([&f] { return new Tschraffurfehler(&f); });
    platform::oberflaeche().fehlende_schraffuren_zeigen = [hauptfenster, fehlend](const QString& text,
                                                                                 const QStringList& namen) {
        if (!hauptfenster) return;
        Tschraffurfehler* d = fehlend();
        d->fuellen(text, namen);
        // Not modal: the drawing goes on loading behind it.
        d->show();
        d->raise();
    };

    // User line patterns: built at first use, the window then lives for the
    // run and does not block.
    const auto linien = bei_bedarf<Tlinien_form>([&f] {
        auto* d = new Tlinien_form(&f);
        startform_setzen(QStringLiteral("linien_form"), d);
        return d;
    });
    zeilen.push_back({.name = "EigeneLinienstile1", .hilfe = 541, .arbeit = [linien] { nach_vorn(linien()); },
                      .freigabe = an});
    platform::oberflaeche().linienstile_neu_zeichnen = [hauptfenster] { linienstile_auffrischen(hauptfenster); };
    linienstile_auffrischen(&f);

    // Hatches and textures dragged from the fill panel onto the drawing.
    fuellungsablage_einrichten(f.Zeichenflaeche());

    // Textures of the selected areas.
    zustand.texturen = bei_bedarf<TTexturendialog>([&f] {
        auto* d = new TTexturendialog(&f);
        d->texturen_neu = [] { texturliste_fuellen(); };
        return d;
    });
    zeilen.push_back({.name = "Texturen1", .hilfe = 532, .arbeit = [] { texturdialog()->exec(); }, .freigabe = an});

    // Only context help: the multi-line tool keeps its settings in its own bar.
    zeilen.push_back({.name = "Mehrfachlinien1", .hilfe = 542, .arbeit = [] {}, .freigabe = an});
    f.befehle_binden(zeilen);
}

} // namespace fenster
