/*
 * Writes a synthetic DXF plan as plain text, and separately turns a DXF plan into a drawing file
 * through the program's own importer. The conversion takes both paths from environment variables
 * and returns an exit code, so it can run as a child process. It works on the global drawing
 * state: sheet and scale are set first, then the plan is read, fitted to the sheet, taken over and
 * saved.
 */
#include "common/dxf_plan.h"
#include "common/lange_elemente.h"

#include "files/cad_import.h"
#include "files/zeichnungsdatei.h"
#include "model/objektspeicher.h"
#include "model/programmwerte.h"
#include "platform/oberflaeche.h"
#include "platform/zustand.h"

#include <QByteArray>
#include <QFile>

#include <algorithm>

namespace bench {

// Written by hand: dxflib's writer is not needed to measure the reader.
QString dxf_plan_schreiben(const QString& pfad, int n)
{
    QFile f(pfad);
    if (!f.open(QIODevice::WriteOnly)) return {};
    QByteArray t = "0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1015\n0\nENDSEC\n0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nLAYER\n";
    for (int l = 0; l < 10; ++l) t += "0\nLAYER\n2\nL" + QByteArray::number(l) + "\n70\n0\n62\n" + QByteArray::number(l + 1) + "\n6\nCONTINUOUS\n";
    t += "0\nENDTAB\n0\nENDSEC\n0\nSECTION\n2\nENTITIES\n";
    f.write(t);
    for (int i = 0; i < n; ++i) {
        // Cells of 10 units, 1000 to a row: element 2345 lands at x = 3450, y = 20.
        const double x = i % 1000 * 10.0, y = i / 1000 * 10.0;
        const QByteArray ebene = "8\nL" + QByteArray::number(i % 10) + "\n";
        QByteArray e;
        // Kinds repeat every 4 elements and layers every 10, so even layers hold only lines and
        // polylines, odd ones only arcs and texts.
        switch (i % 4) {
        case 0:
            e = "0\nLINE\n" + ebene + "10\n" + QByteArray::number(x) + "\n20\n" + QByteArray::number(y) + "\n11\n" +
                QByteArray::number(x + 8) + "\n21\n" + QByteArray::number(y + 5) + "\n";
            break;
        case 1:
            e = "0\nARC\n" + ebene + "10\n" + QByteArray::number(x) + "\n20\n" + QByteArray::number(y) +
                "\n40\n4\n50\n0\n51\n135\n";
            break;
        case 2:
            e = "0\nLWPOLYLINE\n" + ebene + "90\n4\n70\n1\n10\n" + QByteArray::number(x) + "\n20\n" +
                QByteArray::number(y) + "\n10\n" + QByteArray::number(x + 6) + "\n20\n" + QByteArray::number(y) +
                "\n10\n" + QByteArray::number(x + 6) + "\n20\n" + QByteArray::number(y + 6) + "\n10\n" +
                QByteArray::number(x) + "\n20\n" + QByteArray::number(y + 6) + "\n";
            break;
        default:
            e = "0\nTEXT\n" + ebene + "10\n" + QByteArray::number(x) + "\n20\n" + QByteArray::number(y) +
                "\n40\n2.5\n1\nRaum " + QByteArray::number(i) + "\n";
        }
        f.write(e);
    }
    f.write("0\nENDSEC\n0\nEOF\n");
    return f.error() == QFileDevice::NoError ? pfad : QString();
}

// Makes the drawing file DRALMIN_ZEICHNUNG of the DXF plan DRALMIN_DXF, on
// an A3 sheet at 1:100.
int plan_zeichnung_erzeugen()
{
    using model::pw;
    platform::alle_zustaende_zuruecksetzen();
    model::objektspeicher_initialisieren();
    model::schritte_zuruecksetzen();
    // Answers every message with yes, so that no question waits for a user.
    platform::oberflaeche().meldung = [](auto&&...) { return platform::Antwort::ja; };
    pw.zoomfaktor = 1;
    pw.massstab = 100;
    pw.blattanzahl = 1;
    pw.aktuelles_blatt = 1;
    pw.blaetter[1] = {0, 0, 420, 297};
    pw.blattbreite = 420;
    pw.blatthoehe = 297;
    files::Tcadzeichnung z;
    if (!files::cad_datei_lesen(qEnvironmentVariable("DRALMIN_DXF"), z)) return 3;
    const files::Tcadausdehnung a = files::cad_ausdehnung(z);
    if (a.leer) return 3;
    // Leaves a margin of 10 on each side of the 420 x 297 sheet. A plan of 10000 x 5000 gives
    // min(0.04, 0.0554) = 0.04 and covers 400 x 200.
    const double faktor = std::min(400 / a.breite(), 277 / a.hoehe());
    // Puts the plan's left and top edges at 10 on the sheet; the y signs differ because sheet y
    // runs downwards while plan y runs upwards.
    pw.nullpunkt_x = 10 - a.links * faktor;
    pw.nullpunkt_y = 10 + a.oben * faktor;
    // The long walls and large rooms first, under the plan's own elements.
    if (qEnvironmentVariable("DRALMIN_LANGE_ELEMENTE") == QStringLiteral("1"))
        lange_elemente_hinzufuegen(pw.nullpunkt_x + a.links * faktor, pw.nullpunkt_y - a.oben * faktor,
                                   pw.nullpunkt_x + a.rechts * faktor, pw.nullpunkt_y - a.unten * faktor);
    if (!files::cad_uebernehmen(z, QStringLiteral("plan.dxf"), faktor)) return 4;
    // Drops the imported copy before saving, as the elements have been taken over by then.
    z = files::Tcadzeichnung{};
    return files::zeichnungsdatei_schreiben(qEnvironmentVariable("DRALMIN_ZEICHNUNG")) ? 0 : 5;
}
} // namespace bench
