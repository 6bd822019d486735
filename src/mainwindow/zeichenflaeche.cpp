/*
 * Implements the drawing surface and the rulers as thin widgets: painting comes from a picture,
 * and input goes on to callbacks that the owner may leave empty. The surface keeps its picture
 * between paint events, while a ruler draws a new one each time. On a resize the picture is
 * adapted first, then the callbacks run.
 */
#include "mainwindow/zeichenflaeche.h"

#include "layers_views_print/lineal.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

TZeichenflaeche::TZeichenflaeche(QWidget* eltern) : QWidget(eltern)
{
    // Qt no longer clears the background, so `paintEvent` has to cover the exposed region itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    // One pixel instead of a null image, since a painter cannot work on a null image.
    bild_ = QImage(1, 1, QImage::Format_RGB32);
    bild_.fill(Qt::white);
}

void TZeichenflaeche::bereich_zeigen(const QRect& r)
{
    if (r.isEmpty())
        update();
    else
        update(r);
}

void TZeichenflaeche::paintEvent(QPaintEvent* e)
{
    QPainter p(this);
    for (const QRect& r : e->region()) p.drawImage(r.topLeft(), bild_, r);
}

QImage& TZeichenflaeche::bild()
{
    bildgroesse_anpassen();
    return bild_;
}

void TZeichenflaeche::bildgroesse_anpassen()
{
    // A new picture under a redraw's canvas would free its pixels and painter.
    if (bild_belegt && bild_belegt()) return;
    const QSize s = size().expandedTo(QSize(1, 1));
    if (bild_.size() == s) return;
    // The old content stays at the top left: growing adds white, shrinking cuts off the right and
    // bottom.
    QImage neu(s, QImage::Format_RGB32);
    neu.fill(Qt::white);
    QPainter p(&neu);
    p.drawImage(0, 0, bild_);
    // Ended before the assignment, because copying an image that is still being painted makes a
    // deep copy.
    p.end();
    bild_ = neu;
}

void TZeichenflaeche::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    bildgroesse_anpassen();
    if (bei_groesse) bei_groesse();
    if (bei_zeigen) bei_zeigen();
}

void TZeichenflaeche::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    if (bei_zeigen) bei_zeigen();
}

void TZeichenflaeche::mousePressEvent(QMouseEvent* e)
{
    if (bei_maus_druck) bei_maus_druck(e);
}

// Qt sends a double-click instead of the second press: handled as a press.
void TZeichenflaeche::mouseDoubleClickEvent(QMouseEvent* e)
{
    if (bei_maus_druck) bei_maus_druck(e);
}

void TZeichenflaeche::mouseMoveEvent(QMouseEvent* e)
{
    if (bei_maus_bewegung) bei_maus_bewegung(e);
}

void TZeichenflaeche::mouseReleaseEvent(QMouseEvent* e)
{
    if (bei_maus_loslassen) bei_maus_loslassen(e);
}

void TZeichenflaeche::leaveEvent(QEvent* e)
{
    QWidget::leaveEvent(e);
    if (bei_verlassen) bei_verlassen();
}

void TZeichenflaeche::keyPressEvent(QKeyEvent* e)
{
    // A key that is not taken goes to the base class, which lets it travel on to the parent.
    if (bei_taste && bei_taste(e)) {
        e->accept();
        return;
    }
    QWidget::keyPressEvent(e);
}

bool TZeichenflaeche::event(QEvent* e)
{
    // Escape stays the window's: it ends the typing.
    if (e->type() == QEvent::ShortcutOverride && tasten_vorrang && tasten_vorrang(*static_cast<QKeyEvent*>(e)) &&
        static_cast<QKeyEvent*>(e)->key() != Qt::Key_Escape) {
        // Accepting the override makes Qt deliver the key as a normal press, which `keyPressEvent`
        // offers to `bei_taste`, instead of firing a shortcut.
        e->accept();
        return true;
    }
    return QWidget::event(e);
}

TLineal::TLineal(bool oben, QWidget* eltern) : QWidget(eltern), oben_(oben)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
}

void TLineal::paintEvent(QPaintEvent*)
{
    QImage bild(size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    bild.fill(Qt::white);
    const int versatz = nullpunkt_versatz ? nullpunkt_versatz() : 0;
    if (oben_)
        druck::lineal_oben_zeichnen(bild, versatz);
    else
        druck::lineal_links_zeichnen(bild, versatz);
    QPainter p(this);
    p.drawImage(0, 0, bild);
}

void TLineal::mouseMoveEvent(QMouseEvent*)
{
    if (bei_maus) bei_maus();
}
