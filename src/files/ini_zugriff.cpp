/*
 * Turns settings text into numbers and passes collected writes on to the file. A reader ending in
 * `_roh` gives no value for unreadable text; its plain counterpart calls it and falls back to the
 * default text, then to 0. Written keys stay pending until abschliessen() or the destructor, which
 * reports a failed write through a flag that all settings objects share.
 */
#include "files/ini_zugriff.h"

#include <QDir>

#include "files/einstellungen.h"
#include "platform/inicontrol.h"
#include "platform/inidatei_zahlen.h"
#include "platform/oberflaeche.h"

namespace files {

using platform::kommazahl_umwandeln;

TEinstellungsdatei::~TEinstellungsdatei()
{
    // A file refused as no settings file was reported when it was read.
    if (ini_.abschliessen() || ini_.abgewiesen() || einstellungen.schreibfehler_gemeldet) return;
    einstellungen.schreibfehler_gemeldet = 1;
    platform::fehlermeldung(
        QStringLiteral("Die Einstellungen konnten nicht in die Datei \"%1\" geschrieben werden. "
                       "Prüfen Sie, ob der Ordner beschreibbar ist; sonst gehen die geänderten Einstellungen "
                       "beim Beenden verloren.\n%2")
            .arg(QDir::toNativeSeparators(ini_.dateiname()), ini_.fehler()));
}

bool TEinstellungsdatei::abschliessen(QString* grund)
{
    // A failed write leaves nothing pending: the destructor does not try again.
    if (ini_.abschliessen()) return true;
    if (grund) *grund = ini_.fehler();
    return false;
}

QString TEinstellungsdatei::text_nicht_leer(const QString& a, const QString& k, const QString& vorgabe) const
{
    const QString t = ini_.lesen_text(a, k, vorgabe);
    return t.isEmpty() ? vorgabe : t;
}

std::optional<int> TEinstellungsdatei::ganztext_roh(const QString& a, const QString& k, const QString& vorgabe) const
{
    return platform::ganzzahl_aus_text(ini_.lesen_text(a, k, vorgabe));
}

int TEinstellungsdatei::ganztext(const QString& a, const QString& k, const QString& vorgabe) const
{
    if (const auto w = ganztext_roh(a, k, vorgabe)) return *w;
    // With a stored "abc" and the default "7" the result is 7; a default that is no number either
    // gives 0.
    return platform::ganzzahl_aus_text(vorgabe).value_or(0);
}

std::optional<double> TEinstellungsdatei::zahl_roh(const QString& a, const QString& k, const QString& vorgabe) const
{
    return kommazahl_umwandeln(ini_.lesen_text(a, k, vorgabe));
}

double TEinstellungsdatei::zahl(const QString& a, const QString& k, const QString& vorgabe) const
{
    if (const auto w = zahl_roh(a, k, vorgabe)) return *w;
    return kommazahl_umwandeln(vorgabe).value_or(0);
}

void TEinstellungsdatei::farbe_schreiben(const QString& a, const QString& k, TColor w)
{
    // 0x800000FF loses its high byte and is stored as 255.
    ini_.schreiben_int(a, k, static_cast<long long>(farbe_nach_rgb(w)));
}

} // namespace files
