// Walks through the running window: drawings of the foreign formats opened
// from the open dialog with the name typed, then their elements picked with
// the pointer tool and the layer list worked by the mouse.

#include "fremdgang_test.h"
#include "model/elementzugriff.h"
#include "model/modellwerte.h"
#include "model/objektspeicher.h"
#include "model/elementdaten.h"
#include "model/programmwerte.h"
#include "input/fensterwerte.h"
#include "measure/forms/vermassung_form.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QPushButton>
#include <QFileSystemModel>
#include <QMouseEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>

using model::pw;

namespace {

class WalkW3 : public Fremdgang {
protected:
    // A click at `punkt` with `tasten` held: then exactly `gewaehlt` (positions)
    // is selected and the hit list holds `gelistet` entries.
    struct Auswahlfall {
        const char* name;
        QPoint punkt;
        Qt::KeyboardModifiers tasten;
        std::vector<int> gewaehlt;
        int gelistet;
    };
    void auswahl_pruefen(const Auswahlfall& f)
    {
        tasten = f.tasten;
        klick(f.punkt);
        tasten = Qt::NoModifier;
        std::vector<int> gewaehlt;
        for (int p = 1; p <= pw.einfuegeposition; ++p)
            if (model::auswahlmarke_lesen(p)) gewaehlt.push_back(p);
        EXPECT_EQ(gewaehlt, f.gewaehlt);
        EXPECT_EQ(pw.trefferanzahl, f.gelistet + 1);
    }
};

// A file may name a layer far behind the others ("E" 100 puts the elements
// on layer 64 of three named ones). Picking such an element makes its layer
// current, and the layer list shows it and lets the user choose it again.
TEST_F(WalkW3, EineEbeneHinterEinerLueckeStehtInDerEbenenliste)
{
    testdateien::Zkxkopf k;
    k.ebenen = {QStringLiteral("Grundriss"), QString(), QStringLiteral("Möbel")};
    testdateien::Zkx z(k);
    z.tag('E').byte(100).tag('L').punkte({40, 40, 140, 40});
    z.tag('E').byte(1).tag('L').punkte({40, 80, 140, 80});
    z.ende();
    oeffnen(ablegen(QStringLiteral("luecke.zkx"), z.daten()));
    ASSERT_EQ(pw.ladefehler, 0);
    ASSERT_EQ(pw.objektanzahl, 2);

    QComboBox* liste = fenster->ebenenliste();
    EXPECT_EQ(pw.aktuelle_ebene, 1);
    EXPECT_EQ(liste->currentText().toStdString(), "Grundriss");
    const QStringList erwartet = {QStringLiteral("Grundriss"), QStringLiteral("Ebene 2"), QStringLiteral("Möbel"),
                                  QStringLiteral("Ebene 64")};
    QStringList eintraege;
    for (int i = 0; i < liste->count(); ++i) eintraege << liste->itemText(i);
    EXPECT_EQ(eintraege, erwartet);

    knopf_klicken("Toolbutton158");
    klick(auf_blatt(90, 40));
    EXPECT_EQ(pw.aktuelle_ebene, 64);
    EXPECT_EQ(liste->currentText().toStdString(), "Ebene 64");

    struct Fall {
        const char* eintrag;
        int ebene;
    };
    for (const Fall& f : {Fall{"Grundriss", 1}, Fall{"Ebene 64", 64}, Fall{"Möbel", 3}, Fall{"Ebene 2", 2},
                          Fall{"Ebene 64", 64}}) {
        liste_waehlen(liste, QString::fromUtf8(f.eintrag));
        EXPECT_EQ(pw.aktuelle_ebene, f.ebene) << f.eintrag;
        EXPECT_EQ(liste->currentText().toStdString(), f.eintrag);
    }
}

// The text of a level mark stands beside its symbol, from the left corner
// of the symbol's base, above the level line when the mark points up and
// below it when it points down. A click on the first characters of that
// text picks the text, with the view zoomed in as a user does to reach it.
TEST_F(WalkW3, DerTextEinerKoteWirdDortGewaehltWoErSteht)
{
    struct Fall {
        const char* name;
        const char* datei;
        uint8_t typ;
        double p[8]; // P1..P4 from the sheet's corner, mm
    };
    const Fall faelle[] = {
        {"Kote nach oben", "oben.zkx", 12, {60, 150, 60, 130, 60, 150, 90, 140}},
        {"gefüllte Kote nach unten", "unten.zkx", 13, {60, 150, 60, 180, 60, 150, 90, 165}},
    };
    // The files lie in the folder before the dialog first lists it.
    QStringList dateien;
    for (const Fall& f : faelle) {
        testdateien::Zkx z;
        z.tag('M').punkte({f.p[0], f.p[1], f.p[2], f.p[3], f.p[4], f.p[5], f.p[6], f.p[7]}).byte(f.typ);
        z.punkte({0}).text(QString()).text(QString()).text(QString()).ende();
        dateien << ablegen(QString::fromLatin1(f.datei), z.daten());
    }
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        oeffnen(dateien[qsizetype(&f - faelle)]);
        ASSERT_EQ(pw.ladefehler, 0);
        const auto* m = model::bemassung_datensatz(1);
        ASSERT_NE(m, nullptr);
        const bool unten = f.p[7] > f.p[5];
        // Zoomed in with the magnifier's frame around the symbol and its text.
        knopf_klicken("Toolbutton23");
        ziehen(auf_blatt(f.p[6] - 15, f.p[5] - 15), auf_blatt(f.p[6] + 25, f.p[5] + 15));
        QApplication::processEvents();
        const double hoehe = m->stil.texthoehe * 1.38; // the drawn font's size, mm
        ASSERT_GT(hoehe / pw.zoomfaktor, 20) << "zoomed in too little";
        knopf_klicken("Toolbutton158");

        const double d = (m->stil.symbolgroesse != 0 ? m->stil.symbolgroesse : 4) / 2;
        const double basis = f.p[5] + (unten ? 1 : -1) * std::sqrt(3.0) * d;
        // On the text's first character: right of the base's left corner,
        // halfway up the line of text.
        const QPoint ziel = auf_blatt(f.p[6] - d / 2, unten ? basis + 0.6 * hoehe : basis - 0.7 * hoehe);
        klick(ziel);
        EXPECT_EQ(pw.bemassungstext_gewaehlt, 1);
        EXPECT_EQ(pw.erstes_gewaehltes_element, 1);
        EXPECT_EQ(model::auswahlmarke_lesen(1), 0);
        const double wx_ = wx(ziel.x()), wy_ = wy(ziel.y());
        EXPECT_TRUE(pw.auswahlrahmen.min_x <= wx_ && wx_ <= pw.auswahlrahmen.max_x && pw.auswahlrahmen.min_y <= wy_ &&
                    wy_ <= pw.auswahlrahmen.max_y)
            << "the frame shown does not hold the text clicked";
    }
}

} // namespace

namespace {

// Every record of a DVG drawing lands as the element the record describes,
// with the attributes the records before it set, measured from the sheet's
// corner; records that change nothing or are unknown make no element.
TEST_F(WalkW3, DieSaetzeEinerDvgZeichnungLandenAlsIhreElemente)
{
    testdateien::Dvg d = testdateien::dvg_zeichnung();
    auto punkte = [&d](int n, int32_t x0) {
        d.c(0).c(0).c(0).c(0).n(n);
        for (int i = 0; i < n; ++i) d.v(x0 + 1000 * i, 50000 + 2000 * (i % 2));
    };
    d.b(69).b(2).b(66).b(3).b(83).b(2).b(100).rgb(10, 20, 30);
    d.b(76).p(10000, 20000).p(50000, 20000);                 // 1: line
    d.b(70).p(10000, 25000).p(50000, 25000).c(7);            // 2: "F" as a line
    d.b(35).p(10000, 30000).p(50000, 30000).c(7);            // 3: "#" as a line
    d.b(83).b(9).b(66).b(9).b(3).b(0).b(21).b(0).b(71).b(0).b(0).b(150); // ignored or unknown
    d.b(109).p(1000, 1000).b(0).b(0).b(0).b(0).b(0).b(0).b(0); // nothing
    d.b(76).p(10000, 35000).p(50000, 35000);                 // 4: line, style kept, pen 0
    d.b(83).b(0);
    d.b(76).p(10000, 40000).p(50000, 40000);                 // 5: line, style 1
    d.b(75).p(100000, 100000).c(20000).c(10000).w(0).w(900); // 6: arc 270..360
    d.b(87).w(5).b(87).w(3);
    d.b(22).p(150000, 100000).c(20000).c(20000).w(0).w(0);  // 7: filled, turned by 3.5 degrees
    d.b(87).w(3);
    d.b(75).p(150000, 150000).c(5000).c(5000).w(0).w(0);     // 8: turned by 3 degrees
    d.b(101), punkte(3, 10000);                              // 9: spline
    d.b(102), punkte(4, 20000);                              // 10: filled spline
    d.b(103), punkte(5, 30000);                              // 11: filled polygon, closed
    d.b(6).p(60000, 60000).p(80000, 60000).p(70000, 70000);  // 12: spline P1, P3, P2
    d.b(106).c(0).c(0).c(0).c(0).n(12).c(0).rgb(200, 0, 0);  // 13: gradient, 10 points
    for (int i = 0; i < 12; ++i) d.v(100000 + 1000 * i, 120000 + 500 * i);
    d.b(105).c(0).c(0).c(0).c(0).n(3).c(0).rgb(0, 200, 0);   // 14: gradient kind 1
    for (int i = 0; i < 3; ++i) d.v(100000 + 1000 * i, 130000 + 500 * i);
    d.b(77).p(10000, 60000).p(40000, 60000).c(4).p(0, 0).p(0, 0);     // nothing
    d.b(77).p(10000, 70000).p(40000, 70000).c(2).p(0, 0).p(0, 0);     // 15: diameter
    d.b(77).p(10000, 80000).p(40000, 80000).c(16).p(0, 0).p(5000, 0); // 16: linear, kind 0
    d.b(1).b(17).b(200).c(0).c(0).c(0).c(0).c(100).c(0).c(0).c(0);
    d.b(84).p(20000, 90000).b('A').b(84).p(23000, 90000).b('B').b(201); // 17: flow text "AB"
    d.b(200).c(0).c(0).c(10000).c(10000).c(500);
    for (char ch : QByteArray("Haus     ")) d.b(ch);
    d.b(76).p(1000, 1000).p(9000, 9000).b(201);              // 18 group begin, 19 line, 20 group end

    oeffnen(ablegen(QStringLiteral("saetze.dvg"), d.d));
    ASSERT_EQ(pw.ladefehler, 0);
    ASSERT_EQ(pw.objektanzahl, 20);
    const double bx = pw.blatt_x, by = pw.blatt_y;
    const TColor farbe = 10 + 256 * 20 + 65536 * 30;

    struct Linie {
        int p;
        double y;
        int16_t stil;
        int8_t stift;
    };
    for (const Linie& l : {Linie{1, 20, 3, 3}, Linie{2, 25, 3, 3}, Linie{3, 30, 3, 3}, Linie{4, 35, 3, 0},
                           Linie{5, 40, 1, 0}}) {
        SCOPED_TRACE(l.p);
        ASSERT_EQ(model::objektart_lesen(l.p), model::art_linie);
        const auto* s = model::linie_datensatz(l.p);
        EXPECT_NEAR(s->x1, bx + 10, 1e-6);
        EXPECT_NEAR(s->y1, by + l.y, 1e-6);
        EXPECT_NEAR(s->x2, bx + 50, 1e-6);
        EXPECT_EQ(s->linienstil, l.stil);
        EXPECT_EQ(int(s->stift), l.stift);
        EXPECT_EQ(s->farbe, farbe);
        EXPECT_EQ(s->ebene, 2);
    }

    struct Bogen {
        int p;
        double mx, rx, ry, start, ende, drehung;
        bool gefuellt;
    };
    for (const Bogen& b : {Bogen{6, 100, 20, 10, 270, 360, 0, false}, Bogen{7, 150, 20, 20, 0, 360, 3.5, true},
                           Bogen{8, 150, 5, 5, 0, 360, 3, false}}) {
        SCOPED_TRACE(b.p);
        ASSERT_EQ(model::objektart_lesen(b.p), model::art_bogen);
        const auto* s = model::bogen_datensatz(b.p);
        EXPECT_NEAR(s->mx, bx + b.mx, 1e-6);
        EXPECT_NEAR(s->rx, b.rx, 1e-6);
        EXPECT_NEAR(s->ry, b.ry, 1e-6);
        EXPECT_NEAR(s->startwinkel, b.start, 1e-4);
        EXPECT_NEAR(s->endwinkel, b.ende, 1e-4);
        EXPECT_NEAR(s->drehwinkel, b.drehung, 1e-4);
        EXPECT_EQ(s->linienstil < 0, b.gefuellt);
        EXPECT_EQ(std::abs(s->linienstil), 1);
    }

    struct Punkte {
        int p;
        model::Tobjektart art;
        int anzahl;
        double x1, y1;
        bool gefuellt;
    };
    for (const Punkte& f : {Punkte{9, model::art_spline, 3, 10, 50, false}, Punkte{10, model::art_spline, 4, 20, 50, true},
                            Punkte{11, model::art_polygon, 6, 30, 50, true}, Punkte{12, model::art_spline, 3, 60, 60, false},
                            Punkte{13, model::art_verlauf, 10, 100, 120, false},
                            Punkte{14, model::art_verlauf, 3, 100, 130, false}}) {
        SCOPED_TRACE(f.p);
        ASSERT_EQ(model::objektart_lesen(f.p), f.art);
        const auto* s = model::polygon_datensatz(f.p);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->anzahl, f.anzahl);
        EXPECT_NEAR(s->x[0], bx + f.x1, 1e-6);
        EXPECT_NEAR(s->y[0], by + f.y1, 1e-6);
        if (f.art != model::art_verlauf) {
            EXPECT_EQ(s->linienstil < 0, f.gefuellt);
        }
    }
    // Code 6 runs through P1, P3, P2.
    EXPECT_NEAR(model::polygon_datensatz(12)->x[1], bx + 70, 1e-6);
    EXPECT_NEAR(model::polygon_datensatz(12)->x[2], bx + 80, 1e-6);
    // Code 106 leaves out the 5th and the 10th vertex.
    EXPECT_NEAR(model::polygon_datensatz(13)->x[4], bx + 105, 1e-6);
    EXPECT_NEAR(model::polygon_datensatz(13)->x[8], bx + 110, 1e-6);
    EXPECT_EQ(model::polygon_datensatz(13)->farbe, TColor(200));
    EXPECT_EQ(model::polygon_datensatz(14)->farbe, TColor(200 * 256));
    EXPECT_EQ(model::polygon_datensatz(14)->farbe2, farbe);
    uint8_t art = 0, o1 = 0, o2 = 0;
    model::verlaufsart_lesen(13, art, o1, o2);
    EXPECT_EQ(art, 2);
    model::verlaufsart_lesen(14, art, o1, o2);
    EXPECT_EQ(art, 1);

    ASSERT_EQ(model::objektart_lesen(15), model::art_bemassung);
    EXPECT_EQ(model::bemassung_datensatz(15)->masstyp, 5);
    ASSERT_EQ(model::objektart_lesen(16), model::art_bemassung);
    const auto* m = model::bemassung_datensatz(16);
    EXPECT_EQ(m->masstyp, 1);
    EXPECT_NEAR(m->masspunkt1_x, bx + 10, 1e-6);
    EXPECT_NEAR(m->masspunkt3_x, bx + 10, 1e-6);
    EXPECT_NEAR(m->masspunkt3_y, by + 80, 1e-6);
    EXPECT_NEAR(m->masspunkt4_x, bx + 40, 1e-6);

    ASSERT_EQ(model::objektart_lesen(17), model::art_fliesstext);
    const auto* t = model::fliesstext_datensatz(17);
    ASSERT_EQ(t->zeilenanzahl, 1);
    ASSERT_GE(t->zeilen.size(), 2u);
    ASSERT_GE(t->formate.size(), 2u);
    EXPECT_EQ(t->zeilen[1].toStdString(), "AB");
    EXPECT_EQ(t->formate[1].toStdString(), "11");
    EXPECT_NEAR(t->x, bx + 20, 1e-6);
    EXPECT_NEAR(t->y, by + 90, 1e-6);
    EXPECT_GT(t->breite, 0);

    ASSERT_EQ(model::objektart_lesen(18), model::art_gruppenanfang);
    EXPECT_EQ(model::gruppe_datensatz(18)->name.toStdString(), "Haus     ");
    EXPECT_EQ(model::objektart_lesen(19), model::art_linie);
    EXPECT_EQ(model::objektart_lesen(20), model::art_gruppenende);
}

} // namespace

namespace {

// The text part of a DVG drawing sets the sheet, unit and pens as the file
// says; a file that is not a DVG drawing, or one that breaks off, is refused
// with its message and the drawing before stays whole; a negative end marker
// ends the file quietly with the sheet set.
TEST_F(WalkW3, DerKopfEinerDvgZeichnungSetztBlattEinheitUndStifte)
{
    struct Fall {
        const char* name;
        Dvgkopf kopf;
        int abschneiden;    // bytes cut off the end
        int breite, hoehe;  // 0: the sheet before stays
        int einheit;        // 0: unchanged
        int stift1, stift5; // pen widths, mm * 10000
        int elemente;       // -1: the drawing before stays
        const char* meldung;
    };
    auto kopf = [](auto f) {
        Dvgkopf k;
        f(k);
        return k;
    };
    const Fall faelle[] = {
        {"A4 quer", {}, 0, 297, 210, 2, 1800, 7000, 2, nullptr},
        {"Ende vor den Elementen", kopf([](Dvgkopf& k) { k.format = "103"; k.punkt8 = "-1"; }), 0, 420, 297, 0, -1, -1,
         0, nullptr},
        {"in Anführungszeichen, hoch", kopf([](Dvgkopf& k) { k.signatur = "\"Tessaplumbix DVG\""; k.ausrichtung = "1"; }),
         0, 210, 297, 2, 1800, 7000, 2, nullptr},
        {"Version 2.0, A3", kopf([](Dvgkopf& k) { k.signatur = "Tessaplumbix 2.0 DVG"; k.format = "103"; }), 0, 420,
         297, 2, 1800, 7000, 2, nullptr},
        {"freies Format", kopf([](Dvgkopf& k) { k.format = "108"; k.frei = "500 400"; }), 0, 500, 400, 2, 1800, 7000,
         2, nullptr},
        {"US-Format ohne freie Größe", kopf([](Dvgkopf& k) { k.format = "114"; }), 0, 559, 432, 2, 1800, 7000, 2,
         nullptr},
        {"Dezimalpunkt im Format", kopf([](Dvgkopf& k) { k.format = "104.2"; }), 0, 297, 210, 2, 1800, 7000, 2, nullptr},
        {"Stifte ohne Tabelle", kopf([](Dvgkopf& k) { k.stiftmarke = "0"; }), 0, 297, 210, 2, 2500, 7000, 2, nullptr},
        {"Millimeter", kopf([](Dvgkopf& k) { k.einheit = "0"; }), 0, 297, 210, 1, 1800, 7000, 2, nullptr},
        {"Meter", kopf([](Dvgkopf& k) { k.einheit = "3"; }), 0, 297, 210, 3, 1800, 7000, 2, nullptr},
        {"Inch", kopf([](Dvgkopf& k) { k.einheit = "4"; }), 0, 297, 210, 5, 1800, 7000, 2, nullptr},
        {"Kilometer", kopf([](Dvgkopf& k) { k.einheit = "9"; }), 0, 297, 210, 4, 1800, 7000, 2, nullptr},
        {"Meilen", kopf([](Dvgkopf& k) { k.einheit = "10"; }), 0, 297, 210, 8, 1800, 7000, 2, nullptr},
        {"unbekannte Einheit", kopf([](Dvgkopf& k) { k.einheit = "12"; }), 0, 297, 210, 0, 1800, 7000, 2, nullptr},
        {"keine DVG-Zeichnung", kopf([](Dvgkopf& k) { k.signatur = "Tessaplumbix DVH"; }), 0, 0, 0, 0, -1, -1, -1,
         "Datei enthält keine gültige Zeichnung oder ist defekt!"},
        {"abgebrochen im Kopf", kopf([](Dvgkopf& k) { k.format = "103"; k.punkt8 = "-1"; }), 6, 0, 0, 0, -1, -1, -1,
         "Die gewählte Datei ist defekt und kann nicht verwendet werden."},
        {"abgebrochen in einem Satz", {}, 2, 0, 0, 0, -1, -1, -1, "Die gewählte Datei ist defekt und kann nicht verwendet werden."},
    };
    int nr = 0;
    QStringList dateien;
    for (const Fall& f : faelle) {
        testdateien::Dvg d = dvg_kopf(f.kopf);
        if (!f.kopf.punkt8.startsWith('-')) {
            d.b(76).p(10000, 20000).p(50000, 20000);
            d.b(76).p(10000, 30000).p(50000, 30000);
        }
        QByteArray inhalt = d.d;
        inhalt.chop(f.abschneiden);
        // Each name starts with a letter of its own for the dialog's completion.
        dateien << ablegen(QString(QChar('a' + nr++)) + QStringLiteral("kopf.dvg"), inhalt);
    }
    // All files lie in the folder before the dialog first shows it: a file
    // made while the dialog's folder view lives is listed only once the
    // file system watcher reports it.
    for (size_t i = 0; i < std::size(faelle); ++i) {
        const Fall& f = faelle[i];
        SCOPED_TRACE(f.name);
        const int breite0 = pw.blattbreite, hoehe0 = pw.blatthoehe;
        const uint8_t einheit0 = pw.einheit;
        const size_t meldungen0 = meldungen.size();
        const int32_t elemente0 = pw.objektanzahl;
        oeffnen(dateien[qsizetype(i)]);
        EXPECT_EQ(pw.blattbreite, f.breite ? f.breite : breite0);
        EXPECT_EQ(pw.blatthoehe, f.hoehe ? f.hoehe : hoehe0);
        EXPECT_EQ(pw.einheit, f.einheit ? f.einheit : einheit0);
        if (f.stift1 >= 0) {
            EXPECT_EQ(pw.stiftbreiten[1], f.stift1);
        }
        if (f.stift5 >= 0) {
            EXPECT_EQ(pw.stiftbreiten[5], f.stift5);
        }
        if (f.meldung) {
            EXPECT_EQ(meldungen_mit(QString::fromUtf8(f.meldung)), 1);
            EXPECT_EQ(meldungen.size(), meldungen0 + 1);
        }
        else
            EXPECT_EQ(meldungen.size(), meldungen0) << meldungen.back().text.toStdString();
        EXPECT_EQ(pw.objektanzahl, f.elemente >= 0 ? f.elemente : elemente0);
        meldungen.clear();
    }
}

} // namespace

namespace {

// Clicks with the pointer near lines and a circle: the pick radius counts
// in view pixels from the drawn line, a point beyond a line's end is not on
// it, of two equal lines the one drawn last is picked and both are listed,
// the circle's last degrees before its end count, a press where the mouse
// already stands picks again, and Shift adds and takes away.
TEST_F(WalkW3, KlickauswahlNachAbstandUndReihenfolge)
{
    testdateien::Zkx z;
    z.tag('L').punkte({40, 40, 140, 40});
    z.tag('L').punkte({40, 40, 140, 40});
    z.tag('L').punkte({40, 100, 140, 100});
    z.tag('B').punkte({220, 100, 30, 30}).w.float32(0), z.w.float32(360), z.w.float32(0);
    oeffnen(ablegen(QStringLiteral("klicks.zkx"), z.ende().daten()));
    ASSERT_EQ(pw.ladefehler, 0);
    ASSERT_EQ(pw.objektanzahl, 4);
    ASSERT_EQ(pw.fangradius, 5);
    knopf_klicken("Toolbutton9");

    const QPoint mitte = auf_blatt(90, 100);
    const int ende_x = auf_blatt(140, 100).x();
    const double w = 355 * M_PI / 180;
    const QPoint kreis = auf_blatt(220 + 30 * std::cos(w), 100 - 30 * std::sin(w));
    const Auswahlfall faelle[] = {
        {"5 Pixel neben der Linie", mitte + QPoint(0, 5), Qt::NoModifier, {3}, 1},
        {"6 Pixel neben der Linie", mitte + QPoint(0, 6), Qt::NoModifier, {}, 0},
        {"3 Pixel hinter dem Linienende", QPoint(ende_x + 3, mitte.y()), Qt::NoModifier, {}, 0},
        {"zwei gleiche Linien", auf_blatt(90, 40) + QPoint(0, 2), Qt::NoModifier, {2}, 2},
        {"Kreis kurz vor seinem Ende", kreis, Qt::NoModifier, {4}, 1},
        {"leere Stelle", auf_blatt(90, 70), Qt::NoModifier, {}, 0},
        {"Linie", mitte, Qt::NoModifier, {3}, 1},
        {"Kreis mit Umschalt dazu", kreis, Qt::ShiftModifier, {3, 4}, 1},
        {"Kreis mit Umschalt wieder weg", kreis, Qt::ShiftModifier, {3}, 1},
    };
    for (const Auswahlfall& f : faelle) {
        SCOPED_TRACE(f.name);
        auswahl_pruefen(f);
    }

    // Pressed again where the mouse stands on the circle: picked again, not moved.
    klick(kreis);
    double cx = 0, cy = 0;
    {
        const auto b = model::bogen_lesen(4);
        cx = b.mx, cy = b.my;
    }
    maus(QEvent::MouseButtonPress, kreis.x(), kreis.y());
    maus(QEvent::MouseButtonRelease, kreis.x(), kreis.y());
    EXPECT_EQ(model::auswahlmarke_lesen(4), 1);
    EXPECT_EQ(model::auswahlmarke_lesen(3), 0);
    const auto b = model::bogen_lesen(4);
    EXPECT_DOUBLE_EQ(b.mx, cx);
    EXPECT_DOUBLE_EQ(b.my, cy);
}

} // namespace

namespace {

// Clicks on filled areas, an outlined polygon and a nested group: an area
// counts as half the pick radius away, so a line passing closer wins over
// it; of two areas the upper one is picked and both are listed; a member
// of a nested group picks the whole outer group (Shift picks the member
// alone); an outline at exactly the pick radius is picked but not listed.
TEST_F(WalkW3, KlickauswahlFlaechenGruppenUndUmrisse)
{
    testdateien::Zkx z;
    z.tag('S').byte(255);
    z.tag('F').u16(4).punkte({40, 40, 100, 40, 100, 100, 40, 100});     // 1
    z.tag('F').u16(4).punkte({70, 70, 130, 70, 130, 130, 70, 130});     // 2
    z.tag('S').byte(0);
    z.tag('L').punkte({20, 55, 60, 55});                                // 3
    z.tag('G').punkte({40, 170, 140, 190}).text(QStringLiteral("aussen")); // 4
    z.tag('G').punkte({40, 170, 140, 190}).text(QStringLiteral("innen"));  // 5
    z.tag('L').punkte({40, 180, 140, 180});                             // 6
    z.tag('Y').tag('Y');                                                // 7, 8
    z.tag('F').u16(3).punkte({180, 40, 260, 40, 260, 100});             // 9
    oeffnen(ablegen(QStringLiteral("flaechen.zkx"), z.ende().daten()));
    ASSERT_EQ(pw.ladefehler, 0);
    ASSERT_EQ(pw.einfuegeposition, 9);
    ASSERT_EQ(pw.fangradius, 5);
    knopf_klicken("Toolbutton9");

    const QPoint linie = auf_blatt(50, 55);
    const Auswahlfall faelle[] = {
        {"eine Fläche", auf_blatt(50, 90), Qt::NoModifier, {1}, 1},
        {"zwei Flächen übereinander", auf_blatt(85, 85), Qt::NoModifier, {2}, 2},
        {"Linie 3 Pixel entfernt über der Fläche", linie + QPoint(0, 3), Qt::NoModifier, {1}, 2},
        {"Linie 2 Pixel entfernt über der Fläche", linie + QPoint(0, 2), Qt::NoModifier, {3}, 2},
        {"Glied einer verschachtelten Gruppe", auf_blatt(90, 180), Qt::NoModifier, {4, 5, 6, 7, 8}, 0},
        {"Glied mit Umschalt", auf_blatt(90, 180), Qt::ShiftModifier, {6}, 1},
        {"Umriss genau im Fangradius", auf_blatt(220, 40) + QPoint(0, 5), Qt::NoModifier, {9}, 0},
    };
    const QPoint leer = auf_blatt(160, 150);
    for (const Auswahlfall& f : faelle) {
        SCOPED_TRACE(f.name);
        // A press on the one element selected moves it; each pick starts
        // from a click on the empty sheet, as the user's does.
        klick(leer);
        auswahl_pruefen(f);
    }
}

} // namespace

namespace {

// A click on a pile of 101 equal lines picks the top one and lists the
// first 100 it meets; F9 then steps through the listed ones from the top
// and starts again after the last.
TEST_F(WalkW3, HundertTrefferUndF9DurchDieListe)
{
    testdateien::Zkx z;
    for (int i = 0; i < 101; ++i)
        z.tag('L').punkte({40, 40, 140, 40});
    oeffnen(ablegen(QStringLiteral("stapel.zkx"), z.ende().daten()));
    ASSERT_EQ(pw.ladefehler, 0);
    ASSERT_EQ(pw.einfuegeposition, 101);
    knopf_klicken("Toolbutton9");

    auto gewaehlt = [] {
        std::vector<int> g;
        for (int p = 1; p <= pw.einfuegeposition; ++p)
            if (model::auswahlmarke_lesen(p)) g.push_back(p);
        return g;
    };
    klick(auf_blatt(90, 40));
    EXPECT_EQ(gewaehlt(), std::vector<int>{101});
    EXPECT_EQ(pw.trefferanzahl, 101);

    std::vector<int> folge, erwartet;
    for (int i = 0; i < 101; ++i) {
        qt_handleKeyEvent(fenster->windowHandle(), QEvent::KeyPress, Qt::Key_F9, Qt::NoModifier);
        qt_handleKeyEvent(fenster->windowHandle(), QEvent::KeyRelease, Qt::Key_F9, Qt::NoModifier);
        QApplication::processEvents();
        const auto g = gewaehlt();
        ASSERT_EQ(g.size(), 1u) << "F9 Nr. " << i + 1;
        folge.push_back(g.front());
        erwartet.push_back(i < 100 ? 101 - i : 101);
    }
    EXPECT_EQ(folge, erwartet);
}

} // namespace

namespace {

// The text of a linear dimension is picked on its own by a plain click;
// Shift leaves the text out, so the same point picks nothing and a Shift
// click on the dimension line picks the whole dimension.
TEST_F(WalkW3, MasstextOhneUndMitUmschalt)
{
    testdateien::Zkx z;
    z.tag('M').punkte({40, 150, 140, 150, 40, 170, 140, 170}).byte(1);
    z.punkte({0}).text(QString()).text(QString()).text(QString());
    oeffnen(ablegen(QStringLiteral("mass.zkx"), z.ende().daten()));
    ASSERT_EQ(pw.ladefehler, 0);
    const auto* m = model::bemassung_datensatz(1);
    ASSERT_NE(m, nullptr);
    knopf_klicken("Toolbutton23");
    ziehen(auf_blatt(70, 130), auf_blatt(110, 160));
    QApplication::processEvents();
    const double hoehe = m->stil.texthoehe * 1.38;
    ASSERT_GT(hoehe / pw.zoomfaktor, 20) << "zoomed in too little";
    knopf_klicken("Toolbutton9");

    const QPoint text = auf_blatt(90, 150 - 0.55 * hoehe);
    const QPoint leer = auf_blatt(75, 135);
    struct Fall {
        const char* name;
        QPoint punkt;
        Qt::KeyboardModifiers tasten;
        int text_gewaehlt, marke;
    };
    const Fall faelle[] = {
        {"Text", text, Qt::NoModifier, 1, 0},
        {"Text mit Umschalt", text, Qt::ShiftModifier, 0, 0},
        {"Maßlinie mit Umschalt", auf_blatt(80, 150), Qt::ShiftModifier, 0, 1},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        klick(leer);
        ASSERT_EQ(model::auswahlmarke_lesen(1), 0);
        tasten = f.tasten;
        klick(f.punkt);
        tasten = Qt::NoModifier;
        EXPECT_EQ(pw.bemassungstext_gewaehlt, f.text_gewaehlt);
        EXPECT_EQ(model::auswahlmarke_lesen(1), f.marke);
        if (f.text_gewaehlt) {
            EXPECT_EQ(pw.erstes_gewaehltes_element, 1);
        }
    }
}

} // namespace

namespace {

// "Linie in gleiche Segmente teilen" picks the line under the click: the
// nearest of two, whichever is drawn later; one at the pick radius but not
// beyond it; never a construction line or a polygon's edge.
TEST_F(WalkW3, TeilenNimmtDieNaechsteLinie)
{
    testdateien::Zkx z;
    z.tag('L').punkte({40, 40, 140, 40});  // 1 near, drawn first
    z.tag('L').punkte({40, 44, 140, 44}); // 2
    z.tag('L').punkte({40, 84, 140, 84}); // 3
    z.tag('L').punkte({40, 80, 140, 80});  // 4 near, drawn last
    z.tag('L').punkte({40, 200, 140, 200}); // 5
    z.tag('S').byte(60);
    z.tag('L').punkte({40, 120, 140, 120}); // 6 construction line
    z.tag('S').byte(0);
    z.tag('F').u16(3).punkte({40, 160, 140, 160, 140, 190}); // 7
    oeffnen(ablegen(QStringLiteral("teilen.zkx"), z.ende().daten()));
    ASSERT_EQ(pw.ladefehler, 0);
    ASSERT_EQ(pw.einfuegeposition, 7);
    ASSERT_EQ(pw.fangradius, 5);
    ASSERT_GE(vy(pw.blatt_y + 44) - vy(pw.blatt_y + 40), 5) << "the lines lie too close for this zoom";
    knopf_klicken("ToolButton132");
    ASSERT_EQ(pw.funktionsnummer, 123);

    struct Fall {
        const char* name;
        QPoint punkt;
        int geteilt; // 0: nothing divided
    };
    const Fall faelle[] = {
        {"Hilfslinie", auf_blatt(90, 120), 0},
        {"Polygonkante", auf_blatt(90, 160), 0},
        {"6 Pixel neben der Linie", auf_blatt(90, 200) + QPoint(0, 6), 0},
        {"5 Pixel neben der Linie", auf_blatt(90, 200) + QPoint(0, 5), 5},
        {"nähere Linie zuerst gezeichnet", auf_blatt(90, 40) + QPoint(0, 2), 1},
        {"nähere Linie zuletzt gezeichnet", auf_blatt(90, 80) + QPoint(0, 2), 4},
    };
    std::vector<int32_t> geteilt;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const int32_t vorher = pw.einfuegeposition;
        klick(f.punkt);
        if (f.geteilt) geteilt.push_back(f.geteilt);
        std::vector<int32_t> weg;
        for (int32_t p = 1; p <= 7; ++p)
            if (!model::objekt_aktuell(p)) weg.push_back(p);
        std::sort(weg.begin(), weg.end());
        auto soll = geteilt;
        std::sort(soll.begin(), soll.end());
        EXPECT_EQ(weg, soll);
        EXPECT_EQ(pw.einfuegeposition, vorher + (f.geteilt ? 2 : 0));
    }
}

} // namespace

namespace {

// "Bogen zum Vollkreis erweitern" picks an outlined arc on its line, up to
// its end, and a filled one inside it and up to the pick radius outside its
// rim, never in the gap its angles leave.
TEST_F(WalkW3, VollkreisNimmtDenBogenUnterDemKlick)
{
    struct Bogen {
        double x, y, r;
        float a, e;
        bool gefuellt;
    };
    const Bogen boegen[] = {
        {80, 80, 30, 0, 90, false}, {200, 80, 30, 0, 90, false}, {200, 170, 20, 0, 270, true}, {80, 170, 20, 0, 180, true}};
    testdateien::Zkx z;
    for (const Bogen& b : boegen) {
        z.tag('S').byte(b.gefuellt ? 255 : 0);
        z.tag('B').punkte({b.x, b.y, b.r, b.r}).w.float32(b.a), z.w.float32(b.e), z.w.float32(0);
    }
    oeffnen(ablegen(QStringLiteral("boegen.zkx"), z.ende().daten()));
    ASSERT_EQ(pw.ladefehler, 0);
    ASSERT_EQ(pw.einfuegeposition, 4);
    ASSERT_EQ(pw.fangradius, 5);
    knopf_klicken("ToolButton60");

    auto rand = [&](int i, double r, double grad) {
        const double w = grad * M_PI / 180;
        return auf_blatt(boegen[i].x + r * std::cos(w), boegen[i].y - r * std::sin(w));
    };
    // The arcs, by their number above, that are whole circles now.
    auto vollkreise = [&] {
        std::vector<int> v;
        for (int32_t p = 1; p <= pw.einfuegeposition; ++p) {
            if (!model::objekt_aktuell(p)) continue;
            const auto b = model::bogen_lesen(p);
            for (int i = 0; i < 4; ++i)
                if (std::abs(b.mx - pw.blatt_x - boegen[i].x) < 1e-6 && std::abs(b.my - pw.blatt_y - boegen[i].y) < 1e-6 &&
                    b.endwinkel - b.startwinkel == 360.0f)
                    v.push_back(i + 1);
        }
        std::sort(v.begin(), v.end());
        return v;
    };
    struct Fall {
        const char* name;
        QPoint punkt;
        std::vector<int> voll; // afterwards
    };
    const Fall faelle[] = {
        {"7 Pixel außerhalb der Fläche", rand(2, 20, 135) + QPoint(-5, -5), {}},
        {"in der Lücke der Fläche", rand(2, 10, 315), {}},
        {"4 Pixel außerhalb der Fläche", rand(2, 20, 135) + QPoint(-3, -3), {3}},
        {"auf dem Bogen", rand(0, 30, 45), {1, 3}},
        {"kurz vor dem Bogenende", rand(1, 30, 89), {1, 2, 3}},
        {"in der Fläche", auf_blatt(80, 160), {1, 2, 3, 4}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        klick(f.punkt);
        EXPECT_EQ(vollkreise(), f.voll);
        EXPECT_EQ(aktuelle().size(), 4u);
    }
}

} // namespace

namespace {

// With "bei Platzmangel nach rechts" set in the dimension settings, the
// text of a short linear, diameter or radius dimension stands beyond the
// line's end; once the dimension is selected by a frame, its selection
// frame reaches over that text.
TEST_F(WalkW3, AuswahlrahmenEinerKurzenBemassungReichtUeberIhrenText)
{
    im_dialog<TVermassung>([&](TVermassung& d) {
        auto* platz = d.findChild<QCheckBox*>(QStringLiteral("CheckBox14"));
        ASSERT_NE(platz, nullptr);
        if (platz->checkState() != Qt::Checked) klicken(platz);
        EXPECT_EQ(platz->checkState(), Qt::Checked);
        klicken(d.findChild<QPushButton*>(QStringLiteral("Button1")));
    });
    knopf("Vermaung2");
    ASSERT_EQ(pw.bemassungseinstellungen.platzmangel_rechts, 1);

    struct Fall {
        const char* name;
        const char* datei;
        uint8_t typ;
    };
    const Fall faelle[] = {{"Länge", "l.zkx", 1}, {"Durchmesser", "d.zkx", 5}, {"Radius", "r.zkx", 6}};
    QStringList dateien;
    for (const Fall& f : faelle) {
        testdateien::Zkx z;
        z.tag('M').punkte({120, 120, 124, 120, 120, 130, 124, 130}).byte(f.typ);
        z.punkte({0}).text(QString()).text(QString()).text(QString());
        dateien << ablegen(QString::fromLatin1(f.datei), z.ende().daten());
    }
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        oeffnen(dateien[qsizetype(&f - faelle)]);
        ASSERT_EQ(pw.ladefehler, 0);
        ASSERT_EQ(model::bemassung_datensatz(1)->stil.platzmangel_rechts, 1);
        // Zoomed in with the magnifier's frame, so that the text is large.
        knopf_klicken("Toolbutton23");
        ziehen(auf_blatt(112, 112), auf_blatt(136, 130));
        QApplication::processEvents();
        ASSERT_GT(model::bemassung_datensatz(1)->stil.texthoehe * 1.38 / pw.zoomfaktor, 20) << "zoomed in too little";
        knopf_klicken("Toolbutton9");
        // What is drawn on the surface, before any frame is.
        const QImage bild = fenster->Zeichenflaeche()->grab().toImage();
        const QRgb grund = bild.pixel(1, 1);
        // The text: what is drawn right of the line's end and its arrow.
        const int ende = auf_blatt(124, 120).x() + 3;
        QRect text;
        for (int y = 1; y < bild.height() - 1; ++y)
            for (int x = ende; x < bild.width() - 1; ++x)
                if (bild.pixel(x, y) != grund && y < auf_blatt(124, 120).y() - 3) text |= QRect(x, y, 1, 1);
        ASSERT_GT(text.width(), 20) << "no text beyond the line's end";

        // A window from right to left across the dimension line.
        ziehen(auf_blatt(123, 125), auf_blatt(121, 115));
        ASSERT_EQ(model::auswahlmarke_lesen(1), 1);
        const auto& r = pw.auswahlrahmen;
        const QRect rahmen(QPoint(vx(r.min_x), vy(r.min_y)), QPoint(vx(r.max_x), vy(r.max_y)));
        EXPECT_LE(rahmen.top(), text.top());
        EXPECT_TRUE(rahmen.contains(text.center()));
        EXPECT_GT(rahmen.right(), text.left() + text.width() * 3 / 4)
            << "frame " << rahmen.left() << ".." << rahmen.right() << " text " << text.left() << ".." << text.right();
    }
}

} // namespace
