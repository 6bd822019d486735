// Walls as a user draws them: the architecture group button, the thickness
// box and the reference side on its bar, then presses on the drawing surface.
// With DRALMIN_BILDSCHIRMFOTO set to a file name the room is saved as a picture.

#include "fenster_test.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QComboBox>
#include <QSpinBox>
#include <QMouseEvent>
#include <QRadioButton>
#include <algorithm>
#include <cmath>

#include "files/dateiwerte.h"
#include "mainwindow/fensteranschluesse.h"
#include "mainwindow/zeichenflaeche.h"
#include "model/auswahl.h"
#include "model/elementdaten.h"
#include "model/elementzugriff.h"
#include "model/objektspeicher.h"
#include "model/programmwerte.h"
#include "platform/inidatei_zahlen.h"
#include "platform/oberflaeche.h"
#include "tools/architektur.h"
#include "tools/werkzeugwerte.h"

using model::pw;

namespace {

class ArchitekturFenster : public Fenstertest {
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
        pw.fadenkreuz_ungueltig = 0;
        maus(QEvent::MouseMove, {x, y}, Qt::NoButton);
        maus(QEvent::MouseButtonPress, {x, y}, Qt::LeftButton);
        maus(QEvent::MouseButtonRelease, {x, y}, Qt::NoButton);
        QApplication::processEvents();
    }
    static std::vector<int32_t> aktuelle(model::Tobjektart art)
    {
        std::vector<int32_t> r;
        for (int32_t p = 1; p <= pw.objektanzahl; ++p)
            if (model::objekt_aktuell(p) && model::objektart_lesen(p) == art) r.push_back(p);
        return r;
    }
};

} // namespace

TEST_F(ArchitekturFenster, FourWallsFormARoom)
{
    TFenster& f = starten();
    pw.fangen_aktiv = 0;
    knopf("Toolbutton76");
    EXPECT_EQ(pw.funktionsnummer, 701);
    knopf("ToolButton135");
    auto* box = f.findChild<QComboBox*>(QStringLiteral("ComboBox14"));
    ASSERT_NE(box, nullptr);
    // A building plan at 1:50; the box takes either decimal separator.
    pw.massstab = 50;
    pw.ebenenmassstab[size_t(pw.aktuelle_ebene)] = 0;
    box->setEditText(QStringLiteral("0,365"));
    // Rooms, openings, niches, doors and windows have their buttons on the bar.
    for (const char* name :
         {"ToolButton700", "ToolButton148", "ToolButton147", "ToolButton157", "ToolButton153", "ToolButton168"}) {
        QAction* a = f.aktion(QLatin1String(name));
        ASSERT_NE(a, nullptr) << name;
        EXPECT_TRUE(a->isEnabled()) << name;
    }
    const QPoint ecken[] = {{100, 100}, {300, 100}, {300, 250}, {100, 250}};
    for (int i = 0; i < 4; ++i) {
        klick(ecken[i].x(), ecken[i].y());
        klick(ecken[(i + 1) % 4].x(), ecken[(i + 1) % 4].y());
    }
    // An inner wall meets the top and bottom walls (T junctions).
    klick(200, 100);
    klick(200, 250);
    if (const QByteArray ziel = qgetenv("DRALMIN_BILDSCHIRMFOTO"); !ziel.isEmpty())
        fenster->grab().save(QString::fromLocal8Bit(ziel));
    EXPECT_EQ(aktuelle(model::art_gruppenanfang).size(), 5u);
    EXPECT_EQ(aktuelle(model::art_wandlinie).size(), 15u);
    // Merged: the corners have no caps, the inner wall opens the two walls it
    // meets: eight faces of the room, its own two, two face pieces more.
    EXPECT_EQ(aktuelle(model::art_wandumriss).size(), 12u);
    for (int32_t p : aktuelle(model::art_wandumriss)) EXPECT_NE(model::linie_datensatz(p)->linienstil, 127);
    EXPECT_EQ(aktuelle(model::art_polygon).size(), 5u);
    // Every face pair lies 0.365 display units apart at the drawing's scale.
    const double s = pw.ebenenmassstab[size_t(pw.aktuelle_ebene)] != 0 ? pw.ebenenmassstab[size_t(pw.aktuelle_ebene)]
                                                                        : pw.massstab;
    const auto linien = aktuelle(model::art_wandlinie);
    for (size_t w = 0; w < 5; ++w) {
        const auto& a = *model::linie_datensatz(linien[3 * w]);
        const auto& b = *model::linie_datensatz(linien[3 * w + 1]);
        const double d = std::hypot(a.x1 - b.x1, a.y1 - b.y1);
        EXPECT_NEAR(d, 0.365 / pw.einheitenfaktor / s, 1e-6) << w;
    }
    model::schritt_zurueck();
    EXPECT_EQ(aktuelle(model::art_gruppenanfang).size(), 4u);
}

// A room's face lines and axes are drawn in the area colour, a single
// wall's in the line colour.
TEST_F(ArchitekturFenster, RoomWallLinesTakeTheAreaColour)
{
    starten();
    pw.fangen_aktiv = 0;
    pw.linienfarbe = 0x000000;
    pw.flaechenfarbe = 0x3366CC;
    knopf("Toolbutton76");
    struct Fall {
        const char* knopf;
        QPoint von, bis;
        TColor baulinien;
    };
    const Fall faelle[] = {{"ToolButton700", {100, 100}, {250, 200}, 0x3366CC},
                           {"ToolButton135", {100, 350}, {300, 350}, 0x000000}};
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.knopf);
        const auto vorher = aktuelle(model::art_wandlinie).size();
        knopf(fall.knopf);
        klick(fall.von.x(), fall.von.y());
        klick(fall.bis.x(), fall.bis.y());
        const auto linien = aktuelle(model::art_wandlinie);
        ASSERT_GT(linien.size(), vorher);
        for (size_t i = vorher; i < linien.size(); ++i)
            EXPECT_EQ(model::linie_datensatz(linien[i])->farbe, fall.baulinien) << i;
    }
}

// Each wall of a room writes its outer face line first, then the inner one
// and the axis; with "Rechts", where the clicked rectangle is the outer
// face, the inner face comes first. The file keeps the order.
TEST_F(ArchitekturFenster, RoomWallsWriteTheirFacesInTheOrderOfTheReferenceSide)
{
    TFenster& f = starten();
    pw.fangen_aktiv = 0;
    struct Fall {
        const char* knopf;
        const char* seite;
        bool aussen_zuerst;
    };
    const Fall faelle[] = {{"RadioGroup1_0", "Links", true}, {"RadioGroup1_1", "Mitte", true},
                           {"RadioGroup1_2", "Rechts", false}};
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.seite);
        f.neue_zeichnung();
        pw.fangen_aktiv = 0;
        if (pw.aktuelle_ebene == 0) pw.aktuelle_ebene = 1;
        if (pw.aktuelle_unterebene == 0) pw.aktuelle_unterebene = 1;
        knopf("Toolbutton76");
        knopf("ToolButton135");
        auto* seite = f.findChild<QRadioButton*>(QLatin1String(fall.knopf));
        ASSERT_NE(seite, nullptr);
        EXPECT_EQ(seite->text().remove(QLatin1Char('&')), QLatin1String(fall.seite));
        klicken(seite);
        knopf("ToolButton700");
        klick(100, 100);
        klick(300, 250);
        const double mx = (pw.klickpunkt1_x + pw.klickpunkt2_x) / 2 * pw.zoomfaktor + pw.versatz_x;
        const double my = (pw.klickpunkt1_y + pw.klickpunkt2_y) / 2 * pw.zoomfaktor + pw.versatz_y;
        // Distance of a face line's middle from the room's middle.
        auto abstand = [mx, my](int32_t p) {
            const auto* l = model::linie_datensatz(p);
            return std::hypot((l->x1 + l->x2) / 2 - mx, (l->y1 + l->y2) / 2 - my);
        };
        auto pruefen = [&](const char* wann) {
            SCOPED_TRACE(wann);
            int waende = 0;
            for (int32_t g : aktuelle(model::art_gruppenanfang)) {
                if (model::gruppenname_lesen(g) != QLatin1String("Mauerlinien")) continue;
                ++waende;
                ASSERT_EQ(model::objektart_lesen(g + 1), model::art_wandlinie);
                ASSERT_EQ(model::objektart_lesen(g + 2), model::art_wandlinie);
                EXPECT_EQ(abstand(g + 1) > abstand(g + 2), fall.aussen_zuerst) << "wall at " << g;
            }
            EXPECT_EQ(waende, 4);
        };
        pruefen("drawn");
        speicherziel = pfad(QStringLiteral("raum.drz"));
        f.Sichernunter1Click();
        ASSERT_TRUE(QFile::exists(speicherziel));
        fenster::fensteranschluesse().oeffnendialog = [this](const QString&, const QString&, const QString&) {
            return speicherziel;
        };
        f.neue_zeichnung();
        knopf("ffnen1");
        pruefen("read back");
    }
}

TEST_F(ArchitekturFenster, ChainFromTheBarEndsWithEscape)
{
    TFenster& f = starten();
    pw.fangen_aktiv = 0;
    knopf("Toolbutton76");
    knopf("ToolButton145");
    EXPECT_EQ(pw.funktionsnummer, 702);
    auto* links = f.findChild<QRadioButton*>(QStringLiteral("RadioGroup1_0"));
    ASSERT_NE(links, nullptr);
    links->click();
    for (QPoint p : {QPoint{100, 100}, QPoint{300, 100}, QPoint{300, 250}}) klick(p.x(), p.y());
    EXPECT_EQ(pw.klickstufe2, 1);
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(&f, &esc);
    EXPECT_EQ(pw.klickstufe1, 1);
    EXPECT_EQ(aktuelle(model::art_gruppenanfang).size(), 2u);
    // "Links": the clicked line is the left face (face B); face A lies to its right, below on screen.
    const auto linien = aktuelle(model::art_wandlinie);
    ASSERT_EQ(linien.size(), 6u);
    const auto& a = *model::linie_datensatz(linien[0]);
    const auto& b = *model::linie_datensatz(linien[1]);
    EXPECT_GT(a.y1, b.y1);
}

TEST_F(ArchitekturFenster, RoomThenDoorWindowAndNicheInItsWalls)
{
    TFenster& f = starten();
    pw.fangen_aktiv = 0;
    knopf("Toolbutton76");
    knopf("ToolButton700");
    EXPECT_EQ(pw.funktionsnummer, 700);
    pw.massstab = 50;
    pw.ebenenmassstab[size_t(pw.aktuelle_ebene)] = 0;
    // The room from its bottom-right to its top-left corner.
    klick(400, 300);
    klick(100, 100);
    const auto gruppen = aktuelle(model::art_gruppenanfang);
    ASSERT_EQ(gruppen.size(), 5u);
    EXPECT_EQ(model::gruppenname_lesen(gruppen[0]), QStringLiteral("Raum"));
    for (size_t i = 1; i < 5; ++i) EXPECT_EQ(model::gruppenname_lesen(gruppen[i]), QStringLiteral("Mauerlinien"));
    // Four walls joined at their corners: two faces each, no caps.
    EXPECT_EQ(aktuelle(model::art_wandumriss).size(), 8u);
    EXPECT_EQ(pw.undoschritt, 1);

    auto* tuerfeld = f.findChild<QComboBox*>(QStringLiteral("ComboBox16"));
    auto* fensterfeld = f.findChild<QComboBox*>(QStringLiteral("ComboBox17"));
    ASSERT_NE(tuerfeld, nullptr);
    ASSERT_NE(fensterfeld, nullptr);
    // In the display unit of the drawing.
    tuerfeld->setEditText(QString::number(1010 * pw.einheitenfaktor));
    fensterfeld->setEditText(QString::number(1510 * pw.einheitenfaktor));

    // The top wall's outer face lies half a wall above y = 100 on screen:
    // a click there picks it, the second click places the door.
    const double halb = 365.0 / 50 / pw.zoomfaktor / 2;
    const int oben = int(std::lround(100 - halb));
    knopf("ToolButton157");
    EXPECT_EQ(pw.funktionsnummer, 704);
    klick(200, oben);
    EXPECT_EQ(pw.klickstufe2, 1);
    // The cursor inside the room: the leaf opens inwards.
    klick(200, 140);
    EXPECT_EQ(pw.klickstufe1, 1);
    auto namen = [] {
        QStringList r;
        for (int32_t p : aktuelle(model::art_gruppenanfang)) r << model::gruppenname_lesen(p);
        return r;
    };
    ASSERT_TRUE(namen().contains(QStringLiteral("Tür")));
    const auto boegen = aktuelle(model::art_bogen);
    ASSERT_EQ(boegen.size(), 1u);
    const auto& bogen = *model::bogen_datensatz(boegen[0]);
    // The swing's radius is the door width at the drawing's scale, its centre on the inner face.
    EXPECT_NEAR(bogen.rx, 1010.0 / 50, 1e-6);
    EXPECT_GT(bogen.my, (100 + halb * 0.5) * pw.zoomfaktor + pw.versatz_y);
    EXPECT_EQ(pw.undoschritt, 2);

    // A window into the bottom wall, clicked beyond the wall's end: it is
    // moved back until it touches that end.
    const int unten = int(std::lround(300 + halb));
    knopf("ToolButton168");
    klick(300, unten);
    ASSERT_EQ(pw.klickstufe2, 1);
    klick(470, 280);
    ASSERT_TRUE(namen().contains(QStringLiteral("Fenster")));
    EXPECT_EQ(pw.undoschritt, 3);
    // Every line of the window lies within the room's outer x range.
    const double rechts = (400 + halb) * pw.zoomfaktor + pw.versatz_x;
    for (int32_t p : aktuelle(model::art_linie)) {
        const auto& l = *model::linie_datensatz(p);
        EXPECT_LE(std::max(l.x1, l.x2), rechts + 1e-6);
    }

    // A niche into the left wall: the second point lies inside the wall.
    const int links = int(std::lround(100 - halb));
    knopf("ToolButton147");
    EXPECT_EQ(pw.funktionsnummer, 703);
    klick(links, 150);
    ASSERT_EQ(pw.klickstufe2, 1);
    klick(100, 200);
    ASSERT_TRUE(namen().contains(QStringLiteral("Mauerdurchbruch")));
    EXPECT_EQ(pw.undoschritt, 4);
    // Its back line lies at the clicked depth, inside the wall.
    bool rueckwand = false;
    for (int32_t p : aktuelle(model::art_linie)) {
        const auto& l = *model::linie_datensatz(p);
        const double x = (l.x1 - pw.versatz_x) / pw.zoomfaktor;
        if (std::abs(l.x1 - l.x2) < 1e-9 && std::abs(x - 100) < 0.5) rueckwand = true;
    }
    EXPECT_TRUE(rueckwand);
    if (const QByteArray ziel = qgetenv("DRALMIN_BILDSCHIRMFOTO_TEILE"); !ziel.isEmpty())
        fenster->grab().save(QString::fromLocal8Bit(ziel));

    // Each part is one undo step.
    model::schritt_zurueck();
    EXPECT_FALSE(namen().contains(QStringLiteral("Mauerdurchbruch")));
    EXPECT_TRUE(namen().contains(QStringLiteral("Fenster")));
}

TEST_F(ArchitekturFenster, ShiftKeepsAWallHorizontalOrVertical)
{
    starten();
    pw.fangen_aktiv = 0;
    knopf("Toolbutton76");
    knopf("ToolButton135");
    tools::architekturanschluesse().umschalttaste = [] { return true; };
    struct Fall {
        QPoint ende, soll;
    } faelle[] = {{{300, 160}, {300, 100}}, {{160, 300}, {100, 300}}};
    for (const auto& fall : faelle) {
        klick(100, 100);
        klick(fall.ende.x(), fall.ende.y());
        const auto linien = aktuelle(model::art_wandlinie);
        ASSERT_GE(linien.size(), 3u);
        const auto& achse = *model::linie_datensatz(linien.back());
        EXPECT_NEAR((achse.x2 - pw.versatz_x) / pw.zoomfaktor, fall.soll.x(), 1e-6);
        EXPECT_NEAR((achse.y2 - pw.versatz_y) / pw.zoomfaktor, fall.soll.y(), 1e-6);
    }
    tools::architekturanschluesse().umschalttaste = nullptr;
}

TEST_F(ArchitekturFenster, WaendeBerechnenRebuildsTheOutlines)
{
    TFenster& f = starten();
    pw.fangen_aktiv = 0;
    knopf("Toolbutton76");
    knopf("ToolButton135");
    klick(100, 100);
    klick(300, 100);
    // The outline is lost (a foreign file without it).
    for (int32_t p : aktuelle(model::art_wandumriss)) model::objektart_setzen(p, model::art_linie);
    ASSERT_TRUE(aktuelle(model::art_wandumriss).empty());
    QAction* a = f.aktion(QStringLiteral("Wndeberechnen1"));
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(a->isEnabled());
    a->trigger();
    EXPECT_EQ(aktuelle(model::art_wandumriss).size(), 4u);
}

// A plan as a new user builds it: walls drawn unmerged (as a foreign file
// brings them), "Wände berechnen", then a door, a window and a niche. With
// DRALMIN_BILDER set to a folder the three stages are saved as pictures.
TEST_F(ArchitekturFenster, PlanBeforeAndAfterTheMerge)
{
    TFenster& f = starten();
    pw.fangen_aktiv = 0;
    knopf("Toolbutton76");
    knopf("ToolButton135");
    pw.massstab = 50;
    pw.ebenenmassstab[size_t(pw.aktuelle_ebene)] = 0;
    f.findChild<QComboBox*>(QStringLiteral("ComboBox14"))->setEditText(QString::number(365 * pw.einheitenfaktor));
    const QString ordner = QString::fromLocal8Bit(qgetenv("DRALMIN_BILDER"));
    auto bild = [&](const char* name) {
        platform::oberflaeche().neu_zeichnen();
        QApplication::processEvents();
        if (!ordner.isEmpty()) fenster->grab().save(ordner + QLatin1Char('/') + QLatin1String(name));
    };
    tools::wanddicke_lesen();
    const tools::Twandattribute attribute = tools::wandattribute(pw.aktueller_stift);
    const QPointF ecken[] = {{150, 120}, {450, 120}, {450, 320}, {150, 320}};
    for (int i = 0; i < 4; ++i) {
        const QPointF a = ecken[i], b = ecken[(i + 1) % 4];
        ASSERT_TRUE(tools::wand_erzeugen({a.x(), a.y()}, {b.x(), b.y()}, attribute));
    }
    ASSERT_TRUE(tools::wand_erzeugen({300, 120}, {300, 320}, attribute));
    model::auswahl_aufheben_ohne_neuzeichnen();
    EXPECT_EQ(aktuelle(model::art_wandumriss).size(), 20u);
    bild("waende_vorher.png");

    f.aktion(QStringLiteral("Wndeberechnen1"))->trigger();
    EXPECT_EQ(aktuelle(model::art_wandumriss).size(), 12u);
    bild("waende_nachher.png");

    f.findChild<QComboBox*>(QStringLiteral("ComboBox16"))->setEditText(QString::number(1010 * pw.einheitenfaktor));
    f.findChild<QComboBox*>(QStringLiteral("ComboBox17"))->setEditText(QString::number(1510 * pw.einheitenfaktor));
    const double halb = 365.0 / 50 / pw.zoomfaktor / 2;
    knopf("ToolButton157");
    klick(200, int(std::lround(120 - halb)));
    klick(200, 170);
    knopf("ToolButton168");
    klick(350, int(std::lround(320 + halb)));
    klick(360, 300);
    knopf("ToolButton147");
    klick(int(std::lround(450 + halb)), 180);
    klick(450, 260);
    QStringList namen;
    for (int32_t p : aktuelle(model::art_gruppenanfang)) namen << model::gruppenname_lesen(p);
    for (const char* n : {"Tür", "Fenster", "Mauerdurchbruch"}) EXPECT_TRUE(namen.contains(QString::fromUtf8(n))) << n;
    bild("waende_teile.png");
}

// The pen and style boxes store into the running function's own values only.
TEST_F(ArchitekturFenster, PenAndStyleBoxesSetTheRunningFunctionsValues)
{
    TFenster& f = starten();
    knopf("Toolbutton76");
    auto* stift = f.findChild<QComboBox*>(QStringLiteral("ComboBox15"));
    auto* stil = f.findChild<QComboBox*>(QStringLiteral("ComboBox18"));
    auto* zweiter = f.findChild<QComboBox*>(QStringLiteral("ComboBox19"));
    ASSERT_TRUE(stift && stil && zweiter);
    auto& d = files::dateiwerte;
    struct Fall {
        const char* knopf;
        int8_t* stift;
        int16_t* stil;
        int8_t* zweiter;  // parapet pen of windows, swing pen otherwise
    } faelle[] = {
        {"ToolButton135", &d.wandstift, &d.wandstil, &d.tuerbogenstift},
        {"ToolButton145", &d.wandstift, &d.wandstil, &d.tuerbogenstift},
        {"ToolButton147", &d.nischenstift, &d.nischenstil, &d.tuerbogenstift},
        {"ToolButton157", &d.tuerstift, &d.tuerstil, &d.tuerbogenstift},
        {"ToolButton168", &d.fensterstift, &d.fensterstil, &d.bruestungsstift},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.knopf);
        d.wandstift = d.tuerstift = d.fensterstift = d.nischenstift = d.bruestungsstift = d.tuerbogenstift = 3;
        d.wandstil = d.tuerstil = d.fensterstil = d.nischenstil = 1;
        *fall.stift = 5;
        *fall.stil = 4;
        knopf(fall.knopf);
        QApplication::processEvents();
        // The boxes show the function's values.
        EXPECT_EQ(stift->currentIndex(), 5);
        EXPECT_EQ(stil->currentIndex(), 3);
        stift->setCurrentIndex(7);
        emit stift->activated(7);
        stil->setCurrentIndex(9);
        emit stil->activated(9);
        zweiter->setCurrentIndex(11);
        emit zweiter->activated(11);
        EXPECT_EQ(*fall.stift, 7);
        EXPECT_EQ(*fall.stil, 10);
        EXPECT_EQ(*fall.zweiter, 11);
        int8_t* stifte[] = {&d.wandstift, &d.tuerstift, &d.fensterstift, &d.nischenstift};
        for (int8_t* s : stifte) EXPECT_EQ(*s, s == fall.stift ? 7 : 3);
    }
}

TEST_F(ArchitekturFenster, FilledWallsOfferNoBackgroundHatchedOnesShowTheHatchList)
{
    TFenster& f = starten();
    // "schraffiert" is offered once a hatch definition exists.
    ASSERT_TRUE(QFile::copy(testdaten(QStringLiteral("render/dsc/Gut.DSC")),
                            model::pw.schraffurordner + "Ziegel()" + model::pw.schraffurkennzahl + ".DSC"));
    knopf("Toolbutton76");
    knopf("ToolButton135");
    auto* gefuellt = f.findChild<QRadioButton*>(QStringLiteral("RadioButton5"));
    auto* schraffiert = f.findChild<QRadioButton*>(QStringLiteral("RadioButton6"));
    auto* hintergrund = f.findChild<QCheckBox*>(QStringLiteral("CheckBox23"));
    auto* liste = f.findChild<QWidget*>(QStringLiteral("schraffurlistbox"));
    ASSERT_TRUE(gefuellt && schraffiert && hintergrund && liste);
    // The options show with the group's buttons and go with them.
    EXPECT_TRUE(gefuellt->isVisible());
    knopf("Toolbutton161");
    EXPECT_FALSE(gefuellt->isVisible());
    knopf("Toolbutton76");
    ASSERT_TRUE(gefuellt->isVisible());
    gefuellt->click();
    EXPECT_FALSE(hintergrund->isEnabled());
    EXPECT_EQ(tools::architekturwerte.schraffiert, 0);
    EXPECT_EQ(files::dateiwerte.wand_schraffiert, 0);
    schraffiert->click();
    EXPECT_TRUE(hintergrund->isEnabled());
    EXPECT_TRUE(liste->isVisible());
    EXPECT_EQ(tools::architekturwerte.schraffiert, 1);
    EXPECT_EQ(files::dateiwerte.wand_schraffiert, 1);
    hintergrund->click();
    EXPECT_EQ(files::dateiwerte.wandhintergrund, hintergrund->isChecked() ? 1 : 0);
    // The hatch angle box feeds the walls' hatch angle.
    auto* winkel = f.findChild<QSpinBox*>(QStringLiteral("SpinEdit4"));
    ASSERT_NE(winkel, nullptr);
    winkel->setValue(30);
    EXPECT_EQ(tools::werkzeugwerte.schraffurwinkel_text, QStringLiteral("30"));
    gefuellt->click();
}

// The one "Drehen:" box turns the hatch of hatched walls and of hatched
// areas alike: typed on the wall options, it holds for an area drawn
// afterwards, and the saved drawing keeps the angle of both.
TEST_F(ArchitekturFenster, OneHatchAngleTurnsHatchedWallsAndAreas)
{
    TFenster& f = bereit();
    pw.fangen_aktiv = 0;
    ASSERT_TRUE(QFile::copy(testdaten(QStringLiteral("render/dsc/Gut.DSC")),
                            pw.schraffurordner + "Ziegel()" + pw.schraffurkennzahl + ".DSC"));
    knopf_klicken("Toolbutton76");
    knopf_klicken("ToolButton135");
    klicken(f.findChild<QRadioButton*>(QStringLiteral("RadioButton6")));
    auto* winkel = f.findChild<QSpinBox*>(QStringLiteral("SpinEdit4"));
    ASSERT_NE(winkel, nullptr);
    ASSERT_TRUE(winkel->isEnabled());
    tasten_tippen(winkel, QStringLiteral("45"));
    ASSERT_EQ(winkel->value(), 45);

    auto schraffiert = [] {
        std::vector<int32_t> r;
        for (int32_t p : aktuelle(model::art_polygon))
            if (!model::polygon_datensatz(p)->schraffur.schraffurname.isEmpty()) r.push_back(p);
        return r;
    };
    struct Fall {
        const char* gruppe;
        const char* werkzeug;
        bool flaeche; // the area tools: "mit Schraffur" in the fill box
        QPoint von, bis;
    };
    const Fall faelle[] = {{"Toolbutton76", "ToolButton135", false, {100, 100}, {300, 100}},
                           {"Toolbutton163", "ToolButton63", true, {120, 200}, {260, 300}}};
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.werkzeug);
        knopf_klicken(fall.gruppe);
        knopf_klicken(fall.werkzeug);
        if (fall.flaeche) {
            auto* fuellung = f.findChild<QComboBox*>(QStringLiteral("ComboBox1"));
            ASSERT_NE(fuellung, nullptr);
            fuellung->setCurrentIndex(1);
            emit fuellung->activated(1);
            QApplication::processEvents();
            ASSERT_EQ(fuellung->currentText(), QStringLiteral("mit Schraffur"));
        }
        const size_t vorher = schraffiert().size();
        klick(fall.von.x(), fall.von.y());
        klick(fall.bis.x(), fall.bis.y());
        const auto jetzt = schraffiert();
        ASSERT_EQ(jetzt.size(), vorher + 1) << "one hatched element more";
        EXPECT_EQ(model::polygon_datensatz(jetzt.back())->schraffur.schraffurwinkel, 45);
    }

    speicherziel = pfad(QStringLiteral("schraffiert.drz"));
    knopf("Sichernunter1");
    ASSERT_TRUE(QFile::exists(speicherziel));
    f.zeichnung_oeffnen(speicherziel);
    const auto gelesen = schraffiert();
    ASSERT_EQ(gelesen.size(), 2u);
    for (int32_t p : gelesen) EXPECT_EQ(model::polygon_datensatz(p)->schraffur.schraffurwinkel, 45) << p;
}

// "Mauer-Nennmaß": a single wall's length goes down to whole 125 mm, then
// 10 mm less for "Außen", 10 mm more for "Innen"; the chain is not rounded.
TEST_F(ArchitekturFenster, WallModuleRoundsTheSingleWallsLength)
{
    TFenster& f = starten();
    pw.fangen_aktiv = 0;
    knopf("Toolbutton76");
    pw.massstab = 50;
    pw.ebenenmassstab[size_t(pw.aktuelle_ebene)] = 0;
    struct Fall {
        const char* knopf;
        int modul;       // item of "Mauer-Nennmaß"
        double rest_mm;  // length modulo 125 mm
    } faelle[] = {{"ToolButton135", 0, 115}, {"ToolButton135", 1, 10}, {"ToolButton135", 2, 0}};
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.modul);
        knopf(fall.knopf);
        auto* r = f.findChild<QRadioButton*>(QStringLiteral("Richtmas_") + QString::number(fall.modul));
        ASSERT_NE(r, nullptr);
        r->click();
        klick(100, 100);
        klick(333, 103);
        const auto achsen = aktuelle(model::art_wandlinie);
        ASSERT_GE(achsen.size(), 3u);
        const auto& a = *model::linie_datensatz(achsen.back());
        const double mm = std::hypot(a.x2 - a.x1, a.y2 - a.y1) * 50;
        EXPECT_NEAR(std::fmod(mm + 1e-6, 125), fall.rest_mm, 1e-4);
        // The direction goes to 5-degree steps: here horizontal.
        EXPECT_NEAR(a.y2, a.y1, 1e-6);
    }
    // The chain takes the point as clicked.
    knopf("ToolButton145");
    klick(100, 100);
    klick(333, 103);
    const auto& a = *model::linie_datensatz(aktuelle(model::art_wandlinie).back());
    EXPECT_NEAR((a.x2 - pw.versatz_x) / pw.zoomfaktor, 333, 1e-6);
    EXPECT_NEAR((a.y2 - pw.versatz_y) / pw.zoomfaktor, 103, 1e-6);
    f.findChild<QRadioButton*>(QStringLiteral("Richtmas_3"))->click();
}

TEST_F(ArchitekturFenster, MauerseiteWechselnMovesAWallToTheOtherSide)
{
    TFenster& f = starten();
    pw.fangen_aktiv = 0;
    knopf("Toolbutton76");
    knopf("ToolButton135");
    QAction* wechseln = f.aktion(QStringLiteral("Mauerseitewechseln1"));
    ASSERT_NE(wechseln, nullptr);
    // "Mitte" has no side to change.
    EXPECT_FALSE(wechseln->isEnabled());
    f.findChild<QRadioButton*>(QStringLiteral("RadioGroup1_0"))->click();
    ASSERT_TRUE(wechseln->isEnabled());
    klick(100, 100);
    // While the wall follows the cursor, Ctrl+M puts it on the other side.
    maus(QEvent::MouseMove, {300, 100}, Qt::NoButton);
    EXPECT_EQ(wechseln->shortcut(), QKeySequence(QStringLiteral("Ctrl+M")));
    wechseln->trigger();
    EXPECT_TRUE(f.findChild<QRadioButton*>(QStringLiteral("RadioGroup1_2"))->isChecked());
    EXPECT_EQ(tools::architekturwerte.bezugsseite, 2);
    klick(300, 100);
    // "Rechts": the clicked line is face A, face B lies above it on screen.
    const auto linien = aktuelle(model::art_wandlinie);
    ASSERT_EQ(linien.size(), 3u);
    EXPECT_NEAR((model::linie_datensatz(linien[0])->y1 - pw.versatz_y) / pw.zoomfaktor, 100, 1e-6);
    EXPECT_LT(model::linie_datensatz(linien[1])->y1, model::linie_datensatz(linien[0])->y1);
    f.findChild<QRadioButton*>(QStringLiteral("RadioGroup1_1"))->click();
    EXPECT_FALSE(wechseln->isEnabled());
}

// The size boxes in the display unit: standard sizes, either decimal
// separator, letters fall back to the default, an empty box keeps the value.
TEST_F(ArchitekturFenster, SizeBoxesReadTheDisplayUnit)
{
    TFenster& f = starten();
    pw.einheitenfaktor = 0.001;
    pw.einheitenname = QStringLiteral("m");
    files::dateiwerte.wandstaerke = 365;
    knopf("Toolbutton76");
    QApplication::processEvents();
    auto* wand = f.findChild<QComboBox*>(QStringLiteral("ComboBox14"));
    ASSERT_NE(wand, nullptr);
    const QString t = platform::zahl_als_text(0.5).mid(1, 1);  // the locale's separator
    QStringList soll;
    for (const char* z : {"0.365", "0.3", "0.24", "0.2", "0.175", "0.115", "0.1"})
        soll << QString::fromLatin1(z).replace(QLatin1Char('.'), t);
    QStringList ist;
    for (int i = 0; i < wand->count(); ++i) ist << wand->itemText(i);
    EXPECT_EQ(ist, soll);
    EXPECT_EQ(wand->currentText(), soll[0]);
    EXPECT_EQ(wand->toolTip(), QStringLiteral("Wandstärke in m"));

    pw.einheitenfaktor = 0.1;  // cm
    struct Fall {
        const char* text;
        double mm;
    } faelle[] = {{"36,5", 365}, {"24.0", 240}, {"", 240}, {"abc", 365}, {"17,5", 175}};
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.text);
        wand->setEditText(QString::fromLatin1(fall.text));
        EXPECT_NEAR(files::dateiwerte.wandstaerke, fall.mm, 1e-9);
    }
    pw.einheitenfaktor = 1;
}

// A size box the user clears keeps the size typed last: the wall drawn then
// is as thick, the door as wide, as before the clearing, not the default.
TEST_F(ArchitekturFenster, ClearedSizeBoxKeepsTheLastSize)
{
    TFenster& f = starten();
    pw.fangen_aktiv = 0;
    pw.massstab = 50;
    pw.ebenenmassstab[size_t(pw.aktuelle_ebene)] = 0;
    knopf("Toolbutton76");
    // The box's text replaced key by key, then deleted, as a user does it.
    auto tippen_und_leeren = [](QComboBox* box, double mm) {
        QLineEdit* e = box->lineEdit();
        e->selectAll();
        tasten_tippen(e, platform::zahl_als_text(mm * pw.einheitenfaktor));
        e->selectAll();
        QKeyEvent entf(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
        QApplication::sendEvent(e, &entf);
        QApplication::processEvents();
        EXPECT_TRUE(box->currentText().isEmpty());
    };
    auto* wandfeld = f.findChild<QComboBox*>(QStringLiteral("ComboBox14"));
    auto* tuerfeld = f.findChild<QComboBox*>(QStringLiteral("ComboBox16"));
    ASSERT_TRUE(wandfeld && tuerfeld);

    // A single wall after the thickness box held 240 and was cleared.
    knopf("ToolButton135");
    tippen_und_leeren(wandfeld, 240);
    klick(100, 100);
    klick(300, 100);
    const auto linien = aktuelle(model::art_wandlinie);
    ASSERT_GE(linien.size(), 2u);
    const auto& a = *model::linie_datensatz(linien[0]);
    const auto& b = *model::linie_datensatz(linien[1]);
    EXPECT_NEAR(std::hypot(a.x1 - b.x1, a.y1 - b.y1), 240.0 / 50, 1e-6);

    // A room, then a door after the width box held 885 and was cleared.
    knopf("ToolButton700");
    klick(400, 300);
    klick(150, 150);
    const double halb = 240.0 / 50 / pw.zoomfaktor / 2;
    tippen_und_leeren(tuerfeld, 885);
    knopf("ToolButton157");
    klick(250, int(std::lround(150 - halb)));
    klick(250, 200);
    const auto boegen = aktuelle(model::art_bogen);
    ASSERT_EQ(boegen.size(), 1u);
    EXPECT_NEAR(model::bogen_datensatz(boegen[0])->rx, 885.0 / 50, 1e-6);
}
