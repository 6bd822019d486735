/*
 * Checks the INI file class against the exact bytes on disk, and the conversion between numbers
 * and text that goes with it. Most file tests write raw bytes, work on them through a TIniDatei
 * and then compare either the values read or the whole file. Writes go to disk at once unless
 * collecting is switched on, in which case they wait for abschliessen. The number tests run
 * without a file and force the decimal separator first, since the result of formatting depends on
 * it.
 */
#include "platform/inicontrol.h"
#include "platform/inidatei.h"
#include "platform/inidatei_zahlen.h"
#include "platform/system.h"
#include "testumgebung.h"

#include <QFile>
#include <cmath>

using platform::TIniDatei;

class IniDatei : public Testumgebung {
protected:
    // The QFile closes when the method returns, so the bytes are on disk before a test opens the
    // file through TIniDatei. The assertion ends only this helper; the calling test goes on.
    void schreiben(const QString& name, const QByteArray& inhalt)
    {
        QFile f(pfad(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(inhalt);
    }
    // A file that cannot be opened gives the same empty array as an empty file.
    QByteArray lesen(const QString& name)
    {
        QFile f(pfad(name));
        if (!f.open(QIODevice::ReadOnly)) return {};
        return f.readAll();
    }
};

TEST_F(IniDatei, LesenOhneRuecksichtAufGrossKleinUndMitUmlauten)
{
    // Windows-1252 bytes: "Maßstab", "Höhe", "Überstand".
    schreiben("a.ini", "; Kommentar\r\n[Projektoptionen]\r\nMa\xDF" "stab = 50 \r\nvarBlattformatH\xF6he:=\"270\"\r\n"
                       "[VERMASSUNG]\r\nMa\xDFlinien\xDC" "berstand:=1,5\r\nmtp=1\r\nmtp=2\r\n"
                       "Zeile ohne Gleichheitszeichen\r\n[leer]\r\n");
    TIniDatei ini(pfad("a.ini"));
    EXPECT_TRUE(ini.vorhanden());
    EXPECT_EQ(ini.lesen_text("projektoptionen", QStringLiteral("MASSSTAB"), "x"), "x"); // ß is not ss
    // The blanks around the key, the "=" and the value are dropped: "Maßstab = 50 " gives "50".
    EXPECT_EQ(ini.lesen_text("projektoptionen", QStringLiteral("MAßSTAB"), "x"), "50");
    // The colon before "=" belongs to the key and must be asked for; the quotes around 270 do not
    // belong to the value.
    EXPECT_EQ(ini.lesen_text("Projektoptionen", QStringLiteral("varBlattformatHÖHE:"), "x"), "270");
    EXPECT_EQ(ini.lesen_text("Vermassung", QStringLiteral("maßlinienüberstand:"), "x"), "1,5");
    EXPECT_EQ(ini.lesen_int("Vermassung", "MTP", 0), 1); // the first of two wins
    EXPECT_EQ(ini.lesen_text("Vermassung", "fehlt", "vorgabe"), "vorgabe");
    EXPECT_EQ(ini.lesen_text("Fehlt", "mtp", "v"), "v");
    // Keys come back in file order as the file spells them, doubles included; the line without "="
    // is left out.
    EXPECT_EQ(ini.schluessel_lesen("vermassung"), QStringList({QStringLiteral("MaßlinienÜberstand:"), "mtp", "mtp"}));
    // A section without keys still counts as present, which the empty key list alone could not
    // tell.
    EXPECT_TRUE(ini.abschnitt_vorhanden("LEER"));
    EXPECT_TRUE(ini.schluessel_lesen("leer").isEmpty());
}

TEST_F(IniDatei, GanzzahlenUndSchalter)
{
    schreiben("b.ini", "[z]\r\na= 42\r\nb=0x10\r\nc=$ff\r\nd=X1A\r\ne=-7\r\nf=ja\r\ng=2\r\nh=0\r\ni=\r\nj=12abc\r\n"
                       "k=99999999999\r\nl=0xFFFFFFFF\r\n");
    TIniDatei ini(pfad("b.ini"));
    EXPECT_EQ(ini.lesen_int("z", "a", -1), 42);
    EXPECT_EQ(ini.lesen_int("z", "b", -1), 16);
    EXPECT_EQ(ini.lesen_int("z", "c", -1), 255);
    EXPECT_EQ(ini.lesen_int("z", "d", -1), 26);
    EXPECT_EQ(ini.lesen_int("z", "e", -1), -7);
    // Text that is no number gives the default. The whole value has to be a number, so "12abc"
    // does not become 12, and 99999999999 is too large for 32 bits.
    EXPECT_EQ(ini.lesen_int("z", "f", -1), -1);
    EXPECT_EQ(ini.lesen_int("z", "i", -1), -1);
    EXPECT_EQ(ini.lesen_int("z", "j", -1), -1);
    EXPECT_EQ(ini.lesen_int("z", "k", -1), -1);
    // The default is 5 here so that -1 can only come from the value: 0xFFFFFFFF fills all 32 bits
    // and reads as -1.
    EXPECT_EQ(ini.lesen_int("z", "l", 5), -1);
    EXPECT_TRUE(ini.lesen_bool("z", "g", false));  // any non-zero number
    EXPECT_FALSE(ini.lesen_bool("z", "h", true));
    EXPECT_TRUE(ini.lesen_bool("z", "f", true));   // a word: the default
    EXPECT_FALSE(ini.lesen_bool("z", "f", false));
    EXPECT_TRUE(ini.lesen_bool("z", "fehlt", true));
}

TEST_F(IniDatei, SchreibenSofortMitCrLfUndCp1252)
{
    const QString p = pfad("neu.ini");
    {
        TIniDatei ini(p);
        // The constructor does not create the file; the first write does.
        EXPECT_FALSE(ini.vorhanden());
        EXPECT_TRUE(ini.schreiben_text(QStringLiteral("Stifte"), QStringLiteral("Freihandglätten"), "1"));
        // Written through at once: a second object sees it.
        TIniDatei zweite(p);
        EXPECT_EQ(zweite.lesen_text("stifte", QStringLiteral("FREIHANDGLÄTTEN"), "0"), "1");
        ini.schreiben_int("Stifte", "Wandstift", -3);
        ini.schreiben_bool("Andere", "an", true);
        ini.schreiben_text("stifte", "wandstift", "4");   // same key, other case: replaced
        ini.schreiben_text("Stifte", "Tuerstift", "5");   // new key at the end of its section
        ini.schreiben_text("Andere", "zeile", "a\r\nb");  // a line break cannot split the file
    }
    // The replaced key keeps the spelling of its first write, "Wandstift". CR and LF each become
    // one blank, hence two between "a" and "b", and an empty line separates the sections.
    EXPECT_EQ(lesen("neu.ini"), QByteArray("[Stifte]\r\nFreihandgl\xE4tten=1\r\nWandstift=4\r\nTuerstift=5\r\n\r\n"
                                           "[Andere]\r\nan=1\r\nzeile=a  b\r\n"));
}

TEST_F(IniDatei, GesammeltGeschriebenErstBeimAbschluss)
{
    schreiben("s.ini", "[A]\r\nx=1\r\n");
    TIniDatei ini(pfad("s.ini"));
    // From here on writes stay in the object until abschliessen, which the unchanged file below
    // confirms.
    ini.sammeln(true);
    ini.schreiben_text("A", "x", "2");
    ini.schreiben_text("B", "y", "3");
    EXPECT_EQ(ini.lesen_text("A", "x", ""), "2"); // the object sees its own writes
    EXPECT_EQ(lesen("s.ini"), QByteArray("[A]\r\nx=1\r\n"));
    EXPECT_TRUE(ini.abschliessen());
    EXPECT_EQ(lesen("s.ini"), QByteArray("[A]\r\nx=2\r\n\r\n[B]\r\ny=3\r\n"));
}

TEST_F(IniDatei, UnbekannteZeilenBleibenErhalten)
{
    schreiben("c.ini", "; von Hand\n[A]\nx=1\n\n# fremd\n[B]\ny=2\n[A]\nx=9\n");
    TIniDatei ini(pfad("c.ini"));
    // With two sections [A] the new key goes into the first one, directly after its last key and
    // before the empty line, so the comment stays with [B].
    ini.schreiben_text("A", "neu", "3");
    ini.schreiben_text("B", "y", "7");
    // The input had bare LF line ends; rewriting turns them all into CR LF, while both comments
    // and the second [A] stay in place.
    EXPECT_EQ(lesen("c.ini"), QByteArray("; von Hand\r\n[A]\r\nx=1\r\nneu=3\r\n\r\n# fremd\r\n[B]\r\ny=7\r\n[A]\r\nx=9\r\n"));
}

TEST_F(IniDatei, LangeWerteWerdenAbgeschnitten)
{
    TIniDatei ini(pfad("d.ini"));
    ini.schreiben_text("A", "lang", QString(3000, QLatin1Char('x')));
    // A fresh object reads the value back, so the limit of 2047 characters holds for what arrives
    // by way of the file.
    EXPECT_EQ(TIniDatei(pfad("d.ini")).lesen_text("A", "lang", "").size(), 2047);
}

TEST_F(IniDatei, NichtSchreibbareDateiMeldetFalsch)
{
    // The folder does not exist and is not created for the write, which then reports false.
    TIniDatei ini(pfad("fehlt/ordner/e.ini"));
    EXPECT_FALSE(ini.schreiben_text("A", "b", "c"));
}

TEST_F(IniDatei, ZahlenMitDemTrennzeichenDesSystems)
{
    // At most 15 significant digits are written. Small values switch to an exponent between 0.0001
    // and 1E-5, large ones at 1E15, while 123456789012345 is still written out. The float 1.414f
    // shows its rounding error once widened to double.
    struct {
        double wert;
        const char* punkt;
    } faelle[] = {
        {1.5, "1.5"}, {0.001, "0.001"}, {100, "100"}, {-2.25, "-2.25"}, {0.0001, "0.0001"}, {1e-5, "1E-5"},
        {1.5e-7, "1.5E-7"}, {1e20, "1E20"}, {123456789012345.0, "123456789012345"}, {1e15, "1E15"},
        {double(1.414f), "1.41400003433228"}, {double(2.5f), "2.5"}, {0, "0"}, {1.0 / 3, "0.333333333333333"},
    };
    for (QChar trenner : {QChar('.'), QChar(',')}) {
        platform::dezimaltrennzeichen_erzwingen(trenner);
        for (const auto& f : faelle) {
            QString erwartet = QString::fromLatin1(f.punkt);
            erwartet.replace(QLatin1Char('.'), trenner);
            EXPECT_EQ(platform::zahl_als_text(f.wert), erwartet) << f.punkt;
            // Read back on either locale.
            const auto zurueck = platform::kommazahl_umwandeln(platform::zahl_als_text(f.wert));
            ASSERT_TRUE(zurueck) << f.punkt;
            // The tolerance is relative because digits after the 15th are lost; for 0 it is 0, so
            // that value must come back exactly.
            EXPECT_NEAR(*zurueck, f.wert, std::fabs(f.wert) * 1e-14) << f.punkt;
        }
    }
}

TEST_F(IniDatei, KommazahlUmwandeln)
{
    for (QChar trenner : {QChar('.'), QChar(',')}) {
        platform::dezimaltrennzeichen_erzwingen(trenner);
        // Either separator is valid, but only once in a number, so thousands separators are
        // rejected. Empty text is 0 while a single blank is invalid, and 1e999 is refused because
        // it exceeds the range of a double.
        struct {
            const char* text;
            bool gueltig;
            double wert;
        } faelle[] = {
            {"2,5", true, 2.5},    {"2.5", true, 2.5},   {"", true, 0},         {" 3 ", true, 3},  {"-1,25", true, -1.25},
            {"+4", true, 4},       {"1e3", true, 1000},  {"1,5E-2", true, 0.015}, {",5", true, 0.5}, {"5,", true, 5},
            {"1.234,5", false, 0}, {"1,234.5", false, 0}, {"abc", false, 0},     {"1,2,3", false, 0}, {" ", false, 0},
            {"inf", false, 0},     {"nan", false, 0},    {"0x10", false, 0},    {"1e", false, 0},  {"1e999", false, 0},
        };
        for (const auto& f : faelle) {
            const auto w = platform::kommazahl_umwandeln(QString::fromLatin1(f.text));
            EXPECT_EQ(bool(w), f.gueltig) << f.text << " " << trenner.toLatin1();
            if (w && f.gueltig) {
                EXPECT_DOUBLE_EQ(*w, f.wert) << f.text;
            }
        }
    }
}

TEST_F(IniDatei, FestkommaText)
{
    // The second argument limits the significant digits, the third sets the decimals. 123456.789
    // is first rounded to seven digits, 123456.8, and then padded to "123456,80". 123456789 has
    // nine digits before the separator and so changes to an exponent. A value that rounds to zero
    // loses its minus sign.
    platform::dezimaltrennzeichen_erzwingen(',');
    EXPECT_EQ(platform::zahl_fest_als_text(1.5, 7, 2), "1,50");
    EXPECT_EQ(platform::zahl_fest_als_text(150.2, 7, 2), "150,20");
    EXPECT_EQ(platform::zahl_fest_als_text(123456.789, 7, 2), "123456,80");
    EXPECT_EQ(platform::zahl_fest_als_text(1.23456789, 7, 3), "1,235");
    EXPECT_EQ(platform::zahl_fest_als_text(-0.001, 7, 2), "0,00");
    EXPECT_EQ(platform::zahl_fest_als_text(7, 7, 0), "7");
    EXPECT_EQ(platform::zahl_fest_als_text(123456789.0, 7, 2), "1,234568E8");
}

TEST_F(IniDatei, VollerDatentraegerLaesstDieAlteDateiGanz)
{
    const QByteArray alt = "[A]\r\nx=1\r\n";
    schreiben("e.ini", alt);
    TIniDatei ini(pfad("e.ini"));
    {
        // The old content has 10 bytes, while the new value alone has 500 characters, far more
        // than the 64 given here. The inner block ends the limit before the file is read back.
        Tgroessengrenze voll(64);
        EXPECT_FALSE(ini.schreiben_text("A", "y", QString(500, QChar('z'))));
    }
    EXPECT_EQ(lesen("e.ini"), alt);
}
