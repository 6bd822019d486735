#pragma once
// Fixture for drags in the running window: the left button stays held on the
// moves between press and release, and the keys of `tasten` go with every
// mouse event.

#include "fenster_test.h"

#include <QApplication>
#include <QCursor>
#include <QMouseEvent>
#include <QPoint>

class Maustest : public Fenstertest {
protected:
    void maus(QEvent::Type typ, int x, int y)
    {
        TZeichenflaeche* z = fenster->Zeichenflaeche();
        const QPointF lokal(x, y);
        const QPointF global = z->mapToGlobal(lokal);
        QCursor::setPos(global.toPoint());
        const bool bewegung = typ == QEvent::MouseMove;
        const Qt::MouseButtons gehalten =
            typ == QEvent::MouseButtonPress || (bewegung && gedrueckt) ? Qt::MouseButtons(Qt::LeftButton)
                                                                        : Qt::NoButton;
        QMouseEvent e(typ, lokal, global, bewegung ? Qt::NoButton : Qt::LeftButton, gehalten, tasten);
        if (typ == QEvent::MouseButtonPress) gedrueckt = true;
        if (typ == QEvent::MouseButtonRelease) gedrueckt = false;
        QApplication::sendEvent(z, &e);
    }
    void klick(int x, int y)
    {
        maus(QEvent::MouseMove, x - 1, y);
        maus(QEvent::MouseMove, x, y);
        maus(QEvent::MouseButtonPress, x, y);
        maus(QEvent::MouseButtonRelease, x, y);
    }
    void klick(QPoint p) { klick(p.x(), p.y()); }
    // A frame dragged in four steps.
    void ziehen(int x1, int y1, int x2, int y2)
    {
        maus(QEvent::MouseMove, x1, y1);
        maus(QEvent::MouseButtonPress, x1, y1);
        for (int i = 1; i <= 4; ++i) maus(QEvent::MouseMove, x1 + (x2 - x1) * i / 4, y1 + (y2 - y1) * i / 4);
        maus(QEvent::MouseButtonRelease, x2, y2);
    }
    void ziehen(QPoint a, QPoint b) { ziehen(a.x(), a.y(), b.x(), b.y()); }

    bool gedrueckt = false;
    // Keys held with the mouse events.
    Qt::KeyboardModifiers tasten = Qt::NoModifier;
};
