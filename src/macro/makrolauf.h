#pragma once
// The interpreter's machinery: compiling source lines into tokens, evaluating
// one token, the main loop and a fresh start of the run state.

#include <QString>
#include <QStringList>

namespace makro {

// Splits one source line into tokens: words, string literals stored as
// "$@§" + text, nothing for comments.
QStringList zeile_zerlegen(const QString& zeile);
// Compiles a whole source text: the tokens of every line, then "#", "#".
QStringList quelltext_zerlegen(const QString& quelltext);

// Evaluates the token at that index: a keyword runs, anything else is pushed
// after index and variable substitution.
void befehlinterpretieren(int index);
// Empties the stack, the variables and the loop/call records and writes the
// system variables.
void frischer_start();
// Runs from programmzeiger until an end mark, a label, an empty token, an
// error or a suspension for input.
void hauptschleife();
// True when a token ends the run (empty, or its first "#" is its last character).
bool endet_lauf(const QString& token);

} // namespace makro
