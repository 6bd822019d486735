// Saving: a file is replaced only by a complete new one, a failure says so
// and keeps the drawing marked as changed; the emergency save on top.

#include "test_zeichnungsdatei_hilfen.h"

#include <QtEndian>
#include <cstring>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <tuple>

#include "files/export.h"
#include "files/symboldatei.h"
#include "files/zeichnungsdatei_intern.h"
#include "model/auswahl.h"

#include "model/anschluesse.h"
#include "model/modellwerte.h"
#include "platform/stringtabelle.h"
#include "waechter_erwartet.h"

using namespace model;

namespace {

class Speichern : public Zeichnungsdateitest {
protected:
    void SetUp() override
    {
        Zeichnungsdateitest::SetUp();
        zweihundert_linien();
    }

    // Files in the test folder other than the ones named.
    QStringList weitere_dateien(const QStringList& bekannt) const
    {
        QStringList r;
        for (const QString& n : QDir(ordner.path()).entryList(QDir::Files))
            if (!bekannt.contains(n)) r << n;
        return r;
    }
};

} // namespace

TEST_F(Speichern, ASaveReplacesTheFileOnlyWhenItIsComplete)
{
    Twaechter_erwartet erwartet("files/zeichnungsdatei_schreiben/zeichnungsdatei_schreiben");
    const QString ziel = pfad("plan.drz");
    schreiben(ziel, "alte Zeichnung");
    pw.speicherdialog_dateiname = ziel;
    pw.zeichnung_geaendert = 1;
    EXPECT_TRUE(files::zeichnungsdatei_schreiben());
    EXPECT_TRUE(meldungen.empty());
    EXPECT_EQ(pw.zeichnung_geaendert, 0);
    EXPECT_EQ(lesen(ziel), files::zeichnungsdatei_erzeugen(true));
    EXPECT_EQ(weitere_dateien({"plan.drz"}), QStringList());

    // A failure half-way (the disk takes no more) keeps the old file.
    schreiben(ziel, "alte Zeichnung");
    pw.zeichnung_geaendert = 1;
    {
        Tgroessengrenze grenze(20000);
        EXPECT_FALSE(files::zeichnungsdatei_schreiben());
    }
    EXPECT_EQ(lesen(ziel), QByteArray("alte Zeichnung"));
    EXPECT_EQ(pw.zeichnung_geaendert, 1);
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_TRUE(meldungen[0].text.startsWith(platform::stringtabelle(63013)));
    EXPECT_TRUE(meldungen[0].text.contains(ziel));
    EXPECT_EQ(meldungen[0].art, platform::Meldungsart::fehler);
    EXPECT_EQ(weitere_dateien({"plan.drz"}), QStringList()); // no temporary file left behind

    // A folder that does not exist.
    meldungen.clear();
    EXPECT_FALSE(files::zeichnungsdatei_schreiben(pfad("fehlt/plan.drz")));
    EXPECT_EQ(meldungen.size(), 1u);
    EXPECT_EQ(pw.zeichnung_geaendert, 1);
    EXPECT_EQ(pw.dateizugriff, 0);
}

TEST_F(Speichern, TheLayerExportsLeaveTheModifiedMark)
{
    pw.zeichnung_geaendert = 1;
    pw.export_nur_ebene = 1;
    EXPECT_TRUE(files::zeichnungsdatei_schreiben(pfad("ebene.drz")));
    pw.export_nur_ebene = 0;
    EXPECT_EQ(pw.zeichnung_geaendert, 1);
}

TEST_F(Speichern, ReadingAFileFromDiskAndAMissingFile)
{
    const QString ziel = pfad("plan.drz");
    ASSERT_TRUE(files::zeichnungsdatei_schreiben(ziel));
    linie_hinzufuegen(0, 0, 0, 1, 1);
    stempeln();
    files::zeichnungsdatei_lesen(ziel);
    EXPECT_EQ(pw.ladefehler, 0);
    EXPECT_EQ(pw.objektanzahl, 200);
    files::zeichnungsdatei_lesen(pfad("gibt es nicht.drz"));
    EXPECT_EQ(pw.ladefehler, 1);
    EXPECT_EQ(pw.fehler_gemeldet, 1);
    ASSERT_EQ(meldungen.size(), 1u);
    // A missing file is not a broken drawing: the message says what is wrong.
    EXPECT_EQ(meldungen[0].text, QStringLiteral("Die Datei %1 kann nicht gelesen werden. Sie ist nicht vorhanden.")
                                     .arg(pfad("gibt es nicht.drz")));
    EXPECT_EQ(pw.objektanzahl, 200);
}

TEST_F(Speichern, TheEmergencySaveWritesTheDrawingAsItStandsBesideTheFile)
{
    int geschlossen = 0;
    platform::oberflaeche().hauptfenster_schliessen = [&] { ++geschlossen; };
    pw.speicherdialog_dateiname = pfad("haus.drz");
    pw.zeichnung_geaendert = 1;
    // A step in progress: its elements are part of what is saved.
    schritt_beginnen();
    linie_hinzufuegen(0, 0, 0, 5, 5);
    stempeln();
    gruppenende_hinzufuegen(); // a broken group structure
    stempeln();
    const int8_t schritt = pw.undoschritt;
    datenstruktur_pruefen();

    const QString not1 = pfad("Notsicherung.drz");
    ASSERT_TRUE(QFile::exists(not1));
    EXPECT_EQ(pw.undoschritt, schritt);
    EXPECT_EQ(pw.zeichnung_geaendert, 0);
    EXPECT_EQ(pw.notsicherung_erfolgt, 1);
    EXPECT_EQ(model::modellwerte.sicherungen_behalten, 1);
    EXPECT_EQ(geschlossen, 1);
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_EQ(meldungen[0].text, "Die Gruppenstruktur der Zeichnung ist defekt! Der Plan wurde unter " + not1 +
                                     " gespeichert; das Programm wird beendet.");
    // No preview, every current element.
    const QByteArray d = lesen(not1);
    EXPECT_EQ(d.mid(17 + 24 * 8, 3), QByteArray("{|}"));
    ASSERT_TRUE(files::zeichnungsdaten_lesen(d, ordner.path()));
    EXPECT_EQ(pw.objektanzahl, 201); // the lone group end is dropped when read
}

TEST_F(Speichern, AnOlderEmergencyFileIsKeptAndTheNewOneNumbered)
{
    schreiben(pfad("Notsicherung.drz"), "alt");
    schreiben(pfad("Notsicherung_2.drz"), "auch alt");
    pw.speicherdialog_dateiname = pfad("haus.drz");
    notsicherung_speichern();
    EXPECT_EQ(lesen(pfad("Notsicherung.drz")), QByteArray("alt"));
    EXPECT_EQ(lesen(pfad("Notsicherung_2.drz")), QByteArray("auch alt"));
    EXPECT_TRUE(QFile::exists(pfad("Notsicherung_3.drz")));
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_EQ(meldungen[0].text, "Schwerwiegender Systemfehler! Der Plan wurde unter " + pfad("Notsicherung_3.drz") +
                                     " gespeichert; das Programm wird beendet.");
    EXPECT_EQ(pw.speicherdialog_dateiname, pfad("Notsicherung_3.drz"));

    // Once per run: a second failure writes nothing.
    notsicherung_speichern();
    EXPECT_FALSE(QFile::exists(pfad("Notsicherung_4.drz")));
    EXPECT_EQ(meldungen.size(), 1u);
}

// The emergency copy is no more open to others than the drawing it saves,
// and never executable; a drawing without a file gives what the umask allows.
TEST_F(Speichern, TheEmergencyCopyIsNoMoreOpenThanItsDrawing)
{
    struct Fall {
        const char* was;
        int zeichnung; // its mode; -1: no file
        unsigned erwartet;
    };
    const Fall faelle[] = {
        {"private", 0600, 0600},        {"the group reads", 0640, 0640}, {"read-only", 0444, 0444},
        {"everyone reads", 0644, 0644}, {"executable", 0755, 0644},      {"no file yet", -1, 0666},
    };
    struct Tohne_umask {
        mode_t alt = ::umask(0);
        ~Tohne_umask() { ::umask(alt); }
    } ohne_umask;
    const QString zeichnung = pfad("haus.drz");
    const QString kopie = pfad("Notsicherung.drz");
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        QFile::remove(zeichnung);
        QFile::remove(kopie);
        if (f.zeichnung >= 0) {
            schreiben(zeichnung, "alt");
            ASSERT_EQ(::chmod(QFile::encodeName(zeichnung).constData(), mode_t(f.zeichnung)), 0);
        }
        pw.notsicherung_erfolgt = 0;
        pw.speicherdialog_dateiname = zeichnung;
        notsicherung_speichern();
        struct stat st {};
        ASSERT_EQ(::stat(QFile::encodeName(kopie).constData(), &st), 0);
        EXPECT_EQ(unsigned(st.st_mode & 07777), f.erwartet);
    }
}

TEST_F(Speichern, ANewDrawingIsSavedInTheHomeFolder)
{
    QDir(ordner.path()).mkpath(QStringLiteral("heim"));
    const QByteArray altes_heim = qgetenv("HOME");
    qputenv("HOME", pfad("heim").toLocal8Bit());
    pw.speicherdialog_dateiname.clear();
    notsicherung_speichern();
    qputenv("HOME", altes_heim);
    EXPECT_TRUE(QFile::exists(pfad("heim/Notsicherung.drz")));
    EXPECT_EQ(pw.zeichnung_geaendert, 0);
}

TEST_F(Speichern, AFailedEmergencySaveSaysSoAndKeepsTheDrawingChanged)
{
    Twaechter_erwartet erwartet("files/zeichnungsdatei_schreiben/zeichnungsdatei_schreiben");
    QDir(ordner.path()).mkpath(QStringLiteral("heim"));
    const QByteArray altes_heim = qgetenv("HOME");
    qputenv("HOME", pfad("heim").toLocal8Bit());
    pw.speicherdialog_dateiname = pfad("haus.drz");
    pw.zeichnung_geaendert = 1;
    {
        Tgroessengrenze grenze(100);
        notsicherung_speichern();
    }
    qputenv("HOME", altes_heim);
    EXPECT_EQ(pw.zeichnung_geaendert, 1);
    EXPECT_EQ(pw.speicherdialog_dateiname, pfad("haus.drz"));
    ASSERT_EQ(meldungen.size(), 1u); // the writer's own box stays away
    EXPECT_TRUE(meldungen[0].text.startsWith("Schwerwiegender Systemfehler! Der Plan konnte nicht unter "));
    EXPECT_FALSE(QFile::exists(pfad("Notsicherung.drz")));
    EXPECT_FALSE(QFile::exists(pfad("heim/Notsicherung.drz")));
}

// Pieces reach the disk while later ones are built: a piece that fails
// half-way, early or last, fails the save and keeps the old file.
TEST_F(Speichern, AFailedPieceFailsTheSaveAndKeepsTheOldFile)
{
    Twaechter_erwartet erwartet("files/zeichnungsdatei_schreiben/zeichnungsdatei_schreiben");
    const QString ziel = pfad("plan.drz");
    for (qsizetype stueck : {qsizetype(97), qsizetype(4096), qsizetype(4) << 20}) {
        SCOPED_TRACE(stueck);
        schreiben(ziel, "alte Zeichnung");
        pw.zeichnung_geaendert = 1;
        meldungen.clear();
        files::intern::schreibstueck_setzen(stueck);
        {
            Tgroessengrenze grenze(20000);
            EXPECT_FALSE(files::zeichnungsdatei_schreiben(ziel));
        }
        files::intern::schreibstueck_setzen(qsizetype(4) << 20);
        EXPECT_EQ(lesen(ziel), QByteArray("alte Zeichnung"));
        EXPECT_EQ(pw.zeichnung_geaendert, 1);
        EXPECT_EQ(meldungen.size(), 1u);
        EXPECT_EQ(weitere_dateien({"plan.drz"}), QStringList());
    }
}

TEST_F(Speichern, AnElementTheFileCannotHoldIsCountedAndTheRestSaved)
{
    // The file counts vertices in 16 bits: a polygon of 70,000 cannot be written.
    for (int k = 1; k <= 70000; ++k) {
        pw.polygonpunkte_x[k] = k;
        pw.polygonpunkte_y[k] = k % 7;
    }
    pw.polygonpunktanzahl = 70000;
    polygon_hinzufuegen(0);
    stempeln();
    linie_hinzufuegen(0, 0, 0, 9, 9);
    stempeln();
    pw.zeichnung_geaendert = 1;
    EXPECT_FALSE(files::zeichnungsdatei_schreiben(pfad("gross.drz")));
    EXPECT_EQ(pw.zeichnung_geaendert, 1); // the file does not hold the whole drawing
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_EQ(meldungen[0].text, "Speichern unvollständig: 1 Objekte konnten nicht gespeichert werden!\r\n\r\n"
                                 "Eventuell ist der Datenträger voll oder es liegt ein anderes Problem vor.\r\n\r\n"
                                 "Versuchen Sie die Zeichnung auf einem anderen Speichermedium zu sichern.");
    EXPECT_EQ(meldungen[0].art, platform::Meldungsart::warnung);
    meldungen.clear();
    files::zeichnungsdatei_lesen(pfad("gross.drz"));
    EXPECT_EQ(pw.ladefehler, 0);
    EXPECT_EQ(pw.objektanzahl, 201);
    EXPECT_EQ(objektart_lesen(201), art_linie);
}

// The file is handed to the disk in pieces while it is built: whatever piece
// size, it holds the same bytes as the file built in memory, also when the
// version is found late and the elements are written again, when an element
// cannot be written, and for a layer export.
TEST_F(Speichern, AFileWrittenInPiecesHoldsTheSameBytes)
{
    auto linie = [](int16_t stil) {
        pw.aktueller_linienstil = stil;
        linie_hinzufuegen(0, 1, 2, 3, 4);
        pw.aktueller_linienstil = 1;
        return stempeln();
    };
    struct Fall {
        const char* name;
        std::function<void()> aufbau;
        int version;
    };
    const Fall faelle[] = {
        {"lines", [] {}, 8},
        // Style 127 is written as 99 first; the style 100 at the end makes it
        // version 9, long after the first pieces went to the disk.
        {"version found late", [&] { linie(127); for (int i = 0; i < 300; ++i) linie(1); linie(100); }, 9},
        {"version found early", [&] { linie(100); linie(127); }, 9},
        {"an element left out", [&] {
             for (int k = 1; k <= 70000; ++k) {
                 pw.polygonpunkte_x[k] = k;
                 pw.polygonpunkte_y[k] = k % 7;
             }
             pw.polygonpunktanzahl = 70000;
             polygon_hinzufuegen(0);
             stempeln();
             linie(1);
         }, 8},
        {"one layer", [&] {
             pw.ebenennamen[2] = QStringLiteral("Ebene 2");
             pw.aktuelle_ebene = 2;
             linie(1);
             pw.aktuelle_ebene = 1;
             pw.export_nur_ebene = 1;
         }, 8},
    };
    for (const Fall& f : faelle) {
        for (qsizetype stueck : {qsizetype(1), qsizetype(97), qsizetype(4096)}) {
            SCOPED_TRACE(std::string(f.name) + " " + std::to_string(stueck));
            SetUp();
            f.aufbau();
            files::intern::schreibstueck_setzen(stueck);
            files::zeichnungsdatei_schreiben(pfad("stuecke.drz"));
            files::intern::schreibstueck_setzen(qsizetype(4) << 20);
            const QByteArray erwartet = files::zeichnungsdatei_erzeugen(true);
            EXPECT_EQ(lesen(pfad("stuecke.drz")), erwartet);
            EXPECT_EQ(qFromLittleEndian<uint16_t>(erwartet.constData() + 9), f.version);
            EXPECT_EQ(weitere_dateien({"stuecke.drz"}), QStringList());
            pw.export_nur_ebene = 0;
            meldungen.clear();
        }
    }
}

// The preview is drawn after the elements into room kept in the header: the
// file holds the drawn picture, also when the header went to the disk long
// before it was drawn.
TEST_F(Speichern, TheFilePreviewIsTheDrawingsPreview)
{
    pw.aktuelle_unterebenen[1] = 1; // the preview shows what the screen shows
    const QImage erwartet = files::vorschau_erzeugen().convertToFormat(QImage::Format_RGB32);
    QImage weiss(erwartet.size(), QImage::Format_RGB32);
    weiss.fill(Qt::white);
    ASSERT_NE(erwartet, weiss);
    for (qsizetype stueck : {qsizetype(1), qsizetype(4) << 20}) {
        SCOPED_TRACE(stueck);
        files::intern::schreibstueck_setzen(stueck);
        ASSERT_TRUE(files::zeichnungsdatei_schreiben(pfad("vorschau.drz")));
        QImage bild;
        QStringList info;
        ASSERT_TRUE(files::zeichnungsdatei_vorschau_lesen(pfad("vorschau.drz"), bild, info));
        EXPECT_EQ(bild.convertToFormat(QImage::Format_RGB32), erwartet);
    }
    files::intern::schreibstueck_setzen(qsizetype(4) << 20);
}

// The bytes of a fixed drawing with every element kind, as the writer gave
// them before its buffers and the preview were reworked (the preview is left
// out: it is a rendering, checked by the format tests).
TEST_F(Speichern, AFixedDrawingIsWrittenToTheSameBytesAsBefore)
{
    beispielzeichnung();
    const QByteArray erzeugt = files::zeichnungsdatei_erzeugen(false);
    const QByteArray erwartet = lesen(testdaten(QStringLiteral("zeichnung/beispiel_ohne_vorschau.drz")));
    ASSERT_FALSE(erwartet.isEmpty());
    EXPECT_EQ(erzeugt.size(), erwartet.size());
    EXPECT_TRUE(erzeugt == erwartet);
}

// The same drawing selected and written as a symbol file: every record after
// the catalogue preview (a rendering) as the writer gave it before.
TEST_F(Speichern, TheFixedDrawingAsSymbolIsWrittenToTheSameBytesAsBefore)
{
    beispielzeichnung();
    alle_objekte_auswaehlen(pw.funktionsnummer);
    int ausgelassen = -1;
    const QByteArray erzeugt = files::symboldaten_erzeugen(&ausgelassen);
    EXPECT_EQ(ausgelassen, 0);
    auto ohne_vorschau = [](const QByteArray& d) {
        // Signature field (14 bytes), preview length, preview.
        if (d.size() < 18) return QByteArray();
        const qsizetype n = qFromLittleEndian<int32_t>(d.constData() + 14);
        return d.mid(18 + n);
    };
    const QByteArray erwartet = lesen(testdaten(QStringLiteral("zeichnung/beispiel_als_symbol.drs")));
    ASSERT_FALSE(erwartet.isEmpty());
    EXPECT_EQ(erzeugt.left(14), erwartet.left(14));
    EXPECT_EQ(ohne_vorschau(erzeugt).size(), ohne_vorschau(erwartet).size());
    EXPECT_TRUE(ohne_vorschau(erzeugt) == ohne_vorschau(erwartet));
}

// The handle group 340 of the dimension style, and the handle group 5 of the
// text style it must name.
static std::pair<QByteArray, QByteArray> stilverweise(const QByteArray& d)
{
    auto wert_nach = [&](const char* satz, const char* code) {
        const qsizetype s = d.indexOf(satz);
        const qsizetype c = s < 0 ? -1 : d.indexOf(code, s);
        if (c < 0) return QByteArray();
        const qsizetype w = c + qsizetype(std::strlen(code)), e = d.indexOf('\n', w);
        return d.mid(w, e - w).trimmed();
    };
    return {wert_nach("  0\nDIMSTYLE\n", "\n340\n"), wert_nach("  0\nSTYLE\n", "\n  5\n")};
}

// The same drawing exported as DXF, with the line variant the export leaves
// out: the bytes and the count as the export gave them before.
TEST_F(Speichern, TheFixedDrawingAsDxfIsWrittenToTheSameBytesAsBefore)
{
    beispielzeichnung();
    linie_art15_hinzufuegen(0, 3, 3, 13, 13);
    stempeln();
    files::Tdxfbericht bericht;
    QString fehler;
    ASSERT_TRUE(files::dxf_exportieren(pfad("beispiel.dxf"), &fehler, &bericht)) << fehler.toStdString();
    const QByteArray erzeugt = lesen(pfad("beispiel.dxf"));
    const QByteArray erwartet = lesen(testdaten(QStringLiteral("zeichnung/beispiel.dxf")));
    ASSERT_FALSE(erwartet.isEmpty());
    EXPECT_EQ(erzeugt.size(), erwartet.size());
    EXPECT_TRUE(erzeugt == erwartet);
    // The dimension style names the text style, not what its field held.
    const auto [verweis, stil] = stilverweise(erzeugt);
    EXPECT_FALSE(stil.isEmpty());
    EXPECT_EQ(verweis, stil);
    EXPECT_EQ(bericht.geschrieben, 222);
    // Three dimensions, three pictures, two metafiles, the variant and the
    // wall line awaiting the merge, which the screen does not show either.
    EXPECT_EQ(bericht.ausgelassen, 10);
}

// Elements whose record slot is empty leave no bytes in any of the three
// writers: the drawing file counts each as unsaved, the symbol file skips
// them, the DXF export counts the line and the dimension (kinds it reports)
// but not the arc and the text.
TEST_F(Speichern, ElementsWithoutTheirRecordLeaveNoBytes)
{
    auto schreiben = [&](int* ungespeichert, int* symbol_ausgelassen, files::Tdxfbericht* dxf) {
        const QByteArray zeichnung = files::zeichnungsdatei_erzeugen(false, ungespeichert);
        alle_objekte_auswaehlen(pw.funktionsnummer);
        const QByteArray symbol = files::symboldaten_erzeugen(symbol_ausgelassen);
        EXPECT_TRUE(files::dxf_exportieren(pfad("ohne.dxf"), nullptr, dxf));
        return std::tuple{zeichnung, symbol, lesen(pfad("ohne.dxf"))};
    };
    // A wide line holds the symbol's frame, whatever the selection makes of
    // elements without a record.
    linie_hinzufuegen(0, -1000, -1000, 1000, 1000);
    stempeln();
    int ungespeichert = -1, ausgelassen = -1;
    files::Tdxfbericht dxf;
    const auto vorher = schreiben(&ungespeichert, &ausgelassen, &dxf);
    EXPECT_EQ(ungespeichert, 0);
    EXPECT_EQ(ausgelassen, 0);
    EXPECT_EQ(dxf.ausgelassen, 0);
    const int geschrieben = dxf.geschrieben;

    linie_hinzufuegen(0, 10, 10, 20, 20);
    speicher.objektindex[size_t(stempeln())] = 0;
    bogen_hinzufuegen(0, 50, 50, 5, 5, 0, 90, 0);
    speicher.objektindex[size_t(stempeln())] = 0;
    text_hinzufuegen(QStringLiteral("T"), QStringLiteral("Arial"), 30, 40, 2.5f, 100, 0, 0, 0, 0, 0, 0, 0, 0);
    speicher.objektindex[size_t(stempeln())] = 0;
    bemassung_hinzufuegen(1, 0, 10, 10, 20, 10, 10, 12, 20, 12, 15, 13);
    speicher.objektindex[size_t(stempeln())] = 0;

    const auto nachher = schreiben(&ungespeichert, &ausgelassen, &dxf);
    EXPECT_EQ(ungespeichert, 4);
    EXPECT_EQ(ausgelassen, 0);
    EXPECT_EQ(dxf.geschrieben, geschrieben);
    EXPECT_EQ(dxf.ausgelassen, 2);
    EXPECT_TRUE(std::get<0>(nachher) == std::get<0>(vorher));
    EXPECT_TRUE(std::get<1>(nachher) == std::get<1>(vorher));
    EXPECT_TRUE(std::get<2>(nachher) == std::get<2>(vorher));
}

// Positions past the element count up to the insert position have no record
// to write, but their record's layer decides whether they count as unsaved
// when only the current layer is written.
TEST_F(Speichern, PositionsPastTheCountAreCountedByTheLayerOfTheirRecord)
{
    linie_hinzufuegen(0, 1, 1, 2, 2);
    linie_datensatz(stempeln())->ebene = 2;
    linie_hinzufuegen(0, 3, 3, 4, 4);
    stempeln();
    const QByteArray ganz = files::zeichnungsdatei_erzeugen(false);
    pw.objektanzahl -= 2;
    for (int nur_ebene : {0, 1}) {
        SCOPED_TRACE(nur_ebene);
        pw.export_nur_ebene = uint8_t(nur_ebene);
        int ungespeichert = -1;
        const QByteArray d = files::zeichnungsdatei_erzeugen(false, &ungespeichert);
        EXPECT_EQ(ungespeichert, nur_ebene ? 1 : 2);
        EXPECT_LT(d.size(), ganz.size());
    }
    pw.export_nur_ebene = 0;
    pw.objektanzahl += 2;
}
