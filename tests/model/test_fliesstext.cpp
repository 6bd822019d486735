// Style codes, measuring and line breaking of flow texts, and paragraphs
// kept when a stored flow text is broken again (scaling, text attributes).

#include "bearbeitungstest.h"

#include "model/anschluesse.h"
#include "model/attribute.h"
#include "model/elementzugriff.h"
#include "model/fliesstext.h"
#include "model/modellwerte.h"
#include "model/transformation.h"
#include "platform/ansi.h"
#include "platform/canvas_schrift.h"

#include <memory>

using namespace model;

namespace {

class Fliesstext : public Bearbeitungstest {
protected:
    void SetUp() override
    {
        Bearbeitungstest::SetUp();
        // Every character is half a cell wide.
        platform::textmessung_ersetzen(std::make_shared<platform::Rastertextmessung>(0.5));
    }
    // Width in characters of cell height 10: 5 px each, × 1.02.
    static Tzeilenmessung zeichenweise()
    {
        return [](const QString& t, const QString&) {
            int n = 0;
            for (QChar c : t)
                if (c != QChar(13)) ++n;
            return n;
        };
    }
    static std::vector<Ttextzeile> zeilen(std::initializer_list<const char*> texte)
    {
        std::vector<Ttextzeile> r;
        for (const char* t : texte) r.push_back({QString::fromUtf8(t), QString(qsizetype(strlen(t)), '0')});
        return r;
    }
    static QStringList texte(const std::vector<Ttextzeile>& z)
    {
        QStringList r;
        for (const auto& l : z) r << l.text;
        return r;
    }
};

TEST_F(Fliesstext, StyleCodesReadAndWriteAsTheFileKeepsThem)
{
    struct Tfall {
        uint8_t n;
        QChar code;
    };
    const Tfall schreiben[] = {{0, '0'}, {9, '9'}, {10, 'A'}, {35, 'Z'}, {65, 'x'}, {17, 'H'}, {32, 'W'},
                               {128, platform::ansi_zeichen(183)}};
    for (const Tfall& f : schreiben) {
        EXPECT_EQ(textstilcode_schreiben(f.n), f.code) << int(f.n);
        EXPECT_EQ(textstilcode_lesen(QString(f.code)), f.n) << int(f.n);
    }
    struct Tlesen {
        QString code;
        uint8_t n;
    };
    const Tlesen lesen[] = {{"", 0}, {"A", 10}, {"0", 0}, {"7x", 7}, {QString(QChar(64)), 0},
                            {QString(platform::ansi_zeichen(184)), 0}, {QString(platform::ansi_zeichen(255)), 0}};
    for (const Tlesen& f : lesen) EXPECT_EQ(textstilcode_lesen(f.code), f.n) << f.code.toStdString();
    // The panel's buttons give the code of new characters.
    modellwerte.textknopf_fett = 1;
    modellwerte.textknopf_unterstrichen = 1;
    EXPECT_EQ(textstilcode_ermitteln(), QChar('5'));
}

TEST_F(Fliesstext, MeasuringSkipsTheParagraphMarkAndSplitsRunsOnlyOnFontBits)
{
    const Ttextschrift s{"Arial", 10};
    EXPECT_EQ(formatierte_textbreite_messen("abcd", "0000", s), 20); // 4 × 5 × 1.02 = 20.4
    EXPECT_EQ(formatierte_textbreite_messen("abcd\r", "00000", s), 20);
    EXPECT_EQ(formatierte_textbreite_messen("", "", s), 0);

    // Runs: every style change ends one; background and raised keep the font.
    struct Tzaehler : platform::Textmessung {
        QStringList laeufe;
        platform::Schriftmasse masse(const platform::Logfont&) override { return {}; }
        int breite(const platform::Logfont& f, const QString& t) override
        {
            laeufe << QStringLiteral("%1:%2").arg(f.gewicht).arg(t);
            return 0;
        }
    };
    auto z = std::make_shared<Tzaehler>();
    platform::textmessung_ersetzen(z);
    // "1" bold, "H" = 17 bold + background, "W" = 32 raised, "0" plain.
    formatierte_textbreite_messen("abcdef", QString("11HW00"), s);
    EXPECT_EQ(z->laeufe, QStringList({"700:ab", "700:c", "400:d", "400:ef"}));
}

TEST_F(Fliesstext, BreakingAtWidthsKeepsWordsWholeAndBlanksWithTheWordBefore)
{
    struct Tfall {
        std::vector<Ttextzeile> ein;
        int32_t breite;
        QStringList aus;
    };
    const Tfall faelle[] = {
        // Words of 3 incl. blank; "aa bb " is 6 wide.
        {zeilen({"aa bb cc dd"}), 7, {"aa bb ", "cc dd"}},
        {zeilen({"aa bb cc dd"}), 6, {"aa ", "bb ", "cc dd"}},
        {zeilen({"aa bb cc dd"}), 100, {"aa bb cc dd"}},
        // Width 0: every word on a line of its own.
        {zeilen({"aa bb cc"}), 0, {"aa ", "bb ", "cc"}},
        // No blank: one line however long.
        {zeilen({"abcdefghijklmnopqrstuvwxyz"}), 5, {"abcdefghijklmnopqrstuvwxyz"}},
        // A wrapped paragraph (lines end in a blank) joins again.
        {zeilen({"aa ", "bb ", "cc"}), 100, {"aa bb cc"}},
        // Paragraph mark inside: two lines, the mark stays at the end of the first.
        {zeilen({"ab cd\rxy"}), 100, {"ab cd\r", "xy"}},
        {zeilen({"ab cd\r", "xy"}), 100, {"ab cd\r", "xy"}},
        // Stored lines lost their marks: a line ending in a letter ends its paragraph.
        {zeilen({"ab", "cd"}), 100, {"ab", "cd"}},
        {zeilen({"eins zwei ", "drei", "vier fuenf"}), 100, {"eins zwei drei", "vier fuenf"}},
        // Empty lines stay.
        {zeilen({"ab", "", "cd"}), 100, {"ab", "", "cd"}},
    };
    for (const Tfall& f : faelle) {
        const auto aus = absaetze_umbrechen(absaetze_bilden(f.ein), f.breite, zeichenweise());
        EXPECT_EQ(texte(aus), f.aus) << texte(f.ein).join('|').toStdString() << " @" << f.breite;
        for (const auto& z : aus) EXPECT_EQ(z.stile.size(), z.text.size());
    }
}

TEST_F(Fliesstext, StylesTravelWithTheirCharactersAndShortStylesArePadded)
{
    const std::vector<Ttextzeile> ein = {{"ab ", "1A"}, {"cd", "2B"}};
    const auto aus = absaetze_umbrechen(absaetze_bilden(ein), 100, zeichenweise());
    ASSERT_EQ(aus.size(), 1u);
    EXPECT_EQ(aus[0].text, "ab cd");
    EXPECT_EQ(aus[0].stile, "1A02B");
}

TEST_F(Fliesstext, TooManyLinesAreCutWithAMessageNeverWrittenPastTheEnd)
{
    QString viele;
    for (int i = 0; i < 300; ++i) viele += "ab ";
    pw.fliesstext_zeilen[1] = viele;
    pw.fliesstext_formate[1] = QString(viele.size(), '0');
    pw.fliesstext_zeilenanzahl = 1;
    modellwerte.fliesstext_umbruchbreite = 0;
    fliesstext_umbrechen(10, "Arial");
    EXPECT_EQ(pw.fliesstext_zeilenanzahl, fliesstext_hoechstzeilen);
    EXPECT_EQ(pw.fliesstext_zeilen.lesen(255), "ab ");
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_TRUE(meldungen[0].text.contains("255")) << meldungen[0].text.toStdString();

    // Breaking through the buffers at a width in pixels of the cell height.
    meldungen.clear();
    pw.fliesstext_zeilen[1] = "aa bb cc";
    pw.fliesstext_formate[1] = "00000000";
    pw.fliesstext_zeilenanzahl = 1;
    modellwerte.fliesstext_umbruchbreite = 32; // "aa bb " is 6 × 5 × 1.02 = 30.6, rounded 31
    fliesstext_umbrechen(10, "Arial");
    EXPECT_EQ(texte(pufferzeilen_lesen()), QStringList({"aa bb ", "cc"}));
    EXPECT_TRUE(meldungen.empty());
}

TEST_F(Fliesstext, ParagraphsSurviveScalingAndNewTextAttributes)
{
    anschluesse().fliesstext_umbrechen = fliesstext_umbrechen;
    pw.zoomfaktor = 1;
    // Two paragraphs "ab" / "cd" and one wrapped one, 4 mm high (cell 6 px, 3 px a character).
    schritt_beginnen();
    const QStringList ein = {"ab", "cd", "eins ", "zwei"};
    for (int k = 0; k < ein.size(); ++k) {
        pw.fliesstext_zeilen[k + 1] = ein[k];
        pw.fliesstext_formate[k + 1] = QString(ein[k].size(), '0');
    }
    fliesstext_hinzufuegen("Arial", 4, 0, 0, 200, 4, 0, 0, 0, 0, 0, 0, 0, 100);
    stempeln();
    const int32_t p = pw.einfuegeposition;
    auto gespeichert = [&] {
        const Tfliestextdaten* f = fliesstext_datensatz(gewaehlte().empty() ? p : gewaehlte()[0]);
        QStringList r;
        for (int k = 1; k <= f->zeilenanzahl; ++k) r << f->zeilen[size_t(k)];
        return r;
    };
    waehlen(p);
    auswahl_skalieren(2, 1);
    EXPECT_EQ(gespeichert(), QStringList({"ab", "cd", "eins zwei"}));

    // A height change through the text panel breaks again, still by paragraph.
    modellwerte.textfeld_schriftart = "Arial";
    modellwerte.textfeld_hoehe = "8";
    modellwerte.textfeld_winkel = "0";
    modellwerte.texthoehe_geaendert = 1;
    auswahl_textattribute_setzen();
    EXPECT_EQ(gespeichert(), QStringList({"ab", "cd", "eins zwei"}));
}

} // namespace
