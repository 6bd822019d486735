// Loops, conditions, procedures and procedure libraries.

#include "makrotest.h"

#include "macro/makrocompiler.h"
#include "lange_bibliothek.h"

namespace {

struct Fall {
    const char* quelle;
    QStringList stapel;
};

struct Fehlerfall {
    const char* quelle;
    const char* meldung;
    QStringList stapel;
};

} // namespace

class Ablauf : public Makrotest {
protected:
    void pruefen(const Fall& f)
    {
        meldungen.clear();
        EXPECT_EQ(lauf(QString::fromUtf8(f.quelle)), f.stapel) << f.quelle;
        EXPECT_TRUE(meldungen.empty()) << f.quelle;
    }
    void pruefen(const Fehlerfall& f)
    {
        meldungen.clear();
        EXPECT_EQ(lauf(QString::fromUtf8(f.quelle)), f.stapel) << f.quelle;
        ASSERT_EQ(meldungen.size(), 1u) << f.quelle;
        EXPECT_EQ(meldungen[0].text, QString::fromUtf8(f.meldung)) << f.quelle;
        EXPECT_EQ(makro::makrowerte.makrofehler, 1) << f.quelle;
    }
};

TEST_F(Ablauf, CountedLoopsRunAtLeastOnceAndNest)
{
    const Fall faelle[] = {
        {"3 { x }", {"x", "x", "x"}},
        {"1 { x } ende", {"x", "ende"}},
        {"0 { x } ende", {"x", "ende"}},
        {"-5 { x } ende", {"x", "ende"}},
        {"2 { a 3 { b } }", {"a", "b", "b", "b", "a", "b", "b", "b"}},
        {"10 { x -1 EXIT y } ende", {"x", "ende"}},
        {"3 { x 0 EXIT }", {"x", "x", "x"}},
        // EXIT leaves only the innermost loop, skipping a nested loop's "}".
        {"2 { a 5 { b -1 EXIT 2 { c } } d }", {"a", "b", "d", "a", "b", "d"}},
        {"4 { 1 2 EQ EXIT x }", {"x", "x", "x", "x"}},
        {"2 { x } 2 { y }", {"x", "x", "y", "y"}},
    };
    for (const auto& f : faelle) pruefen(f);
}

TEST_F(Ablauf, ConditionsSkipToTheMatchingElseOrEndif)
{
    const Fall faelle[] = {
        {"0 IF A ELSE B ENDIF", {"B"}},
        {"-1 IF A ELSE B ENDIF", {"A"}},
        {"0,0 IF A ENDIF", {"A"}},
        {"() IF A ENDIF wort IF B ENDIF", {"A", "B"}},
        {"0 IF A ENDIF W", {"W"}},
        {"0 IF 1 IF X ELSE Y ENDIF Z ENDIF W", {"W"}},
        {"-1 IF 0 IF X ELSE Y ENDIF Z ELSE Q ENDIF W", {"Y", "Z", "W"}},
        {"0 IF 1 IF X ELSE Y ENDIF Z ELSE Q ENDIF W", {"Q", "W"}},
        {"0 if a else b endif", {"b"}},
        // Without a partner the run simply goes on.
        {"0 IF A", {"A"}},
        {"3 { 1 IF a ELSE b ENDIF }", {"a", "a", "a"}},
    };
    for (const auto& f : faelle) pruefen(f);
}

TEST_F(Ablauf, ProceduresAreCalledByLabelAndReturn)
{
    const Fall faelle[] = {
        {"1 zeichne CALL 2\nzeichne#\n3 RETURN", {"1", "3", "2"}},
        {"Tieflage CALL\ntieflage#\nt RETURN", {"t"}},
        {"Tieflage CALL\nTIEFLAGE#\nt RETURN", {"t"}},
        {"tieflage CALL\nTieflage#\nt RETURN", {"t"}},
        // The second call finds the label in the cache.
        {"p CALL p CALL\n#\np#\nx RETURN", {"x", "x"}},
        {"a CALL ende\na#\n1 b CALL 2 RETURN\nb#\n3 RETURN", {"1", "3", "2", "ende"}},
        // Recursion with a variable as the counter.
        {"/n 3 DEF zaehle CALL\n#\nzaehle#\nn 0 GT IF n /n n DEC DEF zaehle CALL ENDIF RETURN", {"3", "2", "1"}},
        // Loops inside a procedure called from a loop.
        {"2 { p CALL }\n#\np#\n2 { x } RETURN", {"x", "x", "x", "x"}},
    };
    for (const auto& f : faelle) pruefen(f);
}

TEST_F(Ablauf, ErrorsOfTheControlFlow)
{
    const Fehlerfall faelle[] = {
        {"} x", "Schleifende ohne Schleifenanfang", {}},
        {"1 EXIT", "EXIT nur innerhalb von Schleifen erlaubt", {"1"}},
        {"exit", "Zuwenig Parameter für EXIT", {}},
        {"{", "Zuwenig Parameter für {", {}},
        {"x { a }", "Schwerer Fehler bei {", {"x"}},
        {"1,5 { a }", "Schwerer Fehler bei {", {"1,5"}},
        {"IF", "Zuwenig Parameter für IF", {}},
        {"RETURN", "RETURN ohne CALL", {}},
        {"CALL", "Zuwenig Parameter für CALL", {}},
        // The name is entered before the search, so the message names it twice.
        {"Fehlt CALL x", "Unterprogramm \"Fehlt\" nicht gefunden in Fehlt#", {}},
        {"zeichne CALL\n#\nzeichne#\n1 0 DIV RETURN", "Divison durch 0 bei DIV in zeichne#", {"1", "0"}},
        {"a CALL\n#\na#\nb CALL 1 EXIT RETURN\nb#\nRETURN", "EXIT nur innerhalb von Schleifen erlaubt in a#", {"1"}},
        {"a CALL\n#\na#\nb CALL RETURN\nb#\n} RETURN", "Schleifende ohne Schleifenanfang in b#", {}},
        {"INCLUDE", "Zuwenig Parameter für INCLUDE", {}},
    };
    for (const auto& f : faelle) pruefen(f);
}

TEST_F(Ablauf, EndlessRecursionStopsWithAMessage)
{
    EXPECT_EQ(lauf("p CALL\n#\np#\np CALL RETURN"), QStringList{"p"});
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_EQ(meldungen[0].text, "Unerlaubter rekursiver Aufruf von p. in p#");
    EXPECT_EQ(makro::makrowerte.aufruftiefe, 1000);

    meldungen.clear();
    QString tief;
    for (int i = 0; i < 1001; ++i) tief += "1 { ";
    EXPECT_EQ(lauf(tief).size(), 1);
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_EQ(meldungen[0].text, "Schwerer Fehler bei {");
}

TEST_F(Ablauf, IncludeAppendsALibraryReachedOnlyByCall)
{
    makro::makrowerte.makroverzeichnis = ordner.path() + "/";
    // Windows-1252 bytes, CR LF lines, ending in the two end marks.
    datei_schreiben("bib.mak", "bib#\r\nGr\xF6\xDF"
                               "e\r\nRETURN\r\n#\r\n#\r\n");
    datei_schreiben("GROSS.MAK", "g#\nG\nRETURN\n#\n#\n");
    datei_schreiben("text.txt", "t#\nRETURN\n");
    EXPECT_EQ(lauf("(bib.mak) INCLUDE 1 bib CALL 2"), (QStringList{"1", "Größe", "2"}));
    EXPECT_EQ(lauf("GROSS.MAK INCLUDE g CALL"), QStringList{"G"});
    // Included twice, the first label is used and the program grows twice.
    const int vorher = int(makro::quelltext_zerlegen("bib.mak INCLUDE bib.mak INCLUDE bib CALL").size());
    EXPECT_EQ(lauf("bib.mak INCLUDE bib.mak INCLUDE bib CALL"), QStringList{"Größe"});
    EXPECT_EQ(makro::makrowerte.programmlaenge, vorher + 10);
    EXPECT_EQ(makro::makrowerte.programm.size(), vorher + 10);
    EXPECT_TRUE(meldungen.empty());

    const QString d = ordner.path() + "/";
    pruefen(Fehlerfall{"fehlt.mak INCLUDE x",
                       ("Das eingebundene Makro " + d + "fehlt.mak konnte nicht gefunden werden.").toUtf8().constData(),
                       {}});
    pruefen(Fehlerfall{"text.txt INCLUDE", ("Die Datei " + d + "text.txt ist kein Makro").toUtf8().constData(), {}});

    // Token indices are 16 bits: a library that would pass them is refused whole.
    datei_schreiben("riesig.mak", QByteArray("x\r\n").repeated(70000));
    const int laenge = int(makro::quelltext_zerlegen("riesig.mak INCLUDE").size());
    pruefen(Fehlerfall{"riesig.mak INCLUDE", "Schwerer Fehler bei INCLUDE", {}});
    EXPECT_EQ(makro::makrowerte.programm.size(), laenge);

    // A file larger than the most tokens at their longest is no macro: refused
    // unread, the program unchanged (here one of 268 MB that takes no disk),
    // and the message names the bound.
    const QByteArray bib = "bib#\r\nRETURN\r\n", ende = "#\r\n#\r\n";
    duenne_datei(d + "gross.mak", bib, makro::tokenliste_hoechstgroesse + 1 - bib.size() - ende.size(), ende);
    const int kurz = int(makro::quelltext_zerlegen("gross.mak INCLUDE").size());
    pruefen(Fehlerfall{"gross.mak INCLUDE",
                       ("Die Datei " + d +
                        "gross.mak ist kein Makro: sie ist größer als die Höchstgröße eines Makros von 268.562.430 Bytes.")
                           .toUtf8()
                           .constData(),
                       {}});
    EXPECT_EQ(makro::makrowerte.programm.size(), kurz);
    QFile::remove(d + "gross.mak");
}

// The size bound at its edge, lowered so that small files reach it: a file of
// exactly the bound is a macro, one byte more is refused with the bound named.
TEST_F(Ablauf, IncludeRefusesAFileOverTheSizeBoundNamingIt)
{
    const QString d = ordner.path() + "/";
    makro::makrowerte.makroverzeichnis = d;
    makro::tokenliste_grenze.bytes = 1000;
    const QByteArray kopf = "bib#\r\n", schluss = "\r\nRETURN\r\n#\r\n#\r\n";
    const QByteArray passt = kopf + QByteArray(1000 - kopf.size() - schluss.size(), 'a') + schluss;
    ASSERT_EQ(passt.size(), 1000);
    datei_schreiben("passt.mak", passt);
    datei_schreiben("zuviel.mak", passt + "x");
    const int laenge = int(makro::quelltext_zerlegen("passt.mak INCLUDE bib CALL LENGTH").size());
    EXPECT_EQ(lauf("passt.mak INCLUDE bib CALL LENGTH"), QStringList{"978"});
    EXPECT_EQ(makro::makrowerte.programm.size(), laenge + 5);
    EXPECT_TRUE(meldungen.empty());
    pruefen(Fehlerfall{"zuviel.mak INCLUDE bib CALL",
                       ("Die Datei " + d +
                        "zuviel.mak ist kein Makro: sie ist größer als die Höchstgröße eines Makros von 1.000 Bytes.")
                           .toUtf8()
                           .constData(),
                       {}});
}

// A long INCLUDE lets the window handle its events by the clock, as the main
// loop does: Escape seen there stops the read at once, quietly, with nothing
// appended and nothing after it run.
TEST_F(Ablauf, EscapeStopsALongInclude)
{
    const QString d = ordner.path() + "/";
    makro::makrowerte.makroverzeichnis = d;
    datei_schreiben("lang.mak", lange_bibliothek());
    const Schnelle_uhr uhr;
    // Without Escape the read goes to its end.
    int blicke = 0;
    makro::laufanschluesse().ereignisse_verarbeiten = [&] { ++blicke; };
    pruefen(Fehlerfall{"lang.mak INCLUDE", ("Die Datei " + d + "lang.mak ist kein Makro").toUtf8().constData(), {}});
    EXPECT_GT(blicke, 10) << "the window handles its events while the file is read";

    blicke = 0;
    makro::laufanschluesse().ereignisse_verarbeiten = [&] {
        // The window sees Escape at its third look.
        if (++blicke == 3) makro::lauf_abbrechen();
    };
    meldungen.clear();
    const int laenge = int(makro::quelltext_zerlegen("vorher lang.mak INCLUDE nachher").size());
    EXPECT_EQ(lauf("vorher lang.mak INCLUDE nachher"), QStringList{"vorher"});
    EXPECT_EQ(makro::makrowerte.makrofehler, 1);
    EXPECT_EQ(makro::makrowerte.programm.size(), laenge);
    EXPECT_TRUE(meldungen.empty()) << meldungen[0].text.toStdString();
}
