// Control flow: counted loops with EXIT, IF/ELSE/ENDIF, procedures (CALL,
// RETURN) and procedure libraries (INCLUDE). The token list holds no jump
// targets: each keyword scans for its partner or searches a label and sets
// programmzeiger to the token before the one that runs next.

#include "macro/makrobefehle.h"

#include <QFileInfo>
#include <algorithm>

#include "macro/makrocompiler.h"
#include "macro/makrolauf.h"
#include "macro/makrowerte.h"
#include "platform/dateiname.h"
#include "platform/system.h"

namespace makro {

namespace {

Tmakrowerte& m() { return makrowerte; }

// The loop table, the return stack and the name stack hold entries 1..1000.
constexpr int hoechsttiefe = 1000;

int programmende() { return std::min<int>(m().programmlaenge, int(m().programm.size())); }

QString token(int i) { return m().programm[i]; }

void befehl_schleife_auf(const QString& kw)
{
    if (!genug(1, kw)) return;
    const int32_t n = ganzzahl(0);
    auto& w = m();
    if (w.schleifentiefe >= hoechsttiefe) throw Tmakroausnahme{};
    ++w.schleifentiefe;
    auto& s = w.schleifen[w.schleifentiefe];
    s.anfang = w.programmzeiger;
    s.anzahl = n;
    s.zaehler = 0;
    entfernen(1);
}

void befehl_schleife_zu(const QString&)
{
    auto& w = m();
    if (w.schleifentiefe == 0) {
        qdfehler(11, QString());
        return;
    }
    auto& s = w.schleifen[w.schleifentiefe];
    ++s.zaehler;
    if (s.zaehler >= s.anzahl || w.makrofehler != 0)
        --w.schleifentiefe;
    else
        w.programmzeiger = s.anfang;
}

void befehl_exit(const QString& kw)
{
    if (!genug(1, kw)) return;
    auto& w = m();
    if (w.schleifentiefe == 0) {
        qdfehler(10, kw);
        return;
    }
    if (wert(0) != QStringLiteral("0")) {
        auto& s = w.schleifen[w.schleifentiefe];
        s.zaehler = s.anzahl;
        int tiefe = 0;
        for (int j = w.programmzeiger + 1; j < programmende(); ++j) {
            const QString t = token(j);
            if (t == QStringLiteral("{")) {
                ++tiefe;
            } else if (t == QStringLiteral("}")) {
                if (tiefe > 0) {
                    --tiefe;
                } else {
                    // this "}" runs next and closes the loop
                    w.programmzeiger = uint16_t(j - 1);
                    break;
                }
            }
        }
    }
    entfernen(1);
}

// Forward scan from the token after programmzeiger to the partner of an IF
// (with_else: its ELSE or ENDIF) or of an ELSE (its ENDIF).
void weiter_zum_partner(bool mit_else)
{
    auto& w = m();
    w.bedingungsziel = 0;
    w.bedingungstiefe = 1;
    for (int j = w.programmzeiger + 1; j < programmende(); ++j) {
        const QString t = token(j).toUpper();
        if (t == QStringLiteral("ENDIF")) --w.bedingungstiefe;
        if (mit_else && w.bedingungstiefe == w.bedingungsziel + 1 && t == QStringLiteral("ELSE")) --w.bedingungstiefe;
        if (t == QStringLiteral("IF")) ++w.bedingungstiefe;
        if (w.bedingungstiefe == w.bedingungsziel) {
            w.programmzeiger = uint16_t(j);
            return;
        }
    }
}

void befehl_if(const QString& kw)
{
    if (!genug(1, kw)) return;
    if (wert(0) == QStringLiteral("0")) weiter_zum_partner(true);
    entfernen(1);
}

void befehl_call(const QString& kw)
{
    if (!genug(1, kw)) return;
    auto& w = m();
    const QString name = wert(0);
    // Unbounded recursion would overrun the call records: stop the run with a message.
    if (w.aufruftiefe >= hoechsttiefe || w.unterprogrammtiefe >= hoechsttiefe) {
        qdfehler(21, name);
        return;
    }
    auto& namen = w.unterprogrammnamen;
    if (!namen[1].isEmpty())
        for (int i = w.unterprogrammtiefe; i >= 1; --i) namen[size_t(i + 1)] = namen[size_t(i)]; // beyond: empty
    namen[1] = name;
    ++w.unterprogrammtiefe;
    entfernen(1);

    const QString marke = name_klein(name) + QStringLiteral("#");
    int ziel = -1;
    for (int i = 1; i <= w.sprungmarkenanzahl; ++i) {
        if (w.sprungmarkennamen[size_t(i)] == marke) {
            ziel = w.sprungmarkenpositionen[size_t(i)];
            break;
        }
    }
    if (ziel < 0) {
        for (int j = 0; j < programmende(); ++j) {
            if (token(j).size() == marke.size() && name_klein(token(j)) == marke) {
                ziel = j;
                break;
            }
        }
        if (ziel < 0) {
            qdfehler(2, name);
            return;
        }
        // A full cache only means that later calls scan again.
        if (w.sprungmarkenanzahl < hoechsttiefe) {
            ++w.sprungmarkenanzahl;
            w.sprungmarkennamen[w.sprungmarkenanzahl] = marke;
            w.sprungmarkenpositionen[w.sprungmarkenanzahl] = uint16_t(ziel);
        }
    }
    ++w.aufruftiefe;
    w.ruecksprungadressen[w.aufruftiefe] = w.programmzeiger;
    w.programmzeiger = uint16_t(ziel);
}

void befehl_return(const QString&)
{
    auto& w = m();
    if (w.aufruftiefe == 0) {
        qdfehler(3, QString());
        return;
    }
    auto& namen = w.unterprogrammnamen;
    if (!namen[2].isEmpty()) {
        for (int i = 2; i <= w.unterprogrammtiefe + 2 && i <= hoechsttiefe; ++i)
            namen[size_t(i - 1)] = namen[size_t(i)];
        if (w.unterprogrammtiefe + 2 > hoechsttiefe) namen[hoechsttiefe].clear();
        --w.unterprogrammtiefe;
    } else {
        namen[1].clear();
        w.unterprogrammtiefe = 0;
    }
    w.programmzeiger = w.ruecksprungadressen[w.aufruftiefe];
    --w.aufruftiefe;
}

// Appends a compiled token list (one token per line, Windows-1252) after the
// program, where only CALL reaches its labels. A file larger than any token
// list can be is no macro (refused unread, the message names the bound); one
// whose tokens would pass the 16-bit token index is refused whole, its read
// stopped there. A long read lets the window handle its events by the clock,
// as the main loop does, so that Escape stops it with nothing appended.
void befehl_include(const QString& kw)
{
    if (!genug(1, kw)) return;
    auto& w = m();
    // A subfolder may be written with a backslash, as in macros made on
    // Windows; a library named in another letter case than on disk is that file.
    const QString name = QString(wert(0)).replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QString pfad = platform::datei_in_anderer_schreibung(w.makroverzeichnis + name);
    entfernen(1);
    const QFileInfo info(pfad);
    if (!info.exists()) {
        qdfehler(23, pfad);
        return;
    }
    // There, but a pipe, a device or a folder: the reason, not "not found".
    if (!info.isFile()) {
        makrofehler_melden(ladefehler_text(info.isDir() ? Tladefehler::unlesbar : Tladefehler::ungewoehnlich, pfad));
        return;
    }
    if (QStringLiteral(".") + info.suffix().toUpper() != QStringLiteral(".MAK")) {
        qdfehler(24, pfad);
        return;
    }
    QStringList zeilen;
    const qsizetype platz = std::max<qsizetype>(0, token_hoechstzahl - w.programm.size());
    uint32_t letzter_blick = platform::tickzaehler();
    const auto abbrechen = [&letzter_blick] { return abbruch_nachsehen(letzter_blick); };
    switch (const Tladefehler f = tokenliste_laden(pfad, zeilen, platz, abbrechen)) {
    case Tladefehler::keiner: break;
    case Tladefehler::abgebrochen: m().makrofehler = 1; return;
    case Tladefehler::zu_viele: throw Tmakroausnahme{};
    case Tladefehler::fehlt: qdfehler(23, pfad); return;
    default: makrofehler_melden(ladefehler_text(f, pfad)); return;
    }
    w.programm += zeilen;
    w.programmlaenge = uint16_t(w.programmlaenge + zeilen.size());
}

} // namespace

void befehle_ablauf_eintragen()
{
    befehl_eintragen("{", befehl_schleife_auf);
    befehl_eintragen("}", befehl_schleife_zu);
    befehl_eintragen("EXIT", befehl_exit);
    befehl_eintragen("IF", befehl_if);
    befehl_eintragen("ELSE", [](const QString&) { weiter_zum_partner(false); });
    befehl_eintragen("ENDIF", [](const QString&) {});
    befehl_eintragen("CALL", befehl_call);
    befehl_eintragen("RETURN", befehl_return);
    befehl_eintragen("INCLUDE", befehl_include);
}

} // namespace makro
