/*
 * Covers how line patterns get into the global tables pw and files::dateiwerte from three sources:
 * built-in defaults, "Linien.ini" and the pattern library, a text file with the header "DLM".
 * linienmuster_laden applies them in this order, so a later source overwrites the dash data of an
 * earlier one. Tests that read a library of their own call it first to put the tables back to
 * known values. Custom dash patterns are types 12 to 31, while their names sit at 1 to 20 in
 * linientypnamen and at 21 to 40 in linienstilnamen.
 */
#include "files/linientypen.h"
#include "files/dateiwerte.h"
#include "model/programmwerte.h"
#include "platform/system.h"
#include "testumgebung.h"

#include <QFile>

using namespace files;
using model::pw;

namespace {

// Builds the input files from blocks of lines. In a library each pattern takes 15 lines, so a
// block with a missing or extra line would shift all that follow.
class Linientypen : public Testumgebung {
protected:
    void datei(const QString& name, const QByteArray& inhalt)
    {
        QFile f(pfad(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(inhalt);
    }
    QByteArray inhalt(const QString& name)
    {
        QFile f(pfad(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // The tables are used from index 1, so element 0 is skipped: muster(12, 2) gives entries 1 and
    // 2 of type 12.
    std::vector<double> muster(int typ, int n = 6)
    {
        std::vector<double> w;
        for (int j = 1; j <= n; ++j) w.push_back(pw.strichmuster_laengen[size_t(typ)][size_t(j)]);
        return w;
    }
    // A pattern file: complex patterns and simple patterns as given, the rest filled.
    static QByteArray dlm(const QList<QByteArray>& komplex, const QList<QByteArray>& einfach, const char* kopf = "DLM")
    {
        // The order is fixed: header, complex patterns, then simple ones. Simple patterns are
        // reached only after twenty complex ones, so a test that needs them has to pass all
        // twenty.
        QByteArray t = QByteArray(kopf) + "\r\n";
        for (const auto& k : komplex) t += k;
        for (const auto& e : einfach) t += e;
        return t;
    }
    // Name, switch and length take a line each, then one line per code. Callers give twelve codes,
    // which makes 15 lines.
    static QByteArray komplex(const char* name, const char* schalter, const char* laenge, const char* codes)
    {
        QByteArray t = QByteArray(name) + "\r\n" + schalter + "\r\n" + laenge + "\r\n";
        for (const QByteArray& c : QByteArray(codes).split(',')) t += c + "\r\n";
        return t;
    }
    // The lengths are split at blanks and not at commas, because a length such as "2,5" may hold a
    // decimal comma.
    static QByteArray einfach(const char* name, const char* periode, const char* anzahl, const char* laengen)
    {
        QByteArray t = QByteArray(name) + "\r\n" + periode + "\r\n" + anzahl + "\r\n";
        for (const QByteArray& l : QByteArray(laengen).split(' ')) t += l + "\r\n";
        return t;
    }
    // Supplies patterns 2 to 20 only; callers put their own first one in front to reach the twenty
    // that must precede the simple patterns.
    static QList<QByteArray> neunzehn_komplexe()
    {
        QList<QByteArray> l;
        for (int j = 2; j <= 20; ++j) l << komplex("K", "TRUE", "1", "0,0,0,0,0,0,0,0,0,0,0,0");
        return l;
    }
};

} // namespace

TEST_F(Linientypen, OhneDateienDieEingebautenTabellen)
{
    // Having neither "Linien.ini" nor a library is no error: the built-in tables are used and the
    // load returns true.
    EXPECT_TRUE(linienmuster_laden());
    EXPECT_EQ(pw.aktueller_linienstil, 1);
    EXPECT_EQ(files::dateiwerte.linien_ini_vorhanden, 0);
    struct {
        int typ;
        double periode, anzahl;
        std::vector<double> laengen;
    } faelle[] = {
        {2, 14, 2, {8, 6}},          {3, 7, 2, {4, 3}},          {4, 4, 2, {0, 4}},
        {5, 21, 2, {12, 9}},         {6, 11, 4, {4, 3, 1, 3}},   {7, 21, 4, {8, 6, 1, 6}},
        {8, 24, 6, {4, 6, 1, 6, 1, 6}}, {9, 35, 6, {8, 9, 1, 9, 1, 9}},
    };
    // Only the lengths listed for the type are compared; entries behind them are not checked.
    for (const auto& f : faelle) {
        EXPECT_EQ(pw.strichmuster_perioden[size_t(f.typ)].laenge, f.periode) << f.typ;
        EXPECT_EQ(pw.strichmuster_perioden[size_t(f.typ)].anzahl, f.anzahl) << f.typ;
        EXPECT_EQ(muster(f.typ, int(f.laengen.size())), f.laengen) << f.typ;
    }
    // The twenty custom types all start with six lengths of 2, hence the total of 12.
    for (int typ = 12; typ <= 31; ++typ) {
        EXPECT_EQ(pw.strichmuster_perioden[size_t(typ)].laenge, 12);
        EXPECT_EQ(pw.strichmuster_perioden[size_t(typ)].anzahl, 6);
        EXPECT_EQ(muster(typ), std::vector<double>(6, 2.0));
    }
    EXPECT_EQ(files::dateiwerte.linientypnamen[1], "Selbstdefiniert 1");
    EXPECT_EQ(files::dateiwerte.linientypnamen[20], "Selbstdefiniert 20");
    EXPECT_EQ(files::dateiwerte.linienstilnamen[1], "Komplexes Muster 1");
    EXPECT_EQ(files::dateiwerte.linienstilnamen[20], "Komplexes Muster 20");
    EXPECT_EQ(files::dateiwerte.linienstilnamen[21], "Einfaches Muster 1");
    EXPECT_EQ(files::dateiwerte.linienstilnamen[40], "Einfaches Muster 20");
    EXPECT_EQ(pw.komplexmuster_laenge[5], 1.0f);
    EXPECT_EQ(pw.komplexmuster_fest[5], 0);

    // The library is created from these defaults: 601 lines.
    EXPECT_EQ(pw.linienmusterdatei, pfad("standard.dlm"));
    const QByteArray d = inhalt("standard.dlm");
    // One header line, 20 complex and 20 simple patterns of 15 lines each: 1 + 300 + 300 = 601.
    EXPECT_EQ(d.count("\r\n"), 601);
    EXPECT_TRUE(d.startsWith("DLM\r\nKomplexes Muster 1\r\nFALSE\r\n1\r\n0\r\n"));
}

TEST_F(Linientypen, LinienIniVersionUndNamen)
{
    // Wrong version: nothing taken over.
    datei("Linien.ini", "[Linien]\r\nVersion=1.02\r\n[Namen]\r\nA=1\r\n[A]\r\nAbstand=5;5;5;5;5;5;\r\n");
    // The flag only says that the file exists, so it is 1 although the version is refused. The
    // names stay empty because linien_ini_lesen does not fill in defaults; linienmuster_laden
    // does.
    EXPECT_FALSE(linien_ini_lesen());
    EXPECT_EQ(files::dateiwerte.linien_ini_vorhanden, 1);
    EXPECT_TRUE(files::dateiwerte.linientypnamen[1].isEmpty());

    // Three names: types 12 to 14; the others keep their names.
    datei("Linien.ini", "[Linien]\r\nVersion=1.03\r\n[Namen]\r\nStrich=x\r\nPunkt=\r\nLeer=1\r\n"
                        "[Strich]\r\nAbstand=2,5;3,5;1;1;1;1;\r\n[Punkt]\r\nAbstand=0.4;2.6;0;0;0;0;\r\n");
    linienmuster_laden();
    // The keys under [Namen] are the names, taken in file order; the values behind "=" ("x",
    // nothing, "1") have no effect.
    EXPECT_EQ(files::dateiwerte.linientypnamen[1], "Strich");
    EXPECT_EQ(files::dateiwerte.linientypnamen[2], "Punkt");
    EXPECT_EQ(files::dateiwerte.linientypnamen[3], "Leer");
    EXPECT_EQ(files::dateiwerte.linientypnamen[4], "Selbstdefiniert 4");
    EXPECT_EQ(muster(12), (std::vector<double>{2, 4, 1, 1, 1, 1})); // halves to the even neighbour
    // The total is formed from the rounded lengths: 2 + 4 + 1 + 1 + 1 + 1 = 10, not 11 as the text
    // would give after adding 2.5 and 3.5 unrounded to the rest 4, which is 10 as well.
    EXPECT_EQ(pw.strichmuster_perioden[12].laenge, 10);
    EXPECT_EQ(pw.strichmuster_perioden[12].anzahl, 6);
    // 0.4 rounds to 0 and 2.6 to 3, and the decimal point reads as well as the comma above.
    EXPECT_EQ(muster(13), (std::vector<double>{0, 3, 0, 0, 0, 0}));
    EXPECT_EQ(muster(14), (std::vector<double>{2, 3, 4, 5, 6, 7})); // no "Abstand": the default list
    EXPECT_EQ(pw.strichmuster_perioden[14].laenge, 27);
    EXPECT_EQ(muster(15), std::vector<double>(6, 2.0));
}

TEST_F(Linientypen, LinienIniZuVieleNamenUndKaputteListe)
{
    QByteArray t = "[Linien]\r\nVersion=1.03\r\n[Namen]\r\n";
    // One name more than the twenty custom types. The call still returns true, but even the first
    // name is not taken over.
    for (int i = 1; i <= 21; ++i) t += "N" + QByteArray::number(i) + "=\r\n";
    datei("Linien.ini", t);
    EXPECT_TRUE(linien_ini_lesen());
    EXPECT_TRUE(files::dateiwerte.linientypnamen[1].isEmpty());

    // A broken list: that type keeps the default pattern, the others are read,
    // and the pattern library is still loaded.
    datei("Linien.ini", "[Linien]\r\nVersion=1.03\r\n[Namen]\r\nA=\r\nB=\r\n"
                        "[A]\r\nAbstand=1;zwei;3;\r\n[B]\r\nAbstand=4;4;4;4;4;4;\r\n");
    // This library ends after one complex pattern and holds no simple ones, so types 12 and 13
    // keep what "Linien.ini" gave them.
    datei("standard.dlm", dlm({komplex("Geladen", "TRUE", "2", "1,2,3,4,5,6,7,8,9,10,11,12")}, {}));
    // The broken list alone makes the result false; it does not stop the rest of the load.
    EXPECT_FALSE(linienmuster_laden());
    EXPECT_EQ(files::dateiwerte.linientypnamen[1], "A");
    // The 1 read before "zwei" is dropped too: the type gets the complete default list, not a
    // mixture.
    EXPECT_EQ(muster(12), (std::vector<double>{2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(muster(13), std::vector<double>(6, 4.0));
    EXPECT_EQ(files::dateiwerte.linienstilnamen[1], "Geladen");
}

TEST_F(Linientypen, MusterdateiRundreiseUeberLocales)
{
    // This first load also writes "standard.dlm" with the defaults, before the values below are
    // changed.
    linienmuster_laden();
    files::dateiwerte.linienstilnamen[3] = QStringLiteral("Mauerwerk ä");
    pw.komplexmuster_fest[3] = 1;
    pw.komplexmuster_laenge[3] = 2.5f;
    pw.komplexmuster_abschnitte[3][1] = 33;
    pw.komplexmuster_abschnitte[3][12] = 255;
    // Name 21 is the first simple pattern and belongs to dash type 12, which is set next.
    files::dateiwerte.linienstilnamen[21] = QStringLiteral("Strichpunkt");
    const double laengen[12] = {5, 2.5, 1, 2.5, 0, 0, 0, 0, 0, 0, 0, 0.01};
    for (int j = 1; j <= 12; ++j) pw.strichmuster_laengen[12][size_t(j)] = laengen[j - 1];
    // The total matches the lengths, 5 + 2.5 + 1 + 2.5 + 0.01 = 11.01, and the count of 12 covers
    // the last one, so all twelve have to survive the file.
    pw.strichmuster_perioden[12] = {11.01, 12};
    // Copies are needed because each load in the loop below overwrites the global tables.
    const model::Tprogrammwerte soll = pw;
    const files::Tdateiwerte soll_datei = files::dateiwerte;

    platform::dezimaltrennzeichen_erzwingen(',');
    ASSERT_TRUE(linienmusterdatei_schreiben(pfad("eigen.dlm")));
    EXPECT_TRUE(inhalt("eigen.dlm").contains("\r\n11,01\r\n12\r\n5\r\n2,5\r\n"));
    EXPECT_TRUE(inhalt("eigen.dlm").contains("Mauerwerk \xE4\r\nTRUE\r\n2,5\r\n33\r\n"));
    for (QChar trenner : {QChar(','), QChar('.')}) {
        platform::dezimaltrennzeichen_erzwingen(trenner);
        // Puts the defaults back from "standard.dlm", so the values compared below can only come
        // from "eigen.dlm" and not from the previous pass.
        linienmuster_laden();
        ASSERT_TRUE(linienmusterdatei_lesen(pfad("eigen.dlm")));
        EXPECT_EQ(files::dateiwerte.linienstilnamen, soll_datei.linienstilnamen);
        EXPECT_EQ(pw.komplexmuster_fest, soll.komplexmuster_fest);
        EXPECT_EQ(pw.komplexmuster_laenge, soll.komplexmuster_laenge);
        EXPECT_EQ(pw.komplexmuster_abschnitte, soll.komplexmuster_abschnitte);
        for (int typ = 12; typ <= 31; ++typ) {
            EXPECT_EQ(pw.strichmuster_laengen[size_t(typ)], soll.strichmuster_laengen[size_t(typ)]) << typ;
            EXPECT_EQ(pw.strichmuster_perioden[size_t(typ)].laenge, soll.strichmuster_perioden[size_t(typ)].laenge);
            EXPECT_EQ(pw.strichmuster_perioden[size_t(typ)].anzahl, soll.strichmuster_perioden[size_t(typ)].anzahl);
        }
    }
}

TEST_F(Linientypen, BeschaedigteMusterdateien)
{
    // Header in lower case: ignored completely.
    datei("a.dlm", dlm({komplex("X", "TRUE", "3", "1,1,1,1,1,1,1,1,1,1,1,1")}, {}, "dlm"));
    linienmuster_laden();
    // The header is compared with regard to case, and a refused file changes nothing: the first
    // name is still the default.
    EXPECT_FALSE(linienmusterdatei_lesen(pfad("a.dlm")));
    EXPECT_EQ(files::dateiwerte.linienstilnamen[1], "Komplexes Muster 1");
    EXPECT_FALSE(linienmusterdatei_lesen(pfad("fehlt.dlm")));

    // "false" in lower case gives 0, the digit 0 gives 1; a length that is no
    // number keeps the entry; a code that is no number ends the reading.
    datei("b.dlm", dlm({komplex("Eins", "false", "lang", "1,2,3,4,5,6,7,8,9,10,11,12"),
                        komplex("Zwei", "0", "0,5", "1,2,x,4,5,6,7,8,9,10,11,12"),
                        komplex("Drei", "TRUE", "4", "0,0,0,0,0,0,0,0,0,0,0,0")},
                       {}));
    linienmuster_laden();
    // Stopping early still counts as success; false is returned above for a wrong header and a
    // missing file.
    EXPECT_TRUE(linienmusterdatei_lesen(pfad("b.dlm")));
    EXPECT_EQ(files::dateiwerte.linienstilnamen[1], "Eins");
    EXPECT_EQ(pw.komplexmuster_fest[1], 0);
    EXPECT_EQ(pw.komplexmuster_laenge[1], 1.0f);
    EXPECT_EQ(pw.komplexmuster_abschnitte[1][12], 12);
    EXPECT_EQ(files::dateiwerte.linienstilnamen[2], "Zwei");
    EXPECT_EQ(pw.komplexmuster_fest[2], 1);
    EXPECT_EQ(pw.komplexmuster_laenge[2], 0.5f);
    // What was read before the bad code stays: codes 1 and 2 are stored, the third keeps its
    // default 0, and "Drei" is never reached.
    EXPECT_EQ(pw.komplexmuster_abschnitte[2][2], 2);
    EXPECT_EQ(pw.komplexmuster_abschnitte[2][3], 0);
    EXPECT_EQ(files::dateiwerte.linienstilnamen[3], "Komplexes Muster 3");

    // Simple patterns: a total with a decimal comma reads; a count outside
    // 0..12 or a length that is no number ends the simple patterns.
    QList<QByteArray> komplexe = neunzehn_komplexe();
    // Makes the twenty complex patterns complete, so that E1 is read as simple pattern 1.
    komplexe.prepend(komplex("K1", "TRUE", "1", "0,0,0,0,0,0,0,0,0,0,0,0"));
    datei("c.dlm", dlm(komplexe, {einfach("E1", "11,5", "12", "5 2,5 1 3 0 0 0 0 0 0 0 0"),
                                  einfach("E2", "4", "40", "1 1 1 1 0 0 0 0 0 0 0 0"),
                                  einfach("E3", "4", "4", "1 1 1 1 0 0 0 0 0 0 0 0")}));
    linienmuster_laden();
    EXPECT_TRUE(linienmusterdatei_lesen(pfad("c.dlm")));
    EXPECT_EQ(files::dateiwerte.linienstilnamen[21], "E1");
    EXPECT_EQ(pw.strichmuster_perioden[12].laenge, 11.5);
    EXPECT_EQ(pw.strichmuster_perioden[12].anzahl, 12);
    EXPECT_EQ(muster(12, 4), (std::vector<double>{5, 2.5, 1, 3}));
    // The name is stored before the count is checked, so E2 has its new name but still the default
    // count of 6. E3 is not read at all.
    EXPECT_EQ(files::dateiwerte.linienstilnamen[22], "E2");
    EXPECT_EQ(pw.strichmuster_perioden[13].anzahl, 6); // 40 values do not fit a row of twelve
    EXPECT_EQ(files::dateiwerte.linienstilnamen[23], "Einfaches Muster 3");
}

TEST_F(Linientypen, BibliothekGewinntGegenLinienIniUndGrossschreibung)
{
    datei("Linien.ini", "[Linien]\r\nVersion=1.03\r\n[Namen]\r\nAlt=\r\n[Alt]\r\nAbstand=9;9;9;9;9;9;\r\n");
    QList<QByteArray> komplexe = neunzehn_komplexe();
    komplexe.prepend(komplex("K1", "TRUE", "1", "0,0,0,0,0,0,0,0,0,0,0,0"));
    datei("STANDARD.DLM", dlm(komplexe, {einfach("Neu", "8", "2", "5 3 0 0 0 0 0 0 0 0 0 0")}));
    linienmuster_laden();
    // The library is found although its name is in capitals, and the path keeps the spelling found
    // on disk.
    EXPECT_EQ(pw.linienmusterdatei, pfad("STANDARD.DLM"));
    EXPECT_EQ(files::dateiwerte.linientypnamen[1], "Alt");           // the name stays as "Linien.ini" set it
    EXPECT_EQ(muster(12, 2), (std::vector<double>{5, 3})); // the library's dash data wins
    // The count comes from the library as well, replacing the six values that "Linien.ini" had
    // given.
    EXPECT_EQ(pw.strichmuster_perioden[12].anzahl, 2);
    EXPECT_EQ(files::dateiwerte.linienstilnamen[21], "Neu");
}
