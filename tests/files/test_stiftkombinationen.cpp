/*
 * Checks how the eight pen combinations in pw.stiftkombinationen are turned into bytes, saved and
 * loaded. A saved file is 8 header bytes followed by eight records, each behind its own 4-byte
 * length. The tests fill the global slots from beispiel(), change or rebuild the bytes, load them
 * through the path set in SetUp() and compare with gleich(). A broken file must change no slot, so
 * those cases look at all eight again.
 */
#include "files/stiftkombinationen.h"
#include "model/programmwerte.h"
#include "testumgebung.h"

#include <QFile>

using namespace files;
using model::pw;

namespace {

class Stiftkombinationen : public Testumgebung {
protected:
    void SetUp() override
    {
        Testumgebung::SetUp();
        pw.stiftkombinationsdatei = pfad("standard.dsm");
    }
    void datei(const QByteArray& inhalt)
    {
        QFile f(pw.stiftkombinationsdatei);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(inhalt);
    }
    QByteArray inhalt()
    {
        QFile f(pw.stiftkombinationsdatei);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    static Tstiftkombination beispiel(int n)
    {
        // Each field depends on n, so a record that lands in the wrong slot shows. For n = 3 the
        // style is 83 and the size 3 % 5 - 2 = 1.
        Tstiftkombination k;
        k.stift = int8_t(n);
        k.linienstil = int8_t(80 + n);
        k.farbe = TColor(0x00102030 + n);
        k.anfangssymbol = uint8_t(n + 1);
        k.endsymbol = uint8_t(n + 2);
        k.groesse = int8_t(n % 5 - 2);
        k.name = QStringLiteral("Kombi Ä%1").arg(n);
        return k;
    }
    static void gleich(const Tstiftkombination& a, const Tstiftkombination& b, int n)
    {
        EXPECT_EQ(a.stift, b.stift) << n;
        EXPECT_EQ(a.linienstil, b.linienstil) << n;
        EXPECT_EQ(a.farbe, b.farbe) << n;
        EXPECT_EQ(a.anfangssymbol, b.anfangssymbol) << n;
        EXPECT_EQ(a.endsymbol, b.endsymbol) << n;
        EXPECT_EQ(a.groesse, b.groesse) << n;
        EXPECT_EQ(a.name, b.name) << n;
    }
};

TEST_F(Stiftkombinationen, RecordBytesFollowTheFixedLayout)
{
    Tstiftkombination k;
    k.stift = 3;
    k.linienstil = -1;
    k.farbe = 0x00AABBCC;
    k.anfangssymbol = 5;
    k.endsymbol = 19;
    k.groesse = -2;
    k.name = QStringLiteral("belegt");
    const QByteArray d = stiftkombination_als_bytes(k);
    ASSERT_EQ(d.size(), 32);
    // Negative values are stored as two's complement bytes, -1 as FF and -2 as FE. Bytes 2 and 3
    // are zero, and the last of the twelve is the name's length, 6.
    EXPECT_EQ(d.left(12), QByteArray("\x03\xFF\x00\x00\xCC\xBB\xAA\x00\x05\x13\xFE\x06", 12));
    EXPECT_EQ(d.mid(12, 6), QByteArray("belegt"));
    EXPECT_EQ(d.mid(18), QByteArray(14, '\0'));
}

TEST_F(Stiftkombinationen, FileRoundTripKeepsAllEight)
{
    for (int i = 1; i <= 8; ++i) pw.stiftkombinationen[size_t(i)] = beispiel(i);
    pw.stiftkombinationen[4].name = QStringLiteral("ein sehr langer Name über zwanzig");
    ASSERT_TRUE(stiftkombinationen_speichern());
    const QByteArray d = inhalt();
    // 8 + 8 * (4 + 32) = 296.
    ASSERT_EQ(d.size(), 296);
    // The literal is split because the D after \x04 would otherwise count as a further hex digit.
    EXPECT_EQ(d.left(5), QByteArray("\x04" "DRSM"));
    EXPECT_EQ(d.mid(8, 4), QByteArray("\x20\x00\x00\x00", 4));
    const auto geschrieben = pw.stiftkombinationen;
    pw.stiftkombinationen = {};
    ASSERT_TRUE(stiftkombinationen_laden());
    for (int i = 1; i <= 8; ++i) {
        Tstiftkombination soll = geschrieben[size_t(i)];
        // The name field holds 20 characters, so the long name comes back as "ein sehr langer
        // Name".
        soll.name = soll.name.left(20);
        gleich(pw.stiftkombinationen[size_t(i)], soll, i);
    }
    EXPECT_TRUE(meldungen.empty());
}

TEST_F(Stiftkombinationen, MissingFileLoadsNothingSilently)
{
    pw.stiftkombinationen[2] = beispiel(2);
    EXPECT_FALSE(stiftkombinationen_laden());
    EXPECT_EQ(pw.stiftkombinationen[2].name, beispiel(2).name);
    EXPECT_TRUE(meldungen.empty());
}

TEST_F(Stiftkombinationen, BrokenFilesAreReportedAndChangeNothing)
{
    for (int i = 1; i <= 8; ++i) pw.stiftkombinationen[size_t(i)] = beispiel(i);
    const QByteArray gut = stiftkombinationen_als_datei();
    QByteArray riesenlaenge = gut;
    // 8 + 36 * 3 = 116 is the length field of the fourth record. With its first and last byte
    // changed it reads 0x7F0000FF instead of 32.
    riesenlaenge[8 + 36 * 3] = char(0xFF);
    riesenlaenge[8 + 36 * 3 + 3] = char(0x7F);
    struct Fall {
        const char* was;
        QByteArray inhalt;
    };
    const Fall faelle[] = {
        {"empty", QByteArray()},
        {"length byte 5", QByteArray("\x05" "DRSM") + gut.mid(5)},
        {"other signature", QByteArray("\x04" "DRSX") + gut.mid(5)},
        {"cut inside the fifth record", gut.left(8 + 36 * 4 + 10)},
        {"cut before the last length", gut.left(8 + 36 * 7 + 2)},
        {"record length past the end", riesenlaenge},
    };
    // The slots now differ from what the broken files hold. The file cut in the fifth record still
    // has four whole ones before the cut, and taking even one of them would show.
    for (int i = 1; i <= 8; ++i) pw.stiftkombinationen[size_t(i)] = beispiel(10 + i);
    for (const auto& f : faelle) {
        datei(f.inhalt);
        EXPECT_FALSE(stiftkombinationen_laden()) << f.was;
        for (int i = 1; i <= 8; ++i) gleich(pw.stiftkombinationen[size_t(i)], beispiel(10 + i), i);
        ASSERT_EQ(meldungen.size(), 1u) << f.was;
        EXPECT_TRUE(meldungen[0].text.contains(QStringLiteral("defekt"))) << f.was;
        meldungen.clear();
    }
}

TEST_F(Stiftkombinationen, OtherRecordLengthsKeepTheRecordsInStep)
{
    // Combination 1 with 40 bytes (8 too many), combination 2 with 12 (no name),
    // then six ordinary ones: every record lands in its own slot.
    QByteArray d("\x04" "DRSM\0\0\0", 8);
    auto laenge = [](uint32_t n) { return QByteArray(reinterpret_cast<const char*>(&n), 4); };
    d += laenge(40) + stiftkombination_als_bytes(beispiel(1)) + QByteArray(8, 'X');
    // These 12 bytes end with the name's length, which is not zero although no name follows. The
    // name must come out empty and not be taken from the next record.
    d += laenge(12) + stiftkombination_als_bytes(beispiel(2)).left(12);
    for (int i = 3; i <= 8; ++i) d += laenge(32) + stiftkombination_als_bytes(beispiel(i));
    datei(d);
    ASSERT_TRUE(stiftkombinationen_laden());
    gleich(pw.stiftkombinationen[1], beispiel(1), 1);
    Tstiftkombination zwei = beispiel(2);
    zwei.name.clear();
    gleich(pw.stiftkombinationen[2], zwei, 2);
    for (int i = 3; i <= 8; ++i) gleich(pw.stiftkombinationen[size_t(i)], beispiel(i), i);
}

TEST_F(Stiftkombinationen, FailedWriteIsReportedAndKeepsTheOldFile)
{
    datei("ALT");
    {
        // The whole file takes 296 bytes, so the save fails under a limit of 100.
        Tgroessengrenze grenze(100);
        EXPECT_FALSE(stiftkombinationen_speichern());
    }
    EXPECT_EQ(inhalt(), QByteArray("ALT"));
    EXPECT_TRUE(meldung_enthaelt(QStringLiteral("Stiftkombinationen konnten nicht gespeichert werden")));
}

} // namespace
