/*
 * Lets a widget take drops through an event filter, without a subclass of its own. While a drag
 * enters or moves, annehmen judges its data; at the drop, ablegen gets data and position and does
 * the work. What either refuses goes on to the base filter, which returns false and so passes it
 * along.
 */
#include "mainwindow/ablagefilter.h"

#include <QDropEvent>
#include <QMimeData>

namespace fenster {

namespace {

class Tablagefilter : public QObject {
public:
    Tablagefilter(QObject* eltern, std::function<bool(const QMimeData*)> annehmen,
                  std::function<bool(const QMimeData*, QPoint)> ablegen)
        : QObject(eltern), annehmen_(std::move(annehmen)), ablegen_(std::move(ablegen))
    {
    }

protected:
    bool eventFilter(QObject* ziel, QEvent* e) override
    {
        switch (e->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            // QDragEnterEvent derives from QDragMoveEvent, so one cast serves both.
            auto* d = static_cast<QDragMoveEvent*>(e);
            if (!annehmen_(d->mimeData())) return QObject::eventFilter(ziel, e);
            // accept() keeps the action set here, so the drag's source is told of a copy and not
            // of a move.
            d->setDropAction(Qt::CopyAction);
            d->accept();
            return true;
        }
        case QEvent::Drop: {
            auto* d = static_cast<QDropEvent*>(e);
            if (!ablegen_(d->mimeData(), d->position().toPoint())) return QObject::eventFilter(ziel, e);
            d->setDropAction(Qt::CopyAction);
            d->accept();
            return true;
        }
        default:
            return QObject::eventFilter(ziel, e);
        }
    }

private:
    std::function<bool(const QMimeData*)> annehmen_;
    std::function<bool(const QMimeData*, QPoint)> ablegen_;
};

} // namespace

void ablage_einrichten(QObject* ziel, std::function<bool(const QMimeData*)> annehmen,
                       std::function<bool(const QMimeData*, QPoint)> ablegen)
{
    // Being a child of ziel, the filter is deleted with it.
    ziel->installEventFilter(new Tablagefilter(ziel, std::move(annehmen), std::move(ablegen)));
}

} // namespace fenster
