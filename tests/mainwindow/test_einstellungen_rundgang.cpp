// Settings in the running window, row by row: the drawing aids and the
// architecture sizes from the settings file at start, the drawing and sheet
// options dialog (units, sheet formats, scales) and the eight pen
// combinations with their file.

#include "fenster_test.h"
#include "files/dateiwerte.h"
#include "files/einstellungen.h"
#include "layers_views_print/ansicht.h"
#include "forms/fspin.h"
#include "mainwindow/druckerseite.h"
#include "mainwindow/fenster_drucken.h"
#include "mainwindow/forms/projektoptionen_dialog.h"
#include "model/elementzugriff.h"
#include "model/objektspeicher.h"
#include "model/programmwerte.h"
#include "platform/inidatei_zahlen.h"
#include "platform/zahleingabe.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QPrinter>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>
#include <cmath>

using model::pw;

namespace {

// A settings key and the value the program read for it, of any numeric type.
struct Tgelesen {
    // The explicit double(w) lets flags, whole numbers and floats share one table. Without the
    // cast each row would have to convert its own value, since a braced row refuses most narrowing
    // conversions.
    template <class T>
    Tgelesen(const char* s, T w, double e) : schluessel(s), wert(double(w)), erwartet(e) {}
    const char* schluessel;
    double wert;
    double erwartet;
};

// The fixture swaps two global printer hooks for fixed answers and puts them aside again
// afterwards, so the sheet sizes expected below don't depend on the printers of the machine. Its
// helpers send events straight to the widgets, without relying on the real mouse, the keyboard or
// the window having focus.
class Einstellungsrundgang : public Fenstertest {
protected:
    // The base set-up runs first, then the printer query is replaced. A test calls bereit()
    // itself, so the fixed answer is in place before the window starts.
    void SetUp() override
    {
        Fenstertest::SetUp();
        fenster::druckerabfrage_ersetzen([](const QString&, bool) {
            fenster::Tdruckerantwort a;
            a.art = fenster::Tdruckerantwort::Art::seite;
            // The row "vom Drucker vorgegeben" in the dialog test rests on these numbers: it
            // expects 198 x 285, which is 2 less than the third and fourth values, 200 and 287.
            a.seite = {210, 297, 200, 287, 5, 5};
            return a;
        });
    }
    void TearDown() override
    {
        Fenstertest::TearDown();
        // The replaced hooks are global and would carry over into the next test of the same
        // process. They are cleared after the base class has finished, so its tear-down still
        // meets the fixed printer answer.
        fenster::druckerabfrage_ersetzen({});
        // The dialog test installs a lambda here that refers to its local counter. Putting the
        // earlier function back keeps later tests from calling it when that counter no longer
        // exists.
        fenster::druckdialoganschluesse().seite_einrichten = seite_einrichten_vorher;
    }
    // The page set-up answer outlives the test otherwise.
    const std::function<void(QPrinter&)> seite_einrichten_vorher = fenster::druckdialoganschluesse().seite_einrichten;
    // Replaces the whole settings file, because WriteOnly truncates it. Call it before bereit(),
    // since the values are read when the window starts. The bytes go out unchanged, so the caller
    // supplies the encoding and line ends. A failed ASSERT leaves just this helper; the test
    // itself goes on.
    void einstellungen_schreiben(const QByteArray& inhalt)
    {
        QFile ini(files::ini_dateiname());
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write(inhalt);
    }
    // Gives the raw bytes. A file that can't be opened yields an empty array, so a later search
    // for a line fails with a message.
    QByteArray einstellungen_lesen() const
    {
        QFile ini(files::ini_dateiname());
        return ini.open(QIODevice::ReadOnly) ? ini.readAll() : QByteArray();
    }
    // An action that doesn't exist counts as not pressed, so a row expecting 0 doesn't prove that
    // the button is there.
    bool gedrueckt(const char* name)
    {
        QAction* a = fenster->aktion(QLatin1String(name));
        return a && a->isChecked();
    }
    // A left click on a radio button's circle.
    static void waehlen(QWidget* r)
    {
        ASSERT_NE(r, nullptr);
        // A point 6 pixels from the left edge at half height hits the circle. The centre of a wide
        // button could lie beyond circle and caption, where a radio button ignores the click.
        const QPointF punkt(6, r->height() / 2.0);
        // The two button arguments differ in meaning: the first is the button that changed, the
        // second the buttons held down after the change. That is why the release below passes
        // NoButton for the second.
        QMouseEvent druck(QEvent::MouseButtonPress, punkt, r->mapToGlobal(punkt), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(r, &druck);
        QMouseEvent los(QEvent::MouseButtonRelease, punkt, r->mapToGlobal(punkt), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
        QApplication::sendEvent(r, &los);
        // Runs what the click has queued, so the checks after the call see the finished state.
        QApplication::processEvents();
    }
    // Types `text` into a field as the keyboard does: focus in, select all,
    // the keys one by one, focus out.
    static void tippen(QWidget* feld, const QString& text)
    {
        // The event is sent directly instead of calling setFocus, which would need an active
        // window to take effect.
        QFocusEvent rein(QEvent::FocusIn, Qt::TabFocusReason);
        QApplication::sendEvent(feld, &rein);
        // Selecting the old text first makes the first typed character replace it. Otherwise
        // "333,4" would be added to the number already in the field.
        QKeyEvent alles(QEvent::KeyPress, Qt::Key_A, Qt::ControlModifier);
        QApplication::sendEvent(feld, &alles);
        for (QChar c : text) {
            // The key code is 0 because a line edit inserts the text of the event. This way
            // characters such as the comma need no key code of their own.
            QKeyEvent druck(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(feld, &druck);
            QKeyEvent los(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(feld, &los);
        }
        // Leaving the field ends the entry. The tests compare program values after this step, for
        // instance a sheet height of 2500 after typing 4000.
        QFocusEvent raus(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(feld, &raus);
        QApplication::processEvents();
    }
};

// Every key of the drawing aids goes to its value (and button) at start, read
// by its kind (a word in a switch is its default, 2 is true, an empty float
// is 0, an int may be hexadecimal, floats with either separator); the
// architecture sizes in centimetres fill their boxes and are written back
// as they were read.
TEST_F(Einstellungsrundgang, DrawingAidsAndArchitectureFromTheSettingsFile)
{
    // The names with umlauts are written as single Latin-1 bytes. The literal is split after \xDF
    // because the following "e" is a hexadecimal digit and would otherwise become part of the
    // escape. \xE4 and \xFC need no split, as an "r" follows them.
    einstellungen_schreiben(QByteArray("[Zeichenhilfen]\r\n"
                                       "Koordinaten in=2\r\n"
                                       "Gr\xF6\xDF" "enangaben=0\r\n"
                                       "Fadenkreuz=0\r\n"
                                       "Refpoint=ja\r\n"
                                       "Nullpunkt sichtbar=0\r\n"
                                       "YRasterabstand=\r\n"
                                       "Blattrand=2\r\n"
                                       "Heftrandlinks=1\r\n"
                                       "Layoutmodus=0\r\n"
                                       "Rasterabstand=12,5\r\n"
                                                                                                                     "RasterMasstabsabhaengig=1\r\n"
                                       "WinkelRaster=1\r\n"
                                       "Schrittweite=22,5\r\n"
                                       "ImmerBenutzen=1\r\n"
                                       "LaengenRaster=1\r\n"
                                       "Fangaktiv=0\r\n"
                                       "Fangradius=0x10\r\n"
                                       "Fangen_afap=0\r\n"
                                       "Fangen_sfap=0\r\n"
                                       "Fangen_sfsp=0\r\n"
                                       "a1=1\r\na2=0\r\na3=1\r\na4=1\r\na5=1\r\n"
                                       "EditierteVermassung=0\r\n"
                                       "Gruppen=0\r\n"
                                       "Projektdaten=1\r\n"
                                       "Prim\xE4rfarbe=255\r\n"
                                       "Sekund\xE4rfarbe=65280\r\n"
                                       "[Architektur]\r\n"
                                       "Wand=24\r\n"
                                       "T\xFCr=88,5\r\n"
                                       "Fenster=51.5\r\n"
                                       "Schraffur=0\r\n"));
    bereit();
    const auto& d = files::dateiwerte;
    // The rows copy the values when the table is built, so it has to stand after bereit(). The
    // architecture rows show the change of unit: 24 cm in the file is 240 mm in memory, "88,5"
    // becomes 885 and "51.5" becomes 515. Rows naming a button check that the window shows the
    // same state as the value.
    const Tgelesen zeilen[] = {
        {"Koordinaten in", pw.koordinatenanzeige, 2},
        {"Größenangaben", pw.groessenangaben, 0},
        {"Fadenkreuz", pw.fadenkreuz_gross, 0},
        {"Refpoint: a word is the default", pw.referenzpunkt_anzeigen, 1},
        {"Nullpunkt sichtbar", pw.nullpunkt_sichtbar, 0},
        {"Blattrand: 2 is true", pw.blattrand, 1},
        {"Heftrandlinks", pw.heftrand_links, 1},
        {"Layoutmodus", pw.blattdarstellung, 0},
        {"Rasterabstand", pw.rasterabstand_x, 12.5},
        {"YRasterabstand: empty is 0", pw.rasterabstand_y, 0},
        {"RasterMasstabsabhaengig", d.raster_massstabsabhaengig, 1},
        {"WinkelRaster", pw.winkelraster, 1},
        {"WinkelRaster: ToolButton185", gedrueckt("ToolButton185") ? 1.0 : 0.0, 1},
        {"Schrittweite", pw.winkelschritt, 22.5},
        {"ImmerBenutzen", pw.winkelraster_immer, 1},
        {"LaengenRaster", pw.laengenraster, 1},
        {"Fangaktiv", pw.fangen_aktiv, 0},
        {"Fangradius: hexadecimal", pw.fangradius, 16},
        {"Fangen_afap", pw.fangen_afap, 0},
        {"Fangen_sfap", pw.fangen_sfap, 0},
        {"Fangen_sfsp", pw.fangen_sfsp, 0},
        {"a1", pw.auswahl_aktive_unterebene, 1},
        {"a2", pw.auswahl_sichtbare_unterebenen, 0},
        {"a3", pw.auswahl_sichtbare_ebenen, 1},
        {"a1: SpeedButton82", gedrueckt("SpeedButton82") ? 1.0 : 0.0, 1},
        {"a2: SpeedButton83", gedrueckt("SpeedButton83") ? 1.0 : 0.0, 0},
        {"a3: SpeedButton84", gedrueckt("SpeedButton84") ? 1.0 : 0.0, 1},
        {"a4", pw.ebene_beim_anklicken_aktivieren, 1},
        {"a5", pw.auswahlgrenzen_ausnahme, 1},
        {"EditierteVermassung", pw.sichtbar_editierte_bemassung, 0},
        {"Gruppen", pw.sichtbar_symbole, 0},
        {"Projektdaten", pw.sichtbar_platzhalter, 1},
        {"Primärfarbe", pw.linienfarbe, 255},
        {"Sekundärfarbe", pw.flaechenfarbe, 65280},
        {"Wand", d.wandstaerke, 240},
        {"Tür", d.tuerbreite, 885},
        {"Fenster", d.fensterbreite, 515},
        {"Schraffur", d.wand_schraffiert, 0},
    };
    // EXPECT instead of ASSERT lets the remaining rows run after a mismatch, and the key in the
    // message tells which one failed.
    for (const auto& z : zeilen) EXPECT_DOUBLE_EQ(z.wert, z.erwartet) << z.schluessel;

    // The architecture boxes show the sizes in the display unit.
    knopf_klicken("Toolbutton76");
    // The first element spells out std::pair so that the element type of the list can be deduced;
    // the plain braces after it convert to that type.
    for (auto [name, mm] : {std::pair{"ComboBox14", 240.0}, {"ComboBox16", 885.0}, {"ComboBox17", 515.0}}) {
        auto* box = fenster->findChild<QComboBox*>(QLatin1String(name));
        ASSERT_NE(box, nullptr) << name;
        // Text that is no number gives -1, which can't match a positive size. The expected text
        // depends on the unit: with a factor of 0.1 the 240 mm of the wall must read as 24.
        EXPECT_NEAR(platform::zahl_lesen(box->currentText()).value_or(-1), mm * pw.einheitenfaktor, 1e-9) << name;
    }
    auto* schraffiert = fenster->findChild<QRadioButton*>(QStringLiteral("RadioButton6"));
    ASSERT_NE(schraffiert, nullptr);
    EXPECT_FALSE(schraffiert->isChecked());

    // At the end the sizes go back in centimetres.
    ASSERT_TRUE(fenster->close());
    fenster.reset();
    // The file holds one byte per character, while the key "Tür" in this source is UTF-8. Each is
    // decoded in its own way before the two are compared.
    const QString ini = QString::fromLatin1(einstellungen_lesen());
    for (auto [schluessel, wert] : {std::pair{"Wand", 24.0}, {"Tür", 88.5}, {"Fenster", 51.5}}) {
        // zahl_als_text supplies the decimal separator, so the test doesn't fix one. The line end
        // belongs to the searched text: without it "Wand=24" would also be found in "Wand=240".
        const QString zeile = QString::fromUtf8(schluessel) + QLatin1Char('=') + platform::zahl_als_text(wert) + QStringLiteral("\r\n");
        EXPECT_TRUE(ini.contains(zeile)) << zeile.toStdString() << " in " << ini.toStdString();
    }
}

// The drawing options dialog, every unit, sheet format and scale clicked:
// the values each row sets, the size fields' captions and limits, and the
// scale field. Cancel puts every value back; OK stores them as defaults and
// scales the drawing about the origin.
TEST_F(Einstellungsrundgang, DrawingOptionsDialogRowByRow)
{
    bereit();
    // The line has to exist before the dialog opens, as the last part of the test measures how the
    // change of scale moves its end points.
    linie_mit_der_maus(100, 100, 300, 200);
    knopf_klicken("Toolbutton158");
    ASSERT_EQ(pw.objektanzahl, 1);
    // A known starting state: metres, 1:100 and A4 landscape. The dialog must show these values
    // when it opens, and the checks after Cancel compare against the same numbers.
    pw.einheit = 3;
    pw.einheitenfaktor = 0.001;
    pw.einheitenname = QStringLiteral("m");
    pw.massstab = 100;
    pw.blattbreite = 297;
    pw.blatthoehe = 210;
    // The checks inside the callback prove nothing if the dialog never opens. The flag is handed
    // to im_dialog and asserted after the command for that reason.
    bool gezeigt = false;
    // The callback is set up before knopf() triggers the command, and it works on the dialog while
    // that is open. It has to close the dialog itself, which is its last step.
    im_dialog<TProjektoptionen>(
        [&](TProjektoptionen& d) {
            EXPECT_EQ(d.windowTitle(), "Zeichnungsoptionen");
            EXPECT_TRUE(d.format(3)->isChecked()) << "A4 Querformat";
            EXPECT_FALSE(d.edit2->isEnabled());
            EXPECT_TRUE(d.massstabknopf(100)->isChecked());
            EXPECT_FALSE(d.edit1->isEnabled());
            // With unit m the limits are 0 and 3 after showing.
            EXPECT_EQ(d.edit2->MinValue(), 0.0f);
            EXPECT_EQ(d.edit2->MaxValue(), 3.0f);
            auto* label4 = d.findChild<QLabel*>(QStringLiteral("Label4"));
            ASSERT_NE(label4, nullptr);

            struct Teinheit {
                const char* text;
                int code;
                double faktor;
                const char* name;
            };
            // The factor turns millimetres into the unit, so 297 mm become 29.7 cm. The codes
            // don't follow the order of the rows: Yard is 7 and stands before Feet with 6. The
            // first text is the caption, the last one the short name kept with the drawing.
            const Teinheit einheiten[] = {
                {"mm", 1, 1.0, "mm"},          {"cm", 2, 0.1, "cm"},       {"m", 3, 0.001, "m"},
                {"km", 4, 0.000001, "km"},     {"Inch", 5, 0.03937, "in"}, {"Yard", 7, 0.001094, "yd"},
                {"Feet", 6, 0.0032786, "ft"},  {"Miles", 8, 0.0000005399568, "mls"},
            };
            for (const auto& e : einheiten) {
                QRadioButton* r = nullptr;
                // The button is looked up by its caption, and r stays null if no button in the
                // group has it, which the ASSERT below reports.
                for (auto* k : d.einheitengruppe->findChildren<QRadioButton*>())
                    if (k->text() == QLatin1String(e.text)) r = k;
                ASSERT_NE(r, nullptr) << e.text;
                waehlen(r);
                EXPECT_EQ(pw.einheit, e.code) << e.text;
                EXPECT_EQ(pw.einheitenfaktor, e.faktor) << e.text;
                EXPECT_EQ(pw.einheitenname, QLatin1String(e.name)) << e.text;
                EXPECT_EQ(label4->text(), QLatin1String(e.text));
                // The limits are 50 and 2500 mm in the chosen unit, rounded to whole numbers. For
                // cm that gives 5 and 250; for inches 1.9685 and 98.425 become 2 and 98.
                EXPECT_EQ(d.edit2->MinValue(), float(std::nearbyint(50 * e.faktor))) << e.text;
                // nearbyint takes halves to the even number in the default rounding mode. For m,
                // 2500 * 0.001 is 2.5, so the upper limit after the click is 2, whereas the dialog
                // opened with 3.
                EXPECT_EQ(d.edit2->MaxValue(), float(std::nearbyint(2500 * e.faktor))) << e.text;
                // The tolerance leaves room for a field rounded to three decimals. In km the width
                // is 0.000297, so a field showing 0 passes as well.
                EXPECT_NEAR(d.edit2->Value(), 297 * e.faktor, 0.0006) << e.text;
            }
            // With a factor of 1 the size fields hold the same numbers as the sheet, which lets
            // the format rows compare them directly. It also sets the limits to 50 and 2500 for
            // the free size below.
            waehlen(d.einheitknopf(1)); // mm for the formats

            struct Tformat {
                const char* name;
                const char* text;
                int breite, hoehe;
            };
            // The button numbers don't follow the sizes, for example RadioButton16 is A0 portrait
            // and RadioButton15 A0 landscape, so each row names its button. The last row gets its
            // size from the printer answer set in SetUp.
            const Tformat formate[] = {
                {"RadioButton19", "A5 Hochformat", 148, 210},   {"RadioButton20", "A5 Querformat", 210, 148},
                {"RadioButton5", "A4 Hochformat", 210, 297},    {"RadioButton6", "A4 Querformat", 297, 210},
                {"RadioButton7", "A3 Hochformat", 297, 420},    {"RadioButton8", "A3 Querformat", 420, 297},
                {"RadioButton9", "A2 Hochformat", 420, 594},    {"RadioButton10", "A2 Querformat", 594, 420},
                {"RadioButton11", "A1 Hochformat", 594, 841},   {"RadioButton12", "A1 Querformat", 841, 594},
                {"RadioButton16", "A0 Hochformat", 841, 1189},  {"RadioButton15", "A0 Querformat", 1189, 841},
                {"RadioButton13", "vom Drucker vorgegeben", 198, 285},
            };
            for (const auto& f : formate) {
                auto* r = d.findChild<QRadioButton*>(QLatin1String(f.name));
                ASSERT_NE(r, nullptr) << f.name;
                EXPECT_EQ(r->text(), QString::fromUtf8(f.text));
                waehlen(r);
                EXPECT_EQ(pw.blattbreite, f.breite) << f.text;
                EXPECT_EQ(pw.blatthoehe, f.hoehe) << f.text;
                // With a fixed format the fields are locked, yet they must still follow the sheet.
                EXPECT_FALSE(d.edit2->isEnabled()) << f.text;
                EXPECT_FALSE(d.edit3->isEnabled()) << f.text;
                EXPECT_EQ(d.edit2->Value(), float(f.breite)) << f.text;
                EXPECT_EQ(d.edit3->Value(), float(f.hoehe)) << f.text;
            }
            // Any size: the fields are open and their values are the sheet.
            auto* beliebig = d.findChild<QRadioButton*>(QStringLiteral("RadioButton14"));
            ASSERT_NE(beliebig, nullptr);
            EXPECT_EQ(beliebig->text(), "beliebiges Format");
            waehlen(beliebig);
            EXPECT_TRUE(d.edit2->isEnabled());
            // The sheet size is kept in whole millimetres, so 333,4 ends as 333. The comma is
            // accepted as the decimal separator.
            tippen(d.edit2, QStringLiteral("333,4"));
            tippen(d.edit3, QStringLiteral("4000"));
            EXPECT_EQ(pw.blattbreite, 333);
            EXPECT_EQ(pw.blatthoehe, 2500) << "kept within the field's limit";

            const std::pair<const char*, double> massstaebe[] = {
                {"RadioButton17", 1},   {"RadioButton18", 10},  {"RadioButton1", 20},   {"RadioButton25", 25},
                {"RadioButton2", 50},   {"RadioButton26", 75},  {"RadioButton3", 100},  {"RadioButton22", 200},
                {"RadioButton23", 250}, {"RadioButton24", 500}, {"RadioButton21", 1000},
            };
            for (auto [name, wert] : massstaebe) {
                auto* r = d.findChild<QRadioButton*>(QLatin1String(name));
                ASSERT_NE(r, nullptr) << name;
                // QString::number writes a whole double without decimals, so 1000.0 gives "1000"
                // and matches the caption.
                EXPECT_EQ(r->text(), QStringLiteral("Maßstab 1:") + QString::number(wert));
                waehlen(r);
                EXPECT_EQ(pw.massstab, wert) << name;
                EXPECT_FALSE(d.edit1->isEnabled()) << name;
            }
            // This relies on the table ending with 1:1000: choosing the free scale opens the field
            // but leaves the last scale in force.
            waehlen(d.beliebiger_massstab());
            EXPECT_TRUE(d.edit1->isEnabled());
            EXPECT_EQ(pw.massstab, 1000) << "kept until the field changes";
            // A scale of 0 is raised to 1, and the field text is corrected along with the value.
            tippen(d.edit1, QStringLiteral("0"));
            EXPECT_EQ(pw.massstab, 1);
            EXPECT_EQ(d.edit1->text(), "1");
            tippen(d.edit1, QStringLiteral("33"));
            EXPECT_EQ(pw.massstab, 33);

            // The printer set-up is reached from the dialog: a sheet that
            // follows the printer takes the new page, another keeps its size.
            auto* drucker = d.findChild<QPushButton*>(QStringLiteral("Button5"));
            ASSERT_NE(drucker, nullptr) << "Drucker einrichten...";
            EXPECT_EQ(drucker->text(), "Drucker einrichten...");
            int einrichtungen = 0;
            // Stands in for the page set-up dialog. It counts the calls and switches the printer
            // answer to a larger page, as if the user had picked another paper size there.
            fenster::druckdialoganschluesse().seite_einrichten = [&](QPrinter&) {
                ++einrichtungen;
                fenster::druckerabfrage_ersetzen([](const QString&, bool) {
                    fenster::Tdruckerantwort a;
                    a.art = fenster::Tdruckerantwort::Art::seite;
                    a.seite = {297, 420, 287, 410, 5, 5};
                    return a;
                });
            };
            // First a fixed format: the set-up is called, but the A4 sheet must not change.
            waehlen(d.findChild<QRadioButton*>(QStringLiteral("RadioButton6")));
            klicken(drucker);
            EXPECT_EQ(einrichtungen, 1);
            EXPECT_EQ(pw.blattbreite, 297);
            EXPECT_EQ(pw.blatthoehe, 210);
            // Now the sheet follows the printer. The new page gives 287 - 2 = 285 and 410 - 2 =
            // 408, by the same deduction of 2 as in the format table.
            waehlen(d.findChild<QRadioButton*>(QStringLiteral("RadioButton13")));
            klicken(drucker);
            EXPECT_EQ(einrichtungen, 2);
            EXPECT_EQ(pw.blattbreite, 285);
            EXPECT_EQ(pw.blatthoehe, 408);
            EXPECT_EQ(d.edit2->Value(), 285.0f);

            // Cancel comes last because it closes the dialog. By now unit, scale and sheet all
            // differ from the starting state, so the checks after it show a real restoration.
            d.findChild<QPushButton*>(QStringLiteral("Button2"))->click();
        },
        &gezeigt);
    knopf("Projektoptionen1");
    ASSERT_TRUE(gezeigt);
    // Cancel: everything as it was.
    EXPECT_EQ(pw.einheit, 3);
    EXPECT_EQ(pw.einheitenfaktor, 0.001);
    EXPECT_EQ(pw.einheitenname, "m");
    EXPECT_EQ(pw.massstab, 100);
    EXPECT_EQ(pw.blattbreite, 297);
    EXPECT_EQ(pw.blatthoehe, 210);

    // OK with 1:50 and A5 Hochformat: stored as defaults, the drawing doubled
    // about the origin, the sheet centred.
    const int32_t p = 1; // the line drawn at the start
    double vorher[4];
    model::linienendpunkte_lesen(p, vorher[0], vorher[1], vorher[2], vorher[3]);
    // The origin is read together with the old end points, before the second dialog, because it is
    // the fixed point of the scaling checked below.
    const double ox = pw.nullpunkt_x, oy = pw.nullpunkt_y;
    // This time no flag is passed. A dialog that failed to open would leave the scale at 100 and
    // be noticed by the first check after the command.
    im_dialog<TProjektoptionen>([&](TProjektoptionen& d) {
        waehlen(d.findChild<QRadioButton*>(QStringLiteral("RadioButton19")));
        waehlen(d.massstabknopf(50));
        d.findChild<QPushButton*>(QStringLiteral("Button1"))->click();
    });
    knopf("Projektoptionen1");
    EXPECT_EQ(pw.massstab, 50);
    // 74 and 105 are half of 148 and 210. Subtracting them from the middle of the world gives the
    // sheet corner that centres the sheet.
    EXPECT_EQ(pw.blatt_x, std::lround(pw.weltbreite / 2.0 - 74));
    EXPECT_EQ(pw.blatt_y, std::lround(pw.welthoehe / 2.0 - 105));
    double nachher[4];
    model::linienendpunkte_lesen(p, nachher[0], nachher[1], nachher[2], nachher[3]);
    for (int i = 0; i < 4; ++i) {
        // The array alternates x and y, so odd indexes are measured from the y origin. Going from
        // 1:100 to 1:50 doubles each distance: a point 30 from the origin must end up 60 from it.
        const double o = i % 2 ? oy : ox;
        EXPECT_NEAR(nachher[i] - o, 2 * (vorher[i] - o), 1e-6) << i;
    }
    // Reads the settings file into a fresh structure, so the checks see what was stored and not
    // the values in memory. Unit 3 also shows that the units clicked before Cancel were not
    // stored.
    files::TProjektopt gespeichert;
    files::ini_projektoptionen_lesen(gespeichert);
    EXPECT_EQ(gespeichert.blattbreite, 148);
    EXPECT_EQ(gespeichert.blatthoehe, 210);
    EXPECT_EQ(gespeichert.massstab, 50);
    EXPECT_EQ(gespeichert.einheit, 3);
}

// The pen combinations in the window: their bar shows with the drawing and
// construction groups only; a right press stores the current attributes and
// writes "standard.dsm" (296 bytes), a left click recalls them, and the next
// start names the buttons from the file.
TEST_F(Einstellungsrundgang, PenCombinationButtonsAndTheirFile)
{
    bereit();
    auto* leiste = fenster->findChild<QWidget*>(QStringLiteral("Panel29"));
    ASSERT_NE(leiste, nullptr);
    const std::pair<const char*, bool> gruppen[] = {
        {"Toolbutton161", true},  {"Toolbutton165", true},  {"Toolbutton158", false}, {"Toolbutton160", false},
        {"Toolbutton163", false}, {"Toolbutton166", false}, {"Toolbutton164", false}, {"Toolbutton35", false},
        {"Toolbutton162", false}, {"Toolbutton167", false},
    };
    for (auto [gruppe, sichtbar] : gruppen) {
        knopf_klicken(gruppe);
        EXPECT_EQ(leiste->isVisible(), sichtbar) << gruppe;
    }

    // The last row of the loop left the bar hidden, so a group that shows it has to be chosen
    // again before its buttons can be clicked.
    knopf_klicken("Toolbutton161");
    auto* knopf3 = leiste->findChild<QToolButton*>(QStringLiteral("SpeedButton87"));
    ASSERT_NE(knopf3, nullptr);
    EXPECT_EQ(knopf3->toolTip(), "nicht belegt");
    klicken(knopf3); // nothing stored: stays up
    EXPECT_FALSE(knopf3->isChecked());
    // An attribute with three different bytes, so that the file check below can tell their order
    // as well as their presence.
    pw.linienfarbe = 0x00345678;
    // A click at the centre with a selectable mouse button. The helper waehlen can't serve here,
    // as it sends left clicks only.
    auto druecken = [](QWidget* w, Qt::MouseButton b) {
        const QPointF mitte = QRectF(w->rect()).center();
        QMouseEvent druck(QEvent::MouseButtonPress, mitte, w->mapToGlobal(mitte), b, b, Qt::NoModifier);
        QApplication::sendEvent(w, &druck);
        QMouseEvent los(QEvent::MouseButtonRelease, mitte, w->mapToGlobal(mitte), b, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(w, &los);
        QApplication::processEvents();
    };
    druecken(knopf3, Qt::RightButton);
    EXPECT_TRUE(knopf3->isChecked());
    EXPECT_EQ(knopf3->toolTip(), "belegt");

    QFile datei(pw.stiftkombinationsdatei);
    ASSERT_TRUE(datei.open(QIODevice::ReadOnly)) << pw.stiftkombinationsdatei.toStdString();
    const QByteArray b = datei.readAll();
    // The size is 8 bytes of header plus 8 records of 36 bytes, 8 + 288 = 296. It is asserted
    // because the checks below index into the array.
    ASSERT_EQ(b.size(), 296);
    // The text is stored with its length in front, here 4. The literal is split because "D" would
    // otherwise count as a digit of the hexadecimal escape; the same goes for the "b" of "belegt"
    // below.
    EXPECT_EQ(b.left(5), QByteArray("\x04" "DRSM"));
    // Each record starts with its length: 32 bytes follow a field of 4, which makes the step of
    // 36.
    for (int i = 0; i < 8; ++i) EXPECT_EQ(uint8_t(b[8 + 36 * i]), 32) << i;
    // The data of the third record: 8 bytes of header, 4 of length and two records before it, 12 +
    // 72 = 84.
    const int satz = 12 + 36 * 2;
    // The colour 0x00345678 is stored with its lowest byte first, so 78, 56, 34 follow one
    // another.
    EXPECT_EQ(uint8_t(b[satz + 4]), 0x78);
    EXPECT_EQ(uint8_t(b[satz + 5]), 0x56);
    EXPECT_EQ(uint8_t(b[satz + 6]), 0x34);
    EXPECT_EQ(b.mid(satz + 11, 7), QByteArray("\x06" "belegt"));

    // Clearing the colour makes the recall visible; otherwise the check below would pass without
    // the click doing anything.
    pw.linienfarbe = 0;
    druecken(knopf3, Qt::LeftButton);
    EXPECT_EQ(pw.linienfarbe, 0x00345678u);
    EXPECT_TRUE(knopf3->isChecked());

    ASSERT_TRUE(fenster->close());
    // Destroying the window makes leiste and knopf3 invalid. The button of the second window is
    // therefore looked up anew.
    fenster.reset();
    bereit();
    auto* neu = fenster->findChild<QToolButton*>(QStringLiteral("SpeedButton87"));
    ASSERT_NE(neu, nullptr);
    EXPECT_EQ(neu->toolTip(), "belegt");
    // The neighbouring button shows that the name was read for its own record and not applied to
    // the whole bar.
    EXPECT_EQ(fenster->findChild<QToolButton*>(QStringLiteral("SpeedButton88"))->toolTip(), "nicht belegt");
}

// The line-type tables the window sets up at start: the built-in dash types
// 2 to 9, the user types' default names, and the pattern library file with
// its switch lines ("false" in any case is off, "0" is on).
TEST_F(Einstellungsrundgang, LineTypeTablesAndThePatternLibraryAtStart)
{
    // Builds the library as text: 20 patterns of 15 lines each (name, switch, length, 12
    // sections), then one simple pattern with name, period 12, count 2 and the lengths 8 and 4,
    // filled up with zeros to 12 lengths.
    QByteArray dlm = "DLM\r\n";
    for (int j = 1; j <= 20; ++j) {
        dlm += "Muster " + QByteArray::number(j) + "\r\n";
        dlm += j == 1 ? "false\r\n" : j == 2 ? "0\r\n" : "TRUE\r\n";
        dlm += "2\r\n";
        // Pattern 3 gets the values 257 to 268, which don't fit in a byte; the last check of the
        // test shows what remains of the first one.
        for (int c = 1; c <= 12; ++c) dlm += QByteArray::number(j == 3 ? 256 + c : 0) + "\r\n";
    }
    dlm += "Strich\r\n12\r\n2\r\n8\r\n4\r\n";
    for (int c = 3; c <= 12; ++c) dlm += "0\r\n";
    {
        QFile f(ordner.path() + QStringLiteral("/standard.dlm"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(dlm);
    }
    // The library file has to be in place by now, as the tables are filled during the start.
    bereit();
    struct Ttyp {
        int typ;
        double periode;
        int anzahl;
        std::vector<double> laengen;
    };
    const Ttyp typen[] = {
        {2, 14, 2, {8, 6}},          {3, 7, 2, {4, 3}},          {4, 4, 2, {0, 4}},
        {5, 21, 2, {12, 9}},         {6, 11, 4, {4, 3, 1, 3}},   {7, 21, 4, {8, 6, 1, 6}},
        {8, 24, 6, {4, 6, 1, 6, 1, 6}}, {9, 35, 6, {8, 9, 1, 9, 1, 9}},
        {12, 12, 2, {8, 4}}, // the library's first simple pattern
        {13, 12, 6, {2, 2, 2, 2, 2, 2}}, // default of a user type
    };
    for (const auto& t : typen) {
        EXPECT_EQ(pw.strichmuster_perioden[size_t(t.typ)].laenge, t.periode) << t.typ;
        EXPECT_EQ(pw.strichmuster_perioden[size_t(t.typ)].anzahl, t.anzahl) << t.typ;
        // The stored lengths begin at index 1, those of the row at 0. Comparing as many as the row
        // lists leaves the unused places of the table unchecked.
        for (size_t j = 0; j < t.laengen.size(); ++j)
            EXPECT_EQ(pw.strichmuster_laengen[size_t(t.typ)][j + 1], t.laengen[j]) << t.typ << " " << j;
    }
    const auto& d = files::dateiwerte;
    EXPECT_EQ(d.linientypnamen[1], "Selbstdefiniert 1");
    EXPECT_EQ(d.linientypnamen[20], "Selbstdefiniert 20");
    EXPECT_EQ(d.linienstilnamen[1], "Muster 1");
    EXPECT_EQ(d.linienstilnamen[21], "Strich");
    // The file ends after one simple pattern, so the second keeps its default name. The simple
    // patterns follow the 20 others in the same list, which puts them at 21 and 22.
    EXPECT_EQ(d.linienstilnamen[22], "Einfaches Muster 2");
    EXPECT_EQ(pw.komplexmuster_fest[1], 0);
    EXPECT_EQ(pw.komplexmuster_fest[2], 1);
    EXPECT_EQ(pw.komplexmuster_laenge[3], 2.0f);
    // 257 is 256 + 1, so 1 is left.
    EXPECT_EQ(pw.komplexmuster_abschnitte[3][1], 1) << "the low 8 bits of 257";
}

// The multi-line lists read at start, one row per list kind: switches (1 on,
// every other number off), numbers with either separator, bytes (the low
// 8 bits), and a list with an item that is no number, which keeps the
// built-in list.
TEST_F(Einstellungsrundgang, MultiLineListsFromTheSettingsFile)
{
    // Items are separated by semicolons, which leaves the comma free as a decimal separator:
    // "150,200" is one number, 150.2. Each list also ends with a semicolon, which must not add a
    // seventh item.
    einstellungen_schreiben("[Mehrfachlinien]\r\n"
                            "darstellen=1;0;2;1;0;1;\r\n"
                            "Abstand=1,50;5.00;150,200;0;0;0;\r\n"
                            "Stift=1;2;300;4;5;6;\r\n"
                            "Stil=1;x;2;3;4;5;\r\n"
                            "Farbe=255;65280;0;0;0;-1;\r\n");
    bereit();
    // The third item is 2 and counts as off here, unlike the single switch Blattrand in the first
    // test, where 2 counts as on.
    const bool darstellen[] = {true, false, false, true, false, true};
    const double abstand[] = {1.5, 5, 150.2, 0, 0, 0};
    // 300 keeps its low 8 bits, 300 - 256 = 44.
    const int stift[] = {1, 2, 44, 4, 5, 6};
    // The "x" in the file makes this the built-in list.
    const int stil[] = {1, 1, 2, 3, 4, 5};
    const int32_t farbe[] = {255, 65280, 0, 0, 0, -1};
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(pw.mehrfachlinien_darstellen[i], darstellen[i]) << i;
        EXPECT_DOUBLE_EQ(pw.mehrfachlinien_abstand[i], abstand[i]) << i;
        EXPECT_EQ(pw.mehrfachlinien_stift[i], stift[i]) << i;
        EXPECT_EQ(pw.mehrfachlinien_stil[i], stil[i]) << i;
        EXPECT_EQ(pw.mehrfachlinien_farbe[i], farbe[i]) << i;
    }
}

// The sheet commands show the same dialog as "Blattoptionen": the name in
// place of scale and unit; OK takes the format and the name and shows the
// whole new sheet, as the drawing options do.
TEST_F(Einstellungsrundgang, SheetOptionsDialogForANewAndTheCurrentSheet)
{
    bereit();
    pw.blattbreite = 297;
    pw.blatthoehe = 210;
    struct Tzeile {
        const char* befehl;
        const char* format;
        const char* name;
        int breite, hoehe;
    };
    // Both sizes differ from the 297 x 210 set above and from each other, so a command that leaves
    // the sheet alone is noticed.
    const Tzeile zeilen[] = {
        {"NeuesBlatt1", "RadioButton8", "Schnitt", 420, 297},
        {"AktuellesBlattbearbeiten1", "RadioButton11", "Ansicht", 594, 841},
    };
    for (const auto& z : zeilen) {
        // Adds the command to the messages of failed checks, including those made inside the
        // dialog callback during this pass.
        SCOPED_TRACE(z.befehl);
        bool gezeigt = false;
        im_dialog<TProjektoptionen>(
            [&](TProjektoptionen& d) {
                EXPECT_EQ(d.windowTitle(), "Blattoptionen");
                // isVisible is true only while the dialog itself is shown, so these checks belong
                // inside the callback.
                EXPECT_FALSE(d.massstabgruppe->isVisible());
                EXPECT_FALSE(d.einheitengruppe->isVisible());
                EXPECT_TRUE(d.namensgruppe->isVisible());
                waehlen(d.findChild<QRadioButton*>(QLatin1String(z.format)));
                tippen(d.Edit4, QString::fromLatin1(z.name));
                klicken(d.findChild<QPushButton*>(QStringLiteral("Button1")));
            },
            &gezeigt);
        knopf(z.befehl);
        ASSERT_TRUE(gezeigt);
        EXPECT_EQ(pw.blattbreite, z.breite);
        EXPECT_EQ(pw.blatthoehe, z.hoehe);
        EXPECT_EQ(pw.blattnamen[size_t(pw.aktuelles_blatt)], QLatin1String(z.name));
        // The whole new sheet is shown: showing it again changes nothing.
        const double zoom = pw.zoomfaktor, vx = pw.versatz_x, vy = pw.versatz_y;
        druck::ausschnitt_vollbild();
        EXPECT_DOUBLE_EQ(pw.zoomfaktor, zoom);
        EXPECT_DOUBLE_EQ(pw.versatz_x, vx);
        EXPECT_DOUBLE_EQ(pw.versatz_y, vy);
    }
}

} // namespace
