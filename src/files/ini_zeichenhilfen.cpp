// Sections of the drawing aids, guide lines, grey display, undo depth,
// freehand lines, clipboard, display modes, multi-lines and layer activation.

#include "files/einstellungen.h"
#include "files/dateiwerte.h"
#include "files/ini_zugriff.h"
#include "model/ebenen.h"
#include "model/programmwerte.h"
#include "platform/inicontrol.h"

#include <array>

namespace files {

using platform::kommazahlenliste_zerlegen;
using platform::ganzzahlenliste_streng_zerlegen;
using platform::bytewerteliste_zerlegen;
using platform::schalterliste_zerlegen;

using model::pw;

namespace {

const QString zeichenhilfen = QStringLiteral("Zeichenhilfen");
// Used by two readers: ini_hilfslinien_lesen takes the guide line options from this section, and
// ini_graueinstellungen_lesen takes the distances, the construction angle and the division.
const QString hilfslinien = QStringLiteral("Hilfslinien");
const QString freihand = QStringLiteral("FreihandLinien");
const QString mehrfachlinien = QStringLiteral("Mehrfachlinien");
const QString ebene_aktivieren = QStringLiteral("Ebene aktivieren");

// A list that does not read as a whole gives its default list.
template <typename T, size_t N, typename Zerleger>
void liste_lesen(const TEinstellungsdatei& f, const QString& schluessel, const QString& vorgabe,
                 std::array<T, N>& ziel, Zerleger zerlegen)
{
    // Zero-initialised, so an element that the parser does not set is false or 0 instead of
    // undefined.
    std::array<T, N> standard{};
    zerlegen(vorgabe, std::span<T>(standard));
    // The parser gets a copy, because it may have filled some elements before it meets a broken
    // entry. On failure the copy is dropped and ziel receives the defaults, so no remains of a
    // failed read get through. Elements that a successful read leaves alone keep their default.
    std::array<T, N> gelesen = standard;
    ziel = zerlegen(f.text(mehrfachlinien, schluessel, vorgabe), std::span<T>(gelesen)) ? gelesen : standard;
}

} // namespace

// Fills the caller's record, with two exceptions to the simple pattern: the update switch goes to
// dateiwerte, and the two colours are saved from elsewhere. Without a settings file name it
// returns false and leaves opt alone.
bool ini_zeichenhilfen_lesen(TZeichenhilfenOpt& opt)
{
    const QString pfad = ini_dateiname();
    if (pfad.isEmpty()) return false;
    const TEinstellungsdatei f(pfad);
    const QString& a = zeichenhilfen;
    // Stored as a number since there can be more than two choices; it is cast to the byte the
    // record uses.
    opt.koordinaten = static_cast<uint8_t>(f.ganztext(a, QStringLiteral("Koordinaten in"), QStringLiteral("1")));
    opt.groessenangaben = f.schalter(a, QStringLiteral("Größenangaben"), true);
    opt.fadenkreuz = f.schalter(a, QStringLiteral("Fadenkreuz"), true);
    opt.refpoint = f.schalter(a, QStringLiteral("Refpoint"), true);
    opt.nullpunkt_sichtbar = f.schalter(a, QStringLiteral("Nullpunkt sichtbar"), true);
    opt.blattrand = f.schalter(a, QStringLiteral("Blattrand"), true);
    opt.heftrand_links = f.schalter(a, QStringLiteral("Heftrandlinks"), false);
    opt.layoutmodus = f.schalter(a, QStringLiteral("Layoutmodus"), true);
    opt.rasterabstand_x = f.zahl(a, QStringLiteral("Rasterabstand"), QStringLiteral("10"));
    // The vertical spacing has a key and a default of its own, so a file that holds only
    // Rasterabstand gives 10 for y and not the horizontal value.
    opt.rasterabstand_y = f.zahl(a, QStringLiteral("YRasterabstand"), QStringLiteral("10"));
    opt.rasterwinkel = f.zahl(a, QStringLiteral("Rasterwinkel"), QStringLiteral("0"));
    opt.raster_massstabsabhaengig = f.schalter(a, QStringLiteral("RasterMasstabsabhaengig"), false);
    opt.winkelraster = f.schalter(a, QStringLiteral("WinkelRaster"), false);
    opt.winkelschritt = f.zahl(a, QStringLiteral("Schrittweite"), QStringLiteral("15"));
    opt.immer_benutzen = f.schalter(a, QStringLiteral("ImmerBenutzen"), false);
    opt.orthogonal = f.schalter(a, QStringLiteral("Orthogonal"), false);
    opt.laengenraster = f.schalter(a, QStringLiteral("LaengenRaster"), false);
    opt.fangen_aktiv = f.schalter(a, QStringLiteral("Fangaktiv"), true);
    // The radius is held in an int8_t, so 127 is the largest value that can be kept.
    opt.fangradius = static_cast<int8_t>(f.ganztext(a, QStringLiteral("Fangradius"), QStringLiteral("5")));
    opt.fangen_afap = f.schalter(a, QStringLiteral("Fangen_afap"), true);
    opt.fangen_sfap = f.schalter(a, QStringLiteral("Fangen_sfap"), true);
    opt.fangen_sfsp = f.schalter(a, QStringLiteral("Fangen_sfsp"), true);
    // Defaults for the keys a1 to a5 in this order. Keys count from 1 and the array from 0, so
    // opt.auswahl[2] belongs to a3 and is off by default.
    const bool auswahl_vorgabe[5] = {true, true, false, true, false};
    for (int i = 0; i < 5; ++i)
        opt.auswahl[i] = f.schalter(a, QStringLiteral("a%1").arg(i + 1), auswahl_vorgabe[i]);
    opt.editierte_vermassung = f.schalter(a, QStringLiteral("EditierteVermassung"), true);
    opt.gruppen = f.schalter(a, QStringLiteral("Gruppen"), true);
    // Has its own section and lives in dateiwerte, so callers will not find it in opt.
    dateiwerte.updates_automatisch = f.schalter(QStringLiteral("Updates"), QStringLiteral("automatisch"), true);
    opt.projektdaten = f.schalter(a, QStringLiteral("Projektdaten"), false);
    // Reading puts the colour into opt, while ini_zeichenhilfen_schreiben saves pw.linienfarbe.
    // The colours in opt have to be carried over to pw, or the next save stores something else.
    // The same holds for the second colour and pw.flaechenfarbe.
    opt.primaerfarbe = static_cast<TColor>(f.ganz(a, QStringLiteral("Primärfarbe"), 0));
    opt.sekundaerfarbe = static_cast<TColor>(f.ganz(a, QStringLiteral("Sekundärfarbe"), 16581375));
    return true;
}

// Counterpart of ini_zeichenhilfen_lesen. The switches and numbers come from opt, but not
// everything does: the colours are taken from pw and the update switch from dateiwerte, so
// changing those in opt has no effect on the file.
bool ini_zeichenhilfen_schreiben(const TZeichenhilfenOpt& opt)
{
    const QString pfad = ini_dateiname();
    if (pfad.isEmpty()) return false;
    TEinstellungsdatei f(pfad);
    const QString& a = zeichenhilfen;
    f.ganz_schreiben(a, QStringLiteral("Koordinaten in"), opt.koordinaten);
    f.schalter_schreiben(a, QStringLiteral("Größenangaben"), opt.groessenangaben);
    f.schalter_schreiben(a, QStringLiteral("Fadenkreuz"), opt.fadenkreuz);
    f.schalter_schreiben(a, QStringLiteral("Refpoint"), opt.refpoint);
    f.schalter_schreiben(a, QStringLiteral("Nullpunkt sichtbar"), opt.nullpunkt_sichtbar);
    f.schalter_schreiben(a, QStringLiteral("Blattrand"), opt.blattrand);
    f.schalter_schreiben(a, QStringLiteral("Heftrandlinks"), opt.heftrand_links);
    f.schalter_schreiben(a, QStringLiteral("Layoutmodus"), opt.layoutmodus);
    f.zahl_schreiben(a, QStringLiteral("Rasterabstand"), opt.rasterabstand_x);
    f.zahl_schreiben(a, QStringLiteral("YRasterabstand"), opt.rasterabstand_y);
    f.zahl_schreiben(a, QStringLiteral("Rasterwinkel"), opt.rasterwinkel);
    f.schalter_schreiben(a, QStringLiteral("RasterMasstabsabhaengig"), opt.raster_massstabsabhaengig);
    f.schalter_schreiben(a, QStringLiteral("WinkelRaster"), opt.winkelraster);
    f.zahl_schreiben(a, QStringLiteral("Schrittweite"), opt.winkelschritt);
    f.schalter_schreiben(a, QStringLiteral("ImmerBenutzen"), opt.immer_benutzen);
    f.schalter_schreiben(a, QStringLiteral("Orthogonal"), opt.orthogonal);
    f.schalter_schreiben(a, QStringLiteral("LaengenRaster"), opt.laengenraster);
    f.schalter_schreiben(a, QStringLiteral("Fangaktiv"), opt.fangen_aktiv);
    f.ganz_schreiben(a, QStringLiteral("Fangradius"), opt.fangradius);
    f.schalter_schreiben(a, QStringLiteral("Fangen_afap"), opt.fangen_afap);
    f.schalter_schreiben(a, QStringLiteral("Fangen_sfap"), opt.fangen_sfap);
    f.schalter_schreiben(a, QStringLiteral("Fangen_sfsp"), opt.fangen_sfsp);
    // Must number the keys as the reader does, a1 for element 0 up to a5 for element 4, or the
    // selection would shift by one.
    for (int i = 0; i < 5; ++i)
        f.schalter_schreiben(a, QStringLiteral("a%1").arg(i + 1), opt.auswahl[i]);
    f.schalter_schreiben(a, QStringLiteral("EditierteVermassung"), opt.editierte_vermassung);
    f.schalter_schreiben(a, QStringLiteral("Gruppen"), opt.gruppen);
    f.schalter_schreiben(a, QStringLiteral("Projektdaten"), opt.projektdaten);
    // The two current colours are the program's, not the record's.
    f.farbe_schreiben(a, QStringLiteral("Primärfarbe"), pw.linienfarbe);
    f.farbe_schreiben(a, QStringLiteral("Sekundärfarbe"), pw.flaechenfarbe);
    // Saved together with the drawing aids because ini_zeichenhilfen_lesen also loads it.
    f.schalter_schreiben(QStringLiteral("Updates"), QStringLiteral("automatisch"), dateiwerte.updates_automatisch != 0);
    return true;
}

// Reads only the five values of the record. The distances that ini_hilfslinien_schreiben puts into
// the same section are loaded by ini_graueinstellungen_lesen.
bool ini_hilfslinien_lesen(THilfslinienOpt& opt)
{
    const QString pfad = ini_dateiname();
    if (pfad.isEmpty()) return false;
    const TEinstellungsdatei f(pfad);
    opt.art = f.ganz(hilfslinien, QStringLiteral("Art"), 5);
    opt.verschiebbar = f.schalter(hilfslinien, QStringLiteral("verschiebbar"), true);
    opt.farbe = static_cast<TColor>(f.ganztext(hilfslinien, QStringLiteral("Farbe"), QStringLiteral("0")));
    opt.teilung = f.zahl(hilfslinien, QStringLiteral("Teilung"), QStringLiteral("50.0"));
    opt.winkel = f.zahl(hilfslinien, QStringLiteral("Winkel"), QStringLiteral("45.0"));
    return true;
}

// Saves the record and, beyond it, the current distances, the construction angle and the division
// from pw. These have to be up to date in pw before the call.
bool ini_hilfslinien_schreiben(const THilfslinienOpt& opt)
{
    const QString pfad = ini_dateiname();
    if (pfad.isEmpty()) return false;
    TEinstellungsdatei f(pfad);
    f.ganz_schreiben(hilfslinien, QStringLiteral("Art"), opt.art);
    f.schalter_schreiben(hilfslinien, QStringLiteral("verschiebbar"), opt.verschiebbar);
    f.farbe_schreiben(hilfslinien, QStringLiteral("Farbe"), opt.farbe);
    f.zahl_schreiben(hilfslinien, QStringLiteral("Teilung"), opt.teilung);
    f.zahl_schreiben(hilfslinien, QStringLiteral("Winkel"), opt.winkel);
    // The keys hold the distances as their fields show them.
    const double feld = model::anzeigefaktor();
    // With a display factor of 0.1 a distance of 50 is stored as 5. The detour through float cuts
    // the product to about seven significant digits, so small rounding remainders of the
    // multiplication do not end up in the file.
    f.zahl_schreiben(hilfslinien, QStringLiteral("Abstand"), double(float(pw.hilfslinienabstand * feld)));
    f.zahl_schreiben(hilfslinien, QStringLiteral("PAbstand"), double(float(pw.konstruktionsabstand * feld)));
    f.zahl_schreiben(hilfslinien, QStringLiteral("kwinkel"), double(pw.konstruktionswinkel));
    f.zahl_schreiben(hilfslinien, QStringLiteral("kteiler"), double(pw.konstruktionsteilung));
    return true;
}

// Loads the two grey switches into the caller's variables and, in addition, the guide line
// distances into pw. A caller interested only in the switches still overwrites those values in pw.
bool ini_graueinstellungen_lesen(bool& planteile, bool& folien)
{
    const QString pfad = ini_dateiname();
    if (pfad.isEmpty()) return false;
    const TEinstellungsdatei f(pfad);
    planteile = f.schalter(QStringLiteral("Graueinstellungen"), QStringLiteral("Planteile"), false);
    folien = f.schalter(QStringLiteral("Graueinstellungen"), QStringLiteral("Folien"), false);
    // The same factor that ini_hilfslinien_schreiben multiplies by. It must be set and not zero
    // before this call, and a different factor at reading than at writing would change the
    // distances.
    const double feld = model::anzeigefaktor();
    // The default 1.0 is a display value as well and is divided like a stored one: with a factor
    // of 0.1 a missing key gives a distance of 10.
    pw.hilfslinienabstand = double(float(f.zahl(hilfslinien, QStringLiteral("Abstand"), QStringLiteral("1.0")))) / feld;
    pw.konstruktionsabstand = double(float(f.zahl(hilfslinien, QStringLiteral("PAbstand"), QStringLiteral("1.0")))) / feld;
    // The angle and the division are stored without the display factor, so they are not divided.
    pw.konstruktionswinkel = float(f.zahl(hilfslinien, QStringLiteral("kwinkel"), QStringLiteral("45")));
    pw.konstruktionsteilung = float(f.zahl(hilfslinien, QStringLiteral("kteiler"), QStringLiteral("50")));
    return true;
}

// Writes the two switches only; the values that the reader also loads into pw are saved by
// ini_hilfslinien_schreiben.
bool ini_graueinstellungen_schreiben(bool planteile, bool folien)
{
    const QString pfad = ini_dateiname();
    if (pfad.isEmpty()) return false;
    TEinstellungsdatei f(pfad);
    f.schalter_schreiben(QStringLiteral("Graueinstellungen"), QStringLiteral("Planteile"), planteile);
    f.schalter_schreiben(QStringLiteral("Graueinstellungen"), QStringLiteral("Folien"), folien);
    return true;
}

// Takes the depth from the caller and writes it as it is, without a limit of its own.
bool ini_undoschritte_schreiben(int undotiefe)
{
    const QString pfad = ini_dateiname();
    if (pfad.isEmpty()) return false;
    TEinstellungsdatei f(pfad);
    f.ganz_schreiben(QStringLiteral("Undoschritte"), QStringLiteral("Anzahl"), undotiefe);
    return true;
}

// Fills the caller's record and then the program-wide copy, so both agree after a true result.
bool ini_freihandlinien_lesen(TFreihandOpt& opt)
{
    const QString pfad = ini_dateiname();
    if (pfad.isEmpty()) return false;
    const TEinstellungsdatei f(pfad);
    opt.ueberstand_relativ = f.zahl(freihand, QStringLiteral("Überstand relativ"), QStringLiteral("10"));
    opt.ueberstand_absolut = f.zahl(freihand, QStringLiteral("Überstand absolut"), QStringLiteral("3"));
    opt.auslenkung = f.zahl(freihand, QStringLiteral("Auslenkung"), QStringLiteral("8"));
    opt.faktor = f.zahl(freihand, QStringLiteral("Faktor"), QStringLiteral("3"));
    // Both overhang values are loaded in either case; this switch only records which one applies,
    // so changing it loses neither.
    opt.relativ = f.schalter(freihand, QStringLiteral("Relativer Überstand"), false);
    opt.beschleunigt = f.schalter(freihand, QStringLiteral("Beschleunigte Bildschirmdarstellung"), true);
    einstellungen.freihandoptionen = opt;
    return true;
}

bool ini_freihandlinien_schreiben(const TFreihandOpt& opt)
{
    const QString pfad = ini_dateiname();
    if (pfad.isEmpty()) return false;
    TEinstellungsdatei f(pfad);
    f.zahl_schreiben(freihand, QStringLiteral("Überstand relativ"), opt.ueberstand_relativ);
    f.zahl_schreiben(freihand, QStringLiteral("Überstand absolut"), opt.ueberstand_absolut);
    f.zahl_schreiben(freihand, QStringLiteral("Auslenkung"), opt.auslenkung);
    f.zahl_schreiben(freihand, QStringLiteral("Faktor"), opt.faktor);
    f.schalter_schreiben(freihand, QStringLiteral("Relativer Überstand"), opt.relativ);
    f.schalter_schreiben(freihand, QStringLiteral("Beschleunigte Bildschirmdarstellung"), opt.beschleunigt);
    // Updated here as well as on reading, so code that uses einstellungen sees the new options
    // without loading the file again. After a false return the copy is unchanged.
    einstellungen.freihandoptionen = opt;
    return true;
}

bool ini_clipboard_lesen()
{
    const QString pfad = ini_dateiname();
    if (pfad.isEmpty()) return false;
    const TEinstellungsdatei f(pfad);
    // Read as a whole number and cast to the byte that dateiwerte holds; a missing key gives 0.
    dateiwerte.clipboardexport = static_cast<uint8_t>(f.ganz(QStringLiteral("Clipboard"), QStringLiteral("Clipboardexport"), 0));
    return true;
}

// Sets the display modes directly in pw. Each key falls back on its own, so a file with only some
// of them still gives a complete set.
bool ini_darstellung_lesen()
{
    const QString pfad = ini_dateiname();
    if (pfad.isEmpty()) return false;
    const TEinstellungsdatei f(pfad);
    const QString a = QStringLiteral("Darstellung");
    pw.fadenkreuzmodus = static_cast<uint8_t>(f.ganz(a, QStringLiteral("Fadenkreuz"), 0));
    pw.referenzpunktmodus = static_cast<uint8_t>(f.ganz(a, QStringLiteral("Referenzpunkt"), 0));
    pw.gummibandfarbe = static_cast<uint8_t>(f.ganz(a, QStringLiteral("Objekte"), 2));
    pw.markierungsmodus = static_cast<uint8_t>(f.ganz(a, QStringLiteral("Markierung"), 3));
    pw.bildaufbau_optimiert = f.schalter(a, QStringLiteral("optimiert"), false);
    return true;
}

// Each property of the parallel lines is a list of its own, with one entry per line, so element n
// of all five lists describes the same line. A list that cannot be read falls back to its default
// alone, and the other four keep what the file says.
bool ini_mehrfachlinien_lesen()
{
    const QString pfad = ini_dateiname();
    if (pfad.isEmpty()) return false;
    const TEinstellungsdatei f(pfad);
    // The lambda fixes the element type: liste_lesen hands over a span of the target array's type,
    // so the span here has to match that array, bool in this case.
    liste_lesen(f, QStringLiteral("darstellen"), QStringLiteral("1;1;1;1;1;1;"), pw.mehrfachlinien_darstellen,
                [](const QString& t, std::span<bool> z) { return schalterliste_zerlegen(t, z); });
    liste_lesen(f, QStringLiteral("Abstand"), QStringLiteral("0;50;100;150,200;250;300;"), pw.mehrfachlinien_abstand,
                [](const QString& t, std::span<double> z) { return kommazahlenliste_zerlegen(t, z); });
    liste_lesen(f, QStringLiteral("Stift"), QStringLiteral("1;1;1;1;1;1;"), pw.mehrfachlinien_stift,
                [](const QString& t, std::span<uint8_t> z) { return bytewerteliste_zerlegen(t, z); });
    // Line styles and pens share the byte parser, as both arrays hold uint8_t.
    liste_lesen(f, QStringLiteral("Stil"), QStringLiteral("1;1;2;3;4;5;"), pw.mehrfachlinien_stil,
                [](const QString& t, std::span<uint8_t> z) { return bytewerteliste_zerlegen(t, z); });
    // Colours need the full 32 bits and so use the parser for whole numbers in place of the byte
    // one.
    liste_lesen(f, QStringLiteral("Farbe"), QStringLiteral("0;0;0;0;0;0;"), pw.mehrfachlinien_farbe,
                [](const QString& t, std::span<int32_t> z) { return ganzzahlenliste_streng_zerlegen(t, z); });
    return true;
}

// Loads the record and then mirrors it in einstellungen. A file without this section gives 0 for
// the transfer and switches both options on.
bool ini_ebene_aktivieren_lesen(TEbeneAktivierenOpt& opt)
{
    const QString pfad = ini_dateiname();
    if (pfad.isEmpty()) return false;
    const TEinstellungsdatei f(pfad);
    opt.objekttransfer = f.ganz(ebene_aktivieren, QStringLiteral("Objekttransfer"), 0);
    opt.anpassen = f.schalter(ebene_aktivieren, QStringLiteral("anpassen"), true);
    opt.kopieren = f.schalter(ebene_aktivieren, QStringLiteral("kopieren"), true);
    einstellungen.ebene_aktivieren = opt;
    return true;
}

bool ini_ebene_aktivieren_schreiben(const TEbeneAktivierenOpt& opt)
{
    const QString pfad = ini_dateiname();
    if (pfad.isEmpty()) return false;
    TEinstellungsdatei f(pfad);
    f.ganz_schreiben(ebene_aktivieren, QStringLiteral("Objekttransfer"), opt.objekttransfer);
    f.schalter_schreiben(ebene_aktivieren, QStringLiteral("anpassen"), opt.anpassen);
    f.schalter_schreiben(ebene_aktivieren, QStringLiteral("kopieren"), opt.kopieren);
    // Keeps the program-wide copy equal to what was just handed to the file, as in the reader.
    einstellungen.ebene_aktivieren = opt;
    return true;
}

} // namespace files
