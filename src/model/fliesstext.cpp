/*
 * Breaks a flow text into lines that fit a given width, keeping one style character beside each
 * text character. fliesstext_umbrechen takes the lines from pw, joins them into paragraphs, wraps
 * these between words by measured width, splits lines over the length limit and writes the result
 * back to pw. A blank at the end of a line means that the text runs on in the next one; wrapping
 * keeps that blank, so the text can be joined and wrapped again. The steps between reading and
 * writing work on vectors and leave pw alone.
 */
#include "model/fliesstext.h"

#include <algorithm>

#include "model/modellwerte.h"
#include "model/programmwerte.h"
#include "platform/ansi.h"
#include "platform/canvas_schrift.h"
#include "platform/oberflaeche.h"
#include "platform/zahlen.h"

namespace model {

namespace {

const QChar absatzmarke(13);
const QChar leer(' ');

// Fonts are measured at twenty times the cell height so that narrow runs
// do not lose their fractions to whole pixels (the renderer does the same).
constexpr int messfaktor = 20;

// A cell height of 12 gives hoehe -240, so a width measured with this font must be divided by
// messfaktor afterwards.
platform::Logfont messfont(uint8_t stil, const Ttextschrift& s)
{
    platform::Logfont f;
    f.hoehe = -messfaktor * s.zellhoehe;
    f.gewicht = (stil & stil_fett) ? 700 : 400;
    f.kursiv = (stil & stil_kursiv) ? 1 : 0;
    f.unterstrichen = (stil & stil_unterstrichen) ? 1 : 0;
    f.durchgestrichen = (stil & stil_durchgestrichen) ? 1 : 0;
    f.clipgenauigkeit = 2;
    f.qualitaet = 2;
    f.pitch_und_familie = 2;
    f.schriftname = s.name.left(platform::schriftname_max);
    return f;
}

// Joined lines stay aligned only if text and styles are equally long: for three characters, "1"
// becomes "100" and "10000" becomes "100".
QString stile_angleichen(QString stile, qsizetype laenge)
{
    if (stile.size() > laenge) stile.truncate(laenge);
    if (stile.size() < laenge) stile += QString(laenge - stile.size(), QLatin1Char('0'));
    return stile;
}

} // namespace

// 0..9 become digits, and from 10 on the letters follow: 15 + 55 = 70 gives 'F'.
QChar textstilcode_schreiben(uint8_t n)
{
    if (n <= 9) return QChar(u'0' + n);
    return platform::ansi_zeichen(static_cast<unsigned char>(n + 55));
}

// Inverse of textstilcode_schreiben for 0..128; any other character counts as style 0. The cast
// wraps bytes below 55 to high values, so a blank (32) gives 233 and is rejected by the range
// check.
uint8_t textstilcode_lesen(QChar c)
{
    const ushort u = c.unicode();
    if (u >= '0' && u <= '9') return uint8_t(u - '0');
    const int v = uint8_t(platform::ansi_byte(c) - 55);
    return (v >= 10 && v <= 128) ? uint8_t(v) : 0;
}

uint8_t textstilcode_lesen(const QString& code)
{
    return code.isEmpty() ? 0 : textstilcode_lesen(code[0]);
}

QChar textstilcode_ermitteln()
{
    int n = 0;
    if (modellwerte.textknopf_fett == 1) n += stil_fett;
    if (modellwerte.textknopf_kursiv == 1) n += stil_kursiv;
    if (modellwerte.textknopf_unterstrichen == 1) n += stil_unterstrichen;
    return textstilcode_schreiben(uint8_t(n));
}

// Sums the widths of runs of equal style, each measured in its own font. Characters without a
// style code count as style 0, and paragraph marks add no width. The result is scaled back with a
// reserve of 2 percent: a sum of 2000 gives 2000 / 20 * 1.02 = 102.
int32_t formatierte_textbreite_messen(const QString& text, const QString& stile, const Ttextschrift& schrift)
{
    double summe = 0;
    QString lauf;
    // No code reads as -1, so the first character always sets the style before anything is
    // measured.
    int laufstil = -1;
    auto abschliessen = [&] {
        if (!lauf.isEmpty()) summe += platform::textbreite(messfont(uint8_t(laufstil & 15), schrift), lauf);
        lauf.clear();
    };
    for (qsizetype k = 0; k < text.size(); ++k) {
        // Every change of style ends a run; only bits 1..8 change its font.
        const int stil = k < stile.size() ? textstilcode_lesen(stile[k]) : 0;
        if (stil != laufstil) {
            abschliessen();
            laufstil = stil;
        }
        if (text[k] != absatzmarke) lauf += text[k];
    }
    abschliessen();
    return platform::runden(summe / messfaktor * 1.02);
}

std::vector<Ttextzeile> absaetze_bilden(const std::vector<Ttextzeile>& zeilen)
{
    std::vector<Ttextzeile> absaetze;
    Ttextzeile offen;
    bool angefangen = false;
    for (const Ttextzeile& z : zeilen) {
        offen.text += z.text;
        offen.stile += stile_angleichen(z.stile, z.text.size());
        angefangen = true;
        // An empty line closes the paragraph too, so blank lines between paragraphs survive the
        // joining.
        if (z.text.isEmpty() || !z.text.endsWith(leer)) {
            absaetze.push_back(offen);
            offen = {};
            angefangen = false;
        }
    }
    if (angefangen) absaetze.push_back(offen);
    // A mark inside a line (typed text) splits too.
    std::vector<Ttextzeile> r;
    for (const Ttextzeile& a : absaetze) {
        qsizetype von = 0;
        for (;;) {
            const qsizetype cr = a.text.indexOf(absatzmarke, von);
            // The mark stays at the end of its piece, and one in last place opens no further
            // piece: "ab", mark, "cd" gives two pieces, "ab", mark alone only one.
            if (cr < 0 || cr == a.text.size() - 1) {
                r.push_back({a.text.mid(von), a.stile.mid(von)});
                break;
            }
            r.push_back({a.text.mid(von, cr + 1 - von), a.stile.mid(von, cr + 1 - von)});
            von = cr + 1;
        }
    }
    return r;
}

std::vector<Ttextzeile> absaetze_umbrechen(const std::vector<Ttextzeile>& absaetze, int32_t breite,
                                           const Tzeilenmessung& messen, bool* abgeschnitten, int hoechstzeilen)
{
    std::vector<Ttextzeile> zeilen;
    bool voll = false;
    auto ausgeben = [&](const Ttextzeile& z) {
        // Set only when a line is turned away, so a text of exactly hoechstzeilen lines does not
        // count as cut.
        if (int(zeilen.size()) >= hoechstzeilen) {
            voll = true;
            return;
        }
        zeilen.push_back(z);
    };
    for (const Ttextzeile& a : absaetze) {
        if (voll) break;
        Ttextzeile zeile;
        qsizetype von = 0;
        while (von < a.text.size()) {
            // A word includes its trailing blank, which is measured with it and later tells
            // absaetze_bilden that the line continues.
            qsizetype bis = a.text.indexOf(leer, von);
            bis = bis < 0 ? a.text.size() : bis + 1;
            const QString wort = a.text.mid(von, bis - von);
            const QString wortstile = a.stile.mid(von, bis - von);
            von = bis;
            const Ttextzeile versuch{zeile.text + wort, zeile.stile + wortstile};
            // A line must stay narrower than breite: at 100, a trial of exactly 100 already
            // breaks. A single word that is too wide is not split but gets a line of its own,
            // without an empty line before it.
            if (messen(versuch.text, versuch.stile) >= breite) {
                if (!zeile.text.isEmpty()) ausgeben(zeile);
                zeile = {wort, wortstile};
            } else {
                zeile = versuch;
            }
        }
        // Puts out the last words, and for an empty paragraph, which skips the loop, its one empty
        // line.
        ausgeben(zeile);
    }
    if (abgeschnitten) *abgeschnitten = voll;
    return zeilen;
}

std::vector<Ttextzeile> zeilen_begrenzen(const std::vector<Ttextzeile>& zeilen, bool* abgeschnitten, int hoechstzeilen)
{
    constexpr qsizetype laenge = fliesstext_zeilen_hoechstlaenge;
    std::vector<Ttextzeile> aus;
    bool voll = false;
    auto ausgeben = [&](const Ttextzeile& a, qsizetype von, qsizetype n) {
        if (int(aus.size()) >= hoechstzeilen) {
            voll = true;
            return false;
        }
        aus.push_back({a.text.mid(von, n), a.stile.mid(von, n)});
        return true;
    };
    for (const Ttextzeile& a : zeilen) {
        qsizetype von = 0;
        bool weiter = true;
        // The condition guarantees that laenge characters follow von, as sliced requires, and that
        // a rest remains for the call after the loop.
        while (weiter && a.text.size() - von > laenge) {
            // After the last blank that still fits, else where the line is full.
            const qsizetype blank = QStringView(a.text).sliced(von, laenge).lastIndexOf(leer);
            const qsizetype bis = blank >= 0 ? von + blank + 1 : von + laenge;
            weiter = ausgeben(a, von, bis - von);
            von = bis;
        }
        if (!weiter || !ausgeben(a, von, a.text.size() - von)) break;
    }
    if (abgeschnitten) *abgeschnitten = voll;
    return aus;
}

QString texte_gekuerzt_meldung(int64_t anzahl)
{
    return QStringLiteral("%1 Texte waren länger, als ein Text der Zeichnung sein kann (höchstens %2 Zeilen zu je %3 "
                          "Zeichen), und wurden gekürzt.")
        .arg(anzahl)
        .arg(fliesstext_hoechstzeilen)
        .arg(fliesstext_zeilen_hoechstlaenge);
}

// The buffer counts from 1; clamping keeps a wrong count from reading outside
// 1..fliesstext_hoechstzeilen.
std::vector<Ttextzeile> pufferzeilen_lesen()
{
    std::vector<Ttextzeile> r;
    const int n = std::clamp(pw.fliesstext_zeilenanzahl, 0, fliesstext_hoechstzeilen);
    for (int k = 1; k <= n; ++k) r.push_back({pw.fliesstext_zeilen.lesen(k), pw.fliesstext_formate.lesen(k)});
    return r;
}

// Lines beyond the limit are dropped. Entries after the new count keep their old content, so
// readers must go by fliesstext_zeilenanzahl.
void pufferzeilen_schreiben(const std::vector<Ttextzeile>& zeilen)
{
    const int n = std::min<int>(int(zeilen.size()), fliesstext_hoechstzeilen);
    for (int k = 1; k <= n; ++k) {
        pw.fliesstext_zeilen[k] = zeilen[size_t(k - 1)].text;
        pw.fliesstext_formate[k] = zeilen[size_t(k - 1)].stile;
    }
    pw.fliesstext_zeilenanzahl = n;
}

void fliesstext_umbrechen(int16_t zellhoehe, const QString& schriftname)
{
    const Ttextschrift schrift{schriftname, zellhoehe};
    bool abgeschnitten = false;
    // A wider box may join words into a line longer than the drawing keeps.
    bool zu_lang = false;
    const auto zeilen = zeilen_begrenzen(
        absaetze_umbrechen(
            absaetze_bilden(pufferzeilen_lesen()), int32_t(platform::runden(modellwerte.fliesstext_umbruchbreite)),
            [&](const QString& t, const QString& s) { return formatierte_textbreite_messen(t, s, schrift); },
            &abgeschnitten),
        &zu_lang);
    abgeschnitten = abgeschnitten || zu_lang;
    // An empty buffer yields no lines; one empty line is stored instead, so the count is at least
    // 1 afterwards.
    pufferzeilen_schreiben(zeilen.empty() ? std::vector<Ttextzeile>{{}} : zeilen);
    if (abgeschnitten)
        platform::warnung(QStringLiteral("Der Text ist zu lang: es werden nur die ersten %1 Zeilen behalten.")
                              .arg(fliesstext_hoechstzeilen));
}

} // namespace model
