#include "mainwindow/panel_einbau.h"

#include "mainwindow/fenster.h"
#include "mainwindow/gruppenleiste.h"
#include "mainwindow/optionsflaeche.h"
#include "forms/panel_anschluesse.h"
#include "mainwindow/panel_attribute.h"
#include "forms/panel_farbfeld.h"
#include "mainwindow/panel_farbpalette.h"
#include "mainwindow/panel_fuellungen.h"
#include "mainwindow/panel_stiftkombinationen.h"
#include "forms/panel_verlauf.h"
#include "mainwindow/panel_werkzeugoptionen.h"
#include "tools/werkzeugpalette.h"
#include "files/dateiwerte.h"
#include "files/flaechenvorgaben.h"
#include "model/funktionen.h"
#include "model/programmwerte.h"
#include "platform/zustand.h"

#include <QAction>
#include <QComboBox>
#include <QIcon>
#include <QLayout>
#include <QListWidget>
#include <QScrollArea>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTimer>
#include <QToolButton>
#include <QToolBar>
#include <algorithm>
#include <tuple>
#include <utility>
#include <vector>

namespace fenster {

using model::pw;

namespace {

struct Tzustand {
    Tpanels panels;
};
Tzustand zustand;
DRALMIN_ZUSTAND_REGISTRIEREN(zustand);

// The group buttons of the tool palette in the order the colour offer asks them.
const char* const gruppenknoepfe[] = {"Toolbutton158", "Toolbutton23",  "Toolbutton159", "Toolbutton160",
                                      "Toolbutton161", "SpeedButton59", "Toolbutton163", "Toolbutton165",
                                      "Toolbutton166", "Toolbutton164", "Toolbutton35",  "Toolbutton162",
                                      "Toolbutton167", "Toolbutton76"};

// Whether any entry of a list shows a picture; entries without one hold no
// decoration at all, which is cheaper to ask than the picture itself.
int erstes_bild(const QComboBox& b)
{
    const QAbstractItemModel* m = b.model();
    for (int i = 0; i < b.count(); ++i)
        if (m->index(i, b.modelColumn(), b.rootModelIndex()).data(Qt::DecorationRole).isValid() &&
            !b.itemIcon(i).isNull())
            return i;
    return -1;
}

// How tall a list is: that depends on its font, frame and pictures, not on
// its entries, so a list of one entry stands in for it. Measuring every entry
// of the attribute row's lists would cost the start dearly, and a list
// measures them again when it is first shown. Lists alike share one stand-in.
class Tlistenhoehen {
public:
    int hoehe(const QComboBox& b)
    {
        const int bild = erstes_bild(b);
        const auto art = std::make_tuple(b.font(), b.style(), b.iconSize().width(), b.iconSize().height(), bild >= 0,
                                         b.isEditable(), b.hasFrame(), int(b.sizeAdjustPolicy()),
                                         b.minimumContentsLength());
        for (const auto& [a, h] : bekannt_)
            if (a == art) return h;
        Tprobeliste probe(b.isEditable());
        probe.setFont(b.font());
        if (b.style() != probe.style()) probe.setStyle(b.style());
        // Setting the size builds the list's popup: only when it differs.
        if (b.iconSize() != probe.iconSize()) probe.setIconSize(b.iconSize());
        probe.setFrame(b.hasFrame());
        probe.setSizeAdjustPolicy(b.sizeAdjustPolicy());
        probe.setMinimumContentsLength(b.minimumContentsLength());
        probe.addItem(bild < 0 ? QIcon() : b.itemIcon(bild), QString());
        bekannt_.emplace_back(art, probe.sizeHint().height());
        return bekannt_.back().second;
    }

private:
    using Tart = std::tuple<QFont, const QStyle*, int, int, bool, bool, bool, int, int>;
    std::vector<std::pair<Tart, int>> bekannt_;
};

// While the option rows are measured, the lists deeper inside them sit out
// behind a stand-in of their height: a list not shown yet measures its
// entries again when it first shows, so measuring them now is wasted work.
// The stand-in takes the list's place in its layout (stretch, alignment,
// cell) and goes again when this ends.
class Tlistenvertretung {
public:
    Tlistenvertretung(QWidget& f, Tlistenhoehen& listen)
    {
        for (QComboBox* b : f.findChildren<QComboBox*>()) {
            if (b->count() < 2 || b->isVisible() || b->sizeAdjustPolicy() != QComboBox::AdjustToContentsOnFirstShow)
                continue;
            QWidget* eltern = b->parentWidget();
            if (!eltern || !eltern->layout()) continue;
            auto* vertreter = new QWidget(eltern);
            vertreter->setSizePolicy(b->sizePolicy());
            vertreter->setFixedHeight(std::clamp(listen.hoehe(*b), b->minimumHeight(), b->maximumHeight()));
            if (QLayoutItem* alt = eltern->layout()->replaceWidget(b, vertreter)) {
                delete alt;
                vertreten_.emplace_back(b, vertreter);
            } else {
                delete vertreter;
            }
        }
    }
    ~Tlistenvertretung()
    {
        for (auto [b, vertreter] : vertreten_) {
            delete b->parentWidget()->layout()->replaceWidget(vertreter, b);
            delete vertreter;
            // The layouts above remember sizes measured with the stand-in.
            for (QWidget* w = b->parentWidget(); w && !w->isWindow(); w = w->parentWidget()) w->updateGeometry();
        }
    }
    Tlistenvertretung(const Tlistenvertretung&) = delete;
    Tlistenvertretung& operator=(const Tlistenvertretung&) = delete;

private:
    std::vector<std::pair<QComboBox*, QWidget*>> vertreten_;
};

// The tallest of a row's controls, shown or hidden.
int hoechstes_element(const QWidget* zeile, Tlistenhoehen& listen)
{
    int h = 0;
    for (const QWidget* w : zeile->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (w->isWindow()) continue;
        const auto* liste = qobject_cast<const QComboBox*>(w);
        h = std::max(h, liste ? listen.hoehe(*liste) : w->sizeHint().height());
    }
    return h;
}

// How tall a bar is with each of its controls shown, hidden ones too.
int leistenhoehe(const QToolBar& l)
{
    const QStyle* s = l.style();
    const int rand = 2 * (s->pixelMetric(QStyle::PM_ToolBarFrameWidth, nullptr, &l) +
                          s->pixelMetric(QStyle::PM_ToolBarItemMargin, nullptr, &l));
    int h = l.sizeHint().height();
    for (QAction* a : l.actions())
        if (const QWidget* w = l.widgetForAction(a))
            h = std::max(h, std::min(w->sizeHint().height(), w->maximumHeight()) + rand);
    return h;
}

// The option lines above the drawing keep one height whichever tool shows
// its controls there, so that the drawing and the palette never move under
// the mouse: the attribute and tool option rows are as tall as their
// tallest control, the group bars share the height of the tallest bar, and
// every line of the option area is as tall as its tallest unit. Likewise the
// left column keeps the width of the pen combinations, which only two groups
// show.
void optionszeilen_festlegen(QWidget& f)
{
    auto& p = zustand.panels;
    if (auto* rollen = f.findChild<QWidget*>(QStringLiteral("PageScroller4")))
        rollen->setMinimumWidth(p.stiftkombinationen->sizeHint().width());
    Tlistenhoehen listen;
    const Tlistenvertretung vertretung(f, listen);
    for (QWidget* zeile : std::initializer_list<QWidget*>{p.attribute, p.optionen})
        zeile->setFixedHeight(hoechstes_element(zeile, listen));
    std::vector<QToolBar*> gruppenleisten;
    for (const auto& g : tools::werkzeuggruppen())
        if (auto* l = f.findChild<QToolBar*>(QString::fromLatin1(g.leiste))) gruppenleisten.push_back(l);
    const int gruppenhoehe = gruppenleisten_hoehe(gruppenleisten);
    for (QToolBar* l : gruppenleisten)
        if (auto* g = dynamic_cast<TGruppenleiste*>(l))
            g->zeilenhoehe_setzen(gruppenhoehe);
        else
            l->setFixedHeight(gruppenhoehe);
    int zeilenhoehe = panelleisten_hoehe(gruppenleisten);
    for (const char* name : {"Optionsleiste", "Werkzeugoptionsleiste", "Architekturoptionen", "Architekturoptionen2",
                             "Architekturoptionen3"})
        if (const auto* l = f.findChild<QToolBar*>(QLatin1String(name))) zeilenhoehe = std::max(zeilenhoehe, leistenhoehe(*l));
    if (auto* flaeche = f.findChild<TOptionsflaeche*>()) flaeche->zeilenhoehe_setzen(zeilenhoehe);
    // The tool options stand back while the architecture options show.
    auto* optionen = f.findChild<QToolBar*>(QStringLiteral("Werkzeugoptionsleiste"));
    auto* architektur = f.findChild<QToolBar*>(QStringLiteral("Architekturoptionen"));
    if (!optionen || !architektur) return;
    optionen->setVisible(architektur->isHidden());
    QObject::connect(architektur, &QToolBar::visibilityChanged, optionen,
                     [optionen](bool sichtbar) { optionen->setVisible(!sichtbar); });
}

// What a group switch shows besides its bar: its colours, the hatch and
// texture lists its fill asks for, and the pen combinations of the two
// groups that draw lines.
void gruppe_zeigen(const QString& gruppe, QAction* favoriten)
{
    auto& p = zustand.panels;
    if (!p.attribute) return;
    if (gruppe != QLatin1String("Toolbutton162")) p.attribute->farben_zeigen();
    p.attribute->gruppe_zeigen(gruppe);
    bool schraffuren = false, texturen = false;
    if (gruppe == QLatin1String("Toolbutton163")) {
        const int fuellung = p.optionen->ComboBox1->currentIndex();
        schraffuren = fuellung == 1;
        texturen = fuellung == 2;
    } else if (gruppe == QLatin1String("Toolbutton76")) {
        // Only hatched walls ask for the list, and walls are hatched only while
        // a hatch exists; the bar shows "gefüllt" otherwise.
        const int n = tools::palettenwerte.letzte_architekturfunktion;
        const bool waende = n == model::fnr::wand || n == model::fnr::wandzug;
        schraffuren = waende && files::dateiwerte.wand_schraffiert != 0 && !files::schraffurnamen().isEmpty();
    } else if (gruppe == QLatin1String("Toolbutton164") || gruppe == QLatin1String("Toolbutton35")) {
        // Gradients and pictures close only the texture list.
        schraffuren = schraffurliste_gezeigt();
    }
    panelanschluesse().seitenpanels_zeigen(schraffuren, texturen);
    const bool linien = gruppe == QLatin1String("Toolbutton161"), konstruktion = gruppe == QLatin1String("Toolbutton165");
    if (linien || konstruktion)
        for (QToolButton* k : p.stiftkombinationen->knoepfe)
            if (k) k->setProperty("hilfekontext", linien ? 1300 : 1400);
    favoriten->setVisible(linien || konstruktion);
}

} // namespace

Tpanels& panels() { return zustand.panels; }

void Tprobeliste::initStyleOption(QStyleOptionComboBox* option) const
{
    QComboBox::initStyleOption(option);
    option->editable = editierbar_;
}

void panels_anlegen(TFenster& f)
{
    auto& p = zustand.panels;
    auto* flaeche = f.findChild<TOptionsflaeche*>();
    auto* oben = new QToolBar(QStringLiteral("Optionen"), flaeche);
    oben->setObjectName(QStringLiteral("Optionsleiste"));
    oben->setMovable(false);
    flaeche->einheit_hinzufuegen(oben);
    p.attribute = new TAttributleiste;
    p.optionen = new TWerkzeugoptionen(p.attribute);
    oben->addWidget(p.attribute);
    // The tool's options start a line of their own where one is left, so
    // that they stay in their place when the attribute row changes.
    auto* optionen = new QToolBar(QStringLiteral("Werkzeugoptionen"), flaeche);
    optionen->setObjectName(QStringLiteral("Werkzeugoptionsleiste"));
    optionen->setMovable(false);
    flaeche->einheit_hinzufuegen(optionen, true);
    optionen->addWidget(p.optionen);
    // The gradient group's colour model and preview; the pointer bar takes
    // the transparency for filled selections (shown by the selection states).
    // In this row it would change the row's height with every selection.
    auto* verlauf = new TVerlaufpanel;
    QAction* verlaufsleiste = optionen->addWidget(verlauf);
    verlaufsleiste->setVisible(false);
    if (auto* zeiger = dynamic_cast<TGruppenleiste*>(f.findChild<QToolBar*>(QStringLiteral("pfeilpanel"))))
        zeiger->inhalt_vormerken(
            [p = verlauf->Pfeiltransparenzpanel](QToolBar& t) { t.addWidget(p)->setVisible(false); }, nullptr);
    panelanschluesse().verlaufsvorschau = [verlauf] { verlauf->verlaufberechnen(); };

    auto* links = new QToolBar(QStringLiteral("Farben"), &f);
    links->setObjectName(QStringLiteral("Hauptmenue"));
    links->setMovable(false);
    f.addToolBar(Qt::LeftToolBarArea, links);
    p.palette = new TFarbpalette(p.attribute);
    auto* rollen = new QScrollArea;
    rollen->setObjectName(QStringLiteral("PageScroller4"));
    rollen->setWidget(p.palette);
    rollen->setWidgetResizable(false);
    rollen->setMinimumHeight(200);
    links->addWidget(rollen);
    p.stiftkombinationen = new TStiftkombinationsleiste(p.attribute);
    QAction* favoriten = links->addWidget(p.stiftkombinationen);
    fuellungslisten_anlegen(f);
    tools::palettenanschluesse().gruppenpanels_zeigen = [favoriten, verlaufsleiste](const QString& gruppe) {
        gruppe_zeigen(gruppe, favoriten);
        verlaufsleiste->setVisible(gruppe == QLatin1String("Toolbutton164"));
    };

    auto& a = panelanschluesse();
    a.aktive_gruppe = [&f] {
        for (const char* g : gruppenknoepfe)
            if (QAction* k = f.aktion(QString::fromLatin1(g)); k && k->isChecked()) return QString::fromLatin1(g);
        return QString();
    };
    a.anzeigeschalter_klick = [&f](const QString& knopf) {
        if (QAction* k = f.aktion(knopf)) k->trigger();
    };
    if (QTimer* t = f.timer(QStringLiteral("Timer6")))
        QObject::connect(t, &QTimer::timeout, p.palette, [] {
            if (auto* pal = zustand.panels.palette) pal->refreshpalette();
        });
}

void panels_nach_start()
{
    auto& p = zustand.panels;
    if (!p.attribute) return;
    p.stiftkombinationen->stiftmakrosladen();
    optionszeilen_festlegen(*p.attribute->window());
    panels_auffrischen();
}

void panels_auffrischen()
{
    auto& p = zustand.panels;
    if (!p.attribute) return;
    p.attribute->farben_zeigen();
    p.attribute->hlfarbenpanel->setFarbe(pw.hilfslinienfarbe);
    p.attribute->hilfslinienstile_zeichnen();
    // The settings read after the boxes were filled may name another pen.
    p.attribute->stifte_zeigen();
    p.palette->zellen_faerben();
}

} // namespace fenster
