// TFenster: bringing in CAD drawings (DXF, HPGL, SVG). Opening such a file
// starts a new drawing from it; merging and the import menu add it to the
// current drawing. The file is read completely before anything changes, so
// a file that cannot be read leaves the drawing as it was.

#include "layers_views_print/ansicht.h"
#include "mainwindow/fenster.h"
#include "mainwindow/fensteranschluesse.h"
#include "input/fensterwerte.h"
#include "model/auswahl.h"
#include "model/einfuegen.h"
#include "model/modellwerte.h"
#include "model/objektspeicher.h"
#include "model/planwerte.h"
#include "model/programmwerte.h"
#include "platform/oberflaeche.h"

#include "files/cad_import.h"
#include "files/forms/cad_dialog.h"
#include "tools/bildimport.h"

#include <QAction>
#include <QMenu>
#include <memory>
#include <algorithm>
#include <QDir>
#include <QFileInfo>

using model::pw;

namespace {

// A small file whose inserts multiply out to a large drawing is asked about
// before anything is walked or changed.
bool grossen_import_zulassen(const files::Tcadzeichnung& z, const QString& datei)
{
    const files::Tcadumfang u = files::cad_umfang(z);
    if (!files::cad_import_fragen(u)) return true;
    return platform::meldung(files::cad_importfrage(datei, u), platform::Meldungsart::bestaetigung,
                             platform::Knoepfe::ja_nein) == platform::Antwort::ja;
}

} // namespace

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
    // A file with several layouts asks which one; closing the dialog keeps
    // the selected one.
    const QStringList layouts = files::cad_layouts_auflisten(z);
    if (layouts.size() > 1) {
        TDWG2007Dialog d(this);
        d.nur_auswahl();
        d.layouts_auflisten(layouts, 0);
        fenster::fensteranschluesse().caddialog(d);
        files::cad_layout_setzen(z, d.gewaehltes_layout());
    }
    return cad_einfuegen(z, datei, neu, true);
}

bool TFenster::cad_einfuegen(files::Tcadzeichnung& z, const QString& datei, bool neu, bool anpassen)
{
    QString fehler;
    if (!grossen_import_zulassen(z, datei)) return false;
    platform::oberflaeche().wartecursor(true);
    const files::Tcadausdehnung a = files::cad_ausdehnung(z);
    platform::oberflaeche().wartecursor(false);
    // Stopped by Escape: nothing to say.
    if (a.abgebrochen) return false;
    if (a.leer) {
        platform::meldung(a.zu_gross() ? files::zu_gross_text(a.grenze)
                                     : QStringLiteral("Die Datei enthält nichts, was importiert werden kann."),
                          platform::Meldungsart::fehler);
        return false;
    }
    double planmass = pw.massstab > 0 ? pw.massstab : 1;
    // The dialog proposes the factor that keeps the file's stated units true to size.
    double faktor = anpassen ? files::cad_faktor_vorschlag(z, planmass) : 1;
    if (anpassen && !fenster::fensteranschluesse().importanpassung(a.breite(), a.hoehe(), faktor, planmass))
        return false;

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
        if (!fehler.isEmpty()) platform::meldung(fehler, platform::Meldungsart::fehler);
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
    model::alle_objekte_auswaehlen(pw.funktionsnummer);
    model::auswahl_auswerten();
    druck::objekte_einpassen(false);
    pw.fadenkreuz_ungueltig = 1;
    if (bericht.uebersprungen + z.uebersprungen > 0 || bericht.ebenen_voll > 0 || bericht.texte_gekuerzt > 0)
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

void TFenster::cad_als_bild_dialog()
{
    if (hilfe_statt_befehl(10124) || pw.dateizugriff) return;
    pw.dateivorgang = 1;
    const QString gewaehlt = fenster::fensteranschluesse().oeffnendialog(
        QStringLiteral("DXF/DWG als Bild importieren"), files::cad_dialogfilter(), pw.zeichnungsordner);
    pw.dateivorgang = 0;
    if (gewaehlt.isEmpty()) return;
    const QString datei = QDir::fromNativeSeparators(gewaehlt);
    pw.zeichnungsordner = QFileInfo(datei).absolutePath() + QLatin1Char('/');
    if (pw.auswahl_vorhanden) {
        platform::oberflaeche().rahmenloeschen();
        model::auswahl_aufheben(pw.funktionsnummer);
    }
    platform::oberflaeche().wartecursor(true);
    pw.dateivorgang = 1;
    files::Tcadzeichnung z;
    QString fehler;
    QSize groesse;
    QByteArray bild;
    const bool gelesen = files::cad_datei_lesen(datei, z, &fehler);
    bool zugelassen = true;
    if (gelesen) {
        platform::oberflaeche().wartecursor(false);
        zugelassen = grossen_import_zulassen(z, datei);
        platform::oberflaeche().wartecursor(true);
    }
    // The longer side at 8000 mm, as the picture of the file is rendered.
    if (gelesen && zugelassen) bild = files::cad_als_metafile(z, 800000, &groesse, &fehler);
    pw.dateivorgang = 0;
    platform::oberflaeche().wartecursor(false);
    // (An empty reason: the user stopped it or said no.)
    if (!gelesen || bild.isEmpty()) {
        if (!fehler.isEmpty()) platform::meldung(fehler, platform::Meldungsart::fehler);
        return;
    }
    // The picture size rule: 3 pixels a millimetre (the metafile's pixels at
    // 96 dpi), shrunk to fit the sheet.
    const double px_b = groesse.width() * 96.0 / 2540.0, px_h = groesse.height() * 96.0 / 2540.0;
    const double fx = pw.blattbreite > 0 && pw.blattbreite < px_b / 3 ? px_b / 3 / pw.blattbreite : 1;
    const double fy = pw.blatthoehe > 0 && pw.blatthoehe < px_h / 3 ? px_h / 3 / pw.blatthoehe : 1;
    const double f = std::max({fx, fy, 1.0});
    const double b = groesse.width() / 100.0 / f, h = groesse.height() / 100.0 / f;
    const double x0 = pw.blatt_x, y0 = pw.blatt_y;
    model::schritt_beginnen();
    const int32_t p =
        model::metafile_einfuegen(model::aktuelle_attribute(0), bild, {x0, y0}, {x0 + b, y0}, {x0, y0 + h});
    if (!p) {
        platform::meldung(QStringLiteral("Die Datei kann nicht als Bild importiert werden."), platform::Meldungsart::fehler);
        return;
    }
    tools::bild_einfuegen_abschliessen(p);
    pw.zeichnung_geaendert = 1;
    befehle_nach_inhalt_setzen();
}

void TFenster::cad_textauszug_dialog()
{
    if (pw.dateizugriff) return;
    TDWG2007Dialog d(this);
    struct Tgeladen {
        files::Tcadzeichnung z;
        QString datei;
    };
    auto geladen = std::make_shared<Tgeladen>();
    d.cad_oeffnen = [&d, geladen] {
        pw.dateivorgang = 1;
        const QString gewaehlt = fenster::fensteranschluesse().oeffnendialog(
            QStringLiteral("CAD-Datei öffnen"), files::cad_dialogfilter(), pw.zeichnungsordner);
        pw.dateivorgang = 0;
        if (gewaehlt.isEmpty()) return;
        const QString datei = QDir::fromNativeSeparators(gewaehlt);
        files::Tcadzeichnung z;
        QString fehler;
        platform::oberflaeche().wartecursor(true);
        const bool gelesen = files::cad_datei_lesen(datei, z, &fehler);
        platform::oberflaeche().wartecursor(false);
        if (!gelesen) {
            platform::meldung(fehler, platform::Meldungsart::fehler);
            return;
        }
        pw.zeichnungsordner = QFileInfo(datei).absolutePath() + QLatin1Char('/');
        geladen->z = std::move(z);
        geladen->datei = datei;
        d.layouts_auflisten(files::cad_layouts_auflisten(geladen->z), geladen->z.blatt);
    };
    d.layoutwechsel = [geladen](int i) { files::cad_layout_setzen(geladen->z, i); };
    d.als_text_speichern = [this, geladen] {
        if (geladen->datei.isEmpty()) return;
        // The chosen layout goes into the drawing as an import does (at
        // factor 1); then its point lists are saved.
        pw.auswahl_vorhanden = 0;
        pw.einzelobjekt_bearbeitung = 0;
        cad_einfuegen(geladen->z, geladen->datei, false, false);
        model::planwerte_zuruecksetzen();
        nach_dateibefehl();
        Figurzeichnen();
        bool zu_gross = false;
        const QByteArray auszug = files::cad_textauszug(geladen->z, &zu_gross);
        // The import above refused it for the same limits and said so.
        if (zu_gross) return;
        int index = 1;
        const QString vorschlag = QFileInfo(geladen->datei).completeBaseName() + QStringLiteral(".txt");
        QString ziel = fenster::fensteranschluesse().exportdialog(QStringLiteral("Als Text speichern"), vorschlag,
                                                                   QStringLiteral("Text file (*.txt)"), index);
        if (ziel.isEmpty()) return;
        if (QFileInfo(ziel).suffix().isEmpty()) ziel += QStringLiteral(".txt");
        QString fehler;
        if (!files::cad_textauszug_speichern(auszug, ziel, &fehler))
            platform::meldung(fehler, platform::Meldungsart::fehler);
    };
    fenster::fensteranschluesse().caddialog(d);
}

void TFenster::cadimport_verbinden()
{
    constexpr auto an = fenster::Tfreigabe::an;
    std::vector<fenster::Tbefehl> zeilen;
    for (auto [name, titel] : {std::pair{"DXF3", "DXF importieren"}, {"DXFDWG1", "DXF/DWG importieren"},
                               {"HPGLPlotdatei1", "HPGL importieren"}, {"SVG1", "SVG importieren"}})
        zeilen.push_back({.name = name,
                          .arbeit = [this, titel = QString::fromLatin1(titel)] { cad_import_dialog(titel); },
                          .freigabe = an});
    zeilen.insert(zeilen.end(), {
        {.name = "DXFDWGalsBild1", .arbeit = [this] { cad_als_bild_dialog(); }, .freigabe = an},
        {.name = "Importieren1", .freigabe = an},
        {.name = "CADalsText1", .arbeit = [this] { cad_textauszug_dialog(); }},
    });
    befehle_binden(zeilen);
}
