// The preview picture of the drawing file and the Windows bitmap files the
// file carries (preview, alpha pictures).

#include <QPainter>
#include <cstring>

#include "files/zeichnungsdatei.h"
#include "model/programmwerte.h"
#include "platform/canvas.h"
#include "platform/waechter.h"
#include "render/renderer.h"

namespace files {

namespace {

void u16(QByteArray& b, int pos, uint16_t v)
{
    b[pos] = char(v & 0xFF);
    b[pos + 1] = char(v >> 8);
}
void u32(QByteArray& b, int pos, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b[pos + i] = char((v >> (8 * i)) & 0xFF);
}

// File header and info header; rows are bottom-up.
QByteArray bmp_kopf(int breite, int hoehe, int bits, int palettenbytes, int bildbytes)
{
    const int versatz = 14 + 40 + palettenbytes;
    QByteArray b(versatz, '\0');
    b[0] = 'B';
    b[1] = 'M';
    u32(b, 2, uint32_t(versatz + bildbytes));
    u32(b, 10, uint32_t(versatz));
    u32(b, 14, 40);
    u32(b, 18, uint32_t(breite));
    u32(b, 22, uint32_t(hoehe));
    u16(b, 26, 1);
    u16(b, 28, uint16_t(bits));
    u32(b, 30, 0); // no compression
    u32(b, 34, uint32_t(bildbytes));
    return b;
}

} // namespace

qsizetype bmp24_laenge(int breite, int hoehe) { return 14 + 40 + qsizetype((breite * 3 + 3) & ~3) * hoehe; }

QByteArray bmp24_erzeugen(const QImage& bild)
{
    const QImage q = bild.convertToFormat(QImage::Format_BGR888);
    const int w = q.width(), h = q.height();
    const int zeile = (w * 3 + 3) & ~3;
    QByteArray b = bmp_kopf(w, h, 24, 0, zeile * h);
    const int start = b.size();
    b.resize(start + zeile * h);
    char* z = b.data() + start;
    for (int y = h - 1; y >= 0; --y, z += zeile) {
        std::memcpy(z, q.constScanLine(y), size_t(w) * 3);
        std::memset(z + w * 3, 0, size_t(zeile - w * 3));
    }
    return b;
}

QByteArray bmp8_grau_erzeugen(const QImage& bild)
{
    const QImage q = bild.convertToFormat(QImage::Format_Grayscale8);
    const int w = q.width(), h = q.height();
    const int zeile = (w + 3) & ~3;
    QByteArray b = bmp_kopf(w, h, 8, 1024, zeile * h);
    u32(b, 46, 256); // colours used
    for (int i = 0; i < 256; ++i) {
        const int p = 54 + 4 * i;
        b[p] = b[p + 1] = b[p + 2] = char(i);
        b[p + 3] = 0;
    }
    const int start = b.size();
    b.resize(start + zeile * h);
    char* z = b.data() + start;
    for (int y = h - 1; y >= 0; --y, z += zeile) {
        std::memcpy(z, q.constScanLine(y), size_t(w));
        std::memset(z + w, 0, size_t(zeile - w));
    }
    return b;
}

namespace {
// The whole sheet fits: its top-left corner at the picture's, the zoom the
// larger of the two sheet sides over 168.
double vorschauzoom()
{
    const auto& pw = model::pw;
    return std::max(pw.blatthoehe / double(vorschaugroesse), pw.blattbreite / double(vorschaugroesse));
}
} // namespace

bool vorschau_zeichnet() { return vorschauzoom() > 0 && model::pw.einfuegeposition >= 1; }

QImage vorschau_erzeugen()
{
    QImage bild(vorschaugroesse, vorschaugroesse, QImage::Format_RGB32);
    bild.fill(Qt::white);
    // A failure leaves the picture white.
    const auto& pw = model::pw;
    const double zoom = vorschauzoom();
    if (!vorschau_zeichnet()) return bild;
    // The preview is a picture only: a failing element leaves it as far as drawn.
    platform::waechter("files/zeichnungsdatei_vorschau/vorschau_erzeugen", [&] {
        platform::Canvas canvas(bild, platform::Zielart::vorschau);
        canvas.stift_setzen(platform::clWeiss, 1);
        canvas.pinsel_setzen(platform::clWeiss, platform::Pinselstil::voll);
        canvas.rechteck(0, 0, vorschaugroesse - 1, vorschaugroesse - 1);
        render::objekte_zeichnen(canvas, 1, pw.einfuegeposition, pw.blatt_x, pw.blatt_y, vorschaugroesse,
                                 vorschaugroesse, 0, 0, vorschaugroesse, vorschaugroesse, zoom, pw.massstab);
    });
    return bild;
}

} // namespace files
