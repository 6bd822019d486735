// In a window of 1280 × 800 every panel a tool or command opens shows whole
// while it runs, with its apply and cancel buttons: inside the window and
// not folded into a bar's "»" overflow. With DRALMIN_BILDSCHIRMFOTO set to a
// file name stem the window is saved once per row of the table.

#include "fenster_test.h"
#include "mainwindow/gruppenleiste.h"
#include "tools/werkzeugpalette.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMenu>
#include <QToolBar>
#include <functional>

using model::pw;

namespace {

class Panelzeile : public Fenstertest {
protected:
    TFenster& in_fenstergroesse()
    {
        TFenster& f = bereit();
        f.setWindowState(Qt::WindowNoState);
        f.resize(1280, 800);
        QApplication::processEvents();
        return f;
    }
    // Whether `w` shows whole inside the window.
    bool ganz_zu_sehen(const QWidget* w) const
    {
        if (!w || !w->isVisible()) return false;
        const QRect r(w->mapTo(fenster.get(), QPoint(0, 0)), w->size());
        return fenster->rect().contains(r);
    }
    // Every control a bar shows lies inside the window, none in a bar's
    // overflow; only the tool buttons of a group may fold (the palette test
    // reaches them there).
    void alles_erreichbar(const std::string& wo)
    {
        QApplication::processEvents();
        for (QToolBar* t : fenster->findChildren<QToolBar*>()) {
            if (!t->isVisible()) continue;
            if (auto* g = dynamic_cast<fenster::TGruppenleiste*>(t); g && g->panelleiste() != g) continue;
            for (QAction* a : t->actions()) {
                QWidget* w = t->widgetForAction(a);
                if (!a->isVisible() || a->isSeparator() || !w) continue;
                const QString name = w->objectName().isEmpty() ? a->objectName() : w->objectName();
                EXPECT_TRUE(ganz_zu_sehen(w)) << wo << ": " << name.toStdString() << " of "
                                              << t->objectName().toStdString() << " out of reach";
            }
        }
    }
    void bild(const QString& name)
    {
        if (const QByteArray ziel = qgetenv("DRALMIN_BILDSCHIRMFOTO"); !ziel.isEmpty())
            fenster->grab().save(QString::fromLocal8Bit(ziel) + name + QStringLiteral(".png"));
    }
    QWidget* teil(const char* name) const
    {
        if (QWidget* w = fenster->findChild<QWidget*>(QLatin1String(name))) return w;
        // An action shows through the button a bar made for it.
        if (QAction* a = fenster->findChild<QAction*>(QLatin1String(name)))
            for (QObject* o : a->associatedObjects())
                if (auto* w = qobject_cast<QWidget*>(o); w && !qobject_cast<QMenu*>(w)) return w;
        return nullptr;
    }
    // A line drawn with the line tool, then all selected.
    void linie_gewaehlt()
    {
        linie_mit_der_maus(100, 200, 300, 250);
        knopf("AktiverPlanteil1");
        QApplication::processEvents();
    }
};

// The transform panels from the menu and from the pointer bar, the
// measuring bar's sum and "Abbrechen", the mask slider and the leader
// controls: each shows whole with its buttons, and its cancel button takes
// a real click.
TEST_F(Panelzeile, JedesPanelZeigtSichGanzMitSeinenKnoepfen)
{
    struct Tzeile {
        const char* name;
        std::function<void()> oeffnen;
        std::vector<const char*> teile;
        const char* abbrechen;  // clicked at the end, when the row has one
    };
    const std::vector<Tzeile> zeilen = {
        {"drehen_menue", [this] { knopf("Drehen1"); },
         {"Drehpanel", "FSpinEdit11", "TrackBar4", "Image15", "CheckBox12", "SpeedButton23", "SpeedButton24"},
         "SpeedButton24"},
        {"verschieben", [this] { knopf("Toolbutton36"); },
         {"Verschiebenpanel", "FSpinEdit12", "Label42", "FSpinEdit13", "Label44", "CheckBox13", "SpeedButton25",
          "SpeedButton26"},
         "SpeedButton26"},
        {"skalieren", [this] { knopf("Toolbutton72"); },
         {"Skalierenpanel", "FSpinEdit14", "Label46", "FSpinEdit15", "Label48", "RadioButton3", "RadioButton4",
          "SpeedButton31", "Image16", "CheckBox14", "SpeedButton27", "SpeedButton28"},
         "SpeedButton28"},
        {"skalieren_absolut",
         [this] {
             knopf("Toolbutton72");
             QApplication::processEvents();
             QWidget* absolut = teil("RadioButton4");
             ASSERT_NE(absolut, nullptr);
             klicken(absolut);
             ASSERT_EQ(absolut->property("checked"), true);
         },
         {"Skalierenpanel", "FSpinEdit14", "Label46", "FSpinEdit15", "Label48", "RadioButton4", "SpeedButton27",
          "SpeedButton28"},
         "SpeedButton28"},
        {"drehen_knopf", [this] { knopf("Toolbutton77"); }, {"Drehpanel", "SpeedButton23", "SpeedButton24"},
         "SpeedButton24"},
        {"spiegeln", [this] { knopf("Toolbutton146"); }, {"Spiegelnpanel", "Image17", "SpeedButton29", "SpeedButton30"},
         "SpeedButton30"},
        {"auswahl", [this] { knopf_klicken("Toolbutton158"); },
         {"Parameterpanel", "CheckBox18", "Toolbutton144", "Toolbutton36", "Toolbutton146"}, nullptr},
        {"masse_addieren",
         [this] {
             knopf_klicken("Toolbutton167");
             knopf("ToolButton198");
         },
         {"ComboBox21", "Messenabbrechen", "maslabel", "Masanzeige"}, nullptr},
        {"maskieren",
         [this] {
             knopf_klicken("Toolbutton35");
             knopf("ToolButton177");
         },
         {"maskenpanel1", "alphatrackbar"}, nullptr},
        {"hinweistext",
         [this] {
             knopf_klicken("Toolbutton162");
             knopf("ToolButton199");
         },
         {"FontlistCL", "TexthoeheCL", "ComboBox29", "ComboBox30", "ComboBox31", "TrackBar6"}, nullptr},
    };
    for (const Tzeile& z : zeilen) {
        SCOPED_TRACE(z.name);
        in_fenstergroesse();
        linie_gewaehlt();
        z.oeffnen();
        QApplication::processEvents();
        bild(QString::fromLatin1(z.name));
        for (const char* t : z.teile) EXPECT_TRUE(ganz_zu_sehen(teil(t))) << t << " out of reach";
        alles_erreichbar(z.name);
        if (z.abbrechen) {
            QWidget* k = teil(z.abbrechen);
            ASSERT_TRUE(ganz_zu_sehen(k));
            // A click where the button shows reaches it and ends the panel.
            const QPoint mitte = k->mapTo(fenster.get(), k->rect().center());
            EXPECT_EQ(fenster->childAt(mitte), k);
            klicken(k);
            EXPECT_EQ(pw.funktionsnummer, model::fnr::markieren);
            EXPECT_FALSE(teil(z.teile.front())->isVisible());
        }
        fenster.reset();
    }
}

// Every tool of every group, started from its button: the options and
// panels it shows all lie within reach, and so do those of the group.
TEST_F(Panelzeile, JedesWerkzeugZeigtSeineOptionenInReichweite)
{
    in_fenstergroesse();
    for (const auto& g : tools::werkzeuggruppen()) {
        SCOPED_TRACE(g.leiste);
        knopf_klicken(g.knopf);
        alles_erreichbar(g.leiste);
        for (const auto& k : tools::werkzeugknoepfe()) {
            if (QLatin1String(k.gruppe) != QLatin1String(g.knopf) || k.versteckt) continue;
            QAction* a = fenster->aktion(QLatin1String(k.name));
            if (!a || !a->isEnabled()) continue;
            a->trigger();
            alles_erreichbar(k.name);
        }
    }
}

} // namespace
