// The editor's document formats against the style codes, and the editor's
// text files (plain and rich text).

#include "testumgebung.h"

#include <QFile>
#include <QTextDocument>

#include "tools/textformate.h"

using model::Ttextzeile;
using namespace tools;

namespace {

class Textformate : public Testumgebung {};

TEST_F(Textformate, StyleCodesAndCharacterFormatsTranslateBothWays)
{
    struct Tfall {
        uint8_t stil;     // written into the document
        uint8_t zurueck;  // read back
    };
    const Tfall faelle[] = {
        {0, 0},   {1, 1},   {2, 2},   {4, 4},   {8, 8},   {16, 16}, {17, 17}, {32, 32}, {64, 64},
        {15, 15}, {65, 65}, // subscript bold ("x")
        {96, 32},           // raised and lowered: raised
        {127, 63},
    };
    for (const Tfall& f : faelle) {
        const QTextCharFormat fmt = zeichenformat_aus_stil(f.stil);
        EXPECT_EQ(stil_aus_zeichenformat(fmt), f.zurueck) << int(f.stil);
    }
    // Background is silver, or red on silver text; both read back as the bit.
    EXPECT_EQ(zeichenformat_aus_stil(16).background().color().rgb(), hintergrund_silber);
    QTextCharFormat silbern;
    silbern.setForeground(QColor::fromRgb(hintergrund_silber));
    const QTextCharFormat rot = zeichenformat_aus_stil(17, silbern);
    EXPECT_EQ(rot.background().color().rgb(), hintergrund_rot);
    EXPECT_EQ(stil_aus_zeichenformat(rot), 17);
    // Another background colour is no style.
    QTextCharFormat gelb;
    gelb.setBackground(Qt::yellow);
    EXPECT_EQ(stil_aus_zeichenformat(gelb), 0);
}

TEST_F(Textformate, ParagraphsSurviveTheDocumentWithEveryCharactersStyle)
{
    const std::vector<Ttextzeile> ein = {
        {"Ein fettes Wort", "000011111100000"},
        {"", ""},
        {"m2 und H2O", "0W00000x00"},
        {"Ende\r", "HHHH0"}, // the paragraph mark is no character of the document
    };
    QTextDocument d;
    absaetze_in_dokument(d, ein);
    EXPECT_EQ(d.blockCount(), 4);
    EXPECT_EQ(d.toPlainText(), "Ein fettes Wort\n\nm2 und H2O\nEnde");
    const auto aus = dokument_in_absaetze(d);
    ASSERT_EQ(aus.size(), 4u);
    EXPECT_EQ(aus[0], ein[0]);
    EXPECT_EQ(aus[1], ein[1]);
    EXPECT_EQ(aus[2], ein[2]);
    EXPECT_EQ(aus[3], Ttextzeile({"Ende", "HHHH"}));
    // A style string shorter than its line counts the rest as plain.
    absaetze_in_dokument(d, {{"abc", "1"}});
    EXPECT_EQ(dokument_in_absaetze(d)[0].stile, "100");
}

TEST_F(Textformate, RichTextKeepsStylesAndCharactersThroughAFile)
{
    const std::vector<Ttextzeile> ein = {
        {"Grüße {x} \\ 20 €", "1111100000000002"},
        {"m2 H2O", "0W0x00"},
        {"", ""},
        {"Ende", "HHHH"},
    };
    const QString datei = pfad("Text.RTF");
    ASSERT_TRUE(textdatei_speichern(datei, ein));
    QFile f(datei);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().startsWith("{\\rtf1"));
    std::vector<Ttextzeile> aus;
    bool abgeschnitten = true;
    ASSERT_TRUE(textdatei_laden(datei, aus, abgeschnitten));
    EXPECT_FALSE(abgeschnitten);
    EXPECT_EQ(aus, ein);
}

TEST_F(Textformate, ForeignRichTextSkipsTablesAndReadsEscapes)
{
    const QByteArray rtf = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}"
                           "{\\colortbl ;\\red255\\green0\\blue0;}{\\*\\generator Foo;}"
                           "\\viewkind4\\uc1\\pard\\f0\\fs20 Stra\\'dfe \\b fett\\b0  und\\tab "
                           "\\i kursiv\\i0\\par\n"
                           "\\ul Linie\\ulnone , \\u8364?5 x\\super 2\\nosupersub\\par\n}";
    const auto aus = rtf_lesen(rtf);
    ASSERT_EQ(aus.size(), 2u);
    EXPECT_EQ(aus[0].text, "Straße fett undkursiv"); // the tab is removed
    EXPECT_EQ(aus[0].stile, "000000011110000222222");
    EXPECT_EQ(aus[1].text, "Linie, €5 x2");
    EXPECT_EQ(aus[1].stile, "44444000000W");
}

TEST_F(Textformate, PlainTextFilesAreCutAt255LinesAndWrittenAsTheyRead)
{
    QByteArray viele;
    for (int i = 1; i <= 300; ++i) viele += "Zeile\t" + QByteArray::number(i) + "\r\n";
    QFile f(pfad("lang.txt"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(viele);
    f.close();
    std::vector<Ttextzeile> aus;
    bool abgeschnitten = false;
    ASSERT_TRUE(textdatei_laden(pfad("lang.txt"), aus, abgeschnitten));
    EXPECT_TRUE(abgeschnitten);
    ASSERT_EQ(aus.size(), 255u);
    EXPECT_EQ(aus[0], Ttextzeile({"Zeile1", "000000"}));
    EXPECT_EQ(aus[254].text, "Zeile255");

    // Windows-1252 without the byte order of UTF-8; written plain under .txt and .doc.
    for (const char* name : {"a.txt", "a.doc"}) {
        ASSERT_TRUE(textdatei_speichern(pfad(name), {{"Maß", "111"}, {"zwei", "0000"}}));
        QFile g(pfad(name));
        ASSERT_TRUE(g.open(QIODevice::ReadOnly));
        EXPECT_EQ(g.readAll(), QByteArray("Ma\xdf\r\nzwei\r\n")) << name;
        ASSERT_TRUE(textdatei_laden(pfad(name), aus, abgeschnitten));
        ASSERT_EQ(aus.size(), 2u);
        EXPECT_EQ(aus[0], Ttextzeile({"Maß", "000"}));
    }
    EXPECT_FALSE(textdatei_laden(pfad("fehlt.txt"), aus, abgeschnitten));
}

} // namespace
