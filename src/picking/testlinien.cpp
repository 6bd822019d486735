#include "picking/testlinien.h"

#include "model/einfuegen.h"
#include "model/programmwerte.h"
#include "platform/oberflaeche.h"

namespace picking {

using model::pw;

void testlinien_erzeugen(int32_t zeilen, int32_t spalten)
{
    model::schritt_beginnen();
    // The grid is laid out in view units; the colour is read for each line,
    // as events are handled between the rows.
    auto welt = [](double x, double y) {
        return QPointF(x * pw.zoomfaktor + pw.versatz_x, y * pw.zoomfaktor + pw.versatz_y);
    };
    auto anfuegen = [&](double x1, double y1, double x2, double y2) {
        return model::linie_einfuegen(model::aktuelle_attribute(pw.linienfarbe), welt(x1, y1), welt(x2, y2)) != 0;
    };
    for (int32_t i = 0; i < zeilen; ++i) {
        for (int32_t j = 0; j < spalten; ++j) {
            if (!anfuegen(j, i, j + 7, i + 5) || !anfuegen(j, i + 5, j + 7, i)) return;
        }
        platform::oberflaeche().ereignisse_verarbeiten();
    }
}

} // namespace picking
