// The small input dialogs, the drawing-information dialog and the open
// dialog's preview panel, driven as forms.

#include "fenster_test.h"
#include "files/forms/oeffnen_dialog.h"
#include "files/zeichnungsdatei.h"
#include "mainwindow/forms/eingabedialoge.h"
#include "mainwindow/forms/projektdaten_dialog.h"
#include "model/objektspeicher.h"
#include "model/programmwerte.h"
#include "model/projektdaten.h"
#include "platform/oberflaeche.h"
#include "tools/werkzeug_anschluesse.h"
#include "waechter_erwartet.h"

#include <QApplication>
#include <QComboBox>
#include <QTimer>
#include <stdexcept>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using model::pw;

namespace {

class Dateidialoge : public Fenstertest {};

// The form is never shown: each case sets the limits and the text on the object and calls the OK
// handler itself, then reads the value and the dialog result.
TEST_F(Dateidialoge, ZahlendialogHaeltDieGrenzenUndRundetAufVierStellen)
{
    struct Fall {
        const char* eingabe;
        double wert;
    };
    // Values outside -360 to 360 are pulled to the nearer limit, so 400 gives 360. 1.23456 is
    // rounded to 1.2346, a comma counts as the decimal point, and 2*45 is worked out to 90.
    const Fall faelle[] = {{"400", 360}, {"-400", -360}, {"1.23456", 1.2346}, {"1,5", 1.5}, {"2*45", 90}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.eingabe);
        // A new dialog for each case, so neither a value nor an accepted result of the case before
        // can make this one pass.
        TEingabefenster d;
        d.eingabe_minimum = -360;
        d.eingabe_maximum = 360;
        d.Edit1->setText(QString::fromUtf8(f.eingabe));
        d.Button1Click();
        EXPECT_DOUBLE_EQ(d.eingabewert, f.wert);
        EXPECT_EQ(d.result(), QDialog::Accepted);
    }
    // Cancel ignores the typed 12: the value stays 0 and the result is Rejected.
    TEingabefenster d;
    d.Edit1->setText(QStringLiteral("12"));
    d.BitBtn2Click();
    EXPECT_EQ(d.eingabewert, 0);
    EXPECT_EQ(d.result(), QDialog::Rejected);
}

// The tools ask their one value through the real dialog: caption, prompt
// and unit where the form has them, formulas evaluated, cancel leaves it.
TEST_F(Dateidialoge, WerkzeugeFragenIhrenWertImZahlendialog)
{
    starten();
    struct Fall {
        const char* eingabe;  // nullptr: cancel
        bool ok;
        double wert;
    };
    // The range passed below is 1 to 100, so 999 comes back as 100. The cancelled case has to
    // leave the caller's 7 as it was.
    for (const Fall& f : {Fall{"2*45", true, 90}, Fall{"999", true, 100}, Fall{nullptr, false, 7}}) {
        QString gesehen;
        // The question blocks in the dialog's own event loop, so the answer has to be queued
        // before it is asked. The timer fires inside that loop and finds the dialog as the active
        // modal widget.
        QTimer::singleShot(0, [&] {
            auto* d = qobject_cast<TEingabefenster*>(QApplication::activeModalWidget());
            ASSERT_TRUE(d);
            // Read before anything is typed, so the last part is the value the dialog opened with,
            // here 7.
            gesehen = d->windowTitle() + "|" + d->Label1->text() + "|" + d->Label2->text() + "|" + d->Edit1->text();
            if (!f.eingabe) return d->BitBtn2->click();
            d->Edit1->setText(QString::fromUtf8(f.eingabe));
            d->Button1->click();
        });
        // Goes in as the proposal and comes out as the answer, so it is set anew for each case.
        double wert = 7;
        EXPECT_EQ(tools::werkzeuganschluesse().wert_abfragen(QStringLiteral("Teilen"), QStringLiteral("Anzahl"),
                                                             QStringLiteral("Stück"), wert, 1, 100),
                  f.ok);
        EXPECT_EQ(gesehen, QStringLiteral("Teilen|Anzahl|Stück|7"));
        EXPECT_DOUBLE_EQ(wert, f.wert);
    }
}

TEST_F(Dateidialoge, GruppennamenDerArchitekturwerkzeugeSindGesperrt)
{
    // The name is compared whole and with its case: "Wand" is locked, while "wand", "Wand " with a
    // trailing blank and the plural "Wände" are free. An empty name is allowed too.
    const std::pair<const char*, bool> faelle[] = {{"Wand", false},  {"Tür", false},  {"Mauerdurchbruch", false},
                                                   {"wand", true},   {"Wand ", true}, {"Wände", true},
                                                   {"", true},       {"Schrank", true}};
    TGruppendialog d;
    for (const auto& [name, ok] : faelle) {
        SCOPED_TRACE(name);
        // One dialog serves all cases, and a line edit reports no change when it is given the text
        // it already holds. Passing through "x" makes the name that follows a real change,
        // whatever the case before left.
        d.Edit1->setText(QStringLiteral("x"));
        d.Edit1->setText(QString::fromUtf8(name));
        EXPECT_EQ(d.BitBtn1->isEnabled(), ok);
    }
}

TEST_F(Dateidialoge, GruppendialogAusDerFabrikBildetDieGruppe)
{
    TFenster& f = starten();
    f.FormActivate();
    // The lines take positions 1 and 2 and are stamped with undo step 1 by hand, without a step
    // being begun. The marks set below rely on these positions.
    for (int i = 0; i < 2; ++i) {
        model::linie_hinzufuegen(0, 10, 10 + i, 50, 50);
        model::undoschritt_setzen(pw.einfuegeposition, 1);
        model::undotausch_setzen(pw.einfuegeposition, 0);
    }
    // The step counter is set to the step the two lines carry.
    pw.undoschritt = 1;
    for (int p = 1; p <= 2; ++p) model::auswahlmarke_setzen(p, 1);
    // The marks were written straight into the elements, so the flag that says there is a
    // selection is set by hand as well.
    pw.auswahl_vorhanden = 1;
    ASSERT_TRUE(f.dialog_erzeugen(QStringLiteral("gruppendialog")));
    auto* d = qobject_cast<TGruppendialog*>(f.aktueller_dialog());
    ASSERT_NE(d, nullptr);
    d->Edit1->setText(QStringLiteral("Schrank"));
    d->BitBtn1Click();
    EXPECT_EQ(pw.gruppenname, QStringLiteral("Schrank"));
    // The dialog's effect is looked up in the drawing itself: among the elements that are current,
    // a group start must carry the new name. If there were several, the last one would decide.
    bool gruppe = false;
    for (int32_t p = 1; p <= pw.objektanzahl; ++p)
        if (model::objekt_aktuell(p) && model::objektart_lesen(p) == model::art_gruppenanfang)
            gruppe = model::gruppenname_lesen(p) == QStringLiteral("Schrank");
    EXPECT_TRUE(gruppe);
    // The window made this dialog and holds it, so it is released through the window and not
    // deleted here.
    f.dialog_freigeben();
}

TEST_F(Dateidialoge, OrdnerwahlBehaeltDenOrdnerBeimAbbrechen)
{
    TPathDialog d;
    d.Title = QStringLiteral("Ordner für Texturen auswählen");
    d.PathName = pfad("Texturen");
    QString voreingestellt;
    // Stands in for the folder chooser. It sees the folder the dialog proposes, and the empty
    // string it returns counts as Cancel.
    TPathDialog::browser = [&](TPathDialog& p) {
        voreingestellt = p.PathName;
        return QString();
    };
    EXPECT_FALSE(d.Execute());
    EXPECT_EQ(voreingestellt, pfad("Texturen"));
    EXPECT_EQ(d.PathName, pfad("Texturen"));
    TPathDialog::browser = [&](TPathDialog&) { return pfad("Symbole"); };
    EXPECT_TRUE(d.Execute());
    EXPECT_EQ(d.PathName, pfad("Symbole"));
    // The hook is static and outlives the test, while its function refers to the test's
    // surroundings; left in place, a later test would call into them.
    TPathDialog::browser = nullptr;
}

TEST_F(Dateidialoge, ZeichnungsinformationenLassenSichBearbeiten)
{
    // Project data are shared by the whole program, so the test starts from empty ones and fills
    // in just the two values it looks at.
    model::projektdaten_leeren();
    model::projektdaten_wert_setzen(19, QStringLiteral("Meier")); // "Erstellt von:" name
    model::projektdaten_wert_setzen(9, QStringLiteral("Haus am See"));
    TProjektdaten d;
    d.show();
    // Only a name already given is fixed.
    EXPECT_FALSE(d.edit(17)->isEnabled());
    for (int i : {1, 2, 9, 10, 18, 25}) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(d.edit(i)->isEnabled());
    }
    EXPECT_TRUE(d.combobox(1)->isEnabled());
    // Asks whether the group would show if the dialog did, so the answer does not depend on the
    // window really being on the screen.
    EXPECT_FALSE(d.aenderungsgruppe(2)->isVisibleTo(&d));
    // The form's field numbers are not the numbers of the stored values: field 1 shows value 9,
    // and field 25 further down ends up in value 35.
    auto* name = qobject_cast<QLineEdit*>(d.edit(1));
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->text(), QStringLiteral("Haus am See"));
    name->setText(QStringLiteral("Villa"));
    qobject_cast<QLineEdit*>(d.edit(25))->setText(QStringLiteral("Schulz"));
    d.Button1Click();
    EXPECT_EQ(model::projektdaten_wert(9), QStringLiteral("Villa"));
    EXPECT_EQ(model::projektdaten_wert(19), QStringLiteral("Meier"));
    EXPECT_EQ(model::projektdaten_wert(35), QStringLiteral("Schulz"));
    // No date was typed; accepting the form filled in today's.
    EXPECT_EQ(model::projektdaten_wert(37), model::heutiges_datum());
}

// Four files are tried: a drawing with a picture, one without, the first under another extension,
// and one that does not exist. Only the first yields a preview.
TEST_F(Dateidialoge, VorschauNurAusZeichnungenMitBild)
{
    TFenster& f = starten();
    f.FormActivate();
    model::linie_hinzufuegen(0, 10, 10, 200, 150);
    model::undoschritt_setzen(pw.einfuegeposition, 1);
    pw.undoschritt = 1;
    const QString mit_bild = pfad("haus.drz");
    ASSERT_TRUE(files::zeichnungsdatei_schreiben(mit_bild));
    const QString ohne_bild = pfad("notfall.drz");
    {
        QFile d(ohne_bild);
        ASSERT_TRUE(d.open(QIODevice::WriteOnly));
        // With false the drawing is built without its preview picture; it is otherwise an ordinary
        // drawing file under the usual extension.
        d.write(files::zeichnungsdatei_erzeugen(false));
    }
    const QString fremd = pfad("haus.zkx");
    // The same bytes as the good drawing, so when it is refused below the reason can only be its
    // name.
    QFile::copy(mit_bild, fremd);

    QImage bild;
    EXPECT_TRUE(TOpenPLADialog::vorschau_laden(mit_bild, bild));
    EXPECT_EQ(bild.width(), files::vorschaugroesse);
    EXPECT_FALSE(TOpenPLADialog::vorschau_laden(ohne_bild, bild));
    EXPECT_FALSE(TOpenPLADialog::vorschau_laden(fremd, bild));
    EXPECT_FALSE(TOpenPLADialog::vorschau_laden(pfad("fehlt.drz"), bild));

    TOpenPLADialog d(nullptr, TFenster::oeffnen_titel, ordner.path(), TFenster::oeffnen_filter);
    // Called directly in place of a click in the file list. The drawing with a picture comes
    // first, because the folder check that follows needs a picture on the panel to keep.
    d.auswahl_geaendert(mit_bild);
    EXPECT_FALSE(d.PicturePanel()->pixmap().isNull());
    // A folder keeps the picture on the panel.
    d.auswahl_geaendert(ordner.path());
    EXPECT_FALSE(d.PicturePanel()->pixmap().isNull());
    d.auswahl_geaendert(ohne_bild);
    EXPECT_EQ(d.PicturePanel()->text(), QStringLiteral("Kein Vorschaubild"));
}

TEST_F(Dateidialoge, InformationszeilenLassenLeereUndPlatzhalterAus)
{
    QStringList werte;
    // All 47 places exist before any is filled, so the assignments below can go by index. Five get
    // a text and three of them come out as lines.
    for (int i = 0; i < 47; ++i) werte << QString();
    werte[0] = QStringLiteral("Müller");
    werte[1] = QStringLiteral("Herr");
    werte[9] = QStringLiteral("Anbau");
    // Index 31 lies within the listed range, so it is the placeholder text that keeps this entry
    // out, not its place.
    werte[31] = QStringLiteral("$FreiText");
    werte[40] = QStringLiteral("nach Zeile 35: nicht gelistet");
    EXPECT_EQ(TOpenPLADialog::informationszeilen(werte),
              QStringList({QStringLiteral("Name des Auftraggebers: Müller"), QStringLiteral("Anrede: Herr"),
                           QStringLiteral("Name des Projektes: Anbau")}));
}

} // namespace

#include "forms/fspin.h"
#include "mainwindow/druckerseite.h"
#include "mainwindow/forms/projektoptionen_dialog.h"

#include <QRadioButton>

namespace {

// Starts each test from a known drawing: A5 upright (148 × 210 mm), scale 1:100, unit metre. The
// dialog writes its choices into the shared program values at once, so the tests can read them
// there before OK.
class Zeichnungsoptionen : public Fenstertest {
protected:
    void SetUp() override
    {
        // The base set-up runs first, so the values below are the ones in force when the test
        // begins.
        Fenstertest::SetUp();
        pw.einheit = 3;
        pw.einheitenfaktor = 0.001;
        pw.einheitenname = QStringLiteral("m");
        pw.massstab = 100;
        pw.blattbreite = 148;
        pw.blatthoehe = 210;
        pw.weltbreite = 10000;
        pw.welthoehe = 10000;
    }
    std::unique_ptr<TProjektoptionen> zeigen()
    {
        auto d = std::make_unique<TProjektoptionen>();
        // Reports no printer page, so the form does not depend on the printer of the machine. It
        // is set before show(), in time for anything the form reads while it opens.
        d->druckerseite = [] { return std::optional<fenster::Tdruckerseite>(); };
        d->show();
        return d;
    }
};

TEST_F(Zeichnungsoptionen, ZeigtFormatMassstabUndEinheitUndAbbrechenStelltAllesHer)
{
    auto d = zeigen();
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Zeichnungsoptionen"));
    EXPECT_TRUE(d->format(0)->isChecked()); // A5 Hochformat
    EXPECT_EQ(d->format(0)->text(), QStringLiteral("A5 Hochformat"));
    EXPECT_TRUE(d->massstabknopf(100)->isChecked());
    EXPECT_FALSE(d->edit1->isEnabled());
    EXPECT_TRUE(d->einheitknopf(3)->isChecked());
    // With unit m the size limits are round(0.05) and round(3) ...
    EXPECT_EQ(d->edit2->MinValue(), 0);
    EXPECT_EQ(d->edit2->MaxValue(), 3);
    // ... and round(2.5) = 2 once m is chosen in the dialog.
    d->einheit_waehlen(3);
    // A half is rounded to the even neighbour, so 2.5 gives 2 and not 3.
    EXPECT_EQ(d->edit2->MaxValue(), 2);
    d->einheit_waehlen(2);
    EXPECT_EQ(pw.einheit, 2);
    EXPECT_DOUBLE_EQ(pw.einheitenfaktor, 0.1);
    d->format(5)->click(); // A3 Querformat
    EXPECT_EQ(pw.blattbreite, 420);
    // Unit, factor and sheet have already been changed in the program values, so Cancel has to put
    // the old ones back and cannot just close.
    d->reject();
    EXPECT_EQ(pw.einheit, 3);
    EXPECT_DOUBLE_EQ(pw.einheitenfaktor, 0.001);
    EXPECT_EQ(pw.einheitenname, QStringLiteral("m"));
    EXPECT_EQ(pw.blattbreite, 148);
    EXPECT_EQ(pw.massstab, 100);
}

TEST_F(Zeichnungsoptionen, EinheitenUndIhreFaktoren)
{
    struct Fall {
        int code;
        double faktor;
        const char* name;
    };
    // A factor says how much of the unit one millimetre is: 2500 mm are 250 cm with 0.1 and 2.5 m
    // with 0.001.
    const Fall faelle[] = {{1, 1.0, "mm"},          {2, 0.1, "cm"},       {3, 0.001, "m"},
                           {4, 0.000001, "km"},     {5, 0.03937, "in"},   {6, 0.0032786, "ft"},
                           {7, 0.001094, "yd"},     {8, 0.0000005399568, "mls"}};
    auto d = zeigen();
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // The click alone changes the unit, without OK. The form opens on metre and the cases
        // begin with millimetre, so each click picks a unit that was not chosen before.
        d->einheitknopf(f.code)->click();
        EXPECT_EQ(pw.einheit, f.code);
        EXPECT_DOUBLE_EQ(pw.einheitenfaktor, f.faktor);
        EXPECT_EQ(pw.einheitenname, QString::fromLatin1(f.name));
    }
}

TEST_F(Zeichnungsoptionen, NeuerMassstabSkaliertNurEbenenOhneEigenenMassstab)
{
    TFenster& f = starten();
    f.FormActivate();
    pw.massstab = 100;
    // The origin is away from (0, 0) on purpose: scaling about (0, 0) would turn x = 1010 into
    // 2020 instead of the 1020 expected below.
    pw.nullpunkt_x = 1000;
    pw.nullpunkt_y = 2000;
    pw.ebenennamen[2] = QStringLiteral("Detail");
    // Layer 2 gets a scale of its own, which must shield its elements from the new drawing scale.
    pw.ebenenmassstab[2] = 20;
    // The line is only a place holder: its record is overwritten below, which gives exact world
    // coordinates without passing through the adder. The record's last number is the layer, 1 here
    // and 2 for the second line, which otherwise has the same data.
    model::linie_hinzufuegen(0, 0, 0, 0, 0);
    model::undoschritt_setzen(pw.einfuegeposition, 1);
    model::undotausch_setzen(pw.einfuegeposition, 0);
    *model::linie_datensatz(1) = {1010, 2020, 0, 1030, 2000, 0, 0, 0, 0, 0, 0, 1, 1};
    model::linie_hinzufuegen(0, 0, 0, 0, 0);
    model::undoschritt_setzen(pw.einfuegeposition, 1);
    model::undotausch_setzen(pw.einfuegeposition, 0);
    *model::linie_datensatz(2) = {1010, 2020, 0, 1030, 2000, 0, 0, 0, 0, 0, 0, 1, 2};
    pw.undoschritt = 1;

    ASSERT_TRUE(f.dialog_erzeugen(QStringLiteral("projektoptionen")));
    auto* d = qobject_cast<TProjektoptionen*>(f.aktueller_dialog());
    ASSERT_NE(d, nullptr);
    d->druckerseite = [] { return std::optional<fenster::Tdruckerseite>(); };
    d->show();
    d->massstabknopf(50)->click();
    d->Button1Click();
    EXPECT_EQ(pw.massstab, 50);
    const auto* a = model::linie_datensatz(1);
    // From 1:100 to 1:50 lengths double, measured from the origin (1000, 2000): 1000 + 10 × 2 =
    // 1020, 2000 + 20 × 2 = 2040, and for the other end 1000 + 30 × 2 = 1060.
    EXPECT_DOUBLE_EQ(a->x1, 1020);
    EXPECT_DOUBLE_EQ(a->y1, 2040);
    EXPECT_DOUBLE_EQ(a->x2, 1060);
    const auto* b = model::linie_datensatz(2);
    EXPECT_DOUBLE_EQ(b->x1, 1010);
    EXPECT_DOUBLE_EQ(b->x2, 1030);
    f.dialog_freigeben();
}

// A scale change that fails halfway (here while the first layer is moved to
// the origin) leaves every element where it was, says so and keeps the dialog
// open; OK again then scales.
TEST_F(Zeichnungsoptionen, MassstabwechselDerScheitertLaesstDieZeichnungUnveraendert)
{
    Twaechter_erwartet erwartet("mainwindow/projektoptionen_dialog/ebenen_skalieren");
    TFenster& f = starten();
    f.FormActivate();
    pw.massstab = 100;
    pw.nullpunkt_x = 1000;
    pw.nullpunkt_y = 2000;
    // Neither layer has a scale of its own here, so both belong to the change. The failure strikes
    // at the first, and the second must be left alone as well.
    for (uint8_t ebene : {1, 3}) {
        model::linie_hinzufuegen(0, 0, 0, 0, 0);
        model::undoschritt_setzen(pw.einfuegeposition, 1);
        model::undotausch_setzen(pw.einfuegeposition, 0);
        *model::linie_datensatz(pw.einfuegeposition) = {1010, 2020, 0, 1030, 2000, 0, 0, 0, 0, 0, 0, 1, ebene};
    }
    pw.undoschritt = 1;
    bool gescheitert = false;
    // The wait cursor is called while the scaling runs, which makes it a place to break in. It
    // throws as soon as the first line no longer lies at x = 1010, so the drawing is already
    // partly changed. The flag lets this happen once, so the second OK can finish.
    platform::oberflaeche().wartecursor = [&gescheitert](bool) {
        if (!gescheitert && model::linie_datensatz(1)->x1 != 1010) {
            gescheitert = true;
            throw std::runtime_error("kaputt");
        }
    };

    ASSERT_TRUE(f.dialog_erzeugen(QStringLiteral("projektoptionen")));
    auto* d = qobject_cast<TProjektoptionen*>(f.aktueller_dialog());
    ASSERT_NE(d, nullptr);
    d->druckerseite = [] { return std::optional<fenster::Tdruckerseite>(); };
    d->show();
    d->massstabknopf(50)->click();
    // Pressed as a real button, so the exception takes the same way through the form as it would
    // for a user.
    auto* ok = d->findChild<QPushButton*>(QStringLiteral("Button1"));
    ASSERT_NE(ok, nullptr);
    ok->click();
    // Makes sure the scaling was really interrupted; without this the checks below would say
    // nothing about undoing a half-done change.
    ASSERT_TRUE(gescheitert);
    EXPECT_EQ(meldungen_mit(QStringLiteral("Der Maßstab konnte nicht geändert werden. Die Zeichnung bleibt unverändert.")), 1);
    EXPECT_TRUE(d->isVisible());
    for (int32_t p : {1, 2}) {
        SCOPED_TRACE(p);
        const auto* l = model::linie_datensatz(p);
        EXPECT_DOUBLE_EQ(l->x1, 1010);
        EXPECT_DOUBLE_EQ(l->y1, 2020);
        EXPECT_DOUBLE_EQ(l->x2, 1030);
        EXPECT_DOUBLE_EQ(l->y2, 2000);
    }
    EXPECT_EQ(pw.auswahl_vorhanden, 0);

    // The dialog still holds 1:50, so OK repeats the same change. A result of 1020 shows it was
    // applied once; a doubling left over from the first try would give 1040.
    ok->click();
    EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(pw.massstab, 50);
    for (int32_t p : {1, 2}) {
        SCOPED_TRACE(p);
        EXPECT_DOUBLE_EQ(model::linie_datensatz(p)->x1, 1020);
        EXPECT_DOUBLE_EQ(model::linie_datensatz(p)->y1, 2040);
    }
    f.dialog_freigeben();
}

TEST_F(Zeichnungsoptionen, MassstabNullWirdEins)
{
    auto d = zeigen();
    d->beliebiger_massstab()->click();
    EXPECT_TRUE(d->edit1->isEnabled());
    d->edit1->setText(QStringLiteral("0"));
    // Called directly in place of the field losing the focus. The 0 is corrected both in the
    // program value and in the text the user sees.
    d->massstabfeld_verlassen();
    EXPECT_EQ(pw.massstab, 1);
    EXPECT_EQ(d->edit1->text(), QStringLiteral("1"));
}

} // namespace

#include "forms/dateidialog.h"
#include "mainwindow/panel_farbpalette.h"

#include <QFileDialog>
#include <QToolButton>

namespace {

// The user's home lies in the private folder, with a documents folder.
class Startordner : public Fenstertest {
protected:
    void SetUp() override
    {
        Fenstertest::SetUp();
        // The old values are kept before the lines below overwrite them, since TearDown needs them
        // to put the environment back.
        for (const char* v : {"HOME", "XDG_CONFIG_HOME"}) alt.emplace_back(v, qgetenv(v));
        qputenv("HOME", pfad("heim").toLocal8Bit());
        // Qt looks for the documents folder in the user's configuration first and falls back to
        // Documents under HOME. Both variables are moved, so the real user's settings cannot lead
        // the test elsewhere.
        qputenv("XDG_CONFIG_HOME", pfad("heim/.config").toLocal8Bit());
        QDir().mkpath(dokumente());
        QDir().mkpath(pfad("plaene"));
    }
    void TearDown() override
    {
        // The environment belongs to the whole process, so a later test would otherwise look for
        // its home in this test's folder.
        for (const auto& [v, wert] : alt) qputenv(v, wert);
        Fenstertest::TearDown();
    }
    QString dokumente() const { return pfad("heim/Documents"); }
    // Runs `ausloesen`, which opens a file dialog, and hands the dialog to
    // `antwort` once it shows; the folder it started in. The answer is given
    // again while the dialog stays open: the dialog reads its folder in a
    // thread of its own, and a file chosen before that has finished may not
    // take.
    QString startordner_von(const std::function<void()>& ausloesen, const std::function<void(QFileDialog&)>& antwort)
    {
        QString ordner;
        bool gesehen = false;
        // A file dialog blocks its caller, so the timer does the work from within the dialog's
        // event loop. Ticks that come before a file dialog is active do nothing.
        QTimer warten;
        QObject::connect(&warten, &QTimer::timeout, [&] {
            auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!d) return;
            // Taken only at first sight: the answer may choose a file in another folder, and the
            // dialog's folder then no longer tells where it started.
            if (!gesehen) ordner = d->directory().absolutePath();
            gesehen = true;
            antwort(*d);
        });
        // Has to run before the dialog opens, because the next call returns only once the dialog
        // is closed. If no dialog appears, the folder returned is empty.
        warten.start(10);
        ausloesen();
        warten.stop();
        return ordner;
    }
    static void abbrechen(QFileDialog& d) { d.reject(); }
    void laden() { fenster->aktion(QStringLiteral("ToolButton2"))->trigger(); }
    void palette_speichern()
    {
        auto* palette = fenster->findChild<QWidget*>(QStringLiteral("farbPanel"));
        ASSERT_NE(palette, nullptr);
        palette->findChild<QToolButton*>(QStringLiteral("SpeedButton2"))->click();
    }
    // The variables' names with their values from before the test. The names are string literals,
    // so keeping the bare pointers is enough.
    std::vector<std::pair<const char*, QByteArray>> alt;
};

} // namespace

// The first dialogs start in the documents folder, never in the working
// folder; once the user chose a file elsewhere the next ones start there.
TEST_F(Startordner, DateidialogeBeginnenImZuletztBenutztenOrdner)
{
    starten();
    QApplication::processEvents();
    // Cancelling leaves no folder remembered, so the palette dialog that follows still starts in
    // the documents folder.
    EXPECT_EQ(startordner_von([&] { laden(); }, abbrechen), dokumente());
    const QString palette = pfad("plaene/farben.drp");
    EXPECT_EQ(startordner_von([&] { palette_speichern(); },
                              [&](QFileDialog& d) { datei_waehlen(d, palette); }),
              dokumente());
    // The file exists only if the dialog accepted the name, which the next two checks build on.
    ASSERT_TRUE(QFile::exists(palette));
    // The folder was chosen while saving a palette, yet loading a drawing starts there too: the
    // dialogs share one memory.
    EXPECT_EQ(startordner_von([&] { laden(); }, abbrechen), pfad("plaene"));
    EXPECT_EQ(startordner_von([&] { palette_speichern(); }, abbrechen), pfad("plaene"));
}

// A bare proposal goes into the start folder; a path into an existing folder
// keeps it; the dialog's own folder wins when it exists.
TEST_F(Startordner, VorschlaegeLandenImStartordner)
{
    EXPECT_EQ(platform::startpfad(QStringLiteral(".drz")), dokumente() + QStringLiteral("/.drz"));
    EXPECT_EQ(platform::startpfad(pfad("plaene/a.drz")), pfad("plaene/a.drz"));
    // The folder does not exist, so only the file name is kept and joined to the start folder.
    EXPECT_EQ(platform::startpfad(QStringLiteral("/gibt/es/nicht/a.drz")), dokumente() + QStringLiteral("/a.drz"));
    EXPECT_EQ(platform::startordner(QStringLiteral("Zeichnungen/")), dokumente()) << "relative to the working folder";
    // From here on the folder of this path is the start folder. The drawing itself is never
    // created; only its folder exists.
    platform::ordner_merken(pfad("plaene/a.drz"));
    EXPECT_EQ(platform::startordner(), pfad("plaene"));
    // A folder passed in that exists goes before the remembered one, which is still plaene, as the
    // next check shows.
    EXPECT_EQ(platform::startordner(pfad("heim")), pfad("heim"));
    EXPECT_EQ(platform::startpfad(QStringLiteral("b.pdf")), pfad("plaene/b.pdf"));
}
