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

} // namespace
