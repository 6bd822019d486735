#pragma once
// Occupancy of the slots of a record table, as a two-level bit map, so that
// "the first empty slot at or above s" is found without walking the slots one
// by one (large drawings have hundreds of thousands of them).

#include <cstddef>
#include <cstdint>
#include <vector>

namespace model {

class Tslotbelegung {
public:
    // Makes slots 0..n - 1 known; new slots are empty.
    void groesse_setzen(int64_t n);
    int64_t groesse() const { return anzahl; }

    bool belegt(int64_t slot) const
    {
        return slot >= 0 && slot < anzahl && (woerter[size_t(slot >> 6)] >> (slot & 63)) & 1u;
    }
    void belegen(int64_t slot);
    void freigeben(int64_t slot);

    // First empty slot >= ab, or -1 when every slot from ab on is taken.
    int64_t erster_freier(int64_t ab) const;
    // First taken slot >= ab, or -1 when none is; empty words are skipped whole.
    int64_t erster_belegter(int64_t ab) const;

private:
    int64_t anzahl = 0;
    std::vector<uint64_t> woerter;  // bit set = slot taken
    std::vector<uint64_t> voll;     // bit set = word completely taken
};

} // namespace model
