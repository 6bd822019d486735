#include "mainwindow/gruppenleiste.h"

#include <QAction>
#include <algorithm>
#include <memory>
#include <utility>

namespace fenster {

void TGruppenleiste::knoepfe_einsetzen()
{
    if (!offen_.isEmpty()) {
        const QList<QAction*> knoepfe = std::exchange(offen_, {});
        insertActions(actions().value(0), knoepfe);
        if (knopf_angelegt)
            for (QAction* a : knoepfe)
                if (QWidget* w = widgetForAction(a)) knopf_angelegt(a, w);
    }
    // A builder may ask for the bar again: it finds nothing left to build.
    for (const Tinhalt& i : std::exchange(inhalt_, {})) i.bauen(*panelleiste());
}

void TGruppenleiste::setVisible(bool sichtbar)
{
    if (sichtbar) knoepfe_einsetzen();
    QToolBar::setVisible(sichtbar);
    if (panel_) panel_->setVisible(sichtbar);
}

void TGruppenleiste::zeilenhoehe_setzen(int hoehe)
{
    zeilenhoehe_ = hoehe;
    setMinimumHeight(hoehe);
    updateGeometry();
}

QSize TGruppenleiste::sizeHint() const
{
    QSize s = QToolBar::sizeHint();
    if (zeilenhoehe_ > 0) s.setHeight(zeilenhoehe_);
    return s;
}

QSize TGruppenleiste::minimumSizeHint() const
{
    QSize s = QToolBar::minimumSizeHint();
    if (zeilenhoehe_ > 0) s.setHeight(zeilenhoehe_);
    return s;
}

namespace {

using Tinhalte = std::vector<TGruppenleiste::Tinhalt>;

// The height of a bar of the same kind as `g` holding one tool button and the
// stand-ins of the controls still to build.
int probehoehe(const TGruppenleiste& g, const QAction* knopf, const Tinhalte& inhalt)
{
    auto probe = std::make_unique<QToolBar>(g.parentWidget());
    probe->setMovable(g.isMovable());
    probe->setOrientation(g.orientation());
    probe->setIconSize(g.iconSize());
    probe->setToolButtonStyle(g.toolButtonStyle());
    if (knopf) probe->addAction(knopf->text());
    for (const TGruppenleiste::Tinhalt& i : inhalt)
        if (i.vertreter) {
            probe->addSeparator();
            probe->addWidget(i.vertreter());
        }
    return probe->sizeHint().height();
}

} // namespace

int gruppenleisten_hoehe(const std::vector<QToolBar*>& leisten)
{
    int hoehe = 0;
    const TGruppenleiste* offen = nullptr;
    for (QToolBar* l : leisten) {
        hoehe = std::max(hoehe, l->sizeHint().height());
        auto* g = dynamic_cast<const TGruppenleiste*>(l);
        if (!g) continue;
        if (!g->offen_.isEmpty() && !offen) offen = g;
        if (!g->inhalt_.empty() && !g->panel_) hoehe = std::max(hoehe, probehoehe(*g, nullptr, g->inhalt_));
    }
    // The tool buttons show one line of text each, so one button in a bar
    // of the same kind stands for all of them.
    if (offen) hoehe = std::max(hoehe, probehoehe(*offen, offen->offen_.front(), {}));
    return hoehe;
}

int panelleisten_hoehe(const std::vector<QToolBar*>& leisten)
{
    int hoehe = 0;
    for (QToolBar* l : leisten) {
        auto* g = dynamic_cast<const TGruppenleiste*>(l);
        if (!g || !g->panel_) continue;
        hoehe = std::max(hoehe, g->panel_->sizeHint().height());
        if (!g->inhalt_.empty()) hoehe = std::max(hoehe, probehoehe(*g, nullptr, g->inhalt_));
    }
    return hoehe;
}

} // namespace fenster
