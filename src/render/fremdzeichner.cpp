#include "render/fremdzeichner.h"

#include <QRect>

#include "platform/canvas.h"
#include "platform/metafile_spieler.h"

namespace render {

void metafile_zeichnen(platform::Canvas& canvas, const QByteArray& metafile, int l, int t, int r, int b)
{
    // Unreadable bytes draw nothing; the record keeps them unchanged all the same.
    platform::metafile_abspielen(canvas, metafile, QRect(l, t, r - l, b - t));
}

} // namespace render
