// TFenster: the close request, the settings of the run, the window placement,
// the restart, and the application and window losing or regaining focus.

#include "mainwindow/fenster.h"
#include "mainwindow/fensteranschluesse.h"
#include "mainwindow/fenster_makros.h"
#include "input/fensterwerte.h"
#include "input/flaeche.h"
#include "files/dateiwerte.h"
#include "files/einstellungen.h"
#include "macro/forms/makroeditor.h"
#include "model/programmwerte.h"
#include "platform/oberflaeche.h"
#include "platform/programmpfade.h"
#include "platform/registry.h"
#include "platform/stringtabelle.h"
#include "platform/waechter.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDockWidget>
#include <QToolBar>
#include "input/eingabe.h"

#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QTimer>

using fenster::fensterwerte;
using model::pw;

// Returns true when the caller may go on: the drawing is unchanged, the user declined to save, or
// the save went through. The save commands report a cancel only through speichern_abgebrochen, so
// it is cleared first; a 1 left from an earlier attempt would make a good save look cancelled.
bool TFenster::speicherfrage_und_speichern()
{
    fensterwerte.speichern_abgebrochen = 0;
    // Open text entry ends before the change flag is read, so that a change it makes to the
    // drawing still counts.
    fenster::texteingabe_beenden();
    if (pw.zeichnung_geaendert != 1) return true;
    const platform::Antwort a = platform::meldung(platform::systemtexte().frage_speichern,
                                                  platform::Meldungsart::bestaetigung,
                                                  platform::Knoepfe::ja_nein_abbrechen);
    if (a == platform::Antwort::abbrechen) return false;
    if (a == platform::Antwort::ja) {
        // With the plain save command disabled, the save goes through Sichernunter1Click()
        // instead.
        if (aktion("Sichern1")->isEnabled())
            Sichern1Click();
        else
            Sichernunter1Click();
        return fensterwerte.speichern_abgebrochen == 0;
    }
    return true;
}

// Changed macro sources would go with the program; false keeps it running.
static bool makroquellen_erfragen(const TFenster& f)
{
    // An editor never opened has nothing to lose; do not build it to ask.
    auto* e = f.findChild<TMakroeditor*>(QStringLiteral("Makroeditor"));
    return !e || e->aenderungen_erfragen();
}

// Decides whether the window may close and, if so, cleans up. For a changed drawing
// beenden_speichermodus chooses the way: 2 closes without saving, 1 asks, any other value saves
// unasked. Example: in mode 0 a cancelled save first sets schliessen to true, then
// speichern_abgebrochen == 1 turns it back to false and the window stays.
bool TFenster::FormCloseQuery()
{
    fensterwerte.speichern_abgebrochen = 0;
    fenster::texteingabe_beenden();
    // Asked before the drawing's own question, so a refusal here leaves before anything of the
    // drawing is saved.
    if (!makroquellen_erfragen(*this)) return false;
    bool schliessen = false;
    if (pw.zeichnung_geaendert != 1 || pw.beenden_speichermodus == 2) {
        schliessen = true;
    } else if (pw.beenden_speichermodus == 1) {
        const platform::Antwort a = platform::meldung(platform::systemtexte().frage_speichern,
                                                      platform::Meldungsart::bestaetigung,
                                                      platform::Knoepfe::ja_nein_abbrechen);
        if (a == platform::Antwort::ja) {
            if (aktion("Sichern1")->isEnabled())
                Sichern1Click();
            else
                Sichernunter1Click();
            // Only provisional: the check of speichern_abgebrochen below has the last word.
            schliessen = true;
        } else {
            // Only an explicit no closes without saving; cancelling keeps the window open.
            schliessen = a == platform::Antwort::nein;
        }
    } else {
        if (aktion("Sichern1")->isEnabled())
            Sichern1Click();
        else
            Sichernunter1Click();
        schliessen = true;
    }
    // A cancelled or failed save keeps the program, and the drawing, open.
    if (fensterwerte.speichern_abgebrochen == 1) schliessen = false;
    if (!schliessen) return false;

    // Reached only once closing is certain. The automatic backups go only if the setting asks for
    // it and neither flag speaks for keeping them; after an emergency save they stay on disk.
    if (pw.autosicherung_loeschen && fensterwerte.autosicherung_behalten == 0 && pw.notsicherung_erfolgt == 0) {
        if (!fensterwerte.autosicherungsdatei.isEmpty()) QFile::remove(fensterwerte.autosicherungsdatei);
        if (!fensterwerte.autosicherungskopie.isEmpty()) QFile::remove(fensterwerte.autosicherungskopie);
    }
    // The program closes whatever the clean-up throws.
    platform::waechter("mainwindow/fenster_ende/FormCloseQuery", [&] { Aufraeumen(); });
    return true;
}

// Collects the state of the window into the settings and writes them last, so whatever is to be
// kept must be set before einstellungen_speichern(). Both callers run it under a guard: an
// exception ends it early, and the steps after it, the writing included, are then skipped.
void TFenster::Aufraeumen()
{
    platform::temporaere_dateien_loeschen();
    // The button states go with the settings.
    static const char* const sichtbar[11] = {"ToolButton10", "ToolButton11", "ToolButton12",  "ToolButton14",
                                             "ToolButton15", "ToolButton16", "ToolButton17",  "ToolButton18",
                                             "ToolButton19", "ToolButton152", "ToolButton178"};
    // The position in the name list is the slot in sichtbar_buttons, so reordering the names would
    // assign stored states to other buttons. A button that is not found leaves its slot as it was.
    for (int i = 0; i < 11; ++i)
        if (QAction* a = aktion(sichtbar[i])) pw.sichtbar_buttons[size_t(i)] = a->isChecked() ? 1 : 0;
    // So does the folder the catalogue lists.
    if (!fensterwerte.symbolverzeichnis.isEmpty()) files::dateiwerte.symbolordner = fensterwerte.symbolverzeichnis;
    // And what the user sees of the catalogue and of "Gruppen mit Namen",
    // which starts checked while the pointer bar is not yet built.
    const auto* katalog = findChild<QDockWidget*>(QStringLiteral("Detailpanel"));
    // isVisible() is also false when a parent is hidden, so this has to run while the main window
    // is still on screen.
    files::dateiwerte.symbolkatalog_sichtbar = katalog && katalog->isVisible() ? 1 : 0;
    const QToolBar* zeiger = zeigerleiste();
    const auto* mit_namen = zeiger ? zeiger->findChild<QCheckBox*>(QStringLiteral("CheckBox18")) : nullptr;
    files::dateiwerte.gruppen_mit_namen = !mit_namen || mit_namen->isChecked() ? 1 : 0;
    files::einstellungen_speichern();
}

// Writes the window placement to the registry; closeEvent() calls it only after FormCloseQuery()
// has agreed. If the layer manager reports no placement, its earlier entries remain untouched.
void TFenster::FormClose()
{
    if (const auto em = fenster::fensteranschluesse().ebenenmanager_platzierung()) {
        platform::registry_schreiben(QStringLiteral("Ebenenmanager"), QStringLiteral("Left"), QString::number(em->links));
        platform::registry_schreiben(QStringLiteral("Ebenenmanager"), QStringLiteral("Top"), QString::number(em->oben));
        platform::registry_schreiben(QStringLiteral("Ebenenmanager"), QStringLiteral("Width"), QString::number(em->breite));
        platform::registry_schreiben(QStringLiteral("Ebenenmanager"), QStringLiteral("Height"), QString::number(em->hoehe));
        platform::registry_wahrheitswert_schreiben(QStringLiteral("Ebenenmanager"), QStringLiteral("Visible"), em->sichtbar);
        platform::registry_schreiben(QStringLiteral("Ebenenmanager"), QStringLiteral("Modus"),
                                     em->reduziert ? QStringLiteral(">") : QStringLiteral("<"));
    }
    // geometry() excludes the window frame, so the stored position is that of the inner area.
    const QRect g = geometry();
    const QString f = QStringLiteral("Fenster");
    platform::registry_schreiben(f, QStringLiteral("Left"), QString::number(g.x()));
    platform::registry_schreiben(f, QStringLiteral("Top"), QString::number(g.y()));
    platform::registry_schreiben(f, QStringLiteral("Width"), QString::number(g.width()));
    platform::registry_schreiben(f, QStringLiteral("Height"), QString::number(g.height()));
    platform::registry_wahrheitswert_schreiben(f, QStringLiteral("Maximal"), isMaximized());
}

void TFenster::FormDestroy()
{
    // No help viewer windows exist to close.
    dialog_freigeben();
}

// The order matters: first the query, which may still refuse, then the placement, and only then
// the request to end the program.
void TFenster::closeEvent(QCloseEvent* e)
{
    if (!FormCloseQuery()) {
        // Ignoring the event is what keeps the window open; returning alone would not do it.
        e->ignore();
        return;
    }
    FormClose();
    e->accept();
    fenster::fensteranschluesse().beenden(0);
}

// Goes through close() so that the menu command meets the same questions in closeEvent() as the
// window's close box.
void TFenster::Beenden1Click() { close(); }

// Restarts the program. Unlike closing, it does not ask about a changed drawing but saves it at
// once; only a cancelled save stops the restart.
void TFenster::Reset1Click()
{
    if (pw.dateivorgang == 1) return;
    if (!makroquellen_erfragen(*this)) return;
    statusanzeige_->setText(QStringLiteral("Das Programm wird neu gestartet..."));
    // Lets the status text appear before the save and the clean-up occupy the event loop.
    QCoreApplication::processEvents();
    if (pw.zeichnung_geaendert == 1) {
        fensterwerte.speichern_abgebrochen = 0;
        if (aktion("Sichern1")->isEnabled())
            Sichern1Click();
        else
            Sichernunter1Click();
        // Restarting would drop the unsaved drawing.
        if (fensterwerte.speichern_abgebrochen == 1) {
            statusanzeige_->clear();
            return;
        }
    }
    // A failing clean-up must not stop the restart.
    platform::waechter("mainwindow/fenster_ende/Reset1Click", [&] { Aufraeumen(); });
    // If the new start fails, this instance goes on running, although the clean-up has already
    // been carried out.
    if (!fenster::fensteranschluesse().neustart()) {
        platform::meldung(QStringLiteral("Das Programm konnte nicht neu gestartet werden."), platform::Meldungsart::fehler);
        return;
    }
    felder.beendet = 1;
    fenster::fensteranschluesse().beenden(0);
}

void TFenster::AppDeactivate()
{
    fenster::flaeche.letzter_cursor_x = fenster::flaeche.letzter_cursor_y = -1;
    fensterwerte.eingabebereitschaft = 0;
    pw.fadenkreuz_ungueltig = 1;
}

// Records which timers are running without stopping them; ApplicationActivate() reads the notes.
// Each call overwrites the previous ones.
void TFenster::FormDeactivate()
{
    fensterwerte.eingabebereitschaft = 0;
    pw.fadenkreuz_ungueltig = 1;
    felder.timer_gesichert = 1;
    felder.timer1_an = timer("Timer1")->isActive();
    felder.timer2_an = timer("Timer2")->isActive();
    felder.timer5_an = timer("Timer5")->isActive();
}

void TFenster::ApplicationActivate()
{
    fensterwerte.eingabebereitschaft = 1;
    fenster::flaeche.letzter_cursor_x = fenster::flaeche.letzter_cursor_y = -1;
    pw.fadenkreuz_ungueltig = 1;
    // Before the first FormDeactivate() there is nothing recorded, so the timers are then left
    // alone.
    if (felder.timer_gesichert == 1) {
        // Restores the noted state in both directions: a timer started in the meantime is stopped
        // again if it was idle when noted.
        if (felder.timer1_an) timer("Timer1")->start(); else timer("Timer1")->stop();
        if (felder.timer2_an) timer("Timer2")->start(); else timer("Timer2")->stop();
    }
}
