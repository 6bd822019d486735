#include "mainwindow/gruppenleiste.h"

#include <QAction>
#include <QActionEvent>
#include <QFontMetrics>
#include <QLayout>
#include <QToolButton>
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
        beschriftungen_anpassen();
    }
    // A builder may ask for the bar again: it finds nothing left to build.
    for (const Tinhalt& i : std::exchange(inhalt_, {})) i.bauen(*panelleiste());
}

void TGruppenleiste::setVisible(bool sichtbar)
{
    if (sichtbar) knoepfe_einsetzen();
    QToolBar::setVisible(sichtbar);
    if (panel_) panel_->setVisible(sichtbar);
    for (QToolBar* l : nebenleisten_) l->setVisible(sichtbar);
}

void TGruppenleiste::resizeEvent(QResizeEvent* e)
{
    QToolBar::resizeEvent(e);
    beschriftungen_anpassen();
}

void TGruppenleiste::actionEvent(QActionEvent* e)
{
    QToolBar::actionEvent(e);
    // A button added, shown or hidden changes what the bar must hold.
    beschriftungen_anpassen();
}

void TGruppenleiste::beschriftungen_anpassen()
{
    if (beschriftung_laeuft_ || !offen_.isEmpty() || width() <= 0) return;
    beschriftung_laeuft_ = true;
    struct Tknopf {
        QAction* aktion;
        QFontMetrics fm;
        QString lang, kurz, text;
        int ersparnis = 0;
    };
    std::vector<Tknopf> knoepfe;
    // The bar's width with every caption long, and what is not caption.
    int breite = layout()->sizeHint().width();
    for (QAction* a : actions()) {
        const QWidget* w = widgetForAction(a);
        if (!w || !a->isVisible() || qobject_cast<const QToolButton*>(w) == nullptr) continue;
        Tknopf k{a, w->fontMetrics(), a->text(), a->property("kurztext").toString(), a->text()};
        breite += k.fm.horizontalAdvance(k.lang) - k.fm.horizontalAdvance(a->iconText());
        if (!k.kurz.isEmpty() && k.kurz != k.lang)
            k.ersparnis = k.fm.horizontalAdvance(k.lang) - k.fm.horizontalAdvance(k.kurz);
        knoepfe.push_back(std::move(k));
    }
    // Too narrow for the names: every button of the bar takes its short
    // caption (a bar of names mixed with short captions reads unevenly).
    if (breite > width())
        for (Tknopf& k : knoepfe)
            if (k.ersparnis > 0) {
                breite -= k.ersparnis;
                k.text = k.kurz;
            }
    // Still too narrow (a window narrower than the short captions, or
    // buttons without one): the longest captions are cut to one width.
    if (breite > width()) {
        int texte = 0;
        for (const Tknopf& k : knoepfe) texte += k.fm.horizontalAdvance(k.text);
        const int rest = breite - texte;  // frames, margins, other controls
        int hoechstens = 0;
        for (const Tknopf& k : knoepfe) hoechstens = std::max(hoechstens, k.fm.horizontalAdvance(k.text));
        auto summe = [&](int grenze) {
            int s = rest;
            for (const Tknopf& k : knoepfe) s += std::min(grenze, k.fm.horizontalAdvance(k.text));
            return s;
        };
        constexpr int mindestens = 24;
        while (hoechstens > mindestens && summe(hoechstens) > width()) --hoechstens;
        for (Tknopf& k : knoepfe)
            if (k.fm.horizontalAdvance(k.text) > hoechstens) k.text = k.fm.elidedText(k.text, Qt::ElideRight, hoechstens);
    }
    for (const Tknopf& k : knoepfe)
        if (k.aktion->iconText() != k.text) k.aktion->setIconText(k.text);
    beschriftung_laeuft_ = false;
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
