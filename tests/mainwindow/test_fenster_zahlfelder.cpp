// The number fields of the panels under a German locale: "12.5" and "12,5"
// typed key by key both read 12.5, never ten times that.

#include "fenster_test.h"
#include "forms/fspin.h"
#include "mainwindow/forms/eingabedialoge.h"
#include "measure/forms/vermassung_form.h"
#include "model/berechnungen.h"
#include "model/objektspeicher.h"
#include "picking/koordinaten.h"
#include "platform/system.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QDoubleSpinBox>
#include <QKeyEvent>
#include <QLocale>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QWindow>
#include <cmath>
#include <functional>

// QtGui's own entry for a key from the window system (shortcut map included).
Q_GUI_EXPORT void qt_handleKeyEvent(QWindow* w, QEvent::Type t, int k, Qt::KeyboardModifiers mods,
                                    const QString& text = QString(), bool autorep = false, ushort count = 1);

using model::pw;

namespace {

class Zahlfelder : public Fenstertest {
protected:
    void SetUp() override
    {
        Fenstertest::SetUp();
        vorher_ = QLocale();
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        platform::dezimaltrennzeichen_erzwingen(QLatin1Char(','));
    }
    void TearDown() override
    {
        Fenstertest::TearDown();
        QLocale::setDefault(vorher_);
        platform::dezimaltrennzeichen_erzwingen(QChar());
    }
    // Types `text` key by key into the field over what it held, then Return.
    static void tippen(QWidget* feld, const QString& text, bool bestaetigen = true)
    {
        feld->setFocus();
        if (auto* s = qobject_cast<QAbstractSpinBox*>(feld)) s->selectAll();
        else if (auto* e = qobject_cast<QLineEdit*>(feld)) e->selectAll();
        for (const QChar c : text) {
            QKeyEvent druck(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(feld, &druck);
            QKeyEvent los(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(feld, &los);
        }
        if (bestaetigen) {
            QKeyEvent eingabe(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
            QApplication::sendEvent(feld, &eingabe);
        }
        QApplication::processEvents();
    }
    // A line from (0, 0) to (100, 0) on the sheet, selected.
    void linie_gewaehlt()
    {
        model::schritt_beginnen();
        model::linie_hinzufuegen(0, 0, 0, 100, 0);
        model::undoschritt_setzen(pw.einfuegeposition, pw.undoschritt);
        model::undotausch_setzen(pw.einfuegeposition, 0);
        knopf("AktiverPlanteil1");
        QApplication::processEvents();
    }
    // One key sent to the field itself.
    static void taste(QWidget* feld, int k)
    {
        QKeyEvent druck(QEvent::KeyPress, k, Qt::NoModifier);
        QApplication::sendEvent(feld, &druck);
        QKeyEvent los(QEvent::KeyRelease, k, Qt::NoModifier);
        QApplication::sendEvent(feld, &los);
        QApplication::processEvents();
    }
    // The locale the window is built under: German (decimal comma) or C.
    static void gebiet(bool deutsch)
    {
        QLocale::setDefault(deutsch ? QLocale(QLocale::German, QLocale::Germany) : QLocale::c());
        platform::dezimaltrennzeichen_erzwingen(deutsch ? QLatin1Char(',') : QLatin1Char('.'));
    }
    // Keys as the window system delivers them: to whatever has the focus in
    // the window of `w`, the window's shortcuts first (Return, Tab).
    static void tasten(QWidget* w, const QString& text)
    {
        QWindow* fenster = w->window()->windowHandle();
        for (const QChar c : text) {
            const int k = c == QLatin1Char('\n') ? int(Qt::Key_Return)
                          : c == QLatin1Char('\t') ? int(Qt::Key_Tab)
                                                   : int(c.toUpper().unicode());
            const QString t = c == QLatin1Char('\n') || c == QLatin1Char('\t') ? QString() : QString(c);
            qt_handleKeyEvent(fenster, QEvent::KeyPress, k, Qt::NoModifier, t);
            qt_handleKeyEvent(fenster, QEvent::KeyRelease, k, Qt::NoModifier, t);
        }
        QApplication::processEvents();
    }
    // The widget that takes the keys in the window of `w`.
    static QWidget* fokus(QWidget* w)
    {
        QWidget* f = w->window()->focusWidget();
        // A spin box types through its line edit.
        if (f && qobject_cast<QAbstractSpinBox*>(f->parentWidget())) f = f->parentWidget();
        return f;
    }
    // The last line of the drawing, its length in the display unit.
    static double letzte_linienlaenge()
    {
        for (int32_t p = pw.einfuegeposition; p >= 1; --p)
            if (model::objekt_aktuell(p) && model::objektart_lesen(p) == model::art_linie) {
                const model::Tliniendaten* l = model::linie_datensatz(p);
                return std::hypot(l->x2 - l->x1, l->y2 - l->y1) * pw.einheitenfaktor * model::massstab_aktuelle_ebene();
            }
        return -1;
    }
    QLocale vorher_;
};

TEST_F(Zahlfelder, PunktUndKommaLesenDieselbeZahl)
{
    struct Tfeld {
        const char* oeffner;  // the command that opens its panel
        const char* feld;
        std::function<double()> gelesen;  // what the panel took from it
    };
    const Tfeld felder[] = {
        {"Drehen1", "FSpinEdit11", [] { return -double(pw.drehwinkel); }},
        {"Toolbutton36", "FSpinEdit12", [] { return pw.verschiebung_x * pw.einheitenfaktor * pw.massstab; }},
        {"Toolbutton36", "FSpinEdit13", [] { return -pw.verschiebung_y * pw.einheitenfaktor * pw.massstab; }},
        {"Toolbutton72", "FSpinEdit14", [] { return pw.skalierfaktor_x * 100; }},
        {"Toolbutton72", "FSpinEdit15", [] { return pw.skalierfaktor_y * 100; }},
    };
    for (const QString& text : {QStringLiteral("12.5"), QStringLiteral("12,5")}) {
        for (const Tfeld& f : felder) {
            SCOPED_TRACE(std::string(f.feld) + " " + text.toStdString());
            bereit();
            linie_gewaehlt();
            knopf(f.oeffner);
            auto* feld = fenster->findChild<QDoubleSpinBox*>(QLatin1String(f.feld));
            ASSERT_NE(feld, nullptr);
            ASSERT_EQ(feld->locale().decimalPoint(), QStringLiteral(","));
            tippen(feld, text);
            EXPECT_DOUBLE_EQ(feld->value(), 12.5);
            EXPECT_NEAR(f.gelesen(), 12.5, 1e-9);
            EXPECT_EQ(feld->text(), QStringLiteral("12,5000"));
            fenster.reset();
        }
    }
}

// The rotation as the user meets it: "12.5" turns the line by 12.5°.
TEST_F(Zahlfelder, DrehungUmZwoelfEinhalbGrad)
{
    bereit();
    linie_gewaehlt();
    const int32_t p = pw.einfuegeposition;
    knopf("Drehen1");
    tippen(fenster->findChild<QDoubleSpinBox*>(QStringLiteral("FSpinEdit11")), QStringLiteral("12.5"));
    fenster->findChild<QToolButton*>(QStringLiteral("SpeedButton23"))->click();
    const model::Tliniendaten* l = nullptr;
    for (int32_t q = p; q <= pw.einfuegeposition && !l; ++q)
        if (model::objekt_aktuell(q)) l = model::linie_datensatz(q);
    ASSERT_NE(l, nullptr);
    const double winkel = std::atan2(std::abs(l->y2 - l->y1), std::abs(l->x2 - l->x1)) * 180 / M_PI;
    EXPECT_NEAR(winkel, 12.5, 1e-6);
}

// The other number fields of the window and its forms read both as well:
// the tool options' fields, the coordinate entry and the spin boxes for
// decimals and for whole numbers.
TEST_F(Zahlfelder, FelderDerWerkzeugeUndDerKoordinatenLesenBeide)
{
    for (const QString& text : {QStringLiteral("12.5"), QStringLiteral("12,5")}) {
        SCOPED_TRACE(text.toStdString());
        fenster::TFSpinEdit option;
        tippen(&option, text);
        EXPECT_FLOAT_EQ(option.Value(), 12.5f);
        fenster::TZahlfeld zahl;
        zahl.setDecimals(2);
        zahl.setRange(-1000, 1000);
        tippen(&zahl, text);
        EXPECT_DOUBLE_EQ(zahl.value(), 12.5);
        // A group of thousands typed with a dot is a decimal too.
        tippen(&zahl, QStringLiteral("1.25"));
        EXPECT_DOUBLE_EQ(zahl.value(), 1.25);
    }
    // A field of whole numbers takes a typed decimal as its nearest whole
    // number, within its range, prefix and suffix kept.
    struct Tganz {
        const char* text;
        int wert;
    };
    for (const Tganz& g : {Tganz{"12.5", 13}, Tganz{"12,4", 12}, Tganz{"-7.5", -8}, Tganz{"1.250", 1},
                           Tganz{"999.7", 1000}, Tganz{"40", 40}}) {
        SCOPED_TRACE(g.text);
        fenster::TGanzzahlfeld ganz;
        ganz.setRange(-1000, 1000);
        ganz.setSuffix(QStringLiteral(" %"));
        tippen(&ganz, QString::fromLatin1(g.text));
        EXPECT_EQ(ganz.value(), g.wert);
        EXPECT_EQ(ganz.text(), QString::number(g.wert) + QStringLiteral(" %"));
    }
    // The coordinate entry of the line tool, opened with "123".
    bereit();
    knopf_klicken("Toolbutton161");
    knopf("ToolButton83");
    auto* x = fenster->findChild<QLineEdit*>(QStringLiteral("x1eingabe"));
    ASSERT_TRUE(x && x->isVisible());
    for (const QString& text : {QStringLiteral("12.5"), QStringLiteral("12,5")}) {
        tippen(x, text, false);
        EXPECT_DOUBLE_EQ(picking::eingabefeld_wert_lesen(picking::koordinatenpanel.gruppen[1].x, -1e6, 1e6), 12.5)
            << text.toStdString();
    }
}

// A field the program gives the focus has its text selected, so that what
// the user types replaces it: the rotation panel took a typed 30 as
// "300,0000" and turned by 300°. The same after the first typed point, where
// the focus moves on to the second one.
TEST_F(Zahlfelder, GetipptesErsetztDenTextDesFeldesMitDemFokusVomProgramm)
{
    for (const bool deutsch : {true, false}) {
        SCOPED_TRACE(deutsch ? "de_DE" : "C");
        gebiet(deutsch);
        bereit();
        linie_gewaehlt();
        knopf("Drehen1");
        auto* winkel = fenster->findChild<QDoubleSpinBox*>(QStringLiteral("FSpinEdit11"));
        ASSERT_EQ(fokus(fenster.get()), winkel);
        tasten(fenster.get(), QStringLiteral("30"));
        EXPECT_DOUBLE_EQ(winkel->value(), 30);
        klicken(fenster->findChild<QToolButton*>(QStringLiteral("SpeedButton23")));
        const model::Tliniendaten* l = nullptr;
        for (int32_t q = pw.einfuegeposition; q >= 1 && !l; --q)
            if (model::objekt_aktuell(q)) l = model::linie_datensatz(q);
        ASSERT_NE(l, nullptr);
        EXPECT_NEAR(std::atan2(std::abs(l->y2 - l->y1), std::abs(l->x2 - l->x1)) * 180 / M_PI, 30, 1e-6);
        fenster.reset();

        bereit();
        knopf_klicken("Toolbutton161");
        knopf("ToolButton119");
        knopf("ToolButton83");
        tippen(fenster->findChild<QLineEdit*>(QStringLiteral("x1eingabe")), QStringLiteral("10"), false);
        tippen(fenster->findChild<QLineEdit*>(QStringLiteral("y1eingabe")), QStringLiteral("0"));
        ASSERT_EQ(pw.klickstufe2, 1);
        auto* x2 = fenster->findChild<QLineEdit*>(QStringLiteral("x2eingabe"));
        ASSERT_EQ(fokus(fenster.get()), x2);
        tasten(fenster.get(), QStringLiteral("30"));
        EXPECT_EQ(x2->text(), QStringLiteral("30"));
        tippen(fenster->findChild<QLineEdit*>(QStringLiteral("y2eingabe")), QStringLiteral("0"));
        EXPECT_NEAR(letzte_linienlaenge(), 30, 1e-6);
        fenster.reset();
    }
}

// The one-value dialog ("Auswahl nach Eigenschaft" > "Winkel...", the
// distance of parallels, the opening height) reads "22,5" and "22.5" alike
// and works out a formula; a text that is no number keeps the dialog open
// with a message, and cancelling then changes nothing.
TEST_F(Zahlfelder, EinWertDialogLiestKommaPunktUndFormeln)
{
    struct Fall {
        const char* getippt;
        double wert; // 0: refused
    };
    const Fall faelle[] = {{"22,5", 22.5}, {"22.5", 22.5}, {"2*11,25", 22.5}, {"abc", 0}, {"1e400", 0}, {"1.234,5", 0}};
    for (const bool deutsch : {true, false}) {
        for (const Fall& f : faelle) {
            SCOPED_TRACE(std::string(deutsch ? "de_DE " : "C ") + f.getippt);
            gebiet(deutsch);
            bereit();
            pw.suchwinkel = 45;
            meldungen.clear();
            bool gezeigt = false, offen_nach_ok = false;
            QString nach_ok;
            im_dialog<TEingabefenster>(
                [&](TEingabefenster& d) {
                    QApplication::setActiveWindow(&d);
                    QApplication::processEvents();
                    EXPECT_EQ(d.Edit1->text(), QStringLiteral("45"));
                    ASSERT_EQ(fokus(&d), d.Edit1);
                    tasten(&d, QString::fromLatin1(f.getippt));
                    klicken(d.Button1);
                    offen_nach_ok = d.isVisible();
                    nach_ok = d.Edit1->text();
                    if (offen_nach_ok) klicken(d.BitBtn2);
                },
                &gezeigt);
            knopf("Winkel1");
            ASSERT_TRUE(gezeigt);
            if (f.wert != 0) {
                EXPECT_FALSE(offen_nach_ok);
                EXPECT_DOUBLE_EQ(pw.suchwinkel, f.wert);
                EXPECT_TRUE(meldungen.empty());
                // The next question shows the angle as the user types it.
                im_dialog<TEingabefenster>([&](TEingabefenster& d) {
                    EXPECT_EQ(d.Edit1->text(), deutsch ? QStringLiteral("22,5") : QStringLiteral("22.5"));
                    klicken(d.BitBtn2);
                });
                knopf("Winkel1");
            } else {
                EXPECT_TRUE(offen_nach_ok) << "a text that is no number closes nothing";
                EXPECT_EQ(nach_ok, QString::fromLatin1(f.getippt));
                ASSERT_EQ(meldungen.size(), 1u);
                EXPECT_TRUE(meldungen[0].text.contains(QStringLiteral("keine gültige Zahl")))
                    << meldungen[0].text.toStdString();
                EXPECT_DOUBLE_EQ(pw.suchwinkel, 45);
            }
            fenster.reset();
        }
    }
}

// The coordinate entry ("123"): a field of the running stage that holds no
// number ("abc", "1e400", nothing) makes no point, says so, and keeps the
// text selected for the user to mend; whether confirmed with Return or with
// a click on OK, which first leaves the field.
TEST_F(Zahlfelder, KoordinateDieKeineZahlIstMachtNichtsUndSagtEs)
{
    bereit();
    knopf_klicken("Toolbutton161");
    knopf("ToolButton119");
    knopf("ToolButton83");
    auto feld = [this](const char* name) { return fenster->findChild<QLineEdit*>(QLatin1String(name)); };
    auto* ok = fenster->findChild<QToolButton*>(QStringLiteral("Button2"));
    ASSERT_NE(ok, nullptr);
    const int32_t vorher = pw.einfuegeposition;
    struct Fall {
        const char* feld;
        const char* text;
        bool mit_ok; // confirmed by a click on OK, else by Return
    };
    const Fall stufe1[] = {{"y1eingabe", "abc", false}, {"y1eingabe", "1e400", true}, {"x1eingabe", "", false},
                           {"x1eingabe", "2*", true}};
    const Fall stufe2[] = {{"x2eingabe", "abc", true}, {"y2eingabe", "1e400", false}, {"y2eingabe", "", true}};
    auto versuchen = [&](const Fall& f, int stufe) {
        SCOPED_TRACE(std::string(f.feld) + " \"" + f.text + "\"" + (f.mit_ok ? " OK" : " Return"));
        const QString x = stufe == 1 ? QStringLiteral("x1eingabe") : QStringLiteral("x2eingabe");
        const QString y = stufe == 1 ? QStringLiteral("y1eingabe") : QStringLiteral("y2eingabe");
        tippen(feld(x.toLatin1().constData()), QStringLiteral("10"), false);
        tippen(feld(y.toLatin1().constData()), QStringLiteral("0"), false);
        meldungen.clear();
        tippen(feld(f.feld), QString::fromLatin1(f.text), false);
        if (!*f.text) taste(feld(f.feld), Qt::Key_Backspace);
        if (f.mit_ok) {
            // Tab leaves the field first, as a user does before clicking OK.
            taste(feld(f.feld), Qt::Key_Tab);
            klicken(ok);
        } else {
            taste(feld(f.feld), Qt::Key_Return);
        }
        EXPECT_EQ(pw.einfuegeposition, vorher);
        EXPECT_EQ(stufe == 1 ? pw.klickstufe1 : pw.klickstufe2, 1) << "the stage stays";
        ASSERT_EQ(meldungen.size(), 1u);
        const QString erwartet = *f.text ? QStringLiteral("keine gültige Zahl") : QStringLiteral("leer");
        EXPECT_TRUE(meldungen[0].text.contains(erwartet)) << meldungen[0].text.toStdString();
        EXPECT_EQ(feld(f.feld)->text(), QString::fromLatin1(f.text));
        EXPECT_EQ(fokus(fenster.get()), feld(f.feld));
        EXPECT_EQ(feld(f.feld)->selectedText(), QString::fromLatin1(f.text));
    };
    for (const Fall& f : stufe1) versuchen(f, 1);
    meldungen.clear();
    tippen(feld("x1eingabe"), QStringLiteral("10"), false);
    tippen(feld("y1eingabe"), QStringLiteral("0"));
    ASSERT_EQ(pw.klickstufe2, 1);
    EXPECT_TRUE(meldungen.empty());
    for (const Fall& f : stufe2) versuchen(f, 2);
    // Mended, the entry goes on as before.
    meldungen.clear();
    tippen(feld("x2eingabe"), QStringLiteral("2*10"), false);
    tippen(feld("y2eingabe"), QStringLiteral("0"));
    EXPECT_TRUE(meldungen.empty());
    EXPECT_EQ(pw.einfuegeposition, vorher + 1);
    EXPECT_NEAR(letzte_linienlaenge(), 20, 1e-6);
}

// The dimension dialog's number fields work out a formula when left, as the
// other number fields do; OK with a field that holds no number names it and
// changes nothing, and once mended takes every field.
TEST_F(Zahlfelder, BemassungsdialogRechnetFormelnUndWeistKeineZahlAb)
{
    bereit();
    auto& e = pw.bemassungseinstellungen;
    e.texthoehe = 3.5f;
    e.masslinienueberstand = 1.5f;
    struct Schritt {
        const char* feld;
        const char* getippt;
        const char* danach; // the field's text after leaving it
    };
    bool gezeigt = false;
    im_dialog<TVermassung>(
        [&](TVermassung& d) {
            QApplication::setActiveWindow(&d);
            d.findChild<QTabWidget*>()->setCurrentIndex(1);
            auto* hoehe = d.findChild<QLineEdit*>(QStringLiteral("mastexthoehe"));
            auto* ueberstand = d.findChild<QLineEdit*>(QStringLiteral("edit1"));
            auto* laenge = d.findChild<QLineEdit*>(QStringLiteral("edit2"));
            auto* ok = d.findChild<QPushButton*>(QStringLiteral("Button1"));
            tippen(hoehe, QStringLiteral("2+3"), false);
            tasten(&d, QStringLiteral("\t"));
            EXPECT_EQ(hoehe->text(), QStringLiteral("5"));
            for (const char* falsch : {"abc", "1e400", ""}) {
                SCOPED_TRACE(falsch);
                meldungen.clear();
                tippen(ueberstand, QString::fromLatin1(falsch), false);
                if (!*falsch) taste(ueberstand, Qt::Key_Backspace);
                tasten(&d, QStringLiteral("\t"));
                EXPECT_EQ(ueberstand->text(), QString::fromLatin1(falsch)) << "kept for OK to name";
                klicken(ok);
                ASSERT_TRUE(d.isVisible());
                ASSERT_EQ(meldungen.size(), 1u);
                EXPECT_TRUE(meldungen[0].text.contains(QStringLiteral("Überstand der Maßlinien")))
                    << meldungen[0].text.toStdString();
                EXPECT_EQ(fokus(&d), ueberstand);
                EXPECT_FLOAT_EQ(e.texthoehe, 3.5f);
            }
            tippen(ueberstand, QStringLiteral("1,5*2"), false);
            tippen(laenge, QStringLiteral("(1+1)*1.5"), false);
            tasten(&d, QStringLiteral("\t"));
            EXPECT_EQ(ueberstand->text(), QStringLiteral("3"));
            klicken(ok);
            EXPECT_FALSE(d.isVisible());
        },
        &gezeigt);
    knopf("Vermaung2");
    ASSERT_TRUE(gezeigt);
    EXPECT_FLOAT_EQ(e.texthoehe, 5);
    EXPECT_FLOAT_EQ(e.masslinienueberstand, 3);
    EXPECT_FLOAT_EQ(e.hilfslinienlaenge, 3);
}

} // namespace
