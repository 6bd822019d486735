#include "forms/panel_farbfeld.h"

#include <QMouseEvent>
#include <QPainter>

namespace fenster {

TFarbfeld::TFarbfeld(const QString& name, QWidget* eltern) : QFrame(eltern)
{
    setObjectName(name);
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Sunken);
    setFarbe(0);
}

void TFarbfeld::setFarbe(TColor c)
{
    farbe_ = c & 0x00FFFFFF;
    update();
}

// Painted here rather than through the palette: inside a tool bar the style
// fills with the button colour whatever the background role says.
void TFarbfeld::paintEvent(QPaintEvent* e)
{
    {
        QPainter maler(this);
        maler.fillRect(contentsRect(), platform::nach_qcolor(farbe_));
    }
    QFrame::paintEvent(e);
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
