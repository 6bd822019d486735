// TFenster: the file routines that start-up and shutdown need (new drawing,
// open by name, save, save as, close), the recent-file ring, and the layer,
// sub-layer and sheet lists of the window.

#include "layers_views_print/ansicht.h"
#include "mainwindow/fenster.h"
#include "mainwindow/fenster_tastatur.h"
#include "mainwindow/fensteranschluesse.h"
#include "mainwindow/stiftlisten.h"
#include "input/fensterwerte.h"
#include "input/eingabe.h"
#include "input/flaeche.h"
#include "mainwindow/zeichenflaeche.h"
#include "model/anschluesse.h"
#include "model/ebenen.h"
#include "model/objektspeicher.h"
#include "model/planwerte.h"
#include "model/programmwerte.h"
#include "platform/dateiname.h"
#include "platform/oberflaeche.h"
#include "platform/sicher_schreiben.h"
#include "platform/stringtabelle.h"
#include "platform/system.h"
#include "tools/werkzeug_eingabe.h"

#include "files/cad_import.h"
#include "files/dateiwerte.h"
#include "files/einstellungen.h"
#include "files/fremdzeichnung.h"
#include "files/zeichnungsdatei.h"
#include "model/projektdaten.h"

#include "mainwindow/ansichtenbefehle.h"
#include "platform/waechter.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QToolBar>

using fenster::fensterwerte;
using model::pw;

namespace {

QString endung_gross(const QString& datei)
{
    const QFileInfo i(datei);
    return i.suffix().isEmpty() ? QString() : QLatin1Char('.') + i.suffix().toUpper();
}

} // namespace

QString fremde_datei_meldung(const QString& endung)
{
    static const QStringList bekannt = {".DXF", ".DWG", ".WMF", ".DOV", ".CGM"};
    if (bekannt.contains(endung))
        return endung.mid(1) + QStringLiteral("-Dateien können in dieser Version nicht gelesen werden.");
    return platform::stringtabelle(63014);
}

void TFenster::titel_setzen(const QString& titel)
{
    setWindowTitle(titel);
    QApplication::setApplicationDisplayName(QString());
}

void TFenster::setblatt()
{
    const int n = std::clamp<int32_t>(pw.aktuelles_blatt, 1, int32_t(pw.blaetter.size()) - 1);
    pw.blaetter[size_t(n)] = {pw.blatt_x, pw.blatt_y, pw.blattbreite, pw.blatthoehe};
    blattnavigation_aktualisieren();
}

void TFenster::blattnavigation_aktualisieren()
{
    // Written only when it changes: a typed first digit that shows its sheet
    // keeps the cursor behind it for the second digit.
    const QString maske = pw.blattanzahl > 9 ? QStringLiteral("99") : QStringLiteral("9");
    if (blattnummer_->inputMask().section(QLatin1Char(';'), 0, 0) != maske) blattnummer_->setInputMask(maske);
    if (blattnummer_->text() != QString::number(pw.aktuelles_blatt))
        blattnummer_->setText(QString::number(pw.aktuelles_blatt));
    blattzahl_->setText(QStringLiteral("/ ") + QString::number(pw.blattanzahl));
    // A widget of a bar shows and hides through its action there.
    for (QAction* a : ebenenleiste_->actions())
        if (ebenenleiste_->widgetForAction(a) == blattpanel_) {
            a->setEnabled(true);
            a->setVisible(pw.blattanzahl >= 2);
        }
    blattpanel_->setEnabled(true);
    if (auto* zurueck = findChild<QWidget*>("SpeedButton63")) zurueck->setEnabled(pw.aktuelles_blatt > 1);
    if (auto* vor = findChild<QWidget*>("SpeedButton64")) vor->setEnabled(pw.aktuelles_blatt < pw.blattanzahl);
}

void TFenster::blattliste_zuruecksetzen()
{
    pw.blattanzahl = 1;
    pw.aktuelles_blatt = 1;
    for (QAction* a : blattmenue_) {
        a->setText(QString());
        a->setVisible(false);
    }
    pw.blattnamen[1] = QStringLiteral("Blatt 1");
    blattmenue_[0]->setText(pw.blattnamen[1] + QStringLiteral("     ") + QString::number(pw.blattbreite) +
                            QStringLiteral(" * ") + QString::number(pw.blatthoehe));
    aktion("AktuellesBlatt1")->setEnabled(false);
    aktion("AktuellesBlattlschen1")->setEnabled(false);
    aktion("AktuellesBlattbearbeiten1")->setEnabled(false);
    // The old drawing's sheets leave the navigation too.
    blattnavigation_aktualisieren();
}

void TFenster::arbeitsflaeche_anzeigen()
{
    hauptleiste_->setVisible(true);
    // The layer bar the user switched off ("Symbolleiste") stays off.
    const QAction* leiste = aktion("Symbolleiste1");
    ebenenleiste_->setVisible(!leiste || !leiste->isCheckable() || leiste->isChecked());
    zeichenflaeche_->setVisible(true);
    // Only the first display shows the scale panel; one hidden later stays hidden.
    if (++arbeitsflaeche_zaehler_ <= 0)
        for (QAction* a : ebenenleiste_->actions())
            if (ebenenleiste_->widgetForAction(a) == massstabanzeige_) a->setVisible(true);
    knopf_stellen("ToolButton14", pw.sichtbar_flaechen);
    knopf_stellen("ToolButton15", pw.sichtbar_schraffuren);
    knopf_stellen("ToolButton16", pw.sichtbar_texte);
    knopf_stellen("ToolButton17", pw.sichtbar_vermassung);
    knopf_stellen("ToolButton18", pw.sichtbar_bitmaps);
    knopf_stellen("ToolButton19", pw.sichtbar_stiftbreiten);
    knopf_stellen("ToolButton12", pw.sichtbar_hilfslinien);
    knopf_stellen("ToolButton84", pw.sichtbar_symbole);
    knopf_stellen("ToolButton11", pw.rasterfang);
}

void TFenster::ebenenliste_fuellen()
{
    // Whatever changed the current layer's scale, the tool lengths keep
    // their real size; the fields shown afterwards show them so.
    model::werkzeuglaengen_nachfuehren();
    ebenenliste_->blockSignals(true);
    ebenenliste_->clear();
    if (pw.aktuelle_ebene != 0) {
        for (int l = 1; l <= model::ebenenanzahl; ++l)
            if (!pw.ebenennamen[size_t(l)].isEmpty()) ebenenliste_->addItem(pw.ebenennamen[size_t(l)], l);
        // Named layers need not follow one another (a read file may name layer 64 alone):
        // each entry carries its layer's number.
        ebenenliste_->setCurrentIndex(ebenenliste_->findData(int(pw.aktuelle_ebene)));
        const double ms = pw.ebenenmassstab[pw.aktuelle_ebene] != 0 ? pw.ebenenmassstab[pw.aktuelle_ebene] : pw.massstab;
        massstabanzeige_->setText(model::massstabstext(ms));
        model::projektdaten_wert_setzen(model::pd_dateiname, QFileInfo(felder.oeffnen_dateiname).fileName());
        model::projektdaten_wert_setzen(model::pd_massstab, massstabanzeige_->text());
        model::projektdaten_wert_setzen(model::pd_geschossname, pw.ebenennamen[pw.aktuelle_ebene]);
        model::projektdaten_wert_setzen(model::pd_ebenennummer, QString::number(pw.aktuelle_ebene));
        model::projektdaten_wert_setzen(model::pd_unterebenennummer, QString::number(pw.aktuelle_unterebene));
    }
    ebenenliste_->blockSignals(false);
    ebenenliste_->update();
}

void TFenster::unterebenenliste_fuellen()
{
    unterebenenliste_->blockSignals(true);
    unterebenenliste_->clear();
    const int l = pw.aktuelle_ebene;
    if (l != 0 && pw.aktuelle_unterebene != 0) {
        for (int s = 1; s <= model::unterebenenanzahl; ++s)
            if (!pw.unterebenennamen[size_t(l)][size_t(s)].isEmpty())
                unterebenenliste_->addItem(pw.unterebenennamen[size_t(l)][size_t(s)], s);
        unterebenenliste_->setCurrentIndex(unterebenenliste_->findData(int(pw.aktuelle_unterebene)));
    }
    unterebenenliste_->blockSignals(false);
    unterebenenliste_->update();
    if (l >= 1 && l <= model::ebenenanzahl && !pw.unterebenennamen[size_t(l)][2].isEmpty())
        unterebenen_ein();
    else
        unterebenen_aus();
    model::projektdaten_wert_setzen(model::pd_ebenennummer, QString::number(pw.aktuelle_ebene));
    model::projektdaten_wert_setzen(model::pd_unterebenennummer, QString::number(pw.aktuelle_unterebene));
}

void TFenster::zeichnung_geladen()
{
    // Layer menus, layer bar and the protection states of the loaded drawing.
    ebenen_auffrischen();
    for (int i = 1; i <= int(blattmenue_.size()); ++i) {
        QAction* b = blattmenue_[i - 1];
        const bool da = i <= pw.blattanzahl && size_t(i) < pw.blattnamen.size();
        b->setText(da ? pw.blattnamen[size_t(i)] + QStringLiteral("     ") + QString::number(pw.blaetter[size_t(i)].breite) +
                            QStringLiteral(" * ") + QString::number(pw.blaetter[size_t(i)].hoehe)
                      : QString());
        b->setVisible(da && pw.blattanzahl > 1);
        b->setChecked(i == pw.aktuelles_blatt);
    }
    aktion("AktuellesBlatt1")->setEnabled(pw.blattanzahl > 1);
    for (const char* n : {"AktuellesBlattlschen1", "AktuellesBlattbearbeiten1"}) aktion(n)->setEnabled(pw.blattanzahl > 1);
    blattnavigation_aktualisieren();
    fenster::ansichtenmenue_aktualisieren(*this);
    // The drawing may bring its own sheet display.
    fenster::blattdarstellung_befehle_setzen();
}

void TFenster::eingabe_verwerfen()
{
    // The collected points belong to the old drawing and its view: they are
    // dropped as Escape drops them (nothing is made of them), the previews
    // erased while the old drawing is still on the screen, and the next
    // click starts the tool afresh. No mark of the last click and no readout
    // of the tool stays in the status line.
    fenster::clr();
    fenster::funktionsabbruch(2);
    tools::cursor_freigeben();
    pw.klickstufe1 = 1;
    pw.klickstufe2 = pw.klickstufe3 = pw.klickstufe4 = pw.klickstufe5 = 0;
    pw.polygonpunktanzahl = 0;
    pw.trimmlinien_anzahl = 0;
    // Where the start has the reference point: outside the sheet.
    pw.referenzpunkt_x = 0;
    pw.referenzpunkt_y = 0;
    for (QString& t : pw.statustexte) t.clear();
    statusanzeige_->clear();
    if (fenster::eingabeanschluesse().koordinateneingabe_sichtbar())
        fenster::eingabeanschluesse().koordinateneingabe_einrichten();
}

void TFenster::neue_zeichnung()
{
    eingabe_verwerfen();
    model::schritte_zuruecksetzen();
    model::objektspeicher_leeren();
    model::objektspeicher_initialisieren();
    pw.einzelobjekt_bearbeitung = 0;
    pw.teilaufbau = 0;
    blattliste_zuruecksetzen();
    model::projektdaten_leeren();
    pw.bildtexturbilder.clear();
    pw.bildtexturnamen.clear();
    pw.texturanzahl = 0;
    pw.bildschraffurnamen.clear();
    druck::blatt_einpassen();
    pw.aktuelle_ebene = 0;
    pw.aktuelle_unterebene = 0;
    for (int l = 1; l <= model::ebenenanzahl; ++l) {
        for (int s = 1; s <= model::unterebenenanzahl; ++s) {
            pw.unterebenennamen[size_t(l)][size_t(s)].clear();
            pw.ebenenschutz[size_t(l) * 64 + size_t(s)] = 0;
        }
        pw.ebenennamen[size_t(l)].clear();
        pw.ebenenschutz[size_t(l)] = 0;
        QAction* e = ebenenmenue_[l - 1];
        e->setText(QString());
        e->setVisible(false);
        e->setChecked(false);
        QAction* u = unterebenenmenue_[l - 1];
        u->setText(QString());
        u->setVisible(false);
        u->setChecked(false);
    }
    pw.koordinatendrehung = 0;
    pw.rasterwinkel = 0;
    aktion("Lineal1")->setEnabled(true);
    pw.nullpunkt_x = pw.blatt_x + 20;
    pw.nullpunkt_y = pw.blatt_y + pw.blatthoehe - 20;
    pw.rasterursprung_x = pw.nullpunkt_x;
    pw.rasterursprung_y = pw.nullpunkt_y;
    fenster::fensteranschluesse().clr();

    const auto& t = platform::systemtexte();
    const QString ebene = t.ebene_vorsilbe + QStringLiteral("1");
    ebenenmenue_[0]->setText(ebene);
    pw.ebenennamen[1] = ebene;
    ebenenmenue_[0]->setVisible(true);
    ebenenmenue_[0]->setChecked(true);
    pw.aktuelle_ebene = 1;
    pw.unterebenennamen[1][1] = t.unterebene_vorsilbe + QStringLiteral("1");
    unterebenenmenue_[0]->setText(pw.unterebenennamen[1][1]);
    unterebenenmenue_[0]->setVisible(true);
    unterebenenmenue_[0]->setChecked(true);
    pw.aktuelle_unterebene = 1;
    pw.aktuelle_unterebenen[1] = 1;
    pw.ebenenmassstab[1] = 0;
    pw.aktuelles_blatt = 1;
    pw.blattanzahl = 1;
    ebenenliste_fuellen();
    unterebenenliste_fuellen();
    model::anschluesse().ansichten_loeschen();
    pw.aktuelle_unterebene = 1;

    Figurzeichnen();
    aktion("Sichern1")->setEnabled(false);
    fensterwerte.speichern_moeglich = 0;
    pw.zeichnung_geaendert = 0;
    pw.fadenkreuz_ungueltig = 1;
    titel_setzen(t.fenstertitel_neu);
    pw.speicherdialog_dateiname.clear();
    aktion("ToolButton21")->setEnabled(false);
    aktion("ToolButton22")->setEnabled(false);
    model::projektdaten_wert_setzen(model::pd_projektdatum, model::heutiges_datum());
}

void TFenster::Neu1Click()
{
    if (hilfe_statt_befehl(10101)) return;
    fensterwerte.speichern_abgebrochen = 0;
    if (speicherfrage_und_speichern()) {
        autosicherung_entfernen();
        neue_zeichnung();
        arbeitsflaeche_anzeigen();
    }
    files::speicheroptionen_laden();
    planexport_zeigen();
    model::datenstruktur_pruefen();
    if (!pw.autostartmakro.isEmpty()) fenster::fensteranschluesse().makro_starten(pw.autostartmakro);
}

void TFenster::zeichnung_oeffnen(const QString& genannt)
{
    // Every way of opening comes here: a name that differs from the file only
    // in letter case opens that file, under its own name.
    const QString datei = platform::datei_in_anderer_schreibung(genannt);
    // A CAD drawing becomes a new drawing; the old one stays when it cannot be read.
    if (files::ist_cad_datei(datei)) {
        cad_importieren(datei, true);
        return;
    }
    eingabe_verwerfen();
    const auto& t = platform::systemtexte();
    const QString endung = endung_gross(datei);
    // What identifies the drawing before: a file that cannot be read leaves
    // the drawing and its name as they were.
    const QString alter_name = pw.speicherdialog_dateiname;
    const QString alter_titel = windowTitle();
    const bool altes_sichern = aktion("Sichern1")->isEnabled();

    pw.ladefehler = 0;
    pw.fehler_gemeldet = 0;
    felder.oeffnen_dateiname = datei;
    pw.speicherdialog_dateiname = datei;
    titel_setzen(t.fenstertitel + QStringLiteral(" - ") + datei);
    platform::oberflaeche().wartecursor(true);
    pw.dateivorgang = 1;
    bool gelesen = false;
    const bool nativ = endung == QLatin1String(".ZEI") || endung == QLatin1String(".DRZ") ||
                       endung == QLatin1String(".PLA") || endung == QLatin1String(".BAK");
    const bool durchgelaufen = platform::waechter("mainwindow/fenster_datei/zeichnung_oeffnen", [&] {
        if (nativ) {
            files::zeichnungsdatei_lesen(datei);
            gelesen = pw.ladefehler == 0;
            aktion("Sichern1")->setEnabled(gelesen && endung != QLatin1String(".BAK"));
        } else if (files::fremdzeichnung_endung(endung)) {
            // The reader says itself what went wrong. A foreign file is no
            // file to save to: the next save asks for a name.
            files::fremdzeichnung_laden(datei);
            aktion("Sichern1")->setEnabled(false);
        } else {
            // No reader for it: refused with a word, never an empty drawing under its name.
            platform::meldung(fremde_datei_meldung(endung), platform::Meldungsart::fehler);
            pw.ladefehler = 1;
            pw.fehler_gemeldet = 1;
        }
    });
    if (!durchgelaufen) {
        // A reader that throws (memory, a file broken past its checks) counts as a failed load, handled below.
        pw.ladefehler = 1;
    }
    if (pw.ladefehler) {
        if (nativ && endung != QLatin1String(".BAK") && !pw.fehler_gemeldet)
            platform::meldung(t.meldung_datei_defekt, platform::Meldungsart::fehler);
        pw.speicherdialog_dateiname = alter_name;
        titel_setzen(alter_titel);
        aktion("Sichern1")->setEnabled(altes_sichern);
    } else {
        ringspeicher(felder.oeffnen_dateiname);
        pw.teilaufbau = 0;
        druck::blatt_einpassen();
        pw.zeichnung_geaendert = 0;
        // The read's own step holds the whole drawing: nothing to undo yet.
        // The store keeps that state, so the periodic update does not offer it again.
        model::speicher.undo_moeglich = false;
        model::speicher.redo_moeglich = false;
        undo_knoepfe_setzen(false, false);
    }
    fensterwerte.speichern_moeglich = aktion("Sichern1")->isEnabled();
    platform::oberflaeche().wartecursor(false);
    pw.dateivorgang = 0;
    pw.ladefehler = 0;
    model::datenstruktur_pruefen();
    ebenenliste_fuellen();
    unterebenenliste_fuellen();
    // The drawing brought its own pen widths; the pen lists name them.
    fenster::stiftlisten_auffrischen(this);
    blattnavigation_aktualisieren();
}

void TFenster::zeichnung_speichern()
{
    pw.dateivorgang = 1;
    platform::oberflaeche().wartecursor(true);
    QString n = pw.speicherdialog_dateiname;
    if (endung_gross(n) != QLatin1String(".DRZ")) {
        const QFileInfo i(n);
        if (!i.suffix().isEmpty()) n.chop(i.suffix().size() + 1);
        n += QStringLiteral(".DRZ");
        pw.speicherdialog_dateiname = n;
    }
    const bool programmdatei = n == platform::programmdatei() + QStringLiteral(".DRZ");
    if (pw.sicherheitskopie && !programmdatei && QFile::exists(n)) {
        const QFileInfo i(n);
        const QString b = i.absolutePath() + QLatin1Char('/') + i.completeBaseName() + QStringLiteral(".BAK");
        // A copy, not a move: should the write fail, the drawing's own file
        // must still be there. The old backup goes only once the new one is whole.
        QString grund;
        if (platform::datei_sicher_kopieren(n, b, &grund)) {
            if (b.contains(QStringLiteral("_autosave"))) fensterwerte.autosicherungskopie = b;
        } else {
            // Without the backup the save would take the old version with it:
            // only the user may decide that.
            platform::oberflaeche().wartecursor(false);
            const QString text =
                QStringLiteral("Die Sicherheitskopie %1 konnte nicht angelegt werden.").arg(QDir::toNativeSeparators(b)) +
                (grund.isEmpty() ? QString() : QStringLiteral("\r\n") + grund) +
                QStringLiteral("\r\n\r\nTrotzdem ohne Sicherheitskopie speichern? Die bisherige Fassung von %1 "
                               "geht dabei verloren.\r\nMit \"Nein\" wird nichts gespeichert.")
                    .arg(QDir::toNativeSeparators(n));
            if (platform::meldung(text, platform::Meldungsart::warnung, platform::Knoepfe::ja_nein) !=
                platform::Antwort::ja) {
                fensterwerte.speichern_abgebrochen = 1;
                pw.dateivorgang = 0;
                return;
            }
            platform::oberflaeche().wartecursor(true);
        }
    }
    // The writer reports its own failures and keeps an existing file as it was.
    const bool geschrieben = files::zeichnungsdatei_schreiben(n);
    if (geschrieben) {
        if (!programmdatei) {
            felder.oeffnen_dateiname = n;
            titel_setzen(platform::systemtexte().fenstertitel + QStringLiteral(" - ") + n);
        }
        ringspeicher(n);
        aktion("Sichern1")->setEnabled(true);
        fensterwerte.speichern_moeglich = 1;
        pw.zeichnung_geaendert = 0;
    } else {
        // The drawing is not on disk: whoever waits for the save must not go on.
        fensterwerte.speichern_abgebrochen = 1;
    }
    pw.dateivorgang = 0;
    platform::oberflaeche().wartecursor(false);
}

void TFenster::speichern_unter()
{
    // The current name with ".drz" for its own extension; a dot in a folder
    // name is no extension. A new drawing proposes just ".drz".
    QString vorschlag = pw.speicherdialog_dateiname;
    if (!vorschlag.isEmpty()) {
        const QFileInfo i(vorschlag);
        if (!i.suffix().isEmpty()) vorschlag.chop(i.suffix().size() + 1);
    }
    vorschlag += platform::stringtabelle(5003);
    pw.dateivorgang = 1;
    const QString datei = fenster::fensteranschluesse().speicherdialog(QStringLiteral("Zeichnung speichern"), vorschlag);
    pw.dateivorgang = 0;
    if (datei.isEmpty()) {
        fensterwerte.speichern_abgebrochen = 1;
        return;
    }
    const QString alter_name = pw.speicherdialog_dateiname;
    pw.speicherdialog_dateiname = QDir::fromNativeSeparators(datei);
    const QString name = QFileInfo(pw.speicherdialog_dateiname).fileName();
    if (model::projektdaten_wert(model::pd_projektdateiname).isEmpty())
        model::projektdaten_wert_setzen(model::pd_projektdateiname, name);
    else
        model::projektdaten_wert_setzen(model::pd_dateiname, name);
    fenster::fensterwerte.speichern_abgebrochen = 0;
    zeichnung_speichern();
    // A name that was not written is not the drawing's file.
    if (fensterwerte.speichern_abgebrochen)
        pw.speicherdialog_dateiname = alter_name;
    else
        pw.zeichnungsordner = QFileInfo(pw.speicherdialog_dateiname).absolutePath() + QLatin1Char('/');
}

void TFenster::Sichern1Click()
{
    // The plain save writes to the current file; without one it asks for a name.
    if (pw.dateizugriff) return;
    fenster::texteingabe_beenden();
    if (pw.speicherdialog_dateiname.isEmpty())
        speichern_unter();
    else
        zeichnung_speichern();
    pw.teilaufbau = 0;
    Figurzeichnen();
}

void TFenster::Sichernunter1Click()
{
    if (pw.dateizugriff) return;
    fenster::texteingabe_beenden();
    speichern_unter();
    pw.teilaufbau = 0;
    Figurzeichnen();
}

void TFenster::PlanSchlieen1Click()
{
    if (hilfe_statt_befehl(10103)) return;
    // One question: Cancel, or a save that did not happen, keeps the drawing.
    if (speicherfrage_und_speichern()) {
        autosicherung_entfernen();
        fenster::fensteranschluesse().clr();
        model::objektspeicher_leeren();
        model::objektspeicher_initialisieren();
        druck::ausschnitt_vollbild();
        model::planwerte_zuruecksetzen();
        neue_zeichnung();
    }
    files::speicheroptionen_laden();
    planexport_zeigen();
}

void TFenster::planexport_zeigen()
{
    // Shown once switched on; switched off, the settings leave it as it is.
    if (files::dateiwerte.pla_export_sichtbar)
        if (QAction* a = aktion(QStringLiteral("Pla1"))) a->setVisible(true);
}

void TFenster::ringspeicher(const QString& datei)
{
    if (felder.vorlage_wird_geladen) return;
    auto& l = pw.letzte_dateien;
    const QString klein = datei.toLower();
    int treffer = -1;
    for (int i = 1; i < 6 && treffer < 0; ++i)
        if (l[size_t(i)].toLower() == klein) treffer = i;
    // Already first: the list stays, but its items are shown all the same
    // (at start-up the only remembered drawing arrives this way).
    if (treffer >= 0 || l[0].toLower() != klein) {
        const int bis = treffer < 0 ? 5 : treffer;
        for (int i = bis; i >= 1; --i) l[size_t(i)] = l[size_t(i - 1)];
        l[0] = datei;
    }
    for (int i = 0; i < 6; ++i) {
        if (l[size_t(i)].isEmpty()) continue;
        dateimenue_[i]->setText(QString(l[size_t(i)]).replace(QLatin1Char('&'), QStringLiteral("&&")));
        dateimenue_[i]->setVisible(true);
        if (i == 0) {
            aktion("N2")->setVisible(true);
            aktion("N14")->setVisible(true);
        }
    }
}
