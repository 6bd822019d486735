// String table, the registry key and the program's own paths.

#include "platform/programmpfade.h"
#include "platform/registry.h"
#include "platform/stringtabelle.h"
#include "platform/system.h"
#include "testumgebung.h"

#include <QDir>
#include <QFile>

namespace {

// Checks the platform services behind the main window: string table, system texts, registry
// values, the ini path, the clean-up of temporary files and file sizes. The registry tests work on
// a registry.ini below the test's own path, because SetUp swaps that file in once the base fixture
// stands and TearDown ends the swap before the base goes down. Tests that need the program folder
// or the configuration folder replace it themselves before they ask for a path derived from it.
// The expected values are compared with files the tests have written through schreiben.
class FensterDienste : public Testumgebung {
protected:
    void SetUp() override
    {
        Testumgebung::SetUp();
        platform::registry_datei_ersetzen(pfad("registry.ini"));
    }
    void TearDown() override
    {
        platform::registry_datei_ersetzen(QString());
        Testumgebung::TearDown();
    }
    // The ASSERT leaves this helper, not the calling test, so a failed open shows up as a failure
    // while the test runs on. The one-byte default is enough for tests that ask about existence;
    // size tests pass their own bytes.
    void schreiben(const QString& name, const QByteArray& inhalt = "x")
    {
        QFile f(name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The file is closed when f goes out of scope, so the bytes are on disk before the caller
        // looks at the size.
        f.write(inhalt);
    }
};

TEST_F(FensterDienste, StringtabelleKenntTexteUndLiefertLeerFuerUnbekannte)
{
    EXPECT_EQ(platform::stringtabelle(60000), QStringLiteral("Wollen Sie die aktuelle Zeichnung jetzt speichern?"));
    EXPECT_EQ(platform::stringtabelle(60077), QStringLiteral("  Zeichnung öffnen... "));
    EXPECT_EQ(platform::stringtabelle(65000), QStringLiteral("Entf"));
    // An unknown id gives an empty text instead of an error, whether it falls between known ids
    // like 60002, below them like 0, or above them like 99999.
    EXPECT_TRUE(platform::stringtabelle(60002).isEmpty());
    EXPECT_TRUE(platform::stringtabelle(0).isEmpty());
    EXPECT_TRUE(platform::stringtabelle(99999).isEmpty());
}

TEST_F(FensterDienste, SystemtexteWerdenAusDerTabelleGeladen)
{
    // Checked before loading, so the texts found below must come from the call and not from an
    // earlier fill.
    EXPECT_TRUE(platform::systemtexte().ebene_vorsilbe.isEmpty());
    platform::systemtexte_laden();
    const auto& t = platform::systemtexte();
    EXPECT_EQ(t.ebene_vorsilbe, QStringLiteral("Ebene "));
    EXPECT_EQ(t.unterebene_vorsilbe, QStringLiteral("Unterebene "));
    EXPECT_EQ(t.loeschfrage_ende, QStringLiteral(" wirklich löschen?"));
    EXPECT_EQ(t.meldung_datei_fehlt, QStringLiteral("Eine angegebene Datei existiert nicht oder ein Pfad ist fehlerhaft."));
    EXPECT_EQ(t.meldung_programmende, QStringLiteral("Das Programm wird beendet!"));
    EXPECT_EQ(t.fortschritt_speichern, QStringLiteral("  Zeichnung speichern... "));
    EXPECT_FALSE(t.fenstertitel.isEmpty());
    EXPECT_EQ(t.fenstertitel_neu, t.fenstertitel);
}

TEST_F(FensterDienste, RegistryLiestVorgabenUndSchreibtWerteZurueck)
{
    EXPECT_EQ(platform::registry_lesen("Schraffur", "Kennzahl", "999999"), QStringLiteral("999999"));
    // Asked after a read that fell back on its default: reading a missing value must not create
    // it.
    EXPECT_FALSE(platform::registry_wert_vorhanden("Schraffur", "Kennzahl"));
    platform::registry_schreiben("Schraffur", "Kennzahl", "12345678");
    platform::registry_wahrheitswert_schreiben("Fenster", "Maximal", true);
    platform::registry_schreiben("Fenster", "Left", "1,5");
    EXPECT_EQ(platform::registry_lesen("Schraffur", "Kennzahl", "999999"), QStringLiteral("12345678"));
    EXPECT_TRUE(platform::registry_wahrheitswert_lesen("Fenster", "Maximal", false));
    // The comma has to survive the trip through the file as plain text, neither split into a list
    // nor turned into a decimal point.
    EXPECT_EQ(platform::registry_lesen("Fenster", "Left", "0"), QStringLiteral("1,5"));
    // Names are case-sensitive, as the constants in the code are.
    EXPECT_EQ(platform::registry_lesen("fenster", "maximal", "x"), QStringLiteral("x"));
    // The text abc is no truth value, so the caller's default decides. Both defaults are tried,
    // since one alone would also pass if the text counted as a fixed true or false.
    platform::registry_schreiben("Fenster", "Top", "abc");
    EXPECT_TRUE(platform::registry_wahrheitswert_lesen("Fenster", "Top", true));
    EXPECT_FALSE(platform::registry_wahrheitswert_lesen("Fenster", "Top", false));
    EXPECT_TRUE(QFile::exists(pfad("registry.ini")));
}

TEST_F(FensterDienste, IniDateiLiegtImKonfigurationsordner)
{
    platform::konfigurationsordner_ersetzen(pfad("konfiguration"));
    EXPECT_EQ(platform::ini_dateiname(), pfad("konfiguration/dralmin.ini"));
}

TEST_F(FensterDienste, TemporaereDateienNurEigeneUndMitLetzterEndung)
{
    // The program lies in a folder whose name holds a dot: the names must be
    // taken from the file name, never cut at the folder's dot.
    const QString ordner = pfad("Plan.alt");
    ASSERT_TRUE(QDir().mkpath(ordner));
    platform::programmordner_ersetzen(ordner);
    // Asked after the folder was replaced, so the names built from it below lie in Plan.alt.
    const QString prog = platform::programmdatei();
    schreiben(prog + ".bkp");
    schreiben(prog + "_1.png");
    schreiben(pfad("Plan_1.png"));        // what a cut at the first dot would hit
    // It shares the ending with the program's own backup but not the name, so a clean-up by ending
    // alone would delete it.
    schreiben(ordner + "/fremd.bkp");
    schreiben(ordner + "/zeichnung.drz");
    platform::temporaere_dateien_loeschen();
    EXPECT_FALSE(QFile::exists(prog + ".bkp"));
    EXPECT_FALSE(QFile::exists(prog + "_1.png"));
    EXPECT_TRUE(QFile::exists(pfad("Plan_1.png")));
    EXPECT_TRUE(QFile::exists(ordner + "/fremd.bkp"));
    EXPECT_TRUE(QFile::exists(ordner + "/zeichnung.drz"));
    // Nothing there: silent.
    platform::temporaere_dateien_loeschen();
    EXPECT_TRUE(meldungen.empty());
    // Cuts "/Plan.alt" off again, which leaves the folder above it as program folder.
    platform::programmordner_ersetzen(ordner.left(ordner.lastIndexOf('/')));
}

TEST_F(FensterDienste, DateigroesseVonDateiOrdnerMusterUndFehlendem)
{
    // Two different sizes tell which file an answer belongs to.
    schreiben(pfad("a.dsc"), QByteArray(17, 'a'));
    schreiben(pfad("b.dsc"), QByteArray(5, 'b'));
    ASSERT_TRUE(QDir().mkpath(pfad("unter")));
    EXPECT_EQ(platform::dateigroesse_ermitteln(pfad("a.dsc")), 17);
    // An existing folder counts as 0, while a missing name gives -1; callers can tell the two
    // apart.
    EXPECT_EQ(platform::dateigroesse_ermitteln(pfad("unter")), 0);
    // The pattern fits both files. The answer is the 17 of a.dsc, not the sum of 22, so a pattern
    // yields the size of one match.
    EXPECT_EQ(platform::dateigroesse_ermitteln(pfad("*.dsc")), 17);
    EXPECT_EQ(platform::dateigroesse_ermitteln(pfad("b.*")), 5);
    EXPECT_EQ(platform::dateigroesse_ermitteln(pfad("fehlt.dsc")), -1);
    EXPECT_EQ(platform::dateigroesse_ermitteln(pfad("*.xyz")), -1);
    EXPECT_EQ(platform::dateigroesse_ermitteln(QString()), -1);
}

} // namespace
