// The number fields of the panels under a German locale: "12.5" and "12,5"
// typed key by key both read 12.5, never ten times that.

#include "fenster_test.h"
#include "files/forms/importanpassen_dialog.h"
#include "forms/fspin.h"
#include "mainwindow/fensteranschluesse.h"
#include "mainwindow/forms/ebenendialoge.h"
#include "mainwindow/forms/eingabedialoge.h"
#include "mainwindow/forms/projektoptionen_dialog.h"
#include "measure/forms/vermassung_form.h"
#include "model/berechnungen.h"
#include "model/objektspeicher.h"
#include "picking/koordinaten.h"
#include "model/elementdaten.h"
#include "model/elementzugriff.h"
#include "model/ebenen.h"
#include "platform/system.h"
#include "platform/zahleingabe.h"
#include "tools/forms/texteditor_form.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QKeyEvent>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>
#include <QTabWidget>
#include <QToolButton>
#include <QWindow>
#include <cmath>
#include <functional>
#include <optional>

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
    // What a number field made of a typed text, confirmed as the user does
    // (the panel's apply, the dialog's OK): once, and once more when told
    // that the number was cut to the range.
    struct Tlauf {
        QStringList gemeldet;           // told at the first confirmation
        QString feldtext;               // the field's text after it
        bool gehalten = false;          // the first confirmation took nothing
        std::optional<double> genommen; // what was taken in the end; none: nothing
    };
    // Types `text` key by key into `feld` over its text and confirms with
    // `bestaetigen`; `offen` tells whether the panel or dialog still waits.
    Tlauf eingeben(QWidget* feld, const QString& text, const std::function<void()>& bestaetigen,
                   const std::function<bool()>& offen)
    {
        Tlauf r;
        QApplication::setActiveWindow(feld->window());
        fenster::feld_fokussieren(feld);
        EXPECT_EQ(fokus(feld), feld);
        meldungen.clear();
        tasten(feld, text);
        bestaetigen();
        for (const auto& m : meldungen) r.gemeldet << m.text;
        r.feldtext = qobject_cast<QAbstractSpinBox*>(feld) ? static_cast<QAbstractSpinBox*>(feld)->text()
                                                          : static_cast<QLineEdit*>(feld)->text();
        r.gehalten = offen();
        if (r.gehalten && r.gemeldet.size() == 1 && r.gemeldet[0].contains(QStringLiteral("außerhalb"))) {
            meldungen.clear();
            bestaetigen();
            EXPECT_TRUE(meldungen.empty()) << "told once";
        }
        return r;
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

// Every kind of number field takes a typed text as the number it is: a
// decimal with the comma, a formula worked out; a number beyond the range is
// cut to it where the user sees it and told before anything takes it; a text
// that is no number is refused with the message the other fields give, and
// nothing is taken. The spin boxes dropped every key they could not take
// ("10+20" turned by 102°, "5000" % scaled by 500 %), the sheet width took a
// cut value unseen when OK closed the dialog.
TEST_F(Zahlfelder, JedeArtZahlfeldNimmtWasGetipptIst)
{
    struct Tart {
        const char* name;
        std::vector<std::pair<const char*, double>> ausserhalb; // typed, and the limit it is cut to
        bool ganz;      // whole numbers: a decimal gives the nearest
        double periode; // an angle: what was taken, modulo this
        std::function<Tlauf(const QString&)> lauf;
    };
    const QString dxf = pfad(QStringLiteral("eine_linie.dxf"));
    {
        QFile f(dxf);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("0\nSECTION\n2\nENTITIES\n0\nLINE\n8\nWand\n10\n0\n20\n0\n11\n1000\n21\n0\n0\nENDSEC\n0\nEOF\n");
    }
    auto klick = [this](const char* knopf) {
        return [this, knopf] { klicken(fenster->findChild<QWidget*>(QLatin1String(knopf))); };
    };
    // A panel of the pointer bar on a selected horizontal line: `messen`
    // reads what the apply did to the line (before, after).
    using Tmessen = std::function<double(const model::Tliniendaten&, const model::Tliniendaten&)>;
    auto panel = [this, klick](const char* oeffner, const char* feld, const char* ausfuehren, const char* abbrechen,
                               Tmessen messen) {
        return [=, this](const QString& text) {
            bereit();
            linie_gewaehlt();
            const int32_t p = pw.einfuegeposition;
            const model::Tliniendaten vorher = *model::linie_datensatz(p);
            knopf_klicken(oeffner);
            const int16_t funktion = pw.funktionsnummer;
            Tlauf r = eingeben(fenster->findChild<QWidget*>(QLatin1String(feld)), text, klick(ausfuehren),
                               [funktion] { return pw.funktionsnummer == funktion; });
            if (pw.funktionsnummer == funktion) {
                klick(abbrechen)();
                EXPECT_EQ(model::linie_datensatz(p)->x2, vorher.x2) << "cancelled, nothing moved";
            } else {
                r.genommen = messen(vorher, *model::linie_datensatz(p));
            }
            fenster.reset();
            return r;
        };
    };
    const Tart arten[] = {
        {"Drehen", {{"400", 360}, {"-1000", -360}}, false, 360,
         panel("Toolbutton77", "FSpinEdit11", "SpeedButton23", "SpeedButton24",
               [](const model::Tliniendaten&, const model::Tliniendaten& l) {
                   return std::atan2(l.y1 - l.y2, l.x2 - l.x1) * 180 / M_PI;
               })},
        {"Verschieben", {}, false, 0,
         panel("Toolbutton36", "FSpinEdit12", "SpeedButton25", "SpeedButton26",
               [](const model::Tliniendaten& a, const model::Tliniendaten& l) {
                   return (l.x1 - a.x1) * pw.einheitenfaktor * model::massstab_aktuelle_ebene();
               })},
        {"Skalieren", {{"5000", 1000}, {"0", 1}}, false, 0,
         panel("Toolbutton72", "FSpinEdit14", "SpeedButton27", "SpeedButton28",
               [](const model::Tliniendaten& a, const model::Tliniendaten& l) {
                   return (l.x2 - l.x1) / (a.x2 - a.x1) * 100;
               })},
        {"Neue Ebene, beliebiger Maßstab", {{"2000000", 1000000}}, false, 0,
         [this](const QString& text) {
             bereit();
             const int n = model::erste_freie_ebene();
             Tlauf r;
             bool gezeigt = false;
             im_dialog<TEbeneNeu>(
                 [&](TEbeneNeu& d) {
                     if (d.CheckBox1->isChecked()) klicken(d.CheckBox1);
                     klicken(d.beliebig);
                     r = eingeben(d.edit2, text, [&] { klicken(d.ok); }, [&] { return d.isVisible(); });
                     if (d.isVisible()) klicken(d.abbrechen);
                 },
                 &gezeigt);
             knopf("NeuerPlanteil1");
             EXPECT_TRUE(gezeigt);
             if (model::ebene_vorhanden(n)) r.genommen = pw.ebenenmassstab[size_t(n)];
             fenster.reset();
             return r;
         }},
        {"Import anpassen, eigener Faktor", {{"0", 0.0001}, {"200000", 100000}}, false, 0,
         [this, dxf](const QString& text) {
             bereit();
             fenster::fensteranschluesse().oeffnendialog = [dxf](const QString&, const QString&, const QString&) {
                 return dxf;
             };
             const int32_t vorher = pw.einfuegeposition;
             Tlauf r;
             bool gezeigt = false;
             im_dialog<Timportformat>(
                 [&](Timportformat& d) {
                     klicken(d.knopf(QStringLiteral("Eigener")));
                     r = eingeben(d.edit2(), text, [&] { klicken(d.findChild<QPushButton*>(QStringLiteral("BitBtn1"))); },
                                  [&] { return d.isVisible(); });
                     if (d.isVisible()) klicken(d.findChild<QPushButton*>(QStringLiteral("Cancel_Btn")));
                 },
                 &gezeigt);
             knopf("DXF3");
             EXPECT_TRUE(gezeigt);
             if (pw.einfuegeposition > vorher) {
                 const model::Tliniendaten* l = model::linie_datensatz(pw.einfuegeposition);
                 r.genommen = std::abs(l->x2 - l->x1) / 1000;
             }
             fenster.reset();
             return r;
         }},
        {"Zeichnungsoptionen, Breite in cm", {{"400", 300}, {"2*3-4", 5}}, false, 0,
         [this](const QString& text) {
             bereit();
             pw.blattbreite = 400;
             pw.einheit = 2;
             pw.einheitenfaktor = 0.1;
             pw.einheitenname = QStringLiteral("cm");
             Tlauf r;
             bool gezeigt = false, bestaetigt = false;
             im_dialog<TProjektoptionen>(
                 [&](TProjektoptionen& d) {
                     klicken(d.format(13));
                     auto* ok = d.findChild<QPushButton*>(QStringLiteral("Button1"));
                     r = eingeben(d.edit2, text, [&] { klicken(ok); }, [&] { return d.isVisible(); });
                     bestaetigt = !d.isVisible();
                     if (d.isVisible()) d.reject();
                 },
                 &gezeigt);
             knopf("Projektoptionen1");
             EXPECT_TRUE(gezeigt);
             if (bestaetigt) r.genommen = pw.blattbreite / 10.0;
             else EXPECT_EQ(pw.blattbreite, 400) << "cancelled, the sheet stays";
             fenster.reset();
             return r;
         }},
        {"Texteditor, Zeilenabstand", {{"400", 255}, {"0", 1}}, true, 0,
         [this](const QString& text) {
             bereit();
             knopf_klicken("Toolbutton162");
             knopf("ToolButton27");
             const int32_t vorher = pw.einfuegeposition;
             Tlauf r;
             bool gezeigt = false;
             im_dialog<tools::TfTextEditor>(
                 [&](tools::TfTextEditor& e) {
                     e.RichEdit1->setPlainText(QStringLiteral("Wand"));
                     r = eingeben(e.SpinEdit1, text, [&] { klicken(e.OKBtn); }, [&] { return e.isVisible(); });
                     if (e.isVisible()) klicken(e.AbbrechenBtn);
                 },
                 &gezeigt);
             einzelklick(200, 200);
             EXPECT_TRUE(gezeigt);
             if (pw.einfuegeposition > vorher)
                 r.genommen = model::fliesstext_datensatz(pw.einfuegeposition)->zeilenabstand;
             fenster.reset();
             return r;
         }},
    };
    for (const bool deutsch : {true, false}) {
        for (const Tart& a : arten) {
            struct Tfall {
                QString text;
                std::optional<double> wert; // the number taken; none: refused
                bool begrenzt;
            };
            std::vector<Tfall> faelle = {{QStringLiteral("12,5"), a.ganz ? 13 : 12.5, false},
                                         {QStringLiteral("10+20"), 30, false},
                                         {QStringLiteral("1e400"), std::nullopt, false},
                                         {QStringLiteral("abc"), std::nullopt, false}};
            for (const auto& [text, grenze] : a.ausserhalb) faelle.push_back({QString::fromLatin1(text), grenze, true});
            for (const Tfall& f : faelle) {
                SCOPED_TRACE(std::string(deutsch ? "de_DE, " : "C, ") + a.name + ", \"" + f.text.toStdString() + "\"");
                gebiet(deutsch);
                const Tlauf r = a.lauf(f.text);
                const QString gemeldet = r.gemeldet.join(QLatin1Char('|'));
                if (!f.wert) {
                    EXPECT_TRUE(r.gehalten);
                    EXPECT_EQ(r.gemeldet.size(), 1);
                    EXPECT_TRUE(gemeldet.contains(QStringLiteral("keine gültige Zahl"))) << gemeldet.toStdString();
                    EXPECT_TRUE(gemeldet.contains(f.text)) << gemeldet.toStdString();
                    EXPECT_FALSE(r.genommen) << "refused, nothing taken";
                    continue;
                }
                EXPECT_TRUE(r.genommen) << "taken";
                const double genommen = r.genommen.value_or(std::nan(""));
                const double abweichung =
                    a.periode != 0 ? std::remainder(genommen - *f.wert, a.periode) : genommen - *f.wert;
                EXPECT_NEAR(abweichung, 0, 1e-6 * std::max(1.0, std::abs(*f.wert)));
                if (f.begrenzt) {
                    // Shown and told before it was taken.
                    EXPECT_TRUE(r.gehalten);
                    EXPECT_EQ(r.gemeldet.size(), 1);
                    EXPECT_TRUE(gemeldet.contains(QStringLiteral("außerhalb"))) << gemeldet.toStdString();
                    EXPECT_EQ(platform::zahl_lesen(r.feldtext.section(QLatin1Char(' '), 0, 0)), *f.wert)
                        << r.feldtext.toStdString();
                } else {
                    EXPECT_FALSE(r.gehalten);
                    EXPECT_TRUE(r.gemeldet.empty()) << r.gemeldet.join(QLatin1Char('|')).toStdString();
                }
            }
        }
    }
}

// The sheet width of the drawing options confirmed with Return: the
// dialog's own check reads it before OK does (Return closed the dialog with
// the old size), and a size cut to the sheet's limits is shown and told
// before a second Return takes it ("2*3+1" m became 3 m unseen).
TEST_F(Zahlfelder, BlattbreiteMitReturnWirdGeprueftBevorOkSchliesst)
{
    struct Tfall {
        int einheit;
        double faktor;
        const char* name;
        const char* getippt;
        bool gehalten; // told, and the first Return closed nothing
        int32_t mm;    // the sheet width taken
    };
    const Tfall faelle[] = {
        {2, 0.1, "cm", "12,5", false, 125},  {2, 0.1, "cm", "10+20", false, 300},
        {3, 0.001, "m", "2*3+1", true, 3000}, {3, 0.001, "m", "0,02", true, 50},
        {3, 0.001, "m", "abc", true, 50},
    };
    for (const bool deutsch : {true, false}) {
        for (const Tfall& f : faelle) {
            SCOPED_TRACE(std::string(deutsch ? "de_DE " : "C ") + f.getippt + " " + f.name);
            gebiet(deutsch);
            bereit();
            pw.blattbreite = 400;
            pw.einheit = int8_t(f.einheit);
            pw.einheitenfaktor = f.faktor;
            pw.einheitenname = QString::fromLatin1(f.name);
            bool gezeigt = false, offen = false;
            QStringList gemeldet;
            im_dialog<TProjektoptionen>(
                [&](TProjektoptionen& d) {
                    QApplication::setActiveWindow(&d);
                    klicken(d.format(13));
                    fenster::feld_fokussieren(d.edit2);
                    meldungen.clear();
                    tasten(&d, QString::fromLatin1(f.getippt) + QLatin1Char('\n'));
                    offen = d.isVisible();
                    for (const auto& m : meldungen) gemeldet << m.text;
                    if (offen) {
                        EXPECT_EQ(fokus(&d), d.edit2);
                        meldungen.clear();
                        tasten(&d, QStringLiteral("\n"));
                        EXPECT_TRUE(meldungen.empty());
                        if (d.isVisible()) d.reject();
                    }
                },
                &gezeigt);
            knopf("Projektoptionen1");
            ASSERT_TRUE(gezeigt);
            EXPECT_EQ(offen, f.gehalten);
            EXPECT_EQ(gemeldet.size(), f.gehalten ? 1 : 0) << gemeldet.join(QLatin1Char('|')).toStdString();
            if (f.gehalten && !gemeldet.isEmpty()) {
                EXPECT_TRUE(gemeldet[0].contains(QString::fromLatin1(f.getippt))) << gemeldet[0].toStdString();
            }
            EXPECT_EQ(pw.blattbreite, f.mm);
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
