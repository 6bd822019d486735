// Typing in place: editing the typed string, breaking it into the box,
// drawing it with the caret, and appending it when the mode ends.

#include "tools/texte_eingabe.h"

#include <QClipboard>
#include <QGuiApplication>
#include <algorithm>
#include <tuple>
#include <cmath>

#include "model/objektspeicher.h"
#include "model/programmwerte.h"
#include "platform/canvas.h"
#include "platform/oberflaeche.h"
#include "platform/zahlen.h"
#include "platform/zustand.h"
#include "render/renderwerte.h"
#include "render/texte.h"
#include "tools/texte.h"
#include "tools/werkzeug_eingabe.h"

namespace tools {

using model::pw;
using model::Ttextzeile;

// The one state of a typing, shared by all functions here. `schreibmarke` and `anker` are offsets
// into `text`, `stile` holds one style character for each character of `text`, and `zeilen` is
// derived from both. Whoever changes `text` or `stile` has to break `zeilen` anew before a line
// number is used again.
Ttexteingabe texteingabe;
DRALMIN_ZUSTAND_REGISTRIEREN(texteingabe)

namespace {

const QChar absatzmarke(13);
const QChar leer(32);
// A record line holds at most this many characters.
constexpr int zeilenhoechstlaenge = model::fliesstext_zeilen_hoechstlaenge;

// A zoom factor of 0 counts as 1, because the result is used as a divisor for the cell height and
// the box.
double zoom() { return pw.zoomfaktor != 0 ? pw.zoomfaktor : 1; }

// Cell height in view pixels, as the drawing shows the text.
int32_t zellhoehe() { return int32_t(platform::runden(texteingabe.hoehe * 1.38 / zoom())); }

// Each paragraph keeps its mark, so that the lines joined together can be counted as offsets in
// the whole text: "ab\rcd" is split into "ab\r" and "cd", and "ab\r" into "ab\r" and an empty
// paragraph.
std::vector<Ttextzeile> umbrechen(const QString& text, const QString& stile, bool* abgeschnitten)
{
    // Paragraphs end after each mark; the last one may be empty (the caret
    // after a final Enter stands on a line of its own).
    std::vector<Ttextzeile> absaetze;
    qsizetype von = 0;
    for (;;) {
        const qsizetype cr = text.indexOf(absatzmarke, von);
        if (cr < 0) {
            absaetze.push_back({text.mid(von), stile.mid(von)});
            break;
        }
        absaetze.push_back({text.mid(von, cr + 1 - von), stile.mid(von, cr + 1 - von)});
        von = cr + 1;
    }
    const model::Ttextschrift s{texteingabe.schrift, zellhoehe()};
    // A box of width 0, from two clicks at the same x, is broken as if it were one pixel wide.
    auto zeilen = model::absaetze_umbrechen(
        absaetze, std::max<int32_t>(1, texteingabe.breite),
        [&](const QString& t, const QString& st) { return model::formatierte_textbreite_messen(t, st, s); },
        abgeschnitten);
    // At least one line has to exist, since the caret functions index `zeilen` without asking
    // whether it is empty.
    if (zeilen.empty()) zeilen.push_back({});
    return zeilen;
}

// After a zoom or pan the box is where the drawing now shows it, and its
// lines are broken for the new size of the view.
void ansicht_folgen()
{
    auto& t = texteingabe;
    const double z = zoom();
    // The view values are stored copies, not computed ones, so comparing them exactly is enough to
    // see that neither zoom nor offset has changed.
    if (!t.aktiv || (z == t.ansicht_zoom && pw.versatz_x == t.ansicht_x && pw.versatz_y == t.ansicht_y)) return;
    // The inverse of the conversion in texteingabe_beginnen: with `welt_x` 300, an offset of 100
    // and a zoom of 2 the box stands at (300 - 100) / 2 = 100.
    t.x = (t.welt_x - pw.versatz_x) / z;
    t.y = (t.welt_y - pw.versatz_y) / z;
    t.breite = int32_t(platform::runden(t.welt_breite / z));
    t.ansicht_zoom = z;
    t.ansicht_x = pw.versatz_x;
    t.ansicht_y = pw.versatz_y;
    // No message here if lines are cut off: a zoom is no change of the text, and `text` itself
    // stays complete.
    t.zeilen = umbrechen(t.text, t.stile, nullptr);
}

// Start offset of each line in the joined text.
std::vector<int> zeilenanfaenge()
{
    // Lines of 5, 3 and 4 characters give 0, 5 and 8. Marks and blanks at a line's end are
    // counted, as they are part of the line.
    std::vector<int> r;
    int n = 0;
    for (const Ttextzeile& z : texteingabe.zeilen) {
        r.push_back(n);
        n += int(z.text.size());
    }
    return r;
}

int zeile_der_schreibmarke()
{
    const auto& t = texteingabe;
    const auto anf = zeilenanfaenge();
    for (size_t k = 0; k < t.zeilen.size(); ++k) {
        const int ende = anf[k] + int(t.zeilen[k].text.size());
        // An offset on the border of two lines belongs to the later one: with lines of 5 and 3
        // characters, offset 5 is the start of the second line. Only the last line also takes the
        // offset behind its last character.
        if (t.schreibmarke < ende || k + 1 == t.zeilen.size()) return int(k);
    }
    return 0;
}

// Where End puts the caret in line k: before a paragraph mark or the blank
// the line was wrapped at, else behind the last character.
int zeilenende(int k)
{
    const auto& t = texteingabe;
    const auto anf = zeilenanfaenge();
    const QString& z = t.zeilen[size_t(k)].text;
    int ende = anf[size_t(k)] + int(z.size());
    const bool letzte = size_t(k) + 1 == t.zeilen.size();
    // For a line "abc " from offset 0 that is wrapped at its blank the result is 3. Offset 4 would
    // already be the start of the next line, and End would make the caret jump down. In the last
    // line a blank at the end is ordinary text, so the caret goes behind it.
    if (!z.isEmpty() && (z.endsWith(absatzmarke) || (!letzte && z.endsWith(leer)))) --ende;
    return ende;
}

std::pair<int, int> markierung()
{
    const auto& t = texteingabe;
    // A run that has shrunk back to its anchor counts as no mark. Callers recognise "nothing
    // marked" by `bis > von` being false.
    if (t.anker < 0 || t.anker == t.schreibmarke) return {0, 0};
    return {std::min(t.anker, t.schreibmarke), std::max(t.anker, t.schreibmarke)};
}

void stand_merken()
{
    auto& t = texteingabe;
    // Has to be called before the change, because neu_brechen takes the top entry as the state to
    // go back to. The anchor is not kept.
    t.verlauf.push_back({t.text, t.stile, t.schreibmarke});
}

// Re-breaks after a change; a change that would overfill the flow text is
// taken back with a message.
bool neu_brechen()
{
    auto& t = texteingabe;
    bool abgeschnitten = false;
    // The lines are broken into a local list first; `t.zeilen` is replaced only once it is clear
    // that the change stays.
    auto zeilen = umbrechen(t.text, t.stile, &abgeschnitten);
    const bool zu_lang = std::any_of(zeilen.begin(), zeilen.end(),
                                     [](const Ttextzeile& z) { return z.text.size() > zeilenhoechstlaenge; });
    // The saved state is removed as it is restored. If it stayed, the next Ctrl+Z would bring back
    // what is already there and seem to do nothing.
    if ((abgeschnitten || zu_lang) && !t.verlauf.empty()) {
        const auto s = t.verlauf.back();
        t.verlauf.pop_back();
        t.text = s.text;
        t.stile = s.stile;
        t.schreibmarke = s.schreibmarke;
        t.zeilen = umbrechen(t.text, t.stile, nullptr);
        // If both limits are exceeded, the message about the line length is the one shown.
        platform::warnung(zu_lang ? QStringLiteral("Eine Textzeile darf höchstens %1 Zeichen lang sein.")
                                        .arg(zeilenhoechstlaenge)
                                  : QStringLiteral("Der Text ist zu lang: ein Fließtext hat höchstens %1 Zeilen.")
                                        .arg(model::fliesstext_hoechstzeilen));
        return false;
    }
    t.zeilen = std::move(zeilen);
    return true;
}

// `bis` is exclusive. The same range is cut from text and styles, which keeps them equally long.
void entfernen(int von, int bis)
{
    auto& t = texteingabe;
    stand_merken();
    t.text.remove(von, bis - von);
    t.stile.remove(von, bis - von);
    // The caret is set before the breaking, since a refused change puts the saved caret back and
    // that one has to win.
    t.schreibmarke = von;
    t.anker = -1;
    neu_brechen();
}

void einfuegen(const QString& s)
{
    auto& t = texteingabe;
    // Saved before the marked characters are removed, so one Ctrl+Z brings back the replaced
    // characters along with taking away the new ones.
    stand_merken();
    const auto [von, bis] = markierung();
    if (bis > von) {
        t.text.remove(von, bis - von);
        t.stile.remove(von, bis - von);
        t.schreibmarke = von;
    }
    t.anker = -1;
    const QChar code = model::textstilcode_ermitteln();
    t.text.insert(t.schreibmarke, s);
    // One style code for each inserted character, at the same offset as in the text; otherwise
    // every later character would take its neighbour's style.
    t.stile.insert(t.schreibmarke, QString(s.size(), code));
    t.schreibmarke += int(s.size());
    // Nothing may touch the caret after this: if the insertion is refused, text, styles and caret
    // are already those from before it.
    neu_brechen();
}

void bewegen(int neu, bool markieren)
{
    auto& t = texteingabe;
    // The limits are kept here, so the arrow keys can pass -1 or one past the end without a check
    // of their own.
    neu = std::clamp(neu, 0, int(t.text.size()));
    if (markieren) {
        // Only the first marking step sets the anchor. From caret 4, Shift+Right twice leaves the
        // anchor at 4 and moves the caret to 6, which marks characters 4 and 5.
        if (t.anker < 0) t.anker = t.schreibmarke;
    } else {
        t.anker = -1;
    }
    t.schreibmarke = neu;
}

// Same column in line k, at most to its end.
int spalte_in_zeile(int k, int spalte)
{
    const auto anf = zeilenanfaenge();
    // Columns are counted in characters, not in pixels. For a line from offset 10 to 14, column 7
    // would be 17 and is brought back to 14.
    return std::min(anf[size_t(k)] + spalte, zeilenende(k));
}

} // namespace

// The two corners may come in any order. Only the width between them is kept; the height of the
// box follows from the number of lines when it is drawn.
void texteingabe_beginnen(double x1, double y1, double x2, double y2)
{
    auto& t = texteingabe;
    const Ttextvorgaben v = texteanschluesse().vorgaben_lesen();
    // Clears text, caret, mark and undo history of an earlier typing, so everything set below
    // starts from the defaults.
    t = Ttexteingabe{};
    t.aktiv = true;
    t.breite = int32_t(platform::runden(std::fabs(x2 - x1)));
    t.x = std::min(x1, x2);
    t.y = std::min(y1, y2);
    t.ansicht_zoom = zoom();
    t.ansicht_x = pw.versatz_x;
    t.ansicht_y = pw.versatz_y;
    // The box is also kept in drawing units, from which ansicht_folgen places it again: x 100 at
    // zoom 2 and offset 100 becomes 300.
    t.welt_x = t.x * t.ansicht_zoom + t.ansicht_x;
    t.welt_y = t.y * t.ansicht_zoom + t.ansicht_y;
    t.welt_breite = t.breite * t.ansicht_zoom;
    t.schrift = v.schrift;
    t.hoehe = std::clamp(v.hoehe, 0.5f, 100.0f);
    t.winkel = v.winkel;
    // Breaking measures with the font, height and width set above, so it has to come after them.
    // For the empty text it yields the one line the caret needs.
    t.zeilen = umbrechen(t.text, t.stile, nullptr);
    texteanschluesse().eingabemodus(true);
    texteingabe_zeigen();
}

Tschreibmarke schreibmarke_ermitteln()
{
    const int k = zeile_der_schreibmarke();
    const auto anf = zeilenanfaenge();
    return {k + 1, texteingabe.schreibmarke - anf[size_t(k)] + 1};
}

QString markierter_text()
{
    const auto [von, bis] = markierung();
    QString s = texteingabe.text.mid(von, bis - von);
    // Paragraph marks are left out, so a run across two paragraphs comes out as one piece without
    // a break.
    s.remove(absatzmarke);
    return s;
}

bool textmarkierung_vorhanden()
{
    const auto [von, bis] = markierung();
    // The anchor is not reset when the typing ends, so the mark counts only while the mode is
    // active.
    return texteingabe.aktiv && bis > von;
}

void format_zuweisen(Tformatbereich bereich)
{
    auto& t = texteingabe;
    if (!t.aktiv) return;
    // Has to come before the caret line is looked up, because a changed zoom breaks the lines anew
    // and shifts their numbers.
    ansicht_folgen();
    const int k = zeile_der_schreibmarke();
    const auto anf = zeilenanfaenge();
    const QString& z = t.zeilen[size_t(k)].text;
    const int laenge = int(z.size());
    int von = 0, bis = 0;
    switch (bereich) {
    // Without a mark this is the empty range 0 to 0, and the loop below changes nothing.
    case Tformatbereich::zeichen: std::tie(von, bis) = markierung(); break;
    case Tformatbereich::wort: {
        // Pieces end after each blank and keep it; behind the line's end the
        // caret takes the last piece.
        const int spalte = t.schreibmarke - anf[size_t(k)] + 1;
        int anfang = 1;
        for (int i = 1; i <= laenge; ++i) {
            // A piece ends at a blank or at the line's last character. In "ab cde" with the caret
            // at offset 3 (column 4), the piece "ab " ends at 3 and is passed over; the next one
            // ends at 6 and gives the range 3 to 6.
            if (z[i - 1] != leer && i < laenge) continue;
            von = anf[size_t(k)] + anfang - 1;
            bis = anf[size_t(k)] + i;
            if (spalte <= i) break;
            anfang = i + 1;
        }
        break;
    }
    case Tformatbereich::zeile:
        von = anf[size_t(k)];
        bis = von + laenge;
        break;
    case Tformatbereich::absatz: {
        // A mark ends its paragraph, so the search upwards stops below a line that contains one,
        // and the search downwards stops at the line that contains one itself.
        size_t erste = size_t(k), letzte = size_t(k);
        while (erste > 0 && !t.zeilen[erste - 1].text.contains(absatzmarke)) --erste;
        while (letzte + 1 < t.zeilen.size() && !t.zeilen[letzte].text.contains(absatzmarke)) ++letzte;
        von = anf[erste];
        bis = anf[letzte] + int(t.zeilen[letzte].text.size());
        break;
    }
    case Tformatbereich::gesamttext: bis = int(t.text.size()); break;
    }
    const QChar code = model::textstilcode_ermitteln();
    QString stile = t.stile;
    for (int i = std::max(von, 0); i < std::min<int>(bis, int(stile.size())); ++i) stile[i] = code;
    // Assigning a format the characters already have leaves no entry in the undo history.
    if (stile != t.stile) {
        const int anker = t.anker;
        stand_merken();
        t.stile = stile;
        // Bold is wider: the lines are broken anew.
        neu_brechen();
        t.anker = anker;
    }
    texteingabe_zeigen();
}

void markierten_text_loeschen()
{
    if (!texteingabe.aktiv) return;
    ansicht_folgen();
    const auto [von, bis] = markierung();
    if (bis > von) entfernen(von, bis);
    texteingabe_zeigen();
}

void markierten_text_kopieren()
{
    if (!textmarkierung_vorhanden()) return;
    if (auto* ablage = QGuiApplication::clipboard()) ablage->setText(markierter_text());
}

void text_einfuegen(const QString& s)
{
    if (!texteingabe.aktiv) return;
    ansicht_folgen();
    // More than a flow text can hold is refused before it is broken.
    const qsizetype hoechstens = qsizetype(zeilenhoechstlaenge) * model::fliesstext_hoechstzeilen;
    // A coarse limit on the raw characters, before line breaks are joined and control characters
    // dropped. The exact check of line count and line length follows in neu_brechen.
    if (texteingabe.text.size() + s.size() > hoechstens) {
        platform::warnung(QStringLiteral("Der Text ist zu lang: ein Fließtext hat höchstens %1 Zeilen.")
                              .arg(model::fliesstext_hoechstzeilen));
        return;
    }
    QString r;
    r.reserve(s.size());
    // Brings the text to the characters the typing uses: "a\r\nb", a tab and "c" become "a\rb c".
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s[i];
        if (c == QChar(13) || c == QChar(10)) {
            // "\r\n" is one break.
            if (c == QChar(13) && i + 1 < s.size() && s[i + 1] == QChar(10)) ++i;
            r += absatzmarke;
        } else if (c == QChar(9)) {
            r += leer;
        } else if (c.unicode() >= 32 && c.unicode() != 127) {
            r += c;
        }
    }
    // If nothing is left, einfuegen must not run: it would remove the marked characters and add an
    // undo entry for no new text.
    if (r.isEmpty()) return;
    einfuegen(r);
    texteingabe_zeigen();
}

// A handled key returns true even if it changed nothing, such as Backspace at the start of the
// text, so the window does not act on it as well.
bool texteingabe_taste(int taste, Qt::KeyboardModifiers mod, const QString& zeichen)
{
    auto& t = texteingabe;
    if (!t.aktiv) return false;
    ansicht_folgen();
    const bool shift = mod & Qt::ShiftModifier;
    const bool strg = mod & Qt::ControlModifier;
    const auto [von, bis] = markierung();
    const int k = zeile_der_schreibmarke();
    switch (taste) {
    case Qt::Key_Left: bewegen(t.schreibmarke - 1, shift); break;
    case Qt::Key_Right: bewegen(t.schreibmarke + 1, shift); break;
    case Qt::Key_Home: bewegen(zeilenanfaenge()[size_t(k)], shift); break;
    case Qt::Key_End: bewegen(zeilenende(k), shift); break;
    case Qt::Key_Up:
    case Qt::Key_Down: {
        const int ziel = taste == Qt::Key_Up ? k - 1 : k + 1;
        if (ziel < 0 || ziel >= int(t.zeilen.size())) {
            // Up in the first line goes to the start of the text, Down in the last line to its
            // end.
            bewegen(taste == Qt::Key_Up ? 0 : int(t.text.size()), shift);
            break;
        }
        bewegen(spalte_in_zeile(ziel, t.schreibmarke - zeilenanfaenge()[size_t(k)]), shift);
        break;
    }
    case Qt::Key_Backspace:
        // A mark is removed as a whole, otherwise the one character before the caret. If that is a
        // paragraph mark, the two paragraphs become one.
        if (bis > von) entfernen(von, bis);
        else if (t.schreibmarke > 0) entfernen(t.schreibmarke - 1, t.schreibmarke);
        break;
    case Qt::Key_Delete:
        if (bis > von) entfernen(von, bis);
        else if (t.schreibmarke < t.text.size()) entfernen(t.schreibmarke, t.schreibmarke + 1);
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter: einfuegen(QString(absatzmarke)); break;
    default:
        if (strg && taste == Qt::Key_Z) {
            if (t.verlauf.empty()) break;
            const auto s = t.verlauf.back();
            t.verlauf.pop_back();
            t.text = s.text;
            t.stile = s.stile;
            t.schreibmarke = s.schreibmarke;
            t.anker = -1;
            // Broken directly and not through neu_brechen, which on too long a text would take one
            // more state from the history.
            t.zeilen = umbrechen(t.text, t.stile, nullptr);
            break;
        }
        if (strg && taste == Qt::Key_V) {
            // text_einfuegen has already redrawn, hence the return past the redraw at the end.
            if (const auto* ablage = QGuiApplication::clipboard()) text_einfuegen(ablage->text());
            return true;
        }
        if (strg && taste >= Qt::Key_1 && taste <= Qt::Key_5) {
            // The digits follow the order of the enumeration: Ctrl+1 is 0 (`zeichen`), Ctrl+3 is 2
            // (`zeile`), Ctrl+5 is 4 (`gesamttext`).
            format_zuweisen(Tformatbereich(taste - Qt::Key_1));
            return true;
        }
        if (strg && (taste == Qt::Key_C || taste == Qt::Key_X)) {
            if (bis > von) {
                if (auto* ablage = QGuiApplication::clipboard()) ablage->setText(markierter_text());
                if (taste == Qt::Key_X) entfernen(von, bis);
            }
            break;
        }
        // Other key combinations and keys without a character, such as function keys, are left to
        // the window.
        if (strg || (mod & Qt::AltModifier) || zeichen.isEmpty()) return false;
        QString s;
        for (QChar c : zeichen)
            if (c.unicode() >= 32 && c.unicode() != 127) s += c;
        if (s.isEmpty()) return false;
        einfuegen(s);
    }
    texteingabe_zeigen();
    return true;
}

void texteingabe_umbrechen()
{
    auto& t = texteingabe;
    if (!t.aktiv) return;
    ansicht_folgen();
    const Ttextvorgaben v = texteanschluesse().vorgaben_lesen();
    t.schrift = v.schrift;
    t.hoehe = std::clamp(v.hoehe, 0.5f, 100.0f);
    t.winkel = v.winkel;
    bool abgeschnitten = false;
    // Unlike after typing, nothing is taken back here: the text is unchanged and only the format
    // is new, so too many lines lead to a message alone.
    t.zeilen = umbrechen(t.text, t.stile, &abgeschnitten);
    if (abgeschnitten)
        platform::warnung(QStringLiteral("Der Text ist zu lang: ein Fließtext hat höchstens %1 Zeilen.")
                              .arg(model::fliesstext_hoechstzeilen));
    texteingabe_zeigen();
}

namespace {
int ueberlagerungen = 0; // counts the drawings of the typing over the drawing
}

void texteingabe_zeigen()
{
    if (!texteingabe.aktiv) return;
    // The window's redraw draws the typing over the drawing itself; where it
    // does not (a redraw that is not the window's), it is drawn here.
    const int vorher = ueberlagerungen;
    platform::oberflaeche().neu_zeichnen();
    if (ueberlagerungen == vorher) texteingabe_ueberlagern();
}

void texteingabe_ueberlagern()
{
    auto& t = texteingabe;
    if (!t.aktiv) return;
    ansicht_folgen();
    // Counted only when the typing is really drawn; texteingabe_zeigen compares the count before
    // and after the redraw.
    ++ueberlagerungen;
    auto& o = platform::oberflaeche();
    const Ttextvorgaben v = texteanschluesse().vorgaben_lesen();
    const int n = int(t.zeilen.size());
    const double zh = zellhoehe();
    const double w = t.winkel * M_PI / 180;
    const double sn = std::sin(w), cs = std::cos(w);
    // View y grows downwards, hence the minus for the step along the line. At 90 degrees, 10 along
    // the line leads to (x, y - 10) and 10 across it to (x + 10, y).
    auto punkt = [&](double laengs, double quer) {
        // `laengs` along the line, `quer` down to the next line.
        return QPoint(platform::runden(t.x + laengs * cs + quer * sn), platform::runden(t.y - laengs * sn + quer * cs));
    };
    const Tschreibmarke m = schreibmarke_ermitteln();
    const Ttextzeile& zeile = t.zeilen[size_t(m.zeile - 1)];
    const model::Ttextschrift s{t.schrift, zellhoehe()};
    // Measured with the styles, since bold characters are wider. For column 3 these are the first
    // two characters of the line.
    const double vor = model::formatierte_textbreite_messen(zeile.text.left(m.spalte - 1),
                                                            zeile.stile.left(m.spalte - 1), s);
    o.auf_bildschirm_zeichnen([&](platform::Canvas& c) {
        c.stiftmodus_setzen(platform::Stiftmodus::kopieren);
        c.pinselstil_setzen(platform::Pinselstil::hohl);
        // The box, as tall as the lines.
        c.stift_setzen(0x808080, 1, platform::Stiftstil::punkt);
        // The first corner is repeated at the end to close the outline.
        const QPoint ecken[5] = {punkt(0, 0), punkt(t.breite, 0), punkt(t.breite, zh * n), punkt(0, zh * n),
                                 punkt(0, 0)};
        c.polylinie(ecken, 5);
        // The marked characters on a light ground, line by line.
        const auto [mvon, mbis] = markierung();
        if (mbis > mvon) {
            c.stift_setzen(0xFFE0C0, 1);
            c.pinsel_setzen(0xFFE0C0, platform::Pinselstil::voll);
            const auto anf = zeilenanfaenge();
            for (size_t k = 0; k < t.zeilen.size(); ++k) {
                const Ttextzeile& z = t.zeilen[k];
                // The mark is clipped to this line. A mark from 4 to 9 gives 4 to 5 in a line of 5
                // characters from offset 0, and 0 to 3 in a line of 3 characters from offset 5.
                // Lines outside the mark end up with `b <= a`.
                const int a = std::max(mvon, anf[k]) - anf[k];
                const int b = std::min<int>(mbis, anf[k] + int(z.text.size())) - anf[k];
                if (b <= a) continue;
                const double x1 = model::formatierte_textbreite_messen(z.text.left(a), z.stile.left(a), s);
                const double x2 = model::formatierte_textbreite_messen(z.text.left(b), z.stile.left(b), s);
                const double oben = zh * double(k), unten = zh * double(k + 1);
                const QPoint ecken[4] = {punkt(x1, oben), punkt(x2, oben), punkt(x2, unten), punkt(x1, unten)};
                c.polygon(ecken, 4);
            }
            c.pinselstil_setzen(platform::Pinselstil::hohl);
        }
        // fliesstext_zeichnen is passed only the number of lines, so the lines are written to the
        // buffer first. They go there as a copy, which keeps `t.zeilen` matched to the text.
        std::vector<Ttextzeile> zeilen = t.zeilen;
        model::pufferzeilen_schreiben(zeilen);
        // Mark, box and caret advance by exactly one cell height per line, so the text is drawn
        // with single spacing as well and without a 3D direction.
        pw.zeilenabstand_prozent = 100;
        render::renderwerte.effekt3d_richtung = 0;
        render::Tfliesstextrahmen r;
        const QPoint p1 = punkt(0, 0), p2 = punkt(t.breite, 0), p3 = punkt(t.breite, zh * n), p4 = punkt(0, zh * n);
        r = {double(p1.x()), double(p1.y()), double(p2.x()), double(p2.y()),
             double(p3.x()), double(p3.y()), double(p4.x()), double(p4.y())};
        render::fliesstext_zeichnen(c, uint8_t(n), t.x, t.y, r, t.breite, 0, t.schrift, float(t.hoehe / zoom()),
                                    t.winkel, v.farbe, v.farbe, 0);
        // The caret.
        c.stift_setzen(v.farbe, 2);
        c.bewegen_nach(punkt(vor, zh * (m.zeile - 1) + 1).x(), punkt(vor, zh * (m.zeile - 1) + 1).y());
        const QPoint e = punkt(vor, zh * m.zeile - 1);
        c.linie_nach(e.x(), e.y());
    });
}

void texteingabe_abschliessen()
{
    auto& t = texteingabe;
    if (!t.aktiv) return;
    // Has to come before `aktiv` is cleared, since ansicht_folgen does nothing for an inactive
    // typing and the text would be placed by an old view.
    ansicht_folgen();
    // Cleared before the redraw at the end, so that the typing is not drawn over the finished
    // text.
    t.aktiv = false;
    texteanschluesse().eingabemodus(false);
    const Ttextvorgaben v = texteanschluesse().vorgaben_lesen();
    const float hoehe = std::clamp(v.hoehe, 0.5f, 100.0f);
    // Lines for the height the text is stored with.
    t.hoehe = hoehe;
    t.zeilen = umbrechen(t.text, t.stile, nullptr);
    // fliesstext_hinzufuegen receives a line count but no lines, so the buffer is filled first. An
    // empty text still writes its one empty line.
    model::pufferzeilen_schreiben(t.zeilen);
    model::schritt_beginnen();
    // The effects and spacing the editor left for the next new text.
    const auto& w = textwerkzeug;
    // The position is passed in view pixels, the width in drawing units from `welt_breite`.
    if (model::fliesstext_hinzufuegen(v.schrift, uint8_t(pw.fliesstext_zeilenanzahl), t.x, t.y,
                                      float(t.welt_breite), hoehe, v.winkel, 0, v.farbe, v.farbe2, w.textverlauf,
                                      w.effekt_3d_richtung, w.effekt_3d_tiefe,
                                      uint8_t(editor_zeilenabstand())))
        element_abschliessen(true);
    pw.fliesstext_bearbeitet = 0;
    t.verlauf.clear();
    platform::oberflaeche().neu_zeichnen();
}

} // namespace tools
