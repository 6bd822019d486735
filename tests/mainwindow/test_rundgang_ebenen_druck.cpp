// Walks through the layer dialogs, printing and the overview in the running
// window, row by row: every scale choice of "Neue Ebene erstellen" and
// "Ebene bearbeiten", the buttons of both dialogs, the printed sheet border
// with its filing margin and fold marks, the print settings dialog with the
// keys it writes, and the overview's scale, frame and pan.

#include "fenster_test.h"

#include "files/dateiwerte.h"
#include "files/einstellungen.h"
#include "mainwindow/fenster_drucken.h"
#include "input/fensterwerte.h"
#include "layers_views_print/ansicht.h"
#include "layers_views_print/forms/druckeinstellungen.h"
#include "mainwindow/forms/ebenendialoge.h"
#include "mainwindow/uebersicht.h"
#include "model/ebenen.h"
#include "model/elementzugriff.h"
#include "model/objektspeicher.h"
#include "model/programmwerte.h"
#include "platform/oberflaeche.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QKeyEvent>
#include <QLocale>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QRadioButton>
#include <QTimer>
#include <functional>

using model::pw;

namespace {

class RundgangEbenen : public Fenstertest {
protected:
    void SetUp() override
    {
        Fenstertest::SetUp();
        files::einstellungen.ini_pfad = pfad("einstellungen.ini");
    }
    // Answers the next modal dialog of type D with `tun`.
    template <class D>
    void dialog(std::function<void(D&)> tun)
    {
        QTimer::singleShot(0, [tun] {
            auto* d = qobject_cast<D*>(QApplication::activeModalWidget());
            ASSERT_TRUE(d) << "no dialog";
            tun(*d);
        });
    }
    static QRadioButton* gewaehlt(QDialog& d)
    {
        for (auto* r : d.findChildren<QRadioButton*>())
            if (r->isChecked()) return r;
        return nullptr;
    }
    // Types into the number field as a user does: all selected, then the keys, then leaving it.
    static void eintippen(QDoubleSpinBox* feld, const QString& text)
    {
        feld->setFocus();
        feld->selectAll();
        for (QChar c : text) {
            QKeyEvent k(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(feld, &k);
        }
        feld->clearFocus();
    }
};

// Each scale choice of both dialogs: the caption, the scale a new layer gets
// from it, and the choice "Ebene bearbeiten" shows for a layer of that scale.
TEST_F(RundgangEbenen, EveryScaleChoiceMakesItsScaleAndIsShownForIt)
{
    TFenster& f = starten();
    QApplication::processEvents();
    pw.massstab = 100;
    struct Zeile {
        const char* knopf;
        const char* text;
        double massstab;
        const char* getippt; // into "1:" for "beliebiger Maßstab"
    };
    const Zeile zeilen[] = {
        {"massstab_1", "Maßstab 1:1", 1, nullptr},
        {"massstab_10", "Maßstab 1:10", 10, nullptr},
        {"massstab_20", "Maßstab 1:20", 20, nullptr},
        {"massstab_25", "Maßstab 1:25", 25, nullptr},
        {"massstab_50", "Maßstab 1:50", 50, nullptr},
        {"massstab_75", "Maßstab 1:75", 75, nullptr},
        {"massstab_100", "Maßstab 1:100", 100, nullptr},
        {"massstab_200", "Maßstab 1:200", 200, nullptr},
        {"massstab_250", "Maßstab 1:250", 250, nullptr},
        {"massstab_500", "Maßstab 1:500", 500, nullptr},
        {"massstab_1000", "Maßstab 1:1000", 1000, nullptr},
        {"RadioButton4", "beliebiger Maßstab", 80, "80"},
        {"RadioButton4", "beliebiger Maßstab", 125, "125"},
        {"CheckBox1", "Zeichnungsmaßstab", 0, nullptr},
    };
    for (const Zeile& z : zeilen) {
        SCOPED_TRACE(z.text);
        bool gezeigt = false;
        dialog<TEbeneNeu>([&](TEbeneNeu& d) {
            gezeigt = true;
            EXPECT_EQ(d.windowTitle(), "Neue Ebene erstellen");
            EXPECT_EQ(gewaehlt(d)->objectName(), "massstab_100") << "the drawing's scale";
            auto* k = d.findChild<QAbstractButton*>(QLatin1String(z.knopf));
            ASSERT_NE(k, nullptr);
            EXPECT_EQ(k->text(), QString::fromUtf8(z.text));
            k->click();
            EXPECT_EQ(d.edit2->isEnabled(), std::string(z.knopf) == "RadioButton4");
            for (QRadioButton* r : d.massstaebe) EXPECT_EQ(r->isEnabled(), z.massstab != 0);
            if (z.getippt) eintippen(d.edit2, QString::fromLatin1(z.getippt));
            d.ok->click();
        });
        f.aktion("NeuerPlanteil1")->trigger();
        ASSERT_TRUE(gezeigt);
        const int l = pw.aktuelle_ebene;
        EXPECT_EQ(pw.ebenenmassstab[size_t(l)], z.massstab);
        EXPECT_EQ(model::ebenenmassstab_wirksam(l), z.massstab != 0 ? z.massstab : 100);

        // "Ebene bearbeiten" of that layer shows the same choice and changes nothing on OK.
        gezeigt = false;
        dialog<TEbeneNeu>([&](TEbeneNeu& d) {
            gezeigt = true;
            EXPECT_EQ(d.windowTitle(), "Ebene bearbeiten");
            EXPECT_EQ(d.CheckBox1->isChecked(), z.massstab == 0);
            EXPECT_EQ(gewaehlt(d)->objectName(),
                      QLatin1String(std::string(z.knopf) == "CheckBox1" ? "RadioButton4" : z.knopf));
            EXPECT_DOUBLE_EQ(d.edit2->value(), z.massstab != 0 ? z.massstab : 100);
            d.ok->click();
        });
        f.aktion("AktuellenPlanteilbearbeiten1")->trigger();
        ASSERT_TRUE(gezeigt);
        EXPECT_EQ(pw.ebenenmassstab[size_t(l)], z.massstab);
    }

    // The help buttons of the layer and sub-layer dialogs.
    std::vector<int> themen;
    platform::oberflaeche().hilfe_zeigen = [&themen](int id) { themen.push_back(id); };
    for (const char* befehl : {"NeuerPlanteil1", "AktuellenPlanteilbearbeiten1", "NeueFolie1", "AktuelleFoliebearbeiten1"}) {
        QTimer::singleShot(0, [] {
            auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            ASSERT_TRUE(d) << "no dialog";
            auto* hilfe = d->findChild<QPushButton*>(QStringLiteral("hilfe"));
            ASSERT_NE(hilfe, nullptr);
            EXPECT_EQ(hilfe->text(), QStringLiteral("&Hilfe"));
            hilfe->click();
            d->reject();
        });
        f.aktion(befehl)->trigger();
    }
    EXPECT_EQ(themen, (std::vector<int>{521, 519, 510, 508}));
}

// A changed scale: typed as a German user types it, or the drawing's or the
// layer's own kept as offered; an edited layer's elements keep their real
// size about the origin.
TEST_F(RundgangEbenen, ScalesAreTypedKeptAndRescaleTheLayer)
{
    TFenster& f = starten();
    QApplication::processEvents();
    pw.nullpunkt_x = pw.nullpunkt_y = 0;
    const bool komma = QLocale().decimalPoint() == QLatin1String(",");
    struct Zeile {
        const char* was;
        const char* befehl;
        double zeichnung;    // the drawing's scale
        double ebene;        // the current layer's own scale before (for "Ebene bearbeiten")
        QStringList knoepfe; // clicked in turn; none: the choice as offered
        const char* getippt; // then typed into "1:"
        double ergebnis;
    };
    const Zeile zeilen[] = {
        {"the drawing's scale offered", "NeuerPlanteil1", 12.5, 0, {}, nullptr, 12.5},
        {"typed with the locale's comma", "NeuerPlanteil1", 100, 0, {"RadioButton4"}, komma ? "12,5" : "12.5", 12.5},
        {"typed with a point", "NeuerPlanteil1", 100, 0, {"RadioButton4"}, "12.5", 12.5},
        {"the layer's own scale kept", "AktuellenPlanteilbearbeiten1", 100, 33.333, {}, nullptr, 33.333},
        {"the drawing's scale taken as own", "AktuellenPlanteilbearbeiten1", 12.5, 0, {"CheckBox1"}, nullptr, 12.5},
        {"typed into the edited layer", "AktuellenPlanteilbearbeiten1", 100, 33.333, {"RadioButton4"},
         komma ? "12,75" : "12.75", 12.75},
        {"the drawing's 1:100 to a fixed 1:100", "AktuellenPlanteilbearbeiten1", 100, 0, {"CheckBox1", "massstab_100"},
         nullptr, 100},
        {"1:100 to 1:50", "AktuellenPlanteilbearbeiten1", 100, 100, {"massstab_50"}, nullptr, 50},
        {"1:50 back to the drawing's 1:100", "AktuellenPlanteilbearbeiten1", 100, 50, {"CheckBox1"}, nullptr, 0},
    };
    for (const Zeile& z : zeilen) {
        SCOPED_TRACE(z.was);
        pw.massstab = z.zeichnung;
        const bool bearbeiten = std::string(z.befehl) == "AktuellenPlanteilbearbeiten1";
        int32_t linie = 0;
        double x2 = 0;
        if (bearbeiten) {
            pw.ebenenmassstab[size_t(pw.aktuelle_ebene)] = z.ebene;
            model::schritt_beginnen();
            model::linie_hinzufuegen(0, 10, 0, 20, 0);
            linie = pw.einfuegeposition;
            model::undoschritt_setzen(linie, pw.undoschritt);
            model::undotausch_setzen(linie, 0);
            x2 = model::linie_datensatz(linie)->x2;
        }
        bool gezeigt = false;
        dialog<TEbeneNeu>([&](TEbeneNeu& d) {
            gezeigt = true;
            for (const QString& k : z.knoepfe) d.findChild<QAbstractButton*>(k)->click();
            if (z.getippt) eintippen(d.edit2, QString::fromLatin1(z.getippt));
            d.ok->click();
        });
        f.aktion(z.befehl)->trigger();
        ASSERT_TRUE(gezeigt);
        EXPECT_DOUBLE_EQ(pw.ebenenmassstab[size_t(pw.aktuelle_ebene)], z.ergebnis);
        if (linie) {
            // A rescaled line is a new version at the end; this row's line is the last.
            for (int32_t p = linie; p <= pw.einfuegeposition; ++p)
                if (model::objekt_aktuell(p) && model::linie_datensatz(p)) linie = p;
            const double alt = z.ebene != 0 ? z.ebene : z.zeichnung;
            const double neu = z.ergebnis != 0 ? z.ergebnis : z.zeichnung;
            EXPECT_NEAR(model::linie_datensatz(linie)->x2, x2 * alt / neu, 1e-9);
        }
    }
}

} // namespace

namespace {

class RundgangDruck : public RundgangEbenen {
protected:
    void TearDown() override
    {
        fenster::druckdialoganschluesse().druckdialog = alter_dialog;
        RundgangEbenen::TearDown();
    }
    // Prints the current sheet to a PDF file and reads it back as a picture, `dpmm` pixels per mm.
    QImage drucken(TFenster& f, double dpmm)
    {
        const QString ziel = pfad("blatt.pdf");
        QFile::remove(ziel);
        fenster::druckdialoganschluesse().druckdialog = [&](QPrinter& drucker, fenster::Tdruckauswahl&) {
            drucker.setOutputFormat(QPrinter::PdfFormat);
            drucker.setOutputFileName(ziel);
            drucker.setResolution(300);
            return true;
        };
        f.aktion(QStringLiteral("Drucken1"))->trigger();
        QProcess p;
        p.start(QStandardPaths::findExecutable(QStringLiteral("pdftoppm")),
                {"-r", QString::number(dpmm * 25.4), "-aa", "no", "-aaVector", "no", "-png", "-singlefile", ziel,
                 pfad("blatt")});
        if (!p.waitForFinished(120000)) return {};
        return QImage(pfad("blatt.png"));
    }
    std::function<bool(QPrinter&, fenster::Tdruckauswahl&)> alter_dialog = fenster::druckdialoganschluesse().druckdialog;
};

// Centres in mm (from `anfang`, `mm` pixels per mm) of the dark runs along a
// row (waagerecht) or column of the picture, between `von` and `bis` pixels.
std::vector<double> dunkle_laeufe(const QImage& b, bool waagerecht, int lage, int von, int bis, int anfang, double mm)
{
    std::vector<double> r;
    int start = -1;
    for (int i = von; i <= bis + 1; ++i) {
        const bool dunkel =
            i <= bis && qGray(waagerecht ? b.pixel(i, lage) : b.pixel(lage, i)) < 128;
        if (dunkel && start < 0) start = i;
        if (!dunkel && start >= 0) {
            r.push_back(((start + i - 1) / 2.0 - anfang) / mm);
            start = -1;
        }
    }
    return r;
}

// The sheet border of each paper shape: where the filing margin lies and
// the fold marks in the 5 mm band, read off the printed page.
TEST_F(RundgangDruck, TheSheetBorderHasItsFilingMarginAndFoldMarks)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty())
        GTEST_SKIP() << "pdftoppm (poppler-utils) is not installed";
    TFenster& f = starten();
    QApplication::processEvents();
    files::dateiwerte.druckmethode = 1;
    // Something to print, well inside every sheet.
    model::schritt_beginnen();
    auto ansicht_x = [](double w) { return (w - pw.versatz_x) / pw.zoomfaktor; };
    auto ansicht_y = [](double w) { return (w - pw.versatz_y) / pw.zoomfaktor; };
    model::linie_hinzufuegen(0, ansicht_x(pw.blatt_x + 100), ansicht_y(pw.blatt_y + 100), ansicht_x(pw.blatt_x + 110),
                             ansicht_y(pw.blatt_y + 100));
    model::undoschritt_setzen(pw.einfuegeposition, pw.undoschritt);
    model::undotausch_setzen(pw.einfuegeposition, 0);
    if (auto* linie = model::linie_datensatz(pw.einfuegeposition)) linie->ebene = uint8_t(pw.aktuelle_ebene);
    struct Zeile {
        int breite, hoehe;
        bool heftrand;              // "Heftrand links"
        bool links;                 // filing margin on the left, else at the top
        std::vector<double> oben;   // folds crossing the top band (x, mm)
        std::vector<double> links_; // folds crossing the left band (y, mm)
    };
    const Zeile zeilen[] = {
        {1189, 841, false, true, {210, 400, 590, 780, 889.5, 999}, {247, 544}},     // A0 landscape
        {841, 594, false, true, {210, 400, 525.5, 651}, {297}},                      // A1 landscape
        {594, 420, false, true, {210, 402}, {123}},                                  // A2 landscape
        {430, 300, false, true, {210, 402}, {}},                                     // 430 wide: the A2 folds
        {420, 297, false, true, {125, 230}, {}},                                     // A3 landscape
        {420, 594, false, false, {123}, {210, 402}},                                 // A2 portrait
        {297, 210, false, false, {}, {}},                                            // A4 landscape
        {297, 210, true, true, {}, {}},                                              // ... "Heftrand links"
        {210, 297, false, true, {}, {}},                                             // A4 portrait
        {210, 297, true, true, {}, {}},                                              // ... not for a high sheet
        {250, 250, false, true, {}, {}},                                             // small square
        {250, 250, true, false, {}, {}},
    };
    pw.blattrand = 0;
    f.aktion(QStringLiteral("Blattrand1"))->trigger();
    ASSERT_EQ(pw.blattrand, 1);
    for (const Zeile& z : zeilen) {
        SCOPED_TRACE(testing::Message() << z.breite << " x " << z.hoehe << (z.heftrand ? " Heftrand links" : ""));
        pw.blattbreite = z.breite;
        pw.blatthoehe = z.hoehe;
        pw.heftrand_links = z.heftrand ? 1 : 0;
        const double mm = 2; // pixels per mm
        const QImage b = drucken(f, mm);
        ASSERT_FALSE(b.isNull());
        // The outline is the sheet's edge, in the middle of the paper.
        QRect rand;
        for (int y = 0; y < b.height(); ++y)
            for (int x = 0; x < b.width(); ++x)
                if (qGray(b.pixel(x, y)) < 128) rand |= QRect(x, y, 1, 1);
        ASSERT_NEAR(rand.width() / mm, z.breite, 1.5);
        ASSERT_NEAR(rand.height() / mm, z.hoehe, 1.5);
        const int l = rand.left(), o = rand.top();
        auto px = [&](double v) { return int(std::lround(v * mm)); };
        // Between 5 and 20 mm from the left edge only a frame starting at 5 mm crosses.
        const auto spalte = dunkle_laeufe(b, false, l + px(12.5), o + 2, rand.bottom() - 2, o, mm);
        EXPECT_EQ(spalte.empty(), z.links) << "filing margin";
        // Fold strokes in the 5 mm bands along the top and the left edge.
        auto nahe = [](std::vector<double> ist, const std::vector<double>& soll) {
            if (ist.size() != soll.size()) return testing::AssertionFailure() << ist.size() << " strokes";
            std::sort(ist.begin(), ist.end());
            std::vector<double> s = soll;
            std::sort(s.begin(), s.end());
            for (size_t i = 0; i < s.size(); ++i)
                if (std::abs(ist[i] - s[i]) > 1.5) return testing::AssertionFailure() << ist[i] << " for " << s[i];
            return testing::AssertionSuccess();
        };
        EXPECT_TRUE(nahe(dunkle_laeufe(b, true, o + px(2.5), l + 2, rand.right() - 2, l, mm), z.oben));
        EXPECT_TRUE(nahe(dunkle_laeufe(b, false, l + px(2.5), o + 2, rand.bottom() - 2, o, mm), z.links_));
    }
    // Without "Blatt&rand" nothing but the line is printed.
    f.aktion(QStringLiteral("Blattrand1"))->trigger();
    ASSERT_EQ(pw.blattrand, 0);
    const QImage ohne = drucken(f, 2);
    ASSERT_FALSE(ohne.isNull());
    QRect gedruckt;
    for (int y = 0; y < ohne.height(); ++y)
        for (int x = 0; x < ohne.width(); ++x)
            if (qGray(ohne.pixel(x, y)) < 128) gedruckt |= QRect(x, y, 1, 1);
    EXPECT_NEAR(gedruckt.width(), 20, 3);
    EXPECT_LE(gedruckt.height(), 3);
}

// The print settings from "Optionen" › "&Drucken...": what each stored key
// shows, what OK writes, and what the next start reads of it.
TEST_F(RundgangDruck, PrintSettingsShowWriteAndReadTheirKeys)
{
    struct Zeile {
        const char* was;
        QByteArray abschnitt;       // the section "Drucken" as the file holds it before the start
        int methode, segment;       // shown
        bool textur, hilfslinien, pdf;
        std::function<void(QDialog&)> aendern;
        QStringList geschrieben;    // lines of the section after OK
    };
    auto knopf_mit = [](QDialog& d, const char* text) {
        for (auto* b : d.findChildren<QAbstractButton*>())
            if (b->text() == QString::fromUtf8(text)) return b;
        ADD_FAILURE() << text;
        return static_cast<QAbstractButton*>(nullptr);
    };
    const Zeile zeilen[] = {
        {"no section", "", 0, 1, true, false, false, nullptr,
         {"Funktion=0", "Segmente=1", "Stretch0=0", "stretch1=0", "Texturgrenze=1", "Hilfslinien=0",
          "PDFoptimieren=0"}},
        {"a segment size beyond the list", "[Drucken]\r\nFunktion=1\r\nSegmente=5\r\n", 1, 1, true, false, false,
         nullptr, {"Funktion=1", "Segmente=1"}},
        {"every value changed", "[Drucken]\r\nFunktion=2\r\nSegmente=0\r\nTexturgrenze=1\r\n", 2, 0, true, false,
         false,
         [&](QDialog& d) {
             knopf_mit(d, "8 MByte")->click();
             knopf_mit(d, "Hilfslinien beim Drucken immer ausblenden")->click();
             knopf_mit(d, "Für PDF-Ausgabe optimieren")->click();
             knopf_mit(d, "Rastern im Druckertreiber")->click();
             knopf_mit(d, "Texturen auf 64 KB begrenzen")->click();
         },
         {"Funktion=1", "Segmente=2", "Stretch0=0", "stretch1=0", "Texturgrenze=0", "Hilfslinien=1",
          "PDFoptimieren=1"}},
        {"read back at the next start", "", 1, 2, false, true, true, nullptr, {"Funktion=1", "Segmente=2"}},
    };
    for (const Zeile& z : zeilen) {
        SCOPED_TRACE(z.was);
        // A fresh start with the settings file of the row.
        TearDown();
        SetUp();
        if (std::string(z.was) != "read back at the next start") {
            QFile::remove(pfad("einstellungen.ini"));
            if (!z.abschnitt.isEmpty()) datei_schreiben(QStringLiteral("einstellungen.ini"), z.abschnitt);
        }
        TFenster& f = starten();
        QApplication::processEvents();
        bool gezeigt = false;
        dialog<TDruckeinstellungen>([&](TDruckeinstellungen& d) {
            gezeigt = true;
            EXPECT_EQ(d.windowTitle(), "Erweiterte Druckeinstellungen");
            const char* methoden[] = {"Automatisch auswählen", "Rastern im Druckertreiber", "Rastern in Dralmin"};
            const char* segmente[] = {"256 MByte", "64 MByte", "8 MByte"};
            for (int i = 0; i < 3; ++i) {
                EXPECT_EQ(knopf_mit(d, methoden[i])->isChecked(), i == z.methode) << methoden[i];
                EXPECT_EQ(knopf_mit(d, segmente[i])->isChecked(), i == z.segment) << segmente[i];
            }
            EXPECT_EQ(knopf_mit(d, "Texturen auf 64 KB begrenzen")->isChecked(), z.textur);
            EXPECT_EQ(knopf_mit(d, "Hilfslinien beim Drucken immer ausblenden")->isChecked(), z.hilfslinien);
            EXPECT_EQ(knopf_mit(d, "Für PDF-Ausgabe optimieren")->isChecked(), z.pdf);
            // Only the chosen method's own settings show.
            EXPECT_EQ(knopf_mit(d, "Texturen auf 64 KB begrenzen")->isVisible(), z.methode == 1);
            EXPECT_EQ(knopf_mit(d, "8 MByte")->isVisible(), z.methode == 2);
            EXPECT_EQ(knopf_mit(d, "Für PDF-Ausgabe optimieren")->isVisible(), z.methode == 2);
            if (z.aendern) z.aendern(d);
            knopf_mit(d, "&OK")->click();
        });
        f.aktion(QStringLiteral("Drucken2"))->trigger();
        ASSERT_TRUE(gezeigt);
        QFile datei(pfad("einstellungen.ini"));
        ASSERT_TRUE(datei.open(QIODevice::ReadOnly));
        const QString inhalt = QString::fromLatin1(datei.readAll());
        const qsizetype abschnitt = inhalt.indexOf(QStringLiteral("[Drucken]"));
        ASSERT_GE(abschnitt, 0);
        const qsizetype ende = inhalt.indexOf(QLatin1Char('['), abschnitt + 1);
        const QStringList zeilen_des_abschnitts =
            inhalt.mid(abschnitt, ende < 0 ? -1 : ende - abschnitt).split(QRegularExpression(QStringLiteral("\r?\n")));
        for (const QString& k : z.geschrieben) EXPECT_TRUE(zeilen_des_abschnitts.contains(k)) << k.toStdString();
    }

    // The test menu's entry shows the same dialog; its help shows topic 545;
    // "A&bbrechen" takes nothing over.
    std::vector<int> themen;
    platform::oberflaeche().hilfe_zeigen = [&themen](int id) { themen.push_back(id); };
    bool gezeigt = false;
    dialog<TDruckeinstellungen>([&](TDruckeinstellungen& d) {
        gezeigt = true;
        knopf_mit(d, "Rastern in Dralmin")->click();
        knopf_mit(d, "&Hilfe")->click();
        knopf_mit(d, "A&bbrechen")->click();
    });
    fenster->aktion(QStringLiteral("AlternativeDruckroutineeinschalten1"))->trigger();
    EXPECT_TRUE(gezeigt);
    EXPECT_EQ(themen, std::vector<int>{545});
    EXPECT_EQ(files::dateiwerte.druckmethode, 1);
}

// "Hilfslinien beim Drucken immer ausblenden": a help line shown on the
// screen is printed only while the box is off.
TEST_F(RundgangDruck, HelpLinesArePrintedUnlessTheSettingHidesThem)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty())
        GTEST_SKIP() << "pdftoppm (poppler-utils) is not installed";
    TFenster& f = starten();
    QApplication::processEvents();
    pw.blattbreite = 297;
    pw.blatthoehe = 210;
    pw.sichtbar_hilfslinien = 1;
    pw.blattrand = 0;
    model::schritt_beginnen();
    model::linie_hinzufuegen(0, (pw.blatt_x + 50 - pw.versatz_x) / pw.zoomfaktor,
                             (pw.blatt_y + 100 - pw.versatz_y) / pw.zoomfaktor,
                             (pw.blatt_x + 250 - pw.versatz_x) / pw.zoomfaktor,
                             (pw.blatt_y + 100 - pw.versatz_y) / pw.zoomfaktor);
    model::undoschritt_setzen(pw.einfuegeposition, pw.undoschritt);
    model::undotausch_setzen(pw.einfuegeposition, 0);
    auto* l = model::linie_datensatz(pw.einfuegeposition);
    ASSERT_NE(l, nullptr);
    l->ebene = uint8_t(pw.aktuelle_ebene);
    l->linienstil = 50;
    for (const bool ausblenden : {false, true, false}) {
        SCOPED_TRACE(ausblenden);
        dialog<TDruckeinstellungen>([&](TDruckeinstellungen& d) {
            auto* box = d.findChild<QCheckBox*>(QStringLiteral("CheckBox1"));
            if (box->isChecked() != ausblenden) box->click();
            d.findChild<QPushButton*>(QStringLiteral("Button1"))->click();
        });
        f.aktion(QStringLiteral("Drucken2"))->trigger();
        EXPECT_EQ(pw.druck_ohne_hilfslinien, ausblenden ? 1 : 0);
        const QImage b = drucken(f, 2);
        ASSERT_FALSE(b.isNull());
        int dunkel = 0;
        for (int y = 0; y < b.height(); ++y)
            for (int x = 0; x < b.width(); ++x) dunkel += qGray(b.pixel(x, y)) < 128;
        if (ausblenden)
            EXPECT_EQ(dunkel, 0);
        else
            EXPECT_GT(dunkel, 300) << "200 mm of line";
    }
}

// The overview of the sheet and of the whole drawing space: its scale and
// shape, the red frame of the visible area, and a pan without movement.
TEST_F(RundgangEbenen, TheOverviewShowsTheSheetOrTheSpaceWithTheVisibleArea)
{
    TFenster& f = starten();
    QApplication::processEvents();
    pw.blattbreite = 297;
    pw.blatthoehe = 210;
    struct Zeile {
        const char* was;
        bool blatt;            // "&Blatt darstellen"
        double zoom;           // world mm per overview pixel for a 280 x 218 picture
        int breite, hoehe;     // the window's client size it takes
    };
    const Zeile zeilen[] = {
        {"A4 landscape sheet", true, 210.0 / 218, 331, 218 + 23},
        {"the drawing space", false, 10100.0 / 280, 280 + 23, 300},
    };
    for (const Zeile& z : zeilen) {
        SCOPED_TRACE(z.was);
        pw.blattdarstellung = z.blatt ? 1 : 0;
        // Opened at its first size, a 280 x 218 picture.
        if (auto* alt = f.findChild<fenster::TUebersicht*>()) alt->resize(280 + 23, 218 + 23);
        f.aktion(QStringLiteral("ToolButton143"))->trigger();
        auto* u = f.findChild<fenster::TUebersicht*>();
        ASSERT_TRUE(u && u->isVisible());
        const auto& w = fenster::uebersichtswerte;
        EXPECT_DOUBLE_EQ(w.zoom, z.zoom);
        EXPECT_DOUBLE_EQ(w.ursprung_x, z.blatt ? pw.blatt_x : 0);
        EXPECT_DOUBLE_EQ(w.ursprung_y, z.blatt ? pw.blatt_y : 0);
        QApplication::processEvents();
        QApplication::processEvents();
        EXPECT_EQ(u->size(), QSize(z.breite, z.hoehe)) << "the sheet's proportions";

        // The red frame surrounds what the drawing surface shows.
        druck::ausschnitt_vollbild();
        druck::ansicht_vergroessern();
        druck::ansicht_vergroessern();
        u->neu_aufbauen();
        QApplication::processEvents();
        const QRectF r = u->sichtrahmen();
        EXPECT_NEAR(r.left(), (pw.versatz_x - w.ursprung_x) / w.zoom, 1e-9);
        EXPECT_NEAR(r.width(), druck::ansicht.breite * pw.zoomfaktor / w.zoom, 1e-9);
        const QImage bild = u->bild()->grab().toImage();
        const QPoint mitte_oben(int(std::lround(r.center().x())), int(std::lround(r.top())));
        EXPECT_EQ(bild.pixelColor(mitte_oben), QColor(Qt::red));

        // A right press inside the frame and its release without a move:
        // the offsets become the frame's own, rounded.
        const QPoint p = r.center().toPoint();
        QMouseEvent druck(QEvent::MouseButtonPress, QPointF(p), u->bild()->mapToGlobal(QPointF(p)), Qt::RightButton,
                          Qt::RightButton, Qt::NoModifier);
        QApplication::sendEvent(u->bild(), &druck);
        EXPECT_EQ(w.ziehpunkt_x, -1);
        EXPECT_EQ(w.rahmen_verschieben, 1);
        QMouseEvent los(QEvent::MouseButtonRelease, QPointF(p), u->bild()->mapToGlobal(QPointF(p)), Qt::RightButton,
                        Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(u->bild(), &los);
        EXPECT_EQ(w.rahmen_verschieben, 0);
        EXPECT_EQ(pw.versatz_x, int32_t(std::lround(r.left() * w.zoom + w.ursprung_x)));
        EXPECT_EQ(pw.versatz_y, int32_t(std::lround(r.top() * w.zoom + w.ursprung_y)));

        // Leaving the overview for the window: its next press on the drawing
        // only gives it the focus back; coming back renders the overview anew.
        u->activateWindow();
        QApplication::processEvents();
        f.activateWindow();
        QApplication::processEvents();
        EXPECT_EQ(w.aktiv, 0);
        EXPECT_EQ(fenster::fensterwerte.uebersichtklick_ignorieren, 1);
        u->bild()->bitmap.fill(Qt::black);
        u->activateWindow();
        QApplication::processEvents();
        EXPECT_EQ(w.aktiv, 1);
        EXPECT_EQ(u->bild()->bitmap.pixelColor(1, 1), QColor(Qt::white)) << "rendered anew";

        f.aktion(QStringLiteral("GesamterPlan1"))->trigger();
        EXPECT_FALSE(u->isVisible());
        EXPECT_FALSE(f.aktion(QStringLiteral("ToolButton143"))->isChecked());
        EXPECT_EQ(fenster::fensterwerte.uebersichtklick_ignorieren, 0) << "closing swallows no click";
    }
}

} // namespace
