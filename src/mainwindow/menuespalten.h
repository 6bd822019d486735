#pragma once
// The entries of the layer, sub-layer and sheet menus in columns of 32: the
// 33rd entry starts a second column beside the first, so that a drawing of
// many layers keeps every entry on the screen. A Qt menu breaks its columns
// only where the screen ends; this widget stands in the menu for the
// entries, which stay actions of the menu (found by name, triggered,
// checked, shown and hidden as before) and are drawn as the style draws
// menu items.

#include <QList>
#include <QRect>
#include <QStyleOptionMenuItem>
#include <QWidget>

class QAction;
class QMenu;
class QWidgetAction;

namespace fenster {

class TMenuespalten : public QWidget {
    Q_OBJECT
public:
    static constexpr int zeilen_je_spalte = 32;
    // Puts `eintraege` (actions of `menue`, not added to it) into `menue`
    // through one widget action named `name`.
    static TMenuespalten* einsetzen(QMenu* menue, const QList<QAction*>& eintraege, const QString& name);
    const QList<QAction*>& eintraege() const { return eintraege_; }
    // Where an entry shows, in this widget; empty while it is hidden.
    Q_INVOKABLE QRect eintragsrechteck(QAction* a) const;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;

private:
    TMenuespalten(QMenu* menue, const QList<QAction*>& eintraege);
    // Places the shown entries and tells the menu the new size.
    void anordnen();
    // The widget's action is shown while an entry is.
    void sichtbarkeit_abgleichen();
    QStyleOptionMenuItem option(int i) const;
    int eintrag_bei(QPoint p) const;
    void waehlen(int i);
    void ausloesen(int i);

    QMenu* menue_;
    QWidgetAction* aktion_ = nullptr;
    QList<QAction*> eintraege_;
    QList<QRect> rechtecke_; // per entry; empty while hidden
    QSize groesse_;
    int gewaehlt_ = -1;
};

} // namespace fenster
