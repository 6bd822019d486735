// The context-help mode met as a user meets it: "?" pressed with the mouse,
// then every command of the window clicked (its visible button with the
// mouse, a menu item through its menu); the pen combinations with the mouse
// in both groups that show them.

#include "fenster_test.h"
#include "model/programmwerte.h"
#include "platform/oberflaeche.h"
#include "tools/werkzeugpalette.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QMenu>
#include <QMouseEvent>
#include <QSet>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QWidgetAction>

#include <vector>

using model::pw;

namespace {

class Hilfemodus : public Fenstertest {
protected:
    void SetUp() override
    {
        Fenstertest::SetUp();
        platform::oberflaeche().hilfe_zeigen = [this](int id) { themen.push_back(id); };
        auto& a = fenster::fensteranschluesse();
        a.oeffnendialog = [this](const QString&, const QString&, const QString&) {
            ++dialoge;
            return QString();
        };
        a.bilddialog = [this](const QString&, const QString&, const QString&, int&) {
            ++dialoge;
            return QString();
        };
    }
    // What a command run by mistake would change: the tool, the view, the
    // drawing, the current attributes, the pressed buttons and check marks,
    // the bars shown.
    QStringList zustand() const
    {
        QStringList s;
        for (const auto& [name, wert] : std::initializer_list<std::pair<const char*, double>>{
                 {"funktion", pw.funktionsnummer},     {"zoom", pw.zoomfaktor},
                 {"x", pw.versatz_x},                  {"y", pw.versatz_y},
                 {"elemente", pw.einfuegeposition},    {"geaendert", pw.zeichnung_geaendert},
                 {"linienfarbe", pw.linienfarbe},      {"flaechenfarbe", pw.flaechenfarbe},
                 {"stift", pw.aktueller_stift},        {"linienstil", pw.aktueller_linienstil},
                 {"ebene", pw.aktuelle_ebene},         {"unterebene", pw.aktuelle_unterebene},
                 {"blatt", pw.blattdarstellung},       {"hilfslinien", pw.sichtbar_hilfslinien}})
            s << QStringLiteral("%1=%2").arg(QLatin1String(name)).arg(wert, 0, 'g', 12);
        for (QAction* a : fenster->findChildren<QAction*>())
            if (a->isChecked() && a->objectName() != QLatin1String("ToolButton50")) s << a->objectName();
        for (QToolButton* k : fenster->findChildren<QToolButton*>())
            if (!k->defaultAction() && k->isChecked()) s << k->objectName();
        for (QToolBar* t : fenster->findChildren<QToolBar*>())
            if (t->isVisible()) s << QStringLiteral("Leiste ") + t->objectName();
        s.sort();
        return s;
    }
    // "?" pressed with the mouse.
    void hilfe_an()
    {
        if (!fenster->hilfemodus_abfragen()) knopf_klicken("ToolButton50");
        ASSERT_TRUE(fenster->hilfemodus_abfragen());
    }
    // A visible button of the action clicked with the mouse, else the item
    // chosen in its menu.
    void ausloesen(QAction* a)
    {
        for (QObject* o : a->associatedObjects())
            if (auto* k = qobject_cast<QToolButton*>(o); k && k->isVisible()) {
                klicken(k);
                return;
            }
        a->trigger();
        QApplication::processEvents();
    }

    std::vector<int> themen;
    int dialoge = 0;
};

// Commands for which no topic is given: they act in the help mode as out of
// it, or do nothing at all.
bool ohne_thema(const QString& name)
{
    static const QSet<QString> namen = {
        // Display and keys of the hidden menus: F3, F5, F6, F7, F9, Ctrl+W, Return.
        "Fangeneinaus1", "Bildschirmrefresh1", "Bildneuaufbauen1", "SchnellerRefresh1", "LangsamerRefresh1",
        "Fadenkreuz2", "Hilfslinien2", "Hilfslinie1", "NchstesObjektsuchen2", "Winkelraster1", "Tastatur1",
        "Debugger1", "AlternativeDruckroutineeinschalten1", "Reset1",
        // Layers: protection and visibility switches, the layer lists.
        "AktuelleEbeneschtzen1", "AktuelleUnterebeneschtzen1", "Sichtbarkeitwechseln1", "Sichtbarkeitwechseln2",
        "Ebenenmenue1", "Unterebenenmenue1",
        // "&Einfügen" and its context-menu twin check the drawing store only.
        "Einfgen1", "Einfgen4",
        // The selection scope buttons.
        "SpeedButton82", "SpeedButton83", "SpeedButton84",
        // Import entries without a topic, the drawing information, the web page.
        "DXF3", "DXFDWG1", "HPGLPlotdatei1", "SVG1", "CADalsText1", "Projektdatenbearbeiten1", "Produktwebseite1",
        // Symbols, bills of materials, walls, statistics, macros.
        "Symbolmanager1", "Stckliste1", "Stckliste11", "Wndeberechnen1", "Zeichnungsstatistik1", "Editor1",
        "MakroAbbruchbutton", "Messenabbrechen",
        // The text editing menu.
        "Einfgen3", "TextKopieren", "TextLoeschen", "TexteAusschneiden", "Textokold",
        "FormatzuweisenaufZeichen1", "FormatzuweisenaufWort1", "FormatzuweisenaufZeile1",
        "formatzuweisenaufAbsatz1", "FormatzuweisenaufGesamttext1",
    };
    // "Farben bearbeiten" has no action; the bills of materials 2 to 9.
    return namen.contains(name) || name.startsWith(QLatin1String("Farben_")) ||
           (name.startsWith(QLatin1String("SL")) && name.size() == 4 && name.endsWith(QLatin1Char('1')));
}

// The buttons that leave the help mode on, so that further buttons can be
// asked: the tool palette, the coordinate entry, undo and redo, the pointer
// bar's order, group and delete buttons.
bool laesst_hilfe_an(const QString& name)
{
    static const QSet<QString> knoepfe = {"ToolButton83",  "ToolButton21",  "ToolButton22",  "ToolButton140",
                                          "Toolbutton144", "toolbutton124", "Toolbutton134", "Toolbutton136",
                                          "Toolbutton137"};
    return tools::werkzeugknopf(name) || tools::werkzeuggruppe(name) || knoepfe.contains(name);
}

// In the help mode every command, tool-bar button, palette button and
// visibility button shows one topic of its own and changes nothing: no tool
// starts, no button stays down, no view, switch, bar or drawing changes, no
// dialog or message opens. Menus and the tool bar's buttons end the mode.
TEST_F(Hilfemodus, JederBefehlZeigtSeinThemaUndAendertNichts)
{
    TFenster& f = bereit();
    // Zoomed in, so that a command fitting the sheet or the drawing would show.
    knopf("Vergrern1");
    knopf("Vergrern1");
    QTimer wache;
    QObject::connect(&wache, &QTimer::timeout, [this] {
        if (QWidget* m = QApplication::activeModalWidget()) {
            ++dialoge;
            m->close();
        }
    });
    wache.start(10);
    QStringList namen;
    for (QAction* a : f.findChildren<QAction*>())
        // A widget action only holds a menu's column layout; its entries are the commands.
        if (!a->objectName().isEmpty() && !a->isSeparator() && !a->menu() && !qobject_cast<QWidgetAction*>(a))
            namen << a->objectName();
    namen.removeDuplicates();
    namen.sort();
    QSet<QString> gelaufen;
    for (const QString& name : namen) {
        QAction* a = f.findChild<QAction*>(name);
        if (name == QLatin1String("ToolButton50") || ohne_thema(name)) continue;
        SCOPED_TRACE(name.toStdString());
        hilfe_an();
        // The enabled state as the user sees it when clicking: the state
        // update the "?" press arms runs now, not between look and click.
        f.Timer6Timer();
        if (!a->isEnabled()) continue;
        themen.clear();
        dialoge = 0;
        meldungen.clear();
        beendet.clear();
        neustarts = 0;
        const QStringList vorher = zustand();
        ausloesen(a);
        gelaufen << name;
        EXPECT_EQ(themen.size(), 1u) << "no topic, or more than one";
        const int thema = themen.empty() ? 0 : themen[0];
        EXPECT_NE(thema, 0);
        if (const auto* k = tools::werkzeugknopf(name)) {
            EXPECT_EQ(thema, k->tag);
        }
        if (const auto* g = tools::werkzeuggruppe(name)) {
            EXPECT_EQ(thema, g->tag);
        }
        EXPECT_EQ(f.hilfemodus_abfragen(), laesst_hilfe_an(name));
        EXPECT_EQ(dialoge, 0);
        EXPECT_TRUE(meldungen.empty());
        EXPECT_TRUE(beendet.empty());
        EXPECT_EQ(neustarts, 0);
        QStringList soll = vorher, ist = zustand();
        // "B&itmaps" > "&Importieren..." chooses the pointer before it asks the help mode.
        if (name == QLatin1String("Bitmap2"))
            for (QStringList* l : {&soll, &ist})
                l->removeIf([](const QString& w) { return w.startsWith(QLatin1String("funktion=")); });
        EXPECT_EQ(ist.join(QLatin1Char(' ')), soll.join(QLatin1Char(' ')));
    }
    // Among them the tool bar's, the palette's and the visibility buttons.
    for (const char* n : {"ToolButton8", "toolbutton3", "ToolButton14", "ToolButton12", "ToolButton185", "SpeedButton59",
                          "Toolbutton161", "ToolButton28", "Beenden1"})
        EXPECT_TRUE(gelaufen.contains(QLatin1String(n))) << n;
}

// A pen combination clicked in the help mode shows its group's topic, recalls
// nothing, keeps the combination in use and ends the mode, whether it holds
// a combination or not, in the drawing group and in the construction group.
TEST_F(Hilfemodus, StiftkombinationZeigtDasThemaIhrerGruppe)
{
    TFenster& f = bereit();
    auto* zwei = f.findChild<QToolButton*>(QStringLiteral("SpeedButton86"));
    auto* drei = f.findChild<QToolButton*>(QStringLiteral("SpeedButton87"));
    ASSERT_TRUE(zwei && drei);
    const struct {
        const char* gruppe;
        int thema;
    } gruppen[] = {{"Toolbutton161", 1300}, {"Toolbutton165", 1400}};
    for (const auto& g : gruppen) {
        SCOPED_TRACE(g.gruppe);
        knopf_klicken(g.gruppe);
        ASSERT_TRUE(zwei->isVisible());
        // Combination 2 holds the current attributes and is in use.
        pw.linienfarbe = 0x00102030;
        const QPointF mitte = QRectF(zwei->rect()).center();
        QMouseEvent rechts(QEvent::MouseButtonPress, mitte, zwei->mapToGlobal(mitte), Qt::RightButton,
                           Qt::RightButton, Qt::NoModifier);
        QApplication::sendEvent(zwei, &rechts);
        QMouseEvent los(QEvent::MouseButtonRelease, mitte, zwei->mapToGlobal(mitte), Qt::RightButton, Qt::NoButton,
                        Qt::NoModifier);
        QApplication::sendEvent(zwei, &los);
        ASSERT_EQ(pw.stiftkombinationen[2].farbe, TColor(0x00102030));
        ASSERT_TRUE(zwei->isChecked());
        pw.linienfarbe = 0x00405060;
        for (QToolButton* k : {zwei, drei}) {
            SCOPED_TRACE(k->objectName().toStdString());
            hilfe_an();
            themen.clear();
            const QStringList vorher = zustand();
            klicken(k);
            EXPECT_EQ(themen, std::vector<int>{g.thema});
            EXPECT_FALSE(f.hilfemodus_abfragen());
            EXPECT_EQ(pw.linienfarbe, TColor(0x00405060)) << "recalled in the help mode";
            EXPECT_TRUE(zwei->isChecked());
            EXPECT_FALSE(drei->isChecked());
            EXPECT_EQ(zustand().join(QLatin1Char(' ')), vorher.join(QLatin1Char(' ')));
        }
    }
}

} // namespace
