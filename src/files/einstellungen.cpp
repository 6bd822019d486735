// The settings file: its path, and the sections of the drawing options, the
// pens and the editing tools.

#include "files/einstellungen.h"
#include "files/dateiwerte.h"
#include "platform/programmpfade.h"

#include "files/einheiten.h"
#include "files/ini_zugriff.h"
#include "model/programmwerte.h"
#include "platform/inidatei_zahlen.h"
#include "platform/system.h"
#include "platform/zahlen.h"
#include "platform/zustand.h"

#include <QFileInfo>
#include <cmath>

namespace files {

// State shared by the functions below: ini_pfad, when set, replaces the platform's settings path,
// and projektoptionen keeps a copy of the drawing options last read or written here.
Teinstellungszustand einstellungen;
DRALMIN_ZUSTAND_REGISTRIEREN(einstellungen)

using model::pw;

namespace {

const QString projektoptionen = QStringLiteral("Projektoptionen");
const QString stifte = QStringLiteral("Stifte");
const QString stiftbreiten = QStringLiteral("Stiftbreiten");
const QString werkzeug = QStringLiteral("Werkzeugeinstellungen");

// Default pen widths in millimetres, indexed by pen number. Slot 0 only keeps the index aligned,
// because ini_stifte_lesen sets pen 0 to width 0 without a lookup.
constexpr double normbreiten[9] = {0, 0.18, 0.25, 0.35, 0.5, 0.7, 1.0, 1.4, 2.0};
// Default colours for pens 0 to 8, indexed by pen number; higher pens take their default from a
// text in ini_stifte_lesen.
constexpr TColor grundfarben[9] = {8421504, 33023, 0, 65535, 255, 16711680, 16711935, 16776960, 65280};

// A pen number outside 0..24 would index past the pen tables.
int8_t stift(const TEinstellungsdatei& f, const QString& schluessel, int vorgabe)
{
    // The value is narrowed before the range check, so a stored 200 becomes -56 and yields the
    // default. The default itself is not checked, so callers must pass a valid pen number.
    const int v = static_cast<int8_t>(f.ganz(stifte, schluessel, vorgabe));
    return static_cast<int8_t>(v >= 0 && v <= model::stiftanzahl ? v : vorgabe);
}

} // namespace

// The path is worked out anew on each call, so a replaced path takes effect with the next read or
// write.
QString ini_dateiname()
{
    if (einstellungen.ini_pfad) return *einstellungen.ini_pfad;
    return platform::ini_dateiname();
}

// Passing std::nullopt goes back to the platform's path. An override holding an empty string still
// counts as set, and makes the read and write functions return false.
void ini_dateiname_ersetzen(std::optional<QString> pfad) { einstellungen.ini_pfad = std::move(pfad); }

// Fills opt and also sets several fields of pw. Without a settings path it returns false before
// touching either, so the caller's values stay as they were.
bool ini_projektoptionen_lesen(TProjektopt& opt)
{
    const QString pfad = ini_dateiname();
    if (pfad.isEmpty()) return false;
    const TEinstellungsdatei f(pfad);
    const QString& a = projektoptionen;
    opt.blattbreite = static_cast<int16_t>(f.ganztext(a, QStringLiteral("varBlattformatBreite:"), QStringLiteral("390")));
    opt.blatthoehe = static_cast<int16_t>(f.ganztext(a, QStringLiteral("varBlattformatHöhe:"), QStringLiteral("270")));
    opt.einheitenname = f.text(a, QStringLiteral("Einheitenname"), QStringLiteral("m"));
    // The code is only a candidate until einheit_gueltig accepts it; a missing key gives 3, which
    // is metres.
    const int8_t code = static_cast<int8_t>(f.ganztext(a, QStringLiteral("Einheit"), QStringLiteral("3")));
    opt.faktor = f.zahl(a, QStringLiteral("Faktor"), QStringLiteral("0.001"));
    // This must come before the comparison with the exact factor: for metres, a stored 0.0001
    // becomes 0.001 here and then counts as exact.
    if (opt.faktor == 0.0001) opt.faktor = 0.001;
    if (einheit_gueltig(code)) {
        opt.einheit = code;
        // The exact factor written with 15 digits reads back as the exact factor;
        // older, rounded factors stay as they are.
        const double genau = einheitenfaktor_von(code);
        // The tolerance is relative, so it suits factors from 1 down to about 6e-7. For feet,
        // 0.00328083989501312 is replaced by the exact 1/304.8, whereas a stored 0.00328 is off by
        // far more than the tolerance and is kept.
        if (std::fabs(opt.faktor - genau) <= genau * 1e-13) opt.faktor = genau;
    } else {
        // An unknown unit is metres, name and factor included.
        opt.einheit = einheit_m;
        // Replaces the name and factor already read above, so that the three unit fields agree: a
        // stored code of 9 ends as code 3, "m" and 0.001.
        opt.einheitenname = einheitenname_von(einheit_m);
        opt.faktor = einheitenfaktor_von(einheit_m);
    }
    opt.massstab = f.zahl(a, QStringLiteral("Maßstab"), QStringLiteral("100"));
    pw.aktiver_drucker = f.text(QStringLiteral("Druckereinstellungen"), QStringLiteral("Aktiver Drucker)"), QString());
    pw.blatt_fix = f.schalter(a, QStringLiteral("Blatt fix"), false);
    pw.flaechen_in_hintergrund = f.schalter(a, QStringLiteral("Flächen in Hintergrund"), false);
    pw.vieleck_definition = f.ganztext(a, QStringLiteral("Vieleck Definition"), QStringLiteral("0"));
    pw.gefuelltes_vieleck_definition = f.ganztext(a, QStringLiteral("Gefülltes Vieleck Definition"), QStringLiteral("0"));
    // Copied only after the unit has been settled, so the shared copy holds the corrected values,
    // not the raw ones from the file.
    einstellungen.projektoptionen = opt;
    return true;
}

// Writes the fields of opt only. The pw values that ini_projektoptionen_lesen takes from the same
// section, such as "Blatt fix", are not written here. The shared copy is updated as well, so it
// matches what was stored.
bool ini_projektoptionen_schreiben(const TProjektopt& opt)
{
    const QString pfad = ini_dateiname();
    if (pfad.isEmpty()) return false;
    TEinstellungsdatei f(pfad);
    const QString& a = projektoptionen;
    f.ganz_schreiben(a, QStringLiteral("varBlattformatBreite:"), opt.blattbreite);
    f.ganz_schreiben(a, QStringLiteral("varBlattformatHöhe:"), opt.blatthoehe);
    f.text_schreiben(a, QStringLiteral("Einheitenname"), opt.einheitenname);
    f.ganz_schreiben(a, QStringLiteral("Einheit"), opt.einheit);
    f.zahl_schreiben(a, QStringLiteral("Faktor"), opt.faktor);
    f.zahl_schreiben(a, QStringLiteral("Maßstab"), opt.massstab);
    einstellungen.projektoptionen = opt;
    return true;
}

// Stores the given name only; pw.aktiver_drucker keeps its value until it is set elsewhere or the
// project options are read again.
bool ini_aktiver_drucker_schreiben(const QString& name)
{
    const QString pfad = ini_dateiname();
    if (pfad.isEmpty()) return false;
    TEinstellungsdatei f(pfad);
    f.text_schreiben(QStringLiteral("Druckereinstellungen"), QStringLiteral("Aktiver Drucker)"), name);
    return true;
}

// Fills the caller's width and colour tables for pens 0 to n, then loads the pen choices and
// styles into pw and dateiwerte. Without a settings path nothing is changed.
bool ini_stifte_lesen(std::span<int32_t> breiten, int n, uint8_t& normstifte, std::span<TColor> farben)
{
    const QString pfad = ini_dateiname();
    if (pfad.isEmpty()) return false;
    const TEinstellungsdatei f(pfad);
    // n is the highest pen number, not a count, hence the minus one: tables of 10 entries allow
    // pens up to 9. An empty table gives -1, which skips both loops and the write to pen 0.
    n = std::min<int>({n, int(breiten.size()) - 1, int(farben.size()) - 1});
    normstifte = f.schalter(stiftbreiten, QStringLiteral("Normbreite"), true) ? 1 : 0;
    if (n >= 0) breiten[0] = 0;
    for (int i = 1; i <= n; ++i) {
        const QString vorgabe = i <= 8 ? platform::zahl_als_text(normbreiten[i]) : QStringLiteral("1.0");
        const double mm = f.zahl(stiftbreiten, QStringLiteral("StiftBreite%1").arg(i), vorgabe);
        // Widths are held as whole ten-thousandths of a millimetre, so 0.35 becomes 3500. Rounding
        // matters because the floating-point product can land just below the whole number.
        breiten[size_t(i)] = platform::runden(mm * 10000.0);
    }
    for (int i = 0; i <= n; ++i) {
        const QString k = QStringLiteral("StiftFarbe%1").arg(i);
        // grundfarben has nine entries, so this bound keeps the lookup inside the table; pens from
        // 9 up share the same default as pen 0.
        if (i <= 8)
            farben[size_t(i)] = static_cast<TColor>(f.ganz(stiftbreiten, k, int(grundfarben[i])));
        else
            farben[size_t(i)] = static_cast<TColor>(f.ganztext(stiftbreiten, k, QStringLiteral("8421504")));
    }

    // Section "Stifte".
    pw.aktueller_stift = static_cast<uint8_t>(stift(f, QStringLiteral("Zeichenstift"), 3));
    dateiwerte.wandstift = stift(f, QStringLiteral("Wandstift"), 3);
    dateiwerte.tuerstift = stift(f, QStringLiteral("Tuerstift"), 3);
    dateiwerte.fensterstift = stift(f, QStringLiteral("Fensterstift"), 3);
    pw.freihandstift = stift(f, QStringLiteral("Freihandstift"), 5);
    // Older files hold the misspelt keys; the correct spelling wins.
    const QString glaetten = f.vorhanden(stifte, QStringLiteral("Freihandglätten")) ? QStringLiteral("Freihandglätten")
                                                                                    : QStringLiteral("Freihandglaetten");
    // Both spellings lead to the same field; with neither key in the file, the older one is looked
    // up and the default false applies.
    pw.freihand_glaetten = f.schalter(stifte, glaetten, false);
    const QString nische = f.vorhanden(stifte, QStringLiteral("Nischenstift")) ? QStringLiteral("Nischenstift")
                                                                               : QStringLiteral("Nischentift");
    dateiwerte.nischenstift = stift(f, nische, 3);
    dateiwerte.nischenstil = static_cast<int16_t>(f.ganz(stifte, QStringLiteral("Nischenstil"), 1));
    dateiwerte.wandstil = static_cast<int16_t>(f.ganz(stifte, QStringLiteral("Wandstil"), 1));
    dateiwerte.bruestungsstift = stift(f, QStringLiteral("Brüstungsstift"), 3);
    // Unlike the other pens in this section, which default to 3 or 5, this one defaults to pen 0.
    dateiwerte.tuerbogenstift = stift(f, QStringLiteral("Türbogenstift"), 0);
    pw.hinweisstil = static_cast<int16_t>(f.ganz(stifte, QStringLiteral("Hinweisstil"), 0));
    pw.hinweisstift = stift(f, QStringLiteral("Hinweisstift"), 3);
    pw.hinweispfeil = static_cast<uint8_t>(f.ganz(stifte, QStringLiteral("Hinweispfeil"), 4));
    dateiwerte.tuerstil = static_cast<int16_t>(f.ganz(stifte, QStringLiteral("Tuerstil"), 1));
    dateiwerte.fensterstil = static_cast<int16_t>(f.ganz(stifte, QStringLiteral("Fensterstil"), 1));
    dateiwerte.wandhintergrundfarbe = static_cast<TColor>(f.ganz(stifte, QStringLiteral("Hintergrundfarbe"), 16776960));
    dateiwerte.wandhintergrund = f.schalter(stifte, QStringLiteral("Hintergrund"), false);
    return true;
}

// Counterpart of ini_stifte_lesen for the section with widths and colours; the pen choices in
// "Stifte" are written by ini_buttons_stifte_schreiben.
bool ini_stiftbreiten_schreiben(std::span<const int32_t> breiten, int n, bool normstifte, std::span<const TColor> farben)
{
    const QString pfad = ini_dateiname();
    if (pfad.isEmpty()) return false;
    TEinstellungsdatei f(pfad);
    // Same clipping as when reading: n is the highest pen number, and an empty table leaves only
    // "Normbreite" to be written.
    n = std::min<int>({n, int(breiten.size()) - 1, int(farben.size()) - 1});
    f.schalter_schreiben(stiftbreiten, QStringLiteral("Normbreite"), normstifte);
    for (int i = 0; i <= n; ++i) {
        // Reverses the scaling used when reading, so 3500 is stored as 0.35. Pen 0 is written too,
        // but reading ignores its stored width and sets 0.
        f.zahl_schreiben(stiftbreiten, QStringLiteral("StiftBreite%1").arg(i), breiten[size_t(i)] / 10000.0);
        f.farbe_schreiben(stiftbreiten, QStringLiteral("StiftFarbe%1").arg(i), farben[size_t(i)]);
    }
    return true;
}

// Stores the button states in the section the caller names, while the pen choices go to "Stifte"
// and come from pw and dateiwerte, not from parameters. Those fields must therefore be up to date
// before the call.
bool ini_buttons_stifte_schreiben(const QString& abschnitt, std::span<const uint8_t> knoepfe)
{
    const QString pfad = ini_dateiname();
    if (pfad.isEmpty()) return false;
    TEinstellungsdatei f(pfad);
    // Keys are numbered from 0, so the order of knoepfe decides which key a button gets; any
    // non-zero state is stored as on.
    for (size_t i = 0; i < knoepfe.size(); ++i)
        f.schalter_schreiben(abschnitt, QStringLiteral("Button%1").arg(i), knoepfe[i] != 0);
    f.ganz_schreiben(stifte, QStringLiteral("Zeichenstift"), pw.aktueller_stift);
    f.ganz_schreiben(stifte, QStringLiteral("Wandstift"), dateiwerte.wandstift);
    f.ganz_schreiben(stifte, QStringLiteral("Tuerstift"), dateiwerte.tuerstift);
    f.ganz_schreiben(stifte, QStringLiteral("Fensterstift"), dateiwerte.fensterstift);
    f.ganz_schreiben(stifte, QStringLiteral("Freihandstift"), pw.freihandstift);
    // Only the correct spelling is written, here and for "Nischenstift". Since reading prefers it,
    // an older misspelt key has no effect after the first save.
    f.schalter_schreiben(stifte, QStringLiteral("Freihandglätten"), pw.freihand_glaetten != 0);
    f.ganz_schreiben(stifte, QStringLiteral("Nischenstift"), dateiwerte.nischenstift);
    f.ganz_schreiben(stifte, QStringLiteral("Nischenstil"), dateiwerte.nischenstil);
    f.ganz_schreiben(stifte, QStringLiteral("Wandstil"), dateiwerte.wandstil);
    f.ganz_schreiben(stifte, QStringLiteral("Brüstungsstift"), dateiwerte.bruestungsstift);
    f.ganz_schreiben(stifte, QStringLiteral("Türbogenstift"), dateiwerte.tuerbogenstift);
    // Styles from 90 up are not stored: with 90 the key is left alone, and the next read finds the
    // earlier value or the default 0.
    if (pw.hinweisstil < 90) f.ganz_schreiben(stifte, QStringLiteral("Hinweisstil"), pw.hinweisstil);
    f.ganz_schreiben(stifte, QStringLiteral("Hinweisstift"), pw.hinweisstift);
    f.ganz_schreiben(stifte, QStringLiteral("Hinweispfeil"), pw.hinweispfeil);
    f.ganz_schreiben(stifte, QStringLiteral("Tuerstil"), dateiwerte.tuerstil);
    f.ganz_schreiben(stifte, QStringLiteral("Fensterstil"), dateiwerte.fensterstil);
    f.ganz_schreiben(stifte, QStringLiteral("Hintergrundfarbe"), static_cast<int32_t>(dateiwerte.wandhintergrundfarbe));
    f.schalter_schreiben(stifte, QStringLiteral("Hintergrund"), dateiwerte.wandhintergrund != 0);
    return true;
}

// Fills opt and, beyond it, pw.eigenschaften_uebernehmen. Without a settings path both stay
// unchanged.
bool ini_werkzeugeinstellungen_lesen(TWerkzeugOpt& opt)
{
    const QString pfad = ini_dateiname();
    if (pfad.isEmpty()) return false;
    const TEinstellungsdatei f(pfad);
    // The colon is part of the key, here and in "Fasenlänge:", and must match the writing side, or
    // stored values would be missed and the default 5 used.
    opt.abrundungsradius = f.zahl(werkzeug, QStringLiteral("Abrundungsradius:"), QStringLiteral("5"));
    opt.fasenlaenge = f.zahl(werkzeug, QStringLiteral("Fasenlänge:"), QStringLiteral("5"));
    opt.blinkmodus = f.schalter(werkzeug, QStringLiteral("Blinkmodus"), false);
    opt.blinkfarbe = static_cast<TColor>(f.ganz(werkzeug, QStringLiteral("Farbe"), 65280));
    opt.nuraktive = f.schalter(werkzeug, QStringLiteral("Nuraktive"), false);
    pw.eigenschaften_uebernehmen = f.schalter(werkzeug, QStringLiteral("Übernehmen"), false);
    return true;
}

// Writes the same keys that ini_werkzeugeinstellungen_lesen reads; "Übernehmen" is taken from pw,
// so a change there is saved even though opt does not carry it.
bool ini_werkzeugeinstellungen_schreiben(const TWerkzeugOpt& opt)
{
    const QString pfad = ini_dateiname();
    if (pfad.isEmpty()) return false;
    TEinstellungsdatei f(pfad);
    f.zahl_schreiben(werkzeug, QStringLiteral("Abrundungsradius:"), opt.abrundungsradius);
    f.zahl_schreiben(werkzeug, QStringLiteral("Fasenlänge:"), opt.fasenlaenge);
    f.schalter_schreiben(werkzeug, QStringLiteral("Blinkmodus"), opt.blinkmodus);
    f.farbe_schreiben(werkzeug, QStringLiteral("Farbe"), opt.blinkfarbe);
    f.schalter_schreiben(werkzeug, QStringLiteral("Nuraktive"), opt.nuraktive);
    f.schalter_schreiben(werkzeug, QStringLiteral("Übernehmen"), pw.eigenschaften_uebernehmen != 0);
    return true;
}

} // namespace files
