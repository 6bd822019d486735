/*
 * Exercises the program's settings file from both sides: what the readers make of a missing,
 * complete, damaged or older file, and what text the writers leave in it. Values travel from the
 * shared state in pw and files::dateiwerte, or from small option structs, through the ini_ writers
 * into dralmin.ini and back through the matching readers; einstellungen_laden and
 * einstellungen_speichern run the whole set. Because that state is global, a test that plays
 * several program starts in one body calls alle_zustaende_zuruecksetzen between them, so that only
 * the file carries values over. User messages are collected in meldungen and checked like any
 * other result.
 */
#include "files/dateiwerte.h"
#include "files/einheiten.h"
#include "files/einstellungen.h"
#include "model/ebenen.h"
#include "model/programmwerte.h"
#include "platform/inidatei.h"
#include "platform/system.h"
#include "platform/zustand.h"
#include "testumgebung.h"

#include <QDir>
#include <QFile>
#include <cmath>

using namespace files;
using model::pw;

namespace {

// Fixture for the tests below. Paths are built with pfad() from the base class, so the settings
// file and the dummy drawings lie side by side, and the checks can look at the raw file as well as
// at the loaded state.
class Einstellungsdatei : public Testumgebung {
protected:
    QString ini() const { return pfad("dralmin.ini"); }
    // Writes the bytes as they are, without any text conversion, so a test can plant single-byte
    // umlauts, control characters and broken lines. WriteOnly empties an existing file first, so
    // nothing of an earlier content remains. A failed ASSERT in here leaves only this helper, not
    // the calling test.
    void ini_schreiben(const QByteArray& inhalt)
    {
        QFile f(ini());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(inhalt);
    }
    // Reads one key back as plain text, past the typed readers, to check the exact spelling of a
    // number. The default "<fehlt>" keeps a missing key apart from a key with an empty value.
    QString wert(const QString& abschnitt, const QString& schluessel)
    {
        return platform::TIniDatei(ini()).lesen_text(abschnitt, schluessel, QStringLiteral("<fehlt>"));
    }
    // Opening for writing is enough to create the file with length zero, and the destructor closes
    // it. Tests use it where only the existence of a drawing counts, not its content.
    void leere_datei(const QString& name)
    {
        QFile f(pfad(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
};

} // namespace

TEST_F(Einstellungsdatei, PfadIstProgrammMitIni)
{
    EXPECT_EQ(ini_dateiname(), ini());
    // A unit factor is the number of units in one millimetre: a foot has 304.8 mm, so the factor
    // is 1 / 304.8, about 0.00328. The tolerances are absolute and therefore chosen to suit these
    // small numbers; for miles the factor is only about 6.2e-7, hence the tighter 1e-20.
    EXPECT_NEAR(einheitenfaktor_von(einheit_feet), 1 / 304.8, 1e-18);
    EXPECT_NEAR(einheitenfaktor_von(einheit_yard), 1 / 914.4, 1e-18);
    EXPECT_NEAR(einheitenfaktor_von(einheit_miles), 1 / 1609344.0, 1e-20);
    EXPECT_NEAR(einheitenfaktor_von(einheit_inch), 1 / 25.4, 1e-18);
    EXPECT_EQ(einheitenfaktor_von(einheit_m), 0.001);
    // Unknown codes fall back to metres in both lookups: 0 gives the factor 0.001 here, and 9
    // gives the name "m" below.
    EXPECT_EQ(einheitenfaktor_von(0), 0.001);
    EXPECT_EQ(einheitenname_von(einheit_yard), "yd");
    EXPECT_EQ(einheitenname_von(einheit_feet), "ft");
    EXPECT_EQ(einheitenname_von(einheit_miles), "mls");
    EXPECT_EQ(einheitenname_von(9), "m");
}

TEST_F(Einstellungsdatei, OhneDateiGeltenAlleVorgaben)
{
    ASSERT_TRUE(einstellungen_laden());
    // A missing file is the normal first start: loading succeeds and shows no message.
    EXPECT_TRUE(meldungen.empty());
    // Drawing options.
    EXPECT_EQ(pw.blattbreite, 390);
    EXPECT_EQ(pw.blatthoehe, 270);
    EXPECT_EQ(pw.einheit, 3);
    EXPECT_EQ(pw.einheitenname, "m");
    EXPECT_EQ(pw.einheitenfaktor, 0.001);
    EXPECT_EQ(pw.massstab, 100);
    EXPECT_TRUE(pw.aktiver_drucker.isEmpty());
    // Sheet in the middle of the 10000 mm drawing space, origin 20 mm inside.
    EXPECT_EQ(pw.blatt_x, 4805);
    EXPECT_EQ(pw.blatt_y, 4865);
    // The sheet is centred, so x is (10000 - 390) / 2 = 4805 and y is (10000 - 270) / 2 = 4865.
    // The origin adds 20 mm in x, which gives 4825.
    EXPECT_EQ(pw.nullpunkt_x, 4825);
    // In y the origin is counted from the far edge of the sheet: 4865 + 270 - 20 = 5115. A change
    // of the sheet height therefore moves it, too.
    EXPECT_EQ(pw.nullpunkt_y, 5115);
    EXPECT_EQ(pw.rasterursprung_x, 4825);
    // Pens.
    EXPECT_EQ(files::dateiwerte.normstifte, 1);
    // Pen widths are held as whole numbers, 10000 times the number in the file: pen 3 with 3500 is
    // written as 0,35. Index 0 is a real entry of the array, which is why the loops start there.
    const int32_t breiten[9] = {0, 1800, 2500, 3500, 5000, 7000, 10000, 14000, 20000};
    for (int i = 0; i <= 8; ++i) EXPECT_EQ(pw.stiftbreiten[size_t(i)], breiten[i]) << i;
    for (int i = 9; i <= 24; ++i) EXPECT_EQ(pw.stiftbreiten[size_t(i)], 10000) << i;
    const TColor farben[9] = {8421504, 33023, 0, 65535, 255, 16711680, 16711935, 16776960, 65280};
    for (int i = 0; i <= 8; ++i) EXPECT_EQ(pw.stiftfarben[size_t(i)], farben[i]) << i;
    EXPECT_EQ(pw.stiftfarben[24], 8421504u);
    EXPECT_EQ(pw.aktueller_stift, 3);
    EXPECT_EQ(pw.freihandstift, 5);
    EXPECT_EQ(files::dateiwerte.nischenstift, 3);
    EXPECT_EQ(files::dateiwerte.tuerbogenstift, 0);
    EXPECT_EQ(pw.hinweispfeil, 4);
    EXPECT_EQ(files::dateiwerte.wandhintergrundfarbe, 16776960u);
    EXPECT_EQ(pw.freihand_glaetten, 0);
    // Buttons and texts.
    for (auto k : pw.fangen_buttons) EXPECT_EQ(k, 0);
    for (auto k : pw.sichtbar_buttons) EXPECT_EQ(k, 1);
    EXPECT_EQ(pw.standard_schriftname, "Arial");
    // The default text height is kept as text, not as a number, so its comma is part of the value
    // and is compared as such.
    EXPECT_EQ(pw.standard_texthoehe, "3,5");
    EXPECT_EQ(files::dateiwerte.editorzoom, 5);
    EXPECT_EQ(pw.putzstaerke, 2.0f);
    // Dimension style.
    const auto& b = pw.bemassungseinstellungen;
    EXPECT_EQ(b.nachkommastellen, 4);
    // The f suffix matters in these checks. A value such as 1.414 has no exact binary form, so the
    // single precision number differs from the double 1.414 and a plain literal would not compare
    // equal.
    EXPECT_EQ(b.masslinienueberstand, 1.5f);
    EXPECT_EQ(b.stift_masslinie, 3);
    EXPECT_EQ(b.texthoehe, 3.5f);
    EXPECT_EQ(b.toleranzhoehe, 2.5f);
    EXPECT_EQ(b.begrenzungsgroesse, 1.414f);
    EXPECT_EQ(b.schriftname, "Arial");
    EXPECT_EQ(b.symbolgroesse, 4);
    EXPECT_EQ(pw.masslinienabstand, 10);
    EXPECT_EQ(pw.winkelsymbolgroesse, 20);
    EXPECT_EQ(pw.farbe_editierte_masszahl, 16711871u);
    EXPECT_EQ(pw.oeffnungshoehe, 1000);
    EXPECT_EQ(pw.messtexthoehe, 16);
    EXPECT_EQ(files::dateiwerte.masslinien_stiftbreite, 0.35);
    // Drawing aids.
    EXPECT_EQ(pw.rasterabstand_x, 10);
    EXPECT_EQ(pw.rasterabstand_y, 10);
    EXPECT_EQ(pw.rasterwinkel, 0);
    EXPECT_EQ(pw.winkelschritt, 15);
    EXPECT_EQ(pw.fangen_aktiv, 1);
    EXPECT_EQ(pw.fangradius, 5);
    EXPECT_EQ(pw.fadenkreuz_gross, 1);
    EXPECT_EQ(pw.nullpunkt_sichtbar, 1);
    EXPECT_EQ(pw.auswahl_sichtbare_ebenen, 0);
    EXPECT_EQ(pw.ebene_beim_anklicken_aktivieren, 1);
    EXPECT_EQ(pw.linienfarbe, 0u);
    EXPECT_EQ(pw.flaechenfarbe, 16581375u);
    EXPECT_EQ(files::dateiwerte.updates_automatisch, 1);
    // Guide lines, display, multi-lines.
    EXPECT_EQ(pw.hilfslinienstil, 5);
    EXPECT_EQ(pw.hilfslinien_verschiebbar, 1);
    EXPECT_EQ(pw.hilfslinienteilung, 50);
    EXPECT_EQ(pw.hilfslinienwinkel, 45);
    EXPECT_EQ(pw.konstruktionswinkel, 45);
    EXPECT_EQ(pw.konstruktionsteilung, 50);
    // The field shows the key's 1 (world units are its value over unit factor and scale).
    EXPECT_DOUBLE_EQ(pw.hilfslinienabstand * model::anzeigefaktor(), 1);
    // With the factor 0.001 and the scale 100 a shown 1 corresponds to 1 / (0.001 * 100) = 10
    // world units. Multiplying by the display factor leads back to the shown number, so the check
    // does not depend on the unit in force.
    EXPECT_DOUBLE_EQ(pw.konstruktionsabstand * model::anzeigefaktor(), 1);
    EXPECT_EQ(pw.gummibandfarbe, 2);
    EXPECT_EQ(pw.vorschaumodus, 0);
    EXPECT_EQ(pw.markierungsmodus, 3);
    EXPECT_EQ(pw.mehrfachlinien_abstand, (std::array<double, 6>{0, 50, 100, 150.2, 250, 300}));
    EXPECT_EQ(pw.mehrfachlinien_stil, (std::array<uint8_t, 6>{1, 1, 2, 3, 4, 5}));
    // Files, folders, saving, printing.
    for (const auto& d : files::dateiwerte.dateiliste_geprueft) EXPECT_TRUE(d.isEmpty());
    // The defaults for drawings and imports hang on the working directory at run time, the one for
    // symbols on the program folder. Drawings and symbols end in a slash and the import folder
    // does not; code that appends file names has to know the difference.
    EXPECT_EQ(pw.zeichnungsordner, QDir::currentPath() + "/Zeichnungen/");
    EXPECT_EQ(files::dateiwerte.importordner, QDir::currentPath());
    EXPECT_EQ(files::dateiwerte.symbolordner, platform::programmordner() + "Symbole/");
    EXPECT_EQ(files::dateiwerte.autosave_aktiv, 1);
    EXPECT_EQ(files::dateiwerte.autosave_intervall, 600000);
    EXPECT_TRUE(einstellungen.speicheroptionen.sicherheitskopie);
    EXPECT_EQ(einstellungen.speicheroptionen.bei_programmende, 1);
    // The save options exist twice, in einstellungen.speicheroptionen and in pw. Loading has to
    // fill both, so both are checked against the same numbers.
    EXPECT_EQ(pw.sicherheitskopie, 1);
    EXPECT_EQ(pw.beenden_speichermodus, 1);
    EXPECT_EQ(pw.bildaufbau_optimiert, 0);
    EXPECT_EQ(pw.freihand_auslenkungen, 8);
    EXPECT_EQ(files::dateiwerte.druckmethode, 0);
    EXPECT_EQ(files::dateiwerte.druck_segmentgroesse, 1);
    EXPECT_EQ(pw.texturgrenze, 1);
    EXPECT_EQ(files::dateiwerte.pla_export_sichtbar, 0);
    // Architecture and start values.
    EXPECT_EQ(files::dateiwerte.wandstaerke, 365);
    EXPECT_EQ(files::dateiwerte.tuerbreite, 1010);
    EXPECT_EQ(files::dateiwerte.fensterbreite, 1260);
    EXPECT_EQ(files::dateiwerte.wand_schraffiert, 1);
    EXPECT_EQ(files::dateiwerte.normschrifthoehen[1], 18000);
    EXPECT_EQ(files::dateiwerte.normschrifthoehen[8], 200000);
    EXPECT_EQ(files::dateiwerte.texteditor_prozentwert, 100);

    // Readers of the dialogs.
    TFreihandOpt fh;
    // A value that is not the default is planted first, so the 10 below can only come from the
    // reader and not from the initial state of the struct.
    fh.ueberstand_relativ = 99;
    ASSERT_TRUE(ini_freihandlinien_lesen(fh));
    EXPECT_EQ(fh.ueberstand_relativ, 10);
    EXPECT_EQ(fh.auslenkung, 8);
    EXPECT_EQ(fh.faktor, 3);
    EXPECT_TRUE(fh.beschleunigt);
    TImportOpt im;
    ASSERT_TRUE(ini_importanpassung_lesen(im));
    EXPECT_EQ(im.einheitindex, 0);
    EXPECT_EQ(im.einheitfaktor, 1000);
    EXPECT_EQ(files::dateiwerte.importfilter, 1);
    // Each field starts opposite to its expected default (2 against 0, false against true). A
    // reader that left a field untouched would be noticed.
    TEbeneAktivierenOpt ea{2, false, false};
    ASSERT_TRUE(ini_ebene_aktivieren_lesen(ea));
    EXPECT_EQ(ea.objekttransfer, 0);
    EXPECT_TRUE(ea.anpassen);
    EXPECT_TRUE(ea.kopieren);

    // Reading creates no settings file; the first exit does.
    EXPECT_FALSE(QFile::exists(ini()));
    einstellungen_speichern();
    EXPECT_TRUE(QFile::exists(ini()));
    // Compared with the undo depth in force, not with a fixed number, so a new default for it does
    // not break this test.
    EXPECT_EQ(wert("Undoschritte", "Anzahl"), QString::number(pw.undotiefe));
}

// Full round trip: set values, write them, take a copy, clear all state, load, compare. A new
// setting belongs in three places here: a value that differs from its default, the writing step,
// and a comparison at the end. With the default value the test would pass even if the key were
// never written.
TEST_F(Einstellungsdatei, GeschriebenUndGelesenGibtJedenWert)
{
    // Written on a system with a decimal comma, read on one with a point.
    platform::dezimaltrennzeichen_erzwingen(',');
    // The two drawings must exist on disk, because loading drops recent files it can't find.
    // Without them the comparison of letzte_dateien would fail.
    leere_datei("a.drz");
    leere_datei("b.drz");

    TProjektopt p;
    p.blattbreite = 594;
    p.blatthoehe = 420;
    p.einheit = einheit_feet;
    p.einheitenname = "ft";
    p.faktor = einheitenfaktor_von(einheit_feet);
    p.massstab = 50;
    ASSERT_TRUE(ini_projektoptionen_schreiben(p));
    ASSERT_TRUE(ini_aktiver_drucker_schreiben("PDF-Drucker"));

    // Each pen gets its own width and colour, so an index shifted by one shows up. Even the
    // largest colour, 24 * 0x010203 = 0x183048, has no carry between its bytes. Pen 0 keeps its
    // width, since StiftBreite0 is written but not read back and a changed value would spoil the
    // array comparison.
    for (int i = 1; i <= 24; ++i) {
        pw.stiftbreiten[size_t(i)] = 1234 * i;
        pw.stiftfarben[size_t(i)] = TColor(0x010203 * i);
    }
    pw.stiftfarben[0] = 0x123456;
    // The 24 is the highest pen number, not the array length of 25. The false says that these are
    // not the standard pens and comes back as normstifte 0.
    ASSERT_TRUE(ini_stiftbreiten_schreiben(pw.stiftbreiten, 24, false, pw.stiftfarben));

    TVermassOpt v;
    v.nachkommastellen = 2;
    // A negative value on purpose: the sign has to survive the way through the text file.
    v.masstext_automatisch = -1;
    v.masslinienueberstand = 1.414f;
    v.masslinienstift = 7;
    v.masshilfslinienstift = 8;
    v.masslinienstil = 3;
    v.masshilfslinienlaenge = 3.25f;
    v.masshilfslinienueberstand = 0.5f;
    v.begrenzungsgroesse = 2.75f;
    v.begrenzungsstift = 9;
    v.winkelsymbolgroesse = 12.5;
    v.texthoehe = 5.0f;
    v.toleranzhoehe = 1.8f;
    v.schriftname = "Liberation Sans";
    v.farbe_editierte_masszahl = 0x00FF00;
    v.editierte_masszahl_drucken = true;
    v.texthoehe_massstabsabhaengig = true;
    // Two fields feed one target. After loading, pw.masslinienabstand is expected to be 8.5, the
    // value of mlabstand, and not this 7, so the two must differ for the precedence to show.
    v.masslinienabstand = 7;
    v.textlage = 2;
    // 0xA5 is 1010 0101 in binary. Read from the lowest bit it gives 1, 0, 1, 0, 0, 1, 0, 1, which
    // is the order of the eight expectations from einheit_anzeigen to begrenzung_gefuellt further
    // down.
    v.schalter = 0xA5;
    // 5 is 101 in binary: plus-minus sign on, toleranz_nicht_hochstellen off, circa sign on, as
    // checked after loading.
    v.toleranzschalter = 5;
    // The tolerances are texts. Their comma has to come back unchanged although the reading side
    // runs with a decimal point.
    v.toleranz_oben = "+0,1";
    v.toleranz_unten = "-0,2";
    v.mlabstand = 8.5;
    v.begrenzungsart = 2;
    v.kotengroesse = 6;
    pw.auch_beim_messen = 1;
    pw.messtexthoehe = 20;
    pw.vortext_aktiv = 1;
    pw.nachtext_aktiv = 1;
    pw.vortext = "ca.";
    pw.nachtext = "cm";
    ASSERT_TRUE(ini_vermassung_schreiben(v));

    // Program end: every program-wide setting away from its default.
    pw.fangen_buttons = {1, 0, 1, 0, 1, 0, 1, 0, 1};
    pw.sichtbar_buttons = {0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0};
    pw.standard_schriftname = "DejaVu Sans";
    pw.standard_texthoehe = "5";
    files::dateiwerte.zeilenbreite = "120";
    files::dateiwerte.zeilenabstand = "110";
    files::dateiwerte.absatzformat = "2";
    files::dateiwerte.editorzoom = 7;
    files::dateiwerte.textfarbe1 = 255;
    files::dateiwerte.textfarbe2 = 65280;
    pw.oeffnungshoehe = 1250.5;
    pw.putzstaerke = 1.5f;
    pw.umfang_angeben = 1;
    pw.mit_putzabzug = 1;
    pw.blatt_fix = 1;
    pw.flaechen_in_hintergrund = 1;
    pw.vieleck_definition = 2;
    pw.gefuelltes_vieleck_definition = 1;
    pw.hilfslinienstil = 3;
    pw.hilfslinien_verschiebbar = 0;
    pw.hilfslinienfarbe = 255;
    pw.hilfslinienteilung = 33.5f;
    pw.hilfslinienwinkel = 30;
    pw.hilfslinienabstand = 2.5;
    pw.konstruktionsabstand = 3.5;
    pw.konstruktionswinkel = 60;
    pw.konstruktionsteilung = 25;
    pw.abrundungsradius = 7.5;
    pw.fasenlaenge = 2.25;
    files::dateiwerte.blinkmodus = 1;
    files::dateiwerte.blinkfarbe = 255;
    pw.eigenschaften_uebernehmen = 1;
    pw.aktueller_stift = 7;
    files::dateiwerte.wandstift = 4;
    files::dateiwerte.tuerstift = 5;
    files::dateiwerte.fensterstift = 6;
    pw.freihandstift = 2;
    pw.freihand_glaetten = 1;
    files::dateiwerte.nischenstift = 7;
    files::dateiwerte.nischenstil = 2;
    files::dateiwerte.wandstil = 3;
    files::dateiwerte.bruestungsstift = 8;
    files::dateiwerte.tuerbogenstift = 9;
    pw.hinweisstil = 4;
    pw.hinweisstift = 10;
    pw.hinweispfeil = 2;
    files::dateiwerte.tuerstil = 5;
    files::dateiwerte.fensterstil = 6;
    files::dateiwerte.wandhintergrundfarbe = 0x808080;
    files::dateiwerte.wandhintergrund = 1;
    pw.letzte_dateien = {pfad("a.drz"), pfad("b.drz"), {}, {}, {}, {}};
    pw.koordinatenanzeige = 2;
    pw.groessenangaben = 0;
    pw.fadenkreuz_gross = 0;
    pw.referenzpunkt_anzeigen = 0;
    pw.nullpunkt_sichtbar = 0;
    pw.blattrand = 0;
    pw.heftrand_links = 1;
    pw.blattdarstellung = 0;
    pw.rasterabstand_x = 12.5;
    pw.rasterabstand_y = 7.25;
    pw.rasterwinkel = 30;
    files::dateiwerte.raster_massstabsabhaengig = 1;
    pw.winkelraster = 1;
    pw.winkelschritt = 22.5f;
    pw.winkelraster_immer = 1;
    pw.orthogonal = 1;
    pw.laengenraster = 1;
    pw.fangen_aktiv = 0;
    pw.fangradius = 9;
    pw.fangen_afap = 0;
    pw.fangen_sfap = 0;
    pw.fangen_sfsp = 0;
    pw.auswahl_aktive_unterebene = 0;
    pw.auswahl_sichtbare_unterebenen = 0;
    pw.auswahl_sichtbare_ebenen = 1;
    pw.ebene_beim_anklicken_aktivieren = 0;
    pw.auswahlgrenzen_ausnahme = 1;
    pw.sichtbar_editierte_bemassung = 0;
    pw.sichtbar_symbole = 0;
    pw.sichtbar_platzhalter = 1;
    pw.linienfarbe = 0x0000FF;
    pw.flaechenfarbe = 0x00FFFF;
    files::dateiwerte.updates_automatisch = 0;
    pw.zeichnungsordner = "/daten/zeichnungen/";
    files::dateiwerte.importordner = "/daten/import";
    files::dateiwerte.bitmapordner = "/daten/bilder";
    files::dateiwerte.symbolordner = "/daten/symbole/";
    pw.texturordner = "/daten/texturen/";
    // Only the entries 1 to 5 are filled; index 0 stays as it is. The comparison later covers the
    // whole arrays, including that untouched entry.
    for (int i = 1; i <= 5; ++i) {
        files::dateiwerte.bibliotheksordner[size_t(i)] = QStringLiteral("/bib/%1").arg(i);
        files::dateiwerte.texturbibliotheksordner[size_t(i)] = QStringLiteral("/tex/%1").arg(i);
    }
    files::dateiwerte.makroquellordner = "/makros";
    pw.autostartmakro = "/makros/start.mak";
    files::dateiwerte.importfilter = 3;
    pw.inaktive_ebenen_grau = 1;
    pw.inaktive_unterebenen_grau = 1;
    files::dateiwerte.wandstaerke = 240;
    files::dateiwerte.tuerbreite = 885;
    files::dateiwerte.fensterbreite = 1135;
    files::dateiwerte.wand_schraffiert = 0;
    pw.druck_ohne_hilfslinien = 1;
    files::dateiwerte.druckmethode = 2;
    files::dateiwerte.druck_segmentgroesse = 2;
    pw.texturgrenze = 0;
    files::dateiwerte.pdf_optimieren = 1;
    ASSERT_TRUE(ini_drucken_schreiben());
    einstellungen_speichern();

    TImportOpt im{2, 25.4};
    ASSERT_TRUE(ini_importanpassung_schreiben(im));
    // In order: relative overhang 12.5, absolute overhang 4, deflections 6, factor 2.5, relative
    // on, accelerated off. The two overhangs differ so that the choice between them can be checked
    // after loading.
    TFreihandOpt fh{12.5, 4, 6, 2.5, true, false};
    ASSERT_TRUE(ini_freihandlinien_schreiben(fh));
    TEbeneAktivierenOpt ea{2, false, true};
    ASSERT_TRUE(ini_ebene_aktivieren_schreiben(ea));
    // "Speichern", "PLA-Export", "Clipboard", "Darstellung" and "Mehrfachlinien" are prepared by hand.
    {
        platform::TIniDatei d(ini());
        d.schreiben_text("Speichern", "Automatisch speichern", "0");
        d.schreiben_text("Speichern", "Alle", "300000");
        d.schreiben_text("Speichern", "bei Programmende", "2");
        d.schreiben_text("Speichern", "Autosavepfad", "/sicher");
        d.schreiben_text("PLA-Export", "aktiv", "1");
        d.schreiben_text("Clipboard", "Clipboardexport", "2");
        d.schreiben_text("Darstellung", "Fadenkreuz", "1");
        d.schreiben_text("Darstellung", "Objekte", "0");
        d.schreiben_text("Darstellung", "Markierung", "1");
        d.schreiben_text("Darstellung", "optimiert", "1");
        // Just three of six distances are given, with a decimal comma. They replace the first
        // three; the other three keep their defaults, so the expected list is 0, 12.5, 25, 150.2,
        // 250, 300.
        d.schreiben_text("Mehrfachlinien", "Abstand", "0;12,5;25;");
        d.schreiben_text("Mehrfachlinien", "Stil", "2;2;3;3;4;4;");
        d.schreiben_text("Mehrfachlinien", "Farbe", "255;0;0;0;0;65280;");
        d.schreiben_text("Mehrfachlinien", "darstellen", "1;0;1;0;1;0;");
    }
    // Both copies must be taken before the reset below, which clears the originals. What was
    // written by hand into the file is not in them, so those sections are compared with literals
    // instead.
    const model::Tprogrammwerte soll = pw;
    const files::Tdateiwerte soll_datei = files::dateiwerte;

    // Plays the next program start: the state in memory is gone and only the file remains. The
    // separator is set after the reset, so that the point is in force for the reading.
    platform::alle_zustaende_zuruecksetzen();
    platform::dezimaltrennzeichen_erzwingen('.');
    ASSERT_TRUE(einstellungen_laden());
    EXPECT_TRUE(meldungen.empty());

// The macros compare a loaded field with the copy taken before the reset and add the field name to
// the failure text. They are undefined again after the list, since they only make sense with soll
// and soll_datei in scope.
#define GLEICH(feld) EXPECT_EQ(pw.feld, soll.feld) << #feld
#define GLEICH_DATEI(feld) EXPECT_EQ(files::dateiwerte.feld, soll_datei.feld) << #feld
    EXPECT_EQ(pw.blattbreite, 594);
    EXPECT_EQ(pw.blatthoehe, 420);
    EXPECT_EQ(pw.einheit, einheit_feet);
    EXPECT_EQ(pw.einheitenname, "ft");
    EXPECT_DOUBLE_EQ(pw.einheitenfaktor, 1 / 304.8); // 15 significant digits in the file
    EXPECT_EQ(pw.massstab, 50);
    EXPECT_EQ(pw.aktiver_drucker, "PDF-Drucker");
    EXPECT_EQ(files::dateiwerte.normstifte, 0);
    GLEICH(stiftbreiten);
    GLEICH(stiftfarben);
    // Dimension style into the current settings.
    const auto& b = pw.bemassungseinstellungen;
    EXPECT_EQ(b.nachkommastellen, 2);
    EXPECT_EQ(files::dateiwerte.masstext_automatisch, -1);
    EXPECT_EQ(b.masslinienueberstand, 1.414f);
    EXPECT_EQ(b.stift_masslinie, 7);
    EXPECT_EQ(b.stift_hilfslinie, 8);
    EXPECT_EQ(b.masslinienstil, 3);
    EXPECT_EQ(b.hilfslinienlaenge, 3.25f);
    EXPECT_EQ(b.hilfslinienueberstand, 0.5f);
    EXPECT_EQ(b.begrenzungsgroesse, 2.75f);
    EXPECT_EQ(b.stift_begrenzung, 9);
    EXPECT_EQ(pw.winkelsymbolgroesse, 12.5);
    EXPECT_EQ(b.texthoehe, 5.0f);
    EXPECT_EQ(b.toleranzhoehe, 1.8f);
    EXPECT_EQ(b.schriftname, "Liberation Sans");
    EXPECT_EQ(pw.farbe_editierte_masszahl, 0x00FF00u);
    EXPECT_EQ(pw.editierte_masszahl_drucken, 1);
    EXPECT_EQ(pw.texthoehen_massstabsabhaengig, 1);
    EXPECT_EQ(b.textlage, 2);
    EXPECT_EQ(b.einheit_anzeigen, 1);
    EXPECT_EQ(b.englisch_dezimal, 0);
    EXPECT_EQ(b.zeichen_r, 1);
    EXPECT_EQ(b.zeichen_d, 0);
    EXPECT_EQ(b.zeichen_durchmesser, 0);
    EXPECT_EQ(b.gradzeichen, 1);
    EXPECT_EQ(b.zeichen_m, 0);
    EXPECT_EQ(b.begrenzung_gefuellt, 1);
    EXPECT_EQ(b.zeichen_plusminus, 1);
    EXPECT_EQ(b.toleranz_nicht_hochstellen, 0);
    EXPECT_EQ(b.zeichen_circa, 1);
    EXPECT_EQ(b.toleranz_oben, "+0,1");
    EXPECT_EQ(b.toleranz_unten, "-0,2");
    // 8.5 comes from mlabstand; the 7 in masslinienabstand has lost against it.
    EXPECT_EQ(pw.masslinienabstand, 8.5);
    EXPECT_EQ(b.begrenzungsart, 2);
    EXPECT_EQ(b.symbolgroesse, 6);
    // The opposite direction: the single flags in the settings are packed into one number again
    // and must give the bit pattern that was stored.
    EXPECT_EQ(vermassung_aus_einstellungen().schalter, 0xA5);
    GLEICH(auch_beim_messen);
    GLEICH(messtexthoehe);
    GLEICH(vortext_aktiv);
    GLEICH(nachtext_aktiv);
    GLEICH(vortext);
    GLEICH(nachtext);
    // Program end values.
    GLEICH(fangen_buttons);
    GLEICH(sichtbar_buttons);
    GLEICH(standard_schriftname);
    GLEICH(standard_texthoehe);
    GLEICH_DATEI(zeilenbreite);
    GLEICH_DATEI(zeilenabstand);
    GLEICH_DATEI(absatzformat);
    GLEICH_DATEI(editorzoom);
    GLEICH_DATEI(textfarbe1);
    GLEICH_DATEI(textfarbe2);
    GLEICH(oeffnungshoehe);
    GLEICH(putzstaerke);
    GLEICH(umfang_angeben);
    GLEICH(mit_putzabzug);
    GLEICH(blatt_fix);
    GLEICH(flaechen_in_hintergrund);
    GLEICH(vieleck_definition);
    GLEICH(gefuelltes_vieleck_definition);
    GLEICH(hilfslinienstil);
    GLEICH(hilfslinien_verschiebbar);
    GLEICH(hilfslinienfarbe);
    GLEICH(hilfslinienteilung);
    GLEICH(hilfslinienwinkel);
    // The distances are kept as their fields show them (single precision):
    // the shown numbers come back, in the unit and scale read.
    const double gezeigt = soll.einheitenfaktor * soll.massstab;
    EXPECT_NEAR(pw.hilfslinienabstand * model::anzeigefaktor(), soll.hilfslinienabstand * gezeigt, 1e-6);
    EXPECT_NEAR(pw.konstruktionsabstand * model::anzeigefaktor(), soll.konstruktionsabstand * gezeigt, 1e-6);
    GLEICH(konstruktionswinkel);
    GLEICH(konstruktionsteilung);
    GLEICH(abrundungsradius);
    GLEICH(fasenlaenge);
    GLEICH_DATEI(blinkmodus);
    GLEICH_DATEI(blinkfarbe);
    GLEICH(eigenschaften_uebernehmen);
    GLEICH(aktueller_stift);
    GLEICH_DATEI(wandstift);
    GLEICH_DATEI(tuerstift);
    GLEICH_DATEI(fensterstift);
    GLEICH(freihandstift);
    GLEICH(freihand_glaetten);
    GLEICH_DATEI(nischenstift);
    GLEICH_DATEI(nischenstil);
    GLEICH_DATEI(wandstil);
    GLEICH_DATEI(bruestungsstift);
    GLEICH_DATEI(tuerbogenstift);
    GLEICH(hinweisstil);
    GLEICH(hinweisstift);
    GLEICH(hinweispfeil);
    GLEICH_DATEI(tuerstil);
    GLEICH_DATEI(fensterstil);
    GLEICH_DATEI(wandhintergrundfarbe);
    GLEICH_DATEI(wandhintergrund);
    GLEICH(letzte_dateien);
    // The checked list and the list in pw have to agree after loading, here because both drawings
    // exist.
    EXPECT_EQ(files::dateiwerte.dateiliste_geprueft, soll.letzte_dateien);
    GLEICH(koordinatenanzeige);
    GLEICH(groessenangaben);
    GLEICH(fadenkreuz_gross);
    GLEICH(referenzpunkt_anzeigen);
    GLEICH(nullpunkt_sichtbar);
    GLEICH(blattrand);
    GLEICH(heftrand_links);
    GLEICH(blattdarstellung);
    GLEICH(rasterabstand_x);
    GLEICH(rasterabstand_y);
    GLEICH(rasterwinkel);
    GLEICH_DATEI(raster_massstabsabhaengig);
    GLEICH(winkelraster);
    GLEICH(winkelschritt);
    GLEICH(winkelraster_immer);
    EXPECT_EQ(pw.orthogonal, 0); // ortho mode is not kept from one run to the next
    GLEICH(laengenraster);
    GLEICH(fangen_aktiv);
    GLEICH(fangradius);
    GLEICH(fangen_afap);
    GLEICH(fangen_sfap);
    GLEICH(fangen_sfsp);
    GLEICH(auswahl_aktive_unterebene);
    GLEICH(auswahl_sichtbare_unterebenen);
    GLEICH(auswahl_sichtbare_ebenen);
    GLEICH(ebene_beim_anklicken_aktivieren);
    GLEICH(auswahlgrenzen_ausnahme);
    GLEICH(sichtbar_editierte_bemassung);
    GLEICH(sichtbar_symbole);
    GLEICH(sichtbar_platzhalter);
    GLEICH(linienfarbe);
    GLEICH(flaechenfarbe);
    GLEICH_DATEI(updates_automatisch);
    GLEICH(zeichnungsordner);
    GLEICH_DATEI(importordner);
    GLEICH_DATEI(bitmapordner);
    GLEICH_DATEI(symbolordner);
    GLEICH(texturordner);
    GLEICH_DATEI(bibliotheksordner);
    GLEICH_DATEI(texturbibliotheksordner);
    GLEICH_DATEI(makroquellordner);
    GLEICH(autostartmakro);
    GLEICH(inaktive_ebenen_grau);
    GLEICH(inaktive_unterebenen_grau);
    GLEICH_DATEI(wandstaerke);
    GLEICH_DATEI(tuerbreite);
    GLEICH_DATEI(fensterbreite);
    GLEICH_DATEI(wand_schraffiert);
    GLEICH(druck_ohne_hilfslinien);
    GLEICH_DATEI(druckmethode);
    GLEICH_DATEI(druck_segmentgroesse);
    GLEICH(texturgrenze);
    GLEICH_DATEI(pdf_optimieren);
#undef GLEICH
#undef GLEICH_DATEI
    EXPECT_EQ(files::dateiwerte.autosave_aktiv, 0);
    EXPECT_EQ(files::dateiwerte.autosave_intervall, 300000);
    EXPECT_EQ(einstellungen.speicheroptionen.bei_programmende, 2);
    EXPECT_EQ(pw.beenden_speichermodus, 2);
    // With relative switched on, pw takes the relative overhang of 12.5 and not the absolute 4.
    // The struct read further down still holds both numbers.
    EXPECT_EQ(pw.freihand_ueberstand, 12.5);
    EXPECT_EQ(pw.freihand_ueberstand_relativ, 1);
    EXPECT_EQ(pw.freihand_beschleunigt, 0);
    EXPECT_EQ(einstellungen.speicheroptionen.autosave_pfad, "/sicher");
    EXPECT_EQ(files::dateiwerte.pla_export_sichtbar, 1);
    EXPECT_EQ(files::dateiwerte.clipboardexport, 2);
    EXPECT_EQ(pw.fadenkreuzmodus, 1);
    EXPECT_EQ(pw.vorschaumodus, 0);
    EXPECT_EQ(pw.markierungsmodus, 1);
    EXPECT_EQ(pw.bildaufbau_optimiert, 1);
    EXPECT_EQ(pw.mehrfachlinien_abstand, (std::array<double, 6>{0, 12.5, 25, 150.2, 250, 300}));
    EXPECT_EQ(pw.mehrfachlinien_stil, (std::array<uint8_t, 6>{2, 2, 3, 3, 4, 4}));
    EXPECT_EQ(pw.mehrfachlinien_farbe, (std::array<int32_t, 6>{255, 0, 0, 0, 0, 65280}));
    EXPECT_EQ(pw.mehrfachlinien_darstellen, (std::array<bool, 6>{true, false, true, false, true, false}));

    TImportOpt im2;
    ASSERT_TRUE(ini_importanpassung_lesen(im2));
    EXPECT_EQ(im2.einheitindex, 2);
    EXPECT_EQ(im2.einheitfaktor, 25.4);
    EXPECT_EQ(files::dateiwerte.importfilter, 3);
    TFreihandOpt fh2;
    ASSERT_TRUE(ini_freihandlinien_lesen(fh2));
    EXPECT_EQ(fh2.ueberstand_relativ, 12.5);
    EXPECT_EQ(fh2.ueberstand_absolut, 4);
    EXPECT_EQ(fh2.auslenkung, 6);
    EXPECT_EQ(fh2.faktor, 2.5);
    EXPECT_TRUE(fh2.relativ);
    EXPECT_FALSE(fh2.beschleunigt);
    TEbeneAktivierenOpt ea2;
    ASSERT_TRUE(ini_ebene_aktivieren_lesen(ea2));
    EXPECT_EQ(ea2.objekttransfer, 2);
    EXPECT_FALSE(ea2.anpassen);
    EXPECT_TRUE(ea2.kopieren);
}

// Checks the text in the file itself. A round trip can't find an error that the writer and the
// reader share, such as a wrong key or a wrong scale, but existing files would then no longer be
// understood.
TEST_F(Einstellungsdatei, WerteImDateiformat)
{
    platform::dezimaltrennzeichen_erzwingen(',');
    pw.stiftbreiten[3] = 3500;
    pw.stiftfarben[1] = 33023;
    ASSERT_TRUE(ini_stiftbreiten_schreiben(pw.stiftbreiten, 24, true, pw.stiftfarben));
    // 3500 / 10000 = 0.35, written with the comma that is in force.
    EXPECT_EQ(wert("Stiftbreiten", "StiftBreite3"), "0,35");
    EXPECT_EQ(wert("Stiftbreiten", "StiftBreite0"), "0"); // written, never read
    EXPECT_EQ(wert("Stiftbreiten", "StiftFarbe1"), "33023");
    EXPECT_EQ(wert("Stiftbreiten", "Normbreite"), "1");

    TVermassOpt v;
    ASSERT_TRUE(ini_vermassung_schreiben(v));
    // The single precision 1.414 is widened to double and written with 15 significant digits,
    // which makes its rounding error visible. A value such as 1.5 is exact in binary and stays
    // short.
    EXPECT_EQ(wert("Vermassung", "MaßlinienbegrenzungenGröße:"), "1,41400003433228");
    EXPECT_EQ(wert("Vermassung", "MaßlinienÜberstand:"), "1,5");
    EXPECT_EQ(wert("Vermassung", "&architektengerechte Darstellung"), "4");

    files::dateiwerte.wandstaerke = 240;
    files::dateiwerte.tuerbreite = 1015;
    architektureinstellungen_speichern();
    // Wall thickness and door width are kept ten times as large as in the file: 240 becomes 24,
    // and 1015 becomes 101,5. The reader multiplies by ten again, so 90 in the file gives 900.
    EXPECT_EQ(wert("Architektur", "Wand"), "24");
    EXPECT_EQ(wert("Architektur", "Tür"), "101,5");

    // The correct spellings are written.
    files::dateiwerte.nischenstift = 7;
    pw.freihand_glaetten = 1;
    std::array<uint8_t, 11> knoepfe{};
    // The call writes two sections: the buttons passed in, under the given name, and the section
    // "Stifte" from the shared state. That is why the pen values set just above are found in the
    // file afterwards. The array has 11 entries, so the last key is Button10.
    ASSERT_TRUE(ini_buttons_stifte_schreiben("SichtbarButtons", knoepfe));
    EXPECT_EQ(wert("Stifte", "Nischenstift"), "7");
    EXPECT_EQ(wert("Stifte", QStringLiteral("Freihandglätten")), "1");
    EXPECT_EQ(wert("Stifte", "Nischentift"), "<fehlt>");
    EXPECT_EQ(wert("SichtbarButtons", "Button10"), "0");

    // A note style of 90 or more keeps the stored value.
    pw.hinweisstil = 95;
    // 95 is held back and the key still reads 0. Then 12 is written, and the following 90, the
    // lowest value that is held back, leaves this 12 in place.
    ini_buttons_stifte_schreiben("SichtbarButtons", knoepfe);
    EXPECT_EQ(wert("Stifte", "Hinweisstil"), "0");
    pw.hinweisstil = 12;
    ini_buttons_stifte_schreiben("SichtbarButtons", knoepfe);
    pw.hinweisstil = 90;
    ini_buttons_stifte_schreiben("SichtbarButtons", knoepfe);
    EXPECT_EQ(wert("Stifte", "Hinweisstil"), "12");

    // Exit writes "Orthogonal" as 0 and the sections that are never read back.
    pw.orthogonal = 1;
    pw.undotiefe = 100;
    pw.mauszoom = 1;
    einstellungen_speichern();
    EXPECT_EQ(wert("Zeichenhilfen", "Orthogonal"), "0");
    EXPECT_EQ(wert("Undoschritte", "Anzahl"), "100");
    EXPECT_EQ(wert("Zoom", "Mausrad"), "1");
    EXPECT_EQ(wert("Skalierungs-Maßstab oder Blattformat einstellen", "Importfilter"), "1");
}

// One file with many kinds of damage. Each bad value must lead to its own fallback without a
// message, and the good values next to it must still be read.
TEST_F(Einstellungsdatei, MuellGibtVorgabenUndBehaeltDenRest)
{
    // The umlauts are single bytes as in Latin-1, where 0xF6 is the o umlaut. The sheet height of
    // 297 expected below shows that such a key is found.
    QByteArray datei =
        "[Projektoptionen]\r\nvarBlattformatBreite:=abc\r\nvarBlattformatH\xF6he:=297\r\nEinheitenname=ft\r\nEinheit=12\r\n"
        "Faktor=0,0032786\r\nMa\xDF" "stab=x\r\nBlatt fix=ja\r\nVieleck Definition=2\r\n"
        "[Stiftbreiten]\r\nNormbreite=wahr\r\nStiftBreite1=0.2\r\nStiftBreite3=0,35\r\nStiftBreite4=dick\r\nStiftFarbe2=rot\r\n"
        "StiftFarbe12=gruen\r\nStiftFarbe13=$FF\r\n"
        "[Stifte]\r\nZeichenstift=99\r\nWandstift=-4\r\nFreihandglaetten=1\r\nNischentift=6\r\nNischenstift=7\r\nTuerstift=0x08\r\n"
        "[Vermassung]\r\nmlabstand=xx\r\nkotengroesse=7\r\nMasslinienabstand=yy\r\nT\xE4xth\xF6he:=unlesbar\r\n"
        "Texth\xF6he:=4,5\r\nmtp=hoch\r\nFensterhoehe=1,2,3\r\nPutz=\r\nMa\xDFlinienStift:=40\r\n"
        "[Texteinstellungen]\r\nDefFontName=\r\nFarbe1=zz\r\nFarbe2=255\r\nEditorzoom=groß\r\nZeilenbreite=200\r\n"
        "[Zeichenhilfen]\r\nFangaktiv=ja\r\nFangradius=0x10\r\nRasterabstand=\r\nYRasterabstand=2.5\r\nSchrittweite=1.000,5\r\n"
        "[Werkzeugeinstellungen]\r\nBlinkmodus=2\r\nAbrundungsradius:=-\r\nFasen\xE4nge:=3\r\n"
        "[Speichern]\r\nAlle=\r\nbei Programmende=nie\r\n"
        "[Drucken]\r\nSegmente=5\r\nFunktion=2\r\n"
        "[Mehrfachlinien]\r\nStil=1;x;\r\nStift=2;2;2;2;2;2;\r\nAbstand=0;1.000,5;\r\n"
        "[Architektur]\r\nWand=abc\r\nT\xFCr=90\r\n"
        "[Skalierungs-Ma\xDF" "stab oder Blattformat einstellen]\r\nImport-EinheitIndex=4\r\nImport-EinheitFaktor=q\r\n"
        "\x01\x02\xFF\xFE m\xFCll ohne Gleichheitszeichen\r\n=nur Wert\r\n[kaputt\r\n";
    ini_schreiben(datei);
    ASSERT_TRUE(einstellungen_laden());
    EXPECT_TRUE(meldungen.empty());

    EXPECT_EQ(pw.blattbreite, 390);          // not a number: default
    EXPECT_EQ(pw.blatthoehe, 297);           // kept
    EXPECT_EQ(pw.einheit, 3);                // code 12: metres, whatever the name says
    EXPECT_EQ(pw.einheitenname, "m");
    EXPECT_EQ(pw.einheitenfaktor, 0.001);
    EXPECT_EQ(pw.massstab, 100);
    EXPECT_EQ(pw.blatt_fix, 0);              // a word in a bool key: default
    EXPECT_EQ(pw.vieleck_definition, 2);
    EXPECT_EQ(files::dateiwerte.normstifte, 1);
    // 0.2 with a point and 0,35 with a comma stand in the same section and both are read, giving
    // 2000 and 3500. The separator of the system does not decide which files can be read.
    EXPECT_EQ(pw.stiftbreiten[1], 2000);
    EXPECT_EQ(pw.stiftbreiten[3], 3500);
    EXPECT_EQ(pw.stiftbreiten[4], 5000);
    EXPECT_EQ(pw.stiftfarben[2], 0u);
    EXPECT_EQ(pw.stiftfarben[12], 8421504u);
    // Whole numbers may be hexadecimal: $FF gives 255 here, and 0x08 and 0x10 give pen 8 and snap
    // radius 16 below.
    EXPECT_EQ(pw.stiftfarben[13], 255u);
    EXPECT_EQ(pw.aktueller_stift, 3);        // no pen 99
    // Pen numbers outside the pen table fall back to the default rather than to the nearest pen:
    // -4 here, 99 above and 40 for the dimension line all end at 3.
    EXPECT_EQ(files::dateiwerte.wandstift, 3);
    EXPECT_EQ(files::dateiwerte.tuerstift, 8);
    EXPECT_EQ(pw.freihand_glaetten, 1);      // the old spelling is read too
    EXPECT_EQ(files::dateiwerte.nischenstift, 7);           // the correct spelling wins
    EXPECT_EQ(pw.masslinienabstand, 10);
    EXPECT_EQ(pw.bemassungseinstellungen.symbolgroesse, 7); // read after the broken "mlabstand"
    EXPECT_EQ(pw.bemassungseinstellungen.texthoehe, 4.5f);
    EXPECT_EQ(pw.bemassungseinstellungen.textlage, 0);
    EXPECT_EQ(pw.bemassungseinstellungen.stift_masslinie, 3);
    // 1,2,3 has two separators and is no number as a whole. The reader does not settle for the
    // leading 1,2 but takes the default.
    EXPECT_EQ(pw.oeffnungshoehe, 1000);
    EXPECT_EQ(pw.putzstaerke, 0.0f);          // an empty float is 0
    EXPECT_EQ(pw.standard_schriftname, "Arial");
    EXPECT_EQ(files::dateiwerte.zeilenbreite, "200");
    EXPECT_EQ(files::dateiwerte.textfarbe1, 0u);            // one broken colour clears both
    EXPECT_EQ(files::dateiwerte.textfarbe2, 0u);
    EXPECT_EQ(files::dateiwerte.editorzoom, 5);
    EXPECT_EQ(pw.fangen_aktiv, 1);
    EXPECT_EQ(pw.fangradius, 16);
    // An empty distance gives 0, like the empty plaster value above. An empty whole number behaves
    // differently: "Alle=" keeps its default of 600000.
    EXPECT_EQ(pw.rasterabstand_x, 0);
    EXPECT_EQ(pw.rasterabstand_y, 2.5);
    // 1.000,5 with a thousands separator is not accepted as a number, so the step stays at 15.
    EXPECT_EQ(pw.winkelschritt, 15);
    EXPECT_EQ(files::dateiwerte.blinkmodus, 1);
    EXPECT_EQ(pw.abrundungsradius, 5);
    EXPECT_EQ(files::dateiwerte.autosave_intervall, 600000);
    EXPECT_EQ(einstellungen.speicheroptionen.bei_programmende, 1);
    // A segment size of 5 is refused and becomes 1, while the 2 for the print method in the same
    // section is kept.
    EXPECT_EQ(files::dateiwerte.druck_segmentgroesse, 1);
    EXPECT_EQ(files::dateiwerte.druckmethode, 2);
    // One unreadable entry discards the whole list, including the valid 1 before it. The distances
    // below show the same with 1.000,5. A list that is merely short is treated differently: its
    // entries are taken and the rest is filled from the defaults.
    EXPECT_EQ(pw.mehrfachlinien_stil, (std::array<uint8_t, 6>{1, 1, 2, 3, 4, 5}));
    EXPECT_EQ(pw.mehrfachlinien_stift, (std::array<uint8_t, 6>{2, 2, 2, 2, 2, 2}));
    EXPECT_EQ(pw.mehrfachlinien_abstand, (std::array<double, 6>{0, 50, 100, 150.2, 250, 300}));
    EXPECT_EQ(files::dateiwerte.wandstaerke, 365);
    EXPECT_EQ(files::dateiwerte.tuerbreite, 900);
    TImportOpt im;
    ASSERT_TRUE(ini_importanpassung_lesen(im));
    // Index 4 would be a readable number, but it stands beside an unreadable factor; the result is
    // the default pair of 0 and 1000.
    EXPECT_EQ(im.einheitindex, 0);
    EXPECT_EQ(im.einheitfaktor, 1000);

    // Writing keeps the foreign lines.
    einstellungen_speichern();
    // The file is read as raw bytes, because a line without an equals sign has no key to ask for.
    // The search includes the line end, so the line must have survived as it was.
    QFile f(ini());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().contains("\x01\x02\xFF\xFE m\xFCll ohne Gleichheitszeichen\r\n"));
}

TEST_F(Einstellungsdatei, Einheitencodes)
{
    // The first three fields go into the file as text, the last three are expected after loading.
    // In the metre rows the stored name and factor are ignored: code 3 with 0.0001 still gives
    // 0.001. In the other rows the stored factor is kept, even where it is less exact than the
    // built-in one.
    struct {
        const char* code;
        const char* name;
        const char* faktor;
        int einheit;
        const char* name_aus;
        double faktor_aus;
    } faelle[] = {
        {"5", "in", "0.03937", 5, "in", 0.03937},            // an old inexact factor stays as stored
        {"6", "ft", "0,0032786", 6, "ft", 0.0032786},
        {"8", "mls", "0.0000005399568", 8, "mls", 0.0000005399568},
        {"264", "mls", "6.21371192237334E-7", 8, "mls", 6.21371192237334E-7}, // low eight bits: 8
        {"0", "mm", "1", 3, "m", 0.001},
        {"-1", "mm", "1", 3, "m", 0.001},
        {"9", "x", "1", 3, "m", 0.001},
        {"3", "m", "0.0001", 3, "m", 0.001},
        {"1", "mm", "0", 3, "m", 0.001},                     // no factor: metres
    };
    for (const auto& f : faelle) {
        platform::alle_zustaende_zuruecksetzen();
        // The state and the file are both cleared for each row, so no key or value of the previous
        // row can take part in the next result.
        QFile::remove(ini());
        platform::TIniDatei d(ini());
        d.schreiben_text("Projektoptionen", "Einheit", f.code);
        d.schreiben_text("Projektoptionen", "Einheitenname", f.name);
        d.schreiben_text("Projektoptionen", "Faktor", f.faktor);
        ASSERT_TRUE(einstellungen_laden());
        EXPECT_EQ(pw.einheit, f.einheit) << f.code;
        EXPECT_EQ(pw.einheitenname, QString::fromLatin1(f.name_aus)) << f.code;
        EXPECT_DOUBLE_EQ(pw.einheitenfaktor, f.faktor_aus) << f.code;
    }
}

TEST_F(Einstellungsdatei, LetzteDateienNurWennVorhanden)
{
    // 2.drz and 4.drz are left out on purpose. The keys count from 0 and the drawings from 1, so
    // Datei1 and Datei3 point to missing files. The remaining four move up without gaps in their
    // old order, and the two free places at the end are empty.
    for (const char* n : {"1.drz", "3.drz", "5.drz", "6.drz"}) leere_datei(QString::fromLatin1(n));
    platform::TIniDatei d(ini());
    for (int i = 0; i < 6; ++i)
        d.schreiben_text("Dateien", QStringLiteral("Datei%1").arg(i), pfad(QStringLiteral("%1.drz").arg(i + 1)));
    ASSERT_TRUE(einstellungen_laden());
    EXPECT_EQ(files::dateiwerte.dateiliste_geprueft,
              (std::array<QString, 6>{pfad("1.drz"), pfad("3.drz"), pfad("5.drz"), pfad("6.drz"), {}, {}}));
}

TEST_F(Einstellungsdatei, NischenstiftUndFreihandglaettenBeiderSchreibweisen)
{
    // The rows cover only the correct spelling, only the old one, both together, and neither. In
    // the third row the correct spelling wins with 8 and 0, although the old keys say 6 and 1; a 0
    // under the correct key is a real value and does not let the old key through.
    struct {
        const char* inhalt;
        int nische;
        int glaetten;
    } faelle[] = {
        {"[Stifte]\r\nNischenstift=7\r\n", 7, 0},
        {"[Stifte]\r\nNischentift=6\r\nFreihandglaetten=1\r\n", 6, 1},
        {"[Stifte]\r\nNischentift=6\r\nNischenstift=8\r\nFreihandglaetten=1\r\nFreihandgl\xE4tten=0\r\n", 8, 0},
        {"", 3, 0},
    };
    for (const auto& f : faelle) {
        platform::alle_zustaende_zuruecksetzen();
        // The helper replaces the whole content, so the file need not be removed between the rows.
        ini_schreiben(f.inhalt);
        std::array<int32_t, 25> b{};
        std::array<TColor, 25> c{};
        uint8_t norm = 0;
        // Widths, colours and the standard pen flag come back through the arguments, but niche pen
        // and smoothing go straight into the shared state. The checks therefore look there and not
        // at the local arrays.
        ASSERT_TRUE(ini_stifte_lesen(b, 24, norm, c));
        EXPECT_EQ(files::dateiwerte.nischenstift, f.nische) << f.inhalt;
        EXPECT_EQ(pw.freihand_glaetten, f.glaetten) << f.inhalt;
    }
}

TEST_F(Einstellungsdatei, StartwerteUeberschreibenGespeichertenStilNicht)
{
    // The text height, terminator size and filled terminators stored as the
    // default dimension style survive the start.
    TVermassOpt v;
    // 5 and 3 differ from the defaults 3.5 and 1.414, so a start that put its own values over the
    // stored style would be noticed.
    v.texthoehe = 5;
    v.begrenzungsgroesse = 3;
    // Only the highest of the eight bits is set, the one for filled terminators.
    v.schalter = 0x80;
    ASSERT_TRUE(ini_vermassung_schreiben(v));
    starteinstellungen_laden();
    EXPECT_EQ(pw.bemassungseinstellungen.texthoehe, 5.0f);
    EXPECT_EQ(pw.bemassungseinstellungen.begrenzungsgroesse, 3.0f);
    EXPECT_EQ(pw.bemassungseinstellungen.begrenzung_gefuellt, 1);
    EXPECT_EQ(files::dateiwerte.masslinien_stiftnummer, 0.35);
}

TEST_F(Einstellungsdatei, BlattInDerMitteDesZeichenraums)
{
    platform::TIniDatei d(ini());
    d.schreiben_text("Projektoptionen", "varBlattformatBreite:", "297");
    d.schreiben_text("Projektoptionen", QStringLiteral("varBlattformatHöhe:"), "210");
    // The size of the drawing space must be set before loading, because the position of the sheet
    // is worked out from it during the load. Width and height differ here, so mixing up the two
    // axes would show.
    pw.weltbreite = 10000;
    pw.welthoehe = 7000;
    ASSERT_TRUE(einstellungen_laden());
    // (10000 - 297) / 2 is 4851.5 and is rounded to 4852. In y, (7000 - 210) / 2 gives 3395
    // without a remainder.
    EXPECT_EQ(pw.blatt_x, 4852);
    EXPECT_EQ(pw.blatt_y, 3395);
    EXPECT_EQ(pw.nullpunkt_x, 4872);
    // Again counted from the far edge: 3395 + 210 - 20 = 3585.
    EXPECT_EQ(pw.nullpunkt_y, 3585);
}

TEST_F(Einstellungsdatei, OhneDateinamenFehlerUndProgrammende)
{
    // An empty name means that no settings file is set. Readers and writers then report failure
    // through their return value, unlike the case of a named file that does not exist, where
    // loading succeeds with defaults.
    ini_dateiname_ersetzen(QString());
    TProjektopt p;
    EXPECT_FALSE(ini_projektoptionen_lesen(p));
    EXPECT_FALSE(ini_projektoptionen_schreiben(p));
    TSpeicherOptionen s;
    EXPECT_FALSE(ini_speichern_lesen(s));
    EXPECT_FALSE(speicheroptionen_laden());
    // Four failed section calls and the loading of the save options have left just one message.
    // The complete load below adds only one more, although it covers many sections.
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_EQ(meldungen[0].text, "Ein interner Fehler ist aufgetreten: INI-Datei-Name nicht gesetzt!");
    EXPECT_EQ(meldungen[0].art, platform::Meldungsart::fehler);
    EXPECT_FALSE(einstellungen_laden());
    EXPECT_EQ(meldungen.size(), 2u);
    einstellungen_speichern(); // writes nothing, shows nothing
    EXPECT_EQ(meldungen.size(), 2u);
    // Makes sure that the writers did not create a file under some other name in the test folder.
    EXPECT_TRUE(QDir(ordner.path()).entryList(QDir::Files).isEmpty());
}

TEST_F(Einstellungsdatei, EbeneAktivierenWirdGespeichert)
{
    // The 1 and the first false differ from the reader's defaults of 0 and true, so they have to
    // come from the file.
    TEbeneAktivierenOpt ea{1, false, true};
    ASSERT_TRUE(ini_ebene_aktivieren_schreiben(ea));
    TEbeneAktivierenOpt zurueck;
    ASSERT_TRUE(ini_ebene_aktivieren_lesen(zurueck));
    EXPECT_EQ(zurueck.objekttransfer, 1);
    EXPECT_FALSE(zurueck.anpassen);
    EXPECT_TRUE(zurueck.kopieren);
}

TEST_F(Einstellungsdatei, NichtSchreibbarerOrtWirdEinmalGemeldet)
{
    // The folder "fehlt" does not exist, so the file can't be created there. The writers must not
    // create the folder themselves, which is checked below.
    ini_dateiname_ersetzen(pfad("fehlt/dralmin.ini"));
    pw.mauszoom = 1;
    einstellungen_speichern(); // many writers, one message
    // The save runs through many sections that all fail for the same reason; the user is told
    // once, and the text must contain the path so that the place can be found.
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_TRUE(meldungen[0].text.contains(QStringLiteral("fehlt")));
    EXPECT_FALSE(QFile::exists(pfad("fehlt")));
    ASSERT_TRUE(einstellungen_laden()); // and the readers give the defaults
    EXPECT_EQ(pw.blattbreite, 390);
}
