#include "render/fremdzeichner.h"

#include <algorithm>
#include <cmath>

#include "model/elementzugriff.h"
#include "model/objektspeicher.h"
#include "model/programmwerte.h"
#include "platform/canvas.h"
#include "platform/zahlen.h"
#include "render/bildaufhellung.h"
#include "render/farbumrechnung.h"

namespace render {

using model::pw;
using platform::runden;

void metafile_zeichnen(platform::Canvas&, const QByteArray&, int, int, int, int) {}

QString laenge_als_bruch_formatieren(int64_t laenge)
{
    if (laenge == 0) return QStringLiteral("0");
    return QString::number(double(laenge) / 10000.0, 'f', 4);
}

void bild_zeichnen(platform::Canvas& c, int32_t position, TColor, uint8_t flag, QImage& bild, double p1x, double p1y,
                   double p2x, double p2y, double p3x, double p3y)
{
    if (bild.isNull()) return;
    const platform::Zielart art = c.zielart();
    const bool bildschirm = art == platform::Zielart::hintergrundbitmap || art == platform::Zielart::zeichenflaeche;
    if (bildschirm && position >= 1 && position <= pw.objektanzahl && model::auswahlmarke_lesen(position) != 1 &&
        (pw.inaktive_ebenen_grau || pw.inaktive_unterebenen_grau)) {
        uint8_t l = 0, u = 0;
        model::ebene_lesen(position, l);
        model::unterebene_lesen(position, u);
        const bool zweite = l >= 1 && l <= model::ebenenanzahl && !pw.unterebenennamen[size_t(l)][2].isEmpty();
        if ((l != pw.aktuelle_ebene && pw.inaktive_ebenen_grau) ||
            (zweite && pw.inaktive_unterebenen_grau && (l != pw.aktuelle_ebene || u != pw.aktuelle_unterebene)))
            bild_aufhellen(bild);
    }
    const TColor schluessel = flag == 1 ? platform::von_qrgb(bild.pixel(0, bild.height() - 1)) : platform::clUngueltig;
    const bool aufrecht = runden(p1x) == runden(p3x) && runden(p1y) == runden(p2y) && p2x >= p1x && p3y >= p1y;
    if (aufrecht) {
        if (flag == 1)
            c.transparent_strecken(runden(p1x), runden(p1y), runden(p2x), runden(p3y), bild, schluessel);
        else
            c.strecken(runden(p1x), runden(p1y), runden(p2x), runden(p3y), bild);
    } else if (pw.windows_nt) {
        const QImage quelle = flag == 1 ? platform::mit_transparenter_farbe(bild, schluessel) : bild;
        c.parallelogramm(QPoint(runden(p1x), runden(p1y)), QPoint(runden(p2x), runden(p2y)),
                         QPoint(runden(p3x), runden(p3y)), quelle);
    }
}

} // namespace render
