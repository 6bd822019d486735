// Start-up settings loader, the architecture values, the save options and the
// two entry points of the main window (all settings at start and at end).

#include "files/einheiten.h"
#include "files/dateiwerte.h"
#include "files/einstellungen.h"
#include "files/ini_zugriff.h"
#include "files/linientypen.h"
#include "model/programmwerte.h"
#include "platform/dateiname.h"
#include "platform/inicontrol.h"
#include "platform/inidatei_zahlen.h"
#include "platform/oberflaeche.h"
#include "platform/system.h"
#include "platform/zahlen.h"

#include <QDir>
#include <QFileInfo>

namespace files {

using model::pw;

namespace {

// Section name shared by starteinstellungen_laden and architektureinstellungen_speichern; both
// must use the same section and keys or the saved sizes are not found again.
const QString architektur = QStringLiteral("Architektur");
const QString ini_name_fehlt = QStringLiteral("Ein interner Fehler ist aufgetreten: INI-Datei-Name nicht gesetzt!");

} // namespace

// Spreads the dimension record over pw.bemassungseinstellungen, pw and dateiwerte.
// vermassung_aus_einstellungen gathers the same fields again, so a field added here needs its
// counterpart there, or it is lost on the way back.
void vermassung_in_einstellungen(const TVermassOpt& v)
{
    auto& b = pw.bemassungseinstellungen;
    b.nachkommastellen = v.nachkommastellen;
    dateiwerte.masstext_automatisch = v.masstext_automatisch;
    // The key holds the dialog's "manuell positioniert".
    pw.masszahl_manuell = v.masstext_automatisch == 1 ? 1 : 0;
    b.masslinienueberstand = v.masslinienueberstand;
    b.stift_masslinie = static_cast<uint8_t>(v.masslinienstift);
    b.stift_hilfslinie = static_cast<uint8_t>(v.masshilfslinienstift);
    b.masslinienstil = static_cast<uint8_t>(v.masslinienstil);
    b.hilfslinienlaenge = v.masshilfslinienlaenge;
    b.hilfslinienueberstand = v.masshilfslinienueberstand;
    b.begrenzungsgroesse = v.begrenzungsgroesse;
    b.stift_begrenzung = static_cast<uint8_t>(v.begrenzungsstift);
    pw.winkelsymbolgroesse = v.winkelsymbolgroesse;
    b.texthoehe = v.texthoehe;
    b.toleranzhoehe = v.toleranzhoehe;
    b.schriftname = v.schriftname;
    pw.farbe_editierte_masszahl = v.farbe_editierte_masszahl;
    pw.editierte_masszahl_drucken = v.editierte_masszahl_drucken;
    pw.texthoehen_massstabsabhaengig = v.texthoehe_massstabsabhaengig;
    pw.masslinienabstand = v.masslinienabstand;
    b.textlage = v.textlage;
    // One bit per switch, lowest first. A value of 5 (1 + 4) turns on einheit_anzeigen and
    // zeichen_r and turns the other six off. The order must match the values put together in
    // vermassung_aus_einstellungen.
    const uint8_t s = v.schalter;
    b.einheit_anzeigen = (s >> 0) & 1;
    b.englisch_dezimal = (s >> 1) & 1;
    b.zeichen_r = (s >> 2) & 1;
    b.zeichen_d = (s >> 3) & 1;
    b.zeichen_durchmesser = (s >> 4) & 1;
    b.gradzeichen = (s >> 5) & 1;
    b.zeichen_m = (s >> 6) & 1;
    b.begrenzung_gefuellt = (s >> 7) & 1;
    // Three bits are used here; higher bits are ignored and come back as zero when the record is
    // built again.
    const uint8_t t = v.toleranzschalter;
    b.zeichen_plusminus = (t >> 0) & 1;
    b.toleranz_nicht_hochstellen = (t >> 1) & 1;
    b.zeichen_circa = (t >> 2) & 1;
    b.toleranz_oben = v.toleranz_oben;
    b.toleranz_unten = v.toleranz_unten;
    // Both spacings feed the one dimension-line spacing; "mlabstand" holds.
    pw.masslinienabstand = v.mlabstand;
    b.begrenzungsart = v.begrenzungsart;
    b.symbolgroesse = v.kotengroesse;
}

namespace {

// Centres the sheet in the drawing space and puts origin and grid origin on one point. World and
// sheet size must be set before the call. With a world height of 10000 and a sheet height of 210,
// blatt_y is 5000 - 105 = 4895 and the origin 4895 + 210 - 20 = 5085; y grows downwards here, so
// adding the height leads to the lower edge.
void blatt_mittig_setzen()
{
    pw.blatt_x = platform::runden(pw.weltbreite / 2.0 - pw.blattbreite / 2.0);
    pw.blatt_y = platform::runden(pw.welthoehe / 2.0 - pw.blatthoehe / 2.0);
    pw.nullpunkt_x = pw.blatt_x + 20;
    pw.nullpunkt_y = pw.blatt_y + pw.blatthoehe - 20;
    pw.rasterursprung_x = pw.nullpunkt_x;
    pw.rasterursprung_y = pw.nullpunkt_y;
}

// Architecture sizes are texts in centimetres; one that is no number keeps its default.
double architekturwert(const TEinstellungsdatei& f, const QString& schluessel, const QString& vorgabe)
{
    // Centimetres become millimetres: the default "36.5" gives 365.
    // architektureinstellungen_speichern divides by 10 again.
    return f.zahl(architektur, schluessel, vorgabe) * 10.0;
}

} // namespace

// Builds the dimension record from the current values, the reverse of vermassung_in_einstellungen.
TVermassOpt vermassung_aus_einstellungen()
{
    const auto& b = pw.bemassungseinstellungen;
    TVermassOpt v;
    v.nachkommastellen = b.nachkommastellen;
    // Both 1 and 3 count as set. The record keeps no difference between them, so a 3 returns as 1
    // after a round through vermassung_in_einstellungen.
    v.masstext_automatisch = int8_t(pw.masszahl_manuell == 1 || pw.masszahl_manuell == 3 ? 1 : 0);
    v.masslinienueberstand = b.masslinienueberstand;
    v.masslinienstift = static_cast<int8_t>(b.stift_masslinie);
    v.masshilfslinienstift = static_cast<int8_t>(b.stift_hilfslinie);
    v.masslinienstil = static_cast<int8_t>(b.masslinienstil);
    v.masshilfslinienlaenge = b.hilfslinienlaenge;
    v.masshilfslinienueberstand = b.hilfslinienueberstand;
    v.begrenzungsgroesse = b.begrenzungsgroesse;
    v.begrenzungsstift = static_cast<int8_t>(b.stift_begrenzung);
    v.winkelsymbolgroesse = pw.winkelsymbolgroesse;
    v.texthoehe = b.texthoehe;
    v.toleranzhoehe = b.toleranzhoehe;
    v.schriftname = b.schriftname;
    v.farbe_editierte_masszahl = pw.farbe_editierte_masszahl;
    v.editierte_masszahl_drucken = pw.editierte_masszahl_drucken != 0;
    v.texthoehe_massstabsabhaengig = pw.texthoehen_massstabsabhaengig != 0;
    v.masslinienabstand = pw.masslinienabstand;
    v.textlage = b.textlage;
    // Each switch adds its own power of two, the bit that vermassung_in_einstellungen shifts out:
    // gradzeichen adds 32, which is bit 5 there.
    v.schalter = uint8_t((b.einheit_anzeigen ? 1 : 0) | (b.englisch_dezimal ? 2 : 0) | (b.zeichen_r ? 4 : 0) |
                         (b.zeichen_d ? 8 : 0) | (b.zeichen_durchmesser ? 16 : 0) | (b.gradzeichen ? 32 : 0) |
                         (b.zeichen_m ? 64 : 0) | (b.begrenzung_gefuellt ? 128 : 0));
    v.toleranzschalter =
        uint8_t((b.zeichen_plusminus ? 1 : 0) | (b.toleranz_nicht_hochstellen ? 2 : 0) | (b.zeichen_circa ? 4 : 0));
    v.toleranz_oben = b.toleranz_oben;
    v.toleranz_unten = b.toleranz_unten;
    // Gets the same value as masslinienabstand above, so it makes no difference that the reverse
    // function lets this one win.
    v.mlabstand = pw.masslinienabstand;
    v.begrenzungsart = b.begrenzungsart;
    v.kotengroesse = b.symbolgroesse;
    return v;
}

// Fills pw and dateiwerte from the INI readers, mixed with fixed start values. einstellungen_laden
// calls it after setting the fallback folders and then replaces several results, among them the
// unit and the sheet position, so it does not give the final state by itself.
void starteinstellungen_laden()
{
    // 1, 2: folders.
    dateiwerte.clipboardexport = 0;
    ini_standardpfade_lesen();

    // 3, 4: dimension style, display unit and the start values of the
    // dimension drawing. The stored text height, terminator size and filled
    // terminators are the user's and are not overwritten by start values.
    TVermassOpt vermassung;
    ini_vermassung_lesen(vermassung);
    vermassung_in_einstellungen(vermassung);
    // Metres are a first setting; einstellungen_laden puts the unit of the project options in its
    // place.
    pw.einheit = einheit_m;
    pw.einheitenname = einheitenname_von(einheit_m);
    pw.einheitenfaktor = einheitenfaktor_von(einheit_m);
    dateiwerte.masslinien_stiftbreite = 0.35;
    dateiwerte.masslinien_stiftnummer = 0.35;
    pw.masspfeil_abstand = 0;
    dateiwerte.mehrfachbemassung_schalter = 0;

    // 5: recent files that still exist, packed to the front.
    std::array<QString, 6> dateien;
    ini_dateien_lesen(dateien);
    // Emptied first, so that places behind the last file found stay empty.
    dateiwerte.dateiliste_geprueft = {};
    // n counts the files kept, not those looked at. If the first and third of six are gone, the
    // other four land in places 0 to 3 in their old order.
    size_t n = 0;
    for (const QString& d : dateien) {
        // A file renamed only in letter case is still the user's drawing.
        const QString da = platform::datei_in_anderer_schreibung(d);
        if (!da.isEmpty() && QFileInfo::exists(da)) dateiwerte.dateiliste_geprueft[n++] = da;
    }
    // einstellungen_speichern writes this list, so a file dropped here also leaves the stored list
    // at program end.
    pw.letzte_dateien = dateiwerte.dateiliste_geprueft;
    ini_clipboard_lesen();
    ini_darstellung_lesen();

    // 6: pens.
    dateiwerte.normstifte = 1;
    ini_stifte_lesen(pw.stiftbreiten, model::stiftanzahl, dateiwerte.normstifte, pw.stiftfarben);

    // 7: drawing aids.
    TZeichenhilfenOpt z;
    ini_zeichenhilfen_lesen(z);
    pw.koordinatenanzeige = z.koordinaten;
    pw.groessenangaben = z.groessenangaben;
    pw.fadenkreuz_gross = z.fadenkreuz;
    pw.referenzpunkt_anzeigen = z.refpoint;
    pw.nullpunkt_sichtbar = z.nullpunkt_sichtbar;
    pw.blattrand = z.blattrand;
    pw.heftrand_links = z.heftrand_links;
    pw.blattdarstellung = z.layoutmodus;
    pw.rasterabstand_x = z.rasterabstand_x;
    pw.rasterabstand_y = z.rasterabstand_y;
    pw.rasterwinkel = float(z.rasterwinkel);
    dateiwerte.raster_massstabsabhaengig = z.raster_massstabsabhaengig;
    pw.winkelraster = z.winkelraster;
    pw.winkelschritt = float(z.winkelschritt);
    pw.winkelraster_immer = z.immer_benutzen;
    // einstellungen_speichern stores false for this, so after a normal end of the program the mode
    // is off here.
    pw.orthogonal = z.orthogonal;
    pw.laengenraster = z.laengenraster;
    pw.fangen_aktiv = z.fangen_aktiv;
    pw.fangradius = z.fangradius;
    pw.fangen_afap = z.fangen_afap;
    pw.fangen_sfap = z.fangen_sfap;
    pw.fangen_sfsp = z.fangen_sfsp;
    // The five places of auswahl carry meaning by position alone; saving uses the same order, and
    // swapping two here would swap the user's settings.
    pw.auswahl_aktive_unterebene = z.auswahl[0];
    pw.auswahl_sichtbare_unterebenen = z.auswahl[1];
    pw.auswahl_sichtbare_ebenen = z.auswahl[2];
    pw.ebene_beim_anklicken_aktivieren = z.auswahl[3];
    pw.auswahlgrenzen_ausnahme = z.auswahl[4];
    pw.sichtbar_editierte_bemassung = z.editierte_vermassung;
    pw.sichtbar_symbole = z.gruppen;
    pw.sichtbar_platzhalter = z.projektdaten;
    pw.linienfarbe = z.primaerfarbe;
    pw.flaechenfarbe = z.sekundaerfarbe;

    // 8: start values.
    pw.lineal_massstaeblich = 1;
    dateiwerte.nachfang_sperre = 1;
    dateiwerte.panelanordnung = 1;
    pw.koordinatendrehung = 0;
    dateiwerte.linien_trimmodus = 0;
    dateiwerte.kreise_trimmodus = 0;
    pw.abrunden_trimmodus = 0;
    pw.befasen_trimmodus = 0;

    // 9: editing tools.
    TWerkzeugOpt w;
    // Of this record the radius, the chamfer length and the two blink values are taken over;
    // nuraktive is not.
    ini_werkzeugeinstellungen_lesen(w);
    pw.abrundungsradius = w.abrundungsradius;
    pw.fasenlaenge = w.fasenlaenge;
    dateiwerte.blinkmodus = w.blinkmodus;
    dateiwerte.blinkfarbe = w.blinkfarbe;

    // 10: start values.
    pw.fixierte_waehlbar = 0;
    pw.sichtbar_kurven = 1;
    pw.kurvenschritte_genau = 1;
    dateiwerte.normschrifthoehen = {0, 18000, 25000, 35000, 50000, 70000, 100000, 140000, 200000};
    pw.einfache_vorschau = 0;
    dateiwerte.einfache_vorschau_bild = 0;

    // 11: the sheet in the middle of the drawing space, the origin 20 mm in
    // from its lower left corner.
    blatt_mittig_setzen();

    // 12: guide lines.
    THilfslinienOpt h;
    ini_hilfslinien_lesen(h);
    // The file's guide-line type is the style the guide-line list shows and
    // the guide-line tools draw with; outside 1..5 it is the file's default.
    pw.hilfslinienstil = uint8_t(h.art >= 1 && h.art <= 5 ? h.art : 5);
    pw.hilfslinienfarbe = h.farbe;
    pw.hilfslinienteilung = float(h.teilung);
    pw.hilfslinienwinkel = float(h.winkel);
    pw.hilfslinien_verschiebbar = h.verschiebbar;
    // Spacing and angle of the construction lines start from these numbers at each load, unlike
    // those of the guide lines above.
    pw.konstruktionsteilung = 50;
    pw.konstruktionswinkel = 45;

    // 13.
    dateiwerte.drehpunktmodus = 0;
    ini_mehrfachlinien_lesen();
    dateiwerte.blinkphase = 0;
    dateiwerte.texteditor_prozentwert = 100;

    // 14: architecture.
    const QString pfad = ini_dateiname();
    // Without an INI name the architecture values keep what dateiwerte already holds; the defaults
    // in the calls below are not applied then.
    if (!pfad.isEmpty()) {
        const TEinstellungsdatei f(pfad);
        dateiwerte.wandstaerke = architekturwert(f, QStringLiteral("Wand"), QStringLiteral("36.5"));
        dateiwerte.tuerbreite = architekturwert(f, QStringLiteral("Tür"), QStringLiteral("101"));
        dateiwerte.fensterbreite = architekturwert(f, QStringLiteral("Fenster"), QStringLiteral("126"));
        dateiwerte.wand_schraffiert = f.schalter(architektur, QStringLiteral("Schraffur"), true);
    }
}

// Writes the wall, door and window sizes as centimetre texts, so 365 mm is stored as 36.5. Without
// an INI name it returns silently; einstellungen_laden is where the user is told.
void architektureinstellungen_speichern()
{
    const QString pfad = ini_dateiname();
    if (pfad.isEmpty()) return;
    TEinstellungsdatei f(pfad);
    f.text_schreiben(architektur, QStringLiteral("Wand"), platform::zahl_als_text(dateiwerte.wandstaerke / 10.0));
    f.text_schreiben(architektur, QStringLiteral("Tür"), platform::zahl_als_text(dateiwerte.tuerbreite / 10.0));
    f.text_schreiben(architektur, QStringLiteral("Fenster"), platform::zahl_als_text(dateiwerte.fensterbreite / 10.0));
    f.schalter_schreiben(architektur, QStringLiteral("Schraffur"), dateiwerte.wand_schraffiert != 0);
}

// Reads the autosave switch and interval again without touching other settings. The backup and
// program end options of the same record are taken over in einstellungen_laden alone.
bool speicheroptionen_laden()
{
    TSpeicherOptionen o;
    if (!ini_speichern_lesen(o)) {
        platform::fehlermeldung(ini_name_fehlt);
        return false;
    }
    dateiwerte.autosave_aktiv = o.automatisch_speichern;
    dateiwerte.autosave_intervall = o.intervall;
    return true;
}

// Loads all settings at program start. The order matters: fallback folders, then the start values,
// then what replaces them (unit, sheet, scale), and the centring last. Without an INI name it
// reports the error and returns false before anything is changed.
bool einstellungen_laden()
{
    if (ini_dateiname().isEmpty()) {
        platform::fehlermeldung(ini_name_fehlt);
        return false;
    }
    // The program folders the settings fall back on.
    if (dateiwerte.symbolordner.isEmpty()) dateiwerte.symbolordner = platform::programmordner() + QStringLiteral("Symbole/");
    if (pw.texturordner.isEmpty()) pw.texturordner = platform::programmordner() + QStringLiteral("Texturen/");

    starteinstellungen_laden();

    // The settings part of the window initialisation.
    ini_buttons_texte_lesen(QStringLiteral("FangenButtons"), pw.fangen_buttons);
    ini_buttons_lesen(QStringLiteral("SichtbarButtons"), pw.sichtbar_buttons);
    // "Linien.ini" is written by hand: a length that is no number is named,
    // not passed over in silence.
    if (!linienmuster_laden())
        platform::warnung(QStringLiteral("Die Linientyp-Datei %1 enthält Strichlängen, die keine Zahlen sind. "
                                         "Diese Linientypen behalten ihr Standardmuster.")
                              .arg(QDir::toNativeSeparators(
                                  datei_im_ordner(platform::programmordner(), QStringLiteral("Linien.ini")))));

    // A zero in the project options counts as not set: sheet width and height then become 297 and
    // 210 and the scale 100. Each is checked alone, so a file with just a width keeps that width.
    TProjektopt p;
    ini_projektoptionen_lesen(p);
    pw.blattbreite = p.blattbreite != 0 ? p.blattbreite : 297;
    pw.blatthoehe = p.blatthoehe != 0 ? p.blatthoehe : 210;
    pw.einheitenname = p.einheitenname;
    pw.einheit = static_cast<uint8_t>(p.einheit);
    pw.massstab = p.massstab != 0 ? p.massstab : 100;
    pw.einheitenfaktor = p.faktor;
    // A factor of zero cannot convert lengths. Code, name and factor are replaced together,
    // because a metre factor under another unit's name would show wrong sizes.
    if (pw.einheitenfaktor == 0) {
        pw.einheit = einheit_m;
        pw.einheitenname = einheitenname_von(einheit_m);
        pw.einheitenfaktor = einheitenfaktor_von(einheit_m);
    }

    // The save options the file commands and the close query read.
    TSpeicherOptionen o;
    // The result is not checked, since the missing INI name that speicheroptionen_laden reports
    // was ruled out at the top.
    ini_speichern_lesen(o);
    dateiwerte.autosave_aktiv = o.automatisch_speichern;
    dateiwerte.autosave_intervall = o.intervall;
    pw.sicherheitskopie = o.sicherheitskopie;
    pw.autosicherung_loeschen = o.autosave_loeschen;
    pw.beenden_speichermodus = static_cast<uint8_t>(o.bei_programmende);

    bool planteile = false, folien = false;
    ini_graueinstellungen_lesen(planteile, folien);
    pw.inaktive_ebenen_grau = planteile;
    pw.inaktive_unterebenen_grau = folien;

    // The freehand dialog's values, which the freehand drawer reads.
    TFreihandOpt fh;
    ini_freihandlinien_lesen(fh);
    pw.freihand_auslenkungsfaktor = fh.faktor;
    pw.freihand_auslenkungen = fh.auslenkung;
    pw.freihand_ueberstand_relativ = fh.relativ;
    // The file holds a relative and an absolute overhang; the drawer gets one value, and
    // freihand_ueberstand_relativ tells it how to take that value. Both must be set from the same
    // flag.
    pw.freihand_ueberstand = fh.relativ ? fh.ueberstand_relativ : fh.ueberstand_absolut;
    pw.freihand_beschleunigt = fh.beschleunigt;

    // Has to come before the centring: with a world height of 0 and a sheet height of 210 the
    // sheet would start at -105.
    if (pw.weltbreite == 0) pw.weltbreite = 10000;
    if (pw.welthoehe == 0) pw.welthoehe = 10000;
    // Repeats the centring done in starteinstellungen_laden, because the sheet size was read after
    // that and the world size may have been filled in just above.
    blatt_mittig_setzen();
    return true;
}

// Writes the settings back at program end, one record per group, each filled from pw and
// dateiwerte. It calls no writer for the dimension style, the pens, the project and save options
// or the freehand values, so changes to those must be stored elsewhere.
void einstellungen_speichern()
{
    ini_buttons_texte_schreiben(QStringLiteral("FangenButtons"), pw.fangen_buttons);

    THilfslinienOpt h;
    h.art = pw.hilfslinienstil;
    h.verschiebbar = pw.hilfslinien_verschiebbar != 0;
    h.farbe = pw.hilfslinienfarbe;
    h.teilung = pw.hilfslinienteilung;
    h.winkel = pw.hilfslinienwinkel;
    ini_hilfslinien_schreiben(h);

    TWerkzeugOpt w;
    w.abrundungsradius = pw.abrundungsradius;
    w.fasenlaenge = pw.fasenlaenge;
    w.blinkmodus = dateiwerte.blinkmodus != 0;
    w.blinkfarbe = dateiwerte.blinkfarbe;
    // Stored as false at each program end; the loader does not take this field over, so no current
    // value exists for it.
    w.nuraktive = false;
    ini_werkzeugeinstellungen_schreiben(w);

    ini_buttons_stifte_schreiben(QStringLiteral("SichtbarButtons"), pw.sichtbar_buttons);
    ini_dateien_schreiben(pw.letzte_dateien);

    TZeichenhilfenOpt z;
    z.koordinaten = pw.koordinatenanzeige;
    z.groessenangaben = pw.groessenangaben != 0;
    z.fadenkreuz = pw.fadenkreuz_gross != 0;
    z.refpoint = pw.referenzpunkt_anzeigen != 0;
    z.nullpunkt_sichtbar = pw.nullpunkt_sichtbar != 0;
    z.blattrand = pw.blattrand != 0;
    z.heftrand_links = pw.heftrand_links != 0;
    z.layoutmodus = pw.blattdarstellung != 0;
    z.rasterabstand_x = pw.rasterabstand_x;
    z.rasterabstand_y = pw.rasterabstand_y;
    z.rasterwinkel = pw.rasterwinkel;
    z.raster_massstabsabhaengig = dateiwerte.raster_massstabsabhaengig != 0;
    z.winkelraster = pw.winkelraster != 0;
    z.winkelschritt = pw.winkelschritt;
    z.immer_benutzen = pw.winkelraster_immer != 0;
    z.orthogonal = false; // ortho mode starts off in every run
    z.laengenraster = pw.laengenraster != 0;
    z.fangen_aktiv = pw.fangen_aktiv != 0;
    // The record holds the radius as int8_t, so pw.fangradius has to stay at 127 or below to come
    // back unchanged.
    z.fangradius = static_cast<int8_t>(pw.fangradius);
    z.fangen_afap = pw.fangen_afap != 0;
    z.fangen_sfap = pw.fangen_sfap != 0;
    z.fangen_sfsp = pw.fangen_sfsp != 0;
    z.auswahl[0] = pw.auswahl_aktive_unterebene != 0;
    z.auswahl[1] = pw.auswahl_sichtbare_unterebenen != 0;
    z.auswahl[2] = pw.auswahl_sichtbare_ebenen != 0;
    z.auswahl[3] = pw.ebene_beim_anklicken_aktivieren != 0;
    z.auswahl[4] = pw.auswahlgrenzen_ausnahme != 0;
    z.editierte_vermassung = pw.sichtbar_editierte_bemassung != 0;
    z.gruppen = pw.sichtbar_symbole != 0;
    z.projektdaten = pw.sichtbar_platzhalter != 0;
    z.primaerfarbe = pw.linienfarbe;
    z.sekundaerfarbe = pw.flaechenfarbe;
    ini_zeichenhilfen_schreiben(z);

    ini_standardpfade_schreiben();
    ini_graueinstellungen_schreiben(pw.inaktive_ebenen_grau != 0, pw.inaktive_unterebenen_grau != 0);
    // Narrowed to int8_t like the snap radius, with the same upper limit of 127.
    ini_undoschritte_schreiben(static_cast<int8_t>(pw.undotiefe));
    architektureinstellungen_speichern();
}

} // namespace files
