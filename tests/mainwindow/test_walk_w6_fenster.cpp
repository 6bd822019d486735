// Walks through the running window with DVG drawings written to the format's
// layout: opened from the open dialog with the name typed, then looked at in
// the drawing options, the dimension dialog and the saved drawing.

#include "fremdgang_test.h"
#include "mainwindow/forms/projektoptionen_dialog.h"
#include "mainwindow/bearbeiten.h"
#include "model/berechnungen.h"
#include "model/elementdaten.h"
#include "model/elementzugriff.h"
#include "model/objektspeicher.h"
#include "model/programmwerte.h"

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <cmath>

using model::pw;

namespace {

class WalkW6 : public Fremdgang {
protected:
    // The drawing options as the user opens them from the menu: which scale
    // and which unit they show checked.
    void optionen_zeigen(double& massstab, int& einheit)
    {
        massstab = -1;
        einheit = -1;
        bool gezeigt = false;
        im_dialog<TProjektoptionen>(
            [&](TProjektoptionen& d) {
                for (double m : {1, 10, 20, 25, 50, 75, 100, 200, 250, 500, 1000})
                    if (d.massstabknopf(m)->isChecked()) massstab = m;
                if (d.beliebiger_massstab()->isChecked()) massstab = 0;
                for (int e = 1; e <= 8; ++e)
                    if (d.einheitknopf(e)->isChecked()) einheit = e;
                d.reject();
            },
            &gezeigt);
        ausloesen("Projektoptionen1");
        ASSERT_TRUE(gezeigt);
    }
};

// The scale line of the file gives the scale per micrometre: the common
// scales are the drawing options' own, not free scales a hair beside them.
// The unit code sets the unit the options show (8 and 11 have no unit of
// their own in the drawing and give metres).
TEST_F(WalkW6, MassstabUndEinheitDerDvgZeichnungImOptionsdialog)
{
    struct Fall {
        const char* massstab;
        const char* einheit;
        double gezeigt; // the scale's button
        int einheit_gezeigt;
    };
    const Fall faelle[] = {
        {"0.0001", "2", 100, 3},  {"0,00005", "5", 50, 6}, {"0.00002", "6", 20, 7}, {"0.000025", "7", 25, 7},
        {"0.001", "8", 1000, 3}, {"0.0002", "11", 200, 3}, {"0.00001", "0", 10, 1}, {"0.00025", "3", 250, 3},
    };
    QStringList dateien;
    for (const Fall& f : faelle) {
        Dvgkopf k;
        k.massstab = f.massstab;
        k.einheit = f.einheit;
        testdateien::Dvg d = dvg_kopf(k);
        d.b(76).p(10000, 20000).p(50000, 20000);
        dateien << ablegen(QString(QChar(char16_t(u'a' + dateien.size()))) + QStringLiteral("massstab.dvg"), d.d);
    }
    for (size_t i = 0; i < std::size(faelle); ++i) {
        const Fall& f = faelle[i];
        SCOPED_TRACE(f.massstab);
        oeffnen(dateien[qsizetype(i)]);
        ASSERT_EQ(pw.objektanzahl, 1);
        EXPECT_EQ(pw.massstab, f.gezeigt);
        double massstab = 0;
        int einheit = 0;
        optionen_zeigen(massstab, einheit);
        EXPECT_EQ(massstab, f.gezeigt) << "0 = beliebiger Maßstab";
        EXPECT_EQ(einheit, f.einheit_gezeigt);
    }
}

// The dimension records of every kind that makes one land as their table
// says, and each shows its measured value: a value text last typed or drawn
// in the drawing before does not go into them. Double-clicked, the dialog
// names the type and leaves the value field empty; saved and opened again,
// they still have no value text.
TEST_F(WalkW6, DvgBemassungenOhneFremdenWerttext)
{
    struct Fall {
        const char* name;
        int art;
        int p1x, p1y, p2x, p2y, p3x, p3y, p4x, p4y; // the record's points, micrometres
        uint8_t typ;
        double q[8];    // the dimension's four points, mm from the sheet's corner
        QPointF klick;  // a point on its dimension line (none: 0, 0)
        const char* titel; // the dialog's title (nullptr: not looked at)
    };
    const Fall faelle[] = {
        {"Strecke, Art 0", 0, 10000, 80000, 50000, 80000, 0, 0, 10, 0, 1, {10, 90, 50, 90, 10, 80, 50, 80}, {30, 90},
         "Streckenbemaßung"},
        {"Strecke senkrecht, Art 1", 1, 60000, 70000, 60000, 90000, 0, 0, 10, 0, 1, {50, 90, 50, 70, 60, 90, 60, 70},
         {50, 80}, "Streckenbemaßung"},
        // 3-4-5: the line turned by the arctangent of the slope.
        {"Strecke schräg, Art 1", 1, 90000, 20000, 120000, 60000, 0, 0, 10, 0, 1,
         {98, 14, 128, 54, 90, 20, 120, 60}, {113, 34}, "Streckenbemaßung"},
        {"Radius, Art 5", 5, 10000, 100000, 20000, 110000, 0, 0, 0, 0, 6, {10, 100, 20, 110, 10, 100, 20, 110},
         {15, 105}, "Radienbemaßung"},
        {"waagerecht, Art 6", 6, 30000, 100000, 50000, 110000, 0, 95000, 0, 0, 3,
         {30, 95, 50, 95, 30, 100, 50, 110}, {40, 95}, "Horizontale Abstandsbemaßung"},
        {"senkrecht, Art 7", 7, 60000, 100000, 70000, 120000, 80000, 0, 0, 0, 3,
         {80, 100, 80, 120, 60, 100, 70, 120}, {80, 110}, nullptr},
        {"Winkel, Art 10", 10, 100000, 100000, 120000, 120000, 100000, 120000, 15000, 0, 14,
         {100, 120, 120, 120, 100, 100, 115, 120}, {}, nullptr},
        {"Maßpfeil Radius, Art 11", 11, 130000, 100000, 150000, 100000, 160000, 110000, 0, 0, 8,
         {130, 100, 150, 100, 160, 110, 170, 110}, {}, nullptr},
        {"Maßpfeil Strecke, Art 12", 12, 130000, 130000, 150000, 130000, 120000, 140000, 0, 0, 7,
         {130, 130, 150, 130, 120, 140, 110, 140}, {}, nullptr},
    };
    testdateien::Dvg d = dvg_kopf({});
    for (const Fall& f : faelle)
        d.b(77).p(uint32_t(f.p1x), uint32_t(f.p1y)).p(uint32_t(f.p2x), uint32_t(f.p2y)).c(uint32_t(f.art))
            .p(uint32_t(f.p3x), uint32_t(f.p3y)).p(uint32_t(f.p4x), uint32_t(f.p4y));
    const QString datei = ablegen(QStringLiteral("masse.dvg"), d.d);
    // Once opened and drawn: the drawing of a dimension leaves its text behind.
    oeffnen(datei);
    fenster->Figurzeichnen();
    oeffnen(datei);
    ASSERT_EQ(pw.objektanzahl, int32_t(std::size(faelle)));
    const double bx = pw.blatt_x, by = pw.blatt_y;

    auto pruefen = [&](const char* wann) {
        SCOPED_TRACE(wann);
        for (size_t i = 0; i < std::size(faelle); ++i) {
            const Fall& f = faelle[i];
            SCOPED_TRACE(f.name);
            const auto* m = model::bemassung_datensatz(int32_t(i + 1));
            ASSERT_NE(m, nullptr);
            EXPECT_EQ(m->masstyp, f.typ);
            const double ist[8] = {m->masspunkt1_x - bx, m->masspunkt1_y - by, m->masspunkt2_x - bx,
                                   m->masspunkt2_y - by, m->masspunkt3_x - bx, m->masspunkt3_y - by,
                                   m->masspunkt4_x - bx, m->masspunkt4_y - by};
            for (int k = 0; k < 8; ++k) EXPECT_NEAR(ist[k], f.q[k], 1e-4) << "value " << k;
            EXPECT_EQ(m->masszahltext.toStdString(), "");
        }
    };
    pruefen("geöffnet");

    knopf_klicken("Toolbutton158");
    for (size_t i = 0; i < std::size(faelle); ++i) {
        const Fall& f = faelle[i];
        if (f.klick.isNull()) continue;
        SCOPED_TRACE(f.name);
        QString titel, wert = QStringLiteral("(kein Dialog)");
        const auto ausfuehren = fenster::bearbeitungsanschluesse().dialog_ausfuehren;
        fenster::bearbeitungsanschluesse().dialog_ausfuehren = [&](QDialog& dialog) {
            dialog.show();
            titel = dialog.windowTitle();
            if (const auto* e = dialog.findChild<QLineEdit*>(QStringLiteral("Edit6"))) wert = e->text();
            dialog.reject();
            return dialog.result();
        };
        // A click on nothing first, so that the double click picks afresh.
        einzelklick(auf_blatt(200, 180).x(), auf_blatt(200, 180).y());
        zeiger_doppelklick(auf_blatt(f.klick.x(), f.klick.y()));
        fenster::bearbeitungsanschluesse().dialog_ausfuehren = ausfuehren;
        if (f.titel) {
            EXPECT_EQ(titel.toStdString(), f.titel);
        }
        EXPECT_EQ(wert.toStdString(), "");
    }

    speicherziel = ordner.filePath(QStringLiteral("masse.drz"));
    ausloesen("Sichernunter1");
    ASSERT_TRUE(QFile::exists(speicherziel));
    fenster->neue_zeichnung();
    oeffnen(speicherziel, QStringLiteral("Dralmin Zeichnungen (*.drz *.zei)"));
    ASSERT_EQ(pw.objektanzahl, int32_t(std::size(faelle)));
    pruefen("gespeichert und wieder geöffnet");
}

// An angle record measures the angle between its legs below 180 degrees,
// whichever way round the legs lie and whichever the file names first.
TEST_F(WalkW6, DvgWinkelbemassungNimmtDenWinkelZwischenDenSchenkeln)
{
    struct Fall {
        const char* name;
        int p1x, p1y, p2x, p2y; // the legs' ends, mm; the vertex lies at (100, 100)
        double winkel;
    };
    const Fall faelle[] = {
        {"oben, rechts", 100, 80, 120, 100, 90},   {"rechts, oben", 120, 100, 100, 80, 90},
        {"oben, links", 100, 80, 80, 100, 90},     {"links, oben", 80, 100, 100, 80, 90},
        {"unten, rechts", 100, 120, 120, 100, 90}, {"rechts, unten", 120, 100, 100, 120, 90},
        {"unten, links", 100, 120, 80, 100, 90},   {"links, unten", 80, 100, 100, 120, 90},
        {"rechts, schräg oben", 120, 100, 110, 90, 45}, {"schräg oben, rechts", 110, 90, 120, 100, 45},
        {"rechts, links oben", 120, 100, 70, 90, 161.565051},
    };
    testdateien::Dvg d = dvg_kopf({});
    for (const Fall& f : faelle)
        d.b(77).p(uint32_t(f.p1x * 1000), uint32_t(f.p1y * 1000)).p(uint32_t(f.p2x * 1000), uint32_t(f.p2y * 1000))
            .c(10).p(100000, 100000).p(15000, 0);
    oeffnen(ablegen(QStringLiteral("winkel.dvg"), d.d));
    ASSERT_EQ(pw.objektanzahl, int32_t(std::size(faelle)));
    for (size_t i = 0; i < std::size(faelle); ++i) {
        const Fall& f = faelle[i];
        SCOPED_TRACE(f.name);
        const auto* m = model::bemassung_datensatz(int32_t(i + 1));
        ASSERT_NE(m, nullptr);
        ASSERT_EQ(m->masstyp, 14);
        EXPECT_NEAR(m->masspunkt1_x, pw.blatt_x + 100, 1e-6);
        EXPECT_NEAR(m->masspunkt1_y, pw.blatt_y + 100, 1e-6);
        // The drawn angle runs counter-clockwise from the second point's leg to the third's.
        float von = 0, bis = 0;
        model::winkel_im_koordinatensystem_berechnen(von, m->masspunkt1_x, m->masspunkt1_y, m->masspunkt2_x,
                                                     m->masspunkt2_y);
        model::winkel_im_koordinatensystem_berechnen(bis, m->masspunkt1_x, m->masspunkt1_y, m->masspunkt3_x,
                                                     m->masspunkt3_y);
        if (bis < von) bis += 360;
        EXPECT_NEAR(bis - von, f.winkel, 1e-3);
        // The arc's radius from the record.
        EXPECT_NEAR(m->masspunkt4_x, pw.blatt_x + 115, 1e-6);
    }
}

// The font table maps the foreign font names; a name is cut before its first
// dot, one without a dot is empty, and names are compared exactly.
TEST_F(WalkW6, DvgSchriftnamenDerTexte)
{
    struct Fall {
        QByteArray datei;
        const char* schrift;
    };
    const Fall faelle[] = {
        {"STANDARD.FNT", "Arial"},         {"HELVETIC.FNT", "Arial"},         {"CHICAGO.X", "Arial"},
        {"REVUE.", "Arial"},               {"FUTURA.1.2", "Arial"},           {"ANTIQUA.FNT", "Times New Roman"},
        {"CASUAL.FNT", "Times New Roman"}, {"CELTIC.FNT", "Times New Roman"}, {"KLARDON.FNT", "Times New Roman"},
        {"LUBALIN.FNT", "Times New Roman"}, {"QUADRATA.FNT", "Times New Roman"},
        {"SCRIPT.FNT", "Times New Roman"}, {"TEXAS.FNT", "Times New Roman"}, {"TIMES.FNT", "Times New Roman"},
        {"DRAFT.FNT", "Courier New"},      {"GREEK.FNT", "Symbol"},           {"helvetic.fnt", "helvetic"},
        {"Eigen.fnt", "Eigen"},            {"OHNEPUNKT", ""},                 {"\"TIMES.FNT\"", "Times New Roman"},
    };
    Dvgkopf k;
    k.schriften.clear();
    for (const Fall& f : faelle) k.schriften << f.datei;
    testdateien::Dvg d = dvg_kopf(k);
    for (size_t i = 0; i < std::size(faelle); ++i) {
        d.b(4).b(int(i));
        d.b(200).c(0).c(0).c(0).c(0).c(100).c(0).c(0).c(0);
        d.b(84).p(10000, uint32_t(10000 + 7000 * i)).b('A').b(201);
    }
    oeffnen(ablegen(QStringLiteral("schriften.dvg"), d.d));
    ASSERT_EQ(pw.objektanzahl, int32_t(std::size(faelle)));
    for (size_t i = 0; i < std::size(faelle); ++i) {
        SCOPED_TRACE(faelle[i].datei.toStdString());
        const auto* t = model::fliesstext_datensatz(int32_t(i + 1));
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->schriftart.toStdString(), faelle[i].schrift);
    }
}

// The text state records (angle, height, font, style), the gradient codes
// of the kinds 6, 3 and 4, a coordinate at the edge of its range and signed
// words below zero land as the record table says.
TEST_F(WalkW6, DvgTextzustandVerlaeufeUndRandwerte)
{
    testdateien::Dvg d = dvg_kopf({});
    auto text = [&d](uint32_t y, char c) {
        d.b(200).c(0).c(0).c(0).c(0).c(100).c(0).c(0).c(0);
        d.b(84).p(10000, y).b(c).b(201);
    };
    d.b(4).b(1).b(5).b(0).b(0x1B).b(0x58).b(2).w(270).b(108).b(19).b(7).b(7).b(7);
    text(20000, 'a');                                        // 1: 7 mm, 90 degrees, bold italic, Times
    d.b(2).w(100).b(1).b(20);
    text(30000, 'b');                                        // 2: 280 degrees, underlined, height kept
    d.b(2).w(180).b(5).b(0x01).b(0x00).b(0x00);
    text(40000, 'c');                                        // 3: 0 degrees, 65.536 mm
    d.b(100).rgb(0, 0, 255);
    const std::pair<int, int> verlaeufe[] = {{107, 6}, {110, 3}, {111, 4}};
    for (const auto& [code, art] : verlaeufe) {              // 4..6: gradients, 8 vertices each
        d.b(code).c(0).c(0).c(0).c(0).n(8).c(0).rgb(255, 0, 0);
        for (int i = 0; i < 8; ++i) d.v(50000 + 1000 * i, 60000 + 2000 * (i % 4));
    }
    d.b(76).b(1).b(0).b(0x80).b(1).b(0).b(0x80).p(20000, 20000); // 7: from 0.001 mm, 0.001 mm
    d.b(76).b(0).b(0).b(0x80).p(0, 0).p(0, 0);                   // 8: from 8388.608 mm
    d.b(87).w(-30);
    d.b(75).p(150000, 40000).c(20000).c(10000).w(-900).w(0);    // 9: a quarter, turned by -30 degrees
    d.b(87).w(-5).b(87).w(-3);
    d.b(75).p(150000, 80000).c(5000).c(5000).w(0).w(-900);      // 10: three quarters, turned by -3.5 degrees
    oeffnen(ablegen(QStringLiteral("zustand.dvg"), d.d));
    ASSERT_EQ(pw.objektanzahl, 10);
    const double bx = pw.blatt_x, by = pw.blatt_y;

    struct Text {
        int p;
        const char *zeile, *stil, *schrift;
        double hoehe, winkel;
    };
    for (const Text& t : {Text{1, "a", "3", "Times New Roman", 7, 90}, Text{2, "b", "4", "Times New Roman", 7, 280},
                          Text{3, "c", "4", "Times New Roman", 65.536, 0}}) {
        SCOPED_TRACE(t.p);
        const auto* s = model::fliesstext_datensatz(t.p);
        ASSERT_NE(s, nullptr);
        ASSERT_GE(s->zeilen.size(), 2u);
        EXPECT_EQ(s->zeilen[1].toStdString(), t.zeile);
        EXPECT_EQ(s->formate[1].toStdString(), t.stil);
        EXPECT_EQ(s->schriftart.toStdString(), t.schrift);
        EXPECT_NEAR(s->groesse, t.hoehe, 1e-4);
        EXPECT_NEAR(s->winkel, t.winkel, 1e-4);
    }
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(verlaeufe[i].first);
        const int32_t p = 4 + i;
        ASSERT_EQ(model::objektart_lesen(p), model::art_verlauf);
        uint8_t art = 0, o1 = 0, o2 = 0;
        model::verlaufsart_lesen(p, art, o1, o2);
        EXPECT_EQ(art, verlaeufe[i].second);
        const auto* s = model::polygon_datensatz(p);
        EXPECT_EQ(s->anzahl, 8);
        EXPECT_EQ(s->farbe, TColor(255));
        EXPECT_EQ(s->farbe2, TColor(255 * 65536));
        EXPECT_NEAR(s->x[7], bx + 57, 1e-6);
        EXPECT_NEAR(s->y[7], by + 66, 1e-6);
    }
    const auto* rand = model::linie_datensatz(7);
    ASSERT_NE(rand, nullptr);
    EXPECT_NEAR(rand->x1, bx + 0.001, 1e-9);
    EXPECT_NEAR(rand->y1, by + 0.001, 1e-9);
    ASSERT_NE(model::linie_datensatz(8), nullptr);
    EXPECT_NEAR(model::linie_datensatz(8)->x1, bx + 8388.608, 1e-9);
    struct Bogen {
        int p;
        double spanne, drehung, start;
    };
    for (const Bogen& b : {Bogen{9, 90, -30, 0}, Bogen{10, 270, -3.5, 90}}) {
        SCOPED_TRACE(b.p);
        const auto* s = model::bogen_datensatz(b.p);
        ASSERT_NE(s, nullptr);
        EXPECT_NEAR(std::fmod(s->startwinkel, 360.0), b.start, 1e-4);
        EXPECT_NEAR(s->endwinkel - s->startwinkel, b.spanne, 1e-4);
        EXPECT_NEAR(s->drehwinkel, b.drehung, 1e-4);
    }
}

// Sheet formats of the table and free ones, less the margins (the first two
// from the height, the others from the width), turned by the orientation.
TEST_F(WalkW6, DvgBlattformateUndRaender)
{
    struct Fall {
        const char *format, *ausrichtung, *frei;
        int raender[4];
        int breite, hoehe;
    };
    const Fall faelle[] = {
        {"100", "0", "", {0, 0, 0, 0}, 1189, 841},       {"101", "1", "", {0, 0, 0, 0}, 594, 841},
        {"102", "0", "", {10, 20, 5, 15}, 574, 390},     {"105", "0", "", {0, 0, 0, 0}, 210, 148},
        {"112", "0", "", {0, 0, 0, 0}, 279, 216},        {"113", "1", "", {0, 0, 0, 0}, 279, 432},
        {"115", "0", "", {0, 0, 0, 0}, 864, 559},        {"116", "0", "", {1, 2, 3, 4}, 1111, 861},
        {"106", "0", "300 200", {0, 0, 0, 0}, 300, 200}, {"111", "1", "300 200", {0, 0, 0, 0}, 200, 300},
        {"117", "0", "250.4 150,6", {0, 0, 0, 0}, 250, 151},
    };
    QStringList dateien;
    for (const Fall& f : faelle) {
        Dvgkopf k;
        k.format = f.format;
        k.ausrichtung = f.ausrichtung;
        k.frei = f.frei;
        k.raender.clear();
        for (int r : f.raender) k.raender << QByteArray::number(r);
        testdateien::Dvg d = dvg_kopf(k);
        d.b(76).p(10000, 20000).p(50000, 20000);
        dateien << ablegen(QString(QChar(char16_t(u'a' + dateien.size()))) + QStringLiteral("blatt.dvg"), d.d);
    }
    for (size_t i = 0; i < std::size(faelle); ++i) {
        const Fall& f = faelle[i];
        SCOPED_TRACE(f.format);
        oeffnen(dateien[qsizetype(i)]);
        ASSERT_EQ(pw.objektanzahl, 1);
        EXPECT_EQ(pw.blattbreite, f.breite);
        EXPECT_EQ(pw.blatthoehe, f.hoehe);
        // The line lies on the sheet from its corner.
        EXPECT_NEAR(model::linie_datensatz(1)->x1, pw.blatt_x + 10, 1e-6);
    }
}

// "Symbole › Laden..." with a DVG symbol file: its elements come selected
// with their box at the sheet's corner; a file that is no symbol file says
// so, a broken one gives the broken file's message alone; neither adds
// anything to the drawing.
TEST_F(WalkW6, DvgSymboldateiLaden)
{
    auto symbol = [](const QByteArray& erste) {
        testdateien::Dvg d;
        d.zeile(erste).zahl("1").zeile("DRAFT.FNT");
        for (int i = 0; i < 8; ++i) d.zahl("0");
        d.zahl("1");
        d.b(76).p(5000, 5000).p(25000, 15000);
        d.b(4).b(0).b(200).c(0).c(0).c(0).c(0).c(100).c(0).c(0).c(0).b(84).p(5000, 20000).b('S').b(201);
        return d.d;
    };
    struct Fall {
        const char* name;
        QByteArray inhalt;
        int neue;              // elements added
        const char* meldung;   // the one message shown, or none
    };
    const Fall faelle[] = {
        {"Symbol", symbol("DESIGN SYMBOL"), 2, nullptr},
        {"in Anführungszeichen", symbol("\"DESIGN SYMBOL\""), 2, nullptr},
        {"keine Symboldatei", symbol("DESIGN SYMBOX"), 0, "Falsches Dateiformat"},
        {"abgebrochen", symbol("DESIGN SYMBOL").chopped(3), 0,
         "Die gewählte Datei ist defekt und kann nicht verwendet werden."},
    };
    QStringList dateien;
    for (const Fall& f : faelle)
        dateien << ablegen(QString(QChar(char16_t(u'A' + dateien.size()))) + QStringLiteral("SYMBOL.SYM"), f.inhalt);
    testdateien::Dvg d = dvg_kopf({});
    d.b(76).p(100000, 100000).p(150000, 100000);
    oeffnen(ablegen(QStringLiteral("zeichnung.dvg"), d.d));
    ASSERT_EQ(pw.objektanzahl, 1);
    const QString andere = QStringLiteral(
        "Andere Symbole (*.sym *.sy2 *.det *.sy1 *.drk *.SYM *.SY2 *.DET *.SY1 *.DRK)");
    for (size_t i = 0; i < std::size(faelle); ++i) {
        const Fall& f = faelle[i];
        SCOPED_TRACE(f.name);
        const int32_t vorher = pw.objektanzahl;
        meldungen.clear();
        oeffnen(dateien[qsizetype(i)], andere, "Laden1");
        EXPECT_EQ(pw.objektanzahl, vorher + f.neue);
        if (f.meldung) {
            ASSERT_EQ(meldungen.size(), 1u);
            EXPECT_EQ(meldungen.front().text.toStdString(), f.meldung);
        } else {
            EXPECT_TRUE(meldungen.empty()) << meldungen.front().text.toStdString();
        }
        EXPECT_EQ(model::auswahlmarke_lesen(1), 0) << "the drawing's line stays unselected";
        if (!f.neue) continue;
        const auto* l = model::linie_datensatz(vorher + 1);
        ASSERT_NE(l, nullptr);
        EXPECT_EQ(model::auswahlmarke_lesen(vorher + 1), 1);
        EXPECT_EQ(model::auswahlmarke_lesen(vorher + 2), 1);
        // The symbol's box (line and text) starts at the sheet's corner.
        EXPECT_NEAR(l->x1, pw.blatt_x, 1e-6);
        EXPECT_NEAR(l->y1, pw.blatt_y, 1e-6);
        EXPECT_NEAR(l->x2, pw.blatt_x + 20, 1e-6);
        const auto* t = model::fliesstext_datensatz(vorher + 2);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->schriftart.toStdString(), "Courier New");
        EXPECT_NEAR(t->y, pw.blatt_y + 15, 1e-6);
    }
}

} // namespace
