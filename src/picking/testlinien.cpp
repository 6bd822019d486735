#include "picking/testlinien.h"

#include "model/objektspeicher.h"
#include "model/programmwerte.h"
#include "platform/oberflaeche.h"

namespace picking {

using model::pw;

void testlinien_erzeugen(int32_t zeilen, int32_t spalten)
{
    model::schritt_beginnen();
    auto anfuegen = [](double x1, double y1, double x2, double y2) {
        if (!model::linie_hinzufuegen(pw.linienfarbe, x1, y1, x2, y2)) return false;
        model::undoschritt_setzen(pw.einfuegeposition, pw.undoschritt);
        model::undotausch_setzen(pw.einfuegeposition, 0);
        return true;
    };
    for (int32_t i = 0; i < zeilen; ++i) {
        for (int32_t j = 0; j < spalten; ++j) {
            if (!anfuegen(j, i, j + 7, i + 5) || !anfuegen(j, i + 5, j + 7, i)) return;
        }
        platform::oberflaeche().ereignisse_verarbeiten();
    }
}

} // namespace picking
