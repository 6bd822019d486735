/*
 * A sunken colour swatch that shows its colour through the palette's window role, signals a press
 * of any button at once, and a click only when the left button is released inside it.
 */
#include "mainwindow/panel_farbfeld.h"

#include <QMouseEvent>

namespace fenster {

TFarbfeld::TFarbfeld(const QString& name, QWidget* eltern) : QFrame(eltern)
{
    setObjectName(name);
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Sunken);
    setAutoFillBackground(true);
    setFarbe(0);
}

void TFarbfeld::setFarbe(TColor c)
{
    // Drops the top byte: 0x02123456 is kept as 0x00123456.
    farbe_ = c & 0x00FFFFFF;
    QPalette p = palette();
    p.setColor(QPalette::Window, platform::nach_qcolor(farbe_));
    setPalette(p);
    update();
}

void TFarbfeld::mousePressEvent(QMouseEvent* e)
{
    emit gedrueckt(e->button(), e->modifiers());
}

void TFarbfeld::mouseReleaseEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) emit geklickt();
}

} // namespace fenster
