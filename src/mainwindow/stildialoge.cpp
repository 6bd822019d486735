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
    std::function<Tlinien_form*()> linien;
};
Tzustand zustand;

} // namespace

DRALMIN_ZUSTAND_REGISTRIEREN(zustand);

Tschraffur_dlg* schraffurdialog() { return zustand.schraffuren ? zustand.schraffuren() : nullptr; }
TTexturendialog* texturdialog() { return zustand.texturen ? zustand.texturen() : nullptr; }

namespace {

// "&Löschen" gives up its key while the pen dialog is active.
void loeschkuerzel_setzen(const QPointer<TFenster>& f, bool an)
{
    if (!f) return;
    if (QAction* a = f->aktion(QStringLiteral("MarkiertenBereich1")))
        a->setShortcut(an ? QKeySequence(Qt::Key_Delete) : QKeySequence());
}

QWidget* stiftdialog_bauen(QWidget* eltern, const QPointer<TFenster>& f)
{
    auto* d = new TStifte(eltern);
    d->loeschkuerzel_abnehmen = [f] { loeschkuerzel_setzen(f, false); };
    return d;
}

void dialog_modal_zeigen(const QPointer<TFenster>& f, const QString& name)
{
    if (!f || !f->dialog_erzeugen(name)) return;
    if (auto* d = qobject_cast<QDialog*>(f->aktueller_dialog())) d->exec();
    if (f) f->dialog_freigeben();
}

Tschraffur_dlg* schraffurdialog_bauen(TFenster& f)
{
    auto* d = new Tschraffur_dlg(&f);
    d->neustart = [&f] { if (QAction* a = f.aktion(QStringLiteral("Reset1"))) a->trigger(); };
    d->liste_uebernommen = [] { schraffurliste_fuellen(); };
    return d;
}

void schraffurdialog_zeigen() { schraffurdialog()->exec(); }

void fehlende_schraffuren_zeigen(Tschraffurfehler* d, const QString& text, const QStringList& namen)
{
    d->fuellen(text, namen);
    // Not modal: the drawing goes on loading behind it.
    d->show();
    d->raise();
}

Tlinien_form* linienformular_bauen(TFenster& f)
{
    auto* d = new Tlinien_form(&f);
    startform_setzen(QStringLiteral("linien_form"), d);
    return d;
}

TTexturendialog* texturdialog_bauen(TFenster& f)
{
    auto* d = new TTexturendialog(&f);
    d->texturen_neu = [] { texturliste_fuellen(); };
    return d;
}

} // namespace

void stildialoge_anschluesse_einrichten(TFenster& f)
{
    // Pens: created on demand by the factory, from the menu and from a key
    // in a pen list while the right button is held.
    // The hooks outlive the window: they hold it weakly.
    const QPointer<TFenster> hauptfenster(&f);
    platform::oberflaeche().loeschbefehl_kurzbefehl_setzen = [hauptfenster] {
        loeschkuerzel_setzen(hauptfenster, true);
    };
    dialog_registrieren(QStringLiteral("stifte"),
                        [hauptfenster](QWidget* eltern) { return stiftdialog_bauen(eltern, hauptfenster); });
    panelanschluesse().dialog_zeigen = [hauptfenster](const QString& name) { dialog_modal_zeigen(hauptfenster, name); };
    stiftlisten_auffrischen(&f);

    // Hatches: the own files are tidied once; the dialog is built at first use
    // and then lives for the run.
    files::schraffur_ini_umwandeln();
    files::schraffurdateien_aufraeumen();
    zustand.schraffuren = bei_bedarf<Tschraffur_dlg>([&f] { return schraffurdialog_bauen(f); });
    fuellungslisten_anschliessen([&f](const Tfuellungslisten& l) {
        QObject::connect(l.schraffurlistbox, &QListWidget::itemDoubleClicked, &f, [] { schraffurdialog_zeigen(); });
    });
    // Built when a drawing first lacks hatches, then kept.
    const auto fehlend = bei_bedarf<Tschraffurfehler>([&f] { return new Tschraffurfehler(&f); });
    platform::oberflaeche().fehlende_schraffuren_zeigen = [hauptfenster, fehlend](const QString& text,
                                                                                 const QStringList& namen) {
        if (hauptfenster) fehlende_schraffuren_zeigen(fehlend(), text, namen);
    };

    // User line patterns: built at first use, the window then lives for the
    // run and does not block.
    zustand.linien = bei_bedarf<Tlinien_form>([&f] { return linienformular_bauen(f); });
    platform::oberflaeche().linienstile_neu_zeichnen = [hauptfenster] { linienstile_auffrischen(hauptfenster); };
    linienstile_auffrischen(&f);

    // Hatches and textures dragged from the fill panel onto the drawing.
    fuellungsablage_einrichten(f.Zeichenflaeche());

    // Textures of the selected areas.
    zustand.texturen = bei_bedarf<TTexturendialog>([&f] { return texturdialog_bauen(f); });
}

void stildialoge_verbinden(TFenster& f)
{
    constexpr auto an = Tfreigabe::an;
    f.befehle_binden({
        {.name = "Zeichenstifte1", .hilfe = 530,
         .arbeit = [] { panelanschluesse().dialog_zeigen(QStringLiteral("stifte")); }, .freigabe = an},
        {.name = "Linienstilbearbeiten1", .hilfe = 511, .arbeit = [&f] { tools::freihandform_zeigen(&f); },
         .freigabe = an},
        {.name = "Schraffur1", .hilfe = 528, .arbeit = [] { schraffurdialog_zeigen(); }, .freigabe = an},
        // Chosen again while open, the window is activated as well when the
        // window system leaves the activation out.
        {.name = "EigeneLinienstile1", .hilfe = 541,
         .arbeit =
             [] {
                 if (!zustand.linien) return;
                 Tlinien_form* l = zustand.linien();
                 const bool offen = l->isVisible();
                 nach_vorn(l);
                 if (offen) l->aktivieren();
             },
         .freigabe = an},
        {.name = "Texturen1", .hilfe = 532, .arbeit = [] { texturdialog()->exec(); }, .freigabe = an},
        // The multi-line tool keeps its settings in its own bar: the item has
        // no action of its own and stays disabled.
        {.name = "Mehrfachlinien1", .hilfe = 542, .arbeit = [] {}},
    });
}

} // namespace fenster
