#pragma once
// What the renderer calls from units still to come (the playback of
// metafile pictures draws nothing yet).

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

} // namespace render
