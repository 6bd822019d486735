#include "macro/makrolauf.h"

#include "macro/makrobefehle.h"
#include "macro/makrowerte.h"
#include "model/funktionen.h"
#include "model/programmwerte.h"

namespace makro {

namespace {

Tmakrowerte& m() { return makrowerte; }

const QString literal = QStringLiteral("$@§");

} // namespace

QStringList zeile_zerlegen(const QString& zeile)
{
    QStringList tokens;
    QString s = zeile;
    s.replace(QLatin1Char('\t'), QLatin1Char(' '));
    if (s.isEmpty()) return tokens;
    const qsizetype prozent = s.indexOf(QLatin1Char('%'));
    const qsizetype blank = s.indexOf(QLatin1Char(' '));
    const qsizetype klammer = s.indexOf(QLatin1Char('('));
    if (s == QStringLiteral("%") || (prozent >= 0 && blank >= 0 && klammer >= 0 && prozent < blank && prozent < klammer))
        return tokens;
    qsizetype i = 0;
    const qsizetype n = s.size();
    while (i < n) {
        while (i < n && s[i] == QLatin1Char(' ')) ++i;
        if (i >= n) break;
        if (s[i] == QLatin1Char('(')) {
            int tiefe = 1;
            qsizetype j = i + 1;
            QString text;
            for (; j < n; ++j) {
                const QChar c = s[j];
                if (c == QLatin1Char('(')) ++tiefe;
                else if (c == QLatin1Char(')') && --tiefe == 0) break;
                text += c;
            }
            tokens << literal + text;
            i = j + 1; // after the closing ")", or past the end of an unclosed literal
            continue;
        }
        if (s[i] == QLatin1Char('%')) break;
        qsizetype j = i;
        while (j < n && s[j] != QLatin1Char(' ')) ++j;
        tokens << s.mid(i, j - i);
        i = j;
    }
    return tokens;
}

QStringList quelltext_zerlegen(const QString& quelltext)
{
    QStringList tokens;
    QString text = quelltext;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    for (const QString& zeile : text.split(QLatin1Char('\n'))) tokens += zeile_zerlegen(zeile);
    tokens << QStringLiteral("#") << QStringLiteral("#");
    return tokens;
}

bool endet_lauf(const QString& token)
{
    if (token.isEmpty()) return true;
    const qsizetype p = token.indexOf(QLatin1Char('#'));
    return p >= 0 && p == token.size() - 1;
}

void befehlinterpretieren(int index)
{
    if (index < 0 || index >= m().programm.size()) throw Tmakroausnahme{};
    QString t = m().programm[index];
    if (m().befehlskette.contains(QStringLiteral("&$") + t.toUpper() + QStringLiteral("$&"))) {
        ausfuehren(t);
        return;
    }
    const qsizetype auf = t.indexOf(QLatin1Char('[')), zu = t.indexOf(QLatin1Char(']'));
    if (auf >= 0 && zu >= 0 && auf < zu) {
        const QString innen = t.mid(auf + 1, zu - auf - 1).toLower();
        for (int i = 0; i < m().variablenanzahl; ++i) {
            if (m().variablennamen[size_t(i)] == innen) {
                t = t.left(auf + 1) + m().variablenwerte[size_t(i)] + QStringLiteral("]");
                break;
            }
        }
    }
    for (int i = 0; i < m().variablenanzahl; ++i)
        if (t.toLower() == m().variablennamen[size_t(i)]) t = m().variablenwerte[size_t(i)];
    if (t.contains(literal)) t.remove(0, 3);
    push(t);
}

void frischer_start()
{
    auto& w = m();
    for (int i = 0; i < w.stapelhoehe; ++i) w.stapel[size_t(i)].clear();
    w.stapelhoehe = 0;
    for (int i = 0; i < w.variablenanzahl; ++i) {
        w.variablennamen[size_t(i)].clear();
        w.variablenwerte[size_t(i)].clear();
    }
    w.variablenanzahl = 0;
    w.schleifentiefe = w.aufruftiefe = w.programmzeiger = 0;
    w.bedingungstiefe = w.bedingungsziel = 0;
    w.sprungmarkenanzahl = w.unterprogrammtiefe = 0;
    for (int i = 1; i <= 1000; ++i) {
        w.unterprogrammnamen[size_t(i)].clear();
        w.sprungmarkennamen[size_t(i)].clear();
        w.sprungmarkenpositionen[size_t(i)] = 0;
    }
    w.programmlaenge = uint16_t(w.programm.size());
    if (w.befehlskette.isEmpty()) w.befehlskette = befehlskette_bilden();
}

void hauptschleife()
{
    auto& w = m();
    for (;;) {
        befehlinterpretieren(w.programmzeiger);
        ++w.programmzeiger;
        if (model::pw.funktionsnummer == model::fnr::makroeingabe || w.makrofehler == 1) return;
        if (w.programmzeiger >= w.programm.size() || endet_lauf(w.programm[w.programmzeiger])) return;
    }
}

} // namespace makro
