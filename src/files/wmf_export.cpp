/*
 * Paints the current sheet into a metafile in memory and writes the bytes to the given path
 * afterwards. The painting runs inside a guard call that reports whether it finished, so the
 * export flag and the sheet size in pw are reset on both outcomes before the write is tried.
 */
#include "files/export.h"

#include "model/programmwerte.h"
#include "platform/canvas.h"
#include "platform/canvas_wmf.h"
#include "platform/sicher_schreiben.h"
#include "platform/waechter.h"
#include "platform/zahlen.h"
#include "render/renderer.h"

#include <QDir>
#include <algorithm>
#include <memory>

using model::pw;

namespace files {

bool wmf_exportieren(const QString& pfad, QString* fehler)
{
    const int32_t breite = pw.blattbreite, hoehe = pw.blatthoehe;
    if (breite <= 0 || hoehe <= 0) {
        if (fehler) *fehler = QStringLiteral("Das Blatt hat keine Größe; es wurde nichts geschrieben.");
        return false;
    }
    // 16-bit coordinates: the longer side spans 32000 units.
    const double f = std::max(hoehe / 32000.0, breite / 32000.0);
    // A sheet of 210 x 297 gives f = 297 / 32000 = 0.00928125, hence h = 32000 and w = 22626.
    const int w = platform::runden(breite / f), h = platform::runden(hoehe / f);
    QByteArray daten;
    pw.metafile_export_aktiv = 1;
    const bool durchgelaufen = platform::waechter("files/wmf_export/wmf_exportieren", [&] {
        platform::Canvas c(std::make_unique<platform::WmfZiel>(w, h, breite * 100, hoehe * 100),
                           platform::Zielart::metafile);
        render::objekte_zeichnen(c, 0, pw.einfuegeposition, pw.blatt_x, pw.blatt_y, w, h, 0, 0, w, h, f, pw.massstab);
        daten = platform::wmf_datei(c);
    });
    if (!durchgelaufen) {
        // A drawing that cannot be painted into the metafile gives no data; the sheet comes back below.
        daten.clear();
    }
    pw.metafile_export_aktiv = 0;
    pw.blattbreite = breite;
    pw.blatthoehe = hoehe;
    QString grund;
    // Empty data ends the test before the write, so a failed painting leaves the target file
    // untouched and grund stays empty.
    if (daten.isEmpty() || !platform::datei_sicher_schreiben(pfad, daten, false, &grund)) {
        if (fehler)
            *fehler = QStringLiteral("Die Datei %1 konnte nicht geschrieben werden. %2")
                          .arg(QDir::toNativeSeparators(pfad), grund);
        return false;
    }
    return true;
}

} // namespace files
