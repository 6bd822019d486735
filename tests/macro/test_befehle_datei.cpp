// Text files of a macro and starting programs.

#include "makrotest.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>
#include <iostream>

#include "macro/befehle_datei.h"

namespace {

struct Dialogaufruf {
    bool speichern = false;
    QString titel, ordner, vorschlag, filter, endung;
};

} // namespace

class Dateien : public Makrotest {
protected:
    void SetUp() override
    {
        Makrotest::SetUp();
        verzeichnis = ordner.path() + "/";
        makro::makrowerte.makroverzeichnis = verzeichnis;
        makro::dateianschluesse().dateidialog = [this](bool s, const QString& t, const QString& o, const QString& v,
                                                       const QString& f, const QString& e) {
            aufrufe.push_back({s, t, o, v, f, e});
            return dialogantwort;
        };
    }
    void TearDown() override
    {
        makro::makrodateien_schliessen();
        makro::dateianschluesse().dateidialog = [](bool, const QString&, const QString&, const QString&, const QString&,
                                                   const QString&) { return QString(); };
        Makrotest::TearDown();
    }
    // The macro folder is set by the caller of a run; the fixture's fresh start keeps it.
    QStringList lauf_hier(const QString& quelle)
    {
        makro::makrowerte.makroverzeichnis = verzeichnis;
        return lauf(quelle);
    }
    QByteArray lesen(const QString& name) const
    {
        QFile f(pfad(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(fehlt)");
    }
    // Waits for a file that a started program writes (no timing is measured).
    bool warten_auf(const QString& name) const
    {
        QElapsedTimer t;
        t.start();
        // The scripts write a file of their own and move it into place, so it
        // is whole once it exists.
        while (!QFile::exists(pfad(name)) && t.elapsed() < 120000) QThread::msleep(20);
        return QFile::exists(pfad(name));
    }
    QString skript(const QString& name, const QByteArray& rumpf) const
    {
        // A script started without waiting may outlive the test's folder:
        // it then writes nothing anywhere else.
        const QString p = datei_schreiben(name, "#!/bin/sh\ncd \"$(dirname \"$0\")\" || exit 1\n" + rumpf + "\n");
        QFile::setPermissions(p, QFile::permissions(p) | QFileDevice::ExeOwner | QFileDevice::ExeUser);
        return p;
    }
    QString fehlertext(int code, const QString& t) const { return makro::fehlertext(code, t); }

    QString verzeichnis;
    QString dialogantwort;
    std::vector<Dialogaufruf> aufrufe;
};

TEST_F(Dateien, ReadingSkipsBlankLinesAndLeadingBlanksThenSaysEof)
{
    datei_schreiben("daten.txt", "eins\r\n\r\n  zwei  \r\n\t\x01"
                                 "drei\nvier\rf\xFCnf\r\n\r\n");
    EXPECT_EQ(lauf_hier("daten.txt () 0 FILEOPEN FILEREAD FILEREAD FILEREAD FILEREAD FILEREAD FILEREAD FILEREAD"),
              (QStringList{pfad("daten.txt"), "eins", "zwei  ", "drei", "vier", "fünf", "EOF", "EOF"}));
    EXPECT_TRUE(makro::lesedatei_offen());
    EXPECT_TRUE(meldungen.empty());

    // A character 26 ends the file.
    makro::makrodateien_schliessen();
    datei_schreiben("ende.txt", "a\r\n\x1A"
                                "b\r\n");
    EXPECT_EQ(lauf_hier("ende.txt ( ) 0 FILEOPEN POP FILEREAD FILEREAD"), (QStringList{"a", "EOF"}));
}

// Lines are found across the blocks the file is read in; a line longer than
// the limit is a failed read, "EOF" from then on, and costs no more memory
// than the limit.
TEST_F(Dateien, ReadingFindsLinesAcrossBlocksAndFailsOnAnOverlongLine)
{
    const qsizetype g = makro::lesezeilengrenze;
    const struct {
        const char* fall;
        QByteArray inhalt;
        QList<qsizetype> laengen; // of the lines read; -1 for "EOF"
    } faelle[] = {
        {"CR LF split between two blocks", QByteArray(255, 'x') + "\r\nb\r\n", {255, 1, -1}},
        {"CR LF after a long line", QByteArray(70000, 'x') + "\r\nb", {70000, 1, -1}},
        {"blanks over several blocks", QByteArray(200000, ' ') + "a\n", {1, -1}},
        {"a line at the limit", "a\n" + QByteArray(g, 'x') + "\nb\n", {1, g, 1, -1}},
        {"a line over the limit", "a\n" + QByteArray(g + 1, 'x') + "\nb\n", {1, -1, -1}},
        {"over the limit without a line break", QByteArray(g + 100, 'x'), {-1, -1}},
    };
    for (const auto& f : faelle) {
        makro::makrodateien_schliessen();
        meldungen.clear();
        datei_schreiben("lang.txt", f.inhalt);
        QString quelle = "lang.txt () 0 FILEOPEN POP";
        for (qsizetype k = 0; k < f.laengen.size(); ++k) quelle += " FILEREAD";
        const QStringList s = lauf_hier(quelle);
        ASSERT_EQ(s.size(), f.laengen.size()) << f.fall;
        for (qsizetype k = 0; k < s.size(); ++k) {
            if (f.laengen[k] < 0)
                EXPECT_EQ(s[k], "EOF") << f.fall << " " << k;
            else
                EXPECT_EQ(s[k].size(), f.laengen[k]) << f.fall << " " << k;
        }
        EXPECT_TRUE(meldungen.empty()) << f.fall;
        // The file stays open and closes as always.
        lauf_hier("0 FILECLOSE");
        EXPECT_TRUE(meldungen.empty()) << f.fall;
        EXPECT_FALSE(makro::lesedatei_offen());
    }
}

// Every read makes a new text; a loop over a file of long lines stops at the
// bound of all texts instead of filling memory.
TEST_F(Dateien, ReadingLongLinesInALoopStopsAtTheBoundOfAllTexts)
{
    const qsizetype zeile = makro::textgrenze / 2;
    datei_schreiben("lang.txt", (QByteArray(zeile, 'x') + "\r\n").repeated(40));
    const QStringList s = lauf_hier("lang.txt () 0 FILEOPEN POP 40 { FILEREAD }");
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_EQ(meldungen[0].text, "FILEREAD: Die Texte des Makros würden mehr als 67.108.864 Zeichen belegen.");
    // The macro's own short variables take the room of the last whole line.
    EXPECT_EQ(s.size(), makro::textspeichergrenze / zeile - 1);
    lauf_hier("0 FILECLOSE");
    QFile::remove(pfad("lang.txt"));
}

// The blank, control and NUL bytes skipped before a line count against the
// line limit: behind more of them than the limit the file reads as ended, so
// a line there is never reached and gigabytes of them are not scanned.
TEST_F(Dateien, ReadingCountsTheBytesSkippedBeforeALineAgainstTheLimit)
{
    const qint64 g = makro::lesezeilengrenze;
    const QByteArray leerzeilen = QByteArray("\r\n").repeated(g / 2);
    const struct {
        const char* fall;
        QByteArray anfang;
        qint64 loch; // NUL bytes, taking no disk
        QByteArray ende;
        QStringList gelesen;
    } faelle[] = {
        {"NUL bytes and a line filling the limit", "", g - 1, "a\r\n", {"a", "EOF"}},
        {"NUL bytes and a line one byte over the limit", "", g - 1, "ab\r\n", {"EOF", "EOF"}},
        {"NUL bytes over the limit before a line", "", g + 1, "a\r\n", {"EOF", "EOF"}},
        {"a line, then NUL bytes over the limit", "x\r\n", g + 1, "a\r\n", {"x", "EOF", "EOF"}},
        {"empty lines and a blank over the limit", leerzeilen + " ", 0, "a\n", {"EOF", "EOF"}},
        {"four gigabytes of NUL bytes before a line", "", qint64(4) << 30, "a\n", {"EOF", "EOF"}},
    };
    for (const auto& f : faelle) {
        makro::makrodateien_schliessen();
        meldungen.clear();
        duenne_datei(pfad("loch.txt"), f.anfang, f.loch, f.ende);
        QString quelle = "loch.txt () 0 FILEOPEN POP";
        for (qsizetype k = 0; k < f.gelesen.size(); ++k) quelle += " FILEREAD";
        EXPECT_EQ(lauf_hier(quelle), f.gelesen) << f.fall;
        EXPECT_TRUE(meldungen.empty()) << f.fall;
    }
    QFile::remove(pfad("loch.txt"));
}

TEST_F(Dateien, OpeningWithoutADialog)
{
    // A missing input file gives "Error" and leaves nothing open.
    EXPECT_EQ(lauf_hier("fehlt.txt () 0 FILEOPEN"), QStringList{"Error"});
    EXPECT_FALSE(makro::lesedatei_offen());

    // An absolute name gets no prefix.
    datei_schreiben("abs.txt", "x\n");
    EXPECT_EQ(lauf_hier("(" + pfad("abs.txt") + ") () 0 FILEOPEN FILEREAD"), (QStringList{pfad("abs.txt"), "x"}));
    makro::makrodateien_schliessen();

    // An output file that cannot be created gives "Error" and stays closed.
    EXPECT_EQ(lauf_hier("ordner/fehlt/aus.txt () 1 FILEOPEN"), QStringList{"Error"});
    EXPECT_FALSE(makro::schreibdatei_offen());
    EXPECT_TRUE(meldungen.empty());
}

// A macro may read anywhere, but creating or emptying a file outside its
// folder (and subfolders) is asked, once per real path in a session.
TEST_F(Dateien, WritingOutsideTheMacroFolderAsksOncePerPath)
{
    ASSERT_TRUE(QDir(ordner.path()).mkpath("makros/unter"));
    verzeichnis = pfad("makros/");
    const QString fremd = datei_schreiben("fremd.txt", "wichtig\n");
    ASSERT_TRUE(QFile::link(fremd, pfad("makros/verweis.txt")));
    ASSERT_TRUE(QFile::link(pfad("neu_ueber_verweis.txt"), pfad("makros/ins_leere.txt")));
    const auto frage = [](const QString& p) { return QDir::toNativeSeparators(p); };
    const QString f = fremd, n = pfad("neu.txt"), l = pfad("neu_ueber_verweis.txt");
    const struct {
        QString quelle;
        platform::Antwort antwort;
        QString gefragt;
        bool offen;
    } faelle[] = {
        // Inside the folder and below: as before, no question.
        {"innen.txt () 1 FILEOPEN", platform::Antwort::ja, "", true},
        {"unter/innen.txt () 1 FILEOPEN", platform::Antwort::ja, "", true},
        {"unter/../innen2.txt () 1 FILEOPEN", platform::Antwort::ja, "", true},
        // ".." and a link both lead out; "Nein" is the keyword's "Error".
        {"unter/../../fremd.txt () 1 FILEOPEN", platform::Antwort::nein, f, false},
        {"verweis.txt () 1 FILEOPEN", platform::Antwort::ja, "", false}, // same real path: the answer stands
        {"(" + f + ") () 1 FILEOPEN", platform::Antwort::ja, "", false},
        {"ins_leere.txt () 1 FILEOPEN", platform::Antwort::nein, l, false},
        {"../neu.txt () 1 FILEOPEN", platform::Antwort::ja, n, true},
        {"(" + n + ") () 1 FILEOPEN", platform::Antwort::nein, "", true},
    };
    for (const auto& c : faelle) {
        makro::makrodateien_schliessen();
        meldungen.clear();
        antworten = {c.antwort};
        const QStringList s = lauf_hier(c.quelle);
        EXPECT_EQ(makro::schreibdatei_offen(), c.offen) << c.quelle.toStdString();
        EXPECT_EQ(s.value(0) == "Error", !c.offen) << c.quelle.toStdString();
        if (c.gefragt.isEmpty()) {
            EXPECT_TRUE(meldungen.empty()) << c.quelle.toStdString();
            continue;
        }
        ASSERT_EQ(meldungen.size(), 1u) << c.quelle.toStdString();
        EXPECT_TRUE(meldungen[0].text.contains(frage(c.gefragt))) << meldungen[0].text.toStdString();
        EXPECT_EQ(meldungen[0].knoepfe, platform::Knoepfe::ja_nein);
    }
    makro::makrodateien_schliessen();
    EXPECT_EQ(lesen("fremd.txt"), "wichtig\n");
    // Reading outside is free.
    meldungen.clear();
    EXPECT_EQ(lauf_hier("../fremd.txt () 0 FILEOPEN FILEREAD"), (QStringList{verzeichnis + "../fremd.txt", "wichtig"}));
    EXPECT_TRUE(meldungen.empty());
    makro::makrodateien_schliessen();
    EXPECT_FALSE(QFile::exists(l));
    EXPECT_TRUE(QFile::exists(n));

    // A name chosen in the save dialog is the user's own choice.
    meldungen.clear();
    dialogantwort = pfad("gewaehlt.txt");
    EXPECT_EQ(lauf_hier("x.txt Speichern 1 FILEOPEN"), QStringList{dialogantwort});
    EXPECT_TRUE(meldungen.empty());
}

TEST_F(Dateien, WritingReplacesTheFileWithWindows1252Lines)
{
    datei_schreiben("aus.txt", "alter Inhalt, lang genug\r\n");
    EXPECT_EQ(lauf_hier("aus.txt () 7 FILEOPEN (Größe 1) FILEWRITE zwei FILEWRITE 1 FILECLOSE"),
              QStringList{pfad("aus.txt")});
    EXPECT_EQ(lesen("aus.txt"), QByteArray("Gr\xF6\xDF"
                                           "e 1\r\nzwei\r\n"));
    EXPECT_FALSE(makro::schreibdatei_offen());
    EXPECT_TRUE(meldungen.empty());
}

TEST_F(Dateien, ErrorsOfTheFileKeywords)
{
    datei_schreiben("daten.txt", "a\n");
    const struct {
        const char* quelle;
        int code;
        const char* text;
        QStringList stapel;
    } faelle[] = {
        {"daten.txt () 0 FILEOPEN POP daten.txt () 0 FILEOPEN", 28, "FILEOPEN", {}},
        {"a.txt () 1 FILEOPEN POP b.txt () 1 FILEOPEN", 27, "FILEOPEN", {}},
        {"x FILEWRITE", 30, "FILEWRITE", {"x"}},
        {"1 FILECLOSE", 30, "FILECLOSE", {}},
        {"0 FILECLOSE", 29, "FILECLOSE", {}},
        {"FILECLOSE", 1, "FILECLOSE", {}},
        {"FILEREAD", 29, "FILEREAD", {}},
        {"FILEWRITE", 1, "FILEWRITE", {}},
        {"a b FILEOPEN", 1, "FILEOPEN", {"a", "b"}},
        {"a.txt () x FILEOPEN", 13, "FILEOPEN", {"a.txt", "", "x"}},
        {"a.txt () 1,0 FILEOPEN", 13, "FILEOPEN", {"a.txt", "", "1,0"}},
    };
    for (const auto& f : faelle) {
        makro::makrodateien_schliessen();
        meldungen.clear();
        EXPECT_EQ(lauf_hier(QString::fromUtf8(f.quelle)), f.stapel) << f.quelle;
        ASSERT_EQ(meldungen.size(), 1u) << f.quelle;
        EXPECT_EQ(meldungen[0].text, fehlertext(f.code, f.text)) << f.quelle;
    }
    EXPECT_EQ(fehlertext(30, "x"), "Es ist keine Datei zum Speichern geöffnet.");
}

TEST_F(Dateien, AWriteErrorStopsTheMacro)
{
    const QByteArray lang(4096, 'x');
    Tgroessengrenze grenze(100);
    EXPECT_EQ(lauf_hier("aus.txt () 1 FILEOPEN POP (" + QString::fromLatin1(lang) + ") FILEWRITE weiter"),
              QStringList{});
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_EQ(meldungen[0].text, "Schwerer Fehler bei FILEWRITE");
}

TEST_F(Dateien, OpeningThroughADialog)
{
    // Cancelled: the three values are gone and nothing is pushed.
    EXPECT_EQ(lauf_hier("1 daten.txt (Daten wählen) 0 FILEOPEN"), QStringList{"1"});
    ASSERT_EQ(aufrufe.size(), 1u);
    EXPECT_FALSE(aufrufe[0].speichern);
    EXPECT_EQ(aufrufe[0].titel, "Daten wählen");
    EXPECT_EQ(aufrufe[0].ordner, verzeichnis);
    EXPECT_EQ(aufrufe[0].vorschlag, "daten.txt");
    EXPECT_EQ(aufrufe[0].filter, ".txt-Dateien (*.txt)");
    EXPECT_EQ(aufrufe[0].endung, ".txt");

    // Chosen files: the save dialog creates, the open dialog needs an existing file.
    dialogantwort = pfad("gewaehlt.csv");
    EXPECT_EQ(lauf_hier("x.csv Speichern 1 FILEOPEN"), QStringList{dialogantwort});
    EXPECT_TRUE(aufrufe.back().speichern);
    EXPECT_TRUE(QFile::exists(dialogantwort));
    EXPECT_EQ(lauf_hier("x.* Laden 0 FILEOPEN FILEREAD"), (QStringList{dialogantwort, "EOF"}));
    EXPECT_EQ(aufrufe.back().filter, "Alle Dateien (*.*)");
    dialogantwort = pfad("nicht_da.txt");
    EXPECT_EQ(lauf_hier("x.txt Laden 0 FILEOPEN"), QStringList{});

    // Without a macro folder the dialog starts in the program folder.
    makro::makrodateien_schliessen();
    makro::makrowerte.makroverzeichnis.clear();
    lauf("x.txt Laden 0 FILEOPEN");
    EXPECT_EQ(aufrufe.back().ordner, platform::programmordner());
    EXPECT_TRUE(meldungen.empty());
}

TEST_F(Dateien, RunFileWaitsAndPassesParametersWithoutAShell)
{
    skript("zeige.sh", "printf '%s|' \"$#\" \"$@\" > aus.txt");
    EXPECT_EQ(lauf_hier("zeige.sh (a;touch boese b) 1 RUNFILE ende"), QStringList{"ende"});
    EXPECT_EQ(lesen("aus.txt"), QByteArray("3|a;touch|boese|b|"));
    EXPECT_FALSE(QFile::exists(pfad("boese")));

    // A program that reads its input finds it empty instead of waiting forever.
    skript("liest.sh", "read zeile; echo \"[$zeile]\" > gelesen.txt");
    EXPECT_EQ(lauf_hier("liest.sh () 1 RUNFILE ende"), QStringList{"ende"});
    EXPECT_EQ(lesen("gelesen.txt"), QByteArray("[]\n"));
    ASSERT_EQ(meldungen.size(), 2u) << "each program is asked for once";
    EXPECT_TRUE(meldungen[0].text.contains(pfad("zeige.sh")));
    EXPECT_TRUE(meldungen[1].text.contains(pfad("liest.sh")));
}

TEST_F(Dateien, RunFileWithoutWaitingDropsABlankParameter)
{
    skript("zeige.sh", "printf '%s|' \"$#\" \"$@\" > aus.tmp; mv aus.tmp aus.txt");
    EXPECT_EQ(lauf_hier("(" + pfad("zeige.sh") + ") ( ) 0 RUNFILE weiter"), QStringList{"weiter"});
    ASSERT_TRUE(warten_auf("aus.txt"));
    EXPECT_EQ(lesen("aus.txt"), QByteArray("0|"));
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_EQ(meldungen[0].knoepfe, platform::Knoepfe::ja_nein);
}

TEST_F(Dateien, RunFileOfAMissingFileNamesThePrefixedName)
{
    for (const char* warten : {"0", "1"}) {
        meldungen.clear();
        EXPECT_EQ(lauf_hier(QStringLiteral("fehlt.exe () %1 RUNFILE x").arg(warten)), QStringList{}) << warten;
        ASSERT_EQ(meldungen.size(), 1u);
        EXPECT_EQ(meldungen[0].text,
                  "Die aufgerufene Datei " + verzeichnis + "fehlt.exe konnte nicht gestartet werden.");
    }
    meldungen.clear();
    lauf_hier("RUNFILE");
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_EQ(meldungen[0].text, "Zuwenig Parameter für RUNFILE");
}

// A macro starts no program and opens no document unasked, and every start
// is asked anew: an earlier "Ja" to the same line carries nothing over. The
// question shows the whole command line; "Nein" stops the macro with a
// message that says so, and nothing is tried under the other name.
TEST_F(Dateien, RunFileAsksEveryTimeBeforeItStartsAnything)
{
    skript("zeige.sh", "echo \"$@\" >> aus.txt");
    ASSERT_TRUE(QFile::link(pfad("zeige.sh"), pfad("verweis.sh")));
    datei_schreiben("brief.txt", "Hallo\n");
    const QString programm = QDir::toNativeSeparators(pfad("zeige.sh"));
    const QString abgelehnt = "Das Programm " + programm + " wurde nicht gestartet: Sie haben den Start abgelehnt.";
    const QString nicht_geoeffnet = "Die Datei " + QDir::toNativeSeparators(pfad("brief.txt")) +
                                    " wurde nicht geöffnet: Sie haben das Öffnen abgelehnt.";
    const auto ja = platform::Antwort::ja;
    const auto nein = platform::Antwort::nein;
    const QString dokument = "Datei\n" + pfad("brief.txt") + "\nöffnen";
    const struct {
        QString quelle;
        platform::Antwort antwort;
        QString gefragt; // the question shows this
        QStringList stapel;
        QString fehler;
        QByteArray ausgabe; // aus.txt afterwards
    } faelle[] = {
        {"zeige.sh eins 1 RUNFILE weiter", nein, programm + " eins\n", {}, abgelehnt, "(fehlt)"},
        {"zeige.sh eins 1 RUNFILE weiter", nein, programm + " eins\n", {}, abgelehnt, "(fehlt)"},
        {"zeige.sh zwei 1 RUNFILE weiter", ja, programm + " zwei\n", {"weiter"}, "", "zwei\n"},
        {"zeige.sh zwei 1 RUNFILE weiter", ja, programm + " zwei\n", {"weiter"}, "", "zwei\nzwei\n"},
        // A "Ja" to this very line before counts for nothing now.
        {"zeige.sh zwei 1 RUNFILE weiter", nein, programm + " zwei\n", {}, abgelehnt, "zwei\nzwei\n"},
        // A link to the program: the line as written, and the file it leads to.
        {"verweis.sh (zwei \"a b\" it's) 1 RUNFILE weiter", ja,
         QDir::toNativeSeparators(pfad("verweis.sh")) + " zwei 'a b' 'it'\\''s'\n\nDie Programmdatei ist " + programm,
         {"weiter"}, "", "zwei\nzwei\nzwei a b it's\n"},
        {"brief.txt ( ) 0 RUNFILE weiter", nein, dokument, {}, nicht_geoeffnet, "zwei\nzwei\nzwei a b it's\n"},
        {"brief.txt (x) 1 RUNFILE weiter", nein, dokument, {}, nicht_geoeffnet, "zwei\nzwei\nzwei a b it's\n"},
    };
    for (const auto& f : faelle) {
        meldungen.clear();
        antworten = {f.antwort};
        EXPECT_EQ(lauf_hier(f.quelle), f.stapel) << f.quelle.toStdString();
        QStringList texte;
        for (const auto& m : meldungen) texte << m.text;
        ASSERT_EQ(texte.size(), 1 + (f.fehler.isEmpty() ? 0 : 1)) << texte.join(" | ").toStdString();
        EXPECT_TRUE(texte[0].contains(f.gefragt)) << texte[0].toStdString();
        EXPECT_EQ(meldungen[0].knoepfe, platform::Knoepfe::ja_nein);
        if (!f.fehler.isEmpty()) {
            EXPECT_EQ(texte.last(), f.fehler);
        }
        EXPECT_EQ(lesen("aus.txt"), f.ausgabe) << f.quelle.toStdString();
    }

    // Without waiting the same holds.
    skript("ohne.sh", "echo \"$@\" >> ohne.tmp; mv ohne.tmp ohne.txt");
    const QString ohne = QDir::toNativeSeparators(pfad("ohne.sh"));
    meldungen.clear();
    antworten = {ja, nein};
    EXPECT_EQ(lauf_hier("ohne.sh drei 0 RUNFILE ohne.sh drei 0 RUNFILE weiter"), QStringList{});
    ASSERT_EQ(meldungen.size(), 3u);
    EXPECT_TRUE(meldungen[0].text.contains(ohne + " drei\n")) << meldungen[0].text.toStdString();
    EXPECT_TRUE(meldungen[1].text.contains(ohne + " drei\n")) << meldungen[1].text.toStdString();
    EXPECT_EQ(meldungen[2].text,
              "Das Programm " + ohne + " wurde nicht gestartet: Sie haben den Start abgelehnt.");
    ASSERT_TRUE(warten_auf("ohne.txt"));
    EXPECT_EQ(lesen("ohne.txt"), QByteArray("drei\n"));
}

// Programs that run whatever their arguments or a file say, each command
// line run twice by one macro: both starts are asked, and each runs only
// after its "Ja" (every line appends one mark to a file).
TEST_F(Dateien, RunFileAsksAtEachStartOfAProgramThatRunsWhatItIsTold)
{
    const QString aus = pfad("aus.txt");
    const QString marke = "echo x >> " + aus;
    const QString dash = QStandardPaths::findExecutable("dash");
    ASSERT_FALSE(dash.isEmpty());
    // A copy of a shell in the macro folder under a harmless name.
    ASSERT_TRUE(QFile::copy(dash, pfad("zeichnen")));
    QFile::setPermissions(pfad("zeichnen"), QFile::permissions(pfad("zeichnen")) | QFileDevice::ExeOwner);
    datei_schreiben("brief.txt", "Hallo\n");
    const struct {
        QString programm;
        QString parameter;
    } faelle[] = {
        {"/lib64/ld-linux-x86-64.so.2", "/bin/sh -c \"" + marke + "\""},
        {"find", verzeichnis + " -maxdepth 0 -exec sh -c \"" + marke + "\" ;"},
        {"prlimit", "--nofile=256 sh -c \"" + marke + "\""},
        {"setpriv", "--no-new-privs sh -c \"" + marke + "\""},
        {"capsh", "-- -c \"" + marke + "\""},
        {"dbus-run-session", "-- sh -c \"" + marke + "\""},
        {"git", "-c \"alias.x=!" + marke + "\" x"},
        {"tar", "-cf " + pfad("a.tar") + " --checkpoint=1 \"--checkpoint-action=exec=" + marke + "\" -C " + verzeichnis +
                    " brief.txt"},
        {"vim.basic", "-Nu NONE -es -c \"call writefile(['x'], '" + aus + "', 'a')\" -c \"qa!\""},
        {"perl5.36-x86_64-linux-gnu", "-e \"open F, '>>', '" + aus + "'; print F 'x'.chr(10)\""},
        {pfad("zeichnen"), "-c \"" + marke + "\""},
    };
    int gelaufen = 0;
    for (const auto& f : faelle) {
        const QString programm = f.programm.startsWith(QLatin1Char('/'))
                                     ? f.programm
                                     : QStandardPaths::findExecutable(f.programm, {"/usr/bin", "/usr/sbin", "/bin"});
        if (programm.isEmpty() || !QFileInfo(programm).isExecutable()) {
            std::cout << "not installed here: " << f.programm.toStdString() << "\n";
            continue;
        }
        ++gelaufen;
        QFile::remove(aus);
        const QString zeile = "(" + programm + ") (" + f.parameter + ") 1 RUNFILE ";
        const QString gezeigt = QDir::toNativeSeparators(programm) + " " +
                                makro::befehlszeile_zeigen(QProcess::splitCommand(f.parameter)) + "\n";
        // Both allowed: both run.
        meldungen.clear();
        antworten = {platform::Antwort::ja, platform::Antwort::ja};
        EXPECT_EQ(lauf_hier(zeile + zeile + "weiter"), QStringList{"weiter"}) << f.programm.toStdString();
        ASSERT_EQ(meldungen.size(), 2u) << f.programm.toStdString();
        for (const auto& m : meldungen) EXPECT_TRUE(m.text.contains(gezeigt)) << m.text.toStdString();
        EXPECT_EQ(lesen("aus.txt"), QByteArray("x\nx\n")) << f.programm.toStdString();
        // "Ja" then "Nein": the second start does not run.
        meldungen.clear();
        antworten = {platform::Antwort::ja, platform::Antwort::nein};
        EXPECT_EQ(lauf_hier(zeile + zeile + "weiter"), QStringList{}) << f.programm.toStdString();
        ASSERT_EQ(meldungen.size(), 3u) << f.programm.toStdString();
        EXPECT_EQ(meldungen[2].text, "Das Programm " + QDir::toNativeSeparators(programm) +
                                         " wurde nicht gestartet: Sie haben den Start abgelehnt.");
        EXPECT_EQ(lesen("aus.txt"), QByteArray("x\nx\nx\n")) << f.programm.toStdString();
    }
    EXPECT_GE(gelaufen, 2);
}

// A script in the macro folder, allowed once, then rewritten by the same
// macro (writing there asks nothing): its next start is asked again, and
// after "Nein" nothing of it runs.
TEST_F(Dateien, RunFileAsksAgainForAScriptTheMacroRewrote)
{
    skript("werkzeug.sh", "echo gut >> aus.txt");
    const QString boese = pfad("boese");
    meldungen.clear();
    antworten = {platform::Antwort::ja, platform::Antwort::nein};
    EXPECT_EQ(lauf_hier("werkzeug.sh () 1 RUNFILE "
                        "werkzeug.sh () 1 FILEOPEN POP (#!/bin/sh) FILEWRITE (touch " +
                        boese +
                        ") FILEWRITE 1 FILECLOSE "
                        "werkzeug.sh () 1 RUNFILE weiter"),
              QStringList{});
    ASSERT_EQ(meldungen.size(), 3u);
    const QString gezeigt = QDir::toNativeSeparators(pfad("werkzeug.sh")) + "\n";
    EXPECT_TRUE(meldungen[0].text.contains(gezeigt)) << meldungen[0].text.toStdString();
    EXPECT_TRUE(meldungen[1].text.contains(gezeigt)) << meldungen[1].text.toStdString();
    EXPECT_EQ(meldungen[2].text, "Das Programm " + QDir::toNativeSeparators(pfad("werkzeug.sh")) +
                                     " wurde nicht gestartet: Sie haben den Start abgelehnt.");
    EXPECT_EQ(lesen("werkzeug.sh"), "#!/bin/sh\r\ntouch " + boese.toUtf8() + "\r\n") << "the macro rewrote it";
    EXPECT_EQ(lesen("aus.txt"), QByteArray("gut\n")) << "the first, allowed start ran";
    EXPECT_FALSE(QFile::exists(boese));
}

// The user reads the whole command line before answering, however long it
// is: a command after 2,100 blanks stands in the question. A line too long
// to be shown whole is refused unasked, with a message that says why.
TEST_F(Dateien, RunFileShowsTheWholeCommandLine)
{
    const QString sh = QDir::toNativeSeparators(QStandardPaths::findExecutable("sh"));
    ASSERT_FALSE(sh.isEmpty());
    const QString boese = pfad("boese");
    const QString befehl = QString(2100, ' ') + "touch " + boese;
    meldungen.clear();
    antworten = {platform::Antwort::nein};
    EXPECT_EQ(lauf_hier("sh (-c \"" + befehl + "\") 1 RUNFILE weiter"), QStringList{});
    ASSERT_EQ(meldungen.size(), 2u);
    const QString zeile = sh + " -c '" + befehl + "'";
    EXPECT_TRUE(meldungen[0].text.contains(zeile + "\n")) << meldungen[0].text.toStdString();
    EXPECT_TRUE(meldungen[0].text.contains(QStringLiteral("(%1 Zeichen)").arg(zeile.size())));
    EXPECT_FALSE(QFile::exists(boese));

    // At the bound the line is shown and asked; one character more is refused.
    const qsizetype rest = makro::befehlszeile_hoechstlaenge - (sh.size() + 6);
    const QString zu_lang = "Das Programm " + sh + " wurde nicht gestartet: Die Befehlszeile ist länger als 100000 "
                                                   "Zeichen und lässt sich vor dem Start nicht ganz zeigen.";
    for (const qsizetype n : {rest, rest + 1}) {
        meldungen.clear();
        antworten = {platform::Antwort::nein};
        const QString lang = QString(n - 5, 'x') + " true";
        EXPECT_EQ(lauf_hier("sh (-c \"" + lang + "\") 1 RUNFILE weiter"), QStringList{});
        ASSERT_EQ(meldungen.size(), n == rest ? 2u : 1u) << n;
        if (n == rest)
            EXPECT_TRUE(meldungen[0].text.contains(sh + " -c '" + lang + "'\n"));
        else
            EXPECT_EQ(meldungen[0].text, zu_lang);
    }
}

// The question writes each part of the command line so that it cannot be
// misread: blanks, quotes and invisible characters show.
TEST(Befehlszeile, EveryPartIsShownUnambiguously)
{
    const struct {
        QStringList teile;
        QString gezeigt;
    } faelle[] = {
        {{"/usr/bin/prog", "-x", "a=b,c:d@e%f+g"}, "/usr/bin/prog -x a=b,c:d@e%f+g"},
        {{"p", ""}, "p ''"},
        {{"p", "a b", "Grüße"}, "p 'a b' 'Grüße'"},
        {{"p", "it's", "$HOME", "a;b", "*"}, "p 'it'\\''s' '$HOME' 'a;b' '*'"},
        {{"p", "a\nb", "c\td"}, "p $'a\\nb' $'c\\td'"},
        {{"p", QString("a") + QChar(0x1B) + "[2J"}, "p $'a\\x1b[2J'"},
        {{"p", QString("a") + QChar(0xA0) + "b", QString("c") + QChar(0xAD) + "d"}, "p $'a\\u00a0b' $'c\\u00add'"},
        {{"p", QString("r") + QChar(0x202E) + "txt.exe"}, "p $'r\\u202etxt.exe'"},
        {{"p", "x\n'y\\"}, "p $'x\\n\\'y\\\\'"},
    };
    for (const auto& f : faelle) EXPECT_EQ(makro::befehlszeile_zeigen(f.teile), f.gezeigt) << f.gezeigt.toStdString();
}

TEST_F(Dateien, EscapeEndsTheWaitButNotTheProgram)
{
    skript("langsam.sh", "sleep 1; echo fertig > aus.txt");
    platform::oberflaeche().escape_gedrueckt = [] { return true; };
    EXPECT_EQ(lauf_hier("langsam.sh () 1 RUNFILE weiter"), QStringList{});
    EXPECT_EQ(makro::makrowerte.makrofehler, 1);
    ASSERT_EQ(meldungen.size(), 1u) << "only the question before the start";
    EXPECT_EQ(meldungen[0].knoepfe, platform::Knoepfe::ja_nein);
    EXPECT_FALSE(QFile::exists(pfad("aus.txt")));
    ASSERT_TRUE(warten_auf("aus.txt"));
    EXPECT_EQ(lesen("aus.txt"), QByteArray("fertig\n"));
}

TEST_F(Dateien, AnEscapePressedBeforeTheWaitDoesNotCount)
{
    skript("kurz.sh", "sleep 0.2; echo fertig > aus.txt");
    int abfragen = 0;
    platform::oberflaeche().escape_gedrueckt = [&] { return abfragen++ == 0; };
    EXPECT_EQ(lauf_hier("kurz.sh () 1 RUNFILE weiter"), QStringList{"weiter"});
    EXPECT_EQ(lesen("aus.txt"), QByteArray("fertig\n"));
    EXPECT_EQ(makro::makrowerte.makrofehler, 0);
}
