// Settings the user sets in the running window and finds again after the
// program ended and started anew: the dimension defaults taken with the
// dimension dialog's OK, the visibility buttons, the distances and angles of
// the guide-line and construction fields; and the user line types of
// "Linien.ini" at the first start.

#include "dialogtasten.h"
#include "files/dateiwerte.h"
#include "files/einstellungen.h"
#include "forms/fspin.h"
#include "measure/forms/vermassung_form.h"
#include "model/objektspeicher.h"
#include "model/programmwerte.h"
#include "neustart_test.h"
#include "platform/inidatei.h"
#include "platform/inidatei_zahlen.h"
#include "platform/zahleingabe.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QWindow>

using model::pw;

namespace {

class WalkWa : public Neustartgang {
protected:
    // A click on a check box's or radio button's indicator, where the
    // user aims (the widget may be wider than its text).
    static void ankreuzen(QWidget* w)
    {
        ASSERT_NE(w, nullptr);
        const QPointF p(6, w->height() / 2.0);
        QMouseEvent druck(QEvent::MouseButtonPress, p, w->mapToGlobal(p), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(w, &druck);
        QMouseEvent los(QEvent::MouseButtonRelease, p, w->mapToGlobal(p), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
        QApplication::sendEvent(w, &los);
        QApplication::processEvents();
    }
    // Arrow keys on a focused list box of a dialog.
    static void pfeiltasten(QDialog& d, QComboBox* box, int schritte)
    {
        ASSERT_NE(box, nullptr);
        QApplication::setActiveWindow(&d);
        box->setFocus();
        const int k = schritte > 0 ? Qt::Key_Down : Qt::Key_Up;
        for (int i = 0; i < std::abs(schritte); ++i) {
            qt_handleKeyEvent(d.windowHandle(), QEvent::KeyPress, k, Qt::NoModifier);
            qt_handleKeyEvent(d.windowHandle(), QEvent::KeyRelease, k, Qt::NoModifier);
        }
        QApplication::processEvents();
    }
};

template <class W>
W* kind(QWidget& d, const char* name)
{
    return d.findChild<W*>(QLatin1String(name));
}

// What the dimension dialog's OK takes as the default: every control the
// settings section stores, in the file after OK, on the next dimension
// drawn, and in the dialog after the next start.
TEST_F(WalkWa, DimensionDefaultsFromTheDialogAreKeptBetweenRuns)
{
    einstellungen_schreiben({});
    neu_starten();
    // Switches clicked on (each starts off without a settings file).
    const char* const an[] = {"CheckBox10", "CheckBox6", "CheckBox9", "CheckBox5", "CheckBox1", "CheckBox11",
                              "CheckBox16", "CheckBox17", "CheckBox3"};
    QString schrift;
    bool gezeigt = false;
    im_dialog<TVermassung>(
        [&](TVermassung& d) {
            for (const char* r : {"RadioButton7", "RadioButton11", "RadioButton3"}) ankreuzen(kind<QRadioButton>(d, r));
            for (const char* c : an) {
                ASSERT_FALSE(kind<QCheckBox>(d, c)->isChecked()) << c;
                ankreuzen(kind<QCheckBox>(d, c));
            }
            eintippen(d, kind<QLineEdit>(d, "Edit7"), QStringLiteral("0,5"));
            eintippen(d, kind<QLineEdit>(d, "Edit8"), QStringLiteral("-0,2"));
            eintippen(d, kind<QLineEdit>(d, "Edit9"), QStringLiteral("ca."));
            eintippen(d, kind<QLineEdit>(d, "Edit10"), QStringLiteral("cm"));
            d.findChild<QTabWidget*>()->setCurrentIndex(1);
            // Pens 3, 3, 3 and style 1 without a settings file.
            pfeiltasten(d, kind<QComboBox>(d, "ComboBox7"), 2);
            pfeiltasten(d, kind<QComboBox>(d, "Combobox4"), 1);
            pfeiltasten(d, kind<QComboBox>(d, "ComboBox1"), -1);
            pfeiltasten(d, kind<QComboBox>(d, "ComboBox6"), 2);
            auto* schriften = kind<QComboBox>(d, "ComboBox3");
            ASSERT_NE(schriften, nullptr);
            pfeiltasten(d, schriften, schriften->currentIndex() + 1 < schriften->count() ? 1 : -1);
            schrift = schriften->currentText();
            klicken(kind<QPushButton>(d, "Button1"));
            gezeigt = true;
        });
    knopf("Vermaung2");
    QApplication::setActiveWindow(fenster.get());
    ASSERT_TRUE(gezeigt);
    ASSERT_FALSE(schrift.isEmpty());
    ASSERT_NE(schrift, QLatin1String("Arial"));

    // OK wrote the section at once.
    const struct {
        const char* schluessel;
        QString wert;
    } schluessel[] = {
        {"&architektengerechte Darstellung", "2"},
        {"mtp", "2"},
        {"ende", "2"},
        {"flags", "165"}, // unit, "R", degree sign, filled terminators
        {"tol", "5"},     // plus-minus, circa
        {"tol1", "0,5"},
        {"tol2", "-0,2"},
        {"MaßlinienStift:", "5"},
        {"MaßlinienHilfslinienstift", "4"},
        {"MaßlinienbegrenzungenStift:", "2"},
        {"Masslinienstil", "3"},
        {"Font:", schrift},
        {"EditDrucken", "1"},
        {"Vortextflag", "1"},
        {"Vortext", "ca."},
        {"Nachtextflag", "1"},
        {"Nachtext", "cm"},
    };
    for (const auto& s : schluessel) EXPECT_EQ(gelesen("Vermassung", s.schluessel), s.wert) << s.schluessel;

    // The next dimension takes them.
    knopf("Toolbutton167");
    knopf("ToolButton92");
    for (auto [x, y] : {std::pair{100, 300}, {400, 300}, {250, 390}}) klick(x, y);
    QApplication::processEvents();
    const model::tmessdaten* m = model::bemassung_datensatz(pw.einfuegeposition);
    ASSERT_NE(m, nullptr);
    const auto& st = m->stil;
    const std::pair<const char*, int> gezogen[] = {
        {"nachkommastellen", st.nachkommastellen}, {"textlage", st.textlage},
        {"begrenzungsart", st.begrenzungsart},     {"stift_masslinie", st.stift_masslinie},
        {"stift_hilfslinie", st.stift_hilfslinie}, {"stift_begrenzung", st.stift_begrenzung},
        {"masslinienstil", st.masslinienstil},     {"einheit_anzeigen", st.einheit_anzeigen},
        {"zeichen_r", st.zeichen_r},               {"gradzeichen", st.gradzeichen},
        {"begrenzung_gefuellt", st.begrenzung_gefuellt}, {"zeichen_plusminus", st.zeichen_plusminus},
        {"zeichen_circa", st.zeichen_circa},       {"zeichen_d", st.zeichen_d},
    };
    const int erwartet[] = {2, 2, 2, 5, 4, 2, 3, 1, 1, 1, 1, 1, 1, 0};
    for (size_t i = 0; i < std::size(gezogen); ++i) EXPECT_EQ(gezogen[i].second, erwartet[i]) << gezogen[i].first;
    EXPECT_EQ(st.schriftname, schrift);
    EXPECT_EQ(st.toleranz_oben, QStringLiteral("0,5"));
    EXPECT_EQ(st.toleranz_unten, QStringLiteral("-0,2"));
    EXPECT_EQ(m->vortext, QStringLiteral("ca."));
    EXPECT_EQ(m->nachtext, QStringLiteral("cm"));

    // The next start shows them in the dialog.
    beenden();
    neu_starten();
    gezeigt = false;
    im_dialog<TVermassung>([&](TVermassung& d) {
        for (const char* r : {"RadioButton7", "RadioButton11", "RadioButton3"})
            EXPECT_TRUE(kind<QRadioButton>(d, r)->isChecked()) << r;
        for (const char* c : an) EXPECT_TRUE(kind<QCheckBox>(d, c)->isChecked()) << c;
        for (const char* c : {"CheckBox12", "CheckBox7", "CheckBox8", "CheckBox13", "CheckBox2"})
            EXPECT_FALSE(kind<QCheckBox>(d, c)->isChecked()) << c;
        const std::pair<const char*, QString> texte[] = {
            {"Edit7", "0,5"}, {"Edit8", "-0,2"}, {"Edit9", "ca."}, {"Edit10", "cm"}};
        for (const auto& [f, t] : texte) EXPECT_EQ(kind<QLineEdit>(d, f)->text(), t) << f;
        const std::pair<const char*, int> listen[] = {
            {"ComboBox7", 5}, {"Combobox4", 4}, {"ComboBox1", 2}, {"ComboBox6", 2}};
        for (const auto& [b, i] : listen) EXPECT_EQ(kind<QComboBox>(d, b)->currentIndex(), i) << b;
        EXPECT_EQ(kind<QComboBox>(d, "ComboBox3")->currentText(), schrift);
        gezeigt = true;
        klicken(kind<QPushButton>(d, "Button2"));
    });
    knopf("Vermaung2");
    QApplication::setActiveWindow(fenster.get());
    EXPECT_TRUE(gezeigt);
    beenden();
}

// The eleven visibility buttons are written at the end as the user left them
// and come back so at the next start, with the display switches following;
// rulers and grid start off whatever their buttons were.
TEST_F(WalkWa, VisibilityButtonsAreWrittenAtTheEndAndReadAtTheNextStart)
{
    using P = model::Tprogrammwerte;
    const struct {
        const char* knopf;
        uint8_t P::* schalter;
        bool klicken; // clicked once: off, or on for rulers and grid
        const char* geschrieben;
        bool danach;  // down at the next start
    } zeilen[] = {
        {"ToolButton10", &P::lineal_sichtbar, true, "1", false},
        {"ToolButton11", &P::rasterfang, true, "1", false},
        {"ToolButton12", &P::sichtbar_hilfslinien, true, "0", false},
        {"ToolButton14", &P::sichtbar_flaechen, false, "1", true},
        {"ToolButton15", &P::sichtbar_schraffuren, true, "0", false},
        {"ToolButton16", &P::sichtbar_texte, false, "1", true},
        {"ToolButton17", &P::sichtbar_vermassung, true, "0", false},
        {"ToolButton18", &P::sichtbar_bitmaps, false, "1", true},
        {"ToolButton19", &P::sichtbar_stiftbreiten, true, "0", false},
        {"ToolButton152", &P::sichtbar_verlaeufe, true, "0", false},
        {"ToolButton178", &P::sichtbar_texturen, false, "1", true},
    };
    einstellungen_schreiben({});
    neu_starten();
    for (const auto& z : zeilen) {
        SCOPED_TRACE(z.knopf);
        const bool anfang = std::string(z.knopf) != "ToolButton10" && std::string(z.knopf) != "ToolButton11";
        ASSERT_EQ(fenster->aktion(QLatin1String(z.knopf))->isChecked(), anfang);
        EXPECT_EQ(pw.*z.schalter, anfang ? 1 : 0);
        if (z.klicken) knopf_klicken(z.knopf);
        EXPECT_EQ(pw.*z.schalter, anfang != z.klicken ? 1 : 0);
    }
    beenden();
    for (size_t i = 0; i < std::size(zeilen); ++i)
        EXPECT_EQ(gelesen("SichtbarButtons", QStringLiteral("Button%1").arg(i).toUtf8().constData()),
                  QLatin1String(zeilen[i].geschrieben))
            << zeilen[i].knopf;

    neu_starten();
    for (const auto& z : zeilen) {
        SCOPED_TRACE(z.knopf);
        EXPECT_EQ(fenster->aktion(QLatin1String(z.knopf))->isChecked(), z.danach);
        EXPECT_EQ(pw.*z.schalter, z.danach ? 1 : 0);
    }
    beenden();
}

// "Umfang angeben" and "Mit Putzabzug " of the area measuring, clicked in
// its bar, are written at the end and ticked again at the next start.
TEST_F(WalkWa, AreaMeasuringSwitchesAreKeptBetweenRuns)
{
    const std::pair<const char*, const char*> schalter[] = {{"CheckBox17", "Umfang"}, {"CheckBox26", "Putzan"}};
    einstellungen_schreiben({});
    for (const bool an : {true, false}) {
        SCOPED_TRACE(an ? "ticked" : "unticked");
        neu_starten();
        knopf_klicken("Toolbutton167");
        knopf_klicken("ToolButton156");
        for (const auto& [name, schluessel] : schalter) {
            auto* box = fenster->findChild<QCheckBox*>(QLatin1String(name));
            ASSERT_NE(box, nullptr) << name;
            ASSERT_TRUE(box->isVisible()) << name;
            ASSERT_EQ(box->isChecked(), !an) << name;
            ankreuzen(box);
            EXPECT_EQ(box->isChecked(), an) << name;
        }
        beenden();
        for (const auto& [name, schluessel] : schalter)
            EXPECT_EQ(gelesen("Vermassung", schluessel), QLatin1String(an ? "1" : "0")) << schluessel;
    }
    neu_starten();
    knopf_klicken("Toolbutton167");
    knopf_klicken("ToolButton156");
    for (const auto& [name, schluessel] : schalter)
        EXPECT_FALSE(fenster->findChild<QCheckBox*>(QLatin1String(name))->isChecked()) << name;
    beenden();
}

// The distance, angle and division typed into the guide-line and
// construction fields are written at the end and shown at the next start.
TEST_F(WalkWa, GuideLineAndConstructionFieldsAreKeptBetweenRuns)
{
    const struct {
        const char* gruppe;
        const char* werkzeug;
        const char* feld;
        const char* schluessel;
        const char* getippt;
        double wert;
    } zeilen[] = {
        {"Toolbutton160", "ToolButton42", "FSpinEdit3", "Abstand", "2*1,25", 2.5},
        {"Toolbutton165", "ToolButton55", "FSpinEdit5", "PAbstand", "0,75", 0.75},
        {"Toolbutton165", "ToolButton121", "FSpinEdit6", "kwinkel", "30", 30},
        {"Toolbutton165", "ToolButton120", "FSpinEdit7", "kteiler", "12,5", 12.5},
    };
    // The tool of a row chosen from its group: its field.
    auto feld_von = [this](const auto& z) {
        knopf_klicken(z.gruppe);
        knopf_klicken(z.werkzeug);
        return fenster->findChild<fenster::TFSpinEdit*>(QLatin1String(z.feld));
    };
    einstellungen_schreiben({});
    neu_starten();
    for (const auto& z : zeilen) {
        SCOPED_TRACE(z.feld);
        auto* feld = feld_von(z);
        ASSERT_NE(feld, nullptr);
        ASSERT_TRUE(feld->isVisible());
        eintippen(*fenster, feld, QString::fromUtf8(z.getippt));
        EXPECT_DOUBLE_EQ(feld->Value(), z.wert);
    }
    beenden();
    for (const auto& z : zeilen)
        EXPECT_NEAR(platform::zahl_lesen(gelesen("Hilfslinien", z.schluessel)).value_or(-1), z.wert, 1e-6)
            << z.schluessel;

    neu_starten();
    for (const auto& z : zeilen) {
        SCOPED_TRACE(z.feld);
        auto* feld = feld_von(z);
        ASSERT_NE(feld, nullptr);
        EXPECT_DOUBLE_EQ(feld->Value(), z.wert);
    }
    beenden();
}

// The guide-line style chosen in its list is the file's "Art": kept when the
// program ends, shown again and drawn with at the next start.
TEST_F(WalkWa, GuideLineStyleIsKeptBetweenRuns)
{
    const auto liste = [this] {
        knopf_klicken("Toolbutton160");
        knopf_klicken("ToolButton42");
        auto* box = fenster->findChild<QComboBox*>(QStringLiteral("ComboBox2"));
        EXPECT_NE(box, nullptr);
        EXPECT_TRUE(box && box->isVisible());
        return box;
    };
    // No key: the file's default, dash-dot-dot.
    einstellungen_schreiben({});
    neu_starten();
    QComboBox* box = liste();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->currentIndex(), 4);
    EXPECT_EQ(pw.hilfslinienstil, 5);
    // The second entry chosen with the keys in the list clicked open.
    klicken(box);
    QAbstractItemView* sicht = box->view();
    ASSERT_TRUE(sicht->isVisible());
    for (int k : {Qt::Key_Up, Qt::Key_Up, Qt::Key_Up, Qt::Key_Return}) {
        QKeyEvent e(QEvent::KeyPress, k, Qt::NoModifier);
        QApplication::sendEvent(sicht, &e);
    }
    QApplication::processEvents();
    EXPECT_EQ(box->currentIndex(), 1);
    EXPECT_EQ(pw.hilfslinienstil, 2);
    beenden();
    EXPECT_EQ(gelesen("Hilfslinien", "Art"), QStringLiteral("2"));

    neu_starten();
    box = liste();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->currentIndex(), 1);
    EXPECT_EQ(pw.hilfslinienstil, 2);
    beenden();

    // A type outside the list's five is the default.
    einstellungen_schreiben("[Hilfslinien]\r\nArt=9\r\n");
    neu_starten();
    box = liste();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->currentIndex(), 4);
    beenden();
}

// "Linien.ini" in the program folder at the first start: its types replace
// the first user types, whose patterns the pattern library "standard.dlm"
// then starts from (the file the line-style dialog edits); a missing file,
// a wrong version, no names or more than twenty leave the defaults.
TEST_F(WalkWa, LineTypeFileGivesTheFirstUserTypesAtTheFirstStart)
{
    const QByteArray drei = "[Linien]\r\nVersion=1.03\r\n[Namen]\r\nLang=\r\nOhne=\r\nFein=\r\n"
                            "[Lang]\r\nAbstand=2,5;3,5;1;1;1;1;\r\n[Fein]\r\nAbstand=1;0,4;1;1;1;1;\r\n";
    QByteArray viele = "[Linien]\r\nVersion=1.03\r\n[Namen]\r\n";
    for (int i = 1; i <= 21; ++i) viele += "T" + QByteArray::number(i) + "=\r\n";
    viele += "[T1]\r\nAbstand=9;9;9;9;9;9;\r\n";
    struct Fall {
        const char* was;
        QByteArray datei; // empty: no file
        std::vector<std::vector<double>> muster; // types 12, 13, 14: six lengths
    };
    const std::vector<double> vorgabe{2, 2, 2, 2, 2, 2};
    const Fall faelle[] = {
        {"three types", drei, {{2, 4, 1, 1, 1, 1}, {2, 3, 4, 5, 6, 7}, {1, 0, 1, 1, 1, 1}}},
        {"no file", {}, {vorgabe, vorgabe, vorgabe}},
        {"version 1.02", QByteArray(drei).replace("1.03", "1.02"), {vorgabe, vorgabe, vorgabe}},
        {"version 1.030", QByteArray(drei).replace("1.03", "1.030"), {vorgabe, vorgabe, vorgabe}},
        {"twenty-one names", viele, {vorgabe, vorgabe, vorgabe}},
        {"no names", "[Linien]\r\nVersion=1.03\r\n[Namen]\r\n", {vorgabe, vorgabe, vorgabe}},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.was);
        einstellungen_schreiben({});
        QFile::remove(pfad(QStringLiteral("standard.dlm")));
        QFile::remove(pfad(QStringLiteral("Linien.ini")));
        if (!fall.datei.isEmpty()) datei_schreiben(QStringLiteral("Linien.ini"), fall.datei);
        neu_starten();
        EXPECT_TRUE(meldungen.empty());
        beenden();
        // The library written at the first start: per simple pattern its
        // name, length, count and twelve values, after twenty complex ones.
        QFile f(pfad(QStringLiteral("standard.dlm")));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QList<QByteArray> zeilen = f.readAll().split('\n');
        const int anfang = 1 + 20 * 15;
        for (size_t k = 0; k < fall.muster.size(); ++k) {
            SCOPED_TRACE(k + 12);
            const int z = anfang + int(k) * 15;
            ASSERT_GT(zeilen.size(), z + 14);
            auto zahl = [&](int i) { return platform::zahl_lesen(QString::fromLatin1(zeilen[i].trimmed())).value_or(-1); };
            double summe = 0;
            for (size_t j = 0; j < 6; ++j) {
                EXPECT_EQ(zahl(z + 3 + int(j)), fall.muster[k][j]) << j;
                summe += fall.muster[k][j];
            }
            EXPECT_EQ(zahl(z + 1), summe);
            EXPECT_EQ(zahl(z + 2), 6);
        }
        // The next start reads the library, not "Linien.ini" again.
        neu_starten();
        for (size_t k = 0; k < fall.muster.size(); ++k)
            for (size_t j = 0; j < 6; ++j)
                EXPECT_EQ(pw.strichmuster_laengen[k + 12][j + 1], fall.muster[k][j]) << k + 12 << " " << j;
        beenden();
    }
}

// A hand-written "Linien.ini" whose lengths are no numbers is named at the
// start; that type keeps its default pattern and the others are taken.
TEST_F(WalkWa, LineTypeFileWithLengthsThatAreNoNumbersIsReported)
{
    einstellungen_schreiben({});
    QFile::remove(pfad(QStringLiteral("standard.dlm")));
    datei_schreiben(QStringLiteral("Linien.ini"), "[Linien]\r\nVersion=1.03\r\n[Namen]\r\nLang=\r\nKaputt=\r\nFein=\r\n"
                                                  "[Lang]\r\nAbstand=2,5;3,5;1;1;1;1;\r\n"
                                                  "[Kaputt]\r\nAbstand=3;x;3;3;3;3;\r\n"
                                                  "[Fein]\r\nAbstand=8;2;1;2;1;2;\r\n");
    neu_starten();
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_EQ(meldungen[0].art, platform::Meldungsart::warnung);
    EXPECT_TRUE(meldungen[0].text.contains(QStringLiteral("Linien.ini"))) << meldungen[0].text.toStdString();
    EXPECT_TRUE(meldungen[0].text.contains(QStringLiteral("keine Zahlen"))) << meldungen[0].text.toStdString();
    const std::vector<double> erwartet[] = {{2, 4, 1, 1, 1, 1}, {2, 3, 4, 5, 6, 7}, {8, 2, 1, 2, 1, 2}};
    for (size_t k = 0; k < 3; ++k)
        for (size_t j = 0; j < 6; ++j)
            EXPECT_EQ(pw.strichmuster_laengen[k + 12][j + 1], erwartet[k][j]) << k + 12 << " " << j;
    beenden();
    // Each start says it once while the file stays as it is.
    neu_starten();
    EXPECT_EQ(meldungen.size(), 1u);
    beenden();
}

} // namespace
