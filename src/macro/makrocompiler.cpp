/*
 * Splits macro source into a flat list of tokens and moves both forms, source and token list,
 * between memory and disk. zeile_scannen is the core: it cuts one line into tokens and colour
 * spans, and quelltext_kompilieren strings the tokens of all lines together and closes the list. A
 * compiled list is written with one token per line, and tokenliste_laden reads it back in blocks
 * under bounds on bytes and entries. Source text goes through quelltext_zeilen on loading, saving
 * and compiling, so the kind of line break in a file does not matter. Load failures travel as
 * Tladefehler values, which ladefehler_text turns into messages.
 */
#include "macro/makrocompiler.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

#include "platform/ansi.h"
#include "platform/sicher_schreiben.h"
#include "platform/zustand.h"

namespace makro {

// tokenliste_laden checks against this bound and ladefehler_text prints it, so the message names
// the limit in force.
Ttokenlistengrenze tokenliste_grenze;
DRALMIN_ZUSTAND_REGISTRIEREN(tokenliste_grenze)

namespace {

// Prefix of a token that came from parentheses: (ADD) becomes "$@§ADD" and stays distinct from the
// bare word ADD.
const QString literal = QStringLiteral("$@§");

bool ist_schluesselwort(const QString& w, const QString& kette)
{
    // The delimiters on both sides make the substring search match whole words only: ARC is found
    // in "&$ARC$&" but not in "&$ARCN$&". An empty chain means no word is a keyword.
    return !kette.isEmpty() && kette.contains(QStringLiteral("&$") + w.toUpper() + QStringLiteral("$&"));
}

// The file's bytes; a missing, unreadable or binary file gives its failure.
Tladefehler bytes_lesen(const QString& datei, QByteArray& bytes)
{
    QFileInfo info(datei);
    if (datei.isEmpty() || !info.exists()) return Tladefehler::fehlt;
    if (info.isDir()) return Tladefehler::unlesbar;
    QFile f(datei);
    if (!f.open(QIODevice::ReadOnly)) return Tladefehler::unlesbar;
    bytes = f.readAll();
    if (f.error() != QFileDevice::NoError) return Tladefehler::unlesbar;
    if (bytes.contains('\0')) return Tladefehler::kein_text;
    return Tladefehler::keiner;
}

} // namespace

// Goes through the line once from left to right. "10 20 MOVETO (a(b)c) % x" gives the tokens 10,
// 20, MOVETO and "$@§a(b)c". The chain decides only which words get a bold span; the tokens are
// the same without it.
Tzeilenscan zeile_scannen(const QString& zeile, const QString& kette)
{
    Tzeilenscan e;
    QString s = zeile;
    // One blank for one tab keeps the length, so span positions also fit the caller's unchanged
    // line.
    s.replace(QLatin1Char('\t'), QLatin1Char(' '));
    if (s.isEmpty()) return e;
    const int n = int(s.size());
    const qsizetype prozent = s.indexOf(QLatin1Char('%'));
    const qsizetype blank = s.indexOf(QLatin1Char(' '));
    const qsizetype klammer = s.indexOf(QLatin1Char('('));
    if (s == QStringLiteral("%") ||
        (prozent >= 0 && blank >= 0 && klammer >= 0 && prozent < blank && prozent < klammer)) {
        e.spannen.push_back({int(prozent), n - int(prozent), Tfarbart::kommentar});
        return e;
    }
    int i = 0;
    while (i < n) {
        while (i < n && s[i] == QLatin1Char(' ')) ++i;
        if (i >= n) break;
        if (s[i] == QLatin1Char('(')) {
            // Counts open parentheses so that inner pairs stay part of the literal: in "(a(b)c)"
            // the depth runs 1, 2, 1, 0 and only the last ")" ends it. Without a closing one, j
            // stops at n and the literal takes the rest of the line.
            int tiefe = 1;
            int j = i + 1;
            for (; j < n; ++j) {
                const QChar c = s[j];
                if (c == QLatin1Char('('))
                    ++tiefe;
                else if (c == QLatin1Char(')') && --tiefe == 0)
                    break;
            }
            // An empty "()" still gives a token, the bare prefix; only its literal span is left
            // out.
            e.tokens << literal + s.mid(i + 1, j - i - 1);
            e.spannen.push_back({i, 1, Tfarbart::klammer});
            if (j - i - 1 > 0) e.spannen.push_back({i + 1, j - i - 1, Tfarbart::literal});
            if (j < n) e.spannen.push_back({j, 1, Tfarbart::klammer});
            i = j + 1; // after the closing ")", or past the end of an unclosed literal
            continue;
        }
        if (s[i] == QLatin1Char('%')) {
            e.spannen.push_back({i, n - i, Tfarbart::kommentar});
            break;
        }
        // A word ends only at a blank, so a "(" or "%" in its middle belongs to it.
        int j = i;
        while (j < n && s[j] != QLatin1Char(' ')) ++j;
        const QString w = s.mid(i, j - i);
        e.tokens << w;
        if (ist_schluesselwort(w, kette)) e.spannen.push_back({i, j - i, Tfarbart::fett});
        i = j;
    }
    return e;
}

QStringList quelltext_zeilen(const QString& quelltext)
{
    QString text = quelltext;
    // CR LF must go first: replacing single CRs before it would turn each CR LF into two breaks
    // and add empty lines.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text.split(QLatin1Char('\n'));
}

QStringList quelltext_kompilieren(const QString& quelltext, const std::function<void(const QString&)>& fortschritt)
{
    const QStringList zeilen = quelltext_zeilen(quelltext);
    const int anzahl = int(zeilen.size());
    QStringList tokens;
    int letzter_wert = -1, letzte_zeile = 0;
    // One index past the last line, which reads as an empty line.
    for (int i = 0; i <= anzahl; ++i) {
        // Fewer than two lines would make the divisor zero or negative, hence the fixed 100.
        const int p = anzahl < 2 ? 100 : int(std::lround(double(i) * 100.0 / double(anzahl - 1)));
        const QString zeile = i < anzahl ? zeilen[i] : QString();
        if (zeile.isEmpty()) continue;
        // Reports only a changed percentage and only more than 20 lines after the last report:
        // with 101 filled lines the first call comes at i = 21 with 21%.
        if (fortschritt && p != letzter_wert && i > letzte_zeile + 20) {
            fortschritt(QStringLiteral(" Compiliere Quelltext: ") + QString::number(p) + QStringLiteral("%"));
            letzter_wert = p;
            letzte_zeile = i;
        }
        tokens += zeile_scannen(zeile, QString()).tokens;
    }
    if (fortschritt) fortschritt(QString());
    // Added for an empty source too, so a compiled list has at least these two entries.
    tokens << QStringLiteral("#") << QStringLiteral("#");
    return tokens;
}

QString ladefehler_text(Tladefehler fehler, const QString& datei)
{
    switch (fehler) {
    case Tladefehler::keiner: return QString();
    case Tladefehler::fehlt: return QStringLiteral("Fehlende Datei: ") + datei;
    case Tladefehler::unlesbar:
        return QStringLiteral("Die Datei ") + datei + QStringLiteral(" kann nicht gelesen werden.");
    case Tladefehler::ungewoehnlich:
        return QStringLiteral("Die Datei ") + datei +
               QStringLiteral(" kann nicht gelesen werden. Sie ist keine gewöhnliche Datei (ein Gerät, eine Pipe "
                              "oder ein Socket).");
    case Tladefehler::kein_text: return QStringLiteral("Die Datei ") + datei + QStringLiteral(" ist kein Makro");
    case Tladefehler::zu_gross:
        return QStringLiteral("Die Datei ") + datei +
               QStringLiteral(" ist kein Makro: sie ist größer als die Höchstgröße eines Makros von %1 Bytes.")
                   .arg(QLocale(QLocale::German).toString(tokenliste_grenze.bytes));
    case Tladefehler::zu_viele:
        return QStringLiteral("Die Datei ") + datei +
               QStringLiteral(" ist kein Makro: ein Makro hat höchstens %1 Einträge.").arg(token_hoechstzahl);
    // A cancelled load is no error to show, so its text is empty.
    case Tladefehler::abgebrochen: return QString();
    }
    return QString();
}

QByteArray tokenliste_bytes(const QStringList& tokens)
{
    QByteArray b;
    for (const QString& t : tokens) b += platform::nach_ansi(t) + QByteArrayLiteral("\r\n");
    return b;
}

// The caller's tokens are replaced only after the whole file has been read; every failure and a
// cancel leave them as they were.
Tladefehler tokenliste_laden(const QString& datei, QStringList& tokens, qsizetype hoechstzahl,
                             const std::function<bool()>& abbrechen)
{
    const QFileInfo info(datei);
    if (datei.isEmpty() || !info.exists()) return Tladefehler::fehlt;
    if (info.isDir()) return Tladefehler::unlesbar;
    if (!info.isFile()) return Tladefehler::ungewoehnlich;
    const qint64 grenze = tokenliste_grenze.bytes;
    // Spares reading a file already known to be too large; the count of bytes read below enforces
    // the bound if it grows.
    if (info.size() > grenze) return Tladefehler::zu_gross;
    QFile f(datei);
    // Checked again on the open file: it may have become a pipe meanwhile.
    if (!platform::datei_zum_lesen_oeffnen(f))
        return QFileInfo(datei).isFile() ? Tladefehler::unlesbar : Tladefehler::ungewoehnlich;
    // Read a block at a time and split as it comes (CR LF, LF or CR end a
    // line), so that neither a file that grows nor one that never ends (a
    // device) costs more than the bounds. Each stretch of a line is decoded
    // straight onto its token (one character per byte): no copy of a long
    // line is held beside the token.
    QStringList neu;
    // Carries the beginning of a line that runs on into the next block.
    QString zeile;
    std::vector<char> block(size_t(64) * 1024);
    qint64 gelesen = 0;
    // Kept across blocks, since a CR can be the last byte of one block and its LF the first of the
    // next.
    bool nach_cr = false;
    for (;;) {
        if (abbrechen && abbrechen()) return Tladefehler::abgebrochen;
        const qint64 n = f.read(block.data(), qint64(block.size()));
        if (n < 0) return Tladefehler::unlesbar;
        if (n == 0) break;
        gelesen += n;
        if (gelesen > grenze) return Tladefehler::zu_gross;
        if (std::memchr(block.data(), 0, size_t(n)) != nullptr) return Tladefehler::kein_text;
        qint64 a = 0;
        for (qint64 i = 0; i < n; ++i) {
            const char c = block[size_t(i)];
            // The CR has already ended this line; the LF is skipped, or each CR LF would add an
            // empty token.
            if (c == '\n' && nach_cr) {
                nach_cr = false;
                a = i + 1;
                continue;
            }
            nach_cr = false;
            if (c != '\r' && c != '\n') continue;
            zeile += platform::von_ansi(block.data() + a, i - a);
            // Tested before the append, so the list never grows past hoechstzahl.
            if (neu.size() >= hoechstzahl) return Tladefehler::zu_viele;
            neu << std::exchange(zeile, QString());
            a = i + 1;
            nach_cr = c == '\r';
        }
        zeile += platform::von_ansi(block.data() + a, n - a);
    }
    // The line break of the last line ends it; it starts no further token.
    if (!zeile.isEmpty()) {
        if (neu.size() >= hoechstzahl) return Tladefehler::zu_viele;
        neu << std::move(zeile);
    }
    tokens = std::move(neu);
    return Tladefehler::keiner;
}

bool tokenliste_speichern(const QString& datei, const QStringList& tokens, QString* grund)
{
    return platform::datei_sicher_schreiben(datei, tokenliste_bytes(tokens), false, grund);
}

QString sicherungsname(const QString& datei)
{
    // Only a point in the file name starts its extension, not one in a folder name.
    const qsizetype schraeg = datei.lastIndexOf(QLatin1Char('/'));
    const qsizetype punkt = datei.lastIndexOf(QLatin1Char('.'));
    // "/x/makro.qdq" gives "/x/makro.QDB", and "/a.b/makro" gives "/a.b/makro.QDB". The + 1 keeps
    // a name that begins with its only point whole: ".abc" becomes ".abc.QDB".
    return (punkt > schraeg + 1 ? datei.left(punkt) : datei) + QStringLiteral(".QDB");
}

QString autosave_name(const QString& ordner, int n)
{
    QString o = ordner;
    // An empty folder gets no slash, which would otherwise point to the root directory.
    if (!o.isEmpty() && !o.endsWith(QLatin1Char('/'))) o += QLatin1Char('/');
    return o + QStringLiteral("Source_") + QString::number(n) + QStringLiteral("_autosave.qdq");
}

Tladefehler quelle_laden(const QString& datei, QString& text)
{
    QByteArray bytes;
    const Tladefehler f = bytes_lesen(datei, bytes);
    if (f != Tladefehler::keiner) return f;
    text = quelltext_zeilen(platform::von_ansi(bytes)).join(QLatin1Char('\n'));
    return Tladefehler::keiner;
}

bool quelle_speichern(const QString& datei, const QString& text, QString* grund)
{
    // The old file is copied, not moved: until the new one is complete there
    // is always a source under its name.
    const QString sicherung = sicherungsname(datei);
    // A new file has nothing to back up, and a file that bears the backup name itself must not be
    // copied onto itself.
    if (QFileInfo(datei).isFile() && sicherung != datei) {
        QString warum;
        if (!platform::datei_sicher_kopieren(datei, sicherung, &warum)) {
            if (grund)
                *grund = QStringLiteral("Die Sicherung ") + sicherung +
                         QStringLiteral(" kann nicht geschrieben werden. ") + warum;
            // Without a backup the save stops here, before the existing source is touched.
            return false;
        }
    }
    // The text is split and joined again so that the file has CR LF throughout, whatever breaks
    // the text came with.
    const QByteArray bytes = platform::nach_ansi(quelltext_zeilen(text).join(QStringLiteral("\r\n")));
    return platform::datei_sicher_schreiben(datei, bytes, false, grund);
}

} // namespace makro
