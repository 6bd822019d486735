/*
 * Checks how a hatch definition moves between a TMBSchraffur object, its .DSC text file, the older
 * INI format and the installation code that is part of the file name. The cases put bytes into the
 * fixture's folders, load them, and compare single fields or the bytes written back. Folders and
 * code are global values in pw and the decimal separator is a platform setting, so the fixture
 * sets them before a test body runs. A failed load is expected to leave the previous definition
 * untouched. Further cases cover the code itself: its strict check, its place in the registry and
 * its choice at start-up.
 */
#include "testumgebung.h"

#include <QDir>
#include <QFile>

#include "model/programmwerte.h"
#include "model/schraffurname.h"
#include "platform/inidatei.h"
#include "platform/registry.h"
#include "platform/system.h"
#include "render/schraffurdefinition.h"

using namespace render;
using model::clrschraffurbezeichnung;
using model::pw;

namespace {

// A file that cannot be opened reads as empty. Splitting that at line ends gives a single piece,
// so a check of the line count stops a test before it indexes missing lines.
QByteArray lesen(const QString& pfad)
{
    QFile f(pfad);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

// A failing ASSERT_TRUE leaves only this helper, not the calling test, and it requires the void
// return type. The file is closed when f goes out of scope, so the bytes are on hand for the load
// that follows.
void schreiben(const QString& pfad, const QByteArray& b)
{
    QFile f(pfad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(b);
}

// A complete hatch file: one horizontal line every 1.5 mm in pen 1, a
// crossing direction with two lines, the rest inactive.
const QByteArray beispiel =
    "0\r\n"
    "0;45;90;135;30;60;\r\n"
    "1;0;0;0;0;\r\n1,50;5,00;5,00;5,00;5,00;\r\n0;0;0;0;0;\r\n1;0;0;0;0;\r\n"
    "1;1;0;0;0;\r\n2,00;0,50;5,00;5,00;5,00;\r\n0;2;0;0;0;\r\n2;3;0;0;0;\r\n"
    "0;0;0;0;0;\r\n5,00;5,00;5,00;5,00;5,00;\r\n0;0;0;0;0;\r\n2;2;2;2;2;\r\n"
    "0;0;0;0;0;\r\n5,00;5,00;5,00;5,00;5,00;\r\n0;0;0;0;0;\r\n3;3;3;3;3;\r\n"
    "0;0;0;0;0;\r\n5,00;5,00;5,00;5,00;5,00;\r\n0;0;0;0;0;\r\n3;3;3;3;3;\r\n"
    "0;0;0;0;0;\r\n5,00;5,00;5,00;5,00;5,00;\r\n0;0;0;0;0;\r\n3;3;3;3;3;\r\n";

class Schraffurdateien : public Testumgebung {
protected:
    void SetUp() override
    {
        Testumgebung::SetUp();
        // The writer uses the separator set here. The sample holds values such as "1,50", so with
        // a point the byte comparisons would fail.
        platform::dezimaltrennzeichen_erzwingen(QLatin1Char(','));
        // Both folder values end in a slash because a path is formed by appending the hatch name
        // directly to them.
        pw.schraffurordner = pfad("eigene/");
        pw.standardschraffurordner = pfad("standard/");
        QDir().mkpath(pw.schraffurordner);
        QDir().mkpath(pw.standardschraffurordner);
        pw.schraffurkennzahl = QStringLiteral("12345678");
    }
};

} // namespace

TEST_F(Schraffurdateien, NewInstanceAndResetHaveTheirDefaults)
{
    TMBSchraffur s;
    EXPECT_EQ(s.name, QStringLiteral("<Keine Angaben>"));
    // Directions and lines are counted from 1. A fresh instance has 30 degrees in direction 6,
    // while after zuruecksetzen the sixth angle is saved as 60, so the two starting states are not
    // interchangeable.
    EXPECT_EQ(s.richtungen[6].winkel, 30u);
    EXPECT_EQ(s.richtungen[2].linien[3].abstand, 5.0);
    EXPECT_EQ(s.richtungen[4].linien[1].stift, 0);

    s.zuruecksetzen(QStringLiteral("Beton"));
    ASSERT_TRUE(s.speichern());
    const QByteArray b = lesen(pfad("eigene/Beton()12345678.DSC"));
    const QList<QByteArray> zeilen = b.split('\n');
    // Two head lines plus four lines for each of six directions make 26. The 27th piece is the
    // empty rest after the last line feed.
    ASSERT_EQ(zeilen.size(), 27); // 26 lines, each CR LF ended
    EXPECT_EQ(zeilen[1], "0;45;90;135;30;60;\r");
    EXPECT_EQ(zeilen[3], "5,00;5,00;5,00;5,00;5,00;\r");
    // Direction d starts at index 2 + 4 * (d - 1) with its active flags, followed by distances,
    // styles and pens. The pens of direction 1 are therefore at index 5, those of direction 2 at 9
    // and those of direction 6 at 25.
    EXPECT_EQ(zeilen[5], "0;0;0;0;0;\r");
    EXPECT_EQ(zeilen[9], "1;1;1;1;1;\r");
    EXPECT_EQ(zeilen[13], "2;2;2;2;2;\r");
    EXPECT_EQ(zeilen[17], "3;3;3;3;3;\r");
    EXPECT_EQ(zeilen[25], "3;3;3;3;3;\r");
}

TEST_F(Schraffurdateien, FilesRoundTripByteForByte)
{
    schreiben(pfad("eigene/Ziegel()12345678.DSC"), beispiel);
    TMBSchraffur s;
    ASSERT_TRUE(s.laden(QStringLiteral("Ziegel")));
    EXPECT_EQ(s.name, QStringLiteral("Ziegel"));
    EXPECT_EQ(s.richtungen[1].linien[1].aktiv, 1);
    EXPECT_DOUBLE_EQ(s.richtungen[1].linien[1].abstand, 1.5);
    EXPECT_EQ(s.richtungen[2].linien[2].stil, 2);
    EXPECT_EQ(s.richtungen[2].linien[2].stift, 3);
    EXPECT_DOUBLE_EQ(s.richtungen[2].linien[2].abstand, 0.5);
    EXPECT_EQ(s.als_datei(), beispiel);

    // The name is not part of the contents. Saving under another name must give the same bytes in
    // a differently named file.
    s.name = QStringLiteral("Ziegel2");
    ASSERT_TRUE(s.speichern());
    EXPECT_EQ(lesen(pfad("eigene/Ziegel2()12345678.DSC")), beispiel);
}

TEST_F(Schraffurdateien, DistancesReadWithEitherSeparatorAndAreWrittenWithTheLocales)
{
    QByteArray punkt = beispiel;
    // Only the distances of direction 1 get a point, so the file mixes both separators. Written
    // back, they carry the comma again and match the unchanged sample.
    punkt.replace("1,50;5,00", "1.50;5.00");
    schreiben(pfad("eigene/Punkt()12345678.DSC"), punkt);
    TMBSchraffur s;
    ASSERT_TRUE(s.laden(QStringLiteral("Punkt")));
    EXPECT_DOUBLE_EQ(s.richtungen[1].linien[1].abstand, 1.5);
    EXPECT_EQ(s.als_datei(), beispiel);
}

TEST_F(Schraffurdateien, PathsFollowTheCodeRules)
{
    QByteArray fremd = beispiel;
    // The first character is the scale flag. Setting it to 1 in the copy for the standard folder
    // lets massstab tell which of the two Holz files was loaded.
    fremd[0] = '1';
    schreiben(pfad("standard/Holz()87654321.DSC"), fremd);
    schreiben(pfad("eigene/Holz()12345678.DSC"), beispiel);

    TMBSchraffur s;
    // With the own code: exactly that file, no second code.
    ASSERT_TRUE(s.laden(QStringLiteral("Holz()12345678")));
    EXPECT_EQ(s.massstab, 0);
    EXPECT_EQ(s.name, QStringLiteral("Holz()12345678"));
    // With another installation's code: the standard folder.
    ASSERT_TRUE(s.laden(QStringLiteral("Holz()87654321")));
    EXPECT_EQ(s.massstab, 1);
    // A plain name holding the own code by chance is taken as a name with code.
    EXPECT_FALSE(s.laden(QStringLiteral("Holz12345678")));
    // File names are found in any letter case.
    schreiben(pfad("eigene/kies()12345678.dsc"), beispiel);
    EXPECT_TRUE(s.laden(QStringLiteral("Kies")));
}

TEST_F(Schraffurdateien, SavingCleansTheName)
{
    TMBSchraffur s;
    // The point becomes an underscore, the slash a hyphen and the asterisk an x. The cleaned text
    // also replaces s.name, so later calls must use the new name.
    s.zuruecksetzen(QStringLiteral("Fliesen 1.5/2*3"));
    ASSERT_TRUE(s.speichern());
    EXPECT_EQ(s.name, QStringLiteral("Fliesen 1_5-2x3"));
    EXPECT_TRUE(QFile::exists(pfad("eigene/Fliesen 1_5-2x3()12345678.DSC")));

    s.loeschen(QStringLiteral("Fliesen 1_5-2x3"));
    EXPECT_FALSE(QFile::exists(pfad("eigene/Fliesen 1_5-2x3()12345678.DSC")));
    s.loeschen(QStringLiteral("gibt es nicht")); // no error
}

TEST_F(Schraffurdateien, BrokenFilesGiveTheirMessageAndChangeNothing)
{
    schreiben(pfad("eigene/Gut()12345678.DSC"), beispiel);
    TMBSchraffur s;
    ASSERT_TRUE(s.laden(QStringLiteral("Gut")));
    // This copy is the reference for the failing loads below. They run on the same object s, so a
    // field overwritten before the error was noticed would show up here.
    const TMBSchraffur vorher = s;

    struct Fall {
        const char* name;
        QByteArray inhalt;
        bool meldung;
    };
    // The cut falls in front of the distances of direction 2. That leaves the two head lines, four
    // lines of direction 1 and the active flags of direction 2, seven lines in all.
    QByteArray kurz = beispiel.left(beispiel.indexOf("2,00;0,50"));
    QByteArray keine_zahl = beispiel;
    keine_zahl.replace("2,00;0,50", "2,00;x,50");
    // The last line has 10 characters plus CR LF, 12 bytes. Taking 14 also removes the line end
    // before it, so 25 lines remain and the last one is not terminated.
    QByteArray bruchstueck = beispiel.left(beispiel.size() - 14); // last line missing
    const Fall faelle[] = {
        {"Leer", QByteArray(), false},         // a file of 0 bytes does not load, silently
        {"Kurz", kurz, true},                  // ends after a few lines
        {"KeineZahl", keine_zahl, true},       // a distance that is no number
        {"Bruchstueck", bruchstueck, true},
        {"Muell", QByteArray("\x01\x02\xff\r\nxx", 7), true},
    };
    for (const Fall& f : faelle) {
        schreiben(pfad(QStringLiteral("eigene/%1()12345678.DSC").arg(f.name)), f.inhalt);
        QString fehler;
        EXPECT_FALSE(s.laden(QString::fromLatin1(f.name), &fehler)) << f.name;
        // The return value alone does not tell the cases apart: the empty file fails without a
        // text, the damaged ones must supply one.
        EXPECT_EQ(!fehler.isEmpty(), f.meldung) << f.name;
        if (f.meldung) {
            EXPECT_TRUE(fehler.contains(QStringLiteral("defekt"))) << f.name;
        }
        EXPECT_EQ(s.name, vorher.name) << f.name;
        EXPECT_TRUE(s.gleiche_definition(vorher)) << f.name;
    }
    EXPECT_FALSE(s.laden(QStringLiteral("Fehlt")));
    EXPECT_EQ(s.name, QStringLiteral("Gut"));
}

TEST_F(Schraffurdateien, FirstLineThatIsNoNumberKeepsTheScaleFlag)
{
    QByteArray b = beispiel;
    b[0] = 'x';
    schreiben(pfad("eigene/X()12345678.DSC"), b);
    TMBSchraffur s;
    // The sample's own flag is 0, so starting with 1 shows that the old value was kept. Unlike a
    // bad distance, an unreadable first line does not make the load fail.
    s.massstab = 1;
    ASSERT_TRUE(s.laden(QStringLiteral("X")));
    EXPECT_EQ(s.massstab, 1);
}

TEST_F(Schraffurdateien, NegativeAnglesWrapAndRoundTrip)
{
    QByteArray b = beispiel;
    b.replace("0;45;90;135;30;60;", "-10;45;90;135;30;60;");
    schreiben(pfad("eigene/N()12345678.DSC"), b);
    TMBSchraffur s;
    ASSERT_TRUE(s.laden(QStringLiteral("N")));
    // The angle is held unsigned in 32 bits, so -10 becomes 4294967296 - 10 = 4294967286. Writing
    // has to turn it back into a signed number, or the file would not come out as "-10".
    EXPECT_EQ(s.richtungen[1].winkel, 4294967286u);
    EXPECT_EQ(s.als_datei(), b);
}

TEST_F(Schraffurdateien, OldIniFileIsRead)
{
    platform::TIniDatei ini(pfad("Schraffur.ini"));
    // The names section lists the hatches, and a section of the same name holds the data. Keys
    // left out here, such as the pens of Kacheln, are meant to come from the reader's defaults.
    ini.schreiben_text("Schraffur-Namen", "Windows-Standard 1", "1");
    ini.schreiben_text("Schraffur-Namen", "Kacheln", "1");
    ini.schreiben_int("Kacheln", "Masstab", 1);
    ini.schreiben_text("Kacheln", "Richtung", "0;90;0;0;0;0;");
    ini.schreiben_text("Kacheln", "Aktiv1", "1;0;0;0;0;");
    ini.schreiben_text("Kacheln", "Abstand1", "300,00;5,00;5,00;5,00;5,00;");
    ini.schreiben_text("Windows-Standard 1", "Richtung", "15;0;0;0;0;0;");

    TMBSchraffur s;
    s.inidatei_setzen(pfad("Schraffur.ini"));
    ASSERT_TRUE(s.ini_lesen(QStringLiteral("Kacheln")));
    EXPECT_EQ(s.name, QStringLiteral("Kacheln"));
    EXPECT_EQ(s.massstab, 1);
    EXPECT_EQ(s.richtungen[2].winkel, 90u);
    EXPECT_DOUBLE_EQ(s.richtungen[1].linien[1].abstand, 300.0);
    EXPECT_EQ(s.richtungen[1].linien[1].stift, 1); // default "1;0;0;0;0;"
    EXPECT_DOUBLE_EQ(s.richtungen[2].linien[1].abstand, 1.5); // default list

    // An unknown name is not an error. The reader falls back to "Windows-Standard 1" and takes
    // over that name, so a caller must look at s.name to learn what was read.
    ASSERT_TRUE(s.ini_lesen(QStringLiteral("Unbekannt")));
    EXPECT_EQ(s.name, QStringLiteral("Windows-Standard 1"));
    EXPECT_EQ(s.richtungen[1].winkel, 15u);

    TMBSchraffur leer;
    EXPECT_FALSE(leer.ini_lesen(QStringLiteral("Kacheln"))); // no INI path
}

TEST_F(Schraffurdateien, InstallationCodeIsExactlyEightDigits)
{
    for (const char* gut : {"12345678", "00000000", "99999999"})
        EXPECT_TRUE(schraffurkennzahl_gueltig(QString::fromLatin1(gut))) << gut;
    // Several of these have exactly eight characters, so a length check is not enough. The last
    // one consists of full-width digits, which Unicode counts as digits but which must be refused.
    // It is also why this list is converted from UTF-8.
    for (const char* schlecht : {"", "1234567", "123456789", "1234567a", "../12345", "1234 567", "+1234567",
                                 "１２３４５６７８"})
        EXPECT_FALSE(schraffurkennzahl_gueltig(QString::fromUtf8(schlecht))) << schlecht;

    // A bad code never reaches the registry or a file name.
    EXPECT_FALSE(schraffurkennzahl_setzen(QStringLiteral("../../x")));
    EXPECT_EQ(pw.schraffurkennzahl, QStringLiteral("12345678"));
    EXPECT_FALSE(platform::registry_wert_vorhanden("Schraffur", "Kennzahl"));
    EXPECT_TRUE(schraffurkennzahl_setzen(QStringLiteral("24681357")));
    EXPECT_EQ(platform::registry_lesen("Schraffur", "Kennzahl", ""), QStringLiteral("24681357"));

    // Assigning directly goes around the check in schraffurkennzahl_setzen. Saving and building
    // the path must therefore refuse the code themselves, with a message and an empty path
    // respectively.
    pw.schraffurkennzahl = QStringLiteral("../x");
    TMBSchraffur s;
    s.zuruecksetzen(QStringLiteral("Sand"));
    QString fehler;
    EXPECT_FALSE(s.speichern(&fehler));
    EXPECT_FALSE(fehler.isEmpty());
    EXPECT_TRUE(schraffurdatei_pfad(QStringLiteral("Sand")).isEmpty());
}

TEST_F(Schraffurdateien, StartUpCodeIsReadOrDrawnAfresh)
{
    schraffurkennzahl_einrichten();
    const QString neu = pw.schraffurkennzahl;
    EXPECT_TRUE(schraffurkennzahl_gueltig(neu));
    // A drawn code has no leading zero, so its number has eight digits too.
    EXPECT_GE(neu.toInt(), 10000000);
    EXPECT_EQ(platform::registry_lesen("Schraffur", "Kennzahl", ""), neu);

    // With the value in memory cleared, the same code can only come back from the registry.
    pw.schraffurkennzahl.clear();
    schraffurkennzahl_einrichten(); // kept
    EXPECT_EQ(pw.schraffurkennzahl, neu);

    // "999999" means none; a text that is no number up to 99999999 is drawn anew.
    for (const char* schlecht : {"999999", "123456789", "12345678x", "abcdefgh", "-5", "+123", " 123"}) {
        // Entries such as "-5", "+123" and " 123" would pass a lenient number conversion, but are
        // not made of digits alone. The replacement must be stored as well, or the next start
        // would draw yet another code.
        platform::registry_schreiben("Schraffur", "Kennzahl", QString::fromLatin1(schlecht));
        schraffurkennzahl_einrichten();
        EXPECT_TRUE(schraffurkennzahl_gueltig(pw.schraffurkennzahl)) << schlecht;
        EXPECT_EQ(platform::registry_lesen("Schraffur", "Kennzahl", ""), pw.schraffurkennzahl);
    }
    // Any other number up to 99999999 is the user's code and stays, with the
    // names of the hatch files made with it.
    for (const char* gut : {"12345", "7", "00000042", "99999999"}) {
        platform::registry_schreiben("Schraffur", "Kennzahl", QString::fromLatin1(gut));
        schraffurkennzahl_einrichten();
        // Start-up is more lenient than schraffurkennzahl_gueltig: "12345" and "7" stay although
        // they do not have eight digits. The code is kept as text, since "00000042" turned into a
        // number and back would name different files.
        EXPECT_EQ(pw.schraffurkennzahl, QString::fromLatin1(gut));
        EXPECT_EQ(platform::registry_lesen("Schraffur", "Kennzahl", ""), QString::fromLatin1(gut));
        EXPECT_EQ(schraffurdatei_pfad(QStringLiteral("Meins")),
                  pw.schraffurordner + QStringLiteral("Meins()") + QString::fromLatin1(gut) + QStringLiteral(".DSC"));
    }
}

TEST_F(Schraffurdateien, NameCleaningRule)
{
    // The argument is changed in place. The point of the ".DSC" ending survives, while the one
    // after b becomes an underscore. Backslash and question mark turn into hyphens like the slash.
    QString t = QStringLiteral("a/b.c\\d?e*f.DSC");
    clrschraffurbezeichnung(t);
    EXPECT_EQ(t, QStringLiteral("a-b_c-d-exf.DSC"));
}

TEST_F(Schraffurdateien, CorpusOfBrokenFiles)
{
    // Fixture files: one sound definition and broken ones. Each broken file
    // gives its message and leaves the loaded definition as it was.
    const QDir daten(testdaten("render/dsc"));
    // chopped(4) removes ".DSC" so that the own code can be put in front of the ending. Gut.DSC
    // becomes Gut()12345678.DSC and is then found under the plain name Gut.
    for (const QString& datei : daten.entryList({"*.DSC"}, QDir::Files))
        QFile::copy(daten.filePath(datei), pfad("eigene/" + datei.chopped(4) + "()12345678.DSC"));
    TMBSchraffur s;
    ASSERT_TRUE(s.laden("Gut"));
    const TMBSchraffur vorher = s;
    for (const char* name : {"Leer", "Abgeschnitten", "Keine_Zahl", "Binaer"}) {
        QString fehler;
        EXPECT_FALSE(s.laden(QString::fromLatin1(name), &fehler)) << name;
        EXPECT_EQ(fehler.isEmpty(), QByteArray(name) == "Leer") << name;
        EXPECT_EQ(s.name, QStringLiteral("Gut")) << name;
        EXPECT_TRUE(s.gleiche_definition(vorher)) << name;
    }
}
