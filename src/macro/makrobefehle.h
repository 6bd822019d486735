#pragma once
// The keyword frame and what every keyword family works with: the table of
// keyword branches, the value stack, number texts and the error routine.
// Each family fills the table from its own unit (befehle_*.cpp).

#include <QString>
#include <QStringView>
#include <cstdint>
#include <functional>

namespace makro {

// One keyword branch; kw is the upper-cased keyword (for error texts).
using Tbefehl = void (*)(const QString& kw);

// Raised inside a branch for a failure it does not handle itself; the frame
// reports it as error 13 with the keyword.
struct Tmakroausnahme {};

// Enters the branch of an upper-case keyword (a later entry replaces an
// earlier one; a null branch removes the entry).
void befehl_eintragen(const QString& name, Tbefehl branch);
// The branch entered for an upper-case keyword, or null.
Tbefehl befehl_suchen(const QString& name);
// Changes with every entry: a branch found for a keyword stays its branch
// while this is the same.
uint64_t befehlsstand();
// Fills the table once with every family's branches and joins the families'
// run-level work to the run (familien_anschliessen).
void befehle_eintragen();
void familien_anschliessen();
// The 175 keywords of the editor's list in help order ("!" ... "RSPLINE").
const QStringList& schluesselwoerter_hilfereihenfolge();
// "&$" + keyword + "$&" over the sorted keyword list, then "UNDO".
QString befehlskette_bilden();

// The frame (TMakroeditor.ausfuehren): upper-cases the keyword, computes
// wirksamer_massstab, runs the branch; any escaping failure is error 13.
void ausfuehren(const QString& schluesselwort);
// The same for a keyword already in upper case.
void ausfuehren_gross(const QString& kw);
// The same with its branch already looked up (null: nothing runs).
void ausfuehren_zweig(const QString& kw, Tbefehl zweig);

// The error routine (TMakroeditor.qdfehler): message from the code table
// (with " in " + procedure + "#" inside a procedure), makrofehler := 1.
void qdfehler(int code, const QString& text);
// The message text of a code, without the procedure suffix.
QString fehlertext(int code, const QString& text);
// A stop of the run with a message of its own, shown as qdfehler shows the
// table's messages (procedure suffix, dialog freed, makrofehler := 1).
void makrofehler_melden(const QString& meldung);

// ---- Texts ----
// Joining texts in a loop doubles them: without a bound a few dozen STRADDs
// ask for gigabytes and the program dies. One text may be as long as a line
// FILEREAD reads; all texts of the stack and the variables together, their
// names included, a few times that. Every text a keyword or the program
// pushes, every result and every new variable counts, short ones too.
constexpr qsizetype textgrenze = 4 * 1024 * 1024;
constexpr qsizetype textspeichergrenze = 16 * textgrenze;
// A text the bound of all texts has no room for; the frame stops the macro
// with the message naming the bound (textgrenze_melden), not error 13.
struct Ttextgrenze : Tmakroausnahme {};
// True when a new text of laenge characters fits beside those the stack and
// the variables hold (a long text shared by DUP or DEF counts once); otherwise
// the macro stops with a message naming kw.
bool textspeicher_reicht(qsizetype laenge, const QString& kw);
// The same without a message: throws Ttextgrenze.
void textspeicher_belegen(qsizetype laenge);
// "kw: Die Texte des Makros würden mehr als 67.108.864 Zeichen belegen."
// (without "kw: " when kw is empty), as a stop of the run.
void textgrenze_melden(const QString& kw);

// ---- Stack ----
// The stack holds at most stapel_hoechstzahl values; a push beyond throws,
// as does one the bound of all texts has no room for (Ttextgrenze).
constexpr int stapel_hoechstzahl = 65535;
void push(const QString& text);
void push(QString&& text);
// The value k rows below the top (k = 0 is the top).
QString& wert(int k);
// True when n values are on the stack; otherwise error 1 with kw and false.
bool genug(int n, const QString& kw);
// The value k rows below the top read as a number (zahltext_lesen); throws
// Tmakroausnahme when it is none.
long double zahl(int k);
// The value k rows below the top as a 32-bit signed integer text; throws when it is none.
int32_t ganzzahl(int k);
// Every number from the stack that becomes an int, count, index or layer
// number goes through these: a value outside the 32-bit range must not reach
// a conversion or an index unchecked.
// A 32-bit signed integer text ("1,5", "1.5", "" and "99999999999" are none).
bool ganz_lesen(const QString& text, int32_t& v);
// Int(v) (toward zero) as a 32-bit integer; false for NaN and out-of-range values.
bool ganz_gekuerzt(long double v, int32_t& n);
// Int of the value k rows below the top; throws (error 13) when it is no
// number or leaves the 32-bit range.
int32_t ganzzahl_gekuerzt(int k);
// Consumes n values and writes one result into the deepest consumed row.
// With leeren the cell of the consumed top value is emptied. A result the
// bound of all texts has no room for throws Ttextgrenze, the stack unchanged.
void ergebnis(int n, QString text, bool leeren = false);
// Removes n values (their cells are emptied).
void entfernen(int n);

// ---- Number texts ----
// General format, 15 significant digits, the locale's decimal separator;
// fixed for magnitudes 0.00001 .. below 10^15, else "1,5E-6".
QString zahl_text(long double v);
QString ganz_text(long long v);
// Booleans as "-1" / "0".
QString wahrheit_text(bool b);

// ---- Variables ----
// A variable or procedure name as the macro compares it: only A-Z become
// lower case, so "Äpfel" and "äpfel" stay two names.
QString name_klein(const QString& name);
QString name_klein(QStringView name);
// Row of the variable with that name (compared after name_klein), or -1.
int variable_suchen(const QString& name);
// Sets a variable's value, adding a row when it does not exist yet.
void variable_setzen(const QString& name, const QString& wert);
void variable_setzen(QStringView name, const QString& wert);
// The stand of the names (makrowerte.variablenstand, never 0): a row found
// for a name stays that name's row while the stand is the same.
uint64_t variablenstand();
// The first row after `nach` whose name is `klein` (already lower case), or -1.
int variablenzeile(QStringView klein, int nach = -1);
// The substitution of a pushed value: while a row after `nach` has the name
// name_klein(t), t becomes that row's value and the search goes on after it.
void werte_einsetzen(QString& t, int nach);

// Calls of the error routine up into the windows; the editor fills them.
struct Tmakroanschluesse {
    // Before the message: highlight the failing token, free an open macro dialog.
    std::function<void()> fehler_vor_meldung;
};
Tmakroanschluesse& makroanschluesse();

// ---- Family tables, one per unit ----
void befehle_rechnen_eintragen();      // arithmetic, functions, comparisons, logic
void befehle_stapel_eintragen();       // stack, strings, variables
void befehle_ablauf_eintragen();       // IF/ELSE/ENDIF, loops, CALL/RETURN, EXIT, INCLUDE
void befehle_datei_eintragen();        // text files, RUNFILE
void befehle_zeit_eintragen();         // time, messages, undo
void befehle_zeichnen_eintragen();     // drawing state and paths
void befehle_formen_eintragen();       // shapes
void befehle_text_eintragen();         // texts
void befehle_attribute_eintragen();    // pens, colours, patterns
void befehle_gruppen_eintragen();      // groups, measuring, hints
void befehle_ebenen_eintragen();       // layers and sheets
void befehle_eingabe_eintragen();      // interactive input
void befehle_dialoge_eintragen();      // macro dialogs
void befehle_symbole_eintragen();      // symbols, input masks, bills of materials

} // namespace makro
