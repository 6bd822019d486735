// The byte streams of the drawing file and the bitmap files it carries.

#include "testumgebung.h"

#include <QImage>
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
}
