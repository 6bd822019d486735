#pragma once
// Pictures the renderer hands to players of foreign formats: metafiles are
// played by the platform's own WMF/EMF player.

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
