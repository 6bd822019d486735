// A DXF file: read into the CAD entity model, measured, and converted into an
// empty drawing as the import does.
#include "fuzz_umgebung.h"

#include "files/cad_import.h"

DRALMIN_FUZZ_EINRICHTEN

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* d, size_t n)
{
    fuzz::zuruecksetzen_alle_n();
    model::pw.zoomfaktor = 1;
    model::pw.ebenennamen[1] = QStringLiteral("Ebene 1");
    // Large enough for every path of the walk, small enough that an input
    // which multiplies its blocks stays quick under the sanitizers.
    files::cad_budget = {
        .besuche = 200'000, .punkte = 500'000, .platzierungen = 50'000, .elemente = 200'000, .zeichen = 2'000'000};
    files::Tcadzeichnung z;
    if (!files::dxf_lesen(fuzz::bytes(d, n), z)) return 0;
    // The window asks before such an import; "Nein" is its default, so the
    // harness does not import what it would ask about.
    if (files::cad_import_fragen(files::cad_umfang(z))) return 0;
    files::cad_ausdehnung(z);
    files::cad_uebernehmen(z, QStringLiteral("import.dxf"), 1);
    return 0;
}
