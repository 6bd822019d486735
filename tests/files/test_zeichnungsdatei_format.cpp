// The file's layout as written, the version rules of older files and the
// reading rules of single records.

#include "test_zeichnungsdatei_hilfen.h"

#include <QtEndian>
#include <algorithm>
#include <functional>

#include "files/dateiwerte.h"
#include "files/zeichnungsdatei_strom.h"
#include "platform/farbe.h"
#include "render/renderer.h"
#include "render/schraffurdefinition.h"
#include "platform/stringtabelle.h"

using namespace model;
using files::Tschreibstrom;

namespace {

class Format : public Zeichnungsdateitest {
protected:
    void SetUp() override
    {
        Zeichnungsdateitest::SetUp();
        pw.zoomfaktor = 1;
        pw.ebenennamen[1] = QStringLiteral("Ebene 1");
        pw.unterebenennamen[1][1] = QStringLiteral("Unterebene 1");
        pw.aktuelle_ebene = 1;
        pw.aktuelle_unterebene = 1;
        schritt_beginnen();
    }

    bool lesen_aus(const QByteArray& d)
    {
        meldungen.clear();
        return files::zeichnungsdaten_lesen(d, ordner.path());
    }

    // Positions of the elements of a kind.
    static std::vector<int32_t> positionen(Tobjektart art)
    {
        std::vector<int32_t> r;
        for (int32_t p = 1; p <= pw.einfuegeposition; ++p)
            if (objektart_lesen(p) == art) r.push_back(p);
        return r;
    }
};

// A hand-made file: header and fixed blocks of a signature and version,
// then records as the test writes them.
struct Tbau {
    Tschreibstrom s;
    QByteArray sig;
    int version;
    bool trenner;

    Tbau(const char* signatur, int v) : sig(signatur), version(v)
    {
        trenner = sig == "ZEI.01" || sig == "KU1.00";
        const bool mit_version = trenner || sig == "wO1.02";
        s.byte(6);
        s.bytes(sig);
        s.byte(0), s.byte(0);
        if (mit_version) s.uint16(uint16_t(version));
        if (sig != "Wostek") s.byte(1);
        s.int16(420), s.int16(297);
        s.byte(24);
        for (int i = 1; i <= 24; ++i)
            s.float64(0.25);
        sep();
        const int ver = mit_version ? version : 0;
        if (ver >= 1) {
            if (ver <= 2) s.bytes(QByteArray(49, '\0'));
            s.byte(0), s.int32(3), s.int32(8), s.float64(3), s.byte(1);
            if (ver <= 2) s.bytes(QByteArray(31 * 64, '\0'));
            sep();
            if (ver <= 2) {
                for (int i = 0; i < 20; ++i)
                    s.kurztext(QStringLiteral("alt %1").arg(i));
                sep();
            }
        }
        // Layers.
        s.byte(1);
        s.kurztext(QStringLiteral("Ebene 1")), s.byte(1), s.float64(0), s.byte(1), s.byte(1);
        s.kurztext(QStringLiteral("Unterebene 1")), s.byte(1), s.byte(0);
        s.byte(0), s.byte(1), s.byte(1);
        sep();
        // Settings.
        if (ver < 3) s.bytes(QByteArray(72, '\0'));
        s.byte(3), s.float64(0.001), s.byte(0), s.byte(0), s.byte(0);
        s.float64(massstab), s.byte(0), s.byte(0);
        for (int i = 0; i < 6; ++i)
            s.byte(0);
        if (sig != "wOstek" && sig != "Wostek") {
            s.byte(1), s.float32(2), s.float32(6), s.float32(1.5f), s.float32(3), s.float64(20), s.byte(1);
            s.float32(3.5f), s.kurztext(QStringLiteral("Arial"));
        }
        if (ver >= 8) s.byte(0);
        sep();
    }
    static inline double massstab = 100;
    void sep()
    {
        if (trenner) s.trenner();
    }
    void linie(double x1, double y1, double x2, double y2, char tag = 'L')
    {
        s.tag(tag);
        for (double v : {x1, y1, x2, y2})
            s.float64(v);
        sep();
    }
    QByteArray fertig()
    {
        s.tag('Z');
        s.kurztext(QString());
        return s.daten();
    }
};

} // namespace

TEST_F(Format, HeaderVersionAndPreviewAsSpecified)
{
    linie_hinzufuegen(0, 0, 0, 10, 10);
    stempeln();
    const QByteArray d = files::zeichnungsdatei_erzeugen(true);
    ASSERT_GT(d.size(), 85000);
    EXPECT_EQ(d.left(9), QByteArray("\x06ZEI.01\0\0", 9));
    EXPECT_EQ(qFromLittleEndian<uint16_t>(d.constData() + 9), 8); // no style of 91..124
    EXPECT_EQ(uint8_t(d[11]), pw.blattdarstellung);
    EXPECT_EQ(qFromLittleEndian<int16_t>(d.constData() + 12), 420);
    EXPECT_EQ(qFromLittleEndian<int16_t>(d.constData() + 14), 297);
    EXPECT_EQ(uint8_t(d[16]), 24);
    const qsizetype vorschau = 17 + 24 * 8;
    EXPECT_EQ(qFromLittleEndian<int32_t>(d.constData() + vorschau), 84726);
    const QByteArray bmp = d.mid(vorschau + 4, 84726);
    EXPECT_TRUE(bmp.startsWith("BM"));
    EXPECT_EQ(qFromLittleEndian<uint32_t>(bmp.constData() + 2), 84726u);
    EXPECT_EQ(qFromLittleEndian<int32_t>(bmp.constData() + 18), 168);
    EXPECT_EQ(qFromLittleEndian<int32_t>(bmp.constData() + 22), 168);
    EXPECT_EQ(qFromLittleEndian<uint16_t>(bmp.constData() + 28), 24);
    EXPECT_EQ(d.mid(vorschau + 4 + 84726, 3), QByteArray("{|}"));
    const QImage bild = QImage::fromData(bmp, "BMP");
    EXPECT_EQ(bild.size(), QSize(168, 168));
    EXPECT_TRUE(d.endsWith(QByteArray("Z\0", 2)));

    // A style of 91..124 makes it version 9.
    pw.aktueller_linienstil = 100;
    linie_hinzufuegen(0, 0, 0, 10, 10);
    stempeln();
    const QByteArray e = files::zeichnungsdatei_erzeugen(true);
    EXPECT_EQ(qFromLittleEndian<uint16_t>(e.constData() + 9), 9);
}

TEST_F(Format, ThePreviewShowsTheWholeSheet)
{
    pw.blatt_x = 100;
    pw.blatt_y = 50;
    pw.blattbreite = 420;
    pw.blatthoehe = 297;
    pw.aktuelle_unterebenen[1] = 1; // the preview shows what the screen shows
    // A red area over the sheet's left half.
    pw.aktueller_linienstil = -1;
    punkte({100, 50, 310, 50, 310, 347, 100, 347, 100, 50});
    polygon_hinzufuegen(platform::clRot);
    stempeln();
    const QImage v = files::vorschau_erzeugen();
    ASSERT_EQ(v.size(), QSize(168, 168));
    // 420 mm over 168 pixels: the half ends at pixel 84, the sheet's foot at 119.
    EXPECT_EQ(v.pixel(40, 60), qRgb(255, 0, 0));
    EXPECT_EQ(v.pixel(120, 60), qRgb(255, 255, 255));
    EXPECT_EQ(v.pixel(40, 140), qRgb(255, 255, 255));
    // And it is what the file holds.
    const QByteArray d = files::zeichnungsdatei_erzeugen(true);
    const QImage aus_datei = QImage::fromData(d.mid(17 + 24 * 8 + 4, 84726), "BMP");
    EXPECT_EQ(aus_datei.convertToFormat(QImage::Format_RGB32), v.convertToFormat(QImage::Format_RGB32));
}

// The preview leaves out elements too small to show at 168 pixels. What
// shows is drawn exactly as before; a left-out element could only have set
// the one or two pixels it falls on.
TEST_F(Format, ThePreviewLeavesOutOnlyWhatCannotShow)
{
    pw.zoomfaktor = 1;
    pw.aktuelle_unterebenen[1] = 1;
    pw.aktueller_linienstil = 1;
    // 420 mm over 168 pixels: 2.5 mm a pixel.
    auto sichtbare = [&] {
        linie_hinzufuegen(0, 10, 10, 400, 280);
        stempeln();
        bogen_hinzufuegen(platform::clBlau, 200, 150, 50, 50, 0, 360, 0);
        stempeln();
        pw.fliesstext_zeilen[1] = QStringLiteral("Raum");
        pw.fliesstext_formate[1] = QStringLiteral("0000");
        fliesstext_hinzufuegen(QStringLiteral("Arial"), 1, 30, 200, 80, 10, 0, 0, 0, 0, 0, 0, 0, 100);
        stempeln();
        // A line as short as the test below's, but one that does show: a
        // construction line reaches across the picture.
        pw.aktueller_linienstil = 60;
        linie_hinzufuegen(0, 300, 20, 300.3, 20);
        stempeln();
        pw.aktueller_linienstil = 1;
    };
    // Lines and arcs below a fifth of a pixel and a flow text half a pixel high.
    std::vector<QPoint> kleine;
    std::vector<int32_t> kleine_positionen;
    auto klein = [&](double x, double y) {
        kleine_positionen.push_back(stempeln());
        kleine.push_back(QPoint(int(x / 2.5), int(y / 2.5)));
    };
    for (int k = 0; k < 30; ++k) {
        const double x = 20 + 12.7 * k, y = 250 - 3.1 * k;
        linie_hinzufuegen(platform::clRot, x, y, x + 0.3, y + 0.2);
        klein(x, y);
    }
    bogen_hinzufuegen(platform::clRot, 100, 60, 0.2, 0.2, 0, 360, 0);
    klein(100, 60);
    pw.fliesstext_zeilen[1] = QStringLiteral("klein");
    pw.fliesstext_formate[1] = QStringLiteral("00000");
    fliesstext_hinzufuegen(QStringLiteral("Arial"), 1, 150, 100, 5, 0.35f, 0, 0, 0, 0, 0, 0, 0, 100);
    klein(150, 100);
    sichtbare();
    const QImage reduziert = files::vorschau_erzeugen().convertToFormat(QImage::Format_RGB32);
    render::vorschau_reduziert_zeichnen(false);
    const QImage voll = files::vorschau_erzeugen().convertToFormat(QImage::Format_RGB32);

    // Only the small ones are gone: the full pass over the drawing without
    // them (their undo step no longer current) gives the same picture.
    for (int32_t p : kleine_positionen) undoschritt_setzen(p, 0);
    const QImage ohne_kleine = files::vorschau_erzeugen().convertToFormat(QImage::Format_RGB32);
    render::vorschau_reduziert_zeichnen(true);
    EXPECT_EQ(reduziert, ohne_kleine);
    // Something shows, and so does the short construction line.
    EXPECT_NE(reduziert, QImage(168, 168, QImage::Format_RGB32));
    EXPECT_NE(reduziert.pixel(20, 8), qRgb(255, 255, 255));

    // And every pixel the full pass draws beyond that lies at a left-out element.
    int abweichend = 0;
    for (int y = 0; y < 168; ++y)
        for (int x = 0; x < 168; ++x) {
            if (voll.pixel(x, y) == reduziert.pixel(x, y)) continue;
            ++abweichend;
            const bool bei_kleinem = std::any_of(kleine.begin(), kleine.end(), [&](const QPoint& k) {
                return std::abs(k.x() - x) <= 2 && std::abs(k.y() - y) <= 2;
            });
            EXPECT_TRUE(bei_kleinem) << x << "," << y;
        }
    // (They are left out: drawn, they would have marked some pixels.)
    EXPECT_GT(abweichend, 0);
    EXPECT_LE(abweichend, int(kleine.size()) * 4);
}

TEST_F(Format, TheEmergencyFileHasNoPreviewAndReadsAsItIs)
{
    linie_hinzufuegen(0, 0, 0, 10, 10);
    stempeln();
    const QByteArray d = files::zeichnungsdatei_erzeugen(false);
    EXPECT_EQ(d.mid(17 + 24 * 8, 3), QByteArray("{|}"));
    ASSERT_TRUE(lesen_aus(d));
    EXPECT_EQ(pw.objektanzahl, 1);
}

TEST_F(Format, APreviewHoldingSeparatorBytesIsStillSkipped)
{
    linie_hinzufuegen(0, 0, 0, 10, 10);
    stempeln();
    QByteArray d = files::zeichnungsdatei_erzeugen(true);
    // "{|}" inside the picture, also in its last eight bytes.
    const qsizetype bmp = 17 + 24 * 8 + 4;
    for (qsizetype at : {bmp + 100, bmp + 40000, bmp + 84726 - 8, bmp + 84726 - 4})
        d.replace(at, 3, "{|}");
    ASSERT_TRUE(lesen_aus(d));
    EXPECT_EQ(pw.objektanzahl, 1);
}

TEST_F(Format, LayerBlockWithoutNamesAndWithGaps)
{
    for (int l = 1; l <= 64; ++l)
        pw.ebenennamen[size_t(l)].clear();
    pw.ebenenanzeigemodus = 2;
    pw.aktuelle_ebene = 5;
    pw.aktuelle_unterebene = 7;
    QByteArray d = files::zeichnungsdatei_erzeugen(false);
    qsizetype block = 17 + 24 * 8 + 3 + 18 + 3;
    // Display mode, the closing 0, then current layer and sub-layer (none named: 0).
    EXPECT_EQ(d.mid(block, 4), QByteArray("\x02\x00\x00\x00", 4));
    EXPECT_EQ(d.mid(block + 4, 3), QByteArray("{|}"));

    // Layers 1, 2 and 4 named: three entries; layer 4 comes back as 3.
    pw.ebenennamen[1] = QStringLiteral("A");
    pw.ebenennamen[2] = QStringLiteral("B");
    pw.ebenennamen[4] = QStringLiteral("D");
    pw.unterebenennamen[4][2] = QStringLiteral("D2");
    pw.aktuelle_ebene = 4;
    pw.aktuelle_unterebene = 2;
    linie_hinzufuegen(0, 0, 0, 10, 10);
    stempeln();
    d = files::zeichnungsdatei_erzeugen(false);
    pw.aktuelle_ebene = 1;
    ASSERT_TRUE(lesen_aus(d));
    EXPECT_EQ(pw.ebenennamen[3], QStringLiteral("D"));
    EXPECT_TRUE(pw.ebenennamen[4].isEmpty());
    EXPECT_EQ(pw.unterebenennamen[3][1], QStringLiteral("D2"));
    EXPECT_EQ(linie_datensatz(1)->ebene, 3);
    EXPECT_EQ(linie_datensatz(1)->unterebene, 1);
    EXPECT_EQ(pw.aktuelle_ebene, 3);
    EXPECT_EQ(pw.aktuelle_unterebene, 1);
}

TEST_F(Format, LongTextsKeepTheirFirst255Bytes)
{
    const QString lang = QString(300, QChar(u'ä'));
    text_hinzufuegen(lang, QStringLiteral("Arial"), 0, 0, 2, 100, 0, 0, 0, 0, 0, 0, 0, 0);
    stempeln();
    ASSERT_TRUE(lesen_aus(files::zeichnungsdatei_erzeugen(false)));
    EXPECT_EQ(text_datensatz(1)->text, lang.left(255));
}

TEST_F(Format, StyleRecordsOfVersionsEightAndNine)
{
    // Style 127 is written as 99 in version 8 and read back as 127.
    pw.aktueller_linienstil = 127;
    linie_hinzufuegen(0, 0, 0, 10, 10);
    stempeln();
    // A hatched filled polygon carries its hatch through a style 100 lower.
    pw.aktueller_linienstil = -1;
    punkte({0, 0, 10, 0, 10, 10, 0, 0});
    polygon_hinzufuegen(0);
    polygon_datensatz(stempeln())->schraffur.schraffurname = QStringLiteral("Z()12345678");
    pw.bildschraffurnamen = {QStringLiteral("Z()12345678")};
    // The next element with the same style gets its own style record.
    punkte({0, 0, 5, 0, 5, 5, 0, 0});
    polygon_hinzufuegen(0);
    stempeln();
    const QByteArray d = files::zeichnungsdatei_erzeugen(false);
    EXPECT_EQ(qFromLittleEndian<uint16_t>(d.constData() + 9), 8);
    EXPECT_NE(d.indexOf(QByteArray("S\x63L", 3)), -1); // 99
    const qsizetype f = d.indexOf(QByteArray("S\x9B", 2));  // -101
    ASSERT_NE(f, -1);
    EXPECT_EQ(d.mid(f + 2, 1), QByteArray("f"));
    EXPECT_NE(d.indexOf(QByteArray("S\xFF" "F", 3), f), -1); // -1 again for the next polygon
    ASSERT_TRUE(lesen_aus(d));
    EXPECT_EQ(linie_datensatz(1)->linienstil, 127);
    EXPECT_EQ(polygon_datensatz(2)->linienstil, -1);
    EXPECT_EQ(polygon_datensatz(2)->schraffur.schraffurname, QStringLiteral("Z()12345678"));
    EXPECT_EQ(polygon_datensatz(3)->linienstil, -1);
    EXPECT_TRUE(polygon_datensatz(3)->schraffur.schraffurname.isEmpty());

    // Version 9 writes 127 as it is.
    pw.aktueller_linienstil = 100;
    linie_hinzufuegen(0, 0, 0, 1, 1);
    stempeln();
    const QByteArray e = files::zeichnungsdatei_erzeugen(false);
    EXPECT_NE(e.indexOf(QByteArray("S\x7FL", 3)), -1);
}

// The version follows from every current element wherever it stands; the
// records written before it is known read the same as under the final version.
TEST_F(Format, VersionNineWhereverTheStyleStands)
{
    auto linie = [](int16_t stil, uint8_t ebene = 1) {
        pw.aktueller_linienstil = stil;
        pw.aktuelle_ebene = ebene;
        linie_hinzufuegen(0, 0, 0, 10, 10);
        pw.aktuelle_ebene = 1;
        return stempeln();
    };
    auto flaeche = [](int16_t stil) {
        pw.aktueller_linienstil = stil;
        punkte({0, 0, 5, 0, 5, 5, 0, 0});
        polygon_hinzufuegen(0);
        stempeln();
    };
    auto schraffiert = [] {
        pw.aktueller_linienstil = -1;
        punkte({0, 0, 10, 0, 10, 10, 0, 0});
        polygon_hinzufuegen(0);
        polygon_datensatz(stempeln())->schraffur.schraffurname = QStringLiteral("Z()12345678");
        pw.bildschraffurnamen = {QStringLiteral("Z()12345678")};
    };
    struct Fall {
        const char* name;
        std::function<void()> aufbau;
        int version;
        int linien; // line records written
        bool bereich = true; // a style 91..124 is current
    };
    const Fall faelle[] = {
        {"style first", [&] { linie(100); linie(127); }, 9, 2},
        {"after style 127", [&] { linie(127); linie(110); }, 9, 2},
        {"after a hatch", [&] { schraffiert(); linie(127); linie(95); }, 9, 2},
        {"filled, negative", [&] {
             linie(127);
             pw.aktueller_linienstil = -124;
             punkte({0, 0, 5, 0, 5, 5, 0, 0});
             polygon_hinzufuegen(0);
             stempeln();
         }, 9, 1},
        {"undone", [&] { linie(127); undoschritt_setzen(linie(100), 0); }, 8, 1, false},
        {"outside the range", [&] { linie(127); linie(90); flaeche(-125); flaeche(-255); }, 8, 2, false},
        // Version 8 would read these back 100 lower.
        {"above 124", [&] { linie(127); linie(125); }, 9, 2, false},
        {"above 127", [&] { linie(127); linie(255); }, 9, 2, false},
        {"on a layer not exported", [&] {
             pw.ebenennamen[2] = QStringLiteral("Ebene 2");
             pw.unterebenennamen[2][1] = QStringLiteral("Unterebene 1");
             linie(127);
             linie(100, 2);
             pw.export_nur_ebene = 1;
         }, 9, 1},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        objektspeicher_initialisieren();
        schritte_zuruecksetzen();
        schritt_beginnen();
        pw.export_nur_ebene = 0;
        pw.bildschraffurnamen.clear();
        f.aufbau();
        std::vector<int16_t> stile; // of the current elements, in order
        for (int32_t p = 1; p <= pw.objektanzahl; ++p) {
            if (!objekt_aktuell(p)) continue;
            int16_t st = 0;
            linienstil_lesen(p, st);
            stile.push_back(st);
        }
        const QByteArray d = files::zeichnungsdatei_erzeugen(false);
        EXPECT_EQ(model::linienstile_91_bis_124_vorhanden(), f.bereich);
        EXPECT_EQ(qFromLittleEndian<uint16_t>(d.constData() + 9), f.version);
        // Style 127 as its version writes it, and no record twice.
        EXPECT_NE(d.indexOf(f.version == 8 ? QByteArray("S\x63", 2) : QByteArray("S\x7F", 2)), -1);
        EXPECT_EQ(d.count(QByteArray("L\0\0\0\0\0\0\0\0", 9)), f.linien);
        if (pw.export_nur_ebene) continue;
        const int32_t p127 = f.name == std::string("after a hatch") ? 2 : f.name == std::string("style first") ? 2 : 1;
        ASSERT_TRUE(lesen_aus(d));
        ASSERT_NE(linie_datensatz(p127), nullptr);
        EXPECT_EQ(linie_datensatz(p127)->linienstil, 127);
        // Every style comes back as it was.
        ASSERT_EQ(size_t(pw.objektanzahl), stile.size());
        for (int32_t p = 1; p <= pw.objektanzahl; ++p) {
            int16_t st = 0;
            linienstil_lesen(p, st);
            EXPECT_EQ(st, stile[size_t(p - 1)]) << "position " << p;
        }
    }
    pw.export_nur_ebene = 0;
}

TEST_F(Format, OldStyleRulesOfEarlierVersions)
{
    struct Fall {
        const char* sig;
        int version;
        int16_t geschrieben;
        int16_t erwartet;
    } faelle[] = {
        {"ZEI.01", 5, 15, 74},    // below 6: 12..32 raised by 59
        {"ZEI.01", 5, -20, -79},  // and -32..-12 lowered
        {"ZEI.01", 8, 99, 127},   // below 9: 99 is 127
        {"ZEI.01", 8, 95, -5},    // and above 90 lowered by 100
        {"ZEI.01", 8, 255, 155},  // also above 127, as older files rely on
        {"KU1.00", 2, 95, 95},    // not with the newer rules
        {"ZEI.01", 9, 95, 95},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(std::string(f.sig) + " " + std::to_string(f.version) + " " + std::to_string(f.geschrieben));
        Tbau b(f.sig, f.version);
        b.s.tag('s');
        b.s.int16(f.geschrieben);
        // A Bézier curve takes any style (lines raise those below 1).
        b.s.tag('K');
        for (int i = 0; i < 8; ++i)
            b.s.float64(i);
        b.s.byte(0); // transparency: version 4 on, and "KU1.00" version 2
        b.sep();
        ASSERT_TRUE(lesen_aus(b.fertig()));
        EXPECT_EQ(bezier_datensatz(1)->linienstil, f.erwartet);
    }
}

TEST_F(Format, AttributeRecordsAndTheirReadingRules)
{
    Tbau b("ZEI.01", 9);
    // "N" followed by "L": no mark, the byte is the next tag.
    b.s.tag('N');
    b.linie(0, 0, 1, 1);
    b.s.tag('N'), b.s.byte(1);
    b.linie(0, 0, 2, 2);
    // Layer 0 and a layer without name read as 1; so does such a sub-layer.
    b.s.tag('H'), b.s.byte(0), b.s.tag('E'), b.s.byte(9);
    b.linie(0, 0, 3, 3);
    // A line far outside the drawing space is left out without a word.
    b.linie(2e8, 0, 3, 3);
    // "Y" before any "G" is ignored.
    b.s.tag('Y');
    b.sep();
    b.s.tag('C'), b.s.int32(0x123456);
    b.linie(0, 0, 4, 4, 'W');
    ASSERT_TRUE(lesen_aus(b.fertig()));
    EXPECT_TRUE(meldungen.empty());
    ASSERT_EQ(pw.objektanzahl, 4);
    EXPECT_EQ(fixiermarke_lesen(1), 0);
    EXPECT_EQ(fixiermarke_lesen(2), 1);
    EXPECT_EQ(linie_datensatz(3)->ebene, 1);
    EXPECT_EQ(linie_datensatz(3)->unterebene, 1);
    EXPECT_EQ(objektart_lesen(4), art_wandumriss);
    EXPECT_EQ(linie_datensatz(4)->farbe, 0x123456u);
}

// A chain dimension tool left running must not lengthen the extension
// lines of dimensions that come from a file.
TEST_F(Format, DimensionsReadWhileTheChainToolRunsKeepTheirExtensionLines)
{
    pw.bemassungseinstellungen.schriftname = QStringLiteral("Arial");
    pw.bemassungseinstellungen.hilfslinienlaenge = 4;
    bemassung_hinzufuegen(1, 0, 0, 0, 10, 0, 0, 5, 10, 5, 0, 0);
    stempeln();
    const float laenge = bemassung_datensatz(1)->stil.hilfslinienlaenge;
    const QByteArray d = files::zeichnungsdatei_erzeugen(false);
    pw.funktionsnummer = fnr::mehrfachbemassung;
    pw.kettenbemassung_anzahl = 3;
    ASSERT_TRUE(lesen_aus(d));
    EXPECT_EQ(bemassung_datensatz(1)->stil.hilfslinienlaenge, laenge);
    EXPECT_EQ(pw.kettenbemassung_anzahl, 3) << "the chain goes on where the user left it";
    pw.funktionsnummer = fnr::keine;
}

TEST_F(Format, DimensionRecords)
{
    auto& b = pw.bemassungseinstellungen;
    b.schriftname = QStringLiteral("Arial");
    // Two dimensions with the same texts: "ü" before each.
    for (int i = 0; i < 2; ++i) {
        bemassung_hinzufuegen(1, 0, 0, 0, 10, 0, 0, 5, 10, 5, 0, 0);
        auto& m = *bemassung_datensatz(stempeln());
        m.vortext = QStringLiteral("ca.");
    }
    // A level mark: "8" and no "7".
    b.masslinienstil = 4;
    b.symbolgroesse = 5;
    bemassung_hinzufuegen(12, 0, 0, 0, 0, 10, 0, 0, 10, 0, 0, 0);
    bemassung_datensatz(stempeln())->bezug_nicht_addieren = 1;
    const QByteArray d = files::zeichnungsdatei_erzeugen(false);
    EXPECT_EQ(d.count(QByteArray("\xFC\x03" "ca.", 5)), 2);
    const qsizetype acht = d.indexOf(QByteArray("8\x01{|}", 5));
    ASSERT_NE(acht, -1);
    EXPECT_EQ(d.indexOf(QByteArray("7\x04{|}", 5)), -1);
    ASSERT_TRUE(lesen_aus(d));
    EXPECT_EQ(bemassung_datensatz(2)->vortext, QStringLiteral("ca."));
    EXPECT_EQ(bemassung_datensatz(3)->bezug_nicht_addieren, 1);
    // The previous dimension's, as its reader gives it (at least 1).
    EXPECT_EQ(bemassung_datensatz(3)->stil.masslinienstil, 1);
    EXPECT_EQ(bemassung_datensatz(3)->stil.symbolgroesse, 5);

    // Hand-made: "ü" before the first of two dimensions only; "darstellungsart"
    // 1 with type 5 is 0; an older "6" without symbol size is read with its
    // separator as a record of its own.
    Tbau bau("ZEI.01", 9);
    auto e_satz = [&](uint8_t typ, uint8_t darstellung) {
        bau.s.tag('e');
        for (double v : {0.0, 0.0, 10.0, 0.0, 0.0, 5.0, 10.0, 5.0})
            bau.s.float64(v);
        bau.s.byte(typ);
        bau.s.float64(0), bau.s.float64(0);
        bau.s.kurztext(QString());
        bau.s.byte(0), bau.s.byte(0);
        bau.s.kurztext(QString()); // empty font: Arial
        bau.s.float32(3), bau.s.byte(2), bau.s.float32(3), bau.s.byte(1);
        bau.s.float32(1), bau.s.float32(1), bau.s.float32(1);
        bau.s.kurztext(QString()), bau.s.kurztext(QString()), bau.s.float32(2);
        for (int i = 0; i < 10; ++i)
            bau.s.byte(0);
        bau.s.byte(0), bau.s.byte(0), bau.s.byte(darstellung);
        bau.sep();
    };
    bau.s.tag(uint8_t(0xFC)), bau.s.kurztext(QStringLiteral("vor")), bau.s.kurztext(QStringLiteral("nach"));
    bau.sep();
    bau.s.tag('6'), bau.s.float64(1000), bau.s.byte(1);
    bau.sep(); // the older record ends here; its separator is a record of its own
    e_satz(5, 1);
    e_satz(2, 1);
    ASSERT_TRUE(lesen_aus(bau.fertig()));
    EXPECT_TRUE(meldungen.empty());
    ASSERT_EQ(pw.objektanzahl, 2);
    EXPECT_EQ(bemassung_datensatz(1)->vortext, QStringLiteral("vor"));
    EXPECT_EQ(bemassung_datensatz(1)->nachtext, QStringLiteral("nach"));
    EXPECT_TRUE(bemassung_datensatz(2)->vortext.isEmpty());
    EXPECT_EQ(bemassung_datensatz(1)->darstellungsart, 0);
    EXPECT_EQ(bemassung_datensatz(2)->darstellungsart, 1);
    EXPECT_EQ(bemassung_datensatz(1)->stil.schriftname, QStringLiteral("Arial"));
    EXPECT_EQ(bemassung_datensatz(1)->stil.textstil, 1);
}

TEST_F(Format, GroupsLeftOpenAreRepairedWithTheirMessages)
{
    Tbau b("ZEI.01", 9);
    for (int i = 0; i < 2; ++i) {
        b.s.tag('G');
        for (double v : {0.0, 0.0, 1.0, 1.0})
            b.s.float64(v);
        b.s.kurztext(QStringLiteral("g"));
        b.sep();
        b.linie(0, 0, 1, 1);
    }
    b.s.tag('Y');
    b.sep();
    ASSERT_TRUE(lesen_aus(b.fertig()));
    ASSERT_EQ(meldungen.size(), 2u);
    EXPECT_EQ(meldungen[0].text, "Es sind defekte Gruppen enthalten!\r\nAnzahl: 1");
    EXPECT_EQ(meldungen[1].text, "Es wird versucht, die Zeichnung zu reparieren!");
    EXPECT_EQ(pw.ladefehler, 0);
    EXPECT_EQ(positionen(art_gruppenende).size(), 2u);
    EXPECT_EQ(objektart_lesen(pw.einfuegeposition), art_gruppenende);
}

TEST_F(Format, PictureAndTextureRecords)
{
    // Axis-parallel after rounding: "I", read back exactly axis-parallel.
    bitmap_aus_stream_hinzufuegen(0, png(muster(4, 4, 1)), 10.2, 20.3, 50.4, 20.1, 9.8, 60, 0);
    stempeln();
    const QByteArray d = files::zeichnungsdatei_erzeugen(false);
    EXPECT_NE(d.indexOf("I"), -1);
    ASSERT_TRUE(lesen_aus(d));
    const auto& b = *bild_datensatz(1);
    EXPECT_EQ(b.p1y, b.p0y);
    EXPECT_EQ(b.p2x, b.p0x);
    EXPECT_EQ(b.p0y, 20.3);
    EXPECT_EQ(b.p2y, 60);

    // A texture number above the texture count reads as 0; a texture named
    // like a bitmap comes back as ".PNG".
    Tbau bau("ZEI.01", 9);
    bau.s.tag('X'), bau.s.kurztext(QStringLiteral("holz.bmp")), bau.s.blob(png(muster(8, 8, 2)));
    bau.sep();
    bau.s.tag('S'), bau.s.int8(-1);
    bau.s.tag('f'), bau.s.uint16(3);
    for (double v : {0.0, 0.0, 10.0, 0.0, 0.0, 0.0})
        bau.s.float64(v);
    bau.s.kurztext(QString()), bau.s.byte(0), bau.s.int32(0), bau.s.uint16(5), bau.s.byte(100);
    bau.s.byte(0);
    bau.sep();
    ASSERT_TRUE(lesen_aus(bau.fertig()));
    ASSERT_EQ(pw.bildtexturnamen.size(), 1u);
    EXPECT_EQ(pw.bildtexturnamen[0], QStringLiteral("holz.PNG"));
    EXPECT_EQ(pw.texturanzahl, 1);
    EXPECT_EQ(polygon_datensatz(1)->schraffur.texturnummer, 0);
}

TEST_F(Format, OlderGenerationsAreShiftedByTheSheetOriginAfterTheRead)
{
    pw.weltbreite = 1420;
    pw.welthoehe = 1297;
    // Sheet 420 x 297 centred: origin (500, 500).
    for (const char* sig : {"wO1.02", "wO1.01", "wOstek", "Wostek", "KU1.00"}) {
        SCOPED_TRACE(sig);
        Tbau b(sig, sig == QByteArray("KU1.00") ? 3 : 1);
        b.linie(1, 2, 3, 4);
        ASSERT_TRUE(lesen_aus(b.fertig()));
        ASSERT_EQ(pw.objektanzahl, 1);
        const double dx = sig == QByteArray("KU1.00") ? 0 : 500;
        EXPECT_EQ(linie_datensatz(1)->x1, 1 + dx);
        EXPECT_EQ(linie_datensatz(1)->y2, 4 + dx);
    }
    // Merging an older file moves only what it brought.
    pw.zuladen_aktiv = 1;
    Tbau b("wO1.02", 1);
    b.linie(10, 10, 20, 20);
    ASSERT_TRUE(lesen_aus(b.fertig()));
    ASSERT_EQ(pw.objektanzahl, 2);
    EXPECT_EQ(linie_datensatz(1)->x1, 1); // the KU1.00 line read before stays
    EXPECT_EQ(linie_datensatz(2)->x1, 10 + 500.0);
    pw.zuladen_aktiv = 0;
}

TEST_F(Format, OldPictureFilesAreTakenOnlyFromTheDrawingsFolder)
{
    schreiben(pfad("bild.png"), png(muster(3, 3, 7)));
    QDir(ordner.path()).mkpath(QStringLiteral("unter"));
    schreiben(pfad("unter/geheim.png"), png(muster(3, 3, 8)));
    Tbau b("wO1.02", 1);
    auto bildsatz = [&](const QString& name) {
        b.s.tag('I');
        for (double v : {0.0, 0.0, 10.0, 10.0})
            b.s.float64(v);
        b.s.kurztext(name);
    };
    bildsatz(QStringLiteral("bild.png"));
    bildsatz(QStringLiteral("unter/geheim.png"));
    bildsatz(QStringLiteral("../bild.png"));
    bildsatz(QStringLiteral("/etc/passwd"));
    bildsatz(QStringLiteral("C:\\bild.png"));
    bildsatz(QStringLiteral("fehlt.png"));
    ASSERT_TRUE(lesen_aus(b.fertig()));
    EXPECT_EQ(pw.objektanzahl, 1);
    EXPECT_EQ(objektart_lesen(1), art_bild);
}

TEST_F(Format, HatchFilesAreCreatedOnlyUnderCleanNamesAndNeverOverwritten)
{
    render::TMBSchraffur definition;
    definition.zuruecksetzen(QStringLiteral("Muster"));
    const QByteArray inhalt = definition.als_datei();
    schreiben(pw.schraffurordner + "Alt()12345678.DSC", "bleibt");
    Tbau b("ZEI.01", 9);
    auto satz = [&](const QString& name, const QByteArray& daten) {
        b.s.tag('=');
        b.s.kurztext(name);
        b.s.blob(daten);
        b.sep();
    };
    satz(QStringLiteral("Neu()12345678"), inhalt);
    satz(QStringLiteral("Alt()12345678"), inhalt);            // exists: untouched
    satz(QStringLiteral("ohneCode"), inhalt);                 // gets "()" and the own code
    satz(QStringLiteral("Fremd()87654321"), inhalt);          // another installation's: standard folder
    satz(QStringLiteral("../../raus()12345678"), inhalt);     // separators become "-", dots "_"
    satz(QStringLiteral("C:boese()12345678"), inhalt);        // ":" is refused
    satz(QString::fromLatin1("St\x01" "eu()12345678"), inhalt); // control byte is refused
    satz(QString(200, QChar('x')) + "()12345678", inhalt);    // too long
    satz(QStringLiteral("Gross()12345678"), QByteArray(32000, 'a')); // too large for a hatch file
    satz(QStringLiteral("Unsinn()12345678"), QByteArray("kein Muster")); // no hatch definition
    ASSERT_TRUE(lesen_aus(b.fertig()));
    EXPECT_EQ(lesen(pw.schraffurordner + "Neu()12345678.DSC"), inhalt);
    EXPECT_EQ(lesen(pw.schraffurordner + "Alt()12345678.DSC"), QByteArray("bleibt"));
    EXPECT_EQ(lesen(pw.schraffurordner + "ohneCode()12345678.DSC"), inhalt);
    EXPECT_EQ(lesen(pw.standardschraffurordner + "Fremd()87654321.DSC"), inhalt);
    EXPECT_EQ(lesen(pw.schraffurordner + "__-__-raus()12345678.DSC"), inhalt);
    EXPECT_FALSE(QFile::exists(pfad("raus()12345678.DSC")));
    const QStringList dateien = QDir(pw.schraffurordner).entryList(QDir::Files);
    EXPECT_EQ(dateien.size(), 4) << dateien.join(", ").toStdString();
    EXPECT_FALSE(QFile::exists(pw.schraffurordner + "Gross()12345678.DSC"));
}

TEST_F(Format, SheetsViewsPaletteAndScaleRules)
{
    // A "c" record with 50 colours leaves the palette; scale 0 reads as 100;
    // the 37th view overwrites view 36.
    pw.farbpalette[1] = 0x111111;
    Tbau::massstab = 0;
    Tbau b("ZEI.01", 9);
    Tbau::massstab = 100;
    b.s.tag('c'), b.s.byte(50);
    for (int i = 0; i < 50; ++i)
        b.s.int32(0x222222);
    b.sep();
    for (int n = 1; n <= 37; ++n) {
        b.s.tag('Q');
        b.s.kurztext(QStringLiteral("V%1").arg(n));
        b.s.int32(4320);
        QByteArray roh(4320, '\0');
        roh[4318] = char(n % 3);
        b.s.bytes(roh);
        b.sep();
    }
    ASSERT_TRUE(lesen_aus(b.fertig()));
    EXPECT_EQ(pw.farbpalette[1], 0x111111u);
    EXPECT_EQ(pw.massstab, 100);
    EXPECT_EQ(pw.ansichtsnamen[35], QStringLiteral("V35"));
    EXPECT_EQ(pw.ansichtsnamen[36], QStringLiteral("V37"));

    // Merging two views into a drawing with four gives them 5 and 6.
    for (int n = 1; n <= 4; ++n)
        pw.ansichtsnamen[size_t(n)] = QStringLiteral("eigen %1").arg(n);
    for (int n = 5; n <= 36; ++n)
        pw.ansichtsnamen[size_t(n)].clear();
    Tbau z("ZEI.01", 9);
    for (int n = 1; n <= 2; ++n) {
        z.s.tag('Q');
        z.s.kurztext(QStringLiteral("zu%1").arg(n));
        z.s.int32(4320);
        z.s.bytes(QByteArray(4320, '\0'));
        z.sep();
    }
    pw.zuladen_aktiv = 1;
    ASSERT_TRUE(lesen_aus(z.fertig()));
    pw.zuladen_aktiv = 0;
    EXPECT_EQ(pw.ansichtsnamen[5], QStringLiteral("zu1"));
    EXPECT_EQ(pw.ansichtsnamen[6], QStringLiteral("zu2"));
    EXPECT_EQ(pw.ansichtsnamen[4], QStringLiteral("eigen 4"));
}

TEST_F(Format, KU100FilesHold35FieldsOfDrawingInformation)
{
    model::projektdaten_wert_setzen(40, QStringLiteral("bleibt nicht")); // a new drawing starts empty
    Tbau b("KU1.00", 3);
    b.s.tag('p');
    for (int z = 0; z < 35; ++z)
        b.s.langtext(QStringLiteral("F%1").arg(z));
    b.sep();
    ASSERT_TRUE(lesen_aus(b.fertig()));
    EXPECT_EQ(model::projektdaten_wert(34), QStringLiteral("F34"));
    EXPECT_TRUE(model::projektdaten_wert(35).isEmpty());
    EXPECT_TRUE(model::projektdaten_wert(40).isEmpty());

    // Merging keeps the drawing information and skips the record.
    model::projektdaten_wert_setzen(0, QStringLiteral("eigen"));
    pw.zuladen_aktiv = 1;
    ASSERT_TRUE(lesen_aus(b.s.daten()));
    pw.zuladen_aktiv = 0;
    EXPECT_EQ(model::projektdaten_wert(0), QStringLiteral("eigen"));
}

TEST_F(Format, GradientParametersAndFlowTextsOfOlderVersions)
{
    punkte({0, 0, 10, 0, 10, 10});
    verlauf_hinzufuegen(6, 1, 2, 0, 0);
    stempeln();
    punkte({0, 0, 10, 0, 10, 10, 0, 10});
    pw.verlaufspunktanzahl = 4;
    pw.polygonpunktanzahl = 3;
    verlauf_hinzufuegen(7, 1, 2, 1, 0); // 57
    stempeln();
    const QByteArray d = files::zeichnungsdatei_erzeugen(false);
    EXPECT_NE(d.indexOf(QByteArray("V\x03\x00\x06\x01\x00\x00\x00", 8)), -1);
    EXPECT_NE(d.indexOf(QByteArray("V\x04\x00\x39\x03\x00\x01\x00\x00\x00", 10)), -1);
    ASSERT_TRUE(lesen_aus(d));
    EXPECT_EQ(polygon_datensatz(2)->verlaufsparameter, 3);
    EXPECT_EQ(polygon_datensatz(2)->anzahl, 4);

    // A version 4 flow text with alignment 0 gets 4; one without lines is fine.
    Tbau b("ZEI.01", 4);
    for (int n : {0, 1}) {
        b.s.tag('D');
        b.s.float64(1), b.s.float64(2), b.s.float32(3), b.s.float32(40), b.s.float32(0);
        b.s.byte(0), b.s.byte(uint8_t(n));
        b.s.kurztext(QStringLiteral("Arial"));
        for (int k = 0; k < n; ++k)
            b.s.kurztext(QStringLiteral("abc")), b.s.kurztext(QStringLiteral("012"));
        b.sep();
    }
    ASSERT_TRUE(lesen_aus(b.fertig()));
    EXPECT_EQ(fliesstext_datensatz(1)->ausrichtung, 4);
    EXPECT_EQ(fliesstext_datensatz(1)->zeilenanzahl, 0);
    EXPECT_EQ(fliesstext_datensatz(2)->zeilen[1], QStringLiteral("abc"));

    // A "K" record of version 3 has no transparency byte.
    Tbau k("ZEI.01", 3);
    k.s.tag('K');
    for (int i = 0; i < 8; ++i)
        k.s.float64(i);
    k.sep();
    ASSERT_TRUE(lesen_aus(k.fertig()));
    EXPECT_EQ(bezier_datensatz(1)->schraffur.transparenz, 0);
    EXPECT_EQ(bezier_datensatz(1)->x3, 6);
}

TEST_F(Format, ExportsAndUndoneElements)
{
    pw.ebenennamen[2] = QStringLiteral("Zwei");
    pw.unterebenennamen[2][1] = QStringLiteral("U1");
    pw.ansichtsnamen[1] = QStringLiteral("Ansicht");
    linie_hinzufuegen(0, 0, 0, 1, 1);
    stempeln();
    // An undone line and a deleted one are not written.
    schritt_beginnen();
    pw.aktuelle_ebene = 2;
    linie_hinzufuegen(0, 0, 0, 2, 2);
    stempeln();
    linie_hinzufuegen(0, 0, 0, 3, 3);
    undoschritt_setzen(stempeln(), -1);
    schritt_zurueck();
    pw.aktuelle_ebene = 2;
    const QByteArray alle = files::zeichnungsdatei_erzeugen(false);
    ASSERT_TRUE(lesen_aus(alle));
    EXPECT_EQ(pw.objektanzahl, 1);

    // The layer export: that layer only, "H" 0, no drawing-wide records
    // (views, sheets, information, protection, palette, origin) but the
    // two line-style tables.
    linie_hinzufuegen(0, 5, 5, 6, 6);
    stempeln();
    pw.aktuelle_ebene = 1;
    pw.ansichtsnamen[1] = QStringLiteral("Ansicht");
    pw.blattanzahl = 2;
    pw.blattnamen[2] = QStringLiteral("Zweites");
    model::projektdaten_wert_setzen(9, QStringLiteral("Projekt"));
    pw.farbpalette[1] = 0x111111;
    pw.nullpunkt_x = 12345;
    files::dateiwerte.linienstilnamen[1] = QStringLiteral("mein Muster");
    pw.export_nur_ebene = 1;
    const QByteArray d = files::zeichnungsdatei_erzeugen(false);
    pw.export_nur_ebene = 0;
    EXPECT_EQ(d.indexOf(QByteArray("Q\x07" "Ansicht")), -1);
    EXPECT_EQ(d.indexOf(QByteArray("\x07" "Zweites")), -1);
    EXPECT_EQ(d.indexOf(QByteArray("Projekt")), -1);
    pw.farbpalette[1] = 0x222222;
    files::dateiwerte.linienstilnamen[1].clear();
    ASSERT_TRUE(lesen_aus(d));
    EXPECT_EQ(pw.objektanzahl, 1);
    EXPECT_EQ(pw.ebenennamen[1], QStringLiteral("Ebene 1"));
    EXPECT_TRUE(pw.ebenennamen[2].isEmpty());
    EXPECT_TRUE(pw.ansichtsnamen[1].isEmpty());
    EXPECT_EQ(pw.blattanzahl, 1);
    EXPECT_TRUE(model::projektdaten_wert(9).isEmpty());
    EXPECT_EQ(pw.farbpalette[1], 0x222222u);
    EXPECT_EQ(pw.nullpunkt_x, pw.blatt_x + 20);
    EXPECT_EQ(files::dateiwerte.linienstilnamen[1], QStringLiteral("mein Muster"));
}

TEST_F(Format, MergingShiftsLayersAndLeavesTheDrawingsOwnElements)
{
    // The drawing in memory: layers 1 and 2, one line, step 3.
    pw.ebenennamen[2] = QStringLiteral("Zwei");
    pw.unterebenennamen[2][1] = QStringLiteral("U");
    schritt_beginnen();
    schritt_beginnen();
    linie_hinzufuegen(0, 1, 1, 2, 2);
    stempeln();
    fixiermarke_setzen(1, 0);
    const int8_t schritt = pw.undoschritt;

    // A file with one layer, a fixed line and a view on its layer 1.
    Tbau b("ZEI.01", 9);
    b.s.tag('Q'), b.s.kurztext(QStringLiteral("Zu")), b.s.int32(4320);
    QByteArray roh(4320, '\0');
    roh[26 + 1] = 1;   // layer 1 marked shown
    roh[4317] = 1;     // current layer 1
    b.s.bytes(roh);
    b.sep();
    // Its protection: layer 1 and its sub-layer 1 protected.
    QByteArray schutz(64 * 65, '\0');
    schutz[0] = 1;
    schutz[1] = 1;
    b.s.tag('U'), b.s.bytes(schutz);
    b.sep();
    b.s.tag('N'), b.s.byte(1);
    b.s.tag('H'), b.s.byte(1);
    b.linie(5, 5, 6, 6);
    pw.ebenenschutz[2] = 1;
    pw.zuladen_aktiv = 1;
    ASSERT_TRUE(lesen_aus(b.fertig()));
    pw.zuladen_aktiv = 0;
    ASSERT_EQ(pw.objektanzahl, 2);
    // The own line keeps its step and its mark; the new one is one step later.
    EXPECT_EQ(undoschritt_lesen(1), schritt);
    EXPECT_EQ(fixiermarke_lesen(1), 0);
    EXPECT_EQ(undoschritt_lesen(2), schritt + 1);
    EXPECT_EQ(fixiermarke_lesen(2), 1);
    // The file's layer 1 comes after the two named ones.
    EXPECT_EQ(pw.ebenennamen[3], QStringLiteral("Ebene 1"));
    EXPECT_EQ(pw.ebenennamen[1], QStringLiteral("Ebene 1"));
    EXPECT_EQ(linie_datensatz(2)->ebene, 3);
    EXPECT_EQ(linie_datensatz(1)->ebene, 1);
    EXPECT_EQ(pw.ansichten[1].aktuelle_ebene, 3);
    EXPECT_EQ(pw.ansichten[1].ebenensichtbarkeit[3], 1);
    EXPECT_EQ(pw.ansichten[1].ebenensichtbarkeit[1], 0);
    // So does its protection; the drawing's own layers keep theirs.
    EXPECT_EQ(pw.ebenenschutz[1], 0);
    EXPECT_EQ(pw.ebenenschutz[2], 1);
    EXPECT_EQ(pw.ebenenschutz[3], 1);
    EXPECT_EQ(pw.ebenenschutz[3 * 64 + 1], 1);
    // One undo removes the merge.
    schritt_zurueck();
    EXPECT_TRUE(objekt_aktuell(1));
    EXPECT_FALSE(objekt_aktuell(2));
}

TEST_F(Format, EscapeDuringLoadingLeavesTheDrawing)
{
    linie_hinzufuegen(0, 1, 1, 2, 2);
    stempeln();
    const QByteArray d = files::zeichnungsdatei_erzeugen(false);
    linie_hinzufuegen(0, 3, 3, 4, 4);
    stempeln();
    platform::oberflaeche().escape_gedrueckt = [] { return true; };
    EXPECT_FALSE(lesen_aus(d));
    EXPECT_TRUE(meldungen.empty());
    EXPECT_EQ(pw.ladefehler, 1);
    EXPECT_EQ(pw.objektanzahl, 2);
}

TEST_F(Format, TheOpenDialogReadsPreviewAndInformationOnly)
{
    model::projektdaten_wert_setzen(9, QStringLiteral("Villa Kunterbunt"));
    pw.ansichtsnamen[3] = QStringLiteral("Ansicht");
    pw.blattanzahl = 1;
    pw.aktuelles_blatt = 1;
    linie_hinzufuegen(0, 1, 1, 2, 2);
    stempeln();
    ASSERT_TRUE(files::zeichnungsdatei_schreiben(pfad("a.drz")));
    linie_hinzufuegen(0, 3, 3, 4, 4);
    stempeln();
    QImage bild;
    QStringList info;
    ASSERT_TRUE(files::zeichnungsdatei_vorschau_lesen(pfad("a.drz"), bild, info));
    EXPECT_EQ(bild.size(), QSize(168, 168));
    ASSERT_EQ(info.size(), 47);
    EXPECT_EQ(info[9], QStringLiteral("Villa Kunterbunt"));
    EXPECT_EQ(pw.objektanzahl, 2); // the drawing is not touched

    Tbau ku("KU1.00", 3);
    ku.s.tag('p');
    for (int z = 0; z < 35; ++z)
        ku.s.langtext(QStringLiteral("F%1").arg(z));
    ku.sep();
    schreiben(pfad("alt.pla"), ku.fertig());
    ASSERT_TRUE(files::zeichnungsdatei_vorschau_lesen(pfad("alt.pla"), bild, info));
    EXPECT_TRUE(bild.isNull());
    EXPECT_EQ(info.size(), 35);

    schreiben(pfad("kein.drz"), "keine Zeichnung");
    EXPECT_FALSE(files::zeichnungsdatei_vorschau_lesen(pfad("kein.drz"), bild, info));
    EXPECT_FALSE(files::zeichnungsdatei_vorschau_lesen(pfad("fehlt.drz"), bild, info));
}

// Values the reading rules replace are replaced, not refused: layers and
// sub-layers above 64 become 1, negative pens of area records are kept, and
// dimension pens above 24 become pen 3.
TEST_F(Format, OutOfRangeValuesWithAReplacementAreReplaced)
{
    Tbau b("ZEI.01", 9);
    b.s.tag('H'), b.s.byte(65), b.s.tag('E'), b.s.byte(200);
    b.linie(0, 0, 1, 1);
    // An arc, a polygon, a spline and a Bézier curve with pen -3.
    b.s.tag('P'), b.s.byte(uint8_t(int8_t(-3)));
    b.s.tag('B');
    b.s.float64(5), b.s.float64(5), b.s.float64(2), b.s.float64(2);
    b.s.float32(0), b.s.float32(360), b.s.float32(0);
    b.s.byte(0);
    b.sep();
    for (char tag : {'F', 'A'}) {
        b.s.tag(uint8_t(tag));
        b.s.uint16(3);
        for (double v : {0.0, 0.0, 4.0, 0.0, 4.0, 4.0})
            b.s.float64(v);
        b.s.byte(0);
        if (tag == 'A') b.s.byte(1);
        b.sep();
    }
    b.s.tag('K');
    for (int i = 0; i < 8; ++i)
        b.s.float64(i);
    b.s.byte(0);
    b.sep();
    // Dimension pens 30 and 99.
    b.s.tag('P'), b.s.byte(1);
    b.s.tag('l'), b.s.byte(30), b.s.byte(99);
    b.sep();
    b.s.tag('e');
    for (double v : {0.0, 0.0, 10.0, 0.0, 0.0, 5.0, 10.0, 5.0})
        b.s.float64(v);
    b.s.byte(1);
    b.s.float64(0), b.s.float64(0);
    b.s.kurztext(QString());
    b.s.byte(0), b.s.byte(0);
    b.s.kurztext(QStringLiteral("Arial"));
    b.s.float32(3), b.s.byte(2), b.s.float32(3), b.s.byte(40); // terminator pen 40
    b.s.float32(1), b.s.float32(1), b.s.float32(1);
    b.s.kurztext(QString()), b.s.kurztext(QString()), b.s.float32(2);
    for (int i = 0; i < 13; ++i)
        b.s.byte(0);
    b.sep();
    ASSERT_TRUE(lesen_aus(b.fertig())) << (meldungen.empty() ? "" : meldungen[0].text.toStdString());
    ASSERT_EQ(pw.objektanzahl, 6);
    EXPECT_EQ(linie_datensatz(1)->ebene, 1);
    EXPECT_EQ(linie_datensatz(1)->unterebene, 1);
    int8_t stift = 0;
    for (int32_t p = 2; p <= 5; ++p) {
        stift_lesen(p, stift);
        EXPECT_EQ(stift, -3) << p;
    }
    const tmessdaten* m = bemassung_datensatz(6);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->stil.stift_masslinie, 3);
    EXPECT_EQ(m->stil.stift_hilfslinie, 3);
    EXPECT_EQ(m->stil.stift_begrenzung, 3);

    // Written again, the negative pens read back as they were.
    const QByteArray d = files::zeichnungsdatei_erzeugen(false);
    ASSERT_TRUE(lesen_aus(d));
    for (int32_t p = 2; p <= 5; ++p) {
        stift_lesen(p, stift);
        EXPECT_EQ(stift, -3) << p;
    }
}

// A text position the dimension adder takes as automatic (one coordinate 0)
// stays automatic when read from a file; a real position is kept.
TEST_F(Format, AutomaticDimensionTextPositionsStayAutomatic)
{
    struct Fall {
        double tx, ty, x, y;
    };
    const Fall faelle[] = {{0, 0, 0, 0}, {7, 0, 0, 0}, {0, 7, 0, 0}, {7, 8, 7, 8}};
    Tbau b("ZEI.01", 9);
    for (const Fall& f : faelle) {
        b.s.tag('e');
        for (double v : {0.0, 0.0, 10.0, 0.0, 0.0, 5.0, 10.0, 5.0})
            b.s.float64(v);
        b.s.byte(1);
        b.s.float64(f.tx), b.s.float64(f.ty);
        b.s.kurztext(QString());
        b.s.byte(0), b.s.byte(0);
        b.s.kurztext(QStringLiteral("Arial"));
        b.s.float32(3), b.s.byte(2), b.s.float32(3), b.s.byte(1);
        b.s.float32(1), b.s.float32(1), b.s.float32(1);
        b.s.kurztext(QString()), b.s.kurztext(QString()), b.s.float32(2);
        for (int i = 0; i < 13; ++i)
            b.s.byte(0);
        b.sep();
    }
    ASSERT_TRUE(lesen_aus(b.fertig()));
    ASSERT_EQ(pw.objektanzahl, 4);
    for (int i = 0; i < 4; ++i) {
        const tmessdaten* m = bemassung_datensatz(i + 1);
        EXPECT_EQ(m->textposition_x, faelle[i].x) << i;
        EXPECT_EQ(m->textposition_y, faelle[i].y) << i;
    }
}

// Gradient code 157 has no parameter in the format: written without one, and
// a record without one is read as the format gives it.
TEST_F(Format, Gradient157IsWrittenAndReadInTheFormatsLayout)
{
    punkte({0, 0, 10, 0, 10, 10, 0, 10});
    pw.verlaufspunktanzahl = 4;
    pw.polygonpunktanzahl = 3;
    verlauf_hinzufuegen(7, 0x11, 0x22, 1, 1); // 157
    const int32_t p = stempeln();
    ASSERT_EQ(polygon_datensatz(p)->verlaufsart, 157);
    const QByteArray d = files::zeichnungsdatei_erzeugen(false);
    // Count, code, then colour 1 at once.
    EXPECT_NE(d.indexOf(QByteArray("V\x04\x00\x9D\x11\x00\x00\x00\x22\x00\x00\x00", 12)), -1);
    ASSERT_TRUE(lesen_aus(d));
    ASSERT_EQ(pw.objektanzahl, 1);
    const Tpolygondaten* g = polygon_datensatz(1);
    EXPECT_EQ(g->verlaufsart, 157);
    EXPECT_EQ(g->anzahl, 4);
    EXPECT_EQ(g->verlaufsparameter, 0);
    EXPECT_EQ(g->farbe, 0x11u);
    EXPECT_EQ(g->farbe2, 0x22u);
    EXPECT_EQ(g->x[2], 10);

    // A record as other writers of the format make it.
    Tbau b("ZEI.01", 9);
    b.s.tag('V');
    b.s.uint16(3);
    b.s.byte(157);
    b.s.int32(1), b.s.int32(2);
    for (double v : {1.0, 2.0, 3.0, 4.0, 5.0, 6.0})
        b.s.float64(v);
    b.s.byte(0);
    b.sep();
    ASSERT_TRUE(lesen_aus(b.fertig()));
    ASSERT_EQ(pw.objektanzahl, 1);
    EXPECT_EQ(polygon_datensatz(1)->anzahl, 3);
    EXPECT_EQ(polygon_datensatz(1)->x[2], 5);
}

// The box of a group read from a file is that of its members, whatever the
// "G" record says; the same for a group the reader closes.
TEST_F(Format, GroupBoxesAreRecomputedFromTheirMembers)
{
    for (bool geschlossen : {true, false}) {
        SCOPED_TRACE(geschlossen);
        Tbau b("ZEI.01", 9);
        b.s.tag('G');
        for (double v : {-500.0, -500.0, 900.0, 900.0})
            b.s.float64(v);
        b.s.kurztext(QStringLiteral("g"));
        b.sep();
        b.linie(10, 20, 30, 25);
        b.linie(15, 5, 12, 40);
        if (geschlossen) {
            b.s.tag('Y');
            b.sep();
        }
        ASSERT_TRUE(lesen_aus(b.fertig()));
        const tgruppendaten* g = gruppe_datensatz(1);
        ASSERT_NE(g, nullptr);
        EXPECT_DOUBLE_EQ(g->min_x, 10);
        EXPECT_DOUBLE_EQ(g->min_y, 5);
        EXPECT_DOUBLE_EQ(g->max_x, 30);
        EXPECT_DOUBLE_EQ(g->max_y, 40);
    }
}

// The writer writes what the element readers give: z values the line reader
// does not take as heights are 0, the dimension-line style is at least 1,
// number style 4 of types 10 and 14 is 2, flow-text line spacing 0 is 100,
// the flow-text width is never negative, and a group end gets the pen and
// style records its readers give (1 and 1).
TEST_F(Format, TheWriterWritesValuesAsTheReadersGiveThem)
{
    pw.aktueller_stift = 4;
    pw.aktueller_linienstil = 2;
    struct Fall {
        double z1, z2;
        bool mit_hoehe;
    };
    const Fall faelle[] = {{0.000001, 0, false}, {1e9, 0, false}, {0, 5, true}};
    for (const Fall& f : faelle) {
        linie3d_hinzufuegen(0, 1, 2, f.z1, 3, 4, f.z2);
        stempeln();
    }
    auto& b = pw.bemassungseinstellungen;
    b.schriftname = QStringLiteral("Arial");
    b.masslinienstil = 0;
    b.nachkommastellen = 4;
    bemassung_hinzufuegen(14, 0, 0, 0, 10, 0, 0, 5, 10, 5, 0, 0);
    stempeln();
    fliesstext_hinzufuegen(QStringLiteral("Arial"), 0, 5, 6, -50, 4.5f, 0, 1, 0, 0, 0, 0, 0, 0);
    stempeln();
    pw.auswahlrahmen = {0, 0, 10, 10};
    gruppenanfang_hinzufuegen();
    stempeln();
    linie_hinzufuegen(0, 0, 0, 10, 10);
    stempeln();
    gruppenende_hinzufuegen();
    stempeln();

    const QByteArray d = files::zeichnungsdatei_erzeugen(false);
    EXPECT_NE(d.indexOf(QByteArray("P\x01S\x01Y{|}", 8)), -1) << "pen and style 1 before the group end";
    EXPECT_NE(d.indexOf(QByteArray("7\x01{|}", 5)), -1) << "dimension-line style 1";

    ASSERT_TRUE(lesen_aus(d));
    const auto linien = positionen(art_linie);
    ASSERT_EQ(linien.size(), 4u);
    for (size_t i = 0; i < 3; ++i) {
        const Tliniendaten* l = linie_datensatz(linien[i]);
        EXPECT_EQ(l->z1 != 0 || l->z2 != 0, faelle[i].mit_hoehe) << i;
        if (!faelle[i].mit_hoehe) {
            EXPECT_EQ(l->z1, 0) << i;
        }
    }
    EXPECT_EQ(linie_datensatz(linien[2])->z2, 5);
    const tmessdaten* m = bemassung_datensatz(positionen(art_bemassung).at(0));
    EXPECT_EQ(m->stil.masslinienstil, 1);
    EXPECT_EQ(m->stil.nachkommastellen, 2);
    const Tfliestextdaten* f = fliesstext_datensatz(positionen(art_fliesstext).at(0));
    EXPECT_EQ(f->zeilenabstand, 100);
    EXPECT_EQ(f->breite, 50);
    EXPECT_EQ(f->breite_vorzeichen, 50);
    // The group's line keeps its own pen and style.
    int8_t stift = 0;
    stift_lesen(linien[3], stift);
    EXPECT_EQ(stift, 4);
}
