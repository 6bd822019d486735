// Sections of the default dimension style, the text settings and the
// main-window buttons and switches.

#include "files/einstellungen.h"
#include "files/dateiwerte.h"
#include "files/ini_zugriff.h"
#include "model/programmwerte.h"

namespace files {

using model::pw;

namespace {

// Two groups share this section: the dimension style, and the plaster and perimeter values that
// the ini_buttons_texte functions handle. A key added for one must not collide with the other.
const QString vermassung = QStringLiteral("Vermassung");
const QString texteinstellungen = QStringLiteral("Texteinstellungen");

// Gives a pen number that lies in 0 to model::stiftanzahl; a missing key or a number outside that
// range gives 3. The cast to int8_t comes before the test, so 200 turns into -56 and then into 3.
int8_t stift(const TEinstellungsdatei& f, const QString& schluessel)
{
    const int v = static_cast<int8_t>(f.ganztext(vermassung, schluessel, QStringLiteral("3")));
    return static_cast<int8_t>(v >= 0 && v <= model::stiftanzahl ? v : 3);
}

// The keys of the section, into the settings file or a profile.
void vermassung_eintragen(TEinstellungsdatei& f, const TVermassOpt& opt)
{
    // The style comes from opt, but AuchbeimMessen, messtexthoehe and the texts before and after
    // the number come from pw. A profile therefore stores these program-wide settings along with
    // the style.
    const QString& a = vermassung;
    // The key reads like a caption, yet the value under it is nachkommastellen. Ampersands and
    // colons in these keys are part of the name, and vermassung_lesen has to use the same literal
    // to find the value.
    f.ganz_schreiben(a, QStringLiteral("&architektengerechte Darstellung"), opt.nachkommastellen);
    f.ganz_schreiben(a, QStringLiteral("&Maßtext automatisch positionieren"), opt.masstext_automatisch);
    // The float fields are widened to double for writing and narrowed again by vermassung_lesen.
    f.zahl_schreiben(a, QStringLiteral("MaßlinienÜberstand:"), double(opt.masslinienueberstand));
    f.ganz_schreiben(a, QStringLiteral("MaßlinienStift:"), opt.masslinienstift);
    f.ganz_schreiben(a, QStringLiteral("MaßlinienHilfslinienstift"), opt.masshilfslinienstift);
    f.ganz_schreiben(a, QStringLiteral("Masslinienstil"), opt.masslinienstil);
    f.zahl_schreiben(a, QStringLiteral("MaßhilfslinienLänge:"), double(opt.masshilfslinienlaenge));
    f.zahl_schreiben(a, QStringLiteral("MaßhilfslinienÜberstand:"), double(opt.masshilfslinienueberstand));
    f.zahl_schreiben(a, QStringLiteral("MaßlinienbegrenzungenGröße:"), double(opt.begrenzungsgroesse));
    f.ganz_schreiben(a, QStringLiteral("MaßlinienbegrenzungenStift:"), opt.begrenzungsstift);
    f.zahl_schreiben(a, QStringLiteral("Symbollänge:"), opt.winkelsymbolgroesse);
    f.text_schreiben(a, QStringLiteral("Font:"), opt.schriftname);
    f.zahl_schreiben(a, QStringLiteral("Texthöhe:"), double(opt.texthoehe));
    f.zahl_schreiben(a, QStringLiteral("tth"), double(opt.toleranzhoehe));
    // Written through farbe_schreiben but read back with ganztext, so the stored form has to
    // remain a whole number.
    f.farbe_schreiben(a, QStringLiteral("EditFarbe"), opt.farbe_editierte_masszahl);
    f.schalter_schreiben(a, QStringLiteral("EditDrucken"), opt.editierte_masszahl_drucken);
    f.schalter_schreiben(a, QStringLiteral("mastexthoeheabhaengig"), opt.texthoehe_massstabsabhaengig);
    f.schalter_schreiben(a, QStringLiteral("AuchbeimMessen"), pw.auch_beim_messen != 0);
    f.zahl_schreiben(a, QStringLiteral("Masslinienabstand"), opt.masslinienabstand);
    f.ganz_schreiben(a, QStringLiteral("mtp"), opt.textlage);
    // This and the neighbouring byte fields are stored as plain whole numbers. The reader casts
    // them back to uint8_t, so 0 to 255 is the range that survives the round trip.
    f.ganz_schreiben(a, QStringLiteral("flags"), opt.schalter);
    f.ganz_schreiben(a, QStringLiteral("tol"), opt.toleranzschalter);
    f.ganz_schreiben(a, QStringLiteral("ende"), opt.begrenzungsart);
    f.text_schreiben(a, QStringLiteral("tol1"), opt.toleranz_oben);
    f.text_schreiben(a, QStringLiteral("tol2"), opt.toleranz_unten);
    f.zahl_schreiben(a, QStringLiteral("mlabstand"), opt.mlabstand);
    f.zahl_schreiben(a, QStringLiteral("kotengroesse"), opt.kotengroesse);
    f.ganz_schreiben(a, QStringLiteral("messtexthoehe"), pw.messtexthoehe);
    f.schalter_schreiben(a, QStringLiteral("Vortextflag"), pw.vortext_aktiv != 0);
    f.schalter_schreiben(a, QStringLiteral("Nachtextflag"), pw.nachtext_aktiv != 0);
    f.text_schreiben(a, QStringLiteral("Vortext"), pw.vortext);
    f.text_schreiben(a, QStringLiteral("Nachtext"), pw.nachtext);
}

} // namespace

// The program's own style is read exactly like a profile; an empty settings file name is caught
// inside vermassung_lesen.
bool ini_vermassung_lesen(TVermassOpt& opt) { return vermassung_lesen(ini_dateiname(), opt); }

bool ini_vermassung_schreiben(const TVermassOpt& opt)
{
    // The result only tells whether there is a settings file name. Success of the write itself is
    // not part of it, unlike in vermassung_schreiben.
    const QString pfad = ini_dateiname();
    if (pfad.isEmpty()) return false;
    // A failed write gets the settings file's own message.
    TEinstellungsdatei f(pfad);
    vermassung_eintragen(f, opt);
    return true;
}

// Fills opt and also sets several values in pw, so loading a profile changes program-wide settings
// too. Missing keys get the defaults given here, so an empty file yields the complete standard
// style. With an empty path neither opt nor pw is touched.
bool vermassung_lesen(const QString& pfad, TVermassOpt& opt)
{
    if (pfad.isEmpty()) return false;
    const TEinstellungsdatei f(pfad);
    const QString& a = vermassung;
    opt.nachkommastellen = static_cast<uint8_t>(f.ganztext(a, QStringLiteral("&architektengerechte Darstellung"), QStringLiteral("4")));
    opt.masstext_automatisch = static_cast<int8_t>(f.ganztext(a, QStringLiteral("&Maßtext automatisch positionieren"), QStringLiteral("0")));
    opt.masslinienueberstand = float(f.zahl(a, QStringLiteral("MaßlinienÜberstand:"), QStringLiteral("1,5")));
    // Pen numbers go through stift, which supplies both the common default 3 and the range check.
    opt.masslinienstift = stift(f, QStringLiteral("MaßlinienStift:"));
    opt.masshilfslinienstift = stift(f, QStringLiteral("MaßlinienHilfslinienstift"));
    opt.masslinienstil = static_cast<int8_t>(f.ganztext(a, QStringLiteral("Masslinienstil"), QStringLiteral("1")));
    opt.masshilfslinienlaenge = float(f.zahl(a, QStringLiteral("MaßhilfslinienLänge:"), QStringLiteral("2,5")));
    opt.masshilfslinienueberstand = float(f.zahl(a, QStringLiteral("MaßhilfslinienÜberstand:"), QStringLiteral("2,5")));
    opt.begrenzungsgroesse = float(f.zahl(a, QStringLiteral("MaßlinienbegrenzungenGröße:"), QStringLiteral("1,414")));
    opt.begrenzungsstift = stift(f, QStringLiteral("MaßlinienbegrenzungenStift:"));
    opt.winkelsymbolgroesse = f.zahl(a, QStringLiteral("Symbollänge:"), QStringLiteral("20"));
    opt.schriftname = f.text(a, QStringLiteral("Font:"), QStringLiteral("Arial"));
    opt.texthoehe = float(f.zahl(a, QStringLiteral("Texthöhe:"), QStringLiteral("3.5")));
    opt.toleranzhoehe = float(f.zahl(a, QStringLiteral("tth"), QStringLiteral("2.5")));
    opt.farbe_editierte_masszahl = static_cast<TColor>(f.ganztext(a, QStringLiteral("EditFarbe"), QStringLiteral("16711871")));
    opt.editierte_masszahl_drucken = f.schalter(a, QStringLiteral("EditDrucken"), false);
    opt.texthoehe_massstabsabhaengig = f.schalter(a, QStringLiteral("mastexthoeheabhaengig"), false);
    // Belongs to pw and not to the record, the same split as in vermassung_eintragen. A caller
    // that only wants to look at a style has to save and restore these values itself.
    pw.auch_beim_messen = f.schalter(a, QStringLiteral("AuchbeimMessen"), false);
    opt.masslinienabstand = f.zahl(a, QStringLiteral("Masslinienabstand"), QStringLiteral("10"));
    opt.textlage = static_cast<uint8_t>(f.ganztext(a, QStringLiteral("mtp"), QStringLiteral("0")));
    opt.schalter = static_cast<uint8_t>(f.ganztext(a, QStringLiteral("flags"), QStringLiteral("0")));
    opt.toleranzschalter = static_cast<uint8_t>(f.ganztext(a, QStringLiteral("tol"), QStringLiteral("0")));
    opt.begrenzungsart = static_cast<uint8_t>(f.ganztext(a, QStringLiteral("ende"), QStringLiteral("0")));
    opt.toleranz_oben = f.text(a, QStringLiteral("tol1"), QString());
    opt.toleranz_unten = f.text(a, QStringLiteral("tol2"), QString());
    opt.mlabstand = f.zahl(a, QStringLiteral("mlabstand"), QStringLiteral("10"));
    opt.kotengroesse = f.zahl(a, QStringLiteral("kotengroesse"), QStringLiteral("4"));
    // vermassung_eintragen does not write this key; it is stored by ini_buttons_texte_schreiben
    // from pw.oeffnungshoehe.
    pw.oeffnungshoehe = f.zahl(a, QStringLiteral("Fensterhoehe"), QStringLiteral("1000"));
    pw.messtexthoehe = static_cast<uint16_t>(f.ganztext(a, QStringLiteral("messtexthoehe"), QStringLiteral("16")));
    pw.vortext_aktiv = f.schalter(a, QStringLiteral("Vortextflag"), false);
    pw.nachtext_aktiv = f.schalter(a, QStringLiteral("Nachtextflag"), false);
    // Text and switch are stored separately, so a text is kept while its switch is off.
    pw.vortext = f.text(a, QStringLiteral("Vortext"), QString());
    pw.nachtext = f.text(a, QStringLiteral("Nachtext"), QString());
    // Read again with the default 2 by ini_buttons_texte_lesen, which runs later.
    pw.putzstaerke = float(f.zahl(a, QStringLiteral("Putz"), QStringLiteral("5")));
    return true;
}

bool vermassung_schreiben(const QString& pfad, const TVermassOpt& opt, QString* grund)
{
    // An empty path returns false before grund is filled, so the caller has to be ready for a
    // failure without a reason.
    if (pfad.isEmpty()) return false;
    TEinstellungsdatei f(pfad);
    vermassung_eintragen(f, opt);
    // A profile's failure is its caller's to report, not the settings file's.
    return f.abschliessen(grund);
}

// Has to run after ini_vermassung_lesen: both set pw.putzstaerke from the same key, and for a
// missing key the default used here is the one that has to remain.
bool ini_buttons_texte_lesen(const QString& abschnitt, std::span<uint8_t> knoepfe)
{
    const QString pfad = ini_dateiname();
    if (pfad.isEmpty()) return false;
    const TEinstellungsdatei f(pfad);
    // The keys are Button0, Button1 and so on inside the caller's section, so several button
    // groups can use the same numbers. A button without an entry is off here, whereas
    // ini_buttons_lesen turns it on.
    for (size_t i = 0; i < knoepfe.size(); ++i)
        knoepfe[i] = f.schalter(abschnitt, QStringLiteral("Button%1").arg(i), false);
    const QString& t = texteinstellungen;
    // These settings stay texts, the numeric ones such as 3,5 included. text_nicht_leer is used so
    // that an entry that exists but is empty also gives the default.
    pw.standard_schriftname = f.text_nicht_leer(t, QStringLiteral("DefFontName"), QStringLiteral("Arial"));
    pw.standard_texthoehe = f.text_nicht_leer(t, QStringLiteral("DefTextHeigth"), QStringLiteral("3,5"));
    dateiwerte.zeilenbreite = f.text_nicht_leer(t, QStringLiteral("Zeilenbreite"), QStringLiteral("150"));
    dateiwerte.zeilenabstand = f.text_nicht_leer(t, QStringLiteral("Zeilenabstand"), QStringLiteral("100"));
    dateiwerte.absatzformat = f.text_nicht_leer(t, QStringLiteral("Absatzformat"), QStringLiteral("4"));
    // An entry that cannot be read as a whole number gives an empty optional and so 5, the same as
    // a missing key.
    dateiwerte.editorzoom = f.ganztext_roh(t, QStringLiteral("Editorzoom"), QStringLiteral("5")).value_or(5);
    // Both colours are read before either is set, because one broken entry resets the pair: Farbe1
    // = 255 with Farbe2 = x gives 0 and 0.
    const auto farbe1 = f.ganztext_roh(t, QStringLiteral("Farbe1"), QStringLiteral("0"));
    const auto farbe2 = f.ganztext_roh(t, QStringLiteral("Farbe2"), QStringLiteral("0"));
    // A broken colour sets both text colours to black.
    dateiwerte.textfarbe1 = farbe1 && farbe2 ? static_cast<TColor>(*farbe1) : 0;
    dateiwerte.textfarbe2 = farbe1 && farbe2 ? static_cast<TColor>(*farbe2) : 0;
    // Without an entry this replaces the 5 from vermassung_lesen by 2; with an entry both
    // functions read the same number.
    pw.putzstaerke = float(f.zahl(vermassung, QStringLiteral("Putz"), QStringLiteral("2")));
    pw.umfang_angeben = f.schalter(vermassung, QStringLiteral("Umfang"), false);
    pw.mit_putzabzug = f.schalter(vermassung, QStringLiteral("Putzan"), false);
    return true;
}

// Stores more than ini_buttons_texte_lesen reads back, so the two are not mirror images. Only the
// buttons come from the caller; the rest is taken from pw and dateiwerte as they stand.
bool ini_buttons_texte_schreiben(const QString& abschnitt, std::span<const uint8_t> knoepfe)
{
    const QString pfad = ini_dateiname();
    if (pfad.isEmpty()) return false;
    TEinstellungsdatei f(pfad);
    for (size_t i = 0; i < knoepfe.size(); ++i)
        f.schalter_schreiben(abschnitt, QStringLiteral("Button%1").arg(i), knoepfe[i] != 0);
    const QString& t = texteinstellungen;
    f.text_schreiben(t, QStringLiteral("DefFontName"), pw.standard_schriftname);
    // The spelling of this key is part of the file format. Changing it here or in the reader alone
    // would make the stored height fall back to its default.
    f.text_schreiben(t, QStringLiteral("DefTextHeigth"), pw.standard_texthoehe);
    f.text_schreiben(t, QStringLiteral("Zeilenbreite"), dateiwerte.zeilenbreite);
    f.text_schreiben(t, QStringLiteral("Zeilenabstand"), dateiwerte.zeilenabstand);
    f.text_schreiben(t, QStringLiteral("Absatzformat"), dateiwerte.absatzformat);
    f.ganz_schreiben(t, QStringLiteral("Editorzoom"), dateiwerte.editorzoom);
    // Stored as a signed 32-bit number, which ini_buttons_texte_lesen turns back into a TColor.
    f.ganz_schreiben(t, QStringLiteral("Farbe1"), static_cast<int32_t>(dateiwerte.textfarbe1));
    f.ganz_schreiben(t, QStringLiteral("Farbe2"), static_cast<int32_t>(dateiwerte.textfarbe2));
    f.schalter_schreiben(QStringLiteral("Symbolkatalog"), QStringLiteral("zeigen"), dateiwerte.symbolkatalog_sichtbar != 0);
    f.schalter_schreiben(QStringLiteral("Gruppen"), QStringLiteral("mit Namen"), dateiwerte.gruppen_mit_namen != 0);
    // Read back by vermassung_lesen, which is why it goes into the dimension section and not into
    // one of its own.
    f.zahl_schreiben(vermassung, QStringLiteral("Fensterhoehe"), pw.oeffnungshoehe);
    f.zahl_schreiben(vermassung, QStringLiteral("Putz"), double(pw.putzstaerke));
    f.schalter_schreiben(vermassung, QStringLiteral("Umfang"), pw.umfang_angeben != 0);
    f.schalter_schreiben(vermassung, QStringLiteral("Putzan"), pw.mit_putzabzug != 0);
    f.schalter_schreiben(QStringLiteral("Drucken"), QStringLiteral("Keine Hilfslinien"), pw.druck_ohne_hilfslinien != 0);
    f.schalter_schreiben(QStringLiteral("Zoom"), QStringLiteral("Mausrad"), pw.mauszoom != 0);
    f.schalter_schreiben(QStringLiteral("Schutz"), QStringLiteral("nicht zeichnen"), dateiwerte.schutz_beachten != 0);
    const QString p = QStringLiteral("Projektoptionen");
    f.schalter_schreiben(p, QStringLiteral("Blatt fix"), pw.blatt_fix != 0);
    f.schalter_schreiben(p, QStringLiteral("Flächen in Hintergrund"), pw.flaechen_in_hintergrund != 0);
    // The two polygon definitions are numbers with more than two possible values, so they are not
    // stored as switches like the entries above.
    f.ganz_schreiben(p, QStringLiteral("Vieleck Definition"), pw.vieleck_definition);
    f.ganz_schreiben(p, QStringLiteral("Gefülltes Vieleck Definition"), pw.gefuelltes_vieleck_definition);
    return true;
}

// Reads the buttons alone and leaves pw and dateiwerte untouched. The default is true, so a button
// that has no entry yet, for instance one newly added at the end of the span, starts switched on.
bool ini_buttons_lesen(const QString& abschnitt, std::span<uint8_t> knoepfe)
{
    const QString pfad = ini_dateiname();
    if (pfad.isEmpty()) return false;
    const TEinstellungsdatei f(pfad);
    for (size_t i = 0; i < knoepfe.size(); ++i)
        knoepfe[i] = f.schalter(abschnitt, QStringLiteral("Button%1").arg(i), true);
    return true;
}

} // namespace files
