// Hostile and failing input to the file readers: what the store cannot take,
// definitions that would freeze the drawers, the preview of the open dialog.

#include "test_zeichnungsdatei_hilfen.h"
#include "zaehlziel.h"

#include <QBuffer>

#include "files/symboldatei.h"
#include "files/zeichnungsdatei_intern.h"
#include "platform/zustand.h"
#include "platform/canvas.h"
#include "render/renderer.h"
#include "render/schraffurdefinition.h"

using namespace model;

namespace {

class Feindlich : public Zeichnungsdateitest {
protected:
    // A hatch file whose first direction has two active lines with these
    // distances (as the file writes them).
    static QByteArray schraffurdatei(const QString& abstaende)
    {
        render::TMBSchraffur s;
        s.zuruecksetzen(QStringLiteral("x"));
        QList<QByteArray> zeilen = s.als_datei().split('\n');
        zeilen[2] = "1;1;0;0;0;\r";
        zeilen[3] = abstaende.toLatin1() + "\r";
        return zeilen.join('\n');
    }
};

// Distances whose period is a tiny fraction of a millimetre would freeze the
// hatch drawer: refused when read, with the reason; usable ones are taken.
TEST_F(Feindlich, HatchFileWithTinyPeriodIsRefused)
{
    struct Fall {
        const char* abstaende;
        bool genommen;
    };
    const Fall faelle[] = {
        {"0,000000001;0;0;0;0;", false},
        {"1E-300;0;0;0;0;", false},
        {"10;-9,9999999;0;0;0;", false},
        {"1E300;5;0;0;0;", false},
        {"5,00;2,50;0;0;0;", true},
        {"0,01;0;0;0;0;", true},
    };
    for (const Fall& f : faelle) {
        render::TMBSchraffur s;
        QString fehler;
        EXPECT_EQ(s.aus_datei(schraffurdatei(QString::fromLatin1(f.abstaende)), &fehler), f.genommen) << f.abstaende;
        EXPECT_EQ(fehler.isEmpty(), f.genommen) << f.abstaende;
        if (f.genommen) {
            EXPECT_EQ(s.richtungen[1].linien[1].aktiv, 1);
        }
    }
}

// A drawing that carries such a definition still opens; only the definition
// stays out of the hatch folder, and the user hears which.
TEST_F(Feindlich, DrawingWithTinyHatchPeriodOpensWithoutTheDefinition)
{
    const QString name = QStringLiteral("Fein()12345678");
    schreiben(pw.schraffurordner + name + ".DSC", schraffurdatei(QStringLiteral("10;-9,9999999;0;0;0;")));
    pw.zoomfaktor = 1;
    schritt_beginnen();
    punkte({0, 0, 50, 0, 50, 50, 0, 50});
    ASSERT_TRUE(polygon_hinzufuegen(0));
    polygon_datensatz(stempeln())->schraffur.schraffurname = name;
    pw.bildschraffurnamen = {name};
    const QByteArray datei = files::zeichnungsdatei_erzeugen(false);
    QFile::remove(pw.schraffurordner + name + ".DSC");

    meldungen.clear();
    ASSERT_TRUE(files::zeichnungsdaten_lesen(datei, ordner.path()));
    EXPECT_GE(pw.objektanzahl, 1);
    EXPECT_FALSE(QFile::exists(pw.schraffurordner + name + ".DSC"));
    EXPECT_TRUE(meldung_enthaelt(QStringLiteral("nicht übernommen: Fein")));
}

// The open dialog reads the header, the preview and the information only,
// however large the drawing behind them.
TEST_F(Feindlich, PreviewReadsOnlyTheFrontOfALargeFile)
{
    beispielzeichnung();
    for (int i = 0; i < 60000; ++i) {
        linie_hinzufuegen(0x10, i, 0, i, 100);
        stempeln();
    }
    const QByteArray daten = files::zeichnungsdatei_erzeugen(true);
    ASSERT_GT(daten.size(), 1 << 20);
    schreiben(pfad("gross.drz"), daten);

    QImage ganz_bild;
    QStringList ganz_info;
    ASSERT_TRUE(files::zeichnungsdatei_vorschau_lesen(pfad("gross.drz"), ganz_bild, ganz_info));
    EXPECT_FALSE(ganz_bild.isNull());
    EXPECT_EQ(ganz_info.value(model::pd_projektdatum), QStringLiteral("13.12.2026"));

    QBuffer puffer;
    puffer.setData(daten);
    ASSERT_TRUE(puffer.open(QIODevice::ReadOnly));
    QImage bild;
    QStringList info;
    ASSERT_TRUE(files::intern::zeichnungsdatei_vorschau_lesen(puffer, bild, info));
    EXPECT_LT(puffer.pos(), daten.size() / 2);
    EXPECT_EQ(bild, ganz_bild);
    EXPECT_EQ(info, ganz_info);

    // A file cut short inside the preview gives what it has, and no more.
    QBuffer kurz;
    kurz.setData(daten.left(5000));
    ASSERT_TRUE(kurz.open(QIODevice::ReadOnly));
    EXPECT_TRUE(files::intern::zeichnungsdatei_vorschau_lesen(kurz, bild, info));
    EXPECT_TRUE(info.isEmpty());
}

// A file larger than the store may grow: the read stops with a word about
// memory, the user's drawing is back and nothing is saved in an emergency.
TEST_F(Feindlich, StoreThatCannotGrowAbortsTheReadAndKeepsTheDrawing)
{
    beispielzeichnung();
    const QByteArray datei = files::zeichnungsdatei_erzeugen(false);

    platform::alle_zustaende_zuruecksetzen();
    Zeichnungsdateitest::SetUp();
    pw.zoomfaktor = 1;
    pw.aktuelle_ebene = 1;
    pw.aktuelle_unterebene = 1;
    schritt_beginnen();
    linie_hinzufuegen(0x10, 1, 2, 3, 4);
    const int32_t linie = stempeln();
    pw.speicherdialog_dateiname = pfad("eigene.drz");
    pw.zeichnung_geaendert = 1;
    bool geschlossen = false;
    platform::oberflaeche().hauptfenster_schliessen = [&] { geschlossen = true; };

    // The user's store is large enough; a fresh one for the read cannot grow.
    speicher.wachstumsgrenze = 1000;
    EXPECT_FALSE(files::zeichnungsdaten_lesen(datei, ordner.path()));

    EXPECT_EQ(pw.ladefehler, 1);
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_TRUE(meldungen[0].text.contains(QStringLiteral("Arbeitsspeicher"))) << meldungen[0].text.toStdString();
    EXPECT_FALSE(geschlossen);
    EXPECT_EQ(pw.notsicherung_erfolgt, 0);
    EXPECT_FALSE(QFileInfo::exists(pfad("Notsicherung.drz")));
    EXPECT_EQ(pw.speicherdialog_dateiname, pfad("eigene.drz"));
    EXPECT_EQ(pw.zeichnung_geaendert, 1);
    ASSERT_EQ(pw.einfuegeposition, linie);
    ASSERT_NE(linie_datensatz(linie), nullptr);
    EXPECT_EQ(linie_datensatz(linie)->x2, 3);

    // Once memory is there again the same file reads.
    speicher.wachstumsgrenze = 0;
    meldungen.clear();
    EXPECT_TRUE(files::zeichnungsdaten_lesen(datei, ordner.path()));
    EXPECT_TRUE(meldungen.empty());
}

// A raw picture record of width or height 0 is read past, and nothing is
// copied from the empty rows.
TEST_F(Feindlich, RawPictureWithoutPixelsIsSkipped)
{
    const QByteArray leer = files::zeichnungsdatei_erzeugen(false);
    for (auto [w, h] : {std::pair{0, 3}, std::pair{3, 0}, std::pair{0, 0}}) {
        QByteArray satz("i");
        for (double v : {10.0, 20.0, 30.0, 40.0}) satz.append(reinterpret_cast<const char*>(&v), 8);
        const uint16_t wh[2] = {uint16_t(w), uint16_t(h)};
        satz.append(reinterpret_cast<const char*>(wh), 4);
        satz.append("{|}");
        meldungen.clear();
        ASSERT_TRUE(files::zeichnungsdaten_lesen(leer + satz, ordner.path())) << w << "x" << h;
        EXPECT_EQ(pw.objektanzahl, 0) << w << "x" << h;
        EXPECT_TRUE(meldungen.empty()) << w << "x" << h;
    }
}

// A picture whose corner lies far beyond the sheet (with its alpha picture)
// and a flow text of enormous size: the drawing is saved with its preview,
// read again and saved again.
// With DRALMIN_KORPUS set to a folder the files are written there (inputs
// of the drawing fuzz harness).
TEST_F(Feindlich, FarPictureCornerAndHugeTextSaveReadAndDraw)
{
    struct Fall {
        const char* datei;
        bool bild;
    };
    const Fall faelle[] = {{"drz-bild-ecke-weit.drz", true}, {"drz-textgroesse-riesig.drz", false}};
    for (const Fall& f : faelle) {
        model::objektspeicher_initialisieren();
        model::schritte_zuruecksetzen();
        model::schritt_beginnen();
        pw.zoomfaktor = 1;
        pw.aktuelle_ebene = 1;
        if (f.bild) {
            QImage blau(8, 8, QImage::Format_RGB32);
            blau.fill(Qt::blue);
            QImage deckend(8, 8, QImage::Format_RGB32);
            deckend.fill(qRgb(255, 0, 0));
            // Top left on the sheet, the other corners 25 m away: stretched whole for
            // the preview that would be ten thousand pixels square.
            ASSERT_TRUE(model::bitmap_hinzufuegen(0, blau, 10, 10, 25000, 10, 10, 25000, 1));
            model::bitmap_alphakanal_setzen(stempeln(), deckend);
        } else {
            pw.fliesstext_zeilen[1] = QStringLiteral("Riesig");
            pw.fliesstext_formate[1] = QStringLiteral("000000");
            ASSERT_TRUE(model::fliesstext_hinzufuegen(QStringLiteral("Arial"), 1, 10, 10, 100, 3e6f, 0, 0, 0, 0, 0,
                                                      1, 200, 100));
            stempeln();
        }
        const QByteArray datei = files::zeichnungsdatei_erzeugen(true);
        ASSERT_FALSE(datei.isEmpty()) << f.datei;
        if (const QByteArray ziel = qgetenv("DRALMIN_KORPUS"); !ziel.isEmpty())
            schreiben(QString::fromLocal8Bit(ziel) + QLatin1Char('/') + QLatin1String(f.datei), datei);
        model::objektspeicher_initialisieren();
        model::schritte_zuruecksetzen();
        ASSERT_TRUE(files::zeichnungsdaten_lesen(datei, ordner.path())) << f.datei;
        ASSERT_EQ(pw.objektanzahl, 1) << f.datei;
        // Drawn as the window and the preview draw it, and saved once more.
        pw.transparenz_anzeigen = 1;
        files::vorschau_erzeugen();
        EXPECT_FALSE(files::zeichnungsdatei_erzeugen(true).isEmpty()) << f.datei;
        if (f.bild) {
            ASSERT_NE(model::bild_datensatz(1), nullptr);
            EXPECT_EQ(model::bild_datensatz(1)->p1x, 25000);
        }
    }
}

// Hostile files kept among the fuzz seeds, read as the harnesses read them
// and drawn into 160 x 120 pixels at zoom 1: a symbol with an arc in a
// symbol line style of millions of cells, a picture whose corner lies far
// out. The device gives up, and fails the test, after a budget of drawing
// calls far above what the target can show.
TEST_F(Feindlich, HostileSeedsReadAndDrawWithinBudget)
{
    struct Fall {
        const char* datei;
        bool symbol;
    };
    const Fall faelle[] = {
        {"fuzz/symbol/bogen-symbollinie.bin", true},
        {"fuzz/zeichnung/bild-ecke-weit-draussen.drz", false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.datei);
        model::objektspeicher_initialisieren();
        model::schritte_zuruecksetzen();
        pw.zoomfaktor = 1;
        const QByteArray daten = lesen(testdaten(QString::fromLatin1(f.datei)));
        ASSERT_FALSE(daten.isEmpty());
        // The symbol harness's first byte chooses the signature: odd is ".SY2".
        if (f.symbol)
            ASSERT_TRUE(files::symboldaten_laden(daten.mid(1), QStringLiteral(".SY2")));
        else
            ASSERT_TRUE(files::zeichnungsdaten_lesen(daten, ordner.path()));
        ASSERT_GT(pw.objektanzahl, 0);
        Zaehlcanvas z(QSize(160, 120), 100000);
        render::stiftpixelbreiten_berechnen(1);
        render::objekte_zeichnen(*z.canvas, 0, pw.objektanzahl, 0, 0, 160, 120, 0, 0, 160, 120, 1, 100);
        EXPECT_FALSE(z.erschoepft) << z.aufrufe << " calls";
    }
}

} // namespace

// Texts of both kinds at sizes far beyond any sheet, with styles, long lines,
// gradients and 3D effects: saved, read back, drawn on the screen at 1:1 with
// the text's corner in view, drawn for the preview and saved again. A 3D text
// paints the whole text once per pixel of its depth and a gradient collects
// every glyph into one clip path: neither may run through passes or glyphs
// the target cannot show.
TEST_F(Feindlich, HugeTextsOfEveryKindSaveReadAndDraw)
{
    struct Fall {
        const char* name;
        bool fliesstext;
        float groesse;
        float winkel;
        uint8_t stil; // single line: underlined and struck out; flow text: gradient code
        uint8_t tiefe3d;
        const char* datei; // kept as a fuzz input
    };
    const Fall faelle[] = {
        {"single line 1e15 turned", false, 1e15f, 30, 1, 0, nullptr},
        {"single line float max", false, 3e38f, 45, 1, 0, nullptr},
        {"flow 1e5 3d", true, 1e5f, 0, 0, 50, nullptr},
        {"flow 1e9 gradient", true, 1e9f, 0, 1, 0, nullptr},
        {"flow 1e15 3d turned", true, 1e15f, 10, 0, 50, nullptr},
        {"flow float max gradient 3d", true, 3e38f, 0, 1, 50, "drz-textgroesse-3d-verlauf.drz"},
    };
    const QString zeile = QString(200, QLatin1Char('W'));
    pw.sichtbar_texte = 1;
    pw.ebenenanzeigemodus = 1;
    for (int l = 1; l <= 64; ++l) pw.unterebenenanzeigemodus[size_t(l)] = 1;
    auto bildschirm = [] {
        QImage bild(800, 600, QImage::Format_RGB32);
        bild.fill(Qt::white);
        platform::Canvas c(bild, platform::Zielart::hintergrundbitmap);
        render::objekte_zeichnen(c, 0, pw.objektanzahl, 0, 0, bild.width(), bild.height(), 0, 0, bild.width(),
                                 bild.height(), 1, 100);
        c.unterbrechen();
        return bild;
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        model::objektspeicher_initialisieren();
        model::schritte_zuruecksetzen();
        model::schritt_beginnen();
        pw.zoomfaktor = 1;
        pw.aktuelle_ebene = 1;
        pw.aktuelle_unterebene = 1;
        pw.aktuelle_unterebenen[1] = 1;
        const QImage leer = bildschirm();
        if (f.fliesstext) {
            pw.fliesstext_zeilen[1] = zeile;
            pw.fliesstext_formate[1] = QStringLiteral("000000");
            pw.fliesstext_zeilen[2] = QStringLiteral("Riesig");
            pw.fliesstext_formate[2] = QStringLiteral("110000");
            ASSERT_TRUE(model::fliesstext_hinzufuegen(QStringLiteral("Arial"), 2, 10, 10, 100, f.groesse, f.winkel, 0,
                                                      0, 0xff, f.stil, f.tiefe3d ? 1 : 0, f.tiefe3d, 100));
        } else {
            ASSERT_TRUE(model::text_hinzufuegen(zeile, QStringLiteral("Arial"), 10, 10, f.groesse, 100, f.winkel, 1,
                                                1, f.stil, f.stil, 0, 0, 0));
        }
        stempeln();
        const QByteArray datei = files::zeichnungsdatei_erzeugen(true);
        ASSERT_FALSE(datei.isEmpty());
        if (const QByteArray ziel = qgetenv("DRALMIN_KORPUS"); !ziel.isEmpty() && f.datei)
            schreiben(QString::fromLocal8Bit(ziel) + QLatin1Char('/') + QLatin1String(f.datei), datei);
        model::objektspeicher_initialisieren();
        model::schritte_zuruecksetzen();
        ASSERT_TRUE(files::zeichnungsdaten_lesen(datei, ordner.path()));
        ASSERT_EQ(pw.objektanzahl, 1);
        if (f.fliesstext) {
            ASSERT_NE(model::fliesstext_datensatz(1), nullptr);
            EXPECT_EQ(model::fliesstext_datensatz(1)->groesse, f.groesse);
        } else {
            ASSERT_NE(model::text_datensatz(1), nullptr);
            EXPECT_EQ(model::text_datensatz(1)->groesse, f.groesse);
        }
        pw.transparenz_anzeigen = 1;
        // Either text still shows in the target (a single-line one as the
        // one-line flow text it is).
        EXPECT_NE(bildschirm(), leer);
        files::vorschau_erzeugen();
        EXPECT_FALSE(files::zeichnungsdatei_erzeugen(true).isEmpty());
    }
}
