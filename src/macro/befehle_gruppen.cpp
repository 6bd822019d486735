// Groups of macro elements, measuring (area, linear dimension) and the hint panel.

#include <QDir>

#include "files/einstellungen.h"
#include "macro/makrobefehle.h"
#include "macro/makrolauf.h"
#include "macro/makrowerte.h"
#include "macro/makrozeichnen.h"
#include "measure/vermassung.h"
#include "model/auswahl.h"
#include "model/bemassung.h"
#include "model/berechnungen.h"
#include "model/einfuegen.h"
#include "model/gruppen.h"
#include "model/objektspeicher.h"
#include "model/programmwerte.h"
#include "platform/oberflaeche.h"
#include "platform/system.h"

namespace makro {

using model::pw;

namespace {

Tmakrozeichenwerte& z() { return makrozeichnen; }

void begingroup(const QString& kw)
{
    if (!genug(1, kw)) return;
    z().makrogruppenname = wert(0);
    z().makrogruppe_offen = 1;
    entfernen(1);
}

void endgroup(const QString&)
{
    if (z().makrogruppe_offen == 0) {
        qdfehler(4, QString());
        return;
    }
    pw.gruppenname = z().makrogruppenname;
    model::auswahl_auswerten();
    // The group begin is marked as drawn, not selected; with nothing selected
    // the flag stays for the next grouping.
    pw.gruppe_ohne_auswahl = 1;
    model::auswahl_gruppieren();
    model::auswahl_aufheben(pw.funktionsnummer);
    z().makrogruppe_offen = 0;
}

void measure(const QString& kw)
{
    if (!genug(1, kw)) return;
    const int32_t n = ganzzahl(0);
    entfernen(1);
    if (n < 0 || n > 32767) {
        qdfehler(5, kw);
        return;
    }
    for (int k = 1; k <= n; ++k) {
        if (makrowerte.stapelhoehe < 2) {
            qdfehler(1, kw);
            return;
        }
        double x = 0, y = 0;
        const QString xt = wert(1), yt = wert(0);
        entfernen(2);
        punkt_umrechnen(xt, yt, x, y);
        pw.polygonpunkte_x[k] = x;
        pw.polygonpunkte_y[k] = y;
    }
    pw.polygonpunktanzahl = n;
    push(zahl_text(model::polygonflaeche_berechnen(n)));
}

void measureline(const QString& kw)
{
    if (!genug(6, kw)) return;
    double p[3][2] = {};
    for (int i = 0; i < 3; ++i) punkt_umrechnen(wert(5 - 2 * i), wert(4 - 2 * i), p[i][0], p[i][1]);
    entfernen(6);
    // Coinciding ends measure nothing: the store would refuse the dimension.
    if (p[0][0] == p[1][0] && p[0][1] == p[1][1]) return;
    double fx = 0, fy = 0;
    model::lotfusspunkt_berechnen(fx, fy, p[0][0], p[0][1], p[1][0], p[1][1], p[2][0], p[2][1]);
    const double e1x = p[2][0] + (p[0][0] - fx), e1y = p[2][1] + (p[0][1] - fy);
    const double e2x = p[2][0] + (p[1][0] - fx), e2y = p[2][1] + (p[1][1] - fy);
    const model::Tattribute a = makroattribute(pw.linienfarbe);
    const uint8_t ohne_linie = pw.bemassungseinstellungen.ohne_masslinie;
    pw.bemassungseinstellungen.ohne_masslinie = 0;
    pw.masstext.clear();
    const int32_t neu = model::bemassung_einfuegen(a, 2, {e1x, e1y}, {e2x, e2y}, {p[0][0], p[0][1]},
                                                   {p[1][0], p[1][1]}, {0, 0});
    pw.bemassungseinstellungen.ohne_masslinie = ohne_linie;
    if (!neu) return;
    zeichnen_und_merken(neu);
}

void showhint(const QString& kw)
{
    if (!genug(1, kw)) return;
    if (auto& h = makrozeichenanschluesse().hinweis_zeigen) h(wert(0));
    // Let the panel paint before the run goes on.
    platform::oberflaeche().pause(10);
    entfernen(1);
}

void hidehint(const QString&) { hinweis_verbergen(); }

// The first file of that name (any letter case) in the folder or below it.
QString datei_suchen(const QString& ordner, const QString& name)
{
    if (ordner.isEmpty() || !QDir(ordner).exists()) return QString();
    QStringList gefunden;
    dateien_suchen(QDir::fromNativeSeparators(ordner) + QStringLiteral("/") + name, gefunden);
    return gefunden.value(0);
}

void setmasprofile(const QString& kw)
{
    if (!genug(1, kw)) return;
    QString name = wert(0);
    entfernen(1);
    if (!name.toUpper().contains(QStringLiteral(".DRB"))) name += QStringLiteral(".DRB");
    // A profile is a file name: a path in it would reach outside the searched folders.
    QString pfad;
    if (!name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'))) {
        pfad = datei_suchen(makrowerte.makroverzeichnis, name);
        if (pfad.isEmpty()) pfad = datei_suchen(platform::programmordner(), name);
        // The dimension dialog saves its profiles in the user's folder.
        if (pfad.isEmpty()) pfad = datei_suchen(messen::profilordner(), name);
    }
    if (pfad.isEmpty()) {
        qdfehler(31, name);
        return;
    }
    // As the dimension dialog's OK for the default style; a file it cannot read changes nothing.
    files::TVermassOpt opt;
    if (!files::vermassung_lesen(pfad, opt)) return;
    files::vermassung_in_einstellungen(opt);
    messen::Tvermassungsdialog(false).ok(messen::dialogwerte_aus_einstellungen());
}

} // namespace

void befehle_gruppen_eintragen()
{
    befehl_eintragen(QStringLiteral("BEGINGROUP"), begingroup);
    befehl_eintragen(QStringLiteral("ENDGROUP"), endgroup);
    befehl_eintragen(QStringLiteral("MEASURE"), measure);
    befehl_eintragen(QStringLiteral("MEASURELINE"), measureline);
    befehl_eintragen(QStringLiteral("SHOWHINT"), showhint);
    befehl_eintragen(QStringLiteral("HIDEHINT"), hidehint);
    befehl_eintragen(QStringLiteral("SETMASPROFILE"), setmasprofile);
}

} // namespace makro
