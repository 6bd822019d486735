/*
 * Hands removal to the store's compaction up to the insert position, and packs kind and record
 * slot into one number, so equal slots of different kinds stay distinct.
 */
#include "model/wandspeicher.h"

#include "model/objektspeicher.h"
#include "model/programmwerte.h"
#include "model/speicher_intern.h"

namespace model {

int32_t positionen_entfernen(const std::function<bool(int32_t)>& weg)
{
    using namespace intern;
    return positionen_kompaktieren(pw.einfuegeposition, weg,
                                   v_art | v_index | v_markierung | v_markierungskopie | v_fixierung | v_undo);
}

uint64_t element_kennung(int32_t p)
{
    const int32_t slot = speicher.objektindex[size_t(p)];
    if (slot <= 0) return 0;
    // Kind 3 in slot 7 gives 3 * 2^32 + 7.
    return (uint64_t(uint32_t(objektart_lesen(p))) << 32) | uint32_t(slot);
}

} // namespace model
