#include "files/palettendatei.h"

#include "model/programmwerte.h"
#include "platform/oberflaeche.h"
#include "platform/inidatei.h"
#include "platform/sicher_schreiben.h"

#include <QFile>
#include <algorithm>
#include <array>

namespace files {

using model::pw;

namespace {

constexpr int kopflaenge = 8; // length byte, "KUPAL", two free bytes

void schreibe_farbe(QByteArray& d, TColor c)
{
    for (int i = 0; i < 4; ++i) d.append(char((c >> (8 * i)) & 0xFF));
}

TColor lies_farbe(const QByteArray& d, qsizetype pos)
{
    TColor c = 0;
    for (int i = 0; i < 4; ++i) c |= TColor(uint8_t(d[pos + i])) << (8 * i);
    return c;
}

void keine_palette()
{
    platform::oberflaeche().meldung(QStringLiteral("Die gewählte Datei ist keine gültige Farbpalette."),
                                    platform::Meldungsart::fehler, platform::Knoepfe::ok, QString());
}

} // namespace

QByteArray palette_als_datei()
{
    QByteArray d;
    d.reserve(kopflaenge + 1 + 4 * model::palettengroesse);
    d.append(char(5));
    d.append("KUPAL");
    d.append(2, '\0');
    d.append(char(model::palettengroesse));
    for (int i = 1; i <= model::palettengroesse; ++i) schreibe_farbe(d, pw.farbpalette[size_t(i)]);
    return d;
}

bool palette_aus_datei(const QByteArray& daten)
{
    if (daten.size() < kopflaenge || uint8_t(daten[0]) != 5 || daten.mid(1, 5) != "KUPAL") return false;
    // A palette that ends early gives the colours it holds whole; the rest
    // keep theirs.
    if (daten.size() < kopflaenge + 1) return true;
    const qsizetype ganz = (daten.size() - kopflaenge - 1) / 4;
    const int anzahl = int(std::min<qsizetype>({uint8_t(daten[kopflaenge]), model::palettengroesse, ganz}));
    for (int i = 1; i <= anzahl; ++i) pw.farbpalette[size_t(i)] = lies_farbe(daten, kopflaenge + 1 + 4 * (i - 1));
    return true;
}

bool palettendatei_lesen(const QString& pfad)
{
    // An in-place write killed midway gets its old content back first.
    platform::unterbrochenes_schreiben_zuruecknehmen(pfad);
    // A pipe or a device is no palette: it is neither waited on nor read.
    QByteArray daten;
    if (platform::einstellungsdatei_lesen(pfad, daten) == platform::Teinstellungsdatei::gewoehnlich)
        daten.truncate(kopflaenge + 1 + 4 * 255);
    if (palette_aus_datei(daten)) return true;
    keine_palette();
    return false;
}

bool palettendatei_schreiben(const QString& pfad)
{
    QString grund;
    if (platform::datei_sicher_schreiben(pfad, palette_als_datei(), true, &grund)) return true;
    platform::oberflaeche().meldung(
        QStringLiteral("Die Farbpalette konnte nicht gespeichert werden:\n%1\n%2").arg(pfad, grund),
        platform::Meldungsart::fehler, platform::Knoepfe::ok, QString());
    return false;
}

} // namespace files
