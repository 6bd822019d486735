#pragma once
// Text files and external programs of a macro run: the one input file, the
// one output file, and starting a program or document.

#include <QString>
#include <QStringList>
#include <functional>

namespace makro {

// Calls up into the windows; the main window fills them at start-up.
struct Tdateianschluesse {
    // File dialog of FILEOPEN (speichern: the save dialog, else the open
    // dialog): the chosen full path, or empty when cancelled. Default: cancelled.
    std::function<QString(bool speichern, const QString& titel, const QString& ordner, const QString& vorschlag,
                          const QString& filter, const QString& endung)>
        dateidialog;
    // The question before RUNFILE starts a program or opens a document: the
    // text before the command line (or the document's path), the line itself,
    // which the user must be able to read whole however long it is, and the
    // text after it. True for "Ja". Default: one message box with all three.
    std::function<bool(const QString& vorher, const QString& zeile, const QString& nachher)> start_fragen;
};
Tdateianschluesse& dateianschluesse();

// Closes the macro's input and output files if they are open (end of a run).
void makrodateien_schliessen();
bool lesedatei_offen();
bool schreibdatei_offen();
// The most FILEREAD takes for one line (bytes), the blank and control bytes
// skipped before it included; more reads as the end of the file.
constexpr qsizetype lesezeilengrenze = 4 * 1024 * 1024;

// Both ask the user every time before a program or document is started, the
// whole command line shown; no answer is remembered. A command line longer
// than befehlszeile_hoechstlaenge is refused unasked.
// Starts a file and waits for its end while events are processed
// (ExecuteAndWait): -2 file not found, -3 no program for it, -1 not started,
// `abgelehnt` refused by the user, `zu_lang` refused for its length, 0 started
// without a process to wait for, 1 ended (or Escape ended the wait, which also
// sets makrofehler). The parameters become separate arguments; no shell sees them.
constexpr int abgelehnt = -4;
constexpr int zu_lang = -5;
// The longest command line the question shows (characters, as shown).
constexpr qsizetype befehlszeile_hoechstlaenge = 100000;
int ausfuehren_und_warten(const QString& datei, const QString& parameter);
// Starts a file without waiting: a program with its arguments, a document
// with the program the desktop assigns. False when it could not be started
// or was refused.
bool datei_starten(const QString& datei, const QString& parameter);
// A command line as a POSIX shell would read it, every part quoted as it
// needs, control and format characters written as escapes.
QString befehlszeile_zeigen(const QStringList& teile);

} // namespace makro
