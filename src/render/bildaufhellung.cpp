/*
 * Maps every pixel in place through a 256-entry brightness table while the wait cursor is shown.
 */
#include "render/bildaufhellung.h"

#include "platform/oberflaeche.h"
#include "platform/zahlen.h"

namespace render {

void bild_aufhellen(QImage& bild)
{
    platform::oberflaeche().wartecursor(true);
    if (bild.format() != QImage::Format_BGR888) bild = bild.convertToFormat(QImage::Format_BGR888);
    if (!bild.isNull() && bild.format() == QImage::Format_BGR888) {
        uint8_t hell[256];
        // The largest entry is 127.5, rounded to 128, plus 127 = 255, so it still fits a byte.
        for (int g = 0; g < 256; ++g) hell[g] = uint8_t(platform::runden(g / 2.0) + 127);
        const int w = bild.width();
        for (int y = 0; y < bild.height(); ++y) {
            uchar* z = bild.scanLine(y);
            for (int x = 0; x < w; ++x, z += 3) {
                // The weights sum to 256, so grau is at most 255.
                const unsigned grau = (77u * z[2] + 151u * z[1] + 28u * z[0]) >> 8;
                z[0] = z[1] = z[2] = hell[grau];
            }
        }
    }
    platform::oberflaeche().wartecursor(false);
}

} // namespace render
