// Text keywords: flow texts at the current point, text width, text attributes.

#include "macro/makrobefehle.h"
#include "macro/makrolauf.h"
#include "macro/makrowerte.h"
#include "macro/makrozeichnen.h"
#include "model/einfuegen.h"
#include "model/fliesstext.h"
#include "model/programmwerte.h"
#include "platform/canvas_schrift.h"
#include "platform/zahlen.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace makro {

using model::pw;

namespace {

Tmakrozeichenwerte& z() { return makrozeichnen; }

// The rough line width of a flow text box: 0.65 of the size per character.
int zeilenbreite(const QString& zeile)
{
    return platform::runden(zeile.size() * double(z().makroschriftgroesse) * 0.65);
}

void zeile_setzen(int slot, const QString& text, QChar stil)
{
    pw.fliesstext_zeilen[slot] = text;
    pw.fliesstext_formate[slot] = QString(text.size(), stil);
}

// Lines of a macro flow text, index 1..n as the store takes them, each in
// one style character, as a text of the drawing holds them: a longer line
// broken, text beyond the last line left off and counted for the run's note.
// `breite`: the box width of the widest line.
struct Tmakrozeilen {
    Tmakrozeilen(const std::vector<QString>& texte, QChar stil)
    {
        std::vector<model::Ttextzeile> roh;
        roh.reserve(texte.size());
        for (const QString& t : texte) roh.push_back({t, QString()});
        bool gekuerzt = false;
        const auto begrenzt = model::zeilen_begrenzen(roh, &gekuerzt);
        if (gekuerzt) ++z().texte_gekuerzt;
        zeilen.assign(begrenzt.size() + 1, QString());
        formate.assign(begrenzt.size() + 1, QString());
        for (size_t i = 0; i < begrenzt.size(); ++i) {
            zeilen[i + 1] = begrenzt[i].text;
            formate[i + 1] = QString(begrenzt[i].text.size(), stil);
            breite = std::max(breite, zeilenbreite(begrenzt[i].text));
        }
    }
    std::vector<QString> zeilen, formate;
    int breite = 0;
};

// The flow text of the lines at the current point.
void fliesstext_anlegen(const Tmakrozeilen& t)
{
    const int breite = t.breite;
    z().makrotextausrichtung = 4;
    model::Tfliesstextangaben f;
    f.schriftart = z().makroschriftart;
    f.breite = float(breite);
    f.groesse = z().makroschriftgroesse;
    f.winkel = z().makrotextwinkel + pw.koordinatendrehung;
    f.ausrichtung = z().makrotextausrichtung;
    const int32_t p = model::fliesstext_einfuegen(makroattribute(pw.linienfarbe), {z().makropunkt_x, z().makropunkt_y},
                                                  f, t.zeilen, t.formate);
    if (p) zeichnen_und_merken(p);
}

void show(const QString& kw)
{
    if (!genug(1, kw)) return;
    schritt_sicherstellen();
    const QString text = wert(0);
    entfernen(1);
    fliesstext_anlegen(Tmakrozeilen({text}, aktivstilchar(z().makrotextstil)));
}

void showblock(const QString& kw)
{
    if (!genug(1, kw)) return;
    const int32_t n = ganzzahl(0);
    entfernen(1);
    // The count goes to the store as one byte.
    if (n < 0 || n > 255) {
        qdfehler(5, kw);
        return;
    }
    if (n > makrowerte.stapelhoehe) {
        qdfehler(1, kw);
        return;
    }
    schritt_sicherstellen();
    const QChar stil = aktivstilchar(z().makrotextstil);
    std::vector<QString> texte(static_cast<size_t>(n));
    for (int i = n; i >= 1; --i) {
        texte[size_t(i - 1)] = wert(0);
        entfernen(1);
    }
    fliesstext_anlegen(Tmakrozeilen(texte, stil));
}

void textwidth(const QString& kw)
{
    if (!genug(1, kw)) return;
    const QString text = wert(0);
    zeile_setzen(1, text, QLatin1Char('0'));
    z().makrotextausrichtung = 0;
    platform::Logfont f;
    // A cell of 157 pixels per unit of text size.
    f.hoehe = -platform::runden(-157.0 * double(z().makroschriftgroesse));
    f.gewicht = (z().makrotextstil & 1) ? 700 : 400;
    f.kursiv = (z().makrotextstil & 2) ? 1 : 0;
    f.unterstrichen = (z().makrotextstil & 4) ? 1 : 0;
    f.escapement = platform::runden(double(z().makrotextwinkel) + double(pw.koordinatendrehung));
    f.orientierung = f.escapement;
    f.ausgabegenauigkeit = f.clipgenauigkeit = f.qualitaet = 2;
    f.schriftname = z().makroschriftart.left(platform::schriftname_max);
    const int w = platform::textbreite(f, text);
    ergebnis(1, zahl_text((long double)w * pw.einheitenfaktor * makrowerte.wirksamer_massstab / 100));
}

void settextstyle(const QString& kw)
{
    if (!genug(1, kw)) return;
    const long double v = std::trunc(zahl(0));
    entfernen(1);
    if (v >= 0 && v < 8) z().makrotextstil = uint8_t(v);
}

void setfont(const QString& kw)
{
    if (!genug(1, kw)) return;
    z().makroschriftart = wert(0);
    entfernen(1);
}

// The top value as a number; false when it is none (the callers report error 5).
bool zahl_lesen(long double& v)
{
    try {
        v = zahl(0);
        return true;
    } catch (const Tmakroausnahme&) {
        return false;
    }
}

void textrotate(const QString& kw)
{
    if (!genug(1, kw)) return;
    long double a = 0;
    const bool ok = zahl_lesen(a);
    entfernen(1);
    z().makrotextwinkel = (ok && a >= -360 && a <= 360) ? float(a) : 0.0f;
    if (!ok) qdfehler(5, kw);
}

void scalefont(const QString& kw)
{
    if (!genug(1, kw)) return;
    long double s = 0;
    const bool ok = zahl_lesen(s);
    entfernen(1);
    z().makroschriftgroesse = (ok && s >= 0.01L && s <= 1000) ? float(s) : 3.5f;
    if (!ok) qdfehler(5, kw);
}

} // namespace

void befehle_text_eintragen()
{
    befehl_eintragen(QStringLiteral("SHOW"), show);
    befehl_eintragen(QStringLiteral("SHOWBLOCK"), showblock);
    befehl_eintragen(QStringLiteral("TEXTWIDTH"), textwidth);
    befehl_eintragen(QStringLiteral("SETTEXTSTYLE"), settextstyle);
    befehl_eintragen(QStringLiteral("SETFONT"), setfont);
    befehl_eintragen(QStringLiteral("TEXTROTATE"), textrotate);
    befehl_eintragen(QStringLiteral("SCALEFONT"), scalefont);
}

} // namespace makro
