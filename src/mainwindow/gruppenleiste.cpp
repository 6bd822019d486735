#include "mainwindow/gruppenleiste.h"

#include <QAction>
#include <algorithm>
#include <memory>
#include <utility>

namespace fenster {

void TGruppenleiste::knoepfe_einsetzen()
{
    if (offen_.isEmpty()) return;
    const QList<QAction*> knoepfe = std::exchange(offen_, {});
    insertActions(actions().value(0), knoepfe);
    if (knopf_angelegt)
        for (QAction* a : knoepfe)
            if (QWidget* w = widgetForAction(a)) knopf_angelegt(a, w);
}

void TGruppenleiste::setVisible(bool sichtbar)
{
    if (sichtbar) knoepfe_einsetzen();
    QToolBar::setVisible(sichtbar);
}

int gruppenleisten_hoehe(const std::vector<QToolBar*>& leisten)
{
    int hoehe = 0;
    const TGruppenleiste* offen = nullptr;
    for (QToolBar* l : leisten) {
        hoehe = std::max(hoehe, l->sizeHint().height());
        if (auto* g = dynamic_cast<const TGruppenleiste*>(l); g && !g->offen_.isEmpty() && !offen) offen = g;
    }
    if (offen) {
        // The tool buttons show one line of text each, so one button in a bar
        // of the same kind stands for all of them.
        auto probe = std::make_unique<QToolBar>(offen->parentWidget());
        probe->setMovable(offen->isMovable());
        probe->setOrientation(offen->orientation());
        probe->setIconSize(offen->iconSize());
        probe->setToolButtonStyle(offen->toolButtonStyle());
        probe->addAction(offen->offen_.front()->text());
        hoehe = std::max(hoehe, probe->sizeHint().height());
    }
    return hoehe;
}

} // namespace fenster
