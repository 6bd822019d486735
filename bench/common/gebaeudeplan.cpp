/*
 * Fetches a generated building plan and loads a DXF file into a freshly reset drawing with a
 * fitted view. Loading works on the global state pw and druck::ansicht, so its order counts:
 * reset, read the file, derive the scale factor, add the long elements, import, then fit the view.
 * On failure both functions leave a reason in `grund`.
 */
#include "common/gebaeudeplan.h"
#include "common/gruppierter_plan.h"
#include "common/lange_elemente.h"

#include "files/cad_import.h"
#include "layers_views_print/ansicht.h"
#include "model/ausdehnung.h"
#include "model/objektspeicher.h"
#include "model/programmwerte.h"
#include "platform/zustand.h"

#include <QFileInfo>
#include <QTemporaryDir>

namespace bench {

using model::pw;

QString gebaeudeplan_dxf(int n, bool schraffuren, QString& grund)
{
    // Static, so a later call with the same n and flag finds the file already written and starts
    // no script.
    static QTemporaryDir ordner;
    if (!ordner.isValid()) {
        grund = QStringLiteral("no temporary folder");
        return {};
    }
    return gruppierter_plan(ordner.path(), n, !schraffuren, &grund);
}

bool gebaeudeplan_laden(const QString& dxf, int breite, int hoehe, QString& grund)
{
    platform::alle_zustaende_zuruecksetzen();
    model::objektspeicher_initialisieren();
    model::schritte_zuruecksetzen();
    pw.zoomfaktor = 1;
    pw.versatz_x = pw.versatz_y = 0;
    // As the window's import into a new drawing: the file takes the first layer.
    pw.ebenennamen[1].clear();
    pw.unterebenennamen[1][1].clear();
    files::Tcadzeichnung z;
    QString fehler;
    if (!files::cad_datei_lesen(dxf, z, &fehler)) {
        grund = QStringLiteral("not read: ") + fehler;
        return false;
    }
    const double faktor = files::cad_faktor_vorschlag(z, pw.massstab > 0 ? pw.massstab : 1);
    // The long walls and large rooms first, under the plan's own elements,
    // where the import puts the plan (y upwards in the file).
    const files::Tcadausdehnung a = files::cad_ausdehnung(z);
    // The drawing's y is the file's y negated: with nullpunkt_y 0, faktor 0.5 and oben 100, the
    // top edge lies at y = -50. An empty extent gives no box to place the elements in.
    if (!a.leer)
        lange_elemente_hinzufuegen(pw.nullpunkt_x + a.links * faktor, pw.nullpunkt_y - a.oben * faktor,
                                   pw.nullpunkt_x + a.rechts * faktor, pw.nullpunkt_y - a.unten * faktor);
    files::Tcadbericht bericht;
    if (!files::cad_uebernehmen(z, QFileInfo(dxf).fileName(), faktor, &bericht, &fehler)) {
        grund = QStringLiteral("not imported: ") + fehler;
        return false;
    }
    // The import reports the layer it filled; that layer becomes the current one.
    pw.aktuelle_ebene = int16_t(bericht.ebene);
    pw.aktuelle_unterebene = 1;
    pw.ebenenanzeigemodus = 1;
    for (size_t l = 1; l <= size_t(model::ebenenanzahl); ++l) pw.unterebenenanzeigemodus[l] = 1;
    druck::ansicht.breite = breite;
    druck::ansicht.hoehe = hoehe;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    if (!model::objektausdehnung_berechnen(false, [](int32_t) { return true; }, x1, y1, x2, y2)) {
        grund = QStringLiteral("nothing imported");
        return false;
    }
    // The margin of the window's own fit.
    druck::ausschnitt_einpassen(x1 - 10, y1 - 10, x2 + 10, y2 + 10);
    return true;
}

} // namespace bench
