#include "mainwindow/panel_architektur.h"

#include "files/dateiwerte.h"
#include "mainwindow/fenster.h"
#include "model/planwerte.h"
#include "model/programmwerte.h"
#include "platform/inidatei_zahlen.h"
#include "platform/zustand.h"
#include "tools/architektur.h"
#include "tools/wand_verschneiden.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QRadioButton>
#include <QToolBar>
#include <QAction>
#include "platform/oberflaeche.h"

namespace fenster {

using model::pw;

namespace {

struct Tarchitekturpanel {
    QPointer<QComboBox> wand, tuer, fenster;
};
Tarchitekturpanel panel;
DRALMIN_ZUSTAND_REGISTRIEREN(panel);

constexpr double wandmasse[] = {365, 300, 240, 200, 175, 115, 100};
constexpr double tuermasse[] = {1135, 1010, 885, 760, 635};
constexpr double fenstermasse[] = {2010, 1885, 1760, 1635, 1510, 1385, 1260, 1135, 1010, 885, 760, 635, 510, 385};

double faktor() { return pw.einheitenfaktor != 0 ? pw.einheitenfaktor : 1; }

void wandfeld_uebernehmen(const QString& text)
{
    tools::architekturwerte.wandfeld = text;
    if (text.isEmpty()) return;
    try {
        files::dateiwerte.wandstaerke = double(model::zahltext_lesen(text)) / faktor();
    } catch (const model::Tumwandlungsfehler&) {
        files::dateiwerte.wandstaerke = 365;
    }
}

// A width box: its text goes to the tools; a text that is no number gives
// the default width.
void breitenfeld_uebernehmen(const QString& text, QString& feld, double& mm, double vorgabe)
{
    feld = text;
    if (text.isEmpty()) return;
    try {
        mm = double(model::zahltext_lesen(text)) / faktor();
    } catch (const model::Tumwandlungsfehler&) {
        mm = vorgabe;
    }
}

template <size_t N>
void breitenfeld_fuellen(QComboBox* b, const double (&masse)[N], const char* hinweis, double mm, QString& feld)
{
    if (!b) return;
    const QSignalBlocker sperre(b);
    b->clear();
    for (double m : masse) b->addItem(platform::zahl_als_text(m * faktor()));
    b->setToolTip(QString::fromUtf8(hinweis) + pw.einheitenname);
    b->setEditText(platform::zahl_als_text(mm * faktor()));
    feld = b->currentText();
}

QComboBox* breitenfeld(const char* name, QHBoxLayout* reihe)
{
    auto* b = new QComboBox;
    b->setObjectName(QString::fromLatin1(name));
    b->setEditable(true);
    b->setMinimumWidth(80);
    reihe->addWidget(b);
    return b;
}

void feld_zeigen(QComboBox* b, const QString& t)
{
    if (!b) return;
    const QSignalBlocker sperre(b);
    b->setEditText(t);
}

} // namespace

void architekturpanel_fuellen()
{
    auto& d = files::dateiwerte;
    breitenfeld_fuellen(panel.tuer, tuermasse, "Türbreite in ", d.tuerbreite, tools::architekturwerte.tuerfeld);
    breitenfeld_fuellen(panel.fenster, fenstermasse, "Femnsterbreite in ", d.fensterbreite,
                        tools::architekturwerte.fensterfeld);
    QComboBox* w = panel.wand;
    if (!w) return;
    if (files::dateiwerte.wandstaerke == 0) files::dateiwerte.wandstaerke = 365;
    const QSignalBlocker sperre(w);
    w->clear();
    for (double mm : wandmasse) w->addItem(platform::zahl_als_text(mm * faktor()));
    w->setToolTip(QStringLiteral("Wandstärke in ") + pw.einheitenname);
    w->setEditText(platform::zahl_als_text(files::dateiwerte.wandstaerke * faktor()));
    tools::architekturwerte.wandfeld = w->currentText();
}

void architekturpanel_anlegen(TFenster& f)
{
    auto* leiste = f.findChild<QToolBar*>(QStringLiteral("Architekturpanel"));
    if (!leiste) return;
    auto* flaeche = new QWidget;
    auto* reihe = new QHBoxLayout(flaeche);
    reihe->setContentsMargins(4, 0, 4, 0);

    auto* wand = new QComboBox;
    wand->setObjectName(QStringLiteral("ComboBox14"));
    wand->setEditable(true);
    wand->setMinimumWidth(80);
    panel.wand = wand;
    reihe->addWidget(wand);
    QObject::connect(wand, &QComboBox::editTextChanged, wand, [](const QString& t) { wandfeld_uebernehmen(t); });
    panel.tuer = breitenfeld("ComboBox16", reihe);
    QObject::connect(panel.tuer, &QComboBox::editTextChanged, panel.tuer, [](const QString& t) {
        breitenfeld_uebernehmen(t, tools::architekturwerte.tuerfeld, files::dateiwerte.tuerbreite, 1010);
    });
    panel.fenster = breitenfeld("ComboBox17", reihe);
    QObject::connect(panel.fenster, &QComboBox::editTextChanged, panel.fenster, [](const QString& t) {
        breitenfeld_uebernehmen(t, tools::architekturwerte.fensterfeld, files::dateiwerte.fensterbreite, 1260);
    });

    auto* bezug = new QWidget;
    bezug->setObjectName(QStringLiteral("RadioGroup1"));
    bezug->setToolTip(QStringLiteral("Bezugspunkt"));
    auto* bezugsreihe = new QHBoxLayout(bezug);
    bezugsreihe->setContentsMargins(0, 0, 0, 0);
    bezugsreihe->addWidget(new QLabel(QStringLiteral("Bezugspunkt:")));
    auto* seiten = new QButtonGroup(bezug);
    const char* namen[] = {"Links", "Mitte", "Rechts"};
    for (int i = 0; i < 3; ++i) {
        auto* r = new QRadioButton(QString::fromLatin1(namen[i]));
        r->setObjectName(QStringLiteral("RadioGroup1_") + QString::number(i));
        seiten->addButton(r, i);
        bezugsreihe->addWidget(r);
    }
    seiten->button(1)->setChecked(true);
    bezug->setProperty("itemIndex", 1);
    // Item 0 "Links" is side 1, item 1 "Mitte" side 0, item 2 "Rechts" side 2.
    QObject::connect(seiten, &QButtonGroup::idClicked, bezug, [bezug](int i) {
        bezug->setProperty("itemIndex", i);
        tools::bezugsseite_setzen(uint8_t(i == 0 ? 1 : i == 1 ? 0 : 2));
    });
    reihe->addWidget(bezug);

    auto* gefuellt = new QRadioButton(QStringLiteral("gefüllt"));
    gefuellt->setObjectName(QStringLiteral("RadioButton5"));
    auto* schraffiert = new QRadioButton(QStringLiteral("schraffiert"));
    schraffiert->setObjectName(QStringLiteral("RadioButton6"));
    auto* fuellung = new QButtonGroup(flaeche);
    fuellung->addButton(gefuellt, 0);
    fuellung->addButton(schraffiert, 1);
    gefuellt->setChecked(true);
    QObject::connect(fuellung, &QButtonGroup::idClicked, flaeche,
                     [](int i) { tools::architekturwerte.schraffiert = uint8_t(i == 1 ? 1 : 0); });
    reihe->addWidget(gefuellt);
    reihe->addWidget(schraffiert);
    leiste->addWidget(flaeche);

    // "Wände berechnen" merges the walls of every layer; the bar shows it too.
    if (QAction* berechnen = f.aktion(QStringLiteral("Wndeberechnen1"))) {
        QObject::connect(berechnen, &QAction::triggered, leiste, [] {
            tools::waende_berechnen();
            platform::oberflaeche().neu_zeichnen();
        });
        leiste->addAction(berechnen);
    }

    tools::architekturanschluesse().tuerfeld_zeigen = [](const QString& t) { feld_zeigen(panel.tuer, t); };
    tools::architekturanschluesse().fensterfeld_zeigen = [](const QString& t) { feld_zeigen(panel.fenster, t); };
    tools::architekturanschluesse().wandfeld_zeigen = [](const QString& t) {
        if (QComboBox* w = panel.wand) {
            const QSignalBlocker sperre(w);
            w->setEditText(t);
        }
    };
    QObject::connect(leiste, &QToolBar::visibilityChanged, leiste, [](bool sichtbar) {
        if (sichtbar) architekturpanel_fuellen();
    });
    architekturpanel_fuellen();
}

} // namespace fenster
