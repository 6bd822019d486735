#pragma once
// The line scanner of the macro editor in both of its jobs: the tokens of a
// line (compiling) and the colour spans of a line (highlighting); a whole
// source compiled with its progress text; token-list files (".MAK") and
// source files (".QDQ", backups ".QDB", autosave files).

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>
#include <cstdint>
#include <functional>

namespace makro {

// How a part of a line is shown: keywords bold, the parentheses of a literal
// bold and its text blue, comments silver; the rest regular black.
enum class Tfarbart : uint8_t { fett, klammer, literal, kommentar };

struct Tfarbspanne {
    int anfang = 0; // character offset in the line
    int laenge = 0;
    Tfarbart art = Tfarbart::fett;
    bool operator==(const Tfarbspanne&) const = default;
};

struct Tzeilenscan {
    QStringList tokens;
    QVector<Tfarbspanne> spannen;
};

// Scans one line: its tokens and its colour spans. A word is a keyword when
// "&$" + its upper-case form + "$&" occurs in befehlskette.
Tzeilenscan zeile_scannen(const QString& zeile, const QString& befehlskette);

// Compiles a source text as the run does (compile without colouring): the
// tokens of every line and the two end marks. fortschritt gets
// " Compiliere Quelltext: " + p + "%" at most once per 20 lines, and an
// empty text at the end.
QStringList quelltext_kompilieren(const QString& quelltext,
                                  const std::function<void(const QString&)>& fortschritt = {});
// The lines of a source text (CR LF, LF or CR ends a line).
QStringList quelltext_zeilen(const QString& quelltext);

// Why a macro file could not be read. zu_gross: larger than any token list
// can be; zu_viele: more tokens than the caller has room for; abgebrochen:
// the caller's check asked to stop while the file was read.
// ungewoehnlich: a pipe, a device or a socket, never opened.
enum class Tladefehler : uint8_t { keiner, fehlt, unlesbar, ungewoehnlich, kein_text, zu_gross, zu_viele, abgebrochen };
// The German message for a failed read of that file.
QString ladefehler_text(Tladefehler fehler, const QString& datei);

// ---- Token-list files ----
// The most tokens a program holds: token indices are 16 bits.
constexpr qsizetype token_hoechstzahl = 65535;
// The longest token a program is taken to need (bytes): a path name at its
// longest, a message of a page. Only the size bound below derives from it;
// no single token is refused for its length.
constexpr qsizetype token_hoechstlaenge = 4096;
// The largest token-list file: the most tokens, each at its longest with its
// CR LF. A larger file is refused before it is read.
constexpr qint64 tokenliste_hoechstgroesse = qint64(token_hoechstzahl) * (token_hoechstlaenge + 2);
// The bound the reader applies: tokenliste_hoechstgroesse, lowered by tests
// and the fuzz harness so that a small file reaches the refusal.
struct Ttokenlistengrenze {
    qint64 bytes = tokenliste_hoechstgroesse;
};
extern Ttokenlistengrenze tokenliste_grenze;
// One token per line, CR LF, Windows-1252.
QByteArray tokenliste_bytes(const QStringList& tokens);
// Every line of the file is one token, unchanged. A file with a NUL byte is
// no token list; one larger than tokenliste_grenze is refused unread, and
// the read stops at the first token beyond hoechstzahl. abbrechen, when
// given, is asked before each block read; true stops the read. tokens stay
// as they were on any failure. Memory: the tokens read, and one block.
Tladefehler tokenliste_laden(const QString& datei, QStringList& tokens, qsizetype hoechstzahl = token_hoechstzahl,
                             const std::function<bool()>& abbrechen = {});
bool tokenliste_speichern(const QString& datei, const QStringList& tokens, QString* grund = nullptr);

// ---- Source files ----
// The backup name: the name with ".QDB" in place of its extension (appended
// when the file name has none).
QString sicherungsname(const QString& datei);
// "Source_" + n + "_autosave.qdq" in that folder.
QString autosave_name(const QString& ordner, int n);
// Plain Windows-1252 text; lines come back joined by "\n".
Tladefehler quelle_laden(const QString& datei, QString& text);
// Keeps the file's previous content as its backup (replacing an older one),
// then writes the text with CR LF line ends through a temporary file renamed
// over the old one. On a failure the old file stays as it was.
bool quelle_speichern(const QString& datei, const QString& text, QString* grund = nullptr);

} // namespace makro
