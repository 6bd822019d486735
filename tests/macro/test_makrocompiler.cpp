/*
 * Checks a macro's way from source text to token list and onto disk: lines are scanned into tokens
 * and colour spans, whole texts are compiled with progress calls, and token lists and sources are
 * saved and read back. Files are written under the fixture's folder, and the expected tokens,
 * bytes and messages are spelled out by hand in the tests. The failure cases fill the target list
 * or text first, or put old files in place, and then check that the failed call left them as they
 * were. File searching and the digit for a text style are tested at the end.
 */
#include "makrotest.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "macro/makrocompiler.h"
#include "platform/oberflaeche.h"

using makro::Tfarbart;
using makro::Tfarbspanne;

using Makrocompiler = Testumgebung;

// A span is start, length and kind, counted in characters. In "10 20 add % Summe" the keyword
// starts at 6 and is 3 long, and the comment runs from the % at 10 to the end, 7 characters. Inner
// parentheses belong to the literal, so only the outer pair gets the bracket colour.
TEST_F(Makrocompiler, ScannedLinesGetTheirColourSpans)
{
    // Words are bold only when this lookup text holds them whole: "addieren" and "ADDX" stay plain
    // although both begin with a keyword.
    const QString kette = makro::befehlskette_bilden();
    const Tfarbart F = Tfarbart::fett, K = Tfarbart::klammer, L = Tfarbart::literal, C = Tfarbart::kommentar;
    const struct {
        const char* zeile;
        QVector<Tfarbspanne> spannen;
    } faelle[] = {
        {"10 20 add % Summe", {{6, 3, F}, {10, 7, C}}},
        {"(Hallo Welt) SHOW", {{0, 1, K}, {1, 10, L}, {11, 1, K}, {13, 4, F}}},
        {"(a (b) c)x", {{0, 1, K}, {1, 7, L}, {8, 1, K}}},
        {"(abc def", {{0, 1, K}, {1, 7, L}}},
        {"()", {{0, 1, K}, {1, 1, K}}},
        {"x%y z(1)", {{1, 7, C}}},
        {"%", {{0, 1, C}}},
        {"\tDUP\tADDX", {{1, 3, F}}},
        {"addieren undo", {{9, 4, F}}},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(makro::zeile_scannen(QString::fromUtf8(f.zeile), kette).spannen, f.spannen) << f.zeile;
    // Without the lookup text no word is bold, and the tokens stay the same.
    EXPECT_EQ(makro::zeile_scannen("1 DUP", QString()).spannen, QVector<Tfarbspanne>{});
    EXPECT_EQ(makro::zeile_scannen("1 DUP", kette).tokens, (QStringList{"1", "DUP"}));
}

TEST_F(Makrocompiler, CompilingShowsItsProgressAtMostOncePerTwentyLines)
{
    // Each line holds its own index, so a token's text tells which line it came from.
    const auto zeilen = [](int n) {
        QStringList z;
        for (int i = 0; i < n; ++i) z << QString::number(i);
        return z.join("\r\n");
    };
    QStringList texte;
    const QStringList tokens = makro::quelltext_kompilieren(zeilen(45), [&](const QString& t) { texte << t; });
    // 45 lines give 45 tokens, and the two "#" end marks make 47; the last four therefore start at
    // index 43.
    EXPECT_EQ(tokens.size(), 47);
    EXPECT_EQ(tokens.mid(43), (QStringList{"43", "44", "#", "#"}));
    // Line 21 of 45 is 48 %, line 42 is 95 %; the last call clears the panel.
    EXPECT_EQ(texte, (QStringList{" Compiliere Quelltext: 48%", " Compiliere Quelltext: 95%", QString()}));
    texte.clear();
    makro::quelltext_kompilieren(zeilen(20), [&](const QString& t) { texte << t; });
    // Twenty lines are too few for a percentage, so the only call is the one with the empty text.
    EXPECT_EQ(texte, QStringList{QString()});
    // Even an empty source gets both end marks.
    EXPECT_EQ(makro::quelltext_kompilieren(QString()), (QStringList{"#", "#"}));
    // A lone CR and a lone LF each end a line, and a blank line adds no token.
    EXPECT_EQ(makro::quelltext_kompilieren("1\r2\n\n3"), (QStringList{"1", "2", "3", "#", "#"}));
}

// On disk each token is one CRLF line with one byte per character: ü is FC, € is 80. The comment
// "%x" is gone after compiling and leaves no bytes.
TEST_F(Makrocompiler, TokenListFilesRoundTripByteForByte)
{
    const QStringList tokens = makro::quelltext_kompilieren("(Grüße aus Köln) SHOW\n1,5 € %x\n(a (b) c)");
    const QString datei = pfad("Gruss.MAK");
    ASSERT_TRUE(makro::tokenliste_speichern(datei, tokens));
    QFile f(datei);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    // The letters e and a after an escape are written as \x65 and \x61, because C++ would
    // otherwise read them as further hex digits of that escape.
    EXPECT_EQ(bytes, QByteArray("\x24\x40\xA7Gr\xFC\xDF\x65 aus K\xF6ln\r\nSHOW\r\n1,5\r\n\x80\r\n"
                                "\x24\x40\xA7\x61 (b) c\r\n#\r\n#\r\n"));
    // The old entry shows that loading replaces the list and does not append to it.
    QStringList gelesen = {"alt"};
    EXPECT_EQ(makro::tokenliste_laden(datei, gelesen), makro::Tladefehler::keiner);
    EXPECT_EQ(gelesen, tokens);
    // A line is a token as it stands, blanks and an empty line included.
    QStringList roh;
    // The last "#" has no line end and still counts as a token.
    makro::tokenliste_laden(datei_schreiben("roh.MAK", " a b \r\n\r\nc\n#\r\n#"), roh);
    EXPECT_EQ(roh, (QStringList{" a b ", "", "c", "#", "#"}));
}

// Covers a missing file, a text with a NUL byte, and a folder in place of a file. The byte array
// is given its length of 6, since the NUL would otherwise end it early.
TEST_F(Makrocompiler, UnreadableFilesLeaveTheListAsItWas)
{
    const struct {
        QString datei;
        makro::Tladefehler fehler;
        const char* meldung;
    } faelle[] = {
        {pfad("nichtda.MAK"), makro::Tladefehler::fehlt, "Fehlende Datei: "},
        {datei_schreiben("bin.MAK", QByteArray("1\r\n\0\r\n", 6)), makro::Tladefehler::kein_text, " ist kein Makro"},
        {ordner.path(), makro::Tladefehler::unlesbar, " kann nicht gelesen werden."},
    };
    for (const auto& f : faelle) {
        QStringList tokens = {"bleibt"};
        QString text = QStringLiteral("bleibt");
        EXPECT_EQ(makro::tokenliste_laden(f.datei, tokens), f.fehler);
        EXPECT_EQ(makro::quelle_laden(f.datei, text), f.fehler);
        EXPECT_EQ(tokens, QStringList{"bleibt"});
        EXPECT_EQ(text, QStringLiteral("bleibt"));
        // The path closes the message for a missing file but stands in the middle of the other
        // two, so the expected text is put together in two ways.
        EXPECT_EQ(makro::ladefehler_text(f.fehler, f.datei),
                  f.datei.startsWith(pfad("nichtda"))
                      ? QStringLiteral("Fehlende Datei: ") + f.datei
                      : QStringLiteral("Die Datei ") + f.datei + QString::fromUtf8(f.meldung));
    }
}

// Token lists are read a block at a time within two bounds: a file larger
// than the most tokens at their longest is refused unread, and the read stops
// at the first token beyond the room the caller has. Line ends split across
// blocks count once.
TEST_F(Makrocompiler, TokenListsAreReadInBlocksWithinBounds)
{
    using makro::Tladefehler;
    const QByteArray lang(65535, 'x'); // its CR ends the first block of 64 KiB, the LF begins the next
    const qint64 g = makro::tokenliste_hoechstgroesse;
    const struct {
        const char* fall;
        QByteArray anfang;
        qint64 loch; // NUL bytes, taking no disk
        // The most tokens the caller accepts. "a\r\nb\r\n" fits a room of 2 because the last line
        // end opens no new token; one more "\r\n" is an empty third token and too many.
        qsizetype platz;
        Tladefehler fehler;
        // In "c\n\r\r\nd" the LF ends c, the lone CR ends one empty line and the CRLF another,
        // hence two empty tokens before d.
        QStringList tokens;
    } faelle[] = {
        {"line ends across blocks", lang + "\r\nb\rc\n\r\r\nd", 0, 100, Tladefehler::keiner,
         {QString::fromLatin1(lang), "b", "c", "", "", "d"}},
        {"exactly the room", "a\r\nb\r\n", 0, 2, Tladefehler::keiner, {"a", "b"}},
        {"one token beyond the room", "a\r\nb\r\nc", 0, 2, Tladefehler::zu_viele, {"bleibt"}},
        {"an empty line beyond the room", "a\r\nb\r\n\r\n", 0, 2, Tladefehler::zu_viele, {"bleibt"}},
        {"many lines, a full program's room", QByteArray("x\n").repeated(70000), 0, makro::token_hoechstzahl,
         Tladefehler::zu_viele, {"bleibt"}},
        // At the bound the file is read (and found binary); one byte more is refused by its size.
        {"at the size bound", "a\r\n", g - 3, makro::token_hoechstzahl, Tladefehler::kein_text, {"bleibt"}},
        {"one byte over the size bound", "a\r\n", g - 2, makro::token_hoechstzahl, Tladefehler::zu_gross,
         {"bleibt"}},
    };
    for (const auto& f : faelle) {
        // Three bytes of text and a gap of g - 3 make a file of exactly g bytes; a gap of g - 2
        // goes one over.
        const QString datei = duenne_datei(pfad("liste.MAK"), f.anfang, f.loch, "");
        QStringList tokens = {"bleibt"};
        EXPECT_EQ(makro::tokenliste_laden(datei, tokens, f.platz), f.fehler) << f.fall;
        // Where the room runs out, tokens had already been read, yet the caller's list must not
        // show them.
        EXPECT_EQ(tokens, f.tokens) << f.fall;
    }
    // Both limits appear as figures in the messages, so changing either constant means changing
    // these texts too.
    EXPECT_EQ(makro::ladefehler_text(Tladefehler::zu_gross, "x.MAK"),
              "Die Datei x.MAK ist kein Makro: sie ist größer als die Höchstgröße eines Makros von 268.562.430 Bytes.");
    EXPECT_EQ(makro::ladefehler_text(Tladefehler::zu_viele, "x.MAK"),
              "Die Datei x.MAK ist kein Makro: ein Makro hat höchstens 65535 Einträge.");
    QFile::remove(pfad("liste.MAK"));
}

TEST_F(Makrocompiler, SavingASourceTwiceKeepsThePreviousVersionAsBackup)
{
    const QString datei = pfad("Test.QDQ");
    EXPECT_EQ(makro::sicherungsname(datei), pfad("Test.QDB"));
    ASSERT_TRUE(makro::quelle_speichern(datei, "erste\nFassung ä"));
    // The first save has no earlier version to keep, so no backup may appear.
    EXPECT_FALSE(QFileInfo::exists(pfad("Test.QDB")));
    ASSERT_TRUE(makro::quelle_speichern(datei, "zweite"));
    ASSERT_TRUE(makro::quelle_speichern(datei, "dritte"));
    QString neu, alt;
    EXPECT_EQ(makro::quelle_laden(datei, neu), makro::Tladefehler::keiner);
    EXPECT_EQ(makro::quelle_laden(pfad("Test.QDB"), alt), makro::Tladefehler::keiner);
    EXPECT_EQ(neu, QStringLiteral("dritte"));
    // The third save replaces the backup as well: it now holds "zweite", and the first version is
    // gone.
    EXPECT_EQ(alt, QStringLiteral("zweite"));
    QFile f(pfad("Test.QDB"));
    makro::quelle_speichern(pfad("Crlf.QDQ"), "a\nb ä");
    QFile c(pfad("Crlf.QDQ"));
    ASSERT_TRUE(c.open(QIODevice::ReadOnly));
    // Sources are stored with CRLF line ends and one byte per character, whatever line ends the
    // text had.
    EXPECT_EQ(c.readAll(), QByteArray("a\r\nb \xE4"));
    EXPECT_EQ(makro::autosave_name(ordner.path(), 3), pfad("Source_3_autosave.qdq"));
}

// Only a dot inside the file name starts an extension. The dot in the folder "a.b" is left alone,
// and a leading dot as in ".versteckt" belongs to the name, so .QDB is added.
TEST_F(Makrocompiler, TheBackupNameReplacesTheExtensionOfTheFileName)
{
    const struct {
        const char* datei;
        const char* sicherung;
    } faelle[] = {
        {"/m/Test.QDQ", "/m/Test.QDB"},
        {"/m/a.b/x.qdq", "/m/a.b/x.QDB"},
        {"/m/a.b/x", "/m/a.b/x.QDB"},
        {"/m/Wand.q", "/m/Wand.QDB"},
        {"/m/Source_1_autosave.qdq", "/m/Source_1_autosave.QDB"},
        {"/m/.versteckt", "/m/.versteckt.QDB"},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(makro::sicherungsname(QString::fromUtf8(f.datei)), QString::fromUtf8(f.sicherung)) << f.datei;
}

// The source holds 5 bytes. Under a limit of 1000 its backup fits but the 3000 characters do not,
// so the backup is already renewed when the save fails. Under a limit of 3 the backup fails too,
// and the former one must survive.
TEST_F(Makrocompiler, AFullDiskKeepsTheOldSourceAndItsBackup)
{
    const QString datei = datei_schreiben("Test.QDQ", "alt\r\n");
    datei_schreiben("Test.QDB", "vorher\r\n");
    const QString lang(3000, QLatin1Char('n'));
    const struct {
        const char* was;
        rlim_t grenze;
        QByteArray sicherung;
    } faelle[] = {
        {"the new text does not fit", 1000, "alt\r\n"},
        {"not even the backup fits", 3, "vorher\r\n"},
    };
    for (const auto& f : faelle) {
        // The first case changes the backup, so each round puts the starting state back.
        datei_schreiben("Test.QDB", "vorher\r\n");
        QString grund;
        // Starts as true, so the check below passes only if the save itself returned false.
        bool ok = true;
        {
            // The limit lasts for this block only; beyond it the next round could not write its
            // files.
            Tgroessengrenze voll(f.grenze);
            ok = makro::quelle_speichern(datei, lang, &grund);
        }
        EXPECT_FALSE(ok) << f.was;
        EXPECT_FALSE(grund.isEmpty()) << f.was;
        QFile q(datei), s(pfad("Test.QDB"));
        ASSERT_TRUE(q.open(QIODevice::ReadOnly) && s.open(QIODevice::ReadOnly));
        EXPECT_EQ(q.readAll(), QByteArray("alt\r\n")) << f.was;
        EXPECT_EQ(s.readAll(), f.sicherung) << f.was;
        // Hidden files are listed too, so a half-written temporary file with this name in it would
        // be noticed.
        EXPECT_EQ(QDir(ordner.path()).entryList({"*Test*"}, QDir::Files | QDir::Hidden),
                  (QStringList{"Test.QDB", "Test.QDQ"}))
            << f.was;
    }
}

TEST_F(Makrocompiler, FileSearchIsDepthFirstAndSkipsDotFolders)
{
    QDir(ordner.path()).mkpath("b/tief");
    QDir(ordner.path()).mkpath(".versteckt");
    QDir(ordner.path()).mkpath("a.drs"); // a folder matching the mask is no file
    for (const char* n : {"x.drs", "y.DRS", "b/z.drs", "b/tief/w.drs", ".versteckt/v.drs", "b/kein.txt"})
        datei_schreiben(n, "1");
    // The search appends: the entry already there must stay in front of the four files found.
    QStringList liste = {"vorher"};
    makro::dateien_suchen(ordner.path() + "/*.drs", liste);
    // Names match in any case, as on the system the macros come from.
    ASSERT_EQ(liste.size(), 5) << liste.join(", ").toStdString();
    EXPECT_EQ(liste[0], QStringLiteral("vorher"));
    // The order of two files within one folder is not fixed here, so they are sorted before
    // comparing. The order of folders is: top, then b, then b/tief.
    QStringList oben = liste.mid(1, 2);
    oben.sort();
    EXPECT_EQ(oben, (QStringList{pfad("x.drs"), pfad("y.DRS")}));
    EXPECT_EQ(liste.mid(3), (QStringList{pfad("b/z.drs"), pfad("b/tief/w.drs")}));
}

// Styles 0 to 9 become their digit; 12 and -1, which have no single digit, become '0'.
TEST_F(Makrocompiler, TheTextStyleBecomesOneCharacter)
{
    const std::pair<int, QChar> faelle[] = {{0, '0'}, {7, '7'}, {9, '9'}, {12, '0'}, {-1, '0'}};
    for (const auto& [stil, zeichen] : faelle) EXPECT_EQ(makro::aktivstilchar(stil), zeichen) << stil;
}
