// The tool options row of the running window builds its controls the first
// time a tool shows them: what they show then is the program state of that
// moment (the settings, a variant stepped by a right click while hidden),
// what the settings keep on exit is unchanged, and a control built early on
// request neither shows in the row nor makes it taller.

#include "fenster_test.h"
#include "files/einstellungen.h"
#include "files/ini_zugriff.h"
#include "forms/fspin.h"
#include "mainwindow/panel_einbau.h"
#include "mainwindow/panel_werkzeugoptionen.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLayout>
#include <QRadioButton>
#include <QSlider>
#include <QToolBar>
#include <QToolButton>

using model::pw;

namespace {

class Optionenbau : public Fenstertest {
protected:
    // Clicks the tool button of an action (a group or a tool); one in the
    // overflow of a narrow bar is chosen from its menu.
    void knopf_klicken(const char* name)
    {
        QAction* a = fenster->aktion(QLatin1String(name));
        ASSERT_NE(a, nullptr) << name;
        QToolButton* k = nullptr;
        for (QObject* o : a->associatedObjects())
            if (auto* t = qobject_cast<QToolButton*>(o); t && t->isVisible()) k = t;
        if (!k) {
            a->trigger();
            QApplication::processEvents();
            return;
        }
        const QPointF mitte = QRectF(k->rect()).center();
        for (auto typ : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent e(typ, mitte, k->mapToGlobal(mitte), Qt::LeftButton,
                          typ == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(k, &e);
        }
        QApplication::processEvents();
    }
    void rechtsklick(const char* name)
    {
        QToolButton* k = nullptr;
        for (QObject* o : fenster->aktion(QLatin1String(name))->associatedObjects())
            if (auto* t = qobject_cast<QToolButton*>(o)) k = t;
        ASSERT_NE(k, nullptr) << name;
        QMouseEvent e(QEvent::MouseButtonPress, QPointF(3, 3), k->mapToGlobal(QPointF(3, 3)), Qt::RightButton,
                      Qt::RightButton, Qt::NoModifier);
        QApplication::sendEvent(k, &e);
    }
};

// The settings are read after the window is built: the polygon's
// definition and the guide-line angle they hold show when their tool first
// shows its options. The filled polygon's definition, stepped by a right
// click on its button while its options were never shown, shows so too, and
// both definitions are what the settings keep on exit.
TEST_F(Optionenbau, GespeicherteUndVerdecktGewaehlteWerteZeigenSichBeimErstenZeigen)
{
    QFile ini(files::ini_dateiname());
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[Projektoptionen]\r\nVieleck Definition=2\r\n[Hilfslinien]\r\nWinkel=30\r\n");
    ini.close();
    bereit();
    auto* opt = fenster::panels().optionen;
    ASSERT_EQ(opt->gebaute_gruppe(QStringLiteral("RadioGroup4")), nullptr) << "built before it was needed";

    knopf_klicken("Toolbutton163");
    rechtsklick("ToolButton112");
    EXPECT_EQ(pw.gefuelltes_vieleck_definition, 1);
    knopf_klicken("ToolButton112");
    ASSERT_EQ(pw.funktionsnummer, model::fnr::flaeche_vieleck);
    fenster::TVariantengruppe* flaeche = opt->gebaute_gruppe(QStringLiteral("RadioGroup4"));
    ASSERT_NE(flaeche, nullptr);
    EXPECT_TRUE(flaeche->isVisible());
    EXPECT_EQ(flaeche->ItemIndex(), 1);

    knopf_klicken("Toolbutton161");
    knopf_klicken("ToolButton48");
    ASSERT_EQ(pw.funktionsnummer, model::fnr::vieleck);
    fenster::TVariantengruppe* vieleck = opt->gebaute_gruppe(QStringLiteral("RadioGroup3"));
    ASSERT_NE(vieleck, nullptr);
    EXPECT_TRUE(vieleck->isVisible());
    EXPECT_EQ(vieleck->ItemIndex(), 2);
    EXPECT_EQ(pw.vieleck_definition, 2);

    knopf_klicken("Toolbutton160");
    knopf_klicken("ToolButton51");
    ASSERT_EQ(pw.funktionsnummer, model::fnr::hilfslinie_winklig);
    EXPECT_TRUE(opt->feld(1)->isVisible());
    EXPECT_FLOAT_EQ(opt->feld(1)->Value(), 30);

    EXPECT_TRUE(fenster->close());
    pw.vieleck_definition = pw.gefuelltes_vieleck_definition = 0;
    files::TProjektopt gelesen;
    ASSERT_TRUE(files::ini_projektoptionen_lesen(gelesen));
    EXPECT_EQ(pw.vieleck_definition, 2);
    EXPECT_EQ(pw.gefuelltes_vieleck_definition, 1);
}

// Asked for in any order while no tool shows them, the controls stay hidden,
// take their places in the row's order and fit the height the row was
// given at start, and nothing on the screen moves.
TEST_F(Optionenbau, FruehGebauteSteuerelementeBleibenVerborgenUndPassenInDieZeile)
{
    bereit();
    auto* opt = fenster::panels().optionen;
    const QPoint flaeche = fenster->Zeichenflaeche()->mapToGlobal(QPoint(0, 0));
    const int felder[] = {1, 2, 3, 5, 6, 7, 8, 9, 10, 16, 17, 19};

    // Backwards: the last units first.
    for (QWidget* w :
         std::initializer_list<QWidget*>{opt->CheckBox11, opt->SpeedButton80, opt->TrackBar3, opt->ComboBox1, opt->RadioButton7,
                                         opt->CheckBox15, opt->RadioButton1, opt->lanzahl, opt->hlanzahl})
        ASSERT_NE(w, nullptr);
    for (auto it = std::rbegin(felder); it != std::rend(felder); ++it) ASSERT_NE(opt->feld(*it), nullptr) << *it;
    const auto& gruppen = fenster::variantengruppen();
    for (auto it = gruppen.rbegin(); it != gruppen.rend(); ++it)
        ASSERT_NE(opt->gruppe(QString::fromLatin1(it->gruppe)), nullptr) << it->gruppe;

    QStringList erwartet;
    for (const auto& g : gruppen) erwartet << QString::fromLatin1(g.gruppe);
    // A field, its caption and, for the lengths, the unit after it.
    for (int n : felder) {
        erwartet << QStringLiteral("QLabel") << QStringLiteral("FSpinEdit%1").arg(n);
        if (n == 3 || n == 5 || n == 8 || n == 9) erwartet << QStringLiteral("QLabel");
    }
    erwartet << QStringLiteral("QLabel") << QStringLiteral("hlanzahl") << QStringLiteral("QLabel")
             << QStringLiteral("lanzahl") << QStringLiteral("RadioButton1")
             << QStringLiteral("RadioButton2") << QStringLiteral("Hilfsliniencheckbox") << QStringLiteral("CheckBox10")
             << QStringLiteral("CheckBox15") << QStringLiteral("RadioButton7") << QStringLiteral("RadioButton8")
             << QStringLiteral("SpeedButton62") << QStringLiteral("ComboBox1") << QStringLiteral("Randcheckbox") << QStringLiteral("transparenzpanel")
             << QStringLiteral("TrackBar3") << QStringLiteral("SpeedButton80") << QStringLiteral("SpeedButton81")
             << QStringLiteral("CheckBox25") << QStringLiteral("CheckBox11");
    const QLayout* zeile = opt->layout();
    ASSERT_GE(zeile->count(), erwartet.size());
    QStringList reihe;
    int hoehe = 0;
    for (int i = 0; i < erwartet.size(); ++i) {
        QWidget* w = zeile->itemAt(i)->widget();
        ASSERT_NE(w, nullptr);
        reihe << (qobject_cast<QLabel*>(w) ? QStringLiteral("QLabel") : w->objectName());
        EXPECT_TRUE(w->isHidden()) << reihe.back().toStdString();
        hoehe = std::max(hoehe, w->sizeHint().height());
    }
    EXPECT_EQ(reihe, erwartet);
    EXPECT_EQ(opt->minimumHeight(), hoehe);
    EXPECT_EQ(opt->maximumHeight(), hoehe);
    QApplication::processEvents();
    EXPECT_EQ(fenster->Zeichenflaeche()->mapToGlobal(QPoint(0, 0)), flaeche);

    // A tool shows its controls among them.
    knopf_klicken("Toolbutton160");
    knopf_klicken("ToolButton51");
    EXPECT_TRUE(opt->feld(1)->isVisible());
    EXPECT_TRUE(opt->RadioButton1->isVisible());
    EXPECT_FALSE(opt->feld(2)->isVisible());
    EXPECT_EQ(fenster->Zeichenflaeche()->mapToGlobal(QPoint(0, 0)), flaeche);
}

} // namespace
