// Symbol files: signatures, records and what they create, and files that are
// broken or foreign.

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <cstring>
#include <functional>
#include <limits>

#include "files/symboldatei.h"
#include "model/attribute.h"
#include "model/auswahl.h"
#include "model/einfuegen.h"
#include "model/elementzugriff.h"
#include "model/modellwerte.h"
#include "model/objektspeicher.h"
#include "model/programmwerte.h"
#include "testumgebung.h"

using model::pw;

namespace {

// A symbol file built field by field in the record layout.
struct Symbolbau {
    // The bytes written so far. The methods append here and return the object, so a record reads
    // as one chain of calls; nothing checks that the fields make a valid record, which lets the
    // tests build broken ones too.
    QByteArray d;

    // Appends the value as it lies in memory, so its type alone decides how many bytes the field
    // takes. The named methods below fix that type; a plain int passed here would always write
    // four bytes.
    template <class T>
    Symbolbau& wert(T v)
    {
        d.append(reinterpret_cast<const char*>(&v), sizeof v);
        return *this;
    }
    Symbolbau& b(int v) { return wert(uint8_t(v)); }
    Symbolbau& u16(int v) { return wert(uint16_t(v)); }
    Symbolbau& i16(int v) { return wert(int16_t(v)); }
    Symbolbau& i32(int32_t v) { return wert(v); }
    Symbolbau& f32(float v) { return wert(v); }
    Symbolbau& f64(double v) { return wert(v); }
    // One length byte, then the characters without a closing zero. More than 255 characters would
    // wrap the length byte and put the reader out of step.
    Symbolbau& text(const QByteArray& t)
    {
        b(int(t.size()));
        d.append(t);
        return *this;
    }
    Symbolbau& tag(char t) { return b(uint8_t(t)); }
    // Appends bytes with no length before them, for picture data whose size stands elsewhere in
    // the record and for deliberately odd endings.
    Symbolbau& roh(const QByteArray& t)
    {
        d.append(t);
        return *this;
    }

    // Signature field, preview, pen table, pattern table (400+) and scale.
    static Symbolbau kopf(const QByteArray& signatur, int stufe = 850, std::vector<double> stifte = {},
                          double massstab = 100, const std::array<std::array<uint8_t, 12>, 20>* muster = nullptr)
    {
        Symbolbau s;
        // The field is 14 bytes long: the length byte and up to 13 characters. "Dralmin850Sym"
        // fills it exactly, while the shorter "Dralmin850Sy" gets one zero behind it.
        s.text(signatur);
        while (s.d.size() < 14) s.b(0);
        if (stufe >= 100) s.i32(0).b(0); // empty preview: L = 0, then L + 1 bytes
        // The table starts with its count, so an empty list still leaves one zero byte. The widths
        // follow as doubles.
        s.b(int(stifte.size()));
        for (double w : stifte) s.f64(w);
        if (stufe >= 400) {
            // 20 patterns of 12 cells, 240 bytes in all. They are written as zeros when no table
            // is given, because from level 400 on the reader expects them before the scale.
            for (int j = 0; j < 20; ++j)
                for (int m = 0; m < 12; ++m) s.b(muster ? (*muster)[size_t(j)][size_t(m)] : 0);
        }
        s.f64(massstab);
        return s;
    }
    // The same five fields serve for the tags R, L and W; only the tag decides what the line
    // becomes.
    Symbolbau& linie(char t, double x1, double y1, double x2, double y2)
    {
        return tag(t).f64(x1).f64(y1).f64(x2).f64(y2);
    }
    Symbolbau& punkte(std::initializer_list<std::pair<double, double>> p)
    {
        u16(int(p.size()));
        for (auto [x, y] : p) f64(x).f64(y);
        return *this;
    }
};

// Gives a real PNG in memory, since the texture test needs data that can be decoded and whose
// width it can choose.
QByteArray png_bild(int w, int h)
{
    QImage bild(w, h, QImage::Format_RGB32);
    bild.fill(Qt::red);
    QByteArray d;
    QBuffer puffer(&d);
    puffer.open(QIODevice::WriteOnly);
    bild.save(&puffer, "PNG");
    return d;
}

// Each test starts with an empty object store and known pens and patterns. Most build their bytes
// with Symbolbau, hand them to laden() and look up the results through neu(). Tests that loop over
// cases call SetUp() again where the object numbers or counts must start afresh.
class Symboldatei : public Testumgebung {
protected:
    void SetUp() override
    {
        Testumgebung::SetUp();
        model::objektspeicher_initialisieren();
        model::schritte_zuruecksetzen();
        // A zoom and offsets the file must not go through.
        pw.zoomfaktor = 0.3;
        pw.versatz_x = 17;
        pw.versatz_y = -5;
        // Pen i is i * 1000 wide and user pattern k holds k in all twelve cells, so the index
        // found by a lookup tells which entry was matched. Both tables count from 1.
        for (int i = 1; i <= model::stiftanzahl; ++i) pw.stiftbreiten[size_t(i)] = i * 1000;
        for (int k = 1; k <= 20; ++k)
            for (int m = 1; m <= 12; ++m) pw.komplexmuster_abschnitte[size_t(k)][size_t(m)] = uint8_t(k);
    }
    // Skips the disk: the ending is passed by hand because it takes part in deciding which
    // signatures are accepted.
    bool laden(const Symbolbau& s, const QString& endung = QStringLiteral(".DRS"))
    {
        return files::symboldaten_laden(s.d, endung);
    }
    // The object number of the n-th element of the last insert. It rests on aktuelles_objekt,
    // which loading sets to the first new object, or to 0 when nothing was inserted.
    int32_t neu(int n = 1) const { return files::symbolwerte.aktuelles_objekt + n - 1; }
};

TEST_F(Symboldatei, SignaturUndEndungEntscheiden)
{
    struct Fall {
        const char* endung;
        QByteArray signatur;
        int stufe;
        bool angenommen;
    };
    // A signature counts only together with its ending, and the ending's case does not matter.
    // "Dralmin850Sym" passes as .DRS but not as .SY2 or .SYM, and "QVN97 2D SYMBOL" is the reverse
    // for .SY2 and .DRS. An unknown level such as 999 is refused as well.
    const Fall faelle[] = {
        {".DRS", "Dralmin850Sym", 850, true},
        {".drs", "DralminSymbol", 100, true},
        {".DET", "Wostek Detail", 0, true},
        {".TMP", "vostek Detail", 100, true},
        {".SY1", "Dralmin400Sym", 400, true},
        {".SY2", "QVN97 2D SYMBOL", 0, true},
        {".SY2", "Dralmin850Sym", 850, false},
        {".DRS", "QVN97 2D SYMBOL", 0, false},
        {".DRS", "Dralmin850Sy", 850, false},
        {".DRS", "Dralmin999Sym", 850, false},
        {".SYM", "Dralmin850Sym", 850, false},
        {".DRZ", "Dralmin850Sym", 850, false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.signatur.toStdString() + f.endung);
        SetUp();
        meldungen.clear();
        Symbolbau s = Symbolbau::kopf(f.signatur, f.stufe);
        if (QByteArray(f.endung).toUpper() == ".SY2") {
            // The 16-byte field: pad the 14 bytes of kopf() by two.
            s = Symbolbau();
            // "QVN97 2D SYMBOL" has 15 characters and with its length byte fills the 16 bytes. The
            // rest of the header must be written again by hand, since kopf() pads only to 14.
            s.text(f.signatur);
            while (s.d.size() < 16) s.b(0);
            if (f.stufe >= 100) s.i32(0).b(0);
            s.b(0);
            if (f.stufe >= 400) s.roh(QByteArray(240, '\0'));
            s.f64(100);
        }
        // Exactly one line per file, so an accepted file raises the object count by 1 and a
        // refused one leaves it alone.
        s.linie('R', 1, 2, 3, 4).tag('Z');
        const int32_t vorher = pw.objektanzahl;
        EXPECT_EQ(laden(s, QString::fromLatin1(f.endung)), f.angenommen);
        if (f.angenommen) {
            EXPECT_EQ(pw.objektanzahl, vorher + 1);
            EXPECT_TRUE(meldungen.empty());
        } else {
            EXPECT_EQ(pw.objektanzahl, vorher);
            EXPECT_TRUE(meldung_enthaelt(QStringLiteral("Falsches Dateiformat")));
        }
    }
}

TEST_F(Symboldatei, NurEndeFuegtNichtsEinAberBeginntSchritt)
{
    // Kept to show that even a file without elements moves the undo step on, although the object
    // count stays 0.
    const int8_t schritt = pw.undoschritt;
    ASSERT_TRUE(laden(Symbolbau::kopf("Dralmin850Sym").tag('Z')));
    EXPECT_EQ(pw.objektanzahl, 0);
    EXPECT_EQ(files::symbolwerte.aktuelles_objekt, 0);
    EXPECT_NE(pw.undoschritt, schritt);
    EXPECT_EQ(model::modellwerte.symbol_eingefuegt, 1);
}

TEST_F(Symboldatei, DatensaetzeEndenBeiZOderAmDatenende)
{
    // Bytes after "Z" are not read, even when they are no records.
    ASSERT_TRUE(laden(Symbolbau::kopf("Dralmin850Sym").linie('R', 0, 0, 1, 1).tag('Z').roh("\x4c\x01\x02")));
    EXPECT_EQ(pw.objektanzahl, 1);
    // Without "Z" the records end with the data.
    ASSERT_TRUE(laden(Symbolbau::kopf("Dralmin850Sym").linie('R', 0, 0, 1, 1).linie('R', 2, 2, 3, 3)));
    // The first load's line is still there: 1 + 2 = 3.
    EXPECT_EQ(pw.objektanzahl, 3);
}

TEST_F(Symboldatei, ElementeLiegenAufDenWeltkoordinatenDerDatei)
{
    // The stored scale 0 counts as 100 and so equals the drawing's, which leaves the file's
    // numbers as the expected coordinates. The zoom of 0.3 and the offsets from SetUp() would
    // distort them if they took part.
    pw.massstab = 100;
    ASSERT_TRUE(laden(Symbolbau::kopf("Dralmin850Sym", 850, {}, 0).linie('R', 10.5, -20.25, 40, 20).tag('Z')));
    const auto* l = model::linie_datensatz(neu());
    ASSERT_NE(l, nullptr);
    EXPECT_DOUBLE_EQ(l->x1, 10.5);
    EXPECT_DOUBLE_EQ(l->y1, -20.25);
    EXPECT_DOUBLE_EQ(l->x2, 40);
    EXPECT_DOUBLE_EQ(l->y2, 20);
    // A stored scale 0 reads as 100; zoom and offsets are the view's again.
    EXPECT_EQ(files::symbolwerte.alter_ebenenmassstab, 100);
    EXPECT_EQ(pw.zoomfaktor, 0.3);
    EXPECT_EQ(pw.versatz_x, 17);
    EXPECT_EQ(pw.versatz_y, -5);
}

TEST_F(Symboldatei, LinienstileNachMustertabelleUndVersion)
{
    std::array<std::array<uint8_t, 12>, 20> muster{};
    for (auto& m : muster) m.fill(200); // like no user pattern
    muster[0].fill(5);                  // equal to user pattern 5
    struct Fall {
        const char* signatur;
        int stufe;
        int stil;
        int erwartet;
    };
    // From level 400 on, styles 12 to 31 mean patterns 1 to 20 of the file's own table. A match
    // with user pattern k gives 11 + k, here 11 + 5 = 16, and no match gives 11. Level 300 has no
    // table: there 12 to 32 move up by 59, so 12 becomes 71 and 32 becomes 91, while 33 and -3
    // pass unchanged.
    const Fall faelle[] = {
        {"Dralmin600Sym", 600, 12, 16}, // pattern 1 = user pattern 5
        {"Dralmin600Sym", 600, 13, 11}, // pattern 2 like none
        {"Dralmin600Sym", 600, 32, 11}, // beyond the table
        {"Dralmin600Sym", 600, 5, 5},
        {"Dralmin300Sym", 300, 12, 71},
        {"Dralmin300Sym", 300, 32, 91},
        {"Dralmin300Sym", 300, 33, 33},
        {"Dralmin300Sym", 300, -3, -3},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::string(f.signatur) + " " + std::to_string(f.stil));
        Symbolbau s = Symbolbau::kopf(f.signatur, f.stufe, {}, 100, &muster);
        s.tag('S');
        // The style is two bytes wide from level 450 and one signed byte before that. The wrong
        // width would shift every record behind it.
        if (f.stufe >= 450) s.i16(f.stil);
        else s.b(uint8_t(int8_t(f.stil)));
        s.linie('R', 0, 0, 1, 1).tag('Z');
        ASSERT_TRUE(laden(s));
        const int16_t stil = model::linie_datensatz(neu())->linienstil;
        // The line adder raises a style below 1.
        EXPECT_EQ(stil, f.erwartet > 0 ? f.erwartet : 1);
    }
}

TEST_F(Symboldatei, Musterzuordnung)
{
    std::array<std::array<uint8_t, 12>, 20> f{};
    for (auto& m : f) m.fill(250);
    // The 0 in front fills the unused index 0; the cells 1 to 12 hold the values 1 to 12.
    pw.komplexmuster_abschnitte[7] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    f[0] = {3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 1, 2}; // user 7 turned by two cells
    f[1].fill(9);                                    // equal to user 9
    f[2] = {3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 250};   // like user 3 (one value shared)
    // The result counts from 1, so k[1] belongs to f[0]. A turned pattern still matches, and f[2]
    // goes to user pattern 3 with eleven of twelve cells equal, although pattern 7 holds a 3 as
    // well. f[3], all 250, is like none and gives 0.
    const auto k = files::linienmusterzuordnung_berechnen(f);
    EXPECT_EQ(k[1], 7);
    EXPECT_EQ(k[2], 9);
    EXPECT_EQ(k[3], 3);
    EXPECT_EQ(k[4], 0);
}

TEST_F(Symboldatei, StifteNachBreiteUndWert)
{
    pw.stiftbreiten[3] = 3500;
    pw.stiftbreiten[7] = 3500;
    // 0.35 in the file corresponds to 3500 in the pen table. Pens 3 and 7 both have that width,
    // and the lower number wins. Width 0 gives 0, and 999, far too wide, ends at pen 24.
    EXPECT_EQ(files::stiftbreite_index_ermitteln(0.35), 3);
    EXPECT_EQ(files::stiftbreite_index_ermitteln(0), 0);
    EXPECT_EQ(files::stiftbreite_index_ermitteln(999), 24);

    struct Fall {
        int p;
        int erwartet;
    };
    // The file's table has two widths. Pen 1 is 0.35 wide and becomes pen 3; pen 2 has width 0 and
    // becomes 0. Numbers outside the table, such as 5 and 130, are kept as they are.
    for (const Fall f : {Fall{1, 3}, Fall{2, 0}, Fall{0, 0}, Fall{130, 130}, Fall{5, 5}}) {
        SCOPED_TRACE(f.p);
        Symbolbau s = Symbolbau::kopf("Dralmin850Sym", 850, {0.35, 0});
        s.tag('P').b(f.p).linie('R', 0, 0, 1, 1).tag('Z');
        ASSERT_TRUE(laden(s));
        EXPECT_EQ(model::linie_datensatz(neu())->stift, uint8_t(f.erwartet));
    }
}

TEST_F(Symboldatei, AlphaNamenGebenTransparenz)
{
    struct Fall {
        QByteArray name;
        int transparenz;
        bool schraffur_bleibt;
    };
    // The digits after "Alpha" replace the transparency 7 of the record, and the name is dropped.
    // Only the low byte counts: 300 - 256 = 44. Without digits it is 0. The match is case
    // sensitive, so "alpha40" stays an ordinary hatch name and the record's 7 holds.
    const Fall faelle[] = {{"Alpha40", 40, false}, {"Alpha300", 44, false}, {"AlphaX", 0, false},
                           {"alpha40", 7, true}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name.toStdString());
        Symbolbau s = Symbolbau::kopf("Dralmin850Sym");
        s.tag('f').punkte({{0, 0}, {10, 0}, {10, 10}});
        s.text(f.name).b(1).i32(0x123456).u16(0).b(0).b(7).i32(0).b(0);
        s.tag('Z');
        ASSERT_TRUE(laden(s));
        const auto* d = model::polygon_datensatz(neu());
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->schraffur.transparenz, f.transparenz);
        EXPECT_EQ(d->schraffur.schraffurname.isEmpty(), !f.schraffur_bleibt);
        EXPECT_EQ(d->schraffur.rand, 1);
        EXPECT_EQ(d->schraffur.schraffurfarbe, TColor(0x123456));
    }
}

TEST_F(Symboldatei, HintergrundDerFlaechenNachVersion)
{
    // "Dralmin650Sym": the pair stands before the transparency.
    Symbolbau s = Symbolbau::kopf("Dralmin650Sym", 650);
    // Behind the texture number and one more byte come the background colour, its switch 1 and
    // then the transparency 9. Read in the order of level 850, the transparency would come from
    // the colour's first byte.
    s.tag('f').punkte({{0, 0}, {10, 0}, {10, 10}}).text("").b(0).i32(0).u16(0).b(0).i32(0x00FF00).b(1).b(9);
    // "a" carries none: it takes those of the last area that had them.
    s.tag('a').punkte({{0, 0}, {10, 0}, {10, 10}}).text("").b(0).i32(0).u16(0).b(0).b(0).b(1);
    s.tag('Z');
    ASSERT_TRUE(laden(s));
    const auto* f = model::polygon_datensatz(neu());
    EXPECT_EQ(f->hintergrundfarbe, TColor(0x00FF00));
    EXPECT_EQ(f->hintergrund, 1);
    EXPECT_EQ(f->schraffur.transparenz, 9);
    const auto* a = model::polygon_datensatz(neu(2));
    EXPECT_EQ(a->hintergrundfarbe, TColor(0x00FF00));
    EXPECT_EQ(a->splinedefinition, 1);
    // Afterwards the drawing's own values are back.
    EXPECT_EQ(pw.hintergrund_neu, 0);
}

TEST_F(Symboldatei, TexturenNurMitErlaubterBreite)
{
    pw.bildtexturnamen = {QStringLiteral("VORHANDEN.PNG")};
    pw.bildtexturbilder = {QImage(16, 16, QImage::Format_RGB32)};
    pw.texturanzahl = 1;
    Symbolbau s = Symbolbau::kopf("Dralmin850Sym");
    // An X record holds the name, the length of the picture data and the data itself. The length
    // must be right even for a refused texture, as the next record begins behind it.
    auto textur = [&](const char* name, int breite) {
        const QByteArray b = png_bild(breite, 8);
        s.tag('X').text(name).i32(int32_t(b.size())).roh(b);
    };
    textur("zu_breit.bmp", 1025);
    textur("breit.bmp", 1024);
    textur("schmal.bmp", 7);
    textur("VORHANDEN.bmp", 16);
    auto flaeche = [&](int textur) {
        s.tag('f').punkte({{0, 0}, {10, 0}, {10, 10}}).text("").b(0).i32(0).u16(textur).b(50).b(0).i32(0).b(0);
    };
    // Areas count only the accepted textures. 1025 and 7 are refused as widths, so number 1 is
    // "breit" and number 2 is "VORHANDEN". The latter is already loaded under its name with the
    // ending PNG, so it is not added again and leads to the program's texture 1, while "breit"
    // becomes texture 2.
    flaeche(1);
    flaeche(2);
    flaeche(3); // beyond the accepted textures
    s.tag('Z');
    ASSERT_TRUE(laden(s));
    ASSERT_EQ(pw.bildtexturnamen.size(), 2u);
    EXPECT_EQ(pw.bildtexturnamen[1], QStringLiteral("breit.PNG"));
    EXPECT_EQ(pw.texturanzahl, 2);
    EXPECT_EQ(model::polygon_datensatz(neu(1))->schraffur.texturnummer, 2);
    EXPECT_EQ(model::polygon_datensatz(neu(2))->schraffur.texturnummer, 1);
    EXPECT_EQ(model::polygon_datensatz(neu(3))->schraffur.texturnummer, 0);
}

TEST_F(Symboldatei, GruppenWerdenGeschlossen)
{
    auto gruppe = [](Symbolbau& s, const char* name) { s.tag('G').f64(0).f64(0).f64(9).f64(9).text(name); };
    Symbolbau s = Symbolbau::kopf("Dralmin850Sym");
    s.tag('Y'); // no open group: nothing
    gruppe(s, "aussen");
    gruppe(s, "innen");
    // Two groups are open and only the inner one is closed here. The outer one must be closed by
    // the loader, which makes five objects: two beginnings, the line and two ends.
    s.linie('R', 1, 1, 5, 5).tag('Y').tag('Z');
    const int8_t vorher = pw.undoschritt;
    ASSERT_TRUE(laden(s));
    ASSERT_EQ(pw.objektanzahl, 5);
    const model::Tobjektart arten[] = {model::art_gruppenanfang, model::art_gruppenanfang, model::art_linie,
                                       model::art_gruppenende, model::art_gruppenende};
    for (int32_t p = 1; p <= 5; ++p) {
        EXPECT_EQ(model::objektart_lesen(p), arten[p - 1]) << p;
        EXPECT_EQ(model::speicher.undostufen[size_t(p)], pw.undoschritt) << p;
        EXPECT_EQ(model::auswahlmarke_lesen(p), 1) << p;
    }
    EXPECT_NE(pw.undoschritt, vorher);
    EXPECT_EQ(model::gruppe_datensatz(1)->name, QStringLiteral("aussen"));
}

// A file inserted is one group: its own when its records make exactly one,
// else one named after the file around all it gave; also in the middle of
// the drawing order, where the elements after it stay outside.
TEST_F(Symboldatei, EinfuegenAusDateiIstEineGruppe)
{
    // The box stored in the file is only 9 by 9, while the lines reach to 40 and 20. The check of
    // the box further down therefore fails if the stored values are simply taken over.
    auto gruppe = [](Symbolbau& s, const char* name) { s.tag('G').f64(0).f64(0).f64(9).f64(9).text(name); };
    using A = model::Tobjektart;
    const A anfang = model::art_gruppenanfang, ende = model::art_gruppenende, linie = model::art_linie;
    struct Fall {
        const char* was;
        std::function<void(Symbolbau&)> saetze;
        bool davor; // a line of the drawing after the insertion position
        std::vector<A> arten;   // of the insert, in order
        QStringList namen;      // its groups, in order
    };
    const Fall faelle[] = {
        {"loose lines", [](Symbolbau& s) { s.linie('R', 0, 0, 40, 20).linie('R', 5, 5, 10, 30); }, false,
         {anfang, linie, linie, ende}, {"Tisch.DRS"}},
        {"one group of its own", [&](Symbolbau& s) { gruppe(s, "Stuhl.DRS"); s.linie('R', 0, 0, 40, 20).tag('Y'); },
         false, {anfang, linie, ende}, {"Stuhl.DRS"}},
        {"a group left open", [&](Symbolbau& s) { s.tag('Y'); gruppe(s, "offen"); s.linie('R', 0, 0, 40, 20); },
         false, {anfang, linie, ende}, {"offen"}},
        {"two groups", [&](Symbolbau& s) {
             gruppe(s, "a");
             s.linie('R', 0, 0, 40, 20).tag('Y');
             gruppe(s, "b");
             s.linie('R', 5, 5, 10, 30).tag('Y');
         },
         false, {anfang, anfang, linie, ende, anfang, linie, ende, ende}, {"Tisch.DRS", "a", "b"}},
        {"a group and a loose line", [&](Symbolbau& s) {
             gruppe(s, "a");
             s.linie('R', 0, 0, 40, 20).tag('Y').linie('R', 5, 5, 10, 30);
         },
         false, {anfang, anfang, linie, ende, linie, ende}, {"Tisch.DRS", "a"}},
        {"before a line of the drawing", [](Symbolbau& s) { s.linie('R', 0, 0, 40, 20); }, true,
         {anfang, linie, ende}, {"Tisch.DRS"}},
        {"nothing", [](Symbolbau&) {}, false, {}, {}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        SetUp();
        int32_t alte_linie = 0;
        if (f.davor) {
            model::schritt_beginnen();
            alte_linie = model::linie_einfuegen(model::mit_farbe(model::aktuelle_attribute(0), 0, pw.undoschritt),
                                                {100, 100}, {200, 100});
            ASSERT_EQ(alte_linie, 1);
            // Position 0 puts the insert before the drawing's first element, so the old line has
            // to move back behind the symbol.
            pw.einfuegeposition = 0;
        }
        Symbolbau s = Symbolbau::kopf("Dralmin850Sym");
        f.saetze(s);
        s.tag('Z');
        const QString datei = pfad(QStringLiteral("Tisch.DRS"));
        {
            QFile d(datei);
            ASSERT_TRUE(d.open(QIODevice::WriteOnly | QIODevice::Truncate));
            d.write(s.d);
        }
        ASSERT_TRUE(files::symboldatei_laden(datei));
        // The insert starts at 1 in both kinds of case: the drawing is empty, or position 0 places
        // it ahead of the old line.
        const int32_t erste = f.davor ? 1 : 1 + alte_linie;
        std::vector<A> arten;
        QStringList namen;
        const int32_t n = int32_t(f.arten.size());
        for (int32_t p = erste; p < erste + n; ++p) {
            arten.push_back(model::objektart_lesen(p));
            if (arten.back() == anfang) namen << model::gruppe_datensatz(p)->name;
            EXPECT_EQ(model::auswahlmarke_lesen(p), 1) << p;
            EXPECT_EQ(model::speicher.undostufen[size_t(p)], pw.undoschritt) << p;
        }
        EXPECT_EQ(arten, f.arten);
        EXPECT_EQ(namen, f.namen);
        // The case without records makes no group either, and the current object is then 0.
        EXPECT_EQ(files::symbolwerte.aktuelles_objekt, n ? erste : 0);
        EXPECT_EQ(pw.objektanzahl, n + (f.davor ? 1 : 0));
        if (f.davor) {
            // With three inserted objects the line that was number 1 is now number 4. It must stay
            // unselected and outside the group.
            EXPECT_EQ(model::objektart_lesen(n + 1), linie) << "the drawing's line stays after the symbol";
            EXPECT_EQ(model::auswahlmarke_lesen(n + 1), 0);
        }
        if (n > 0) {
            // The group's box holds what it brackets.
            const auto* g = model::gruppe_datensatz(erste);
            EXPECT_LE(g->min_x, 0);
            EXPECT_GE(g->max_x, 40);
            EXPECT_GE(g->max_y, 20);
            // One undo takes the whole symbol.
            model::schritt_zurueck();
            for (int32_t p = erste; p < erste + n; ++p) EXPECT_FALSE(model::objekt_aktuell(p)) << p;
        }
    }
}

TEST_F(Symboldatei, LinienendenNurFuerL)
{
    Symbolbau s = Symbolbau::kopf("Dralmin850Sym");
    // The q record sets the ends 3 and 5 for the lines after it. Only L takes them; R stays at 0
    // and 0, and W becomes a wall outline.
    s.tag('q').b(3).b(5).linie('L', 0, 0, 1, 0).linie('R', 0, 0, 1, 0).linie('W', 0, 0, 1, 0).tag('Z');
    ASSERT_TRUE(laden(s));
    EXPECT_EQ(model::linie_datensatz(neu(1))->linienanfang, 3);
    EXPECT_EQ(model::linie_datensatz(neu(1))->linienende, 5);
    EXPECT_EQ(model::linie_datensatz(neu(2))->linienanfang, 0);
    EXPECT_EQ(model::linie_datensatz(neu(2))->linienende, 0);
    EXPECT_EQ(model::objektart_lesen(neu(3)), model::art_wandumriss);
}

TEST_F(Symboldatei, FliesstextLaesstPufferWieErWar)
{
    // Loading running text works on the same buffers the user edits, so values that differ from
    // the file's are put in first and must be found again afterwards.
    pw.fliesstext_zeilen[1] = QStringLiteral("eigen");
    pw.fliesstext_formate[1] = QStringLiteral("00000");
    pw.fliesstext_zeilenanzahl = 4;
    Symbolbau s = Symbolbau::kopf("Dralmin850Sym");
    s.tag('d').i32(0xFF).b(1).b(2).b(3).b(120);
    s.tag('D').f64(5).f64(5).f32(3.5f).f32(80).f32(0).b(0).b(2).text("Arial");
    // Each text line is followed by its format string, with one digit for each character: ten for
    // "Zeile eins" and four for "zwei".
    s.text("Zeile eins").text("0000000000").text("zwei").text("0000");
    s.tag('Z');
    ASSERT_TRUE(laden(s));
    EXPECT_EQ(pw.fliesstext_zeilen[1], QStringLiteral("eigen"));
    EXPECT_EQ(pw.fliesstext_formate[1], QStringLiteral("00000"));
    EXPECT_EQ(pw.fliesstext_zeilenanzahl, 4);
    ASSERT_NE(model::fliesstext_datensatz(neu()), nullptr);
    EXPECT_EQ(files::symbolwerte.fliess_abstand, 120);
}

TEST_F(Symboldatei, BemassungseinstellungenKehrenZurueck)
{
    // A reference into pw, so the checks after loading see the current settings and not an old
    // copy.
    auto& b = pw.bemassungseinstellungen;
    b.schriftname = QStringLiteral("Eigene");
    b.texthoehe = 2.5f;
    b.bezugshoehe = 7;
    Symbolbau s = Symbolbau::kopf("Dralmin850Sym");
    s.tag('M');
    // Four points as x and y pairs. The fields behind them grew with the levels, and a level 850
    // file must carry all of them in this order, or the records behind would be read from the
    // wrong place.
    for (double v : {0.0, 0.0, 100.0, 0.0, 0.0, 10.0, 100.0, 10.0}) s.f64(v);
    s.b(3).f64(0).f64(0).text("1,00").b(1).b(0).text("Courier").f32(4).b(2).f32(2).b(3).f32(1).f32(1).f32(5);
    s.b(1).b(0).b(0);                        // 500+
    s.text("ca.").text("m");                 // 450+
    s.f64(3).b(1).text("+1").text("-1");     // 600+
    s.f64(2);                                // 650+
    s.b(2);                                  // 800+
    s.b(1);                                  // 850
    s.tag('Z');
    ASSERT_TRUE(laden(s));
    EXPECT_EQ(b.schriftname, QStringLiteral("Eigene"));
    EXPECT_EQ(b.texthoehe, 2.5f);
    EXPECT_EQ(b.bezugshoehe, 7);
    // Unlike the three settings above, the dimension text and the upper tolerance keep the file's
    // values after loading.
    EXPECT_EQ(pw.masstext, QStringLiteral("1,00"));
    EXPECT_EQ(b.toleranz_oben, QStringLiteral("+1"));
    const auto* m = model::bemassung_datensatz(neu());
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->vortext, QStringLiteral("ca."));
    EXPECT_EQ(m->nachtext, QStringLiteral("m"));
}

TEST_F(Symboldatei, KurvenUndVerlaeufe)
{
    Symbolbau s = Symbolbau::kopf("Dralmin850Sym");
    // File order: start, end, first control, second control.
    s.tag('K');
    for (double v : {1.0, 2.0, 7.0, 8.0, 3.0, 4.0, 5.0, 6.0}) s.f64(v);
    s.b(12);
    // The hatch angle 30 stands in a record of its own and applies to the arc that follows it.
    s.tag('w').f32(30);
    s.tag('B').f64(5).f64(5).f64(2).f64(2).f32(0).f32(360).f32(0).b(0);
    s.tag('B').f64(5).f64(5).f64(0).f64(2).f32(0).f32(360).f32(0).b(0); // radius 0: nothing
    // Kind 7: the spline outline's count m stands before the colours.
    s.tag('V').u16(4).b(7).u16(3).i32(0xFF).i32(0xFF00);
    for (double v : {0.0, 0.0, 10.0, 0.0, 10.0, 10.0, 0.0, 10.0}) s.f64(v);
    s.b(20);
    s.tag('Z');
    ASSERT_TRUE(laden(s));
    const auto* k = model::bezier_datensatz(neu(1));
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(std::vector<double>({k->x0, k->y0, k->x1, k->y1, k->x2, k->y2, k->x3, k->y3}),
              std::vector<double>({1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(k->schraffur.transparenz, 12);
    const auto* b = model::bogen_datensatz(neu(2));
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->schraffur.schraffurwinkel, 30);
    // Curve, arc and gradient make three objects. Had the arc with radius 0 been added, the count
    // would be one higher and the gradient would not be the third.
    EXPECT_EQ(pw.objektanzahl, neu(3));
    EXPECT_EQ(model::objektart_lesen(neu(3)), model::art_verlauf);
    EXPECT_EQ(model::polygon_datensatz(neu(3))->schraffur.transparenz, 20);
}

TEST_F(Symboldatei, AuswahlVorherWirdAufgehoben)
{
    pw.zoomfaktor = 1;
    pw.versatz_x = pw.versatz_y = 0;
    model::schritt_beginnen();
    ASSERT_TRUE(model::linie_hinzufuegen(0, 0, 0, 5, 5));
    // The old line gets a step of its own, so that the undo at the end can take the symbol away
    // and leave this line.
    model::undoschritt_setzen(1, pw.undoschritt);
    model::auswahlmarke_setzen(1, 1);
    pw.auswahl_vorhanden = 1;
    ASSERT_TRUE(laden(Symbolbau::kopf("Dralmin850Sym").linie('R', 1, 1, 2, 2).linie('R', 3, 3, 4, 4).tag('Z')));
    EXPECT_EQ(model::auswahlmarke_lesen(1), 0);
    EXPECT_EQ(model::auswahlmarke_lesen(2), 1);
    EXPECT_EQ(model::auswahlmarke_lesen(3), 1);
    EXPECT_EQ(pw.auswahl_vorhanden, 1);
    EXPECT_EQ(files::symbolwerte.aktuelles_objekt, 2);

    // One undo step takes the whole symbol away.
    model::schritt_zurueck();
    int sichtbar = 0;
    // The count goes through all stored objects and takes only current lines, since the number of
    // stored objects alone does not tell what the undo has hidden.
    for (int32_t p = 1; p <= pw.objektanzahl; ++p)
        if (model::objekt_aktuell(p) && model::ist_linienart(model::objektart_lesen(p))) ++sichtbar;
    EXPECT_EQ(sichtbar, 1);
}

TEST_F(Symboldatei, BildDatenAlsSpeicherlauf)
{
    // 2 x 2 pixels: a run of 12 bytes into rows of 8 bytes (6 + 2 fill bytes).
    Symbolbau s = Symbolbau::kopf("Dralmin850Sym");
    s.tag('I').f64(0).f64(0).f64(20).f64(10).u16(2).u16(2);
    // 2 * 2 pixels of 3 bytes make 12 bytes, with no filling between the rows. The two bytes
    // behind them belong to the record and not to the picture.
    s.roh(QByteArray("\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0a\x0b\x0c", 12)).b(0).b(1);
    s.tag('Z');
    ASSERT_TRUE(laden(s));
    EXPECT_EQ(model::objektart_lesen(neu()), model::art_fuellbild);
    const auto* i = model::bild_datensatz(neu());
    ASSERT_NE(i, nullptr);
    QImage bild;
    // Starts at 9 so that the expected 0 can only come from the call.
    uint8_t transparent = 9;
    model::bitmap_bild_lesen(neu(), bild, transparent);
    EXPECT_EQ(transparent, 0);
    ASSERT_EQ(bild.size(), QSize(2, 2));
    // Bottom row: bytes 1..6; top row starts after the two fill bytes 7, 8.
    EXPECT_EQ(bild.pixel(0, 1), qRgb(3, 2, 1));
    EXPECT_EQ(bild.pixel(1, 1), qRgb(6, 5, 4));
    EXPECT_EQ(bild.pixel(0, 0), qRgb(11, 10, 9));
    // Pixels are stored blue first. The run ends with byte 12 as the blue of this pixel, and the
    // missing green and red read as 0.
    EXPECT_EQ(bild.pixel(1, 0), qRgb(0, 0, 12));
}

TEST_F(Symboldatei, DefekteDateiAendertNichts)
{
    pw.zoomfaktor = 1;
    pw.versatz_x = pw.versatz_y = 0;
    ASSERT_TRUE(model::linie_hinzufuegen(0, 0, 0, 5, 5));
    const Symbolbau k = Symbolbau::kopf("Dralmin850Sym");
    struct Fall {
        const char* was;
        QByteArray daten;
    };
    // The good line before the fault matters: a loader that inserts as it reads would have added
    // it by the time it meets the fault, and the object count would give that away.
    auto mit = [&](const std::function<void(Symbolbau&)>& f) {
        Symbolbau s = k;
        s.linie('R', 1, 1, 2, 2); // an element before the fault
        f(s);
        return s.d;
    };
    QByteArray vorschau_zu_lang = Symbolbau().text("Dralmin850Sym").d;
    vorschau_zu_lang.append(QByteArray(14 - vorschau_zu_lang.size(), '\0'));
    vorschau_zu_lang.append(QByteArray("\xff\xff\xff\x7f", 4));
    // Each size claims more than is there or makes no sense. 60000 points would need 960000 bytes
    // and 16 follow; a picture of 4000 by 4000 would need 48 million bytes and 3 follow. The cut
    // header loses the last three bytes of the scale.
    const Fall faelle[] = {
        {"Vorschau länger als die Datei", vorschau_zu_lang},
        {"Kopf abgeschnitten", k.d.left(k.d.size() - 3)},
        {"Linie abgeschnitten", mit([](Symbolbau& s) { s.tag('L').f64(1).f64(2); })},
        {"Punktanzahl zu groß", mit([](Symbolbau& s) { s.tag('F').u16(60000).f64(1).f64(1); })},
        {"Bild größer als die Daten", mit([](Symbolbau& s) {
             s.tag('I').f64(0).f64(0).f64(1).f64(1).u16(4000).u16(4000).roh("abc");
         })},
        {"Texturlänge negativ", mit([](Symbolbau& s) { s.tag('X').text("t.png").i32(-5); })},
        {"Textur kein Bild", mit([](Symbolbau& s) { s.tag('X').text("t.png").i32(3).roh("abc"); })},
        {"Metafile kein Metafile", mit([](Symbolbau& s) {
             s.tag('J').f64(0).f64(0).f64(1).f64(1).i32(4).roh("abcd");
         })},
        {"Koordinate unendlich", mit([](Symbolbau& s) { s.linie('L', std::numeric_limits<double>::infinity(), 0, 1, 1); })},
        {"Text länger als die Datei", mit([](Symbolbau& s) { s.tag('T').f64(0).f64(0).f32(1).f32(100).f32(0).roh(QByteArray("\0\0\0\0\0\0\xff", 7)); })},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        meldungen.clear();
        const int32_t anzahl = pw.objektanzahl;
        // Step, texture count and zoom are compared besides the object count, because loading
        // changes them as well and must put them back on failure.
        const int8_t schritt = pw.undoschritt;
        const uint16_t texturen = pw.texturanzahl;
        EXPECT_FALSE(files::symboldaten_laden(f.daten, QStringLiteral(".DRS")));
        EXPECT_EQ(pw.objektanzahl, anzahl);
        EXPECT_EQ(pw.undoschritt, schritt);
        EXPECT_EQ(pw.texturanzahl, texturen);
        EXPECT_EQ(pw.zoomfaktor, 1);
        EXPECT_FALSE(meldungen.empty());
    }
}

TEST_F(Symboldatei, DateiVonDerPlatte)
{
    const QString p = pfad(QStringLiteral("Stuhl_mit_langem_Namen.DRS"));
    {
        QFile f(p);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The block closes the file, which brings the bytes to the disk before they are loaded.
        f.write(Symbolbau::kopf("Dralmin500Sym", 500, {}, 50).linie('R', 0, 0, 40, 20).tag('Z').d);
    }
    ASSERT_TRUE(files::symboldatei_laden(p));
    EXPECT_EQ(files::symbolwerte.alter_ebenenmassstab, 50);
    EXPECT_FALSE(files::symboldatei_laden(pfad(QStringLiteral("fehlt.DRS"))));
    EXPECT_TRUE(meldung_enthaelt(QStringLiteral("fehlt.DRS")));
    // Folder and ending are removed. The long name keeps its first six and last five characters
    // with two dots between them, 13 in all; a short name like "Tisch" stays whole.
    EXPECT_EQ(files::symbolbeschriftung(p), QStringLiteral("Stuhl_..Namen"));
    EXPECT_EQ(files::symbolbeschriftung(QStringLiteral("/a/Tisch.DRS")), QStringLiteral("Tisch"));
}

TEST_F(Symboldatei, KatalogvorschauNurMitKatalogsignatur)
{
    QImage klein(4, 3, QImage::Format_RGB888);
    klein.fill(Qt::blue);
    QByteArray bmp;
    {
        QBuffer b(&bmp);
        b.open(QIODevice::WriteOnly);
        klein.save(&b, "BMP");
    }
    auto datei = [&](const QString& name, const QByteArray& sig) {
        Symbolbau s;
        s.text(sig);
        while (s.d.size() < 14) s.b(0);
        // The preview is its length L followed by L + 1 bytes, hence the extra zero behind the
        // BMP. The pattern table of level 500 is left out, as reading a preview needs only the
        // front of the file.
        s.i32(int32_t(bmp.size())).roh(bmp).b(0).b(0).f64(100).tag('Z');
        QFile f(pfad(name));
        f.open(QIODevice::WriteOnly);
        f.write(s.d);
        return pfad(name);
    };
    EXPECT_EQ(files::symbolvorschau_lesen(datei("a.DRS", "Dralmin500Sym")).size(), QSize(4, 3));
    EXPECT_EQ(files::symbolvorschau_lesen(datei("b.det", "vostek Detail")).size(), QSize(4, 3));
    // "Wostek Detail" belongs to the files without a preview, so the BMP behind it must not be
    // taken for one. The .SY2 ending shuts out even a signature that works for .DRS.
    EXPECT_TRUE(files::symbolvorschau_lesen(datei("c.DRS", "Wostek Detail")).isNull());
    EXPECT_TRUE(files::symbolvorschau_lesen(datei("d.SY2", "Dralmin500Sym")).isNull());
}

} // namespace
