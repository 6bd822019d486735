// Sections of the recent files, the default folders, saving, printing and
// the import adjustment.

#include "files/einstellungen.h"
#include "files/dateiwerte.h"
#include "files/ini_zugriff.h"
#include "model/programmwerte.h"

#include <QDir>

namespace files {

using model::pw;

namespace {
// Section and key have to agree to the letter between a reader and its writer, umlauts included;
// otherwise the reader finds nothing and uses its default.
const QString standardpfade = QStringLiteral("Standardpfade");
// Shared by two pairs of functions: the import adjustment keeps its unit here, and the folder
// functions keep the import filter here.
const QString importanpassung = QStringLiteral("Skalierungs-Maßstab oder Blattformat einstellen");
const QString drucken = QStringLiteral("Drucken");
} // namespace

// Fills as many slots as the caller passes, so a span of four reads Datei0 to Datei3. A missing
// entry gives an empty string. Without a settings file name the slots stay as they are and the
// result is false.
bool ini_dateien_lesen(std::span<QString> dateien)
{
    const QString pfad = ini_dateiname();
    if (pfad.isEmpty()) return false;
    const TEinstellungsdatei f(pfad);
    for (size_t i = 0; i < dateien.size(); ++i)
        dateien[i] = f.text(QStringLiteral("Dateien"), QStringLiteral("Datei%1").arg(i), QString());
    return true;
}

bool ini_dateien_schreiben(std::span<const QString> dateien)
{
    // Empty slots are written too, so an entry that has dropped out of the list is overwritten
    // instead of coming back at the next start.
    const QString pfad = ini_dateiname();
    if (pfad.isEmpty()) return false;
    TEinstellungsdatei f(pfad);
    for (size_t i = 0; i < dateien.size(); ++i)
        f.text_schreiben(QStringLiteral("Dateien"), QStringLiteral("Datei%1").arg(i), dateien[i]);
    return true;
}

// Loads straight into the program-wide values of pw and dateiwerte; a false return leaves them
// unchanged.
bool ini_standardpfade_lesen()
{
    const QString pfad = ini_dateiname();
    if (pfad.isEmpty()) return false;
    const TEinstellungsdatei f(pfad);
    const QString& a = standardpfade;
    // The fallback is the directory the process is in at this moment, so a change of directory
    // before this call changes the default folders.
    const QString arbeitsordner = QDir::currentPath();
    pw.zeichnungsordner = f.text(a, QStringLiteral("Standard_Zeichnung"), arbeitsordner + QStringLiteral("/Zeichnungen/"));
    dateiwerte.importordner = f.text(a, QStringLiteral("Standard_Import"), arbeitsordner);
    dateiwerte.bitmapordner = f.text(a, QStringLiteral("Standard_Bitmaps"), arbeitsordner);
    // The present value is the default here, and likewise for Texturen below, so both have to be
    // set before this call if the file may lack the keys.
    dateiwerte.symbolordner = f.text(a, QStringLiteral("Standard_Symbole"), dateiwerte.symbolordner);
    // Keys and array both count from 1 to 5, so slot 0 is not touched and the array needs at least
    // six elements.
    for (int i = 1; i <= 5; ++i)
        dateiwerte.bibliotheksordner[size_t(i)] = f.text(a, QStringLiteral("Bibliothek_%1").arg(i), QString());
    pw.texturordner = f.text(a, QStringLiteral("Texturen"), pw.texturordner);
    for (int i = 1; i <= 5; ++i)
        dateiwerte.texturbibliotheksordner[size_t(i)] = f.text(a, QStringLiteral("Texturen_%1").arg(i), QString());
    dateiwerte.makroquellordner = f.text(a, QStringLiteral("PSQ"), QString());
    pw.autostartmakro = f.text(a, QStringLiteral("Autostart"), QString());
    // Written with the folders at the end, so read with them at the start:
    // the picture dialog opens on it.
    dateiwerte.importfilter = f.ganz(importanpassung, QStringLiteral("Importfilter"), 1);
    return true;
}

// Counterpart of ini_standardpfade_lesen with the same keys and numbering; a folder added to one
// has to be added to the other.
bool ini_standardpfade_schreiben()
{
    const QString pfad = ini_dateiname();
    if (pfad.isEmpty()) return false;
    TEinstellungsdatei f(pfad);
    const QString& a = standardpfade;
    f.text_schreiben(a, QStringLiteral("Standard_Zeichnung"), pw.zeichnungsordner);
    f.text_schreiben(a, QStringLiteral("Standard_Import"), dateiwerte.importordner);
    f.text_schreiben(a, QStringLiteral("Standard_Bitmaps"), dateiwerte.bitmapordner);
    f.text_schreiben(a, QStringLiteral("Standard_Symbole"), dateiwerte.symbolordner);
    for (int i = 1; i <= 5; ++i)
        f.text_schreiben(a, QStringLiteral("Bibliothek_%1").arg(i), dateiwerte.bibliotheksordner[size_t(i)]);
    f.text_schreiben(a, QStringLiteral("Texturen"), pw.texturordner);
    for (int i = 1; i <= 5; ++i)
        f.text_schreiben(a, QStringLiteral("Texturen_%1").arg(i), dateiwerte.texturbibliotheksordner[size_t(i)]);
    f.text_schreiben(a, QStringLiteral("PSQ"), dateiwerte.makroquellordner);
    f.text_schreiben(a, QStringLiteral("Autostart"), pw.autostartmakro);
    // Goes into the import section, where ini_importanpassung_lesen picks it up as well.
    f.ganz_schreiben(importanpassung, QStringLiteral("Importfilter"), dateiwerte.importfilter);
    return true;
}

// Reads three groups in one go: the save options into opt, the PLA export switch, and the print
// settings that ini_drucken_schreiben stores.
bool ini_speichern_lesen(TSpeicherOptionen& opt)
{
    const QString pfad = ini_dateiname();
    if (pfad.isEmpty()) return false;
    const TEinstellungsdatei f(pfad);
    const QString a = QStringLiteral("Speichern");
    opt.automatisch_speichern = f.schalter(a, QStringLiteral("Automatisch speichern"), true);
    opt.intervall = f.ganztext(a, QStringLiteral("Alle"), QStringLiteral("600000"));
    opt.sicherheitskopie = f.schalter(a, QStringLiteral("Sicherheitskopie anlegen"), true);
    opt.autosave_loeschen = f.schalter(a, QStringLiteral("Autosave loeschen"), false);
    opt.bei_programmende = f.ganztext(a, QStringLiteral("bei Programmende"), QStringLiteral("1"));
    opt.dxf_splinemodus = f.ganztext(a, QStringLiteral("DXFSplinemodus"), QStringLiteral("1"));
    opt.dxf_schraffur = f.schalter(a, QStringLiteral("DXFSchraffur"), true);
    opt.dxf_hilfslinien = f.schalter(a, QStringLiteral("DXFHilfslinien"), true);
    opt.dxf_unsichtbar = f.schalter(a, QStringLiteral("DXFunsichtbar"), true);
    opt.autosave_verzeichnis = f.schalter(a, QStringLiteral("Autosaveverzeichnis"), false);
    opt.autosave_pfad = f.text(a, QStringLiteral("Autosavepfad"), QString());
    opt.bogen360 = f.schalter(a, QStringLiteral("Bogen360"), false);
    // Keeps the program-wide copy in step with the caller's record. The values read below are not
    // part of the record and go directly to dateiwerte and pw.
    einstellungen.speicheroptionen = opt;

    // This only ever switches on: a false or missing entry leaves pla_export_sichtbar at its
    // earlier value.
    if (f.schalter(QStringLiteral("PLA-Export"), QStringLiteral("aktiv"), false)) dateiwerte.pla_export_sichtbar = 1;

    dateiwerte.druckmethode = static_cast<uint8_t>(f.ganztext(drucken, QStringLiteral("Funktion"), QStringLiteral("0")));
    dateiwerte.druck_segmentgroesse = static_cast<uint8_t>(
        f.ganztext(drucken, QStringLiteral("Segmente"), pw.windows_nt ? QStringLiteral("1") : QStringLiteral("2")));
    // The test sees the value after the cast to a byte, so an entry of -1 arrives as 255 and
    // becomes 1, just as a 3 does.
    if (dateiwerte.druck_segmentgroesse > 2) dateiwerte.druck_segmentgroesse = 1;
    // Both stretch values start from 0 after each read, whatever the file holds.
    dateiwerte.druck_stretch0 = 0;
    dateiwerte.druck_stretch1 = 0;
    pw.texturgrenze = f.schalter(drucken, QStringLiteral("Texturgrenze"), true);
    pw.druck_ohne_hilfslinien = f.schalter(drucken, QStringLiteral("Hilfslinien"), false);
    dateiwerte.pdf_optimieren = f.schalter(drucken, QStringLiteral("PDFoptimieren"), false);
    return true;
}

// Takes its values from dateiwerte and pw, so changes made in a dialog must have reached them
// before this call.
bool ini_drucken_schreiben()
{
    const QString pfad = ini_dateiname();
    if (pfad.isEmpty()) return false;
    TEinstellungsdatei f(pfad);
    f.ganz_schreiben(drucken, QStringLiteral("Funktion"), dateiwerte.druckmethode);
    f.ganz_schreiben(drucken, QStringLiteral("Segmente"), dateiwerte.druck_segmentgroesse);
    f.schalter_schreiben(drucken, QStringLiteral("Stretch0"), dateiwerte.druck_stretch0 != 0);
    f.schalter_schreiben(drucken, QStringLiteral("stretch1"), dateiwerte.druck_stretch1 != 0);
    f.schalter_schreiben(drucken, QStringLiteral("Texturgrenze"), pw.texturgrenze != 0);
    f.schalter_schreiben(drucken, QStringLiteral("Hilfslinien"), pw.druck_ohne_hilfslinien != 0);
    f.schalter_schreiben(drucken, QStringLiteral("PDFoptimieren"), dateiwerte.pdf_optimieren != 0);
    return true;
}

bool ini_importanpassung_lesen(TImportOpt& opt)
{
    const QString pfad = ini_dateiname();
    if (pfad.isEmpty()) return false;
    const TEinstellungsdatei f(pfad);
    const QString& a = importanpassung;
    const int index = f.ganz(a, QStringLiteral("Import-EinheitIndex"), 0);
    // A factor that is no number resets both values.
    const auto faktor = f.zahl_roh(a, QStringLiteral("Import-EinheitFaktor"), QStringLiteral("1000"));
    // Index 3 with the factor abc gives 0 and 1000. If the factor is missing, the text 1000 is
    // read in its place, so index 3 stays.
    opt.einheitindex = faktor ? index : 0;
    opt.einheitfaktor = faktor ? *faktor : 1000;
    // Same key and default as in ini_standardpfade_lesen; whichever of the two runs later sets the
    // value.
    dateiwerte.importfilter = f.ganz(a, QStringLiteral("Importfilter"), 1);
    einstellungen.importoptionen = opt;
    return true;
}

// Stores the unit index and factor only; the import filter is saved by
// ini_standardpfade_schreiben.
bool ini_importanpassung_schreiben(const TImportOpt& opt)
{
    const QString pfad = ini_dateiname();
    if (pfad.isEmpty()) return false;
    TEinstellungsdatei f(pfad);
    f.ganz_schreiben(importanpassung, QStringLiteral("Import-EinheitIndex"), opt.einheitindex);
    f.zahl_schreiben(importanpassung, QStringLiteral("Import-EinheitFaktor"), opt.einheitfaktor);
    // Reached only with a settings file name, so after a false return the program-wide copy still
    // holds the old options.
    einstellungen.importoptionen = opt;
    return true;
}

} // namespace files
