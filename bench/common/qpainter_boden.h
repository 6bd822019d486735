#pragma once
// The floors the redraw benchmarks measure the renderer against: the
// primitives the renderer issued (recorded from the canvas) drawn straight
// with QPainter, one call each with its own pen; and the same primitives
// batched per pen (and brush, and font), each batch drawn with one pen and
// the lines of a pen in one drawLines call.

#include <QBrush>
#include <QFont>
#include <QLine>
#include <QPainter>
#include <QPen>
#include <QString>
#include <map>
#include <utility>
#include <vector>

#include "platform/canvas_aufzeichnung.h"

namespace bench {

// One QFont per face and size, as any program would keep; the raster floors
// draw without antialiasing like the canvas, the PDF floor with it.
class Tschriftvorrat {
public:
    explicit Tschriftvorrat(bool glatt) : glatt_(glatt) {}
    const QFont& schrift(const platform::Logfont& l);

private:
    bool glatt_;
    std::map<QString, QFont> schriften_;
};

void bare_zeichnen(QPainter& m, const platform::Aufzeichnung& aufzeichnung);

struct Tbuendel {
    QPen stift;
    QBrush pinsel;
    int art = 0; // 0 lines, 1 polylines, 2 polygons, 3 texts
    QFont schrift;
    int aufstieg = 0;
    std::vector<QLine> linien;
    std::vector<std::vector<QPoint>> zuege;
    std::vector<std::pair<QPoint, QString>> texte;
};

std::vector<Tbuendel> buendeln(const platform::Aufzeichnung& aufzeichnung);
void gebuendelt_zeichnen(QPainter& m, const std::vector<Tbuendel>& buendel);

} // namespace bench
