/*
 * Adds one element per call, its kind chosen by the index modulo 8, and enters it in the current
 * undo step.
 */
#include "zeichnungsgenerator.h"

#include "model/bemassung.h"
#include "model/objektspeicher.h"
#include "model/programmwerte.h"

using namespace model;

namespace bench {

// Works on the last position, so it must follow directly on the insertion it is meant for.
void stempeln()
{
    undoschritt_setzen(pw.einfuegeposition, pw.undoschritt);
    undotausch_setzen(pw.einfuegeposition, 0);
}

void gemischtes_element(int i, double x, double y)
{
    switch (i % 8) {
    case 0: bogen_hinzufuegen(0, x, y, 3, 2, 0, 270, 0); break;
    case 1:
        // The bits of k give the offsets (4, 0), (0, 4), (4, 4), (0, 0), (4, 0): a closed outline
        // that crosses itself.
        for (int k = 1; k <= 5; ++k) {
            pw.polygonpunkte_x[k] = x + (k & 1) * 4;
            pw.polygonpunkte_y[k] = y + (k & 2) * 2;
        }
        pw.polygonpunktanzahl = 5;
        polygon_hinzufuegen(0);
        break;
    case 2: bezier_hinzufuegen(0, x, y, x + 1, y + 2, x + 3, y + 2, x + 4, y); break;
    case 3: text_hinzufuegen("Raum", "Arial", x, y, 3.5f, 100, 0, 0, 0, 0, 0, 0, 0, 0); break;
    case 4: bemassung_hinzufuegen(1, 0, x, y, x + 10, y, x, y + 2, x + 10, y + 2, 0, 0); break;
    // Remainder 5 opens a group and 6 closes it, so the brackets pair up only if i runs through
    // both in order.
    case 5: gruppenanfang_hinzufuegen(); break;
    case 6: gruppenende_hinzufuegen(); break;
    default:
        for (int k = 1; k <= 4; ++k) {
            pw.polygonpunkte_x[k] = x + k;
            pw.polygonpunkte_y[k] = y + (k % 2);
        }
        pw.polygonpunktanzahl = 4;
        spline_hinzufuegen(0);
        break;
    }
    stempeln();
}

} // namespace bench
