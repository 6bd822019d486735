/*
 * Checks that the 45 palette colours in pw.farbpalette go to a file and come back unchanged, and
 * that a rejected file leaves them alone. The fixture gives each entry its own grey. The tests
 * then either save and reload through the real functions or put a file together from kopf(), a
 * count byte and farben(). The palette is global, so a test that expects old colours copies them
 * with vorher() before it loads. Messages collect in meldungen, and the tests with several cases
 * clear them after each one.
 */
#include "files/palettendatei.h"
#include "model/programmwerte.h"
#include "testumgebung.h"

#include <QFile>

using namespace files;
using model::pw;

namespace {

class Palettendatei : public Testumgebung {
protected:
    void SetUp() override
    {
        Testumgebung::SetUp();
        for (int i = 1; i <= 45; ++i) pw.farbpalette[size_t(i)] = TColor(0x010101 * i);
    }
    void datei(const QString& name, const QByteArray& inhalt)
    {
        QFile f(pfad(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(inhalt);
    }
    static QByteArray kopf(char laenge = 5, const char* sig = "KUPAL", const char* frei = "\0\0")
    {
        QByteArray d;
        d.append(laenge);
        d.append(sig, 5);
        // The explicit lengths matter: read as a C string, the two zero bytes of frei would append
        // nothing.
        d.append(frei, 2);
        return d;
    }
    static QByteArray farben(int anzahl, TColor start)
    {
        QByteArray d;
        for (int i = 0; i < anzahl; ++i) {
            const TColor c = start + TColor(i);
            // Lowest byte first: with start 0x00500000 the second colour, 0x00500001, becomes 01
            // 00 50 00.
            for (int b = 0; b < 4; ++b) d.append(char((c >> (8 * b)) & 0xFF));
        }
        return d;
    }
    std::array<TColor, 46> vorher() const { return pw.farbpalette; }
};

TEST_F(Palettendatei, WrittenFileHasTheFixedLayout)
{
    pw.farbpalette[1] = 0x00112233;
    pw.farbpalette[45] = 0x00AABBCC;
    const QByteArray d = palette_als_datei();
    // 8 header bytes, 1 count byte and 45 colours of 4 bytes make 189.
    ASSERT_EQ(d.size(), 189);
    EXPECT_EQ(d.left(6), QByteArray("\x05KUPAL", 6));
    EXPECT_EQ(uint8_t(d[8]), 45);
    EXPECT_EQ(d.mid(9, 4), QByteArray("\x33\x22\x11\x00", 4));
    EXPECT_EQ(d.right(4), QByteArray("\xCC\xBB\xAA\x00", 4));
}

TEST_F(Palettendatei, RoundTripWhateverTheFreeHeaderBytesHold)
{
    const auto alt = vorher();
    ASSERT_TRUE(palettendatei_schreiben(pfad("a.drp")));
    QFile f(pfad("a.drp"));
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    QByteArray d = f.readAll();
    d[6] = char(0x7F);
    d[7] = char(0xFE);
    // readAll() left the position at the end, so without the seek the changed copy would land
    // behind the old bytes.
    f.seek(0);
    f.write(d);
    f.close();
    for (int i = 1; i <= 45; ++i) pw.farbpalette[size_t(i)] = 0;
    ASSERT_TRUE(palettendatei_lesen(pfad("a.drp")));
    EXPECT_EQ(pw.farbpalette, alt);
    EXPECT_TRUE(meldungen.empty());
}

// The count says how many entries are read, and a file that ends early
// gives the colours it holds whole, without a word; the rest keep theirs.
TEST_F(Palettendatei, CountDecidesHowManyEntriesAreTaken)
{
    struct Fall {
        const char* was;
        QByteArray nach_kopf; // count byte and colours
        int geladen;          // entries 1..geladen come from the file
    };
    const auto mit = [](int zaehler, int anzahl) { return QByteArray(1, char(zaehler)) + farben(anzahl, 0x00500000); };
    const Fall faelle[] = {
        {"count 0", mit(0, 0), 0},
        {"count 3", mit(3, 3), 3},
        {"count 45", mit(45, 45), 45},
        {"count 200", mit(200, 60), 45},
        {"count 255", mit(255, 45), 45},
        {"no count", QByteArray(), 0},
        {"announces 10, holds 4", mit(10, 4), 4},
        {"announces 10, holds 4 and half a colour", mit(10, 4) + QByteArray("\x01\x02", 2), 4},
        {"announces 45, holds none", mit(45, 0), 0},
    };
    for (const auto& f : faelle) {
        // Colours loaded by the case before must go, or the old entries could equal the file's and
        // hide one that was not read.
        SetUp();
        const auto alt = vorher();
        datei("x.drp", kopf() + f.nach_kopf);
        EXPECT_TRUE(palettendatei_lesen(pfad("x.drp"))) << f.was;
        for (int i = 1; i <= 45; ++i) {
            // In the case that announces 10 and holds 4, entry 4 becomes 0x00500003 and entry 5
            // keeps its grey 0x050505.
            const TColor soll = i <= f.geladen ? TColor(0x00500000 + i - 1) : alt[size_t(i)];
            EXPECT_EQ(pw.farbpalette[size_t(i)], soll) << f.was << ", entry " << i;
        }
        EXPECT_TRUE(meldungen.empty()) << f.was;
        meldungen.clear();
    }
}

TEST_F(Palettendatei, BrokenFilesAreRejectedWithTheMessageAndChangeNothing)
{
    struct Fall {
        const char* was;
        QByteArray inhalt;
    };
    // The last three cases go on with a count of 1 and the colour 7, so a reader that let them
    // through would change entry 1 from 0x010101 to 7.
    const Fall faelle[] = {
        {"empty", QByteArray()},
        {"header cut", kopf().left(5)},
        {"length byte 6", kopf(6) + char(1) + farben(1, 7)},
        {"other signature", kopf(5, "KUPAX") + char(1) + farben(1, 7)},
        {"lower case signature", kopf(5, "kupal") + char(1) + farben(1, 7)},
    };
    for (const auto& f : faelle) {
        SetUp();
        const auto alt = vorher();
        datei("x.drp", f.inhalt);
        EXPECT_FALSE(palettendatei_lesen(pfad("x.drp"))) << f.was;
        EXPECT_EQ(pw.farbpalette, alt) << f.was;
        ASSERT_EQ(meldungen.size(), 1u) << f.was;
        EXPECT_EQ(meldungen[0].text, QStringLiteral("Die gewählte Datei ist keine gültige Farbpalette.")) << f.was;
        meldungen.clear();
    }
}

TEST_F(Palettendatei, MissingFileGetsTheMessage)
{
    const auto alt = vorher();
    EXPECT_FALSE(palettendatei_lesen(pfad("fehlt.drp")));
    EXPECT_EQ(pw.farbpalette, alt);
    EXPECT_TRUE(meldung_enthaelt(QStringLiteral("keine gültige Farbpalette")));
}

TEST_F(Palettendatei, FailedWriteIsReportedAndKeepsTheOldFile)
{
    datei("alt.drp", "ALT");
    {
        // The palette file takes 189 bytes and cannot fit into 100. The block ends the limit
        // before the file is read back.
        Tgroessengrenze grenze(100);
        EXPECT_FALSE(palettendatei_schreiben(pfad("alt.drp")));
    }
    QFile f(pfad("alt.drp"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("ALT"));
    EXPECT_TRUE(meldung_enthaelt(QStringLiteral("Farbpalette konnte nicht gespeichert werden")));
}

} // namespace
