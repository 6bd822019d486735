#pragma once
// A small coloured panel that reports left and right mouse presses: the
// colour swatches, the 90 palette cells and the help-line colour panel.

#include <QFrame>

#include "platform/farbe.h"

namespace fenster {

class TFarbfeld : public QFrame {
    Q_OBJECT
public:
    explicit TFarbfeld(const QString& name, QWidget* eltern = nullptr);

    TColor farbe() const { return farbe_; }
    // panelfarbe_setzen: the colour shown.
    void setFarbe(TColor c);

signals:
    // Any button went down on the panel (MouseDown).
    void gedrueckt(Qt::MouseButton knopf, Qt::KeyboardModifiers umschalt);
    // The left button was released over the panel (Click).
    void geklickt();

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    TColor farbe_ = 0;
};

} // namespace fenster
