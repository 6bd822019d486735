// A user dimensions a plan through the main window: tool buttons of the
// dimensioning bar and mouse clicks on the drawing surface create dimension
// records; the dimension dialog takes its values into the settings. With
// DRALMIN_BILDSCHIRMFOTO set to a file name the window is saved as a picture
// at the end (run under Xvfb for the picture in docs/).

#include "dialogtasten.h"
#include "fenster_test.h"

#include <QAction>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QApplication>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QThread>
#include <QTimer>
#include <QWindow>
#include <functional>
#include <memory>

#include "mainwindow/bearbeiten.h"
#include "platform/inidatei_zahlen.h"
#include "input/eingabe.h"
#include "mainwindow/fenster_messen.h"
#include "mainwindow/zeichenflaeche.h"
#include "measure/forms/vermassung_form.h"
#include "measure/messen.h"
#include "measure/messzustand.h"
#include "measure/vermassung.h"
#include "files/einstellungen.h"
#include "files/ini_zugriff.h"
#include "model/auswahl.h"
#include "model/bemassung.h"
#include "model/elementdaten.h"
#include "model/elementzugriff.h"
#include "model/objektspeicher.h"
#include "model/programmwerte.h"
#include "platform/farbe.h"
#include "tools/werkzeugpalette.h"

using model::pw;

namespace {

class MessenFenster : public Fenstertest {
protected:
    void maus(QEvent::Type art, QPoint p, Qt::MouseButtons knoepfe)
    {
        QWidget* f = fenster->Zeichenflaeche();
        QMouseEvent e(art, QPointF(p), f->mapToGlobal(QPointF(p)),
                      art == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, knoepfe, Qt::NoModifier);
        QApplication::sendEvent(f, &e);
    }
    void klick(int x, int y)
    {
        // A user's clicks lie further apart than the crosshair timer's 500 ms.
        pw.fadenkreuz_ungueltig = 0;
        maus(QEvent::MouseMove, {x, y}, Qt::NoButton);
        maus(QEvent::MouseButtonPress, {x, y}, Qt::LeftButton);
        maus(QEvent::MouseButtonRelease, {x, y}, Qt::NoButton);
        QApplication::processEvents();
    }
    // Dimension records by type.
    static std::map<int, int> typen()
    {
        std::map<int, int> r;
        for (int32_t p = 1; p <= pw.objektanzahl; ++p)
            if (model::objekt_aktuell(p) && model::objektart_lesen(p) == model::art_bemassung)
                ++r[model::bemassung_datensatz(p)->masstyp];
        return r;
    }
    // A line between two surface points.
    static void linie(double x1, double y1, double x2, double y2)
    {
        model::linie_hinzufuegen(0, x1, y1, x2, y2);
        fertig();
    }
    static void fertig()
    {
        model::undoschritt_setzen(pw.einfuegeposition, pw.undoschritt);
        model::undotausch_setzen(pw.einfuegeposition, 0);
    }
};

TEST_F(MessenFenster, DimensioningAPlanWithTheMouse)
{
    starten();
    pw.masszahl_manuell = 0;
    // A rectangle, a polyline across it and an arc.
    model::schritt_beginnen();
    linie(100, 100, 400, 100);
    linie(400, 100, 400, 300);
    linie(400, 300, 100, 300);
    linie(100, 300, 100, 100);
    linie(200, 80, 200, 320);
    linie(300, 80, 300, 320);
    model::bogen_hinzufuegen(0, 600, 200, 80, 80, 0, 180, 0);
    fertig();
    fenster->Figurzeichnen();

    knopf("Toolbutton167");
    knopf("ToolButton98"); // chain horizontal: three dimensions along the top
    for (auto [x, y] : {std::pair{100, 100}, {200, 60}, {150, 60}, {300, 60}, {400, 60}}) klick(x, y);
    messen::messen_abbruch();
    knopf("ToolButton99"); // vertical
    for (auto [x, y] : {std::pair{400, 100}, {440, 300}, {440, 200}}) klick(x, y);
    messen::messen_abbruch();
    knopf("ToolButton92"); // aligned
    for (auto [x, y] : {std::pair{100, 300}, {400, 100}, {230, 230}}) klick(x, y);
    knopf("ToolButton201"); // automatic chain across the polyline
    for (auto [x, y] : {std::pair{50, 250}, {450, 250}, {250, 340}}) klick(x, y);
    knopf("ToolButton103"); // angle between two sides
    for (auto [x, y] : {std::pair{150, 300}, {100, 250}, {130, 270}}) klick(x, y);
    knopf("ToolButton69"); // arc length
    for (auto [x, y] : {std::pair{600, 120}, {600, 100}}) klick(x, y);
    // Level mark: its button is hidden, the palette's handler still starts it.
    tools::werkzeugknopf_druecken(QStringLiteral("ToolButton170"));
    for (auto [x, y] : {std::pair{480, 300}, {480, 270}, {520, 340}}) klick(x, y);
    knopf("ToolButton156"); // area of the rectangle
    for (auto [x, y] : {std::pair{100, 100}, {400, 100}, {400, 300}, {100, 300}}) klick(x, y);
    knopf("Messenabbrechen");
    klick(220, 180);

    const auto t = typen();
    EXPECT_EQ(t.count(2) ? t.at(2) : 0, 3 + 1 + 1 + 3); // chain, vertical, aligned, automatic
    EXPECT_EQ(t.count(10) ? t.at(10) : 0, 1);
    EXPECT_EQ(t.count(11) ? t.at(11) : 0, 1);
    EXPECT_EQ(t.count(12) ? t.at(12) : 0, 1);
    int flaechentexte = 0;
    for (int32_t p = 1; p <= pw.objektanzahl; ++p)
        if (model::objekt_aktuell(p) && model::objektart_lesen(p) == model::art_fliesstext) ++flaechentexte;
    EXPECT_EQ(flaechentexte, 1);

    // Feet: the texts on screen become feet and inches.
    pw.einheit = 6;
    pw.einheitenname = QStringLiteral("Feet");
    pw.einheitenfaktor = 1 / 304.8;
    TVermassung dialog(fenster.get(), false);
    dialog.findChild<QRadioButton*>(QStringLiteral("RadioButton10"))->click();
    dialog.findChild<QPushButton*>(QStringLiteral("Button1"))->click();
    EXPECT_EQ(pw.bemassungseinstellungen.nachkommastellen, 1);
    // A new dimension takes the settings: feet and inches in sixteenths.
    knopf("ToolButton92");
    for (auto [x, y] : {std::pair{100, 300}, {400, 300}, {250, 390}}) klick(x, y);
    const model::tmessdaten* neu = model::bemassung_datensatz(pw.einfuegeposition);
    ASSERT_NE(neu, nullptr);
    EXPECT_EQ(neu->stil.nachkommastellen, 1);
    fenster->Figurzeichnen();
    QApplication::processEvents();
    if (const QByteArray ziel = qgetenv("DRALMIN_BILDSCHIRMFOTO"); !ziel.isEmpty())
        fenster->grab().save(QString::fromLocal8Bit(ziel));
}

// "Strecken messen ohne Maßlinie" is the setting every new dimension takes:
// the dimension keeps it and shows its texts only; the other measuring
// buttons switch it off again, and their dimensions have their lines.
TEST_F(MessenFenster, WithoutDimensionLineOnlyUntilAnotherMeasuringTool)
{
    starten();
    pw.masszahl_manuell = 0;
    pw.bemassungsfarbe = 0x0000FF; // red
    auto rote_punkte = [&](const QRect& r) {
        const QImage& b = fenster->Zeichenflaeche()->bild();
        int n = 0;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x) {
                const QColor c = b.pixelColor(x, y);
                if (c.red() > 150 && c.green() < 100 && c.blue() < 100) ++n;
            }
        return n;
    };
    knopf("Toolbutton167");
    struct Fall {
        const char* knopf;
        uint8_t ohne_linie;
    };
    const Fall faelle[] = {{"ToolButton196", 1}, {"ToolButton92", 0}, {"ToolButton196", 1}, {"ToolButton98", 0}};
    int zeile = 0;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.knopf);
        const int y = 40 + 110 * zeile++, linie_y = y + 50;
        knopf(f.knopf);
        EXPECT_EQ(pw.bemassungseinstellungen.ohne_masslinie, f.ohne_linie);
        const int32_t vorher = pw.einfuegeposition;
        for (auto [x, yy] : {std::pair{100, y}, {400, y}, {250, linie_y}}) klick(x, yy);
        messen::messen_abbruch(); // the chain waits for further points
        ASSERT_EQ(pw.einfuegeposition, vorher + 1);
        const model::tmessdaten* m = model::bemassung_datensatz(pw.einfuegeposition);
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->masstyp, 2);
        EXPECT_EQ(m->stil.ohne_masslinie, f.ohne_linie);
        fenster->Figurzeichnen();
        QApplication::processEvents();
        // The texts above the line in any case; the line's ends only with the line.
        EXPECT_GT(rote_punkte(QRect(120, linie_y - 60, 260, 57)), 0);
        for (int x : {105, 375}) {
            const int n = rote_punkte(QRect(x, linie_y - 2, 20, 5));
            if (f.ohne_linie)
                EXPECT_EQ(n, 0) << x;
            else
                EXPECT_GT(n, 0) << x;
        }
    }
}

// "Abstand zwischen zwei Punkten messen" and "... einer Geraden und einem
// Punkt": the distance is drawn on the screen only, nothing is stored, and a
// redraw takes it away. The line variant measures square to the picked line.
TEST_F(MessenFenster, ScreenOnlyMeasuringStoresNothing)
{
    starten();
    pw.bemassungsfarbe = 0x0000FF;  // red
    model::schritt_beginnen();
    linie(100, 100, 400, 100);
    fenster->Figurzeichnen();
    const int32_t vorher = pw.objektanzahl;
    const QColor rot(255, 0, 0);
    auto bild = [&] { return fenster->Zeichenflaeche()->bild(); };

    // Their buttons are hidden; the palette's handlers still start them.
    tools::werkzeugknopf_druecken(QStringLiteral("ToolButton187"));
    for (auto [x, y] : {std::pair{100, 200}, {400, 300}}) klick(x, y);
    EXPECT_EQ(bild().pixelColor(250, 250), rot);
    EXPECT_TRUE(pw.klickstufe1);
    EXPECT_EQ(pw.objektanzahl, vorher);
    fenster->Figurzeichnen();
    EXPECT_EQ(bild().pixelColor(250, 250), QColor(Qt::white));

    tools::werkzeugknopf_druecken(QStringLiteral("ToolButton188"));
    for (auto [x, y] : {std::pair{250, 100}, {300, 250}}) klick(x, y);
    // Measured from the foot on the line, straight down: x = 250, not 300.
    EXPECT_EQ(bild().pixelColor(250, 175), rot);
    EXPECT_NE(bild().pixelColor(275, 175), rot);
    EXPECT_TRUE(pw.klickstufe1);
    EXPECT_EQ(pw.objektanzahl, vorher);
}

// The bar's profile box lists the profile files found at start; choosing
// one makes it the current dimension settings, as the dialog's OK does.
TEST_F(MessenFenster, ProfileBoxOfTheBarTakesTheProfile)
{
    messen::Tdialogwerte fein = messen::dialogwerte_aus_einstellungen();
    fein.format = 3;
    fein.begrenzung = 2;
    ASSERT_TRUE(messen::profil_speichern(QStringLiteral("Fein"), fein));
    starten();
    pw.bemassungseinstellungen.nachkommastellen = 0;
    pw.bemassungseinstellungen.begrenzungsart = 0;
    fenster::messleiste(*fenster);
    auto* box = fenster->findChild<QComboBox*>(QStringLiteral("ComboBox21"));
    ASSERT_NE(box, nullptr);
    const int i = box->findText(QStringLiteral("Fein"));
    ASSERT_GE(i, 0);
    box->setCurrentIndex(i);
    emit box->activated(i);
    EXPECT_EQ(pw.bemassungseinstellungen.nachkommastellen, 3);
    EXPECT_EQ(pw.bemassungseinstellungen.begrenzungsart, 2);

    // A name whose file has gone does nothing.
    QFile::remove(*messen::profilpfad(QStringLiteral("Fein")));
    pw.bemassungseinstellungen.nachkommastellen = 1;
    emit box->activated(i);
    EXPECT_EQ(pw.bemassungseinstellungen.nachkommastellen, 1);
}

// Values given before the bar was ever shown (a macro, the settings, a
// tool started by key) are what its controls show when it is built.
TEST_F(MessenFenster, BarBuiltLateShowsWhatWasGivenMeanwhile)
{
    starten();
    ASSERT_EQ(fenster->findChild<QWidget*>(QStringLiteral("ComboBox21")), nullptr) << "built before its first show";
    pw.umfang_angeben = 1;
    pw.mit_putzabzug = 0;
    pw.putzstaerke = 1.5f;
    tools::werkzeugknopf_druecken(QStringLiteral("ToolButton198"));
    messen::messanschluesse().summe_zeigen(QStringLiteral("12,5"));
    knopf("Toolbutton167");
    auto* summe = fenster->findChild<QLineEdit*>(QStringLiteral("Masanzeige"));
    ASSERT_NE(summe, nullptr);
    EXPECT_FALSE(summe->isHidden());
    EXPECT_EQ(summe->text(), QStringLiteral("12,5"));
    EXPECT_TRUE(fenster->findChild<QCheckBox*>(QStringLiteral("CheckBox17"))->isChecked());
    EXPECT_FALSE(fenster->findChild<QCheckBox*>(QStringLiteral("CheckBox26"))->isChecked());
    EXPECT_EQ(fenster->findChild<QLineEdit*>(QStringLiteral("FSpinEdit21"))->text(),
              platform::punkt_nach_locale(QStringLiteral("1.5")));
    knopf("ToolButton196");
    EXPECT_TRUE(summe->isHidden());
}

// The dialog's colour for edited measure numbers and its print switch are
// taken on OK, not before.
TEST_F(MessenFenster, EditedNumberColourTakenOnOk)
{
    starten();
    pw.farbe_editierte_masszahl = 0x00FF00;
    pw.editierte_masszahl_drucken = 0;
    {
        TVermassung d(fenster.get(), false);
        EXPECT_EQ(d.editierte_farbe(), TColor(0x00FF00));
        d.editierte_farbe_setzen(0x0000FF);
        d.findChild<QCheckBox*>(QStringLiteral("CheckBox3"))->setChecked(true);
        d.Button2Click();
    }
    EXPECT_EQ(pw.farbe_editierte_masszahl, TColor(0x00FF00));
    EXPECT_EQ(pw.editierte_masszahl_drucken, 0);
    TVermassung d(fenster.get(), false);
    d.editierte_farbe_setzen(0x0000FF);
    d.findChild<QCheckBox*>(QStringLiteral("CheckBox3"))->setChecked(true);
    d.findChild<QPushButton*>(QStringLiteral("Button1"))->click();
    EXPECT_EQ(pw.farbe_editierte_masszahl, TColor(0x0000FF));
    EXPECT_EQ(pw.editierte_masszahl_drucken, 1);
}

// The profile box's hint reads as German: it said "autoamtisch".
TEST_F(MessenFenster, ProfilboxHinweisOhneTippfehler)
{
    starten();
    TVermassung d(fenster.get(), false);
    auto* profil = d.findChild<QComboBox*>(QStringLiteral("ComboBox2"));
    ASSERT_NE(profil, nullptr);
    EXPECT_EQ(profil->toolTip(), QStringLiteral("Bemaßungsprofile auswählen (wird automatisch geladen)"));
}

// A double click on a dimension with the pointer opens the dialog for that
// one dimension; OK changes it alone as one undo step, and afterwards
// nothing is selected.
TEST_F(MessenFenster, DoubleClickEditsOneDimension)
{
    starten();
    pw.masszahl_manuell = 0;
    pw.bemassungseinstellungen.nachkommastellen = 0;
    knopf("Toolbutton167");
    knopf("ToolButton92");
    for (auto [x, y] : {std::pair{100, 300}, {400, 300}, {250, 390}}) klick(x, y);
    ASSERT_EQ(typen()[2], 1);
    knopf("Toolbutton9");

    QString titel;
    fenster::bearbeitungsanschluesse().dialog_ausfuehren = [&](QDialog& d) {
        titel = d.windowTitle();
        EXPECT_FALSE(d.findChild<QLineEdit*>(QStringLiteral("HorVerschiebung_edit"))->isEnabled());
        d.findChild<QLineEdit*>(QStringLiteral("Edit6"))->setText(QStringLiteral("1234"));
        d.findChild<QRadioButton*>(QStringLiteral("RadioButton11"))->click();
        d.findChild<QPushButton*>(QStringLiteral("Button1"))->click();
        return d.result();
    };
    // The button is down, up and down again within the double-click time.
    uint32_t t = 0;
    auto& e = fenster::eingabeanschluesse();
    e.ticks = [&t] { return t; };
    e.linke_taste_unten = [&t] { return ++t < 20 || t > 60; };
    const int32_t schritt = pw.undoschritt;
    maus(QEvent::MouseButtonPress, {250, 390}, Qt::LeftButton);
    maus(QEvent::MouseButtonRelease, {250, 390}, Qt::NoButton);
    QApplication::processEvents();

    EXPECT_EQ(titel, QStringLiteral("Streckenbemaßung"));
    const model::tmessdaten* m = nullptr;
    for (int32_t p = 1; p <= pw.objektanzahl; ++p)
        if (model::objekt_aktuell(p) && model::objektart_lesen(p) == model::art_bemassung) m = model::bemassung_datensatz(p);
    ASSERT_NE(m, nullptr);
    // Typed in the display unit, shown so again.
    int32_t pos = 0;
    for (int32_t p = 1; p <= pw.objektanzahl; ++p)
        if (model::bemassung_datensatz(p) == m) pos = p;
    messen::Teinzelbemassung gelesen;
    messen::dialogwerte_aus_bemassung(pos, gelesen);
    EXPECT_EQ(gelesen.masswert, QStringLiteral("1234"));
    EXPECT_FALSE(m->masszahltext.isEmpty());
    EXPECT_EQ(m->stil.nachkommastellen, 2);
    EXPECT_EQ(pw.bemassungseinstellungen.nachkommastellen, 0);  // the settings stay
    EXPECT_EQ(pw.auswahl_vorhanden, 0);
    EXPECT_EQ(pw.undoschritt, schritt + 1);
    model::schritt_zurueck();
    for (int32_t p = 1; p <= pw.objektanzahl; ++p)
        if (model::objekt_aktuell(p) && model::objektart_lesen(p) == model::art_bemassung) m = model::bemassung_datensatz(p);
    EXPECT_TRUE(m->masszahltext.isEmpty());
}

// The dialog opened for a selection shows "bei Platzmangel nach rechts" as
// the selected dimensions share it, open when they differ; OK changes a
// dimension only where the box was changed; the settings stay.
TEST_F(MessenFenster, TransferDialogShowsTheSharedPlaceRuleAndOkChangesOnlyWhatWasTouched)
{
    bereit();
    struct Fall {
        std::vector<int> vorher;
        uint8_t einstellung;
        Qt::CheckState gezeigt;
        int klicks;
        std::vector<int> danach;
    };
    const Fall faelle[] = {
        {{0, 1}, 1, Qt::PartiallyChecked, 0, {0, 1}},
        {{0, 1}, 0, Qt::PartiallyChecked, 1, {1, 1}},
        {{1, 1}, 0, Qt::Checked, 0, {1, 1}},
        {{0, 0}, 1, Qt::Unchecked, 0, {0, 0}},
        {{1, 1}, 1, Qt::Checked, 1, {0, 0}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(testing::PrintToString(f.vorher) + " " + std::to_string(f.klicks));
        model::auswahl_aufheben_ohne_neuzeichnen();
        std::vector<int32_t> positionen;
        for (size_t i = 0; i < f.vorher.size(); ++i) {
            model::schritt_beginnen();
            model::bemassung_hinzufuegen(2, 0, 0, 40.0 * double(i), 50, 40.0 * double(i), 0, 10, 50, 10, 0, 0);
            fertig();
            model::bemassung_datensatz(pw.einfuegeposition)->stil.platzmangel_rechts = uint8_t(f.vorher[i]);
            model::auswahlmarke_setzen(pw.einfuegeposition, 1);
            positionen.push_back(pw.einfuegeposition);
        }
        pw.auswahl_vorhanden = 1;
        pw.bemassungseinstellungen.platzmangel_rechts = f.einstellung;
        im_dialog<TVermassung>([&](TVermassung& d) {
            auto* platz = d.findChild<QCheckBox*>(QStringLiteral("CheckBox14"));
            EXPECT_EQ(platz->checkState(), f.gezeigt);
            for (int k = 0; k < f.klicks; ++k) platz->click();
            d.findChild<QPushButton*>(QStringLiteral("Button1"))->click();
        });
        knopf("Vermaung2");
        std::vector<int> r;
        for (int32_t p : positionen) r.push_back(model::bemassung_datensatz(p)->stil.platzmangel_rechts);
        EXPECT_EQ(r, f.danach);
        EXPECT_EQ(pw.bemassungseinstellungen.platzmangel_rechts, f.einstellung);
    }
}

// An angle dimension drawn with "Winkelbemaßung mit Symbol" and opened by a
// double click offers none of the four text positions; OK leaves its text
// where it was drawn.
TEST_F(MessenFenster, PickedAngleDimensionKeepsItsTextPlace)
{
    starten();
    pw.masszahl_manuell = 0;
    model::schritt_beginnen();
    linie(100, 300, 400, 300);
    linie(100, 300, 100, 100);
    fenster->Figurzeichnen();
    knopf("Toolbutton167");
    knopf("ToolButton103");
    for (auto [x, y] : {std::pair{250, 300}, {100, 200}, {160, 240}}) klick(x, y);
    ASSERT_EQ(typen()[10], 1);
    int32_t pos = 0;
    for (int32_t p = 1; p <= pw.objektanzahl; ++p)
        if (model::objekt_aktuell(p) && model::objektart_lesen(p) == model::art_bemassung) pos = p;
    const model::tmessdaten vorher = *model::bemassung_datensatz(pos);
    ASSERT_TRUE(vorher.textposition_x != 0 || vorher.textposition_y != 0);
    knopf("Toolbutton9");

    QString titel;
    fenster::bearbeitungsanschluesse().dialog_ausfuehren = [&](QDialog& d) {
        titel = d.windowTitle();
        for (const char* n : {"RadioButton5", "RadioButton6", "RadioButton7", "RadioButton8"}) {
            auto* r = d.findChild<QRadioButton*>(QLatin1String(n));
            EXPECT_FALSE(r->isEnabled()) << n;
            // A click on a greyed choice does nothing.
            klicken(r);
        }
        d.findChild<QPushButton*>(QStringLiteral("Button1"))->click();
        return d.result();
    };
    uint32_t t = 0;
    auto& e = fenster::eingabeanschluesse();
    e.ticks = [&t] { return t; };
    e.linke_taste_unten = [&t] { return ++t < 20 || t > 60; };
    maus(QEvent::MouseButtonPress, {160, 240}, Qt::LeftButton);
    maus(QEvent::MouseButtonRelease, {160, 240}, Qt::NoButton);
    QApplication::processEvents();
    EXPECT_EQ(titel, QStringLiteral("Winkelbemaßung"));
    const model::tmessdaten* m = nullptr;
    for (int32_t p = 1; p <= pw.objektanzahl; ++p)
        if (model::objekt_aktuell(p) && model::objektart_lesen(p) == model::art_bemassung) m = model::bemassung_datensatz(p);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->textposition_x, vorher.textposition_x);
    EXPECT_EQ(m->textposition_y, vorher.textposition_y);
    EXPECT_EQ(m->stil.textlage, vorher.stil.textlage);
    EXPECT_EQ(m->masspunkt4_x, vorher.masspunkt4_x);
}

// The dialog of a picked dimension lists the sub-layers by the names the
// window's sub-layer box shows, on the dimension's own; a choice there moves
// the dimension. Beside "Wert:" stands the unit of the value: "Grad" for an
// angle dimension, the drawing's unit for the others.
TEST_F(MessenFenster, PickedDimensionShowsSubLayerNamesAndTheValuesUnit)
{
    starten();
    pw.masszahl_manuell = 0;
    pw.aktuelle_ebene = 1;
    pw.unterebenennamen[1][1] = QStringLiteral("Wände");
    pw.unterebenennamen[1][2] = QStringLiteral("Möbel");
    pw.aktuelle_unterebene = 1;
    fenster->unterebenenliste_fuellen();
    auto* fensterliste = fenster->findChild<QComboBox*>(QStringLiteral("ComboBox8"));
    ASSERT_NE(fensterliste, nullptr);
    QStringList namen;
    for (int i = 0; i < fensterliste->count(); ++i) namen << fensterliste->itemText(i);
    ASSERT_EQ(namen, (QStringList{QStringLiteral("Wände"), QStringLiteral("Möbel")}));
    model::schritt_beginnen();
    linie(100, 300, 400, 300);
    linie(100, 300, 100, 100);
    fenster->Figurzeichnen();
    knopf("Toolbutton167");
    knopf("ToolButton103");
    for (auto [x, y] : {std::pair{250, 300}, {100, 200}, {160, 240}}) klick(x, y);
    knopf("ToolButton92");
    for (auto [x, y] : {std::pair{100, 300}, {400, 300}, {250, 390}}) klick(x, y);
    ASSERT_EQ(typen()[10], 1);
    ASSERT_EQ(typen()[2], 1);
    knopf("Toolbutton9");
    const struct {
        QPoint punkt; // on the dimension's text
        int typ;
        QString einheit;
    } faelle[] = {{{250, 390}, 2, pw.einheitenname}, {{160, 240}, 10, QStringLiteral("Grad")}};
    ASSERT_FALSE(pw.einheitenname.isEmpty());
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.typ);
        bool gezeigt = false;
        fenster::bearbeitungsanschluesse().dialog_ausfuehren = [&](QDialog& d) {
            gezeigt = true;
            auto* ebenen = d.findChild<QComboBox*>(QStringLiteral("EbenenBox"));
            EXPECT_NE(ebenen, nullptr);
            if (!ebenen) return int(QDialog::Rejected);
            QStringList eintraege;
            for (int i = 0; i < ebenen->count(); ++i) eintraege << ebenen->itemText(i);
            EXPECT_EQ(eintraege, namen);
            EXPECT_EQ(ebenen->currentText(), QStringLiteral("Wände"));
            auto* einheit = d.findChild<QLabel*>(QStringLiteral("Label25"));
            EXPECT_TRUE(einheit && einheit->isVisibleTo(&d) && einheit->text() == fall.einheit);
            EXPECT_FALSE(d.findChild<QPushButton*>(QStringLiteral("Button5"))->isVisibleTo(&d));
            ebenen->setCurrentIndex(1);
            d.findChild<QPushButton*>(QStringLiteral("Button1"))->click();
            return d.result();
        };
        uint32_t t = 0;
        auto& e = fenster::eingabeanschluesse();
        e.ticks = [&t] { return t; };
        e.linke_taste_unten = [&t] { return ++t < 20 || t > 60; };
        maus(QEvent::MouseButtonPress, fall.punkt, Qt::LeftButton);
        maus(QEvent::MouseButtonRelease, fall.punkt, Qt::NoButton);
        QApplication::processEvents();
        EXPECT_TRUE(gezeigt);
        for (int32_t p = 1; p <= pw.objektanzahl; ++p)
            if (model::objekt_aktuell(p) && model::objektart_lesen(p) == model::art_bemassung &&
                model::bemassung_datensatz(p)->masstyp == fall.typ) {
                uint8_t u = 0;
                model::unterebene_lesen(p, u);
                EXPECT_EQ(u, 2) << "moved to \"Möbel\"";
            }
    }
}

// "Bemaßung..." shows "Übertragen" always; it is usable with dimensions
// selected only.
TEST_F(MessenFenster, TransferButtonIsShownAndUsableWithASelectionOnly)
{
    bereit();
    for (const bool auswahl : {false, true}) {
        SCOPED_TRACE(auswahl);
        model::auswahl_aufheben_ohne_neuzeichnen();
        pw.auswahl_vorhanden = 0;
        if (auswahl) {
            model::schritt_beginnen();
            model::bemassung_hinzufuegen(2, 0, 0, 0, 50, 0, 0, 10, 50, 10, 0, 0);
            fertig();
            model::auswahlmarke_setzen(pw.einfuegeposition, 1);
            pw.auswahl_vorhanden = 1;
        }
        bool gezeigt = false;
        im_dialog<TVermassung>([&](TVermassung& d) {
            gezeigt = true;
            auto* k = d.findChild<QPushButton*>(QStringLiteral("Button5"));
            EXPECT_TRUE(k && k->isVisible());
            EXPECT_EQ(k && k->isEnabled(), auswahl);
            d.reject();
        });
        knopf("Vermaung2");
        EXPECT_TRUE(gezeigt);
    }
}

// "drucken" and the colour of edited measure numbers, set in "Optionen" >
// "Bemaßung...", are in the settings file and come back after a restart.
TEST_F(MessenFenster, EditedNumberColourAndPrintSwitchOutliveARestart)
{
    bereit();
    pw.farbe_editierte_masszahl = 0x00FF00;
    pw.editierte_masszahl_drucken = 0;
    im_dialog<TVermassung>([&](TVermassung& d) {
        d.findChild<QTabWidget*>()->setCurrentIndex(1);
        im_dialog<QColorDialog>([](QColorDialog& c) {
            c.setCurrentColor(QColor(0x12, 0x34, 0x56));
            c.accept();
        });
        d.findChild<QPushButton*>(QStringLiteral("Shape2"))->click();
        d.findChild<QCheckBox*>(QStringLiteral("CheckBox3"))->click();
        d.findChild<QPushButton*>(QStringLiteral("Button1"))->click();
    });
    knopf("Vermaung2");
    const TColor farbe = platform::von_qcolor(QColor(0x12, 0x34, 0x56));
    EXPECT_EQ(pw.farbe_editierte_masszahl, farbe);
    EXPECT_EQ(pw.editierte_masszahl_drucken, 1);

    fenster.reset();
    SetUp();
    bereit();
    EXPECT_EQ(pw.farbe_editierte_masszahl, farbe);
    EXPECT_EQ(pw.editierte_masszahl_drucken, 1);
    im_dialog<TVermassung>([&](TVermassung& d) {
        EXPECT_EQ(d.editierte_farbe(), farbe);
        EXPECT_TRUE(d.findChild<QCheckBox*>(QStringLiteral("CheckBox3"))->isChecked());
        d.findChild<QPushButton*>(QStringLiteral("Button2"))->click();
    });
    knopf("Vermaung2");
}

// A new dimension shows its value in its own colour; only a typed value,
// while edited values are shown, takes the colour of edited values.
TEST_F(MessenFenster, OnlyATypedValueIsDrawnInTheEditedColour)
{
    starten();
    pw.masszahl_manuell = 0;
    pw.sichtbar_editierte_bemassung = 1;
    const TColor editiert = platform::farbe_rgb(1, 254, 3);
    pw.farbe_editierte_masszahl = editiert;
    knopf("Toolbutton167");
    knopf("ToolButton92");
    for (auto [x, y] : {std::pair{100, 300}, {400, 300}, {250, 390}}) klick(x, y);
    ASSERT_EQ(typen()[2], 1);
    auto editierte_pixel = [&] {
        fenster->Figurzeichnen();
        QApplication::processEvents();
        const QImage bild = fenster->Zeichenflaeche()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        int n = 0;
        for (int y = 0; y < bild.height(); ++y)
            for (int x = 0; x < bild.width(); ++x) n += bild.pixel(x, y) == qRgb(1, 254, 3);
        return n;
    };
    for (uint8_t format : {uint8_t(4), uint8_t(2)}) {
        SCOPED_TRACE(int(format));
        model::bemassung_datensatz(pw.einfuegeposition)->stil.nachkommastellen = format;
        model::bemassung_datensatz(pw.einfuegeposition)->masszahltext.clear();
        EXPECT_EQ(editierte_pixel(), 0);
        model::bemassung_datensatz(pw.einfuegeposition)->masszahltext = QStringLiteral("1234");
        EXPECT_GT(editierte_pixel(), 0);
        pw.sichtbar_editierte_bemassung = 0;
        EXPECT_EQ(editierte_pixel(), 0);
        pw.sichtbar_editierte_bemassung = 1;
    }
}

} // namespace

// The stage-3 rubber band of the aligned dimension is the dimension the click
// makes: its extension lines end the extension-line length beyond the
// dimension line, not at the measured points.
TEST_F(MessenFenster, AlignedPreviewEndsItsExtensionLinesLikeTheDimension)
{
    starten();
    pw.masszahl_manuell = 0;
    // Longer than the terminators reach below the dimension line.
    pw.bemassungseinstellungen.hilfslinienlaenge = 10.0f;
    pw.bemassungseinstellungen.hilfslinienueberstand = 2.5f;
    knopf("Toolbutton167");
    fenster->Figurzeichnen();
    QApplication::processEvents();
    const QImage leer = fenster->Zeichenflaeche()->bild().copy();
    // Lowest changed pixel of the columns around x between y0 and y1.
    auto unterstes = [](const QImage& a, const QImage& b, int x, int y0, int y1) {
        int r = -1;
        for (int y = y0; y <= y1; ++y)
            for (int dx = -1; dx <= 1; ++dx)
                if (a.pixel(x + dx, y) != b.pixel(x + dx, y)) r = y;
        return r;
    };
    const int laenge = int(std::lround(10.0 / pw.zoomfaktor));
    int y = 170;
    for (const char* werkzeug : {"ToolButton32", "ToolButton92", "ToolButton100"}) {
        SCOPED_TRACE(werkzeug);
        const int linie = y - 120;
        knopf(werkzeug);
        klick(100, y);
        EXPECT_TRUE(pw.klickstufe2);
        klick(400, y);
        ASSERT_TRUE(pw.klickstufe3);
        const QImage vorher = fenster->Zeichenflaeche()->bild().copy();
        maus(QEvent::MouseMove, {250, linie}, Qt::NoButton);
        QApplication::processEvents();
        const QImage vorschau = fenster->Zeichenflaeche()->bild().copy();
        const int32_t anzahl = pw.einfuegeposition;
        klick(250, linie);
        messen::messen_abbruch();
        ASSERT_GT(pw.einfuegeposition, anzahl) << "the click made the dimension";
        fenster->Figurzeichnen();
        QApplication::processEvents();
        const QImage element = fenster->Zeichenflaeche()->bild().copy();
        for (int x : {100, 400}) {
            // Short of the marks at the measured points.
            const int gezogen = unterstes(vorher, vorschau, x, linie + 2, y - 10);
            const int gezeichnet = unterstes(leer, element, x, linie + 2, y - 10);
            EXPECT_GE(gezeichnet, linie + laenge - 2) << x;
            EXPECT_LE(gezeichnet, linie + laenge + 2) << x;
            EXPECT_NEAR(gezogen, gezeichnet, 1) << x;
        }
        y += 150;
    }
}


// The dimension dialog's controls, row by row: where each shows, the range
// it keeps, the decimals it shows; the values OK takes go into the next
// dimension and the settings file and are shown again after a restart.
TEST_F(MessenFenster, DimensionDialogControlsKeepTheirRangesAndDefaults)
{
    struct Zeile {
        const char* feld;
        const char* schluessel;
        float model::Tbemassungsstil::*stil;  // or
        double* wert_pw;
        double vorgabe;                       // set before the dialog opens
        const char* gezeigt;
        const char* zu_gross;                 // "30" is held to the maximum
        const char* zu_klein;                 // "-1" to the minimum
        const char* eingabe;
        const char* danach;                   // shown after leaving the field
        double wert;
    };
    using S = model::Tbemassungsstil;
    const Zeile zeilen[] = {
        {"edit1", "MaßlinienÜberstand:", &S::masslinienueberstand, nullptr, 1.5f, "1,5", "25", "0", "2,26", "2,3", 2.3},
        {"FSpinEdit2", "mlabstand", nullptr, &pw.masslinienabstand, 7.5, "7,5", "25", "0", "12", "12", 12},
        {"edit2", "MaßhilfslinienLänge:", &S::hilfslinienlaenge, nullptr, 1.1f, "1,1", "25", "0", "3", "3", 3},
        {"edit3", "MaßhilfslinienÜberstand:", &S::hilfslinienueberstand, nullptr, 2.5f, "2,5", "25", "0", "4,5", "4,5", 4.5},
        {"mastexthoehe", "Texthöhe:", &S::texthoehe, nullptr, 4.57f, "4,57", "25", "1", "5,126", "5,13", 5.13},
        {"toleranztexthoehe", "tth", &S::toleranzhoehe, nullptr, 2.5f, "2,5", "25", "1", "2", "2", 2},
        {"edit4", "MaßlinienbegrenzungenGröße:", &S::begrenzungsgroesse, nullptr, 1.414f, "1,414", "25", "0", "2,1234", "2,123", 2.123},
        {"edit5", "Symbollänge:", nullptr, &pw.winkelsymbolgroesse, 20, "20", "25", "1", "15", "15", 15},
    };
    auto& e = pw.bemassungseinstellungen;
    auto setzen = [&](const Zeile& z, double v) {
        if (z.stil)
            e.*z.stil = float(v);
        else
            *z.wert_pw = v;
    };
    auto feld = [](QDialog& d, const char* name) { return d.findChild<QLineEdit*>(QLatin1String(name)); };
    auto schalter = [](QDialog& d, const char* name) { return d.findChild<QCheckBox*>(QLatin1String(name)); };
    auto linienseite = [](QDialog& d) { d.findChild<QTabWidget*>()->setCurrentIndex(1); };

    bereit();
    for (const Zeile& z : zeilen) setzen(z, z.vorgabe);
    pw.masszahl_manuell = 0;
    pw.texthoehen_massstabsabhaengig = 0;
    pw.waagerechte_winkelzahl = 0;
    im_dialog<TVermassung>([&](TVermassung& d) {
        linienseite(d);
        for (const Zeile& z : zeilen) {
            SCOPED_TRACE(z.feld);
            QLineEdit* f = feld(d, z.feld);
            EXPECT_FALSE(f->isHidden());
            EXPECT_EQ(f->text(), QString::fromUtf8(z.gezeigt));
            eintippen(d, f, QStringLiteral("30"));
            EXPECT_EQ(f->text(), QString::fromUtf8(z.zu_gross));
            eintippen(d, f, QStringLiteral("-1"));
            EXPECT_EQ(f->text(), QString::fromUtf8(z.zu_klein));
            eintippen(d, f, QString::fromUtf8(z.eingabe));
            EXPECT_EQ(f->text(), QString::fromUtf8(z.danach));
        }
        // The level-mark group belongs to a picked level mark.
        for (const char* n : {"FSpinEdit3", "FSpinEdit4", "RadioGroup2"})
            EXPECT_TRUE(d.findChild<QWidget*>(QLatin1String(n))->isHidden()) << n;
        for (const char* n : {"CheckBox4", "CheckBox19", "CheckBox14"}) EXPECT_FALSE(schalter(d, n)->isHidden()) << n;
        schalter(d, "CheckBox4")->click();
        schalter(d, "CheckBox19")->click();
        d.findChild<QRadioButton*>(QStringLiteral("RadioButton8"))->click();
        EXPECT_TRUE(schalter(d, "CheckBox14")->isHidden()) << "no place rule for a text placed by hand";
        d.findChild<QPushButton*>(QStringLiteral("Button1"))->click();
    });
    knopf("Vermaung2");
    QApplication::setActiveWindow(fenster.get());
    EXPECT_EQ(pw.masszahl_manuell, 1);
    EXPECT_EQ(pw.texthoehen_massstabsabhaengig, 1);
    EXPECT_EQ(pw.waagerechte_winkelzahl, 1);
    {
        const files::TEinstellungsdatei ini(files::ini_dateiname());
        const QString a = QStringLiteral("Vermassung");
        EXPECT_EQ(ini.ganz(a, QStringLiteral("&Maßtext automatisch positionieren"), -1), 1);
        EXPECT_TRUE(ini.schalter(a, QStringLiteral("mastexthoeheabhaengig"), false));
        for (const Zeile& z : zeilen)
            EXPECT_NEAR(ini.zahl(a, QString::fromUtf8(z.schluessel), QStringLiteral("-1")), z.wert, 1e-5) << z.feld;
    }

    // The next dimension: its text is placed by hand, its sizes are the dialog's.
    knopf("Toolbutton167");
    knopf("ToolButton92");
    for (auto [x, y] : {std::pair{100, 300}, {400, 300}, {250, 390}, {260, 420}}) klick(x, y);
    const model::tmessdaten* m = model::bemassung_datensatz(pw.einfuegeposition);
    ASSERT_NE(m, nullptr);
    EXPECT_TRUE(m->textposition_x != 0 || m->textposition_y != 0);
    for (const Zeile& z : zeilen) {
        if (z.stil) {
            EXPECT_FLOAT_EQ(m->stil.*z.stil, float(z.wert)) << z.feld;
        }
    }

    // A restart reads the stored default back.
    fenster.reset();
    SetUp();
    bereit();
    EXPECT_EQ(pw.masszahl_manuell, 1);
    im_dialog<TVermassung>([&](TVermassung& d) {
        for (const Zeile& z : zeilen) EXPECT_EQ(feld(d, z.feld)->text(), QString::fromUtf8(z.danach)) << z.feld;
        EXPECT_TRUE(d.findChild<QRadioButton*>(QStringLiteral("RadioButton8"))->isChecked());
        EXPECT_TRUE(schalter(d, "CheckBox4")->isChecked());
        d.findChild<QPushButton*>(QStringLiteral("Button2"))->click();
    });
    knopf("Vermaung2");
    QApplication::setActiveWindow(fenster.get());

    // With a dimension selected: the place rule shows its value, the
    // spacing of multiple dimensions is gone, the values are grey and empty.
    pw.masszahl_manuell = 0;
    e.platzmangel_rechts = 1;
    knopf("Toolbutton167");
    knopf("ToolButton92");
    for (auto [x, y] : {std::pair{100, 300}, {400, 300}, {250, 390}}) klick(x, y);
    const int32_t pos = pw.einfuegeposition;
    model::auswahlmarke_setzen(pos, 1);
    pw.auswahl_vorhanden = 1;
    im_dialog<TVermassung>([&](TVermassung& d) {
        EXPECT_EQ(schalter(d, "CheckBox14")->checkState(), Qt::Checked);
        EXPECT_FALSE(schalter(d, "CheckBox14")->isHidden());
        EXPECT_FALSE(schalter(d, "CheckBox4")->isHidden());
        for (const Zeile& z : zeilen) {
            EXPECT_EQ(feld(d, z.feld)->isHidden(), QLatin1String(z.feld) == QLatin1String("FSpinEdit2")) << z.feld;
            EXPECT_TRUE(feld(d, z.feld)->text().isEmpty()) << z.feld;
        }
        d.findChild<QPushButton*>(QStringLiteral("Button2"))->click();
    });
    knopf("Vermaung2");

    // One picked dimension: no scale switch, which belongs to the settings.
    TVermassung einzeln(fenster.get(), false);
    einzeln.einzeln_bearbeiten(pos);
    EXPECT_TRUE(schalter(einzeln, "CheckBox4")->isHidden());
    EXPECT_TRUE(einzeln.findChild<QWidget*>(QStringLiteral("FSpinEdit4"))->isHidden());

    // A picked level mark shows its group; the symbol size keeps 1 .. 25.
    model::schritt_beginnen();
    model::bemassung_hinzufuegen(12, 0, 10, 10, 10, 20, 30, 40, 0, 0, 0, 0);
    fertig();
    TVermassung kote(fenster.get(), false);
    kote.einzeln_bearbeiten(pw.einfuegeposition);
    kote.show();
    linienseite(kote);
    for (const char* n : {"FSpinEdit3", "FSpinEdit4", "RadioGroup2"})
        EXPECT_FALSE(kote.findChild<QWidget*>(QLatin1String(n))->isHidden()) << n;
    for (auto [getippt, gezeigt] : {std::pair{"30", "25"}, {"0,5", "1"}, {"6", "6"}}) {
        eintippen(kote, feld(kote, "FSpinEdit4"), QString::fromLatin1(getippt));
        EXPECT_EQ(feld(kote, "FSpinEdit4")->text(), QString::fromLatin1(gezeigt));
    }
    kote.findChild<QPushButton*>(QStringLiteral("Button1"))->click();
    double groesse = 0;
    for (int32_t p = 1; p <= pw.objektanzahl; ++p)
        if (model::objekt_aktuell(p) && model::objektart_lesen(p) == model::art_bemassung &&
            model::bemassung_datensatz(p)->masstyp == 12)
            groesse = model::bemassung_datensatz(p)->stil.symbolgroesse;
    EXPECT_DOUBLE_EQ(groesse, 6);
}
