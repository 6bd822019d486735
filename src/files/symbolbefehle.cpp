#include "files/symbolbefehle.h"

#include <QFile>
#include <QFileInfo>
#include <optional>

#include "files/fremdzeichnung.h"
#include "files/symboldatei.h"
#include "files/zeichnungsdatei.h"
#include "model/auswahl.h"
#include "model/einfuegen.h"
#include "model/programmwerte.h"
#include "model/objektspeicher.h"
#include "model/transformation.h"
#include "platform/metafile_spieler.h"
#include "platform/oberflaeche.h"
#include "platform/sicher_schreiben.h"

namespace files {

using model::pw;

namespace {

// The whole file, or a message and nothing.
std::optional<QByteArray> datei_lesen(const QString& datei)
{
    QByteArray daten;
    if (!symboldatei_bytes_lesen(datei, daten)) return std::nullopt;
    return daten;
}

// A catalogue metafile: one metafile element of its physical size with its
// top-left corner at the world origin, selected, as one undo step.
bool metafile_laden(const QByteArray& daten)
{
    const platform::Metafileinfo info = platform::metafile_pruefen(daten);
    const double b = info.groesse_001mm.width() / 100.0, h = info.groesse_001mm.height() / 100.0;
    if (info.art == platform::Metafileart::keine || !(b > 0) || !(h > 0)) {
        platform::meldung(QStringLiteral("Falsches Dateiformat"), platform::Meldungsart::fehler);
        return false;
    }
    if (pw.auswahl_vorhanden || pw.einzelobjekt_bearbeitung == 1) model::auswahl_aufheben_ohne_neuzeichnen();
    model::schritt_beginnen();
    // On the user's pen, style and layer.
    const int32_t p = model::metafile_einfuegen(model::aktuelle_attribute(0), daten, {0, 0}, {b, 0}, {0, h});
    if (!p) return false;
    model::auswahlmarke_setzen(p, 1);
    // No scale of its own: it is taken as drawn at the layer's.
    symbolwerte.alter_ebenenmassstab = aktueller_ebenenmassstab();
    model::auswahl_auswerten();
    return true;
}

} // namespace

bool symbol_laden(const QString& datei)
{
    if (symbolendung(datei)) return symboldatei_laden(datei);
    const QString endung = QFileInfo(datei).suffix().toUpper();
    if (endung == QStringLiteral("WMF")) {
        const auto daten = datei_lesen(datei);
        return daten && metafile_laden(*daten);
    }
    if (endung != QStringLiteral("SYM")) {
        // Read by no reader: the user learns why nothing came.
        platform::meldung(QStringLiteral("Die Datei \"%1\" wird nicht gelesen: Symbole werden aus Dateien mit "
                                         "der Endung .DRS, .DET, .TMP, .SY1, .SY2, .SYM oder .WMF geladen.")
                              .arg(QFileInfo(datei).fileName()),
                          platform::Meldungsart::fehler);
        return false;
    }
    const auto gelesen = datei_lesen(datei);
    if (!gelesen) return false;
    const QByteArray& daten = *gelesen;
    if (!dvg_symboldatei(daten)) {
        platform::meldung(QStringLiteral("Falsches Dateiformat"), platform::Meldungsart::fehler);
        return false;
    }
    // A broken symbol file has had its message from the reader.
    if (!dvg_symbol_daten_lesen(daten)) return false;
    // The DVG symbol reader keeps no scale: the symbol counts as drawn at the layer's.
    symbolwerte.alter_ebenenmassstab = aktueller_ebenenmassstab();
    return true;
}

double aktueller_ebenenmassstab()
{
    const double s = pw.ebenenmassstab[pw.aktuelle_ebene];
    return s != 0 ? s : pw.massstab;
}

void symbol_massstab_anpassen()
{
    model::auswahl_auswerten();
    const double s = aktueller_ebenenmassstab();
    const double symbol = symbolwerte.alter_ebenenmassstab;
    if (s <= 0 || symbol == s) return;
    model::auswahl_skalieren(symbol / s, symbol / s);
    model::auswahl_auswerten();
}

void symbol_platzieren(Teinfuegepunkt punkt, double wx, double wy)
{
    model::auswahl_auswerten();
    const auto& r = pw.auswahlrahmen;
    double dx = 0, dy = 0;
    switch (punkt) {
    case Teinfuegepunkt::keiner: return;
    case Teinfuegepunkt::mitte:
        dx = wx - (r.min_x + r.max_x) / 2;
        dy = wy - (r.min_y + r.max_y) / 2;
        break;
    case Teinfuegepunkt::oben_links: dx = wx, dy = wy; break;
    case Teinfuegepunkt::oben_rechts: dx = wx - (r.max_x - r.min_x), dy = wy; break;
    case Teinfuegepunkt::unten_rechts: dx = wx - (r.max_x - r.min_x), dy = wy - (r.max_y - r.min_y); break;
    case Teinfuegepunkt::unten_links: dx = wx, dy = wy - (r.max_y - r.min_y); break;
    }
    model::auswahl_verschieben(dx, dy);
    model::auswahl_auswerten();
}

bool symbol_greifpunkt(uint8_t modus, double& wx, double& wy)
{
    const auto& r = pw.auswahlrahmen;
    switch (modus) {
    case 1: wx = (r.min_x + r.max_x) / 2, wy = (r.min_y + r.max_y) / 2; return true;
    case 2: wx = 0, wy = 0; return true;
    case 3: wx = r.max_x, wy = 0; return true;
    case 4: wx = 0, wy = r.max_y; return true;
    case 5: wx = r.max_x, wy = r.max_y; return true;
    default: return false;
    }
}

} // namespace files
