#pragma once
// Comparing pictures pixel by pixel.

#include <QImage>
#include <QPoint>
#include <QRect>

// The box of the pixels in which two pictures differ (empty when equal;
// the whole of both when their sizes differ).
inline QRect unterschied(const QImage& a, const QImage& b)
{
    if (a.size() != b.size()) return QRect(QPoint(0, 0), a.size().expandedTo(b.size()));
    QRect r;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y)) r |= QRect(x, y, 1, 1);
    return r;
}
