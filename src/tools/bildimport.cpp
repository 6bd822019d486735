/*
 * Turns a picture file into one selected element of the drawing. bild_importieren drops the old
 * selection and goes by the file's suffix to metafile_importieren or raster_importieren. Both
 * refuse an unusable file with a message, work out a size in millimetres, begin a step, insert the
 * element at the corners from ecken and finish in bild_einfuegen_abschliessen. Sheet origin and
 * size are read from the shared values in pw, so these must be set before an import.
 */
#include "tools/bildimport.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <algorithm>
#include <cmath>

#include "model/auswahl.h"
#include "model/einfuegen.h"
#include "model/elementzugriff.h"
#include "model/funktionen.h"
#include "model/objektspeicher.h"
#include "model/programmwerte.h"
#include "platform/metafile_spieler.h"
#include "platform/oberflaeche.h"
#include "platform/zahlen.h"
#include "platform/zustand.h"
#include "platform/sicher_schreiben.h"

namespace fnr = model::fnr;

namespace tools {

using model::pw;

Tbildimportwerte bildimportwerte;
DRALMIN_ZUSTAND_REGISTRIEREN(bildimportwerte)

void bild_einfuegen_abschliessen(int32_t p)
{
    // Expects the former selection to be gone, which bild_importieren sees to; nothing here clears
    // it. The mark must be set before the selection is evaluated, and the frame comes last.
    platform::oberflaeche().objekt_zeichnen(p);
    model::auswahlmarke_setzen(p, 1);
    model::auswahl_auswerten();
    platform::oberflaeche().rahmenzeichnen();
    pw.gewaehlte_position = p;
}

namespace {

// Metafiles are read whole; larger ones are no pictures of a plan.
constexpr qint64 metafile_grenze = qint64(64) << 20;

const QString zu_gross_text = QStringLiteral(
    "Die Bitmap ist zu groß, um verarbeitet zu werden.\r\nVerkleinern Sie die Bitmap vor dem Laden.");

QString nicht_lesbar_text(const QString& pfad)
{
    return QStringLiteral("Die Datei \"%1\" kann nicht als Bild gelesen werden.").arg(QFileInfo(pfad).fileName());
}


// Corners of an element of b x h millimetres at the sheet origin, as stored:
// origin, the end of its top edge, the end of its left edge.
struct Ecken {
    QPointF p0, p1, p2;
};
// Y grows downwards: with the origin at (10, 20), 40 x 30 gives p0 (10, 20), p1 (50, 20) and p2
// (10, 50).
Ecken ecken(double breite, double hoehe)
{
    const double x0 = pw.blatt_x, y0 = pw.blatt_y;
    return {{x0, y0}, {x0 + breite, y0}, {x0, y0 + hoehe}};
}

Bildimport metafile_importieren(const QString& pfad)
{
    QFile f(pfad);
    // The size is tested before readAll, so a huge file is refused without being loaded; exactly
    // 64 MB still passes.
    if (!platform::datei_zum_lesen_oeffnen(f) || f.size() > metafile_grenze) {
        platform::fehlermeldung(nicht_lesbar_text(pfad));
        return Bildimport::nicht_lesbar;
    }
    const QByteArray daten = f.readAll();
    const platform::Metafileinfo info = platform::metafile_pruefen(daten);
    if (info.art == platform::Metafileart::keine) {
        platform::fehlermeldung(nicht_lesbar_text(pfad));
        return Bildimport::nicht_lesbar;
    }
    double b = info.groesse_001mm.width() / 100.0, h = info.groesse_001mm.height() / 100.0;
    // One missing side replaces both. The 1000 x 1000 pixels just set a square shape: 333.3 mm a
    // side, which a 297 x 210 sheet shrinks to 210 x 210.
    if (!(b > 0 && h > 0)) {
        // A plain WMF carries no size: the sheet decides, as for pictures without a resolution.
        const QSizeF g = bildgroesse_ohne_aufloesung(1000, 1000, pw.blattbreite, pw.blatthoehe);
        b = g.width();
        h = g.height();
    }
    // Begun after the checks above, so a file refused by them opens no step.
    model::schritt_beginnen();
    const Ecken e = ecken(b, h);
    // The bytes are kept exactly as read.
    const int32_t p = model::metafile_einfuegen(model::aktuelle_attribute(0), daten, e.p0, e.p1, e.p2);
    if (!p) {
        platform::fehlermeldung(nicht_lesbar_text(pfad));
        return Bildimport::nicht_lesbar;
    }
    bild_einfuegen_abschliessen(p);
    return Bildimport::eingefuegt;
}

// Expects `endung` in capitals, as bild_importieren passes it. Qt's allocation limit counts
// megabytes and holds for the whole process; 256 + 1 leaves a little room above
// bild_speichergrenze.
Bildimport raster_importieren(const QString& pfad, const QString& endung)
{
    // Outside files: the reader never allocates more than the limit.
    QImageReader::setAllocationLimit(int(bild_speichergrenze >> 20) + 1);
    QFile datei(pfad);
    if (!platform::datei_zum_lesen_oeffnen(datei)) {
        platform::fehlermeldung(nicht_lesbar_text(pfad));
        return Bildimport::nicht_lesbar;
    }
    QImageReader leser(&datei);
    leser.setAutoTransform(true);
    // Comes from the header without decoding. Some formats give no size; their pictures are
    // measured after reading instead.
    const QSize groesse = leser.size();
    const int64_t bytes_je_pixel = endung == QLatin1String("GIF") ? 1 : endung == QLatin1String("PNG") ? 4 : 3;
    // Widening to 64 bits first keeps the product from overflowing int. A PNG of 8192 x 8192 is
    // exactly 256 MB at 4 bytes a pixel and passes; one more row is refused.
    if (groesse.isValid() && int64_t(groesse.width()) * groesse.height() * bytes_je_pixel > bild_speichergrenze) {
        platform::meldung(zu_gross_text, platform::Meldungsart::information);
        return Bildimport::zu_gross;
    }
    QImage bild = leser.read();
    if (bild.isNull()) {
        // Qt reports an exceeded allocation limit as invalid data. A JPEG of 9000 x 9000 passes
        // the estimate with 243 million bytes at 3 a pixel but needs 324 million at 4, so it is
        // reported as too large, not as unreadable.
        if (leser.error() == QImageReader::InvalidDataError && groesse.isValid() &&
            int64_t(groesse.width()) * groesse.height() * 4 > bild_speichergrenze) {
            platform::meldung(zu_gross_text, platform::Meldungsart::information);
            return Bildimport::zu_gross;
        }
        platform::fehlermeldung(nicht_lesbar_text(pfad));
        return Bildimport::nicht_lesbar;
    }
    if (int64_t(bild.width()) * bild.height() * bytes_je_pixel > bild_speichergrenze) {
        platform::meldung(zu_gross_text, platform::Meldungsart::information);
        return Bildimport::zu_gross;
    }
    // Only a PNG that really has an alpha channel gets an alpha picture.
    QImage alpha;
    if (endung == QLatin1String("PNG") && bild.hasAlphaChannel()) {
        const QImage a8 = bild.convertToFormat(QImage::Format_Alpha8);
        alpha = QImage(a8.size(), QImage::Format_Grayscale8);
        // Copied row by row because the rows of a QImage are padded to 4 bytes; the alpha bytes
        // themselves stay unchanged.
        for (int y = 0; y < a8.height(); ++y)
            std::copy_n(a8.constScanLine(y), a8.width(), alpha.scanLine(y));
    }
    const QImage rgb = bild.convertToFormat(QImage::Format_RGB32);
    // The readers give pictures without a resolution the default one: take
    // that as none.
    const int standard_dpm = QImage(1, 1, QImage::Format_RGB32).dotsPerMeterX();
    // The horizontal resolution serves both sides: 11811 dots per metre become 300 dpi, and 3000
    // pixels then 254 mm. A resolution of 0 takes the branch for none.
    const int dpi = bild.dotsPerMeterX() == standard_dpm ? 0 : platform::runden(bild.dotsPerMeterX() / 39.370079);
    double b, h;
    if (dpi > 0) {
        b = rgb.width() / double(dpi) * 25.4;
        h = rgb.height() / double(dpi) * 25.4;
    } else {
        const QSizeF g = bildgroesse_ohne_aufloesung(rgb.width(), rgb.height(), pw.blattbreite, pw.blatthoehe);
        b = g.width();
        h = g.height();
    }
    model::schritt_beginnen();
    const Ecken e = ecken(b, h);
    // With the fill tool on, a picture goes in as one the tool made.
    const model::Tobjektart art = pw.funktionsnummer == fnr::flaechen_fuellen ? model::art_fuellbild : model::art_bild;
    const int32_t p =
        model::bild_einfuegen(model::aktuelle_attribute(0), art, model::bild_als_png(rgb), e.p0, e.p1, e.p2, 0);
    if (!p) {
        platform::fehlermeldung(nicht_lesbar_text(pfad));
        return Bildimport::nicht_lesbar;
    }
    // Needs the position of the inserted element, and must come before the element is first drawn
    // below.
    if (!alpha.isNull()) model::bitmap_alphakanal_setzen(p, alpha);
    bild_einfuegen_abschliessen(p);
    return Bildimport::eingefuegt;
}

} // namespace

QString bildimport_filter()
{
    return QStringLiteral(
        "Alle Grafikdateien (*.bmp *.jpg *.jpeg *.png *.tif *.tiff *.wmf *.emf *.gif);;BMP-Dateien (*.bmp);;"
        "GIF-Dateien (*.gif);;JPEG-Dateien (*.jpg *.jpeg);;PNG-Dateien (*.png);;TIFF-Dateien (*.tif *.tiff);;"
        "Metafiles (*.wmf *.emf)");
}

QSizeF bildgroesse_ohne_aufloesung(int breite, int hoehe, double blattbreite, double blatthoehe)
{
    // Both sides are divided by the larger factor, which keeps the ratio: 1200 x 600 pixels are
    // 400 x 200 mm, and a 200 x 200 sheet makes them 200 x 100. A sheet side of 0 sets no limit.
    const double b = breite / 3.0, h = hoehe / 3.0;
    const double fx = blattbreite > 0 && blattbreite < b ? b / blattbreite : 1.0;
    const double fy = blatthoehe > 0 && blatthoehe < h ? h / blatthoehe : 1.0;
    const double f = std::max({fx, fy, 1.0});
    return {b / f, h / f};
}

Bildimport bild_importieren(const QString& pfad)
{
    const QFileInfo info(pfad);
    // Remembered before the file is looked at, so a refused file changes the folder too.
    bildimportwerte.bildverzeichnis = info.absolutePath();
    const QString endung = info.suffix().toUpper();
    if (endung == QLatin1String("SVG")) return Bildimport::nichts;
    // The frame is removed while the selection it belongs to still exists.
    if (pw.auswahl_vorhanden) {
        platform::oberflaeche().rahmenloeschen();
        model::auswahl_aufheben_ohne_neuzeichnen();
    }
    platform::oberflaeche().wartecursor(true);
    // Both importers report a refusal by their return value, so the wait cursor is switched off
    // after a refused file as well.
    const Bildimport r = endung == QLatin1String("WMF") || endung == QLatin1String("EMF")
                             ? metafile_importieren(pfad)
                             : raster_importieren(pfad, endung);
    platform::oberflaeche().wartecursor(false);
    return r;
}

} // namespace tools
