#include "mainwindow/menuespalten.h"

#include <QAction>
#include <QActionEvent>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QWidgetAction>

#include <algorithm>

namespace fenster {

TMenuespalten* TMenuespalten::einsetzen(QMenu* menue, const QList<QAction*>& eintraege, const QString& name)
{
    auto* spalten = new TMenuespalten(menue, eintraege);
    auto* a = new QWidgetAction(menue);
    a->setObjectName(name);
    a->setDefaultWidget(spalten);
    spalten->aktion_ = a;
    menue->addAction(a);
    // Filled while the menu is closed; laid out when it opens, nothing chosen yet.
    QObject::connect(menue, &QMenu::aboutToShow, spalten, [spalten] {
        spalten->gewaehlt_ = -1;
        spalten->anordnen();
    });
    // Reached by the keys (the menu makes its one action current): the keys
    // go on to the entries.
    QObject::connect(menue, &QMenu::hovered, spalten, [spalten](QAction* h) {
        if (h == spalten->aktion_ && !spalten->hasFocus()) spalten->setFocus(Qt::TabFocusReason);
    });
    for (QAction* e : eintraege)
        QObject::connect(e, &QAction::changed, spalten, [spalten] {
            if (spalten->isVisible())
                spalten->anordnen();
            else
                spalten->sichtbarkeit_abgleichen();
        });
    spalten->anordnen();
    return spalten;
}

TMenuespalten::TMenuespalten(QMenu* menue, const QList<QAction*>& eintraege)
    : menue_(menue), eintraege_(eintraege), rechtecke_(eintraege.size())
{
    // The entries are the widget's actions too: what asks a menu entry for
    // its entries (the command enabling) finds them.
    addActions(eintraege);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_Hover);
}

QStyleOptionMenuItem TMenuespalten::option(int i) const
{
    const QAction* a = eintraege_[i];
    QStyleOptionMenuItem o;
    o.initFrom(this);
    o.state = QStyle::State_None;
    o.palette = palette();
    if (a->isEnabled()) {
        o.state |= QStyle::State_Enabled;
        o.palette.setCurrentColorGroup(QPalette::Active);
    } else {
        o.palette.setCurrentColorGroup(QPalette::Disabled);
    }
    if (i == gewaehlt_ && a->isEnabled()) o.state |= QStyle::State_Selected;
    o.menuItemType = QStyleOptionMenuItem::Normal;
    o.checkType = a->isCheckable() ? QStyleOptionMenuItem::NonExclusive : QStyleOptionMenuItem::NotCheckable;
    o.checked = a->isChecked();
    o.menuHasCheckableItems = true;
    o.text = a->text();
    o.maxIconWidth = 0;
    o.reservedShortcutWidth = 0;
    o.font = font();
    o.fontMetrics = fontMetrics();
    o.menuRect = rect();
    o.rect = rechtecke_[i];
    return o;
}

void TMenuespalten::anordnen()
{
    const int n = int(eintraege_.size());
    // Sizes first: every column is as wide as the widest entry, as in a menu.
    QList<QSize> groessen(n);
    int breite = 0;
    for (int i = 0; i < n; ++i) {
        if (!eintraege_[i]->isVisible()) continue;
        QStyleOptionMenuItem o = option(i);
        const QRect text = fontMetrics().boundingRect(QRect(), Qt::TextSingleLine | Qt::TextShowMnemonic, o.text);
        groessen[i] = style()->sizeFromContents(QStyle::CT_MenuItem, &o, QSize(text.width(), fontMetrics().height()), this);
        breite = std::max(breite, groessen[i].width());
    }
    // The 33rd entry starts the next column; a column with nothing shown takes no room.
    int x = 0, hoehe = 0, spalte = -1, y = 0;
    for (int i = 0; i < n; ++i) {
        rechtecke_[i] = QRect();
        if (groessen[i].isEmpty()) continue;
        if (i / zeilen_je_spalte != spalte) {
            if (spalte >= 0) x += breite;
            spalte = i / zeilen_je_spalte;
            y = 0;
        }
        rechtecke_[i] = QRect(x, y, breite, groessen[i].height());
        y += groessen[i].height();
        hoehe = std::max(hoehe, y);
    }
    groesse_ = spalte >= 0 ? QSize(x + breite, hoehe) : QSize();
    if (gewaehlt_ >= 0 && rechtecke_[gewaehlt_].isNull()) gewaehlt_ = -1;
    updateGeometry();
    if (aktion_) {
        // The menu shows the widget only while it has an entry to show, and
        // measures it anew.
        sichtbarkeit_abgleichen();
        QActionEvent geaendert(QEvent::ActionChanged, aktion_);
        QApplication::sendEvent(menue_, &geaendert);
    }
    update();
}

QSize TMenuespalten::sizeHint() const { return groesse_; }

void TMenuespalten::sichtbarkeit_abgleichen()
{
    const bool etwas = std::any_of(eintraege_.cbegin(), eintraege_.cend(), [](const QAction* a) { return a->isVisible(); });
    if (aktion_ && aktion_->isVisible() != etwas) aktion_->setVisible(etwas);
}

QRect TMenuespalten::eintragsrechteck(QAction* a) const
{
    const qsizetype i = eintraege_.indexOf(a);
    return i >= 0 ? rechtecke_[i] : QRect();
}

int TMenuespalten::eintrag_bei(QPoint p) const
{
    for (int i = 0; i < int(rechtecke_.size()); ++i)
        if (rechtecke_[i].contains(p)) return i;
    return -1;
}

void TMenuespalten::waehlen(int i)
{
    if (i == gewaehlt_) return;
    gewaehlt_ = i;
    update();
}

void TMenuespalten::ausloesen(int i)
{
    if (i < 0 || i >= int(eintraege_.size()) || rechtecke_[i].isNull()) return;
    QAction* a = eintraege_[i];
    if (!a->isEnabled()) return;
    // The menus close before the command runs, as after any menu entry.
    for (int k = 0; k < 8; ++k) {
        QWidget* offen = QApplication::activePopupWidget();
        if (!offen) break;
        offen->close();
    }
    gewaehlt_ = -1;
    a->trigger();
}

void TMenuespalten::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    for (int i = 0; i < int(eintraege_.size()); ++i) {
        if (rechtecke_[i].isNull()) continue;
        const QStyleOptionMenuItem o = option(i);
        style()->drawControl(QStyle::CE_MenuItem, &o, &p, this);
    }
}

void TMenuespalten::mouseMoveEvent(QMouseEvent* e) { waehlen(eintrag_bei(e->position().toPoint())); }

void TMenuespalten::mousePressEvent(QMouseEvent* e) { e->accept(); }

void TMenuespalten::mouseReleaseEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton && e->button() != Qt::RightButton) return;
    e->accept();
    ausloesen(eintrag_bei(e->position().toPoint()));
}

void TMenuespalten::leaveEvent(QEvent*) { waehlen(-1); }

void TMenuespalten::focusInEvent(QFocusEvent* e)
{
    QWidget::focusInEvent(e);
    // Reached by the keys: the current entry, else the first shown.
    if (gewaehlt_ >= 0) return;
    int erster = -1;
    for (int i = 0; i < int(eintraege_.size()); ++i) {
        if (rechtecke_[i].isNull()) continue;
        if (erster < 0) erster = i;
        if (eintraege_[i]->isChecked()) return waehlen(i);
    }
    waehlen(erster);
}

void TMenuespalten::keyPressEvent(QKeyEvent* e)
{
    QList<int> gezeigt;
    for (int i = 0; i < int(eintraege_.size()); ++i)
        if (!rechtecke_[i].isNull()) gezeigt.append(i);
    if (gezeigt.isEmpty()) return e->ignore();
    const qsizetype stelle = gezeigt.indexOf(gewaehlt_);
    switch (e->key()) {
    case Qt::Key_Down: waehlen(gezeigt[stelle < 0 ? 0 : (stelle + 1) % gezeigt.size()]); break;
    case Qt::Key_Up: waehlen(gezeigt[stelle <= 0 ? gezeigt.size() - 1 : stelle - 1]); break;
    case Qt::Key_Left:
    case Qt::Key_Right: {
        // The entry of the neighbouring column nearest to this row; with no
        // such column the menu takes the key (closes or moves on).
        if (stelle < 0) return e->ignore();
        const QRect hier = rechtecke_[gewaehlt_];
        const bool rechts = e->key() == Qt::Key_Right;
        int spalte = -1; // left edge of the neighbouring column
        for (int i : gezeigt) {
            const int x = rechtecke_[i].left();
            if (rechts ? x > hier.left() && (spalte < 0 || x < spalte) : x < hier.left() && (spalte < 0 || x > spalte))
                spalte = x;
        }
        if (spalte < 0) return e->ignore();
        int bester = -1;
        for (int i : gezeigt)
            if (rechtecke_[i].left() == spalte &&
                (bester < 0 || std::abs(rechtecke_[i].top() - hier.top()) < std::abs(rechtecke_[bester].top() - hier.top())))
                bester = i;
        waehlen(bester);
        break;
    }
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space: ausloesen(gewaehlt_); break;
    default: return e->ignore();
    }
    e->accept();
}

} // namespace fenster
