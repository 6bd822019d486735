/*
 * Builds the bill of materials as a grid of text rows and turns that grid into column widths, an
 * HTML page or semicolon-separated text. Showing the window loads the list types and applies the
 * stored one; applying a type sets the headers in row 0, and then the drawing's objects are walked
 * once to count the group names. Row 0 also decides which columns exist: the widths and both
 * exports ask only whether a header is empty. The last row is an empty slot for the next entry,
 * and the exports stop before it.
 */
#include "text_symbols/stueckliste.h"

#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <algorithm>
#include <cmath>

#include "model/elementdaten.h"
#include "model/objektspeicher.h"
#include "model/programmwerte.h"
#include "platform/ansi.h"
#include "platform/sicher_schreiben.h"
#include "platform/zustand.h"
#include "text_symbols/symbolinfo.h"

namespace symbole {

Tstuecklistenwerte stuecklistenwerte;
DRALMIN_ZUSTAND_REGISTRIEREN(stuecklistenwerte)

namespace {

Tstueckliste stueckliste_form;
DRALMIN_ZUSTAND_REGISTRIEREN(stueckliste_form)

// A field holding the separator, a quote or a line break is quoted, its quotes doubled.
QString csv_feld(const QString& t)
{
    if (!t.contains(QLatin1Char(';')) && !t.contains(QLatin1Char('"')) && !t.contains(QLatin1Char('\n')) &&
        !t.contains(QLatin1Char('\r')))
        return t;
    QString q = t;
    // The inner quotes are doubled before the outer pair is added, so the outer ones stay single:
    // a"b becomes "a""b".
    q.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + q + QLatin1Char('"');
}

bool ist_symbolname(const QString& name)
{
    // The upper-case copy makes the test blind to letter case, and the extension may stand
    // anywhere in the name, so "tisch.drs" counts as well as "Tisch.DRS".
    const QString g = name.toUpper();
    return g.contains(QStringLiteral(".DRS")) || g.contains(QStringLiteral(".DET"));
}

} // namespace

Tstueckliste& stueckliste() { return stueckliste_form; }

void Tstueckliste::anzeigen()
{
    // The fixed types take indexes 0 and 1, so mask names start at 2; art_waehlen and fuellen rely
    // on this order.
    listenarten = QStringList{QStringLiteral("Alle Symbole"), QStringLiteral("Alle benannten Gruppen")};
    listenarten += maskenliste_lesen();
    // The stored index can point past the end when the mask list has become shorter; the list then
    // starts with all symbols.
    art = stuecklistenwerte.stuecklistenart < listenarten.size() ? stuecklistenwerte.stuecklistenart : 0;
    zeilen[0][0] = QStringLiteral("Anzahl");
    zeilen[0][1] = QStringLiteral("Dateiname");
    art_waehlen(art);
    fuellen();
}

void Tstueckliste::art_waehlen(int index)
{
    // An index outside the list becomes -1, with which fuellen lists no names.
    art = index >= 0 && index < listenarten.size() ? index : -1;
    k = 2;
    // A mask chosen before leaves no columns behind.
    for (size_t c = 2; c < zeilen[0].size(); ++c) zeilen[0][c].clear();
    if (art == 0) {
        zeilen[0][1] = QStringLiteral("Dateiname");
    } else if (art == 1) {
        zeilen[0][1] = QStringLiteral("Gruppenname");
    } else if (art >= 2) {
        zeilen[0][1] = QStringLiteral("Dateiname");
        const std::array<QString, 10> b = maskenbeschriftungen(listenarten[art]);
        // A label keeps its own column even when one before it is empty: with only labels 1 and 3
        // set, columns 2 and 4 are in use and k is 4.
        for (int i = 0; i < 10; ++i) {
            zeilen[0][size_t(i + 2)] = b[size_t(i)];
            if (!b[size_t(i)].isEmpty()) ++k;
        }
    }
    fuellen();
}

void Tstueckliste::fuellen()
{
    using model::pw;
    status = QStringLiteral("Stückliste erzeugen...");
    // Only the header survives; the empty row added after it receives the first entry.
    zeilen.resize(1);
    zeilen.emplace_back();
    const QString maske = art >= 2 && art < listenarten.size() ? listenarten[art] : QString();
    int tiefe = 0;
    // Row of each listed name, and the names a mask list has turned away:
    // large drawings repeat the same few names many times.
    QHash<QString, size_t> zeile_von;
    QSet<QString> abgelehnt;
    for (int32_t p = 1; p <= pw.objektanzahl; ++p) {
        if (!model::objekt_aktuell(p)) continue;
        const auto objektart = model::objektart_lesen(p);
        if (objektart == model::art_gruppenende) {
            --tiefe;
            continue;
        }
        if (objektart != model::art_gruppenanfang) continue;
        // Counted before the tests on the name, so unnamed groups also add to the nesting depth
        // that their group end takes away again.
        ++tiefe;
        QString name = model::gruppenname_lesen(p);
        if (name.isEmpty() || art < 0) continue;
        if (art == 0 && !ist_symbolname(name)) continue;
        // At depth 3 the name becomes "==> Name". The prefix is part of the lookup key, so one
        // name at two depths gets two rows.
        if (art == 1 && tiefe > 1) name = QString(tiefe - 1, QLatin1Char('=')) + QStringLiteral("> ") + name;
        // The hash holds row indexes, not references, because the vector may move its rows when it
        // grows.
        if (const auto z = zeile_von.constFind(name); z != zeile_von.constEnd()) {
            auto& anzahl = zeilen[z.value()][0];
            anzahl = QString::number(anzahl.toLongLong() + 1);
            continue;
        }
        Tstuecklistenzeile neu;
        if (art >= 2) {
            if (abgelehnt.contains(name)) continue;
            const Tsymbolattribute attribute = symbolattribute_lesen(name);
            // The comparison is exact, letter case included. A symbol without an attribute file
            // has an empty mask and so appears under no named mask.
            if (attribute.maske != maske) {
                abgelehnt.insert(name);
                continue;
            }
            for (int i = 0; i < 10; ++i) neu[size_t(i + 2)] = attribute.werte[size_t(i)];
        }
        neu[0] = QStringLiteral("1");
        neu[1] = name;
        // The index is that of the empty last row, which the entry fills on the next line before a
        // new empty row follows.
        zeile_von.insert(name, zeilen.size() - 1);
        zeilen.back() = neu;
        zeilen.emplace_back();
    }
    status.clear();
}

void Tstueckliste::schliessen()
{
    // With no type selected the value is -1, and the earlier stored choice stays.
    if (art >= 0 && art <= 255) stuecklistenwerte.stuecklistenart = uint8_t(art);
}

bool Tstueckliste::spalte_benutzt(int spalte) const
{
    return spalte >= 0 && spalte < 12 && !zeilen[0][size_t(spalte)].isEmpty();
}

std::array<int, 12> Tstueckliste::spaltenbreiten(int breite) const
{
    // At least two columns share the width, which also rules out a division by zero. For a width
    // of 500 and k = 5, w is 100 and each used column gets 99.
    const int n = std::max(k, 2);
    const int w = int(std::nearbyint(double(breite) / n));
    std::array<int, 12> b{};
    b[0] = w - 1;
    for (int c = 1; c < 12; ++c) b[size_t(c)] = spalte_benutzt(c) ? w - 1 : 0;
    return b;
}

QString Tstueckliste::html(const QString& zeichnungsname) const
{
    QStringList t;
    t << QStringLiteral("<html>") << QStringLiteral("<head>")
      << QStringLiteral("<title>Stückliste ") + zeichnungsname.toHtmlEscaped() + QStringLiteral("</title>")
      << QStringLiteral("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=iso-8859-1\">")
      << QStringLiteral("</head>") << QStringLiteral("<body bgcolor=\"#FFFFFF\" text=\"#000000\">")
      << QStringLiteral("<table width=\"100%\" border=\"1\" cellspacing=\"0\" cellpadding=\"5\">");
    // Adding to r instead of subtracting from the unsigned size avoids a wrap-around. With two
    // entries the grid has four rows, and rows 0 to 2 are written.
    for (size_t r = 0; r + 1 < zeilen.size(); ++r) {
        t << QStringLiteral("  <tr>");
        for (int c = 0; c < 12; ++c)
            if (spalte_benutzt(c))
                t << QStringLiteral("    <td>") + zeilen[r][size_t(c)].toHtmlEscaped() + QStringLiteral("&nbsp;</td>");
        t << QStringLiteral("  </tr>");
    }
    t << QStringLiteral("</table>") << QStringLiteral("</body>") << QStringLiteral("</html>");
    return t.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

QString Tstueckliste::csv() const
{
    QString text;
    for (size_t r = 0; r + 1 < zeilen.size(); ++r) {
        QStringList felder;
        for (int c = 0; c < 12; ++c)
            if (spalte_benutzt(c)) felder << csv_feld(zeilen[r][size_t(c)]);
        text += felder.join(QLatin1Char(';')) + QStringLiteral("\r\n");
    }
    return text;
}

QString exportname(const QString& pfad, bool als_html)
{
    const QString endung = als_html ? QStringLiteral(".htm") : QStringLiteral(".csv");
    const QFileInfo info(pfad);
    const QString suffix = info.suffix();
    // "plan" and "plan." both become "plan.csv". A dot in a folder name does not count, since the
    // suffix comes from the file name alone.
    if (suffix.isEmpty()) return pfad.endsWith(QLatin1Char('.')) ? pfad.chopped(1) + endung : pfad + endung;
    if (QStringLiteral(".") + suffix.toUpper() == endung.toUpper()) return pfad;
    // The extra character is the dot. Only the last extension goes: "a.b.txt" becomes "a.b.csv".
    return pfad.chopped(suffix.size() + 1) + endung;
}

QString Tstueckliste::exportieren(const QString& pfad, bool als_html, const QString& zeichnungsname,
                                  QString* fehler) const
{
    const QString ziel = exportname(pfad, als_html);
    const QByteArray daten = platform::nach_ansi(als_html ? html(zeichnungsname) : csv());
    QString grund;
    if (!platform::datei_sicher_schreiben(ziel, daten, false, &grund)) {
        if (fehler)
            *fehler = QStringLiteral("Die Stückliste konnte nicht als \"") + ziel +
                      QStringLiteral("\" gespeichert werden.") + (grund.isEmpty() ? QString() : QStringLiteral("\n") + grund);
        return {};
    }
    return ziel;
}

} // namespace symbole
