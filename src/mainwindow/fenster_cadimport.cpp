// TFenster: bringing in CAD drawings (DXF, HPGL, SVG). Opening such a file
// starts a new drawing from it; merging and the import menu add it to the
// current drawing. The file is read completely before anything changes, so
// a file that cannot be read leaves the drawing as it was.

#include "mainwindow/ansicht.h"
#include "mainwindow/fenster.h"
#include "mainwindow/fensteranschluesse.h"
#include "mainwindow/fensterwerte.h"
#include "model/auswahl.h"
#include "model/modellwerte.h"
#include "model/objektspeicher.h"
#include "model/planwerte.h"
#include "model/programmwerte.h"
#include "platform/oberflaeche.h"

#include "files/cad_import.h"

#include <QAction>
#include <QMenu>
#include <QDir>
#include <QFileInfo>

using model::pw;

bool TFenster::cad_importieren(const QString& datei, bool neu)
{
    files::Tcadzeichnung z;
    QString fehler;
    platform::oberflaeche().wartecursor(true);
    pw.dateivorgang = 1;
    const bool gelesen = files::cad_datei_lesen(datei, z, &fehler);
    pw.dateivorgang = 0;
    platform::oberflaeche().wartecursor(false);
    if (!gelesen) {
        platform::meldung(fehler, platform::Meldungsart::fehler);
        return false;
    }
    const files::Tcadausdehnung a = files::cad_ausdehnung(z);
    if (a.leer) {
        platform::meldung(QStringLiteral("Die Datei enthält nichts, was importiert werden kann."),
                          platform::Meldungsart::fehler);
        return false;
    }
    double faktor = 1, planmass = pw.massstab > 0 ? pw.massstab : 1;
    if (!fenster::fensteranschluesse().importanpassung(a.breite(), a.hoehe(), faktor, planmass)) return false;

    if (neu) {
        neue_zeichnung();
        // The file's drawing takes the first layer.
        pw.ebenennamen[1].clear();
        pw.unterebenennamen[1][1].clear();
    }
    platform::oberflaeche().wartecursor(true);
    pw.dateivorgang = 1;
    // The imported elements are placed by the user: they stay selected until
    // the next press on the drawing, and "select all" takes only them.
    model::auswahl_aufheben_ohne_neuzeichnen();
    pw.cadimport_aktiv = 1;
    fenster::fensterwerte.cadimport_endposition = pw.einfuegeposition;
    model::modellwerte.importbeginn = pw.einfuegeposition;
    files::Tcadbericht bericht;
    const bool ok = files::cad_uebernehmen(z, QFileInfo(datei).fileName(), faktor, &bericht, &fehler);
    pw.dateivorgang = 0;
    platform::oberflaeche().wartecursor(false);
    if (!ok) {
        pw.cadimport_aktiv = 0;
        if (neu) neue_zeichnung();
        zeichnung_geladen();
        platform::meldung(fehler, platform::Meldungsart::fehler);
        return false;
    }
    // The layers the import made draw at the chosen scale.
    for (int l = bericht.ebene; l <= model::ebenenanzahl; ++l) {
        if (l > bericht.ebene && pw.ebenennamen[size_t(l)].isEmpty()) break;
        if (l == bericht.ebene || pw.ebenenmassstab[size_t(l)] == 0)
            pw.ebenenmassstab[size_t(l)] = planmass == pw.massstab ? 0 : planmass;
    }
    felder.oeffnen_dateiname = datei;
    ringspeicher(datei);
    pw.zeichnung_geaendert = 1;
    pw.teilaufbau = 0;
    zeichnung_geladen();
    model::alle_objekte_auswaehlen();
    model::auswahl_auswerten();
    fenster::objekte_einpassen(false);
    pw.fadenkreuz_ungueltig = 1;
    if (bericht.uebersprungen + z.uebersprungen > 0 || bericht.ebenen_voll > 0)
        platform::meldung(files::cad_abschlussmeldung(bericht, z.uebersprungen), platform::Meldungsart::warnung);
    return true;
}

void TFenster::cad_import_dialog(const QString& titel)
{
    if (pw.dateizugriff) return;
    pw.dateivorgang = 1;
    const QString gewaehlt =
        fenster::fensteranschluesse().oeffnendialog(titel, files::cad_dialogfilter(), pw.zeichnungsordner);
    pw.dateivorgang = 0;
    if (!gewaehlt.isEmpty()) {
        const QString datei = QDir::fromNativeSeparators(gewaehlt);
        pw.zeichnungsordner = QFileInfo(datei).absolutePath() + QLatin1Char('/');
        pw.auswahl_vorhanden = 0;
        pw.einzelobjekt_bearbeitung = 0;
        cad_importieren(datei, false);
    }
    model::planwerte_zuruecksetzen();
    nach_dateibefehl();
    Figurzeichnen();
}

void TFenster::cadimport_verbinden()
{
    auto bei = [this](const char* name, const QString& titel) {
        if (QAction* a = aktion(name)) {
            connect(a, &QAction::triggered, this, [this, titel] { cad_import_dialog(titel); });
            a->setEnabled(true);
        }
    };
    bei("DXF3", QStringLiteral("DXF importieren"));
    bei("DXFDWG1", QStringLiteral("DXF/DWG importieren"));
    bei("HPGLPlotdatei1", QStringLiteral("HPGL importieren"));
    bei("SVG1", QStringLiteral("SVG importieren"));
    if (QMenu* m = menue("Importieren1")) m->setEnabled(true);
    if (QAction* a = aktion("Importieren1")) a->setEnabled(true);
}
