// Marks for elements reworked in place within an undo step: the old version
// stays as a position of its own with the negative step (see undo.cpp).

#include "model/undo_ersetzen.h"

#include "model/datensatzbesuch.h"
#include "model/objektspeicher.h"
#include "model/programmwerte.h"
#include "model/speicher_intern.h"

namespace model {

Tundomarken undomarken_lesen(int32_t p) { return {undoschritt_lesen(p), undotausch_lesen(p)}; }

void undomarken_uebernehmen(int32_t p, Tundomarken m)
{
    undoschritt_setzen(p, m.schritt);
    undotausch_setzen(p, m.tausch);
}

int8_t im_schritt_ersetzen(int32_t p, int8_t schritt)
{
    const int8_t tausch = undotausch_lesen(p);
    undotausch_setzen(p, undoschritt_lesen(p));
    undoschritt_setzen(p, int8_t(-schritt));
    return tausch;
}

void ersetzung_zuruecknehmen(int32_t p, int8_t tausch_vorher)
{
    undoschritt_setzen(p, undotausch_lesen(p));
    undotausch_setzen(p, tausch_vorher);
}

int32_t alte_version_behalten(int32_t q, int8_t schritt)
{
    auto& sp = speicher;
    const Tobjektart art = sp.objektarten[size_t(q)];
    const int32_t quellslot = sp.objektindex[size_t(q)];
    const int32_t vorher = pw.einfuegeposition;
    pw.einfuegeposition = q;
    int32_t kopie = 0;
    intern::mit_tabelle(art, [&](auto& t) {
        const bool linie = ist_linienart(art);
        const int32_t slot = intern::element_anlegen(t, art, linie, linie ? intern::linien_startslot() : 1);
        if (!slot) return;
        // By slot: the table may have moved while growing.
        t.eintraege[size_t(slot)] = t.eintraege[size_t(quellslot)];
        kopie = pw.einfuegeposition;
    });
    pw.einfuegeposition = vorher + (kopie && q < vorher ? 1 : 0);
    if (!kopie) return 0;
    undomarken_uebernehmen(kopie, undomarken_lesen(q));
    im_schritt_ersetzen(kopie, schritt);
    fixiermarke_setzen(kopie, fixiermarke_lesen(q));
    undomarken_uebernehmen(q, {schritt, 0});
    pw.zeichnung_geaendert = 1;
    return kopie;
}

} // namespace model
