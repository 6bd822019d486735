// TFenster: the "Datei" commands that go through the file dialogs (open with
// preview, merge, export), the drawing information and options dialogs, and
// the tidy-up every file command shares.

#include "layers_views_print/ansicht.h"
#include "mainwindow/dialogfabrik.h"
#include "mainwindow/befehlsbindung.h"
#include "mainwindow/fenster.h"
#include "mainwindow/fensteranschluesse.h"
#include "input/fensterwerte.h"
#include "mainwindow/forms/eingabedialoge.h"
#include "mainwindow/forms/projektdaten_dialog.h"
#include "mainwindow/forms/projektoptionen_dialog.h"
#include "mainwindow/druckerseite.h"
#include "mainwindow/panel_einbau.h"
#include "mainwindow/panel_werkzeugoptionen.h"
#include "model/objektspeicher.h"
#include "model/planwerte.h"
#include "model/programmwerte.h"
#include "platform/oberflaeche.h"
#include "platform/stringtabelle.h"

#include "files/cad_import.h"
#include "files/export.h"
#include "files/fremdzeichnung.h"
#include "files/zeichnungsdatei.h"
#include "platform/waechter.h"

#include <QAction>
#include <QMenu>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>

using fenster::fensterwerte;
using model::pw;

namespace {

// Yields the last suffix with its dot in upper case, so "plan.v2.drz" gives ".DRZ". A name without
// a suffix gives an empty string, which matches none of the extensions compared below.
QString endung_gross(const QString& datei)
{
    const QString s = QFileInfo(datei).suffix();
    return s.isEmpty() ? QString() : QLatin1Char('.') + s.toUpper();
}

// Expects the form endung_gross delivers, dot and capitals included; ".drz" would not match.
bool ist_zeichnung(const QString& endung)
{
    return endung == QLatin1String(".DRZ") || endung == QLatin1String(".ZEI") || endung == QLatin1String(".PLA") ||
           endung == QLatin1String(".BAK");
}

} // namespace

const QString TFenster::oeffnen_titel = QStringLiteral("Zeichnung öffnen");
const QString TFenster::oeffnen_filter = QStringLiteral(
    "Dralmin Zeichnungen (*.drz *.zei);;PLA-Dateien (*.pla);;ZKX-Dateien (*.zkx);;DVG-Dateien (*.dvg);;"
    "Backup-Dateien (*.bak);;Autocad (*.dxf *.dwg);;HPGL-Plotdateien (*.plt *.hgl *.hpg *.hpgl *.gl2);;SVG (*.svg);;"
    "Alle geeigneten Dateien (*.drz *.zei *.pla *.zkx *.dvg *.bak *.dxf *.plt *.hgl *.hpg *.hpgl *.gl2 *.svg)");
const QString TFenster::zuladen_titel = QStringLiteral("Zuladen");
// The CAD part is appended while static objects are being built, so files::cad_dialogfilter() runs
// before main and must not depend on other globals being ready.
const QString TFenster::zuladen_filter =
    QStringLiteral("Zeichnungen (*.drz);;ZKX-Dateien (*.zkx);;DVG-Dateien (*.dvg);;") + files::cad_dialogfilter();
// The order of these four entries is tied to the table endungen in zeichnung_exportieren, which is
// read with the 1-based filter index.
const QString TFenster::export_filter = QStringLiteral(
    "Autocad (*.dxf);;Windows-Metafile (*.wmf);;DOV-Dateien (*.dov);;Zeichnung (*.drz)");

// True means that the help topic was shown in place of the command, and the caller has to return
// at once. Help mode ends after that one topic, so the next click runs its command again.
bool TFenster::hilfe_statt_befehl(int hilfe_id)
{
    if (!hilfemodus_abfragen()) return false;
    platform::oberflaeche().hilfe_zeigen(hilfe_id);
    hilfemodus_beenden();
    return true;
}

// Both autosave files stay when deletion is not switched on or when an emergency save took place.
// The result of the removal is not checked, so a file that is already gone does no harm.
void TFenster::autosicherung_entfernen()
{
    if (pw.autosicherung_loeschen != 1 || pw.notsicherung_erfolgt != 0) return;
    if (!fensterwerte.autosicherungsdatei.isEmpty()) QFile::remove(fensterwerte.autosicherungsdatei);
    if (!fensterwerte.autosicherungskopie.isEmpty()) QFile::remove(fensterwerte.autosicherungskopie);
}

// ffnen1Click runs this after a cancelled dialog as well, not just after a load. Both action names
// must exist, because the result of aktion() is used without a test.
void TFenster::nach_dateibefehl()
{
    model::datenstruktur_pruefen();
    aktion("ToolButton21")->setEnabled(false);
    aktion("Undo1")->setEnabled(false);
    blattnavigation_aktualisieren();
}

// Serves open and merge alike; pw.zuladen_aktiv decides which, so the caller sets it beforehand.
// For an open, true means that a file was chosen and handed to zeichnung_oeffnen. For a merge it
// means that the file was read without a load error.
bool TFenster::oeffnen_dialog(const QString& titel, const QString& filter)
{
    pw.dateivorgang = 1;
    const QString gewaehlt = fenster::fensteranschluesse().oeffnendialog(titel, filter, pw.zeichnungsordner);
    pw.dateivorgang = 0;
    if (gewaehlt.isEmpty()) {
        model::planwerte_zuruecksetzen();
        return false;
    }
    // Separators are unified first, so on Windows "C:\plan\a.drz" leaves "C:/plan/" as the folder
    // for the next dialog. The folder is kept even if the file turns out to be unreadable.
    const QString datei = QDir::fromNativeSeparators(gewaehlt);
    pw.zeichnungsordner = QFileInfo(datei).absolutePath() + QLatin1Char('/');
    if (!pw.zuladen_aktiv) {
        zeichnung_oeffnen(datei);
        return true;
    }

    // Merge: drawings, ZKX, DVG and CAD drawings; the reader takes back what it
    // added when the file fails, and the drawing keeps its name and modified flag.
    if (files::ist_cad_datei(datei)) {
        const bool gelesen = cad_importieren(datei, false);
        model::planwerte_zuruecksetzen();
        return gelesen;
    }
    const QString endung = endung_gross(datei);
    const bool fremd = files::fremdzeichnung_endung(endung);
    // The dialog's filter does not bind the user, so the extension is tested again here. Refusing
    // at this point needs no further tidying, as the wait cursor and the load flags have not been
    // touched yet.
    if (!ist_zeichnung(endung) && !fremd) {
        platform::meldung(fremde_datei_meldung(endung), platform::Meldungsart::fehler);
        model::planwerte_zuruecksetzen();
        return false;
    }
    // Kept so that a failed merge can put the flag back to what it was, while a successful one
    // sets it to 1.
    const uint8_t geaendert = pw.zeichnung_geaendert;
    platform::oberflaeche().wartecursor(true);
    pw.dateivorgang = 1;
    // The readers' outcome is taken from pw.ladefehler, not from a return value, so both flags
    // must start at 0 or an earlier failure would count against this file.
    pw.ladefehler = 0;
    pw.fehler_gemeldet = 0;
    // The guard turns an exception into a false result. Control therefore reaches the lines below
    // in either case, and the wait cursor and pw.dateivorgang are set back.
    const bool durchgelaufen = platform::waechter("mainwindow/fenster_dateibefehle/oeffnen_dialog", [&] {
        if (fremd)
            files::fremdzeichnung_laden(datei);
        else
            files::zeichnungsdatei_lesen(datei);
    });
    if (!durchgelaufen) {
        // A reader that throws counts as a failed load, handled below.
        pw.ladefehler = 1;
    }
    // Taken now because the tidy-up below clears pw.ladefehler before the function returns.
    const bool gelesen = pw.ladefehler == 0;
    if (gelesen) {
        ringspeicher(datei);
        pw.teilaufbau = 0;
        druck::blatt_einpassen();
        pw.fadenkreuz_ungueltig = 1;
        pw.zeichnung_geaendert = 1;
    } else {
        // The general message about a damaged file appears only if no error was reported during
        // the read, which spares the user a second box for the same file.
        if (!pw.fehler_gemeldet) platform::meldung(platform::systemtexte().meldung_datei_defekt, platform::Meldungsart::fehler);
        pw.zeichnung_geaendert = geaendert;
    }
    platform::oberflaeche().wartecursor(false);
    pw.dateivorgang = 0;
    pw.ladefehler = 0;
    model::planwerte_zuruecksetzen();
    return gelesen;
}

// A refusal at the save question ends the open before the selection flags are cleared or a dialog
// appears. Whatever happens after the help test, the tidy-up and the redraw at the end still run.
void TFenster::ffnen1Click()
{
    if (hilfe_statt_befehl(10102)) return;
    if (pw.dateizugriff == 0) {
        if (speicherfrage_und_speichern()) {
            pw.auswahl_vorhanden = 0;
            pw.einzelobjekt_bearbeitung = 0;
            // The autosave copy goes only once the drawing was saved or let go.
            if (oeffnen_dialog(oeffnen_titel, oeffnen_filter)) {
                autosicherung_entfernen();
                arbeitsflaeche_anzeigen();
            }
        }
    }
    nach_dateibefehl();
    Figurzeichnen();
}

// Needs no save question, since the current drawing stays and is added to. pw.zuladen_aktiv must
// be 0 again afterwards even if the read throws, otherwise the next open would merge; that is why
// the guard encloses the dialog call.
void TFenster::Zuladen1Click()
{
    if (hilfe_statt_befehl(10123)) return;
    if (pw.dateizugriff == 0) {
        pw.zuladen_aktiv = 1;
        pw.auswahl_vorhanden = 0;
        pw.einzelobjekt_bearbeitung = 0;
        // A failing open ends the add; the flag is reset and the structure checked below.
        platform::waechter("mainwindow/fenster_dateibefehle/Zuladen1Click",
                           [&] { oeffnen_dialog(zuladen_titel, zuladen_filter); });
        pw.zuladen_aktiv = 0;
        model::datenstruktur_pruefen();
    }
    // The open dialog's own title and filter are used again by the next open:
    // the merge only lent them.
    zeichnung_geladen();
    Figurzeichnen();
}

// The filter index counts from 1 and presets the file type: 1 is DXF, 2 is WMF. The type actually
// written follows from the extension of the name that comes back.
void TFenster::zeichnung_exportieren(int filterindex, const QString& titel)
{
    const QString alter_name = pw.speicherdialog_dateiname;
    // The name of the last export takes precedence over the drawing's own name.
    QString vorschlag = felder.export_dateiname.isEmpty() ? alter_name : felder.export_dateiname;
    // The old extension is removed so that the type chosen in the dialog can supply its own:
    // "plan.drz" loses three letters and the dot and becomes "plan".
    if (!QFileInfo(vorschlag).suffix().isEmpty()) vorschlag.chop(QFileInfo(vorschlag).suffix().size() + 1);
    pw.dateivorgang = 1;
    int index = filterindex;
    QString e = fenster::fensteranschluesse().exportdialog(titel.isEmpty() ? QStringLiteral("Zeichnung exportieren")
                                                                          : titel,
                                                          vorschlag, export_filter, index);
    pw.dateivorgang = 0;
    if (e.isEmpty()) return;
    e = QDir::fromNativeSeparators(e);
    static const char* const endungen[] = {".DXF", ".WMF", ".DOV", ".DRZ"};
    // A known extension in the name wins over the filter selected in the dialog.
    QString x = endung_gross(e);
    if (x != QLatin1String(".DXF") && x != QLatin1String(".WMF") && x != QLatin1String(".DRZ") &&
        x != QLatin1String(".DOV")) {
        // The filter's extension is added; one that the name has of its own stays part of it.
        x = QLatin1String(endungen[std::clamp(index, 1, 4) - 1]);
        // With filter 2, "plan.v2" becomes "plan.v2.wmf". The clamp above keeps an index of 0 or 5
        // inside the four-entry table.
        e += x.toLower();
    }
    // Stored before the writing starts, so the name is suggested again even after a failed export.
    felder.export_dateiname = e;

    QString fehler;
    bool ok = true;
    platform::oberflaeche().wartecursor(true);
    pw.dateivorgang = 1;
    if (x == QLatin1String(".DXF")) {
        ok = files::dxf_exportieren(e, &fehler);
    } else if (x == QLatin1String(".WMF")) {
        ok = files::wmf_exportieren(e, &fehler);
    } else if (x == QLatin1String(".DOV")) {
        ok = false;
        fehler = QStringLiteral("DOV-Dateien können in dieser Version nicht geschrieben werden.");
    } else {
        // A native copy under the export name; the next plain save still goes
        // to the drawing's own file.
        pw.speicherdialog_dateiname = e;
        // The save starts with the file operation flag cleared. ok stays true on this branch, so
        // the message below is not shown for it.
        pw.dateivorgang = 0;
        zeichnung_speichern();
        pw.speicherdialog_dateiname = alter_name;
    }
    pw.dateivorgang = 0;
    platform::oberflaeche().wartecursor(false);
    if (!ok) platform::meldung(fehler, platform::Meldungsart::fehler);
    pw.teilaufbau = 0;
    Figurzeichnen();
}

void TFenster::Projektdatenbearbeiten1Click()
{
    // Opens even in help mode.
    TProjektdaten d(this);
    if (d.exec() == QDialog::Accepted && pw.sichtbar_platzhalter) Figurzeichnen();
}

// The dialog is created by name, fetched through aktueller_dialog() and released at the end, also
// after a cancel. If creation fails there is nothing to release and the command ends early.
void TFenster::Projektoptionen1Click()
{
    if (hilfe_statt_befehl(526)) return;
    if (!dialog_erzeugen(QStringLiteral("projektoptionen"))) return;
    if (auto* d = qobject_cast<TProjektoptionen*>(aktueller_dialog())) {
        if (d->exec() == QDialog::Accepted) {
            pw.zeichnung_geaendert = 1;
            setblatt();
            fenster::druckerseite_einrichten();
            ebenenliste_fuellen();
            // An open layer manager shows the new drawing scale.
            ebenenmanager_auffrischen();
            // The length fields shown: their world values in the new unit and scale.
            if (auto* o = fenster::panels().optionen) o->felder_neu_einrichten();
            druck::ausschnitt_vollbild();
        }
    }
    dialog_freigeben();
    // Visible only for a bordered landscape sheet less than 300 wide: 297 by 210 qualifies, 420 by
    // 297 is too wide and 210 by 297 is portrait. It is set after a cancel too.
    if (QAction* h = aktion("Heftrand"))
        h->setVisible(pw.blattbreite < 300 && pw.blatthoehe < pw.blattbreite && pw.blattrand);
    pw.teilaufbau = 0;
    Figurzeichnen();
}

// Entries with .hilfe leave the help test to the binding, because zeichnung_exportieren has none.
// The open, merge and options handlers test for help mode themselves and so carry no number here.
void TFenster::dateibefehle_verbinden()
{
    constexpr auto an = fenster::Tfreigabe::an;
    befehle_binden({
        {.name = "ffnen1", .arbeit = [this] { ffnen1Click(); }, .freigabe = an},
        {.name = "ToolButton2", .arbeit = [this] { ffnen1Click(); }, .freigabe = an},
        {.name = "Zuladen1", .arbeit = [this] { Zuladen1Click(); }, .freigabe = an},
        {.name = "DXF2", .hilfe = 10110, .arbeit = [this] { zeichnung_exportieren(1); }, .freigabe = an},
        {.name = "WMF3", .hilfe = 10111, .arbeit = [this] { zeichnung_exportieren(2); }, .freigabe = an},
        {.name = "Projektdatenbearbeiten1", .arbeit = [this] { Projektdatenbearbeiten1Click(); }, .freigabe = an},
    });
    cadimport_verbinden();
    bilder_verbinden();
    befehle_binden({{.name = "Projektoptionen1", .arbeit = [this] { Projektoptionen1Click(); }, .freigabe = an},
                    {.name = "Exportieren1", .freigabe = an}});
    // The right button on "Neue Zeichnung" opens the drawing options.
    fenster::rechtsklick_binden(aktion(QStringLiteral("ToolButton1")), aktion(QStringLiteral("Projektoptionen1")));
}

// The dialogs the file commands open through the dialog factory.
void TFenster::dateidialoge_anmelden()
{
    eingabedialoge_anmelden();
    projektoptionen_anmelden();
}
