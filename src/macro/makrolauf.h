#pragma once
// The interpreter's machinery: compiling source lines into tokens, evaluating
// one token, the main loop, a run from its start to its end, and the
// suspension of a run while the user answers in the drawing.

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>

#include "platform/farbe.h"

namespace makro {

// Splits one source line into tokens: words, string literals stored as
// "$@§" + text, nothing for comments.
QStringList zeile_zerlegen(const QString& zeile);
// Compiles a whole source text: the tokens of every line, then "#", "#".
QStringList quelltext_zerlegen(const QString& quelltext);

// Evaluates the token at that index: a keyword runs, anything else is pushed
// after index and variable substitution.
void befehlinterpretieren(int index);
// Empties the stack, the variables and the loop/call records, resets the
// families' run attributes and writes the 43 system variables.
void frischer_start();
// Runs from programmzeiger until an end mark, a label, an empty token, an
// error or a suspension for input. After every keyword, and after every
// uhr_pruefabstand other tokens, it reads platform::tickzaehler(); once
// abbruch_zeitabstand_ms have passed since the window last handled its
// events, it lets it do so (ereignisse_verarbeiten), so that a stop is seen in time.
constexpr uint32_t abbruch_zeitabstand_ms = 50;
constexpr int uhr_pruefabstand = 64;
void hauptschleife();
// True when a token ends the run (empty, or its first "#" is its last character).
bool endet_lauf(const QString& token);

// ---- A whole run ----

// Calls of a run up into the windows. The editor and the main window fill
// them at start-up; every slot has a harmless default.
struct Tlaufanschluesse {
    // The editor's source of the current tab (what an editor run compiles).
    std::function<QString()> quelltext;
    // Saves every tab before an editor run (autosave of the editor).
    std::function<void()> alle_sichern;
    // "Makro läuft..." of the main window and the main window's lock while a run lasts.
    std::function<void(bool an)> makropanel;
    std::function<void(bool an)> panelmodus;
    // The editor window out of sight (true) and back to its place (false).
    std::function<void(bool weg)> editor_wegschieben;
    // Closes the editor window (end of a file run, suspension of an editor run).
    std::function<void()> editor_schliessen;
    // Stops the editor's colouring timer (suspension of a file run).
    std::function<void()> hervorhebung_anhalten;
    // Starts the editor's resume timer (100 ms), which calls lauf_starten(false).
    std::function<void()> fortsetzung_planen;
    // Shows the editor window; when a run waits, its show starts the resume timer.
    std::function<void()> editor_zeigen;
    // Progress of a compile (the editor's status panel); empty clears it.
    std::function<void(const QString& text)> statustext;
    // Run time text of the debug panel ("0,12 s").
    std::function<void(const QString& text)> laufzeit;
    // The debug counts: IF, ENDIF, DEF and "/" tokens.
    std::function<void(int wenn, int endewenn, int def, int var)> debugzahlen;
    // The secondary colour panel shows the area colour.
    std::function<void(TColor farbe)> sekundaerfarbe;
    // The system colour of button faces (makrodialogfarbe at every call of lauf_starten).
    std::function<TColor()> knopffarbe;
    // Lets the window handle its pending events in the middle of a long run,
    // so that Escape and the cancel button reach lauf_abbrechen.
    std::function<void()> ereignisse_verarbeiten;
};
Tlaufanschluesse& laufanschluesse();

// Work of the keyword families at fixed points of a run. Each family adds its
// own in its befehle_*_eintragen; the number returned takes it out again.
// At every call of lauf_starten, also when it resumes (dialog colour ...).
int bei_jedem_aufruf(std::function<void()> arbeit);
// At the start of a fresh run, before the fresh start (open definitions closed).
int bei_laufbeginn(std::function<void()> arbeit);
// At every fresh start: the family's run attributes back to their start values.
int bei_frischem_start(std::function<void()> arbeit);
// At the end of a run (not at a suspension): files closed and the like.
int bei_laufende(std::function<void()> arbeit);
// First step of a resume: store what the awaited input produced.
int bei_fortsetzung(std::function<void()> arbeit);
void laufarbeit_entfernen(int nummer);

// Starts a run, or resumes the one that waits for input when funktionsnummer
// is 39 (TMakroeditor.Button1Click). vom_editor: the editor's run button
// (sources saved first, makrodateiname cleared: the editor's source runs);
// otherwise makrodateiname is run when set. Returns when the run has ended or
// is suspended for input; a failure outside the keywords ends the run too.
void lauf_starten(bool vom_editor);
// True while lauf_starten runs (not while a run waits for input). A run that
// another one's event processing would start then is not started.
bool lauf_aktiv();
// The user's stop (Escape, the main window's cancel button): the main loop
// ends the run at its next look, with the normal end of run and no message.
// Forgotten when the next run starts or resumes.
void lauf_abbrechen();
bool abbruch_gewuenscht();
// The same stop for a run that waits for input: it ends at once, as a run
// ends (window unlocked, editor back), and nothing after the input keyword
// runs. Does nothing unless a run waits.
void wartenden_lauf_beenden();
// For one long step (reading a macro file): lets the window handle its
// events once abbruch_zeitabstand_ms have passed since letzter_blick, as the
// main loop does, and says whether the user asked to stop.
bool abbruch_nachsehen(uint32_t& letzter_blick);
// A file run as the main window starts one: the token-list file's folder
// becomes makroverzeichnis, the editor's program is kept in programmbackup.
void datei_ausfuehren(const QString& datei);
// One pass of the interpreter: fresh start or resume, debug check, main loop,
// end of run.
void interpreter();
// The debug check: counts IF, ENDIF, DEF and "/" tokens, warns and sets
// makrofehler when IF/ENDIF or "/"/DEF differ.
void debugpruefung();
// End of run after the main loop (only the area colour at a suspension).
void laufende();
// True while a file run is active (makrodateiname set).
bool dateilauf();

// ---- Suspension for input ----
// What an input keyword calls once it has prepared its wait: saves
// funktionsnummer, switches to function 39 (the window's startparameter),
// sets makro_wartet and takes the editor out of the way. The main loop stops
// after the current token.
void eingabe_abwarten();
// The run's part of a wait's start: the editor gets out of the way (its
// window closes in an editor run, its colouring timer stops in a file run).
void warten_beginnt();
// What the window calls after the awaited input: a waiting file run resumes
// through the editor's timer 100 ms later (TMakroeditor.fortsetzen); an
// editor run resumes when the editor is shown again, which this does; with
// no run waiting the editor is shown.
void fortsetzen();

// ---- Services of the keywords ----
// Appends the full names of the files matching the pattern (folder + mask)
// in its folder, then depth-first in every subfolder not starting with ".".
void dateien_suchen(const QString& muster, QStringList& liste);
// The macro's text style as one character ("0" when it is not one digit).
QChar aktivstilchar(int textstil);

} // namespace makro
