// Dimension arrows drawn with the tools: their tolerance texts where they
// stand on the surface and after opening again, the pen and colour of the
// leader on the surface and on the printed page, their value in centimetres
// and in imperial units; level marks at the height of their reference
// point with a typed value, its text clicked and framed.

#include "blattwalk_test.h"
#include "dialogtasten.h"
#include "tinte_test.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTabWidget>
#include <climits>
#include <cmath>
#include <optional>
#include <vector>

#include "files/einstellungen.h"
#include "mainwindow/bearbeiten.h"
#include "mainwindow/forms/projektoptionen_dialog.h"
#include "model/elementdaten.h"
#include "platform/farbe.h"
#include "platform/inidatei.h"

using model::pw;

namespace {

using tinte_test::auswahlrahmen;
using tinte_test::tinte;
using tinte_test::tinte_bei;

class WalkWl : public Blattwalk {
protected:
    // "Datei" > "Zeichnungsoptionen...": a unit and a scale chosen, OK.
    void einheit_waehlen(int einheit, double massstab)
    {
        bool gezeigt = false;
        im_dialog<TProjektoptionen>(
            [&](TProjektoptionen& d) {
                d.show();
                d.einheitknopf(einheit)->click();
                d.massstabknopf(massstab)->click();
                klicken(d.findChild<QPushButton*>(QStringLiteral("Button1")));
            },
            &gezeigt);
        knopf("Projektoptionen1");
        QApplication::processEvents();
        ASSERT_TRUE(gezeigt);
    }
    // "Beenden", the settings file's number format set as a user edits it,
    // and the program started again on the same files.
    void neu_starten_mit_zahlenformat(int format)
    {
        if (pw.zeichnung_geaendert == 1) antworten = {platform::Antwort::nein};
        knopf("Beenden1");
        ASSERT_EQ(beendet.size(), 1u);
        fenster.reset();
        {
            platform::TIniDatei ini(files::ini_dateiname());
            ini.schreiben_int(QStringLiteral("Vermassung"), QStringLiteral("&architektengerechte Darstellung"), format);
        }
        beendet.clear();
        Renderwalk::SetUp();
        bereit();
        vorbereiten();
    }
    // The arrow of `werkzeug` over the line from (100, 300) to (100 + laenge, 300):
    // tip at its middle, knee 80 pixels above, shoulder 60 to the right.
    int32_t pfeil_ueber_linie(const char* werkzeug, int laenge)
    {
        zeichnen("ToolButton119", {{100, 300}, {100 + laenge, 300}});
        const int m = 100 + laenge / 2;
        return bemassen(werkzeug, {{m, 300}, {m, 220}, {m + 60, 220}});
    }
};

// Upper and lower tolerance texts typed in the dimension dialog stand behind
// the value of each arrow type: raised above the shoulder or level with the
// value, the lower one on the shoulder, "±" before a single upper text when
// ticked. The surface shows them there, pixel for pixel; saved and opened
// again the drawing shows the same.
TEST_F(WalkWl, ArrowTolerancesStandBehindTheValue)
{
    struct Zeile {
        const char* was;
        const char* werkzeug;
        int textlage; // RadioButton5..7
        const char* oben; // typed, "." the user's separator
        const char* unten;
        bool plusminus, nicht_hochstellen;
    };
    const Zeile zeilen[] = {
        {"Länge, über der Linie, beide", "ToolButton70", 0, "+0.2", "-0.1", false, false},
        {"Radius, auf der Linie, eine mit ±", "ToolButton71", 1, "0.3", "", true, false},
        {"Durchmesser, unter der Linie, eine nicht hochgestellt", "ToolButton80", 2, "0.3", "", false, true},
        {"Länge, über der Linie, eine nicht hochgestellt", "ToolButton70", 0, "0.5", "", true, true},
        {"Radius, über der Linie, nur die untere", "ToolButton71", 0, "", "-0.4", true, true},
        {"Durchmesser, auf der Linie, beide trotz nicht hochstellen", "ToolButton80", 1, "+0.1", "-0.2", true, true},
    };
    const char* lagen[] = {"RadioButton5", "RadioButton6", "RadioButton7"};
    for (const Zeile& z : zeilen) {
        SCOPED_TRACE(z.was);
        neu();
        pw.zoomfaktor = 0.5;
        pw.versatz_x = pw.versatz_y = -50;
        einstellen([&](TVermassung& d) {
            kind<QRadioButton>(d, "RadioButton11")->click();
            kind<QRadioButton>(d, lagen[z.textlage])->click();
            if (kind<QCheckBox>(d, "CheckBox1")->isChecked() != z.plusminus) kind<QCheckBox>(d, "CheckBox1")->click();
            if (kind<QCheckBox>(d, "CheckBox2")->isChecked() != z.nicht_hochstellen)
                kind<QCheckBox>(d, "CheckBox2")->click();
            eintippen(d, kind<QLineEdit>(d, "Edit7"), getippt(z.oben));
            eintippen(d, kind<QLineEdit>(d, "Edit8"), getippt(z.unten));
            d.findChild<QTabWidget*>()->setCurrentIndex(1);
            eintippen(d, kind<QLineEdit>(d, "mastexthoehe"), getippt("6"));
            eintippen(d, kind<QLineEdit>(d, "toleranztexthoehe"), getippt("4"));
        });
        zeichnen("ToolButton119", {{100, 300}, {300, 300}});
        zeichnen("ToolButton28", {{390, 370}, {460, 370}});
        const QImage leer = flaeche();
        const bool laenge = QLatin1String(z.werkzeug) == QLatin1String("ToolButton70");
        const QPoint spitze = laenge ? QPoint(200, 300) : QPoint(390, 300);
        const QPoint P3 = spitze - QPoint(0, 80), P4 = spitze + QPoint(60, -80);
        const int32_t p = bemassen(z.werkzeug, {spitze, P3, P4});
        ASSERT_GT(p, 0);
        const model::tmessdaten* m = model::bemassung_datensatz(p);
        ASSERT_NE(m, nullptr);
        const QString oben = getippt(z.oben), unten = getippt(z.unten);
        EXPECT_EQ(m->stil.toleranz_oben, oben);
        EXPECT_EQ(m->stil.toleranz_unten, unten);
        ASSERT_EQ(QPoint(vx(m->masspunkt4_x), vy(m->masspunkt4_y)), P4);

        // The texts in the order drawn: the value, then the tolerances.
        const auto a = aufzeichnen(p);
        const auto t = a.auswahl(platform::Aufrufart::text);
        const QString oben_gezeigt = unten.isEmpty() && z.plusminus ? QChar(0x00B1) + oben : oben;
        ASSERT_FALSE(t.empty());
        QStringList erwartet(t[0]->text);
        if (!oben_gezeigt.isEmpty()) erwartet << oben_gezeigt;
        if (!unten.isEmpty()) erwartet << unten;
        ASSERT_GE(t.size(), size_t(erwartet.size())) << texte(a).join(QStringLiteral(" | ")).toStdString();
        for (qsizetype i = 1; i < erwartet.size(); ++i) EXPECT_EQ(t[size_t(i)]->text, erwartet[i]);

        // Where they belong, measured in the fonts they are written in.
        QImage probe(10, 10, QImage::Format_RGB32);
        platform::Canvas c(probe, platform::Zielart::sonstiges);
        c.schrift_setzen(t[0]->schrift);
        const QSize g = c.textausdehnung(t[0]->text);
        const double w = g.width(), h = g.height();
        const double x = P4.x() - w; // the knee lies left of the shoulder's end
        const double y = P3.y() - (z.textlage == 0 ? 1.1 : 0.5) * h;
        EXPECT_LE(std::abs(t[0]->punkte[0].x() - x), 1);
        EXPECT_LE(std::abs(t[0]->punkte[0].y() - y), 1);
        ASSERT_GT(erwartet.size(), 1);
        c.schrift_setzen(t[1]->schrift);
        EXPECT_LT(std::abs(t[1]->schrift.hoehe), std::abs(t[0]->schrift.hoehe)) << "the tolerance height";
        const double ht = c.textausdehnung(oben_gezeigt).height();
        const bool hoch = !unten.isEmpty() || !z.nicht_hochstellen;
        const double y_oben = hoch ? (z.textlage != 0 ? P3.y() - 0.9 * ht : P3.y() - 0.7 * h - 0.9 * ht)
                                   : (z.textlage != 0 ? P3.y() - 0.7 * h : P3.y() - 1.1 * h);
        const double y_unten = z.textlage != 0 ? P3.y() : P3.y() - 0.7 * h;
        std::vector<QPointF> orte;
        if (!oben_gezeigt.isEmpty()) orte.emplace_back(x + w, y_oben);
        if (!unten.isEmpty()) orte.emplace_back(x + w, y_unten);
        for (qsizetype i = 1; i < erwartet.size(); ++i) {
            EXPECT_LE(std::abs(t[size_t(i)]->punkte[0].x() - orte[size_t(i) - 1].x()), 1) << erwartet[i].toStdString();
            EXPECT_LE(std::abs(t[size_t(i)]->punkte[0].y() - orte[size_t(i) - 1].y()), 1) << erwartet[i].toStdString();
        }

        // On the surface: right of the shoulder's end only the tolerances
        // are drawn, exactly where they belong.
        const QImage b = flaeche();
        QImage soll(b.size(), QImage::Format_RGB32);
        soll.fill(Qt::white);
        {
            platform::Canvas s(soll, platform::Zielart::sonstiges);
            s.hintergrundmodus_setzen(platform::Hintergrundmodus::transparent);
            s.schrift_setzen(t[1]->schrift);
            for (qsizetype i = 1; i < erwartet.size(); ++i)
                s.text_aus(int(std::lround(orte[size_t(i) - 1].x())), int(std::lround(orte[size_t(i) - 1].y())), erwartet[i]);
        }
        const QRect bereich = QRect(P4.x() + 2, P3.y() - 3 * int(h), 200, 4 * int(h)) & b.rect();
        int fehlt = 0, zuviel = 0, tinte_soll = 0;
        for (int yy = bereich.top(); yy <= bereich.bottom(); ++yy)
            for (int xx = bereich.left(); xx <= bereich.right(); ++xx) {
                const bool gezeichnet = b.pixel(xx, yy) != leer.pixel(xx, yy);
                const bool gehoert = tinte_bei(soll, xx, yy);
                tinte_soll += gehoert;
                fehlt += gehoert && !gezeichnet;
                zuviel += gezeichnet && !gehoert;
            }
        EXPECT_GT(tinte_soll, 20);
        EXPECT_LE(fehlt, tinte_soll / 50) << "of " << tinte_soll << " pixels of the tolerances";
        EXPECT_LE(zuviel, tinte_soll / 50) << "beside " << tinte_soll << " pixels of the tolerances";

        EXPECT_TRUE(gespeichert_und_geladen("toleranzen.drz") == b) << "not the same after opening again";
        const int32_t q = letzte_bemassung();
        ASSERT_GT(q, 0);
        EXPECT_EQ(model::bemassung_datensatz(q)->stil.toleranz_oben, oben);
        EXPECT_EQ(model::bemassung_datensatz(q)->stil.toleranz_unten, unten);
    }
}

// The pen chosen for dimension lines in the dialog and the colour clicked in
// the palette: the leader of each arrow type and its head are drawn in that
// colour, the leader as wide as the pen (a pixel while the pen widths are not
// shown), on the surface and on the printed page.
TEST_F(WalkWl, ArrowLeaderHasThePenAndColourChosen)
{
    const bool pdf = !QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty();
    struct Zeile {
        const char* was;
        bool stiftbreiten;
        int zelle; // palette cell
    };
    const Zeile zeilen[] = {{"Stiftbreiten sichtbar", true, 10}, {"Stiftbreiten nicht sichtbar", false, 12}};
    for (const Zeile& z : zeilen) {
        SCOPED_TRACE(z.was);
        neu(true);
        if (pw.blattrand) knopf("Blattrand1");
        if ((pw.sichtbar_stiftbreiten != 0) != z.stiftbreiten) knopf_klicken("ToolButton19");
        ASSERT_EQ(pw.sichtbar_stiftbreiten != 0, z.stiftbreiten);
        pw.zoomfaktor = 0.25;
        pw.versatz_x = pw.blatt_x - 25;
        pw.versatz_y = pw.blatt_y - 25;
        // The widest pen of the list.
        int stift = 1;
        for (int k = 1; k <= model::stiftanzahl; ++k)
            if (pw.stiftbreiten[size_t(k)] > pw.stiftbreiten[size_t(stift)]) stift = k;
        const double mm = pw.stiftbreiten[size_t(stift)] / 10000.0;
        ASSERT_GE(mm, 0.7);
        einstellen([&](TVermassung& d) {
            kind<QRadioButton>(d, "RadioButton1")->click();
            if (!kind<QCheckBox>(d, "CheckBox5")->isChecked()) kind<QCheckBox>(d, "CheckBox5")->click();
            d.findChild<QTabWidget*>()->setCurrentIndex(1);
            auto* liste = kind<QComboBox>(d, "ComboBox7");
            liste->setCurrentIndex(stift);
        });
        EXPECT_EQ(pw.bemassungseinstellungen.stift_masslinie, stift);
        zeichnen("ToolButton119", {{100, 400}, {300, 400}});
        zeichnen("ToolButton28", {{390, 470}, {460, 470}});
        zeichnen("ToolButton28", {{540, 470}, {610, 470}});
        // The colour clicked while the dimension tools are chosen is theirs.
        knopf("Toolbutton167");
        auto* zelle = fenster->findChild<QWidget*>(QStringLiteral("color%1a").arg(z.zelle));
        ASSERT_NE(zelle, nullptr);
        klicken(zelle);
        const TColor farbe = pw.farbpalette[size_t(z.zelle)];
        ASSERT_EQ(pw.bemassungsfarbe, farbe);
        // While pen properties are not shown, the screen shows the colour of the pen.
        const QColor soll = platform::nach_qcolor(farbe);
        ASSERT_LT(qGray(soll.rgb()), 200) << "a colour that shows on paper";
        const QColor anzeige =
            z.stiftbreiten ? soll : platform::nach_qcolor(pw.stiftfarben[size_t(stift)]);
        struct Pfeil {
            const char* werkzeug;
            QPoint spitze;
        };
        const Pfeil pfeile[] = {{"ToolButton70", {200, 400}}, {"ToolButton71", {390, 400}}, {"ToolButton80", {540, 400}}};
        for (const Pfeil& pf : pfeile) {
            const int32_t p = bemassen(pf.werkzeug, {pf.spitze, pf.spitze - QPoint(0, 160), pf.spitze + QPoint(60, -160)});
            ASSERT_GT(p, 0) << pf.werkzeug;
            EXPECT_EQ(model::bemassung_datensatz(p)->farbe, farbe);
        }
        const int breite = z.stiftbreiten ? int(std::lround(mm / pw.zoomfaktor)) : 1;
        ASSERT_GE(breite, z.stiftbreiten ? 3 : 1);

        // On the surface: the leader halfway up, and the filled head just above the tip.
        const QImage b = flaeche();
        for (const Pfeil& pf : pfeile) {
            SCOPED_TRACE(pf.werkzeug);
            const int y = pf.spitze.y() - 80;
            int von = INT_MAX, bis = INT_MIN;
            for (int x = pf.spitze.x() - 20; x <= pf.spitze.x() + 20; ++x)
                if (b.pixel(x, y) == anzeige.rgb()) von = std::min(von, x), bis = std::max(bis, x);
            ASSERT_LE(von, bis) << "no leader in the colour";
            EXPECT_EQ(bis - von + 1, breite);
            EXPECT_LE(std::abs((von + bis) / 2.0 - pf.spitze.x()), 1.0);
            const double F = pw.bemassungseinstellungen.begrenzungsgroesse / pw.zoomfaktor;
            EXPECT_EQ(b.pixel(pf.spitze.x(), int(std::lround(pf.spitze.y() - 0.7 * F))), anzeige.rgb()) << "head";
        }

        if (pdf) {
            const double dpmm = 8;
            const QImage seite = drucken(dpmm);
            ASSERT_FALSE(seite.isNull());
            auto dunkel = [&](int x, int y) { return Blattwalk::dunkel(seite, x, y); };
            // The line is the longest dark run of a row; the first tip is its middle.
            const auto [zeile, anfang, laenge] = laengster_lauf(seite);
            ASSERT_NEAR(laenge, 200 * pw.zoomfaktor * dpmm, 6);
            const QPointF t7(anfang + (laenge - 1) / 2.0, zeile);
            for (const Pfeil& pf : pfeile) {
                SCOPED_TRACE(pf.werkzeug);
                const QPointF tip = t7 + QPointF(pf.spitze - pfeile[0].spitze) * pw.zoomfaktor * dpmm;
                const int y = int(std::lround(tip.y() - 80 * pw.zoomfaktor * dpmm));
                int von = INT_MAX, bis = INT_MIN;
                for (int x = int(tip.x()) - 30; x <= int(tip.x()) + 30; ++x)
                    if (dunkel(x, y)) von = std::min(von, x), bis = std::max(bis, x);
                ASSERT_LE(von, bis) << "no leader on the page";
                if (z.stiftbreiten)
                    EXPECT_NEAR(bis - von + 1, mm * dpmm, 2);
                else
                    EXPECT_LE(bis - von + 1, 2);
                const QColor ist = seite.pixelColor((von + bis) / 2, y);
                EXPECT_LE(std::abs(ist.red() - soll.red()) + std::abs(ist.green() - soll.green()) +
                              std::abs(ist.blue() - soll.blue()),
                          24)
                    << ist.name().toStdString() << " for " << soll.name().toStdString();
            }
        }
    }
}

// Imperial units chosen in the drawing's options: the arrow writes its value
// as a fraction (quarters to 256ths by the number format), feet with their
// inches; with "Dezimaldarstellung englischer Einheiten" in decimals with
// ".". The unit name follows when shown.
TEST_F(WalkWl, ArrowValueInImperialUnits)
{
    struct Zeile {
        const char* was;
        int einheit; // 5 Inch, 6 Feet
        const char* format; // RadioButton9..12
        bool dezimal;
        const char* text;
        const char* zweit;
    };
    // 200 pixels at zoom 0.5 are 100 mm of the sheet, 10 m at 1:100:
    // 393.7 inches, 32.786 feet.
    const Zeile zeilen[] = {
        {"Zoll, Viertel", 5, "RadioButton9", false, "393 3/4", " in "},
        {"Zoll, 64stel", 5, "RadioButton11", false, "393 45/64", " in "},
        {"Zoll, dezimal", 5, "RadioButton11", true, "393.70", " in "},
        {"Fuß, 64stel", 6, "RadioButton11", false, "32'-9 7/16\"", " ft "},
        {"Fuß, 16tel", 6, "RadioButton10", false, "32'-9 7/16\"", " ft "},
        {"Fuß, Viertel", 6, "RadioButton9", false, "32'-9 1/2\"", " ft "},
        {"Fuß, dezimal, drei Stellen", 6, "RadioButton12", true, "32.786", " ft "},
    };
    for (const Zeile& z : zeilen) {
        SCOPED_TRACE(z.was);
        neu();
        einheit_waehlen(z.einheit, 100);
        ASSERT_EQ(pw.einheit, z.einheit);
        pw.zoomfaktor = 0.5;
        pw.versatz_x = pw.versatz_y = -50;
        einstellen([&](TVermassung& d) {
            kind<QRadioButton>(d, z.format)->click();
            if (kind<QCheckBox>(d, "CheckBox12")->isChecked() != z.dezimal) kind<QCheckBox>(d, "CheckBox12")->click();
            if (!kind<QCheckBox>(d, "CheckBox10")->isChecked()) kind<QCheckBox>(d, "CheckBox10")->click();
        });
        const int32_t p = pfeil_ueber_linie("ToolButton70", 200);
        ASSERT_GT(p, 0);
        const QStringList t = texte(aufzeichnen(p));
        EXPECT_EQ(t.value(0), QString::fromUtf8(z.text));
        EXPECT_EQ(t.value(1), QString::fromUtf8(z.zweit));
        EXPECT_EQ(pw.einheit, z.einheit) << "the unit stays";
    }
}

// The number formats 5 to 9 of the settings file write an arrow's value in
// centimetres with 0 to 3 decimals (9 as the architect's format: nothing
// without "Keine Nullen anhängen", the shortest form with it), whatever the
// drawing's unit, metres or inches; the drawing keeps its unit.
TEST_F(WalkWl, ArrowValueInCentimetresFromTheSettings)
{
    struct Zeile {
        const char* was;
        int format;
        int einheit; // 3 m, 5 Inch
        bool keine_nullen;
        const char* text;
        const char* zweit;
    };
    // 207 pixels at zoom 0.5 are 103.5 mm, at 1:1 10.35 cm.
    const Zeile zeilen[] = {
        {"5 in Metern", 5, 3, false, "10", " cm "},
        {"6 in Metern", 6, 3, false, "10.4", " cm "},
        {"7 in Metern", 7, 3, false, "10.35", " cm "},
        {"8 in Metern", 8, 3, false, "10.350", " cm "},
        {"8 in Metern, keine Nullen", 8, 3, true, "10.35", " cm "},
        {"9 in Metern", 9, 3, false, "", " "},
        {"9 in Metern, keine Nullen", 9, 3, true, "10.35", " "},
        {"7 in Zoll", 7, 5, false, "10.35", " cm "},
    };
    for (const Zeile& z : zeilen) {
        SCOPED_TRACE(z.was);
        neu_starten_mit_zahlenformat(z.format);
        ASSERT_EQ(pw.bemassungseinstellungen.nachkommastellen, z.format);
        neu();
        einheit_waehlen(z.einheit, 1);
        const uint8_t einheit = pw.einheit;
        const double faktor = pw.einheitenfaktor;
        pw.zoomfaktor = 0.5;
        pw.versatz_x = pw.versatz_y = -50;
        einstellen([&](TVermassung& d) {
            if (kind<QCheckBox>(d, "CheckBox18")->isChecked() != z.keine_nullen) kind<QCheckBox>(d, "CheckBox18")->click();
            if (!kind<QCheckBox>(d, "CheckBox10")->isChecked()) kind<QCheckBox>(d, "CheckBox10")->click();
        });
        ASSERT_EQ(pw.bemassungseinstellungen.nachkommastellen, z.format) << "the dialog keeps the format";
        const int32_t p = pfeil_ueber_linie("ToolButton70", 207);
        ASSERT_GT(p, 0);
        EXPECT_EQ(model::bemassung_datensatz(p)->stil.nachkommastellen, z.format);
        const QStringList t = texte(aufzeichnen(p));
        EXPECT_EQ(t.value(0), QString::fromUtf8(z.text));
        // The unit and suffix: a text of only a blank is not drawn.
        if (QLatin1String(z.zweit) != QLatin1String(" ")) {
            EXPECT_EQ(t.value(1), QString::fromUtf8(z.zweit));
        } else {
            EXPECT_EQ(t.size(), 1) << t.join(QStringLiteral(" | ")).toStdString();
        }
        EXPECT_EQ(pw.einheit, einheit);
        EXPECT_EQ(pw.einheitenfaktor, faktor);
    }
}

// A level mark of a ZKX drawing at the height of its reference point,
// double-clicked: with the decimals chosen and a zero typed the German way
// it reads "±0", "±0,0", "±0,00" or "±0,000"; a click on the last
// character of that text selects the text, the frame holding it.
TEST_F(WalkWl, LevelMarkAtItsReferenceWithATypedZero)
{
    struct Zeile {
        const char* was;
        uint8_t typ;
        const char* format; // RadioButton9..12
        const char* getippt;
        const char* text; // "." the user's separator
        bool trenner;
    };
    const Zeile zeilen[] = {
        {"Fertig, ohne Nachkommastellen", 12, "RadioButton9", "0,0", "\u00B10", true},
        {"Rohbau, eine", 13, "RadioButton10", "0,0", "\u00B10.0", true},
        {"Fertig, zwei", 12, "RadioButton11", "0,00", "\u00B10.00", true},
        {"Rohbau, drei", 13, "RadioButton12", "0,000", "\u00B10.000", true},
        {"Fertig, drei, eine Stelle getippt", 12, "RadioButton12", "0,0", "\u00B10.000", true},
        // A bare "0" is no typed value: the measured one reads "±0,00" whatever the decimals.
        {"Rohbau, drei, 0 getippt", 13, "RadioButton12", "0", "\u00B10.00", true},
        // A value above zero has its sign, and a signed value keeps its ".".
        {"Fertig, drei, 0,5", 12, "RadioButton12", "0,5", "+0.500", false},
    };
    for (const Zeile& z : zeilen) {
        SCOPED_TRACE(z.was);
        testdateien::Zkx d;
        d.tag('L').punkte({20, 120, 60, 120});
        d.tag('M').punkte({60, 120, 60, 120, 60, 120, 100, 100}).byte(z.typ).punkte({0}).text({}).text({}).text({});
        if (pw.zeichnung_geaendert == 1) antworten = {platform::Antwort::nein};
        const size_t fragen = pw.zeichnung_geaendert == 1 ? 1 : 0; // keep the changes?
        meldungen.clear();
        oeffnen(zkx("kote.zkx", d, 0));
        EXPECT_EQ(meldungen.size(), fragen);
        ansicht(1, QPointF(pw.blatt_x, pw.blatt_y), {20, 20});
        const int32_t p = letzte_bemassung();
        ASSERT_GT(p, 0);
        const model::tmessdaten* m = model::bemassung_datensatz(p);
        ASSERT_EQ(m->masstyp, z.typ);
        // Double-clicked on its level line, between its start and the symbol.
        const QPoint P3(vx(m->masspunkt3_x), vy(m->masspunkt3_y));
        const QPoint F0(vx(m->masspunkt4_x), P3.y());
        flaeche();
        knopf_klicken("Toolbutton9");
        bool gezeigt = false;
        const auto alt = fenster::bearbeitungsanschluesse().dialog_ausfuehren;
        fenster::bearbeitungsanschluesse().dialog_ausfuehren = [&](QDialog& dlg) {
            gezeigt = true;
            dlg.show();
            kind<QRadioButton>(dlg, z.format)->click();
            eintippen(dlg, kind<QLineEdit>(dlg, "Edit6"), QString::fromUtf8(z.getippt));
            kind<QPushButton>(dlg, "Button1")->click();
            return dlg.result();
        };
        zeiger_doppelklick((P3 + F0) / 2);
        fenster::bearbeitungsanschluesse().dialog_ausfuehren = alt;
        QApplication::setActiveWindow(fenster.get());
        ASSERT_TRUE(gezeigt) << "no dialog";
        const int32_t q = letzte_bemassung();
        ASSERT_GT(q, 0);
        EXPECT_EQ(model::bemassung_datensatz(q)->masszahltext.isEmpty(), QLatin1String(z.getippt) == QLatin1String("0"));
        QString soll = QString::fromUtf8(z.text);
        if (z.trenner) soll.replace(QLatin1Char('.'), platform::dezimaltrennzeichen());
        EXPECT_EQ(texte(aufzeichnen(q)).value(0), soll);

        textende_klicken(q);
        klick(560, 40);
    }
}

} // namespace

// "Dezimaldarstellung englischer Einheiten" left off in the dimension dialog
// writes feet as fractions everywhere the program writes a length: the
// dimension's text, the status line beside the cursor, and the text box a
// click finds, so that a click on the fraction's last digit picks the text
// and the frame holds all of it.
TEST_F(WalkWl, ImperialFractionsChosenInTheDialogReachStatusLineAndTextBox)
{
    neu();
    einheit_waehlen(6, 100);
    ASSERT_EQ(pw.einheit, 6);
    pw.zoomfaktor = 0.5;
    pw.versatz_x = pw.versatz_y = -50;
    for (bool dezimal : {true, false}) {
        SCOPED_TRACE(dezimal ? "dezimal" : "Brüche");
        einstellen([&](TVermassung& d) {
            kind<QRadioButton>(d, "RadioButton11")->click();
            if (kind<QCheckBox>(d, "CheckBox12")->isChecked() != dezimal) kind<QCheckBox>(d, "CheckBox12")->click();
        });
        const int y = dezimal ? 150 : 350;
        const int32_t p = bemassen("ToolButton92", {{100, y}, {400, y}, {250, y + 30}});
        ASSERT_GT(p, 0);
        const QString wert = texte(aufzeichnen(p)).value(0);
        EXPECT_EQ(wert.contains(QLatin1Char('\'')), !dezimal) << wert.toStdString();

        // The status line writes the cursor's place as the dimensions do.
        maus(QEvent::MouseMove, 599, 300);
        maus(QEvent::MouseMove, 600, 300);
        QApplication::processEvents();
        EXPECT_EQ(pw.statustexte[1].contains(QLatin1Char('\'')), !dezimal) << pw.statustexte[1].toStdString();

        SCOPED_TRACE(wert.toStdString());
        textende_klicken(p);
        klick(560, 40);
    }
}
