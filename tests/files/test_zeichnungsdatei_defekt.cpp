// Broken files: every truncation of a valid file, changed counts and
// lengths, single changed bytes and garbage. No read may crash or hang;
// every refused file gives its message and leaves the drawing as it was.

#include "test_zeichnungsdatei_hilfen.h"

#include <QLoggingCategory>
#include <QtEndian>
#include <random>

#include "files/dateiwerte.h"
#include "files/zeichnungsdatei_intern.h"
#include "platform/stringtabelle.h"
#include "platform/zustand.h"

using namespace model;

namespace {

// gcc says so with __SANITIZE_ADDRESS__, clang only through __has_feature.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool unter_sanitizern = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool unter_sanitizern = true;
#else
constexpr bool unter_sanitizern = false;
#endif
#else
constexpr bool unter_sanitizern = false;
#endif

class Defekt : public Zeichnungsdateitest {
protected:
    void SetUp() override
    {
        Zeichnungsdateitest::SetUp();
        // Broken pictures are expected here: the codecs need not say so.
        QLoggingCategory::setFilterRules(QStringLiteral("qt.gui.imageio*=false"));
        vorheriger_handler = qInstallMessageHandler([](QtMsgType t, const QMessageLogContext& k, const QString& m) {
            if (!m.startsWith(QStringLiteral("libpng "))) vorheriger_handler(t, k, m);
        });
        // The sample drawing as files, made in a program state of its own.
        beispielzeichnung();
        voll = files::zeichnungsdatei_erzeugen(false);
        mit_vorschau = files::zeichnungsdatei_erzeugen(true);
        platform::alle_zustaende_zuruecksetzen();
        Zeichnungsdateitest::SetUp();
        bestand_anlegen();
    }

    // The drawing in memory that a broken file must leave alone.
    void bestand_anlegen()
    {
        pw.zoomfaktor = 1;
        pw.ebenennamen[1] = QStringLiteral("Bestand");
        pw.unterebenennamen[1][1] = QStringLiteral("Unterebene 1");
        pw.aktuelle_ebene = 1;
        pw.aktuelle_unterebene = 1;
        schritt_beginnen();
        linie_hinzufuegen(0x10, 1, 2, 3, 4);
        stempeln();
        punkte({0, 0, 5, 0, 5, 5});
        polygon_hinzufuegen(0x20);
        stempeln();
        text_hinzufuegen(QStringLiteral("bleibt"), QStringLiteral("Arial"), 7, 8, 2, 100, 0, 0, 0, 0, 0, 0, 0, 0);
        stempeln();
        model::projektdaten_wert_setzen(9, QStringLiteral("Altes Projekt"));
        pw.ansichtsnamen[1] = QStringLiteral("Alt");
        pw.blattanzahl = 1;
        pw.aktuelles_blatt = 1;
        pw.blattnamen[1] = QStringLiteral("Blatt 1");
        pw.zoomfaktor = 0.5;
        pw.zeichnung_geaendert = 1;
        // Kept outside pw: a refused read must put it back all the same.
        files::dateiwerte.linienstilnamen[1] = QStringLiteral("Bestandsmuster");
        fingerabdruck = files::zeichnungsdatei_erzeugen(false);
    }

    // The drawing in memory, as the bytes of its file, plus what no file carries.
    bool unveraendert() const
    {
        return files::zeichnungsdatei_erzeugen(false) == fingerabdruck && pw.zoomfaktor == 0.5 &&
               pw.zeichnung_geaendert == 1 && pw.objektanzahl == 3 && pw.dateizugriff == 0;
    }

    // Reads a file that must be refused.
    void muss_scheitern(const QByteArray& daten, const std::string& was)
    {
        meldungen.clear();
        const bool ok = files::zeichnungsdaten_lesen(daten, ordner.path());
        EXPECT_FALSE(ok) << was;
        EXPECT_EQ(pw.ladefehler, 1) << was;
        EXPECT_EQ(pw.fehler_gemeldet, 1) << was;
        ASSERT_EQ(meldungen.size(), 1u) << was;
        EXPECT_TRUE(meldungen[0].text == platform::stringtabelle(60103) ||
                    meldungen[0].text == platform::stringtabelle(63014))
            << was << ": " << meldungen[0].text.toStdString();
        EXPECT_TRUE(unveraendert()) << was;
        pw.ladefehler = 0;
        pw.fehler_gemeldet = 0;
    }

    // Reads a file that may be usable or not: refused, it leaves the drawing
    // alone; read, it is a drawing that can be written again.
    void darf_scheitern(const QByteArray& daten, const std::string& was)
    {
        meldungen.clear();
        const bool zuladen = pw.zuladen_aktiv;
        const bool ok = files::zeichnungsdaten_lesen(daten, ordner.path());
        if (!ok) {
            ASSERT_EQ(meldungen.size(), 1u) << was;
            ASSERT_TRUE(unveraendert()) << was;
        } else {
            ASSERT_EQ(pw.ladefehler, 0) << was;
            ASSERT_LE(pw.einfuegeposition, pw.objektanzahl) << was;
            files::zeichnungsdatei_erzeugen(false);
            wiederherstellen();
            pw.zuladen_aktiv = zuladen;
        }
        pw.ladefehler = 0;
        pw.fehler_gemeldet = 0;
    }

    // Back to the drawing of SetUp after a file that was read.
    void wiederherstellen()
    {
        pw.zuladen_aktiv = 0;
        ASSERT_TRUE(files::zeichnungsdaten_lesen(fingerabdruck, ordner.path()));
        pw.zoomfaktor = 0.5;
        pw.zeichnung_geaendert = 1;
        meldungen.clear();
        ASSERT_TRUE(unveraendert());
    }

    void TearDown() override
    {
        QLoggingCategory::setFilterRules(QString());
        qInstallMessageHandler(vorheriger_handler);
        Zeichnungsdateitest::TearDown();
    }

    QByteArray voll, mit_vorschau, fingerabdruck;
    static inline QtMessageHandler vorheriger_handler = nullptr;
};

// Offsets of the records of a file: walks it with the reader's rules for
// the records this test changes.
qsizetype finden(const QByteArray& d, const QByteArray& muster, qsizetype ab = 0)
{
    return d.indexOf(muster, ab);
}

QByteArray int32_le(int32_t v)
{
    QByteArray b(4, '\0');
    qToLittleEndian(v, b.data());
    return b;
}

} // namespace

TEST_F(Defekt, EveryTruncationOfAFileIsRefusedAndChangesNothing)
{
    ASSERT_GT(voll.size(), 3000);
    for (qsizetype n = 0; n < voll.size(); ++n) {
        muss_scheitern(voll.left(n), "abgeschnitten bei " + std::to_string(n));
        if (HasFailure()) break;
    }
    // The whole file is fine.
    meldungen.clear();
    EXPECT_TRUE(files::zeichnungsdaten_lesen(voll, ordner.path()));
    EXPECT_TRUE(meldungen.empty());
}

TEST_F(Defekt, TruncationsOfAFileWithPreviewAndOfAMergeAreRefusedToo)
{
    const qsizetype n = mit_vorschau.size();
    std::vector<qsizetype> stellen;
    for (qsizetype i = 0; i < 400; ++i)
        stellen.push_back(i);
    for (qsizetype i = 400; i < n; i += 331)
        stellen.push_back(i);
    for (qsizetype i = 84700; i < 85100 && i < n; ++i)
        stellen.push_back(i);
    for (qsizetype i = std::max<qsizetype>(0, n - 600); i < n; ++i)
        stellen.push_back(i);
    for (qsizetype i : stellen) {
        muss_scheitern(mit_vorschau.left(i), "mit Vorschau abgeschnitten bei " + std::to_string(i));
        if (HasFailure()) return;
    }
    // Merging: the drawing it was merged into stays as it was.
    pw.zuladen_aktiv = 1;
    for (qsizetype i = 0; i < voll.size(); i += 7) {
        muss_scheitern(voll.left(i), "zugeladen, abgeschnitten bei " + std::to_string(i));
        if (HasFailure()) return;
    }
    pw.zuladen_aktiv = 0;
}

// A merge reads into the drawing in place, over a copy kept to go back to.
// The copy takes the occupied records only: slots freed between taken ones
// must come back free, the others with their records, and the next element
// must take the slot it would have taken without the read.
TEST_F(Defekt, ARefusedMergeGivesBackEverySlotOfADrawingWithFreedRecords)
{
    for (int i = 0; i < 6; ++i) {
        linie_hinzufuegen(0x10, i, 0, i + 1, 1);
        stempeln();
        text_hinzufuegen(QStringLiteral("t%1").arg(i), QStringLiteral("Arial"), i, 5, 2, 100, 0, 0, 0, 0, 0, 0, 0, 0);
        stempeln();
    }
    for (int32_t p = 1; p <= pw.objektanzahl; ++p) auswahlmarke_setzen(p, p % 3 == 0 ? 1 : 0);
    pw.auswahl_vorhanden = 1;
    auswahl_entfernen(pw.funktionsnummer);
    auto belegung = [] {
        std::vector<int32_t> b;
        auto tabelle = [&b](const auto& t) {
            b.push_back(t.kapazitaet);
            for (int32_t s = 0; s <= t.kapazitaet; ++s)
                if (t.belegt(s)) b.push_back(s);
            b.push_back(-1);
        };
        tabelle(speicher.liniendaten);
        tabelle(speicher.textdaten);
        tabelle(speicher.polygondaten);
        return b;
    };
    const std::vector<int32_t> vorher = belegung();
    const QByteArray datei = files::zeichnungsdatei_erzeugen(false);
    const int32_t freier_textslot = int32_t(speicher.textdaten.belegung.erster_freier(1));
    ASSERT_LT(freier_textslot, 6);

    pw.zuladen_aktiv = 1;
    meldungen.clear();
    EXPECT_FALSE(files::zeichnungsdaten_lesen(voll.left(voll.size() / 2), ordner.path()));
    pw.zuladen_aktiv = 0;

    EXPECT_EQ(belegung(), vorher);
    EXPECT_EQ(files::zeichnungsdatei_erzeugen(false), datei);
    pw.einfuegeposition = pw.objektanzahl;
    ASSERT_TRUE(text_hinzufuegen(QStringLiteral("neu"), QStringLiteral("Arial"), 9, 9, 2, 100, 0, 0, 0, 0, 0, 0, 0, 0));
    EXPECT_EQ(speicher.objektindex[size_t(pw.einfuegeposition)], freier_textslot);
    EXPECT_EQ(text_datensatz(pw.einfuegeposition)->text, QStringLiteral("neu"));
}

TEST_F(Defekt, ChangedCountsAndLengthsAreRefused)
{
    struct Fall {
        const char* was;
        QByteArray daten;
    };
    std::vector<Fall> faelle;
    auto aendern = [&](const char* was, qsizetype pos, const QByteArray& neu) {
        ASSERT_GE(pos, 0) << was;
        QByteArray d = voll;
        d.replace(pos, neu.size(), neu);
        faelle.push_back({was, d});
    };
    // The vertex count of the first filled polygon ("f" with 5 vertices).
    const qsizetype f = finden(voll, QByteArray("f\x05\x00", 3));
    aendern("Punktanzahl + 1", f + 1, QByteArray("\x06\x00", 2));
    aendern("Punktanzahl - 1", f + 1, QByteArray("\x04\x00", 2));
    aendern("Punktanzahl riesig", f + 1, QByteArray("\xFF\xFF", 2));
    // The view record's length.
    const qsizetype q = finden(voll, int32_le(4320));
    aendern("Ansichtslänge + 1", q, int32_le(4321));
    aendern("Ansichtslänge - 1", q, int32_le(4319));
    aendern("Ansichtslänge negativ", q, int32_le(-4320));
    // The sheet count and the current sheet.
    const qsizetype u = finden(voll, QByteArray("u\x02\x00\x00\x00", 5));
    aendern("Blattanzahl 129", u + 1, int32_le(129));
    aendern("Blattanzahl 3", u + 1, int32_le(3));
    aendern("Blattanzahl negativ", u + 1, int32_le(-1));
    // The first picture blob's length.
    const qsizetype bild = finden(voll, QByteArray("\x89PNG", 4));
    aendern("Bildlänge + 1", bild - 4, int32_le(int32_t(qFromLittleEndian<int32_t>(voll.constData() + bild - 4) + 1)));
    aendern("Bildlänge - 1", bild - 4, int32_le(int32_t(qFromLittleEndian<int32_t>(voll.constData() + bild - 4) - 1)));
    aendern("Bildlänge riesig", bild - 4, int32_le(0x7FFFFFFF));
    aendern("Bild kaputt", bild + 1, QByteArray("XXXX"));
    // A short string's length (the first layer name).
    const qsizetype e = finden(voll, QByteArray("\x0B" "Erdgeschoss"));
    aendern("Textlänge + 1", e, QByteArray("\x0C"));
    aendern("Textlänge - 1", e, QByteArray("\x0A"));
    // A pen the tables do not have. (Layers and sub-layers out of range and
    // negative pens have replacements and are read; see below.)
    const qsizetype p = finden(voll, QByteArray("P\x03"));
    aendern("Stift 25", p + 1, QByteArray("\x19"));
    // A coordinate that is no number, one that is huge.
    const qsizetype l = finden(voll, QByteArray("L"), finden(voll, QByteArray("\x71\x03\x41{|}", 6)));
    double nan = std::numeric_limits<double>::quiet_NaN(), riesig = 1e300;
    aendern("Koordinate NaN", l + 1, QByteArray(reinterpret_cast<const char*>(&nan), 8));
    QByteArray b3 = voll;
    const qsizetype bogen = finden(voll, QByteArray("b"), finden(voll, QByteArray("w\x00\x00\xF0\x41{|}", 8)));
    aendern("Bogenmitte riesig", bogen + 1, QByteArray(reinterpret_cast<const char*>(&riesig), 8));
    // An unknown tag and a missing separator.
    aendern("unbekannter Satz", l, QByteArray("\x01"));
    aendern("Trenner fehlt", l + 33, QByteArray("{|]"));
    // The version word beyond what exists.
    aendern("Version 10", 9, QByteArray("\x0A\x00", 2));

    for (const auto& fall : faelle) {
        muss_scheitern(fall.daten, fall.was);
        if (HasFailure()) return;
    }

    // Values the reading rules replace: the file is read.
    std::vector<Fall> ersetzt;
    auto ersetzen = [&](const char* was, qsizetype pos, const QByteArray& neu) {
        ASSERT_GE(pos, 0) << was;
        QByteArray d = voll;
        d.replace(pos, neu.size(), neu);
        ersetzt.push_back({was, d});
    };
    const qsizetype h = finden(voll, QByteArray("H\x01" "E\x01"));
    ersetzen("Ebene 65", h + 1, QByteArray("\x41"));
    ersetzen("Unterebene 200", h + 3, QByteArray("\xC8"));
    ersetzen("Stift negativ", p + 1, QByteArray("\xFF"));
    for (const auto& fall : ersetzt) {
        meldungen.clear();
        EXPECT_TRUE(files::zeichnungsdaten_lesen(fall.daten, ordner.path())) << fall.was;
        EXPECT_EQ(pw.ladefehler, 0) << fall.was;
        wiederherstellen();
        if (HasFailure()) return;
    }
}

TEST_F(Defekt, SingleChangedBytesNeverCrashAndRefusalsChangeNothing)
{
    // Every byte of the file changed in two ways; a changed coordinate may
    // still be a drawing, a changed structure must be refused cleanly.
    // Under the sanitizers, which are ten times slower, every seventh byte
    // (a prime, so the sample meets every field offset of the 4- and 8-byte
    // values) and 0xFF on every 28th: the fuzz harness of the drawing file
    // covers the rest there.
    constexpr qsizetype schritt = unter_sanitizern ? 7 : 1, ff_schritt = unter_sanitizern ? 28 : 1;
    for (qsizetype i = 0; i < voll.size(); i += schritt) {
        for (uint8_t wert : {uint8_t(0xFF), uint8_t(uint8_t(voll[i]) ^ 0x01)}) {
            if (uint8_t(voll[i]) == wert || (wert == 0xFF && i % ff_schritt != 0)) continue;
            QByteArray d = voll;
            d[i] = char(wert);
            darf_scheitern(d, "Byte " + std::to_string(i) + " = " + std::to_string(wert));
            if (HasFailure()) return;
        }
    }
}

TEST_F(Defekt, GarbageIsRefused)
{
    std::mt19937 zufall(4711);
    auto zufallsbytes = [&](int n) {
        QByteArray b(n, '\0');
        for (char& c : b)
            c = char(zufall() & 0xFF);
        return b;
    };
    for (int n : {0, 1, 8, 9, 100, 5000, 100000})
        muss_scheitern(zufallsbytes(n), "Zufall " + std::to_string(n));
    // A valid header followed by garbage.
    const QByteArray kopf = voll.left(9 + 2 + 1 + 4 + 1 + 24 * 8);
    for (int i = 0; i < 200; ++i)
        muss_scheitern(kopf + zufallsbytes(int(zufall() % 3000)), "Kopf und Zufall " + std::to_string(i));
    // Garbage in the middle of the records.
    const qsizetype mitte = voll.size() / 2;
    for (int i = 0; i < 200 && !HasFailure(); ++i) {
        QByteArray d = voll;
        d.replace(mitte, 16, zufallsbytes(16));
        darf_scheitern(d, "Zufall in der Mitte " + std::to_string(i));
    }
    // A file that is only its separators and tags.
    muss_scheitern(QByteArray("\x06ZEI.01\0\0", 9) + QByteArray(3000, '{'), "nur Klammern");
    muss_scheitern(QByteArray("\x06ZEI.01\0\0\x09\x00", 11) + QByteArray(100, '\0'), "Nullen");
}
