/*
 * Takes a print command from the prepared QPrinter through a dialog to druck::zeichnung_drucken,
 * which receives the device, title and callbacks in a Tdruckziel. The dialogs are called through
 * the function set in druckdialoganschluesse(), so they can be exchanged without touching the
 * print code. pw.aktiver_drucker holds the printer to use, while fehlender_drucker holds a name
 * this system does not know; choosing a real printer clears the latter. Details of a job, such as
 * fitted or selection only, travel in the global druck::druckwerte and must be set before the job
 * starts.
 */
#include "mainwindow/fenster_drucken.h"
#include "mainwindow/befehlsbindung.h"

#include "files/einstellungen.h"
#include "forms/dateidialog.h"
#include "layers_views_print/blattwechsel.h"
#include "layers_views_print/druckauftrag.h"
#include "layers_views_print/forms/druckeinstellungen.h"
#include "mainwindow/druckerseite.h"
#include "input/eingabe.h"
#include "mainwindow/fenster.h"
#include "model/programmwerte.h"
#include "platform/anschluss.h"
#include "platform/oberflaeche.h"
#include "platform/zustand.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QApplication>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

using model::pw;

namespace fenster {

namespace {

// A file keeps the drawing's name and folder; an unsaved drawing goes to the documents folder.
QString pdf_vorschlag(const QString& zusatz = QString())
{
    const QFileInfo zeichnung(pw.speicherdialog_dateiname);
    // A bare name without a folder counts as unsaved, since it gives no place to put the file.
    const bool gespeichert = !pw.speicherdialog_dateiname.isEmpty() && zeichnung.isAbsolute();
    const QString ordner = gespeichert ? zeichnung.absolutePath() : platform::dokumentenordner();
    // Only the last suffix is dropped: "haus.v2.drz" with the addition " Ansicht 2" becomes
    // "haus.v2 Ansicht 2.pdf" in the same folder.
    const QString name = gespeichert ? zeichnung.completeBaseName() : QStringLiteral("Zeichnung");
    return QDir(ordner).filePath(name + zusatz + QStringLiteral(".pdf"));
}

// Without an installed printer the dialog offers only a file: it gets the
// drawing's name. A printer keeps the dialog's own choice.
void pdf_ziel_vorschlagen(QPrinter& drucker)
{
    // Qt switches the printer to PDF output when the file name ends in .pdf, and drucken later
    // relies on that format.
    if (QPrinterInfo::availablePrinters().isEmpty()) drucker.setOutputFileName(pdf_vorschlag());
    drucker.setDocName(QFileInfo(pdf_vorschlag()).completeBaseName());
}

// Reads the limits and the preset from wahl and writes the answer back into it. After a cancel it
// returns false and wahl is unchanged.
bool standard_druckdialog(QPrinter& drucker, Tdruckauswahl& wahl)
{
    QPrintDialog d(&drucker, QApplication::activeWindow());
    QAbstractPrintDialog::PrintDialogOptions o = QAbstractPrintDialog::PrintToFile;
    // A choice is offered only where it makes sense: the selection if there is one, the page range
    // if there is more than one page.
    if (wahl.auswahl_moeglich) o |= QAbstractPrintDialog::PrintSelection;
    if (wahl.letzte_seite > wahl.erste_seite) o |= QAbstractPrintDialog::PrintPageRange;
    d.setOptions(o);
    d.setMinMax(wahl.erste_seite, wahl.letzte_seite);
    if (wahl.bereich == Tdruckauswahl::Bereich::seiten) {
        d.setFromTo(wahl.von, wahl.bis);
        d.setPrintRange(QAbstractPrintDialog::PageRange);
    }
    if (d.exec() != QDialog::Accepted) return false;
    switch (d.printRange()) {
    case QAbstractPrintDialog::Selection: wahl.bereich = Tdruckauswahl::Bereich::auswahl; break;
    case QAbstractPrintDialog::PageRange:
        wahl.bereich = Tdruckauswahl::Bereich::seiten;
        wahl.von = d.fromPage();
        wahl.bis = d.toPage();
        break;
    // Any other answer of the dialog prints everything; von and bis then keep their old values and
    // are not used.
    default: wahl.bereich = Tdruckauswahl::Bereich::alle; break;
    }
    return true;
}


// With a printer installed the view goes to the prepared printer without a question. Otherwise the
// user names a PDF file, and false means that this was cancelled and nothing may be printed.
bool standard_ansichtsdrucker(QPrinter& drucker, int ansicht)
{
    if (!QPrinterInfo::availablePrinters().isEmpty()) return true;
    QFileDialog d(QApplication::activeWindow(), QStringLiteral("Ansicht %1 als PDF speichern").arg(ansicht), QString(),
                  QStringLiteral("PDF-Dateien (*.pdf)"));
    d.setAcceptMode(QFileDialog::AcceptSave);
    const QString datei = platform::dialog_ausfuehren(d, pdf_vorschlag(QStringLiteral(" Ansicht %1").arg(ansicht)));
    if (datei.isEmpty()) return false;
    // Set explicitly so that the output is PDF even if the name entered has another ending.
    drucker.setOutputFormat(QPrinter::PdfFormat);
    drucker.setOutputFileName(datei);
    return true;
}

} // namespace

// The printer of the settings, else the system's default.
void drucker_vorbereiten(QPrinter& drucker)
{
    if (!pw.aktiver_drucker.isEmpty()) {
        const QPrinterInfo info = QPrinterInfo::printerInfo(pw.aktiver_drucker);
        // A name the system does not know leaves the printer that QPrinter chose at construction,
        // and pw.aktiver_drucker is not changed.
        if (!info.isNull()) drucker.setPrinterName(info.printerName());
    }
    // A sheet of 420 by 297 gives landscape; a square one counts as portrait.
    drucker.setPageOrientation(pw.blatthoehe < pw.blattbreite ? QPageLayout::Landscape : QPageLayout::Portrait);
}

namespace {

// The printer a drawing read here names but this system lacks: the drawing
// is saved with it (it is the printer of the place it came from) until the
// user chooses a printer of this system.
struct Tfehlender_drucker {
    // Empty means that no printer is missing.
    QString name;
};
Tfehlender_drucker fehlender_drucker;

} // namespace
DRALMIN_ZUSTAND_REGISTRIEREN(fehlender_drucker)
namespace {

// PDF output is skipped, so that printing to a file does not replace the remembered printer. A
// real printer is also written to the settings.
void drucker_merken(const QPrinter& drucker)
{
    if (drucker.outputFormat() != QPrinter::NativeFormat || drucker.printerName().isEmpty()) return;
    pw.aktiver_drucker = drucker.printerName();
    fehlender_drucker.name.clear();
    files::ini_aktiver_drucker_schreiben(pw.aktiver_drucker);
}

} // namespace

// Built on the first call and returned as a changeable reference, so a replaced entry applies to
// later calls. The initialisers must keep the order of the struct's members.
Tdruckdialoganschluesse& druckdialoganschluesse()
{
    static Tdruckdialoganschluesse a{standard_druckdialog,
                                     [](QPrinter& drucker) {
                                         QPageSetupDialog d(&drucker, QApplication::activeWindow());
                                         // The answer is not passed on, so drucker_einrichten
                                         // carries on in the same way after OK and after a cancel.
                                         d.exec();
                                     },
                                     standard_ansichtsdrucker};
    return a;
}

DRALMIN_ANSCHLUESSE_REGISTRIEREN("druckdialog", druckdialoganschluesse(), druckdialog, seite_einrichten,
                                 ansichtsdrucker)

void drucker_einrichten()
{
    QPrinter drucker(QPrinter::HighResolution);
    drucker_vorbereiten(drucker);
    druckdialoganschluesse().seite_einrichten(drucker);
    // Stores the choice in pw before the page is set up, because druckerseite_einrichten is not
    // handed the QPrinter.
    drucker_merken(drucker);
    druckerseite_einrichten();
    if (pw.blattdarstellung) platform::oberflaeche().neu_zeichnen();
}

// Prints the one sheet blatt; the number ansicht goes only into the title and the suggested PDF
// name. The callbacks hold a reference to the local printer, so the target must not be used after
// this function ends.
void ansicht_drucken(TFenster& f, int ansicht, int32_t blatt)
{
    QPrinter drucker(QPrinter::HighResolution);
    drucker_vorbereiten(drucker);
    if (!druckdialoganschluesse().ansichtsdrucker(drucker, ansicht)) return;
    druck::Tdruckziel ziel;
    ziel.geraet = &drucker;
    ziel.titel = f.windowTitle() + QStringLiteral(" ") + QString::number(ansicht);
    ziel.titel_setzen = [&drucker](const QString& t) { drucker.setDocName(t); };
    ziel.abbrechen = [&drucker] { drucker.abort(); };
    ziel.papier_nach_blatt = drucker.outputFormat() == QPrinter::PdfFormat;
    druck::zeichnung_drucken(ziel, blatt, blatt);
}

// Prints the selection, a range of sheets or the whole drawing, as the dialog decides. angepasst
// does not alter the course here, it is only passed on as a flag.
void drucken(TFenster& f, bool angepasst)
{
    toolboxcursor();
    QPrinter drucker(QPrinter::HighResolution);
    drucker_vorbereiten(drucker);
    Tdruckauswahl wahl;
    wahl.auswahl_moeglich = pw.auswahl_vorhanden == 1;
    // At least 1, so the dialog gets a valid range even if the sheet count is 0.
    wahl.letzte_seite = std::max(1, pw.blattanzahl);
    // Without a selection, a drawing of several sheets presets the current one: on sheet 3 of 5
    // the dialog starts with 3 to 3.
    if (!wahl.auswahl_moeglich && pw.blattanzahl > 1) {
        wahl.bereich = Tdruckauswahl::Bereich::seiten;
        wahl.von = wahl.bis = pw.aktuelles_blatt;
    }
    pdf_ziel_vorschlagen(drucker);
    if (druckdialoganschluesse().druckdialog(drucker, wahl)) {
        drucker_merken(drucker);
        if (drucker.outputFormat() == QPrinter::PdfFormat) platform::ordner_merken(drucker.outputFileName());
        // These values are global and would otherwise still hold what the previous job left, so
        // all of them are set before printing.
        auto& d = druck::druckwerte;
        d.schnittmarken_drucken = 1;
        d.angepasst_drucken = angepasst ? 1 : 0;
        d.auswahl_drucken = wahl.bereich == Tdruckauswahl::Bereich::auswahl ? 1 : 0;
        d.ansichtendruck_laeuft = 0;
        druck::Tdruckziel ziel;
        ziel.geraet = &drucker;
        ziel.titel = f.windowTitle() + QStringLiteral(" 1");
        ziel.titel_setzen = [&drucker](const QString& t) { drucker.setDocName(t); };
        ziel.abbrechen = [&drucker] { drucker.abort(); };
        ziel.papier_nach_blatt = drucker.outputFormat() == QPrinter::PdfFormat;
        // A selection is printed in one pass, however many sheets the drawing has.
        if (pw.blattanzahl <= 1 || d.auswahl_drucken) {
            druck::zeichnung_drucken(ziel, 1, 1);
        } else {
            // The current sheet is noted before the multi-sheet job and activated again after it,
            // so the user returns to the sheet they were on.
            const int32_t gemerkt = pw.aktuelles_blatt;
            int von = 1, bis = pw.blattanzahl;
            if (wahl.bereich == Tdruckauswahl::Bereich::seiten) {
                // Both ends are limited to existing sheets: 2 to 9 in a drawing of 5 sheets prints
                // 2 to 5.
                von = std::clamp(wahl.von, 1, pw.blattanzahl);
                bis = std::clamp(wahl.bis, 1, pw.blattanzahl);
            }
            druck::zeichnung_drucken(ziel, von, bis);
            druck::druckanschluesse().blatt_aktivieren(gemerkt);
        }
    }
    // Stands outside the branch, so the surface is redrawn after a cancel as well.
    platform::oberflaeche().neu_zeichnen();
}

namespace {

void druckeinstellungen_zeigen(TFenster& f)
{
    TDruckeinstellungen d(&f);
    d.exec();
}

// The missing printer comes first, so its name is reported even though printing uses another one.
// The system default is the last resort.
QString druckername()
{
    if (!fehlender_drucker.name.isEmpty()) return fehlender_drucker.name;
    if (!pw.aktiver_drucker.isEmpty()) return pw.aktiver_drucker;
    return QPrinterInfo::defaultPrinterName();
}

// An unknown name is only noted, and pw.aktiver_drucker keeps the printer that jobs go to. A known
// name takes effect at once but, unlike in drucker_merken, is not written to the settings.
void drucker_waehlen(const QString& name)
{
    if (QPrinterInfo::printerInfo(name).isNull()) {
        fehlender_drucker.name = name;
        return;
    }
    pw.aktiver_drucker = name;
    fehlender_drucker.name.clear();
}

} // namespace

// The help numbers stand in the table because the functions called here do no help test of their
// own.
void druckbefehle_verbinden(TFenster& f)
{
    constexpr auto an = Tfreigabe::an;
    f.befehle_binden({
        {.name = "Drucken1", .hilfe = 10112, .arbeit = [&f] { drucken(f, false); }, .freigabe = an},
        // The button runs the menu's command, help test included.
        {.name = "ToolButton4", .hilfe = 10112, .arbeit = [&f] { drucken(f, false); }, .freigabe = an},
        {.name = "Angepastdrucken1", .hilfe = 10115, .arbeit = [&f] { drucken(f, true); }, .freigabe = an},
        {.name = "DruckerInstallation1", .hilfe = 10113, .arbeit = [] { drucker_einrichten(); }, .freigabe = an},
        {.name = "Drucken2", .hilfe = 545, .arbeit = [&f] { druckeinstellungen_zeigen(f); }, .freigabe = an},
        {.name = "AlternativeDruckroutineeinschalten1", .arbeit = [&f] { druckeinstellungen_zeigen(f); },
         .freigabe = an},
    });
    // The right button on "Drucken" sets the printer up.
    rechtsklick_binden(f.aktion(QStringLiteral("ToolButton4")), f.aktion(QStringLiteral("DruckerInstallation1")));
}

// Connects the surface and the print job to the functions above; it has to run before either of
// them asks for the printer name or the cursor release.
void druck_anschluesse_einrichten()
{
    auto& o = platform::oberflaeche();
    o.druckername = [] { return druckername(); };
    o.drucker_waehlen = [](const QString& name) { drucker_waehlen(name); };
    // The job frees the surface's cursor limit before its questions and pages.
    druck::druckanschluesse().cursor_freigeben = [] { toolboxcursor(); };
}

} // namespace fenster
