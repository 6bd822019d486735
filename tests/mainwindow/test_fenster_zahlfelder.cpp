// The number fields of the panels under a German locale: "12.5" and "12,5"
// typed key by key both read 12.5, never ten times that.

#include "fenster_test.h"
#include "forms/fspin.h"
#include "model/objektspeicher.h"
#include "picking/koordinaten.h"
#include "platform/system.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QDoubleSpinBox>
#include <QKeyEvent>
#include <QLocale>
#include <QToolButton>
#include <cmath>
#include <functional>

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
    for (const QString text : {QStringLiteral("12.5"), QStringLiteral("12,5")}) {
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
    for (const QString text : {QStringLiteral("12.5"), QStringLiteral("12,5")}) {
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
    for (const QString text : {QStringLiteral("12.5"), QStringLiteral("12,5")}) {
        tippen(x, text, false);
        EXPECT_DOUBLE_EQ(picking::eingabefeld_wert_lesen(picking::koordinatenpanel.gruppen[1].x, -1e6, 1e6), 12.5)
            << text.toStdString();
    }
}

} // namespace
