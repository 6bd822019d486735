#include "render/fremdzeichner.h"

#include "platform/canvas.h"

namespace render {

void metafile_zeichnen(platform::Canvas&, const QByteArray&, int, int, int, int) {}

QString laenge_als_bruch_formatieren(int64_t laenge)
{
    if (laenge == 0) return QStringLiteral("0");
    return QString::number(double(laenge) / 10000.0, 'f', 4);
}

} // namespace render
