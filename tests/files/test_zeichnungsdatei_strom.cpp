// The byte streams of the drawing file and the bitmap files it carries.

#include "testumgebung.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QtEndian>

#include "files/zeichnungsdatei.h"
#include "files/zeichnungsdatei_strom.h"

using namespace files;

TEST(Zeichnungsdateistrom, ValuesAreLittleEndianAndTextsWindows1252)
{
    Tschreibstrom w;
    w.uint16(0x1234);
    w.int32(-2);
    w.float64(1.5);
    w.kurztext(QStringLiteral("Maß €"));
    w.langtext(QString(300, QChar('x')));
    w.blob(QByteArray("abc"));
    w.trenner();
    const QByteArray d = w.daten();
    EXPECT_EQ(d.left(6), QByteArray("\x34\x12\xFE\xFF\xFF\xFF", 6));
    EXPECT_EQ(d.mid(14, 6), QByteArray("\x05Ma\xDF \x80", 6));
    EXPECT_EQ(qFromLittleEndian<uint16_t>(d.constData() + 20), 300);

    Tlesestrom r(d);
    EXPECT_EQ(r.uint16(), 0x1234);
    EXPECT_EQ(r.int32(), -2);
    EXPECT_EQ(r.float64(), 1.5);
    EXPECT_EQ(r.kurztext(), QStringLiteral("Maß €"));
    EXPECT_EQ(r.langtext(), QString(300, QChar('x')));
    EXPECT_EQ(r.blob(), QByteArray("abc"));
    EXPECT_TRUE(r.trenner());
    EXPECT_TRUE(r.am_ende());

    // A short string keeps its first 255 bytes.
    Tschreibstrom k;
    k.kurztext(QString(300, QChar(u'ü')));
    EXPECT_EQ(k.groesse(), 256);
    EXPECT_EQ(uint8_t(k.daten()[0]), 255);
}

TEST(Zeichnungsdateistrom, NothingIsReadOutsideTheData)
{
    auto wirft = [](const QByteArray& d, auto&& lesen) {
        Tlesestrom r(d);
        try {
            lesen(r);
        } catch (const Tdateidefekt&) {
            return true;
        }
        return false;
    };
    EXPECT_TRUE(wirft(QByteArray("\x01\x02\x03", 3), [](Tlesestrom& r) { r.int32(); }));
    EXPECT_TRUE(wirft(QByteArray("\x05" "abc"), [](Tlesestrom& r) { r.kurztext(); }));
    EXPECT_TRUE(wirft(QByteArray("\x10\x00" "abc", 5), [](Tlesestrom& r) { r.langtext(); }));
    EXPECT_TRUE(wirft(QByteArray("\x04\x00\x00\x00" "abc", 7), [](Tlesestrom& r) { r.blob(); }));
    EXPECT_TRUE(wirft(QByteArray("\xFF\xFF\xFF\xFF" "abc", 7), [](Tlesestrom& r) { r.blob(); }));
    EXPECT_TRUE(wirft(QByteArray("\xFF\xFF\xFF\x7F" "abc", 7), [](Tlesestrom& r) { r.blob(); }));
    const double nan = std::numeric_limits<double>::quiet_NaN(), unendlich = HUGE_VAL;
    EXPECT_TRUE(wirft(QByteArray(reinterpret_cast<const char*>(&nan), 8), [](Tlesestrom& r) { r.float64_endlich(); }));
    EXPECT_TRUE(
        wirft(QByteArray(reinterpret_cast<const char*>(&unendlich), 8), [](Tlesestrom& r) { r.float64_endlich(); }));
    EXPECT_TRUE(wirft(QByteArray("ab"), [](Tlesestrom& r) { r.setzen(3); }));
    EXPECT_TRUE(wirft(QByteArray("ab"), [](Tlesestrom& r) { r.ueberspringen(-1); }));
    EXPECT_FALSE(wirft(QByteArray("\x03\x00\x00\x00" "abc", 7), [](Tlesestrom& r) { r.blob(); }));

    // The separator: false at the end, the scan stops there.
    Tlesestrom r(QByteArray("xx{|"));
    EXPECT_FALSE(r.trenner_suchen());
    EXPECT_TRUE(r.am_ende());
    Tlesestrom s(QByteArray("xx{|}y"));
    EXPECT_TRUE(s.trenner_suchen());
    EXPECT_EQ(s.position(), 5);
    Tlesestrom t(QByteArray("{|"));
    EXPECT_FALSE(t.trenner());
}

TEST(Zeichnungsdateistrom, BitmapFilesOfPreviewAndAlphaPicture)
{
    QImage bild(5, 3, QImage::Format_RGB32);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            bild.setPixel(x, y, qRgb(x * 40, y * 80, 7));
    const QByteArray bmp = bmp24_erzeugen(bild);
    // Rows of 15 bytes padded to 16, bottom row first.
    EXPECT_EQ(bmp.size(), 54 + 3 * 16);
    EXPECT_EQ(bmp24_laenge(5, 3), bmp.size());
    EXPECT_EQ(qFromLittleEndian<uint32_t>(bmp.constData() + 2), uint32_t(bmp.size()));
    EXPECT_EQ(qFromLittleEndian<uint32_t>(bmp.constData() + 10), 54u);
    EXPECT_EQ(bmp.mid(54, 3), QByteArray("\x07\xA0\x00", 3)); // B, G, R of (0, 2)
    EXPECT_EQ(QImage::fromData(bmp, "BMP").convertToFormat(QImage::Format_RGB32), bild);

    QImage grau(3, 2, QImage::Format_Grayscale8);
    grau.fill(0);
    grau.scanLine(0)[1] = 200;
    const QByteArray g = bmp8_grau_erzeugen(grau);
    EXPECT_EQ(g.size(), 54 + 1024 + 2 * 4);
    EXPECT_EQ(qFromLittleEndian<uint16_t>(g.constData() + 28), 8);
    const QImage zurueck = QImage::fromData(g, "BMP").convertToFormat(QImage::Format_Grayscale8);
    EXPECT_EQ(zurueck, grau);

    // The preview is 168 x 168 at 24 bits: 84,726 bytes.
    EXPECT_EQ(bmp24_erzeugen(QImage(168, 168, QImage::Format_RGB32)).size(), 84726);
    EXPECT_EQ(bmp24_laenge(168, 168), 84726);
}

// A stream far past its first room (tens of megabytes, in huge pages): every
// field lands where it belongs across each growth, whether written one by one
// or through reserved room, and cutting back keeps the bytes before the mark.
TEST(Zeichnungsdateistrom, LargeStreamsKeepEveryFieldAcrossGrowth)
{
    Tschreibstrom w;
    w.reservieren(1000);
    constexpr int anzahl = 700000; // 18 bytes each: past 12 MB
    qsizetype marke = 0;
    for (int i = 0; i < anzahl; ++i) {
        if (i == anzahl / 2) marke = w.groesse();
        if (i % 2) {
            w.int32(i);
            w.float64(i * 0.5);
            w.byte(uint8_t(i));
            w.trenner();
            w.uint16(uint16_t(i));
        } else {
            Tfeldschreiber f(w.platz_fuer(64));
            f.int32(i);
            f.float64(i * 0.5);
            f.byte(uint8_t(i));
            f.trenner();
            f.uint16(uint16_t(i));
            w.weiter_bis(f.ende());
        }
    }
    const QByteArray d = w.daten();
    ASSERT_EQ(d.size(), qsizetype(anzahl) * 18);
    Tlesestrom r(d);
    for (int i = 0; i < anzahl; ++i) {
        ASSERT_EQ(r.int32(), i);
        ASSERT_EQ(r.float64(), i * 0.5);
        ASSERT_EQ(r.byte(), uint8_t(i));
        ASSERT_TRUE(r.trenner());
        ASSERT_EQ(r.uint16(), uint16_t(i));
    }
    EXPECT_TRUE(r.am_ende());
    w.kuerzen(marke);
    w.int32(-1);
    const QByteArray k = w.nehmen();
    EXPECT_EQ(k.size(), marke + 4);
    EXPECT_EQ(k.left(marke), d.left(marke));
    EXPECT_EQ(w.groesse(), 0);
}

// Bytes overwritten later land where they belong, whether they were handed
// on already, are still in the buffer or lie across the two; room beyond
// what was written is left alone.
TEST(Zeichnungsdateistrom, OverwrittenBytesLandWhereTheyBelong)
{
    struct Fall {
        const char* name;
        qsizetype stelle, anzahl;
    };
    const Fall faelle[] = {
        {"handed on", 2, 5}, {"in the buffer", 12, 6}, {"across both", 7, 8}, {"whole", 0, 20}, {"beyond", 15, 6},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        QByteArray datei;
        Tabfluss abfluss;
        abfluss.anhaengen = [&](const char* p, qsizetype n) { return datei.append(p, n), true; };
        abfluss.ueberschreiben = [&](qsizetype stelle, const char* p, qsizetype n) {
            if (stelle + n > datei.size()) return false;
            datei.replace(stelle, n, QByteArray(p, n));
            return true;
        };
        Tschreibstrom w;
        w.abfluss_setzen(&abfluss);
        const QByteArray anfang(10, 'a'), rest(10, 'b');
        w.bytes(anfang);
        w.abgeben();
        w.bytes(rest);
        const QByteArray neu(f.anzahl, 'x');
        w.bytes_an(f.stelle, neu.constData(), neu.size());
        w.abgeben();
        QByteArray erwartet = anfang + rest;
        if (f.stelle + f.anzahl <= erwartet.size()) erwartet.replace(f.stelle, f.anzahl, neu);
        EXPECT_EQ(datei, erwartet);
    }
}

// Reading a whole file: the same bytes as a plain read, for an empty, a small
// and a large file (the large one read into huge pages).
TEST(Zeichnungsdateistrom, AWholeFileReadsAsItIs)
{
    QTemporaryDir ordner;
    QByteArray gross(20 << 20, '\0');
    for (qsizetype i = 0; i < gross.size(); ++i) gross[i] = char(i * 7 + i / 4096);
    for (const QByteArray& inhalt : {QByteArray(), QByteArray("ZEI.01"), gross}) {
        const QString pfad = ordner.path() + QStringLiteral("/d.drz");
        {
            QFile f(pfad);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            ASSERT_EQ(f.write(inhalt), inhalt.size());
        }
        QFile f(pfad);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        QByteArray gelesen("alt");
        EXPECT_TRUE(datei_ganz_lesen(f, gelesen));
        EXPECT_EQ(gelesen, inhalt) << inhalt.size();
    }
}

// A stream that alone holds a large file gives the bytes it has passed back
// to the system: what lies ahead still reads as it is, and going back behind
// the mark is refused instead of reading what is no longer there. Bytes the
// caller keeps as well are never touched.
TEST(Zeichnungsdateistrom, PassedBytesGoBackOnlyWhenTheStreamAloneHoldsThem)
{
    constexpr qsizetype mb = qsizetype(1) << 20;
    auto inhalt = [] {
        QByteArray d(9 * mb, '\0');
        for (qsizetype i = 0; i < d.size(); i += 4) qToLittleEndian(int32_t(i), d.data() + i);
        return d;
    };
    auto wert_bei = [](Tlesestrom& s, qsizetype stelle) {
        s.setzen(stelle);
        return s.int32();
    };

    Tlesestrom allein(inhalt());
    EXPECT_EQ(wert_bei(allein, 8), 8);
    allein.setzen(5 * mb + 12);
    allein.gelesenes_freigeben();
    EXPECT_EQ(allein.int32(), 5 * mb + 12);
    EXPECT_EQ(wert_bei(allein, 9 * mb - 4), 9 * mb - 4);
    EXPECT_EQ(wert_bei(allein, 5 * mb + 12), 5 * mb + 12); // back to where it was given back from
    // Given back in whole huge pages: everything two megabytes behind is gone.
    EXPECT_THROW(allein.setzen(8), Tdateidefekt);
    EXPECT_THROW(allein.setzen(3 * mb), Tdateidefekt);
    allein.setzen(9 * mb);
    allein.gelesenes_freigeben();
    EXPECT_THROW(allein.setzen(4 * mb + 4), Tdateidefekt);
    EXPECT_TRUE(allein.am_ende());

    const QByteArray behalten = inhalt();
    Tlesestrom geteilt(behalten);
    geteilt.setzen(7 * mb);
    geteilt.gelesenes_freigeben();
    EXPECT_EQ(wert_bei(geteilt, 8), 8);
    EXPECT_EQ(behalten, inhalt());
}
