/*
 * Checks the basic helpers the other platform code builds on: rounding, ANSI conversion, colour
 * values and message boxes. The tests are independent. The conversions are compared with fixed
 * tables, inverses or Qt's own decoder, while the message test works through the queues of the
 * shared fixture.
 */
#include "platform/ansi.h"
#include "platform/farbe.h"
#include "platform/zahlen.h"
#include "testumgebung.h"

#include <QStringDecoder>

using namespace platform;

class Grundlagen : public Testumgebung {};

TEST_F(Grundlagen, RundenHalbZurGeradenZahl)
{
    // Ties go to the even neighbour, values beyond int32_t stop at its limits, and NaN gives 0.
    struct { double ein; int32_t aus; } faelle[] = {
        {0.5, 0}, {1.5, 2}, {2.5, 2}, {-0.5, 0}, {-1.5, -2}, {2.4999, 2}, {2.5001, 3},
        {1e12, 2147483647}, {-1e12, -2147483647 - 1}, {std::nan(""), 0},
    };
    for (auto f : faelle) EXPECT_EQ(runden(f.ein), f.aus) << f.ein;
}

TEST_F(Grundlagen, AnsiRundreiseAllerBytes)
{
    QByteArray alle;
    for (int i = 0; i < 256; ++i) alle.append(char(i));
    const QString text = von_ansi(alle);
    ASSERT_EQ(text.size(), 256);
    EXPECT_EQ(nach_ansi(text), alle);
    // Against the system's own decoder for the assigned bytes.
    QStringDecoder dec("windows-1252");
    if (dec.isValid()) {
        for (int i = 0x20; i < 256; ++i) {
            // These five bytes have no character in windows-1252, so only the round trip above
            // covers them.
            if (i == 0x81 || i == 0x8D || i == 0x8F || i == 0x90 || i == 0x9D) continue;
            QStringDecoder d("windows-1252");
            QString s = d(QByteArray(1, char(i)));
            EXPECT_EQ(s, QString(ansi_zeichen(uchar(i)))) << i;
        }
    }
    EXPECT_EQ(nach_ansi(QStringLiteral("€äöüß")), QByteArray("\x80\xE4\xF6\xFC\xDF"));
    EXPECT_EQ(nach_ansi(QString(QChar(0x4E2D))), QByteArray("?"));
}

TEST_F(Grundlagen, FarbwerteImWindowsFormat)
{
    // Red sits in the lowest byte, hence 0x563412.
    const TColor c = farbe_rgb(0x12, 0x34, 0x56);
    EXPECT_EQ(c, 0x00563412u);
    EXPECT_EQ(nach_qcolor(c), QColor(0x12, 0x34, 0x56));
    EXPECT_EQ(von_qrgb(qRgb(0x12, 0x34, 0x56)), c);
}

TEST_F(Grundlagen, MeldungenWerdenAufgezeichnet)
{
    // The answer must be queued before the question is asked.
    antworten.push_back(Antwort::nein);
    EXPECT_EQ(meldung("Frage?", Meldungsart::bestaetigung, Knoepfe::ja_nein), Antwort::nein);
    fehlermeldung("Fehler!");
    ASSERT_EQ(meldungen.size(), 2u);
    EXPECT_EQ(meldungen[1].text, "Fehler!");
    EXPECT_EQ(meldungen[1].art, Meldungsart::fehler);
}
