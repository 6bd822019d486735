/*
 * Converts the paragraphs of a flow text to and from a Qt text document, rich text and plain text
 * files. A paragraph is a string with a second string of one style code per character; the style
 * bits behind such a code are the common form that each conversion reads or produces. A style
 * string that is too short is read as if filled up with '0'. Loading picks the rich text reader or
 * the plain text path and then limits the number of paragraphs, while saving goes the opposite
 * way. No call leaves anything behind for the next one.
 */
#include "tools/textformate.h"

#include <cctype>

#include <QFile>
#include <QSet>
#include <QStringDecoder>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>

#include "platform/ansi.h"
#include "platform/sicher_schreiben.h"

namespace tools {

using model::Ttextzeile;

namespace {

const QChar absatzmarke(13);

// The color counts only if the format sets one itself; a format without a foreground is not
// silver.
bool ist_silber(const QTextCharFormat& f)
{
    return f.hasProperty(QTextFormat::ForegroundBrush) && f.foreground().color().rgb() == hintergrund_silber;
}

QString ohne_tabs(QString s) { return s.remove(QLatin1Char('\t')); }

void absatz_anfuegen(std::vector<Ttextzeile>& r, Ttextzeile z)
{
    // Tabs go with their style characters.
    for (qsizetype k = z.text.size() - 1; k >= 0; --k)
        if (z.text[k] == QLatin1Char('\t')) {
            z.text.remove(k, 1);
            if (k < z.stile.size()) z.stile.remove(k, 1);
        }
    r.push_back(std::move(z));
}

} // namespace

// Starts from `basis` for font and color but sets each style attribute both on and off, so a bold
// base does not make plain characters bold. Silver text gets the red background instead of the
// silver one, on which it could not be seen.
QTextCharFormat zeichenformat_aus_stil(uint8_t stil, const QTextCharFormat& basis)
{
    QTextCharFormat f = basis;
    f.setFontWeight((stil & model::stil_fett) ? QFont::Bold : QFont::Normal);
    f.setFontItalic(stil & model::stil_kursiv);
    f.setFontUnderline(stil & model::stil_unterstrichen);
    f.setFontStrikeOut(stil & model::stil_durchgestrichen);
    if (stil & model::stil_hintergrund)
        f.setBackground(QColor::fromRgb(ist_silber(basis) ? hintergrund_rot : hintergrund_silber));
    else
        f.clearBackground();
    // Raised and lowered at once: raised.
    if (stil & model::stil_hochgestellt)
        f.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
    else if (stil & model::stil_tiefgestellt)
        f.setVerticalAlignment(QTextCharFormat::AlignSubScript);
    else
        f.setVerticalAlignment(QTextCharFormat::AlignNormal);
    return f;
}

uint8_t stil_aus_zeichenformat(const QTextCharFormat& f)
{
    uint8_t n = 0;
    // Weights from DemiBold up count as bold, so text in a semi-bold face also gets the bit.
    if (f.fontWeight() >= QFont::DemiBold) n |= model::stil_fett;
    if (f.fontItalic()) n |= model::stil_kursiv;
    if (f.fontUnderline()) n |= model::stil_unterstrichen;
    if (f.fontStrikeOut()) n |= model::stil_durchgestrichen;
    // Only the two colors that zeichenformat_aus_stil sets count as the background style. Both
    // give the same bit, and any other background is passed over.
    if (f.hasProperty(QTextFormat::BackgroundBrush) && f.background().style() != Qt::NoBrush) {
        const QRgb c = f.background().color().rgb();
        if (c == hintergrund_silber || c == hintergrund_rot) n |= model::stil_hintergrund;
    }
    if (f.verticalAlignment() == QTextCharFormat::AlignSuperScript) n |= model::stil_hochgestellt;
    else if (f.verticalAlignment() == QTextCharFormat::AlignSubScript) n |= model::stil_tiefgestellt;
    return n;
}

// The counterpart of dokument_in_absaetze: each paragraph becomes one block, and the formats are
// built on `basis`.
void absaetze_in_dokument(QTextDocument& dokument, const std::vector<Ttextzeile>& absaetze,
                          const QTextCharFormat& basis)
{
    dokument.clear();
    QTextCursor c(&dokument);
    c.setCharFormat(basis);
    bool erster = true;
    for (const Ttextzeile& a : absaetze) {
        // A cleared document still has one empty block, which takes the first paragraph. A new
        // block before it would leave an empty line at the top.
        if (!erster) c.insertBlock();
        erster = false;
        QString text = a.text;
        // The block itself ends the paragraph, so the mark does not go into the document.
        if (text.endsWith(absatzmarke)) text.chop(1);
        qsizetype k = 0;
        // Characters of equal style are inserted together: the codes "0011" lead to two insertions
        // of two characters each, not to four.
        while (k < text.size()) {
            const uint8_t stil = model::textstilcode_lesen(k < a.stile.size() ? a.stile[k] : QChar('0'));
            qsizetype e = k + 1;
            while (e < text.size() &&
                   model::textstilcode_lesen(e < a.stile.size() ? a.stile[e] : QChar('0')) == stil)
                ++e;
            c.insertText(text.mid(k, e - k), zeichenformat_aus_stil(stil, basis));
            k = e;
        }
    }
}

// An empty block gives an empty paragraph, so blank lines are kept.
std::vector<Ttextzeile> dokument_in_absaetze(const QTextDocument& dokument)
{
    std::vector<Ttextzeile> r;
    for (QTextBlock b = dokument.begin(); b.isValid(); b = b.next()) {
        Ttextzeile z;
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            if (!f.isValid()) continue;
            QString t = f.text();
            // Soft line breaks and objects are no characters of a flow text.
            t.replace(QChar(QChar::LineSeparator), QLatin1Char(' '));
            t.remove(QChar(QChar::ObjectReplacementCharacter));
            z.text += t;
            // The length is taken after the object characters have been removed; with the
            // fragment's own length the styles would run ahead of the text.
            z.stile += QString(t.size(), model::textstilcode_schreiben(stil_aus_zeichenformat(f.charFormat())));
        }
        r.push_back(std::move(z));
    }
    return r;
}

// ---- Rich text

QByteArray rtf_schreiben(const std::vector<Ttextzeile>& absaetze)
{
    // The color table begins with an empty entry 0, which makes the silver entry number 1, the one
    // `\highlight1` below refers to.
    QByteArray o = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red192\\green192\\blue192;}\r\n";
    for (const Ttextzeile& a : absaetze) {
        // No style has the value -1, so the first character opens a group in any case.
        int vorher = -1;
        bool offen = false;
        for (qsizetype k = 0; k < a.text.size(); ++k) {
            const QChar ch = a.text[k];
            if (ch == absatzmarke) continue;
            const int stil = model::textstilcode_lesen(k < a.stile.size() ? a.stile[k] : QChar('0'));
            // Each run of equal style is a group of its own, and its closing brace ends the
            // formatting, so no control word is needed to switch it off. Bold "ab" followed by
            // plain "c" becomes `{\b ab}{c}`.
            if (stil != vorher) {
                if (offen) o += '}';
                o += '{';
                if (stil & model::stil_fett) o += "\\b";
                if (stil & model::stil_kursiv) o += "\\i";
                if (stil & model::stil_unterstrichen) o += "\\ul";
                if (stil & model::stil_durchgestrichen) o += "\\strike";
                if (stil & model::stil_hintergrund) o += "\\highlight1";
                if (stil & model::stil_hochgestellt) o += "\\super";
                else if (stil & model::stil_tiefgestellt) o += "\\sub";
                // The blank ends a control word; after "{" it would be text.
                if (stil != 0) o += ' ';
                offen = true;
                vorher = stil;
            }
            if (ch == QLatin1Char('\\') || ch == QLatin1Char('{') || ch == QLatin1Char('}')) {
                o += '\\';
                o += char(ch.unicode());
            } else if (ch.unicode() < 128) {
                o += char(ch.unicode());
            } else {
                const unsigned char b = platform::ansi_byte(ch);
                if (platform::ansi_zeichen(b) == ch)
                    o += QByteArray("\\'") + QByteArray::number(b, 16).rightJustified(2, '0');
                else
                    o += "\\u" + QByteArray::number(int16_t(ch.unicode())) + '?';
            }
        }
        // The group is closed before the paragraph ends, so no style runs on into the next one.
        if (offen) o += '}';
        o += "\\par\r\n";
    }
    o += "}\r\n";
    return o;
}

// Reads the text in one pass. Characters gather in `z` with the style of the innermost group until
// a paragraph ends; control words that are not recognised have no effect.
std::vector<Ttextzeile> rtf_lesen(const QByteArray& rtf)
{
    struct Tgruppe {
        int stil = 0;
        bool ueberspringen = false;
        int uc = 1;
    };
    // The bottom entry is never popped, so `stapel.back()` is valid even if the input has more
    // closing than opening braces.
    std::vector<Tgruppe> stapel{Tgruppe{}};
    std::vector<Ttextzeile> r;
    Ttextzeile z;
    int auslassen = 0; // characters after \uN
    auto zeichen = [&](QChar c) {
        if (stapel.back().ueberspringen) return;
        if (auslassen > 0) {
            --auslassen;
            return;
        }
        z.text += c;
        z.stile += model::textstilcode_schreiben(uint8_t(stapel.back().stil));
    };
    auto absatz = [&] {
        // A paragraph end inside a skipped group is no paragraph of the text.
        if (stapel.back().ueberspringen) return;
        absatz_anfuegen(r, z);
        z = {};
    };
    // Groups that begin with one of these words hold tables, settings, pictures or headers and
    // footers, none of which is running text.
    static const QSet<QByteArray> ziele = {"fonttbl", "colortbl", "stylesheet", "info", "pict", "header",
                                           "footer", "headerl", "headerr", "footerl", "footerr", "listtable",
                                           "listoverridetable", "rsidtbl", "generator", "xmlnstbl", "themedata",
                                           "datastore", "latentstyles", "object", "fldinst", "bkmkstart", "bkmkend"};
    const qsizetype n = rtf.size();
    for (qsizetype i = 0; i < n;) {
        const char c = rtf[i];
        if (c == '{') {
            // The new group inherits style and skipping from the one around it; popping it at "}"
            // brings the outer state back.
            stapel.push_back(stapel.back());
            ++i;
        } else if (c == '}') {
            if (stapel.size() > 1) stapel.pop_back();
            ++i;
        } else if (c == '\r' || c == '\n') {
            // Line ends in the source only lay out the file; paragraphs come from control words.
            ++i;
        } else if (c != '\\') {
            zeichen(platform::ansi_zeichen(static_cast<unsigned char>(c)));
            ++i;
        } else if (i + 1 >= n) {
            // A lone backslash at the very end has nothing to introduce and is dropped.
            ++i;
        } else if (!std::isalpha(static_cast<unsigned char>(rtf[i + 1]))) {
            const char s = rtf[i + 1];
            i += 2;
            if (s == '\'' && i + 1 < n) {
                bool ok = false;
                const int b = rtf.mid(i, 2).toInt(&ok, 16);
                i += 2;
                // Two characters that are not a hexadecimal number are passed over without adding
                // anything.
                if (ok) zeichen(platform::ansi_zeichen(static_cast<unsigned char>(b)));
            } else if (s == '*') {
                // Marks a group that a reader may ignore; it is skipped up to its closing brace
                // whatever follows.
                stapel.back().ueberspringen = true;
            } else if (s == '~') {
                zeichen(QLatin1Char(' '));
            } else if (s == '\r' || s == '\n') {
                absatz();
            } else if (s == '\\' || s == '{' || s == '}') {
                zeichen(QLatin1Char(s));
            }
        } else {
            qsizetype e = i + 1;
            while (e < n && std::isalpha(static_cast<unsigned char>(rtf[e]))) ++e;
            const QByteArray wort = rtf.mid(i + 1, e - i - 1);
            qsizetype z0 = e;
            if (e < n && (rtf[e] == '-' || std::isdigit(static_cast<unsigned char>(rtf[e])))) ++e;
            while (e < n && std::isdigit(static_cast<unsigned char>(rtf[e]))) ++e;
            const bool mit_zahl = e > z0;
            // Without a number the value is 1, so `\b` switches bold on and `\b0` switches it off.
            const int zahl = mit_zahl ? rtf.mid(z0, e - z0).toInt() : 1;
            // One blank belongs to the control word as its end; a second one is already text.
            if (e < n && rtf[e] == ' ') ++e;
            i = e;
            // The reference holds for the whole branch, as groups are pushed only at "{".
            Tgruppe& g = stapel.back();
            auto bit = [&](int b, bool an) { g.stil = an ? (g.stil | b) : (g.stil & ~b); };
            if (ziele.contains(wort)) g.ueberspringen = true;
            else if (wort == "par" || wort == "line") absatz();
            else if (wort == "plain") g.stil = 0;
            else if (wort == "b") bit(model::stil_fett, zahl != 0);
            else if (wort == "i") bit(model::stil_kursiv, zahl != 0);
            else if (wort == "ul") bit(model::stil_unterstrichen, zahl != 0);
            else if (wort == "ulnone") bit(model::stil_unterstrichen, false);
            else if (wort == "strike") bit(model::stil_durchgestrichen, zahl != 0);
            else if (wort == "highlight" || wort == "cb" || wort == "chcbpat")
                bit(model::stil_hintergrund, zahl != 0);
            else if (wort == "super") g.stil = (g.stil & ~model::stil_tiefgestellt) | model::stil_hochgestellt;
            else if (wort == "sub") g.stil = (g.stil & ~model::stil_hochgestellt) | model::stil_tiefgestellt;
            else if (wort == "nosupersub") g.stil &= ~(model::stil_hochgestellt | model::stil_tiefgestellt);
            else if (wort == "uc") g.uc = zahl;
            else if (wort == "u") {
                // Undoes the signed form: -255 + 65536 is 65281 again.
                zeichen(QChar(char16_t(zahl < 0 ? zahl + 65536 : zahl)));
                // Set only after the character has been added, or `zeichen` would swallow the
                // character itself as its own substitute.
                auslassen = g.uc;
            } else if (wort == "tab") {
                // tabs are removed
            }
        }
    }
    // Text without a final `\par` still becomes a paragraph. After a final `\par` nothing is left,
    // so no empty paragraph is added.
    if (!z.text.isEmpty()) absatz_anfuegen(r, z);
    return r;
}

// If the file can't be opened, the result is false and `absaetze` stays as it was. Too many
// paragraphs are no failure: the first `hoechstzeilen` are returned and `abgeschnitten` is set.
bool textdatei_laden(const QString& datei, std::vector<Ttextzeile>& absaetze, bool& abgeschnitten, int hoechstzeilen)
{
    abgeschnitten = false;
    QFile f(datei);
    if (!platform::datei_zum_lesen_oeffnen(f)) return false;
    const QByteArray daten = f.readAll();
    std::vector<Ttextzeile> r;
    // The content decides as well as the name, so rich text under another extension is not shown
    // with its control words.
    if (datei.endsWith(QLatin1String(".rtf"), Qt::CaseInsensitive) || daten.startsWith("{\\rtf")) {
        r = rtf_lesen(daten);
    } else {
        QStringDecoder utf8(QStringDecoder::Utf8);
        QString text = utf8(daten);
        // Bytes that are not valid UTF-8 are read again as ANSI. For plain ASCII both ways give
        // the same text.
        if (utf8.hasError()) text = platform::von_ansi(daten);
        // The pair has to be replaced before the single "\r"; in the other order each "\r\n" would
        // turn into two breaks.
        text.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
        QStringList zeilen = text.split(QLatin1Char('\n'));
        // A line break at the end of the file closes the last line and starts no new one: "a\nb\n"
        // gives two paragraphs, and an empty file gives none.
        if (!zeilen.isEmpty() && zeilen.back().isEmpty()) zeilen.removeLast();
        for (const QString& z : zeilen) {
            const QString t = ohne_tabs(z);
            // The style string is sized after the tabs are gone, so it matches the text that is
            // kept.
            r.push_back({t, QString(t.size(), QLatin1Char('0'))});
        }
    }
    if (int(r.size()) > hoechstzeilen) {
        r.resize(size_t(hoechstzeilen));
        abgeschnitten = true;
    }
    absaetze = std::move(r);
    return true;
}

// Here the name alone decides the format. Under any other extension than .rtf only the characters
// are written, in ANSI and without their styles.
bool textdatei_speichern(const QString& datei, const std::vector<Ttextzeile>& absaetze, QString* grund)
{
    if (datei.endsWith(QLatin1String(".rtf"), Qt::CaseInsensitive))
        return platform::datei_sicher_schreiben(datei, rtf_schreiben(absaetze), false, grund);
    QString text;
    for (const Ttextzeile& a : absaetze) {
        QString t = a.text;
        // The mark is taken out because "\r\n" is written as the line end; both together would
        // give "\r\r\n".
        t.remove(absatzmarke);
        text += t + QLatin1String("\r\n");
    }
    return platform::datei_sicher_schreiben(datei, platform::nach_ansi(text), false, grund);
}

} // namespace tools
