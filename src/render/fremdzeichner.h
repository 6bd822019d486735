#pragma once
// What the renderer calls from units still to come: the playback of
// metafile pictures (draws nothing yet) and the imperial length text of the
// measuring unit (decimal for now).

#include <QByteArray>
#include <QString>
#include <cstdint>

#include "platform/farbe.h"

namespace platform {
class Canvas;
}

namespace render {

// A metafile stretched into the rectangle l, t, r, b.
void metafile_zeichnen(platform::Canvas& canvas, const QByteArray& metafile, int l, int t, int r, int b);

// The imperial fraction text of a length given as value x 10000.
QString laenge_als_bruch_formatieren(int64_t laenge);

} // namespace render
