// Keywords that rearrange the stack, work on texts and define variables.

#include "macro/makrobefehle.h"

#include <QLocale>
#include <cmath>

#include "macro/makrocompiler.h"
#include "macro/makrowerte.h"
#include "model/berechnungen.h"
#include "model/planwerte.h"
#include "model/programmwerte.h"
#include "model/zahltext.h"

namespace makro {

namespace {

Tmakrowerte& m() { return makrowerte; }

// A count of the string keywords: an integer text, or nothing.
bool anzahl_lesen(int k, int32_t& n)
{
    try {
        n = ganzzahl(k);
        return true;
    } catch (const Tmakroausnahme&) {
        return false;
    }
}

void befehl_clear(const QString&)
{
    auto& w = m();
    for (size_t i = 0; i <= w.stapelhoehe && i < w.stapel.size(); ++i) w.stapel[i].clear();
    w.stapelhoehe = 0;
}

void befehl_dup(const QString& kw)
{
    if (!genug(1, kw)) return;
    const QString a = wert(0);
    push(a);
}

void befehl_multidup(const QString& kw)
{
    if (!genug(1, kw)) return;
    const long double x = std::trunc(zahl(0));
    entfernen(1);
    if (x <= 0) return;
    const int d = m().stapelhoehe;
    if (x > d) {
        qdfehler(1, kw);
        return;
    }
    const int n = int(x);
    for (int i = d - n; i < d; ++i) {
        const QString kopie = m().stapel[size_t(i)];
        push(kopie);
    }
}

// Swaps the two top values; with the marker "\VAR" on top the value below
// is read as a variable name and replaced by that variable's value.
void befehl_exch(const QString& kw)
{
    if (!genug(2, kw)) return;
    if (wert(0).toUpper() == QStringLiteral("\\VAR")) {
        const int zeile = variable_suchen(wert(1));
        if (zeile >= 0) wert(1) = m().variablenwerte[size_t(zeile)];
        --m().stapelhoehe;
        return;
    }
    std::swap(wert(0), wert(1));
}

void befehl_istext(const QString& kw)
{
    if (!genug(1, kw)) return;
    // A text that is no number makes the test true.
    const bool zahl_ok = model::zahltext_versuchen(wert(0)).has_value();
    wert(0) = wahrheit_text(!zahl_ok);
}

void befehl_leftstr(const QString& kw, bool links)
{
    if (!genug(2, kw)) return;
    int32_t n = 0;
    if (!anzahl_lesen(0, n)) {
        entfernen(1);
        return;
    }
    const QString& t = wert(1);
    const QString r = n <= 0 ? QString() : links ? t.left(n) : t.right(n);
    ergebnis(2, r, true);
}

void befehl_midstr(const QString& kw)
{
    if (!genug(3, kw)) return;
    int32_t i = 0, n = 0;
    if (!anzahl_lesen(1, i) || !anzahl_lesen(0, n)) {
        entfernen(2);
        return;
    }
    const QString& t = wert(2);
    if (i < 1) i = 1;
    const QString r = (n < 0 || i > t.size()) ? QString() : t.mid(i - 1, n);
    ergebnis(3, r, true);
}

void befehl_pos(const QString& kw)
{
    if (!genug(2, kw)) return;
    const QString& s = wert(0);
    const qsizetype p = s.isEmpty() ? -1 : wert(1).indexOf(s);
    ergebnis(2, ganz_text(p + 1), true);
}

void befehl_length(const QString& kw)
{
    if (!genug(1, kw)) return;
    wert(0) = ganz_text(wert(0).size());
}

struct Teinheitzeile {
    const char* text;
    uint8_t code;
    double faktor;
    const char* name;
};

// The display units a macro can choose; the factors as the program has always stored them.
constexpr Teinheitzeile einheiten[] = {
    {"mm", 1, 1, "mm"},          {"cm", 2, 0.1, "cm"},
    {"m", 3, 0.001, "m"},        {"km", 4, 0.000001, "km"},
    {"inch", 5, 0.03937, "in"},  {"feet", 6, 0.0032786, "ft"},
    {"yard", 7, 0.001094, "yd"}, {"miles", 8, 0.0000005399568, "mls"},
};

void befehl_def(const QString& kw)
{
    if (!genug(2, kw)) return;
    // Nothing below moves the stack's cells.
    const QString &name_text = wert(1), &wert_text = wert(0);
    QStringView name = name_text;
    if (name.startsWith(QLatin1Char('/'))) name = name.mid(1);
    // A name is a word of the macro: no longer than a token. The table keeps
    // a copy of it, which counts against the bound of all texts (the value
    // only moves from the stack into the table).
    if (name.size() > token_hoechstlaenge) {
        const QLocale de(QLocale::German);
        return makrofehler_melden(QStringLiteral("%1: Der Variablenname ist %2 Zeichen lang, erlaubt sind %3.")
                                      .arg(kw, de.toString(name.size()), de.toString(token_hoechstlaenge)));
    }
    const int zeile = variablenzeile(name_klein(name));
    if (zeile < 0 && !textspeicher_reicht(name.size(), kw)) return;
    if (name_klein(name) == QLatin1String("einheit")) {
        auto& pw = model::pw;
        const QString gesucht = name_klein(wert_text);
        for (const auto& e : einheiten) {
            if (gesucht == QLatin1String(e.text)) {
                pw.einheit = e.code;
                pw.einheitenfaktor = e.faktor;
                pw.einheitenname = QString::fromLatin1(e.name);
            }
        }
        variable_setzen(QStringLiteral("umrfaktor"), zahl_text(pw.einheitenfaktor));
    }
    variable_setzen(name, wert_text);
    m().stapelhoehe = uint16_t(m().stapelhoehe - 2);
}

void befehl_stradd(const QString& kw)
{
    if (!genug(2, kw)) return;
    const qsizetype laenge = wert(1).size() + wert(0).size();
    const QLocale de(QLocale::German);
    if (laenge > textgrenze)
        return makrofehler_melden(QStringLiteral("%1: Der Text würde %2 Zeichen lang, erlaubt sind %3.")
                                      .arg(kw, de.toString(laenge), de.toString(textgrenze)));
    // The result counts against the bound of all texts (ergebnis).
    ergebnis(2, wert(1) + wert(0), true);
}

} // namespace

void befehle_stapel_eintragen()
{
    befehl_eintragen("CLEAR", befehl_clear);
    befehl_eintragen("DUP", befehl_dup);
    befehl_eintragen("MULTIDUP", befehl_multidup);
    befehl_eintragen("POP", [](const QString& kw) {
        if (genug(1, kw)) entfernen(1);
    });
    befehl_eintragen("EXCH", befehl_exch);
    befehl_eintragen("STRADD", befehl_stradd);
    befehl_eintragen("ISTEXT", befehl_istext);
    befehl_eintragen("LEFTSTR", [](const QString& kw) { befehl_leftstr(kw, true); });
    befehl_eintragen("RIGHTSTR", [](const QString& kw) { befehl_leftstr(kw, false); });
    befehl_eintragen("MIDSTR", befehl_midstr);
    befehl_eintragen("POS", befehl_pos);
    befehl_eintragen("LENGTH", befehl_length);
    befehl_eintragen("DEF", befehl_def);
}

} // namespace makro
