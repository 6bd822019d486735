// The style dialogs of the "&Optionen" menu and the fill panel, driven
// through the main window: pen widths, hatches, user line patterns,
// textures, freehand lines, and the list of hatches a drawing lacks.

#include "fenster_test.h"
#include "mainwindow/stildialoge.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <algorithm>
#include <functional>
#include <memory>

#include "files/dateiwerte.h"
#include "files/einstellungen.h"
#include "files/zeichnungsdatei.h"
#include "mainwindow/forms/linien_form.h"
#include "mainwindow/forms/schraffur_dialog.h"
#include "mainwindow/forms/stifte_dialog.h"
#include "mainwindow/forms/textur_dialog.h"
#include "forms/fspin.h"
#include "forms/panel_anschluesse.h"
#include "mainwindow/panel_attribute.h"
#include "mainwindow/panel_einbau.h"
#include "mainwindow/panel_fuellungen.h"
#include "mainwindow/panel_texturbedienung.h"
#include "mainwindow/panel_werkzeugoptionen.h"
#include "measure/forms/vermassung_form.h"
#include "model/anschluesse.h"
#include "model/auswahl.h"
#include "model/elementzugriff.h"
#include "model/objektspeicher.h"
#include "platform/inidatei_zahlen.h"
#include "platform/oberflaeche.h"
#include "platform/programmpfade.h"
#include "platform/zahleingabe.h"
#include "platform/zufall.h"
#include "render/linienmuster_abschnitte.h"
#include "render/schraffurdefinition.h"
#include "tools/forms/freihand_form.h"
#include "tools/werkzeugwerte.h"

using model::pw;

// QtGui's entry for a key as the desktop delivers it: the shortcut map first
// (what QTest's key clicks use).
Q_GUI_EXPORT bool qt_sendShortcutOverrideEvent(QObject* o, ulong timestamp, int k, Qt::KeyboardModifiers mods,
                                               const QString& text = QString(), bool autorep = false,
                                               ushort count = 1);

namespace {

// Delete pressed on `ziel`: a shortcut that takes it wins, else the widget gets it.
void entf(QWidget* ziel)
{
    if (qt_sendShortcutOverrideEvent(ziel, 0, Qt::Key_Delete, Qt::NoModifier)) return;
    QKeyEvent druck(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    QApplication::sendEvent(ziel, &druck);
}

class Stildialoge : public Fenstertest {
protected:
    QString eigene(const QString& name) const { return name + QStringLiteral("()") + pw.schraffurkennzahl; }
    QString schraffurdatei(const QString& name) const { return pw.schraffurordner + eigene(name) + ".DSC"; }
    void schraffur_anlegen(const QString& name)
    {
        ASSERT_TRUE(QFile::copy(testdaten(QStringLiteral("render/dsc/Gut.DSC")), schraffurdatei(name)));
    }
    static QByteArray inhalt(const QString& datei)
    {
        QFile f(datei);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // A closed polygon area (line style -1) in a step of its own.
    static int32_t flaeche(double x)
    {
        model::schritt_beginnen();
        const double px[] = {x, x + 10, x + 10, x, x};
        const double py[] = {0, 0, 10, 10, 0};
        for (int i = 0; i < 5; ++i) {
            pw.polygonpunkte_x[i + 1] = px[i];
            pw.polygonpunkte_y[i + 1] = py[i];
        }
        pw.polygonpunktanzahl = 5;
        const int16_t stil = pw.aktueller_linienstil;
        pw.aktueller_linienstil = -1;
        model::polygon_hinzufuegen(0);
        pw.aktueller_linienstil = stil;
        model::undoschritt_setzen(pw.einfuegeposition, pw.undoschritt);
        model::undotausch_setzen(pw.einfuegeposition, 0);
        return pw.einfuegeposition;
    }
    static void nur_waehlen(int32_t p)
    {
        for (int32_t q = 1; q <= pw.objektanzahl; ++q) model::auswahlmarke_setzen(q, 0);
        pw.auswahl_vorhanden = 0;
        if (p > 0) {
            model::auswahlmarke_setzen(p, 1);
            pw.auswahl_vorhanden = 1;
        }
    }
};

} // namespace

// ---- Pen widths ----

TEST_F(Stildialoge, StiftbreitenUndNormstifteGeltenErstMitOk)
{
    bereit();
    files::dateiwerte.normstifte = 0;
    for (int n = 1; n <= 24; ++n) pw.stiftbreiten[size_t(n)] = 10000;
    pw.aktueller_stift = 3;
    fenster::panels().attribute->ComboBox9->setCurrentIndex(3);
    const auto vorher = pw.stiftbreiten;

    // Ticking "Normstifte" fills the first eight fields; Cancel keeps flag and widths.
    im_dialog<fenster::TStifte>([](fenster::TStifte& d) {
        EXPECT_EQ(d.windowTitle(), "Stiftbreiten");
        EXPECT_FALSE(d.CheckBox1->isChecked());
        d.CheckBox1->click();
        EXPECT_EQ(d.edit[1]->text(), platform::zahl_als_text(0.18));
        EXPECT_EQ(d.edit[8]->text(), platform::zahl_als_text(2.0));
        EXPECT_FALSE(d.edit[1]->isEnabled());
        EXPECT_TRUE(d.edit[9]->isEnabled());
        d.BitBtn3->click();
    });
    knopf("Zeichenstifte1");
    EXPECT_EQ(files::dateiwerte.normstifte, 0);
    EXPECT_EQ(pw.stiftbreiten, vorher);

    // OK stores the standard widths, a typed width and the flag, and the pen
    // lists show the new widths with the current pen still chosen.
    im_dialog<fenster::TStifte>([](fenster::TStifte& d) {
        d.CheckBox1->click();
        d.edit[9]->setText(platform::zahl_als_text(0.125));
        d.BitBtn2->click();
    });
    knopf("Zeichenstifte1");
    const int32_t norm[] = {1800, 2500, 3500, 5000, 7000, 10000, 14000, 20000};
    for (int n = 1; n <= 8; ++n) EXPECT_EQ(pw.stiftbreiten[size_t(n)], norm[n - 1]) << n;
    EXPECT_EQ(pw.stiftbreiten[9], 1250);
    EXPECT_EQ(files::dateiwerte.normstifte, 1);
    for (const char* name : {"ComboBox9", "ComboBox3", "ComboBox34"}) {
        auto* b = fenster->findChild<QComboBox*>(QLatin1String(name));
        ASSERT_NE(b, nullptr) << name;
        EXPECT_EQ(b->itemText(0), "Haarlinie") << name;
        EXPECT_EQ(b->itemText(9), "Stift 9   " + platform::zahl_als_text(0.125) + " mm") << name;
    }
    EXPECT_EQ(fenster::panels().attribute->ComboBox9->currentIndex(), 3);
    // The settings file holds them for the next start.
    std::array<int32_t, 25> breiten{};
    std::array<TColor, 25> farben{};
    uint8_t flag = 0;
    ASSERT_TRUE(files::ini_stifte_lesen(breiten, 24, flag, farben));
    EXPECT_EQ(breiten[9], 1250);
    EXPECT_EQ(flag, 1);

    // A key in a pen list with the right button held opens the dialog too;
    // a width that is no number keeps the dialog open and changes nothing.
    fenster::panelanschluesse().rechte_maustaste_gedrueckt = [] { return true; };
    bool gezeigt = false;
    im_dialog<fenster::TStifte>(
        [](fenster::TStifte& d) {
            d.edit[10]->setText(QStringLiteral("abc"));
            d.BitBtn2->click();
            EXPECT_TRUE(d.isVisible());
            d.BitBtn3->click();
        },
        &gezeigt);
    QKeyEvent taste(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QApplication::sendEvent(fenster::panels().attribute->ComboBox9, &taste);
    EXPECT_TRUE(gezeigt);
    EXPECT_EQ(pw.stiftbreiten[10], 10000);
}

// Delete in the pen dialog's fields stays in the field: the window's command
// that deletes the selection has no shortcut while the dialog is up, and
// gets "Entf" back however the dialog closes.
TEST_F(Stildialoge, EntfImStiftdialogLoeschtKeineElemente)
{
    bereit();
    const int32_t a = flaeche(100);
    auto waehlen = [&] {
        nur_waehlen(a);
        model::auswahl_auswerten();
        fenster->befehlszustand_aktualisieren();
    };
    QAction* loeschen = fenster->aktion(QStringLiteral("MarkiertenBereich1"));
    ASSERT_NE(loeschen, nullptr);
    EXPECT_EQ(loeschen->shortcut(), QKeySequence(Qt::Key_Delete));
    for (bool ok : {false, true}) {
        SCOPED_TRACE(ok ? "OK" : "Abbrechen");
        waehlen();
        bool gezeigt = false;
        im_dialog<fenster::TStifte>(
            [&](fenster::TStifte& d) {
                EXPECT_TRUE(loeschen->shortcut().isEmpty());
                // Offscreen no window is active unless told.
                QApplication::setActiveWindow(&d);
                d.edit[9]->setFocus();
                d.edit[9]->setText(QStringLiteral("1,25"));
                d.edit[9]->setCursorPosition(0);
                entf(d.edit[9]);
                EXPECT_EQ(d.edit[9]->text(), QStringLiteral(",25"));
                EXPECT_TRUE(model::objekt_aktuell(a));
                (ok ? d.BitBtn2 : d.BitBtn3)->click();
            },
            &gezeigt);
        knopf("Zeichenstifte1");
        EXPECT_TRUE(gezeigt);
        EXPECT_TRUE(model::objekt_aktuell(a));
        EXPECT_EQ(loeschen->shortcut(), QKeySequence(Qt::Key_Delete));
    }
    // Back in the window, Delete deletes the selection again.
    waehlen();
    QApplication::setActiveWindow(fenster.get());
    fenster->Zeichenflaeche()->setFocus();
    entf(fenster->Zeichenflaeche());
    EXPECT_FALSE(model::objekt_aktuell(a));
}

// "als &Standard" (hidden in the dialog) stores and writes the widths
// without closing; Cancel afterwards keeps what was stored.
TEST_F(Stildialoge, StiftdialogAlsStandardSpeichertOhneZuSchliessen)
{
    bereit();
    pw.stiftbreiten[12] = 10000;
    im_dialog<fenster::TStifte>([](fenster::TStifte& d) {
        d.edit[12]->setText(platform::zahl_als_text(0.7));
        d.Button1->click();
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(pw.stiftbreiten[12], 7000);
        d.BitBtn3->click();
    });
    knopf("Zeichenstifte1");
    EXPECT_EQ(pw.stiftbreiten[12], 7000);
    std::array<int32_t, 25> breiten{};
    std::array<TColor, 25> farben{};
    uint8_t flag = 0;
    ASSERT_TRUE(files::ini_stifte_lesen(breiten, 24, flag, farben));
    EXPECT_EQ(breiten[12], 7000);
}

// ---- Hatches ----

TEST(Schraffurdialog, StilListeUndVorschau)
{
    // Stored line style -> item of the style lists -> stored style byte.
    const std::tuple<int, int, int> faelle[] = {
        {1, 0, 0},    {31, 30, 30}, {41, 80, 40}, {42, 81, 41},
        {50, 10, 10}, // a help-line style from a file comes back as style 11
        {71, 31, 70}, {119, 79, 118}, {120, 82, 119},
    };
    for (auto [stil, index, byte] : faelle) {
        EXPECT_EQ(fenster::schraffurstil_index(stil), index) << stil;
        EXPECT_EQ(fenster::schraffurstil_byte(index), byte) << stil;
    }

    // One active line of 5 mm at angle 0: lines 25 pixels apart.
    render::TMBSchraffur s;
    s.richtungen[1].winkel = 0;
    s.richtungen[1].linien[1] = {1, 5.0, 0, 0};
    s.richtungen[2].winkel = 90;
    s.richtungen[2].linien[1] = {1, 5.0, 0, 0};
    for (int d = 3; d <= 6; ++d) s.richtungen[size_t(d)] = {};
    auto zeilen = [](const QImage& b) {
        std::vector<int> z;
        for (int y = 0; y < b.height(); ++y) {
            int schwarz = 0;
            for (int x = 0; x < b.width(); ++x) schwarz += qGray(b.pixel(x, y)) < 128;
            if (schwarz > b.width() * 9 / 10) z.push_back(y);
        }
        return z;
    };
    const QImage nur1 = fenster::schraffurvorschau(s, 200, 110, false, 1);
    // Counted from the top of the box; the last line stays half a period
    // above the far edge.
    EXPECT_EQ(zeilen(nur1), (std::vector<int>{25, 50, 75}));
    // Direction 2 alone shows no horizontal lines; combined, both show.
    EXPECT_TRUE(zeilen(fenster::schraffurvorschau(s, 200, 110, false, 2)).empty());
    EXPECT_EQ(zeilen(fenster::schraffurvorschau(s, 200, 110, true, 2)).size(), 3u);
}

TEST_F(Stildialoge, SchraffurErstellenBearbeitenUndUebernehmen)
{
    bereit();
    schraffur_anlegen(QStringLiteral("Beton"));
    schraffur_anlegen(QStringLiteral("Windows-Standard Kies"));

    im_dialog<fenster::Tschraffur_dlg>([this](fenster::Tschraffur_dlg& d) {
        EXPECT_EQ(d.windowTitle(), "Schraffuren");
        ASSERT_EQ(d.bezeichnung_combo->count(), 2);
        EXPECT_EQ(d.Edit1->text(), pw.schraffurkennzahl);
        // "Schraffur erstellen" while "Muster 3" is shown: the new hatch opens on "Muster 1".
        d.TabControl1->setCurrentIndex(2);
        im_dialog<fenster::Tschraffur_name>([](fenster::Tschraffur_name& n) {
            EXPECT_EQ(n.windowTitle(), "Neue Schraffur");
            n.schraffurname_neu->setText(QStringLiteral("Test/1.a"));
            n.ok_button->click();
        });
        d.speichern_button->click();
        EXPECT_EQ(d.bezeichnung_combo->currentText(), "Test-1_a");
        EXPECT_EQ(d.TabControl1->currentIndex(), 0);
        EXPECT_TRUE(d.neue_schraffur_offen);
        EXPECT_TRUE(QFile::exists(schraffurdatei("Test-1_a")));

        // Direction 1: angle 0, line 1 of 5 mm; distances are held to 0.1 .. 1000.
        d.richtung_combo->setEditText(QStringLiteral("0"));
        d.Linie[1]->setChecked(true);
        d.abstand[1]->setText(QStringLiteral("5"));
        d.abstand[2]->setText(QStringLiteral("2000"));
        d.abstand[3]->setText(QStringLiteral("0"));
        d.Linie1Click();
        const auto& r = d.aktuelle_schraffur.richtungen[1];
        EXPECT_EQ(r.linien[1].aktiv, 1);
        EXPECT_DOUBLE_EQ(r.linien[1].abstand, 5);
        EXPECT_DOUBLE_EQ(r.linien[2].abstand, 1000);
        EXPECT_DOUBLE_EQ(r.linien[3].abstand, 0.1);
        // An angle that is no whole number stores nothing.
        d.richtung_combo->setEditText(QStringLiteral("4x"));
        d.abstand[1]->setText(QStringLiteral("7"));
        d.Linie1Click();
        EXPECT_DOUBLE_EQ(r.linien[1].abstand, 5);
        d.richtung_combo->setEditText(QStringLiteral("200"));
        d.abstand[1]->setText(QStringLiteral("5"));
        d.Linie1Click();
        EXPECT_EQ(r.winkel, 200u);
        d.richtung_combo->setEditText(QStringLiteral("0"));
        d.Linie1Click();

        // The scale flag turns 5 mm into 500 in every direction and back.
        d.CheckBox1->click();
        EXPECT_EQ(d.aktuelle_schraffur.massstab, 1);
        EXPECT_DOUBLE_EQ(r.linien[1].abstand, 500);
        EXPECT_DOUBLE_EQ(d.aktuelle_schraffur.richtungen[4].linien[5].abstand, 500);
        EXPECT_EQ(d.vorschau_group->title(), " Vorschau (1:100) ");
        d.CheckBox1->click();
        EXPECT_DOUBLE_EQ(r.linien[1].abstand, 5);
        EXPECT_EQ(d.vorschau_group->title(), " Vorschau (1:1) ");

        // A name that exists already is refused; its file stays as it was.
        const QByteArray beton = inhalt(schraffurdatei("Beton"));
        im_dialog<fenster::Tschraffur_name>([](fenster::Tschraffur_name& n) {
            n.schraffurname_neu->setText(QStringLiteral("Beton"));
            n.ok_button->click();
        });
        d.Button1->click();
        EXPECT_EQ(d.bezeichnung_combo->currentText(), "Test-1_a");
        EXPECT_EQ(inhalt(schraffurdatei("Beton")), beton);
        d.ok_button->click();
    });
    knopf("Schraffur1");
    EXPECT_TRUE(meldung_enthaelt(QStringLiteral("kein gültiger ganzzahliger Wert")));
    EXPECT_TRUE(meldung_enthaelt(QStringLiteral("gibt es bereits")));
    render::TMBSchraffur gelesen;
    ASSERT_TRUE(gelesen.laden(eigene("Test-1_a")));
    EXPECT_EQ(gelesen.richtungen[1].winkel, 0u);
    EXPECT_EQ(gelesen.richtungen[1].linien[1].aktiv, 1);
    EXPECT_DOUBLE_EQ(gelesen.richtungen[1].linien[1].abstand, 5);
    EXPECT_EQ(gelesen.massstab, 0);
    // The hatch chosen by OK is the one new areas get, and the fill list shows it.
    EXPECT_EQ(model::anschluesse().schraffur_holen(), eigene("Test-1_a"));
    auto* liste = fenster::fuellungslisten().schraffurlistbox;
    EXPECT_EQ(liste->count(), 3);

    // A hatch created and then cancelled is offered for deletion (Yes).
    im_dialog<fenster::Tschraffur_dlg>([this](fenster::Tschraffur_dlg& d) {
        im_dialog<fenster::Tschraffur_name>([](fenster::Tschraffur_name& n) {
            n.schraffurname_neu->setText(QStringLiteral("Weg"));
            n.ok_button->click();
        });
        d.speichern_button->click();
        d.abbrechen_button->click();
    });
    knopf("Schraffur1");
    EXPECT_FALSE(QFile::exists(schraffurdatei("Weg")));
    EXPECT_TRUE(QFile::exists(schraffurdatei("Test-1_a")));
}

// The fill panel builds its lists on first show: a double click on the hatch
// list shows the hatch dialog all the same.
TEST_F(Stildialoge, DoppelklickInDerSpaeterGebautenSchraffurlisteZeigtDenDialog)
{
    bereit();
    schraffur_anlegen(QStringLiteral("Ziegel"));
    ASSERT_EQ(fenster->findChild<QListWidget*>(QStringLiteral("schraffurlistbox")), nullptr);
    auto* opt = fenster::panels().optionen;
    opt->ComboBox1->setCurrentIndex(1); // hatched
    emit opt->ComboBox1->activated(1);
    QListWidget* liste = fenster::fuellungslisten().schraffurlistbox;
    ASSERT_TRUE(liste && liste->isVisible());
    ASSERT_GE(liste->count(), 1);
    bool gezeigt = false;
    im_dialog<fenster::Tschraffur_dlg>([](fenster::Tschraffur_dlg& d) { d.abbrechen_button->click(); }, &gezeigt);
    emit liste->itemDoubleClicked(liste->item(0));
    EXPECT_TRUE(gezeigt);
}

// The hatch definitions shipped with the program reach the user's own hatch
// folder at the first start: the fill list shows and draws each of them, and
// a hatch saved from the dialog lands there, never beside the program.
TEST_F(Stildialoge, MitgelieferteSchraffurenImBenutzerordner)
{
    const QDir mitgeliefert(QStringLiteral(DRALMIN_TESTDATA "/../../src/app/Schraffuren"));
    const QStringList dateien = mitgeliefert.entryList({QStringLiteral("*.DSC")}, QDir::Files, QDir::Name);
    ASSERT_GE(dateien.size(), 5);
    ASSERT_TRUE(QDir().mkpath(pfad(QStringLiteral("Schraffuren"))));
    for (const QString& d : dateien)
        ASSERT_TRUE(QFile::copy(mitgeliefert.filePath(d), pfad(QStringLiteral("Schraffuren/")) + d));
    QTemporaryDir daten;
    platform::datenordner_ersetzen(daten.path());

    bereit();
    EXPECT_EQ(pw.schraffurordner, daten.path() + QStringLiteral("/Schraffuren/"));
    EXPECT_EQ(pw.standardschraffurordner, pw.schraffurordner);

    auto* opt = fenster::panels().optionen;
    opt->ComboBox1->setCurrentIndex(1); // hatched
    emit opt->ComboBox1->activated(1);
    QApplication::processEvents();
    QListWidget* liste = fenster::fuellungslisten().schraffurlistbox;
    ASSERT_TRUE(liste->isVisible());
    QStringList gezeigt;
    for (int i = 0; i < liste->count(); ++i) gezeigt << liste->item(i)->data(Qt::UserRole).toString();
    QStringList erwartet;
    for (const QString& d : dateien) erwartet << QFileInfo(d).completeBaseName();
    std::sort(erwartet.begin(), erwartet.end(),
              [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    EXPECT_EQ(gezeigt, erwartet);
    for (const QString& n : gezeigt) {
        SCOPED_TRACE(n.toStdString());
        render::TMBSchraffur s;
        QString fehler;
        ASSERT_TRUE(s.laden(eigene(n), &fehler)) << fehler.toStdString();
        const QImage bild = fenster::schraffurbild(eigene(n), 96, 60);
        int dunkel = 0;
        for (int y = 2; y < 58; ++y)
            for (int x = 2; x < 94; ++x) dunkel += qGray(bild.pixel(x, y)) < 128;
        EXPECT_GT(dunkel, 20) << "the picture shows the hatch's lines";
    }

    im_dialog<fenster::Tschraffur_dlg>([this](fenster::Tschraffur_dlg& d) {
        im_dialog<fenster::Tschraffur_name>([](fenster::Tschraffur_name& n) {
            n.schraffurname_neu->setText(QStringLiteral("Kies"));
            n.ok_button->click();
        });
        d.speichern_button->click();
        d.ok_button->click();
    });
    knopf("Schraffur1");
    EXPECT_TRUE(QFile::exists(daten.path() + QStringLiteral("/Schraffuren/") + eigene("Kies") + ".DSC"));
    const QStringList beim_programm = QDir(pfad(QStringLiteral("Schraffuren"))).entryList(QDir::Files);
    EXPECT_EQ(beim_programm, dateien) << "nothing is written beside the program";
    EXPECT_TRUE(QDir(pfad(QString())).entryList({QStringLiteral("*.DSC")}, QDir::Files).isEmpty());
}

TEST_F(Stildialoge, StandardschraffurenSindNachIhremNamenGeschuetzt)
{
    bereit();
    // Seven hatches: the standard one is not among the first six of the list.
    for (const char* n : {"A1", "A2", "A3", "A4", "A5", "A6", "Windows-Standard Kies"})
        schraffur_anlegen(QString::fromLatin1(n));
    auto* d = fenster::schraffurdialog();
    ASSERT_NE(d, nullptr);
    im_dialog<fenster::Tschraffur_dlg>([this](fenster::Tschraffur_dlg& d) {
        ASSERT_EQ(d.bezeichnung_combo->count(), 7);
        auto waehlen = [&d](const QString& name) {
            d.bezeichnung_combo->setCurrentIndex(d.bezeichnung_combo->findText(name));
            d.bezeichnung_comboClick();
        };
        waehlen(QStringLiteral("Windows-Standard Kies"));
        EXPECT_FALSE(d.Linie[1]->isEnabled());
        d.loeschen_button->click();
        EXPECT_EQ(meldungen_mit(QStringLiteral("Standard-Schraffuren können nicht gelöscht werden")), 1);
        EXPECT_TRUE(QFile::exists(schraffurdatei("Windows-Standard Kies")));
        // A hatch at the top of the list is no standard hatch.
        waehlen(QStringLiteral("A1"));
        EXPECT_TRUE(d.Linie[1]->isEnabled());

        // A hatch created just now does not unlock another one.
        im_dialog<fenster::Tschraffur_name>([](fenster::Tschraffur_name& n) {
            n.schraffurname_neu->setText(QStringLiteral("Neu"));
            n.ok_button->click();
        });
        d.speichern_button->click();
        ASSERT_TRUE(d.neue_schraffur_offen);
        waehlen(QStringLiteral("Windows-Standard Kies"));
        d.loeschen_button->click();
        EXPECT_TRUE(QFile::exists(schraffurdatei("Windows-Standard Kies")));
        // Deleting an own hatch after the question removes its file; the
        // list then shows its first entry, not the deleted one's neighbour.
        waehlen(QStringLiteral("A6"));
        antworten = {platform::Antwort::nein};
        d.loeschen_button->click();
        EXPECT_TRUE(QFile::exists(schraffurdatei("A6")));
        d.loeschen_button->click();
        EXPECT_FALSE(QFile::exists(schraffurdatei("A6")));
        EXPECT_EQ(d.bezeichnung_combo->currentIndex(), 0);
        EXPECT_EQ(d.bezeichnung_combo->currentText(), "A1");
        EXPECT_EQ(d.aktuelle_schraffur.name, eigene("A1"));
        EXPECT_TRUE(d.Linie[1]->isEnabled());
        d.ok_button->click();
    });
    knopf("Schraffur1");
    EXPECT_TRUE(QFile::exists(schraffurdatei("Neu")));
    EXPECT_EQ(meldungen_mit(QStringLiteral("Standard-Schraffuren können nicht gelöscht werden")), 2);

    // The code field: "Ändern" only for eight characters; a code that is no
    // eight digits never reaches the files.
    d->Button2Click();
    EXPECT_FALSE(d->Edit1->isReadOnly());
    for (auto [text, frei] : {std::pair{"1234567", false}, {"123456789", false}, {"abcdefgh", true}}) {
        d->Edit1->setText(QString::fromLatin1(text));
        EXPECT_EQ(d->Button2->isEnabled(), frei) << text;
    }
    const QString code = pw.schraffurkennzahl;
    d->Button2Click();
    EXPECT_EQ(pw.schraffurkennzahl, code);
    EXPECT_TRUE(QFile::exists(schraffurdatei("A1")));
}

// A hatch file too short to hold a hatch is no entry of the hatch lists; it
// stays where it is.
TEST_F(Stildialoge, ZuKurzeSchraffurdateienFehlenInDenListen)
{
    bereit();
    schraffur_anlegen(QStringLiteral("Beton"));
    const std::pair<const char*, int> kurze[] = {{"Leer", 0}, {"Neun", 9}};
    for (auto [name, laenge] : kurze) {
        QFile f(schraffurdatei(QString::fromLatin1(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(laenge, 'x'));
    }
    im_dialog<fenster::Tschraffur_dlg>([](fenster::Tschraffur_dlg& d) {
        EXPECT_EQ(d.bezeichnung_combo->count(), 1);
        EXPECT_EQ(d.bezeichnung_combo->itemText(0), "Beton");
        d.ok_button->click();
    });
    knopf("Schraffur1");
    auto* liste = fenster::fuellungslisten().schraffurlistbox;
    ASSERT_NE(liste, nullptr);
    ASSERT_EQ(liste->count(), 1);
    for (auto [name, laenge] : kurze) EXPECT_EQ(QFileInfo(schraffurdatei(QString::fromLatin1(name))).size(), laenge);
}

// A standard name protects a hatch from deletion only once it is confirmed:
// made under such a name it is written at once, its edits reach its file on
// "&OK", and "Abbrechen" offers to delete it again.
TEST_F(Stildialoge, NeueSchraffurMitStandardnamenWirdAngelegt)
{
    bereit();
    schraffur_anlegen(QStringLiteral("Beton"));
    const QString name = QStringLiteral("Windows-Standard X");
    const QString frage = QStringLiteral("Soll die aktuelle Schraffur wirklich gelöscht werden?");
    auto erstellen = [this, name](fenster::Tschraffur_dlg& d) {
        im_dialog<fenster::Tschraffur_name>([name](fenster::Tschraffur_name& n) {
            n.schraffurname_neu->setText(name);
            n.ok_button->click();
        });
        d.speichern_button->click();
        EXPECT_EQ(d.bezeichnung_combo->currentText(), name);
        EXPECT_TRUE(d.neue_schraffur_offen);
        EXPECT_TRUE(QFile::exists(schraffurdatei(name)));
        EXPECT_TRUE(d.Linie[1]->isEnabled());
    };

    im_dialog<fenster::Tschraffur_dlg>([&](fenster::Tschraffur_dlg& d) {
        erstellen(d);
        d.abbrechen_button->click();
    });
    knopf("Schraffur1");
    EXPECT_EQ(meldungen_mit(frage), 1);
    EXPECT_FALSE(QFile::exists(schraffurdatei(name)));

    QByteArray erstellt;
    im_dialog<fenster::Tschraffur_dlg>([&](fenster::Tschraffur_dlg& d) {
        erstellen(d);
        erstellt = inhalt(schraffurdatei(name));
        d.richtung_combo->setEditText(QStringLiteral("0"));
        d.Linie[1]->setChecked(true);
        d.abstand[1]->setText(QStringLiteral("7"));
        d.Linie1Click();
        d.ok_button->click();
    });
    knopf("Schraffur1");
    const QByteArray bestaetigt = inhalt(schraffurdatei(name));
    EXPECT_FALSE(bestaetigt.isEmpty());
    EXPECT_NE(bestaetigt, erstellt) << "the edit made before OK is in the file";
    EXPECT_EQ(meldungen_mit(frage), 1);

    // Confirmed, it is a standard hatch like the others.
    im_dialog<fenster::Tschraffur_dlg>([&](fenster::Tschraffur_dlg& d) {
        d.bezeichnung_combo->setCurrentIndex(d.bezeichnung_combo->findText(name));
        d.bezeichnung_comboClick();
        EXPECT_FALSE(d.Linie[1]->isEnabled());
        d.loeschen_button->click();
        d.abbrechen_button->click();
    });
    knopf("Schraffur1");
    EXPECT_EQ(meldungen_mit(QStringLiteral("Standard-Schraffuren können nicht gelöscht werden")), 1);
    EXPECT_TRUE(QFile::exists(schraffurdatei(name)));
}

// The selected hatched areas take the dialog's hatch on "&OK" only; areas
// without a hatch stay plain.
TEST_F(Stildialoge, SchraffurDerAuswahlWechseltNurMitOk)
{
    bereit();
    schraffur_anlegen(QStringLiteral("Beton"));
    schraffur_anlegen(QStringLiteral("Ziegel"));
    const int32_t schraffiert = flaeche(0), schlicht = flaeche(20);
    model::schraffurblock(schraffiert)->schraffurname = eigene(QStringLiteral("Beton"));
    for (int32_t p : {schraffiert, schlicht}) model::auswahlmarke_setzen(p, 1);
    pw.auswahl_vorhanden = 1;
    auto ziegel = [](fenster::Tschraffur_dlg& d) {
        d.bezeichnung_combo->setCurrentIndex(d.bezeichnung_combo->findText(QStringLiteral("Ziegel")));
        d.bezeichnung_comboClick();
    };
    im_dialog<fenster::Tschraffur_dlg>([&](fenster::Tschraffur_dlg& d) {
        ziegel(d);
        d.abbrechen_button->click();
    });
    knopf("Schraffur1");
    EXPECT_EQ(model::schraffurblock(schraffiert)->schraffurname, eigene(QStringLiteral("Beton")));
    EXPECT_EQ(model::anschluesse().schraffur_holen(), eigene(QStringLiteral("Beton")));

    im_dialog<fenster::Tschraffur_dlg>([&](fenster::Tschraffur_dlg& d) {
        // Showing again starts from the default hatch, not the one left last time.
        EXPECT_EQ(d.bezeichnung_combo->currentText(), "Beton");
        ziegel(d);
        d.ok_button->click();
    });
    knopf("Schraffur1");
    EXPECT_EQ(model::schraffurblock(schraffiert)->schraffurname, eigene(QStringLiteral("Ziegel")));
    EXPECT_TRUE(model::schraffurblock(schlicht)->schraffurname.isEmpty());
    EXPECT_EQ(model::anschluesse().schraffur_holen(), eigene(QStringLiteral("Ziegel")));
    EXPECT_EQ(fenster::fuellungslisten().schraffurlistbox->currentRow(), 1);
}

TEST_F(Stildialoge, FehlendeSchraffurenWerdenOhneCodeGelistet)
{
    bereit();
    platform::oberflaeche().fehlende_schraffuren_zeigen(QStringLiteral("Es fehlen 2 Schraffurdefinitionen:"),
                                                       {QStringLiteral("Kies()87654321"), QStringLiteral("Sand")});
    auto* f = fenster->findChild<fenster::Tschraffurfehler*>();
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->isVisible());
    ASSERT_EQ(f->ListBox1->count(), 2);
    EXPECT_EQ(f->ListBox1->item(0)->text(), "Kies");
    EXPECT_EQ(f->ListBox1->item(1)->text(), "Sand");
    f->close();
}

// ---- User line patterns ----

TEST_F(Stildialoge, EigeneLinienstileWirkenSofortUndAbbrechenNimmtSieZurueck)
{
    bereit();
    knopf("EigeneLinienstile1");
    auto* l = fenster->findChild<fenster::Tlinien_form*>();
    ASSERT_NE(l, nullptr);
    ASSERT_TRUE(l->isVisible());
    EXPECT_FALSE(l->isModal());
    const auto zeile_vorher = pw.strichmuster_laengen[12];

    // Simple pattern 1: 5 mm drawn, 2.5 gap, 1 drawn, 2.5 gap.
    l->PageControl1->setCurrentIndex(0);
    const char* laengen[] = {"5", "2,5", "1", "2,5", "0", "0", "0", "0", "0", "0", "0", "0"};
    for (int j = 1; j <= 12; ++j) l->abstand[size_t(j)]->setText(QString::fromLatin1(laengen[j - 1]));
    emit l->abstand[4]->verlassen();
    EXPECT_DOUBLE_EQ(pw.strichmuster_perioden[12].laenge, 11);
    EXPECT_DOUBLE_EQ(pw.strichmuster_perioden[12].anzahl, 12);
    // Closing by the title bar undoes it.
    l->close();
    EXPECT_EQ(pw.strichmuster_laengen[12], zeile_vorher);

    // Again, now kept with OK, and renamed.
    knopf("EigeneLinienstile1");
    for (int j = 1; j <= 12; ++j) l->abstand[size_t(j)]->setText(QString::fromLatin1(laengen[j - 1]));
    emit l->abstand[1]->verlassen();
    auto* namensdialog = l->namensdialog;
    bool umbenannt = false;
    im_dialog<fenster::Tschraffur_name>(
        [](fenster::Tschraffur_name& n) {
            EXPECT_EQ(n.windowTitle(), "Linienstil-Namen ändern");
            EXPECT_EQ(n.schraffurname_neu->text(), "Einfaches Muster 1");
            n.schraffurname_neu->setText(QStringLiteral("Strich/Punkt"));
            n.ok_button->click();
        },
        &umbenannt);
    l->Button5->click();
    EXPECT_TRUE(umbenannt);
    EXPECT_EQ(namensdialog->windowTitle(), "Neue Schraffur");
    EXPECT_EQ(files::dateiwerte.linienstilnamen[21], "Strich/Punkt");
    EXPECT_EQ(l->ComboBox1->itemText(0), "Strich/Punkt");

    // Complex pattern 1, section 1: short line, then a square drops it.
    l->PageControl1->setCurrentIndex(1);
    l->namen->setCurrentIndex(0);
    l->haken[1][2]->click();
    EXPECT_EQ(pw.komplexmuster_abschnitte[1][1], 3);
    EXPECT_FALSE(l->haken[1][1]->isEnabled());
    l->haken[1][7]->click();
    EXPECT_EQ(pw.komplexmuster_abschnitte[1][1], 32);
    EXPECT_FALSE(l->haken[1][2]->isEnabled());
    EXPECT_TRUE(l->haken[1][10]->isEnabled());
    l->ok_button->click();
    EXPECT_FALSE(l->isVisible());
    EXPECT_DOUBLE_EQ(pw.strichmuster_perioden[12].laenge, 11);
    EXPECT_EQ(pw.komplexmuster_abschnitte[1][1], 32);

    // The line tools offer the pattern by its name and draw it: 8 pixels
    // to the millimetre, so 40 drawn, 20 left out, 8 drawn.
    auto* stile = fenster::panels().attribute->ComboBox6;
    EXPECT_EQ(stile->itemText(31), "Strich/Punkt");
    stile->setCurrentIndex(31);
    fenster::panels().attribute->ComboBox6Change(stile);
    EXPECT_EQ(pw.aktueller_linienstil, 71);
    const QImage bild = fenster::linienstilbild(71, 200, 20, 1);
    auto dunkel = [&bild](int x) { return qGray(bild.pixel(x, 10)) < 128; };
    EXPECT_TRUE(dunkel(20));
    EXPECT_FALSE(dunkel(50));
    EXPECT_TRUE(dunkel(64));
    EXPECT_FALSE(dunkel(78));

    // Saved and loaded again it is the same pattern.
    const QString datei = pfad(QStringLiteral("eigene.dlm"));
    fenster::panelanschluesse().datei_speichern = [&](const QString& titel, const QString&, const QString&) {
        EXPECT_EQ(titel, "Linienmuster speichern");
        return datei;
    };
    fenster::panelanschluesse().datei_oeffnen = [&](const QString& titel, const QString&, const QString&) {
        EXPECT_EQ(titel, "Linienmuster laden");
        return datei;
    };
    knopf("EigeneLinienstile1");
    l->Button4->click();
    ASSERT_TRUE(QFile::exists(datei));
    l->PageControl1->setCurrentIndex(0);
    l->abstand[1]->setText(QStringLiteral("9"));
    emit l->abstand[1]->verlassen();
    EXPECT_DOUBLE_EQ(pw.strichmuster_laengen[12][1], 9);
    l->Button1->click();
    EXPECT_DOUBLE_EQ(pw.strichmuster_laengen[12][1], 5);
    EXPECT_EQ(l->ComboBox1->itemText(0), "Strich/Punkt");
    l->Button2->click();
    EXPECT_DOUBLE_EQ(pw.strichmuster_laengen[12][1], 5);
}

// The fixed section length stepped by the field's arrows is the pattern's
// (the saved file keeps it), and each activation of the window starts what
// "A&bbrechen" takes back.
TEST_F(Stildialoge, AbschnittslaengeDerPfeileUndAbbrechenSeitDemAktivieren)
{
    bereit();
    knopf("EigeneLinienstile1");
    auto* l = fenster->findChild<fenster::Tlinien_form*>();
    ASSERT_TRUE(l && l->isVisible());
    QApplication::setActiveWindow(l);
    l->PageControl1->setCurrentIndex(1);
    l->namen->setCurrentIndex(2); // complex pattern 3
    klicken(l->RadioButton2);
    EXPECT_EQ(pw.komplexmuster_fest[3], 1);
    QToolButton* hoch = nullptr;
    for (auto* k : l->FSpinEdit1->findChildren<QToolButton*>())
        if (k->arrowType() == Qt::UpArrow) hoch = k;
    ASSERT_NE(hoch, nullptr);
    const float vorher = pw.komplexmuster_laenge[3];
    klicken(hoch);
    klicken(hoch);
    const float gestuft = pw.komplexmuster_laenge[3];
    EXPECT_FLOAT_EQ(gestuft, vorher + 2);
    EXPECT_FLOAT_EQ(l->FSpinEdit1->Value(), gestuft);

    // Saved: the file holds the stepped length (pattern 3's third line).
    const QString datei = pfad(QStringLiteral("laenge.dlm"));
    fenster::panelanschluesse().datei_speichern = [&](const QString&, const QString&, const QString&) { return datei; };
    l->Button4->click();
    const QList<QByteArray> zeilen = inhalt(datei).split('\n');
    ASSERT_GT(zeilen.size(), 33);
    const auto gespeichert = platform::zahl_aus_text(QString::fromLatin1(zeilen[33].trimmed()));
    ASSERT_TRUE(gespeichert);
    EXPECT_FLOAT_EQ(float(*gespeichert), gestuft);

    // The main window active, then this one again: what was done before
    // stays when "A&bbrechen" takes back what follows. The lists start
    // again from their first entry.
    QApplication::setActiveWindow(fenster.get());
    QApplication::setActiveWindow(l);
    EXPECT_EQ(l->namen->currentIndex(), 0);
    l->namen->setCurrentIndex(2);
    klicken(hoch);
    EXPECT_FLOAT_EQ(pw.komplexmuster_laenge[3], gestuft + 1);
    l->Button2->click();
    EXPECT_FALSE(l->isVisible());
    EXPECT_FLOAT_EQ(pw.komplexmuster_laenge[3], gestuft);
    EXPECT_EQ(pw.komplexmuster_fest[3], 1);
}

// The window chosen again from the menu while it is open shows the tables
// afresh: a drawing read meanwhile brought other patterns. Both lists are
// filled anew and start from their first entry, the check boxes and the
// lengths are those of pattern 1.
TEST_F(Stildialoge, EigeneLinienstileErneutGewaehltZeigenDieTabellenVomErstenEintrag)
{
    bereit();
    // A drawing that carries other patterns: simple pattern 1 "Strich 4-2",
    // complex pattern 1 a square in section 1.
    const QString datei = pfad(QStringLiteral("muster.drz"));
    {
        const auto namen = files::dateiwerte.linienstilnamen;
        const auto abschnitte = pw.komplexmuster_abschnitte;
        const auto laengen = pw.strichmuster_laengen;
        files::dateiwerte.linienstilnamen[21] = QStringLiteral("Strich 4-2");
        files::dateiwerte.linienstilnamen[1] = QStringLiteral("Quadrate");
        pw.komplexmuster_abschnitte[1][1] = 32;
        pw.strichmuster_laengen[12][1] = 4;
        ASSERT_TRUE(files::zeichnungsdatei_schreiben(datei));
        files::dateiwerte.linienstilnamen = namen;
        pw.komplexmuster_abschnitte = abschnitte;
        pw.strichmuster_laengen = laengen;
    }
    knopf("EigeneLinienstile1");
    auto* l = fenster->findChild<fenster::Tlinien_form*>();
    ASSERT_TRUE(l && l->isVisible());
    l->PageControl1->setCurrentIndex(1);
    l->namen->setCurrentIndex(2);
    l->ComboBox1->setCurrentIndex(3);
    ASSERT_NE(l->namen->itemText(0), "Quadrate");

    fenster::fensteranschluesse().oeffnendialog = [&](const QString&, const QString&, const QString&) { return datei; };
    knopf("ffnen1");
    ASSERT_EQ(files::dateiwerte.linienstilnamen[21], "Strich 4-2");
    ASSERT_TRUE(l->isVisible());
    knopf("EigeneLinienstile1");
    EXPECT_EQ(l->ComboBox1->itemText(0), "Strich 4-2");
    EXPECT_EQ(l->namen->itemText(0), "Quadrate");
    EXPECT_EQ(l->ComboBox1->currentIndex(), 0);
    EXPECT_EQ(l->namen->currentIndex(), 0);
    EXPECT_TRUE(l->haken[1][7]->isChecked()) << "the square of complex pattern 1";
    EXPECT_EQ(platform::zahl_lesen(l->abstand[1]->text()).value_or(-1), 4.0) << "the first length of simple pattern 1";
    l->Button2->click();
}

// ---- Textures ----

// The line-style lists draw each picture when they first show it: every
// entry's picture, in every state, is the one a picture drawn at once gives,
// and a changed pattern shows in the pictures after the refresh.
TEST_F(Stildialoge, LinienstillistenZeigenDieBilderIhrerMuster)
{
    bereit();
    const double zeichenzoom = pw.zeichenzoom;
    auto* a = fenster::panels().attribute;
    const QSize groesse(70, 14);
    auto vergleichen = [&](const QComboBox* b) {
        SCOPED_TRACE(b->objectName().toStdString());
        ASSERT_EQ(b->count(), fenster::stilanzahl);
        EXPECT_EQ(b->iconSize(), groesse);
        for (int i = 0; i < b->count(); ++i) {
            SCOPED_TRACE(i);
            // Freehand styles jitter at random: both drawn from one seed.
            const QIcon bild = b->itemIcon(i);
            platform::zufall_saat_setzen(7);
            bild.pixmap(groesse);
            platform::zufall_saat_setzen(7);
            const QIcon sofort(QPixmap::fromImage(fenster::linienstilbild(fenster::linienstil_aus_index(i), 70, 14)));
            ASSERT_FALSE(bild.isNull());
            for (QSize s : {groesse, QSize(35, 7), QSize(100, 30)}) {
                EXPECT_EQ(bild.actualSize(s), sofort.actualSize(s));
                for (QIcon::Mode art : {QIcon::Normal, QIcon::Disabled, QIcon::Selected})
                    EXPECT_EQ(bild.pixmap(s, art).toImage(), sofort.pixmap(s, art).toImage());
            }
            QImage gemalt(groesse, QImage::Format_RGB32), sofort_gemalt(groesse, QImage::Format_RGB32);
            for (auto [ziel, icon] : {std::pair{&gemalt, &bild}, {&sofort_gemalt, &sofort}}) {
                ziel->fill(Qt::gray);
                QPainter maler(ziel);
                icon->paint(&maler, QRect(QPoint(0, 0), groesse));
            }
            EXPECT_EQ(gemalt, sofort_gemalt);
        }
    };
    for (const QComboBox* b : {a->ComboBox6, a->ComboBox20, a->ComboBox7, a->ComboBox11}) vergleichen(b);
    // Drawing them leaves the view's values alone.
    EXPECT_EQ(pw.zeichenzoom, zeichenzoom);

    // Simple pattern 1 (index 31) changed: its picture follows the refresh.
    const QImage vorher = a->ComboBox6->itemIcon(31).pixmap(groesse).toImage();
    render::strichlaengen_setzen(1, {5, 2.5, 1, 2.5, 0, 0, 0, 0, 0, 0, 0, 0});
    platform::oberflaeche().linienstile_neu_zeichnen();
    EXPECT_NE(a->ComboBox6->itemIcon(31).pixmap(groesse).toImage(), vorher);
    vergleichen(a->ComboBox6);
}

// The dimension dialog's and the hatch dialog's line-style boxes are the
// main window's list: every entry with its name and its picture, so that a
// dimension can take a user pattern or style 121 and a hatch line's style
// shows what it draws.
TEST_F(Stildialoge, StillistenDerDialogeSindDieDesHauptfensters)
{
    bereit();
    schraffur_anlegen(QStringLiteral("Beton"));
    files::dateiwerte.linienstilnamen[1] = QStringLiteral("Mauerpunkte");
    platform::oberflaeche().linienstile_neu_zeichnen();
    const QComboBox* haupt = fenster::panels().attribute->ComboBox6;
    ASSERT_EQ(haupt->count(), fenster::stilanzahl);
    ASSERT_EQ(haupt->itemText(11), "Mauerpunkte");
    const QSize groesse(70, 14);
    auto wie_im_fenster = [&](const QComboBox* b) {
        SCOPED_TRACE(b->objectName().toStdString());
        ASSERT_EQ(b->count(), haupt->count());
        EXPECT_EQ(b->iconSize(), haupt->iconSize());
        for (int i = 0; i < b->count(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(b->itemText(i), haupt->itemText(i));
            ASSERT_FALSE(b->itemIcon(i).isNull());
            // Freehand styles jitter at random: two drawings of them differ.
            const int stil = fenster::linienstil_aus_index(i);
            if (stil == 10 || stil == 41 || stil == 42) continue;
            EXPECT_EQ(b->itemIcon(i).pixmap(groesse).toImage(), haupt->itemIcon(i).pixmap(groesse).toImage());
        }
    };

    // Dimensions: the last entry is style 121, entry 11 the first complex pattern.
    im_dialog<TVermassung>([&](TVermassung& d) {
        auto* stil = d.findChild<QComboBox*>(QStringLiteral("ComboBox6"));
        ASSERT_NE(stil, nullptr);
        wie_im_fenster(stil);
        // With the pictures the dialog still fits a 1280 x 800 window.
        EXPECT_LE(d.sizeHint().width(), 1280);
        EXPECT_LE(d.sizeHint().height(), 800);
        stil->setCurrentIndex(fenster::stilanzahl - 1);
        d.findChild<QPushButton*>(QStringLiteral("Button1"))->click();
    });
    knopf("Vermaung2");
    EXPECT_EQ(pw.bemassungseinstellungen.masslinienstil, 121);
    im_dialog<TVermassung>([&](TVermassung& d) {
        auto* stil = d.findChild<QComboBox*>(QStringLiteral("ComboBox6"));
        EXPECT_EQ(stil->currentText(), "Linienstil 121");
        stil->setCurrentIndex(11);
        d.findChild<QPushButton*>(QStringLiteral("Button1"))->click();
    });
    knopf("Vermaung2");
    EXPECT_EQ(pw.bemassungseinstellungen.masslinienstil, 12);

    // Hatches: the five line boxes, also after a pattern got a new name.
    im_dialog<fenster::Tschraffur_dlg>([&](fenster::Tschraffur_dlg& d) {
        for (int n = 1; n <= 5; ++n) wie_im_fenster(d.Art[size_t(n)]);
        EXPECT_LE(d.sizeHint().width(), 1280);
        EXPECT_LE(d.sizeHint().height(), 800);
        d.abbrechen_button->click();
    });
    knopf("Schraffur1");
    files::dateiwerte.linienstilnamen[21] = QStringLiteral("Strichpunkt");
    platform::oberflaeche().linienstile_neu_zeichnen();
    ASSERT_EQ(haupt->itemText(31), "Strichpunkt");
    im_dialog<fenster::Tschraffur_dlg>([&](fenster::Tschraffur_dlg& d) {
        wie_im_fenster(d.Art[1]);
        d.abbrechen_button->click();
    });
    knopf("Schraffur1");

    // The window's other line-style boxes: architecture, leader text and the
    // pointer bar's "Linienstil ändern". Each panel is built with its first tool.
    knopf("Toolbutton76");
    knopf_klicken("Toolbutton162");
    knopf("ToolButton199");
    knopf_klicken("Toolbutton158");
    for (const char* name : {"ComboBox18", "ComboBox30", "ComboBox13"}) {
        auto* box = fenster->findChild<QComboBox*>(QString::fromLatin1(name));
        ASSERT_NE(box, nullptr) << name;
        wie_im_fenster(box);
    }
}

// The texture dialog's folder button opens the folder browser "Ordner für
// Texturen auswählen", whose status line shows the path of the folder the
// selection is on.
TEST_F(Stildialoge, TexturordnerAusDemOrdnerbrowserMitDemPfadAlsStatus)
{
    ASSERT_TRUE(QDir().mkpath(pfad(QStringLiteral("Texturen"))));
    ASSERT_TRUE(QDir().mkpath(pfad(QStringLiteral("Stein"))));
    QImage muster(16, 16, QImage::Format_RGB32);
    muster.fill(Qt::gray);
    ASSERT_TRUE(muster.save(pfad(QStringLiteral("Stein/granit.png"))));
    bereit();
    nur_waehlen(flaeche(0));
    platform::oberflaeche().befehle_aktualisieren();
    const QString start = pw.texturordner;
    const QString stein = pfad(QStringLiteral("Stein"));
    bool gezeigt = false;
    im_dialog<fenster::TTexturendialog>([&](fenster::TTexturendialog& t) {
        im_dialog<QFileDialog>(
            [&](QFileDialog& d) {
                EXPECT_EQ(d.windowTitle(), "Ordner für Texturen auswählen");
                auto* status = d.findChild<QLabel*>(QStringLiteral("StatusText"));
                if (!status) {
                    ADD_FAILURE() << "no status line";
                    d.reject();
                    return;
                }
                EXPECT_TRUE(status->isVisible());
                EXPECT_EQ(QDir(status->text()), QDir(start));
                emit d.currentChanged(stein);
                EXPECT_EQ(status->text(), stein);
                datei_waehlen(d, stein);
            },
            &gezeigt);
        klicken(t.SpeedButton4);
        EXPECT_EQ(t.texturListBox->count(), 1);
        t.Button2->click();
    });
    knopf("Texturen1");
    EXPECT_TRUE(gezeigt);
    EXPECT_EQ(QDir(pw.texturordner), QDir(stein));
}

TEST_F(Stildialoge, TexturdialogGibtDenGewaehltenFlaechenDieTextur)
{
    ASSERT_TRUE(QDir().mkpath(pfad(QStringLiteral("Texturen"))));
    ASSERT_TRUE(QDir().mkpath(pfad(QStringLiteral("Leer"))));
    QImage muster(16, 16, QImage::Format_RGB32);
    muster.fill(Qt::red);
    ASSERT_TRUE(muster.save(pfad(QStringLiteral("Texturen/ziegel.png"))));
    ASSERT_TRUE(muster.save(pfad(QStringLiteral("Texturen/naturstein_grau1.png"))));
    bereit();
    ASSERT_EQ(pw.texturbibliothek.size(), 2u);
    const QString texturen = pw.texturordner;
    const int32_t a = flaeche(0), b = flaeche(20);
    auto* d = fenster::texturdialog();
    ASSERT_NE(d, nullptr);
    d->ordner_waehlen = [this](const QString&) { return pfad(QStringLiteral("Leer")); };

    // Nothing selected: OK changes nothing.
    nur_waehlen(0);
    d->liste_fuellen();
    d->texturListBox->setCurrentRow(0);
    d->ok_klick();
    EXPECT_EQ(pw.texturanzahl, 0);

    // The same texture for two selections is listed once.
    for (int32_t p : {a, b}) {
        nur_waehlen(p);
        platform::oberflaeche().befehle_aktualisieren();
        im_dialog<fenster::TTexturendialog>([](fenster::TTexturendialog& d) {
            EXPECT_EQ(d.windowTitle(), "Texturen");
            ASSERT_EQ(d.texturListBox->count(), 2);
            EXPECT_EQ(d.texturListBox->item(0)->text(), "naturs..grau1");
            EXPECT_TRUE(d.SpinEdit2->text().isEmpty());
            d.texturListBox->setCurrentRow(1);
            d.CheckBox1->setChecked(true);
            d.Button1->click();
        });
        knopf("Texturen1");
    }
    EXPECT_EQ(pw.texturanzahl, 1);
    ASSERT_EQ(pw.bildtexturnamen.size(), 1u);
    EXPECT_EQ(pw.bildtexturnamen[0], "ZIEGEL.PNG");
    EXPECT_EQ(model::schraffurblock(a)->texturnummer, 1);
    EXPECT_EQ(model::schraffurblock(b)->texturnummer, 1);

    // Only a factor: the texture stays, the factor is 50 %.
    nur_waehlen(a);
    platform::oberflaeche().befehle_aktualisieren();
    im_dialog<fenster::TTexturendialog>([](fenster::TTexturendialog& d) {
        d.SpinEdit2->setText(QStringLiteral("50"));
        d.Button1->click();
    });
    knopf("Texturen1");
    EXPECT_EQ(model::schraffurblock(a)->texturnummer, 1);
    EXPECT_EQ(model::schraffurblock(a)->texturfaktor, 50);

    // Libraries: a right press keeps the folder shown; a left click lists it again.
    QMouseEvent rechts(QEvent::MouseButtonPress, QPointF(2, 2), d->SpeedButton37->mapToGlobal(QPointF(2, 2)),
                       Qt::RightButton, Qt::RightButton, Qt::NoModifier);
    QApplication::sendEvent(d->SpeedButton37, &rechts);
    EXPECT_EQ(files::dateiwerte.texturbibliotheksordner[2], texturen);
    d->SpeedButton4->click();
    EXPECT_EQ(d->texturListBox->count(), 0);
    EXPECT_TRUE(pw.texturbibliothek.empty());
    d->SpeedButton36->click(); // no folder kept: nothing happens
    EXPECT_EQ(d->texturListBox->count(), 0);
    d->SpeedButton37->click();
    EXPECT_EQ(pw.texturordner, texturen);
    EXPECT_EQ(d->texturListBox->count(), 2);
    EXPECT_EQ(fenster::fuellungslisten().texturliste->count(), 2);
}

// The texture dialog's remaining controls: a click on an entry shows its
// path after a blank and its picture at its own size; entering the empty
// factor field puts 100 into it; "A&bbrechen" changes nothing even with a
// texture and a factor chosen; "&Hilfe" opens topic 532.
TEST_F(Stildialoge, TexturdialogEintragFaktorfeldAbbrechenUndHilfe)
{
    ASSERT_TRUE(QDir().mkpath(pfad(QStringLiteral("Texturen"))));
    QImage muster(33, 17, QImage::Format_RGB32);
    muster.fill(Qt::blue);
    ASSERT_TRUE(muster.save(pfad(QStringLiteral("Texturen/kalksandstein_hell.png"))));
    bereit();
    const int32_t a = flaeche(0);
    nur_waehlen(a);
    platform::oberflaeche().befehle_aktualisieren();
    int hilfe = 0;
    platform::oberflaeche().hilfe_zeigen = [&hilfe](int thema) { hilfe = thema; };
    bool gezeigt = false;
    im_dialog<fenster::TTexturendialog>(
        [&](fenster::TTexturendialog& d) {
            ASSERT_EQ(d.texturListBox->count(), 1);
            // 18 characters: the first six, "..", the last five.
            EXPECT_EQ(d.texturListBox->item(0)->text(), "kalksa.._hell");
            const QRect r = d.texturListBox->visualItemRect(d.texturListBox->item(0));
            QWidget* v = d.texturListBox->viewport();
            QMouseEvent druck(QEvent::MouseButtonPress, r.center(), v->mapToGlobal(r.center()), Qt::LeftButton,
                              Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(v, &druck);
            QMouseEvent los(QEvent::MouseButtonRelease, r.center(), v->mapToGlobal(r.center()), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(v, &los);
            QApplication::processEvents();
            EXPECT_EQ(d.Panel1->text(), QLatin1Char(' ') + pw.texturbibliothek[0]);
            const QPixmap bild = d.Image1->pixmap();
            EXPECT_EQ(bild.size(), QSize(33, 17));
            EXPECT_TRUE(d.SpinEdit2->text().isEmpty());
            QFocusEvent rein(QEvent::FocusIn, Qt::TabFocusReason);
            QApplication::sendEvent(d.SpinEdit2, &rein);
            EXPECT_EQ(d.SpinEdit2->text(), "100");
            klicken(d.Button3);
            EXPECT_EQ(hilfe, 532);
            klicken(d.Button2);
        },
        &gezeigt);
    knopf("Texturen1");
    EXPECT_TRUE(gezeigt);
    EXPECT_EQ(pw.texturanzahl, 0);
    EXPECT_EQ(model::schraffurblock(a)->texturnummer, 0);
}

// The texture list lays its entries on a grid: five to a row, each a fifth
// of the list wide and 92 pixels high. In each the picture is stretched into
// a box of 70 pixels along its longer side, 6 pixels from the entry's
// corner; the caption begins 72 pixels below the box's top.
TEST_F(Stildialoge, TexturlisteZeigtBildUndBeschriftungImRaster)
{
    ASSERT_TRUE(QDir().mkpath(pfad(QStringLiteral("Texturen"))));
    struct Tbild {
        const char* name;
        QSize groesse, box;
    };
    const Tbild bilder[] = {{"a_quadrat", {16, 16}, {70, 70}}, {"b_breit", {40, 20}, {70, 35}},
                            {"c_hoch", {20, 40}, {35, 70}},    {"d_hoch", {10, 50}, {14, 70}},
                            {"e_breit", {64, 16}, {70, 17}},   {"f_quadrat", {8, 8}, {70, 70}}};
    for (const Tbild& b : bilder) {
        QImage bild(b.groesse, QImage::Format_RGB32);
        bild.fill(Qt::red);
        ASSERT_TRUE(bild.save(pfad(QStringLiteral("Texturen/%1.png").arg(QLatin1String(b.name)))));
    }
    bereit();
    // An area selected, for which the user looks for a texture.
    nur_waehlen(flaeche(0));
    platform::oberflaeche().befehle_aktualisieren();
    bool gezeigt = false;
    im_dialog<fenster::TTexturendialog>(
        [&](fenster::TTexturendialog& d) {
            QListWidget* liste = d.texturListBox;
            ASSERT_EQ(liste->count(), 6);
            QApplication::processEvents();
            QWidget* v = liste->viewport();
            const QImage bild = v->grab().toImage();
            const int spalte = liste->gridSize().width();
            EXPECT_NEAR(spalte, v->width() / 5.0, 1.0) << "a fifth of the list";
            const QColor text = liste->palette().color(QPalette::ButtonText);
            for (const Tbild& b : bilder) {
                SCOPED_TRACE(b.name);
                const auto treffer = liste->findItems(fenster::texturbeschriftung(QLatin1String(b.name)), Qt::MatchExactly);
                ASSERT_EQ(treffer.size(), 1);
                const int i = liste->row(treffer[0]);
                const QRect r = liste->visualItemRect(treffer[0]);
                EXPECT_EQ(r, QRect(i % 5 * spalte, i / 5 * 92, spalte, 92));
                // The red picture and the caption's letters within the entry.
                QRect rot, schrift;
                for (int y = r.top(); y <= r.bottom(); ++y)
                    for (int x = r.left(); x <= r.right(); ++x) {
                        const QRgb p = bild.pixel(x, y);
                        if (p == qRgb(255, 0, 0)) rot |= QRect(x, y, 1, 1);
                        else if (qAbs(qGray(p) - text.lightness()) < 60) schrift |= QRect(x, y, 1, 1);
                    }
                EXPECT_EQ(rot, QRect(r.topLeft() + QPoint(6, 6), b.box));
                ASSERT_FALSE(schrift.isEmpty()) << "a caption";
                EXPECT_GE(schrift.top(), r.top() + 6 + 72);
                EXPECT_GE(schrift.left(), r.left() + 6);
            }
            klicken(d.Button2);
        },
        &gezeigt);
    knopf("Texturen1");
    EXPECT_TRUE(gezeigt);
}

TEST(Texturleiste, DrehungUndFaktorAusDemEingegebenenText)
{
    const std::pair<const char*, int> drehung[] = {{"100", 90},  {"135", 180}, {"225", 180}, {"45", 0},
                                                   {"-135", -180}, {"400", 270}, {"abc", -270}, {"", -270}};
    for (auto [text, grad] : drehung) EXPECT_EQ(fenster::texturwinkel_aus_text(text), grad) << text;
    const std::pair<const char*, int> faktor[] = {{"50", 50}, {"0", 1}, {"300", 250}, {"x", 1}, {"", 1}, {"99,6", 100}};
    for (auto [text, prozent] : faktor) EXPECT_EQ(fenster::texturfaktor_aus_text(text), prozent) << text;
}

TEST_F(Stildialoge, TexturleisteMitFaktorDrehungUndBibliotheken)
{
    for (const char* o : {"Texturen", "Andere"}) ASSERT_TRUE(QDir().mkpath(pfad(QString::fromLatin1(o))));
    QImage muster(16, 16, QImage::Format_RGB32);
    muster.fill(Qt::blue);
    ASSERT_TRUE(muster.save(pfad(QStringLiteral("Texturen/a.png"))));
    ASSERT_TRUE(muster.save(pfad(QStringLiteral("Andere/b.png"))));
    ASSERT_TRUE(muster.save(pfad(QStringLiteral("Andere/c.png"))));
    bereit();
    const QString texturen = pw.texturordner;
    auto* opt = fenster::panels().optionen;
    opt->ComboBox1->setCurrentIndex(2);
    emit opt->ComboBox1->activated(2);
    QApplication::processEvents();
    QToolBar* leiste = fenster::fuellungslisten().leiste;
    auto* bedienung = leiste->findChild<QWidget*>(QStringLiteral("Texturbedienung"));
    ASSERT_NE(bedienung, nullptr);
    EXPECT_TRUE(bedienung->isVisible());

    auto* winkel = bedienung->findChild<QLineEdit*>(QStringLiteral("FSpinEdit18"));
    winkel->setText(QStringLiteral("100"));
    emit winkel->textEdited(winkel->text());
    emit winkel->editingFinished();
    EXPECT_EQ(tools::werkzeugwerte.texturdrehung, 90);
    EXPECT_EQ(winkel->text(), "90");
    auto* faktor = bedienung->findChild<QLineEdit*>(QStringLiteral("SpinEdit2"));
    faktor->setText(QStringLiteral("50"));
    emit faktor->textEdited(faktor->text());
    EXPECT_EQ(tools::werkzeugwerte.texturfaktor, 50);

    // Keep the folder in library 4, list another folder, then go back by it.
    auto* vierte = bedienung->findChild<QToolButton*>(QStringLiteral("SpeedButton67"));
    QMouseEvent rechts(QEvent::MouseButtonPress, QPointF(2, 2), vierte->mapToGlobal(QPointF(2, 2)), Qt::RightButton,
                       Qt::RightButton, Qt::NoModifier);
    QApplication::sendEvent(vierte, &rechts);
    EXPECT_EQ(files::dateiwerte.texturbibliotheksordner[4], texturen);
    EXPECT_EQ(vierte->toolTip(), texturen);
    fenster::panelanschluesse().datei_oeffnen = [this](const QString&, const QString&, const QString&) {
        return pfad(QStringLiteral("Andere/b.png"));
    };
    bedienung->findChild<QToolButton*>(QStringLiteral("SpeedButton4"))->click();
    EXPECT_EQ(fenster::fuellungslisten().texturliste->count(), 2);
    bedienung->findChild<QToolButton*>(QStringLiteral("SpeedButton68"))->click(); // empty: nothing
    EXPECT_EQ(fenster::fuellungslisten().texturliste->count(), 2);
    vierte->click();
    EXPECT_EQ(pw.texturordner, texturen);
    EXPECT_EQ(fenster::fuellungslisten().texturliste->count(), 1);
}

// ---- The other entries of "&Optionen" ----

TEST_F(Stildialoge, FreihandlinienOeffnetSeinenDialogMehrfachlinienIstGesperrt)
{
    bereit();
    bool gezeigt = false;
    im_dialog<tools::Tfreihand_form>([](tools::Tfreihand_form& d) { d.BitBtn2->click(); }, &gezeigt);
    knopf("Linienstilbearbeiten1");
    EXPECT_TRUE(gezeigt);
    // It has no action of its own: the user sees it disabled.
    EXPECT_FALSE(fenster->aktion(QStringLiteral("Mehrfachlinien1"))->isEnabled());
}

// ---- As a new user shapes a plan ----

// Pens, a hatch and a line pattern defined in their dialogs, a line and a
// hatched area drawn with them, a texture given to a third area; the drawing
// saved and read again keeps them. With DRALMIN_BILDER set the dialog and
// the plan are kept as pictures.
TEST_F(Stildialoge, PlanMitEigenenStilenUeberstehtSpeichernUndLaden)
{
    ASSERT_TRUE(QDir().mkpath(pfad(QStringLiteral("Texturen"))));
    QImage karo(16, 16, QImage::Format_RGB32);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) karo.setPixel(x, y, ((x / 4 + y / 4) % 2) ? qRgb(200, 60, 40) : qRgb(240, 220, 200));
    ASSERT_TRUE(karo.save(pfad(QStringLiteral("Texturen/Klinker.png"))));
    TFenster& f = bereit();
    const QString bilder = qEnvironmentVariable("DRALMIN_BILDER");
    auto klick = [this](int x, int y) {
        fenster->activateWindow();
        fenster::fensterwerte.eingabebereitschaft = 1;
        pw.fadenkreuz_ungueltig = 0;
        maus(QEvent::MouseMove, x - 1, y);
        maus(QEvent::MouseMove, x, y);
        maus(QEvent::MouseButtonPress, x, y);
        maus(QEvent::MouseButtonRelease, x, y);
    };

    // Pen 2 gets 0.7 mm.
    im_dialog<fenster::TStifte>([](fenster::TStifte& d) {
        d.edit[2]->setText(platform::zahl_als_text(0.7));
        d.BitBtn2->click();
    });
    knopf("Zeichenstifte1");
    EXPECT_EQ(pw.stiftbreiten[2], 7000);

    // A hatch "Diagonal": 45 degrees, a line every 3 mm.
    im_dialog<fenster::Tschraffur_dlg>([this, bilder](fenster::Tschraffur_dlg& d) {
        im_dialog<fenster::Tschraffur_name>([](fenster::Tschraffur_name& n) {
            n.schraffurname_neu->setText(QStringLiteral("Diagonal"));
            n.ok_button->click();
        });
        d.speichern_button->click();
        d.richtung_combo->setEditText(QStringLiteral("45"));
        d.Linie[1]->setChecked(true);
        d.abstand[1]->setText(QStringLiteral("3"));
        d.Linie1Click();
        if (!bilder.isEmpty()) d.grab().save(QDir(bilder).filePath(QStringLiteral("stildialoge.png")));
        d.ok_button->click();
    });
    knopf("Schraffur1");
    EXPECT_EQ(model::anschluesse().schraffur_holen(), eigene(QStringLiteral("Diagonal")));

    // Simple pattern 1: 4 mm drawn, 2 left out, 1 drawn, 2 left out.
    knopf("EigeneLinienstile1");
    auto* l = fenster->findChild<fenster::Tlinien_form*>();
    ASSERT_NE(l, nullptr);
    const char* laengen[] = {"4", "2", "1", "2", "0", "0", "0", "0", "0", "0", "0", "0"};
    for (int j = 1; j <= 12; ++j) l->abstand[size_t(j)]->setText(QString::fromLatin1(laengen[j - 1]));
    emit l->abstand[1]->verlassen();
    if (!bilder.isEmpty()) l->grab().save(QDir(bilder).filePath(QStringLiteral("linienstile.png")));
    l->ok_button->click();

    // A line in that pattern with pen 2.
    auto* at = fenster::panels().attribute;
    knopf("Toolbutton161");
    knopf("ToolButton119");
    at->ComboBox6->setCurrentIndex(31);
    at->ComboBox6Change(at->ComboBox6);
    at->ComboBox9->setCurrentIndex(2);
    at->ComboBox9Click();
    klick(150, 120);
    klick(600, 120);
    const int32_t linie = pw.einfuegeposition;
    ASSERT_NE(model::linie_datensatz(linie), nullptr);
    EXPECT_EQ(model::linie_datensatz(linie)->linienstil, 71);
    EXPECT_EQ(model::linie_datensatz(linie)->stift, 2);

    // A hatched area, then a plain one that gets the texture.
    at->ComboBox6->setCurrentIndex(0);
    at->ComboBox6Change(at->ComboBox6);
    knopf("Toolbutton160");
    knopf("ToolButton62");
    auto* opt = fenster::panels().optionen;
    std::vector<int32_t> flaechen;
    for (int modus : {1, 0}) {
        opt->ComboBox1->setCurrentIndex(modus);
        emit opt->ComboBox1->activated(modus);
        QApplication::processEvents();
        const int x = modus == 1 ? 150 : 360;
        klick(x, 200);
        klick(x + 180, 200);
        klick(x + 180, 380);
        klick(x, 380);
        maus(QEvent::MouseMove, x + 1, 381);
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(fenster->Zeichenflaeche(), &esc);
        flaechen.push_back(pw.einfuegeposition);
    }
    ASSERT_NE(model::schraffurblock(flaechen[0]), nullptr);
    EXPECT_EQ(model::schraffurblock(flaechen[0])->schraffurname, eigene(QStringLiteral("Diagonal")));
    nur_waehlen(flaechen[1]);
    platform::oberflaeche().befehle_aktualisieren();
    im_dialog<fenster::TTexturendialog>([](fenster::TTexturendialog& d) {
        d.texturListBox->setCurrentRow(0);
        d.CheckBox1->setChecked(true);
        d.Button1->click();
    });
    knopf("Texturen1");
    ASSERT_NE(model::schraffurblock(flaechen[1]), nullptr);
    EXPECT_EQ(model::schraffurblock(flaechen[1])->texturnummer, 1);
    nur_waehlen(0);
    maus(QEvent::MouseMove, 900, 650);
    f.Figurzeichnen();
    QApplication::processEvents();
    if (!bilder.isEmpty()) f.grab().save(QDir(bilder).filePath(QStringLiteral("stildialoge_plan.png")));

    // Saved, the patterns changed in memory, and read again.
    const QString datei = pfad(QStringLiteral("plan.drz"));
    ASSERT_TRUE(files::zeichnungsdatei_schreiben(datei));
    pw.strichmuster_laengen[12][1] = 9;
    files::dateiwerte.linienstilnamen[21] = QStringLiteral("anders");
    files::zeichnungsdatei_lesen(datei);
    EXPECT_EQ(pw.ladefehler, 0);
    EXPECT_DOUBLE_EQ(pw.strichmuster_laengen[12][1], 4);
    EXPECT_DOUBLE_EQ(pw.strichmuster_perioden[12].laenge, 9);
    EXPECT_EQ(files::dateiwerte.linienstilnamen[21], "Einfaches Muster 1");
    bool linie_da = false, schraffur_da = false, textur_da = false;
    for (int32_t p = 1; p <= pw.einfuegeposition; ++p) {
        if (!model::objekt_aktuell(p)) continue;
        if (const auto* li = model::linie_datensatz(p); li && li->linienstil == 71 && li->stift == 2) linie_da = true;
        if (const auto* s = model::schraffurblock(p)) {
            if (s->schraffurname == eigene(QStringLiteral("Diagonal"))) schraffur_da = true;
            if (s->texturnummer == 1) textur_da = true;
        }
    }
    EXPECT_TRUE(linie_da);
    EXPECT_TRUE(schraffur_da);
    EXPECT_TRUE(textur_da);
    ASSERT_GE(pw.bildtexturnamen.size(), 1u);
    EXPECT_EQ(pw.bildtexturnamen[0], "KLINKER.PNG");
}
