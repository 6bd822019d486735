#pragma once
// Drops of one kind of dragged data on a widget (the drawing surface takes
// fills from the side lists and symbol texts from other programs).

#include <QObject>
#include <QPoint>
#include <functional>

class QMimeData;

namespace fenster {

// Installs on `ziel` a filter that accepts a drag as a copy while
// `annehmen` takes its data, and hands its drop to `ablegen`. Data either
// one refuses (false) is left to the widget's other filters.
void ablage_einrichten(QObject* ziel, std::function<bool(const QMimeData*)> annehmen,
                       std::function<bool(const QMimeData*, QPoint)> ablegen);

} // namespace fenster
