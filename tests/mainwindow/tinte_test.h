#pragma once
// What elements draw, as the window draws them, and where: a picture of
// some elements alone on white, its inked pixels, and the selection frame
// in view pixels, for tests that compare frames and boxes with the drawing.

#include <QImage>
#include <QRect>
#include <cmath>
#include <cstdint>

#include "model/programmwerte.h"
#include "platform/canvas.h"
#include "render/renderer.h"

namespace tinte_test {

// Elements von..bis drawn by the renderer on white.
inline QImage elemente_bild(int32_t von, int32_t bis, QSize groesse)
{
    const auto& pw = model::pw;
    QImage b(groesse, QImage::Format_RGB32);
    b.fill(Qt::white);
    platform::Canvas c(b, platform::Zielart::sonstiges);
    render::objekte_zeichnen(c, von, bis, int32_t(pw.versatz_x), int32_t(pw.versatz_y), b.width(), b.height(), 0, 0,
                             b.width(), b.height(), pw.zoomfaktor, pw.massstab);
    return b;
}
inline bool tinte_bei(const QImage& b, int x, int y)
{
    return b.rect().contains(x, y) && b.pixel(x, y) != QColor(Qt::white).rgb();
}
// The box of every pixel that is not white.
inline QRect tinte(const QImage& b)
{
    QRect r;
    for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x)
            if (tinte_bei(b, x, y)) r |= QRect(x, y, 1, 1);
    return r;
}
// The selection frame in view pixels.
inline QRect auswahlrahmen()
{
    const auto& pw = model::pw;
    const auto& r = pw.auswahlrahmen;
    const auto px = [&](double w, double versatz) { return int(std::lround((w - versatz) / pw.zoomfaktor)); };
    return QRect(QPoint(px(r.min_x, pw.versatz_x), px(r.min_y, pw.versatz_y)),
                 QPoint(px(r.max_x, pw.versatz_x), px(r.max_y, pw.versatz_y)));
}

} // namespace tinte_test
