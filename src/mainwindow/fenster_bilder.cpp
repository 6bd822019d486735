// TFenster: the picture import commands ("B&itmaps" > "&Importieren...",
// Datei > Importieren > "&Grafiken...") and the scanner entries, for which
// this platform has no TWAIN driver.

#include "mainwindow/fenster.h"
#include "mainwindow/fensteranschluesse.h"
#include "model/programmwerte.h"
#include "platform/oberflaeche.h"
#include "tools/bildimport.h"

#include <QAction>
#include <QDir>

using model::pw;

void TFenster::bild_importieren_dialog()
{
    const int funktion = pw.funktionsnummer;
    pw.funktionsnummer = 100;
    if (hilfe_statt_befehl(10106)) return;
    pw.dateivorgang = 1;
    const QString gewaehlt = fenster::fensteranschluesse().oeffnendialog(
        QStringLiteral("Grafik importieren"), tools::bildimport_filter(), tools::bildimportwerte.bildverzeichnis);
    if (!gewaehlt.isEmpty()) {
        const QString datei = QDir::fromNativeSeparators(gewaehlt);
        const QString endung = datei.section(QLatin1Char('.'), -1).toUpper();
        const tools::Bildimport r = tools::bild_importieren(datei);
        // After a metafile (or nothing) the pointer stays; after a raster picture the previous tool is back.
        if (r == tools::Bildimport::eingefuegt && endung != QLatin1String("WMF") && endung != QLatin1String("EMF"))
            pw.funktionsnummer = funktion;
        if (r == tools::Bildimport::eingefuegt) pw.zeichnung_geaendert = 1;
    }
    pw.dateivorgang = 0;
    platform::oberflaeche().befehle_aktualisieren();
}

void TFenster::bilder_verbinden()
{
    auto bei = [this](const char* name, auto handler) {
        if (QAction* a = aktion(name)) {
            connect(a, &QAction::triggered, this, handler);
            a->setEnabled(true);
        }
    };
    bei("Bitmap2", [this] { bild_importieren_dialog(); });
    bei("DXFDateien1", [this] { bild_importieren_dialog(); });
    bei("Scannen1", [this] {
        if (!hilfe_statt_befehl(10108)) platform::information(QStringLiteral("Twaintreiber ist nicht installiert."));
    });
    bei("Scannerauswhlen1", [this] {
        if (!hilfe_statt_befehl(10109)) platform::information(QStringLiteral("Kein TWAIN-Treiber installiert"));
    });
}
